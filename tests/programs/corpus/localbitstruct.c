/* A local structure of bit fields four bytes long: the frame holds it as
   one 32-bit value, and each field is written and read through it. Its
   first field is one bit wide, the others straddle no byte. No recursion
   (the program also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

struct four {
    signed char one : 1;
    signed char five : 5;
    signed char other : 5;
    signed char seven : 7;
    unsigned char six : 6;
};

volatile signed char minus3 = -3;
volatile unsigned char value33 = 33;

static int fill(void)
{
    struct four l;

    l.one = -1;
    l.five = minus3;
    l.other = 7;
    l.seven = -20;
    l.six = value33;
    CHECK(1, l.one == -1);
    CHECK(2, l.five == -3);
    CHECK(3, l.other == 7);
    CHECK(4, l.seven == -20);
    CHECK(5, l.six == 33);
    l.one = 0;
    l.six = 62;
    CHECK(6, l.one == 0 && l.five == -3 && l.six == 62 && l.seven == -20);
    return 0;
}

int main(void)
{
    return fill();
}
