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
#define AREA 97
#define COPY 40
#else
#define BLOCK 30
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
    return 0;
}
