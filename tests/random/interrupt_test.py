#!/usr/bin/env python3
"""Tests of the random programs' interrupt service routines: fixed seeds
whose routine, raised at cycles spread over main's run, must leave every
value right under every option set; the routines the generator draws (both
priorities, the forms of their bodies, and nothing shared with main but
the count of runs); and a routine that leaves a register out of its saving
which the harness must catch at some cycle.

  interrupt_test.py [--build DIR] [unittest options]
"""

import concurrent.futures
import os
import random
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import randprog  # noqa: E402
import random_check  # noqa: E402

BUILD = None

# seeds whose routine is high-priority without calls of functions of its own
# and saving main's access section, high-priority with calls, and
# low-priority with calls and floats, saving two of main's globals
SEEDS = (24, 79, 99)


def G(t, name):
    return ['g', t, name]


def R(lv):
    return ['read', lv[1], lv]


def scalar(name, t, value, far=False, volatile=False):
    v = randprog.Var(name, t, 'scalar')
    v.init, v.far, v.volatile = [value], far, volatile
    return v


def clobber_program(nosave):
    """main works on globals of one bank in a loop, whose bank selection the
    optimizer keeps across the statements; the low-priority routine adds to
    a global of another bank, so it selects that bank: without BSR saved
    main's next store goes there."""
    p = randprog.Program()
    g1, g2, g3 = G('u8', 'g1'), G('u8', 'g2'), G('u8', 'g3')
    p.globals = [scalar('g1', 'u8', 0), scalar('g2', 'u8', 0), scalar('g3', 'u8', 0),
                 scalar('seen', 'u8', 0, far=True), scalar('runs', 'u8', 0, volatile=True)]
    run = randprog.Function('run', None, False)
    run.counters = ['i']
    run.body = [['for', 'i', 40, [['op', g1, '+', R(['l', 'u8', 'i'])],
                                  ['op', g2, '^', R(g1)],
                                  ['set', g3, ['bin', 'u8', '+', R(g2), R(g1)]]]]]
    isr = randprog.Function('isr', None, False)
    isr.body = [['inc', G('u8', 'runs'), '++', False], ['op', G('u8', 'seen'), '+', ['const', 'u8', 5]]]
    p.functions = [isr, run]
    p.interrupt = randprog.Interrupt('isr', True, 'runs', [], randprog.INTERRUPT_CONTEXT, nosave)
    randprog.finish_checks(p)
    return p


def s_failed(build, program, seed=0):
    """{configuration label: outcome} of the configurations that fail."""
    with tempfile.TemporaryDirectory(prefix='krisr') as workdir:
        outcomes = random_check.run_source(build, randprog.emit(program), random_check.configurations(False),
                                           workdir, program.interrupt, seed)
    return {random_check.label(c): o for c, o in outcomes.items() if o != '0'}


class Harness(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        if not BUILD:
            self.skipTest('needs --build')

    def test_seeds_pass(self):
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            results = list(pool.map(lambda seed: random_check.check_seed(BUILD, seed, interrupts=True), SEEDS))
        for seed, program, source, outcomes in results:
            with self.subTest(seed=seed):
                self.assertIn('#pragma interrupt', source)
                self.assertEqual({random_check.label(c): o for c, o in outcomes.items() if o != '0'}, {})

    def test_clobber_is_caught(self):
        """Every configuration passes with BSR saved; without it some run
        fails, and the finding names the cycle."""
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            saved, failed = pool.map(lambda nosave: s_failed(BUILD, clobber_program(nosave)), ([], ['BSR']))
        self.assertEqual(saved, {})
        self.assertTrue(failed)
        for outcome in failed.values():
            self.assertRegex(outcome, random_check.AT_CYCLE + r'\d+$')


class Model(unittest.TestCase):
    def test_values_of_one_run(self):
        """main's values as without the routine, the routine's of one run
        and its count 1, whatever order they come in."""
        p = clobber_program([])
        values = {lv[2]: value for lv, t, w, value in p.checks}
        g1 = g2 = g3 = 0
        for i in range(40):
            g1 = (g1 + i) & 0xFF
            g2 ^= g1
            g3 = (g2 + g1) & 0xFF
        self.assertEqual(values, {'g1': g1, 'g2': g2, 'g3': g3, 'seen': 5, 'runs': 1})

    def test_host_agrees(self):
        """On the host, which has no interrupt, main runs the routine itself
        before it waits (random_programs_model checks generated ones)."""
        self.assertIsNone(random_check.host_run(randprog.emit(clobber_program([]))))


class GeneratedRoutines(unittest.TestCase):
    def test_generated(self):
        """The routines drawn: both priorities, each form of body, and no
        name of main's globals or functions in the routine's code nor of
        the routine's in main's (but main's wait on the count)."""
        forms, routines, seed = set(), 0, 0
        while routines < 40:
            seed += 1
            rng = random.Random('%d/0' % seed)
            g = randprog.Generator(rng.getrandbits(64), True)
            if not g.interrupt:
                continue
            p = g.generate(recursion=rng.random() < 0.15)
            main_globals, main_functions = {v.name for v in p.globals}, {f.name for f in p.functions}
            g.make_interrupt(p)
            routines += 1
            isr = p.interrupt
            own = [f for f in p.functions if f.name not in main_functions]
            own_names = {v.name for v in p.globals if v.name not in main_globals} | {f.name for f in own}
            for f in p.functions:
                names = s_names(f.body)
                if f.name in main_functions:
                    self.assertFalse(names & own_names, 'seed %d: main reaches the routine\'s' % seed)
                else:
                    self.assertFalse(names & (main_globals | main_functions),
                                     'seed %d: the routine reaches main\'s' % seed)
            self.assertEqual(p.function(isr.name).body[0], ['inc', ['g', 'u8', isr.count], '++', False])
            forms |= s_forms(p, own)
        self.assertEqual(forms, {'high', 'low', 'save', 'calls', 'no calls', 'locals', 'no locals', 'float',
                                 'product', 'division', 'program memory', 'pointer', 'structure', 'bit field',
                                 'loop'})


def s_names(node):
    """Every string in a tree of statements: the names it refers to."""
    if isinstance(node, str):
        return {node}
    if isinstance(node, (list, tuple)):
        return set().union(*[s_names(x) for x in node]) if node else set()
    return set()


def s_forms(p, own):
    isr = p.interrupt
    f = p.function(isr.name)
    out = {'low' if isr.low else 'high', 'calls' if len(own) > 1 else 'no calls',
           'locals' if f.locals else 'no locals'}
    if isr.save:
        out.add('save')

    rom = {v.name for v in p.globals if v.kind in ('romagg', 'romaggptr')}

    def walk(node):
        if not isinstance(node, list) or not node:
            return
        kind = node[0]
        if len(node) > 1 and node[1] == 'f32':
            out.add('float')
        if kind == 'bin' and node[2] == '*' or kind == 'op' and node[2] == '*':
            out.add('product')
        if kind == 'bin' and node[2] in ('/', '%') or kind == 'op' and node[2] in ('/', '%'):
            out.add('division')
        if kind in ('rom', 'rp', 'rpa', 'rs', 'rq') or kind == 'sm' and node[2] in rom:
            out.add('program memory')
        if kind in ('dp', 'pi', 'pa', 'dpp', 'ppi', 'lpd', 'lps', 'bp'):
            out.add('pointer')
        if kind == 'sm':
            out.add('structure')
        if kind in ('bf', 'bp', 'lbf'):
            out.add('bit field')
        if kind in ('for', 'while', 'do'):
            out.add('loop')
        for x in node:
            walk(x)
    for g in own:
        walk(g.body)
    return out


if __name__ == '__main__':
    if '--build' in sys.argv:
        i = sys.argv.index('--build')
        BUILD = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    unittest.main()
