// Pass-2 actions of the 24- and 32-bit increments and decrements. The value
// is changed in place, low byte first, the carry or borrow passed up: a
// variable in the access bank or in one bank, the bytes at FSR0, or those
// at TBLPTR in program memory (each byte read into TABLAT, changed there
// and written back). Used as a statement that is all; a pre form on a
// variable is the variable itself; otherwise the old value (post forms) or
// the new one (pre forms) is copied byte by byte into the destination the
// parent chose.
//
// A 24-bit step (1, or the size of the pointed-to type for a pointer into
// program memory) is added from its lowest non-zero byte up: the bytes
// below are left alone, each byte above takes the carry even when the
// step's byte is 0. A 32-bit step is always 1.
#include "grammar-extended/genkr_incdec_wide.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_incdec.h"

namespace {

constexpr int32_t k24 = 3;
constexpr int32_t k32 = 4;

// The walk over the bytes: which are changed and how. A 24-bit walk loads
// the step's byte into W before each change; a 32-bit one loads 0 once,
// before the first change that takes the carry.
struct walk {
  code_list &code;
  step_direction dir;
  uint32_t step;
  bool reload;
  bool started = false;
  int32_t w = -1; // the byte W holds, -1 when not known

  // Whether byte i is changed: from the step's lowest non-zero byte up.
  bool changes(int32_t i) const { return started || ((step >> (8 * i)) & 0xFF) != 0; }

  // The change of byte i, at sym+off.
  void change(int32_t i, symbol_t *sym, int32_t off) {
    int32_t s = static_cast<int32_t>((step >> (8 * i)) & 0xFF);
    if (!started && s == 1) {
      code.add(ikr_opWF(dir.by_one, sym, off, 1));
    } else {
      if (reload || w != s)
        code.add(ikr_MOVLW(s));
      w = s;
      code.add(ikr_opWF(started ? dir.carry : dir.first, sym, off, 1));
    }
    started = true;
  }
};

} // namespace

// Copies one byte with MOVFF.
static void s_copy(code_list &code, const okr_operand &from, const okr_operand &to) {
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

// The bytes of a record's location as MOVFF names them.
static okr_operand s_bytes(const attrib_record &r) { return okr_file(r.loc.sym, r.loc.offset, false); }

// A variable in data memory: one bank selection first when it is banked,
// then per byte its change, the copy coming before it (old value) or after
// it (new value).
static void s_variable(walk &w, const wide_step_row &row, const attrib_record &x, const attrib_record &dst) {
  if (row.where.at(okr_place::banked))
    w.code.add(okrBanksel(attrib_operand(x, true), w.code.line, w.code.file));
  bool copies = row.result == wide_step_use::copy;
  const okr_operand from = s_bytes(x), to = s_bytes(dst);
  for (int32_t i = 0; i < row.width; i++) {
    if (copies && row.when == taken::before)
      s_copy(w.code, from.byte(i), to.byte(i));
    if (w.changes(i))
      w.change(i, x.loc.sym, x.loc.offset + i);
    if (copies && row.when == taken::after)
      s_copy(w.code, from.byte(i), to.byte(i));
  }
}

// The bytes at FSR0, each reached through POSTINC0 so that FSR0 ends just
// past the value; a 32-bit value copied into a destination is left with
// FSR0 on its last byte, reached in place. A changed byte that is also
// copied is changed and copied through INDF0 with the step in the other
// access; a byte left alone is stepped over (MOVF POSTINC0,F) or copied.
static void s_through_fsr0(walk &w, const wide_step_row &row, const attrib_record &dst) {
  bool copies = row.result == wide_step_use::copy;
  const okr_operand to = s_bytes(dst);
  for (int32_t i = 0; i < row.width; i++) {
    bool last_in_place = copies && row.width == k32 && i == row.width - 1;
    symbol_t *next = last_in_place ? INDF0sym : POSTINC0sym;
    if (!w.changes(i)) {
      if (copies)
        s_copy(w.code, okr_sfr(next), to.byte(i));
      else
        w.code.add(ikr_opWF(MOVF, next, 0, 1));
    } else if (!copies) {
      w.change(i, next, 0);
    } else if (row.when == taken::before) {
      s_copy(w.code, okr_fsr0(), to.byte(i));
      w.change(i, next, 0);
    } else {
      w.change(i, INDF0sym, 0);
      s_copy(w.code, okr_sfr(next), to.byte(i));
    }
  }
}

// The bytes at TBLPTR in program memory: a changed byte is read in place
// (TBLRD*), changed in TABLAT and written back with the step (TBLWT*+; the
// last byte of a 32-bit value without it, so that TBLPTR ends on it); a
// byte left alone is read with the step. Each byte is copied from TABLAT
// before its change or after it. A destination at TBLPTRL itself waits in
// PRODL, PRODH and INDF1 until the walk is done.
static void s_through_tblptr(walk &w, const wide_step_row &row, const attrib_record &dst) {
  bool copies = row.result == wide_step_use::copy;
  bool park = copies && dst.loc.sym == TBLPTRLsym;
  KR_ASSERT(!park || row.width == k24);
  const okr_operand parked[3] = {okr_sfr(PRODLsym), okr_sfr(PRODHsym), okr_sfr(INDF1sym)};
  const okr_operand tablat = okr_sfr(TABLATsym), to = s_bytes(dst);
  auto copy = [&](int32_t i) { s_copy(w.code, tablat, park ? parked[i] : to.byte(i)); };
  for (int32_t i = 0; i < row.width; i++) {
    if (!w.changes(i)) {
      w.code.add(ikr_TBLRDPOSTINC());
      if (copies)
        copy(i);
      continue;
    }
    w.code.add(ikr_TBLRD());
    if (copies && row.when == taken::before)
      copy(i);
    w.change(i, TABLATsym, 0);
    if (copies && row.when == taken::after)
      copy(i);
    w.code.add(row.width == k32 && i == row.width - 1 ? ikr_TBLWT() : ikr_TBLWTPOSTINC());
  }
  if (park)
    for (int32_t i = 0; i < 3; i++)
      s_copy(w.code, parked[i], okr_sfr(TBLPTRLsym, i));
}

// Kid 0's code, then the change of the value and its copy as the rule's
// row says.
int idw_step(pcodell_t *node, const wide_step_row &row) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  code_list code{node->line, node->file, kid.ilist};
  uint32_t step = row.width == k24 ? static_cast<uint32_t>(node->data.expr.step) & 0xFFFFFF : 1;
  walk w{code, row.down ? kDecrement : kIncrement, step, row.width == k24};
  switch (row.where.place) {
  case okr_place::access:
  case okr_place::banked:
    s_variable(w, row, kid, own);
    break;
  case okr_place::fsr0:
    s_through_fsr0(w, row, own);
    break;
  default:
    s_through_tblptr(w, row, own);
    break;
  }
  if (row.result == wide_step_use::object)
    own.loc = kid.loc;
  own.ilist = code.list;
  return 0;
}
