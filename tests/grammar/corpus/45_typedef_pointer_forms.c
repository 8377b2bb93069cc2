/* Locals redeclare typedef names inside parentheses, where T-like names could also be read as
   types. */
typedef int A;
typedef int B;
typedef int C;
typedef int D;
typedef int E;
typedef int F;

void forms(void)
{
    char *(A);
    char * const (B);
    char **(C);
    char * volatile *(D);
    char (*(E));
    char (*(F))[2];
    A = 0;
    B = 0;
    C = 0;
}
