// Classification of words, typing of integer, character and floating
// constants, and decoding of string-literal bodies for the C scanner.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "symbols/builtin.h"
#include "common/cerror.h"
#include "front/const.h"
#include "common/escape.h"
#include "front/cparse.h"
#include "front/pcodehl.h"
#include "front/scan.h"
#include "front/scan_asm.h"

const keyword_t keywords[] = {
    {"auto", T_AUTO},
    {"break", T_BREAK},
    {"case", T_CASE},
    {"char", T_CHAR},
    {"const", T_CONST},
    {"continue", T_CONTINUE},
    {"default", T_DEFAULT},
    {"do", T_DO},
    {"double", T_DOUBLE},
    {"else", T_ELSE},
    {"enum", T_ENUM},
    {"extern", T_EXTERN},
    {"far", T_FAR},
    {"float", T_FLOAT},
    {"for", T_FOR},
    {"goto", T_GOTO},
    {"if", T_IF},
    {"int", T_INT},
    {"long", T_LONG},
    {"near", T_NEAR},
    {"overlay", T_OVERLAY},
    {"ram", T_RAM},
    {"register", T_REGISTER},
    {"return", T_RETURN},
    {"rom", T_ROM},
    {"short", T_SHORT},
    {"signed", T_SIGNED},
    {"sizeof", T_SIZEOF},
    {"static", T_STATIC},
    {"struct", T_STRUCT},
    {"switch", T_SWITCH},
    {"typedef", T_TYPEDEF},
    {"union", T_UNION},
    {"unsigned", T_UNSIGNED},
    {"void", T_VOID},
    {"volatile", T_VOLATILE},
    {"while", T_WHILE},
    {nullptr, 0},
};

// A keyword of the table with the length of its text.
struct sized_keyword {
  size_t length;
  const keyword_t *row;
};

// The keyword the word of `length` characters spells, null for none. Only
// the keywords with the word's first character and length are compared;
// they are listed per character once.
static const keyword_t *s_keyword(const char *word, size_t length) {
  static const std::vector<std::vector<sized_keyword>> by_first = [] {
    std::vector<std::vector<sized_keyword>> lists(256);
    for (const keyword_t *row = keywords; row->text != nullptr; ++row)
      lists[static_cast<unsigned char>(row->text[0])].push_back({std::strlen(row->text), row});
    return lists;
  }();
  for (const sized_keyword &k : by_first[static_cast<unsigned char>(word[0])])
    if (k.length == length && std::memcmp(k.row->text, word, length) == 0)
      return k.row;
  return nullptr;
}

// Classifies the word in `yytext`: mnemonic (inside in-line assembly only),
// keyword, builtin word, visible typedef name or identifier.
int check_type() {
  if (in_asm && scan_is_mnemonic(yytext)) {
    lineno_t where = getLineno(yylineno, yyfilename);
    semval_set_ptr(yylval, 0, scan_copy(yytext, yyleng));
    yylval.w[1] = static_cast<semword_t>(where.line);
    semval_set_ptr(yylval, 2, where.file);
    return T_MNEMONIC;
  }
  // A keyword carries no text: nothing reads it, so no copy is made.
  if (const keyword_t *row = s_keyword(yytext, static_cast<size_t>(yyleng))) {
    yylval.w[0] = 0;
    return row->token;
  }
  semval_set_ptr(yylval, 0, scan_copy(yytext, yyleng));
  if (const builtin_info_t *builtin = getBuiltinInfo(yytext))
    return builtin->token;
  if (typedef_record *record = lookup_typedef(yytext)) {
    semval_set_ptr(yylval, 1, record->type);
    return T_TYPEDEF_NAME;
  }
  return T_IDENTIFIER;
}

// Type code of an integer constant of value `v` by its form and suffix.
static uint32_t s_integer_code(uint32_t v, bool decimal, bool u_flag, bool l_flag) {
  if (l_flag) {
    if (u_flag)
      return CONST_ULONG;
    // Like an unsuffixed one, a decimal constant stays signed; a
    // hexadecimal, octal or binary one beyond a long is unsigned long.
    return decimal || v < 2147483648u ? CONST_LONG : CONST_ULONG;
  }
  if (u_flag) {
    if (v <= 255u)
      return CONST_UCHAR;
    if (v <= 65535u)
      return CONST_UINT;
    if (v < 16777216u)
      return CONST_USHORTLONG;
    return CONST_ULONG;
  }
  if (decimal) {
    // A decimal constant without "U" never gets an unsigned code.
    if (v <= 127u)
      return CONST_SCHAR;
    if (v <= 32767u)
      return CONST_INT;
    if (v < 8388608u)
      return CONST_SHORTLONG;
    return CONST_LONG;
  }
  if (v <= 127u)
    return CONST_SCHAR;
  if (v <= 255u)
    return CONST_UCHAR;
  if (v <= 32767u)
    return CONST_INT;
  if (v <= 65535u)
    return CONST_UINT;
  if (v <= 8388607u)
    return CONST_SHORTLONG;
  if (v <= 16777215u)
    return CONST_USHORTLONG;
  if (v < 2147483648u)
    return CONST_LONG;
  return CONST_ULONG;
}

void scan_type_integer_text(char *text) {
  for (char *p = text; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z')
      *p = static_cast<char>(*p - 'a' + 'A');
  const char *suffix = std::strpbrk(text, "UL");
  bool u_flag = suffix != nullptr && std::strchr(suffix, 'U') != nullptr;
  bool l_flag = suffix != nullptr && std::strchr(suffix, 'L') != nullptr;
  // A leading zero makes the constant octal, even when 8 or 9 follows.
  bool decimal = text[0] != '0' && text[0] != '\0' && text[1] != 'B' && text[1] != 'X';

  // The host's unsigned long is wider than the target's: values beyond 32
  // bits are held at 4294967295 rather than cut to their low bits, and
  // the constant is then an unsigned long whatever its form and suffix,
  // so that it keeps the largest value rather than reading as -1.
  errno = 0;
  unsigned long long value;
  if (text[0] == '0' && text[1] == 'B')
    value = std::strtoull(text + 2, nullptr, 2);
  else
    value = std::strtoull(text, nullptr, 0);
  if (errno == ERANGE || value > 0xFFFFFFFFull) {
    post_error(MSG_INTEGER_CONSTANT_TOO_LARGE);
    semval_set_const(yylval, const_make(CONST_ULONG, 0xFFFFFFFFu));
    return;
  }

  uint32_t v = static_cast<uint32_t>(value);
  semval_set_const(yylval, const_make(s_integer_code(v, decimal, u_flag, l_flag), v));
}

// Types the integer constant in `yytext`.
void integer_constant() { scan_type_integer_text(yytext); }

// Types the floating constant in `yytext`: single precision, suffix ignored.
void float_constant() {
  float f = static_cast<float>(std::strtod(yytext, nullptr));
  semval_set_const(yylval, typed_const_t{CONST_FLOAT, {.word = const_float_bits(f)}});
}

// Value of a numeric escape read with strtol in `base`, held at the limits
// of the target's 32-bit long as its strtol holds them: the host's long is
// wider, and '\x100000000' must not give the low byte of a 33-bit value.
static long s_escape_value(const std::string &digits, int base) {
  long value = std::strtol(digits.c_str(), nullptr, base);
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return value;
}

// Types the character constant in `yytext` as an unsigned char.
void character_constant() {
  const char *body = yytext;
  const char *end = yytext + yyleng - 1; // the closing apostrophe
  if (*body == 'L')
    ++body;
  ++body; // the opening apostrophe
  long value;
  if (*body != '\\') {
    value = static_cast<unsigned char>(*body);
  } else {
    char kind = body[1];
    // The rest after the escape letter, cut at the closing apostrophe.
    std::string rest(body + 2, body + 2 <= end ? end : body + 2);
    switch (kind) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      value = s_escape_value(std::string(body + 1, end), 8);
      break;
    case 'x':
      value = s_escape_value(rest, 16);
      break;
    default:
      value = simple_escape_value(kind);
      if (value < 0) {
        value = 0;
        post_error(MSG_UNKNOWN_ESCAPE, std::string(body, end).c_str());
      }
      break;
    }
  }
  semval_set_const(yylval, const_make(CONST_UCHAR, static_cast<uint32_t>(value) & 0xFFu));
}

int hex2bin(int c) {
  int value = hex_digit_value(static_cast<char>(c));
  return value < 0 ? 0 : value;
}

int oct2bin(int c) { return (c >= '0' && c <= '7') ? c - '0' : 0; }

unsigned char esc(const char **cursor, const char *end) {
  const char *p = *cursor;
  if (*p != '\\' || p + 1 >= end) {
    *cursor = p + 1;
    return static_cast<unsigned char>(*p);
  }
  ++p; // the backslash
  char c = *p++;
  unsigned value;
  switch (c) {
  case 'a':
  case 'A':
    value = 7;
    break;
  case 'b':
  case 'B':
    value = 8;
    break;
  case 'e':
  case 'E':
    value = 27;
    break;
  case 'f':
  case 'F':
    value = 12;
    break;
  case 'n':
  case 'N':
    value = 10;
    break;
  case 'r':
  case 'R':
    value = 13;
    break;
  case 't':
  case 'T':
    value = 9;
    break;
  case 'v':
  case 'V':
    value = 11;
    break;
  case 'x':
  case 'X':
    value = 0;
    for (int n = 0; n < 3 && p < end && hex_digit_value(*p) >= 0; ++n)
      value = value * 16u + static_cast<unsigned>(hex2bin(*p++));
    break;
  case '^':
    // A circumflex at the end of the body has no character to control: it
    // stands for itself, so the closing quote is never taken.
    if (p >= end) {
      value = '^';
      break;
    }
    c = *p++;
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    value = static_cast<unsigned>(static_cast<unsigned char>(c)) - 64u;
    break;
  case '0':
  case '1':
  case '2':
  case '3':
  case '4':
  case '5':
  case '6':
  case '7':
    value = static_cast<unsigned>(oct2bin(c));
    for (int n = 1; n < 3 && p < end && *p >= '0' && *p <= '7'; ++n)
      value = value * 8u + static_cast<unsigned>(oct2bin(*p++));
    break;
  default:
    value = static_cast<unsigned char>(c);
    break;
  }
  *cursor = p;
  return static_cast<unsigned char>(value & 0xFFu);
}

size_t convert_escape_sequences(char *buffer, const char *text, size_t length) {
  if (length < 2)
    return 0;
  const char *p = text + 1;            // after the opening quote
  const char *end = text + length - 1; // the closing quote
  size_t n = 0;
  while (p < end) {
    // The characters up to the next backslash stand for themselves: a long
    // literal is mostly such a run, copied at once.
    const void *slash = std::memchr(p, '\\', static_cast<size_t>(end - p));
    const char *stop = slash != nullptr ? static_cast<const char *>(slash) : end;
    std::memcpy(buffer + n, p, static_cast<size_t>(stop - p));
    n += static_cast<size_t>(stop - p);
    p = stop;
    if (p < end)
      buffer[n++] = static_cast<char>(esc(&p, end));
  }
  return n;
}
