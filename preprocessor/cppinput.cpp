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
static void s_next_line() { yylineno = static_cast<int>(static_cast<unsigned>(yylineno) + 1u); }

// Reads one character of a stream: a carriage return is dropped and the
// character after it taken instead, whatever it is.
static int _yygetc(FILE *stream) {
  int c = getc_unlocked(stream);
  if (c == '\r')
    c = getc_unlocked(stream);
  return c;
}

// Next character of the current file: a pushed-back one first. The end of
// the file is remembered so that it is reported again on every later call.
static int s_getc() {
  cpp_input_file *f = cpp_current_file;
  if (f->npending > 0)
    return f->pending[--f->npending];
  if (f->at_eof)
    return EOF;
  int c = _yygetc(f->fp);
  if (c == EOF)
    f->at_eof = true;
  return c;
}

// Pushes a character back into the current file; it is read again by the
// next s_getc (the last one pushed first).
static void s_ungetc(int c) {
  cpp_input_file *f = cpp_current_file;
  if (c == EOF)
    return;
  if (f->npending < static_cast<int>(sizeof f->pending / sizeof f->pending[0]))
    f->pending[f->npending++] = c;
}

// The character that a trigraph "??x" stands for; 0 when "??x" is none.
static int s_trigraph(int c) {
  switch (c) {
  case '=': return '#';
  case '(': return '[';
  case ')': return ']';
  case '<': return '{';
  case '>': return '}';
  case '!': return '|';
  case '\'': return '^';
  case '-': return '~';
  case '/': return '\\';
  default: return 0;
  }
}

// The scanner's read routine: delivers one character (three for a "??x"
// that is no trigraph), or 0 at the end of the file.
int yy_input(char *buf, int room) {
  int c = s_getc();
  if (c == EOF)
    return 0;

  if (c == '?') {
    int c2 = s_getc();
    if (c2 != '?') {
      s_ungetc(c2);
      buf[0] = '?';
      return 1;
    }
    int c3 = s_getc();
    if (c3 == EOF) {
      if (room >= 2) {
        buf[0] = buf[1] = '?';
        return 2;
      }
      s_ungetc('?');
      buf[0] = '?';
      return 1;
    }
    int t = s_trigraph(c3);
    if (t == 0) {
      if (room >= 3) {
        buf[0] = buf[1] = '?';
        buf[2] = static_cast<char>(c3);
        if (c3 == '\n')
          s_next_line();
        return 3;
      }
      // Too little room: deliver the first "?" and read the rest again.
      s_ungetc(c3);
      s_ungetc('?');
      buf[0] = '?';
      return 1;
    }
    if (t != '\\') {
      buf[0] = static_cast<char>(t);
      return 1;
    }
    c = '\\';
  }

  if (c == '\\') {
    int next = s_getc();
    if (next != '\n') {
      s_ungetc(next);
      buf[0] = '\\';
      return 1;
    }
    // Backslash-newline pairs are removed; the newline that ends the joined
    // line then writes a marker so that the lines after it keep their numbers.
    for (;;) {
      s_next_line();
      s_need_lineno = 1;
      c = s_getc();
      if (c != '\\')
        break;
      next = s_getc();
      if (next != '\n') {
        s_ungetc(next);
        buf[0] = '\\';
        return 1;
      }
    }
    if (c == EOF)
      return 0;
  }

  if (c == '\r')
    c = ' ';
  if (c == '\n') {
    if (s_need_lineno) {
      cpp_out_char('\n');
      cpp_lineno();
      s_need_lineno = 0;
    }
    s_next_line();
  }
  buf[0] = static_cast<char>(c);
  return 1;
}

// Marks a boundary between texts of different sources.
void cpp_out_boundary() { s_boundary = true; }

// True when character `b` written right after character `a` would join two
// tokens into one (or begin a comment).
static bool s_would_paste(int a, int b) {
  auto word = [](int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  auto digit = [](int c) { return c >= '0' && c <= '9'; };
  if (word(a) && (word(b) || b == '"' || b == '\'' || (digit(a) && b == '.')))
    return true;
  if (a == '.' && (digit(b) || b == '.'))
    return true;
  if ((a == 'e' || a == 'E' || a == 'p' || a == 'P') && (b == '+' || b == '-'))
    return true;
  switch (a) {
  case '+': return b == '+' || b == '=';
  case '-': return b == '-' || b == '=' || b == '>';
  case '<': return b == '<' || b == '=' || b == ':' || b == '%';
  case '>': return b == '>' || b == '=';
  case '&': return b == '&' || b == '=';
  case '|': return b == '|' || b == '=';
  case '#': return b == '#';
  case '/': return b == '*' || b == '/' || b == '=';
  case '%': return b == '=' || b == '>' || b == ':';
  case ':': return b == '>';
  case '*': case '^': case '!': case '=': return b == '=';
  default: return false;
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


// Ends the process at once with the output flushed.
void cpp_exit(int status) {
  if (yyout)
    fflush(yyout);
  std::exit(status);
}
