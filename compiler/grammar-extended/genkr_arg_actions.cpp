// Pass-2 actions of the argument lists: each argument node joins the code of
// the rest of the list (its left kid, pushed first) with the code of its own
// value and then pushes the value's bytes, low byte first, through POSTINC1,
// each push with its stack-usage record of +1. So the arguments are pushed
// from the innermost list element out: the last source argument lies
// lowest, where the callee's frame offset 0 is.
#include "grammar-extended/genkr_arg.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// The most bytes one pass of the program-memory push loop counts (its count
// byte 0 standing for 256).
constexpr int32_t kLoopChunk = 256;

// The destination of every push.
static operand s_stack() {
  operand o;
  o.form = move_form::pushed;
  return o;
}

// The rest of the list's code, then this argument's value code.
static ocode *s_joined(bool has_value) {
  ocode *list = attrib_kid(0).ilist;
  return has_value ? objAppend(list, attrib_kid(1).ilist) : list;
}

// args: I_NOP: the list's end, an all-zero record.
int arg_list_end(pcodell_t *) {
  attrib_own() = attrib_record{};
  return 0;
}

// An element whose value pushed itself (a pushed operand) or that pushes
// nothing (the statement of I_ARGNOP): only the joined code.
int arg_join(pcodell_t *) {
  attrib_own().ilist = s_joined(true);
  return 0;
}

// A value of `width` bytes lying `from` (walked as `walk` when it lies
// behind FSR0 or TBLPTR) pushed after the joined code.
int arg_push(pcodell_t *node, int32_t width, move_side from, pointer_walk walk) {
  operand src = ga_operand(attrib_kid(1), from);
  src.walk = walk;
  ocode *push = ga_move(width, s_stack(), src, node->line, node->file);
  attrib_own().ilist = objAppend(s_joined(true), push);
  return 0;
}

// The 8-bit constant leaf of the node's right kid (0 or 0xFF, which the
// rules' cost tests chose) pushed by one CLRF or SETF.
int arg_push_byte_leaf(pcodell_t *node) {
  int32_t b = static_cast<int32_t>(node->right->data.expr.cnst.value.value.word & 0xFF);
  ocode *push = ga_move(1, s_stack(), ga_literal(b), node->line, node->file);
  attrib_own().ilist = objAppend(s_joined(false), push);
  return 0;
}

// A byte in a frame slot pushed as a zero-extended 16-bit value.
int arg_push_frame_byte_widened(pcodell_t *node) {
  ocode *low = ga_move(1, s_stack(), ga_operand(attrib_kid(1), {okr_place::frame}), node->line, node->file);
  ocode *high = ga_move(1, s_stack(), ga_literal(0), node->line, node->file);
  attrib_own().ilist = objAppend(s_joined(true), objAppend(low, high));
  return 0;
}

// The 16-bit address FSR2 + k of a frame object: copied from FSR2 for k = 0,
// else its low byte by ADDLW and its high byte with the carry, which
// survives the MOVWF and MOVLW between them.
int arg_push_frame_address(pcodell_t *node) {
  int32_t k = attrib_kid(1).loc.offset;
  code_list e{node->line, node->file};
  auto push = [&e](auto item) {
    e.add(item);
    insert_in_stk_analysis_lst(e.list, +1, 0, nullptr);
  };
  if (k == 0) {
    for (int32_t i = 0; i < 2; i++)
      push(okrMovFFX(1, okr_sfr(FSR2Lsym, i), okr_sfr(POSTINC1sym), node->line, node->file));
  } else {
    e.add(ikr_opWF(MOVF, FSR2Lsym, 0, 0));
    e.add(ikr_ADDLW(k & 0xFF));
    push(ikr_MOVWF(POSTINC1sym, 0));
    e.add(ikr_MOVLW(k >> 8));
    e.add(ikr_opWF(ADDWFC, FSR2Lsym, 1, 0));
    push(ikr_MOVWF(POSTINC1sym, 0));
  }
  attrib_own().ilist = objAppend(s_joined(true), e.list);
  return 0;
}

// A structure of kid 1's size read from program memory at TBLPTR and pushed
// by a counted loop: MOVLW count; TBLRD*+; MOVFF TABLAT, POSTINC1; DECF
// WREG, W; BNZ back to the table read. The count is one byte, so a
// structure of more than 256 bytes takes one loop per chunk of at most 256
// (a count of 0 running 256 times); each loop's MOVFF records its chunk, so
// that the records add up to the size.
int arg_push_program_structure(pcodell_t *node) {
  code_list e{node->line, node->file};
  for (int32_t left = attrib_kid(1).size; left > 0; left -= kLoopChunk) {
    int32_t chunk = left < kLoopChunk ? left : kLoopChunk;
    e.add(ikr_MOVLW(chunk & 0xFF));
    e.add(ikr_TBLRDPOSTINC());
    e.add(okrMovFFX(1, okr_sfr(TABLATsym), okr_sfr(POSTINC1sym), node->line, node->file));
    insert_in_stk_analysis_lst(e.list, chunk, 0, nullptr);
    e.add(ikr_opWF(DECF, WREGsym, 0, 0));
    e.add(objBNZLiteral(-4, node->line, node->file));
  }
  attrib_own().ilist = objAppend(s_joined(true), e.list);
  return 0;
}
