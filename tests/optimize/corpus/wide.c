/* Wider moves and casts among byte tests and branches. */
//! entry copy 0
//! entry widen 0
int i, j;
short long s, t;
long l, m;
signed char c;
unsigned char u;

void copy(void)
{
    if (u == 0)
        j = i;
    else
        t = s;
    m = l;
    l = 0xFF00FF00;
}

void widen(void)
{
    if (u != 3 || c == 0)
        l = c;
    else
        m = u;
    s = i;
    i = l;
}
