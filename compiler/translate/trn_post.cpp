// String literals with the merging of equal ones, and the end of the
// translation unit: interrupt records, the checks of static functions and
// the string-literal table's section.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cerror.h"
#include "options/options.h"
#include "front/pragma_record.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

void sPostProcessInterruptList();

// One literal of the table: an owned copy of its bytes and its symbol.
struct string_entry {
  char *bytes;
  uint32_t length;
  symbol_t *sym;
};

// The string-literal table, newest last.
static std::vector<string_entry> sStringLiteralTable;
// The symbol of the first entry of each text in the table, so that merging
// a literal does not compare it with every literal before it.
static std::unordered_map<std::string_view, symbol_t *> sFirstStringOfText;

// The identifier of a string literal's symbol: an equal literal's symbol
// when merging is on, else a new "__string_%d" symbol. The symbol keeps the
// table's copy of the bytes, which lives for the whole run.
pcodell_t *trnStringLiteral(const char *bytes, uint32_t length, int32_t line, const char *file) {
  KR_ASSERT(bytes != nullptr);
  symbol_t *sym = nullptr;
  if (trn_options().merge_duplicate_strings_flag) {
    auto found = sFirstStringOfText.find(std::string_view(bytes, length));
    if (found != sFirstStringOfText.end())
      sym = found->second;
  }
  if (sym == nullptr) {
    char *copy = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
    if (copy == nullptr) {
      post_error(MSG_OUT_OF_MEMORY);
      KR_ASSERT(!"out of memory");
    }
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    sym = sym_string_symbol(length, trnGetDefaultRange(trn_options(), ROM_LOC));
    sym->literal = copy;
    sym->literal_length = length;
    sStringLiteralTable.push_back({copy, length, sym});
    sFirstStringOfText.emplace(std::string_view(copy, length), sym);
  }
  ++sym->use_count;
  pcodell_t *node = ll_ident(sym, line, file);
  node->type = type_copy(sym->data.var.type);
  return node;
}

// The ".stringtable" section statement with the images of the used
// literals, which join the master list; null without literals.
static pcodell_t *sPostProcessStringLiteralTable() {
  if (sStringLiteralTable.empty())
    return nullptr;
  semval_t record;
  semval_clear(record);
  record.w[PRAGMA_W_KIND] = PRAGMA_SECTION;
  record.w[PRAGMA_W_SECTION_KIND] = SCN_ROMDATA;
  semval_set_ptr(record, PRAGMA_W_NAME, ".stringtable");
  pcodell_t *section = ll_pragma(record, NO_LINENO);
  for (auto it = sStringLiteralTable.rbegin(); it != sStringLiteralTable.rend(); ++it) {
    if (it->sym->use_count == 0)
      continue;
    ll_initialize_string_literal(it->sym);
    sym_declare_symbol(it->sym, 1, NO_LINENO);
  }
  return section;
}

// Functions already reported, so that a function declared more than once
// (and so listed more than once) is reported once.
static std::set<const symbol_t *> s_reported_functions;

// Reports a static function that is used but not defined, defined but not
// used, or neither.
static void s_check_static_function(symbol_t *function) {
  if (!s_reported_functions.insert(function).second)
    return;
  bool defined = (function->decl_flags & DECL_FUNCTION_DEFINED) != 0;
  bool used = function->use_count != 0;
  if (used && !defined)
    post_error(MSG_STATIC_FUNCTION_UNDEFINED, function->name);
  else if (defined && !used)
    post_error(MSG_STATIC_FUNCTION_NOT_REFERENCED, function->name);
  else if (!defined && !used)
    post_error(MSG_STATIC_FUNCTION_NOT_DEFINED, function->name);
}

// The end of the translation unit: the interrupt records, the checks of the
// static functions, the other functions' parameter aliases and the
// string-literal table's statement at the end.
stmt *trnPostProcess(stmt *list) {
  sPostProcessInterruptList();
  trn_for_each_static_function(s_check_static_function);
  sPostProcessNonStaticFunctions();
  pcodell_t *strings = sPostProcessStringLiteralTable();
  if (strings != nullptr) {
    if (list == nullptr)
      list = stmtCreate(strings);
    else
      stmtAppend(list, stmtCreate(strings));
  }
  return list;
}
