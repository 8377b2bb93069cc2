/* Less common forms: copies of structures from program memory and through
   pointers, local strings, the comma operator, nested conditional
   operators of mixed widths, pointer compares and differences of wide
   elements, a long switch with fall-through, goto into a loop's body and
   a do-while loop with continue. */
#define CHECK(n, c) if (!(c)) return n

struct cfg {
    unsigned char id;
    unsigned int rate;
    long limit;
    char name[6];
};

rom const struct cfg defaults = {9, 9600, -70000l, "uart"};
struct cfg live;

static unsigned char classify(long v)
{
    switch (v) {
    case 0:
    case 1:
        return 1;
    case 2:
        v++;
        /* fall through */
    case 3:
        return (unsigned char)v;
    case 1000000l:
        return 7;
    case -1000000l:
        return 8;
    default:
        return v < 0 ? 9 : 10;
    }
}

static void copy_cfg(struct cfg *to, const struct cfg *from)
{
    *to = *from;
}

int main(void)
{
    char local[] = "stack";
    struct cfg copy;
    long values[5];
    long *a = &values[1], *b = &values[4];
    unsigned char i, n, k;
    int w;

    live = defaults;
    CHECK(1, live.id == 9 && live.rate == 9600 && live.limit == -70000l && live.name[3] == 't');
    copy_cfg(&copy, &live);
    CHECK(2, copy.limit == -70000l && copy.name[0] == 'u' && copy.name[4] == 0);
    CHECK(3, local[0] == 's' && local[4] == 'k' && local[5] == 0 && sizeof local == 6);
    i = (n = 3, n + 4);
    CHECK(4, i == 7 && n == 3);
    w = i > 5 ? (n > 2 ? 1000 : -1) : 'x';
    CHECK(5, w == 1000);
    w = i < 5 ? 1 : n == 3 ? -30000 : 2;
    CHECK(6, w == -30000);
    CHECK(7, b - a == 3 && a < b && !(b <= a) && a != b);
    CHECK(8, classify(0) == 1 && classify(1) == 1 && classify(2) == 3 && classify(3) == 3);
    CHECK(9, classify(1000000l) == 7 && classify(-1000000l) == 8 && classify(-5) == 9 && classify(5) == 10);
    n = 0;
    k = 0;
    goto inside;
    for (; k < 5; k++) {
        n += 10;
inside:
        n++;
    }
    CHECK(10, n == 45 && k == 5);
    i = 0;
    n = 0;
    do {
        i++;
        if (i & 1)
            continue;
        n += i;
    } while (i < 10);
    CHECK(11, n == 30);
    return 0;
}
