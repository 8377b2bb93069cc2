/* Function definitions whose return types are made of qualifiers, one with pointers. */
const cf(void)
{
    return 1;
}

far * near fp(void)
{
    return 0;
}

rom const rc(int a)
{
    return a;
}

extern volatile ev(void)
{
}
