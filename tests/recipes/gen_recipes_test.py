#!/usr/bin/env python3
"""The recipe compiler: each malformed recipe stops it with its message and
line, leaving no header behind; accepted recipes come out as the steps the
emitters expect."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.environ.get("KR_TOOLS_DIR", os.path.join(HERE, "..", "..", "tools"))
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)

import gen_recipes  # noqa: E402


def run(text, keep=None):
    """Compiles the text as a recipe file; (status, stderr, header or None).
    `keep` is a header already in place before the run."""
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "t.recipes")
        out = os.path.join(d, "t_recipes.h")
        with open(src, "w") as f:
            f.write(text)
        if keep is not None:
            with open(out, "w") as f:
                f.write(keep)
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = gen_recipes.main([src, "--out", out, "--source-name", "g/t.recipes"])
        header = None
        if os.path.exists(out):
            with open(out) as f:
                header = f.read()
        leftovers = sorted(set(os.listdir(d)) - {"t.recipes", "t_recipes.h"})
        return status, err.getvalue().replace(src, "t.recipes"), header, leftovers


SHIFT = "model shift16\n"
ARITH = "model arith16\n"

# (what, file text, line, message)
MALFORMED = [
    ("unknown step", SHIFT + "recipe r: clc; frob d.lo\n", 2, "unknown step 'frob'"),
    ("bad operand", SHIFT + "recipe r: rlcf q.lo,f\n", 2, "bad operand 'q.lo' of 'rlcf'"),
    ("operand of the other grammar", SHIFT + "recipe r: movwf v.lo\n", 2,
     "operand 'v.lo' of 'movwf' belongs to the arith16 recipes, not to the shift16 ones"),
    ("shift operand in an operator recipe", ARITH + "recipe r: movwf d.hi\n", 2,
     "operand 'd.hi' of 'movwf' belongs to the shift16 recipes, not to the arith16 ones"),
    ("bad destination", SHIFT + "recipe r: rlcf d.lo,x\n", 2, "bad destination 'x' of 'rlcf'"),
    ("fw outside the operator recipes", SHIFT + "recipe r: rlcf d.lo,fw\n", 2,
     "destination 'fw' of 'rlcf' belongs to the arith16 recipes, not to the shift16 ones"),
    ("parameter of the other grammar", SHIFT + "recipe r: movlw k+1\n", 2,
     "literal 'k+1' of 'movlw' belongs to the arith16 recipes, not to the shift16 ones"),
    ("parameter of another step", ARITH + "recipe r: addlw c.hi\n", 2, "literal 'c.hi' cannot be the operand of 'addlw'"),
    ("literal step outside the operator model", ARITH + "recipe r: andlw 1\n", 2,
     "step 'andlw' is not one of the arith16 recipes' steps"),
    ("bank of a register", SHIFT + "recipe r: bank wreg\n", 2, "bad bank place 'wreg' of 'bank'"),
    ("bad literal", SHIFT + "recipe r: andlw 0xG0\n", 2, "bad literal '0xG0' of 'andlw'"),
    ("literal too wide", SHIFT + "recipe r: andlw 256\n", 2, "literal 256 of 'andlw' is out of range 0..255"),
    ("bit past 7", SHIFT + "recipe r: bsf d.lo,8\n", 2, "bit 8 of 'bsf' is out of range 0..7"),
    ("branch too far", SHIFT + "recipe r: bnz -129\n", 2, "distance -129 of 'bnz' is out of range -128..127"),
    ("no FSR 3", SHIFT + "recipe r: subfsr 3,1\n", 2, "FSR 3 of 'subfsr' is out of range 0..2"),
    ("operand missing", SHIFT + "recipe r: rlcf d.lo\n", 2, "'rlcf' takes 2 operands, not 'd.lo'"),
    ("operand too many", SHIFT + "recipe r: clc d.lo\n", 2, "'clc' takes 0 operands, not 'd.lo'"),
    ("step of the other grammar", ARITH + "recipe r: copy\n", 2, "step 'copy' is not one of the arith16 recipes' steps"),
    ("operator in a shift", SHIFT + "recipe r: op d.lo,w\n", 2, "step 'op' is not one of the shift16 recipes' steps"),
    ("guard in a shift", SHIFT + "recipe r: apart: movwf d.lo\n", 2,
     "guard 'apart' belongs to the arith16 recipes, not to the shift16 ones"),
    ("unknown guard", ARITH + "recipe r: later: movwf t.lo\n", 2, "unknown guard 'later'"),
    ("bad stack note", SHIFT + "recipe r: subfsr 1,1 @x\n", 2, "bad stack-usage note '@x'"),
    ("empty step", SHIFT + "recipe r: clc;; clc\n", 2, "empty step"),
    ("continuation without a step", SHIFT + "recipe r: clc;\n", 2, "recipe ends in ';' but no step follows"),
    ("error on a continuation line", SHIFT + "\nrecipe r: clc;\n  rlcf d.lo,f;\n  rlcf d.hi,q\n", 3,
     "bad destination 'q' of 'rlcf'"),
    ("no model", "recipe r: clc\n", 1, "the file must name its model first"),
    ("unknown model", "model shift8\n", 1, "unknown model 'shift8'"),
    ("macro with operands", SHIFT + "macro m: clc\nrecipe r: m d.lo\n", 3, "macro 'm' takes no operands"),
    ("index past the table", SHIFT + "table t[2]\n  2: clc\n", 3, "index 2 of table 't' is out of range 0..1"),
    ("index written twice", SHIFT + "table t[2]\n  1: clc\n  1: clc\n", 4, "index 1 of table 't' is written twice"),
    ("name defined twice", SHIFT + "recipe r: clc\nrecipe r: clc\n", 3, "'r' is defined twice"),
    ("entry outside a table", SHIFT + "  1: clc\n", 2, "indented line outside a table"),
    ("unknown line", SHIFT + "recipes r: clc\n", 2, "unknown line 'recipes'"),
]


class Malformed(unittest.TestCase):
    def test_each_fails_with_its_message_and_line_and_writes_nothing(self):
        for what, text, line, message in MALFORMED:
            with self.subTest(what):
                status, err, header, leftovers = run(text)
                self.assertEqual(status, 1)
                self.assertIn("t.recipes:%d: error: %s" % (line, message), err)
                self.assertIsNone(header)
                self.assertEqual(leftovers, [])

    def test_a_failed_run_leaves_the_previous_header_whole(self):
        status, _, header, _ = run(SHIFT + "recipe r: frob\n", keep="// old\n")
        self.assertEqual(status, 1)
        self.assertEqual(header, "// old\n")

    def test_a_missing_recipe_file_is_named(self):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = gen_recipes.main(["/nonexistent/x.recipes", "--out", "/nonexistent/x.h"])
        self.assertEqual(status, 1)
        self.assertIn("/nonexistent/x.recipes", err.getvalue())


def steps(header, name):
    """The step initialisers of the named steps array, one string each."""
    lines = header.splitlines()
    start = lines.index("inline constexpr rcp_step %s[] = {" % name)
    out = []
    for line in lines[start + 1:]:
        if line == "};":
            return out
        out.append(line.strip().rstrip(","))
    raise AssertionError("no end of " + name)


class Accepted(unittest.TestCase):
    def test_shift_steps_macros_continuations_and_tables(self):
        status, err, header, _ = run(SHIFT + """
# a comment
macro one: clc; rlcf d.lo,f; rlcf d.hi,f
recipe s_loop: bank d|s; copy;
   one; bz end; subfsr 1,2 @-2
table s_by[4]
  0: -
  2: movlw n; btfbc postdec1,7,-2 @-1; andlw 0x0F
""")
        self.assertEqual(status, 0, err)
        self.assertEqual(steps(header, "s_loop"), [
            "{rcp_op::bank, rcp_guard::always, rcp_arg::d_or_s, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::copy, rcp_guard::always, rcp_arg::none, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::clc, rcp_guard::always, rcp_arg::none, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::rlcf, rcp_guard::always, rcp_arg::d_lo, rcp_arg::f, 0, 0, 0}",
            "{rcp_op::rlcf, rcp_guard::always, rcp_arg::d_hi, rcp_arg::f, 0, 0, 0}",
            "{rcp_op::bz, rcp_guard::always, rcp_arg::end, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::subfsr, rcp_guard::always, rcp_arg::none, rcp_arg::none, 1, 2, -2}",
        ])
        self.assertEqual(steps(header, "s_by_2"), [
            "{rcp_op::movlw, rcp_guard::always, rcp_arg::n, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::btfbc, rcp_guard::always, rcp_arg::postdec1, rcp_arg::none, 7, -2, -1}",
            "{rcp_op::andlw, rcp_guard::always, rcp_arg::none, rcp_arg::none, 15, 0, 0}",
        ])
        self.assertIn("inline constexpr rcp_recipe s_loop{rcp_model::shift16, "
                      "g_t_steps::s_loop, 7};", header)
        # The empty entry is a recipe without steps; the indexes left out
        # have none.
        self.assertIn("inline constexpr rcp_recipe s_by_0_recipe{rcp_model::shift16, nullptr, 0};", header)
        table = header[header.index("s_by[4] = {"):]
        self.assertEqual([l.strip() for l in table.splitlines()[1:5]],
                         ["&g_t_steps::s_by_0_recipe,", "nullptr,", "&g_t_steps::s_by_2_recipe,", "nullptr,"])

    def test_operator_guards_parameters_and_stand_ins(self):
        status, err, header, _ = run(ARITH + "recipe a: bank t*; movwf t*.lo; apart: opc v.hi,fw; "
                                     "orxor: move v.hi,t.hi; movlw k+1; addlw c.lo; fsr0: move tablat,t.lo\n")
        self.assertEqual(status, 0, err)
        self.assertEqual(steps(header, "a"), [
            "{rcp_op::bank, rcp_guard::always, rcp_arg::t_star_lo, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::movwf, rcp_guard::always, rcp_arg::t_star_lo, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::opc, rcp_guard::apart, rcp_arg::v_hi, rcp_arg::fw, 0, 0, 0}",
            "{rcp_op::move, rcp_guard::orxor, rcp_arg::v_hi, rcp_arg::t_hi, 0, 0, 0}",
            "{rcp_op::movlw, rcp_guard::always, rcp_arg::k1, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::addlw, rcp_guard::always, rcp_arg::c_lo, rcp_arg::none, 0, 0, 0}",
            "{rcp_op::move, rcp_guard::fsr0, rcp_arg::tablat, rcp_arg::t_lo, 0, 0, 0}",
        ])
        self.assertIn("rcp_model::arith16", header)

    def test_every_enumerator_written_is_declared(self):
        # The generator's names and the compiled form's enumerators must agree.
        with open(os.path.join(TOOLS, "..", "compiler", "codegen", "recipe.h")) as f:
            declared = f.read()
        names = set(gen_recipes.REGISTERS) | {"none", "end"}
        for model in gen_recipes.MODELS.values():
            for kind in ("bytes", "banks", "dests", "params"):
                names |= set(model[kind].values())
        for name in sorted(names):
            self.assertRegex(declared, r"\n  %s,|\n  %s, " % (name, name), name)
        ops = set(gen_recipes.TABLE_READS.values()) | set(gen_recipes.SHAPES) - set(gen_recipes.TABLE_READS)
        for op in sorted(ops):
            self.assertRegex(declared, r"\n  %s,|\n  %s, " % (op, op), op)
        for model in gen_recipes.MODELS.values():
            for guard in model["guards"].values():
                self.assertRegex(declared, r"\n  %s," % guard, guard)


if __name__ == "__main__":
    unittest.main()
