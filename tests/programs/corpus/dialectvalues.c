/* The values the dialect page gives for character constants, signed
   one-bit fields and long long. Some depend on the command line: whether
   plain char is signed (-k makes it unsigned) and whether integer promotion
   is on (-Oi+); the program finds both out for itself, so that it checks
   what the page says for each option set it is compiled with. */
#define CHECK(n, c) if (!(c)) return n

struct bits {
    int f : 1;
    unsigned u : 1;
};

struct bits s, *ps = &s;
char c;
signed char sc;
unsigned char uc;
volatile unsigned char vone = 1;
long long ll;
unsigned long long ull;
int i;

int main(void)
{
    /* 1 when char operands become int (-Oi+), 1 when plain char is signed */
    unsigned char promoted = sizeof(uc + uc) == 2;
    unsigned char plain_signed = (char)-1 < 0;
    unsigned char matched;

    /* Character constants are unsigned char, the L of a wide one dropped. */
    CHECK(1, '\200' == 128);
    CHECK(2, sizeof '\200' == 1);
    CHECK(3, L'x' == 'x');
    CHECK(4, sizeof L'x' == 1);
    CHECK(5, L'\377' == 255);
    CHECK(6, 'ab' == 'a');
    CHECK(8, '\377' == 255);
    CHECK(9, L'\x1234' == 0x34);
    uc = '\377';
    CHECK(7, uc == 255);

    /* A signed char holding '\200' equals the constant only while both stay
       8 bits wide; -Oi+ compares -128 with 128. */
    sc = '\200';
    CHECK(10, (sc == '\200') == !promoted);
    CHECK(11, sc == (signed char)'\200');
    c = '\200';
    CHECK(12, (c == '\200') == !(promoted && plain_signed));
    CHECK(13, c == (char)'\200');
    CHECK(14, (c < 0) == plain_signed);
    matched = 0;
    switch (c) {
    case '\200':
        matched = 1;
        break;
    default:
        break;
    }
    CHECK(15, matched == !(promoted && plain_signed));

    sc = '\344';
    matched = 0;
    switch (sc) {
    case '\344':
        matched = 1;
        break;
    default:
        break;
    }
    CHECK(20, matched == !promoted);
    matched = 0;
    switch (sc) {
    case (signed char)'\344':
        matched = 1;
        break;
    default:
        break;
    }
    CHECK(21, matched);
    c = '\344';
    matched = 0;
    switch (c) {
    case '\344':
        matched = 1;
        break;
    default:
        break;
    }
    CHECK(22, matched == !(promoted && plain_signed));

    /* A set signed one-bit field reads as -1. While promotion is off,
       comparing it with 1 is the field itself: true, of the value -1; under
       -Oi+ it compares -1 with 1, false. != 0 gives 1 either way. */
    s.f = 1;
    CHECK(30, s.f == -1);
    CHECK(31, (s.f == 1) == (promoted ? 0 : -1));
    CHECK(32, promoted || (s.f == 1));
    CHECK(33, (s.f != 0) == 1);
    CHECK(34, s.f < 0);
    i = s.f;
    CHECK(35, i == -1);
    i = s.f == 1;
    CHECK(41, i == (promoted ? 0 : plain_signed ? -1 : 255));
    CHECK(36, (ps->f == 1) == (promoted ? 0 : -1));
    s.f = 0;
    CHECK(37, (s.f == 1) == 0);
    CHECK(38, s.f == 0);
    CHECK(42, (s.f != 0) == 0);
    s.u = vone;
    CHECK(39, (s.u == 1) == 1);
    CHECK(40, s.u == vone);

    /* long long is long: 32 bits, with the suffixes LL and ULL */
    CHECK(50, sizeof(long long) == 4);
    CHECK(51, sizeof(unsigned long long) == 4);
    CHECK(52, sizeof 1LL == 4 && sizeof 1ULL == 4);
    CHECK(53, -1LL < 0);
    CHECK(54, 0xFFFFFFFFULL + 1 == 0);
    ll = 2147483647LL;
    ll = ll + vone;
    CHECK(55, ll < 0);
    ull = 0xFFFFFFFFULL;
    ull = ull + vone;
    CHECK(56, ull == 0);
    return 0;
}
