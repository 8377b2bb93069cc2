/* sizeof on expressions and on parenthesized types, then casts, some of them to a bare qualifier. */
typedef long L;
int a;
char *p;

void sizes(void)
{
    a = sizeof a;
    a = sizeof(a);
    a = sizeof(int);
    a = sizeof(L);
    a = sizeof(char *);
    a = sizeof(int [4]);
    a = sizeof p[0];
    a = (int)p;
    a = (unsigned char)a;
    p = (char *)0;
    a = (L)a;
    a = (const L)a;
    p = (const *)p;
    a = (volatile)a;
    a = (int)(char)a;
}
