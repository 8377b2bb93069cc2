#!/usr/bin/env python3
"""Mutation fuzzing of krcpp and krcc-extended (best built with the sanitizers).

Seeds are the C sources and headers under tests/ and examples/. Each input is
a seed changed by a few random mutations (bytes flipped, ranges cut or
repeated, preprocessor and C fragments inserted, two seeds spliced); it is run
through krcpp and through krcc-extended, which preprocesses and parses it. A
share of the runs are random command lines of krcc-extended, krcpp and krcc.

A run is a finding when it takes longer than the time limit, ends through a
signal, prints a sanitizer report, leaks (in a sanitizer build; what lives
for the whole run by design is listed in tests/support/leaks.supp), or ends
with a status that the program never gives. Findings are copied to the output directory with the command.

    python3 tests/edges/fuzz_programs.py --bin build-san/bin --seconds 300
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

# Statuses each program gives: krcpp 0 or 1; a compiler its error count (at
# most 25), 1, or 255 for a part outside the family; the shell 0 to 3.
VALID_STATUS = {
    "krcpp": set(range(0, 2)),
    "krcc-extended": set(range(0, 26)) | {255},
    "krcc": set(range(0, 4)),
}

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
    try:
        p = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=timeout, env=env)
        return p.returncode, p.stdout, time.monotonic() - start
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b"", time.monotonic() - start


def finding(program, status, output):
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
    return None


# The seeds, set in each worker process once.
CORPUS = []


def set_corpus(corpus):
    """Worker initialiser: keeps the seeds."""
    CORPUS[:] = corpus


def one_input(job):
    """Runs input number `job` and returns (runs made, findings)."""
    index, seed, bin_dir, timeout = job
    corpus = CORPUS
    rng = random.Random(seed * 1000003 + index)
    found = []
    runs = 0
    with tempfile.TemporaryDirectory(prefix="krfuzz") as work:
        with open(os.path.join(work, "u.c"), "wb") as f:
            f.write(b"int u;\n")
        if rng.random() < 0.1:
            program = rng.choice(["krcc-extended", "krcpp", "krcc"])
            pool = KRCPP_OPTIONS if program == "krcpp" else COMPILER_OPTIONS
            args = [rng.choice(pool) for _ in range(rng.randint(0, 8))]
            with open(os.path.join(work, "t.c"), "wb") as f:
                f.write(rng.choice(corpus))
            commands = [(program, [os.path.join(bin_dir, program)] + args)]
            data = None
        else:
            data = mutate(rng, rng.choice(corpus), corpus)
            with open(os.path.join(work, "t.c"), "wb") as f:
                f.write(data)
            commands = [
                ("krcpp", [os.path.join(bin_dir, "krcpp"), "-e", "t.err", "-o", "t.i", "t.c"]),
                ("krcc-extended", [os.path.join(bin_dir, "krcc-extended"), "t.c"]),
            ]
        for program, command in commands:
            status, output, seconds = run(command, work, timeout)
            runs += 1
            what = finding(program, status, output)
            if what:
                found.append((index, what, command, seconds, output[-4000:], data))
    return runs, found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(TOP, "build-san", "bin"), help="directory of the programs")
    parser.add_argument("--seconds", type=float, default=60, help="how long to fuzz")
    parser.add_argument("--count", type=int, default=0, help="stop after this many inputs (0: no limit)")
    parser.add_argument("--seed", type=int, default=int(time.time()), help="random seed")
    parser.add_argument("--timeout", type=float, default=10, help="time limit of one run, seconds")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--out", default="fuzz-findings", help="directory for the findings")
    a = parser.parse_args()

    corpus = seeds()
    bin_dir = os.path.abspath(a.bin)
    deadline = time.monotonic() + a.seconds
    inputs = runs = 0
    findings = []
    slowest = 0.0
    with multiprocessing.Pool(a.jobs, set_corpus, (corpus,)) as pool:
        index = 0
        while time.monotonic() < deadline and (a.count == 0 or index < a.count):
            batch = a.jobs * 4 if a.count == 0 else min(a.jobs * 4, a.count - index)
            jobs = [(index + i, a.seed, bin_dir, a.timeout) for i in range(batch)]
            index += batch
            for n, found in pool.map(one_input, jobs):
                inputs += 1
                runs += n
                findings += found
    for number, (index, what, command, seconds, output, data) in enumerate(findings):
        os.makedirs(a.out, exist_ok=True)
        base = os.path.join(a.out, "finding-%d" % number)
        if data is not None:
            with open(base + ".c", "wb") as f:
                f.write(data)
        with open(base + ".txt", "wb") as f:
            f.write(("%s after %.1f s\n%s\n" % (what, seconds, " ".join(command))).encode() + output)
        print("finding %d: input %d: %s: %s" % (number, index, what, " ".join(command)))
    print("seed %d: %d inputs, %d runs, %d findings" % (a.seed, inputs, runs, len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
