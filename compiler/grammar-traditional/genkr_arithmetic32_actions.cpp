// Pass-0, pass-1 and pass-2 actions of the traditional grammar's own
// 32-bit arithmetic: an operand combined into a compiler temporary in
// place, a program-memory value combined with a constant into the target,
// and multiplication, division and remainder: from the operands' registers
// through the math library, by an integer constant on the target, and with
// a general constant loaded into the other group beside an operand
// computed straight into the library's registers.
#include "grammar-traditional/genkr_arithmetic32.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_arith_wide.h"

namespace {

constexpr lib_group A = lib_group::aarg;
constexpr lib_group B = lib_group::barg;

} // namespace

// The other operand combined into the temporary in place, byte by byte
// (with carry for an addition): the other operand's code first, unless it
// is the value at FSR0, whose code comes last so that FSR0 is loaded right
// before its use. The own location is the temporary's.
int ta32_into_temporary(pcodell_t *p, int temporary_kid, okr_place other) {
  KR_ASSERT(other == okr_place::access || other == okr_place::banked || other == okr_place::fsr0);
  const attrib_record &t = attrib_kid(temporary_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  bool fsr0_last = other == okr_place::fsr0;
  code.add(attrib_kid(fsr0_last ? 1 : 0).ilist);
  code.add(attrib_kid(fsr0_last ? 0 : 1).ilist);
  okr_operand x = gt_operand({other}, attrib_kid(1 - temporary_kid));
  code.add(okrcopLongA(p->data.expr.cop, 4, attrib_operand(t, 0), attrib_operand(t, 0), x, p->line, p->file));
  own.ilist = code.list;
  own.loc = t.loc;
  return 0;
}

// The four bytes at TBLPTR combined with the constant into the target,
// each read into TABLAT (TBLPTR stepped on after all but the last). The
// constant's code (normally none; a comma's left operand) comes first,
// then the code that loads TBLPTR.
int ta32_table_with_constant(pcodell_t *p) {
  attrib_record &own = attrib_own();
  uint32_t c = static_cast<uint32_t>(attrib_kid(1).icnst);
  code_list code{p->line, p->file};
  code.add(attrib_kid(1).ilist);
  code.add(attrib_kid(0).ilist);
  for (int32_t i = 0; i < 4; i++) {
    code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    code.add(ikr_MOVLW(static_cast<int32_t>((c >> (8 * i)) & 0xFF)));
    code.add(i == 0 ? okrcopWF(p->data.expr.cop, okr_file(TABLATsym, 0, false), 0, p->line, p->file)
                    : okrcopWFNext(p->data.expr.cop, okr_file(TABLATsym, 0, false), 0, p->line, p->file));
    code.add(ikr_MOVWF(own.loc.sym, own.loc.offset + i));
  }
  own.ilist = code.list;
  return 0;
}

// The constant's code, then the operand's, computed into its group; the
// general constant into the other group and the call. The own location
// names the result's first register.
int ta32_with_general_constant(pcodell_t *p, const ta32_row &row) {
  const attrib_record &k = attrib_kid(row.constant_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(k.ilist);
  code.add(attrib_kid(1 - row.constant_kid).ilist);
  okr_operand group = okr_sfr(gt_library_register(row.constant_kid == 1 ? B : A, 4));
  code.add(okrLoadLiteral32(group, okr_constant(k.gcnst.type, k.gcnst.value), p->line, p->file));
  code.add(okrCallCMATHKR(*row.routine, p->line, p->file));
  own.ilist = code.list;
  own.loc = {gt_library_register(row.result, row.result_n), 0};
  return 0;
}

// A signed remainder of the dividend computed into __AARGB3 by an integer
// constant: the constant into __BARGB3, the call, and, the sign of the
// divisor being known, the remainder negated for a negative constant.
int ta32_signed_remainder_by_constant(pcodell_t *p) {
  attrib_record &own = attrib_own();
  int32_t c = attrib_kid(1).icnst;
  code_list code{p->line, p->file};
  code.add(attrib_kid(1).ilist);
  code.add(attrib_kid(0).ilist);
  code.add(okrLoadLiteral32(okr_file(BARGB3sym, 0, false), okr_literal(c), p->line, p->file));
  code.add(okrCallCMATHKR(FXD3232Ssym, p->line, p->file));
  if (c < 0) {
    code.add(ikr_NEGF(REMB3sym, 0));
    for (int32_t i = 1; i < 4; i++)
      code.add(ikr_opWF(COMF, REMB3sym, i, 1));
    code.add(ikr_MOVLW(0));
    for (int32_t i = 1; i < 4; i++)
      code.add(ikr_opWF(ADDWFC, REMB3sym, i, 1));
  }
  own.ilist = code.list;
  own.loc = {REMB3sym, 0};
  return 0;
}

// Pass 0 or 1: kid k computes its value into the library group's first
// 32-bit register.
int ta32_into_group(int k, symbol_t *reg) {
  attrib_kid(k).loc = {reg, 0};
  return 0;
}
