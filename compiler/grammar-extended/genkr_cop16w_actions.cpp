// Pass-2 actions of the 16-bit add, and, or and exclusive or with a byte in
// W (zero-extended, or with the carry as its ninth bit), a general
// constant, the constant 1 of an increment or 0xFFFF of an and, or an
// operand pushed on the software stack, into a target in access or banked
// RAM, and of two zero-extended bytes combined into W: one row of the
// family's table each.
#include "grammar-extended/genkr_cop16.h"

using namespace cop16_rows;

// rv16ram8: I_cop16(v16stk_i,wregZE)
int _action_2_rule_830(pcodell_t *n) { return ga_cop16(n, {zext, access, frame, wze}); }
// rv16ram8: I_cop16(wregZE,v16stk_i)
int _action_2_rule_831(pcodell_t *n) { return ga_cop16(n, {zext, access, wze, frame, right, k1_k0}); }
// rv16ram16: I_cop16(v16stk_i,wregZE)
int _action_2_rule_832(pcodell_t *n) { return ga_cop16(n, {zext, banked, frame, wze}); }
// rv16ram16: I_cop16(wregZE,v16stk_i)
int _action_2_rule_833(pcodell_t *n) { return ga_cop16(n, {zext, banked, wze, frame, right, k1_k0}); }
// wregC: I_cop16(I_C8TO16U(v8stk_i),I_C8TO16U(v8stk_i))
int _action_2_rule_834(pcodell_t *n) { return ga_cop16(n, {pair, wc, frame, frame, left, k0_k1, back, add}); }
// wregZE: I_cop16(I_C8TO16U(v8stk_i),I_C8TO16U(v8stk_i))
int _action_2_rule_835(pcodell_t *n) { return ga_cop16(n, {pair, wze, frame, frame, left, k0_k1, back, logic}); }
// wregC: I_cop16(I_C8TO16U(v8ram16),I_C8TO16U(wreg))
int _action_2_rule_836(pcodell_t *n) { return ga_cop16(n, {pair, wc, banked, wze, left, k0_k1, back, add}); }
// wregZE: I_cop16(I_C8TO16U(v8ram16),I_C8TO16U(wreg))
int _action_2_rule_837(pcodell_t *n) { return ga_cop16(n, {pair, wze, banked, wze, left, k0_k1, back, logic}); }
// wregC: I_cop16(I_C8TO16U(wreg),I_C8TO16U(v8ram16))
int _action_2_rule_838(pcodell_t *n) { return ga_cop16(n, {pair, wc, wze, banked, right, k1_k0, back, add}); }
// wregZE: I_cop16(I_C8TO16U(wreg),I_C8TO16U(v8ram16))
int _action_2_rule_839(pcodell_t *n) { return ga_cop16(n, {pair, wze, wze, banked, right, k1_k0, back, logic}); }
// rv16ram8: I_cop16(v16ram16,wregC)
int _action_2_rule_840(pcodell_t *n) { return ga_cop16(n, {carry_into, access, banked, wc, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_841(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, access, wc, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(v16ram8,wregC)
int _action_2_rule_842(pcodell_t *n) { return ga_cop16(n, {carry_into, access, access, wc, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(v16ram16,wregC)
int _action_2_rule_843(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, banked, wc, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(v16stk_i,wregC)
int _action_2_rule_844(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, frame, wc, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(v16ram16,wregC)
int _action_2_rule_845(pcodell_t *n) { return ga_cop16(n, {carry_into, access, banked, wc, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(v16stk_i,wregC)
int _action_2_rule_846(pcodell_t *n) { return ga_cop16(n, {carry_into, access, frame, wc, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(wregC,v16ram16)
int _action_2_rule_847(pcodell_t *n) { return ga_cop16(n, {carry_into, access, wc, banked, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_848(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, wc, access, right, k1_k0, back, add}); }
// rv16ram8: I_cop16(wregC,v16ram8)
int _action_2_rule_849(pcodell_t *n) { return ga_cop16(n, {carry_into, access, wc, access, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(wregC,v16ram16)
int _action_2_rule_850(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, wc, banked, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(wregC,v16stk_i)
int _action_2_rule_851(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, wc, frame, right, k1_k0, back, add}); }
// rv16ram8: I_cop16(wregC,v16stk_i)
int _action_2_rule_852(pcodell_t *n) { return ga_cop16(n, {carry_into, access, wc, frame, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_853(pcodell_t *n) { return ga_cop16(n, {zext, banked, access, wze, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(v16ram16,wregZE)
int _action_2_rule_854(pcodell_t *n) { return ga_cop16(n, {zext, banked, banked, wze, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_855(pcodell_t *n) { return ga_cop16(n, {carry_into, access, banked, wze, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_856(pcodell_t *n) { return ga_cop16(n, {zext, banked, wze, access, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_857(pcodell_t *n) { return ga_cop16(n, {zext, banked, wze, banked, right, k1_k0, back, add}); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_858(pcodell_t *n) { return ga_cop16(n, {carry_into, access, wze, banked, right, k1_k0, back, add}); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_859(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, access, wc, left, k0_k1, back, logic}); }
// rv16ram16: I_cop16(v16ram16,wregC)
int _action_2_rule_860(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, banked, wc, left, k0_k1, back, logic}); }
// rv16ram16: I_cop16(v16stk_i,wregC)
int _action_2_rule_861(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, frame, wc, left, k0_k1, back, logic}); }
// rv16ram8: I_cop16(v16ram16,wregC)
int _action_2_rule_862(pcodell_t *n) { return ga_cop16(n, {carry_logic, access, banked, wc, left, k0_k1, back, logic}); }
// rv16ram8: I_cop16(v16stk_i,wregC)
int _action_2_rule_863(pcodell_t *n) { return ga_cop16(n, {carry_logic, access, frame, wc, left, k0_k1, back, logic}); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_864(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, wc, access, right, k1_k0, back, logic}); }
// rv16ram16: I_cop16(wregC,v16ram16)
int _action_2_rule_865(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, wc, banked, right, k1_k0, back, logic}); }
// rv16ram16: I_cop16(wregC,v16stk_i)
int _action_2_rule_866(pcodell_t *n) { return ga_cop16(n, {carry_logic, banked, wc, frame, right, k1_k0, back, logic}); }
// rv16ram8: I_cop16(wregC,v16ram16)
int _action_2_rule_867(pcodell_t *n) { return ga_cop16(n, {carry_logic, access, wc, banked, right, k1_k0, back, logic}); }
// rv16ram8: I_cop16(wregC,v16stk_i)
int _action_2_rule_868(pcodell_t *n) { return ga_cop16(n, {carry_logic, access, wc, frame, right, k1_k0, back, logic}); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_869(pcodell_t *n) { return ga_cop16(n, {zext, banked, access, wze, left, k0_k1, back, logic}); }
// rv16ram16: I_cop16(v16ram16,wregZE)
int _action_2_rule_870(pcodell_t *n) { return ga_cop16(n, {zext, banked, banked, wze, left, k0_k1, back, logic}); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_871(pcodell_t *n) { return ga_cop16(n, {zext, access, banked, wze, left, k0_k1, back, logic}); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_872(pcodell_t *n) { return ga_cop16(n, {zext, banked, wze, access, right, k1_k0, back, logic}); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_873(pcodell_t *n) { return ga_cop16(n, {zext, banked, wze, banked, right, k1_k0, back, logic}); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_874(pcodell_t *n) { return ga_cop16(n, {zext, access, wze, banked, right, k1_k0, back, logic}); }
// wregC: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_875(pcodell_t *n) { return ga_cop16(n, {pair, wc, access, wze, left, k0_k1, back, add}); }
// wregC: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_876(pcodell_t *n) { return ga_cop16(n, {pair, wc, banked, wze, left, k0_k1, back, add}); }
// wregC: I_cop16(I_C8TO16U(v8stk_i),wregZE)
int _action_2_rule_877(pcodell_t *n) { return ga_cop16(n, {pair, wc, frame, wze, left, k0_k1, back, add}); }
// wregZE: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_878(pcodell_t *n) { return ga_cop16(n, {pair, wze, access, wze, left, k0_k1, back, logic}); }
// wregZE: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_879(pcodell_t *n) { return ga_cop16(n, {pair, wze, banked, wze, left, k0_k1, back, logic}); }
// wregZE: I_cop16(I_C8TO16U(v8stk_i),wregZE)
int _action_2_rule_880(pcodell_t *n) { return ga_cop16(n, {pair, wze, frame, wze, left, k0_k1, back, logic}); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_881(pcodell_t *n) { return ga_cop16(n, {pair, wc, wze, access, right, k1_k0, back, add}); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_882(pcodell_t *n) { return ga_cop16(n, {pair, wc, wze, banked, right, k1_k0, back, add}); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8stk_i))
int _action_2_rule_883(pcodell_t *n) { return ga_cop16(n, {pair, wc, wze, frame, right, k1_k0, back, add}); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_884(pcodell_t *n) { return ga_cop16(n, {pair, wze, wze, access, right, k1_k0, back, logic}); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_885(pcodell_t *n) { return ga_cop16(n, {pair, wze, wze, banked, right, k1_k0, back, logic}); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8stk_i))
int _action_2_rule_886(pcodell_t *n) { return ga_cop16(n, {pair, wze, wze, frame, right, k1_k0, back, logic}); }
// rv16ram8: I_cop16(v16ram8,gcnst)
int _action_2_rule_887(pcodell_t *n) { return ga_cop16(n, {gconst, access, access, gcnst, left, k1_k0}); }
// rv16ram8: I_cop16(v16ram16,gcnst)
int _action_2_rule_888(pcodell_t *n) { return ga_cop16(n, {gconst, access, banked, gcnst, left, k1_k0}); }
// rv16ram8: I_cop16(v16stk_i,gcnst)
int _action_2_rule_889(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, gcnst, left, k1_k0}); }
// rv16ram8: I_cop16(v16stk_i,I_CNST16)
int _action_2_rule_890(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, one, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(v16ram8,gcnst)
int _action_2_rule_891(pcodell_t *n) { return ga_cop16(n, {gconst, banked, access, gcnst, left, k1_k0}); }
// rv16ram16: I_cop16(v16ram16,gcnst)
int _action_2_rule_892(pcodell_t *n) { return ga_cop16(n, {gconst, banked, banked, gcnst, left, k1_k0}); }
// rv16ram16: I_cop16(v16stk_i,gcnst)
int _action_2_rule_893(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, gcnst, left, k1_k0}); }
// rv16ram16: I_cop16(v16stk_i,I_CNST16)
int _action_2_rule_894(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, one, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(gcnst,v16ram8)
int _action_2_rule_895(pcodell_t *n) { return ga_cop16(n, {gconst, access, gcnst, access}); }
// rv16ram8: I_cop16(gcnst,wregZE)
int _action_2_rule_896(pcodell_t *n) { return ga_cop16(n, {carry_into, access, gcnst, wze, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(gcnst,wregZE)
int _action_2_rule_897(pcodell_t *n) { return ga_cop16(n, {carry_into, banked, gcnst, wze, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(gcnst,v16ram16)
int _action_2_rule_898(pcodell_t *n) { return ga_cop16(n, {gconst, access, gcnst, banked}); }
// rv16ram8: I_cop16(gcnst,v16stk_i)
int _action_2_rule_899(pcodell_t *n) { return ga_cop16(n, {pair, access, gcnst, frame, right}); }
// rv16ram8: I_cop16(I_CNST16,v16stk_i)
int _action_2_rule_900(pcodell_t *n) { return ga_cop16(n, {pair, access, one, frame, right, k0_k1, back, add}); }
// rv16ram16: I_cop16(gcnst,v16ram8)
int _action_2_rule_901(pcodell_t *n) { return ga_cop16(n, {gconst, banked, gcnst, access}); }
// rv16ram16: I_cop16(gcnst,v16ram16)
int _action_2_rule_902(pcodell_t *n) { return ga_cop16(n, {gconst, banked, gcnst, banked}); }
// rv16ram16: I_cop16(gcnst,v16stk_i)
int _action_2_rule_903(pcodell_t *n) { return ga_cop16(n, {pair, banked, gcnst, frame, right}); }
// rv16ram16: I_cop16(I_CNST16,v16stk_i)
int _action_2_rule_904(pcodell_t *n) { return ga_cop16(n, {pair, banked, one, frame, right, k0_k1, back, add}); }
// rv16ram8: I_cop16(rv16ram8,gcnst)
int _action_2_rule_905(pcodell_t *n) { return ga_cop16(n, {gconst, access, access, gcnst, left, k1_k0}); }
// rv16ram16: I_cop16(rv16ram16,gcnst)
int _action_2_rule_906(pcodell_t *n) { return ga_cop16(n, {gconst, banked, banked, gcnst, left, k1_k0}); }
// rv16ram8: I_cop16(rv16ram8,I_CNST16)
int _action_2_rule_907(pcodell_t *n) { return ga_cop16(n, {keep, access, access, ones}); }
// rv16ram16: I_cop16(rv16ram16,I_CNST16)
int _action_2_rule_908(pcodell_t *n) { return ga_cop16(n, {keep, banked, banked, ones}); }
// rv16ram8: I_cop16(rv16ram8,I_CNST16)
int _action_2_rule_909(pcodell_t *n) { return ga_cop16(n, {pair, access, access, one, left, k0_k1, back, add}); }
// rv16ram16: I_cop16(rv16ram16,I_CNST16)
int _action_2_rule_910(pcodell_t *n) { return ga_cop16(n, {pair, banked, banked, one, left, k0_k1, back, add}); }
// rv16ram8: I_cop16(gcnst,rv16ram8)
int _action_2_rule_911(pcodell_t *n) { return ga_cop16(n, {gconst, access, gcnst, access}); }
// rv16ram16: I_cop16(gcnst,rv16ram16)
int _action_2_rule_912(pcodell_t *n) { return ga_cop16(n, {gconst, banked, gcnst, banked}); }
// rv16ram8: I_cop16(v16stk_i,marg16)
int _action_2_rule_913(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, marg}); }
// rv16ram16: I_cop16(v16stk_i,marg16)
int _action_2_rule_914(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, marg}); }
// rv16ram8: I_cop16(marg16,v16stk_i)
int _action_2_rule_915(pcodell_t *n) { return ga_cop16(n, {pair, access, marg, frame, right, k1_k0}); }
// rv16ram16: I_cop16(marg16,v16stk_i)
int _action_2_rule_916(pcodell_t *n) { return ga_cop16(n, {pair, banked, marg, frame, right, k1_k0}); }
