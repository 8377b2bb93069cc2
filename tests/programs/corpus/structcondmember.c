/* Members of structure-valued conditionals, and such conditionals whose
   value is unused, for structures of four bytes and of more: in RAM, in
   program memory, as locals and as call results; members that are bit
   fields, arrays (indexed, and measured with sizeof) and nested structures;
   nested conditionals; arms evaluated only when chosen. */
#define CHECK(n, c) if (!(c)) return n

struct four {
    unsigned char a;
    unsigned char b;
    int w;
};

struct inner {
    int x;
    unsigned char y;
};

struct wide {
    unsigned char a;
    unsigned char b;
    int w;
    long l;
    unsigned f : 3;
    unsigned char arr[3];
    struct inner in;
};

struct four f1 = {1, 2, 300}, f2 = {4, 5, 600};
struct wide w1 = {1, 2, 300, 70000, 5, {10, 11, 12}, {-7, 8}};
struct wide w2 = {4, 5, 600, -70000, 2, {20, 21, 22}, {9, 10}};
rom const struct wide rw = {7, 8, 900, 123456, 6, {30, 31, 32}, {-1, 99}};
unsigned char one = 1, zero = 0;
unsigned char calls;

struct wide pick(unsigned char which)
{
    calls++;
    return which ? w1 : w2;
}

struct four pick4(unsigned char which)
{
    calls++;
    return which ? f1 : f2;
}

static int locals(void)
{
    struct wide l1, l2;

    l1 = w1;
    l2 = w2;
    CHECK(40, (one ? l1 : l2).l == 70000);
    CHECK(41, (zero ? l1 : l2).in.x == 9);
    CHECK(42, (one ? l1 : l2).arr[2] == 12);
    calls = 0;
    (one ? pick(0) : l1);
    (zero ? l1 : l2);
    CHECK(43, calls == 1);
    return 0;
}

int main(void)
{
    unsigned char i = 2;
    int r;

    CHECK(1, (one ? f1 : f2).b == 2);
    CHECK(2, (zero ? f1 : f2).w == 600);
    CHECK(3, (one ? w1 : w2).b == 2);
    CHECK(4, (zero ? w1 : w2).w == 600);
    CHECK(5, (one ? w1 : w2).l == 70000);
    CHECK(6, (zero ? w1 : w2).l == -70000);
    CHECK(7, (one ? w1 : w2).f == 5);
    CHECK(8, (zero ? w1 : w2).f == 2);
    CHECK(9, (one ? w1 : w2).arr[i] == 12);
    CHECK(10, (zero ? w1 : w2).arr[1] == 21);
    CHECK(11, sizeof((one ? w1 : w2).arr) == 3);
    CHECK(12, (one ? w1 : w2).in.x == -7);
    CHECK(13, (zero ? w1 : w2).in.y == 10);
    CHECK(14, (one ? w1 : (zero ? w2 : w1)).a == 1);
    CHECK(15, (zero ? w1 : (zero ? w2 : w1)).w == 300);
    CHECK(16, (zero ? w1 : (one ? w2 : w1)).l == -70000);
    CHECK(25, (zero ? w1 : (one ? w2 : w1)).arr[i] == 22);
    CHECK(26, (one ? w1 : (one ? w2 : w1)).arr[0] == 10);
    CHECK(27, sizeof((zero ? w1 : (one ? w2 : w1)).arr) == 3);
    CHECK(17, (one ? rw : w2).l == 123456);
    CHECK(18, (zero ? w1 : rw).b == 8);
    CHECK(19, (one ? rw : w2).in.y == 99);

    calls = 0;
    CHECK(20, (one ? pick(1) : pick(0)).w == 300);
    CHECK(21, (zero ? pick(1) : pick(0)).l == -70000);
    CHECK(22, (one ? pick4(0) : f1).w == 600);
    CHECK(23, calls == 3);

    calls = 0;
    (one ? pick(0) : w1);
    (zero ? w1 : pick(1));
    (zero ? pick(0) : w1);
    (one ? w1 : (zero ? w2 : pick(1)));
    (calls++, zero ? w2 : pick(1));
    (one ? pick(1) : w2, calls++);
    (zero ? pick4(0) : f2);
    CHECK(24, calls == 6);

    r = locals();
    if (r)
        return r;
    return 0;
}

/* With -Oa+ the data, near by default, does not fit in the access bank. */
//! without krcc-traditional -Oa+
