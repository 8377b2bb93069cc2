/* Floating point through the support library: arithmetic, compares,
   conversions to and from integers, compound assignments, ++ and --. */
#define CHECK(n, c) if (!(c)) return n

volatile float fa = 1.5f, fb = -0.25f;
volatile long lv = -100000l;
volatile unsigned char cv = 200;

int main(void)
{
    float x, y;
    long l;
    int i;

    /* The operands and results here are exact in binary, so comparing with == is sound. */
    x = fa + fb; CHECK(1, x == 1.25f);
    x = fa - fb; CHECK(2, x == 1.75f);
    x = fa * fb; CHECK(3, x == -0.375f);
    x = fa / fb; CHECK(4, x == -6.0f);
    CHECK(5, fa > fb && fb < 0 && !(fa < fb));
    x = lv; CHECK(6, x == -100000.0f);
    x = cv; CHECK(7, x == 200.0f);
    y = 1234.75f;
    /* Conversion to an integer drops the fraction toward zero: 1234.75 gives 1234 and, negated,
       -1234. */
    l = y; CHECK(8, l == 1234l);
    i = -y; CHECK(9, i == -1234);
    x = 1.0f;
    x += 2.5f; CHECK(10, x == 3.5f);
    x *= 2.0f; CHECK(11, x == 7.0f);
    x /= 4.0f; CHECK(12, x == 1.75f);
    x -= 0.75f; CHECK(13, x == 1.0f);
    x++; CHECK(14, x == 2.0f);
    /* Two decrements take 2.0 to exactly zero, which the !x test below relies on. */
    x--; x--; CHECK(15, x == 0.0f);
    CHECK(16, !x);
    return 0;
}
