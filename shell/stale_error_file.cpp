// The compiler's old error file after a refusal of the shell: the compiler
// is never started then, so the shell removes it as a run of the compiler
// removes it at its start, but only when the line names it beyond doubt.
#include "cmdline.h"

#include "platform/outfile.h"
#include "platform/platform.h"

// The name a work file of `source` takes, by the compilers' rule: the name
// given with its option, else the source's base name with `extension` in the
// current directory.
static std::string s_work_file_name(const std::string &given, const std::string &source, const char *extension) {
  if (!given.empty())
    return given;
  return plat_make_path(plat_current_directory(), plat_split_path(source).base, extension);
}

void shell_drop_stale_error_file(int argc, const char *const *argv) {
  std::string source, error_file, object_file;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    int words = cmd_shell_option_words(argv + i, argc - i);
    if (words > 0) {
      i += words - 1;
      continue;
    }
    if (arg.rfind("-fe=", 0) == 0 || arg.rfind("--fe=", 0) == 0) {
      error_file = arg.substr(arg.find('=') + 1);
      if (error_file.empty())
        return;
      continue;
    }
    if (arg.rfind("-fo=", 0) == 0 || arg.rfind("--fo=", 0) == 0) {
      object_file = arg.substr(arg.find('=') + 1);
      continue;
    }
    // Any other option may take the next argument as its value, and a slash
    // may begin an option as well as a path: the source is not known then.
    // One run compiles one source.
    if (arg.empty() || arg[0] == '-' || arg[0] == '/' || !source.empty())
      return;
    source = arg;
  }
  if (source.empty())
    return;
  std::string error_name = s_work_file_name(error_file, source, ".err");
  // A name that is also another file of the run is that file, not a report.
  for (const std::string &other : {source, source + ".c", s_work_file_name(object_file, source, ".o")})
    if (plat_one_file(error_name, other))
      return;
  plat_delete_stale_report(error_name);
}
