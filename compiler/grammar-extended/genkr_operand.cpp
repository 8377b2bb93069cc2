// The operand-access layer of the compare and test families.
#include "grammar-extended/genkr_operand.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

bool ga_code_last(operand_class where) {
  return where == operand_class::wreg || where == operand_class::marg || where == operand_class::fsr0 ||
         where == operand_class::tblptr;
}

ocode *ga_operands_code(const operand_ref &left, const operand_ref &right) {
  ocode *l = left.record ? left.record->ilist : nullptr;
  ocode *r = right.record ? right.record->ilist : nullptr;
  KR_ASSERT(!(ga_code_last(left.where) && ga_code_last(right.where)));
  return ga_code_last(left.where) ? objAppend(r, l) : objAppend(l, r);
}

void ga_reach(code_list &code, const operand_ref &o) {
  switch (o.where) {
  case operand_class::ram16:
    code.add(okrBanksel(attrib_operand(*o.record, true), code.line, code.file));
    break;
  case operand_class::tblptr:
    code.add(ikr_TBLRD());
    break;
  case operand_class::marg:
    code.add(ikr_SUBFSR(1, 1));
    insert_in_stk_analysis_lst(code.list, -1, 0, nullptr);
    break;
  default:
    break;
  }
}

inst *ga_byte_inst(InstType op, const operand_ref &o, int32_t i, int32_t d) {
  switch (o.where) {
  case operand_class::ram8:
  case operand_class::ram16:
    return ikr_opWF(op, o.record->loc.sym, o.record->loc.offset + i, d);
  case operand_class::stk:
    return ikr_opWF_idx(op, (o.record->loc.offset & 0xFF) + i, d);
  default:
    break;
  }
  // The register forms reach one byte in place.
  KR_ASSERT(i == 0);
  switch (o.where) {
  case operand_class::fsr0:
    return ikr_opWF(op, INDF0sym, 0, d);
  case operand_class::marg:
    return ikr_opWF(op, INDF1sym, 0, d);
  case operand_class::tblptr:
    return ikr_opWF(op, TABLATsym, 0, d);
  case operand_class::wreg:
    return ikr_opWF(op, WREGsym, 0, d);
  default:
    _assert("operand reached by a file instruction", __FILE__, __LINE__);
  }
}

ocode *ga_constant_w(const operand_ref &o, bool subtract, int32_t line, const char *file) {
  KR_ASSERT(o.where == operand_class::gcnst);
  const auto &k = o.record->gcnst;
  return (subtract ? okrSubLiteralW : okrLoadLiteralW)(k.type, k.value, k.offset, line, file);
}
