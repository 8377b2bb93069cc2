/* A value taken from an address whose own code runs first: a member of a
   call's structure result, or a comma expression that calls a function,
   less a value, read or written through. The difference is formed in
   FSR0, which that code (the call, and the copy of the result out of the
   callee's area) uses, so the value taken away must not wait there while
   the code runs. Bytes and words; the value from a variable, a sum and a
   call. */
#define CHECK(n, c) if (!(c)) return n

struct S { unsigned char a[3]; unsigned long b; };
struct In { unsigned char pad; unsigned char a[3]; };
struct Out { unsigned int head; struct In in; unsigned char tail; };

struct S g = {{1, 2, 4}, 7};
struct Out go = {0x5555, {6, {1, 2, 4}}, 8};
struct S *p = &g;
struct Out *pout = &go;
unsigned char arr[4] = {1, 2, 4, 8};
unsigned int warr[4] = {0x1001, 0x2002, 0x4004, 0x8008};
unsigned char *pa = arr;
unsigned char b = 1;
unsigned int w = 1;
unsigned char r;
unsigned int rw;
unsigned char *q;

struct S f(void) { return *p; }
struct Out fo(void) { return *pout; }
/* Reads through a pointer, so FSR0 changes. */
unsigned char peek(void) { return *pa; }
unsigned char one(void) { return 1; }

int main(void)
{
    r = *(f().a + 2 - one());
    CHECK(1, r == 2);
    r = *(f().a + 2 - b);
    CHECK(2, r == 2);
    r = *(&fo().in.a[2] - one());
    CHECK(3, r == 2);
    r = *((peek(), arr + 2) - b);
    CHECK(4, r == 2);
    r = *((peek(), arr + 2) - w);
    CHECK(5, r == 2);
    r = *((peek(), arr + 3) - (b + b));
    CHECK(6, r == 2);
    r = *((peek(), arr + 2) - one());
    CHECK(7, r == 2);
    rw = *((peek(), warr + 2) - b);
    CHECK(8, rw == 0x2002);
    *((peek(), arr + 2) - b) = 9;
    CHECK(9, arr[1] == 9);
    q = (peek(), arr + 3) - b;
    CHECK(10, *q == 4);
    return 0;
}
