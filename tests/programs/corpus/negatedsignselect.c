/* A conditional selecting on the logical not of a sign test (x < 0) of a
   signed byte in banked RAM, its result assigned to a banked byte: the
   test's zero flag, taken after the compare, picks the arm. Each sign of
   the byte and its extremes, arms of variables and constants. */
#define CHECK(n, c) if (!(c)) return n

signed char sc;
unsigned char x, a = 5, b = 7;
signed char values[] = {-128, -1, 0, 1, 127};

static unsigned char check(signed char v, int base)
{
    unsigned char want;

    want = v < 0 ? 7 : 5;
    sc = v;
    x = !(sc < 0) ? a : b;
    CHECK(base + 1, x == want);
    x = !(sc < 0) ? 5 : 7;
    CHECK(base + 2, x == want);
    x = !(sc < 0) ? x : b;
    CHECK(base + 3, x == (v < 0 ? 7 : 5));
    x = !!!(sc < 0) ? b : a;
    CHECK(base + 4, x == (v < 0 ? 5 : 7));
    return 0;
}

int main(void)
{
    unsigned char k;
    int r;

    for (k = 0; k < sizeof values; k++) {
        r = check(values[k], 10 * k);
        if (r)
            return r;
    }
    return 0;
}
