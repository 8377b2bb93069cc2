/* Array members of a structure assignment's value and of a comma's
   structure value, taken by address: an element at a variable index or at
   a constant index past the first, the array passed as a pointer, an array
   one member deeper; values of at most four bytes and wider ones, from
   globals, locals and calls, and commas nested or around an assignment. */
#define CHECK(n, c) if (!(c)) return n

struct three { unsigned char a[2]; unsigned char b; };
struct in { unsigned char pad; unsigned char a[2]; };
struct deep { unsigned char head; struct in in; };
struct six { unsigned char a[6]; };

struct three g = {{5, 6}, 7}, s, t;
struct deep dg = {1, {2, {3, 4}}}, ds;
struct six wg = {{1, 2, 3, 4, 5, 6}}, ws;
unsigned char i = 1, x = 0, calls = 0;

struct three make3(unsigned char v)
{
    struct three r;
    calls++;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    r.b = (unsigned char)(v + 2);
    return r;
}
struct six make6(unsigned char v)
{
    struct six r;
    unsigned char k;
    calls++;
    for (k = 0; k < 6; k++)
        r.a[k] = (unsigned char)(v + k);
    return r;
}
unsigned char second(const unsigned char *p) { return p[1]; }
unsigned char sum3(const unsigned char *p, unsigned char z) { return (unsigned char)(p[0] + p[1] + p[2] + z); }

int main(void)
{
    struct three l;
    struct six wl;
    CHECK(1, (s = make3(10)).a[i] == 11 && s.a[1] == 11 && s.b == 12);
    CHECK(2, (s = g).a[1] == 6 && s.a[0] == 5);
    CHECK(3, second((t = g).a) == 6 && t.b == 7);
    CHECK(4, second((l = make3(20)).a) == 21 && l.a[0] == 20);
    CHECK(5, (ds = dg).in.a[i] == 4 && ds.head == 1);
    CHECK(6, (t = (s = make3(30))).a[i] == 31 && t.a[0] == 30 && s.a[1] == 31);
    CHECK(7, (ws = wg).a[i] == 2 && ws.a[5] == 6);
    CHECK(8, sum3((wl = make6(40)).a, 1) == 124 && wl.a[5] == 45);
    calls = 0;
    CHECK(9, (x++, make3(50)).a[i] == 51 && x == 1);
    CHECK(10, second((x++, make3(60)).a) == 61 && x == 2);
    CHECK(11, sum3((x++, make6(70)).a, 0) == 213 && x == 3);
    CHECK(12, (x++, (x++, make3(80))).a[i] == 81 && x == 5);
    CHECK(13, (x++, (s = make3(90))).a[i] == 91 && s.b == 92);
    CHECK(14, calls == 5);
    CHECK(15, second((s = make3(100)).a) + (x, make3(2)).a[i] == 104);
    return 0;
}
