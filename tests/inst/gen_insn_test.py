#!/usr/bin/env python3
"""The instruction-description generator accepts the real description file
and refuses broken copies of it.

Usage: gen_insn_test.py GENERATOR DESCRIPTION TYPES RELOCATIONS WORKDIR
Each case edits a copy of the description and expects the generator to fail
with status 1, name the fault and write nothing.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from generator_refusals import check_generator  # noqa: E402

GENERATOR, DESCRIPTION, TYPES, RELOCATIONS, WORK = sys.argv[1:6]


def section(text, family):
    """The span of a family's section: from its header to the next one."""
    start = text.index("family %s " % family)
    following = text.find("\nfamily ", start + 1)
    return start, len(text) if following < 0 else following


def line_of(text, name, family="KRENH"):
    start, end = section(text, family)
    return re.search(r"^%s .*$" % re.escape(name), text[start:end], re.M).group(0)


def in_family(text, family, edit):
    """Applies `edit` to one family's section only."""
    start, end = section(text, family)
    return text[:start] + edit(text[start:end]) + text[end:]


def column(text, name, index, value, family="KRENH"):
    """Sets one blank-separated column of an instruction's line."""
    line = line_of(text, name, family)
    cols = line.split()
    cols[index] = value
    return in_family(text, family, lambda t: t.replace(line, " ".join(cols), 1))


def move_after(text, name, after, family="KRENH"):
    """Moves an instruction's line to just after another's."""
    line, anchor = line_of(text, name, family), line_of(text, after, family)

    def edit(t):
        t = t.replace(line + "\n", "", 1)
        return t.replace(anchor + "\n", anchor + "\n" + line + "\n", 1)

    return in_family(text, family, edit)


def relocation(text, old, new):
    return text.replace(old, new, 1) if old in text else text + "MISSING " + old


CASES = [
    # (what is broken, edit, message the generator must print)
    ("line missing", lambda t: t.replace(line_of(t, "MOVF") + "\n", ""), "KRENH has 89 instructions, its header says 90"),
    ("line twice", lambda t: in_family(t, "KRENH", lambda s: s + "\n" + line_of(t, "MOVF")),
     "second line for MOVF in KRENH"),
    ("unknown mnemonic", lambda t: t + line_of(t, "MOVF").replace("MOVF", "MOVQ", 1) + "\n", "unknown instruction type MOVQ"),
    ("column missing", lambda t: column(t, "NOP", 8, ""), "expected 9 columns"),
    ("value outside its mask", lambda t: column(t, "NOP", 1, "0x10000"), "16-bit word inside its mask"),
    ("mask wider than the words", lambda t: column(t, "MOVWF", 2, "0x1FE0", "KRBAS"),
     "mask outside the family's word width 0x0FFF"),
    ("field over the opcode", lambda t: column(t, "BTG", 5, "f:7-0,b:12-9,a:8"), "overlaps the opcode"),
    ("field wider than the words", lambda t: column(t, "MOVF", 5, "f:4-0,d:12", "KRBAS"),
     "operand d:12 outside the family's word width 0x0FFF"),
    ("unknown role", lambda t: column(t, "MOVLW", 5, "q:7-0"), "bad operand q:7-0"),
    ("extended set in an older family", lambda t: column(t, "MOVF", 4, "ext", "KRMID"),
     "KRMID has no extended instruction set"),
    ("second word without its operand", lambda t: column(t, "GOTO", 5, "t:7-0"), "exactly one operand that the second word carries"),
    ("unknown effect", lambda t: column(t, "MOVF", 7, "D,Z,N,Q"), "unknown effect Q"),
    ("destination without d", lambda t: column(t, "SETF", 7, "D"), "effect D without a d operand"),
    ("move's destination without its operand", lambda t: column(t, "MOVSS", 5, "z:6-0,w:w2"),
     "effect DST without a dst or z:w2 operand"),
    ("TRIS register without its operand", lambda t: column(t, "OPTION", 7, "TRIS", "KRMID"),
     "effect TRIS without a f operand"),
    ("destination bit without D", lambda t: column(t, "ASRF", 7, "C,Z", "KRMEX"),
     "an instruction with a d operand writes D"),
    ("target without a branch", lambda t: column(t, "GOTO", 8, "-", "KRBAS"),
     "an instruction with a target operand branches or calls"),
    ("effect twice", lambda t: column(t, "MOVF", 7, "D,Z,Z"), "an effect listed twice"),
    ("unknown flow", lambda t: column(t, "BRA", 8, "jump"), "unknown flow jump"),
    ("line hidden by an earlier one", lambda t: move_after(t, "ADDULNK", "ADDFSR"),
     "ADDULNK: every word of it decodes as ADDFSR"),
    ("section missing", lambda t: t.replace("family KRBAS ", "# family KRBAS ", 1), "no section for KRBAS"),
    ("section header broken", lambda t: t.replace("family KRBAS 0x0FFF", "family KRBAS", 1),
     "a section starts with: family NAME WIDTH COUNT"),
    ("unknown relocation type", lambda t: relocation(t, "reloc 1  MOVLB      MOVLB", "reloc 1  MOVLQ MOVLB"),
     "unknown relocation type MOVLQ"),
    ("relocation of an operand it lacks", lambda t: relocation(t, "reloc 2  LFSR_1     LFSR", "reloc 3  LFSR_1 LFSR"),
     "relocation of operand 3 of LFSR, which has no such operand"),
    ("relocation of a second word it lacks", lambda t: relocation(t, "reloc w2 WORD2      CALL GOTO", "reloc w2 WORD2 CALL GOTO BRA"),
     "relocation of the second word of BRA, a one-word instruction"),
    ("relocation twice", lambda t: relocation(t, "reloc 1  MOVLB      MOVLB", "reloc 1  MOVLB MOVLB\nreloc 1 FILE MOVLB"),
     "second relocation for operand 1 of MOVLB"),
    ("relocation of another family's instruction", lambda t: relocation(t, "reloc 1  MOVLP      MOVLP", "reloc 1  MOVLP MOVLP PUSHL"),
     "relocation for PUSHL, which has no line above in KRMEX"),
]


def run(description, out):
    return subprocess.run([sys.executable, "-B", GENERATOR, description, "--types", TYPES, "--relocations",
                           RELOCATIONS, "--out", out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main():
    out = os.path.join(WORK, "desc.cpp")
    return check_generator(DESCRIPTION, CASES, WORK, "broken.insn", [out], lambda description: run(description, out))


if __name__ == "__main__":
    sys.exit(main())
