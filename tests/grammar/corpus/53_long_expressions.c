/* Long mixed expressions that lean on precedence; ~a & b ^ c groups as ((~a) & b) ^ c. */
long a, b, c;
unsigned char flags;

long compute(long x)
{
    a = ((x << 2) + (x >> 1)) * (b - c) / (a | 1) % 7;
    flags |= (a > b) << 1 | (b < c) << 2 | !c;
    b = a ? (c ? a : b) : (c, a);
    return -(~a & b ^ c) + sizeof(long) * sizeof a;
}
