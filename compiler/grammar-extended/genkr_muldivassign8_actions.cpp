// Pass-2 actions of the 8-bit x *= y (I_MUL8AS, I_MUL8AU), and of x /= c
// and x %= c (I_DIV8AS, I_DIV8AU, I_MOD8AS, I_MOD8AU) for the constants that
// need no division. A product goes through the hardware multiplier, whose
// low byte in PRODL is the product of signed and unsigned bytes alike, and
// is stored back into the object; a constant power of two shifts the object
// in place, the negation of one negates it first (NEGF). A quotient by 1 is
// the object itself, by -1 (signed) its negation, by an unsigned power of
// two a shift right in place; a remainder by 1 (or -1 signed) clears the
// object and is the constant 0, an unsigned remainder by a power of two
// masks it. Every other quotient and remainder is left to the math
// library's rules. A bit-field of several bits is taken out of its byte,
// multiplied, cut to its width and put back.
#include "grammar-extended/genkr_muldivassign8.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_compound8.h"

// The byte operand of an in-place shift of the object: its symbol and
// offset (INDF0, TABLAT behind a pointer).
static symbol_t *s_shift_operand(move_side where, const attrib_record &object, int32_t &offset) {
  offset = where.at(okr_place::access) || where.at(okr_place::banked) ? object.loc.offset : 0;
  return where.at(okr_place::fsr0) ? INDF0sym : where.at(okr_place::tblptr) ? TABLATsym : object.loc.sym;
}

// x *= y: the object's code then W's, or the value's code then the
// object's pointer load; MULWF on the object and its low byte stored back
// (MOVFF PRODL, or through W into a frame byte).
int mda8_product(pcodell_t *node, const mda8_product_row &rule) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  bool value_first = !rule.value.at(okr_place::w);
  code_list code{node->line, node->file,
                 value_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist)};
  if (value_first)
    gk_load_w(code, rule.value, value);
  ga_reach_byte(code, rule.object, object);
  code.add(gk_on_byte(MULWF, rule.object, object));
  if (rule.object.at(okr_place::frame)) {
    code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    code.add(gk_on_byte(MOVWF, {okr_place::frame}, object));
  } else {
    int32_t offset;
    symbol_t *sym = s_shift_operand(rule.object, object, offset);
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), okr_file(sym, offset, false), node->line, node->file));
  }
  gk_write_back(code, rule.object);
  if (!rule.into_prodl)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// Adds an in-place shift of the object by n (`left` or right), on a frame
// byte in its frame form.
static void s_shift(code_list &code, move_side where, const attrib_record &object, int32_t n, bool left) {
  if (where.at(okr_place::frame)) {
    code.add(left ? okrSHL8InPlaceByConst_idx(object.loc.offset, n, code.line, code.file)
                  : okrSHR8InPlaceByConst_idx(object.loc.offset, n, code.line, code.file));
    return;
  }
  int32_t offset;
  symbol_t *sym = s_shift_operand(where, object, offset);
  const okr_operand byte = okr_file(sym, offset, where.at(okr_place::banked));
  code.add(left ? okrSHL8InPlaceByConst(byte, n, code.line, code.file)
                : okrSHR8InPlaceByConst(byte, n, code.line, code.file));
}

// x *= 2^n, or with `negated` x *= -2^n: after the BANKSEL or table read,
// NEGF for the negation, then the shift left by n, and the table write.
// A rule chosen for a constant of neither form stops rather than leave the
// object unchanged.
int mda8_scaled(pcodell_t *node, const mda8_scaled_row &rule) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  int32_t n = log2(rule.negated ? (0x100 - c) & 0xFF : c);
  KR_ASSERT(n >= 0);
  code_list code{node->line, node->file, object.ilist};
  ga_reach_byte(code, rule.object, object);
  if (rule.negated)
    code.add(gk_on_byte(NEGF, rule.object, object));
  s_shift(code, rule.object, object, n, true);
  gk_write_back(code, rule.object);
  gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// x /= c or x %= c for a constant that needs no division (checked, so that
// a rule chosen for another constant stops rather than compute a wrong
// value).
int mda8_quotient(pcodell_t *node, const mda8_quotient_row &rule) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = ga_constant_byte(node, constant_side::right);
  code_list code{node->line, node->file, object.ilist};
  switch (rule.kind) {
  case mda8_quotient_kind::same:
    KR_ASSERT(c == 1);
    break;
  case mda8_quotient_kind::negated:
    KR_ASSERT(c == 0xFF);
    ga_reach_byte(code, rule.object, object);
    code.add(gk_on_byte(NEGF, rule.object, object));
    gk_write_back(code, rule.object);
    break;
  case mda8_quotient_kind::shifted:
    KR_ASSERT(log2(c) >= 0);
    ga_reach_byte(code, rule.object, object);
    s_shift(code, rule.object, object, log2(c), false);
    gk_write_back(code, rule.object);
    break;
  case mda8_quotient_kind::zero:
    KR_ASSERT(c == 1 || (c == 0xFF && node->opcode == I_MOD8AS));
    if (rule.object.at(okr_place::banked))
      ga_reach_byte(code, rule.object, object);
    code.add(gk_on_byte(CLRF, rule.object, object));
    gk_write_back(code, rule.object);
    attrib_own().icnst = 0;
    break;
  case mda8_quotient_kind::masked:
    KR_ASSERT(log2(c) > 0);
    ga_reach_byte(code, rule.object, object);
    code.add(ikr_MOVLW(0xFF >> (8 - log2(c))));
    code.add(ga_byte_op(ANDWF, rule.object, object, 1));
    gk_write_back(code, rule.object);
    break;
  }
  if (rule.kind != mda8_quotient_kind::zero)
    gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A bit-field of several bits *= a byte: the field into W, MULWF of the
// byte, the product's low byte cut to the field's width and put back; the
// new value is left in W.
int mda8_field_product(pcodell_t *node, const mda8_field_row &rule) {
  field8 field = gk_field(rule.object);
  const attrib_record &value = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(0).ilist)};
  gk_field_into_w(code, field);
  ga_reach_byte(code, rule.value, value);
  code.add(gk_on_byte(MULWF, rule.value, value));
  code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  gk_field_store_w(code, field);
  attrib_own().ilist = code.list;
  return 0;
}
