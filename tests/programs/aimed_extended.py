#!/usr/bin/env python3
"""Self-checking programs aimed at the extended grammar's operand forms.

    aimed_extended.py --build DIR [--jobs N] [--keep DIR] [--only PATTERN]

The programs come from a table: each operator at each integer width and
signedness, with its left operand in each place a value can live (a near
global in the access bank, a banked global, a local, a parameter, the
target of a data pointer, of a program-memory pointer, an element of a
program-memory table and of a banked array at a variable index), its right
operand a constant from the list of the values that have forms of their
own (0, 1, all ones, powers of two and their complements, byte masks, every
shift count below the width) or a value in one of those places, and the
result stored into a near global, a banked global, a local or a pointer's
target. Left operands are also values computed first (a byte widened, an
inner operation, a product, a quotient, a call's result, a sum of two
widened bytes), and constants stand on the left too. The result of an
operation with a constant is also taken by a further operation, a shift,
a compare and a condition. Compound assignments,
increments, compares (both ways round, in a condition and as a value),
chained assignments, assignments compared, comma expressions and values
read as statements take the same places (a store's value is also an
operand of a compare, an operation or a shift), and so do conditional
expressions, switches, the unary operators, shift counts read from each
place, compound assignments by narrower operands and the values of
compound assignments and increments, calls through function pointers,
structures taken as values (of a comma expression, a conditional, a call,
a member of another structure, in program memory), floating-point
compound assignments and writes to objects in program memory (which alone
are not checked: what program memory holds after a table write depends
on the device). Values the hardware multiplier, W or the math library's
registers hold (a byte product, quotient or sum, widened) are operands of
compound assignments, shifts, differences and compares; wider values are
cut to a byte after an operation with a constant; functions return values
read through pointers and addresses; member addresses of structures of
one to five bytes, members of conditionals of structures in program
memory, array elements at an offset written first, signed bit fields and
structure assignments taken again have their own statements. Every value
is known here, or checked against the same expression of a variable that
holds it (an address), so
each statement is followed by a check of the value it stored; `main`
returns 0 when every check holds, else the number of the first that does
not.

The programs keep only the statements that aimed_extended.select names:
of the whole table (--whole), the fewest that reduce every rule the whole
table reduces and run every rule it runs on the bench, chosen by
--select from krcc-extended's -x trace and the lines of each object that
ran, by default, with -ml and with -Oi+ (SELECT_OPTIONS). Run
--select again when the table or the grammar changes.

Every operand is volatile, or reached through a parameter, so that no
value is folded; the values stay in the subset whose meaning does not
depend on integer promotion (results cast back to the operands' type,
divisors neither 0 nor -1, counts below the width), so the checks hold
under every option set. With --build, each program runs through both
compilers in every configuration of tests/random/random_check.py, and any
other outcome than 0 is reported and fails the run.
"""

import argparse
import concurrent.futures
import fnmatch
import heapq
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "random"))
import random_check  # noqa: E402
import randprog  # noqa: E402  the integer types, as the random programs name them
import traces  # noqa: E402

TYPES = {t: randprog.TYPES[t] for t in ("u8", "s8", "u16", "s16", "u24", "s24", "u32", "s32")}
# Where a left operand lives, and how the program reads it.
SOURCES = {
    "near": "n0", "banked": "b0", "local": "l0", "param": "p0",
    "ptr": "*p", "rom": "*rp", "romtab": "rt[1]", "array": "ba[i]",
}
# Values computed before the operation takes them: a byte widened (in W),
# an inner operation computed into the destination, a product, a call's
# result.
DERIVED = {
    "zext_near": "(T)cn", "zext_local": "(T)cl", "inner": "(b0 ^ l1)", "product": "(T)(b0 * n1)",
    "quotient": "(b0 / n1)", "call": "f0()", "bytesum": "((T)cn + (T)cl)",
}


def derived(t):
    """The derived left operands at type t (a byte needs no widening)."""
    return [text for text in DERIVED.values() if TYPES[t][0] > 8 or "(T)c" not in text]
# Where a right operand lives (a second value of each place).
SECONDS = {"near": "n1", "banked": "b1", "local": "l1", "param": "p1", "ptr": "p[1]", "rom": "rp[1]"}
# Where a result is stored and read back.
DESTS = {"near": "nd", "banked": "bd", "local": "ld", "ptr": "*dp"}
# The places a compound assignment or an increment changes in place.
LVALUES = {"near": "nd", "banked": "bd", "local": "ld", "ptr": "*dp", "array": "ba[i]", "param": "pd"}

ARITH = ["+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"]
COMPARES = ["==", "!=", "<", "<=", ">", ">="]
# The shift count that the programs read from a variable.
COUNT = lambda t: TYPES[t][0] // 2 + 1
# Statements a function holds at most; the checks of one function are numbered on.
CHUNK = 250


def norm(value, t):
    """value converted to type t, as the random programs' model does it."""
    return randprog.norm(value, t)


def literal(value, t):
    """A constant of type t with the value (the minimum written as an expression)."""
    bits, signed, _ = TYPES[t]
    suffix = ("" if bits <= 16 else "l") if signed else ("u" if bits <= 16 else "ul")
    if signed and value == -(1 << (bits - 1)):
        return "(%s)(%d%s - 1)" % (TYPES[t][2], value + 1, suffix)
    # bytes and 24-bit values have no constants of their own type
    return "(%s)%d%s" % (TYPES[t][2], value, suffix) if bits in (8, 24) else "%d%s" % (value, suffix)


def apply(op, a, b, t):
    """The value of a op b at type t (None where the subset leaves it open)."""
    bits, signed, _ = TYPES[t]
    if op in ("/", "%"):
        if b == 0 or (signed and b == -1):
            return None
        q = abs(a) // abs(b)
        q = q if (a < 0) == (b < 0) else -q
        return norm(q if op == "/" else a - q * b, t)
    if op in ("<<", ">>"):
        if not 0 <= b < bits:
            return None
        if op == ">>" and signed:
            return None  # logical, so promotion would change it
        return norm(a << b if op == "<<" else a >> b, t)
    return norm({"+": a + b, "-": a - b, "*": a * b, "&": a & b, "|": a | b, "^": a ^ b}[op], t)


def compare(op, a, b):
    return {"==": a == b, "!=": a != b, "<": a < b, "<=": a <= b, ">": a > b, ">=": a >= b}[op]


def constants(op, t):
    """The right-hand constants with forms of their own for op at type t."""
    bits, signed, _ = TYPES[t]
    if op in ("<<", ">>"):
        return list(range(bits))
    ones = (1 << bits) - 1
    values = {0, 1, 2, 3, ones, 0x7F, 0x80, 0xFF}
    for k in range(8, bits, 8):
        values |= {1 << k, 0xFF << k, ones ^ (0xFF << k), (1 << k) - 1, ones ^ ((1 << k) - 1)}
    values |= {1 << k for k in (4, 7, bits - 1)} | {ones ^ (1 << k) for k in (0, 3, bits - 1)}
    if op in ("*", "/", "%"):
        values = {0, 1, 3, 10, 0x7F, 0xFF} | {1 << k for k in range(min(bits, 9))} | ({0x101} if bits > 8 else set())
        if op != "*":
            values.discard(0)
    return sorted({norm(v, t) for v in values})


class Program:
    """One program of aimed statements at type t."""

    def __init__(self, name, t, rng):
        self.name, self.t, self.rng = name, t, rng
        self.values = {}
        self.statements = []  # (C text, [(expression checked, value)])
        self.records = False  # whether the program declares the structures of s_members
        self.bytes = False  # whether the program declares the byte places of s_widened
        self.calls = False  # whether the program declares the function pointers of s_calls
        self.rom_writes = False  # whether the program declares the program-memory objects of s_rom_writes
        self.counts = False  # whether the program declares the shift counts of s_counts
        self.floats = False  # whether the program declares the floating-point places of s_floats
        self.narrow = False  # whether the program declares the narrower operands of s_mixed
        self.signed_fields = False  # whether the program declares the structures of s_signed_fields
        self.returns = False  # whether the program declares the functions of s_returns
        self.byte_records = False  # whether the program declares the structures of s_member_addresses
        self.arrays = False  # whether the program declares the near and local arrays of s_left_offsets
        self.word_records = False  # whether the program declares the structures of s_reach
        self.far_table = False  # whether the program declares the far program-memory table of s_reach
        self.store_local = False  # whether the program declares the places of s_store_values (its local first)
        for place in ("n0", "n1", "b0", "b1", "l0", "l1", "p0", "p1", "pv0", "pv1", "r0", "r1", "rt0", "rt1",
                      "rt2", "ba0", "ba1", "ba2"):
            self.values[place] = self.operand_value()
        self.values["cn"], self.values["cl"] = self.rng.randrange(256), self.rng.choice([0x80, 0xFF, 0x7F, 0x35])
        self.values["rc"] = self.rng.choice([0x80, 0xFE, 0x7F, 0x41])
        self.values["rs"], self.values["rsa"] = self.operand_value(), self.operand_value()
        self.values["w16"], self.values["w24"] = self.rng.randrange(1 << 16), self.rng.randrange(1 << 24)

    def operand_value(self):
        bits, signed, _ = TYPES[self.t]
        v = self.rng.randrange(1 << bits)
        if self.rng.random() < 0.3:
            v = self.rng.choice([1, 2, 3, 5, 0x7F, 0x81, 0xFF, (1 << bits) - 2, 1 << (bits - 1)])
        v = norm(v, self.t)
        # a value the division may meet as its divisor: never 0 or -1
        return v if v not in (0, -1) else 7

    def value_of(self, text):
        """The value a source or second operand's text reads."""
        t = self.t
        if text.startswith("(T)("):
            return self.value_of(text[3:])
        if text.startswith("(T)"):
            return norm(self.values[text[3:]], t)
        if text.startswith("(") and " " in text:
            left, op, right = text[1:-1].split(" ")
            return apply(op, self.value_of(left), self.value_of(right), t)
        return self.values[{"n0": "n0", "n1": "n1", "b0": "b0", "b1": "b1", "l0": "l0", "l1": "l1", "p0": "p0",
                            "p1": "p1", "*p": "pv0", "p[1]": "pv1", "*rp": "r0", "rp[1]": "r1", "rt[1]": "rt1",
                            "ba[i]": "ba1", "f0()": "b0"}[text]]

    def add(self, text, checks):
        self.statements.append((text.replace("(T)", "(%s)" % TYPES[self.t][2]), checks))

    def emit(self):
        t = self.t
        ct = TYPES[t][2]
        v = lambda place: literal(self.values[place], t)
        out = ["/* Generated by tests/programs/aimed_extended.py: %s. */" % self.name]
        # near data takes no initializer: main sets it
        out.append("#pragma udata access aimed_near")
        out.append("volatile near %s n0, n1, nd;" % ct)
        out.append("volatile near unsigned char cn, nd8;")
        out.append("#pragma udata")
        out.append("volatile %s b0 = %s, b1 = %s, bd, pv[2] = {%s, %s}, dv;" % (ct, v("b0"), v("b1"), v("pv0"),
                                                                                 v("pv1")))
        out.append("volatile %s bl0 = %s, bl1 = %s, bp0 = %s, bp1 = %s;" % (ct, v("l0"), v("l1"), v("p0"), v("p1")))
        out.append("volatile %s ba[3] = {%s, %s, %s};" % (ct, v("ba0"), v("ba1"), v("ba2")))
        out.append("volatile unsigned char bcl = %d, bi = 1, bc = %d;" % (self.values["cl"], COUNT(t)))
        out.append("rom const %s rv[2] = {%s, %s};" % (ct, v("r0"), v("r1")))
        out.append("rom const %s rt[3] = {%s, %s, %s};" % (ct, v("rt0"), v("rt1"), v("rt2")))
        out.append("volatile unsigned char bd8;")
        if self.bytes:
            out.append("rom const unsigned char rc[1] = {%d};" % self.values["rc"])
        if self.records:
            out.append("")
            out.append("struct rec {")
            out.append("    unsigned char pad;")
            out.append("    %s m;" % ct)
            out.append("    unsigned f1 : 1;")
            out.append("    unsigned f3 : 3;")
            out.append("    unsigned f4 : 4;")
            out.append("};")
            out.append("#pragma udata access aimed_near_rec")
            out.append("volatile near struct rec ns;")
            out.append("struct rec (*near gn)(void);")
            out.append("#pragma udata")
            out.append("volatile struct rec bs, bsa[3], bsx;")
            out.append("volatile struct rec *volatile bsp = &bsx;")
            # in program memory, each member known: m, and fields 1, 5, 9
            out.append("rom const struct rec rs = {%d, %s, 1, 5, 9};" % (0x5A, v("rs")))
            out.append("rom const struct rec rsa[3] = {{1, 0, 0, 0, 0}, {2, %s, 1, 5, 9}, {3, 0, 0, 0, 0}};" %
                       v("rsa"))
            out.append("const rom struct rec *volatile rsq = &rsa[1];")
            out.append("struct rec (*gb)(void);")
            # a structure of one member, as wide as the member
            out.append("struct tight {")
            out.append("    %s m;" % ct)
            out.append("};")
            out.append("rom const struct tight rk0 = {%s}, rk1 = {%s};" % (v("rs"), v("rsa")))
            out.append("")
            out.append("struct wrap {")
            out.append("    unsigned char pad;")
            out.append("    struct rec r;")
            out.append("};")
            out.append("#pragma udata access aimed_near_wrap")
            out.append("volatile near struct wrap nw;")
            out.append("#pragma udata")
            out.append("volatile struct wrap bw;")
            out.append("rom const struct wrap rw = {7, {%d, %s, 1, 5, 9}};" % (0x5A, v("rs")))
            out.append("")
            out.append("static struct rec g0(void)")
            out.append("{")
            out.append("    return bsx;")
            out.append("}")
        if self.signed_fields:
            out.append("struct srec {")
            out.append("    unsigned char pad;")
            out.append("    signed s1 : 1;")
            out.append("    signed s3 : 3;")
            out.append("    signed s4 : 4;")
            out.append("};")
            out.append("#pragma udata access aimed_near_srec")
            out.append("volatile near struct srec nss;")
            out.append("#pragma udata")
            out.append("volatile struct srec bss, bssx;")
            out.append("volatile struct srec *volatile bssp = &bssx;")
            out.append("volatile signed char bsc = -2;")
        if self.byte_records:
            for n in range(1, 6):
                members = "abcde"[:n]
                out.append("struct by%d {" % n)
                out.append("    unsigned char %s;" % ", ".join(members))
                out.append("};")
                values = ", ".join(str(k + 1) for k in range(n))
                out.append("volatile struct by%d bby%d = {%s}, *volatile bpy%d = &bby%d;" % (n, n, values, n, n))
                out.append("rom const struct by%d rby%d = {%s};" % (n, n, values))
                out.append("const rom struct by%d *volatile rpy%d = &rby%d;" % (n, n, n))
            out.append("volatile unsigned char *volatile bcp;")
            out.append("const rom unsigned char *volatile bcrp;")
        if self.word_records:
            # five bytes or more, so that a pointer reaches them as a whole structure
            out.append("struct wrec {")
            out.append("    unsigned char a;")
            out.append("    %s m;" % ct)
            out.append("    unsigned char k[3];")
            out.append("};")
            out.append("volatile struct wrec bwr, *volatile bwp = &bwr;")
        if self.far_table:
            out.append("const far rom unsigned char rfar[2] = {1, 2};")
        if self.store_local:
            out.append("volatile unsigned short long bs24 = %d;" % STORE_SHIFTED)
            out.append("rom const unsigned int rcount = %d;" % STORE_COUNT)
            out.append("const rom unsigned int *volatile rcp = &rcount;")
        if self.arrays:
            out.append("#pragma udata access aimed_near_array")
            out.append("volatile near %s nar[3];" % ct)
            out.append("#pragma udata")
        if self.counts:
            out.append("#pragma udata access aimed_near_count")
            out.append("volatile near unsigned char nc;")
            out.append("#pragma udata")
        if self.narrow:
            out.append("volatile unsigned int bw16 = %d;" % self.values["w16"])
            out.append("volatile unsigned int bad;")
            out.append("volatile unsigned short long bw24 = %d;" % self.values["w24"])
        if self.floats:
            out.append("#pragma udata access aimed_near_float")
            out.append("volatile near float fn;")
            out.append("#pragma udata")
            out.append("volatile float fb, fb1 = 2.0, fv[2], fa[3];")
            out.append("volatile unsigned short long fw24 = %d;" % FLOAT_W24)
        if self.rom_writes:
            out.append("rom float rwf = 1.5;")
            out.append("rom %s rwi = %s;" % (ct, v("r0")))
            out.append("rom unsigned char rwc = 0x5A;")
            out.append("volatile rom unsigned char rwv = 0x5A;")
            out.append("volatile rom unsigned char *volatile rwp;")
            out.append("rom struct {")
            out.append("    unsigned f1 : 1;")
            out.append("    unsigned f3 : 3;")
            out.append("} rwb = {1, 5};")
            out.append("volatile float fd;")
            out.append("struct rwin { unsigned char p, q, r, s, t; };")
            out.append("struct rwrec { unsigned char c; unsigned int a; unsigned short long b; unsigned long d; "
                       "struct rwin x; };")
            out.append("rom struct rwrec rwr;")
            out.append("#pragma udata access aimed_near_rwrec")
            out.append("near struct rwrec nrw;")
            out.append("#pragma udata")
            out.append("struct rwrec brw;")
            out.append("volatile unsigned short long rw24;")
            out.append("volatile unsigned long rw32;")
            out.append("struct rwin rwx;")
        if self.calls:
            out.append("")
            out.append("static void f2(void)")
            out.append("{")
            out.append("    bd8 = 7;")
            out.append("}")
            out.append("#pragma udata access aimed_near_call")
            out.append("%s (*near nf)(void);" % ct)
            out.append("void (*near nv)(void);")
            out.append("#pragma udata")
            out.append("%s (*bf)(void);" % ct)
            out.append("void (*bv)(void);")
        out.append("")
        out.append("static %s f0(void)" % ct)
        out.append("{")
        out.append("    return b0;")
        out.append("}")
        out.append("")
        if self.returns:
            for name, parameter, value in zip(RETURNING, ("volatile %s *q" % ct, "const rom %s *q" % ct, "void",
                                                          "volatile %s *q" % ct),
                                              ("*q", "*q", "(%s)&bd8" % ct,
                                               "*q = %s" % literal(norm(STORED_RESULT, t), t))):
                out.append("static %s %s(%s)" % (ct, name, parameter))
                out.append("{")
                out.append("    return %s;" % value)
                out.append("}")
                out.append("")
        chunks = [self.statements[k:k + CHUNK] for k in range(0, len(self.statements), CHUNK)]
        number = 0
        for c, chunk in enumerate(chunks):
            out.append("static unsigned int chunk%d(%s p0, %s p1, volatile %s *p, const rom %s *rp, "
                       "volatile %s *dp, %s pd)" % (c, ct, ct, ct, ct, ct, ct))
            out.append("{")
            if self.store_local:
                # first, so that it lies at the frame's start
                out.append("    %s lk;" % ct)
                out.append("    volatile unsigned short long *lp24 = &bs24;")
                out.append("    volatile unsigned int lw16;")
            out.append("    volatile %s l0, l1, ld;" % ct)
            out.append("    volatile unsigned char cl, ld8;")
            out.append("    unsigned char i;")
            if self.records:
                out.append("    volatile struct rec ls, ls2, *sp;")
                out.append("    const rom struct rec *rsp;")
            if self.bytes:
                out.append("    volatile unsigned char *cp;")
                out.append("    const rom unsigned char *crp;")
            if self.counts:
                out.append("    volatile unsigned char lc;")
            if self.arrays:
                out.append("    volatile %s lar[3];" % ct)
            if self.word_records:
                out.append("    volatile struct wrec *lwp;")
            if self.signed_fields:
                out.append("    volatile struct srec lss, *ssp;")
                out.append("    volatile signed char lsc;")
            if self.floats:
                out.append("    volatile float fl, *fp;")
            out.append("    l0 = bl0;")
            out.append("    l1 = bl1;")
            out.append("    i = bi;")
            out.append("    cl = bcl;")
            if self.records:
                out.append("    sp = bsp;")
                out.append("    rsp = rsq;")
            if self.bytes:
                out.append("    cp = &bcl;")
                out.append("    crp = rc;")
            if self.counts:
                out.append("    lc = bc;")
            if self.arrays:
                out.append("    lar[1] = ba[1];")
            if self.word_records:
                out.append("    lwp = bwp;")
            if self.signed_fields:
                out.append("    ssp = bssp;")
                out.append("    lsc = 2;")
            if self.floats:
                out.append("    fp = &fv[1];")
            for text, checks in chunk:
                if "{n}" in text:
                    number += 1
                    text = text.replace("{n}", str(number))
                out.append("    " + text)
                for expression, value, *of in checks:
                    number += 1
                    out.append("    if (%s != %s) return %d;" % (expression, literal(value, of[0] if of else t),
                                                                 number))
                    if expression == "ba[i]":
                        out.append("    ba[i] = %s;" % v("ba1"))
            out.append("    return 0;")
            out.append("}")
            out.append("")
        out.append("int main(void)")
        out.append("{")
        out.append("    unsigned int failed;")
        out.append("    n0 = %s;" % v("n0"))
        out.append("    n1 = %s;" % v("n1"))
        out.append("    cn = %d;" % self.values["cn"])
        if self.counts:
            out.append("    nc = %d;" % COUNT(t))
        if self.narrow:
            out.append("    bad = (unsigned int)&bd8;")
        if self.arrays:
            out.append("    nar[1] = ba[1];")
        if self.records:
            out.append("    gn = g0;")
            out.append("    gb = g0;")
        if self.calls:
            out.append("    nf = f0;")
            out.append("    nv = f2;")
            out.append("    bf = f0;")
            out.append("    bv = f2;")
        for c in range(len(chunks)):
            out.append("    failed = chunk%d(bp0, bp1, pv, rv, &dv, bp0);" % c)
            out.append("    if (failed)")
            out.append("        return failed;")
        out.append("    return 0;")
        out.append("}")
        return "\n".join(out) + "\n"


def s_pairs(prog, lefts, rotate):
    """(left, destination) pairs: all of them, or with rotate the
    destinations in turn."""
    dests = list(DESTS.values())
    if not rotate:
        return [(left, dest) for left in lefts for dest in dests]
    return [(left, dests[(len(prog.statements) + n) % len(dests)]) for n, left in enumerate(lefts)]


def s_binary_constant(prog, ops):
    """D = S op K for every source and constant, and D = K op S; at 16 bits,
    whose rules have a form for each pair of source and destination, into
    every destination, else into the destinations in turn."""
    t = prog.t
    lefts = list(SOURCES.values()) + derived(t)
    for op in ops:
        for k in constants(op, t):
            for text, dest in s_pairs(prog, lefts, TYPES[t][0] != 16):
                result = apply(op, prog.value_of(text), k, t)
                if result is not None:
                    right = str(k) if op in ("<<", ">>") else literal(k, t)
                    prog.add("%s = %s %s %s;" % (dest, text, op, right), [(dest, result)])
            if op in ("<<", ">>", "/", "%"):
                continue
            for text, dest in s_pairs(prog, lefts, TYPES[t][0] != 16):
                result = apply(op, k, prog.value_of(text), t)
                prog.add("%s = %s %s %s;" % (dest, literal(k, t), op, text), [(dest, result)])


def s_binary_places(prog, ops):
    """D = S1 op S2 and S2 op S1 for every pair of places (into every
    destination at 16 bits for the operators with forms for each), a count
    read from a variable, an inner operation whose result the outer one
    takes in the destination, and a result cut to a byte."""
    t = prog.t
    bytes8 = ["nd8", "bd8", "ld8"]
    for op in ops:
        every = TYPES[t][0] == 16 and op in ("+", "-", "&", "|", "^")
        lefts = list(SOURCES.values()) + derived(t)
        for left in lefts:
            if op in ("<<", ">>"):
                for text, dest in s_pairs(prog, [left], not every):
                    result = apply(op, prog.value_of(left), COUNT(t), t)
                    if result is not None:
                        prog.add("%s = %s %s bc;" % (dest, left, op), [(dest, result)])
                continue
            for r, right in SECONDS.items():
                a, b = prog.value_of(left), prog.value_of(right)
                for lt, dest in s_pairs(prog, [left], not every):
                    for x, y, lt, rt in ((a, b, left, right), (b, a, right, left)):
                        result = apply(op, x, y, t)
                        if result is not None:
                            prog.add("%s = %s %s %s;" % (dest, lt, op, rt), [(dest, result)])
                dest = list(DESTS.values())[len(prog.statements) % len(DESTS)]
                result = apply(op, apply("+", a, b, t), 3, t)
                if result is not None:
                    prog.add("%s = (T)(%s + %s) %s %s;" % (dest, left, right, op, literal(3, t)), [(dest, result)])
                result = apply(op, a, b, t)
                if TYPES[t][0] > 8 and result is not None:
                    d8 = bytes8[len(prog.statements) % 3]
                    prog.add("%s = (unsigned char)(%s %s %s);" % (d8, left, op, right), [(d8, result & 0xFF, "u8")])


def s_compound(prog, ops):
    """L op= K and L op= S, ++ and -- on every place changed in place."""
    t = prog.t
    start = prog.values["b1"]
    for op in ops:
        operands = [(literal(k, t) if op not in ("<<", ">>") else str(k), k) for k in constants(op, t)]
        operands += [(text, prog.value_of(text)) for text in ("n1", "b1", "l1", "p1")]
        for text, k in operands:
            for place, lv in LVALUES.items():
                result = apply(op, start, k, t)
                if result is None:
                    continue
                prog.add("%s = b1; %s %s= %s;" % (lv, lv, op, text), [(lv, result)])
    for place, lv in LVALUES.items():
        for form, delta in (("++%s", 1), ("--%s", -1), ("(%s)++", 1), ("(%s)--", -1)):
            prog.add("%s = b1; %s;" % (lv, form % lv), [(lv, norm(start + delta, t))])


def s_compares(prog):
    """S cmp K, K cmp S and S cmp S2 both ways round, in a condition and as
    a value."""
    t = prog.t
    for op in COMPARES:
        for text in list(SOURCES.values()) + derived(t):
            a = prog.value_of(text)
            ks = sorted({norm(x, t) for x in (0, 1, -1, 0x7F, 0x80, 0xFF, 0x100, a, a + 1, a - 1)})
            for k in ks:
                for x, y, lt, rt in ((a, k, text, literal(k, t)), (k, a, literal(k, t), text)):
                    prog.add("if (%s(%s %s %s)) return {n};" % ("!" if compare(op, x, y) else "", lt, op, rt), [])
            for right in SECONDS.values():
                b = prog.value_of(right)
                for x, y, lt, rt in ((a, b, text, right), (b, a, right, text)):
                    holds = compare(op, x, y)
                    prog.add("if (%s(%s %s %s)) return {n};" % ("!" if holds else "", lt, op, rt), [])
                    prog.add("nd = %s %s %s;" % (lt, op, rt), [("nd", 1 if holds else 0)])


def s_taken(prog, ops):
    """(T)(S op K) as the operand of a further operation, of a compare and
    of a condition, the outer operator and the second operand taken in
    turn: a result wanted in W or in a temporary rather than stored, which
    the forms that leave their result in W are for (stored straight away,
    the hardware multiplier or a form into the destination costs less)."""
    t = prog.t
    outers = ["+", "^", "&", "|", "-"]
    seconds = list(SECONDS.values())
    for op in ops:
        for k in constants(op, t):
            right = str(k) if op in ("<<", ">>") else literal(k, t)
            for text in SOURCES.values():
                inner = apply(op, prog.value_of(text), k, t)
                if inner is None:
                    continue
                n = len(prog.statements)
                outer, second = outers[n % len(outers)], seconds[n % len(seconds)]
                b = prog.value_of(second)
                dest = list(DESTS.values())[n % len(DESTS)]
                prog.add("%s = (T)(%s %s %s) %s %s;" % (dest, text, op, right, outer, second),
                         [(dest, apply(outer, inner, b, t))])
                cmp = COMPARES[n % len(COMPARES)]
                holds = compare(cmp, inner, b)
                prog.add("if (%s((T)(%s %s %s) %s %s)) return {n};" % ("!" if holds else "", text, op, right, cmp,
                                                                      second), [])
                prog.add("if (%s(T)(%s %s %s)) return {n};" % ("!" if inner else "", text, op, right), [])
                shift, count = ("<<", ">>")[n % 2], 1 + n % (TYPES[t][0] - 1)
                shifted = apply(shift, inner, count, t)
                if shifted is not None:
                    prog.add("%s = (T)(%s %s %s) %s %d;" % (dest, text, op, right, shift, count), [(dest, shifted)])
    # a byte or'ed into 0, the constant on the left, taken by a sum
    if TYPES[t][0] == 8:
        for text in SOURCES.values():
            n = len(prog.statements)
            second, dest = seconds[n % len(seconds)], list(DESTS.values())[n % len(DESTS)]
            prog.add("%s = (T)(%s | %s) + %s;" % (dest, literal(0, t), text, second),
                     [(dest, apply("+", prog.value_of(text), prog.value_of(second), t))])


def s_derived(prog):
    """Values the hardware multiplier or W leaves behind (a widened byte
    times a constant below 256, the sum of two widened bytes) as the
    operand of a compound assignment in every place and as the left operand
    of a shift by a constant, a quotient (left in the math library's
    registers) less such a value and less a widened byte, both ways round,
    an address shifted by a count read from a variable, a byte product, a
    byte quotient and a byte sum widened and compared with each place, a
    sum of a narrower type widened, and an address compared with each
    place."""
    t = prog.t
    prog.narrow = True
    start = prog.values["b1"]
    cn, cl = prog.values["cn"], prog.values["cl"]
    product, bytesum = norm(cn * 10, t), norm(cn + cl, t)
    for lv in LVALUES.values():
        for op in ("+", "-", "&", "|", "^"):
            for text, value in (("(T)cn * (T)10", product), ("(T)cn + (T)cl", bytesum)):
                prog.add("%s = b1; %s %s= %s;" % (lv, lv, op, text), [(lv, apply(op, start, value, t))])
    quotient = prog.value_of("(b0 / n1)")
    for dest in DESTS.values():
        for k in (1, 3):
            for op in ("<<", ">>"):
                result = apply(op, product, k, t)
                if result is not None:
                    prog.add("%s = ((T)cn * (T)10) %s %d;" % (dest, op, k), [(dest, result)])
        if quotient is None:
            continue
        for text, value in (("(T)cn * (T)10", product), ("(T)cn", norm(cn, t)), ("(T)cl", norm(cl, t))):
            prog.add("%s = (b0 / n1) - %s;" % (dest, text), [(dest, apply("-", quotient, value, t))])
            prog.add("%s = %s - (b0 / n1);" % (dest, text), [(dest, apply("-", value, quotient, t))])
        if t == "u16":
            for op in ("<<", ">>"):
                prog.add("%s = (T)&bd8 %s bc; if (%s != (T)(bad %s bc)) return {n};" % (dest, op, dest, op), [])
    # a byte product (in PRODL) and a byte quotient (in the math library's
    # registers) widened and compared with each place, both ways round
    signed = TYPES[t][1]
    widen = "(T)(signed char)" if signed else "(T)"
    for text, byte in (("(unsigned char)(cn * cl)", (cn * cl) & 0xFF), ("(unsigned char)(cn / cl)", cn // cl),
                       ("(unsigned char)(cn + cl)", (cn + cl) & 0xFF)):
        b = norm(norm(byte, "s8") if signed else byte, t)
        for left in SOURCES.values():
            a = prog.value_of(left)
            for op in COMPARES:
                for x, y, lt, rt in ((a, b, left, widen + text), (b, a, widen + text, left)):
                    prog.add("if (%s(%s %s %s)) return {n};" % ("!" if compare(op, x, y) else "", lt, op, rt), [])
    # a byte read through a pointer, widened and doubled
    prog.bytes = True
    for dest in DESTS.values():
        prog.add("%s = (T)*cp * (T)2;" % dest, [(dest, norm(cl * 2, t))])
    # a sum of a narrower type computed first, widened with its sign or without
    for name, of, narrow in (("bw16", "w16", "16"), ("bw24", "w24", "24")):
        if int(narrow) >= TYPES[t][0]:
            continue
        for kind in ("u", "s"):
            sum_type = kind + narrow
            value = norm(norm(prog.values[of] + 1, sum_type), t)
            for dest in DESTS.values():
                prog.add("%s = (T)(%s)(%s + 1);" % (dest, TYPES[sum_type][2], name), [(dest, value)])
    # an address compared with each place, checked against the same compare of its value
    for left in SOURCES.values():
        for op in COMPARES:
            for lt, rt, lv, rv in (("(T)&bd8", left, "(T)bad", left), (left, "(T)&bd8", left, "(T)bad")):
                prog.add("if ((%s %s %s) != (%s %s %s)) return {n};" % (lt, op, rt, lv, op, rv), [])


def s_cut(prog):
    """A byte shifted by a count the hardware multiplier leaves in PRODL,
    and a wider value operated on with a constant, either side, and cut to
    a byte, from each place into each byte destination in turn."""
    t = prog.t
    dests8 = ["nd8", "bd8", "ld8"]
    if TYPES[t][0] == 8:
        for left in SOURCES.values():
            for op in ("<<", ">>"):
                result = apply(op, prog.value_of(left), COUNT(t), t)
                if result is not None:
                    dest = list(DESTS.values())[len(prog.statements) % len(DESTS)]
                    prog.add("%s = %s %s (unsigned char)(bc * bi);" % (dest, left, op), [(dest, result)])
        return
    for left in SOURCES.values():
        a = prog.value_of(left)
        # the high byte of a 16-bit value, as its quotient by 256
        if TYPES[t][0] == 16:
            d8 = dests8[len(prog.statements) % 3]
            prog.add("%s = (unsigned char)(%s / %s);" % (d8, left, literal(256, t)),
                     [(d8, apply("/", a, 256, t) & 0xFF, "u8")])
        for op in ("+", "-", "&", "|", "^", "*"):
            for k in (norm(5, t), norm(0x12345678, t)):
                for x, y, lt, rt in ((a, k, left, literal(k, t)), (k, a, literal(k, t), left)):
                    d8 = dests8[len(prog.statements) % 3]
                    prog.add("%s = (unsigned char)(%s %s %s);" % (d8, lt, op, rt),
                             [(d8, apply(op, x, y, t) & 0xFF, "u8")])
    # one plus each value, cut to a byte, as a condition
    for left in SOURCES.values():
        cut = apply("+", 1, prog.value_of(left), t) & 0xFF
        prog.add("if (%s(unsigned char)(%s + %s)) return {n};" % ("!" if cut else "", literal(1, t), left), [])


# The functions of s_returns, whose bodies the rules aimed at lie in: the
# selection credits a statement with the rules of those it calls.
RETURNING = ("fr_ptr", "fr_rom", "fr_addr", "fr_store")
# The constant fr_store stores through its pointer and returns: the value of
# the store, a constant, is the function's result.
STORED_RESULT = 0x12345678


def s_returns(prog):
    """A function's result read through a data pointer, through a
    program-memory pointer and taken from an address, stored into each
    destination, and the value of a constant's store through a pointer
    returned."""
    prog.returns = prog.narrow = True
    for dest in DESTS.values():
        prog.add("%s = fr_ptr(p);" % dest, [(dest, prog.values["pv0"])])
        prog.add("%s = fr_rom(rp);" % dest, [(dest, prog.values["r0"])])
        prog.add("%s = fr_addr(); if (%s != (T)bad) return {n};" % (dest, dest), [])
    stored = norm(STORED_RESULT, prog.t)
    prog.add("ld = fr_store(dp);", [("ld", stored), ("dv", stored)])


def s_member_addresses(prog):
    """The address of the last member of a structure of one to five bytes,
    in data and in program memory, reached through a pointer, stored into
    a pointer and read back through it, and the member of a one-byte
    structure read and written."""
    prog.byte_records = True
    for n in range(1, 6):
        last = "abcde"[n - 1]
        prog.add("bcp = &bpy%d->%s; if (*bcp != %d) return {n};" % (n, last, n), [])
        prog.add("bcrp = &rpy%d->%s; if (*bcrp != %d) return {n};" % (n, last, n), [])
    prog.add("bd8 = bby1.a;", [("bd8", 1, "u8")])
    prog.add("bby1.a = cl; bd8 = bby1.a;", [("bd8", prog.values["cl"], "u8")])


def s_left_offsets(prog):
    """An element of a near, a banked, a local and a program-memory array
    read through a constant offset written to the left of the array's
    address, and with the index to the left of its brackets, into each
    destination."""
    prog.arrays = True
    for array, of in (("nar", "ba1"), ("ba", "ba1"), ("lar", "ba1"), ("rt", "rt1")):
        for dest in DESTS.values():
            prog.add("%s = *(1 + %s);" % (dest, array), [(dest, prog.values[of])])
        prog.add("%s = 1[%s];" % (DESTS["near"], array), [(DESTS["near"], prog.values[of])])


# The places of a byte that a wider value is widened from: near, local,
# banked, through a data pointer and through a program-memory pointer.
BYTES = {"cn": "cn", "cl": "cl", "bcl": "cl", "*cp": "cl", "*crp": "rc"}
# Bytes computed where the hardware multiplier, the math library or W
# leaves them (a product, a quotient, a sum), each with its value.
COMPUTED_BYTES = {"(cn * bcl)": lambda a, b: a * b, "(cn / bcl)": lambda a, b: a // b,
                  "(cn + bcl)": lambda a, b: a + b}
# Wide values computed into the multiplier's or the math library's
# registers, compared with each byte widened.
COMPUTED_WIDE = ["(T)(b0 * n1)", "(b0 / n1)"]


def s_widened(prog, ops):
    """A byte of each place widened to T (sign-extended for a signed T),
    compared with constants and with T in each place, both ways round, in a
    condition of either sense and as a value, and the left operand of the
    operators with each place; a byte product, quotient and sum widened
    compared with each place, and each byte widened with a wide product
    and quotient."""
    t = prog.t
    prog.bytes = True
    signed = TYPES[t][1]
    for place, of in BYTES.items():
        text = "(T)(signed char)%s" % place if signed else "(T)%s" % place
        a = norm(norm(prog.values[of], "s8") if signed else prog.values[of], t)
        ks = sorted({norm(x, t) for x in (0, 1, -1, 0x7F, 0x80, 0xFF, 0x100, a, a + 1, a - 1)})
        pairs = [(a, k, text, literal(k, t)) for k in ks] + [(k, a, literal(k, t), text) for k in ks]
        for right in SECONDS.values():
            b = prog.value_of(right)
            pairs += [(a, b, text, right), (b, a, right, text)]
        for op in COMPARES:
            for x, y, lt, rt in pairs:
                holds = compare(op, x, y)
                prog.add("if (%s(%s %s %s)) return {n};" % ("!" if holds else "", lt, op, rt), [])
                prog.add("if (%s(%s %s %s)) ld8 = 1; else ld8 = 2;" % ("" if holds else "!", lt, op, rt),
                         [("ld8", 1, "u8")])
                prog.add("nd = %s %s %s;" % (lt, op, rt), [("nd", 1 if holds else 0)])
        for op in ops:
            for right in SECONDS.values():
                b = prog.value_of(right)
                for x, y, lt, rt in ((a, b, text, right), (b, a, right, text)):
                    result = apply(op, x, y, t)
                    if result is not None:
                        dest = list(DESTS.values())[len(prog.statements) % len(DESTS)]
                        prog.add("%s = %s %s %s;" % (dest, lt, op, rt), [(dest, result)])
    # the computed bytes widened against each place, and each byte widened
    # against the computed wide values, both ways round
    pairs = []
    for text, value in COMPUTED_BYTES.items():
        a = norm(value(prog.values["cn"], prog.values["cl"]), "u8")
        a = norm(norm(a, "s8") if signed else a, t)
        text = "(T)(signed char)%s" % text if signed else "(T)(unsigned char)%s" % text
        for right in SECONDS.values():
            b = prog.value_of(right)
            pairs += [(a, b, text, right), (b, a, right, text)]
    for place, of in BYTES.items():
        text = "(T)(signed char)%s" % place if signed else "(T)%s" % place
        a = norm(norm(prog.values[of], "s8") if signed else prog.values[of], t)
        for wide in COMPUTED_WIDE:
            b = prog.value_of(wide)
            pairs += [(a, b, text, wide), (b, a, wide, text)]
    for op in COMPARES:
        for x, y, lt, rt in pairs:
            prog.add("if (%s(%s %s %s)) return {n};" % ("!" if compare(op, x, y) else "", lt, op, rt), [])


def s_discarded(prog):
    """Each place and derived value read as a statement of its own, alone
    and as the value of a comma expression whose left side is a read of a
    volatile byte (whose code runs where the value's read emits none)."""
    for text in list(SOURCES.values()) + derived(prog.t):
        prog.add("%s;" % text, [])
        prog.add("(cl, %s);" % text, [])


def s_assignments(prog):
    """An assignment's value taken again: chained assignments of every
    place and constant into every pair of destinations, an assignment
    compared, a comma expression whose left side is a statement, and a
    read through the address such an expression gives."""
    t = prog.t
    dests = list(DESTS.values()) + ["ba[i]"]
    ones = (1 << TYPES[t][0]) - 1
    rights = [(text, prog.value_of(text)) for text in list(SOURCES.values()) + derived(t)]
    rights += [(literal(norm(k, t), t), norm(k, t)) for k in (0, 1, 0xFF, ones, ones ^ 0xFF, 0x7F)]
    for text, value in rights:
        for inner in dests:
            outer = dests[(len(prog.statements) + 1) % len(dests)]
            outer = outer if outer != inner else "nd"
            if outer == inner:
                outer = "bd"
            prog.add("%s = %s = %s;" % (outer, inner, text), [(outer, value), (inner, value)])
            prog.add("if ((%s = %s) != %s) return {n};" % (inner, text, literal(value, t)), [(inner, value)])
        dest = dests[len(prog.statements) % len(dests)]
        prog.add("%s = (cl = bcl, %s);" % (dest, text), [(dest, value)])
    # read through the address a comma expression gives
    for text in ("n0", "b0", "l0"):
        for dest in DESTS.values():
            prog.add("%s = *(cl, &%s);" % (dest, text), [(dest, prog.value_of(text))])


# The 24-bit value s_store_values shifts through a pointer, and the count
# it reads from program memory.
STORE_SHIFTED = 0x123456
STORE_COUNT = 3


def s_store_values(prog):
    """The value of a constant's store taken by the operation it is an
    operand of: a byte stored into a near and a plain local place and
    compared with a value computed first (in W), a byte product stored into
    a near place and tested, a local byte stored into a near one as the
    count of a shift through a pointer, a word of program memory stored
    into a local whose low byte is a shift's count, a word stored into a near
    place and added to, subtracted from or masked with one computed first,
    the store on either side."""
    t = prog.t
    bits = TYPES[t][0]
    if bits == 8:
        prog.store_local = True
        computed = apply("+", prog.values["b0"], prog.values["cl"], t)
        # just below and at the value, so that a store's value read wrong
        # either way turns a compare (0 and all ones have forms of their own)
        special = {0, norm(0xFF, t)}
        at = computed if computed not in special and norm(computed - 1, t) not in special else 5
        for dest in ("nd", "lk"):
            for op, k in ((">", norm(at - 1, t)), ("<=", at)):
                holds = compare(op, computed, k)
                prog.add("if (%s((T)(b0 + cl) %s (%s = %s))) return {n};" % ("!" if holds else "", op, dest,
                                                                              literal(k, t)), [(dest, k)])
        # a product's byte stored and tested where it lies
        product = apply("*", prog.values["b0"], prog.values["cl"], t)
        prog.add("if (%s(nd = (T)(b0 * cl))) return {n};" % ("!" if product else ""), [("nd", product)])
        # a local byte stored into a near one, the count of a 24-bit compound shift through a pointer
        prog.add("*lp24 <<= (nd8 = i);", [("bs24", (STORE_SHIFTED << 1) & 0xFFFFFF, "u24"), ("nd8", 1, "u8")])
        # a word of program memory stored into a local, its low byte the count of a byte's shift
        prog.add("bd8 = cn << (unsigned char)(lw16 = *rcp);",
                 [("bd8", (prog.values["cn"] << STORE_COUNT) & 0xFF, "u8"), ("lw16", STORE_COUNT, "u16")])
    elif bits == 16:
        computed = apply("+", prog.values["b0"], prog.values["l1"], t)
        for k in (norm(5, t), norm(300, t)):
            for op in ("+", "-", "&"):
                prog.add("*dp = (T)((nd = %s) %s (T)(b0 + l1));" % (literal(k, t), op),
                         [("dv", apply(op, k, computed, t)), ("nd", k)])
                prog.add("*dp = (T)((T)(b0 + l1) %s (nd = %s));" % (op, literal(k, t)),
                         [("dv", apply(op, computed, k, t)), ("nd", k)])


# The places of a structure: near, banked, local, through a pointer and an
# element of an array of structures at a variable index.
RECORDS = ["ns.", "bs.", "ls.", "sp->", "bsa[i]."]
# The bit fields of the structure and their widths.
FIELDS = {"f1": 1, "f3": 3, "f4": 4}


def s_members(prog):
    """A member of type T at an offset past the first byte, and bit fields
    of one, three and four bits, in every place of a structure: stored from
    constants and from each place of a value, read into each destination,
    operated on with constants, changed in place, incremented, tested and
    compared."""
    t = prog.t
    prog.records = True
    start = prog.values["b1"]
    for rec in RECORDS:
        m = rec + "m"
        rights = [(text, prog.value_of(text)) for text in SOURCES.values()]
        for text, value in rights + [(literal(norm(k, t), t), norm(k, t)) for k in (0, 1, 0xFF, -1)]:
            prog.add("%s = %s;" % (m, text), [(m, value)])
        for dest in DESTS.values():
            prog.add("%s = b1; %s = %s;" % (m, dest, m), [(dest, start)])
        for op in ("+", "-", "&", "|", "^", "<<", ">>"):
            for k in ([1, 3, TYPES[t][0] - 1] if op in ("<<", ">>") else [1, 0xFF, norm(-1, t), 0x80]):
                result = apply(op, start, norm(k, t), t)
                if result is None:
                    continue
                right = str(k) if op in ("<<", ">>") else literal(norm(k, t), t)
                dest = list(DESTS.values())[len(prog.statements) % len(DESTS)]
                prog.add("%s = b1; %s = %s %s %s;" % (m, dest, m, op, right), [(dest, result)])
                prog.add("%s = b1; %s %s= %s;" % (m, m, op, right), [(m, result)])
            result = apply(op, start, prog.values["l1"], t) if op not in ("<<", ">>") else None
            if result is not None:
                prog.add("%s = b1; %s %s= l1;" % (m, m, op), [(m, result)])
        for form, delta in (("++%s", 1), ("--%s", -1), ("(%s)++", 1), ("(%s)--", -1)):
            prog.add("%s = b1; %s;" % (m, form % m), [(m, norm(start + delta, t))])
        for op in COMPARES:
            for k in (0, 1, start):
                k = norm(k, t)
                holds = compare(op, start, k)
                prog.add("%s = b1; if (%s(%s %s %s)) return {n};" % (m, "!" if holds else "", m, op, literal(k, t)),
                         [])
        if TYPES[t][0] != 8 or TYPES[t][1]:
            continue
        # the bit fields, once: in the unsigned byte's program
        for name, width in FIELDS.items():
            f = rec + name
            top = (1 << width) - 1
            for k in sorted({0, 1, top, top // 2 + 1}):
                prog.add("%s = %d;" % (f, k), [(f, k, "u8")])
            for text in ("cn", "cl", "n0", "b0", "l0", "*p"):
                value = prog.values["cn"] if text == "cn" else prog.values["cl"] if text == "cl" else \
                    prog.value_of(text)
                prog.add("%s = %s;" % (f, text), [(f, value & top, "u8")])
            for dest in ("nd8", "bd8", "ld8"):
                prog.add("%s = %d; %s = %s;" % (f, top, dest, f), [(dest, top, "u8")])
            for op in ("+", "-", "&", "|", "^"):
                for k in (1, top):
                    value = apply(op, 1, k, "u8") & top
                    prog.add("%s = 1; %s %s= %d;" % (f, f, op, k), [(f, value, "u8")])
                    prog.add("%s = 1; nd8 = %s %s %d;" % (f, f, op, k), [("nd8", apply(op, 1, k, "u8"), "u8")])
            for form, delta in (("++%s", 1), ("--%s", -1), ("(%s)++", 1), ("(%s)--", -1)):
                prog.add("%s = 0; %s;" % (f, form % f), [(f, delta & top, "u8")])
            for k in (0, 1, top):
                prog.add("%s = 1; if (%s(%s == %d)) return {n};" % (f, "!" if k == 1 else "", f, k), [])
                prog.add("%s = 1; if (%s(%s != %d)) return {n};" % (f, "" if k == 1 else "!", f, k), [])
            prog.add("%s = 1; if (!%s) return {n};" % (f, f), [])
            prog.add("%s = 0; if (%s) return {n};" % (f, f), [])
            prog.add("%s = 1; %s = !%s;" % (f, f, f), [(f, 0, "u8")])
            # read as a statement, complemented, copied from another field and taken as a value
            prog.add("%s;" % f, [])
            prog.add("(cl, %s);" % f, [])
            prog.add("%s = 1; nd8 = ~%s;" % (f, f), [("nd8", 0xFE, "u8")])
            other = ("ns." if rec != "ns." else "bs.") + name
            prog.add("%s = 1; %s = %s;" % (other, f, other), [(f, 1, "u8")])
            prog.add("%s = 1; nd8 = (%s = %s);" % (other, f, other), [("nd8", 1, "u8"), (f, 1, "u8")])
            if width == 1:
                # a one-bit field set from another's negation or complement
                for form in ("!", "~"):
                    prog.add("%s = 1; %s = %s%s;" % (other, f, form, other), [(f, 0, "u8")])
                    prog.add("%s = 0; ns.f4 = (%s = %s%s);" % (other, f, form, other),
                             [(f, 1, "u8"), ("ns.f4", 1, "u8")])
                # and from two of them, of another in data or in program memory (whose f1 is 1)
                for form, value in (("!!", 1), ("~!", 1), ("!~", 0)):
                    for src in (other, "rs." + name, "(*rsp)." + name):
                        prog.add("%s = 1; %s = %s%s;" % (other, f, form, src), [(f, value, "u8")])
            # changed in place by a byte in each place
            for op in ("+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"):
                for text, value in (("cn", prog.values["cn"]), ("cl", prog.values["cl"]), ("bi", 1), ("i", 1)):
                    if (op in ("<<", ">>") and value >= 8) or (op in ("/", "%") and value == 0):
                        continue
                    result = apply(op, 1, value, "u16") & top
                    prog.add("%s = 1; %s %s= %s;" % (f, f, op, text), [(f, result, "u8")])
    if TYPES[t][0] == 8 and not TYPES[t][1]:
        s_signed_fields(prog)
    s_records_taken(prog)
    if TYPES[t][0] == 8 and not TYPES[t][1]:
        s_field_values(prog)
    # a local structure of five bytes or more assigned another's, its value taken
    if TYPES[t][0] >= 24:
        prog.add("ls2.m = b1; bsx = (ls = ls2);", [("bsx.m", start), ("ls.m", start)])
        # and its first byte read from the value of a comma expression
        prog.add("ls.pad = 7; bd8 = (cl, ls).pad;", [("bd8", 7, "u8")])


def s_field_values(prog):
    """The value of an assignment to a bit field in every place of a
    structure, from the field of a near structure, from another
    assignment's of a constant, and (one-bit fields) from a field in
    program memory negated or complemented."""
    for rec in RECORDS:
        for name, width in FIELDS.items():
            f = rec + name
            top = (1 << width) - 1
            other = ("ns." if rec != "ns." else "bs.") + name
            prog.add("nw.r.%s = 1; nd8 = (%s = nw.r.%s);" % (name, f, name), [("nd8", 1, "u8"), (f, 1, "u8")])
            prog.add("nd8 = (%s = (%s = %d));" % (f, other, top), [("nd8", top, "u8"), (f, top, "u8"),
                                                                   (other, top, "u8")])
            if width != 1:
                continue
            # rs.f1 and rsa[1].f1 are 1
            for form in ("!", "~"):
                for src in ("rs." + name, "(*rsp)." + name):
                    prog.add("ns.f4 = 9; ns.f4 = (%s = %s%s);" % (f, form, src), [(f, 0, "u8"), ("ns.f4", 0, "u8")])


# The places of a structure with signed bit fields: near, banked, local and
# through a pointer; the fields and their widths.
SIGNED_RECORDS = ["nss.", "bss.", "lss.", "ssp->"]
SIGNED_FIELDS = {"s1": 1, "s3": 3, "s4": 4}


def s_signed_field(value, width):
    """value cut to a signed bit field of the width."""
    value &= (1 << width) - 1
    return value - (1 << width) if value >= 1 << (width - 1) else value


def s_signed_fields(prog):
    """Signed bit fields of three and four bits in every place of a
    structure changed in place by a signed byte, of either sign, in each
    place, each followed by its check."""
    prog.signed_fields = True
    for rec in SIGNED_RECORDS:
        for name, width in SIGNED_FIELDS.items():
            f = rec + name
            for op in ("+", "-", "*", "/", "%"):
                for text, value in (("bsc", -2), ("lsc", 2)):
                    result = apply(op, s_signed_field(3, width), value, "s8")
                    prog.add("%s = 3; %s %s= %s;" % (f, f, op, text), [(f, s_signed_field(result, width), "s8")])
            # read back widened with its sign and cut to a byte
            prog.add("%s = -1; nd8 = (unsigned char)(int)%s;" % (f, f), [("nd8", 0xFF, "u8")])


# The places of a structure in program memory: a constant, an element of a
# constant table at a variable index and the target of a pointer; each
# with the name of the value its member m holds.
ROM_RECORDS = {"rs": "rs", "rsa[i]": "rsa", "(*rsp)": "rsa"}
# The values the fields of a structure in program memory hold.
ROM_FIELDS = {"f1": 1, "f3": 5, "f4": 9}


def s_records_taken(prog):
    """A structure as a value: the value of a comma expression and of a
    conditional, read as a statement of its own, a call's result, copied
    whole, and its member read from each of those; and the structures in
    program memory, their members and bit fields read into each
    destination, compared and tested."""
    t = prog.t
    start = prog.values["b1"]
    dests = list(DESTS.values())
    for rec in RECORDS:
        base = "(*sp)" if rec == "sp->" else rec[:-1]
        m = rec + "m"
        dest = dests[len(prog.statements) % len(dests)]
        prog.add("%s = b1; %s = (cl, %s).m;" % (m, dest, base), [(dest, start)])
        prog.add("%s = b1; (cl, %s).m;" % (m, base), [])
        prog.add("%s;" % m, [])
        prog.add("(cl, %s);" % base, [])
        prog.add("%s;" % base, [])
        if base != "bs":
            prog.add("%s = b1; bs = (cl, %s);" % (m, base), [("bs.m", start)])
        other = "bs" if base != "bs" else "ns"
        cn, cl = prog.values["cn"], prog.values["cl"]
        for cond, holds in (("cl", cl != 0), ("!cl", cl == 0), ("cn < cl", cn < cl), ("cn >= cl", cn >= cl)):
            prog.add("%s = b1; %s.m = l1; bsx = %s ? %s : %s;" % (m, other, cond, base, other),
                     [("bsx.m", start if holds else prog.values["l1"])])
            prog.add("%s = b1; %s.m = l1; ns = %s ? %s : %s;" % (m, other, cond, other, base),
                     [("ns.m", prog.values["l1"] if holds else start)])
    prog.add("bsx.m = b1; %s = g0().m;" % dests[len(prog.statements) % len(dests)],
             [(dests[len(prog.statements) % len(dests)], start)])
    for dest in dests:
        prog.add("bsx.m = b1; %s = g0().m;" % dest, [(dest, start)])
    prog.add("g0();", [])
    for fp in ("gn", "gb"):
        for dest in dests:
            prog.add("bsx.m = b1; %s = %s().m;" % (dest, fp), [(dest, start)])
        prog.add("%s();" % fp, [])
        prog.add("bsx.m = b1; bs = %s();" % fp, [("bs.m", start)])
        prog.add("bsx.m = b1; ns = (*%s)();" % fp, [("ns.m", start)])
    prog.add("bsx.m = b1; ls = g0();", [("ls.m", start)])
    # a structure assignment's value assigned again
    places = {"ns": "ns.m", "bs": "bs.m", "ls": "ls.m", "*sp": "sp->m"}
    for inner in places:
        for src in places:
            if src == inner:
                continue
            outer = next(p for p in places if p not in (inner, src))
            prog.add("%s = l1; %s = b1; %s = (%s = %s);" % (places[outer], places[src], outer, inner, src),
                     [(places[outer], start), (places[inner], start)])
    # a structure as a member of another
    for base in ("nw", "bw"):
        dest = dests[len(prog.statements) % len(dests)]
        prog.add("%s.r.m = b1; bsx = %s.r; %s = bsx.m;" % (base, base, dest), [(dest, start)])
        prog.add("%s.r.m = b1; bsx = (cl, %s).r; %s = bsx.m;" % (base, base, dest), [(dest, start)])
        prog.add("%s.r.m = b1; %s = (cl, %s).r.m;" % (base, dest, base), [(dest, start)])
        prog.add("%s.r = ns;" % base, [])
        prog.add("%s.r;" % base, [])
        prog.add("(cl, %s).r;" % base, [])
    for dest in dests:
        prog.add("bsx = rw.r; %s = bsx.m;" % dest, [(dest, prog.values["rs"])])
        prog.add("bsx = (cl, rw).r; %s = bsx.m;" % dest, [(dest, prog.values["rs"])])
        prog.add("%s = (cl, rw).r.m;" % dest, [(dest, prog.values["rs"])])
    prog.add("rw.r;", [])
    prog.add("(cl, rw).r;", [])
    prog.add("ns = rw.r;", [("ns.m", prog.values["rs"])])
    prog.add("ls = (cl, rw).r;", [("ls.m", prog.values["rs"])])
    for base, of in ROM_RECORDS.items():
        value = prog.values[of]
        for dest in dests:
            prog.add("%s = %s.m;" % (dest, base), [(dest, value)])
            prog.add("%s = (cl, %s).m;" % (dest, base), [(dest, value)])
        prog.add("%s.m;" % base, [])
        prog.add("(cl, %s).m;" % base, [])
        prog.add("(cl, %s);" % base, [])
        prog.add("%s;" % base, [])
        prog.add("bs = %s;" % base, [("bs.m", value)])
        prog.add("ns = (cl, %s);" % base, [("ns.m", value)])
        prog.add("ls = %s;" % base, [("ls.m", value)])
        prog.add("*sp = (cl, %s);" % base, [("sp->m", value)])
        # a conditional of structures in program memory is copied into data
        # memory, and its member read from the copy
        cl = prog.values["cl"]
        for dest in dests:
            prog.add("%s = (cl ? %s : rs).m;" % (dest, base), [(dest, value if cl else prog.values["rs"])])
            prog.add("%s = (!cl ? rs : %s).m;" % (dest, base), [(dest, value if cl else prog.values["rs"])])
        prog.add("(cl ? %s : rs).m;" % base, [])
        if base == "rs":
            prog.add("%s = (cl, &rs)->m;" % dests[len(prog.statements) % len(dests)],
                     [(dests[len(prog.statements) % len(dests)], value)])
        if base == "rs":
            for dest in dests:
                prog.add("%s = (cl ? rk0 : rk1).m;" % dest, [(dest, prog.values["rs" if cl else "rsa"])])
        prog.add("bsx = cl ? %s : rs; %s = bsx.m;" % (base, dests[0]), [(dests[0], value if cl else
                                                                          prog.values["rs"])])
        for op in ("+", "-", "&", "|", "^"):
            dest = dests[len(prog.statements) % len(dests)]
            prog.add("%s = %s.m %s l1;" % (dest, base, op), [(dest, apply(op, value, prog.values["l1"], t))])
        for op in COMPARES:
            for k in sorted({0, 1, value}):
                holds = compare(op, value, k)
                prog.add("if (%s(%s.m %s %s)) return {n};" % ("!" if holds else "", base, op, literal(k, t)), [])
        if TYPES[t][0] != 8 or TYPES[t][1]:
            continue
        for name, field in ROM_FIELDS.items():
            f = "%s.%s" % (base, name)
            for dest in ("nd8", "bd8", "ld8"):
                prog.add("%s = %s;" % (dest, f), [(dest, field, "u8")])
            prog.add("nd8 = !%s;" % f, [("nd8", 0, "u8")])
            prog.add("nd8 = ~%s;" % f, [("nd8", ~field & 0xFF, "u8")])
            prog.add("nd8 = %s + 1;" % f, [("nd8", field + 1, "u8")])
            prog.add("%s;" % f, [])
            prog.add("(cl, %s);" % f, [])
            prog.add("if (!%s) return {n};" % f, [])
            prog.add("if (!!!%s) return {n};" % f, [])
            prog.add("if (%s != %d) return {n};" % (f, field), [])
            prog.add("if (%s == %d) return {n};" % (f, field ^ 1), [])


# The places a shift count is read from: a banked, a near and a local byte.
COUNTS = ["bc", "nc", "lc"]


def s_counts(prog):
    """S << C and S >> C for every left operand and each place of the count
    C, into the destinations in turn, and L <<= C, L >>= C in place."""
    t = prog.t
    prog.counts = True
    start = prog.values["b1"]
    dests = list(DESTS.values())
    for op in ("<<", ">>"):
        for left in list(SOURCES.values()) + derived(t):
            for count in COUNTS:
                result = apply(op, prog.value_of(left), COUNT(t), t)
                if result is None:
                    continue
                # a value read through a pointer into every destination, the rest in turn
                for dest in dests if left in ("*p", "*rp") else [dests[len(prog.statements) % len(dests)]]:
                    prog.add("%s = %s %s %s;" % (dest, left, op, count), [(dest, result)])
        for lv in LVALUES.values():
            for count in COUNTS:
                result = apply(op, start, COUNT(t), t)
                if result is not None:
                    prog.add("%s = b1; %s %s= %s;" % (lv, lv, op, count), [(lv, result)])


def s_unary(prog):
    """~S, -S and !S for every operand into every destination (in turn but
    at 16 bits), ~S cut to a byte, and each as a condition."""
    t = prog.t
    rotate = TYPES[t][0] != 16
    for text in list(SOURCES.values()) + derived(t):
        a = prog.value_of(text)
        for op, value in (("~", norm(~a, t)), ("-", norm(-a, t)), ("!", 0 if a else 1)):
            for left, dest in s_pairs(prog, [text], rotate):
                prog.add("%s = %s%s;" % (dest, op, left), [(dest, value)])
            prog.add("if (%s(T)(%s%s)) return {n};" % ("!" if value else "", op, text), [])
        if TYPES[t][0] > 8:
            d8 = ["nd8", "bd8", "ld8"][len(prog.statements) % 3]
            prog.add("%s = (unsigned char)~%s;" % (d8, text), [(d8, ~a & 0xFF, "u8")])
            prog.add("%s = (unsigned char)-%s;" % (d8, text), [(d8, -a & 0xFF, "u8")])
    # a byte sum or product (in W or PRODL) widened with its sign and complemented
    if TYPES[t][0] > 8 and TYPES[t][1]:
        cn, cl = prog.values["cn"], prog.values["cl"]
        for text, byte in (("(cn + cl)", cn + cl), ("(cn * cl)", cn * cl)):
            for dest in DESTS.values():
                prog.add("%s = ~(T)(signed char)%s;" % (dest, text), [(dest, norm(~norm(byte, "s8"), t))])


def s_incvalues(prog):
    """The value of ++L, --L, L++ and L-- for every place changed, stored
    into each other destination."""
    t = prog.t
    start = prog.values["b1"]
    for lv in LVALUES.values():
        for form, delta, post in (("++%s", 1, False), ("--%s", -1, False), ("(%s)++", 1, True), ("(%s)--", -1, True)):
            changed = norm(start + delta, t)
            for dest in DESTS.values():
                if dest != lv:
                    prog.add("%s = b1; %s = %s;" % (lv, dest, form % lv),
                             [(dest, start if post else changed), (lv, changed)])
    # the value of a compound assignment, among them those known whatever L holds
    ones = norm(-1, t)
    for lv in LVALUES.values():
        for op, k in (("&", 0), ("|", ones), ("&", ones), ("|", 0), ("^", 0), ("+", 1), ("-", 1), ("^", ones)):
            for dest in DESTS.values():
                if dest != lv:
                    result = apply(op, start, k, t)
                    prog.add("%s = b1; %s = (%s %s= %s);" % (lv, dest, lv, op, literal(k, t)),
                             [(dest, result), (lv, result)])
    # a byte's value known whatever it holds, stored into the other access-bank byte
    if t == "u8":
        for op, k in (("&", 0), ("|", ones)):
            result = apply(op, start, k, t)
            prog.add("nd = b1; nd8 = (nd %s= %s);" % (op, literal(k, t)), [("nd8", result), ("nd", result)])


def s_switch(prog):
    """A switch on every operand: cases around its value, sparse and
    dense, the value met by a case and by none."""
    t = prog.t
    dests = list(DESTS.values())
    for text in list(SOURCES.values()) + derived(t):
        a = prog.value_of(text)
        for cases in ([a, norm(a + 1, t), norm(a + 2, t), norm(a + 3, t)], [norm(a ^ 0x100, t), a, norm(a ^ 1, t)],
                      [norm(a + 1, t), norm(a + 2, t), norm(a - 1, t)]):
            dest = dests[len(prog.statements) % len(dests)]
            cases = list(dict.fromkeys(cases))
            arms = " ".join("case %s: %s = %d; break;" % (literal(k, t), dest, n + 1) for n, k in enumerate(cases))
            hit = cases.index(a) + 1 if a in cases else 9
            prog.add("switch (%s) { %s default: %s = 9; }" % (text, arms, dest), [(dest, hit)])


# The floating-point places changed in place: near, banked, local, through
# a pointer and an element at a variable index.
FLOATS = ["fn", "fb", "fl", "*fp", "fa[i]"]
# An unsigned 24-bit value that a float holds exactly, past 16 bits.
FLOAT_W24 = 0x12345


def s_floats(prog):
    """Compound assignments of floating-point values (all exact in binary)
    in every place, by a value and by a constant, and ++ and --, each
    followed by its check."""
    prog.floats = True
    for lv in FLOATS:
        for op, by_var, by_const in (("+", "3.5", "2.75"), ("-", "-0.5", "0.25"), ("*", "3.0", "1.875"),
                                     ("/", "0.75", "1.2")):
            prog.add("%s = 1.5; %s %s= fb1; if (%s != %s) return {n};" % (lv, lv, op, lv, by_var), [])
            if op != "/":
                prog.add("%s = 1.5; %s %s= 1.25; if (%s != %s) return {n};" % (lv, lv, op, lv, by_const), [])
        for form, value in (("++%s", "2.5"), ("--%s", "0.5"), ("(%s)++", "2.5"), ("(%s)--", "0.5")):
            prog.add("%s = 1.5; %s; if (%s != %s) return {n};" % (lv, form % lv, lv, value), [])
            prog.add("%s = 1.5; fb = %s; if (%s != %s) return {n};" % (lv, form % lv, lv, value), [])
    # an unsigned 24-bit value converted, read from its place and computed first
    for text, value in (("fw24", FLOAT_W24), ("(unsigned short long)(fw24 + 1)", FLOAT_W24 + 1)):
        for lv in FLOATS:
            prog.add("%s = %s; if (%s != %d.0) return {n};" % (lv, text, lv, value), [])


def s_mixed(prog):
    """L op= N with N an unsigned operand narrower than L (a byte in each
    place, a banked 16- and 24-bit value), widened to L's type before the
    operation, for every place changed."""
    t = prog.t
    prog.narrow = True
    start = prog.values["b1"]
    narrow = [("cn", prog.values["cn"]), ("cl", prog.values["cl"]), ("bcl", prog.values["cl"])]
    narrow += [(name, prog.values[of]) for name, of, bits in (("bw16", "w16", 16), ("bw24", "w24", 24))
               if bits < TYPES[t][0]]
    for op in ("+", "-", "&", "|", "^"):
        for lv in LVALUES.values():
            for text, value in narrow:
                prog.add("%s = b1; %s %s= %s;" % (lv, lv, op, text), [(lv, apply(op, start, value, t))])
    # a constant's value taken from an assignment or a comma expression and cut to a narrower type
    k = norm(0x12345678, t)
    for dest, cast, of in (("nd8", "unsigned char", "u8"), ("bd8", "unsigned char", "u8"),
                           ("bw16", "unsigned int", "u16"), ("bw24", "unsigned short long", "u24")):
        if TYPES[of][0] >= TYPES[t][0]:
            continue
        for inner in DESTS.values():
            prog.add("%s = (%s)(%s = %s);" % (dest, cast, inner, literal(k, t)),
                     [(dest, norm(k, of), of), (inner, k)])
        prog.add("%s = (%s)(cl, %s);" % (dest, cast, literal(k, t)), [(dest, norm(k, of), of)])


def s_rom_writes(prog):
    """Increments and decrements of objects in program memory (a float, a
    value of type T, bit fields of one and three bits), as statements and
    as values stored into each destination. What program memory holds
    after a table write depends on the device, so no check follows them:
    they only have to run through. The members of a structure's value
    stored into program memory are that of the structure stored, which
    the checks read."""
    prog.rom_writes = True
    forms = ("++%s", "--%s", "%s++", "%s--")
    for obj, dests in (("rwf", ["fd"]), ("rwi", list(DESTS.values())), ("rwb.f1", ["nd8", "bd8", "ld8"]),
                       ("rwb.f3", ["nd8", "bd8", "ld8"])):
        for form in forms:
            prog.add((form % obj) + ";", [])
            for dest in dests:
                prog.add("%s = %s;" % (dest, form % obj), [])
    for op in ("+", "-", "&", "|", "^", "<<", ">>", "*", "/"):
        for k in (0, 1, 2, 0xFF):
            if op in ("<<", ">>") and k >= 8 or op == "/" and k == 0:
                continue
            prog.add("rwc %s= %d;" % (op, k), [])
            prog.add("nd8 = (rwc %s= %d);" % (op, k), [])
            prog.add("bd8 = (rwc %s= %d);" % (op, k), [])
            prog.add("rwc %s= cn;" % op, [])
    # a volatile target keeps the sum and the mask that add nothing
    for op in ("+", "^"):
        prog.add("rwv %s= 0;" % op, [])
        prog.add("nd8 = (rwv %s= 0);" % op, [])
        prog.add("bd8 = (rwv %s= 0);" % op, [])
    # each member of a structure stored into program memory, read from the
    # value stored, a member as wide as each value and a structure
    for src in ("nrw", "brw"):
        for member, dest, value, of in (("c", "bd8", 0x5A, "u8"), ("a", "bd", 0xA713, "u16"),
                                        ("b", "rw24", 0x13FE81, "u24"), ("d", "rw32", 0xFE813C07, "u32"),
                                        ("x", "rwx", 0x66, "u8")):
            sets = "%s.%s = %d;" % (src, "x.t" if member == "x" else member, value)
            read = "rwx.t" if member == "x" else dest
            prog.add("%s %s = (rwr = %s).%s;" % (sets, dest, src, member), [(read, value, of)])
    for f in ("rwb.f1", "rwb.f3"):
        for op in ("+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"):
            for text in ("cn", "bd8", "ld8"):
                prog.add("%s = 3; %s %s= %s;" % (text, f, op, text), [])


# The conditions a conditional expression takes, each a compare of the
# program's values or a test (with whether it holds, given the values).
def s_conditions(prog):
    out = []
    pairs = [("n0", "n1"), ("b0", "b1"), ("l0", "l1"), ("p0", "p1"), ("*p", "p[1]")]
    for n, (x, y) in enumerate(pairs):
        for op in COMPARES:
            out.append(("%s %s %s" % (x, op, y), compare(op, prog.value_of(x), prog.value_of(y))))
    out += [("cn < cl", prog.values["cn"] < prog.values["cl"]), ("cn >= cl", prog.values["cn"] >= prog.values["cl"]),
            ("cl", prog.values["cl"] != 0), ("!cl", prog.values["cl"] == 0), ("b0", prog.values["b0"] != 0),
            ("!b0", prog.values["b0"] == 0)]
    return out


def s_conditional(prog):
    """D = C ? S : K, C ? K : S and C ? S1 : S2 into each destination for
    each condition, the arms from each place and constants, and a
    conditional read as a statement."""
    t = prog.t
    dests = list(DESTS.values()) + ["ba[i]"]
    sources = list(SOURCES.values())
    ks = [norm(k, t) for k in (0, 1, -1, 0x80)]
    for n, (cond, holds) in enumerate(s_conditions(prog)):
        for d, dest in enumerate(dests):
            s1 = sources[(n + d) % len(sources)]
            s2 = sources[(n + d + 3) % len(sources)]
            k = ks[(n + d) % len(ks)]
            a, b = prog.value_of(s1), prog.value_of(s2)
            prog.add("%s = (%s) ? %s : %s;" % (dest, cond, s1, literal(k, t)), [(dest, a if holds else k)])
            prog.add("%s = (%s) ? %s : %s;" % (dest, cond, literal(k, t), s1), [(dest, k if holds else a)])
            prog.add("%s = (%s) ? %s : %s;" % (dest, cond, s1, s2), [(dest, a if holds else b)])
            k2 = ks[(n + d + 1) % len(ks)]
            prog.add("%s = (%s) ? %s : %s;" % (dest, cond, literal(k, t), literal(k2, t)),
                     [(dest, k if holds else k2)])
        s1 = sources[n % len(sources)]
        prog.add("(%s) ? %s : %s;" % (cond, s1, literal(ks[n % len(ks)], t)), [])


def s_calls(prog):
    """Calls through function pointers (without parameters, which a
    function pointer may not have under static parameters) in the access
    bank and in a bank, whose result is stored into each destination,
    compared, operated on and dropped, and calls without a value."""
    t = prog.t
    prog.calls = True
    value = prog.values["b0"]
    for fp in ("nf", "bf"):
        for dest in DESTS.values():
            prog.add("%s = %s();" % (dest, fp), [(dest, value)])
        prog.add("%s();" % fp, [])
        prog.add("if (%s() != %s) return {n};" % (fp, literal(value, t)), [])
        for op in ("+", "^"):
            prog.add("ld = (*%s)() %s l1;" % (fp, op), [("ld", apply(op, value, prog.values["l1"], t))])
    for fp in ("nv", "bv"):
        prog.add("bd8 = 0; %s();" % fp, [("bd8", 7, "u8")])
        prog.add("bd8 = 0; (*%s)();" % fp, [("bd8", 7, "u8")])


def s_operands(prog):
    """The statements of s_derived (wider types), s_cut, s_returns,
    s_member_addresses (once, at the unsigned byte) and s_left_offsets, in
    one program a type."""
    if TYPES[prog.t][0] > 8:
        s_derived(prog)
    s_cut(prog)
    s_returns(prog)
    if prog.t == "u8":
        s_member_addresses(prog)
    s_left_offsets(prog)


def s_reach(prog):
    """Forms the other groups leave out: a program-memory read and a
    structure member in program memory after an assignment, discarded (the
    assignment's code runs); a byte or'ed into 0 from an address computed
    at run time; an address's low byte stored, its value compared with a
    local; a byte of program memory stored into another, its value stored
    again; a word member of a structure of five bytes through a pointer,
    stored 0 or a value; an address stored, and a byte widened and doubled
    stored into a local, their values taken; a byte's product by a constant
    under a mask whose low byte is 0; a far address compared as a signed
    24-bit value with a local; an unsigned byte widened and doubled, then
    added to, into a near word; a near long divided by 256 into a near
    long; a near byte set to 0 or all ones, that value stored into
    another; a byte of program memory read into a near byte, that value
    written back; an address's byte written into program memory through a
    pointer, that value written again; a signed byte read through a
    pointer into a near or a local one, that value compared with a
    local."""
    t = prog.t
    prog.records = True
    cl = prog.values["cl"]
    for text in ("*rp", "rt[1]", "(cl, rs).m", "rs.m"):
        prog.add("(ld8 = bcl, %s);" % text, [("ld8", cl, "u8")])
    prog.add("(ld8 = bcl, rw).r;", [("ld8", cl, "u8")])
    if t == "u8":
        prog.add("ld8 = (T)&bcl; if ((cl > (bd = (T)&bcl)) != (cl > ld8) || bd != ld8) return {n};", [])
    if t == "u8":
        # a byte of program memory stored into another, that value stored
        # again into program memory: unchecked, as in s_rom_writes
        prog.rom_writes = True
        prog.add("rwv = (rwc = rwv);", [])
        prog.add("rwc = (rwv = rwc);", [])
    if t == "u8":
        for k in (0, 0xFF):
            prog.add("nd8 = (nd = %s);" % literal(k, t), [("nd", k), ("nd8", k, "u8")])
        # checked against a read before the write, whatever the write
        # leaves in program memory
        prog.add("ld8 = rwv; rwv = (nd8 = rwv); if (nd8 != ld8) return {n};", [])
        # an address's byte written through a pointer into program memory,
        # that value written again: unchecked, as in s_rom_writes
        prog.add("rwp = &rwv; rwv = (*rwp = (T)&bd8);", [])
    if t == "s8":
        below = int(compare("<", prog.values["l0"], prog.values["pv0"]))
        for dest in ("nd", "ld"):
            prog.add("ld8 = 0; if (l0 < (%s = *p)) ld8 = 1;" % dest, [(dest, prog.values["pv0"]), ("ld8", below, "u8")])
    if TYPES[t][0] == 8:
        for dest in DESTS.values():
            prog.add("%s = (T)(%s | p[i]);" % (dest, literal(0, t)), [(dest, prog.values["pv1"])])
    if TYPES[t][0] == 16:
        prog.word_records = True
        for pointer in ("lwp", "bwp"):
            prog.add("%s->m = %s;" % (pointer, literal(0, t)), [("bwr.m", 0)])
            prog.add("%s->m = b1;" % pointer, [("bwr.m", prog.values["b1"])])
        prog.add("ld = (bd = (T)&bcl) + b1; if (bd != (T)&bcl || ld != (T)((T)&bcl + b1)) return {n};", [])
        # a byte's product by a constant, in the multiplier, tested under a
        # mask whose low byte is 0, the mask on either side
        tripled = norm(prog.values["cn"] * 3, t)
        for mask in (0xFF00, 0x0100):
            held = tripled & mask != 0
            k, product = literal(norm(mask, t), t), "((T)cn * %s)" % literal(3, t)
            for text in ("%s & %s" % (product, k), "%s & %s" % (k, product)):
                prog.add("if (%s(%s)) return {n};" % ("!" if held else "", text), [])
        doubled = norm(prog.values["cn"] * 2, t)
        prog.add("bd = (ld = (T)cn * %s) + b1;" % literal(2, t),
                 [("ld", doubled), ("bd", apply("+", doubled, prog.values["b1"], t))])
    if t == "s24":
        # a far address, as a signed value, compared with a local, both ways
        # round; checked against the same compare of a local that holds it
        prog.far_table = True
        for op in (">", "<"):
            prog.add("ld = (T)rfar; if (((T)rfar %s l0) != (ld %s l0)) return {n};" % (op, op), [])
            prog.add("ld = (T)rfar; if ((l0 %s (T)rfar) != (l0 %s ld)) return {n};" % (op, op), [])
    if t == "u16":
        a = prog.values["cn"]
        for k in (1, 0x100):
            prog.add("nd = (T)cn * 2u + %s;" % literal(k, t), [("nd", norm(a * 2 + k, t))])
    if t == "u32":
        prog.add("nd = n0 / 256ul;", [("nd", apply("/", prog.values["n0"], 256, t))])


SELECTION = os.path.join(HERE, "aimed_extended.select")


def s_table():
    """[(file name, Program)] of every statement of the table."""
    out = []
    for t in TYPES:
        groups = [("shift", ["<<", ">>"], s_binary_constant), ("logic", ["&", "|", "^"], s_binary_constant),
                  ("addsub", ["+", "-"], s_binary_constant), ("muldiv", ["*", "/", "%"], s_binary_constant),
                  ("places", ARITH, s_binary_places), ("taken", ARITH, s_taken),
                  ("compound", ARITH, s_compound),
                  ("compares", COMPARES, lambda prog, ops: s_compares(prog)),
                  ("assign", [], lambda prog, ops: s_assignments(prog)),
                  ("stores", [], lambda prog, ops: s_store_values(prog)),
                  ("discarded", [], lambda prog, ops: s_discarded(prog)),
                  ("members", [], lambda prog, ops: s_members(prog)),
                  ("cond", [], lambda prog, ops: s_conditional(prog)),
                  ("calls", [], lambda prog, ops: s_calls(prog))]
        if TYPES[t][0] > 8:
            groups.append(("mixed", [], lambda prog, ops: s_mixed(prog)))
        groups.append(("operands", [], lambda prog, ops: s_operands(prog)))
        groups += [("counts", [], lambda prog, ops: s_counts(prog)), ("unary", [], lambda prog, ops: s_unary(prog)),
                   ("incvalue", [], lambda prog, ops: s_incvalues(prog)),
                   ("switch", [], lambda prog, ops: s_switch(prog)),
                   ("reach", [], lambda prog, ops: s_reach(prog))]
        if t == "u16":
            groups += [("romwrite", [], lambda prog, ops: s_rom_writes(prog)),
                       ("float", [], lambda prog, ops: s_floats(prog))]
        if TYPES[t][0] > 8:
            groups.append(("widened", ["+", "-", "&", "|", "^", "*"], s_widened))
        for topic, ops, build in groups:
            prog = Program("%s %s" % (TYPES[t][2], topic), t, random.Random("%s-%s" % (t, topic)))
            build(prog, ops)
            out.append(("aimed_%s_%s.c" % (topic, t), prog))
    return out


def read_selection(path=SELECTION):
    """{program: {statement}} of the statements kept."""
    kept = {}
    with open(path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, text = line.rstrip("\n").split("\t")
                kept.setdefault(name, set()).add(text)
    return kept


# Statements one program holds at most (a code section holds at most 65535
# line numbers).
PART = 1000


def s_parts(selection, table=None):
    """[(file name, table name, source)]: the table's statements that the
    selection keeps (all of them with {"*"}), in programs of at most PART;
    of s_table() unless `table` is given (whose programs it cuts)."""
    kept = read_selection() if selection is None else selection
    out = []
    for name, prog in s_table() if table is None else table:
        statements = [s for s in prog.statements if kept == {"*"} or s[0] in kept.get(name, ())]
        parts = [statements[k:k + PART] for k in range(0, len(statements), PART)]
        for n, part in enumerate(parts):
            prog.statements = part
            out.append((name if len(parts) == 1 else name[:-2] + "_%d.c" % (n + 1), name, prog.emit()))
    return out


def programs(selection=None):
    """[(file name, source)] of the aimed programs (see s_parts)."""
    return [(name, source) for name, _, source in s_parts(selection)]


# The option sets the selection compiles the table with: the default and
# those that build other trees (24-bit program-memory pointers, integer
# promotion).
SELECT_OPTIONS = [[], ["-ml"], ["-Oi+"]]
# A rule run on the bench is an item of the selection apart from the rule
# reduced: its number plus RAN (rule numbers take 16 bits).
RAN = 1 << 16


def s_reduced_by_line(build, name, source, options=()):
    """{line: {rule}} of a compilation by krcc-extended -x with the options,
    and for each line of which an instruction ran on the bench, its rules
    plus RAN as well."""
    with tempfile.TemporaryDirectory(prefix="kraimed") as workdir:
        with open(os.path.join(workdir, name), "w") as f:
            f.write(source)
        ran = subprocess.run([os.path.join(build, "bin", "krcc-extended"), name, "-x", "-fo=p.o"] + list(options),
                             cwd=workdir,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if ran.returncode != 0:
            raise RuntimeError("krcc-extended %s: status %d" % (name, ran.returncode))
        bench = subprocess.run([os.path.join(build, "tests", "bin", "random_bench_run"), "--executed", "p.o"],
                               cwd=workdir, capture_output=True, text=True)
    by_line = traces.rules_by_line(ran.stdout)
    for line in bench.stdout.splitlines():
        words = line.split()
        if len(words) >= 2 and words[:2] == ["p.o", "executed"]:
            for place in words[2:]:
                file, _, number = place.rpartition(":")
                if file == name and int(number) in by_line:
                    by_line[int(number)] |= {rule + RAN for rule in by_line[int(number)] if rule < RAN}
    return by_line


RETURNING_HEAD = re.compile(r"static .* (\w+)\(")
OWN_CHECK = re.compile(r"\breturn \d+;")


def s_fewest(candidates):
    """The candidates (name, statement, {item}) chosen greedily, the most
    new items first and the earliest of those tied, until none adds an
    item: ([chosen], {item} they hold). A candidate's count of new items
    only falls as items are taken, so the counts are kept in a heap and
    only the best one's is brought up to date, until it stays the best."""
    masks = [sum(1 << rule for rule in rules) for _, _, rules in candidates]
    heap = [(-mask.bit_count(), k) for k, mask in enumerate(masks)]
    heapq.heapify(heap)
    reduced, chosen = 0, []
    while heap:
        count, k = heapq.heappop(heap)
        new = (masks[k] & ~reduced).bit_count()
        if not new:
            continue
        if new != -count:
            heapq.heappush(heap, (-new, k))
            continue
        reduced |= masks[k]
        chosen.append(candidates[k])
    return chosen, set().union(*(rules for _, _, rules in chosen))


def s_candidates(build, jobs, statements_of, parts):
    """[(table name, statement, {rule})] of each statement of the parts
    (of s_parts) compiled with -x in each of SELECT_OPTIONS (with the rules
    run plus RAN, s_reduced_by_line), with the rules of the returning
    functions it calls; statements_of gives the texts of
    each program's statements, {table name: {statement}}."""
    candidates = []
    runs = [(part, options) for part in parts for options in SELECT_OPTIONS]
    merged = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for (part, _), by_line in zip(runs, pool.map(lambda r: s_reduced_by_line(build, r[0][0], r[0][2], r[1]),
                                                     runs)):
            lines = merged.setdefault(part[0], {})
            for number, rules in by_line.items():
                lines.setdefault(number, set()).update(rules)
        for file, name, source in parts:
            by_line = merged[file]
            lines = source.splitlines()
            statements = statements_of[name]
            bodies, inside = {}, None
            for number, line in enumerate(lines, 1):
                m = RETURNING_HEAD.match(line)
                inside = m.group(1) if m and m.group(1) in RETURNING else inside if line != "}" else None
                if inside:
                    bodies.setdefault(inside, set()).update(by_line.get(number, ()))
            for number, rules in by_line.items():
                # a statement's own check is numbered where the program is written
                text = OWN_CHECK.sub("return {n};", lines[number - 1].strip())
                if text in statements:
                    called = [bodies[f] for f in bodies if f + "(" in text]
                    candidates.append((name, text, rules.union(*called)))
    return candidates


def select(build, jobs):
    """Writes the selection: of the whole table compiled with -x in each
    of SELECT_OPTIONS and run on the bench, the fewest statements (chosen
    greedily, the most new items first) that reduce every rule the table
    reduces and run every rule it runs."""
    table = s_table()
    # taken before s_parts cuts the programs into parts
    statements_of = {name: {text for text, _ in prog.statements} for name, prog in table}
    candidates = s_candidates(build, jobs, statements_of, s_parts({"*"}, table))
    chosen, items = s_fewest(candidates)
    reduced = {item for item in items if item < RAN}
    with open(SELECTION + ".tmp", "w") as f:
        f.write("# The statements of aimed_extended.py's table that its programs keep:\n"
                "# the fewest that reduce every rule the whole table reduces (%d rules)\n"
                "# and run every rule it runs on the bench (%d rules).\n"
                "# Written by aimed_extended.py --select; program, tab, statement.\n" % (len(reduced),
                                                                                     len(items) - len(reduced)))
        for name, text, _ in sorted(chosen):
            f.write("%s\t%s\n" % (name, text))
    os.replace(SELECTION + ".tmp", SELECTION)
    return len(chosen), len(reduced)


def s_check(build, name, source):
    with tempfile.TemporaryDirectory(prefix="kraimed") as workdir:
        outcomes = random_check.run_source(build, source, random_check.configurations(False), workdir)
    return name, {c: o for c, o in outcomes.items() if o != "0"}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--keep", default="", help="write the programs into this folder")
    ap.add_argument("--only", default="*", help="the programs whose names match")
    ap.add_argument("--whole", action="store_true", help="every statement of the table, not the selection")
    ap.add_argument("--select", action="store_true", help="write the selection anew")
    args = ap.parse_args(argv)
    build = os.path.abspath(args.build)
    if args.select:
        statements, rules = select(build, args.jobs)
        print("selected %d statements reducing %d rules" % (statements, rules))
        return 0
    chosen = [(n, s) for n, s in programs({"*"} if args.whole else None) if fnmatch.fnmatch(n, args.only)]
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        for name, source in chosen:
            with open(os.path.join(args.keep, name), "w") as f:
                f.write(source)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, bad in pool.map(lambda p: s_check(build, *p), chosen):
            for config, outcome in sorted(bad.items()):
                print("%s: %s: %s" % (name, random_check.label(config), outcome), flush=True)
            failed += bool(bad)
    print("%d aimed programs, %d configurations each, %d failed" % (len(chosen), len(random_check.configurations(False)),
                                                                   failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
