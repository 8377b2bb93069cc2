// Pass-2 actions of the 16-bit equality compares (Z set when equal) and zero
// tests (Z clear when not zero), plain and masked by a constant with one zero
// byte: one row of the 16-bit equality emitter each, naming the test and
// where each operand lies.
#include "grammar-extended/genkr_equal16.h"

using oc = operand_class;
using wf = word_form;
// Rows with this test are the only ones whose right side is read. gc_equal16 takes the left
// operand and then the right through one running kid index, so a row must list them in the order
// of the rule's pattern. A right operand that is a leaf goes to the literal path, any other to the
// two-operand path. Z ends up right because a half that differs leaves it clear and the BNZ then
// skips the other half: for 0x1234 and 0x1235 the low bytes XOR to 0x01 and the branch is taken,
// while 0x1234 and 0x1334 fall through and 0x12 ^ 0x13 clears Z. With a pushed operand the high
// half runs first.
constexpr word_test kEq = word_test::equal;
// Rows with this test give only the left operand, since gc_equal16 puts a leaf constant in place
// of the right one without reading the row. There is no branch: the low byte is moved to W and the
// high byte ORed into it, so both bytes are read whatever the value. For 0x0100, W is 0x00 after
// the first step and 0x01 after the second, which leaves Z clear; the OR must come last, because
// the MOVF alone would leave Z set for that value.
constexpr word_test kTest = word_test::nonzero;
// The mask is not in the row: it is read from the tree, from the left or right child of the AND as
// the row's last field says, so that field must match the pattern. The empty braces before it only
// fill the place of the right operand, which a test ignores. A mask of 0x00F0 passes the check
// that its high byte is 0 and becomes ANDLW 0xF0 on the low byte; 0x0180 would stop at the
// assertion, since dropping the 0x01 would lose bit 8 from the test. Through the table pointer the
// byte is read in place, without moving the pointer.
constexpr word_test kLow = word_test::low_mask;
// The counterpart for the upper byte shares its patterns with the low-byte rows, so only the
// mask's value tells the two rules apart, and swapping the constants between them would trip the
// assertion. A mask of 0x4000 has a low byte of 0 and becomes ANDLW 0x40 on the high byte; under
// the low-byte test its 0x40 would fall in the byte that must be 0. A mask of 0x0000 satisfies
// both checks, and either row then sets Z. Through the table pointer the read increments the
// pointer first, so it ends one byte further on than after the low-byte test.
constexpr word_test kHigh = word_test::high_mask;

// bzero: I_EQ16(v16ram16,v16ram16)
int _action_2_rule_1887(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::ram16}}); }
// bzero: I_EQ16(v16ram8,v16ram16)
int _action_2_rule_1888(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::ram16}}); }
// bzero: I_EQ16(v16ram16,v16ram8)
int _action_2_rule_1889(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,v16ram8)
int _action_2_rule_1890(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,v16stk_i)
int _action_2_rule_1891(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::stk}}); }
// bzero: I_EQ16(v16ram16,gcnst)
int _action_2_rule_1892(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::gcnst}}); }
// bzero: I_EQ16(v16ram16,I_CNST16)
int _action_2_rule_1893(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::zero, wf::ones}}); }
// bzero: I_EQ16(v16ram16,I_CNST16)
int _action_2_rule_1894(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::zero, wf::literal}}); }
// bzero: I_EQ16(v16ram8,I_CNST16)
int _action_2_rule_1895(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::zero, wf::literal}}); }
// bzero: I_EQ16(rv16fsr0,I_CNST16)
int _action_2_rule_1896(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::fsr0}, {oc::zero, wf::literal}}); }
// bzero: I_EQ16(gcnst,v16ram16)
int _action_2_rule_1897(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::gcnst}, {oc::ram16}}); }
// bzero: I_EQ16(gcnst,v16ram8)
int _action_2_rule_1898(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::gcnst}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,gcnst)
int _action_2_rule_1899(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::gcnst}}); }
// bzero: I_EQ16(v16stk_i,v16stk_i)
int _action_2_rule_1900(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,s16ram8)
int _action_2_rule_1901(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::ram8, wf::plain, true}}); }
// bzero: I_EQ16(s16ram8,v16stk_i)
int _action_2_rule_1902(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8, wf::plain, true}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,marg16)
int _action_2_rule_1903(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::marg}}); }
// bzero: I_EQ16(marg16,v16stk_i)
int _action_2_rule_1904(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::marg}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,rv16fsr0)
int _action_2_rule_1905(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::fsr0}}); }
// bzero: I_EQ16(rv16fsr0,v16stk_i)
int _action_2_rule_1906(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::fsr0}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,rv16tblptr)
int _action_2_rule_1907(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::tblptr}}); }
// bzero: I_EQ16(rv16tblptr,v16stk_i)
int _action_2_rule_1908(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::tblptr}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,v16ram8)
int _action_2_rule_1909(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,v16stk_i)
int _action_2_rule_1910(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,v16ram16)
int _action_2_rule_1911(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::ram16}}); }
// bzero: I_EQ16(v16ram16,v16stk_i)
int _action_2_rule_1912(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,gcnst)
int _action_2_rule_1913(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::gcnst}}); }
// bzero: I_EQ16(gcnst,v16stk_i)
int _action_2_rule_1914(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::gcnst}, {oc::stk}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),s16ram8)
int _action_2_rule_1915(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::ram8, wf::plain, true}}); }
// bzero: I_EQ16(s16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1916(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8, wf::plain, true}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),marg16)
int _action_2_rule_1917(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::marg}}); }
// bzero: I_EQ16(marg16,I_C8TO16U(v8stk_i))
int _action_2_rule_1918(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::marg}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),rv16fsr0)
int _action_2_rule_1919(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::fsr0}}); }
// bzero: I_EQ16(rv16fsr0,I_C8TO16U(v8stk_i))
int _action_2_rule_1920(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::fsr0}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),rv16tblptr)
int _action_2_rule_1921(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::tblptr}}); }
// bzero: I_EQ16(rv16tblptr,I_C8TO16U(v8stk_i))
int _action_2_rule_1922(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::tblptr}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),v16ram8)
int _action_2_rule_1923(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,I_C8TO16U(v8stk_i))
int _action_2_rule_1924(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16U(v8stk_i),v16ram16)
int _action_2_rule_1925(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::zero_ext}, {oc::ram16}}); }
// bzero: I_EQ16(v16ram16,I_C8TO16U(v8stk_i))
int _action_2_rule_1926(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::stk, wf::zero_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),s16ram8)
int _action_2_rule_1927(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::ram8, wf::plain, true}}); }
// bzero: I_EQ16(s16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1928(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8, wf::plain, true}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),marg16)
int _action_2_rule_1929(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::marg}}); }
// bzero: I_EQ16(marg16,I_C8TO16S(v8stk_i))
int _action_2_rule_1930(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::marg}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),rv16fsr0)
int _action_2_rule_1931(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::fsr0}}); }
// bzero: I_EQ16(rv16fsr0,I_C8TO16S(v8stk_i))
int _action_2_rule_1932(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::fsr0}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),rv16tblptr)
int _action_2_rule_1933(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::tblptr}}); }
// bzero: I_EQ16(rv16tblptr,I_C8TO16S(v8stk_i))
int _action_2_rule_1934(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::tblptr}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),v16ram8)
int _action_2_rule_1935(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::ram8}}); }
// bzero: I_EQ16(v16ram8,I_C8TO16S(v8stk_i))
int _action_2_rule_1936(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram8}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(v8stk_i),v16ram16)
int _action_2_rule_1937(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk, wf::sign_ext}, {oc::ram16}}); }
// bzero: I_EQ16(v16ram16,I_C8TO16S(v8stk_i))
int _action_2_rule_1938(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::ram16}, {oc::stk, wf::sign_ext}}); }
// bzero: I_EQ16(v16stk_i,I_C8TO16S(wreg))
int _action_2_rule_1939(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::wreg, wf::sign_ext}}); }
// bzero: I_EQ16(I_C8TO16S(wreg),v16stk_i)
int _action_2_rule_1940(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::wreg, wf::sign_ext}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,wregZE)
int _action_2_rule_1941(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::wreg, wf::zero_ext}}); }
// bzero: I_EQ16(wregZE,v16stk_i)
int _action_2_rule_1942(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::wreg, wf::zero_ext}, {oc::stk}}); }
// bzero: I_EQ16(v16stk_i,I_CNST16)
int _action_2_rule_1943(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::zero, wf::ones}}); }
// bzero: I_EQ16(v16stk_i,I_CNST16)
int _action_2_rule_1944(pcodell_t *n) { return gc_equal16(n, {kEq, {oc::stk}, {oc::zero, wf::literal}}); }
// bnzero: I_TST16(v16ram8)
int _action_2_rule_1945(pcodell_t *n) { return gc_equal16(n, {kTest, {oc::ram8}}); }
// bnzero: I_TST16(v16ram16)
int _action_2_rule_1946(pcodell_t *n) { return gc_equal16(n, {kTest, {oc::ram16}}); }
// bnzero: I_TST16(rv16fsr0)
int _action_2_rule_1947(pcodell_t *n) { return gc_equal16(n, {kTest, {oc::fsr0}}); }
// bnzero: I_TST16(I_cop16(v16ram8,I_CNST16))
int _action_2_rule_1948(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram8}, {}, false}); }
// bnzero: I_TST16(I_cop16(v16ram8,I_CNST16))
int _action_2_rule_1949(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram8}, {}, false}); }
// bnzero: I_TST16(I_cop16(s16ram8,I_CNST16))
int _action_2_rule_1950(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram8, wf::plain, true}, {}, false}); }
// bnzero: I_TST16(I_cop16(s16ram8,I_CNST16))
int _action_2_rule_1951(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram8, wf::plain, true}, {}, false}); }
// bnzero: I_TST16(I_cop16(v16ram16,I_CNST16))
int _action_2_rule_1952(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram16}, {}, false}); }
// bnzero: I_TST16(I_cop16(v16ram16,I_CNST16))
int _action_2_rule_1953(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram16}, {}, false}); }
// bnzero: I_TST16(I_cop16(v16stk_i,I_CNST16))
int _action_2_rule_1954(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::stk}, {}, false}); }
// bnzero: I_TST16(I_cop16(v16stk_i,I_CNST16))
int _action_2_rule_1955(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::stk}, {}, false}); }
// bnzero: I_TST16(I_cop16(rv16tblptr,I_CNST16))
int _action_2_rule_1956(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::tblptr}, {}, false}); }
// bnzero: I_TST16(I_cop16(rv16tblptr,I_CNST16))
int _action_2_rule_1957(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::tblptr}, {}, false}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16ram8))
int _action_2_rule_1958(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram8}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16ram8))
int _action_2_rule_1959(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram8}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,s16ram8))
int _action_2_rule_1960(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram8, wf::plain, true}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,s16ram8))
int _action_2_rule_1961(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram8, wf::plain, true}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16ram16))
int _action_2_rule_1962(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::ram16}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16ram16))
int _action_2_rule_1963(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::ram16}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16stk_i))
int _action_2_rule_1964(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::stk}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,v16stk_i))
int _action_2_rule_1965(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::stk}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,rv16tblptr))
int _action_2_rule_1966(pcodell_t *n) { return gc_equal16(n, {kLow, {oc::tblptr}, {}, true}); }
// bnzero: I_TST16(I_cop16(I_CNST16,rv16tblptr))
int _action_2_rule_1967(pcodell_t *n) { return gc_equal16(n, {kHigh, {oc::tblptr}, {}, true}); }
// bnzero: I_TST16(v16stk_i)
int _action_2_rule_1968(pcodell_t *n) { return gc_equal16(n, {kTest, {oc::stk}}); }
