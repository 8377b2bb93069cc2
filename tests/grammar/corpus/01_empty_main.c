/* The smallest program: one function with an empty body. */
void main(void)
{
}
