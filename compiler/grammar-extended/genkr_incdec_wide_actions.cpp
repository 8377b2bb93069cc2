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
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_incdec.h"

namespace {

// What the parent takes from the node.
enum class use : uint8_t {
  statement, // nothing
  object,    // the changed variable itself (own location := kid 0's)
  copy,      // the value copied into the file registers own loc .. loc+width-1
};

// One rule: its width in bytes, decrement or increment, where the value
// lies (kid 0 gives its location, or the code that loads FSR0 or TBLPTR),
// what the parent takes and when the value is copied.
struct wide_step_row {
  int32_t width;
  bool down;
  at where;
  use result;
  taken when;
};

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
static void s_copy(code_list &code, symbol_t *from, int32_t from_off, symbol_t *to, int32_t to_off) {
  code.add(okrMovFFX(1, from, from_off, to, to_off, code.line, code.file));
}

// A variable in data memory: one bank selection first when it is banked,
// then per byte its change, the copy coming before it (old value) or after
// it (new value).
static void s_variable(walk &w, const wide_step_row &row, const attrib_record &x, const attrib_record &dst) {
  if (row.where == at::banked)
    w.code.add(okrBanksel(x.loc.sym, x.loc.offset, w.code.line, w.code.file));
  bool copies = row.result == use::copy;
  for (int32_t i = 0; i < row.width; i++) {
    if (copies && row.when == taken::before)
      s_copy(w.code, x.loc.sym, x.loc.offset + i, dst.loc.sym, dst.loc.offset + i);
    if (w.changes(i))
      w.change(i, x.loc.sym, x.loc.offset + i);
    if (copies && row.when == taken::after)
      s_copy(w.code, x.loc.sym, x.loc.offset + i, dst.loc.sym, dst.loc.offset + i);
  }
}

// The bytes at FSR0, each reached through POSTINC0 so that FSR0 ends just
// past the value; a 32-bit value copied into a destination is left with
// FSR0 on its last byte, reached in place. A changed byte that is also
// copied is changed and copied through INDF0 with the step in the other
// access; a byte left alone is stepped over (MOVF POSTINC0,F) or copied.
static void s_through_fsr0(walk &w, const wide_step_row &row, const attrib_record &dst) {
  bool copies = row.result == use::copy;
  for (int32_t i = 0; i < row.width; i++) {
    bool last_in_place = copies && row.width == k32 && i == row.width - 1;
    symbol_t *next = last_in_place ? INDF0sym : POSTINC0sym;
    if (!w.changes(i)) {
      if (copies)
        s_copy(w.code, next, 0, dst.loc.sym, dst.loc.offset + i);
      else
        w.code.add(ikr_opWF(MOVF, next, 0, 1));
    } else if (!copies) {
      w.change(i, next, 0);
    } else if (row.when == taken::before) {
      s_copy(w.code, INDF0sym, 0, dst.loc.sym, dst.loc.offset + i);
      w.change(i, next, 0);
    } else {
      w.change(i, INDF0sym, 0);
      s_copy(w.code, next, 0, dst.loc.sym, dst.loc.offset + i);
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
  bool copies = row.result == use::copy;
  bool park = copies && dst.loc.sym == TBLPTRLsym;
  KR_ASSERT(!park || row.width == k24);
  struct byte_place {
    symbol_t *sym;
    int32_t off;
  };
  const byte_place parked[3] = {{PRODLsym, 0}, {PRODHsym, 0}, {INDF1sym, 0}};
  auto copy = [&](int32_t i) {
    if (park)
      s_copy(w.code, TABLATsym, 0, parked[i].sym, parked[i].off);
    else
      s_copy(w.code, TABLATsym, 0, dst.loc.sym, dst.loc.offset + i);
  };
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
      s_copy(w.code, parked[i].sym, parked[i].off, TBLPTRLsym, i);
}

// Kid 0's code, then the change of the value and its copy as the rule's
// row says.
static int s_step(pcodell_t *node, const wide_step_row &row) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  code_list code{node->line, node->file, kid.ilist};
  uint32_t step = row.width == k24 ? static_cast<uint32_t>(node->data.expr.step) & 0xFFFFFF : 1;
  walk w{code, row.down ? kDecrement : kIncrement, step, row.width == k24};
  switch (row.where) {
  case at::access:
  case at::banked:
    s_variable(w, row, kid, own);
    break;
  case at::fsr0:
    s_through_fsr0(w, row, own);
    break;
  default:
    s_through_tblptr(w, row, own);
    break;
  }
  if (row.result == use::object)
    own.loc = kid.loc;
  own.ilist = code.list;
  return 0;
}

// v24ram8: I_PREINC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1315(pcodell_t *n) { return s_step(n, {k24, kUp, at::access, use::object, taken::after}); }
// v24ram16: I_PREINC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1316(pcodell_t *n) { return s_step(n, {k24, kUp, at::banked, use::object, taken::after}); }
// rv24ram16: I_PREINC24RAM(rv24fsr0)
int _action_2_rule_1317(pcodell_t *n) { return s_step(n, {k24, kUp, at::fsr0, use::copy, taken::after}); }
// stmt: I_PREINC24RAM(rv24fsr0)
int _action_2_rule_1318(pcodell_t *n) { return s_step(n, {k24, kUp, at::fsr0, use::statement, taken::after}); }
// rv24ram16: I_PREINC24ROM(rv24tblptr)
int _action_2_rule_1319(pcodell_t *n) { return s_step(n, {k24, kUp, at::tblptr, use::copy, taken::after}); }
// stmt: I_PREINC24ROM(rv24tblptr)
int _action_2_rule_1320(pcodell_t *n) { return s_step(n, {k24, kUp, at::tblptr, use::statement, taken::after}); }
// v24ram8: I_PREDEC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1321(pcodell_t *n) { return s_step(n, {k24, kDown, at::access, use::object, taken::after}); }
// v24ram16: I_PREDEC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1322(pcodell_t *n) { return s_step(n, {k24, kDown, at::banked, use::object, taken::after}); }
// rv24ram16: I_PREDEC24RAM(rv24fsr0)
int _action_2_rule_1323(pcodell_t *n) { return s_step(n, {k24, kDown, at::fsr0, use::copy, taken::after}); }
// stmt: I_PREDEC24RAM(rv24fsr0)
int _action_2_rule_1324(pcodell_t *n) { return s_step(n, {k24, kDown, at::fsr0, use::statement, taken::after}); }
// rv24ram16: I_PREDEC24ROM(rv24tblptr)
int _action_2_rule_1325(pcodell_t *n) { return s_step(n, {k24, kDown, at::tblptr, use::copy, taken::after}); }
// stmt: I_PREDEC24ROM(rv24tblptr)
int _action_2_rule_1326(pcodell_t *n) { return s_step(n, {k24, kDown, at::tblptr, use::statement, taken::after}); }
// stmt: I_PSTINC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1327(pcodell_t *n) { return s_step(n, {k24, kUp, at::access, use::statement, taken::before}); }
// rv24ram16: I_PSTINC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1328(pcodell_t *n) { return s_step(n, {k24, kUp, at::access, use::copy, taken::before}); }
// stmt: I_PSTINC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1329(pcodell_t *n) { return s_step(n, {k24, kUp, at::banked, use::statement, taken::before}); }
// rv24ram16: I_PSTINC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1330(pcodell_t *n) { return s_step(n, {k24, kUp, at::banked, use::copy, taken::before}); }
// rv24ram16: I_PSTINC24RAM(rv24fsr0)
int _action_2_rule_1331(pcodell_t *n) { return s_step(n, {k24, kUp, at::fsr0, use::copy, taken::before}); }
// stmt: I_PSTINC24RAM(rv24fsr0)
int _action_2_rule_1332(pcodell_t *n) { return s_step(n, {k24, kUp, at::fsr0, use::statement, taken::before}); }
// rv24ram16: I_PSTINC24ROM(rv24tblptr)
int _action_2_rule_1333(pcodell_t *n) { return s_step(n, {k24, kUp, at::tblptr, use::copy, taken::before}); }
// stmt: I_PSTINC24ROM(rv24tblptr)
int _action_2_rule_1334(pcodell_t *n) { return s_step(n, {k24, kUp, at::tblptr, use::statement, taken::before}); }
// stmt: I_PSTDEC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1335(pcodell_t *n) { return s_step(n, {k24, kDown, at::access, use::statement, taken::before}); }
// rv24ram16: I_PSTDEC24RAM(I_IND24RAM8(pram8))
int _action_2_rule_1336(pcodell_t *n) { return s_step(n, {k24, kDown, at::access, use::copy, taken::before}); }
// stmt: I_PSTDEC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1337(pcodell_t *n) { return s_step(n, {k24, kDown, at::banked, use::statement, taken::before}); }
// rv24ram16: I_PSTDEC24RAM(I_IND24RAM16(pram16))
int _action_2_rule_1338(pcodell_t *n) { return s_step(n, {k24, kDown, at::banked, use::copy, taken::before}); }
// rv24ram16: I_PSTDEC24RAM(rv24fsr0)
int _action_2_rule_1339(pcodell_t *n) { return s_step(n, {k24, kDown, at::fsr0, use::copy, taken::before}); }
// stmt: I_PSTDEC24RAM(rv24fsr0)
int _action_2_rule_1340(pcodell_t *n) { return s_step(n, {k24, kDown, at::fsr0, use::statement, taken::before}); }
// rv24ram16: I_PSTDEC24ROM(rv24tblptr)
int _action_2_rule_1341(pcodell_t *n) { return s_step(n, {k24, kDown, at::tblptr, use::copy, taken::before}); }
// stmt: I_PSTDEC24ROM(rv24tblptr)
int _action_2_rule_1342(pcodell_t *n) { return s_step(n, {k24, kDown, at::tblptr, use::statement, taken::before}); }
// stmt: I_PREINC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1423(pcodell_t *n) { return s_step(n, {k32, kUp, at::access, use::statement, taken::after}); }
// v32ram8: I_PREINC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1424(pcodell_t *n) { return s_step(n, {k32, kUp, at::access, use::object, taken::after}); }
// stmt: I_PSTINC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1425(pcodell_t *n) { return s_step(n, {k32, kUp, at::access, use::statement, taken::before}); }
// rv32ram16: I_PSTINC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1426(pcodell_t *n) { return s_step(n, {k32, kUp, at::access, use::copy, taken::before}); }
// stmt: I_PREDEC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1427(pcodell_t *n) { return s_step(n, {k32, kDown, at::access, use::statement, taken::after}); }
// v32ram8: I_PREDEC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1428(pcodell_t *n) { return s_step(n, {k32, kDown, at::access, use::object, taken::after}); }
// stmt: I_PSTDEC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1429(pcodell_t *n) { return s_step(n, {k32, kDown, at::access, use::statement, taken::before}); }
// rv32ram16: I_PSTDEC32RAM(I_IND32RAM8(pram8))
int _action_2_rule_1430(pcodell_t *n) { return s_step(n, {k32, kDown, at::access, use::copy, taken::before}); }
// stmt: I_PREINC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1431(pcodell_t *n) { return s_step(n, {k32, kUp, at::banked, use::statement, taken::after}); }
// v32ram16: I_PREINC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1432(pcodell_t *n) { return s_step(n, {k32, kUp, at::banked, use::object, taken::after}); }
// stmt: I_PSTINC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1433(pcodell_t *n) { return s_step(n, {k32, kUp, at::banked, use::statement, taken::before}); }
// rv32ram16: I_PSTINC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1434(pcodell_t *n) { return s_step(n, {k32, kUp, at::banked, use::copy, taken::before}); }
// stmt: I_PREDEC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1435(pcodell_t *n) { return s_step(n, {k32, kDown, at::banked, use::statement, taken::after}); }
// v32ram16: I_PREDEC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1436(pcodell_t *n) { return s_step(n, {k32, kDown, at::banked, use::object, taken::after}); }
// stmt: I_PSTDEC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1437(pcodell_t *n) { return s_step(n, {k32, kDown, at::banked, use::statement, taken::before}); }
// rv32ram16: I_PSTDEC32RAM(I_IND32RAM16(pram16))
int _action_2_rule_1438(pcodell_t *n) { return s_step(n, {k32, kDown, at::banked, use::copy, taken::before}); }
// stmt: I_PREINC32RAM(rv32fsr0)
int _action_2_rule_1439(pcodell_t *n) { return s_step(n, {k32, kUp, at::fsr0, use::statement, taken::after}); }
// rv32ram16: I_PREINC32RAM(rv32fsr0)
int _action_2_rule_1440(pcodell_t *n) { return s_step(n, {k32, kUp, at::fsr0, use::copy, taken::after}); }
// stmt: I_PSTINC32RAM(rv32fsr0)
int _action_2_rule_1441(pcodell_t *n) { return s_step(n, {k32, kUp, at::fsr0, use::statement, taken::before}); }
// rv32ram16: I_PSTINC32RAM(rv32fsr0)
int _action_2_rule_1442(pcodell_t *n) { return s_step(n, {k32, kUp, at::fsr0, use::copy, taken::before}); }
// stmt: I_PREDEC32RAM(rv32fsr0)
int _action_2_rule_1443(pcodell_t *n) { return s_step(n, {k32, kDown, at::fsr0, use::statement, taken::after}); }
// rv32ram16: I_PREDEC32RAM(rv32fsr0)
int _action_2_rule_1444(pcodell_t *n) { return s_step(n, {k32, kDown, at::fsr0, use::copy, taken::after}); }
// stmt: I_PSTDEC32RAM(rv32fsr0)
int _action_2_rule_1445(pcodell_t *n) { return s_step(n, {k32, kDown, at::fsr0, use::statement, taken::before}); }
// rv32ram16: I_PSTDEC32RAM(rv32fsr0)
int _action_2_rule_1446(pcodell_t *n) { return s_step(n, {k32, kDown, at::fsr0, use::copy, taken::before}); }
// stmt: I_PREINC32ROM(rv32tblptr)
int _action_2_rule_1447(pcodell_t *n) { return s_step(n, {k32, kUp, at::tblptr, use::statement, taken::after}); }
// rv32ram16: I_PREINC32ROM(rv32tblptr)
int _action_2_rule_1448(pcodell_t *n) { return s_step(n, {k32, kUp, at::tblptr, use::copy, taken::after}); }
// stmt: I_PSTINC32ROM(rv32tblptr)
int _action_2_rule_1449(pcodell_t *n) { return s_step(n, {k32, kUp, at::tblptr, use::statement, taken::before}); }
// rv32ram16: I_PSTINC32ROM(rv32tblptr)
int _action_2_rule_1450(pcodell_t *n) { return s_step(n, {k32, kUp, at::tblptr, use::copy, taken::before}); }
// stmt: I_PREDEC32ROM(rv32tblptr)
int _action_2_rule_1451(pcodell_t *n) { return s_step(n, {k32, kDown, at::tblptr, use::statement, taken::after}); }
// rv32ram16: I_PREDEC32ROM(rv32tblptr)
int _action_2_rule_1452(pcodell_t *n) { return s_step(n, {k32, kDown, at::tblptr, use::copy, taken::after}); }
// stmt: I_PSTDEC32ROM(rv32tblptr)
int _action_2_rule_1453(pcodell_t *n) { return s_step(n, {k32, kDown, at::tblptr, use::statement, taken::before}); }
// rv32ram16: I_PSTDEC32ROM(rv32tblptr)
int _action_2_rule_1454(pcodell_t *n) { return s_step(n, {k32, kDown, at::tblptr, use::copy, taken::before}); }
