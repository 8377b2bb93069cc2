/* An 8-bit compare of a byte product with a member of a returned
   structure: the call that gives the member runs before the product is
   made, since the call leaves its result where the product would lie.
   Both orders of the operands, both signednesses, less and greater. */
#define CHECK(n, c) if (!(c)) return n

struct U { unsigned char m[2]; };
struct S { signed char m[2]; };
struct U gu = {{0xDB, 0x02}};
struct S gs = {{-100, -2}};
unsigned char zero = 0, r[8];

struct U pu(void) { return gu; }
struct S ps(void) { return gs; }

void run(void)
{
    unsigned char z;
    signed char y;
    z = zero;
    y = (signed char)zero;
    r[0] = (unsigned char)(3 * z) < pu().m[1];
    r[1] = pu().m[1] > (unsigned char)(3 * z);
    r[2] = pu().m[1] < (unsigned char)(3 * z);
    r[3] = (unsigned char)(3 * z) > pu().m[1];
    r[4] = (signed char)(3 * y) > ps().m[1];
    r[5] = ps().m[1] < (signed char)(3 * y);
    r[6] = ps().m[1] > (signed char)(3 * y);
    r[7] = (signed char)(3 * y) < ps().m[1];
}

int main(void)
{
    run();
    CHECK(1, r[0] == 1);
    CHECK(2, r[1] == 1);
    CHECK(3, r[2] == 0);
    CHECK(4, r[3] == 0);
    CHECK(5, r[4] == 1);
    CHECK(6, r[5] == 1);
    CHECK(7, r[6] == 0);
    CHECK(8, r[7] == 0);
    return 0;
}
