#!/usr/bin/env python3
"""Times the compiler's front end and krcpp against the host gcc, and each
input shape at size N against 2N, all from paired runs.

Every comparison runs its two commands in turn (A B A B ...) after a warm-up
pair; each pair gives a ratio A/B, and the median of those ratios is printed,
so a comparison holds when the machine's speed drifts. Times are the CPU time
(user + system) of the whole process with the programs it starts (krcpp
under the compiler, cc1 under gcc), taken from the kernel's accounting of the
reaped process; peak memory is the largest resident set of the process or of
any program it started, as /usr/bin/time reports it where the host has it.

Comparisons:
  big            krcc-extended on about 100,000 generated C89 lines against
                 gcc -fsyntax-only -std=c89; also the compiler's peak memory
                 per source line.
  enum, params, args, asm, typedefs
                 one enum of N enumerators, one prototype of N parameters,
                 one call of N arguments, an _asm block of N lines, N
                 file-scope typedef names (each used once): 2N against N.
  tokens         krcpp on 20 tokens of 8,000 characters against 20 tokens of
                 4,000; and krcpp against gcc -E on the longer ones.

The compiler runs all its stages, so the same comparisons time translation
and code generation too.

Usage: bench/front_bench.py [--bin DIR] [--runs N] [--lines N] [--n N]
                            [--only NAME[,NAME...]]
The programs default to build-rel/bin beside this folder (a Release build:
BUILD_DIR=build-rel scripts/build -DCMAKE_BUILD_TYPE=Release).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PART = "QX5170"

# ------------------------------------------------------------------ inputs

PRELUDE = """\
/* Declarations shared by the generated functions. */
typedef unsigned char byte;
typedef unsigned int word;
typedef struct point { int x; int y; } point_t;
typedef struct record { byte tag; word count; long total; point_t where; } record_t;
enum mode { MODE_IDLE, MODE_RUN = 4, MODE_STOP };

#define SCALE(v, s) ((v) * (s) + 1)
#define LIMIT 1000L

extern int helper(int a, int b, int c);
extern void report(const char *text, long value);
extern record_t records[8];
"""


def write_big(path, target_lines):
    """A C89 file of about `target_lines` lines: tables, structures and
    functions with loops, branches, calls and arithmetic."""
    out = [PRELUDE]
    lines = PRELUDE.count("\n")
    n = 0
    while lines < target_lines:
        values = ", ".join(str((n * 7 + k) % 97) for k in range(8))
        block = f"""\
/* Function {n}: scales a table, walks a record and sums what it finds. */
static int table_{n}[8] = {{ {values} }};
static const char name_{n}[] = "function {n}";

int func_{n}(int a, int b, byte *p)
{{
    int i;
    long acc = 0;
    point_t pt;
    record_t *r = &records[a & 7];

    pt.x = SCALE(a, {n % 13 + 2});
    pt.y = b - (a << 2);
    for (i = 0; i < 8; i++) {{
        acc += table_{n}[i] * pt.x;
        if (acc > LIMIT && p != 0)
            p[i & 7] = (byte)(acc >> 3);
        else
            acc = acc - b;
    }}
    while (b-- > 0)
        acc ^= helper(a, b, {n % 5});
    switch (a & 3) {{
    case 0:
        acc++;
        break;
    case 1:
        acc--;
        break;
    default:
        acc = r->total + r->where.x * {n % 9 + 1};
    }}
    r->count += (word)(acc & 0xff);
    report(name_{n}, acc);
    return (int)(acc & 0x7fff) + pt.y;
}}

"""
        out.append(block)
        lines += block.count("\n")
        n += 1
    with open(path, "w") as f:
        f.write("".join(out))
    return lines


def shape_text(shape, n):
    """The source of one shape at size n."""
    if shape == "enum":
        body = "".join(f"    E{i} = {i},\n" for i in range(n))
        return f"enum big {{\n{body}    E_LAST\n}};\n"
    if shape == "params":
        params = ",\n".join(f"    int p{i}" for i in range(n))
        return f"int wide(\n{params});\n"
    if shape == "args":
        args = ",\n".join(f"        {i}" for i in range(n))
        return f"int wide();\nvoid caller(void)\n{{\n    wide(\n{args});\n}}\n"
    if shape == "asm":
        body = "".join(f"        movlw {i % 256}\n" for i in range(n))
        return f"void code(void)\n{{\n    _asm\n{body}    _endasm\n}}\n"
    if shape == "typedefs":
        return "".join(f"typedef int t{i};\nt{i} v{i};\n" for i in range(n))
    raise ValueError(shape)


def tokens_text(count, length):
    """`count` identifiers of `length` characters, one a line."""
    return "".join(("x%d_" % i + "a" * length)[:length] + ";\n" for i in range(count))


# ------------------------------------------------------------------ timing

# A process started from this script inherits the script's resident set as
# the start of its own peak, so a program smaller than the script would show
# the script's size: the peak is taken by /usr/bin/time, which starts the
# program from a small process of its own, when the host has it.
TIME_PROGRAM = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None


def run_once(command, cwd):
    """Runs a command to its end; returns (cpu seconds, wall seconds, peak
    resident bytes), counting the programs it starts."""
    with tempfile.NamedTemporaryFile(prefix="bench-peak-", suffix=".txt") as peak_file:
        wrapped = command
        if TIME_PROGRAM:
            wrapped = [TIME_PROGRAM, "-f", "%M", "-o", peak_file.name] + command
        start = time.perf_counter()
        proc = subprocess.Popen(wrapped, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        if proc.returncode != 0:
            sys.exit(f"{' '.join(command)} failed ({proc.returncode}): {err}")
        peak = usage.ru_maxrss * 1024
        if TIME_PROGRAM:
            with open(peak_file.name) as f:
                peak = int(f.read().split()[-1]) * 1024
    # The times of the program and what it started count in the wrapper's.
    return usage.ru_utime + usage.ru_stime, wall, peak


def paired(a, b, cwd, runs):
    """Runs A and B in turn, `runs` counted pairs after one warm-up pair.
    Returns the per-pair figures of both."""
    run_once(a, cwd)
    run_once(b, cwd)
    rows = []
    for _ in range(runs):
        rows.append((run_once(a, cwd), run_once(b, cwd)))
    return rows


def median_ratio(rows, index):
    return statistics.median(ra[index] / rb[index] for ra, rb in rows)


def median_of(rows, side, index):
    return statistics.median(r[side][index] for r in rows)


def verdict(value, bound):
    return "ok" if value <= bound else "OVER"


# ------------------------------------------------------------------ benches

def bench_big(tools, work, args):
    src = os.path.join(work, "big.c")
    lines = write_big(src, args.lines)
    ours = [tools["krcc"], "-p", PART, "big.c"]
    theirs = [tools["gcc"], "-fsyntax-only", "-std=c89", "big.c"]
    rows = paired(ours, theirs, work, args.runs)
    cpu = median_ratio(rows, 0)
    wall = median_ratio(rows, 1)
    peak = median_of(rows, 0, 2)
    gcc_peak = median_of(rows, 1, 2)
    per_line = peak / lines
    print(f"big: {lines} lines; krcc-extended {median_of(rows, 0, 0):.3f} s cpu, "
          f"gcc -fsyntax-only {median_of(rows, 1, 0):.3f} s cpu")
    print(f"  time ratio krcc-extended/gcc: cpu {cpu:.2f}, wall {wall:.2f}  "
          f"(bound 1.2: {verdict(cpu, 1.2)})")
    print(f"  peak memory: krcc-extended {peak / 1e6:.1f} MB = {per_line:.0f} bytes/line "
          f"(bound 600: {verdict(per_line, 600)}); gcc {gcc_peak / 1e6:.1f} MB")


def bench_shape(tools, work, args, shape):
    n = args.n
    for size in (n, 2 * n):
        with open(os.path.join(work, f"{shape}_{size}.c"), "w") as f:
            f.write(shape_text(shape, size))
    small = [tools["krcc"], "-p", PART, f"{shape}_{n}.c"]
    large = [tools["krcc"], "-p", PART, f"{shape}_{2 * n}.c"]
    rows = paired(large, small, work, args.runs)
    cpu = median_ratio(rows, 0)
    print(f"{shape}: N={n}: {median_of(rows, 1, 0):.3f} s cpu, 2N: {median_of(rows, 0, 0):.3f} s; "
          f"ratio 2N/N cpu {cpu:.2f}, wall {median_ratio(rows, 1):.2f} "
          f"(bound 2.3: {verdict(cpu, 2.3)})")


def bench_tokens(tools, work, args):
    count, length = 20, 4000
    for size in (length, 2 * length):
        with open(os.path.join(work, f"tokens_{size}.c"), "w") as f:
            f.write(tokens_text(count, size))

    def krcpp(size):
        return [tools["krcpp"], f"tokens_{size}.c", "-o", f"tokens_{size}.i", "-e", "tokens.err"]

    rows = paired(krcpp(2 * length), krcpp(length), work, args.runs)
    cpu = median_ratio(rows, 0)
    print(f"tokens: {count} tokens of {length} and {2 * length} characters: "
          f"ratio 2N/N cpu {cpu:.2f}, wall {median_ratio(rows, 1):.2f} "
          f"(bound 2.3: {verdict(cpu, 2.3)})")
    gcc = [tools["gcc"], "-E", "-undef", "-nostdinc", f"tokens_{2 * length}.c", "-o", "gcc.i"]
    rows = paired(krcpp(2 * length), gcc, work, args.runs)
    cpu = median_ratio(rows, 0)
    print(f"  krcpp/gcc -E on {2 * length}-character tokens: cpu {cpu:.2f}, "
          f"wall {median_ratio(rows, 1):.2f} (bound 2.0: {verdict(cpu, 2.0)})")


SHAPES = ["enum", "params", "args", "asm", "typedefs"]
ALL = ["big"] + SHAPES + ["tokens"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "build-rel", "bin"))
    parser.add_argument("--runs", type=int, default=5, help="counted pairs per comparison")
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--n", type=int, default=20000)
    parser.add_argument("--only", default=",".join(ALL))
    args = parser.parse_args()

    tools = {"krcc": os.path.abspath(os.path.join(args.bin, "krcc-extended")),
             "krcpp": os.path.abspath(os.path.join(args.bin, "krcpp")),
             "gcc": shutil.which("gcc")}
    for name, path in tools.items():
        if not path or not os.path.exists(path):
            sys.exit(f"no {name} at {path}")
    chosen = [s for s in args.only.split(",") if s]
    for s in chosen:
        if s not in ALL:
            sys.exit(f"unknown comparison {s}; choose from {', '.join(ALL)}")

    with tempfile.TemporaryDirectory(prefix="front-bench-") as work:
        for s in chosen:
            if s == "big":
                bench_big(tools, work, args)
            elif s == "tokens":
                bench_tokens(tools, work, args)
            else:
                bench_shape(tools, work, args, s)
            sys.stdout.flush()


if __name__ == "__main__":
    main()
