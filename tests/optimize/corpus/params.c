/* Functions with byte parameters that leave their results in globals. */
//! entry add 0 1
//! entry mix 0 1 1
//! entry choose 0 1 1 1
unsigned char g, h;

void add(unsigned char p)
{
    g = p + 1;
}

void mix(unsigned char p, unsigned char q)
{
    unsigned char t;
    t = p ^ q;
    if (t == 0)
        g = 1;
    else
        g = t & 0x0F;
    h = p - q;
}

void choose(unsigned char c, unsigned char p, unsigned char q)
{
    if (c != 0)
        g = p;
    else
        g = q;
    h = g | c;
}
