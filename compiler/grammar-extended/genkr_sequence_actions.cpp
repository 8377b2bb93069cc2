// Pass-2 actions of comma sequences and discards: `a, b` yields b's value
// after a's code, and a value computed only for its effect becomes a
// statement with its code kept.
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "translate/pcodell.h"

// Value fields that a comma sequence passes up from its right operand.
constexpr int kLoc = 1;    // loc
constexpr int kSize = 2;   // size
constexpr int kOffset = 4; // loc.offset alone (frame index)
constexpr int kIcnst = 8;
constexpr int kGcnst = 16;

// I_RIGHT(stmt, X): the left operand's code, then the right operand's, and
// the right operand's value fields.
static int s_sequence(int fields) {
  attrib_record &own = attrib_own();
  const attrib_record &value = attrib_kid(1);
  own.ilist = objAppend(attrib_kid(0).ilist, value.ilist);
  if (fields & kLoc)
    own.loc = value.loc;
  if (fields & kOffset)
    own.loc.offset = value.loc.offset;
  if (fields & kSize)
    own.size = value.size;
  if (fields & kIcnst)
    own.icnst = value.icnst;
  if (fields & kGcnst)
    own.gcnst = value.gcnst;
  return 0;
}

// X to stmt: the code stays, the value is dropped.
static int s_discard() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// wreg: I_RIGHT(stmt,wreg)
int _action_2_rule_14(pcodell_t *) { return s_sequence(0); }
// s8ram8: I_RIGHT(stmt,s8ram8)
int _action_2_rule_15(pcodell_t *) { return s_sequence(kLoc); }
// s16ram8: I_RIGHT(stmt,s16ram8)
int _action_2_rule_16(pcodell_t *) { return s_sequence(kLoc); }
// s32ram8: I_RIGHT(stmt,s32ram8)
int _action_2_rule_17(pcodell_t *) { return s_sequence(kLoc); }
// v8ram8: I_RIGHT(stmt,v8ram8)
int _action_2_rule_18(pcodell_t *) { return s_sequence(kLoc); }
// v16ram8: I_RIGHT(stmt,v16ram8)
int _action_2_rule_19(pcodell_t *) { return s_sequence(kLoc); }
// v24ram8: I_RIGHT(stmt,v24ram8)
int _action_2_rule_20(pcodell_t *) { return s_sequence(kLoc); }
// v32ram8: I_RIGHT(stmt,v32ram8)
int _action_2_rule_21(pcodell_t *) { return s_sequence(kLoc); }
// vXram8: I_RIGHT(stmt,vXram8)
int _action_2_rule_22(pcodell_t *) { return s_sequence(kLoc | kSize); }
// v8ram16: I_RIGHT(stmt,v8ram16)
int _action_2_rule_23(pcodell_t *) { return s_sequence(kLoc); }
// v16ram16: I_RIGHT(stmt,v16ram16)
int _action_2_rule_24(pcodell_t *) { return s_sequence(kLoc); }
// v24ram16: I_RIGHT(stmt,v24ram16)
int _action_2_rule_25(pcodell_t *) { return s_sequence(kLoc); }
// v32ram16: I_RIGHT(stmt,v32ram16)
int _action_2_rule_26(pcodell_t *) { return s_sequence(kLoc); }
// vXram16: I_RIGHT(stmt,vXram16)
int _action_2_rule_27(pcodell_t *) { return s_sequence(kLoc | kSize); }
// v8rom16: I_RIGHT(stmt,v8rom16)
int _action_2_rule_28(pcodell_t *) { return s_sequence(kLoc); }
// v16rom16: I_RIGHT(stmt,v16rom16)
int _action_2_rule_29(pcodell_t *) { return s_sequence(kLoc); }
// v24rom16: I_RIGHT(stmt,v24rom16)
int _action_2_rule_30(pcodell_t *) { return s_sequence(kLoc); }
// v32rom16: I_RIGHT(stmt,v32rom16)
int _action_2_rule_31(pcodell_t *) { return s_sequence(kLoc); }
// vXrom16: I_RIGHT(stmt,vXrom16)
int _action_2_rule_32(pcodell_t *) { return s_sequence(kLoc | kSize); }
// v8rom24: I_RIGHT(stmt,v8rom24)
int _action_2_rule_33(pcodell_t *) { return s_sequence(kLoc); }
// v16rom24: I_RIGHT(stmt,v16rom24)
int _action_2_rule_34(pcodell_t *) { return s_sequence(kLoc); }
// v24rom24: I_RIGHT(stmt,v24rom24)
int _action_2_rule_35(pcodell_t *) { return s_sequence(kLoc); }
// v32rom24: I_RIGHT(stmt,v32rom24)
int _action_2_rule_36(pcodell_t *) { return s_sequence(kLoc); }
// vXrom24: I_RIGHT(stmt,vXrom24)
int _action_2_rule_37(pcodell_t *) { return s_sequence(kLoc | kSize); }
// v8stk_i: I_RIGHT(stmt,v8stk_i)
int _action_2_rule_38(pcodell_t *) { return s_sequence(kOffset); }
// v16stk_i: I_RIGHT(stmt,v16stk_i)
int _action_2_rule_39(pcodell_t *) { return s_sequence(kOffset); }
// v24stk_i: I_RIGHT(stmt,v24stk_i)
int _action_2_rule_40(pcodell_t *) { return s_sequence(kOffset); }
// v32stk_i: I_RIGHT(stmt,v32stk_i)
int _action_2_rule_41(pcodell_t *) { return s_sequence(kOffset); }
// vXstk_i: I_RIGHT(stmt,vXstk_i)
int _action_2_rule_42(pcodell_t *) { return s_sequence(kOffset | kSize); }
// rv8fsr0: I_RIGHT(stmt,rv8fsr0)
int _action_2_rule_43(pcodell_t *) { return s_sequence(0); }
// rv16fsr0: I_RIGHT(stmt,rv16fsr0)
int _action_2_rule_44(pcodell_t *) { return s_sequence(0); }
// rv24fsr0: I_RIGHT(stmt,rv24fsr0)
int _action_2_rule_45(pcodell_t *) { return s_sequence(0); }
// rv32fsr0: I_RIGHT(stmt,rv32fsr0)
int _action_2_rule_46(pcodell_t *) { return s_sequence(0); }
// rvXfsr0: I_RIGHT(stmt,rvXfsr0)
int _action_2_rule_47(pcodell_t *) { return s_sequence(kSize); }
// rv8tblptr: I_RIGHT(stmt,rv8tblptr)
int _action_2_rule_48(pcodell_t *) { return s_sequence(0); }
// rv16tblptr: I_RIGHT(stmt,rv16tblptr)
int _action_2_rule_49(pcodell_t *) { return s_sequence(0); }
// rv24tblptr: I_RIGHT(stmt,rv24tblptr)
int _action_2_rule_50(pcodell_t *) { return s_sequence(0); }
// rv32tblptr: I_RIGHT(stmt,rv32tblptr)
int _action_2_rule_51(pcodell_t *) { return s_sequence(0); }
// rvXtblptr: I_RIGHT(stmt,rvXtblptr)
int _action_2_rule_52(pcodell_t *) { return s_sequence(kSize); }
// rvstructfsr0: I_RIGHT(stmt,rvstructfsr0)
int _action_2_rule_53(pcodell_t *) { return s_sequence(kOffset); }
// rvstructtblptr: I_RIGHT(stmt,rvstructtblptr)
int _action_2_rule_54(pcodell_t *) { return s_sequence(kOffset); }
// icnst: I_RIGHT(stmt,icnst)
int _action_2_rule_55(pcodell_t *) { return s_sequence(kIcnst); }
// gcnst: I_RIGHT(stmt,gcnst)
int _action_2_rule_56(pcodell_t *) { return s_sequence(kGcnst); }
// pram8: I_RIGHT(stmt,pram8)
int _action_2_rule_57(pcodell_t *) { return s_sequence(kLoc); }
// pram16: I_RIGHT(stmt,pram16)
int _action_2_rule_58(pcodell_t *) { return s_sequence(kLoc); }
// pstk_i: I_RIGHT(stmt,pstk_i)
int _action_2_rule_59(pcodell_t *) { return s_sequence(kOffset); }
// prom16: I_RIGHT(stmt,prom16)
int _action_2_rule_60(pcodell_t *) { return s_sequence(kLoc); }
// prom24: I_RIGHT(stmt,prom24)
int _action_2_rule_61(pcodell_t *) { return s_sequence(kLoc); }
// stmt: I_RIGHT(stmt,stmt)
int _action_2_rule_62(pcodell_t *) { return s_sequence(0); }

// stmt: wreg
int _action_2_rule_63(pcodell_t *) { return s_discard(); }
// stmt: wregC
int _action_2_rule_64(pcodell_t *) { return s_discard(); }
// stmt: wregZE
int _action_2_rule_65(pcodell_t *) { return s_discard(); }
// stmt: s8ram8
int _action_2_rule_66(pcodell_t *) { return s_discard(); }
// stmt: s16ram8
int _action_2_rule_67(pcodell_t *) { return s_discard(); }
// stmt: s32ram8
int _action_2_rule_68(pcodell_t *) { return s_discard(); }
// stmt: v8ram16
int _action_2_rule_69(pcodell_t *) { return s_discard(); }
// stmt: v16ram16
int _action_2_rule_70(pcodell_t *) { return s_discard(); }
// stmt: v24ram16
int _action_2_rule_71(pcodell_t *) { return s_discard(); }
// stmt: v32ram16
int _action_2_rule_72(pcodell_t *) { return s_discard(); }
// stmt: vXram16
int _action_2_rule_73(pcodell_t *) { return s_discard(); }
// stmt: v8stk_i
int _action_2_rule_74(pcodell_t *) { return s_discard(); }
// stmt: v16stk_i
int _action_2_rule_75(pcodell_t *) { return s_discard(); }
// stmt: v24stk_i
int _action_2_rule_76(pcodell_t *) { return s_discard(); }
// stmt: v32stk_i
int _action_2_rule_77(pcodell_t *) { return s_discard(); }
// stmt: vXstk_i
int _action_2_rule_78(pcodell_t *) { return s_discard(); }
// stmt: rv8fsr0
int _action_2_rule_79(pcodell_t *) { return s_discard(); }
// stmt: rv16fsr0
int _action_2_rule_80(pcodell_t *) { return s_discard(); }
// stmt: rv24fsr0
int _action_2_rule_81(pcodell_t *) { return s_discard(); }
// stmt: rv32fsr0
int _action_2_rule_82(pcodell_t *) { return s_discard(); }
// stmt: rvXfsr0
int _action_2_rule_83(pcodell_t *) { return s_discard(); }
// stmt: v8rom16
int _action_2_rule_84(pcodell_t *) { return s_discard(); }
// stmt: v16rom16
int _action_2_rule_85(pcodell_t *) { return s_discard(); }
// stmt: v24rom16
int _action_2_rule_86(pcodell_t *) { return s_discard(); }
// stmt: v32rom16
int _action_2_rule_87(pcodell_t *) { return s_discard(); }
// stmt: vXrom16
int _action_2_rule_88(pcodell_t *) { return s_discard(); }
// stmt: v8rom24
int _action_2_rule_89(pcodell_t *) { return s_discard(); }
// stmt: v16rom24
int _action_2_rule_90(pcodell_t *) { return s_discard(); }
// stmt: v24rom24
int _action_2_rule_91(pcodell_t *) { return s_discard(); }
// stmt: v32rom24
int _action_2_rule_92(pcodell_t *) { return s_discard(); }
// stmt: vXrom24
int _action_2_rule_93(pcodell_t *) { return s_discard(); }
// stmt: rv8tblptr
int _action_2_rule_94(pcodell_t *) { return s_discard(); }
// stmt: rv16tblptr
int _action_2_rule_95(pcodell_t *) { return s_discard(); }
// stmt: rv24tblptr
int _action_2_rule_96(pcodell_t *) { return s_discard(); }
// stmt: rv32tblptr
int _action_2_rule_97(pcodell_t *) { return s_discard(); }
// stmt: rvXtblptr
int _action_2_rule_98(pcodell_t *) { return s_discard(); }
// stmt: gcnst
int _action_2_rule_99(pcodell_t *) { return s_discard(); }
// stmt: rvstructfsr0
int _action_2_rule_100(pcodell_t *) { return s_discard(); }
// stmt: rvstructtblptr
int _action_2_rule_101(pcodell_t *) { return s_discard(); }
