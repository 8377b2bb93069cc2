/* Elements of an array member of a structure that a call returns, at
   constant and variable indexes: structures of 1 to 4 bytes come back in
   registers, a larger one through the return area. The elements are read
   in expressions, passed as arguments, and the array decays to a pointer
   that a callee reads; a dropped array member of a one-byte result still
   runs its call. No recursion (the program also runs with -scs and
   -sco). */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char a[1]; };
struct two { unsigned char a[2]; };
struct twomix { unsigned char a[1]; signed char b; };
struct three { unsigned char t; unsigned char a[2]; };
struct four { unsigned char a[4]; };
struct ints { int w[2]; };
struct longs { long l[1]; };
struct nested { unsigned char c; struct { unsigned char d; unsigned char e[2]; } in; };
struct six { unsigned char a[6]; };

volatile unsigned char calls;
volatile int zero = 0, one_i = 1, two_i = 2, three_i = 3, five_i = 5;
unsigned char *kept;

struct one make1(unsigned char v)
{
    struct one r;
    calls++;
    r.a[0] = v;
    return r;
}

struct two make2(unsigned char v)
{
    struct two r;
    calls++;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    return r;
}

struct twomix makemix(unsigned char v)
{
    struct twomix r;
    r.a[0] = v;
    r.b = -7;
    return r;
}

struct three make3(unsigned char v)
{
    struct three r;
    r.t = 0xEE;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    return r;
}

struct four make4(unsigned char v)
{
    struct four r;
    unsigned char k;
    for (k = 0; k < 4; k++)
        r.a[k] = (unsigned char)(v + k);
    return r;
}

struct ints makeints(int v)
{
    struct ints r;
    r.w[0] = v;
    r.w[1] = -v - 1000;
    return r;
}

struct longs makelongs(long v)
{
    struct longs r;
    r.l[0] = v;
    return r;
}

struct nested makenested(unsigned char v)
{
    struct nested r;
    r.c = 1;
    r.in.d = 2;
    r.in.e[0] = v;
    r.in.e[1] = (unsigned char)(v + 1);
    return r;
}

struct six make6(unsigned char v)
{
    struct six r;
    unsigned char k;
    for (k = 0; k < 6; k++)
        r.a[k] = (unsigned char)(v + 2 * k);
    return r;
}

unsigned char twice(unsigned char x) { return (unsigned char)(x * 2); }
int minus(int x) { return -x; }

/* The sum of n bytes from p. */
unsigned int sum(const unsigned char *p, unsigned char n)
{
    unsigned int s;
    s = 0;
    while (n--)
        s += *p++;
    return s;
}

/* The second byte of x less the first of y. */
int apart(const unsigned char *x, const unsigned char *y) { return x[1] - y[0]; }

int main(void)
{
    unsigned char c, k;
    int w;
    long l;

    calls = 0;
    /* Constant and variable indexes of byte arrays of 1 to 4 bytes. */
    CHECK(1, make1(9).a[0] == 9);
    CHECK(2, make1(9).a[zero] == 9);
    CHECK(3, make2(20).a[1] == 21);
    CHECK(4, make2(20).a[one_i] == 21 && make2(30).a[zero] == 30);
    CHECK(5, calls == 5);
    CHECK(6, makemix(4).a[zero] == 4 && makemix(4).b == -7);
    CHECK(7, make3(40).a[1] == 41 && make3(40).a[one_i] == 41 && make3(40).t == 0xEE);
    CHECK(8, make4(50).a[3] == 53 && make4(50).a[two_i] == 52);
    c = 0;
    for (k = 0; k < 4; k++)
        c += make4(10).a[k];
    CHECK(9, c == 46);

    /* Int and long elements. */
    w = makeints(300).w[1];
    CHECK(10, w == -1300);
    CHECK(11, makeints(300).w[one_i] == -1300 && makeints(-5).w[zero] == -5);
    l = makelongs(-70000L).l[zero];
    CHECK(12, l == -70000L);
    CHECK(13, makelongs(123456L).l[0] == 123456L);

    /* A member of a member. */
    CHECK(14, makenested(70).in.e[1] == 71 && makenested(70).in.e[one_i] == 71);
    CHECK(15, makenested(70).in.d == 2);

    /* In expressions: two results in one, under a condition, as an index. */
    CHECK(16, make2(1).a[one_i] + make4(100).a[three_i] == 105);
    c = zero ? 0 : make2(60).a[one_i];
    CHECK(17, c == 61);
    CHECK(18, make4(0).a[make2(1).a[one_i]] == 2);
    if (make2(8).a[one_i] != 9)
        return 19;

    /* As arguments, and the result of a call whose argument is one. */
    CHECK(20, twice(make2(5).a[one_i]) == 12);
    CHECK(21, minus(makeints(33).w[one_i]) == 1033);
    CHECK(22, make2(make2(3).a[1]).a[one_i] == 5);

    /* The array decayed to a pointer that a callee reads. */
    CHECK(23, sum(make4(1).a, 4) == 10);
    CHECK(24, sum(make2(7).a, 2) == 15);
    CHECK(25, sum(make1(200).a, 1) == 200);
    CHECK(26, *(make3(90).a + one_i) == 91);
    CHECK(27, (int)make2(1).a != 0);
    /* Two results held at once, each in its own place. */
    CHECK(31, apart(make2(10).a, make4(3).a) == 8);
    CHECK(32, apart(make4(20).a, make2(5).a) == 16);

    /* A structure larger than 4 bytes, through the return area. */
    /* A dropped array member of a one-byte result: the call still runs. */
    calls = 0;
    make1(1).a;
    c = (make1(2).a, calls);
    CHECK(33, c == 2 && calls == 2);
    zero ? (void)0 : (void)make1(3).a;
    CHECK(34, calls == 3);

    CHECK(28, make6(10).a[5] == 20 && make6(10).a[five_i] == 20);
    CHECK(29, sum(make6(1).a, 6) == 36);
    CHECK(30, twice(make6(3).a[two_i]) == 14);
    return 0;
}
