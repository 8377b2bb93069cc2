/* __builtin_enum_label stands as a statement, with a string and a constant. */
int x;

void labelled(void)
{
    __builtin_enum_label("state_", 1);
    x = 1;
    __builtin_enum_label("state_", 0x1234);
    {
        x = 2;
    }
}
