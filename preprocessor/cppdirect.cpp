// The directives #line, #error, #warning, #message and the null directive.
#include <string>

#include "common/cerror.h"
#include "cpp.h"

// #line: a number, an optional file name, then the newline.
void cpp_line() {
  int tok = cpp_lex();
  if (tok != TOK_NUMBER) {
    post_error(MSG_LINE_NUMBER_EXPECTED);
    cpp_lineno();
    return;
  }
  int line = static_cast<int32_t>(val.ival);
  tok = cpp_lex();
  if (tok == TOK_STRING) {
    // The characters between the quotes, without escape processing. A name
    // of any length is kept whole.
    std::string name(yytext + 1, yyleng >= 2 ? yyleng - 2 : 0);
    pos_set_file(name);
    tok = cpp_lex();
  }
  if (tok != '\n')
    post_error(MSG_UNEXPECTED_INPUT, "#line");
  pos_set_line(line);
  cpp_lineno();
}

// Text of an #error, #warning or #message line up to its newline, and the
// line of the directive.
static std::string s_directive_text(int &directive_line) {
  directive_line = cpp_token_line();
  std::string text;
  for (;;) {
    int tok = cpp_lex();
    if (tok == '\n' || tok == 0)
      return text;
    if (tok == TOK_IDENTIFIER)
      text += yytext;
    else
      text += static_cast<char>(tok);
  }
}

// Posts a directive's message with the line of the directive.
static void s_post_directive(int number) {
  int directive_line;
  std::string text = s_directive_text(directive_line);
  int current = yylineno;
  pos_set_line(directive_line);
  post_error(number, text.c_str());
  pos_set_line(current);
}

// #error: posts the text; the scanner then ends the run.
void cpp_error() { s_post_directive(MSG_ERROR_DIRECTIVE); }

// #warning: posts the text as a warning and writes a marker.
void cpp_warning() {
  s_post_directive(MSG_WARNING_DIRECTIVE);
  cpp_lineno();
}

// #message: posts the text as a message and writes a marker.
void cpp_message() {
  s_post_directive(MSG_MESSAGE_DIRECTIVE);
  cpp_lineno();
}

// The null directive: nothing to do (the scanner writes its newline).
void cpp_nul() {}
