"""Reduces a random program while a finding persists: deletes statements,
functions, globals and checks, and replaces expressions by one of their
operands or a constant. Each candidate is run on the model again, so its
expected values stay exact; a candidate that leaves the fixed subset is
dropped."""

import copy
import re

import randprog

EXPRESSION_KINDS = ('read', 'cast', 'conv', 'bin', 'cmp', 'not', 'neg', 'com', 'logic', 'cond', 'call', 'callm', 'pcmp',
                    'pdiff', 'lpcmp', 'lpdiff', 'comma', 'sizeof', 'enumc', 'str') + randprog.SIDE_EFFECTS


def s_blocks(statements):
    """Every statement list inside `statements`, itself included."""
    yield statements
    for s in statements:
        if s[0] == 'if':
            yield from s_blocks(s[2])
            yield from s_blocks(s[3])
        elif s[0] in ('for', 'while', 'do', 'gdo'):
            yield from s_blocks(s[3])
        elif s[0] == 'skip':
            yield from s_blocks(s[2])
        elif s[0] == 'switch':
            for label, body, brk in s[4]:
                yield from s_blocks(body)
            yield from s_blocks(s[5])


def s_expressions(node):
    """Every expression node below `node` (a statement or an expression)."""
    for x in node:
        if isinstance(x, list):
            # (a call statement names its function where an expression has its type)
            if x and x[0] in EXPRESSION_KINDS and len(x) > 2 and isinstance(x[1], str) and (
                    x[1] in randprog.TYPES or randprog.is_agg(x[1])):
                yield x
            yield from s_expressions(x)


def s_operands(e):
    """The operands that may stand for e: not a sizeof's (which is no
    expression), nor a side effect's lvalue."""
    if e[0] in ('read', 'sizeof', 'incx'):
        return []
    if e[0] in ('asg', 'opa'):
        return [e[-1]]
    if e[0] in ('call', 'callm'):
        return [a for a in e[3] if a[0] != 'addr']
    return [x for x in e[2:] if isinstance(x, list) and x and x[0] not in ('addr',) and len(x) > 1]


def s_referenced(program, name):
    try:
        text = randprog.emit(program)
    except KeyError:
        # a global that another one's definition needs (a pointer's target,
        # the bytes of a literal)
        return True
    return re.search(r'\b%s\b' % re.escape(name), text) is not None


class Reducer:
    def __init__(self, program, failing):
        self.program = program
        self.failing = failing

    def holds(self):
        """True when the current program is valid and still fails."""
        try:
            randprog.finish_checks(self.program)
        except (randprog.Undefined, randprog.Budget, KeyError, IndexError, TypeError, AttributeError):
            return False
        return self.failing(randprog.emit(self.program))

    def try_edit(self, apply, undo):
        apply()
        if self.holds():
            return True
        undo()
        return False

    def statements(self):
        """Deletes statements, or puts a compound one's inner statements in
        its place; the walk starts again after each edit that holds, so it
        never edits a detached part."""
        changed = False
        for f in self.program.functions:
            position = 0
            while True:
                sites = [(block, i) for block in s_blocks(f.body) for i in range(len(block))]
                if position >= len(sites):
                    break
                block, i = sites[position]
                s = block[i]
                inner = None
                if s[0] == 'if':
                    inner = s[2] + s[3]
                elif s[0] in ('for', 'while', 'do', 'gdo'):
                    inner = s[3]
                elif s[0] == 'skip':
                    inner = s[2]
                elif s[0] == 'switch':
                    inner = [x for label, body, brk in s[4] for x in body] + s[5]
                if self.try_edit(lambda: block.pop(i), lambda: block.insert(i, s)) or (
                        inner is not None and
                        self.try_edit(lambda: block.__setitem__(slice(i, i + 1), inner),
                                      lambda: block.__setitem__(slice(i, i + len(inner)), [s]))):
                    changed = True
                else:
                    position += 1
        return changed

    def expressions(self):
        changed = False
        for f in self.program.functions:
            position = 0
            while True:
                sites = list(s_expressions(f.body))
                if position >= len(sites):
                    break
                e = sites[position]
                saved = copy.deepcopy(e)
                # a structure value has no constant to stand for it, and
                # only one of its own type replaces it
                agg = randprog.is_agg(e[1])
                candidates = [] if agg else [['const', e[1], 0], ['const', e[1], 1]]
                for operand in s_operands(e):
                    c = copy.deepcopy(operand)
                    if c[0] == 'conv':
                        # a conversion without a cast stands only where a
                        # value is assigned, passed or returned
                        c = ['cast'] + c[1:]
                    if c[1] == e[1]:
                        candidates.append(c)
                    elif not agg and not randprog.is_agg(c[1]):
                        candidates.append(['cast', e[1], c])
                for candidate in candidates:
                    if candidate != saved and self.try_edit(
                            lambda: e.__setitem__(slice(None), candidate),
                            lambda: e.__setitem__(slice(None), copy.deepcopy(saved))):
                        changed = True
                        break
                position += 1
        return changed

    def functions(self):
        changed = False
        for f in list(self.program.functions):
            if f.name == 'run':
                continue
            i = self.program.functions.index(f)
            self.program.functions.pop(i)
            if s_referenced(self.program, f.name) or not self.holds():
                self.program.functions.insert(i, f)
            else:
                changed = True
        return changed

    def globals_and_checks(self):
        changed = False
        for v in list(self.program.globals):
            i = self.program.globals.index(v)
            self.program.globals.pop(i)
            checks, unsigned_values = self.program.checks, self.program.unsigned_char_values
            kept = [c[0][2] != v.name for c in checks]
            self.program.checks = [c for c, keep in zip(checks, kept) if keep]
            if unsigned_values is not None:
                # the values with plain char unsigned stay beside their checks
                self.program.unsigned_char_values = [x for x, keep in zip(unsigned_values, kept) if keep]
            if s_referenced(self.program, v.name) or not self.holds():
                self.program.globals.insert(i, v)
                self.program.checks, self.program.unsigned_char_values = checks, unsigned_values
            else:
                changed = True
        return changed

    def locals(self):
        for f in self.program.functions:
            for entry in list(f.locals):
                f.locals.remove(entry)
                if s_referenced(self.program, entry[0]):
                    f.locals.append(entry)
            for entry in list(f.statics):
                f.statics.remove(entry)
                if s_referenced(self.program, entry[0]):
                    f.statics.append(entry)
            f.counters = [c for c in f.counters if re.search(r'\b%s\b' % c, str(f.body))]

    def run(self):
        if not self.holds():
            return randprog.emit(self.program)
        while True:
            while self.statements() | self.functions():
                pass
            if not (self.expressions() | self.globals_and_checks()):
                break
        self.locals()
        self.holds()
        return randprog.emit(self.program)


def reduce(program, failing):
    """The smallest program found for which failing(source) holds."""
    return Reducer(copy.deepcopy(program), failing).run()
