// Pass-2 actions of the 8-bit shifts x << n and x >> n (logical: zeros
// enter) and of the shift-assignments x <<= n and x >>= n.
//
// A shift by a count that is not a constant is a counted loop of one-bit
// steps: the count is first copied where the loop may count it down (the
// free byte at the software stack pointer, PRODL, or a temporary) unless it
// lies in a register of its own (PRODL, TABLAT) or was read from program
// memory into TABLAT; a count of 0 skips the loop. A shift by a constant has
// short sequences of its own for the counts and classes that the rule file
// names; nine of those rules check the count they were chosen for. A
// shift-assign changes the byte in place where it lies: by a constant with
// the in-place helpers (nothing for 0 or for 8 and more), by a count in W or
// in memory with the loop that takes the count modulo 8. A bit-field of
// several bits is taken out into W, shifted there by the count copied to the
// free stack byte, and put back.
#include "grammar-extended/genkr_shift8.h"

#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_compound8.h"
#include "translate/pcodell.h"

// ------------------------------------------------------------ helpers

// `op` with destination d on the value that lies `where` (W as WREG).
static inst *s_on_value(InstType op, move_side where, const attrib_record &value, int32_t d) {
  if (where.at(okr_place::w))
    return ikr_opWF(op, WREGsym, 0, d);
  return ga_byte_op(op, where, value, d);
}

// The count of a constant rule, checked against the one the rule stands for
// before anything is emitted.
static uint32_t s_checked_count(pcodell_t *p, uint32_t want) {
  uint32_t n = ga_constant_byte(p, constant_side::right);
  if (want != 0 && n != want) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 == " + std::to_string(want);
    _assert(text.c_str(), "genkr-shift8", static_cast<unsigned>(p->line));
  }
  return n;
}

// The loop of W shifted one bit at a time through the carry, counted down
// in PRODL: BZ over the loop, BCF STATUS,0, RLCF or RRCF WREG,F,
// DECF PRODL,F, BNZ back to the BCF.
static void s_carry_loop(code_list &code, bool left) {
  code.add(objBZLiteral(5, code.line, code.file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  code.add(ikr_opWF(left ? RLCF : RRCF, WREGsym, 0, 1));
  code.add(ikr_opWF(DECF, PRODLsym, 0, 1));
  code.add(objBNZLiteral(-3, code.line, code.file));
}

// W shifted by the count in the file byte sym+off, counting it down.
static ocode *s_w_by_byte(bool left, symbol_t *sym, int32_t off, int32_t line, const char *file) {
  const okr_operand count = okr_file(sym, off, false);
  return left ? okrSHL8WInPlaceByF(count, line, file) : okrSHR8WInPlaceByF(count, line, file);
}

// The kids' code: kid 0's then kid 1's, or kid 1's first.
static code_list s_kids_code(pcodell_t *p, bool count_first) {
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  return code_list{p->line, p->file,
                   count_first ? reduce_join(k1.ilist, k0.ilist) : reduce_join(k0.ilist, k1.ilist)};
}

// ------------------------------------------------------------ x << y, x >> y

// A shift by the count operand kid 1 of the value kid 0, left in W.
int sh8_by_count(pcodell_t *p, bool left, const sh8_count_row &rule) {
  attrib_record &own = attrib_own();
  const attrib_record &value = attrib_kid(0), &count = attrib_kid(1);
  int32_t line = p->line;
  const char *file = p->file;
  code_list code{line, file};
  switch (rule.how) {
  case sh8_recipe::both_in_w: {
    code.add(count.ilist);
    sAllocTempStorage(&own, 1);
    symbol_t *t = own.loc.sym;
    int32_t o = own.loc.offset;
    code.add(okrBanksel(okr_file(t, o, true), line, file));
    code.add(ikr_MOVWF(t, o));
    code.add(value.ilist);
    code.add(okrBanksel(okr_file(t, o, true), line, file));
    code.add(s_w_by_byte(left, t, o, line, file));
    break;
  }
  case sh8_recipe::count_copied:
    code = s_kids_code(p, true);
    code.add(okrMovFFX(1, attrib_operand(count, false), okr_sfr(INDF1sym), line, file));
    code.add(s_w_by_byte(left, INDF1sym, 0, line, file));
    break;
  case sh8_recipe::count_in_frame:
    code = s_kids_code(p, true);
    code.add(okrMovSF(count.loc.offset, okr_sfr(PRODLsym), line, file));
    code.add(ikr_opWF_idx(MOVF, count.loc.offset, 1));
    s_carry_loop(code, left);
    break;
  case sh8_recipe::value_in_frame:
  case sh8_recipe::value_in_frame_z:
    code = s_kids_code(p, false);
    code.add(ikr_MOVWF(PRODLsym, 0));
    if (rule.how == sh8_recipe::value_in_frame) {
      code.add(ikr_opWF_idx(MOVF, value.loc.offset, 0));
      code.add(ikr_opWF(MOVF, PRODLsym, 0, 1));
    } else {
      // MOVSF leaves the Z flag of the count as it is.
      code.add(okrMovSF(value.loc.offset, okr_sfr(WREGsym), line, file));
    }
    s_carry_loop(code, left);
    break;
  case sh8_recipe::value_in_ram:
    code = s_kids_code(p, false);
    ga_reach_byte(code, rule.value, value);
    code.add(ga_byte_op_w(MOVF, rule.value, value));
    if (rule.count.at(okr_place::fsr0)) {
      code.add(okrMovFFX(1, okr_sfr(INDF0sym), okr_sfr(INDF1sym), line, file));
      code.add(s_w_by_byte(left, INDF1sym, 0, line, file));
    } else if (rule.count.at(okr_place::tblptr)) {
      code.add(ikr_TBLRD());
      code.add(s_w_by_byte(left, TABLATsym, 0, line, file));
    } else {
      code.add(s_w_by_byte(left, count.loc.sym, count.loc.offset, line, file));
    }
    break;
  case sh8_recipe::byte_by_w:
    code = s_kids_code(p, false);
    code.add(okrMovFFX(1, attrib_operand(value, false), okr_sfr(INDF1sym), line, file));
    code.add(left ? okrSHL8InPlaceByW(okr_sfr(INDF1sym), line, file)
                  : okrSHR8InPlaceByW(okr_sfr(INDF1sym), line, file));
    code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    break;
  }
  own.ilist = code.list;
  return 0;
}

// A shift by a constant: kid 0's code, then the rule's instructions.
static int s_by_constant(pcodell_t *p, const sh8_const_row &rule) {
  s_checked_count(p, rule.check);
  const attrib_record &value = attrib_kid(0);
  code_list code{p->line, p->file, value.ilist};
  ga_reach_byte(code, rule.value, value);
  for (const sh8_step &s : rule.steps) {
    if (s.op == NOP)
      break;
    if (s.op == ANDLW)
      code.add(ikr_ANDLW(s.arg));
    else if (s.arg == kValue)
      code.add(s_on_value(s.op, rule.value, value, 0));
    else
      code.add(ikr_opWF(s.op, WREGsym, 0, s.arg == kWToF ? 1 : 0));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// W << n into PRODL, n kid 1's integer constant (its low byte).
int sh8_product(pcodell_t *p) {
  code_list code = s_kids_code(p, true);
  code.add(okrSHL8WbyConst(attrib_kid(1).icnst & 0xFF, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// ------------------------------------------------------------ x <<= y, x >>= y

// The file byte that an object lying `where` is shifted in (not a frame
// byte): its location, INDF0, or TABLAT after the table read.
static void s_object_byte(move_side where, const attrib_record &object, symbol_t *&sym, int32_t &off) {
  off = 0;
  if (where.at(okr_place::fsr0))
    sym = INDF0sym;
  else if (where.at(okr_place::tblptr))
    sym = TABLATsym;
  else {
    sym = object.loc.sym;
    off = object.loc.offset;
  }
}

// A bit-field of several bits shifted by the byte count kid 1: the field
// into W (sign-extended for a signed field), shifted there by the count
// copied to the free stack byte, and put back; its new value left in W.
static int s_field_assign(pcodell_t *p, const sh8_assign_row &rule, bool left) {
  field8 field = gk_field(rule.object);
  const attrib_record &count = attrib_kid(1);
  code_list code = s_kids_code(p, true);
  gk_field_into_w(code, field);
  code.add(okrMovFFX(1, attrib_operand(count, false), okr_sfr(INDF1sym), p->line, p->file));
  code.add(s_w_by_byte(left, INDF1sym, 0, p->line, p->file));
  code.add(ikr_MOVWF(PRODLsym, 0));
  code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  gk_field_store_w(code, field);
  attrib_own().ilist = code.list;
  return 0;
}

// The object kid 0 shifted in place by the constant leaf, by W (kid 1
// computed last) or by the byte kid 1 (loaded into W after the object's
// pointer); the object is the expression's value.
int sh8_assign(pcodell_t *p, const sh8_assign_row &rule, bool left) {
  if (rule.field)
    return s_field_assign(p, rule, left);
  const attrib_record &object = attrib_kid(0);
  int32_t line = p->line;
  const char *file = p->file;
  code_list code{line, file};
  uint32_t n = 0;
  if (rule.count.at(okr_place::constant, move_form::literal)) {
    n = ga_constant_byte(p, constant_side::right);
    code.add(object.ilist);
  } else {
    code = s_kids_code(p, !rule.count.at(okr_place::w));
    if (!rule.count.at(okr_place::w))
      gk_load_w(code, rule.count, attrib_kid(1));
  }
  ga_reach_byte(code, rule.object, object);
  if (rule.object.at(okr_place::frame)) {
    int32_t k = object.loc.offset;
    code.add(left ? okrSHL8InPlaceByConst_idx(k, static_cast<int32_t>(n), line, file)
                  : okrSHR8InPlaceByConst_idx(k, static_cast<int32_t>(n), line, file));
  } else {
    symbol_t *sym;
    int32_t off;
    s_object_byte(rule.object, object, sym, off);
    const okr_operand byte = okr_file(sym, off, rule.object.at(okr_place::banked));
    if (rule.count.at(okr_place::constant, move_form::literal))
      code.add(left ? okrSHL8InPlaceByConst(byte, static_cast<int32_t>(n), line, file)
                    : okrSHR8InPlaceByConst(byte, static_cast<int32_t>(n), line, file));
    else
      code.add(left ? okrSHL8InPlaceByW(byte, line, file) : okrSHR8InPlaceByW(byte, line, file));
  }
  gk_write_back(code, rule.object);
  gk_publish_object(rule.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A one-bit field in banked RAM shifted by a constant: cleared (BANKSEL,
// BCF), except that a signed field shifted right keeps its value (0 or -1);
// a count of 0 leaves the field as it is.
int sh8_one_bit(pcodell_t *p, bool left) {
  const attrib_record &field = attrib_kid(0);
  uint32_t n = ga_constant_byte(p, constant_side::right);
  code_list code{p->line, p->file, field.ilist};
  bool keeps = !left && (field.bitf.flags & 1) != 0;
  if (n != 0 && !keeps) {
    code.add(okrBanksel(attrib_operand(field, true), p->line, p->file));
    code.add(ikr_BCF(field.loc.sym, field.loc.offset, field.bitf.offset));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// A shift by a constant, by the short sequence of its row.
int sh8_const(pcodell_t *p, const sh8_const_row &row) { return s_by_constant(p, row); }
