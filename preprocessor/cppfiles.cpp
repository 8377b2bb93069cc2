// The files a run of krcpp writes: the output (the -o file, else the
// standard output) and the error file. Both are written to private files
// beside their names and put in place only when the run ends, so a failure
// or a kill never leaves a truncated file, and a file of the same name stays
// as it was until then: an #include that opens it can still be refused. For
// that reason the old error file goes at the end of the run, not at its
// start, and only when it is still the file found at the start: a report
// that another run of the name put in place meanwhile is that run's.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/cerror.h"
#include "cpp.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

static plat_output s_output; // the -o file while it is open
static bool s_has_output = false;
static std::string s_output_name;  // as given
static std::string s_output_shown; // for messages

static std::string s_error_name; // as given
// The error file, an output like the -o file: its private file (none when
// written in place) and its target. Its stream is ferrptr.
static plat_output s_error;
// The old file of the error file's name when the run started (through a
// link, the file it names).
static bool s_has_old_error = false;
static dev_t s_old_error_device = 0;
static ino_t s_old_error_inode = 0;

// Checks the standard output at every exit: a text or a diagnostic that
// could not be written there is a failure of the run.
static void s_check_standard_output() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return;
  std::fprintf(stderr, "Error: unable to write to the standard output\n");
  _exit(1);
}

void cpp_files_init() {
  // A stop signal removes the private files of the output and the error
  // file, so a killed run leaves no partial file behind.
  plat_signals_install();
  // Registered first, so that it runs after the counts of --verbose.
  std::atexit(s_check_standard_output);
}

bool cpp_error_file_open(const std::string &name) {
  s_error_name = name;
  struct stat st;
  if (lstat(plat_output_target(name).c_str(), &st) == 0) {
    s_has_old_error = true;
    s_old_error_device = st.st_dev;
    s_old_error_inode = st.st_ino;
  }
  if (!plat_output_open(s_error, name, "a"))
    return false;
  // The stream is the error file's from here on: error_uninit closes it.
  std::FILE *file = s_error.file;
  s_error.file = nullptr;
  return error_init_file(file, s_error.temp.empty() ? s_error.name : s_error.temp) == 0;
}

// Removes the old error file found at the start of the run, when the name
// still holds that file.
static void s_drop_old_error_file() {
  struct stat st;
  if (s_has_old_error && lstat(plat_output_target(s_error_name).c_str(), &st) == 0 &&
      st.st_dev == s_old_error_device && st.st_ino == s_old_error_inode)
    plat_output_remove(s_error_name);
  s_has_old_error = false;
}

// Puts the private error file in place when it still exists (the deletion
// rule may have removed it); the old file of the name goes in any case, as
// every run replaces it (s_drop_old_error_file). False, after a message,
// when that fails.
static bool s_error_file_into_place(bool written) {
  if (s_error.temp.empty())
    return written;
  struct stat st;
  bool kept = stat(s_error.temp.c_str(), &st) == 0;
  bool ok = written;
  if (!ok) {
    plat_output_discard(s_error);
  } else if (!plat_output_place(s_error)) {
    int reason = errno;
    std::fprintf(stderr, "Error: unable to write file %s: %s\n", s_error_name.c_str(), std::strerror(reason));
    ok = false;
  }
  if (!kept || !ok)
    s_drop_old_error_file();
  return ok;
}

bool cpp_error_file_close() {
  bool written = error_uninit() == 0;
  if (!written)
    std::fprintf(stderr, "Error: unable to write file %s: %s\n", s_error_name.c_str(),
                 std::strerror(error_file_write_reason()));
  return s_error_file_into_place(written);
}

// Closes the error file as it stands, without the deletion rule.
static bool s_error_file_keep() {
  if (!ferrptr)
    return s_error_file_into_place(true);
  errno = 0;
  bool written = std::fflush(ferrptr) == 0 && !std::ferror(ferrptr);
  int reason = errno;
  errno = 0;
  if (std::fclose(ferrptr) != 0) {
    written = false;
    if (reason == 0)
      reason = errno;
  }
  ferrptr = nullptr;
  if (!written)
    std::fprintf(stderr, "Error: unable to write file %s: %s\n", s_error_name.c_str(),
                 std::strerror(reason != 0 ? reason : error_file_write_reason()));
  return s_error_file_into_place(written);
}

void cpp_output_open(const std::string &name, const std::string &shown) {
  s_output_name = name;
  s_output_shown = shown;
  if (!plat_output_open(s_output, name, "w")) {
    post_error_reason(MSG_CANNOT_OPEN_FILE, errno, shown.c_str());
    cpp_exit(1);
  }
  s_has_output = true;
  yyout = s_output.file;
  // A device written in place shows what it is given as it comes.
  cpp_out_gather(!s_output.temp.empty());
}

bool cpp_output_commit() {
  if (!s_has_output)
    return true;
  s_has_output = false;
  cpp_out_gather(false);
  yyout = nullptr;
  if (plat_output_commit(s_output))
    return true;
  std::fprintf(stderr, "Error: unable to write file %s: %s\n", s_output_shown.c_str(), std::strerror(errno));
  return false;
}

bool cpp_output_discard() {
  if (!s_has_output)
    return true;
  // What went to a device written in place is out already: a write that
  // failed there is still reported.
  if (s_output.temp.empty())
    return cpp_output_commit();
  s_has_output = false;
  cpp_out_gather(false);
  yyout = nullptr;
  plat_output_discard(s_output);
  return true;
}

// The identity of the file a name holds: its device and inode, taken once
// per run (an include checks it against every file it opens).
namespace {
struct file_identity {
  bool taken = false;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;

  bool is(const std::string &name, const struct stat &st) {
    if (!taken) {
      struct stat own;
      exists = stat(name.c_str(), &own) == 0;
      device = own.st_dev;
      inode = own.st_ino;
      taken = true;
    }
    return exists && st.st_dev == device && st.st_ino == inode;
  }
};
} // namespace

static file_identity s_output_identity;
static file_identity s_error_identity;

bool cpp_is_output_file(FILE *f, const char *&what, std::string &name) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0)
    return false;
  if (s_has_output && s_output_identity.is(s_output_name, st)) {
    what = "output file";
    name = s_output_shown;
    return true;
  }
  // Written in place, the error file is a device, which no #include opens.
  if (!s_error.temp.empty() && s_error_identity.is(s_error_name, st)) {
    what = "error file";
    name = s_error_name;
    return true;
  }
  return false;
}

void cpp_files_abandon() {
  cpp_output_discard();
  if (ferrptr) {
    std::fclose(ferrptr);
    ferrptr = nullptr;
  }
  plat_output_discard(s_error);
}

void cpp_refuse() {
  cpp_output_discard();
  cpp_error_file_close();
  std::exit(1);
}

void cpp_exit(int status) {
  // The input was not read to its end: the output is incomplete and is not
  // put in place; the error file keeps what was written.
  if (!cpp_output_discard())
    status = 1;
  if (!s_error_file_keep())
    status = 1;
  std::exit(status);
}
