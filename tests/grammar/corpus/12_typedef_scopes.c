/* A block that redeclares a typedef name hides it only until the block closes. */
typedef int T;

void hide(void)
{
    {
        char T;
        T = 1;
    }
    {
        T again;
        again = 2;
    }
}

void shadow_pointer(void)
{
    long *T;
    T = 0;
}

T after;
