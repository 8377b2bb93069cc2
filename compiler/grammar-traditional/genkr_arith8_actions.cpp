// Pass-2 actions of the traditional grammar's 8-bit arithmetic with a frame
// slot: W combined with a slot (the slot pushed on the software stack when
// its MOVLW would destroy W), the identities and one-instruction forms with
// a constant, division and remainder through the math library (with the
// signed remainder's sign fix-up on the divisor's bit 7), and the
// increments and decrements of a slot.
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// What a rule does with its operands.
enum class op8 : uint8_t {
  cop,      // the node's sub-operator (ADDWF, ANDWF, IORWF, XORWF)
  w_minus,  // W minus the slot: BSF C; SUBFWB
  minus_w,  // the slot minus W: SUBWF
  mul,      // MULWF, the low byte of the product in PRODL
};

// W with a frame operand: the operation, the slot's kid, and whether the
// slot is at the frame base (INDF2) or reached through the software stack.
struct w_slot_row {
  int rule;
  op8 op;
  int8_t slot_kid;
  bool at_base;
};

const w_slot_row kWithW[] = {
    {590, op8::cop, 1, true},      {591, op8::cop, 0, true},      {592, op8::cop, 1, false},
    {593, op8::cop, 0, false},     {702, op8::w_minus, 1, true},  {703, op8::minus_w, 0, true},
    {704, op8::w_minus, 1, false}, {705, op8::minus_w, 0, false}, {739, op8::mul, 1, true},
    {740, op8::mul, 0, true},      {741, op8::mul, 1, false},     {742, op8::mul, 0, false},
    {797, op8::mul, 1, true},      {798, op8::mul, 0, true},      {799, op8::mul, 1, false},
    {800, op8::mul, 0, false},
};

// The operator a constant rule serves: a sub-operator of I_cop8, or the
// operator of the node itself.
constexpr int32_t kNodeOperator = -1;

// A rule with a constant operand: the sub-operator it serves (kNodeOperator
// for subtraction, multiplication and division), the constant's low byte,
// whether the constant is the left operand, and (for the one-instruction
// forms) the instruction on the slot with W as destination, whether the
// slot is at the frame base and whether W is negated afterwards. An
// identity has no instruction.
struct constant_row {
  int rule;
  int32_t cop;
  uint8_t constant;
  bool constant_first;
  InstType ins; // NOP: an identity
  bool at_base;
  bool negate_w;
};

const constant_row kWithConstant[] = {
    // Identities: the slot itself is the result.
    {604, B_AND, 0xFF, false, NOP, true, false},  {605, B_AND, 0xFF, true, NOP, true, false},
    {606, B_AND, 0xFF, false, NOP, false, false}, {607, B_AND, 0xFF, true, NOP, false, false},
    {620, B_OR, 0, false, NOP, true, false},      {621, B_OR, 0, true, NOP, true, false},
    {622, B_OR, 0, false, NOP, false, false},     {623, B_OR, 0, true, NOP, false, false},
    {648, B_XOR, 0, false, NOP, true, false},     {649, B_XOR, 0, true, NOP, true, false},
    {650, B_XOR, 0, false, NOP, false, false},    {651, B_XOR, 0, true, NOP, false, false},
    {690, B_ADD, 0, false, NOP, true, false},     {691, B_ADD, 0, true, NOP, true, false},
    {692, B_ADD, 0, false, NOP, false, false},    {693, B_ADD, 0, true, NOP, false, false},
    {731, kNodeOperator, 0, false, NOP, true, false}, {732, kNodeOperator, 0, false, NOP, false, false},
    {751, kNodeOperator, 1, false, NOP, true, false}, {752, kNodeOperator, 1, true, NOP, true, false},
    {753, kNodeOperator, 1, false, NOP, false, false}, {754, kNodeOperator, 1, true, NOP, false, false},
    {807, kNodeOperator, 1, false, NOP, true, false}, {808, kNodeOperator, 1, true, NOP, true, false},
    {809, kNodeOperator, 1, false, NOP, false, false}, {810, kNodeOperator, 1, true, NOP, false, false},
    {846, kNodeOperator, 1, false, NOP, true, false}, {847, kNodeOperator, 1, false, NOP, false, false},
    {860, kNodeOperator, 1, false, NOP, true, false}, {861, kNodeOperator, 1, false, NOP, false, false},
    // One instruction into W.
    {634, B_XOR, 0xFF, false, COMF, true, false}, {635, B_XOR, 0xFF, true, COMF, true, false},
    {636, B_XOR, 0xFF, false, COMF, false, false}, {637, B_XOR, 0xFF, true, COMF, false, false},
    {662, B_ADD, 1, false, INCF, true, false},    {663, B_ADD, 1, true, INCF, true, false},
    {664, B_ADD, 1, false, INCF, false, false},   {665, B_ADD, 1, true, INCF, false, false},
    {676, B_ADD, 0xFF, false, DECF, true, false}, {677, B_ADD, 0xFF, true, DECF, true, false},
    {678, B_ADD, 0xFF, false, DECF, false, false}, {679, B_ADD, 0xFF, true, DECF, false, false},
    {710, kNodeOperator, 1, false, DECF, true, false}, {711, kNodeOperator, 1, false, DECF, false, false},
    {720, kNodeOperator, 0xFF, false, INCF, true, false}, {722, kNodeOperator, 0xFF, false, INCF, false, false},
    // 0xFF - x is ~x: x + 1 negated.
    {721, kNodeOperator, 0xFF, true, INCF, true, true}, {723, kNodeOperator, 0xFF, true, INCF, false, true},
};

// Where the operand that the library call does not find loaded lies.
enum class place : uint8_t {
  ram,     // the kid's location
  ram8,    // the kid's location in the access bank
  ram16,   // the kid's location in banked RAM
  base,    // the frame slot at offset 0 (INDF2)
  slot,    // a frame slot at any offset (MOVLW, PLUSW2)
  fsr0,    // the byte FSR0 points to
  tblptr,  // the program-memory byte TBLPTR points to (a table read first)
  tablat,  // TABLAT, loaded by the kid's code
};

// A division or unsigned remainder: the routine, and the operand the
// action moves, kid 0 into __AARGB0 (the other kid loaded __BARGB0) or
// kid 1 into __BARGB0 (kid 0 loaded __AARGB0).
struct divide_row {
  int rule;
  bool is_signed;
  int8_t moved_kid;
  place where;
};

const divide_row kDivide[] = {
    {837, true, 0, place::ram},   {838, true, 1, place::ram},   {839, true, 0, place::base},
    {840, true, 1, place::base},  {841, true, 0, place::slot},  {842, true, 1, place::slot},
    {851, false, 0, place::ram},  {852, false, 1, place::ram},  {853, false, 0, place::base},
    {854, false, 1, place::base}, {855, false, 0, place::slot}, {856, false, 1, place::slot},
    {890, false, 0, place::ram},  {891, false, 1, place::ram},  {892, false, 0, place::base},
    {893, false, 1, place::base}, {894, false, 0, place::slot}, {895, false, 1, place::slot},
};

// A signed remainder by a variable: where the dividend lies (kid 0; none
// when kid 0 is already in __AARGB0) and where the divisor lies (kid 1).
struct remainder_row {
  int rule;
  bool dividend_loaded;
  place dividend;
  place divisor;
};

const remainder_row kRemainder[] = {
    {871, false, place::ram, place::tablat},    {872, false, place::base, place::tablat},
    {873, false, place::slot, place::tablat},   {874, true, place::ram, place::ram8},
    {875, true, place::ram, place::ram16},      {876, true, place::ram, place::base},
    {877, true, place::ram, place::slot},       {878, false, place::ram, place::fsr0},
    {879, false, place::base, place::fsr0},     {880, false, place::slot, place::fsr0},
    {881, false, place::ram, place::tblptr},    {882, false, place::base, place::tblptr},
    {883, false, place::slot, place::tblptr},
};

// What an increment or decrement of a slot leaves: nothing, the old value
// in W, or the slot itself as the result.
enum class step_result : uint8_t { none, old_in_w, slot };

struct step_row {
  int rule;
  bool decrement;
  bool at_base;
  step_result result;
};

const step_row kSteps[] = {
    {905, false, true, step_result::none},   {906, false, true, step_result::old_in_w},
    {907, false, false, step_result::none},  {908, false, false, step_result::old_in_w},
    {917, true, true, step_result::none},    {918, true, true, step_result::old_in_w},
    {919, true, false, step_result::none},   {920, true, false, step_result::old_in_w},
    {929, false, true, step_result::none},   {930, false, true, step_result::slot},
    {931, false, false, step_result::none},  {932, false, false, step_result::slot},
    {941, true, true, step_result::none},    {942, true, true, step_result::slot},
    {943, true, false, step_result::none},   {944, true, false, step_result::slot},
};

} // namespace

// W combined with a frame byte, the result in W (or the product in PRODL).
static int s_with_w(pcodell_t *p, int rule) {
  const w_slot_row &row = gt_row(kWithW, rule);
  const attrib_record &slot = attrib_kid(row.slot_kid);
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  symbol_t *reg = INDF2sym;
  if (!row.at_base) {
    // The slot's MOVLW would destroy W: the byte goes onto the software
    // stack before W is computed and is read back through INDF1.
    code.add(okrMovFFX(1, gt_indexed(code, gt_frame_offset(slot)), 0, POSTINC1sym, 0, p->line, p->file));
    code.add(attrib_kid(1 - row.slot_kid).ilist);
    code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
    reg = INDF1sym;
  } else {
    code.add(attrib_kid(1 - row.slot_kid).ilist);
  }
  switch (row.op) {
  case op8::cop:
    code.add(okrcopWF(p->data.expr.cop, reg, 0, 0, 0, p->line, p->file));
    break;
  case op8::w_minus:
    code.add(ikr_BSF(STATUSsym, 0, 0));
    code.add(ikr_opWF(SUBFWB, reg, 0, 0));
    break;
  case op8::minus_w:
    code.add(ikr_opWF(SUBWF, reg, 0, 0));
    break;
  case op8::mul:
    code.add(ikr_MULWF(reg, 0));
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
}

// An identity or a one-instruction form with a constant. The rule serves
// one operator and one constant only; any other tree reaching it is an
// internal error, since the code would ignore the constant.
static int s_with_constant(pcodell_t *p, int rule) {
  const constant_row &row = gt_row(kWithConstant, rule);
  pcodell_t *leaf = row.constant_first ? LEFT_CHILD(p) : RIGHT_CHILD(p);
  KR_ASSERT(leaf->opcode == I_CNST8);
  KR_ASSERT((leaf->data.expr.cnst.value.value.int8 & 0xFF) == row.constant);
  KR_ASSERT(row.cop == kNodeOperator || p->data.expr.cop == static_cast<uint32_t>(row.cop));
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0);
  if (row.ins == NOP) {
    own.ilist = slot.ilist;
    if (!row.at_base)
      gt_set_frame_offset(own, gt_frame_offset(slot));
    return 0;
  }
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  symbol_t *reg = row.at_base ? INDF2sym : gt_indexed(code, gt_frame_offset(slot));
  code.add(ikr_opWF(row.ins, reg, 0, 0));
  if (row.negate_w)
    code.add(ikr_NEGF(WREGsym, 0));
  own.ilist = code.list;
  return 0;
}

// A remainder by 1 (signed also by -1): the constant 0, the operand's code
// kept.
static int s_remainder_by_one(pcodell_t *p, bool is_signed) {
  pcodell_t *leaf = RIGHT_CHILD(p);
  uint32_t divisor = leaf->data.expr.cnst.value.value.int8 & 0xFF;
  KR_ASSERT(leaf->opcode == I_CNST8);
  KR_ASSERT(divisor == 1 || (is_signed && divisor == 0xFF));
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = 0;
  return 0;
}

// MOVFF of the byte of `kid` lying at `where` into the library register.
static void s_move_in(code_list &code, place where, const attrib_record &kid, symbol_t *reg) {
  switch (where) {
  case place::ram:
  case place::ram8:
  case place::ram16:
    code.add(okrMovFFX(1, kid.loc.sym, kid.loc.offset, reg, 0, code.line, code.file));
    break;
  case place::base:
    code.add(okrMovFFX(1, INDF2sym, 0, reg, 0, code.line, code.file));
    break;
  case place::slot:
    code.add(okrMovFFX(1, gt_indexed(code, gt_frame_offset(kid)), 0, reg, 0, code.line, code.file));
    break;
  case place::fsr0:
    code.add(okrMovFFX(1, INDF0sym, 0, reg, 0, code.line, code.file));
    break;
  case place::tblptr:
    code.add(ikr_TBLRD());
    code.add(okrMovFFX(1, TABLATsym, 0, reg, 0, code.line, code.file));
    break;
  case place::tablat:
    code.add(okrMovFFX(1, TABLATsym, 0, reg, 0, code.line, code.file));
    break;
  }
}

// A division or unsigned remainder through the library: the kid that is
// moved joins first, the kid that loaded its register last; the quotient
// stays in __AARGB0, the remainder in __REMB0.
static int s_divide(pcodell_t *p, int rule) {
  const divide_row &row = gt_row(kDivide, rule);
  const attrib_record &moved = attrib_kid(row.moved_kid);
  code_list code{p->line, p->file};
  code.add(moved.ilist);
  code.add(attrib_kid(1 - row.moved_kid).ilist);
  s_move_in(code, row.where, moved, row.moved_kid == 0 ? AARGB0sym : BARGB0sym);
  code.add(okrCallCMATHKR(row.is_signed ? FXD0808Ssym : FXD0808Usym, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// A signed remainder by a variable: the library leaves the remainder of the
// magnitudes with the quotient's sign in __REMB0, which is negated when
// the divisor is negative; its bit 7 is tested where the divisor still lies
// after the call.
static int s_signed_remainder(pcodell_t *p, int rule) {
  const remainder_row &row = gt_row(kRemainder, rule);
  const attrib_record &dividend = attrib_kid(0), &divisor = attrib_kid(1);
  code_list code{p->line, p->file};
  if (row.dividend_loaded) {
    code.add(divisor.ilist);
    code.add(dividend.ilist);
  } else {
    code.add(dividend.ilist);
    code.add(divisor.ilist);
    s_move_in(code, row.dividend, dividend, AARGB0sym);
  }
  s_move_in(code, row.divisor, divisor, BARGB0sym);
  code.add(okrCallCMATHKR(FXD0808Ssym, p->line, p->file));
  switch (row.divisor) {
  case place::ram8:
    code.add(objBTFBCLiteral(divisor.loc.sym, divisor.loc.offset, 0, 7, 2, p->line, p->file));
    break;
  case place::ram16:
    code.add(okrBanksel(divisor.loc.sym, divisor.loc.offset, p->line, p->file));
    code.add(objBTFBCLiteral(divisor.loc.sym, divisor.loc.offset, 1, 7, 2, p->line, p->file));
    break;
  case place::base:
    code.add(objBTFBCLiteral(INDF2sym, 0, 0, 7, 2, p->line, p->file));
    break;
  case place::slot:
    code.add(objBTFBCLiteral(gt_indexed(code, gt_frame_offset(divisor)), 0, 0, 7, 2, p->line, p->file));
    break;
  case place::fsr0:
    code.add(objBTFBCLiteral(INDF0sym, 0, 0, 7, 2, p->line, p->file));
    break;
  default: // the divisor went through TABLAT
    code.add(objBTFBCLiteral(TABLATsym, 0, 0, 7, 2, p->line, p->file));
    break;
  }
  code.add(ikr_NEGF(REMB0sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// A signed remainder by a constant: the divisor stored into __BARGB0 and,
// for a negative one, the remainder always negated.
static int s_signed_remainder_by_constant(pcodell_t *p, bool negative) {
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  int32_t divisor = RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 & 0xFF;
  code.add(okrStoreLiteralF(BARGB0sym, 0, 0, INT_CONST, gcnst_int(divisor), 0, 0, p->line, p->file));
  code.add(okrCallCMATHKR(FXD0808Ssym, p->line, p->file));
  if (negative)
    code.add(ikr_NEGF(REMB0sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// An increment or decrement of a frame slot in place; a post-step whose
// value is used leaves the old value in W (through PRODL when the slot
// needs its MOVLW).
static int s_step(pcodell_t *p, int rule) {
  const step_row &row = gt_row(kSteps, rule);
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0);
  InstType ins = row.decrement ? DECF : INCF;
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  if (row.at_base) {
    if (row.result == step_result::old_in_w)
      code.add(ikr_opWF(MOVF, INDF2sym, 0, 0));
    code.add(ikr_opWF(ins, INDF2sym, 0, 1));
  } else {
    symbol_t *reg = gt_indexed(code, gt_frame_offset(slot));
    if (row.result == step_result::old_in_w)
      code.add(okrMovFFX(1, reg, 0, PRODLsym, 0, p->line, p->file));
    code.add(ikr_opWF(ins, reg, 0, 1));
    if (row.result == step_result::old_in_w)
      code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    if (row.result == step_result::slot)
      gt_set_frame_offset(own, gt_frame_offset(slot));
  }
  own.ilist = code.list;
  return 0;
}


// wreg_Z: I_cop8(wreg,v8stk0)
int _action_2_rule_590(pcodell_t *p) { return s_with_w(p, 590); }
// wreg_Z: I_cop8(v8stk0,wreg)
int _action_2_rule_591(pcodell_t *p) { return s_with_w(p, 591); }
// wreg_Z: I_cop8(wreg,v8stk)
int _action_2_rule_592(pcodell_t *p) { return s_with_w(p, 592); }
// wreg_Z: I_cop8(v8stk,wreg)
int _action_2_rule_593(pcodell_t *p) { return s_with_w(p, 593); }
// wreg_Z: I_SUB8(wreg,v8stk0)
int _action_2_rule_702(pcodell_t *p) { return s_with_w(p, 702); }
// wreg_Z: I_SUB8(v8stk0,wreg)
int _action_2_rule_703(pcodell_t *p) { return s_with_w(p, 703); }
// wreg_Z: I_SUB8(wreg,v8stk)
int _action_2_rule_704(pcodell_t *p) { return s_with_w(p, 704); }
// wreg_Z: I_SUB8(v8stk,wreg)
int _action_2_rule_705(pcodell_t *p) { return s_with_w(p, 705); }
// prodl: I_MUL8S(wreg,v8stk0)
int _action_2_rule_739(pcodell_t *p) { return s_with_w(p, 739); }
// prodl: I_MUL8S(v8stk0,wreg)
int _action_2_rule_740(pcodell_t *p) { return s_with_w(p, 740); }
// prodl: I_MUL8S(wreg,v8stk)
int _action_2_rule_741(pcodell_t *p) { return s_with_w(p, 741); }
// prodl: I_MUL8S(v8stk,wreg)
int _action_2_rule_742(pcodell_t *p) { return s_with_w(p, 742); }
// prodl: I_MUL8U(wreg,v8stk0)
int _action_2_rule_797(pcodell_t *p) { return s_with_w(p, 797); }
// prodl: I_MUL8U(v8stk0,wreg)
int _action_2_rule_798(pcodell_t *p) { return s_with_w(p, 798); }
// prodl: I_MUL8U(wreg,v8stk)
int _action_2_rule_799(pcodell_t *p) { return s_with_w(p, 799); }
// prodl: I_MUL8U(v8stk,wreg)
int _action_2_rule_800(pcodell_t *p) { return s_with_w(p, 800); }

// v8stk0: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_604(pcodell_t *p) { return s_with_constant(p, 604); }
// v8stk0: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_605(pcodell_t *p) { return s_with_constant(p, 605); }
// v8stk: I_cop8(v8stk,I_CNST8)
int _action_2_rule_606(pcodell_t *p) { return s_with_constant(p, 606); }
// v8stk: I_cop8(I_CNST8,v8stk)
int _action_2_rule_607(pcodell_t *p) { return s_with_constant(p, 607); }
// v8stk0: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_620(pcodell_t *p) { return s_with_constant(p, 620); }
// v8stk0: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_621(pcodell_t *p) { return s_with_constant(p, 621); }
// v8stk: I_cop8(v8stk,I_CNST8)
int _action_2_rule_622(pcodell_t *p) { return s_with_constant(p, 622); }
// v8stk: I_cop8(I_CNST8,v8stk)
int _action_2_rule_623(pcodell_t *p) { return s_with_constant(p, 623); }
// v8stk0: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_648(pcodell_t *p) { return s_with_constant(p, 648); }
// v8stk0: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_649(pcodell_t *p) { return s_with_constant(p, 649); }
// v8stk: I_cop8(v8stk,I_CNST8)
int _action_2_rule_650(pcodell_t *p) { return s_with_constant(p, 650); }
// v8stk: I_cop8(I_CNST8,v8stk)
int _action_2_rule_651(pcodell_t *p) { return s_with_constant(p, 651); }
// v8stk0: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_690(pcodell_t *p) { return s_with_constant(p, 690); }
// v8stk0: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_691(pcodell_t *p) { return s_with_constant(p, 691); }
// v8stk: I_cop8(v8stk,I_CNST8)
int _action_2_rule_692(pcodell_t *p) { return s_with_constant(p, 692); }
// v8stk: I_cop8(I_CNST8,v8stk)
int _action_2_rule_693(pcodell_t *p) { return s_with_constant(p, 693); }
// v8stk0: I_SUB8(v8stk0,I_CNST8)
int _action_2_rule_731(pcodell_t *p) { return s_with_constant(p, 731); }
// v8stk: I_SUB8(v8stk,I_CNST8)
int _action_2_rule_732(pcodell_t *p) { return s_with_constant(p, 732); }
// v8stk0: I_MUL8S(v8stk0,I_CNST8)
int _action_2_rule_751(pcodell_t *p) { return s_with_constant(p, 751); }
// v8stk0: I_MUL8S(I_CNST8,v8stk0)
int _action_2_rule_752(pcodell_t *p) { return s_with_constant(p, 752); }
// v8stk: I_MUL8S(v8stk,I_CNST8)
int _action_2_rule_753(pcodell_t *p) { return s_with_constant(p, 753); }
// v8stk: I_MUL8S(I_CNST8,v8stk)
int _action_2_rule_754(pcodell_t *p) { return s_with_constant(p, 754); }
// v8stk0: I_MUL8U(v8stk0,I_CNST8)
int _action_2_rule_807(pcodell_t *p) { return s_with_constant(p, 807); }
// v8stk0: I_MUL8U(I_CNST8,v8stk0)
int _action_2_rule_808(pcodell_t *p) { return s_with_constant(p, 808); }
// v8stk: I_MUL8U(v8stk,I_CNST8)
int _action_2_rule_809(pcodell_t *p) { return s_with_constant(p, 809); }
// v8stk: I_MUL8U(I_CNST8,v8stk)
int _action_2_rule_810(pcodell_t *p) { return s_with_constant(p, 810); }
// v8stk0: I_DIV8S(v8stk0,I_CNST8)
int _action_2_rule_846(pcodell_t *p) { return s_with_constant(p, 846); }
// v8stk: I_DIV8S(v8stk,I_CNST8)
int _action_2_rule_847(pcodell_t *p) { return s_with_constant(p, 847); }
// v8stk0: I_DIV8U(v8stk0,I_CNST8)
int _action_2_rule_860(pcodell_t *p) { return s_with_constant(p, 860); }
// v8stk: I_DIV8U(v8stk,I_CNST8)
int _action_2_rule_861(pcodell_t *p) { return s_with_constant(p, 861); }
// wreg_Z: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_634(pcodell_t *p) { return s_with_constant(p, 634); }
// wreg_Z: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_635(pcodell_t *p) { return s_with_constant(p, 635); }
// wreg_Z: I_cop8(v8stk,I_CNST8)
int _action_2_rule_636(pcodell_t *p) { return s_with_constant(p, 636); }
// wreg_Z: I_cop8(I_CNST8,v8stk)
int _action_2_rule_637(pcodell_t *p) { return s_with_constant(p, 637); }
// wreg_Z: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_662(pcodell_t *p) { return s_with_constant(p, 662); }
// wreg_Z: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_663(pcodell_t *p) { return s_with_constant(p, 663); }
// wreg_Z: I_cop8(v8stk,I_CNST8)
int _action_2_rule_664(pcodell_t *p) { return s_with_constant(p, 664); }
// wreg_Z: I_cop8(I_CNST8,v8stk)
int _action_2_rule_665(pcodell_t *p) { return s_with_constant(p, 665); }
// wreg_Z: I_cop8(v8stk0,I_CNST8)
int _action_2_rule_676(pcodell_t *p) { return s_with_constant(p, 676); }
// wreg_Z: I_cop8(I_CNST8,v8stk0)
int _action_2_rule_677(pcodell_t *p) { return s_with_constant(p, 677); }
// wreg_Z: I_cop8(v8stk,I_CNST8)
int _action_2_rule_678(pcodell_t *p) { return s_with_constant(p, 678); }
// wreg_Z: I_cop8(I_CNST8,v8stk)
int _action_2_rule_679(pcodell_t *p) { return s_with_constant(p, 679); }
// wreg_Z: I_SUB8(v8stk0,I_CNST8)
int _action_2_rule_710(pcodell_t *p) { return s_with_constant(p, 710); }
// wreg_Z: I_SUB8(v8stk,I_CNST8)
int _action_2_rule_711(pcodell_t *p) { return s_with_constant(p, 711); }
// wreg_Z: I_SUB8(v8stk0,I_CNST8)
int _action_2_rule_720(pcodell_t *p) { return s_with_constant(p, 720); }
// wreg_Z: I_SUB8(I_CNST8,v8stk0)
int _action_2_rule_721(pcodell_t *p) { return s_with_constant(p, 721); }
// wreg_Z: I_SUB8(v8stk,I_CNST8)
int _action_2_rule_722(pcodell_t *p) { return s_with_constant(p, 722); }
// wreg_Z: I_SUB8(I_CNST8,v8stk)
int _action_2_rule_723(pcodell_t *p) { return s_with_constant(p, 723); }

// aarg8: I_DIV8S(v8ram16,barg8)
int _action_2_rule_837(pcodell_t *p) { return s_divide(p, 837); }
// aarg8: I_DIV8S(aarg8,v8ram16)
int _action_2_rule_838(pcodell_t *p) { return s_divide(p, 838); }
// aarg8: I_DIV8S(v8stk0,barg8)
int _action_2_rule_839(pcodell_t *p) { return s_divide(p, 839); }
// aarg8: I_DIV8S(aarg8,v8stk0)
int _action_2_rule_840(pcodell_t *p) { return s_divide(p, 840); }
// aarg8: I_DIV8S(v8stk,barg8)
int _action_2_rule_841(pcodell_t *p) { return s_divide(p, 841); }
// aarg8: I_DIV8S(aarg8,v8stk)
int _action_2_rule_842(pcodell_t *p) { return s_divide(p, 842); }
// aarg8: I_DIV8U(v8ram16,barg8)
int _action_2_rule_851(pcodell_t *p) { return s_divide(p, 851); }
// aarg8: I_DIV8U(aarg8,v8ram16)
int _action_2_rule_852(pcodell_t *p) { return s_divide(p, 852); }
// aarg8: I_DIV8U(v8stk0,barg8)
int _action_2_rule_853(pcodell_t *p) { return s_divide(p, 853); }
// aarg8: I_DIV8U(aarg8,v8stk0)
int _action_2_rule_854(pcodell_t *p) { return s_divide(p, 854); }
// aarg8: I_DIV8U(v8stk,barg8)
int _action_2_rule_855(pcodell_t *p) { return s_divide(p, 855); }
// aarg8: I_DIV8U(aarg8,v8stk)
int _action_2_rule_856(pcodell_t *p) { return s_divide(p, 856); }
// rem8: I_MOD8U(v8ram16,barg8)
int _action_2_rule_890(pcodell_t *p) { return s_divide(p, 890); }
// rem8: I_MOD8U(aarg8,v8ram16)
int _action_2_rule_891(pcodell_t *p) { return s_divide(p, 891); }
// rem8: I_MOD8U(v8stk0,barg8)
int _action_2_rule_892(pcodell_t *p) { return s_divide(p, 892); }
// rem8: I_MOD8U(aarg8,v8stk0)
int _action_2_rule_893(pcodell_t *p) { return s_divide(p, 893); }
// rem8: I_MOD8U(v8stk,barg8)
int _action_2_rule_894(pcodell_t *p) { return s_divide(p, 894); }
// rem8: I_MOD8U(aarg8,v8stk)
int _action_2_rule_895(pcodell_t *p) { return s_divide(p, 895); }

// rem8: I_MOD8S(v8ram16,tablat)
int _action_2_rule_871(pcodell_t *p) { return s_signed_remainder(p, 871); }
// rem8: I_MOD8S(v8stk0,tablat)
int _action_2_rule_872(pcodell_t *p) { return s_signed_remainder(p, 872); }
// rem8: I_MOD8S(v8stk,tablat)
int _action_2_rule_873(pcodell_t *p) { return s_signed_remainder(p, 873); }
// rem8: I_MOD8S(aarg8,v8ram8)
int _action_2_rule_874(pcodell_t *p) { return s_signed_remainder(p, 874); }
// rem8: I_MOD8S(aarg8,v8ram16)
int _action_2_rule_875(pcodell_t *p) { return s_signed_remainder(p, 875); }
// rem8: I_MOD8S(aarg8,v8stk0)
int _action_2_rule_876(pcodell_t *p) { return s_signed_remainder(p, 876); }
// rem8: I_MOD8S(aarg8,v8stk)
int _action_2_rule_877(pcodell_t *p) { return s_signed_remainder(p, 877); }
// rem8: I_MOD8S(v8ram16,rv8fsr0)
int _action_2_rule_878(pcodell_t *p) { return s_signed_remainder(p, 878); }
// rem8: I_MOD8S(v8stk0,rv8fsr0)
int _action_2_rule_879(pcodell_t *p) { return s_signed_remainder(p, 879); }
// rem8: I_MOD8S(v8stk,rv8fsr0)
int _action_2_rule_880(pcodell_t *p) { return s_signed_remainder(p, 880); }
// rem8: I_MOD8S(v8ram16,rv8tblptr)
int _action_2_rule_881(pcodell_t *p) { return s_signed_remainder(p, 881); }
// rem8: I_MOD8S(v8stk0,rv8tblptr)
int _action_2_rule_882(pcodell_t *p) { return s_signed_remainder(p, 882); }
// rem8: I_MOD8S(v8stk,rv8tblptr)
int _action_2_rule_883(pcodell_t *p) { return s_signed_remainder(p, 883); }

// rem8: I_MOD8S(aarg8,I_CNST8), divisor's bit 7 clear
int _action_2_rule_884(pcodell_t *p) { return s_signed_remainder_by_constant(p, false); }
// rem8: I_MOD8S(aarg8,I_CNST8), divisor's bit 7 set
int _action_2_rule_885(pcodell_t *p) { return s_signed_remainder_by_constant(p, true); }
// icnst: I_MOD8S(v8stk,I_CNST8)
int _action_2_rule_887(pcodell_t *p) { return s_remainder_by_one(p, true); }
// icnst: I_MOD8U(v8stk,I_CNST8)
int _action_2_rule_897(pcodell_t *p) { return s_remainder_by_one(p, false); }

// stmt: I_PSTINC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_905(pcodell_t *p) { return s_step(p, 905); }
// wreg: I_PSTINC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_906(pcodell_t *p) { return s_step(p, 906); }
// stmt: I_PSTINC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_907(pcodell_t *p) { return s_step(p, 907); }
// wreg: I_PSTINC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_908(pcodell_t *p) { return s_step(p, 908); }
// stmt: I_PSTDEC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_917(pcodell_t *p) { return s_step(p, 917); }
// wreg: I_PSTDEC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_918(pcodell_t *p) { return s_step(p, 918); }
// stmt: I_PSTDEC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_919(pcodell_t *p) { return s_step(p, 919); }
// wreg: I_PSTDEC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_920(pcodell_t *p) { return s_step(p, 920); }
// stmt_Z: I_PREINC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_929(pcodell_t *p) { return s_step(p, 929); }
// v8stk0: I_PREINC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_930(pcodell_t *p) { return s_step(p, 930); }
// stmt_Z: I_PREINC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_931(pcodell_t *p) { return s_step(p, 931); }
// v8stk: I_PREINC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_932(pcodell_t *p) { return s_step(p, 932); }
// stmt_Z: I_PREDEC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_941(pcodell_t *p) { return s_step(p, 941); }
// v8stk0: I_PREDEC8RAM(I_IND8RAM16(pstk0))
int _action_2_rule_942(pcodell_t *p) { return s_step(p, 942); }
// stmt_Z: I_PREDEC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_943(pcodell_t *p) { return s_step(p, 943); }
// v8stk: I_PREDEC8RAM(I_IND8RAM16(pstk))
int _action_2_rule_944(pcodell_t *p) { return s_step(p, 944); }
