#!/usr/bin/env python3
"""The matcher generator on the toy grammar and faulty variants of it, and
on the extended grammar: what it refuses, what it counts, what it writes."""

import contextlib
import io
import os
import re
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


def generate(main, ops, mode="extended", census="strict", partner=None, unwritten="warn", rules_parts=1):
    """Runs the generator into a fresh directory, as its command line would."""
    out = os.path.join(tempfile.mkdtemp(dir=SCRATCH.name), "m")
    argv = [main, "--operators", ops, "--mode", mode, "--out", out, "--include", "m.h", "--census", census,
            "--unwritten", unwritten, "--rules-parts", str(rules_parts)]
    if partner:
        argv += ["--partner", partner]
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        status = gen_matcher.main(argv)
    return Run(status, err.getvalue(), out)


# The toy's last rule, after which the cases below add lines from line 18.
TOY_LAST = "   16  reg:   T_EXT(reg)                              0  value_of(L)\n"


def numbered(patterns):
    """Rule lines of reg from rule 17, one per (pattern, test) pair."""
    return "".join("%6d  reg:   %s  1  %s\n" % (17 + i, p, t) for i, (p, t) in enumerate(patterns))


def with_checks(k):
    """A T_EXT pattern of k checks (1 to 7) down its left side."""
    return "T_EXT(" + "T_NEG(" * (k - 1) + "T_CNST" + ")" * k


def bulk(total, per, unit, rest, last):
    """Patterns that hold `total` of something, `per` in each `unit` and the
    remainder in rest(remainder), then `last`."""
    q, r = divmod(total, per)
    return [unit] * q + ([rest(r)] if r else []) + [last]


def one_leaf(path):
    """A T_ADD subtree whose one nonterminal leaf lies at path below it."""
    if not path:
        return "reg"
    kid = one_leaf(path[1:])
    return "T_ADD(%s,T_CNST)" % kid if path[0] == "L" else "T_ADD(T_CNST,%s)" % kid


def two_leaf_shapes(count):
    """Patterns of `count` kid shapes of two leaves, none a toy rule's."""
    paths = [format(i, "b")[1:].replace("0", "L").replace("1", "R") for i in range(2, 32)]
    return [("T_ADD(%s,%s)" % (one_leaf(p), one_leaf(q)), "") for p in paths for q in paths][:count]


def field_block(field, value):
    """The lines added after the toy's last rule that put `value` in `field`;
    the last of them holds it. The toy's own rules hold 3 checks, 14 leaves,
    4 terms and 5 term arguments before them, 5 kid shapes, and fill 11 bits
    of the first rule-field word."""
    if field == "check":
        return numbered((p, "") for p in bulk(value - 3, 7, with_checks(7), with_checks, "T_EXT(reg)"))
    if field == "leaf":
        return numbered((p, "") for p in bulk(value - 14, 3, "T_EXT(T_STORE(reg,T_ADD(reg,reg)))",
                                              lambda r: ["", "T_EXT(reg)", "T_EXT(T_ADD(reg,reg))"][r], "T_EXT(reg)"))
    if field == "term":  # by a test of no arguments, so that they stay few
        return "%test always()\n" + numbered(("T_EXT(reg)", t) for t in bulk(
            value - 4, 255, "&".join(["always()"] * 255), lambda r: "&".join(["always()"] * r), ""))
    if field == "arg":
        return numbered(("T_EXT(reg)", t) for t in bulk(
            value - 5, 510, "&".join(["value_is(.,1)"] * 255),
            lambda r: "&".join(["value_is(.,1)"] * (r // 2) + ["small(.)"] * (r % 2)), "small(.)"))
    if field == "terms":
        return numbered([("T_EXT(reg)", "&".join(["small(.)"] * value))])
    if field == "path":  # value: the depth of the deepest position, all R
        return numbered([(("T_ADD(T_CNST," * (value - 1)) + "T_ADD(T_CNST,reg)" + ")" * (value - 1), "")])
    if field == "shape":
        return numbered(two_leaf_shapes(value - 4))
    if field == "op":
        return numbered([("T_NEG(T_EXT(reg))", "")])
    if field == "word":
        return "".join("%%nonterm %d n%d\n" % (k, k) for k in range(7, 32 * value - 3))
    raise ValueError(field)


def first_operator(field, value):
    """The number of the toy's first operator for the case: for the operator
    checked, such that T_EXT, the last, is `value`."""
    return value - 8 if field == "op" else None


# Each table field the generator fills, at the largest value it holds and
# past it: the field, the value past it, the refusal, and what the output
# shows at the largest value.
FIELD_CASES = [
    ("check", 65536, "the first check is 65536, which does not fit match_rule::check (0 to 65535)",
     r"\{\d+, \d+, 2, 1, 0, 0, 65535, 14, 4, 0, 1, 0\},\n\};"),
    ("leaf", 65536, "the first leaf is 65536, which does not fit match_rule::leaf (0 to 65535)",
     r"\{\d+, \d+, 2, 1, 0, 0, \d+, 65535, 4, 0, 1, 0\},\n\};"),
    ("term", 65536, "the first term is 65536, which does not fit match_rule::term (0 to 65535)",
     r"\{\d+, \d+, 2, 1, 0, 0, 3, \d+, 65535, 0, 1, 0\},\n\};"),
    ("arg", 65536, "the first argument of test small is 65536, which does not fit match_term::arg (0 to 65535)",
     r"\{cost_small, 65535\},\n\};"),
    ("terms", 256, "the number of terms is 256, which does not fit match_rule::terms (0 to 255)",
     r"\{17, 10, 2, 1, 0, 0, 3, 14, 4, 0, 1, 255\},"),
    ("path", 8, "the code of the kid path RRRRRRRL is 383, which does not fit match_check::path (0 to 255)",
     r"\{255, 0, 0\}, // RRRRRRR\n"),
    ("shape", 256, "the kid shape is 256, which does not fit s_rule_shape (0 to 255)",
     r"s_rule_shape\[\d+\] = \{\n[^}]*, 255,\n\};"),
    ("op", 65536, "the operator T_EXT checked is 65536, which does not fit match_check::op (0 to 65535)",
     r"\{2, 65535\},\n\};"),
    ("word", 256, "the word of the rule field of n8188 is 256, which does not fit match_field::word (0 to 255)",
     r"\{255, 0, 1\},\n\};"),
]


class ToyGrammar(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=SCRATCH.name)
        for name in ("toy-main", "toy-rules", "toy.def"):
            shutil.copy(os.path.join(TOY, name), self.dir)
        with open(os.path.join(self.dir, "toy-rules")) as f:
            self.rules = f.read()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_with(self, old=None, new=None, first_op=None, **kw):
        """Generates from the toy grammar with one rule line replaced and,
        given first_op, the operators numbered from it."""
        text = self.rules
        if old is not None:
            self.assertIn(old, text)
            text = text.replace(old, new)
        with open(os.path.join(self.dir, "toy-rules"), "w") as f:
            f.write(text)
        if first_op is not None:
            with open(os.path.join(TOY, "toy.def")) as f:
                ops = re.sub(r"\((\d+)", lambda m: "(%d" % (int(m.group(1)) - 100 + first_op), f.read())
            with open(os.path.join(self.dir, "toy.def"), "w") as f:
                f.write(ops)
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
        self.assertIn("rules: 16 of 16\ntree rules: 9\nleaf rules: 4\nchain rules: 3\nnonterminals: 6\n", census)
        # Each nonterminal's counts and rule field, as the rule lines make them.
        self.assertIn("nonterminal 1 stmt: rules 4; chain rules 0; rule field word 0, bit 0, width 3\n"
                      "nonterminal 2 reg: rules 9; chain rules 1; rule field word 0, bit 3, width 4\n"
                      "nonterminal 3 con: rules 1; chain rules 1; rule field word 0, bit 7, width 1\n", census)
        self.assertIn("nonterminal 6 none: rules 0; chain rules 0; rule field word 0, bit 10, width 1\nclosures: 3\n",
                      census)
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
             "   13  stmt:  reg  0  small(L)  else 1", "L is not a position of the pattern"),
            ("   16  reg:", "    0  reg:", "toy-rules:17: rule number 0 is below 1"),
            ("   16  reg:", "65536  reg:", "toy-rules:17: rule number 65536 is above 65535"),
            ("   16  reg:", "131088  reg:", "toy-rules:17: rule number 131088 is above 65535"),
            ("    1  stmt:  T_NOP", "    1  stmt   T_NOP", "the left side ends with a colon"),
        ]
        # A value past the field that holds it, named at the line of the
        # rule (or nonterminal) whose record holds it.
        cases = [case + (None,) for case in cases]
        for field, value, message, _ in FIELD_CASES:
            block = field_block(field, value)
            cases.append((TOY_LAST, TOY_LAST + block, "toy-rules:%d: %s" % (17 + block.count("\n"), message),
                          first_operator(field, value)))
        for old, new, message, first_op in cases:
            with self.subTest(new=new[:200]):
                r = self.run_with(old, new, first_op=first_op)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertEqual(os.listdir(os.path.dirname(r.out)), [])

    def test_the_largest_rule_number_fills_the_16_bit_tables(self):
        r = self.run_with("   16  reg:", "65535  reg:", census="warn")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("warning: toy-main: 65519 of 65535 rules are missing: 16-65534", r.err)
        text = r.file(".cpp")
        self.assertIn("const uint16_t _decode_reg[] = {0, 3, 5, 6, 7, 11, 12, 14, 15, 65535};", text)
        self.assertIn("const char *const _string[65537] = {", text)

    def test_the_largest_values_fill_their_table_fields(self):
        for field, value, _, shown in FIELD_CASES:
            with self.subTest(field=field):
                r = self.run_with(TOY_LAST, TOY_LAST + field_block(field, value - 1), census="warn",
                                  first_op=first_operator(field, value - 1))
                self.assertEqual(r.status, 0, r.err)
                self.assertIsNotNone(re.search(shown, r.file(".cpp")), "%s not in the tables" % shown)

    def test_a_chain_rules_test_joins_the_term_tables(self):
        r = self.run_with("   12  reg:   con                                     2",
                          "   12  reg:   con                                     2  small(.)  else 40")
        self.assertEqual(r.status, 0, r.err)
        text = r.file(".cpp")
        # After the four terms of the labeller rules: rule 12's, on the node.
        self.assertIn("{12, 6, 2, 2, 1, 40, 4, 1}", text)
        self.assertRegex(text, r"\{cost_value_of, 4\},\s*\{cost_small, 5\},")
        self.assertRegex(text, r"s_term_args\[\] = \{\n\s*1, 3, 1, 2, 2, 1,")

    def test_test_arguments_keep_their_32_bits(self):
        r = self.run_with("value_is(R,ONE)", "value_is(R,0xFFFFFFFF)")
        self.assertEqual(r.status, 0, r.err)
        self.assertRegex(r.file(".cpp"), r"s_term_args\[\] = \{\n[^}]*-1,")
        r = self.run_with("value_is(R,ONE)", "value_is(R,0x100000000)")
        self.assertEqual(r.status, 1)
        self.assertIn("0x100000000 does not fit in 32 bits", r.err)

    def test_shortfall_warns_or_fails_and_lists_the_missing_rules(self):
        drop = "    7  reg:   T_ADD(reg,T_CNST)                       1  value_is(R,ONE)  else 10000  => toy_count(70, {left})\n"
        warn = self.run_with(drop, "", census="warn")
        self.assertEqual(warn.status, 0, warn.err)
        self.assertIn("warning: toy-main: 1 of 16 rules are missing: 7", warn.err)
        census = warn.file("_census.txt")
        self.assertIn("\nnonterminal 2 reg: rules 8; ", census)
        self.assertEqual(re.findall(r"^shortfall: .*", census, re.M), ["shortfall: 1 of 16 rules are missing: 7"])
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

    def test_the_action_tables_hold_the_line_actions_and_stubs(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        actions = r.file("_actions.cpp")
        for pas, n in ((2, 5), (2, 7), (0, 9), (1, 14)):
            self.assertIn("int _action_%d_rule_%d(pcodell_t *node);" % (pas, n), actions)
        self.assertEqual(actions.count("int _action_"), 4)
        self.assertRegex(actions, r"_action_2_tbl\[17\] = \{\n    nullptr, s_unwritten_action, s_unwritten_action, "
                                  r"s_unwritten_action,\n    s_unwritten_action, _action_2_rule_5, s_unwritten_action, "
                                  r"_action_2_rule_7,\n")
        self.assertEqual(actions.count("s_unwritten_action,") + actions.count("s_unwritten_action\n"), 14)
        listed = r.file("_unwritten.txt").splitlines()
        self.assertEqual(len(listed), 14)
        self.assertFalse(any(line.startswith("5: ") or line.startswith("7: ") for line in listed))
        self.assertTrue(listed[0].startswith("1: "), listed[0])
        strict = self.run_with(unwritten="strict")
        self.assertEqual(strict.status, 1)
        self.assertIn("error: toy-rules:2: rule 1: stmt: T_NOP has no pass-2 action", strict.err)
        self.assertIn("4 further actions not written", strict.err)

    def test_actions_on_rule_lines_become_the_action_functions(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        rules = r.file("_rules.cpp")
        self.assertIn('#include "toy/toy_actions.h"\n', rules)
        self.assertIn("int _action_1_rule_14(pcodell_t *node) { return toy_count(node, 1, {toy_side::right, true}); }",
                      rules)
        self.assertIn("int _action_2_rule_7(pcodell_t *node) { return toy_count(node, 70, {toy_side::left}); }", rules)
        self.assertIn("int _action_2_rule_5(pcodell_t *node) { return toy_add_registers(node); }", rules)
        self.assertIn("int _action_0_rule_9(pcodell_t *node) { return toy_store_first(node); }", rules)
        self.assertEqual(rules.count("_action_"), 4)
        # A word of a kind stands for its C++ text; the rule's own number is
        # given where the family takes it, and {} is a row's default.
        path = os.path.join(self.dir, "toy-main")
        with open(path, "a") as f:
            f.write("%family toy_numbered(node,rule,amount,{toy_side?})\n")
        numbered = self.run_with("   16  reg:   T_EXT(reg)                              0  value_of(L)",
                                 "   16  reg:   T_EXT(reg)                              0  value_of(L)  "
                                 "=> toy_numbered(five, {})")
        self.assertEqual(numbered.status, 0, numbered.err)
        self.assertIn("int _action_2_rule_16(pcodell_t *node) { return toy_numbered(node, 16, 5, {}); }",
                      numbered.file("_rules.cpp"))
        actions = r.file("_actions.cpp")
        self.assertIn("int _action_2_rule_7(pcodell_t *node);", actions)
        self.assertRegex(actions, r"_action_1_tbl\[17\] = \{(\n.*){3}\n    nullptr, nullptr, _action_1_rule_14, nullptr,")
        census = r.file("_census.txt")
        self.assertIn("pass-0 actions on rule lines: 1\npass-1 actions on rule lines: 1\n"
                      "pass-2 actions on rule lines: 2\n", census)
        self.assertIn("hook toy_add_registers: pass 2 1\nfamily toy_count: pass 1 1; pass 2 1\n"
                      "hook toy_store_first: pass 0 1\n", census)

    def test_the_rows_file_gives_each_rule_and_its_actions_words_as_read(self):
        path = os.path.join(self.dir, "toy-main")
        with open(path, "a") as f:
            f.write("%family toy_numbered(node,rule,amount,{toy_side?})\n")
        line16 = "   16  reg:   T_EXT(reg)                              0  value_of(L)"
        r = self.run_with(line16, line16 + "  => toy_numbered(five, {})")
        self.assertEqual(r.status, 0, r.err)
        records = [line.split("\t") for line in r.file("_rows.txt").splitlines() if not line.startswith("#")]
        self.assertEqual(sum(1 for rec in records if rec[0] == "rule"), 16)
        # A test is kept as written, its %const names too; a word of a kind
        # is the word, not its C++ text; the rule's number a family takes is
        # not written, and {} gives no word.
        for want in (["rule", "1", "toy-rules", "stmt", "T_NOP", "0", "-", "-", "0"],
                     ["rule", "3", "toy-rules", "reg", "T_CNST", "1", "small(.)", "else", "10000"],
                     ["hook", "5", "2", "toy_add_registers"],
                     ["rule", "7", "toy-rules", "reg", "T_ADD(reg,T_CNST)", "1", "value_is(R,ONE)", "else", "10000"],
                     ["action", "7", "2", "toy_count", "70", "left"],
                     ["hook", "9", "0", "toy_store_first"],
                     ["rule", "10", "toy-rules", "stmt", "T_STORE(addr,T_ADD(T_LOAD(addr),con))", "2", "-", "-", "0"],
                     ["rule", "14", "toy-rules", "reg", "T_NEG(reg)", "1", "small(L)", "plus", "1000"],
                     ["action", "14", "1", "toy_count", "ONE", "right", "true"],
                     ["action", "16", "2", "toy_numbered", "five"]):
            self.assertIn(want, records)
        # Each action follows its rule's record.
        at = {(rec[0], rec[1], rec[2] if rec[0] != "rule" else ""): i for i, rec in enumerate(records)}
        self.assertEqual(at[("action", "14", "1")], at[("rule", "14", "")] + 1)
        self.assertEqual(at[("hook", "9", "0")], at[("rule", "9", "")] + 1)

    def test_the_rule_line_actions_are_dealt_into_parts_in_rule_order(self):
        whole = self.run_with()
        self.assertEqual(whole.status, 0, whole.err)
        # A fifth action, so that the parts hold one, two and two.
        line16 = "   16  reg:   T_EXT(reg)                              0  value_of(L)"
        parts = self.run_with(line16, line16 + "  => toy_count(five, {left})", rules_parts=3)
        self.assertEqual(parts.status, 0, parts.err)
        self.assertFalse(os.path.exists(parts.out + "_rules.cpp"))
        texts = [parts.file("_rules_%d.cpp" % k) for k in (1, 2, 3)]
        self.assertFalse(os.path.exists(parts.out + "_rules_4.cpp"))
        for k, text in enumerate(texts, 1):
            self.assertIn("part %d of 3" % k, text)
            self.assertIn('#include "toy/toy_actions.h"\n', text)
        self.assertEqual([re.findall(r"_action_(\d)_rule_(\d+)", text) for text in texts],
                         [[("2", "5")], [("2", "7"), ("0", "9")], [("1", "14"), ("2", "16")]])
        self.assertEqual(generate(os.path.join(self.dir, "toy-main"), os.path.join(self.dir, "toy.def"),
                                  rules_parts=0).status, 1)

    def test_faulty_actions_fail_the_build_naming_the_rule_line(self):
        line7 = "=> toy_count(70, {left})"
        at7 = "toy-rules:8: rule 7: "
        cases = [
            (line7, "=> toy_cnt(70, {left})", at7 + "unknown family toy_cnt"),
            (line7, "=> toy_count(70)", at7 + "family toy_count takes 2 arguments, not 1"),
            (line7, "=> toy_count(x70, {left})", at7 + "argument 1 of family toy_count is x70, not of kind amount"),
            (line7, "=> toy_count({70}, {left})", "argument 1 of family toy_count is a row, not of kind amount"),
            (line7, "=> toy_count(70, left)", "argument 2 of family toy_count is left, not a row"),
            (line7, "=> toy_count(70, {up})",
             at7 + "argument 1 of the row of argument 2 of family toy_count is up, not of kind toy_side"),
            (line7, "=> toy_count(70, {toy_side::left})",
             "argument 1 of the row of argument 2 of family toy_count is toy_side::left, not of kind toy_side"),
            (line7, "=> toy_count(70, {left, 1})",
             "argument 2 of the row of argument 2 of family toy_count is 1, not of kind bool"),
            (line7, "=> toy_count(70, {left, true, 3})",
             "the row of argument 2 of family toy_count takes 1 to 2 arguments, not 3"),
            (line7, "=> toy_count(70, {left}", at7 + "bad action toy_count(70, {left}"),
            (line7, "=>", "toy-rules:8: an action without a family"),
            (line7, line7 + "  => toy_count(7, {left})", "toy-rules:8: rule 7 has two pass-2 actions"),
            ("%family toy_count(node,amount,{toy_side,bool?})", "%family toy_count(node,amount,{sides,bool?})",
             "toy-main:19: unknown kind sides"),
            ("%family toy_count(node,amount,{toy_side,bool?})", "%family toy_count(node,amount,{toy_side,bool?,int})",
             "toy-main:19: a kind that must be given after one that may be left out"),
            ("%family toy_count(node,amount,{toy_side,bool?})",
             "%family toy_count(node,amount,{toy_side,bool?})\n%family toy_count(node,int)",
             "toy-main:20: family toy_count is also declared at toy-main:19"),
            ("%enum toy_side left right", "%enum toy_side left right left",
             "toy-main:17: bad or repeated word left of kind toy_side"),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                if old.startswith("%"):
                    path = os.path.join(self.dir, "toy-main")
                    with open(path) as f:
                        main = f.read()
                    with open(path, "w") as f:
                        f.write(main.replace(old, new))
                    r = self.run_with()
                    with open(path, "w") as f:
                        f.write(main)
                else:
                    r = self.run_with(old, new)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + "_rules.cpp"))

    def test_a_row_names_a_place_by_its_operand_and_a_written_place_is_checked(self):
        path = os.path.join(self.dir, "toy-main")
        with open(path) as f:
            main = f.read()
        places = ("%enum okr_place access banked w\n%place banked reg\n%place access m*\n"
                  "%family toy_place(node,{okr_place@1,okr_place@2?})\n%family toy_spot(node,okr_place)\n")
        line6 = "    6  reg:   T_ADD(reg,con)                          1"
        line7 = "=> toy_count(70, {left})"
        at6, at7 = "toy-rules:7: rule 6: ", "toy-rules:8: rule 7: "
        row = "argument 1 of the row of argument 1 of family toy_place"

        def run(old, new, decls=places):
            with open(path, "w") as f:
                f.write(main.replace("%include toy-rules", decls + "%include toy-rules"))
            try:
                return self.run_with(old, new)
            finally:
                with open(path, "w") as f:
                    f.write(main)

        # @N is the place of the pattern's N-th nonterminal, @0 the left side's;
        # a place written by hand where the operand is a literal is not checked.
        r = run(line6, line6 + "  => toy_place({@1, @0})  1=> toy_spot(@0)")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("toy_place(node, {okr_place::banked, okr_place::banked})", r.file("_rules.cpp"))
        self.assertIn("toy_spot(node, okr_place::banked)", r.file("_rules.cpp"))
        # The rows file gives the places the operands named.
        self.assertIn("\naction\t6\t1\ttoy_spot\tbanked\naction\t6\t2\ttoy_place\tbanked\tbanked\n",
                      r.file("_rows.txt"))
        self.assertIn("nonterminals with a place: 2\nplaces in rows named by their operand: 3\n"
                      "places in rows written by hand: 0\n", r.file("_census.txt"))
        r = run(line7, "=> toy_place({access, w})")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("places in rows written by hand: 2\n", r.file("_census.txt"))
        r = run(line6, line6 + "  => toy_place({access!, w})")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("toy_place(node, {okr_place::access, okr_place::w})", r.file("_rules.cpp"))
        self.assertIn("\naction\t6\t2\ttoy_place\taccess\tw\n", r.file("_rows.txt"))

        cases = [
            (line6, line6 + "  => toy_place({@3})", at6 + row + " names operand @3, but the pattern has 2 nonterminals"),
            (line6, line6 + "  => toy_place({@2})", at6 + row + " names operand @2, con, which has no %place"),
            (line6, line6 + "  => toy_place({access})",
             at6 + row + " is access, but its operand @1, reg, is banked: write @1"),
            (line6, line6 + "  => toy_place({banked!})", at6 + row + " is marked banked! but its operand @1, reg, is banked"),
            (line6, line6 + "  => toy_place({banked, w!})", "is marked w! but its operand @2, con, is at no place"),
            (line7, "=> toy_place({access!})", at7 + row + " is marked access! but has no operand's place to differ from"),
            (line7, "=> toy_count(@1, {left})", at7 + "argument 1 of family toy_count is @1, but only a place of a rule"),
            (line7, "=> toy_count(70, {left!})", "is left!, but only a place of a rule is marked !"),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                r = run(old, new)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + "_rules.cpp"))
        declarations = [
            (places + "%place banked z*\n", "toy-main:28: z* names no nonterminal"),
            (places + "%place access reg\n", "toy-main:28: reg is at access, and at banked by toy-main:24"),
            (places + "%place far reg\n", "toy-main:28: far is not a word of okr_place"),
            (places + "%place access\n", "toy-main:28: %place PLACE NONTERMINAL..."),
            (places + "%family toy_bad(node,amount@1)\n", "toy-main:28: only a place names its operand, @0 to @3"),
            (places + "%family toy_far(node,okr_place@4)\n", "only a place names its operand, @0 to @3: not okr_place@4"),
        ]
        for decls, message in declarations:
            with self.subTest(decls=decls.splitlines()[-1]):
                r = run(None, None, decls)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)

    def test_a_row_leaves_out_the_reach_its_operand_gives_and_one_restated_fails(self):
        path = os.path.join(self.dir, "toy-main")
        with open(path) as f:
            main = f.read()
        reaches = ("%enum okr_place access banked w\n%place banked reg\n%place access m*\n"
                   "%enum toy_reach near far\n%reach toy_reach far reg\n"
                   "%family toy_reached(node,{okr_place@1,toy_reach?},int?)\n")
        line6 = "    6  reg:   T_ADD(reg,con)                          1"
        row = "toy-rules:7: rule 6: argument 2 of the row of argument 1 of family toy_reached"

        def run(action, decls=reaches):
            with open(path, "w") as f:
                f.write(main.replace("%include toy-rules", decls + "%include toy-rules"))
            try:
                return self.run_with(line6, line6 + "  => " + action)
            finally:
                with open(path, "w") as f:
                    f.write(main)

        # The reach left out after a place that is reg's, named or written by
        # hand, is reg's; another is written; a place that differs on purpose
        # takes none.
        cases = [
            ("toy_reached({@1}, 3)", "{okr_place::banked, toy_reach::far}, 3", "banked\tfar\t3", 1, 0),
            ("toy_reached({banked})", "{okr_place::banked, toy_reach::far}", "banked\tfar", 1, 0),
            ("toy_reached({@1, near})", "{okr_place::banked, toy_reach::near}", "banked\tnear", 0, 1),
            ("toy_reached({access!})", "{okr_place::access}", "access", 0, 0),
            ("toy_reached({})", "{}", "", 0, 0),
        ]
        for action, cxx, words, given, written in cases:
            with self.subTest(action=action):
                r = run(action)
                self.assertEqual(r.status, 0, r.err)
                self.assertIn("int _action_2_rule_6(pcodell_t *node) { return toy_reached(node, %s); }" % cxx,
                              r.file("_rules.cpp"))
                self.assertIn("\naction\t6\t2\ttoy_reached%s\n" % ("\t" + words if words else ""),
                              r.file("_rows.txt"))
                self.assertIn("nonterminals with a reach: 1\nreaches in rows given by their operand: %d\n"
                              "reaches in rows written against their operand's: %d\n" % (given, written),
                              r.file("_census.txt"))

        faults = [
            ("toy_reached({@1, far})", reaches, row + " is far, which its operand @1, reg, gives: leave it out"),
            ("toy_reached({banked, far}, 3)", reaches, row + " is far, which its operand @1, reg, gives"),
            ("toy_reached({@1})", reaches + "%reach toy_reach far z*\n", "toy-main:29: z* names no nonterminal"),
            ("toy_reached({@1})", reaches + "%reach toy_reach far con\n", "toy-main:29: con has a reach but no %place"),
            ("toy_reached({@1})", reaches + "%reach toy_reach near reg\n",
             "toy-main:29: reg is reached as near, and as far by toy-main:27"),
            ("toy_reached({@1})", reaches + "%reach toy_reach close reg\n",
             "toy-main:29: close is not a word of a declared kind toy_reach"),
            ("toy_reached({@1})", reaches + "%reach toy_reach far\n", "toy-main:29: %reach KIND WORD NONTERMINAL..."),
            ("toy_reached({@1})", reaches + "%family toy_loose(node,{toy_reach,okr_place})\n",
             "toy-main:29: a reach (toy_reach) follows the place it is the reach of"),
        ]
        for action, decls, message in faults:
            with self.subTest(action=action, decls=decls.splitlines()[-1]):
                r = run(action, decls)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + "_rules.cpp"))

    def test_a_hook_is_called_with_the_node_and_checked_like_a_family(self):
        path = os.path.join(self.dir, "toy-main")
        with open(path, "a") as f:
            f.write("%hook toy_hook\n")
        with open(path) as f:
            main = f.read()
        at = "toy-main:%d" % main.count("\n")
        line16 = "   16  reg:   T_EXT(reg)                              0  value_of(L)"
        hooked = line16 + "  => hook toy_hook"
        r = self.run_with(line16, hooked)
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("int _action_2_rule_16(pcodell_t *node) { return toy_hook(node); }\n", r.file("_rules.cpp"))
        self.assertIn("int _action_2_rule_16(pcodell_t *node);", r.file("_actions.cpp"))
        self.assertIn("hook toy_hook: pass 2 1\n", r.file("_census.txt"))
        at16 = "toy-rules:17: rule 16: "
        cases = [
            (hooked, line16 + "  => hook toy_hok", at16 + "toy_hok is not a declared hook"),
            (hooked, line16 + "  => hook toy_count", at16 + "toy_count is a family, not a hook"),
            (hooked, line16 + "  => hook toy_hook(1)", at16 + 'a hook action is "hook NAME", not "hook toy_hook(1)"'),
            (hooked, line16 + "  => hook", at16 + "a hook action names its hook"),
            (hooked, line16 + "  => toy_hook", at16 + "toy_hook is a hook: write => hook toy_hook"),
            (hooked, line16 + "  => toy_hook(five)", at16 + "toy_hook is a hook: write => hook toy_hook"),
            (hooked, line16, at + ": hook toy_hook serves no rule"),
            ("%hook toy_hook", "%hook toy_hook\n%hook toy_hook", "hook toy_hook is also declared at " + at),
            ("%hook toy_hook", "%hook toy_count", at + ": hook toy_count is also declared at toy-main:19"),
            ("%hook toy_hook", "%hook toy_hook(node)", at + ": %hook NAME"),
            ("%hook toy_hook", "%hook", at + ": %hook NAME"),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                with open(path, "w") as f:
                    f.write(main.replace(old, new) if old.startswith("%") else main)
                r = self.run_with(line16, hooked) if old.startswith("%") else self.run_with(line16, new)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + "_rules.cpp"))

    def test_bad_nonterminal_lines_are_refused_with_their_line(self):
        line = "%nonterm 2 reg\n"
        cases = [
            ("%nonterm 2 reg 9 1\n", "toy-main:5: %nonterm N NAME"),  # counts are the rule lines' now
            ("%nonterm 2\n", "toy-main:5: %nonterm N NAME"),
            ("%nonterm two reg\n", "toy-main:5: not a number: two"),
            ("%nonterm 3 reg\n", "toy-main:5: nonterminal 3 out of order"),
            ("%nonterm 2 stmt\n", "toy-main:5: bad nonterminal name stmt"),
            ("%nonterm 2 T_ADD\n", "toy-main:5: bad nonterminal name T_ADD"),
            ("%nonterm 2 Reg\n", "toy-main:5: bad nonterminal name Reg"),
        ]
        path = os.path.join(self.dir, "toy-main")
        with open(path) as f:
            main = f.read()
        self.assertIn(line, main)
        for new, message in cases:
            with self.subTest(new=new):
                with open(path, "w") as f:
                    f.write(main.replace(line, new))
                r = self.run_with()
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + ".cpp"))

    def test_rule_fields_are_as_wide_as_the_rules_need(self):
        # reg (nonterminal 2) from bit 3, after stmt's 3 bits: 8 rules still
        # need 4 bits, 7 need 3; a second rule of con widens its field and
        # moves the fields after it.
        line15 = "   15  reg:   T_NEG(none)                             0\n"
        line16 = "   16  reg:   T_EXT(reg)                              0  value_of(L)\n"
        cases = [
            ([], "{0, 0, 3}, {0, 3, 4}, {0, 7, 1}, {0, 8, 1},",
             "reg: rules 9; chain rules 1; rule field word 0, bit 3, width 4"),
            ([(line16, "")], "{0, 0, 3}, {0, 3, 4}, {0, 7, 1}, {0, 8, 1},",
             "reg: rules 8; chain rules 1; rule field word 0, bit 3, width 4"),
            ([(line15, ""), (line16, "")], "{0, 0, 3}, {0, 3, 3}, {0, 6, 1}, {0, 7, 1},",
             "reg: rules 7; chain rules 1; rule field word 0, bit 3, width 3"),
            ([(line15, line15.replace("reg:", "con:"))], "{0, 0, 3}, {0, 3, 4}, {0, 7, 2}, {0, 9, 1},",
             "con: rules 2; chain rules 1; rule field word 0, bit 7, width 2"),
        ]
        for edits, fields, line in cases:
            with self.subTest(line=line):
                text = self.rules
                for old, new in edits:
                    self.assertIn(old, text)
                    text = text.replace(old, new)
                with open(os.path.join(self.dir, "toy-rules"), "w") as f:
                    f.write(text)
                r = generate(os.path.join(self.dir, "toy-main"), os.path.join(self.dir, "toy.def"))
                self.assertEqual(r.status, 0, r.err)
                self.assertIn("s_fields[7] = {\n    {0, 0, 0}, " + fields, r.file(".cpp"))
                self.assertIn(line + "\n", r.file("_census.txt"))

    def test_fields_fill_words_without_crossing_one_and_stay_within_sixteen_bits(self):
        def packed(counts):
            g = gen_matcher.gm.Grammar()
            for i, count in enumerate(counts, 1):
                nt = gen_matcher.gm.Nonterm(i, "n%d" % i, "main:%d" % i)
                nt.rules = [None] * count
                g.nonterms.append(nt)
            gen_matcher.gm.pack_fields(g)
            return [nt.field for nt in g.nonterms], g.words, g.bits

        self.assertEqual(packed([65535, 65535, 1]), ([(0, 0, 16), (0, 16, 16), (1, 0, 1)], 2, 33))
        self.assertEqual(packed([1000, 40000, 60000]), ([(0, 0, 10), (0, 10, 16), (1, 0, 16)], 2, 42))
        self.assertEqual(packed([0]), ([(0, 0, 1)], 1, 1))
        with self.assertRaisesRegex(gen_matcher.gm.GrammarError, r"^main:2: nonterminal n2 has 65536 rules, "
                                                                 r"more than a rule field of 16 bits holds$"):
            packed([1, 65536])


# A toy grammar of the traditional mode, beside the toy grammar of the
# extended mode as its partner.
TRAD_MAIN = """\
%nonterm 1 stmt
%nonterm 2 reg
%nonterm 3 con
%nonterm 4 addr
%const ONE 1
%test small(path)
%test value_is(path,int)
%test value_of(path)
%header trad/trad_actions.h
%hook trad_extend
    1  stmt:  T_NOP                        0
    2  con:   T_CNST                       0
    3  reg:   T_ADD(reg,T_CNST)            1  value_is(R,ONE)  else 10000  => toy_count(70, {left})
    4  reg:   T_ADD(reg,T_CNST)            2  value_is(R,3)  else 10000
    5  reg:   T_ADD(reg,reg)               1
    6  reg:   T_TRAD(reg)                  0  value_of(L)  => hook trad_extend
    7  reg:   con                          2
    8  stmt:  reg                          0  => hook toy_statement
    9  stmt:  T_STORE(addr,reg)            1  0=> toy_count(five, {right, true})
   10  addr:  T_REG                        0
"""


class ToyPartners(unittest.TestCase):
    """The traditional toy grammar names the extended toy grammar's family and
    a hook of it (added here) on its rule lines."""

    def setUp(self):
        self.dir = os.path.join(tempfile.mkdtemp(dir=SCRATCH.name), "toy")
        os.mkdir(self.dir)
        for name in ("toy-main", "toy-rules", "toy.def"):
            shutil.copy(os.path.join(TOY, name), self.dir)
        for name, old, new in (
                ("toy-main", "%include toy-rules\n", "%hook toy_statement\n%include toy-rules\n"),
                ("toy-rules", "   13  stmt:  reg                                     0\n",
                 "   13  stmt:  reg                                     0  => hook toy_statement\n")):
            path = os.path.join(self.dir, name)
            with open(path) as f:
                text = f.read()
            self.assertIn(old, text)
            with open(path, "w") as f:
                f.write(text.replace(old, new))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_with(self, old=None, new=None, census="strict", more=(), rules_parts=1):
        """Generates the traditional toy grammar with one line replaced (and
        the further pairs of lines in more)."""
        text = TRAD_MAIN
        for o, n in ([(old, new)] if old is not None else []) + list(more):
            self.assertIn(o, text)
            text = text.replace(o, n)
        main = os.path.join(self.dir, "trad-main")
        with open(main, "w") as f:
            f.write(text)
        return generate(main, os.path.join(self.dir, "toy.def"), mode="traditional", census=census,
                        partner=os.path.join(self.dir, "toy-main"), rules_parts=rules_parts)

    def test_rule_lines_name_the_partners_families_and_hooks(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        rows = {}
        for line in r.file("_map.txt").splitlines():
            if not line.startswith("#"):
                cells = line.split("\t")
                rows[int(cells[0])] = cells[1:]
        want = {
            1: ["stmt: T_NOP", "-", "-", "own stub"],
            3: ["reg: T_ADD(reg,T_CNST)", "-", "-", "extended"],
            5: ["reg: T_ADD(reg,reg)", "-", "-", "own stub"],  # the partner's hook of the same text is not taken
            6: ["reg: T_TRAD(reg)", "-", "-", "own"],
            8: ["stmt: reg", "-", "-", "extended"],
            9: ["stmt: T_STORE(addr,reg)", "extended", "-", "own stub"],
        }
        for n, cells in want.items():
            self.assertEqual(rows[n], cells, n)
        # After the partner's headers and then its own, each line calls the
        # family or hook it names; the partner's actions of the same texts are
        # not taken.
        rules = r.file("_rules.cpp")
        self.assertIn('// The actions written on the rule lines.\n#include "toy/toy_actions.h"\n'
                      '#include "trad/trad_actions.h"\n\n'
                      "int _action_2_rule_3(pcodell_t *node) { return toy_count(node, 70, {toy_side::left}); }\n"
                      "int _action_2_rule_6(pcodell_t *node) { return trad_extend(node); }\n"
                      "int _action_2_rule_8(pcodell_t *node) { return toy_statement(node); }\n"
                      "int _action_0_rule_9(pcodell_t *node) { return toy_count(node, 5, {toy_side::right, true}); }\n",
                      rules)
        self.assertNotIn("_action_2_rule_5", rules)
        actions = r.file("_actions.cpp")
        self.assertIn("int _action_2_rule_3(pcodell_t *node);\nint _action_2_rule_6(pcodell_t *node);\n"
                      "int _action_2_rule_8(pcodell_t *node);\n", actions)
        self.assertRegex(actions, r"_action_2_tbl\[11\] = \{\n    nullptr, s_unwritten_action, s_unwritten_action, "
                                  r"_action_2_rule_3,\n    s_unwritten_action, s_unwritten_action, "
                                  r"_action_2_rule_6, s_unwritten_action,\n    _action_2_rule_8, ")
        self.assertRegex(actions, r"_action_0_tbl\[11\] = \{\n    nullptr, nullptr, nullptr, nullptr,\n"
                                  r"    nullptr, nullptr, nullptr, nullptr,\n"
                                  r"    nullptr, _action_0_rule_9, nullptr,")
        census = r.file("_census.txt")
        for line in ("pass-0 slots: 1", "pass-1 slots: 0", "distinct texts: 9",
                     "family toy_count: pass 0 1; pass 2 1", "hook toy_statement: pass 2 1",
                     "labeller T_ADD: 3 rules (3-5)",
                     "labeller T_ADD against the extended grammar: 2 shared (3, 5); 0 at another cost; "
                     "1 only here (4); 1 only in the extended grammar (6)"):
            self.assertIn(line + "\n", census)
        # Dealt into parts, every part includes the headers, and each line's
        # function is in one part.
        parts = self.run_with(rules_parts=2)
        self.assertEqual(parts.status, 0, parts.err)
        texts = [parts.file("_rules_%d.cpp" % k) for k in (1, 2)]
        for text in texts:
            self.assertIn('#include "toy/toy_actions.h"\n', text)
        for name in ("_action_0_rule_9", "_action_2_rule_3", "_action_2_rule_6", "_action_2_rule_8"):
            self.assertEqual(sum(text.count("int %s(" % name) for text in texts), 1, name)

    def test_the_census_compares_each_labeller_with_the_partner(self):
        # Rule 4's test differs from the extended rule 6's: it counts as only
        # here, and rule 6 as only there. A labeller with rules in one grammar
        # only is not compared.
        cases = [
            (None, None, "2 shared (3, 5); 0 at another cost; 1 only here (4); 1 only in the extended grammar (6)"),
            ("    5  reg:   T_ADD(reg,reg)               1", "    5  reg:   T_ADD(reg,reg)               3",
             "1 shared (3); 1 at another cost (5); 1 only here (4); 1 only in the extended grammar (6)"),
            ("value_is(R,ONE)  else 10000", "value_is(R,ONE)  else 1000",
             "1 shared (5); 1 at another cost (3); 1 only here (4); 1 only in the extended grammar (6)"),
            ("value_is(R,ONE)  else 10000", "value_is(R,4)  else 10000",
             "1 shared (5); 0 at another cost; 2 only here (3-4); 2 only in the extended grammar (6-7)"),
            ("    5  reg:   T_ADD(reg,reg)               1\n", "",
             "1 shared (3); 0 at another cost; 1 only here (4); 2 only in the extended grammar (5-6)"),
        ]
        for old, new, line in cases:
            with self.subTest(new=new):
                r = self.run_with(old, new, census="warn")
                self.assertEqual(r.status, 0, r.err)
                census = r.file("_census.txt")
                self.assertIn("\nlabeller T_ADD against the extended grammar: " + line + "\n", census)
                self.assertIn("\nlabeller T_NOP against the extended grammar: 1 shared (1); ", census)
                self.assertNotIn("labeller T_TRAD against", census)

    def test_each_unsound_action_fails_the_build_naming_the_rule(self):
        rule3 = "    3  reg:   T_ADD(reg,T_CNST)            1  value_is(R,ONE)  else 10000  => toy_count(70, {left})"
        rule5 = "    5  reg:   T_ADD(reg,reg)               1"
        cases = [
            ({"old": rule5, "new": rule5 + "  => toy_cont(70, {left})"}, "trad-main:15: rule 5: unknown family toy_cont"),
            ({"old": rule3, "new": rule3.replace("{left}", "{up}")},
             "rule 3: argument 1 of the row of argument 2 of family toy_count is up, not of kind toy_side"),
            ({"old": rule3, "new": rule3.replace("70, ", "")}, "rule 3: family toy_count takes 2 arguments, not 1"),
            ({"old": rule3, "new": rule3.replace("70", "seventy")},
             "rule 3: argument 1 of family toy_count is seventy, not of kind amount"),
            ({"old": rule5, "new": rule5 + "  => hook toy_count"}, "rule 5: toy_count is a family, not a hook"),
            ({"old": rule5, "new": rule5 + "  => hook toy_nothing"}, "rule 5: toy_nothing is not a declared hook"),
            ({"old": rule5, "new": rule5 + "  => toy_statement()"},
             "rule 5: unknown family toy_statement"),
        ]
        for kw, message in cases:
            with self.subTest(message=message):
                r = self.run_with(**kw)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)
                self.assertFalse(os.path.exists(r.out + "_actions.cpp"))
        # Without the partner grammar, its family is unknown.
        with open(os.path.join(self.dir, "trad-main"), "w") as f:
            f.write(TRAD_MAIN)
        r = generate(os.path.join(self.dir, "trad-main"), os.path.join(self.dir, "toy.def"), mode="traditional")
        self.assertEqual(r.status, 1)
        self.assertIn("trad-main:13: rule 3: unknown family toy_count", r.err)

    def test_census_lists_the_rules_of_each_labeller(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        census = r.file("_census.txt")
        for line in ("labeller T_NOP: 1 rules (1)", "labeller T_ADD: 3 rules (3-5)", "labeller T_STORE: 1 rules (9)"):
            self.assertIn("\n" + line + "\n", census)
        # A rule left out shows in its labeller's line and as a shortfall.
        drop = "    4  reg:   T_ADD(reg,T_CNST)            2  value_is(R,3)  else 10000\n"
        r = self.run_with(drop, "", census="warn")
        self.assertEqual(r.status, 0, r.err)
        census = r.file("_census.txt")
        self.assertIn("\nlabeller T_ADD: 2 rules (3, 5)\n", census)
        self.assertIn("shortfall: 1 of 10 rules are missing: 4\n", census)

class ExtendedGrammar(unittest.TestCase):
    def test_complete_grammar_passes_the_strict_census(self):
        main = os.path.join(ROOT, "compiler", "grammar-extended", "genkr-main")
        ops = os.path.join(ROOT, "compiler", "translate", "llops.def")
        r = generate(main, ops, census="strict")
        self.assertEqual(r.status, 0, r.err)
        self.assertEqual(r.err, "")
        census = r.file("_census.txt")
        for line in ("rules: 4381 of 4381", "tree rules: 4049", "chain rules: 311",
                     "leaf rules: 21", "closures: 98", "distinct kid lists: 751",
                     "kid shape L,R: 1667", "rule-field words: 17", "distinct texts: 3639",
                     "labellers: 277", "nonterminal 6 bncarry: rules 587; chain rules 8; rule field word 0, bit 19, "
                     "width 10"):
            self.assertIn(line, census)
        self.assertNotIn("shortfall", census)
        self.assertIn("MATCH_RULES = 4381;", r.file(".h"))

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


class TraditionalGrammar(unittest.TestCase):
    """The traditional grammar beside the extended one, from copies of both
    grammars' rule files so that a test may change them."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=SCRATCH.name)
        for folder in ("grammar-extended", "grammar-traditional"):
            os.mkdir(os.path.join(self.dir, folder))
            src = os.path.join(ROOT, "compiler", folder)
            for name in os.listdir(src):
                if name.startswith("genkr-"):
                    shutil.copy(os.path.join(src, name), os.path.join(self.dir, folder))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit_rules(self, name, old, new):
        """Replaces a text of the copied traditional rule file, which must
        have it."""
        path = os.path.join(self.dir, "grammar-traditional", name)
        with open(path) as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "w") as f:
            f.write(text.replace(old, new))

    def run_with(self):
        """Generates the traditional grammar beside the extended one."""
        return generate(os.path.join(self.dir, "grammar-traditional", "genkr-main"),
                        os.path.join(ROOT, "compiler", "translate", "llops.def"), mode="traditional",
                        census="warn", partner=os.path.join(self.dir, "grammar-extended", "genkr-main"))

    def test_chain_rules_and_sizes_are_complete(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        census = r.file("_census.txt")
        for line in ("chain rules: 292", "closures: 113", "kid shape .: 292",
                     "labellers: 277", "rule-field words: 19",
                     "nonterminal 9 bzero: rules 96; chain rules 8; rule field word 1, bit 8, width 7",
                     "nonterminal 156 builtin: rules 1; chain rules 1; rule field word 18, bit 19, width 1"):
            self.assertIn(line, census)
        header = r.file(".h")
        self.assertIn("MATCH_NONTERMINALS = 156;", header)
        self.assertIn("MATCH_RULES = 3983;", header)
        self.assertIn("uint32_t rule[19];", header)
        self.assertEqual(header.count("void _closure_"), 113)
        self.assertEqual(header.count("int _label_I_"), 277)
        self.assertNotIn("_label_I_GOTO", header)

    def test_the_rows_places_come_from_their_operands_and_a_wrong_place_fails(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        rules = r.file("_rules.cpp")
        # pram8 is access RAM and v24stk a frame slot.
        self.assertIn("int _action_2_rule_2713(pcodell_t *node) { return gt_arith_assign(node, {aa_op::cop, 3, false, "
                      "okr_place::access, {okr_place::frame}, aa_result::variable}); }", rules)
        # v8stk0 is the slot at the frame base, which is walked.
        self.assertIn("int _action_2_rule_134(pcodell_t *node) { return tchain_frame_to_w(node, "
                      "{okr_place::frame, gt_reach::walk}); }", rules)
        ext_compare = os.path.join(self.dir, "grammar-extended", "genkr-compare")
        cases = [
            ("genkr-cop16", "=> gt_arith_assign({cop, 3, unsigned, @1, {@2}, variable})",
             "=> gt_arith_assign({cop, 3, unsigned, banked, {@2}, variable})",
             "genkr-cop16:{line}: rule 2713: argument 4 of the row of argument 1 of family gt_arith_assign is banked, "
             "but its operand @1, pram8, is access"),
            ("genkr-cop16", "=> gt_arith_assign({cop, 3, unsigned, @1, {@2}, variable})",
             "=> gt_arith_assign({cop, 3, unsigned, @3, {@2}, variable})", "names operand @3, but the pattern has 2"),
            (ext_compare, "=> gc_compare_wide({lt, unsigned, 3, {@1}, {@2}})\n",
             "=> gc_compare_wide({lt, unsigned, 3, {access}, {@2}})\n",
             "genkr-compare:{line}: rule 1980: argument 1 of the row of argument 4 of the row of argument 1 of family "
             "gc_compare_wide is access, but its operand @1, v24ram16, is banked"),
        ]
        cases.append(("genkr-chain", "=> tchain_frame_to_w({@1})", "=> tchain_frame_to_w({@1, walk})",
                      "genkr-chain:{line}: rule 134: argument 2 of the row of argument 1 of family tchain_frame_to_w is "
                      "walk, which its operand @1, v8stk0, gives: leave it out"))
        for name, old, new, message in cases:
            with self.subTest(new=new):
                path = name if os.path.isabs(name) else os.path.join(self.dir, "grammar-traditional", name)
                with open(path) as f:
                    text = f.read()
                # The rule's own line: other rules may have the same action.
                lines = text.split("\n")
                line = next(l for l in lines if re.match(r" *(2713|1980|134) ", l) and old.strip() in l)
                # The message names the rule's line, wherever comments put it.
                message = message.replace("{line}", str(lines.index(line) + 1))
                with open(path, "w") as f:
                    f.write(text.replace(line, line.replace(old.strip(), new.strip())))
                r = self.run_with()
                with open(path, "w") as f:
                    f.write(text)
                self.assertEqual(r.status, 1)
                self.assertIn(message, r.err)

    def test_the_map_names_each_rules_action_source(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        rows = {int(line.split("\t")[0]): line for line in r.file("_map.txt").splitlines()
                if not line.startswith("#")}
        for line in ("14\tstmt: label\t-\t-\textended",  # an extended hook
                     "1660\tbncarry: bcarry\t-\t-\textended",
                     "184\trv16ram8: wregC\t-\t-\town",
                     "143\ttmp8: rv8ram8\town\t-\town",
                     "3216\trv16ram8: I_SHL16(rv16ram8,I_CNST8)\textended\t-\town",
                     "1089\trv16ram8: I_SUB16(rv16ram8,I_CNST16)\textended\t-\town"):
            self.assertEqual(rows[int(line.split("\t")[0])], line)
        # One row for each rule of the grammar.
        have = int(re.search(r"^rules: (\d+) of 3983$", r.file("_census.txt"), re.M).group(1))
        self.assertEqual(len(rows), have)

    def test_the_census_compares_the_labellers_with_the_extended_grammar(self):
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        census = r.file("_census.txt")
        for line in ("labeller I_SHR16 against the extended grammar: 51 shared (3268-3318); 0 at another cost; "
                     "0 only here; 180 only in the extended grammar (3240-3241, 3284-3461)",
                     "labeller I_SUB32A against the extended grammar: 0 shared; 24 at another cost (2920-2921, "
                     "2923-2928, 2930-2937, 2940-2945, 2948-2949); 6 only here (2922, 2929, 2938-2939, 2946-2947); "
                     "6 only in the extended grammar (2844, 2851, 2860-2861, 2868-2869)"):
            self.assertIn(line, census)
        self.assertEqual(census.count(" against the extended grammar: "), 273)
        # A rule whose cost leaves its extended twin's shows in the census.
        old = "rv16ram8:         I_SHR16(v16ram16,wreg_Z)                                       15"
        self.edit_rules("genkr-shift", old, old[:-2] + "14")
        r = self.run_with()
        self.assertEqual(r.status, 0, r.err)
        self.assertRegex(r.file("_census.txt"), r"\nlabeller I_SHR16 against the extended grammar: 50 shared \(.*\); "
                                                r"1 at another cost \(\d+\); 0 only here;")

    def test_a_line_naming_an_extended_family_is_checked_against_its_kinds(self):
        # Rule 618 repeats 616's text: the rule number picks the line.
        old = "  616  v8ram16:          I_cop8(v8ram16,I_CNST8)%s0  cop_is(.,B_OR)&byte_eq(R,0)%s" \
              "=> cop8_identity({@0}" % (" " * 41, " " * 14)
        self.edit_rules("genkr-cop8", old, old.replace("{@0}", "{bunked}"))
        r = self.run_with()
        self.assertEqual(r.status, 1)
        self.assertRegex(r.err, r"genkr-cop8:\d+: rule 616: argument 1 of the row of argument 1 of family cop8_identity "
                                r"is bunked, not of kind okr_place")

    plain = None

    def plain_run(self):
        """The generator on the grammars as they are, run once for the tests
        that only read what it writes."""
        if TraditionalGrammar.plain is None:
            TraditionalGrammar.plain = self.run_with()
        return TraditionalGrammar.plain

    def load_both(self):
        ops = os.path.join(ROOT, "compiler", "translate", "llops.def")
        ext = gen_matcher.gm.load(os.path.join(self.dir, "grammar-extended", "genkr-main"),
                                  gen_matcher.gm.read_operators(ops, "extended"))
        trad = gen_matcher.gm.load(os.path.join(self.dir, "grammar-traditional", "genkr-main"),
                                   gen_matcher.gm.read_operators(ops, "traditional"), ext)
        return trad, ext

    def test_casts_compares_commutative_operators_complements_bit_fields_and_switches_are_whole(self):
        trad, _ = self.load_both()
        have = {}
        for rule in trad.rules.values():
            if rule.kind != "chain":
                have.setdefault(rule.pattern.name, []).append(rule.number)
        want = {
            # complements, bit-field selections, switches
            "I_COM8": 17, "I_COM16": 4, "I_COM24": 2, "I_COM32": 8, "I_BITFRAM8": 2, "I_BITFRAM16": 7,
            "I_BITFROM16": 1, "I_BITFROM24": 1, "I_SWITCH8": 2, "I_SWITCH16": 5, "I_SWITCH24": 5,
            "I_SWITCH32": 5,
            # commutative operators and their assignment forms
            "I_cop8": 116, "I_cop8A": 133, "I_cop16": 97, "I_cop24": 38, "I_cop32": 40, "I_copF": 1,
            "I_cop16A": 21, "I_cop24A": 32, "I_cop32A": 35, "I_copFA": 5,
            # statement operators
            "I_BFUNCT": 1, "I_EFUNCT": 1, "I_LABEL": 1, "I_JMP": 1, "I_PRAGMA": 1, "I_ENUM_LABEL": 1,
        }
        compares = ["I_%s%s%s" % (op, w, s) for w in ("8", "16", "24", "32") for op, s in
                    (("LT", "U"), ("GT", "U"), ("LT", "S"), ("GT", "S"), ("EQ", ""))] + ["I_EQF"]
        self.assertEqual(sum(len(have.get(op, [])) for op in compares), 318)
        casts = [op for op in trad.operators if re.fullmatch(r"I_C(8|16|24|32|F)(U|S)?TO(8|16|24|32|F)(U|S)?", op)]
        self.assertEqual(len(casts), 30)
        self.assertEqual(sum(len(have.get(op, [])) for op in casts + ["I_LTF", "I_GTF"]), 122)
        for op, n in want.items():
            self.assertEqual(len(have.get(op, [])), n, op)
        # Rules that never win keep their numbers.
        for n in (618, 619, 3816, 1151, 1152, 1153):
            self.assertIn(n, trad.rules)
        # And the census counts the same.
        census = self.plain_run().file("_census.txt")
        for op, n in list(want.items()) + [("I_EQ16", 16), ("I_LT32S", 18), ("I_C16TO8", 33)]:
            self.assertIn("\nlabeller %s: %d rules (" % (op, n), census)

    def test_wide_complements_name_the_extended_families(self):
        trad, ext = self.load_both()
        theirs = {(r.text(), r.cost): r for r in ext.rules.values()}
        for rule in trad.rules.values():
            if rule.pattern.name in ("I_COM24", "I_COM32") and rule.number not in (3346, 3347):
                self.assertTrue(rule.actions[2].partner, rule.number)
                twin = theirs[(rule.text(), rule.cost)]
                self.assertEqual(rule.actions[2].cxx(), twin.actions[2].cxx(), rule.number)
        # The complements of a frame word are the grammar's own.
        self.assertFalse(trad.rules[3346].actions[2].partner)
        self.assertFalse(trad.rules[3347].actions[2].partner)
        # A repeated rule repeats its twin's action.
        self.assertEqual(trad.rules[618].actions[2].cxx(), trad.rules[616].actions[2].cxx())
        self.assertEqual(trad.rules[1381].actions[2].cxx(), ext.rules[1354].actions[2].cxx())

    def test_the_grammar_is_whole_and_passes_in_strict_mode(self):
        r = self.run_with()
        census = r.file("_census.txt")
        self.assertNotIn("shortfall", census)
        for line in ("rules: 3983 of 3983", "tree rules: 3666", "leaf rules: 25",
                     "distinct kid lists: 746", "distinct texts: 3557",
                     "texts of two or more rules: 169", "rules sharing a text: 595",
                     "kid shape L,R: 1594", "kid shape LLLL,R: 2", "pass-0 slots: 246",
                     "pass-1 slots: 77", "labeller I_MUL8S: 58 rules (735-792)",
                     "labeller I_MOD8AS: 58 rules (2497-2554)", "labeller I_DIVF: 6 rules (1597-1602)",
                     "labeller I_MUL32AU: 21 rules (2971-2991)"):
            self.assertIn(line + "\n", census)
        # Every rule has a source for its pass-2 action.
        rows = [line.split("\t") for line in r.file("_map.txt").splitlines() if not line.startswith("#")]
        self.assertEqual(len(rows), 3983)
        for row in rows:
            self.assertRegex(row[4], r"^(own|extended)$", row[0])
        # Without one of its rules the grammar fails in strict mode, naming the
        # rule.
        self.edit_rules("genkr-div", "  885  rem8:             I_MOD8S(aarg8,I_CNST8)" + " " * 42
                        + "5  byte_above(R,0x7F)" + " " * 14 + "=> ta8_signed_remainder_by_constant(true)\n", "")
        strict = generate(os.path.join(self.dir, "grammar-traditional", "genkr-main"),
                          os.path.join(ROOT, "compiler", "translate", "llops.def"), mode="traditional",
                          census="strict", partner=os.path.join(self.dir, "grammar-extended", "genkr-main"))
        self.assertEqual(strict.status, 1)
        self.assertIn("error: genkr-main: 1 of 3983 rules are missing: 885", strict.err)


class ExtendedSourcesInTheTraditionalBuild(unittest.TestCase):
    """The extended grammar's sources are compiled into the traditional
    compiler too, where the matcher's tables and rule numbers are the
    traditional grammar's: none of them may read those."""

    TABLES = re.compile(r"\b(_string|_ntname|_nts|_rule|_kids|_label|_action_[012]_tbl|_action_[012]_rule_\d+|"
                        r"dbg_brg_rule_string|MATCH_RULES|MATCH_NONTERMINALS)\b")
    HEADERS = re.compile(r'^\s*#\s*include\s*"(codegen/match\.h|codegen/match_engine\.h|[\w-]+/\w*_matcher\.h)"',
                         re.M)

    def test_no_extended_source_reads_a_grammars_tables(self):
        folder = os.path.join(ROOT, "compiler", "grammar-extended")
        names = sorted(n for n in os.listdir(folder) if n.endswith((".cpp", ".h")) and n != "cost_tests.cpp")
        self.assertGreater(len(names), 40)
        for name in names:
            with open(os.path.join(folder, name)) as f:
                text = f.read()
            code = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', re.sub(r"//[^\n]*", " ", re.sub(r"/\*.*?\*/", " ", text, flags=re.S)))
            with self.subTest(name=name):
                self.assertIsNone(self.TABLES.search(code))
                self.assertIsNone(self.HEADERS.search(text))


if __name__ == "__main__":
    unittest.main()
