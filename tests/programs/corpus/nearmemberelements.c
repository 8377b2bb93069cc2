/* Members of structures that are elements, at a variable index, of an
   array inside a structure in the access bank: the element's address is
   computed into FSR0 and the member's address from it, for elements of
   one to five bytes and for a member past the first byte, read, written
   and changed in place.
   No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct by1 { unsigned char a; };
struct by2 { unsigned char a, b; };
struct by3 { unsigned char a; unsigned int w; };
struct by4 { unsigned char a, b, c, d; };
struct by5 { unsigned char a, b, c, d, e; };
struct rec {
    unsigned char pad;
    struct by1 s1[2];
    struct by2 s2[2];
    struct by3 s3[2];
    struct by4 s4[2];
    struct by5 s5[2];
};

#pragma udata access near_elements
volatile near struct rec ns;
volatile near unsigned char nd8;
#pragma udata

volatile unsigned char zero = 0, one = 1;
volatile unsigned int wd;

int main(void)
{
    volatile unsigned char i = 1;
    unsigned char k;
    for (k = 0; k < 2; ++k) {
        ns.s1[k].a = k + 10;
        ns.s2[k].b = k + 20;
        ns.s3[k].w = 0x1234 + k;
        ns.s4[k].d = k + 40;
        ns.s5[k].e = k + 50;
    }
    nd8 = ns.s1[i].a;
    CHECK(1, nd8 == 11);
    nd8 = ns.s2[i].b;
    CHECK(2, nd8 == 21);
    wd = ns.s3[i].w;
    CHECK(3, wd == 0x1235);
    nd8 = ns.s4[one].d;
    CHECK(4, nd8 == 41);
    nd8 = ns.s5[one].e;
    CHECK(5, nd8 == 51);
    ns.s2[i].a = 0x5A;
    CHECK(6, ns.s2[1].a == 0x5A && ns.s2[1].b == 21 && ns.s1[1].a == 11);
    ns.s3[zero].w = 0xBEEF;
    CHECK(7, ns.s3[0].w == 0xBEEF && ns.s3[1].w == 0x1235 && ns.s4[0].d == 40);
    ns.s5[one].e += 5;
    CHECK(8, ns.s5[1].e == 56 && ns.s5[0].e == 50);
    ++ns.s4[i].d;
    CHECK(9, ns.s4[1].d == 42);
    ns.s3[i].w |= 0x8000;
    CHECK(10, ns.s3[1].w == 0x9235);
    if (ns.s1[zero].a != 10)
        return 11;
    return 0;
}
