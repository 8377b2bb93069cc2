// Command line of the compiler shell: the mode and part options.
//
// The shell reads only its own four options and passes over everything
// else, which belongs to the compiler. popt is given only the arguments that
// name an option of the shell's table (with their values), so that a
// compiler option such as -Opa- is never read as -p with the value "a-".
#include "cmdline.h"

#include "common/popt_value.h"
#include "device/mgproc.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <popt.h>
#include <strings.h>

std::string toolpath;
int mode = MODE_NONE;
int processor = 0;
int processor_specified = 0;
int procedural_abstraction_count = 4;

enum { OPT_EXTENDED = 256, OPT_NO_EXTENDED = 257, OPT_PROCESSOR = 'p' };

static struct poptOption options_table[] = {
    {"extended", '\0', POPT_ARG_NONE, nullptr, OPT_EXTENDED, "generate extended mode code", nullptr},
    {"no-extended", '\0', POPT_ARG_NONE, nullptr, OPT_NO_EXTENDED, "generate non-extended mode code", nullptr},
    {"pa", '\0', POPT_ARG_INT | POPT_ARGFLAG_ONEDASH, &procedural_abstraction_count, 0,
     "Set procedural abstraction repeat count (default = 4)", "<repeat count>"},
    {nullptr, 'p', POPT_ARG_STRING, nullptr, OPT_PROCESSOR, "Set processor (default is generic)", "<processor>"},
    POPT_TABLEEND};

static poptContext s_option_context = nullptr;
static std::vector<std::string> s_option_args; // the arguments popt reads
static std::vector<const char *> s_option_argv;

// Kinds of argument the shell's table knows.
enum s_arg_kind { S_NOT_OURS, S_FLAG, S_WITH_VALUE, S_VALUE_ATTACHED };

// Classifies an argument in its dash form against the shell's table.
static s_arg_kind s_classify(const std::string &arg) {
  if (arg == "--extended" || arg == "--no-extended")
    return S_FLAG;
  if (arg == "-pa" || arg == "--pa" || arg == "-p")
    return S_WITH_VALUE;
  if (arg.rfind("-pa=", 0) == 0 || arg.rfind("--pa=", 0) == 0)
    return S_VALUE_ATTACHED;
  if (arg.size() > 2 && arg[0] == '-' && arg[1] == 'p')
    return S_VALUE_ATTACHED; // -pNAME: the part name written right after -p
  return S_NOT_OURS;
}

// The dash form of a slash option: "/p" reads as "-p", "/extended" and
// "/-extended" as "--extended", but only when the word after the slash names
// an option of the table; any other argument starting with "/" is a path.
static std::string s_dash_form(const std::string &arg) {
  if (arg.size() < 2 || arg[0] != '/')
    return arg;
  // The slash replaced in place: "-" + arg.substr(1) makes GCC 12 at -O3 warn
  // falsely of an overlapping copy.
  std::string dashed = arg;
  dashed[0] = '-';
  std::string name = dashed.substr(0, dashed.find('='));
  if (name == "-p" || name == "-pa" || name == "--pa" || name == "--extended" || name == "--no-extended")
    return dashed;
  // The long options that need two dashes may follow the slash directly
  // (/extended), as the compilers read them.
  if (name == "-extended" || name == "-no-extended")
    return "-" + dashed;
  return arg;
}

int cmd_shell_option_words(const char *const *argv, int count) {
  if (count < 1)
    return 0;
  switch (s_classify(s_dash_form(argv[0]))) {
  case S_NOT_OURS:
    return 0;
  case S_WITH_VALUE:
    return count >= 2 ? 2 : 0;
  case S_FLAG:
  case S_VALUE_ATTACHED:
    return 1;
  }
  return 0;
}

int cmd_init(int argc, const char *const *argv) {
  s_option_args.clear();
  s_option_args.push_back(argc > 0 ? argv[0] : "krcc");
  for (int i = 1; i < argc; ++i) {
    std::string arg = s_dash_form(argv[i]);
    // "--" ends the options: what follows is the compiler's (file names).
    if (arg == "--")
      break;
    switch (s_classify(arg)) {
    case S_NOT_OURS:
      break;
    case S_WITH_VALUE:
      s_option_args.push_back(arg);
      if (i + 1 < argc)
        s_option_args.push_back(argv[++i]);
      break;
    case S_FLAG:
    case S_VALUE_ATTACHED:
      s_option_args.push_back(arg);
      break;
    }
  }
  s_option_argv.clear();
  for (const std::string &a : s_option_args)
    s_option_argv.push_back(a.c_str());
  s_option_argv.push_back(nullptr);

  s_option_context = poptGetContext(nullptr, (int)s_option_args.size(), s_option_argv.data(), options_table, 0);
  // popt makes no context only when memory runs out.
  if (s_option_context == nullptr)
    throw std::bad_alloc();
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");
  return 1;
}

void cmd_free() {
  if (s_option_context != nullptr)
    poptFreeContext(s_option_context);
  s_option_context = nullptr;
}

std::string strstrip(const std::string &text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace((unsigned char)text[begin]))
    ++begin;
  while (end > begin && std::isspace((unsigned char)text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

// Handles one -p: records the name and checks it against the part table.
static int s_handle_processor(const char *value, int *p_count) {
  int ok = 1;
  Part_Name = strstrip(value != nullptr ? value : "");
  if (++*p_count == 2) {
    std::printf("The -p option may only be specified once\n");
    ok = 0;
  }
  int id = 0;
  if (convertDvsProcName(Part_Name.c_str(), &id)) {
    processor = id;
    processor_specified = 1;
  } else if (strcasecmp(Part_Name.c_str(), "KRENH") != 0) {
    std::printf("Unknown processor '%s'\n", Part_Name.c_str());
    ok = 0;
  }
  return ok;
}

// Handles one mode option; refuses it after the opposite one.
static int s_handle_mode(int wanted) {
  if (mode != MODE_NONE && mode != wanted) {
    std::printf("Cannot specify both the --extended and --no-extended command-line options\n");
    return 0;
  }
  mode = wanted;
  return 1;
}

int cmd_parse_args() {
  if (s_option_context == nullptr)
    return 0;
  int ok = 1, p_count = 0, rc;
  // Errors (a malformed -pa value, a -p without its name) are passed over:
  // the compiler reports its own options.
  while ((rc = poptGetNextOpt(s_option_context)) != -1) {
    switch (rc) {
    case OPT_EXTENDED:
      ok &= s_handle_mode(MODE_EXTENDED);
      break;
    case OPT_NO_EXTENDED:
      ok &= s_handle_mode(MODE_TRADITIONAL);
      break;
    case OPT_PROCESSOR: {
      // The parser hands over a copy of the value for the caller to free.
      char *value = popt_option_value(options_table, rc, poptGetOptArg(s_option_context));
      ok &= s_handle_processor(value, &p_count);
      std::free(value);
      break;
    }
    default:
      break;
    }
  }
  return ok;
}
