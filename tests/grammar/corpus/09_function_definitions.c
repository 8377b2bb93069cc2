/* Function definitions whose return type is written out, cut to a qualifier, or left out. */
plain(void)
{
}

static int with_storage(void)
{
    return 1;
}

unsigned basic(void)
{
    return 2u;
}

far qualified(void)
{
}

static qualified_storage(void)
{
}

struct point { int x, y; };

struct point tagged(void)
{
}

int *pointer_result(int a)
{
    return 0;
}

int (parenthesized)(void)
{
    return 0;
}
