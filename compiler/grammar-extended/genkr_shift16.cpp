// The emitter of the 16-bit shift recipes (genkr_shift16.recipes, compiled
// at build time): each step resolved on the shift's bytes, mirrored for a
// right shift.
#include "grammar-extended/genkr_shift16.h"

#include <string>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/recipe.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"

uint32_t s16_checked_count(pcodell_t *p, int32_t count, int32_t at_least) {
  uint32_t n = static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  bool ok = at_least ? n >= static_cast<uint32_t>(at_least) : n == static_cast<uint32_t>(count);
  if (!ok) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8";
    text += at_least ? " >= " + std::to_string(at_least) : " == " + std::to_string(count);
    _assert(text.c_str(), "genkr-shift16", static_cast<unsigned>(p->line));
  }
  return n;
}

// The two bytes of a file register or frame slot.
static void s_bytes(const okr_operand &x, okr_operand &low, okr_operand &high) {
  KR_ASSERT(x.is_file() || x.place == okr_place::frame);
  if (x.place == okr_place::frame) {
    low = okr_frame(x.off & 0xFF);
    high = okr_frame((x.off + 1) & 0xFF);
  } else {
    low = x;
    high = x.byte(1);
  }
}

void s16_set_dst(s16_operands &ops, const okr_operand &x) { s_bytes(x, ops.dl, ops.dh); }

void s16_set_src(s16_operands &ops, const okr_operand &x) {
  s_bytes(x, ops.sl, ops.sh);
  ops.sl_event = ops.sh_event = 0;
  ops.in_place = false;
}

void s16_set_in_place(s16_operands &ops) {
  ops.sl = ops.dl;
  ops.sh = ops.dh;
  ops.sl_event = ops.sh_event = 0;
  ops.in_place = true;
}

namespace {

// Where the emitter stands: the bank selected so far.
struct emitter {
  const s16_operands &ops;
  bool mirror;
  code_list code;
  bool dst_selected = false;
  bool src_selected = false;
};

} // namespace

// A recipe argument after mirroring: low and high bytes swapped.
static rcp_arg s_mirrored(const emitter &e, rcp_arg a) {
  if (e.mirror) {
    if (a == rcp_arg::d_lo || a == rcp_arg::d_hi)
      a = a == rcp_arg::d_lo ? rcp_arg::d_hi : rcp_arg::d_lo;
    else if (a == rcp_arg::s_lo || a == rcp_arg::s_hi)
      a = a == rcp_arg::s_lo ? rcp_arg::s_hi : rcp_arg::s_lo;
  }
  return a;
}

// The stack-usage change of reading the byte a recipe argument names.
static int32_t s_read_event(const emitter &e, rcp_arg a) {
  a = s_mirrored(e, a);
  return a == rcp_arg::s_lo ? e.ops.sl_event : a == rcp_arg::s_hi ? e.ops.sh_event : 0;
}

// The byte a recipe argument names, after mirroring.
static okr_operand s_byte(const emitter &e, rcp_arg a) {
  a = s_mirrored(e, a);
  const s16_operands &o = e.ops;
  switch (a) {
  case rcp_arg::d_lo:
    return o.dl;
  case rcp_arg::d_hi:
    return o.dh;
  case rcp_arg::s_lo:
    return o.sl;
  case rcp_arg::s_hi:
    return o.sh;
  default:
    break;
  }
  symbol_t *reg = rcp_register(a);
  KR_ASSERT(reg != nullptr);
  return okr_sfr(reg);
}

// The byte instruction of a step, turned the other way for a mirrored
// rotate.
static InstType s_byte_op(rcp_op op, bool mirror) {
  if (mirror) {
    static const rcp_op turned[][2] = {{rcp_op::rlcf, rcp_op::rrcf},
                                       {rcp_op::rrcf, rcp_op::rlcf},
                                       {rcp_op::rlncf, rcp_op::rrncf},
                                       {rcp_op::rrncf, rcp_op::rlncf}};
    for (const auto &t : turned)
      if (op == t[0]) {
        op = t[1];
        break;
      }
  }
  return rcp_byte_instruction(op);
}

// The byte with its bits in reverse order.
static uint32_t s_reversed(uint32_t b) {
  uint32_t r = 0;
  for (int i = 0; i < 8; i++)
    if (b & (1u << i))
      r |= 0x80u >> i;
  return r;
}

// One byte instruction on a recipe byte with destination d.
static inst *s_on(InstType op, const okr_operand &b, int32_t d) {
  return b.place == okr_place::frame ? ikr_opWF_idx(op, b.off, d) : ikr_opWF(op, b.sym, b.off, d);
}

// Records a stack-usage change after the last instruction of the code.
static void s_event(code_list &code, int32_t delta) {
  if (delta != 0)
    insert_in_stk_analysis_lst(code.list, delta, 0, nullptr);
}

// One byte copied from `from` to `to`: MOVSS, MOVSF, MOVFF, or into a frame
// byte through W (MOVF, with the source's stack-usage change `event`, and
// MOVWF).
static void s_move(code_list &code, const okr_operand &from, int32_t event, const okr_operand &to) {
  bool from_frame = from.place == okr_place::frame, to_frame = to.place == okr_place::frame;
  if (from_frame && to_frame) {
    code.add(okrMovSS(from.off, to.off, code.line, code.file));
  } else if (from_frame) {
    code.add(okrMovSF(from.off, to, code.line, code.file));
  } else if (to_frame) {
    code.add(ikr_opWF(MOVF, from.sym, from.off, 0));
    s_event(code, event);
    code.add(ikr_MOVWF_idx(to.off));
  } else {
    code.add(okrMovFFX(1, from.unbanked(), to.unbanked(), code.line, code.file));
  }
}

// Whether two recipe bytes are the same byte, whatever their banks.
static bool s_same(const okr_operand &a, const okr_operand &b) {
  return okr_same_byte(a.unbanked(), b.unbanked());
}

// BANKSEL of the destination's or source's first byte.
static void s_bank(emitter &e, bool destination) {
  const okr_operand &b = destination ? e.ops.dl : e.ops.sl;
  e.code.add(okrBanksel(okr_file(b.sym, b.off, true), e.code.line, e.code.file));
}

// The BANKSEL a bank step asks for, if it is not selected already.
static void s_bank_step(emitter &e, rcp_arg place) {
  code_list &c = e.code;
  if (place == rcp_arg::d_hi) {
    if (e.ops.dh.needs_banksel())
      c.add(okrBanksel(e.ops.dh, c.line, c.file));
    return;
  }
  bool dst = place == rcp_arg::d_lo || place == rcp_arg::d_or_s;
  bool dst_banked = e.ops.dl.needs_banksel(), src_banked = e.ops.sl.needs_banksel();
  bool wanted = place == rcp_arg::d_or_s ? dst_banked || src_banked : dst ? dst_banked : src_banked;
  // In place the source's bank is the destination's.
  bool selected = dst ? e.dst_selected || (e.ops.in_place && e.src_selected)
                      : e.src_selected || (e.ops.in_place && e.dst_selected);
  if (wanted && !selected) {
    s_bank(e, dst);
    (dst ? e.dst_selected : e.src_selected) = true;
  }
}

// The ocodes a literal distance counts: instructions (a second word too)
// and pseudo-branches.
static int32_t s_distance_units(const ocode *list) {
  int32_t n = 0;
  for (; list; list = list->next)
    if (list->type == OC_INST || ocode_is_pseudo_branch(list))
      n++;
  return n;
}

static void s_emit_from(emitter &e, const rcp_step *from, const rcp_step *end);

// Emits one step (the steps after it too, for a branch to the end).
static bool s_emit_step(emitter &e, const rcp_step *s, const rcp_step *end) {
  code_list &c = e.code;
  switch (s->op) {
  case rcp_op::clc:
    c.add(ikr_BCF(STATUSsym, 0, 0));
    break;
  case rcp_op::movwf:
  case rcp_op::clrf: {
    okr_operand b = s_byte(e, s->x);
    bool frame = b.place == okr_place::frame;
    if (s->op == rcp_op::movwf)
      c.add(frame ? ikr_MOVWF_idx(b.off) : ikr_MOVWF(b.sym, b.off));
    else
      c.add(frame ? ikr_CLRF_idx(b.off) : ikr_CLRF(b.sym, b.off));
    break;
  }
  case rcp_op::bsf: {
    okr_operand b = s_byte(e, s->x);
    int32_t bit = e.mirror ? 7 - s->a : s->a;
    c.add(b.place == okr_place::frame ? ikr_BSF_idx(b.off, bit) : ikr_BSF(b.sym, b.off, bit));
    break;
  }
  case rcp_op::andlw: {
    uint32_t mask = static_cast<uint32_t>(s->a);
    c.add(ikr_ANDLW(static_cast<int32_t>(e.mirror ? s_reversed(mask) : mask)));
    break;
  }
  case rcp_op::xorlw:
    c.add(ikr_XORLW(s->a));
    break;
  case rcp_op::movlw:
    c.add(ikr_MOVLW(s->x == rcp_arg::n ? e.ops.count : s->a));
    break;
  case rcp_op::move:
    s_move(c, s_byte(e, s->x), s_read_event(e, s->x), s_byte(e, s->y));
    break;
  case rcp_op::copy:
    // Nothing to copy where the source is the destination.
    if (!s_same(e.ops.sl, e.ops.dl))
      s_move(c, e.ops.sl, e.ops.sl_event, e.ops.dl);
    if (!s_same(e.ops.sh, e.ops.dh))
      s_move(c, e.ops.sh, e.ops.sh_event, e.ops.dh);
    break;
  case rcp_op::subfsr:
    c.add(ikr_SUBFSR(s->a, s->b));
    break;
  case rcp_op::addfsr:
    c.add(ikr_ADDFSR(s->a, s->b));
    break;
  case rcp_op::btfbc: {
    okr_operand b = s_byte(e, s->x);
    c.add(okrBitTestSkip(false, b.unbanked(), s->a, s->b, c.line, c.file));
    break;
  }
  case rcp_op::bank:
    s_bank_step(e, s->x);
    break;
  default:
    if (rcp_is_byte_op(s->op)) {
      c.add(s_on(s_byte_op(s->op, e.mirror), s_byte(e, s->x), s->y == rcp_arg::f ? 1 : 0));
      s_event(c, s_read_event(e, s->x));
    } else if (rcp_is_table_read(s->op)) {
      c.add(rcp_table_read(s->op));
    } else if (rcp_is_branch(s->op) && s->x == rcp_arg::end) {
      // The branch goes past the rest of the recipe.
      emitter rest{e.ops, e.mirror, code_list{c.line, c.file}, e.dst_selected, e.src_selected};
      s_emit_from(rest, s + 1, end);
      c.add(rcp_branch(s->op, s_distance_units(rest.code.list) + 1, c.line, c.file));
      c.add(rest.code.list);
      return false;
    } else {
      KR_ASSERT(rcp_is_branch(s->op));
      c.add(rcp_branch(s->op, s->a, c.line, c.file));
    }
    break;
  }
  s_event(c, s->event);
  return true;
}

// Emits the steps from `from` on.
static void s_emit_from(emitter &e, const rcp_step *from, const rcp_step *end) {
  for (const rcp_step *s = from; s != end; s++)
    if (!s_emit_step(e, s, end))
      return;
}

ocode *s16_emit(const rcp_recipe *recipe, bool mirror, const s16_operands &ops, int32_t line, const char *file) {
  KR_ASSERT(recipe != nullptr && recipe->model == rcp_model::shift16);
  emitter e{ops, mirror, code_list{line, file}};
  s_emit_from(e, recipe->begin(), recipe->end());
  return e.code.list;
}
