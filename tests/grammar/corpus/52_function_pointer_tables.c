/* Tables of function pointers, filled by function name and called with or without a star. */
typedef void (*handler)(void);

void on_start(void) { }
void on_stop(void) { }

handler table[2] = { on_start, on_stop };
void (*const fixed[])(void) = { on_start };
int (*(*select)(int))(char);

void dispatch(int which)
{
    table[which]();
    (*fixed[0])();
}
