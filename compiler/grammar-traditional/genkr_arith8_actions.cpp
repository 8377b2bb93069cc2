// Pass-2 actions of the traditional grammar's 8-bit arithmetic with a frame
// slot: W combined with a slot (the slot pushed on the software stack when
// its MOVLW would destroy W), the identities and one-instruction forms with
// a constant, division and remainder through the math library (with the
// signed remainder's sign fix-up on the divisor's bit 7), and the
// increments and decrements of a slot.
#include "grammar-traditional/genkr_arith8.h"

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
  cop,     // the node's sub-operator (ADDWF, ANDWF, IORWF, XORWF)
  w_minus, // W minus the slot: BSF C; SUBFWB
  minus_w, // the slot minus W: SUBWF
  mul,     // MULWF, the low byte of the product in PRODL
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
    {604, B_AND, 0xFF, false, NOP, true, false},
    {605, B_AND, 0xFF, true, NOP, true, false},
    {606, B_AND, 0xFF, false, NOP, false, false},
    {607, B_AND, 0xFF, true, NOP, false, false},
    {620, B_OR, 0, false, NOP, true, false},
    {621, B_OR, 0, true, NOP, true, false},
    {622, B_OR, 0, false, NOP, false, false},
    {623, B_OR, 0, true, NOP, false, false},
    {648, B_XOR, 0, false, NOP, true, false},
    {649, B_XOR, 0, true, NOP, true, false},
    {650, B_XOR, 0, false, NOP, false, false},
    {651, B_XOR, 0, true, NOP, false, false},
    {690, B_ADD, 0, false, NOP, true, false},
    {691, B_ADD, 0, true, NOP, true, false},
    {692, B_ADD, 0, false, NOP, false, false},
    {693, B_ADD, 0, true, NOP, false, false},
    {731, kNodeOperator, 0, false, NOP, true, false},
    {732, kNodeOperator, 0, false, NOP, false, false},
    {751, kNodeOperator, 1, false, NOP, true, false},
    {752, kNodeOperator, 1, true, NOP, true, false},
    {753, kNodeOperator, 1, false, NOP, false, false},
    {754, kNodeOperator, 1, true, NOP, false, false},
    {807, kNodeOperator, 1, false, NOP, true, false},
    {808, kNodeOperator, 1, true, NOP, true, false},
    {809, kNodeOperator, 1, false, NOP, false, false},
    {810, kNodeOperator, 1, true, NOP, false, false},
    {846, kNodeOperator, 1, false, NOP, true, false},
    {847, kNodeOperator, 1, false, NOP, false, false},
    {860, kNodeOperator, 1, false, NOP, true, false},
    {861, kNodeOperator, 1, false, NOP, false, false},
    // One instruction into W.
    {634, B_XOR, 0xFF, false, COMF, true, false},
    {635, B_XOR, 0xFF, true, COMF, true, false},
    {636, B_XOR, 0xFF, false, COMF, false, false},
    {637, B_XOR, 0xFF, true, COMF, false, false},
    {662, B_ADD, 1, false, INCF, true, false},
    {663, B_ADD, 1, true, INCF, true, false},
    {664, B_ADD, 1, false, INCF, false, false},
    {665, B_ADD, 1, true, INCF, false, false},
    {676, B_ADD, 0xFF, false, DECF, true, false},
    {677, B_ADD, 0xFF, true, DECF, true, false},
    {678, B_ADD, 0xFF, false, DECF, false, false},
    {679, B_ADD, 0xFF, true, DECF, false, false},
    {710, kNodeOperator, 1, false, DECF, true, false},
    {711, kNodeOperator, 1, false, DECF, false, false},
    {720, kNodeOperator, 0xFF, false, INCF, true, false},
    {722, kNodeOperator, 0xFF, false, INCF, false, false},
    // 0xFF - x is ~x: x + 1 negated.
    {721, kNodeOperator, 0xFF, true, INCF, true, true},
    {723, kNodeOperator, 0xFF, true, INCF, false, true},
};

// Where the operand that the library call does not find loaded lies.
enum class place : uint8_t {
  ram,    // the kid's location
  ram8,   // the kid's location in the access bank
  ram16,  // the kid's location in banked RAM
  base,   // the frame slot at offset 0 (INDF2)
  slot,   // a frame slot at any offset (MOVLW, PLUSW2)
  fsr0,   // the byte FSR0 points to
  tblptr, // the program-memory byte TBLPTR points to (a table read first)
  tablat, // TABLAT, loaded by the kid's code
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
    {871, false, place::ram, place::tablat},  {872, false, place::base, place::tablat},
    {873, false, place::slot, place::tablat}, {874, true, place::ram, place::ram8},
    {875, true, place::ram, place::ram16},    {876, true, place::ram, place::base},
    {877, true, place::ram, place::slot},     {878, false, place::ram, place::fsr0},
    {879, false, place::base, place::fsr0},   {880, false, place::slot, place::fsr0},
    {881, false, place::ram, place::tblptr},  {882, false, place::base, place::tblptr},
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
    {905, false, true, step_result::none},  {906, false, true, step_result::old_in_w},
    {907, false, false, step_result::none}, {908, false, false, step_result::old_in_w},
    {917, true, true, step_result::none},   {918, true, true, step_result::old_in_w},
    {919, true, false, step_result::none},  {920, true, false, step_result::old_in_w},
    {929, false, true, step_result::none},  {930, false, true, step_result::slot},
    {931, false, false, step_result::none}, {932, false, false, step_result::slot},
    {941, true, true, step_result::none},   {942, true, true, step_result::slot},
    {943, true, false, step_result::none},  {944, true, false, step_result::slot},
};

} // namespace

// W combined with a frame byte, the result in W (or the product in PRODL).
int ta8_with_w(pcodell_t *p, int rule) {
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
int ta8_with_constant(pcodell_t *p, int rule) {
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
int ta8_remainder_by_one(pcodell_t *p, bool is_signed) {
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
int ta8_divide(pcodell_t *p, int rule) {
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
int ta8_signed_remainder(pcodell_t *p, int rule) {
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
int ta8_signed_remainder_by_constant(pcodell_t *p, bool negative) {
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  int32_t divisor = RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 & 0xFF;
  code.add(okrStoreLiteralF(okr_file(BARGB0sym, 0, false), okr_literal(divisor), p->line, p->file));
  code.add(okrCallCMATHKR(FXD0808Ssym, p->line, p->file));
  if (negative)
    code.add(ikr_NEGF(REMB0sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// An increment or decrement of a frame slot in place; a post-step whose
// value is used leaves the old value in W (through PRODL when the slot
// needs its MOVLW).
int ta8_step(pcodell_t *p, int rule) {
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
