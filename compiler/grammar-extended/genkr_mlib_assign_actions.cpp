// Pass-2 actions of the compound assignments x *= y, x /= y and x %= y on
// 16-, 24- and 32-bit integers through the support library: y pushed by its
// operand's code, x pushed above it from where it lies (a variable, a frame
// slot, FSR0 or TBLPTR), the routine called, and the result popped back
// into x, which the rule's class then describes. Signed and unsigned
// products call the same routine.
#include "codegen/genkr.h"
#include "grammar-extended/genkr_mlib.h"

// v16ram8: I_MUL16AS(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4181(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__mul16sym}); }
// v16ram16: I_MUL16AS(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4182(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__mul16sym}); }
// v16stk_i: I_MUL16AS(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4183(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__mul16sym}); }
// rv16fsr0: I_MUL16AS(rv16fsr0,marg16)
int _action_2_rule_4184(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__mul16sym}); }
// rv16tblptr: I_MUL16AS(rv16tblptr,marg16)
int _action_2_rule_4185(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__mul16sym}); }
// v16ram8: I_MUL16AU(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4186(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__mul16sym}); }
// v16ram16: I_MUL16AU(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4187(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__mul16sym}); }
// v16stk_i: I_MUL16AU(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4188(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__mul16sym}); }
// rv16fsr0: I_MUL16AU(rv16fsr0,marg16)
int _action_2_rule_4189(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__mul16sym}); }
// rv16tblptr: I_MUL16AU(rv16tblptr,marg16)
int _action_2_rule_4190(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__mul16sym}); }
// v16ram8: I_DIV16AS(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4191(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__div16ssym}); }
// v16ram16: I_DIV16AS(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4192(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__div16ssym}); }
// v16stk_i: I_DIV16AS(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4193(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__div16ssym}); }
// rv16fsr0: I_DIV16AS(rv16fsr0,marg16)
int _action_2_rule_4194(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__div16ssym}); }
// rv16tblptr: I_DIV16AS(rv16tblptr,marg16)
int _action_2_rule_4195(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__div16ssym}); }
// v16ram8: I_DIV16AU(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4196(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__div16usym}); }
// v16ram16: I_DIV16AU(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4197(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__div16usym}); }
// v16stk_i: I_DIV16AU(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4198(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__div16usym}); }
// rv16fsr0: I_DIV16AU(rv16fsr0,marg16)
int _action_2_rule_4199(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__div16usym}); }
// rv16tblptr: I_DIV16AU(rv16tblptr,marg16)
int _action_2_rule_4200(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__div16usym}); }
// v16ram8: I_MOD16AS(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4201(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__mod16ssym}); }
// v16ram16: I_MOD16AS(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4202(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__mod16ssym}); }
// v16stk_i: I_MOD16AS(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4203(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__mod16ssym}); }
// rv16fsr0: I_MOD16AS(rv16fsr0,marg16)
int _action_2_rule_4204(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__mod16ssym}); }
// rv16tblptr: I_MOD16AS(rv16tblptr,marg16)
int _action_2_rule_4205(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__mod16ssym}); }
// v16ram8: I_MOD16AU(I_IND16RAM8(pram8),marg16)
int _action_2_rule_4206(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::access, &__mod16usym}); }
// v16ram16: I_MOD16AU(I_IND16RAM16(pram16),marg16)
int _action_2_rule_4207(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::banked, &__mod16usym}); }
// v16stk_i: I_MOD16AU(I_IND16RAM16(pstk_i),marg16)
int _action_2_rule_4208(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::frame, &__mod16usym}); }
// rv16fsr0: I_MOD16AU(rv16fsr0,marg16)
int _action_2_rule_4209(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::fsr0, &__mod16usym}); }
// rv16tblptr: I_MOD16AU(rv16tblptr,marg16)
int _action_2_rule_4210(pcodell_t *p) { return ml_action(p, {ml::assign, 2, at::tblptr, &__mod16usym}); }
// v24ram8: I_MUL24AS(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4227(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__mul24sym}); }
// v24ram16: I_MUL24AS(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4228(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__mul24sym}); }
// v24stk_i: I_MUL24AS(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4229(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__mul24sym}); }
// rv24fsr0: I_MUL24AS(rv24fsr0,marg24)
int _action_2_rule_4230(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__mul24sym}); }
// rv24tblptr: I_MUL24AS(rv24tblptr,marg24)
int _action_2_rule_4231(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__mul24sym}); }
// v24ram8: I_MUL24AU(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4232(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__mul24sym}); }
// v24ram16: I_MUL24AU(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4233(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__mul24sym}); }
// v24stk_i: I_MUL24AU(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4234(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__mul24sym}); }
// rv24fsr0: I_MUL24AU(rv24fsr0,marg24)
int _action_2_rule_4235(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__mul24sym}); }
// rv24tblptr: I_MUL24AU(rv24tblptr,marg24)
int _action_2_rule_4236(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__mul24sym}); }
// v24ram8: I_DIV24AS(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4237(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__div24ssym}); }
// v24ram16: I_DIV24AS(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4238(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__div24ssym}); }
// v24stk_i: I_DIV24AS(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4239(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__div24ssym}); }
// rv24fsr0: I_DIV24AS(rv24fsr0,marg24)
int _action_2_rule_4240(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__div24ssym}); }
// rv24tblptr: I_DIV24AS(rv24tblptr,marg24)
int _action_2_rule_4241(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__div24ssym}); }
// v24ram8: I_DIV24AU(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4242(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__div24usym}); }
// v24ram16: I_DIV24AU(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4243(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__div24usym}); }
// v24stk_i: I_DIV24AU(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4244(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__div24usym}); }
// rv24fsr0: I_DIV24AU(rv24fsr0,marg24)
int _action_2_rule_4245(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__div24usym}); }
// rv24tblptr: I_DIV24AU(rv24tblptr,marg24)
int _action_2_rule_4246(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__div24usym}); }
// v24ram8: I_MOD24AS(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4247(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__mod24ssym}); }
// v24ram16: I_MOD24AS(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4248(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__mod24ssym}); }
// v24stk_i: I_MOD24AS(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4249(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__mod24ssym}); }
// rv24fsr0: I_MOD24AS(rv24fsr0,marg24)
int _action_2_rule_4250(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__mod24ssym}); }
// rv24tblptr: I_MOD24AS(rv24tblptr,marg24)
int _action_2_rule_4251(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__mod24ssym}); }
// v24ram8: I_MOD24AU(I_IND24RAM8(pram8),marg24)
int _action_2_rule_4252(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::access, &__mod24usym}); }
// v24ram16: I_MOD24AU(I_IND24RAM16(pram16),marg24)
int _action_2_rule_4253(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::banked, &__mod24usym}); }
// v24stk_i: I_MOD24AU(I_IND24RAM16(pstk_i),marg24)
int _action_2_rule_4254(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::frame, &__mod24usym}); }
// rv24fsr0: I_MOD24AU(rv24fsr0,marg24)
int _action_2_rule_4255(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::fsr0, &__mod24usym}); }
// rv24tblptr: I_MOD24AU(rv24tblptr,marg24)
int _action_2_rule_4256(pcodell_t *p) { return ml_action(p, {ml::assign, 3, at::tblptr, &__mod24usym}); }
// v32ram8: I_MUL32AS(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4274(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__mul32sym}); }
// v32ram16: I_MUL32AS(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4275(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__mul32sym}); }
// v32stk_i: I_MUL32AS(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4276(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__mul32sym}); }
// rv32fsr0: I_MUL32AS(rv32fsr0,marg32)
int _action_2_rule_4277(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__mul32sym}); }
// rv32tblptr: I_MUL32AS(rv32tblptr,marg32)
int _action_2_rule_4278(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__mul32sym}); }
// v32ram8: I_MUL32AU(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4279(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__mul32sym}); }
// v32ram16: I_MUL32AU(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4280(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__mul32sym}); }
// v32stk_i: I_MUL32AU(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4281(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__mul32sym}); }
// rv32fsr0: I_MUL32AU(rv32fsr0,marg32)
int _action_2_rule_4282(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__mul32sym}); }
// rv32tblptr: I_MUL32AU(rv32tblptr,marg32)
int _action_2_rule_4283(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__mul32sym}); }
// v32ram8: I_DIV32AS(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4284(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__div32ssym}); }
// v32ram16: I_DIV32AS(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4285(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__div32ssym}); }
// v32stk_i: I_DIV32AS(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4286(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__div32ssym}); }
// rv32fsr0: I_DIV32AS(rv32fsr0,marg32)
int _action_2_rule_4287(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__div32ssym}); }
// rv32tblptr: I_DIV32AS(rv32tblptr,marg32)
int _action_2_rule_4288(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__div32ssym}); }
// v32ram8: I_DIV32AU(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4289(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__div32usym}); }
// v32ram16: I_DIV32AU(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4290(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__div32usym}); }
// v32stk_i: I_DIV32AU(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4291(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__div32usym}); }
// rv32fsr0: I_DIV32AU(rv32fsr0,marg32)
int _action_2_rule_4292(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__div32usym}); }
// rv32tblptr: I_DIV32AU(rv32tblptr,marg32)
int _action_2_rule_4293(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__div32usym}); }
// v32ram8: I_MOD32AS(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4294(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__mod32ssym}); }
// v32ram16: I_MOD32AS(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4295(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__mod32ssym}); }
// v32stk_i: I_MOD32AS(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4296(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__mod32ssym}); }
// rv32fsr0: I_MOD32AS(rv32fsr0,marg32)
int _action_2_rule_4297(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__mod32ssym}); }
// rv32tblptr: I_MOD32AS(rv32tblptr,marg32)
int _action_2_rule_4298(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__mod32ssym}); }
// v32ram8: I_MOD32AU(I_IND32RAM8(pram8),marg32)
int _action_2_rule_4299(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::access, &__mod32usym}); }
// v32ram16: I_MOD32AU(I_IND32RAM16(pram16),marg32)
int _action_2_rule_4300(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::banked, &__mod32usym}); }
// v32stk_i: I_MOD32AU(I_IND32RAM16(pstk_i),marg32)
int _action_2_rule_4301(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::frame, &__mod32usym}); }
// rv32fsr0: I_MOD32AU(rv32fsr0,marg32)
int _action_2_rule_4302(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::fsr0, &__mod32usym}); }
// rv32tblptr: I_MOD32AU(rv32tblptr,marg32)
int _action_2_rule_4303(pcodell_t *p) { return ml_action(p, {ml::assign, 4, at::tblptr, &__mod32usym}); }
