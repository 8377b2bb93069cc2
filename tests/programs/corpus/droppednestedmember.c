/* An array member of a structure that is itself a member, named and
   dropped by a statement: of a local structure, of a comma's value, of a
   conditional's value, of a structure assignment's value and of a call's
   result of two to four bytes, which comes back in registers. Only the
   value is run: the calls, stores and side effects happen once and the
   structures around the member keep their bytes. No recursion (the
   program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char a[1]; };
struct two { unsigned char a[2]; };
struct three { unsigned char x; struct one in; unsigned char y; };
struct pair { unsigned char x; struct one in; };
struct four { unsigned char x; unsigned char y; struct two in; };

struct three g = {1, {{2}}, 3};
unsigned char c = 1, i = 0, calls = 0;

struct pair make2(unsigned char v)
{
    struct pair r;
    calls++;
    r.x = v;
    r.in.a[0] = (unsigned char)(v + 1);
    return r;
}

struct three make3(unsigned char v)
{
    struct three r;
    calls += 2;
    r.x = v;
    r.in.a[0] = v;
    r.y = v;
    return r;
}

struct four make4(unsigned char v)
{
    struct four r;
    calls += 4;
    r.x = v;
    r.y = v;
    r.in.a[0] = v;
    r.in.a[1] = v;
    return r;
}

int main(void)
{
    struct three l, m;
    l = g;
    m.x = 4;
    m.in.a[0] = 5;
    m.y = 6;
    l.in.a;
    CHECK(1, l.x == 1 && l.in.a[0] == 2 && l.y == 3);
    (i++, l).in.a;
    CHECK(2, i == 1 && l.in.a[0] == 2);
    (c ? l : m).in.a;
    CHECK(3, l.y == 3 && m.in.a[0] == 5);
    (l = m).in.a;
    CHECK(4, l.x == 4 && l.in.a[0] == 5 && l.y == 6 && m.x == 4);
    (i++, m).in.a[0];
    CHECK(5, i == 2 && m.y == 6);
    make2(7).in.a;
    CHECK(6, calls == 1);
    make3(8).in.a;
    CHECK(7, calls == 3);
    make4(9).in.a;
    CHECK(8, calls == 7);
    CHECK(9, make2(10).in.a[0] == 11 && make4(12).in.a[1] == 12 && calls == 12);
    return 0;
}
