/* Parameter lists with named, unnamed and typeless parameters, some of which meet typedef names. */
typedef int T1;
typedef int T2;
typedef int T3;

void p15(T3, T3 *, T3 t);
void p14(static char T1);
/* After int, T2 is the parameter's name, not a type. */
void p10(int T2);
void p1(static char c);
void p2(static char *);
void p3(static char (*)[2]);
void p4(register r);
void p5(register *);
void p6(register * rp);
void p7(int);
void p8(int *[3]);
void p9(int i);
void p11(const);
void p12(const *);
void p13(const c);

int defined(int a, char *b, const c, register d)
{
    return a + *b + c + d;
}
