/* Conditional and comma operators; a = b, c = a is two assignments, since the comma binds loosest. */
int a, b, c;

void choose(void)
{
    a = b ? c : a;
    a = b ? c : a ? b : c;
    a = (b, c);
    a = b, c = a;
    for (a = 0, b = 1; a < 3; a++, b++)
        ;
    a = b > c ? b : c;
}
