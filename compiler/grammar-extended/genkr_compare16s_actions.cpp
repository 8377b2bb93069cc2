// Pass-2 actions of the 16-bit signed ordered compares (I_LT16S, I_GT16S):
// one row of the signed compare emitter each, naming the operator, where
// each operand lies (`zero` for the constant leaf 0), and the order of the
// sequence where a rule departs from the plain one.
#include "grammar-extended/genkr_compare16s.h"

using oc = operand_class;
using wf = word_form;
// Fills the first field of a row by position, so p stays a and q stays b, and the rule holds when
// C ends clear. With p = -1 (0xFFFF) and q = 1 (0x0001) the signs differ, C takes the 0 of q's
// sign, and -1 < 1 comes out true; the unsigned subtraction alone would find no borrow and say
// false. Equal words leave C set, since a - b borrows nothing, so p < p is false. A `zero` leaf
// must be the right operand here: x < 0 is x's own sign, with C set meaning true.
constexpr bool kLt = false;
// Swaps the roles: the right operand becomes a and the left one b, while the row keeps the source
// order of the rule. For 5 > -3, a is -3 and b is 5; the signs differ, C takes the 0 of 5's sign,
// and clear means true. For 4 > 4 the subtraction borrows nothing, C stays set, and the answer is
// false. A `zero` leaf belongs on the left here, because 0 > x is the same sign test as x < 0:
// 0x8000 rotates a 1 into C, 0x7FFF a 0. Swapping the operands of a row without changing this flag
// reverses the compare.
constexpr bool kGt = true;
// The rotate leaves a shifted byte in W, so b1 has to be loaded again before the XOR; MOVF and
// XORWF change N but not C, so b's sign survives there. With b1 = 0x80 and a1 = 0x7F, RLCF sets C,
// the XOR gives 0xFF, N says the signs differ, and C set answers that a is not below b. XOR is
// symmetric, so the answer does not depend on which top byte is loaded. The rows that use this
// order have b in RAM or in a stack slot, where a second read finds the same byte; an operand
// whose read moves a pointer would not allow that.
constexpr compare16s_order kBTwice = compare16s_order::b_twice;
// Used by one row, marg16 < v16stk_i, where the pushed word is a and the stack value b. The sign
// of b can then go into C while the argument is still on the stack, with the pop following just
// ahead of the first read of a. A pop placed there must leave C alone, as SUBFSR does, or b's sign
// would be lost before the branch. The greater-than rule with the same operands, marg16 >
// v16stk_i, makes the pushed word b and keeps the plain order, so the two rows are not
// interchangeable.
constexpr compare16s_order kPopLate = compare16s_order::pop_late;
// Used by two greater-than rows that compare a program memory value with a stack value, one of
// them sign-extended from a byte. A table read changes neither W nor the status flags, so it can
// move to the start of its step without disturbing a loaded byte or the borrow carried from the
// low byte to the high one. It cannot move further ahead than that: TABLAT holds a single byte,
// and the next read overwrites the one before it. The less-than rows with the same operands, and
// the rows comparing two full words, stay plain.
constexpr compare16s_order kReadEarly = compare16s_order::read_early;
// Used where W is the left operand of a greater-than, which makes it b. Reading a's top byte for
// the sign decision goes through W and would destroy b before the subtraction, so the copy in
// PRODL has to be made first; whatever PRODL held before is lost. A zero-extended W is never
// negative: 0xC8 counts as 200, so against a negative a the signs differ, C is clear, and 200 > a
// is true. The less-than rows with W on the right also have it as b but keep the plain order, so
// the order follows from the row, not from where W lies.
constexpr compare16s_order kSaveW = compare16s_order::save_w;
// Concerns the code that produces the operands, not the roles in the compare: the right operand is
// still a and the left one b. Used by four greater-than rows that set a RAM value on the left
// against a stack value on the right, one of the two sign-extended from a byte. Neither operand
// waits in W, a pointer or a pushed argument, so no register has to survive the other operand's
// code. A row holds a single order, so a rule cannot ask for this one and, say, the double read of
// b together; that would take a new enumerator and its handling in the emitter.
constexpr compare16s_order kRightFirst = compare16s_order::right_first;

// bncarry: I_LT16S(v16ram8,v16ram8)
int _action_2_rule_1713(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8}, {oc::ram8}}); }
// bncarry: I_LT16S(v16ram16,v16ram8)
int _action_2_rule_1714(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::ram8}}); }
// bncarry: I_LT16S(v16ram16,wregZE)
int _action_2_rule_1715(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::wreg, wf::zero_ext}}); }
// bncarry: I_LT16S(v16ram8,v16ram16)
int _action_2_rule_1716(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8}, {oc::ram16}}); }
// bncarry: I_LT16S(v16ram16,v16ram16)
int _action_2_rule_1717(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::ram16}, kBTwice}); }
// bncarry: I_LT16S(v16ram8,gcnst)
int _action_2_rule_1718(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8}, {oc::gcnst}}); }
// bncarry: I_LT16S(v16ram16,gcnst)
int _action_2_rule_1719(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::gcnst}}); }
// bncarry: I_LT16S(gcnst,v16ram8)
int _action_2_rule_1720(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::gcnst}, {oc::ram8}}); }
// bncarry: I_LT16S(gcnst,v16ram16)
int _action_2_rule_1721(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::gcnst}, {oc::ram16}}); }
// bcarry: I_LT16S(v16ram16,I_CNST16)
int _action_2_rule_1722(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::zero, wf::zero}}); }
// bncarry: I_LT16S(v16stk_i,v16stk_i)
int _action_2_rule_1723(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,rv16tblptr)
int _action_2_rule_1724(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::tblptr}}); }
// bncarry: I_LT16S(rv16tblptr,v16stk_i)
int _action_2_rule_1725(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::tblptr}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,rv16fsr0)
int _action_2_rule_1726(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::fsr0}}); }
// bncarry: I_LT16S(rv16fsr0,v16stk_i)
int _action_2_rule_1727(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::fsr0}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,marg16)
int _action_2_rule_1728(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::marg}}); }
// bncarry: I_LT16S(marg16,v16stk_i)
int _action_2_rule_1729(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::marg}, {oc::stk}, kPopLate}); }
// bncarry: I_LT16S(v16stk_i,s16ram8)
int _action_2_rule_1730(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_LT16S(s16ram8,v16stk_i)
int _action_2_rule_1731(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8, wf::plain, true}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,v16ram8)
int _action_2_rule_1732(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram8}}); }
// bncarry: I_LT16S(v16ram8,v16stk_i)
int _action_2_rule_1733(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,v16ram16)
int _action_2_rule_1734(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram16}}); }
// bncarry: I_LT16S(v16ram16,v16stk_i)
int _action_2_rule_1735(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,wregZE)
int _action_2_rule_1736(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::wreg, wf::zero_ext}}); }
// bncarry: I_LT16S(wregZE,v16stk_i)
int _action_2_rule_1737(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::wreg, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,wregC)
int _action_2_rule_1738(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::wreg, wf::carry}}); }
// bncarry: I_LT16S(wregC,v16stk_i)
int _action_2_rule_1739(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::wreg, wf::carry}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(v8stk_i))
int _action_2_rule_1740(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),v16stk_i)
int _action_2_rule_1741(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(s8ram8))
int _action_2_rule_1742(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram8, wf::sign_ext, true}}); }
// bncarry: I_LT16S(I_C8TO16S(s8ram8),v16stk_i)
int _action_2_rule_1743(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8, wf::sign_ext, true}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),s16ram8)
int _action_2_rule_1744(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_LT16S(s16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1745(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8, wf::plain, true}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(marg8))
int _action_2_rule_1746(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::marg, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(marg8),v16stk_i)
int _action_2_rule_1747(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::marg, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),marg16)
int _action_2_rule_1748(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::marg}}); }
// bncarry: I_LT16S(marg16,I_C8TO16S(v8stk_i))
int _action_2_rule_1749(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::marg}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(rv8fsr0))
int _action_2_rule_1750(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::fsr0, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(rv8fsr0),v16stk_i)
int _action_2_rule_1751(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::fsr0, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),rv16fsr0)
int _action_2_rule_1752(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::fsr0}}); }
// bncarry: I_LT16S(rv16fsr0,I_C8TO16S(v8stk_i))
int _action_2_rule_1753(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::fsr0}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(rv8tblptr))
int _action_2_rule_1754(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::tblptr, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(rv8tblptr),v16stk_i)
int _action_2_rule_1755(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::tblptr, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),rv16tblptr)
int _action_2_rule_1756(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::tblptr}}); }
// bncarry: I_LT16S(rv16tblptr,I_C8TO16S(v8stk_i))
int _action_2_rule_1757(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::tblptr}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(v8ram8))
int _action_2_rule_1758(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram8, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(v8ram8),v16stk_i)
int _action_2_rule_1759(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),v16ram8)
int _action_2_rule_1760(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::ram8}}); }
// bncarry: I_LT16S(v16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1761(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram8}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(v8ram16))
int _action_2_rule_1762(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::ram16, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(v8ram16),v16stk_i)
int _action_2_rule_1763(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_LT16S(I_C8TO16S(v8stk_i),v16ram16)
int _action_2_rule_1764(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk, wf::sign_ext}, {oc::ram16}}); }
// bncarry: I_LT16S(v16ram16,I_C8TO16S(v8stk_i))
int _action_2_rule_1765(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::ram16}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_LT16S(v16stk_i,I_C8TO16S(wreg))
int _action_2_rule_1766(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::wreg, wf::sign_ext}}); }
// bncarry: I_LT16S(I_C8TO16S(wreg),v16stk_i)
int _action_2_rule_1767(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::wreg, wf::sign_ext}, {oc::stk}, kBTwice}); }
// bncarry: I_LT16S(v16stk_i,gcnst)
int _action_2_rule_1768(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::gcnst}}); }
// bncarry: I_LT16S(gcnst,v16stk_i)
int _action_2_rule_1769(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::gcnst}, {oc::stk}}); }
// bcarry: I_LT16S(v16stk_i,I_CNST16)
int _action_2_rule_1770(pcodell_t *n) { return gc_compare16s(n, {kLt, {oc::stk}, {oc::zero, wf::zero}}); }
// bncarry: I_GT16S(v16ram8,v16ram8)
int _action_2_rule_1831(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8}, {oc::ram8}}); }
// bncarry: I_GT16S(v16ram16,v16ram8)
int _action_2_rule_1832(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16}, {oc::ram8}}); }
// bncarry: I_GT16S(v16ram8,v16ram16)
int _action_2_rule_1833(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8}, {oc::ram16}}); }
// bncarry: I_GT16S(v16ram16,v16ram16)
int _action_2_rule_1834(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16}, {oc::ram16}, kBTwice}); }
// bncarry: I_GT16S(v16ram8,gcnst)
int _action_2_rule_1835(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8}, {oc::gcnst}}); }
// bncarry: I_GT16S(v16ram16,gcnst)
int _action_2_rule_1836(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16}, {oc::gcnst}}); }
// bncarry: I_GT16S(gcnst,v16ram8)
int _action_2_rule_1837(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::gcnst}, {oc::ram8}}); }
// bncarry: I_GT16S(gcnst,v16ram16)
int _action_2_rule_1838(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::gcnst}, {oc::ram16}}); }
// bncarry: I_GT16S(v16stk_i,v16stk_i)
int _action_2_rule_1839(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,rv16tblptr)
int _action_2_rule_1840(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::tblptr}}); }
// bncarry: I_GT16S(rv16tblptr,v16stk_i)
int _action_2_rule_1841(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::tblptr}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,rv16fsr0)
int _action_2_rule_1842(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::fsr0}}); }
// bncarry: I_GT16S(rv16fsr0,v16stk_i)
int _action_2_rule_1843(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::fsr0}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,marg16)
int _action_2_rule_1844(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::marg}}); }
// bncarry: I_GT16S(marg16,v16stk_i)
int _action_2_rule_1845(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::marg}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,s16ram8)
int _action_2_rule_1846(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_GT16S(s16ram8,v16stk_i)
int _action_2_rule_1847(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8, wf::plain, true}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,v16ram8)
int _action_2_rule_1848(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram8}}); }
// bncarry: I_GT16S(v16ram8,v16stk_i)
int _action_2_rule_1849(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,v16ram16)
int _action_2_rule_1850(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram16}}); }
// bncarry: I_GT16S(v16ram16,v16stk_i)
int _action_2_rule_1851(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,gcnst)
int _action_2_rule_1852(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::gcnst}}); }
// bncarry: I_GT16S(gcnst,v16stk_i)
int _action_2_rule_1853(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::gcnst}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(v8stk_i))
int _action_2_rule_1854(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),v16stk_i)
int _action_2_rule_1855(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(v8ram16))
int _action_2_rule_1856(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram16, wf::sign_ext}, kBTwice}); }
// bncarry: I_GT16S(I_C8TO16S(v8ram16),v16stk_i)
int _action_2_rule_1857(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16, wf::sign_ext}, {oc::stk}, kRightFirst}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),v16ram16)
int _action_2_rule_1858(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::ram16}, kBTwice}); }
// bncarry: I_GT16S(v16ram16,I_C8TO16S(v8stk_i))
int _action_2_rule_1859(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram16}, {oc::stk, wf::sign_ext}, kRightFirst}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(v8ram8))
int _action_2_rule_1860(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram8, wf::sign_ext}, kBTwice}); }
// bncarry: I_GT16S(I_C8TO16S(v8ram8),v16stk_i)
int _action_2_rule_1861(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8, wf::sign_ext}, {oc::stk}, kRightFirst}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),v16ram8)
int _action_2_rule_1862(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::ram8}, kBTwice}); }
// bncarry: I_GT16S(v16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1863(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8}, {oc::stk, wf::sign_ext}, kRightFirst}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(s8ram8))
int _action_2_rule_1864(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::ram8, wf::sign_ext, true}, kBTwice}); }
// bncarry: I_GT16S(I_C8TO16S(s8ram8),v16stk_i)
int _action_2_rule_1865(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8, wf::sign_ext, true}, {oc::stk}}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),s16ram8)
int _action_2_rule_1866(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_GT16S(s16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1867(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::ram8, wf::plain, true}, {oc::stk, wf::sign_ext}, kBTwice}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(marg8))
int _action_2_rule_1868(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::marg, wf::sign_ext}}); }
// bncarry: I_GT16S(I_C8TO16S(marg8),v16stk_i)
int _action_2_rule_1869(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::marg, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),marg16)
int _action_2_rule_1870(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::marg}}); }
// bncarry: I_GT16S(marg16,I_C8TO16S(v8stk_i))
int _action_2_rule_1871(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::marg}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(rv8fsr0))
int _action_2_rule_1872(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::fsr0, wf::sign_ext}}); }
// bncarry: I_GT16S(I_C8TO16S(rv8fsr0),v16stk_i)
int _action_2_rule_1873(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::fsr0, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),rv16fsr0)
int _action_2_rule_1874(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::fsr0}}); }
// bncarry: I_GT16S(rv16fsr0,I_C8TO16S(v8stk_i))
int _action_2_rule_1875(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::fsr0}, {oc::stk, wf::sign_ext}}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(rv8tblptr))
int _action_2_rule_1876(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::tblptr, wf::sign_ext}, kReadEarly}); }
// bncarry: I_GT16S(I_C8TO16S(rv8tblptr),v16stk_i)
int _action_2_rule_1877(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::tblptr, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_GT16S(I_C8TO16S(v8stk_i),rv16tblptr)
int _action_2_rule_1878(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk, wf::sign_ext}, {oc::tblptr}}); }
// bncarry: I_GT16S(rv16tblptr,I_C8TO16S(v8stk_i))
int _action_2_rule_1879(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::tblptr}, {oc::stk, wf::sign_ext}, kReadEarly}); }
// bncarry: I_GT16S(v16stk_i,I_C8TO16S(wreg))
int _action_2_rule_1880(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::wreg, wf::sign_ext}, kBTwice}); }
// bncarry: I_GT16S(I_C8TO16S(wreg),v16stk_i)
int _action_2_rule_1881(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::wreg, wf::sign_ext}, {oc::stk}}); }
// bncarry: I_GT16S(v16stk_i,wregZE)
int _action_2_rule_1882(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::wreg, wf::zero_ext}}); }
// bncarry: I_GT16S(wregZE,v16stk_i)
int _action_2_rule_1883(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::wreg, wf::zero_ext}, {oc::stk}, kSaveW}); }
// bncarry: I_GT16S(v16stk_i,wregC)
int _action_2_rule_1884(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::stk}, {oc::wreg, wf::carry}}); }
// bncarry: I_GT16S(wregC,v16stk_i)
int _action_2_rule_1885(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::wreg, wf::carry}, {oc::stk}, kSaveW}); }
// bcarry: I_GT16S(I_CNST16,v16stk_i)
int _action_2_rule_1886(pcodell_t *n) { return gc_compare16s(n, {kGt, {oc::zero, wf::zero}, {oc::stk}}); }
