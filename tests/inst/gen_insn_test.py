#!/usr/bin/env python3
"""The instruction-description generator accepts the real description file
and refuses broken copies of it.

Usage: gen_insn_test.py GENERATOR DESCRIPTION TYPES PATTERNS WORKDIR
Each case edits one line of a copy of the description and expects the
generator to fail with status 1, name the fault and write nothing.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from generator_refusals import refusal_problems  # noqa: E402

GENERATOR, DESCRIPTION, TYPES, PATTERNS, WORK = sys.argv[1:6]


def line_of(text, name):
    return re.search(r"^%s .*$" % re.escape(name), text, re.M).group(0)


def column(text, name, index, value):
    """Sets one blank-separated column of an instruction's line."""
    line = line_of(text, name)
    cols = line.split()
    cols[index] = value
    return text.replace(line, " ".join(cols), 1)


CASES = [
    # (what is broken, edit, message the generator must print)
    ("line missing", lambda t: t.replace(line_of(t, "MOVF") + "\n", ""), "no line for MOVF"),
    ("line twice", lambda t: t + line_of(t, "MOVF") + "\n", "second line for MOVF"),
    ("unknown mnemonic", lambda t: t + line_of(t, "MOVF").replace("MOVF", "MOVQ", 1) + "\n", "unknown instruction type MOVQ"),
    ("column missing", lambda t: column(t, "NOP", 8, ""), "expected 9 columns"),
    ("opcode differs from the library", lambda t: column(t, "ADDLW", 1, "0x0E00"), "the pattern row says 0x0F00"),
    ("value outside its mask", lambda t: column(t, "NOP", 1, "0x10000"), "16-bit word inside its mask"),
    ("field moved", lambda t: column(t, "BTG", 5, "f:7-0,b:10-9,a:8"), "operand 2: field differs"),
    ("field over the opcode", lambda t: column(t, "BTG", 5, "f:7-0,b:12-9,a:8"), "overlaps the opcode"),
    ("role differs", lambda t: column(t, "MOVLW", 5, "n:7-0"), "role n, the pattern row says k"),
    ("unknown role", lambda t: column(t, "MOVLW", 5, "q:7-0"), "bad operand q:7-0"),
    ("operand missing", lambda t: column(t, "MOVWF", 5, "f:7-0"), "operand 2: present on one side only"),
    ("extended flag", lambda t: column(t, "PUSHL", 4, "base"), "extended set differs"),
    ("second word without its operand", lambda t: column(t, "GOTO", 5, "t:7-0"), "exactly one operand that the second word carries"),
    ("unknown effect", lambda t: column(t, "MOVF", 7, "D,Z,N,Q"), "unknown effect Q"),
    ("destination without d", lambda t: column(t, "SETF", 7, "D"), "effect D without a d operand"),
    ("effect twice", lambda t: column(t, "MOVF", 7, "D,Z,Z"), "an effect listed twice"),
    ("unknown flow", lambda t: column(t, "BRA", 8, "jump"), "unknown flow jump"),
]


def run(description, out):
    return subprocess.run([sys.executable, "-B", GENERATOR, description, "--types", TYPES, "--patterns", PATTERNS,
                           "--out", out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main():
    os.makedirs(WORK, exist_ok=True)
    with open(DESCRIPTION, encoding="ascii") as stream:
        original = stream.read()
    out = os.path.join(WORK, "desc.cpp")
    failures = 0
    if os.path.exists(out):
        os.remove(out)
    result = run(DESCRIPTION, out)
    if result.returncode != 0 or not os.path.exists(out):
        print("FAIL: the real description is refused:\n" + result.stderr)
        failures += 1
    if os.path.exists(out):
        os.remove(out)
    for what, edit, message in CASES:
        broken = os.path.join(WORK, "broken.insn")
        with open(broken, "w", encoding="ascii") as stream:
            stream.write(edit(original))
        result = run(broken, out)
        problems = refusal_problems(result, message, "broken.insn", [out])
        if problems:
            failures += 1
            print("FAIL: %s: %s\n%s" % (what, "; ".join(problems), result.stderr))
        else:
            print("ok: %s" % what)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
