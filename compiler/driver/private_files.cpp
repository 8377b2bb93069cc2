// The files private to one run: the preprocessed text and the
// preprocessor's diagnostics are written to names made unique for the run,
// so that runs at once on sources of the same base name, or a user's file
// named like a work file, never meet. They are removed on every way out.
// The compilation's error file is written to a private file beside its
// name too, and the outputs put in place are recorded, so that a run that
// fails after all takes them back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

// With -E: the preprocessed file kept under its documented name, renamed into
// place only once the preprocessor has written it whole.
static plat_output s_kept;

// The error file of the compilation, an output like the others: a private
// file beside it, renamed into place when the run ends and keeps it, or a
// device written in place (no private file). Its stream is ferrptr, which
// error_uninit closes.
static plat_output s_error;

// The outputs this run put in place: a run that fails after all (its error
// file or its standard output lost) must not leave them.
static std::vector<std::string> s_written;

void workfiles_note_written(const std::string &name) { s_written.push_back(name); }

void workfiles_remove_written() {
  for (const std::string &name : s_written)
    plat_output_remove(name);
  s_written.clear();
}

static void s_at_abrupt_end();

// Prints the failure to write `name` with the reason in errno.
void workfile_write_failed(const std::string &name) {
  std::printf("Error: unable to write file %s: %s\n", name.c_str(), std::strerror(errno));
  std::fflush(stdout);
}

// Base name cut so that the private names stay within a file name's length.
static std::string s_stem() { return basefilename.substr(0, 64) + "-"; }

// Prints the failure to make a private file, named by the pattern that
// was tried, so that the temporary directory at fault is seen.
static void s_private_file_failed(const char *suffix) {
  int reason = errno;
  std::string where = plat_temp_directory();
  if (where.back() != '/')
    where += '/';
  errno = reason;
  workfile_write_failed(where + s_stem() + "XXXXXX" + suffix);
}

bool workfiles_create() {
  // From here on a stop that ends the process at once takes the private
  // files with it.
  cerror_set_abrupt_end_hook(s_at_abrupt_end);
  if (preprocess_only) {
    if (!plat_output_open(s_kept, pfile, "w")) {
      workfile_write_failed(pfile);
      return false;
    }
    // A device named as the kept file is written in place.
    pfile = s_kept.temp.empty() ? s_kept.name : s_kept.temp;
  } else if (!plat_make_temp_file("", s_stem(), ".i", pfile)) {
    s_private_file_failed(".i");
    return false;
  }
  if (!plat_make_temp_file("", s_stem(), ".err", cpp_efile)) {
    s_private_file_failed(".err");
    return false;
  }
  return true;
}

const std::string &workfiles_kept_name() { return s_kept.name; }

bool workfiles_keep_preprocessed() {
  std::string name = s_kept.name;
  bool renamed = !s_kept.temp.empty();
  if (plat_output_commit(s_kept)) {
    if (renamed)
      s_written.push_back(name);
    return true;
  }
  workfile_write_failed(name);
  return false;
}

// Removes one private file and takes it off the signal clean-up list.
static void s_remove(std::string &path) {
  if (path.empty())
    return;
  plat_delete_file(path);
  plat_cleanup_remove(path);
  path.clear();
}

void workfiles_remove() {
  plat_output_discard(s_kept);
  // An error file still private here belongs to a run that ends early.
  if (!s_error.temp.empty()) {
    cerror_set_abrupt_end_hook(nullptr);
    plat_output_discard(s_error);
  }
  if (!preprocess_only)
    s_remove(pfile);
  s_remove(cpp_efile);
}

// What the preprocessor showed, from its private error file; empty when it
// showed nothing (and removed its file).
static std::string s_preprocessor_errors() {
  std::ifstream in(cpp_efile, std::ios::binary);
  if (!in)
    return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// For the stops that end the process at once: the private error file goes
// in place as it stands, after which the error file stays; the private work
// files, of no use once the process has ended, go.
static void s_at_abrupt_end() {
  if (!s_error.temp.empty()) {
    if (ferrptr)
      std::fflush(ferrptr);
    plat_output_place(s_error);
  }
  plat_output_discard(s_kept);
  if (!preprocess_only)
    s_remove(pfile);
  s_remove(cpp_efile);
}

// True when the error file is a device (or a pipe), which is written in place.
static bool s_error_file_is_device() {
  struct stat st;
  return stat(efile.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool workfiles_start_error_file() {
  // The old error file goes, as at the start of every run (a device stays).
  plat_output_remove(efile);
  if (!plat_output_open(s_error, efile, "a"))
    return false;
  // The stream is the error file's from here on: error_uninit closes it.
  std::FILE *file = s_error.file;
  s_error.file = nullptr;
  // A device, written in place, got the preprocessor's diagnostics already.
  if (s_error.temp.empty())
    return error_init_file(file, s_error.name) == 0;
  cerror_set_abrupt_end_hook(s_at_abrupt_end);
  if (error_init_file(file, s_error.temp) != 0)
    return false;
  print_error(ferrptr, s_preprocessor_errors().c_str());
  return true;
}

bool workfiles_finish_error_file(bool written) {
  if (s_error.temp.empty())
    return written;
  if (!written) {
    plat_output_discard(s_error);
    return false;
  }
  return plat_output_place(s_error);
}

bool workfiles_publish_preprocessor_errors(bool run_ends) {
  // A compilation starts its error file itself, whole at its end; only a
  // device takes the preprocessor's diagnostics now.
  if (!run_ends && !s_error_file_is_device())
    return true;
  // The preprocessor used to delete the old error file before it started;
  // the error file now starts here, with what the preprocessor showed.
  plat_output_remove(efile);
  std::string text = s_preprocessor_errors();
  if (text.empty())
    return true;
  plat_output out;
  if (!plat_output_open(out, efile, "wb")) {
    workfile_write_failed(efile);
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), out.file);
  if (!plat_output_commit(out)) {
    workfile_write_failed(efile);
    return false;
  }
  return true;
}
