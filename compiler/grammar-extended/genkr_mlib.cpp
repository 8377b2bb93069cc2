// The support-library rules: pushes, pops and library calls, and the
// compound assignments and float steps built on them.
#include "grammar-extended/genkr_mlib.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "options/options.h"

// Appends `code` and records the push (+1) or pop (-1) it makes.
static void s_with_record(code_list &e, ocode *code, int32_t delta) {
  e.add(code);
  insert_in_stk_analysis_lst(e.list, delta, 0, nullptr);
}

// The same for one instruction.
static void s_with_record(code_list &e, inst *ins, int32_t delta) {
  e.add(ins);
  insert_in_stk_analysis_lst(e.list, delta, 0, nullptr);
}

// Pushes byte i of a general constant: CLRF, SETF or MOVLW and MOVWF
// POSTINC1; an address's fourth byte is zero. A float has only the 4-byte
// form; any other kind is an internal error.
static void s_push_gcnst(code_list &e, const attrib_record &kid, int32_t width, int32_t i) {
  int32_t kind = kid.gcnst.type;
  bool known = kind == INT_CONST || kind == RELOC_CONST || (kind == FLOAT_CONST && width == 4);
  if (!known)
    _assert("L_GCNST.type == RELOC_CONST", __FILE__, __LINE__);
  if (kind == RELOC_CONST && i == 3) {
    s_with_record(e, ikr_CLRF(POSTINC1sym, 0), 1);
    return;
  }
  s_with_record(e,
                okrStoreLiteralF(okr_file(POSTINC1sym, 0, false),
                                 okr_constant(kind, kid.gcnst.value, kid.gcnst.offset).byte(i), e.line, e.file),
                1);
}

// Pushes kid 0's value, lying `from`, low byte first: each byte copied to
// POSTINC1 (MOVFF, MOVSF, a table read before MOVFF TABLAT, MOVWF for W and
// CLRF for the zero bytes above it), each with a record of +1. FSR0 or
// TBLPTR moves on past every byte, or, with `stop_on_last`, past every byte
// but the last, which is read in place. With a `keep` target every byte
// goes through W and is stored at keep + i as well.
static void s_push(code_list &e, const attrib_record &kid, int32_t width, move_side from, bool stop_on_last,
                   const operand *keep = nullptr) {
  const operand top = ga_file(POSTINC1sym, 0), w = ga_place(okr_w());
  for (int32_t i = 0; i < width; i++) {
    if (from.at(okr_place::constant)) {
      s_push_gcnst(e, kid, width, i);
      continue;
    }
    operand src = from.at(okr_place::w) && i > 0 ? ga_literal(0) : ga_operand(kid, from);
    if (from.at(okr_place::frame))
      src.place.off = (src.place.off & 0xFF) + i;
    else if (from.at(okr_place::access) || from.at(okr_place::banked))
      src.place = src.place.byte(i);
    src.walk = i + 1 < width || !stop_on_last ? pointer_walk::past : pointer_walk::back;
    if (keep) {
      e.add(ga_move(1, w, src, e.line, e.file));
      s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
      e.add(ikr_MOVWF(keep->place.sym, keep->place.off + i));
    } else {
      s_with_record(e, ga_move(1, top, src, e.line, e.file), 1);
    }
  }
}

// Pushes the 4-byte word `bits` (a float's pattern) low byte first, each
// byte by MOVLW and MOVWF POSTINC1, zeros too, with a record of +1 each.
static void s_push_word(code_list &e, uint32_t bits) {
  for (int32_t i = 0; i < 4; i++) {
    e.add(ikr_MOVLW(static_cast<int32_t>((bits >> (8 * i)) & 0xFF)));
    s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
  }
}

// Pushes the address FSR2 + k of frame slot k, low byte first. The high
// byte takes the carry of the low byte only where it must: when k's high
// byte is not zero, or when the stack may span banks.
static void s_push_frame_address(code_list &e, int32_t k) {
  if (k == 0) {
    s_with_record(e, okrMovFFX(1, okr_sfr(FSR2Lsym), okr_sfr(POSTINC1sym), e.line, e.file), 1);
    s_with_record(e, okrMovFFX(1, okr_sfr(FSR2Hsym), okr_sfr(POSTINC1sym), e.line, e.file), 1);
    return;
  }
  e.add(ikr_opWF(MOVF, FSR2Lsym, 0, 0));
  e.add(ikr_ADDLW(k & 0xFF));
  s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
  int32_t high = (k >> 8) & 0xFF;
  if (high != 0 || gen_options().stack_multi_bank_flag) {
    e.add(ikr_MOVLW(high));
    e.add(ikr_opWF(ADDWFC, FSR2Hsym, 0, 0));
    s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
  } else {
    s_with_record(e, okrMovFFX(1, okr_sfr(FSR2Hsym), okr_sfr(POSTINC1sym), e.line, e.file), 1);
  }
}

// Pops the `width` bytes on top into x, high byte first: FSR1 steps down
// onto the high byte, each byte but the low one is read through POSTDEC1
// (with its record of -1), and the low byte, where FSR1 then stays, through
// INDF1. A byte of a variable is copied by MOVFF, a frame byte goes through
// W, a byte at FSR0 is stored through POSTDEC0 (the low one through INDF0)
// and a byte at TBLPTR through TABLAT by a table write that steps back
// (the low one in place), so that a pointer that addressed x's high byte
// ends on its low byte.
static void s_pop(code_list &e, const operand &x, int32_t width) {
  s_with_record(e, ikr_opWF(MOVF, POSTDEC1sym, 0, 1), -1);
  for (int32_t i = width - 1; i >= 0; i--) {
    symbol_t *top = i > 0 ? POSTDEC1sym : INDF1sym;
    switch (x.place.place) {
    case okr_place::frame:
      e.add(ikr_opWF(MOVF, top, 0, 0));
      break;
    case okr_place::fsr0:
      e.add(okrMovFFX(1, okr_file(top, 0, false), okr_sfr(i > 0 ? POSTDEC0sym : INDF0sym), e.line, e.file));
      break;
    case okr_place::tblptr:
      e.add(okrMovFFX(1, okr_file(top, 0, false), okr_sfr(TABLATsym), e.line, e.file));
      break;
    default:
      e.add(okrMovFFX(1, okr_file(top, 0, false), x.place.unbanked().byte(i), e.line, e.file));
      break;
    }
    if (i > 0)
      insert_in_stk_analysis_lst(e.list, -1, 0, nullptr);
    if (x.place.place == okr_place::frame)
      e.add(ikr_MOVWF_idx((x.place.off + i) & 0xFF));
    else if (x.place.place == okr_place::tblptr)
      e.add(i > 0 ? ikr_TBLWTPOSTDEC() : ikr_TBLWT());
  }
}

// CALL of a support routine, with its call record unless `recorded` is false.
static void s_call(code_list &e, symbol_t *routine, bool recorded) {
  e.add(okrCallCMATHKR(routine, e.line, e.file));
  if (recorded)
    insert_in_stk_analysis_lst(e.list, 0, 1, routine);
}

// x := x op y for the `width`-byte x of kid 0, lying `from`, with y already
// on top of the stack: x pushed above y (FSR0 or TBLPTR left on x's high
// byte), the routine called, and its result popped back into x, which
// brings FSR0 or TBLPTR back to x's low byte. With a `keep` target x's old
// bytes are stored there as they are pushed.
static void s_update(code_list &e, const attrib_record &kid, const ml_shape &shape,
                     const operand *keep = nullptr) {
  s_push(e, kid, shape.width, shape.from, true, keep);
  s_call(e, *shape.routine, true);
  s_pop(e, ga_operand(kid, shape.from), shape.width);
}

// Makes the own record describe the variable x of kid 0, lying `from`: its
// location, or its frame index; a pointer needs nothing, as it addresses x.
static void s_describe(attrib_record &own, const attrib_record &kid, move_side from) {
  if (from.at(okr_place::access) || from.at(okr_place::banked))
    own.loc = kid.loc;
  else if (from.at(okr_place::frame))
    own.loc.offset = kid.loc.offset;
}

// 1.0 as a float.
constexpr uint32_t kFloatOne = 0x3F800000;

int ml_action(pcodell_t *node, const ml_shape &shape) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list e{node->line, node->file};
  switch (shape.recipe) {
  case ml::push:
    e.list = kid.ilist;
    s_push(e, kid, shape.width, shape.from, shape.width == 1);
    break;
  case ml::push_address:
    e.list = kid.ilist;
    s_push_frame_address(e, kid.loc.offset);
    break;
  case ml::zero_extend:
    e.list = kid.ilist;
    for (int32_t i = 0; i < shape.width; i++)
      s_with_record(e, ikr_CLRF(POSTINC1sym, 0), 1);
    break;
  case ml::discard:
    e.list = kid.ilist;
    e.add(call_pop_argframe(shape.width, e.line, e.file));
    break;
  case ml::to_w:
    e.list = kid.ilist;
    e.add(call_pop_argframe(1, e.line, e.file));
    e.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    break;
  case ml::to_memory:
    e.list = kid.ilist;
    s_pop(e, ga_file(own.loc.sym, own.loc.offset), shape.width);
    break;
  case ml::to_frame:
    e.list = kid.ilist;
    s_pop(e, ga_operand(own, {okr_place::frame}), 2);
    break;
  case ml::call:
    e.list = attrib_kid(1).ilist;
    e.add(kid.ilist);
    s_call(e, *shape.routine, true);
    break;
  case ml::convert:
    e.list = kid.ilist;
    s_call(e, *shape.routine, false);
    break;
  case ml::float_test:
    // 0.0 pushed above the value, then compared with it.
    e.list = kid.ilist;
    s_push_word(e, 0);
    s_call(e, __eqFPsym, true);
    e.add(ikr_XORLW(1));
    break;
  case ml::assign:
    // y's push comes first where x lies behind a pointer, so that y's own
    // use of FSR0 or TBLPTR is over before x's address is loaded.
    if (shape.from.at(okr_place::fsr0) || shape.from.at(okr_place::tblptr)) {
      e.list = attrib_kid(1).ilist;
      e.add(kid.ilist);
    } else {
      e.list = kid.ilist;
      e.add(attrib_kid(1).ilist);
    }
    s_update(e, kid, shape);
    s_describe(own, kid, shape.from);
    break;
  case ml::step:
  case ml::step_statement:
    e.list = kid.ilist;
    s_push_word(e, kFloatOne);
    s_update(e, kid, shape);
    if (shape.recipe == ml::step)
      s_describe(own, kid, shape.from);
    break;
  case ml::step_keep_old: {
    // The old value goes to the own target t: a banked variable's by MOVFF
    // before anything is pushed, any other's through W as it is pushed,
    // after one bank selection of t.
    e.list = kid.ilist;
    const operand t = ga_file(own.loc.sym, own.loc.offset);
    bool copied = shape.from.at(okr_place::banked);
    if (copied)
      e.add(okrMovFFX(4, attrib_operand(kid, false), t.place, e.line, e.file));
    else
      e.add(okrBanksel(okr_file(t.place.sym, t.place.off, true), e.line, e.file));
    s_push_word(e, kFloatOne);
    s_update(e, kid, shape, copied ? nullptr : &t);
    break;
  }
  }
  own.ilist = e.list;
  return 0;
}
