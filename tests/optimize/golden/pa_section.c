/* Three functions that begin alike: one procedure, three calls. */
unsigned char a, b, c;

void f(void)
{
    a = b + 3;
    c = a ^ b;
    b = 1;
}

void g(void)
{
    a = b + 3;
    c = a ^ b;
    b = 2;
}

void h(void)
{
    a = b + 3;
    c = a ^ b;
    b = 4;
}
