/* Function-like macros: nesting, variadic arguments, pasting, stringizing. */
#include <types.h>

/* Builds a record and its getters from pasted names, then feeds nested macro results into
   arithmetic, so a wrong expansion changes a value or breaks the syntax. */
#define ADD(a, b) ((a) + (b))
#define MUL(a, b) ((a) * (b))
#define POLY(x) ADD(MUL(x, x), ADD(x, 1))
#define FIELD(name) int field_##name
#define GETTER(name) \
  static int get_##name(const struct record *r) { return r->field_##name; }
#define CALL(fn, ...) fn(__VA_ARGS__)
#define LOG(level, ...) log_message(level, __VA_ARGS__)
#define EMPTY
#define IDENTITY(x) x
#define TWICE(x) ((x) + (x))
/* A macro is not expanded again inside its own expansion, so SELF stays a plain name and can be
   declared as a variable in compute(). */
#define SELF SELF
#define NUMBER(n) n##u

struct record {
  FIELD(id);
  FIELD(size);
  EMPTY
};

GETTER(id)
GETTER(size)

int log_message(int level, const char *format, ...);
int combine(int a, int b, int c);

int compute(const struct record *r) {
  int p = POLY(3);
  /* The inner call gives 1 + 2 = 3 and the outer one 9 + 4 = 13, the same as p. */
  int q = POLY(POLY(1));
  int t = TWICE(TWICE(p));
  int c = CALL(combine, p, q, t);
  int planted_local_1 = planted_after_nested_calls;
  LOG(1, "values %d %d",
      p,
      q);
  int u = planted_after_variadic_over_lines;
  int SELF = 0;
  unsigned n = NUMBER(42);
  return IDENTITY(c) + get_id(r) + get_size(r) + SELF + (int)n + planted_local_1 + u;
}

int more(int x) {
  /* The inner parentheses keep the comma from splitting the argument in two. */
  return ADD(x, /* a comment in an argument */ 1) + IDENTITY((x, x)) +
         planted_in_second_function;
}

#define NEG -1
#define SUB(a, b) a-b
#define DEREF *p

/* Tokens from different expansions must stay apart: joined minus signs would read as a decrement,
   and a slash joined to the star would open a comment. With *p equal to 2 the result is 1 + 2 + 2
   = 5. */
int negate(int *p) { return -NEG + SUB(1, -1) + 4/DEREF; }
