/* Copies of bytes, repeated constants and stores into the same byte. */
//! entry chain 0
//! entry again 0
//! entry same 0
//! entry swap 0
unsigned char a, b, c, d;
#pragma udata access fast
near unsigned char na, nb;
#pragma udata

void chain(void)
{
    b = a;
    c = b;
    d = c + b;
}

void again(void)
{
    a = 3;
    b = 3;
    c = 0;
    d = c;
}

void same(void)
{
    na = a;
    nb = na;
    a = nb + 1;
    b = na;
    b = na;
}

void swap(void)
{
    c = a;
    a = b;
    b = c;
    if (a == b)
        d = a;
}
