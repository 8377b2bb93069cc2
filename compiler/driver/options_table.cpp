// The option table of the compiler. The two builds share it but for the
// rows marked by mode: the extended build has -sa and names --extended and
// --no-extended after -I, the traditional build names them after -p; each
// shows only the one it accepts unless the shell started it; the
// storage-class and access-memory rows are shown only in the traditional
// build's help, and its -Ol, -Ol+ and -Oa- return values of their own.
#include "driver/cmdline.h"

#include <string>

#include "common/cerror.h"
#include "platform/platform.h"

#if KR_EXTENDED_MODE == KR_TRADITIONAL_MODE
#error "the option table is compiled for exactly one of KR_EXTENDED_MODE and KR_TRADITIONAL_MODE"
#endif

// Short names for the kinds and flags of a row: a flag set to 1, a value
// stored by popt, a long name that may take one dash, a row left out of the
// help.
static constexpr unsigned FLAG = POPT_ARG_NONE;
// A row of this kind writes its fifth field into the int that its fourth field points to, and popt
// goes on to the next option without returning to the caller. An on/off pair shares one variable,
// so the last one given wins: -Ot+ -Ot- leaves do_tail_merging at 0. The stored number follows the
// sense of the variable, not of the option: -Oi+ stores 0 and -Oi- stores 1, because the variable
// says that promotion is suppressed.
static constexpr unsigned VAL = POPT_ARG_VAL;
// popt tries the whole word after a single dash as a long name only for rows with this flag, and
// falls back to short options when none matches. Without it on the "pa" row, -pa would be read as
// -p with the value "a". The two-dash form still works for a flagged row, while a row without the
// flag, such as "help", needs both dashes for its long name.
static constexpr unsigned ONEDASH = POPT_ARGFLAG_ONEDASH;
// This affects only the help text: popt parses a hidden row like any other. It is a separate bit
// of the third field, so it can be combined with a row's kind and cleared again without changing
// how the option is read. Many hidden rows are shorter spellings of a visible one, as -Ot is of
// -Ot+, and must store or return the same value as that row.
static constexpr unsigned HIDDEN = POPT_ARGFLAG_DOC_HIDDEN;

// The columns that differ by mode: the flag that hides the storage-class and
// access-memory rows, and the values that -Ol, -Ol+ and -Oa- return (in the
// extended build those of -Ol- and -Oa+, which are ignored there alike).
#if KR_EXTENDED_MODE
static constexpr unsigned MODE_HIDDEN = HIDDEN;
// With this value -Ol, -Ol+ and -Ol- all return the same constant, so the code that reads the
// options cannot tell which was given. The -scs row does not use this name: it returns
// OPT_STATIC_LOCALS in both builds and so stays distinct from -Ol here.
static constexpr int OPT_STATIC_LOCALS_ON_VALUE = OPT_STATIC_LOCALS_OPT;
// Here -Oa, -Oa+ and -Oa- all return OPT_ACCESS_RAM, so the caller needs a single case for the
// three and must not take that value to mean that the option was switched on.
static constexpr int OPT_NO_ACCESS_RAM_VALUE = OPT_ACCESS_RAM;
#else
// Zero adds no bit when it is combined into a row's flags, so -sca, -scs, -sco, -Oa+ and -Oa-
// appear in the help. The -Ol rows and the plain -Oa row carry HIDDEN themselves and stay out of
// the help in both builds.
static constexpr unsigned MODE_HIDDEN = 0;
// In this build -Ol and -Ol+ are other spellings of -scs and return the same constant, while -Ol-
// returns OPT_STATIC_LOCALS_OPT, so on and off can be told apart.
static constexpr int OPT_STATIC_LOCALS_ON_VALUE = OPT_STATIC_LOCALS;
// In this build -Oa- has a result different from that of -Oa and -Oa+, so the caller can see that
// access memory was turned off.
static constexpr int OPT_NO_ACCESS_RAM_VALUE = OPT_NO_ACCESS_RAM;
#endif

// Fields run: long name, short name, kind and flags, target variable, value, help text, argument
// name. A row with a target and value 0 is finished inside popt, which stores the result. A row
// with a null target and a nonzero value makes popt return that value, and the caller must act on
// it; -? and -h both return 104 and so share one case. A new returning row needs a nonzero value,
// or its option passes unnoticed. Help follows row order. The array is not const because
// cmd_show_shell_rows edits it, and POPT_TABLEEND must stay last since nothing else marks the end.
struct poptOption options_table[] = {
    {"help", '?', FLAG, nullptr, 104, "this help screen", nullptr},
    {nullptr, 'I', POPT_ARG_STRING, nullptr, 73, "Add 'path' to include path", "<path>"},
#if KR_EXTENDED_MODE
    {"extended", '\0', FLAG, nullptr, OPT_EXTENDED, "generate extended mode code", nullptr},
    {"no-extended", '\0', FLAG | HIDDEN, nullptr, OPT_NO_EXTENDED, "generate non-extended mode code", nullptr},
#endif
    {"fo", '\0', POPT_ARG_STRING | ONEDASH, nullptr, 111, "Object file name", "<name>"},
    {"fe", '\0', POPT_ARG_STRING | ONEDASH, nullptr, 101, "Error file name", "<name>"},
    {"inc", 'z', POPT_ARG_STRING, nullptr, 122, "Commandline include file name", "<name>"},
    {nullptr, 'k', VAL, &cfg_settings().plain_char_signed_flag, 0, "Set plain char type to unsigned char",
     nullptr},
    {"ls", '\0', FLAG | ONEDASH, &cfg_settings().stack_multi_bank_flag, 0,
     "Large stack (can span multiple banks)", nullptr},
    {"ms", '\0', FLAG | ONEDASH, nullptr, OPT_SMALL_MODEL, "Set compiler memory model to small model (default)",
     nullptr},
    {"ml", '\0', FLAG | ONEDASH, nullptr, OPT_LARGE_MODEL, "Set compiler memory model to large model", nullptr},
    {"O+", 'O', VAL | ONEDASH, &cfg_settings().global_optimize_flag, 1, "Enable all optimizations (default)",
     nullptr},
    {"O-", '\0', VAL | ONEDASH, &cfg_settings().global_optimize_flag, 0, "Disable all optimizations", nullptr},
    {"Oi+", '\0', VAL | ONEDASH, &cfg_settings().suppress_integer_promotion_flag, 0, "Enable integer promotion",
     nullptr},
    {"Oi-", '\0', VAL | ONEDASH, &cfg_settings().suppress_integer_promotion_flag, 1,
     "Disable integer promotion (default)", nullptr},
    {"Om+", '\0', VAL | ONEDASH, &cfg_settings().merge_duplicate_strings_flag, 1,
     "Enable duplicate string merging (default)", nullptr},
    {"Om-", '\0', VAL | ONEDASH, &cfg_settings().merge_duplicate_strings_flag, 0,
     "Disable duplicate string merging", nullptr},
    {"On+", '\0', VAL | ONEDASH, &cfg_settings().do_banking_optimizations, 1,
     "Enable banking optimizer (default)", nullptr},
    {"On-", '\0', VAL | ONEDASH, &cfg_settings().do_banking_optimizations, 0, "Disable banking optimizer",
     nullptr},
    {"Ou+", '\0', VAL | ONEDASH, &cfg_settings().do_unreachable_code_removal, 1,
     "Enable unreachable code removal (default)", nullptr},
    {"Ou-", '\0', VAL | ONEDASH, &cfg_settings().do_unreachable_code_removal, 0,
     "Disable unreachable code removal", nullptr},
    {"Os+", '\0', VAL | ONEDASH, &cfg_settings().do_code_straightening, 1, "Enable code straightening (default)",
     nullptr},
    {"Os-", '\0', VAL | ONEDASH, &cfg_settings().do_code_straightening, 0, "Disable code straightening", nullptr},
    {"Ot+", '\0', VAL | ONEDASH, &cfg_settings().do_tail_merging, 1, "Enable tail merging (default)", nullptr},
    {"Ot-", '\0', VAL | ONEDASH, &cfg_settings().do_tail_merging, 0, "Disable tail merging", nullptr},
    {"Ob+", '\0', VAL | ONEDASH, &cfg_settings().do_branch_optimizations, 1,
     "Enable branch optimizations (default)", nullptr},
    {"Ob-", '\0', VAL | ONEDASH, &cfg_settings().do_branch_optimizations, 0, "Disable branch optimizations",
     nullptr},
    {"sca", '\0', FLAG | ONEDASH | MODE_HIDDEN, nullptr, OPT_AUTO_LOCALS, "Enable default auto locals (default)",
     nullptr},
    {"scs", '\0', FLAG | ONEDASH | MODE_HIDDEN, nullptr, OPT_STATIC_LOCALS, "Enable default static locals",
     nullptr},
    {"sco", '\0', FLAG | ONEDASH | MODE_HIDDEN, nullptr, OPT_OVERLAY_LOCALS,
     "Enable default overlay locals (statically allocate activation records)", nullptr},
    {"Od+", '\0', VAL | ONEDASH, &cfg_settings().do_dead_code_removal, 1, "Enable dead code removal (default)",
     nullptr},
    {"Od-", '\0', VAL | ONEDASH, &cfg_settings().do_dead_code_removal, 0, "Disable dead code removal", nullptr},
    {"Opa+", '\0', VAL | ONEDASH, &cfg_settings().do_procedural_abstraction, 1,
     "Enable procedural abstraction (default)", nullptr},
    {"Opa-", '\0', VAL | ONEDASH, &cfg_settings().do_procedural_abstraction, 0, "Disable procedural abstraction",
     nullptr},
    {"pa", '\0', POPT_ARG_INT | ONEDASH, &cfg_settings().procedural_abstraction_count, 0,
     "Set procedural abstraction repeat count (default = 4)", "<repeat count>"},
    {"Op+", '\0', VAL | ONEDASH, &cfg_settings().do_copy_propagation, 1, "Enable copy propagation (default)",
     nullptr},
    {"Op-", '\0', VAL | ONEDASH, &cfg_settings().do_copy_propagation, 0, "Disable copy propagation", nullptr},
    {"Or+", '\0', VAL | ONEDASH, &cfg_settings().do_redundant_store_elimination, 1,
     "Enable redundant store elimination (default)", nullptr},
    {"Or-", '\0', VAL | ONEDASH, &cfg_settings().do_redundant_store_elimination, 0,
     "Disable redundant store elimination", nullptr},
    {"Oa+", '\0', FLAG | ONEDASH | MODE_HIDDEN, nullptr, OPT_ACCESS_RAM, "Enable default data in access memory",
     nullptr},
    {"Oa-", '\0', FLAG | ONEDASH | MODE_HIDDEN, nullptr, OPT_NO_ACCESS_RAM_VALUE,
     "Disable default data in access memory (default)", nullptr},
    {"Ow+", '\0', VAL | ONEDASH, &cfg_settings().do_wreg_tracking, 1, "Enable WREG tracking (default)", nullptr},
    {"Ow-", '\0', VAL | ONEDASH, &cfg_settings().do_wreg_tracking, 0, "Disable WREG tracking", nullptr},
    {nullptr, 'p', POPT_ARG_STRING, nullptr, 112, "Set processor (default is generic)", "<processor>"},
#if KR_TRADITIONAL_MODE
    // Hidden as --no-extended is in the other build: this compiler refuses
    // it, and shows it only when the shell, which takes both, started it.
    {"extended", '\0', FLAG | HIDDEN, nullptr, OPT_EXTENDED, "generate extended mode code", nullptr},
    {"no-extended", '\0', FLAG, nullptr, OPT_NO_EXTENDED, "generate non-extended mode code", nullptr},
#endif
    {nullptr, 'D', POPT_ARG_STRING, nullptr, 68, "  Define a macro", "\b<macro>[=text]"},
    {nullptr, 'w', POPT_ARG_INT, &error_level, 0, "Set warning level (default = 2)", "{ 1 | 2 | 3 }"},
    {"nw", '\0', POPT_ARG_STRING | ONEDASH, nullptr, 270, "Suppress message <n>", "<n>"},
    {"verbose", '\0', FLAG | ONEDASH, &cfg_settings().verbose, 0,
     "Operate verbosely (show banner and other information)", nullptr},
    {"help-message-list", '\0', FLAG, nullptr, 271, "Display a list of all diagnostic messages", nullptr},
    {"help-message-all", '\0', FLAG, nullptr, 272, "Display help for all diagnostic messages", nullptr},
    {"help-message", '\0', POPT_ARG_STRING, nullptr, 273, "Display help on diagnostic number <n>", "<n>"},
    {"help-config", '\0', FLAG, &cfg_settings().show_pragma_config_help, 0,
     "Display the configuration settings available for the device selected on the command line", nullptr},
    {nullptr, 'v', FLAG, &cfg_settings().dump_version_only, 0, "Display version and exit", nullptr},
    {"r", '\0', FLAG | ONEDASH, &cfg_settings().optionR, 0, "Use resource file for part information", nullptr},
#if KR_EXTENDED_MODE
    {"sa", '\0', FLAG | ONEDASH, &cfg_settings().stk_analysis_flag, 0, "Generate Stack Usage Info in Object file",
     nullptr},
#endif
    {nullptr, 'l', FLAG | HIDDEN, &cfg_settings().debug_trans_flag, 0, "Debug translator", nullptr},
    {"bs", '\0', FLAG | ONEDASH | HIDDEN, &cfg_settings().stack_multi_bank_flag, 0,
     "Large stack (can span multiple banks)", nullptr},
    {"lfsr", '\0', FLAG | ONEDASH | HIDDEN, &cfg_settings().lfsr_valid, 0, "Enable LFSR code generation",
     nullptr},
    {nullptr, 'x', FLAG | HIDDEN, &cfg_settings().debug_code_gen_flag, 0, "Dump code generator trees", nullptr},
    {nullptr, 's', FLAG | HIDDEN, &cfg_settings().emit_assembly_flag, 0, "Generate assembly source", nullptr},
    {"Oi", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().suppress_integer_promotion_flag, 0,
     "Enable integer promotion", nullptr},
    {"Om", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().merge_duplicate_strings_flag, 1,
     "Enable duplicate string merging (default)", nullptr},
    {"On", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_banking_optimizations, 1,
     "Enable banking optimizer (default)", nullptr},
    {"On0", '\0', FLAG | ONEDASH | HIDDEN, nullptr, 276, "Set banking optimizer level", nullptr},
    {"On1", '\0', FLAG | ONEDASH | HIDDEN, nullptr, 277, "Set banking optimizer level", nullptr},
    {"On2", '\0', FLAG | ONEDASH | HIDDEN, nullptr, 278, "Set banking optimizer level (default)", nullptr},
    {"Ou", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_unreachable_code_removal, 1,
     "Enable unreachable code removal (default)", nullptr},
    {"Os", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_code_straightening, 1,
     "Enable code straightening (default)", nullptr},
    {"Ot", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_tail_merging, 1, "Enable tail merging (default)",
     nullptr},
    {"Ob", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_branch_optimizations, 1,
     "Enable branch optimizations (default)", nullptr},
    {"Ol", '\0', FLAG | ONEDASH | HIDDEN, nullptr, OPT_STATIC_LOCALS_ON_VALUE, "Enable default static locals",
     nullptr},
    {"Ol+", '\0', FLAG | ONEDASH | HIDDEN, nullptr, OPT_STATIC_LOCALS_ON_VALUE, "Enable default static locals",
     nullptr},
    {"Ol-", '\0', FLAG | ONEDASH | HIDDEN, nullptr, OPT_STATIC_LOCALS_OPT,
     "Disable default static locals (default)", nullptr},
    {"Od", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_dead_code_removal, 1, "Enable dead code removal",
     nullptr},
    {"Opa", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_procedural_abstraction, 1,
     "Enable procedural abstraction", nullptr},
    {"topa", '\0', FLAG | ONEDASH | HIDDEN, &cfg_settings().dump_procedural_abstraction, 0,
     "Dump procedural abstraction information", nullptr},
    {"Op", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_copy_propagation, 1, "Enable copy propagation",
     nullptr},
    {"Or", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_redundant_store_elimination, 1,
     "Enable redundant store elimination", nullptr},
    {"Oa", '\0', FLAG | ONEDASH | HIDDEN, nullptr, OPT_ACCESS_RAM, "Enable default data in access memory",
     nullptr},
    {"Ow", '\0', VAL | ONEDASH | HIDDEN, &cfg_settings().do_wreg_tracking, 1, "Enable WREG tracking (default)",
     nullptr},
    {nullptr, 'E', FLAG | HIDDEN, &cfg_settings().preprocess_only, 0, "Stop after preprocessing", nullptr},
    {"tob", '\0', FLAG | ONEDASH | HIDDEN, nullptr, 274, "Dump basic blocks", nullptr},
    {"tp", '\0', FLAG | ONEDASH | HIDDEN, &cfg_settings().dump_preprocessor_cmd_line, 0,
     "Dump the pre-processor command line", nullptr},
    {nullptr, 'h', FLAG | HIDDEN, nullptr, 104, "this help screen", nullptr},
    POPT_TABLEEND};

// The mode option that this compiler refuses but the shell takes.
#if KR_TRADITIONAL_MODE
static const char *const OTHER_MODE_ROW = "extended";
#else
// This must equal the long name of a row in the table exactly. If that row were renamed and this
// string were not, the loop in cmd_show_shell_rows would match nothing and the help would lack the
// row without any error.
static const char *const OTHER_MODE_ROW = "no-extended";
#endif

// Makes the hidden mode row visible by changing options_table itself, so the call has to come
// before the help is printed and its effect lasts for the rest of the process. A second call
// changes nothing more. Which options are accepted, and what they return, stays the same. A null
// path counts as an empty one, which does not match the shell's name and leaves the table as it
// was.
void cmd_show_shell_rows(const char *program_path) {
  // Started by the shell (which hands on its own program path), the help is
  // that of krcc, which takes both mode options.
  plat_path_parts parts = plat_split_path(program_path ? program_path : "");
  // The directory plays no part: /usr/bin/krcc and a bare krcc both match. The extension is joined
  // back on so that a program called krcc.old is not mistaken for the shell, as it would be if the
  // base name alone were compared.
  if (parts.base + parts.ext != "krcc")
    return;
  // The end row has neither a long nor a short name, so both are tested. Testing the long name
  // alone would stop at the second row, -I, which has only a short one. For the same reason the
  // long name is checked for null before a string is built from it. Clearing the one bit turns
  // FLAG | HIDDEN into FLAG, which keeps the row's kind.
  for (poptOption *row = options_table; row->longName || row->shortName; ++row)
    if (row->longName && std::string(row->longName) == OTHER_MODE_ROW)
      row->argInfo &= ~HIDDEN;
}
