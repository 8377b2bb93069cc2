// The diagnostic position: the file and line that diagnostics and internal
// errors name. Each program keeps one; its input reader moves it along the
// text, and a stage that reports about another place sets it there for the
// report and puts it back.
#pragma once

#include <string>
#include <string_view>

struct diag_position {
  std::string file; // empty: no file (the standard input, a unit not yet placed)
  int line;
};

// The position under the names its readers know it by. They only read it:
// it is set through the functions below.
extern const std::string &yyfilename;
extern const int &yylineno;

const diag_position &pos_current();
// Counts the settings of the file: while it stays the same, so does the
// text of `yyfilename`.
unsigned long pos_file_changes();
void pos_set(const diag_position &position);
// A null file stands for no file.
void pos_set(const char *file, int line);
// The same for a file name whose text stays in place, unchanged, for the
// whole run (a kept copy): named by the same text as the last time, the
// file is not compared again.
void pos_set_kept(const char *file, int line);
void pos_set_file(std::string_view file);
void pos_set_line(int line);
// Moves the line by `count` lines; the count wraps as the line counters of
// the input readers do.
void pos_add_lines(int count);

// Keeps the position of its start and puts it back at its end, also when a
// fatal diagnostic unwinds through it.
class pos_scope {
public:
  pos_scope() : saved_(pos_current()) {}
  // Sets the position to `line` of `file` (null: no file) meanwhile.
  pos_scope(const char *file, int line) : saved_(pos_current()) { pos_set(file, line); }
  ~pos_scope() { pos_set(saved_); }
  pos_scope(const pos_scope &) = delete;
  pos_scope &operator=(const pos_scope &) = delete;

private:
  diag_position saved_;
};
