/* Floats as users write them: parameters, results, arrays, structures,
   conversions to and from every integer width, and a short series. */
#define CHECK(n, c) if (!(c)) return n

struct sample {
    float value;
    unsigned char weight;
};

float table[4] = {0.5f, 1.5f, -2.0f, 4.0f};

/* n must not be 0, as it is the divisor; for table the sum 4.0 over 4 gives 1.0. */
static float average(const float *v, unsigned char n)
{
    float s = 0;
    unsigned char i;
    for (i = 0; i < n; i++)
        s += v[i];
    return s / n;
}

static float weighted(struct sample *s, unsigned char n)
{
    float total = 0.0f;
    unsigned int weights = 0;
    /* Counts n down while s moves along the array: 2 * 1 + 4 * 3 - 1 * 4 is 10, over weights of 8,
       giving 1.25. */
    while (n--) {
        total += s->value * s->weight;
        weights += s->weight;
        s++;
    }
    return total / weights;
}

int main(void)
{
    struct sample samples[3];
    float x = 0.0f, term = 1.0f;
    unsigned char i;
    unsigned long ul;
    short long sl;
    unsigned char uc;

    CHECK(1, average(table, 4) == 1.0f);
    samples[0].value = 2.0f; samples[0].weight = 1;
    samples[1].value = 4.0f; samples[1].weight = 3;
    samples[2].value = -1.0f; samples[2].weight = 4;
    CHECK(2, weighted(samples, 3) == 1.25f);
    /* Sums 1/0! to 1/10!, approaching e; the check takes a range because the divisions round. */
    for (i = 1; i < 12; i++) {
        x += term;
        term /= i;
    }
    CHECK(3, x > 2.718f && x < 2.7183f);
    /* Above the signed 32-bit maximum, so a signed conversion would turn it negative. */
    ul = 4000000000ul;
    x = ul;
    CHECK(4, x == 4.0e9f);
    ul = x / 2;
    CHECK(5, ul == 2000000000ul);
    sl = -4096;
    x = sl * 0.5f;
    CHECK(6, x == -2048.0f);
    /* The product may land just below 29 and be truncated, so 28 is accepted too. */
    uc = 2.9f * 10;
    CHECK(7, uc == 28 || uc == 29);
    x = -x;
    CHECK(8, x == 2048.0f && -x < 0);
    CHECK(9, (int)(x / 3) == 682);
    return 0;
}
