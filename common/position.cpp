// The program's one diagnostic position.
#include "common/position.h"

// Line 1 until the input reader sets it: what a diagnostic of the command
// line names.
static diag_position s_position{std::string(), 1};

const std::string &yyfilename = s_position.file;
const int &yylineno = s_position.line;

const diag_position &pos_current() { return s_position; }

void pos_set(const diag_position &position) { s_position = position; }

void pos_set(const char *file, int line) {
  // Mostly the file named already (a tree's nodes each name theirs): then
  // nothing is copied.
  std::string_view name = file != nullptr ? std::string_view(file) : std::string_view();
  if (name != s_position.file)
    s_position.file.assign(name.data(), name.size());
  s_position.line = line;
}

void pos_set_file(std::string_view file) { s_position.file.assign(file.data(), file.size()); }

void pos_set_line(int line) { s_position.line = line; }

void pos_add_lines(int count) {
  s_position.line = static_cast<int>(static_cast<unsigned>(s_position.line) + static_cast<unsigned>(count));
}
