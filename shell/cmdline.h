// Command line of the compiler shell krcc.
#pragma once

#include <string>
#include <vector>

// Mode chosen by the options: none yet, extended, or traditional.
enum { MODE_NONE = -1, MODE_EXTENDED = 0, MODE_TRADITIONAL = 1 };

extern std::string toolpath;
extern int mode;
extern int processor;
extern int processor_specified;
extern std::string Part_Name;
extern int procedural_abstraction_count;

// Creates the option context over the shell's own options found among the
// arguments and returns 1; memory that runs out meanwhile throws
// std::bad_alloc.
int cmd_init(int argc, const char *const *argv);

// Reads all options; 1 when they are acceptable, 0 otherwise.
int cmd_parse_args();

// The number of arguments from `argv` on (`count` of them) that make one
// option of the shell with its value; 0 when the first is no option of the
// shell, or a value it needs is missing.
int cmd_shell_option_words(const char *const *argv, int count);

// After a refusal of the shell's options: removes the error file an earlier
// compiler run left under this run's name, which would pass for this run's.
// Only when the line shows the source for certain (every other argument is
// an option of the shell or an -fe=/-fo= with its name attached), and never
// when the name is also the source or the object file.
void shell_drop_stale_error_file(int argc, const char *const *argv);

// Frees the option context.
void cmd_free();

// Removes leading and trailing white space; returns the text.
std::string strstrip(const std::string &text);
