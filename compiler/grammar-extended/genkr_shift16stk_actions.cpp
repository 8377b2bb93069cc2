// The action families of the 16-bit shifts into a stack-frame slot that the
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
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_shift16.h"
#include "grammar-extended/genkr_shift16stk_actions.h"
#include "translate/pcodell.h"

namespace {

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
static s16_operands s_operands(const sh16_source &src) {
  const attrib_record &own = attrib_own(), &kid = attrib_kid(0);
  s16_operands ops;
  s16_set_dst(ops, okr_frame(own.loc.offset));
  const okr_operand from = attrib_place_operand(kid, src.place);
  bool copied = src.form == sh16_form::plain &&
                (from.is_file() || (from.place == okr_place::frame && from.off != own.loc.offset));
  if (copied)
    s16_set_src(ops, from);
  else
    s16_set_in_place(ops);
  return ops;
}

// The recipes of a class reached through a register.
static const class_recipes &s_class(const sh16_source &src) {
  return src.place == okr_place::pushed ? kMarg : src.place == okr_place::fsr0 ? kFsr0 : kTblptr;
}

// Appends the code of `recipe` (mirrored for a right shift when `shared`).
static void s_add(code_list &code, const rcp_recipe *recipe, bool left, bool shared, const s16_operands &ops) {
  code.add(s16_emit(recipe, shared && !left, ops, code.line, code.file));
}

// Kid 0's code, then the shift by the constant count of a class reached
// through a register (FSR0, TBLPTR, the software stack).
static void s_through_register(code_list &code, const sh16_source &src, bool left, uint32_t n,
                               s16_operands &ops) {
  const class_recipes &c = s_class(src);
  int d = left ? 0 : 1;
  if (n >= 16) {
    s_add(code, &c.more_prefix, left, false, ops);
    s_add(code, s16_frame_recipes[16], left, true, ops);
  } else if (n >= 8) {
    (left ? ops.sl : ops.sh) = okr_sfr(*c.by[d]);
    (left ? ops.sl_event : ops.sh_event) = c.by_event[d];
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
int sh16stk_constant(pcodell_t *p, bool left, const sh16_source &src, int32_t count, int32_t at_least) {
  uint32_t n = s16_checked_count(p, count, at_least);
  s16_operands ops = s_operands(src);
  ops.count = static_cast<int32_t>(n);
  code_list code{p->line, p->file, attrib_kid(0).ilist};
  uint32_t row = n > 16 ? 16 : n;
  if (src.place == okr_place::w)
    s_add(code, left ? s16_wreg_left[row] : s16_wreg_right[n > 8 ? 8 : n], left, false, ops);
  else if (src.place == okr_place::pushed || src.place == okr_place::fsr0 || src.place == okr_place::tblptr)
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
int sh16stk_by_w(pcodell_t *p, bool left, const sh16_source &src, bool z) {
  s16_operands ops = s_operands(src);
  code_list code{p->line, p->file, reduce_join(attrib_kid(0).ilist, attrib_kid(1).ilist)};
  if (src.place == okr_place::pushed) {
    s_add(code, &s16_marg_by_w, left, false, ops);
    s_add(code, &s16_by_prodl, left, true, ops);
  } else if (src.place == okr_place::frame) {
    s_add(code, z ? &s16_loop_by_w_z : &s16_loop_by_w, left, true, ops);
  } else {
    s_add(code, &s16_data_by_w, left, false, ops);
    s_add(code, &s16_by_indf1, left, true, ops);
  }
  attrib_own().ilist = code.list;
  return 0;
}

// A general constant shifted by W into the frame slot: the count parked in
// the free stack byte, the constant's two bytes stored, then the loop.
int sh16stk_constant_by_w(pcodell_t *p, bool left) {
  const attrib_record &kid = attrib_kid(0);
  if (kid.gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", "genkr-shift16", static_cast<unsigned>(p->line));
  s16_operands ops = s_operands({okr_place::frame, sh16_form::in_place});
  int32_t line = p->line;
  const char *file = p->file;
  code_list code{line, file, reduce_join(kid.ilist, attrib_kid(1).ilist)};
  code.add(ikr_MOVWF(INDF1sym, 0));
  code.add(okrLoadLiteralW(kid.gcnst.type, kid.gcnst.value, kid.gcnst.offset, line, file));
  code.add(ikr_MOVWF_idx(ops.dl.off));
  code.add(okrLoadLiteralHighW(kid.gcnst.type, kid.gcnst.value, kid.gcnst.offset, line, file));
  code.add(ikr_MOVWF_idx(ops.dh.off));
  s_add(code, &s16_by_indf1, left, true, ops);
  attrib_own().ilist = code.list;
  return 0;
}
