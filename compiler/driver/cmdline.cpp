// Command line of the compiler: the option loop over popt, the handlers of
// the options shared by both builds, the checks after the last option, and
// the help.
#include "driver/cmdline.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>
#include <vector>

#include "common/allocated.h"
#include "common/cerror.h"
#include "common/popt_value.h"
#include "driver/driver.h"
#include "device/mgproc.h"
#include "device/reader.h"
#include "common/strutil.h"

// The driver's names of the options record's fields.
int &plain_char_signed_flag = cfg_record.plain_char_signed_flag;
int &stack_multi_bank_flag = cfg_record.stack_multi_bank_flag;
int &memory_model = cfg_record.memory_model;
int &global_optimize_flag = cfg_record.global_optimize_flag;
int &suppress_integer_promotion_flag = cfg_record.suppress_integer_promotion_flag;
int &merge_duplicate_strings_flag = cfg_record.merge_duplicate_strings_flag;
int &do_banking_optimizations = cfg_record.do_banking_optimizations;
int &do_unreachable_code_removal = cfg_record.do_unreachable_code_removal;
int &do_code_straightening = cfg_record.do_code_straightening;
int &do_tail_merging = cfg_record.do_tail_merging;
int &do_branch_optimizations = cfg_record.do_branch_optimizations;
int &do_dead_code_removal = cfg_record.do_dead_code_removal;
int &do_procedural_abstraction = cfg_record.do_procedural_abstraction;
int &procedural_abstraction_count = cfg_record.procedural_abstraction_count;
int &do_copy_propagation = cfg_record.do_copy_propagation;
int &do_redundant_store_elimination = cfg_record.do_redundant_store_elimination;
int &do_wreg_tracking = cfg_record.do_wreg_tracking;
int &verbose = cfg_record.verbose;
int &show_pragma_config_help = cfg_record.show_pragma_config_help;
int &dump_version_only = cfg_record.dump_version_only;
int &optionR = cfg_record.optionR;
int &stk_analysis_flag = cfg_record.stk_analysis_flag;
int &debug_trans_flag = cfg_record.debug_trans_flag;
int &lfsr_valid = cfg_record.lfsr_valid;
int &debug_code_gen_flag = cfg_record.debug_code_gen_flag;
int &emit_assembly_flag = cfg_record.emit_assembly_flag;
int &dump_procedural_abstraction = cfg_record.dump_procedural_abstraction;
int &preprocess_only = cfg_record.preprocess_only;
int &dump_preprocessor_cmd_line = cfg_record.dump_preprocessor_cmd_line;
int &dump_assembly_level_basic_blocks = cfg_record.dump_assembly_level_basic_blocks;

int processor_specified_on_cmdline = 0;
int &generic_processor_flag = cfg_record.generic_processor_flag;

const char *_source_file_name = nullptr;
const char *_object_file_name = nullptr;
const char *_error_file_name = nullptr;
const char *_cmdline_include_file_name = nullptr;

char *includes[MAX_NUMBER_OF_INCLUDES];
int num_includes = 0;
char *command_line_defines[MAX_NUMBER_OF_DEFINES];
int num_defines = 0;
char *suppress_message_option = nullptr;

// Option values that the loop handles for both builds.
enum {
  OPT_DEFINE = 68,
  OPT_INCLUDE = 73,
  OPT_ERROR_FILE = 101,
  OPT_HELP = 104,
  OPT_OBJECT_FILE = 111,
  OPT_PROCESSOR = 112,
  OPT_FORCED_INCLUDE = 122,
  OPT_SUPPRESS = 270,
  OPT_MESSAGE_LIST = 271,
  OPT_MESSAGE_ALL = 272,
  OPT_MESSAGE_HELP = 273,
  OPT_DUMP_BLOCKS = 274,
  OPT_BANKING_0 = 276,
  OPT_BANKING_1 = 277,
  OPT_BANKING_2 = 278,
};

static poptContext s_option_context = nullptr;

// The arguments as given, and as handed to popt: an argument that stands for
// an option with a slash in place of the dash is given to popt in its dash
// form. popt keeps pointers into `s_popt_argv`, so both live to the end.
static std::vector<std::string> s_given_args;
static std::vector<std::string> s_popt_args;
static std::vector<const char *> s_popt_argv;

// Names kept for the run (copies owned here).
static std::vector<char *> s_owned_names;

// Set once a part record has been read from the device database.
static bool s_part_record_read = false;

// Row of the table whose long name is `name` (exactly `length` characters).
static const poptOption *s_find_long(const char *name, size_t length) {
  for (const poptOption *row = options_table; row->longName || row->shortName || row->argInfo; ++row)
    if (row->longName && std::strlen(row->longName) == length && std::strncmp(row->longName, name, length) == 0)
      return row;
  return nullptr;
}

// Row of the table whose short name is `c`.
static const poptOption *s_find_short(char c) {
  if (c == '\0')
    return nullptr;
  for (const poptOption *row = options_table; row->longName || row->shortName || row->argInfo; ++row)
    if (row->shortName == c)
      return row;
  return nullptr;
}

// True when the row reads a value (string or number).
static bool s_takes_value(const poptOption *row) {
  unsigned kind = row->argInfo & POPT_ARG_MASK;
  return kind == POPT_ARG_STRING || kind == POPT_ARG_INT || kind == POPT_ARG_LONG;
}

// The dash form of an argument that begins with "/", or the argument itself
// when the word after the slash names no option of the table (a path such as
// /home/u/t.c). "/-name" stands for "--name"; "/name" stands for "-name" when
// the row may be written with one dash, else for "--name".
static std::string s_dash_form(const std::string &arg) {
  if (arg.size() < 2 || arg[0] != '/')
    return arg;
  std::string word = arg.substr(1);
  bool two_dashes = word[0] == '-';
  std::string rest = two_dashes ? word.substr(1) : word;
  size_t length = rest.find('=');
  if (length == std::string::npos)
    length = rest.size();
  const poptOption *row = s_find_long(rest.c_str(), length);
  if (two_dashes)
    return row ? "--" + rest : arg;
  if (row)
    return ((row->argInfo & POPT_ARGFLAG_ONEDASH) ? "-" : "--") + rest;
  if (length == 1 && s_find_short(rest[0]))
    return "-" + rest;
  return arg;
}

// True when the dash-form argument is an option that takes its value from the
// next argument (nothing attached to it).
static bool s_value_follows(const std::string &arg) {
  if (arg.size() < 2 || arg[0] != '-' || arg.find('=') != std::string::npos)
    return false;
  if (arg[1] == '-') {
    const poptOption *row = s_find_long(arg.c_str() + 2, arg.size() - 2);
    return row && s_takes_value(row);
  }
  const poptOption *row = s_find_long(arg.c_str() + 1, arg.size() - 1);
  if (row && (row->argInfo & POPT_ARGFLAG_ONEDASH))
    return s_takes_value(row);
  if (arg.size() == 2) {
    row = s_find_short(arg[1]);
    return row && s_takes_value(row);
  }
  return false;
}

// Row of the table that a dash-form option names (its text before any "="),
// or null.
static const poptOption *s_option_row(const std::string &arg) {
  if (arg.size() < 2 || arg[0] != '-')
    return nullptr;
  size_t length = std::min(arg.find('='), arg.size());
  if (arg[1] == '-')
    return s_find_long(arg.c_str() + 2, length - 2);
  const poptOption *row = s_find_long(arg.c_str() + 1, length - 1);
  if (row && (row->argInfo & POPT_ARGFLAG_ONEDASH))
    return row;
  return length == 2 ? s_find_short(arg[1]) : nullptr;
}

// True when the row reads an integer.
static bool s_takes_number(const poptOption *row) {
  unsigned kind = row ? row->argInfo & POPT_ARG_MASK : 0;
  return kind == POPT_ARG_INT || kind == POPT_ARG_LONG;
}

// popt reads an empty number ("-pa=", "-w ''") as 0. An empty value of an
// integer option is given to popt as a lone blank instead, which it refuses
// as an invalid number like any other text that is not one.
static void s_refuse_empty_number(std::string &popt_arg, const poptOption *value_of) {
  if (value_of) {
    if (s_takes_number(value_of) && popt_arg.empty())
      popt_arg.assign(1, ' '); // not = " ": GCC 12 at -O3 warns falsely of an overlapping copy
    return;
  }
  size_t eq = popt_arg.find('=');
  if (eq != std::string::npos && eq + 1 == popt_arg.size() && s_takes_number(s_option_row(popt_arg)))
    popt_arg += ' ';
}

// Creates the popt context over the arguments in their dash form.
int cmd_init(int argc, const char *const *argv) {
  s_given_args.clear();
  s_popt_args.clear();
  bool options_ended = false, value_next = false;
  const poptOption *value_row = nullptr; // the option whose value comes next
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i] ? argv[i] : "";
    s_given_args.push_back(arg);
    // The program path, the value of an option and everything after "--"
    // stay as given.
    std::string dashed = (i == 0 || options_ended || value_next) ? arg : s_dash_form(arg);
    if (i > 0 && !options_ended)
      s_refuse_empty_number(dashed, value_next ? value_row : nullptr);
    value_next = !options_ended && i > 0 && !value_next && s_value_follows(dashed);
    value_row = value_next ? s_option_row(dashed) : nullptr;
    if (dashed == "--")
      options_ended = true;
    s_popt_args.push_back(dashed);
  }
  s_popt_argv.clear();
  for (const std::string &a : s_popt_args)
    s_popt_argv.push_back(a.c_str());
  s_popt_argv.push_back(nullptr);

  s_option_context = poptGetContext(nullptr, static_cast<int>(s_popt_args.size()), s_popt_argv.data(),
                                    options_table, 0);
  // popt makes no context only when memory runs out.
  if (!s_option_context)
    throw std::bad_alloc();
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");
  return 1;
}

// Writes popt's help of the table to the standard output.
void cmd_show_help() {
  if (!s_given_args.empty())
    cmd_show_shell_rows(s_given_args[0].c_str());
  if (s_option_context)
    poptPrintHelp(s_option_context, stdout, 0);
}

// Frees the -I and -D copies, the kept names and the option context.
void cmd_free() {
  for (int i = 0; i < num_includes; ++i)
    std::free(includes[i]);
  num_includes = 0;
  for (int i = 0; i < num_defines; ++i)
    std::free(command_line_defines[i]);
  num_defines = 0;
  for (char *name : s_owned_names)
    std::free(name);
  s_owned_names.clear();
  _object_file_name = _error_file_name = _cmdline_include_file_name = nullptr;
  if (s_option_context)
    poptFreeContext(s_option_context);
  s_option_context = nullptr;
}

// Moves the text after its leading white space to the front and clears the
// white space at its end.
char *strstrip(char *text) {
  char *start = text;
  while (*start && std::isspace(static_cast<unsigned char>(*start)))
    ++start;
  std::memmove(text, start, std::strlen(start) + 1);
  size_t length = std::strlen(text);
  while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])))
    text[--length] = '\0';
  return text;
}

// The argument as the user wrote it that holds the option popt returned last
// (for a value given in the next argument, the argument before it). `value`
// is the option's value, null when it has none.
static std::string s_option_as_written(const char *value) {
  const char *last = poptBadOption(s_option_context, POPT_BADOPTION_NOALIAS);
  if (!last)
    return "";
  for (size_t i = 1; i < s_popt_args.size(); ++i) {
    if (s_popt_argv[i] != last)
      continue;
    if (value && i >= 2 && s_popt_args[i] == value && s_value_follows(s_popt_args[i - 1]))
      return s_given_args[i - 1];
    return s_given_args[i];
  }
  return last;
}

// Reads a C integer constant (decimal, 0x hexadecimal, leading-0 octal) that
// must be the whole text and fit a message number.
static bool s_parse_number(const char *text, long &number) {
  if (!text || !*text)
    return false;
  char *end = nullptr;
  errno = 0;
  number = std::strtol(text, &end, 0);
  return errno == 0 && *end == '\0' && number >= INT_MIN && number <= INT_MAX;
}

// Writes an option message: the option as written and the text.
static void s_option_message(const char *value, const char *text) {
  std::printf("%s:  %s\n", s_option_as_written(value).c_str(), text);
}

// True when the message catalogue holds `number`.
static bool s_is_message_number(long number) {
  for (const message_row &row : message_table)
    if (row.number == number)
      return true;
  return false;
}

// Keeps a heap copy of an option value for the rest of the run.
static const char *s_keep_name(const char *value) {
  char *copy = allocated(strdup(value ? value : ""));
  s_owned_names.push_back(copy);
  return copy;
}

// Reads the record of `Part_Name` from the device database; a failed read
// ends the process.
static void s_read_part_record() {
  if (ReadResource(Part_Name.c_str(), toolpath.c_str()) != 0) {
    std::printf("\nPart not supported or error in resource file");
    std::fflush(stdout);
    std::exit(1);
  }
  s_part_record_read = true;
}

// -p: selects the part from the built-in table or, with -r, from the device
// database.
static void s_handle_processor(const char *value, signed char &result) {
  std::vector<char> buffer(value, value + std::strlen(value) + 1);
  const char *name = strstrip(buffer.data());
  processor_specified_on_cmdline = 1;

  if (!optionR) {
    Part_Name = name;
    if (convertDvsProcName(name, &processor)) {
      if (!cmd_check_part_mode(processor))
        result = 0;
      generic_processor_flag = 0;
    } else if (strcasecmp(name, "KRENH") != 0) {
      generic_processor_flag = 0;
      std::printf("Unknown processor '%s'\n", name);
      result = 0;
    }
    return;
  }

  // The first part named with -r is kept; a name given before -r is read
  // here when no record has been read yet.
  if (!s_part_record_read) {
    if (Part_Name.empty())
      Part_Name = name;
    s_read_part_record();
  }
  const char *family = GetFamilyName();
  if (!family || strcasecmp(family, "krenhx") != 0)
    std::printf("Processor family '%s' is not supported by the Compiler\n", family ? family : "");
  if (strcasecmp(name, "KRENH") != 0)
    generic_processor_flag = 0;
}

// -nw: suppresses a message above 1199 here and in the preprocessor.
static void s_handle_suppress(const char *value) {
  long number;
  if (!s_parse_number(value, number)) {
    s_option_message(value, poptStrerror(POPT_ERROR_BADNUMBER));
    return;
  }
  if (number <= 1199) {
    s_option_message(value, "error messages cannot be suppressed\n");
    return;
  }
  char word[48];
  std::snprintf(word, sizeof word, "--suppress-message=%ld ", number);
  suppress_message_option = strcatdyn(suppress_message_option, word);
  suppress_message(static_cast<int>(number));
}

// Appends a copy of `value` to a table of `room` entries holding `count`;
// false when the table is full.
static bool s_store_limited(char **table, int &count, int room, const char *value) {
  if (count >= room)
    return false;
  table[count] = allocated(strdup(value ? value : ""));
  ++count;
  return true;
}

// Reports an -I or -D beyond its table's room as an option error; returns
// the loop's result after it (0).
static signed char s_refuse_over_limit(const char *value, const char *text) {
  s_option_message(value, text);
  return 0;
}

// Handles one option value returned by popt; `arg` is the option's value,
// null for an option without one.
static void s_handle_option(int value, const char *arg, signed char &result) {
  switch (value) {
  case OPT_HELP:
    cmd_show_help();
    result = -1;
    break;
  case OPT_INCLUDE:
    if (!s_store_limited(includes, num_includes, MAX_NUMBER_OF_INCLUDES, arg))
      result = s_refuse_over_limit(arg, "at most 128 include paths are accepted");
    break;
  case OPT_DEFINE:
    if (!s_store_limited(command_line_defines, num_defines, MAX_NUMBER_OF_DEFINES, arg))
      result = s_refuse_over_limit(arg, "at most 128 macro definitions are accepted");
    break;
  case OPT_ERROR_FILE:
    _error_file_name = s_keep_name(arg);
    break;
  case OPT_OBJECT_FILE:
    _object_file_name = s_keep_name(arg);
    break;
  case OPT_FORCED_INCLUDE:
    _cmdline_include_file_name = s_keep_name(arg);
    break;
  case OPT_PROCESSOR:
    s_handle_processor(arg ? arg : "", result);
    break;
  case OPT_SUPPRESS:
    s_handle_suppress(arg);
    break;
  case OPT_MESSAGE_LIST:
    show_message_list();
    result = -1;
    break;
  case OPT_MESSAGE_ALL:
    show_message_help(0, cmd_mode_message_help);
    result = -1;
    break;
  case OPT_MESSAGE_HELP: {
    long number;
    if (s_parse_number(arg, number) && number != 0 && !s_is_message_number(number)) {
      // Nothing would be shown: a number outside the catalogue is a usage error.
      s_option_message(arg, "unknown message number");
      result = 0;
    } else if (s_parse_number(arg, number)) {
      show_message_help(static_cast<int>(number), cmd_mode_message_help);
      result = -1;
    } else {
      s_option_message(arg, poptStrerror(POPT_ERROR_BADNUMBER));
      result = 0;
    }
    break;
  }
  case OPT_DUMP_BLOCKS:
    dump_assembly_level_basic_blocks = 1;
    break;
  case OPT_BANKING_0:
    s_option_message(arg, "Option has been deprecated.  Please use -On-.");
    do_banking_optimizations = 0;
    break;
  case OPT_BANKING_1:
  case OPT_BANKING_2:
    s_option_message(arg, "Option has been deprecated.  Please use -On+.");
    do_banking_optimizations = 1;
    break;
  default: {
    // The table returns no other value. The call stays out of the assertion,
    // whose condition a build may leave unevaluated.
    bool handled = cmd_handle_mode_option(value, result);
    KR_ASSERT(handled);
    break;
  }
  }
}

// LFSR with a literal is allowed except on the parts 262 to 265.
int cmd_lfsr_valid(int part_id) {
  constexpr int FIRST_EXCLUDED_PART = 262, LAST_EXCLUDED_PART = 265;
  return part_id >= FIRST_EXCLUDED_PART && part_id <= LAST_EXCLUDED_PART ? 0 : 1;
}

// Whether the last cmd_parse_args read every argument and named at most one source.
static bool s_read_whole = false;

bool cmd_read_whole() { return s_read_whole; }

// Runs every option through its handler, then checks the diagnostic level
// and the repeat count, and takes the first leftover as the source file.
signed char cmd_parse_args() {
  if (!s_option_context)
    return 0;
  signed char result = 1;
  int rc;
  while ((rc = poptGetNextOpt(s_option_context)) > 0) {
    char *arg = popt_option_value(options_table, rc, poptGetOptArg(s_option_context));
    s_handle_option(rc, arg, result);
    std::free(arg);
  }
  if (rc < -1) {
    char *arg = poptGetOptArg(s_option_context);
    std::printf("%s:  %s\n", s_option_as_written(arg).c_str(), poptStrerror(rc));
    std::free(arg);
    result = 0;
  } else if (error_level < 1 || error_level > 3) {
    std::printf("Warning level must be 1, 2, or 3\n");
    result = 0;
  } else if (procedural_abstraction_count < 0) {
    std::printf("Procedural abstraction repeat count must be greater than 0\n");
    result = 0;
  } else if (procedural_abstraction_count == 0) {
    std::printf("-pa=0 specified; disabling procedural abstraction\n");
  }
  _source_file_name = poptGetArg(s_option_context);
  s_read_whole = rc == -1;
  // One run compiles one file: a second one would be left out unseen while
  // the run reports success.
  if (rc == -1 && result != -1) {
    if (const char *second = poptGetArg(s_option_context)) {
      std::printf("Only one source file may be specified ('%s' and '%s')\n", _source_file_name, second);
      result = 0;
      s_read_whole = false;
    }
  }
  std::fflush(stdout);
  return result;
}
