// Pass-2 actions of the 24-bit compares and tests (I_LT24U, I_LT24S,
// I_GT24U, I_GT24S, I_EQ24, I_TST24): one row of the wide compare emitter
// each, naming the operator, whether it is signed, the width, where each
// operand lies (`zero` for the constant leaf 0), and the order of the
// sequence where a rule departs from the plain one.
#include "grammar-extended/genkr_compare_wide.h"

// Binds grammar rules for 24-bit compares to the shared wide emitter: each action passes its node
// and a braced row to gc_compare_wide and returns that call's int unchanged. The actions hold no
// state and do not call one another, so what separates two rules is only the row. Its places are
// positional: operator, signedness, width in bytes (3 throughout), left operand, right operand.
// Both operands come from the same cwide set, so exchanging them still compiles but reverses an
// ordered compare; I_LT24U(v24stk_i,v24ram8) must stay stk then ram8.
constexpr wide_op kLt = wide_op::lt;
// Greater-than rows keep the operands in the order of the rule's pattern and are not rewritten as
// less-than with the sides exchanged. I_GT24U(v24stk_i,v24ram8) is passed as stk, ram8, and the
// operator alone tells the emitter which side has to be larger; exchanging the operands here as
// well would turn the relation round. The signed greater-than rows are not an exact mirror of the
// signed less-than ones: I_GT24S(v24stk_i,icnst) has a row, while I_LT24S(icnst,v24stk_i) has
// none, so one set cannot be derived from the other.
constexpr wide_op kGt = wide_op::gt;
// Equality gives the same answer whichever side an operand is on, yet both orders have rows, such
// as ram8 with stk and stk with ram8, because the row must say which kid lies where. The rules
// yield bzero, the opposite sense of the bnzero that the test rules yield, so an equality row
// cannot stand in for a test row.
constexpr wide_op kEq = wide_op::eq;
// Test rows stop after the left operand, so the row's remaining member takes its default instead
// of naming a second location. That is not the same as passing cwide::zero, which stands for a
// constant leaf that is really in the pattern, as in I_GT24U(v24stk_i,I_CNST24). The two can share
// a result class all the same: for an unsigned value, x > 0 and 0 < x hold exactly when x is not
// 0, so those rules yield bnzero just as the tests do.
constexpr wide_op kTst = wide_op::tst;
// Signedness changes the order, not the bytes: 0xFFFFFF against 0x000001 is -1 < 1 when signed,
// but 16777215 > 1 when unsigned. It is separate from how W is widened, which the operand names:
// with W = 0x80, wreg_ze stands for 0x000080 (128) and wreg_sx for 0xFFFF80 (-128), and signed
// rows use both. Against 0, a signed x < 0 depends only on bit 23, true for 0x800000 and false for
// 0x7FFFFF. The class there also depends on the location: I_LT24S gives bnzero for v24ram16 but
// bcarry for v24stk_i, so those two rows are not interchangeable.
constexpr bool kSigned = true;
// Besides the I_LT24U and I_GT24U rows, the equality and test rows pass this too, since whether
// bytes match or are all 0 does not depend on a sign. There it says nothing about the operands:
// I_EQ24 still has rows with the sign-extended wreg_sx, while the unsigned ordered rows take W
// only as wreg_ze. With an unsigned order, x < 0 and 0 > x can never hold, yet both have rows of
// their own, with the class bcarry where the ordinary ordered rows have bncarry.
constexpr bool kUnsigned = false;

// bncarry: I_LT24U(v24ram8,v24ram8)
int _action_2_rule_1979(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::ram8}); }
// bncarry: I_LT24U(v24ram16,v24ram8)
int _action_2_rule_1980(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::ram8}); }
// bncarry: I_LT24U(v24ram8,v24ram16)
int _action_2_rule_1981(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::ram16}); }
// bncarry: I_LT24U(v24ram16,v24ram16)
int _action_2_rule_1982(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::ram16}); }
// bncarry: I_LT24U(rv24fsr0,v24ram8)
int _action_2_rule_1983(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::fsr0, cwide::ram8}); }
// bncarry: I_LT24U(v24ram8,rv24fsr0)
int _action_2_rule_1984(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::fsr0}); }
// bncarry: I_LT24U(rv24fsr0,v24ram16)
int _action_2_rule_1985(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::fsr0, cwide::ram16}); }
// bncarry: I_LT24U(v24ram16,rv24fsr0)
int _action_2_rule_1986(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::fsr0}); }
// bncarry: I_LT24U(rv24tblptr,v24ram8)
int _action_2_rule_1987(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::tblptr, cwide::ram8}); }
// bncarry: I_LT24U(v24ram8,rv24tblptr)
int _action_2_rule_1988(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::tblptr}); }
// bncarry: I_LT24U(rv24tblptr,v24ram16)
int _action_2_rule_1989(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::tblptr, cwide::ram16}); }
// bncarry: I_LT24U(v24ram16,rv24tblptr)
int _action_2_rule_1990(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::tblptr}); }
// bncarry: I_LT24U(v24ram8,icnst)
int _action_2_rule_1991(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::icnst}); }
// bncarry: I_LT24U(v24ram16,icnst)
int _action_2_rule_1992(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::icnst}); }
// bncarry: I_LT24U(rv24fsr0,icnst)
int _action_2_rule_1993(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::fsr0, cwide::icnst}); }
// bncarry: I_LT24U(rv24tblptr,icnst)
int _action_2_rule_1994(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::tblptr, cwide::icnst}); }
// bncarry: I_LT24U(icnst,v24ram8)
int _action_2_rule_1995(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::icnst, cwide::ram8}); }
// bncarry: I_LT24U(icnst,v24ram16)
int _action_2_rule_1996(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::icnst, cwide::ram16}); }
// bncarry: I_LT24U(icnst,rv24fsr0)
int _action_2_rule_1997(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::icnst, cwide::fsr0}); }
// bncarry: I_LT24U(icnst,rv24tblptr)
int _action_2_rule_1998(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::icnst, cwide::tblptr}); }
// bncarry: I_LT24U(v24stk_i,v24stk_i)
int _action_2_rule_1999(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,v24ram8)
int _action_2_rule_2000(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::ram8}); }
// bncarry: I_LT24U(v24ram8,v24stk_i)
int _action_2_rule_2001(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram8, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,v24ram16)
int _action_2_rule_2002(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::ram16}); }
// bncarry: I_LT24U(v24ram16,v24stk_i)
int _action_2_rule_2003(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::ram16, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,marg24)
int _action_2_rule_2004(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::marg}); }
// bncarry: I_LT24U(marg24,v24stk_i)
int _action_2_rule_2005(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::marg, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,rv24fsr0)
int _action_2_rule_2006(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::fsr0}); }
// bncarry: I_LT24U(rv24fsr0,v24stk_i)
int _action_2_rule_2007(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::fsr0, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,rv24tblptr)
int _action_2_rule_2008(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::tblptr}); }
// bncarry: I_LT24U(rv24tblptr,v24stk_i)
int _action_2_rule_2009(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::tblptr, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,gcnst)
int _action_2_rule_2010(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::gcnst}); }
// bncarry: I_LT24U(gcnst,v24stk_i)
int _action_2_rule_2011(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::gcnst, cwide::stk}); }
// bncarry: I_LT24U(v24stk_i,wregZE)
int _action_2_rule_2012(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_LT24U(wregZE,v24stk_i)
int _action_2_rule_2013(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::wreg_ze, cwide::stk}); }
// bcarry: I_LT24U(v24stk_i,I_CNST24)
int _action_2_rule_2014(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::stk, cwide::zero}); }
// bnzero: I_LT24U(I_CNST24,v24stk_i)
int _action_2_rule_2015(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 3, cwide::zero, cwide::stk}); }
// bncarry: I_LT24S(v24ram8,v24ram8)
int _action_2_rule_2016(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram8, cwide::ram8}); }
// bncarry: I_LT24S(v24ram16,v24ram8)
int _action_2_rule_2017(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram16, cwide::ram8}); }
// bncarry: I_LT24S(v24ram8,v24ram16)
int _action_2_rule_2018(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram8, cwide::ram16}); }
// bncarry: I_LT24S(v24ram16,v24ram16)
int _action_2_rule_2019(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram16, cwide::ram16}); }
// bncarry: I_LT24S(rv24fsr0,v24ram8)
int _action_2_rule_2020(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::fsr0, cwide::ram8}); }
// bncarry: I_LT24S(rv24fsr0,v24ram16)
int _action_2_rule_2021(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::fsr0, cwide::ram16}); }
// bncarry: I_LT24S(v24ram8,icnst)
int _action_2_rule_2022(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram8, cwide::icnst}); }
// bncarry: I_LT24S(v24ram16,icnst)
int _action_2_rule_2023(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram16, cwide::icnst}); }
// bncarry: I_LT24S(rv24fsr0,icnst)
int _action_2_rule_2024(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::fsr0, cwide::icnst}); }
// bncarry: I_LT24S(icnst,v24ram8)
int _action_2_rule_2025(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::icnst, cwide::ram8}); }
// bncarry: I_LT24S(icnst,v24ram16)
int _action_2_rule_2026(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::icnst, cwide::ram16}); }
// bnzero: I_LT24S(v24ram16,I_CNST24)
int _action_2_rule_2027(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram16, cwide::zero}); }
// bncarry: I_LT24S(v24stk_i,v24stk_i)
int _action_2_rule_2028(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,marg24)
int _action_2_rule_2029(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::marg}); }
// bncarry: I_LT24S(marg24,v24stk_i)
int _action_2_rule_2030(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::marg, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,rv24tblptr)
int _action_2_rule_2031(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::tblptr}); }
// bncarry: I_LT24S(rv24tblptr,v24stk_i)
int _action_2_rule_2032(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::tblptr, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,rv24fsr0)
int _action_2_rule_2033(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::fsr0}); }
// bncarry: I_LT24S(rv24fsr0,v24stk_i)
int _action_2_rule_2034(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::fsr0, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,v24ram8)
int _action_2_rule_2035(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::ram8}); }
// bncarry: I_LT24S(v24ram8,v24stk_i)
int _action_2_rule_2036(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram8, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,v24ram16)
int _action_2_rule_2037(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::ram16}); }
// bncarry: I_LT24S(v24ram16,v24stk_i)
int _action_2_rule_2038(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::ram16, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,gcnst)
int _action_2_rule_2039(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::gcnst}); }
// bncarry: I_LT24S(gcnst,v24stk_i)
int _action_2_rule_2040(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::gcnst, cwide::stk}); }
// bcarry: I_LT24S(v24stk_i,I_CNST24)
int _action_2_rule_2041(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::zero}); }
// bncarry: I_LT24S(v24stk_i,I_C8TO24S(wreg))
int _action_2_rule_2042(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::wreg_sx}); }
// bncarry: I_LT24S(I_C8TO24S(wreg),v24stk_i)
int _action_2_rule_2043(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::wreg_sx, cwide::stk}); }
// bncarry: I_LT24S(v24stk_i,wregZE)
int _action_2_rule_2044(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_LT24S(wregZE,v24stk_i)
int _action_2_rule_2045(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 3, cwide::wreg_ze, cwide::stk}); }
// bncarry: I_GT24U(v24ram8,v24ram8)
int _action_2_rule_2046(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::ram8}); }
// bncarry: I_GT24U(v24ram16,v24ram8)
int _action_2_rule_2047(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::ram8}); }
// bncarry: I_GT24U(v24ram8,v24ram16)
int _action_2_rule_2048(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::ram16}); }
// bncarry: I_GT24U(v24ram16,v24ram16)
int _action_2_rule_2049(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::ram16}); }
// bncarry: I_GT24U(rv24fsr0,v24ram8)
int _action_2_rule_2050(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::fsr0, cwide::ram8}); }
// bncarry: I_GT24U(v24ram8,rv24fsr0)
int _action_2_rule_2051(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::fsr0}); }
// bncarry: I_GT24U(rv24fsr0,v24ram16)
int _action_2_rule_2052(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::fsr0, cwide::ram16}); }
// bncarry: I_GT24U(v24ram16,rv24fsr0)
int _action_2_rule_2053(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::fsr0}); }
// bncarry: I_GT24U(rv24tblptr,v24ram8)
int _action_2_rule_2054(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::tblptr, cwide::ram8}); }
// bncarry: I_GT24U(v24ram8,rv24tblptr)
int _action_2_rule_2055(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::tblptr}); }
// bncarry: I_GT24U(rv24tblptr,v24ram16)
int _action_2_rule_2056(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::tblptr, cwide::ram16}); }
// bncarry: I_GT24U(v24ram16,rv24tblptr)
int _action_2_rule_2057(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::tblptr}); }
// bncarry: I_GT24U(icnst,v24ram8)
int _action_2_rule_2058(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::icnst, cwide::ram8}); }
// bncarry: I_GT24U(icnst,v24ram16)
int _action_2_rule_2059(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::icnst, cwide::ram16}); }
// bncarry: I_GT24U(icnst,rv24fsr0)
int _action_2_rule_2060(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::icnst, cwide::fsr0}); }
// bncarry: I_GT24U(icnst,rv24tblptr)
int _action_2_rule_2061(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::icnst, cwide::tblptr}); }
// bncarry: I_GT24U(v24ram8,icnst)
int _action_2_rule_2062(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::icnst}); }
// bncarry: I_GT24U(v24ram16,icnst)
int _action_2_rule_2063(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::icnst}); }
// bncarry: I_GT24U(rv24fsr0,icnst)
int _action_2_rule_2064(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::fsr0, cwide::icnst}); }
// bncarry: I_GT24U(rv24tblptr,icnst)
int _action_2_rule_2065(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::tblptr, cwide::icnst}); }
// bncarry: I_GT24U(v24stk_i,v24stk_i)
int _action_2_rule_2066(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,v24ram8)
int _action_2_rule_2067(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::ram8}); }
// bncarry: I_GT24U(v24ram8,v24stk_i)
int _action_2_rule_2068(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram8, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,v24ram16)
int _action_2_rule_2069(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::ram16}); }
// bncarry: I_GT24U(v24ram16,v24stk_i)
int _action_2_rule_2070(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::ram16, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,marg24)
int _action_2_rule_2071(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::marg}); }
// bncarry: I_GT24U(marg24,v24stk_i)
int _action_2_rule_2072(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::marg, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,rv24fsr0)
int _action_2_rule_2073(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::fsr0}); }
// bncarry: I_GT24U(rv24fsr0,v24stk_i)
int _action_2_rule_2074(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::fsr0, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,rv24tblptr)
int _action_2_rule_2075(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::tblptr}); }
// bncarry: I_GT24U(rv24tblptr,v24stk_i)
int _action_2_rule_2076(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::tblptr, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,gcnst)
int _action_2_rule_2077(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::gcnst}); }
// bncarry: I_GT24U(gcnst,v24stk_i)
int _action_2_rule_2078(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::gcnst, cwide::stk}); }
// bncarry: I_GT24U(v24stk_i,wregZE)
int _action_2_rule_2079(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_GT24U(wregZE,v24stk_i)
int _action_2_rule_2080(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::wreg_ze, cwide::stk}); }
// bnzero: I_GT24U(v24stk_i,I_CNST24)
int _action_2_rule_2081(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::stk, cwide::zero}); }
// bcarry: I_GT24U(I_CNST24,v24stk_i)
int _action_2_rule_2082(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 3, cwide::zero, cwide::stk}); }
// bncarry: I_GT24S(v24ram8,v24ram8)
int _action_2_rule_2083(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram8, cwide::ram8}); }
// bncarry: I_GT24S(v24ram16,v24ram8)
int _action_2_rule_2084(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram16, cwide::ram8}); }
// bncarry: I_GT24S(v24ram8,v24ram16)
int _action_2_rule_2085(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram8, cwide::ram16}); }
// bncarry: I_GT24S(v24ram16,v24ram16)
int _action_2_rule_2086(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram16, cwide::ram16}); }
// bncarry: I_GT24S(rv24fsr0,v24ram8)
int _action_2_rule_2087(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::fsr0, cwide::ram8}); }
// bncarry: I_GT24S(rv24fsr0,v24ram16)
int _action_2_rule_2088(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::fsr0, cwide::ram16}); }
// bncarry: I_GT24S(icnst,v24ram8)
int _action_2_rule_2089(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::icnst, cwide::ram8}); }
// bncarry: I_GT24S(icnst,v24ram16)
int _action_2_rule_2090(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::icnst, cwide::ram16}); }
// bncarry: I_GT24S(icnst,rv24fsr0)
int _action_2_rule_2091(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::icnst, cwide::fsr0}); }
// bncarry: I_GT24S(v24ram8,icnst)
int _action_2_rule_2092(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram8, cwide::icnst}); }
// bncarry: I_GT24S(v24ram16,icnst)
int _action_2_rule_2093(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram16, cwide::icnst}); }
// bncarry: I_GT24S(v24stk_i,v24stk_i)
int _action_2_rule_2094(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,v24ram8)
int _action_2_rule_2095(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::ram8}); }
// bncarry: I_GT24S(v24ram8,v24stk_i)
int _action_2_rule_2096(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram8, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,v24ram16)
int _action_2_rule_2097(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::ram16}); }
// bncarry: I_GT24S(v24ram16,v24stk_i)
int _action_2_rule_2098(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::ram16, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,marg24)
int _action_2_rule_2099(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::marg}); }
// bncarry: I_GT24S(marg24,v24stk_i)
int _action_2_rule_2100(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::marg, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,rv24tblptr)
int _action_2_rule_2101(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::tblptr}); }
// bncarry: I_GT24S(rv24tblptr,v24stk_i)
int _action_2_rule_2102(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::tblptr, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,rv24fsr0)
int _action_2_rule_2103(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::fsr0}); }
// bncarry: I_GT24S(rv24fsr0,v24stk_i)
int _action_2_rule_2104(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::fsr0, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,icnst)
int _action_2_rule_2105(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::icnst}); }
// bncarry: I_GT24S(icnst,v24stk_i)
int _action_2_rule_2106(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::icnst, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,gcnst)
int _action_2_rule_2107(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::gcnst}); }
// bncarry: I_GT24S(gcnst,v24stk_i)
int _action_2_rule_2108(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::gcnst, cwide::stk}); }
// bcarry: I_GT24S(I_CNST24,v24stk_i)
int _action_2_rule_2109(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::zero, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,I_C8TO24S(wreg))
int _action_2_rule_2110(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::wreg_sx}); }
// bncarry: I_GT24S(I_C8TO24S(wreg),v24stk_i)
int _action_2_rule_2111(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::wreg_sx, cwide::stk}); }
// bncarry: I_GT24S(v24stk_i,wregZE)
int _action_2_rule_2112(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_GT24S(wregZE,v24stk_i)
int _action_2_rule_2113(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 3, cwide::wreg_ze, cwide::stk}); }
// bzero: I_EQ24(v24ram8,v24ram8)
int _action_2_rule_2114(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::ram8}); }
// bzero: I_EQ24(v24ram8,v24ram16)
int _action_2_rule_2115(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::ram16}); }
// bzero: I_EQ24(v24ram16,v24ram8)
int _action_2_rule_2116(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::ram8}); }
// bzero: I_EQ24(v24ram16,v24ram16)
int _action_2_rule_2117(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::ram16}); }
// bzero: I_EQ24(v24ram8,rv24fsr0)
int _action_2_rule_2118(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::fsr0}); }
// bzero: I_EQ24(rv24fsr0,v24ram8)
int _action_2_rule_2119(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::fsr0, cwide::ram8}); }
// bzero: I_EQ24(rv24fsr0,v24ram16)
int _action_2_rule_2120(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::fsr0, cwide::ram16}); }
// bzero: I_EQ24(v24ram16,rv24fsr0)
int _action_2_rule_2121(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::fsr0}); }
// bzero: I_EQ24(v24ram8,rv24tblptr)
int _action_2_rule_2122(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::tblptr}); }
// bzero: I_EQ24(rv24tblptr,v24ram8)
int _action_2_rule_2123(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::tblptr, cwide::ram8}); }
// bzero: I_EQ24(rv24tblptr,v24ram16)
int _action_2_rule_2124(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::tblptr, cwide::ram16}); }
// bzero: I_EQ24(v24ram16,rv24tblptr)
int _action_2_rule_2125(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::tblptr}); }
// bzero: I_EQ24(gcnst,v24ram8)
int _action_2_rule_2126(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::gcnst, cwide::ram8}); }
// bzero: I_EQ24(gcnst,v24ram16)
int _action_2_rule_2127(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::gcnst, cwide::ram16}); }
// bzero: I_EQ24(gcnst,rv24fsr0)
int _action_2_rule_2128(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::gcnst, cwide::fsr0}); }
// bzero: I_EQ24(gcnst,rv24tblptr)
int _action_2_rule_2129(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::gcnst, cwide::tblptr}); }
// bzero: I_EQ24(v24ram8,gcnst)
int _action_2_rule_2130(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::gcnst}); }
// bzero: I_EQ24(v24ram16,gcnst)
int _action_2_rule_2131(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::gcnst}); }
// bzero: I_EQ24(rv24fsr0,gcnst)
int _action_2_rule_2132(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::fsr0, cwide::gcnst}); }
// bzero: I_EQ24(rv24tblptr,gcnst)
int _action_2_rule_2133(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::tblptr, cwide::gcnst}); }
// bzero: I_EQ24(v24stk_i,v24stk_i)
int _action_2_rule_2134(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,v24ram8)
int _action_2_rule_2135(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::ram8}); }
// bzero: I_EQ24(v24ram8,v24stk_i)
int _action_2_rule_2136(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram8, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,v24ram16)
int _action_2_rule_2137(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::ram16}); }
// bzero: I_EQ24(v24ram16,v24stk_i)
int _action_2_rule_2138(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::ram16, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,marg24)
int _action_2_rule_2139(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::marg}); }
// bzero: I_EQ24(marg24,v24stk_i)
int _action_2_rule_2140(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::marg, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,rv24fsr0)
int _action_2_rule_2141(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::fsr0}); }
// bzero: I_EQ24(rv24fsr0,v24stk_i)
int _action_2_rule_2142(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::fsr0, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,rv24tblptr)
int _action_2_rule_2143(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::tblptr}); }
// bzero: I_EQ24(rv24tblptr,v24stk_i)
int _action_2_rule_2144(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::tblptr, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,gcnst)
int _action_2_rule_2145(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::gcnst}); }
// bzero: I_EQ24(gcnst,v24stk_i)
int _action_2_rule_2146(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::gcnst, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,I_C8TO24S(wreg))
int _action_2_rule_2147(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::wreg_sx}); }
// bzero: I_EQ24(I_C8TO24S(wreg),v24stk_i)
int _action_2_rule_2148(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::wreg_sx, cwide::stk}); }
// bzero: I_EQ24(v24stk_i,wregZE)
int _action_2_rule_2149(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::stk, cwide::wreg_ze}); }
// bzero: I_EQ24(wregZE,v24stk_i)
int _action_2_rule_2150(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 3, cwide::wreg_ze, cwide::stk}); }
// bnzero: I_TST24(v24ram8)
int _action_2_rule_2151(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 3, cwide::ram8}); }
// bnzero: I_TST24(v24ram16)
int _action_2_rule_2152(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 3, cwide::ram16}); }
// bnzero: I_TST24(rv24tblptr)
int _action_2_rule_2153(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 3, cwide::tblptr}); }
// bnzero: I_TST24(v24stk_i)
int _action_2_rule_2154(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 3, cwide::stk}); }
