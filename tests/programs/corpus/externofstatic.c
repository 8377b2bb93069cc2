/* An extern declaration of a name of internal linkage, at file scope or in
   a block, refers to the static object or function, which stays defined
   and static here. */
#define CHECK(n, c) if (!(c)) return n

static int s = 4;
extern int s;
static long wide;
static int twice(int x);
extern int twice(int x);

static int twice(int x) { return x + x; }

static int bump(void)
{
    extern int s;
    s = s + 1;
    return s;
}

static long widen(void)
{
    int wide = 2;
    {
        extern long wide;
        wide = 70000L;
    }
    return wide;
}

int main(void)
{
    extern long wide;
    CHECK(1, bump() == 5);
    CHECK(2, s == 5);
    CHECK(3, widen() == 2);
    CHECK(4, wide == 70000L);
    {
        extern int twice(int x);
        CHECK(5, twice(s) == 10);
    }
    return 0;
}
