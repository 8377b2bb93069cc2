// Switch statements, single-bit masks and builtin enum labels: the XORLW
// chain of a byte switch, the wide switches through the equality-test
// dispatch, the byte and bit of a mask test, its bit-test-and-branch, and
// the record of a builtin enum label.
#include "grammar-extended/genkr_bitmask.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "symbols/builtin.h"

// The chain of a switch on W: W is XORed with the difference between each
// case value and the one before, so that Z is set when the value equals the
// case; then the branch to the default or past the switch. With `flag_set`
// a first case of 0 needs no XORLW.
static void s_switch_w(code_list &code, const switch_record_t *sw, bool flag_set) {
  // The chain is built apart, at its remembered end: a switch may have
  // thousands of cases.
  ocode *chain = nullptr;
  ocode *chain_last = nullptr;
  uint32_t previous = 0;
  bool first = true;
  for (const switch_case_t *c = sw->cases; c; c = c->next) {
    uint32_t v = static_cast<uint32_t>(c->value) & 0xFF;
    if (v != previous || (first && !flag_set))
      chain = objAppendAt(chain, &chain_last, objInst(ikr_XORLW((previous ^ v) & 0xFF), code.line, code.file));
    chain = objAppendAt(chain, &chain_last, objBZSymbol(c->label, code.line, code.file));
    previous = v;
    first = false;
  }
  symbol_t *otherwise = sw->default_label ? sw->default_label : sw->exit_label;
  chain = objAppendAt(chain, &chain_last, objBranchSymbol(otherwise, code.line, code.file));
  code.add(chain);
}

// The dispatch of a 2- to 4-byte value through the equality tests.
static ocode *s_switch_mem(const attrib_record &kid, const mask_row &row, switch_record_t *sw, int32_t line,
                           const char *file) {
  const okr_operand value = attrib_place_operand(kid, row.place);
  switch (row.width) {
  case 2:
    return okrSwitch16(value, sw, line, file);
  case 3:
    return okrSwitch24(value, sw, line, file);
  default:
    return okrSwitch32(value, sw, line, file);
  }
}

// The bit-test-and-branch to `label` on the bit the record names.
static void s_jump(code_list &code, const attrib_record &kid, const mask_row &row, symbol_t *label) {
  int32_t bit = kid.bitf.offset;
  const okr_operand byte = attrib_place_operand(kid, row.place);
  if (byte.needs_banksel())
    code.add(okrBanksel(byte, code.line, code.file));
  code.add(okrBitTestBranch(row.flag_set, byte, bit, label, code.line, code.file));
}

int gs_mask(pcodell_t *node, const mask_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list code{node->line, node->file};
  code.list = kid.ilist;
  switch (row.recipe) {
  case mask_recipe::copy:
    own = kid;
    return 0;
  case mask_recipe::switch_w:
    s_switch_w(code, node->data.sw.info, row.flag_set);
    break;
  case mask_recipe::switch_mem:
    code.add(s_switch_mem(kid, row, node->data.sw.info, node->line, node->file));
    break;
  case mask_recipe::bit_of_and: {
    if (node->data.expr.cop != B_AND)
      _assert("p->data.expr.cop == B_AND", __FILE__, __LINE__);
    int n = log2(static_cast<uint32_t>(static_cast<uint8_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int8)));
    if (n < 0)
      _assert("log2(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8)>=0", __FILE__, __LINE__);
    own.loc = kid.loc;
    own.bitf.offset = n;
    break;
  }
  case mask_recipe::jump:
    s_jump(code, kid, row, node->data.jmp.label);
    break;
  case mask_recipe::enum_label:
    if (kid.ilist)
      addBuiltinEnumLabelInfo(node->data.label.sym, kid.ilist->line, kid.ilist->file);
    break;
  }
  own.ilist = code.list;
  return 0;
}
