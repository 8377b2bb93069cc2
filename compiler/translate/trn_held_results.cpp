// Members of a structure that a call returns, taken by address. A result
// of at most four bytes comes back in registers (as a conditional's value
// of such a structure does), so it has no address of its own: where the
// member's address is itself a value (an array member's element at an
// index, the array decayed to a pointer), the call is stored into a hidden
// auto local first and the member taken from it, as (holder = f(),
// holder.m); an element stored into is held so at index 0 too, where its
// address is the member's own. Reads of a member through its address, and
// dropped results, keep their tree; a dropped member of a one-byte result,
// of a member of a result in registers, or of a conditional's, an
// assignment's or a comma's value, which no rule takes, leaves only the
// value. A wider result is held so only where the member's address is kept
// rather than read through at once. A structure
// assignment's value is held so too (after its store), whatever its size;
// a member of a comma's value is taken of the comma's last operand, so
// that operand is held as it would be (and so is a member read through at
// once where that operand is a call's result or a conditional's value
// computed into its place). A member of a near value, in the access bank,
// is held as a member of a far one.
#include <string>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// A value held wherever the address of its member is a value: a call or a
// conditional whose structure value travels in registers, or a structure
// assignment, whose value the grammar takes only as a whole.
static bool s_is_held_value(const pcodell_t *node) {
  return node != nullptr && ((node->opcode >= I_CALL8 && node->opcode <= I_CALL32) ||
                             (node->opcode >= I_COND8 && node->opcode <= I_COND32) ||
                             (node->opcode >= I_MOV8 && node->opcode <= I_MOVX));
}

// A comma whose structure value is one that gets held.
static bool s_is_comma_of_result(const pcodell_t *node) {
  if (node == nullptr || node->opcode != I_RIGHT)
    return false;
  const pcodell_t *value = node->right;
  return value != nullptr && (value->opcode == I_RIGHT || value->opcode == I_CALLX || s_is_held_value(value));
}

// A conditional's, a structure assignment's or a comma's structure value,
// which the grammar takes only as a whole where it is dropped.
static bool s_is_whole_when_dropped(const pcodell_t *node) {
  return node != nullptr && ((node->opcode >= I_COND8 && node->opcode <= I_CONDX) ||
                             (node->opcode >= I_MOV8 && node->opcode <= I_MOVX) || s_is_comma_of_result(node));
}

// A call whose structure result the caller copies out of the callee's area
// into temporaries.
static bool s_is_area_result_call(const pcodell_t *node) { return node != nullptr && node->opcode == I_CALLX; }

// The innermost member node of a chain of members of members whose base
// is a call that `is_call` accepts (member, indirection, member, ...,
// call), else null.
static pcodell_t *s_member_of_call(pcodell_t *node, bool (*is_call)(const pcodell_t *)) {
  while (node != nullptr && (node->opcode == I_MEMBERRAM16 || node->opcode == I_MEMBERRAM8)) {
    pcodell_t *base = node->left;
    if (is_call(base))
      return node;
    if (base == nullptr || !isPcodellIndirection(base))
      return nullptr;
    node = base->left;
  }
  return nullptr;
}

// The frame bytes of the holders: a holder lives only through its
// statement, so the holders of each statement share the bytes that those
// of the earlier statements took, and the area grows at its end (it lies
// after every local) when a statement needs more.
struct holder_area {
  bool open;
  int32_t base; // frame offset of the first byte
  int32_t size;
  int32_t used; // by the statement being walked
};
static holder_area s_area;

// A hidden auto local of the current function in the holders' area (the
// colons keep its name apart from every declared name).
symbol_t *trn_result_holder(const type_t *type, int32_t line, const char *file) {
  static int number = 0;
  std::string name = "__result:" + std::to_string(number++) + ":held";
  symbol_t *holder = sym_create_symbol(name.c_str(), type_copy(type), NO_LINKAGE, AUTO);
  sym_declare_symbol(holder, 0, line, file);
  auto size = static_cast<int32_t>(ll_sizeof_type(holder->data.var.type));
  if (s_area.open && s_area.used + size <= s_area.size) {
    holder->data.var.offset = s_area.base + s_area.used;
    s_area.used += size;
    return holder;
  }
  trn_allocate_local(holder);
  if (!s_area.open) {
    s_area.open = true;
    s_area.base = holder->data.var.offset;
  }
  KR_ASSERT(holder->data.var.offset == s_area.base + s_area.size);
  s_area.size += size;
  s_area.used = s_area.size;
  return holder;
}

// (holder = call, member): the member chain's base becomes the holder.
static pcodell_t *s_held_member(pcodell_t *member, pcodell_t *innermost) {
  pcodell_t *call = innermost->left;
  symbol_t *holder = trn_result_holder(call->type, call->line, call->file);
  innermost->left = trnIdent(holder->name, 1, 0, call->line, call->file);
  pcodell_t *store = trnAssign(trnIdent(holder->name, 1, 0, call->line, call->file), call, 1, call->line,
                               call->file);
  return trnRight(store, member, member->line, member->file);
}

// Pointer arithmetic: an address that it takes is still read through at once
// when its result is.
static bool s_is_address_step(const pcodell_t *node) {
  return node->opcode == I_SUB16 || (node->opcode == I_cop16 && node->data.expr.cop == B_ADD);
}

// An increment, a decrement or an assignment, simple or compound: the node
// stores into its left kid.
static bool s_stores_into_left(const pcodell_t *node) {
  int32_t op = node->opcode;
  return (op >= I_PREINC8RAM && op <= I_PSTDECFROM) || (op >= I_cop8A && op <= LL_FLOAT_ADD_ASSIGN) ||
         (op >= I_SUB8A && op <= I_MOVX) || (op >= I_SHR8A && op <= I_SHR32A) ||
         (op >= I_SHL8A && op <= I_SHL32A);
}

// Walks a tree; `used` tells whether the node's value is used, `under_indirection`
// whether the node is the address an indirection reads or writes, `at_once`
// whether it is that address or pointer arithmetic on the way to it.
static pcodell_t *s_hold(pcodell_t *node, bool used, bool under_indirection, bool at_once) {
  if (node == nullptr)
    return node;
  // A member read through at once stays on a comma whose value waits in
  // temporaries (a rule takes it there), but moves to the last operand of
  // one whose value is computed into its place (trn_is_placed_comma).
  pcodell_t *in_comma = nullptr;
  if (used && !under_indirection)
    in_comma = s_member_of_call(node, s_is_comma_of_result);
  else if (under_indirection)
    in_comma = s_member_of_call(node, trn_is_placed_comma);
  if (in_comma != nullptr) {
    // (x, v).m is (x, v.m): the member moves to the comma's value.
    pcodell_t *comma = in_comma->left;
    pcodell_t *effect = comma->left;
    in_comma->left = comma->right;
    comma->left = nullptr;
    comma->right = nullptr;
    pcodellFreeTree(comma);
    return s_hold(trnRight(effect, node, node->line, node->file), used, under_indirection, at_once);
  }
  // A dropped member of such a value, or a dropped read through one: the
  // value alone is run.
  pcodell_t *read = node != nullptr && isPcodellIndirection(node) ? node->left : node;
  pcodell_t *whole = used || under_indirection ? nullptr : s_member_of_call(read, s_is_whole_when_dropped);
  if (whole != nullptr) {
    pcodell_t *value = whole->left;
    whole->left = nullptr;
    pcodellFreeTree(node);
    return s_hold(value, false, false, false);
  }
  pcodell_t *innermost = under_indirection ? nullptr : s_member_of_call(node, s_is_held_value);
  // A wider result waits in temporaries, which the save around a call of
  // the statement keeps for a read through the address that follows; but an
  // address that is kept (stored, passed to a call, whose own temporaries
  // share the bytes) is read where no save reaches, so the result is held.
  if (innermost == nullptr && used && !at_once)
    innermost = s_member_of_call(node, s_is_area_result_call);
  if (innermost != nullptr && !used && (innermost->left->opcode == I_CALL8 || innermost != node)) {
    // A dropped member of a result in W, or of a member of a result in
    // registers, which no rule takes: the call alone is run.
    pcodell_t *call = innermost->left;
    innermost->left = nullptr;
    pcodellFreeTree(node);
    return s_hold(call, false, false, false);
  }
  if (innermost != nullptr && used) {
    // The callee and the arguments may hold such members too.
    innermost->left->left = s_hold(innermost->left->left, true, false, false);
    innermost->left->right = s_hold(innermost->left->right, true, false, false);
    return s_held_member(node, innermost);
  }
  bool left_used = true;
  bool right_used = true;
  if (node->opcode == I_RIGHT)
    left_used = false, right_used = used;
  else if (node->opcode == I_LEFT || node->opcode == I_CONDSEP)
    left_used = used, right_used = used;
  else if (node->opcode == I_COND)
    right_used = false; // the void conditional only: a valued one is I_COND8 and up
  else if (node->opcode == I_ARGNOP)
    right_used = false;
  if (s_stores_into_left(node) && isPcodellIndirection(node->left)) {
    // The only target under a member of a held value is an element of an
    // array member, or a bit field of one (the member itself is refused):
    // its address is a value, at index 0 the member's own, as it is past
    // index 0 where pointer arithmetic lies between them.
    pcodell_t *target = node->left;
    if (isPcodellBitfield(target->left) && isPcodellIndirection(target->left->left))
      target = target->left->left;
    target->left = s_hold(target->left, true, false, true);
    node->right = s_hold(node->right, right_used, false, false);
    return node;
  }
  bool indirection = isPcodellIndirection(node) != 0;
  bool step = at_once && s_is_address_step(node);
  node->left = s_hold(node->left, left_used, indirection, indirection || step);
  node->right = s_hold(node->right, right_used, false, step);
  return node;
}

void trn_hold_register_results(stmt *body) {
  // The walk below and those after it recurse once per level: a statement
  // too deep to be reduced stops here, as code generation would stop it.
  for (stmt *cell = body; cell != nullptr; cell = cell->next)
    if (pcodell_tree_depth(cell->tree) > PCODELL_DEPTH_LIMIT) {
      pos_set(cell->tree->file, cell->tree->line);
      post_error(MSG_OUT_OF_TEMPS);
      throw cerror_abort{};
    }
  s_area = holder_area{};
  for (stmt *cell = body; cell != nullptr; cell = cell->next) {
    s_area.used = 0;
    cell->tree = trn_place_comma_values(cell->tree);
    cell->tree = s_hold(cell->tree, false, false, false);
  }
}
