#!/usr/bin/env python3
"""Runs random self-checking programs through both compilers under every
option set, each object on the bench in its mode, and reports findings: a
compile status other than 0, a main that does not return 0 (the number of
the first global whose value differs from the model's) or stops. A program
whose temporaries and near globals do not fit (each statement's
temporaries stay live to its end, which the generator bounds only
roughly), or whose data does not fit the bench's banks, so that the
compiler refuses it or the bench cannot load it, is reported as unfit, not
as a finding.

A program with an interrupt service routine runs INTERRUPT_RUNS times
(or --interrupt-runs N) under each configuration: first with the interrupt raised at once, which
gives the cycles main takes with it, then at cycles spread over them (from
an offset drawn by the seed, so that programs hit different instructions);
a finding names the cycle of the first run that failed.

  random_check.py --build DIR [--seeds FIRST:LAST | --seconds N] [--jobs J]
                  [--reduce] [--keep DIR] [--counts] [--side-effects]
                  [--interrupts] [--interrupt-runs N]
  random_check.py --host COUNT [--host-first S] [--jobs J] [--side-effects]
                  [--interrupts]

--host compiles COUNT programs (seeds from S, default 1) without 24-bit
types with the host's cc instead (plain char signed, then unsigned) and
checks that the model agrees with it. --side-effects runs only the
programs with side effects in expressions, and --interrupts only those with
an interrupt service routine; each skips the others.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import randprog  # noqa: E402
import reduce as reducer  # noqa: E402

O_SWITCHES = ['-Om-', '-On-', '-Ou-', '-Os-', '-Ot-', '-Ob-', '-Od-', '-Opa-', '-Op-', '-Or-', '-Ow-']


def configurations(recursion):
    """(compiler, options) of every option set a program runs under."""
    extended = [(), ('-O-',)] + [(s,) for s in O_SWITCHES] + [('-ls',), ('-ml',), ('-k',), ('-Oi+',)]
    traditional = [(), ('-O-',), ('-ls',), ('-ml',), ('-Oi+',)] + ([] if recursion else [('-scs',), ('-sco',)])
    return [('krcc-extended', o) for o in extended] + [('krcc-traditional', o) for o in traditional]


def label(config):
    return '%s {%s}' % (config[0], ' '.join(config[1]))


# the runs of each object of a program with an interrupt service routine
INTERRUPT_RUNS = 8
# how a failed run's outcome names the cycle its interrupt was raised at
AT_CYCLE = ' at interrupt cycle '


def run_source(build, source, configs, workdir, interrupt=None, seed=0, cycles=(), runs=INTERRUPT_RUNS):
    """{config: outcome} where the outcome is '0' when the program passes.
    With an interrupt service routine (the program's Interrupt) each object
    runs with it raised at `cycles`, at once, and at runs - 1 cycles spread
    over main's run from an offset drawn by seed; the outcome is the first
    failed run's, with its cycle."""
    with open(os.path.join(workdir, 'p.c'), 'w') as f:
        f.write(source)
    outcomes, objects = {}, {}
    for n, config in enumerate(configs):
        obj = 'p%d.o' % n
        ran = subprocess.run([os.path.join(os.path.abspath(build), 'bin', config[0]), 'p.c', '-fo=' + obj] + list(config[1]),
                             cwd=workdir, capture_output=True, text=True)
        if ran.returncode != 0:
            text = (ran.stdout + ran.stderr).strip()
            errors = [line for line in text.splitlines() if 'Error [' in line]
            outcomes[config] = 'status %d: %s' % (ran.returncode, ('\n'.join(errors) or text)[:300])
        else:
            objects[config] = os.path.join(workdir, obj)
    groups = {}
    for config, obj in objects.items():
        flags = (('--traditional',) if config[0] == 'krcc-traditional' else ()) + \
                (('--large-stack',) if '-ls' in config[1] else ())
        groups.setdefault(flags, []).append((config, obj))
    for flags, members in groups.items():
        if interrupt is None:
            results = s_bench(build, flags, [obj for config, obj in members])
            outcomes.update({config: results[obj][0] for config, obj in members})
            continue
        outcomes.update(s_interrupt_runs(build, flags, interrupt, members, random.Random('%s %s' % (seed, flags)),
                                         cycles, runs))
    return outcomes


def s_bench(build, flags, objects):
    """{object: (outcome, cycles main took or None)} of one bench run."""
    ran = subprocess.run([os.path.join(os.path.abspath(build), 'tests', 'bin', 'random_bench_run')] + list(flags) +
                         ['--cycles'] + objects, capture_output=True, text=True)
    lines = ran.stdout.splitlines()
    out = {}
    for obj in objects:
        line = next((x for x in lines if x.startswith(obj + ' ')), obj + ' stop no result')
        taken = next((x for x in lines if x.startswith(obj + ' cycles ')), None)
        out[obj] = line[len(obj) + 1:], int(taken.split()[-1]) if taken else None
    return out


def s_interrupt_runs(build, flags, interrupt, members, rng, cycles, runs):
    """{config: outcome} of the objects of one bench mode, each run with the
    interrupt raised at each cycle: '0', or the first failed run's with its
    cycle. The cycles are spread over the longest of main's runs with the
    routine in it (the options change its length a little: a run that has
    come to the loop that waits for the routine takes it there)."""
    outcomes, left, total = {}, dict(members), 0

    def run_at(cycle):
        irq = ('--interrupt', interrupt.name, str(cycle)) + (('--low',) if interrupt.low else ())
        results = s_bench(build, flags + irq, list(left.values()))
        for config, obj in list(left.items()):
            outcome, taken = results[obj]
            if outcome != '0':
                outcomes[config] = outcome + AT_CYCLE + str(cycle)
                del left[config]
        return max([taken for outcome, taken in results.values() if taken] + [0])

    for cycle in list(cycles) + [0]:
        total = max(total, run_at(cycle))
    offset = rng.random()
    for k in range(runs - 1):
        if left:
            run_at(1 + int(total * (k + offset) / (runs - 1)))
    outcomes.update({config: '0' for config in left})
    return outcomes


# the bench's loader, and the compilers' refusal of a unit whose
# temporaries do not fit: krcc-extended's beyond a bank in one section,
# krcc-traditional's beyond the access bank's room; and the loader's of
# data beyond a bank in one section or beyond the banks below the stack
# (a program with an interrupt service routine has two sets of globals)
UNFIT = ('does not fit in the access bank', 'temporaries in section', 'temporaries in the access bank reach',
         'cannot fit in one bank', 'does not fit below')


def check_seed(build, seed, wide=True, side_effects=False, interrupts=False, runs=INTERRUPT_RUNS):
    """(seed, program, source, {config: outcome} of every configuration);
    with side_effects None for a program without them, with interrupts
    for one without an interrupt service routine."""
    try:
        program = randprog.generate(seed, wide)
        source = randprog.emit(program, seed=seed)
    except Exception as e:
        raise RuntimeError('seed %d: generating it: %r' % (seed, e)) from e
    if side_effects and not randprog.has_side_effects(program) or interrupts and program.interrupt is None:
        return None
    try:
        with tempfile.TemporaryDirectory(prefix='krrand') as workdir:
            outcomes = run_source(build, source, configurations(program.has_recursion()), workdir, program.interrupt,
                                  seed, runs=runs)
    except Exception as e:
        raise RuntimeError('seed %d: running it: %r' % (seed, e)) from e
    return seed, program, source, outcomes


def host_check(seed, side_effects=False, interrupts=False):
    program = randprog.generate(seed, wide=False)
    if side_effects and not randprog.has_side_effects(program) or interrupts and program.interrupt is None:
        return seed, None, False
    return seed, host_run(randprog.emit(program, seed=seed)), True


def host_run(source):
    """None when the program, built by the host's cc, passes its checks
    with plain char signed and unsigned (as the model runs it), else why not."""
    with tempfile.TemporaryDirectory(prefix='krhost') as workdir:
        with open(os.path.join(workdir, 'p.c'), 'w') as f:
            f.write(source)
        for char in ('-fsigned-char', '-funsigned-char'):
            built = subprocess.run(['cc', '-DHOST', '-fwrapv', '-w', '-O1', char, '-o', 'p', 'p.c'], cwd=workdir,
                                   capture_output=True, text=True)
            if built.returncode != 0:
                return 'host compile failed: ' + built.stderr[:300]
            ran = subprocess.run(['./p'], cwd=workdir)
            if ran.returncode != 0:
                return 'check %d differs with %s' % (ran.returncode, char)
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', default='build')
    parser.add_argument('--seeds', default='1:20')
    parser.add_argument('--seconds', type=float, default=0)
    parser.add_argument('--jobs', type=int, default=4)
    parser.add_argument('--host', type=int, default=0)
    parser.add_argument('--host-first', type=int, default=1)
    parser.add_argument('--reduce', action='store_true')
    parser.add_argument('--keep', default='')
    parser.add_argument('--counts', action='store_true', help='print the programs run and passed per configuration')
    parser.add_argument('--side-effects', action='store_true',
                        help='only the programs with side effects in expressions')
    parser.add_argument('--interrupts', action='store_true',
                        help='only the programs with an interrupt service routine')
    parser.add_argument('--interrupt-runs', type=int, default=INTERRUPT_RUNS,
                        help='the runs of each object of a program with an interrupt service routine')
    args = parser.parse_args()

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        if args.host:
            seeds = range(args.host_first, args.host_first + args.host)
            results = list(pool.map(lambda seed: host_check(seed, args.side_effects, args.interrupts), seeds))
            bad = [r for r in results if r[1]]
            for seed, why, ran in bad:
                print('seed %d: %s' % (seed, why))
            print('host check: %d programs (seeds %d:%d), %d disagree' %
                  (sum(r[2] for r in results), seeds[0], seeds[-1], len(bad)))
            return 1 if bad else 0
        first, last = (int(x) for x in args.seeds.split(':'))
        start = time.time()
        seeds = iter(range(first, 1 << 62)) if args.seconds else iter(range(first, last + 1))
        pending, checked, findings, unfit_seeds, unchecked, skipped = set(), 0, [], 0, 0, 0
        runs = {c: [0, 0] for c in configurations(False)}  # programs run, passed
        while True:
            while len(pending) < args.jobs * 2:
                if args.seconds and time.time() - start > args.seconds:
                    break
                seed = next(seeds, None)
                if seed is None:
                    break
                pending.add(pool.submit(check_seed, args.build, seed, True, args.side_effects, args.interrupts,
                                        args.interrupt_runs))
            if not pending:
                break
            done, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                try:
                    result = future.result()
                except Exception as e:  # the generator's fault, or a program that could not run
                    print('not checked: %s' % e, flush=True)
                    unchecked += 1
                    continue
                if result is None:
                    skipped += 1
                    continue
                seed, program, source, outcomes = result
                checked += 1
                for config, outcome in outcomes.items():
                    runs[config][0] += 1
                    runs[config][1] += outcome == '0'
                failed = {c: o for c, o in outcomes.items() if o != '0'}
                unfit = {c: o for c, o in failed.items() if any(u in o for u in UNFIT)}
                if unfit:
                    unfit_seeds += 1
                    for config, outcome in sorted(unfit.items()):
                        print('seed %d: unfit: %s: %s' % (seed, label(config), outcome), flush=True)
                    failed = {c: o for c, o in failed.items() if c not in unfit}
                if failed:
                    findings.append((seed, program, source, failed))
                    for config, outcome in sorted(failed.items()):
                        print('seed %d: %s: %s' % (seed, label(config), outcome), flush=True)
                    if args.keep:  # at once, so that a long run can be watched
                        keep_source(args.keep, 'seed%d.c' % seed, source)
    if args.counts:
        print('   run passed  configuration')
        for config, (count, passed) in runs.items():
            print('%6d %6d  %s' % (count, passed, label(config)))
    print('%d programs, %d configurations each, %d with findings, %d unfit (%.0f s)'
          % (checked, len(configurations(False)), len(findings), unfit_seeds, time.time() - start) +
          (', %d not checked' % unchecked if unchecked else '') +
          (', %d seeds without side effects skipped' % skipped if args.side_effects else '') +
          (', %d seeds without an interrupt service routine skipped' % skipped if args.interrupts else ''))
    for seed, program, source, failed in findings:
        if args.reduce:
            config = sorted(failed)[0]
            small = reducer.reduce(program, lambda text: failing(args.build, text, config, failed[config],
                                                                 program.interrupt))
            print('reduced seed %d under %s%s:\n%s' % (seed, label(config), s_outcome_of(
                args.build, small, config, failed[config], program.interrupt), small))
            if args.keep:
                keep_source(args.keep, 'seed%d-reduced.c' % seed, small)
    return 1 if findings or unchecked else 0


def keep_source(directory, name, text):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), 'w') as f:
        f.write(text)


def failing(build, source, config, outcome, interrupt=None):
    """Whether the source still ends as the finding did: the same outcome, so
    that a reduction cannot drift to a program that no longer compiles. With
    an interrupt service routine, the same outcome with the interrupt raised
    at the finding's cycle or, as a reduction moves the code, at one of the
    cycles spread over main's run."""
    with tempfile.TemporaryDirectory(prefix='krred') as workdir:
        if interrupt is None:
            return run_source(build, source, [config], workdir)[config] == outcome
        what, _, cycle = outcome.partition(AT_CYCLE)
        got = run_source(build, source, [config], workdir, interrupt, cycles=[int(cycle)] if cycle else [])[config]
        return got.partition(AT_CYCLE)[0] == what


def s_outcome_of(build, source, config, outcome, interrupt):
    """', OUTCOME' of a reduced program with an interrupt service routine
    (its cycle may differ from the finding's), else nothing."""
    if interrupt is None:
        return ''
    cycle = outcome.partition(AT_CYCLE)[2]
    with tempfile.TemporaryDirectory(prefix='krred') as workdir:
        got = run_source(build, source, [config], workdir, interrupt, cycles=[int(cycle)] if cycle else [])
    return ', ' + got[config]


if __name__ == '__main__':
    sys.exit(main())
