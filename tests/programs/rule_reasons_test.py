#!/usr/bin/env python3
"""Checks of rule_reasons.py's proof that a rule never wins against another
of the same pattern, on rules written for the purpose and on the grammars."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rule_reasons  # noqa: E402
import gen_matcher_grammar as gm  # noqa: E402  (on the path rule_reasons gives)

HOLDING = {"byte_eq", "cop_is"}


def s_rule(number, cost, terms=(), mode="", penalty=0):
    """A rule with the tests given as (name, path, value); its pattern is
    left out, as shadowed_by takes the two rules' patterns to be one."""
    return gm.Rule(number, None, None, cost, [gm.Term(n, [("path", p), ("int", v)]) for n, p, v in terms], mode,
                   penalty, "test")


EQ5 = ("byte_eq", "R", 5)
EQ6 = ("byte_eq", "R", 6)
COP = ("cop_is", "", 0)
SHIFT = ("shl8_cost", "R", 0)  # adds a value of its own


class ShadowedBy(unittest.TestCase):
    def test_cases(self):
        # (r, s, whether s always wins)
        cases = [
            (s_rule(20, 4), s_rule(10, 4), True),  # earlier, as cheap
            (s_rule(10, 4), s_rule(20, 4), False),  # later, only as cheap: r keeps the tie
            (s_rule(10, 4), s_rule(20, 3), True),  # later, cheaper
            (s_rule(20, 3), s_rule(10, 4), False),  # dearer
            (s_rule(20, 4, [EQ5]), s_rule(10, 4), True),  # s has no test to fail
            (s_rule(20, 4), s_rule(10, 4, [EQ5]), False),  # s's test may fail where r has none
            (s_rule(20, 4, [EQ5]), s_rule(10, 4, [EQ6]), False),  # other tests
            (s_rule(20, 4, [EQ5, COP]), s_rule(10, 4, [EQ5]), True),  # fewer tests, r's extra one gives 0
            (s_rule(20, 4, [EQ5, SHIFT]), s_rule(10, 4, [EQ5]), False),  # r's extra test may add less than 0
            (s_rule(20, 4, [EQ5]), s_rule(10, 4, [EQ5, COP]), False),  # s tests more
            (s_rule(20, 4, [SHIFT]), s_rule(10, 4, [SHIFT]), True),  # the same value added to both
            # r's failure costs its penalty: s must be at most as dear then too
            (s_rule(20, 4, [EQ5], "else", 100), s_rule(10, 3, [EQ5], "else", 100), True),
            (s_rule(10, 4, [EQ5], "else", 100), s_rule(20, 3, [EQ5], "else", 100), False),  # tie at the penalty
            (s_rule(20, 4, [EQ5], "else", 100), s_rule(10, 3, [EQ5]), False),  # s dropped where r is not
            (s_rule(20, 4, [EQ5], "else", 100), s_rule(10, 3, [EQ5], "plus", 97), True),
            (s_rule(20, 4, [EQ5], "else", 100), s_rule(10, 3, [EQ5], "plus", 98), False),
            (s_rule(20, 4, [EQ5], "plus", 100), s_rule(10, 3, [EQ5], "else", 104), True),
            (s_rule(20, 4, [EQ5], "else", 2), s_rule(10, 3), False),  # r's failure is cheaper than s
            (s_rule(20, 4, [EQ5, COP], "else", 50), s_rule(10, 3, [EQ5], "else", 50), True),
            (s_rule(20, 4, [EQ5, COP], "else", 50), s_rule(10, 3, [EQ5], "else", 60), False),
        ]
        for n, (r, s, wins) in enumerate(cases):
            with self.subTest(case=n):
                self.assertEqual(rule_reasons.shadowed_by(r, s, HOLDING), wins)


class Grammars(unittest.TestCase):
    def test_holding_tests(self):
        holding = rule_reasons.holding_tests()
        for name in ("byte_eq", "cop_is", "never", "product_of_16_bits"):
            self.assertIn(name, holding)
        for name in ("set_bits", "minus_set_bits", "cop_cost", "less_00_ff_bytes16", "byte_log2_plus1"):
            self.assertNotIn(name, holding)

    def test_shadowed_rules(self):
        """Rules of the same text and test where one is cheaper, or as cheap
        and earlier, in both the passing and the failing case; and a rule
        that wins only at the tie of their penalties stays live."""
        for mode, shadowed, live in (("extended", {845: 840, 2935: 2926}, []),
                                     ("traditional", {618: 616, 619: 617, 3139: 3123, 3142: 3131, 3816: 3814},
                                      [761])):
            dead = rule_reasons.dead_rules(rule_reasons.load(mode))
            for r, s in shadowed.items():
                self.assertEqual(dead.get(r), "rule %d of the same pattern always wins" % s, (mode, r))
            for r in live:
                self.assertNotIn(r, dead, (mode, r))

    def test_removed_constants(self):
        """The operand the translator removes (x * 1, x / 1, x + 0, x & all
        ones) is listed at either side; an operand it keeps (x | 0, x + 1,
        x + 0xFF, x & 0, x * 0xFF) is not."""
        removed = rule_reasons.removed_constant_rules(rule_reasons.load("extended"))
        for n in (602, 603, 688, 551, 552, 477, 478, 907):
            self.assertIn(n, removed)
        for n in (491, 492, 527, 539, 475, 614):
            self.assertNotIn(n, removed)


if __name__ == "__main__":
    unittest.main()
