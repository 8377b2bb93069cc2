/* Program memory above 64 KB: reads and writes through near rom pointers
   and of near rom objects right after far rom accesses above 64 KB, which
   leave the table pointer's upper byte set. The near tables lie at the same
   offsets below 64 KB as the far ones above it, with other bytes: a near
   access that reached the far page would read the far bytes. */
#define CHECK(n, c) if (!(c)) return n

struct rec {
    char tag;
    int word;
    long wide;
    unsigned flag : 1;
    unsigned count : 3;
};

#pragma romdata low_tables=0x8000
rom char low_text[4] = {'l', 'o', 'w', 0};
rom int low_word = 0x1234;
rom long low_long = 0x12345678;
rom struct rec low_rec = {'a', 0x1111, 0x22222222, 1, 5};
rom float low_float = 1.5f;
rom char low_byte = 10;
#pragma romdata high_tables=0x18000
far rom char high_text[4] = {'H', 'I', 'G', 0};
far rom int high_word = 0x4321;
far rom long high_long = 0x76543210;
far rom struct rec high_rec = {'z', 0x3333, 0x44444444, 0, 2};
far rom float high_float = -8.0f;
far rom char high_byte = 20;
#pragma romdata

/* A near string read after a far one, in a function of its own. */
static char near_after_far(const far rom char *q, const rom char *p)
{
    char d;

    d = *q;
    return *p == 's' && d == 'H';
}

int main(void)
{
    const far rom char *q = high_text;
    const rom char *p = low_text;
    const rom int *pi = &low_word;
    const rom long *pl = &low_long;
    const rom float *pf = &low_float;
    rom char *pb = &low_byte;
    struct rec r;
    char c, d;
    int i;
    long l;
    float f;

    d = *q;
    c = *p;
    CHECK(1, d == 'H' && c == 'l');
    d = q[1];
    i = *pi;
    CHECK(2, d == 'I' && i == 0x1234);
    d = q[2];
    l = *pl;
    CHECK(3, d == 'G' && l == 0x12345678);
    i = high_word;
    r = low_rec;
    CHECK(4, i == 0x4321 && r.tag == 'a' && r.word == 0x1111 && r.wide == 0x22222222 && r.flag && r.count == 5);
    l = high_long;
    c = low_text[2];
    i = low_rec.word;
    CHECK(5, l == 0x76543210 && c == 'w' && i == 0x1111);
    c = high_rec.count;
    d = low_rec.count;
    CHECK(6, c == 2 && d == 5 && low_rec.flag && !high_rec.flag);
    f = high_float;
    f += *pf;
    CHECK(7, f == -6.5f);
    c = high_byte;
    *pb = 30;
    CHECK(8, c == 20 && low_byte == 30 && high_byte == 20);
    CHECK(9, near_after_far(q, "s"));
    return 0;
}
