// Pass-2 actions of the support-library operands, calls and results:
// values pushed on the software stack (from memory, a frame slot, FSR0,
// TBLPTR, a constant, W, a frame address, or zero-extended on the stack),
// division, remainder and multiplication routines called on two pushed
// operands, and results popped into W, a variable or a frame slot, or
// dropped. The access-RAM result rules (4172, 4219, 4266) lose to their
// banked twins and share their code.
#include "codegen/genkr.h"
#include "grammar-extended/genkr_mlib.h"

// stmt: marg8
int _action_2_rule_4113(pcodell_t *p) { return ml_action(p, {ml::discard, 1}); }
// marg8: s8ram8
int _action_2_rule_4114(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::access}); }
// marg8: v8ram8
int _action_2_rule_4115(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::access}); }
// marg8: v8ram16
int _action_2_rule_4116(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::banked}); }
// marg8: v8stk_i
int _action_2_rule_4117(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::frame}); }
// marg8: rv8fsr0
int _action_2_rule_4118(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::fsr0}); }
// marg8: rv8tblptr
int _action_2_rule_4119(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::tblptr}); }
// marg8: gcnst
int _action_2_rule_4120(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::gcnst}); }
// marg8: wreg
int _action_2_rule_4121(pcodell_t *p) { return ml_action(p, {ml::push, 1, at::w}); }
// wreg: marg8
int _action_2_rule_4122(pcodell_t *p) { return ml_action(p, {ml::to_w, 1}); }
// marg8: I_DIV8S(marg8,marg8)
int _action_2_rule_4123(pcodell_t *p) { return ml_action(p, {ml::call, 1, at::computed, &__div08ssym}); }
// marg8: I_DIV8U(marg8,marg8)
int _action_2_rule_4124(pcodell_t *p) { return ml_action(p, {ml::call, 1, at::computed, &__div08usym}); }
// marg8: I_MOD8S(marg8,marg8)
int _action_2_rule_4125(pcodell_t *p) { return ml_action(p, {ml::call, 1, at::computed, &__mod08ssym}); }
// marg8: I_MOD8U(marg8,marg8)
int _action_2_rule_4126(pcodell_t *p) { return ml_action(p, {ml::call, 1, at::computed, &__mod08usym}); }
// stmt: marg16
int _action_2_rule_4163(pcodell_t *p) { return ml_action(p, {ml::discard, 2}); }
// marg16: s16ram8
int _action_2_rule_4164(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::access}); }
// marg16: v16ram16
int _action_2_rule_4165(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::banked}); }
// marg16: v16stk_i
int _action_2_rule_4166(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::frame}); }
// marg16: rv16fsr0
int _action_2_rule_4167(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::fsr0}); }
// marg16: rv16tblptr
int _action_2_rule_4168(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::tblptr}); }
// marg16: gcnst
int _action_2_rule_4169(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::gcnst}); }
// marg16: wregZE
int _action_2_rule_4170(pcodell_t *p) { return ml_action(p, {ml::push, 2, at::w}); }
// marg16: pstk_i
int _action_2_rule_4171(pcodell_t *p) { return ml_action(p, {ml::push_address, 2}); }
// rv16ram8: marg16
int _action_2_rule_4172(pcodell_t *p) { return ml_action(p, {ml::to_memory, 2}); }
// rv16ram16: marg16
int _action_2_rule_4173(pcodell_t *p) { return ml_action(p, {ml::to_memory, 2}); }
// rv16stk_i: marg16
int _action_2_rule_4174(pcodell_t *p) { return ml_action(p, {ml::to_frame, 2}); }
// marg16: I_MUL16S(marg16,marg16)
int _action_2_rule_4175(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__mul16sym}); }
// marg16: I_MUL16U(marg16,marg16)
int _action_2_rule_4176(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__mul16sym}); }
// marg16: I_DIV16S(marg16,marg16)
int _action_2_rule_4177(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__div16ssym}); }
// marg16: I_DIV16U(marg16,marg16)
int _action_2_rule_4178(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__div16usym}); }
// marg16: I_MOD16S(marg16,marg16)
int _action_2_rule_4179(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__mod16ssym}); }
// marg16: I_MOD16U(marg16,marg16)
int _action_2_rule_4180(pcodell_t *p) { return ml_action(p, {ml::call, 2, at::computed, &__mod16usym}); }
// stmt: marg24
int _action_2_rule_4211(pcodell_t *p) { return ml_action(p, {ml::discard, 3}); }
// marg24: v24ram16
int _action_2_rule_4212(pcodell_t *p) { return ml_action(p, {ml::push, 3, at::banked}); }
// marg24: v24stk_i
int _action_2_rule_4213(pcodell_t *p) { return ml_action(p, {ml::push, 3, at::frame}); }
// marg24: rv24fsr0
int _action_2_rule_4214(pcodell_t *p) { return ml_action(p, {ml::push, 3, at::fsr0}); }
// marg24: rv24tblptr
int _action_2_rule_4215(pcodell_t *p) { return ml_action(p, {ml::push, 3, at::tblptr}); }
// marg24: gcnst
int _action_2_rule_4216(pcodell_t *p) { return ml_action(p, {ml::push, 3, at::gcnst}); }
// marg24: I_C8TO24U(marg8)
int _action_2_rule_4217(pcodell_t *p) { return ml_action(p, {ml::zero_extend, 2}); }
// marg24: I_C16TO24U(marg16)
int _action_2_rule_4218(pcodell_t *p) { return ml_action(p, {ml::zero_extend, 1}); }
// rv24ram8: marg24
int _action_2_rule_4219(pcodell_t *p) { return ml_action(p, {ml::to_memory, 3}); }
// rv24ram16: marg24
int _action_2_rule_4220(pcodell_t *p) { return ml_action(p, {ml::to_memory, 3}); }
// marg24: I_MUL24S(marg24,marg24)
int _action_2_rule_4221(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__mul24sym}); }
// marg24: I_MUL24U(marg24,marg24)
int _action_2_rule_4222(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__mul24sym}); }
// marg24: I_DIV24S(marg24,marg24)
int _action_2_rule_4223(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__div24ssym}); }
// marg24: I_DIV24U(marg24,marg24)
int _action_2_rule_4224(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__div24usym}); }
// marg24: I_MOD24S(marg24,marg24)
int _action_2_rule_4225(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__mod24ssym}); }
// marg24: I_MOD24U(marg24,marg24)
int _action_2_rule_4226(pcodell_t *p) { return ml_action(p, {ml::call, 3, at::computed, &__mod24usym}); }
// stmt: marg32
int _action_2_rule_4257(pcodell_t *p) { return ml_action(p, {ml::discard, 4}); }
// marg32: v32ram16
int _action_2_rule_4258(pcodell_t *p) { return ml_action(p, {ml::push, 4, at::banked}); }
// marg32: v32stk_i
int _action_2_rule_4259(pcodell_t *p) { return ml_action(p, {ml::push, 4, at::frame}); }
// marg32: rv32fsr0
int _action_2_rule_4260(pcodell_t *p) { return ml_action(p, {ml::push, 4, at::fsr0}); }
// marg32: rv32tblptr
int _action_2_rule_4261(pcodell_t *p) { return ml_action(p, {ml::push, 4, at::tblptr}); }
// marg32: gcnst
int _action_2_rule_4262(pcodell_t *p) { return ml_action(p, {ml::push, 4, at::gcnst}); }
// marg32: I_C8TO32U(marg8)
int _action_2_rule_4263(pcodell_t *p) { return ml_action(p, {ml::zero_extend, 3}); }
// marg32: I_C16TO32U(marg16)
int _action_2_rule_4264(pcodell_t *p) { return ml_action(p, {ml::zero_extend, 2}); }
// marg32: I_C24TO32U(marg24)
int _action_2_rule_4265(pcodell_t *p) { return ml_action(p, {ml::zero_extend, 1}); }
// rv32ram8: marg32
int _action_2_rule_4266(pcodell_t *p) { return ml_action(p, {ml::to_memory, 4}); }
// rv32ram16: marg32
int _action_2_rule_4267(pcodell_t *p) { return ml_action(p, {ml::to_memory, 4}); }
// marg32: I_MUL32S(marg32,marg32)
int _action_2_rule_4268(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__mul32sym}); }
// marg32: I_MUL32U(marg32,marg32)
int _action_2_rule_4269(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__mul32sym}); }
// marg32: I_DIV32S(marg32,marg32)
int _action_2_rule_4270(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__div32ssym}); }
// marg32: I_DIV32U(marg32,marg32)
int _action_2_rule_4271(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__div32usym}); }
// marg32: I_MOD32S(marg32,marg32)
int _action_2_rule_4272(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__mod32ssym}); }
// marg32: I_MOD32U(marg32,marg32)
int _action_2_rule_4273(pcodell_t *p) { return ml_action(p, {ml::call, 4, at::computed, &__mod32usym}); }
