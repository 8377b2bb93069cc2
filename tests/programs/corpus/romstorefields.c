/* Bit fields of the value of a store into a one-byte structure in program
   memory: the value is the stored byte, read from where it came from (a
   data-memory structure, a local, another program-memory structure), for
   near and far objects and through near and far rom pointers, as unsigned
   and signed fields of one and of several bits. The program-memory bytes
   start different from every stored value, so a field read from the old
   contents fails. */
#define CHECK(n, c) if (!(c)) return n

struct bits { unsigned one : 1; unsigned three : 3; unsigned four : 4; };
struct sbits { signed s : 3; unsigned u : 5; };

rom struct bits rb = {0, 2, 3};
rom struct bits rsrc = {1, 6, 12};
far rom struct bits fb = {0, 1, 1};
rom struct sbits rs = {1, 1};
rom struct bits *rp = &rb;
far rom struct bits *fp = &fb;

struct bits db = {1, 5, 9};
struct bits dz = {0, 7, 0};
struct sbits ds = {-3, 17};
volatile unsigned char sink;

static unsigned char from_local(unsigned char v)
{
    struct bits lb;

    lb.one = 1;
    lb.three = v;
    lb.four = (unsigned char)(v + 8);
    return (rb = lb).three + (rb = lb).four;
}

int main(void)
{
    unsigned char c, d, e;
    signed char s;

    c = (rb = db).one;
    d = (rb = db).three;
    e = (rb = db).four;
    CHECK(1, c == 1 && d == 5 && e == 9);
    CHECK(2, rb.one == 1 && rb.three == 5 && rb.four == 9);
    c = (rb = dz).one;
    d = (rb = dz).three;
    CHECK(3, c == 0 && d == 7 && rb.four == 0);
    c = (fb = db).one;
    e = (fb = db).four;
    CHECK(4, c == 1 && e == 9 && fb.three == 5);
    c = (*rp = dz).three;
    d = (*fp = dz).one;
    CHECK(5, c == 7 && d == 0 && rb.three == 7 && fb.one == 0);
    c = (rb = rsrc).four;
    d = (rb = rsrc).three;
    CHECK(6, c == 12 && d == 6 && rb.one == 1);
    s = (rs = ds).s;
    c = (rs = ds).u;
    CHECK(7, s == -3 && c == 17 && rs.s == -3);
    CHECK(8, from_local(3) == 3 + 11 && rb.three == 3 && rb.four == 11);
    sink = 0;
    if ((rb = db).one)
        sink = 1;
    if ((rb = dz).one)
        sink = 2;
    CHECK(9, sink == 1);
    c = (rb = db).four + (fb = dz).three;
    CHECK(10, c == 16 && rb.four == 9 && fb.three == 7);
    return 0;
}
