/* If/else chains over bytes with the logical operators. */
//! entry pick 0
//! entry both 0
//! entry either 0
//! entry nested 0
unsigned char x, y, z, w;

void pick(void)
{
    if (x == 0 && y != 0)
        z = x + y;
    else
        z = x - y;
}

void both(void)
{
    if (x == y && z == 3)
        w = 1;
    else if (!(x == 0))
        w = x & y;
    else
        w = 2;
}

void either(void)
{
    if (x == 0 || y == 0 || !(z == w))
        z = z ^ 0x5A;
    w = z | x;
}

void nested(void)
{
    if (x != 0) {
        if (y != 0) {
            if (z == 7)
                w = 1;
            else
                w = 2;
        } else {
            w = 3;
        }
        x = 0;
    }
    y = w;
}
