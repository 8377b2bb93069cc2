#!/usr/bin/env python3
"""Checks what docs/firmware.md says of the compilers' help: `--help` of
krcc, krcc-extended and krcc-traditional lists every option of the page's
table "Options used every day" but `-s` and `-E` (a row marked as krcc's is
checked in krcc's help alone), shows `--verbose` as
`-verbose`, and leaves out the developers' `-l` and `-x`; the options the
help leaves out are taken all the same, and so are both spellings of
`--verbose`."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

PROGRAMS = ("krcc", "krcc-extended", "krcc-traditional")
NOT_SHOWN = {"-s", "-E", "-l", "-x"}  # the page names these as left out
SHOWN_AS = {"--verbose": "-verbose"}


def s_table_options(page):
    """(option name, whether the row is krcc's alone) of the page's table,
    in order."""
    text = open(page).read()
    start = text.index("| Option | What it does |")
    names = []
    for line in text[start:].split("\n")[2:]:
        if not line.startswith("|"):
            break
        cells = line.split("|")
        for cell in re.findall(r"`([^`]+)`", cells[1]):
            names.append((re.split(r"[ =]", cell)[0], cells[2].strip().startswith("(`krcc`)")))
    return names


def s_help_options(text):
    """The option names that the help's lines show."""
    names = set()
    for line in text.split("\n"):
        if not line.startswith("  "):
            continue
        column = re.split(r"\s{2,}", line.strip())[0]
        for part in column.split(", "):
            names.add(re.split(r"[ =]", part.strip())[0])
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--top", required=True)
    args = ap.parse_args()
    faults = []
    table = s_table_options(os.path.join(args.top, "docs", "firmware.md"))
    if len(table) < 15 or not {"-s", "-E", "--verbose", "-p"} <= {name for name, _ in table}:
        faults.append("the page's option table was not found whole: %s" % table)
    env = dict(os.environ, LC_ALL="C")
    env.pop("KRC_INCLUDE", None)
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "t.c"), "w") as f:
            f.write("int x;\n")
        for program in PROGRAMS:
            path = os.path.join(os.path.realpath(args.bin), program)
            r = subprocess.run([path, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if r.returncode != 0:
                faults.append("%s --help ends with status %d" % (program, r.returncode))
            shown = s_help_options(r.stdout)
            for name, shell_only in table + [("-l", False), ("-x", False)]:
                if shell_only and program != "krcc":
                    continue
                listed = SHOWN_AS.get(name, name) in shown
                if listed == (name in NOT_SHOWN):
                    faults.append("%s --help %s %s" % (program, "shows" if listed else "does not show", name))
            # What the help does not show is taken all the same.
            for option in sorted(NOT_SHOWN) + ["-verbose", "--verbose"]:
                r = subprocess.run([path, "-p", "QX5170", option, "t.c"], cwd=work, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, env=env)
                if r.returncode != 0:
                    faults.append("%s %s ends with status %d:\n%s" % (program, option, r.returncode, r.stdout))
                if option.endswith("verbose") and "KR C Compiler" not in r.stdout:
                    faults.append("%s %s shows no banner" % (program, option))
    for fault in faults:
        print(fault)
    print("%d faults" % len(faults) if faults else "the help shows what the page says")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
