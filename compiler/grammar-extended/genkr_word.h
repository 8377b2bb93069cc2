// The 16-bit operands of the compare and test families: what an operand is
// beside the place it lies in (a word, a byte widened to a word, W with the
// carry as bit 8, a constant leaf), each byte reached as the file operand of
// one instruction with what must come right before it (a table read that
// walks TBLPTR, a pop of the software stack, a bank selection), and the
// order of the operands' code.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_operand.h"
#include "translate/pcodell.h"

// What a 16-bit operand of a compare is, beside the place it lies in.
enum class word_form : uint8_t {
  plain,    // a 16-bit value where its place says
  zero_ext, // a byte zero-extended: I_C8TO16U(y), wregZE; y lies where its place says
  sign_ext, // a byte sign-extended: I_C8TO16S(v8stk_i), I_C8TO16S(wreg)
  carry,    // wregC: W, with the carry as bit 8, built in PRODL+1
  literal,  // the node's I_CNST16 leaf: no kid
  ones,     // the node's I_CNST16 leaf, which must be 0xFFFF
  zero,     // the node's I_CNST16 leaf, which must be 0
};

// One operand of a 16-bit compare or test: its place, its form, and how it
// is reached (special registers, whose code comes last; a pushed word; the
// node's constant leaf).
struct word_side {
  okr_place place;
  word_form form = word_form::plain;
  operand_reach reach = operand_reach::record;
};

// An operand with its kid's record (null for a constant leaf).
struct word_operand {
  operand_ref ref;
  word_form form;
  bool reg;
  // A byte widened to a word (or W with the carry).
  bool widened() const {
    return form == word_form::zero_ext || form == word_form::sign_ext || form == word_form::carry;
  }
  // The constant leaf of the node.
  bool leaf() const { return form == word_form::literal || form == word_form::ones || form == word_form::zero; }
};

// The operand of the side, taking the next kid's record (counted in `kid`)
// unless it is a constant leaf.
word_operand gw_operand(const word_side &side, int &kid);
// The operands' code: that of an operand held in or reached through a
// register last, otherwise the left operand's first.
ocode *gw_operands_code(const word_operand &left, const word_operand &right);

// How the bytes of a compare's operands are reached while its code is built.
struct word_code {
  int32_t line;
  const char *file;
  // A pushed word is read in place (its low byte through PLUSW1, then popped
  // by SUBFSR 1,1 and POSTDEC1 for its high byte) rather than popped first
  // (SUBFSR 1,1 by the caller, POSTDEC1 for the high byte, INDF1 for the low).
  bool read_in_place = false;
  // Both operands banked: the bank is selected again before an access that
  // follows one of the other operand (of the byte accessed, when by_byte).
  bool bank_each = false;
  bool bank_by_byte = false;
  const word_operand *bank_owner = nullptr;
  // The banked operand whose one BANKSEL waits for its first access.
  const word_operand *bank_late = nullptr;
  // The table read of the next access was made ahead of it.
  bool table_read_done = false;
  code_list half() const { return {line, file}; }
};

// BANKSEL of byte i of a banked operand.
ocode *gw_banksel(const word_code &c, const word_operand &o, int32_t i);
// The table read that comes before byte i of an operand in program memory
// (TBLRD*+ and TBLRD*- for a word, TBLRD* for a byte).
inst *gw_table_read(const word_operand &o, int32_t i);
// `op` with its result in W on byte i of the operand, with what must come
// right before it and the stack-usage events of a pushed word's reads.
void gw_access(word_code &c, code_list &code, InstType op, const word_operand &o, int32_t i);
// W := byte i of the operand: MOVLW of a general constant's byte, nothing for
// W itself, MOVF (through gw_access) for the others (PRODL+1 for the high
// byte of W with the carry).
void gw_load(word_code &c, code_list &code, const word_operand &o, int32_t i);
// The value of an I_CNST16 leaf as an unsigned word.
uint32_t gw_leaf_word(const pcodell_t *leaf);
// The number of ocodes in a list.
int32_t gw_count(const ocode *list);
