/* A comma whose last operand is a call's structure result wider than four
   bytes, or a conditional's of such structures: assigned (to a global,
   through a pointer, to a local, in a chain), passed, returned, in the
   arms of a conditional, nested, passed to a call whose own result is so
   used, and its members read. The left operands run before the call, once
   each and in their order; an arm not taken runs nothing. No recursion
   (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct S { int a; int b; char c; };

struct S s, t = {70, 80, 90}, u;
volatile unsigned char yes = 1, zero = 0;
int x;
unsigned char calls;
unsigned int seq; /* the events so far, a digit each */

static void note(unsigned char d) { seq = seq * 10 + d; }

/* Reads x, so a left operand that changes it shows whether it ran first. */
struct S g(void)
{
    struct S r;
    calls++;
    note(9);
    r.a = x;
    r.b = x + 1;
    r.c = 3;
    return r;
}

int f(struct S v) { return v.a * 100 + v.b * 10 + v.c; }

struct S bump(struct S v)
{
    v.a += 10;
    v.c = 4;
    return v;
}

struct S returned(void) { return (x++, g()); }

static int is(const struct S *v, int a, int b, char c) { return v->a == a && v->b == b && v->c == c; }

int main(void)
{
    struct S *p = &u;
    struct S l;
    int y;

    /* Assigned, passed, a member read. */
    x = 1;
    calls = 0;
    s = (x++, g());
    CHECK(1, is(&s, 2, 3, 3) && x == 2 && calls == 1);
    CHECK(2, f((x++, g())) == 343 && x == 3 && calls == 2);
    x = (x++, g()).a;
    CHECK(3, x == 4 && calls == 3);
    y = (x++, g()).b + 1;
    CHECK(4, y == 7 && x == 5);
    CHECK(5, (x++, g()).c == 3 && x == 6 && calls == 5);

    /* Returned, through a pointer, into a local, and both targets of a
       chain. */
    s = returned();
    CHECK(6, is(&s, 7, 8, 3) && x == 7);
    *p = (x++, g());
    CHECK(7, is(&u, 8, 9, 3) && x == 8);
    l = (x++, g());
    CHECK(8, is(&l, 9, 10, 3) && x == 9);
    s = (u = (x++, g()));
    CHECK(9, is(&s, 10, 11, 3) && is(&u, 10, 11, 3) && x == 10);

    /* The left operands in order, nested commas, and a dropped value. */
    seq = 0;
    s = (note(1), note(2), g());
    CHECK(10, seq == 129);
    seq = 0;
    s = (note(1), (note(2), g()));
    CHECK(11, seq == 129 && calls == 11);
    (x++, g());
    CHECK(12, x == 11 && calls == 12);

    /* In the arms of a conditional: only the arm taken runs. */
    s = yes ? (x++, g()) : t;
    CHECK(13, is(&s, 12, 13, 3) && x == 12 && calls == 13);
    s = zero ? (x++, g()) : t;
    CHECK(14, is(&s, 70, 80, 90) && x == 12 && calls == 13);
    s = zero ? t : (x++, g());
    CHECK(15, is(&s, 13, 14, 3) && x == 13);
    s = yes ? t : (x++, g());
    CHECK(16, is(&s, 70, 80, 90) && x == 13 && calls == 14);
    CHECK(17, f(yes ? (x++, g()) : t) == 1400 + 150 + 3 && x == 14);
    CHECK(18, (zero ? t : (x++, g())).b == 16 && x == 15);

    /* A comma of a conditional. */
    s = (x++, yes ? g() : t);
    CHECK(19, is(&s, 16, 17, 3) && x == 16);
    s = (x++, zero ? g() : t);
    CHECK(20, is(&s, 70, 80, 90) && x == 17 && calls == 17);
    CHECK(21, (x++, zero ? g() : t).c == 90 && x == 18);

    /* Passed to a call whose own result is assigned, read or passed. */
    s = bump((x++, g()));
    CHECK(22, is(&s, 29, 20, 4) && x == 19);
    CHECK(23, bump((x++, g())).a == 30 && x == 20);
    CHECK(24, f(bump((x++, g()))) == 3100 + 220 + 4 && x == 21 && calls == 20);
    return 0;
}
