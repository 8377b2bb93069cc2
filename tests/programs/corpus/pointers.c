//! without -scs
/* Pointers to data and to program memory, arrays, pointer arithmetic and
   pointer differences, strings in program memory. */
#define CHECK(n, c) if (!(c)) return n

// Reads and writes int, byte and long arrays in data memory, and reads const arrays in program
// memory, through indexes and moving pointers. main returns the number of the first check that
// fails, or 0. The checks depend on their order, since the pointers and arrays change between
// them.
int table[6] = {1, -2, 3, -4, 5, -6};
unsigned char bytes[8];
long longs[3] = {100000l, -5l, 7l};
rom const int rom_table[4] = {10, 20, 30, 40};
rom const char greeting[] = "hello";

static int sum(int *p, unsigned char n)
{
    int s = 0;
    // n is tested before it is decremented, so a count of 0 adds nothing.
    while (n--)
        s += *p++;
    return s;
}

static unsigned char rom_len(const rom char *s)
{
    unsigned char n = 0;
    while (*s++)
        n++;
    return n;
}

int main(void)
{
    int *p = table;
    int *q = &table[5];
    const rom int *r = rom_table;
    unsigned char i;
    long *lp;

    CHECK(1, *p == 1);
    CHECK(2, p[3] == -4);
    CHECK(3, q - p == 5);
    p += 2;
    CHECK(4, *p == 3);
    CHECK(5, *--p == -2);
    // Has to come before the store through q, which replaces the -6 in table[5].
    CHECK(6, sum(table, 6) == -3);
    for (i = 0; i < 8; i++)
        bytes[i] = i * 3;
    CHECK(7, bytes[7] == 21);
    CHECK(8, *(bytes + 4) == 12);
    CHECK(9, r[2] == 30);
    r++;
    CHECK(10, *r == 20);
    CHECK(11, rom_len(greeting) == 5);
    CHECK(12, greeting[1] == 'e');
    lp = &longs[1];
    *lp = *lp * 2;
    CHECK(13, longs[1] == -10l);
    CHECK(14, lp[-1] == 100000l);
    *q = 99;
    CHECK(15, table[5] == 99);
    CHECK(16, rom_len("abc") == 3);
    return 0;
}
