/* An extern declaration in a block beneath a local of the same name names
   the object or function with linkage, not the local: inside that block the
   name is the file's object, after it the local again. */
#define CHECK(n, c) if (!(c)) return n

int v = 3;
int s = 30;
long later;

static int param(int v)
{
    {
        extern int v;
        v += 1;
        return v;
    }
}

static int nested(void)
{
    int s;
    s = 7;
    {
        int t;
        t = s;
        {
            extern int s;
            extern int s;
            s = s + t;
        }
        t = s;
        return t;
    }
}

int called(void) { return 21; }

static int function(void)
{
    int called;
    called = 1;
    {
        extern int called(void);
        return called() + 1;
    }
}

int main(void)
{
    int v;
    int later;
    v = 4;
    later = 5;
    {
        extern int v;
        CHECK(1, v == 3);
        v = 10;
    }
    CHECK(2, v == 4);
    {
        extern int v;
        CHECK(3, v == 10);
    }
    CHECK(4, param(100) == 11);
    CHECK(5, v == 4);
    CHECK(6, nested() == 7);
    CHECK(7, s == 37);
    {
        extern long later;
        later = 0x12345678;
    }
    CHECK(8, later == 5);
    {
        extern long later;
        CHECK(9, later == 0x12345678);
    }
    CHECK(10, function() == 22);
    return 0;
}
