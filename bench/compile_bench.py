#!/usr/bin/env python3
"""Times krcc-extended and krcc-traditional compiling generated C files of
several shapes to object files against the host's gcc -O0 -c, and krcpp
against gcc -E (the big, includes and strings shapes), each at the sizes N,
2N and 4N (or --sizes).

Shapes (N is the count named):
  big        front_bench.py's large C89 file of N lines (tables, structures
             and functions with loops, branches, switches, calls and
             arithmetic), with a code section of its own for every 50
             functions: one object-file section holds at most 65,535
             relocations and line numbers (the realistic input whose 2N
             is 4,000 lines)
  externs    N extern declarations at file level, a few of them used
  function   one function of N statements on locals, parameters and globals
  switch     one switch of N cases
  elseifs    one chain of if and N - 1 else-if arms
  statics    one function with N static locals
  ifs        one function of N if statements
  periodic   one function of N statements without a branch that cycle
             through 5 statements over a few array elements: one block
             that meets itself at every multiple of its period
  functions  N small functions (with --sections, a code section of their
             own for every 50 of them, so that 2N stays inside one section's
             65,535 line numbers under -O- at a large --scale)
  initializers  a global array and a rom array of N initializers each
  calls      one statement that adds the long results of N calls
             (every partial sum keeps 4 bytes of temporaries of its own:
             krcc-extended's fit one bank up to 64 calls, so N is 32;
             only a few calls fit krcc-traditional's 76 bytes of
             temporaries: it cannot compile the shape at its default N)
  includes   N includes of one header whose whole text is inside its
             include guard
  strings    N rom arrays, each initialized by a string literal of 8,000
             characters
  pointers   N file-level char pointers, each initialized by a string
             literal (each a warning 2066)

Every shape is compiled by each compiler with its default options (the
optimizer on) and with -O-, at the sizes N, 2N and 4N (--sizes K: K sizes,
each twice the one before). Each round compiles, in turn, the file of every
size by the compiler and by gcc (after one warm-up round; every other round
runs gcc before the compiler in each pair; 3 counted rounds, 7 for the big
shape, or --runs; with --pin each round runs on the CPU that is idlest when
it starts); the table has a line for every size S but the largest, which
gives the compiler's median CPU time at S and 2S (the programs it starts
included), the median ratios to gcc at both sizes, the growth per doubling
(time at 2S over time at S, 2.0 for work that grows with the input) and the
compiler's peak memory at 2S, also per source line, the median ratios of its
peak to gcc's at S and at 2S (krcpp's to gcc -E's) and the growth of its
peak (peak at 2S over peak at S), and the spread of the ratio to gcc at 2S
over the rounds (largest less smallest, over the median). The machine's load
averages are printed before and after the table. A compiler that cannot
compile an input (a stop of its code generator) is reported and passed over.

Usage: bench/compile_bench.py [--bin DIR] [--runs N] [--scale F] [--lines N]
                              [--only SHAPE[,SHAPE...]] [--plain-only]
                              [--sections] [--pin] [--sizes K]
The programs default to build-rel/bin beside this folder (a Release build:
BUILD_DIR=build-rel scripts/build -DCMAKE_BUILD_TYPE=Release).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from front_bench import PART, run_once, write_big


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


def s_externs(n):
    decls = "".join(f"extern int ext_{i};\n" for i in range(n))
    uses = " + ".join(f"ext_{i * 7 % n}" for i in range(8))
    return decls + f"int sum_externs(void)\n{{\n    return {uses};\n}}\n"


def s_function(n):
    lines = []
    for i in range(n):
        k = i % 6
        if k == 0:
            lines.append(f"    a = (int)(b + {i % 251}) ^ g_int[{i % 8}];")
        elif k == 1:
            lines.append(f"    c = (char)(c + a - {i % 17});")
        elif k == 2:
            lines.append(f"    l = l * {i % 5 + 2} + (long)b;")
        elif k == 3:
            lines.append(f"    g_int[{i % 8}] = a + (int)(l >> {i % 12});")
        elif k == 4:
            lines.append(f"    b = b - (unsigned)c + p;")
        else:
            lines.append(f"    g_char[{i % 8}] = c ^ (char)q;")
    body = "\n".join(lines)
    return f"""int g_int[8];
char g_char[8];

long huge(unsigned p, int q)
{{
    int a = 0;
    unsigned b = p;
    char c = 1;
    long l = 0;
{body}
    return l + a + b + c;
}}
"""


def s_switch(n):
    cases = "".join(f"    case {i * 3}:\n        r = (int)(v + {i % 97});\n        break;\n"
                    for i in range(n))
    return f"""int dispatch(int v)
{{
    int r = 0;
    switch (v) {{
{cases}    default:
        r = -1;
    }}
    return r;
}}
"""


def s_elseifs(n):
    arms = "    else ".join(f"if (v == {i * 5})\n        r = {i % 89} + w;\n" for i in range(n))
    return f"int chain(int v, int w)\n{{\n    int r = 0;\n    {arms}    return r;\n}}\n"


def s_statics(n):
    decls = "".join(f"    static int s_{i};\n" for i in range(n))
    uses = "".join(f"    s_{i} += v + s_{(i + 1) % n};\n" for i in range(n))
    return f"int counters(int v)\n{{\n{decls}{uses}    return s_0;\n}}\n"


def s_ifs(n):
    tests = "".join(f"    if (v == {i})\n        r += {i % 13 + 1};\n" for i in range(n))
    return f"int tests(int v)\n{{\n    int r = 0;\n{tests}    return r;\n}}\n"


# The statements a periodic block cycles through, over a few array
# elements and one other global: each comes back as the same instructions.
PERIODIC_STATEMENTS = (
    "g_cyc[0] += g_cyc[1];",
    "g_cyc[1] ^= g_cyc[2];",
    "g_cyc[2] = g_cyc[3] + 1;",
    "g_cyc[3] -= g_cyc[0];",
    "g_x = g_cyc[1] | g_x;",
    "g_cyc[2] = g_x >> 1;",
    "g_x += 3;",
    "g_cyc[0] = g_x & g_cyc[3];",
)

PERIOD = 5


def s_periodic(n, period=None):
    """One function of n statements without a branch that cycle through the
    first `period` of PERIODIC_STATEMENTS: one block that repeats a short
    period over and over."""
    period = period or PERIOD
    body = "".join(f"    {PERIODIC_STATEMENTS[i % period]}\n" for i in range(n))
    return f"int g_cyc[4];\nint g_x;\n\nvoid cycle(void)\n{{\n{body}}}\n"


FUNCTION_SECTIONS = False


def s_functions(n):
    out = ["int shared;\n"]
    for i in range(n):
        if FUNCTION_SECTIONS and i % FUNCTIONS_PER_SECTION == 0:
            out.append(f"#pragma code fn_code_{i}\n")
        out.append(f"""int fn_{i}(int a, char b)
{{
    int t = a + b * {i % 7 + 1};
    if (t > {i % 100})
        shared += t;
    return t - shared;
}}
""")
    return "".join(out)


def s_initializers(n):
    values = ",\n".join("    " + ", ".join(str(i * 7 % 32000) for i in range(k, min(k + 10, n))) for k in range(0, n, 10))
    return f"int ram_table[{n}] = {{\n{values}\n}};\nrom int rom_table[{n}] = {{\n{values}\n}};\n"


def s_calls(n):
    decls = "".join(f"long part_{i}(void);\n" for i in range(n))
    total = " + ".join(f"part_{i}()" for i in range(n))
    return f"{decls}long total;\n\nvoid add_parts(void)\n{{\n    total = {total};\n}}\n"


# The header of the includes shape: its whole text inside its guard, so that
# every include after the first finds the guard defined.
GUARDED_HEADER = ("guarded.h", """#ifndef GUARDED_H
#define GUARDED_H
/* A register header's kind of content. */
extern volatile unsigned char PORT_A;
extern volatile unsigned char PORT_B;
#define PORT_A_BIT(n) (PORT_A & (1 << (n)))
#endif
""")


def s_includes(n):
    includes = "".join(f'#include "{GUARDED_HEADER[0]}"\n' for _ in range(n))
    return includes + "unsigned char read_a(void)\n{\n    return PORT_A_BIT(3) + PORT_B;\n}\n"


STRING_LENGTH = 8000


def s_strings(n):
    out = []
    for i in range(n):
        text = "".join(chr(ord("a") + (i + k) % 26) for k in range(STRING_LENGTH))
        out.append(f'rom char text_{i}[] = "{text}";\n')
    return "".join(out)


def s_pointers(n):
    return "".join(f'char *name_{i} = "name {i}";\n' for i in range(n))


def s_big(n):
    with tempfile.TemporaryDirectory(prefix="compile-bench-") as work:
        path = os.path.join(work, "big.c")
        write_input(path, n)
        with open(path) as f:
            return f.read()


# name: (generator of the text at size n, default N, N of the output comparison)
SHAPES = {
    "big": (s_big, 2000, 1500),
    "externs": (s_externs, 8000, 2000),
    "function": (s_function, 500, 200),
    "switch": (s_switch, 500, 100),
    "elseifs": (s_elseifs, 125, 40),
    "statics": (s_statics, 250, 100),
    "ifs": (s_ifs, 250, 100),
    "functions": (s_functions, 250, 100),
    "periodic": (s_periodic, 300, 60),
    "initializers": (s_initializers, 4000, 100),
    "calls": (s_calls, 32, 12),
    "includes": (s_includes, 2000, 50),
    "strings": (s_strings, 50, 3),
    "pointers": (s_pointers, 4000, 100),
}

# The shapes also timed through krcpp alone, against gcc -E.
CPP_SHAPES = ("big", "includes", "strings")

# Files a shape's source needs beside it: name and text.
SHAPE_FILES = {"includes": [GUARDED_HEADER]}


# Counted rounds per line by default: the big shape's ratios move most with
# the machine's load, and a round of it is long enough to warrant more.
RUNS = 3
BIG_RUNS = 7


def comparison_inputs():
    """(label, text, files beside it) of the generated inputs at the small
    fixed sizes the output comparison (scripts/compare-outputs) compiles."""
    return [("%s-%d" % (name, small), make(small), SHAPE_FILES.get(name, []))
            for name, (make, _, small) in SHAPES.items()]


# ------------------------------------------------------------------ timing

def s_idle_cpu(cpus):
    """Of the CPUs the bench may run on, the one idlest over a tenth of a
    second, from the kernel's counts in /proc/stat; None where there are
    none to read."""
    def idle_counts():
        counts = {}
        try:
            with open("/proc/stat") as f:
                for line in f:
                    fields = line.split()
                    if fields[0].startswith("cpu") and fields[0] != "cpu":
                        # idle and waiting for I/O
                        counts[int(fields[0][3:])] = int(fields[4]) + int(fields[5])
        except (OSError, ValueError, IndexError):
            return {}
        return counts
    before = idle_counts()
    time.sleep(0.1)
    after = idle_counts()
    ready = [cpu for cpu in cpus if cpu in before and cpu in after]
    if not ready:
        return None
    return max(ready, key=lambda cpu: (after[cpu] - before[cpu], -cpu))


def s_rounds(commands, cwd, runs, pin=False):
    """Runs the commands in turn, `runs` counted rounds after one warm-up
    round; the figures (cpu, wall, peak) of every command per round. The
    commands come in pairs (ours, gcc's); every other round runs each pair
    the other way round, so that a drift of the machine's speed within a
    round weighs on both sides alike. With `pin`, each round runs on one
    CPU, the idlest when it starts, so that both sides of a pair share its
    caches and its clock."""
    allowed = os.sched_getaffinity(0) if pin else None
    try:
        for command in commands:
            run_once(command, cwd)
        rounds = []
        for k in range(runs):
            if pin:
                cpu = s_idle_cpu(sorted(allowed))
                os.sched_setaffinity(0, {cpu} if cpu is not None else allowed)
            order = range(len(commands))
            if k % 2:
                order = [i ^ 1 for i in order]
            figures = [None] * len(commands)
            for i in order:
                figures[i] = run_once(commands[i], cwd)
            rounds.append(figures)
        return rounds
    finally:
        if pin:
            os.sched_setaffinity(0, allowed)


def s_median(values):
    return statistics.median(values)


def s_row(label, rounds, lines):
    """One table line from rounds of (ours S, gcc S, ours 2S, gcc 2S)."""
    ours_n = s_median(r[0][0] for r in rounds)
    ours_2n = s_median(r[2][0] for r in rounds)
    ratio_n = s_median(r[0][0] / r[1][0] for r in rounds)
    ratios_2n = [r[2][0] / r[3][0] for r in rounds]
    ratio_2n = s_median(ratios_2n)
    spread = (max(ratios_2n) - min(ratios_2n)) / ratio_2n * 100
    growth = s_median(r[2][0] / r[0][0] for r in rounds)
    peak = max(r[2][2] for r in rounds)
    # Peaks paired per round, as the times are: over gcc's at N and at 2N,
    # and the growth of the compiler's own peak from N to 2N.
    peak_ratio_n = s_median(r[0][2] / r[1][2] for r in rounds)
    peak_ratio_2n = s_median(r[2][2] / r[3][2] for r in rounds)
    peak_growth = s_median(r[2][2] / r[0][2] for r in rounds)
    return (f"{label:<38} {ours_n:8.3f} {ours_2n:8.3f} {ratio_n:8.2f} {ratio_2n:8.2f} {growth:7.2f} "
            f"{peak / 1e6:8.1f} {peak / lines:8.0f} {peak_ratio_n:8.2f} {peak_ratio_2n:8.2f} "
            f"{peak_growth:7.2f} {spread:7.0f}%")


HEADER = (f"{'shape N, program, options':<38} {'t(N) s':>8} {'t(2N) s':>8} {'/gcc N':>8} {'/gcc 2N':>8} "
          f"{'growth':>7} {'peak MB':>8} {'B/line':>8} {'pk/gcc N':>8} {'pk/gcc2N':>8} {'pk grow':>7} "
          f"{'spread':>8}")


def s_load():
    """The machine's load averages over 1, 5 and 15 minutes and its CPUs."""
    try:
        one, five, fifteen = os.getloadavg()
    except OSError:
        return "unknown"
    return f"{one:.2f} {five:.2f} {fifteen:.2f} on {os.cpu_count()} CPUs"


def s_try(command, cwd):
    """None when the command succeeds, else its last line of output."""
    ran = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if ran.returncode == 0:
        return None
    return " ".join((ran.stdout + ran.stderr).strip().splitlines()[-1:]) or f"status {ran.returncode}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "build-rel", "bin"))
    parser.add_argument("--runs", type=int,
                        help="counted rounds per line (%d, or %d for the big shape)" % (RUNS, BIG_RUNS))
    parser.add_argument("--scale", type=float, default=1.0, help="factor on every shape's N")
    parser.add_argument("--lines", type=int, help="N of the big shape (else its default times the scale)")
    parser.add_argument("--only", default=",".join(SHAPES))
    parser.add_argument("--plain-only", action="store_true", help="only -O- compiles")
    parser.add_argument("--sections", action="store_true",
                        help="a code section for every 50 functions of the functions shape")
    parser.add_argument("--pin", action="store_true",
                        help="run each round on one CPU, the idlest when the round starts")
    parser.add_argument("--sizes", type=int, default=3,
                        help="sizes of every shape, each twice the one before (at least 2)")
    args = parser.parse_args()
    if args.sizes < 2:
        sys.exit("--sizes takes 2 or more")
    global FUNCTION_SECTIONS
    FUNCTION_SECTIONS = args.sections
    compilers = ("krcc-extended", "krcc-traditional")
    gcc = shutil.which("gcc")
    for name in compilers + ("krcpp",):
        if not os.path.exists(os.path.join(args.bin, name)):
            sys.exit(f"no {name} in {os.path.abspath(args.bin)}")
    if not gcc:
        sys.exit("no gcc on the PATH")
    chosen = [s for s in args.only.split(",") if s]
    for s in chosen:
        if s not in SHAPES:
            sys.exit(f"unknown shape {s}; choose from {', '.join(SHAPES)}")
    option_sets = (("-O-", ["-O-"]),) if args.plain_only else (("default", []), ("-O-", ["-O-"]))

    print(f"# load before: {s_load()}{', rounds pinned to the idlest CPU' if args.pin else ''}")
    print(HEADER)
    with tempfile.TemporaryDirectory(prefix="compile-bench-") as work:
        for shape in chosen:
            make, default_n, _ = SHAPES[shape]
            runs = args.runs or (BIG_RUNS if shape == "big" else RUNS)
            n = max(1, int(default_n * args.scale))
            if shape == "big" and args.lines:
                n = args.lines
            for name, text in SHAPE_FILES.get(shape, []):
                with open(os.path.join(work, name), "w") as f:
                    f.write(text)
            names, lines = [], []
            for k in range(args.sizes):
                name = f"{shape}_{n << k}.c"
                with open(os.path.join(work, name), "w") as f:
                    f.write(make(n << k))
                names.append(name)
                with open(os.path.join(work, name)) as f:
                    lines.append(f.read().count("\n"))

            def theirs(name):
                # gcc knows no program-memory qualifier: it compiles a rom
                # array as a plain one.
                return [gcc, "-O0", "-c", "-std=c89", "-w", "-Drom=", name, "-o", "gcc.o"]

            def print_rows(label, ours, theirs):
                rounds = s_rounds([c for name in names for c in (ours(name), theirs(name))], work, runs, args.pin)
                for k in range(args.sizes - 1):
                    pair = [r[2 * k:2 * k + 4] for r in rounds]
                    print(s_row(label % (n << k), pair, lines[k + 1]))
                sys.stdout.flush()

            for compiler in compilers:
                krcc = os.path.abspath(os.path.join(args.bin, compiler))
                for label, extra in option_sets:
                    def ours(name):
                        return [krcc, "-p", PART, name, "-fo=" + name[:-2] + ".o"] + extra

                    failed = s_try(ours(names[-1]), work)
                    row = f"{shape} %d, {compiler}, {label}"
                    if failed:
                        print(f"{row % n:<38} cannot compile: {failed}")
                        continue
                    print_rows(row, ours, theirs)
            if shape in CPP_SHAPES:
                krcpp = os.path.abspath(os.path.join(args.bin, "krcpp"))

                def ours_cpp(name):
                    return [krcpp, name, "-o", name[:-2] + ".i", "-e", "krcpp.err"]

                def theirs_cpp(name):
                    return [gcc, "-E", name, "-o", "gcc.i"]

                print_rows(f"{shape} %d, krcpp against gcc -E", ours_cpp, theirs_cpp)
    print(f"# load after: {s_load()}")


if __name__ == "__main__":
    main()
