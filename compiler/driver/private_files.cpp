// The files private to one run: the preprocessed text and the
// preprocessor's diagnostics are written to names made unique for the run,
// so that runs at once on sources of the same base name, or a user's file
// named like a work file, never meet. They are removed on every way out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "driver/cmdline.h"
#include "driver/driver.h"
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

// With -E: the preprocessed file kept under its documented name, renamed into
// place only once the preprocessor has written it whole.
static plat_output s_kept;

// The outputs this run put in place: a run that fails after all (its error
// file or its standard output lost) must not leave them.
static std::vector<std::string> s_written;

void workfiles_note_written(const std::string &name) { s_written.push_back(plat_output_target(name)); }

void workfiles_remove_written() {
  for (const std::string &name : s_written)
    plat_delete_file(name);
  s_written.clear();
}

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
  if (!preprocess_only)
    s_remove(pfile);
  s_remove(cpp_efile);
}

bool workfiles_publish_preprocessor_errors() {
  // The preprocessor used to delete the old error file before it started;
  // the error file now starts here, with what the preprocessor showed.
  plat_delete_file(efile);
  std::ifstream in(cpp_efile, std::ios::binary);
  if (!in)
    return true; // the preprocessor showed nothing and removed its file
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().empty())
    return true;
  plat_output out;
  if (!plat_output_open(out, efile, "wb")) {
    workfile_write_failed(efile);
    return false;
  }
  std::fwrite(text.str().data(), 1, text.str().size(), out.file);
  if (!plat_output_commit(out)) {
    workfile_write_failed(efile);
    return false;
  }
  return true;
}
