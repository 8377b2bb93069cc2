#include "grammar-traditional/genkr_arith_assign.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"

namespace {

using enum aa_result;

} // namespace

// The destination as the helpers take it.
static okr_operand s_destination(const aa_cell &cell, const attrib_record &kid) {
  return gt_operand({cell.dest}, kid);
}

// The source as the helpers take it (not for a constant). A frame slot's
// index literal is written unmasked, as these helpers have always listed it.
static okr_operand s_source(const aa_cell &cell, const attrib_record &kid) {
  if (cell.src.library)
    return okr_sfr(gt_library_register(*cell.src.library, cell.n));
  if (cell.src.place == okr_place::frame)
    return frame_slot_unmasked(gt_frame_offset(kid));
  return gt_operand({cell.src.place}, kid);
}

// The target that receives a copy of the result: the own location, or none
// (a frame slot, which the helpers never copy into).
static okr_operand s_target(const aa_cell &cell, const attrib_record &own) {
  if (cell.result == target)
    return attrib_operand(own, cell.target == okr_place::banked);
  return okr_frame(0);
}

// The bytes past the destination's first that a multiplication by the
// constant k leaves FSR0 or TBLPTR: the store of 0 walks over every byte,
// the byte move of a shift by 8 (k = 2^8 or -2^8) over all but the last of
// a program-memory value and three bytes of a value at FSR0. The other
// forms bring the pointer back themselves.
static int32_t s_mul_constant_walk(const aa_cell &cell, int32_t k) {
  uint32_t mask = cell.n == 4 ? 0xFFFFFFFFu : (1u << (8 * cell.n)) - 1;
  uint32_t value = static_cast<uint32_t>(k) & mask, negated = (0u - value) & mask;
  if (value == 0)
    return cell.n;
  if (value == 0x100 || negated == 0x100)
    return cell.dest == okr_place::fsr0 ? 3 : cell.n - 1;
  return 0;
}

// Steps FSR0 or TBLPTR back by c bytes.
static void s_step_back(code_list &code, okr_place dest, int32_t c) {
  for (int32_t i = 0; i < c; i++) {
    if (dest == okr_place::fsr0)
      code.add(ikr_opWF(MOVF, POSTDEC0sym, 0, 1));
    else
      code.add(ikr_TBLRDPOSTDEC());
  }
}

// The helper call of a constant cell.
static ocode *s_constant_form(const aa_cell &cell, const okr_operand &d, const okr_operand &t, int32_t k,
                              int32_t line, const char *file) {
  int32_t s = cell.is_signed ? 1 : 0;
  if (cell.n == 2) {
    int32_t k16 = static_cast<int16_t>(k & 0xFFFF);
    switch (cell.op) {
    case aa_op::mul:
      return okrMUL16A_Iconst(d, k16, line, file);
    case aa_op::div:
      return okrDIV16A_Iconst(s, d, k16, line, file);
    default:
      return okrMOD16A_Iconst(s, d, k16, line, file);
    }
  }
  switch (cell.op) {
  case aa_op::mul:
    return okrMULLongA_Iconst(cell.n, d, k, line, file);
  case aa_op::div:
    return okrDIVLongA_Iconst(s, cell.n, d, k, line, file);
  default:
    return okrMODLongA_Iconst(s, cell.n, t, d, k, line, file);
  }
}

// The helper call of a cell whose source is a location; the remainder's
// divisor sign is tested at run time.
static ocode *s_location_form(const aa_cell &cell, uint32_t cop, const okr_operand &d, const okr_operand &s,
                              const okr_operand &t, int32_t line, const char *file) {
  int32_t sg = cell.is_signed ? 1 : 0;
  switch (cell.op) {
  case aa_op::cop:
    return okrcopLongA(cop, cell.n, t.unbanked(), d, s, line, file);
  case aa_op::sub:
    return okrSUBLongA(cell.n, t.unbanked(), d, s, line, file);
  case aa_op::mul:
    return cell.n == 2 ? okrMUL16A(d.unbanked(), s, line, file)
                       : okrMULLongA(cell.n, d.unbanked(), s, line, file);
  case aa_op::div:
    return cell.n == 2 ? okrDIV16A(sg, d.unbanked(), s, line, file)
                       : okrDIVLongA(sg, cell.n, d.unbanked(), s, line, file);
  default:
    return cell.n == 2 ? okrMOD16A(sg, 0, d.unbanked(), s, line, file)
                       : okrMODLongA(sg, cell.n, 0, d.unbanked(), s, line, file);
  }
}

int gt_arith_assign(pcodell_t *node, const aa_cell &cell) {
  attrib_record &own = attrib_own();
  const attrib_record &dst = attrib_kid(0), &src = attrib_kid(1);
  bool through_pointer = cell.dest == okr_place::fsr0 || cell.dest == okr_place::tblptr;
  // The code that loads FSR0 or TBLPTR runs right before the node's own.
  code_list code{node->line, node->file};
  code.add(through_pointer ? objAppend(src.ilist, dst.ilist) : objAppend(dst.ilist, src.ilist));
  okr_operand d = s_destination(cell, dst), t = s_target(cell, own);
  if (cell.src.place == okr_place::constant) {
    code.add(s_constant_form(cell, d, t, src.icnst, node->line, node->file));
    if (cell.op == aa_op::mul && cell.result == pointer && cell.n > 2)
      s_step_back(code, cell.dest, s_mul_constant_walk(cell, src.icnst));
  } else {
    code.add(s_location_form(cell, node->data.expr.cop, d, s_source(cell, src), t, node->line, node->file));
  }
  if (cell.result == variable)
    own.loc = dst.loc;
  own.ilist = code.list;
  return 0;
}

int gt_cop16_from_slot(pcodell_t *node, const gt_where &slot) {
  bool at_base = gt_at_base(slot);
  attrib_record &own = attrib_own();
  const attrib_record &dst = attrib_kid(0), &src = attrib_kid(1);
  uint32_t cop = node->data.expr.cop;
  code_list code{node->line, node->file};
  code.add(objAppend(dst.ilist, src.ilist));
  symbol_t *d = dst.loc.sym;
  int32_t o = dst.loc.offset, k = gt_frame_offset(src);
  // At offset 0 the slot is walked up and back; elsewhere each byte is
  // reached through PLUSW2, the offset in W.
  if (at_base) {
    code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 0));
  } else {
    code.add(ikr_MOVLW(k & 0xFF));
    code.add(ikr_opWF(MOVF, PLUSW2sym, 0, 0));
  }
  code.add(okrcopWF(cop, okr_file(d, o, false), 1, node->line, node->file));
  if (at_base) {
    code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 0));
  } else {
    code.add(ikr_MOVLW((k + 1) & 0xFF));
    code.add(ikr_opWF(MOVF, PLUSW2sym, 0, 0));
  }
  code.add(okrcopWFNext(cop, okr_file(d, o + 1, false), 1, node->line, node->file));
  own.ilist = code.list;
  return 0;
}

int gt_cop16_slot_by_w(pcodell_t *node) {
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0), &w = attrib_kid(1);
  code_list code{node->line, node->file};
  code.add(objAppend(slot.ilist, w.ilist));
  // W's high byte is 0: an addition carries into the slot's high byte, an
  // and clears it, or and exclusive or leave it.
  switch (node->data.expr.cop) {
  case B_ADD:
    code.add(ikr_opWF(ADDWF, POSTINC2sym, 0, 1));
    code.add(ikr_MOVLW(0));
    code.add(ikr_opWF(ADDWFC, POSTDEC2sym, 0, 1));
    break;
  case B_AND:
    code.add(ikr_opWF(ANDWF, POSTINC2sym, 0, 1));
    code.add(ikr_CLRF(POSTDEC2sym, 0));
    break;
  case B_OR:
    code.add(ikr_opWF(IORWF, INDF2sym, 0, 1));
    break;
  case B_XOR:
    code.add(ikr_opWF(XORWF, INDF2sym, 0, 1));
    break;
  default:
    _assert("cop is B_ADD, B_AND, B_OR or B_XOR (genkr-arith-assign16)", __FILE__, __LINE__);
  }
  gt_set_frame_offset(own, gt_frame_offset(slot));
  own.ilist = code.list;
  return 0;
}

int gt_cop32_slot_by_ram(pcodell_t *node) {
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0), &src = attrib_kid(1);
  uint32_t cop = node->data.expr.cop;
  code_list code{node->line, node->file};
  code.add(objAppend(slot.ilist, src.ilist));
  // The slot is walked up over bytes 0 to 2, the last byte steps back, and
  // two plain steps bring FSR2 to the frame base.
  for (int32_t i = 0; i < 4; i++) {
    code.add(ikr_opWF(MOVF, src.loc.sym, src.loc.offset + i, 0));
    symbol_t *byte = i < 3 ? POSTINC2sym : POSTDEC2sym;
    code.add(i == 0 ? okrcopWF(cop, okr_file(byte, 0, false), 1, node->line, node->file)
                    : okrcopWFNext(cop, okr_file(byte, 0, false), 1, node->line, node->file));
  }
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  own.ilist = code.list;
  return 0;
}
