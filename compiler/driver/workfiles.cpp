// The start and the end of a compilation: the part check, the names of the
// work files, and their release.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "common/allocated.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "device/mginst.h"
#include "device/reader.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "front/pragma_config.h"
#include "symbols/section_name.h"
#include "target/target.h"

// The name a work file of `source` takes: the name given with its option,
// else the source's base name with `extension` in the current directory.
static std::string s_work_file_name(const char *given, const char *source, const char *extension) {
  if (given)
    return given;
  return plat_make_path(plat_current_directory(), plat_split_path(source).base, extension);
}

void workfiles_drop_stale_error_file() {
  if (!_source_file_name)
    return;
  std::string error_file = s_work_file_name(_error_file_name, _source_file_name, ".err");
  // A name that is also one of the run's other files is that file: removing
  // it would lose the source, an input or the object, not a stale report.
  std::string source = _source_file_name;
  std::vector<std::string> others = {source, source + ".c",
                                     s_work_file_name(_object_file_name, _source_file_name, ".o")};
  if (preprocess_only)
    others.push_back(plat_split_path(source).base + ".i");
  if (_cmdline_include_file_name)
    others.push_back(_cmdline_include_file_name);
  if (optionR)
    others.push_back(reader_database_path());
  for (const std::string &other : others)
    if (plat_one_file(error_file, other))
      return;
  plat_delete_stale_report(error_file);
}

// Ends a run refused before the compilation starts, after its message.
[[noreturn]] static void s_refuse(int status) {
  workfiles_drop_stale_error_file();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

// Stops the run when a work file names the source file itself: the old
// error file and the old object file are deleted, and with -E the
// preprocessed file is replaced, so a source named, say, "t.err" or given
// again with -fo would be lost.
static void s_refuse_work_file_on_source(const std::string &name) {
  const std::string sources[] = {name, source_name};
  for (const std::string *work : {&pfile, &efile, &ofile}) {
    if (work == &pfile && !preprocess_only)
      continue; // the preprocessed file is then private to the run
    for (const std::string &source : sources) {
      // By where the file system leads the names: `L/..` after a linked
      // directory is not the directory holding L.
      if (!plat_one_file(*work, source))
        continue;
      std::printf("Error: work file '%s' would overwrite the source file\n", work->c_str());
      s_refuse(1);
    }
  }
}

// True when the two outputs are one plain file, by name or by inode. A
// device such as /dev/null may take both.
static bool s_same_output(const std::string &a, const std::string &b) {
  struct stat st;
  if (stat(a.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return false;
  return plat_one_file(a, b);
}

// Stops the run when the object (or with -E the kept preprocessed file) and
// the error file are one file: the one would replace or delete the other.
static void s_refuse_clashing_outputs() {
  const std::string &output = preprocess_only ? pfile : ofile;
  if (!s_same_output(output, efile))
    return;
  std::printf("Error: %s '%s' and error file '%s' are the same file\n",
              preprocess_only ? "preprocessed file" : "object file", output.c_str(), efile.c_str());
  s_refuse(1);
}

// Stops the run when the object file's name part is too long to name a
// file; the default section names are built from it and could not hold it.
// A preprocess-only run writes no object and builds no section names.
static void s_refuse_overlong_object_name() {
  if (preprocess_only || std::strlen(pathfile(ofile.c_str())) < SECTION_FILE_PART_LIMIT)
    return;
  std::printf("Error: unable to write file %s: %s\n", ofile.c_str(), std::strerror(ENAMETOOLONG));
  s_refuse(1);
}

// True when `path` names a regular file (after symbolic links).
static bool s_is_regular_file(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Checks the part, names the work files and checks that the source exists.
void _initialize_compiler(const char *source, const char *error_file, const char *object_file) {
  if (tgt_current().inst_set != _KRENH) {
    std::printf("Error: unsupported processor %s\n", tgt_current().name.c_str());
    s_refuse(-1);
  }
  pragma_config_initialize(tgt_current());

  std::string name = source;
  std::string cwd = plat_current_directory();
  plat_path_parts parts = plat_split_path(name);

  efile = error_file ? error_file : plat_make_path(cwd, parts.base, ".err");
  ofile = object_file ? object_file : plat_make_path(cwd, parts.base, ".o");

  // A name without extension stands for the name with ".c", unless only the
  // name as it stands exists: then that file is compiled, not a missing one.
  // The work files are named after the base name either way.
  std::string source_path = name;
  if (parts.ext.empty()) {
    std::string with_c = name + ".c";
    if (plat_file_exists(with_c) || !plat_file_exists(name))
      source_path = with_c;
  }
  pos_set_file(source_path);
  basefilename = parts.base;
  sfile = plat_full_path(source_path);
  source_name = source_path;
  // The name the preprocessed file keeps with -E; otherwise the run makes
  // a private one (workfiles_create).
  pfile = parts.base + ".i";

  if (!plat_file_exists(source_path)) {
    std::fprintf(stderr, "Error: unable to locate '%s'\n", source);
    s_refuse(1);
  }
  // A directory or a device cannot be preprocessed (a device may never end).
  if (!s_is_regular_file(source_path)) {
    std::fprintf(stderr, "Error: '%s' is not a regular file\n", source_path.c_str());
    s_refuse(1);
  }
  // The preprocessor's line markers carry a file's name between double
  // quotes, as it stands: a quote in it would end the name early, and the
  // diagnostics and the object would name a file that does not exist.
  for (const char *given : {source_path.c_str(), _cmdline_include_file_name})
    if (given && std::strchr(given, '"')) {
      std::fprintf(stderr, "Error: the name '%s' holds a double quote, which a line marker cannot carry\n",
                   given);
      s_refuse(1);
    }
  s_refuse_work_file_on_source(name);
  s_refuse_clashing_outputs();
  s_refuse_overlong_object_name();

  dependent_file_list = allocated(list_create(sizeof(char *)));
}

// Frees the name that a dependent-file record points to.
static void s_free_object(void *record) {
  char **name = static_cast<char **>(record);
  if (*name)
    std::free(*name);
}

// Releases the parser, the error file and the dependent-file list; 1 when
// the error file could not be written, else 0.
int _uninitialize_compiler() {
  yyuninitparse();
  int result = error_uninit();
  if (dependent_file_list)
    list_free(dependent_file_list, s_free_object);
  dependent_file_list = nullptr;
  return result;
}
