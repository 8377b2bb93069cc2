/* __builtin_ittype is written as a prefix operator, with or without parentheses. */
int value;
int kind;

void types(void)
{
    kind = __builtin_ittype value;
    kind = __builtin_ittype (value + 1);
    kind = __builtin_ittype *&value;
}
