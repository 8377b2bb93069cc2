/* A declaration of only a structure or union tag declares a new tag in its
   block, hiding the file's tag of that name, so that structures of the
   block can point at each other; a tag used without it is the outer one. */
#define CHECK(n, c) if (!(c)) return n

struct tag2 { long big; };
union pair { long l; char c[4]; };

static int hidden(void)
{
    struct tag2;
    struct tag1 { struct tag2 *p; } s4;
    struct tag2 { unsigned char c; } s5;
    s4.p = &s5;
    s4.p->c = 9;
    CHECK(1, sizeof(struct tag2) == 1);
    CHECK(2, sizeof *s4.p == 1);
    return s5.c - 9;
}

static int outer(void)
{
    struct tag1 { struct tag2 *p; } s4;
    struct tag2 s5;
    s4.p = &s5;
    s4.p->big = 0x10000L;
    CHECK(11, sizeof *s4.p == 4);
    CHECK(12, s5.big == 0x10000L);
    {
        union pair;
        struct holder { union pair *up; } h;
        union pair { char one; int two; } u;
        h.up = &u;
        h.up->two = 0x1234;
        CHECK(13, sizeof(union pair) == 2);
        CHECK(14, u.two == 0x1234);
    }
    CHECK(15, sizeof(union pair) == 4);
    return 0;
}

int main(void)
{
    int r;
    r = hidden();
    if (r != 0)
        return r;
    CHECK(21, sizeof(struct tag2) == 4);
    return outer();
}
