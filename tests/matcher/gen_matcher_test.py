#!/usr/bin/env python3
"""The matcher generator on the toy grammar and faulty variants of it, and
on the extended grammar: what it refuses, what it counts, what it writes."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.environ.get("KR_TOOLS_DIR", os.path.join(HERE, "..", "..", "tools"))
TOY = os.environ.get("KR_TOY_DIR", os.path.join(HERE, "toy"))
ROOT = os.path.join(TOOLS, "..")
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)

import gen_matcher  # noqa: E402

# Everything the generator writes here goes away with the test run.
SCRATCH = tempfile.TemporaryDirectory()


class Run:
    def __init__(self, status, err, out):
        self.status = status
        self.err = err
        self.out = out

    def file(self, suffix):
        with open(self.out + suffix) as f:
            return f.read()


def generate(main, ops, mode="extended", census="strict", actions=()):
    """Runs the generator into a fresh directory, as its command line would."""
    out = os.path.join(tempfile.mkdtemp(dir=SCRATCH.name), "m")
    argv = [main, "--operators", ops, "--mode", mode, "--out", out, "--include", "m.h", "--census", census]
    if actions:
        argv += ["--actions"] + list(actions)
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        status = gen_matcher.main(argv)
    return Run(status, err.getvalue(), out)


class ToyGrammar(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=SCRATCH.name)
        for name in ("toy-main", "toy-rules", "toy.def"):
            shutil.copy(os.path.join(TOY, name), self.dir)
        with open(os.path.join(self.dir, "toy-rules")) as f:
            self.rules = f.read()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_with(self, old=None, new=None, **kw):
        """Generates from the toy grammar with one rule line replaced."""
        text = self.rules
        if old is not None:
            self.assertIn(old, text)
            text = text.replace(old, new)
        with open(os.path.join(self.dir, "toy-rules"), "w") as f:
            f.write(text)
        return generate(os.path.join(self.dir, "toy-main"), os.path.join(self.dir, "toy.def"), **kw)

    def test_complete_grammar_passes_its_census(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        self.assertEqual(r.err, "")
        header = r.file(".h")
        self.assertIn("int16_t cost[7];", header)
        self.assertIn("uint32_t rule[1];", header)
        self.assertIn("int _label_T_EXT(pcodell_t *node);", header)
        self.assertNotIn("_label_T_JUMP", header)
        self.assertIn("void _closure_con(pcodell_t *node, int c);", header)
        self.assertNotIn("_closure_stmt", header)
        census = r.file("_census.txt")
        self.assertIn("rules: 16 of 16", census)
        self.assertNotIn("shortfall", census)

    def test_faults_are_refused_with_their_line(self):
        cases = [
            ("T_ADD(reg,reg)", "T_ADD(reg,rgx)", "toy-rules:6: unknown name rgx"),
            ("T_ADD(reg,reg)", "T_ADD(reg)", "T_ADD takes 2 kids, not 1"),
            ("T_LOAD(addr)", "T_LOAD(T_JUMP)", "operator T_JUMP cannot be matched"),
            ("T_NOP    ", "T_NOP(reg)", "T_NOP takes 0 kids, not 1"),
            ("    9  stmt:", "    8  stmt:", "toy-rules:10: rule 8 is also at toy-rules:9"),
            ("small(.)", "small(RR)", "RR is not a position of the pattern"),
            ("small(.)", "tiny(.)", "unknown test tiny"),
            ("small(.)", "small(.,1)", "test small takes 1 arguments"),
            ("value_is(R,ONE)", "value_is(R,TWO)", "not a number: TWO"),
            ("else 10000", "or 10000", "a test ends with 'else N' or 'plus N'"),
            ("   13  stmt:  reg                                     0",
             "   13  stmt:  reg  0  small(.)  else 1", "a chain rule has no test"),
            ("   16  reg:", "   17  reg:", "rule number 17 outside 1 to 16"),
            ("   15  reg:   T_NEG(none)", "   15  con:   T_NEG(none)", "con has 2 rules, more than its 1"),
            ("    1  stmt:  T_NOP", "    1  stmt   T_NOP", "the left side ends with a colon"),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                r = self.run_with(old, new)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + ".cpp"))

    def test_test_arguments_keep_their_32_bits(self):
        r = self.run_with("value_is(R,ONE)", "value_is(R,0xFFFFFFFF)")
        self.assertEqual(r.status, 0, r.err)
        self.assertRegex(r.file(".cpp"), r"s_term_args\[\] = \{\n[^}]*-1,")
        r = self.run_with("value_is(R,ONE)", "value_is(R,0x100000000)")
        self.assertEqual(r.status, 1)
        self.assertIn("0x100000000 does not fit in 32 bits", r.err)

    def test_shortfall_warns_or_fails_and_lists_the_missing_rules(self):
        drop = "    7  reg:   T_ADD(reg,T_CNST)                       1  value_is(R,ONE)  else 10000\n"
        warn = self.run_with(drop, "", census="warn")
        self.assertEqual(warn.status, 0, warn.err)
        self.assertIn("warning: toy-main: 1 of 16 rules are missing: 7", warn.err)
        census = warn.file("_census.txt")
        self.assertIn("shortfall: reg has 8 of its 9 rules", census)
        self.assertIn("shortfall: kid shape L has 4 rules, not 5", census)
        self.assertIn('"reg: T_ADD(reg,con)",\n    nullptr,\n', warn.file(".cpp"))  # no text for 7
        strict = self.run_with(drop, "", census="strict")
        self.assertEqual(strict.status, 1)
        self.assertIn("error: toy-main: 1 of 16 rules are missing: 7", strict.err)
        self.assertFalse(os.path.exists(strict.out + ".cpp"))

    def test_operator_names_follow_the_build_mode(self):
        self.assertEqual(self.run_with(mode="traditional").status, 1)  # T_EXT is T_TRAD there
        r = self.run_with("T_EXT(reg)", "T_TRAD(reg)", mode="traditional")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("_label_T_TRAD", r.file(".h"))

    def test_only_defined_actions_fill_the_tables(self):
        src = os.path.join(self.dir, "actions.cpp")
        with open(src, "w") as f:
            f.write("int _action_2_rule_5(pcodell_t *node) {\n  return 0;\n}\n"
                    "int _action_1_rule_3(pcodell_t *node);\n"
                    "int _action_0_rule_9(pcodell_t *node)\n{ return 0; }\n")
        r = self.run_with(actions=[src])
        self.assertEqual(r.status, 0, r.err)
        actions = r.file("_actions.cpp")
        self.assertIn("int _action_2_rule_5(pcodell_t *node);", actions)
        self.assertIn("int _action_0_rule_9(pcodell_t *node);", actions)
        self.assertNotIn("_action_1_rule_3", actions)
        self.assertEqual(actions.count("s_unwritten_action,") + actions.count("s_unwritten_action\n"), 15)


class ExtendedGrammar(unittest.TestCase):
    def test_complete_grammar_passes_the_strict_census(self):
        main = os.path.join(ROOT, "compiler", "grammar-extended", "genkr-main")
        ops = os.path.join(ROOT, "compiler", "translate", "llops.def")
        r = generate(main, ops, census="strict")
        self.assertEqual(r.status, 0, r.err)
        self.assertEqual(r.err, "")
        census = r.file("_census.txt")
        for line in ("rules: 4376 of 4376", "tree rules: 4044 of 4044", "chain rules: 311 of 311",
                     "leaf rules: 21 of 21", "closures: 98 of 98", "distinct kid lists: 751 of 751",
                     "kid shape L,R: 1667 of 1667", "rule-field words: 17"):
            self.assertIn(line, census)
        self.assertNotIn("shortfall", census)
        self.assertIn("MATCH_RULES = 4376;", r.file(".h"))

    def test_each_transcribed_operator_has_all_its_rules(self):
        main = os.path.join(ROOT, "compiler", "grammar-extended", "genkr-main")
        ops = os.path.join(ROOT, "compiler", "translate", "llops.def")
        g = gen_matcher.gm.load(main, gen_matcher.gm.read_operators(ops, "extended"))
        have = {}
        for r in g.rules.values():
            if r.kind != "chain":
                have[r.pattern.name] = have.get(r.pattern.name, 0) + 1
        want = {
            # complements, bit-field selections, switches
            "I_COM8": 17, "I_COM16": 15, "I_COM24": 2, "I_COM32": 8, "I_BITFRAM8": 2, "I_BITFRAM16": 4,
            "I_BITFROM16": 1, "I_BITFROM24": 1, "I_SWITCH8": 2, "I_SWITCH16": 5, "I_SWITCH24": 4,
            "I_SWITCH32": 5,
            # shifts
            "I_SHR8": 36, "I_SHR8A": 18, "I_SHL8": 26, "I_SHL8A": 18, "I_SHL16": 248, "I_SHR16": 231,
            "I_SHL16A": 28, "I_SHR16A": 31, "I_SHL24": 16, "I_SHR24": 16, "I_SHL24A": 12, "I_SHR24A": 12,
            "I_SHL32": 17, "I_SHR32": 19, "I_SHL32A": 11, "I_SHR32A": 14,
            # wide add and logical operators, compound assignments
            "I_cop24": 30, "I_cop32": 40, "I_ADDF": 1, "I_cop8A": 96, "I_cop16A": 36, "I_cop24A": 30,
            "I_cop32A": 34, "I_ADDFA": 5,
        }
        for op, n in want.items():
            self.assertEqual(have.get(op, 0), n, op)


if __name__ == "__main__":
    unittest.main()
