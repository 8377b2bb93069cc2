/* Control flow: switch with dense and sparse cases, loops with break,
   continue and goto, the conditional operator and the logical operators
   with side effects. */
#define CHECK(n, c) if (!(c)) return n

unsigned char calls;

static unsigned char dense(unsigned char x)
{
    switch (x) {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    case 5: return 15;
    default: return 99;
    }
}

/* With no default, a value that matches no case leaves the switch and reaches the return of 0, as
   8 does. */
static int sparse(int x)
{
    switch (x) {
    case -1000: return 1;
    case 7: return 2;
    case 300: return 3;
    case 30000: return 4;
    }
    return 0;
}

/* 100000 is 0x186A0 and does not fit 16 bits, so the match has to cover the upper half of x too. */
static long wide(long x)
{
    switch (x) {
    case 100000l: return 1;
    case -1l: return 2;
    default: return 3;
    }
}

/* Hands its argument back and counts the call, so calls shows which operands were evaluated. */
static unsigned char bump(unsigned char v)
{
    calls++;
    return v;
}

int main(void)
{
    unsigned char i, n;
    int total;
    unsigned char r;

    CHECK(1, dense(0) == 10 && dense(5) == 15 && dense(6) == 99 && dense(255) == 99);
    CHECK(2, sparse(-1000) == 1 && sparse(7) == 2 && sparse(300) == 3 && sparse(30000) == 4);
    CHECK(3, sparse(8) == 0);
    CHECK(4, wide(100000l) == 1 && wide(-1l) == 2 && wide(0) == 3);
    total = 0;
    for (i = 0; i < 20; i++) {
        if (i == 15)
            break;
        if (i & 1)
            continue;
        /* Reached by the even values 0 to 14 only, which add up to 56. */
        total += i;
    }
    CHECK(5, total == 56);
    n = 0;
    i = 0;
    do {
        n += 2;
    } while (++i < 5);
    CHECK(6, n == 10);
    n = 0;
again:
    n++;
    if (n < 7)
        goto again;
    CHECK(7, n == 7);
    i = 0;
    while (1) {
        if (++i == 40)
            break;
    }
    CHECK(8, i == 40);
    calls = 0;
    /* The zero on the left settles the result, so the second call must not run and calls stays at
       1. */
    r = bump(0) && bump(1);
    CHECK(9, r == 0 && calls == 1);
    r = bump(1) || bump(1);
    CHECK(10, r == 1 && calls == 2);
    /* Both sides run here, and the 3 becomes a plain 1. */
    r = bump(0) || bump(3);
    CHECK(11, r == 1 && calls == 4);
    r = bump(2) ? bump(5) : bump(6);
    CHECK(12, r == 5 && calls == 6);
    /* n is still 7 from the goto loop, so the first arm is taken. */
    total = n > 3 ? -1 : 1;
    CHECK(13, total == -1);
    CHECK(14, !bump(0) && calls == 7);
    return 0;
}
