#!/usr/bin/env python3
"""Compiles a recipe file into the C++ tables its emitter walks.

    gen_recipes.py RECIPES --out HEADER --source-name NAME

A recipe is an instruction sequence written as text: steps separated by
';'. The file names the operand model its recipes are written for (the
places an emitter resolves at run time), then holds macros, recipes and
tables of recipes:

    # a comment
    model shift16
    macro loop: clc; rlcf d.lo,f; rlcf d.hi,f; decf wreg,w; bnz -4
    recipe s16_loop_by_w_z: bank d; copy; bz end; loop
    table s16_frame_recipes[17]
      1: bank d; bank s; clc; rlcf s.lo,w; movwf d.lo; ...

A line ending in ';' goes on with the next one. A table entry is an
indented line "INDEX: steps"; an entry written "-" is the empty recipe, an
index left out has none. A step is

    [GUARD:] MNEMONIC [OPERAND,...] [@DELTA]

GUARD makes the step depend on the rule's operands (arith16 only: apart,
the target is not the operand written with `fw`; add, and, orxor, the
node's operator; fsr0, the target is FSR0L with its low byte waiting in
TABLAT). @DELTA records a stack-usage change after the step. A step named
after a macro is replaced by the macro's steps.

Operands: a byte of a place of the model (d.lo, v.hi, t*.lo) or a
register (wreg, tablat, postdec1, ...); a destination (w, f, and in
arith16 fw: f when the target is the operand, else w); a bank place (bank
d, bank v.hi); a literal (decimal or 0x..), or a literal parameter of the
model (n; k, k+1, c.lo, c.hi); a branch distance or `end` (to the first
ocode after the recipe).

Any malformed recipe (unknown step, bad operand, bad literal, an operand
of another model) stops the generator with a message naming the file and
line, and nothing is written.
"""

import argparse
import os
import re
import sys

from gen_output import write_if_changed

sys.dont_write_bytecode = True

# The byte instructions that take a byte and a destination.
BYTE_OPS = ["rlcf", "rrcf", "rlncf", "rrncf", "swapf", "movf", "iorwf", "decf", "addwf", "addwfc", "subwf",
            "subwfb", "subfwb"]
BRANCHES = ["bz", "bnz", "bnc", "bnn", "bra"]
TABLE_READS = {"tblrd*": "tblrd", "tblrd*+": "tblrd_postinc", "tblrd*-": "tblrd_postdec", "tblrd+*": "tblrd_preinc"}

# The operand shapes of each mnemonic: byte, dest, bit, lit8, litp (a literal
# or a literal parameter), fsr, fsrk, dist, bank.
SHAPES = {"clc": [], "copy": [], "movwf": ["byte"], "clrf": ["byte"], "bsf": ["byte", "bit"],
          "andlw": ["lit8"], "xorlw": ["lit8"], "movlw": ["litp"], "addlw": ["litp"], "move": ["byte", "byte"],
          "subfsr": ["fsr", "fsrk"], "addfsr": ["fsr", "fsrk"], "btfbc": ["byte", "bit", "dist"],
          "bank": ["bank"], "op": ["byte", "dest"], "opc": ["byte", "dest"]}
for _m in BYTE_OPS:
    SHAPES[_m] = ["byte", "dest"]
for _m in BRANCHES:
    SHAPES[_m] = ["dist"]
for _m in TABLE_READS:
    SHAPES[_m] = []

# The registers every model may name, by their enumerator.
REGISTERS = ["wreg", "prodl", "indf0", "indf1", "postinc0", "postdec0", "preinc0", "postdec1", "plusw1", "plusw2",
             "postinc2", "postdec2", "tablat"]

# What each model's emitter resolves: its places' bytes, bank places,
# destinations, literal parameters, guards, and the steps it emits.
MODELS = {
    "shift16": {
        "bytes": {"d.lo": "d_lo", "d.hi": "d_hi", "s.lo": "s_lo", "s.hi": "s_hi"},
        "banks": {"d": "d_lo", "s": "s_lo", "d.hi": "d_hi", "d|s": "d_or_s"},
        "dests": {"w": "w", "f": "f"},
        "params": {"n": "n"},
        "param_steps": {"n": {"movlw"}},
        "guards": {},
        "steps": set(SHAPES) - {"op", "opc", "addlw"},
    },
    "arith16": {
        "bytes": {"l.lo": "l_lo", "l.hi": "l_hi", "r.lo": "r_lo", "r.hi": "r_hi", "t.lo": "t_lo", "t.hi": "t_hi",
                  "v.lo": "v_lo", "v.hi": "v_hi", "t*.lo": "t_star_lo"},
        "banks": {"l": "l_lo", "r": "r_lo", "t": "t_lo", "v": "v_lo", "t*": "t_star_lo", "l.hi": "l_hi",
                  "r.hi": "r_hi", "t.hi": "t_hi", "v.hi": "v_hi"},
        "dests": {"w": "w", "f": "f", "fw": "fw"},
        "params": {"k": "k", "k+1": "k1", "c.lo": "c_lo", "c.hi": "c_hi"},
        "param_steps": {"k": {"movlw"}, "k+1": {"movlw"}, "c.lo": {"addlw"}, "c.hi": {"movlw"}},
        "guards": {"apart": "apart", "add": "add", "and": "and_", "orxor": "orxor", "fsr0": "fsr0"},
        "steps": set(BYTE_OPS) | set(TABLE_READS) | {"op", "opc", "movwf", "clrf", "movlw", "addlw", "move", "bank"},
    },
}

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
LITERAL = re.compile(r"[+-]?(0[xX][0-9A-Fa-f]+|[0-9]+)$")


class RecipeError(Exception):
    def __init__(self, line, text):
        super().__init__(text)
        self.line = line


def literal(text, low, high, what, mnemonic, line):
    """The value of a literal operand within [low, high]."""
    if not LITERAL.match(text):
        raise RecipeError(line, "bad literal '%s' of '%s'" % (text, mnemonic))
    value = int(text, 0)
    if not low <= value <= high:
        raise RecipeError(line, "%s %s of '%s' is out of range %d..%d" % (what, text, mnemonic, low, high))
    return value


def owner(kind, text):
    """The model whose operands of the kind include the text, or None."""
    for name, model in sorted(MODELS.items()):
        if text in model[kind]:
            return name
    return None


def operand(shape, text, model_name, mnemonic, line):
    """One operand compiled: (enumerator, literal)."""
    model = MODELS[model_name]

    def named(kind, what):
        if text in model[kind]:
            return model[kind][text], 0
        other = owner(kind, text)
        if other:
            raise RecipeError(line, "%s '%s' of '%s' belongs to the %s recipes, not to the %s ones"
                              % (what, text, mnemonic, other, model_name))
        raise RecipeError(line, "bad %s '%s' of '%s'" % (what, text, mnemonic))

    if shape == "byte":
        if text in REGISTERS:
            return text, 0
        return named("bytes", "operand")
    if shape == "dest":
        return named("dests", "destination")
    if shape == "bank":
        return named("banks", "bank place")
    if shape == "litp":
        if text in model["params"] or owner("params", text):
            value = named("params", "literal")
            if mnemonic not in model["param_steps"][text]:
                raise RecipeError(line, "literal '%s' cannot be the operand of '%s'" % (text, mnemonic))
            return value
        return "none", literal(text, 0, 255, "literal", mnemonic, line)
    if shape == "lit8":
        return "none", literal(text, 0, 255, "literal", mnemonic, line)
    if shape == "bit":
        return "none", literal(text, 0, 7, "bit", mnemonic, line)
    if shape == "fsr":
        return "none", literal(text, 0, 2, "FSR", mnemonic, line)
    if shape == "fsrk":
        return "none", literal(text, 0, 63, "amount", mnemonic, line)
    if shape == "dist":
        if text == "end":
            return "end", 0
        return "none", literal(text, -128, 127, "distance", mnemonic, line)
    raise AssertionError(shape)


class Step:
    def __init__(self, op, guard="always", x="none", y="none", a=0, b=0, event=0):
        self.op, self.guard, self.x, self.y, self.a, self.b, self.event = op, guard, x, y, a, b, event

    def cpp(self):
        return "{rcp_op::%s, rcp_guard::%s, rcp_arg::%s, rcp_arg::%s, %d, %d, %d}" % (
            self.op, self.guard, self.x, self.y, self.a, self.b, self.event)


def compile_step(text, model_name, macros, line):
    """The steps one step's text stands for (a macro's several)."""
    model = MODELS[model_name]
    guard = "always"
    m = re.match(r"([A-Za-z0-9_]+)\s*:\s*(.*)$", text)
    if m:
        word, text = m.group(1), m.group(2)
        if word not in model["guards"]:
            other = owner("guards", word)
            if other:
                raise RecipeError(line, "guard '%s' belongs to the %s recipes, not to the %s ones"
                                  % (word, other, model_name))
            raise RecipeError(line, "unknown guard '%s'" % word)
        guard = model["guards"][word]
    event = 0
    m = re.match(r"(.*?)\s*@(\S*)$", text)
    if m:
        text = m.group(1)
        if not re.match(r"[+-]?[0-9]+$", m.group(2)) or not -8 <= int(m.group(2)) <= 8 or int(m.group(2)) == 0:
            raise RecipeError(line, "bad stack-usage note '@%s': a change from -8 to 8, not 0" % m.group(2))
        event = int(m.group(2))
    parts = text.split(None, 1)
    if not parts:
        raise RecipeError(line, "empty step")
    mnemonic = parts[0]
    args = [a.strip() for a in parts[1].split(",")] if len(parts) > 1 else []
    if mnemonic in macros:
        if args or guard != "always" or event:
            raise RecipeError(line, "macro '%s' takes no operands, guard or note" % mnemonic)
        return macros[mnemonic]
    if mnemonic not in SHAPES:
        raise RecipeError(line, "unknown step '%s'" % mnemonic)
    if mnemonic not in model["steps"]:
        raise RecipeError(line, "step '%s' is not one of the %s recipes' steps" % (mnemonic, model_name))
    shape = SHAPES[mnemonic]
    if len(args) != len(shape) or any(not a for a in args):
        raise RecipeError(line, "'%s' takes %d operand%s, not '%s'"
                          % (mnemonic, len(shape), "" if len(shape) == 1 else "s", ",".join(args)))
    step = Step(TABLE_READS.get(mnemonic, mnemonic), guard, event=event)
    values = [operand(s, a, model_name, mnemonic, line) for s, a in zip(shape, args)]
    if mnemonic in ("subfsr", "addfsr"):
        step.a, step.b = values[0][1], values[1][1]
    elif mnemonic == "btfbc":
        step.x, step.a, step.b = values[0][0], values[1][1], values[2][1]
    elif mnemonic in ("bsf",):
        step.x, step.a = values[0][0], values[1][1]
    elif shape in (["byte", "dest"], ["byte", "byte"]):
        step.x, step.y = values[0][0], values[1][0]
    elif shape:
        step.x, step.a = values[0]
    return [step]


def compile_steps(text, model_name, macros, line):
    if text.strip() == "-":
        return []
    steps = []
    for one in text.split(";"):
        one = one.strip()
        if not one:
            raise RecipeError(line, "empty step")
        steps.extend(compile_step(one, model_name, macros, line))
    return steps


def logical_lines(lines):
    """(first line number, text, indented) of each line, continuations joined."""
    out = []
    pending = None
    for number, raw in enumerate(lines, 1):
        text = raw.rstrip("\n")
        stripped = text.split("#", 1)[0].rstrip() if not text.lstrip().startswith("#") else ""
        if pending is not None:
            if not stripped:
                raise RecipeError(pending[0], "recipe ends in ';' but no step follows")
            pending[1] += " " + stripped.strip()
            if not stripped.endswith(";"):
                out.append(tuple(pending))
                pending = None
            continue
        if not stripped:
            continue
        entry = [number, stripped.strip(), text[:1] in (" ", "\t")]
        if stripped.endswith(";"):
            pending = entry
        else:
            out.append(tuple(entry))
    if pending is not None:
        raise RecipeError(pending[0], "recipe ends in ';' but no step follows")
    return out


class RecipeFile:
    def __init__(self):
        self.model = None
        self.recipes = []  # (name, steps, line)
        self.tables = []   # (name, size, {index: steps}, line)
        self.names = {}


def parse(text):
    f = RecipeFile()
    macros = {}
    table = None
    for line, body, indented in logical_lines(text.splitlines()):
        if indented:
            if table is None:
                raise RecipeError(line, "indented line outside a table")
            m = re.match(r"([0-9]+)\s*:\s*(.*)$", body)
            if not m:
                raise RecipeError(line, "a table entry is 'INDEX: steps'")
            index = int(m.group(1))
            if index >= table[1]:
                raise RecipeError(line, "index %d of table '%s' is out of range 0..%d" % (index, table[0], table[1] - 1))
            if index in table[2]:
                raise RecipeError(line, "index %d of table '%s' is written twice" % (index, table[0]))
            table[2][index] = compile_steps(m.group(2), f.model, macros, line)
            continue
        table = None
        word, _, rest = body.partition(" ")
        rest = rest.strip()
        if word == "model":
            if f.model is not None:
                raise RecipeError(line, "a second model line")
            if rest not in MODELS:
                raise RecipeError(line, "unknown model '%s'" % rest)
            f.model = rest
            continue
        if f.model is None:
            raise RecipeError(line, "the file must name its model first ('model %s')" % "|".join(sorted(MODELS)))
        if word in ("macro", "recipe"):
            m = re.match(r"(\S+)\s*:\s*(.*)$", rest)
            if not m or not NAME.match(m.group(1)):
                raise RecipeError(line, "a %s is '%s NAME: steps'" % (word, word))
            name = m.group(1)
            if name in f.names or name in macros:
                raise RecipeError(line, "'%s' is defined twice" % name)
            if word == "macro" and name in SHAPES:
                raise RecipeError(line, "macro '%s' has the name of a step" % name)
            steps = compile_steps(m.group(2), f.model, macros, line)
            if word == "macro":
                macros[name] = steps
            else:
                f.names[name] = line
                f.recipes.append((name, steps, line))
            continue
        if word == "table":
            m = re.match(r"([A-Za-z_][A-Za-z0-9_]*)\[([0-9]+)\]$", rest)
            if not m or int(m.group(2)) == 0:
                raise RecipeError(line, "a table is 'table NAME[SIZE]'")
            name = m.group(1)
            if name in f.names or name in macros:
                raise RecipeError(line, "'%s' is defined twice" % name)
            f.names[name] = line
            table = (name, int(m.group(2)), {}, line)
            f.tables.append(table)
            continue
        raise RecipeError(line, "unknown line '%s': expected model, macro, recipe or table" % word)
    if f.model is None:
        raise RecipeError(1, "the file names no model")
    for name, _, entries, line in f.tables:
        if not entries:
            raise RecipeError(line, "table '%s' has no entries" % name)
    return f


def steps_array(name, steps):
    if not steps:
        return []
    lines = ["inline constexpr rcp_step %s[] = {" % name]
    lines.extend("    %s," % s.cpp() for s in steps)
    lines.append("};")
    return lines


def recipe_value(model, detail, steps):
    if not steps:
        return "{rcp_model::%s, nullptr, 0}" % model
    return "{rcp_model::%s, %s, %d}" % (model, detail, len(steps))


def render(f, source_name, steps_namespace):
    out = ["// Generated by tools/gen_recipes.py from %s; do not edit." % source_name,
           "#pragma once", "", '#include "codegen/recipe.h"', "",
           "namespace %s {" % steps_namespace]
    for name, steps, _ in f.recipes:
        out.extend(steps_array(name, steps))
    for name, _, entries, _ in f.tables:
        for index in sorted(entries):
            out.extend(steps_array("%s_%d" % (name, index), entries[index]))
            out.append("inline constexpr rcp_recipe %s_%d_recipe%s;" % (
                name, index, recipe_value(f.model, "%s_%d" % (name, index), entries[index])))
    out.append("} // namespace %s" % steps_namespace)
    out.append("")
    for name, steps, _ in f.recipes:
        out.append("inline constexpr rcp_recipe %s%s;" % (name, recipe_value(f.model, "%s::%s" % (steps_namespace, name), steps)))
    for name, size, entries, _ in f.tables:
        items = ["&%s::%s_%d_recipe" % (steps_namespace, name, i) if i in entries else "nullptr" for i in range(size)]
        out.append("inline constexpr const rcp_recipe *const %s[%d] = {" % (name, size))
        out.extend("    %s," % item for item in items)
        out.append("};")
    return "\n".join(out) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description="Recipe file to C++ tables")
    ap.add_argument("recipes")
    ap.add_argument("--out", required=True, help="the header to write")
    ap.add_argument("--source-name", help="the recipe file's name as the header's first line gives it")
    args = ap.parse_args(argv)
    try:
        with open(args.recipes) as src:
            text = src.read()
    except OSError as e:
        print("gen_recipes: error: %s: %s" % (args.recipes, e.strerror), file=sys.stderr)
        return 1
    try:
        f = parse(text)
    except RecipeError as e:
        print("%s:%d: error: %s" % (args.recipes, e.line, e), file=sys.stderr)
        return 1
    source_name = args.source_name or os.path.basename(args.recipes)
    steps_namespace = re.sub(r"[^A-Za-z0-9]", "_", os.path.splitext(source_name)[0]) + "_steps"
    try:
        write_if_changed(args.out, render(f, source_name, steps_namespace))
    except OSError as e:
        print("gen_recipes: error: %s: %s" % (args.out, e.strerror), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
