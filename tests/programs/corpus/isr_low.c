//! without -scs
//! interrupt on_low 40 low every 29 to 3000
/* A low-priority interrupt service routine with locals of its own, raised
   while main works with its frame, FSR0 and the product registers. */
#define CHECK(n, c) if (!(c)) return n

volatile unsigned char hits;
volatile long total;

#pragma interruptlow on_low
void on_low(void)
{
    unsigned char k;
    int scratch[3];
    for (k = 0; k < 3; k++)
        scratch[k] = k * 100;
    total += scratch[2] * 3;
    hits++;
}

static unsigned int mix(unsigned int a, unsigned char b)
{
    return a * b + (a >> 3);
}

int main(void)
{
    unsigned int acc = 1;
    unsigned char i;
    unsigned char local[8];
    unsigned char *p = local;

    total = 0;
    hits = 0;
    for (i = 0; i < 60; i++) {
        acc = mix(acc, i | 1);
        p[i & 7] = (unsigned char)acc;
    }
    while (!hits)
        ;
    CHECK(1, hits == 1 && total == 600);
    CHECK(2, acc == 0xB1C9);
    CHECK(3, local[3] == 0xC9);
    return 0;
}
