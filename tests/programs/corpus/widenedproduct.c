/* A 24-bit product widened to 32 bits and multiplied by a 32-bit constant,
   its result cut back to 24 bits: the product's low half, alone or with a
   value added or subtracted, goes up onto the registers of the second
   multiplication's operand, which it overlaps. */
#define CHECK(n, c) if (!(c)) return n

volatile short long b0 = 127l, n1 = 5l, neg = -300l;
short long r;
long x;

int main(void)
{
    r = (b0 * n1) * 3l;
    CHECK(1, r == 1905l);
    x = r;
    CHECK(2, x == 1905l);
    r = (neg * n1) * 70000l;
    CHECK(3, r == (short long)(-105000000l));
    r = (b0 * neg) * -2l;
    CHECK(4, r == 76200l);
    r = ((b0 * n1) + n1) * 3l;
    CHECK(5, r == 1920l);
    r = ((b0 * n1) - n1) * 3l;
    CHECK(6, r == 1890l);
    r = (n1 - (b0 * neg)) * 2l;
    CHECK(7, r == 76210l);
    return 0;
}
