// Low-level trees and the statement list that translation hands to the code
// generator: the node record, the operator numbers with their names and kid
// shapes, the operator classes, node creation, copying, release and the
// debugging dump.
#pragma once

#include <cstddef>
#include <cstdint>

#include "front/const.h"
#include "front/semval.h"

struct ilist;
struct initializer_t;
struct section_t;
struct symbol_t;
struct type_t;

// The operator names depend on the mode: a module shared by both builds that
// includes this header is compiled once per mode.
#if KR_EXTENDED_MODE == KR_TRADITIONAL_MODE
#error "compile with exactly one of KR_EXTENDED_MODE and KR_TRADITIONAL_MODE"
#endif

// Operator numbers, I_NOP (100) to I_SECTION (378). Operators 145 and 150
// are named I_ADDF and I_ADDFA in the extended build and I_copF and I_copFA
// in the traditional build.
enum pcodell_opcode : int32_t {
#define LLOP(number, name, kids) name = (number),
#if KR_EXTENDED_MODE
#define LLOP_MODE(number, extended, traditional, kids) extended = (number),
#else
#define LLOP_MODE(number, extended, traditional, kids) traditional = (number),
#endif
#include "translate/llops.def"
};

constexpr int32_t LL_FIRST_OPCODE = 100;
constexpr int32_t LL_LAST_OPCODE = 378;
constexpr int LL_OPCODE_COUNT = LL_LAST_OPCODE - LL_FIRST_OPCODE + 1; // 279

// The floating-point addition and its assignment form under a name that
// both builds share.
constexpr int32_t LL_FLOAT_ADD = 145;
constexpr int32_t LL_FLOAT_ADD_ASSIGN = 150;

// Sub-operators of the commutative operators (`data.expr.cop`).
constexpr uint32_t B_ADD = 0;
constexpr uint32_t B_AND = 1;
constexpr uint32_t B_OR = 2;
constexpr uint32_t B_XOR = 3;

// Bit 0 of `flags` on an indirection: the value is an lvalue.
constexpr uint8_t LL_FLAG_IS_LVALUE = 0x01;
// Bit 1 of `flags` on an indirection: the object it reads is volatile (its
// type is, or it is a member of a volatile structure or union), so a read
// whose value is dropped still reads it.
constexpr uint8_t LL_FLAG_IS_VOLATILE = 0x02;

// One case of a switch statement.
struct switch_case_t {
  int32_t value;
  symbol_t *label;
  switch_case_t *next;
};

// One switch statement: owned by the translator, reached from the I_SWITCH*
// node.
struct switch_record_t {
  type_t *type; // copy of the promoted control type
  symbol_t *exit_label;
  symbol_t *default_label; // null when the switch has no default
  switch_case_t *cases;    // newest case first
  switch_record_t *enclosing;
};

// One node of a low-level tree; created zeroed, and the fields an operator
// does not use stay zero. `data` holds the members of every operator side
// by side.
struct pcodell_t {
  int32_t line;
  const char *file; // borrowed, never freed with the node
  pcodell_t *left;
  pcodell_t *right;
  type_t *type;
  uint32_t has_orig_type;
  type_t *orig_type;
  int32_t opcode;
  struct {
    struct {
      struct {
        typed_const_t value;
      } cnst;
      struct {
        symbol_t *sym;
      } var;
      int32_t step;
      int32_t size;
      struct {
        int32_t offset;
        uint32_t bit_offset;
        uint32_t bit_size;
        uint32_t is_signed;
      } member;
      struct {
        symbol_t *false_label;
        symbol_t *end_label;
      } cond;
      symbol_t *logic_label;
      uint32_t cop;
    } expr;
    struct {
      initializer_t *list;
    } initx;
    struct {
      symbol_t *label;
      int32_t size;
      // returns: the parameter frame the epilogue pops (set by the extended
      // build; the extended return actions also serve the traditional one)
      int32_t param_size;
    } jmp;
    struct {
      int32_t arg_size;
    } call;
    struct {
      symbol_t *sym;
    } label;
    struct {
      symbol_t *sym;
      int32_t stack_size;
      int32_t param_size;
      int32_t ret_size;
    } func;
    struct {
      ilist *block;
    } assembly; // I_ASM ("asm" is a C++ keyword)
    struct {
      switch_record_t *info;
    } sw;
    semval_t *pragma; // I_PRAGMA: a copy of the whole pragma record, owned by the node
    section_t *section;
  } data;
  uint8_t flags;
  int32_t size;
  void *state; // the matcher's state, allocated with malloc; freed with the node
  // The nodes not yet freed, linked so that the end of a compilation can
  // free what a stopped translation left behind.
  pcodell_t *live_prev;
  pcodell_t *live_next;
};

#define LEFT_CHILD(p) ((p)->left)
#define RIGHT_CHILD(p) ((p)->right)
#define pcodell_right(p) ((p)->right)
#define pcodellType(p) ((p)->type)

// One cell of the doubly linked statement list.
struct stmt {
  pcodell_t *tree;
  stmt *next;
  stmt *prev; // not maintained on the first cell
  // The list of the cells not yet freed, kept by pcodell.cpp.
  stmt *live_prev;
  stmt *live_next;
};

// Statement list.
stmt *stmtCreate(pcodell_t *tree);
stmt *stmtAppend(stmt *list, stmt *more);
stmt *stmtLast(stmt *cell);
void stmtInsertAfter(stmt *cell, stmt *added);
void stmtFreeList(stmt *list);

// Nodes.
pcodell_t *pcodell_create(int32_t opcode, pcodell_t *left, pcodell_t *right, int32_t line, const char *file);
pcodell_t *pcodell_copy(const pcodell_t *node);
// A node's own copy of a pragma record (freed with the node).
semval_t *pcodell_copy_pragma(const semval_t &record);
void pcodellFreeTree(pcodell_t *node);
// Levels of a tree, counted without recursion: its root alone is 1.
long pcodell_tree_depth(const pcodell_t *node);
// Deepest tree the compiler goes on with: code generation reduces a tree
// with a record per level, and cannot reduce a deeper one; the recursive
// walks before it stay well inside the stack below this depth.
constexpr long PCODELL_DEPTH_LIMIT = 16384;
// Frees every node and statement cell made and not yet freed: at the end of
// a compilation, what a translation stopped by a message left behind.
void pcodell_release_all();

// Operator classes: 1 or 0.
int is_pcodell_constant(const pcodell_t *node);
int isPcodellIdentifier(const pcodell_t *node);
int is_identifier(const pcodell_t *node);
int isPcodellIndirection(const pcodell_t *node);
int isPcodellBitfield(const pcodell_t *node);
int isPcodellMember(const pcodell_t *node);
int is_pcodell_commutativeOperator(const pcodell_t *node);
int isPcodellSimpleAssignment(const pcodell_t *node);
int isPcodellNop(const pcodell_t *node);
int is_opcode_cast(int32_t opcode);
int isPcodellZero(const pcodell_t *node);

// Sets the lvalue bit of an indirection node from what it reads through.
void set_pcodell_lvalue(pcodell_t *node);
// The value of a comma, through commas: the node itself when it is no
// comma.
pcodell_t *pcodell_comma_value(pcodell_t *node);
const pcodell_t *pcodell_comma_value(const pcodell_t *node);
// The size in bytes of the volatile object that a node whose value is
// dropped reads (an lvalue indirection marked volatile, also as the value of
// a comma), or 0 when it reads none.
int32_t pcodell_volatile_read_size(const pcodell_t *node);

// Operator table: the name of an operator, or null outside the table.
const char *pcodell_get_opcode_name(int32_t opcode);
// Number of kids the matcher visits: 0, 1 or 2, or -1 for an operator the
// matcher rejects and for a number outside the table.
int pcodell_get_opcode_kids(int32_t opcode);

// Prints a tree on the standard output, one node a line.
void pcodell_dbg_dump_tree(const pcodell_t *node);
// The same dump cut at `limit` bytes, ending in "..." when cut.
void pcodell_dbg_dump_tree_bounded(const pcodell_t *node, size_t limit);
