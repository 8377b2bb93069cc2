#!/usr/bin/env python3
"""Times krcc-extended and krcc-traditional compiling a large generated C
file to an object file against the host's gcc -O0 -c on the same file.

The input is front_bench.py's large C89 file (tables, structures and
functions with loops, branches, switches, calls and arithmetic), with a
code section of its own for every 50 functions: one object-file section
holds at most 65,535 relocations and line numbers. The two
compilers run in turn after a warm-up pair; each pair gives a ratio of CPU
times (the programs each one starts included), and the median is printed
beside the median times. Each compiler runs with its default options (the
optimizer on), and once more with -O-. A compiler that cannot compile the
file (a stop of its code generator) is reported and passed over.

Usage: bench/compile_bench.py [--bin DIR] [--runs N] [--lines N]
The programs default to build-rel/bin beside this folder (a Release build:
BUILD_DIR=build-rel scripts/build -DCMAKE_BUILD_TYPE=Release).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from front_bench import PART, median_of, median_ratio, paired, write_big


FUNCTIONS_PER_SECTION = 50


def write_input(path, lines):
    """The large file, with a #pragma code before every 50th function."""
    count = write_big(path, lines)
    with open(path) as f:
        text = f.read()
    text = re.sub(r"^/\* Function (\d+):",
                  lambda m: ("#pragma code code_%s\n" % m.group(1)
                             if int(m.group(1)) % FUNCTIONS_PER_SECTION == 0 else "") + m.group(0),
                  text, flags=re.M)
    with open(path, "w") as f:
        f.write(text)
    return count


def comparison_inputs():
    """(label, text) of the generated inputs at the small fixed sizes the
    output comparison (scripts/compare-outputs) compiles."""
    with tempfile.TemporaryDirectory(prefix="compile-bench-") as work:
        path = os.path.join(work, "big.c")
        write_input(path, 1500)
        with open(path) as f:
            return [("big-1500", f.read())]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "build-rel", "bin"))
    parser.add_argument("--runs", type=int, default=5, help="counted pairs per comparison")
    parser.add_argument("--lines", type=int, default=20000)
    args = parser.parse_args()
    compilers = ("krcc-extended", "krcc-traditional")
    gcc = shutil.which("gcc")
    for name in compilers:
        if not os.path.exists(os.path.join(args.bin, name)):
            sys.exit(f"no {name} in {os.path.abspath(args.bin)}")
    if not gcc:
        sys.exit("no gcc on the PATH")

    with tempfile.TemporaryDirectory(prefix="compile-bench-") as work:
        lines = write_input(os.path.join(work, "big.c"), args.lines)
        theirs = [gcc, "-O0", "-c", "-std=c89", "-Wno-unknown-pragmas", "big.c", "-o", "gcc.o"]
        print(f"input: {lines} lines")
        for name in compilers:
            krcc = os.path.abspath(os.path.join(args.bin, name))
            trial = subprocess.run([krcc, "-p", PART, "big.c", "-fo=big.o"], cwd=work,
                                   capture_output=True, text=True)
            if trial.returncode != 0:
                last = (trial.stdout + trial.stderr).strip().splitlines()[-1:]
                print(f"{name} cannot compile the input: {' '.join(last)}")
                continue
            for label, extra in (("default options", []), ("-O-", ["-O-"])):
                ours = [krcc, "-p", PART, "big.c", "-fo=big.o"] + extra
                rows = paired(ours, theirs, work, args.runs)
                print(f"{name} ({label}): {median_of(rows, 0, 0):.3f} s cpu, "
                      f"gcc -O0 -c: {median_of(rows, 1, 0):.3f} s cpu; "
                      f"ratio {name}/gcc: cpu {median_ratio(rows, 0):.2f}, wall {median_ratio(rows, 1):.2f}")
                sys.stdout.flush()


if __name__ == "__main__":
    main()
