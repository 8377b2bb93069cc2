// Heap copies made by the scanner and source positions.
#include <cstdlib>
#include <cstring>

#include "common/cerror.h"
#include "front/cparse.h"
#include "front/scan.h"

// Reports exhausted memory: the fatal message 101 ends the compilation.
[[noreturn]] static void s_out_of_memory() {
  post_error(MSG_OUT_OF_MEMORY);
  _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
}

char *scan_copy(const char *bytes, size_t length) {
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (copy == nullptr)
    s_out_of_memory();
  std::memcpy(copy, bytes, length);
  copy[length] = '\0';
  return copy;
}

char *scan_zeroed(size_t size) {
  char *block = static_cast<char *>(std::calloc(size == 0 ? 1 : size, 1));
  if (block == nullptr)
    s_out_of_memory();
  return block;
}

// Returns a source position with its own copy of the file name.
lineno_t getLineno(int32_t line, const char *file) {
  const char *name = file != nullptr ? file : "";
  return lineno_t{line, scan_copy(name, std::strlen(name))};
}

void scan_release_value(int token, semval_t *value) {
  switch (token) {
  case T_MNEMONIC:
    std::free(semval_ptr<char>(*value, 2));
    semval_set_ptr<char>(*value, 2, nullptr);
    [[fallthrough]];
  case T_IDENTIFIER:
  case T_STRING:
  case T_TYPEDEF_NAME:
  case T_ASM_LABEL:
  case T_BUILTIN_ENUM_LABEL:
  case T_BUILTIN_ITTYPE:
    std::free(semval_ptr<char>(*value, 0));
    semval_set_ptr<char>(*value, 0, nullptr);
    break;
  default:
    // A keyword carries no text.
    break;
  }
}
