/* Structs inside a struct: one tagged, one untagged with a member name, and a union with neither. */
struct outer {
    struct inner {
        char a;
        int b;
    } in;
    struct {
        long c;
    } anonymous;
    struct inner *link;
    union {
        char bytes[4];
        long word;
    };
};

struct outer value;

void touch(void)
{
    value.in.a = 1;
    value.anonymous.c = 2;
    value.link->b = value.in.b;
}
