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

// The operation of a library rule, which picks its routine.
enum class lib_op : uint8_t { mul, div, mod };

// Where the memory operand of a library rule lies.
enum class mem_at : uint8_t {
  access, // v16ram8 at its location
  banked, // v16ram16 at its location, bank-selected where it is tested
  base,   // v16stk0, walked by POSTINC2 and POSTDEC2
  frame,  // v16stk at frame offset k, each byte by MOVLW and PLUSW2
};

// One library rule: its operation and signedness, the kid already in its
// register pair and that pair, and where the other operand lies.
struct library_row {
  int rule;
  lib_op op;
  bool is_signed;
  int8_t reg_kid;
  lib_group reg_group;
  mem_at memory;
};

constexpr lib_group A = lib_group::aarg;
constexpr lib_group B = lib_group::barg;

const library_row kLibrary[] = {
    // aarg32: I_MUL16S / I_MUL16U
    {1093, lib_op::mul, true, 0, A, mem_at::banked},  {1094, lib_op::mul, true, 0, A, mem_at::base},
    {1095, lib_op::mul, true, 0, A, mem_at::frame},   {1096, lib_op::mul, true, 1, A, mem_at::banked},
    {1097, lib_op::mul, true, 1, A, mem_at::base},    {1098, lib_op::mul, true, 1, A, mem_at::frame},
    {1099, lib_op::mul, true, 0, B, mem_at::banked},  {1100, lib_op::mul, true, 0, B, mem_at::base},
    {1101, lib_op::mul, true, 0, B, mem_at::frame},   {1102, lib_op::mul, true, 1, B, mem_at::banked},
    {1103, lib_op::mul, true, 1, B, mem_at::base},    {1104, lib_op::mul, true, 1, B, mem_at::frame},
    {1122, lib_op::mul, false, 0, A, mem_at::banked}, {1123, lib_op::mul, false, 0, A, mem_at::base},
    {1124, lib_op::mul, false, 0, A, mem_at::frame},  {1125, lib_op::mul, false, 1, A, mem_at::banked},
    {1126, lib_op::mul, false, 1, A, mem_at::base},   {1127, lib_op::mul, false, 1, A, mem_at::frame},
    {1128, lib_op::mul, false, 0, B, mem_at::banked}, {1129, lib_op::mul, false, 0, B, mem_at::base},
    {1130, lib_op::mul, false, 0, B, mem_at::frame},  {1131, lib_op::mul, false, 1, B, mem_at::banked},
    {1132, lib_op::mul, false, 1, B, mem_at::base},   {1133, lib_op::mul, false, 1, B, mem_at::frame},
    // aarg16: I_DIV16S / I_DIV16U
    {1139, lib_op::div, true, 0, A, mem_at::banked},  {1140, lib_op::div, true, 0, A, mem_at::base},
    {1141, lib_op::div, true, 0, A, mem_at::frame},   {1142, lib_op::div, true, 1, B, mem_at::banked},
    {1143, lib_op::div, true, 1, B, mem_at::base},    {1144, lib_op::div, true, 1, B, mem_at::frame},
    {1154, lib_op::div, false, 0, A, mem_at::banked}, {1155, lib_op::div, false, 0, A, mem_at::base},
    {1156, lib_op::div, false, 0, A, mem_at::frame},  {1157, lib_op::div, false, 1, B, mem_at::banked},
    {1158, lib_op::div, false, 1, B, mem_at::base},   {1159, lib_op::div, false, 1, B, mem_at::frame},
    // rem16: I_MOD16S / I_MOD16U
    {1167, lib_op::mod, true, 0, A, mem_at::access},  {1168, lib_op::mod, true, 0, A, mem_at::banked},
    {1169, lib_op::mod, true, 0, A, mem_at::base},    {1170, lib_op::mod, true, 0, A, mem_at::frame},
    {1171, lib_op::mod, true, 1, B, mem_at::banked},  {1172, lib_op::mod, true, 1, B, mem_at::base},
    {1173, lib_op::mod, true, 1, B, mem_at::frame},   {1176, lib_op::mod, false, 0, A, mem_at::banked},
    {1177, lib_op::mod, false, 0, A, mem_at::base},   {1178, lib_op::mod, false, 0, A, mem_at::frame},
    {1179, lib_op::mod, false, 1, B, mem_at::banked}, {1180, lib_op::mod, false, 1, B, mem_at::base},
    {1181, lib_op::mod, false, 1, B, mem_at::frame},
};

// Whether a result variable needs its bank selected.
constexpr bool kBanked = true;
constexpr bool kAccess = false;

// Where the byte that a rule doubles lies.
enum class byte_at : uint8_t { w, frame, base, fsr0 };

// The grammar file the rules come from, named by the constant re-checks.
constexpr const char *kRuleFile = "genkr-arithmetic16";

} // namespace

// The routine of an operation.
static symbol_t *s_routine(lib_op op, bool is_signed) {
  if (op == lib_op::mul)
    return is_signed ? FXM1616Ssym : FXM1616Usym;
  return is_signed ? FXD1616Ssym : FXD1616Usym;
}

// The two bytes of the memory operand into r+o and r+o+1. A value at the
// frame base whose high byte is tested after the call is read with INDF2
// for that byte, which leaves FSR2 one byte up until the test.
static void s_copy_operand(code_list &code, const attrib_record &m, mem_at memory, symbol_t *r, int32_t o,
                           bool keep_fsr2_up) {
  switch (memory) {
  case mem_at::access:
  case mem_at::banked:
    code.add(okrMovFFX(2, m.loc.sym, m.loc.offset, r, o, code.line, code.file));
    break;
  case mem_at::base:
    code.add(okrMovFFX(1, POSTINC2sym, 0, r, o, code.line, code.file));
    code.add(okrMovFFX(1, keep_fsr2_up ? INDF2sym : POSTDEC2sym, 0, r, o + 1, code.line, code.file));
    break;
  case mem_at::frame:
    for (int32_t i = 0; i < 2; i++) {
      symbol_t *reg = gt_indexed(code, gt_frame_offset(m) + i);
      code.add(okrMovFFX(1, reg, 0, r, o + i, code.line, code.file));
    }
    break;
  }
}

// The test of the divisor's sign bit, a branch over the negation of the
// remainder when it is clear, and the negation: NEGF, COMF, MOVLW 0 and
// ADDWFC on __REMB1.
static void s_remainder_fixup(code_list &code, const library_row &row, const attrib_record &m) {
  constexpr int32_t kOverNegation = 5;
  if (row.reg_group == lib_group::barg) {
    code.add(objBTFBCLiteral(TABLATsym, 0, 0, 7, kOverNegation, code.line, code.file));
  } else {
    switch (row.memory) {
    case mem_at::access:
      code.add(objBTFBCLiteral(m.loc.sym, m.loc.offset + 1, 0, 7, kOverNegation, code.line, code.file));
      break;
    case mem_at::banked:
      code.add(okrBanksel(m.loc.sym, m.loc.offset, code.line, code.file));
      code.add(objBTFBCLiteral(m.loc.sym, m.loc.offset + 1, 1, 7, kOverNegation, code.line, code.file));
      break;
    case mem_at::base:
      // Reading POSTDEC2 brings FSR2 back to the frame base.
      code.add(objBTFBCLiteral(POSTDEC2sym, 0, 0, 7, kOverNegation, code.line, code.file));
      break;
    case mem_at::frame: {
      symbol_t *reg = gt_indexed(code, gt_frame_offset(m) + 1);
      code.add(objBTFBCLiteral(reg, 0, 0, 7, kOverNegation, code.line, code.file));
      break;
    }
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
int tmd16_library(pcodell_t *p, int rule) {
  const library_row &row = gt_row(kLibrary, rule);
  const attrib_record &m = attrib_kid(1 - row.reg_kid), &r = attrib_kid(row.reg_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(m.ilist);
  code.add(r.ilist);
  lib_group other = row.reg_group == lib_group::aarg ? lib_group::barg : lib_group::aarg;
  bool signed_remainder = row.op == lib_op::mod && row.is_signed;
  s_copy_operand(code, m, row.memory, gt_library_register(other, 2), 0,
                 signed_remainder && row.reg_group == lib_group::aarg);
  // A divisor already in the registers leaves its sign in TABLAT, which
  // the call keeps.
  if (signed_remainder && row.reg_group == lib_group::barg)
    code.add(okrMovFFX(1, BARGB1sym, 1, TABLATsym, 0, p->line, p->file));
  code.add(okrCallCMATHKR(s_routine(row.op, row.is_signed), p->line, p->file));
  if (signed_remainder)
    s_remainder_fixup(code, row, m);
  own.ilist = code.list;
  switch (row.op) {
  case lib_op::mul:
    own.loc = {gt_library_register(lib_group::aarg, 4), 0};
    break;
  case lib_op::div:
    own.loc = {gt_library_register(lib_group::aarg, 2), 0};
    break;
  case lib_op::mod:
    own.loc = {gt_library_register(lib_group::rem, 2), 0};
    break;
  }
  return 0;
}

// A signed quotient into the target: the divisor's code (which may call
// the library itself), then the dividend's in __AARGB1, the divisor into
// __BARGB1, the call, and the quotient copied to the target.
static int s_quotient_into_target(pcodell_t *p, mem_at memory) {
  const attrib_record &dividend = attrib_kid(0), &divisor = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(divisor.ilist);
  code.add(dividend.ilist);
  s_copy_operand(code, divisor, memory, BARGB1sym, 0, false);
  code.add(okrCallCMATHKR(FXD1616Ssym, p->line, p->file));
  code.add(okrMovFFX(2, AARGB1sym, 0, own.loc.sym, own.loc.offset, p->line, p->file));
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
  code.add(okrBanksel(x.loc.sym, x.loc.offset, p->line, p->file));
  code.add(okrMul16(own.loc.sym, own.loc.offset, 1, x.loc.sym, x.loc.offset, y.loc.sym, y.loc.offset, p->line,
                    p->file));
  own.ilist = code.list;
  return 0;
}

// A frame value times -1: copied into the access target T and negated
// there (the carry of NEGF added into the complemented high byte).
static int s_frame_negated(pcodell_t *p, mem_at memory) {
  const attrib_record &x = attrib_kid(0);
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(x.ilist);
  s_copy_operand(code, x, memory, t, o, false);
  if (memory == mem_at::base)
    code.add(ikr_MOVLW(0));
  code.add(ikr_NEGF(t, o));
  code.add(ikr_opWF(COMF, t, o + 1, 1));
  if (memory != mem_at::base)
    code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(ADDWFC, t, o + 1, 1));
  own.ilist = code.list;
  return 0;
}

// A zero-extended byte times 2 into the target: the byte rotated left
// through the carry into W, bit 0 (the stale carry) cleared, and the carry
// out of bit 7 rotated into the cleared high byte. CLRF and ANDLW leave
// the carry alone.
static int s_byte_doubled(pcodell_t *p, byte_at where, bool banked) {
  const attrib_record &x = attrib_kid(0);
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(x.ilist);
  if (banked)
    code.add(okrBanksel(t, o, p->line, p->file));
  if (where == byte_at::fsr0) {
    code.add(ikr_opWF(RLCF, INDF0sym, 0, 0));
    code.add(ikr_CLRF(t, o + 1));
  } else {
    symbol_t *byte = WREGsym;
    if (where == byte_at::frame)
      byte = gt_indexed(code, gt_frame_offset(x));
    else if (where == byte_at::base)
      byte = INDF2sym;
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
int tmd16_byte_halved(pcodell_t *p, bool banked) {
  attrib_record &own = attrib_own();
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (banked)
    code.add(okrBanksel(t, o, p->line, p->file));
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
static int s_by_constant(pcodell_t *p, lib_op op, bool is_signed, bool banked) {
  const attrib_record &x = attrib_kid(0), &k = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(k.ilist);
  code.add(x.ilist);
  int32_t c = static_cast<int16_t>(k.icnst & 0xFFFF);
  code.add(op == lib_op::div
               ? okrDIV16A_Iconst(is_signed, own.loc.sym, own.loc.offset, banked ? 1 : 0, c, p->line, p->file)
               : okrMOD16A_Iconst(is_signed, own.loc.sym, own.loc.offset, banked ? 1 : 0, c, p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// ---- Pass 2: multiplication

// rv16ram8: I_MUL16S(v16stk0,I_CNST16)
int _action_2_rule_1114(pcodell_t *p) { return s_frame_negated(p, mem_at::base); }
// rv16ram8: I_MUL16S(v16stk,I_CNST16)
int _action_2_rule_1115(pcodell_t *p) { return s_frame_negated(p, mem_at::frame); }
// rv16ram16: I_MUL16S(wregZE,I_CNST16)
int _action_2_rule_1116(pcodell_t *p) { return s_byte_doubled(p, byte_at::w, kBanked); }
// rv16ram8: I_MUL16S(I_C8TO16U(v8stk),I_CNST16)
int _action_2_rule_1117(pcodell_t *p) { return s_byte_doubled(p, byte_at::frame, kAccess); }
// rv16ram8: I_MUL16S(I_C8TO16U(v8stk0),I_CNST16)
int _action_2_rule_1118(pcodell_t *p) { return s_byte_doubled(p, byte_at::base, kAccess); }
// rv16ram8: I_MUL16S(I_C8TO16U(rv8fsr0),I_CNST16)
int _action_2_rule_1119(pcodell_t *p) { return s_byte_doubled(p, byte_at::fsr0, kAccess); }
// rv16ram8: I_MUL16S(wregZE,I_CNST16)
int _action_2_rule_1120(pcodell_t *p) { return s_byte_doubled(p, byte_at::w, kAccess); }
// rv16ram16: I_MUL16U(wregZE,I_CNST16)
int _action_2_rule_1136(pcodell_t *p) { return s_byte_doubled(p, byte_at::w, kBanked); }
// rv16ram8: I_MUL16U(wregZE,I_CNST16)
int _action_2_rule_1137(pcodell_t *p) { return s_byte_doubled(p, byte_at::w, kAccess); }

// ---- Pass 2: division

// rv16ram8: I_DIV16S(aarg16,v16stk)
int _action_2_rule_1145(pcodell_t *p) { return s_quotient_into_target(p, mem_at::frame); }
// rv16ram8: I_DIV16S(aarg16,v16stk0)
int _action_2_rule_1146(pcodell_t *p) { return s_quotient_into_target(p, mem_at::base); }
// rv16ram16: I_DIV16S(rv16ram16,icnst)
int _action_2_rule_1147(pcodell_t *p) { return s_by_constant(p, lib_op::div, true, kBanked); }
// rv16ram8: I_DIV16S(rv16ram8,icnst)
int _action_2_rule_1148(pcodell_t *p) { return s_by_constant(p, lib_op::div, true, kAccess); }
// rv16ram16: I_DIV16U(rv16ram16,icnst)
int _action_2_rule_1160(pcodell_t *p) { return s_by_constant(p, lib_op::div, false, kBanked); }
// rv16ram8: I_DIV16U(rv16ram8,icnst)
int _action_2_rule_1161(pcodell_t *p) { return s_by_constant(p, lib_op::div, false, kAccess); }

// ---- Pass 2: remainder

// rv16ram16: I_MOD16S(rv16ram16,icnst)
int _action_2_rule_1174(pcodell_t *p) { return s_by_constant(p, lib_op::mod, true, kBanked); }
// rv16ram8: I_MOD16S(rv16ram8,icnst)
int _action_2_rule_1175(pcodell_t *p) { return s_by_constant(p, lib_op::mod, true, kAccess); }
// rv16ram16: I_MOD16U(rv16ram16,icnst)
int _action_2_rule_1182(pcodell_t *p) { return s_by_constant(p, lib_op::mod, false, kBanked); }
// rv16ram8: I_MOD16U(rv16ram8,icnst)
int _action_2_rule_1183(pcodell_t *p) { return s_by_constant(p, lib_op::mod, false, kAccess); }
