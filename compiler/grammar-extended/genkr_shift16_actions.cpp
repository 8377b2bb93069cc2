// Pass-2 actions of the 16-bit shifts into data memory (the parent's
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
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_shift16.h"
#include "translate/pcodell.h"

namespace {

// Where the value to be shifted lies.
enum class src16 : uint8_t {
  in_place, // already in the destination
  access,   // a variable in the access bank (v16ram8)
  banked,   // a variable in a bank (v16ram16)
  frame,    // a frame slot (v16stk_i)
  wregze,   // W, its high byte zero
  widened,  // a byte computed into the destination's low byte, high byte zero
};

// How a loop by the count in W is entered and closed.
enum class wloop : uint8_t {
  xor_test,     // XORLW 0 sets Z from the count, BZ over the loop, BNZ closes it
  z,            // Z already reflects the count
  not_negative, // BRA to the decrement, BNN closes it (0 to 128 passes)
};

// One rule of a shift into data memory or a frame slot: its direction, where
// the result goes, where the value comes from, and the constant count it is
// written for (16 with `more`: every count from 16 up) or its W loop.
struct shift16_rule {
  bool left;
  at dst;
  src16 src;
  int32_t count;
  bool more;
  wloop loop = wloop::z;
};

// The right shift-assigns of data by 1 and by 8 that the rules write out
// (already right shifts: not mirrored).
constexpr const rcp_recipe &kRightBy8Access = s16_right_by8_access;
constexpr const rcp_recipe &kRightBy1Banked = s16_right_by1_banked;
constexpr const rcp_recipe &kRightBy8Banked = s16_right_by8_banked;

} // namespace

// The low byte of the constant right child (I_CNST8, or I_CNST16 read by
// its low byte).
static uint32_t s_count_byte(pcodell_t *p) {
  return static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
}

// The destination of a rule into the parent's target, and its source.
static s16_operands s_operands(const shift16_rule &rule) {
  const attrib_record &own = attrib_own(), &kid = attrib_kid(0);
  s16_operands ops;
  if (rule.dst == at::frame)
    s16_set_dst_frame(ops, own.loc.offset);
  else
    s16_set_dst_file(ops, own.loc.sym, own.loc.offset, rule.dst == at::banked);
  switch (rule.src) {
  case src16::access:
  case src16::banked:
    s16_set_src_file(ops, kid.loc.sym, kid.loc.offset, rule.src == src16::banked);
    break;
  case src16::frame:
    s16_set_src_frame(ops, kid.loc.offset);
    break;
  default:
    s16_set_in_place(ops);
    break;
  }
  return ops;
}

// The recipe of a constant rule for count n (16: 16 and more).
static const rcp_recipe *s_recipe(const shift16_rule &rule, uint32_t n) {
  uint32_t row = n > 16 ? 16 : n;
  switch (rule.src) {
  case src16::widened:
    return &s16_widened_by8;
  case src16::wregze:
    // Written for 8 and 12, whatever the high byte of the count.
    return rule.count == 8 ? &s16_wreg_by8 : &s16_wreg_by12;
  case src16::frame:
    return s16_frame_recipes[row];
  default:
    if (rule.dst == at::frame)
      return row <= 6 ? s16_in_place_recipes[row] : s16_frame_recipes[row];
    return s16_memory[row];
  }
}

// Kid 0's code, then the recipe of a constant count into the target.
static int s_constant(pcodell_t *p, const shift16_rule &rule) {
  bool checks = rule.src != src16::widened && rule.src != src16::wregze;
  uint32_t n = checks ? s16_checked_count(p, rule.count, rule.more ? 16 : 0) : s_count_byte(p);
  s16_operands ops = s_operands(rule);
  ops.count = static_cast<int32_t>(n);
  const rcp_recipe *recipe = s_recipe(rule, n);
  KR_ASSERT(recipe != nullptr);
  attrib_record &own = attrib_own();
  own.ilist = objAppend(attrib_kid(0).ilist, s16_emit(recipe, !rule.left, ops, p->line, p->file));
  return 0;
}

// Kid 0's code, kid 1's (the count into W), then the copy and the loop.
static int s_by_w(pcodell_t *p, const shift16_rule &rule) {
  const rcp_recipe &recipe = rule.src == src16::frame ? (rule.loop == wloop::z ? s16_loop_by_w_z : s16_loop_by_w)
                                                      : (rule.loop == wloop::z ? s16_loop_z : s16_loop_xor_test);
  s16_operands ops = s_operands(rule);
  ocode *code = objAppend(attrib_kid(0).ilist, attrib_kid(1).ilist);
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
static int s_pow2(pcodell_t *p) {
  s_check_one(p);
  attrib_record &own = attrib_own();
  own.ilist = objAppend(attrib_kid(0).ilist, okrCallCMATHKR(pow2x16sym, p->line, p->file));
  insert_in_stk_analysis_lst(own.ilist, 0, 1, pow2x16sym);
  return 0;
}

// 1 << W into the access-bank target: 1 stored, then shifted W times.
static int s_pow2_into(pcodell_t *p) {
  s_check_one(p);
  s16_operands ops = s_operands({true, at::access, src16::in_place, 0, false});
  attrib_record &own = attrib_own();
  own.ilist = objAppend(attrib_kid(0).ilist, s16_emit(&s16_pow2, false, ops, p->line, p->file));
  return 0;
}

// The value in the target shifted right by kid 1's integer constant in a
// counted loop: kid 1's code, kid 0's, MOVLW of the constant, the loop.
static int s_counted(pcodell_t *p) {
  s16_operands ops = s_operands({false, at::access, src16::in_place, 0, false});
  ops.count = attrib_kid(1).icnst & 0xFF;
  ocode *code = objAppend(attrib_kid(1).ilist, attrib_kid(0).ilist);
  attrib_own().ilist = objAppend(code, s16_emit(&s16_counted, true, ops, p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ x <<= c, x >>= c

// The target kid 0 of a shift-assign: its first byte, as the helpers take
// it (INDF0 for a value at FSR0, the TBLPTR marker for program memory).
static symbol_t *s_target(at where, int32_t &offset) {
  const attrib_record &kid = attrib_kid(0);
  offset = 0;
  if (where == at::fsr0)
    return INDF0sym;
  if (where == at::tblptr)
    return TBLPTRDEREFsym;
  offset = kid.loc.offset;
  return kid.loc.sym;
}

// The target of data memory is the expression's value.
static void s_publish(at where) {
  if (where == at::access || where == at::banked)
    attrib_own().loc = attrib_kid(0).loc;
}

// x <<= c or x >>= c (zeros entering) of a data or pointer target, by W,
// by a byte (access or banked) or by an integer constant, through the
// in-place helpers; a pointer target's code comes after the count's.
static int s_assign(pcodell_t *p, bool left, at where, at count) {
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  bool pointer = where == at::fsr0 || where == at::tblptr;
  ocode *code = pointer ? objAppend(k1.ilist, k0.ilist) : objAppend(k0.ilist, k1.ilist);
  int32_t off;
  symbol_t *x = s_target(where, off);
  int32_t banked = where == at::banked;
  int32_t line = p->line;
  const char *file = p->file;
  ocode *shift;
  if (count == at::literal) {
    int32_t n = k1.icnst & 0xFFFF;
    shift = left ? okrSHL16A_Iconst(okr_location(x, off, banked), n, line, file)
                 : okrSHR16A_Iconst(0, okr_location(x, off, banked), n, line, file);
  } else {
    symbol_t *c = count == at::w ? WREGsym : k1.loc.sym;
    int32_t c_off = count == at::w ? 0 : k1.loc.offset;
    int32_t c_banked = count == at::banked;
    shift = left ? okrSHL16A(okr_location(x, off, banked), okr_location(c, c_off, c_banked), 0, line, file)
                 : okrSHR16A(0, okr_location(x, off, banked), okr_location(c, c_off, c_banked), line, file);
  }
  attrib_own().ilist = objAppend(code, shift);
  s_publish(where);
  return 0;
}

// A right shift-assign of data by 1 or 8 written out: kid 0's code, then
// the recipe on the target (banked or not) in place.
static int s_assign_bytes(pcodell_t *p, const rcp_recipe &recipe, bool banked) {
  const attrib_record &kid = attrib_kid(0);
  s16_operands ops;
  s16_set_dst_file(ops, kid.loc.sym, kid.loc.offset, banked);
  s16_set_in_place(ops);
  attrib_own().ilist = objAppend(kid.ilist, s16_emit(&recipe, false, ops, p->line, p->file));
  s_publish(at::banked);
  return 0;
}

// The operands of a frame target shifted in place.
static s16_operands s_frame_target() {
  s16_operands ops;
  s16_set_dst_frame(ops, attrib_kid(0).loc.offset);
  s16_set_in_place(ops);
  attrib_own().loc.offset = attrib_kid(0).loc.offset;
  return ops;
}

// A frame target shifted in place by W: kid 0's code, kid 1's, the loop.
static int s_frame_by_w(pcodell_t *p, bool left, wloop loop) {
  s16_operands ops = s_frame_target();
  ocode *code = objAppend(attrib_kid(0).ilist, attrib_kid(1).ilist);
  const rcp_recipe &recipe = loop == wloop::z ? s16_loop_by_w_z : s16_loop_by_w;
  attrib_own().ilist = objAppend(code, s16_emit(&recipe, !left, ops, p->line, p->file));
  return 0;
}

// A frame target shifted in place by a constant count.
static int s_frame_assign(pcodell_t *p, const shift16_rule &rule) {
  uint32_t n = s16_checked_count(p, rule.count, rule.more ? 16 : 0);
  s16_operands ops = s_frame_target();
  ops.count = static_cast<int32_t>(n);
  attrib_own().ilist = objAppend(attrib_kid(0).ilist,
                                 s16_emit(s_recipe(rule, n), !rule.left, ops, p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ actions

// rv16ram8: I_SHL16(v16ram16,wreg)
int _action_2_rule_2983(pcodell_t *p) {
  return s_by_w(p, {true, at::access, src16::banked, 0, false, wloop::xor_test});
}
// rv16ram8: I_SHL16(v16ram16,wreg_Z)
int _action_2_rule_2984(pcodell_t *p) { return s_by_w(p, {true, at::access, src16::banked, 0, false, wloop::z}); }
// rv16ram16: I_SHL16(v16ram16,wreg)
int _action_2_rule_2985(pcodell_t *p) {
  return s_by_w(p, {true, at::banked, src16::banked, 0, false, wloop::xor_test});
}
// rv16ram16: I_SHL16(v16ram16,wreg_Z)
int _action_2_rule_2986(pcodell_t *p) { return s_by_w(p, {true, at::banked, src16::banked, 0, false, wloop::z}); }
// rv16ram8: I_SHL16(I_CNST16,wreg)
int _action_2_rule_2987(pcodell_t *p) { return s_pow2_into(p); }
// prod: I_SHL16(I_CNST16,wreg)
int _action_2_rule_2988(pcodell_t *p) { return s_pow2(p); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2989(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 0, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_2990(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 0, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2991(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 1, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_2992(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 1, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2993(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 2, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_2994(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 2, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2995(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 3, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_2996(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 3, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2997(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 7, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_2998(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 7, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_2999(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 8, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3000(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 8, false}); }
// rv16ram8: I_SHL16(I_C8TO16U(rv8ram8),I_CNST8)
int _action_2_rule_3001(pcodell_t *p) { return s_constant(p, {true, at::access, src16::widened, 8, false}); }
// rv16ram16: I_SHL16(I_C8TO16U(rv8ram16),I_CNST8)
int _action_2_rule_3002(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::widened, 8, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3003(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 8, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3004(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 8, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3005(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 9, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3006(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 9, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3007(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 9, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3008(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 9, false}); }
// rv16ram8: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3009(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 10, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3010(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 10, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3011(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 10, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3012(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 10, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3013(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 11, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3014(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 11, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3015(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 11, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3016(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 11, false}); }
// rv16ram16: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3017(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::access, 11, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3018(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 11, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3019(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 12, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3020(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 12, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3021(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 12, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3022(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 12, false}); }
// rv16ram16: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3023(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::access, 12, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3024(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 12, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3025(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 13, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3026(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 13, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3027(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 13, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3028(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 13, false}); }
// rv16ram16: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3029(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::access, 13, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3030(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 13, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3031(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 14, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3032(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 14, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3033(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 14, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3034(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 14, false}); }
// rv16ram16: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3035(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::access, 14, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3036(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 14, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3037(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 15, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3038(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 15, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3039(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 15, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3040(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 15, false}); }
// rv16ram16: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3041(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::access, 15, false}); }
// rv16ram16: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3042(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::banked, 15, false}); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3043(pcodell_t *p) { return s_constant(p, {true, at::access, src16::in_place, 16, false}); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3044(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::in_place, 16, false}); }
// rv16ram8: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3045(pcodell_t *p) { return s_constant(p, {true, at::access, src16::access, 16, false}); }
// rv16ram8: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3046(pcodell_t *p) { return s_constant(p, {true, at::access, src16::banked, 16, false}); }
// rv16ram8: I_SHL16(wregZE,I_CNST16)
int _action_2_rule_3047(pcodell_t *p) { return s_constant(p, {true, at::access, src16::wregze, 8, false}); }
// rv16ram16: I_SHL16(wregZE,I_CNST16)
int _action_2_rule_3048(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::wregze, 8, false}); }
// rv16ram8: I_SHL16(wregZE,I_CNST16)
int _action_2_rule_3049(pcodell_t *p) { return s_constant(p, {true, at::access, src16::wregze, 12, false}); }
// rv16ram16: I_SHL16(wregZE,I_CNST16)
int _action_2_rule_3050(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::wregze, 12, false}); }
// rv16ram8: I_SHL16(v16stk_i,wreg)
int _action_2_rule_3195(pcodell_t *p) {
  return s_by_w(p, {true, at::access, src16::frame, 0, false, wloop::not_negative});
}
// rv16ram8: I_SHL16(v16stk_i,wreg_Z)
int _action_2_rule_3196(pcodell_t *p) { return s_by_w(p, {true, at::access, src16::frame, 0, false, wloop::z}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3197(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 1, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3198(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 2, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3199(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 3, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3200(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 4, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3201(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 5, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3202(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 6, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3203(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 7, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3204(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 8, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3205(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 9, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3206(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 10, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3207(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 11, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3208(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 12, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3209(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 13, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3210(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 14, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3211(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 15, false}); }
// rv16ram8: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3212(pcodell_t *p) { return s_constant(p, {true, at::access, src16::frame, 16, true}); }
// rv16ram16: I_SHL16(v16stk_i,wreg)
int _action_2_rule_3213(pcodell_t *p) {
  return s_by_w(p, {true, at::banked, src16::frame, 0, false, wloop::not_negative});
}
// rv16ram16: I_SHL16(v16stk_i,wreg_Z)
int _action_2_rule_3214(pcodell_t *p) { return s_by_w(p, {true, at::banked, src16::frame, 0, false, wloop::z}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3215(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 1, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3216(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 2, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3217(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 3, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3218(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 4, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3219(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 5, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3220(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 6, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3221(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 7, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3222(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 8, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3223(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 9, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3224(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 10, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3225(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 11, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3226(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 12, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3227(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 13, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3228(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 14, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3229(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 15, false}); }
// rv16ram16: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3230(pcodell_t *p) { return s_constant(p, {true, at::banked, src16::frame, 16, true}); }
// rv16ram8: I_SHR16(v16ram16,wreg_Z)
int _action_2_rule_3231(pcodell_t *p) {
  return s_by_w(p, {false, at::access, src16::banked, 0, false, wloop::z});
}
// rv16ram16: I_SHR16(v16ram16,wreg_Z)
int _action_2_rule_3232(pcodell_t *p) {
  return s_by_w(p, {false, at::banked, src16::banked, 0, false, wloop::z});
}
// rv16ram8: I_SHR16(rv16ram8,icnst)
int _action_2_rule_3233(pcodell_t *p) { return s_counted(p); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3234(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 0, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3235(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 0, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3236(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 1, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3237(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 1, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3238(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 2, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3239(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 2, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3240(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 7, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3241(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 7, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3242(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 8, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3243(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 8, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3244(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 8, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3245(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 8, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3246(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 9, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3247(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 9, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3248(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 9, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3249(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 9, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3250(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 10, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3251(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 10, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3252(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 10, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3253(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 10, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3254(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 11, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3255(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 11, false}); }
// rv16ram8: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3256(pcodell_t *p) { return s_constant(p, {false, at::access, src16::access, 11, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3257(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 11, false}); }
// rv16ram16: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3258(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::access, 11, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3259(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 11, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3260(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 12, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3261(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 12, false}); }
// rv16ram8: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3262(pcodell_t *p) { return s_constant(p, {false, at::access, src16::access, 12, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3263(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 12, false}); }
// rv16ram16: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3264(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::access, 12, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3265(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 12, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3266(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 13, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3267(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 13, false}); }
// rv16ram8: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3268(pcodell_t *p) { return s_constant(p, {false, at::access, src16::access, 13, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3269(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 13, false}); }
// rv16ram16: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3270(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::access, 13, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3271(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 13, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3272(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 14, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3273(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 14, false}); }
// rv16ram8: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3274(pcodell_t *p) { return s_constant(p, {false, at::access, src16::access, 14, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3275(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 14, false}); }
// rv16ram16: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3276(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::access, 14, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3277(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 14, false}); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3278(pcodell_t *p) { return s_constant(p, {false, at::access, src16::in_place, 15, false}); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3279(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::in_place, 15, false}); }
// rv16ram8: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3280(pcodell_t *p) { return s_constant(p, {false, at::access, src16::access, 15, false}); }
// rv16ram8: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3281(pcodell_t *p) { return s_constant(p, {false, at::access, src16::banked, 15, false}); }
// rv16ram16: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3282(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::access, 15, false}); }
// rv16ram16: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3283(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::banked, 15, false}); }
// rv16ram8: I_SHR16(v16stk_i,wreg)
int _action_2_rule_3426(pcodell_t *p) {
  return s_by_w(p, {false, at::access, src16::frame, 0, false, wloop::not_negative});
}
// rv16ram8: I_SHR16(v16stk_i,wreg_Z)
int _action_2_rule_3427(pcodell_t *p) { return s_by_w(p, {false, at::access, src16::frame, 0, false, wloop::z}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3428(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 1, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3429(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 2, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3430(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 3, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3431(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 4, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3432(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 5, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3433(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 6, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3434(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 7, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3435(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 8, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3436(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 9, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3437(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 10, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3438(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 11, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3439(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 12, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3440(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 13, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3441(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 14, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3442(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 15, false}); }
// rv16ram8: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3443(pcodell_t *p) { return s_constant(p, {false, at::access, src16::frame, 16, true}); }
// rv16ram16: I_SHR16(v16stk_i,wreg)
int _action_2_rule_3444(pcodell_t *p) {
  return s_by_w(p, {false, at::banked, src16::frame, 0, false, wloop::not_negative});
}
// rv16ram16: I_SHR16(v16stk_i,wreg_Z)
int _action_2_rule_3445(pcodell_t *p) { return s_by_w(p, {false, at::banked, src16::frame, 0, false, wloop::z}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3446(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 1, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3447(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 2, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3448(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 3, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3449(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 4, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3450(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 5, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3451(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 6, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3452(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 7, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3453(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 8, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3454(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 9, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3455(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 10, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3456(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 11, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3457(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 12, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3458(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 13, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3459(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 14, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3460(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 15, false}); }
// rv16ram16: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3461(pcodell_t *p) { return s_constant(p, {false, at::banked, src16::frame, 16, true}); }
// v16ram8: I_SHL16A(I_IND16RAM8(pram8),wreg)
int _action_2_rule_3462(pcodell_t *p) { return s_assign(p, true, at::access, at::w); }
// v16ram8: I_SHL16A(I_IND16RAM8(pram8),icnst)
int _action_2_rule_3463(pcodell_t *p) { return s_assign(p, true, at::access, at::literal); }
// v16ram16: I_SHL16A(I_IND16RAM16(pram16),wreg)
int _action_2_rule_3464(pcodell_t *p) { return s_assign(p, true, at::banked, at::w); }
// v16ram16: I_SHL16A(I_IND16RAM16(pram16),icnst)
int _action_2_rule_3465(pcodell_t *p) { return s_assign(p, true, at::banked, at::literal); }
// rv16fsr0: I_SHL16A(rv16fsr0,v8ram8)
int _action_2_rule_3466(pcodell_t *p) { return s_assign(p, true, at::fsr0, at::access); }
// rv16fsr0: I_SHL16A(rv16fsr0,v8ram16)
int _action_2_rule_3467(pcodell_t *p) { return s_assign(p, true, at::fsr0, at::banked); }
// rv16fsr0: I_SHL16A(rv16fsr0,icnst)
int _action_2_rule_3468(pcodell_t *p) { return s_assign(p, true, at::fsr0, at::literal); }
// rv16tblptr: I_SHL16A(rv16tblptr,v8ram8)
int _action_2_rule_3469(pcodell_t *p) { return s_assign(p, true, at::tblptr, at::access); }
// rv16tblptr: I_SHL16A(rv16tblptr,v8ram16)
int _action_2_rule_3470(pcodell_t *p) { return s_assign(p, true, at::tblptr, at::banked); }
// rv16tblptr: I_SHL16A(rv16tblptr,icnst)
int _action_2_rule_3471(pcodell_t *p) { return s_assign(p, true, at::tblptr, at::literal); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),wreg)
int _action_2_rule_3472(pcodell_t *p) { return s_frame_by_w(p, true, wloop::not_negative); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),wreg_Z)
int _action_2_rule_3473(pcodell_t *p) { return s_frame_by_w(p, true, wloop::z); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3474(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 1, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3475(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 2, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3476(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 3, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3477(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 4, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3478(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 5, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3479(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 6, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3480(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 7, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3481(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 8, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3482(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 9, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3483(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 10, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3484(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 11, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3485(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 12, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3486(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 13, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3487(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 14, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3488(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 15, false}); }
// v16stk_i: I_SHL16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3489(pcodell_t *p) { return s_frame_assign(p, {true, at::frame, src16::in_place, 16, true}); }
// v16ram8: I_SHR16A(I_IND16RAM8(pram8),wreg)
int _action_2_rule_3490(pcodell_t *p) { return s_assign(p, false, at::access, at::w); }
// v16ram8: I_SHR16A(I_IND16RAM8(pram8),I_CNST8)
int _action_2_rule_3491(pcodell_t *p) { return s_assign_bytes(p, kRightBy8Access, false); }
// v16ram8: I_SHR16A(I_IND16RAM8(pram8),icnst)
int _action_2_rule_3492(pcodell_t *p) { return s_assign(p, false, at::access, at::literal); }
// v16ram16: I_SHR16A(I_IND16RAM16(pram16),wreg)
int _action_2_rule_3493(pcodell_t *p) { return s_assign(p, false, at::banked, at::w); }
// v16ram16: I_SHR16A(I_IND16RAM16(pram16),I_CNST8)
int _action_2_rule_3494(pcodell_t *p) { return s_assign_bytes(p, kRightBy1Banked, true); }
// v16ram16: I_SHR16A(I_IND16RAM16(pram16),I_CNST8)
int _action_2_rule_3495(pcodell_t *p) { return s_assign_bytes(p, kRightBy8Banked, true); }
// v16ram16: I_SHR16A(I_IND16RAM16(pram16),icnst)
int _action_2_rule_3496(pcodell_t *p) { return s_assign(p, false, at::banked, at::literal); }
// rv16fsr0: I_SHR16A(rv16fsr0,v8ram8)
int _action_2_rule_3497(pcodell_t *p) { return s_assign(p, false, at::fsr0, at::access); }
// rv16fsr0: I_SHR16A(rv16fsr0,v8ram16)
int _action_2_rule_3498(pcodell_t *p) { return s_assign(p, false, at::fsr0, at::banked); }
// rv16fsr0: I_SHR16A(rv16fsr0,icnst)
int _action_2_rule_3499(pcodell_t *p) { return s_assign(p, false, at::fsr0, at::literal); }
// rv16tblptr: I_SHR16A(rv16tblptr,v8ram8)
int _action_2_rule_3500(pcodell_t *p) { return s_assign(p, false, at::tblptr, at::access); }
// rv16tblptr: I_SHR16A(rv16tblptr,v8ram16)
int _action_2_rule_3501(pcodell_t *p) { return s_assign(p, false, at::tblptr, at::banked); }
// rv16tblptr: I_SHR16A(rv16tblptr,icnst)
int _action_2_rule_3502(pcodell_t *p) { return s_assign(p, false, at::tblptr, at::literal); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),wreg)
int _action_2_rule_3503(pcodell_t *p) { return s_frame_by_w(p, false, wloop::not_negative); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),wreg_Z)
int _action_2_rule_3504(pcodell_t *p) { return s_frame_by_w(p, false, wloop::z); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3505(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 1, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3506(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 2, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3507(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 3, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3508(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 4, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3509(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 5, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3510(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 6, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3511(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 7, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3512(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 8, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3513(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 9, false}); }
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3514(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 10, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3515(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 11, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3516(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 12, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3517(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 13, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3518(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 14, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3519(pcodell_t *p) {
  return s_frame_assign(p, {false, at::frame, src16::in_place, 15, false});
}
// v16stk_i: I_SHR16A(I_IND16RAM16(pstk_i),I_CNST8)
int _action_2_rule_3520(pcodell_t *p) { return s_frame_assign(p, {false, at::frame, src16::in_place, 16, true}); }
