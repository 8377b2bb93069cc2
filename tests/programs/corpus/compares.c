//! without -scs
/* Ordered and equality compares at every width, signed and unsigned, of
   locals, globals and constants, used as values and in branches; shifts
   by constant and variable counts. */
#define CHECK(n, c) if (!(c)) return n

volatile signed char a8 = -1, b8 = 1;
volatile unsigned char ua8 = 255, ub8 = 1;
// The signed and unsigned 16-bit pairs hold the same bits, 0x8000 and 0x7FFF, so signedness alone
// reverses their order: a16 < b16, but ua16 > ub16.
volatile int a16 = -32768, b16 = 32767;
volatile unsigned int ua16 = 0x8000, ub16 = 0x7FFF;
volatile short long a24 = -8388608, b24 = 8388607;
volatile long a32 = -2147483647l - 1, b32 = 2147483647l;
volatile unsigned long ua32 = 0x80000000ul, ub32 = 0x7FFFFFFFul;
volatile unsigned char count = 5;

static unsigned char lt16(int x, int y) { return x < y; }
static unsigned char ge32(unsigned long x, unsigned long y) { return x >= y; }

int main(void)
{
    unsigned char t;
    int x16 = a16;
    long x32 = a32;
    unsigned long v = 0x12345678ul;
    unsigned int w = 0xABCD;
    // Copied from a volatile, so the shifts by n take their count, 5, at run time.
    unsigned char n = count;

    CHECK(1, a8 < b8 && !(a8 > b8) && a8 <= b8 && b8 >= a8 && a8 != b8);
    CHECK(2, ua8 > ub8 && ub8 < ua8 && ua8 >= 255 && ub8 <= 1);
    CHECK(3, a16 < b16 && ua16 > ub16 && a16 == -32768 && ua16 != ub16);
    CHECK(4, a24 < b24 && a24 < 0 && b24 > 0 && a24 != b24);
    CHECK(5, a32 < b32 && ua32 > ub32 && a32 < 0 && b32 > 0);
    t = a16 < b16; CHECK(6, t == 1);
    t = ua16 < ub16; CHECK(7, t == 0);
    // An unsigned compare would read -1 as 0xFFFF and fail the first call; 5 against 5 shows that
    // equal is not less.
    CHECK(8, lt16(-1, 0) && !lt16(0, -1) && !lt16(5, 5));
    CHECK(9, ge32(0xFFFFFFFFul, 0) && !ge32(0, 1) && ge32(7, 7));
    CHECK(10, x16 < 0 && x32 < 0 && x16 != 0 && x32 != 0);
    CHECK(11, x16 + 1 > x16 && x32 + 1 > x32);
    CHECK(12, (v >> 4) == 0x01234567ul && (v << 8) == 0x34567800ul);
    // v << 5 is 0x2468ACF00, of which the low 32 bits, 0x468ACF00, remain.
    CHECK(13, (v >> n) == 0x0091A2B3ul && (v << n) == 0x468ACF00ul);
    CHECK(14, (w >> n) == 0x055E && (w << n) == 0x79A0);
    CHECK(15, (v >> 16) == 0x1234 && (v >> 24) == 0x12 && (w >> 8) == 0xAB);
    v >>= n; CHECK(16, v == 0x0091A2B3ul);
    w <<= n; CHECK(17, w == 0x79A0);
    // The right shift brings in zeros, not copies of the sign: -16 is 0xFFF0 and becomes 0x3FFC.
    x16 = -16; x16 >>= 2; CHECK(18, x16 == 0x3FFC);
    CHECK(19, (ua8 >> n) == 7 && (unsigned char)(ub8 << n) == 32);
    // Here the compare only steers a branch, with no value built from it.
    if (a32 >= 0)
        return 20;
    if (!(ua32 & 0x80000000ul))
        return 21;
    return 0;
}
