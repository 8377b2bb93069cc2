#!/usr/bin/env python3
"""Tests of the random programs' model of side effects in expressions: a
table of fixed statements whose final values the model must predict (and
the host's cc and, given --build, both compilers on the bench under every
option set must give), statements outside the subset the model must
refuse, and the programs the generator draws with side effects.

  randprog_test.py [--build DIR] [unittest options]
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import randprog  # noqa: E402
import random_check  # noqa: E402

BUILD = None


def G(t, name):
    return ['g', t, name]


def L(t, name):
    return ['l', t, name]


def R(lv):
    return ['read', lv[1], lv]


def K(t, value):
    return ['const', t, value]


def ASG(lv, e):
    return ['asg', lv[1], lv, e]


def OPA(lv, op, e):
    return ['opa', lv[1], lv, op, e]


def INC(lv, op, prefix):
    return ['incx', lv[1], lv, op, prefix]


def COMMA(a, b):
    return ['comma', b[1], a, b]


def BIN(op, a, b):
    return ['bin', a[1], op, a, b]


def CAST(t, e):
    return ['cast', t, e]


def SET(lv, e):
    return ['set', lv, e]


def scalar(name, t, value):
    v = randprog.Var(name, t, 'scalar')
    v.init = [value]
    return v


def function(name, body, result=None, params=(), locals_=(), statics=(), pure=False):
    f = randprog.Function(name, result, pure)
    f.params = list(params)
    f.locals = [(x, t, 0) for x, t in locals_]
    f.statics = list(statics)
    f.body = body
    return f


def program(globals_, functions):
    """A program of the globals and functions; the last function is run."""
    p = randprog.Program()
    p.globals = list(globals_)
    run = functions[-1]
    p.functions = list(functions[:-1]) + [function('run', run.body, locals_=[(x, t) for x, t, n in run.locals],
                                                   statics=run.statics)]
    return p


# (what it shows, globals, functions (the last one's body is the case), the
# expected final values of some of the globals); none with 24-bit types
# but those of WIDE, which the host cannot check
def own_store_cases(types):
    out = []
    for t in types:
        o, g = 'o_' + t, 'g_' + t
        out.append(('a comma stores to the object of its assignment first, %s' % t,
                    [scalar(o, t, 1), scalar(g, t, 3), scalar(o + 'r', t, 1)],
                    [function('f', [SET(G(t, o), BIN('+', COMMA(ASG(G(t, o), K(t, 5)), K(t, 7)), R(G(t, g)))),
                                    SET(G(t, o + 'r'), BIN('-', R(G(t, g)),
                                                           COMMA(INC(G(t, o + 'r'), '--', False), K(t, 7))))])],
                    {o: 10, o + 'r': -4 if randprog.TYPES[t][1] else (3 - 7) % (1 << randprog.TYPES[t][0])}))
    return out


ST5 = randprog.Var('st5', None, 'struct')
ST5.members, ST5.init = [('m', 'u16', 0)], [0x1111]
A5 = randprog.Var('a5', 'u8', 'array', length=3)
A5.init = [1, 2, 3]
P5 = randprog.Var('p5', 'u16', 'pointer', target=G('u16', 't5'))
P6 = randprog.Var('p6', 's16', 'pointer', target=G('s16', 't6'))
P12 = randprog.Var('p12', 'u32', 'pointer', target=G('u32', 'o12'))

CASES = own_store_cases(['u8', 's8', 'u16', 's16', 'u32', 's32']) + [
    ('an assignment is worth the value stored, converted to its type',
     [scalar('x2', 'u32', 0), scalar('y2', 'u8', 0), scalar('x2s', 's32', 0), scalar('y2s', 's8', 0)],
     [function('f', [SET(G('u32', 'x2'), CAST('u32', ASG(G('u8', 'y2'), ['conv', 'u8', K('u16', 0x1234)]))),
                     SET(G('s32', 'x2s'), CAST('s32', ASG(G('s8', 'y2s'), ['conv', 's8', K('u16', 0xF0)])))])],
     {'x2': 0x34, 'y2': 0x34, 'x2s': -16, 'y2s': -16}),
    ('a compound assignment is worth its new value, wrapped',
     [scalar('x3', 'u16', 0), scalar('y3', 'u8', 250)],
     [function('f', [SET(G('u16', 'x3'), BIN('*', CAST('u16', OPA(G('u8', 'y3'), '+', K('u8', 10))), K('u16', 2)))])],
     {'x3': 8, 'y3': 4}),
    ('a postfix decrement is worth the old value, a prefix increment the new',
     [scalar('x4', 'u8', 0), scalar('y4', 'u8', 0), scalar('z4', 's16', 5)],
     [function('f', [SET(G('u8', 'x4'), BIN('+', CAST('u8', INC(G('u8', 'y4'), '--', False)),
                                            CAST('u8', INC(G('s16', 'z4'), '++', True))))])],
     {'x4': 6, 'y4': 255, 'z4': 6}),
    ('side effects through a pointer, on an element, a member and a static local',
     [scalar('t5', 'u16', 100), A5, ST5, P5, scalar('r5', 'u8', 0), scalar('r5s', 'u8', 0)],
     [function('f', [SET(G('u8', 'r5'), COMMA(INC(['dp', 'u16', 'p5'], '++', False),
                                             COMMA(OPA(['ga', 'u8', 'a5', K('u8', 1)], '^', K('u8', 0xFF)),
                                                   COMMA(ASG(['m', 'u16', 'st5', 'm'], K('u16', 7)),
                                                         BIN('+', R(['ga', 'u8', 'a5', K('u8', 0)]), K('u8', 1)))))),
                     SET(G('u8', 'r5s'), BIN('+', CAST('u8', OPA(['sl', 'u8', 's5'], '-', K('u8', 2))), K('u8', 1)))],
               statics=[('s5', 'u8', 9)])],
     {'t5': 101, 'a5': [1, 0xFD, 3], 'st5': [7], 'r5': 2, 'r5s': 8}),
    ('the object of an assignment through a pointer, set in a comma first',
     [scalar('t6', 's16', -3), scalar('g6', 's16', 4), P6],
     [function('f', [SET(['dp', 's16', 'p6'], BIN('-', COMMA(ASG(['dp', 's16', 'p6'], K('s16', 100)), K('s16', 7)),
                                                 R(G('s16', 'g6'))))])],
     {'t6': 3}),
    ('the object of an assignment, set in a comma first through a pointer and a cast pointer',
     [scalar('o12', 'u32', 1), scalar('q12', 'u32', 1), scalar('g12', 'u32', 3), P12],
     [function('f', [SET(G('u32', 'o12'), BIN('+', COMMA(ASG(['dp', 'u32', 'p12'], K('u32', 5)), K('u32', 7)),
                                             R(G('u32', 'g12')))),
                     SET(G('u32', 'q12'), BIN('+', COMMA(ASG(['pun', 'u8', G('u32', 'q12')], K('u8', 5)), K('u32', 7)),
                                             R(G('u32', 'g12'))))])],
     {'o12': 10, 'q12': 10}),
    ('a side effect in a sizeof never happens',
     [scalar('x7', 'u16', 0), scalar('y7', 'u8', 3)],
     [function('f', [SET(G('u16', 'x7'), BIN('+', ['sizeof', 'u16', ['expr', ASG(G('u8', 'y7'), K('u8', 9))], 1],
                                             CAST('u16', R(G('u8', 'y7')))))])],
     {'x7': 4, 'y7': 3}),
    ('only the operand that && and ?: evaluate has its side effect',
     [scalar('x8', 'u8', 0), scalar('y8', 'u8', 1), scalar('z8', 'u8', 2), scalar('w8', 'u8', 1)],
     [function('f', [SET(G('u8', 'x8'), BIN('+', ['logic', 'u8', '&&', K('u8', 0), ASG(G('u8', 'y8'), K('u8', 5))],
                                            ['cond', 'u8', R(G('u8', 'w8')), ASG(G('u8', 'z8'), K('u8', 6)),
                                             ASG(G('u8', 'y8'), K('u8', 9))]))])],
     {'x8': 6, 'y8': 1, 'z8': 6}),
    ('an assignment to the low byte of a wider object',
     [scalar('x9', 'u16', 0), scalar('w9', 'u16', 0x1234)],
     [function('f', [SET(G('u16', 'x9'), BIN('+', CAST('u16', ASG(['pun', 'u8', G('u16', 'w9')], K('u8', 0xAB))),
                                             K('u16', 1)))])],
     {'x9': 0xAC, 'w9': 0x12AB}),
    ('a call stores its result to the local that its argument sets first',
     [scalar('r10', 'u8', 0)],
     [function('ef10', [['return', BIN('+', R(L('u8', 'p10')), K('u8', 1))]], 'u8', [('p10', 'u8')]),
      function('f', [['call', 'ef10', [COMMA(ASG(L('u8', 'v10'), K('u8', 3)), K('u8', 4))], 'v10'],
                     SET(G('u8', 'r10'), R(L('u8', 'v10')))], locals_=[('v10', 'u8')])],
     {'r10': 5}),
    ('a side effect in the argument of a call in an expression',
     [scalar('r11', 'u8', 0), scalar('r11v', 'u8', 0)],
     [function('pf11', [['return', BIN('*', R(L('u8', 'p11')), K('u8', 2))]], 'u8', [('p11', 'u8')], pure=True),
      function('f', [SET(G('u8', 'r11'), BIN('+', ['call', 'u8', 'pf11',
                                                   [CAST('u8', ASG(L('s16', 'v11'), K('s16', 3)))]], K('u8', 1))),
                     SET(G('u8', 'r11v'), CAST('u8', R(L('s16', 'v11'))))], locals_=[('v11', 's16')])],
     {'r11': 7, 'r11v': 3}),
]

WIDE = own_store_cases(['u24', 's24'])


def case_program(cases):
    """One program of every case, each a function run in turn."""
    globals_, functions, run = [], [], []
    for k, (what, gs, fs, expected) in enumerate(cases):
        globals_ += gs
        functions += fs[:-1]
        f = fs[-1]
        f.name = 'case%d' % k
        functions.append(f)
        run.append(['call', f.name, [], None])
    return program(globals_, functions + [function('run', run)])


def values_of(p):
    """name: final value (a list for an array or structure) of each global."""
    out = {}
    for (lv, t, w, value) in p.checks:
        if lv[0] in ('ga', 'm'):
            out.setdefault(lv[2], []).append(value)
        else:
            out[lv[2]] = value
    return out


class ModelOfSideEffects(unittest.TestCase):
    maxDiff = None

    def test_values(self):
        for what, gs, fs, expected in CASES + WIDE:
            with self.subTest(what):
                p = case_program([(what, gs, fs, expected)])
                randprog.finish_checks(p)
                values = values_of(p)
                self.assertEqual({x: values[x] for x in expected}, expected)

    def test_host_agrees(self):
        p = case_program(CASES)
        randprog.finish_checks(p)
        self.assertIsNone(random_check.host_run(randprog.emit(p)))

    def test_compilers_agree(self):
        if not BUILD:
            self.skipTest('needs --build')
        p = case_program(CASES + WIDE)
        randprog.finish_checks(p)
        source = randprog.emit(p)
        with tempfile.TemporaryDirectory(prefix='krsfx') as workdir:
            outcomes = random_check.run_source(BUILD, source, random_check.configurations(False), workdir)
        self.assertEqual({random_check.label(c): o for c, o in outcomes.items() if o != '0'}, {})


def refused(gs, body, more=()):
    p = program(gs, list(more) + [function('run', body, locals_=[])])
    randprog.finish_checks(p)


class ModelRefuses(unittest.TestCase):
    """Statements whose value depends on the order the compiler picks."""

    def test_unsequenced(self):
        x, y, o, g, w = G('u8', 'x'), G('u8', 'y'), G('u8', 'o'), G('u8', 'g'), G('u16', 'w')
        gs = [scalar('x', 'u8', 0), scalar('y', 'u8', 1), scalar('o', 'u8', 2), scalar('g', 'u8', 3),
              scalar('w', 'u16', 4), randprog.Var('p', 'u8', 'pointer', target=g)]
        reads_g = function('pf', [['return', R(g)]], 'u8', pure=True)
        cases = [
            ('written and read', SET(x, BIN('+', ASG(y, K('u8', 1)), R(y)))),
            ('read and written', SET(x, BIN('+', R(y), INC(y, '++', True)))),
            ('written twice', SET(x, BIN('+', ASG(y, K('u8', 1)), OPA(y, '+', K('u8', 2))))),
            ('own object outside a comma', SET(o, BIN('+', ASG(o, K('u8', 5)), K('u8', 1)))),
            ('own object read elsewhere', SET(o, BIN('+', COMMA(ASG(o, K('u8', 5)), K('u8', 7)), R(o)))),
            ('object of a compound statement', ['op', o, '+', COMMA(ASG(o, K('u8', 5)), K('u8', 7))]),
            ('read by a call', SET(x, BIN('+', ASG(g, K('u8', 1)), ['call', 'u8', 'pf', []]))),
            ('through a pointer', SET(x, BIN('+', INC(['dp', 'u8', 'p'], '++', True), R(g)))),
            ('a low byte and its object', SET(x, BIN('+', CAST('u8', ASG(['pun', 'u8', w], K('u8', 1))),
                                                   CAST('u8', R(w))))),
            ('in a test', ['if', BIN('+', ASG(y, K('u8', 1)), R(y)), [], []]),
        ]
        for what, s in cases:
            with self.subTest(what):
                with self.assertRaises(randprog.Unsequenced):
                    refused(gs, [s], [reads_g])

    def test_sequenced(self):
        """Statements in separate full expressions: the same objects
        written in one and read in the next."""
        y, o = G('u8', 'y'), G('u8', 'o')
        p = program([scalar('y', 'u8', 1), scalar('o', 'u8', 2)],
                    [function('run', [SET(o, CAST('u8', ASG(y, K('u8', 4)))),
                                      SET(y, BIN('+', R(y), COMMA(INC(o, '++', False), K('u8', 1))))])])
        randprog.finish_checks(p)
        self.assertEqual(values_of(p), {'y': 5, 'o': 5})


class GeneratedSideEffects(unittest.TestCase):
    def test_generated(self):
        """Programs that draw side effects hold each form, and none that the
        model refuses for its order."""
        import random
        forms, programs = set(), 0
        seed = 0
        while programs < 40:
            seed += 1
            rng = random.Random('%d/0' % seed)
            g = randprog.Generator(rng.getrandbits(64), True)
            p = g.generate(recursion=rng.random() < 0.15)
            if not g.effects:
                continue
            programs += 1
            try:
                randprog.finish_checks(p)
            except randprog.Unsequenced as e:
                self.fail('seed %d: %s' % (seed, e))
            except (randprog.Undefined, randprog.Budget):
                pass
            forms |= s_forms(p)
        self.assertEqual(forms, {'comma', 'own', 'value asg', 'value opa', 'value incx', 'sizeof'})


def s_forms(p):
    out = set()

    def walk(node, own):
        if not isinstance(node, list) or not node:
            return
        if node[0] == 'comma' and node[2][0] in randprog.SIDE_EFFECTS:
            out.add('own' if node[2][2] == own else 'comma')
            walk(node[2][2:], None)
            walk(node[3], own)
            return
        if node[0] == 'sizeof' and node[2][0] == 'expr':
            out.add('sizeof')
            return
        if node[0] in randprog.SIDE_EFFECTS:
            out.add('value ' + node[0])
        for x in node:
            walk(x, own)
    for f in p.functions:
        for s in f.body:
            walk(s, s[1] if s[0] == 'set' else None)
    return out


if __name__ == '__main__':
    if '--build' in sys.argv:
        i = sys.argv.index('--build')
        BUILD = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    unittest.main()
