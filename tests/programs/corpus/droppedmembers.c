/* Members of structure values that a statement drops: of a conditional's
   value, of a structure assignment's value and of a comma's value, one
   byte to seven bytes wide, a member itself or a read of it. Only the
   value is run: its calls, stores and side effects all happen once. */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char a[1]; };
struct three { unsigned char a[2]; unsigned char b; };
struct seven { unsigned char a[3]; unsigned long b; };

struct three g3 = {{5, 6}, 7}, s3;
struct seven g7 = {{1, 2, 3}, 0x01020304ul}, s7;
unsigned char c = 1, i = 0, calls = 0;

struct one make1(unsigned char v)
{
    struct one r;
    calls++;
    r.a[0] = v;
    return r;
}
struct three make3(unsigned char v)
{
    struct three r;
    calls++;
    r.a[0] = v;
    r.a[1] = (unsigned char)(v + 1);
    r.b = (unsigned char)(v + 2);
    return r;
}
struct seven make7(unsigned char v)
{
    struct seven r;
    calls++;
    r.a[0] = v;
    r.a[1] = v;
    r.a[2] = v;
    r.b = v;
    return r;
}

int main(void)
{
    (c ? make1(1) : make1(2)).a;
    CHECK(1, calls == 1);
    (i++, make1(3)).a;
    CHECK(2, calls == 2 && i == 1);
    (i++, make7(4)).b;
    CHECK(3, calls == 3 && i == 2);
    (c ? make3(5) : make3(6)).a;
    CHECK(4, calls == 4);
    (s3 = make3(7)).a;
    CHECK(5, calls == 5 && s3.a[0] == 7 && s3.b == 9);
    (s7 = g7).b;
    CHECK(6, s7.b == 0x01020304ul && s7.a[2] == 3);
    (c ? make7(8) : make7(9)).b;
    CHECK(7, calls == 6);
    (i++, make3(10)).a[0];
    CHECK(8, calls == 7 && i == 3);
    (s3 = g3).b;
    CHECK(9, s3.a[1] == 6 && s3.b == 7);
    return 0;
}
