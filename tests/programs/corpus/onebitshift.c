/* One-bit fields shifted in place by a constant, the bits pushed out of the
   field: the field becomes 0, a signed one shifted right keeps its value.
   A field of a local structure or of one reached through a pointer is
   shifted where it lies, not in a copy of its byte that is then dropped.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct bits {
    unsigned one : 1;
    unsigned three : 3;
    signed s : 1;
};

struct bits named, pointee;
struct bits *p = &pointee;
rom struct bits written;
rom struct bits *wp = &written;
#pragma udata access onebit_near
near struct bits nearby;
#pragma udata

int main(void)
{
    struct bits first, further;

    first.one = 1;
    first.one <<= 1;
    CHECK(1, first.one == 0);
    further.one = 1;
    further.three = 5;
    further.one <<= 1;
    CHECK(2, further.one == 0 && further.three == 5);
    pointee.one = 1;
    p->one <<= 3;
    CHECK(3, pointee.one == 0);
    first.one = 1;
    first.one >>= 1;
    CHECK(4, first.one == 0);
    further.one = 1;
    further.one >>= 2;
    CHECK(5, further.one == 0 && further.three == 5);
    pointee.one = 1;
    pointee.three = 6;
    p->one >>= 1;
    CHECK(6, pointee.one == 0 && pointee.three == 6);
    further.s = -1;
    further.s >>= 1;
    CHECK(7, further.s == -1);
    p->s = -1;
    p->s <<= 1;
    CHECK(8, p->s == 0);
    named.one = 1;
    named.one <<= 1;
    nearby.one = 1;
    nearby.one >>= 1;
    written.one = 1;
    wp->one <<= 1;
    CHECK(9, named.one == 0 && nearby.one == 0 && written.one == 0);
    return 0;
}
