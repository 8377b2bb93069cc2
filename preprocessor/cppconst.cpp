// Values of the constants in #if and #line lines: character constants,
// integers with their C prefixes and suffixes, and floating constants.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cerror.h"
#include "cpp.h"
#include "common/escape.h"

// Value of a character constant (with its quotes, and an optional "L").
cpp_value cpp_character_value(const char *text) {
  if (*text == 'L')
    ++text;
  // The text between the quotes.
  std::string inner(text + 1);
  if (!inner.empty() && inner.back() == '\'')
    inner.pop_back();

  cpp_value v;
  if (inner.empty() || inner[0] != '\\') {
    v.type = SINT;
    v.ival = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(inner.empty() ? 0 : inner[0])));
    return v;
  }

  v.type = UINT;
  char e = inner.size() > 1 ? inner[1] : '\0';
  uint32_t n = 0;
  if (e >= '0' && e <= '9') {
    for (size_t i = 1; i < inner.size() && inner[i] >= '0' && inner[i] <= '7'; ++i)
      n = n * 8 + static_cast<uint32_t>(inner[i] - '0');
  } else if (e == 'x') {
    for (size_t i = 2; i < inner.size() && hex_digit_value(inner[i]) >= 0; ++i)
      n = n * 16 + static_cast<uint32_t>(hex_digit_value(inner[i]));
  } else {
    int simple = simple_escape_value(e);
    if (simple < 0)
      post_error(MSG_UNKNOWN_ESCAPE, inner.c_str());
    n = simple < 0 ? 0 : static_cast<uint32_t>(simple);
  }
  v.ival = n;
  return v;
}

// Reads digits of a base from `p` into a 64-bit value that saturates above
// 32 bits; stops at the first character that is not a digit of the base.
static uint64_t s_read_digits(const char *p, int base) {
  const uint64_t cap = 0x100000000ull;
  uint64_t n = 0;
  for (; *p; ++p) {
    int d = hex_digit_value(*p);
    if (d < 0 || d >= base)
      break;
    n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (n > cap)
      n = cap;
  }
  return n;
}

// Value and type of an integer constant with its prefix and suffixes.
cpp_value cpp_integer_value(const char *text, int decimal) {
  size_t len = std::strlen(text);
  bool is_unsigned = false;
  while (len > 0 && std::strchr("uUlL", text[len - 1])) {
    if (text[len - 1] == 'u' || text[len - 1] == 'U')
      is_unsigned = true;
    --len;
  }
  std::string digits(text, len);

  cpp_value v;
  if (decimal) {
    uint64_t n = s_read_digits(digits.c_str(), 10);
    if (is_unsigned) {
      v.type = UINT;
      v.ival = n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
    } else {
      v.type = SINT;
      v.ival = n > 0x7FFFFFFFull ? 0x7FFFFFFFu : static_cast<uint32_t>(n);
    }
    return v;
  }

  uint64_t n;
  if (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X'))
    n = s_read_digits(digits.c_str() + 2, 16);
  else if (digits.size() > 1 && (digits[1] == 'b' || digits[1] == 'B'))
    n = s_read_digits(digits.c_str() + 2, 2);
  else
    n = s_read_digits(digits.c_str(), 8);
  if (n > 0xFFFFFFFFull)
    n = 0xFFFFFFFFull;
  v.ival = static_cast<uint32_t>(n);
  v.type = (is_unsigned || n >= 0x80000000ull) ? UINT : SINT;
  return v;
}

// Value of a floating constant, read as a double.
cpp_value cpp_float_value(const char *text) {
  cpp_value v;
  v.type = FLOAT;
  v.fval = std::strtod(text, nullptr);
  return v;
}
