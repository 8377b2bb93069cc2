/* Parentheses decide whether a declarator makes an array or a pointer. */
int *array_of_pointers[4];
int (*pointer_to_array)[4];
int * const constant_pointer;
const int *pointer_to_constant;
int * const volatile * layered;
int **double_pointer;
char ***triple;
int ((parenthesized));
int *(*(mixed))[3];
