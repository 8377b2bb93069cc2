/* Floats in program memory: rom and far rom float tables and scalars read
   by index and through pointers, used in arithmetic with RAM floats and
   integers, compared, converted, passed as arguments and members of rom
   structures. No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

rom float coefficients[4] = {0.5f, -1.25f, 3.0f, 1024.0f};
far rom float far_table[3] = {2.5f, -0.125f, 100.0f};
rom float pi = 3.140625f;  /* exact in binary */
const rom float *rom_ptr;

struct scale {
    unsigned char id;
    float factor;
};

rom struct scale scales[2] = {{1, 2.0f}, {2, -0.5f}};

float ram_value = 8.0f;

rom float big_table[3] = {1.5f, -2.25f, 1e6f};
far rom float small_table[2] = {0.25f, -8.0f};

static float picked(unsigned char i) { return big_table[i] * small_table[i & 1]; }

/* Rom floats through pointers of both sizes, in tests and conversions. */
static unsigned char more(void)
{
    const rom float *p;
    const far rom float *q;
    float t;
    unsigned char i;
    long l;
    p = big_table;
    q = small_table;
    if (picked(0) != 0.375f || picked(1) != 18.0f)
        return 31;
    t = 0.0f;
    for (i = 0; i < 3; i++)
        t += p[i];
    if (t != 999999.25f)
        return 32;
    if (*q++ != 0.25f || *q != -8.0f)
        return 33;
    l = (long)big_table[2];
    if (l != 1000000l || (int)big_table[1] != -2 || (unsigned char)big_table[0] != 1)
        return 34;
    if (!(big_table[0] < big_table[2] && big_table[1] < 0.0f && big_table[0] != big_table[1]))
        return 35;
    if (big_table[1])
        i = 1;
    else
        i = 0;
    if (i != 1 || !small_table[0] != 0)
        return 36;
    t = -big_table[1];
    if (t != 2.25f || t / big_table[0] != 1.5f || big_table[0] * big_table[0] - big_table[1] != 4.5f)
        return 37;
    return 0;
}

/* A polynomial with rom coefficients, Horner's way. */
static float poly(float x)
{
    float r;
    signed char i;
    r = 0.0f;
    for (i = 3; i >= 0; i--)
        r = r * x + coefficients[i];
    return r;
}

static float sum_far(const far rom float *p, unsigned char n)
{
    float s;
    unsigned char i;
    s = 0.0f;
    for (i = 0; i < n; i++)
        s += p[i];
    return s;
}

static float twice(float v) { return v + v; }

int main(void)
{
    float f;
    int k;
    long l;
    unsigned char i;

    CHECK(1, coefficients[0] == 0.5f && coefficients[1] == -1.25f);
    CHECK(2, coefficients[3] > 1000.0f && coefficients[2] < coefficients[3]);
    f = coefficients[1] * ram_value;
    CHECK(3, f == -10.0f);
    f = ram_value / coefficients[0] + pi;
    CHECK(4, f == 19.140625f);
    /* 0.5 - 1.25 * 2 + 3 * 4 + 1024 * 8 */
    CHECK(5, poly(2.0f) == 8202.0f);
    CHECK(6, sum_far(far_table, 3) == 102.375f);
    CHECK(7, far_table[2] - far_table[0] == 97.5f && -far_table[1] == 0.125f);
    rom_ptr = coefficients;
    CHECK(8, rom_ptr[2] == 3.0f && *(rom_ptr + 3) == 1024.0f);
    rom_ptr++;
    CHECK(9, *rom_ptr == -1.25f);
    /* conversions to and from integers */
    k = (int)coefficients[3];
    l = (long)(far_table[2] * coefficients[3]);
    CHECK(10, k == 1024 && l == 102400l);
    f = k * coefficients[1];
    CHECK(11, f == -1280.0f);
    CHECK(12, (signed char)coefficients[1] == -1 && (unsigned char)pi == 3);
    /* rom floats as arguments and inside rom structures */
    CHECK(13, twice(pi) == 6.28125f && twice(far_table[1]) == -0.25f);
    CHECK(14, scales[0].factor * scales[1].factor == -1.0f && scales[1].id == 2);
    f = 0.0f;
    for (i = 0; i < 2; i++)
        f += scales[i].factor * coefficients[i];
    CHECK(15, f == 1.625f);
    /* compound assignment of a RAM float by a rom float */
    ram_value *= coefficients[0];
    ram_value -= far_table[0];
    CHECK(16, ram_value == 1.5f);
    i = more();
    CHECK(i, i == 0);
    return 0;
}
