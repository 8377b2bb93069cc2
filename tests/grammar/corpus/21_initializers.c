/* Initializers for scalars, arrays and structs, some with a trailing comma. */
int scalar = 5;
int list[3] = { 1, 2, 3 };
int trailing[2] = { 4, 5, };
int matrix[2][2] = { { 1, 2 }, { 3, 4 } };
char name[] = "name";
/* The list sets the size: three elements, the last a null pointer. */
char *names[] = { "a", "b", 0 };
struct pair { int a; char b; } p = { 1, 'b' };
struct pair pairs[2] = { { 1, 'x' }, { 2, 'y' }, };
int nested = { 7 };
int expr = 2 * 3 + 1;
int *address = &scalar;

void local(void)
{
    int a = 1, b = a + 1;
    char c[2] = { 'c', 'd' };
    struct pair q = { 3, 'q' };
}
