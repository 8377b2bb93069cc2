/* Calls with no, one and several arguments, nested and through a pointer. */
int none(void);
int one(int);
int three(int, int, int);
int (*indirect)(int);

void calls(void)
{
    none();
    one(1);
    three(1, 2, 3);
    three(one(1), none(), three(1, 2, 3));
    indirect(4);
    (*indirect)(5);
    one(none() + 1);
}
