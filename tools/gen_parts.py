#!/usr/bin/env python3
"""Checks the part data (device/partdata.txt) and writes what is made of it.

Outputs, each chosen by an option:
  --part-table FILE   C++ rows of the built-in part table (module mgproc)
  --database FILE     the sample device database 8bit_device.info
  --config-tables FILE
                      C++ configuration-bit tables of the compiler (written
                      by gen_config_tables.py beside this file)
With no output option the master file is only checked.

A master file that breaks an invariant stops the generator with status 1 and
one "FILE:LINE: error: ..." line per fault; nothing is written then.
"""

import argparse
import os
import re
import shlex
import sys

PART_COUNT = 536

# Family constants: program locations per page, data locations per bank, and
# the database's family name.
FAMILIES = {
    "KRMID": dict(code=1, per_page=2048, per_bank=128, db="krmidx"),
    "KRHIG": dict(code=2, per_page=8192, per_bank=256, db="krhigx"),
    "KRBAS": dict(code=3, per_page=512, per_bank=32, db="krbas"),
    "KRENH": dict(code=4, per_page=0x200000, per_bank=256, db="krenhx"),
    "KRMEX": dict(code=5, per_page=2048, per_bank=128, db="krmexx"),
}

FAMILY_COUNTS = {"KRMID": 167, "KRHIG": 11, "KRBAS": 56, "KRENH": 270, "KRMEX": 32}
EXTENDED_COUNT = 224

PROGRAM_SETS = {
    "KRMID": {512, 1024, 2048, 4096, 6144, 8192},
    "KRHIG": {2048, 4096, 8192, 16384},
    "KRBAS": {256, 384, 512, 1024, 2048},
    "KRMEX": {2048, 4096, 8192, 16384},
}
DATA_SETS = {
    "KRMID": {128, 256, 512},
    "KRHIG": {1024, 2048},
    "KRBAS": {32, 64, 80, 128, 256},
    "KRMEX": {4096},
}
# How many parts of a family have each first general-purpose offset.
GPR_COUNTS = {
    "KRMID": {12: 6, 32: 150, 64: 11},
    "KRBAS": {7: 16, 8: 29, 9: 1, 10: 3, 13: 3, 16: 4},
    "KRHIG": {32: 11},
    "KRMEX": {32: 32},
    "KRENH": {0: 270},
}
ENH_FULL_PROGRAM = 0x200000
ENH_FULL_COUNT = 13
ENH_NO_PROGRAM_COUNT = 2
ENH_PROGRAM_RANGE = (4096, 131072)
ENH_DATA_RANGE = (256, 3968)

# Ids fixed by the programs that select parts by number.
FIRST_GROUP = 8
HIGH_IDS = (251, 261)
ENH_IDS = (262, 531)
FIXED_NAMES = {376: "QX5170", 265: "QX2208"}
NON_EXTENDED_IDS = range(262, 266)
EXTENDED_IDS = (376,)
# KRENH parts that carry no configuration bytes: every id outside 262..529
# and the two ids below.
CONFIG_IDS = (262, 529)
CONFIG_EXCLUDED = (322, 378)

NAME_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
SETTING_RE = re.compile(r"[A-Za-z0-9_]+\Z")
# Characters a description may not hold: the database's field separators,
# quote and backslash (the C tables), control characters.
BAD_TEXT_RE = re.compile(r"[<>\"\\\x00-\x1f\x7f]")
# The reader takes at most 999 characters of a database line at a time and
# reads the rest as the next line: every line, its line end included, must
# fit.
DB_LINE_LIMIT = 999


class Errors:
    """Collects the faults of the master file with their line numbers."""

    def __init__(self, path):
        self.path = path
        self.items = []

    def add(self, line, text):
        self.items.append((line, text))

    def report(self):
        for line, text in self.items:
            if line:
                sys.stderr.write("%s:%d: error: %s\n" % (self.path, line, text))
            else:
                sys.stderr.write("%s: error: %s\n" % (self.path, text))
        return bool(self.items)


class Part:
    """One row of the part table, as read from a part line."""

    def __init__(self, line):
        self.line = line


class Layout:
    """The configuration bytes of a family of KRENH parts."""

    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.registers = []


class Register:
    """One configuration byte with its switches."""

    def __init__(self, line):
        self.line = line
        self.switches = []


class Switch:
    """One named field of a configuration byte with its values."""

    def __init__(self, line):
        self.line = line
        self.values = []


class Value:
    """One choice of a switch."""

    def __init__(self, line):
        self.line = line


def fold(name):
    """Name as compared without regard to ASCII letter case."""
    return name.lower()


def to_int(text):
    """Decimal or 0x-prefixed number; None when the text is neither."""
    try:
        return int(text, 0)
    except ValueError:
        return None


# A line of plain words and whole double-quoted descriptions, optionally
# ending in a comment: the common case, split without the slower lexer.
SIMPLE_LINE_RE = re.compile(r'^(?:\s*(?:"[^"\\#]*"|[^\s"\\#]+)(?=\s|#|$))*\s*(?:#.*)?$')
SIMPLE_FIELD_RE = re.compile(r'"([^"]*)"|(#.*)|([^\s"#]+)')


def split_line(text, line, errors):
    """Fields of one master line (comments removed, quotes honoured)."""
    if SIMPLE_LINE_RE.match(text):
        fields = []
        for m in SIMPLE_FIELD_RE.finditer(text):
            if m.group(2) is not None:
                break
            fields.append(m.group(1) if m.group(1) is not None else m.group(3))
        return fields
    try:
        lexer = shlex.shlex(text, posix=True)
        lexer.whitespace_split = True
        lexer.commenters = "#"
        return list(lexer)
    except ValueError as exc:
        errors.add(line, "cannot split the line: %s" % exc)
        return []


def parse_keyword_number(fields, index, keyword, line, errors, limit):
    """Reads `keyword NUMBER` at fields[index]; the number must be 0..limit."""
    if index + 1 >= len(fields) or fields[index] != keyword:
        errors.add(line, "expected '%s NUMBER'" % keyword)
        return 0
    value = to_int(fields[index + 1])
    if value is None or value < 0 or value > limit:
        errors.add(line, "%s '%s' is not a number from 0 to 0x%x" % (keyword, fields[index + 1], limit))
        return 0
    return value


def check_text(text, what, line, errors):
    """A description must fit a database field and a C string."""
    if text == "" or text.strip() != text or BAD_TEXT_RE.search(text):
        errors.add(line, "%s \"%s\" is empty, has outer blanks or holds one of < > \" \\ or a control character" % (what, text))


def check_db_line(fields, line, errors):
    """The database line of a switch or value must fit the reader's line."""
    length = len(db_line(*fields))
    if length > DB_LINE_LIMIT:
        errors.add(line, "the database line of %s has %d characters; the reader takes at most %d" % (fields[1], length, DB_LINE_LIMIT))


def parse_master(path, errors):
    """Reads the master file into its parts and configuration layouts."""
    parts = []
    layouts = {}
    layout = register = switch = None
    with open(path, encoding="ascii") as stream:
        for number, text in enumerate(stream, 1):
            fields = split_line(text, number, errors)
            if not fields:
                continue
            keyword = fields[0]
            if keyword == "part":
                layout = register = switch = None
                if len(fields) != 11:
                    errors.add(number, "a part line has 11 fields, not %d" % len(fields))
                    continue
                p = Part(number)
                p.id = to_int(fields[1])
                p.name = fields[2]
                p.family = fields[3]
                p.code = to_int(fields[4])
                p.program = to_int(fields[5])
                p.data = to_int(fields[6])
                p.gpr = to_int(fields[7])
                p.ext = fields[8]
                p.eeprom = to_int(fields[9])
                p.config = fields[10]
                for attr in ("id", "code", "program", "data", "gpr", "eeprom"):
                    if getattr(p, attr) is None:
                        errors.add(number, "part field %s is not a number" % attr)
                        setattr(p, attr, 0)
                if p.ext not in ("yes", "no"):
                    errors.add(number, "extended mode must be yes or no, not '%s'" % p.ext)
                p.ext = p.ext == "yes"
                parts.append(p)
            elif keyword == "config":
                register = switch = None
                if len(fields) != 2 or not NAME_RE.match(fields[1]):
                    errors.add(number, "expected 'config NAME'")
                    layout = None
                    continue
                if fields[1] in layouts:
                    errors.add(number, "configuration layout %s is defined twice" % fields[1])
                layout = Layout(fields[1], number)
                layouts[layout.name] = layout
            elif keyword == "register":
                switch = None
                if layout is None:
                    errors.add(number, "a register outside a configuration layout")
                    register = None
                    continue
                if len(fields) != 6:
                    errors.add(number, "expected 'register ADDRESS setmask MASK default VALUE'")
                    register = None
                    continue
                register = Register(number)
                register.address = to_int(fields[1])
                if register.address is None or not 0 <= register.address <= 0xffffffff:
                    errors.add(number, "register address '%s' is not a 32-bit number" % fields[1])
                    register.address = 0
                register.setmask = parse_keyword_number(fields, 2, "setmask", number, errors, 0xff)
                register.default = parse_keyword_number(fields, 4, "default", number, errors, 0xff)
                layout.registers.append(register)
            elif keyword == "switch":
                if register is None:
                    errors.add(number, "a switch outside a register")
                    switch = None
                    continue
                if len(fields) != 5:
                    errors.add(number, "expected 'switch NAME \"description\" mask MASK'")
                    switch = None
                    continue
                switch = Switch(number)
                switch.name = fields[1]
                switch.description = fields[2]
                switch.mask = parse_keyword_number(fields, 3, "mask", number, errors, 0xff)
                register.switches.append(switch)
            elif keyword == "value":
                if switch is None:
                    errors.add(number, "a value outside a switch")
                    continue
                if len(fields) != 4:
                    errors.add(number, "expected 'value NAME \"description\" BITS'")
                    continue
                value = Value(number)
                value.name = fields[1]
                value.description = fields[2]
                value.bits = to_int(fields[3])
                if value.bits is None or not 0 <= value.bits <= 0xff:
                    errors.add(number, "value bits '%s' are not a number from 0 to 0xff" % fields[3])
                    value.bits = 0
                switch.values.append(value)
            else:
                errors.add(number, "unknown line type '%s'" % keyword)
    return parts, layouts


def derive(parts):
    """Adds pages and banks, which follow from the sizes."""
    for p in parts:
        fam = FAMILIES.get(p.family)
        if fam is None:
            p.pages = p.banks = 0
            continue
        p.pages = -(-p.program // fam["per_page"])
        p.banks = -(-p.data // fam["per_bank"])


def check_parts(parts, layouts, errors):
    """Checks every count, value set and fixed id of the part rows."""
    if len(parts) != PART_COUNT:
        errors.add(0, "%d parts, not %d" % (len(parts), PART_COUNT))
    seen_names = {}
    seen_codes = {}
    for index, p in enumerate(parts):
        if p.id != index + 1:
            errors.add(p.line, "part id %d out of order: expected %d" % (p.id, index + 1))
        if not (5 <= len(p.name) <= 9) or not NAME_RE.match(p.name):
            errors.add(p.line, "name '%s' is not a C identifier of 5 to 9 characters" % p.name)
        if fold(p.name) in seen_names:
            errors.add(p.line, "name '%s' repeats '%s' (letter case ignored)" % (p.name, seen_names[fold(p.name)]))
        seen_names.setdefault(fold(p.name), p.name)
        if not 1 <= p.code <= 0xffff:
            errors.add(p.line, "type code 0x%x of %s is not a non-zero 16-bit code" % (p.code, p.name))
        elif p.code in seen_codes:
            errors.add(p.line, "type code 0x%04x of %s is also the code of %s" % (p.code, p.name, seen_codes[p.code]))
        seen_codes.setdefault(p.code, p.name)
        if p.family not in FAMILIES:
            errors.add(p.line, "unknown family '%s'" % p.family)
            continue
        if p.ext and p.family != "KRENH":
            errors.add(p.line, "%s is not a KRENH part but has the extended mode" % p.name)
        if p.family == "KRENH":
            if p.program not in (0, ENH_FULL_PROGRAM) and not ENH_PROGRAM_RANGE[0] <= p.program <= ENH_PROGRAM_RANGE[1]:
                errors.add(p.line, "KRENH program memory %d of %s is outside %d..%d" % ((p.program, p.name) + ENH_PROGRAM_RANGE))
            if not ENH_DATA_RANGE[0] <= p.data <= ENH_DATA_RANGE[1]:
                errors.add(p.line, "KRENH data memory %d of %s is outside %d..%d" % ((p.data, p.name) + ENH_DATA_RANGE))
        else:
            if p.program not in PROGRAM_SETS[p.family]:
                errors.add(p.line, "program memory %d of %s is not one of the %s sizes" % (p.program, p.name, p.family))
            if p.data not in DATA_SETS[p.family]:
                errors.add(p.line, "data memory %d of %s is not one of the %s sizes" % (p.data, p.name, p.family))
            if p.config != "-":
                errors.add(p.line, "%s is not a KRENH part: its configuration must be '-'" % p.name)
        if p.eeprom < 0 or p.eeprom > 0xffffffff:
            errors.add(p.line, "EEPROM size of %s is not a 32-bit number" % p.name)

    lower = [p.name for p in parts if p.name != p.name.upper()]
    if len(lower) != 2:
        errors.add(0, "exactly two names hold lower-case letters, not %d (%s)" % (len(lower), ", ".join(lower)))

    for family, want in FAMILY_COUNTS.items():
        got = sum(1 for p in parts if p.family == family)
        if got != want:
            errors.add(0, "%d %s parts, not %d" % (got, family, want))
    got = sum(1 for p in parts if p.ext)
    if got != EXTENDED_COUNT:
        errors.add(0, "%d parts with the extended mode, not %d" % (got, EXTENDED_COUNT))

    for family, counts in GPR_COUNTS.items():
        got = {}
        for p in parts:
            if p.family == family:
                got[p.gpr] = got.get(p.gpr, 0) + 1
        if got != counts:
            errors.add(0, "%s first general-purpose offsets %s, not %s" % (family, sorted(got.items()), sorted(counts.items())))

    enh = [p for p in parts if p.family == "KRENH"]
    full = sum(1 for p in enh if p.program == ENH_FULL_PROGRAM)
    none = sum(1 for p in enh if p.program == 0)
    if full != ENH_FULL_COUNT:
        errors.add(0, "%d KRENH parts with the whole program space, not %d" % (full, ENH_FULL_COUNT))
    if none != ENH_NO_PROGRAM_COUNT:
        errors.add(0, "%d KRENH parts without program memory, not %d" % (none, ENH_NO_PROGRAM_COUNT))

    # Alphabetical order: the first group among itself, then the rest.
    for start, end in ((0, FIRST_GROUP), (FIRST_GROUP, len(parts))):
        for a, b in zip(parts[start:end], parts[start + 1:end]):
            if fold(a.name) >= fold(b.name):
                errors.add(b.line, "%s (id %d) does not follow %s (id %d) alphabetically" % (b.name, b.id, a.name, a.id))

    by_id = {p.id: p for p in parts}
    for family, (low, high) in (("KRHIG", HIGH_IDS), ("KRENH", ENH_IDS)):
        for p in parts:
            inside = low <= p.id <= high
            if inside != (p.family == family):
                errors.add(p.line, "%s parts hold exactly ids %d to %d: %s (id %d) is %s" % (family, low, high, p.name, p.id, p.family))
    for pid, name in FIXED_NAMES.items():
        p = by_id.get(pid)
        if p is None or p.name != name:
            errors.add(p.line if p else 0, "id %d must be %s" % (pid, name))
    for pid in NON_EXTENDED_IDS:
        p = by_id.get(pid)
        if p is not None and p.ext:
            errors.add(p.line, "%s (id %d) must not have the extended mode" % (p.name, pid))
    for pid in EXTENDED_IDS:
        p = by_id.get(pid)
        if p is not None and not p.ext:
            errors.add(p.line, "%s (id %d) must have the extended mode" % (p.name, pid))

    for p in enh:
        has_bytes = CONFIG_IDS[0] <= p.id <= CONFIG_IDS[1] and p.id not in CONFIG_EXCLUDED
        if not has_bytes and p.config != "none":
            errors.add(p.line, "%s (id %d) has no configuration bytes: its configuration must be 'none'" % (p.name, p.id))
        elif has_bytes and p.config == "none":
            errors.add(p.line, "%s (id %d) has configuration bytes: its configuration cannot be 'none'" % (p.name, p.id))
        elif p.config not in ("none", "-") and p.config not in layouts:
            errors.add(p.line, "%s names the unknown configuration layout %s" % (p.name, p.config))


def check_layouts(layouts, parts, errors):
    """Checks addresses, masks and names of every configuration layout."""
    used = {p.config for p in parts}
    for layout in layouts.values():
        if layout.name not in used:
            errors.add(layout.line, "configuration layout %s is used by no part" % layout.name)
        if not layout.registers:
            errors.add(layout.line, "configuration layout %s has no register" % layout.name)
        switch_names = {}
        previous = None
        for reg in layout.registers:
            if previous is not None and reg.address <= previous:
                errors.add(reg.line, "register 0x%x does not follow 0x%x in ascending order" % (reg.address, previous))
            previous = reg.address
            if reg.default & ~reg.setmask:
                errors.add(reg.line, "default 0x%02x sets bits outside the set-bits mask 0x%02x" % (reg.default, reg.setmask))
            if not reg.switches:
                errors.add(reg.line, "register 0x%x has no switch" % reg.address)
            taken = 0
            for sw in reg.switches:
                if not SETTING_RE.match(sw.name) or sw.name != sw.name.upper():
                    errors.add(sw.line, "switch name '%s' is not an upper-case name" % sw.name)
                if sw.name in switch_names:
                    errors.add(sw.line, "switch %s is already defined on line %d" % (sw.name, switch_names[sw.name]))
                switch_names.setdefault(sw.name, sw.line)
                check_text(sw.description, "description", sw.line, errors)
                check_db_line(("SWITCH_INFO_TYPE", sw.name, sw.description, "%x" % sw.mask,
                               "%x" % len(sw.values)), sw.line, errors)
                if sw.mask == 0 or sw.mask & ~reg.setmask:
                    errors.add(sw.line, "mask 0x%02x of %s is empty or outside the set-bits mask 0x%02x" % (sw.mask, sw.name, reg.setmask))
                if sw.mask & taken:
                    errors.add(sw.line, "mask 0x%02x of %s overlaps another switch of the register" % (sw.mask, sw.name))
                taken |= sw.mask
                if not sw.values:
                    errors.add(sw.line, "switch %s has no value" % sw.name)
                value_names = set()
                value_bits = set()
                for val in sw.values:
                    if not SETTING_RE.match(val.name) or val.name != val.name.upper():
                        errors.add(val.line, "value name '%s' is not an upper-case name" % val.name)
                    if val.name in value_names:
                        errors.add(val.line, "value %s of %s is defined twice" % (val.name, sw.name))
                    value_names.add(val.name)
                    check_text(val.description, "description", val.line, errors)
                    check_db_line(("SETTING_VALUE_TYPE", val.name, val.description, "%x" % val.bits),
                                  val.line, errors)
                    if val.bits & ~sw.mask:
                        errors.add(val.line, "bits 0x%02x of %s=%s lie outside the mask 0x%02x" % (val.bits, sw.name, val.name, sw.mask))
                    if val.bits in value_bits:
                        errors.add(val.line, "bits 0x%02x of %s=%s repeat another value" % (val.bits, sw.name, val.name))
                    value_bits.add(val.bits)


def c_string(text):
    """C literal of a checked text (no quote, backslash or control character)."""
    return '"%s"' % text


def part_table_source(parts, master):
    """C++ source of the part rows, indexed by part id - 1."""
    out = []
    out.append("// Generated by tools/gen_parts.py from %s; do not edit." % os.path.basename(master))
    out.append('#include "device/mgproc_rows.h"')
    out.append("")
    out.append("const mg_part_row mg_part_rows[MG_PART_COUNT] = {")
    for p in parts:
        out.append("    {%s, 0x%04x, %d, %d, %d, %d, %d, %d, %d}, // %d" % (
            c_string(p.name), p.code, FAMILIES[p.family]["code"], p.gpr, p.program, p.pages,
            p.data, p.banks, 1 if p.ext else 0, p.id))
    out.append("};")
    return "\n".join(out) + "\n"


def db_line(*fields):
    """One database line: every field opened with '<' and closed with '>'."""
    return "".join("<%s>" % f for f in fields) + "\n"


def database_text(parts, layouts):
    """The sample device database: version record, index, one block per part."""
    header = db_line("RES_FILE_VERSION_INFO_TYPE", "1.00", "%d" % len(parts))
    # Offsets are written with eight digits, so the index length is known
    # before the blocks are laid out.
    index_len = sum(len(db_line("PARTS_INDEX_TYPE", p.name.upper(), "%08x" % 0)) for p in parts)
    offset = len(header) + index_len
    index = []
    blocks = []
    for p in parts:
        fam = FAMILIES[p.family]
        regs = layouts[p.config].registers if p.config in layouts else []
        access = 0
        if p.family == "KRENH":
            access = 0x60 if p.ext else 0x80
        lines = [db_line("PART_INFO_TYPE", "%x" % p.code, p.name.upper(), fam["db"],
                         "%x" % (4 if p.ext else 0), "%x" % p.pages, "%x" % max(p.program - 1, 0),
                         "%x" % p.banks, "%x" % max(p.data - 1, 0), "%x" % p.eeprom,
                         "%x" % access, "0", "%x" % len(regs))]
        for reg in regs:
            lines.append(db_line("CONFIGREG_INFO_TYPE", "%x" % reg.address, "%x" % reg.setmask,
                                 "%x" % reg.default, "%x" % len(reg.switches)))
            for sw in reg.switches:
                lines.append(db_line("SWITCH_INFO_TYPE", sw.name, sw.description, "%x" % sw.mask,
                                     "%x" % len(sw.values)))
                for val in sw.values:
                    lines.append(db_line("SETTING_VALUE_TYPE", val.name, val.description, "%x" % val.bits))
        index.append(db_line("PARTS_INDEX_TYPE", p.name.upper(), "%08x" % offset))
        block = "".join(lines)
        blocks.append(block)
        offset += len(block)
    text = header + "".join(index) + "".join(blocks)
    return text


def write_atomically(path, text):
    """Writes a whole output or nothing: a failed run leaves no half file."""
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    temp = path + ".tmp"
    with open(temp, "w", encoding="ascii", newline="\n") as stream:
        stream.write(text)
    os.replace(temp, path)


def main():
    parser = argparse.ArgumentParser(description="Check the part data and write the tables made of it.")
    parser.add_argument("master", help="the master part data file")
    parser.add_argument("--part-table", help="write the built-in part table rows here")
    parser.add_argument("--database", help="write the sample device database here")
    parser.add_argument("--config-tables", help="write the compiler's configuration-bit tables here")
    args = parser.parse_args()

    errors = Errors(args.master)
    try:
        parts, layouts = parse_master(args.master, errors)
    except (OSError, UnicodeDecodeError) as exc:
        sys.stderr.write("%s: error: cannot read the part data: %s\n" % (args.master, exc))
        return 1
    derive(parts)
    check_parts(parts, layouts, errors)
    check_layouts(layouts, parts, errors)
    if errors.report():
        sys.stderr.write("%s: %d fault(s) in the part data; nothing written\n" % (args.master, len(errors.items)))
        return 1
    if args.part_table:
        write_atomically(args.part_table, part_table_source(parts, args.master))
    if args.database:
        write_atomically(args.database, database_text(parts, layouts))
    if args.config_tables:
        import gen_config_tables
        write_atomically(args.config_tables, gen_config_tables.config_tables_source(parts, layouts, args.master))
    return 0


if __name__ == "__main__":
    sys.exit(main())
