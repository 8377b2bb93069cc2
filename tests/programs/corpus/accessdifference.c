/* Differences of pointers into arrays in the access bank and in banked
   memory. krcc-extended takes the address of every array in data memory
   as far, so a pointer variable to banked data takes a difference with an
   array in the access bank there; krcc-traditional takes the address of
   an array in the access bank as near, so there the pointer variable must
   lie in the access bank itself. The differences of two arrays are checked
   against the distance of their addresses. */
#define CHECK(n, c) if (!(c)) return n

#pragma udata access near_arrays
near char na[6];
near char nb[3];
near int ni[5];
near char *near nearp;
near int *near nearip;
#pragma udata

char ba[6];
char bb[3];
int bi[5];
char *p;
int *ip;

int main(void)
{
    /* Within one array in the access bank, in both compilers. */
    CHECK(1, &na[4] - na == 4);
    CHECK(2, na - &na[5] == -5);
    CHECK(3, &ni[3] - ni == 3);
    CHECK(4, ni - &ni[4] == -4);
    CHECK(5, &ni[4] - &ni[1] == 3);
    CHECK(6, nb - na == (int)((unsigned int)nb - (unsigned int)na));

    /* Within one banked array, and a pointer variable into it. */
    CHECK(7, &ba[5] - ba == 5);
    CHECK(8, bi - &bi[1] == -1);
    p = &ba[2];
    CHECK(9, p - ba == 2);
    CHECK(10, ba - p == -2);
    CHECK(11, &ba[5] - p == 3);
    ip = &bi[3];
    CHECK(12, ip - bi == 3);
    CHECK(13, bi - ip == -3);
    CHECK(14, bb - ba == (int)((unsigned int)bb - (unsigned int)ba));

#ifdef __TRADITIONALKR__
    /* A near pointer variable into an array in the access bank. */
    nearp = na + 2;
    CHECK(20, nearp - na == 2);
    CHECK(21, na - nearp == -2);
    CHECK(22, &na[5] - nearp == 3);
    nearip = &ni[1];
    CHECK(23, nearip - ni == 1);
    CHECK(24, &ni[4] - nearip == 3);
    CHECK(25, nearip - &ni[4] == -3);
#else
    /* A pointer variable to banked data into an array in the access bank,
       and an array of either kind against the other. */
    p = na + 2;
    CHECK(30, p - na == 2);
    CHECK(31, na - p == -2);
    CHECK(32, &na[5] - p == 3);
    ip = &ni[1];
    CHECK(33, ip - ni == 1);
    CHECK(34, &ni[4] - ip == 3);
    CHECK(35, ba - na == (int)((unsigned int)ba - (unsigned int)na));
    CHECK(36, na - ba == -(ba - na));
#endif
    return 0;
}
