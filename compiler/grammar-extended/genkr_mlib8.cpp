// x /= y and x %= y on bytes and fields through the support library.
#include "grammar-extended/genkr_mlib8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bitfield.h"
#include "grammar-extended/genkr_bytes.h"

// Appends `code` and records the stack change it makes (or the call).
static void s_recorded(code_list &e, ocode *code, int32_t delta, symbol_t *callee = nullptr) {
  e.add(code);
  // With a callee the record counts one call, and without one only the stack change.
  insert_in_stk_analysis_lst(e.list, delta, callee ? 1 : 0, callee);
}

// The field's byte: x, INDF0 or TABLAT.
static void s_field_byte(const attrib_record &x, move_side place, symbol_t **sym, int32_t *off) {
  *sym = place.at(okr_place::fsr0) ? INDF0sym : place.at(okr_place::tblptr) ? TABLATsym : x.loc.sym;
  *off = place.at(okr_place::fsr0) || place.at(okr_place::tblptr) ? 0 : x.loc.offset;
}

// Pushes x's byte above y's, calls the routine and stores the byte it leaves on the stack back
// into x. The own record takes x's place only where x is a variable or a frame slot.
int ml8_assign(pcodell_t *node, const div8_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &x = attrib_kid(0);
  const attrib_record &y = attrib_kid(1);
  code_list e{node->line, node->file};
  // A field in a frame slot is refused, because the field path has no indexed access to the byte.
  KR_ASSERT(row.object.at(okr_place::access) || row.object.at(okr_place::banked) ||
            row.object.at(okr_place::fsr0) || row.object.at(okr_place::tblptr) ||
            (row.object.at(okr_place::frame) && !row.field));
  bool pointer = row.object.at(okr_place::fsr0) || row.object.at(okr_place::tblptr);
  // y's push first where x lies behind a pointer, so that y's own use of
  // FSR0 or TBLPTR is over before x's address is loaded.
  e.list = pointer ? objAppend(y.ilist, x.ilist) : objAppend(x.ilist, y.ilist);
  symbol_t *routine = *row.routine;
  // Steps FSR1 down onto the result instead of reading it, so INDF1 must be used before anything
  // else is pushed.
  auto call_and_pop = [&]() {
    s_recorded(e, okrCallCMATHKR(routine, e.line, e.file), 0, routine);
    s_recorded(e, objInst(ikr_SUBFSR(1, 1), e.line, e.file), -1);
  };
  int32_t k = x.loc.offset & 0xFF;
  if (row.field) {
    // A field: its value extracted (sign-extended when the field is
    // signed), divided, and the result merged back into its bits.
    int32_t b = x.bitf.offset, w = x.bitf.width;
    // m masks the value at bit 0 and fm the same bits in place: w = 3 and b = 2 give 0x07 and
    // 0x1C.
    uint8_t m = gb_mask(w, b), fm = static_cast<uint8_t>(m << b);
    symbol_t *s;
    int32_t off;
    s_field_byte(x, row.object, &s, &off);
    if (!pointer)
      own.loc = x.loc;
    own.bitf = x.bitf;
    // Selected once for both the read and the merge, so the selection has to outlast the call.
    if (row.object.at(okr_place::banked))
      e.add(okrBanksel(attrib_operand(x, true), e.line, e.file));
    if (row.object.at(okr_place::tblptr))
      e.add(ikr_TBLRD());
    e.add(ikr_opWF(MOVF, s, off, 0));
    // Masking first means the rotations bring only zeros in at the top: 0xB5 gives 0x14, then 5.
    e.add(ikr_ANDLW(fm));
    for (int32_t i = 0; i < b; i++)
      e.add(ikr_opWF(RRNCF, WREGsym, 0, 0));
    // The sign is bit w - 1 of the shifted value: 5 in a signed 3-bit field becomes 0xFD, which is
    // -3.
    if (x.bitf.flags & 1) {
      e.add(okrBitTestSkip(false, okr_w(), w - 1, 2, e.line, e.file));
      e.add(ikr_IORLW(~m & 0xFF));
    }
    s_recorded(e, objInst(ikr_MOVWF(POSTINC1sym, 0), e.line, e.file), 1);
    call_and_pop();
    // The result is shifted in place on the stack, and the mask then drops whatever lies outside
    // the field.
    for (int32_t i = 0; i < b; i++)
      e.add(ikr_opWF(RLNCF, INDF1sym, 0, 1));
    e.add(ikr_MOVLW(fm));
    e.add(ikr_opWF(ANDWF, INDF1sym, 0, 1));
    // Clears the field but keeps its neighbours: 0xB5 becomes 0xA1, and a result of -1 merges as
    // 0x1C to give 0xBD.
    e.add(ikr_MOVLW(~fm & 0xFF));
    e.add(ikr_opWF(ANDWF, s, off, 1));
    e.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    e.add(ikr_opWF(IORWF, s, off, 1));
    if (row.object.at(okr_place::tblptr))
      e.add(ikr_TBLWT());
  } else {
    switch (row.object.place) {
    case okr_place::access:
    case okr_place::banked:
      own.loc = x.loc;
      // MOVFF carries full addresses, so a banked x needs no bank selection here.
      s_recorded(e, okrMovFFX(1, attrib_operand(x, false), okr_sfr(POSTINC1sym), e.line, e.file), 1);
      call_and_pop();
      e.add(okrMovFFX(1, okr_sfr(INDF1sym), attrib_operand(x, false), e.line, e.file));
      break;
    case okr_place::frame:
      own.loc.offset = x.loc.offset;
      s_recorded(e, okrMovSF(k, okr_sfr(POSTINC1sym), e.line, e.file), 1);
      call_and_pop();
      // The extended set has no move from a file register to a frame slot, so the result returns
      // through W.
      e.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
      e.add(ikr_MOVWF_idx(k));
      break;
    case okr_place::fsr0:
      // INDF0 leaves FSR0 unmoved, so the same address serves the store, provided FSR0 outlasts
      // the call.
      s_recorded(e, okrMovFFX(1, okr_sfr(INDF0sym), okr_sfr(POSTINC1sym), e.line, e.file), 1);
      call_and_pop();
      e.add(okrMovFFX(1, okr_sfr(INDF1sym), okr_sfr(INDF0sym), e.line, e.file));
      break;
    case okr_place::tblptr:
      e.add(ikr_TBLRD());
      s_recorded(e, okrMovFFX(1, okr_sfr(TABLATsym), okr_sfr(POSTINC1sym), e.line, e.file), 1);
      call_and_pop();
      e.add(okrMovFFX(1, okr_sfr(INDF1sym), okr_sfr(TABLATsym), e.line, e.file));
      // TBLPTR has not been stepped, so this writes to the address that was read.
      e.add(ikr_TBLWT());
      break;
    default:
      break;
    }
  }
  own.ilist = e.list;
  return 0;
}
