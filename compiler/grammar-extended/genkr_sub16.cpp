// The 16-bit subtraction: the checks of the family and the emitters of its
// shapes.
#include "grammar-extended/genkr_sub16.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

using word = c16_word;

// The code of one rule being built: the row, its operands and target, and
// where the low result byte waits while the target is the pointer register
// that an operand is still read through.
struct emitter {
  code_list code;
  const sub16_row &row;
  word l, r, d;
  bool in_place = false;
  symbol_t *park = nullptr;      // TABLAT or INDF1, or none
  const word *pointer = nullptr; // the operand read through the target's register
  bool park_pending = false;     // the low byte still waits in `park`

  emitter(const code_list &start, const sub16_row &rule_row) : code(start), row(rule_row) {}

  // BANKSEL of byte k of a place.
  void banksel(const word &o, int32_t k = 0) {
    code.add(okrBanksel(okr_file(o.place.sym, o.place.off + k, true), code.line, code.file));
  }

  // The BANKSEL before an access to byte i of a banked place, for the rules
  // that select a bank at each access.
  void select(const word &o, int i) {
    if (!o.where.at(okr_place::banked))
      return;
    switch (row.bank) {
    case s16_bank::each:
      banksel(o);
      break;
    case s16_bank::each_high:
      // The minuend's high byte by its own address; in place only its low
      // byte is selected.
      if (&o == &l && i > 0 && in_place)
        break;
      banksel(o, &o == &l ? i : 0);
      break;
    case s16_bank::left_load:
      if (&o == &d)
        banksel(o);
      break;
    default:
      break;
    }
  }

  // The single BANKSEL of the rules that select one place once.
  void open() {
    const word *place = row.bank == s16_bank::left     ? &l
                        : row.bank == s16_bank::right  ? &r
                        : row.bank == s16_bank::target ? &d
                                                       : nullptr;
    if (place)
      banksel(*place);
  }

  // Records a move of the software stack pointer at the last instruction.
  void moved() { insert_in_stk_analysis_lst(code.list, -1, 0, nullptr); }

  // After the access to byte i of `o`: the second access through the
  // pointer register that is the target releases the waiting low byte.
  void accessed(const word &o, int i) {
    if (i == 0 || !park_pending || &o != pointer)
      return;
    code.add(
        okrMovFFX(1, okr_file(park, 0, false), okr_file(d.place.sym, d.place.off, false), code.line, code.file));
    park_pending = false;
  }

  // The table read before byte i of an operand at TBLPTR.
  void table_read(const word &o, int i) {
    code.add(ga_table_read(o.walk, i, 2));
    accessed(o, i);
  }

  // Byte i of `o` into W: MOVF of the byte where it can be named.
  void load(const word &o, int i) {
    if (o.where.at(okr_place::constant))
      code.add(
          i == 0 ? okrLoadLiteralW(o.place.kind, o.place.value, o.place.reloc_offset, code.line, code.file)
                 : okrLoadLiteralHighW(o.place.kind, o.place.value, o.place.reloc_offset, code.line, code.file));
    else if (!o.where.at(okr_place::w, c16_form::zero_ext))
      operate(MOVF, o, i, 0);
    else if (i > 0) // W holds the low byte; the high byte is 0
      code.add(ikr_MOVLW(0));
  }

  // `op` (MOVF, SUBWF, SUBWFB, SUBFWB, DECF) on byte i of `o` as its file
  // register, destination d (0 W, 1 the file register), with what reaching
  // the byte needs just before it.
  void operate(InstType op, const word &o, int i, int32_t dest) {
    if (o.where.at(okr_place::pushed)) {
      if (i == 0) {
        code.add(ikr_MOVLW(0xFE));
        code.add(ikr_opWF(op, PLUSW1sym, 0, dest));
      } else {
        code.add(ikr_SUBFSR(1, 1));
        moved();
        code.add(ikr_opWF(op, POSTDEC1sym, 0, dest));
        moved();
      }
    } else if (c16_in_file(o.where)) {
      select(o, i);
      code.add(ikr_opWF(op, o.place.sym, o.place.off + i, dest));
    } else if (o.where.at(okr_place::frame)) {
      code.add(ikr_opWF_idx(op, o.place.off + i, dest));
    } else if (o.where.at(okr_place::fsr0)) {
      code.add(ikr_opWF(op, ga_fsr0_byte(o.walk, i, 2), 0, dest));
      accessed(o, i);
    } else if (o.where.at(okr_place::tblptr)) {
      table_read(o, i);
      code.add(ikr_opWF(op, TABLATsym, 0, dest));
    } else {
      _assert("an operand in memory", __FILE__, __LINE__);
    }
  }

  // `op` (CLRF, RLCF, SUBWFB, SUBFWB, DECF) on byte i of the target, with
  // destination F where it takes one.
  void on_target(InstType op, int i) {
    if (d.where.at(okr_place::frame)) {
      code.add(op == CLRF ? ikr_CLRF_idx(d.place.off + i) : ikr_opWF_idx(op, d.place.off + i, 1));
      return;
    }
    select(d, i);
    code.add(op == CLRF ? ikr_CLRF(d.place.sym, d.place.off + i) : ikr_opWF(op, d.place.sym, d.place.off + i, 1));
  }

  // Stores W into byte i of the target, or the low byte where it waits.
  void store(int i) {
    if (i == 0 && park) {
      code.add(ikr_MOVWF(park, 0));
      park_pending = true;
    } else if (d.where.at(okr_place::frame)) {
      code.add(ikr_MOVWF_idx(d.place.off + i));
    } else {
      select(d, i);
      code.add(ikr_MOVWF(d.place.sym, d.place.off + i));
    }
  }

  // BSF STATUS,C: no borrow into the first SUBFWB.
  void set_carry() { code.add(ikr_BSF(STATUSsym, 0, 0)); }

  // The carry C as a byte: CLRF and RLCF of byte 1 of the target, or of
  // INDF1 in place.
  void carry_byte() {
    if (in_place) {
      code.add(ikr_CLRF(INDF1sym, 0));
      code.add(ikr_opWF(RLCF, INDF1sym, 0, 1));
    } else {
      on_target(CLRF, 1);
      on_target(RLCF, 1);
    }
  }

  // Shape w_sub: the subtrahend byte by byte into W, the minuend named.
  void w_sub() {
    for (int i = 0; i < 2; i++) {
      if (row.bank == s16_bank::left_load)
        banksel(l);
      load(r, i);
      operate(i == 0 ? SUBWF : SUBWFB, l, i, in_place ? 1 : 0);
      if (!in_place)
        store(i);
    }
  }

  // Shape swapped_high: two banked words; the high byte is the minuend's
  // loaded while its bank is still selected, minus the subtrahend's.
  void swapped_high() {
    banksel(r);
    code.add(ikr_opWF(MOVF, r.place.sym, r.place.off, 0));
    banksel(l);
    code.add(ikr_opWF(SUBWF, l.place.sym, l.place.off, 0));
    store(0);
    code.add(ikr_opWF(MOVF, l.place.sym, l.place.off + 1, 0));
    banksel(r, row.bank == s16_bank::each_high ? 1 : 0);
    code.add(ikr_opWF(SUBFWB, r.place.sym, r.place.off + 1, 0));
    store(1);
  }

  // A pushed minuend of w_sub: the pushed low byte minus the subtrahend's,
  // then the pushed high byte, popped, minus the subtrahend's high byte in
  // W.
  void pushed_minuend() {
    load(l, 0);
    set_carry();
    operate(SUBFWB, r, 0, 0);
    store(0);
    load(r, 1);
    operate(SUBWFB, l, 1, 0);
    store(1);
  }

  // Shape wze_minuend: W (its high byte 0) minus the subtrahend.
  void wze_minuend() {
    set_carry();
    operate(SUBFWB, r, 0, 0);
    store(0);
    code.add(ikr_MOVLW(0));
    operate(SUBFWB, r, 1, 0);
    store(1);
  }

  // Shape const_minuend: a constant minus the subtrahend.
  void const_minuend() {
    load(r, 0);
    code.add(okrSubLiteralW(l.place.kind, l.place.value, l.place.reloc_offset, code.line, code.file));
    store(0);
    load(l, 1);
    operate(SUBFWB, r, 1, 0);
    store(1);
  }

  // Shape minus_one: DECF of the low byte, the borrow taken from the high.
  void minus_one() {
    operate(DECF, l, 0, in_place ? 1 : 0);
    if (!in_place)
      store(0);
    code.add(ikr_MOVLW(0));
    operate(SUBWFB, l, 1, in_place ? 1 : 0);
    if (!in_place)
      store(1);
  }

  // Shape in_target: the target already holds the computed operand; the
  // constant (or 1) is subtracted from it, or it from the constant.
  void in_target() {
    if (r.where.at(okr_place::constant, c16_form::one)) {
      operate(DECF, d, 0, 1);
      code.add(ikr_MOVLW(0));
      operate(SUBWFB, d, 1, 1);
    } else if (r.where.at(okr_place::constant)) {
      for (int i = 0; i < 2; i++) {
        load(r, i);
        operate(i == 0 ? SUBWF : SUBWFB, d, i, 1);
      }
    } else {
      for (int i = 0; i < 2; i++) {
        load(l, i);
        if (i == 0)
          set_carry();
        operate(SUBFWB, d, i, 1);
      }
    }
  }

  // Shapes carry_sub and carry_minuend: a 9-bit W:C subtrahend, or
  // minuend, with the word `x`. The carry becomes the target's high byte
  // (INDF1 in place) first; the low byte is x minus W (W minus x for a
  // minuend); the high byte is x's minus that carry byte, or the carry byte
  // minus x's, with the low byte's borrow.
  void carry(bool minuend) {
    const word &x = minuend ? r : l;
    carry_byte();
    if (minuend)
      set_carry();
    operate(minuend ? SUBFWB : SUBWF, x, 0, in_place ? 1 : 0);
    if (in_place) {
      code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
      operate(minuend ? SUBFWB : SUBWFB, x, 1, 1);
      return;
    }
    store(0);
    load(x, 1);
    on_target(minuend ? SUBWFB : SUBFWB, 1);
  }

  void carry_sub() { carry(false); }
  void carry_minuend() { carry(true); }

  // W (wregZE or wregC) against a pushed operand: W stored into the slot,
  // then the pushed bytes subtracted from it, or it from them, there.
  void w_pushed() {
    bool pushed_first = l.where.at(okr_place::pushed);
    const word &pushed = pushed_first ? l : r;
    const word &w = pushed_first ? r : l;
    store(0);
    on_target(CLRF, 1);
    if (w.where.at(okr_place::w, c16_form::carry))
      on_target(RLCF, 1);
    load(pushed, 0);
    if (pushed_first)
      set_carry();
    on_target(pushed_first ? SUBFWB : SUBWF, 0);
    load(pushed, 1);
    on_target(pushed_first ? SUBFWB : SUBWFB, 1);
  }

  // A pushed minuend less a constant: the pushed high byte minus the
  // constant's first, popping it; then the low byte at INDF1, whose borrow
  // is taken from the result's high byte by DECF unless C is set.
  void pushed_minus_k() {
    load(r, 1);
    code.add(ikr_SUBFSR(1, 1));
    moved();
    code.add(ikr_opWF(SUBWF, POSTDEC1sym, 0, 0));
    moved();
    store(1);
    load(r, 0);
    code.add(ikr_opWF(SUBWF, INDF1sym, 0, 0));
    store(0);
    code.add(okrBitTestSkip(true, okr_sfr(STATUSsym), 0, 2, code.line, code.file));
    on_target(DECF, 1);
  }
};

// The operand of one side as its kid's record describes it; an operand at
// FSR0 or TBLPTR is walked past when the other operand is in data memory
// and the result goes to memory, and back otherwise.
word s_word(const sub16_row &row, bool right) {
  const c16_side &where = right ? row.right : row.left;
  int kid = right && !row.right.at(okr_place::constant, c16_form::one) ? 1 : 0;
  word o;
  o.where = where;
  if (where.at(okr_place::constant, c16_form::one) || where.at(okr_place::w, c16_form::zero_ext) ||
      where.at(okr_place::w, c16_form::carry))
    return o;
  o.place = c16_word_of(where, attrib_kid(kid)).place;
  const c16_side &other = right ? row.left : row.right;
  o.walk = !row.result.at(okr_place::frame) && (other.at(okr_place::access) || other.at(okr_place::banked))
               ? pointer_walk::past
               : pointer_walk::back;
  return o;
}

// The checks of what the rule was chosen for, before anything is emitted:
// the constant leaf 1, and a general constant that must not be a float.
void s_check(pcodell_t *node, const sub16_row &row) {
  if (row.right.at(okr_place::constant, c16_form::one) &&
      static_cast<uint16_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int16) != 1)
    _assert(row.shape == s16_shape::in_target ? "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16==1"
                                              : "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 1",
            __FILE__, __LINE__);
  if (row.shape == s16_shape::in_target)
    return;
  if (row.right.at(okr_place::constant) && attrib_kid(1).gcnst.type == FLOAT_CONST)
    _assert("R_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
  if (row.left.at(okr_place::constant) && attrib_kid(0).gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
}

using sequence = void (emitter::*)();

// The emitter of a row: its shape's, or the one a pushed operand's place
// decides (see s16_shape).
sequence s_sequence(const sub16_row &row) {
  bool pushed_left = row.left.at(okr_place::pushed);
  const c16_side &other = pushed_left ? row.right : row.left;
  if ((pushed_left || row.right.at(okr_place::pushed)) && other.place == okr_place::w)
    return &emitter::w_pushed;
  if (pushed_left && row.shape == s16_shape::w_sub)
    return row.right.at(okr_place::constant) ? &emitter::pushed_minus_k : &emitter::pushed_minuend;
  static const sequence shapes[] = {&emitter::w_sub,         &emitter::swapped_high, &emitter::wze_minuend,
                                    &emitter::const_minuend, &emitter::minus_one,    &emitter::in_target,
                                    &emitter::carry_sub,     &emitter::carry_minuend};
  return shapes[static_cast<int>(row.shape) - 1];
}

// Own code before the shape's: the kids' code in the row's order.
ocode *s_join(const sub16_row &row) {
  ocode *k0 = attrib_kid(0).ilist;
  if (row.right.at(okr_place::constant, c16_form::one))
    return k0;
  ocode *k1 = attrib_kid(1).ilist;
  return row.join == c16_join::k0_k1 ? objAppend(k0, k1) : objAppend(k1, k0);
}

} // namespace

int ga_sub16(pcodell_t *node, const sub16_row &row) {
  s_check(node, row);
  attrib_record &own = attrib_own();
  emitter e({node->line, node->file, s_join(row)}, row);
  e.d = c16_word_of(row.result, own);
  e.l = s_word(row, false);
  e.r = s_word(row, true);
  if (row.in_place)
    e.in_place = c16_same_place(row.shape == s16_shape::carry_minuend ? e.r : e.l, e.d);
  if (!row.result.at(okr_place::frame)) {
    // The target is the pointer register an operand is read through: the
    // low byte waits until that operand's second byte has been read.
    const word *fsr0 = row.left.at(okr_place::fsr0) ? &e.l : row.right.at(okr_place::fsr0) ? &e.r : nullptr;
    const word *table = row.left.at(okr_place::tblptr) ? &e.l : row.right.at(okr_place::tblptr) ? &e.r : nullptr;
    if (row.guard && fsr0 && e.d.place.sym == FSR0Lsym) {
      e.park = TABLATsym;
      e.pointer = fsr0;
    } else if (table && (e.d.place.sym == TBLPTRLsym || e.d.place.sym == TBLPTRsym)) {
      e.park = INDF1sym;
      e.pointer = table;
    }
  }
  e.open();
  (e.*s_sequence(row))();
  own.ilist = e.code.list;
  return 0;
}
