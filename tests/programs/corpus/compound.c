/* Compound assignments, increments and decrements at every width, on
   globals, locals, array elements and through pointers. */
#define CHECK(n, c) if (!(c)) return n

unsigned char gc = 10;
int gi = -300;
short long gs = 100000;
long gl = -5;
unsigned long gu = 0xFFFFFFF0ul;
int arr[4] = {1, 2, 3, 4};

/* Called with targets holding -6, 3 and 1: -6 * -3 + 1000 is 1018, (3 << 2) | 1 is 13, and 1 - 7
   is 0xFFFA, which the exclusive or makes 0xF0F5 and the increment 0xF0F6. */
static void through(long *p, unsigned char *q, int *r)
{
    *p *= -3;
    *p += 1000;
    *q <<= 2;
    *q |= 1;
    *r -= 7;
    *r ^= 0x0F0F;
    (*r)++;
}

int main(void)
{
    unsigned char c = 250;
    signed char s = -5;
    int i = 1000;
    unsigned int u = 65530u;
    short long m = -1;
    long l = 123456l;
    unsigned char k = 2;

    /* Each step starts from the value the one before it left, so the order matters: 250 + 10 wraps
       to 4, 4 - 5 to 255, and 255 * 3 = 765 to 253. */
    c += 10; CHECK(1, c == 4);
    c -= 5; CHECK(2, c == 255);
    c *= 3; CHECK(3, c == 253);
    c /= 10; CHECK(4, c == 25);
    c %= 7; CHECK(5, c == 4);
    c <<= k; CHECK(6, c == 16);
    c >>= 3; CHECK(7, c == 2);
    c &= 3; c |= 0x40; c ^= 0x41; CHECK(8, c == 3);
    s *= s; CHECK(9, s == 25);
    /* Division truncates toward zero: 25 / -4 gives -6, not -7. */
    s /= -4; CHECK(10, s == -6);
    i += gi; CHECK(11, i == 700);
    i *= 7; CHECK(12, i == 4900);
    i /= -9; CHECK(13, i == -544);
    i %= 100; CHECK(14, i == -44);
    /* Zeros come in from the left: -44 is 0xFFD4 and becomes 0x7FEA, which is 32746. */
    i >>= 1; CHECK(15, i == 32746);
    u += 10; CHECK(16, u == 4);
    u -= 5; CHECK(17, u == 65535u);
    u <<= k; CHECK(18, u == 65532u);
    m += 2; CHECK(19, m == 1);
    m -= 0x800000; CHECK(20, m == -0x7FFFFF);
    /* -0x7FFFFF doubled is -0xFFFFFE, which wraps at 24 bits to 2. */
    m *= 2; CHECK(21, m == 2);
    l -= 123457l; CHECK(22, l == -1l);
    l *= 100000l; CHECK(23, l == -100000l);
    l /= 7; CHECK(24, l == -14285l);
    l %= 1000; CHECK(25, l == -285l);
    l <<= 20; CHECK(26, l == -285l * 1048576l);
    gc++; ++gc; gc--; CHECK(27, gc == 11);
    gi--; CHECK(28, gi == -301);
    gs++; CHECK(29, gs == 100001);
    gs -= gi; CHECK(30, gs == 100302);
    gl++; gl--; --gl; CHECK(31, gl == -6l);
    gu += 0x20; CHECK(32, gu == 0x10ul);
    gu >>= 2; CHECK(33, gu == 4ul);
    arr[k] += 10; CHECK(34, arr[2] == 13);
    arr[k + 1]--; CHECK(35, arr[3] == 3);
    through(&gl, &c, &arr[0]);
    CHECK(36, gl == 1018l && c == 13);
    CHECK(37, arr[0] == ((1 - 7) ^ 0x0F0F) + 1);
    CHECK(38, i++ == 32746 && i == 32747);
    CHECK(39, --i == 32746);
    CHECK(40, l-- == -285l * 1048576l && l == -285l * 1048576l - 1);
    return 0;
}
