// Pass-2 actions of the 8-bit equality compares (Z set when equal) and zero
// tests (Z clear when not zero): one row of the byte-test emitter each.
#include "grammar-extended/genkr_branch.h"

using oc = operand_class;

// bzero: I_EQ8(v8ram8,wreg)
int _action_2_rule_1628(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::ram8, 0}); }
// bzero: I_EQ8(v8ram16,wreg)
int _action_2_rule_1629(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::ram16, 0}); }
// bzero: I_EQ8(v8stk_i,wreg)
int _action_2_rule_1630(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::stk, 0}); }
// bzero: I_EQ8(wreg,v8stk_i)
int _action_2_rule_1631(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::stk, 1}); }
// bzero: I_EQ8(wreg,v8ram8)
int _action_2_rule_1632(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::ram8, 1}); }
// bzero: I_EQ8(wreg,v8ram16)
int _action_2_rule_1633(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::ram16, 1}); }
// bzero: I_EQ8(wreg,gcnst)
int _action_2_rule_1634(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_w, oc::gcnst, 1}); }
// bzero: I_EQ8(rv8fsr0,I_CNST8)
int _action_2_rule_1635(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::fsr0, 0, side::right}); }
// bzero: I_EQ8(I_CNST8,rv8fsr0)
int _action_2_rule_1636(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::fsr0, 0, side::left}); }
// bzero: I_EQ8(v8ram8,I_CNST8)
int _action_2_rule_1637(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::ram8, 0, side::right}); }
// bzero: I_EQ8(I_CNST8,v8ram8)
int _action_2_rule_1638(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::ram8, 0, side::left}); }
// bzero: I_EQ8(v8ram16,I_CNST8)
int _action_2_rule_1639(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::ram16, 0, side::right}); }
// bzero: I_EQ8(I_CNST8,v8ram16)
int _action_2_rule_1640(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::ram16, 0, side::left}); }
// bzero: I_EQ8(v8stk_i,I_CNST8)
int _action_2_rule_1641(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::stk, 0, side::right}); }
// bzero: I_EQ8(I_CNST8,v8stk_i)
int _action_2_rule_1642(pcodell_t *n) { return gc_byte_test(n, {byte_test::equal_one, oc::stk, 0, side::left}); }
// bnzero: I_TST8(wreg)
int _action_2_rule_1643(pcodell_t *n) { return gc_byte_test(n, {byte_test::nonzero, oc::wreg}); }
// bnzero: I_TST8(v8ram8)
int _action_2_rule_1644(pcodell_t *n) { return gc_byte_test(n, {byte_test::nonzero, oc::ram8}); }
// bnzero: I_TST8(v8ram16)
int _action_2_rule_1645(pcodell_t *n) { return gc_byte_test(n, {byte_test::nonzero, oc::ram16}); }
// bnzero: I_TST8(v8stk_i)
int _action_2_rule_1646(pcodell_t *n) { return gc_byte_test(n, {byte_test::nonzero, oc::stk}); }
