// The support-library rules: pushes, pops and library calls.
#include "grammar-extended/genkr_mlib.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "driver/cmdline.h"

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
                okrStoreLiteralF(POSTINC1sym, 0, 0, kind, kid.gcnst.value, kid.gcnst.offset, i, e.line,
                                 e.file),
                1);
}

// Pushes kid 0's value, lying `from`, low byte first: each byte copied to
// POSTINC1 (MOVFF, MOVSF, a table read before MOVFF TABLAT, MOVWF for W and
// CLRF for the zero bytes above it), each with a record of +1. A single
// byte at FSR0 or TBLPTR is read in place, a wider value with post-increment.
static void s_push(code_list &e, const attrib_record &kid, int32_t width, at from) {
  operand top = ga_file(POSTINC1sym, 0);
  for (int32_t i = 0; i < width; i++) {
    if (from == at::gcnst) {
      s_push_gcnst(e, kid, width, i);
      continue;
    }
    operand src = from == at::w && i > 0 ? ga_literal(0) : ga_operand(kid, from);
    if (from == at::frame)
      src.off = (src.off & 0xFF) + i;
    else if (from == at::access || from == at::banked)
      src.off += i;
    src.walk = width == 1 ? pointer_walk::back : pointer_walk::past;
    s_with_record(e, ga_move(1, top, src, e.line, e.file), 1);
  }
}

// Pushes the address FSR2 + k of frame slot k, low byte first. The high
// byte takes the carry of the low byte only where it must: when k's high
// byte is not zero, or when the stack may span banks.
static void s_push_frame_address(code_list &e, int32_t k) {
  if (k == 0) {
    s_with_record(e, okrMovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, e.line, e.file), 1);
    s_with_record(e, okrMovFFX(1, FSR2Hsym, 0, POSTINC1sym, 0, e.line, e.file), 1);
    return;
  }
  e.add(ikr_opWF(MOVF, FSR2Lsym, 0, 0));
  e.add(ikr_ADDLW(k & 0xFF));
  s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
  int32_t high = (k >> 8) & 0xFF;
  if (high != 0 || stack_multi_bank_flag) {
    e.add(ikr_MOVLW(high));
    e.add(ikr_opWF(ADDWFC, FSR2Hsym, 0, 0));
    s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
  } else {
    s_with_record(e, okrMovFFX(1, FSR2Hsym, 0, POSTINC1sym, 0, e.line, e.file), 1);
  }
}

// Pops the `width` bytes on top into x = sym+off, high byte first: FSR1
// steps down onto the high byte, each byte but the low one is read through
// POSTDEC1, and the low byte, where FSR1 then stays, through INDF1.
static void s_pop_to_memory(code_list &e, symbol_t *sym, int32_t off, int32_t width) {
  s_with_record(e, ikr_opWF(MOVF, POSTDEC1sym, 0, 1), -1);
  for (int32_t i = width - 1; i >= 1; i--)
    s_with_record(e, okrMovFFX(1, POSTDEC1sym, 0, sym, off + i, e.line, e.file), -1);
  e.add(okrMovFFX(1, INDF1sym, 0, sym, off, e.line, e.file));
}

// Pops the 2 bytes on top into frame slot k through W, high byte first.
static void s_pop_to_frame(code_list &e, int32_t k) {
  s_with_record(e, ikr_opWF(MOVF, POSTDEC1sym, 0, 1), -1);
  s_with_record(e, ikr_opWF(MOVF, POSTDEC1sym, 0, 0), -1);
  e.add(ikr_MOVWF_idx(k + 1));
  e.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
  e.add(ikr_MOVWF_idx(k));
}

// CALL of a support routine, with its call record unless `recorded` is false.
static void s_call(code_list &e, symbol_t *routine, bool recorded) {
  e.add(okrCallCMATHKR(routine, e.line, e.file));
  if (recorded)
    insert_in_stk_analysis_lst(e.list, 0, 1, routine);
}

int ml_action(pcodell_t *node, const ml_shape &shape) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  code_list e{node->line, node->file};
  switch (shape.recipe) {
  case ml::push:
    e.list = kid.ilist;
    s_push(e, kid, shape.width, shape.from);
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
    e.list = objAppend(kid.ilist, call_pop_argframe(shape.width, e.line, e.file));
    break;
  case ml::to_w:
    e.list = objAppend(kid.ilist, call_pop_argframe(1, e.line, e.file));
    e.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    break;
  case ml::to_memory:
    e.list = kid.ilist;
    s_pop_to_memory(e, own.loc.sym, own.loc.offset, shape.width);
    break;
  case ml::to_frame:
    e.list = kid.ilist;
    s_pop_to_frame(e, own.loc.offset & 0xFF);
    break;
  case ml::call:
    e.list = objAppend(attrib_kid(1).ilist, kid.ilist);
    s_call(e, *shape.routine, true);
    break;
  case ml::convert:
    e.list = kid.ilist;
    s_call(e, *shape.routine, false);
    break;
  case ml::float_test:
    // 0.0 pushed above the value, then compared with it.
    e.list = kid.ilist;
    for (int32_t i = 0; i < 4; i++) {
      e.add(ikr_MOVLW(0));
      s_with_record(e, ikr_MOVWF(POSTINC1sym, 0), 1);
    }
    s_call(e, __eqFPsym, true);
    e.add(ikr_XORLW(1));
    break;
  }
  own.ilist = e.list;
  return 0;
}
