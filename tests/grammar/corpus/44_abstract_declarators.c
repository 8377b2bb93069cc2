/* Type names that declare no identifier, as sizeof and casts take them. */
typedef int T;
void *p;
int a;

void abstract(void)
{
    a = sizeof(int *);
    a = sizeof(int * const);
    a = sizeof(int **);
    a = sizeof(int * const *);
    a = sizeof(int (*)[3]);
    a = sizeof(int (*)(void));
    a = sizeof(int (*)());
    a = sizeof(int ((*)));
    a = sizeof(int ((*)[2]));
    /* The inner parentheses hold a parameter list, so this names a function taking int. */
    a = sizeof(int ((int)));
    a = sizeof(int (()));
    a = sizeof(int [2][3]);
    a = sizeof(int []);
    /* An array of four pointers to functions. */
    a = sizeof(int (*[4])(char));
    a = sizeof(int *(*)(T, ...));
    a = sizeof(const);
    a = sizeof(const *);
    a = sizeof(volatile * const);
    a = sizeof(T *);
    p = (int (*)[2])p;
}
