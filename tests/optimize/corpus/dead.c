/* Values computed and never read, results returned in W and in PRODL,
   stores through pointers read back by name, calls, volatile bytes and
   static locals. */
//! entry unread 0 1
//! entry twice 0
//! entry pick 1 1 1
//! entry wide 2 2
//! entry through 0
//! entry caller 1 1
//! entry count 1
//! entry pulse 0
//! entry flip 1
unsigned char a, b, c;
int i, j;
unsigned char buf[4];
volatile unsigned char port;

void unread(unsigned char p)
{
    unsigned char t;
    t = p + a;
    b = p;
    t = t ^ 3;
}

void twice(void)
{
    a = b + 1;
    a = c;
    b = a;
}

unsigned char pick(unsigned char p, unsigned char q)
{
    c = p;
    if (p == q)
        return p + 1;
    return q ^ a;
}

int wide(int p)
{
    i = p + j;
    return p - i;
}

void through(void)
{
    unsigned char *q;
    q = &a;
    *q = b + 2;
    c = a;
    q = &buf[2];
    *q = c + 1;
    b = buf[2] + 1;
}

unsigned char helper(unsigned char p)
{
    return p + c;
}

unsigned char caller(unsigned char p)
{
    unsigned char t;
    t = helper(p);
    a = t;
    return helper(t);
}

unsigned char count(void)
{
    static unsigned char n;
    n = n + 1;
    return n;
}

void pulse(void)
{
    port = 1;
    port = 0;
    a = port;
}

unsigned char flip(void)
{
    a = b;
    return c ^ 0x5A;
}
