/* Enumerators without a value count up from the one before, so BLUE is 6 and STOPPED is 2. */
enum colour { RED, GREEN = 5, BLUE };
enum state { IDLE, RUNNING, STOPPED, };
enum { FIRST = 1, SECOND = FIRST + 1 } order;
enum colour favourite = GREEN;
typedef int T;
/* The tag T and the typedef T live in separate name spaces. */
enum T { TX = sizeof(T) };

void choose(enum state s)
{
    switch (s) {
    case IDLE:
        favourite = RED;
        break;
    default:
        favourite = BLUE;
    }
}
