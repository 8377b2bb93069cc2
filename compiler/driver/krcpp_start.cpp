// Start of the preprocessor krcpp: its argument vector, the printout of the
// command (-tp) and the start-and-wait.
#include <cstdio>
#include <cstring>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "target/target.h"
#include "platform/platform.h"

// Returns krcpp beside the running program; empty when that directory
// cannot be found.
std::string preprocessor_path() {
  std::string dir = plat_executable_directory();
  return dir.empty() ? dir : dir + "krcpp";
}

// Appends the words of the suppression text, split at each blank.
static void s_append_suppressions(std::vector<preprocessor_argument> &args) {
  if (!suppress_message_option)
    return;
  std::string words = suppress_message_option;
  size_t start = 0;
  while (start < words.size()) {
    size_t end = words.find(' ', start);
    if (end == std::string::npos)
      end = words.size();
    if (end > start)
      args.push_back({words.substr(start, end - start), false});
    start = end + 1;
  }
}

// True when the source's name begins with "-" (given after "--"): krcpp
// would take it for an option, so it goes last, after a "--" of its own,
// and keeps the name the user gave for __FILE__ and the listings.
static bool s_source_looks_like_option(const std::string &name) { return !name.empty() && name[0] == '-'; }

// Builds the preprocessor's argument vector in its fixed order.
std::vector<preprocessor_argument> build_preprocessor_command(const std::string &program) {
  std::vector<preprocessor_argument> args;
  args.push_back({program, true});
  for (int i = 0; i < num_includes; ++i) {
    args.push_back({"--include", false});
    args.push_back({includes[i], true});
  }
  for (int i = 0; i < num_defines; ++i) {
    args.push_back({"--define", false});
    args.push_back({command_line_defines[i], false});
  }
  args.push_back({"-o", false});
  args.push_back({pfile, true});
  // With -E the preprocessor writes to a private file of this run: its
  // messages name the file the user asked for.
  const std::string kept = workfiles_kept_name();
  if (preprocess_only && kept != pfile) {
    args.push_back({"--shown-output", false});
    args.push_back({kept, true});
  }
  args.push_back({"-e", false});
  args.push_back({cpp_efile, true});
  if (_cmdline_include_file_name) {
    args.push_back({"-z", false});
    args.push_back({_cmdline_include_file_name, true});
  }
  bool source_last = s_source_looks_like_option(yyfilename);
  if (!source_last)
    args.push_back({yyfilename, true});
  args.push_back({"--diagnostic-level=" + std::to_string(error_level), false});
  args.push_back({"-d__KRENH", false});
  args.push_back({"-d__" + tgt_current().name, false});
  args.push_back({memory_model == MEMORY_MODEL_LARGE ? "-d__LARGE__" : "-d__SMALL__", false});
  args.push_back({KRCC_MODE_MACRO, false});
  if (DefaultIncludePath) {
    args.push_back({"-i", false});
    args.push_back({*DefaultIncludePath, true});
  }
  if (verbose)
    args.push_back({"--verbose", false});
  s_append_suppressions(args);
  if (source_last) {
    args.push_back({"--", false});
    args.push_back({yyfilename, true});
  }
  return args;
}

// Prints the command with the quoted form of the names.
void print_preprocessor_command(const std::string &program, const std::vector<preprocessor_argument> &args) {
  std::printf("\n\tPreprocessor command line\n\n");
  std::printf("\tExecutable:   %s\n\n", program.c_str());
  std::printf("\tParameters:\n");
  for (const preprocessor_argument &arg : args) {
    if (arg.quoted)
      std::printf("\t\t\"%s\"\n", arg.text.c_str());
    else
      std::printf("\t\t%s\n", arg.text.c_str());
  }
  std::printf("\n\n");
  std::fflush(stdout);
}

// Starts the preprocessor with the vector, unquoted, and waits for it.
bool run_preprocessor(const std::string &program, const std::vector<preprocessor_argument> &args) {
  std::vector<std::string> argv;
  argv.reserve(args.size());
  for (const preprocessor_argument &arg : args)
    argv.push_back(arg.text);
  // The child writes to the same streams: what this program wrote comes first.
  std::fflush(stdout);
  std::fflush(stderr);
  plat_spawn_result result = plat_spawn_wait(program, argv);
  if (result.failure != PLAT_SPAWN_OK) {
    plat_print_spawn_failure(program, result);
    return false;
  }
  // A preprocessor ended by a signal could not say so itself.
  if (result.signal_number != 0)
    plat_print_child_signal(program, result, "preprocessing '" + std::string(yyfilename) + "'");
  return result.exit_status == 0;
}
