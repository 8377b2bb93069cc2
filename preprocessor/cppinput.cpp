// Character input of krcpp (carriage returns, trigraphs, line splices), the
// line markers and the output stream.
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "common/cerror.h"
#include "cpp.h"

cpp_input_file *cpp_current_file = nullptr;
int s_need_lineno = 0;

// Last character written to the output; a newline at the start.
int cpp_out_last = '\n';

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

// Reads the next block of the file behind the bytes read ahead; false at
// the end of the file (remembered, so that it is reported again on every
// later call). Nothing else reads the stream, so its descriptor is read
// directly: a pipe gives what it holds, and the text of a standard input
// typed line by line is handled as it comes.
static bool s_fill(cpp_input_file *f) {
  if (f->at_eof)
    return false;
  const size_t old = f->ahead.size();
  f->ahead.resize(old + CPP_INPUT_BLOCK);
  ssize_t got;
  do
    got = read(fileno(f->fp), &f->ahead[old], CPP_INPUT_BLOCK);
  while (got < 0 && errno == EINTR);
  f->ahead.resize(old + (got > 0 ? static_cast<size_t>(got) : 0));
  if (got <= 0) {
    f->at_eof = true;
    return false;
  }
  if (f->text_kept) {
    if (f->text.size() + static_cast<size_t>(got) > CPP_KEPT_TEXT_MAX) {
      f->text_kept = false;
      std::string().swap(f->text);
    } else {
      f->text.append(f->ahead, old, static_cast<size_t>(got));
    }
  }
  return true;
}

// Next byte of the file: one read ahead and given back first, else one of
// the next block.
static int s_byte(cpp_input_file *f) {
  if (f->ahead_pos == f->ahead.size() && !s_fill(f))
    return EOF;
  return static_cast<unsigned char>(f->ahead[f->ahead_pos++]);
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
  } else if (f->ahead_pos >= 4096 && f->ahead_pos * 2 >= f->ahead.size()) {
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

// True for the characters that stop the input routine's run of plain text:
// those that may begin a trigraph, a splice or a dropped carriage return,
// and the newline, which counts a line: a plain one is recorded where it
// lies and the run goes on.
static constexpr struct special_table {
  bool is[256] = {};
  constexpr special_table() {
    is[static_cast<unsigned char>('?')] = true;
    is[static_cast<unsigned char>('\\')] = true;
    is[static_cast<unsigned char>('\r')] = true;
    is[static_cast<unsigned char>('\n')] = true;
  }
} s_special_table;
static bool s_is_special(unsigned char c) { return s_special_table.is[c]; }

// The same characters, each looked for with memchr in a long run.
static constexpr char s_special[] = {'\n', '\\', '?', '\r'};

// Length of a run that is looked through a character at a time before
// memchr takes the rest: most lines are short, and a call costs more than
// it saves on them.
static constexpr size_t SHORT_RUN = 64;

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
static void s_count(const cpp_input_event &d) {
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

void cpp_input_fire(cpp_input_file &f, size_t upto) {
  while (f.next_event < f.events.size() && f.events[f.next_event].offset < upto)
    s_count(f.events[f.next_event++]);
  if (f.next_event == f.events.size()) {
    f.events.clear();
    f.next_event = 0;
    f.pending_at = SIZE_MAX;
  } else {
    f.pending_at = f.events[f.next_event].offset;
  }
}

// Remembers a delivery that counts, at position `offset` of the delivered text.
static void s_note(cpp_input_file *f, size_t offset, const delivery &d) {
  cpp_input_event e;
  e.offset = offset;
  e.splices = d.splices;
  e.newline = d.newline;
  e.trigraph_line = d.trigraph_line;
  if (f->next_event == f->events.size())
    f->pending_at = offset;
  f->events.push_back(e);
}

// The scanner's read routine: delivers a block of characters, or 0 at the
// end of the file. The line counter and the markers must move exactly when
// the scanner first looks at the character that moves them (its actions
// read the counter, and a marker is written between the texts around it),
// so each such character is noted with its position, and the scanner tells
// how far it has looked (cpp_input_seen).
int yy_input(char *buf, int room, bool looked_at) {
  cpp_input_file *f = cpp_current_file;
  s_drop_delivered(f);
  // A "??x" is taken whole only with room for three characters, so after
  // the first character a block stops two short of the room.
  const int ordinary_room = room >= 3 ? room - 2 : 1;
  int n = 0;
  while (n < room) {
    // A block also ends after so many characters that count, so that a
    // file of empty lines keeps few events at a time.
    if (n > 0 && (room - n < 3 || f->events.size() >= CPP_EVENTS_PER_BLOCK))
      break;
    // Characters that need no look-ahead and count nothing go in a run.
    if (f->ahead_pos == f->ahead.size())
      s_fill(f);
    const char *p = f->ahead.data() + f->ahead_pos;
    // The run ends at the first special character other than an ordinary
    // newline, which needs no look-ahead either and is only noted. A short
    // stretch is looked through a character at a time; past that, each
    // special character is looked for with memchr in what is left of the
    // run, so a long line costs little.
    const size_t limit = std::min(f->ahead.size() - f->ahead_pos, static_cast<size_t>(ordinary_room - n));
    size_t run = 0;
    for (;;) {
      const size_t short_limit = std::min(limit, run + SHORT_RUN);
      while (run < short_limit && !s_is_special(static_cast<unsigned char>(p[run])))
        ++run;
      if (run == short_limit && run < limit) {
        size_t rest = limit - run;
        for (char special : s_special)
          if (const void *at = std::memchr(p + run, special, rest))
            rest = static_cast<size_t>(static_cast<const char *>(at) - (p + run));
        run += rest;
      }
      if (run == limit || p[run] != '\n')
        break;
      const size_t offset = f->delivered + static_cast<size_t>(n) + run;
      if (f->next_event == f->events.size())
        f->pending_at = offset;
      f->events.push_back(cpp_input_event{offset, 0, true, false});
      ++run;
      if (f->events.size() >= CPP_EVENTS_PER_BLOCK)
        break;
    }
    if (run > 0) {
      std::memcpy(buf + n, p, run);
      f->ahead_pos += run;
      n += static_cast<int>(run);
      continue;
    }
    const size_t before = f->ahead_pos;
    delivery d = s_take(f, buf + n, room - n);
    if (d.count == 0) {
      // The end of the file: the splices in front of it count when the
      // scanner asks for the character after the last one delivered.
      if (n > 0)
        f->ahead_pos = before; // the next call reads them again
      else if (d.counts())
        s_note(f, f->delivered, d);
      break;
    }
    if (d.counts())
      s_note(f, f->delivered + static_cast<size_t>(n), d);
    n += d.count;
  }
  const size_t first = f->delivered;
  f->delivered += static_cast<size_t>(n);
  if (looked_at)
    cpp_input_seen(*f, first + 1);
  return n;
}

// Where the output is also copied while an included file is recorded.
static std::string *s_capture = nullptr;

static void s_plain();

void cpp_out_capture(std::string *into) {
  s_capture = into;
  s_plain();
}

// Output gathered for the output stream: text goes out a token at a time,
// and a call into stdio for each costs more than copying it here. Only for
// an output written to a private file that appears at the end (cppfiles),
// so that no other stream's text can come out of order with it.
char cpp_out_block[CPP_OUT_BLOCK];
size_t cpp_out_used = 0;
static bool s_gather = false;
bool cpp_out_plain = false;

// Whether text may go straight into the gathered block (cpp_out_write).
static void s_plain() { cpp_out_plain = s_gather && !s_boundary && !s_capture; }

void cpp_out_flush() {
  if (cpp_out_used > 0)
    fwrite_unlocked(cpp_out_block, 1, cpp_out_used, yyout);
  cpp_out_used = 0;
}

void cpp_out_gather(bool on) {
  cpp_out_flush();
  s_gather = on;
  s_plain();
}

// Writes bytes to the output stream (and to the record being made).
static void s_emit(const char *text, size_t length) {
  if (!s_gather) {
    fwrite_unlocked(text, 1, length, yyout);
  } else if (length <= sizeof cpp_out_block - cpp_out_used) {
    std::memcpy(cpp_out_block + cpp_out_used, text, length);
    cpp_out_used += length;
  } else {
    cpp_out_flush();
    if (length < sizeof cpp_out_block) {
      std::memcpy(cpp_out_block, text, length);
      cpp_out_used = length;
    } else {
      fwrite_unlocked(text, 1, length, yyout);
    }
  }
  if (s_capture)
    s_capture->append(text, length);
}

static void s_emit_char(int c) {
  if (!s_gather) {
    putc_unlocked(c, yyout);
  } else {
    if (cpp_out_used == sizeof cpp_out_block)
      cpp_out_flush();
    cpp_out_block[cpp_out_used++] = static_cast<char>(c);
  }
  if (s_capture)
    s_capture->push_back(static_cast<char>(c));
}

// Marks a boundary between texts of different sources.
void cpp_out_boundary() {
  s_boundary = true;
  cpp_out_plain = false;
}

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
  s_plain();
  if (s_would_paste(cpp_out_last, first))
    s_emit_char(' ');
}

// Writes text to the output: what the quick path in cpp.h leaves.
void cpp_out_write_rest(const char *text, size_t length) {
  if (length == 0)
    return;
  if (s_boundary)
    s_separate(static_cast<unsigned char>(text[0]));
  s_emit(text, length);
  cpp_out_last = static_cast<unsigned char>(text[length - 1]);
}

// Writes one character to the output.
void cpp_out_char(int c) {
  if (s_boundary)
    s_separate(c);
  s_emit_char(c);
  cpp_out_last = c;
}

// Writes one line marker with the current line and file name. A marker
// always starts a line: an output line left open (a file that does not end
// with a newline, a character copied before a directive's marker) is ended
// first, since the compiler takes only whole "#line" lines as markers.
void cpp_lineno() {
  if (cpp_out_last != '\n')
    cpp_out_char('\n');
  // Made in one piece and written at once: a header included thousands of
  // times brings thousands of markers. The name goes up to a NUL byte in it.
  char marker[256];
  std::memcpy(marker, "#line ", 6);
  char *end = std::to_chars(marker + 6, marker + 32, static_cast<long>(yylineno)).ptr;
  *end++ = ' ';
  *end++ = '"';
  size_t name_length = std::strlen(yyfilename.c_str());
  if (name_length <= static_cast<size_t>(marker + sizeof marker - end) - 2) {
    std::memcpy(end, yyfilename.c_str(), name_length);
    end += name_length;
  } else {
    s_emit(marker, static_cast<size_t>(end - marker));
    s_emit(yyfilename.c_str(), name_length);
    end = marker;
  }
  *end++ = '"';
  *end++ = '\n';
  s_emit(marker, static_cast<size_t>(end - marker));
  cpp_out_last = '\n';
  s_boundary = false;
  s_plain();
}
