// Calls and arguments in the traditional build: an argument for a static
// or overlay parameter is assigned to the parameter's alias instead of
// being pushed, and each call counts in the caller's call list.
#include <string>
#include <vector>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// True when a call's function is the identifier of a function: a direct
// call, the only one whose static parameters have the aliases it names.
static bool s_direct_call(const pcodell_t *callee) {
  if (callee == nullptr || callee->opcode < I_IDROM16 || callee->opcode > I_IDSTK)
    return false;
  const symbol_t *sym = callee->data.expr.var.sym;
  return sym != nullptr && sym->type == VARIABLE && trn_is_function_type(sym->data.var.type);
}

// The name of the object that a called pointer is read from (along the
// left kids: a call's function, a cast's or a member's operand, an array;
// the alternatives of a conditional), or "" when it comes from none.
static const char *s_called_pointer_name(const pcodell_t *callee) {
  const pcodell_t *node = callee;
  while (node != nullptr) {
    if (node->opcode >= I_IDROM16 && node->opcode <= I_IDSTK) {
      const symbol_t *sym = node->data.expr.var.sym;
      return sym != nullptr && sym->name != nullptr ? sym->name : "";
    }
    node = node->opcode >= I_COND && node->opcode <= I_CONDX ? node->right : node->left;
  }
  return "";
}

// The argument node: the assignment to the alias under I_ARGNOP for a
// static or overlay parameter, else the push by the value's size. Only a
// direct call of a function knows the aliases of its static parameters: a
// static parameter of a pointer that an expression computes (a returned
// pointer, a member, an element, a cast, a conditional) is 1175, and the
// argument is refused.
pcodell_t *trn_pass_argument(pcodell_t *value, const param_t *param, const pcodell_t *callee, int32_t line,
                             const char *file) {
  if (param == nullptr || (param->sclass != STATIC_SCLASS && param->sclass != OVERLAY_SCLASS))
    return ll_arg(value, 0, line, file);
  if (param->alias == nullptr || !s_direct_call(callee)) {
    post_error(MSG_STATIC_PARAMETER_IN_FUNCTION_POINTER, s_called_pointer_name(callee));
    tx_drop(value);
    return trnNop(line, file);
  }
  pcodell_t *alias = trnIdent(param->alias->name, 1, 0, line, file);
  pcodell_t *node = ll_arg(trnAssign(alias, value, 1, line, file), 1, line, file);
  node->data.expr.var.sym = param->alias; // for trn_order_arguments
  return node;
}

// True when the tree holds a call.
static bool s_has_call(const pcodell_t *node) {
  if (node == nullptr)
    return false;
  if (node->opcode >= I_CALL && node->opcode <= I_CALLX)
    return true;
  return s_has_call(node->left) || s_has_call(node->right);
}

// A hidden auto local of the current function (two colons keep its name
// apart from every parameter alias).
static symbol_t *s_argument_holder(const type_t *type, int32_t line, const char *file) {
  static int number = 0;
  std::string name = "__arg:" + std::to_string(number++) + ":held";
  symbol_t *holder = sym_create_symbol(name.c_str(), type_copy(type), NO_LINKAGE, AUTO);
  sym_declare_symbol(holder, 0, line, file);
  trn_allocate_local(holder);
  return holder;
}

// An element that runs the assignment `to = from` and pushes nothing.
static pcodell_t *s_assignment_element(const symbol_t *to, const symbol_t *from, pcodell_t *value, int32_t line,
                                       const char *file) {
  pcodell_t *source = from != nullptr ? trnIdent(from->name, 1, 0, line, file) : value;
  return ll_arg(trnAssign(trnIdent(to->name, 1, 0, line, file), source, 1, line, file), 1, line, file);
}

// An alias takes its argument when the argument is evaluated, so a call in
// a later argument could change it again (a call of the same function, or
// of any that reaches it). The code therefore runs the pushed arguments
// first (their order on the stack unchanged), then the alias assignments
// whose values hold calls, then the others. Of several assignments with
// calls, all but the last keep their value in a hidden local of the caller
// as well, and give it to their alias again after the last one.
pcodell_t *trn_order_arguments(pcodell_t *args, int32_t line, const char *file) {
  std::vector<pcodell_t *> pushed, with_calls, plain; // in the order the code runs
  pcodell_t *end = args;
  std::vector<pcodell_t *> listed; // first argument first
  for (; end != nullptr && (end->opcode == I_ARGNOP || (end->opcode >= I_ARG8 && end->opcode <= I_ARGX));
       end = end->left)
    listed.push_back(end);
  if (end == nullptr || end->opcode != I_NOP)
    return args; // a refused argument: nothing is reordered
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    pcodell_t *e = *it;
    if (e->opcode != I_ARGNOP || e->data.expr.var.sym == nullptr)
      pushed.push_back(e);
    else if (s_has_call(e->right))
      with_calls.push_back(e);
    else
      plain.push_back(e);
  }
  bool pushed_calls = false;
  for (const pcodell_t *e : pushed)
    pushed_calls = pushed_calls || s_has_call(e->right);
  if (with_calls.empty() && !(pushed_calls && !plain.empty()))
    return args;
  std::vector<pcodell_t *> order = pushed;
  std::vector<pcodell_t *> restores;
  for (size_t i = 0; i < with_calls.size(); ++i) {
    pcodell_t *e = with_calls[i];
    if (i + 1 == with_calls.size()) {
      order.push_back(e);
      break;
    }
    // holder = (alias = value): the alias is set again from the holder.
    const symbol_t *alias = e->data.expr.var.sym;
    symbol_t *holder = s_argument_holder(alias->data.var.type, line, file);
    pcodell_t *assignment = e->right;
    e->left = e->right = nullptr;
    pcodellFreeTree(e);
    order.push_back(s_assignment_element(holder, nullptr, assignment, line, file));
    restores.push_back(s_assignment_element(alias, holder, nullptr, line, file));
  }
  order.insert(order.end(), restores.begin(), restores.end());
  order.insert(order.end(), plain.begin(), plain.end());
  // The list nests the element that runs first innermost.
  pcodell_t *list = end;
  for (pcodell_t *e : order) {
    e->left = list;
    list = e;
  }
  return list;
}

// Counts the call in the current function's list: a named function as its
// callee, anything else as a call through a pointer. An identifier of an
// object cast to a function pointer (an array's address) is called through
// that address, so it counts as a call through a pointer too.
void trn_record_call(const pcodell_t *function) {
  symbol_t *callee = nullptr;
  if (function != nullptr && function->opcode >= I_IDROM16 && function->opcode <= I_IDSTK) {
    symbol_t *sym = function->data.expr.var.sym;
    if (sym != nullptr && sym->type == VARIABLE && trn_is_function_type(sym->data.var.type))
      callee = sym;
  }
  sym_add_call(s_current_function, callee);
}
