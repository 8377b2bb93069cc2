// Small helpers shared by the converter's classes.
#include "converter/util.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

// Reverses the byte order of a 32-bit value.
int32_t swapBytes(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  return static_cast<int32_t>(v);
}

// Reads an unsigned number in `base` as a 32-bit strtoul does: blanks, an
// optional sign (a minus negates modulo 2^32), then digits; an overflow gives
// the largest value and no digits give 0.
static uint32_t s_read_unsigned(const char *p, int base) {
  while (std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // strtoull would skip blanks or take a second sign here; strtoul does not.
  if (*p == '+' || *p == '-' || std::isspace(static_cast<unsigned char>(*p)))
    return 0;
  char *end = nullptr;
  errno = 0;
  unsigned long long magnitude = std::strtoull(p, &end, base);
  if (end == p)
    return 0;
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull)
    return 0xFFFFFFFFu;
  uint32_t value = static_cast<uint32_t>(magnitude);
  return negative ? 0u - value : value;
}

// Reads a hexadecimal ("0x...") or decimal number from a text.
uint32_t str2ul(const std::string &text) {
  if (text.size() >= 3 && (text[1] == 'x' || text[1] == 'X'))
    return s_read_unsigned(text.c_str() + 2, 16);
  return s_read_unsigned(text.c_str(), 10);
}

// Reads one token, honouring double-quoted stretches.
bool extractToken(std::istream &in, std::string &token) {
  token.clear();
  while (in.good()) {
    int c = in.peek();
    if (c == std::char_traits<char>::eof() || !std::isspace(c))
      break;
    in.get();
  }
  bool quoted = false;
  bool added = false;
  for (;;) {
    int c = in.get();
    if (c == std::char_traits<char>::eof() || !in)
      return added && !quoted;
    if (quoted) {
      if (c == '"')
        quoted = false;
      else {
        token += static_cast<char>(c);
        added = true;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (std::isspace(c)) {
      if (added)
        return true;
      // A blank after an empty quoted pair: the token so far is empty.
      return false;
    } else {
      token += static_cast<char>(c);
      added = true;
    }
  }
}

// Drops every double-quote character.
std::string unquote(const std::string &text) {
  std::string result;
  for (char c : text)
    if (c != '"')
      result += c;
  return result;
}

// Adds a double quote before and after the text.
std::string quote(const std::string &text) { return "\"" + text + "\""; }

// Splits a text at every separator.
std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty())
    pieces.push_back(piece);
  return pieces;
}
