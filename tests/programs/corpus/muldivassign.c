/* *=, /= and %= on every width (8, 16, 24 and 32 bits) and sign, through
   the math library in krcc-traditional: on globals, locals, parameters,
   through pointers and on structure members, by constants and by
   variables, with the signs of dividend and divisor mixed. No recursion
   (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

/* Each global starts well up in its type's range, so doubling gs16 or gu24 wraps. The first block
   of main changes them in place, so checks 21 to 28 hold only from these starting values. */
signed char gs8 = -100;
unsigned char gu8 = 250;
int gs16 = -30000;
unsigned int gu16 = 60000u;
short long gs24 = -8000000;
unsigned short long gu24 = 16000000u;
long gs32 = -2000000000l;
unsigned long gu32 = 4000000000ul;

struct widths {
    unsigned char u8;
    int s16;
    short long s24;
    unsigned long u32;
};

struct widths gw;

/* Every width by a variable divisor, in the frame. */
static long local_ops(signed char d8, int d16, short long d24, long d32)
{
    signed char a8 = -123;
    int a16 = -31111;
    short long a24 = -7654321;
    long a32 = -1987654321l;
    unsigned char u8 = 255;
    unsigned int u16 = 65535u;
    unsigned short long u24 = 16777215u;
    unsigned long u32 = 4294967295ul;

    a8 /= d8;       /* -123 / 7 = -17 */
    a16 %= d16;     /* -31111 % 1000 = -111 */
    a24 /= d24;     /* -7654321 / -1000 = 7654 */
    a32 %= d32;     /* -1987654321 % 100000 = -54321 */
    /* The cast makes both operands unsigned. Taken as a signed byte, 255 would be -1 and the
       quotient 0 instead of 36. */
    u8 /= (unsigned char)d8;      /* 255 / 7 = 36 */
    u16 %= (unsigned int)d16;     /* 65535 % 1000 = 535 */
    u24 /= (unsigned short long)1000;  /* 16777 */
    u32 %= (unsigned long)d32;    /* 4294967295 % 100000 = 67295 */
    /* The results are tested before the multiplications below reuse the signed ones as their
       starting values. main adds the number returned here to 40. */
    if (a8 != -17) return 1;
    if (a16 != -111) return 2;
    if (a24 != 7654) return 3;
    if (a32 != -54321l) return 4;
    if (u8 != 36) return 5;
    if (u16 != 535) return 6;
    if (u24 != 16777) return 7;
    if (u32 != 67295ul) return 8;
    a8 *= d8;       /* -17 * 7 = -119 */
    a16 *= d16;     /* -111 * 1000 = -111000 -> int: -111000 + 131072 = 20072 */
    a24 *= d24;     /* 7654 * -1000 = -7654000 */
    a32 *= d32;     /* -54321 * 100000 = -5432100000 -> -1137132704 */
    if (a8 != -119) return 9;
    if (a16 != 20072) return 10;
    if (a24 != -7654000) return 11;
    if (a32 != -1137132704l) return 12;
    return 0;
}

/* Through pointers to each width. */
static void through(signed char *p8, unsigned int *p16, short long *p24, unsigned long *p32, int k)
{
    *p8 *= (signed char)k;
    *p16 /= (unsigned int)k;
    *p24 %= k;
    *p32 *= (unsigned long)k;
}

/* Members of every width through a pointer. */
struct m {
    signed char c;
    unsigned int u;
    short long s;
    long l;
};

/* k turns unsigned for the division of p->u, so that step needs a positive k to divide as written.
   With k = 3, more expects -3 * 3 = -9, 50000 / 3 = 16666, -1000000 % 3 = -1 and 7 * -3 = -21. */
static void scale(struct m *p, int k) { p->c *= k; p->u /= k; p->s %= k; p->l *= -k; }
/* By constants (powers of two, negative ones, 1 and -1) in the frame. */
static long frame_ops(long a, short long b, int c, signed char d)
{
    /* Every step starts from the results of the one before, and the expected values hold only for
       the arguments 100, 100, 100 and 10 that more passes. */
    a *= 16; b *= -16; c *= 256; d *= 4;
    if (a != 1600 || b != -1600 || c != 25600 || d != 40) return 1;
    a /= -16; b /= 16; c /= -256; d /= -4;
    if (a != -100 || b != -100 || c != -100 || d != -10) return 2;
    /* The sign of the divisor does not matter to a remainder: -100 % 7 and -100 % -7 are both -2,
       and -10 % -3 is -1. */
    a %= 7; b %= -7; c %= 7; d %= -3;
    if (a != -2 || b != -2 || c != -2 || d != -1) return 3;
    a *= a; b *= b; c *= c; d *= d;
    if (a != 4 || b != 4 || c != 4 || d != 1) return 4;
    a *= 1000000l; b *= 1000000; c *= 1000;
    if (a != 4000000 || b != 4000000 || c != 4000) return 5;
    a %= 1; b %= -1; c /= 1;
    if (a != 0 || b != 0 || c != 4000) return 6;
    return 0;
}

/* Unsigned targets of every width that wrap. */
static unsigned char more(void)
{
    struct m s;
    unsigned char uc;
    unsigned int ui;
    unsigned long ul;
    long r;
    uc = 200;
    ui = 65535u;
    ul = 0xFFFFFFFFul;
    s.c = -3; s.u = 50000u; s.s = -1000000; s.l = 7;
    scale(&s, 3);
    CHECK(71, s.c == -9 && s.u == 16666 && s.s == -1 && s.l == -21);
    /* Whatever step fails in frame_ops, the caller sees only 72, because the step number in r is
       just compared with 0. */
    r = frame_ops(100, 100, 100, 10);
    CHECK(72, r == 0);
    /* Each product is cut to its target's width: 400 - 256 = 144 in the byte, and the two wider
       ones lose their top bit and end one below the maximum. The divisions that follow start from
       these wrapped values. */
    uc *= 2; ui *= 2; ul *= 2;
    CHECK(73, uc == 144 && ui == 65534u && ul == 0xFFFFFFFEul);
    uc /= 7; ui /= 7; ul /= 7;
    CHECK(74, uc == 20 && ui == 9362 && ul == 613566756ul);
    uc %= 3; ui %= 1000; ul %= 100000ul;
    CHECK(75, uc == 2 && ui == 362 && ul == 66756ul);
    return 0;
}

/* Targets in access RAM by computed divisors, and compound assignments
   whose values are used. */
#pragma udata access fast_targets
near signed char n8;
near unsigned char nu8;
near int n16;
near unsigned int nu16;
near short long n24;
near unsigned short long nu24;
near long n32;
near unsigned long nu32;
#pragma udata
/* through_pointers divides by these, and its expected results depend on their values. */
signed char d8 = 7;
int d16 = 100;
short long d24 = 1000;
long d32 = 100000l;

/* The two fields share storage, so a write to one has to put the other back unchanged. */
struct nibbles {
    unsigned lo : 4;
    unsigned hi : 4;
};
/* Targets through pointers (a bit field too) by a banked global and by a
   local divisor. */
static unsigned char through_pointers(signed char *p8, unsigned int *p16, short long *p24, unsigned long *p32, struct nibbles *pb)
{
    signed char k8;
    int k16;
    short long k24;
    long k32;
    k8 = 3;
    k16 = 7;
    k24 = 11;
    k32 = 13;
    *p8 /= d8;
    *p16 %= d16;
    *p24 /= d24;
    *p32 %= d32;
    /* From the caller's values: -100 / 7 = -14, 12335 % 100 = 35, -1234567 / 1000 = -1234 and
       1223456 % 100000 = 23456. The second round works on these results. */
    if (*p8 != -14 || *p16 != 35 || *p24 != -1234 || *p32 != 23456)
        return 81;
    *p8 %= k8;
    *p16 /= k16;
    *p24 %= k24;
    *p32 /= k32;
    if (*p8 != -2 || *p16 != 5 || *p24 != -1234 % 11 || *p32 != 1804)
        return 82;
    /* Both fields are changed before either is tested, so a store that disturbed its neighbour
       would show: 15 / 7 = 2 in hi and 11 % 3 = 2 in lo. */
    pb->hi /= d8;
    pb->lo %= k8;
    if (pb->hi != 2 || pb->lo != 2)
        return 83;
    return 0;
}

static unsigned char near_and_values(void)
{
    signed char a8 = 3, b8 = 4;
    int a16 = 30, b16 = 3;
    signed char s8 = -100;
    unsigned int s16 = 12335u;
    short long s24 = -1234567;
    unsigned long s32 = 1223456ul;
    struct nibbles b;
    long r;
    /* The near targets sit in a section for uninitialised data, so they get their starting values
       here at run time. */
    n8 = -100;
    nu8 = 250;
    n16 = -30000;
    nu16 = 60000u;
    n24 = -8000000;
    nu24 = 16000000u;
    n32 = -2000000000l;
    nu32 = 4000000000ul;
    n8 /= (signed char)(a8 + b8);      /* -14 */
    nu8 %= (unsigned char)(a8 + b8);   /* 5 */
    n16 /= a16 + b16;                 /* -909 */
    nu16 %= (unsigned int)(a16 + b16); /* 60000 % 33 = 6 */
    n24 /= (short long)(a16 - b16);   /* -296296 */
    nu24 %= (unsigned short long)(a16 + 70); /* 16000000 % 100 = 0 */
    n32 /= (long)(a16 * b16);         /* -22222222 */
    /* The product b16 * 1000 is worked out as an int before the cast; 3000 fits in 16 bits, and a
       larger b16 could overflow. */
    nu32 %= (unsigned long)(b16 * 1000);  /* 4000000000 % 3000 = 1000 */
    CHECK(91, n8 == -14 && nu8 == 5 && n16 == -909 && nu16 == 6);
    CHECK(92, n24 == -296296 && nu24 == 0 && n32 == -22222222l && nu32 == 1000);
    /* The value of a compound assignment is the target's new value, so r must agree with what was
       stored. */
    r = (n16 *= 2);
    CHECK(93, r == -1818 && n16 == -1818);
    r = (n24 %= 1000);
    CHECK(94, r == -296 && n24 == -296);
    r = (n32 /= -2);
    CHECK(95, r == 11111111l);
    /* The two assignments change different objects, so the order in which they run does not affect
       the sum: 5 / 2 = 2 and -14 % 5 = -4. */
    r = (int)(nu8 /= 2) + (n8 %= 5);
    CHECK(96, r == 2 - 4);
    b.lo = 11;
    b.hi = 15;
    CHECK(97, through_pointers(&s8, &s16, &s24, &s32, &b) == 0);
    return 0;
}

int main(void)
{
    signed char s8 = -7;
    unsigned int u16 = 50000u;
    short long s24 = -1000003;
    unsigned long u32 = 3000000000ul;
    long r;
    unsigned char i;

    /* globals by constants */
    gs8 /= 7;
    gu8 %= 7;
    /* -60000 does not fit an int and wraps to -60000 + 65536 = 5536; gu24 below wraps likewise,
       32000000 - 16777216 = 15222784. */
    gs16 *= 2;
    gu16 /= 7;
    gs24 %= 999;
    gu24 *= 2;
    gs32 /= -3;
    gu32 %= 1000000ul;
    CHECK(21, gs8 == -14);
    CHECK(22, gu8 == 5);
    CHECK(23, gs16 == 5536);
    CHECK(24, gu16 == 8571);
    CHECK(25, gs24 == -8000000 % 999);
    CHECK(26, gu24 == 15222784u);
    CHECK(27, gs32 == 666666666l);
    CHECK(28, gu32 == 0);

    /* globals by variables of the other sign */
    gs8 = -100;
    gs16 = 30001;
    gs24 = 8000001;
    gs32 = 2000000001l;
    s8 = -7;
    gs8 /= s8;
    /* The remainder follows the dividend, not the divisor: 30001 % -7 is 6, and so is 2000000001 %
       -7. */
    gs16 %= s8;
    gs24 /= s8;
    gs32 %= s8;
    CHECK(31, gs8 == 14);
    CHECK(32, gs16 == 30001 % -7);
    CHECK(33, gs24 == -1142857);
    CHECK(34, gs32 == 2000000001l % -7);
    gs16 = -3;
    gs16 *= s8;
    gs24 = 1000;
    gs24 *= -s8;
    gs32 = -1;
    /* The multiplier is the 7000 just left in gs24, so this line has to follow the one that
       computes it. */
    gs32 *= gs24;
    CHECK(35, gs16 == 21 && gs24 == 7000 && gs32 == -7000l);

    /* the frame */
    r = local_ops(7, 1000, -1000, 100000l);
    CHECK(40 + (unsigned char)r, r == 0);

    /* through pointers */
    s8 = -7;
    /* s8, the divisor of the earlier block, is now a target. The last product, 9000000000, passes
       32 bits twice over and leaves 9000000000 - 2 * 4294967296 = 410065408. */
    through(&s8, &u16, &s24, &u32, 3);
    CHECK(51, s8 == -21);
    CHECK(52, u16 == 16666);
    CHECK(53, s24 == -1000003 % 3);
    CHECK(54, u32 == 410065408ul);

    /* structure members */
    gw.u8 = 200;
    gw.s16 = -1000;
    gw.s24 = -100000;
    gw.u32 = 123456789ul;
    gw.u8 /= 3;
    gw.s16 *= -7;
    gw.s24 %= 7;
    gw.u32 /= 10;
    CHECK(61, gw.u8 == 66 && gw.s16 == 7000 && gw.s24 == -100000 % 7 && gw.u32 == 12345678ul);
    gw.u8 *= gw.u8;
    /* The divisor is the 7000 that the earlier multiplication left in gw.s16, giving 12345678 %
       7000 = 4678. In the line above, 66 * 66 = 4356 keeps only its low byte, 4. */
    gw.u32 %= gw.s16;
    CHECK(62, gw.u8 == (unsigned char)(66 * 66) && gw.u32 == 12345678ul % 7000);
    i = more();
    /* more and near_and_values return the number of their own failed check, which main passes on
       as its result. */
    CHECK(i, i == 0);
    i = near_and_values();
    CHECK(i, i == 0);
    return 0;
}
