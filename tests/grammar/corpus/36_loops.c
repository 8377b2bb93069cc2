/* Loop forms, including for headers with parts left out; a missing condition counts as true, so a
   break must end those loops. */
int i, total;

void loops(void)
{
    while (i < 10)
        i++;
    while (1) {
        if (i)
            break;
        continue;
    }
    do
        i--;
    while (i);
    do {
        total += i;
    } while (--i > 0);
    for (i = 0; i < 10; i++)
        total += i;
    for (;;)
        break;
    for (i = 0; ; )
        break;
    for ( ; i; )
        i--;
    for ( ; ; i++)
        if (i > 3)
            break;
}
