/* A byte argument cut from an int at the frame's offset 0, passed after a
   constant: only the int's low byte is passed. No recursion (the program
   also runs with -scs and -sco). */
#define CHECK(n, c) if (!(c)) return n

volatile int source = 0x1234;

static unsigned char take(unsigned int first, unsigned char second)
{
    return first == 0xF31D ? second : 0;
}

static unsigned char pass(void)
{
    int v;

    v = source;
    return take(0xF31D, v);
}

int main(void)
{
    CHECK(1, pass() == 0x34);
    source = -2;
    CHECK(2, pass() == 0xFE);
    return 0;
}
