/* The complement of a one-bit field: its bits above the field are set, so
   as a condition it always holds, whatever the field; stored back into a
   one-bit field it is the field's other value. Fields far, near, in a
   local, through pointers to data and program memory. No recursion (the
   program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct bits {
    unsigned one : 1;
    unsigned three : 3;
};

struct bits far_bits, pointee;
struct bits *p = &pointee;
rom struct bits written;
rom struct bits *wp = &written;
#pragma udata access onebit_complement
near struct bits near_bits;
#pragma udata
unsigned char seen;

int main(void)
{
    struct bits local;
    unsigned char value;

    far_bits.one = 1;
    near_bits.one = 1;
    local.one = 1;
    pointee.one = 1;
    written.one = 1;
    seen = 0;
    if (~far_bits.one)
        seen |= 1;
    if (~near_bits.one)
        seen |= 2;
    if (~local.one)
        seen |= 4;
    if (~p->one)
        seen |= 8;
    if (~wp->one)
        seen |= 16;
    CHECK(1, seen == 31);
    if (!~far_bits.one)
        return 2;
    if (!~p->one)
        return 3;
    value = ~far_bits.one;
    CHECK(4, value == 0xFE);
    local.one = 0;
    value = ~local.one;
    CHECK(5, value == 0xFF);
    if (~local.one) ; else return 6;
    far_bits.one = ~far_bits.one;
    p->one = ~p->one;
    CHECK(7, far_bits.one == 0 && pointee.one == 0);
    local.one = ~~near_bits.one;
    CHECK(8, local.one == 1);
    if (!far_bits.one) ; else return 9;
    return 0;
}
