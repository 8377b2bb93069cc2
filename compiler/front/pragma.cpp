// Pragma lines: reads the rest of a `#pragma` line through the scanner's
// look-ahead and either fills the pragma record that the parser receives or
// acts at once (varlocate, list, nolist, and every erroneous or unknown
// pragma, which only report).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cerror.h"
#include "options/options.h"
#include "front/config_info.h"
#include "front/const.h"
#include "front/cparse.h"
#include "front/directive.h"
#include "front/pragma_record.h"
#include "front/pragma_internal.h"
#include "front/pragma_words.h"
#include "device/reader.h"
#include "front/scan.h"
#include "front/varlocate.h"
#include "target/target.h"

// Text of the look-ahead token as the scanner read it; empty at the end of
// the input.
static std::string s_token_text() {
  if (yylookahead == -1 || yytext == nullptr)
    return std::string();
  return std::string(yytext, static_cast<size_t>(yyleng));
}

// --- code, idata, udata, romdata --------------------------------------

// A malformed section pragma: 1013, the line skipped, no record.
static bool s_section_error() {
  post_error(MSG_PRAGMA_ERROR);
  pragma_skip_line();
  return false;
}

// Address of a section pragma, read from the constant's text with automatic
// base (decimal, 0x hexadecimal, leading 0 octal); an address beyond 32 bits
// saturates.
static uint32_t s_section_address() {
  std::string text = s_token_text();
  unsigned long long value = std::strtoull(text.c_str(), nullptr, 0);
  return value > 0xffffffffull ? 0xffffffffu : static_cast<uint32_t>(value);
}

// Reads "#pragma code|idata|udata|romdata [attributes] [name [= address]]".
static bool s_pragma_section(semval_t *record, int section_kind) {
  record->w[PRAGMA_W_KIND] = PRAGMA_SECTION;
  record->w[PRAGMA_W_SECTION_KIND] = section_kind;
  advance();
  if (yylookahead == T_NEWLINE)
    return true; // the default section of the kind
  if (yylookahead != T_IDENTIFIER && yylookahead != T_OVERLAY)
    return s_section_error();

  for (;;) {
    if (yylookahead == T_OVERLAY) {
      if (record->w[PRAGMA_W_OVERLAY] != 0)
        post_error(MSG_REDUNDANT_SECTION_ATTRIBUTE, "overlay");
      record->w[PRAGMA_W_OVERLAY] = 1;
    } else if (pragma_is_word("access")) {
      if (record->w[PRAGMA_W_ACCESS] != 0)
        post_error(MSG_REDUNDANT_SECTION_ATTRIBUTE, "access");
      record->w[PRAGMA_W_ACCESS] = 1;
    } else {
      break;
    }
    pragma_next();
  }
  if (yylookahead != T_IDENTIFIER)
    return s_section_error();
  semval_set_ptr(*record, PRAGMA_W_NAME, pragma_take_text());

  advance();
  if (yylookahead == T_NEWLINE)
    return true;
  if (yylookahead != '=')
    return s_section_error();
  advance();
  if (yylookahead == T_NEWLINE) {
    // The newline has been counted already: the message names the pragma's
    // own line, and the count is put back for the lines that follow.
    pos_add_lines(-1);
    post_error(MSG_PRAGMA_ERROR);
    pos_add_lines(1);
    return false;
  }
  if (yylookahead != T_CONSTANT)
    return s_section_error();
  uint32_t address = s_section_address();
  advance();
  if (yylookahead != T_NEWLINE)
    return s_section_error();
  record->w[PRAGMA_W_HAS_ADDRESS] = 1;
  record->w[PRAGMA_W_ADDRESS] = static_cast<semword_t>(address);
  return true;
}

// --- tmpdata ----------------------------------------------------------

// Reads "#pragma tmpdata [name]"; whatever follows the name is dropped with
// the line.
static bool s_pragma_tmpdata(semval_t *record) {
  record->w[PRAGMA_W_KIND] = PRAGMA_TMPDATA;
  advance();
  if (yylookahead == T_IDENTIFIER)
    semval_set_ptr(*record, PRAGMA_W_NAME, pragma_take_text());
  pragma_skip_line();
  return true;
}

// --- varlocate --------------------------------------------------------

// Records each identifier of a comma-separated list for the optimizer, in
// the bank or (when `section` is set) the section; the line must end after it.
static void s_varlocate_names(int bank, const char *section) {
  while (yylookahead == T_IDENTIFIER) {
    const char *name = semval_ptr<char>(yylval, 0);
    if (section != nullptr)
      opt_varlocate_section(name, section);
    else
      opt_varlocate_bank(name, bank);
    pragma_next();
    if (yylookahead != ',')
      break;
    advance();
  }
  if (yylookahead != T_NEWLINE) {
    post_error(MSG_PRAGMA_ERROR);
    pragma_skip_line();
  }
}

// Reads "#pragma varlocate BANK names" or "#pragma varlocate "SECTION" names".
// The section is recorded without its quotes, so that it can match the name
// of a section. No record reaches the parser.
static bool s_pragma_varlocate() {
  advance();
  if (yylookahead == T_CONSTANT) {
    typed_const_t number = semval_get_const(yylval);
    int bank = static_cast<int>(get_unsigned_constant_value(number.type, number.value.word) & 0xffu);
    advance();
    s_varlocate_names(bank, nullptr);
  } else if (yylookahead == T_STRING) {
    char *section = pragma_take_text();
    advance();
    s_varlocate_names(0, section);
    std::free(section);
  } else {
    post_error(MSG_PRAGMA_ERROR);
    pragma_skip_line();
  }
  return false;
}

// --- config -----------------------------------------------------------

// A new choice of a setting, its value not yet known.
static config_choice *s_new_choice(config_byte *byte, const config_setting *setting) {
  auto *choice = static_cast<config_choice *>(pragma_zeroed(sizeof(config_choice)));
  choice->byte = byte;
  choice->setting = setting;
  return choice;
}

// Finds the first setting of the selected table (bytes in order, settings
// in order within a byte) named exactly `name`.
static config_choice *s_locate_setting(const std::string &name) {
  for (unsigned int i = 0; i < number_of_config_bytes; ++i)
    for (const config_setting *s = config_bytes[i].settings; s->name != nullptr; ++s)
      if (name == s->name)
        return s_new_choice(&config_bytes[i], s);
  return nullptr;
}

// The same with the device database's count of settings per byte (by the
// byte's address); the rows come from the table, never past its end row.
static config_choice *s_locate_setting_res(const std::string &name) {
  for (unsigned int i = 0; i < number_of_config_bytes; ++i) {
    const config_setting *settings = config_bytes[i].settings;
    uint32_t count = FindNoOfDirs(config_bytes[i].address);
    for (uint32_t k = 0; k < count && settings[k].name != nullptr; ++k)
      if (name == settings[k].name)
        return s_new_choice(&config_bytes[i], &settings[k]);
  }
  return nullptr;
}

// Finds the value named exactly `name` of the chosen setting and stores it
// in the choice.
static bool s_locate_value(config_choice *choice, const std::string &name) {
  for (const config_value *v = choice->setting->values; v->name != nullptr; ++v)
    if (name == v->name) {
      choice->value = v;
      return true;
    }
  return false;
}

// The same with the device database's count of values of the setting (by
// its name); the rows come from the table, never past its end row.
static bool s_locate_value_res(config_choice *choice, const std::string &name) {
  const config_value *values = choice->setting->values;
  uint32_t count = FindNoOfDirVals(choice->setting->name);
  for (uint32_t k = 0; k < count && values[k].name != nullptr; ++k)
    if (name == values[k].name) {
      choice->value = &values[k];
      return true;
    }
  return false;
}

// Reads the comma-separated SETTING=VALUE items of "#pragma config". The
// choices go in front of the record's list; any error drops them all and
// the pragma with them.
static bool s_parse_pragma_config(semval_t *record) {
  config_choice *choices = nullptr;
  for (;;) {
    advance();
    std::string setting_name = s_token_text();
    config_choice *choice = scan_target->from_database ? s_locate_setting_res(setting_name)
                                                       : s_locate_setting(setting_name);
    if (choice == nullptr) {
      post_error(MSG_CONFIG_SETTING_UNKNOWN, setting_name.c_str());
      break;
    }
    pragma_next();
    if (yylookahead != '=') {
      std::free(choice);
      post_error(MSG_SYNTAX_TOKEN_EXPECTED, "=");
      break;
    }
    advance();
    std::string value_name = s_token_text();
    bool found = scan_target->from_database ? s_locate_value_res(choice, value_name)
                                            : s_locate_value(choice, value_name);
    if (!found) {
      std::string setting = choice->setting->name;
      std::free(choice);
      post_error(MSG_CONFIG_VALUE_UNKNOWN, value_name.c_str(), setting.c_str());
      break;
    }
    pragma_next();
    if (yylookahead != ',' && yylookahead != T_NEWLINE) {
      std::free(choice);
      post_error(MSG_SYNTAX_TOKEN_EXPECTED, ",");
      break;
    }
    choice->next = choices;
    choices = choice;
    if (yylookahead == T_NEWLINE) {
      semval_set_ptr(*record, PRAGMA_W_CHOICES, choices);
      return true;
    }
  }
  pragma_free_choices(choices);
  pragma_skip_line();
  return false;
}

// Reads "#pragma config"; refused for the generic target.
static bool s_pragma_config(semval_t *record) {
  if (scan_options->generic_processor_flag) {
    post_error(MSG_CONFIG_FOR_GENERIC_DEVICE);
    pragma_skip_line();
    return false;
  }
  record->w[PRAGMA_W_KIND] = PRAGMA_CONFIG;
  return s_parse_pragma_config(record);
}

// --- the directive ----------------------------------------------------

// Reads the pragma named `word`; true when its record reaches the parser.
static bool s_dispatch(semval_t *record, const char *word) {
  if (std::strcmp(word, "list") == 0 || std::strcmp(word, "nolist") == 0) {
    pragma_skip_line();
    return false;
  }
  if (std::strcmp(word, "code") == 0)
    return s_pragma_section(record, 1);
  if (std::strcmp(word, "idata") == 0)
    return s_pragma_section(record, 2);
  if (std::strcmp(word, "udata") == 0)
    return s_pragma_section(record, 3);
  if (std::strcmp(word, "romdata") == 0)
    return s_pragma_section(record, 4);
  if (std::strcmp(word, "tmpdata") == 0)
    return s_pragma_tmpdata(record);
  if (std::strcmp(word, "interrupt") == 0)
    return pragma_interrupt(record, true);
  if (std::strcmp(word, "interruptlow") == 0)
    return pragma_interrupt(record, false);
  if (std::strcmp(word, "varlocate") == 0)
    return s_pragma_varlocate();
  if (std::strcmp(word, "config") == 0)
    return s_pragma_config(record);
  post_error(MSG_UNKNOWN_PRAGMA, word);
  pragma_skip_line();
  return false;
}

// Parses the rest of a "#pragma" line; true when the record reaches the parser.
int pragma_directive(semval_t *record) {
  semval_clear(*record);
  lineno_t where = getLineno(yylineno, yyfilename);
  record->w[PRAGMA_W_LINE] = where.line;
  semval_set_ptr(*record, PRAGMA_W_FILE, where.file);

  bool taken = false;
  advance();
  if (yylookahead == T_IDENTIFIER) {
    char *word = pragma_take_text();
    try {
      taken = s_dispatch(record, word);
    } catch (...) {
      std::free(word);
      pragma_release_record(record);
      resetlookahead();
      throw;
    }
    std::free(word);
  } else {
    pragma_skip_line(); // not a pragma word: ignored silently
  }
  resetlookahead();
  if (!taken)
    pragma_release_record(record);
  return taken ? 1 : 0;
}
