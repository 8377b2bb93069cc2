// Text side of the instruction-set library: mnemonic lookup and the bounded
// formatting shared by the disassemblers.
#include "device/mginst_family.h"

#include <cstdio>
#include <cstring>

#include "device/mg_assert.h"

// Upper-case form of an ASCII letter; every other byte is itself.
static char s_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the texts are equal apart from the case of letters.
static bool s_same_name(const char *a, const char *b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (s_upper(*a) != s_upper(*b))
      return false;
  return *a == *b;
}

// Looks a mnemonic up in the table; blanks are not trimmed, so a name with a
// trailing blank is found nowhere. Extended rows count only with the flag.
int mgLookup(const MgTable &table, const char *mnemonic, InstType *type, int extended) {
  for (size_t i = 0; i < table.count; ++i) {
    const MgPattern &p = table.patterns[i];
    if (p.extended && !extended)
      continue;
    if (s_same_name(mnemonic, getInstName(p.type))) {
      *type = p.type;
      return 1;
    }
  }
  return 0;
}

// Appends text to buf, cutting it where buf ends.
void mgAppend(char *buf, size_t bufsize, const char *text) {
  size_t used = std::strlen(buf);
  if (used + 1 >= bufsize)
    return;
  std::snprintf(buf + used, bufsize - used, "%s", text);
}

// Starts buf with the mnemonic left-aligned in 10 columns; a longer name is
// written whole.
void mgDisasmName(InstType type, char *buf, size_t bufsize) {
  std::snprintf(buf, bufsize, "%-10s", getInstName(type));
}

// The padded name, then each operand the word's type has as its raw value:
// the first as 0x.., the others as ,0x.. .
const char *mgDisasmPlain(const MgTable &table, uint16_t word, char *buf, size_t bufsize, char *tmp,
                          size_t tmpsize) {
  const MgPattern &p = mgDecode(table, word);
  mgDisasmName(p.type, buf, bufsize);
  for (int k = 0; k < 3; ++k) {
    if (p.op[k].kind != MG_FIELD)
      continue;
    unsigned long value = mgFieldGet(p.op[k], word);
    std::snprintf(tmp, tmpsize, k == 0 ? "0x%lx" : ",0x%lx", value);
    mgAppend(buf, bufsize, tmp);
  }
  return buf;
}
