#pragma udata my_data
unsigned char buffer[8];
#pragma code my_code
void isr(void);
#pragma interrupt isr
void isr(void)
{
#pragma tmpdata
    buffer[0] = 1;
}
#pragma romdata
rom char table[] = { 1 };
