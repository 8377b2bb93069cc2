// Character input of krcpp (carriage returns, trigraphs, line splices), the
// line markers and the output stream.
#include <cstdio>
#include <cstdlib>

#include "common/cerror.h"
#include "cpp.h"

cpp_input_file *cpp_current_file = nullptr;
int s_need_lineno = 0;

// Last character written to the output; a newline at the start.
static int s_last_out = '\n';

// Set where text of different sources meets in the output (the start and
// end of a macro expansion, an argument's insertion point): the next text
// must not join the text before it into another token.
static bool s_boundary = false;

// Makes `file` the file that the input routine reads.
void cpp_set_input(cpp_input_file *file) {
  cpp_current_file = file;
  yyin = file ? file->fp : nullptr;
}

// Counts one more line. The counter wraps round like a 32-bit word, so a
// #line number near the top of its range cannot overflow it.
static void s_next_line() { pos_add_lines(1); }

// Next byte of the file: one read ahead and given back first, else one
// from the stream. The end of the stream is remembered, so that it is
// reported again on every later call.
static int s_byte(cpp_input_file *f) {
  if (f->ahead_pos < f->ahead.size())
    return static_cast<unsigned char>(f->ahead[f->ahead_pos++]);
  if (f->at_eof)
    return EOF;
  int c = getc_unlocked(f->fp);
  if (c == EOF) {
    f->at_eof = true;
    return EOF;
  }
  f->ahead.push_back(static_cast<char>(c));
  ++f->ahead_pos;
  return c;
}

// Next character of the file: a carriage return is dropped and the
// character after it taken instead, whatever it is. Going back to a
// position taken before gives the same characters again.
static int s_getc(cpp_input_file *f) {
  int c = s_byte(f);
  if (c == '\r')
    c = s_byte(f);
  return c;
}

// Drops the bytes already delivered, keeping those read ahead.
static void s_drop_delivered(cpp_input_file *f) {
  if (f->ahead_pos == f->ahead.size()) {
    f->ahead.clear();
    f->ahead_pos = 0;
  } else if (f->ahead_pos >= 4096) {
    f->ahead.erase(0, f->ahead_pos);
    f->ahead_pos = 0;
  }
}

// The character that a trigraph "??x" stands for; 0 when "??x" is none.
static int s_trigraph(int c) {
  switch (c) {
  case '=':
    return '#';
  case '(':
    return '[';
  case ')':
    return ']';
  case '<':
    return '{';
  case '>':
    return '}';
  case '!':
    return '|';
  case '\'':
    return '^';
  case '-':
    return '~';
  case '/':
    return '\\';
  default:
    return 0;
  }
}

namespace {
// What one delivery gave the scanner and what it must count.
struct delivery {
  int count = 0;              // characters stored; 0 at the end of the file
  int splices = 0;            // backslash-newline pairs removed in front of them
  bool newline = false;       // an ordinary newline: counts a line, may write a marker
  bool trigraph_line = false; // "??" and a newline delivered together: counts a line

  bool counts() const { return splices > 0 || newline || trigraph_line; }
};
} // namespace

// Takes one character from the file into `buf` (three for a "??x" that is
// no trigraph), without counting anything yet.
static delivery s_take(cpp_input_file *f, char *buf, int room) {
  delivery d;
  int c = s_getc(f);
  if (c == EOF)
    return d;

  if (c == '?') {
    const size_t before_second = f->ahead_pos;
    int c2 = s_getc(f);
    if (c2 != '?') {
      f->ahead_pos = before_second;
      buf[0] = '?';
      d.count = 1;
      return d;
    }
    int c3 = s_getc(f);
    if (c3 == EOF) {
      if (room >= 2) {
        buf[0] = buf[1] = '?';
        d.count = 2;
        return d;
      }
      f->ahead_pos = before_second;
      buf[0] = '?';
      d.count = 1;
      return d;
    }
    int t = s_trigraph(c3);
    if (t == 0) {
      if (room >= 3) {
        buf[0] = buf[1] = '?';
        buf[2] = static_cast<char>(c3);
        d.trigraph_line = c3 == '\n';
        d.count = 3;
        return d;
      }
      // Too little room: deliver the first "?" and read the rest again.
      f->ahead_pos = before_second;
      buf[0] = '?';
      d.count = 1;
      return d;
    }
    if (t != '\\') {
      buf[0] = static_cast<char>(t);
      d.count = 1;
      return d;
    }
    c = '\\';
  }

  if (c == '\\') {
    size_t before_next = f->ahead_pos;
    int next = s_getc(f);
    if (next != '\n') {
      f->ahead_pos = before_next;
      buf[0] = '\\';
      d.count = 1;
      return d;
    }
    // Backslash-newline pairs are removed; the newline that ends the joined
    // line then writes a marker so that the lines after it keep their numbers.
    for (;;) {
      ++d.splices;
      c = s_getc(f);
      if (c != '\\')
        break;
      before_next = f->ahead_pos;
      next = s_getc(f);
      if (next != '\n') {
        f->ahead_pos = before_next;
        buf[0] = '\\';
        d.count = 1;
        return d;
      }
    }
    if (c == EOF)
      return d;
  }

  if (c == '\r')
    c = ' ';
  d.newline = c == '\n';
  buf[0] = static_cast<char>(c);
  d.count = 1;
  return d;
}

// Counts what a delivery passed: the lines of its splices, then its newline
// (which first writes the marker that a splice asked for).
static void s_count(const delivery &d) {
  for (int i = 0; i < d.splices; ++i) {
    s_next_line();
    s_need_lineno = 1;
  }
  if (d.trigraph_line)
    s_next_line();
  if (d.newline) {
    if (s_need_lineno) {
      cpp_out_char('\n');
      cpp_lineno();
      s_need_lineno = 0;
    }
    s_next_line();
  }
}

// The scanner's read routine: delivers a block of characters, or 0 at the
// end of the file. The line counter and the markers must move exactly when
// the scanner first asks for the character that moves them (its actions
// read the counter, and a marker is written between the texts around it),
// so a block holds at most one such character, at its start: it ends before
// the next newline and before the next character behind a splice.
int yy_input(char *buf, int room) {
  cpp_input_file *f = cpp_current_file;
  s_drop_delivered(f);
  int n = 0;
  while (n < room) {
    // A "??x" is taken whole only with room for three characters.
    if (n > 0 && room - n < 3)
      break;
    const size_t before = f->ahead_pos;
    delivery d = s_take(f, buf + n, room - n);
    if (n > 0 && (d.count == 0 || d.counts())) {
      f->ahead_pos = before; // the next call delivers it
      break;
    }
    s_count(d);
    if (d.count == 0)
      break;
    n += d.count;
  }
  return n;
}

// Marks a boundary between texts of different sources.
void cpp_out_boundary() { s_boundary = true; }

// True when character `b` written right after character `a` would join two
// tokens into one (or begin a comment).
static bool s_would_paste(int a, int b) {
  auto word = [](int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  auto digit = [](int c) { return c >= '0' && c <= '9'; };
  if (word(a) && (word(b) || b == '"' || b == '\'' || (digit(a) && b == '.')))
    return true;
  if (a == '.' && (digit(b) || b == '.'))
    return true;
  if ((a == 'e' || a == 'E' || a == 'p' || a == 'P') && (b == '+' || b == '-'))
    return true;
  switch (a) {
  case '+':
    return b == '+' || b == '=';
  case '-':
    return b == '-' || b == '=' || b == '>';
  case '<':
    return b == '<' || b == '=' || b == ':' || b == '%';
  case '>':
    return b == '>' || b == '=';
  case '&':
    return b == '&' || b == '=';
  case '|':
    return b == '|' || b == '=';
  case '#':
    return b == '#';
  case '/':
    return b == '*' || b == '/' || b == '=';
  case '%':
    return b == '=' || b == '>' || b == ':';
  case ':':
    return b == '>';
  case '*':
  case '^':
  case '!':
  case '=':
    return b == '=';
  default:
    return false;
  }
}

// Writes the blank that keeps text after a boundary a token of its own.
static void s_separate(int first) {
  s_boundary = false;
  if (s_would_paste(s_last_out, first))
    putc_unlocked(' ', yyout);
}

// Writes text to the output.
void cpp_out_write(const char *text, size_t length) {
  if (length == 0)
    return;
  if (s_boundary)
    s_separate(static_cast<unsigned char>(text[0]));
  fwrite_unlocked(text, 1, length, yyout);
  s_last_out = static_cast<unsigned char>(text[length - 1]);
}

// Writes one character to the output.
void cpp_out_char(int c) {
  if (s_boundary)
    s_separate(c);
  putc_unlocked(c, yyout);
  s_last_out = c;
}

// Writes one line marker with the current line and file name. A marker
// always starts a line: an output line left open (a file that does not end
// with a newline, a character copied before a directive's marker) is ended
// first, since the compiler takes only whole "#line" lines as markers.
void cpp_lineno() {
  if (s_last_out != '\n')
    cpp_out_char('\n');
  fprintf(yyout, "#line %ld \"%s\"\n", static_cast<long>(yylineno), yyfilename.c_str());
  s_last_out = '\n';
  s_boundary = false;
}
