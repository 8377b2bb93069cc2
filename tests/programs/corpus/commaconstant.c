/* A 24- or 32-bit operation with an operand that is a comma ending in a
   constant: the comma's left operand runs, once, before the other
   operand's value is put where the operation works on it. Here that left
   operand stores to the very variable the result goes to, calls the math
   library, whose registers hold the other operand's value on its way to a
   product, or counts how often it runs beside a value in program memory. */
#define CHECK(n, c) if (!(c)) return n

typedef unsigned char u8;
typedef unsigned short long u24;
typedef unsigned long u32;
typedef long s32;

u8 k = 200, d = 7;
u24 g24 = 0x010203, o24;
u32 g32 = 0x01020304ul, o32;
s32 s32v = -70000l, os32;
u24 table[2] = {0x286667, 0xFFFFFF};
rom const unsigned long rom32[2] = {0xCF3B01F5ul, 0x00000004ul};
u8 runs = 0x10, at = 1;
u32 want3 = (0x13579BDFul + 0x01020304ul) * 3ul;
u8 hit;

u8 mod(void) { return (u8)(k % d); }

/* The product computes straight into the library's registers; a remainder
   on the comma's left calls the library on the way. */
void product_switch(void)
{
    u24 *p = table;
    switch (((u32)((u8)(k % d), 0xCE7247A4ul) + (u32)*p) * 2ul) {
    case (0xCE7247A4ul + 0x286667ul) * 2ul:
        hit = 1;
        break;
    case 2:
        hit = 2;
        break;
    }
}

int main(void)
{
    o32 = (o32 = 5, 7ul) + g32;
    CHECK(1, o32 == 0x0102030Bul);
    o32 = (o32 = 5, 0xF0F0F0F0ul) & g32;
    CHECK(2, o32 == 0x00000000ul);
    o32 = (o32 = 5, 0x10000000ul) | g32;
    CHECK(3, o32 == 0x11020304ul);
    o32 = (o32 = 5, 0xFFul) ^ g32;
    CHECK(4, o32 == 0x010203FBul);
    o24 = (o24 = 5, (u24)7) + g24;
    CHECK(5, o24 == 0x01020A);
    o24 = (o24 = 5, (u24)0xFF) ^ g24;
    CHECK(6, o24 == 0x0102FC);
    /* Products by the constant in place. */
    o32 = (o32 = 5, 7ul) * g32;
    CHECK(7, o32 == 0x070E151Cul);
    o24 = (o24 = 5, (u24)7) * g24;
    CHECK(8, o24 == 0x070E15);
    os32 = (os32 = 5, -3l) * s32v;
    CHECK(9, os32 == 210000l);
    /* The other operand in the library's registers while the comma's left
       operand calls the library or a function. */
    product_switch();
    CHECK(10, hit == 1);
    switch (((u32)((u8)mod(), 0x13579BDFul) + g32) * 3ul - want3) {
    case 0:
        hit = 3;
    }
    CHECK(11, hit == 3);
    /* A value in program memory tested with a constant operand. */
    if (rom32[0] & (++runs, 3ul))
        hit = 4;
    CHECK(12, hit == 4 && runs == 0x11);
    if (!(rom32[at] ^ (++runs, 4ul)))
        hit = 5;
    CHECK(13, hit == 5 && runs == 0x12);
    return 0;
}
