/* switch bodies with shared cases, a constant expression as label, a block, and no braces. */
int state, out;

void machine(void)
{
    switch (state) {
    case 0:
        out = 1;
        break;
    case 1:
    case 2:
        out = 2;
        break;
    case 3 + 1:
        {
            out = 3;
        }
    default:
        out = 0;
    }
    switch (state)
        case 5: out = 5;
}
