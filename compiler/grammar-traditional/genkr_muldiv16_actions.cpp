// Pass-0 and pass-2 actions of the traditional grammar's 16-bit
// multiplication, division and remainder. Most go through the math
// library: one operand is already in its register pair (__AARGB1 or
// __BARGB1), the other is copied from memory into the other pair, the
// routine is called and the result left in the registers; a signed
// remainder is negated when the divisor is negative, the divisor's sign
// read from its own storage or from TABLAT. The rest is done in line: the
// product of two variables with the hardware multiplier, a frame value
// times -1, a zero-extended byte times or divided by 2, W times a byte
// constant, the high byte of a quotient by 256 (no code), and a quotient
// or remainder by a constant worked on the target in place.
#include "grammar-traditional/genkr_muldiv16.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith_wide.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// Whether a result variable needs its bank selected.
constexpr bool kBanked = true;
constexpr bool kAccess = false;

// The grammar file the rules come from, named by the constant re-checks.
constexpr const char *kRuleFile = "genkr-arithmetic16";

} // namespace

// The routine of an operation.
static symbol_t *s_routine(tmd16_op op, bool is_signed) {
  if (op == tmd16_op::mul)
    return is_signed ? FXM1616Ssym : FXM1616Usym;
  return is_signed ? FXD1616Ssym : FXD1616Usym;
}

// The two bytes of the memory operand into the register `to` and the one
// above it. A value at the
// frame base whose high byte is tested after the call is read with INDF2
// for that byte, which leaves FSR2 one byte up until the test.
static void s_copy_operand(code_list &code, const attrib_record &m, const gt_where &memory, const okr_operand &to,
                           bool keep_fsr2_up) {
  if (memory.place != okr_place::frame) {
    code.add(okrMovFFX(2, gt_file(m), to, code.line, code.file));
  } else if (memory.reach == gt_reach::walk) {
    code.add(okrMovFFX(1, okr_sfr(POSTINC2sym), to, code.line, code.file));
    code.add(okrMovFFX(1, okr_sfr(keep_fsr2_up ? INDF2sym : POSTDEC2sym), to.byte(1), code.line, code.file));
  } else {
    KR_ASSERT(memory.reach == gt_reach::indexed);
    for (int32_t i = 0; i < 2; i++) {
      symbol_t *reg = gt_indexed(code, gt_frame_offset(m) + i);
      code.add(okrMovFFX(1, okr_sfr(reg), to.byte(i), code.line, code.file));
    }
  }
}

// The test of the divisor's sign bit, a branch over the negation of the
// remainder when it is clear, and the negation: NEGF, COMF, MOVLW 0 and
// ADDWFC on __REMB1.
static void s_remainder_fixup(code_list &code, const tmd16_row &row, const attrib_record &m) {
  constexpr int32_t kOverNegation = 5;
  if (row.reg_group == lib_group::barg) {
    code.add(okrBitTestSkip(false, okr_sfr(TABLATsym), 7, kOverNegation, code.line, code.file));
  } else {
    switch (row.memory.place) {
    case okr_place::access:
      code.add(okrBitTestSkip(false, okr_file(m.loc.sym, m.loc.offset + 1, false), 7, kOverNegation, code.line,
                              code.file));
      break;
    case okr_place::banked:
      code.add(okrBanksel(gt_banked(m), code.line, code.file));
      code.add(okrBitTestSkip(false, okr_file(m.loc.sym, m.loc.offset + 1, true), 7, kOverNegation, code.line,
                              code.file));
      break;
    default:
      if (row.memory.reach == gt_reach::walk) {
        // Reading POSTDEC2 brings FSR2 back to the frame base.
        code.add(okrBitTestSkip(false, okr_sfr(POSTDEC2sym), 7, kOverNegation, code.line, code.file));
      } else {
        symbol_t *reg = gt_indexed(code, gt_frame_offset(m) + 1);
        code.add(okrBitTestSkip(false, okr_sfr(reg), 7, kOverNegation, code.line, code.file));
      }
      break;
    }
  }
  code.add(ikr_NEGF(REMB1sym, 0));
  code.add(ikr_opWF(COMF, REMB1sym, 1, 1));
  code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(ADDWFC, REMB1sym, 1, 1));
}

// A library rule: the memory operand's code, then the register operand's
// (so that no call in the former overwrites the latter), the memory
// operand into the other pair, the call, and for a signed remainder the
// sign fix-up. The own location names the result's first register.
int tmd16_library(pcodell_t *p, const tmd16_row &row) {
  const attrib_record &m = attrib_kid(1 - row.reg_kid), &r = attrib_kid(row.reg_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(m.ilist);
  code.add(r.ilist);
  lib_group other = row.reg_group == lib_group::aarg ? lib_group::barg : lib_group::aarg;
  bool signed_remainder = row.op == tmd16_op::mod && row.is_signed;
  s_copy_operand(code, m, row.memory, okr_sfr(gt_library_register(other, 2)),
                 signed_remainder && row.reg_group == lib_group::aarg);
  // A divisor already in the registers leaves its sign in TABLAT, which
  // the call keeps.
  if (signed_remainder && row.reg_group == lib_group::barg)
    code.add(okrMovFFX(1, okr_sfr(BARGB1sym, 1), okr_sfr(TABLATsym), p->line, p->file));
  code.add(okrCallCMATHKR(s_routine(row.op, row.is_signed), p->line, p->file));
  if (signed_remainder)
    s_remainder_fixup(code, row, m);
  own.ilist = code.list;
  switch (row.op) {
  case tmd16_op::mul:
    own.loc = {gt_library_register(lib_group::aarg, 4), 0};
    break;
  case tmd16_op::div:
    own.loc = {gt_library_register(lib_group::aarg, 2), 0};
    break;
  case tmd16_op::mod:
    own.loc = {gt_library_register(lib_group::rem, 2), 0};
    break;
  }
  return 0;
}

// A signed quotient into the target: the divisor's code (which may call
// the library itself), then the dividend's in __AARGB1, the divisor into
// __BARGB1, the call, and the quotient copied to the target.
int tmd16_quotient_into_target(pcodell_t *p, const gt_where &memory) {
  const attrib_record &dividend = attrib_kid(0), &divisor = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(divisor.ilist);
  code.add(dividend.ilist);
  s_copy_operand(code, divisor, memory, okr_sfr(BARGB1sym), false);
  code.add(okrCallCMATHKR(FXD1616Ssym, p->line, p->file));
  code.add(okrMovFFX(2, okr_sfr(AARGB1sym), gt_file(own), p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// x * y into the banked target with the hardware multiplier: both kids'
// code, BANKSEL x, then the three partial products.
int tmd16_product_of_two(pcodell_t *p) {
  const attrib_record &x = attrib_kid(0), &y = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(x.ilist);
  code.add(y.ilist);
  code.add(okrBanksel(gt_banked(x), p->line, p->file));
  code.add(
      okrMul16(attrib_operand(own, true), attrib_operand(x, false), attrib_operand(y, false), p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// A frame value times -1: copied into the access target T and negated
// there (the carry of NEGF added into the complemented high byte).
int tmd16_frame_negated(pcodell_t *p, const gt_where &memory) {
  const attrib_record &x = attrib_kid(0);
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(x.ilist);
  s_copy_operand(code, x, memory, gt_file(own), false);
  bool at_base = memory.reach == gt_reach::walk;
  if (at_base)
    code.add(ikr_MOVLW(0));
  code.add(ikr_NEGF(t, o));
  code.add(ikr_opWF(COMF, t, o + 1, 1));
  if (!at_base)
    code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(ADDWFC, t, o + 1, 1));
  own.ilist = code.list;
  return 0;
}

// A zero-extended byte times 2 into the target: the byte rotated left
// through the carry into W, bit 0 (the stale carry) cleared, and the carry
// out of bit 7 rotated into the cleared high byte. CLRF and ANDLW leave
// the carry alone.
int tmd16_byte_doubled(pcodell_t *p, const gt_where &where, okr_place target) {
  const attrib_record &x = attrib_kid(0);
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(x.ilist);
  if (target == okr_place::banked)
    code.add(okrBanksel(okr_file(t, o, true), p->line, p->file));
  if (where.place == okr_place::fsr0) {
    code.add(ikr_opWF(RLCF, INDF0sym, 0, 0));
    code.add(ikr_CLRF(t, o + 1));
  } else {
    symbol_t *byte = WREGsym;
    if (where.place == okr_place::frame)
      byte = where.reach == gt_reach::walk ? INDF2sym : gt_indexed(code, gt_frame_offset(x));
    code.add(ikr_CLRF(t, o + 1));
    code.add(ikr_opWF(RLCF, byte, 0, 0));
  }
  code.add(ikr_ANDLW(0xFE));
  code.add(ikr_opWF(RLCF, t, o + 1, 1));
  code.add(ikr_MOVWF(t, o));
  own.ilist = code.list;
  return 0;
}

// A zero-extended byte in W divided by 2 into the target (signed and
// unsigned alike, the dividend being non-negative): the high byte cleared,
// W rotated right with bit 7 cleared, and stored.
int tmd16_byte_halved(pcodell_t *p, okr_place target) {
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (target == okr_place::banked)
    code.add(okrBanksel(okr_file(t, o, true), p->line, p->file));
  code.add(ikr_CLRF(t, o + 1));
  code.add(ikr_opWF(RRCF, WREGsym, 0, 0));
  code.add(ikr_ANDLW(0x7F));
  code.add(ikr_MOVWF(t, o));
  own.ilist = code.list;
  return 0;
}

// A zero-extended byte in W times a byte constant: MULLW, the product in
// PRODH:PRODL. A rule forced for a constant above 0xFF stops here.
int tmd16_byte_times_constant(pcodell_t *p) {
  if ((RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & 0xff00) != 0)
    _assert("(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & 0xff00) == 0", kRuleFile, __LINE__);
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  code.add(ikr_MULLW(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & 0xFF));
  attrib_own().ilist = code.list;
  return 0;
}

// (char)(x / 256): no code; the result is x's high byte where it lies,
// kid 0's record with its offset (or frame offset) one up. A rule forced
// for another divisor stops here.
int tmd16_high_byte(pcodell_t *p) {
  if (RIGHT_CHILD(LEFT_CHILD(p))->data.expr.cnst.value.value.int16 != 256)
    _assert("RIGHT_CHILD(LEFT_CHILD(p))->data.expr.cnst.value.value.int16 == 256", kRuleFile, __LINE__);
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.offset += 1;
  return 0;
}

// The target T, into which kid 0 computed the dividend, divided (or its
// remainder taken) in place by kid 1's constant cut to 16 bits.
int tmd16_by_constant(pcodell_t *p, tmd16_op op, bool is_signed, okr_place target) {
  const attrib_record &x = attrib_kid(0), &k = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(k.ilist);
  code.add(x.ilist);
  int32_t c = static_cast<int16_t>(k.icnst & 0xFFFF);
  code.add(
      op == tmd16_op::div
          ? okrDIV16A_Iconst(is_signed, attrib_operand(own, target == okr_place::banked), c, p->line, p->file)
          : okrMOD16A_Iconst(is_signed, attrib_operand(own, target == okr_place::banked), c, p->line, p->file));
  own.ilist = code.list;
  return 0;
}
