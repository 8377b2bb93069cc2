/* Register access, masks and a small state machine. */
#include <types.h>
#include <regs.h>
#include "local.h"

/* Combines the register macros of regs.h with a state machine whose state lives in a static
   variable of step(), so each call continues from the one before and its result depends on the
   earlier inputs. */
#define COUNT 8
#define SQUARE(x) ((x) * (x))
#define MAX(a, b) ((a) > (b) ? (a) : (b))
#define CAT(a, b) a##b
#define STR(s) #s

/* Pasting yields STATE_IDLE, STATE_RUN and STATE_STOP, numbered 0 to 2, the names that
   next_state() switches on. */
enum state { CAT(STATE_, IDLE), CAT(STATE_, RUN), CAT(STATE_, STOP), STATE_LAST };

/* The largest entry is 49, which fits a uint8. */
static const uint8 squares[COUNT] = {SQUARE(0), SQUARE(1), SQUARE(2), SQUARE(3),
                                     SQUARE(4), SQUARE(5), SQUARE(6), SQUARE(7)};
static const char *const names[] = {STR(idle), STR(run), STR(stop)};
static int planted_var_1 = planted_after_includes;

static enum state next_state(enum state s, int input) {
  switch (s) {
  case STATE_IDLE:
    return input ? STATE_RUN : STATE_IDLE;
  case STATE_RUN:
    return input > LOCAL_LIMIT ? STATE_STOP : STATE_RUN;
  default:
    return STATE_IDLE;
  }
}

int step(int input) {
  static enum state s = STATE_IDLE;
  int limited = MAX(input,
                    0);
  int value = planted_after_multiline_call;
  s = next_state(s, CLAMP(limited, 0,
                          LOCAL_LIMIT));
  PORTA = (uint8)s;
  /* MASK(7, 4) is (16 - 1) << 4, or 0xF0. */
  TRISB = (uint8)MASK(7, 4);
  /* A comment over
     several lines. */
  return planted_after_comment + squares[s % COUNT] + (int)ARRAY_SIZE(names) + value;
}

uint8 status_bits(uint8 reg) {
  /* Keeps bits 0 and 2 only, so 0xFF becomes 0x05. */
  return (uint8)(reg & STATUS_MASK);
}

int pointer_size(void) { return PTR_SIZE; }

struct point origin(void) {
  struct point p = {0, 0};
  p.x = planted_at_end;
  return p;
}
