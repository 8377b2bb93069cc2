#!/usr/bin/env python3
"""Checks the instruction description file (device/mginst.insn) and writes
from it the C++ tables of the five families: the pattern tables of
device/mginst_family.h and the descriptions of device/mginst_desc.h.

Each family's section is checked on its own: columns, hex values inside the
family's word width, operand fields that fit beside the opcode bits and each
other, known roles and effects, effects whose operand the instruction has,
second words only for two-word instructions, a destination bit that decides
a written D, target operands only where the flow branches or calls, the
instruction count that the section's header gives, no line that an earlier
line hides, and relocation lines that name an operand the instruction has. A fault stops the generator
with status 1 and one "FILE:LINE: error: ..." line per fault; nothing is
written then.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_output import write_if_changed  # noqa: E402

FAMILIES = ["KRMID", "KRHIG", "KRBAS", "KRENH", "KRMEX"]
# The one family with an extended instruction set.
EXTENDED_FAMILY = "KRENH"
ROLES = {
    "f": "MG_ROLE_FILE", "d": "MG_ROLE_DEST", "a": "MG_ROLE_ACCESS", "b": "MG_ROLE_BIT",
    "k": "MG_ROLE_LITERAL", "kh": "MG_ROLE_LITERAL_HIGH", "n": "MG_ROLE_RELATIVE",
    "t": "MG_ROLE_ABSOLUTE", "fsr": "MG_ROLE_FSR", "s": "MG_ROLE_FAST", "z": "MG_ROLE_FRAME",
    "src": "MG_ROLE_SOURCE", "dst": "MG_ROLE_DESTINATION", "w": "MG_ROLE_PAYLOAD",
    "p": "MG_ROLE_PERIPHERAL", "bit": "MG_ROLE_FLAG", "bits": "MG_ROLE_FLAG",
}
EFFECTS = ["W", "F", "D", "C", "DC", "Z", "OV", "N", "BSR", "FSR0", "FSR1", "FSR2", "FSRn", "SRC",
           "DST", "IND2", "TBLPTR", "TABLAT", "PROD", "PCLATH", "PCLATU", "STK", "FAST",
           "OPTION", "TRIS", "PA", "P", "IND"]
# An effect that only an instruction with one of these operands can have;
# "z:w2" is a frame offset that the second word carries (MOVSS's destination).
EFFECT_NEEDS = {"F": ("f",), "D": ("d",), "FSRn": ("fsr",), "FAST": ("s",), "DST": ("dst", "z:w2"),
                "TRIS": ("f",), "P": ("p",), "IND": ("bit",)}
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


def s_reloc_names(header):
    """The relocation type names of device/reloct.h without RELOCT_."""
    return set(re.findall(r"^\s*RELOCT_(\w+)\s*=", open(header).read(), re.M))


def s_instruction(cols, err, names, family, seen, width):
    """One instruction line as a dict, or None after reporting its faults."""
    if len(cols) != 9:
        err(f"expected 9 columns, found {len(cols)}")
        return None
    name, value, mask, words, iset, operands, reads, writes, flow = cols
    if name not in names:
        err(f"unknown instruction type {name}")
        return None
    if name in seen:
        err(f"second line for {name} in {family} (first on line {seen[name]})")
        return None
    try:
        value, mask = int(value, 16), int(mask, 16)
    except ValueError:
        err("value and mask must be hexadecimal")
        return None
    if not (0 <= value <= 0xFFFF and 0 <= mask <= 0xFFFF) or value & ~mask:
        err("value must be a 16-bit word inside its mask")
    elif mask & ~width:
        err(f"mask outside the family's word width 0x{width:04X}")
    if words not in ("1", "2"):
        err("words must be 1 or 2")
        return None
    words = int(words)
    if iset not in ("base", "ext"):
        err("set must be base or ext")
    elif iset == "ext" and family != EXTENDED_FAMILY:
        err(f"{family} has no extended instruction set")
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
            elif bits & ~width:
                err(f"operand {text} outside the family's word width 0x{width:04X}")
            used |= bits
            ops.append(dict(role=role, field=True, word2=bool(plus), hi=hi, lo=lo))
    if len(ops) > 3:
        err("at most 3 operands")
    carried = sum(1 for o in ops if o["word2"])
    if (words == 2) != (carried == 1):
        err("a two-word instruction has exactly one operand that the second word carries, "
            "a one-word instruction none")
    roles = {o["role"] for o in ops}
    have = roles | {o["role"] + ":w2" for o in ops if o["word2"] and not o["field"]}
    sets = []
    for what in (reads, writes):
        items = [] if what == "-" else what.split(",")
        for item in items:
            if item not in EFFECTS:
                err(f"unknown effect {item}")
            elif item in EFFECT_NEEDS and not have & set(EFFECT_NEEDS[item]):
                err(f"effect {item} without a {' or '.join(EFFECT_NEEDS[item])} operand")
        if len(set(items)) != len(items):
            err("an effect listed twice")
        sets.append(items)
    if flow not in FLOWS:
        err(f"unknown flow {flow}")
    if "d" in roles and "D" not in sets[1]:
        err("an instruction with a d operand writes D")
    if roles & {"n", "t"} and flow not in ("branch", "condbranch", "call"):
        err("an instruction with a target operand branches or calls")
    return dict(name=name, value=value, mask=mask, words=words, extended=1 if iset == "ext" else 0,
                ops=ops[:3], reads=sets[0], writes=sets[1], flow=flow, reloc=[-1, -1, -1, -1])


def s_reloc(cols, err, section, relocs):
    """A relocation line: records the type in each named instruction."""
    if len(cols) < 4:
        err("a relocation line is: reloc OPERAND TYPE MNEMONIC ...")
        return
    slot, kind, names = cols[1], cols[2], cols[3:]
    if slot not in ("1", "2", "3", "w2"):
        err(f"relocation operand {slot} is not 1, 2, 3 or w2")
        return
    if kind not in relocs:
        err(f"unknown relocation type {kind}")
        return
    index = 3 if slot == "w2" else int(slot) - 1
    by_name = {e["name"]: e for e in section["entries"]}
    for name in names:
        e = by_name.get(name)
        if e is None:
            err(f"relocation for {name}, which has no line above in {section['name']}")
            continue
        if index == 3 and e["words"] != 2:
            err(f"relocation of the second word of {name}, a one-word instruction")
            continue
        if index < 3 and (index >= len(e["ops"]) or not e["ops"][index]["field"]):
            err(f"relocation of operand {slot} of {name}, which has no such operand in its first word")
            continue
        if e["reloc"][index] != -1:
            err(f"second relocation for operand {slot} of {name}")
            continue
        e["reloc"][index] = kind


def s_parse(path, names, relocs, errors):
    """The sections in the order of the file."""
    sections = []
    for number, raw in enumerate(open(path), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue

        def err(text):
            errors.append(f"{path}:{number}: error: {text}")

        cols = line.split()
        if cols[0] == "family":
            if len(cols) != 4 or cols[1] not in FAMILIES:
                err("a section starts with: family NAME WIDTH COUNT, NAME one of " + " ".join(FAMILIES))
                sections.append(None)
                continue
            if any(s and s["name"] == cols[1] for s in sections):
                err(f"second section for {cols[1]}")
            try:
                width, count = int(cols[2], 16), int(cols[3])
            except ValueError:
                err("the width is hexadecimal and the count decimal")
                width, count = 0xFFFF, -1
            sections.append(dict(name=cols[1], line=number, width=width, count=count, entries=[], seen={}))
            continue
        if not sections:
            err("a line before the first family section")
            continue
        section = sections[-1]
        if section is None:
            continue
        if cols[0] == "reloc":
            s_reloc(cols, err, section, relocs)
            continue
        entry = s_instruction(cols, err, names, section["name"], section["seen"], section["width"])
        if entry:
            entry["line"] = number
            section["seen"][entry["name"]] = number
            section["entries"].append(entry)
    return [s for s in sections if s]


def s_check_sections(path, sections, errors):
    """Every family once, with its count of lines, and no line that one
    earlier line hides whole: every word it matches, the earlier one does."""
    found = {s["name"] for s in sections}
    for name in FAMILIES:
        if name not in found:
            errors.append(f"{path}: error: no section for {name}")
    for s in sections:
        if len(s["entries"]) != s["count"]:
            errors.append(f"{path}:{s['line']}: error: {s['name']} has {len(s['entries'])} instructions, "
                          f"its header says {s['count']}")
        for i, e in enumerate(s["entries"]):
            for earlier in s["entries"][:i]:
                if earlier["mask"] & ~e["mask"] == 0 and e["value"] & earlier["mask"] == earlier["value"]:
                    errors.append(f"{path}:{e['line']}: error: {e['name']}: every word of it decodes as "
                                  f"{earlier['name']} (line {earlier['line']})")
                    break


def s_effects(items):
    if not items:
        return "0"
    return " | ".join("MG_FX_" + ("FSRN" if i == "FSRn" else i) for i in items)


def s_reloct(kind):
    return "-1" if kind == -1 else "RELOCT_" + kind


def s_dest_index(e):
    """Index of the destination-bit operand, or -1."""
    return next((i for i, o in enumerate(e["ops"]) if o["role"] == "d"), -1)


def s_emit_family(s, types):
    fam = s["name"]
    out = ["// clang-format off", f"static const MgPattern s_patterns_{fam}[] = {{"]
    for e in s["entries"]:
        fields = []
        for o in e["ops"] + [None] * (3 - len(e["ops"])):
            if o is None:
                fields.append("MG_NO")
            elif o["field"]:
                fields.append(f"MgField{{MG_FIELD, {o['hi']}, {o['lo']}}}")
            else:
                fields.append("MgField{MG_WORD2, 0, 0}")
        out.append(f"    {{0x{e['value']:04X}, 0x{e['mask']:04X}, {e['name']}, {', '.join(fields)}, {e['extended']}}},")
    out += ["};", "", f"const MgInstDesc mg_desc_{fam}[] = {{"]
    for e in s["entries"]:
        ops = []
        for o in e["ops"] + [None] * (3 - len(e["ops"])):
            if o is None:
                ops.append("{MG_ROLE_NONE, false, false, 0, 0}")
            else:
                ops.append(f"{{{ROLES[o['role']]}, {'true' if o['field'] else 'false'}, "
                           f"{'true' if o['word2'] else 'false'}, {o['hi']}, {o['lo']}}}")
        relocs = ", ".join(s_reloct(r) for r in e["reloc"][:3])
        out.append(f"    {{{e['name']}, 0x{e['value']:04X}, 0x{e['mask']:04X}, {e['words']}, {e['extended']}, "
                   f"{{{', '.join(ops)}}}, {s_effects(e['reads'])}, {s_effects(e['writes'])}, {FLOWS[e['flow']]}, "
                   f"{{{relocs}}}, {s_reloct(e['reloc'][3])}, {s_dest_index(e)}}},")
    out += ["};", "// clang-format on", "",
            f"const MgTable mg_table_{fam} = {{s_patterns_{fam}, sizeof s_patterns_{fam} / sizeof s_patterns_{fam}[0], "
            f"0x{s['width']:04X}}};",
            f"const size_t mg_desc_{fam}_count = sizeof mg_desc_{fam} / sizeof mg_desc_{fam}[0];", ""]
    # Position of each type's description, -1 where the family lacks the type.
    out += [f"const int16_t mg_desc_{fam}_index[MG_LAST_INST_TYPE + 1] = {{"]
    where = {e["name"]: i for i, e in enumerate(s["entries"])}
    for name in ["(none)"] + types:
        out.append(f"    {where.get(name, -1)}, // {name}")
    out += ["};", ""]
    return out


def s_emit(sections, types, source_name):
    out = [f"// Generated by tools/gen_insn.py from {source_name}; do not edit.",
           '#include "device/mginst_desc.h"', '#include "device/mginst_family.h"', ""]
    by_name = {s["name"]: s for s in sections}
    for fam in FAMILIES:
        out += s_emit_family(by_name[fam], types)
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("description")
    parser.add_argument("--types", required=True, help="device/mginst.h")
    parser.add_argument("--relocations", required=True, help="device/reloct.h")
    parser.add_argument("--out", help="C++ source to write; without it the file is only checked")
    parser.add_argument("--source-name", default="device/mginst.insn")
    args = parser.parse_args()
    errors = []
    try:
        types = s_type_names(args.types, errors)
        relocs = s_reloc_names(args.relocations)
        sections = s_parse(args.description, set(types), relocs, errors)
    except OSError as error:
        print(f"{error.filename}: error: {error.strerror}", file=sys.stderr)
        return 1
    s_check_sections(args.description, sections, errors)
    if errors:
        for line in errors:
            print(line, file=sys.stderr)
        return 1
    if args.out:
        write_if_changed(args.out, s_emit(sections, types, args.source_name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
