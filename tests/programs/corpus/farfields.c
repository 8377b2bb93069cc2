/* Bit fields of a structure reached through a pointer, so far from its
   address that reaching them costs more than the code selector counts:
   every choice above them then ties, and a class kept for one-bit fields
   must still not be taken for a wider field, read or written. The pointers
   are set so that the far members wrap round the data space onto cell. */
#define CHECK(n, c) if (!(c)) return n

struct far_bits {
    unsigned char pad[32760];
    unsigned three : 3;
    unsigned one : 1;
    unsigned four : 4;
};
struct far_byte {
    unsigned char pad[32760];
    unsigned char before;
    unsigned three : 3;
};
struct near_bits {
    unsigned three : 3;
    unsigned one : 1;
    unsigned four : 4;
};

unsigned char cell[2];
struct far_bits *fb;
struct far_byte *fy;
struct near_bits s;
volatile unsigned char c;
unsigned char r;
int iw;

int main(void)
{
    fb = (struct far_bits *)((unsigned int)&cell[0] - 32760u);
    fy = (struct far_byte *)((unsigned int)&cell[0] - 32760u);
    cell[0] = 0xB6; /* three 6, one 0, four 0xB */
    s.three = 0;
    s.one = 1;
    s.four = 5;
    s.three = fb->three;
    CHECK(1, s.three == 6 && s.one == 1 && s.four == 5);
    r = fb->three;
    CHECK(2, r == 6);
    r = 0;
    if (fb->three)
        r = 1;
    CHECK(3, r == 1);
    r = !fb->three;
    CHECK(4, r == 0);
    s.one = fb->three;
    CHECK(5, s.one == 0 && s.three == 6);
    s.one = !fb->three;
    CHECK(6, s.one == 0);
    c = 3;
    fb->three = c;
    CHECK(7, cell[0] == 0xB3);
    fb->three = 5;
    CHECK(8, cell[0] == 0xB5);
    s.three = fb->three + 1;
    CHECK(9, s.three == 6);
    s.three = ~fb->three;
    CHECK(10, s.three == 2);
    fb->one = fb->three;
    CHECK(11, cell[0] == 0xBD);
    fb->three = fb->one;
    CHECK(12, cell[0] == 0xB9);
    iw = fb->three;
    CHECK(13, iw == 1);
    r = fb->three & c;
    CHECK(14, r == 1);
    s.three = r = fb->four;
    CHECK(15, r == 0xB && s.three == 3);
    cell[1] = 0xFC; /* fy->three 4 */
    s.three = fy->three;
    CHECK(16, s.three == 4 && s.four == 5);
    return 0;
}
