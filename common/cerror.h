// Numbered diagnostics, the message catalogue and the internal-error stop,
// shared by the compilers and the preprocessor.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// Current source position named by diagnostics. Each program defines both
// once: its input reader keeps them up to date (a flex scanner built without
// a prefix defines `yylineno` itself).
extern std::string yyfilename;
extern int yylineno;

// Thrown at the abort point: a fatal diagnostic, or the error count reaching
// the limit. `main` catches it and does the end-of-run clean-up.
struct cerror_abort {};

struct message_row {
  int32_t number;
  const char *text; // printf format filled by the posting component
  const char *help; // null when the row has no help
};

constexpr int MESSAGE_TABLE_SZ = 220;
extern const message_row message_table[MESSAGE_TABLE_SZ];

extern int error_level;         // diagnostic level 1..3, default 2
extern const uint32_t maxerror; // error limit, 25
extern int show_assert_lineno;  // internal-error report names file and line while set
extern FILE *ferrptr;           // error file, null while none is open

void post_error(int number, ...);
void vpost_error(int number, va_list args);

int error_init(const std::string &path);
// Closes the error file and applies the deletion rule; 1 when a write to
// the error file failed, else 0.
int error_uninit();

uint32_t get_error_count();
uint32_t get_warning_count();
uint32_t get_message_count();

void suppress_message(int number);
int is_message_suppressed(int number);
void retrieve_message(int number, char *dest, size_t length);

void yyerror(const char *text, ...);
void yywarning(const char *text, ...);

void show_message_list();
void show_message_help(int number);

// Internal-error stop: writes the internal-error line and aborts at once.
[[noreturn]] void _assert(const char *expr, const char *file, unsigned line);

// Internal consistency check of the compilers: a failure ends in `_assert`.
#define KR_ASSERT(cond) ((cond) ? (void)0 : _assert(#cond, __FILE__, __LINE__))

void _err_output(FILE *stream, const char *format, ...);
void vprint_error(FILE *stream, const char *format, va_list args);
void print_error(FILE *stream, const char *text);

// Resets counters, level and suppression set (for unit tests only).
void cerror_reset_for_tests();
