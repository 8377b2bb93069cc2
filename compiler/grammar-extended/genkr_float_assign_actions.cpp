// Pass-2 actions of the float compound assignments x += y, x -= y, x *= y
// and x /= y, which differ from the integer ones only in the routine, and of
// the float increments and decrements: 1.0 pushed, then x, __addFP or
// __subFP called (x + 1.0, x - 1.0), the result popped back into x. A post
// form whose value is used first copies x's old bytes into the target its
// consumer handed down; one that is a statement copies nothing.
#include "codegen/genkr.h"
#include "grammar-extended/genkr_mlib.h"

// v32ram8: I_ADDFA(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4327(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__addFPsym}); }
// v32ram16: I_ADDFA(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4328(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__addFPsym}); }
// v32stk_i: I_ADDFA(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4329(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__addFPsym}); }
// rv32fsr0: I_ADDFA(rv32fsr0,marg32)
int _action_2_rule_4330(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__addFPsym}); }
// rv32tblptr: I_ADDFA(rv32tblptr,marg32)
int _action_2_rule_4331(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__addFPsym}); }
// v32ram8: I_SUBFA(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4332(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__subFPsym}); }
// v32ram16: I_SUBFA(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4333(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__subFPsym}); }
// v32stk_i: I_SUBFA(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4334(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__subFPsym}); }
// rv32fsr0: I_SUBFA(rv32fsr0,marg32)
int _action_2_rule_4335(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__subFPsym}); }
// rv32tblptr: I_SUBFA(rv32tblptr,marg32)
int _action_2_rule_4336(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__subFPsym}); }
// v32ram8: I_MULFA(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4337(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__mulFPsym}); }
// v32ram16: I_MULFA(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4338(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__mulFPsym}); }
// v32stk_i: I_MULFA(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4339(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__mulFPsym}); }
// rv32fsr0: I_MULFA(rv32fsr0,marg32)
int _action_2_rule_4340(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__mulFPsym}); }
// rv32tblptr: I_MULFA(rv32tblptr,marg32)
int _action_2_rule_4341(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__mulFPsym}); }
// v32ram8: I_DIVFA(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4342(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__divFPsym}); }
// v32ram16: I_DIVFA(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4343(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__divFPsym}); }
// v32stk_i: I_DIVFA(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4344(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__divFPsym}); }
// rv32fsr0: I_DIVFA(rv32fsr0,marg32)
int _action_2_rule_4345(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__divFPsym}); }
// rv32tblptr: I_DIVFA(rv32tblptr,marg32)
int _action_2_rule_4346(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__divFPsym}); }
// v32ram8: I_PREINCFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4347(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::access, &__addFPsym}); }
// v32ram16: I_PREINCFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4348(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::banked, &__addFPsym}); }
// v32stk_i: I_PREINCFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4349(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::frame, &__addFPsym}); }
// rv32fsr0: I_PREINCFRAM(rv32fsr0)
int _action_2_rule_4350(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::fsr0, &__addFPsym}); }
// rv32tblptr: I_PREINCFROM(rv32tblptr)
int _action_2_rule_4351(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::tblptr, &__addFPsym}); }
// v32ram8: I_PREDECFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4352(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::access, &__subFPsym}); }
// v32ram16: I_PREDECFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4353(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::banked, &__subFPsym}); }
// v32stk_i: I_PREDECFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4354(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::frame, &__subFPsym}); }
// rv32fsr0: I_PREDECFRAM(rv32fsr0)
int _action_2_rule_4355(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::fsr0, &__subFPsym}); }
// rv32tblptr: I_PREDECFROM(rv32tblptr)
int _action_2_rule_4356(pcodell_t *p) { return ml_action(p, {ml::step, 4, at::tblptr, &__subFPsym}); }
// rv32ram16: I_PSTINCFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4357(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::access, &__addFPsym}); }
// rv32ram16: I_PSTINCFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4358(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::banked, &__addFPsym}); }
// rv32ram16: I_PSTINCFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4359(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::frame, &__addFPsym}); }
// rv32ram16: I_PSTINCFRAM(rv32fsr0)
int _action_2_rule_4360(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::fsr0, &__addFPsym}); }
// rv32ram16: I_PSTINCFROM(rv32tblptr)
int _action_2_rule_4361(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::tblptr, &__addFPsym}); }
// stmt: I_PSTINCFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4362(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::access, &__addFPsym}); }
// stmt: I_PSTINCFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4363(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::banked, &__addFPsym}); }
// stmt: I_PSTINCFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4364(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::frame, &__addFPsym}); }
// stmt: I_PSTINCFRAM(rv32fsr0)
int _action_2_rule_4365(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::fsr0, &__addFPsym}); }
// stmt: I_PSTINCFROM(rv32tblptr)
int _action_2_rule_4366(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::tblptr, &__addFPsym}); }
// rv32ram16: I_PSTDECFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4367(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::access, &__subFPsym}); }
// rv32ram16: I_PSTDECFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4368(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::banked, &__subFPsym}); }
// rv32ram16: I_PSTDECFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4369(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::frame, &__subFPsym}); }
// rv32ram16: I_PSTDECFRAM(rv32fsr0)
int _action_2_rule_4370(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::fsr0, &__subFPsym}); }
// rv32ram16: I_PSTDECFROM(rv32tblptr)
int _action_2_rule_4371(pcodell_t *p) { return ml_action(p, {ml::step_keep_old, 4, at::tblptr, &__subFPsym}); }
// stmt: I_PSTDECFRAM(I_IND32RAM8(pram8))
int _action_2_rule_4372(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::access, &__subFPsym}); }
// stmt: I_PSTDECFRAM(I_IND32RAM8(pram16))
int _action_2_rule_4373(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::banked, &__subFPsym}); }
// stmt: I_PSTDECFRAM(I_IND32RAM8(pstk_i))
int _action_2_rule_4374(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::frame, &__subFPsym}); }
// stmt: I_PSTDECFRAM(rv32fsr0)
int _action_2_rule_4375(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::fsr0, &__subFPsym}); }
// stmt: I_PSTDECFROM(rv32tblptr)
int _action_2_rule_4376(pcodell_t *p) { return ml_action(p, {ml::step_statement, 4, at::tblptr, &__subFPsym}); }
