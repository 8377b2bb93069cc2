/* Frames at the traditional build's limit of 120 bytes: a parameter frame
   of 120 bytes (a structure by value and scalars beside it), a frame of
   120 bytes of locals spread over nested blocks, and
   a structure result of more than 4 bytes that widens a small parameter
   frame. The frames are written auto, so that -scs and -sco keep them on
   the stack (as static data they would not fit one bank). */
#define CHECK(n, c) if (!(c)) return n

/* krcc-extended keeps parameters, frame pointer and locals in one frame of
   96 bytes, so it runs the same code on smaller frames. */
#ifdef __TRADITIONALKR__
#define BLOCK 110
#define PAD 100
#define AREA 97
#define COPY 40
#else
#define BLOCK 30
#define PAD 60
#define AREA 60
#define COPY 20
#endif
#define SUM (BLOCK * (BLOCK - 1L) / 2)
/* The sum of the last COPY of 0, 1, ..., BLOCK - 1. */
#define TOP_SUM (COPY * (2L * BLOCK - COPY - 1) / 2)

struct block {
    unsigned char bytes[BLOCK];
    int tail;
};

struct block shared;

struct bits {
    unsigned a : 1;
    unsigned b : 3;
    signed c : 4;
};

/* 111 bytes: with the scalars beside it, 118 bytes of parameters. */
struct big {
    unsigned char pad[PAD];
    struct bits f;
    long l;
    int i;
    short long s;
    unsigned char c;
};

/* Operations of every width on the members of a parameter structure that
   lie at the far end of the parameter frame, and on locals at the far end
   of the locals' frame. */
static long deep_params(auto struct big b, auto long x, auto int y, auto unsigned char z)
{
    b.l += x;
    b.i *= y;
    b.s -= 1;
    b.c ^= z;
    b.f.b++;
    b.f.c = -b.f.c;
    if (b.f.a) b.l++;
    if (b.l < 0) return 1;
    if (b.s != 99999) return 2;
    if (b.i != -600) return 3;
    if (b.c != 0xF0) return 4;
    if (b.f.b != 4) return 5;
    if (b.f.c != 5) return 6;
    x <<= 3; y >>= 2; z = ~z;
    if (x != 8000) return 7;
    if (y != 0x3FFF) return 8;
    if (z != 0) return 9;
    return b.l;
}

static int deep_locals(auto unsigned char k)
{
    auto unsigned char pad[PAD];
    auto struct bits f;
    auto long l;
    auto int i;
    auto short long s;
    auto unsigned char c;
    auto float fl;
    pad[PAD - 1] = k;
    f.a = 1; f.b = 3; f.c = -5;
    l = 100000; i = -300; s = 100000; c = 0x0F; fl = 1.5f;
    l += k; i *= k; s -= k; c ^= k; f.b++; f.c = -f.c; fl *= k;
    if (l != 100002) return 11;
    if (i != -600) return 12;
    if (s != 99998) return 13;
    if (c != 0x0D) return 14;
    if (f.b != 4 || f.c != 5 || f.a != 1) return 15;
    if (fl != 3.0f) return 16;
    l <<= k; s >>= k; i = i / k; c = c % k;
    if (l != 400008) return 17;
    if (s != 24999) return 18;
    if (i != -300) return 19;
    if (c != 1) return 20;
    if (l < s || s > l || i >= 0 || !(c == 1)) return 21;
    l++; s--; ++i; --c;
    if (l != 400009 || s != 24998 || i != -299 || c != 0) return 22;
    return pad[PAD - 1];
}

struct big deep;

/* 112 + 4 + 2 + 1 + 1 = 120 bytes of parameters. */
static long sum_params(auto struct block b, auto long scale, auto int bias, auto unsigned char first,
                       auto signed char last)
{
    auto long sum = 0;
    auto unsigned char i;
    for (i = 0; i < BLOCK; i++)
        sum += b.bytes[i];
    return sum * scale + b.tail + bias + first - last;
}

/* 120 bytes of locals: 100 in the outer block, 20 in the inner ones. */
static int fill_locals(auto unsigned char seed)
{
    auto unsigned char area[AREA];
    auto int outer;
    auto unsigned char i;
    outer = 0;
    for (i = 0; i < AREA; i++)
        area[i] = seed + i;
    {
        auto long wide[3];
        auto unsigned char j;
        for (j = 0; j < 3; j++)
            wide[j] = (long)area[AREA - 1 - j] * 1000;
        {
            auto short long mid[2];
            auto unsigned char last_byte;
            mid[0] = wide[0] - wide[2];
            mid[1] = -mid[0];
            last_byte = area[AREA - 1];
            outer = (int)(mid[0] + mid[1]) + last_byte;
        }
    }
    return outer + area[0];
}

/* A full parameter frame beside locals that reach across it: a copy of
   the structure's last bytes and the scalars. (Both frames full would take
   more stack than the bench's one-bank stack gives.) */
static long full_params_with_locals(auto struct block b, auto long k, auto int m, auto unsigned char n,
                                    auto unsigned char o)
{
    auto unsigned char copy[COPY + 2];
    auto long acc;
    auto int step;
    auto unsigned char i;
    acc = 0;
    for (i = 0; i < COPY; i++)
        copy[i] = b.bytes[BLOCK - 1 - i];
    copy[COPY] = n;
    copy[COPY + 1] = o;
    for (step = 0; step < COPY + 2; step++)
        acc += copy[step];
    return acc + k + m + b.tail + copy[COPY + 1];
}

/* A 12-byte result from 2 bytes of parameters. */
struct triple {
    long a, b, c;
};

static struct triple spread(unsigned char x, unsigned char y)
{
    struct triple t;
    t.a = x;
    t.b = (long)x * y;
    t.c = -(long)y;
    return t;
}

int main(void)
{
    unsigned char i;
    struct triple t;
    for (i = 0; i < BLOCK; i++)
        shared.bytes[i] = i;
    shared.tail = -500;
    /* 0 + 1 + ... + 109 = 5995 */
    CHECK(1, sum_params(shared, 3, 7, 200, -9) == SUM * 3l - 500 + 7 + 200 + 9);
    CHECK(2, sum_params(shared, -1, 0, 0, 0) == -SUM - 500l);
    CHECK(3, fill_locals(10) == AREA - 1 + 10 + 10);
    CHECK(4, fill_locals(100) == (int)AREA - 1 + 100 + 100);
    CHECK(5, full_params_with_locals(shared, 100000l, -3, 17, 23) == TOP_SUM + 17 + 23 + 100000l - 3 - 500 + 23);
    t = spread(12, 13);
    CHECK(6, t.a == 12 && t.b == 156 && t.c == -13);
    CHECK(7, spread(250, 250).b == 62500l && spread(1, 255).c == -255);
    deep.l = 5;
    deep.i = 200;
    deep.s = 100000;
    deep.c = 0x0F;
    deep.f.a = 1;
    deep.f.b = 3;
    deep.f.c = -5;
    CHECK(8, deep_params(deep, 1000, -3, 0xFF) == 1006);
    CHECK(9, deep_locals(2) == 2 && deep.l == 5);
    return 0;
}

/* With -Oa+ the data, near by default, does not fit in the access bank. */
//! without krcc-traditional -Oa+
