// The C scanner: turns the preprocessed text into the parser's tokens, types
// constants, decodes string literals, follows the line markers and keeps the
// set of files the source depends on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/hash.h"
#include "common/list.h"
#include "front/semval.h"

struct kr_options;
struct tgt_part;

// Scanner state shared with the rest of the compiler (flex defines `yyin`,
// `yyout`, `yytext` and `yyleng`; the line is the diagnostic position's).
extern FILE *yyin;
extern FILE *yyout;
extern char *yytext;
extern int yyleng;

// 1 between "_asm" and "_endasm", else 0.
extern int in_asm;

// Names of the files given by line markers: one-word records, each an owned
// heap copy of a name. Created by yyinitlex, freed by yyuninitlex.
extern hash_t *dependent_file_hash;
// The names as the line markers spelled them, each once (records as above),
// so that a name met before is known without computing its full path.
extern hash_t *spelled_file_hash;
// What the front end was given at its start (yyinitlex) and forgets at its
// end (yyuninitlex): the settings and the target part that directives and
// in-line assembly read, and the driver's list of the files the source
// depends on, which line markers fill (one-pointer records, each an owned
// copy of a full path).
extern const kr_options *scan_options;
extern const tgt_part *scan_target;
extern list_t *scan_dependent_files;

// Size of the scanner's input buffer; one token can be at most this long.
constexpr size_t SCAN_BUFFER_SIZE = 16384;

// Row of the keyword table: a keyword's text and its token.
struct keyword_t {
  const char *text; // null in the row that ends the table
  int token;
};

// The keywords in alphabetical order, ended by a null row.
extern const keyword_t keywords[];

// A source position: line and an owned heap copy (malloc) of the file name.
struct lineno_t {
  int32_t line;
  char *file;
};

int yylex();
int yyinitlex(const kr_options &options, const tgt_part &target, list_t *dependent_files);
void yyuninitlex();
// End of input: returns 1, the scan ends at the end of `yyin`.
extern "C" int yywrap(void);

// Position {line, fresh heap copy of file}.
lineno_t getLineno(int32_t line, const char *file);
inline lineno_t getLineno(int32_t line, const std::string &file) { return getLineno(line, file.c_str()); }

// Classification and typing of the current token (`yytext`) into `yylval`.
int check_type();
void integer_constant();
void float_constant();
void character_constant();

// Types the integer constant `text` into `yylval`; the text is upper-cased in
// place.
void scan_type_integer_text(char *text);

// Decodes the body of the string literal `text` (opening quote included,
// `length` bytes with the closing quote) into `buffer`, which must hold at
// least `length` - 1 bytes; returns the number of bytes stored (no NUL added).
size_t convert_escape_sequences(char *buffer, const char *text, size_t length);

// Decodes one element of a string-literal body at `*cursor` (before `end`)
// and advances the cursor past what it consumed.
unsigned char esc(const char **cursor, const char *end);

// Value of one hexadecimal or octal digit.
int hex2bin(int c);
int oct2bin(int c);

// Heap copy (malloc) of `length` bytes with a NUL after them, and a zeroed
// heap block; exhausted memory is the fatal message 101.
char *scan_copy(const char *bytes, size_t length);
char *scan_zeroed(size_t size);

// Frees the heap words that yylex put into `value` for `token` (names,
// builtin words, string bytes, the mnemonic's file); a pragma record's
// contents are the pragma module's to free.
void scan_release_value(int token, semval_t *value);

// Restarts the scanner on a new input stream with a fresh state: initial
// start state at the beginning of a line, `in_asm` 0, no look-ahead. The
// compiler scans one file per run; tests restart it between cases.
void scan_restart(FILE *input);
