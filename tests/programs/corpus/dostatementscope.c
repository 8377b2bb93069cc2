/* A declaration in the condition of a do statement comes into scope after
   the body, as the source has them: the body sees the file's enumeration
   constant and tag, the statements after the loop the ones declared in
   the condition, as they would after an if or an expression statement. */
#define CHECK(n, c) if (!(c)) return n

enum { in };
struct t { char c; };

volatile unsigned char once = 1;
int r1, r2, r3, r4;

int main(void)
{
    do {
        r1 = in;
        r3 = sizeof(struct t);
    } while (0 * sizeof(enum { in = 1 }) * sizeof(struct t { long a, b; }));
    r2 = in;
    r4 = sizeof(struct t);
    CHECK(1, r1 == 0);
    CHECK(2, r3 == 1);
    CHECK(3, r2 == 1);
    CHECK(4, r4 == 8);

    /* In a block of its own, a loop whose body runs twice: both times with
       the tag of the function's block, declared by the first loop. */
    {
        r1 = 0;
        do {
            r1 += sizeof(struct t);
            {
                enum { in = 5 };
                r2 = in;
            }
        } while (once-- && sizeof(struct t { char d[3]; }) == 3);
        CHECK(5, r1 == 16);
        CHECK(6, r2 == 5);
        CHECK(7, sizeof(struct t) == 3);
    }
    CHECK(8, sizeof(struct t) == 8);
    return 0;
}
