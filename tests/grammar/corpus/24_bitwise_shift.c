/* Bitwise operators and shifts; b & c | a ^ b groups as (b & c) | (a ^ b). */
unsigned int a, b, c;

void bits(void)
{
    a = b & c;
    a = b | c;
    a = b ^ c;
    a = ~b;
    a = b << 2;
    a = b >> c;
    a = b & c | a ^ b;
    a = (b << 1) | (c >> 7);
}
