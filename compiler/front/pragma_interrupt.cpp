// "#pragma interrupt" and "#pragma interruptlow": the interrupt function,
// its temporaries section, and the save= and nosave= lists that decide which
// locations the function's context saving adds or leaves out.
#include <cstdlib>
#include <cstring>

#include "common/cerror.h"
#include "options/options.h"
#include "front/cparse.h"
#include "front/directive.h"
#include "front/pragma_record.h"
#include "front/pragma_internal.h"
#include "front/pragma_words.h"
#include "front/scan.h"

// The locations both builds know. ".tmpdata" and "MATH_DATA" are written
// in the section form, section("..."). STATUS's save word is each build's.
static const pragma_location_row s_locations[] = {
    {"WREG", SAVE_WREG, NOSAVE_WREG},
    {"BSR", SAVE_BSR, NOSAVE_BSR},
    {"FSR0", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR0L", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR0H", SAVE_FSR0, NOSAVE_FSR0},
    {"FSR2", SAVE_FSR2, -1},
    {"FSR2L", SAVE_FSR2, -1},
    {"FSR2H", SAVE_FSR2, -1},
    {"PROD", SAVE_PROD, NOSAVE_PROD},
    {"PRODL", SAVE_PROD, NOSAVE_PROD},
    {"PRODH", SAVE_PROD, NOSAVE_PROD},
    {"TBLPTR", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRL", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRH", SAVE_TBLPTR, NOSAVE_TBLPTR},
    {"TBLPTRU", SAVE_TBLPTRU, NOSAVE_TBLPTRU},
    {"TABLAT", SAVE_TABLAT, NOSAVE_TABLAT},
    {".tmpdata", SAVE_TMPDATA, NOSAVE_TMPDATA},
    {"MATH_DATA", SAVE_MATH_DATA, NOSAVE_MATH_DATA},
    {"PCLATH", SAVE_PCLATH, NOSAVE_PCLATH},
    {"PCLATU", SAVE_PCLATU, NOSAVE_PCLATU},
};

// The row of a location name (STATUS's made for the build), or null.
static const pragma_location_row *s_find_location(const char *name) {
  static const pragma_location_row status = {"STATUS", pragma_interrupt_rules.status_save, NOSAVE_STATUS};
  if (std::strcmp(name, "STATUS") == 0)
    return &status;
  const pragma_location_row *extra = pragma_interrupt_rules.extra;
  if (extra != nullptr && std::strcmp(extra->name, name) == 0)
    return extra;
  for (const pragma_location_row &row : s_locations)
    if (std::strcmp(row.name, name) == 0)
      return &row;
  return nullptr;
}

// True when `name` is one of the compiler-managed locations.
static bool s_is_managed(const char *name) {
  for (const char *const *p = compiler_managed_locations; *p != nullptr; ++p)
    if (std::strcmp(*p, name) == 0)
      return true;
  return false;
}

// True for the two sections that the flag words cover.
static bool s_is_flag_section(const char *name) {
  return std::strcmp(name, "MATH_DATA") == 0 || std::strcmp(name, ".tmpdata") == 0;
}

// Clears the thirteen save words.
static void s_clear_save_flags(semword_t *save) {
  for (int i = 0; i < SAVE_FLAG_COUNT; ++i)
    save[i] = 0;
}

// Clears the twelve nosave words.
static void s_clear_nosave_flags(semword_t *nosave) {
  for (int i = 0; i < NOSAVE_FLAG_COUNT; ++i)
    nosave[i] = 0;
}

// Sets the save word of a compiler-managed location. The context saving
// keeps these locations anyway, so naming one is redundant (2074), except
// the upper table and program-counter latches in the small memory model,
// where nothing else saves them.
static void s_set_save_flag(const char *name, semword_t *save) {
  bool upper_latch = std::strcmp(name, "TBLPTRU") == 0 || std::strcmp(name, "PCLATU") == 0;
  const pragma_location_row *row = s_find_location(name);
  if (row != nullptr && row->save >= 0)
    save[row->save] = 1;
  if (upper_latch && scan_options->memory_model == MEMORY_MODEL_SMALL)
    return;
  post_error(MSG_REDUNDANT_SAVE, name);
}

// Sets the nosave word of a location. WREG, BSR and STATUS of a
// high-priority interrupt live in shadow registers and cannot be left out
// (2076). A location also in the save list is an error (1228).
static void s_set_nosave_flag(const char *name, semword_t *nosave, const semword_t *save, bool high_priority) {
  const pragma_location_row *row = s_find_location(name);
  if (high_priority &&
      (std::strcmp(name, "WREG") == 0 || std::strcmp(name, "BSR") == 0 || std::strcmp(name, "STATUS") == 0)) {
    post_error(MSG_NOSAVE_SHADOWED, name);
    if (pragma_interrupt_rules.shadowed_conflicts && row->save >= 0 && save[row->save] != 0)
      post_error(MSG_SAVE_AND_NOSAVE, name);
    return;
  }
  if (row == nullptr || row->nosave < 0) {
    post_error(MSG_NOSAVE_NOT_MANAGED, name);
    return;
  }
  nosave[row->nosave] = 1;
  if (row->save >= 0 && save[row->save] != 0)
    post_error(MSG_SAVE_AND_NOSAVE, name);
}

// Puts a symbol or section item (taking over `name`) in front of the
// record's save list.
static void s_add_save_item(semval_t *record, uint32_t kind, char *name) {
  auto *item = static_cast<pragma_save_item *>(pragma_zeroed(sizeof(pragma_save_item)));
  item->kind = kind;
  item->name = name;
  item->next = semval_ptr<pragma_save_item>(*record, PRAGMA_W_SAVE_LIST);
  semval_set_ptr(*record, PRAGMA_W_SAVE_LIST, item);
}

// How a save or nosave list ended.
enum s_list_end {
  LIST_END,      // at the look-ahead, which the caller checks
  LIST_ABANDONED // 1017: the line was skipped, the record still stands
};

// Reads the rest of `section ( "name" )` after the word section, its '('
// being the look-ahead: returns the name with the look-ahead at the ')', or
// null after a 1002, when the list ends at the offending token and the
// incomplete item counts for nothing.
static char *s_section_form() {
  advance();
  if (yylookahead != T_STRING) {
    post_error(MSG_SYNTAX_TOKEN_EXPECTED, "string constant");
    return nullptr;
  }
  char *name = pragma_take_text();
  advance();
  if (yylookahead != ')') {
    std::free(name);
    post_error(MSG_SYNTAX_TOKEN_EXPECTED, ")");
    return nullptr;
  }
  return name;
}

// Takes one save item that is not in the section form: a compiler-managed
// location sets its flag, any other name becomes a symbol item.
static void s_save_name(semval_t *record, semword_t *save, char *name) {
  if (s_is_managed(name)) {
    s_set_save_flag(name, save);
    std::free(name);
  } else {
    s_add_save_item(record, SAVE_ITEM_SYMBOL, name);
  }
}

// Reads the comma-separated items after "save=". An item is taken before
// the token after it is read, so that its messages name the pragma's line.
static s_list_end s_save_list(semval_t *record, semword_t *save) {
  for (;;) {
    advance();
    if (yylookahead != T_IDENTIFIER) {
      post_error(MSG_INTERRUPT_SYMBOL_EXPECTED);
      pragma_skip_line();
      return LIST_ABANDONED;
    }
    char *name = pragma_take_text();
    if (std::strcmp(name, "section") != 0) {
      s_save_name(record, save, name);
      advance();
    } else {
      advance();
      if (yylookahead != '(') {
        s_save_name(record, save, name); // a symbol that happens to be called section
      } else {
        std::free(name);
        record->w[PRAGMA_W_SECTION_SAVE] = 1;
        char *section = s_section_form();
        if (section == nullptr)
          return LIST_END;
        if (s_is_flag_section(section)) {
          s_set_save_flag(section, save);
          std::free(section);
        } else {
          s_add_save_item(record, SAVE_ITEM_SECTION, section);
        }
        advance();
      }
    }
    if (yylookahead != ',')
      return LIST_END;
  }
}

// Reads the comma-separated items after "nosave=". Only the two flag
// sections may be named in the section form. An item is taken before the
// token after it is read, so that its messages name the pragma's line.
static s_list_end s_nosave_list(semword_t *nosave, const semword_t *save, bool high_priority) {
  for (;;) {
    advance();
    if (yylookahead != T_IDENTIFIER) {
      post_error(MSG_INTERRUPT_SYMBOL_EXPECTED);
      pragma_skip_line();
      return LIST_ABANDONED;
    }
    char *name = pragma_take_text();
    bool section_form = false;
    if (std::strcmp(name, "section") != 0) {
      s_set_nosave_flag(name, nosave, save, high_priority);
      advance();
    } else {
      advance();
      section_form = yylookahead == '(';
      if (!section_form)
        s_set_nosave_flag(name, nosave, save, high_priority);
    }
    std::free(name);
    if (section_form) {
      char *section = s_section_form();
      if (section == nullptr)
        return LIST_END;
      // The flag sections belong to no shadow register: low priority.
      if (s_is_flag_section(section))
        s_set_nosave_flag(section, nosave, save, false);
      else
        post_error(MSG_NOSAVE_NOT_MANAGED, section);
      std::free(section);
      advance();
    }
    if (yylookahead != ',')
      return LIST_END;
  }
}

// Unexpected text after the lists: 1020, the line skipped, no record.
static bool s_unexpected_input() {
  post_error(MSG_UNEXPECTED_INPUT, "interrupt");
  pragma_skip_line();
  return false;
}

// Reads "nosave" (the look-ahead) and its list; then the line must end.
static bool s_nosave_clause(semval_t *record, bool high_priority) {
  semword_t *nosave = &record->w[PRAGMA_W_NOSAVE];
  const semword_t *save = &record->w[PRAGMA_W_SAVE];
  pragma_next();
  if (yylookahead == T_NEWLINE)
    return true;
  if (yylookahead != '=') {
    post_error(MSG_SYNTAX_TOKEN_EXPECTED, "=");
    pragma_skip_line();
    return false;
  }
  if (s_nosave_list(nosave, save, high_priority) == LIST_ABANDONED)
    return true;
  if (yylookahead == T_NEWLINE)
    return true;
  return s_unexpected_input();
}

// Reads "FUNCTION [tmpsection] [save=items] [nosave=items]" after the word
// interrupt or interruptlow.
bool pragma_interrupt(semval_t *record, bool high_priority) {
  semword_t *save = &record->w[PRAGMA_W_SAVE];
  s_clear_save_flags(save);
  s_clear_nosave_flags(&record->w[PRAGMA_W_NOSAVE]);
  record->w[PRAGMA_W_HIGH_PRIORITY] = high_priority ? 1 : 0;

  advance();
  if (yylookahead != T_IDENTIFIER) {
    post_error(MSG_INTERRUPT_FUNCTION_EXPECTED);
    pragma_skip_line();
    return false;
  }
  record->w[PRAGMA_W_KIND] = PRAGMA_INTERRUPT;
  semval_set_ptr(*record, PRAGMA_W_FUNCTION, pragma_take_text());

  advance();
  if (yylookahead == T_IDENTIFIER && !pragma_is_word("save") && !pragma_is_word("nosave")) {
    semval_set_ptr(*record, PRAGMA_W_NAME, pragma_take_text());
    advance();
  }

  if (pragma_is_word("save")) {
    pragma_next();
    if (yylookahead == T_NEWLINE)
      return true;
    if (yylookahead != '=') {
      post_error(MSG_SYNTAX_TOKEN_EXPECTED, "=");
      pragma_skip_line();
      return true;
    }
    if (s_save_list(record, save) == LIST_ABANDONED)
      return true;
  }

  if (pragma_is_word("nosave"))
    return s_nosave_clause(record, high_priority);
  if (yylookahead == T_NEWLINE)
    return true;
  return s_unexpected_input();
}
