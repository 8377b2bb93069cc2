// High-level tree nodes: the operator names, the builders of expressions and
// statements that the grammar's actions call, release and debug print.
#include "front/pcodehl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "common/cerror.h"
#include "front/pcodehl_store.h"
#include "front/pragma_record.h"

// Token codes of the multi-character operators (the scanner's table).
enum {
  TOK_LEFT_OP = 265,
  TOK_RIGHT_OP = 266,
  TOK_LE_OP = 267,
  TOK_GE_OP = 268,
  TOK_EQ_OP = 269,
  TOK_NE_OP = 270,
  TOK_AND_OP = 271,
  TOK_OR_OP = 272,
  TOK_MUL_ASSIGN = 273,
  TOK_DIV_ASSIGN = 274,
  TOK_MOD_ASSIGN = 275,
  TOK_ADD_ASSIGN = 276,
  TOK_SUB_ASSIGN = 277,
  TOK_LEFT_ASSIGN = 278,
  TOK_RIGHT_ASSIGN = 279,
  TOK_AND_ASSIGN = 280,
  TOK_XOR_ASSIGN = 281,
  TOK_OR_ASSIGN = 282,
};

const opcodename_row opcodenames[OPCODENAMES_SZ] = {
    {H_NOP, "H_NOP"},
    {H_ADD, "H_ADD"},
    {H_SUB, "H_SUB"},
    {H_MUL, "H_MUL"},
    {H_DIV, "H_DIV"},
    {H_MOD, "H_MOD"},
    {H_PREINC, "H_PREINC"},
    {H_PSTINC, "H_PSTINC"},
    {H_MINUS, "H_MINUS"},
    {H_PLUS, "H_PLUS"},
    {H_PREDEC, "H_PREDEC"},
    {H_PSTDEC, "H_PSTDEC"},
    {H_INDIR, "H_INDIR"},
    {H_REF, "H_REF"},
    {H_INDEX, "H_INDEX"},
    {H_EQ, "H_EQ"},
    {H_NE, "H_NE"},
    {H_LT, "H_LT"},
    {H_GT, "H_GT"},
    {H_LTE, "H_LTE"},
    {H_GTE, "H_GTE"},
    {H_LNOT, "H_LNOT"},
    {H_LAND, "H_LAND"},
    {H_LOR, "H_LOR"},
    {H_BNOT, "H_BNOT"},
    {H_BAND, "H_BAND"},
    {H_BOR, "H_BOR"},
    {H_BXOR, "H_BXOR"},
    {H_SHR, "H_SHR"},
    {H_SHL, "H_SHL"},
    {H_IF, "H_IF"},
    {H_IFE, "H_IFE"},
    {H_JMP, "H_JMP"},
    {H_CALL, "H_CALL"},
    {H_SWITCH, "H_SWITCH"},
    {H_CASE, "H_CASE"},
    {H_WHILE, "H_WHILE"},
    {H_DO, "H_DO"},
    {H_FORPRE, "H_FORPRE"},
    {H_FORCOND, "H_FORCOND"},
    {H_FORPOST, "H_FORPOST"},
    {H_BREAK, "H_BREAK"},
    {H_CONTINUE, "H_CONTINUE"},
    {H_ELSE, "H_ELSE"},
    {H_RETURN, "H_RETURN"},
    {H_DEFAULT, "H_DEFAULT"},
    {H_ASSIGN, "H_ASSIGN"},
    {H_MULA, "H_MULA"},
    {H_DIVA, "H_DIVA"},
    {H_MODA, "H_MODA"},
    {H_ADDA, "H_ADDA"},
    {H_SUBA, "H_SUBA"},
    {H_SHLA, "H_SHLA"},
    {H_SHRA, "H_SHRA"},
    {H_ANDA, "H_ANDA"},
    {H_ORA, "H_ORA"},
    {H_XORA, "H_XORA"},
    {H_COMMA, "H_COMMA"},
    {H_MEMBER, "H_MEMBER"},
    {H_COND, "H_COND"},
    {H_CONDSEP, "H_CONDSEP"},
    {H_IDENT, "H_IDENT"},
    {H_CNST, "H_CNST"},
    {H_STRING, "H_STRING"},
    {H_ASM, "H_ASM"},
    {H_SIZEOFEXPR, "H_SIZEOFEXPR"},
    {H_SIZEOFTYPE, "H_SIZEOFTYPE"},
    {H_CAST, "H_CAST"},
    {H_STMTLST, "H_STMTLST"},
    {H_LABEL, "H_LABEL"},
    {H_CSTMT, "H_CSTMT"},
    {H_DECL, "H_DECL"},
    {H_DECLLST, "H_DECLLST"},
    {H_FUNCT, "H_FUNCT"},
    {H_DEF, "H_DEF"},
    {H_DEFLST, "H_DEFLST"},
    {H_ARG, "H_ARG"},
    {H_ILIST, "H_ILIST"},
    {H_PRAGMA, "H_PRAGMA"},
    {H_ENUM_LABEL, "H_ENUM_LABEL"},
    {H_ITTYPE, "H_ITTYPE"},
};

// Looks an operator code up in the name table.
const char *hl_opcode_name(int32_t opcode) {
  for (const opcodename_row &row : opcodenames)
    if (row.code == opcode)
      return row.name;
  return nullptr;
}

// Allocates zeroed memory; running out is the fatal message 101.
void *hl_calloc(size_t size) {
  void *p = std::calloc(1, size);
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
  }
  return p;
}

// Heap copy of a text; null stays null.
char *hl_strdup(const char *text) {
  if (text == nullptr)
    return nullptr;
  size_t n = std::strlen(text) + 1;
  auto *copy = static_cast<char *>(hl_calloc(n));
  std::memcpy(copy, text, n);
  return copy;
}

// Makes a zeroed node with these fields; its file is the shared copy of
// the name. An H_PRAGMA node gets the room of a whole pragma record.
pcodehl *new_pcodehl(int32_t opcode, pcodehl *left, pcodehl *right, int32_t line, const char *file) {
  semval_t *area = nullptr;
  if (opcode == H_PRAGMA)
    area = static_cast<semval_t *>(hl_calloc(sizeof(semval_t)));
  return new (hl_store_node_memory()) pcodehl(opcode, line, left, right, hl_store_file(file), area);
}

// An H_NOP at a position, standing for a missing kid.
static pcodehl *s_nop(int32_t line, const char *file) { return new_pcodehl(H_NOP, nullptr, nullptr, line, file); }

// The kid itself, or an H_NOP at the position when there is none.
static pcodehl *s_or_nop(pcodehl *node, int32_t line, const char *file) {
  return node != nullptr ? node : s_nop(line, file);
}

// --------------------------------------------------------- expressions

// An identifier; the name is taken over.
pcodehl *identifier(char *name, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_IDENT, nullptr, nullptr, line, file);
  semval_set_ptr(node->value, 0, name);
  return node;
}

// A typed constant.
pcodehl *constant_primary_expression(int32_t code, semword_t value, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_CNST, nullptr, nullptr, line, file);
  node->value.w[0] = code;
  node->value.w[1] = value;
  return node;
}

// A string literal; the bytes are taken over.
pcodehl *string_literal_expression(char *bytes, int32_t length, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_STRING, nullptr, nullptr, line, file);
  semval_set_ptr(node->value, 0, bytes);
  node->value.w[1] = length;
  return node;
}

// A subscript.
pcodehl *index_expression(pcodehl *array, pcodehl *index, int32_t line, const char *file) {
  return new_pcodehl(H_INDEX, array, index, line, file);
}

// A call; an identifier that is called is marked as such.
pcodehl *call_expression(pcodehl *function, pcodehl *args, int32_t line, const char *file) {
  if (function != nullptr && function->opcode == H_IDENT)
    function->value.w[1] = 1;
  return new_pcodehl(H_CALL, function, args, line, file);
}

// A member access; the name is taken over.
pcodehl *member_access_expression(pcodehl *base, char *name, int is_dot, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_MEMBER, base, nullptr, line, file);
  semval_set_ptr(node->value, 0, name);
  node->value.w[1] = is_dot ? 1 : 0;
  return node;
}

// Pre-increment.
pcodehl *pre_increment_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_PREINC, operand, nullptr, line, file);
}

// Post-increment.
pcodehl *post_increment_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_PSTINC, operand, nullptr, line, file);
}

// Pre-decrement.
pcodehl *pre_decrement_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_PREDEC, operand, nullptr, line, file);
}

// Post-decrement.
pcodehl *post_decrement_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_PSTDEC, operand, nullptr, line, file);
}

// "__builtin_ittype" of an expression.
pcodehl *builtin_ittype_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_ITTYPE, operand, nullptr, line, file);
}

// sizeof of an expression.
pcodehl *sizeof_expression_expression(pcodehl *operand, int32_t line, const char *file) {
  return new_pcodehl(H_SIZEOFEXPR, operand, nullptr, line, file);
}

// sizeof of a type name; the list is taken over.
pcodehl *sizeof_type_expression(typehl *type, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_SIZEOFTYPE, nullptr, nullptr, line, file);
  semval_set_ptr(node->value, 0, type);
  return node;
}

// A cast; the list is taken over.
pcodehl *explicit_cast_expression(pcodehl *operand, typehl *type, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_CAST, operand, nullptr, line, file);
  semval_set_ptr(node->value, 0, type);
  return node;
}

// Adds an argument at the end of a list ended by an H_NOP.
pcodehl *argument_expression(pcodehl *list, pcodehl *expr, int32_t line, const char *file) {
  if (list == nullptr)
    return new_pcodehl(H_ARG, expr, s_nop(line, file), line, file);
  pcodehl *last = list;
  while (last->right != nullptr && last->right->opcode == H_ARG)
    last = last->right;
  if (last->opcode != H_ARG || last->right == nullptr || last->right->opcode != H_NOP)
    _assert("list->opcode == H_ARG", __FILE__, __LINE__);
  last->right = new_pcodehl(H_ARG, expr, last->right, line, file);
  return list;
}

// A unary operator chosen by its character.
pcodehl *unary_expression(pcodehl *operand, int character, int32_t line, const char *file) {
  int32_t op = 0;
  switch (character) {
  case '!':
    op = H_LNOT;
    break;
  case '&':
    op = H_REF;
    break;
  case '*':
    op = H_INDIR;
    break;
  case '+':
    op = H_PLUS;
    break;
  case '-':
    op = H_MINUS;
    break;
  case '~':
    op = H_BNOT;
    break;
  default:
    _assert("unknown unary operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, operand, nullptr, line, file);
}

// "*", "/" or "%".
pcodehl *multiplicative_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file) {
  int32_t op = 0;
  switch (character) {
  case '*':
    op = H_MUL;
    break;
  case '/':
    op = H_DIV;
    break;
  case '%':
    op = H_MOD;
    break;
  default:
    _assert("unknown multiplicative operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// "+" or "-".
pcodehl *additive_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file) {
  int32_t op = 0;
  switch (character) {
  case '+':
    op = H_ADD;
    break;
  case '-':
    op = H_SUB;
    break;
  default:
    _assert("unknown additive operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// "<<" or ">>".
pcodehl *shift_expression(pcodehl *a, pcodehl *b, int token, int32_t line, const char *file) {
  int32_t op = 0;
  switch (token) {
  case TOK_LEFT_OP:
    op = H_SHL;
    break;
  case TOK_RIGHT_OP:
    op = H_SHR;
    break;
  default:
    _assert("unknown shift operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// A relational or equality operator.
pcodehl *comparison_expression(pcodehl *a, pcodehl *b, int code, int32_t line, const char *file) {
  int32_t op = 0;
  switch (code) {
  case '<':
    op = H_LT;
    break;
  case '>':
    op = H_GT;
    break;
  case TOK_LE_OP:
    op = H_LTE;
    break;
  case TOK_GE_OP:
    op = H_GTE;
    break;
  case TOK_EQ_OP:
    op = H_EQ;
    break;
  case TOK_NE_OP:
    op = H_NE;
    break;
  default:
    _assert("unknown comparison operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// "&", "^" or "|".
pcodehl *binary_bitwise_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file) {
  int32_t op = 0;
  switch (character) {
  case '&':
    op = H_BAND;
    break;
  case '^':
    op = H_BXOR;
    break;
  case '|':
    op = H_BOR;
    break;
  default:
    _assert("unknown bitwise operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// "&&" or "||".
pcodehl *logical_expression(pcodehl *a, pcodehl *b, int token, int32_t line, const char *file) {
  int32_t op = 0;
  switch (token) {
  case TOK_AND_OP:
    op = H_LAND;
    break;
  case TOK_OR_OP:
    op = H_LOR;
    break;
  default:
    _assert("unknown logical operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// "=" or a compound assignment.
pcodehl *assignment_expression(pcodehl *a, pcodehl *b, int code, int32_t line, const char *file) {
  int32_t op = 0;
  switch (code) {
  case '=':
    op = H_ASSIGN;
    break;
  case TOK_MUL_ASSIGN:
    op = H_MULA;
    break;
  case TOK_DIV_ASSIGN:
    op = H_DIVA;
    break;
  case TOK_MOD_ASSIGN:
    op = H_MODA;
    break;
  case TOK_ADD_ASSIGN:
    op = H_ADDA;
    break;
  case TOK_SUB_ASSIGN:
    op = H_SUBA;
    break;
  case TOK_LEFT_ASSIGN:
    op = H_SHLA;
    break;
  case TOK_RIGHT_ASSIGN:
    op = H_SHRA;
    break;
  case TOK_AND_ASSIGN:
    op = H_ANDA;
    break;
  case TOK_XOR_ASSIGN:
    op = H_XORA;
    break;
  case TOK_OR_ASSIGN:
    op = H_ORA;
    break;
  default:
    _assert("unknown assignment operator", __FILE__, __LINE__);
  }
  return new_pcodehl(op, a, b, line, file);
}

// The comma operator.
pcodehl *comma_expression(pcodehl *a, pcodehl *b, int32_t line, const char *file) {
  return new_pcodehl(H_COMMA, a, b, line, file);
}

// c ? a : b.
pcodehl *conditional_expression(pcodehl *c, pcodehl *a, pcodehl *b, int32_t line, const char *file) {
  return new_pcodehl(H_COND, c, new_pcodehl(H_CONDSEP, a, b, line, file), line, file);
}

// A constant expression is the expression itself.
pcodehl *constant_expression(pcodehl *e, int32_t line, const char *file) { return e; }

// ---------------------------------------------------------- statements

// A named label; the name is taken over.
pcodehl *label_statement(pcodehl *stmt, char *name, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_LABEL, stmt, nullptr, line, file);
  semval_set_ptr(node->value, 0, name);
  return node;
}

// A case label.
pcodehl *case_label_statement(pcodehl *stmt, pcodehl *expr, int32_t line, const char *file) {
  return new_pcodehl(H_CASE, expr, stmt, line, file);
}

// The default label.
pcodehl *default_label_statement(pcodehl *stmt, int32_t line, const char *file) {
  return new_pcodehl(H_DEFAULT, stmt, nullptr, line, file);
}

// A "__builtin_enum_label" statement; the text is taken over.
pcodehl *enumerated_label_statement(pcodehl *stmt, char *text, int32_t line, const char *file) {
  pcodehl *node = new_pcodehl(H_ENUM_LABEL, stmt, nullptr, line, file);
  semval_set_ptr(node->value, 0, text);
  return node;
}

// if without else.
pcodehl *if_statement(pcodehl *cond, pcodehl *stmt, int32_t line, const char *file) {
  return new_pcodehl(H_IF, cond, stmt, line, file);
}

// if with else; the H_ELSE takes the position of the keyword.
pcodehl *if_else_statement(pcodehl *cond, pcodehl *then_stmt, pcodehl *else_stmt, int32_t line, const char *file,
                           int32_t else_line, const char *else_file) {
  pcodehl *branches = new_pcodehl(H_ELSE, then_stmt, else_stmt, else_line, else_file);
  return new_pcodehl(H_IFE, cond, branches, line, file);
}

// switch.
pcodehl *switch_statement(pcodehl *expr, pcodehl *body, int32_t line, const char *file) {
  return new_pcodehl(H_SWITCH, expr, body, line, file);
}

// while loop.
pcodehl *while_statement(pcodehl *cond, pcodehl *body, int32_t line, const char *file) {
  return new_pcodehl(H_WHILE, cond, body, line, file);
}

// do loop: the body is the left kid and the condition the right one, as the
// source has them, since translation reads a tree in prefix order and a
// declaration in the condition (a tag or an enumeration constant in a
// sizeof) comes into scope after the body.
pcodehl *do_statement(pcodehl *cond, pcodehl *body, int32_t line, const char *file) {
  return new_pcodehl(H_DO, body, cond, line, file);
}

// for loop: three chained nodes at the position of the keyword.
pcodehl *for_statement(pcodehl *first, pcodehl *cond, pcodehl *third, pcodehl *body, int32_t line,
                       const char *file) {
  pcodehl *post = new_pcodehl(H_FORPOST, s_or_nop(third, line, file), body, line, file);
  pcodehl *test = new_pcodehl(H_FORCOND, s_or_nop(cond, line, file), post, line, file);
  return new_pcodehl(H_FORPRE, s_or_nop(first, line, file), test, line, file);
}

// goto; the label name is taken over.
pcodehl *goto_statement(char *name, int32_t line, const char *file) {
  return new_pcodehl(H_JMP, identifier(name, line, file), nullptr, line, file);
}

// continue.
pcodehl *continue_statement(int32_t line, const char *file) {
  return new_pcodehl(H_CONTINUE, nullptr, nullptr, line, file);
}

// break.
pcodehl *break_statement(int32_t line, const char *file) {
  return new_pcodehl(H_BREAK, nullptr, nullptr, line, file);
}

// return, with a value or an H_NOP.
pcodehl *return_statement(pcodehl *expr, int32_t line, const char *file) {
  return new_pcodehl(H_RETURN, s_or_nop(expr, line, file), nullptr, line, file);
}

// A block at its opening position, remembering where it closes.
pcodehl *compound_statement(pcodehl *declarations, pcodehl *statements, int32_t line, const char *file,
                            int32_t close_line, const char *close_file) {
  pcodehl *node = new_pcodehl(H_CSTMT, s_or_nop(declarations, line, file), s_or_nop(statements, line, file), line,
                              file);
  node->value.w[0] = close_line;
  semval_set_ptr(node->value, 1, hl_store_file(close_file));
  return node;
}

// A list node: the earlier items on the left, the new one on the right.
pcodehl *pcodehl_head_list(int32_t opcode, pcodehl *second, pcodehl *first, int32_t line, const char *file) {
  return new_pcodehl(opcode, first, second, line, file);
}

// Two declarations joined, at the position of the right one.
pcodehl *declaration_list(pcodehl *a, pcodehl *b) {
  return new_pcodehl(H_DECLLST, a, b, b != nullptr ? b->line : 0, b != nullptr ? b->file : "");
}

// One more element of an initializer list.
pcodehl *initializer_list(pcodehl *a, pcodehl *b, int32_t line, const char *file) {
  return new_pcodehl(H_ILIST, a, b, line, file);
}

// ------------------------------------------------------ release, print

// Where the release under way puts the in-line assembly records it keeps;
// null: they are freed with their nodes.
static std::vector<ilist *> *s_kept_assembly = nullptr;

// Releases what a node owns beside its kids, and queues trees it holds in
// its value area.
static void s_free_payload(pcodehl *node, std::vector<pcodehl *> &pending) {
  switch (node->opcode) {
  case H_IDENT:
  case H_STRING:
  case H_FUNCT:
  case H_MEMBER:
  case H_LABEL:
  case H_ENUM_LABEL:
    std::free(semval_ptr<char>(node->value, 0));
    break;
  case H_DECL:
    if (pcodehl *extra = semval_ptr<pcodehl>(node->value, 1))
      pending.push_back(extra);
    hl_type_free(semval_ptr<typehl>(node->value, 0));
    break;
  case H_CAST:
  case H_SIZEOFTYPE:
    hl_type_free(semval_ptr<typehl>(node->value, 0));
    break;
  case H_ASM:
    if (s_kept_assembly != nullptr) {
      if (ilist *record = semval_ptr<ilist>(node->value, 0))
        s_kept_assembly->push_back(record);
    } else {
      ilist_free(semval_ptr<ilist>(node->value, 0));
    }
    break;
  case H_PRAGMA:
    pragma_release_record(&node->value);
    break;
  default:
    break;
  }
}

// Frees one node's own memory (not its kids or payload).
static void s_free_node(pcodehl *n) {
  if (&n->value != reinterpret_cast<semval_t *>(n->node_words))
    std::free(&n->value);
  n->~pcodehl();
  hl_store_release_node_memory(n);
}

// Releases the parameter declarations of an H_FUNCT: the list nodes, the
// H_DECL nodes and their initializer placeholders. A declaration's H_IDENT
// and its type list are the parameter record's and stay; the H_NOP that
// stands for the name of a typedef parameter is the declaration's own.
static void s_free_parameter_declarations(pcodehl *chain, std::vector<pcodehl *> &pending) {
  std::vector<pcodehl *> lists;
  if (chain != nullptr)
    lists.push_back(chain);
  while (!lists.empty()) {
    pcodehl *n = lists.back();
    lists.pop_back();
    if (n->opcode == H_DECLLST) {
      if (n->right != nullptr)
        lists.push_back(n->right);
      if (n->left != nullptr)
        lists.push_back(n->left);
    } else if (n->opcode == H_DECL) {
      if (n->right != nullptr)
        pending.push_back(n->right);
      if (n->left != nullptr && n->left->opcode != H_IDENT)
        pending.push_back(n->left);
    } else {
      // Anything else in the chain (the H_NOP of a function without named
      // parameters) is an ordinary tree.
      pending.push_back(n);
      continue;
    }
    s_free_node(n);
  }
}

// Releases a tree: kids, the texts, lists and records the nodes own, the
// nodes. Works without recursion so that long statement and declaration
// lists cannot exhaust the stack.
void hl_free_ast(pcodehl *node) {
  std::vector<pcodehl *> pending;
  if (node != nullptr)
    pending.push_back(node);
  while (!pending.empty()) {
    pcodehl *n = pending.back();
    pending.pop_back();
    if (n->right != nullptr)
      pending.push_back(n->right);
    if (n->opcode == H_FUNCT)
      s_free_parameter_declarations(n->left, pending);
    else if (n->left != nullptr)
      pending.push_back(n->left);
    s_free_payload(n, pending);
    s_free_node(n);
  }
}

void hl_free_ast_keeping_assembly(pcodehl *node, std::vector<ilist *> &kept) {
  s_kept_assembly = &kept;
  try {
    hl_free_ast(node);
  } catch (...) {
    s_kept_assembly = nullptr;
    throw;
  }
  s_kept_assembly = nullptr;
}

// Prints the tree in prefix order, one node a line, indented by depth.
void hl_print_ast(pcodehl *node) {
  std::vector<std::pair<pcodehl *, int>> pending;
  if (node != nullptr)
    pending.emplace_back(node, 0);
  while (!pending.empty()) {
    auto [n, depth] = pending.back();
    pending.pop_back();
    const int indent = 4 * depth;
    std::printf("%10s:%4ld: %*.*s", n->file != nullptr ? n->file : "", static_cast<long>(n->line), indent, indent,
                "");
    const char *name = hl_opcode_name(n->opcode);
    std::printf("%s\n", name != nullptr ? name : "--ERRROR--");
    if (n->right != nullptr)
      pending.emplace_back(n->right, depth + 1);
    if (n->left != nullptr)
      pending.emplace_back(n->left, depth + 1);
  }
}
