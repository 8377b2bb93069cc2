// Macros of krcpp: the macro table, #define and #undef, and the text of an
// expansion.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/cerror.h"
#include "cpp.h"

// The macro table, newest first. The index finds a name at once; a name is
// in the table at most once, so it gives the same record as a search of the
// list from the newest.
static macro *s_macro_list = nullptr;
static std::unordered_map<std::string, macro *> s_macro_index;

name_shapes macro_defined_shapes;

// Creates an empty ordinary macro at the head of the table.
macro *macro_new(const std::string &name) {
  assert(s_macro_index.find(name) == s_macro_index.end());
  macro *m = new macro;
  m->name = name;
  m->next = s_macro_list;
  if (s_macro_list)
    s_macro_list->prev = m;
  s_macro_list = m;
  s_macro_index[name] = m;
  name_shapes_add(macro_defined_shapes, name.data(), name.size());
  return m;
}

// The macro of a name, or null.
macro *macro_find(const char *name) { return macro_find(name, std::strlen(name)); }

macro *macro_find(const char *name, size_t length) {
  if (!macro_may_be_defined(name, length))
    return nullptr;
  auto it = s_macro_index.find(name);
  return it == s_macro_index.end() ? nullptr : it->second;
}

// Removes a defined macro from the table and frees it.
void macro_delete(const std::string &name) {
  auto it = s_macro_index.find(name);
  assert(it != s_macro_index.end());
  macro *m = it->second;
  s_macro_index.erase(it);
  if (m->prev)
    m->prev->next = m->next;
  else
    s_macro_list = m->next;
  if (m->next)
    m->next->prev = m->prev;
  delete m;
}

// Defines a macro without parameters; a name already defined keeps its
// definition (1034 when the two differ).
void macro_new_simple(const std::string &name, const char *text, macro_kind kind) {
  if (macro *old = macro_find(name.c_str())) {
    bool same_text = text ? old->has_body && old->body == text : !old->has_body;
    if (!(old->kind == kind && !old->function_like && !old->variadic && same_text))
      post_error(MSG_MACRO_REDEFINED_DIFFERENTLY, name.c_str());
    return;
  }
  macro *m = macro_new(name);
  m->kind = kind;
  if (text) {
    m->has_body = true;
    m->body = text;
  }
}

// Reads and drops the rest of the current line, unless the token that ended
// the work was itself the newline or the end of the input.
static void s_drop_rest_of_line(int last_token) {
  if (last_token == '\n' || last_token == 0)
    return;
  int c;
  do
    c = cpp_input();
  while (c != '\n' && c != -1);
}

// Transparent hashing, so that a lookup by a C string makes no copy.
struct param_name_hash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The first index of each parameter name of the macro being defined: every
// parameter and every identifier of the body asks it.
using param_index = std::unordered_map<std::string, int, param_name_hash, std::equal_to<>>;

// Index of a parameter named like the token, or -1.
static int s_param_index(const param_index &index, const char *name) {
  auto it = index.find(std::string_view(name));
  return it == index.end() ? -1 : it->second;
}

// Appends a parameter; a name given again keeps its first index.
static void s_add_param(macro &m, param_index &index, const char *name) {
  index.emplace(name, static_cast<int>(m.params.size()));
  m.params.push_back(name);
}

// Parameter list after "(" of a #define. Returns false when nothing may be
// defined (a message was posted and the rest of the line dropped).
static bool s_parameter_list(macro &m, param_index &index) {
  for (;;) {
    int tok = cpp_lex();
    if (tok == TOK_IDENTIFIER) {
      if (m.params.size() + 1 >= MAX_PARAMS) {
        post_error(MSG_ERROR_TEXT, ("too many parameters in macro '" + m.name + "'").c_str());
        s_drop_rest_of_line(tok);
        return false;
      }
      if (s_param_index(index, yytext) >= 0)
        post_error(MSG_DUPLICATE_MACRO_PARAM, yytext, m.name.c_str());
      s_add_param(m, index, yytext);
      tok = cpp_lex();
      if (tok == ')')
        return true;
      if (tok == ',')
        continue;
      post_error(MSG_MACRO_PARAMS_SYNTAX);
      s_drop_rest_of_line(tok);
      return false;
    }
    if (tok == TOK_ELLIPSIS) {
      s_add_param(m, index, "__VA_ARGS__");
      m.variadic = true;
      tok = cpp_lex();
      if (tok == ')')
        return true;
      post_error(MSG_MACRO_PARAMS_PAREN_EXPECTED);
      tok = cpp_lex();
      if (tok == ')')
        return true;
      post_error(MSG_MACRO_PARAMS_SYNTAX);
      s_drop_rest_of_line(tok);
      return false;
    }
    // Any other token where a parameter may begin closes the list.
    return true;
  }
}

// False, after refusing the definition, when the body already holds the
// most parameter uses a macro may have.
static bool s_room_for_replacement(const macro &m, int tok) {
  if (m.replacements.size() + 1 < MAX_REPLACEMENTS)
    return true;
  post_error(MSG_ERROR_TEXT, ("too many parameter uses in macro '" + m.name + "'").c_str());
  s_drop_rest_of_line(tok);
  return false;
}

// True when the body ends with a blank.
static bool s_ends_with_blank(const std::string &body) { return !body.empty() && body.back() == ' '; }

// Replacement list of a #define, up to the end of the line. Returns false
// when nothing may be defined.
static bool s_replacement_list(macro &m, const param_index &index) {
  cpp_startmacrobody();
  m.has_body = true;
  std::string &body = m.body;
  bool after_paste = false;

  int tok = cpp_lex();
  while (tok == ' ')
    tok = cpp_lex();
  if (tok == 0) {
    post_error(MSG_UNEXPECTED_INPUT, "#define");
    cpp_exit(1);
  }

  for (; tok != '\n' && tok != 0; tok = cpp_lex()) {
    if (tok == TOK_PASTE) {
      after_paste = true;
      continue;
    }
    bool was_after_paste = after_paste;
    after_paste = false;

    if (tok == TOK_IDENTIFIER) {
      int p = s_param_index(index, yytext);
      if (p >= 0 && !s_room_for_replacement(m, tok))
        return false;
      if (p >= 0) {
        if (!(body.empty() || was_after_paste))
          body += static_cast<char>(SEPARATOR_MARK);
        m.replacements.push_back({body.size(), static_cast<size_t>(p)});
      } else if (m.name == yytext) {
        body += static_cast<char>(NOEXPAND_MARK);
        body += yytext;
      } else {
        body += yytext;
      }
    } else if (tok == '#') {
      if (m.params.empty()) {
        post_error(MSG_STRINGIZE_IN_SIMPLE_MACRO, m.name.c_str());
        body += '#';
        continue;
      }
      tok = cpp_lex();
      if (tok == TOK_IDENTIFIER) {
        int p = s_param_index(index, yytext);
        if (p >= 0 && !s_room_for_replacement(m, tok))
          return false;
        if (p >= 0) {
          body += '"';
          m.replacements.push_back({body.size(), static_cast<size_t>(p)});
          body += '"';
        }
      } else {
        post_error(MSG_STRINGIZE_NEEDS_PARAM);
        // The end of the line still ends the list: the next line must not
        // become part of this definition.
        if (tok == '\n' || tok == 0)
          break;
      }
    } else if (tok == ' ') {
      if (!s_ends_with_blank(body) || (!m.replacements.empty() && m.replacements.back().offset == body.size()))
        body += ' ';
    } else if (tok == TOK_STRING || tok == TOK_OTHER) {
      body += yytext;
    } else {
      body += static_cast<char>(tok);
    }
  }

  while (!body.empty() && std::strchr(" \t\n\v\f\r", body.back()))
    body.pop_back();
  body += ' ';
  return true;
}

// True when a new definition agrees with the stored one.
static bool s_definitions_agree(const macro &a, const macro &b) {
  return a.params.size() == b.params.size() && a.variadic == b.variadic &&
         a.replacements.size() == b.replacements.size() && a.has_body == b.has_body &&
         (!a.has_body || a.body == b.body);
}

// #define: the name, the parameters and the replacement list.
void cpp_define() {
  int tok = cpp_lex();
  if (tok != TOK_IDENTIFIER) {
    post_error(MSG_MACRO_NAME_EXPECTED, tok == 0 ? "" : yytext);
    cpp_lineno();
    return;
  }

  macro m;
  m.name = yytext;
  param_index index;
  bool ok = true;
  int c = cpp_input();
  if (c == '(') {
    m.function_like = true;
    ok = s_parameter_list(m, index) && s_replacement_list(m, index);
  } else if (c == ' ' || c == '\t') {
    ok = s_replacement_list(m, index);
  } else if (c != '\n' && c != -1) {
    post_error(MSG_MACRO_NAME_CHARACTER, c);
    s_drop_rest_of_line(c);
    ok = false;
  }

  if (ok) {
    if (macro *old = macro_find(m.name.c_str())) {
      if (!s_definitions_agree(*old, m))
        post_error(MSG_MACRO_REDEFINED_DIFFERENTLY, m.name.c_str());
    } else {
      macro *n = macro_new(m.name);
      n->function_like = m.function_like;
      n->params = std::move(m.params);
      n->variadic = m.variadic;
      n->has_body = m.has_body;
      n->body = std::move(m.body);
      n->replacements = std::move(m.replacements);
    }
  }
  cpp_lineno();
}

// #undef: removes the named macro.
void cpp_undef() {
  int tok = cpp_lex();
  if (tok != TOK_IDENTIFIER) {
    post_error(MSG_IDENTIFIER_EXPECTED, "#undef");
    cpp_lineno();
    return;
  }
  if (macro_find(yytext))
    macro_delete(yytext);
  tok = cpp_lex();
  if (tok == 0) {
    post_error(MSG_UNEXPECTED_INPUT, "#undef");
    cpp_exit(1);
  }
  if (tok != '\n')
    post_error(MSG_UNEXPECTED_INPUT, "#undef");
  cpp_lineno();
}

// Body of an ordinary macro with the arguments inserted at their offsets.
std::string macro_expansion_text(const macro *m, const std::vector<std::string> &args) {
  if (!m->has_body)
    return std::string();
  std::string text;
  size_t from = 0;
  for (const macro_replacement &r : m->replacements) {
    size_t at = r.offset < m->body.size() ? r.offset : m->body.size();
    if (at > from) {
      text.append(m->body, from, at - from);
      from = at;
    }
    if (r.param < args.size())
      text += args[r.param];
  }
  text.append(m->body, from, std::string::npos);
  return text;
}
