// Linux layer for what the toolchain needs of its host: starting programs,
// paths, files, the environment and the local time.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Why a program could not be started.
enum plat_spawn_failure {
  PLAT_SPAWN_OK = 0,
  PLAT_SPAWN_NOT_FOUND,      // no such file or path
  PLAT_SPAWN_TOO_LONG,       // argument list too long
  PLAT_SPAWN_NOT_EXECUTABLE, // not executable, or not a valid executable format
  PLAT_SPAWN_NO_MEMORY,      // not enough memory to start it
  PLAT_SPAWN_INVALID_MODE,   // invalid start mode
  PLAT_SPAWN_OTHER           // any other reason; see error_number
};

struct plat_spawn_result {
  plat_spawn_failure failure; // PLAT_SPAWN_OK when the program ran
  int error_number;           // errno of a failed start
  int exit_status;            // exit status of the program; 128 + signal when killed
  int signal_number;          // the signal that ended the program; 0 when it exited
};

// Starts `program` with the argument vector `argv` (argv[0] included, passed
// unchanged: no shell, no quoting) and waits for it to end.
plat_spawn_result plat_spawn_wait(const std::string &program, const std::vector<std::string> &argv);

// Current working directory, without a trailing separator (except for "/").
std::string plat_current_directory();

// Absolute form of `name` against the current directory, made lexically: the
// file need not exist, "." and ".." components are resolved, and both '/' and
// '\\' count as separators; the result uses '/'.
std::string plat_full_path(const std::string &name);

// Parts of a path: the directory with its trailing separator, the base name
// without extension, and the extension with its dot. Both '/' and '\\' count
// as separators; the extension starts at the last dot of the last component.
struct plat_path_parts {
  std::string dir;
  std::string base;
  std::string ext;
};
plat_path_parts plat_split_path(const std::string &path);

// Joins a directory, base name and extension: a '/' is put after a directory
// that does not end in a separator, a '.' before an extension without one.
std::string plat_make_path(const std::string &dir, const std::string &base, const std::string &ext);

// Writes the directory part of `path` (up to its last '/', else its last
// backslash; "." when it has neither) followed by a backslash into
// `destination`, which has room for `size` bytes, and returns the length
// written. When the room is too small (or `destination` is null) it writes
// nothing and returns the room needed.
int pathdir(char *destination, const char *path, int size);

// Part of `path` after its last '/' or, when it has none, after its last
// backslash; the whole path when it has neither.
const char *pathfile(const char *path);

// True when `path` names an existing file (or directory).
bool plat_file_exists(const std::string &path);

// Opens `path` for reading with the stdio `mode`; null unless it is a
// regular file. A directory, a device such as /dev/zero (whose input never
// ends) or a pipe is refused, and opening never waits for a pipe's writer.
std::FILE *plat_open_regular_file(const std::string &path, const char *mode);

// Deletes the plain file `path` (a symbolic link to one, or to nothing, is
// removed itself). A directory, device, pipe or socket of that name, or a
// link to one, is left alone. False when nothing was deleted.
bool plat_delete_file(const std::string &path);

// Deletes `path` as the stale report of an earlier run, for a run refused
// before it knows its inputs: only a plain file (not a link, which may lead
// anywhere) whose name ends in ".err" goes, since any other name may be a
// header the run would have read. False when nothing was deleted.
bool plat_delete_stale_report(const std::string &path);

// Puts /dev/null, opened for reading only, on each of the descriptors 0, 1
// and 2 that was closed when the program started. Otherwise the first file
// the run opens would take the place of a closed standard output and receive
// its text; reserved this way, a write to that stream fails as it would on a
// closed descriptor, which the programs report. Called first in `main`.
void plat_reserve_standard_streams();

// True when two open streams may write to one file: the same device and
// inode, or either descriptor cannot be asked.
bool plat_streams_share_file(std::FILE *a, std::FILE *b);

// Records how the program was started, for plat_executable_directory when
// /proc cannot tell: its argv[0] and its own file name ("krcc-extended"),
// which differ when krcc starts a compiler with its own argv[0]. Called
// first in `main`; unrecorded, argv[0] and its last component serve.
void plat_record_program(const char *argv0, const char *own_name);

// Directory of the running executable, with a trailing '/': where
// /proc/self/exe leads; when that cannot be read, the directory of argv[0]
// when it holds a slash, else the first absolute directory of PATH,
// whichever holds the program's own file (resolved through links). Empty
// when none does: never the working directory unless argv[0] names it.
std::string plat_executable_directory();

// The lookup behind plat_executable_directory with its sources given:
// `proc_exe` the text of /proc/self/exe (empty when it cannot be read),
// argv[0], PATH (null when unset) and the program's own file name.
std::string plat_find_executable_directory(const std::string &proc_exe, const std::string &argv0,
                                           const char *path, const std::string &own_name);

// Prints, on the standard output, the line that says the running program's
// directory cannot be found (plat_executable_directory came back empty).
void plat_print_no_executable_directory();

// Value of an environment variable; false when it is not set.
bool plat_get_env(const char *name, std::string &value);

// Current time and its local broken-down form.
std::time_t plat_time_now();
std::tm plat_local_time(std::time_t t);

// Names of the entries of a directory (without "." and ".."), sorted; false
// when the directory cannot be read.
bool plat_list_directory(const std::string &dir, std::vector<std::string> &names);

// Prints, on the standard output, the line that says why `program` could not
// be started: "Error executing <program>.  " and the reason.
void plat_print_spawn_failure(const std::string &program, const plat_spawn_result &result);

// Prints, on the standard output, the line that says that `program` was
// ended by a signal (result.signal_number), which left it no word of its
// own; `doing` (may be empty) tells what it was doing, e.g. "preprocessing 'a.c'".
void plat_print_child_signal(const std::string &program, const plat_spawn_result &result,
                             const std::string &doing);
