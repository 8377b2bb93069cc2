/* Deep expressions that need temporaries: call results kept across other
   calls, products and quotients of several widths in one expression,
   array elements indexed by expressions, and the same under a parameter
   list of calls. The expected values are written out where the dialect
   would fold an expression of small constants at char width. */
#define CHECK(n, c) if (!(c)) return n

volatile long va = 123456l, vb = -789l;
volatile int vi = -300, vj = 7;
volatile unsigned char vc = 200;
int arr[6] = {5, 10, 15, 20, 25, 30};

static long twice(long x) { return x * 2; }
static int neg(int x) { return -x; }
static unsigned char inc(unsigned char x) { return x + 1; }
static long combine(long a, int b, unsigned char c, long d) { return a + b * c - d; }

int main(void)
{
    long r;
    int i;
    unsigned char k = 2;

    r = twice(va) + twice(vb) * neg(vj);
    CHECK(1, r == 246912l + 11046l);
    r = twice(va) - (twice(vb) + neg(vi)) * inc(vc);
    CHECK(2, r == 246912l - (-1578l + 300) * 201);
    i = neg(vi) / vj + neg(vj) % 4 * inc(3);
    CHECK(3, i == 42 - 3 * 4);
    r = va * vj - vb / vj + (va % 1000) * (vi + 1);
    CHECK(4, r == 864192l + 112 + 456l * -299);
    r = combine(twice(va), neg(vi), inc(vc), combine(1, 2, 3, 4));
    CHECK(5, r == 246912l - 5236 - 3); /* 300 * 201 is an int product */
    i = arr[k + 1] * arr[k * 2] - arr[arr[0] - 4] / arr[k - 2];
    CHECK(6, i == 498);
    i = arr[inc(k)] + arr[inc(inc(k))] * neg(arr[1]);
    CHECK(7, i == -230);
    r = (long)(vi * vj) * (long)(vc - 100) + (vb < 0 ? twice(vb) : vb);
    CHECK(8, r == -2100l * 100 - 1578l);
    return 0;
}
