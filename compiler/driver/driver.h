// The compiler driver: the work files of a compilation, the selected part,
// the list of files the source depends on and the start of the preprocessor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/list.h"

// Version named in the sign-on.
constexpr const char *KRCC_VERSION = "v3.35";

// The program's own path (argv[0]).
extern std::string toolpath;

// Work-file names. `yyfilename` (common/position.h) is the source name as given, with
// ".c" appended when it has no extension; line markers change it later.
// `sfile` and `ofile` are the options record's names of the files, which the
// stages read there.
extern std::string &sfile; // absolute path of the source file
// The source as found: the name given, with ".c" appended when it has no
// extension. Checks of one file against another use it rather than `sfile`,
// whose `..` after a linked directory is folded as text.
extern std::string source_name;
extern std::string basefilename; // base name of the source, without directory and extension
extern std::string pfile;        // preprocessed file: private to the run; with -E base name + ".i"
extern std::string cpp_efile;    // the preprocessor's error file, private to the run
extern std::string efile;        // error file: the -fe name, else base name + ".err" in the current directory
extern std::string &ofile;       // object file: the -fo name, else base name + ".o" in the current directory

// One-pointer records, each a heap copy (malloc) of the absolute path of a
// file named by a line marker, in the order of first appearance. Created by
// _initialize_compiler and handed to the scanner (which fills it), the
// symbol tables and the object writer; the names are freed with the list at
// the end.
extern list_t *dependent_file_list;

// Value of KRC_INCLUDE; empty optional when it is not set.
extern std::optional<std::string> DefaultIncludePath;

// Front ends of the target record (target/target.h): SetProcessor selects a
// part of the built-in table; GetProcessor returns the target's part id.
void SetProcessor(int part_id);
int GetProcessor();

// One-line sign-on with the version; the counts by level (verbose end).
void signon();
void signoff();

// Checks the target part and the source file and names the work files; ends
// the process after a refusal (status -1 for a part outside the enhanced
// family, 1 for a missing source file or one that is not a regular file).
void _initialize_compiler(const char *source, const char *error_file, const char *object_file);
// Releases the parser, closes the error file (deleting it when it holds
// nothing that the level shows) and frees the dependent-file list; 1 when a
// write to the error file failed.
int _uninitialize_compiler();

// Makes the run's private work files (the preprocessed file, or with -E the
// kept file's private name, and the preprocessor's error file); false after
// a message naming the file that could not be made.
bool workfiles_create();
// With -E: renames the preprocessed file into place under its documented
// name; false after a message when that fails.
bool workfiles_keep_preprocessed();
// With -E: the name the preprocessed file is kept under, once
// workfiles_create made its private file (empty before).
const std::string &workfiles_kept_name();
// For a run that ends after the preprocessor (`run_ends`: it failed, or
// -E), and for an error file that is a device: deletes the old error file
// and writes what the preprocessor showed under its name; false after a
// message when it cannot be written.
bool workfiles_publish_preprocessor_errors(bool run_ends);
// Starts the error file of a compilation as any output (plat_output_open:
// through a link, the file it names): deletes the old one and opens a
// private file beside it (a device is written in place) that holds what the
// preprocessor showed and gets the compiler's diagnostics. False when it
// cannot be made or opened.
bool workfiles_start_error_file();
// After error_uninit: renames the private error file onto its name when
// the deletion rule kept it and `written` says that it is whole, else
// removes it. Nothing of the name is deleted here: the old file went at
// the start, so a file found now is another run's. Returns whether the
// error file was written whole.
bool workfiles_finish_error_file(bool written);
// After the preprocessor: false, after a message, when the error file or the
// object names a file the compilation reads (the source, the forced include
// file, a file named by a line marker of the preprocessed text).
bool workfiles_refuse_outputs_on_inputs();
// For a run refused before its compilation starts, once its command line
// was read whole: removes the error file an earlier run left under this
// run's name, which would pass for this run's. Nothing when no source is
// named, or when the name is also the source, the forced include file, the
// device database or the object file.
void workfiles_drop_stale_error_file();
// Records an output put in place under `name` (the object); with -E the
// kept preprocessed file is recorded when it is renamed into place.
void workfiles_note_written(const std::string &name);
// Removes the outputs recorded as put in place: a run that ends with a
// failing status leaves no output it wrote.
void workfiles_remove_written();
// Removes the private work files; safe to call more than once.
void workfiles_remove();
// Prints "Error: unable to write file <name>: <reason in errno>".
void workfile_write_failed(const std::string &name);

// One argument of the preprocessor's command, and whether the command
// printout shows it in double quotes. The argument itself never carries
// quote characters.
struct preprocessor_argument {
  std::string text;
  bool quoted;
};

// Path of the preprocessor: krcpp beside the running program.
std::string preprocessor_path();
// The preprocessor's argument vector (program path first) for the current
// settings and work files.
std::vector<preprocessor_argument> build_preprocessor_command(const std::string &program);
// Prints the command (-tp).
void print_preprocessor_command(const std::string &program, const std::vector<preprocessor_argument> &args);
// Starts the preprocessor and waits for it: true when it ran and ended with
// status 0; otherwise the reason has been written when it could not start.
bool run_preprocessor(const std::string &program, const std::vector<preprocessor_argument> &args);
