// Pass-2 actions of the 8-bit compound assignments x += y, x &= y, x |= y,
// x ^= y (I_cop8A, the sub-operator saying which) and x -= y (I_SUB8A). The
// object is changed in place by one byte instruction with the result in the
// object: a variable in the access bank or in a bank (after a BANKSEL), a
// stack-frame byte, the byte at FSR0, or the program-memory byte at TBLPTR
// between the table read TBLRD* and the table write TBLWT*. The value is in
// W, or in a byte that the rule loads into W. A constant with a short form
// of its own sets, clears or toggles one bit, writes the whole byte
// (SETF, CLRF), steps it (INCF, DECF), complements it (COMF) or leaves it
// as it is; those rules check the node they were chosen for before they
// emit anything. A bit-field of several bits is taken out of its byte into
// W, combined there, and put back; a one-bit field is set, cleared or
// toggled as bit 0 of the constant decides.
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_compound8.h"

// Kid 0's code (the object), then kid 1's (W); or, when the object lies
// behind a pointer, kid 1's code first so that the pointer is loaded last.
static code_list s_kids_code(pcodell_t *node, bool value_first) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  ocode *list = value_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist);
  return code_list{node->line, node->file, list};
}

// x op= y with y in W or in a byte: op x,F (op x,W and MOVWF x for a result
// in W), after the load of y and the BANKSEL or table read of x.
int c8_general(pcodell_t *node, const compound8_general &rule) {
  const attrib_record &object = attrib_kid(0);
  code_list code = s_kids_code(node, !rule.value.at(okr_place::w));
  if (!rule.value.at(okr_place::w))
    gk_load_w(code, rule.value, attrib_kid(1));
  ga_reach_byte(code, rule.object, object);
  code.add(ga_byte_op(gk_assign_op(node), rule.object, object, rule.into_w ? 0 : 1));
  if (rule.into_w)
    code.add(gk_on_byte(MOVWF, rule.object, object));
  gk_write_back(code, rule.object);
  if (!rule.into_w)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// Checks that the node is the operator and constant that `form` stands for;
// returns the constant.
static uint32_t s_check(pcodell_t *node, const special8_form &form) {
  uint32_t c = ga_constant_byte(node, constant_side::right);
  gk_check_special(node, form, c);
  return c;
}

// x op= c for a constant with a short form: one bit set, cleared or
// toggled, the byte written whole or changed in place, or nothing.
int c8_special(pcodell_t *node, const compound8_special &rule) {
  const special8_form &form = gk_special_form(rule.form);
  uint32_t c = s_check(node, form);
  const attrib_record &object = attrib_kid(0);
  code_list code{node->line, node->file, object.ilist};
  if (form.op == NOP) {
    if (rule.object.at(okr_place::tblptr) && rule.result == compound8_outcome::object)
      code.add(ikr_TBLRD());
  } else {
    if (form.op == SETF || form.op == CLRF) {
      if (rule.object.at(okr_place::banked))
        ga_reach_byte(code, rule.object, object);
      code.add(gk_on_byte(form.op, rule.object, object));
    } else {
      ga_reach_byte(code, rule.object, object);
      if (form.op == BSF || form.op == BTG)
        code.add(gk_bit_of_byte(form.op, rule.object, object, log2(c)));
      else if (form.op == BCF)
        code.add(gk_bit_of_byte(form.op, rule.object, object, log2(c ^ 0xFF)));
      else
        code.add(ga_byte_op(form.op, rule.object, object, 1));
    }
    gk_write_back(code, rule.object);
  }
  if (rule.result == compound8_outcome::constant)
    attrib_own().icnst = static_cast<int32_t>(form.result);
  else if (rule.result == compound8_outcome::object)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A frame byte &= c (`op` BCF: each bit clear in c cleared) or |= c (BSF:
// each bit set in c set), bit 0 first.
int c8_frame_bits(pcodell_t *node, InstType op) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  code_list code{node->line, node->file, object.ilist};
  for (int32_t bit = 0; bit < 8; bit++)
    if ((((c >> bit) & 1) != 0) == (op == BSF))
      code.add(gk_bit_of_byte(op, {okr_place::frame}, object, bit));
  gk_publish_object({okr_place::frame});
  attrib_own().ilist = code.list;
  return 0;
}

// Own takes kid 0's bit words, and with `place` its location too.
static void s_publish_bits(bool place) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.bitf = kid.bitf;
  if (place)
    own.loc = kid.loc;
}

// A one-bit field op= c: BSF, BCF or BTG of its bit as the sub-operator and
// bit 0 of c decide, or nothing; a banked byte's BANKSEL goes with the bit
// instruction.
int c8_one_bit(pcodell_t *node, const compound8_one_bit &rule) {
  const attrib_record &field = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  uint32_t cop = node->data.expr.cop;
  int32_t line = node->line;
  const char *file = node->file;
  code_list code{line, file, field.ilist};
  ocode *change = nullptr;
  if (rule.object.at(okr_place::frame)) {
    change = okrcopBitfieldOneLiteral_idx(cop, field.loc.offset, field.bitf.offset, c, line, file);
  } else {
    const okr_operand byte = rule.object.at(okr_place::fsr0)
                                 ? okr_fsr0()
                                 : attrib_operand(field, rule.object.at(okr_place::banked));
    change = okrcopBitfieldOneLiteral(cop, byte, field.bitf.offset, c, line, file);
    if (change && rule.object.at(okr_place::banked))
      code.add(okrBanksel(okr_file(field.loc.sym, field.loc.offset, true), line, file));
  }
  code.add(change);
  s_publish_bits(rule.place);
  attrib_own().ilist = code.list;
  return 0;
}

// A one-bit field -= c, c odd (checked): BTG of its bit.
int c8_one_bit_toggle(pcodell_t *node, move_side where) {
  const attrib_record &field = attrib_kid(0);
  KR_ASSERT((ga_constant_byte(node, constant_side::right) & 1) == 1);
  code_list code{node->line, node->file, field.ilist};
  ga_reach_byte(code, where, field);
  code.add(gk_bit_of_byte(BTG, where, field, field.bitf.offset));
  attrib_own().ilist = code.list;
  return 0;
}

// A bit-field of several bits op= a byte: the field into W, combined with
// the byte (a subtraction with the carry set: field minus byte), and put
// back; the new value is left in W.
int c8_field(pcodell_t *node, const compound8_field &rule) {
  field8 field = gk_field(rule.object);
  const attrib_record &value = attrib_kid(1);
  code_list code = s_kids_code(node, true);
  gk_field_into_w(code, field);
  ga_reach_byte(code, rule.value, value);
  InstType op = gk_assign_op(node);
  if (op == SUBWF) {
    code.add(ikr_BSF(STATUSsym, 0, 0));
    op = SUBFWB;
  }
  code.add(ga_byte_op(op, rule.value, value, 0));
  gk_field_store_w(code, field);
  attrib_own().ilist = code.list;
  return 0;
}
