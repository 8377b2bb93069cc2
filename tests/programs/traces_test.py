#!/usr/bin/env python3
"""The reading of -x traces (traces.py) on small traces written out here:
the reductions by source line and the shapes of the trees."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import traces  # noqa: E402

# A trace as the compilers write it: a diagnostic, the trees of lines 2 and
# 3 (line 3's tree twice), then the reductions.
TRACE = """\
p.c:9:Warning [2103] default startup code expects main function declared as 'void main (void)'
   2: I_MOV8
   2:     I_IND8RAM8
   2:         I_IDRAM8(nd)
   2:     I_ADD8
   2:         I_IND8RAM8
   2:             I_IDRAM8(n0)
   2:         I_CNST8(3)
   3: I_RET8
   3:     I_CNST8(1)
   3: I_RET8
   3:     I_CNST8(1)
   2: <   14>    stmt: I_MOV8(ram8, reg8)
   2: <  210>    reg8: I_ADD8(ram8, con8)
   2: <   14>    stmt: I_MOV8(ram8, reg8)
   3: <   90>    stmt: I_RET8(con8)
"""


class TraceTest(unittest.TestCase):
    def test_rules_by_line(self):
        cases = [
            (TRACE, {2: {14, 210}, 3: {90}}),
            # the first line counts, and a blank line or a diagnostic naming
            # a line and a rule in its own text does not
            ("   7: <    5>    stmt: I_NOP\n\n  12: <  5>\np.c:8: <9>\n  8: <  6>", {7: {5}, 12: {5}, 8: {6}}),
            ("", {}),
        ]
        for text, expected in cases:
            with self.subTest(text=text[:30]):
                self.assertEqual(traces.rules_by_line(text), expected)

    def test_tree_shapes(self):
        ops = {"I_MOV8", "I_IND8RAM8", "I_IDRAM8", "I_ADD8", "I_CNST8", "I_RET8"}
        edges = {("I_MOV8", 0, "I_IND8RAM8"), ("I_IND8RAM8", 0, "I_IDRAM8"), ("I_MOV8", 1, "I_ADD8"),
                 ("I_ADD8", 0, "I_IND8RAM8"), ("I_ADD8", 1, "I_CNST8"), ("I_RET8", 0, "I_CNST8")}
        cases = [
            (TRACE, ops | edges),
            # a tree's kids are numbered afresh, and a reduction between its
            # nodes does not end it
            ("  1: I_RET8\n  1:     I_CNST8(1)\n  1: <   3>\n  2: I_RET8\n  2:     I_ADD8",
             {"I_RET8", "I_CNST8", "I_ADD8", ("I_RET8", 0, "I_CNST8"), ("I_RET8", 0, "I_ADD8")}),
            # a node indented two levels below the last is still its kid
            ("  4: I_MOV8\n  4:         I_CNST8(2)\n  4:     I_ADD8",
             {"I_MOV8", "I_CNST8", "I_ADD8", ("I_MOV8", 0, "I_CNST8"), ("I_MOV8", 1, "I_ADD8")}),
            ("", set()),
        ]
        for text, expected in cases:
            with self.subTest(text=text[:30]):
                self.assertEqual(traces.tree_shapes(text), expected)
        # the shapes kept from earlier traces are not the caller's to change
        traces.tree_shapes(TRACE).clear()
        self.assertEqual(traces.tree_shapes(TRACE), ops | edges)


if __name__ == "__main__":
    unittest.main()
