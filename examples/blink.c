/* Blinks an LED on port B, bit 0: timer 0 overflows every 4096 instruction
 * cycles (8 bits, prescaler 1:16) and raises its interrupt; the routine
 * counts the overflows and toggles the LED after TICKS_OFF of them with the
 * LED off and after TICKS_ON with it on (at 10 MHz: 0.16 s off, 0.08 s on).
 *
 * The program brings what the toolchain does not ship: the registers it
 * uses, the reset and interrupt vectors, the configuration setting XINST
 * for the mode it is compiled in and a start-up that sets up the software
 * stack before main. */

#pragma config OSC = HS
#pragma config WDT = OFF

/* The part runs the extended instruction set only with XINST = ON, and the
 * traditional code only with XINST = OFF: the compilers tell the source
 * their mode by the macro __EXTENDEDKR__ or __TRADITIONALKR__. */
#ifdef __EXTENDEDKR__
#pragma config XINST = ON
#else
#pragma config XINST = OFF
#endif

/* The registers: each one alone in a data section at its address. "access"
 * puts the section in the access bank, where these registers lie, so the
 * code reaches them without a bank selection. */
#pragma udata access sfr_latb = 0xF8A
volatile near unsigned char LATB;
#pragma udata access sfr_trisb = 0xF93
volatile near unsigned char TRISB;
#pragma udata access sfr_t0con = 0xFD5
volatile near unsigned char T0CON;
#pragma udata access sfr_tmr0l = 0xFD6
volatile near unsigned char TMR0L;
#pragma udata access sfr_intcon = 0xFF2
volatile near unsigned char INTCON;

#define LED       0x01   /* RB0 */
#define TMR0ON    0x80   /* T0CON: the timer runs */
#define T08BIT    0x40   /* T0CON: 8 bits */
#define T0PS_16   0x03   /* T0CON: prescaler 1:16 (PSA clear) */
#define GIE       0x80   /* INTCON: interrupts enabled */
#define TMR0IE    0x20   /* INTCON: timer 0's interrupt enabled */
#define TMR0IF    0x04   /* INTCON: timer 0 overflowed */

#define TICKS_ON  50
#define TICKS_OFF 100

/* The software stack: FSR1 and FSR2 start at its first byte. */
#pragma udata stack_section
unsigned char stack[64];

#pragma udata
unsigned char ticks;

void startup(void);
void timer_isr(void);
unsigned char ticks_for(unsigned char lit);

/* The vectors: each one a jump, in a code section at its address. */
#pragma code reset_vector = 0x00
void reset_vector(void)
{
    _asm goto startup _endasm
}

#pragma code high_vector = 0x08
void high_vector(void)
{
    _asm goto timer_isr _endasm
}

#pragma code

/* How many overflows the LED stays in its state: a function with a
 * parameter and a local, which live in its frame on the software stack. */
unsigned char ticks_for(unsigned char lit)
{
    unsigned char n = TICKS_OFF;
    if (lit)
        n = TICKS_ON;
    return n;
}

/* W, STATUS and BSR come back through the shadow registers; the compiler
 * saves what else the routine changes. */
#pragma interrupt timer_isr
void timer_isr(void)
{
    INTCON &= ~TMR0IF;
    ticks++;
    if (ticks == ticks_for(LATB & LED)) {
        ticks = 0;
        LATB ^= LED;
    }
}

void main(void)
{
    ticks = 0;
    LATB &= ~LED;           /* LED off ... */
    TRISB &= ~LED;          /* ... and RB0 an output */
    TMR0L = 0;
    T0CON = TMR0ON | T08BIT | T0PS_16;
    INTCON = GIE | TMR0IE;
    for (;;)
        ;
}

/* The start-up: the stack pointer FSR1 and the frame pointer FSR2, then
 * main. Data is not cleared or initialised here: main sets what it uses. */
void startup(void)
{
    _asm
        lfsr 1, stack
        lfsr 2, stack
    _endasm
    main();
}
