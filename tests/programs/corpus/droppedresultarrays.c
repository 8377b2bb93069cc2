/* A call whose structure result, returned in registers, is dropped after
   its array member is named: the call still runs for its side effects.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct two { unsigned char a[2]; };
struct three { unsigned char a[3]; };
struct four { unsigned char a[4]; };

volatile unsigned char calls;

struct two make2(unsigned char v)
{
    struct two r;
    calls++;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    return r;
}

struct three make3(unsigned char v)
{
    struct three r;
    calls += 2;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    r.a[2] = (unsigned char)(v + 2);
    return r;
}

struct four make4(unsigned char v)
{
    struct four r;
    calls += 4;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    r.a[2] = (unsigned char)(v + 2);
    r.a[3] = (unsigned char)(v + 3);
    return r;
}

int main(void)
{
    struct two t;
    struct three h;
    struct four f;
    calls = 0;
    make2(10).a;
    CHECK(1, calls == 1);
    make3(20).a;
    CHECK(2, calls == 3);
    make4(30).a;
    CHECK(3, calls == 7);
    t = make2(40);
    h = make3(50);
    f = make4(60);
    CHECK(4, t.a[0] == 40 && t.a[1] == 41);
    CHECK(5, h.a[0] == 50 && h.a[2] == 52);
    CHECK(6, f.a[0] == 60 && f.a[3] == 63);
    CHECK(7, calls == 14);
    return 0;
}
