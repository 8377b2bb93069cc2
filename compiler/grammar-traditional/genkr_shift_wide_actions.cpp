// Pass-2 actions of the traditional grammar's 24- and 32-bit shifts that
// the extended grammar does not share: values at FSR0 or in program memory
// shifted into the parent's target or in place by a count in a frame slot,
// the frame value at offset 0 shifted left into a banked target, a
// temporary shifted left by W or right by a constant, and the 24-bit frame
// value at offset 0 shifted left by 8.
//
// Right shifts are logical. The forms through the multi-byte shift helpers
// take a count modulo 32 (ANDLW 31), so a 24-bit value shifted by 24 to 31
// becomes 0; the loops written out here (a left shift at FSR0 or in program
// memory, the frame value into a target) run the whole count, 1 to 255
// times. A count of 0 skips the loop, and a form that copies the value into
// its target still copies it. Each rule is one row of the table below.
#include "grammar-traditional/genkr_shift_wide.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The operand of a value at FSR0 or in program memory.
static okr_operand s_source(okr_place value) {
  KR_ASSERT(value == okr_place::fsr0 || value == okr_place::tblptr);
  return value == okr_place::fsr0 ? okr_fsr0() : okr_tblptr();
}

// W := the count slot of kid 1: MOVF INDF2,W for the slot at offset 0,
// else MOVLW k; MOVF PLUSW2,W (also at k = 0).
static void s_load_count(code_list &code, const tshw_row &row) {
  if (gt_at_base(row.count)) {
    code.add(ikr_opWF(MOVF, INDF2sym, 0, 0));
    return;
  }
  KR_ASSERT(gt_is_indexed(row.count));
  code.add(ikr_opWF(MOVF, gt_indexed(code, gt_frame_offset(attrib_kid(1))), 0, 0));
}

// The value at FSR0 shifted left in place by the count slot, counted down
// in the free stack byte while W indexes the higher bytes; FSR0 stays on
// byte 0.
static void s_fsr0_loop(code_list &code, const tshw_row &row) {
  const int32_t n = row.n;
  s_load_count(code, row);
  code.add(ikr_MOVWF(INDF1sym, 0));
  code.add(objBZLiteral(2 * n + 3, code.line, code.file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  code.add(ikr_opWF(RLCF, INDF0sym, 0, 1));
  for (int32_t i = 1; i < n; i++) {
    code.add(ikr_MOVLW(i));
    code.add(ikr_opWF(RLCF, PLUSW0sym, 0, 1));
  }
  code.add(ikr_opWF(DECF, INDF1sym, 0, 1));
  code.add(objBNZLiteral(-(2 * n + 1), code.line, code.file));
}

// The four bytes at TBLPTR shifted left in place by the count slot: each
// pass reads, rotates and writes the bytes upward and brings TBLPTR back to
// byte 0.
static void s_rom_loop(code_list &code, const tshw_row &row) {
  s_load_count(code, row);
  code.add(objBZLiteral(18, code.line, code.file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  for (int32_t i = 0; i < 4; i++) {
    code.add(ikr_TBLRD());
    code.add(ikr_opWF(RLCF, TABLATsym, 0, 1));
    code.add(i < 3 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
  }
  code.add(ikr_TBLRDPOSTDEC());
  code.add(ikr_TBLRDPOSTDEC());
  code.add(ikr_opWF(DECF, WREGsym, 0, 1));
  code.add(objBNZLiteral(-16, code.line, code.file));
}

// The frame value at offset 0 walked into the banked target T, then T
// shifted left by the count slot.
static void s_frame_into(code_list &code, const attrib_record &own) {
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset;
  for (int32_t i = 0; i < 4; i++)
    code.add(okrMovFFX(1, okr_sfr(gt_walk_byte(i, 4)), okr_file(t, o + i, false), code.line, code.file));
  gt_walk_back(code, 4);
  code.add(ikr_opWF(MOVF, gt_indexed(code, gt_frame_offset(attrib_kid(1))), 0, 0));
  code.add(objBZLiteral(9, code.line, code.file));
  code.add(okrBanksel(okr_file(t, o, true), code.line, code.file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  for (int32_t i = 0; i < 4; i++)
    code.add(ikr_opWF(RLCF, t, o + i, 1));
  code.add(ikr_opWF(DECF, WREGsym, 0, 0));
  code.add(objBNZLiteral(-6, code.line, code.file));
}

// The 24-bit frame value at offset 0 shifted left by 8: bytes b0, b1, b2
// become 0, b0, b1, b1 held in PRODH; FSR2 walks up and comes back.
static void s_frame_by_8(pcodell_t *p, code_list &code) {
  if (static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8) != 8)
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==8", "genkr-shift24",
            static_cast<unsigned>(p->line));
  code.add(ikr_opWF(MOVF, INDF2sym, 0, 0));
  code.add(ikr_CLRF(POSTINC2sym, 0));
  code.add(okrMovFFX(1, okr_sfr(INDF2sym), okr_sfr(PRODLsym, 1), code.line, code.file));
  code.add(ikr_MOVWF(POSTINC2sym, 0));
  code.add(okrMovFFX(1, okr_sfr(PRODLsym, 1), okr_sfr(POSTDEC2sym), code.line, code.file));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
}

// The action of one rule.
int tshw_shift_wide(pcodell_t *p, const tshw_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0), &k1 = attrib_kid(1);
  const int32_t line = p->line;
  const char *file = p->file;
  // The pointer's code last, so that nothing runs between loading FSR0 or
  // TBLPTR and the shift; a temporary's or the frame value's code first.
  code_list code{line, file};
  switch (row.how) {
  case tshw_form::frame_by_8:
    code.add(k0.ilist);
    break;
  case tshw_form::frame_into:
  case tshw_form::temp_by_w:
  case tshw_form::temp_by_const:
    code.add(reduce_join(k0.ilist, k1.ilist));
    break;
  default:
    code.add(reduce_join(k1.ilist, k0.ilist));
    break;
  }
  // The count slot, its index literal written unmasked (a parameter's is
  // negative in the listing).
  okr_operand count = frame_slot_unmasked(gt_frame_offset(k1));
  switch (row.how) {
  case tshw_form::into_target: {
    okr_operand s = s_source(row.value), t = attrib_operand(own, row.target == okr_place::banked);
    code.add(row.left ? okrSHLLong(row.n, t, s, count, line, file)
                      : okrSHRLong(row.n, 0, t, s, count, line, file));
    break;
  }
  case tshw_form::in_place: {
    okr_operand s = s_source(row.value);
    code.add(row.left ? okrSHLLongA(row.n, 1, s, count, line, file)
                      : okrSHRLongA(0, row.n, 1, s, count, line, file));
    break;
  }
  case tshw_form::fsr0_loop:
    s_fsr0_loop(code, row);
    break;
  case tshw_form::rom_loop:
    s_rom_loop(code, row);
    break;
  case tshw_form::frame_into:
    s_frame_into(code, own);
    break;
  case tshw_form::temp_by_w:
    own.loc = k0.loc;
    code.add(okrSHLLongA(4, 1, attrib_operand(own, 0), okr_w(), line, file));
    break;
  case tshw_form::temp_by_const:
    // The constant taken as unsigned: 0 and 32 or more emit nothing.
    own.loc = k0.loc;
    if (static_cast<uint32_t>(k1.icnst) < 32)
      code.add(okrSHRLongA_Iconst(0, 4, attrib_operand(own, 0), k1.icnst, line, file));
    break;
  case tshw_form::frame_by_8:
    s_frame_by_8(p, code);
    break;
  }
  own.ilist = code.list;
  return 0;
}
