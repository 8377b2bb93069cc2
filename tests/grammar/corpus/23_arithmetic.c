/* Arithmetic operators alone and mixed, where precedence and parentheses decide the grouping. */
int a, b, c;

void arithmetic(void)
{
    a = b + c;
    a = b - c;
    a = b * c;
    a = b / c;
    a = b % c;
    a = b + c * a - b / c % a;
    a = (b + c) * (a - b);
    a = -b + +c;
}
