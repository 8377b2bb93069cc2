"""Random self-checking C programs for the compilers' dialect.

A program is built from a seed as a tree (globals, functions, statements,
expressions), run on an exact model of the subset it uses, and written out
with the expected final value of every global: its main returns 0 when all
of them match, else the number of the first that does not.

The meaning is fixed whether integer promotion is on or off: every
operation has its operands and its result cast to one integer type, right
shifts are of unsigned values, shift counts are below the width, divisors
are never 0 (nor -1 for a signed division), compares have operands of one
type, one-bit fields are unsigned, and no expression has a side effect
(calls in expressions reach only functions that change nothing but their
own locals). Locals are assigned before they are read, so static and
overlay locals keep the meaning too. The model raises Undefined where a
program leaves that subset (the reducer relies on it).
"""

import random

# name: (bits, signed, C type)
TYPES = {
    's8': (8, True, 'signed char'), 'u8': (8, False, 'unsigned char'),
    's16': (16, True, 'int'), 'u16': (16, False, 'unsigned int'),
    's24': (24, True, 'short long'), 'u24': (24, False, 'unsigned short long'),
    's32': (32, True, 'long'), 'u32': (32, False, 'unsigned long'),
}
NARROW_TYPES = [t for t in TYPES if TYPES[t][0] != 24]

ARITH_OPS = ['+', '-', '*', '/', '%', '&', '|', '^', '<<', '>>']
COMPARE_OPS = ['<', '<=', '>', '>=', '==', '!=']


class Undefined(Exception):
    """The program leaves the subset whose meaning is fixed."""


class Budget(Exception):
    """The model ran more steps than a program may take on the bench."""


def bits(t):
    return TYPES[t][0]


def signed(t):
    return TYPES[t][1]


def norm(value, t, width=None):
    """value converted to type t (or to a bit field of `width` bits of t)."""
    w = width or bits(t)
    value &= (1 << w) - 1
    if signed(t) and value >> (w - 1):
        value -= 1 << w
    return value


def hexconst(value, t):
    """A constant of t written by its bit pattern, for a cast to t."""
    return '0x%X' % (value & ((1 << bits(t)) - 1))


# ---------------------------------------------------------------- the tree
# Expressions are lists [kind, type, ...] and statements [kind, ...], so the
# reducer can copy and edit them.
#   ['const', t, value]
#   ['read', t, lvalue]
#   ['cast', t, e]
#   ['bin', t, op, a, b]        a, b of t (b an u8 count for shifts)
#   ['cmp', t, op, a, b]        a, b of one type
#   ['not', t, a] ['neg', t, a] ['com', t, a]
#   ['logic', t, op, a, b]      op && or ||
#   ['cond', t, c, a, b]
#   ['call', t, function, args]
# Lvalues, each with its type: ['g', t, name] ['l', t, name]
#   ['ga', t, name, index] ['la', t, name, index] ['m', t, struct, member]
#   ['bf', t, struct, field] ['dp', t, pointer]
#   ['rom', t, array, index] ['rp', t, pointer, index]  (the last two only read)
# Statements:
#   ['set', lv, e] ['op', lv, op, e] ['inc', lv, op, prefix]
#   ['take', local, lv, op, prefix]    local = lv++ and the like
#   ['if', e, then, else] ['for', counter, n, body] ['while', counter, n, body]
#   ['do', counter, n, body] ['switch', t, e, base, cases, default]
#   ['call', function, args, local-or-None] ['return', e]


class Var:
    def __init__(self, name, t, kind, length=0, members=None, target=None):
        self.name = name
        self.t = t
        self.kind = kind          # scalar array struct bits pointer rom rompointer
        self.length = length
        self.members = members or []   # (name, type, width or 0)
        self.target = target      # what a pointer points to (an lvalue)
        self.near = False
        self.init = []            # values of the elements or members


class Function:
    def __init__(self, name, result, pure):
        self.name = name
        self.result = result      # a type or None (void)
        self.pure = pure
        self.params = []          # (name, type); type 'ptr:T' for a pointer
        self.locals = []          # (name, type, length); length 0: scalar
        self.counters = []
        self.body = []
        self.recursive = False


class Program:
    def __init__(self):
        self.globals = []
        self.functions = []
        self.checks = []          # (lvalue, type, width, expected)

    def var(self, name):
        for v in self.globals:
            if v.name == name:
                return v
        raise KeyError(name)

    def function(self, name):
        for f in self.functions:
            if f.name == name:
                return f
        raise KeyError(name)

    def has_recursion(self):
        return any(f.recursive for f in self.functions)


# --------------------------------------------------------------- the model
class Frame:
    def __init__(self, function, depth):
        self.function = function
        self.depth = depth
        self.values = {}


class Return(Exception):
    def __init__(self, value):
        self.value = value


class Model:
    def __init__(self, program, budget):
        self.program = program
        self.memory = {}
        self.steps = 0
        self.budget = budget
        self.depth = 0
        for v in program.globals:
            if v.kind == 'scalar':
                self.memory[('g', v.name)] = v.init[0]
            elif v.kind in ('array', 'rom'):
                for i in range(v.length):
                    self.memory[('ga', v.name, i)] = v.init[i]
            elif v.kind in ('struct', 'bits'):
                for (m, mt, w), value in zip(v.members, v.init):
                    self.memory[('m', v.name, m)] = value

    def tick(self):
        self.steps += 1
        if self.steps > self.budget:
            raise Budget()

    def index(self, e, length, frame):
        i = self.value(e, 'u8', frame)
        if i < 0 or i >= length:
            raise Undefined('index')
        return i

    def location(self, lv, frame):
        """(key, width) of an lvalue; width 0 unless it is a bit field."""
        kind, name = lv[0], lv[2]
        if kind == 'g':
            return ('g', name), 0
        if kind == 'l':
            return ('l', frame.depth, name), 0
        if kind in ('ga', 'rom'):
            v = self.program.var(name)
            return ('ga', name, self.index(lv[3], v.length, frame)), 0
        if kind == 'rp':
            r = self.program.var(self.program.var(name).target[2])
            return ('ga', r.name, self.index(lv[3], r.length, frame)), 0
        if kind == 'la':
            length = [n for (x, t, n) in frame.function.locals if x == name][0]
            return ('l', frame.depth, name, self.index(lv[3], length, frame)), 0
        if kind in ('m', 'bf'):
            for m, mt, w in self.program.var(name).members:
                if m == lv[3]:
                    return ('m', name, m), w
        if kind == 'dp':
            if ('ptr', name) in frame.values:
                return frame.values[('ptr', name)], 0
            return self.location(self.program.var(name).target, frame)
        raise Undefined('lvalue ' + kind)

    def load(self, lv, frame):
        key, w = self.location(lv, frame)
        store = self.frames[key[1]].values if key[0] == 'l' else self.memory
        if key not in store:
            raise Undefined('unassigned local')
        return store[key]

    def store(self, lv, value, frame):
        key, w = self.location(lv, frame)
        value = norm(value, lv[1], w)
        (self.frames[key[1]].values if key[0] == 'l' else self.memory)[key] = value
        return value

    def value(self, e, t, frame):
        """e as an operand of type t (as emit_as writes it)."""
        return norm(self.eval(e, frame), t)

    def eval(self, e, frame):
        self.tick()
        kind, t = e[0], e[1]
        if kind == 'const':
            return norm(e[2], t)
        if kind == 'read':
            return self.load(e[2], frame)
        if kind == 'cast':
            return norm(self.eval(e[2], frame), t)
        if kind == 'bin':
            right = 'u8' if e[2] in ('<<', '>>') else t
            return self.binary(e[2], self.value(e[3], t, frame), self.value(e[4], right, frame), t)
        if kind == 'cmp':
            a, b = self.value(e[3], e[3][1], frame), self.value(e[4], e[3][1], frame)
            return int({'<': a < b, '<=': a <= b, '>': a > b, '>=': a >= b, '==': a == b,
                        '!=': a != b}[e[2]])
        if kind == 'not':
            return int(self.eval(e[2], frame) == 0)
        if kind == 'neg':
            return norm(-self.value(e[2], t, frame), t)
        if kind == 'com':
            return norm(~self.value(e[2], t, frame), t)
        if kind == 'logic':
            a = self.eval(e[3], frame) != 0
            if e[2] == '&&':
                return int(a and self.eval(e[4], frame) != 0)
            return int(a or self.eval(e[4], frame) != 0)
        if kind == 'cond':
            return self.value(e[3] if self.eval(e[2], frame) else e[4], t, frame)
        if kind == 'call':
            return norm(self.call(e[2], e[3], frame), t)
        raise Undefined('expression ' + kind)

    def binary(self, op, a, b, t):
        if op in ('<<', '>>'):
            if b < 0 or b >= bits(t):
                raise Undefined('shift count')
            if op == '>>':
                if signed(t):
                    raise Undefined('signed right shift')
                return a >> b
            return norm(a << b, t)
        if op in ('/', '%'):
            if b == 0 or (signed(t) and b == -1):
                raise Undefined('divisor')
            q = abs(a) // abs(b)
            if (a < 0) != (b < 0):
                q = -q
            return norm(q if op == '/' else a - q * b, t)
        return norm({'+': a + b, '-': a - b, '*': a * b, '&': a & b, '|': a | b, '^': a ^ b}[op], t)

    def call(self, name, args, frame):
        f = self.program.function(name)
        values = []
        for (p, pt), a in zip(f.params, args):
            if pt.startswith('ptr:'):
                values.append((p, self.location(a[2], frame)[0]))
            else:
                values.append((p, norm(self.eval(a, frame), pt)))
        self.depth += 1
        if self.depth > 20:
            raise Undefined('depth')
        callee = Frame(f, len(self.frames))
        self.frames.append(callee)
        for p, v in values:
            if isinstance(v, tuple):
                callee.values[('ptr', p)] = v
            else:
                callee.values[('l', callee.depth, p)] = v
        result = 0
        try:
            self.block(f.body, callee)
            if f.result is not None:
                raise Undefined('no return')
        except Return as r:
            result = r.value
        self.frames.pop()
        self.depth -= 1
        return result

    def block(self, statements, frame):
        for s in statements:
            self.statement(s, frame)

    def statement(self, s, frame):
        self.tick()
        kind = s[0]
        if kind == 'set':
            self.store(s[1], self.eval(s[2], frame), frame)
        elif kind == 'op':
            old = self.load(s[1], frame)
            right = 'u8' if s[2] in ('<<', '>>') else s[1][1]
            self.store(s[1], self.binary(s[2], old, self.value(s[3], right, frame), s[1][1]), frame)
        elif kind == 'inc':
            self.store(s[1], self.load(s[1], frame) + (1 if s[2] == '++' else -1), frame)
        elif kind == 'take':
            old = self.load(s[2], frame)
            new = self.store(s[2], old + (1 if s[3] == '++' else -1), frame)
            self.store(['l', local_type(frame.function, s[1]), s[1]], new if s[4] else old, frame)
        elif kind == 'if':
            self.block(s[2] if self.eval(s[1], frame) else s[3], frame)
        elif kind in ('for', 'while', 'do'):
            # for counts 0..n-1, while n-1..0 (decremented first), do n..1
            n = s[2]
            counter = ['l', 'u8', s[1]]
            for i in range(n):
                self.store(counter, i if kind == 'for' else n - 1 - i if kind == 'while' else n - i, frame)
                self.block(s[3], frame)
            self.store(counter, n if kind == 'for' else 0, frame)
        elif kind == 'switch':
            value = self.value(s[2], s[1], frame)
            hit = None
            for i, (label, body, brk) in enumerate(s[4]):
                if norm(s[3] + label, s[1]) == value:
                    hit = i
                    break
            if hit is None:
                self.block(s[5], frame)
            else:
                for label, body, brk in s[4][hit:]:
                    self.block(body, frame)
                    if brk:
                        break
                else:
                    self.block(s[5], frame)
        elif kind == 'call':
            value = self.call(s[1], s[2], frame)
            if s[3] is not None:
                self.store(['l', local_type(frame.function, s[3]), s[3]], value, frame)
        elif kind == 'return':
            raise Return(norm(self.eval(s[1], frame), frame.function.result))
        else:
            raise Undefined('statement ' + kind)

    def run(self):
        self.frames = [Frame(Function('main', None, False), 0)]
        self.call('run', [], self.frames[0])


def local_type(f, name):
    for p, t in f.params:
        if p == name:
            return t
    for x, t, n in f.locals:
        if x == name:
            return t
    if name in f.counters:
        return 'u8'
    raise Undefined('no local ' + name)


def run_model(program, budget=6000):
    """The final value of each check's location; raises Undefined or Budget."""
    model = Model(program, budget)
    model.run()
    out = []
    for lv, t, w, _ in program.checks:
        out.append(model.memory[model.location(lv, model.frames[0])[0]])
    return out


# ---------------------------------------------------------------- emitting
def emit_lvalue(lv):
    kind = lv[0]
    if kind in ('g', 'l'):
        return lv[2]
    if kind in ('ga', 'la', 'rom', 'rp'):
        return '%s[%s]' % (lv[2], emit_as(lv[3], 'u8'))
    if kind in ('m', 'bf'):
        return '%s.%s' % (lv[2], lv[3])
    if kind == 'dp':
        return '(*%s)' % lv[2]
    raise ValueError(kind)


def emit_as(e, t):
    """e as an operand of type t: always with its cast."""
    text = emit_expr(e)
    if e[0] not in ('const', 'read', 'cast'):
        text = '(%s)(%s)' % (e[1], text)
    if e[1] == t and e[0] != 'read':
        return text
    if e[0] == 'read':
        return '(%s)%s' % (t, text)
    return '(%s)%s' % (t, text)


def emit_expr(e):
    kind, t = e[0], e[1]
    if kind == 'const':
        return '(%s)%s' % (t, hexconst(e[2], t))
    if kind == 'read':
        return emit_lvalue(e[2])
    if kind == 'cast':
        return emit_as(e[2], t)
    if kind == 'bin':
        right = 'u8' if e[2] in ('<<', '>>') else t
        return '%s %s %s' % (emit_as(e[3], t), e[2], emit_as(e[4], right))
    if kind == 'cmp':
        return '%s %s %s' % (emit_as(e[3], e[3][1]), e[2], emit_as(e[4], e[3][1]))
    if kind == 'not':
        return '!' + emit_as(e[2], e[2][1])
    if kind == 'neg':
        return '-' + emit_as(e[2], t)
    if kind == 'com':
        return '~' + emit_as(e[2], t)
    if kind == 'logic':
        return '%s %s %s' % (emit_as(e[3], e[3][1]), e[2], emit_as(e[4], e[4][1]))
    if kind == 'cond':
        return '%s ? %s : %s' % (emit_as(e[2], e[2][1]), emit_as(e[3], t), emit_as(e[4], t))
    if kind == 'call':
        return '%s(%s)' % (e[2], ', '.join(emit_argument(a) for a in e[3]))
    raise ValueError(kind)


def emit_argument(a):
    if a[0] == 'addr':
        return '&' + emit_lvalue(a[2])
    return emit_as(a, a[1])


def emit_statement(s, f, indent, out):
    pad = '    ' * indent
    kind = s[0]
    if kind == 'set':
        out.append('%s%s = %s;' % (pad, emit_lvalue(s[1]), emit_as(s[2], s[1][1])))
    elif kind == 'op':
        t = s[1][1]
        right = 'u8' if s[2] in ('<<', '>>') else t
        out.append('%s%s %s= %s;' % (pad, emit_lvalue(s[1]), s[2], emit_as(s[3], right)))
    elif kind == 'inc':
        text = emit_lvalue(s[1])
        out.append('%s%s;' % (pad, s[2] + text if s[3] else text + s[2]))
    elif kind == 'take':
        text = emit_lvalue(s[2])
        out.append('%s%s = %s;' % (pad, s[1], s[3] + text if s[4] else text + s[3]))
    elif kind == 'if':
        out.append('%sif (%s) {' % (pad, emit_as(s[1], s[1][1])))
        for x in s[2]:
            emit_statement(x, f, indent + 1, out)
        if s[3]:
            out.append('%s} else {' % pad)
            for x in s[3]:
                emit_statement(x, f, indent + 1, out)
        out.append('%s}' % pad)
    elif kind == 'for':
        c = s[1]
        out.append('%sfor (%s = (u8)0; %s < (u8)%d; %s++) {' % (pad, c, c, s[2], c))
        for x in s[3]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s}' % pad)
    elif kind == 'while':
        c = s[1]
        out.append('%s%s = (u8)%d;' % (pad, c, s[2]))
        out.append('%swhile (%s) {' % (pad, c))
        out.append('%s    %s--;' % (pad, c))
        for x in s[3]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s}' % pad)
    elif kind == 'do':
        c = s[1]
        out.append('%s%s = (u8)%d;' % (pad, c, s[2]))
        out.append('%sdo {' % pad)
        for x in s[3]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s} while (--%s);' % (pad, c))
    elif kind == 'switch':
        t = s[1]
        out.append('%sswitch (%s) {' % (pad, emit_as(s[2], t)))
        for label, body, brk in s[4]:
            out.append('%scase (%s)%s:' % (pad, t, hexconst(norm(s[3] + label, t), t)))
            for x in body:
                emit_statement(x, f, indent + 1, out)
            if brk:
                out.append('%s    break;' % pad)
        out.append('%sdefault:' % pad)
        for x in s[5]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s    break;' % pad)
        out.append('%s}' % pad)
    elif kind == 'call':
        call = '%s(%s)' % (s[1], ', '.join(emit_argument(a) for a in s[2]))
        out.append('%s%s;' % (pad, call if s[3] is None else '%s = %s' % (s[3], call)))
    elif kind == 'return':
        out.append('%sreturn %s;' % (pad, emit_as(s[1], f.result)))


PRELUDE_HOST = """#include <stdint.h>
typedef int8_t s8;
typedef uint8_t u8;
typedef int16_t s16;
typedef uint16_t u16;
typedef int32_t s32;
typedef uint32_t u32;
#define rom
#define near
"""

PRELUDE_TARGET = """typedef signed char s8;
typedef unsigned char u8;
typedef int s16;
typedef unsigned int u16;
typedef short long s24;
typedef unsigned short long u24;
typedef long s32;
typedef unsigned long u32;
"""


def emit(program, seed=None):
    """The C text of the program; with HOST defined it compiles on the host."""
    out = []
    if seed is not None:
        out.append('/* Random program of seed %s. */' % seed)
    if program.has_recursion():
        out.append('//! without -scs -sco')
    out.append('#ifdef HOST')
    out.append(PRELUDE_HOST.rstrip('\n'))
    out.append('#else')
    out.append(PRELUDE_TARGET.rstrip('\n'))
    out.append('#endif')
    near = [v for v in program.globals if v.near]
    if near:
        out.append('#pragma udata access fast_globals')
        for v in near:
            out.append('near %s %s;' % (v.t, v.name))
        out.append('#pragma udata')
    for v in program.globals:
        if v.near:
            continue
        if v.kind == 'scalar':
            out.append('%s %s = (%s)%s;' % (v.t, v.name, v.t, hexconst(v.init[0], v.t)))
        elif v.kind == 'array':
            out.append('%s %s[%d] = {%s};' % (v.t, v.name, v.length,
                                              ', '.join('(%s)%s' % (v.t, hexconst(x, v.t)) for x in v.init)))
        elif v.kind == 'rom':
            out.append('rom const %s %s[%d] = {%s};' % (v.t, v.name, v.length,
                                                        ', '.join('(%s)%s' % (v.t, hexconst(x, v.t)) for x in v.init)))
        elif v.kind in ('struct', 'bits'):
            members = ' '.join('%s %s%s;' % (mt, m, ' : %d' % w if w else '') for m, mt, w in v.members)
            values = ', '.join('(%s)%s' % (mt, hexconst(x, mt)) for (m, mt, w), x in zip(v.members, v.init))
            out.append('struct %s_type { %s } %s = {%s};' % (v.name, members, v.name, values))
        elif v.kind == 'pointer':
            out.append('%s *%s = &%s;' % (v.t, v.name, emit_lvalue(v.target)))
        elif v.kind == 'rompointer':
            out.append('const rom %s *%s = %s;' % (v.t, v.name, v.target[2]))
    for f in program.functions:
        out.append('%s %s(%s);' % (f.result or 'void', f.name, parameter_list(f)))
    for f in program.functions:
        out.append('')
        out.append('%s %s(%s)' % (f.result or 'void', f.name, parameter_list(f)))
        out.append('{')
        for x, t, n in f.locals:
            out.append('    %s %s%s;' % (t, x, '[%d]' % n if n else ''))
        for c in f.counters:
            out.append('    u8 %s;' % c)
        for s in f.body:
            emit_statement(s, f, 1, out)
        out.append('}')
    out.append('')
    out.append('int main(void)')
    out.append('{')
    for v in near:
        out.append('    %s = (%s)%s;' % (v.name, v.t, hexconst(v.init[0], v.t)))
    out.append('    run();')
    for number, (lv, t, w, expected) in enumerate(program.checks, 1):
        out.append('    if ((%s)%s != (%s)%s)' % (t, emit_lvalue(lv), t, hexconst(expected, t)))
        out.append('        return %d;' % number)
    out.append('    return 0;')
    out.append('}')
    return '\n'.join(out) + '\n'


def parameter_list(f):
    if not f.params:
        return 'void'
    return ', '.join('%s *%s' % (t[4:], p) if t.startswith('ptr:') else '%s %s' % (t, p) for p, t in f.params)


# -------------------------------------------------------------- generating
class Scope:
    """What the code of one function may read, write and call."""

    def __init__(self, program, f, pure_callees, effect_callees):
        self.program = program
        self.f = f
        self.pure_callees = pure_callees
        self.effect_callees = effect_callees
        self.loop_depth = 0


class Generator:
    def __init__(self, seed, wide):
        self.rng = random.Random(seed)
        self.types = list(TYPES) if wide else NARROW_TYPES
        self.program = Program()
        self.count = 0

    def name(self, prefix):
        self.count += 1
        return '%s%d' % (prefix, self.count)

    def constant(self, t):
        r = self.rng
        w = bits(t)
        pick = r.random()
        if pick < 0.3:
            value = r.randint(-3, 3)
        elif pick < 0.45:
            value = r.choice([1 << (w - 1), (1 << (w - 1)) - 1, (1 << w) - 1, 1 << r.randrange(w)])
        else:
            value = r.getrandbits(w)
        return norm(value, t)

    # The globals: scalars in banked and access RAM, arrays, a structure, a
    # structure of bit fields, a table in program memory with a pointer to
    # it and pointers to data.
    def make_globals(self):
        r, p = self.rng, self.program
        for _ in range(r.randint(3, 6)):
            v = Var(self.name('g'), r.choice(self.types), 'scalar')
            v.init = [self.constant(v.t)]
            p.globals.append(v)
        near_bytes = 0
        for _ in range(r.randint(0, 3)):
            v = Var(self.name('n'), r.choice(self.types), 'scalar')
            if near_bytes + bits(v.t) // 8 > 10:
                break
            near_bytes += bits(v.t) // 8
            v.near = True
            v.init = [self.constant(v.t)]
            p.globals.append(v)
        for _ in range(r.randint(1, 2)):
            v = Var(self.name('a'), r.choice(self.types), 'array', length=r.randint(2, 4))
            v.init = [self.constant(v.t) for _ in range(v.length)]
            p.globals.append(v)
        v = Var(self.name('st'), None, 'struct')
        v.members = [(self.name('m'), r.choice(self.types), 0) for _ in range(r.randint(2, 3))]
        v.init = [self.constant(mt) for m, mt, w in v.members]
        p.globals.append(v)
        v = Var(self.name('bs'), None, 'bits')
        used = 0
        for _ in range(r.randint(2, 4)):
            w = r.randint(1, 7)
            t = 'u8' if w == 1 else r.choice(['u8', 's8'])
            v.members.append((self.name('f'), t, w))
        v.init = [norm(self.rng.getrandbits(w), t, w) for m, t, w in v.members]
        p.globals.append(v)
        rom = Var(self.name('r'), r.choice(self.types), 'rom', length=4)
        rom.init = [self.constant(rom.t) for _ in range(4)]
        p.globals.append(rom)
        rp = Var(self.name('rp'), rom.t, 'rompointer', target=['rom', rom.t, rom.name, None])
        p.globals.append(rp)
        for _ in range(r.randint(1, 2)):
            target = r.choice([lv for lv in self.writable_globals() if lv[0] in ('g', 'ga', 'm')])
            if target[0] == 'ga':
                target = target[:3] + [['const', 'u8', r.randrange(self.program.var(target[2]).length)]]
            p.globals.append(Var(self.name('p'), target[1], 'pointer', target=target))

    def writable_globals(self):
        """Lvalue shapes of the globals; an index of None is filled in at use."""
        out = []
        for v in self.program.globals:
            if v.kind == 'scalar':
                out.append(['g', v.t, v.name])
            elif v.kind == 'array':
                out.append(['ga', v.t, v.name, None])
            elif v.kind == 'struct':
                out += [['m', mt, v.name, m] for m, mt, w in v.members]
            elif v.kind == 'bits':
                out += [['bf', mt, v.name, m] for m, mt, w in v.members]
            elif v.kind == 'pointer':
                out.append(['dp', v.t, v.name])
        return out

    def lvalues(self, scope, writing):
        f = scope.f
        out = []
        if writing == 'local' or not f.pure or not writing:
            for p, t in f.params:
                out.append(['dp', t[4:], p] if t.startswith('ptr:') else ['l', t, p])
            for x, t, n in f.locals:
                out.append(['la', t, x, None] if n else ['l', t, x])
        if not writing:
            out += [['l', 'u8', c] for c in f.counters]
        if not writing or not f.pure:
            out += self.writable_globals()
        if not writing:
            for v in self.program.globals:
                if v.kind == 'rom':
                    out.append(['rom', v.t, v.name, None])
                elif v.kind == 'rompointer':
                    out.append(['rp', v.t, v.name, None])
        if writing == 'local':
            out = [lv for lv in out if lv[0] in ('l', 'la')]
        return out

    def fill_index(self, lv, scope, depth):
        if len(lv) < 4 or lv[3] is not None or lv[0] in ('m', 'bf'):
            return lv
        if lv[0] == 'la':
            length = [n for x, t, n in scope.f.locals if x == lv[2]][0]
        else:
            v = self.program.var(lv[2])
            length = self.program.var(v.target[2]).length if v.kind == 'rompointer' else v.length
        r = self.rng
        if r.random() < 0.4:
            index = ['const', 'u8', r.randrange(length)]
        else:
            e = self.expr(r.choice(self.types), depth + 1, scope)
            if length in (2, 4):
                index = ['bin', 'u8', '&', e, ['const', 'u8', length - 1]]
            else:
                index = ['bin', 'u8', '%', e, ['const', 'u8', length]]
        return lv[:3] + [index]

    def read(self, scope, depth):
        lv = self.rng.choice(self.lvalues(scope, False))
        lv = self.fill_index(lv, scope, depth)
        return ['read', lv[1], lv]

    def divisor(self, t, depth, scope):
        r = self.rng
        if r.random() < 0.4:
            value = self.constant(t)
            if value == 0 or (signed(t) and value == -1):
                value = r.choice([1, 2, 3, 7, 10, 16, 100])
            return ['const', t, value]
        e = self.expr(t, depth + 1, scope)
        if signed(t):
            # even and never 0: neither a zero divisor nor -1
            return ['bin', t, '|', ['bin', t, '&', e, ['const', t, -2]], ['const', t, 2]]
        return ['bin', t, '|', e, ['const', t, 1]]

    def shift_count(self, t, depth, scope):
        r, w = self.rng, bits(t)
        if r.random() < 0.5:
            return ['const', 'u8', r.randrange(1, w)]
        e = self.expr(r.choice(self.types), depth + 1, scope)
        if w == 24:
            return ['bin', 'u8', '%', e, ['const', 'u8', 24]]
        return ['bin', 'u8', '&', e, ['const', 'u8', w - 1]]

    def expr(self, t, depth, scope):
        r = self.rng
        if depth >= 3 or r.random() < 0.25:
            return ['const', t, self.constant(t)] if r.random() < 0.35 else self.read(scope, depth)
        pick = r.random()
        if pick < 0.45:
            ops = ARITH_OPS if not signed(t) else [o for o in ARITH_OPS if o != '>>']
            op = r.choice(ops)
            a = self.expr(t, depth + 1, scope)
            if op in ('/', '%'):
                b = self.divisor(t, depth, scope)
            elif op in ('<<', '>>'):
                b = self.shift_count(t, depth, scope)
            else:
                b = self.expr(t, depth + 1, scope)
            return ['bin', t, op, a, b]
        if pick < 0.58:
            u = r.choice(self.types)
            return ['cmp', t, r.choice(COMPARE_OPS), self.expr(u, depth + 1, scope), self.expr(u, depth + 1, scope)]
        if pick < 0.64:
            return [r.choice(['not', 'neg', 'com']), t, self.expr(t if r.random() < 0.7 else r.choice(self.types),
                                                                depth + 1, scope)]
        if pick < 0.70:
            return ['logic', t, r.choice(['&&', '||']), self.expr(r.choice(self.types), depth + 1, scope),
                    self.expr(r.choice(self.types), depth + 1, scope)]
        if pick < 0.78:
            return ['cond', t, self.expr(r.choice(self.types), depth + 1, scope), self.expr(t, depth + 1, scope),
                    self.expr(t, depth + 1, scope)]
        if pick < 0.86 and scope.pure_callees:
            f = r.choice(scope.pure_callees)
            return ['call', f.result, f.name, [self.expr(pt, depth + 2, scope) for p, pt in f.params]]
        return ['cast', t, self.expr(r.choice(self.types), depth + 1, scope)]

    def statement(self, scope, depth):
        r = self.rng
        f = scope.f
        writable = self.lvalues(scope, 'local' if f.pure else True)
        pick = r.random()
        if depth < 2 and pick < 0.12 and scope.loop_depth < 2:
            kind = r.choice(['for', 'while', 'do'])
            counter = self.name('i')
            f.counters.append(counter)
            scope.loop_depth += 1
            body = self.block(scope, depth + 1, r.randint(1, 3))
            scope.loop_depth -= 1
            return [kind, counter, r.randint(1, 4), body]
        if depth < 2 and pick < 0.22:
            return ['if', self.expr(r.choice(self.types), 1, scope), self.block(scope, depth + 1, r.randint(1, 3)),
                    self.block(scope, depth + 1, r.randint(0, 2))]
        if depth < 2 and pick < 0.28:
            t = r.choice(self.types)
            base = self.constant(t) if r.random() < 0.5 else 0
            e = ['bin', t, '+', ['bin', t, '&', self.expr(t, 1, scope), ['const', t, 3]], ['const', t, base]]
            labels = r.sample(range(4), r.randint(1, 3))
            cases = [(label, self.block(scope, depth + 1, r.randint(0, 2)), r.random() < 0.7) for label in labels]
            return ['switch', t, e, base, cases, self.block(scope, depth + 1, r.randint(0, 2))]
        if pick < 0.36 and not f.pure and scope.effect_callees:
            g = r.choice(scope.effect_callees)
            args = [self.call_argument(pt, scope) for p, pt in g.params]
            locals_of_type = [x for x, t, n in f.locals if n == 0 and t == g.result]
            into = r.choice(locals_of_type) if locals_of_type and r.random() < 0.7 else None
            return ['call', g.name, args, into]
        if not writable:
            return None
        lv = self.fill_index(r.choice(writable), scope, 1)
        t = lv[1]
        if pick < 0.55:
            return ['set', lv, self.expr(t, 0, scope)]
        if pick < 0.85:
            op = r.choice(ARITH_OPS if not signed(t) else [o for o in ARITH_OPS if o != '>>'])
            if op in ('/', '%'):
                e = self.divisor(t, 0, scope)
            elif op in ('<<', '>>'):
                e = self.shift_count(t, 0, scope)
            else:
                e = self.expr(t, 0, scope)
            return ['op', lv, op, e]
        locals_ = [x for x, lt, n in f.locals if n == 0]
        if pick < 0.93 and locals_:
            into = r.choice(locals_)
            if lv[0] != 'l' or lv[2] != into:
                return ['take', into, lv, r.choice(['++', '--']), r.random() < 0.5]
        return ['inc', lv, r.choice(['++', '--']), r.random() < 0.5]

    def block(self, scope, depth, n):
        out = []
        for _ in range(n):
            s = self.statement(scope, depth)
            if s is not None:
                out.append(s)
        return out

    def function(self, name, pure, pure_callees, effect_callees):
        r = self.rng
        f = Function(name, r.choice(self.types) if pure or r.random() < 0.6 else None, pure)
        for _ in range(r.randint(0, 3)):
            if not pure and r.random() < 0.25 and not any(t.startswith('ptr:') for p, t in f.params):
                f.params.append((self.name('q'), 'ptr:' + r.choice(self.types)))
            else:
                f.params.append((self.name('p'), r.choice(self.types)))
        for _ in range(r.randint(1, 4)):
            f.locals.append((self.name('v'), r.choice(self.types), 0))
        if r.random() < 0.4:
            f.locals.append((self.name('w'), r.choice(self.types), r.randint(2, 4)))
        scope = Scope(self.program, f, pure_callees, effect_callees)
        # every local is assigned before anything reads it
        assigned = []
        for x, t, n in f.locals:
            for i in range(n or 1):
                lv = ['la', t, x, ['const', 'u8', i]] if n else ['l', t, x]
                e = self.expr(t, 1, scope)
                assigned.append(['set', lv, e])
        f.body = assigned
        return f, scope

    def finish(self, f, scope, statements):
        f.body += self.block(scope, 0, statements)
        if f.result is not None:
            f.body.append(['return', self.expr(f.result, 0, scope)])

    def recursive(self, pure_callees):
        """A function that calls itself a bounded number of times."""
        r = self.rng
        t = r.choice(self.types)
        f = Function(self.name('rec'), t, True)
        f.recursive = True
        depth, x = self.name('p'), self.name('p')
        f.params = [(depth, 'u8'), (x, t)]
        f.locals = [(self.name('v'), t, 0)]
        scope = Scope(self.program, f, pure_callees, [])
        f.body = [['set', ['l', t, f.locals[0][0]], self.expr(t, 1, scope)],
                  ['if', ['cmp', 'u8', '==', ['read', 'u8', ['l', 'u8', depth]], ['const', 'u8', 0]],
                   [['return', ['read', t, ['l', t, x]]]], []]]
        inner = ['call', t, f.name, [['bin', 'u8', '-', ['read', 'u8', ['l', 'u8', depth]], ['const', 'u8', 1]],
                                     self.expr(t, 1, scope)]]
        f.body.append(['return', ['bin', t, r.choice(['+', '-', '^', '*']), inner,
                                  ['read', t, ['l', t, f.locals[0][0]]]]])
        return f

    def generate(self, recursion):
        r = self.rng
        self.make_globals()
        pure, effect = [], []
        for _ in range(r.randint(0, 3)):
            f, scope = self.function(self.name('pf'), True, list(pure), [])
            self.finish(f, scope, r.randint(1, 3))
            pure.append(f)
        if recursion:
            rec = self.recursive(list(pure))
            pure.append(rec)
        for _ in range(r.randint(1, 3)):
            f, scope = self.function(self.name('ef'), False, list(pure), list(effect))
            self.finish(f, scope, r.randint(2, 6))
            effect.append(f)
        run = Function('run', None, False)
        run.locals = [(self.name('v'), r.choice(self.types), 0) for _ in range(2)]
        scope = Scope(self.program, run, pure, effect)
        run.body = [['set', ['l', t, x], self.expr(t, 1, scope)] for x, t, n in run.locals]
        run.body += self.block(scope, 0, r.randint(4, 8))
        for g in effect:
            run.body.append(['call', g.name, [self.call_argument(pt, scope) for p, pt in g.params], None])
        self.program.functions = pure + effect + [run]
        # a recursive call's depth is kept small by its argument
        for fn in self.program.functions:
            bound_recursion(fn.body)
        return self.program

    def call_argument(self, pt, scope):
        if pt.startswith('ptr:'):
            t = pt[4:]
            targets = [lv for lv in self.writable_globals() + self.lvalues(scope, 'local')
                       if lv[1] == t and lv[0] in ('g', 'ga', 'm', 'l', 'la')]
            if not targets:
                x = self.name('v')
                scope.f.locals.append((x, t, 0))
                scope.f.body.insert(0, ['set', ['l', t, x], ['const', t, self.constant(t)]])
                targets = [['l', t, x]]
            lv = self.rng.choice(targets)
            if lv[0] in ('ga', 'la'):
                lv = lv[:3] + [['const', 'u8', 0]]
            return ['addr', t, lv]
        return self.expr(pt, 1, scope)


def bound_recursion(node):
    """Depth arguments of recursive calls from outside become 0..3."""
    if isinstance(node, list):
        if len(node) == 4 and node[0] == 'call' and isinstance(node[2], str) and node[2].startswith('rec'):
            depth = node[3][0]
            if not (depth[0] == 'bin' and depth[2] == '-'):
                node[3][0] = ['bin', 'u8', '&', depth, ['const', 'u8', 3]]
        for x in node:
            bound_recursion(x)


def checks_of(program):
    out = []
    for v in program.globals:
        if v.kind == 'scalar':
            out.append((['g', v.t, v.name], v.t, 0))
        elif v.kind == 'array':
            out += [(['ga', v.t, v.name, ['const', 'u8', i]], v.t, 0) for i in range(v.length)]
        elif v.kind in ('struct', 'bits'):
            out += [(['m' if v.kind == 'struct' else 'bf', mt, v.name, m], mt, w) for m, mt, w in v.members]
    return out


def finish_checks(program, budget=6000):
    """Fills in the expected values; raises Undefined or Budget."""
    program.checks = [(lv, t, w, 0) for lv, t, w in checks_of(program)]
    values = run_model(program, budget)
    program.checks = [(lv, t, w, value) for (lv, t, w, _), value in zip(program.checks, values)]


def generate(seed, wide=True):
    """The program of `seed` (with 24-bit types unless wide is False)."""
    attempt = 0
    while True:
        rng = random.Random('%s/%d' % (seed, attempt))
        g = Generator(rng.getrandbits(64), wide)
        program = g.generate(recursion=rng.random() < 0.15)
        try:
            finish_checks(program)
            return program
        except (Undefined, Budget):
            attempt += 1
