#!/usr/bin/env python3
"""Which of the traditional grammar's own rules the corpus reduces.

    rule_coverage.py [--build DIR] [--jobs N]

Compiles every program of tests/programs/corpus with krcc-traditional -x in
the runner's option sets (the default options, -O-, -ls, -scs and -sco, less
those a "//! without OPTION..." line of the program names), collects the
rule numbers of the reduction trace (the "<  N>" column) and prints how many
of the rules whose pass-2 action is the traditional grammar's own (those
that genkr_matcher_map.txt in the build tree marks "own") were reduced at
least once, then the own rules never reduced, as ranges of consecutive rule
numbers. A report for the test infrastructure, not a test: it exits with
status 1 only when a compilation fails.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OPTION_SETS = ([], ["-O-"], ["-ls"], ["-scs"], ["-sco"])
TRACE_RULE = re.compile(r"^\s*\d+: <\s*(\d+)>", re.M)


def own_rules(map_path):
    """The rule numbers whose pass-2 action the map gives as the grammar's own."""
    own = set()
    with open(map_path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 5 and fields[4] == "own":
                own.add(int(fields[0]))
    return own


def skipped_options(source):
    """The options a "//! without" line of the source names."""
    out = set()
    for line in source.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] == "//!" and words[1] == "without":
            out.update(words[2:])
    return out


def reduced_rules(compiler, path, options):
    """Compiles one program with -x in a fresh directory; the rule numbers of
    its trace, or an error text."""
    with tempfile.TemporaryDirectory(prefix="krcov-") as work:
        name = os.path.basename(path)
        with open(path) as f:
            source = f.read()
        with open(os.path.join(work, name), "w") as f:
            f.write(source)
        ran = subprocess.run([compiler, name, "-x", "-fo=" + name[:-2] + ".o"] + options, cwd=work,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if ran.returncode != 0:
            return None, "%s {%s}: status %d" % (name, " ".join(options), ran.returncode)
        return {int(n) for n in TRACE_RULE.findall(ran.stdout)}, None


def ranges(numbers):
    """Sorted numbers as "a-b" runs of consecutive numbers, comma-separated."""
    out, run = [], []
    for n in sorted(numbers):
        if run and n != run[-1] + 1:
            out.append(str(run[0]) if len(run) == 1 else "%d-%d" % (run[0], run[-1]))
            run = []
        run.append(n)
    if run:
        out.append(str(run[0]) if len(run) == 1 else "%d-%d" % (run[0], run[-1]))
    return ", ".join(out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"), help="the build tree")
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args(argv)
    build = os.path.abspath(args.build)
    compiler = os.path.join(build, "bin", "krcc-traditional")
    own = own_rules(os.path.join(build, "compiler", "grammar-traditional", "genkr_matcher_map.txt"))
    corpus = os.path.join(HERE, "corpus")
    work = []
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".c"):
            continue
        path = os.path.join(corpus, name)
        with open(path) as f:
            skipped = skipped_options(f.read())
        for options in OPTION_SETS:
            if not skipped.intersection(options):
                work.append((path, list(options)))
    reduced, failed = set(), []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for rules, error in pool.map(lambda w: reduced_rules(compiler, *w), work):
            if error:
                failed.append(error)
            else:
                reduced |= rules
    never = own - reduced
    print("compilations: %d (%d programs)" % (len(work), len({p for p, _ in work})))
    print("rules reduced: %d, of them own: %d of %d" % (len(reduced), len(own & reduced), len(own)))
    print("own rules never reduced (%d): %s" % (len(never), ranges(never)))
    for error in failed:
        print("failed: " + error, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
