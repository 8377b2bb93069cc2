/* A constant dividend's remainder by a divisor that is itself a product,
   quotient or remainder with a constant: the divisor is computed in the
   registers the constant of its own operation would go to. */
typedef unsigned long u32;
typedef long s32;

u32 a = 1000003;
s32 s = -1000003;
u32 r[8];

void run(void)
{
    r[0] = 0xFFFFFFFEul % (a * 153ul);
    r[1] = 0xFFFFFFFEul % (a / 7ul);
    r[2] = 0xFFFFFFFEul % (a % 1000ul);
    r[3] = 0xFFFFFFFEul % (u32)(s * 153l);
    r[4] = 0xFFFFFFFEul % (u32)(s / 7l);
    r[5] = 0xFFFFFFFEul % (u32)(s % 1000l);
    r[6] = 0xFFFFFFFEul % (a * (u32)-153l);
    r[7] = 0xFFFFFFFEul % (u32)(s / -7l);
}

int main(void)
{
    run();
    if (r[0] != 10954442ul) return 1;
    if (r[1] != 114446ul) return 2;
    if (r[2] != 2ul) return 3;
    if (r[3] != 153000457ul) return 4;
    if (r[4] != 142855ul) return 5;
    if (r[5] != 1ul) return 6;
    if (r[6] != 153000457ul) return 7;
    if (r[7] != 114446ul) return 8;
    return 0;
}
