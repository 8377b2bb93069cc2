// Pass-2 actions of the 8-bit ordered compares (I_LT8S, I_LT8U, I_GT8S,
// I_GT8U): one row of the compare emitter each, naming the operator, the
// class of each operand (`zero` for the constant leaf 0) and the class the
// rule yields.
#include "grammar-extended/genkr_compare8.h"

using oc = operand_class;
constexpr order_op kLtS = order_op::lt_signed;
constexpr order_op kLtU = order_op::lt_unsigned;
constexpr order_op kGtS = order_op::gt_signed;
constexpr order_op kGtU = order_op::gt_unsigned;

// bcarry: I_LT8S(v8ram16,I_CNST8)
int _action_2_rule_1540(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram16, oc::zero, flag::carry}); }
// bcarry: I_LT8S(v8ram8,I_CNST8)
int _action_2_rule_1541(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram8, oc::zero, flag::carry}); }
// bncarry: I_LT8S(v8ram8,wreg)
int _action_2_rule_1542(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram8, oc::wreg}); }
// bncarry: I_LT8S(v8ram16,wreg)
int _action_2_rule_1543(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram16, oc::wreg}); }
// bnzero: I_LT8S(v8ram16,I_CNST8)
int _action_2_rule_1544(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram16, oc::zero, flag::nzero}); }
// bcarry: I_LT8S(v8stk_i,I_CNST8)
int _action_2_rule_1545(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::zero, flag::carry}); }
// bncarry: I_LT8S(I_CNST8,v8stk_i)
int _action_2_rule_1546(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::zero, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,marg8)
int _action_2_rule_1547(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::marg}); }
// bncarry: I_LT8S(marg8,v8stk_i)
int _action_2_rule_1548(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::marg, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,rv8fsr0)
int _action_2_rule_1549(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::fsr0}); }
// bncarry: I_LT8S(rv8fsr0,v8stk_i)
int _action_2_rule_1550(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::fsr0, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,rv8tblptr)
int _action_2_rule_1551(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::tblptr}); }
// bncarry: I_LT8S(rv8tblptr,v8stk_i)
int _action_2_rule_1552(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::tblptr, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,wreg)
int _action_2_rule_1553(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::wreg}); }
// bncarry: I_LT8S(wreg,v8stk_i)
int _action_2_rule_1554(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::wreg, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,v8stk_i)
int _action_2_rule_1555(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,v8ram8)
int _action_2_rule_1556(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::ram8}); }
// bncarry: I_LT8S(v8ram8,v8stk_i)
int _action_2_rule_1557(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram8, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,s8ram8)
int _action_2_rule_1558(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::ram8}); }
// bncarry: I_LT8S(s8ram8,v8stk_i)
int _action_2_rule_1559(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram8, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,v8ram16)
int _action_2_rule_1560(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::ram16}); }
// bncarry: I_LT8S(v8ram16,v8stk_i)
int _action_2_rule_1561(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::ram16, oc::stk}); }
// bncarry: I_LT8S(v8stk_i,gcnst)
int _action_2_rule_1562(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::stk, oc::gcnst}); }
// bncarry: I_LT8S(gcnst,v8stk_i)
int _action_2_rule_1563(pcodell_t *n) { return gc_compare8(n, {kLtS, oc::gcnst, oc::stk}); }
// bncarry: I_LT8U(v8ram8,wreg)
int _action_2_rule_1564(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::ram8, oc::wreg}); }
// bncarry: I_LT8U(v8ram16,wreg)
int _action_2_rule_1565(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::ram16, oc::wreg}); }
// bncarry: I_LT8U(v8stk_i,v8stk_i)
int _action_2_rule_1566(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,wreg)
int _action_2_rule_1567(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::wreg}); }
// bncarry: I_LT8U(wreg,v8stk_i)
int _action_2_rule_1568(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::wreg, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,marg8)
int _action_2_rule_1569(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::marg}); }
// bncarry: I_LT8U(marg8,v8stk_i)
int _action_2_rule_1570(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::marg, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,rv8fsr0)
int _action_2_rule_1571(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::fsr0}); }
// bncarry: I_LT8U(rv8fsr0,v8stk_i)
int _action_2_rule_1572(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::fsr0, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,rv8tblptr)
int _action_2_rule_1573(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::tblptr}); }
// bncarry: I_LT8U(rv8tblptr,v8stk_i)
int _action_2_rule_1574(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::tblptr, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,v8ram8)
int _action_2_rule_1575(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::ram8}); }
// bncarry: I_LT8U(v8ram8,v8stk_i)
int _action_2_rule_1576(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::ram8, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,s8ram8)
int _action_2_rule_1577(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::ram8}); }
// bncarry: I_LT8U(s8ram8,v8stk_i)
int _action_2_rule_1578(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::ram8, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,v8ram16)
int _action_2_rule_1579(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::ram16}); }
// bncarry: I_LT8U(v8ram16,v8stk_i)
int _action_2_rule_1580(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::ram16, oc::stk}); }
// bncarry: I_LT8U(v8stk_i,gcnst)
int _action_2_rule_1581(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::gcnst}); }
// bncarry: I_LT8U(gcnst,v8stk_i)
int _action_2_rule_1582(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::gcnst, oc::stk}); }
// bcarry: I_LT8U(v8stk_i,I_CNST8)
int _action_2_rule_1583(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::stk, oc::zero, flag::carry}); }
// bnzero: I_LT8U(I_CNST8,v8stk_i)
int _action_2_rule_1584(pcodell_t *n) { return gc_compare8(n, {kLtU, oc::zero, oc::stk, flag::nzero}); }
// bncarry: I_GT8S(v8ram8,wreg)
int _action_2_rule_1585(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::ram8, oc::wreg}); }
// bncarry: I_GT8S(v8ram16,wreg)
int _action_2_rule_1586(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::ram16, oc::wreg}); }
// bncarry: I_GT8S(v8stk_i,v8stk_i)
int _action_2_rule_1587(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,marg8)
int _action_2_rule_1588(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::marg}); }
// bncarry: I_GT8S(marg8,v8stk_i)
int _action_2_rule_1589(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::marg, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,rv8fsr0)
int _action_2_rule_1590(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::fsr0}); }
// bncarry: I_GT8S(rv8fsr0,v8stk_i)
int _action_2_rule_1591(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::fsr0, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,rv8tblptr)
int _action_2_rule_1592(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::tblptr}); }
// bncarry: I_GT8S(rv8tblptr,v8stk_i)
int _action_2_rule_1593(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::tblptr, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,wreg)
int _action_2_rule_1594(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::wreg}); }
// bncarry: I_GT8S(wreg,v8stk_i)
int _action_2_rule_1595(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::wreg, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,s8ram8)
int _action_2_rule_1596(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::ram8}); }
// bncarry: I_GT8S(s8ram8,v8stk_i)
int _action_2_rule_1597(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::ram8, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,v8ram8)
int _action_2_rule_1598(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::ram8}); }
// bncarry: I_GT8S(v8ram8,v8stk_i)
int _action_2_rule_1599(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::ram8, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,v8ram16)
int _action_2_rule_1600(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::ram16}); }
// bncarry: I_GT8S(v8ram16,v8stk_i)
int _action_2_rule_1601(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::ram16, oc::stk}); }
// bncarry: I_GT8S(v8stk_i,I_CNST8)
int _action_2_rule_1602(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::zero}); }
// bcarry: I_GT8S(I_CNST8,v8stk_i)
int _action_2_rule_1603(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::zero, oc::stk, flag::carry}); }
// bncarry: I_GT8S(v8stk_i,gcnst)
int _action_2_rule_1604(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::stk, oc::gcnst}); }
// bncarry: I_GT8S(gcnst,v8stk_i)
int _action_2_rule_1605(pcodell_t *n) { return gc_compare8(n, {kGtS, oc::gcnst, oc::stk}); }
// bncarry: I_GT8U(v8ram8,wreg)
int _action_2_rule_1606(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::ram8, oc::wreg}); }
// bncarry: I_GT8U(v8ram16,wreg)
int _action_2_rule_1607(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::ram16, oc::wreg}); }
// bncarry: I_GT8U(wreg,gcnst)
int _action_2_rule_1608(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::wreg, oc::gcnst}); }
// bncarry: I_GT8U(v8stk_i,v8stk_i)
int _action_2_rule_1609(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,marg8)
int _action_2_rule_1610(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::marg}); }
// bncarry: I_GT8U(marg8,v8stk_i)
int _action_2_rule_1611(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::marg, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,rv8fsr0)
int _action_2_rule_1612(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::fsr0}); }
// bncarry: I_GT8U(rv8fsr0,v8stk_i)
int _action_2_rule_1613(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::fsr0, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,rv8tblptr)
int _action_2_rule_1614(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::tblptr}); }
// bncarry: I_GT8U(rv8tblptr,v8stk_i)
int _action_2_rule_1615(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::tblptr, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,wreg)
int _action_2_rule_1616(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::wreg}); }
// bncarry: I_GT8U(wreg,v8stk_i)
int _action_2_rule_1617(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::wreg, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,v8ram8)
int _action_2_rule_1618(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::ram8}); }
// bncarry: I_GT8U(v8ram8,v8stk_i)
int _action_2_rule_1619(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::ram8, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,s8ram8)
int _action_2_rule_1620(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::ram8}); }
// bncarry: I_GT8U(s8ram8,v8stk_i)
int _action_2_rule_1621(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::ram8, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,v8ram16)
int _action_2_rule_1622(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::ram16}); }
// bncarry: I_GT8U(v8ram16,v8stk_i)
int _action_2_rule_1623(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::ram16, oc::stk}); }
// bncarry: I_GT8U(v8stk_i,gcnst)
int _action_2_rule_1624(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::gcnst}); }
// bncarry: I_GT8U(gcnst,v8stk_i)
int _action_2_rule_1625(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::gcnst, oc::stk}); }
// bnzero: I_GT8U(v8stk_i,I_CNST8)
int _action_2_rule_1626(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::stk, oc::zero, flag::nzero}); }
// bcarry: I_GT8U(I_CNST8,v8stk_i)
int _action_2_rule_1627(pcodell_t *n) { return gc_compare8(n, {kGtU, oc::zero, oc::stk, flag::carry}); }
