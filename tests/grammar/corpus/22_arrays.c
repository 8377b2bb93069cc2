/* Arrays with given, computed and missing sizes, then nested index expressions. */
int unknown[];
int fixed[10];
int grid[3][4];
int cube[2][3][4];
char text[] = "abc";
int sized[sizeof(int) * 2];

void index_all(void)
{
    fixed[1] = grid[1][2] + cube[0][1][2];
    text[0] = text[1];
    fixed[fixed[0]] = unknown[2];
}
