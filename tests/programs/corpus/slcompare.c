/* Compares of short long (24-bit) values held in the math library's
   registers: products, quotients and remainders of the library compared
   straight away with constants, globals, locals and other library results,
   signed and unsigned, by every relation; and results of calls that return
   a short long. No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

short long ga = 300000;
short long gb = -7;
unsigned short long gu = 16000000u;
unsigned short long gv = 3;
short long limit = -2100000;

static short long twice(short long v) { return v * 2; }
static unsigned short long half(unsigned short long v) { return v / 2; }

/* The relations of a library product with a variable, as bits. */
static unsigned char relations(short long a, short long b, short long c)
{
    unsigned char bits;
    bits = 0; /* not an initializer: with -scs that would run once */
    if (a * b == c) bits |= 1;
    if (a * b != c) bits |= 2;
    if (a * b < c) bits |= 4;
    if (a * b <= c) bits |= 8;
    if (a * b > c) bits |= 16;
    if (a * b >= c) bits |= 32;
    return bits;
}

static unsigned char urelations(unsigned short long a, unsigned short long b, unsigned short long c)
{
    unsigned char bits;
    bits = 0; /* not an initializer: with -scs that would run once */
    if (a / b == c) bits |= 1;
    if (a / b != c) bits |= 2;
    if (a / b < c) bits |= 4;
    if (a / b <= c) bits |= 8;
    if (a / b > c) bits |= 16;
    if (a / b >= c) bits |= 32;
    return bits;
}

short long gz = 0;
long gl = 100000l;
int gi = 1000;

static short long id24(short long v) { return v; }

/* Library results in tests of every kind: truth values, signs, switches,
   conditions of loops, operands of further operators. */
static unsigned char in_flow(void)
{
    short long la = -100000, lb = 3;
    unsigned char n = 0;
    CHECK(31, ga * gb < 0 && !(ga * gb > 0) && ga * lb > 0);
    CHECK(32, (ga * gz) == 0 && !(ga * gz) && (ga / gb));
    CHECK(33, !(ga % 100) && ga % 7 != 0);
    CHECK(34, (short long)(gl * gi) == (short long)100000000l);
    CHECK(35, id24(ga) * id24(gb) == -2100000 && id24(la) / lb == -33333);
    switch (ga / 100000) {
    case 3: n = 1; break;
    default: n = 2;
    }
    CHECK(36, n == 1);
    switch (gu % gv) {
    case 1: n = 3; break;
    default: n = 4;
    }
    CHECK(37, n == 3);
    CHECK(38, la * lb <= ga * gb ? 0 : 1);
    CHECK(39, (la * lb < ga) == 1 && (la * lb > ga) == 0);
    n = ga * gb < la * lb;
    CHECK(40, n == 1);
    CHECK(41, gu / gv >= gu % gv && gu * gv != gu);
    CHECK(42, -(ga * gb) == 2100000 && ~(ga * gb) == 2099999);
    CHECK(43, (ga * gb & 0xFF) == (-2100000 & 0xFF));
    while (la * lb < ga * gb) la++;
    CHECK(44, la == -100000);
    for (n = 0; ga * gb + n * 1000000 < 0; n++) ;
    CHECK(45, n == 3);
    return 0;
}

/* The library's result on the right of the compare, a variable in access
   or banked RAM or a constant on the left. */
#pragma udata access fast_values
near short long na;
near unsigned short long nu;
#pragma udata
short long gc = -2100000;
unsigned short long gw = 5333333u;
static unsigned char result_on_the_right(void)
{
    na = -2100000;
    nu = 5333333u;
    /* unsigned, the library's result on the right */
    CHECK(51, nu < gu / gv + 1 && !(nu < gu / gv) && gw < gu / gv + 1);
    CHECK(52, 5000000u < gu / gv && !(6000000u < gu / gv));
    CHECK(53, nu + 1 > gu / gv && !(nu > gu / gv) && gw + 1 > gu / gv);
    CHECK(54, 6000000u > gu / gv && !(5000000u > gu / gv));
    /* signed */
    CHECK(55, na < ga * gb + 1 && !(na < ga * gb) && gc < ga * gb + 1);
    CHECK(56, -2200000 < ga * gb && !(-2000000 < ga * gb));
    CHECK(57, na + 1 > ga * gb && !(na > ga * gb) && gc + 1 > ga * gb);
    CHECK(58, -2000000 > ga * gb && !(-2200000 > ga * gb));
    /* equality */
    CHECK(59, gc == ga * gb && !(gc != ga * gb) && na == ga * gb);
    CHECK(60, -2100000 == ga * gb && 5333333u == gu / gv);
    return 0;
}

int main(void)
{
    short long la = -100000;
    short long lb = 3;
    unsigned short long lu = 9000000u;
    unsigned char t;

    /* with constants */
    CHECK(1, ga * gb == -2100000);
    CHECK(2, ga * gb < -2000000 && ga * gb > -2200000);
    CHECK(3, ga / gb == -42857 && ga % gb == 1);
    CHECK(4, !(ga / gb >= 0) && ga % gb > 0);
    CHECK(5, gu / gv == 5333333u && gu % gv == 1);
    CHECK(6, gu / gv > 5000000u && gu / gv <= 5333333u);
    CHECK(7, la * lb == -300000 && la * lb <= -300000 && la * lb >= -300000);
    CHECK(8, lu * gv < 16000000u && lu * gv == 10222784u);
    /* with variables */
    CHECK(9, ga * gb == limit && !(ga * gb != limit));
    CHECK(10, ga * gb <= limit && ga * gb >= limit && !(ga * gb < limit));
    CHECK(11, la * lb < ga && ga > la * lb);
    CHECK(12, lu / gv < gu && gu > lu / gv && lu % gv == 0);
    /* two library results against each other */
    CHECK(13, la * lb != ga * gb && la * lb > ga * gb);
    CHECK(14, gu / gv > lu / gv && gu % gv > lu % gv);
    /* results of calls */
    CHECK(15, twice(ga) == 600000 && twice(la) < 0 && twice(la) == la * 2);
    CHECK(16, half(gu) == 8000000u && half(gu) > half(lu));
    CHECK(17, twice(gb) * gb == 98 && twice(gb) * gb > 97);
    /* every relation, below, equal and above */
    t = relations(1000, -3, -3001);
    CHECK(18, t == (2 | 16 | 32));
    t = relations(1000, -3, -3000);
    CHECK(19, t == (1 | 8 | 32));
    t = relations(1000, -3, -2999);
    CHECK(20, t == (2 | 4 | 8));
    t = relations(-4000000, 2, 8000000);
    CHECK(21, t == (2 | 4 | 8));
    t = urelations(16777215u, 2, 8388607u);
    CHECK(22, t == (1 | 8 | 32));
    t = urelations(16777215u, 1, 8388607u);
    CHECK(23, t == (2 | 16 | 32));
    t = urelations(100, 3, 34);
    CHECK(24, t == (2 | 4 | 8));
    t = in_flow();
    CHECK(t, t == 0);
    t = result_on_the_right();
    CHECK(t, t == 0);
    return 0;
}
