/* Tagged and untagged unions, reached directly and through a pointer. */
union number {
    char c;
    int i;
    long l;
    float f;
};

union number n, *np;

union { unsigned char raw[2]; unsigned int whole; } pair;

void set(void)
{
    n.i = 5;
    np = &n;
    np->l = 7;
    pair.raw[0] = pair.whole;
}
