// Pass-2 actions of the 16-bit add, and, or and exclusive or into a slot of
// the stack frame, for every pair of operand classes: one row of the
// family's table each.
//
// A product operand beside a pushed one joins its code last, so that the
// push cannot change PROD between the product and its use.
#include "grammar-extended/genkr_cop16.h"

using namespace cop16_rows;

// rv16stk_i: I_cop16(s16ram8,v16ram8)
int _action_2_rule_917(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, access, left, k1_k0}); }
// rv16stk_i: I_cop16(s16ram8,v16ram16)
int _action_2_rule_918(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, banked, left, k1_k0}); }
// rv16stk_i: I_cop16(s16ram8,v16stk_i)
int _action_2_rule_919(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, frame, right, k1_k0}); }
// rv16stk_i: I_cop16(s16ram8,marg16)
int _action_2_rule_920(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, marg, left, k1_k0}); }
// rv16stk_i: I_cop16(s16ram8,gcnst)
int _action_2_rule_921(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, gcnst, left, k1_k0}); }
// rv16stk_i: I_cop16(s16ram8,I_CNST16)
int _action_2_rule_922(pcodell_t *n) { return ga_cop16(n, {pair, frame, prod, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16ram8,s16ram8)
int _action_2_rule_923(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, prod}); }
// rv16stk_i: I_cop16(v16ram8,v16ram8)
int _action_2_rule_924(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, access}); }
// rv16stk_i: I_cop16(v16ram8,v16ram16)
int _action_2_rule_925(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, banked}); }
// rv16stk_i: I_cop16(v16ram8,v16stk_i)
int _action_2_rule_926(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, frame, right}); }
// rv16stk_i: I_cop16(v16ram8,wregZE)
int _action_2_rule_927(pcodell_t *n) { return ga_cop16(n, {zext, frame, access, wze}); }
// rv16stk_i: I_cop16(v16ram8,wregC)
int _action_2_rule_928(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, access, wc, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16ram8,wregC)
int _action_2_rule_929(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, access, wc, left, k0_k1, back, logic}); }
// rv16stk_i: I_cop16(v16ram8,marg16)
int _action_2_rule_930(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, marg}); }
// rv16stk_i: I_cop16(v16ram8,rv16tblptr)
int _action_2_rule_931(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, tblptr}); }
// rv16stk_i: I_cop16(v16ram8,rv16fsr0)
int _action_2_rule_932(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, fsr0}); }
// rv16stk_i: I_cop16(v16ram8,gcnst)
int _action_2_rule_933(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, gcnst}); }
// rv16stk_i: I_cop16(v16ram8,I_CNST16)
int _action_2_rule_934(pcodell_t *n) { return ga_cop16(n, {pair, frame, access, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16ram16,s16ram8)
int _action_2_rule_935(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, prod}); }
// rv16stk_i: I_cop16(v16ram16,v16ram8)
int _action_2_rule_936(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, access}); }
// rv16stk_i: I_cop16(v16ram16,v16ram16)
int _action_2_rule_937(pcodell_t *n) { return ga_cop16(n, {crossed, frame, banked, banked}); }
// rv16stk_i: I_cop16(v16ram16,v16stk_i)
int _action_2_rule_938(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, frame, right}); }
// rv16stk_i: I_cop16(v16ram16,wregZE)
int _action_2_rule_939(pcodell_t *n) { return ga_cop16(n, {zext, frame, banked, wze}); }
// rv16stk_i: I_cop16(v16ram16,wregC)
int _action_2_rule_940(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, banked, wc, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16ram16,wregC)
int _action_2_rule_941(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, banked, wc, left, k0_k1, back, logic}); }
// rv16stk_i: I_cop16(v16ram16,marg16)
int _action_2_rule_942(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, marg}); }
// rv16stk_i: I_cop16(v16ram16,rv16tblptr)
int _action_2_rule_943(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, tblptr}); }
// rv16stk_i: I_cop16(v16ram16,rv16fsr0)
int _action_2_rule_944(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, fsr0}); }
// rv16stk_i: I_cop16(v16ram16,gcnst)
int _action_2_rule_945(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, gcnst}); }
// rv16stk_i: I_cop16(v16ram16,I_CNST16)
int _action_2_rule_946(pcodell_t *n) { return ga_cop16(n, {pair, frame, banked, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16stk_i,s16ram8)
int _action_2_rule_947(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, prod}); }
// rv16stk_i: I_cop16(v16stk_i,v16ram8)
int _action_2_rule_948(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, access}); }
// rv16stk_i: I_cop16(v16stk_i,v16ram16)
int _action_2_rule_949(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, banked}); }
// rv16stk_i: I_cop16(v16stk_i,v16stk_i)
int _action_2_rule_950(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, frame}); }
// rv16stk_i: I_cop16(v16stk_i,wregC)
int _action_2_rule_951(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, frame, wc, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(v16stk_i,wregZE)
int _action_2_rule_952(pcodell_t *n) { return ga_cop16(n, {zext, frame, frame, wze}); }
// rv16stk_i: I_cop16(v16stk_i,wregC)
int _action_2_rule_953(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, frame, wc, left, k0_k1, back, ior}); }
// rv16stk_i: I_cop16(v16stk_i,wregC)
int _action_2_rule_954(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, frame, wc, left, k0_k1, back, and_xor}); }
// rv16stk_i: I_cop16(v16stk_i,marg16)
int _action_2_rule_955(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, marg}); }
// rv16stk_i: I_cop16(v16stk_i,rv16tblptr)
int _action_2_rule_956(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, tblptr}); }
// rv16stk_i: I_cop16(v16stk_i,rv16fsr0)
int _action_2_rule_957(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, fsr0}); }
// rv16stk_i: I_cop16(v16stk_i,gcnst)
int _action_2_rule_958(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, gcnst}); }
// rv16stk_i: I_cop16(v16stk_i,I_CNST16)
int _action_2_rule_959(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(wregZE,v16ram8)
int _action_2_rule_960(pcodell_t *n) { return ga_cop16(n, {zext, frame, wze, access, right, k1_k0}); }
// rv16stk_i: I_cop16(wregZE,v16ram16)
int _action_2_rule_961(pcodell_t *n) { return ga_cop16(n, {zext, frame, wze, banked, right, k1_k0}); }
// rv16stk_i: I_cop16(wregZE,v16stk_i)
int _action_2_rule_962(pcodell_t *n) { return ga_cop16(n, {zext, frame, wze, frame, right, k1_k0}); }
// rv16stk_i: I_cop16(wregZE,marg16)
int _action_2_rule_963(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, wze, marg, left, k1_k0}); }
// rv16stk_i: I_cop16(wregC,v16ram8)
int _action_2_rule_964(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, wc, access, right, k1_k0, back, add}); }
// rv16stk_i: I_cop16(wregC,v16ram8)
int _action_2_rule_965(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, wc, access, right, k1_k0, back, logic}); }
// rv16stk_i: I_cop16(wregC,v16ram16)
int _action_2_rule_966(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, wc, banked, right, k1_k0, back, add}); }
// rv16stk_i: I_cop16(wregC,v16ram16)
int _action_2_rule_967(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, wc, banked, right, k1_k0, back, logic}); }
// rv16stk_i: I_cop16(wregC,v16stk_i)
int _action_2_rule_968(pcodell_t *n) { return ga_cop16(n, {carry_into, frame, wc, frame, right, k1_k0, back, add}); }
// rv16stk_i: I_cop16(wregC,v16stk_i)
int _action_2_rule_969(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, wc, frame, right, k1_k0, back, ior}); }
// rv16stk_i: I_cop16(wregC,v16stk_i)
int _action_2_rule_970(pcodell_t *n) { return ga_cop16(n, {carry_logic, frame, wc, frame, right, k1_k0, back, and_xor}); }
// rv16stk_i: I_cop16(wregC,marg16)
int _action_2_rule_971(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, wc, marg, left, k1_k0, back, add}); }
// rv16stk_i: I_cop16(wregC,marg16)
int _action_2_rule_972(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, wc, marg, left, k1_k0, back, logic}); }
// rv16stk_i: I_cop16(marg16,s16ram8)
int _action_2_rule_973(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, prod, right}); }
// rv16stk_i: I_cop16(marg16,v16ram8)
int _action_2_rule_974(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, access, right, k1_k0}); }
// rv16stk_i: I_cop16(marg16,v16ram16)
int _action_2_rule_975(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, banked, right, k1_k0}); }
// rv16stk_i: I_cop16(marg16,v16stk_i)
int _action_2_rule_976(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, frame, right, k1_k0}); }
// rv16stk_i: I_cop16(marg16,wregC)
int _action_2_rule_977(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, marg, wc, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(marg16,wregC)
int _action_2_rule_978(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, marg, wc, left, k0_k1, back, logic}); }
// rv16stk_i: I_cop16(marg16,wregZE)
int _action_2_rule_979(pcodell_t *n) { return ga_cop16(n, {pushed_w, frame, marg, wze}); }
// rv16stk_i: I_cop16(marg16,rv16tblptr)
int _action_2_rule_980(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, tblptr, right}); }
// rv16stk_i: I_cop16(marg16,rv16fsr0)
int _action_2_rule_981(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, fsr0, right}); }
// rv16stk_i: I_cop16(marg16,gcnst)
int _action_2_rule_982(pcodell_t *n) { return ga_cop16(n, {crossed, frame, marg, gcnst, right}); }
// rv16stk_i: I_cop16(marg16,I_CNST16)
int _action_2_rule_983(pcodell_t *n) { return ga_cop16(n, {pair, frame, marg, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(rv16tblptr,v16ram8)
int _action_2_rule_984(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, access, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16tblptr,v16ram16)
int _action_2_rule_985(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, banked, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16tblptr,v16stk_i)
int _action_2_rule_986(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, frame, right, k1_k0}); }
// rv16stk_i: I_cop16(rv16tblptr,marg16)
int _action_2_rule_987(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, marg, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16tblptr,gcnst)
int _action_2_rule_988(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, gcnst, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16tblptr,I_CNST16)
int _action_2_rule_989(pcodell_t *n) { return ga_cop16(n, {pair, frame, tblptr, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(rv16fsr0,v16ram8)
int _action_2_rule_990(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, access, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16fsr0,v16ram16)
int _action_2_rule_991(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, banked, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16fsr0,v16stk_i)
int _action_2_rule_992(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, frame, right, k1_k0}); }
// rv16stk_i: I_cop16(rv16fsr0,marg16)
int _action_2_rule_993(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, marg, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16fsr0,gcnst)
int _action_2_rule_994(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, gcnst, left, k1_k0}); }
// rv16stk_i: I_cop16(rv16fsr0,I_CNST16)
int _action_2_rule_995(pcodell_t *n) { return ga_cop16(n, {pair, frame, fsr0, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(gcnst,v16stk_i)
int _action_2_rule_996(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, frame, right}); }
// rv16stk_i: I_cop16(gcnst,s16ram8)
int _action_2_rule_997(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, prod, right}); }
// rv16stk_i: I_cop16(gcnst,v16ram8)
int _action_2_rule_998(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, access, right}); }
// rv16stk_i: I_cop16(gcnst,v16ram16)
int _action_2_rule_999(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, banked, right}); }
// rv16stk_i: I_cop16(gcnst,marg16)
int _action_2_rule_1000(pcodell_t *n) { return ga_cop16(n, {crossed, frame, gcnst, marg}); }
// rv16stk_i: I_cop16(gcnst,rv16tblptr)
int _action_2_rule_1001(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, tblptr, right}); }
// rv16stk_i: I_cop16(gcnst,rv16fsr0)
int _action_2_rule_1002(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, fsr0, right}); }
// rv16stk_i: I_cop16(I_CNST16,s16ram8)
int _action_2_rule_1003(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, prod, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,v16ram8)
int _action_2_rule_1004(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, access, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,v16ram16)
int _action_2_rule_1005(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, banked, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,v16stk_i)
int _action_2_rule_1006(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, frame, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,marg16)
int _action_2_rule_1007(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, marg, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,rv16tblptr)
int _action_2_rule_1008(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, tblptr, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,rv16fsr0)
int _action_2_rule_1009(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, fsr0, right, k0_k1, back, add}); }
// rv16stk_i: I_cop16(rv16stk_i,gcnst)
int _action_2_rule_1010(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, gcnst, left, k1_k0}); }
// rv16stk_i: I_cop16(gcnst,rv16stk_i)
int _action_2_rule_1011(pcodell_t *n) { return ga_cop16(n, {pair, frame, gcnst, frame, right}); }
// rv16stk_i: I_cop16(rv16stk_i,I_CNST16)
int _action_2_rule_1012(pcodell_t *n) { return ga_cop16(n, {pair, frame, frame, one, left, k0_k1, back, add}); }
// rv16stk_i: I_cop16(I_CNST16,rv16stk_i)
int _action_2_rule_1013(pcodell_t *n) { return ga_cop16(n, {pair, frame, one, frame, right, k0_k1, back, add}); }
