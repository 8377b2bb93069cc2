/* Storage class keywords at file scope and inside a function body. */
extern int shared;
static int hidden;
overlay char scratch;
typedef unsigned int uint;

void work(void)
{
    auto int a;
    register int b;
    static int calls;
    overlay char temp;
    extern int shared;
    a = b = calls = temp = shared;
}
