// Command line of the compiler: the option table, the option loop and the
// settings it leaves for the driver and the other modules.
#pragma once

#include <popt.h>
#include <string>

#include "options/options.h"

// The option table of this build (extended or traditional), ended by an
// empty row.
extern struct poptOption options_table[];

// Room of the -I and -D tables.
constexpr int MAX_NUMBER_OF_INCLUDES = 128;
constexpr int MAX_NUMBER_OF_DEFINES = 128;

// Settings: the driver's names of the fields of the options record (see
// options.h for what each means). `error_level` (1..3) is defined with the
// diagnostics (cerror.h).
extern int &plain_char_signed_flag;
extern int &stack_multi_bank_flag;
extern int &memory_model;
extern int &global_optimize_flag;
extern int &suppress_integer_promotion_flag;
extern int &merge_duplicate_strings_flag;
extern int &do_banking_optimizations;
extern int &do_unreachable_code_removal;
extern int &do_code_straightening;
extern int &do_tail_merging;
extern int &do_branch_optimizations;
extern int &do_dead_code_removal;
extern int &do_procedural_abstraction;
extern int &procedural_abstraction_count;
extern int &do_copy_propagation;
extern int &do_redundant_store_elimination;
extern int &do_wreg_tracking;
extern int &verbose;
extern int &show_pragma_config_help;
extern int &dump_version_only;
extern int &optionR;
extern int &stk_analysis_flag;
extern int &debug_trans_flag;
extern int &lfsr_valid;
extern int &debug_code_gen_flag;
extern int &emit_assembly_flag;
extern int &dump_procedural_abstraction;
extern int &preprocess_only;
extern int &dump_preprocessor_cmd_line;
extern int &dump_assembly_level_basic_blocks;
extern int &default_local_storage_class;

// Part selection. `Part_Name` is the name given with -p (stripped of blanks,
// letter case as typed), or the default part's name that the driver sets
// with -r; empty while no part is named. `processor` is the part id of the
// built-in part table.
extern std::string Part_Name;
extern int &processor;
extern int processor_specified_on_cmdline;
extern int &generic_processor_flag;

// Names given on the command line; null when not given.
extern const char *_source_file_name;
extern const char *_object_file_name;
extern const char *_error_file_name;
extern const char *_cmdline_include_file_name;

// -I paths and -D definitions as given, in command-line order.
extern char *includes[MAX_NUMBER_OF_INCLUDES];
extern int num_includes;
extern char *command_line_defines[MAX_NUMBER_OF_DEFINES];
extern int num_defines;

// "--suppress-message=%ld " words, one per accepted -nw (a growing string of
// strcatdyn); null when there is none.
extern char *suppress_message_option;

// Creates the option context over `options_table` and returns 1; memory
// that runs out meanwhile throws std::bad_alloc.
int cmd_init(int argc, const char *const *argv);
// Reads all options: 1 go on, 0 an error was reported, -1 help or a message
// list was printed.
signed char cmd_parse_args();
// True when the last cmd_parse_args read the command line to its end and
// found at most one source: the run's file names are then known, even when
// an option was refused.
bool cmd_read_whole();
// Writes the help of the option table (hidden rows left out).
void cmd_show_help();
// Shows the rows that the shell takes when it started this compiler (the
// program path names krcc): its help is the shell's.
void cmd_show_shell_rows(const char *program_path);
// Frees the -I and -D copies, the names and the option context.
void cmd_free();

// Removes leading and trailing white space in place and returns `text`.
char *strstrip(char *text);

// Option values that the two builds handle apart (the option table's rows
// of the memory model, storage classes, access memory and mode).
enum {
  OPT_SMALL_MODEL = 256,
  OPT_LARGE_MODEL = 257,
  OPT_OVERLAY_LOCALS = 258,
  OPT_STATIC_LOCALS = 259,
  OPT_STATIC_LOCALS_OPT = 260,
  OPT_ACCESS_RAM = 261,
  OPT_NO_ACCESS_RAM = 262,
  OPT_AUTO_LOCALS = 275,
  OPT_EXTENDED = 279,
  OPT_NO_EXTENDED = 280,
};

// Handles an option value that the two builds treat apart (memory model,
// storage-class and access-memory options, the mode options). Returns true
// when the value is one of them; `result` takes 0 after a refusal.
bool cmd_handle_mode_option(int value, signed char &result);
// Checks a part found in the built-in table for this build's mode; writes the
// refusal and returns false when the part cannot be compiled for.
bool cmd_check_part_mode(int part_id);

// Whether the code for a part may load a file-select register with a
// literal (LFSR): not on the parts with the ids 262 to 265.
int cmd_lfsr_valid(int part_id);

// Name of the default part, read from the device database when -r comes
// without -p (the built-in default is the initial value of `processor`).
extern const char *const KRCC_DEFAULT_PART_NAME;
// Predefined mode macro given to the preprocessor ("-d__EXTENDEDKR__").
extern const char *const KRCC_MODE_MACRO;
// The compiler's own file name ("krcc-extended").
extern const char *const KRCC_PROGRAM_NAME;
// Mode named in the sign-on.
extern const char *const KRCC_MODE_NAME;
// The help text of a message that this mode's compiler gives its own way
// (its frame limits), null where the catalogue's holds.
const char *cmd_mode_message_help(int number);
