// Pass-2 actions of the 16-bit increments and decrements. The amount is the
// node's step (1, or the size of the pointed-to type for a pointer), added
// or subtracted low byte first with the carry or borrow passed on to the
// high byte. The value is changed in place: a variable in the access bank
// or in one bank, a stack-frame slot, the two bytes at FSR0 or those at
// TBLPTR in program memory (each byte read into TABLAT, changed and written
// back). Used as a statement that is all; otherwise the old value (post
// forms) or the new one (pre forms) is also copied into the destination
// that the parent chose, or the variable itself is the value.
#include "grammar-extended/genkr_incdec16.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_incdec.h"

namespace {

// The bytes of the value, the destination and the step, as the recipes use
// them.
struct step16 {
  code_list &code;
  step_direction dir;
  uint32_t step;
  okr_operand dst[2]; // each a file register or a frame byte
  bool copies;        // the value goes to dst
};

} // namespace

// `op` on the byte with the result in the byte itself.
static inst *s_on(InstType op, const okr_operand &p) {
  return p.is_file() ? ikr_opWF(op, p.sym, p.off, 1) : ikr_opWF_idx(op, p.off, 1);
}

// Copies one byte: MOVFF between file registers, MOVSF or MOVSS from a
// frame byte, MOVF and MOVWF through W from a file register to a frame byte.
static void s_copy_byte(code_list &code, const okr_operand &from, const okr_operand &to) {
  if (from.is_file() && to.is_file())
    code.add(okrMovFFX(1, from, to, code.line, code.file));
  else if (to.is_file())
    code.add(okrMovSF(from.off, to, code.line, code.file));
  else if (!from.is_file())
    code.add(okrMovSS(from.off, to.off, code.line, code.file));
  else {
    code.add(ikr_opWF(MOVF, from.sym, from.off, 0));
    code.add(ikr_MOVWF_idx(to.off));
  }
}

// The update of a value in data memory with low byte `low` and high byte
// `high`: the low byte by INCF or DECF when the step's low byte is 1, else
// by ADDWF or SUBWF of it; the high byte by ADDWFC or SUBWFB of the step's
// high byte, also when that is 0, to pass the carry on.
static void s_update(const step16 &s, const okr_operand &low, const okr_operand &high) {
  uint32_t s0 = s.step & 0xFF;
  if (s0 == 1) {
    s.code.add(s_on(s.dir.by_one, low));
  } else {
    s.code.add(ikr_MOVLW(static_cast<int32_t>(s0)));
    s.code.add(s_on(s.dir.first, low));
  }
  s.code.add(ikr_MOVLW(static_cast<int32_t>((s.step >> 8) & 0xFF)));
  s.code.add(s_on(s.dir.carry, high));
}

// Copies the value's two bytes `from` into dst; nothing for a frame slot
// copied onto itself.
static void s_copy(const step16 &s, const okr_operand &from0, const okr_operand &from1) {
  if (!s.copies || (from0.place == okr_place::frame && okr_same_byte(from0, s.dst[0])))
    return;
  s_copy_byte(s.code, from0, s.dst[0]);
  s_copy_byte(s.code, from1, s.dst[1]);
}

// A variable at a symbol or a frame slot: its copy before or after the
// update.
static void s_in_place(const step16 &s, const step16_shape &shape, const okr_operand &low,
                       const okr_operand &high) {
  if (shape.when == taken::before)
    s_copy(s, low, high);
  s_update(s, low, high);
  if (shape.when == taken::after)
    s_copy(s, low, high);
}

// The two bytes at FSR0, walked with POSTINC0 and then the high byte at
// INDF0 (FSR0 is left on it) when the old value goes to a file register or
// nothing is copied, else with POSTDEC0 (FSR0 is left where it was). A
// destination in FSR0 itself is written only at the end, the value being
// parked in PRODL and PRODH meanwhile.
static void s_through_fsr0(step16 &s, const step16_shape &shape) {
  const okr_operand inc = okr_sfr(POSTINC0sym), dec = okr_sfr(POSTDEC0sym);
  bool stays_high = shape.result == step16_use::statement ||
                    (shape.result == step16_use::into_ram && shape.when == taken::before);
  const okr_operand high = stays_high ? okr_sfr(INDF0sym) : dec;
  const okr_operand final_dst[2] = {s.dst[0], s.dst[1]};
  bool park = shape.result == step16_use::into_ram && (s.dst[0].sym == FSR0Lsym || s.dst[0].sym == FSR0Hsym);
  if (park) {
    s.dst[0] = okr_sfr(PRODLsym);
    s.dst[1] = okr_sfr(PRODLsym, 1);
  }
  if (shape.when == taken::before)
    s_copy(s, inc, dec);
  s_update(s, inc, high);
  if (shape.when == taken::after)
    s_copy(s, inc, dec);
  if (park) {
    s_copy_byte(s.code, s.dst[0], final_dst[0]);
    s_copy_byte(s.code, s.dst[1], final_dst[1]);
  }
}

// The two bytes at TBLPTR, each read into TABLAT, changed there and written
// back (TBLPTR ends on the high byte): the low byte by INCF or DECF only
// for a step of exactly 1, the high byte with the carry or borrow. Each
// byte is copied from TABLAT before its change or after its write. A
// destination at TBLPTRL is written only at the end: the new low byte, or
// both old bytes, wait in PRODL and PRODH.
static void s_through_tblptr(step16 &s, const step16_shape &shape) {
  const okr_operand tablat = okr_sfr(TABLATsym);
  const okr_operand final_dst[2] = {s.dst[0], s.dst[1]};
  bool park = shape.result == step16_use::into_ram && s.dst[0].sym == TBLPTRLsym;
  if (park) {
    s.dst[0] = okr_sfr(PRODLsym);
    s.dst[1] = okr_sfr(PRODLsym, 1);
  }
  auto copy_byte = [&](int i) {
    if (s.copies && !(park && i == 1 && shape.when == taken::after))
      s_copy_byte(s.code, tablat, s.dst[i]);
  };
  for (int i = 0; i < 2; i++) {
    s.code.add(ikr_TBLRD());
    if (shape.when == taken::before)
      copy_byte(i);
    if (i == 0 && s.step == 1) {
      s.code.add(s_on(s.dir.by_one, tablat));
    } else {
      s.code.add(ikr_MOVLW(static_cast<int32_t>((s.step >> (8 * i)) & 0xFF)));
      s.code.add(s_on(i == 0 ? s.dir.first : s.dir.carry, tablat));
    }
    s.code.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWT());
    if (shape.when == taken::after)
      copy_byte(i);
  }
  if (park) {
    s_copy_byte(s.code, s.dst[0], final_dst[0]);
    s_copy_byte(s.code, shape.when == taken::after ? tablat : s.dst[1], final_dst[1]);
  }
}

// Kid 0's code, then the change of the value and its copy as the rule's
// shape says.
int id16_step(pcodell_t *node, const step16_shape &shape) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  code_list code{node->line, node->file, kid.ilist};
  step16 s{code,
           shape.down ? kDecrement : kIncrement,
           static_cast<uint32_t>(node->data.expr.step),
           {},
           shape.result == step16_use::into_ram || shape.result == step16_use::into_frame};
  if (shape.result == step16_use::into_ram)
    s.dst[0] = okr_file(own.loc.sym, own.loc.offset, false);
  else
    s.dst[0] = okr_frame(shape.result == step16_use::into_frame ? own.loc.offset : 0);
  s.dst[1] = s.dst[0].byte(1);
  switch (shape.where.place) {
  case okr_place::banked:
    code.add(okrBanksel(attrib_operand(kid, true), code.line, code.file));
    [[fallthrough]];
  case okr_place::access: {
    const okr_operand x = okr_file(kid.loc.sym, kid.loc.offset, false);
    s_in_place(s, shape, x, x.byte(1));
    break;
  }
  case okr_place::frame:
    s_in_place(s, shape, okr_frame(kid.loc.offset), okr_frame(kid.loc.offset).byte(1));
    break;
  case okr_place::fsr0:
    s_through_fsr0(s, shape);
    break;
  case okr_place::tblptr:
    s_through_tblptr(s, shape);
    break;
  default:
    _assert("operand in memory", __FILE__, __LINE__);
  }
  if (shape.result == step16_use::object)
    own.loc = kid.loc;
  own.ilist = code.list;
  return 0;
}
