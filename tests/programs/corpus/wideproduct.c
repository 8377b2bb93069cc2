/* A 24-bit product by a constant widened to 32 bits and then divided: the
   product is computed in the math library's registers that the wider
   division's operand also takes, so the value moves between overlapping
   registers both ways. Every byte of the operands differs, so a byte read
   after it was overwritten shows.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

unsigned short long x = 0x123456;
short long y = -0x123456;
unsigned long q;
unsigned long r;
long s;
unsigned int small[3];

int main(void)
{
    /* 0x123456 * 3 = 0x369D02, 0x369D02 / 7 = 0x7CD49; 0x123456 * 5 = 0x5B05AE */
    q = (unsigned long)(unsigned short long)(x * 3u) / 7ul;
    CHECK(1, q == 0x7CD49ul);
    r = (unsigned long)(unsigned short long)(x * 5u) % 1000ul;
    CHECK(2, r == 230ul);
    s = (long)(short long)(y * 3) / 5l;
    CHECK(3, s == -715827l);
    small[(unsigned long)(unsigned short long)(x * 3u) % 3ul] = 9;
    CHECK(4, small[0] == 9 && small[1] == 0 && small[2] == 0);
    return 0;
}
