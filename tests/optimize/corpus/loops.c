/* Loops with counters that always end. */
//! entry sum 0
//! entry count 0
//! entry until 0
//! entry nested 0
unsigned char n, s, k, a, b;

void sum(void)
{
    s = 0;
    while (n != 0) {
        s = s + n;
        n = n - 1;
    }
}

void count(void)
{
    s = 1;
    for (k = 0; k != 10; k = k + 1)
        s = s + s ^ k;
}

void until(void)
{
    do {
        a = a - 3;
    } while (a != 7 && a != 8 && a != 9);
}

void nested(void)
{
    b = 0;
    for (k = 0; k != 4; k = k + 1) {
        a = k;
        while (a != 0) {
            b = b + 1;
            a = a - 1;
        }
    }
}
