/* Blinks an LED on port B, bit 0, with a timer interrupt counting ticks. */

#pragma config OSC = HS
#pragma config WDT = OFF

#define LED_MASK    0x01
#define TICKS_ON    50u
#define TICKS_OFF   (2 * TICKS_ON)

typedef unsigned char byte;

#pragma udata access fast_data
near volatile byte ticks;
#pragma udata
byte led_state;

#pragma interrupt timer_isr
void timer_isr(void)
{
    ticks++;
}

#pragma code

static void wait_ticks(byte n)
{
    ticks = 0;
    while (ticks < n)
        ;
}

void main(void)
{
    for (;;) {
        led_state ^= LED_MASK;
        wait_ticks(led_state ? TICKS_ON : TICKS_OFF);
    }
}
