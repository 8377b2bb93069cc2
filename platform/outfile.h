// Output files that appear whole or not at all, private temporary files, and
// telling whether two names are one file.
#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

// An output being written. A plain file (or a name not yet taken) is written
// to a private file beside it and renamed onto the name only when complete,
// so a failure or a kill never leaves a truncated output and never harms the
// old file of that name. A name that is not a plain file (a device such as
// /dev/null, a pipe) is written in place.
//
// The name is walked one component at a time through opened folders, each
// link judged where it is met (plat_output_link_refused), and the private
// file is made and renamed in the folder the walk ended in, by descriptor:
// what was judged is what is written, whatever another user of a shared
// folder swaps meanwhile.
struct plat_output {
  std::string name;          // the name asked for (the link's file when it is a link)
  std::string temp;          // the private file written; empty when in place
  std::FILE *file = nullptr; // open while the output is being written
  int dir = -1;              // the folder of the private file, open while there is one
  std::string temp_base;     // the private file's name in that folder
  std::string base;          // the name it is renamed to there
  // The run's own standard output or error, a plain file, when a link names
  // it (as /dev/stdout does): the private file is copied there when complete,
  // through the stream's descriptor, else -1.
  int stream = -1;
};

// The kernel's rule for links in shared directories (fs.protected_symlinks),
// which the output layer applies itself since it resolves links itself: a
// process of `user` may follow the symbolic link `link` found in the
// directory `dir` unless the directory is sticky and writable by all, and
// the link belongs neither to the user nor to the directory's owner (one
// that anybody may have planted in /tmp).
bool plat_link_may_be_followed(const struct stat &link, const struct stat &dir, uid_t user);

// True when the way from `name` to the file it names passes a symbolic link
// that plat_link_may_be_followed forbids this process to follow. The way is
// walked as the kernel walks it, each link judged in the folder that holds
// it, up to the first name that does not exist.
bool plat_output_link_refused(const std::string &name);

// The file an output of `name` is written to: the file a symbolic link
// names (so the link stays), also when that file does not exist yet (the
// name the link chain ends in), else `name` itself; also `name` itself when
// the way to it passes a link refused by plat_output_link_refused.
std::string plat_output_target(const std::string &name);

// Removes the output of `name` as a run that fails takes it back: through a
// symbolic link the file it names (the link stays, as it does when an output
// is written through it), else `name` itself; a dangling link is left alone,
// and nothing is removed on a way that passes a refused link.
// Only a plain file goes, removed in the folder the walk of the name ended
// in (unlinkat). True when a file was removed.
bool plat_output_remove(const std::string &name);

// Opens the output `name` with the stdio `mode` ("w", "wb" or "a"). False,
// with errno set, when it cannot be created: a directory named as the output
// is refused with EISDIR, a link loop with ELOOP, an empty name with ENOENT,
// a refused link (plat_output_link_refused) with EACCES, as the kernel
// refuses it, and any way that cannot be walked with its errno (never
// opened in place instead).
bool plat_output_open(plat_output &out, const std::string &name, const char *mode);

// Flushes and closes the output and renames it into place. False, with errno
// set, when any of these fails (or a write failed earlier); the private file
// is then removed and the old file of the name is left as it was.
bool plat_output_commit(plat_output &out);

// For an output whose stream its user closed (and set to null): renames the
// private file onto the name when it still exists (a rule of the user's may
// have removed it). False, with errno set, when the rename fails; the
// private file is then removed. True for an output written in place.
bool plat_output_place(plat_output &out);

// Closes the output and removes the private file; the old file of the name
// is left as it was. Does nothing when the output is not open.
void plat_output_discard(plat_output &out);

// The directory for private files: TMPDIR when set and not empty, else /tmp.
std::string plat_temp_directory();

// Creates a new empty file, readable only by its owner, with a unique name `<dir>/<stem>XXXXXX<suffix>`
// (made with mkstemps; `dir` empty means the directory in TMPDIR, else
// /tmp), registers it with plat_cleanup_add (platform/signals.h) and stores its name in `path`.
// False, with errno set, when it cannot be made.
bool plat_make_temp_file(const std::string &dir, const std::string &stem, const std::string &suffix,
                         std::string &path);

// True when both names exist and are the same file (the same device and
// inode, whatever the names and links).
bool plat_same_file(const std::string &a, const std::string &b);

// True when `a` and `b` name one file: by their paths, resolved through the
// file system as far as they exist (also when neither exists yet, and
// through a link to a file not made yet), or as the same file on disk.
bool plat_one_file(const std::string &a, const std::string &b);
