#!/usr/bin/env python3
"""The part-data generator accepts the master file and refuses broken copies.

Usage: gen_parts_test.py GENERATOR MASTER WORKDIR
Each case edits one line of a copy of the master file and expects the
generator to fail with status 1, name the fault and write nothing.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from generator_refusals import check_generator  # noqa: E402

GENERATOR, MASTER, WORK = sys.argv[1:4]


def part_line(text, name):
    """The master line of a part, found by name."""
    return re.search(r"^part +\d+ +%s .*$" % re.escape(name), text, re.M).group(0)


def replace_once(text, old, new):
    assert text.count(old) >= 1, old
    return text.replace(old, new, 1)


def swap_lines(text, a, b):
    la, lb = part_line(text, a), part_line(text, b)
    ida, idb = la.split()[1], lb.split()[1]
    na = la.replace(" %s " % a, " %s " % b, 1)
    nb = lb.replace(" %s " % b, " %s " % a, 1)
    return text.replace(la, "\0A").replace(lb, "\0B").replace("\0A", na).replace("\0B", nb)


def field(text, name, index, value):
    """Sets one blank-separated field of a part line."""
    line = part_line(text, name)
    fields = line.split()
    fields[index] = value
    return text.replace(line, " ".join(fields), 1)


CASES = [
    # (what is broken, edit, message the generator must print)
    ("names out of order", lambda t: swap_lines(t, "QX2256J11", "QX2351J10"), "does not follow"),
    ("QX5170 without extended mode", lambda t: field(t, "QX5170", 8, "no"), "must have the extended mode"),
    ("extended mode on a KRMID part", lambda t: field(t, "VQ1006", 8, "yes"), "is not a KRENH part but has the extended mode"),
    ("id 265 renamed", lambda t: field(t, "QX2208", 2, "QX2209"), "id 265 must be QX2208"),
    ("repeated type code", lambda t: field(t, "VQ1008", 4, part_line(t, "VQ1006").split()[4]), "is also the code of"),
    ("type code 0", lambda t: field(t, "VQ1008", 4, "0"), "not a non-zero 16-bit code"),
    ("third lower-case name", lambda t: field(t, "VQ1006", 2, "VQ1006a"), "exactly two names hold lower-case letters"),
    ("name too long", lambda t: field(t, "VQ1006", 2, "VQ10060000"), "5 to 9 characters"),
    ("name not an identifier", lambda t: field(t, "VQ1006", 2, "VQ-1006"), "not a C identifier"),
    ("name repeated ignoring case", lambda t: field(t, "VQ1008", 2, "vq1006"), "repeats"),
    ("part missing", lambda t: t.replace(part_line(t, "RF629") + "\n", ""), "535 parts, not 536"),
    ("program size outside the family set", lambda t: field(t, "VQ1006", 5, "3000"), "is not one of the KRMID sizes"),
    ("KRENH data outside its range", lambda t: field(t, "QX5170", 6, "4096"), "KRENH data memory 4096"),
    ("KRENH part moved into the KRHIG ids", lambda t: field(t, "QP4076", 3, "KRENH"), "hold exactly ids"),
    ("first general-purpose offset count", lambda t: field(t, "VQ1020", 7, "9"), "first general-purpose offsets"),
    ("configuration on a part without bytes", lambda t: field(t, "QX9840", 10, "QX51"), "its configuration must be 'none'"),
    ("unknown configuration layout", lambda t: field(t, "QX5170", 10, "QX99"), "unknown configuration layout QX99"),
    ("value bits outside the switch mask", lambda t: replace_once(t, "value RCIO2   \"External RC oscillator, port function on RA6 and RA7\" 0x0c",
                                                                 "value RCIO2 \"External RC oscillator\" 0x1c"), "lie outside the mask"),
    ("overlapping switch masks", lambda t: replace_once(t, "switch OSCS \"Oscillator Switch-over Enable\" mask 0x20",
                                                        "switch OSCS \"Oscillator Switch-over Enable\" mask 0x21"), "overlaps another switch"),
    ("default outside the set-bits mask", lambda t: replace_once(t, "register 0x300001 setmask 0xcf default 0x07",
                                                                 "register 0x300001 setmask 0xcf default 0x37"), "outside the set-bits mask"),
    ("registers out of order", lambda t: replace_once(t, "register 0x30000b setmask 0xe0", "register 0x300003 setmask 0xe0"), "ascending order"),
    ("database separator in a description", lambda t: replace_once(t, "\"Oscillator Selection\"", "\"Oscillator <Selection>\""), "holds one of"),
    ("switch line too long for the reader", lambda t: replace_once(t, "\"Oscillator Selection\"", "\"%s\"" % ("x" * 968)),
     "the database line of OSC has 1000 characters"),
    ("value line too long for the reader", lambda t: replace_once(t, "\"LP crystal oscillator\"", "\"%s\"" % ("x" * 970)),
     "the database line of LP has 1000 characters"),
    ("lower-case switch name", lambda t: replace_once(t, "switch FCMEN ", "switch fcmen "), "not an upper-case name"),
    ("unknown line type", lambda t: t + "device QX1\n", "unknown line type 'device'"),
]


def run(master, outputs):
    return subprocess.run([sys.executable, GENERATOR, master] + outputs,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main():
    table = os.path.join(WORK, "rows.cpp")
    database = os.path.join(WORK, "8bit_device.info")
    return check_generator(MASTER, CASES, WORK, "broken.txt", [table, database],
                           lambda master: run(master, ["--part-table", table, "--database", database]))


if __name__ == "__main__":
    sys.exit(main())
