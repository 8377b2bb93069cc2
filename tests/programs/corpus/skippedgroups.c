/* Conditional groups that are skipped keep only their nesting: the
   operands of an #if inside them, and of an #elif after a taken group,
   are never expanded or evaluated, so the tests of portable headers (a
   function-like test behind #ifdef of that test, a division that only a
   taken group guards) compile where the test means nothing. */
#define CHECK(n, c) if (!(c)) return n

#ifdef __has_include
#if __has_include(<none.h>)
#include <none.h>
#endif
#endif

#ifdef NOT_DEFINED
#if NOT_DEFINED("x.h") || (1
int wrong = 1;
#elif 1/0
int wrong = 2;
#else
int wrong = 3;
#endif
#endif

#define DIVISOR 0
#if DIVISOR == 0
int taken = 1;
#elif 100 / DIVISOR > 1
int taken = 2;
#elif 1 %
int taken = 3;
#else
int taken = 4;
#endif

/* The inner conditional ends at its own #endif: the outer group goes on
   being skipped, and its #else is the one that is taken. */
#if 0
#if F(
#else
int nested = 1;
#endif
int nested = 2;
#else
int nested = 3;
#endif

/* An #elif whose conditional has taken no group is evaluated. */
#if 0
int chosen = 1;
#elif DIVISOR + 5 == 5
int chosen = 2;
#endif

int main(void)
{
#ifdef NOT_DEFINED
    return wrong;
#endif
    CHECK(1, taken == 1);
    CHECK(2, nested == 3);
    CHECK(3, chosen == 2);
    return 0;
}
