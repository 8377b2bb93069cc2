//! without -scs
//! interrupt on_event 30 every 7 to 1200
/* A routine that saves a section of its own and names FSR0 in nosave=: the
   loop that copies the section walks FSR0 all the same, so main's pointer
   walks must find FSR0 as they left it wherever the interrupt lands. */
#define CHECK(n, c) if (!(c)) return n

#pragma udata isr_state
unsigned char scratch[4];
#pragma udata

volatile unsigned char events;

#pragma interrupt on_event save=section("isr_state") nosave=FSR0
void on_event(void)
{
    scratch[0] = events;
    scratch[3] = scratch[0] + 1;
    events = scratch[3];
}

int main(void)
{
    unsigned char table[12];
    unsigned char *p;
    unsigned int sum = 0;
    unsigned char i;
    unsigned char start = events;

    for (i = 0, p = table; i < 12; i++)
        *p++ = i * 3 + 1;
    for (i = 0, p = table; i < 12; i++)
        sum += *p++;
    while (events == start)
        ;
    CHECK(1, sum == 210);
    CHECK(2, table[11] == 34);
    return 0;
}

/* With -Oa+ the variables of its own data section are near, which that
   section refuses (1303). */
//! without krcc-traditional -Oa+
