/* The address of an array member of a call's structure result of more than
   four bytes, kept while another call runs: passed to a function whose own
   expressions take temporaries, or stored in a pointer that is read, moved
   back and read again after a call that takes temporaries of its own. The
   result must live where neither call reaches it. Elements of one and two
   bytes, an array one member deeper, and the address chosen by a
   conditional. No recursion (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct S { unsigned char a[3]; unsigned long b; };
struct W { unsigned int a[3]; unsigned char c; };
struct In { unsigned char pad; unsigned char a[3]; };
struct Out { unsigned int head; struct In in; unsigned char tail; };

struct S g = {{1, 2, 4}, 7};
struct S other = {{9, 9, 9}, 9};
struct W gw = {{0x1111, 0x2222, 0x4003}, 9};
struct Out go = {0x5555, {6, {1, 2, 4}}, 8};
struct S *p = &g;
struct S *po = &other;
struct W *pw = &gw;
struct Out *pout = &go;
unsigned char r;
unsigned int rw;
unsigned long rl;
unsigned char *q;

struct S f(void) { return *p; }
struct S fother(void) { return *po; }
struct W fw(void) { return *pw; }
struct Out fo(void) { return *pout; }

/* Each keeps partial sums in temporaries. */
unsigned char sum3(const unsigned char *x, unsigned char n) { return x[0] + x[1] + x[2] + n; }
unsigned char sum3_last(unsigned char n, const unsigned char *x) { return x[0] + x[1] + x[2] + n; }
unsigned long wsum3(const unsigned int *x) { return (unsigned long)x[0] + x[1] + x[2]; }
/* 1, from a structure result of its own in temporaries. */
unsigned char one(void) { return fother().a[1] - 8; }

int main(void)
{
    r = sum3(f().a, 1);
    CHECK(1, r == 8);
    r = sum3(f().a, one());
    CHECK(2, r == 8);
    r = sum3_last(one(), f().a);
    CHECK(3, r == 8);
    r = sum3(fo().in.a, 0);
    CHECK(4, r == 7);
    r = sum3(r ? f().a : other.a, 0);
    CHECK(5, r == 7);
    rl = wsum3(fw().a);
    CHECK(6, rl == 0x7336);
    r = (q = f().a, one(), q[1]);
    CHECK(7, r == 2);
    r = (q = f().a + 2, one(), q[-1]);
    CHECK(8, r == 2);
    r = (q = f().a + 2, one(), *--q);
    CHECK(9, r == 2);
    r = (q = fo().in.a, one(), q[2]);
    CHECK(10, r == 4);
    return 0;
}
