/* Structures of one to seven bytes passed and returned by value, results
   used directly as arguments of further calls, and unions returned. */
#define CHECK(n, c) if (!(c)) return n

/* Builds small structures from their arguments, returns them by value and feeds the results
   straight into member reads, into total or back into swap. main returns the number of the first
   check that fails, or 0. */
struct s1 { unsigned char a; };
struct s3 { unsigned char a; int b; };
struct s5 { long a; signed char b; };
struct s7 { int a, b; short long c; };
union u4 { unsigned long l; unsigned char b[4]; };

static struct s1 make1(unsigned char a) { struct s1 s; s.a = a; return s; }
static struct s3 make3(unsigned char a, int b) { struct s3 s; s.a = a; s.b = b; return s; }
static struct s5 make5(long a, signed char b) { struct s5 s; s.a = a; s.b = b; return s; }
static struct s7 make7(int a, int b, short long c) { struct s7 s; s.a = a; s.b = b; s.c = c; return s; }
/* Reverses all four bytes, so the expected values hold for either byte order, and a second swap
   restores the input. */
static union u4 swap(union u4 u)
{
    union u4 r;
    r.b[0] = u.b[3];
    r.b[1] = u.b[2];
    r.b[2] = u.b[1];
    r.b[3] = u.b[0];
    return r;
}
static long total(struct s1 x, struct s3 y, struct s5 z, struct s7 w)
{
    return x.a + y.a + y.b + z.a + z.b + w.a + w.b + w.c;
}

int main(void)
{
    struct s7 w;
    union u4 u;

    CHECK(1, make1(200).a == 200);
    CHECK(2, make3(7, -1000).b == -1000 && make3(7, -1000).a == 7);
    CHECK(3, make5(-100000l, -5).a == -100000l && make5(0, -5).b == -5);
    w = make7(1, -2, 3000000);
    CHECK(4, w.a == 1 && w.b == -2 && w.c == 3000000);
    u.l = 0x11223344ul;
    CHECK(5, swap(u).l == 0x44332211ul);
    CHECK(6, swap(swap(u)).l == 0x11223344ul);
    CHECK(7, total(make1(1), make3(2, 3), make5(4, 5), make7(6, 7, 8)) == 36l);
    /* w still holds 1, -2 and 3000000 from check 4, which add up to 2999999. The negative int and
       signed char members have to keep their sign when they join the long sum. */
    CHECK(8, total(make1(255), make3(0, -300), make5(-1000000l, -1), w) == 255l - 300 - 1000000l - 1 + 2999999l);
    return 0;
}
