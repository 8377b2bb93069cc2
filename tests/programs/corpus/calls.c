//! without -scs -sco
/* Nested calls with arguments and results of every size, structure
   results, calls through function pointers and recursion. */
#define CHECK(n, c) if (!(c)) return n

struct triple {
    int a, b, c;
};

// The sum is cut to the 8-bit result, so 200 + 100 returns 44.
static unsigned char add8(unsigned char a, unsigned char b) { return a + b; }
static int mul16(int a, signed char b) { return a * b; }
static short long add24(short long a, short long b) { return a + b; }
static long mix(long a, int b, unsigned char c) { return a - b + c; }
static float half(float x) { return x / 2.0f; }

static struct triple make(int a, int b)
{
    struct triple t;
    t.a = a;
    t.b = b;
    t.c = a + b;
    return t;
}

static unsigned int fact(unsigned char n)
{
    // Ends the recursion for 0 as well as 1. The largest n whose factorial fits the 16-bit result
    // is 8, with 40320.
    if (n <= 1)
        return 1;
    return n * fact(n - 1);
}

static int fib(int n)
{
    // The result of the first recursive call must survive the second one, which runs this same
    // function again.
    return n < 2 ? n : fib(n - 1) + fib(n - 2);
}

static int apply(int (*f)(int, signed char), int a, signed char b)
{
    return f(a, b);
}

int main(void)
{
    struct triple t;
    unsigned char (*pf)(unsigned char, unsigned char) = add8;

    CHECK(1, add8(200, 100) == 44);
    CHECK(2, mul16(-300, 7) == -2100);
    CHECK(3, add24(0x7FFFFF, -1) == 0x7FFFFE);
    CHECK(4, mix(100000l, -5, 250) == 100255l);
    CHECK(5, half(5.0f) == 2.5f);
    t = make(3, 4);
    CHECK(6, t.a == 3 && t.b == 4 && t.c == 7);
    // Reads a member straight from the returned structure, with no variable to hold it.
    CHECK(7, make(10, -20).c == -10);
    CHECK(8, fact(7) == 5040);
    CHECK(9, fib(10) == 55);
    CHECK(10, apply(mul16, 12, -3) == -36);
    CHECK(11, pf(1, 2) == 3);
    CHECK(12, add8(add8(1, 2), add8(3, 4)) == 10);
    // The inner results 3, 12 and 11 differ in width and must all be kept until mix runs: 3 - 12 +
    // 11 is 2.
    CHECK(13, mix(add24(1, 2), mul16(3, 4), add8(5, 6)) == 2);
    return 0;
}
