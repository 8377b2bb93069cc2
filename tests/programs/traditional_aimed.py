#!/usr/bin/env python3
"""Self-checking programs aimed at the operand classes of the traditional
grammar, written from tables rather than drawn at random.

    traditional_aimed.py --build DIR [--jobs N] [--only NAME] [--write DIR]

Programs are written for each integer type and each table (arithmetic,
products and quotients (for bytes a quotient's remainder too), shifts,
compound assignment (its value stored again too, and into every other
destination), steps and unary
operations, values through pointers held in locals, plain, chained and
comma stores (the value of a plain one used by another operation too), compares (of values of stores too), conversions to the
other types, tests of masks, conditions of || and && (of three far bytes
too), switch statements, conditional expressions, and for bytes
compound products and quotients returned by functions, bit fields
(signed ones too), array elements indexed constant first, one-bit
tests, calls through pointers to functions of every width of result,
floats of every class, structures stored into program memory read
from the store's value, members of program memory a comma discards,
bytes of a member structure of five bytes and addresses of members of
small structures through a pointer, wide values
shifted by a count of one byte, bytes or'd and xor'd with 0 taken by another
operation, sums and masks of volatile targets that change
nothing, signed bytes divided by the byte 1 that x /= 0x101 gives, bytes
computed into W widened by a cast a comma discards, 16-bit values of a
byte computed into W doubled, stored and compared, bytes or'd and xor'd with 0 written first, a byte
store's value as a condition, a zero-extended byte halved, wide near values combined with the value of a
far store, a frame byte's bits all set by a compound another operation takes, a signed byte divided by
the value of a store of a program-memory byte, the complement of a conditional of far bytes, the
fields of the value of a whole bit-field structure's store, a conditional of far bytes on an inequality,
and the
statements that are no expression of a value: conditionals
of void arms, inline assembly, an enumeration label's statement): every
row is one statement, an operator applied to operands of
one type taken from
every class the compiler tells apart (a far global, a near global in the
access bank, the local at frame offset 0 and one further up the frame, a
value through a data pointer, through a program-memory pointer, a
program-memory array element, a value computed into W or a temporary, and
the constants its cost tests single out: 0, 1, all ones, powers of two and
their complements, byte masks, shift counts), stored into a destination
of each class in turn (program memory written through a pointer among
them, which the bench's table writes change at once). A table's rows are
split into functions of a bounded length, a few to a program, each
function opened by the stores of the values its rows start from. The
tables' model gives every statement's expected
value, which the line after it checks; main returns 0 when all hold, else
the number of the first that failed. Rows whose meaning the model cannot
fix (a divisor 0, the signed quotient that overflows, a shift count not
below the width, which C leaves undefined) are left out. Every operation has operands and result of
one type, so the meaning holds with integer promotion on or off, and no
local takes an initial value, so static and overlay locals keep it too.
(The one exception, a byte's x /= 0x101, divides by the byte its value
becomes, as every compound assignment converts its value first.)

With --build the programs run through both compilers in every option set
of tests/random/random_check.py and krcc-traditional -Oa+, each object on
the bench (with --sample K each program in K option sets, the sets taken
in turn, as the tests run them); any program that does not compile or whose
main does not return 0 is a finding, and the exit status is 1. --write
puts the programs' texts into a folder.
"""

import argparse
import concurrent.futures
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "random"))
import random_check  # noqa: E402  the option sets and the bench runner of the random programs
import randprog  # noqa: E402  the integer types, as the random programs name them

# name: (bits, signed, C type)
TYPES = {t: randprog.TYPES[t] for t in ("u8", "s8", "u16", "s16", "u24", "s24", "u32", "s32")}

# The operand classes: C text and the variable the model reads (None: the
# expression "e", computed from two more variables).
OPERANDS = {
    "g": ("g0", "g0"),          # far global
    "n": ("n0", "n0"),          # near global, access bank
    "l0": ("l0", "l0"),         # first local: frame offset 0
    "l1": ("l1", "l1"),         # local further up the frame
    "p": ("*p", "pt"),          # through a data pointer
    "r": ("*rp", "rt0"),        # through a program-memory pointer
    "ra": ("rt[1]", "rt1"),     # a program-memory array element
    "e": ("(g1 ^ n1)", None),   # computed first: W or a temporary
    "m": ("((T)(g1 * n1))", None),  # a product: PROD or the library's registers
}
# The destinations, in the order the rows take them.
# "w": program memory written through a pointer, which the bench's table
# writes reach directly.
DESTINATIONS = {
    "g": ("gd", "gd"), "n": ("nd", "nd"), "l1": ("ld", "ld"), "l0": ("l0", "l0"), "p": ("*q", "qt"),
    "w": ("*wp", "wt"),
}
DEST_ORDER = ["g", "n", "l1", "p", "w", "l0"]
# The operands and destinations reached through a pointer held in a local
# (the local-pointer table alone): data memory through the local at frame
# offset 0 and through one further up, program memory read-only (an
# element too) and writable; each points at a variable of the model that
# the global pointers reach as well.
LOCAL_OPERANDS = {"lp": ("*lp", "pt"), "lq": ("*lq", "pt"), "lr": ("*lrp", "rt0"), "lra": ("lrp[1]", "rt1"),
                  "lw": ("*lwp", "wt")}
LOCAL_DESTINATIONS = {"lp": ("*lp", "pt"), "lq": ("*lq", "pt"), "lw": ("*lwp", "wt")}
# The volatile targets of the volatile table: the local at frame offset 0
# and one further up, program memory by name and through a pointer.
VOLATILE_DESTINATIONS = {"vl0": ("vl0", "vl0"), "vl1": ("vl1", "vl1"), "vw": ("vwt", "vwt"), "vp": ("*vwp", "vwt")}
ALL_OPERANDS = dict(OPERANDS, **LOCAL_OPERANDS)
ALL_DESTINATIONS = dict(DESTINATIONS, **LOCAL_DESTINATIONS, **VOLATILE_DESTINATIONS)
# The C lvalue of a variable of the model whose name is not one.
LVALUES = {"wt": "wt[0]"}
READ_ONLY = ("rt0", "rt1")


def constants(width, op=""):
    """The constants of a width that the cost tests single out, and a plain
    one; for a product or quotient every power of two and its negation too."""
    ones = (1 << width) - 1
    special = {0, 1, 2, 3, 4, ones, ones - 1, 1 << (width - 1), (1 << (width - 1)) - 1, 0x10, 0xEF & ones, 0xFF}
    for byte in range(1, width // 8):
        special |= {0xFF << (8 * byte), 1 << (8 * byte), ones ^ (1 << (8 * byte)), (1 << (8 * byte)) - 1,
                    ones ^ (0xFF << (8 * byte))}
    special.add(0x5A5A5A5A & ones)
    if op in ("*", "/", "%"):
        special |= {1 << k for k in range(width)} | {ones & -(1 << k) for k in range(width)}
    return sorted(special)


def shift_counts(width):
    return [c for c in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 23, 24, 25, 31) if c < width]


def wrap(value, t):
    """value converted to type t, as the random programs' model does it."""
    return randprog.norm(value, t)


def literal(value, t):
    """A constant of type t as C text that means the same in every dialect setting."""
    bits, signed, ctype = TYPES[t]
    raw = value & ((1 << bits) - 1)
    suffix = "ul" if bits > 16 else "u"
    return "(%s)0x%X%s" % (ctype, raw, suffix)


class Undefined(Exception):
    """A row whose meaning the model does not fix."""


def apply(op, a, b, t):
    bits, signed, _ = TYPES[t]
    if op in ("/", "%"):
        if b == 0 or (signed and b == -1 and a == -(1 << (bits - 1))):
            raise Undefined()
        q = abs(a) // abs(b) * (1 if (a < 0) == (b < 0) else -1)
        return wrap(q if op == "/" else a - q * b, t)
    if op in ("<<", ">>"):
        if not 0 <= b < bits or (op == ">>" and signed):
            raise Undefined()
        return wrap(a << b if op == "<<" else (a & ((1 << bits) - 1)) >> b, t)
    return wrap({"+": a + b, "-": a - b, "*": a * b, "&": a & b, "|": a | b, "^": a ^ b}[op], t)


def compare(op, a, b):
    return {"<": a < b, "<=": a <= b, ">": a > b, ">=": a >= b, "==": a == b, "!=": a != b}[op]


class Program:
    """The rows of one table over the variables of one type, with the model's values."""

    def __init__(self, t):
        self.t = t
        self.values = {}
        self.lines = []
        self.marks = [(0, {})]  # (lines so far, the values then) after each check
        self.checks = 0
        self.dest = 0

    def value(self, operand):
        if isinstance(operand, int):
            return wrap(operand, self.t)
        text, var = ALL_OPERANDS[operand]
        if var is None:
            g1, n1 = self.values["g1"], self.values["n1"]
            return wrap(g1 ^ n1 if operand == "e" else g1 * n1, self.t)
        return self.values[var]

    def text(self, operand):
        return literal(operand, self.t) if isinstance(operand, int) else ALL_OPERANDS[operand][0]

    def set_all(self, values):
        """Gives every variable a value, in the lines and in the model."""
        for var, value in values.items():
            value = wrap(value, self.t)
            self.values[var] = value
            if var not in READ_ONLY:
                self.lines.append("    %s = %s;" % (LVALUES.get(var, var), literal(value, self.t)))

    def next_destination(self):
        self.dest += 1
        return DEST_ORDER[self.dest % len(DEST_ORDER)]

    def check(self, text, expected):
        self.checks += 1
        self.lines.append("    if (%s != %s)" % (text, literal(expected, self.t)))
        self.lines.append("        return %d;" % self.checks)
        self.marks.append((len(self.lines), dict(self.values)))

    def assign(self, dest, expression, value):
        text, var = ALL_DESTINATIONS[dest]
        self.lines.append("    %s = %s;" % (text, expression))
        self.values[var] = value
        self.check(text, value)

    def binary(self, op, a, b):
        try:
            value = apply(op, self.value(a), self.value(b), self.t)
        except Undefined:
            return
        self.assign(self.next_destination(), "%s %s %s" % (self.text(a), op, self.text(b)), value)

    def compound(self, dest, op, b):
        text, var = ALL_DESTINATIONS[dest]
        try:
            value = apply(op, self.values[var], self.value(b), self.t)
        except Undefined:
            return
        self.lines.append("    %s %s= %s;" % (text, op, self.text(b)))
        self.values[var] = value
        self.check(text, value)

    def narrowed_divide(self, dest):
        """x /= 0x101: the value is converted to the target's type before
        the division, so a byte is divided by the constant 1 it becomes."""
        text, var = DESTINATIONS[dest]
        self.lines.append("    %s /= 0x101;" % text)
        self.check(text, self.values[var])

    def step(self, dest, form, used):
        """++ or -- before or after, as a statement or with its value stored."""
        text, var = DESTINATIONS[dest]
        old = self.values[var]
        new = wrap(old + (1 if "++" in form else -1), self.t)
        expression = form.replace("x", "(%s)" % text if text.startswith("*") else text)
        if used:
            into = "gd" if dest != "g" else "nd"
            self.lines.append("    %s = %s;" % (into, expression))
            self.values[into] = new if form.startswith(("++", "--")) else old
            self.check(into, self.values[into])
        else:
            self.lines.append("    %s;" % expression)
        self.values[var] = new
        self.check(text, new)

    def relation(self, op, a, b):
        holds = compare(op, self.value(a), self.value(b))
        self.checks += 1
        condition = "%s %s %s" % (self.text(a), op, self.text(b))
        if holds:
            self.lines.append("    if (%s) ; else return %d;" % (condition, self.checks))
        else:
            self.lines.append("    if (%s) return %d;" % (condition, self.checks))
        self.marks.append((len(self.lines), dict(self.values)))

    def parts(self, most):
        """The lines as parts of at most `most` lines each (one check may
        take more), each opened by the assignments of the values its first
        line starts from."""
        out, start, values = [], 0, {}
        for n, (end, after) in enumerate(self.marks):
            last = n + 1 == len(self.marks)
            if end > start and (last or self.marks[n + 1][0] - start > most):
                opening = ["    %s = %s;" % (LVALUES.get(var, var), literal(v, self.t))
                           for var, v in sorted(values.items()) if var not in READ_ONLY]
                out.append(opening + self.lines[start:end])
                start, values = end, after
        return out


def s_start_values(t, table, salt):
    """The variables' values at the start of a table's group of rows."""
    bits, signed, _ = TYPES[t]
    base = [0x5A, 0xA7, 0x13, 0xFE, 0x81, 0x3C, 0x07, 0x66, 0x99, 0x2D, 0x70]
    values = {}
    for n, var in enumerate(["g0", "n0", "l0", "l1", "pt", "rt0", "rt1", "g1", "n1", "gd", "nd", "ld", "qt", "wt"]):
        v = 0
        for byte in range(bits // 8):
            v |= base[(n + byte * 3 + salt) % len(base)] << (8 * byte)
        values[var] = v
    if table == "shift":
        for n, var in enumerate(["g0", "n0", "l0", "l1", "pt", "rt0", "rt1"]):
            values[var] = [3, 1, bits - 1, 0, 2, bits // 2, 5][n] if salt % 2 else values[var]
    return values


def s_arithmetic(prog, ops):
    t = prog.t
    bits = TYPES[t][0]
    classes = list(OPERANDS)
    for salt, op in enumerate(ops):
        shift = op in ("<<", ">>")
        for phase in (0, 1) if shift else (0,):
            prog.set_all({k: v for k, v in s_start_values(t, "shift" if shift else "arith", salt * 2 + phase).items()
                          if k not in READ_ONLY})
            for a in classes:
                for b in classes:
                    prog.binary(op, a, b)
        for a in classes:
            for k in (shift_counts(bits) if shift else constants(bits, op)):
                prog.binary(op, a, k)
        if op in ("+", "-", "&", "|", "^", "*"):
            for k in constants(bits, op):
                for b in classes:
                    prog.binary(op, k, b)


def s_quotient_remainders(prog):
    """For bytes, the remainder of a quotient, which the library leaves
    where a remainder's dividend goes, by an operand of every class."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 3).items() if k not in READ_ONLY})
    for a in ("g", "n", "l0"):
        for c in ("g", "n", "l0", "l1", "p", "r", "ra"):
            try:
                value = apply("%", apply("/", prog.value(a), prog.values["g1"], prog.t), prog.value(c), prog.t)
            except Undefined:
                continue
            prog.assign(prog.next_destination(), "(%s / g1) %% %s" % (prog.text(a), prog.text(c)), value)


def s_compound(prog, ops):
    t = prog.t
    bits = TYPES[t][0]
    for salt, op in enumerate(ops):
        shift = op in ("<<", ">>")
        # an odd salt gives a shift's variables counts below the width
        prog.set_all({k: v for k, v in s_start_values(t, "shift" if shift else "arith",
                                                       salt * 2 + 1 if shift else salt + 1).items()
                      if k not in READ_ONLY})
        for dest in DEST_ORDER:
            for b in OPERANDS:
                prog.compound(dest, op, b)
            for k in (shift_counts(bits) if shift else constants(bits, op)):
                prog.compound(dest, op, k)
                if op in ("/", "%", "*") and prog.values[DESTINATIONS[dest][1]] in (0, 1, -1):
                    prog.set_all({DESTINATIONS[dest][1]: 0x5A5A5A5A})
            if op == "/" and bits == 8:
                prog.narrowed_divide(dest)


def s_steps(prog):
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 3).items() if k not in READ_ONLY})
    for dest in DEST_ORDER:
        for form in ("x++", "++x", "x--", "--x"):
            for used in (False, True):
                prog.step(dest, form, used)
    for a in OPERANDS:
        for unary, fn in (("~", lambda v: ~v), ("-", lambda v: -v)):
            value = wrap(fn(prog.value(a)), prog.t)
            prog.assign(prog.next_destination(), "%s%s" % (unary, prog.text(a)), value)
    # and each into every destination, and the negation of a difference
    # with the local at frame offset 0
    for a in OPERANDS:
        for unary, fn in (("~", lambda v: ~v), ("-", lambda v: -v)):
            for dest in DEST_ORDER:
                prog.assign(dest, "%s%s" % (unary, prog.text(a)), wrap(fn(prog.value(a)), prog.t))
    for a, b in (("g", "l0"), ("l0", "g"), ("n", "l0"), ("l0", "n")):
        for dest in DEST_ORDER:
            prog.assign(dest, "-(%s - %s)" % (prog.text(a), prog.text(b)),
                        wrap(prog.value(b) - prog.value(a), prog.t))


# The members of the structure of the program-memory store table: (name,
# destination, value, type of the model); "x" is a structure of five bytes,
# whose last byte is checked.
STORED_MEMBERS = [("c", "gd", 0x5A, "u8"), ("a", "rw16", 0xA713, "u16"), ("b", "rw24", 0x13FE81, "u24"),
                  ("d", "rw32", 0xFE813C07, "u32"), ("x", "rwx", 0x66, "u8")]


def s_rom_stores(prog):
    """Each member of a structure of the access bank and of a far one
    stored whole into program memory, read from the value of the store (a
    member as wide as each value, and a member structure)."""
    if prog.t != "u8":
        return
    for source in ("nrw", "frw"):
        for name, dest, value, t in STORED_MEMBERS:
            member = "x.t" if name == "x" else name
            prog.lines.append("    %s.%s = %s;" % (source, member, literal(value, t)))
            prog.lines.append("    %s = (rwr = %s).%s;" % (dest, source, name))
            prog.checks += 1
            prog.lines.append("    if (%s%s != %s)" % (dest, ".t" if name == "x" else "", literal(value, t)))
            prog.lines.append("        return %d;" % prog.checks)
            prog.marks.append((len(prog.lines), dict(prog.values)))


# The structures of the discarded program-memory table, in the low and the
# far program memory: a member as wide as each value and one of five bytes.
DISCARDED_STRUCTS = ["rls", "rfs"]
DISCARDED_MEMBERS = ["c", "a", "b", "d", "x"]


def s_rom_discards(prog):
    """A comma expression whose right operand reads program memory, its
    value discarded: a member of a structure in the low and in the far
    program memory, the member read from the comma's structure too, and
    that member of five bytes stored. The left operand's store is checked,
    and the stored member's last byte."""
    if prog.t != "u8":
        return
    k = 0x21
    for source in DISCARDED_STRUCTS:
        for member in DISCARDED_MEMBERS:
            for form in ("(gd = %s, %s.%s);", "(gd = %s, %s).%s;"):
                k += 1
                prog.lines.append("    " + form % (literal(k, "u8"), source, member))
                prog.values["gd"] = k
                prog.check("gd", k)
        k += 1
        prog.lines.append("    dx = (gd = %s, %s).x;" % (literal(k, "u8"), source))
        prog.values["gd"] = k
        prog.check("gd", k)
        prog.checks += 1
        prog.lines.append("    if (dx.t != 0x66)")
        prog.lines.append("        return %d;" % prog.checks)
        prog.lines.append("    dx.t = 0;")
        prog.marks.append((len(prog.lines), dict(prog.values)))


def s_nested_members(prog):
    """A byte of a member structure of five bytes read through a data
    pointer held far and in a local (with data in the access bank by
    default, -Oa+, the member structure's address is taken in the bank):
    stored, and compared; zero stored into a member through a pointer held
    far and in locals; and the address of a member of a structure of one,
    three and four bytes through a pointer, against the address taken
    plainly."""
    if prog.t != "u8":
        return
    for holder, target in (("nxp", "nxs"), ("lnxp", "nxs")):
        for n, member in enumerate("pqrst"):
            k = 0x61 + 7 * n + len(holder)
            setup = "lnxp = &nxs; " if holder == "lnxp" else ""
            prog.lines.append("    %s%s.x.%s = %s;" % (setup, target, member, literal(k, "u8")))
            prog.lines.append("    gd = %s->x.%s;" % (holder, member))
            prog.values["gd"] = k
            prog.check("gd", k)
            # the pointer set again, as the rows may be split between functions after any check
            prog.checks += 1
            prog.lines.append("    %sif (%s->x.%s != %s) return %d;"
                              % (setup, holder, member, literal(k, "u8"), prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
    # zero stored into a member of two bytes through a pointer held far, in
    # the local at frame offset 0 and in one further up, the byte before it kept
    for n, holder in enumerate(("nxp", "lnx0", "lnxp")):
        setup = "" if holder == "nxp" else "%s = &nxs; " % holder
        prog.lines.append("    %snxs.a = 0x%Xu; nxs.x.t = 0x%X;" % (setup, 0x1357 + n, 0x42 + n))
        prog.lines.append("    %s->a = 0;" % holder)
        prog.checks += 1
        prog.lines.append("    if (nxs.a != 0 || nxs.x.t != 0x%X) return %d;" % (0x42 + n, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))
    for holder, member, pointer, target in (("np1", "c", "npc", "nv1"), ("np3", "a", "npi", "nv3"),
                                            ("np4", "d", "npc", "nv4"), ("np4", "a", "npi", "nv4")):
        prog.lines.append("    %s = &%s->%s;" % (pointer, holder, member))
        prog.checks += 1
        prog.lines.append("    if (%s != &%s.%s) return %d;" % (pointer, target, member, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))


# The byte counts of the byte-count table: (C text, its setting): the local
# at frame offset 0, one further up, a near and a far byte.
BYTE_COUNTS = [("c0", "c0 = %d;"), ("c1", "c1 = %d;"), ("nc", "nc = %d;"), ("gc", "gc = %d;")]


def s_byte_counts(prog):
    """Values of 16 bits and more shift-assigned in every destination by a
    count of one unsigned byte of every class, set just before (a
    function's first rows start from nothing in a byte the model does not
    hold)."""
    bits = TYPES[prog.t][0]
    if bits == 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 7).items() if k not in READ_ONLY})
    for n, dest in enumerate(DEST_ORDER):
        text, var = DESTINATIONS[dest]
        for m, (count, setting) in enumerate(BYTE_COUNTS):
            for op in ("<<", ">>"):
                k = (3 * n + m + (op == ">>")) % bits
                try:
                    value = apply(op, prog.values[var], k, prog.t)
                except Undefined:
                    continue
                prog.lines.append("    " + setting % k)
                prog.lines.append("    %s %s= %s;" % (text, op, count))
                prog.values[var] = value
                prog.check(text, value)
            prog.set_all({var: 0x5A5A5A5A ^ (n << 4)})


def s_identities(prog):
    """For bytes, an operand of every class or'd and xor'd with 0, which
    change nothing but stay, taken by a sum, a difference, a product and a
    compare."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 9).items() if k not in READ_ONLY})
    for a in ("g", "n", "l0", "l1", "p", "r", "ra"):
        for op in ("|", "^"):
            inner = "(%s %s %s)" % (prog.text(a), op, literal(0, prog.t))
            for outer in ("+", "-", "*"):
                value = apply(outer, prog.value(a), prog.values["g1"], prog.t)
                prog.assign(prog.next_destination(), "%s %s g1" % (inner, outer), value)
            for relation in ("==", "<"):
                holds = compare(relation, prog.value(a), prog.values["g1"])
                prog.checks += 1
                prog.lines.append("    if (%s%s %s g1) %sreturn %d;"
                                  % ("" if holds else "", inner, relation, "; else " if holds else "", prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))

def s_volatile(prog):
    """Sums and masks that change nothing, which a volatile target alone
    keeps (x += 0, x ^= 0), and those whose value is known whatever x
    holds (x |= all ones, x &= 0), on each volatile target and the local
    further up the frame: as statements, and with their value stored."""
    t = prog.t
    start = s_start_values(t, "arith", 5)
    start.update({"vl0": start["g0"], "vl1": start["n0"], "vwt": start["l1"]})
    prog.set_all({k: v for k, v in start.items() if k not in READ_ONLY})
    ones = wrap(-1, t)
    for dest in ("vl0", "vl1", "vw", "vp", "l1"):
        text, var = ALL_DESTINATIONS[dest]
        for op, k in (("+", 0), ("^", 0), ("|", ones), ("&", 0)):
            if dest != "l1" or op in ("|", "&"):
                prog.compound(dest, op, k)
                prog.set_all({var: start[var]})
            into = prog.next_destination()
            value = apply(op, prog.values[var], k, t)
            prog.assign(into, "(%s %s= %s)" % (text, op, literal(k, t)), value)
            prog.values[var] = value
            prog.check(text, value)
            prog.set_all({var: start[var]})


def s_copies(prog):
    """Plain stores of every class into every destination, stores whose value
    is stored again, and sequences whose value is their last operand."""
    bits = TYPES[prog.t][0]
    ones = (1 << bits) - 1
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 4).items() if k not in READ_ONLY})
    sources = list(OPERANDS) + sorted({0, 1, ones, 0xFF, 0x5A5A5A5A & ones})
    for dest in DEST_ORDER:
        for b in sources:
            prog.assign(dest, prog.text(b), prog.value(b))
    for outer in DEST_ORDER:
        for inner in DEST_ORDER:
            if inner == outer:
                continue
            for b in ("g", "n", "l0", "l1", "p", "r", "ra", "e", "m", 0, ones, 0x5A5A5A5A & ones):
                value = prog.value(b)
                prog.values[DESTINATIONS[inner][1]] = value
                prog.assign(outer, "%s = %s" % (DESTINATIONS[inner][0], prog.text(b)), value)
                prog.check(DESTINATIONS[inner][0], value)
    for dest in DEST_ORDER:
        for b in sources:
            prog.values["g1"] = wrap(prog.values["g1"] + 1, prog.t)
            prog.assign(dest, "(g1++, %s)" % prog.text(b), prog.value(b))
            prog.check("g1", prog.values["g1"])
    # a store through the address a sequence gives, and reads through one
    # (operands that do not read g1, whose step the sequence holds)
    addresses = {"g": "&gd", "n": "&nd", "l1": "&ld", "l0": "&l0", "p": "q", "w": "wp"}
    reads = [("(g1++, rt)[1]", "rt1"), ("*(g1++, &g0)", "g0"), ("*(g1++, &n0)", "n0"), ("*(g1++, p)", "pt")]
    for dest in DEST_ORDER:
        for b in ("g", "n", "l1"):
            text, var = DESTINATIONS[dest]
            prog.values["g1"] = wrap(prog.values["g1"] + 1, prog.t)
            prog.values[var] = prog.value(b)
            prog.lines.append("    *(g1++, %s) = %s;" % (addresses[dest], prog.text(b)))
            prog.check(text, prog.values[var])
            prog.check("g1", prog.values["g1"])
        for text, var in reads:
            prog.values["g1"] = wrap(prog.values["g1"] + 1, prog.t)
            prog.assign(dest, text, prog.values[var])
            prog.check("g1", prog.values["g1"])


def s_chained(prog):
    """Compound assignments of every class into every destination whose
    value is stored again, into the next destination in turn (a quotient
    or remainder that reaches 0 or 1 replaced by a larger value), and
    shifts by constant counts."""
    bits = TYPES[prog.t][0]
    ones = (1 << bits) - 1
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 9).items() if k not in READ_ONLY})
    for op in ("+", "-", "&", "|", "^", "*", "/", "%", "<<", ">>"):
        operands = sorted({1, 3, bits - 1}) if op in ("<<", ">>") else \
            list(OPERANDS) + sorted({0, 1, ones, 0xFF, 1 << (bits - 1)})
        for inner in DEST_ORDER:
            text, var = DESTINATIONS[inner]
            for b in operands:
                outer = prog.next_destination()
                if outer == inner:
                    outer = prog.next_destination()
                try:
                    value = apply(op, prog.values[var], prog.value(b), prog.t)
                except Undefined:
                    continue
                prog.values[var] = value
                prog.assign(outer, "(%s %s= %s)" % (text, op, prog.text(b)), value)
                prog.check(text, value)
                if op in ("/", "%", "<<", ">>") and value in (0, 1, -1):
                    prog.set_all({var: 0x5A5A5A5A})


def s_values(prog):
    """The value of a store or a compound assignment into each destination
    stored into every other one, for the operands whose forms the use of
    the value sets apart: the constants the cost tests single out (every
    bit set, none, all but one, the high byte alone, a remainder's divisor
    below and above the sign), the local at frame offset 0 as a factor or
    a divisor and the next local as a subtrahend. Only bytes and ints: a
    wider value is kept in memory whatever its use. A variable that
    becomes 0, 1 or -1 is given a larger value again, so that it divides."""
    bits = TYPES[prog.t][0]
    if bits > 16:
        return
    ones = (1 << bits) - 1
    rows = [("", 0xFF00 & ones), ("&", 0), ("&", ones ^ 1), ("&", ones), ("|", ones), ("-", "l1"), ("*", "l0"),
            ("*", "l1"), ("/", "l0"), ("%", 3), ("%", 1 << (bits - 1))]
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 15).items() if k not in READ_ONLY})
    for inner in DEST_ORDER:
        text, var = DESTINATIONS[inner]
        for outer in DEST_ORDER:
            if outer == inner:
                continue
            for op, b in rows:
                try:
                    value = prog.value(b) if not op else apply(op, prog.values[var], prog.value(b), prog.t)
                except Undefined:
                    continue
                prog.values[var] = value
                prog.assign(outer, "(%s %s= %s)" % (text, op, prog.text(b)), value)
                prog.check(text, value)
                for reset in {var, "l0"}:
                    if prog.values[reset] in (0, 1, -1):
                        prog.set_all({reset: 0x5A5A5A5A})


# The uses of a store's value in the stored-use table: (C text of the use
# of X, the value of the use, whether it is a compare).
STORED_USES = [("(X) + g1", lambda v, x: apply("+", x, v["g1"], v["t"])),
               ("g1 - (X)", lambda v, x: apply("-", v["g1"], x, v["t"])),
               ("(X) * l1", lambda v, x: apply("*", x, v["l1"], v["t"])),
               ("(X) / l1", lambda v, x: apply("/", x, v["l1"], v["t"])),
               ("(X) & 3", lambda v, x: apply("&", x, 3, v["t"])),
               ("(X) << 1", lambda v, x: apply("<<", x, 1, v["t"])),
               ("~(X)", lambda v, x: wrap(~x, v["t"])),
               ("-(X)", lambda v, x: wrap(-x, v["t"])),
               ("((X) == n1)", lambda v, x: int(x == v["n1"]))]


def s_stored_uses(prog):
    """The value of a plain store into each destination, from an operand of
    every class, used as an operand of another operation, whose result is
    stored far (near where the store is far): the rule that makes the
    store's value sets apart the class it is left in. Unsigned types (the
    classes are the signed ones')."""
    if TYPES[prog.t][1]:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 21).items() if k not in READ_ONLY})
    if prog.values["l1"] in (0, 1):
        prog.set_all({"l1": 3})
    for inner in DEST_ORDER:
        text, var = DESTINATIONS[inner]
        for b in ("l0", "l1", "p", "r", "ra", "g", "n", 5):
            if b == inner:
                continue
            for use, model in STORED_USES:
                value = prog.value(b)
                prog.values[var] = value
                prog.assign("n" if inner == "g" else "g", use.replace("X", "%s = %s" % (text, prog.text(b))),
                            model(dict(prog.values, t=prog.t), value))
                prog.check(text, value)

def s_local_pointers(prog):
    """Values through a pointer held in a local (data memory, program
    memory read-only and writable): as either operand of every operator
    with an operand of every class, the result stored into every
    destination in turn and through such pointers too (into each of them
    where a shift's count is a local); compound
    assignments through them; and stores whose value is stored again,
    between every two destinations of both kinds."""
    bits = TYPES[prog.t][0]
    order = DEST_ORDER + list(LOCAL_DESTINATIONS)
    turn = [0]

    def destination():
        turn[0] += 1
        return order[turn[0] % len(order)]

    for salt, op in enumerate(("+", "-", "&", "|", "^", "*", "/", "%", "<<", ">>")):
        shift = op in ("<<", ">>")
        prog.set_all({k: v for k, v in s_start_values(prog.t, "shift" if shift else "arith", salt * 2 + 1).items()
                      if k not in READ_ONLY})
        for a in LOCAL_OPERANDS:
            for b in OPERANDS:
                for x, y in ((a, b), (b, a)):
                    # a shift by a local: the result into every destination
                    for dest in order if shift and y in ("l0", "l1") else [destination()]:
                        try:
                            value = apply(op, prog.value(x), prog.value(y), prog.t)
                        except Undefined:
                            continue
                        prog.assign(dest, "%s %s %s" % (prog.text(x), op, prog.text(y)), value)
        for dest in LOCAL_DESTINATIONS:
            for b in OPERANDS:
                prog.compound(dest, op, b)
                if op in ("/", "%", "<<", ">>") and prog.values[ALL_DESTINATIONS[dest][1]] in (0, 1, -1):
                    prog.set_all({ALL_DESTINATIONS[dest][1]: 0x5A5A5A5A})
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 16).items() if k not in READ_ONLY})
    for outer in order:
        for inner in order:
            if inner == outer or ALL_DESTINATIONS[inner][1] == ALL_DESTINATIONS[outer][1]:
                continue
            for b in ("g", "l1", "lr", 0xFF00 & ((1 << bits) - 1) or 0xFF):
                text, var = ALL_DESTINATIONS[inner]
                value = prog.value(b)
                prog.values[var] = value
                prog.assign(outer, "%s = %s" % (text, prog.text(b)), value)
                prog.check(text, value)


# Values of stores and steps of far variables, which no pointer reaches:
# (C text, the variable it changes, its new value from the model's values).
STORED_LEFT = [("++gd", "gd", lambda v: v["gd"] + 1), ("gd += n0", "gd", lambda v: v["gd"] + v["n0"]),
               ("gd = g0", "gd", lambda v: v["g0"])]
STORED_RIGHT = [("++g1", "g1", lambda v: v["g1"] + 1), ("g1 = n0", "g1", lambda v: v["n0"]),
                ("g1 += l0", "g1", lambda v: v["g1"] + v["l0"])]


def s_stored_operands(prog):
    """Compares and the operators of sums and masks whose two operands are
    both the value of a store or a step of a far variable (a value the
    compiler holds in banked memory, not reached through a pointer), the
    result stored near, far and into a local."""
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 18).items() if k not in READ_ONLY})

    def operands(left, right):
        values = []
        for text, var, fn in (left, right):
            prog.values[var] = wrap(fn(prog.values), prog.t)
            values.append(prog.values[var])
        return "(%s)" % left[0], "(%s)" % right[0], values

    for op in ("<", "<=", ">", ">=", "==", "!="):
        for left in STORED_LEFT:
            for right in STORED_RIGHT:
                a, b, (x, y) = operands(left, right)
                prog.checks += 1
                condition = "%s %s %s" % (a, op, b)
                if compare(op, x, y):
                    prog.lines.append("    if (%s) ; else return %d;" % (condition, prog.checks))
                else:
                    prog.lines.append("    if (%s) return %d;" % (condition, prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))
                prog.check("gd", prog.values["gd"])
                prog.check("g1", prog.values["g1"])
    for op in ("+", "-", "&", "|", "^"):
        for left in STORED_LEFT:
            for right in STORED_RIGHT:
                for dest, var in (("nd", "nd"), ("qt", "qt"), ("ld", "ld")):
                    a, b, (x, y) = operands(left, right)
                    prog.values[var] = apply(op, x, y, prog.t)
                    prog.lines.append("    %s = %s %s %s;" % (dest, a, op, b))
                    prog.check(dest, prog.values[var])
                    prog.check("gd", prog.values["gd"])
                    prog.check("g1", prog.values["g1"])


# The arrays of the index table: C name, three elements or two (those of
# program memory), writable?
INDEX_ARRAYS = [("na", True, True), ("fa", True, True), ("la", True, True), ("wt", False, True), ("rt", False, False)]


def s_indexes(prog):
    """Elements of arrays near, far, in the frame and in program memory
    (writable and read-only) reached with the constant first: k[a] and
    *(k + a), stored and read."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 19).items() if k not in READ_ONLY})
    for name, prefix, writable in INDEX_ARRAYS:
        read_only = {0: prog.values["rt0"], 1: prog.values["rt1"]}
        for k in (0, 1, 2) if prefix else (0, 1):
            for n, form in enumerate(("%d[%s]", "*(%d + %s)")):
                # each read after its store, as a local keeps nothing from
                # the function before
                value = wrap(0x31 + 16 * k + len(name) + n, prog.t) if writable else read_only[k]
                if writable:
                    store = ("*(%d + %s)", "%d[%s]")[n] % (k, name)
                    prog.lines.append("    %s = %s;" % (store, literal(value, prog.t)))
                prog.assign("g", form % (k, name), value)


def s_compares(prog):
    bits = TYPES[prog.t][0]
    for salt in (0, 1):
        prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", salt + 5).items() if k not in READ_ONLY})
        for op in ("<", "<=", ">", ">=", "==", "!="):
            for a in OPERANDS:
                for b in OPERANDS:
                    prog.relation(op, a, b)
                for k in constants(bits):
                    prog.relation(op, a, k)
                    prog.relation(op, k, a)


def s_casts(prog):
    """Conversions of every class into a far global and a local of each other
    type, each followed by a compound assignment of that variable by the
    same operand, and the low byte of operations with a constant."""
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 6).items() if k not in READ_ONLY})
    for into in TYPES:
        if into == prog.t:
            continue
        for n, a in enumerate(OPERANDS):
            dest = ("cg_" if n % 2 else "cl_") + into
            value = wrap(prog.value(a), into)
            prog.lines.append("    %s = (%s)%s;" % (dest, TYPES[into][2], prog.text(a)))
            prog.checks += 1
            prog.lines.append("    if (%s != %s)" % (dest, literal(value, into)))
            prog.lines.append("        return %d;" % prog.checks)
            prog.marks.append((len(prog.lines), dict(prog.values)))
            # a compound assignment by an operand of this type, which it
            # converts to the other: the low bits of these operators keep
            # their meaning whether the operation is done wide or narrow
            op = "+-|^&"[n % 5]
            prog.lines.append("    %s %s= %s;" % (dest, op, prog.text(a)))
            value = apply(op, value, wrap(prog.value(a), into), into)
            prog.checks += 1
            prog.lines.append("    if (%s != %s)" % (dest, literal(value, into)))
            prog.lines.append("        return %d;" % prog.checks)
            prog.marks.append((len(prog.lines), dict(prog.values)))
    # the low byte of a wider operation with a constant: a mask, the
    # quotient by 256 (the high byte), a sum
    bits = TYPES[prog.t][0]
    if bits > 8:
        for a in OPERANDS:
            for op, k in (("&", (1 << (bits - 1)) - 1), ("&", 0x1000), ("/", 0x100), ("+", 3)):
                for dest in ("cg_u8", "cl_u8"):
                    value = wrap(apply(op, prog.value(a), wrap(k, prog.t), prog.t), "u8")
                    prog.lines.append("    %s = (unsigned char)(%s %s %s);"
                                      % (dest, prog.text(a), op, literal(k, prog.t)))
                    prog.checks += 1
                    prog.lines.append("    if (%s != %s)" % (dest, literal(value, "u8")))
                    prog.lines.append("        return %d;" % prog.checks)
                    prog.marks.append((len(prog.lines), dict(prog.values)))


# The bit fields of one byte, and the structures that hold them: (C text
# of the structure, the model's prefix), the last two in program memory;
# ROM_FIELDS are those of a read-only one.
FIELDS = [("one", 1), ("three", 3), ("four", 4)]
STRUCTS = [("fb", "fb"), ("nb", "nb"), ("lb0", "lb0"), ("lb", "lb"), ("(*pb)", "pbt"), ("wb", "wb"),
           ("(*wpb)", "wpt")]
ROM_FIELDS = {"one": 1, "three": 5, "four": 9}


def s_bits(prog):
    """Bit fields of a structure of each class: stores, reads, compound
    stores, steps and tests; and tests of one bit of a byte."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 7).items() if k not in READ_ONLY})
    for text, var in STRUCTS:
        for field, width in FIELDS:
            prog.values["%s.%s" % (var, field)] = 0
            prog.lines.append("    %s.%s = 0;" % (text, field))
    structures = STRUCTS + [("rb", None), ("(*rpb)", None)]
    for text, var in structures:
        for field, width in FIELDS:
            mask = (1 << width) - 1
            place = "%s.%s" % (text, field)
            key = "%s.%s" % (var, field)

            def now():
                return ROM_FIELDS[field] & mask if var is None else prog.values[key]

            if var is not None:
                for k in sorted({0, 1, mask, 5 & mask}):
                    prog.lines.append("    %s = %d;" % (place, k))
                    prog.values[key] = k
                    prog.check(place, k)
                for a in OPERANDS:
                    prog.lines.append("    %s = %s;" % (place, prog.text(a)))
                    prog.values[key] = prog.value(a) & mask
                    prog.check(place, prog.values[key])
                for op, k in (("+", 1), ("-", 1), ("|", 1), ("&", 0), ("^", 1), ("+", 3), ("&", mask), ("|", 0)):
                    prog.lines.append("    %s %s= %d;" % (place, op, k))
                    prog.values[key] = apply(op, prog.values[key], k, "u8") & mask
                    prog.check(place, prog.values[key])
                for op in ("+", "-", "&", "|", "^", "*", "/", "%"):
                    for b in ("n0", "g0"):
                        if op in "/%" and prog.values[b] == 0:
                            continue
                        prog.lines.append("    %s %s= %s;" % (place, op, b))
                        prog.values[key] = apply(op, prog.values[key], prog.values[b], "u8") & mask
                        prog.check(place, prog.values[key])
                        if prog.values[key] == 0:
                            prog.lines.append("    %s = %d;" % (place, mask))
                            prog.values[key] = mask
                # a field of several bits shift-assigned by a variable becomes
                # 0, and so does an unsigned one-bit field shifted by a constant
                for op, b in (("<<", "n0"), (">>", "g0"), (">>", "n0"), ("<<", "g0")) if width > 1 else \
                        (("<<", "1"), (">>", "1"), ("<<", "3"), (">>", "3")):
                    prog.lines.append("    %s = %d;" % (place, mask))
                    prog.lines.append("    %s %s= %s;" % (place, op, b))
                    prog.values[key] = 0
                    prog.check(place, 0)
                for form, step, before in (("x++", 1, True), ("++x", 1, False), ("x--", -1, True), ("--x", -1, False)):
                    old = prog.values[key]
                    prog.values[key] = (old + step) & mask
                    prog.lines.append("    gd = %s;" % form.replace("x", place))
                    prog.values["gd"] = old if before else prog.values[key]
                    prog.check("gd", prog.values["gd"])
                    prog.check(place, prog.values[key])
                    # the step as a statement of its own
                    prog.lines.append("    %s;" % form.replace("x", place))
                    prog.values[key] = (prog.values[key] + step) & mask
                    prog.check(place, prog.values[key])
            for dest in DEST_ORDER:
                prog.assign(dest, place, now())
            prog.checks += 1
            prog.lines.append("    if (%s%s) return %d;" % ("!" if now() else "", place, prog.checks))
            prog.checks += 1
            prog.lines.append("    if (%s == 0) return %d;" % (place, prog.checks) if now() else
                              "    if (%s != 0) return %d;" % (place, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
    s_field_copies(prog, structures)
    s_one_bit_truths(prog, structures)
    for a in OPERANDS:
        for bit in range(8):
            value = prog.value(a) >> bit & 1
            prog.checks += 1
            condition = "%s & %s" % (prog.text(a), literal(1 << bit, "u8"))
            prog.lines.append("    if (%s(%s)) return %d;" % ("!" if value else "", condition, prog.checks))
            prog.checks += 1
            prog.lines.append("    if ((%s) %s 0) return %d;" % (condition, "==" if value else "!=", prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))


def s_field_copies(prog, structures):
    """One-bit fields stored from the one-bit field of a structure of every
    class, plain and negated, and wider fields stored with the value of the
    store (the field's, so cut to its width) stored again."""
    def field(var, name):
        mask = (1 << dict(FIELDS)[name]) - 1
        return ROM_FIELDS[name] & mask if var is None else prog.values["%s.%s" % (var, name)]

    for n, (text, var) in enumerate(STRUCTS):
        for source, source_var in structures:
            if source_var == var:
                continue
            value = field(source_var, "one")
            negated = (n + len(source)) % 2 == 1
            prog.lines.append("    %s.one = %s%s.one;" % (text, "!" if negated else "", source))
            prog.values["%s.one" % var] = int(not value) if negated else value
            prog.check("%s.one" % text, prog.values["%s.one" % var])
        for name, width in FIELDS[1:]:
            for a in ("g", "n", "l1", "e"):
                value = prog.value(a) & ((1 << width) - 1)
                prog.lines.append("    gd = (%s.%s = %s);" % (text, name, prog.text(a)))
                prog.values["%s.%s" % (var, name)] = prog.values["gd"] = value
                prog.check("gd", value)
                prog.check("%s.%s" % (text, name), value)


def s_one_bit_truths(prog, structures):
    """The truth of a one-bit field of every class, negated once and twice,
    and the value of a one-bit store into a near or a far structure, of the
    field plain and negated, tested by an if and by a conditional
    expression."""
    def field(var):
        return ROM_FIELDS["one"] & 1 if var is None else prog.values["%s.one" % var]

    for text, var in structures:
        for negations in ("!", "!!"):
            value = field(var) if negations == "!!" else int(not field(var))
            prog.lines.append("    gd = %s%s.one;" % (negations, text))
            prog.values["gd"] = value
            prog.check("gd", value)
        for into, into_var in STRUCTS[:2]:
            if into_var == var:
                continue
            for negated in (False, True):
                value = int(not field(var)) if negated else field(var)
                store = "%s.one = %s%s.one" % (into, "!" if negated else "", text)
                prog.lines.append("    gd = 2;")
                prog.lines.append("    if (%s) gd = 1;" % store)
                prog.values["%s.one" % into_var] = value
                prog.values["gd"] = 1 if value else 2
                prog.check("gd", prog.values["gd"])
                prog.check("%s.one" % into, value)
                prog.lines.append("    gd = (%s) ? 3 : 4;" % store)
                prog.values["gd"] = 3 if value else 4
                prog.check("gd", prog.values["gd"])
                prog.check("%s.one" % into, value)


def s_stored_structure_fields(prog):
    """The fields of the value of a whole bit-field structure stored into
    one of data memory from one of another class (a store into the local at
    frame offset 0 through the data pointer among them), each stored into a
    far byte. (A field of a store into program memory is left out: neither
    compiler reduces it.)"""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 37).items() if k not in READ_ONLY})
    for n, (text, var) in enumerate(STRUCTS):
        for name, width in FIELDS:
            value = (n * 5 + width) & ((1 << width) - 1)
            prog.lines.append("    %s.%s = %d;" % (text, name, value))
            prog.values["%s.%s" % (var, name)] = value
    for text, var in [(text, var) for text, var in STRUCTS if var not in ("wb", "wpt")]:
        for source, source_var in STRUCTS + [("rb", None), ("(*rpb)", None)]:
            if source_var == var:
                continue
            fields = {name: ROM_FIELDS[name] & ((1 << width) - 1) if source_var is None else
                      prog.values["%s.%s" % (source_var, name)] for name, width in FIELDS}
            for name, _ in FIELDS:
                prog.lines.append("    gd = (%s = %s).%s;" % (text, source, name))
                for field, value in fields.items():
                    prog.values["%s.%s" % (var, field)] = value
                prog.values["gd"] = fields[name]
                prog.check("gd", fields[name])
                prog.check("%s.%s" % (text, name), fields[name])


# The signed bit fields of the signed bit-field table, with the value each
# compound assignment starts from, and the structures that hold them (C
# text; the last two in program memory).
SIGNED_FIELDS = [("sone", 1, -1), ("sthree", 3, -3), ("sfour", 4, 6)]
SIGNED_STRUCTS = ["sfb", "snb", "slb", "(*spb)", "swb", "(*swpb)"]


def s_signed_field(value, width):
    """value cut to a signed field of `width` bits, as a read gives it back."""
    value &= (1 << width) - 1
    return value - (1 << width) if value >> (width - 1) else value


def s_signed_bits(prog):
    """Signed bit fields of a structure of each class: compound products by
    a far, a near and a computed byte and by a constant, quotients and
    remainders by constants, each checked as the field reads back with its
    sign; and remainders by a far and a near byte taken as signed, their
    value stored too. (The byte factors keep the field's low bits whether the product
    is taken in bytes or in ints; the constant divisors are positive.)"""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 17).items() if k not in READ_ONLY})
    for place in SIGNED_STRUCTS:
        for field, width, start in SIGNED_FIELDS:
            for op, b in (("*", "g"), ("*", "n"), ("*", "e"), ("*", 3), ("/", 3), ("/", 2), ("%", 3), ("%", 1)):
                factor = prog.value(b) if isinstance(b, str) else b
                if op == "*":
                    value = start * factor
                else:
                    q = abs(start) // factor * (1 if start >= 0 else -1)
                    value = q if op == "/" else start - q * factor
                value = s_signed_field(value, width)
                prog.lines.append("    %s.%s = %d;" % (place, field, start))
                prog.lines.append("    %s.%s %s= %s;" % (place, field, op, prog.text(b) if isinstance(b, str) else b))
                prog.checks += 1
                prog.lines.append("    if (%s.%s != %d) return %d;" % (place, field, value, prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))
    # the remainder by a far and a near byte taken as signed, of either
    # sign, its value stored
    for place in SIGNED_STRUCTS:
        for field, width, start in SIGNED_FIELDS:
            for g, n in ((0xFE, 0x04), (0x05, 0xFD)):
                prog.set_all({"g0": g, "n0": n})
                for b in ("g", "n"):
                    divisor = s_signed_field(prog.value(b), 8)
                    q = abs(start) // abs(divisor) * (1 if (start < 0) == (divisor < 0) else -1)
                    value = start - q * divisor
                    prog.lines.append("    %s.%s = %d;" % (place, field, start))
                    prog.lines.append("    gd = (%s.%s %%= (signed char)%s);" % (place, field, prog.text(b)))
                    prog.values["gd"] = value & 0xFF
                    prog.check("gd", value & 0xFF)
                    prog.checks += 1
                    prog.lines.append("    if (%s.%s != %d) return %d;" % (place, field, value, prog.checks))
                    prog.marks.append((len(prog.lines), dict(prog.values)))


def s_masks(prog):
    """Tests of a mask of every class's value: single bits, byte masks and
    the masks whose low byte is clear, the constant on either side."""
    bits = TYPES[prog.t][0]
    ones = (1 << bits) - 1
    masks = {1 << b for b in range(0, bits, 3)} | {1 << (bits - 1), 0xFF, 0x0F}
    if bits > 8:
        masks |= {0xFF00, ones ^ 0xFF, 0x0100, 0x7F00}
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 8).items() if k not in READ_ONLY})
    for a in OPERANDS:
        for k in sorted(m & ones for m in masks):
            holds = prog.value(a) & k != 0
            mask = literal(k, prog.t)
            prog.checks += 1
            prog.lines.append("    if (%s(%s & %s)) return %d;" % ("!" if holds else "", prog.text(a), mask, prog.checks))
            prog.checks += 1
            prog.lines.append("    if ((%s & %s) %s 0) return %d;" % (mask, prog.text(a), "==" if holds else "!=",
                                                                       prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))


# The conditions of the conditional statements: C text of an operand's and
# the model's test of its value a, with the values of n0 and g0.
FLOW_CONDITIONS = [
    ("%s", lambda a, v: a != 0),
    ("!%s", lambda a, v: a == 0),
    ("%s < n0", lambda a, v: a < v["n0"]),
    ("%s > g0", lambda a, v: a > v["g0"]),
    ("%s <= n0", lambda a, v: a <= v["n0"]),
    ("%s >= g0", lambda a, v: a >= v["g0"]),
    ("%s == l0", lambda a, v: a == v["l0"]),
    ("%s >= 0", lambda a, v: a >= 0),
]


def s_flow(prog):
    """Statements that are not expressions of a value: conditionals whose
    arms are calls of void functions or stores cast to void, under a test
    of every class and a compare of it; blocks of inline assembly; and the
    statement an enumeration label marks."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 10).items() if k not in READ_ONLY})
    for a in OPERANDS:
        for n, (form, holds) in enumerate(FLOW_CONDITIONS):
            calls = n % 2 == 0
            first, second = (1, 2) if calls else (0x33, 0x44)
            arms = "set_one() : set_two()" if calls else "(void)(gd = 0x33) : (void)(gd = 0x44)"
            prog.lines.append("    %s ? %s;" % (form % prog.text(a), arms))
            prog.values["gd"] = first if holds(prog.value(a), prog.values) else second
            prog.check("gd", prog.values["gd"])
    for k in (0, 0x21, 0xFF):
        prog.lines += ["    _asm", "        movlw %d" % k, "        movwf nd, 0", "    _endasm"]
        prog.values["nd"] = k
        prog.check("nd", k)
    for n, k in enumerate((0x5A, 0)):
        prog.lines.append("    __builtin_enum_label(\"aimed\", %d); gd = %s;" % (n, literal(k, prog.t)))
        prog.values["gd"] = k
        prog.check("gd", k)


def s_logic(prog):
    """Conditions of || and && on operands of every class, two and three of
    them, and their values stored: once with every operand set, once with
    the variables but the local further up 0, so that each further test
    runs too. Only bytes and ints: a wider operand is tested apart first."""
    if TYPES[prog.t][0] > 16:
        return
    classes = list(OPERANDS)
    for phase in (0, 1):
        start = s_start_values(prog.t, "arith", 21 + phase)
        if phase:
            start.update({"g0": 0, "n0": 0, "l0": 0, "pt": 0, "n1": start["g1"]})
        prog.set_all({k: v for k, v in start.items() if k not in READ_ONLY})
        for op in ("||", "&&"):
            def holds(*names):
                tests = [prog.value(x) != 0 for x in names]
                return any(tests) if op == "||" else all(tests)

            for k, a in enumerate(classes):
                for b in classes:
                    prog.checks += 1
                    condition = "%s %s %s" % (prog.text(a), op, prog.text(b))
                    if holds(a, b):
                        prog.lines.append("    if (%s) ; else return %d;" % (condition, prog.checks))
                    else:
                        prog.lines.append("    if (%s) return %d;" % (condition, prog.checks))
                    prog.marks.append((len(prog.lines), dict(prog.values)))
                    prog.assign(prog.next_destination(), "(T)(%s)" % condition, wrap(int(holds(a, b)), prog.t))
                b, c = classes[(k + 1) % len(classes)], classes[(k + 3) % len(classes)]
                condition = "%s %s %s %s %s" % (prog.text(a), op, prog.text(b), op, prog.text(c))
                prog.checks += 1
                prog.lines.append("    if (%s%s) return %d;" % ("!" if holds(a, b, c) else "", "(%s)" % condition,
                                                                 prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))
                prog.assign(prog.next_destination(), "(T)(%s)" % condition, wrap(int(holds(a, b, c)), prog.t))
            # three far variables, whose tests the compiler chains in W
            far = [prog.values[x] != 0 for x in ("g0", "g1", "gd")]
            value = any(far) if op == "||" else all(far)
            prog.checks += 1
            prog.lines.append("    if (%s(g0 %s g1 %s gd)) return %d;" % ("!" if value else "", op, op, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))


# The values the locals of the return table's functions take.
RETURN_LOCALS = {"l0": 7, "l1": 3}


def s_returns(prog):
    """Compound products, quotients and remainders of bytes returned as
    the value of a function: into each destination (program memory
    through a pointer among them) by a near and a far byte, the local at
    frame offset 0 and one further up, and a constant, and a quotient
    taken as the next division's dividend; and a byte computed into W
    widened to 16 bits, times a constant, returned as a byte. Each row's
    function is written out apart (prog.helpers) and called from the
    row, its result and its target checked."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 23).items() if k not in READ_ONLY})
    prog.helpers = []
    for op in ("*", "/", "%"):
        for dest in ("w", "g", "n", "p"):
            text, var = DESTINATIONS[dest]
            for b in ("n", "g", "l0", "l1", 3):
                operand = prog.value(b) if isinstance(b, int) else RETURN_LOCALS.get(b, prog.value(b))
                try:
                    value = apply(op, prog.values[var], operand, prog.t)
                except Undefined:
                    continue
                name = "ret%d" % len(prog.helpers)
                locals_ = " ".join("%s = %s;" % (x, literal(v, prog.t)) for x, v in RETURN_LOCALS.items())
                prog.helpers.append("static T %s(void) { T l0, l1; %s return %s %s= %s; }"
                                    % (name, locals_, text, op, prog.text(b)))
                prog.lines.append("    ld = %s();" % name)
                prog.values[var] = value
                prog.values["ld"] = value
                prog.check("ld", value)
                prog.check(text, value)
                if value in (0, 1, -1):
                    prog.set_all({var: 0x5A})
    # a quotient the next division takes as its dividend, by a byte of
    # each class in the row's own function
    text, var = DESTINATIONS["w"]
    for b in ("n", "g", "l0", "l1"):
        try:
            inner = apply("/", prog.values[var], prog.value(b), prog.t)
            value = apply("/", inner, prog.values["g0"], prog.t)
        except Undefined:
            continue
        prog.values[var] = inner
        prog.values["ld"] = value
        prog.lines.append("    ld = (T)((%s /= %s) / g0);" % (text, prog.text(b)))
        prog.check("ld", value)
        prog.check(text, inner)
        if inner in (0, 1, -1):
            prog.set_all({var: 0x5A})
    # a byte computed into W, widened to 16 bits and multiplied by a
    # constant below 0x100, returned as a byte
    wide = "unsigned int" if prog.t == "u8" else "int"
    for k in (5, 2, 0xC3):
        name = "ret%d" % len(prog.helpers)
        prog.helpers.append("static T %s(void) { return (T)((%s)(T)%s * %d); }" % (name, wide, prog.text("e"), k))
        value = wrap(prog.value("e") * k, prog.t)
        prog.lines.append("    ld = %s();" % name)
        prog.values["ld"] = value
        prog.check("ld", value)


# The members of the structures of the structure table: (name, type of the
# model); "x" is a structure of two bytes, modelled as one 16-bit value.
MEMBERS = [("c", "u8"), ("a", "u16"), ("b", "u24"), ("d", "u32"), ("x", "u16")]
ROM_MEMBERS = {"c": 0x5A, "a": 0xA713, "b": 0x13FE81, "d": 0xFE813C07, "x": 0x6699}
# The structures: C text of the structure, its model (None: the read-only
# one in program memory), a local?
STRUCT_PLACES = [("gs", "gs", False), ("ns", "ns", False), ("l0s", "l0s", True), ("l1s", "l1s", True),
                 ("(*ps)", "pst", False), ("(*nps)", "pst", False), ("(*lp)", "pst", True),
                 ("ws", "ws", False), ("(*wps)", "wpt", False),
                 ("rs", None, False), ("(*rps)", None, False), ("(*nrps)", None, False), ("(*lrp)", None, True)]

# The pointers held near or in a local, set before each use (a local
# takes no initial value, and a near one none either).
POINTER_SETUP = {"(*nps)": "nps = &pst", "(*nrps)": "nrps = &rs", "(*lp)": "lp = &pst", "(*lrp)": "lrp = &rs"}


def s_structures(prog):
    """Members of every width, and a member that is a structure, of
    structures of every class (far, near, a local at frame offset 0 and one
    further up, through a data pointer held far, near and in a local, in
    program memory read-only, writable and through a pointer to each): read
    into a local of the member's type (the member structure into a far one
    too), stored, and whole
    structures copied, chosen by a conditional and the value of a sequence,
    as addresses of data and program memory are too; addresses of members
    through a pointer of every holder, and local structures stored whole,
    the value of a store into one stored again."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 11).items() if k not in READ_ONLY})
    model = {}
    for n, (text, var, local) in enumerate(STRUCT_PLACES):
        for m, (name, t) in enumerate(MEMBERS):
            place = "%s.%s" % (text, name)
            if text in POINTER_SETUP:
                prog.lines.append("    %s;" % POINTER_SETUP[text])
            if var is None:
                value = ROM_MEMBERS[name]
            else:
                value = wrap(0x5A5A5A5A ^ (0x01030507 * (n + 1) + m), t)
                member = place if name != "x" else place + ".p"
                if name == "x":
                    prog.lines.append("    %s.x.p = (unsigned char)0x%Xu;" % (text, value & 0xFF))
                    prog.lines.append("    %s.x.q = (unsigned char)0x%Xu;" % (text, value >> 8))
                else:
                    prog.lines.append("    %s = %s;" % (member, literal(value, t)))
                model[(var, name)] = value
            # into a local, and the member structure into a far one too
            for into in ("g", "l") if name == "x" else ("l",):
                dest = "%s_%s" % (into, name)
                prog.lines.append("    %s = %s;" % (dest, place))
                prog.checks += 1
                if name == "x":
                    prog.lines.append("    if (%s.p != (unsigned char)0x%Xu || %s.q != (unsigned char)0x%Xu)"
                                      % (dest, value & 0xFF, dest, value >> 8))
                else:
                    prog.lines.append("    if (%s != %s)" % (dest, literal(value, t)))
                prog.lines.append("        return %d;" % prog.checks)
                prog.marks.append((len(prog.lines), dict(prog.values)))
    # A whole structure copied between places, and one of two chosen.
    for n, (text, var, local) in enumerate(STRUCT_PLACES):
        if var is None or local:
            continue
        for source, source_var, source_local in STRUCT_PLACES:
            if source_local or source_var == var:
                continue
            value = ROM_MEMBERS["a"] if source_var is None else model[(source_var, "a")]
            prog.lines.append("    %s = %s;" % (text, source))
            prog.checks += 1
            prog.lines.append("    if (%s.a != %s)" % (text, literal(value, "u16")))
            prog.lines.append("        return %d;" % prog.checks)
            prog.marks.append((len(prog.lines), dict(prog.values)))
            for name, t in MEMBERS:
                model[(var, name)] = ROM_MEMBERS[name] if source_var is None else model[(source_var, name)]
    for form, holds in FLOW_CONDITIONS[:4]:
        for first, second in (("rs", "gs"), ("ns", "(*rps)")):
            condition = form % "g0"
            pick = first if holds(prog.values["g0"], prog.values) else second
            value = ROM_MEMBERS["x"] if pick in ("rs", "(*rps)") else model[(pick, "x")]
            prog.lines.append("    g_x = %s ? %s.x : %s.x;" % (condition, first, second))
            prog.checks += 1
            prog.lines.append("    if (g_x.p != (unsigned char)0x%Xu || g_x.q != (unsigned char)0x%Xu)"
                              % (value & 0xFF, value >> 8))
            prog.lines.append("        return %d;" % prog.checks)
            prog.marks.append((len(prog.lines), dict(prog.values)))
    # The value of a sequence: a structure of every class but the far one
    # (set just before, as a local keeps nothing from the function before),
    # and addresses of data and of program memory.
    for n, source in enumerate(("ns", "rs", "(*ps)", "(*rps)", "l1s")):
        value = ROM_MEMBERS["a"] if source in ("rs", "(*rps)") else 0x4000 + n
        if value != ROM_MEMBERS["a"]:
            prog.lines.append("    %s.a = 0x%Xu;" % (source, value))
        prog.lines.append("    gs = (g1++, %s);" % source)
        prog.values["g1"] = wrap(prog.values["g1"] + 1, prog.t)
        prog.checks += 1
        prog.lines.append("    if (gs.a != 0x%Xu || g1 != %s) return %d;" % (value, literal(prog.values["g1"], prog.t),
                                                                        prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))
    for pointer, target in (("pc", "g0"), ("pc", "n0"), ("pc", "l0s.c"), ("pc", "l1s.c"), ("rpc", "rt[1]")):
        prog.lines.append("    %s = (g1++, &%s);" % (pointer, target))
        prog.values["g1"] = wrap(prog.values["g1"] + 1, prog.t)
        prog.check("g1", prog.values["g1"])
        prog.checks += 1
        prog.lines.append("    if (%s != &%s) return %d;" % (pointer, target, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))
    # The address of a member, and of a member of the member structure,
    # through a pointer of every holder, against the address taken plainly.
    for holder, target, pointer in (("ps", "pst", "pc"), ("nps", "pst", "pc"), ("lp", "pst", "pc"),
                                    ("rps", "rs", "rpc"), ("nrps", "rs", "rpc"), ("lrp", "rs", "rpc")):
        for member in ("c", "x.q"):
            setup = POINTER_SETUP.get("(*%s)" % holder)
            prog.lines.append("    %s%s = &%s->%s;" % (setup + "; " if setup else "", pointer, holder, member))
            prog.checks += 1
            prog.lines.append("    if (%s != &%s.%s) return %d;" % (pointer, target, member, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
    # A local structure, and its member structure, stored whole into every
    # writable place that is not a local.
    for n, (text, var, local) in enumerate(STRUCT_PLACES):
        if var is None or local and text != "(*lp)":
            continue
        for source in ("l0s", "l1s"):
            value = 0x4100 + 16 * n + len(source)
            setup = POINTER_SETUP.get(text)
            prog.lines.append("    %s%s.a = 0x%Xu; %s.x.p = 0x%Xu; %s.x.q = 0x%Xu;"
                              % (setup + "; " if setup else "", source, value, source, value & 0xFF, source, n))
            prog.lines.append("    %s = %s;" % (text, source))
            prog.checks += 1
            prog.lines.append("    if (%s.a != 0x%Xu || %s.x.p != 0x%Xu) return %d;"
                              % (text, value, text, value & 0xFF, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
            prog.lines.append("    %s.x.p = 0x%Xu; %s.x = %s.x;" % (source, n + 1, text, source))
            prog.checks += 1
            prog.lines.append("    if (%s.x.p != 0x%Xu || %s.x.q != 0x%Xu) return %d;"
                              % (text, n + 1, text, n, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
    # a store into a local structure whose value is stored again
    for n, (outer, source) in enumerate((("gs", "ns"), ("ns", "gs"), ("(*ps)", "ns"), ("gs", "gs"))):
        value = 0x4200 + n
        prog.lines.append("    %s.a = 0x%Xu;" % (source, value))
        prog.lines.append("    %s = (l1s = %s);" % (outer, source))
        prog.checks += 1
        prog.lines.append("    if (%s.a != 0x%Xu || l1s.a != 0x%Xu) return %d;" % (outer, value, value, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))


def s_conditionals(prog):
    """Conditional expressions of every type: each condition of
    FLOW_CONDITIONS on an operand of every class in turn, arms of every
    class, stored into each destination in turn, and the value of each
    condition but the plain test stored too."""
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 14).items() if k not in READ_ONLY})
    classes = list(OPERANDS)
    for n, (form, holds) in enumerate(FLOW_CONDITIONS):
        for k, first in enumerate(classes):
            tested = classes[(n + k) % len(classes)]
            second = classes[(n + 2 * k + 1) % len(classes)]
            pick = first if holds(prog.value(tested), prog.values) else second
            expression = "(%s) ? %s : %s" % (form % prog.text(tested), prog.text(first), prog.text(second))
            prog.assign(prog.next_destination(), expression, prog.value(pick))
            # the condition's own value, 0 or 1, and its negation's
            if n > 0:
                prog.assign(prog.next_destination(), "(T)(%s)" % (form % prog.text(tested)),
                            wrap(int(holds(prog.value(tested), prog.values)), prog.t))
                prog.assign(prog.next_destination(), "(T)!(%s)" % (form % prog.text(tested)),
                            wrap(int(not holds(prog.value(tested), prog.values)), prog.t))


def s_switches(prog):
    """Switch statements on a value of every class: a single case that holds
    or not (a value through a pointer is then dispatched in place), and
    several cases with a default, each arm storing its number."""
    bits = TYPES[prog.t][0]
    ones = (1 << bits) - 1
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 12).items() if k not in READ_ONLY})
    for a in OPERANDS:
        v = prog.value(a)
        for cases in ([v], [wrap(v + 1, prog.t)], [wrap(v ^ 1, prog.t), v, wrap(v ^ 0x100 & ones, prog.t)],
                      [wrap(v + 3, prog.t), wrap(v - 3, prog.t)]):
            cases = sorted(set(cases), key=cases.index)
            arms = " ".join("case %s: gd = %d; break;" % (literal(k, prog.t), n + 1) for n, k in enumerate(cases))
            default = " default: gd = %d;" % (len(cases) + 1) if len(cases) > 1 else ""
            prog.lines.append("    gd = 0;")
            prog.lines.append("    switch (%s) { %s%s }" % (prog.text(a), arms, default))
            hit = cases.index(v) + 1 if v in cases else (len(cases) + 1 if len(cases) > 1 else 0)
            prog.values["gd"] = wrap(hit, prog.t)
            prog.check("gd", prog.values["gd"])


# The functions of the call table: name, C type of the result (a structure
# by its tag), the value it returns as C text, and its members' values.
CALLEES = [
    ("f8", "unsigned char", "0x18", {}),
    ("f16", "unsigned int", "0x1617u", {}),
    ("f24", "unsigned short long", "0x242526ul", {}),
    ("f32", "unsigned long", "0x32333435ul", {}),
    ("fs2", "struct c2", None, {"c": 0x21, "d": 0x22}),
    ("fs3", "struct c3", None, {"c": 0x31, "a": 0x3233}),
    ("fs4", "struct c4", None, {"c": 0x41, "b": 0x424344}),
    ("fs5", "struct c5", None, {"c": 0x51, "a": 0x5253, "d": 0x5455}),
]
CALL_STRUCTS = [
    "struct c2 { unsigned char c, d; };",
    "struct c3 { unsigned char c; unsigned int a; };",
    "struct c4 { unsigned char c; unsigned short long b; };",
    "struct c5 { unsigned char c; unsigned int a, d; };",
]
# Where a call's function comes from: the function itself, a pointer held
# far, near or in a local (set before each use, as a near or local one
# takes no initial value).
CALL_HOLDERS = [("%s", None), ("g_%s", None), ("(*g_%s)", None), ("n_%s", "n_%s = %s"), ("l_%s", "l_%s = %s")]
# The callees with a near pointer too (with data in the access bank by
# default, -Oa+, the bank holds no more).
NEAR_CALLEES = ("f24", "f32", "fs3", "fs5", "fv")
# The callees whose result of 24 bits a near and a far variable of its
# type are multiplied by: (name, C type, value).
PRODUCT_CALLEES = [("fm24", "short long", -3), ("fmu24", "unsigned short long", 5)]
# The callee of a structure of five bytes called through a pointer of 24
# bits too, held far and near: with data in the access bank by default
# (-Oa+) the structure's member is read from the bank.
FAR_ROM_CALLEES = ("fs5",)


def s_call_declarations():
    """The callees, the pointers to them and the variables their results go to."""
    # What the table adds is far and in sections of its own, which data in
    # the access bank by default (-Oa+) leaves banked: the bank has no room.
    out = list(CALL_STRUCTS) + ["#pragma udata aimed_results", "far unsigned char hit;", "#pragma udata"]
    # a parameter of a function called through a pointer is refused where
    # parameters are static (-scs, -sco), so only one called directly has one
    out.append("static unsigned int fa(unsigned int x) { return x ^ 0x1600u; }")
    # an int whose low byte is a shift count
    out.append("static unsigned int fcount(void) { return 0x%Xu; }" % (0x1600 | CALL_COUNT))
    for n, (name, ctype, value, members) in enumerate(CALLEES):
        if value is None:
            body = "%s r; %s hit = %d; return r;" % (ctype, " ".join("r.%s = 0x%X;" % m for m in members.items()),
                                                     n + 1)
        else:
            body = "hit = %d; return %s;" % (n + 1, value)
        out.append("static %s %s(void) { %s }" % (ctype, name, body))
    out.append("static void fv(void) { hit = %d; }" % (len(CALLEES) + 1))
    for name, ctype, value in PRODUCT_CALLEES:
        out.append("static %s %s(void) { return %d; }" % (ctype, name, value))
    for name, ctype, _, _ in CALLEES:
        if name in FAR_ROM_CALLEES:
            out.append("typedef far rom %s (*far_%s_t)(void);" % (ctype, name))
    out.append("#pragma idata aimed_pointers")
    for name, ctype, _, _ in CALLEES + [("fv", "void", None, {})]:
        out.append("%s (*far g_%s)(void) = %s;" % (ctype, name, name))
    out.append("#pragma idata")
    out.append("#pragma udata access aimed_calls")
    for name, ctype, _, _ in CALLEES + [("fv", "void", None, {})]:
        if name in NEAR_CALLEES:
            out.append("%s (*near n_%s)(void);" % (ctype, name))
    for name in FAR_ROM_CALLEES[:1]:
        out.append("near far_%s_t nr_%s;" % (name, name))
    out += ["near %s nm_%s;" % (ctype, name) for name, ctype, _ in PRODUCT_CALLEES]
    out.append("#pragma udata aimed_results")
    out += ["far %s c_%s;" % (ctype, name) for name, ctype, _, _ in CALLEES]
    out += ["far %s gm_%s, dm_%s;" % (ctype, name, name) for name, ctype, _ in PRODUCT_CALLEES]
    out += ["far_%s_t far gr_%s;" % (name, name) for name in FAR_ROM_CALLEES]
    out.append("#pragma udata")
    return out


def s_call_locals():
    out = []
    for name, ctype, _, _ in CALLEES + [("fv", "void", None, {})]:
        out.append("    %s (*l_%s)(void);" % (ctype, name))
    out += ["    %s lc_%s;" % (ctype, name) for name, ctype, _, _ in CALLEES]
    return out


# The count in the low byte of fcount's result.
CALL_COUNT = 3


def s_calls(prog):
    """Calls of functions of every width of result and of structures of two
    to five bytes, directly and through a pointer held far, near and in a
    local (through a pointer of 24 bits too, a structure's member read):
    the result stored far and in a local, a near and a far variable of 24
    bits multiplied by a call's result (its value stored too, and the far
    one's product by it stored), the call as a
    statement (its effect checked), a member of the structure it returns,
    an int argument widened from a char, and bytes shifted by the low byte
    of an int a call returns."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 13).items() if k not in READ_ONLY})

    def check(condition):
        prog.checks += 1
        prog.lines.append("    if (%s) return %d;" % (condition, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))

    for form, setup in CALL_HOLDERS:
        for n, (name, ctype, value, members) in enumerate(CALLEES + [("fv", "void", None, {})]):
            if form.startswith("n_") and name not in NEAR_CALLEES:
                continue
            call = (form % name) + "()"

            def use(line):
                """A line of the call, the pointer set first (a table's rows
                may be split between functions after any check)."""
                if setup:
                    prog.lines.append("    %s;" % (setup % (name, name)))
                prog.lines.append("    " + line)
            prog.lines.append("    hit = 0;")
            use("%s;" % call)
            check("hit != %d" % (n + 1))
            if name == "fv":
                continue
            for into in ("c_", "lc_"):
                use("%s%s = %s;" % (into, name, call))
                if members:
                    check(" || ".join("%s%s.%s != 0x%X" % (into, name, m, v) for m, v in members.items()))
                else:
                    check("%s%s != (%s)%s" % (into, name, ctype, value))
            for m, v in members.items():
                into = "c_f24" if v > 0xFFFF else "c_f16" if v > 0xFF else "c_f8"
                use("%s = %s.%s;" % (into, call, m))
                check("%s != 0x%X" % (into, v))
    for n, (name, ctype, value, members) in enumerate(CALLEES):
        if name not in FAR_ROM_CALLEES:
            continue
        for holder in ("gr_", "nr_")[:2 if name == FAR_ROM_CALLEES[0] else 1]:
            for m, v in members.items():
                into = "c_f16" if v > 0xFF else "c_f8"
                prog.lines.append("    %s%s = (far_%s_t)%s;" % (holder, name, name, name))
                prog.lines.append("    %s = %s%s().%s;" % (into, holder, name, m))
                check("%s != 0x%X" % (into, v))
    # a product assigned by a call's result, as a statement and with its
    # value stored, and the far variable's product by it
    for name, ctype, value in PRODUCT_CALLEES:
        t = "s24" if ctype.startswith("short") else "u24"
        for holder in ("nm_", "gm_"):
            for used in (False, True):
                start = wrap(0x1234 + 0x111 * used, t)
                product = wrap(start * value, t)
                target = holder + name
                prog.lines.append("    %s = %s;" % (target, literal(start, t)))
                store = "%s *= %s();" % (target, name)
                prog.lines.append("    dm_%s = (%s);" % (name, store[:-1]) if used else "    " + store)
                check("%s != %s%s" % (target, literal(product, t),
                                      " || dm_%s != %s" % (name, literal(product, t)) if used else ""))
        start = wrap(0x2345, t)
        prog.lines.append("    gm_%s = %s;" % (name, literal(start, t)))
        prog.lines.append("    dm_%s = gm_%s * %s();" % (name, name, name))
        check("dm_%s != %s" % (name, literal(wrap(start * value, t), t)))
    for arg in ("l0", "l1", "n0", "g0", "(g1 ^ n1)"):
        prog.lines.append("    c_f16 = fa(%s);" % arg)
        check("c_f16 != ((unsigned int)%s ^ 0x1600u)" % arg)
    for a in ("n0", "g0", "l0", "l1"):
        for op in ("<<", ">>"):
            prog.lines.append("    c_f8 = %s %s (unsigned char)fcount();" % (a, op))
            check("c_f8 != %s" % literal(apply(op, prog.values[a], CALL_COUNT, "u8"), "u8"))


# The floats of the float table: the places a row stores to, and the
# operands with their values, powers of two, so that every result is exact
# ("*rfp" reads program memory); the variable a place or an operand sets.
FLOAT_PLACES = ["gf", "nf", "lf0", "lf1", "*pf", "*wfp"]
FLOAT_OPERANDS = [("gf", 0.5), ("nf", 2.0), ("lf1", 4.0), ("*pf", 0.25), ("*rfp", 0.125), ("2.0f", 2.0),
                  ("0.5f", 0.5)]
FLOAT_SET = {"gf": "gf", "nf": "nf", "lf0": "lf0", "lf1": "lf1", "*pf": "pft", "*wfp": "wft[0]"}


def s_float_text(value):
    return "%rf" % float(value)


def s_float_sets(but):
    """The stores that give the operands their values, less the one of `but`."""
    return ["%s = %s;" % (FLOAT_SET[t], s_float_text(v)) for t, v in FLOAT_OPERANDS if t in FLOAT_SET and t != but]


def s_floats(prog):
    """Floats of every class (far, near, the local at frame offset 0 and one
    further up, through a data pointer, in program memory through a
    pointer): compound assignments of the four operators by an operand of
    every class, steps as statements and with their value stored far and
    near, and quotients of every two operands, the first local 8. Each row
    sets what it reads first, as a float local keeps no value from the
    function before."""
    if prog.t != "u8":
        return

    def row(lines, checks):
        prog.lines.extend("    " + line for line in lines)
        for condition in checks:
            prog.checks += 1
            prog.lines.append("    if (%s) return %d;" % (condition, prog.checks))
        prog.marks.append((len(prog.lines), dict(prog.values)))

    for dest in FLOAT_PLACES:
        for op in ("+", "-", "*", "/"):
            for text, value in FLOAT_OPERANDS:
                if text == dest:
                    continue
                result = {"+": 1.5 + value, "-": 1.5 - value, "*": 1.5 * value, "/": 1.5 / value}[op]
                row(s_float_sets(dest) + ["%s = 1.5f;" % FLOAT_SET[dest], "%s %s= %s;" % (dest, op, text)],
                    ["%s != %s" % (dest, s_float_text(result))])
    for place in FLOAT_PLACES:
        for form, step, before in (("x++", 1, True), ("++x", 1, False), ("x--", -1, True), ("--x", -1, False)):
            expression = form.replace("x", "(%s)" % place if place.startswith("*") else place)
            row(["%s = 2.5f;" % FLOAT_SET[place], "%s;" % expression],
                ["%s != %s" % (place, s_float_text(2.5 + step))])
            for into in ("gdf", "ndf"):
                row(["%s = 2.5f;" % FLOAT_SET[place], "%s = %s;" % (into, expression)],
                    ["%s != %s" % (into, s_float_text(2.5 if before else 2.5 + step)),
                     "%s != %s" % (place, s_float_text(2.5 + step))])
    operands = FLOAT_OPERANDS + [("lf0", 8.0)]
    for a, va in operands:
        for b, vb in operands:
            if a != b:
                row(s_float_sets(None) + ["lf0 = 8.0f;", "gdf = %s / %s;" % (a, b)],
                    ["gdf != %s" % s_float_text(va / vb)])


def s_unit_quotients(prog):
    """For signed bytes, x /= 0x101 in every destination, which divides by
    the byte 1: the statement stands on its own line and emits no
    instruction, so its rules are reduced but not run (the report lists
    those whose action is proven to add nothing), and x keeps its value."""
    if prog.t != "s8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 11).items() if k not in READ_ONLY})
    for dest in DEST_ORDER:
        text, var = DESTINATIONS[dest]
        prog.lines.append("    %s /= 0x101;" % text)
        prog.check(text, prog.values[var])


def s_widened_discards(prog):
    """For unsigned bytes, a byte computed into W widened to 24 and 32 bits
    by a cast whose value a comma discards: the cast emits nothing, the
    store on its left is the line's code, checked with the operands kept."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 13).items() if k not in READ_ONLY})
    for n, wide in enumerate(("unsigned short long", "unsigned long")):
        k = 0x41 + n
        prog.lines.append("    (gd = %s, (%s)%s);" % (literal(k, prog.t), wide, prog.text("e")))
        prog.values["gd"] = k
        prog.check("gd", k)
        prog.check("g1", prog.values["g1"])


def s_doubled_bytes(prog):
    """For 16-bit values, a byte computed into W, widened and doubled
    (and times another constant), stored into every destination and
    compared with a far, a near and a local value equal to it and with
    one that is not."""
    if TYPES[prog.t][0] != 16:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 19).items() if k not in READ_ONLY})
    byte = (prog.values["g1"] ^ prog.values["n1"]) & 0xFF
    for k in (2, 3):
        expression = "(T)(unsigned char)%s * %d" % (prog.text("e"), k)
        value = wrap(byte * k, prog.t)
        for dest in DEST_ORDER:
            prog.assign(dest, expression, value)
        for other in ("gd", "nd", "l0"):
            prog.set_all({other: value})
            prog.checks += 1
            prog.lines.append("    if (%s == %s) ; else return %d;" % (expression, other, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))
            prog.checks += 1
            prog.lines.append("    if (%s == %s + 1) return %d;" % (other, expression, prog.checks))
            prog.marks.append((len(prog.lines), dict(prog.values)))


# Rows for forms that the tables above leave out: an identity with its
# constant first, a store's value tested, a zero-extended byte halved, a
# near value combined with a far store's value, a frame byte's bits all
# set by a compound whose value another operation takes, a divisor that is
# the value of a store of a program-memory byte, and the complement of a
# conditional computed into the destination.

def s_mirrored_identities(prog):
    """For bytes, 0 or'd and xor'd with an operand of every class, the
    constant first, taken by a sum, a difference, a product and a compare."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 23).items() if k not in READ_ONLY})
    for a in ("g", "n", "l0", "l1", "p", "r", "ra"):
        for op in ("|", "^"):
            inner = "(%s %s %s)" % (literal(0, prog.t), op, prog.text(a))
            for outer in ("+", "-", "*"):
                value = apply(outer, prog.value(a), prog.values["g1"], prog.t)
                prog.assign(prog.next_destination(), "%s %s g1" % (inner, outer), value)
            for relation in ("==", "<", ">"):
                prog.checks += 1
                condition = "%s %s g1" % (inner, relation)
                if compare(relation, prog.value(a), prog.values["g1"]):
                    prog.lines.append("    if (%s) ; else return %d;" % (condition, prog.checks))
                else:
                    prog.lines.append("    if (%s) return %d;" % (condition, prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))


def s_tested_stores(prog):
    """For bytes, a store of an operand of every class into every
    destination whose value is the condition of an if, with a value of 0
    and one that is not."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 25).items() if k not in READ_ONLY})
    for start in (0, 0x5A):
        prog.set_all({"pt": start, "g0": start, "n0": start, "l1": start})
        for dest in DEST_ORDER:
            text, var = DESTINATIONS[dest]
            for b in ("p", "g", "n", "l1"):
                if var == OPERANDS[b][1]:
                    continue
                value = prog.value(b)
                prog.values[var] = value
                prog.checks += 1
                condition = "(%s = %s)" % (text, prog.text(b))
                if value:
                    prog.lines.append("    if %s ; else return %d;" % (condition, prog.checks))
                else:
                    prog.lines.append("    if %s return %d;" % (condition, prog.checks))
                prog.marks.append((len(prog.lines), dict(prog.values)))
                prog.check(text, value)


def s_halved_bytes(prog):
    """For signed ints, a byte of every class zero-extended and divided by
    2, stored into every destination."""
    if prog.t != "s16":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 27).items() if k not in READ_ONLY})
    for a in ("g", "n", "l0", "l1", "p", "e"):
        byte = prog.value(a) & 0xFF
        for dest in DEST_ORDER:
            prog.assign(dest, "(T)(unsigned char)%s / 2" % prog.text(a), wrap(byte // 2, prog.t))


def s_near_and_stores(prog):
    """For 24 and 32 bits, a near value plus and less the value of a store
    of a far value into a far one, stored into every destination."""
    if TYPES[prog.t][0] < 24:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 29).items() if k not in READ_ONLY})
    for op in ("+", "-", "&", "|", "^"):
        for dest in DEST_ORDER:
            prog.values["g1"] = prog.values["g0"]
            prog.assign(dest, "n0 %s (g1 = g0)" % op, apply(op, prog.values["n0"], prog.values["g0"], prog.t))
            prog.check("g1", prog.values["g1"])
            prog.set_all({"g0": prog.values["g0"] ^ 0x13579B})


def s_set_frame_bytes(prog):
    """For unsigned bytes, every bit of the local further up the frame set
    by a compound whose value is the second operand of a sum, a
    difference, a product and a mask of a value computed into W."""
    if prog.t != "u8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 31).items() if k not in READ_ONLY})
    for op in ("+", "-", "*", "&"):
        for dest in DEST_ORDER:
            if dest == "l1":
                continue
            prog.set_all({"l1": 0x5A})
            prog.values["l1"] = 0xFF
            prog.assign(dest, "%s %s (l1 |= %s)" % (prog.text("e"), op, literal(0xFF, prog.t)),
                        apply(op, prog.value("e"), 0xFF, prog.t))
            prog.check("l1", 0xFF)


def s_stored_divisors(prog):
    """For signed bytes, a far byte divided by the value of a store of a
    program-memory byte into every destination, and its remainder, stored
    into another destination."""
    if prog.t != "s8":
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 33).items() if k not in READ_ONLY})
    for op in ("%", "/"):
        for inner in DEST_ORDER:
            text, var = DESTINATIONS[inner]
            outer = prog.next_destination()
            if outer == inner:
                outer = prog.next_destination()
            prog.values[var] = prog.value("r")
            prog.assign(outer, "g0 %s (%s = %s)" % (op, text, prog.text("r")),
                        apply(op, prog.value("g"), prog.value("r"), prog.t))
            prog.check(text, prog.value("r"))


def s_complemented_conditionals(prog):
    """For bytes, the complement of a conditional expression of two far
    bytes on an equality that holds and one that does not, stored into
    every destination."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 35).items() if k not in READ_ONLY})
    for holds in (True, False):
        k = prog.values["g1"] if holds else wrap(prog.values["g1"] + 1, prog.t)
        for dest in DEST_ORDER:
            value = wrap(~(prog.values["g0"] if holds else prog.values["g1"]), prog.t)
            prog.assign(dest, "~(g1 == %s ? g0 : g1)" % literal(k, prog.t), value)


def s_unequal_conditionals(prog):
    """For bytes, a conditional expression of two far bytes on an
    inequality that holds and one that does not, plain and complemented,
    stored into every destination: the inequality's truth negated turns
    the equality's zero flag around."""
    if TYPES[prog.t][0] != 8:
        return
    prog.set_all({k: v for k, v in s_start_values(prog.t, "arith", 39).items() if k not in READ_ONLY})
    for holds in (True, False):
        k = wrap(prog.values["g1"] + 1, prog.t) if holds else prog.values["g1"]
        for complement in ("", "~"):
            for dest in DEST_ORDER:
                value = prog.values["g0"] if holds else prog.values["g1"]
                prog.assign(dest, "%s(g1 != %s ? g0 : g1)" % (complement, literal(k, prog.t)),
                            wrap(~value, prog.t) if complement else value)

TABLES = {
    "arith": lambda prog: s_arithmetic(prog, ["+", "-", "&", "|", "^"]),
    "muldiv": lambda prog: (s_arithmetic(prog, ["*", "/", "%"]), s_quotient_remainders(prog)),
    "shift": lambda prog: s_arithmetic(prog, ["<<", ">>"]),
    "assign": lambda prog: s_compound(prog, ["+", "-", "&", "|", "^", "*", "/", "%", "<<", ">>"]),
    "steps": s_steps,
    "copy": s_copies,
    "chain": s_chained,
    "value": s_values,
    "storeduse": s_stored_uses,
    "lpointer": s_local_pointers,
    "compare": s_compares,
    "stored": s_stored_operands,
    "index": s_indexes,
    "cast": s_casts,
    "bits": s_bits,
    "sbits": s_signed_bits,
    "masks": s_masks,
    "flow": s_flow,
    "logic": s_logic,
    "return": s_returns,
    "struct": s_structures,
    "switch": s_switches,
    "cond": s_conditionals,
    "calls": s_calls,
    "float": s_floats,
    "volatile": s_volatile,
    "romstore": s_rom_stores,
    "romdiscard": s_rom_discards,
    "nested": s_nested_members,
    "bytecount": s_byte_counts,
    "identity": s_identities,
    "unitquot": s_unit_quotients,
    "widediscard": s_widened_discards,
    "doubled": s_doubled_bytes,
    "lidentity": s_mirrored_identities,
    "testedstore": s_tested_stores,
    "halved": s_halved_bytes,
    "nearstore": s_near_and_stores,
    "setframe": s_set_frame_bytes,
    "storeddivisor": s_stored_divisors,
    "comcond": s_complemented_conditionals,
    "storedfields": s_stored_structure_fields,
    "unequalcond": s_unequal_conditionals,
}


# The lines of statements a function holds at most (the optimiser's time
# grows faster than a function's length), and the functions of a program (its
# code keeps within the line-number records one section may have).
PART_LINES = 150
PROGRAM_PARTS = 8


def program_texts(t, table):
    """The C texts of the programs of a type and a table."""
    bits, signed, ctype = TYPES[t]
    prog = Program(t)
    rom = s_start_values(t, "rom", 0)
    prog.values["rt0"], prog.values["rt1"] = wrap(rom["rt0"], t), wrap(rom["rt1"], t)
    if table == "shift":
        prog.values["rt0"], prog.values["rt1"] = 3, bits - 2
    TABLES[table](prog)
    parts = prog.parts(PART_LINES)
    return [s_program_text(t, table, prog.values, parts[n:n + PROGRAM_PARTS], getattr(prog, "helpers", []))
            for n in range(0, len(parts), PROGRAM_PARTS)]


def s_program_text(t, table, values, parts, helpers):
    """The text of one program of a table: its declarations, the functions
    its rows call (helpers), its parts and main."""
    ctype = TYPES[t][2]
    out = ["/* The %s table for %s, written by traditional_aimed.py. */" % (table, ctype),
           "typedef %s T;" % ctype,
           "#pragma udata access aimed_near",
           "near T n0, n1, nd;",
           "#pragma udata",
           "T g0, g1, gd, pt, qt;",
           "T *p = &pt;",
           "T *q = &qt;",
           "rom const T rt[2] = {%s, %s};" % (literal(values["rt0"], t), literal(values["rt1"], t)),
           "const rom T *rp = rt;",
           "rom T wt[2];",
           "rom T *wp = wt;"]
    others = [u for u in TYPES if u != t] if table == "cast" else []
    out += ["%s cg_%s;" % (TYPES[u][2], u) for u in others] + [""]
    locals_ = ["    T l0, l1, ld;"] + ["    %s cl_%s;" % (TYPES[u][2], u) for u in others]
    if table in ("bits", "storedfields"):
        # the first local lies at frame offset 0
        locals_ = ["    struct bits lb0, lb;"] + locals_
        out[-1:-1] = ["struct bits { unsigned one : 1; unsigned three : 3; unsigned four : 4; };",
                      "#pragma udata access aimed_bits",
                      "near struct bits nb;",
                      "#pragma udata",
                      "struct bits fb, pbt;",
                      "struct bits *pb = &pbt;",
                      "rom const struct bits rb = {%s};" % ", ".join(str(ROM_FIELDS[f]) for f, w in FIELDS),
                      "const rom struct bits *rpb = &rb;",
                      "rom struct bits wb, wpt;",
                      "rom struct bits *wpb = &wpt;"]
    if table == "index":
        locals_ = locals_ + ["    T la[3];"]
        out[-1:-1] = ["#pragma udata access aimed_index", "near T na[3];", "#pragma udata", "T fa[3];"]
    if table == "sbits":
        locals_ = ["    struct sbits slb;"] + locals_
        out[-1:-1] = ["struct sbits { signed char sone : 1; signed char sthree : 3; signed char sfour : 4; };",
                      "#pragma udata access aimed_bits",
                      "near struct sbits snb;",
                      "#pragma udata",
                      "struct sbits sfb, spbt;",
                      "struct sbits *spb = &spbt;",
                      "rom struct sbits swb, swpt;",
                      "rom struct sbits *swpb = &swpt;"]
    if table == "struct":
        locals_ = ["    struct s l0s, l1s;", "    struct s *lp;", "    const rom struct s *lrp;",
                   "    unsigned char l_c;", "    unsigned int l_a;", "    unsigned short long l_b;",
                   "    unsigned long l_d;", "    struct in l_x;"] + locals_
        out[-1:-1] = ["struct in { unsigned char p, q; };",
                      "struct s { unsigned char c; unsigned int a; unsigned short long b; unsigned long d; "
                      "struct in x; };",
                      "struct s gs, pst;",
                      "struct s *ps = &pst;",
                      "rom const struct s rs = {0x%X, 0x%X, 0x%X, 0x%X, {0x%X, 0x%X}};"
                      % (ROM_MEMBERS["c"], ROM_MEMBERS["a"], ROM_MEMBERS["b"], ROM_MEMBERS["d"],
                         ROM_MEMBERS["x"] & 0xFF, ROM_MEMBERS["x"] >> 8),
                      "const rom struct s *rps = &rs;",
                      "rom struct s ws, wpt;",
                      "rom struct s *wps = &wpt;",
                      "#pragma udata access aimed_structs",
                      "near struct s ns;",
                      "struct s *near nps;",
                      "const rom struct s *near nrps;",
                      "#pragma udata",
                      "struct in g_x;",
                      # far and banked, as data in the access bank by default (-Oa+) has no room
                      "#pragma udata aimed_pointers", "unsigned char *far pc;", "const rom unsigned char *far rpc;",
                      "#pragma udata"]
    if table == "float":
        # the first local lies at frame offset 0
        locals_ = ["    float lf0, lf1;"] + locals_
        out[-1:-1] = ["float gf, gdf, pft;", "float *pf = &pft;", "rom const float rft[1] = {0.125f};",
                      "const rom float *rfp = rft;", "rom float wft[1];", "rom float *wfp = wft;",
                      "#pragma udata access aimed_floats", "near float nf, ndf;", "#pragma udata"]
    if table == "romstore":
        out[-1:-1] = ["struct rwin { unsigned char p, q, r, s, t; };",
                      "struct rwrec { unsigned char c; unsigned int a; unsigned short long b; unsigned long d; "
                      "struct rwin x; };",
                      "rom struct rwrec rwr;",
                      "#pragma udata access aimed_rwrec",
                      "near struct rwrec nrw;",
                      "#pragma udata",
                      "struct rwrec frw;",
                      "unsigned int rw16;",
                      "unsigned short long rw24;",
                      "unsigned long rw32;",
                      "struct rwin rwx;"]
    if table == "romdiscard":
        out[-1:-1] = ["struct dxin { unsigned char p, q, r, s, t; };",
                      "struct drec { unsigned char c; unsigned int a; unsigned short long b; unsigned long d; "
                      "struct dxin x; };",
                      "rom const struct drec rls = {0x5A, 0xA713, 0x13FE81, 0xFE813C07, {1, 2, 3, 4, 0x66}};",
                      "far rom const struct drec rfs = {0x5A, 0xA713, 0x13FE81, 0xFE813C07, {1, 2, 3, 4, 0x66}};",
                      "struct dxin dx;"]
    if table == "nested":
        # the first local lies at frame offset 0
        locals_ = ["    struct nxrec *lnx0;"] + locals_ + ["    struct nxrec *lnxp;"]
        out[-1:-1] = ["struct nxin { unsigned char p, q, r, s, t; };",
                      "struct nxrec { unsigned char c; struct nxin x; unsigned int a; };",
                      "struct nxrec nxs;",
                      "struct nxrec *nxp = &nxs;",
                      "struct nx1 { unsigned char c; };",
                      "struct nx3 { unsigned char c; unsigned int a; };",
                      "struct nx4 { unsigned char c, d; unsigned int a; };",
                      "struct nx1 nv1, *np1 = &nv1;",
                      "struct nx3 nv3, *np3 = &nv3;",
                      "struct nx4 nv4, *np4 = &nv4;",
                      "unsigned char *npc;",
                      "unsigned int *npi;"]
    if table == "bytecount":
        # the first local lies at frame offset 0
        locals_ = ["    unsigned char c0, c1;"] + locals_
        out[-1:-1] = ["#pragma udata access aimed_counts", "near unsigned char nc;", "#pragma udata",
                      "unsigned char gc;"]
    if table == "volatile":
        # the first local lies at frame offset 0
        locals_ = ["    volatile T vl0, vl1;"] + locals_
        out[-1:-1] = ["volatile rom T vwt;", "volatile rom T *vwp = &vwt;"]
    if table == "calls":
        locals_ += s_call_locals()
        out[-1:-1] = s_call_declarations()
    if table == "flow":
        out[-1:-1] = ["static void set_one(void) { gd = 1; }", "static void set_two(void) { gd = 2; }"]
    out[-1:-1] = helpers
    pointers = []
    if table == "lpointer":
        # one data pointer at frame offset 0, the others further up
        locals_ = ["    T *lp;"] + locals_ + ["    T *lq;", "    const rom T *lrp;", "    rom T *lwp;"]
        pointers = ["    lp = &pt;", "    lq = &pt;", "    lrp = rt;", "    lwp = wt;"]
    for n, lines in enumerate(parts):
        out += ["static int part%d(void)" % n, "{"] + locals_ + pointers + lines + ["    return 0;", "}", ""]
    out += ["int main(void)", "{", "    int failed;"]
    for n in range(len(parts)):
        out += ["    if ((failed = part%d()) != 0)" % n, "        return failed;"]
    out += ["    return 0;", "}"]
    return "\n".join(out) + "\n"


def programs():
    """[(name, C text)] of every aimed program."""
    out = []
    for table in TABLES:
        for t in TYPES:
            for n, text in enumerate(program_texts(t, table), 1):
                out.append(("trad_%s_%s_%d.c" % (table, t, n), text))
    return out


def configurations():
    """(compiler, options) of every option set the programs run under: those
    of the random programs, and krcc-traditional with its data in the access
    bank by default, which the programs' few variables fit."""
    return random_check.configurations(False) + [("krcc-traditional", ("-Oa+",))]


def s_run_one(build, name, source, configs):
    with tempfile.TemporaryDirectory(prefix="kraim") as workdir:
        outcomes = random_check.run_source(build, source, configs, workdir)
    return name, configs, {c: o for c, o in outcomes.items() if o != "0"}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", help="the build tree whose compilers and bench run the programs")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--only", default="", help="the programs whose names contain this")
    ap.add_argument("--write", default="", help="a folder for the programs' texts")
    ap.add_argument("--sample", type=int, default=0,
                    help="each program in this many option sets, the sets taken in turn (0: all)")
    ap.add_argument("--shard", default="1/1",
                    help="K/N: only every N-th program from the K-th, with the option sets it has among all")
    args = ap.parse_args(argv)
    shard, shards = (int(x) for x in args.shard.split("/"))
    if not 1 <= shard <= shards:
        ap.error("--shard K/N wants 1 <= K <= N, not %s" % args.shard)
    chosen = [(n, s) for n, s in programs() if args.only in n]
    if args.write:
        os.makedirs(args.write, exist_ok=True)
        for name, source in chosen:
            with open(os.path.join(args.write, name), "w") as f:
                f.write(source)
    if not args.build:
        return 0
    every = configurations()
    work = [(name, source, [every[(n * args.sample + k) % len(every)] for k in range(args.sample)]
             if args.sample else every) for n, (name, source) in enumerate(chosen) if n % shards == shard - 1]
    failed, runs = 0, 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, configs, bad in pool.map(lambda w: s_run_one(os.path.abspath(args.build), *w), work):
            for config, outcome in sorted(bad.items()):
                print("%s: %s: %s" % (name, random_check.label(config), outcome), flush=True)
            failed += bool(bad)
            runs += len(configs)
    print("%d aimed programs, %d runs in %d option sets, %d programs with findings"
          % (len(work), runs, len(every), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
