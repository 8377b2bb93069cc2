/* Adjacent string literals join into one, so joined holds "abcd"; others carry escapes or a zero
   byte. */
char *one = "one";
char *joined = "ab" "cd";
char *three = "first"
              "second"
              "third";
char *escapes = "\t\n\\\"\x41\101";
char *empty = "";
char *with_zero = "a\0b" "c";

void use(char *s);

void strings(void)
{
    use("literal");
    use("split" " literal");
}
