/* Hexadecimal and octal constants with an L that do not fit a long are
   unsigned long, in folded expressions and beside volatile operands; a
   constant too large for 32 bits is held at 4294967295 (with a warning). */
#define CHECK(n, c) if (!(c)) return n

volatile signed char vsc = 5;
volatile long vtwo = 2;
volatile long vzero = 0;
volatile unsigned long vmax = 0xFFFFFFFFUL;
signed char sc = 5;
unsigned long ul;
long l;

int main(void)
{
    /* folded */
    CHECK(1, 0x80000000L > 0);
    CHECK(2, 0xFFFFFFFFL > 0x7FFFFFFFL);
    CHECK(3, 020000000000L > 0);
    CHECK(4, 0xFFFFFFFFL / 2 == 0x7FFFFFFFL);
    CHECK(5, 0x80000000l == 2147483648UL);
    CHECK(6, sizeof(0x80000000L) == 4);
    CHECK(7, -0x7FFFFFFFL < 0);            /* fits a long: stays signed */
    CHECK(8, 0x7FFFFFFFL / -1 < 0);
    CHECK(9, 0xFFFFFFFFu > 0x7FFFFFFF);
    CHECK(10, 0xFFFFFFFFLU > 0);
    CHECK(11, 0b10000000000000000000000000000000L > 0);

    /* beside operands only known at run time */
    CHECK(20, sc <= 0xE5324E31L);
    CHECK(21, vsc <= 0xE5324E31L);
    CHECK(22, 0xFFFFFFFFL / vtwo == 0x7FFFFFFFUL);
    CHECK(23, vzero < 0x80000000L);
    CHECK(24, !(vzero > 020000000000L));
    CHECK(25, vmax == 0xFFFFFFFFL);
    ul = 0xE5324E31L;
    CHECK(26, ul > vtwo);
    CHECK(27, ul >> 31 == 1);
    l = 0x7FFFFFFFL;
    CHECK(28, l > vzero);

    /* too large for 32 bits: the largest unsigned long */
    CHECK(40, 12345678901 == 4294967295UL);
    CHECK(41, 12345678901 > 0);
    CHECK(42, 0x1FFFFFFFF == 0xFFFFFFFFUL);
    CHECK(43, 077777777777777L > 0x7FFFFFFFL);
    CHECK(44, vzero < 99999999999999999999);
    l = 12345678901;
    CHECK(45, l == -1);
    ul = 12345678901;
    CHECK(46, ul == vmax);
    return 0;
}
