/* Calls through function pointers of 16 bits and of 24 bits (far rom),
   held in access RAM (near) and in banked RAM, as globals, array elements,
   structure members and locals, with results of every width. The
   functions' parameters are auto, as a function pointer's must be (the
   program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

static unsigned char hits;

static unsigned char inc8(auto unsigned char x) { return x + 1; }
static int add16(auto int a, auto int b) { return a + b; }
static short long neg24(auto short long v) { return -v; }
static long mul32(auto long a, auto int b) { return a * b; }
static void touch(void) { hits++; }
static int sub16(auto int a, auto int b) { return a - b; }

/* Structure results through pointers: 8 bytes from 4 of arguments, 2 from
   12. */
struct eight {
    long a, b;
};

struct two {
    unsigned char x, y;
};

static struct eight make8(auto long a)
{
    struct eight e;
    e.a = a;
    e.b = -a;
    return e;
}

static struct two make2(auto long a, auto long b, auto long c)
{
    struct two t;
    t.x = (unsigned char)a;
    t.y = (unsigned char)(b + c);
    return t;
}

typedef struct eight (*make8_t)(auto long);
typedef far rom struct eight (*far_make8_t)(auto long);
typedef struct two (*make2_t)(auto long, auto long, auto long);

typedef int (*binary16)(auto int, auto int);
typedef far rom int (*far_binary16)(auto int, auto int);
typedef far rom short long (*far_unary24)(auto short long);
typedef far rom long (*far_mul32)(auto long, auto int);
typedef far rom void (*far_action)(void);

/* 16-bit and 24-bit pointers in access RAM... */
#pragma udata access fast_pointers
near unsigned char (*near_inc)(auto unsigned char);
near binary16 near_ops[2];
near void (*near_touch)(void);
near far_unary24 near_neg;
near far_mul32 near_mul;
near far_binary16 near_far_ops[2];
near far_action near_far_touch;
#pragma udata

/* ...and in banked RAM. */
unsigned char (*banked_inc)(auto unsigned char);
binary16 banked_ops[2];
void (*banked_touch)(void);
far_unary24 banked_neg;
far_mul32 banked_mul;
far_binary16 banked_far_ops[2];
far_action banked_far_touch;

struct handlers {
    unsigned char tag;
    binary16 op;
    far_binary16 far_op;
};

struct handlers table[2];
make8_t banked_make8;
far_make8_t banked_far_make8;

/* A pointer passed as an argument and called in the callee. */
static int apply(auto binary16 f, auto int a, auto int b) { return f(a, b); }
static int apply_far(auto far_binary16 f, auto int a, auto int b) { return f(a, b); }

/* Pointers held in the frame: locals, elements of a local array,
   members of a local structure and of a structure parameter. */
static int inc(auto int x) { return x + 1; }
static short long inc24(auto short long x) { return x + 1; }

typedef far rom short long (*far_inc24_t)(auto short long);

struct ops {
    unsigned char tag;
    binary16 a;
    far_inc24_t b;
};

static int via_param(auto struct ops o, auto binary16 g, auto int k)
{
    return o.a(1, k) + g(2, k) + (int)o.b(3);
}

static unsigned char frame_pointers(void)
{
    struct ops o;
    binary16 arr[3];
    far_inc24_t farr[2];
    unsigned char i;
    o.tag = 1;
    o.a = add16;
    o.b = (far_inc24_t)inc24;
    if (o.a(5, 1) != 6 || o.b(-1) != 0)
        return 31;
    for (i = 0; i < 3; i++)
        arr[i] = add16;
    farr[0] = farr[1] = (far_inc24_t)inc24;
    i = 2;
    if (arr[i](arr[0](1, 1), 1) != 3 || farr[i - 1](8388606) != 8388607)
        return 32;
    if (via_param(o, sub16, 1) != 2 + 1 + 4)
        return 33;
    if ((*o.a)(10, 1) != 11 || o.b(o.b(0)) != 2 || (int)inc24(inc(1)) != 3)
        return 34;
    return 0;
}

int main(void)
{
    binary16 local;
    far_binary16 local_far;
    unsigned char i;
    make2_t local_make2;
    struct eight e;

    near_inc = inc8;
    banked_inc = inc8;
    near_ops[0] = add16;
    near_ops[1] = sub16;
    banked_ops[0] = sub16;
    banked_ops[1] = add16;
    near_touch = touch;
    banked_touch = touch;
    near_neg = (far_unary24)neg24;
    banked_neg = (far_unary24)neg24;
    near_mul = (far_mul32)mul32;
    banked_mul = (far_mul32)mul32;
    near_far_ops[0] = (far_binary16)add16;
    near_far_ops[1] = (far_binary16)sub16;
    banked_far_ops[0] = (far_binary16)sub16;
    banked_far_ops[1] = (far_binary16)add16;
    near_far_touch = (far_action)touch;
    banked_far_touch = (far_action)touch;

    CHECK(1, near_inc(41) == 42 && banked_inc(255) == 0);
    CHECK(2, near_ops[0](300, 400) == 700 && near_ops[1](300, 400) == -100);
    CHECK(3, banked_ops[0](-5, 5) == -10 && banked_ops[1](-5, 5) == 0);
    near_touch();
    banked_touch();
    CHECK(4, hits == 2);
    CHECK(5, near_neg(1000000) == -1000000 && banked_neg(-8388607) == 8388607);
    CHECK(6, near_mul(100000l, -3) == -300000l && banked_mul(-7l, 7) == -49l);
    CHECK(7, near_far_ops[0](1, 2) == 3 && near_far_ops[1](1, 2) == -1);
    CHECK(8, banked_far_ops[0](1000, 1) == 999 && banked_far_ops[1](1000, 1) == 1001);
    near_far_touch();
    banked_far_touch();
    CHECK(9, hits == 4);
    table[0].tag = 1;
    table[0].op = add16;
    table[0].far_op = (far_binary16)sub16;
    table[1].tag = 2;
    table[1].op = sub16;
    table[1].far_op = (far_binary16)add16;
    CHECK(10, table[1].op(9, 4) == 5 && table[1].far_op(9, 4) == 13 && table[0].far_op(9, 4) == 5);
    local = banked_ops[1];
    local_far = near_far_ops[1];
    CHECK(11, local(20, 22) == 42 && local_far(20, 22) == -2);
    CHECK(12, apply(sub16, 50, 8) == 42 && apply_far((far_binary16)add16, 50, 8) == 58);
    for (i = 0; i < 2; i++)
        if (near_ops[i](i, 1) != (i == 0 ? 1 : 0))
            return 13;
    /* a call's result compared straight away, and used in a call */
    CHECK(14, add16(near_ops[0](1, 1), banked_far_ops[1](2, 2)) == 6);
    banked_make8 = make8;
    banked_far_make8 = (far_make8_t)make8;
    local_make2 = make2;
    CHECK(15, banked_make8(5).b == -5 && banked_make8(7).a == 7);
    e = banked_far_make8(100000l);
    CHECK(16, e.a == 100000l && e.b == -100000l);
    CHECK(17, local_make2(1, 2, 3).y == 5 && local_make2(9, 0, 0).x == 9);
    CHECK(18, banked_far_make8(3).b + banked_make8(4).a == 1);
    i = frame_pointers();
    CHECK(i, i == 0);
    return 0;
}

/* With -Oa+ the data, near by default, does not fit in the access bank. */
//! without krcc-traditional -Oa+
