/* goto, continue, break and return; T can be both typedef and label because labels have their own
   name space. */
typedef int T;
int i;

int jumps(void)
{
start:
    i++;
    if (i < 3)
        goto start;
T:
    if (i < 5)
        goto T;
    while (i) {
        if (i == 2)
            continue;
        if (i == 1)
            break;
        i--;
    }
    return i;
}

void nothing(void)
{
    return;
}
