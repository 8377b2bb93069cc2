// Pass-2 actions of the switch statements, the single-bit masks and the
// builtin enum labels: one row of the mask emitter each, naming the recipe,
// where the value or the byte lies, the bytes of a switched value, and
// whether Z already reflects W (a switch) or the branch is taken on a set
// bit (a jump).
#include "grammar-extended/genkr_bitmask.h"

using mk = mask_recipe;
using mp = mask_place;

// stmt: I_SWITCH8(wreg)
int _action_2_rule_4070(pcodell_t *n) { return gs_mask(n, {mk::switch_w}); }
// stmt: I_SWITCH8(wreg_Z)
int _action_2_rule_4071(pcodell_t *n) { return gs_mask(n, {mk::switch_w, mp::access, 1, true}); }
// stmt: I_SWITCH16(v16ram8)
int _action_2_rule_4072(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::access, 2}); }
// stmt: I_SWITCH16(s16ram8)
int _action_2_rule_4073(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::access, 2}); }
// stmt: I_SWITCH16(v16ram16)
int _action_2_rule_4074(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::banked, 2}); }
// stmt: I_SWITCH16(rv16fsr0)
int _action_2_rule_4075(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::fsr0, 2}); }
// stmt: I_SWITCH16(rv16tblptr)
int _action_2_rule_4076(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::tblptr, 2}); }
// stmt: I_SWITCH24(v24ram8)
int _action_2_rule_4077(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::access, 3}); }
// stmt: I_SWITCH24(v24ram16)
int _action_2_rule_4078(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::banked, 3}); }
// stmt: I_SWITCH24(rv24fsr0)
int _action_2_rule_4079(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::fsr0, 3}); }
// stmt: I_SWITCH24(rv24tblptr)
int _action_2_rule_4080(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::tblptr, 3}); }
// stmt: I_SWITCH32(v32ram8)
int _action_2_rule_4081(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::access, 4}); }
// stmt: I_SWITCH32(s32ram8)
int _action_2_rule_4082(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::access, 4}); }
// stmt: I_SWITCH32(v32ram16)
int _action_2_rule_4083(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::banked, 4}); }
// stmt: I_SWITCH32(rv32fsr0)
int _action_2_rule_4084(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::fsr0, 4}); }
// stmt: I_SWITCH32(rv32tblptr)
int _action_2_rule_4085(pcodell_t *n) { return gs_mask(n, {mk::switch_mem, mp::tblptr, 4}); }
// bitmaskram8: vbitfoneram8
int _action_2_rule_4086(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram8: vnbitfoneram8
int _action_2_rule_4087(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskram16: vbitfoneram16
int _action_2_rule_4088(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram16: vnbitfoneram16
int _action_2_rule_4089(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskram8: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_4090(pcodell_t *n) { return gs_mask(n, {mk::bit_of_and}); }
// bitmaskram16: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_4091(pcodell_t *n) { return gs_mask(n, {mk::bit_of_and}); }
// bitmaskstk_i: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_4092(pcodell_t *n) { return gs_mask(n, {mk::bit_of_and}); }
// bitmaskram8: I_TST8(bitmaskram8)
int _action_2_rule_4093(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram8: I_TST8(nbitmaskram8)
int _action_2_rule_4094(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram8: I_LNOT(bitmaskram8)
int _action_2_rule_4095(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskram8: I_LNOT(nbitmaskram8)
int _action_2_rule_4096(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskram16: I_TST8(bitmaskram16)
int _action_2_rule_4097(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram16: I_TST8(nbitmaskram16)
int _action_2_rule_4098(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskram16: I_LNOT(bitmaskram16)
int _action_2_rule_4099(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskram16: I_LNOT(nbitmaskram16)
int _action_2_rule_4100(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskstk_i: I_TST8(bitmaskstk_i)
int _action_2_rule_4101(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskstk_i: I_TST8(nbitmaskstk_i)
int _action_2_rule_4102(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// nbitmaskstk_i: I_LNOT(bitmaskstk_i)
int _action_2_rule_4103(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// bitmaskstk_i: I_LNOT(nbitmaskstk_i)
int _action_2_rule_4104(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// stmt: I_IF(bitmaskstk_i)
int _action_2_rule_4105(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::frame, 1, true}); }
// stmt: I_IF(nbitmaskstk_i)
int _action_2_rule_4106(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::frame, 1, false}); }
// stmt: I_IF(bitmaskram8)
int _action_2_rule_4107(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::access, 1, true}); }
// stmt: I_IF(nbitmaskram8)
int _action_2_rule_4108(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::access, 1, false}); }
// stmt: I_IF(bitmaskram16)
int _action_2_rule_4109(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::banked, 1, true}); }
// stmt: I_IF(nbitmaskram16)
int _action_2_rule_4110(pcodell_t *n) { return gs_mask(n, {mk::jump, mp::banked, 1, false}); }
// stmt: builtin
int _action_2_rule_4111(pcodell_t *n) { return gs_mask(n, {mk::copy}); }
// builtin: I_ENUM_LABEL(stmt)
int _action_2_rule_4112(pcodell_t *n) { return gs_mask(n, {mk::enum_label}); }
