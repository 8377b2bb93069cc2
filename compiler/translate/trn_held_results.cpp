// Members of a structure of at most four bytes that a call returns, taken
// by address. Such a result comes back in registers, so it has no address
// of its own: where the member's address is itself a value (an array
// member's element at an index, the array decayed to a pointer), the call
// is stored into a hidden auto local first and the member taken from it,
// as (holder = f(), holder.m). Reads and writes of a member through its
// address, and dropped results, keep their tree; a dropped member of a
// one-byte result, which no rule takes, leaves only the call.
#include <string>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// A call whose structure result travels in registers.
static bool s_is_register_result_call(const pcodell_t *node) {
  return node != nullptr && node->opcode >= I_CALL8 && node->opcode <= I_CALL32;
}

// The innermost member node of a chain of members of members whose base
// is such a call (member, indirection, member, ..., call), else null.
static pcodell_t *s_member_of_register_result(pcodell_t *node) {
  while (node != nullptr && node->opcode == I_MEMBERRAM16) {
    pcodell_t *base = node->left;
    if (s_is_register_result_call(base))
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
static symbol_t *s_result_holder(const type_t *type, int32_t line, const char *file) {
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
  symbol_t *holder = s_result_holder(call->type, call->line, call->file);
  innermost->left = trnIdent(holder->name, 1, 0, call->line, call->file);
  pcodell_t *store = trnAssign(trnIdent(holder->name, 1, 0, call->line, call->file), call, 1, call->line,
                               call->file);
  return trnRight(store, member, member->line, member->file);
}

// Walks a tree; `used` tells whether the node's value is used, `under_indirection`
// whether the node is the address an indirection reads or writes.
static pcodell_t *s_hold(pcodell_t *node, bool used, bool under_indirection) {
  if (node == nullptr)
    return node;
  pcodell_t *innermost = under_indirection ? nullptr : s_member_of_register_result(node);
  if (innermost != nullptr && !used && innermost->left->opcode == I_CALL8) {
    // A dropped member of a result in W: the call alone is run.
    pcodell_t *call = innermost->left;
    innermost->left = nullptr;
    pcodellFreeTree(node);
    return s_hold(call, false, false);
  }
  if (innermost != nullptr && used) {
    // The callee and the arguments may hold such members too.
    innermost->left->left = s_hold(innermost->left->left, true, false);
    innermost->left->right = s_hold(innermost->left->right, true, false);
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
  bool indirection = isPcodellIndirection(node) != 0;
  node->left = s_hold(node->left, left_used, indirection);
  node->right = s_hold(node->right, right_used, false);
  return node;
}

void trn_hold_register_results(stmt *body) {
  s_area = holder_area{};
  for (stmt *cell = body; cell != nullptr; cell = cell->next) {
    s_area.used = 0;
    cell->tree = s_hold(cell->tree, false, false);
  }
}
