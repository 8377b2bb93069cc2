// Includes of krcpp: the system include directories, #include with its
// search order, and the search for the forced include file.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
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
  if (!cpp_is_output_file(f, what, output))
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

// ---------------------------------------------------------------------------
// The multiple-include optimisation. A file whose whole text lies inside
// "#ifndef G" ... "#endif" writes, whenever it is included with G defined,
// the same text between its markers, whatever else is defined: its two
// markers, the markers of the skipped group's directives and comments, and
// the blanks after the "#endif". Once one such include has been read, and
// what it wrote between its markers kept, later includes of the same file
// with G defined write the markers and that text without opening the file.
// Only a text whose skipped reading depends on nothing but G qualifies: no
// #if or #elif (their expressions are evaluated, with their messages), no
// trigraph, carriage return or NUL, and before the "#ifndef" and after the
// "#endif" only blanks, newlines and comments.

namespace {
// What is known of a file by the path it was included under.
struct guarded_file {
  std::string guard;    // the guard's name; empty when the text does not qualify
  size_t text_hash = 0; // of the text last read, which the record was made of
  bool recorded = false;
  std::string output; // what a read with the guard defined wrote between its markers
};

// The read of an included file being recorded.
struct recording {
  cpp_input_file *file = nullptr;
  std::string guard;
  std::string output;
  uint32_t diagnostics = 0;
};
} // namespace

static std::unordered_map<std::string, guarded_file> s_guarded;
// The file that each search found, by the kind of name, the directory of
// the main input file and the name.
static std::unordered_map<std::string, std::string> s_found;
static recording s_recording;

static uint32_t s_diagnostics() { return get_error_count() + get_warning_count() + get_message_count(); }

static bool s_is_blank(char c) { return c == ' ' || c == '\t'; }

static bool s_is_word(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the block comment whose "/*" ends before `i`, as the comment
// reader finds it (a "/" right after the "/*" does not close it); npos
// when the text ends first.
static size_t s_comment_end(const std::string &t, size_t i) {
  char prev = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == '/' && prev == '*')
      return i + 1;
    prev = t[i];
  }
  return std::string::npos;
}

// Skips blanks, newlines and comments as the copying state reads them;
// false when anything else comes before `stop` (or the end). At the start
// of a line when `line_start`; `at_line_start` tells whether the stop is.
static bool s_only_blanks(const std::string &t, size_t &i, size_t stop, bool line_start, bool &at_line_start) {
  at_line_start = line_start;
  while (i < stop) {
    char c = t[i];
    if (c == '\n') {
      ++i;
      at_line_start = true;
    } else if (s_is_blank(c)) {
      ++i;
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
      size_t end = s_comment_end(t, i + 2);
      if (end == std::string::npos)
        return false;
      i = end;
      at_line_start = false;
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
      size_t end = t.find('\n', i);
      if (end == std::string::npos)
        return false;
      i = end;
    } else {
      return false;
    }
  }
  return true;
}

static bool s_starts(const std::string &t, size_t i, const char *word) {
  return t.compare(i, std::strlen(word), word) == 0;
}

// Skips blanks, comments and the newline that must end a directive line.
static bool s_line_end(const std::string &t, size_t &i) {
  for (;;) {
    while (i < t.size() && s_is_blank(t[i]))
      ++i;
    if (s_starts(t, i, "/*")) {
      i = s_comment_end(t, i + 2);
      if (i == std::string::npos)
        return false;
    } else if (s_starts(t, i, "//")) {
      i = t.find('\n', i);
      if (i == std::string::npos)
        return false;
    } else {
      break;
    }
  }
  if (i >= t.size() || t[i] != '\n')
    return false;
  ++i;
  return true;
}

// An identifier at `i`, moved past; empty when there is none.
static std::string s_word(const std::string &t, size_t &i) {
  size_t from = i;
  if (i < t.size() && !(t[i] >= '0' && t[i] <= '9'))
    while (i < t.size() && s_is_word(t[i]))
      ++i;
  return t.substr(from, i - from);
}

// The name of the include guard of a file's whole text; empty when the text
// does not qualify. The text is read as the scanner sees it, the splices
// removed; the group is skipped by the rules of the skipping states.
static std::string s_guard_of(const std::string &raw) {
  if (raw.find('\0') != std::string::npos || raw.find('\r') != std::string::npos ||
      raw.find("??") != std::string::npos)
    return "";
  std::string t;
  t.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\n')
      ++i;
    else
      t += raw[i];
  }
  // Up to the "#" of the "#ifndef" at the start of a line.
  size_t i = 0;
  bool line_start = true;
  size_t hash = t.find('#');
  if (hash == std::string::npos)
    return "";
  size_t line_begin = t.rfind('\n', hash);
  line_begin = line_begin == std::string::npos ? 0 : line_begin + 1;
  for (size_t k = line_begin; k < hash; ++k)
    if (!s_is_blank(t[k]))
      return "";
  if (!s_only_blanks(t, i, line_begin, true, line_start) || !line_start)
    return "";
  i = hash + 1;
  while (i < t.size() && s_is_blank(t[i]))
    ++i;
  if (!s_starts(t, i, "ifndef"))
    return "";
  i += 6;
  if (i >= t.size() || !s_is_blank(t[i]))
    return "";
  while (i < t.size() && s_is_blank(t[i]))
    ++i;
  std::string guard = s_word(t, i);
  if (guard.empty() || !s_line_end(t, i))
    return "";

  // The skipped group, up to the "#endif" that closes the guard.
  int depth = 0;
  line_start = true;
  while (i < t.size()) {
    if (line_start) {
      line_start = false;
      size_t k = i;
      while (k < t.size() && (s_is_blank(t[k]) || t[k] == '\v'))
        ++k;
      if (k < t.size() && t[k] == '#') {
        ++k;
        while (k < t.size() && (s_is_blank(t[k]) || t[k] == '\v'))
          ++k;
        auto blank_at = [&](size_t at) { return at < t.size() && (s_is_blank(t[at]) || t[at] == '\v'); };
        if ((s_starts(t, k, "ifdef") && blank_at(k + 5)) || (s_starts(t, k, "ifndef") && blank_at(k + 6))) {
          k += t[k + 2] == 'd' ? 5 : 6;
          while (blank_at(k))
            ++k;
          if (s_word(t, k).empty() || !s_line_end(t, k))
            return "";
          ++depth;
          i = k;
          line_start = true;
          continue;
        }
        if (s_starts(t, k, "if") || s_starts(t, k, "elif"))
          return "";
        bool is_endif = s_starts(t, k, "endif");
        if (is_endif || s_starts(t, k, "else")) {
          k += is_endif ? 5 : 4;
          // An #else of the guard itself would copy a group.
          if (!s_line_end(t, k) || (!is_endif && depth == 0))
            return "";
          if (is_endif && depth == 0) {
            // The rest of the text: blanks, newlines and comments only.
            bool at_line_start;
            return s_only_blanks(t, k, t.size(), true, at_line_start) ? guard : "";
          }
          if (is_endif)
            --depth;
          i = k;
          line_start = true;
          continue;
        }
      }
    }
    char c = t[i];
    if (c == '\n') {
      ++i;
      line_start = true;
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
      size_t end = s_comment_end(t, i + 2);
      if (end == std::string::npos)
        return "";
      i = end;
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
      size_t end = t.find('\n', i);
      i = end == std::string::npos ? t.size() : end;
    } else {
      ++i;
    }
  }
  return "";
}

void cpp_include_started(const std::string &name, cpp_input_file &file) {
  file.text_kept = true;
  if (s_recording.file || s_need_lineno)
    return;
  auto known = s_guarded.find(name);
  if (known == s_guarded.end() || known->second.guard.empty() || known->second.recorded ||
      !macro_find(known->second.guard.c_str()))
    return;
  s_recording.file = &file;
  s_recording.guard = known->second.guard;
  s_recording.output.clear();
  s_recording.diagnostics = s_diagnostics();
  cpp_out_capture(&s_recording.output);
}

void cpp_include_ended(const std::string &name, cpp_input_file &file) {
  bool recorded_here = s_recording.file == &file;
  if (recorded_here) {
    cpp_out_capture(nullptr);
    s_recording.file = nullptr;
  }
  if (!file.text_kept || !file.at_eof)
    return;
  guarded_file &g = s_guarded[name];
  std::string guard = s_guard_of(file.text);
  size_t text_hash = std::hash<std::string>()(file.text);
  std::string().swap(file.text);
  if (guard != g.guard || text_hash != g.text_hash) {
    g = guarded_file();
    g.guard = guard;
    g.text_hash = text_hash;
  }
  if (recorded_here && !guard.empty() && guard == s_recording.guard &&
      s_diagnostics() == s_recording.diagnostics && !s_need_lineno) {
    g.recorded = true;
    g.output.swap(s_recording.output);
  }
  if (guard.empty())
    s_guarded.erase(name);
}

// Writes a file found before whose text is known to write the same when
// its guard is defined; false when the include is to be read.
static bool s_include_known(const std::string &key, int directive_line) {
  auto found = s_found.find(key);
  if (found == s_found.end())
    return false;
  auto known = s_guarded.find(found->second);
  if (known == s_guarded.end() || !known->second.recorded || s_need_lineno ||
      !macro_find(known->second.guard.c_str()))
    return false;
  cpp_replay_include_file(found->second, known->second.output, directive_line);
  return true;
}

// Pushes an included file that was opened, found by the search of `key`.
static void s_push_include(FILE *f, const std::string &path, int directive_line, const std::string &key) {
  s_refuse_output_file(path, f);
  s_found[key] = path;
  cpp_new_include_file(f, path, directive_line);
}

// Tries each system include directory followed by the name; pushes the first
// file that opens. Returns false when none does.
static bool s_include_system_header(const std::string &name, int directive_line, const std::string &key) {
  for (const std::string &dir : sysinclude_dir) {
    std::string path = dir + name;
    if (FILE *f = s_open_candidate(path)) {
      s_push_include(f, path, directive_line, key);
      return true;
    }
  }
  return false;
}

// A quoted name: next to the main input file, then as given, then in the
// system include directories. Next to a main input file named without a
// directory, a relative name is the same file as given: the second attempt
// would fail as the first did.
static bool include_user_file(const std::string &name, int directive_line, const std::string &key) {
  // (Two characters longer, "./" and the name may exceed the longest path
  // where the name alone does not.)
  const bool same = source_file_dir == "." && !name.empty() && name[0] != '/' && name.size() + 3 <= PATH_MAX;
  const std::string next_to_source = source_file_dir + "/" + name;
  if (FILE *f = s_open_candidate(next_to_source)) {
    s_push_include(f, next_to_source, directive_line, key);
    return true;
  }
  if (!same) {
    if (FILE *f = s_open_candidate(name)) {
      s_push_include(f, name, directive_line, key);
      return true;
    }
  }
  return s_include_system_header(name, directive_line, key);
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
  std::string key = static_cast<char>(terminator) + source_file_dir + '\0' + name;
  if (s_include_known(key, directive_line))
    return 0;
  s_open_reason = 0;
  bool found = terminator == '"' ? include_user_file(name, directive_line, key)
                                 : s_include_system_header(name, directive_line, key);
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
