/* A parameter named in a later parameter's declarator: in a prototype and
   in a definition, the name is the earlier parameter. */
#define CHECK(n, c) if (!(c)) return n

long j;

static int f(unsigned int j, char d[sizeof(j)]);
static int g(long j, char (*d)[sizeof(j)]);

static int f(unsigned int j, char d[sizeof(j)])
{
    return (int)sizeof(j) + j + d[1];
}

static int g(long j, char (*d)[sizeof(j)])
{
    (*d)[3] = (char)j;
    return sizeof *d;
}

static int h(char c, char (*d)[sizeof(c) + sizeof(long)], int (*e)[sizeof *d])
{
    return sizeof *d + sizeof *e;
}

int main(void)
{
    char b[2];
    char w[4];
    char x[5];
    int y[5];
    b[1] = 3;
    CHECK(1, f(1, b) == 6);
    w[3] = 0;
    CHECK(2, g(7, &w) == 4);
    CHECK(3, w[3] == 7);
    CHECK(4, h(0, &x, &y) == 15);
    return 0;
}
