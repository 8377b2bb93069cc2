#!/usr/bin/env python3
"""Counts what the random programs of a range of seeds contain: each
operation by its type, each assignment, compound assignment, increment and
decrement by the type and class of its lvalue, reads by lvalue class,
calls by their count of parameters and result, loops (by whether their
count is a constant or computed) and switches, one-bit fields read, set
and complemented, how deeply `&&`, `||`, `!` and `?:` nest in the
conditions of `if` statements, and side effects in expressions by their
use (a comma's left operand, a value, a sizeof's operand), kind and the
class and type of their lvalue, and those on the object their statement
stores to. A cell
that stays 0 or near it over a few hundred seeds is a construct the
generator never or hardly ever produces.

  census.py [--seeds FIRST:LAST] [--narrow]
"""

import argparse
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import randprog  # noqa: E402


def s_lvalue_class(program, f, lv):
    """The class of an lvalue: where its object lies and how it is reached."""
    kind, name = lv[0], lv[2]
    if kind == 'g':
        v = program.var(name)
        return 'global near' if v.near else 'global other bank' if getattr(v, 'far', False) else 'global banked'
    if kind in ('ga', 'm', 'bf') and getattr(program.var(name), 'far', False):
        return {'ga': 'global array', 'm': 'global struct', 'bf': 'bit field'}[kind] + ' other bank'
    if kind == 'l':
        if any(p == name for p, t in f.params):
            return 'parameter'
        return 'counter' if name in f.counters else 'local'
    if kind == 'dp':
        return 'param pointer' if any(p == name for p, t in f.params) else 'global pointer'
    if kind == 'sm':
        element = ' array element' if any(isinstance(x, list) for x in lv[5]) else ''
        return 'member ' + lv[3] + (' bytes' if not lv[5] else element)
    return {'ga': 'global array', 'la': 'local array', 'm': 'global struct', 'bf': 'bit field',
            'lbf': 'local bit field', 'rom': 'rom array', 'rp': 'rom pointer', 'sl': 'static local',
            'bp': 'bit field through pointer', 'pi': 'pointer indexed', 'pa': 'pointer moved',
            'ga2': 'global 2-d array', 'sla': 'static local array', 'lpd': 'local pointer indexed',
            'lps': 'local pointer', 'rs': 'rom struct member',
            'rq': 'rom struct through pointer', 'qp': 'struct through param pointer', 'la2': 'local 2-d array',
            'dpp': 'pointer to pointer', 'ppi': 'pointer to pointer indexed', 'qa': 'param pointer indexed',
            'qs': 'param pointer moved',
            'rpa': 'rom pointer moved', 'eg': 'enumeration global'}.get(kind, kind)


def s_nodes(node):
    """node and every list below it."""
    if isinstance(node, list):
        yield node
        for x in node:
            yield from s_nodes(x)


def s_nesting(e):
    """How deeply the logical operators and `?:` nest in e."""
    if not isinstance(e, list) or not e:
        return 0
    inner = max([s_nesting(x) for x in e[2:] if isinstance(x, list)] or [0])
    return inner + (e[0] in ('logic', 'not', 'cond'))


class Census:
    def __init__(self):
        self.tables = collections.defaultdict(collections.Counter)

    def add(self, table, *key):
        # structure and union types are counted by their kind, not their tag
        key = tuple(k.split(':')[0] if isinstance(k, str) and randprog.is_agg(k) else k for k in key)
        self.tables[table][key] += 1

    def program(self, program):
        self.model = randprog.Model(program, 0)
        for f in program.functions:
            self.add('calls: parameters, result', 'function', len(f.params), f.result or 'void')
            for s in f.body[f.prologue:]:
                self.statement(program, f, s)

    def statement(self, program, f, s):
        kind = s[0]
        if kind == 'set' or kind == 'call' and s[3] is not None:
            # a comma's left operand on the object the statement stores to
            own = s[1] if kind == 'set' else ['l', randprog.local_type(f, s[3]), s[3]]
            key = randprog.s_static_key(program, f, own)
            for x in s_nodes(s[2]):
                if x and x[0] == 'comma' and x[2][0] in randprog.SIDE_EFFECTS and key[0] not in ('?', '?g') and \
                        randprog.s_static_key(program, f, x[2][2]) == key:
                    way = 'as written' if x[2][2] == own else 'as ' + s_lvalue_class(program, f, x[2][2])
                    self.add('side effects: on the object the statement stores to', s_lvalue_class(program, f, own),
                             way, own[1])
        if kind == 'set':
            self.add('assignment: lvalue class, type', s_lvalue_class(program, f, s[1]), s[1][1])
            self.bit_field(s[1], 'set')
            self.expr(program, f, s[2])
            self.lvalue(program, f, s[1])
        elif kind == 'op':
            self.add('compound: lvalue class, type', s_lvalue_class(program, f, s[1]), s[1][1])
            self.add('compound: operator, type', s[2] + '=', s[1][1])
            self.add('compound: lvalue class, operator, type', s_lvalue_class(program, f, s[1]), s[2] + '=', s[1][1])
            self.bit_field(s[1], s[2] + '=' if s[2] == '^' and s[3][0] == 'const' and s[3][2] == 1 else 'compound')
            self.expr(program, f, s[3])
            self.lvalue(program, f, s[1])
        elif kind == 'inc':
            self.add('++/--: lvalue class, type', s_lvalue_class(program, f, s[1]), s[1][1])
            self.add('++/--: form', s[2], 'prefix' if s[3] else 'postfix', 'statement')
            self.bit_field(s[1], s[2])
            self.lvalue(program, f, s[1])
        elif kind == 'take':
            self.add('++/--: lvalue class, type', s_lvalue_class(program, f, s[2]), s[2][1])
            self.add('++/--: form', s[3], 'prefix' if s[4] else 'postfix', 'value taken')
            self.bit_field(s[2], s[3])
            self.lvalue(program, f, s[2])
        elif kind == 'if':
            self.add('statements', 'if', 'else' if s[3] else 'no else')
            self.add('if conditions: nesting of && || ! ?:', s_nesting(s[1]))
            self.expr(program, f, s[1])
            for x in s[2] + s[3]:
                self.statement(program, f, x)
        elif kind in ('for', 'while', 'do'):
            bound = 'trips %d' % min(s[2], 5) if isinstance(s[2], int) else 'computed'
            self.add('statements', kind, bound)
            if not isinstance(s[2], int):
                self.expr(program, f, s[2])
            self.add('loop counters', kind, getattr(f, 'counter_types', {}).get(s[1], 'u8'))
            for x in s[3]:
                self.statement(program, f, x)
        elif kind == 'switch':
            self.add('statements', 'switch', s[1])
            self.add('switch: operand, cases', 'variable' if s[2][0] == 'read' else 'computed', len(s[4]))
            self.expr(program, f, s[2])
            for label, body, brk in s[4]:
                for x in body:
                    self.statement(program, f, x)
            for x in s[5]:
                self.statement(program, f, x)
        elif kind == 'call':
            g = program.function(s[1])
            self.add('calls: parameters, result', 'statement' + (' through a pointer' if s[4:] else ''),
                     len(g.params), g.result or 'void')
            for a in s[2]:
                self.argument(program, f, a)
        elif kind == 'return':
            self.add('statements', 'return', 'value' if s[1] else 'void')
            if s[1]:
                self.expr(program, f, s[1])
        elif kind == 'jump':
            self.add('statements', s[1])
        elif kind == 'pset':
            self.add('statements', 'local pointer set', 'to &a[i]' if s[3] else 'to a + i')
            self.expr(program, f, s[2])
        elif kind == 'pstep':
            self.add('statements', 'local pointer moved', s[2])
        elif kind == 'skip':
            self.add('statements', 'goto over statements')
            self.expr(program, f, s[1])
            for x in s[2]:
                self.statement(program, f, x)
        elif kind == 'gdo':
            self.add('statements', 'loop of goto', 'trips %d' % s[2])
            for x in s[3]:
                self.statement(program, f, x)
        elif kind == 'sptr':
            self.add('statements', 'local structure pointer set', s_lvalue_class(program, f, s[2]))
        else:
            self.add('statements', kind)

    def bit_field(self, lv, use):
        if lv[0] in ('bf', 'lbf', 'bp', 'rs', 'rq', 'qp'):
            one = self.model.one_bit_field(['read', lv[1], lv])
            self.add('bit fields: width, use', 'one bit' if one else 'wider', lv[1], use)

    def argument(self, program, f, a):
        if a[0] == 'addr':
            self.add('address arguments', s_lvalue_class(program, f, a[2]), a[1])
        else:
            self.expr(program, f, a)

    def lvalue(self, program, f, lv):
        for x in lv[3:] + (lv[5] if lv[0] == 'sm' else []):
            if isinstance(x, list) and x and x[0] in randprog.OPERATIONS + ('const', 'read', 'cast'):
                self.expr(program, f, x)

    def expr(self, program, f, e):
        kind, t = e[0], e[1]
        if kind == 'const':
            self.add('constants', t)
        elif kind == 'read':
            self.add('reads: lvalue class, type', s_lvalue_class(program, f, e[2]), t)
            self.bit_field(e[2], 'read')
            self.lvalue(program, f, e[2])
        elif kind in ('cast', 'conv'):
            self.add('casts: from, to' if kind == 'cast' else 'conversions without a cast: from, to', e[2][1], t)
            self.expr(program, f, e[2])
        elif kind == 'bin':
            self.add('binary: operator, type', e[2], t)
            if e[2] in ('<<', '>>'):
                self.add('shift counts', 'constant' if e[4][0] == 'const' else 'computed', e[2], t)
            self.expr(program, f, e[3])
            self.expr(program, f, e[4])
        elif kind == 'cmp':
            self.add('compares: operator, operand type', e[2], e[3][1])
            self.expr(program, f, e[3])
            self.expr(program, f, e[4])
        elif kind in ('not', 'neg', 'com'):
            self.add('unary: operator, operand type', kind, e[2][1])
            if e[2][0] == 'read':
                self.bit_field(e[2][2], kind)
            self.expr(program, f, e[2])
        elif kind == 'logic':
            self.add('logic: operator', e[2])
            self.expr(program, f, e[3])
            self.expr(program, f, e[4])
        elif kind == 'cond':
            self.add('?: by type', t)
            for x in e[2:5]:
                self.expr(program, f, x)
        elif kind in ('call', 'callm'):
            g = program.function(e[2])
            self.add('calls: parameters, result', 'expression' + (' through a pointer' if e[4:] and kind == 'call' else ''),
                     len(g.params), g.result or 'void')
            if kind == 'callm':
                element = any(isinstance(x, list) for x in e[4])
                self.add('calls: member of a result, result bytes', 'array element' if element else 'member',
                         program.size(g.result))
                for x in e[4]:
                    if isinstance(x, list):
                        self.expr(program, f, x)
            for a in e[3]:
                self.argument(program, f, a)
        elif kind in ('pcmp', 'pdiff'):
            self.add('pointers moved: compared or subtracted', 'global', e[2])
            self.expr(program, f, e[4])
            self.expr(program, f, e[5])
        elif kind in ('lpcmp', 'lpdiff'):
            self.add('pointers moved: compared or subtracted', 'local', e[2])
            if kind == 'lpcmp':
                self.expr(program, f, e[4])
        elif kind == 'sizeof':
            self.add('sizeof: operand, type', e[2][0], t)
            if e[2][0] == 'expr' and e[2][1][0] in randprog.SIDE_EFFECTS:
                self.effect(program, f, e[2][1], 'sizeof')
        elif kind == 'comma':
            self.add('comma: left type, type', e[2][1], t)
            if e[2][0] in randprog.SIDE_EFFECTS:
                self.effect(program, f, e[2], 'comma left')
            else:
                self.expr(program, f, e[2])
            self.expr(program, f, e[3])
        elif kind in randprog.SIDE_EFFECTS:
            self.effect(program, f, e, 'value')
        elif kind == 'enumc':
            self.add('enumerators', t)
        elif kind == 'str':
            self.add('string literal characters', t, 'escaped' if any(not chr(b).isalnum() for b in e[2]) else 'plain')
            self.expr(program, f, e[3])
        else:
            self.add('expressions', kind)

    def effect(self, program, f, e, use):
        """A side effect: an assignment, a compound assignment or an
        increment or decrement."""
        if e[0] == 'asg':
            what = '='
        elif e[0] == 'opa':
            what = e[3] + '='
        else:
            what = e[3] + 'x' if e[4] else 'x' + e[3]
        self.add('side effects: use, operator, lvalue class, type', use, what, s_lvalue_class(program, f, e[2]), e[1])
        self.lvalue(program, f, e[2])
        if e[0] == 'asg':
            self.expr(program, f, e[3])
        elif e[0] == 'opa':
            self.expr(program, f, e[4])

    def print(self):
        for name in sorted(self.tables):
            print('== %s' % name)
            for key, count in sorted(self.tables[name].items(), key=lambda x: [str(k) for k in x[0]]):
                print('%8d  %s' % (count, '  '.join(str(k) for k in key)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--seeds', default='1:300')
    parser.add_argument('--narrow', action='store_true', help='programs without 24-bit types')
    args = parser.parse_args()
    first, last = (int(x) for x in args.seeds.split(':'))
    census = Census()
    for seed in range(first, last + 1):
        census.program(randprog.generate(seed, not args.narrow))
    census.print()


if __name__ == '__main__':
    main()
