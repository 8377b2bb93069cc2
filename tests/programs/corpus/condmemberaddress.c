/* Array members of structure-valued conditionals of at most four bytes,
   whose value travels in registers, taken by address: an element at a
   constant index past the first, at a variable index, the array passed as
   a pointer, an array one member deeper; arms that are globals, locals and
   calls, and a call elsewhere in the statement. */
#define CHECK(n, c) if (!(c)) return n

struct two { unsigned char a[2]; };
struct three { unsigned char a[2]; unsigned char b; };
struct four { unsigned int w; unsigned char a[2]; };
struct in { unsigned char pad; unsigned char a[2]; };
struct deep { unsigned char head; struct in in; };

struct two t1 = {{1, 2}}, t2 = {{3, 4}};
struct three h1 = {{5, 6}, 7}, h2 = {{8, 9}, 10};
struct four f1 = {0x1111, {11, 12}}, f2 = {0x2222, {13, 14}};
struct deep d1 = {15, {16, {17, 18}}}, d2 = {19, {20, {21, 22}}};
unsigned char one = 1, zero = 0, i = 1;

struct three make3(unsigned char v)
{
    struct three s;
    s.a[0] = v;
    s.a[1] = (unsigned char)(v + 1);
    s.b = (unsigned char)(v + 2);
    return s;
}
unsigned char second(const unsigned char *p) { return p[1]; }
unsigned char twice(unsigned char x) { return (unsigned char)(x * 2); }

int main(void)
{
    struct four l1, l2;
    l1 = f1;
    l2 = f2;
    CHECK(1, (one ? t1 : t2).a[1] == 2);
    CHECK(2, (zero ? t1 : t2).a[1] == 4);
    CHECK(3, (one ? h1 : h2).a[i] == 6);
    CHECK(4, (zero ? h1 : h2).a[i] == 9);
    CHECK(5, (one ? f1 : f2).a[1] == 12);
    CHECK(6, (zero ? l1 : l2).a[i] == 14);
    CHECK(7, second((one ? h1 : h2).a) == 6);
    CHECK(8, second((zero ? t1 : t2).a) == 4);
    CHECK(9, (one ? d1 : d2).in.a[1] == 18);
    CHECK(10, (zero ? d1 : d2).in.a[i] == 22);
    CHECK(11, (one ? make3(30) : h2).a[1] == 31);
    CHECK(12, (zero ? h1 : make3(40)).a[i] == 41);
    CHECK(13, twice((one ? make3(2) : h1).a[i]) + (zero ? t1 : t2).a[i] == 10);
    CHECK(14, (one ? t1 : t2).a[0] + (zero ? h1 : h2).b == 11);
    return 0;
}
