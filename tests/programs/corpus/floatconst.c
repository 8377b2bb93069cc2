/* Float constants converted to signed integers keep their sign in the
   operations folded on them: remainders, quotients and compares. */
#define CHECK(n, c) if (!(c)) return n

long l1;
int i1, i2, i3;
signed char c1;
unsigned int u1;

int main(void)
{
    l1 = (long)-29.0f % (long)100; CHECK(1, l1 == -29);
    l1 = (long)-29.0f % (long)0xB64E6D4A; CHECK(2, l1 == -29);
    i1 = (int)-7.0f % 3; CHECK(3, i1 == -1);
    c1 = (signed char)-5.0f % (signed char)3; CHECK(4, c1 == -2);
    i2 = (int)-2.0f < 1; CHECK(5, i2 == 1);
    i3 = (int)-2.5f / 2; CHECK(6, i3 == -1);
    u1 = (unsigned int)65000.0f % 1000u; CHECK(7, u1 == 0);
    return 0;
}
