// Internal interface of the preprocessor krcpp: the scanner with its input
// stack, the character input and output, macros, the #if evaluator and the
// directives meet here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/name_shapes.h"

// ---------------------------------------------------------------------------
// Scanner (scan.l)

// Token codes beside the single characters; 0 is the end of all input.
enum cpp_token {
  TOK_IDENTIFIER = 256,
  TOK_ELLIPSIS = 257,
  TOK_NUMBER = 258,
  TOK_SHL = 259,
  TOK_SHR = 260,
  TOK_LE = 261,
  TOK_GE = 262,
  TOK_EQ = 263,
  TOK_NE = 264,
  TOK_ANDAND = 265,
  TOK_OROR = 266,
  TOK_STRING = 267,
  TOK_PASTE = 268,
  TOK_OTHER = 269,
};

// Mark bytes inside replacement texts: the separator stands before the
// insertion point of a parameter, the no-expand mark before a macro's own
// name in its body. Neither reaches the output.
constexpr unsigned char SEPARATOR_MARK = 0xFD;
constexpr unsigned char NOEXPAND_MARK = 0xFE;

// Longest token text plus its terminator.
constexpr int CPP_YYLMAX = 8192;

// Nesting of macro expansions at which the run stops: a macro that reaches
// itself again through other macros would otherwise expand without end.
constexpr int CPP_MAX_MACRO_NESTING = 1000;

// Text that the expansions of one macro call in the file may amount to
// before the run stops: a macro that repeats its argument, nested, doubles
// the text at every level and would fill the disk.
constexpr size_t CPP_MAX_CALL_TEXT = 64u << 20;

// Nesting of included files at which the run stops: a file that includes
// itself would otherwise be opened until no file can be opened any more.
constexpr int CPP_MAX_INCLUDE_NESTING = 200;

extern char yytext[];
extern int yyleng;
extern FILE *yyin;
extern FILE *yyout;

int yylex();
int cpp_lex();
int cpp_input();
void cpp_startmacrobody();
// Line of the token just scanned: the counter less the newline that the
// scanner has already read as look-ahead behind it.
int cpp_token_line();
// Reports error 1000 with `message` and ends the run through the abort
// point: an internal failure of the scanner, or a nesting limit reached.
[[noreturn]] void cpp_scanner_fatal(const char *message);
// Scanner state back to its first call: no buffer, INITIAL, empty stacks.
void cpp_scanner_reset();

struct macro;
struct cpp_input_file;
// Pushes an included file; `directive_line` is the line of its #include.
void cpp_new_include_file(FILE *stream, const std::string &name, int directive_line);
// Writes what an included file gives when it is read with its guard
// defined, as its push and its end would write it around `output` (what
// such a read wrote between its markers), without opening it.
void cpp_replay_include_file(const std::string &name, const std::string &output, int directive_line);
// Told by the scanner when an included file has been pushed (its first
// marker written) and when it has been read to its end (before its last
// marker): the multiple-include optimisation (cppinclude.cpp).
void cpp_include_started(const std::string &name, cpp_input_file &file);
void cpp_include_ended(const std::string &name, cpp_input_file &file);
// Pushes the expansion of a call that stands on `call_line` (the value of
// __LINE__ in it); `end_line`, when not 0, is the line where a call whose
// arguments ran over lines ended, named by a marker after it.
void cpp_expand_macro(const macro *m, std::vector<std::string> args, int call_line, int end_line);

// ---------------------------------------------------------------------------
// Character input and output (cppinput.cpp)

// A character delivered to the scanner that counts lines: the position
// in the file's delivered text, the backslash-newline pairs removed in
// front of it, and whether it is an ordinary newline or a "??" delivered
// with a newline. Position `delivered` at the end of the file stands for
// the end itself (splices there).
struct cpp_input_event {
  size_t offset = 0;
  int splices = 0;
  bool newline = false;
  bool trigraph_line = false;
};

// An input file with the bytes read from it ahead of the scanner: the
// trigraph and splice look-ahead reads bytes it may give back, and the
// scanner is fed in whole blocks. The lines and markers of the characters
// delivered move only once the scanner has looked at them (`events`, from
// `next_event` on), so that they move exactly where a scanner reading a
// character at a time would move them.
struct cpp_input_file {
  FILE *fp = nullptr;
  std::string ahead; // bytes read from `fp`, not yet delivered from `ahead_pos` on
  size_t ahead_pos = 0;
  bool at_eof = false;  // `fp` has reported its end
  size_t delivered = 0; // characters delivered to the scanner
  std::vector<cpp_input_event> events;
  size_t next_event = 0;
  size_t pending_at = SIZE_MAX; // position of events[next_event], if any
  // An included file keeps its whole text while it is short enough, for
  // the test of its include guard at its end.
  bool text_kept = false;
  std::string text;
};

// Bytes read from an input file at a time.
constexpr size_t CPP_INPUT_BLOCK = 16384;
// Characters that count lines, waiting to be counted, after which a block
// ends (a block always takes its first character).
constexpr size_t CPP_EVENTS_PER_BLOCK = 1024;
// Longest text of an included file kept for the test of its guard.
constexpr size_t CPP_KEPT_TEXT_MAX = 128u << 10;

extern cpp_input_file *cpp_current_file; // the file that yy_input reads
extern int s_need_lineno;                // a splice happened; the next newline writes a marker

// Makes `file` the file that the input routine reads (also as `yyin`).
void cpp_set_input(cpp_input_file *file);
// Delivers the next block of the current file; `looked_at`: the scanner
// looks at the first character delivered at once (a character at a time,
// it would have asked for it now).
int yy_input(char *buf, int room, bool looked_at);
void cpp_input_fire(cpp_input_file &f, size_t upto);
// Counts the lines (and writes the markers) of the characters of `f` before
// position `upto`, where the scanner has looked.
inline void cpp_input_seen(cpp_input_file &f, size_t upto) {
  if (f.pending_at < upto)
    cpp_input_fire(f, upto);
}
// Writes a line marker, on a line of its own.
void cpp_lineno();
// Copies everything written from here on into `into` as well; nullptr
// stops the copy.
void cpp_out_capture(std::string *into);
void cpp_out_write_rest(const char *text, size_t length);
// The output block and its state, for the quick path of cpp_out_write.
constexpr size_t CPP_OUT_BLOCK = 8192;
extern char cpp_out_block[CPP_OUT_BLOCK];
extern size_t cpp_out_used;
extern int cpp_out_last; // last character written; a newline at the start
// Set while text goes straight into the block: output gathered, no
// boundary pending, nothing recorded.
extern bool cpp_out_plain;
// Writes text to the output. Most text comes a short token at a time into
// the gathered block: that is copied here at once.
inline void cpp_out_write(const char *text, size_t length) {
  if (cpp_out_plain && length - 1 < 16 && length <= CPP_OUT_BLOCK - cpp_out_used) {
    char *to = cpp_out_block + cpp_out_used;
    for (size_t i = 0; i < length; ++i)
      to[i] = text[i];
    cpp_out_used += length;
    cpp_out_last = static_cast<unsigned char>(text[length - 1]);
    return;
  }
  cpp_out_write_rest(text, length);
}
// The same for the token text in yytext, which has room past any short
// token: a short one is copied as a block of fixed size.
inline void cpp_out_token(const char *text, size_t length) {
  if (cpp_out_plain && length - 1 < 16 && cpp_out_used + 16 <= CPP_OUT_BLOCK) {
    std::memcpy(cpp_out_block + cpp_out_used, text, 16);
    cpp_out_used += length;
    cpp_out_last = static_cast<unsigned char>(text[length - 1]);
    return;
  }
  cpp_out_write_rest(text, length);
}
// Marks a place where text of different sources meets: text written next
// gets a blank before it when it would otherwise join the text before it
// into another token.
void cpp_out_boundary();
void cpp_out_char(int c);
// With `on`, output is gathered and written in blocks; the gathered text is
// written out first either way. cpp_out_flush writes it out.
void cpp_out_gather(bool on);
void cpp_out_flush();

// ---------------------------------------------------------------------------
// Macros (cppmacro.cpp)

enum macro_kind { MACRO_ORDINARY = 0, MACRO_LINE = 1, MACRO_FILE = 2 };

constexpr size_t MAX_PARAMS = 4096;
constexpr size_t MAX_REPLACEMENTS = 4096;

struct macro_replacement {
  size_t offset; // position in the body where the argument is inserted
  size_t param;  // index of the parameter
};

struct macro {
  std::string name;
  bool function_like = false;
  std::vector<std::string> params; // the last one is "__VA_ARGS__" when variadic
  bool variadic = false;
  bool has_body = false; // false for a #define without a replacement list
  std::string body;
  std::vector<macro_replacement> replacements;
  macro_kind kind = MACRO_ORDINARY;
  macro *next = nullptr;
  macro *prev = nullptr;
};

macro *macro_new(const std::string &name);
void macro_new_simple(const std::string &name, const char *text, macro_kind kind);
macro *macro_find(const char *name);
// The same for a name of `length` characters at `name` (NUL-terminated).
macro *macro_find(const char *name, size_t length);
// The shapes of every macro name ever defined (never cleared by #undef):
// most identifiers of a source name no macro, and this tells so without
// the index.
extern name_shapes macro_defined_shapes;
inline bool macro_may_be_defined(const char *name, size_t length) {
  return name_shapes_may_hold(macro_defined_shapes, name, length);
}
void macro_delete(const std::string &name);
void cpp_define();
void cpp_undef();
// Text of an ordinary macro's expansion: the body with the arguments inserted.
std::string macro_expansion_text(const macro *m, const std::vector<std::string> &args);

// ---------------------------------------------------------------------------
// Constants and the #if evaluator (cppconst.cpp, cppif.cpp)

enum value_type { SINT = 0, UINT = 1, FLOAT = 2 };

struct cpp_value {
  value_type type = SINT;
  uint32_t ival = 0;    // the 32 bits of SINT and UINT
  long double fval = 0; // FLOAT
};

extern cpp_value val; // value of the last TOK_NUMBER

cpp_value cpp_character_value(const char *text);
cpp_value cpp_integer_value(const char *text, int decimal);
cpp_value cpp_float_value(const char *text);

// The conditional directives. `ignored`: the directive stands in a skipped
// group, or is an #elif after a taken group, so the rest of its line only
// ends the line (the scanner is then in ignored_line, else in if_expr or
// ifdef_name).
int cpp_if(bool ignored);
int cpp_elif(bool ignored);
int cpp_ifdef(bool ignored);
int cpp_else(bool ignored);
int cpp_endif(bool ignored);

// ---------------------------------------------------------------------------
// Includes and the other directives (cppinclude.cpp, cppdirect.cpp)

extern std::string source_file_dir;

void cpp_add_sysinclude_dir_list(const std::string &list);
void cpp_add_sysinclude_dir(const std::string &dir);
int cpp_include();
std::string makeCommandLineIncFileName(const std::string &name);
// The forced include file as makeCommandLineIncFileName finds it, without a
// message; empty when it is not found.
std::string cpp_find_forced_include(const std::string &name);

void cpp_line();
void cpp_error();
void cpp_warning();
void cpp_message();
void cpp_nul();

// ---------------------------------------------------------------------------
// The files written (cppfiles.cpp)

// Sets up the clean-up on stop signals and the check of the standard output
// at every exit.
void cpp_files_init();
// Opens the error file; false when it cannot be made.
bool cpp_error_file_open(const std::string &name);
// Closes the error file by the deletion rule; false after a message when it
// could not be written.
bool cpp_error_file_close();
// Opens the -o file as the output, named `shown` in the messages about it;
// a failure posts 1500 and ends the run.
void cpp_output_open(const std::string &name, const std::string &shown);
// Puts the complete output in place; false after a message when it could
// not be written.
bool cpp_output_commit();
// Drops an output that is not complete; the old file of the name stays.
// False after a message when a device written in place failed a write.
bool cpp_output_discard();
// True when the open file `f` is the file of the output or of the error
// file; `what` and `name` then tell which.
bool cpp_is_output_file(FILE *f, const char *&what, std::string &name);
// Drops both outputs, leaving the old files of their names as they were.
void cpp_files_abandon();
// Ends the process at once: the output is dropped, the error file keeps
// what was written (the counts are still printed).
[[noreturn]] void cpp_exit(int status);
// Ends a run refused before it read anything, with status 1: the output is
// dropped and the error file goes by the deletion rule.
[[noreturn]] void cpp_refuse();
