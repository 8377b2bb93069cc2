// Pass-2 actions of the 32-bit compares and tests (I_LT32U, I_LT32S,
// I_GT32U, I_GT32S, I_EQ32, I_TST32): one row of the wide compare emitter
// each, naming the operator, whether it is signed, the width, where each
// operand lies (`zero` for the constant leaf 0), and the order of the
// sequence where a rule departs from the plain one.
#include "grammar-extended/genkr_compare_wide.h"

// Turns each matched 32-bit compare or test node into one call of gc_compare_wide, so the choice
// of instructions sits in that shared emitter and the functions here are a table written as code.
// Each action passes its node through untouched with a temporary row, and hands the emitter's int
// straight back. No state is kept between actions, so they depend on no order among themselves.
// The flag named in the comment above an action (bncarry, bcarry, bzero, bnzero) is not a field of
// the row, so a changed operator, sign or operand must still suit the flag written there.
constexpr wide_op kLt = wide_op::lt;
// Kept as an operator of its own, although a > b equals b < a, because the row lists operands in
// the order of the tree and the rule fixes which kid lies where. Most ordering rules of both kinds
// are labelled bncarry: on PIC18 a subtraction that borrows leaves carry clear, so 3 < 5 shows up
// as 3 - 5 borrowing, and 5 > 3 as 3 - 5 borrowing too. The two operators therefore need opposite
// subtraction directions for the same label. Swapping the operands of a row without swapping lt
// and gt reverses the answer, and still compiles because both fields have the same type.
constexpr wide_op kGt = wide_op::gt;
// Equality rules are all labelled bzero, and the result does not depend on which operand is taken
// first. Each pairing of two different locations still has a rule for either order, since the tree
// pattern is matched by position and the row has to follow it. Constants appear here as gcnst,
// whereas the ordering rules also use icnst; the two are separate operand kinds, so a row must
// copy the one in its own pattern. No equality row uses zero.
constexpr wide_op kEq = wide_op::eq;
// Tests a single value for being nonzero, which is why these rules are labelled bnzero, the
// reverse of equality's bzero. A value such as 0x00010000 shows why all four bytes matter: its low
// two bytes are zero, yet the test must succeed. These rows stop after one operand, leaving the
// second operand and the order to the defaults of the row type; code that reads a row must not
// expect a meaningful second operand when the operator is tst.
constexpr wide_op kTst = wide_op::tst;
// Passed by the I_LT32S and I_GT32S rules only. It changes the answer whenever the top bits
// differ: 0xFFFFFFFF < 1 is true when signed, as -1 < 1, and false when unsigned, as 4294967295 <
// 1. Against zero, a signed x < 0 depends on the top bit alone, so those rules leave bncarry: the
// stack forms, x < 0 and its mirror 0 > x, are labelled bcarry, while the v32ram16 form is
// labelled bnzero. The same question thus ends in different flags depending on where the operand
// lies.
constexpr bool kSigned = true;
// Used by the unsigned orderings and also by every equality and test row, where the sign of the
// operands cannot alter the result. It describes the comparison and not how an operand is widened:
// the I_EQ32 rules over I_C8TO32S(wreg) pass this value and still name wreg_sx, which carries the
// sign extension. Against zero the unsigned cases collapse: 0 < x and x > 0 both mean x != 0 and
// are labelled bnzero, while x < 0 and 0 > x can never hold, so under their bcarry label carry has
// to end up clear.
constexpr bool kUnsigned = false;
// Given only by the two equality rules that pair a stack operand with rv32fsr0. It goes by kid
// position and not by location: in I_EQ32(v32stk_i,rv32fsr0) the second kid is the FSR0 value, in
// I_EQ32(rv32fsr0,v32stk_i) it is the stack value, and both rows ask for the same order. Equality
// gives the same truth either way round, so the order affects the emitted sequence and not the
// outcome. The less-than and greater-than rules over the same pair leave the field out and get the
// plain order.
constexpr wide_order kKid1First = wide_order::kid1_first;
// Given only by I_GT32S(wregZE,v32stk_i). There the left operand arrives in W, the register that
// most PIC18 byte moves and arithmetic pass through, so its value is lost once something else is
// loaded into W. The choice belongs to this one combination: the unsigned rule with the same
// operands, the rule with the operands exchanged, and the matching I_LT32S rules all omit it.
// Copying a row from one of those neighbours would drop the setting without any compile error,
// since the field is optional.
constexpr wide_order kSaveW = wide_order::save_w;
// Given only by I_GT32S(I_C8TO32S(wreg),v32stk_i), where one byte in W stands for a 32-bit signed
// value. The three upper bytes are then copies of the sign: W = 0xF0 means 0xFFFFFFF0, or -16, and
// W = 0x70 means 0x00000070, or 112. With wregZE the same 0xF0 would be 240, so wreg_sx and
// wreg_ze must not be exchanged. The I_LT32S and I_EQ32 rules with the same two operands use the
// plain order, so this value follows from operator and operands together, not from the sign
// extension alone.
constexpr wide_order kSignInHigh = wide_order::sign_in_high;

// bncarry: I_LT32U(v32ram8,v32ram8)
int _action_2_rule_2165(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::ram8}); }
// bncarry: I_LT32U(v32ram16,v32ram8)
int _action_2_rule_2166(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::ram8}); }
// bncarry: I_LT32U(v32ram8,v32ram16)
int _action_2_rule_2167(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::ram16}); }
// bncarry: I_LT32U(v32ram16,v32ram16)
int _action_2_rule_2168(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::ram16}); }
// bncarry: I_LT32U(s32ram8,v32ram8)
int _action_2_rule_2169(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::sreg, cwide::ram8}); }
// bncarry: I_LT32U(v32ram8,s32ram8)
int _action_2_rule_2170(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::sreg}); }
// bncarry: I_LT32U(v32ram16,s32ram8)
int _action_2_rule_2171(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::sreg}); }
// bncarry: I_LT32U(s32ram8,v32ram16)
int _action_2_rule_2172(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::sreg, cwide::ram16}); }
// bncarry: I_LT32U(rv32fsr0,v32ram8)
int _action_2_rule_2173(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::fsr0, cwide::ram8}); }
// bncarry: I_LT32U(v32ram8,rv32fsr0)
int _action_2_rule_2174(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::fsr0}); }
// bncarry: I_LT32U(rv32fsr0,v32ram16)
int _action_2_rule_2175(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::fsr0, cwide::ram16}); }
// bncarry: I_LT32U(v32ram16,rv32fsr0)
int _action_2_rule_2176(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::fsr0}); }
// bncarry: I_LT32U(rv32tblptr,v32ram8)
int _action_2_rule_2177(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::tblptr, cwide::ram8}); }
// bncarry: I_LT32U(v32ram8,rv32tblptr)
int _action_2_rule_2178(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::tblptr}); }
// bncarry: I_LT32U(rv32tblptr,v32ram16)
int _action_2_rule_2179(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::tblptr, cwide::ram16}); }
// bncarry: I_LT32U(v32ram16,rv32tblptr)
int _action_2_rule_2180(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::tblptr}); }
// bncarry: I_LT32U(v32stk_i,v32stk_i)
int _action_2_rule_2181(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,v32ram8)
int _action_2_rule_2182(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::ram8}); }
// bncarry: I_LT32U(v32ram8,v32stk_i)
int _action_2_rule_2183(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,v32ram16)
int _action_2_rule_2184(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::ram16}); }
// bncarry: I_LT32U(v32ram16,v32stk_i)
int _action_2_rule_2185(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,marg32)
int _action_2_rule_2186(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::marg}); }
// bncarry: I_LT32U(marg32,v32stk_i)
int _action_2_rule_2187(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::marg, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,rv32fsr0)
int _action_2_rule_2188(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::fsr0}); }
// bncarry: I_LT32U(rv32fsr0,v32stk_i)
int _action_2_rule_2189(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::fsr0, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,rv32tblptr)
int _action_2_rule_2190(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::tblptr}); }
// bncarry: I_LT32U(rv32tblptr,v32stk_i)
int _action_2_rule_2191(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::tblptr, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,gcnst)
int _action_2_rule_2192(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::gcnst}); }
// bncarry: I_LT32U(gcnst,v32stk_i)
int _action_2_rule_2193(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::gcnst, cwide::stk}); }
// bncarry: I_LT32U(v32stk_i,wregZE)
int _action_2_rule_2194(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_LT32U(wregZE,v32stk_i)
int _action_2_rule_2195(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::wreg_ze, cwide::stk}); }
// bcarry: I_LT32U(v32stk_i,I_CNST32)
int _action_2_rule_2196(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::stk, cwide::zero}); }
// bnzero: I_LT32U(I_CNST32,v32stk_i)
int _action_2_rule_2197(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::zero, cwide::stk}); }
// bncarry: I_LT32U(s32ram8,icnst)
int _action_2_rule_2198(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::sreg, cwide::icnst}); }
// bncarry: I_LT32U(v32ram8,icnst)
int _action_2_rule_2199(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram8, cwide::icnst}); }
// bncarry: I_LT32U(v32ram16,icnst)
int _action_2_rule_2200(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::ram16, cwide::icnst}); }
// bncarry: I_LT32U(rv32fsr0,icnst)
int _action_2_rule_2201(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::fsr0, cwide::icnst}); }
// bncarry: I_LT32U(rv32tblptr,icnst)
int _action_2_rule_2202(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::tblptr, cwide::icnst}); }
// bncarry: I_LT32U(icnst,s32ram8)
int _action_2_rule_2203(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::icnst, cwide::sreg}); }
// bncarry: I_LT32U(icnst,v32ram8)
int _action_2_rule_2204(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::icnst, cwide::ram8}); }
// bncarry: I_LT32U(icnst,v32ram16)
int _action_2_rule_2205(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::icnst, cwide::ram16}); }
// bncarry: I_LT32U(icnst,rv32fsr0)
int _action_2_rule_2206(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::icnst, cwide::fsr0}); }
// bncarry: I_LT32U(icnst,rv32tblptr)
int _action_2_rule_2207(pcodell_t *n) { return gc_compare_wide(n, {kLt, kUnsigned, 4, cwide::icnst, cwide::tblptr}); }
// bncarry: I_LT32S(v32ram8,v32ram8)
int _action_2_rule_2208(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram8, cwide::ram8}); }
// bncarry: I_LT32S(v32ram16,v32ram8)
int _action_2_rule_2209(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::ram8}); }
// bncarry: I_LT32S(v32ram8,v32ram16)
int _action_2_rule_2210(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram8, cwide::ram16}); }
// bncarry: I_LT32S(v32ram16,v32ram16)
int _action_2_rule_2211(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::ram16}); }
// bncarry: I_LT32S(s32ram8,v32ram8)
int _action_2_rule_2212(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::sreg, cwide::ram8}); }
// bncarry: I_LT32S(v32ram8,s32ram8)
int _action_2_rule_2213(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram8, cwide::sreg}); }
// bncarry: I_LT32S(v32ram16,s32ram8)
int _action_2_rule_2214(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::sreg}); }
// bncarry: I_LT32S(s32ram8,v32ram16)
int _action_2_rule_2215(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::sreg, cwide::ram16}); }
// bncarry: I_LT32S(rv32fsr0,v32ram8)
int _action_2_rule_2216(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::fsr0, cwide::ram8}); }
// bncarry: I_LT32S(rv32fsr0,v32ram16)
int _action_2_rule_2217(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::fsr0, cwide::ram16}); }
// bncarry: I_LT32S(v32stk_i,v32stk_i)
int _action_2_rule_2218(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,v32ram8)
int _action_2_rule_2219(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::ram8}); }
// bncarry: I_LT32S(v32ram8,v32stk_i)
int _action_2_rule_2220(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram8, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,v32ram16)
int _action_2_rule_2221(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::ram16}); }
// bncarry: I_LT32S(v32ram16,v32stk_i)
int _action_2_rule_2222(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,marg32)
int _action_2_rule_2223(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::marg}); }
// bncarry: I_LT32S(marg32,v32stk_i)
int _action_2_rule_2224(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::marg, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,rv32tblptr)
int _action_2_rule_2225(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::tblptr}); }
// bncarry: I_LT32S(rv32tblptr,v32stk_i)
int _action_2_rule_2226(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::tblptr, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,rv32fsr0)
int _action_2_rule_2227(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::fsr0}); }
// bncarry: I_LT32S(rv32fsr0,v32stk_i)
int _action_2_rule_2228(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::fsr0, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,gcnst)
int _action_2_rule_2229(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::gcnst}); }
// bncarry: I_LT32S(gcnst,v32stk_i)
int _action_2_rule_2230(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::gcnst, cwide::stk}); }
// bcarry: I_LT32S(v32stk_i,I_CNST32)
int _action_2_rule_2231(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::zero}); }
// bncarry: I_LT32S(v32stk_i,I_C8TO32S(wreg))
int _action_2_rule_2232(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::wreg_sx}); }
// bncarry: I_LT32S(I_C8TO32S(wreg),v32stk_i)
int _action_2_rule_2233(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::wreg_sx, cwide::stk}); }
// bncarry: I_LT32S(v32stk_i,wregZE)
int _action_2_rule_2234(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_LT32S(wregZE,v32stk_i)
int _action_2_rule_2235(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::wreg_ze, cwide::stk}); }
// bncarry: I_LT32S(s32ram8,icnst)
int _action_2_rule_2236(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::sreg, cwide::icnst}); }
// bncarry: I_LT32S(v32ram8,icnst)
int _action_2_rule_2237(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram8, cwide::icnst}); }
// bncarry: I_LT32S(v32ram16,icnst)
int _action_2_rule_2238(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::icnst}); }
// bncarry: I_LT32S(rv32fsr0,icnst)
int _action_2_rule_2239(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::fsr0, cwide::icnst}); }
// bncarry: I_LT32S(icnst,s32ram8)
int _action_2_rule_2240(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::icnst, cwide::sreg}); }
// bncarry: I_LT32S(icnst,v32ram8)
int _action_2_rule_2241(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::icnst, cwide::ram8}); }
// bncarry: I_LT32S(icnst,v32ram16)
int _action_2_rule_2242(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::icnst, cwide::ram16}); }
// bnzero: I_LT32S(v32ram16,I_CNST32)
int _action_2_rule_2243(pcodell_t *n) { return gc_compare_wide(n, {kLt, kSigned, 4, cwide::ram16, cwide::zero}); }
// bncarry: I_GT32U(v32ram8,v32ram8)
int _action_2_rule_2244(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::ram8}); }
// bncarry: I_GT32U(v32ram16,v32ram8)
int _action_2_rule_2245(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::ram8}); }
// bncarry: I_GT32U(v32ram8,v32ram16)
int _action_2_rule_2246(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::ram16}); }
// bncarry: I_GT32U(v32ram16,v32ram16)
int _action_2_rule_2247(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::ram16}); }
// bncarry: I_GT32U(s32ram8,v32ram8)
int _action_2_rule_2248(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::sreg, cwide::ram8}); }
// bncarry: I_GT32U(v32ram8,s32ram8)
int _action_2_rule_2249(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::sreg}); }
// bncarry: I_GT32U(v32ram16,s32ram8)
int _action_2_rule_2250(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::sreg}); }
// bncarry: I_GT32U(s32ram8,v32ram16)
int _action_2_rule_2251(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::sreg, cwide::ram16}); }
// bncarry: I_GT32U(rv32fsr0,v32ram8)
int _action_2_rule_2252(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::fsr0, cwide::ram8}); }
// bncarry: I_GT32U(v32ram8,rv32fsr0)
int _action_2_rule_2253(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::fsr0}); }
// bncarry: I_GT32U(rv32fsr0,v32ram16)
int _action_2_rule_2254(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::fsr0, cwide::ram16}); }
// bncarry: I_GT32U(v32ram16,rv32fsr0)
int _action_2_rule_2255(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::fsr0}); }
// bncarry: I_GT32U(rv32tblptr,v32ram8)
int _action_2_rule_2256(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::tblptr, cwide::ram8}); }
// bncarry: I_GT32U(v32ram8,rv32tblptr)
int _action_2_rule_2257(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::tblptr}); }
// bncarry: I_GT32U(rv32tblptr,v32ram16)
int _action_2_rule_2258(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::tblptr, cwide::ram16}); }
// bncarry: I_GT32U(v32ram16,rv32tblptr)
int _action_2_rule_2259(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::tblptr}); }
// bncarry: I_GT32U(icnst,s32ram8)
int _action_2_rule_2260(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::icnst, cwide::sreg}); }
// bncarry: I_GT32U(icnst,v32ram8)
int _action_2_rule_2261(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::icnst, cwide::ram8}); }
// bncarry: I_GT32U(icnst,v32ram16)
int _action_2_rule_2262(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::icnst, cwide::ram16}); }
// bncarry: I_GT32U(icnst,rv32fsr0)
int _action_2_rule_2263(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::icnst, cwide::fsr0}); }
// bncarry: I_GT32U(icnst,rv32tblptr)
int _action_2_rule_2264(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::icnst, cwide::tblptr}); }
// bncarry: I_GT32U(s32ram8,icnst)
int _action_2_rule_2265(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::sreg, cwide::icnst}); }
// bncarry: I_GT32U(v32ram8,icnst)
int _action_2_rule_2266(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::icnst}); }
// bncarry: I_GT32U(v32ram16,icnst)
int _action_2_rule_2267(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::icnst}); }
// bncarry: I_GT32U(rv32fsr0,icnst)
int _action_2_rule_2268(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::fsr0, cwide::icnst}); }
// bncarry: I_GT32U(rv32tblptr,icnst)
int _action_2_rule_2269(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::tblptr, cwide::icnst}); }
// bncarry: I_GT32U(v32stk_i,v32stk_i)
int _action_2_rule_2270(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,v32ram8)
int _action_2_rule_2271(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::ram8}); }
// bncarry: I_GT32U(v32ram8,v32stk_i)
int _action_2_rule_2272(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram8, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,v32ram16)
int _action_2_rule_2273(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::ram16}); }
// bncarry: I_GT32U(v32ram16,v32stk_i)
int _action_2_rule_2274(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::ram16, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,marg32)
int _action_2_rule_2275(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::marg}); }
// bncarry: I_GT32U(marg32,v32stk_i)
int _action_2_rule_2276(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::marg, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,rv32fsr0)
int _action_2_rule_2277(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::fsr0}); }
// bncarry: I_GT32U(rv32fsr0,v32stk_i)
int _action_2_rule_2278(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::fsr0, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,rv32tblptr)
int _action_2_rule_2279(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::tblptr}); }
// bncarry: I_GT32U(rv32tblptr,v32stk_i)
int _action_2_rule_2280(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::tblptr, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,gcnst)
int _action_2_rule_2281(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::gcnst}); }
// bncarry: I_GT32U(gcnst,v32stk_i)
int _action_2_rule_2282(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::gcnst, cwide::stk}); }
// bncarry: I_GT32U(v32stk_i,wregZE)
int _action_2_rule_2283(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_GT32U(wregZE,v32stk_i)
int _action_2_rule_2284(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::wreg_ze, cwide::stk}); }
// bnzero: I_GT32U(v32stk_i,I_CNST32)
int _action_2_rule_2285(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::stk, cwide::zero}); }
// bcarry: I_GT32U(I_CNST32,v32stk_i)
int _action_2_rule_2286(pcodell_t *n) { return gc_compare_wide(n, {kGt, kUnsigned, 4, cwide::zero, cwide::stk}); }
// bncarry: I_GT32S(v32ram8,v32ram8)
int _action_2_rule_2287(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram8, cwide::ram8}); }
// bncarry: I_GT32S(v32ram16,v32ram8)
int _action_2_rule_2288(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram16, cwide::ram8}); }
// bncarry: I_GT32S(v32ram8,v32ram16)
int _action_2_rule_2289(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram8, cwide::ram16}); }
// bncarry: I_GT32S(v32ram16,v32ram16)
int _action_2_rule_2290(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram16, cwide::ram16}); }
// bncarry: I_GT32S(s32ram8,v32ram8)
int _action_2_rule_2291(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::sreg, cwide::ram8}); }
// bncarry: I_GT32S(v32ram8,s32ram8)
int _action_2_rule_2292(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram8, cwide::sreg}); }
// bncarry: I_GT32S(v32ram16,s32ram8)
int _action_2_rule_2293(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram16, cwide::sreg}); }
// bncarry: I_GT32S(s32ram8,v32ram16)
int _action_2_rule_2294(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::sreg, cwide::ram16}); }
// bncarry: I_GT32S(rv32fsr0,v32ram8)
int _action_2_rule_2295(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::fsr0, cwide::ram8}); }
// bncarry: I_GT32S(rv32fsr0,v32ram16)
int _action_2_rule_2296(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::fsr0, cwide::ram16}); }
// bncarry: I_GT32S(icnst,s32ram8)
int _action_2_rule_2297(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::icnst, cwide::sreg}); }
// bncarry: I_GT32S(icnst,v32ram8)
int _action_2_rule_2298(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::icnst, cwide::ram8}); }
// bncarry: I_GT32S(icnst,v32ram16)
int _action_2_rule_2299(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::icnst, cwide::ram16}); }
// bncarry: I_GT32S(icnst,rv32fsr0)
int _action_2_rule_2300(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::icnst, cwide::fsr0}); }
// bncarry: I_GT32S(s32ram8,icnst)
int _action_2_rule_2301(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::sreg, cwide::icnst}); }
// bncarry: I_GT32S(v32ram8,icnst)
int _action_2_rule_2302(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram8, cwide::icnst}); }
// bncarry: I_GT32S(v32ram16,icnst)
int _action_2_rule_2303(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram16, cwide::icnst}); }
// bncarry: I_GT32S(v32stk_i,v32stk_i)
int _action_2_rule_2304(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,v32ram8)
int _action_2_rule_2305(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::ram8}); }
// bncarry: I_GT32S(v32ram8,v32stk_i)
int _action_2_rule_2306(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram8, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,v32ram16)
int _action_2_rule_2307(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::ram16}); }
// bncarry: I_GT32S(v32ram16,v32stk_i)
int _action_2_rule_2308(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::ram16, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,marg32)
int _action_2_rule_2309(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::marg}); }
// bncarry: I_GT32S(marg32,v32stk_i)
int _action_2_rule_2310(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::marg, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,rv32tblptr)
int _action_2_rule_2311(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::tblptr}); }
// bncarry: I_GT32S(rv32tblptr,v32stk_i)
int _action_2_rule_2312(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::tblptr, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,rv32fsr0)
int _action_2_rule_2313(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::fsr0}); }
// bncarry: I_GT32S(rv32fsr0,v32stk_i)
int _action_2_rule_2314(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::fsr0, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,gcnst)
int _action_2_rule_2315(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::gcnst}); }
// bncarry: I_GT32S(gcnst,v32stk_i)
int _action_2_rule_2316(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::gcnst, cwide::stk}); }
// bncarry: I_GT32S(v32stk_i,I_C8TO32S(wreg))
int _action_2_rule_2317(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::wreg_sx}); }
// bncarry: I_GT32S(I_C8TO32S(wreg),v32stk_i)
int _action_2_rule_2318(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::wreg_sx, cwide::stk, kSignInHigh}); }
// bncarry: I_GT32S(v32stk_i,wregZE)
int _action_2_rule_2319(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::stk, cwide::wreg_ze}); }
// bncarry: I_GT32S(wregZE,v32stk_i)
int _action_2_rule_2320(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::wreg_ze, cwide::stk, kSaveW}); }
// bcarry: I_GT32S(I_CNST32,v32stk_i)
int _action_2_rule_2321(pcodell_t *n) { return gc_compare_wide(n, {kGt, kSigned, 4, cwide::zero, cwide::stk}); }
// bzero: I_EQ32(v32ram8,v32ram8)
int _action_2_rule_2322(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::ram8}); }
// bzero: I_EQ32(v32ram8,v32ram16)
int _action_2_rule_2323(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::ram16}); }
// bzero: I_EQ32(v32ram16,v32ram8)
int _action_2_rule_2324(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::ram8}); }
// bzero: I_EQ32(v32ram16,v32ram16)
int _action_2_rule_2325(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::ram16}); }
// bzero: I_EQ32(v32ram8,s32ram8)
int _action_2_rule_2326(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::sreg}); }
// bzero: I_EQ32(s32ram8,v32ram8)
int _action_2_rule_2327(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::sreg, cwide::ram8}); }
// bzero: I_EQ32(s32ram8,v32ram16)
int _action_2_rule_2328(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::sreg, cwide::ram16}); }
// bzero: I_EQ32(v32ram16,s32ram8)
int _action_2_rule_2329(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::sreg}); }
// bzero: I_EQ32(v32ram8,rv32fsr0)
int _action_2_rule_2330(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::fsr0}); }
// bzero: I_EQ32(rv32fsr0,v32ram8)
int _action_2_rule_2331(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::fsr0, cwide::ram8}); }
// bzero: I_EQ32(rv32fsr0,v32ram16)
int _action_2_rule_2332(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::fsr0, cwide::ram16}); }
// bzero: I_EQ32(v32ram16,rv32fsr0)
int _action_2_rule_2333(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::fsr0}); }
// bzero: I_EQ32(v32ram8,rv32tblptr)
int _action_2_rule_2334(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::tblptr}); }
// bzero: I_EQ32(rv32tblptr,v32ram8)
int _action_2_rule_2335(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::tblptr, cwide::ram8}); }
// bzero: I_EQ32(rv32tblptr,v32ram16)
int _action_2_rule_2336(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::tblptr, cwide::ram16}); }
// bzero: I_EQ32(v32ram16,rv32tblptr)
int _action_2_rule_2337(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::tblptr}); }
// bzero: I_EQ32(gcnst,v32ram8)
int _action_2_rule_2338(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::ram8}); }
// bzero: I_EQ32(gcnst,s32ram8)
int _action_2_rule_2339(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::sreg}); }
// bzero: I_EQ32(gcnst,v32ram16)
int _action_2_rule_2340(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::ram16}); }
// bzero: I_EQ32(gcnst,rv32fsr0)
int _action_2_rule_2341(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::fsr0}); }
// bzero: I_EQ32(gcnst,rv32tblptr)
int _action_2_rule_2342(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::tblptr}); }
// bzero: I_EQ32(v32ram8,gcnst)
int _action_2_rule_2343(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::gcnst}); }
// bzero: I_EQ32(s32ram8,gcnst)
int _action_2_rule_2344(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::sreg, cwide::gcnst}); }
// bzero: I_EQ32(v32ram16,gcnst)
int _action_2_rule_2345(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::gcnst}); }
// bzero: I_EQ32(rv32fsr0,gcnst)
int _action_2_rule_2346(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::fsr0, cwide::gcnst}); }
// bzero: I_EQ32(rv32tblptr,gcnst)
int _action_2_rule_2347(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::tblptr, cwide::gcnst}); }
// bzero: I_EQ32(v32stk_i,v32stk_i)
int _action_2_rule_2348(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,v32ram8)
int _action_2_rule_2349(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::ram8}); }
// bzero: I_EQ32(v32ram8,v32stk_i)
int _action_2_rule_2350(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram8, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,v32ram16)
int _action_2_rule_2351(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::ram16}); }
// bzero: I_EQ32(v32ram16,v32stk_i)
int _action_2_rule_2352(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::ram16, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,marg32)
int _action_2_rule_2353(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::marg}); }
// bzero: I_EQ32(marg32,v32stk_i)
int _action_2_rule_2354(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::marg, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,rv32fsr0)
int _action_2_rule_2355(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::fsr0, kKid1First}); }
// bzero: I_EQ32(rv32fsr0,v32stk_i)
int _action_2_rule_2356(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::fsr0, cwide::stk, kKid1First}); }
// bzero: I_EQ32(v32stk_i,rv32tblptr)
int _action_2_rule_2357(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::tblptr}); }
// bzero: I_EQ32(rv32tblptr,v32stk_i)
int _action_2_rule_2358(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::tblptr, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,gcnst)
int _action_2_rule_2359(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::gcnst}); }
// bzero: I_EQ32(gcnst,v32stk_i)
int _action_2_rule_2360(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::gcnst, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,I_C8TO32S(wreg))
int _action_2_rule_2361(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::wreg_sx}); }
// bzero: I_EQ32(I_C8TO32S(wreg),v32stk_i)
int _action_2_rule_2362(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::wreg_sx, cwide::stk}); }
// bzero: I_EQ32(v32stk_i,wregZE)
int _action_2_rule_2363(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::stk, cwide::wreg_ze}); }
// bzero: I_EQ32(wregZE,v32stk_i)
int _action_2_rule_2364(pcodell_t *n) { return gc_compare_wide(n, {kEq, kUnsigned, 4, cwide::wreg_ze, cwide::stk}); }
// bnzero: I_TST32(v32ram8)
int _action_2_rule_2365(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 4, cwide::ram8}); }
// bnzero: I_TST32(v32ram16)
int _action_2_rule_2366(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 4, cwide::ram16}); }
// bnzero: I_TST32(rv32tblptr)
int _action_2_rule_2367(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 4, cwide::tblptr}); }
// bnzero: I_TST32(v32stk_i)
int _action_2_rule_2368(pcodell_t *n) { return gc_compare_wide(n, {kTst, kUnsigned, 4, cwide::stk}); }
