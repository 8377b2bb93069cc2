/* Loops with breaks and continues, chains of conditions and repeated stores. */
//! entry scan 0
//! entry clamp 0
//! entry steps 0
//! entry flags 0
unsigned char i, j, m, n, out;
unsigned char w;

void scan(void)
{
    out = 0;
    for (i = 0; i != 12; i = i + 1) {
        if (i == m)
            continue;
        if (i == n)
            break;
        out = out + i;
    }
    j = i;
}

void clamp(void)
{
    if (m == 0 || n == 0) {
        out = 0;
    } else if (m == n) {
        out = 1;
    } else {
        if (m == 3 && n != 3)
            out = 2;
        else
            out = 3;
    }
    j = out;
    i = out;
}

void steps(void)
{
    j = 0;
    while (m != 0) {
        m = m - 1;
        if (m == 5)
            goto skip;
        j = j + 2;
        continue;
skip:
        j = j ^ 1;
    }
    w = w + 1;
}

void flags(void)
{
    out = m;
    n = m;
    i = n;
    if (out == 0)
        j = 1;
    else
        j = 0;
    m = 0;
    m = 0;
}
