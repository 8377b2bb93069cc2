/* Inline assembly with a label, operand lists and constant expressions as operands. */
unsigned char value;

void assembly(void)
{
    _asm
        movlw 0x55
    loop:
        movwf value, 0
        decfsz value, 1, 0
        bra loop
        nop
        movlw value + 1
        movlw -(3 * 4)
        addlw (unsigned char)7
    _endasm
}
