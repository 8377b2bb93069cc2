/* The first element of an array member of a call's structure result, of a
   structure assignment's value, of a conditional's and of a comma's, as an
   object: its address taken (as a[0], as *a and as *(a + 0)), stored into,
   incremented and compound-assigned, an element that is a structure with a
   bit field, and the element reached by -> through the array. Index 0 is
   taken as index 1 is: the value is held in a local for the statement, so
   a store into the value of an assignment leaves the assigned structure as
   it was. Results of one to four bytes, in registers, and wider ones. No
   recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char a[1]; };
struct three { unsigned char a[2]; unsigned char b; };
struct ints { int w[2]; };
struct six { unsigned char a[6]; };
struct bits { unsigned char x; unsigned char f : 3; unsigned char y; };
struct rows { struct bits r[2]; };

struct three g = {{5, 6}, 7}, g2 = {{50, 60}, 70}, s;
struct six wg = {{1, 2, 3, 4, 5, 6}}, wg2 = {{11, 12, 13, 14, 15, 16}}, ws;
struct rows gr = {{{21, 3, 22}, {23, 4, 24}}};
volatile unsigned char zero = 0, yes = 1, calls;
unsigned char c, k;
unsigned char *p;

struct one make1(unsigned char v)
{
    struct one r;
    calls++;
    r.a[0] = v;
    return r;
}
struct three make3(void)
{
    calls++;
    return g;
}
struct ints makeints(int v)
{
    struct ints r;
    r.w[0] = v;
    r.w[1] = v + 1;
    return r;
}
struct six make6(void)
{
    calls++;
    return wg;
}
struct rows makerows(void) { return gr; }

/* The two bytes from x. */
unsigned int pair(const unsigned char *x) { return x[0] * 256u + x[1]; }
int first(const int *x) { return *x; }

int main(void)
{
    int w;

    /* Addresses of the first element, read through in the statement and
       passed to a callee that reads the element after it too. */
    calls = 0;
    CHECK(1, *&make1(9).a[0] == 9 && calls == 1);
    CHECK(2, pair(&make3().a[0]) == 0x0506 && pair(&make3().a[1]) == 0x0607);
    CHECK(3, pair(&*make3().a) == 0x0506 && pair(&*(make3().a + 0)) == 0x0506);
    CHECK(4, first(&makeints(-300).w[0]) == -300 && first(&*makeints(8).w) == 8);
    CHECK(5, pair(&make6().a[0]) == 0x0102 && pair(&*(make6().a + 0)) == 0x0102);
    CHECK(6, calls == 7);
    CHECK(7, (p = &make6().a[0], p[5]) == 6);

    /* Of a structure assignment's value: the copy, as at index 1. */
    CHECK(8, pair(&(s = g2).a[0]) == 0x323C && s.b == 70);
    CHECK(9, pair(&(ws = wg2).a[0]) == 0x0B0C && ws.a[5] == 16);
    c = ((s = g).a[0] = 40);
    CHECK(10, c == 40 && s.a[0] == 5);
    c = ((s = g).a[1] = 41);
    CHECK(11, c == 41 && s.a[1] == 6);
    c = ((ws = wg).a[0] = 42);
    CHECK(12, c == 42 && ws.a[0] == 1);

    /* Of a conditional's value and a comma's. */
    CHECK(13, pair(&(yes ? g2 : g).a[0]) == 0x323C && pair(&(zero ? g2 : g).a[0]) == 0x0506);
    CHECK(14, pair(&(yes ? wg : wg2).a[0]) == 0x0102 && pair(&*(zero ? wg : wg2).a) == 0x0B0C);
    k = 0;
    CHECK(15, pair(&(k++, make3()).a[0]) == 0x0506 && pair(&(k++, make6()).a[0]) == 0x0102 && k == 2);
    CHECK(16, ((k++, make3()).a[0] = 3) == 3 && k == 3);

    /* Stores, increments and compound assignments: the value of each, and
       the call run once. */
    calls = 0;
    make3().a[0] = 1;
    make1(2).a[0] = 3;
    make6().a[0] = 4;
    CHECK(17, calls == 3);
    CHECK(18, (make3().a[0] = 30) == 30 && (make6().a[0] = 31) == 31);
    CHECK(19, ++make3().a[0] == 6 && make3().a[0]++ == 5 && --make6().a[0] == 0);
    CHECK(20, (make3().a[0] += 10) == 15 && (make6().a[0] -= 1) == 0);
    CHECK(21, (make3().a[0] <<= yes) == 10 && (make1(7).a[0] *= 3) == 21);
    w = (makeints(1000).w[0] += 24);
    CHECK(22, w == 1024);
    CHECK(23, calls == 12);
    CHECK(24, (*make3().a = 9) == 9 && (*(make6().a + 0) = 8) == 8);

    /* An element that is a structure: a bit field stored into, and its
       members reached through -> as through [0]. */
    CHECK(25, (makerows().r[0].f = 5) == 5 && makerows().r[0].f++ == 3);
    CHECK(26, (makerows().r[1].f = 6) == 6 && makerows().r[1].f++ == 4);
    CHECK(27, *&makerows().r->y == 22 && *&makerows().r[0].y == 22);
    CHECK(28, (makerows().r->x = 2) == 2 && (makerows().r->f += 1) == 4);
    CHECK(29, gr.r[0].x == 21 && gr.r[0].f == 3 && g.a[0] == 5 && wg.a[0] == 1);
    return 0;
}
