// The operand-access layer of the compare and test families.
#include "grammar-extended/genkr_operand.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

bool ga_code_last(const operand_at &where) {
  return where.at(okr_place::w) || where.pushed() || where.at(okr_place::fsr0) || where.at(okr_place::tblptr);
}

// Whether the operand's code is joined after the other's: besides those of
// ga_code_last, a value in a special register (PRODL, TABLAT), which a call
// or a product in the other operand's code would change.
static bool s_joined_last(const operand_at &where) {
  return ga_code_last(where) || where.reach == operand_reach::special;
}

ocode *ga_operands_code(const operand_ref &left, const operand_ref &right) {
  ocode *l = left.record ? left.record->ilist : nullptr;
  ocode *r = right.record ? right.record->ilist : nullptr;
  KR_ASSERT(!(s_joined_last(left.where) && s_joined_last(right.where)));
  return s_joined_last(left.where) ? objAppend(r, l) : objAppend(l, r);
}

void ga_reach(code_list &code, const operand_ref &o) {
  if (o.where.at(okr_place::banked)) {
    code.add(okrBanksel(attrib_place_operand(*o.record, okr_place::banked), code.line, code.file));
  } else if (o.where.at(okr_place::tblptr)) {
    code.add(ikr_TBLRD());
  } else if (o.where.pushed()) {
    code.add(ikr_SUBFSR(1, 1));
    insert_in_stk_analysis_lst(code.list, -1, 0, nullptr);
  }
}

inst *ga_byte_inst(InstType op, const operand_ref &o, int32_t i, int32_t d) {
  if (o.where.pushed()) {
    KR_ASSERT(i == 0);
    return ikr_opWF(op, INDF1sym, 0, d);
  }
  KR_ASSERT(o.where.reach != operand_reach::leaf && !o.where.at(okr_place::constant));
  const okr_operand x = attrib_place_operand(*o.record, o.where.place);
  switch (x.place) {
  case okr_place::access:
  case okr_place::banked:
    return ikr_opWF(op, x.sym, x.off + i, d);
  case okr_place::frame:
    return ikr_opWF_idx(op, (x.off & 0xFF) + i, d);
  default:
    break;
  }
  // The register forms reach one byte in place: INDF0, TABLAT, WREG.
  KR_ASSERT(i == 0);
  symbol_t *reg = x.place == okr_place::tblptr ? TABLATsym : okr_register_of(x).sym;
  return ikr_opWF(op, reg, 0, d);
}

ocode *ga_constant_w(const operand_ref &o, bool subtract, int32_t line, const char *file) {
  KR_ASSERT(o.where.at(okr_place::constant));
  const auto &k = o.record->gcnst;
  return (subtract ? okrSubLiteralW : okrLoadLiteralW)(k.type, k.value, k.offset, line, file);
}
