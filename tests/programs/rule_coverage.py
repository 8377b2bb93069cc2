#!/usr/bin/env python3
"""Which rules of both grammars the programs reduce, and which of them ran.

    rule_coverage.py [--build DIR] [--jobs N] [--seeds FIRST:LAST]
                     [--programs PATTERN] [--aimed PATTERN]
                     [--sweeps [--sweep-tests T,...]] [--texts]
                     [--proofs FIRST:LAST] [--where N,...]

The programs: those of tests/programs/corpus (whose names match PATTERN,
default all) in the option sets of their
runner for each compiler (less those a "//! without OPTION..." line names),
the random programs of tests/random for the seeds (default 1:40, as the
tests run them) in every option set of random_check.py, the programs
aimed at the traditional grammar (traditional_aimed.py, whose names match
PATTERN too) in theirs, which add krcc-traditional -Oa+, and the programs of
aimed_extended.py (whose names match the --aimed PATTERN, default all) in
the option sets of random_check.py. Each is compiled
with -x and its object run on the bench (random_bench_run --executed, with
the interrupt a "//! interrupt" line asks for raised once). The corpus and
the random programs are compiled once more with the options the bench does
not run (OPTIONS_NOT_RUN), for the trace only, and the random programs run
once more with those under which not every program is accepted
(OPTIONS_RUN_IF_ACCEPTED: krcc-traditional -Oa+, whose data may not fit
the access bank; the corpus runs under it as its runner does), a refusal
only listed. A compilation that stops on an internal error (a "-internal-"
message, an assertion, the matcher's own stop) is a failure wherever it
happens, never a refusal. With --sweeps, the sweeps
of tests/sim (SWEEP_TESTS) run too, each compiled program kept with the
lines of it that ran (KR_SWEEP_RECORD, tests/sim/sim_compile.h), and each
is compiled once more with -x for its trace.

A rule is reduced when the reduction trace of a compilation names it (the
"<  N>" column); it is executed when a compilation reduced it in a statement
on a source line of which an instruction ran on the bench: the object's
line numbers give every instruction its source line, and the trace gives
the line of each reduction, so the granularity is the source line (one
statement a line in the random programs; where a corpus line holds more,
the rules of all its statements count once any of its code ran).

The report gives for each grammar first the rules the corpus reduces (the
measure this report had: for the traditional grammar, its own rules, whose
pass-2 action genkr_matcher_map.txt marks "own"), then the rules all the
programs reduce, then the rules executed, and lists the rules not executed
grouped by reason (as runs of rule numbers; with --texts one rule a line):
dead in the grammar (by the kind of proof), cost test never() where its
penalty loses too, and an operator or a shape the translator never builds
(rule_reasons.py; a tree with such a shape is reported), reduced
only under options not run, reduced where the rule's action only passes
its kid's code on (rule_reasons.py), reduced but never run, and not reached by the
current programs (those whose pattern holds an operator, or an operator
below another, that no tree of the programs has shown apart). Before
those it names the rules that a compilation reduced although a reason
says none reaches them, and apart the shifts by a count C leaves undefined
that only the sweeps reduce (they shift by such counts on purpose, to
check what the dialect makes of them). A report for the test infrastructure, not a
test: it exits with status 1 only when a compilation or a sweep fails, or
no rule ran (of a grammar, or with --sweeps in the sweeps). The slowest
proofs, over what takes a rule's left side, are made of every rule not run
that no other reason covers; --proofs keeps them to a range of numbers (a
brief run leaves thousands of rules not run). --where lists, before the
report, each compilation that reduces one of the rules numbered N (of
either grammar): its compiler, program (a random one by its seed), options
and source line with the rules there, which finds the programs a reason
listed but reduced is about.
"""

import argparse
import concurrent.futures
import fnmatch
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "random"))
import randprog  # noqa: E402
import aimed_extended  # noqa: E402
import random_check  # noqa: E402
import rule_reasons  # noqa: E402
import traces  # noqa: E402
import traditional_aimed  # noqa: E402

COMPILERS = {"extended": "krcc-extended", "traditional": "krcc-traditional"}
CORPUS_OPTIONS = {
    "extended": [[], ["-O-"], ["-ls"], ["-ml"], ["-k"]] + [[s] for s in random_check.O_SWITCHES],
    "traditional": [[], ["-O-"], ["-ls"], ["-ml"], ["-scs"], ["-sco"], ["-Oa+"]],
}
# Options whose programs do not keep the meaning the checks count on (C's
# integer promotion): compiled only.
OPTIONS_NOT_RUN = {"extended": [["-Oi+"]], "traditional": [["-Oi+"]]}
# Options under which a program keeps its meaning when the compiler and the
# bench accept it (data in the access bank by default, which not every
# program's data fits): run, a refusal only noted.
OPTIONS_RUN_IF_ACCEPTED = {"extended": [], "traditional": [["-Oa+"]]}
# The test programs whose benches keep the programs they compile and the
# lines of them that ran.
SWEEP_TESTS = ["sim_object_test", "sim_traditional_compare_program_test"]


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


def directives(source, compiler):
    """The options a "//! without" line skips for the compiler (those after
    a compiler's name for that one only) and the "//! interrupt" request
    as bench-runner arguments."""
    skipped, interrupt = set(), []
    for line in source.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] == "//!" and words[1] == "without":
            applies = True
            for word in words[2:]:
                if word in COMPILERS.values():
                    applies = word == compiler
                elif applies:
                    skipped.add(word)
        elif len(words) >= 4 and words[0] == "//!" and words[1] == "interrupt":
            interrupt = ["--interrupt", words[2], words[3]] + (["--low"] if "low" in words[4:] else [])
    return skipped, interrupt


class Tally:
    """What the compilations of one grammar showed."""

    def __init__(self):
        self.corpus_reduced = set()
        self.sweep_executed = set()
        self.programs_executed = set()
        self.reduced = set()
        self.programs_reduced = set()
        self.sweep_reduced = set()
        self.executed = set()
        self.not_run_reduced = set()
        self.operators = set()


def s_reductions_of(watched, by_line, compiler, name, source, options):
    """["compiler program {options} line N: rules: text"] of the source
    lines whose reductions include a watched rule."""
    lines = source.splitlines()
    label = lines[0] if name == "p.c" and lines else name
    return ["%s %s {%s} line %d: %s: %s" % (compiler, label, " ".join(options), n,
                                            " ".join(map(str, sorted(rules & watched))),
                                            lines[n - 1].strip() if 0 < n <= len(lines) else "")
            for n, rules in sorted(by_line.items()) if rules & watched]


def s_internal_error(ran):
    """Whether a compilation stopped on an internal error rather than on a
    diagnostic that refuses the program: a "-internal-" message (a tree no
    rule reduces among them), an assertion's report and abort, or the
    matcher's own stop."""
    out = ran.stdout or ""
    return (ran.returncode < 0 or "-internal-" in out or "Internal compiler error" in out or
            any(line.startswith(("Bad terminal", "Bad rule number")) for line in out.splitlines()))


def measure(build, mode, name, source, option_sets, run, interrupt=(), watched=frozenset()):
    """Compiles a program in each option set with -x and, when `run`, runs
    the objects on the bench: ({reduced}, {executed}, {operators}, [errors],
    [internal errors], [the reductions of a watched rule, s_reductions_of])."""
    compiler = os.path.join(build, "bin", COMPILERS[mode])
    reduced, executed, operators, errors, internal, where = set(), set(), set(), [], [], []
    with tempfile.TemporaryDirectory(prefix="krcov-") as work:
        with open(os.path.join(work, name), "w") as f:
            f.write(source)
        # The options that change only what follows code selection give one
        # trace, so each trace is read once: {trace: {source line: {rule}}}.
        read = {}
        objects = {}
        for n, options in enumerate(option_sets):
            obj = "p%d.o" % n
            ran = subprocess.run([compiler, name, "-x", "-fo=" + obj] + options, cwd=work,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if ran.returncode != 0:
                error = "%s %s {%s}: status %d" % (COMPILERS[mode], name, " ".join(options), ran.returncode)
                if s_internal_error(ran):
                    internal.append(error + ", an internal error")
                else:
                    errors.append(error)
                continue
            if ran.stdout not in read:
                by_line = read[ran.stdout] = traces.rules_by_line(ran.stdout)
                operators |= traces.tree_shapes(ran.stdout)
                for rules in by_line.values():
                    reduced |= rules
            where += s_reductions_of(watched, read[ran.stdout], COMPILERS[mode], name, source, options)
            objects[obj] = (ran.stdout, "-ls" in options)
        # {trace: {source line}} of the lines that ran, over the objects
        ran_lines = {}
        for large in (False, True):
            batch = [obj for obj, (_, ls) in objects.items() if ls == large]
            if not run or not batch:
                continue
            flags = (["--traditional"] if mode == "traditional" else []) + (["--large-stack"] if large else [])
            ran = subprocess.run([os.path.join(build, "tests", "bin", "random_bench_run"), "--executed"] + flags +
                                 list(interrupt) + batch, cwd=work, capture_output=True, text=True)
            for line in ran.stdout.splitlines():
                words = line.split()
                if len(words) >= 2 and words[1] == "executed" and words[0] in objects:
                    lines = ran_lines.setdefault(objects[words[0]][0], set())
                    for place in words[2:]:
                        file, _, number = place.rpartition(":")
                        if file == name:
                            lines.add(int(number))
        for trace, lines in ran_lines.items():
            by_line = read[trace]
            executed.update(*[by_line[n] for n in lines if n in by_line])
    return reduced, executed, operators, errors, internal, where


def run_sweeps(build, folder, jobs, tests):
    """Runs the sweeps with their programs kept in `folder`: [errors]."""
    env = dict(os.environ, KR_SWEEP_RECORD=folder)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [(name, pool.submit(subprocess.run, [os.path.join(build, "tests", "bin", name)], env=env,
                                   capture_output=True, text=True)) for name in tests]
        return ["sweep %s: status %d" % (name, r.result().returncode) for name, r in runs if r.result().returncode]


def measure_sweep(build, record, watched=frozenset()):
    """Compiles a kept sweep program with -x: (mode, {reduced}, {executed},
    {operators}, [errors], [reductions of a watched rule]) with the rules of
    the lines that ran."""
    with open(record + ".args") as f:
        compiler, name, *options = f.read().splitlines()
    with open(record + ".c") as f:
        source = f.read()
    ran_lines = set()
    if os.path.exists(record + ".lines"):
        with open(record + ".lines") as f:
            ran_lines = {int(x) for x in f.read().split()}
    mode = "traditional" if compiler == COMPILERS["traditional"] else "extended"
    with tempfile.TemporaryDirectory(prefix="krcov-") as work:
        with open(os.path.join(work, name), "w") as f:
            f.write(source)
        ran = subprocess.run([os.path.join(build, "bin", compiler), name, "-x", "-fo=p.o"] + options, cwd=work,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if ran.returncode != 0:
        return mode, set(), set(), set(), ["sweep program %s {%s}: status %d" % (record, " ".join(options),
                                                                                   ran.returncode)], []
    by_line = traces.rules_by_line(ran.stdout)
    reduced = set().union(*by_line.values()) if by_line else set()
    executed = set().union(*(by_line.get(n, set()) for n in ran_lines)) if ran_lines else set()
    where = s_reductions_of(watched, by_line, compiler, "sweep " + os.path.basename(record), source, options)
    return mode, reduced, executed, traces.tree_shapes(ran.stdout), [], where


def workload(seeds, pattern):
    """(mode, name, source, option sets, interrupt, corpus?) of every program
    the bench runs, (mode, name, source, option sets) compiled only, and
    the runs of OPTIONS_RUN_IF_ACCEPTED as the first."""
    run, compiled, accepted = [], [], []
    corpus = os.path.join(HERE, "corpus")
    for file in sorted(os.listdir(corpus)):
        if not file.endswith(".c") or not fnmatch.fnmatch(file, pattern):
            continue
        with open(os.path.join(corpus, file)) as f:
            source = f.read()
        for mode, compiler in COMPILERS.items():
            skipped, interrupt = directives(source, compiler)
            sets = [o for o in CORPUS_OPTIONS[mode] if not skipped.intersection(o)]
            run.append((mode, file, source, sets, interrupt, True))
            compiled.append((mode, file, source, OPTIONS_NOT_RUN[mode]))
            tried = [o for o in OPTIONS_RUN_IF_ACCEPTED[mode]
                     if o not in CORPUS_OPTIONS[mode] and not skipped.intersection(o)]
            if tried:
                accepted.append((mode, file, source, tried, interrupt, True))
    run += traditional_aimed_workload(pattern)
    first, last = (int(x) for x in seeds.split(":"))
    for seed in range(first, last + 1):
        program = randprog.generate(seed)
        source = randprog.emit(program, seed=seed)
        by_mode = {}
        for compiler, options in random_check.configurations(program.has_recursion()):
            by_mode.setdefault("traditional" if compiler == "krcc-traditional" else "extended", []).append(list(options))
        for mode, sets in by_mode.items():
            run.append((mode, "p.c", source, sets, [], False))
            compiled.append((mode, "p.c", source, OPTIONS_NOT_RUN[mode]))
            if OPTIONS_RUN_IF_ACCEPTED[mode]:
                accepted.append((mode, "p.c", source, OPTIONS_RUN_IF_ACCEPTED[mode], [], False))
    return run, compiled, accepted


def traditional_aimed_workload(pattern):
    """The programs of traditional_aimed.py whose names match, in their option sets."""
    run = []
    for name, source in traditional_aimed.programs():
        if fnmatch.fnmatch(name, pattern):
            by_mode = {}
            for compiler, options in traditional_aimed.configurations():
                by_mode.setdefault("traditional" if compiler == COMPILERS["traditional"] else "extended",
                                   []).append(list(options))
            run += [(mode, name, source, sets, [], False) for mode, sets in by_mode.items()]
    return run


def extended_aimed_workload(pattern):
    """(mode, name, source, option sets, interrupt, corpus?) of the aimed
    programs of aimed_extended.py whose names match, in every option set
    of random_check.py (they keep their meaning under each)."""
    run = []
    for name, source in aimed_extended.programs():
        if not fnmatch.fnmatch(name, pattern):
            continue
        by_mode = {}
        for compiler, options in random_check.configurations(False):
            by_mode.setdefault("traditional" if compiler == "krcc-traditional" else "extended", []).append(list(options))
        run += [(mode, name, source, sets, [], False) for mode, sets in by_mode.items()]
    return run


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


def s_absent_edges(rule, tally):
    """The edges (parent, kid number, kid) of the rule's pattern that no tree showed."""
    return [e for e in rule_reasons.edges_of(rule.pattern) if e not in tally.operators]


def unexecuted_classes(mode, g, tally, dead):
    """[(reason, {rule: detail})] of the rules not executed, each in the first
    class that holds; dead is rule_reasons.dead_rules(g)."""
    never = rule_reasons.never_rules(g)
    unbuilt = rule_reasons.never_built_rules(g)
    unbuilt.update(rule_reasons.removed_constant_rules(g))
    silent = rule_reasons.silent_rules(g)
    silent.update(rule_reasons.silent_kind_rules(g))
    silent.update(rule_reasons.silent_flag_rules(g))
    undefined = rule_reasons.undefined_shift_rules(g)
    left = set(g.rules) - tally.executed
    classes = [("dead in the grammar", {}), ("cost test never() passes", {}),
               ("an operator or a shape the translator never builds", {}),
               ("only a shift whose meaning C leaves undefined reaches it", {}),
               ("reduced only under options not run (%s)" % ", ".join(" ".join(o) for o in
                                                             OPTIONS_NOT_RUN[mode]), {}),
               ("reduced, but its action emits no code of its own", {}),
               ("reduced, but no code of its statement ran", {}),
               ("not reached by the current programs: an operator no tree of theirs has", {}),
               ("not reached by the current programs: an operator below another as no tree of theirs has it", {}),
               ("not reached by the current programs", {})]
    for n in sorted(left):
        absent = [op for op in rule_reasons.operators_of(g.rules[n].pattern) if op not in tally.operators]
        if n in dead:
            classes[0][1][n] = dead[n]
        elif n in never:
            classes[1][1][n] = ""
        elif n in unbuilt:
            classes[2][1][n] = unbuilt[n]
        elif n in undefined:
            classes[3][1][n] = undefined[n]
        elif n in tally.not_run_reduced and n not in tally.reduced:
            classes[4][1][n] = ""
        elif n in tally.reduced and n in silent:
            classes[5][1][n] = silent[n]
        elif n in tally.reduced:
            classes[6][1][n] = ""
        elif absent:
            classes[7][1][n] = absent[0]
        elif s_absent_edges(g.rules[n], tally):
            classes[8][1][n] = "%s kid %d %s" % s_absent_edges(g.rules[n], tally)[0]
        else:
            classes[9][1][n] = ""
    return classes


def report(mode, g, tally, own, texts, proofs):
    rules = set(g.rules)
    print("%s grammar: %d rules" % (mode, len(rules)) + (", %d own" % len(own) if own else ""))

    def counts(found):
        return "%d" % len(found & rules) + (" (own %d of %d)" % (len(found & own), len(own)) if own else "")
    print("  reduced by the corpus: " + counts(tally.corpus_reduced))
    print("  reduced by all programs: " + counts(tally.reduced))
    print("  executed on the bench: " + counts(tally.executed))
    if tally.sweep_executed:
        print("  executed by the sweeps alone: " + counts(tally.sweep_executed - tally.programs_executed))
    dead = rule_reasons.dead_rules(g)
    # the proofs over the rules that take a rule's left side are slow, so
    # they are made only of the rules no other reason covers that did not
    # run (and, where asked, only of those in a range)
    never = rule_reasons.never_rules(g)
    for proof in (rule_reasons.taken_nowhere_rules, rule_reasons.twin_use_rules, rule_reasons.tied_chain_rules):
        dead.update(proof(g, skip=set(dead) | never,
                          numbers={n for n in set(g.rules) - tally.executed - set(dead) - never if n in proofs}))
    inconsistent = set(dead) & (tally.reduced | tally.not_run_reduced)
    removed = set(rule_reasons.removed_constant_rules(g))
    if removed & (tally.reduced | tally.not_run_reduced):
        print("  reduced although the translator removes their operation: " +
              ranges(removed & (tally.reduced | tally.not_run_reduced)))
    if inconsistent:
        print("  reduced although dead by the grammar's analysis: " + ranges(inconsistent))
    for listed, why in ((rule_reasons.never_rules(g), "their cost test never() passes and its penalty loses"),
                        (rule_reasons.never_built_rules(g), "the translator never builds their shape")):
        if set(listed) & (tally.reduced | tally.not_run_reduced):
            print("  reduced although %s: " % why + ranges(set(listed) & (tally.reduced | tally.not_run_reduced)))
    # The sweeps shift by such counts on purpose, to check what the
    # compiler's dialect makes of them; the other programs are C whose
    # meaning C fixes, so none of them may reach such a rule.
    undefined = set(rule_reasons.undefined_shift_rules(g))
    if undefined & (tally.programs_reduced | tally.not_run_reduced):
        print("  reduced although only a shift C leaves undefined reaches them: " +
              ranges(undefined & (tally.programs_reduced | tally.not_run_reduced)))
    if undefined & tally.sweep_reduced - tally.programs_reduced - tally.not_run_reduced:
        print("  reduced only by the sweeps' shifts by counts C leaves undefined: " +
              ranges(undefined & tally.sweep_reduced - tally.programs_reduced - tally.not_run_reduced))
    built = sorted(e for e in tally.operators if isinstance(e, tuple) and rule_reasons.never_built_edge(e, mode))
    built = sorted(op for op in tally.operators if isinstance(op, str) and
                   rule_reasons.never_built_operator(op, mode)) + [
        "%s kid %d %s" % e for e in built]
    if built:
        print("  shapes a tree has although the translator never builds them: " + ", ".join(built))
    for reason, members in unexecuted_classes(mode, g, tally, dead):
        if not members:
            continue
        print("  not executed, %s (%d): " % (reason, len(members)) +
              ("" if texts else ranges(members)))
        if texts or any(members.values()):
            details = {}
            for n, detail in members.items():
                # the dead rules by the kind of their reason (each rule's own with --texts)
                if reason == "dead in the grammar" and not texts:
                    detail = rule_reasons.reason_class(detail)
                details.setdefault(detail, []).append(n)
            for detail, numbers in sorted(details.items(), key=lambda d: d[1][0]):
                if texts:
                    for n in numbers:
                        print("    %4d  %s%s" % (n, g.rules[n].text(), "  [" + detail + "]" if detail else ""))
                elif detail:
                    print("    %s (%d): %s" % (detail, len(numbers), ranges(numbers)))


def s_number_range(text):
    """The numbers FIRST to LAST of "FIRST:LAST"."""
    first, _, last = text.partition(":")
    try:
        return range(int(first), int(last or first) + 1)
    except ValueError:
        raise argparse.ArgumentTypeError("not FIRST:LAST: %s" % text)


def s_numbers(text):
    """The set of the numbers of "N,N,..."."""
    try:
        return frozenset(int(n) for n in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("not N,N,...: %s" % text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"), help="the build tree")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seeds", default="1:40", help="random programs FIRST:LAST")
    ap.add_argument("--programs", default="*", help="the corpus programs whose names match")
    ap.add_argument("--aimed", default="*", help="the aimed programs whose names match")
    ap.add_argument("--sweeps", action="store_true", help="count the sweeps of tests/sim too")
    ap.add_argument("--sweep-tests", default=",".join(SWEEP_TESTS), help="the sweeps' test programs")
    ap.add_argument("--texts", action="store_true", help="list each rule not executed with its text")
    ap.add_argument("--proofs", default="1:99999", type=s_number_range,
                    help="make the slow proofs only of the rules numbered FIRST:LAST")
    ap.add_argument("--where", default=frozenset(), type=s_numbers,
                    help="list the compilations that reduce the rules numbered N,...")
    args = ap.parse_args(argv)
    build = os.path.abspath(args.build)
    run, compiled, accepted = workload(args.seeds, args.programs)
    run += extended_aimed_workload(args.aimed)
    tallies = {mode: Tally() for mode in COMPILERS}
    failed, refused, where = [], [], []
    sweep_programs = 0
    if args.sweeps:
        with tempfile.TemporaryDirectory(prefix="krsweep-") as folder:
            failed += run_sweeps(build, folder, args.jobs, args.sweep_tests.split(","))
            records = sorted(os.path.join(folder, f[:-5]) for f in os.listdir(folder) if f.endswith(".args"))
            sweep_programs = len(records)
            with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
                for mode, reduced, executed, operators, errors, found in pool.map(
                        lambda r: measure_sweep(build, r, args.where), records):
                    tally = tallies[mode]
                    tally.reduced |= reduced
                    tally.sweep_reduced |= reduced
                    tally.sweep_executed |= executed
                    tally.operators |= operators
                    failed += errors
                    where += found
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        ran = [(w, pool.submit(measure, build, w[0], w[1], w[2], w[3], True, w[4], args.where)) for w in run]
        tried = [(w, pool.submit(measure, build, w[0], w[1], w[2], w[3], True, w[4], args.where)) for w in accepted]
        extra = [(w, pool.submit(measure, build, w[0], w[1], w[2], w[3], False, (), args.where)) for w in compiled]
        for w, future, tolerated in [r + (False,) for r in ran] + [r + (True,) for r in tried]:
            reduced, executed, operators, errors, internal, found = future.result()
            failed += internal
            where += found
            tally = tallies[w[0]]
            tally.reduced |= reduced
            tally.programs_reduced |= reduced
            tally.executed |= executed
            tally.operators |= operators
            if w[5] and not tolerated:
                tally.corpus_reduced |= reduced
            if tolerated:
                refused += errors
            else:
                failed += errors
        for w, future in extra:
            reduced, _, operators, errors, internal, found = future.result()
            failed += internal
            where += found
            tallies[w[0]].not_run_reduced |= reduced
            tallies[w[0]].operators |= operators
            refused += errors
    for line in where:
        print("reduces " + line)
    print("compilations run on the bench: %d (%d corpus programs, %d aimed, random seeds %s); compiled only: %d"
          % (sum(len(w[3]) for w in run + accepted), len({w[1] for w in run if w[5]}),
             len({w[1] for w in run if w[1].startswith("aimed_")}), args.seeds,
             sum(len(w[3]) for w in compiled)) +
          ("; sweep programs: %d" % sweep_programs if args.sweeps else ""))
    for tally in tallies.values():
        tally.programs_executed = set(tally.executed)
        tally.executed |= tally.sweep_executed
    own = {"extended": set(), "traditional": own_rules(os.path.join(
        build, "compiler", "grammar-traditional", "genkr_matcher_map.txt"))}
    for mode in COMPILERS:
        report(mode, rule_reasons.load(mode), tallies[mode], own[mode], args.texts, args.proofs)
    for error in refused:
        print("refused: " + error)
    for error in failed:
        print("failed: " + error, file=sys.stderr)
    no_sweep = args.sweeps and not any(t.sweep_executed for t in tallies.values())
    return 1 if failed or no_sweep or not all(t.executed for t in tallies.values()) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
