// Pass-2 actions of the bit-field classes, reads and tests: one row of the
// bit-field emitter each, naming the recipe, where the byte holding the
// field lies, which node must be a one-bit field, and for a read whether
// the class holds the bit's complement.
#include "grammar-extended/genkr_bitfield.h"

using br = bitf_recipe;
using bp = bitf_place;
using bo = bitf_one;

// stmt: vbitfonestk_i
int _action_2_rule_3908(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: vbitfoneram8
int _action_2_rule_3909(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: vbitfoneram16
int _action_2_rule_3910(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: vnbitfoneram16
int _action_2_rule_3911(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: vbitfram16
int _action_2_rule_3912(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvbitfonefsr0
int _action_2_rule_3913(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvnbitfonefsr0
int _action_2_rule_3914(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvbitffsr0
int _action_2_rule_3915(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvbitfonetblptr
int _action_2_rule_3916(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvnbitfonetblptr
int _action_2_rule_3917(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// stmt: rvbitftblptr
int _action_2_rule_3918(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfoneram16: bitfoneram8
int _action_2_rule_3919(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram16: vbitfoneram8
int _action_2_rule_3920(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vnbitfoneram16: vnbitfoneram8
int _action_2_rule_3921(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfram16: bitfram8
int _action_2_rule_3922(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfram16: vbitfram8
int _action_2_rule_3923(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfonerom24: bitfonerom16
int _action_2_rule_3924(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfrom24: bitfrom16
int _action_2_rule_3925(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram8: I_C16TO8(I_C8TO16S(vbitfoneram8))
int _action_2_rule_3926(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram8: I_C16TO8(I_C8TO16U(vbitfoneram8))
int _action_2_rule_3927(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram16: I_C16TO8(I_C8TO16S(vbitfoneram16))
int _action_2_rule_3928(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram16: I_C16TO8(I_C8TO16U(vbitfoneram16))
int _action_2_rule_3929(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfram8: bitfoneram8
int _action_2_rule_3930(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// bitfram16: bitfoneram16
int _action_2_rule_3931(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfram8: vbitfoneram8
int _action_2_rule_3932(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfram16: vbitfoneram16
int _action_2_rule_3933(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvbitffsr0: rvbitfonefsr0
int _action_2_rule_3934(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvbitftblptr: rvbitfonetblptr
int _action_2_rule_3935(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram8: I_IND8RAM8(bitfoneram8)
int _action_2_rule_3936(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram16: I_IND8RAM16(bitfoneram16)
int _action_2_rule_3937(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfram8: I_IND8RAM8(bitfram8)
int _action_2_rule_3938(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfram16: I_IND8RAM16(bitfram16)
int _action_2_rule_3939(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvbitfonetblptr: I_IND8ROM16(bitfonerom16)
int _action_2_rule_3940(pcodell_t *n) { return gb_bitfield(n, {br::to_tblptr, bp::tblptr}); }
// rvbitfonetblptr: I_IND8ROM24(bitfonerom24)
int _action_2_rule_3941(pcodell_t *n) { return gb_bitfield(n, {br::to_tblptr, bp::tblptr_far}); }
// rvbitftblptr: I_IND8ROM16(bitfrom16)
int _action_2_rule_3942(pcodell_t *n) { return gb_bitfield(n, {br::to_tblptr, bp::tblptr}); }
// rvbitftblptr: I_IND8ROM24(bitfrom24)
int _action_2_rule_3943(pcodell_t *n) { return gb_bitfield(n, {br::to_tblptr, bp::tblptr_far}); }
// bitfoneram8: I_BITFRAM8(vstructram8)
int _action_2_rule_3944(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::access, bo::node}); }
// bitfoneram16: I_BITFRAM16(vstructram16)
int _action_2_rule_3945(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::banked, bo::node}); }
// bitfonerom16: I_BITFROM16(vstructrom16)
int _action_2_rule_3946(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::access, bo::node}); }
// bitfonerom24: I_BITFROM24(vstructrom24)
int _action_2_rule_3947(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::access, bo::node}); }
// rvbitfonefsr0: I_IND8RAM8(I_BITFRAM8(rvstructfsr0))
int _action_2_rule_3948(pcodell_t *n) { return gb_bitfield(n, {br::via_fsr0, bp::fsr0, bo::left}); }
// rvbitfonefsr0: I_IND8RAM16(I_BITFRAM16(rvstructfsr0))
int _action_2_rule_3949(pcodell_t *n) { return gb_bitfield(n, {br::via_fsr0, bp::fsr0, bo::left}); }
// rvbitfonetblptr: I_IND8ROM16(I_BITFROM16(rvstructtblptr))
int _action_2_rule_3950(pcodell_t *n) { return gb_bitfield(n, {br::via_tblptr, bp::tblptr, bo::left}); }
// rvbitfonetblptr: I_IND8ROM24(I_BITFROM24(rvstructtblptr))
int _action_2_rule_3951(pcodell_t *n) { return gb_bitfield(n, {br::via_tblptr, bp::tblptr_far, bo::left}); }
// bitfram8: I_BITFRAM8(vstructram8)
int _action_2_rule_3952(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::access}); }
// bitfram16: I_BITFRAM16(vstructram16)
int _action_2_rule_3953(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::banked}); }
// bitfstk_i: I_BITFRAM16(vstructstk_i)
int _action_2_rule_3954(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::frame}); }
// bitfonestk_i: I_BITFRAM16(vstructstk_i)
int _action_2_rule_3955(pcodell_t *n) { return gb_bitfield(n, {br::place, bp::frame, bo::frame}); }
// rvbitffsr0: I_IND8RAM8(I_BITFRAM8(rvstructfsr0))
int _action_2_rule_3956(pcodell_t *n) { return gb_bitfield(n, {br::via_fsr0, bp::fsr0}); }
// rvbitffsr0: I_IND8RAM16(I_BITFRAM16(rvstructfsr0))
int _action_2_rule_3957(pcodell_t *n) { return gb_bitfield(n, {br::via_fsr0, bp::fsr0}); }
// rvbitftblptr: I_IND8ROM16(I_BITFROM16(rvstructtblptr))
int _action_2_rule_3958(pcodell_t *n) { return gb_bitfield(n, {br::via_tblptr, bp::tblptr}); }
// rvbitftblptr: I_IND8ROM24(I_BITFROM24(rvstructtblptr))
int _action_2_rule_3959(pcodell_t *n) { return gb_bitfield(n, {br::via_tblptr, bp::tblptr_far}); }
// vnbitfoneram8: I_COM8(vbitfoneram8)
int _action_2_rule_4006(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vnbitfoneram16: I_COM8(vbitfoneram16)
int _action_2_rule_4007(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vnbitfoneram8: I_LNOT(I_TST8(vbitfoneram8))
int _action_2_rule_4008(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// vnbitfoneram16: I_LNOT(I_TST8(vbitfoneram16))
int _action_2_rule_4009(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// vbitfoneram8: I_COM8(vnbitfoneram8)
int _action_2_rule_4010(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram16: I_COM8(vnbitfoneram16)
int _action_2_rule_4011(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// vbitfoneram8: I_LNOT(I_TST8(vnbitfoneram8))
int _action_2_rule_4012(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// vbitfoneram16: I_LNOT(I_TST8(vnbitfoneram16))
int _action_2_rule_4013(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// rvnbitfonefsr0: I_COM8(rvbitfonefsr0)
int _action_2_rule_4014(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvnbitfonefsr0: I_LNOT(I_TST8(rvbitfonefsr0))
int _action_2_rule_4015(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// rvbitfonefsr0: I_COM8(rvnbitfonefsr0)
int _action_2_rule_4016(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvbitfonefsr0: I_LNOT(I_TST8(rvnbitfonefsr0))
int _action_2_rule_4017(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// rvnbitfonetblptr: I_COM8(rvbitfonetblptr)
int _action_2_rule_4018(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvnbitfonetblptr: I_LNOT(I_TST8(rvbitfonetblptr))
int _action_2_rule_4019(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// rvbitfonetblptr: I_COM8(rvnbitfonetblptr)
int _action_2_rule_4020(pcodell_t *n) { return gb_bitfield(n, {br::copy}); }
// rvbitfonetblptr: I_LNOT(I_TST8(rvnbitfonetblptr))
int _action_2_rule_4021(pcodell_t *n) { return gb_bitfield(n, {br::logical_not}); }
// bnzero: I_TST8(vbitfoneram8)
int _action_2_rule_4022(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::access}); }
// bzero: I_TST8(vnbitfoneram8)
int _action_2_rule_4023(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::access}); }
// bnzero: I_TST8(vbitfoneram16)
int _action_2_rule_4024(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::banked}); }
// bzero: I_TST8(vnbitfoneram16)
int _action_2_rule_4025(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::banked}); }
// bnzero: I_TST8(rvbitfonefsr0)
int _action_2_rule_4026(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::fsr0}); }
// bzero: I_TST8(rvnbitfonefsr0)
int _action_2_rule_4027(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::fsr0}); }
// bnzero: I_TST8(rvbitfonetblptr)
int _action_2_rule_4028(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::tblptr}); }
// bzero: I_TST8(rvnbitfonetblptr)
int _action_2_rule_4029(pcodell_t *n) { return gb_bitfield(n, {br::test, bp::tblptr}); }
// wreg: vbitfoneram8
int _action_2_rule_4030(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::access}); }
// wreg: vbitfoneram16
int _action_2_rule_4031(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::banked}); }
// wreg: rvbitfonefsr0
int _action_2_rule_4032(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::fsr0}); }
// wreg: rvbitfonetblptr
int _action_2_rule_4033(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::tblptr}); }
// wreg: vnbitfoneram8
int _action_2_rule_4034(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::access, bo::any, true}); }
// wreg: vnbitfoneram16
int _action_2_rule_4035(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::banked, bo::any, true}); }
// wreg: rvnbitfonefsr0
int _action_2_rule_4036(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::fsr0, bo::any, true}); }
// wreg: rvnbitfonetblptr
int _action_2_rule_4037(pcodell_t *n) { return gb_bitfield(n, {br::one_value, bp::tblptr, bo::any, true}); }
// wreg: vbitfram8
int _action_2_rule_4038(pcodell_t *n) { return gb_bitfield(n, {br::value, bp::access}); }
// wreg: vbitfram16
int _action_2_rule_4039(pcodell_t *n) { return gb_bitfield(n, {br::value, bp::banked}); }
// wreg: rvbitffsr0
int _action_2_rule_4040(pcodell_t *n) { return gb_bitfield(n, {br::value, bp::fsr0}); }
// wreg: rvbitftblptr
int _action_2_rule_4041(pcodell_t *n) { return gb_bitfield(n, {br::value, bp::tblptr}); }
