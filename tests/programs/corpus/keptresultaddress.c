/* The address of an element of a call's structure result worked out into
   a temporary before another call of the same pointer arithmetic runs, and
   read through after it: the result waits in temporaries that the later
   call's own temporaries share, so the save around that call has to keep
   the bytes the address reaches, not only the address. Elements of one,
   two and four bytes, the address moved on by a constant, by a variable and
   by the call's value, calls nested three deep and
   several such reads in one statement. No recursion (the program also
   runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct B { unsigned char a[5]; };
struct W { unsigned int a[4]; };
struct L { unsigned long a[3]; };

struct B gb = {{1, 2, 3, 4, 5}};
struct W gw = {{0x1111, 0x2222, 0x3333, 0x4444}};
struct L gl = {{0x11111111, 0x22222222, 0x33333333}};
unsigned char one_v = 1;
unsigned char r;
unsigned int rw;
unsigned long rl;

/* Each fills the temporaries with partial products of its own. */
unsigned long mix(unsigned long a, unsigned long b) { return (a * 3 + b) ^ (a >> 3) + (b << 2); }
unsigned char n(unsigned char v) { return (unsigned char)(mix(0xffffffff, 0xfffffffe) * 0) + v; }
struct B fb(void) { return gb; }
struct W fw(void) { return gw; }
struct L fl(void) { return gl; }

int main(void)
{
    unsigned char i;
    i = one_v;
    r = *(n(0) + fb().a + n(1));
    CHECK(1, r == 2);
    r = *(n(1) + fb().a + n(n(2)));
    CHECK(2, r == 4);
    r = *(i + fb().a + n(3));
    CHECK(3, r == 5);
    r = (n(0) + fb().a)[n(2)];
    CHECK(4, r == 3);
    r = *(n(4) + fb().a - n(1));
    CHECK(5, r == 4);
    rw = *(n(0) + fw().a + n(3));
    CHECK(6, rw == 0x4444);
    rw = (n(1) + fw().a)[n(1)];
    CHECK(7, rw == 0x3333);
    rl = *(n(0) + fl().a + n(2));
    CHECK(8, rl == 0x33333333);
    rl = *(n(2) + fl().a - n(1)) + *(n(0) + fl().a + n(0));
    CHECK(9, rl == 0x33333333);
    r = *(n(n(n(0))) + fb().a + n(n(n(1))));
    CHECK(10, r == 2);
    r = (n(0) + fb().a + n(1))[n(1)];
    CHECK(11, r == 3);
    r = *(n(0) + fb().a + n(1)) + *(n(1) + fb().a + n(1)) + *(n(0) + fw().a + n(2));
    CHECK(12, r == 0x38);
    return 0;
}
