// Low-level nodes and statement cells: the operator table, creation,
// copying, release and the operator-class predicates.
#include "translate/pcodell.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/cerror.h"
#include "symbols/initializer.h"
#include "symbols/type.h"

namespace {

struct ll_opcode_row {
  int32_t number;
  const char *name; // null in the row that ends the table
  int kids;
};

} // namespace

// The operator table, in number order, ended by a row without a name.
static const ll_opcode_row s_opcode_table[] = {
#define LLOP(number, name, kids) {number, #name, kids},
#if KR_EXTENDED_MODE
#define LLOP_MODE(number, extended, traditional, kids) {number, #extended, kids},
#else
#define LLOP_MODE(number, extended, traditional, kids) {number, #traditional, kids},
#endif
#include "translate/llops.def"
    {0, nullptr, -1},
};

static_assert(sizeof s_opcode_table / sizeof s_opcode_table[0] == LL_OPCODE_COUNT + 1,
              "the operator table holds 279 operators");

// The row of an operator number, or null outside the table.
static const ll_opcode_row *s_find_row(int32_t opcode) {
  for (const ll_opcode_row *row = s_opcode_table; row->name != nullptr; ++row)
    if (row->number == opcode)
      return row;
  return nullptr;
}

// The name of an operator, or null for a number outside the table.
const char *pcodell_get_opcode_name(int32_t opcode) {
  const ll_opcode_row *row = s_find_row(opcode);
  return row ? row->name : nullptr;
}

// The kids the matcher visits, -1 for I_GOTO, I_SECTION and unknown numbers.
int pcodell_get_opcode_kids(int32_t opcode) {
  const ll_opcode_row *row = s_find_row(opcode);
  return row ? row->kids : -1;
}

// The nodes and statement cells made here and not yet freed. A message that
// ends the compilation while translation runs leaves trees and lists on the
// tree grammar's stack that nothing else refers to; the end of the
// compilation frees them through these. Nodes and cells are lists through
// their own links: they are made and freed by the hundred thousand.
static pcodell_t *s_live_nodes;
static stmt *s_live_cells;

// Links a node or cell into its live list.
template <typename T> static void s_link_live(T *&live, T *x) {
  x->live_prev = nullptr;
  x->live_next = live;
  if (live)
    live->live_prev = x;
  live = x;
}

// Takes a node or cell out of its live list.
template <typename T> static void s_unlink_live(T *&live, T *x) {
  if (x->live_prev)
    x->live_prev->live_next = x->live_next;
  else
    live = x->live_next;
  if (x->live_next)
    x->live_next->live_prev = x->live_prev;
}

semval_t *pcodell_copy_pragma(const semval_t &record) {
  auto *copy = static_cast<semval_t *>(std::malloc(sizeof(semval_t)));
  if (copy == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  *copy = record;
  return copy;
}

// Allocates a zeroed block; an exhausted allocation is message 101.
static void *s_alloc(size_t size) {
  void *p = std::calloc(1, size);
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  return p;
}

// A zeroed node, counted as live.
static pcodell_t *s_new_node() {
  auto *node = static_cast<pcodell_t *>(s_alloc(sizeof(pcodell_t)));
  s_link_live(s_live_nodes, node);
  return node;
}

// A zeroed cell holding `tree`.
stmt *stmtCreate(pcodell_t *tree) {
  auto *cell = static_cast<stmt *>(s_alloc(sizeof(stmt)));
  s_link_live(s_live_cells, cell);
  cell->tree = tree;
  return cell;
}

// Links `more` after the last cell of `list` and returns `list`.
stmt *stmtAppend(stmt *list, stmt *more) {
  KR_ASSERT(list != nullptr);
  stmt *last = list;
  while (last->next != nullptr)
    last = last->next;
  last->next = more;
  if (more != nullptr)
    more->prev = last;
  return list;
}

// The last cell of the list from `cell` on.
stmt *stmtLast(stmt *cell) {
  KR_ASSERT(cell != nullptr);
  while (cell->next != nullptr)
    cell = cell->next;
  return cell;
}

// Links `added` between `cell` and its successor.
void stmtInsertAfter(stmt *cell, stmt *added) {
  KR_ASSERT(cell != nullptr && cell->next != nullptr && added != nullptr);
  stmt *after = cell->next;
  added->prev = cell;
  added->next = after;
  after->prev = added;
  cell->next = added;
}

// Frees the record of a switch statement: its control type, its cases and
// itself (the labels are symbols and stay).
static void s_free_switch_record(switch_record_t *record) {
  if (record == nullptr)
    return;
  type_free(record->type);
  while (switch_case_t *cell = record->cases) {
    record->cases = cell->next;
    std::free(cell);
  }
  std::free(record);
}

// Frees the byte records of an in-frame initialization (I_INITX): only its
// node refers to them.
static void s_free_initx_bytes(pcodell_t *node) {
  while (initializer_t *record = node->data.initx.list) {
    node->data.initx.list = record->next;
    sym_initializer_free(record);
  }
}

// Frees the byte records of every I_INITX node of a statement tree.
static void s_free_initx_in(pcodell_t *node) {
  if (node == nullptr)
    return;
  if (node->opcode == I_INITX)
    s_free_initx_bytes(node);
  s_free_initx_in(node->left);
  s_free_initx_in(node->right);
}

// Frees each cell after freeing its tree. A switch statement's record,
// which only its statement refers to, goes with it.
void stmtFreeList(stmt *list) {
  while (list != nullptr) {
    stmt *next = list->next;
    pcodell_t *tree = list->tree;
    if (tree != nullptr && tree->opcode >= I_SWITCH8 && tree->opcode <= I_SWITCH32)
      s_free_switch_record(tree->data.sw.info);
    s_free_initx_in(tree);
    pcodellFreeTree(list->tree);
    s_unlink_live(s_live_cells, list);
    std::free(list);
    list = next;
  }
}

// A zeroed node with the operator, the kids and the position.
pcodell_t *pcodell_create(int32_t opcode, pcodell_t *left, pcodell_t *right, int32_t line, const char *file) {
  pcodell_t *node = s_new_node();
  node->opcode = opcode;
  node->left = left;
  node->right = right;
  node->line = line;
  node->file = file;
  return node;
}

// A copy of a tree: every field of each node is taken over (the records
// they point to are shared) and the kids are copied in turn. The matcher
// state is not taken over: each node owns its own and frees it.
pcodell_t *pcodell_copy(const pcodell_t *node) {
  if (node == nullptr)
    return nullptr;
  pcodell_t *copy = s_new_node();
  pcodell_t *prev = copy->live_prev, *next = copy->live_next;
  *copy = *node;
  copy->live_prev = prev;
  copy->live_next = next;
  copy->state = nullptr;
  if (node->data.pragma)
    copy->data.pragma = pcodell_copy_pragma(*node->data.pragma);
  copy->left = pcodell_copy(node->left);
  copy->right = pcodell_copy(node->right);
  return copy;
}

// Frees the left tree, the right tree, the node's matcher state and the node.
void pcodellFreeTree(pcodell_t *node) {
  if (node == nullptr)
    return;
  pcodellFreeTree(node->left);
  pcodellFreeTree(node->right);
  std::free(node->state);
  std::free(node->data.pragma);
  s_unlink_live(s_live_nodes, node);
  std::memset(node, 0, sizeof *node);
  std::free(node);
}

long pcodell_tree_depth(const pcodell_t *node) {
  struct level {
    const pcodell_t *node;
    long depth;
  };
  std::vector<level> pending;
  long deepest = 0;
  if (node != nullptr)
    pending.push_back({node, 1});
  while (!pending.empty()) {
    level at = pending.back();
    pending.pop_back();
    if (at.depth > deepest)
      deepest = at.depth;
    if (at.node->left != nullptr)
      pending.push_back({at.node->left, at.depth + 1});
    if (at.node->right != nullptr)
      pending.push_back({at.node->right, at.depth + 1});
  }
  return deepest;
}

// Frees every node and cell still live, each on its own (their kids and
// successors are live too), with a switch statement's record and a node's
// matcher state.
void pcodell_release_all() {
  while (pcodell_t *node = s_live_nodes) {
    s_live_nodes = node->live_next;
    if (node->opcode >= I_SWITCH8 && node->opcode <= I_SWITCH32)
      s_free_switch_record(node->data.sw.info);
    if (node->opcode == I_INITX)
      s_free_initx_bytes(node);
    std::free(node->state);
    std::free(node->data.pragma);
    std::free(node);
  }
  while (stmt *cell = s_live_cells) {
    s_live_cells = cell->live_next;
    std::free(cell);
  }
}

// True when the node's operator lies in [first, last].
static int s_in(const pcodell_t *node, int32_t first, int32_t last) {
  return node != nullptr && node->opcode >= first && node->opcode <= last;
}

int is_pcodell_constant(const pcodell_t *node) { return s_in(node, I_CNST8, I_CNSTF); }
int isPcodellIdentifier(const pcodell_t *node) { return s_in(node, I_IDROM16, I_IDSTK); }
int is_identifier(const pcodell_t *node) { return isPcodellIdentifier(node); }
int isPcodellIndirection(const pcodell_t *node) { return s_in(node, I_IND8RAM8, I_INDXROM24); }
int isPcodellBitfield(const pcodell_t *node) { return s_in(node, I_BITFROM16, I_BITFRAM16); }
int isPcodellMember(const pcodell_t *node) { return s_in(node, I_MEMBERRAM8, I_MEMBERROM24); }
int isPcodellSimpleAssignment(const pcodell_t *node) { return s_in(node, I_MOV8, I_MOVX); }
int isPcodellNop(const pcodell_t *node) { return node != nullptr && node->opcode == I_NOP; }

// The additions and bitwise operators that carry a sub-operator; the
// traditional build's floating-point addition carries one too.
int is_pcodell_commutativeOperator(const pcodell_t *node) {
  if (node == nullptr)
    return 0;
#if KR_EXTENDED_MODE
  if (node->opcode == LL_FLOAT_ADD || node->opcode == LL_FLOAT_ADD_ASSIGN)
    return 0;
#endif
  return s_in(node, 141, 150);
}

// Conversions: the widenings, the float conversions and the truncations.
int is_opcode_cast(int32_t opcode) { return opcode >= I_C8TO16S && opcode <= I_C32TO24; }

// True for the zero constant of a basic char, int or float type.
int isPcodellZero(const pcodell_t *node) {
  if (!is_pcodell_constant(node) || node->type == nullptr || node->type->type != BASIC_TYPE)
    return 0;
  const typed_const_t &c = node->data.expr.cnst.value;
  switch (node->type->data.bt) {
  case BT_CHAR:
  case BT_INT:
    return get_unsigned_constant_value(c.type, c.value.word) == 0;
  case BT_FLOAT:
    return get_float_constant_value(c.type, c.value.word) == 0.0f;
  default:
    return 0;
  }
}

// Sets the lvalue bit of an indirection: through a member or bit field of a
// value that is not an lvalue (a call, an assignment, a conditional, a comma
// value) the result is not one; through a member of an indirection it is
// what that indirection is.
void set_pcodell_lvalue(pcodell_t *node) {
  KR_ASSERT(isPcodellIndirection(node));
  const pcodell_t *address = node->left;
  int is_lvalue = 1;
  if (isPcodellBitfield(address) || isPcodellMember(address)) {
    const pcodell_t *object = address->left;
    KR_ASSERT(object != nullptr);
    if (s_in(object, I_CALL, I_CALLX) || s_in(object, I_MOV8, I_MOVX) || s_in(object, I_COND, I_CONDX) ||
        object->opcode == I_RIGHT) {
      is_lvalue = 0;
    } else {
      KR_ASSERT(isPcodellIndirection(object));
      is_lvalue = object->flags & LL_FLAG_IS_LVALUE;
    }
  }
  node->flags = static_cast<uint8_t>((node->flags & ~LL_FLAG_IS_LVALUE) | (is_lvalue ? 1 : 0));
}

pcodell_t *pcodell_comma_value(pcodell_t *node) {
  while (node != nullptr && node->opcode == I_RIGHT)
    node = node->right;
  return node;
}

const pcodell_t *pcodell_comma_value(const pcodell_t *node) {
  return pcodell_comma_value(const_cast<pcodell_t *>(node));
}

int32_t pcodell_volatile_read_size(const pcodell_t *node) {
  node = pcodell_comma_value(node);
  if (!isPcodellIndirection(node) || !(node->flags & LL_FLAG_IS_LVALUE) || !(node->flags & LL_FLAG_IS_VOLATILE))
    return 0;
  return node->size;
}
