// Pass-2 actions of the traditional grammar's 8-bit x += y, x &= y, x |= y,
// x ^= y (I_cop8A, the sub-operator saying which) and x -= y (I_SUB8A) whose
// destination is a frame slot, the byte at FSR0, the program-memory byte
// at TBLPTR, a variable in the access bank whose new value is wanted in W,
// or a one-bit field. The destination is changed in place: a slot at offset
// 0 directly through INDF2; a slot at another offset through a copy in the
// free byte at the stack pointer (INDF1), since W holds the slot's offset
// while PLUSW2 reaches it; the byte at TBLPTR between TBLRD* and TBLWT*.
// Constants with a short form of their own set, clear or toggle bits, write
// the whole byte, step it or leave it, after a check that the rule was
// chosen for the node's operator and constant.
#include "grammar-traditional/genkr_arith_assign8_rows.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith_assign8.h"

// Adds op f,d: the I_cop8A instruction of the node's sub-operator, or SUBWF
// (f minus W) for I_SUB8A.
static void s_op(code_list &code, const pcodell_t *node, const okr_operand &f, int32_t d) {
  if (node->opcode == I_SUB8A)
    code.add(ikr_opWF(SUBWF, f.sym, f.off, d));
  else
    code.add(okrcopWF(node->data.expr.cop, f, d, code.line, code.file));
}

// x op= y, y in W or loaded into W: on the slot at offset 0, the byte at
// FSR0 or TABLAT directly; on a slot at an offset through its copy in
// INDF1; into W the result is stored from W.
int aa8_general(pcodell_t *node, const aa8_general_row &row) {
  const attrib_record &object = attrib_kid(0);
  bool pointer = row.object.place == okr_place::fsr0 || row.object.place == okr_place::tblptr;
  code_list code = gt8_kids_code(node, pointer);
  okr_operand f = okr_sfr(nullptr);
  switch (row.object.place) {
  case okr_place::access:
    f = gt_file(object);
    break;
  case okr_place::frame:
    if (gt_at_base(row.object)) {
      f = okr_sfr(INDF2sym);
    } else {
      f = okr_sfr(INDF1sym);
      gt8_dest_to_file(code, row.object, object, f);
    }
    break;
  case okr_place::fsr0:
    f = okr_sfr(INDF0sym);
    break;
  case okr_place::tblptr:
    f = okr_sfr(TABLATsym);
    break;
  default:
    _assert("a destination of the 8-bit compound forms", __FILE__, __LINE__);
  }
  gt8_load_w(code, row.value, attrib_kid(1));
  if (row.object.place == okr_place::tblptr)
    code.add(ikr_TBLRD());
  s_op(code, node, f, row.into_w ? 0 : 1);
  if (row.into_w)
    code.add(ikr_MOVWF(f.sym, f.off));
  if (row.object.place == okr_place::tblptr)
    code.add(ikr_TBLWT());
  if (gt_is_indexed(row.object))
    gt8_file_to_dest(code, okr_sfr(INDF1sym), kGt8Indexed, object);
  if (row.object.place == okr_place::access)
    attrib_own().loc = object.loc;
  else if (!row.into_w)
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// x &= c (BCF of every bit that is 0 in c) or x |= c (BSF of every bit that
// is 1) on a slot at an offset, after MOVLW of the offset; the sub-operator
// is checked first.
int aa8_bits(pcodell_t *node, uint32_t cop) {
  KR_ASSERT(node->data.expr.cop == cop);
  const attrib_record &object = attrib_kid(0);
  uint32_t c = gt8_constant(node);
  code_list code{node->line, node->file, object.ilist};
  code.add(ikr_MOVLW(gt_frame_offset(object) & 0xFF));
  for (int32_t bit = 0; bit < 8; bit++) {
    bool set = ((c >> bit) & 1) != 0;
    if (cop == B_AND && !set)
      code.add(ikr_BCF(PLUSW2sym, 0, bit));
    else if (cop == B_OR && set)
      code.add(ikr_BSF(PLUSW2sym, 0, bit));
  }
  gt8_publish(kGt8Indexed);
  attrib_own().ilist = code.list;
  return 0;
}

// A special constant on a frame slot, checked (operator, then constant)
// before anything is emitted: the one instruction on INDF2, or on PLUSW2
// after MOVLW of the offset; nothing at all for a constant that leaves the
// slot as it is.
int aa8_special(pcodell_t *node, const aa8_special_row &row) {
  const special8_form &form = gk_special_form(row.form);
  const attrib_record &object = attrib_kid(0);
  KR_ASSERT(node->opcode == form.opcode);
  uint32_t c = gt8_constant(node);
  gk_check_special(node, form, c);
  int32_t bit = form.kind == special8_test::one_set     ? log2(c)
                : form.kind == special8_test::one_clear ? log2(c ^ 0xFF)
                                                        : 0;
  code_list code{node->line, node->file, object.ilist};
  if (form.op != NOP) {
    symbol_t *slot = gt8_frame_slot(code, row.object, object);
    code.add(ikr_on_file(form.op, slot, 0, ikr_has_destination(form.op) ? 1 : bit));
  }
  if (row.constant_result)
    attrib_own().icnst = form.op == SETF ? 0xFF : 0;
  else
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// The byte of a one-bit field as an operand, after what reaches it: MOVLW
// of the offset for a frame byte, BANKSEL for a banked one.
static okr_operand s_field_byte(code_list &code, const gt_where &where, const attrib_record &field) {
  switch (where.place) {
  case okr_place::frame:
    KR_ASSERT(gt_is_indexed(where));
    return okr_sfr(gt_indexed(code, gt_frame_offset(field)));
  case okr_place::banked:
    code.add(okrBanksel(gt_banked(field), code.line, code.file));
    return gt_banked(field);
  case okr_place::access:
    return gt_file(field);
  case okr_place::fsr0:
    return okr_fsr0();
  default:
    _assert("the byte of a one-bit field", __FILE__, __LINE__);
  }
}

// A one-bit field op= c: the byte's addressing, then BTG, BCF or BSF as bit
// 0 of c and the sub-operator decide, or nothing more.
int aa8_one_bit(pcodell_t *node, const aa8_one_bit_row &row) {
  const attrib_record &field = attrib_kid(0);
  code_list code{node->line, node->file, field.ilist};
  okr_operand byte = s_field_byte(code, row.object, field);
  code.add(okrcopBitfieldOneLiteral(node->data.expr.cop, byte, field.bitf.offset, gt8_constant(node), node->line,
                                    node->file));
  attrib_record &own = attrib_own();
  own.bitf = field.bitf;
  if (row.place)
    own.loc = field.loc;
  own.ilist = code.list;
  return 0;
}

// A one-bit field -= c: an odd c toggles the bit; an even c leaves the field
// as it is and emits nothing.
int aa8_one_bit_minus(pcodell_t *node, const gt_where &where) {
  const attrib_record &field = attrib_kid(0);
  code_list code{node->line, node->file, field.ilist};
  if (gt8_constant(node) & 1) {
    okr_operand byte = s_field_byte(code, where, field);
    code.add(ikr_BTG(byte.location_symbol(), byte.off, field.bitf.offset));
  }
  attrib_own().ilist = code.list;
  return 0;
}
