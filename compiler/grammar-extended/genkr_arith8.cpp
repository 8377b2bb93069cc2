// What the 8-bit add, logical and subtract actions share.
#include "grammar-extended/genkr_arith8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

// Puts one byte operand within reach of the single instruction that ga_byte_op then builds. The
// two calls belong together with the same `where` and record, and no code in between may change
// the bank or TABLAT: the instruction relies on the selected bank or the byte just read. TBLRD*
// leaves TBLPTR unmoved.
void ga_reach_byte(code_list &code, move_side where, const attrib_record &record) {
  if (where.at(okr_place::banked))
    code.add(okrBanksel(attrib_operand(record, true), code.line, code.file));
  else if (where.at(okr_place::tblptr))
    code.add(ikr_TBLRD());
}

inst *ga_byte_op_w(InstType op, move_side where, const attrib_record &record) {
  return ga_byte_op(op, where, record, 0);
}

// Access and banked operands take the same form here, because the bank was chosen beforehand. A
// place outside the five cases, such as W, ends in the assertion.
inst *ga_byte_op(InstType op, move_side where, const attrib_record &record, int32_t d) {
  switch (where.place) {
  case okr_place::access:
  case okr_place::banked:
    return ikr_opWF(op, record.loc.sym, record.loc.offset, d);
  case okr_place::frame:
    return ikr_opWF_idx(op, record.loc.offset, d);
  case okr_place::fsr0:
    return ikr_opWF(op, INDF0sym, 0, d);
  case okr_place::tblptr:
    return ikr_opWF(op, TABLATsym, 0, d);
  default:
    _assert("operand in memory", __FILE__, __LINE__);
  }
}

// Kid 0's code goes first, so a bank change inside it cannot undo the BANKSEL.
ocode *ga_byte_op_into_w(pcodell_t *node, InstType op, move_side where) {
  const attrib_record &value = attrib_kid(0);
  code_list code{node->line, node->file, value.ilist};
  ga_reach_byte(code, where, value);
  code.add(ga_byte_op_w(op, where, value));
  return attrib_own().ilist = code.list;
}

uint32_t ga_constant_byte(pcodell_t *node, constant_side side) {
  pcodell_t *leaf = side == constant_side::left ? LEFT_CHILD(node) : RIGHT_CHILD(node);
  KR_ASSERT(leaf->opcode == I_CNST8);
  // The unsigned cast stops sign extension: a stored -1 comes back as 255, not 0xFFFFFFFF.
  return static_cast<uint8_t>(leaf->data.expr.cnst.value.value.int8);
}

int ga_identity(move_side where) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  if (where.at(okr_place::access) || where.at(okr_place::banked) || where.at(okr_place::w))
    own.loc = kid.loc;
  else if (where.at(okr_place::frame))
    own.loc.offset = kid.loc.offset;
  return 0;
}
