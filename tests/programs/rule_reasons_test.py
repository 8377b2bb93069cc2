#!/usr/bin/env python3
"""Checks of rule_reasons.py's proofs that a rule never wins, against
another of the same pattern or against any derivation the labeller
records, on rules written for the purpose and on the grammars."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rule_reasons  # noqa: E402
import gen_matcher_grammar as gm  # noqa: E402  (on the path rule_reasons gives)
import rule_coverage  # noqa: E402
import traces  # noqa: E402

# The build tree whose compilers the checks against the translator run
# (--build DIR, before unittest's own arguments).
BUILD = os.path.join(rule_reasons.ROOT, "build")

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


S_COP8A = gm.Pattern("I_cop8A", [gm.Pattern("v8stk", [], False), gm.Pattern("I_CNST8", [], True)], True)


def s_byte_rule(number, cost, terms, mode="", penalty=0, pattern=S_COP8A):
    """A rule of S_COP8A with the tests given as (name, path, value...)."""
    return gm.Rule(number, None, pattern, cost, [gm.Term(t[0], [("path", t[1])] + [("int", v) for v in t[2:]])
                                                 for t in terms], mode, penalty, "test")


def _changed_cost_tests(work, old, new):
    """Copies of the cost tests' sources in `work` with `old` replaced by
    `new`, as a changed definition would read; their paths."""
    paths = []
    for path in rule_reasons.COST_TESTS:
        with open(path) as f:
            text = f.read()
        paths.append(os.path.join(work, "%d.cpp" % len(paths)))
        with open(paths[-1], "w") as f:
            f.write(text.replace(old, new))
    return paths


class ShadowedAtEveryByte(unittest.TestCase):
    def test_cases(self):
        """A rule whose test adds a value of the constant shadows a later one
        only where it is at most as dear at each of the 256 bytes and each
        sub-operator; a test of something else, or two constants, leave it
        unproven."""
        tests = rule_reasons.byte_tests()
        cop, bits, minus = ("cop_is", "", 3), ("set_bits", "R"), ("minus_set_bits", "R")
        pow2, zero, ff = ("byte_pow2", "R"), ("byte_eq", "R", 0), ("byte_eq", "R", 0xFF)
        other = ("shl8_cost", "R")
        cases = [
            # one bit set: 1 each; 0: 0 each; the earlier rule keeps the tie
            (s_byte_rule(20, 1, [cop, pow2], "else", 100), s_byte_rule(10, 0, [cop, bits], "else", 100), True),
            (s_byte_rule(20, 0, [cop, zero], "else", 100), s_byte_rule(10, 0, [cop, bits], "else", 100), True),
            (s_byte_rule(10, 1, [cop, pow2], "else", 100), s_byte_rule(20, 0, [cop, bits], "else", 100), False),
            # 8 less the set bits: 0 at 0xFF, but 8 at 0 where the other costs 1
            (s_byte_rule(20, 0, [cop, ff], "else", 100), s_byte_rule(10, 8, [cop, minus], "else", 100), True),
            (s_byte_rule(20, 1, [cop, zero], "else", 100), s_byte_rule(10, 8, [cop, minus], "else", 100), False),
            # another sub-operator fails both: the penalties tie, the earlier keeps it
            (s_byte_rule(20, 1, [cop, pow2], "else", 100), s_byte_rule(10, 0, [cop, bits], "else", 99), True),
            (s_byte_rule(20, 1, [cop, pow2], "else", 99), s_byte_rule(10, 0, [cop, bits], "else", 100), False),
            # dropped on a failure: the other must pass wherever it does
            (s_byte_rule(20, 1, [cop, pow2]), s_byte_rule(10, 0, [bits]), True),
            (s_byte_rule(20, 1, [cop, pow2]), s_byte_rule(10, 0, [("cop_is", "", 4), bits]), False),
            (s_byte_rule(20, 1, [cop, pow2]), s_byte_rule(10, 0, [cop, other]), False),  # no model
            (s_byte_rule(20, 1, [cop, ("byte_pow2", "L")]), s_byte_rule(10, 0, [cop, bits]), False),  # two paths
            (s_byte_rule(20, 9, []), s_byte_rule(10, 0, [bits]), False),  # r tests nothing
        ]
        for n, (r, s_, wins) in enumerate(cases):
            with self.subTest(case=n):
                self.assertEqual(rule_reasons.shadowed_at_every_byte(r, s_, tests), wins)

    def test_models_follow_the_sources(self):
        """Each modelled test and helper is taken only while its definition
        reads as the model has it: a changed body leaves the test out, a
        changed helper all of them."""
        tests = rule_reasons.byte_tests()
        self.assertEqual(set(tests), set(rule_reasons._BYTE_TESTS) | {"cop_is"})
        with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
            paths = _changed_cost_tests(work, "return count_set_bits(s_byte(", "return 1 + count_set_bits(s_byte(")
            self.assertEqual(set(rule_reasons.byte_tests(paths)), set(tests) - {"set_bits"})
            for path, helpers in rule_reasons._BYTE_HELPERS.items():
                os.makedirs(os.path.join(work, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(rule_reasons.ROOT, path)) as f:
                    text = f.read()
                with open(os.path.join(work, path), "w") as f:
                    f.write(text.replace("return x == 1 ? n : -1;", "return x == 1 ? n : 0;"))
            self.assertEqual(rule_reasons.byte_tests(root=work), {})

    def test_word_models_follow_the_sources(self):
        """The word tests are evaluated only while their definitions and the
        helper read as the models have them."""
        self.assertEqual(set(rule_reasons.word_tests()), set(rule_reasons._WORD_TESTS))
        with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
            paths = _changed_cost_tests(work, "(node, args[0])) < static_cast", "(node, args[0])) <= static_cast")
            self.assertEqual(set(rule_reasons.word_tests(paths)), set(rule_reasons._WORD_TESTS) - {"word_below"})
            path = rule_reasons._WORD_HELPER_PATH
            os.makedirs(os.path.join(work, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(rule_reasons.ROOT, path)) as f:
                text = f.read()
            with open(os.path.join(work, path), "w") as f:
                f.write(text.replace("value.value.word & 0xFFFFu;", "value.value.word & 0xFFu;"))
            self.assertEqual(rule_reasons.word_tests(root=work), {})

    def test_grammars(self):
        """The frame byte's bit rules, which cost their set or cleared bits,
        shadow the special forms they tie or beat at every constant, in
        both grammars; a form they lose to at some constant stays."""
        for mode, shadowed, kept in (("extended", {2500: 2460, 2503: 2460, 2510: 2459, 2521: 2459}, (2501, 2511)),
                                     ("traditional", {2234: 2159, 2236: 2159, 2243: 2158, 2244: 2158, 2254: 2158},
                                      (2233, 2240))):
            dead = s_grammar(mode)[1]
            for r, s_ in shadowed.items():
                self.assertEqual(dead.get(r), "rule %d of the same pattern wins at every value of the constant" % s_,
                                 (mode, r))
            for r in kept:
                self.assertNotIn(r, dead, (mode, r))


class s_Grammar:
    """The parts of a grammar the proofs read, from rule lines
    "NUMBER LHS: PATTERN COST [TEST(ARG,...)[&...] [else|plus PENALTY]]":
    names starting with I_ are operators (I_Z rejected by the matcher)."""

    def __init__(self, lines):
        self.rules, self.nonterms, self.operators, seen = {}, [], {}, {}

        def nt(name):
            if name not in seen:
                seen[name] = gm.Nonterm(len(seen) + 1, name, None)
                self.nonterms.append(seen[name])
            return seen[name]

        def pattern(text):
            name, _, rest = text.partition("(")
            kids, depth, start = [], 0, 0
            for i, ch in enumerate(rest[:-1]):
                depth += {"(": 1, ")": -1}.get(ch, 0)
                if ch == "," and depth == 0:
                    kids.append(rest[start:i])
                    start = i + 1
            if rest:
                kids.append(rest[start:-1])
            if not name.startswith("I_"):
                nt(name)
                return gm.Pattern(name, [], False)
            self.operators[name] = gm.Operator(0, name, -1 if name == "I_Z" else len(kids))
            return gm.Pattern(name, [pattern(k) for k in kids], True)

        nt("stmt")
        for line in lines:
            words = line.split()
            terms, mode, penalty = [], "", 0
            if len(words) > 4:
                for part in words[4].split("&"):
                    name, _, args = part[:-1].partition("(")
                    terms.append(gm.Term(name, [("int", int(a)) if a.isdigit() else ("path", "" if a == "." else a)
                                                for a in args.split(",") if a]))
                if len(words) > 5:
                    mode, penalty = words[5], int(words[6])
            rule = gm.Rule(int(words[0]), nt(words[1][:-1]), pattern(words[2]), int(words[3]), terms, mode, penalty,
                           "test")
            self.rules[rule.number] = rule


# The cost tests of the rules written for the tests: byte_eq gives 0 or a
# failure and reads only its path, peek reads its node too, shl8_cost adds
# a value of its own; word_eq and word_below, which give 0 or a failure,
# are read through their models (rule_reasons.word_tests).
S_HOLDING = {"byte_eq", "peek", "word_eq", "word_below"}
S_PATH_ONLY = {"byte_eq", "shl8_cost"}


def s_outcosted(lines, number):
    g = s_Grammar(lines)
    return rule_reasons.outcosted(g, g.rules[number], rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY))


class Outcosted(unittest.TestCase):
    def test_cases(self):
        """(rule lines, the rule looked at, {case: rules} of the derivations
        cheaper in each way its tests come out, or None where one has none)."""
        cases = [
            # another rule of the same root and a chain to the left side
            (["10 x: I_A(y) 3", "20 z: I_A(y) 1", "30 x: z 1"], 10, {"passes": (20, 30)}),
            (["10 x: I_A(y) 3", "20 z: I_A(y) 1", "30 x: z 2"], 10, None),  # a tie, the rule tried first
            (["10 z: I_A(y) 1", "20 x: I_A(y) 3", "30 x: z 2"], 20, {"passes": (10, 30)}),  # a tie, tried later
            (["10 x: I_A(y) 3", "20 z: I_A(y) 1", "30 x: z 1 peek(.)"], 10, None),  # a chain with a test
            # a kid of the rule's pattern derived by a rule of its own
            (["10 x: I_A(I_K) 3", "20 x: I_A(k) 1", "30 k: I_K 1"], 10, {"passes": (20, 30)}),
            (["10 x: I_A(I_K) 3", "20 x: I_A(k) 1", "30 k: I_K 1 peek(.)"], 10, None),  # may be dropped
            (["10 x: I_A(I_K) 3", "20 x: I_A(k) 1", "30 k: I_B 1"], 10, None),  # another operator
            (["10 x: I_A(y) 3", "20 x: I_A(I_K) 1"], 10, None),  # matches only some kids
            # a leaf of another nonterminal reached by a chain from the rule's
            (["10 x: I_A(y) 3", "20 x: I_A(z) 1", "30 z: y 1"], 10, {"passes": (20, 30)}),
            (["10 x: I_A(y) 3", "20 x: I_A(z) 1", "30 y: z 1", "40 y: I_K 0"], 10, None),  # y is more than a z
            # a kid's nonterminal derived only by chain rules from nonterminals
            # the other rule's kid is derived from as cheaply
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4", "40 a: y 4"], 20, {"passes": (10, 40)}),
            (["10 x: I_A(y) 3", "20 x: I_A(z) 1", "30 y: z 1"], 10, {"passes": (20,)}),  # z costs less than its y
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4", "40 a: y 4", "50 b: z 2", "60 a: z 1"], 20,
             {"passes": (10, 40)}),  # the dearer of b's two sources counts
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4", "40 a: y 5"], 20, None),
            (["10 x: I_A(b) 1", "20 x: I_A(a) 1", "30 b: y 4", "40 a: y 4"], 10, None),  # a tie, tried later
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4", "40 a: y 4", "50 b: I_K 0"], 20, None),
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4 peek(.)", "40 a: y 4"], 20, None),
            (["10 x: I_A(a) 1", "20 x: I_A(b) 1", "30 b: y 4", "40 a: y 4", "50 b: z 2"], 20, None),  # not from z
            # the rule's test passes at a rule whose root lies below it
            (["10 x: I_A(I_K) 3 byte_eq(L,2)", "20 x: I_A(k) 1", "30 k: I_K 0 byte_eq(.,2)"], 10,
             {"passes": (20, 30)}),
            (["10 x: I_A(I_K) 3 peek(L)", "20 x: I_A(k) 1", "30 k: I_K 0 peek(.)"], 10, None),  # reads its node
            (["10 x: I_A(I_K) 3 byte_eq(L,2)", "20 x: I_A(k) 1", "30 k: I_K 0 byte_eq(.,3)"], 10, None),
            # a failed test: the penalty must lose too
            (["10 x: I_A(I_K) 2 byte_eq(L,2) else 100", "20 x: I_A(I_K) 1 byte_eq(L,2) else 100"], 10, None),
            (["10 x: I_A(I_K) 2 byte_eq(L,2) else 100", "20 x: I_A(I_K) 1 byte_eq(L,2) else 100",
              "30 x: I_A(y) 50", "40 y: I_K 0"], 10, {"passes": (20,), "fails": (30, 40)}),
            (["10 x: I_A(I_K) 2 byte_eq(L,2) plus 40", "20 x: I_A(I_K) 1 byte_eq(L,2) else 41"], 10,
             {"passes": (20,), "fails": (20,)}),
            (["10 x: I_A(I_K) 2 byte_eq(L,2) plus 40", "20 x: I_A(I_K) 1 byte_eq(L,2) else 42"], 10, None),
            # a rule whose test holding or failing is not known costs the dearer of the two
            (["10 x: I_A(I_K) 60 byte_eq(L,2) else 100", "20 x: I_A(I_K) 1 byte_eq(L,3) else 50"], 10,
             {"passes": (20,), "fails": (20,)}),
            (["10 x: I_A(I_K) 60 byte_eq(L,2) else 100", "20 x: I_A(I_K) 1 byte_eq(L,3)"], 10, None),
            # a test that adds a value of its own: the other must add the same
            (["10 x: I_A(I_K) 3 shl8_cost(L)", "20 x: I_A(I_K) 2 shl8_cost(L)"], 10, {"passes": (20,)}),
            (["10 x: I_A(I_K) 3 shl8_cost(L)", "20 x: I_A(I_K) 1"], 10, None),
            (["10 x: I_A(I_K) 3", "20 x: I_A(I_K) 1 shl8_cost(L)"], 10, None),
            # a test of the constant the rule's word_eq fixes is known to pass or fail there
            (["10 x: I_A(y,I_K) 6 word_eq(R,2) else 100", "20 z: I_A(y,I_K) 1 word_below(R,256) else 100",
              "30 x: z 4", "40 x: I_A(y,I_K) 50"], 10, {"passes": (20, 30), "fails": (40,)}),
            (["10 x: I_A(y,I_K) 6 word_eq(R,2) else 100", "20 z: I_A(y,I_K) 1 word_below(R,2) else 100",
              "30 x: z 4", "40 x: I_A(y,I_K) 50"], 10, None),  # fails there: only its penalty counts
            (["10 x: I_A(y,I_K) 6 word_eq(R,2) else 100", "20 z: I_A(y,I_K) 1 word_below(R,2) plus 1",
              "30 x: z 0", "40 x: I_A(y,I_K) 50"], 10, {"passes": (20, 30), "fails": (20, 30)}),  # adds its penalty
            (["10 x: I_A(y,I_K) 6 word_eq(R,2) else 100", "20 z: I_A(y,I_K) 2 word_below(R,256) else 100",
              "30 x: z 4", "40 x: I_A(y,I_K) 50"], 10, None),  # a tie, tried later
            (["10 x: I_A(y,I_K) 6 word_eq(R,2) else 100", "20 z: I_A(y,I_K) 1 word_below(L,256) else 100",
              "30 x: z 4", "40 x: I_A(y,I_K) 50"], 10, None),  # another constant
            (["10 x: I_A(y,I_K) 6 byte_eq(R,2) else 100", "20 z: I_A(y,I_K) 1 word_below(R,256) else 100",
              "30 x: z 4", "40 x: I_A(y,I_K) 50"], 10, None),  # a byte test fixes no word
            # never() passes: only the failure counts, and a failure that drops the rule leaves nothing
            (["10 x: I_A(y) 0 never() else 100", "20 x: I_A(y) 99"], 10, {"fails": (20,)}),
            (["10 x: I_A(y) 0 never() else 100"], 10, None),
            (["10 x: I_A(y) 0 never()"], 10, {}),
        ]
        for n, (lines, number, found) in enumerate(cases):
            with self.subTest(case=n):
                self.assertEqual(s_outcosted(lines, number), found)

    def test_dead_rules(self):
        """The classes of dead_rules on a grammar written for them: a rule
        always outcosted, an operator the matcher rejects, a nonterminal
        no rule reaches; the rules that win stay."""
        g = s_Grammar(["10 stmt: I_A(y) 3", "20 stmt: I_A(z) 1", "30 z: y 0", "40 y: I_K 1", "50 stmt: I_Z 1",
                       "60 v: I_K 1", "70 stmt: y 1", "80 w: y 0", "90 stmt: w 1"])
        dead = rule_reasons.dead_rules(g, rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY))
        self.assertEqual(dead, {10: "cheaper: 20+30", 50: "operator I_Z, which the matcher rejects",
                                60: "v is not reachable from stmt", 70: "as cheap and recorded first: 80+90"})
        self.assertEqual([rule_reasons.reason_class(dead[n]) for n in sorted(dead)],
                         ["another derivation is always cheaper", "an operator the matcher rejects",
                          "not reachable from stmt through rules that may win",
                          "a path of chain rules as cheap is recorded first"])

    def test_twin_rules(self):
        """A rule of a nonterminal that chains at no cost from its twin loses
        to the twin rule numbered before it, through twin nonterminals of
        their own too; a twin numbered after it, dearer or with a test of its
        own, another rule or another chain into the nonterminal leave it."""
        base = ["10 a: I_K 1", "15 b: I_L 1", "20 b: I_C(c,a) 1", "30 c: I_S(b,b) 1", "40 bx: b 0", "50 bx: I_C(cx,a) 1",
                "60 cx: I_S(bx,bx) 1", "70 stmt: bx 1"]
        found = rule_reasons.twin_rules(s_Grammar(base))
        self.assertEqual(set(found), {50})
        self.assertEqual(found[50], "its twin rule 20 is as cheap and recorded first, carried along the chain rule 40")
        dead = rule_reasons.dead_rules(s_Grammar(base))
        self.assertEqual(rule_reasons.reason_class(dead[50]),
                         "a twin rule of the nonterminal it chains from is as cheap and recorded first")
        self.assertEqual(dead.get(60), "cx is not reachable from stmt")
        for change in (["5 bx: I_C(cx,a) 1"],  # numbered before its twin
                       ["50 bx: I_C(cx,a) 0"],  # cheaper than its twin
                       ["50 bx: I_C(cx,a) 1 byte_eq(R,3) else 100"],  # a test its twin has not
                       ["60 cx: I_S(bx,bx) 0"],  # a twin nonterminal cheaper than its own twin
                       ["65 cx: I_K 1"],  # another rule of a twin nonterminal
                       ["45 bx: a 0"]):  # another chain into it
            lines = [line for line in base if line.split()[0] != change[0].split()[0]] + change
            with self.subTest(change=change[0]):
                self.assertEqual(rule_reasons.twin_rules(s_Grammar(lines)), {})

    def test_chained_twin_rules(self):
        """A rule of a nonterminal that several chains make loses where each
        of their sources has a twin rule before it; a source without one, a
        chain with a test, a rule naming the nonterminal twice or one of
        its own leave it."""
        base = ["10 a: I_K 1", "20 b: I_L 1", "30 b: I_R(a,b) 2", "40 c: I_M 1", "50 c: I_R(a,c) 2",
                "60 x: b 1", "70 x: c 0", "80 x: I_R(a,x) 2", "90 stmt: x 1"]
        found = rule_reasons.chained_twin_rules(s_Grammar(base))
        self.assertEqual(found, {80: "its twin rules 30, 50 are as cheap and recorded first, carried along the "
                                     "chain rules into x"})
        self.assertEqual(rule_reasons.reason_class(rule_reasons.dead_rules(s_Grammar(base))[80]),
                         "a twin rule of the nonterminal it chains from is as cheap and recorded first")
        for change in (["50 c: I_R(a,c) 3"],  # a source's twin dearer
                       ["85 c: I_R(a,c) 2"],  # a source's twin after it
                       ["70 x: c 0 byte_eq(R,3) else 100"],  # a chain with a test
                       ["80 x: I_R(x,x) 2"],  # the nonterminal twice
                       ["75 x: I_K 1"]):  # a rule of its own
            lines = [line for line in base if line.split()[0] != change[0].split()[0]] + change
            if change[0].startswith("85"):
                lines = [line for line in lines if not line.startswith("50 ")]
            with self.subTest(change=change[0]):
                self.assertEqual(rule_reasons.chained_twin_rules(s_Grammar(lines)), {})

    def test_shared_chain_twin_rules(self):
        """A rule of a nonterminal that only chains at no cost take on loses
        to its twin of another nonterminal numbered before it that chains
        into the same ones; a twin after it or dearer, other tests, a chain
        with a cost or a test, a pattern that names the nonterminal, or a
        chain into one the twin's nonterminal does not reach leave it."""
        base = ["10 a: I_K 1", "20 b: I_M(a) 2", "30 x: I_M(a) 2", "35 x: I_L 1", "40 y: b 0", "50 y: x 0",
                "60 stmt: I_S(y,a) 1"]
        found = rule_reasons.shared_chain_twin_rules(s_Grammar(base))
        self.assertEqual(found, {30: "its twin rule 20 is as cheap and recorded first, and b chains into y as x does"})
        self.assertEqual(rule_reasons.reason_class(rule_reasons.dead_rules(s_Grammar(base))[30]),
                         "a twin rule of another nonterminal that chains into the same ones is as cheap and recorded "
                         "first")
        for drop, change in (("30", ["5 x: I_M(a) 2"]),  # numbered before its twin
                             ("30", ["30 x: I_M(a) 1"]),  # cheaper than its twin
                             ("30", ["30 x: I_M(a) 2 byte_eq(R,3) else 100"]),  # a test its twin has not
                             ("50", ["50 y: x 1"]),  # a chain with a cost
                             ("50", ["50 y: x 0 byte_eq(R,3) else 100"]),  # a chain with a test
                             ("", ["70 stmt: I_S(x,a) 1"]),  # a pattern that names it
                             ("", ["45 z: x 0", "75 stmt: z 1"])):  # a chain the twin's nonterminal lacks
            lines = [line for line in base if line.split()[0] != drop] + change
            with self.subTest(change=change[0]):
                # (numbered first, x's rule makes b's the one that loses)
                found = rule_reasons.shared_chain_twin_rules(s_Grammar(lines))
                self.assertEqual(found, {20: "its twin rule 5 is as cheap and recorded first, and x chains into y "
                                             "as b does"} if change[0].startswith("5 ") else {})

    def test_outcosted_chains(self):
        """A chain rule loses to a cheaper path of chain rules between its
        two sides, and to a path as dear that the closure completes before
        it tries the rule: one whose first rule has a higher number and
        whose nonterminals do not lead back to the rule's right side. A
        chain with a test is no path."""
        cases = [
            (["10 x: y 3", "20 z: y 1", "30 x: z 1"], {"passes": (20, 30)}),
            (["10 x: y 3", "20 z: y 1", "30 w: z 0", "40 x: w 1"], {"passes": (20, 30, 40)}),
            (["10 x: y 3", "20 z: y 1", "30 x: z 1 peek(.)"], None),
            (["10 x: y 3", "20 y: z 0", "30 x: z 0"], None),  # a path the other way
            # as dear: tried first from y, complete before rule 10
            (["10 x: y 2", "20 z: y 1", "30 x: z 1"], {"ties": (20, 30)}),
            (["10 x: y 2", "20 z: y 1", "5 x: z 1"], {"ties": (20, 5)}),  # only the first rule's number counts
            (["10 x: y 2", "5 z: y 1", "30 x: z 1"], None),  # tried after rule 10
            # z leads back to y: z's closure may be the one that recorded y,
            # and its rule 30 is tried only after y's closure ends, where it
            # replaces what rule 10 recorded when it costs less than rule 10
            # and the way back from z
            (["10 x: y 2", "20 z: y 1", "30 x: z 1", "40 y: z 0"], {"cycle": (20, 30)}),
            (["10 x: y 2", "20 z: y 0", "30 x: z 2", "40 y: z 0"], None),  # rule 30 only as dear: rule 10 stays
            (["10 x: y 2", "20 z: y 1", "30 x: z 1", "40 w: z 0", "50 y: w 0 peek(.)"], None),  # a test on the way
            (["10 x: y 2", "20 z: y 1", "30 x: z 1", "40 w: z 0", "50 y: w 0"], {"cycle": (20, 30)}),
            (["10 x: y 2", "5 z: y 1", "30 x: z 1", "40 y: z 0"], None),  # tried after rule 10
            (["10 x: y 2", "20 z: y 1", "30 x: z 1", "40 z: x 0"], {"ties": (20, 30)}),  # x may lead back
        ]
        for n, (lines, found) in enumerate(cases):
            with self.subTest(case=n):
                g = s_Grammar(lines)
                self.assertEqual(rule_reasons.outcosted_chain(g, g.rules[10]), found)
        g = s_Grammar(["10 x: y 2", "20 z: y 1", "30 x: z 1", "40 y: z 0", "50 stmt: x 0", "60 y: I_K 1"])
        dead = rule_reasons.dead_rules(g, rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY))
        # (and rule 40's y, taken only by rule 10 and by rule 20 back to z, never wins)
        self.assertEqual(dead, {10: "as cheap through a cycle, or cheaper later: 20+30",
                                40: "every use of what it makes loses: 10 loses to 30, 20 leads back to z"})
        self.assertEqual(rule_reasons.reason_class(dead[10]),
                         "a path of chain rules through a cycle ties or replaces it")


class ChainedUses(unittest.TestCase):
    def test_chained_use_rules(self):
        """A chain rule whose left side is taken only by a chain rule that a
        path as dear, complete first, ties and by a rule whose twin with a
        leaf made more cheaply wins never wins; a dearer path, one tried
        after it, a twin not cheaper, a chain with a test or a use without
        a twin leave it."""
        base = ["5 b: I_K 1", "20 x: b 2", "30 y: x 0", "40 y: b 2", "50 stmt: I_R(x) 3", "60 stmt: I_R(w) 1",
                "70 w: b 1", "80 stmt: y 0"]
        found = rule_reasons.chained_use_rules(s_Grammar(base))
        self.assertEqual(found, {20: "every use of what it makes loses: 30 ties with 40, 50 loses to 60"})
        g = s_Grammar(base)
        self.assertEqual(rule_reasons.reason_class(rule_reasons.dead_rules(g, rule_reasons.Index(
            g, S_HOLDING, S_PATH_ONLY))[20]), "every use of what a chain rule makes loses")
        for drop, change in (("40", ["40 y: b 3"]),  # a dearer path
                             ("40", ["15 y: b 2"]),  # tried after it
                             ("60", ["60 stmt: I_R(w) 4"]),  # a twin as dear
                             ("30", ["30 y: x 0 byte_eq(R,3) else 100"]),  # a chain with a test
                             ("", ["90 z: I_Q(x) 0", "95 stmt: z 0"])):  # a use without a twin
            lines = [line for line in base if line.split()[0] != drop] + change
            with self.subTest(change=change[0]):
                self.assertNotIn(20, rule_reasons.chained_use_rules(s_Grammar(lines)))

    def test_grammars(self):
        """The far byte taken into PRODL in the traditional grammar: as a
        byte in a register it ties with the byte taken into TABLAT, and a
        return takes W instead."""
        found = rule_reasons.chained_use_rules(s_grammar("traditional")[0])
        self.assertEqual(found.get(149), "every use of what it makes loses: 169 ties in a cycle with 150+170, "
                                         "3756 loses to 3757")


class OutcostedUses(unittest.TestCase):
    def s_found(self, lines):
        g = s_Grammar(lines)
        return rule_reasons.outcosted_use_rules(g, rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY))

    def test_outcosted_use_rules(self):
        """A chain rule whose left side a rule without a twin takes where
        another derivation of that rule's left side wins, and a chain rule
        with no other path takes on to a nonterminal whose use loses too,
        never wins; a derivation as dear and tried later, a dearer one, a
        chain with a test, a use of what the chain makes that nothing
        outcosts, or a chain into stmt leave it."""
        base = ["5 b: I_K 1", "20 x: b 0", "25 w: I_R(b) 1", "26 stmt: w 1", "30 stmt: I_R(x) 3",
                "40 y: x 0", "50 stmt: I_Q(y) 2", "55 stmt: I_Q(b) 1"]
        self.assertEqual(self.s_found(base).get(20), "every use of what it makes loses: 40 leads to y, whose "
                                                     "every use loses (50 loses to 55), 30 loses to 25+26")
        g = s_Grammar(base)
        self.assertEqual(rule_reasons.reason_class(rule_reasons.dead_rules(g, rule_reasons.Index(
            g, S_HOLDING, S_PATH_ONLY))[20]), "every use of what a chain rule makes loses")
        self.assertNotIn(20, rule_reasons.chained_use_rules(g))
        for drop, change in (("25", ["35 w: I_R(b) 2"]),  # as dear, tried after the use
                             ("25", ["25 w: I_R(b) 3"]),  # dearer
                             ("40", ["40 y: x 0 byte_eq(R,3) else 100"]),  # a chain with a test
                             ("", ["70 stmt: I_P(y) 1"]),  # a use nothing outcosts
                             ("", ["80 stmt: x 0"])):  # a statement
            lines = [line for line in base if line.split()[0] != drop] + change
            with self.subTest(change=change[0]):
                self.assertNotIn(20, self.s_found(lines))

    def test_grammars(self):
        """A one-bit field's place taken as a general field's: every use
        of the general place has a one-bit rule that costs less or ties
        tried first, the near place also after it is taken as a far one."""
        found = rule_reasons.outcosted_use_rules(s_grammar("traditional")[0])
        self.assertEqual(found.get(3790), "every use of what it makes loses: 3798 loses to 3796+3792, 3853 loses "
                                          "to 3825, 3858 loses to 3825+112, 3862 loses to 3823+3894, 3866 loses "
                                          "to 3823+3769")
        self.assertTrue(found.get(3789, "").startswith("every use of what it makes loses: 3781 leads to "
                                                       "bitfram16, whose every use loses ("))
        self.assertIn(3789, s_grammar("traditional")[1])


S_GRAMMARS = {}


def s_grammar(mode):
    """(grammar, dead rules) of a mode, read once."""
    if mode not in S_GRAMMARS:
        g = rule_reasons.load(mode)
        S_GRAMMARS[mode] = (g, rule_reasons.dead_rules(g))
    return S_GRAMMARS[mode]


class Grammars(unittest.TestCase):
    def test_holding_tests(self):
        holding = rule_reasons.holding_tests()
        for name in ("byte_eq", "cop_is", "never", "product_of_16_bits"):
            self.assertIn(name, holding)
        for name in ("set_bits", "minus_set_bits", "cop_cost", "less_00_ff_bytes16", "byte_log2_plus1"):
            self.assertNotIn(name, holding)

    def test_shadowed_rules(self):
        """Rules of the same text and test where one is cheaper, or as cheap
        and earlier, in both the passing and the failing case."""
        # The doublings and the quadrupling in W by their rotation, which
        # another constant drops, lose to the additions of W to itself.
        for mode, shadowed in (("extended", {845: 840, 2935: 2926, 616: 642}),
                               ("traditional", {618: 616, 619: 617, 3139: 3123, 3142: 3131, 3816: 3814,
                                                761: 787, 817: 831, 819: 833})):
            dead = s_grammar(mode)[1]
            for r, s in shadowed.items():
                self.assertEqual(dead.get(r), "rule %d of the same pattern always wins" % s, (mode, r))

    def test_outcosted_rules(self):
        """Rules that lose to a combination of rules, or to a rule and a
        chain of the same cost tried earlier. The rules that beat them
        stay."""
        cases = (("extended", {108: "cheaper: 106+176",
                               # a byte doubled, which another count drops: the product of a byte by a
                               # constant below 256 and its chain cost less
                               1181: "cheaper: 1185+143+153",
                               # a byte constant stored and kept in W: the store of W and the constant's
                               # load into W are as cheap and come first; a wider constant has neither
                               240: "cheaper: 231+110", 255: "cheaper: 245+110"},
                  [642, 600, 1185, 1189, 231, 245, 110]),
                 ("traditional", {# a shift of a frame byte by 1, which another count drops
                                  3085: "cheaper: 3084+131+583",
                                  2079: "cheaper: 2060+207",
                                  # the closure from v8stk0 records v8stk, and stmt from it, first
                                  82: "as cheap and recorded first: 124+81",
                                  # barg16 is a copy of a v16ram16, as aarg16 may be
                                  1102: "cheaper: 1093+151",
                                  # bcarry, which bncarry's closure records first, leads back to it
                                  1628: "as cheap through a cycle, or cheaper later: 1659+1627",
                                  2951: "cheaper: 2962+2117+2056+206",
                                  1136: "cheaper: 1138+174+189",
                                  309: "cheaper: 299+118", 345: "cheaper: 331+118"},
                  [787, 831, 743, 815, 3084, 1093, 2962, 1627, 1659, 1138, 299, 331, 118]))
        for mode, outcosted, live in cases:
            g, dead = s_grammar(mode)
            for r, reason in outcosted.items():
                self.assertEqual(dead.get(r), reason, (mode, r))
            for r in live:
                self.assertNotIn(r, dead, (mode, r))
                self.assertNotIn(r, rule_reasons.never_rules(g), (mode, r))

    def test_twin_rules(self):
        """The conditionals of a block into the access bank lose to those
        into any bank, which the chain carries to them, in both grammars;
        the arms' nonterminal of their own is then reached by no rule that
        wins, and the rules into any bank stay."""
        for mode, twins, arms, kept in (("extended", {1470: 1465, 1471: 1466, 1472: 1467, 1473: 1468}, 1474,
                                         (1465, 1469)),
                                        ("traditional", {1552: 1547, 1553: 1548, 1554: 1549, 1555: 1550}, 1556,
                                         (1547, 1551))):
            g, dead = s_grammar(mode)
            self.assertEqual(g.rules[arms].text(), "condXram8: I_CONDSEP(rvXram8,I_RIGHT(label,rvXram8))")
            for r, t in twins.items():
                self.assertTrue(dead.get(r, "").startswith("its twin rule %d " % t), (mode, r))
            self.assertEqual(dead.get(arms), "condXram8 is not reachable from stmt", mode)
            for r in kept:
                self.assertNotIn(r, dead, (mode, r))
        # a structure's value after a sequence, through FSR0 and TBLPTR
        for mode, rules in (("extended", {53: (43, 47), 54: (48, 52)}), ("traditional", {58: (48, 52), 59: (53, 57)})):
            g, dead = s_grammar(mode)
            for r, (first, last) in rules.items():
                self.assertEqual(dead.get(r), "its twin rules %s are as cheap and recorded first, carried along the "
                                 "chain rules into %s" % (", ".join(map(str, range(first, last + 1))),
                                                         g.rules[r].lhs.name), (mode, r))
                self.assertNotIn(first, dead, (mode, first))

    def test_never_rules(self):
        """The never() rules, which their failing test drops, never win: the
        signed high bytes and the swapped classes of a one-bit field's
        complement."""
        for mode, never in (("extended", {1193, 1194, 1195, 4006, 4007, 4010, 4011, 4014, 4016, 4018, 4020}),
                            ("traditional", {1151, 1152, 1153, 3869, 3870, 3873, 3874, 3877, 3879, 3881, 3883})):
            self.assertEqual(rule_reasons.never_rules(s_grammar(mode)[0]), never)

    def test_path_only_tests(self):
        path_only = rule_reasons.path_only_tests()
        for name in ("byte_eq", "cop_is", "shl8_cost", "structure_named"):
            self.assertIn(name, path_only)
        for name in ("never", "pow2_shl8_cost", "member_offset"):
            self.assertNotIn(name, path_only)

    def test_removed_constants(self):
        """The operand the translator removes (x * 1, x / 1, x + 0, x & all
        ones, x - 0, x -= 0) is listed at either side it may be; an operand
        it keeps (x | 0, x + 1, x + 0xFF, x & 0, x * 0xFF, x - 1, x -= 1,
        x -= 0xFF) is not."""
        for mode, listed, kept in (("extended", (602, 603, 688, 551, 552, 477, 478, 907, 588, 593, 2570, 2582),
                                    (491, 492, 527, 539, 475, 614, 2568, 2569)),
                                   ("traditional", (728, 731, 734, 2322, 2338), (709, 718, 2320, 2321))):
            removed = rule_reasons.removed_constant_rules(s_grammar(mode)[0])
            for n in listed:
                self.assertIn(n, removed, (mode, n))
            for n in kept:
                self.assertNotIn(n, removed, (mode, n))


S_ACTIONS = """// passes
int pass_whole() {
  attrib_own() = attrib_kid(0);
  return 0;
}

int pass_sized(pcodell_t *p, bool structure) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0); // the address's record
  if (structure)
    own.size = p->size;
  return 0;
}

int adds_code(pcodell_t *p) {
  attrib_own().ilist = objAppend(attrib_kid(0).ilist, okrBanksel(p));
  return 0;
}

int passes_other_kid() {
  attrib_own() = attrib_kid(1);
  return 0;
}

int twice() {
  attrib_own() = attrib_kid(0);
  return 0;
}
"""


class SilentRules(unittest.TestCase):
    def test_passing_actions(self):
        """An action counts as passing its kid's code on only when each of
        its statements copies kid 0's record, sets the size from the node
        or returns, and it is defined once."""
        with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
            with open(os.path.join(work, "a.cpp"), "w") as f:
                f.write(S_ACTIONS)
            with open(os.path.join(work, "b.cpp"), "w") as f:
                f.write("int twice() {\n  attrib_own() = attrib_kid(0);\n  return 0;\n}\n")
            self.assertEqual(rule_reasons.passing_actions([work]), {"pass_whole", "pass_sized"})

    def test_rules(self):
        """A rule counts when its pass-2 action passes and it has no other
        action; in the grammars, the reads through a program-memory
        address and a constant's cast do, the discarded program-memory
        reads (which read a volatile object), the quotient by 1 (whose
        action emits nothing for that constant alone) and a member address
        do not."""
        g = s_Grammar(["10 x: I_A(y) 0", "20 x: I_B(y) 0", "30 x: I_C(y) 0"])
        passing = gm.Family("pass_whole", False, [], "test")
        g.rules[10].actions = {2: gm.Call(passing, [], "test")}
        g.rules[20].actions = {0: gm.Call(gm.Family("own_target", False, [], "test"), [], "test"),
                               2: gm.Call(passing, [], "test")}
        g.rules[30].actions = {2: gm.Call(gm.Family("adds_code", True, [], "test"), [], "test")}
        self.assertEqual(set(rule_reasons.silent_rules(g, {"pass_whole"})), {10})
        for mode, silent, not_silent in (("extended", (390, 2441), (84, 92, 2648, 2740)),
                                         ("traditional", (495, 2137, 2147), (94, 102, 2457, 3536, 3717))):
            found = rule_reasons.silent_rules(s_grammar(mode)[0])
            for n in silent:
                self.assertIn(n, found, (mode, n))
            for n in not_silent:
                self.assertNotIn(n, found, (mode, n))


# A statement of every kind of pragma the translator takes.
S_PRAGMAS = """#pragma udata mydata
unsigned char g;
#pragma code mycode
#pragma tmpdata mytmp
#pragma romdata myrom
const rom unsigned char r = 3;
#pragma idata myidata
unsigned char h = 4;
#pragma udata
#pragma interrupt isr
void isr(void) { g++; }
#pragma interruptlow isr2
void isr2(void) { h++; }
#pragma varlocate 1 g
#pragma list
#pragma unknown thing
void main(void) { g = r + h; }
"""


def s_trace(test, compiler, source, options=()):
    """The trace (-x) of a compile of source, which must succeed."""
    with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
        with open(os.path.join(work, "p.c"), "w") as f:
            f.write(source)
        ran = subprocess.run([os.path.join(BUILD, "bin", compiler), "p.c", "-x", "-fo=p.o"] + list(options),
                             cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    test.assertEqual(ran.returncode, 0, ran.stdout)
    return ran.stdout


# A family's definition whose `quiet` kind adds no instruction, with the
# edits that each add one: {name: (body, whether quiet adds nothing)}.
S_KIND_OUTSIDE = ["const attrib_record &object = attrib_kid(0);",
                  "code_list code{node->line, node->file, object.ilist};", "switch (rule.kind) {", "}",
                  "attrib_own().ilist = code.list;", "return 0;"]
S_KIND_BODY = """  const attrib_record &object = attrib_kid(0);
  code_list code{node->line, node->file, object.ilist};
  switch (rule.kind) {
  case k::quiet:
    KR_ASSERT(object.size == 1); // checked
    break;
  case k::loud:
    code.add(ikr_MOVLW(1));
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
"""
S_KIND_BODIES = {
    "as written": (S_KIND_BODY, True),
    "code in the case": (S_KIND_BODY.replace("    break;\n  case k::loud", "    code.add(ikr_NOP());\n    break;\n"
                                             "  case k::loud", 1), False),
    "falls through": (S_KIND_BODY.replace("    break;\n  case k::loud", "  case k::loud", 1), False),
    "a label shared": (S_KIND_BODY.replace("  case k::quiet:\n", "  case k::quiet:\n  case k::other:\n"), False),
    "a statement outside": (S_KIND_BODY.replace("  return 0;", "  code.add(ikr_NOP());\n  return 0;"), False),
    "no such case": (S_KIND_BODY.replace("k::quiet", "k::calm"), False),
}


class SilentKindRules(unittest.TestCase):
    def test_kind_adds_nothing(self):
        """A kind adds nothing only when its case asserts and breaks and
        every statement outside the cases is one listed."""
        for name, (body, quiet) in S_KIND_BODIES.items():
            self.assertEqual(rule_reasons.s_kind_adds_nothing(body, "k::quiet", S_KIND_OUTSIDE), quiet, name)

    def test_rules(self):
        """A rule counts when its only action calls the family with the
        kind that adds nothing; in the grammars, the quotients by 1 of a
        byte in data memory do, those by -1 and the shifted ones do not."""
        self.assertEqual(rule_reasons.passing_kinds(), {"mda8_quotient": "mda8_quotient_kind::same"})
        g = s_Grammar(["10 x: I_A(y) 0", "20 x: I_B(y) 0", "30 x: I_C(y) 0"])
        family = gm.Family("quotient", True, [], "test")
        g.rules[10].actions = {2: gm.Call(family, [[["okr_place::access"], "k::same"]], "test")}
        g.rules[20].actions = {2: gm.Call(family, [[["okr_place::access"], "k::negated"]], "test")}
        g.rules[30].actions = {0: gm.Call(gm.Family("own_target", False, [], "test"), [], "test"),
                               2: gm.Call(family, [[["okr_place::access"], "k::same"]], "test")}
        self.assertEqual(set(rule_reasons.silent_kind_rules(g, {"quotient": "k::same"})), {10})
        for mode, silent, not_silent in (("extended", (2648, 2649, 2650), (2653, 2655, 2658)),
                                         ("traditional", (2457, 2458), ())):
            found = rule_reasons.silent_kind_rules(s_grammar(mode)[0])
            for n in silent:
                self.assertIn(n, found, (mode, n))
            for n in not_silent:
                self.assertNotIn(n, found, (mode, n))


# A definition whose only instruction is added under its row's flag, and
# edits that add one without it.
S_FLAG_BODY = """int da8_signed_unit(pcodell_t *node, const da8_unit_row &row) {
  const attrib_record &object = attrib_kid(0);
  KR_ASSERT(gt8_constant(node) == (row.negate ? 0xFFu : 1u));
  code_list code{node->line, node->file, object.ilist};
  if (row.negate)
    code.add(ikr_NEGF(gt8_frame_slot(code, row.object, object), 0)); // the slot negated
  gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}
"""
S_FLAG_BODIES = {
    "as written": (S_FLAG_BODY, True),
    "unguarded": (S_FLAG_BODY.replace("  if (row.negate)\n", ""), False),
    "a statement more": (S_FLAG_BODY.replace("  return 0;", "  code.add(ikr_NOP());\n  return 0;"), False),
    "another guard": (S_FLAG_BODY.replace("if (row.negate)", "if (!row.negate)"), False),
}


class SilentFlagRules(unittest.TestCase):
    def test_families(self):
        """A family counts only when its definition is the one written, defined once."""
        for name, (body, silent) in S_FLAG_BODIES.items():
            with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
                with open(os.path.join(work, "a.cpp"), "w") as f:
                    f.write(body)
                self.assertEqual(rule_reasons.unset_flag_families([work]), {"da8_signed_unit": 1} if silent else {},
                                 name)
        with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
            for file in ("a.cpp", "b.cpp"):
                with open(os.path.join(work, file), "w") as f:
                    f.write(S_FLAG_BODY)
            self.assertEqual(rule_reasons.unset_flag_families([work]), {})

    def test_rules(self):
        """A rule counts when its only action calls the family with the flag
        false; in the traditional grammar, a frame byte's signed quotient by
        1 does, by -1 not."""
        self.assertEqual(rule_reasons.unset_flag_families(), {"da8_signed_unit": 1})
        g = s_Grammar(["10 x: I_A(y) 0", "20 x: I_B(y) 0", "30 x: I_C(y) 0"])
        family = gm.Family("unit", True, [], "test")
        g.rules[10].actions = {2: gm.Call(family, [[["okr_place::frame"], "false"]], "test")}
        g.rules[20].actions = {2: gm.Call(family, [[["okr_place::frame"], "true"]], "test")}
        g.rules[30].actions = {0: gm.Call(gm.Family("own_target", False, [], "test"), [], "test"),
                               2: gm.Call(family, [[["okr_place::frame"], "false"]], "test")}
        self.assertEqual(set(rule_reasons.silent_flag_rules(g, {"unit": 1})), {10})
        found = rule_reasons.silent_flag_rules(s_grammar("traditional")[0])
        self.assertEqual(set(found) & {2459, 2460, 2465, 2466}, {2459, 2460})


def s_traced_rules(test, compiler, source):
    """The numbers of the rules whose actions a compile of source ran."""
    return {int(n) for _, n in traces.REDUCTION.findall("\n" + s_trace(test, compiler, source))}


class TranslatorFacts(unittest.TestCase):
    """What the compilers build of small sources, for the facts the reasons take of the translator."""

    def s_shapes(self, compiler, source, options=()):
        return traces.tree_shapes(s_trace(self, compiler, source, options))

    def test_arguments_to_static_aliases(self):
        """Only the traditional build assigns an argument to a parameter's
        static alias (I_ARGNOP), under -scs: the extended build pushes it
        under the same option. Its argument rule is listed with the reason
        in the extended grammar alone."""
        source = "unsigned char g;\nvoid f(unsigned char a, int b) { g = a + b; }\nvoid main(void) { f(1, 2); }\n"
        shapes = self.s_shapes("krcc-extended", source, ["-scs"])
        self.assertNotIn("I_ARGNOP", shapes)
        self.assertIn("I_ARG8", shapes)
        self.assertIn("I_ARGNOP", self.s_shapes("krcc-traditional", source, ["-scs"]))
        for mode, listed in (("extended", {3824}), ("traditional", set())):
            g = s_grammar(mode)[0]
            reason = rule_reasons.never_built_operator("I_ARGNOP", mode)
            self.assertEqual({n for n, r in rule_reasons.never_built_rules(g).items() if reason and r == reason},
                             listed, mode)
        self.assertEqual(s_grammar("extended")[0].rules[3824].text(), "args: I_ARGNOP(args,stmt)")
        # The translator's sources: I_ARGNOP comes only from ll_arg with a
        # flag, which only the traditional build's call translation passes.
        translate = os.path.join(rule_reasons.ROOT, "compiler", "translate")
        flagged = []
        for file in sorted(os.listdir(translate)):
            if file.endswith(".cpp"):
                with open(os.path.join(translate, file)) as f:
                    text = f.read()
                calls = re.findall(r"\bll_arg\((.*), (\w+), line, file\)", text)
                # every call is of that form, so none escapes the look
                self.assertEqual(len(calls), len(re.findall(r"\bll_arg\((?!pcodell_t)", text)), file)
                flagged += [file for _, flag in calls if flag != "0"]
                if "pcodell_create(I_ARGNOP" in text:
                    flagged.append(file)
        self.assertEqual(set(flagged), {"trn_call_traditional.cpp"})
        with open(os.path.join(translate, "sources.cmake")) as f:
            lists = re.findall(r"list\(APPEND (\w+)([^)]*)\)", f.read())
        self.assertEqual([name for name, files in lists if "trn_call_traditional.cpp" in files],
                         ["KRCC_TRADITIONAL_SOURCES"])

    def test_differences_with_zero(self):
        """An 8-bit difference with 0 (a char constant, a cast or an
        enumerator) leaves no I_SUB8; one with 1 keeps it. A pointer minus a
        null pointer constant keeps its I_SUB16, so the 16-bit rules are
        not listed."""
        for compiler in rule_coverage.COMPILERS.values():
            shapes = self.s_shapes(compiler, "enum e { Z };\nunsigned char g;\nvoid main(void) {\n"
                                   "  g = (unsigned char)(g - (unsigned char)Z); g = g - '\\0';\n"
                                   "  g = (unsigned char)(g - (unsigned char)256);\n}\n")
            self.assertNotIn("I_SUB8", shapes, compiler)
            shapes = self.s_shapes(compiler, "unsigned char g;\nchar *p;\nint d;\nvoid main(void) {\n"
                                   "  g = (unsigned char)(g - (unsigned char)1); d = p - (char *)0;\n}\n")
            self.assertIn(("I_SUB8", 1, "I_CNST8"), shapes, compiler)
            self.assertIn(("I_SUB16", 1, "I_CNST16"), shapes, compiler)

    def test_compound_differences_with_zero(self):
        """A compound difference of a byte with a value that is 0 in the
        target's type leaves no I_SUB8A, volatile target or not, in any
        class of target; one with 1 keeps it with its constant."""
        for compiler in rule_coverage.COMPILERS.values():
            shapes = self.s_shapes(compiler, "enum e { Z };\nvolatile unsigned char g;\nunsigned char h;\n"
                                   "rom unsigned char r = 5;\nstruct b { unsigned char f : 3; } s;\n"
                                   "void main(void) {\n  volatile signed char l = 1;\n"
                                   "  g -= 0; g -= 256; g -= (unsigned char)Z; g -= 0.5; h -= 0x100u; r -= 256;\n"
                                   "  l -= 0; s.f -= 256;\n}\n")
            self.assertNotIn("I_SUB8A", shapes, compiler)
            shapes = self.s_shapes(compiler, "volatile unsigned char g;\nvoid main(void) { g -= 1; }\n")
            self.assertIn(("I_SUB8A", 1, "I_CNST8"), shapes, compiler)

    def test_frame_bits_at_every_constant(self):
        """The labeller takes the frame byte's bit rules where the proof says
        they win (one bit, no bit, all bits, all bits but one), and the
        special forms that beat them at some constants there."""
        source = ("volatile unsigned char g;\nvoid f(unsigned char a) {\n  unsigned char l0 = a, lc = a;\n"
                  "  lc |= 4; lc |= 0; lc |= 0xFF; lc |= 128; lc &= 0xFB; lc &= 0xFF; lc &= 0; g = lc; g = l0;\n}\n"
                  "void main(void) { f(3); }\n")
        for compiler, chosen, never in (("krcc-extended", {2459, 2460, 2501, 2511}, {2500, 2503, 2510, 2521}),
                                        ("krcc-traditional", {2158, 2159, 2233}, {2234, 2236, 2243, 2244, 2254})):
            rules = s_traced_rules(self, compiler, source)
            self.assertEqual(chosen - rules, set(), compiler)
            self.assertEqual(never & rules, set(), compiler)

    def test_pragmas(self):
        """No pragma reaches code generation as I_PRAGMA, in either compiler:
        the section and temporary-data ones become I_SECTION statements and
        the rest I_NOP. The rules naming I_PRAGMA are listed with the
        reason, and only they."""
        for compiler in rule_coverage.COMPILERS.values():
            shapes = self.s_shapes(compiler, S_PRAGMAS)
            self.assertNotIn("I_PRAGMA", shapes, compiler)
            self.assertIn("I_SECTION", shapes, compiler)
        for mode in rule_coverage.COMPILERS:
            g = s_grammar(mode)[0]
            listed = {n for n, reason in rule_reasons.never_built_rules(g).items()
                      if reason == rule_reasons.never_built_operator("I_PRAGMA", mode)}
            self.assertEqual(listed, {n for n, r in g.rules.items()
                                      if "I_PRAGMA" in rule_reasons.operators_of(r.pattern)})
            self.assertEqual(g.rules[4].text(), "stmt: I_PRAGMA")
            self.assertIn(4, listed)
            self.assertNotIn(5, listed)  # stmt: I_NOP


# Every form of address the extended build puts under a near indirection:
# a name, a member, a bit field, an array member's element at an index
# (either side of +), less an index, through a comma expression and a
# conditional; a local and a parameter declared near and a cast to a near
# pointer, which the build takes as frame and far data.
S_NEAR_FORMS = """struct rec { unsigned char pad; unsigned char a[3], b[3]; unsigned f1 : 1; };
#pragma udata access near_forms
volatile near struct rec ns;
volatile near unsigned char nd8, cn;
volatile near float fn;
#pragma udata
void f(near float x)
{
    ++x;
    fn = x;
}
void main(void)
{
    volatile unsigned char i = 1;
    volatile near float fl;
    f(fn);
    ++fn;
    ++fl;
    ++*(near float *)&fn;
    nd8 = ns.pad + ns.f1;
    nd8 = ns.a[i] + i[ns.b] + *(ns.a - i);
    nd8 = *(cn, ns.a) + *(cn ? ns.a : ns.b);
}
"""


class NearIndirections(unittest.TestCase):
    """The rules with a nonterminal below a near indirection, where the
    extended build puts only the address of a near object."""

    BASE = ["10 p8: I_IDRAM8 0", "11 p16: I_IDRAM16 0", "12 p16: p8 0", "13 stk: I_IDSTK 0", "14 p8: I_cop16(p8,k) 0",
            "15 p16: I_cop16(p16,k) 0", "16 k: I_CNST16 0", "17 stk: I_cop16(stk,k) 0",
            "20 v8: I_INC(I_IND8RAM8(p8)) 5", "21 v16: I_INC(I_IND8RAM8(p16)) 5", "22 vs: I_INC(I_IND8RAM8(stk)) 5",
            "23 v16: v8 0", "30 stmt: v16 1", "31 stmt: vs 1"]

    def s_listed(self, lines):
        g = s_Grammar(lines)
        g.mode = "extended"
        return rule_reasons.near_indirection_rules(g)

    def test_cases(self):
        """A nonterminal no near address derives is never below it; one that
        chains from its twin at no cost loses to the twin rule, numbered
        before it and as cheap; a dearer twin, a twin numbered after it, a
        dearer twin sum, a rule of its own at a near address or a chain
        that costs leave it, and so does a near address that derives the
        other nonterminal."""
        found = self.s_listed(self.BASE)
        self.assertEqual(set(found), {21, 22})
        self.assertTrue(found[21].endswith(": its twin rule 20 with p8 is as cheap and recorded first"), found[21])
        self.assertTrue(found[22].endswith(": no derivation of stk there"), found[22])
        for drop, add, left in (("21", "21 v16: I_INC(I_IND8RAM8(p16)) 4", {22}),  # cheaper than its twin
                                ("21", "19 v16: I_INC(I_IND8RAM8(p16)) 5", {22}),  # numbered before its twin
                                ("14", "14 p8: I_cop16(p8,k) 1", {22}),  # the twin sum dearer
                                ("", "18 p16: I_MEMBERRAM8(k) 0", {22}),  # a near address of its own
                                ("12", "12 p16: p8 1", {22}),  # a chain that costs
                                ("23", "23 v16: v8 1", {22}),  # the twin's left side chains at a cost
                                ("", "18 stk: I_MEMBERRAM8(k) 0", {21})):  # a near member derives stk
            lines = [line for line in self.BASE if line.split()[0] != drop] + [add]
            with self.subTest(add=add):
                self.assertEqual(set(self.s_listed(lines)), left)

    def test_translator(self):
        """ll_indir alone builds a near indirection, the extended build's
        data pointers all have far targets, and the trees of every form
        show exactly the table's operators below a near indirection. The
        traditional build's near pointers put another kid there, so the
        table is the extended build's alone, and the report's check of it
        passes the traditional trees."""
        translate = os.path.join(rule_reasons.ROOT, "compiler", "translate")
        builders = []
        for file in sorted(os.listdir(translate)):
            if file.endswith((".cpp", ".y")):
                with open(os.path.join(translate, file)) as f:
                    text = f.read()
                if re.search(r"\bI_IND(8|16|24|32|X)RAM8\b", text):
                    builders.append(file)
                if file == "trn_declare_extended.cpp":
                    self.assertIn("uint32_t trn_data_range(uint32_t) { return FAR_RANGE; }", text)
        # ll_build.cpp's ll_indir, and pcodell.cpp's test of a node's class
        self.assertEqual(builders, ["ll_build.cpp", "pcodell.cpp"])
        below = {}
        for compiler in rule_coverage.COMPILERS.values():
            shapes = traces.tree_shapes(s_trace(self, compiler, S_NEAR_FORMS))
            below[compiler] = {e[2] for e in shapes if isinstance(e, tuple) and
                               e[0] in rule_reasons.NEAR_INDIRECTIONS and e[1] == 0}
        self.assertEqual(below["krcc-extended"], {op for op, _ in rule_reasons.NEAR_ADDRESSES["extended"]})
        near_pointer = ("#pragma udata access near_pointer\nvolatile near unsigned char c, *near np;\n#pragma udata\n"
                        "void main(void) { np = &c; c = *np; }\n")
        shapes = traces.tree_shapes(s_trace(self, "krcc-traditional", near_pointer))
        outside = [e for e in shapes if isinstance(e, tuple) and e[0] in rule_reasons.NEAR_INDIRECTIONS and
                   rule_reasons.never_built_edge(e, "extended")]
        self.assertTrue(outside)
        self.assertEqual([e for e in outside if rule_reasons.never_built_edge(e, "traditional")], [])

    def test_grammars(self):
        """The extended grammar's frame and banked float increments and
        decrements through a near indirection, and no other rule; none in
        the traditional grammar, which has no table."""
        g = s_grammar("extended")[0]
        found = rule_reasons.near_indirection_rules(g)
        self.assertEqual(sorted(found), [4348, 4349, 4353, 4354, 4358, 4359, 4363, 4364, 4368, 4369, 4373, 4374])
        self.assertEqual(g.rules[4349].text(), "v32stk_i: I_PREINCFRAM(I_IND32RAM8(pstk_i))")
        self.assertIn("its twin rule 4347 with pram8", found[4348])
        self.assertTrue(set(found) <= set(rule_reasons.never_built_rules(g)))
        self.assertNotIn("traditional", rule_reasons.NEAR_ADDRESSES)


S_INITX_FORMS = """struct in { unsigned char b[3]; int w; };
struct out { unsigned char a; struct in n[2]; unsigned f : 3; unsigned char t[4]; long l; };
unsigned char g;
void main(void)
{
    unsigned char a[6] = {1, 2};
    char s[8] = "ab";
    struct out o = {1, {{{1}, 2}}, 1, {2}};
    struct in ns[3] = {{{1, 2}}, {{3}}};
    near unsigned char na[5] = {7};
    near struct out no = {2, {{{3}}}};
    OVERLAY unsigned char oa[5] = {4};
    OVERLAY struct out oo = {5, {{{6}}}};
    OVERLAY char os[9] = "xyz";
    g = a[1] + s[1] + o.t[0] + ns[1].b[0] + na[0] + no.a + oa[0] + oo.a + os[2];
}
"""


class InitxAddresses(unittest.TestCase):
    """The rules with a nonterminal below I_INITX, where the traditional
    build puts only a frame object's address or a far overlay one's."""

    BASE = ["10 a8: I_IDRAM8 0", "11 a16: I_IDRAM16 0", "12 stk: I_IDSTK 0", "13 a8: I_cop16(a8,k) 0",
            "14 k: I_CNST16 0", "15 a16: I_cop16(a16,k) 0", "16 a8: I_MEMBERRAM8(I_INDXRAM8(a8)) 0",
            "20 stmt: I_INITX(stk) 0", "21 stmt: I_INITX(a16) 1", "22 stmt: I_INITX(a8) 0"]

    def s_listed(self, lines):
        g = s_Grammar(lines)
        g.mode = "traditional"
        return rule_reasons.initx_rules(g)

    def test_cases(self):
        """A near address is no form there, and neither is a near name's
        element or member; a near member of a frame structure, a chain
        from a far address or an element of one derive it."""
        found = self.s_listed(self.BASE)
        self.assertEqual(set(found), {22})
        self.assertTrue(found[22].endswith(": no derivation of a8 there"), found[22])
        for add in ("17 a8: I_MEMBERRAM8(I_INDXRAM8(stk)) 0", "17 a8: a16 0", "17 a8: I_cop16(a16,k) 0"):
            with self.subTest(add=add):
                self.assertEqual(set(self.s_listed(self.BASE + [add])), set())

    def test_translator(self):
        """The trees of frame and overlay objects, near and far, of every
        form show exactly the table's top operators below I_INITX, and no
        shape the report would take for one the translator never builds; a
        near overlay object is refused, near by its qualifier or by -Oa+."""
        forms = rule_reasons.INITX_ADDRESSES["traditional"]
        element = {"I_cop16"}
        for options, overlay, near, want in (((), "overlay ", "near ", {"I_IDSTK", "I_IDRAM16", "I_MEMBERRAM8",
                                                                         "I_MEMBERRAM16"}),
                                             (("-sco",), "", "", {"I_IDRAM16", "I_MEMBERRAM16"}),
                                             (("-Oa+",), "", "near ", {"I_IDSTK", "I_MEMBERRAM8"})):
            source = S_INITX_FORMS.replace("OVERLAY ", overlay).replace("near ", near)
            shapes = traces.tree_shapes(s_trace(self, "krcc-traditional", source, options))
            below = {e[2] for e in shapes if isinstance(e, tuple) and e[0] == "I_INITX"}
            with self.subTest(options=options):
                self.assertEqual(below, want | element)
                self.assertEqual([e for e in shapes if isinstance(e, tuple) and
                                  rule_reasons.never_built_edge(e, "traditional")], [])
        self.assertEqual({op for op, _ in forms} - rule_reasons._INITX_INNER,
                         {"I_IDSTK", "I_IDRAM16", "I_cop16", "I_MEMBERRAM8", "I_MEMBERRAM16"})
        for source, options in (("overlay near unsigned char a[2] = {1};", ()),
                                ("overlay unsigned char a[2] = {1};", ("-Oa+",))):
            with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
                with open(os.path.join(work, "p.c"), "w") as f:
                    f.write("unsigned char g;\nvoid main(void) { %s g = a[1]; }\n" % source)
                ran = subprocess.run([os.path.join(BUILD, "bin", "krcc-traditional"), "p.c", "-fo=p.o"] +
                                     list(options), cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     text=True)
            with self.subTest(source=source):
                self.assertNotEqual(ran.returncode, 0)
                self.assertIn("[1507]", ran.stdout)
        self.assertTrue(rule_reasons.never_built_edge(("I_INITX", 0, "I_IDRAM8"), "traditional"))
        self.assertTrue(rule_reasons.never_built_edge(("I_INITX", 0, "I_INDXRAM8"), "traditional"))
        self.assertIsNone(rule_reasons.never_built_edge(("I_INITX", 0, "I_IDRAM8"), "extended"))

    def test_grammars(self):
        """The traditional grammar's block into a near address, and no
        other rule; none in the extended grammar, which has no table."""
        g = s_grammar("traditional")[0]
        found = rule_reasons.initx_rules(g)
        self.assertEqual(sorted(found), [7])
        self.assertEqual(g.rules[7].text(), "stmt: I_INITX(pram8)")
        self.assertTrue(set(found) <= set(rule_reasons.never_built_rules(g)))
        self.assertNotIn("extended", rule_reasons.INITX_ADDRESSES)


class KidRoots(unittest.TestCase):
    """Rules with a nonterminal kid whose every tree has at its root an
    operator never built at the kid's place."""

    def test_cases(self):
        g = s_Grammar(["1 y: I_K 0",
                       "2 a: I_IND8RAM16(y) 0", "3 a: b 1", "4 b: I_IND8RAM8(y) 0", "5 b: I_MOV8(I_IND8RAM8(y),y) 0",
                       "6 c: I_IND16RAM16(y) 0", "7 c: a 0",
                       "10 stmt: I_MOV16(a,y) 1",  # every root of a is a byte's
                       "11 stmt: I_MOV16(c,y) 1",  # c has a word indirection too
                       "12 stmt: I_MOV8(a,y) 1",  # a byte's destination
                       "13 stmt: I_cop16(a,y) 1",  # no test of that parent
                       "14 stmt: I_MOV16(c,a) 1"])  # a as the value, not the destination
        found = rule_reasons.kid_root_rules(g, "traditional")
        self.assertEqual(sorted(found), [10])
        self.assertEqual(found[10], "a, whose trees' roots, as I_MOV16 kid 0: an assignment's destination is an "
                                    "indirection of the assignment's width")
        self.assertEqual(rule_reasons.root_operators(g)["a"], {"I_IND8RAM16", "I_IND8RAM8", "I_MOV8"})

    def test_translator(self):
        """Every assignment either compiler builds, of each width, to each
        place (near, banked, local, through a pointer, a member, a bit
        field, program memory), has an indirection of its width as its
        destination."""
        source = ("#pragma udata access near_data\nvolatile near unsigned char n8; volatile near long n32;\n"
                  "#pragma udata\n"
                  "struct s { unsigned char a; int b; short long c; unsigned f : 3; } bs, bt;\n"
                  "volatile unsigned int bw; volatile unsigned char *bp;\n"
                  "rom unsigned char rt[2]; float bf;\n"
                  "void main(void) { volatile unsigned char l8; struct s *sp = &bs; n8 = 1; n32 = n8; bw = n8;\n"
                  "l8 = (n8 = 2) + 1; bs.b = bw; bs.c = n32; bs.f = n8; sp->a = 3; bt = bs; *bp = l8;\n"
                  "rt[1] = l8; bf = 2.0; n8 += bw; }\n")
        for compiler in rule_coverage.COMPILERS.values():
            shapes = traces.tree_shapes(s_trace(self, compiler, source))
            moves = {e for e in shapes if isinstance(e, tuple) and e[0] in rule_reasons._MOVES and e[1] == 0}
            self.assertEqual({e[0] for e in moves}, set(rule_reasons._MOVES), compiler)
            self.assertEqual([e for e in moves if rule_reasons.never_built_edge(e)], [], compiler)
        self.assertTrue(rule_reasons.never_built_edge(("I_MOV16", 0, "I_IND8RAM16")))
        self.assertTrue(rule_reasons.never_built_edge(("I_MOVX", 0, "I_IDSTK(x)")))
        self.assertIsNone(rule_reasons.never_built_edge(("I_MOV16", 1, "I_IND16RAM16")))

    def test_grammars(self):
        """A word stored through a byte's FSR0 place, in both grammars."""
        for mode, rules in (("extended", [285, 286, 287, 288, 289]), ("traditional", [381, 382, 383, 384, 385])):
            g = s_grammar(mode)[0]
            found = rule_reasons.kid_root_rules(g)
            self.assertEqual(sorted(found), rules, mode)
            self.assertTrue(all(": I_MOV16(rv8fsr0," in g.rules[n].text() for n in rules), mode)
            self.assertTrue(set(found) <= set(rule_reasons.never_built_rules(g)), mode)


class UndefinedShifts(unittest.TestCase):
    """Shifts of 16 bits or more by a constant count of the width or more."""

    def test_cases(self):
        g = s_Grammar(["1 x: I_X 1",
                       "2 stmt: I_SHL16(x,I_CNST8) 2 byte_above(R,15)",
                       "3 stmt: I_SHL16(x,I_CNST8) 2 byte_above(R,14)",  # a count of 15 passes
                       "4 stmt: I_SHR32(x,I_CNST8) 2 byte_eq(R,16)",  # defined at 32 bits
                       "5 stmt: I_SHL32A(x,I_CNST8) 2 byte_eq(R,32)",
                       "6 stmt: I_SHL8(x,I_CNST8) 2 byte_eq(R,8)",  # a byte is promoted
                       "7 stmt: I_SHR16(x,x) 2 byte_eq(R,16)",  # no constant count
                       "8 y: I_SHL24(x,I_CNST8) 2 byte_eq(R,24) else 100",
                       "9 y: I_SHL24(x,I_CNST8) 3",  # beats 8 where its test fails
                       "10 z: I_SHR24(x,I_CNST8) 2 byte_eq(R,24) else 100",  # may win at any count
                       "11 stmt: y 0", "12 stmt: z 0"])
        index = rule_reasons.Index(g, S_HOLDING | {"byte_above"}, S_PATH_ONLY | {"byte_above"})
        found = rule_reasons.undefined_shift_rules(g, index, {"byte_eq", "byte_above"})
        self.assertEqual(sorted(found), [2, 5, 8])
        self.assertEqual(found[2], "a shift of a 16-bit value by 16 or more is undefined in C")
        # a count test whose definition is not the one the table takes lists nothing
        self.assertEqual(rule_reasons.undefined_shift_rules(g, index, {"byte_eq"}), {5: found[5], 8: found[8]})

    def test_models_follow_the_sources(self):
        self.assertEqual(rule_reasons.s_count_tests(), {"byte_eq", "byte_above"})
        with open(os.path.join(rule_reasons.ROOT, "compiler", "grammar-extended", "cost_tests.cpp")) as f:
            text = f.read()
        changed = text.replace("s_byte(match_at(node, args[0])) > static_cast<uint32_t>(args[1])",
                               "s_byte(match_at(node, args[0])) >= static_cast<uint32_t>(args[1])")
        self.assertNotEqual(changed, text)
        with tempfile.TemporaryDirectory(prefix="krreasons-") as work:
            path = os.path.join(work, "cost_tests.cpp")
            with open(path, "w") as f:
                f.write(changed)
            self.assertEqual(rule_reasons.s_count_tests([path]), {"byte_eq"})

    def test_grammars(self):
        """The listed rules are those a shift by the width reaches in each
        compiler, in every place; a shift by one less, written out or as
        two shifts, and a 32-bit shift by 16 reach none of them."""
        listed = {mode: set(rule_reasons.undefined_shift_rules(s_grammar(mode)[0])) for mode in rule_coverage.COMPILERS}
        self.assertTrue({3043, 3082, 3212, 3313, 3489, 3520} <= listed["extended"])
        self.assertFalse({3037, 3081, 3616} & listed["extended"])
        self.assertTrue({3260, 3261} <= listed["traditional"])
        body = ("  l = l {op} {k}; n = n {op} {k}; b = b {op} {k}; l {op}= {k}; b {op}= {k}; n = (l {op} 8) {op} 8;\n"
                "  w = w {op} 16;\n")
        for mode, compiler in rule_coverage.COMPILERS.items():
            for k, reaches in ((16, True), (15, False)):
                source = ("volatile unsigned int b;\n#pragma udata access near_data\nvolatile near unsigned int n;\n"
                          "#pragma udata\nvoid f(unsigned int a) {\n  volatile unsigned int l = a;\n"
                          "  volatile unsigned long w = a;\n" + body.format(op="<<", k=k) + body.format(op=">>", k=k) +
                          "}\nvoid main(void) { f(3); }\n")
                rules = s_traced_rules(self, compiler, source)
                self.assertEqual(bool(rules & listed[mode]), reaches, (compiler, k))


# A truth value chained into a wide value, and the places that take one.
S_WIDE_TRUTH = ["1 f: I_LT16S(v,v) 2", "2 v: I_V 1", "3 w24: f 4", "4 w16: f 3",
                "5 stmt: I_MOV24(v,w24) 1", "6 stmt: I_MOV16(v,w16) 1",
                "7 stmt: I_CALL(w16,v) 2", "8 stmt: I_CALL(w24,v) 2",
                "9 c24: I_CONDSEP(w24,I_RIGHT(l,w24)) 1", "10 w24: I_COND24(f,I_LEFT(c24,l)) 1", "11 l: I_LABEL 0"]


def s_wide_truth(lines):
    return sorted(rule_reasons.wide_truth_chain_rules(s_Grammar(lines)))


class WideTruthChains(unittest.TestCase):
    """Chain rules that make a 24- or 32-bit value of a truth value."""

    def test_cases(self):
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH), [3])
        for more, why in ((["12 stmt: I_RET16(w24) 1"], "a narrow kid takes the wide value"),
                          (["12 c16: I_CONDSEP(w24,I_RIGHT(l,w24)) 1", "13 w16: I_COND16(f,I_LEFT(c16,l)) 1"],
                           "an arm of a narrow conditional takes it"),
                          (["12 x: w24 0 peek(.)", "13 stmt: I_RET16(x) 1"], "a chain on with a test not known"),
                          (["12 f: I_ADD16(v,v) 1"], "the flag is made of a value that is no truth value"),
                          (["12 stmt: w24 0"], "a statement is made of it, and of nothing cheaper")):
            self.assertEqual(s_wide_truth(S_WIDE_TRUTH + more), [], why)
        # the twin of the call is what outcosts the wide target
        self.assertEqual(s_wide_truth([x for x in S_WIDE_TRUTH if not x.startswith("7 ")]), [])
        # a statement made of the flag more cheaply than through the chain
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH + ["12 stmt: w24 0", "13 stmt: f 1"]), [3])
        # a comma passes the value on, nested too, and its value is taken where the truth value's would be
        commas = ["12 w24: I_RIGHT(stmt,w24) 0", "13 w16: I_RIGHT(stmt,w16) 0"]
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH + commas), [3])
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH + commas + ["14 y: I_RIGHT(stmt,w24) 0", "15 stmt: I_RET16(y) 1"]),
                         [])
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH + ["12 w24: I_RIGHT(stmt,w24) 0 peek(.)"]), [])
        # a member or a bit field is taken of a structure, never of a truth value
        for taker in ("12 v: I_IND8RAM16(I_MEMBERRAM16(w24)) 1", "12 v: I_IND8RAM8(I_BITFRAM8(w24)) 1"):
            self.assertEqual(s_wide_truth(S_WIDE_TRUTH + [taker]), [3], taker)
        self.assertEqual(s_wide_truth(S_WIDE_TRUTH + ["12 v: I_IND8RAM16(w24) 1"]), [], "an address taken")

    def test_wide_kids(self):
        for parent, number, wide in (("I_MOV24", 1, True), ("I_MOV24", 0, False), ("I_cop32", 0, True),
                                     ("I_cop32A", 0, False), ("I_cop32A", 1, True), ("I_SHL24", 1, False),
                                     ("I_C32TO8", 0, True), ("I_C8TO32S", 0, False), ("I_LT24S", 1, True),
                                     ("I_IND8ROM24", 0, True), ("I_IND8ROM16", 0, False), ("I_MOV16", 1, False),
                                     ("I_CALL", 0, False), ("I_EQF", 0, True), ("I_ADDF", 1, True),
                                     ("I_ADDFA", 0, False), ("I_ADDFA", 1, True)):
            self.assertEqual(rule_reasons.s_wide_kid(parent, number), wide, (parent, number))
        self.assertEqual(rule_reasons.s_operator_tests(), {"product_of_16_bits"})

    def test_grammars(self):
        expected = {"traditional": (list(range(1637, 1657)), "rv24ram8: bcarry"),
                    "extended": (list(range(1504, 1524)), "rv24ram8: bcarry")}
        for mode, (listed, first) in expected.items():
            g = s_grammar(mode)[0]
            self.assertEqual(sorted(rule_reasons.wide_truth_chain_rules(g)), listed, mode)
            self.assertEqual(g.rules[listed[0]].text(), first)
            self.assertTrue(set(listed) <= set(rule_reasons.never_built_rules(g)), mode)

    def test_translator(self):
        """Truth values of every kind converted before every wide operand,
        the arms of a wide conditional among them, under promotion too; a
        truth value under a narrow operand or as the arm of a narrow
        conditional is seen where it is."""
        source = ("long x, y; short long sx, sy; int a, b; char c; float fl;\n"
                  "void take(long v); void take24(short long v);\n"
                  "long g(void) { return a < b; }\nshort long g24(void) { return !a; }\n"
                  "void f(void) {\n  x = c ? (a < b) : y;\n  sx = c ? sy : (a == b);\n"
                  "  take(a < b); take24(a && b);\n  x += (a < b); sx -= !c; x *= (a || b); x /= (c > 3) + 1;\n"
                  "  x = (long)(a < b) << 3; fl = (a < b); fl += !c; fl = fl + (a < b); fl = (a == b) + fl;\n  if (x == (a < b)) c = 1;\n"
                  "  if (sx < (c != 0)) c = 2;\n  x = ~(long)(a < b);\n  switch ((long)(a < b)) { case 1: c = 3; }\n"
                  "  x = x > (a < b) ? (a < b) : !c; c = *(far rom char *)(a < b);\n"
                  "  c = c ? (a < b) : (c == 2); c = (c == (a < b));\n"
                  "  x = (c++, a < b); sx = (c--, (c++, !c)); take((c++, a == b)); c = (c++, a < b);\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            for options in ([], ["-Oi+"]):
                trace = s_trace(self, compiler, source, options)
                shapes = traces.tree_shapes(trace)
                wide = [e for e in shapes if isinstance(e, tuple) and rule_reasons.never_built_edge(e)]
                self.assertEqual(wide, [], (compiler, options))
                arms = s_conditional_arms(trace)
                self.assertTrue(arms.get("I_COND32") and arms.get("I_COND24"), (compiler, options))
                for cond in ("I_COND24", "I_COND32"):
                    self.assertFalse([op for op in arms[cond] if rule_reasons._TRUTH.match(op)], (compiler, cond))
                # the near misses: truth values where they may be
                self.assertTrue([op for op in arms["I_COND8" if not options else "I_COND16"]
                                 if rule_reasons._TRUTH.match(op)], (compiler, options))
                self.assertTrue([e for e in shapes if isinstance(e, tuple) and e[0].startswith("I_EQ") and
                                 rule_reasons._TRUTH.match(e[2])], (compiler, options))
                # a comma of a truth value is one, converted as the value is
                passed = s_passed_truths(trace)
                self.assertEqual([e for e in passed if rule_reasons.s_wide_kid(e[0], e[1])], [], (compiler, options))
                self.assertTrue([e for e in passed if e[0].startswith(("I_MOV8", "I_C8TO", "I_C16TO"))],
                                (compiler, options))


def s_nodes(trace):
    """[[operator, kids]] of every node of a -x trace's trees."""
    nodes, path = [], []
    for text in traces.TREE_NODE.findall("\n" + trace):
        op = text.lstrip(" ")
        node = [op, []]
        del path[(len(text) - len(op)) // 4:]
        if path:
            path[-1][1].append(node)
        nodes.append(node)
        path.append(node)
    return nodes


def s_passed_truths(trace):
    """(parent, kid number, operator) of each comma I_RIGHT(x, v) whose v,
    through commas, is a truth value."""
    return s_passed_values(trace, rule_reasons._TRUTH)


def s_passed_values(trace, kinds):
    """(parent, kid number, operator) of each comma I_RIGHT(x, v) whose v,
    through commas, is an operator `kinds` matches."""
    out = []
    for op, kids in s_nodes(trace):
        for k, kid in enumerate(kids):
            if kid[0] != "I_RIGHT":
                continue
            while kid[0] == "I_RIGHT" and len(kid[1]) == 2:
                kid = kid[1][1]
            if kinds.match(kid[0]):
                out.append((op, k, kid[0]))
    return out


def s_conditional_arms(trace):
    """{conditional operator: [the operators of its arms]} of a -x trace's
    trees: I_COND*(cond, I_LEFT(I_CONDSEP(first, I_RIGHT(label, second)), label))."""
    arms = {}
    for op, kids in s_nodes(trace):
        if op.startswith("I_COND") and len(kids) == 2 and kids[1][0] == "I_LEFT":
            sep = kids[1][1][0]
            if sep[0] == "I_CONDSEP" and len(sep[1]) == 2 and sep[1][1][0] == "I_RIGHT":
                arms.setdefault(op, []).extend([sep[1][0][0], sep[1][1][1][1][0]])
    return arms


S_UNCONSUMED = ["1 n8: I_BITFRAM8(s) 0", "2 s: I_S 0", "3 f16: n8 0", "4 v: I_IND8RAM16(f16) 1",
                "5 stmt: I_MOV8(v,v) 1"]


def s_unconsumed(lines):
    return sorted(rule_reasons.unconsumed_chain_rules(s_Grammar(lines), "traditional"))


class UnconsumedChains(unittest.TestCase):
    """Chain rules whose source only operators make that no tree has where their target is taken."""

    def test_cases(self):
        self.assertEqual(s_unconsumed(S_UNCONSUMED), [3])
        for more, why in ((["6 n8: I_BITFRAM16(s) 0"], "a far field makes the source too"),
                          (["6 w: I_IND8RAM8(f16) 1"], "a near indirection takes the target"),
                          (["6 stmt: f16 0"], "a statement is made of the target"),
                          (["6 g: f16 0", "7 x: I_IND8ROM16(g) 1"], "a chain on to a place no table rules out")):
            self.assertEqual(s_unconsumed(S_UNCONSUMED + more), [], why)
        # a chain on to the same place is ruled out with it
        self.assertEqual(s_unconsumed(S_UNCONSUMED + ["6 g: f16 0", "7 x: I_IND8RAM16(g) 1"]), [3, 6])

    def test_grammars(self):
        expected = {"traditional": ([3778, 3781, 3787], "bitfoneram16: bitfoneram8"),
                    "extended": ([3919, 3922, 3924], "bitfoneram16: bitfoneram8")}
        for mode, (listed, first) in expected.items():
            g = s_grammar(mode)[0]
            self.assertEqual(sorted(rule_reasons.unconsumed_chain_rules(g)), listed, mode)
            self.assertEqual(g.rules[listed[0]].text(), first)
            self.assertTrue(set(listed) <= set(rule_reasons.never_built_rules(g)), mode)

    def test_translator(self):
        """Bit fields of structures near and far, in data and program
        memory, by name, through pointers and in compound assignments,
        their values used too: each under an indirection of its own
        structure's memory and range; a byte's compound assignment taken
        as an address is converted first."""
        source = ("struct b { unsigned one : 1; unsigned three : 3; };\n"
                  "#pragma udata access near_bits\nnear struct b nb;\n#pragma udata\n"
                  "struct b fb, *pb; near rom struct b nrb = {1, 2}; far rom struct b frb = {1, 3};\n"
                  "rom struct b wb, *wpb; const rom struct b *rpb; unsigned char c;\n"
                  "void f(void) {\n  struct b lb;\n  nb.one = 1; c = (nb.one |= 1); nb.three += c; c = nb.one;\n"
                  "  fb.one = nb.one; pb->three = nrb.three; c = frb.one + rpb->three; wb.one = c;\n"
                  "  wpb->three ^= 1; lb.one = frb.one; c = (lb.three -= 1); c = (pb->one ^= 1);\n"
                  "  c = (fb.three *= c); nb.one = !fb.one; c = (nb.three %= c);\n"
                  "  *(unsigned char *)(c += 1) = 2; c = ((struct b *)(c |= 4))->one;\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            for options in ([], ["-ml"], ["-Oa+"] if compiler == "krcc-traditional" else ["-k"]):
                shapes = traces.tree_shapes(s_trace(self, compiler, source, options))
                edges = {e for e in shapes if isinstance(e, tuple)}
                self.assertEqual([e for e in edges if rule_reasons.never_built_edge(e) ==
                                  rule_reasons._FIELD_REASON], [], (compiler, options))
                # the near misses: each field under an indirection of its own kind (with data
                # in the access bank by default, -Oa+, none is far)
                for edge in [] if "-Oa+" in options else (("I_IND8RAM8", 0, "I_BITFRAM8"), ("I_IND8RAM16", 0, "I_BITFRAM16"),
                             ("I_IND8ROM16", 0, "I_BITFROM16"), ("I_IND8ROM24", 0, "I_BITFROM24")):
                    self.assertIn(edge, edges, (compiler, options))

class UnconsumedTrees(unittest.TestCase):
    """Tree rules whose root no tree has where their left side is taken."""

    def test_cases(self):
        base = ["1 n8: I_BITFRAM8(s) 0", "2 s: I_S 0", "3 n8: I_cop8A(I_IND8RAM8(n8),I_CNST8) 1",
                "4 v: I_IND8RAM8(n8) 1", "5 stmt: I_MOV8(v,v) 1"]
        found = rule_reasons.unconsumed_tree_rules(s_Grammar(base), "traditional")
        self.assertEqual(found, {3: "no tree takes it: " + rule_reasons._BYTE_ADDRESS_REASON})
        for more, why in ((["6 w: I_MEMBERRAM8(n8) 1", "7 stmt: w 0"], "another parent takes it"),
                          (["6 stmt: n8 0"], "a statement is made of it"),
                          (["6 g: n8 0", "7 x: I_IND8ROM16(g) 1"], "a chain on to a place no table rules out")):
            self.assertNotIn(3, rule_reasons.unconsumed_tree_rules(s_Grammar(base + more), "traditional"), why)

    def test_grammars(self):
        """The one-bit fields' compound assignments taken as the field's
        place, in both grammars."""
        for mode, listed in (("traditional", [2247, 2250]), ("extended", [2515, 2517])):
            g = s_grammar(mode)[0]
            self.assertEqual(sorted(rule_reasons.unconsumed_tree_rules(g)), listed, mode)
            self.assertTrue(set(listed) <= set(rule_reasons.never_built_rules(g)), mode)

    def test_translator(self):
        """A byte's compound assignment taken as a near address is converted first."""
        source = ("#pragma udata access near_bytes\nnear unsigned char n0;\n#pragma udata\nunsigned char c;\n"
                  "struct b { unsigned one : 1; };\n#pragma udata access near_bits\nnear struct b nb;\n"
                  "#pragma udata\nvoid f(void) {\n  *(near unsigned char *)(c += 1) = 2; "
                  "*(near unsigned char *)(n0 |= 4) = 3;\n  c = (nb.one |= 1);\n"
                  "  c = ((near struct b *)(c ^= 1))->one;\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            for options in ([], ["-Oa+"] if compiler == "krcc-traditional" else ["-k"]):
                shapes = traces.tree_shapes(s_trace(self, compiler, source, options))
                edges = {e for e in shapes if isinstance(e, tuple)}
                self.assertEqual([e for e in edges if rule_reasons.never_built_edge(e) ==
                                  rule_reasons._BYTE_ADDRESS_REASON], [], (compiler, options))
                # the near miss: the byte widened under the indirection (a far one in the extended build)
                self.assertIn(("I_IND8RAM8" if compiler == "krcc-traditional" else "I_IND8RAM16", 0, "I_C8TO16U"),
                              edges, (compiler, options))


# x is made only at I_A, dearer than w there; rule 5 takes x where rule 6
# takes w at the same cost, and I_B keeps its kid's class (an assignment's
# value) at the same cost for both.
S_TAKEN = ["1 y: I_K 0", "2 w: y 1", "3 x: I_A(y) 50", "4 w: I_A(y) 1", "5 stmt: I_S(x) 1", "6 stmt: I_S(w) 1",
           "7 x: I_B(x) 1", "8 w: I_B(w) 1", "9 stmt: w 0"]


def s_taken_nowhere(lines, numbers=None):
    g = s_Grammar(lines)
    index = rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY)
    return sorted(rule_reasons.taken_nowhere_rules(g, index, numbers=numbers))


class TakenNowhere(unittest.TestCase):
    """Rules no other derivation beats at their own tree, but that every
    rule taking their left side loses with."""

    def test_cases(self):
        # 3, however deep the I_B above it (7 is not shown: its x may be
        # any tree for all the proof knows)
        self.assertEqual(s_taken_nowhere(S_TAKEN), [3])
        for more, why in ((["10 v: I_C(x) 0", "11 stmt: I_D(v) 0"], "a taker of x with no rival"),
                          (["10 stmt: I_T(x) 1 shl8_cost(L)", "11 stmt: I_T(w) 1"],
                           "a taker whose test adds a value its rival's cost lacks"),
                          (["10 stmt: I_T(I_B(I_B(x))) 1"], "a taker of x under I_B with no rival")):
            self.assertNotIn(3, s_taken_nowhere(S_TAKEN + more), why)
        # the rival's leaf as dear as x there leaves x a derivation that may win
        self.assertEqual(s_taken_nowhere([line.replace("4 w: I_A(y) 1", "4 w: I_A(y) 50") for line in S_TAKEN]), [])
        # a statement made of x where I_A stands alone loses to the one of
        # w, and so does a taker of x under I_B whose rival takes w there
        self.assertEqual(s_taken_nowhere(S_TAKEN + ["10 stmt: x 0"], {3}), [3])
        self.assertEqual(s_taken_nowhere(S_TAKEN + ["10 stmt: I_T(I_B(x)) 1", "11 stmt: I_T(w) 1"], {3}), [3])
        # a chain rule with a test carries x to a taker with no rival where
        # its test passes, or where it fails and costs its penalty; one whose
        # test never passes carries nothing
        for chain, listed in (("10 v: x 0 byte_eq(.,3)", []), ("10 v: x 0 byte_eq(.,3) else 100", []),
                              ("10 v: x 0 never(.)", [3])):
            self.assertEqual(s_taken_nowhere(S_TAKEN + [chain, "11 stmt: I_D(v) 0"]), listed, chain)
        # a chain's test that adds a value of its own bounds nothing: the
        # proofs stop rather than claim a rule lost
        for proof in (rule_reasons.taken_nowhere_rules, rule_reasons.tied_chain_rules):
            g = s_Grammar(S_TAKEN + ["10 v: x 0 shl8_cost(.)", "11 stmt: I_D(v) 0"])
            with self.assertRaisesRegex(ValueError, "chain rule 10 "):
                proof(g, rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY))
        # a taker the translator never builds over the tree: a conditional
        # jump over anything but a test
        self.assertEqual(s_taken_nowhere(S_TAKEN + ["10 stmt: I_IF(x) 0"], {3}), [3])
        self.assertEqual(s_taken_nowhere(S_TAKEN + ["10 stmt: I_IF(x) 0", "11 x: I_TST8(y) 50"], {3, 11}), [3])

    def test_conditional_jumps(self):
        """Every condition of an if, an if-else or a loop the compilers
        build, of each width and of a compare, a test, a negation, a
        logical operator, an assignment and a complement: an I_TST under
        the I_IF."""
        source = ("volatile unsigned char c; volatile int i; volatile short long s; volatile long l; float f;\n"
                  "volatile unsigned char *p;\n"
                  "void main(void) {\n  if (c) c = 1;\n  if (i < 3) c = 2; else c = 3;\n  while (s) s--;\n"
                  "  do l++; while (!l);\n  for (c = 0; c < 4 && i; c++) i--;\n  if (f) c = 4;\n"
                  "  if (p) c = 5;\n  if ((c = i) || l) c = 6;\n  if (~c) c = 7;\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            shapes = traces.tree_shapes(s_trace(self, compiler, source))
            jumps = {e for e in shapes if isinstance(e, tuple) and e[0].split("(")[0] == "I_IF"}
            self.assertIn("I_TST8", {e[2] for e in jumps}, compiler)
            self.assertEqual([e for e in jumps if rule_reasons.never_built_edge(e)], [], compiler)
        self.assertTrue(rule_reasons.never_built_edge(("I_IF(___if_lbl00001)", 0, "I_LT8U")))
        self.assertTrue(rule_reasons.never_built_edge(("I_IF", 0, "I_COM8")))
        self.assertIsNone(rule_reasons.never_built_edge(("I_IF", 0, "I_TST16")))

    def test_logical_nots(self):
        """Every logical not the compilers build, of each width, of a
        float, a pointer, a one-bit field and its complement, a compare, a
        logical operator, an assignment, a call and another not, as a
        value and as a condition: an I_TST under the I_LNOT."""
        source = ("struct b { unsigned f : 1; } r; volatile unsigned char c; volatile int i;\n"
                  "volatile short long s; volatile long l; float f; unsigned char *p;\n"
                  "unsigned char g(void) { return c; }\n"
                  "void main(void) {\n  c = !c; i = !i; s = !s; l = !l; c = !f; c = !p; c = !r.f; c = !~r.f;\n"
                  "  c = !(i < 3); c = !(c && i); c = !(c = i); c = !g(); c = !!c; c = !!!l;\n"
                  "  if (!c) c = 1;\n  while (!(i || l)) i++;\n  r.f = !r.f;\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            shapes = traces.tree_shapes(s_trace(self, compiler, source))
            nots = {e for e in shapes if isinstance(e, tuple) and e[0] == "I_LNOT"}
            self.assertTrue({"I_TST8", "I_TST16", "I_TST32", "I_TSTF"} <= {e[2] for e in nots}, compiler)
            self.assertEqual([e for e in nots if rule_reasons.never_built_edge(e)], [], compiler)
        self.assertTrue(rule_reasons.never_built_edge(("I_LNOT", 0, "I_COM8")))
        self.assertTrue(rule_reasons.never_built_edge(("I_LNOT", 0, "I_LNOT")))
        self.assertIsNone(rule_reasons.never_built_edge(("I_LNOT", 0, "I_TST24")))

    def test_grammars(self):
        """A compound assignment of a one-bit field of a near or a far
        structure by a constant, as the field's class: every rule that
        takes that class has a cheaper rival (the traditional grammar has
        the far one). The plain assignments of the same fields, which win,
        are not listed."""
        for mode, listed, won in (("extended", [2515, 2517], {3960, 3961}), ("traditional", [2247], set())):
            g, dead = s_grammar(mode)
            found = rule_reasons.taken_nowhere_rules(g, skip=set(dead), numbers=set(listed) | won)
            self.assertEqual(sorted(found), listed, mode)
            self.assertTrue(all(": I_cop8A(I_IND8RAM" in g.rules[n].text() for n in listed), mode)
        # A failing test drops the rule, so only the passing one is left.
        self.assertEqual(found[2247], "no rule takes bitfoneram16 where its test passes: each has a cheaper "
                                      "derivation")


# A byte indirection that rule 2 makes a 16-bit value of, beside rule 1's
# byte, and the places that take each.
S_WIDE_BYTE = ["1 b: I_IND8RAM16(a) 0", "2 w: I_IND8RAM16(a) 0", "3 a: I_IDRAM16 0", "4 stmt: I_MOV16(a,w) 1",
               "5 stmt: I_MOV8(a,b) 1", "6 stmt: I_RET16(w) 1", "7 stmt: b 0", "8 stmt: w 0",
               "9 c16: I_CONDSEP(w,I_RIGHT(l,w)) 1", "10 w: I_COND16(b,I_LEFT(c16,l)) 1", "11 l: I_LABEL 0"]


def s_wide_byte(lines):
    return sorted(rule_reasons.wide_byte_rules(s_Grammar(lines)))


class WideBytes(unittest.TestCase):
    """Rules that make a value wider than a byte of a byte indirection."""

    def test_cases(self):
        self.assertEqual(s_wide_byte(S_WIDE_BYTE), [2])
        for more, why in ((["12 stmt: I_RET8(w) 1"], "a byte's kid takes the wide value"),
                          (["12 c8: I_CONDSEP(w,I_RIGHT(l,w)) 1", "13 b: I_COND8(b,I_LEFT(c8,l)) 1"],
                           "an arm of a byte's conditional takes it"),
                          (["12 w: I_RIGHT(stmt,w) 0", "13 b: I_RIGHT(stmt,b) 0"],
                           "a comma of it, tried before the byte's, makes a statement")):
            self.assertEqual(s_wide_byte(S_WIDE_BYTE + more), [], why)
        # the byte's comma is tried first, and a comma of a comma is one too
        self.assertEqual(s_wide_byte(S_WIDE_BYTE + ["12 b: I_RIGHT(stmt,b) 0", "13 w: I_RIGHT(stmt,w) 0"]), [2])
        # the byte's rule tried after the wide one leaves its statement to it
        swapped = [x.replace("1 b: I_IND8", "1 w: I_IND8").replace("2 w: I_IND8", "2 b: I_IND8") for x in S_WIDE_BYTE]
        self.assertEqual(s_wide_byte(swapped), [])
        # a statement of the wide value cheaper than the byte's
        self.assertEqual(s_wide_byte([x.replace("7 stmt: b 0", "7 stmt: b 1") for x in S_WIDE_BYTE]), [])

    def test_kid_widths(self):
        for parent, number, width in (("I_cop16", 0, 16), ("I_cop8", 1, 8), ("I_SUB24A", 0, None),
                                      ("I_SUB24A", 1, 24), ("I_LT32S", 1, 32), ("I_SHL16", 0, 16),
                                      ("I_SHL16", 1, None), ("I_MOV16", 0, None), ("I_MOVX", 1, 40),
                                      ("I_ARG8", 1, 8), ("I_C16TO8", 0, 16), ("I_C8TO16U", 0, 8),
                                      ("I_CFTO8", 0, 32), ("I_ADDF", 1, 32), ("I_copFA", 1, 32),
                                      ("I_IND8RAM8", 0, 16), ("I_IND32ROM24", 0, 24), ("I_PSTINC16RAM", 0, 16),
                                      ("I_CALLX", 0, 16), ("I_CALL8", 1, None), ("I_MEMBERRAM16", 0, None),
                                      ("I_RIGHT", 1, None)):
            self.assertEqual(rule_reasons.s_kid_width(parent, number), width, (parent, number))
        self.assertTrue(rule_reasons.never_built_edge(("I_RET16", 0, "I_IND8RAM16")))
        self.assertIsNone(rule_reasons.never_built_edge(("I_RET8", 0, "I_IND8RAM16")))
        self.assertIsNone(rule_reasons.never_built_edge(("I_RET16", 0, "I_IND16RAM16")))

    def test_grammars(self):
        expected = {"extended": [3752, 3754, 3755], "traditional": [3610, 3611, 3612, 3613]}
        for mode, listed in expected.items():
            g = s_grammar(mode)[0]
            self.assertEqual(sorted(rule_reasons.wide_byte_rules(g)), listed, mode)
            self.assertTrue(all(g.rules[n].text().endswith(": I_IND8RAM16(I_MEMBERRAM16(%s))" % (
                "vstructstk_i" if mode == "extended" else "vstructstk")) for n in listed), mode)
            self.assertTrue(set(listed) <= set(rule_reasons.never_built_rules(g)), mode)

    def test_translator(self):
        """Bytes (of structures too) under every operator that takes a
        wider operand, a conditional's arms, a comma, a call's address and
        a step's target among them, converted first; a byte where one is
        taken is seen where it is."""
        source = ("struct in1 { unsigned char c; };\nstruct out { unsigned char a; struct in1 i; unsigned char b; };\n"
                  "unsigned char c, *p; signed char sc; int i; long l; short long s; float f;\n"
                  "struct out g; int (*fp)(int);\nvoid take(long v); int back(void) { return c; }\n"
                  "long lback(void) { struct out o; o = g; return o.i.c; }\n"
                  "void run(void) {\n  struct out o;\n  o = g;\n  i = c + i; i = i - sc; l = l * o.i.c; s = s / c;\n"
                  "  i = i % o.b; f = f + c; f = o.a * f; i = (c < i); l = (l == o.i.c);\n"
                  "  i += c; l -= o.i.c; f += c; f *= sc; l = o.a; f = c; s = o.i.c; take(o.i.c); take(c);\n"
                  "  i = c ? i : o.i.c; l = c ? o.b : l; i = (c, o.i.c); l = (i++, c); c = (i++, o.b);\n"
                  "  c = p[o.i.c]; c = *(p + c); i = fp(o.i.c); c = f; c = o.i.c + c;\n"
                  "  switch (o.i.c) { case 1: c = 2; }\n"
                  "  i = o.i.c << 2; l = (long)c << o.b; i = (int)f + o.i.c;\n}\n")
        for compiler in rule_coverage.COMPILERS.values():
            for options in ([], ["-Oi+"], ["-k"]):
                trace = s_trace(self, compiler, source, options)
                shapes = traces.tree_shapes(trace)
                unbuilt = [e for e in shapes if isinstance(e, tuple) and rule_reasons.never_built_edge(e)]
                self.assertEqual(unbuilt, [], (compiler, options))
                # a comma of a byte is converted as the byte is, and so are a wide conditional's arms
                passed = s_passed_values(trace, rule_reasons._BYTE_INDIRECTION)
                self.assertEqual([e for e in passed if (rule_reasons.s_kid_width(e[0], e[1]) or 8) > 8], [],
                                 (compiler, options))
                self.assertEqual(bool([e for e in passed if e[0].startswith(("I_MOV8", "I_C8TO"))]),
                                 "-Oi+" not in options, (compiler, options))
                arms = s_conditional_arms(trace)
                self.assertTrue(arms.get("I_COND16") and arms.get("I_COND32"), (compiler, options))
                self.assertEqual([op for cond in ("I_COND16", "I_COND24", "I_COND32") for op in arms.get(cond, [])
                                  if rule_reasons._BYTE_INDIRECTION.match(op)], [], (compiler, options))
                # the near misses: a byte under a byte's operator (none under promotion) and a conversion
                self.assertEqual(bool([e for e in shapes if isinstance(e, tuple) and e[0].startswith("I_cop8") and
                                       rule_reasons._BYTE_INDIRECTION.match(e[2])]), "-Oi+" not in options,
                                 (compiler, options))
                self.assertTrue([e for e in shapes if isinstance(e, tuple) and e[0].startswith("I_C8TO") and
                                 rule_reasons._BYTE_INDIRECTION.match(e[2])], (compiler, options))


def s_twin_uses(lines, numbers=None):
    g = s_Grammar(lines)
    index = rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY)
    return sorted(rule_reasons.twin_use_rules(g, index, numbers=numbers))


# x chained from y at no cost, and each use of x beside its twin use of y
S_TWINS = ["1 y: I_K 0", "2 x: y 0", "3 stmt: I_S(x) 2", "4 stmt: I_S(y) 1"]


class TwinUses(unittest.TestCase):
    """Rules every use of whose left side loses to a twin use of what is
    as cheap at their node."""

    def test_chain_rules(self):
        self.assertEqual(s_twin_uses(S_TWINS, {2}), [2])
        # as cheap through a nonterminal of each side, dearer at the statement
        as_cheap = ["5 v: I_T(x) 0", "6 u: I_T(y) 0", "7 stmt: I_S(v) 1", "8 stmt: I_S(u) 0"]
        self.assertEqual(s_twin_uses(S_TWINS + as_cheap, {2}), [2])
        for more, why in ((["5 v: I_T(x) 0", "6 u: I_T(y) 0", "7 stmt: I_S(v) 1", "8 stmt: I_S(u) 1"],
                           "a tie at the statement with the use of x tried first"),
                          (["9 stmt: I_R(x) 1"], "a use with no twin"),
                          (["9 stmt: I_S(x) 0"], "a use cheaper than its twin"),
                          (["9 stmt: x 0"], "a statement made of x with none of y"),
                          (["9 w: I_R(x,y) 0", "10 w: I_R(y,x) 0", "11 stmt: I_S(w) 0"],
                           "a twin whose other leaf y is not made from x")):
            self.assertEqual(s_twin_uses(S_TWINS + more, {2}), [], why)
        # a tie with the twin tried first, a statement of y that the
        # closure records before x's, a twin whose left side chains into
        # the use's
        for more in (["5 v: I_T(x) 0", "6 u: I_T(y) 0", "7 stmt: I_S(u) 1", "8 stmt: I_S(v) 1"],
                     ["9 stmt: x 0", "10 stmt: y 0"],
                     ["5 u: I_T(y) 0", "6 v: I_T(x) 0", "7 v: u 0", "8 stmt: I_S(v) 1"]):
            self.assertEqual(s_twin_uses(S_TWINS + more, {2}), [2], more)

    def test_never_rules(self):
        """A never() rule whose left side nothing else makes at its tree:
        its penalty loses wherever its uses' twins take what the other
        rule there makes, unless a nesting wears the margin down."""
        never = ["1 v: I_K 0", "2 x: I_C(v) 0 never() else 100", "3 w: I_C(v) 1", "4 stmt: I_S(x) 1",
                 "5 stmt: I_S(w) 1"]
        self.assertEqual(s_twin_uses(never, {2}), [2])
        self.assertEqual(s_twin_uses(never + ["6 x: I_B(x) 1", "7 w: I_B(w) 1"], {2}), [2])
        self.assertEqual(s_twin_uses(never + ["6 x: I_B(x) 1", "7 w: I_B(w) 50"], {2}), [])
        # a use the translator never builds over the rule's tree
        self.assertEqual(s_twin_uses(never + ["6 stmt: I_IF(x) 0"], {2}), [2])

    def test_grammars(self):
        """The chain from a one-bit field's value in the access bank to
        one in banked RAM, in both grammars: every use of what it makes has
        a twin of the access-bank value; rules the programs run are not
        listed (the chains from a one-bit field's place and value, a
        field division having no twin of it, and the sign test under a
        negated select, which negatedsignselect.c runs)."""
        for mode, listed, ran in (("extended", [3920], [3930, 3931, 3932, 1544]),
                                  ("traditional", [3779], [3791])):
            g, dead = s_grammar(mode)
            found = rule_reasons.twin_use_rules(g, skip=set(dead), numbers=set(listed) | set(ran))
            self.assertEqual(sorted(found), listed, mode)
            self.assertTrue(all(g.rules[n].text() == "vbitfoneram16: vbitfoneram8" for n in listed), mode)
            self.assertEqual(rule_reasons.reason_class(found[listed[0]]),
                             "every use of what a rule makes loses to a twin use of what is as cheap beside it")


# x is made of b by chain rule 20; each rule that takes x (4), or y made of
# it (8), ties with a rival of the same operator taking b, tried first.
S_TIED = ["1 b: I_K 0", "20 x: b 2", "3 t: I_M(b) 3", "4 t: I_M(x) 1", "5 stmt: I_S(t) 1", "21 y: x 0",
          "7 w: I_N(b) 2", "8 w: I_N(y) 0", "9 stmt: I_S(w) 1"]


def s_tied(lines):
    g = s_Grammar(lines)
    return sorted(rule_reasons.tied_chain_rules(g, rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY)))


class TiedChains(unittest.TestCase):
    """Chain rules whose every taker ties with a rival tried before it."""

    def test_cases(self):
        self.assertEqual(s_tied(S_TIED), [20])
        for old, new, why in (("3 t: I_M(b) 3", "3 t: I_M(b) 4", "a rival dearer than the taker"),
                              ("4 t: I_M(x) 1", "2 t: I_M(x) 1", "a taker tried before its rival"),
                              ("8 w: I_N(y) 0", "6 w: I_N(y) 0", "a taker of what x chains to tried first")):
            self.assertEqual(s_tied([line.replace(old, new) for line in S_TIED]), [], why)
        # the takers proof of tree rules never counts a tie
        g = s_Grammar(S_TIED)
        index = rule_reasons.Index(g, S_HOLDING, S_PATH_ONLY)
        bounds = rule_reasons.s_chain_paths(rule_reasons.chain_rules(g), g.rules[20], "b", set())
        self.assertFalse(rule_reasons.s_Takers(g, index, set()).lost("x", 2, bounds, None))
        self.assertTrue(rule_reasons.s_TiedTakers(g, index, set()).lost("x", 2, bounds, None))

    def test_grammars(self):
        """A far table byte made of a 16-bit place's byte: a far store and
        a shift count take it, each as dear as a rival tried first."""
        g, dead = s_grammar("extended")
        found = rule_reasons.tied_chain_rules(g, skip=set(dead), numbers={137})
        self.assertEqual(sorted(found), [137])
        self.assertEqual(g.rules[137].text(), "tablat: v8ram16")


def s_shard(k, n):
    """The tests of every n-th test class from the k-th (1 to n), in the
    order of their names: the classes each load the grammars, so that
    shards run side by side."""
    classes = sorted((c for c in globals().values()
                      if isinstance(c, type) and issubclass(c, unittest.TestCase)), key=lambda c: c.__name__)
    loader = unittest.TestLoader()
    return unittest.TestSuite(loader.loadTestsFromTestCase(c) for c in classes[k - 1::n])


if __name__ == "__main__":
    if "--build" in sys.argv:
        at = sys.argv.index("--build")
        BUILD = os.path.abspath(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    if "--shard" in sys.argv:
        at = sys.argv.index("--shard")
        k, n = (int(x) for x in sys.argv[at + 1].split("/"))
        del sys.argv[at:at + 2]
        result = unittest.TextTestRunner().run(s_shard(k, n))
        sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
    unittest.main()
