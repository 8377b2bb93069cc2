/*
 * Turns kid records into RAM operands and appends instructions on them to the caller's list.
 */
#include "grammar-traditional/genkr_conditional.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"

okr_operand gt_ram_kid(int k, bool banked) {
  const attrib_record &kid = attrib_kid(k);
  return okr_file(kid.loc.sym, kid.loc.offset, banked);
}

void gt_banksel(code_list &code, const okr_operand &x) {
  if (x.needs_banksel())
    code.add(okrBanksel(x, code.line, code.file));
}

// Selects no bank itself: for a banked operand the caller runs gt_banksel first, and again once
// another bank has been selected.
void gt_on(code_list &code, InstType op, const okr_operand &x, int32_t i, bool to_file) {
  KR_ASSERT(x.is_file());
  code.add(ikr_opWF(op, x.sym, x.off + i, to_file ? 1 : 0));
}

void gt_join_kids(code_list &code, std::initializer_list<int> order) {
  for (int k : order)
    code.list = objAppend(code.list, attrib_kid(k).ilist);
}

// Upper bits are dropped, so a stored 0xFFFFFFFF comes back as 0xFFFF.
uint32_t gt_leaf_word(const pcodell_t *leaf) { return leaf->data.expr.cnst.value.value.word & 0xFFFFu; }
