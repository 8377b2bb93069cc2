/* Structure conditionals whose arm is a call taking a structure argument,
   stored through a pointer and into a computed element: the call's result
   must not be overwritten by the temporaries restored after the call. */
typedef unsigned long u32;
typedef unsigned char u8;

struct S {
    u32 a;
    int b;
    signed char c;
};

struct S g = {0x80000000, 0x68A6, -1};
struct S arr[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
struct S *ptr = &arr[1];
u8 zero = 0, one = 1, idx = 1;

struct S id(struct S p) { return p; }

static int is789(const struct S *s) { return s->a == 7 && s->b == 8 && s->c == 9; }

static int isg(const struct S *s) { return s->a == 0x80000000 && s->b == 0x68A6 && s->c == -1; }

int main(void)
{
    *ptr = zero ? g : id(arr[2]);
    if (arr[1].a != 7) return 1;
    if (arr[1].b != 8) return 2;
    if (arr[1].c != 9) return 3;

    arr[1] = g;
    arr[idx] = zero ? g : id(arr[2]);
    if (!is789(&arr[1])) return 4;

    arr[1] = g;
    *ptr = zero ? g : id(id(arr[2]));
    if (!is789(&arr[1])) return 5;

    arr[1] = arr[0];
    *ptr = one ? g : id(arr[2]);
    if (!isg(&arr[1])) return 6;

    arr[1] = g;
    arr[idx] = one ? id(arr[2]) : id(arr[0]);
    if (!is789(&arr[1])) return 7;

    arr[1] = g;
    arr[idx] = zero ? id(arr[0]) : id(arr[2]);
    if (!is789(&arr[1])) return 8;
    return 0;
}
