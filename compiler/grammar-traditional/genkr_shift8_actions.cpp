// Pass-2 actions of the traditional grammar's 8-bit shifts, shift-assigns
// and complement in which the value or the count lies in a frame slot
// (reached through INDF2, or PLUSW2 after MOVLW k). The shifts are logical:
// zeros enter at the vacated end.
//
// Counts are the dialect's: W shifted by a slot counts a copy of the slot
// down in PRODL, or the count itself in W, so 8 to 255 give 0; a slot shifted
// into W by a register count consumes that register (a count read through
// FSR0 is copied to the free stack byte first, one read from program memory
// lands in TABLAT); the shift-assigns by W or by a slot take the count
// modulo 8, those by a constant of 0 or of 8 and more leave the byte as it
// is. Every rule is one row of the table below, read by one emitter.
#include "grammar-traditional/genkr_shift8.h"

#include <cstdint>
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {



// A shift by a constant into W: the first instruction on the slot (into
// W), the rotates of WREG that follow it, and the mask that clears the bits
// rotated in (its ANDLW sets Z from the result).
struct constant_form {
  bool left;
  uint8_t n;
  InstType first;
  int8_t rotates;
  uint8_t mask;
};

constexpr constant_form kConstantForms[] = {
    {true, 1, RLNCF, 0, 0xFE},  {true, 4, SWAPF, 0, 0xF0},  {false, 1, RRNCF, 0, 0x7F},
    {false, 2, RRNCF, 1, 0x3F}, {false, 3, RRNCF, 2, 0x1F}, {false, 4, SWAPF, 0, 0x0F},
    {false, 7, RLNCF, 0, 0x01},
};

} // namespace

// The constant count of the node's right leaf, checked against the count
// the rule was chosen for (none when `want` is 0) before anything is
// emitted: a rule chosen for another count stops with the internal error.
static uint32_t s_count(pcodell_t *p, uint32_t want) {
  uint32_t n = static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  if (want != 0 && n != want) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 == " + std::to_string(want);
    _assert(text.c_str(), "genkr-shift8", static_cast<unsigned>(p->line));
  }
  return n;
}

// The register that reaches the slot of `kid` lying `where` (a MOVLW k
// added first where PLUSW2 is used).
static symbol_t *s_slot(code_list &code, const gt_where &where, const attrib_record &kid) {
  KR_ASSERT(where.place == okr_place::frame);
  if (where.reach == gt_reach::walk)
    return INDF2sym;
  int32_t k = gt_frame_offset(kid);
  if (where.reach == gt_reach::indexed)
    return gt_indexed(code, k);
  return gt_frame_byte(code, k);
}

// W := the slot of `kid` lying `where`.
static void s_load_slot(code_list &code, const gt_where &where, const attrib_record &kid) {
  symbol_t *reg = s_slot(code, where, kid);
  code.add(ikr_opWF(MOVF, reg, 0, 0));
}

// W shifted by the count in the file byte sym+off, which ends at 0.
static ocode *s_w_by_byte(bool left, symbol_t *sym, int32_t off, const code_list &code) {
  const okr_operand count = okr_file(sym, off, false);
  return left ? okrSHL8WInPlaceByF(count, code.line, code.file) : okrSHR8WInPlaceByF(count, code.line, code.file);
}

// The file byte sym shifted in place by W modulo 8 (W ends at 0).
static ocode *s_byte_by_w(bool left, symbol_t *sym, const code_list &code) {
  return left ? okrSHL8InPlaceByW(okr_sfr(sym), code.line, code.file)
              : okrSHR8InPlaceByW(okr_sfr(sym), code.line, code.file);
}

// The file byte sym shifted in place by the constant n (nothing for 0 and
// for 8 and more).
static ocode *s_byte_by_constant(bool left, symbol_t *sym, uint32_t n, const code_list &code) {
  int32_t c = static_cast<int32_t>(n);
  return left ? okrSHL8InPlaceByConst(okr_sfr(sym), c, code.line, code.file)
              : okrSHR8InPlaceByConst(okr_sfr(sym), c, code.line, code.file);
}

// W := the slot shifted by the constant n of the row.
static void s_slot_by_constant(code_list &code, const tsh8_row &row, const attrib_record &slot) {
  for (const constant_form &form : kConstantForms) {
    if (form.left != row.left || form.n != row.n)
      continue;
    symbol_t *reg = s_slot(code, row.value, slot);
    code.add(ikr_opWF(form.first, reg, 0, 0));
    for (int i = 0; i < form.rotates; i++)
      code.add(ikr_opWF(form.first, WREGsym, 0, 0));
    code.add(ikr_ANDLW(form.mask));
    return;
  }
  _assert("a constant form for every constant shift", __FILE__, __LINE__);
}

// The shifts into W: W by W, W by a slot, a slot by a register or by a
// constant, and the complement of a slot.
static void s_into_w(pcodell_t *p, const tsh8_row &row, code_list &code) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  const int32_t line = code.line;
  const char *file = code.file;
  switch (row.how) {
  case tsh8_shape::w_by_w: {
    code.add(k1.ilist);
    sAllocTempStorage(&own, 1);
    symbol_t *t = own.loc.sym;
    int32_t o = own.loc.offset;
    code.add(ikr_MOVWF(t, o));
    code.add(k0.ilist);
    code.add(s_w_by_byte(row.left, t, o, code));
    break;
  }
  case tsh8_shape::w_by_slot0:
    // The count slot is copied, not consumed; the bit rotated in is masked.
    code.add(reduce_join(k1.ilist, k0.ilist));
    code.add(ikr_opWF(MOVF, INDF2sym, 0, 1));
    code.add(objBZLiteral(7, line, file));
    code.add(okrMovFFX(1, okr_sfr(INDF2sym), okr_sfr(PRODLsym), line, file));
    code.add(ikr_opWF(row.left ? RLNCF : RRCF, WREGsym, 0, 1));
    code.add(ikr_ANDLW(row.left ? 0xFE : 0x7F));
    code.add(ikr_opWF(DECF, PRODLsym, 0, 1));
    code.add(objBNZLiteral(-3, line, file));
    break;
  case tsh8_shape::w_by_slot:
    code.add(reduce_join(k1.ilist, k0.ilist));
    code.add(ikr_MOVWF(PRODLsym, 0));
    s_load_slot(code, row.count, k1);
    code.add(objBZLiteral(5, line, file));
    code.add(ikr_BCF(STATUSsym, 0, 0));
    code.add(ikr_opWF(RLCF, PRODLsym, 0, 1));
    code.add(ikr_opWF(DECF, WREGsym, 0, 1));
    code.add(objBNZLiteral(-3, line, file));
    code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    break;
  case tsh8_shape::slot_by_reg:
    code.add(reduce_join(k0.ilist, k1.ilist));
    s_load_slot(code, row.value, k0);
    if (row.count.place == okr_place::fsr0) {
      code.add(okrMovFFX(1, okr_sfr(INDF0sym), okr_sfr(INDF1sym), line, file));
      code.add(s_w_by_byte(row.left, INDF1sym, 0, code));
    } else if (row.count.place == okr_place::tblptr) {
      code.add(ikr_TBLRD());
      code.add(s_w_by_byte(row.left, TABLATsym, 0, code));
    } else {
      code.add(s_w_by_byte(row.left, k1.loc.sym, k1.loc.offset, code));
    }
    break;
  case tsh8_shape::slot_by_const:
    s_count(p, row.n);
    code.add(k0.ilist);
    s_slot_by_constant(code, row, k0);
    break;
  default: // complement
    code.add(k0.ilist);
    code.add(okrComplementStack8(gt_frame_offset(k0) & 0xFF, line, file));
    break;
  }
}

// The shift-assigns: a slot by a constant or by W, and the byte at FSR0 or
// TBLPTR by a slot. A slot's result names its slot; one at offset 0 names
// offset 0.
static void s_assign(pcodell_t *p, const tsh8_row &row, code_list &code) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  const int32_t line = code.line;
  const char *file = code.file;
  int32_t k = gt_frame_offset(k0) & 0xFF;
  switch (row.how) {
  case tsh8_shape::assign_base:
    code.add(k0.ilist);
    code.add(s_byte_by_constant(row.left, INDF2sym, s_count(p, 0), code));
    break;
  case tsh8_shape::assign_base_w:
    code.add(reduce_join(k0.ilist, k1.ilist));
    code.add(s_byte_by_w(row.left, INDF2sym, code));
    break;
  case tsh8_shape::assign_prodl: {
    uint32_t n = s_count(p, 0);
    code.add(k0.ilist);
    code.add(ikr_MOVLW(k));
    code.add(okrMovFFX(1, okr_sfr(PLUSW2sym), okr_sfr(PRODLsym), line, file));
    code.add(s_byte_by_constant(row.left, PRODLsym, n, code));
    code.add(ikr_MOVLW(k));
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), okr_sfr(PLUSW2sym), line, file));
    break;
  }
  case tsh8_shape::assign_times4:
    s_count(p, row.n);
    code.add(k0.ilist);
    code.add(ikr_MOVLW(k));
    code.add(ikr_opWF(MOVF, PLUSW2sym, 0, 0));
    code.add(ikr_MULLW(4));
    code.add(ikr_MOVLW(k));
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), okr_sfr(PLUSW2sym), line, file));
    break;
  case tsh8_shape::assign_right3:
    // W keeps k: every step is on PLUSW2.
    s_count(p, row.n);
    code.add(k0.ilist);
    code.add(ikr_MOVLW(k));
    code.add(ikr_opWF(SWAPF, PLUSW2sym, 0, 1));
    code.add(ikr_opWF(RLNCF, PLUSW2sym, 0, 1));
    for (int32_t bit : {7, 6, 5})
      code.add(ikr_BCF(PLUSW2sym, 0, bit));
    break;
  case tsh8_shape::assign_right4:
    s_count(p, row.n);
    code.add(k0.ilist);
    code.add(ikr_MOVLW(k));
    code.add(ikr_opWF(SWAPF, PLUSW2sym, 0, 0));
    code.add(ikr_ANDLW(0x0F));
    code.add(ikr_MOVWF(PRODLsym, 0));
    code.add(ikr_MOVLW(k));
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), okr_sfr(PLUSW2sym), line, file));
    break;
  default: // pointee_by_slot: the pointer's code last
    code.add(reduce_join(k1.ilist, k0.ilist));
    s_load_slot(code, row.count, k1);
    if (row.value.place == okr_place::fsr0) {
      code.add(s_byte_by_w(row.left, INDF0sym, code));
    } else {
      code.add(ikr_TBLRD());
      code.add(s_byte_by_w(row.left, TABLATsym, code));
      code.add(ikr_TBLWT());
    }
    return;
  }
  gt_set_frame_offset(own, row.value.reach == gt_reach::walk ? 0 : gt_frame_offset(k0));
}

// The action of one rule.
int tsh8_shift8(pcodell_t *p, const tsh8_row &row) {
  code_list code{p->line, p->file};
  switch (row.how) {
  case tsh8_shape::w_by_w:
  case tsh8_shape::w_by_slot0:
  case tsh8_shape::w_by_slot:
  case tsh8_shape::slot_by_reg:
  case tsh8_shape::slot_by_const:
  case tsh8_shape::complement:
    s_into_w(p, row, code);
    break;
  default:
    s_assign(p, row, code);
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
}
