/* Elements of array members of structure values in the access bank taken
   by address, as of values in banked memory: of a conditional's value, of
   a structure assignment's and of a comma's, of three and of six bytes,
   and of a call's result (near with -Oa+); the address passed to a callee
   that reads the element after it too, and stored and read through in the
   statement. The value is held in a local for the statement, so a store
   into it leaves the structures as they were. No recursion (the program
   also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct three { unsigned char a[2]; unsigned char b; };
struct six { unsigned char a[6]; };
struct two { unsigned char a[2]; };

#pragma udata access near_values
near struct three g, g2, s;
near struct six w, ws;
#pragma udata

volatile unsigned char yes = 1, zero = 0;
unsigned char c, k;
unsigned char *p;

/* The two bytes from x. */
unsigned int pair(const unsigned char *x) { return x[0] * 256u + x[1]; }

struct three make3(void) { return g; }
struct two make2(void)
{
    struct two r;
    r.a[0] = 8;
    r.a[1] = 9;
    return r;
}

int main(void)
{
    for (k = 0; k < 6; k++)
        w.a[k] = k + 1;
    g.a[0] = 5;
    g.a[1] = 6;
    g.b = 7;
    g2.a[0] = 50;
    g2.a[1] = 60;
    g2.b = 70;

    /* Of a conditional's value. */
    CHECK(1, pair(&(yes ? g : g2).a[0]) == 0x0506 && pair(&(zero ? g : g2).a[0]) == 0x323C);
    CHECK(2, pair((yes ? g2 : g).a) == 0x323C && pair(&(zero ? g2 : g).a[1]) == 0x0607);
    CHECK(3, (p = &(zero ? g : g2).a[1], p[1]) == 70);
    CHECK(4, pair(&(yes ? w : ws).a[2]) == 0x0304);

    /* Of a structure assignment's value: the copy. */
    CHECK(5, pair(&(s = g2).a[0]) == 0x323C && s.b == 70);
    CHECK(6, pair(&(ws = w).a[4]) == 0x0506 && ws.a[5] == 6);
    CHECK(7, (p = &(s = g).a[0], p[2]) == 7);
    c = ((s = g2).a[1] = 40);
    CHECK(8, c == 40 && s.a[1] == 60);

    /* Of a comma's value. */
    k = 0;
    CHECK(9, pair(&(k++, yes ? g : g2).a[0]) == 0x0506 && k == 1);
    CHECK(10, pair(&(k++, s = g).a[0]) == 0x0506 && s.b == 7 && k == 2);
    CHECK(11, g.a[0] == 5 && g2.a[1] == 60 && w.a[0] == 1);

    /* Of a call's result. */
    CHECK(12, pair(&make3().a[0]) == 0x0506 && pair(make3().a) == 0x0506);
    CHECK(13, (p = &make2().a[1], *p) == 9 && (p = make2().a, p[1]) == 9);
    return 0;
}
