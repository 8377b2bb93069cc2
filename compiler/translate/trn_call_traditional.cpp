// Calls and arguments in the traditional build: an argument for a static
// or overlay parameter is assigned to the parameter's alias instead of
// being pushed, and each call counts in the caller's call list.
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

// The argument node: the assignment to the alias under I_ARGNOP for a
// static or overlay parameter, else the push by the value's size.
pcodell_t *trn_pass_argument(pcodell_t *value, const param_t *param, int32_t line,
                             const char *file) {
  if (param == nullptr || (param->sclass != STATIC_SCLASS && param->sclass != OVERLAY_SCLASS))
    return ll_arg(value, 0, line, file);
  KR_ASSERT(param->alias != nullptr);
  pcodell_t *alias = trnIdent(param->alias->name, 1, 0, line, file);
  return ll_arg(trnAssign(alias, value, 1, line, file), 1, line, file);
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
