//! without -scs -sco
/* Recursion within the frame limit: functions that call themselves with
   arguments and locals of several widths, mutual recursion, and a
   recursive walk over a tree of structures through far pointers to
   program memory. */
#define CHECK(n, c) if (!(c)) return n

struct node {
    int value;
    unsigned char left, right;  /* indexes, 0 for none */
};

rom const struct node tree[] = {
    {0, 0, 0},
    {10, 2, 3},
    {-4, 4, 0},
    {7, 5, 6},
    {100, 0, 0},
    {-50, 0, 0},
    {1, 0, 0},
};

const far rom char *far_text = "far text";

static long sum_tree(const far rom struct node *t, unsigned char at)
{
    long s;
    if (at == 0)
        return 0;
    s = t[at].value;
    s += sum_tree(t, t[at].left);
    s += sum_tree(t, t[at].right);
    return s;
}

static unsigned char depth(unsigned char at)
{
    unsigned char l, r;
    if (at == 0)
        return 0;
    l = depth(tree[at].left);
    r = depth(tree[at].right);
    return 1 + (l > r ? l : r);
}

static unsigned char is_odd(unsigned int n);

static unsigned char is_even(unsigned int n)
{
    return n == 0 ? 1 : is_odd(n - 1);
}

static unsigned char is_odd(unsigned int n)
{
    return n == 0 ? 0 : is_even(n - 1);
}

static short long power(short long base, unsigned char e)
{
    short long half;
    if (e == 0)
        return 1;
    half = power(base, e / 2);
    return e & 1 ? half * half * base : half * half;
}

#ifdef __TRADITIONALKR__
#define STATIC_PARAM static
#else
#define STATIC_PARAM
#endif

/* A function with static parameters called with two recursive calls as
   its arguments: the first result waits in a local of the caller, not in
   the alias that the second call sets again. */
static int add(STATIC_PARAM int a, STATIC_PARAM int b) { return a + b; }

static int fib(int n) { return n < 2 ? n : add(fib(n - 1), fib(n - 2)); }

static unsigned char far_len(const far rom char *s)
{
    return *s ? 1 + far_len(s + 1) : 0;
}

int main(void)
{
    CHECK(1, sum_tree(tree, 1) == 64l);
    CHECK(2, depth(1) == 3);
    CHECK(3, is_even(20) && is_odd(13) && !is_odd(12));
    CHECK(4, power(3, 13) == 1594323);
    CHECK(5, power(-2, 21) == -2097152);
    CHECK(6, far_len(far_text) == 8);
    CHECK(7, far_text[4] == 't');
    CHECK(8, fib(7) == 13 && add(fib(5), add(fib(6), 1)) == 14);
    return 0;
}
