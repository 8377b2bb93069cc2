/* A parameter named in a later parameter's declarator: in a prototype and
   in a definition, the name is the earlier parameter, not the file's
   object of that name. */
#define CHECK(n, c) if (!(c)) return n

long j;

static int f(unsigned int j, char d[sizeof(j)]);
static int g(int j, char (*d)[sizeof(j)]);

static int f(unsigned int j, char d[sizeof(j)])
{
    return (int)sizeof(j) + j + d[1];
}

static int g(int j, char (*d)[sizeof(j)])
{
    (*d)[1] = (char)j;
    return sizeof *d;
}

static int h(char c, char (*d)[sizeof(c) + sizeof(long)], int (*e)[sizeof *d])
{
    return sizeof *d + sizeof *e;
}

int main(void)
{
    char b[2];
    char w[2];
    char x[5];
    int y[5];
    b[1] = 3;
    CHECK(1, f(1, b) == 6);
    w[1] = 0;
    CHECK(2, g(7, &w) == 2);
    CHECK(3, w[1] == 7);
    CHECK(4, h(0, &x, &y) == 15);
    return 0;
}
