// Pass-2 actions of the traditional grammar's bit fields: the field classes
// of a structure in the frame (no code: the byte's frame offset and the
// field's words), a constant stored into a frame field bit by bit, W merged
// into a field through FSR0 or TBLPTR, and the post-increment and
// post-decrement of a field through FSR0 or TBLPTR with the old value left
// in __AARGB0. Each access reads or writes only the byte that holds the
// field; PRODL and PRODH are scratch. Each rule is one row read by one
// emitter.
#include "grammar-traditional/genkr_bitfields.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The field mask of the extended grammar, which checks the width and the
// offset first.
#include "grammar-extended/genkr_bitfield.h"

namespace {

using rb = recipe_bitf;

} // namespace

// The field class of a frame structure (kid 0): its byte's frame offset and
// the selection node's field words; the flag word's other bits stay.
static void s_frame_field(pcodell_t *p, const row_bitf &row) {
  if (row.check_base && p->data.expr.member.offset != 0)
    _assert("p->data.expr.member.offset == 0", __FILE__, __LINE__);
  if (row.one_bit && p->data.expr.member.bit_size != 1)
    _assert("p->data.expr.member.bit_size==1", __FILE__, __LINE__);
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  int32_t k = row.where == frame_at::base      ? 0
              : row.where == frame_at::struct_ ? gt_frame_offset(kid)
                                               : gt_frame_offset(kid) + p->data.expr.member.offset;
  own.ilist = kid.ilist;
  gt_set_frame_offset(own, k);
  own.bitf.offset = static_cast<int32_t>(p->data.expr.member.bit_offset);
  own.bitf.width = static_cast<int32_t>(p->data.expr.member.bit_size);
  own.bitf.flags = (own.bitf.flags & ~1) | (p->data.expr.member.is_signed ? 1 : 0);
}

// A constant into a frame field: BSF or BCF for each bit of the field (all
// on the same byte, W keeping its index), and the value the assignment
// yields, cut to the field and sign-extended for a signed field.
static void s_store_constant(code_list &code, pcodell_t *p, const row_bitf &row) {
  const attrib_record &kid = attrib_kid(0);
  int32_t b = kid.bitf.offset;
  int32_t w = row.one_bit ? 1 : kid.bitf.width;
  uint32_t m = gb_mask(w, b);
  uint32_t c = p->right->data.expr.cnst.value.value.word & 0xFF;
  uint32_t v = c & m;
  if ((kid.bitf.flags & 1) && (v >> (w - 1)) & 1)
    v |= ~m;
  attrib_own().icnst = static_cast<int32_t>(v & 0xFF);
  symbol_t *byte = row.where == frame_at::base ? INDF2sym : gt_indexed(code, gt_frame_offset(kid));
  for (int32_t i = 0; i < w; i++)
    code.add(((c >> i) & 1 ? ikr_BSF : ikr_BCF)(byte, 0, b + i));
}

// W into a field whose byte FSR0 or TBLPTR addresses (kid 0 points there,
// kid 1 computes W): W is saved in a fresh temporary before the pointer's
// code, then masked, moved to the field's position in PRODL and merged into
// the byte's other bits.
static void s_store_w(code_list &code, const row_bitf &row) {
  attrib_record &value = attrib_kid(1);
  const attrib_record &field = attrib_kid(0);
  int32_t b = field.bitf.offset;
  uint32_t m = gb_mask(field.bitf.width, b);
  code.list = value.ilist;
  sAllocTempStorage(&value, 1);
  code.add(ikr_MOVWF(value.loc.sym, value.loc.offset));
  code.list = objAppend(code.list, field.ilist);
  code.add(ikr_opWF(MOVF, value.loc.sym, value.loc.offset, 0));
  code.add(ikr_ANDLW(static_cast<int32_t>(m)));
  code.add(ikr_MOVWF(PRODLsym, 0));
  for (int32_t i = 0; i < b; i++)
    code.add(ikr_opWF(RLNCF, PRODLsym, 0, 1));
  symbol_t *x = row.in_rom ? TABLATsym : INDF0sym;
  if (row.in_rom)
    code.add(ikr_TBLRD());
  code.add(ikr_MOVLW(static_cast<int32_t>(~(m << b) & 0xFF)));
  code.add(ikr_opWF(ANDWF, x, 0, 0));
  code.add(ikr_opWF(IORWF, PRODLsym, 0, 0));
  code.add(ikr_MOVWF(x, 0));
  if (row.in_rom)
    code.add(ikr_TBLWT());
}

// The post-increment or post-decrement of a field whose byte FSR0 or
// TBLPTR addresses: the old value (sign-extended for a signed field) into
// __AARGB0, the new one cut to the field and merged back into the byte.
static void s_post_step(code_list &code, const row_bitf &row) {
  attrib_record &own = attrib_own();
  const attrib_record &field = attrib_kid(0);
  int32_t b = field.bitf.offset, w = field.bitf.width;
  uint32_t m = gb_mask(w, b);
  code.list = field.ilist;
  symbol_t *x = row.in_rom ? TABLATsym : INDF0sym;
  if (row.in_rom)
    code.add(ikr_TBLRD());
  code.add(ikr_opWF(MOVF, x, 0, 0));
  code.add(ikr_ANDLW(static_cast<int32_t>((m << b) & 0xFF)));
  for (int32_t i = 0; i < b; i++)
    code.add(ikr_opWF(RRNCF, WREGsym, 0, 1));
  if (field.bitf.flags & 1) {
    code.add(okrBitTestSkip(false, okr_w(), w - 1, 2, code.line, code.file));
    code.add(ikr_IORLW(static_cast<int32_t>(~m & 0xFF)));
  }
  code.add(ikr_MOVWF(AARGB0sym, 0));
  code.add(ikr_opWF(row.decrement ? DECF : INCF, WREGsym, 0, 1));
  code.add(ikr_MOVWF(PRODLsym, 0));
  code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  code.add(ikr_ANDLW(static_cast<int32_t>(m)));
  code.add(ikr_MOVWF(PRODLsym, 0));
  code.add(ikr_MOVWF(PRODHsym, 0));
  for (int32_t i = 0; i < b; i++)
    code.add(ikr_opWF(RLNCF, PRODLsym, 0, 1));
  uint32_t keep = ~(m << b) & 0xFF;
  if (keep == 0xFF) {
    code.add(ikr_opWF(MOVF, x, 0, 0));
  } else {
    code.add(ikr_MOVLW(static_cast<int32_t>(keep)));
    code.add(ikr_opWF(ANDWF, x, 0, 0));
  }
  code.add(ikr_opWF(IORWF, PRODLsym, 0, 0));
  code.add(ikr_MOVWF(x, 0));
  if (row.in_rom)
    code.add(ikr_TBLWT());
  own.loc.sym = AARGB0sym;
  own.loc.offset = 0;
}

// The row's code after its kid's.
int tbf_bitfield(pcodell_t *p, const row_bitf &row) {
  code_list code{p->line, p->file};
  switch (row.recipe) {
  case rb::frame_field:
    s_frame_field(p, row);
    return 0;
  case rb::store_constant:
    code.list = attrib_kid(0).ilist;
    s_store_constant(code, p, row);
    break;
  case rb::store_w:
    s_store_w(code, row);
    break;
  case rb::post_step:
    s_post_step(code, row);
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
}
