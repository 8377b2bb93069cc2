//! without -scs -sco krcc-extended -ls
/* A stack frame near its size limit,
   structures passed and returned by value, pointers to pointers, two-level
   arrays and a table of function pointers. */
#define CHECK(n, c) if (!(c)) return n

struct big {
    long a;
    unsigned char pad[10];
    int b;
};

typedef int (*op_t)(int, int);

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }

op_t ops[3] = {add, sub, mul};

static struct big grow(struct big b, int by)
{
    b.a += by;
    b.b -= by;
    b.pad[9] = (unsigned char)by;
    return b;
}

static void set(int **pp, int *to)
{
    *pp = to;
    **pp = 77;
}

static int deep(void)
{
    unsigned char filler[80];
    int tail[5];
    long last = 3;
    unsigned char i;
    for (i = 0; i < 80; i++)
        filler[i] = i;
    for (i = 0; i < 5; i++)
        tail[i] = filler[79 - i] + i;
    last += tail[4] + filler[50];
    return (int)last;
}

int main(void)
{
    struct big x, y;
    int grid[3][4];
    unsigned char r, c;
    int target = 0;
    int *p = 0;

    x.a = 100000l;
    x.b = 5;
    y = grow(x, 7);
    CHECK(1, y.a == 100007l && y.b == -2 && y.pad[9] == 7 && x.a == 100000l);
    for (r = 0; r < 3; r++)
        for (c = 0; c < 4; c++)
            grid[r][c] = r * 10 + c;
    CHECK(2, grid[2][3] == 23 && grid[1][0] == 10);
    set(&p, &target);
    CHECK(3, p == &target && target == 77);
    CHECK(4, ops[0](3, 4) == 7 && ops[1](3, 4) == -1 && ops[2](-3, 4) == -12);
    CHECK(6, deep() == 132);
    return 0;
}
