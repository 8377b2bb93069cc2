/* An element of a call's structure result indexed by an expression that
   holds another call: the outer result waits in temporaries, read through
   a pointer from its address, while the inner call runs, so all of it has
   to survive that call, not only the byte its address names. Elements of
   one, two and four bytes, and an array one member deeper. No recursion
   (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct S { unsigned char a[3]; unsigned long b; };
struct W { unsigned int a[3]; unsigned char c; };
struct L { unsigned long a[3]; };
struct In { unsigned char pad; unsigned char a[3]; };
struct Out { unsigned int head; struct In in; unsigned char tail; };

struct S g[3] = {{{1, 2, 4}, 7}, {{1, 2, 4}, 7}, {{1, 2, 4}, 7}};
struct S *p = &g[0];
struct W gw = {{0x1111, 0x2222, 0x4003}, 9};
struct L gl = {{0x11111111, 0x22222222, 0x40000003}};
struct Out go = {0x5555, {6, {1, 2, 4}}, 8};
struct W *pw = &gw;
struct L *pl = &gl;
struct Out *po = &go;
unsigned char r;
unsigned int rw;
unsigned long rl;
unsigned long v = 5;

struct S fs(struct S x) { return *p; }
struct S f(void) { return *p; }
struct W fw(void) { return *pw; }
struct L fl(void) { return *pl; }
struct Out fo(void) { return *po; }

int main(void)
{
    r = fs(g[(unsigned char)(v % 3)]).a[(unsigned char)(fs(*p).a[2] % 3)];
    CHECK(1, r == 2);
    r = f().a[(unsigned char)(f().a[2] % 3)];
    CHECK(2, r == 2);
    /* The index worked out in int arithmetic. */
    r = f().a[(unsigned char)((int)f().a[2] % 3)];
    CHECK(3, r == 2);
    rw = fw().a[(unsigned char)(fw().a[2] % 3)];
    CHECK(4, rw == 0x2222);
    rw = fw().a[(unsigned char)((int)fw().a[2] % 3)];
    CHECK(5, rw == 0x2222);
    rl = fl().a[(unsigned char)(fl().a[2] % 3)];
    CHECK(6, rl == 0x22222222);
    rl = fl().a[(unsigned char)((long)fl().a[2] % 3)];
    CHECK(10, rl == 0x22222222);
    r = fo().in.a[(unsigned char)(fo().in.a[2] % 3)];
    CHECK(7, r == 2);
    r = fo().in.a[(unsigned char)((int)fo().in.a[2] % 3)];
    CHECK(8, r == 2);
    r = fo().in.a[(unsigned char)(f().a[2] % 3)];
    CHECK(9, r == 2);
    return 0;
}

/* With -Oa+ the data, near by default, does not fit in the access bank. */
//! without krcc-traditional -Oa+
