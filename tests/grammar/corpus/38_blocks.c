/* Empty, declaration-only, statement-only and nested blocks; an inner block can read the locals
   around it. */
int g;

void blocks(void)
{
    {
    }
    {
        int only_declarations;
    }
    {
        g = 1;
    }
    {
        int both;
        both = g;
        {
            char inner;
            inner = both;
        }
    }
    ;
}

void empty(void) { }
void declarations_only(void) { int a; char b; }
