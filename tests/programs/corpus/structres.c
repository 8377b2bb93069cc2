/* Structure results smaller and larger than the callee's argument area:
   the caller reserves the larger of the two, so a small result from many
   arguments and a large one from few both come back whole; members of a
   result are read straight from the call, results are assigned through
   pointers and passed on as arguments. No recursion (the program also runs
   with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char b; };
struct two { unsigned char lo, hi; };
struct three { int w; signed char s; };
struct four { long v; };
struct five { unsigned char tag; long v; };
struct eight { long a, b; };
struct big { int w[10]; unsigned char last; };

/* Results of 1 to 5 bytes from 8 or more bytes of arguments. */
static struct one pick(long a, long b, unsigned char which)
{
    struct one r;
    r.b = which ? (unsigned char)b : (unsigned char)a;
    return r;
}

static struct two split(long a, long b)
{
    struct two r;
    r.lo = (unsigned char)(a + b);
    r.hi = (unsigned char)((a + b) >> 8);
    return r;
}

static struct three narrow(long a, long b, int c)
{
    struct three r;
    r.w = (int)(a - b) + c;
    r.s = -5;
    return r;
}

static struct four total(long a, long b, long c)
{
    struct four r;
    r.v = a + b + c;
    return r;
}

static struct five tagged(long a, long b, unsigned char t)
{
    struct five r;
    r.tag = t;
    r.v = a * b;
    return r;
}

/* Results of 8 and 21 bytes from one or no argument. */
static struct eight halves(long x)
{
    struct eight r;
    r.a = x >> 16;
    r.b = x & 0xFFFF;
    return r;
}

static struct big counted(unsigned char n)
{
    struct big r;
    unsigned char i;
    for (i = 0; i < 10; i++)
        r.w[i] = (int)n * i - 1000;
    r.last = n;
    return r;
}

static struct big fixed(void)
{
    struct big r;
    unsigned char i;
    for (i = 0; i < 10; i++)
        r.w[i] = (int)1 << i;
    r.last = 0xEE;
    return r;
}

/* A structure argument that is itself a call's result. */
static long weigh(struct eight e, struct two t)
{
    return e.a * 10 + e.b + t.lo - t.hi;
}

int main(void)
{
    struct big b;
    struct eight e;
    struct big *pb = &b;
    struct three t3;
    struct five f5;
    int keep = 1234;

    CHECK(1, pick(0x11, 0x22, 0).b == 0x11 && pick(0x11, 0x22, 1).b == 0x22);
    CHECK(2, split(0x1200l, 0x34l).lo == 0x34 && split(0x1200l, 0x34l).hi == 0x12);
    t3 = narrow(100000l, 99000l, -7);
    CHECK(3, t3.w == 993 && t3.s == -5);
    CHECK(4, narrow(5, 6, 7).w == 6);
    CHECK(14, total(100000l, 200000l, -50000l).v == 250000l);
    f5 = tagged(-3, 100000l, 9);
    CHECK(5, f5.tag == 9 && f5.v == -300000l && tagged(2, 3, 4).v == 6);
    e = halves(0x12345678l);
    CHECK(6, e.a == 0x1234 && e.b == 0x5678);
    CHECK(7, halves(-1l).b == 0xFFFF);
    *pb = counted(7);
    CHECK(8, b.w[0] == -1000 && b.w[9] == -937 && b.last == 7);
    CHECK(9, counted(200).w[5] == 0 && counted(3).last == 3);
    CHECK(10, fixed().w[9] == 512 && fixed().last == 0xEE);
    b = fixed();
    CHECK(11, b.w[0] == 1 && b.w[8] == 256 && keep == 1234);
    CHECK(12, weigh(halves(0x00020003l), split(0x0102l, 0)) == 20 + 3 + 2 - 1);
    CHECK(13, total(1, 2, 3).v + narrow(0, 0, 1).w == 7);
    /* members of two results in one expression: the first is kept while
       the second call runs, the second is read through FSR0 */
    CHECK(15, halves(0x00050003l).b + halves(0x00070000l).a == 10);
    CHECK(16, counted(2).w[9] - fixed().w[3] == -982 - 8);
    return 0;
}
