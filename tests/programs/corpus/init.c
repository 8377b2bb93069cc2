//! without -scs
/* Static and automatic initializers, string literals and arrays of them. */
#define CHECK(n, c) if (!(c)) return n

int counter = 5;
unsigned long big = 0xDEADBEEFul;
char text[] = "abc";
// Elements past the listed values start as zero, so partial[4] is 0.
int partial[5] = {1, 2};
struct pair {
    unsigned char k;
    int v;
} pairs[2] = {{1, -1}, {2, -2}};
int *where = &partial[1];
rom const char *const rom_words[] = {"one", "three"};

static unsigned char next(void)
{
    // Set once before main runs, not on each call, so successive calls return 41, then 42.
    static unsigned char n = 40;
    return ++n;
}

// Counts up to the terminating zero; the 8-bit count limits strings to 255 characters.
static unsigned char length(const rom char *s)
{
    unsigned char k = 0;
    while (s[k])
        k++;
    return k;
}

int main(void)
{
    int local = counter * 2;
    // The missing fourth element must be zeroed even though the array is automatic.
    unsigned char arr[4] = {9, 8, 7};
    struct pair pr = {3, 300};
    long neg = -1;

    CHECK(1, counter == 5 && big == 0xDEADBEEFul);
    CHECK(2, text[0] == 'a' && text[2] == 'c' && text[3] == 0 && sizeof text == 4);
    CHECK(3, partial[1] == 2 && partial[4] == 0);
    CHECK(4, pairs[1].v == -2 && pairs[0].k == 1);
    CHECK(5, *where == 2);
    CHECK(6, local == 10);
    CHECK(7, arr[0] == 9 && arr[2] == 7 && arr[3] == 0);
    CHECK(8, pr.k == 3 && pr.v == 300);
    CHECK(9, neg == -1l);
    // && fixes the order of the two calls.
    CHECK(10, next() == 41 && next() == 42);
    CHECK(11, length(rom_words[1]) == 5 && rom_words[0][1] == 'n');
    CHECK(12, length("") == 0);
    return 0;
}
