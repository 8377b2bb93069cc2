//! without -scs
//! interrupt on_timer 60 every 41 to 5000
/* An interrupt service routine that divides, multiplies and uses floats
   while main does the same: what the support library's calls and the
   compiler's temporaries hold in main must come back unchanged. */
#define CHECK(n, c) if (!(c)) return n

volatile long isr_result;
volatile float isr_float;
volatile unsigned char isr_runs;
volatile long divisor = 7;

#pragma interrupt on_timer
void on_timer(void)
{
    long v = 1000003l;
    isr_result = v / divisor * 3 + v % divisor;
    isr_float = isr_float * 2.0f + 1.0f;
    isr_runs++;
}

int main(void)
{
    long acc = 0;
    float f = 0.0f;
    unsigned char i;

    isr_runs = 0;
    isr_float = 1.0f;
    for (i = 1; i < 40; i++) {
        acc += (1000000l + i) / divisor * i - (long)i * i % 5;
        f += i * 0.5f;
    }
    while (!isr_runs)
        ;
    CHECK(1, isr_runs == 1);
    CHECK(2, isr_result == 428575l);
    CHECK(3, isr_float == 3.0f);
    CHECK(4, acc == 111431085l);
    CHECK(5, f == 390.0f);
    return 0;
}
