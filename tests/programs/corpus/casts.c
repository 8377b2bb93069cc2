/* Mixed widths and casts: widening signed and unsigned values, cutting,
   and operands of different widths brought to a common type. */
#define CHECK(n, c) if (!(c)) return n

volatile signed char sc = -3;
volatile unsigned char uc = 0xF0;
volatile int si = -1000;
volatile unsigned int ui = 0xABCD;
volatile short long sl = -70000;
volatile long slo = 0x12345678l;
volatile unsigned long ulo = 0xFEDCBA98ul;

int main(void)
{
    int i;
    unsigned int u;
    long l;
    unsigned long ul;
    short long s24;
    unsigned char c;
    signed char s;

    i = sc; CHECK(1, i == -3);
    /* An unsigned source widens with zeros, giving 240; copying the top bit upward would give -16,
       as the signed cast in check 19 does. */
    u = uc; CHECK(2, u == 0xF0);
    l = sc; CHECK(3, l == -3l);
    l = si; CHECK(4, l == -1000l);
    ul = ui; CHECK(5, ul == 0xABCDul);
    l = sl; CHECK(6, l == -70000l);
    s24 = si; CHECK(7, s24 == -1000);
    c = (unsigned char)ui; CHECK(8, c == 0xCD);
    c = (unsigned char)(ui >> 8); CHECK(9, c == 0xAB);
    i = (int)slo; CHECK(10, i == 0x5678);
    s24 = (short long)slo; CHECK(11, s24 == 0x345678);
    /* -1000 is 0xFC18 in 16 bits, so the low byte 0x18 makes the result positive, 24. */
    s = (signed char)si; CHECK(12, s == (signed char)0x18);
    l = si + slo; CHECK(13, l == 0x12345678l - 1000);
    l = sc * 1000l; CHECK(14, l == -3000l);
    i = uc + si; CHECK(15, i == -760);
    /* 0x98 + 0xF0 is 0x188, so the carry must reach the second byte and turn 0xBA into 0xBB. */
    ul = ulo + uc; CHECK(16, ul == 0xFEDCBB88ul);
    l = (long)sc << 20; CHECK(17, l == (long)0xFFD00000ul);
    u = (unsigned char)sc; CHECK(18, u == 253);
    i = (signed char)uc; CHECK(19, i == -16);
    CHECK(20, sc < si + 1000);
    CHECK(21, (long)si < (long)sc);
    /* The comparison must be unsigned, as the top bit of ulo is set and a signed one would take it
       as negative. */
    CHECK(22, ulo > 0x80000000ul);
    CHECK(23, slo > sl);
    return 0;
}
