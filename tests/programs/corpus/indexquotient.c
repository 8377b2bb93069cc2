/* Array elements reached by an index that is a quotient or a remainder of
   a 16-bit value above 0x0FFF: the dividend keeps all its bits until it is
   divided, even where the element's address is then computed in the
   pointer register, whose high byte holds four bits. Stores, reads and
   decrements, with the value read from a variable and through a pointer.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

unsigned char bytes[8];
short long longs[3];
rom const unsigned char table[4] = {10, 11, 12, 13};
unsigned int value = 0xD1E1;
unsigned int *to_value = &value;

int main(void)
{
    unsigned char i;

    /* 0xD1E1 / 0x4000 is 3 and 0xD1E1 % 3 is 2: the top bits decide both */
    bytes[value / 0x4000u] = 7;
    CHECK(1, bytes[3] == 7 && bytes[0] == 0);
    bytes[*to_value / 0x4000u] = 8;
    CHECK(2, bytes[3] == 8);
    bytes[*to_value % 3u + 4u] = 9;
    CHECK(3, bytes[6] == 9 && bytes[4] == 0);
    bytes[*to_value / 0x5000u + 1u] = 5;
    CHECK(4, bytes[3] == 5);
    CHECK(5, bytes[value / 0x4000u] == 5);
    CHECK(6, bytes[*to_value % 3u + 4u] == 9);
    CHECK(7, table[*to_value / 0x4000u] == 13);
    longs[*to_value % 3u]--;
    CHECK(8, longs[2] == -1 && longs[0] == 0 && longs[1] == 0);
    for (i = 0; i < 8; i++)
        if (i != 3 && i != 6)
            CHECK(9, bytes[i] == 0);
    return 0;
}
