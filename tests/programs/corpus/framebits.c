/* Bit fields of structures in the stack frame (locals and parameters):
   one-bit and wider fields, signed and unsigned, at every position of a
   byte and across bytes, set from constants and variables, tested,
   incremented, compound-assigned and passed on; a pointer to a local
   structure reaches the same fields. No recursion (the program also runs
   with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct flags {
    unsigned a : 1;
    unsigned b : 3;
    unsigned c : 4;
    signed d : 3;
    unsigned e : 5;
    unsigned f : 1;
};

struct tail {
    unsigned char head;
    unsigned lo : 2;
    signed hi : 6;
};

/* A frame parameter's fields read and combined. */
static int sum_fields(struct flags s)
{
    return (int)s.a + s.b * 10 + (int)s.c * 100 + s.d * 1000 + s.e + s.f;
}

/* The fields of a local structure changed through a pointer. */
static void bump(struct flags *p)
{
    p->b++;
    p->c += 3;
    p->d = -p->d;
    p->f = !p->f;
}

/* A parameter's fields changed in the callee (the caller's copy stays). */
static unsigned char flip(struct tail t, unsigned char v)
{
    t.lo = v;
    t.hi -= 1;
    return t.lo + (t.hi < 0 ? 100 : 0);
}

/* Fields of every width across two bytes and one whole, in a structure
   at the end of a larger parameter and in a local. */
struct wide_fields {
    unsigned a : 1;
    unsigned b : 7;
    signed c : 5;
    unsigned d : 3;
    unsigned e : 8;
};

struct padded {
    unsigned char pad[40];
    struct wide_fields x;
};

static unsigned char padded_param(struct padded b)
{
    b.x.b += 3;
    b.x.c--;
    b.x.a = !b.x.a;
    return b.x.a + b.x.b + (b.x.c < 0 ? 100 : 0) + b.x.d + b.x.e;
}

static unsigned char wrap_fields(void)
{
    struct padded b;
    struct wide_fields w;
    b.x.a = 1;
    b.x.b = 100;
    b.x.c = -16;
    b.x.d = 7;
    b.x.e = 200;
    /* 0 + 103 + 0 (c wraps to 15) + 7 + 200, in 8 bits */
    if (padded_param(b) != (unsigned char)310)
        return 31;
    w.e = 255;
    w.d = 0;
    w.c = 15;
    w.b = 127;
    w.a = 0;
    w.e++;
    w.d--;
    w.c++;
    w.b++;
    w.a--;
    if (w.e != 0 || w.d != 7 || w.c != -16 || w.b != 0 || w.a != 1)
        return 32;
    w.b = w.e + w.d * 2;
    if (w.b != 14)
        return 33;
    return 0;
}

/* Compound assignments of every kind on the fields of a parameter and,
   through a pointer, of a local; fields as indexes and truth values. */
struct mixed {
    unsigned a : 1;
    unsigned b : 3;
    unsigned c : 4;
    signed d : 4;
    unsigned e : 2;
    unsigned g : 1;
};

static unsigned char indexed[8] = {10, 11, 12, 13, 14, 15, 16, 17};

static unsigned char compound_param(struct mixed s, unsigned char k)
{
    s.c *= k;              /* 5 * 3 = 15 */
    s.b /= k;              /* 7 / 3 = 2 */
    s.d %= (signed char)k; /* -7 % 3 = -1 */
    s.e <<= 1;             /* 2 */
    s.c >>= k;             /* 15 >> 3 = 1 */
    s.b ^= 5;              /* 7 */
    s.g = k > 2;
    s.a = s.b == 7;
    if (s.c != 1 || s.b != 7 || s.d != -1 || s.e != 2 || s.g != 1 || s.a != 1)
        return 41;
    if (indexed[s.b] != 17 || indexed[s.c + s.e] != 13)
        return 42;
    s.d = -8;
    s.d -= 1; /* wraps to 7 */
    if (s.d != 7)
        return 43;
    s.d = s.d * -1;
    if (s.d != -7)
        return 44;
    return 0;
}

static unsigned char compound_fields(void)
{
    struct mixed s;
    struct mixed *p;
    unsigned char r;
    p = &s;
    s.a = 0;
    s.b = 7;
    s.c = 5;
    s.d = -7;
    s.e = 1;
    s.g = 0;
    r = compound_param(s, 3);
    if (r != 0)
        return r;
    p->c *= 3;
    p->b /= 2;
    p->d %= 4;
    p->e |= 2;
    p->g ^= 1;
    if (s.c != 15 || s.b != 3 || s.d != -3 || s.e != 3 || s.g != 1 || s.a != 0)
        return 45;
    if (p->g && !p->a)
        r = 1;
    else
        r = 2;
    return r == 1 ? 0 : 46;
}

int main(void)
{
    struct flags s;
    struct tail t;
    unsigned char i, n;
    signed char m;

    s.a = 1;
    s.b = 5;
    s.c = 9;
    s.d = -3;
    s.e = 17;
    s.f = 0;
    CHECK(1, s.a == 1 && s.b == 5 && s.c == 9 && s.d == -3 && s.e == 17 && s.f == 0);
    CHECK(2, sum_fields(s) == 1 + 50 + 900 - 3000 + 17);
    /* stores cut to the width, neighbours keep their bits */
    n = 0x1F;
    s.b = n;
    CHECK(3, s.b == 7 && s.a == 1 && s.c == 9);
    s.c = n;
    CHECK(4, s.c == 15 && s.b == 7 && s.d == -3);
    m = 3;
    s.d = m;
    CHECK(5, s.d == 3 && s.e == 17 && s.c == 15);
    s.e = 0;
    s.f = 1;
    CHECK(6, s.e == 0 && s.f == 1 && s.d == 3);
    /* tests of one-bit and wider fields */
    if (!s.f || s.a != 1)
        return 7;
    if (s.e)
        return 8;
    /* increments, compound assignments and wrap-around */
    s.b = 6;
    s.b++;
    CHECK(9, s.b == 7);
    s.b++;
    CHECK(10, s.b == 0 && s.a == 1);
    s.c = 14;
    s.c += 3;
    CHECK(11, s.c == 1);
    s.e = 31;
    s.e -= 1;
    s.e |= 1;
    CHECK(12, s.e == 31);
    s.e &= 0x12;
    CHECK(13, s.e == 0x12 && s.f == 1);
    s.d = -4;
    s.d--;
    CHECK(14, s.d == 3);
    /* through a pointer */
    s.b = 2;
    s.c = 4;
    s.d = 2;
    s.f = 1;
    bump(&s);
    CHECK(15, s.b == 3 && s.c == 7 && s.d == -2 && s.f == 0 && s.e == 0x12);
    /* a loop over a field */
    n = 0;
    for (s.b = 0; s.b < 7; s.b++)
        n += s.b;
    CHECK(16, n == 21);
    /* a field beside a whole byte, signed across its range */
    t.head = 0xA5;
    t.lo = 3;
    t.hi = -32;
    CHECK(17, t.head == 0xA5 && t.lo == 3 && t.hi == -32);
    t.hi = 31;
    CHECK(18, t.hi == 31 && t.lo == 3 && t.head == 0xA5);
    CHECK(19, flip(t, 2) == 2 && t.lo == 3 && t.hi == 31);
    t.hi = -32;
    CHECK(20, flip(t, 5) == 1 + 0 && t.hi == -32);
    for (i = 0; i < 4; i++) {
        t.lo = i;
        if (t.lo != i || t.head != 0xA5)
            return 21;
    }
    n = wrap_fields();
    CHECK(n, n == 0);
    n = compound_fields();
    CHECK(n, n == 0);
    return 0;
}
