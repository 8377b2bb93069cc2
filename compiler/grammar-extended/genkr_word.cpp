// The 16-bit operands of the compare and test families (see genkr_word.h).
#include "grammar-extended/genkr_word.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

// Takes kids in call order. A leaf leaves `kid` untouched, so with a literal on the left the right
// operand still gets kid 0.
word_operand gw_operand(const word_side &side, int &kid) {
  word_operand o{{{side.place, side.reach}, nullptr}, side.form, side.reach == operand_reach::special};
  if (!o.leaf())
    o.ref.record = &attrib_kid(kid++);
  return o;
}

ocode *gw_operands_code(const word_operand &left, const word_operand &right) {
  return ga_operands_code(left.ref, right.ref);
}

ocode *gw_banksel(const word_code &c, const word_operand &o, int32_t i) {
  return okrBanksel(attrib_place_operand(*o.ref.record, okr_place::banked).byte(i), c.line, c.file);
}

inst *gw_table_read(const word_operand &o, int32_t i) {
  if (o.widened())
    return ikr_TBLRD();
  // The low byte must be read first: the increment steps TBLPTR to the high byte, and the
  // decrement then brings it back to the low one.
  return i == 0 ? ikr_TBLRDPOSTINC() : ikr_TBLRDPOSTDEC();
}

// The bank selection an access of byte i of a banked operand needs first.
static void s_bank(word_code &c, code_list &code, const word_operand &o, int32_t i) {
  // Owners are compared by address, so callers must pass the same word_operand object each time.
  // Without bank_by_byte, accesses left, left, right select before the first and third.
  if (c.bank_each) {
    if (c.bank_by_byte || c.bank_owner != &o)
      code.add(gw_banksel(c, o, c.bank_by_byte ? i : 0));
    c.bank_owner = &o;
  } else if (c.bank_late == &o) {
    code.add(gw_banksel(c, o, 0));
    c.bank_late = nullptr;
  }
}

void gw_access(word_code &c, code_list &code, InstType op, const word_operand &o, int32_t i) {
  if (o.form == word_form::carry && i == 1) {
    code.add(ikr_opWF(op, PRODLsym, 1, 0));
    return;
  }
  const operand_at &where = o.ref.where;
  if (where.at(okr_place::tblptr)) {
    // The flag covers one access only; clearing it below makes the next access emit its own table
    // read.
    if (!c.table_read_done)
      code.add(gw_table_read(o, i));
    c.table_read_done = false;
    code.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  }
  if (where.at(okr_place::fsr0) && !o.widened()) {
    code.add(ikr_opWF(op, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 0));
    return;
  }
  if (where.pushed() && !o.widened()) {
    if (i == 1) {
      if (c.read_in_place) {
        code.add(ikr_SUBFSR(1, 1));
        insert_in_stk_analysis_lst(code.list, -1, 0, nullptr);
      }
      code.add(ikr_opWF(op, POSTDEC1sym, 0, 0));
      insert_in_stk_analysis_lst(code.list, -1, 0, nullptr);
    } else if (c.read_in_place) {
      // 0xFE is -2 as PLUSW1's signed offset, the low byte's distance from FSR1. Loading it
      // destroys W, so `op` cannot use an earlier W here.
      code.add(ikr_MOVLW(0xFE));
      code.add(ikr_opWF(op, PLUSW1sym, 0, 0));
      insert_in_stk_analysis_lst(code.list, 1, 0, nullptr);
    } else {
      code.add(ikr_opWF(op, INDF1sym, 0, 0));
    }
    return;
  }
  if (where.at(okr_place::banked))
    s_bank(c, code, o, i);
  code.add(ga_byte_inst(op, o.ref, i));
}

// For a byte in W that is merely extended, nothing is emitted for byte 1 either, so the caller
// must supply that high byte.
void gw_load(word_code &c, code_list &code, const word_operand &o, int32_t i) {
  if (o.ref.where.at(okr_place::constant)) {
    const auto &k = o.ref.record->gcnst;
    KR_ASSERT(k.type != FLOAT_CONST);
    code.add((i == 0 ? okrLoadLiteralW : okrLoadLiteralHighW)(k.type, k.value, k.offset, c.line, c.file));
  } else if (!o.ref.where.at(okr_place::w) || (i == 1 && o.form == word_form::carry)) {
    gw_access(c, code, MOVF, o, i);
  }
}

uint32_t gw_leaf_word(const pcodell_t *leaf) {
  KR_ASSERT(leaf->opcode == I_CNST16);
  // The cast stops sign extension: int16 -1 gives 0xFFFF, not 0xFFFFFFFF.
  return static_cast<uint16_t>(leaf->data.expr.cnst.value.value.int16);
}

int32_t gw_count(const ocode *list) {
  int32_t n = 0;
  for (; list; list = list->next)
    n++;
  return n;
}
