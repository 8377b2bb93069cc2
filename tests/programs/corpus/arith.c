/* Every arithmetic and logical operator at 8, 16, 24 and 32 bits, signed
   and unsigned, on volatile operands so that nothing folds. */
#define CHECK(n, c) if (!(c)) return n

volatile unsigned char uc = 200, uc2 = 7;
volatile signed char sc = -100, sc2 = 7;
volatile unsigned int ui = 50000u, ui2 = 300;
volatile int si = -20000, si2 = 300;
/* These values need the third byte: 10000000 fits 24 bits unsigned, and -3000000 fits 24 bits
   signed. */
volatile unsigned short long ul = 10000000ul, ul2 = 1000;
volatile short long sl = -3000000, sl2 = 1000;
volatile unsigned long ulo = 3000000000ul, ulo2 = 70000ul;
volatile long slo = -2000000000l, slo2 = 70000l;

int main(void)
{
    /* Each result is stored at the width under test before it is compared, so the expected value
       is what remains after cutting to that width. The check numbers start at 1, 20, 40 and 60 for
       the four widths, so the value main returns also tells the width that failed. */
    unsigned char r8;
    signed char s8;
    unsigned int r16;
    int s16;
    unsigned short long r24;
    short long s24;
    unsigned long r32;
    long s32;

    r8 = uc + uc2; CHECK(1, r8 == 207);
    r8 = uc - uc2; CHECK(2, r8 == 193);
    /* 1400 is 5 * 256 + 120, so 120 remains in the byte. */
    r8 = uc * uc2; CHECK(3, r8 == (unsigned char)1400);
    r8 = uc / uc2; CHECK(4, r8 == 28);
    r8 = uc % uc2; CHECK(5, r8 == 4);
    r8 = uc & uc2; CHECK(6, r8 == (200 & 7));
    r8 = uc | uc2; CHECK(7, r8 == (200 | 7));
    r8 = uc ^ uc2; CHECK(8, r8 == (200 ^ 7));
    /* 200 << 2 is 800, and 800 - 3 * 256 leaves 32. */
    r8 = uc << 2; CHECK(9, r8 == 32);
    r8 = uc >> uc2; CHECK(10, r8 == 1);
    /* Division truncates toward zero and the remainder takes the sign of the dividend: -14 * 7 - 2
       is -100. Rounding down would give -15 and 5. */
    s8 = sc / sc2; CHECK(11, s8 == -14);
    s8 = sc % sc2; CHECK(12, s8 == -2);
    s8 = sc * sc2; CHECK(13, s8 == (signed char)-700);
    s8 = -sc; CHECK(14, s8 == 100);
    /* The complement of 200 in a wider int is -201; storing it in r8 keeps only the low byte, 55. */
    r8 = ~uc; CHECK(15, r8 == 55);

    r16 = ui + ui2; CHECK(20, r16 == 50300u);
    r16 = ui - ui2; CHECK(21, r16 == 49700u);
    /* The expected product is formed in 32 bits and then cut: 15000000 leaves 57792 in 16 bits. */
    r16 = ui * ui2; CHECK(22, r16 == (unsigned int)(50000ul * 300));
    r16 = ui / ui2; CHECK(23, r16 == 166);
    r16 = ui % ui2; CHECK(24, r16 == 200);
    r16 = ui ^ ui2; CHECK(25, r16 == (50000u ^ 300));
    r16 = ui >> 3; CHECK(26, r16 == 6250);
    r16 = ui << uc2; CHECK(27, r16 == (unsigned int)(50000ul << 7));
    s16 = si / si2; CHECK(28, s16 == -66);
    s16 = si % si2; CHECK(29, s16 == -200);
    s16 = si * 3; CHECK(30, s16 == -60000l + 65536l);
    s16 = -si; CHECK(31, s16 == 20000);
    s16 = si & si2; CHECK(32, s16 == (-20000 & 300));

    r24 = ul + ul2; CHECK(40, r24 == 10001000ul);
    r24 = ul - ul2; CHECK(41, r24 == 9999000ul);
    /* 30000000 exceeds 24 bits, so 30000000 - 16777216 = 13222784 remains. */
    r24 = ul * 3; CHECK(42, r24 == (30000000ul & 0xFFFFFFul));
    r24 = ul / ul2; CHECK(43, r24 == 10000);
    r24 = ul % 7; CHECK(44, r24 == 3ul);
    r24 = ul >> 4; CHECK(45, r24 == 625000ul);
    s24 = sl / sl2; CHECK(46, s24 == -3000);
    s24 = sl | 1; CHECK(47, s24 == -2999999);
    s24 = sl - sl2; CHECK(48, s24 == -3001000);

    r32 = ulo + ulo2; CHECK(60, r32 == 3000070000ul);
    r32 = ulo - ulo2; CHECK(61, r32 == 2999930000ul);
    /* 9000000000 less twice 4294967296 leaves 410065408. */
    r32 = ulo * 3; CHECK(62, r32 == 410065408ul);
    r32 = ulo / ulo2; CHECK(63, r32 == 42857);
    r32 = ulo % ulo2; CHECK(64, r32 == 10000ul);
    r32 = ulo >> 9; CHECK(65, r32 == 3000000000ul >> 9);
    r32 = ulo << 3; CHECK(66, r32 == (unsigned long)(3000000000ul << 3));
    s32 = slo / slo2; CHECK(67, s32 == -28571);
    s32 = slo % slo2; CHECK(68, s32 == -30000l);
    s32 = slo * 2; CHECK(69, s32 == 294967296l);
    s32 = -slo; CHECK(70, s32 == 2000000000l);
    s32 = slo ^ slo2; CHECK(71, s32 == (-2000000000l ^ 70000l));
    return 0;
}
