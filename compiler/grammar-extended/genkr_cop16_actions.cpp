// Pass-2 actions of the 16-bit add, and, or and exclusive or of two
// operands in data memory, in the product registers, in the stack frame or
// behind FSR0 or TBLPTR, into a target in access or banked RAM, and of the
// low byte of such an operation left in W: one row of the family's table
// each.
//
// Where the target is the pointer register that an operand is read through
// (FSR0L, TBLPTRL), the banked-target rules keep the result away from it
// until the last read as their access-RAM twins do: a chain rule hands such
// a target to them. The low byte of a stack word and the product pair joins
// the product's code last, so that the stack operand's code cannot change
// PROD between the product and its use.
#include "grammar-extended/genkr_cop16.h"

using namespace cop16_rows;

// rv16ram16: I_cop16(v16ram16,v16ram16)
int _action_2_rule_757(pcodell_t *n) { return ga_cop16(n, {files, banked, banked, banked}); }
// rv16ram16: I_cop16(v16ram8,v16ram16)
int _action_2_rule_758(pcodell_t *n) { return ga_cop16(n, {files, banked, access, banked}); }
// rv16ram16: I_cop16(v16ram16,v16ram8)
int _action_2_rule_759(pcodell_t *n) { return ga_cop16(n, {files, banked, banked, access}); }
// rv16ram16: I_cop16(v16ram8,v16ram8)
int _action_2_rule_760(pcodell_t *n) { return ga_cop16(n, {files, banked, access, access}); }
// rv16ram8: I_cop16(v16ram16,v16ram16)
int _action_2_rule_761(pcodell_t *n) { return ga_cop16(n, {files, access, banked, banked}); }
// rv16ram8: I_cop16(v16ram8,v16ram16)
int _action_2_rule_762(pcodell_t *n) { return ga_cop16(n, {files, access, access, banked}); }
// rv16ram8: I_cop16(v16ram16,v16ram8)
int _action_2_rule_763(pcodell_t *n) { return ga_cop16(n, {files, access, banked, access}); }
// rv16ram8: I_cop16(v16ram8,v16ram8)
int _action_2_rule_764(pcodell_t *n) { return ga_cop16(n, {files, access, access, access}); }
// rv16ram16: I_cop16(v16ram16,s16ram8)
int _action_2_rule_765(pcodell_t *n) { return ga_cop16(n, {files, banked, banked, prod}); }
// rv16ram16: I_cop16(v16ram8,s16ram8)
int _action_2_rule_766(pcodell_t *n) { return ga_cop16(n, {files, banked, access, prod}); }
// rv16ram8: I_cop16(v16ram16,s16ram8)
int _action_2_rule_767(pcodell_t *n) { return ga_cop16(n, {files, access, banked, prod}); }
// rv16ram8: I_cop16(v16ram8,s16ram8)
int _action_2_rule_768(pcodell_t *n) { return ga_cop16(n, {files, access, access, prod}); }
// rv16ram16: I_cop16(s16ram8,v16ram16)
int _action_2_rule_769(pcodell_t *n) { return ga_cop16(n, {files, banked, prod, banked, left, k1_k0}); }
// rv16ram16: I_cop16(s16ram8,v16ram8)
int _action_2_rule_770(pcodell_t *n) { return ga_cop16(n, {files, banked, prod, access, left, k1_k0}); }
// rv16ram8: I_cop16(s16ram8,v16ram16)
int _action_2_rule_771(pcodell_t *n) { return ga_cop16(n, {files, access, prod, banked, left, k1_k0}); }
// rv16ram8: I_cop16(s16ram8,v16ram8)
int _action_2_rule_772(pcodell_t *n) { return ga_cop16(n, {files, access, prod, access, left, k1_k0}); }
// rv16ram8: I_cop16(v16ram8,rv16fsr0)
int _action_2_rule_773(pcodell_t *n) { return ga_cop16(n, {files, access, access, fsr0}); }
// rv16ram8: I_cop16(v16ram16,rv16fsr0)
int _action_2_rule_774(pcodell_t *n) { return ga_cop16(n, {files, access, banked, fsr0}); }
// rv16ram8: I_cop16(v16stk_i,rv16fsr0)
int _action_2_rule_775(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, fsr0}); }
// rv16ram16: I_cop16(v16ram8,rv16fsr0)
int _action_2_rule_776(pcodell_t *n) { return ga_cop16(n, {files, banked, access, fsr0}); }
// rv16ram16: I_cop16(v16ram16,rv16fsr0)
int _action_2_rule_777(pcodell_t *n) { return ga_cop16(n, {files, banked, banked, fsr0}); }
// rv16ram16: I_cop16(v16stk_i,rv16fsr0)
int _action_2_rule_778(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, fsr0}); }
// rv16ram8: I_cop16(rv16fsr0,v16ram8)
int _action_2_rule_779(pcodell_t *n) { return ga_cop16(n, {files, access, fsr0, access, left, k1_k0}); }
// rv16ram8: I_cop16(rv16fsr0,v16ram16)
int _action_2_rule_780(pcodell_t *n) { return ga_cop16(n, {files, access, fsr0, banked, left, k1_k0}); }
// rv16ram8: I_cop16(rv16fsr0,v16stk_i)
int _action_2_rule_781(pcodell_t *n) { return ga_cop16(n, {pair, access, fsr0, frame, right, k1_k0}); }
// rv16ram16: I_cop16(rv16fsr0,v16ram8)
int _action_2_rule_782(pcodell_t *n) { return ga_cop16(n, {files, banked, fsr0, access, left, k1_k0}); }
// rv16ram16: I_cop16(rv16fsr0,v16ram16)
int _action_2_rule_783(pcodell_t *n) { return ga_cop16(n, {files, banked, fsr0, banked, left, k1_k0}); }
// rv16ram16: I_cop16(rv16fsr0,v16stk_i)
int _action_2_rule_784(pcodell_t *n) { return ga_cop16(n, {pair, banked, fsr0, frame, right, k1_k0}); }
// rv16ram8: I_cop16(rv16tblptr,v16ram8)
int _action_2_rule_785(pcodell_t *n) { return ga_cop16(n, {pair, access, tblptr, access, right, k1_k0, past}); }
// rv16ram16: I_cop16(rv16tblptr,v16ram16)
int _action_2_rule_786(pcodell_t *n) { return ga_cop16(n, {pair, banked, tblptr, banked, right, k1_k0, past}); }
// rv16ram8: I_cop16(v16ram8,rv16tblptr)
int _action_2_rule_787(pcodell_t *n) { return ga_cop16(n, {pair, access, access, tblptr, left, k0_k1, past}); }
// rv16ram8: I_cop16(v16stk_i,rv16tblptr)
int _action_2_rule_788(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, tblptr}); }
// rv16ram8: I_cop16(rv16tblptr,v16stk_i)
int _action_2_rule_789(pcodell_t *n) { return ga_cop16(n, {pair, access, tblptr, frame, right, k1_k0}); }
// rv16ram16: I_cop16(v16ram16,rv16tblptr)
int _action_2_rule_790(pcodell_t *n) { return ga_cop16(n, {pair, banked, banked, tblptr, left, k0_k1, past}); }
// rv16ram16: I_cop16(v16stk_i,rv16tblptr)
int _action_2_rule_791(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, tblptr}); }
// rv16ram16: I_cop16(rv16tblptr,v16stk_i)
int _action_2_rule_792(pcodell_t *n) { return ga_cop16(n, {pair, banked, tblptr, frame, right, k1_k0}); }
// rv16ram8: I_cop16(v16stk_i,v16ram8)
int _action_2_rule_793(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, access, right, k1_k0}); }
// rv16ram8: I_cop16(v16stk_i,v16ram16)
int _action_2_rule_794(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, banked}); }
// rv16ram8: I_cop16(v16stk_i,v16stk_i)
int _action_2_rule_795(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, frame, right}); }
// rv16ram8: I_cop16(v16stk_i,s16ram8)
int _action_2_rule_796(pcodell_t *n) { return ga_cop16(n, {pair, access, frame, prod, right}); }
// rv16ram16: I_cop16(v16stk_i,v16ram8)
int _action_2_rule_797(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, access, right}); }
// rv16ram16: I_cop16(v16stk_i,v16ram16)
int _action_2_rule_798(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, banked, right, k1_k0}); }
// rv16ram16: I_cop16(v16stk_i,v16stk_i)
int _action_2_rule_799(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, frame, right}); }
// rv16ram16: I_cop16(v16stk_i,s16ram8)
int _action_2_rule_800(pcodell_t *n) { return ga_cop16(n, {pair, banked, frame, prod, right}); }
// rv16ram8: I_cop16(v16ram8,v16stk_i)
int _action_2_rule_801(pcodell_t *n) { return ga_cop16(n, {pair, access, access, frame}); }
// rv16ram8: I_cop16(v16ram16,v16stk_i)
int _action_2_rule_802(pcodell_t *n) { return ga_cop16(n, {pair, access, banked, frame}); }
// rv16ram8: I_cop16(s16ram8,v16stk_i)
int _action_2_rule_803(pcodell_t *n) { return ga_cop16(n, {pair, access, prod, frame, left, k1_k0}); }
// rv16ram16: I_cop16(v16ram8,v16stk_i)
int _action_2_rule_804(pcodell_t *n) { return ga_cop16(n, {pair, banked, access, frame}); }
// rv16ram16: I_cop16(v16ram16,v16stk_i)
int _action_2_rule_805(pcodell_t *n) { return ga_cop16(n, {pair, banked, banked, frame}); }
// rv16ram16: I_cop16(s16ram8,v16stk_i)
int _action_2_rule_806(pcodell_t *n) { return ga_cop16(n, {pair, banked, prod, frame, left, k1_k0}); }
// wreg: I_C16TO8(I_cop16(v16ram16,v16ram16))
int _action_2_rule_807(pcodell_t *n) { return ga_cop16(n, {files, low, banked, banked}); }
// wreg: I_C16TO8(I_cop16(v16ram8,v16ram16))
int _action_2_rule_808(pcodell_t *n) { return ga_cop16(n, {files, low, access, banked}); }
// wreg: I_C16TO8(I_cop16(v16ram16,v16ram8))
int _action_2_rule_809(pcodell_t *n) { return ga_cop16(n, {files, low, banked, access}); }
// wreg: I_C16TO8(I_cop16(v16ram8,v16ram8))
int _action_2_rule_810(pcodell_t *n) { return ga_cop16(n, {files, low, access, access}); }
// wreg: I_C16TO8(I_cop16(v16ram8,icnst))
int _action_2_rule_811(pcodell_t *n) { return ga_cop16(n, {literal, low, access, icnst, left, k1_k0}); }
// wreg: I_C16TO8(I_cop16(v16ram16,icnst))
int _action_2_rule_812(pcodell_t *n) { return ga_cop16(n, {literal, low, banked, icnst, left, k1_k0}); }
// wreg: I_C16TO8(I_cop16(icnst,v16ram8))
int _action_2_rule_813(pcodell_t *n) { return ga_cop16(n, {literal, low, icnst, access}); }
// wreg: I_C16TO8(I_cop16(icnst,v16ram16))
int _action_2_rule_814(pcodell_t *n) { return ga_cop16(n, {literal, low, icnst, banked}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,v16stk_i))
int _action_2_rule_815(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, frame, left, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,s16ram8))
int _action_2_rule_816(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, prod}); }
// wreg_Z: I_C16TO8(I_cop16(s16ram8,v16stk_i))
int _action_2_rule_817(pcodell_t *n) { return ga_cop16(n, {pair, low, prod, frame, right, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,v16ram8))
int _action_2_rule_818(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, access, left, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16ram8,v16stk_i))
int _action_2_rule_819(pcodell_t *n) { return ga_cop16(n, {pair, low, access, frame, right}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,v16ram16))
int _action_2_rule_820(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, banked, left, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16ram16,v16stk_i))
int _action_2_rule_821(pcodell_t *n) { return ga_cop16(n, {pair, low, banked, frame, right}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,rv16tblptr))
int _action_2_rule_822(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, tblptr}); }
// wreg_Z: I_C16TO8(I_cop16(rv16tblptr,v16stk_i))
int _action_2_rule_823(pcodell_t *n) { return ga_cop16(n, {pair, low, tblptr, frame, right, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,rv16fsr0))
int _action_2_rule_824(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, fsr0}); }
// wreg_Z: I_C16TO8(I_cop16(rv16fsr0,v16stk_i))
int _action_2_rule_825(pcodell_t *n) { return ga_cop16(n, {pair, low, fsr0, frame, right, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,gcnst))
int _action_2_rule_826(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, gcnst, left, k1_k0}); }
// wreg_Z: I_C16TO8(I_cop16(gcnst,v16stk_i))
int _action_2_rule_827(pcodell_t *n) { return ga_cop16(n, {pair, low, gcnst, frame, right}); }
// wreg_Z: I_C16TO8(I_cop16(v16stk_i,I_CNST16))
int _action_2_rule_828(pcodell_t *n) { return ga_cop16(n, {pair, low, frame, one, left, k0_k1, back, add}); }
// wreg_Z: I_C16TO8(I_cop16(I_CNST16,v16stk_i))
int _action_2_rule_829(pcodell_t *n) { return ga_cop16(n, {pair, low, one, frame, right, k0_k1, back, add}); }
