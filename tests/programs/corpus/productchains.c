/* Products and quotients fed into further products or combined with a
   value, in 16 and 32 bits, from globals and, widened or narrowed between
   16, 24 and 32 bits, from parameters on the stack: the math library's
   result registers lie next to its operand registers, so each value must
   reach the next call's operands intact. */
#define CHECK(n, c) if (!(c)) return n

// Runs chains of arithmetic and bitwise operations and compares each result with a known value.
// main works on the globals, first at 16 bits and then at 32, and passes them on to widened and
// narrowed, which mix widths on their parameters. The operands are volatile, so they are read at
// run time and the chains can't be folded into constants. The first mismatch ends the run with its
// own number; 0 means that everything matched.
volatile int a = 127, b = 5, c = -300, k = 7;
volatile unsigned int ua = 1000u, ub = 60u;
volatile long la = 127l, lb = 5l, lc = -300l, lk = 70000l;
volatile unsigned long lua = 1000000ul, lub = 60ul;
volatile short long gk = 3l;
int r;
unsigned int u;
long lr;
unsigned long lu;
short long sr;
long x;
int t;
volatile long qa = 1000000l, qb = 7l;
volatile short long qc = 300000l, qd = 7l;
volatile int qe = 3;
short long nsr;
int nr;
long nlr;

// Called with 127, 5, -300, 3 and 70000. Operations among a, b and c are done in 16 bits, and a
// cast or a wider operand extends their result only afterwards. Returns 0 or a number from 41 to
// 54.
int widened(int a, int b, int c, short long k, long l)
{
    sr = (short long)(a * b) * k;
    if (sr != 1905l) return 41;
    sr = (a * b) * k;
    if (sr != 1905l) return 42;
    x = (long)(a * b) * l;
    if (x != 44450000l) return 43;
    sr = (short long)(c / b) * k;
    if (sr != -180l) return 44;
    x = (long)(c / b) * l;
    if (x != -4200000l) return 45;
    // a * c is -38100, which wraps to 27436 in 16 bits before it is widened, so sr becomes 82308.
    sr = (short long)(a * c) * k;
    if (sr != (short long)(int)(127l * -300l) * 3l) return 46;
    x = (a * b + c) * l;
    if (x != 23450000l) return 47;
    sr = (short long)(a * b + c) * k;
    if (sr != 1005l) return 48;
    x = (long)(a * b) * (long)(c * b);
    if (x != -952500l) return 49;
    // 635 * -300 is -190500, which leaves 6108 in 16 bits; check 52 widens this cut value, not the
    // full product.
    t = (a * b) * c;
    if (t != (int)(635l * -300l)) return 50;
    t = (a * b) / (c / b);
    if (t != -10) return 51;
    x = (long)((a * b) * c) * l;
    if (x != (long)(int)(635l * -300l) * 70000l) return 52;
    sr = (short long)(a * b) + k;
    if (sr != 638l) return 53;
    x = (long)(a * b) - l;
    if (x != -69365l) return 54;
    return 0;
}

// Called with 1000000, 7, 300000, 7 and 3. The inner operation runs at the width of its operands,
// and the cast cuts its result before the next one. Returns 0 or a number from 61 to 71.
int narrowed(long a, long b, short long c, short long d, int e)
{
    nsr = (short long)(a / b) * e;
    if (nsr != 428571l) return 61;
    nsr = (short long)(a / b) * d;
    if (nsr != 999999l) return 62;
    // The quotient 42857 is above the signed 16-bit maximum, so the cast makes it -22679.
    nr = (int)(c / d) * e;
    if (nr != (int)(42857l * 3)) return 63;
    nr = (int)(c / d) / e;
    if (nr != (int)42857l / 3) return 64;
    nsr = (short long)(a % b) * d;
    if (nsr != 7l) return 65;
    nr = (int)(c * d) * e;
    if (nr != (int)(2100000l) * 3) return 66;
    // 7000000 still fits in 24 bits, but 49000000 does not and leaves -1331648.
    nsr = (short long)(a * b) * d;
    if (nsr != (short long)(7000000l * 7l)) return 67;
    nr = (int)(a / b) * e;
    if (nr != (int)142857l * 3) return 68;
    nlr = (long)(c / d) * b;
    if (nlr != 299999l) return 69;
    nr = (int)(c / d) + e;
    if (nr != (int)42857l + 3) return 70;
    nsr = (short long)(a / b) + d;
    if (nsr != 142864l) return 71;
    return 0;
}

int main(void)
{
    int n;
    r = (a * b) * 3;
    CHECK(1, r == 1905);
    r = (a * b + c) * k;
    CHECK(2, r == 2345);
    r = (a * b - c) * k;
    CHECK(3, r == 6545);
    r = (c - a * b) * k;
    CHECK(4, r == -6545);
    r = (a * b) * (c * k);
    CHECK(5, r == (int)(635L * -2100L));
    r = (c / b) * k;
    CHECK(6, r == -420);
    r = (c / b + a) * k;
    CHECK(7, r == 469);
    r = (c % a) * k;
    CHECK(8, r == -322);
    r = (c / b) * (a / b);
    CHECK(9, r == -1500);
    r = ((a * b) / k) * 3;
    CHECK(10, r == 270);
    u = (ua / ub) * 3u;
    CHECK(11, u == 48u);
    // 60000 fits because the operands are unsigned; 8571 * 60 is 514260, which wraps to 55508.
    u = (ua * ub) / 7u * ub;
    CHECK(12, u == (unsigned int)(8571u * 60u));
    r = (a * b) | k;
    CHECK(13, r == 639);
    r = ((a * b) ^ c) * 3;
    CHECK(14, r == (int)(((635 ^ -300)) * 3));
    r = (a * b) * -3;
    CHECK(15, r == -1905);
    r = (a + b) * (b - k);
    CHECK(16, r == -264);
    lr = (la * lb) * 3l;
    CHECK(21, lr == 1905l);
    lr = (la * lb + lc) * lk;
    CHECK(22, lr == 23450000l);
    lr = (la * lb - lc) * lk;
    CHECK(23, lr == 65450000l);
    lr = (lc - la * lb) * lk;
    CHECK(24, lr == -65450000l);
    lr = (la * lb) * (lc * lb);
    CHECK(25, lr == -952500l);
    lr = (lc / lb) * lk;
    CHECK(26, lr == -4200000l);
    lr = (lc / lb + la) * lk;
    CHECK(27, lr == 4690000l);
    lr = (lc % la) * lk;
    CHECK(28, lr == -3220000l);
    lr = (lc / lb) * (la / lb);
    CHECK(29, lr == -1500l);
    lr = ((la * lb) / lk) * 3l;
    CHECK(30, lr == 0l);
    lr = ((la * lk) / lb) * 3l;
    CHECK(31, lr == 5334000l);
    lu = (lua / lub) * 3ul;
    CHECK(32, lu == 49998ul);
    lu = (lua * lub) / 7ul * lub;
    CHECK(33, lu == 8571428ul * 60ul);
    lr = (la * lb) | lk;
    CHECK(34, lr == (635l | 70000l));
    lr = ((la * lb) ^ lc) * 3l;
    CHECK(35, lr == ((635l ^ -300l) * 3l));
    lr = (la * lb) * -3l;
    CHECK(36, lr == -1905l);
    lr = (la + lb) * (lc - lk);
    CHECK(37, lr == -9279600l);
    lr = (la * lb) * 70000l;
    CHECK(38, lr == 44450000l);
    // A nonzero n is itself the number of the failed check, so CHECK returns it unchanged.
    n = widened(a, b, c, gk, lk);
    CHECK(n, n == 0);
    n = narrowed(qa, qb, qc, qd, qe);
    CHECK(n, n == 0);
    return 0;
}

/* With -Oa+ the data, near by default, does not fit in the access bank. */
//! without krcc-traditional -Oa+
