/* A 16-bit product of a variable with itself stored back into it: both
   operands and the destination are one location, which the in-line
   product must not overwrite before its last use. */
#define CHECK(n, c) if (!(c)) return n

int g = 0x1234;
unsigned int u = 0xFEDC;

int main(void)
{
    int l;
    unsigned int m;
    g = g * g;
    CHECK(1, g == (int)0x5A90u);
    u = u * u;
    CHECK(2, u == 0x4D10u);
    l = -300;
    l = l * l;
    CHECK(3, l == 24464);
    m = 0x00FF;
    m = m * m;
    CHECK(4, m == 0xFE01u);
    return 0;
}
