/* Goto, labels and code that no path reaches. */
//! entry skip 0
//! entry back 0
unsigned char a, b;

void skip(void)
{
    goto over;
    a = 1;
over:
    a = a + 2;
    if (b == 0)
        goto done;
    b = b - 1;
done:
    a = a ^ b;
}

void back(void)
{
    b = 0;
again:
    b = b + 1;
    a = a - 1;
    if (a != 0 && b != 20)
        goto again;
}
