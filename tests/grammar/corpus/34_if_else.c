/* Plain, nested and chained if statements; an else belongs to the nearest if without one. */
int a, b, x;

void decide(void)
{
    if (a)
        x = 1;
    if (a)
        x = 1;
    else
        x = 2;
    if (a)
        if (b)
            x = 1;
        else
            x = 2;
    if (a) {
        x = 3;
    } else if (b) {
        x = 4;
    } else {
        x = 5;
    }
}
