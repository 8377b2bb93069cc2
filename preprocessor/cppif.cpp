// The #if evaluator of krcpp (a recursive-descent parser over the scanner's
// tokens that computes while it parses) and the conditional directives.
//
// Integers are 32 bits wide and wrap around; they are held as their unsigned
// bits so that no operation of the evaluator is undefined in C++: division by
// zero is caught before it happens, the most negative value divided by -1
// wraps, and shift counts are taken modulo 32.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/cerror.h"
#include "cpp.h"

cpp_value val;

// Current token of the expression being parsed.
static int curtok = -1;

// Conditionals opened by #if, #ifdef and #ifndef and not yet closed by a
// matched #endif, wherever they were met.
static int level = 0;

// Operands nested in one another (unary operators, parentheses, "?:") at
// which evaluation stops: each level recurses, and the stack is finite.
static constexpr int MAX_EXPR_NESTING = 1000;
static int s_nesting = 0;

static cpp_value s_compound(int flag);
static cpp_value s_conditional(int flag);

// Counts one level of nesting for as long as it lives; past the limit the
// line is refused with error 1000 and the run ends through the abort point.
namespace {
struct s_nesting_guard {
  s_nesting_guard() {
    if (++s_nesting > MAX_EXPR_NESTING) {
      --s_nesting; // this level is not entered; the ones below unwind
      post_error(MSG_ERROR_TEXT,
                 ("expression nested more than " + std::to_string(MAX_EXPR_NESTING) + " levels deep").c_str());
      throw cerror_abort{};
    }
  }
  ~s_nesting_guard() { --s_nesting; }
  s_nesting_guard(const s_nesting_guard &) = delete;
  s_nesting_guard &operator=(const s_nesting_guard &) = delete;
};
} // namespace

// Reads the next token.
static void s_advance() { curtok = cpp_lex(); }

// True when the current token is `token`.
static bool s_match(int token) { return curtok == token; }

static int s_curtok() { return curtok; }

// A SINT value.
static cpp_value s_sint(int32_t n) {
  cpp_value v;
  v.type = SINT;
  v.ival = static_cast<uint32_t>(n);
  return v;
}

static int32_t s_signed(const cpp_value &v) { return static_cast<int32_t>(v.ival); }

// True when an integer value is 0 or a floating value equals 0.0 (a NaN is
// not zero).
static bool s_is_constant_zero(const cpp_value &v) {
  if (v.type == FLOAT)
    return v.fval == 0.0L;
  return v.ival == 0;
}

// The value as a floating number: a SINT as signed, a UINT as unsigned.
static long double s_as_float(const cpp_value &v) {
  if (v.type == FLOAT)
    return v.fval;
  if (v.type == SINT)
    return static_cast<long double>(s_signed(v));
  return static_cast<long double>(v.ival);
}

// Converts both operands of a two-operand operator to their common type.
static void s_arithmetic_conversions(cpp_value &l, cpp_value &r) {
  if (l.type == FLOAT || r.type == FLOAT) {
    l.fval = s_as_float(l);
    r.fval = s_as_float(r);
    l.type = r.type = FLOAT;
  } else if (l.type == UINT || r.type == UINT) {
    l.type = r.type = UINT;
  }
}

// primary: identifier (0), constant, or a parenthesized expression.
static cpp_value s_primary(int flag) {
  cpp_value v;
  if (s_match(TOK_IDENTIFIER)) {
    v = s_sint(0);
  } else if (s_match(TOK_NUMBER)) {
    v = val;
  } else if (s_match('(')) {
    s_advance();
    v = s_compound(flag);
    if (!s_match(')'))
      post_error(MSG_SYNTAX_TOKEN_EXPECTED, "')'");
  } else {
    post_error(MSG_SYNTAX_TOKEN_EXPECTED, "constant");
    v = s_sint(0);
  }
  s_advance();
  return v;
}

// unary: + - ~ ! applied to a unary, or a primary.
static cpp_value s_unary(int flag) {
  s_nesting_guard guard;
  int op = s_curtok();
  if (op != '+' && op != '-' && op != '~' && op != '!')
    return s_primary(flag);
  s_advance();
  cpp_value v = s_unary(flag);
  switch (op) {
  case '-':
    if (v.type == FLOAT)
      v.fval = -v.fval;
    else
      v.ival = 0u - v.ival;
    break;
  case '~':
    if (v.type == FLOAT) {
      post_error(MSG_BITWISE_NOT_OPERAND);
      v = s_sint(0);
    } else {
      v.ival = ~v.ival;
    }
    break;
  case '!':
    v = s_sint(s_is_constant_zero(v) ? 1 : 0);
    break;
  default:
    break;
  }
  return v;
}

// multiplicative: unary {* / % unary}; not computed while not evaluating.
static cpp_value s_multiplicative(int flag) {
  cpp_value l = s_unary(flag);
  while (s_match('*') || s_match('/') || s_match('%')) {
    int op = s_curtok();
    s_advance();
    cpp_value r = s_unary(flag);
    if (!flag)
      continue;
    s_arithmetic_conversions(l, r);
    if (op == '*') {
      if (l.type == FLOAT)
        l.fval *= r.fval;
      else
        l.ival *= r.ival;
      continue;
    }
    if (s_is_constant_zero(r)) {
      post_error(MSG_CONSTANT_DIVISION_BY_ZERO);
      continue;
    }
    if (op == '/') {
      if (l.type == FLOAT)
        l.fval /= r.fval;
      else if (l.type == UINT)
        l.ival /= r.ival;
      else if (s_signed(l) == INT32_MIN && s_signed(r) == -1)
        l.ival = static_cast<uint32_t>(INT32_MIN);
      else
        l.ival = static_cast<uint32_t>(s_signed(l) / s_signed(r));
    } else {
      if (l.type == FLOAT) {
        post_error(MSG_MODULUS_OPERANDS);
        l = s_sint(0);
      } else if (l.type == UINT) {
        l.ival %= r.ival;
      } else if (s_signed(r) == -1) {
        l.ival = 0;
      } else {
        l.ival = static_cast<uint32_t>(s_signed(l) % s_signed(r));
      }
    }
  }
  return l;
}

// additive: multiplicative {+ - multiplicative}.
static cpp_value s_additive(int flag) {
  cpp_value l = s_multiplicative(flag);
  while (s_match('+') || s_match('-')) {
    int op = s_curtok();
    s_advance();
    cpp_value r = s_multiplicative(flag);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT)
      l.fval = op == '+' ? l.fval + r.fval : l.fval - r.fval;
    else
      l.ival = op == '+' ? l.ival + r.ival : l.ival - r.ival;
  }
  return l;
}

// shift: additive {<< >> additive}; the count is taken modulo 32.
static cpp_value s_shift(int flag) {
  cpp_value l = s_additive(flag);
  while (s_match(TOK_SHL) || s_match(TOK_SHR)) {
    int op = s_curtok();
    s_advance();
    cpp_value r = s_additive(flag);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT) {
      post_error(MSG_SHIFT_OPERANDS);
      continue;
    }
    unsigned count = r.ival & 31u;
    if (op == TOK_SHL)
      l.ival <<= count;
    else if (l.type == UINT)
      l.ival >>= count;
    else
      l.ival = static_cast<uint32_t>(s_signed(l) >> count);
  }
  return l;
}

// Compares two converted operands; a NaN compares false.
static bool s_compare(int op, const cpp_value &l, const cpp_value &r) {
  if (l.type == FLOAT) {
    switch (op) {
    case '<':
      return l.fval < r.fval;
    case '>':
      return l.fval > r.fval;
    case TOK_LE:
      return l.fval <= r.fval;
    case TOK_GE:
      return l.fval >= r.fval;
    case TOK_EQ:
      return l.fval == r.fval;
    default:
      return l.fval != r.fval;
    }
  }
  if (l.type == UINT) {
    switch (op) {
    case '<':
      return l.ival < r.ival;
    case '>':
      return l.ival > r.ival;
    case TOK_LE:
      return l.ival <= r.ival;
    case TOK_GE:
      return l.ival >= r.ival;
    case TOK_EQ:
      return l.ival == r.ival;
    default:
      return l.ival != r.ival;
    }
  }
  int32_t a = s_signed(l), b = s_signed(r);
  switch (op) {
  case '<':
    return a < b;
  case '>':
    return a > b;
  case TOK_LE:
    return a <= b;
  case TOK_GE:
    return a >= b;
  case TOK_EQ:
    return a == b;
  default:
    return a != b;
  }
}

// relational: shift {< > <= >= shift}.
static cpp_value s_relational(int flag) {
  cpp_value l = s_shift(flag);
  while (s_match('<') || s_match('>') || s_match(TOK_LE) || s_match(TOK_GE)) {
    int op = s_curtok();
    s_advance();
    cpp_value r = s_shift(flag);
    s_arithmetic_conversions(l, r);
    l = s_sint(s_compare(op, l, r) ? 1 : 0);
  }
  return l;
}

// equality: relational {== != relational}.
static cpp_value s_equality(int flag) {
  cpp_value l = s_relational(flag);
  while (s_match(TOK_EQ) || s_match(TOK_NE)) {
    int op = s_curtok();
    s_advance();
    cpp_value r = s_relational(flag);
    s_arithmetic_conversions(l, r);
    l = s_sint(s_compare(op, l, r) ? 1 : 0);
  }
  return l;
}

// One bitwise level: operands of `next`, joined by `op`; a floating operand
// posts `message` and leaves the converted left operand.
static cpp_value s_bitwise(int flag, int op, cpp_value (*next)(int), int message) {
  cpp_value l = next(flag);
  while (s_match(op)) {
    s_advance();
    cpp_value r = next(flag);
    s_arithmetic_conversions(l, r);
    if (l.type == FLOAT) {
      post_error(message);
      continue;
    }
    if (op == '&')
      l.ival &= r.ival;
    else if (op == '^')
      l.ival ^= r.ival;
    else
      l.ival |= r.ival;
  }
  return l;
}

static cpp_value s_band(int flag) { return s_bitwise(flag, '&', s_equality, MSG_BITWISE_AND_OPERANDS); }
static cpp_value s_bxor(int flag) { return s_bitwise(flag, '^', s_band, MSG_BITWISE_XOR_OPERANDS); }
static cpp_value s_bor(int flag) { return s_bitwise(flag, '|', s_bxor, MSG_BITWISE_OR_OPERANDS); }

// logical-and: once an operand is zero the rest is only parsed.
static cpp_value s_land(int flag) {
  cpp_value l = s_bor(flag);
  while (s_match(TOK_ANDAND)) {
    s_advance();
    if (!flag || s_is_constant_zero(l)) {
      s_bor(0);
      l = s_sint(0);
    } else {
      cpp_value r = s_bor(1);
      l = s_sint(s_is_constant_zero(r) ? 0 : 1);
    }
  }
  return l;
}

// logical-or: once an operand is not zero the rest is only parsed.
static cpp_value s_lor(int flag) {
  cpp_value l = s_land(flag);
  while (s_match(TOK_OROR)) {
    s_advance();
    if (!flag || !s_is_constant_zero(l)) {
      s_land(0);
      l = s_sint(1);
    } else {
      cpp_value r = s_land(1);
      l = s_sint(s_is_constant_zero(r) ? 0 : 1);
    }
  }
  return l;
}

// conditional: logical-or [? expression : conditional].
static cpp_value s_conditional(int flag) {
  cpp_value c = s_lor(flag);
  if (!s_match('?'))
    return c;
  s_nesting_guard guard;
  s_advance();
  int middle_flag = (flag && !s_is_constant_zero(c)) ? 1 : 0;
  cpp_value middle = s_compound(middle_flag);
  if (!s_match(':')) {
    post_error(MSG_SYNTAX_TOKEN_EXPECTED, ":");
    return middle;
  }
  s_advance();
  if (!middle_flag)
    return s_conditional(1);
  s_conditional(0);
  return middle;
}

// expression: conditional {, conditional}; the value is the last one's.
static cpp_value s_compound(int flag) {
  cpp_value v = s_conditional(flag);
  while (s_match(',')) {
    s_advance();
    v = s_conditional(flag);
  }
  return v;
}

// Reads and evaluates a whole expression; the current token is then the
// first one after it.
static cpp_value s_expr(int flag) {
  s_advance();
  return s_compound(flag);
}

// Truth of a result: a floating value is true unless it equals 0.0.
static int s_truth(const cpp_value &v) { return s_is_constant_zero(v) ? 0 : 1; }

// Evaluates the rest of an #if or #elif line; the newline must follow.
static int s_if_line(const char *directive) {
  cpp_value v = s_expr(1);
  if (!s_match('\n'))
    post_error(MSG_MALFORMED_EXPRESSION, directive);
  cpp_lineno();
  return s_truth(v);
}

// Reads the rest of a conditional directive's line whose tokens mean nothing
// (the scanner is in ignored_line): only the nesting of a skipped group is
// kept, so nothing there is expanded, evaluated or reported. The marker is
// the one an evaluated line writes.
static void s_ignore_line() {
  int tok;
  do
    tok = cpp_lex();
  while (tok != '\n' && tok != 0);
  cpp_lineno();
}

// #if: opens a conditional and gives the truth of its expression; inside a
// skipped group (`ignored`) the expression is not read and the result is 0.
int cpp_if(bool ignored) {
  ++level;
  if (ignored) {
    s_ignore_line();
    return 0;
  }
  return s_if_line("#if");
}

// #elif: the truth of its expression, or -1 without an open conditional.
// After a taken group or inside a skipped one (`ignored`) the expression is
// not read and the result is 0.
int cpp_elif(bool ignored) {
  if (level == 0) {
    post_error(MSG_UNMATCHED_CONDITIONAL, "#elif");
    return -1;
  }
  if (ignored) {
    s_ignore_line();
    return 0;
  }
  return s_if_line("#elif");
}

// #ifdef and #ifndef: opens a conditional; 1 when the name is a macro.
// Inside a skipped group (`ignored`) nothing of the line is read and the
// result is 0.
int cpp_ifdef(bool ignored) {
  ++level;
  if (ignored)
    return 0;
  int tok = cpp_lex();
  if (tok != TOK_IDENTIFIER) {
    post_error(MSG_IDENTIFIER_EXPECTED, "#ifdef");
    return 0;
  }
  return macro_find(yytext) ? 1 : 0;
}

// Reads the rest of an #else or #endif line and checks its match; the rest
// of the line of one inside a skipped group (`ignored`) is not checked.
static int s_else_endif(const char *directive, bool ignored) {
  if (ignored) {
    s_ignore_line();
  } else {
    int tok = cpp_lex();
    if (tok != '\n')
      post_error(MSG_UNEXPECTED_INPUT, directive);
    cpp_lineno();
  }
  if (level == 0) {
    post_error(MSG_UNMATCHED_CONDITIONAL, directive);
    return -1;
  }
  return 0;
}

// #else: checks the rest of the line and the match.
int cpp_else(bool ignored) { return s_else_endif("#else", ignored); }

// #endif: checks the rest of the line and closes the conditional.
int cpp_endif(bool ignored) {
  int r = s_else_endif("#endif", ignored);
  if (r == 0)
    --level;
  return r;
}
