// Includes of krcpp: the system include directories, #include with its
// search order, and the search for the forced include file.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "cpp.h"
#include "platform/platform.h"

std::string source_file_dir = ".";

// System include directories in the order they were added, each ending in "/".
static std::vector<std::string> sysinclude_dir;

// Adds one system include directory, written with "/" and ending in "/".
void cpp_add_sysinclude_dir(const std::string &dir) {
  std::string d = dir;
  for (char &c : d)
    if (c == '\\')
      c = '/';
  if (d.empty() || d.back() != '/')
    d += '/';
  sysinclude_dir.push_back(d);
}

// Adds the directories of a list separated by ";".
void cpp_add_sysinclude_dir_list(const std::string &list) {
  // An empty piece (two ";" in a row, or one at either end) names no
  // directory: taken as "/" it would search the root directory.
  size_t from = 0;
  while (from <= list.size()) {
    size_t end = list.find(';', from);
    if (end == std::string::npos)
      end = list.size();
    if (end > from)
      cpp_add_sysinclude_dir(list.substr(from, end - from));
    from = end + 1;
  }
}

// Ends the run when an included file is one of the files the run writes:
// nothing is written then, and the file is left as it was.
static void s_refuse_output_file(const std::string &path, FILE *f) {
  const char *what = nullptr;
  std::string output;
  if (!cpp_is_output_file(path, what, output))
    return;
  fclose(f);
  fprintf(stderr, "Error: %s '%s' would overwrite the included file '%s'\n", what, output.c_str(), path.c_str());
  cpp_files_abandon();
  std::exit(1);
}

// Why the first candidate of a search that exists did not open (an errno
// value), for 1027; 0 when each one was missing.
static int s_open_reason = 0;

// Opens one candidate of a search for reading.
static FILE *s_open_candidate(const std::string &path) {
  errno = 0;
  FILE *f = plat_open_regular_file(path, "r");
  if (!f && s_open_reason == 0 && errno != 0 && errno != ENOENT && errno != ENOTDIR)
    s_open_reason = errno;
  return f;
}

// Pushes an included file that was opened.
static void s_push_include(FILE *f, const std::string &path, int directive_line) {
  s_refuse_output_file(path, f);
  cpp_new_include_file(f, path, directive_line);
}

// Tries each system include directory followed by the name; pushes the first
// file that opens. Returns false when none does.
static bool s_include_system_header(const std::string &name, int directive_line) {
  for (const std::string &dir : sysinclude_dir) {
    std::string path = dir + name;
    if (FILE *f = s_open_candidate(path)) {
      s_push_include(f, path, directive_line);
      return true;
    }
  }
  return false;
}

// A quoted name: next to the main input file, then as given, then in the
// system include directories.
static bool include_user_file(const std::string &name, int directive_line) {
  for (const std::string &path : {source_file_dir + "/" + name, name}) {
    if (FILE *f = s_open_candidate(path)) {
      s_push_include(f, path, directive_line);
      return true;
    }
  }
  return s_include_system_header(name, directive_line);
}

// Collects the header name up to its terminator; false after 1025 (the input
// ended first).
static bool s_get_header_name(int terminator, int directive_line, std::string &name) {
  for (;;) {
    int tok = cpp_lex();
    if (tok == 0) {
      pos_set_line(directive_line);
      post_error(MSG_HEADER_NAME_UNCLOSED, terminator);
      return false;
    }
    if (tok == terminator)
      return true;
    if (tok == TOK_IDENTIFIER)
      name += yytext;
    else
      name += static_cast<char>(tok);
  }
}

// #include: reads the header name and pushes the file found; 1 when the
// name had no terminator.
int cpp_include() {
  int directive_line = cpp_token_line();
  int tok = cpp_lex();
  int terminator;
  if (tok == '"')
    terminator = '"';
  else if (tok == '<')
    terminator = '>';
  else {
    post_error(MSG_MALFORMED_INCLUDE);
    return 0;
  }
  std::string name;
  if (!s_get_header_name(terminator, directive_line, name))
    return 1;
  s_open_reason = 0;
  bool found = terminator == '"' ? include_user_file(name, directive_line)
                                 : s_include_system_header(name, directive_line);
  if (!found)
    post_error_reason(MSG_INCLUDE_NOT_FOUND, s_open_reason, name.c_str());
  return 0;
}

// The forced include file as it is found: the name as it stands, else the
// first system include directory that holds it; empty when none does.
std::string cpp_find_forced_include(const std::string &name) {
  if (FILE *f = s_open_candidate(name)) {
    fclose(f);
    return name;
  }
  for (const std::string &dir : sysinclude_dir) {
    std::string path = dir + name;
    if (FILE *f = s_open_candidate(path)) {
      fclose(f);
      return path;
    }
  }
  return std::string();
}

// Finds the forced include file: as named, then in the system include
// directories; empty after 1027.
std::string makeCommandLineIncFileName(const std::string &name) {
  s_open_reason = 0;
  std::string found = cpp_find_forced_include(name);
  if (found.empty())
    post_error_reason(MSG_INCLUDE_NOT_FOUND, s_open_reason, name.c_str());
  return found;
}
