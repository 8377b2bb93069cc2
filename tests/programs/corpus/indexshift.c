/* Data-memory elements reached by an index that is a right shift of a
   16-bit value above 0x0FFF that is first computed (a sum, a difference, a
   product, a left shift): the value keeps all its bits until it is shifted,
   even where the element's address is then computed in the pointer
   register, whose high byte holds four bits. Arrays in banked and access
   RAM, on the frame and through pointers; bytes, words, structure members
   and bit fields; stores, reads and compound assignments; indices with a
   program-memory read or a call in them; parameters and locals.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

unsigned char bytes[8];
unsigned int words[4];
struct triple { unsigned char x, y, z; } triples[4];
struct flags { unsigned low:3; unsigned mid:2; } fields[4];
rom const unsigned char table[4] = {0, 1, 2, 3};
unsigned int value = 0xD1E1;
unsigned char count = 14, one = 1;

#pragma udata access near_bytes
near unsigned char fast[8];
#pragma udata

/* reads program memory, so that a pointer left in TBLPTR would be lost */
unsigned int table_one(void)
{
    unsigned char i;

    i = one;
    return table[i];
}

int through_parameter(unsigned int p, unsigned char *to)
{
    unsigned char own[4];
    unsigned char i;

    for (i = 0; i < 4; i++)
        own[i] = 0;
    own[(p + 1u) >> 14] = 5;
    to[(p - 1u) >> 13] = 6;
    return own[3] == 5 && own[2] == 0;
}

int main(void)
{
    unsigned int local;
    unsigned char i;

    /* 0xD1E1 + 1 >> 14 is 3: bits 14 and 15 of the sum decide it */
    bytes[(value + 1u) >> 14] = 7;
    CHECK(1, bytes[3] == 7 && bytes[0] == 0);
    fast[(value + 1u) >> 14] = 7;
    CHECK(2, fast[3] == 7 && fast[0] == 0);
    CHECK(3, bytes[(value - 1u) >> 14] == 7);
    bytes[(value << 1) >> 14]++;
    CHECK(4, bytes[2] == 1);
    bytes[(value * 3u) >> 14] += 4;
    CHECK(5, bytes[1] == 4);
    fast[(value + one) >> count] -= 2;
    CHECK(6, fast[3] == 5);
    words[(value + 1u) >> 14] = 0x1234u;
    CHECK(7, words[3] == 0x1234u && words[0] == 0);
    triples[(value + 1u) >> 14].y = 9;
    CHECK(8, triples[3].y == 9 && triples[3].x == 0 && triples[3].z == 0);
    fields[(value + 1u) >> 14].mid = 2;
    CHECK(9, fields[3].mid == 2 && fields[3].low == 0 && fields[0].mid == 0);
    bytes[((value + 1u) >> 14) + table[one]] = 8;
    CHECK(10, bytes[4] == 8);
    bytes[(value + table_one()) >> 14] = 6;
    CHECK(11, bytes[3] == 6);
    local = value;
    bytes[(local + 1u) >> 15] = 3;
    CHECK(12, bytes[1] == 3);
    CHECK(13, through_parameter(value, bytes) && bytes[6] == 6);
    for (i = 0; i < 8; i++)
        if (i == 0 || i == 5 || i == 7)
            CHECK(14, bytes[i] == 0);
    return 0;
}
