/* Bit-fields with and without a name or a base type; an unnamed one only takes up bits. */
struct flags {
    unsigned ready : 1;
    unsigned mode : 3, : 2, error : 1;
    unsigned : 1;
    int value : 4;
    const c;
    volatile : 4, d : 1;
    const e, f : 2;
    unsigned char whole;
};

struct flags status;

void update(void)
{
    status.ready = 1;
    status.mode = status.value + 2;
}
