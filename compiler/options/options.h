// The options record: the settings of the command line that the stages read,
// filled by the driver while it reads the options and handed by it to each
// stage's entry point (cfg_current() gives it to the driver and the tests).
// Each setting is 1 for on unless said otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/type.h"

// Memory models (`memory_model`).
constexpr int MEMORY_MODEL_SMALL = 0;
constexpr int MEMORY_MODEL_LARGE = 3;

struct kr_options {
  int plain_char_signed_flag = 1;           // 1: plain char is signed (-k clears it)
  int stack_multi_bank_flag = 0;            // -ls, -bs: the software stack may span banks
  int memory_model = MEMORY_MODEL_SMALL;    // MEMORY_MODEL_SMALL or MEMORY_MODEL_LARGE
  int global_optimize_flag = 1;             // -O+ / -O-
  int suppress_integer_promotion_flag = 1;  // 1: integer promotion off (-Oi+ clears it)
  int merge_duplicate_strings_flag = 1;     // -Om+ / -Om-
  int do_banking_optimizations = 1;         // -On+ / -On-
  int do_unreachable_code_removal = 1;      // -Ou+ / -Ou-
  int do_code_straightening = 1;            // -Os+ / -Os-
  int do_tail_merging = 1;                  // -Ot+ / -Ot-
  int do_branch_optimizations = 1;          // -Ob+ / -Ob-
  int do_dead_code_removal = 1;             // -Od+ / -Od-
  int do_procedural_abstraction = 1;        // -Opa+ / -Opa-
  int procedural_abstraction_count = 4;     // -pa: passes of procedural abstraction
  int do_copy_propagation = 1;              // -Op+ / -Op-
  int do_redundant_store_elimination = 1;   // -Or+ / -Or-
  int do_wreg_tracking = 1;                 // -Ow+ / -Ow-
  int verbose = 0;                          // --verbose: sign-on and counts
  int show_pragma_config_help = 0;          // --help-config
  int dump_version_only = 0;                // -v
  int optionR = 0;                          // -r: part data from the device database
  int stk_analysis_flag = 0;                // -sa: stack usage in the object file
  int debug_trans_flag = 0;                 // -l: print the high-level tree
  int lfsr_valid = 0;                       // LFSR with a literal allowed (set by the driver)
  int debug_code_gen_flag = 0;              // -x: print statement trees and reductions
  int emit_assembly_flag = 0;               // -s: print the code while writing it
  int dump_procedural_abstraction = 0;      // -topa
  int preprocess_only = 0;                  // -E: stop after preprocessing
  int dump_preprocessor_cmd_line = 0;       // -tp: print the preprocessor's command
  int dump_assembly_level_basic_blocks = 0; // -tob
  // Traditional build: the storage class that locals and parameters without
  // one get (STATIC_SCLASS, OVERLAY_SCLASS or AUTO of symtbl.h; -sca, -scs,
  // -sco, -Ol); AUTO by default.
  int default_local_storage_class = 0;
  // The default ranges (FAR_RANGE or NEAR_RANGE) of data memory, which only
  // the traditional build's -Oa+ makes near, and of program memory, near in
  // the small memory model (-ms) and far in the large one (-ml).
  uint32_t default_ram_range = FAR_RANGE;
  uint32_t default_rom_range = NEAR_RANGE;
  // Part id of the built-in part table: the -p part or the build's default.
  int processor = 0;
  int generic_processor_flag = 1; // 1 while the generic target is selected
  // 1 when this build knows the extended instructions (in-line assembly
  // mnemonics), else 0.
  int extended_instructions = 0;
  // The work files that the stages name, set by the driver once it has
  // named them: the absolute path of the source file (its file record) and
  // the object file's name (default sections, activation records and
  // configuration sections are named after it).
  std::string source_path;
  std::string object_file;
};

// Stores the default range of `location` (RAM_LOC or ROM_LOC of type.h; any
// other is an internal error) into the record.
void set_default_range(kr_options &options, uint32_t location, uint32_t range);
// The record's default range of `location` (RAM_LOC or ROM_LOC).
uint32_t trnGetDefaultRange(const kr_options &options, uint32_t location);

// The record as the driver left it.
const kr_options &cfg_current();
// The record to fill: for the driver only.
kr_options &cfg_settings();
// The record itself, for the driver's names of its fields, which must be
// bound before any other initializer of the program runs; it holds the
// build's defaults from the start (options.cpp).
extern constinit kr_options cfg_record;
