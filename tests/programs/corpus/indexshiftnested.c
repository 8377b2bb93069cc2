/* Elements reached by an index that is a right shift of a 16-bit sum above
   0x0FFF, where the element's address meets other pointers: inside the
   index of a program-memory table, beside another such element in one
   index, as the destination of values read from program memory (bytes,
   words, longs, a structure), and with a program-memory read beside it in
   one index. No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct triple { unsigned char x, y, z; };

unsigned char bytes[8];
unsigned int words[4];
unsigned long longs[4];
struct triple triples[4];
rom const unsigned char table[8] = {0, 1, 2, 3, 4, 5, 6, 7};
rom const unsigned int wide[2] = {1, 0x1000};
rom const unsigned long longer[2] = {0x01020304ul, 0x0A0B0C0Dul};
rom const struct triple kept[2] = {{1, 2, 3}, {4, 5, 6}};
rom const unsigned char *to_table = table;
unsigned int value = 0xD1E1;
unsigned char one = 1;

int main(void)
{
    unsigned char i;

    /* 0xD1E1 + 1 >> 14 is 3, >> 15 is 1 */
    bytes[3] = 2;
    CHECK(1, table[bytes[(value + 1u) >> 14]] == 2);
    CHECK(2, table[((value + 1u) >> 15) + bytes[(value + 1u) >> 14]] == 3);
    CHECK(3, to_table[((value + 1u) >> 14) * bytes[(value + 1u) >> 14]] == 6);
    bytes[1] = 4;
    bytes[4] = 5;
    CHECK(4, bytes[((value + 1u) >> 15) + bytes[(value + 1u) >> 14] + 1] == 5);
    CHECK(5, bytes[bytes[(value + 1u) >> 15] - ((value + 1u) >> 15)] == 2);
    bytes[(value + 1u) >> 14] = to_table[one + 3];
    CHECK(6, bytes[3] == 4);
    words[(value + 1u) >> 14] = wide[(value + 1u) >> 15] + wide[0];
    CHECK(7, words[3] == 0x1001u);
    longs[(value + 1u) >> 14] = longer[one];
    longs[(value + 1u) >> 14] += longer[one];
    CHECK(8, longs[3] == 0x1416181Aul && longs[2] == 0);
    triples[(value + 1u) >> 14] = kept[one];
    CHECK(9, triples[3].x == 4 && triples[3].y == 5 && triples[3].z == 6);
    bytes[((value + 1u) >> 14) + table[one + 1]] = 9;
    CHECK(10, bytes[5] == 9);
    for (i = 0; i < 3; i++)
        CHECK(11, triples[i].x == 0 && longs[i] == 0 && words[i] == 0);
    return 0;
}
