/* The same statements in several functions and in two code sections: runs
   that go on after them, runs that end a function, runs inside loops and
   after early returns, byte results and parameters. */
//! entry first 0
//! entry second 0
//! entry third 0
//! entry ends_a 0
//! entry ends_b 0
//! entry loop_a 0
//! entry loop_b 0
//! entry value_a 1 1
//! entry value_b 1 1
//! entry other_a 0 1
//! entry other_b 0 1
//! entry other_c 0
unsigned char a, b, c, d, n;
int w, x;

void first(void)
{
    a = b + 3;
    c = a ^ d;
    d = c | 5;
    w = x + a;
    b = 1;
}

void second(void)
{
    a = b + 3;
    c = a ^ d;
    d = c | 5;
    w = x + a;
    b = 2;
}

void third(void)
{
    if (n == 0)
        return;
    a = b + 3;
    c = a ^ d;
    d = c | 5;
    w = x + a;
}

void ends_a(void)
{
    n = n + 1;
    x = w - 7;
    c = a - b;
    d = d & c;
    w = w + x;
}

void ends_b(void)
{
    n = n ^ 0x21;
    x = w - 7;
    c = a - b;
    d = d & c;
    w = w + x;
}

void loop_a(void)
{
    for (n = 0; n != 4; n = n + 1) {
        x = x + w;
        d = d ^ a;
        c = c + d;
        if (c == 9)
            break;
    }
    b = c;
}

void loop_b(void)
{
    for (n = 0; n != 3; n = n + 1) {
        x = x + w;
        d = d ^ a;
        c = c + d;
        if (c == 9)
            break;
    }
    b = d;
}

unsigned char value_a(unsigned char p)
{
    a = p ^ b;
    c = a + d;
    d = c & 0x3C;
    return d + 1;
}

unsigned char value_b(unsigned char p)
{
    if (p == 0)
        return 0;
    a = p ^ b;
    c = a + d;
    d = c & 0x3C;
    return d + 1;
}

#pragma code other
void other_a(unsigned char p)
{
    a = p + 3;
    c = a ^ d;
    d = c | 5;
    w = x + a;
    b = p;
}

void other_b(unsigned char p)
{
    a = p + 3;
    c = a ^ d;
    d = c | 5;
    w = x + a;
    b = p ^ 1;
}

void other_c(void)
{
    x = w - 7;
    c = a - b;
    d = d & c;
    w = w + x;
}
#pragma code
