// Character-level helpers shared by the compiler's scanner and the
// preprocessor's constant evaluation.
#include "common/escape.h"

// Both functions answer through the return value alone. A recognised character gives a number that
// is never negative, which leaves -1 free to mean no match.
int simple_escape_value(char letter) {
  switch (letter) {
  case '"':
  case '\'':
  case '?':
  case '\\':
    return static_cast<unsigned char>(letter);
  case 'a':
    return 7;
  case 'b':
    return 8;
  case 'f':
    return 12;
  case 'n':
    return 10;
  case 'r':
    return 13;
  case 't':
    return 9;
  case 'v':
    return 11;
  default:
    return -1;
  }
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  // For example, 'c' gives 'c' - 'a' + 10 = 12.
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
