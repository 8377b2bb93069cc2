/* File-scope variables of the basic types, with and without initializers. */
int counter;
int first, *second, third[4];
char letter = 'x';
unsigned long big = 100000UL;
float ratio = 1.5;
double precise = 2.5e-3;
short small = -3;
signed char tiny = -1;
long total = 0L;
