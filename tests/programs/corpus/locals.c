/* The operators on locals and parameters in the stack frame, and through
   pointers to them, at 8 to 32 bits: what arith.c does on globals. */
#define CHECK(n, c) if (!(c)) return n

/* The selector is a run-time value and both operands are parameters. Each comparison yields 0 or
   1, and a selector outside 0 to 13 drops out of the switch to return 0. */
static long ops32(long a, long b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    /* Check 10 expects 0x80000000 shifted right by 31 to give 1, so zeros must come in from the
       left. Copies of the sign bit would give -1. */
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    case 12: return -a;
    case 13: return ~a;
    }
    return 0;
}

/* The same selectors at 24 bits, without the unary cases: 12 and 13 return 0 here. */
static short long ops24(short long a, short long b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    }
    return 0;
}

static int ops16(int a, int b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    }
    return 0;
}

/* The result is narrowed to a signed char on return, so the checks use operands whose results lie
   within -128 to 127, such as -100 - 7 = -107. */
static signed char ops8(signed char a, signed char b, unsigned char which)
{
    switch (which) {
    case 0: return a + b;
    case 1: return a - b;
    case 2: return a * b;
    case 3: return a / b;
    case 4: return a % b;
    case 5: return a & b;
    case 6: return a | b;
    case 7: return a ^ b;
    case 8: return a << (unsigned char)b;
    case 9: return a >> (unsigned char)b;
    case 10: return a < b;
    case 11: return a >= b;
    }
    return 0;
}

/* Each statement reads the old value of its target several times before storing the new one. From
   main's values: -3000000 + 250000 = -2750000, 600000 + 75000 = 675000, 1234 + 0x2E = 1280 and 13
   * 13 = 169. */
static void scale(long *p, short long *q, int *r, unsigned char *s)
{
    *p = *p * 3 - *p / 4;
    *q = (*q << 1) + (*q >> 2);
    *r = -*r + (*r & 0xFF);
    *s = *s * *s;
}

int main(void)
{
    /* Only scale uses these four; it gets their addresses and changes them in main's frame, and
       checks 61 to 64 read them afterwards. */
    long l = -1000000l;
    short long m = 300000;
    int i = -1234;
    unsigned char c = 13;

    CHECK(1, ops32(-1000000l, 3, 0) == -999997l);
    CHECK(2, ops32(-1000000l, 3, 1) == -1000003l);
    CHECK(3, ops32(-1000000l, 3, 2) == -3000000l);
    CHECK(4, ops32(-1000000l, 3, 3) == -333333l);
    CHECK(5, ops32(-1000000l, 3, 4) == -1l);
    CHECK(6, ops32(0x0F0F0F0Fl, 0x00FF00FFl, 5) == 0x000F000Fl);
    CHECK(7, ops32(0x0F0F0F0Fl, 0x00FF00FFl, 6) == 0x0FFF0FFFl);
    CHECK(8, ops32(0x0F0F0F0Fl, 0x00FF00FFl, 7) == 0x0FF00FF0l);
    CHECK(9, ops32(0x00001234l, 12, 8) == 0x01234000l);
    CHECK(10, ops32(0x80000000l, 31, 9) == 1l);
    /* A compare that ignored the sign would fail here: the bits of -5 read as unsigned are
       4294967291, which is above 3. */
    CHECK(11, ops32(-5l, 3l, 10) == 1l && ops32(-5l, 3l, 11) == 0l);
    CHECK(12, ops32(7l, 0, 12) == -7l && ops32(0l, 0, 13) == -1l);
    /* Check numbers start at 1 for 32 bits, 21 for 24, 41 for 16, 51 for 8 and 61 for the pointer
       results, so main's return value tells the width that failed. */
    CHECK(21, ops24(-300000, 7, 0) == -299993);
    CHECK(22, ops24(-300000, 7, 1) == -300007);
    CHECK(23, ops24(-300000, 7, 2) == -2100000);
    CHECK(24, ops24(-300000, 7, 3) == -42857);
    /* Division truncates toward zero and the remainder keeps the dividend's sign: 7 * -42857 =
       -299999, which leaves -1. */
    CHECK(25, ops24(-300000, 7, 4) == -1);
    CHECK(26, ops24(0x123456, 0x0F0F0F, 5) == 0x020406);
    CHECK(27, ops24(0x123456, 0x0F0F0F, 6) == 0x1F3F5F);
    CHECK(28, ops24(0x123456, 0x0F0F0F, 7) == 0x1D3B59);
    CHECK(29, ops24(0x000123, 8, 8) == 0x012300);
    CHECK(30, ops24(0x123456, 12, 9) == 0x000123);
    CHECK(31, ops24(-1, 0, 10) == 1 && ops24(-1, 0, 11) == 0);
    CHECK(41, ops16(-30000, 7, 0) == -29993);
    CHECK(42, ops16(-300, 7, 2) == -2100);
    CHECK(43, ops16(-30000, 7, 3) == -4285);
    CHECK(44, ops16(-30000, 7, 4) == -5);
    CHECK(45, ops16(0x1234, 0x0F0F, 7) == 0x1D3B);
    CHECK(46, ops16(0x0123, 4, 8) == 0x1230 && ops16(0x1230, 4, 9) == 0x0123);
    CHECK(47, ops16(-1, 0, 10) == 1 && ops16(-1, 0, 11) == 0);
    CHECK(51, ops8(-100, 7, 0) == -93 && ops8(-100, 7, 1) == -107);
    CHECK(52, ops8(-10, 7, 2) == -70 && ops8(-100, 7, 3) == -14 && ops8(-100, 7, 4) == -2);
    CHECK(53, ops8(0x35, 0x0F, 5) == 5 && ops8(0x35, 0x0F, 6) == 0x3F && ops8(0x35, 0x0F, 7) == 0x3A);
    CHECK(54, ops8(3, 4, 8) == 48 && ops8(48, 4, 9) == 3);
    CHECK(55, ops8(-1, 0, 10) == 1 && ops8(-1, 0, 11) == 0);
    scale(&l, &m, &i, &c);
    CHECK(61, l == -2750000l);
    CHECK(62, m == 675000);
    CHECK(63, i == 1234 + 0x2E);
    CHECK(64, c == 169);
    return 0;
}
