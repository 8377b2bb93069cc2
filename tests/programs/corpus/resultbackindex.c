/* An element of a call's structure result reached back from a pointer into
   it, at an index that another call works out: the outer result waits in
   temporaries while the inner call, which takes temporaries of its own for
   a structure result, runs. The address loaded names a byte past the start
   of the result, so the bytes before it have to survive the call too.
   Elements of one, two and four bytes, and an array one member deeper. No
   recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct S { unsigned char a[3]; unsigned long b; };
struct W { unsigned int a[3]; unsigned char c; };
struct L { unsigned long a[3]; };
struct In { unsigned char pad; unsigned char a[3]; };
struct Out { unsigned int head; struct In in; unsigned char tail; };

struct S g = {{1, 2, 4}, 7};
struct S other = {{9, 9, 9}, 9};
struct W gw = {{0x1111, 0x2222, 0x4003}, 9};
struct L gl = {{0x11111111, 0x22222222, 0x40000003}};
struct Out go = {0x5555, {6, {1, 2, 4}}, 8};
struct S *p = &g;
struct S *po = &other;
struct W *pw = &gw;
struct L *pl = &gl;
struct Out *pout = &go;
unsigned char r;
unsigned int rw;
unsigned long rl;

struct S f(void) { return *p; }
struct S fother(void) { return *po; }
struct W fw(void) { return *pw; }
struct L fl(void) { return *pl; }
struct Out fo(void) { return *pout; }

/* -1 and -2, from a structure result of their own in temporaries. */
signed char minus1(void) { return (signed char)(fother().a[1] - 10); }
int minus2(void) { return (int)fother().a[2] - 11; }

int main(void)
{
    r = (f().a + 2)[minus1()];
    CHECK(1, r == 2);
    r = (f().a + 2)[minus2()];
    CHECK(2, r == 1);
    r = (&f().a[2])[minus1()];
    CHECK(3, r == 2);
    r = *(f().a + 2 + minus1());
    CHECK(4, r == 2);
    r = (f().a + 3)[minus1() - 1];
    CHECK(5, r == 2);
    /* The index worked out by a call inside the index expression. */
    r = (f().a + 2)[(signed char)(fother().a[1] - 10)];
    CHECK(6, r == 2);
    rw = (fw().a + 2)[minus1()];
    CHECK(7, rw == 0x2222);
    rw = (fw().a + 2)[minus2()];
    CHECK(8, rw == 0x1111);
    rl = (fl().a + 2)[minus1()];
    CHECK(9, rl == 0x22222222);
    rl = (fl().a + 2)[minus2()];
    CHECK(10, rl == 0x11111111);
    r = (fo().in.a + 1)[minus1()];
    CHECK(11, r == 1);
    r = (fo().in.a + 2)[minus2()];
    CHECK(12, r == 1);
    return 0;
}
