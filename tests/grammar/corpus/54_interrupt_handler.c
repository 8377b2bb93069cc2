/* high_vector only jumps to high_isr, which counts ticks and, at 100, starts over and sets a flag
   bit. */
volatile unsigned char ticks;
volatile near unsigned char flags;

void high_isr(void);

#pragma code high_vector = 0x08
void high_vector(void)
{
    _asm
        goto high_isr
    _endasm
}
#pragma code

#pragma interrupt high_isr
void high_isr(void)
{
    ticks++;
    if (ticks == 100) {
        ticks = 0;
        flags |= 1;
    }
}
