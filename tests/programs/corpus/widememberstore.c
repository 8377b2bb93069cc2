/* A byte stored through a pointer into a member of a structure wider than
   four bytes, the pointer and the byte both global: each member at its own
   offset, the pointer moved between elements, and the bytes around each
   store left as they were. */
#define CHECK(n, c) if (!(c)) return n

struct wide { unsigned char a; unsigned char b; unsigned long c; unsigned char d; };

struct wide g[2] = {{1, 2, 0x03040506ul, 7}, {8, 9, 0x0a0b0c0dul, 14}};
struct wide *p = &g[1];
unsigned char v = 0x5a;

int main(void)
{
    p->b = v;
    CHECK(1, g[1].b == 0x5a && g[1].a == 8 && g[1].c == 0x0a0b0c0dul);
    p->d = v;
    CHECK(2, g[1].d == 0x5a && g[1].c == 0x0a0b0c0dul);
    p = &g[0];
    v = 0xa5;
    p->a = v;
    CHECK(3, g[0].a == 0xa5 && g[0].b == 2 && g[1].d == 0x5a);
    p->d = v;
    CHECK(4, g[0].d == 0xa5 && g[0].c == 0x03040506ul && g[1].a == 8);
    return 0;
}
