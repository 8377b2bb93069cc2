// Command line of the compiler: the option table, the option loop and the
// settings it leaves for the driver and the other modules.
#pragma once

#include <popt.h>
#include <string>

// The option table of this build (extended or traditional), ended by an
// empty row.
extern struct poptOption options_table[];

// Room of the -I and -D tables.
constexpr int MAX_NUMBER_OF_INCLUDES = 128;
constexpr int MAX_NUMBER_OF_DEFINES = 128;

// Memory models (`memory_model`).
constexpr int MEMORY_MODEL_SMALL = 0;
constexpr int MEMORY_MODEL_LARGE = 3;

// Settings, each 1 for on unless said otherwise. `error_level` (1..3) is
// defined with the diagnostics (cerror.h).
extern int plain_char_signed_flag;          // 1: plain char is signed (-k clears it)
extern int stack_multi_bank_flag;           // -ls, -bs: the software stack may span banks
extern int memory_model;                    // MEMORY_MODEL_SMALL or MEMORY_MODEL_LARGE
extern int global_optimize_flag;            // -O+ / -O-
extern int suppress_integer_promotion_flag; // 1: integer promotion off (-Oi+ clears it)
extern int merge_duplicate_strings_flag;    // -Om+ / -Om-
extern int do_banking_optimizations;        // -On+ / -On-
extern int do_unreachable_code_removal;     // -Ou+ / -Ou-
extern int do_code_straightening;           // -Os+ / -Os-
extern int do_tail_merging;                 // -Ot+ / -Ot-
extern int do_branch_optimizations;         // -Ob+ / -Ob-
extern int do_dead_code_removal;            // -Od+ / -Od-
extern int do_procedural_abstraction;       // -Opa+ / -Opa-
extern int procedural_abstraction_count;    // -pa: passes of procedural abstraction (4)
extern int do_copy_propagation;             // -Op+ / -Op-
extern int do_redundant_store_elimination;  // -Or+ / -Or-
extern int do_wreg_tracking;                // -Ow+ / -Ow-
extern int verbose;                         // --verbose: sign-on and counts
extern int show_pragma_config_help;         // --help-config
extern int dump_version_only;               // -v
extern int optionR;                         // -r: part data from the device database
extern int stk_analysis_flag;               // -sa: stack usage in the object file
extern int debug_trans_flag;                // -l: print the high-level tree
extern int lfsr_valid;                      // LFSR with a literal allowed (set by the driver)
extern int debug_code_gen_flag;             // -x: print statement trees and reductions
extern int emit_assembly_flag;              // -s: print the code while writing it
extern int dump_procedural_abstraction;     // -topa
extern int preprocess_only;                 // -E: stop after preprocessing
extern int dump_preprocessor_cmd_line;      // -tp: print the preprocessor's command
extern int dump_assembly_level_basic_blocks; // -tob
// Traditional build: the storage class that locals and parameters without
// one get (STATIC_SCLASS, OVERLAY_SCLASS or AUTO of symtbl.h; -sca, -scs,
// -sco, -Ol).
extern int default_local_storage_class;

// Part selection. `Part_Name` is the name given with -p (stripped of blanks,
// letter case as typed), or the default part's name that the driver sets
// with -r; empty while no part is named. `processor` is the part id of the
// built-in part table.
extern std::string Part_Name;
extern int processor;
extern int processor_specified_on_cmdline;
extern int generic_processor_flag; // 1 while the generic target is selected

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

// Creates the option context over `options_table`; 1 when it exists, else 0.
int cmd_init(int argc, const char *const *argv);
// Reads all options: 1 go on, 0 an error was reported, -1 help or a message
// list was printed.
signed char cmd_parse_args();
// Writes the help of the option table (hidden rows left out).
void cmd_show_help();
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
// 1 when this build knows the extended instructions (in-line assembly
// mnemonics), else 0.
extern const int KRCC_EXTENDED_INSTRUCTIONS;
// Predefined mode macro given to the preprocessor ("-d__EXTENDEDKR__").
extern const char *const KRCC_MODE_MACRO;
// Mode named in the sign-on.
extern const char *const KRCC_MODE_NAME;
