/* An if/else picks the count for a loop. */
unsigned char a, b;

void f(void)
{
    if (a == 0)
        b = 1;
    else
        b = 2;
    /* Here b is 1 or 2, never 0. */
    while (b != 0)
        b = b - 1;
}
