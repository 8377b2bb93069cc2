// Numbered diagnostics: levels, counting, suppression, the two output forms,
// the error file and the abort point.
#include "common/cerror.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/hash.h"
#include "platform/platform.h"

int error_level = 2;
const uint32_t maxerror = 25;
FILE *ferrptr = nullptr;

// Counters live for the whole process; only the test reset clears them.
static uint32_t s_error_count = 0;
static uint32_t s_warning_count = 0;
static uint32_t s_message_count = 0;

// Name given to error_init; the deletion rule of error_uninit uses it.
static std::string s_efilename;

// Why the first write to the error file failed; 0 while none has.
static int s_error_file_reason = 0;

// Notes the reason of a write to `stream` that failed, when it is the error
// file's first.
static void s_note_failed_write(FILE *stream) {
  if (stream == ferrptr && s_error_file_reason == 0 && std::ferror(stream))
    s_error_file_reason = errno != 0 ? errno : EIO;
}

// Suppressed message numbers (4-byte records and keys); null until the
// first number is suppressed.
static hash_t *s_suppressed_messages_table = nullptr;

// Longest catalogue text plus its terminator.
static constexpr size_t MESSAGE_TEXT_SZ = 128;

// Number of suppression buckets.
static constexpr uint32_t SUPPRESS_BUCKETS = 32;

enum { LEVEL_FATAL = 0, LEVEL_ERROR = 1, LEVEL_WARNING = 2, LEVEL_MESSAGE = 3 };

static const char *const s_level_words[] = {"Fatal", "Error", "Warning", "Message"};

// Level code of a message number, compared unsigned so that negative numbers
// fall above 3999.
static int s_level_of(int number) {
  uint32_t n = static_cast<uint32_t>(number);
  if (n <= 999)
    return LEVEL_FATAL;
  if (n <= 1999)
    return LEVEL_ERROR;
  if (n <= 2999)
    return LEVEL_WARNING;
  return LEVEL_MESSAGE;
}

// Adds one to the counter of the number's level; numbers above 3999 count nowhere.
static void s_count(int number) {
  uint32_t n = static_cast<uint32_t>(number);
  if (n <= 1999)
    ++s_error_count;
  else if (n <= 2999)
    ++s_warning_count;
  else if (n <= 3999)
    ++s_message_count;
}

// Formats the text once on a stream, leaving the caller's argument list untouched.
static void s_format_copy(FILE *stream, const char *format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  vprint_error(stream, format, copy);
  va_end(copy);
}

void post_error(int number, ...) {
  va_list args;
  va_start(args, number);
  try {
    vpost_error(number, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

// The file that message 101 names while no source position has been read.
static std::string s_unplaced_file;

void cerror_set_unplaced_file(const char *name) { s_unplaced_file = name != nullptr ? name : ""; }

// Whether message 101 was posted: a run reports memory that ran out once.
static bool s_out_of_memory_posted = false;

bool cerror_out_of_memory_posted() { return s_out_of_memory_posted; }

// Posts the message with `reason` (an errno value; 0 for none) appended
// to its text as ": <reason>".
static void s_vpost(int number, int reason, va_list args);

// The full path of the file that messages name, kept for the last file
// named: a file's messages come one after another, and each computation
// asks the file system for the working directory.
static std::string s_path_file;
static std::string s_path_full;
static const std::string &s_full_path(const std::string &file) {
  if (s_path_full.empty() || file != s_path_file) {
    s_path_full = plat_full_path(file);
    s_path_file = file;
  }
  return s_path_full;
}

void post_error_reason(int number, int reason, ...) {
  va_list args;
  va_start(args, reason);
  try {
    s_vpost(number, reason, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void vpost_error(int number, va_list args) { s_vpost(number, 0, args); }

// Writing a numbered diagnostic: its pieces go to the standard output and
// the error file in turn. Where both are one file each piece is flushed at
// once, so that they interleave there as written; otherwise each stream's
// line is flushed once, when it is whole, which saves a system call per
// piece and leaves the bytes of each file as they were.
static FILE *s_checked_error_file = nullptr;
static bool s_flushing_known = false;
static bool s_flush_pieces = true;

static void s_choose_flushing() {
  if (s_flushing_known && ferrptr == s_checked_error_file)
    return;
  s_checked_error_file = ferrptr;
  s_flushing_known = true;
  s_flush_pieces = ferrptr != nullptr && plat_streams_share_file(stdout, ferrptr);
}

// After a piece on a stream: flushed at once where the pieces interleave.
static void s_piece_done(FILE *stream) {
  if (s_flush_pieces) {
    std::fflush(stream);
    s_note_failed_write(stream);
  }
}

// A piece without placeholders, written part by part (nothing when the
// stream is null).
static void s_piece_text(FILE *stream, std::initializer_list<std::string_view> parts) {
  if (!stream)
    return;
  // Put together in one buffer that keeps its room from one piece to the
  // next, then written at once.
  static std::string piece;
  piece.clear();
  for (std::string_view part : parts)
    piece.append(part);
  std::fwrite(piece.data(), 1, piece.size(), stream);
  s_piece_done(stream);
}

// The decimal digits of a number, as "%d" writes them.
namespace {
struct decimal_text {
  char digits[16];
  std::string_view text;
  explicit decimal_text(int value) {
    auto done = std::to_chars(digits, digits + sizeof digits, value);
    text = std::string_view(digits, static_cast<size_t>(done.ptr - digits));
  }
};
} // namespace

// The message text formatted once on a stream, the caller's list untouched;
// a text without a conversion is written as it stands.
static void s_piece_copy(FILE *stream, const char *format, va_list args) {
  if (!stream)
    return;
  if (std::strchr(format, '%') == nullptr) {
    std::fputs(format, stream);
  } else {
    va_list copy;
    va_copy(copy, args);
    std::vfprintf(stream, format, copy);
    va_end(copy);
  }
  s_piece_done(stream);
}

// The end of a diagnostic's lines: each stream flushed unless its pieces were.
static void s_end_pieces() {
  if (s_flush_pieces)
    return;
  for (FILE *stream : {stdout, ferrptr})
    if (stream) {
      std::fflush(stream);
      s_note_failed_write(stream);
    }
}

static void s_vpost(int number, int reason, va_list args) {
  // Memory that ran out needs room for the message and for the clean-up.
  if (number == MSG_OUT_OF_MEMORY) {
    cerror_give_back_memory();
    s_out_of_memory_posted = true;
  }
  const bool unplaced = number == MSG_OUT_OF_MEMORY && yyfilename.empty();
  const std::string &file = unplaced ? s_unplaced_file : yyfilename;
  const std::string none;
  const std::string &path = unplaced && file.empty() ? none : s_full_path(file);
  if (is_message_suppressed(number))
    return;

  char text[MESSAGE_TEXT_SZ] = "";
  retrieve_message(number, text, sizeof text);
  text[sizeof text - 1] = '\0';

  int level = s_level_of(number);
  s_count(number);

  if (error_level >= level) {
    s_choose_flushing();
    // The prefixes "%s:%ld:%s [%ld] " and "[%d] %s %d : " (without a path
    // "%s [%ld] " and "[%d] : "), put together without a format each.
    const std::string_view word = s_level_words[level];
    const decimal_text number_digits(number);
    const std::string_view number_text = number_digits.text;
    if (path.empty()) {
      // No file and no position to name.
      s_piece_text(stdout, {word, " [", number_text, "] "});
      s_piece_text(ferrptr, {word});
      s_piece_text(ferrptr, {"[", number_text, "] : "});
    } else {
      const decimal_text line_digits(yylineno);
      const std::string_view line_text = line_digits.text;
      s_piece_text(stdout, {path, ":", line_text, ":", word, " [", number_text, "] "});
      s_piece_text(ferrptr, {word});
      s_piece_text(ferrptr, {"[", number_text, "] ", path, " ", line_text, " : "});
    }
    s_piece_copy(stdout, text, args);
    s_piece_copy(ferrptr, text, args);
    if (reason != 0) {
      s_piece_text(stdout, {": ", std::strerror(reason)});
      s_piece_text(ferrptr, {": ", std::strerror(reason)});
    }
    s_piece_text(stdout, {"\n"});
    s_piece_text(ferrptr, {"\n"});
    s_end_pieces();
  }

  if (level == LEVEL_FATAL || s_error_count >= maxerror)
    throw cerror_abort{};
}

int error_init(const std::string &path) { return error_init_file(std::fopen(path.c_str(), "a"), path); }

int error_init_file(FILE *file, const std::string &path) {
  s_efilename = path;
  s_error_file_reason = 0;
  ferrptr = file;
  s_flushing_known = false;
  return ferrptr ? 0 : 1;
}

int error_uninit() {
  // A diagnostic that could not be written to the error file is lost: the
  // result tells the caller, which fails the run.
  int result = 0;
  if (ferrptr) {
    bool failed = std::ferror(ferrptr) != 0;
    errno = 0;
    if (std::fclose(ferrptr) != 0 && s_error_file_reason == 0)
      s_error_file_reason = errno != 0 ? errno : EIO;
    if (failed || s_error_file_reason != 0)
      result = 1;
    ferrptr = nullptr;
  }
  s_flushing_known = false;
  if (s_suppressed_messages_table) {
    hash_free(s_suppressed_messages_table, nullptr);
    s_suppressed_messages_table = nullptr;
  }
  // Keep the file only when this program counted a diagnostic that the
  // diagnostic level shows.
  if (s_error_count == 0 && (s_warning_count == 0 || error_level <= 1) &&
      (s_message_count == 0 || error_level <= 2) && !s_efilename.empty())
    plat_delete_file(s_efilename);
  return result;
}

int error_file_write_reason() { return s_error_file_reason != 0 ? s_error_file_reason : EIO; }

uint32_t get_error_count() { return s_error_count; }
uint32_t get_warning_count() { return s_warning_count; }
uint32_t get_message_count() { return s_message_count; }

void suppress_message(int number) {
  if (!s_suppressed_messages_table) {
    s_suppressed_messages_table = hash_create(sizeof(int32_t), sizeof(int32_t), SUPPRESS_BUCKETS);
    if (!s_suppressed_messages_table)
      _assert("s_suppressed_messages_table", __FILE__, __LINE__);
  }
  int32_t key = number;
  if (!hash_add(s_suppressed_messages_table, &key))
    _assert("hash_add", __FILE__, __LINE__);
}

int is_message_suppressed(int number) {
  int32_t key = number;
  return s_suppressed_messages_table && hash_find(s_suppressed_messages_table, &key) ? 1 : 0;
}

// First catalogue row with the number; null when none has it. A run that
// posts thousands of diagnostics looks the rows up by number, not by a walk
// of the catalogue each.
static const message_row *s_find_row(int number) {
  static const std::unordered_map<int, const message_row *> rows = [] {
    std::unordered_map<int, const message_row *> by_number;
    for (const message_row &row : message_table)
      by_number.emplace(row.number, &row); // the first row of a number stays
    return by_number;
  }();
  auto found = rows.find(number);
  return found != rows.end() ? found->second : nullptr;
}

void retrieve_message(int number, char *dest, size_t length) {
  const message_row *row = s_find_row(number);
  if (row && dest && length > 0)
    std::strncpy(dest, row->text, length);
}

// Writes an unnumbered diagnostic of level `word` ("Error" or "Warning"):
// the standard-output line, then the error-file line.
static void s_write_unnumbered(const char *word, const char *text, va_list args) {
  const std::string &path = s_full_path(yyfilename);
  if (ferrptr)
    std::fflush(ferrptr);
  _err_output(stdout, "%s:%d:%s: ", path.c_str(), yylineno, word);
  s_format_copy(stdout, text, args);
  print_error(stdout, "\n");
  _err_output(ferrptr, "%s[yy] %s %d : ", word, path.c_str(), yylineno);
  s_format_copy(ferrptr, text, args);
  print_error(ferrptr, "\n");
}

void yyerror(const char *text, ...) {
  if (std::strcmp(text, "syntax error") == 0) {
    post_error(1100);
    return;
  }
  ++s_error_count;
  if (error_level > 0) {
    va_list args;
    va_start(args, text);
    s_write_unnumbered("Error", text, args);
    va_end(args);
  }
}

void yywarning(const char *text, ...) {
  if (error_level <= 1)
    return;
  ++s_warning_count;
  va_list args;
  va_start(args, text);
  s_write_unnumbered("Warning", text, args);
  va_end(args);
}

void show_message_list() {
  for (const message_row &row : message_table)
    if (row.number >= 500)
      std::printf("%d: %s\n", row.number, row.text);
  std::fflush(stdout);
}

// The help text of a row: the program's own where it gives one.
static const char *s_help_of(const message_row &row, const char *(*own_help)(int number)) {
  const char *own = own_help ? own_help(row.number) : nullptr;
  if (own)
    return own;
  return row.help ? row.help : "";
}

void show_message_help(int number, const char *(*own_help)(int number)) {
  if (number == 0) {
    for (const message_row &row : message_table)
      if (row.number >= 500)
        std::printf("%d: %s\n%s\n\n", row.number, row.text, s_help_of(row, own_help));
  } else if (const message_row *row = s_find_row(number)) {
    std::printf("%d: %s\n%s\n", row->number, row->text, s_help_of(*row, own_help));
  }
  std::fflush(stdout);
}

void _err_output(FILE *stream, const char *format, ...) {
  if (!stream)
    return;
  va_list args;
  va_start(args, format);
  vprint_error(stream, format, args);
  va_end(args);
}

void vprint_error(FILE *stream, const char *format, va_list args) {
  if (!stream)
    return;
  std::vfprintf(stream, format, args);
  std::fflush(stream);
  s_note_failed_write(stream);
}

void print_error(FILE *stream, const char *text) {
  if (!stream)
    return;
  std::fputs(text, stream);
  std::fflush(stream);
  s_note_failed_write(stream);
}

void cerror_reset_for_tests() {
  s_flushing_known = false;
  s_error_count = 0;
  s_warning_count = 0;
  s_message_count = 0;
  error_level = 2;
  show_assert_lineno = 1;
  if (s_suppressed_messages_table) {
    hash_free(s_suppressed_messages_table, nullptr);
    s_suppressed_messages_table = nullptr;
  }
  if (ferrptr) {
    std::fclose(ferrptr);
    ferrptr = nullptr;
  }
  s_efilename.clear();
  s_unplaced_file.clear();
  s_out_of_memory_posted = false;
}

// Enough for the formatting and the writing of one message.
static constexpr size_t OUT_OF_MEMORY_RESERVE = 64 * 1024;
static void *s_memory_reserve = nullptr;

void cerror_set_aside_memory() {
  if (!s_memory_reserve)
    s_memory_reserve = std::malloc(OUT_OF_MEMORY_RESERVE);
}

void cerror_give_back_memory() {
  std::free(s_memory_reserve);
  s_memory_reserve = nullptr;
}

void post_out_of_memory() {
  cerror_give_back_memory();
  post_error(MSG_OUT_OF_MEMORY);
  throw cerror_abort{};
}
