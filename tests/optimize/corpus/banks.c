/* Globals in sections at fixed addresses in banks 1 to 3, some of them
   also placed by varlocate; moves between banks, through W and in loops. */
//! entry spread 0
//! entry gather 1
//! entry loop 0
//! entry select 0 1
//! entry calls 0
//! entry words 0
//! entry constants 0
#pragma udata one=0x120
unsigned char a1, b1;
unsigned int w1;
#pragma udata two=0x230
unsigned char a2, b2;
unsigned char t2[4];
#pragma udata three=0x3F0
unsigned char a3, b3;
unsigned int w3;
#pragma udata
unsigned char plain;
extern unsigned char e2, f2;
#pragma udata placed=0x2A0
unsigned char e2, f2;
#pragma udata

#pragma varlocate 2 e2, f2
#pragma varlocate "two" a2

void spread(void)
{
    a1 = b1;
    a2 = b2;
    a3 = b3;
    b1 = a3;
    b2 = a1;
    b3 = a2;
    e2 = f2 + a2;
    f2 = e2 ^ b2;
}

unsigned char gather(void)
{
    unsigned char s;
    s = a1;
    s = s + a2;
    s = s + e2;
    s = s + a3;
    return s + plain;
}

void loop(void)
{
    unsigned char i;
    for (i = 0; i < 4; i++) {
        t2[i] = a1 + i;
        a3 = a3 + t2[i];
    }
    b1 = a3;
}

void select(unsigned char c)
{
    if (c < 0x80)
        a2 = b1;
    else
        a2 = b3;
    b2 = a2;
    if (c == 3)
        e2 = 0;
    f2 = 0;
    plain = 0;
}

void spread2(void)
{
    b2 = a1;
}

void calls(void)
{
    a2 = 5;
    spread2();
    a2 = a2 + b2;
    b3 = 0;
}

void words(void)
{
    w1 = w1 + w3;
    w3 = w1 - 1;
}

void constants(void)
{
    a1 = 0;
    b1 = 0;
    a2 = 1;
    b2 = 1;
    a3 = 0;
    b3 = 0;
}
