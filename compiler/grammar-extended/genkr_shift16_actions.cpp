// The action families of the 16-bit shifts into data memory (the parent's
// target in the access bank or in a bank), of 1 << W, and of the 16-bit
// shift-assignments.
//
// A shift by a constant has a recipe of its own for each count: the value
// computed in place into the target (the pass-0 actions handed the target
// down) or copied from a variable or a frame slot, shifted by rotates
// through the cleared carry, by moving a byte, or by reading the one byte
// that survives into W, rotating or swapping it there and masking it. A
// count in W runs a loop of one-bit steps; the shift-assignments of data
// and of pointer targets use the 16-bit in-place helpers. The recipes are
// written once for the left shift; a right shift mirrors them.
#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_shift16.h"
#include "grammar-extended/genkr_shift16_actions.h"
#include "translate/pcodell.h"

// The low byte of the constant right child (I_CNST8, or I_CNST16 read by
// its low byte).
static uint32_t s_count_byte(pcodell_t *p) {
  return static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
}

// The destination of a rule into the parent's target, and its source.
static s16_operands s_operands(const shift16_rule &rule) {
  const attrib_record &own = attrib_own(), &kid = attrib_kid(0);
  s16_operands ops;
  if (rule.dst.at(okr_place::frame))
    s16_set_dst(ops, okr_frame(own.loc.offset));
  else
    s16_set_dst(ops, okr_file(own.loc.sym, own.loc.offset, rule.dst.at(okr_place::banked)));
  const okr_operand from = attrib_place_operand(kid, rule.src.place);
  if (rule.src.form == sh16_form::plain && (from.is_file() || from.place == okr_place::frame))
    s16_set_src(ops, from);
  else
    s16_set_in_place(ops);
  return ops;
}

// The recipe of a constant rule for count n (16: 16 and more).
static const rcp_recipe *s_recipe(const shift16_rule &rule, uint32_t n) {
  uint32_t row = n > 16 ? 16 : n;
  if (rule.src.form == sh16_form::widened)
    return &s16_widened_by8;
  // Written for 8 and 12, whatever the high byte of the count.
  if (rule.src.place == okr_place::w)
    return rule.count == 8 ? &s16_wreg_by8 : &s16_wreg_by12;
  if (rule.src.place == okr_place::frame && rule.src.form == sh16_form::plain)
    return s16_frame_recipes[row];
  if (rule.dst.at(okr_place::frame))
    return row <= 6 ? s16_in_place_recipes[row] : s16_frame_recipes[row];
  return s16_memory[row];
}

// Kid 0's code, then the recipe of a constant count into the target.
int sh16_constant(pcodell_t *p, const shift16_rule &rule) {
  bool checks = rule.src.form != sh16_form::widened && rule.src.place != okr_place::w;
  uint32_t n = checks ? s16_checked_count(p, rule.count, rule.more ? 16 : 0) : s_count_byte(p);
  s16_operands ops = s_operands(rule);
  ops.count = static_cast<int32_t>(n);
  const rcp_recipe *recipe = s_recipe(rule, n);
  KR_ASSERT(recipe != nullptr);
  attrib_record &own = attrib_own();
  own.ilist = reduce_join(attrib_kid(0).ilist, s16_emit(recipe, !rule.left, ops, p->line, p->file));
  return 0;
}

// Kid 0's code, kid 1's (the count into W), then the copy and the loop.
int sh16_by_w(pcodell_t *p, const shift16_rule &rule) {
  bool from_frame = rule.src.place == okr_place::frame && rule.src.form == sh16_form::plain;
  const rcp_recipe &recipe = from_frame ? (rule.loop == wloop::z ? s16_loop_by_w_z : s16_loop_by_w)
                                        : (rule.loop == wloop::z ? s16_loop_z : s16_loop_xor_test);
  s16_operands ops = s_operands(rule);
  ocode *code = reduce_join(attrib_kid(0).ilist, attrib_kid(1).ilist);
  attrib_own().ilist = objAppend(code, s16_emit(&recipe, !rule.left, ops, p->line, p->file));
  return 0;
}

// Checks that the left child is the constant 1 of 1 << W.
static void s_check_one(pcodell_t *p) {
  if (static_cast<uint16_t>(LEFT_CHILD(p)->data.expr.cnst.value.value.int16) != 1)
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", "genkr-shift16",
            static_cast<unsigned>(p->line));
}

// 1 << W into PRODH:PRODL by the support library's routine, with its
// stack-usage event of a call.
int sh16_pow2(pcodell_t *p) {
  s_check_one(p);
  attrib_record &own = attrib_own();
  own.ilist = reduce_join(attrib_kid(0).ilist, okrCallCMATHKR(pow2x16sym, p->line, p->file));
  insert_in_stk_analysis_lst(own.ilist, 0, 1, pow2x16sym);
  return 0;
}

// 1 << W into the access-bank target: 1 stored, then shifted W times.
int sh16_pow2_into(pcodell_t *p) {
  s_check_one(p);
  s16_operands ops = s_operands({true, {okr_place::access}, {okr_place::access, sh16_form::in_place}, 0, false});
  attrib_record &own = attrib_own();
  own.ilist = reduce_join(attrib_kid(0).ilist, s16_emit(&s16_pow2, false, ops, p->line, p->file));
  return 0;
}

// The value in the target shifted right by kid 1's integer constant in a
// counted loop: kid 1's code, kid 0's, MOVLW of the constant, the loop.
int sh16_counted(pcodell_t *p) {
  s16_operands ops = s_operands({false, {okr_place::access}, {okr_place::access, sh16_form::in_place}, 0, false});
  ops.count = attrib_kid(1).icnst & 0xFF;
  ocode *code = reduce_join(attrib_kid(1).ilist, attrib_kid(0).ilist);
  attrib_own().ilist = objAppend(code, s16_emit(&s16_counted, true, ops, p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ x <<= c, x >>= c

// The target kid 0 of a shift-assign: the value at FSR0 or in program
// memory, or the kid's location.
static okr_operand s_target(move_side where) {
  if (where.at(okr_place::fsr0))
    return okr_fsr0();
  if (where.at(okr_place::tblptr))
    return okr_tblptr();
  return attrib_operand(attrib_kid(0), where.at(okr_place::banked));
}

// The target of data memory is the expression's value.
static void s_publish(move_side where) {
  if (where.at(okr_place::access) || where.at(okr_place::banked))
    attrib_own().loc = attrib_kid(0).loc;
}

// x <<= c or x >>= c (zeros entering) of a data or pointer target, by W,
// by a byte (access or banked) or by an integer constant, through the
// in-place helpers; a pointer target's code comes after the count's.
int sh16_assign(pcodell_t *p, bool left, move_side where, move_side count) {
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  bool pointer = where.at(okr_place::fsr0) || where.at(okr_place::tblptr);
  ocode *code = pointer ? reduce_join(k1.ilist, k0.ilist) : reduce_join(k0.ilist, k1.ilist);
  const okr_operand x = s_target(where);
  int32_t line = p->line;
  const char *file = p->file;
  ocode *shift;
  if (count.at(okr_place::constant, move_form::literal)) {
    int32_t n = k1.icnst & 0xFFFF;
    shift = left ? okrSHL16A_Iconst(x, n, line, file) : okrSHR16A_Iconst(0, x, n, line, file);
  } else {
    const okr_operand c = count.at(okr_place::w) ? okr_w() : attrib_operand(k1, count.at(okr_place::banked));
    shift = left ? okrSHL16A(x, c, 0, line, file) : okrSHR16A(0, x, c, line, file);
  }
  attrib_own().ilist = objAppend(code, shift);
  s_publish(where);
  return 0;
}

// A right shift-assign of data by 1 or 8 written out: kid 0's code, then
// the recipe for the count `which` on the target, lying at `target`, in
// place. The recipe by 1 selects the bank only when the target needs it.
int sh16_assign_bytes(pcodell_t *p, s16_right which, okr_place target) {
  const bool banked = target == okr_place::banked;
  const rcp_recipe &recipe = which == s16_right::by1 ? s16_right_by1_banked
                             : banked                ? s16_right_by8_banked
                                                     : s16_right_by8_access;
  const attrib_record &kid = attrib_kid(0);
  s16_operands ops;
  s16_set_dst(ops, okr_file(kid.loc.sym, kid.loc.offset, banked));
  s16_set_in_place(ops);
  attrib_own().ilist = reduce_join(kid.ilist, s16_emit(&recipe, false, ops, p->line, p->file));
  s_publish({target});
  return 0;
}

// The operands of a frame target shifted in place.
static s16_operands s_frame_target() {
  s16_operands ops;
  s16_set_dst(ops, okr_frame(attrib_kid(0).loc.offset));
  s16_set_in_place(ops);
  attrib_own().loc.offset = attrib_kid(0).loc.offset;
  return ops;
}

// A frame target shifted in place by W: kid 0's code, kid 1's, the loop.
int sh16_frame_by_w(pcodell_t *p, bool left, wloop loop) {
  s16_operands ops = s_frame_target();
  ocode *code = reduce_join(attrib_kid(0).ilist, attrib_kid(1).ilist);
  const rcp_recipe &recipe = loop == wloop::z ? s16_loop_by_w_z : s16_loop_by_w;
  attrib_own().ilist = objAppend(code, s16_emit(&recipe, !left, ops, p->line, p->file));
  return 0;
}

// A frame target shifted in place by a constant count.
int sh16_frame_assign(pcodell_t *p, const shift16_rule &rule) {
  uint32_t n = s16_checked_count(p, rule.count, rule.more ? 16 : 0);
  s16_operands ops = s_frame_target();
  ops.count = static_cast<int32_t>(n);
  attrib_own().ilist = reduce_join(attrib_kid(0).ilist,
                                   s16_emit(s_recipe(rule, n), !rule.left, ops, p->line, p->file));
  return 0;
}
