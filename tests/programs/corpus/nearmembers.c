/* Members of structures of one, two and three bytes in the access bank and
   in program memory (whose member reads take the structure's own width),
   and compound assignments, increments and decrements of a float in the
   access bank. */
#define CHECK(n, c) if (!(c)) return n

struct one { unsigned char a; };
struct two { unsigned char a; signed char b; };
struct three { unsigned char a; int b; };

#pragma udata access fast_members
near struct one n1;
near struct two n2;
near struct three n3;
near float nf;
#pragma udata

rom const struct one r1 = {7};
rom const struct two r2 = {8, -9};
rom const struct three r3 = {10, -1000};
const rom struct one *p1 = &r1;
const rom struct two *p2 = &r2;
const rom struct three *p3 = &r3;
far rom const struct one *f1 = &r1;
far rom const struct two *f2 = &r2;
far rom const struct three *f3 = &r3;
volatile unsigned char seven = 7;

int main(void)
{
    n1.a = seven;
    CHECK(1, n1.a == 7);
    n2.a = seven + 1;
    n2.b = -3;
    CHECK(2, n2.a == 8 && n2.b == -3);
    n3.a = 9;
    n3.b = 1234;
    n3.b += 2;
    CHECK(3, n3.a == 9 && n3.b == 1236);
    n1.a += n2.a;
    CHECK(4, n1.a == 15);
    CHECK(5, r1.a == 7 && r2.a == 8 && r2.b == -9 && r3.a == 10 && r3.b == -1000);
    CHECK(6, p1->a == 7 && p2->b == -9 && p3->b == -1000 && p3->a == 10);
    CHECK(7, f1->a == 7 && f2->b == -9 && f3->b == -1000 && f2->a == 8);
    nf = 1.5;
    nf += 2.0;
    CHECK(8, nf == 3.5);
    nf -= 0.5;
    CHECK(9, nf == 3.0);
    nf *= 4.0;
    CHECK(10, nf == 12.0);
    nf /= 8.0;
    CHECK(11, nf == 1.5);
    nf++;
    CHECK(12, nf == 2.5);
    ++nf;
    CHECK(13, nf == 3.5);
    nf--;
    --nf;
    CHECK(14, nf == 1.5);
    return 0;
}
