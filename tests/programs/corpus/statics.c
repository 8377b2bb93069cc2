/* Static and overlay locals, and static parameters passed through their
   aliases: explicit storage classes beside the defaults, a static local
   that keeps its value between calls, overlay locals of functions that
   call each other, static parameters of every width (a structure too) and
   a mix of static and auto parameters. No recursion and no interrupt: the
   program also runs with -scs and -sco. */
#define CHECK(n, c) if (!(c)) return n

struct pair {
    int lo;
    long hi;
};

/* A static local counts the calls; its initial value is set once. */
static unsigned char count_calls(void)
{
    static unsigned char calls = 5;
    calls++;
    return calls;
}

#ifdef __TRADITIONALKR__
#define STATIC_PARAM static
#define OVERLAY overlay
#else
#define STATIC_PARAM
#define OVERLAY static
#endif

/* Static parameters of 8 to 32 bits, given through their aliases. */
static long mix(STATIC_PARAM signed char a, STATIC_PARAM int b, STATIC_PARAM short long c, STATIC_PARAM long d)
{
    return a + b + c + d;
}

/* A static structure parameter, changed in the callee only. */
static long pair_sum(STATIC_PARAM struct pair p, STATIC_PARAM unsigned char times)
{
    p.lo *= times;
    p.hi += p.lo;
    return p.hi;
}

/* Auto and static parameters side by side. */
static int blend(auto int a, STATIC_PARAM int b, auto unsigned char c, STATIC_PARAM unsigned char d)
{
    return a * 100 + b * 10 + c - d;
}

/* Overlay locals: the callee's record may share room with the caller's,
   but not while both are live. */
static int inner(int x)
{
    OVERLAY int twice;
    OVERLAY unsigned char k;
    twice = 0;
    for (k = 0; k < 2; k++)
        twice += x;
    return twice;
}

static int outer(int x)
{
    OVERLAY int before, after;
    OVERLAY unsigned char mark;
    before = x + 1;
    mark = 0xA5;
    after = inner(before);
    /* before and mark must survive the call */
    return after + before + (mark == 0xA5 ? 1000 : 0);
}

/* A chain of functions with overlay locals, each live across the call
   of the next, and a sibling that calls the leaf again. An initialized
   overlay local takes its value at every entry. */
static int leaf(int x)
{
    overlay int t;
    overlay unsigned char k = 3;
    t = x * k;
    k = 0;
    return t;
}

static int middle(int x)
{
    overlay int a;
    overlay long b = 100000l;
    a = leaf(x) + leaf(x + 1);
    b += a;
    return (int)(b - 100000l) + a;
}

static int top(int x)
{
    overlay int p, q;
    overlay unsigned char tag = 0x5A;
    p = middle(x);
    q = middle(p);
    return tag == 0x5A ? p + q : -1;
}

static int sibling(int x)
{
    overlay unsigned char r[4];
    unsigned char i;
    for (i = 0; i < 4; i++)
        r[i] = x + i;
    return r[0] + r[3] + leaf(r[1]);
}

/* A static parameter taken by address and changed through the pointer. */
static int bump(STATIC_PARAM int v)
{
    int *p = &v;
    *p += 40;
    return v;
}

/* Parameters used after a call that passes other values to the same
   function: the aliases are reloaded for each call. */
static int twice_nested(int a, int b)
{
    return mix(a, b, 0, 0) + mix(b, a, 1, 1);
}

/* Arguments that call functions with static parameters, the same one
   among them: the aliases take their values only after the calls. */
static int pair_of(STATIC_PARAM int a, STATIC_PARAM int b)
{
    return a * 10 + b;
}

static unsigned char next(STATIC_PARAM unsigned char x)
{
    return x + 1;
}

int main(void)
{
    static int saved;
    struct pair p;
    CHECK(1, count_calls() == 6 && count_calls() == 7);
    CHECK(2, mix(-3, 1000, -70000, 100000l) == 30997l);
    CHECK(3, mix(127, -32768, 8388607, -1) == 8355965l);
    p.lo = 7;
    p.hi = 100000l;
    CHECK(4, pair_sum(p, 3) == 100021l && p.lo == 7 && p.hi == 100000l);
    CHECK(5, blend(2, 3, 4, 5) == 229 && blend(-1, -1, 255, 255) == -110);
    CHECK(6, outer(5) == 12 + 6 + 1000);
    CHECK(7, bump(2) == 42);
    saved = bump(-40);
    CHECK(8, saved == 0 && count_calls() == 8);
    CHECK(9, twice_nested(10, 20) == 62);
    CHECK(10, mix(1, (int)mix(2, 3, 4, 5), 6, 7) == 28);
    CHECK(11, pair_of(pair_of(1, 2), pair_of(3, 4)) == 154);
    CHECK(12, mix(1, 2, mix(3, 4, 5, 6), mix(7, 8, 9, 10)) == 55);
    CHECK(13, blend(pair_of(0, 1), pair_of(0, 2), next(2), pair_of(0, 4)) == 119);
    CHECK(14, blend(1, pair_of(0, pair_of(0, 2)), 3, (unsigned char)pair_of(0, 4)) == 119);
    CHECK(15, next(next(next(1))) == 4 && pair_of(next(1), next(next(1))) == 23);
    CHECK(16, leaf(5) == 15 && leaf(6) == 18 && middle(1) == 2 * (3 + 6));
    CHECK(17, top(1) == 18 + middle(18) && sibling(10) == 10 + 13 + 33);
    CHECK(18, top(2) == 30 + middle(30) && sibling(0) == 0 + 3 + 3);
    return 0;
}

/* With -Oa+ the overlay locals are near, which overlay refuses (1507). */
//! without krcc-traditional -Oa+
