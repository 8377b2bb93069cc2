// What the traditional grammar's 8-bit compound assignments share.
#include "grammar-traditional/genkr_arith_assign8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

code_list gt8_kids_code(const pcodell_t *node, bool kid1_first) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  ocode *list = kid1_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist);
  return code_list{node->line, node->file, list};
}

uint32_t gt8_constant(const pcodell_t *node) {
  return static_cast<uint8_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int8);
}

symbol_t *gt8_frame_slot(code_list &code, dest8 where, const attrib_record &object) {
  if (where == dest8::stk0)
    return INDF2sym;
  KR_ASSERT(where == dest8::stk);
  return gt_indexed(code, gt_frame_offset(object));
}

void gt8_load_w(code_list &code, src8 where, const attrib_record &record) {
  switch (where) {
  case src8::w:
  case src8::barg:
    return;
  case src8::banked:
    code.add(okrBanksel(gt_banked(record), code.line, code.file));
    [[fallthrough]];
  case src8::access:
    code.add(ikr_opWF(MOVF, record.loc.sym, record.loc.offset, 0));
    return;
  case src8::stk0:
    code.add(ikr_opWF(MOVF, INDF2sym, 0, 0));
    return;
  case src8::stk:
    code.add(ikr_opWF(MOVF, gt_indexed(code, gt_frame_offset(record)), 0, 0));
    return;
  case src8::fsr0:
    code.add(ikr_opWF(MOVF, INDF0sym, 0, 0));
    return;
  case src8::tblptr:
    code.add(ikr_TBLRD());
    code.add(ikr_opWF(MOVF, TABLATsym, 0, 0));
    return;
  }
}

// The register of the destination byte for a MOVFF (after MOVLW k for a
// slot at an offset); TABLAT for TBLPTR.
static okr_operand s_dest_register(code_list &code, dest8 where, const attrib_record &object) {
  switch (where) {
  case dest8::access:
  case dest8::banked:
    return gt_file(object);
  case dest8::stk0:
  case dest8::stk:
    return okr_sfr(gt8_frame_slot(code, where, object));
  case dest8::fsr0:
    return okr_sfr(INDF0sym);
  case dest8::tblptr:
    return okr_sfr(TABLATsym);
  }
  return okr_sfr(nullptr);
}

void gt8_dest_to_file(code_list &code, dest8 where, const attrib_record &object, const okr_operand &to) {
  if (where == dest8::tblptr)
    code.add(ikr_TBLRD());
  okr_operand from = s_dest_register(code, where, object);
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

void gt8_file_to_dest(code_list &code, const okr_operand &from, dest8 where, const attrib_record &object) {
  okr_operand to = s_dest_register(code, where, object);
  code.add(okrMovFFX(1, from, to, code.line, code.file));
  if (where == dest8::tblptr)
    code.add(ikr_TBLWT());
}

void gt8_src_to_file(code_list &code, src8 where, const attrib_record &record, const okr_operand &to) {
  switch (where) {
  case src8::access:
  case src8::banked:
    code.add(okrMovFFX(1, gt_file(record), to, code.line, code.file));
    return;
  case src8::stk0:
    code.add(okrMovFFX(1, okr_sfr(INDF2sym), to, code.line, code.file));
    return;
  case src8::stk: {
    okr_operand from = okr_sfr(gt_indexed(code, gt_frame_offset(record)));
    code.add(okrMovFFX(1, from, to, code.line, code.file));
    return;
  }
  case src8::barg:
    return;
  default:
    _assert("a divisor in memory or in __BARGB0", __FILE__, __LINE__);
  }
}

void gt8_publish(dest8 where) {
  attrib_record &own = attrib_own();
  const attrib_record &object = attrib_kid(0);
  switch (where) {
  case dest8::access:
  case dest8::banked:
    own.loc = object.loc;
    break;
  case dest8::stk0:
    gt_set_frame_offset(own, 0);
    break;
  case dest8::stk:
    gt_set_frame_offset(own, gt_frame_offset(object));
    break;
  default:
    break;
  }
}

field8 gt8_field(dest8 where) {
  const attrib_record &kid = attrib_kid(0);
  KR_ASSERT(kid.bitf.width >= 1 && kid.bitf.width <= 8);
  KR_ASSERT(kid.bitf.offset >= 0 && kid.bitf.offset + kid.bitf.width <= 8);
  return {where == dest8::tblptr ? at::tblptr : at::fsr0, kid.bitf.offset, kid.bitf.width,
          (kid.bitf.flags & 1) != 0};
}

// The field's bits in place in its byte.
static uint32_t s_bits_in_byte(const field8 &field) { return (gk_field_mask(field.width) << field.shift) & 0xFF; }

// The byte that holds the field: INDF0 or TABLAT.
static symbol_t *s_field_byte(const field8 &field) { return field.where == at::tblptr ? TABLATsym : INDF0sym; }

void gt8_field_store(code_list &code, const field8 &field, symbol_t *reg) {
  symbol_t *byte = s_field_byte(field);
  code.add(ikr_opWF(MOVF, reg, 0, 0));
  code.add(ikr_ANDLW(gk_field_mask(field.width)));
  code.add(ikr_MOVWF(reg, 0));
  // The copy goes to PRODH: the bytes after __AARGB0 and __REMB0 are not
  // the compiler's.
  code.add(ikr_MOVWF(PRODLsym, 1));
  for (int32_t i = 0; i < field.shift; i++)
    code.add(ikr_opWF(RLNCF, reg, 0, 1));
  code.add(ikr_MOVLW(0xFF ^ s_bits_in_byte(field)));
  code.add(ikr_opWF(ANDWF, byte, 0, 0));
  code.add(ikr_opWF(IORWF, reg, 0, 0));
  code.add(ikr_MOVWF(byte, 0));
  gk_write_back(code, field.where);
  code.add(ikr_opWF(MOVF, PRODLsym, 1, 0));
  gk_field_sign(code, field);
}
