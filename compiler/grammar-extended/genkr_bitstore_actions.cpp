// Pass-2 actions of the stores into bit fields and of their increments and
// decrements: one row of the store emitter each, naming the recipe, where
// the destination and a source bit lie, what the own record holds
// afterwards, whether the constant is the right leaf, and whether a step
// counts down.
#include "grammar-extended/genkr_bitstore.h"

using sr = store_recipe;
using bp = bit_place;
using res = store_result;

// vbitfoneram8: I_MOV8(I_IND8RAM8(bitfoneram8),wreg)
int _action_2_rule_3960(pcodell_t *n) { return gb_store(n, {sr::bit_from_w, bp::access, bp::none, res::destination}); }
// vbitfoneram16: I_MOV8(I_IND8RAM16(bitfoneram16),wreg)
int _action_2_rule_3961(pcodell_t *n) { return gb_store(n, {sr::bit_from_w, bp::banked, bp::none, res::destination}); }
// vbitfonestk_i: I_MOV8(I_IND8RAM16(bitfonestk_i),wreg)
int _action_2_rule_3962(pcodell_t *n) { return gb_store(n, {sr::bit_from_w, bp::frame, bp::none, res::destination}); }
// icnst: I_MOV8(I_IND8RAM8(bitfoneram8),icnst)
int _action_2_rule_3963(pcodell_t *n) { return gb_store(n, {sr::bit_constant, bp::access, bp::none, res::one_bit}); }
// icnst: I_MOV8(I_IND8RAM16(bitfoneram16),icnst)
int _action_2_rule_3964(pcodell_t *n) { return gb_store(n, {sr::bit_constant, bp::banked, bp::none, res::one_bit}); }
// icnst: I_MOV8(rvbitfonefsr0,icnst)
int _action_2_rule_3965(pcodell_t *n) { return gb_store(n, {sr::bit_constant, bp::fsr0, bp::none, res::one_bit}); }
// icnst: I_MOV8(rvbitfonetblptr,icnst)
int _action_2_rule_3966(pcodell_t *n) { return gb_store(n, {sr::bit_constant, bp::tblptr, bp::none, res::one_bit}); }
// vbitfoneram8: I_MOV8(I_IND8RAM8(bitfoneram8),vbitfoneram8)
int _action_2_rule_3967(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::access, bp::access, res::source}); }
// vbitfoneram16: I_MOV8(I_IND8RAM8(bitfoneram8),vbitfoneram16)
int _action_2_rule_3968(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::access, bp::banked, res::source}); }
// vbitfoneram8: I_MOV8(I_IND8RAM16(bitfoneram16),vbitfoneram8)
int _action_2_rule_3969(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::banked, bp::access, res::source}); }
// vbitfoneram16: I_MOV8(I_IND8RAM16(bitfoneram16),vbitfoneram16)
int _action_2_rule_3970(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::banked, bp::banked, res::source}); }
// vbitfoneram8: I_MOV8(rvbitfonefsr0,vbitfoneram8)
int _action_2_rule_3971(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::fsr0, bp::access, res::source}); }
// vbitfoneram16: I_MOV8(rvbitfonefsr0,vbitfoneram16)
int _action_2_rule_3972(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::fsr0, bp::banked, res::source}); }
// vbitfoneram8: I_MOV8(rvbitfonetblptr,vbitfoneram8)
int _action_2_rule_3973(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::tblptr, bp::access, res::source}); }
// vbitfoneram16: I_MOV8(rvbitfonetblptr,vbitfoneram16)
int _action_2_rule_3974(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::tblptr, bp::banked, res::source}); }
// rvbitfonefsr0: I_MOV8(I_IND8RAM8(bitfoneram8),rvbitfonefsr0)
int _action_2_rule_3975(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::access, bp::fsr0, res::source}); }
// rvbitfonefsr0: I_MOV8(I_IND8RAM16(bitfoneram16),rvbitfonefsr0)
int _action_2_rule_3976(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::banked, bp::fsr0, res::source}); }
// rvbitfonetblptr: I_MOV8(I_IND8RAM8(bitfoneram8),rvbitfonetblptr)
int _action_2_rule_3977(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::access, bp::tblptr, res::source}); }
// rvbitfonetblptr: I_MOV8(I_IND8RAM16(bitfoneram16),rvbitfonetblptr)
int _action_2_rule_3978(pcodell_t *n) { return gb_store(n, {sr::bit_copy, bp::banked, bp::tblptr, res::source}); }
// vnbitfoneram8: I_MOV8(I_IND8RAM8(bitfoneram8),vnbitfoneram8)
int _action_2_rule_3979(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::access, bp::access, res::source}); }
// vnbitfoneram16: I_MOV8(I_IND8RAM8(bitfoneram8),vnbitfoneram16)
int _action_2_rule_3980(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::access, bp::banked, res::source}); }
// vnbitfoneram8: I_MOV8(I_IND8RAM16(bitfoneram16),vnbitfoneram8)
int _action_2_rule_3981(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::banked, bp::access, res::source}); }
// vnbitfoneram16: I_MOV8(I_IND8RAM16(bitfoneram16),vnbitfoneram16)
int _action_2_rule_3982(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::banked, bp::banked, res::source}); }
// vnbitfoneram8: I_MOV8(rvbitfonefsr0,vnbitfoneram8)
int _action_2_rule_3983(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::fsr0, bp::access, res::source}); }
// vnbitfoneram16: I_MOV8(rvbitfonefsr0,vnbitfoneram16)
int _action_2_rule_3984(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::fsr0, bp::banked, res::source}); }
// vnbitfoneram8: I_MOV8(rvbitfonetblptr,vnbitfoneram8)
int _action_2_rule_3985(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::tblptr, bp::access, res::source}); }
// vnbitfoneram16: I_MOV8(rvbitfonetblptr,vnbitfoneram16)
int _action_2_rule_3986(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::tblptr, bp::banked, res::source}); }
// rvnbitfonefsr0: I_MOV8(I_IND8RAM8(bitfoneram8),rvnbitfonefsr0)
int _action_2_rule_3987(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::access, bp::fsr0, res::source}); }
// rvnbitfonefsr0: I_MOV8(I_IND8RAM16(bitfoneram16),rvnbitfonefsr0)
int _action_2_rule_3988(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::banked, bp::fsr0, res::source}); }
// rvnbitfonetblptr: I_MOV8(I_IND8RAM8(bitfoneram8),rvnbitfonetblptr)
int _action_2_rule_3989(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::access, bp::tblptr, res::source}); }
// rvnbitfonetblptr: I_MOV8(I_IND8RAM16(bitfoneram16),rvnbitfonetblptr)
int _action_2_rule_3990(pcodell_t *n) { return gb_store(n, {sr::bit_copy_not, bp::banked, bp::tblptr, res::source}); }
// icnst: I_MOV8(I_IND8RAM8(bitfram8),icnst)
int _action_2_rule_3991(pcodell_t *n) { return gb_store(n, {sr::merge_constant, bp::access, bp::none, res::field}); }
// icnst: I_MOV8(I_IND8RAM16(bitfram16),icnst)
int _action_2_rule_3992(pcodell_t *n) { return gb_store(n, {sr::merge_constant, bp::banked, bp::none, res::field}); }
// icnst: I_MOV8(I_IND8RAM16(bitfstk_i),I_CNST8)
int _action_2_rule_3993(pcodell_t *n) { return gb_store(n, {sr::set_constant, bp::frame, bp::none, res::field, true}); }
// icnst: I_MOV8(I_IND8RAM16(bitfonestk_i),I_CNST8)
int _action_2_rule_3994(pcodell_t *n) { return gb_store(n, {sr::bit_constant, bp::frame, bp::none, res::one_byte, true}); }
// icnst: I_MOV8(I_IND8RAM16(bitfram16),I_CNST8)
int _action_2_rule_3995(pcodell_t *n) { return gb_store(n, {sr::set_constant, bp::banked, bp::none, res::field, true}); }
// icnst: I_MOV8(rvbitffsr0,icnst)
int _action_2_rule_3996(pcodell_t *n) { return gb_store(n, {sr::merge_constant, bp::fsr0, bp::none, res::field}); }
// icnst: I_MOV8(rvbitftblptr,icnst)
int _action_2_rule_3997(pcodell_t *n) { return gb_store(n, {sr::merge_constant, bp::tblptr, bp::none, res::field}); }
// wreg: I_MOV8(I_IND8RAM8(bitfram8),wreg)
int _action_2_rule_3998(pcodell_t *n) { return gb_store(n, {sr::merge_w, bp::access}); }
// wreg: I_MOV8(I_IND8RAM16(bitfram16),wreg)
int _action_2_rule_3999(pcodell_t *n) { return gb_store(n, {sr::merge_w, bp::banked}); }
// wreg: I_MOV8(rvbitffsr0,wreg)
int _action_2_rule_4000(pcodell_t *n) { return gb_store(n, {sr::merge_w, bp::fsr0}); }
// wreg: I_MOV8(rvbitftblptr,wreg)
int _action_2_rule_4001(pcodell_t *n) { return gb_store(n, {sr::merge_w, bp::tblptr}); }
// stmt: I_MOV8(I_IND8RAM8(bitfram8),wreg)
int _action_2_rule_4002(pcodell_t *n) { return gb_store(n, {sr::merge_w_statement, bp::access}); }
// stmt: I_MOV8(I_IND8RAM16(bitfram16),wreg)
int _action_2_rule_4003(pcodell_t *n) { return gb_store(n, {sr::merge_w_statement, bp::banked}); }
// stmt: I_MOV8(rvbitffsr0,wreg)
int _action_2_rule_4004(pcodell_t *n) { return gb_store(n, {sr::merge_w_statement, bp::fsr0}); }
// stmt: I_MOV8(rvbitftblptr,wreg)
int _action_2_rule_4005(pcodell_t *n) { return gb_store(n, {sr::merge_w_statement, bp::tblptr}); }
// stmt: I_PREINC8RAM(rvbitfonefsr0)
int _action_2_rule_4042(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::fsr0}); }
// bnzero: I_PREINC8RAM(rvbitfonefsr0)
int _action_2_rule_4043(pcodell_t *n) { return gb_store(n, {sr::toggle_test_new, bp::fsr0}); }
// stmt: I_PREDEC8RAM(rvbitfonefsr0)
int _action_2_rule_4044(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::fsr0, bp::none, res::code, false, true}); }
// bnzero: I_PREDEC8RAM(rvbitfonefsr0)
int _action_2_rule_4045(pcodell_t *n) { return gb_store(n, {sr::toggle_test_new, bp::fsr0, bp::none, res::code, false, true}); }
// stmt: I_PSTINC8RAM(rvbitfonefsr0)
int _action_2_rule_4046(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::fsr0}); }
// bnzero: I_PSTINC8RAM(rvbitfonefsr0)
int _action_2_rule_4047(pcodell_t *n) { return gb_store(n, {sr::toggle_test_old, bp::fsr0}); }
// stmt: I_PSTDEC8RAM(rvbitfonefsr0)
int _action_2_rule_4048(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::fsr0, bp::none, res::code, false, true}); }
// bnzero: I_PSTDEC8RAM(rvbitfonefsr0)
int _action_2_rule_4049(pcodell_t *n) { return gb_store(n, {sr::toggle_test_old, bp::fsr0, bp::none, res::code, false, true}); }
// stmt: I_PREINC8ROM(rvbitfonetblptr)
int _action_2_rule_4050(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::tblptr}); }
// bnzero: I_PREINC8ROM(rvbitfonetblptr)
int _action_2_rule_4051(pcodell_t *n) { return gb_store(n, {sr::toggle_test_new, bp::tblptr}); }
// stmt: I_PREDEC8ROM(rvbitfonetblptr)
int _action_2_rule_4052(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::tblptr, bp::none, res::code, false, true}); }
// bnzero: I_PREDEC8ROM(rvbitfonetblptr)
int _action_2_rule_4053(pcodell_t *n) { return gb_store(n, {sr::toggle_test_new, bp::tblptr, bp::none, res::code, false, true}); }
// stmt: I_PSTINC8ROM(rvbitfonetblptr)
int _action_2_rule_4054(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::tblptr}); }
// bnzero: I_PSTINC8ROM(rvbitfonetblptr)
int _action_2_rule_4055(pcodell_t *n) { return gb_store(n, {sr::toggle_test_old, bp::tblptr}); }
// stmt: I_PSTDEC8ROM(rvbitfonetblptr)
int _action_2_rule_4056(pcodell_t *n) { return gb_store(n, {sr::toggle, bp::tblptr, bp::none, res::code, false, true}); }
// bnzero: I_PSTDEC8ROM(rvbitfonetblptr)
int _action_2_rule_4057(pcodell_t *n) { return gb_store(n, {sr::toggle_test_old, bp::tblptr, bp::none, res::code, false, true}); }
// wreg: I_PREINC8RAM(rvbitffsr0)
int _action_2_rule_4058(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::fsr0}); }
// wreg: I_PREDEC8RAM(rvbitffsr0)
int _action_2_rule_4059(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::fsr0, bp::none, res::code, false, true}); }
// wreg: I_PSTINC8RAM(rvbitffsr0)
int _action_2_rule_4060(pcodell_t *n) { return gb_store(n, {sr::step_keep_old, bp::fsr0}); }
// stmt: I_PSTINC8RAM(rvbitffsr0)
int _action_2_rule_4061(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::fsr0}); }
// wreg: I_PSTDEC8RAM(rvbitffsr0)
int _action_2_rule_4062(pcodell_t *n) { return gb_store(n, {sr::step_keep_old, bp::fsr0, bp::none, res::code, false, true}); }
// stmt: I_PSTDEC8RAM(rvbitffsr0)
int _action_2_rule_4063(pcodell_t *n) { return gb_store(n, {sr::step_statement, bp::fsr0, bp::none, res::code, false, true}); }
// wreg: I_PREINC8ROM(rvbitftblptr)
int _action_2_rule_4064(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::tblptr}); }
// wreg: I_PREDEC8ROM(rvbitftblptr)
int _action_2_rule_4065(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::tblptr, bp::none, res::code, false, true}); }
// wreg: I_PSTINC8ROM(rvbitftblptr)
int _action_2_rule_4066(pcodell_t *n) { return gb_store(n, {sr::step_keep_old, bp::tblptr}); }
// stmt: I_PSTINC8ROM(rvbitftblptr)
int _action_2_rule_4067(pcodell_t *n) { return gb_store(n, {sr::step_value, bp::tblptr}); }
// wreg: I_PSTDEC8ROM(rvbitftblptr)
int _action_2_rule_4068(pcodell_t *n) { return gb_store(n, {sr::step_keep_old, bp::tblptr, bp::none, res::code, false, true}); }
// stmt: I_PSTDEC8ROM(rvbitftblptr)
int _action_2_rule_4069(pcodell_t *n) { return gb_store(n, {sr::step_statement, bp::tblptr, bp::none, res::code, false, true}); }
