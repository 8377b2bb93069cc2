/* Tags and typedef names live apart, so struct S and the typedef S coexist. */
typedef int S;
typedef int E;
typedef int U;
struct S { int m; };
union U { int n; };
enum E { EA };
struct S s1;
union U u1;
enum E e1;
struct S s2, *ps;

void use(void)
{
    s1.m = u1.n + EA;
    ps = &s2;
}
