/* Structures and unions with bit fields: members, copies, pointers to
   structures, fields of one and several bits, signed and unsigned. */
#define CHECK(n, c) if (!(c)) return n

/* Copies small structures by value, changes them through pointers, and overlays two bytes on an
   unsigned int in a union. Bit fields of the global fl are set, then stepped past their width.
   Each step builds on values left by earlier ones. */
struct point {
    int x, y;
};

struct flags {
    unsigned a : 1;
    unsigned b : 3;
    signed c : 4;
    unsigned d : 2;
};

union word {
    unsigned int w;
    unsigned char b[2];
};

struct rec {
    unsigned char tag;
    struct point p;
    long big;
};

struct point origin = {3, 4};
struct flags fl;

static void move(struct point *pt, int dx)
{
    pt->x += dx;
    pt->y -= dx;
}

int main(void)
{
    struct point a, b;
    struct rec r;
    union word u;
    struct rec *rp = &r;

    a = origin;
    CHECK(1, a.x == 3 && a.y == 4);
    move(&a, 10);
    CHECK(2, a.x == 13 && a.y == -6);
    b = a;
    CHECK(3, b.x == 13);
    r.tag = 7;
    r.p = b;
    r.big = -123456l;
    CHECK(4, rp->p.y == -6);
    CHECK(5, rp->big == -123456l);
    rp->p.x++;
    CHECK(6, r.p.x == 14);
    u.w = 0x1234;
    /* Byte 0 overlays the low half, so this holds only on a little-endian target. */
    CHECK(7, u.b[0] == 0x34 && u.b[1] == 0x12);
    u.b[1] = 0xAB;
    CHECK(8, u.w == 0xAB34);
    fl.a = 1;
    fl.b = 5;
    fl.c = -3;
    fl.d = 2;
    CHECK(9, fl.a == 1);
    CHECK(10, fl.b == 5);
    CHECK(11, fl.c == -3);
    CHECK(12, fl.d == 2);
    fl.b++;
    CHECK(13, fl.b == 6);
    fl.b += 3;
    /* 6 + 3 is 9, and three bits keep 9 - 8 = 1. */
    CHECK(14, fl.b == 1);
    fl.a = 0;
    CHECK(15, !fl.a && fl.d == 2);
    /* 1 + 4 + 4 bytes: int takes two and nothing is padded. */
    CHECK(16, sizeof(struct rec) == 9);
    return 0;
}
