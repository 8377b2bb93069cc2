/* An _asm block may be empty or hold a single instruction. */
void empty_assembly(void)
{
    _asm
    _endasm
    _asm
        nop
    _endasm
}
