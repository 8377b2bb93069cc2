// Pass-2 actions of the conversions between integer widths. A truncation
// emits nothing: every value lies low byte first, so the narrower value is
// the same location, register or constant. A zero extension of W emits
// nothing either: its class tells the consumer that the bytes above W are
// zero. An extension into the target that the parent handed down clears
// the added bytes and, for a signed operand, sets them again when the sign
// bit is 1.
#include "grammar-extended/genkr_cast.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// A truncation, or a zero extension of W: kid 0's whole record passes up.
int cast_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// CLRF (or SETF) of the target's bytes from..to-1.
static void s_fill(code_list &code, const attrib_record &target, int32_t from, int32_t to, bool set) {
  for (int32_t i = from; i < to; i++) {
    symbol_t *sym = target.loc.sym;
    int32_t off = target.loc.offset + i;
    code.add(set ? ikr_SETF(sym, off) : ikr_CLRF(sym, off));
  }
}

// Kid 0 left its `from`-byte value in the own target t (access or banked);
// the bytes up to `to` are cleared (one BANKSEL first when t is banked)
// and, for a sign extension, set when bit 7 of the highest byte t+from-1
// is 1.
int cast_extend_target(pcodell_t *node, int32_t from, int32_t to, move_side target, fill with) {
  attrib_record &own = attrib_own();
  bool banked = target.at(okr_place::banked);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (banked)
    code.add(okrBanksel(attrib_operand(own, true), node->line, node->file));
  s_fill(code, own, from, to, false);
  if (with == fill::sign) {
    code.add(okrBitTestSkip(false, okr_file(own.loc.sym, own.loc.offset + from - 1, banked), 7, to - from + 1,
                            node->line, node->file));
    s_fill(code, own, from, to, true);
  }
  own.ilist = code.list;
  return 0;
}

// The signed byte in W stored into the own target t of `to` bytes (one
// BANKSEL first when t is banked): its higher bytes cleared, then set
// unless ANDLW 0x80 leaves zero, so W ends holding 0x00 or 0x80.
int cast_sign_extend_w(pcodell_t *node, int32_t to, move_side target) {
  attrib_record &own = attrib_own();
  bool banked = target.at(okr_place::banked);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (banked)
    code.add(okrBanksel(attrib_operand(own, true), node->line, node->file));
  code.add(ikr_MOVWF(own.loc.sym, own.loc.offset));
  s_fill(code, own, 1, to, false);
  code.add(ikr_ANDLW(0x80));
  code.add(objBZLiteral(to, node->line, node->file));
  s_fill(code, own, 1, to, true);
  own.ilist = code.list;
  return 0;
}

// The signed byte in W stored into the 16-bit stack slot that the parent
// handed down, its high byte set when bit 7 of W is 1; W keeps the value.
int cast_sign_extend_w_into_frame(pcodell_t *node) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset & 0xFF;
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  code.add(ikr_MOVWF_idx(k));
  code.add(ikr_CLRF_idx(k + 1));
  code.add(okrBitTestSkip(false, okr_w(), 7, 2, node->line, node->file));
  code.add(ikr_SETF_idx(k + 1));
  own.ilist = code.list;
  return 0;
}
