// Pass-2 actions of the constant leaves and of the chain rules that move a
// value from one class to another: access bank to banked memory, memory, W
// or a constant into a target the parent chose, values into PRODL, PROD,
// TABLAT, W or a temporary.
#include "grammar-extended/genkr_chain.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "front/const.h"
#include "grammar-extended/genkr_bytes.h"
#include "symbols/type.h"
#include "translate/pcodell.h"

// ------------------------------------------------------------ constants

// icnst: I_CNST8, I_CNST16, I_CNST24: the constant sign-extended from its
// width when the node's type is a signed basic type, else zero-extended.
int chain_integer_constant(pcodell_t *node) {
  const typed_const_t &c = node->data.expr.cnst.value;
  const type_t *type = node->type;
  bool is_signed = type && type->type == BASIC_TYPE && (type->data2 & TYPE_SIGNED);
  attrib_record &own = attrib_own();
  own.ilist = nullptr;
  own.icnst = is_signed ? get_signed_constant_value(c.type, c.value.word)
                        : static_cast<int32_t>(get_unsigned_constant_value(c.type, c.value.word));
  return 0;
}

// icnst: I_CNST32
int chain_long_constant(pcodell_t *node) {
  attrib_own().ilist = nullptr;
  attrib_own().icnst = node->data.expr.cnst.value.value.int32;
  return 0;
}

// gcnst: I_CNSTF
int chain_float_constant(pcodell_t *node) {
  attrib_record &own = attrib_own();
  own.ilist = nullptr;
  own.gcnst.type = FLOAT_CONST;
  own.gcnst.value = gcnst_float(node->data.expr.cnst.value.value.word);
  return 0;
}

// gcnst: icnst
int chain_general_from_integer(pcodell_t *) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  own.gcnst.type = INT_CONST;
  own.gcnst.value = gcnst_int(kid.icnst);
  return 0;
}

// The four bytes of a float constant stored into the own target.
int chain_float_into_target(pcodell_t *node, move_side target) {
  const operand value = ga_place(okr_constant(FLOAT_CONST, gcnst_float(node->data.expr.cnst.value.value.word)));
  attrib_record &own = attrib_own();
  own.ilist = ga_move(4, ga_operand(own, target), value, node->line, node->file);
  return 0;
}

// wregZE: I_CNST16
int chain_byte_constant_into_w(pcodell_t *p) {
  KR_ASSERT((p->data.expr.cnst.value.value.int16 & 0xff00) == 0);
  attrib_own().ilist = objInst(ikr_MOVLW(p->data.expr.cnst.value.value.int16), p->line, p->file);
  return 0;
}

// ------------------------------------------------------------ class chains

// A chain that does no work: kid 0's whole record passes up.
int chain_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// A chain whose kid computed straight into the own target: only its code.
int chain_computed_into_target() {
  attrib_own().ilist = attrib_kid(0).ilist;
  return 0;
}

// Kid 0's code, then its `width`-byte value moved from where its class lies
// (`from`) into the own target (`to`, W for the loads of W).
// chain_move that also gives the own list's last element in `*last`.
static void s_move_after_kid(pcodell_t *node, int32_t width, move_side to, move_side from, ocode **last) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  operand dst = ga_operand(own, to), src = ga_operand(kid, from);
  *last = reduce_stamped_last(kid.ilist);
  own.ilist = objAppendAt(kid.ilist, last, ga_move(width, dst, src, node->line, node->file));
}

int chain_move(pcodell_t *node, int32_t width, move_side to, move_side from) {
  ocode *last = nullptr;
  s_move_after_kid(node, width, to, from, &last);
  return 0;
}

// Kid 0's code, then its value moved into the register pair or byte `reg`;
// when `named`, the own location becomes the register.
int chain_into_register(pcodell_t *node, int32_t width, symbol_t *reg, move_side from, bool named) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  ocode *last = reduce_stamped_last(kid.ilist);
  own.ilist = objAppendAt(kid.ilist, &last,
                          ga_move(width, ga_file(reg, 0), ga_operand(kid, from), node->line, node->file));
  if (named) {
    own.loc.sym = reg;
    own.loc.offset = 0;
  }
  return 0;
}

// A value held in a register: kid 0's code, the own location the register.
int chain_in_register(symbol_t *reg) {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.loc.sym = reg;
  own.loc.offset = 0;
  return 0;
}

// A 9-bit value (W and the carry) into a 2-byte target: the low byte, a
// cleared high byte, and the carry rotated into it.
int chain_carry_into_target(pcodell_t *node, move_side to) {
  ocode *last = nullptr;
  s_move_after_kid(node, 2, to, {okr_place::w}, &last);
  attrib_record &own = attrib_own();
  inst *rotate = to.at(okr_place::frame) ? ikr_opWF_idx(RLCF, own.loc.offset + 1, 1)
                                         : ikr_opWF(RLCF, own.loc.sym, own.loc.offset + 1, 1);
  own.ilist = objAppendAt(own.ilist, &last, objInst(rotate, node->line, node->file));
  return 0;
}

// rv16stk_i: gcnst
int chain_general_constant_into_frame(pcodell_t *node) {
  KR_ASSERT(L_GCNST.type != FLOAT_CONST);
  return chain_move(node, 2, {okr_place::frame}, {okr_place::constant});
}
