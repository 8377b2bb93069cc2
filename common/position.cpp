// The program's one diagnostic position.
#include "common/position.h"

// Line 1 until the input reader sets it: what a diagnostic of the command
// line names.
static diag_position s_position{std::string(), 1};

const std::string &yyfilename = s_position.file;
const int &yylineno = s_position.line;

// The run-long text that the file was last set from by pos_set_kept; null
// once any other setter has named the file.
static const char *s_kept_file = nullptr;

// Times the file's text was set (see pos_file_changes).
static unsigned long s_file_changes = 0;

const diag_position &pos_current() { return s_position; }

unsigned long pos_file_changes() { return s_file_changes; }

void pos_set(const diag_position &position) {
  s_kept_file = nullptr;
  ++s_file_changes;
  s_position = position;
}

void pos_set(const char *file, int line) {
  // Mostly the file named already (a tree's nodes each name theirs): then
  // nothing is copied.
  s_kept_file = nullptr;
  std::string_view name = file != nullptr ? std::string_view(file) : std::string_view();
  if (name != s_position.file) {
    ++s_file_changes;
    s_position.file.assign(name.data(), name.size());
  }
  s_position.line = line;
}

void pos_set_kept(const char *file, int line) {
  if (file == nullptr || file != s_kept_file) {
    pos_set(file, line);
    s_kept_file = file;
    return;
  }
  s_position.line = line;
}

void pos_set_file(std::string_view file) {
  s_kept_file = nullptr;
  ++s_file_changes;
  s_position.file.assign(file.data(), file.size());
}

void pos_set_line(int line) { s_position.line = line; }

void pos_add_lines(int count) {
  s_position.line = static_cast<int>(static_cast<unsigned>(s_position.line) + static_cast<unsigned>(count));
}
