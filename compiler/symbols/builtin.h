// Builtin words the scanner recognises, and the list through which the code
// generator hands the labels of "__builtin_enum_label" statements to the
// object writer.
#pragma once

#include <cstdint>

struct symbol_t;

// Tokens of the two builtin words.
constexpr int BUILTIN_ENUM_LABEL_TOKEN = 2001;
constexpr int BUILTIN_ITTYPE_TOKEN = 2002;

struct builtin_info_t {
  const char *name; // null in the row that ends the table
  int token;
};

// The builtin words, ended by a row with a null name.
extern const builtin_info_t builtinInfo[];

// One label of a "__builtin_enum_label" statement.
struct builtin_enum_label_info_t {
  symbol_t *symbol;
  int32_t line;
  char *file; // owned copy
  builtin_enum_label_info_t *next;
};

// Newest entry first.
extern builtin_enum_label_info_t *builtinEnumLabelInfoHead;

// Row of `builtinInfo` whose name equals `name` exactly, or null.
const builtin_info_t *getBuiltinInfo(const char *name);

void addBuiltinEnumLabelInfo(symbol_t *symbol, int32_t line, const char *file);
symbol_t *getBuiltinEnumLabelSymbol(int32_t line, const char *file);
void removeEnumLabelInfo(int32_t line, const char *file);
void freeBuiltinDataStructures();
