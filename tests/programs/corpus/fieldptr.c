/* One-bit fields changed in place through a pointer, by a constant, also
   in a member of a structure of two or four bytes: the structure must be
   changed where the pointer leads, not in a copy. */
#define CHECK(n, c) if (!(c)) return n

struct bits {
    unsigned one : 1;
    unsigned three : 3;
    unsigned four : 4;
};
struct outer {
    unsigned char tag;
    struct bits inner;
};
struct wide {
    unsigned char a, b;
    struct bits inner;
    unsigned char c;
};

struct bits target;
struct bits *pb = &target;
struct outer box;
struct outer *po = &box;
struct bits row[3];
struct wide big;
struct wide *pw = &big;

int main(void)
{
    struct bits *pr = &row[1];
    target.one = 0;
    target.four = 9;
    (*pb).one -= 1;
    CHECK(1, target.one == 1 && target.four == 9);
    pb->one -= 3;
    CHECK(2, target.one == 0);
    pb->one += 1;
    CHECK(3, target.one == 1);
    pb->one ^= 1;
    CHECK(4, target.one == 0);
    box.inner.one = 1;
    po->inner.one -= 1;
    CHECK(5, box.inner.one == 0);
    po->inner.one += 5;
    CHECK(6, box.inner.one == 1);
    row[1].one = 0;
    pr->one -= 1;
    CHECK(7, row[1].one == 1 && row[0].one == 0 && row[2].one == 0);
    big.inner.one = 0;
    pw->inner.one -= 1;
    CHECK(8, big.inner.one == 1);
    pw->inner.one += 1;
    CHECK(9, big.inner.one == 0);
    return 0;
}
