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
// arguments; 1 when a context was made.
int cmd_init(int argc, const char *const *argv);

// Reads all options; 1 when they are acceptable, 0 otherwise.
int cmd_parse_args();

// Frees the option context.
void cmd_free();

// Removes leading and trailing white space; returns the text.
std::string strstrip(const std::string &text);
