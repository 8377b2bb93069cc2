#!/usr/bin/env python3
"""Checks an instruction description file (device/mginst_krenh.insn) and
writes the C++ table of device/mginst_desc.h from it.

The file is checked on its own (columns, hex values, operand fields that fit
beside the opcode bits, known roles and effects, effects whose operand the
instruction has) and against the family's pattern rows in the library source
given with --patterns: every type there has exactly one line, and the line's
opcode bits, mask, extended flag, operand fields and role letters are the
row's. A fault stops the generator with status 1 and one
"FILE:LINE: error: ..." line per fault; nothing is written then.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_output import write_if_changed  # noqa: E402

ROLES = {
    "f": "MG_ROLE_FILE", "d": "MG_ROLE_DEST", "a": "MG_ROLE_ACCESS", "b": "MG_ROLE_BIT",
    "k": "MG_ROLE_LITERAL", "kh": "MG_ROLE_LITERAL_HIGH", "n": "MG_ROLE_RELATIVE",
    "t": "MG_ROLE_ABSOLUTE", "fsr": "MG_ROLE_FSR", "s": "MG_ROLE_FAST", "z": "MG_ROLE_FRAME",
    "src": "MG_ROLE_SOURCE", "dst": "MG_ROLE_DESTINATION", "w": "MG_ROLE_PAYLOAD",
}
EFFECTS = ["W", "F", "D", "C", "DC", "Z", "OV", "N", "BSR", "FSR0", "FSR1", "FSR2", "FSRn", "SRC",
           "DST", "IND2", "TBLPTR", "TABLAT", "PROD", "PCLATH", "PCLATU", "STK", "FAST"]
# An effect that only an instruction with this operand role can have.
EFFECT_NEEDS = {"F": "f", "D": "d", "FSRn": "fsr", "FAST": "s", "SRC": None, "DST": "dst"}
FLOWS = {"-": "MG_FLOW_NONE", "skip": "MG_FLOW_SKIP", "branch": "MG_FLOW_BRANCH",
         "condbranch": "MG_FLOW_CONDBRANCH", "call": "MG_FLOW_CALL", "return": "MG_FLOW_RETURN",
         "halt": "MG_FLOW_HALT"}


def s_type_names(header, errors):
    """The type names in the order of their numbers 1, 2, ...; the index
    table relies on the numbers following each other from 1."""
    text = open(header).read()
    body = re.search(r"enum : InstType \{(.*?)\};", text, re.S).group(1)
    items = re.findall(r"^\s*([A-Z_][A-Z0-9_]*)\s*(?:=\s*(\d+))?,", body, re.M)
    if not items or items[0][1] != "1" or any(value for _, value in items[1:]):
        errors.append(f"{header}: error: the instruction types must number 1, 2, ... in order")
    last = re.search(r"MG_LAST_INST_TYPE = (\w+);", text)
    if not last or not items or last.group(1) != items[-1][0]:
        errors.append(f"{header}: error: MG_LAST_INST_TYPE must be the last instruction type")
    return [name for name, _ in items]


def s_pattern_rows(source):
    """type -> (value, mask, [(kind, role, hi, lo)] * 3, extended) of the rows."""
    rows = {}
    field = r"(MG_OP\((\w+),\s*(\d+),\s*(\d+)\)|MG_BIT\((\w+),\s*(\d+)\)|MG_W2\((\w+)\)|MG_NO)"
    row = re.compile(r"\{\s*(0x[0-9A-Fa-f]+),\s*(0x[0-9A-Fa-f]+),\s*(\w+),\s*" + r",\s*".join([field] * 3)
                     + r",\s*([01])\s*\}")
    for m in row.finditer(open(source).read()):
        g = m.groups()
        ops = []
        for i in range(3):
            _, oprole, ophi, oplo, bitrole, bitn, w2role = g[3 + 7 * i:10 + 7 * i]
            if oprole:
                ops.append(("field", oprole, int(ophi), int(oplo)))
            elif bitrole:
                ops.append(("field", bitrole, int(bitn), int(bitn)))
            elif w2role:
                ops.append(("w2", w2role, 0, 0))
            else:
                ops.append(None)
        rows.setdefault(g[2], []).append((int(g[0], 16), int(g[1], 16), ops, int(g[-1])))
    return rows


def s_parse(path, names, errors):
    entries = []
    seen = {}
    for number, raw in enumerate(open(path), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue

        def err(text):
            errors.append(f"{path}:{number}: error: {text}")

        cols = line.split()
        if len(cols) != 9:
            err(f"expected 9 columns, found {len(cols)}")
            continue
        name, value, mask, words, iset, operands, reads, writes, flow = cols
        if name not in names:
            err(f"unknown instruction type {name}")
            continue
        if name in seen:
            err(f"second line for {name} (first on line {seen[name]})")
            continue
        seen[name] = number
        try:
            value, mask = int(value, 16), int(mask, 16)
        except ValueError:
            err("value and mask must be hexadecimal")
            continue
        if not (0 <= value <= 0xFFFF and 0 <= mask <= 0xFFFF) or value & ~mask:
            err("value must be a 16-bit word inside its mask")
        if words not in ("1", "2"):
            err("words must be 1 or 2")
            continue
        words = int(words)
        if iset not in ("base", "ext"):
            err("set must be base or ext")
        ops = []
        used = mask
        if operands != "-":
            for text in operands.split(","):
                m = re.fullmatch(r"([a-z]+):(?:(\d+)-(\d+)|(\d+)|(w2))(\+w2)?", text)
                if not m or m.group(1) not in ROLES:
                    err(f"bad operand {text}")
                    continue
                role, hi, lo, bit, w2only, plus = m.groups()
                if w2only:
                    if plus:
                        err(f"bad operand {text}")
                    ops.append(dict(role=role, field=False, word2=True, hi=0, lo=0))
                    continue
                hi, lo = (int(hi), int(lo)) if hi is not None else (int(bit), int(bit))
                if not 0 <= lo <= hi <= 15:
                    err(f"operand {text}: bits out of order or range")
                    continue
                bits = ((1 << (hi + 1)) - 1) & ~((1 << lo) - 1)
                if bits & used:
                    err(f"operand {text} overlaps the opcode or another operand")
                used |= bits
                ops.append(dict(role=role, field=True, word2=bool(plus), hi=hi, lo=lo))
        if len(ops) > 3:
            err("at most 3 operands")
        carried = sum(1 for o in ops if o["word2"])
        if (words == 2) != (carried == 1):
            err("a two-word instruction has exactly one operand that the second word carries, "
                "a one-word instruction none")
        roles = {o["role"] for o in ops}
        sets = []
        for what in (reads, writes):
            items = [] if what == "-" else what.split(",")
            for item in items:
                if item not in EFFECTS:
                    err(f"unknown effect {item}")
                elif EFFECT_NEEDS.get(item) and EFFECT_NEEDS[item] not in roles:
                    err(f"effect {item} without a {EFFECT_NEEDS[item]} operand")
            if len(set(items)) != len(items):
                err("an effect listed twice")
            sets.append(items)
        if flow not in FLOWS:
            err(f"unknown flow {flow}")
        entries.append(dict(line=number, name=name, value=value, mask=mask, words=words,
                            extended=1 if iset == "ext" else 0, ops=ops, reads=sets[0], writes=sets[1],
                            flow=flow))
    return entries


def s_check_rows(path, entries, rows, errors):
    by_name = {e["name"]: e for e in entries}
    for name in sorted(set(rows) - set(by_name)):
        errors.append(f"{path}: error: no line for {name}, which the family's pattern rows have")
    for e in entries:
        def err(text):
            errors.append(f"{path}:{e['line']}: error: {e['name']}: {text}")

        if e["name"] not in rows:
            err("not a type of the family's pattern rows")
            continue
        if len(rows[e["name"]]) != 1:
            err("the pattern rows have it more than once")
            continue
        value, mask, ops, extended = rows[e["name"]][0]
        if (value, mask) != (e["value"], e["mask"]):
            err(f"value/mask 0x{e['value']:04X}/0x{e['mask']:04X}, the pattern row says 0x{value:04X}/0x{mask:04X}")
        if extended != e["extended"]:
            err("extended set differs from the pattern row")
        mine = e["ops"] + [None] * (3 - len(e["ops"]))
        for i, (row, desc) in enumerate(zip(ops, mine)):
            if row is None and desc is None:
                continue
            if row is None or desc is None:
                err(f"operand {i + 1}: present on one side only")
                continue
            kind, role, hi, lo = row
            if role != desc["role"]:
                err(f"operand {i + 1}: role {desc['role']}, the pattern row says {role}")
            if (kind == "field") != desc["field"] or (desc["field"] and (hi, lo) != (desc["hi"], desc["lo"])):
                err(f"operand {i + 1}: field differs from the pattern row")


def s_effects(items):
    if not items:
        return "0"
    return " | ".join("MG_FX_" + ("FSRN" if i == "FSRn" else i) for i in items)


def s_emit(entries, types, source_name):
    out = [f"// Generated by tools/gen_insn.py from {source_name}; do not edit.",
           '#include "device/mginst_desc.h"', "", "// clang-format off", "const MgInstDesc mg_desc_KRENH[] = {"]
    for e in entries:
        ops = []
        for o in e["ops"] + [None] * (3 - len(e["ops"])):
            if o is None:
                ops.append("{MG_ROLE_NONE, false, false, 0, 0}")
            else:
                ops.append(f"{{{ROLES[o['role']]}, {'true' if o['field'] else 'false'}, "
                           f"{'true' if o['word2'] else 'false'}, {o['hi']}, {o['lo']}}}")
        out.append(f"    {{{e['name']}, 0x{e['value']:04X}, 0x{e['mask']:04X}, {e['words']}, {e['extended']}, "
                   f"{{{', '.join(ops)}}}, {s_effects(e['reads'])}, {s_effects(e['writes'])}, {FLOWS[e['flow']]}}},")
    out += ["};", "// clang-format on", "", "const size_t mg_desc_KRENH_count = sizeof mg_desc_KRENH / sizeof mg_desc_KRENH[0];", ""]
    # Position of each type's description, -1 where the family lacks the type.
    out += ["const int16_t mg_desc_KRENH_index[MG_LAST_INST_TYPE + 1] = {"]
    where = {e["name"]: i for i, e in enumerate(entries)}
    for name in ["(none)"] + types:
        out.append(f"    {where.get(name, -1)}, // {name}")
    out += ["};", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("description")
    parser.add_argument("--types", required=True, help="device/mginst.h")
    parser.add_argument("--patterns", required=True, help="the family's pattern rows (library source)")
    parser.add_argument("--out", help="C++ source to write; without it the file is only checked")
    parser.add_argument("--source-name", default="device/mginst_krenh.insn")
    args = parser.parse_args()
    errors = []
    try:
        types = s_type_names(args.types, errors)
        names = set(types)
        rows = s_pattern_rows(args.patterns)
        entries = s_parse(args.description, names, errors)
    except OSError as error:
        print(f"{error.filename}: error: {error.strerror}", file=sys.stderr)
        return 1
    if not rows:
        errors.append(f"{args.patterns}: error: no pattern rows found")
    s_check_rows(args.description, entries, rows, errors)
    if errors:
        for line in errors:
            print(line, file=sys.stderr)
        return 1
    if args.out:
        write_if_changed(args.out, s_emit(entries, types, args.source_name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
