/* Unary operators alone and stacked; - - a needs its space, since -- is one token. */
int a, *p;

void unary(void)
{
    p = &a;
    a = *p;
    a = +a;
    a = -a;
    a = ~a;
    a = !a;
    ++a;
    --a;
    a++;
    a--;
    *p++ = 1;
    a = - - a;
    a = -*p;
    ++*p;
}
