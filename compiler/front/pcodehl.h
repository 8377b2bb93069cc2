// The high-level tree that the parser builds and translation consumes:
// nodes, declarator type lists, parameter and enumerator records, in-line
// assembly records, the typedef scope stack that tells the scanner which
// names are typedefs, and the release and debug print of the tree.
//
// Ownership. Every text reached from a node (names, string bytes, label
// texts, the function name) is a heap block (malloc) that the tree owns:
// hl_free_ast releases it with the node, so a module that keeps such a text
// past the release must copy it. Builders take over the texts they are given
// unless the comment says "copied"; the `file` of a position is always
// copied (into the one shared copy of that name), so callers keep their own.
// Type lists of declarations, casts and sizeof belong to their node; what
// their words point to (sizes, parameter and enumerator records, member
// lists, tags) is shared between copies, never released by the list
// operations, and belongs to the owner of shared records (hl_own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "front/semval.h"

struct symbol_t;

// ---------------------------------------------------------------- nodes

enum hl_opcode : int32_t {
  H_NOP = 1000,
  H_ADD = 1001,
  H_SUB = 1002,
  H_MUL = 1003,
  H_DIV = 1004,
  H_MOD = 1005,
  H_PREINC = 1006,
  H_PSTINC = 1007,
  H_MINUS = 1008,
  H_PLUS = 1009,
  H_PREDEC = 1010,
  H_PSTDEC = 1011,
  H_INDIR = 1012,
  H_REF = 1013,
  H_INDEX = 1014,
  H_EQ = 1015,
  H_NE = 1016,
  H_LT = 1017,
  H_GT = 1018,
  H_LTE = 1019,
  H_GTE = 1020,
  H_LNOT = 1021,
  H_LAND = 1022,
  H_LOR = 1023,
  H_BNOT = 1024,
  H_BAND = 1025,
  H_BOR = 1026,
  H_BXOR = 1027,
  H_SHR = 1028,
  H_SHL = 1029,
  H_IF = 1030,
  H_IFE = 1031,
  H_JMP = 1032,
  H_CALL = 1033,
  H_SWITCH = 1034,
  H_CASE = 1035,
  H_WHILE = 1036,
  H_DO = 1037,
  H_FORPRE = 1038,
  H_FORCOND = 1039,
  H_FORPOST = 1040,
  H_BREAK = 1041,
  H_CONTINUE = 1042,
  H_ELSE = 1043,
  H_RETURN = 1044,
  H_DEFAULT = 1045,
  H_ASSIGN = 1046,
  H_MULA = 1047,
  H_DIVA = 1048,
  H_MODA = 1049,
  H_ADDA = 1050,
  H_SUBA = 1051,
  H_SHLA = 1052,
  H_SHRA = 1053,
  H_ANDA = 1054,
  H_ORA = 1055,
  H_XORA = 1056,
  H_COMMA = 1057,
  H_MEMBER = 1058,
  H_COND = 1059,
  H_CONDSEP = 1060,
  H_IDENT = 1061,
  H_CNST = 1062,
  H_STRING = 1063,
  H_ASM = 1064,
  H_SIZEOFEXPR = 1065,
  H_SIZEOFTYPE = 1066,
  H_CAST = 1067,
  H_STMTLST = 1068,
  H_LABEL = 1069,
  H_CSTMT = 1070,
  H_DECL = 1071,
  H_DECLLST = 1072,
  H_FUNCT = 1073,
  H_DEF = 1074, // named, never built
  H_DEFLST = 1075,
  H_ARG = 1076,
  H_ILIST = 1077,
  H_PRAGMA = 1078,
  H_ENUM_LABEL = 1079,
  H_ITTYPE = 1080,
};

constexpr int32_t H_FIRST_OPCODE = H_NOP;
constexpr int32_t H_LAST_OPCODE = H_ITTYPE;

// One high-level node. The use of the value area depends on `opcode`:
//   H_IDENT      w0 name, w1 1 when it is the called operand of an H_CALL
//   H_CNST       w0 constant type code, w1 value word (typed constant)
//   H_STRING     w0 bytes (NUL-terminated), w1 byte count
//   H_SIZEOFTYPE w0 type list;  H_CAST w0 type list of the type name
//   H_MEMBER     w0 member name, w1 1 for ".", 0 for "->"
//   H_CSTMT      w0 line and w1 file of the closing brace
//   H_LABEL      w0 label name;  H_ENUM_LABEL w0 label text
//   H_ASM        w0 first in-line assembly record (ilist)
//   H_PRAGMA     w0..w34 the pragma record
//   H_DECL       w0 complete type list
//   H_ILIST      w0 bit 0 set on the outermost node of a braced list
//   H_FUNCT      w0 function name
//
// Storage. Words 0 and 1 of the value area exist in every node and all 35
// in an H_PRAGMA node, zeroed when the node is made; the other words of the
// semval_t that `value` names are not there, so only the words above may be
// read or written. The file name (and the closing file of an H_CSTMT) is
// one copy shared by every node made in that file; it lives for the rest of
// the run. Nodes are made by the builders only and never copied.
constexpr int HL_NODE_WORDS = 2;

struct pcodehl {
  int32_t opcode;
  int32_t line;
  pcodehl *left;
  pcodehl *right;
  pcodehl *flat_next; // prefix-order link set by translation
  char *file;         // shared copy: never freed with the node
  semval_t &value;
  semword_t node_words[HL_NODE_WORDS]; // where `value` lies, except in H_PRAGMA

  // A node whose value area is `area`, or its own two words when null.
  pcodehl(int32_t opcode_, int32_t line_, pcodehl *left_, pcodehl *right_, char *file_, semval_t *area)
      : opcode(opcode_),
        line(line_),
        left(left_),
        right(right_),
        flat_next(nullptr),
        file(file_),
        value(area != nullptr ? *area : *reinterpret_cast<semval_t *>(node_words)),
        node_words{0, 0} {}
  pcodehl(const pcodehl &) = delete;
  pcodehl &operator=(const pcodehl &) = delete;
};

struct opcodename_row {
  int32_t code;
  const char *name;
};

// Rows {code, name} of H_NOP .. H_ITTYPE in code order.
constexpr int OPCODENAMES_SZ = H_LAST_OPCODE - H_FIRST_OPCODE + 1;
extern const opcodename_row opcodenames[OPCODENAMES_SZ];

// Name of an operator code, or null for a code without a name.
const char *hl_opcode_name(int32_t opcode);

// Heap helpers of the tree: out of memory is fatal message 101.
void *hl_calloc(size_t size);
char *hl_strdup(const char *text); // null stays null

// ---------------------------------------------------------- type lists

// Kinds of a declarator word.
enum typenodehl_kind : int32_t {
  HT_CHAR = 0,
  HT_INT = 1,
  HT_FLOAT = 2,
  HT_DOUBLE = 3,
  HT_VOID = 4,
  HT_UNSIGNED = 5,
  HT_SIGNED = 6,
  HT_SHORT = 7,
  HT_LONG = 8,
  HT_CONST = 9,
  HT_VOLATILE = 10,
  HT_ROM = 11,
  HT_RAM = 12,
  HT_NEAR = 13,
  HT_FAR = 14,
  HT_EXTERN = 15,
  HT_STATIC = 16,
  HT_REGISTER = 17,
  HT_TYPEDEF = 18,
  HT_AUTO = 19,
  HT_OVERLAY = 20,
  HT_POINTER = 21,
  HT_ARRAY = 22,    // ref: size expression (pcodehl) or null
  HT_FUNCTION = 23, // ref: first paramhl or null; sub: bit 0 prototype bit
  HT_STRUCT = 24,   // ref: tag text; sub: base typehl or null; extra: member typehl or null
  HT_UNION = 25,    // as HT_STRUCT
  HT_ENUM = 26,     // ref: tag text; sub: first enumeratorhl or null
  HT_MEMBER = 27,   // ref: member name or null; sub: complete typehl; extra: width expression
};

// One declarator word; fields a kind does not use are null.
struct typenodehl {
  int32_t kind;
  void *ref;
  void *sub;
  void *extra;
  typenodehl *next;
  typenodehl *prev;
};

// A type list: the first and last word of a doubly linked list, read from
// the declared name outward (int *a[4] gives array, pointer, int).
struct typehl {
  typenodehl *head;
  typenodehl *tail;
};

// Prototype bit of a function word.
inline bool typenodehl_is_prototype(const typenodehl *w) {
  return (reinterpret_cast<uintptr_t>(w->sub) & 1u) != 0;
}
inline void typenodehl_set_prototype(typenodehl *w, bool on) {
  w->sub = reinterpret_cast<void *>(static_cast<uintptr_t>(on ? 1u : 0u));
}

typehl *new_typehl();
typenodehl *new_typenodehl(int32_t kind);
// Append / put in front the chain of words starting at w; both return w.
typenodehl *typehl_append(typehl *list, typenodehl *w);
typenodehl *typehl_insert(typehl *list, typenodehl *w);
// A new list of new words with the same kind, ref, sub and extra.
typehl *typehl_copy(const typehl *list);
typenodehl *typehl_copy_words(const typehl *list);
// A copy that outlives the tree (a typedef scope's), freed by typehl_free_kept.
typehl *typehl_copy_kept(const typehl *list);
void typehl_free_kept(typehl *list);
// Free the words and the list, never what the words point to.
void typehl_free(typehl *list);
void typenodehl_free(typenodehl *w); // one word
// Frees only the list record, leaving its words to whoever now links them.
void typehl_release(typehl *list);

// Parameter record of a function word.
struct paramhl {
  pcodehl *name; // the H_IDENT, or null when unnamed
  typehl *type;
  int32_t is_ellipsis; // 1 only in the record that stands for "..."
  paramhl *next;
};

// Enumerator record of an enum word.
struct enumeratorhl {
  char *name;
  pcodehl *value; // expression, or null
  enumeratorhl *next;
};

// A parameter record {name, type, is_ellipsis, no next}; name and type taken over.
paramhl *new_paramhl(pcodehl *name, typehl *type, int32_t is_ellipsis);
// An enumerator record {name, value, no next}; both taken over.
enumeratorhl *new_enumeratorhl(char *name, pcodehl *value);

// ------------------------------------------------------ in-line assembly

constexpr int32_t LABEL_HINST = 0;
constexpr int32_t INST_HINST = 1;

struct operandhl;

// One line of an in-line assembly statement: an instruction or a label.
struct ilist {
  int32_t type;        // INST_HINST or LABEL_HINST
  char *text;          // mnemonic as written, or the label name
  symbol_t *label;     // set by translation for labels
  operandhl *operands; // instructions: first operand, or null
  int32_t line;        // instructions: position of the mnemonic; labels: 0
  char *file;          // labels: null
  ilist *next;
};

// One operand of an instruction: an optional symbol plus a value.
struct operandhl {
  char *name;       // symbol name, or null
  symbol_t *symbol; // set by translation
  int32_t value;
  operandhl *next;
};

// An instruction record; the text and operands are taken over, file copied.
ilist *asmInstruction(char *text, operandhl *operands, int32_t line, const char *file);
// A label record; the name is taken over.
ilist *asmLabel(char *name);
// A zeroed operand record.
operandhl *new_operandhl();
// Frees a chain of records with their texts and operands (not the symbols).
void ilist_free(ilist *first);
// Fills a zeroed operand from an operand expression, which it consumes.
void resolve_asm_constant_expression(operandhl *record, pcodehl *expression);

// ------------------------------------------------------- typedef scopes

// One typedef name in a scope.
struct typedef_record {
  int32_t hidden; // 1: an ordinary identifier hides the name in this scope
  char *name;
  typehl *type;          // private copy owned by the scope; null when hidden
  const void *hidden_by; // the declarator whose hiding may be withdrawn, or null
};

void enter_typedef_scope();
void exit_typedef_scope();
// The record of a visible typedef `name`, or null (unknown or hidden).
typedef_record *lookup_typedef(const char *name);
// Hides `name` as a typedef in the innermost scope. A hiding made for the
// declarator `by` is a record of its own, so that it can be withdrawn.
void override_typedef(const char *name, const void *by = nullptr);
// Withdraws the newest hiding of `name` when the declarator `by` made it in
// the innermost scope: a prototype's parameter leaves the name a typedef.
void withdraw_typedef_hiding(const char *name, const void *by);
// Hides `name` in the innermost scope when it is a typedef of an enclosing
// one (an ordinary identifier declared without a declarator).
void hide_outer_typedef(const char *name);
// Number of open scopes.
int typedef_scope_depth();

// ---------------------------------------------------------- builders
// A position is a line and a file name; the file is copied into the node.

pcodehl *new_pcodehl(int32_t opcode, pcodehl *left, pcodehl *right, int32_t line, const char *file);
pcodehl *identifier(char *name, int32_t line, const char *file);
pcodehl *constant_primary_expression(int32_t code, semword_t value, int32_t line, const char *file);
pcodehl *string_literal_expression(char *bytes, int32_t length, int32_t line, const char *file);
pcodehl *index_expression(pcodehl *array, pcodehl *index, int32_t line, const char *file);
pcodehl *call_expression(pcodehl *function, pcodehl *args, int32_t line, const char *file);
pcodehl *member_access_expression(pcodehl *base, char *name, int is_dot, int32_t line, const char *file);
pcodehl *pre_increment_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *post_increment_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *pre_decrement_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *post_decrement_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *builtin_ittype_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *sizeof_expression_expression(pcodehl *operand, int32_t line, const char *file);
pcodehl *sizeof_type_expression(typehl *type, int32_t line, const char *file);
pcodehl *explicit_cast_expression(pcodehl *operand, typehl *type, int32_t line, const char *file);
// With a null list: H_ARG(expr, H_NOP); otherwise the new H_ARG goes in
// front of the list's terminating H_NOP and the list is returned.
pcodehl *argument_expression(pcodehl *list, pcodehl *expr, int32_t line, const char *file);

// Operator selection by character or token code; an unknown one is an
// internal error.
pcodehl *unary_expression(pcodehl *operand, int character, int32_t line, const char *file);
pcodehl *multiplicative_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file);
pcodehl *additive_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file);
pcodehl *shift_expression(pcodehl *a, pcodehl *b, int token, int32_t line, const char *file);
pcodehl *comparison_expression(pcodehl *a, pcodehl *b, int code, int32_t line, const char *file);
pcodehl *binary_bitwise_expression(pcodehl *a, pcodehl *b, int character, int32_t line, const char *file);
pcodehl *logical_expression(pcodehl *a, pcodehl *b, int token, int32_t line, const char *file);
pcodehl *assignment_expression(pcodehl *a, pcodehl *b, int code, int32_t line, const char *file);
pcodehl *comma_expression(pcodehl *a, pcodehl *b, int32_t line, const char *file);
pcodehl *conditional_expression(pcodehl *c, pcodehl *a, pcodehl *b, int32_t line, const char *file);
pcodehl *constant_expression(pcodehl *e, int32_t line, const char *file); // returns e

// Statements.
pcodehl *label_statement(pcodehl *stmt, char *name, int32_t line, const char *file);
pcodehl *case_label_statement(pcodehl *stmt, pcodehl *expr, int32_t line, const char *file);
pcodehl *default_label_statement(pcodehl *stmt, int32_t line, const char *file);
pcodehl *enumerated_label_statement(pcodehl *stmt, char *text, int32_t line, const char *file);
pcodehl *if_statement(pcodehl *cond, pcodehl *stmt, int32_t line, const char *file);
pcodehl *if_else_statement(pcodehl *cond, pcodehl *then_stmt, pcodehl *else_stmt, int32_t line, const char *file,
                           int32_t else_line, const char *else_file);
pcodehl *switch_statement(pcodehl *expr, pcodehl *body, int32_t line, const char *file);
pcodehl *while_statement(pcodehl *cond, pcodehl *body, int32_t line, const char *file);
pcodehl *do_statement(pcodehl *cond, pcodehl *body, int32_t line, const char *file);
pcodehl *for_statement(pcodehl *first, pcodehl *cond, pcodehl *third, pcodehl *body, int32_t line,
                       const char *file);
pcodehl *goto_statement(char *name, int32_t line, const char *file);
pcodehl *continue_statement(int32_t line, const char *file);
pcodehl *break_statement(int32_t line, const char *file);
pcodehl *return_statement(pcodehl *expr, int32_t line, const char *file);
// Null lists become H_NOP nodes at the opening position; close_file copied.
pcodehl *compound_statement(pcodehl *declarations, pcodehl *statements, int32_t line, const char *file,
                            int32_t close_line, const char *close_file);
// A node with left = first and right = second.
pcodehl *pcodehl_head_list(int32_t opcode, pcodehl *second, pcodehl *first, int32_t line, const char *file);
// H_DECLLST(a, b) at b's position.
pcodehl *declaration_list(pcodehl *a, pcodehl *b);
pcodehl *initializer_list(pcodehl *a, pcodehl *b, int32_t line, const char *file);

// Declarations. Specifier lists are copied, never consumed; the declarator's
// type list, name node and initializer are consumed.
pcodehl *new_declaring_list(typehl *specifiers, pcodehl *decl, typehl *type, pcodehl *init);
pcodehl *declaring_list(pcodehl *earlier, typehl *specifiers, pcodehl *decl, typehl *type, pcodehl *init);
pcodehl *sue_specifier(typehl *type, int32_t line, const char *file);
typenodehl *member_declaring_list(typehl *specifiers, pcodehl *decl, pcodehl *width, typehl *type);
typehl *aggregate_name(int key, char *tag, typehl *members, typehl *base);
pcodehl *function_definition(typehl *specifiers, typehl *type, const char *name, pcodehl *body, int32_t line,
                             const char *file);

// ------------------------------------------------------ shared records

// The owner of what declarator words share (hlowner.cpp). The grammar hands
// over the records a word refers to when it makes the word: a function
// word's parameter records, an array word's size tree, a struct or union
// word's tag, base list and member list, an enum word's tag and enumerator
// records. They are freed once, by hl_release_owned, after the tree.
void hl_own(const typenodehl *w);
void hl_release_owned();
size_t hl_owned_count();
// Free a chain of records and all they own (names, trees, type lists).
void hl_free_params(paramhl *first);
void hl_free_enumerators(enumeratorhl *first);
void hl_free_members(typehl *members);

// ------------------------------------------------------ release, print

// Releases a tree with what its nodes own. The parameter declarations of an
// H_FUNCT borrow their name nodes and type lists from the parameter records
// of the function's type, so only their own nodes go with the tree.
void hl_free_ast(pcodehl *node);
// Frees the tree as hl_free_ast does, except the in-line assembly records of
// its H_ASM nodes, which go to the end of `kept`: the code made of them
// points into them until the object file is written.
void hl_free_ast_keeping_assembly(pcodehl *node, std::vector<ilist *> &kept);
void hl_type_free(typehl *list);
void hl_print_ast(pcodehl *node);
void hl_print_type(const typehl *list);
