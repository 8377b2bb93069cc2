//! without -scs
//! interrupt on_tick 40 every 17 to 3000
/* An interrupt service routine whose index is a right shift of a sum above
   0x0FFF: the routine computes the element's address where all 16 bits
   are kept, and whatever it uses for that must come back for main, which
   reads long values from program memory all the while. */
#define CHECK(n, c) if (!(c)) return n

volatile unsigned char ticks;
unsigned char slots[4];
unsigned int key = 0xC123;
rom const unsigned long table[4] = {0x01020304ul, 0x10203040ul, 0x0A0B0C0Dul, 0x11111111ul};

#pragma interrupt on_tick
void on_tick(void)
{
    ticks++;
    /* 0xC123 + 0x1000 >> 14 is 3 */
    slots[(key + 0x1000u) >> 14]++;
}

int main(void)
{
    unsigned char start = ticks;
    unsigned char i;
    unsigned long sum;

    do {
        sum = 0;
        for (i = 0; i < 4; i++)
            sum += table[i];
        CHECK(1, sum == 0x2C3E5062ul);
    } while (ticks == start);
    CHECK(2, slots[3] != 0 && slots[0] == 0 && slots[1] == 0 && slots[2] == 0);
    return 0;
}
