#!/usr/bin/env python3
"""Mutation fuzzing of krcpp, both compilers and krcod (best built with the sanitizers).

Each input belongs to one target:

- "c": a C source or header under tests/ and examples/ changed by a few
  random mutations (bytes flipped, ranges cut or repeated, preprocessor and C
  fragments inserted, two seeds spliced), run through krcpp and through
  krcc-extended and krcc-traditional, which compile it. A share of these runs
  are random command lines of the compilers, krcpp and krcc.
- "krcod": a linked COFF file (the linked sample images that the program
  coff_seeds of the test build writes) changed by binary mutations (bytes and
  header-sized numbers overwritten, ranges cut, repeated or spliced from
  another seed), converted by krcod with a random command line beside source
  files taken from the C seeds, so that the listing reads them.

A run is a finding when it takes longer than the time limit, ends through a
signal, prints a sanitizer report, leaks (in a sanitizer build; what lives
for the whole run by design is listed in tests/support/leaks.supp), ends
with a status that the program never gives, or leaves a private temporary
file behind (an output's beside it, a work file in TMPDIR). Findings are copied to the output directory with the
command.

    python3 tests/edges/fuzz_programs.py --bin build-san/bin --seconds 300
    python3 tests/edges/fuzz_programs.py --bin build-san/bin --target krcod --seconds 900
"""
import argparse
import multiprocessing
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
TOP = os.path.dirname(TESTS)

# Fragments inserted by the mutations: directives, macro syntax, comments,
# splices, trigraphs, quotes and C tokens.
FRAGMENTS = [
    b"#define ", b"#define F(x) x\n", b"#define G(a,...) a __VA_ARGS__\n", b"#undef ", b"#include ",
    b"#include \"", b"#include <", b"#if ", b"#ifdef ", b"#ifndef ", b"#elif ", b"#else\n", b"#endif\n",
    b"#line ", b"#line 4294967295 \"x\"\n", b"#warning w\n", b"#message m\n", b"#pragma config WDT=OFF\n",
    b"#pragma interrupt f\n", b"#pragma udata s\n", b"#", b"##", b"(", b")", b",", b"...", b"/*", b"*/",
    b"//", b"\\\n", b"??=", b"??/", b"\"", b"'", b"\xfd", b"\xfe", b"\r", b"\n", b"\0", b"defined(", b"F(",
    b"__LINE__", b"__FILE__", b"_asm", b"_endasm", b"{", b"}", b"[", b"]", b";", b"0x", b"1.5e", b"'\\x",
    b"4294967296", b"-2147483648", b"struct s {", b"union", b"enum {", b"int f(void)", b"char *p;",
    b"rom near far", b"sizeof", b"typedef", b"<<=", b">>", b"?:", b"&&", b"||",
]

# Options for the random command lines.
COMPILER_OPTIONS = [
    "-p", "QX5170", "KRENH", "-pa", "-pa=", "-pa=3", "-w", "1", "3", "-w=", "-nw", "-nw=", "-nw=1200",
    "-nw=abc", "-D", "X=1", "X(", "", "=", "-I", ".", "-z", "-fo", "-fe", "-E", "-l", "-k", "-O-", "-ml",
    "-ms", "-ls", "-r", "-v", "--verbose", "--help-message", "1105", "--help-config", "--extended",
    "--no-extended", "-tp", "/p", "/-extended", "--", "t.c", "t", "u.c", "/dev/null", ".", "x.c",
]
KRCPP_OPTIONS = [
    "-e", "t.err", "-o", "t.i", "-d", "X=1", "X(", "", "=", "-i", ".", "a;;b", "-w", "0", "9", "-w=",
    "--diagnostic-level=", "--suppress-message=1200", "--suppress-message=x", "-z", "t.c", "-v", "--",
    "t.c", "u.c", "/dev/null", "--usage",
]

# Options for the random command lines of krcod: its switches in both
# spellings and cases, page lengths good and bad, names of its own outputs.
KRCOD_OPTIONS = [
    "-d", "/D", "-i", "/i", "-q", "-v", "/V", "-n", "/N", "0", "1", "3", "60", "-1", "abc", "2147483648",
    "-nx", "", "t.cof", "t.lst", "t.cod", "u.cof", "/dev/null", ".",
]

# Statuses each program gives: krcpp 0 or 1; a compiler its error count (at
# most 25), 1, or 255 for a part outside the family; the shell 0 to 3;
# krcod 0 or 1.
VALID_STATUS = {
    "krcpp": set(range(0, 2)),
    "krcc-extended": set(range(0, 26)) | {255},
    "krcc-traditional": set(range(0, 26)) | {255},
    "krcc": set(range(0, 4)),
    "krcod": set(range(0, 2)),
}

# Prefix of the private files an output is written to before it takes its
# name (platform/outfile.cpp); none may be left when a run ends.
PRIVATE_OUTPUT_PREFIX = ".krtmp-"

# The directory, within a run's directory, that TMPDIR names: the compilers'
# private work files go there and none may be left when a run ends.
WORK_TMP = "tmp"

# Status of a sanitizer-built program whose leak check found a leak.
LEAK_STATUS = 86
LEAK_SUPPRESSIONS = os.path.join(TESTS, "support", "leaks.supp")

SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"runtime error:", b"ERROR: LeakSanitizer",
                   b"AddressSanitizer:DEADLYSIGNAL", b"UndefinedBehaviorSanitizer")


def seeds():
    """The seed inputs: C sources and headers of the tests and examples."""
    found = []
    for root in (TESTS, os.path.join(TOP, "examples")):
        for dirpath, _, names in os.walk(root):
            for name in names:
                if name.endswith((".c", ".h")):
                    with open(os.path.join(dirpath, name), "rb") as f:
                        data = f.read()
                    if len(data) < 200000:
                        found.append(data)
    return found or [b"int x;\n"]


def coff_seeds(bin_dir):
    """The linked sample COFF images, written by the test build's coff_seeds."""
    seeder = os.path.join(os.path.dirname(bin_dir), "tests", "bin", "coff_seeds")
    if not os.access(seeder, os.X_OK):
        return []
    with tempfile.TemporaryDirectory(prefix="krfuzzseeds") as where:
        subprocess.run([seeder, where], check=True, stdin=subprocess.DEVNULL)
        found = []
        for name in sorted(os.listdir(where)):
            if name.startswith("linked-"):
                with open(os.path.join(where, name), "rb") as f:
                    found.append(f.read())
        return found


# Numbers that COFF counts, sizes, offsets and flags turn into edge cases.
INTERESTING_NUMBERS = [0, 1, 2, 7, 8, 0x7F, 0x80, 0xFF, 0x100, 0x1FF, 0x200, 0x7FFF, 0x8000, 0xFFFF,
                       0x10000, 0xFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF]


def mutate_binary(rng, data, corpus):
    """A few random binary mutations of `data`: mostly in place, since a cut
    or an insertion moves every piece that the headers point to."""
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        kind = rng.choice((0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 4, 5))
        pos = rng.randint(0, max(0, len(data) - 1))
        if kind == 0 and data:
            data[pos] = rng.randrange(256)
        elif kind == 1 and data:
            data[pos] ^= 1 << rng.randrange(8)
        elif kind == 2:
            width = rng.choice((1, 2, 4))
            value = rng.choice(INTERESTING_NUMBERS) & ((1 << (8 * width)) - 1)
            data[pos:pos + width] = value.to_bytes(width, "little")
        elif kind == 3:
            del data[pos:pos + rng.randint(1, 64)]
        elif kind == 4:
            data[pos:pos] = data[pos:pos + rng.randint(1, 64)] * rng.randint(1, 8)
        else:
            other = rng.choice(corpus)
            start = rng.randint(0, len(other))
            data[pos:pos + rng.randint(0, 64)] = other[start:start + rng.randint(1, 128)]
    return bytes(data[:1 << 20])


def mutate(rng, data, corpus):
    """A few random mutations of `data`."""
    data = bytearray(data)
    for _ in range(rng.randint(1, 6)):
        kind = rng.randrange(6)
        pos = rng.randint(0, len(data))
        if kind == 0 and data:
            data[min(pos, len(data) - 1)] = rng.randrange(256)
        elif kind == 1:
            end = min(len(data), pos + rng.randint(1, 64))
            del data[pos:end]
        elif kind == 2:
            end = min(len(data), pos + rng.randint(1, 256))
            data[pos:pos] = data[pos:end] * rng.randint(1, 8)
        elif kind == 3:
            data[pos:pos] = rng.choice(FRAGMENTS)
        elif kind == 4:
            other = rng.choice(corpus)
            start = rng.randint(0, len(other))
            data[pos:pos] = other[start:start + rng.randint(1, 512)]
        else:
            data[pos:pos] = rng.choice(FRAGMENTS) * rng.randint(2, 300)
    return bytes(data[:400000])


def run(command, cwd, timeout):
    """Runs a command; returns (status or None after the time limit, output, seconds)."""
    start = time.monotonic()
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0"
    env["LSAN_OPTIONS"] = "exitcode=%d:suppressions=%s:print_suppressions=0" % (
        LEAK_STATUS, LEAK_SUPPRESSIONS)
    env["UBSAN_OPTIONS"] = "print_stacktrace=1"
    env.pop("KRC_INCLUDE", None)
    env["TMPDIR"] = os.path.join(cwd, WORK_TMP)
    try:
        p = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=timeout, env=env)
        return p.returncode, p.stdout, time.monotonic() - start
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b"", time.monotonic() - start


def finding(program, status, output, work=None):
    """What is wrong with a run, or None."""
    if status is None:
        return "time limit"
    if status < 0:
        return "signal %d" % -status
    if b"ERROR: LeakSanitizer" in output or status == LEAK_STATUS:
        return "leak"
    if any(mark in output for mark in SANITIZER_MARKS):
        return "sanitizer report"
    if status not in VALID_STATUS[program]:
        return "status %d" % status
    if work is not None and any(name.startswith(PRIVATE_OUTPUT_PREFIX) for name in os.listdir(work)):
        return "private output file left"
    if work is not None and os.listdir(os.path.join(work, WORK_TMP)):
        return "work file left"
    return None


# The seeds, set in each worker process once.
CORPUS = []
COFF_CORPUS = []


def set_corpus(corpus, coff_corpus):
    """Worker initialiser: keeps the seeds."""
    CORPUS[:] = corpus
    COFF_CORPUS[:] = coff_corpus


def c_input(rng, work, bin_dir):
    """Target "c": the commands of one input for krcpp and the compilers,
    and the input written (None for a command line of a seed)."""
    corpus = CORPUS
    with open(os.path.join(work, "u.c"), "wb") as f:
        f.write(b"int u;\n")
    if rng.random() < 0.1:
        program = rng.choice(["krcc-extended", "krcc-traditional", "krcpp", "krcc"])
        pool = KRCPP_OPTIONS if program == "krcpp" else COMPILER_OPTIONS
        args = [rng.choice(pool) for _ in range(rng.randint(0, 8))]
        with open(os.path.join(work, "t.c"), "wb") as f:
            f.write(rng.choice(corpus))
        return [(program, [os.path.join(bin_dir, program)] + args)], None
    data = mutate(rng, rng.choice(corpus), corpus)
    with open(os.path.join(work, "t.c"), "wb") as f:
        f.write(data)
    return [
        ("krcpp", [os.path.join(bin_dir, "krcpp"), "-e", "t.err", "-o", "t.i", "t.c"]),
        ("krcc-extended", [os.path.join(bin_dir, "krcc-extended"), "t.c"]),
        ("krcc-traditional", [os.path.join(bin_dir, "krcc-traditional"), "t.c"]),
    ], data


# Source files the linked seeds name, given text from the C seeds.
KRCOD_SOURCES = ["main.c", "config.h", "dep.h", "w.c"]


def krcod_input(rng, work, bin_dir):
    """Target "krcod": the command of one input converting a mutated linked
    COFF file t.cof, and the file written."""
    data = mutate_binary(rng, rng.choice(COFF_CORPUS), COFF_CORPUS)
    with open(os.path.join(work, "t.cof"), "wb") as f:
        f.write(data)
    with open(os.path.join(work, "u.cof"), "wb") as f:
        f.write(rng.choice(COFF_CORPUS))
    for name in KRCOD_SOURCES:
        text = rng.choice(CORPUS)
        if rng.random() < 0.3:
            text = mutate(rng, text, CORPUS)
        with open(os.path.join(work, name), "wb") as f:
            f.write(text[:20000])
    if rng.random() < 0.2:
        args = [rng.choice(KRCOD_OPTIONS) for _ in range(rng.randint(0, 6))]
    else:
        args = [rng.choice(["-v", "-q", "-d", "-i", "-n", "5"]) for _ in range(rng.randint(0, 1))]
        args = (args + ["3"] if args == ["-n"] else args) + ["t.cof"]
    return [("krcod", [os.path.join(bin_dir, "krcod")] + args)], data


# The targets by name: the maker of an input's commands, the suffix of the
# input kept with a finding, and the share of the inputs it gets.
TARGETS = {
    "c": (c_input, ".c", 3),
    "krcod": (krcod_input, ".cof", 1),
}


def one_input(job):
    """Runs input number `job` and returns (its target, runs made, findings)."""
    index, seed, bin_dir, timeout, targets = job
    rng = random.Random(seed * 1000003 + index)
    names = [name for name in targets for _ in range(TARGETS[name][2])]
    target = names[index % len(names)]
    make = TARGETS[target][0]
    found = []
    runs = 0
    with tempfile.TemporaryDirectory(prefix="krfuzz") as work:
        os.mkdir(os.path.join(work, WORK_TMP))
        commands, data = make(rng, work, bin_dir)
        for program, command in commands:
            status, output, seconds = run(command, work, timeout)
            runs += 1
            what = finding(program, status, output, work)
            if what:
                found.append((index, what, command, seconds, output[-4000:], data, target))
    return target, runs, found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(TOP, "build-san", "bin"), help="directory of the programs")
    parser.add_argument("--seconds", type=float, default=60, help="how long to fuzz")
    parser.add_argument("--count", type=int, default=0, help="stop after this many inputs (0: no limit)")
    parser.add_argument("--seed", type=int, default=int(time.time()), help="random seed")
    parser.add_argument("--timeout", type=float, default=10, help="time limit of one run, seconds")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--out", default="fuzz-findings", help="directory for the findings")
    parser.add_argument("--target", action="append", choices=sorted(TARGETS),
                        help="fuzz only this target (may be repeated; default: all)")
    a = parser.parse_args()

    corpus = seeds()
    bin_dir = os.path.abspath(a.bin)
    targets = a.target or sorted(TARGETS)
    coff_corpus = coff_seeds(bin_dir) if "krcod" in targets else []
    if "krcod" in targets and not coff_corpus:
        print("no linked COFF seeds: coff_seeds is not built beside %s" % bin_dir)
        return 2
    deadline = time.monotonic() + a.seconds
    inputs = runs = 0
    findings = []
    per_target = {name: [0, 0, 0] for name in targets}  # inputs, runs, findings
    slowest = 0.0
    with multiprocessing.Pool(a.jobs, set_corpus, (corpus, coff_corpus)) as pool:
        index = 0
        while time.monotonic() < deadline and (a.count == 0 or index < a.count):
            batch = a.jobs * 4 if a.count == 0 else min(a.jobs * 4, a.count - index)
            jobs = [(index + i, a.seed, bin_dir, a.timeout, targets) for i in range(batch)]
            index += batch
            for target, n, found in pool.map(one_input, jobs):
                inputs += 1
                runs += n
                findings += found
                per_target[target][0] += 1
                per_target[target][1] += n
                per_target[target][2] += len(found)
    for number, (index, what, command, seconds, output, data, target) in enumerate(findings):
        os.makedirs(a.out, exist_ok=True)
        base = os.path.join(a.out, "finding-%d" % number)
        if data is not None:
            with open(base + TARGETS[target][1], "wb") as f:
                f.write(data)
        with open(base + ".txt", "wb") as f:
            f.write(("%s after %.1f s\n%s\n" % (what, seconds, " ".join(command))).encode() + output)
        print("finding %d: input %d: %s: %s" % (number, index, what, " ".join(command)))
    print("seed %d: %d inputs, %d runs, %d findings" % (a.seed, inputs, runs, len(findings)))
    for name in targets:
        print("  %s: %d inputs, %d runs, %d findings" % ((name,) + tuple(per_target[name])))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
