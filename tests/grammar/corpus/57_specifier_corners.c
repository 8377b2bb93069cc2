/* Puts storage classes, qualifiers, typedef names and parentheses in unusual orders that stay
   valid C. */
struct S { int tag; };
typedef int T;
typedef int tag;

static int const a;
int static register b;
struct S static s1;
static struct S const s2;
static struct S volatile extern s3;
int (*p);
int ((*q));
char *((T));

void f1(static int);
void f2(register);

void use(struct S *ps)
{
    s1.tag = ps->tag;
}
