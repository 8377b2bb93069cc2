// Pass-2 actions of the 16-bit shifts into a stack-frame slot that the
// parent handed down, from every 16-bit class: the value in the slot itself
// (pass 0 handed the slot down), another frame slot, a variable, the bytes
// at FSR0 or TBLPTR, an argument on the software stack (popped, with its
// stack-usage events), W with a zero high byte, or a constant (by W only).
//
// The count recipes are shared by the classes (the frame recipes of the
// 16-bit shifts, a right shift mirroring its left one); what a class adds
// is its own sequence for counts 1, 4 and 7 and for the copy before the
// counted loop, and the prefix and operand through which counts 8 to 15
// read the one byte that survives.
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_shift16.h"
#include "translate/pcodell.h"

namespace {

// Where the value to be shifted lies.
enum class from : uint8_t { in_place, frame, marg, fsr0, tblptr, access, banked, wregze };

// What a class reached through a register writes out for itself, by
// direction (0 left, 1 right): counts 1, 4 and 7, the copy into the slot,
// the prefix of counts 8 to 15 and of 16 and more, and the register through
// which counts 8 to 15 read the surviving byte (with its stack-usage change).
struct class_recipes {
  const rcp_recipe *const *one;
  const rcp_recipe &copy;
  const rcp_recipe *const *four;
  const rcp_recipe *const *seven;
  const rcp_recipe *const *prefix;
  const rcp_recipe &more_prefix;
  symbol_t **by[2];
  int32_t by_event[2];
};

// The argument on the software stack: low byte at FSR1-2, high at FSR1-1.
const class_recipes kMarg = {
    s16_marg_one,
    s16_marg_copy,
    s16_marg_four,
    s16_marg_seven,
    s16_marg_prefix,
    s16_marg_more_prefix,
    {&INDF1sym, &POSTDEC1sym},
    {0, -1},
};

// The bytes at FSR0, which ends where it began (one higher after a right
// shift by 8 to 15).
const class_recipes kFsr0 = {
    s16_fsr0_one,
    s16_fsr0_copy,
    s16_fsr0_four,
    s16_fsr0_seven,
    s16_fsr0_prefix,
    s16_fsr0_more_prefix,
    {&INDF0sym, &PREINC0sym},
    {0, 0},
};

// The bytes at TBLPTR, read through TABLAT; TBLPTR ends where it began
// (one higher after a right shift by 8 to 15).
const class_recipes kTblptr = {
    s16_tblptr_one,    s16_tblptr_copy,        s16_tblptr_four,          s16_tblptr_seven,
    s16_tblptr_prefix, s16_tblptr_more_prefix, {&TABLATsym, &TABLATsym}, {0, 0},
};

} // namespace

// The destination slot and the source of a rule: a frame slot that is the
// destination's own is shifted in place.
static s16_operands s_operands(from src) {
  const attrib_record &own = attrib_own(), &kid = attrib_kid(0);
  s16_operands ops;
  s16_set_dst_frame(ops, own.loc.offset);
  if (src == from::frame && kid.loc.offset != own.loc.offset)
    s16_set_src_frame(ops, kid.loc.offset);
  else if (src == from::access || src == from::banked)
    s16_set_src_file(ops, kid.loc.sym, kid.loc.offset, src == from::banked);
  else
    s16_set_in_place(ops);
  return ops;
}

// The recipes of a class reached through a register.
static const class_recipes &s_class(from src) {
  return src == from::marg ? kMarg : src == from::fsr0 ? kFsr0 : kTblptr;
}

// Appends the code of `recipe` (mirrored for a right shift when `shared`).
static void s_add(code_list &code, const rcp_recipe *recipe, bool left, bool shared, const s16_operands &ops) {
  code.add(s16_emit(recipe, shared && !left, ops, code.line, code.file));
}

// Kid 0's code, then the shift by the constant count of a class reached
// through a register (FSR0, TBLPTR, the software stack).
static void s_through_register(code_list &code, from src, bool left, uint32_t n, s16_operands &ops) {
  const class_recipes &c = s_class(src);
  int d = left ? 0 : 1;
  if (n >= 16) {
    s_add(code, &c.more_prefix, left, false, ops);
    s_add(code, s16_frame_recipes[16], left, true, ops);
  } else if (n >= 8) {
    s16_byte by{*c.by[d], 0, false, c.by_event[d]};
    (left ? ops.sl : ops.sh) = by;
    s_add(code, c.prefix[d], left, false, ops);
    s_add(code, s16_frame_recipes[n], left, true, ops);
  } else if (n == 1 || n == 2) {
    s_add(code, c.one[d], left, false, ops);
    if (n == 2)
      s_add(code, &s16_one_more, left, true, ops);
  } else if (n == 4) {
    s_add(code, c.four[d], left, false, ops);
  } else if (n == 7) {
    s_add(code, c.seven[d], left, false, ops);
  } else {
    s_add(code, &c.copy, left, false, ops);
    s_add(code, &s16_counted, left, true, ops);
  }
}

// A shift by the constant count of the rule (checked first: `count`, or at
// least `at_least`) of the value of class `src` into the frame slot.
static int s_constant(pcodell_t *p, bool left, from src, int32_t count, int32_t at_least) {
  uint32_t n = s16_checked_count(p, count, at_least);
  s16_operands ops = s_operands(src);
  ops.count = static_cast<int32_t>(n);
  code_list code{p->line, p->file, attrib_kid(0).ilist};
  uint32_t row = n > 16 ? 16 : n;
  if (src == from::wregze)
    s_add(code, left ? s16_wreg_left[row] : s16_wreg_right[n > 8 ? 8 : n], left, false, ops);
  else if (src == from::marg || src == from::fsr0 || src == from::tblptr)
    s_through_register(code, src, left, n, ops);
  else if (ops.in_place && row <= 6)
    s_add(code, s16_in_place_recipes[row], left, true, ops);
  else
    s_add(code, s16_frame_recipes[row], left, true, ops);
  attrib_own().ilist = code.list;
  return 0;
}

// A shift by the count in W (kid 1's code last) of the value of class `src`
// into the frame slot: the value copied there (the count parked in PRODL or
// the free stack byte where the copy goes through W), then the loop.
static int s_by_w(pcodell_t *p, bool left, from src, bool z) {
  s16_operands ops = s_operands(src);
  code_list code{p->line, p->file, objAppend(attrib_kid(0).ilist, attrib_kid(1).ilist)};
  if (src == from::frame) {
    s_add(code, z ? &s16_loop_by_w_z : &s16_loop_by_w, left, true, ops);
  } else if (src == from::marg) {
    s_add(code, &s16_marg_by_w, left, false, ops);
    s_add(code, &s16_by_prodl, left, true, ops);
  } else {
    s_add(code, &s16_data_by_w, left, false, ops);
    s_add(code, &s16_by_indf1, left, true, ops);
  }
  attrib_own().ilist = code.list;
  return 0;
}

// A general constant shifted by W into the frame slot: the count parked in
// the free stack byte, the constant's two bytes stored, then the loop.
static int s_constant_by_w(pcodell_t *p, bool left) {
  const attrib_record &kid = attrib_kid(0);
  if (kid.gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", "genkr-shift16", static_cast<unsigned>(p->line));
  s16_operands ops = s_operands(from::in_place);
  int32_t line = p->line;
  const char *file = p->file;
  code_list code{line, file, objAppend(kid.ilist, attrib_kid(1).ilist)};
  code.add(ikr_MOVWF(INDF1sym, 0));
  code.add(okrLoadLiteralW(kid.gcnst.type, kid.gcnst.value, kid.gcnst.offset, line, file));
  code.add(ikr_MOVWF_idx(ops.dl.off));
  code.add(okrLoadLiteralHighW(kid.gcnst.type, kid.gcnst.value, kid.gcnst.offset, line, file));
  code.add(ikr_MOVWF_idx(ops.dh.off));
  s_add(code, &s16_by_indf1, left, true, ops);
  attrib_own().ilist = code.list;
  return 0;
}

// ------------------------------------------------------------ actions

// rv16stk_i: I_SHL16(v16stk_i,wreg)
int _action_2_rule_3051(pcodell_t *p) { return s_by_w(p, true, from::frame, false); }
// rv16stk_i: I_SHL16(marg16,wreg)
int _action_2_rule_3052(pcodell_t *p) { return s_by_w(p, true, from::marg, false); }
// rv16stk_i: I_SHL16(v16ram8,wreg)
int _action_2_rule_3053(pcodell_t *p) { return s_by_w(p, true, from::access, false); }
// rv16stk_i: I_SHL16(v16ram16,wreg)
int _action_2_rule_3054(pcodell_t *p) { return s_by_w(p, true, from::banked, false); }
// rv16stk_i: I_SHL16(gcnst,wreg)
int _action_2_rule_3055(pcodell_t *p) { return s_constant_by_w(p, true); }
// rv16stk_i: I_SHL16(v16stk_i,wreg_Z)
int _action_2_rule_3056(pcodell_t *p) { return s_by_w(p, true, from::frame, true); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3057(pcodell_t *p) { return s_constant(p, true, from::wregze, 7, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3058(pcodell_t *p) { return s_constant(p, true, from::wregze, 8, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3059(pcodell_t *p) { return s_constant(p, true, from::wregze, 9, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3060(pcodell_t *p) { return s_constant(p, true, from::wregze, 10, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3061(pcodell_t *p) { return s_constant(p, true, from::wregze, 11, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3062(pcodell_t *p) { return s_constant(p, true, from::wregze, 12, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3063(pcodell_t *p) { return s_constant(p, true, from::wregze, 13, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3064(pcodell_t *p) { return s_constant(p, true, from::wregze, 14, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3065(pcodell_t *p) { return s_constant(p, true, from::wregze, 15, 0); }
// rv16stk_i: I_SHL16(wregZE,I_CNST8)
int _action_2_rule_3066(pcodell_t *p) { return s_constant(p, true, from::wregze, 0, 16); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3067(pcodell_t *p) { return s_constant(p, true, from::in_place, 1, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3068(pcodell_t *p) { return s_constant(p, true, from::in_place, 2, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3069(pcodell_t *p) { return s_constant(p, true, from::in_place, 3, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3070(pcodell_t *p) { return s_constant(p, true, from::in_place, 4, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3071(pcodell_t *p) { return s_constant(p, true, from::in_place, 5, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3072(pcodell_t *p) { return s_constant(p, true, from::in_place, 6, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3073(pcodell_t *p) { return s_constant(p, true, from::in_place, 7, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3074(pcodell_t *p) { return s_constant(p, true, from::in_place, 8, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3075(pcodell_t *p) { return s_constant(p, true, from::in_place, 9, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3076(pcodell_t *p) { return s_constant(p, true, from::in_place, 10, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3077(pcodell_t *p) { return s_constant(p, true, from::in_place, 11, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3078(pcodell_t *p) { return s_constant(p, true, from::in_place, 12, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3079(pcodell_t *p) { return s_constant(p, true, from::in_place, 13, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3080(pcodell_t *p) { return s_constant(p, true, from::in_place, 14, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3081(pcodell_t *p) { return s_constant(p, true, from::in_place, 15, 0); }
// rv16stk_i: I_SHL16(rv16stk_i,I_CNST8)
int _action_2_rule_3082(pcodell_t *p) { return s_constant(p, true, from::in_place, 0, 16); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3083(pcodell_t *p) { return s_constant(p, true, from::frame, 1, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3084(pcodell_t *p) { return s_constant(p, true, from::frame, 2, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3085(pcodell_t *p) { return s_constant(p, true, from::frame, 3, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3086(pcodell_t *p) { return s_constant(p, true, from::frame, 4, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3087(pcodell_t *p) { return s_constant(p, true, from::frame, 5, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3088(pcodell_t *p) { return s_constant(p, true, from::frame, 6, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3089(pcodell_t *p) { return s_constant(p, true, from::frame, 7, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3090(pcodell_t *p) { return s_constant(p, true, from::frame, 8, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3091(pcodell_t *p) { return s_constant(p, true, from::frame, 9, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3092(pcodell_t *p) { return s_constant(p, true, from::frame, 10, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3093(pcodell_t *p) { return s_constant(p, true, from::frame, 11, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3094(pcodell_t *p) { return s_constant(p, true, from::frame, 12, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3095(pcodell_t *p) { return s_constant(p, true, from::frame, 13, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3096(pcodell_t *p) { return s_constant(p, true, from::frame, 14, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3097(pcodell_t *p) { return s_constant(p, true, from::frame, 15, 0); }
// rv16stk_i: I_SHL16(v16stk_i,I_CNST8)
int _action_2_rule_3098(pcodell_t *p) { return s_constant(p, true, from::frame, 0, 16); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3099(pcodell_t *p) { return s_constant(p, true, from::marg, 1, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3100(pcodell_t *p) { return s_constant(p, true, from::marg, 2, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3101(pcodell_t *p) { return s_constant(p, true, from::marg, 3, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3102(pcodell_t *p) { return s_constant(p, true, from::marg, 4, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3103(pcodell_t *p) { return s_constant(p, true, from::marg, 5, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3104(pcodell_t *p) { return s_constant(p, true, from::marg, 6, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3105(pcodell_t *p) { return s_constant(p, true, from::marg, 7, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3106(pcodell_t *p) { return s_constant(p, true, from::marg, 8, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3107(pcodell_t *p) { return s_constant(p, true, from::marg, 9, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3108(pcodell_t *p) { return s_constant(p, true, from::marg, 10, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3109(pcodell_t *p) { return s_constant(p, true, from::marg, 11, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3110(pcodell_t *p) { return s_constant(p, true, from::marg, 12, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3111(pcodell_t *p) { return s_constant(p, true, from::marg, 13, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3112(pcodell_t *p) { return s_constant(p, true, from::marg, 14, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3113(pcodell_t *p) { return s_constant(p, true, from::marg, 15, 0); }
// rv16stk_i: I_SHL16(marg16,I_CNST8)
int _action_2_rule_3114(pcodell_t *p) { return s_constant(p, true, from::marg, 0, 16); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3115(pcodell_t *p) { return s_constant(p, true, from::fsr0, 1, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3116(pcodell_t *p) { return s_constant(p, true, from::fsr0, 2, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3117(pcodell_t *p) { return s_constant(p, true, from::fsr0, 3, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3118(pcodell_t *p) { return s_constant(p, true, from::fsr0, 4, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3119(pcodell_t *p) { return s_constant(p, true, from::fsr0, 5, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3120(pcodell_t *p) { return s_constant(p, true, from::fsr0, 6, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3121(pcodell_t *p) { return s_constant(p, true, from::fsr0, 7, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3122(pcodell_t *p) { return s_constant(p, true, from::fsr0, 8, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3123(pcodell_t *p) { return s_constant(p, true, from::fsr0, 9, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3124(pcodell_t *p) { return s_constant(p, true, from::fsr0, 10, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3125(pcodell_t *p) { return s_constant(p, true, from::fsr0, 11, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3126(pcodell_t *p) { return s_constant(p, true, from::fsr0, 12, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3127(pcodell_t *p) { return s_constant(p, true, from::fsr0, 13, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3128(pcodell_t *p) { return s_constant(p, true, from::fsr0, 14, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3129(pcodell_t *p) { return s_constant(p, true, from::fsr0, 15, 0); }
// rv16stk_i: I_SHL16(rv16fsr0,I_CNST8)
int _action_2_rule_3130(pcodell_t *p) { return s_constant(p, true, from::fsr0, 0, 16); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3131(pcodell_t *p) { return s_constant(p, true, from::tblptr, 1, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3132(pcodell_t *p) { return s_constant(p, true, from::tblptr, 2, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3133(pcodell_t *p) { return s_constant(p, true, from::tblptr, 3, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3134(pcodell_t *p) { return s_constant(p, true, from::tblptr, 4, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3135(pcodell_t *p) { return s_constant(p, true, from::tblptr, 5, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3136(pcodell_t *p) { return s_constant(p, true, from::tblptr, 6, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3137(pcodell_t *p) { return s_constant(p, true, from::tblptr, 7, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3138(pcodell_t *p) { return s_constant(p, true, from::tblptr, 8, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3139(pcodell_t *p) { return s_constant(p, true, from::tblptr, 9, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3140(pcodell_t *p) { return s_constant(p, true, from::tblptr, 10, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3141(pcodell_t *p) { return s_constant(p, true, from::tblptr, 11, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3142(pcodell_t *p) { return s_constant(p, true, from::tblptr, 12, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3143(pcodell_t *p) { return s_constant(p, true, from::tblptr, 13, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3144(pcodell_t *p) { return s_constant(p, true, from::tblptr, 14, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3145(pcodell_t *p) { return s_constant(p, true, from::tblptr, 15, 0); }
// rv16stk_i: I_SHL16(rv16tblptr,I_CNST8)
int _action_2_rule_3146(pcodell_t *p) { return s_constant(p, true, from::tblptr, 0, 16); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3147(pcodell_t *p) { return s_constant(p, true, from::access, 1, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3148(pcodell_t *p) { return s_constant(p, true, from::access, 2, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3149(pcodell_t *p) { return s_constant(p, true, from::access, 3, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3150(pcodell_t *p) { return s_constant(p, true, from::access, 4, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3151(pcodell_t *p) { return s_constant(p, true, from::access, 5, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3152(pcodell_t *p) { return s_constant(p, true, from::access, 6, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3153(pcodell_t *p) { return s_constant(p, true, from::access, 7, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3154(pcodell_t *p) { return s_constant(p, true, from::access, 8, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3155(pcodell_t *p) { return s_constant(p, true, from::access, 9, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3156(pcodell_t *p) { return s_constant(p, true, from::access, 10, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3157(pcodell_t *p) { return s_constant(p, true, from::access, 11, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3158(pcodell_t *p) { return s_constant(p, true, from::access, 12, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3159(pcodell_t *p) { return s_constant(p, true, from::access, 13, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3160(pcodell_t *p) { return s_constant(p, true, from::access, 14, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3161(pcodell_t *p) { return s_constant(p, true, from::access, 15, 0); }
// rv16stk_i: I_SHL16(s16ram8,I_CNST8)
int _action_2_rule_3162(pcodell_t *p) { return s_constant(p, true, from::access, 0, 16); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3163(pcodell_t *p) { return s_constant(p, true, from::access, 1, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3164(pcodell_t *p) { return s_constant(p, true, from::access, 2, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3165(pcodell_t *p) { return s_constant(p, true, from::access, 3, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3166(pcodell_t *p) { return s_constant(p, true, from::access, 4, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3167(pcodell_t *p) { return s_constant(p, true, from::access, 5, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3168(pcodell_t *p) { return s_constant(p, true, from::access, 6, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3169(pcodell_t *p) { return s_constant(p, true, from::access, 7, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3170(pcodell_t *p) { return s_constant(p, true, from::access, 8, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3171(pcodell_t *p) { return s_constant(p, true, from::access, 9, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3172(pcodell_t *p) { return s_constant(p, true, from::access, 10, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3173(pcodell_t *p) { return s_constant(p, true, from::access, 11, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3174(pcodell_t *p) { return s_constant(p, true, from::access, 12, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3175(pcodell_t *p) { return s_constant(p, true, from::access, 13, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3176(pcodell_t *p) { return s_constant(p, true, from::access, 14, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3177(pcodell_t *p) { return s_constant(p, true, from::access, 15, 0); }
// rv16stk_i: I_SHL16(v16ram8,I_CNST8)
int _action_2_rule_3178(pcodell_t *p) { return s_constant(p, true, from::access, 0, 16); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3179(pcodell_t *p) { return s_constant(p, true, from::banked, 1, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3180(pcodell_t *p) { return s_constant(p, true, from::banked, 2, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3181(pcodell_t *p) { return s_constant(p, true, from::banked, 3, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3182(pcodell_t *p) { return s_constant(p, true, from::banked, 4, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3183(pcodell_t *p) { return s_constant(p, true, from::banked, 5, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3184(pcodell_t *p) { return s_constant(p, true, from::banked, 6, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3185(pcodell_t *p) { return s_constant(p, true, from::banked, 7, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3186(pcodell_t *p) { return s_constant(p, true, from::banked, 8, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3187(pcodell_t *p) { return s_constant(p, true, from::banked, 9, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3188(pcodell_t *p) { return s_constant(p, true, from::banked, 10, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3189(pcodell_t *p) { return s_constant(p, true, from::banked, 11, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3190(pcodell_t *p) { return s_constant(p, true, from::banked, 12, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3191(pcodell_t *p) { return s_constant(p, true, from::banked, 13, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3192(pcodell_t *p) { return s_constant(p, true, from::banked, 14, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3193(pcodell_t *p) { return s_constant(p, true, from::banked, 15, 0); }
// rv16stk_i: I_SHL16(v16ram16,I_CNST8)
int _action_2_rule_3194(pcodell_t *p) { return s_constant(p, true, from::banked, 0, 16); }
// rv16stk_i: I_SHR16(v16stk_i,wreg)
int _action_2_rule_3284(pcodell_t *p) { return s_by_w(p, false, from::frame, false); }
// rv16stk_i: I_SHR16(marg16,wreg)
int _action_2_rule_3285(pcodell_t *p) { return s_by_w(p, false, from::marg, false); }
// rv16stk_i: I_SHR16(v16ram8,wreg)
int _action_2_rule_3286(pcodell_t *p) { return s_by_w(p, false, from::access, false); }
// rv16stk_i: I_SHR16(v16ram16,wreg)
int _action_2_rule_3287(pcodell_t *p) { return s_by_w(p, false, from::banked, false); }
// rv16stk_i: I_SHR16(gcnst,wreg)
int _action_2_rule_3288(pcodell_t *p) { return s_constant_by_w(p, false); }
// rv16stk_i: I_SHR16(v16stk_i,wreg_Z)
int _action_2_rule_3289(pcodell_t *p) { return s_by_w(p, false, from::frame, true); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3290(pcodell_t *p) { return s_constant(p, false, from::wregze, 1, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3291(pcodell_t *p) { return s_constant(p, false, from::wregze, 2, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3292(pcodell_t *p) { return s_constant(p, false, from::wregze, 3, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3293(pcodell_t *p) { return s_constant(p, false, from::wregze, 4, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3294(pcodell_t *p) { return s_constant(p, false, from::wregze, 5, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3295(pcodell_t *p) { return s_constant(p, false, from::wregze, 6, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3296(pcodell_t *p) { return s_constant(p, false, from::wregze, 7, 0); }
// rv16stk_i: I_SHR16(wregZE,I_CNST8)
int _action_2_rule_3297(pcodell_t *p) { return s_constant(p, false, from::wregze, 0, 8); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3298(pcodell_t *p) { return s_constant(p, false, from::in_place, 1, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3299(pcodell_t *p) { return s_constant(p, false, from::in_place, 2, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3300(pcodell_t *p) { return s_constant(p, false, from::in_place, 3, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3301(pcodell_t *p) { return s_constant(p, false, from::in_place, 4, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3302(pcodell_t *p) { return s_constant(p, false, from::in_place, 5, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3303(pcodell_t *p) { return s_constant(p, false, from::in_place, 6, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3304(pcodell_t *p) { return s_constant(p, false, from::in_place, 7, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3305(pcodell_t *p) { return s_constant(p, false, from::in_place, 8, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3306(pcodell_t *p) { return s_constant(p, false, from::in_place, 9, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3307(pcodell_t *p) { return s_constant(p, false, from::in_place, 10, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3308(pcodell_t *p) { return s_constant(p, false, from::in_place, 11, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3309(pcodell_t *p) { return s_constant(p, false, from::in_place, 12, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3310(pcodell_t *p) { return s_constant(p, false, from::in_place, 13, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3311(pcodell_t *p) { return s_constant(p, false, from::in_place, 14, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3312(pcodell_t *p) { return s_constant(p, false, from::in_place, 15, 0); }
// rv16stk_i: I_SHR16(rv16stk_i,I_CNST8)
int _action_2_rule_3313(pcodell_t *p) { return s_constant(p, false, from::in_place, 0, 16); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3314(pcodell_t *p) { return s_constant(p, false, from::frame, 1, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3315(pcodell_t *p) { return s_constant(p, false, from::frame, 2, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3316(pcodell_t *p) { return s_constant(p, false, from::frame, 3, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3317(pcodell_t *p) { return s_constant(p, false, from::frame, 4, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3318(pcodell_t *p) { return s_constant(p, false, from::frame, 5, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3319(pcodell_t *p) { return s_constant(p, false, from::frame, 6, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3320(pcodell_t *p) { return s_constant(p, false, from::frame, 7, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3321(pcodell_t *p) { return s_constant(p, false, from::frame, 8, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3322(pcodell_t *p) { return s_constant(p, false, from::frame, 9, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3323(pcodell_t *p) { return s_constant(p, false, from::frame, 10, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3324(pcodell_t *p) { return s_constant(p, false, from::frame, 11, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3325(pcodell_t *p) { return s_constant(p, false, from::frame, 12, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3326(pcodell_t *p) { return s_constant(p, false, from::frame, 13, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3327(pcodell_t *p) { return s_constant(p, false, from::frame, 14, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3328(pcodell_t *p) { return s_constant(p, false, from::frame, 15, 0); }
// rv16stk_i: I_SHR16(v16stk_i,I_CNST8)
int _action_2_rule_3329(pcodell_t *p) { return s_constant(p, false, from::frame, 0, 16); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3330(pcodell_t *p) { return s_constant(p, false, from::marg, 1, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3331(pcodell_t *p) { return s_constant(p, false, from::marg, 2, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3332(pcodell_t *p) { return s_constant(p, false, from::marg, 3, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3333(pcodell_t *p) { return s_constant(p, false, from::marg, 4, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3334(pcodell_t *p) { return s_constant(p, false, from::marg, 5, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3335(pcodell_t *p) { return s_constant(p, false, from::marg, 6, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3336(pcodell_t *p) { return s_constant(p, false, from::marg, 7, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3337(pcodell_t *p) { return s_constant(p, false, from::marg, 8, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3338(pcodell_t *p) { return s_constant(p, false, from::marg, 9, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3339(pcodell_t *p) { return s_constant(p, false, from::marg, 10, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3340(pcodell_t *p) { return s_constant(p, false, from::marg, 11, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3341(pcodell_t *p) { return s_constant(p, false, from::marg, 12, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3342(pcodell_t *p) { return s_constant(p, false, from::marg, 13, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3343(pcodell_t *p) { return s_constant(p, false, from::marg, 14, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3344(pcodell_t *p) { return s_constant(p, false, from::marg, 15, 0); }
// rv16stk_i: I_SHR16(marg16,I_CNST8)
int _action_2_rule_3345(pcodell_t *p) { return s_constant(p, false, from::marg, 0, 16); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3346(pcodell_t *p) { return s_constant(p, false, from::fsr0, 1, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3347(pcodell_t *p) { return s_constant(p, false, from::fsr0, 2, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3348(pcodell_t *p) { return s_constant(p, false, from::fsr0, 3, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3349(pcodell_t *p) { return s_constant(p, false, from::fsr0, 4, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3350(pcodell_t *p) { return s_constant(p, false, from::fsr0, 5, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3351(pcodell_t *p) { return s_constant(p, false, from::fsr0, 6, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3352(pcodell_t *p) { return s_constant(p, false, from::fsr0, 7, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3353(pcodell_t *p) { return s_constant(p, false, from::fsr0, 8, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3354(pcodell_t *p) { return s_constant(p, false, from::fsr0, 9, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3355(pcodell_t *p) { return s_constant(p, false, from::fsr0, 10, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3356(pcodell_t *p) { return s_constant(p, false, from::fsr0, 11, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3357(pcodell_t *p) { return s_constant(p, false, from::fsr0, 12, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3358(pcodell_t *p) { return s_constant(p, false, from::fsr0, 13, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3359(pcodell_t *p) { return s_constant(p, false, from::fsr0, 14, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3360(pcodell_t *p) { return s_constant(p, false, from::fsr0, 15, 0); }
// rv16stk_i: I_SHR16(rv16fsr0,I_CNST8)
int _action_2_rule_3361(pcodell_t *p) { return s_constant(p, false, from::fsr0, 0, 16); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3362(pcodell_t *p) { return s_constant(p, false, from::tblptr, 1, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3363(pcodell_t *p) { return s_constant(p, false, from::tblptr, 2, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3364(pcodell_t *p) { return s_constant(p, false, from::tblptr, 3, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3365(pcodell_t *p) { return s_constant(p, false, from::tblptr, 4, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3366(pcodell_t *p) { return s_constant(p, false, from::tblptr, 5, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3367(pcodell_t *p) { return s_constant(p, false, from::tblptr, 6, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3368(pcodell_t *p) { return s_constant(p, false, from::tblptr, 7, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3369(pcodell_t *p) { return s_constant(p, false, from::tblptr, 8, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3370(pcodell_t *p) { return s_constant(p, false, from::tblptr, 9, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3371(pcodell_t *p) { return s_constant(p, false, from::tblptr, 10, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3372(pcodell_t *p) { return s_constant(p, false, from::tblptr, 11, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3373(pcodell_t *p) { return s_constant(p, false, from::tblptr, 12, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3374(pcodell_t *p) { return s_constant(p, false, from::tblptr, 13, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3375(pcodell_t *p) { return s_constant(p, false, from::tblptr, 14, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3376(pcodell_t *p) { return s_constant(p, false, from::tblptr, 15, 0); }
// rv16stk_i: I_SHR16(rv16tblptr,I_CNST8)
int _action_2_rule_3377(pcodell_t *p) { return s_constant(p, false, from::tblptr, 0, 16); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3378(pcodell_t *p) { return s_constant(p, false, from::access, 1, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3379(pcodell_t *p) { return s_constant(p, false, from::access, 2, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3380(pcodell_t *p) { return s_constant(p, false, from::access, 3, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3381(pcodell_t *p) { return s_constant(p, false, from::access, 4, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3382(pcodell_t *p) { return s_constant(p, false, from::access, 5, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3383(pcodell_t *p) { return s_constant(p, false, from::access, 6, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3384(pcodell_t *p) { return s_constant(p, false, from::access, 7, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3385(pcodell_t *p) { return s_constant(p, false, from::access, 8, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3386(pcodell_t *p) { return s_constant(p, false, from::access, 9, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3387(pcodell_t *p) { return s_constant(p, false, from::access, 10, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3388(pcodell_t *p) { return s_constant(p, false, from::access, 11, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3389(pcodell_t *p) { return s_constant(p, false, from::access, 12, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3390(pcodell_t *p) { return s_constant(p, false, from::access, 13, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3391(pcodell_t *p) { return s_constant(p, false, from::access, 14, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3392(pcodell_t *p) { return s_constant(p, false, from::access, 15, 0); }
// rv16stk_i: I_SHR16(s16ram8,I_CNST8)
int _action_2_rule_3393(pcodell_t *p) { return s_constant(p, false, from::access, 0, 16); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3394(pcodell_t *p) { return s_constant(p, false, from::access, 1, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3395(pcodell_t *p) { return s_constant(p, false, from::access, 2, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3396(pcodell_t *p) { return s_constant(p, false, from::access, 3, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3397(pcodell_t *p) { return s_constant(p, false, from::access, 4, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3398(pcodell_t *p) { return s_constant(p, false, from::access, 5, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3399(pcodell_t *p) { return s_constant(p, false, from::access, 6, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3400(pcodell_t *p) { return s_constant(p, false, from::access, 7, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3401(pcodell_t *p) { return s_constant(p, false, from::access, 8, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3402(pcodell_t *p) { return s_constant(p, false, from::access, 9, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3403(pcodell_t *p) { return s_constant(p, false, from::access, 10, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3404(pcodell_t *p) { return s_constant(p, false, from::access, 11, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3405(pcodell_t *p) { return s_constant(p, false, from::access, 12, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3406(pcodell_t *p) { return s_constant(p, false, from::access, 13, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3407(pcodell_t *p) { return s_constant(p, false, from::access, 14, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3408(pcodell_t *p) { return s_constant(p, false, from::access, 15, 0); }
// rv16stk_i: I_SHR16(v16ram8,I_CNST8)
int _action_2_rule_3409(pcodell_t *p) { return s_constant(p, false, from::access, 0, 16); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3410(pcodell_t *p) { return s_constant(p, false, from::banked, 1, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3411(pcodell_t *p) { return s_constant(p, false, from::banked, 2, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3412(pcodell_t *p) { return s_constant(p, false, from::banked, 3, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3413(pcodell_t *p) { return s_constant(p, false, from::banked, 4, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3414(pcodell_t *p) { return s_constant(p, false, from::banked, 5, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3415(pcodell_t *p) { return s_constant(p, false, from::banked, 6, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3416(pcodell_t *p) { return s_constant(p, false, from::banked, 7, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3417(pcodell_t *p) { return s_constant(p, false, from::banked, 8, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3418(pcodell_t *p) { return s_constant(p, false, from::banked, 9, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3419(pcodell_t *p) { return s_constant(p, false, from::banked, 10, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3420(pcodell_t *p) { return s_constant(p, false, from::banked, 11, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3421(pcodell_t *p) { return s_constant(p, false, from::banked, 12, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3422(pcodell_t *p) { return s_constant(p, false, from::banked, 13, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3423(pcodell_t *p) { return s_constant(p, false, from::banked, 14, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3424(pcodell_t *p) { return s_constant(p, false, from::banked, 15, 0); }
// rv16stk_i: I_SHR16(v16ram16,I_CNST8)
int _action_2_rule_3425(pcodell_t *p) { return s_constant(p, false, from::banked, 0, 16); }
