// Driver of the preprocessor krcpp: the command line, the predefined and
// command-line macros, the two scanning phases (forced include file, then
// the source file or the standard input) and the exit status.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <unistd.h>
#include <popt.h>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "common/popt_value.h"
#include "cpp.h"
#include "platform/memory.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

static int verbose = 0;
static std::string cmdlineIncFile;
static bool has_cmdlineIncFile = false; // -z was given, even with an empty name
static std::string yydate;
static std::string yytime;
// Set when an option's value was refused but the options were read on: the
// run still ends with status 1.
static bool s_option_failed = false;

// Option values returned by popt.
enum {
  OPT_INCLUDE = 'i',
  OPT_OUTPUT = 'o',
  OPT_ERROR = 'e',
  OPT_DEFINE = 'd',
  OPT_LEVEL = 'w',
  OPT_SUPPRESS = 1,
  OPT_VERBOSE = 'v',
  OPT_INCLUDE_FILE = 'z',
  OPT_SHOWN_OUTPUT = 2,
};

static struct poptOption cpp_options[] = {
    {"include", 'i', POPT_ARG_STRING, nullptr, OPT_INCLUDE, "add to system include path", "path"},
    {"output", 'o', POPT_ARG_STRING, nullptr, OPT_OUTPUT, "set output file name", "name"},
    {"error", 'e', POPT_ARG_STRING, nullptr, OPT_ERROR, "output error messages to file 'name'", "name"},
    {"define", 'd', POPT_ARG_STRING, nullptr, OPT_DEFINE,
     "define a macro. if no replacement text is given, the macro is defined with replacement text \"1\".",
     "name[=text]"},
    {"diagnostic-level", 'w', POPT_ARG_INT, &error_level, OPT_LEVEL, "Set diagnostic level (default = 2)",
     "{ 1 | 2 | 3 }"},
    {"suppress-message", 0, POPT_ARG_STRING, nullptr, OPT_SUPPRESS, "Suppress message <n>", "<n>"},
    {"verbose", 'v', POPT_ARG_NONE, nullptr, OPT_VERBOSE, "Show diagnostic counts", nullptr},
    // An empty argument name: the help shows none for the forced include file.
    {"include-file", 'z', POPT_ARG_STRING, nullptr, OPT_INCLUDE_FILE, "Force include a file", ""},
    // For a compiler whose -o file is a private one of its own: the name the
    // user asked for, which the messages about the output give.
    {"shown-output", 0, POPT_ARG_STRING | POPT_ARGFLAG_DOC_HIDDEN, nullptr, OPT_SHOWN_OUTPUT,
     "name the output by in messages", "name"},
    POPT_AUTOHELP POPT_TABLEEND};

// Set once the counts are out: the end of a complete run prints them before
// its output is put in place, and the exit handler must not repeat them.
static bool s_counts_shown = false;

// Prints the counts by level; registered to run at every exit when verbose.
static void show_diagnostic_counts() {
  if (s_counts_shown)
    return;
  s_counts_shown = true;
  if (error_level > 0)
    printf("Errors:    %d\n", static_cast<int>(get_error_count()));
  if (error_level > 1)
    printf("Warnings:  %d\n", static_cast<int>(get_warning_count()));
  if (error_level > 2)
    printf("Messages:  %d\n", static_cast<int>(get_message_count()));
  fflush(stdout);
}

// The option row named `word`: a long name, or with `is_long` clear a short
// name alone; null when no option has that name.
static const poptOption *s_find_option(const std::string &word, bool is_long) {
  for (const poptOption *o = cpp_options; o->longName || o->shortName || o->argInfo; ++o) {
    if (o->argInfo == POPT_ARG_INCLUDE_TABLE) {
      for (const poptOption *r = static_cast<const poptOption *>(o->arg);
           r->longName || r->shortName || r->argInfo; ++r)
        if (is_long ? r->longName && word == r->longName : word.size() == 1 && r->shortName == word[0])
          return r;
    } else if (is_long ? o->longName && word == o->longName : word.size() == 1 && o->shortName == word[0]) {
      return o;
    }
  }
  return nullptr;
}

// True when `word` (the text after a slash, up to any "=") is the name of an
// option: a long name, or a short name alone.
static bool s_names_option(const std::string &word, bool &is_long) {
  is_long = true;
  if (s_find_option(word, true) != nullptr)
    return true;
  is_long = false;
  return s_find_option(word, false) != nullptr;
}

// True when the argument, an option in its dash form, takes the argument
// after it as its value: a long option without "=", or a group of short
// options whose last one takes a value.
static bool s_value_follows(const std::string &a) {
  if (a.size() < 2 || a[0] != '-')
    return false;
  if (a[1] == '-') {
    if (a.find('=') != std::string::npos)
      return false;
    const poptOption *o = s_find_option(a.substr(2), true);
    return o != nullptr && o->argInfo != POPT_ARG_NONE;
  }
  for (size_t i = 1; i < a.size(); ++i) {
    const poptOption *o = s_find_option(a.substr(i, 1), false);
    if (o == nullptr)
      return false;
    if (o->argInfo != POPT_ARG_NONE)
      return i + 1 == a.size();
  }
  return false;
}

// Rewrites options written with a slash in place of the dash ("/o", "/help",
// "/-verbose") into their dash form; any other argument that begins with a
// slash is a path, such as an absolute file name, and so is every argument
// after a "--" that is no option's value.
static std::vector<std::string> s_slash_options(int argc, char **argv) {
  std::vector<std::string> args(argv, argv + argc);
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (a == "--")
      break;
    if (a.size() >= 2 && a[0] == '/') {
      bool two_dashes = a[1] == '-';
      std::string rest = a.substr(two_dashes ? 2 : 1);
      bool is_long = false;
      if (s_names_option(rest.substr(0, rest.find('=')), is_long) && (!two_dashes || is_long))
        args[i] = (is_long ? "--" : "-") + rest;
    }
    if (s_value_follows(args[i]))
      ++i;
  }
  return args;
}

// True when `name` is an identifier, the only name a macro can be called by.
static bool s_is_identifier(const std::string &name) {
  auto start = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !start(name[0]))
    return false;
  for (char c : name)
    if (!start(c) && !(c >= '0' && c <= '9'))
      return false;
  return true;
}

// Defines a macro from a --define argument "name[=text]".
static void s_command_line_macro(const std::string &text) {
  size_t eq = text.find('=');
  std::string name = text.substr(0, eq);
  std::string body = eq == std::string::npos ? std::string() : text.substr(eq + 1);
  if (body.empty())
    body.assign(1, '1'); // not = "1": GCC 12 at -O3 warns falsely of an overlapping copy
  // A name that is no identifier ("X(", "1x", an empty one) could never be
  // used: refuse it as #define does instead of defining it unseen.
  if (!s_is_identifier(name)) {
    post_error(MSG_MACRO_NAME_EXPECTED, name.c_str());
    return;
  }
  if (macro *old = macro_find(name.c_str())) {
    if (!(old->kind == MACRO_ORDINARY && !old->function_like && old->has_body && old->body == body))
      post_error(MSG_MACRO_REDEFINED_DIFFERENTLY, name.c_str());
    return;
  }
  macro *m = macro_new(name);
  m->has_body = true;
  m->body = body;
}

// Handles --suppress-message: a number of 1200 or more is suppressed.
static void s_suppress_option(poptContext con, const char *arg) {
  char *end = nullptr;
  errno = 0;
  long n = std::strtol(arg, &end, 0);
  if (*arg == '\0' || *end != '\0' || errno == ERANGE) {
    fprintf(stderr, "%s:  %s\n", poptBadOption(con, 0), poptStrerror(POPT_ERROR_BADNUMBER));
    s_option_failed = true;
    return;
  }
  // Message numbers are ints: a reading beyond their range saturates, so
  // that it can never wrap round to the number of an error.
  if (n > INT_MAX)
    n = INT_MAX;
  else if (n < INT_MIN)
    n = INT_MIN;
  if (n <= 1199) {
    fprintf(stderr, "%s:  %s\n", poptBadOption(con, 0), "error messages cannot be suppressed\n");
    return;
  }
  suppress_message(static_cast<int>(n));
}

struct cpp_settings {
  std::string output;
  bool has_output = false;  // -o was given, even with an empty name
  std::string shown_output; // the output's name in messages; empty: -o's
  std::string error;
  std::vector<std::string> files;
  // The command line was read to its end (also past a refused option value):
  // the files named in it are known.
  bool read_whole = false;
};

// True for the popt failures of a known option's value: the arguments after
// it can still be read as they stand.
static bool s_is_value_error(int rc) { return rc == POPT_ERROR_BADNUMBER || rc == POPT_ERROR_OVERFLOW; }

// Parses the command line; returns false after an option error. A refused
// value of a known option still lets the rest of the line be read for the
// names of the files alone (nothing else is done, nothing else reported).
static bool s_parse_options(int argc, char **argv, cpp_settings &s) {
  // Diagnostics about option values (a --define refused) name the program,
  // not a file, as their position.
  pos_set_file(plat_executable_directory() + "krcpp");
  pos_set_line(0);
  std::vector<std::string> args = s_slash_options(argc, argv);
  std::vector<const char *> av;
  for (const std::string &a : args)
    av.push_back(a.c_str());
  av.push_back(nullptr);

  poptContext con = poptGetContext(nullptr, static_cast<int>(args.size()), av.data(), cpp_options, 0);
  // The usage line shows what a run needs: the error file, then the source.
  poptSetOtherOptionHelp(con, "-e name [OPTION...] [file]");
  int rc;
  bool refused = false;
  while ((rc = poptGetNextOpt(con)) != -1) {
    if (rc < 0) {
      if (refused) {
        // What follows an unknown option is not known: no file is named.
        if (!s_is_value_error(rc))
          break;
        continue;
      }
      fprintf(stderr, "%s: %s\n", poptBadOption(con, POPT_BADOPTION_NOALIAS), poptStrerror(rc));
      if (!s_is_value_error(rc))
        break;
      refused = true;
      continue;
    }
    char *arg = popt_option_value(cpp_options, rc, poptGetOptArg(con));
    std::string value = arg ? arg : "";
    if (refused && rc != OPT_INCLUDE && rc != OPT_OUTPUT && rc != OPT_ERROR && rc != OPT_INCLUDE_FILE) {
      free(arg);
      continue;
    }
    switch (rc) {
    case OPT_INCLUDE:
      cpp_add_sysinclude_dir_list(value);
      break;
    case OPT_OUTPUT:
      s.output = value;
      s.has_output = true;
      break;
    case OPT_ERROR:
      s.error = value;
      break;
    case OPT_SHOWN_OUTPUT:
      s.shown_output = value;
      break;
    case OPT_LEVEL:
      // popt reads an empty number as 0; it is no number. (Given as the next
      // argument, the empty value is what popt names as the option.)
      if (value.empty()) {
        const char *option = poptBadOption(con, POPT_BADOPTION_NOALIAS);
        fprintf(stderr, "%s: %s\n", option && *option ? option : "--diagnostic-level",
                poptStrerror(POPT_ERROR_BADNUMBER));
        refused = true;
      }
      break;
    case OPT_DEFINE:
      s_command_line_macro(value);
      break;
    case OPT_SUPPRESS:
      s_suppress_option(con, value.c_str());
      break;
    case OPT_VERBOSE:
      verbose = 1;
      break;
    case OPT_INCLUDE_FILE:
      cmdlineIncFile = value;
      has_cmdlineIncFile = true;
      break;
    default:
      break;
    }
    free(arg);
  }
  if (rc == -1)
    while (const char *f = poptGetArg(con))
      s.files.push_back(f);
  poptFreeContext(con);
  s.read_whole = rc == -1;
  return !refused && rc == -1;
}

// Makes the named file the file being read; a file that cannot be opened
// ends the run.
static void setSourceFile(const std::string &path, cpp_input_file &input) {
  plat_path_parts parts = plat_split_path(path);
  std::string dir = parts.dir;
  if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
    dir.pop_back();
  source_file_dir = dir.empty() ? "." : dir;
  pos_set_file(path);
  input = cpp_input_file();
  errno = 0;
  input.fp = plat_open_regular_file(path, "r");
  if (!input.fp) {
    // A name that opens but is no regular file (a directory, a device, a
    // pipe) is refused as the compilers refuse it.
    if (errno == 0) {
      std::fprintf(stderr, "Error: '%s' is not a regular file\n", path.c_str());
      // No counted diagnostic tells of the refusal: counts of 0 would show a
      // failed run as a clean one, so none are printed (as the compilers
      // print none after theirs).
      s_counts_shown = true;
      cpp_refuse();
    }
    post_error_reason(MSG_CANNOT_OPEN_FILE, errno, path.c_str());
    cpp_exit(1);
  }
  cpp_set_input(&input);
}

// Defines __LINE__, __FILE__, __DATE__, __TIME__ and __STDC__.
static void s_predefined_macros() {
  std::tm now = plat_local_time(plat_time_now());
  char date[16], time[16];
  std::strftime(date, sizeof date, "\"%b %d %Y\"", &now);
  std::strftime(time, sizeof time, "\"%H:%M:%S\"", &now);
  yydate = date;
  yytime = time;
  macro_new_simple("__LINE__", nullptr, MACRO_LINE);
  macro_new_simple("__FILE__", nullptr, MACRO_FILE);
  macro_new_simple("__DATE__", yydate.c_str(), MACRO_ORDINARY);
  macro_new_simple("__TIME__", yytime.c_str(), MACRO_ORDINARY);
  macro_new_simple("__STDC__", "1", MACRO_ORDINARY);
}

// Scans the forced include file, then resets the scanner for the main input.
static void s_forced_include() {
  std::string found = makeCommandLineIncFileName(cmdlineIncFile);
  if (found.empty())
    cpp_exit(1);
  pos_set_line(1);
  cpp_lineno();
  static cpp_input_file forced;
  setSourceFile(found, forced);
  pos_set_line(1);
  cpp_lineno();
  while (yylex() != 0) {
  }
  cpp_scanner_reset();
  fclose(forced.fp);
  forced = cpp_input_file();
  cpp_set_input(nullptr);
}

// For a run refused before it reads its input: removes the error file an
// earlier run left under this run's name, which would pass for this run's,
// as a run that ends removes it. Nothing when the name is also the source,
// the forced include file or the output.
static void s_drop_stale_error_file(const cpp_settings &s) {
  if (s.error.empty())
    return;
  std::vector<std::string> others;
  if (!s.files.empty())
    others.push_back(s.files[0]);
  if (has_cmdlineIncFile)
    others.push_back(cpp_find_forced_include(cmdlineIncFile));
  if (s.has_output)
    others.push_back(s.output);
  for (const std::string &other : others)
    if (!other.empty() && plat_one_file(s.error, other))
      return;
  plat_delete_stale_report(s.error);
}

// Ends the run before anything is written when the output or the error file
// names the source or the forced include file: the input would be lost when
// the output is put in place.
static void s_refuse_outputs_on_inputs(const cpp_settings &s) {
  struct named {
    const char *what;
    std::string name;
  };
  std::vector<named> inputs, outputs;
  if (!s.files.empty())
    inputs.push_back({"source file", s.files[0]});
  if (has_cmdlineIncFile)
    inputs.push_back({"forced include file", cpp_find_forced_include(cmdlineIncFile)});
  if (s.has_output)
    outputs.push_back({"output file", s.output});
  outputs.push_back({"error file", s.error});
  // Two outputs of one name would leave only the one renamed last.
  if (s.has_output && !s.output.empty() && !s.error.empty() && plat_one_file(s.output, s.error)) {
    fprintf(stderr, "Error: output file '%s' is also named as the error file\n", s.output.c_str());
    std::exit(1);
  }
  for (const named &out : outputs) {
    for (const named &in : inputs) {
      if (out.name.empty() || in.name.empty() || !plat_same_file(out.name, in.name))
        continue;
      fprintf(stderr, "Error: %s '%s' would overwrite the %s\n", out.what, out.name.c_str(), in.what);
      s_drop_stale_error_file(s);
      std::exit(1);
    }
  }
}

// Steps of a run after the options: returns when all input is read.
static void s_run(const cpp_settings &s) {
  s_refuse_outputs_on_inputs(s);
  if (!cpp_error_file_open(s.error)) {
    printf("unable to open file %s: %s\n", s.error.c_str(), std::strerror(errno));
    fflush(stdout);
    std::exit(1);
  }
  if (verbose)
    atexit(show_diagnostic_counts);

  s_predefined_macros();

  yyout = stdout;
  if (s.has_output)
    cpp_output_open(s.output, s.shown_output.empty() ? s.output : s.shown_output);

  // A source file named by an empty argument is still a file (that cannot
  // be opened), not the standard input.
  bool has_source = !s.files.empty();
  std::string source = has_source ? s.files[0] : std::string();
  if (has_source) {
    pos_set_file(source);
    pos_set_line(1);
    cpp_lineno();
  }
  if (has_cmdlineIncFile)
    s_forced_include();

  static cpp_input_file main_input;
  if (has_source) {
    setSourceFile(source, main_input);
  } else {
    pos_set_file("");
    source_file_dir = ".";
    main_input = cpp_input_file();
    main_input.fp = stdin;
    cpp_set_input(&main_input);
  }
  // After a forced include file its last line may lack its newline.
  pos_set_line(1);
  cpp_lineno();

  while (cpp_lex() != 0) {
  }

  // A complaint about the command line, not about a place in the file.
  if (s.files.size() > 1) {
    pos_set_line(0);
    post_error(MSG_ONE_INPUT_FILE);
  }
}

// Reads the options, preprocesses the input and returns the exit status.
static int s_main(int argc, char **argv) {
  plat_reserve_standard_streams();
  plat_record_program(argc > 0 ? argv[0] : nullptr, "krcpp");
  cerror_set_aside_memory();
  cpp_files_init();
  cpp_settings settings;
  bool options_ok;
  try {
    options_ok = s_parse_options(argc, argv, settings);
  } catch (const cerror_abort &) {
    return 1;
  }
  if (!options_ok) {
    // Arguments left unread may name the error file: nothing is removed then.
    if (settings.read_whole)
      s_drop_stale_error_file(settings);
    return 1;
  }
  if (settings.error.empty()) {
    fprintf(stderr, "%s: %s\n", "--error", "an error file is required");
    return 1;
  }

  // Memory that runs out before the source is opened is named by the source.
  if (!settings.files.empty())
    cerror_set_unplaced_file(settings.files[0].c_str());

  bool read_to_end = false;
  try {
    s_run(settings);
    read_to_end = true;
  } catch (const cerror_abort &) {
    // A fatal diagnostic or the error limit: the rest of the input is
    // skipped, so the output is incomplete and is not put in place.
  } catch (const std::bad_alloc &) {
    plat_memory_give_back();
    // Memory that ran out is fatal message 101, at the position reached;
    // should even the message find no room, the bare text stands in.
    try {
      post_out_of_memory();
    } catch (const cerror_abort &) {
    } catch (const std::bad_alloc &) {
      std::fprintf(stderr, "%s: -internal- Out of memory\n", yyfilename.c_str());
      s_option_failed = true;
    }
  }

  int status = get_error_count() != 0 || s_option_failed ? 1 : 0;
  // The counts are the last text on the standard output: out before the
  // check below, so that a failure to write them keeps the output private.
  if (verbose)
    show_diagnostic_counts();
  // Diagnostics lost, in the error file or on the standard output (the
  // check at exit reports the latter), fail the run after its text was
  // read whole: its output is then not put in place either, so that make
  // does not take it for up to date; the old file of the name stays.
  bool reported = cpp_error_file_close();
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    reported = false;
  if (!reported)
    status = 1;
  if (!(read_to_end && reported ? cpp_output_commit() : cpp_output_discard()))
    status = 1;
  return status;
}

// Memory that runs out outside the reading of the input (the command line,
// the end of the run) ends the run at once: the message names the source,
// or the program while the command line is read, and the private files go.
// Before the static objects are made: memory running out from there on
// ends in the same message, naming the program.
__attribute__((constructor(101))) static void s_keep_memory_back(int argc, char **argv) {
  plat_memory_keep_back(STDERR_FILENO, argc > 0 && argv[0] ? argv[0] : "krcpp", "-internal- Out of memory\n");
}

int main(int argc, char **argv) {
  plat_memory_main_started();
  try {
    return s_main(argc, argv);
  } catch (const std::bad_alloc &) {
    plat_memory_give_back();
    std::fprintf(stderr, "%s: -internal- Out of memory\n", yyfilename.c_str());
    std::fflush(stderr);
    plat_cleanup_remove_all();
    std::fflush(stdout);
    std::_Exit(1);
  }
}
