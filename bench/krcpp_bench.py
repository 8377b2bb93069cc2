#!/usr/bin/env python3
"""Times krcpp against gcc -E on a large generated C source.

The input (written to a temporary directory) is a main file of about 50,000
lines that includes a set of headers and calls their macros, with comments
and conditional groups between. Each preprocessor runs several times; the
best time of each and their ratio are printed.

Usage: bench/krcpp_bench.py [path/to/krcpp] [--lines N] [--runs N]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HEADERS = 20
MACROS_PER_HEADER = 60


def write_headers(directory):
    """Headers with object-like and function-like macros and declarations."""
    for h in range(HEADERS):
        lines = [f"/* Header {h} of the benchmark input. */",
                 f"#ifndef BENCH_H{h}", f"#define BENCH_H{h}", ""]
        if h > 0:
            lines.append(f"#include <h{h - 1}.h>")
        for m in range(MACROS_PER_HEADER):
            lines.append(f"#define CONST_{h}_{m} ({h * 1000 + m})")
            lines.append(f"#define ADD_{h}_{m}(a, b) ((a) + (b) + CONST_{h}_{m})")
            lines.append(f"#define SEL_{h}_{m}(c, a, b) ((c) ? ADD_{h}_{m}(a, 1) : (b))")
        lines.append(f"#if CONST_{h}_0 > 5000")
        lines.append(f"typedef long wide_{h};")
        lines.append("#else")
        lines.append(f"typedef int wide_{h};")
        lines.append("#endif")
        for m in range(MACROS_PER_HEADER):
            lines.append(f"extern int table_{h}_{m}[CONST_{h}_{m} % 7 + 1];")
        lines += ["", "#endif", ""]
        with open(os.path.join(directory, f"h{h}.h"), "w") as f:
            f.write("\n".join(lines))


def write_main(directory, target_lines):
    """The main file: functions calling the headers' macros."""
    lines = [f"#include <h{HEADERS - 1}.h>", "#define LOCAL(x) ((x) * 3)", ""]
    n = 0
    while len(lines) < target_lines:
        h, m = n % HEADERS, (n * 7) % MACROS_PER_HEADER
        lines.append(f"/* Function {n}: adds, selects and scales. */")
        lines.append(f"int function_{n}(int x, int y) {{")
        lines.append(f"  int a = ADD_{h}_{m}(x, y);")
        lines.append(f"  int b = SEL_{h}_{m}(x > y, a,")
        lines.append(f"                      LOCAL(y));")
        lines.append(f"#if CONST_{h}_{m} % 2")
        lines.append(f"  a += CONST_{h}_{m};")
        lines.append("#else")
        lines.append(f"  b -= LOCAL(CONST_{h}_{m});")
        lines.append("#endif")
        lines.append("  return a + b; // the sum")
        lines.append("}")
        lines.append("")
        n += 1
    with open(os.path.join(directory, "main.c"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(lines)


def best_time(command, cwd, runs):
    """Best wall-clock time of `runs` runs of a command that must succeed."""
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        result = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit(f"{command[0]} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("krcpp", nargs="?", default=os.path.join(here, "..", "build", "bin", "krcpp"))
    parser.add_argument("--lines", type=int, default=50000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    krcpp = os.path.abspath(args.krcpp)
    gcc = shutil.which("gcc")
    if not os.path.exists(krcpp):
        sys.exit(f"no krcpp at {krcpp}")
    if not gcc:
        sys.exit("no gcc on the PATH")

    with tempfile.TemporaryDirectory(prefix="krcpp-bench-") as work:
        inc = os.path.join(work, "inc")
        os.mkdir(inc)
        write_headers(inc)
        main_lines = write_main(work, args.lines)
        header_lines = sum(1 for h in range(HEADERS) for _ in open(os.path.join(inc, f"h{h}.h")))

        ours = best_time([krcpp, "main.c", "-i", "inc", "-o", "krcpp.i", "-e", "krcpp.err"], work, args.runs)
        theirs = best_time([gcc, "-E", "-undef", "-nostdinc", "-I", "inc", "main.c", "-o", "gcc.i"], work, args.runs)

    print(f"input: {main_lines} lines in main.c, {header_lines} lines in {HEADERS} headers")
    print(f"krcpp:  {ours:.3f} s")
    print(f"gcc -E: {theirs:.3f} s")
    print(f"ratio:  {ours / theirs:.2f}")


if __name__ == "__main__":
    main()
