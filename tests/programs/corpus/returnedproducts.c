/* A byte's product by a constant, and one shifted by a byte, computed at
   16 bits and cut to a byte by the return statement: the low byte is
   returned straight from the multiplier's result.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

volatile unsigned char cn = 7, big = 200, count = 5;
volatile signed char sn = -3;

unsigned char times20(unsigned char a) { return (unsigned char)((unsigned)a * 20u); }
unsigned char times255(unsigned char a) { return (unsigned char)((unsigned)a * 255u); }
signed char stimes20(signed char a) { return (signed char)(a * 20); }
unsigned char bit(unsigned char n) { return (unsigned char)(1 << n); }

int main(void)
{
    CHECK(1, times20(cn) == 140);
    CHECK(2, times20(big) == (unsigned char)(200u * 20u));
    CHECK(3, times255(big) == (unsigned char)(200u * 255u));
    CHECK(4, times255(cn) == (unsigned char)(7u * 255u));
    CHECK(5, stimes20(sn) == -60);
    CHECK(6, stimes20(cn) == (signed char)140);
    CHECK(7, bit(count) == 32);
    CHECK(8, bit(0) == 1);
    CHECK(9, bit(7) == 128);
    return 0;
}
