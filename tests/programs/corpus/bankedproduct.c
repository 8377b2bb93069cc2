/* 16-bit products of globals and locals in the access bank and in two
   other banks, in every pairing of the operands' and the result's memory
   (the result near and an operand banked, the reverse, both in different
   banks), as plain and as compound assignments: the bank of the left
   operand must be selected again for each partial product taken after the
   result's bank was selected. */
#define CHECK(n, c) if (!(c)) return n

#pragma udata access fast_ops
near int nd, nx, ny;
near unsigned int nu;
#pragma udata

#pragma udata far_ops = 0x300
int bd, bx, by;
unsigned int bu;
#pragma udata

#pragma udata other_ops = 0x500
int od, ox;
#pragma udata

volatile int seven = 7, m300 = -300;

int f(int a, int b)
{
    int d;
    d = a * b;
    return d;
}

int g(int a)
{
    int t, s;
    t = a;
    s = 3;
    t *= s;
    s = t * a;
    return s;
}

int main(void)
{
    bx = 1234; by = -9; nx = 321; ny = 11; ox = 77;
    nd = bx * by;
    CHECK(1, nd == -11106);
    bd = nx * ny;
    CHECK(2, bd == 3531);
    nd = bx * ny;
    CHECK(3, nd == 13574);
    bd = nx * by;
    CHECK(4, bd == -2889);
    nd = bx * bx;
    CHECK(5, nd == (int)(1234L * 1234L));
    bd = nx * nx;
    CHECK(6, bd == (int)(321L * 321L));
    od = bx * ox;
    CHECK(7, od == (int)(1234L * 77));
    bd = ox * bx;
    CHECK(8, bd == (int)(1234L * 77));
    nd = 5;
    nd *= bx;
    CHECK(9, nd == 6170);
    bd = 3;
    bd *= nx;
    CHECK(10, bd == 963);
    od = 2;
    od *= bx;
    CHECK(11, od == 2468);
    nd = by;
    nd *= bx;
    CHECK(12, nd == -11106);
    bd = ny;
    bd = nx * bd;
    CHECK(13, bd == 3531);
    nd = ny;
    nd = bx * nd;
    CHECK(14, nd == 13574);
    bd = seven * m300;
    CHECK(15, bd == -2100);
    nd = seven * bx;
    CHECK(16, nd == 8638);
    nu = bu = 40000u;
    nu = bu * 3u;
    CHECK(17, nu == (unsigned int)(40000UL * 3));
    bu = nu * nu;
    CHECK(18, bu == (unsigned int)(54464UL * 54464UL));
    CHECK(19, f(bx, ny) == 13574);
    CHECK(20, f(m300, seven) == -2100);
    CHECK(21, g(seven) == 147);
    return 0;
}

/* With -Oa+ the variables of the banked sections are near, which those
   sections refuse (1303). */
//! without krcc-traditional -Oa+
