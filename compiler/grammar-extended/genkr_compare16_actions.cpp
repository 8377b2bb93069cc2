// Pass-2 actions of the 16-bit unsigned ordered compares (I_LT16U,
// I_GT16U): one row of the 16-bit compare emitter each, naming the operator,
// where each operand lies (`zero` for the constant leaf 0), and the order of
// the sequence where a rule departs from the plain one.
#include "grammar-extended/genkr_compare16.h"

using oc = operand_class;
using wf = word_form;
// Passed as the first value of each less-than row, where it fills `greater` by position. False
// leaves the operands as written, so I_LT16U(p,q) is decided by p - q. With p = 0x0102 and q =
// 0x0201 the low bytes give 0x02 - 0x01, no borrow; the high bytes give 0x01 - 0x02, which
// borrows, so the carry ends clear and p < q holds. With p equal to q nothing borrows, the carry
// ends set and the result is false. The low step alone decides nothing: its borrow must reach the
// high step intact.
constexpr bool kLt = false;
// Makes the emitter exchange the sides, so the rows still list the operands in the order the rule
// is written. Exchanging them in a row as well would undo the swap and test p < q. For 5 > 3 the
// sequence computes 3 - 5, which borrows and leaves the carry clear: true. For 5 > 5 it computes 5
// - 5, the carry stays set: false. The short forms with 0 trade places too: x > 0 is 0 < x and
// yields `bnzero` (rule 1829), while 0 > x is x < 0 and yields `bcarry` (rule 1830), the reverse
// of rules 1711 and 1712.
constexpr bool kGt = true;
// Given by rules 1800 and 1828, both a zero-extended byte greater than a v16ram16 word. After the
// exchange the word is a and the byte is b. The less-than rules on the same operands, 1678 and
// 1705, have the word as b and keep the plain order, as do the other greater-than rows with a
// ram16 operand. The choice therefore belongs to the single rule and can't be worked out from the
// operand class. A row that leaves out its last value gets `plain` from the default in
// compare16_row.
constexpr compare16_order kBankLate = compare16_order::bank_late;
// Given by rules 1696 and 1819. In the first the table byte is a and the pushed word is b; in the
// second, after the exchange, the table word is b and the pushed byte is a, so the flag is not
// tied to one side of the subtraction. Their mirror rules, 1818 and 1698, reach the same a and b
// but use the plain order. Moving the read is possible because TBLRD puts its byte in TABLAT and
// changes neither W nor the status flags, so a borrow waiting for the high step survives it.
constexpr compare16_order kReadEarly = compare16_order::read_early;
// Given by rule 1785 alone; rule 1668, which has the same a and b once the greater-than is
// exchanged, keeps the plain order. The choice of instruction and the byte held in W go together:
// SUBWFB computes f - W - borrow, while SUBFWB computes W - f - borrow. For a - b with high bytes
// 0x01 and 0x02, SUBWFB needs 0x02 in W and SUBFWB needs 0x01; changing one without the other
// would reverse the compare. Loading W by MOVF between the two steps is harmless to the borrow,
// since MOVF affects only the N and Z flags.
constexpr compare16_order kLoadBHigh = compare16_order::load_b_high;

// bncarry: I_LT16U(v16ram8,v16ram8)
int _action_2_rule_1654(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8}, {oc::ram8}}); }
// bncarry: I_LT16U(v16ram16,v16ram8)
int _action_2_rule_1655(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16}, {oc::ram8}}); }
// bncarry: I_LT16U(v16ram8,v16ram16)
int _action_2_rule_1656(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8}, {oc::ram16}}); }
// bncarry: I_LT16U(v16ram16,v16ram16)
int _action_2_rule_1657(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16}, {oc::ram16}}); }
// bncarry: I_LT16U(v16ram8,gcnst)
int _action_2_rule_1658(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8}, {oc::gcnst}}); }
// bncarry: I_LT16U(v16ram16,gcnst)
int _action_2_rule_1659(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16}, {oc::gcnst}}); }
// bncarry: I_LT16U(gcnst,v16ram8)
int _action_2_rule_1660(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::gcnst}, {oc::ram8}}); }
// bncarry: I_LT16U(gcnst,v16ram16)
int _action_2_rule_1661(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::gcnst}, {oc::ram16}}); }
// bncarry: I_LT16U(v16stk_i,v16stk_i)
int _action_2_rule_1662(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,rv16tblptr)
int _action_2_rule_1663(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::tblptr}}); }
// bncarry: I_LT16U(rv16tblptr,v16stk_i)
int _action_2_rule_1664(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::tblptr}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,rv16fsr0)
int _action_2_rule_1665(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::fsr0}}); }
// bncarry: I_LT16U(rv16fsr0,v16stk_i)
int _action_2_rule_1666(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::fsr0}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,marg16)
int _action_2_rule_1667(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::marg}}); }
// bncarry: I_LT16U(marg16,v16stk_i)
int _action_2_rule_1668(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::marg}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,s16ram8)
int _action_2_rule_1669(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_LT16U(s16ram8,v16stk_i)
int _action_2_rule_1670(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::plain, true}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,v16ram8)
int _action_2_rule_1671(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram8}}); }
// bncarry: I_LT16U(v16ram8,v16stk_i)
int _action_2_rule_1672(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,v16ram16)
int _action_2_rule_1673(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram16}}); }
// bncarry: I_LT16U(v16ram16,v16stk_i)
int _action_2_rule_1674(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,gcnst)
int _action_2_rule_1675(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::gcnst}}); }
// bncarry: I_LT16U(gcnst,v16stk_i)
int _action_2_rule_1676(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::gcnst}, {oc::stk}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram16),v16ram16)
int _action_2_rule_1677(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16, wf::zero_ext}, {oc::ram16}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram8),v16ram16)
int _action_2_rule_1678(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::zero_ext}, {oc::ram16}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram16),v16ram8)
int _action_2_rule_1679(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram8),v16ram8)
int _action_2_rule_1680(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),v16stk_i)
int _action_2_rule_1681(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(v8stk_i))
int _action_2_rule_1682(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(s8ram8))
int _action_2_rule_1683(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram8, wf::zero_ext, true}}); }
// bncarry: I_LT16U(I_C8TO16U(s8ram8),v16stk_i)
int _action_2_rule_1684(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::zero_ext, true}, {oc::stk}}); }
// bncarry: I_LT16U(s16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1685(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::plain, true}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),s16ram8)
int _action_2_rule_1686(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(marg8))
int _action_2_rule_1687(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::marg, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(marg8),v16stk_i)
int _action_2_rule_1688(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::marg, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),marg16)
int _action_2_rule_1689(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::marg}}); }
// bncarry: I_LT16U(marg16,I_C8TO16U(v8stk_i))
int _action_2_rule_1690(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::marg}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(rv8fsr0))
int _action_2_rule_1691(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::fsr0, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(rv8fsr0),v16stk_i)
int _action_2_rule_1692(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::fsr0, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),rv16fsr0)
int _action_2_rule_1693(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::fsr0}}); }
// bncarry: I_LT16U(rv16fsr0,I_C8TO16U(v8stk_i))
int _action_2_rule_1694(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::fsr0}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(rv8tblptr))
int _action_2_rule_1695(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::tblptr, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(rv8tblptr),v16stk_i)
int _action_2_rule_1696(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::tblptr, wf::zero_ext}, {oc::stk}, kReadEarly}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),rv16tblptr)
int _action_2_rule_1697(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::tblptr}}); }
// bncarry: I_LT16U(rv16tblptr,I_C8TO16U(v8stk_i))
int _action_2_rule_1698(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::tblptr}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(v8ram8))
int _action_2_rule_1699(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram8, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram8),v16stk_i)
int _action_2_rule_1700(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),v16ram8)
int _action_2_rule_1701(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_LT16U(v16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1702(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram8}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,I_C8TO16U(v8ram16))
int _action_2_rule_1703(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::ram16, wf::zero_ext}}); }
// bncarry: I_LT16U(I_C8TO16U(v8ram16),v16stk_i)
int _action_2_rule_1704(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(I_C8TO16U(v8stk_i),v16ram16)
int _action_2_rule_1705(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk, wf::zero_ext}, {oc::ram16}}); }
// bncarry: I_LT16U(v16ram16,I_C8TO16U(v8stk_i))
int _action_2_rule_1706(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::ram16}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_LT16U(v16stk_i,wregZE)
int _action_2_rule_1707(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::wreg, wf::zero_ext}}); }
// bncarry: I_LT16U(wregZE,v16stk_i)
int _action_2_rule_1708(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::wreg, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_LT16U(v16stk_i,wregC)
int _action_2_rule_1709(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::wreg, wf::carry}}); }
// bncarry: I_LT16U(wregC,v16stk_i)
int _action_2_rule_1710(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::wreg, wf::carry}, {oc::stk}}); }
// bcarry: I_LT16U(v16stk_i,I_CNST16)
int _action_2_rule_1711(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::stk}, {oc::zero, wf::zero}}); }
// bnzero: I_LT16U(I_CNST16,v16stk_i)
int _action_2_rule_1712(pcodell_t *n) { return gc_compare16(n, {kLt, {oc::zero, wf::zero}, {oc::stk}}); }
// bncarry: I_GT16U(v16ram8,v16ram8)
int _action_2_rule_1771(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8}, {oc::ram8}}); }
// bncarry: I_GT16U(v16ram16,v16ram8)
int _action_2_rule_1772(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16}, {oc::ram8}}); }
// bncarry: I_GT16U(v16ram8,v16ram16)
int _action_2_rule_1773(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8}, {oc::ram16}}); }
// bncarry: I_GT16U(v16ram16,v16ram16)
int _action_2_rule_1774(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16}, {oc::ram16}}); }
// bncarry: I_GT16U(v16ram8,gcnst)
int _action_2_rule_1775(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8}, {oc::gcnst}}); }
// bncarry: I_GT16U(v16ram16,gcnst)
int _action_2_rule_1776(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16}, {oc::gcnst}}); }
// bncarry: I_GT16U(rv16fsr0,I_CNST16)
int _action_2_rule_1777(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::fsr0}, {oc::zero, wf::literal}}); }
// bncarry: I_GT16U(gcnst,v16ram8)
int _action_2_rule_1778(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::gcnst}, {oc::ram8}}); }
// bncarry: I_GT16U(gcnst,v16ram16)
int _action_2_rule_1779(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::gcnst}, {oc::ram16}}); }
// bncarry: I_GT16U(v16stk_i,v16stk_i)
int _action_2_rule_1780(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,rv16tblptr)
int _action_2_rule_1781(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::tblptr}}); }
// bncarry: I_GT16U(rv16tblptr,v16stk_i)
int _action_2_rule_1782(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::tblptr}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,rv16fsr0)
int _action_2_rule_1783(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::fsr0}}); }
// bncarry: I_GT16U(rv16fsr0,v16stk_i)
int _action_2_rule_1784(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::fsr0}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,marg16)
int _action_2_rule_1785(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::marg}, kLoadBHigh}); }
// bncarry: I_GT16U(marg16,v16stk_i)
int _action_2_rule_1786(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::marg}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,s16ram8)
int _action_2_rule_1787(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_GT16U(s16ram8,v16stk_i)
int _action_2_rule_1788(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::plain, true}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,v16ram8)
int _action_2_rule_1789(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram8}}); }
// bncarry: I_GT16U(v16ram8,v16stk_i)
int _action_2_rule_1790(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,v16ram16)
int _action_2_rule_1791(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram16}}); }
// bncarry: I_GT16U(v16ram16,v16stk_i)
int _action_2_rule_1792(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,gcnst)
int _action_2_rule_1793(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::gcnst}}); }
// bncarry: I_GT16U(gcnst,v16stk_i)
int _action_2_rule_1794(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::gcnst}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,wregZE)
int _action_2_rule_1795(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::wreg, wf::zero_ext}}); }
// bncarry: I_GT16U(wregZE,v16stk_i)
int _action_2_rule_1796(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::wreg, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,wregC)
int _action_2_rule_1797(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::wreg, wf::carry}}); }
// bncarry: I_GT16U(wregC,v16stk_i)
int _action_2_rule_1798(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::wreg, wf::carry}, {oc::stk}}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram16),v16ram16)
int _action_2_rule_1799(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16, wf::zero_ext}, {oc::ram16}}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram8),v16ram16)
int _action_2_rule_1800(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::zero_ext}, {oc::ram16}, kBankLate}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram16),v16ram8)
int _action_2_rule_1801(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram8),v16ram8)
int _action_2_rule_1802(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(v8stk_i))
int _action_2_rule_1803(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),v16stk_i)
int _action_2_rule_1804(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(s8ram8))
int _action_2_rule_1805(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram8, wf::zero_ext, true}}); }
// bncarry: I_GT16U(I_C8TO16U(s8ram8),v16stk_i)
int _action_2_rule_1806(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::zero_ext, true}, {oc::stk}}); }
// bncarry: I_GT16U(s16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1807(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::plain, true}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),s16ram8)
int _action_2_rule_1808(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::ram8, wf::plain, true}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(marg8))
int _action_2_rule_1809(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::marg, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(marg8),v16stk_i)
int _action_2_rule_1810(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::marg, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),marg16)
int _action_2_rule_1811(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::marg}}); }
// bncarry: I_GT16U(marg16,I_C8TO16U(v8stk_i))
int _action_2_rule_1812(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::marg}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(rv8fsr0))
int _action_2_rule_1813(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::fsr0, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(rv8fsr0),v16stk_i)
int _action_2_rule_1814(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::fsr0, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(rv16fsr0,I_C8TO16U(v8stk_i))
int _action_2_rule_1815(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::fsr0}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),rv16fsr0)
int _action_2_rule_1816(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::fsr0}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(rv8tblptr))
int _action_2_rule_1817(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::tblptr, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(rv8tblptr),v16stk_i)
int _action_2_rule_1818(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::tblptr, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(rv16tblptr,I_C8TO16U(v8stk_i))
int _action_2_rule_1819(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::tblptr}, {oc::stk, wf::zero_ext}, kReadEarly}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),rv16tblptr)
int _action_2_rule_1820(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::tblptr}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(v8ram8))
int _action_2_rule_1821(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram8, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram8),v16stk_i)
int _action_2_rule_1822(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(v16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1823(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram8}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),v16ram8)
int _action_2_rule_1824(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::ram8}}); }
// bncarry: I_GT16U(v16stk_i,I_C8TO16U(v8ram16))
int _action_2_rule_1825(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::ram16, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8ram16),v16stk_i)
int _action_2_rule_1826(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16, wf::zero_ext}, {oc::stk}}); }
// bncarry: I_GT16U(v16ram16,I_C8TO16U(v8stk_i))
int _action_2_rule_1827(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::ram16}, {oc::stk, wf::zero_ext}}); }
// bncarry: I_GT16U(I_C8TO16U(v8stk_i),v16ram16)
int _action_2_rule_1828(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk, wf::zero_ext}, {oc::ram16}, kBankLate}); }
// bnzero: I_GT16U(v16stk_i,I_CNST16)
int _action_2_rule_1829(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::stk}, {oc::zero, wf::zero}}); }
// bcarry: I_GT16U(I_CNST16,v16stk_i)
int _action_2_rule_1830(pcodell_t *n) { return gc_compare16(n, {kGt, {oc::zero, wf::zero}, {oc::stk}}); }
