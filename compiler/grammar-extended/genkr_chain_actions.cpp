// Pass-2 actions of the constant leaves and of the chain rules that move a
// value from one class to another: access bank to banked memory, memory, W
// or a constant into a target the parent chose, values into PRODL, PROD,
// TABLAT, W or a temporary.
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
static int s_integer_constant(pcodell_t *node) {
  const typed_const_t &c = node->data.expr.cnst.value;
  const type_t *type = node->type;
  bool is_signed = type && type->type == BASIC_TYPE && (type->data2 & TYPE_SIGNED);
  attrib_record &own = attrib_own();
  own.ilist = nullptr;
  own.icnst = is_signed ? get_signed_constant_value(c.type, c.value.word)
                        : static_cast<int32_t>(get_unsigned_constant_value(c.type, c.value.word));
  return 0;
}

// icnst: I_CNST8
int _action_2_rule_102(pcodell_t *node) { return s_integer_constant(node); }
// icnst: I_CNST16
int _action_2_rule_103(pcodell_t *node) { return s_integer_constant(node); }
// icnst: I_CNST24
int _action_2_rule_104(pcodell_t *node) { return s_integer_constant(node); }

// icnst: I_CNST32
int _action_2_rule_105(pcodell_t *node) {
  attrib_own().ilist = nullptr;
  attrib_own().icnst = node->data.expr.cnst.value.value.int32;
  return 0;
}

// gcnst: I_CNSTF
int _action_2_rule_106(pcodell_t *node) {
  attrib_record &own = attrib_own();
  own.ilist = nullptr;
  own.gcnst.type = FLOAT_CONST;
  own.gcnst.value = gcnst_float(node->data.expr.cnst.value.value.word);
  return 0;
}

// gcnst: icnst
int _action_2_rule_107(pcodell_t *) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = kid.ilist;
  own.gcnst.type = INT_CONST;
  own.gcnst.value = gcnst_int(kid.icnst);
  return 0;
}

// The four bytes of a float constant stored into the own target.
static int s_float_into_target(pcodell_t *node, at target) {
  operand value;
  value.where = at::gcnst;
  value.kind = FLOAT_CONST;
  value.value = gcnst_float(node->data.expr.cnst.value.value.word);
  attrib_record &own = attrib_own();
  own.ilist = ga_move(4, ga_operand(own, target), value, node->line, node->file);
  return 0;
}

// rv32ram8: I_CNSTF
int _action_2_rule_108(pcodell_t *node) { return s_float_into_target(node, at::access); }
// rv32ram16: I_CNSTF
int _action_2_rule_109(pcodell_t *node) { return s_float_into_target(node, at::banked); }

// wregZE: I_CNST16
int _action_2_rule_110(pcodell_t *p) {
  KR_ASSERT((p->data.expr.cnst.value.value.int16 & 0xff00) == 0);
  attrib_own().ilist = objInst(ikr_MOVLW(p->data.expr.cnst.value.value.int16), p->line, p->file);
  return 0;
}

// ------------------------------------------------------------ class chains

// A chain that does no work: kid 0's whole record passes up.
static int s_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// A chain whose kid computed straight into the own target: only its code.
static int s_computed_into_target() {
  attrib_own().ilist = attrib_kid(0).ilist;
  return 0;
}

// Kid 0's code, then its `width`-byte value moved from where its class lies
// (`from`) into the own target (`to`, W for the loads of W).
static int s_chain_move(pcodell_t *node, int32_t width, at to, at from) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  operand dst = ga_operand(own, to), src = ga_operand(kid, from);
  own.ilist = objAppend(kid.ilist, ga_move(width, dst, src, node->line, node->file));
  return 0;
}

// Kid 0's code, then its value moved into the register pair or byte `reg`;
// when `named`, the own location becomes the register.
static int s_chain_into_register(pcodell_t *node, int32_t width, symbol_t *reg, at from, bool named) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = objAppend(kid.ilist, ga_move(width, ga_file(reg, 0), ga_operand(kid, from), node->line,
                                           node->file));
  if (named) {
    own.loc.sym = reg;
    own.loc.offset = 0;
  }
  return 0;
}

// A value held in a register: kid 0's code, the own location the register.
static int s_in_register(symbol_t *reg) {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.loc.sym = reg;
  own.loc.offset = 0;
  return 0;
}

// A 9-bit value (W and the carry) into a 2-byte target: the low byte, a
// cleared high byte, and the carry rotated into it.
static int s_carry_into_target(pcodell_t *node, at to) {
  s_chain_move(node, 2, to, at::w);
  attrib_record &own = attrib_own();
  inst *rotate = to == at::frame ? ikr_opWF_idx(RLCF, own.loc.offset + 1, 1)
                                 : ikr_opWF(RLCF, own.loc.sym, own.loc.offset + 1, 1);
  own.ilist = objAppend(own.ilist, objInst(rotate, node->line, node->file));
  return 0;
}

// v8ram16: v8ram8
int _action_2_rule_111(pcodell_t *) { return s_same_value(); }
// v16ram16: v16ram8
int _action_2_rule_112(pcodell_t *) { return s_same_value(); }
// v24ram16: v24ram8
int _action_2_rule_113(pcodell_t *) { return s_same_value(); }
// v32ram16: v32ram8
int _action_2_rule_114(pcodell_t *) { return s_same_value(); }
// vXram16: vXram8
int _action_2_rule_115(pcodell_t *) { return s_same_value(); }
// rv8ram8: rv8ram16
int _action_2_rule_116(pcodell_t *) { return s_computed_into_target(); }
// rv16ram8: rv16ram16
int _action_2_rule_117(pcodell_t *) { return s_computed_into_target(); }
// rv24ram8: rv24ram16
int _action_2_rule_118(pcodell_t *) { return s_computed_into_target(); }
// rv32ram8: rv32ram16
int _action_2_rule_119(pcodell_t *) { return s_computed_into_target(); }
// rvXram8: rvXram16
int _action_2_rule_120(pcodell_t *) { return s_computed_into_target(); }
// wreg_Z: v8ram8
int _action_2_rule_121(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::access); }
// wreg_Z: s8ram8
int _action_2_rule_122(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::access); }
// wreg_Z: v8ram16
int _action_2_rule_123(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::banked); }
// wreg_Z: v8stk_i
int _action_2_rule_124(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::frame); }
// wreg_Z: rv8fsr0
int _action_2_rule_125(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::fsr0); }
// wreg_Z: rv8tblptr
int _action_2_rule_126(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::tblptr); }
// wreg: gcnst
int _action_2_rule_127(pcodell_t *node) { return s_chain_move(node, 1, at::w, at::gcnst); }
// v8ram16: tmp8
int _action_2_rule_128(pcodell_t *) { return s_same_value(); }
// v16ram16: tmp16
int _action_2_rule_129(pcodell_t *) { return s_same_value(); }
// v24ram16: tmp24
int _action_2_rule_130(pcodell_t *) { return s_same_value(); }
// v32ram16: tmp32
int _action_2_rule_131(pcodell_t *) { return s_same_value(); }
// tmp8: rv8ram16
int _action_2_rule_132(pcodell_t *) { return s_same_value(); }
// tmp16: rv16ram16
int _action_2_rule_133(pcodell_t *) { return s_same_value(); }
// tmp24: rv24ram16
int _action_2_rule_134(pcodell_t *) { return s_same_value(); }
// tmp32: rv32ram16
int _action_2_rule_135(pcodell_t *) { return s_same_value(); }
// prodl: v8ram16
int _action_2_rule_136(pcodell_t *node) { return s_chain_into_register(node, 1, PRODLsym, at::banked, true); }
// tablat: v8ram16
int _action_2_rule_137(pcodell_t *node) { return s_chain_into_register(node, 1, TABLATsym, at::banked, true); }
// prod: v16ram16
int _action_2_rule_138(pcodell_t *node) { return s_chain_into_register(node, 2, PRODLsym, at::banked, true); }
// prod: v16stk_i
int _action_2_rule_139(pcodell_t *node) { return s_chain_into_register(node, 2, PRODLsym, at::frame, false); }
// prod: wregZE
int _action_2_rule_140(pcodell_t *node) { return s_chain_into_register(node, 2, PRODLsym, at::w, false); }
// s8ram8: prodl
int _action_2_rule_141(pcodell_t *) { return s_in_register(PRODLsym); }
// s8ram8: tablat
int _action_2_rule_142(pcodell_t *) { return s_in_register(TABLATsym); }
// s16ram8: prod
int _action_2_rule_143(pcodell_t *) { return s_in_register(PRODLsym); }
// rv8ram8: wreg
int _action_2_rule_144(pcodell_t *node) { return s_chain_move(node, 1, at::access, at::w); }
// rv8ram16: wreg
int _action_2_rule_145(pcodell_t *node) { return s_chain_move(node, 1, at::banked, at::w); }
// rv16ram8: wregC
int _action_2_rule_146(pcodell_t *node) { return s_carry_into_target(node, at::access); }
// rv16ram16: wregC
int _action_2_rule_147(pcodell_t *node) { return s_carry_into_target(node, at::banked); }
// rv16stk_i: wregC
int _action_2_rule_148(pcodell_t *node) { return s_carry_into_target(node, at::frame); }
// rv16ram8: wregZE
int _action_2_rule_149(pcodell_t *node) { return s_chain_move(node, 2, at::access, at::w); }
// rv16ram16: wregZE
int _action_2_rule_150(pcodell_t *node) { return s_chain_move(node, 2, at::banked, at::w); }
// rv16stk_i: wregZE
int _action_2_rule_151(pcodell_t *node) { return s_chain_move(node, 2, at::frame, at::w); }
// rv8ram16: s8ram8
int _action_2_rule_152(pcodell_t *node) { return s_chain_move(node, 1, at::banked, at::access); }
// rv16ram16: s16ram8
int _action_2_rule_153(pcodell_t *node) { return s_chain_move(node, 2, at::banked, at::access); }
// rv16stk_i: s16ram8
int _action_2_rule_154(pcodell_t *node) { return s_chain_move(node, 2, at::frame, at::access); }
// rv32ram16: s32ram8
int _action_2_rule_155(pcodell_t *node) { return s_chain_move(node, 4, at::banked, at::access); }
// rv8ram16: v8ram16
int _action_2_rule_156(pcodell_t *node) { return s_chain_move(node, 1, at::banked, at::banked); }
// rv16ram16: v16ram16
int _action_2_rule_157(pcodell_t *node) { return s_chain_move(node, 2, at::banked, at::banked); }
// rv16stk_i: v16ram8
int _action_2_rule_158(pcodell_t *node) { return s_chain_move(node, 2, at::frame, at::access); }
// rv16stk_i: v16ram16
int _action_2_rule_159(pcodell_t *node) { return s_chain_move(node, 2, at::frame, at::banked); }
// rv24ram16: v24ram16
int _action_2_rule_160(pcodell_t *node) { return s_chain_move(node, 3, at::banked, at::banked); }
// rv32ram16: v32ram16
int _action_2_rule_161(pcodell_t *node) { return s_chain_move(node, 4, at::banked, at::banked); }
// rvXram16: vXram16 (as many bytes as the size the parent handed down)
int _action_2_rule_162(pcodell_t *node) {
  return s_chain_move(node, attrib_own().size, at::banked, at::banked);
}
// rv8ram16: v8stk_i
int _action_2_rule_163(pcodell_t *node) { return s_chain_move(node, 1, at::banked, at::frame); }
// rv16ram16: v16stk_i
int _action_2_rule_164(pcodell_t *node) { return s_chain_move(node, 2, at::banked, at::frame); }
// rv16stk_i: v16stk_i
int _action_2_rule_165(pcodell_t *node) { return s_chain_move(node, 2, at::frame, at::frame); }
// rv24ram16: v24stk_i
int _action_2_rule_166(pcodell_t *node) { return s_chain_move(node, 3, at::banked, at::frame); }
// rv32ram16: v32stk_i
int _action_2_rule_167(pcodell_t *node) { return s_chain_move(node, 4, at::banked, at::frame); }
// rvXram16: vXstk_i (as many bytes as the size the parent handed down)
int _action_2_rule_168(pcodell_t *node) {
  return s_chain_move(node, attrib_own().size, at::banked, at::frame);
}
// rv8ram8: gcnst
int _action_2_rule_169(pcodell_t *node) { return s_chain_move(node, 1, at::access, at::gcnst); }
// rv8ram16: gcnst
int _action_2_rule_170(pcodell_t *node) { return s_chain_move(node, 1, at::banked, at::gcnst); }
// rv16ram8: gcnst
int _action_2_rule_171(pcodell_t *node) { return s_chain_move(node, 2, at::access, at::gcnst); }
// rv16ram16: gcnst
int _action_2_rule_172(pcodell_t *node) { return s_chain_move(node, 2, at::banked, at::gcnst); }
// rv16stk_i: gcnst
int _action_2_rule_173(pcodell_t *node) {
  KR_ASSERT(L_GCNST.type != FLOAT_CONST);
  return s_chain_move(node, 2, at::frame, at::gcnst);
}
// rv24ram8: gcnst
int _action_2_rule_174(pcodell_t *node) { return s_chain_move(node, 3, at::access, at::gcnst); }
// rv24ram16: gcnst
int _action_2_rule_175(pcodell_t *node) { return s_chain_move(node, 3, at::banked, at::gcnst); }
// rv32ram8: gcnst
int _action_2_rule_176(pcodell_t *node) { return s_chain_move(node, 4, at::access, at::gcnst); }
// rv32ram16: gcnst
int _action_2_rule_177(pcodell_t *node) { return s_chain_move(node, 4, at::banked, at::gcnst); }
