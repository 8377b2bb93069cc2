/* Comparisons and logic; b < c == c > a groups as (b < c) == (c > a). */
char a, b, c;

void compare(void)
{
    a = b < c;
    a = b > c;
    a = b <= c;
    a = b >= c;
    a = b == c;
    a = b != c;
    a = b && c;
    a = b || c;
    a = !b;
    a = b < c == c > a;
    a = b && c || a && !b;
}
