//! without -scs -sco
/* Small algorithms as users write them: sorting a local array, a CRC over
   bytes in program memory, a sieve, a greatest common divisor, copying and
   comparing strings, a lookup in a table of structures. */
#define CHECK(n, c) if (!(c)) return n

struct entry {
    unsigned char key;
    int value;
    const rom char *name;
};

rom const struct entry entries[] = {
    {3, -30, "three"},
    {7, 70, "seven"},
    {9, -90, "nine"},
};
rom const unsigned char message[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
char buffer[12];
unsigned char primes[30];

// Bubble sort in place, ascending. Each pass moves the largest remaining value to the end, so the
// inner loop stops i places earlier; n of 0 or 1 leaves v as it is.
static void sort(int *v, unsigned char n)
{
    unsigned char i, j;
    int t;
    for (i = 0; i + 1 < n; i++)
        for (j = 0; j + 1 < n - i; j++)
            if (v[j] > v[j + 1]) {
                t = v[j];
                v[j] = v[j + 1];
                v[j + 1] = t;
            }
}

// Takes each byte from its highest bit, starting at 0xFFFF with polynomial 0x1021 and no final
// inversion, for which the digits 1 to 9 give the well-known check value 0x29B1.
static unsigned int crc16(const rom unsigned char *p, unsigned char n)
{
    unsigned int crc = 0xFFFF;
    unsigned char bit;
    while (n--) {
        crc ^= (unsigned int)*p++ << 8;
        for (bit = 0; bit < 8; bit++)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    return crc;
}

static unsigned long gcd(unsigned long a, unsigned long b)
{
    // If a is less than b, the first call only swaps them. From 1071000 and 462000 the pairs
    // become 462000, 147000, then 147000, 21000, then 21000, 0.
    return b == 0 ? a : gcd(b, a % b);
}

static unsigned char copy(char *to, const rom char *from)
{
    unsigned char n = 0;
    // The terminator is stored before the test ends the loop, so n leaves it out: "embedded"
    // returns 8 but fills 9 bytes.
    while ((*to++ = *from++) != 0)
        n++;
    return n;
}

static signed char compare(const char *a, const rom char *b)
{
    // Testing *a alone for the terminator is enough, since a shorter b already differs from a at
    // its own terminator.
    while (*a && *a == *b) {
        a++;
        b++;
    }
    return *a == *b ? 0 : *a < *b ? -1 : 1;
}

static int lookup(unsigned char key)
{
    unsigned char i;
    for (i = 0; i < sizeof entries / sizeof entries[0]; i++)
        if (entries[i].key == key)
            return entries[i].value;
    return 0;
}

int main(void)
{
    int v[7] = {5, -3, 200, 0, -32768, 17, 5};
    unsigned char i, j, found;

    sort(v, 7);
    CHECK(1, v[0] == -32768 && v[1] == -3 && v[2] == 0 && v[3] == 5 && v[4] == 5 && v[6] == 200);
    CHECK(2, crc16(message, 9) == 0x29B1);
    CHECK(3, gcd(1071ul * 1000, 462ul * 1000) == 21000ul);
    CHECK(4, copy(buffer, "embedded") == 8 && buffer[8] == 0 && buffer[0] == 'e');
    CHECK(5, compare(buffer, "embedded") == 0 && compare(buffer, "embedder") < 0 && compare(buffer, "emb") > 0);
    CHECK(6, lookup(7) == 70 && lookup(9) == -90 && lookup(4) == 0);
    CHECK(7, entries[2].name[1] == 'i');
    for (i = 2; i < 30; i++)
        primes[i] = 1;
    // Factors up to 5 suffice because 6 * 6 is past 29; multiples below i * i have a smaller
    // factor and are already cleared.
    for (i = 2; i < 6; i++)
        if (primes[i])
            for (j = i * i; j < 30; j += i)
                primes[j] = 0;
    found = 0;
    for (i = 2; i < 30; i++)
        found += primes[i];
    CHECK(8, found == 10 && primes[29] && !primes[27]);
    return 0;
}
