//! without -scs
//! interrupt on_tick 40 every 23 to 4000
/* An interrupt service routine that the bench raises while main runs: it
   counts, and works with 16-bit and long values and a call of its own, so
   everything it changes must come back for main wherever it lands. */
#define CHECK(n, c) if (!(c)) return n

volatile unsigned char ticks;
volatile unsigned int seen;
unsigned long acc;

static unsigned int twice(unsigned int v) { return v * 2; }

#pragma interrupt on_tick
void on_tick(void)
{
    ticks++;
    seen = twice(seen + 1);
    acc = acc * 3 + 1;
}

int main(void)
{
    unsigned int i;
    unsigned long local = 1;
    unsigned char start = ticks;

    acc = 0;
    for (i = 0; i < 200; i++)
        local = local * 5 + i;
    while (ticks == start)
        ;
    CHECK(1, local == 2424655325ul);
    CHECK(2, ticks != start);
    return 0;
}
