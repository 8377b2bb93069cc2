// Commas whose value is a structure that is computed into the place taking
// it: a call's result wider than four bytes, or a conditional's of such
// structures, goes straight into an assignment's target or an argument's,
// a return's or a conditional's temporary, and no rule hands that place on
// through a comma. So the comma's left operands move out around the node
// that takes the value, still running before its last operand: an
// assignment and a return take them around themselves, a call those of
// its arguments around itself (the order in which the arguments and the
// function are evaluated is unspecified). The arm of a conditional, ahead
// of which nothing may run, holds the value in a hidden local instead:
// (x, f()) as (x, holder = f()).
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

bool trn_is_placed_comma(const pcodell_t *node) {
  if (node == nullptr || node->opcode != I_RIGHT)
    return false;
  const pcodell_t *value = pcodell_comma_value(node->right);
  return value != nullptr && (value->opcode == I_CALLX || value->opcode == I_CONDX);
}

// With (a, (b, v)) as `node`'s kid `*kid`: (a, (b, node)), the kid now v.
static pcodell_t *s_lifted(pcodell_t *node, pcodell_t **kid) {
  if (!trn_is_placed_comma(*kid))
    return node;
  pcodell_t *comma = *kid;
  *kid = comma->right;
  comma->right = s_lifted(node, kid);
  comma->type = type_copy(node->type);
  comma->has_orig_type = 0;
  comma->orig_type = nullptr;
  return comma;
}

// A call with the left operands of its arguments' commas around it, those of
// the arguments evaluated first (the innermost of the list) outermost.
static pcodell_t *s_lifted_from_arguments(pcodell_t *call) {
  pcodell_t *node = call;
  for (pcodell_t *arg = call->right; arg != nullptr && arg->opcode != I_NOP; arg = arg->left)
    if (arg->opcode == I_ARGX)
      node = s_lifted(node, &arg->right);
  return node;
}

// A conditional's arm: a placed comma holds its value.
static pcodell_t *s_held_arm(pcodell_t *arm) {
  if (!trn_is_placed_comma(arm))
    return arm;
  symbol_t *holder = trn_result_holder(arm->type, arm->line, arm->file);
  pcodell_t *store = trnAssign(trnIdent(holder->name, 1, 0, arm->line, arm->file), arm, 1, arm->line, arm->file);
  return s_lifted(store, &store->right);
}

pcodell_t *trn_place_comma_values(pcodell_t *node) {
  if (node == nullptr)
    return node;
  node->left = trn_place_comma_values(node->left);
  node->right = trn_place_comma_values(node->right);
  int32_t op = node->opcode;
  if (op == I_MOVX)
    return s_lifted(node, &node->right);
  if (op == I_RETX)
    return s_lifted(node, &node->left);
  if (op == I_CALL || (op >= I_CALL8 && op <= I_CALLX))
    return s_lifted_from_arguments(node);
  if (op == I_CONDX) {
    // I_CONDX(cond, I_LEFT(I_CONDSEP(first, I_RIGHT(label, second)), label))
    pcodell_t *sep = node->right->left;
    sep->left = s_held_arm(sep->left);
    sep->right->right = s_held_arm(sep->right->right);
  }
  return node;
}
