/* The complement of a one-bit field is a full byte, 0xFE or 0xFF, so it is
   never zero: tests and logical nots of it, of its double complement and of
   the complement of the field's logical not, on fields in the access bank,
   in banked RAM, through a data pointer and in program memory; and the
   stores of such complements into another one-bit field, which keep only
   the low bit. */
#define CHECK(n, c) if (!(c)) return n

struct rec {
    unsigned char pad;
    unsigned f1 : 1;
    unsigned g : 1;
};

#pragma udata access fast_records
near struct rec nr;
#pragma udata

struct rec bs;
struct rec *p = &bs;
rom const struct rec rr = {0, 1, 0};
const rom struct rec *rp = &rr;
unsigned char x;

/* The checks for one value v of the field, numbered from base. */
static int check(unsigned char v, int base)
{
    nr.f1 = v;
    bs.f1 = v;
    x = ~bs.f1;
    CHECK(base + 1, x == (unsigned char)(v ? 0xFE : 0xFF));
    CHECK(base + 2, ~bs.f1);
    CHECK(base + 3, ~nr.f1);
    CHECK(base + 4, ~p->f1);
    CHECK(base + 5, !(!~bs.f1));
    CHECK(base + 6, !(!~nr.f1));
    CHECK(base + 7, !(!~p->f1));
    x = !~bs.f1;
    CHECK(base + 8, x == 0);
    x = ~!p->f1;
    CHECK(base + 9, x == (unsigned char)(v ? 0xFF : 0xFE));
    CHECK(base + 10, ~!nr.f1);
    CHECK(base + 11, (~~bs.f1) == v);
    if (~~p->f1) {
        CHECK(base + 12, v);
    } else {
        CHECK(base + 13, !v);
    }
    bs.g = ~bs.f1;
    CHECK(base + 14, bs.g == !v);
    nr.g = ~p->f1;
    CHECK(base + 15, nr.g == !v);
    p->g = ~!nr.f1;
    CHECK(base + 16, bs.g == v);
    return 0;
}

int main(void)
{
    int r;

    r = check(1, 0);
    if (r)
        return r;
    r = check(0, 20);
    if (r)
        return r;
    CHECK(41, ~rr.f1);
    CHECK(42, ~rp->f1);
    CHECK(43, !(!~rp->f1));
    x = ~rp->f1;
    CHECK(44, x == 0xFE);
    nr.g = ~rp->f1;
    CHECK(45, nr.g == 0);
    return 0;
}
