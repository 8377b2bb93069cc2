/* Simple and compound assignments; the chained one sets b first, then a. */
int a, b;

void assign(void)
{
    a = b;
    a *= b;
    a /= b;
    a %= b;
    a += b;
    a -= b;
    a <<= b;
    a >>= b;
    a &= b;
    a ^= b;
    a |= b;
    a = b = 3;
}
