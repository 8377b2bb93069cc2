"""Random self-checking C programs for the compilers' dialect.

A program is built from a seed as a tree (globals, functions, statements,
expressions), run on an exact model of the subset it uses, and written out
with the expected final value of every global: its main returns 0 when all
of them match, else the number of the first that does not.

The meaning is fixed whether integer promotion is on or off: every
operation has its operands and its result cast to one integer type, right
shifts are of unsigned values, shift counts are below the width, divisors
are never 0 (nor -1 for a signed division), compares have operands of one
type, and a one-bit field is never compared with the constant 1. Within
one statement an object that a side effect in an expression writes is
neither written by another nor read anywhere else (a call in an
expression may read any global, and reaches only functions that change
nothing but their own locals), except that a comma's left operand may
write the object the statement's assignment (or a call's result) stores
to: the comma's sequence point comes before that store. Locals are
assigned before they are read, so static and overlay locals keep the
meaning too; `static` locals with an initializer keep their values across
calls. Structures
have no padding to rely on: only their members are read, and a union's
members overlap from its first byte, low byte first on the target and the
host alike. The model raises Undefined where a program leaves that subset
(the reducer relies on it), and where a frame or the frames of the calls
active at once would not fit.

Each program draws which extras it uses: structures (nested, in arrays,
with arrays among their members, through pointers, assigned, passed and
returned by value, of 1 to 8 bytes), structures and unions in program
memory (nested, in arrays, through a pointer, read whole and by member),
unions (also nested
in a structure and returned, also with arrays and structures of members of
one type among their members), static locals (also arrays, structures and unions), signed one-bit
fields, local structures of bit fields, local pointers into global arrays
(set, moved, compared and subtracted), functions called through global
pointers, tables of pointers to functions of one signature (called
through an element at a computed index, through local pointers set from
them and through parameters passed on), chains of calls whose results
are combined (`f(a) op g(b) op h(c)`), deeper expressions, calls of many
arguments, a frame filled to
its limit, floats (also as parameters and results), and globals in a
section of another bank, enumerators and globals of enumeration types,
characters of string literals and of strings in program memory (also
through pointers, moved), volatile globals, arrays and locals (the
globals also through pointers to volatile), scalars read and written
through a pointer cast to an integer type of their other signedness or
narrower (`*(u8 *)&x`, their low bytes), `goto` (over
statements, and back to a label as a loop), local arrays of two
dimensions, pointers to global pointers, local pointers to structures and
unions, pointer parameters indexed into the caller's array, and side
effects in expressions: an assignment, a compound assignment or a `++`
or `--` of a scalar (a global, a local or parameter, a static local, an
element at a constant index, a member, one reached through a pointer or
a cast pointer) as a comma's left operand (also on the object the
statement stores to: `o = (o = 5, 7) + g`), as a value (`x = (y = e) + 1`,
`x = (y += e)`, `x = e + y++`) and as the operand of a `sizeof`, which
never happens; and an interrupt service routine of either priority, with
globals, structure types and functions of its own (made as main's are),
which runs once at an unknown point of main (its values are those of one
run, main's those without it) and counts its runs in a volatile global
that main waits on before its checks; its pragma may save some of main's
globals too, which it leaves as they are. Every
expression may also be a `sizeof` (of a type, an array, a row or a scalar;
of a structure or union only in programs with 24-bit types, which the
host does not check, as it may pad them) or a comma expression.
Every program has
bit fields of 1 to 8 bits (of char types or, drawn, of any integer type;
also reached through a pointer, and now and
then among the members of a structure of scalars), and may have an array
and a structure of bit fields in the access bank, an array of two
dimensions, a structure of scalars
and bit fields in program memory read directly and through a pointer, a
pointer into an array indexed (p[i], *(p + i)) and moved to two places
that are compared or subtracted, loop counters of any type, loops whose
count is computed (a for loop's before each trip), conditions of compares
and one-bit fields nested in `&&`, `||`, `!` and `?:`, one-bit fields
complemented and toggled in place, and switches on a variable or on values
a stride apart. Plain char is one of the integer types: the model runs a
program with it signed and unsigned (-k), and main checks the values of
the way it finds plain char to be. Float values are kept
exact in single precision (sums, differences, products and quotients of
small binary fractions, integers of at most 20 bits converted): no
operation rounds (a quotient that would is undefined), no value is a
negative zero, and a float converted to an integer is in its range.
Calls nest no deeper than the return stack holds.
"""

import contextlib
import copy
import decimal
import fractions
import math
import random
import threading

# name: (bits, signed, C type)
TYPES = {
    's8': (8, True, 'signed char'), 'u8': (8, False, 'unsigned char'), 'c8': (8, True, 'char'),
    's16': (16, True, 'int'), 'u16': (16, False, 'unsigned int'),
    's24': (24, True, 'short long'), 'u24': (24, False, 'unsigned short long'),
    's32': (32, True, 'long'), 'u32': (32, False, 'unsigned long'),
    'f32': (32, True, 'float'),
}
INT_TYPES = [t for t in TYPES if t != 'f32']
NARROW_TYPES = [t for t in INT_TYPES if TYPES[t][0] != 24]

ARITH_OPS = ['+', '-', '*', '/', '%', '&', '|', '^', '<<', '>>']
COMPARE_OPS = ['<', '<=', '>', '>=', '==', '!=']


# A frame (parameters, frame pointer, locals) takes at most 96 bytes in
# krcc-extended; the frames of the calls active at once stay within the
# bench's stack, from 0x440 to the end of its bank.
FRAME_LIMIT = 96
# Some globals lie in a data section at a fixed address in the top half of
# the bench's last data bank, so that code switches banks between them and
# the others (which, with the static locals, fill the banks from 0x100).
FAR_SECTION = 'bank3_globals'
FAR_ADDRESS = 0x380
FAR_BYTES = 0x80
# The interrupt service routine's other globals lie in a data section of their own.
INTERRUPT_SECTION = 'isr_globals'
STACK_LIMIT = 160
# With -scs the parameters and locals of all functions lie in one data
# section, and a section lies within one 256-byte bank.
STATIC_LOCALS_LIMIT = 256
# The core's return stack holds 31 addresses. The bench's call of main takes
# one; procedural abstraction may move a call into a procedure of its own,
# so that each call active at once can take two; a support-library call at
# the deepest level takes two more. Calls nest at most this deep (run is 1).
CALL_DEPTH_LIMIT = (31 - 1 - 2) // 2
# An interrupt service routine may land in main's deepest call, its own
# calls taking two addresses each as main's do, and one more support-library
# call at its deepest level: the two depths (the routine is 1) add up to at
# most this.
INTERRUPT_DEPTH_LIMIT = CALL_DEPTH_LIMIT - 1
# The routine's frames lie on the software stack above main's deepest ones,
# beside what it saves there: the registers and the math library's register
# block, and when it calls functions of its own the temporaries section of
# ordinary functions (as large as the statement that needs most: mostly
# within this, now and then twice as large). All of it stays within the
# bench's stack bank but for a few bytes of main's pushes.
INTERRUPT_CONTEXT = 36
INTERRUPT_CALL_CONTEXT = 40
INTERRUPT_STACK_LIMIT = 176
# The temporaries of a statement are all live until its end, and lie in the
# access bank with the math library's registers and the near globals: a
# statement holds at most this many operations.
STATEMENT_OPERATIONS = 14
# A union holds at most this many bytes (its members: scalars, arrays and
# structures of members of one type, none wider than its first).
UNION_BYTES = 8


# the kinds of expression that have a side effect
SIDE_EFFECTS = ('asg', 'opa', 'incx')


class Undefined(Exception):
    """The program leaves the subset whose meaning is fixed."""


class Unsequenced(Undefined):
    """A side effect writes an object that its full expression also reads
    or writes elsewhere: the order the compiler picks decides the value."""


class Budget(Exception):
    """The model ran more steps than a program may take on the bench."""


def bits(t):
    return TYPES[t][0]


def is_agg(t):
    """t names a structure or union type ('struct:NAME', 'union:NAME')."""
    return t.startswith('struct:') or t.startswith('union:')


def is_array(t):
    """t names an array member of a structure ('arr:LENGTH:TYPE')."""
    return t.startswith('arr:')


def array_of(t):
    """(length, element type) of an array member's type."""
    length, et = t[4:].split(':', 1)
    return int(length), et


def s_path_length(path):
    """The length of the array whose element a path names with a length
    for its index (1 for any other path)."""
    return next((x for x in path if isinstance(x, int)), 1)


def s_path_at(path, i):
    """path with the index of its element filled in by the constant i."""
    return [['const', 'u8', i] if isinstance(x, int) else x for x in path]


def emit_path(path):
    """A member path as C text: '.m' for a member, '[i]' for an index."""
    return ''.join('.' + x if isinstance(x, str) else '[%s]' % emit_as(x, x[1]) for x in path)


def member_declaration(m, mt):
    if is_array(mt):
        return '%s %s[%d];' % (ctype(array_of(mt)[1]), m, array_of(mt)[0])
    return '%s %s;' % (ctype(mt), m)


def is_bits(t):
    """t names a structure type of bit fields for locals ('bits:NAME')."""
    return t.startswith('bits:')


def ctype(t):
    """The C text of a type name."""
    if is_agg(t):
        return t.replace(':', ' ')
    if is_bits(t):
        return 'struct ' + t[5:]
    if t.startswith('gs:'):
        return 'struct %s_type' % t[3:]
    if t.startswith('fn:'):
        return '%s_type' % t[3:]
    if t.startswith('ptr:'):
        return ctype(t[4:]) + ' *'
    if t.startswith('rom:'):
        return 'const rom ' + ctype(t[4:])
    return t


# Plain char is signed unless -k makes it unsigned: the model runs a
# program both ways, and its main checks the values of the way it finds.
# Per thread, as the checkers generate programs in threads.
PLAIN_CHAR = threading.local()


def signed(t):
    return getattr(PLAIN_CHAR, 'signed', True) if t == 'c8' else TYPES[t][1]


def norm(value, t, width=None):
    """value converted to type t (or to a bit field of `width` bits of t);
    a structure or union value is kept as it is."""
    if is_agg(t):
        return value
    if t == 'f32':
        return s_exact_float(value)
    if isinstance(value, float):
        # a float converted to an integer: truncated, and in range
        value = math.trunc(value)
        w = width or bits(t)
        low, high = (-(1 << (w - 1)), (1 << (w - 1)) - 1) if signed(t) else (0, (1 << w) - 1)
        if not low <= value <= high:
            raise Undefined('float out of range')
        return value
    w = width or bits(t)
    value &= (1 << w) - 1
    if signed(t) and value >> (w - 1):
        value -= 1 << w
    return value


def s_exact_float(value):
    """value as a float when single precision holds it exactly; floats are
    kept to such values, so no operation rounds."""
    q = fractions.Fraction(value)
    if q == 0:
        return value if isinstance(value, float) else 0.0
    m = abs(q.numerator)
    while m % 2 == 0:
        m //= 2
    if q.denominator & (q.denominator - 1) or m >= 1 << 24 or not 2 ** -60 < abs(q) < 2 ** 60:
        raise Undefined('inexact float')
    return float(q)


def hexconst(value, t):
    """A constant of t written by its bit pattern, for a cast to t (a float
    by its exact decimal value)."""
    if t == 'f32':
        text = format(decimal.Decimal(value), 'f')
        return text if '.' in text else text + '.0'
    return '0x%X' % (value & ((1 << bits(t)) - 1))


# ---------------------------------------------------------------- the tree
# Expressions are lists [kind, type, ...] and statements [kind, ...], so the
# reducer can copy and edit them.
#   ['const', t, value]
#   ['read', t, lvalue]
#   ['cast', t, e]
#   ['conv', t, e]             e converted to t without a cast, only where it
#                              is assigned, passed or returned
#   ['bin', t, op, a, b]        a, b of t (b an u8 count for shifts)
#   ['cmp', t, op, a, b]        a, b of one type
#   ['not', t, a] ['neg', t, a] ['com', t, a]
#   ['logic', t, op, a, b]      op && or ||
#   ['cond', t, c, a, b]
#   ['sizeof', t, operand, size]   operand ['type', T], ['lv', lvalue],
#       ['array', name], ['row', name] (the first row of one of two
#       dimensions) or ['expr', e] (e a side effect, never evaluated)
#   ['comma', t, a, b] ['enumc', t, enumerator, value]
#   ['asg', t, lvalue, e] ['opa', t, lvalue, op, e] ['incx', t, lvalue,
#       op, prefix]   lvalue = e, lvalue op= e, ++lvalue and the like as
#       expressions, t the lvalue's type
#   ['str', t, bytes, index]   a character of a string literal
#   ['call', t, function, args]  (and a global pointer to the function
#       after args where the call goes through it; or ['ft', table, index]
#       through a table's element, or ['lf', name] through a local or a
#       parameter pointing to a function, which may be another one of the
#       table's than the function named)
#   ['callm', t, function, args, path]   a member of a structure result
#   ['lpcmp', t, op, local, index, array]  a local pointer compared with
#       array + index; ['lpdiff', t, '-', local, array] local - array
#   ['pcmp', t, op, pointer, i, j]   (p + i) op (p + j), p a global pointer
#       into an array; ['pdiff', t, '-', pointer, i, j] their difference
# Lvalues, each with its type: ['g', t, name] ['l', t, name]
#   ['ga', t, name, index] ['la', t, name, index] ['m', t, struct, member]
#   ['bf', t, struct, field] ['lbf', t, local, field] ['dp', t, pointer]
#   ['rom', t, array, index] ['rp', t, pointer, index]  (the last two only read)
#   ['bp', t, pointer, field]  a bit field reached through a pointer
#   ['qp', t, parameter, member]   a member (or bit field) of a global
#       structure reached through a pointer parameter (of type 'ptr:gs:NAME')
#   ['pi', t, pointer, index]  an element of the array a pointer points into
#       (p[i]); ['pa', t, pointer, index] the same written *(p + i)
#   ['ga2', t, name, row, column]  an element of a two-dimensional array
#       (['la2', ...] of a local one)
#   ['dpp', t, pointer]  **pp, pp a global pointer to a global pointer;
#       ['ppi', t, pointer, index] (*pp)[i] where that points into an array
#   ['qa', t, parameter, index] ['qs', t, parameter, index]   q[i] and
#       *(q + i) of a pointer parameter into the caller's array
#   ['rpa', t, pointer, index]  *(rp + i) of a pointer to program memory
#   ['lit', 'c8', name, index, bytes]  a place in a string literal, passed
#       to a parameter 'ptr:rom:c8' (name is a hidden global of its bytes)
#   ['eg', t, name] ['el', t, name]   a global or a local of an enumeration
#       type (only set to enumerators; t is s16, which holds them all)
#   ['sla', t, name, index]    an element of a static local array
#   ['lpd', t, local, index] ['lps', t, local]   through a local pointer
#       into a global array: lp[i], *lp
#   ['rs', t, struct, member] ['rq', t, pointer, member]   a member of a
#       structure in program memory, directly or through a pointer (read only)
#   ['sl', t, name]            a static local
#   ['pun', t, lvalue]  the low bytes of a scalar ['g', ...] or ['l', ...]
#       no narrower than t, through a cast pointer: *(t *)&x
#   ['sm', t, name, where, index, path]   a member (path of member names,
#       and an index expression after an array member's name; an empty
#       path is the whole object) of a structure or union: where is g
#       (a global), ga (an element of a global array), l (a local or a
#       parameter), la (an element of a local array), s (a static local),
#       gp (a global pointer's target) or pp (a pointer parameter's target)
# A value of a structure or union type is a dict {leaf: value} of its scalar
# members (a union's leaf ('#',) holds its bytes, low byte first).
# Statements:
#   ['set', lv, e] ['op', lv, op, e] ['inc', lv, op, prefix]  (an op of a
#       bit field wider than char names the type of its byte after e)
#   ['take', local, lv, op, prefix]    local = lv++ and the like
#   ['if', e, then, else] ['for', counter, n, body] ['while', counter, n, body]
#   ['do', counter, n, body] ['switch', t, e, base, cases, default]
#   (a loop's count n is a number or an expression of the counter's type)
#   ['call', function, args, local-or-None] (a pointer after them as in
#       the expression) ['return', e]
#   ['skip', test, statements, label]   `if (test) goto label;` before the
#       statements and the label after them
#   ['goto', label]   out of the statements of a skip with that label
#   ['gdo', counter, n, statements, label]   a loop of a goto back to the
#       label, counted as a do loop
#   ['sptr', local, lvalue]    a local pointer to a structure set to its address
#       (where pi and pe of an 'sm' lvalue index it: ls[i], (ls + i)->m)
#   ['fpset', local, argument]   a local pointer to a table's functions set
#       to an argument ['fnarg', table, source], source ['ft', index] (the
#       table's element), ['name', function] or ['lf', name] (another
#       pointer's value); a parameter 'fn:TABLE' takes such an argument
#   ['pset', local, index, by-address]   a local pointer set to &array[index]
#       (or array + index); ['pstep', local, op, amount]  moved by ++, --,
#       += or -=


class Var:
    def __init__(self, name, t, kind, length=0, members=None, target=None):
        self.name = name
        self.t = t
        self.kind = kind          # scalar array struct bits pointer rom rompointer bptr romstruct romsptr
        self.length = length      # of an array2 all its elements
        self.rows = 0             # of an array2
        self.members = members or []   # (name, type, width or 0)
        self.target = target      # what a pointer points to (an lvalue)
        self.near = False
        self.far = False          # in the data section at a fixed address in another bank
        self.pad = None           # (position, bytes) of a byte array among a structure's members
        self.init = []            # values of the elements or members
        self.volatile = False
        self.string = False       # a rom array of c8 written as a string literal


class Agg:
    """A structure or union type: members (name, type), the type of a
    structure member may be another structure."""

    def __init__(self, t, members):
        self.t = t
        self.members = members

    def member(self, name):
        return [mt for m, mt in self.members if m == name][0]


class Function:
    def __init__(self, name, result, pure):
        self.name = name
        self.result = result      # a type or None (void)
        self.pure = pure
        self.params = []          # (name, type); type 'ptr:T' for a pointer
        self.locals = []          # (name, type, length); length 0: scalar
        self.statics = []         # (name, type, initial value, values of an array or {leaf: value})
        self.pointers = []        # (name, element type, global array) of local pointers
        self.counters = []
        self.counter_types = {}   # a loop counter's type, when it is not u8
        self.body = []
        self.recursive = False
        self.prologue = 0         # the statements that assign the locals first
        self.locals2 = []         # (name, type, rows, columns) of local arrays of two dimensions
        self.spointers = []       # (name, structure or union type) of local pointers to them
        self.array_params = {}    # pointer parameter: the elements the caller's array has from its target
        self.volatiles = set()    # the scalar locals declared volatile
        self.enum_locals = []     # (name, tag) of locals of enumeration types
        self.sroom = {}           # local structure pointer into an array: the elements it indexes
        self.fpointers = []       # (name, table) of local pointers to the functions of a table


class Interrupt:
    """The program's interrupt service routine: its function, run once at an
    unknown point of main, the volatile global that counts its runs, the
    items its pragma saves (and leaves out: only a test's routine, to show
    that a clobber is caught), the bytes its context takes on the stack and
    its own globals, which lie in a data section of their own (beside main's
    they may not fit in one bank, and the routine selects banks of its own)."""

    def __init__(self, name, low, count, save, context, nosave=(), globals_=()):
        self.name = name
        self.low = low            # a low-priority routine (#pragma interruptlow)
        self.count = count
        self.save = save
        self.context = context
        self.nosave = list(nosave)
        self.globals = set(globals_)


class Program:
    def __init__(self):
        self.globals = []
        self.functions = []
        self.checks = []          # (lvalue, type, width, expected)
        self.unsigned_char_values = None  # expected with plain char unsigned, where they differ
        self.aggs = {}            # type name: Agg, in order of definition
        self.bits = {}            # type name: bit fields (name, type, width) of locals
        self.enums = {}           # tag: enumerators (name, value, written)
        self.interrupt = None     # the interrupt service routine, an Interrupt

    def size(self, t):
        if t.startswith('fn:'):
            # (as a pointer to program memory, a pointer to a function
            # takes 3 bytes in the large model)
            return 3
        if t.startswith('ptr:'):
            # (a pointer to program memory takes 3 bytes in the large model)
            return 3 if t.startswith('ptr:rom:') else 2
        if is_array(t):
            length, et = array_of(t)
            return length * self.size(et)
        if is_bits(t):
            return len(self.bits[t])  # at most a byte a field
        if not is_agg(t):
            return bits(t) // 8
        sizes = [self.size(mt) for m, mt in self.aggs[t].members]
        return max(sizes) if t.startswith('union:') else sum(sizes)

    def enum_size(self, tag):
        """An enumeration takes the bytes its values need."""
        values = [value for x, value, written in self.enums[tag]]
        return 1 if -128 <= min(values) and max(values) <= (127 if min(values) < 0 else 255) else 2

    def member_offset(self, t, m):
        """The offset of member m in structure t (no padding: only the
        structures within unions are laid out by it, all of members of one
        type)."""
        offset = 0
        for x, xt in self.aggs[t].members:
            if x == m:
                return offset
            offset += self.size(xt)
        raise KeyError(m)

    def leaves(self, t):
        """The keys below an object of t of its scalar members."""
        if t.startswith('union:'):
            return [('#',)]
        out = []
        for m, mt in self.aggs[t].members:
            if is_agg(mt):
                out += [(m,) + x for x in self.leaves(mt)]
            elif is_array(mt):
                out += [(m, i) for i in range(array_of(mt)[0])]
            else:
                out.append((m,))
        return out

    def paths(self, t):
        """(member path, type) of every scalar reachable in an object of t;
        an element of an array member has the array's length in its path
        where its index is to be filled in."""
        out = []
        for m, mt in self.aggs[t].members:
            if is_agg(mt):
                out += [([m] + x, xt) for x, xt in self.paths(mt)]
            elif is_array(mt):
                out.append(([m, array_of(mt)[0]], array_of(mt)[1]))
            else:
                out.append(([m], mt))
        return out

    def element_paths(self, t):
        """The paths of every scalar of an object of t, each element of an
        array member by a constant index."""
        out = []
        for path, lt in self.paths(t):
            out += [(s_path_at(path, i), lt) for i in range(s_path_length(path))]
        return out

    def defined_paths(self, t):
        """The paths of an object of t whose values are always defined once
        it is: of a union only its first, widest member."""
        members = self.aggs[t].members[:1] if t.startswith('union:') else self.aggs[t].members
        out = []
        for m, mt in members:
            if is_agg(mt):
                out += [([m] + x, xt) for x, xt in self.defined_paths(mt)]
            elif is_array(mt):
                out += [([m, ['const', 'u8', i]], array_of(mt)[1]) for i in range(array_of(mt)[0])]
            else:
                out.append(([m], mt))
        return out

    def frame_bytes(self, f):
        """Parameters, locals, loop counters and a 2-byte frame pointer."""
        n = sum(self.size(t) for p, t in f.params)
        n += sum(self.size(t) * (k or 1) for x, t, k in f.locals)
        # (a pointer to program memory takes 3 bytes in the large model)
        n += sum(3 if self.var(a).kind == 'rom' else 2 for x, t, a in f.pointers) + 2 * len(f.spointers)
        n += 3 * len(f.fpointers)
        n += sum(self.enum_size(tag) for x, tag in f.enum_locals)
        n += sum(self.size(t) * rows * columns for x, t, rows, columns in f.locals2)
        return n + sum(self.size(f.counter_types.get(c, 'u8')) for c in f.counters) + 2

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
        """A function calls itself, or one with parameters is called
        through a pointer: the parameters cannot be static (-scs, -sco)."""
        if any(f.recursive for f in self.functions):
            return True
        names = [f.name for f in self.functions]
        if any(v.kind == 'ftable' and any(x in names and self.function(x).params for x in v.target)
               for v in self.globals):
            return True
        return any(v.kind == 'fptr' and self.function(v.target).params
                   for v in self.globals if v.target in names)


# --------------------------------------------------------------- the model
class Frame:
    def __init__(self, function, depth):
        self.function = function
        self.depth = depth
        self.values = {}


class Access:
    """What one full expression (with its statement's own accesses) has
    read, and what its side effects have written: the keys of the objects,
    a union's cut to its bytes, so that an object overlaps every object
    within it."""

    def __init__(self):
        self.reads = []
        self.writes = []
        self.target = None    # the object the statement's assignment stores to
        self.comma_left = 0   # within the left operand of a comma this deep


def s_object(key):
    """A location's key as an object: a union's member is all its bytes."""
    return key[:key.index('#') + 1] if '#' in key else key


def s_overlap(a, b):
    n = min(len(a), len(b))
    return a[:n] == b[:n]


class Return(Exception):
    def __init__(self, value):
        self.value = value


class Jump(Exception):
    """A break or continue on its way to its loop or switch."""

    def __init__(self, kind):
        self.kind = kind


class Goto(Exception):
    """A goto on its way out to the statement its label ends."""

    def __init__(self, label):
        self.label = label


def s_check_jumps(statements, loop, switch, labels=()):
    """Raises Undefined for a break outside any loop or switch, a
    continue outside any loop, or a goto outside the statement whose label
    it names (as the reducer may leave them)."""
    for s in statements:
        if s[0] == 'jump' and not (loop if s[1] == 'continue' else loop or switch):
            raise Undefined('jump outside its statement')
        if s[0] == 'goto' and s[1] not in labels:
            raise Undefined('goto outside its statement')
        if s[0] == 'if':
            s_check_jumps(s[2] + s[3], loop, switch, labels)
        elif s[0] == 'skip':
            s_check_jumps(s[2], loop, switch, labels + (s[3],))
        elif s[0] == 'gdo':
            s_check_jumps(s[3], loop, switch, labels)
        elif s[0] in ('for', 'while', 'do'):
            s_check_jumps(s[3], True, switch, labels)
        elif s[0] == 'switch':
            s_check_jumps([x for label, body, brk in s[4] for x in body] + s[5], loop, True, labels)


class Model:
    def __init__(self, program, budget):
        self.program = program
        self.memory = {}
        self.steps = 0
        self.budget = budget
        self.depth = 0
        self.accesses = []   # of the full expressions being evaluated, innermost last
        for v in program.globals:
            if v.kind in ('scalar', 'enumvar'):
                self.memory[('g', v.name)] = v.init[0]
            elif v.kind in ('array', 'rom', 'romlit'):
                for i in range(v.length):
                    self.memory[('ga', v.name, i)] = v.init[i]
            elif v.kind == 'array2':
                for i in range(v.rows):
                    for j in range(v.length // v.rows):
                        self.memory[('ga', v.name, i, j)] = v.init[i][j]
            elif v.kind in ('struct', 'bits', 'romstruct'):
                for (m, mt, w), value in zip(v.members, v.init):
                    self.memory[('m', v.name, m)] = value
            elif v.kind in ('agg', 'romagg'):
                for i, element in enumerate(v.init):
                    base = ('ga', v.name, i) if v.length else ('g', v.name)
                    for leaf, value in element.items():
                        self.memory[base + leaf] = value
        if not program.has_recursion() and \
                sum(program.frame_bytes(f) - 2 for f in program.functions) > STATIC_LOCALS_LIMIT:
            raise Undefined('static locals')
        for f in program.functions:
            if program.frame_bytes(f) > FRAME_LIMIT:
                raise Undefined('frame')
            s_check_jumps(f.body, False, False)
            for x, t, value in f.statics:
                if isinstance(value, dict):
                    for leaf, element in value.items():
                        self.memory[('s', x) + leaf] = element
                elif isinstance(value, list):
                    for i, element in enumerate(value):
                        self.memory[('s', x, i)] = element
                else:
                    self.memory[('s', x)] = value
        self.stack = 0
        self.peak_stack = 0       # the deepest stack and calls so far
        self.peak_depth = 0

    def note_read(self, key):
        """A read of the object at key, in every full expression being
        evaluated (a call's in those of its caller too, as the call runs
        unsequenced with the rest): none of their side effects may have
        written it."""
        key = s_object(key)
        for access in self.accesses:
            if any(s_overlap(key, w) for w in access.writes):
                raise Unsequenced('object read and written by a side effect')
            access.reads.append(key)

    def note_write(self, key):
        """A side effect's store in the innermost full expression: to no
        object it reads elsewhere or another side effect writes; to the
        object its statement stores to only within a comma's left
        operand, whose sequence point comes before that store."""
        if not self.accesses:
            raise Unsequenced('side effect outside a full expression')
        key, access = s_object(key), self.accesses[-1]
        if any(s_overlap(key, x) for x in access.reads + access.writes):
            raise Unsequenced('object of a side effect also read or written')
        if access.target is not None and s_overlap(key, access.target) and not access.comma_left:
            raise Unsequenced('side effect on the object its statement stores to')
        access.writes.append(key)

    @contextlib.contextmanager
    def full(self):
        """The evaluation of one full expression."""
        self.accesses.append(Access())
        try:
            yield self.accesses[-1]
        finally:
            self.accesses.pop()

    def tick(self):
        self.steps += 1
        if self.steps > self.budget:
            raise Budget()

    def index(self, e, length, frame):
        i = self.value(e, e[1], frame)
        if i < 0 or i >= length:
            raise Undefined('index')
        return i

    def location(self, lv, frame):
        """(key, width) of an lvalue; width 0 unless it is a bit field."""
        kind, name = lv[0], lv[2]
        if kind in ('g', 'eg'):
            return ('g', name), 0
        if kind in ('l', 'el'):
            return ('l', frame.depth, name), 0
        if kind in ('ga', 'rom', 'lit'):
            v = self.program.var(name)
            return ('ga', name, self.index(lv[3], v.length, frame)), 0
        if kind == 'la2':
            rows, columns = [(n, m) for (x, t, n, m) in frame.function.locals2 if x == name][0]
            return ('l', frame.depth, name, self.index(lv[3], rows, frame), self.index(lv[4], columns, frame)), 0
        if kind == 'dpp':
            # the global pointer's target: it is never moved
            return self.location(self.program.var(self.program.var(name).target).target, frame)
        if kind == 'ppi':
            return self.location(['pi', lv[1], self.program.var(name).target, lv[3]], frame)
        if kind in ('qa', 'qs'):
            # the caller passed a place in a global array
            key = frame.values[('ptr', name)]
            if key[0] != 'ga' or len(key) != 3:
                raise Undefined('pointer parameter off an array')
            i = key[2] + self.index(lv[3], frame.function.array_params[name], frame)
            if i >= self.program.var(key[1]).length:
                raise Undefined('pointer parameter past its array')
            return key[:2] + (i,), 0
        if kind in ('rp', 'rpa'):
            r = self.program.var(self.program.var(name).target[2])
            return ('ga', r.name, self.index(lv[3], r.length, frame)), 0
        if kind == 'la':
            length = [n for (x, t, n) in frame.function.locals if x == name][0]
            return ('l', frame.depth, name, self.index(lv[3], length, frame)), 0
        if kind in ('m', 'bf', 'rs'):
            for m, mt, w in self.program.var(name).members:
                if m == lv[3]:
                    return ('m', name, m), w
        if kind == 'qp':
            target = frame.values[('ptr', name)][1]
            return self.location(['m', lv[1], target, lv[3]], frame)
        if kind in ('bp', 'rq'):
            return self.location([{'bp': 'bf', 'rq': 'rs'}[kind], lv[1], self.program.var(name).target[2], lv[3]], frame)
        if kind in ('pi', 'pa'):
            target = self.program.var(name).target
            return ('ga', target[2], target[3][2] + self.index(lv[3], self.pointed_length(name), frame)), 0
        if kind in ('lpd', 'lps'):
            array, offset = self.local_pointer(name, frame)
            i = offset + (self.value(lv[3], lv[3][1], frame) if kind == 'lpd' else 0)
            if not 0 <= i < self.program.var(array).length:
                raise Undefined('local pointer outside its array')
            return ('ga', array, i), 0
        if kind == 'ga2':
            v = self.program.var(name)
            return ('ga', name, self.index(lv[3], v.rows, frame), self.index(lv[4], v.length // v.rows, frame)), 0
        if kind == 'sla':
            length = len([value for x, t, value in frame.function.statics if x == name][0])
            return ('s', name, self.index(lv[3], length, frame)), 0
        if kind == 'lbf':
            for m, mt, w in self.program.bits[local_type(frame.function, name)]:
                if m == lv[3]:
                    return ('l', frame.depth, name, m), w
        if kind == 'sl':
            return ('s', name), 0
        if kind == 'sm':
            return self.agg_location(lv, frame), 0
        if kind == 'dp':
            if ('ptr', name) in frame.values:
                return frame.values[('ptr', name)], 0
            return self.location(self.program.var(name).target, frame)
        raise Undefined('lvalue ' + kind)

    def object_key(self, lv, at):
        """The key of the object at a place (a pun's is its object's)."""
        return self.object_key(lv[2], at[1]) if lv[0] == 'pun' else at[0]

    def local_pointer(self, name, frame):
        """(array, index) of where a local pointer points."""
        if ('lp', name) not in frame.values:
            raise Undefined('unassigned local pointer')
        return [a for x, t, a in frame.function.pointers if x == name][0], frame.values[('lp', name)]

    def pointed_length(self, pointer):
        """The elements from a pointer's target to the end of its array."""
        target = self.program.var(pointer).target
        return self.program.var(target[2]).length - target[3][2]

    def agg_location(self, lv, frame):
        """The key of a member of a structure or union (of the object for
        an empty path); a union member's key ends in '#' and its byte offset."""
        t, name, where, index, path = lv[1:6]
        if where in ('g', 'ga', 'gp'):
            v = self.program.var(name)
            ot = v.t
            if where == 'g':
                base = ('g', name)
            elif where == 'ga':
                base = ('ga', name, self.index(index, v.length, frame))
            else:
                base = self.location(v.target, frame)[0]
        else:
            ot = local_type(frame.function, name)
            if where == 'l':
                base = ('l', frame.depth, name)
            elif where == 's':
                base = ('s', name)
            elif where == 'la':
                length = [n for (x, xt, n) in frame.function.locals if x == name][0]
                base = ('l', frame.depth, name, self.index(index, length, frame))
            else:
                base = frame.values[('ptr', name)]
                ot = ot[4:]
                if where in ('pi', 'pe'):
                    # ls[i] or (ls + i)->: the pointer points to a whole element of an array
                    if base[0] == 'ga':
                        length = self.program.var(base[1]).length
                    else:
                        length = [n for (x, xt, n) in self.frames[base[1]].function.locals if x == base[2]][0]
                    i = base[-1] + self.index(index, frame.function.sroom[name], frame)
                    if i >= length:
                        raise Undefined('structure pointer past its array')
                    base = base[:-1] + (i,)
        # within a union, the path is a byte offset into its bytes
        offset = None
        for m in path:
            if is_array(ot):
                length, ot = array_of(ot)
                i = self.index(m, length, frame)
                if offset is None:
                    base += (i,)
                else:
                    offset += i * self.program.size(ot)
                continue
            if offset is not None:
                offset += self.program.member_offset(ot, m)
            elif ot.startswith('union:'):
                base, offset = base + ('#',), 0
            else:
                base += (m,)
            ot = self.program.aggs[ot].member(m)
        return base if offset is None else base + (offset,)

    def place(self, lv, frame):
        """Where lv is, its indexes evaluated once: (key, width), or for a
        pun ('pun', the place of its object)."""
        if lv[0] == 'pun':
            return ('pun', self.place(lv[2], frame))
        return self.location(lv, frame)

    def load(self, lv, frame, at=None, noted=True):
        """lv's value (at its place when given); a read that is not part of
        a side effect is noted in the full expressions being evaluated."""
        if at is None:
            at = self.place(lv, frame)
        if lv[0] == 'pun':
            # the low bytes of the object, both machines storing low byte first
            return norm(self.load(lv[2], frame, at[1], noted), lv[1], bits(lv[1]))
        key, w = at
        if noted:
            self.note_read(key)
        store = self.frames[key[1]].values if key[0] == 'l' else self.memory
        t = lv[1]
        if is_agg(t):
            return {leaf: store.get(key + leaf) for leaf in self.program.leaves(t)}
        if len(key) > 2 and key[-2] == '#':
            return s_union_read(store.get(key[:-1]), key[-1], t)
        if key not in store:
            raise Undefined('unassigned local')
        # an initial value was made with plain char signed
        return norm(store[key], t, w) if t in INT_TYPES else store[key]

    def store(self, lv, value, frame, at=None):
        """Stores value converted to lv's type; returns the value stored."""
        if at is None:
            at = self.place(lv, frame)
        if lv[0] == 'pun':
            mask = (1 << bits(lv[1])) - 1
            whole = self.load(lv[2], frame, at[1], False) & ~mask | norm(value, lv[1]) & mask
            self.store(lv[2], norm(whole, lv[2][1]), frame, at[1])
            return norm(value, lv[1])
        key, w = at
        store = self.frames[key[1]].values if key[0] == 'l' else self.memory
        t = lv[1]
        if is_agg(t):
            for leaf in self.program.leaves(t):
                if value.get(leaf) is None:
                    store.pop(key + leaf, None)
                else:
                    store[key + leaf] = value[leaf]
            return value
        value = norm(value, t, w)
        if len(key) > 2 and key[-2] == '#':
            data = list(store.get(key[:-1]) or [None] * UNION_BYTES)
            for i in range(bits(t) // 8):
                data[key[-1] + i] = (value >> (8 * i)) & 0xFF
            store[key[:-1]] = tuple(data)
            return value
        store[key] = value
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
        if kind in ('cast', 'conv'):
            return norm(self.eval(e[2], frame), t)
        if kind == 'bin':
            right = 'u8' if e[2] in ('<<', '>>') else t
            return self.binary(e[2], self.value(e[3], t, frame), self.value(e[4], right, frame), t)
        if kind == 'cmp':
            if e[2] in ('==', '!=') and (self.one_bit_field(e[3]) and s_is_one(e[4]) or
                                         self.one_bit_field(e[4]) and s_is_one(e[3])):
                # the comparison of a one-bit field with 1 tests the field
                raise Undefined('one-bit field compared with 1')
            a, b = self.value(e[3], e[3][1], frame), self.value(e[4], e[3][1], frame)
            return int({'<': a < b, '<=': a <= b, '>': a > b, '>=': a >= b, '==': a == b,
                        '!=': a != b}[e[2]])
        if kind in ('lpcmp', 'lpdiff'):
            # a local pointer compared with a place in its array, or its
            # distance from the array's start
            array, offset = self.local_pointer(e[3], frame)
            if kind == 'lpdiff':
                return norm(offset, t)
            b = self.index(e[4], self.program.var(array).length, frame)
            return int({'<': offset < b, '<=': offset <= b, '>': offset > b, '>=': offset >= b, '==': offset == b,
                        '!=': offset != b}[e[2]])
        if kind in ('pcmp', 'pdiff'):
            # the pointer moved by two indexes: compared, or subtracted
            length = self.pointed_length(e[3])
            a, b = self.index(e[4], length, frame), self.index(e[5], length, frame)
            if kind == 'pdiff':
                return norm(a - b, t)
            return int({'<': a < b, '<=': a <= b, '>': a > b, '>=': a >= b, '==': a == b,
                        '!=': a != b}[e[2]])
        if kind == 'sizeof':
            # the operand is not evaluated
            return norm(e[3], t)
        if kind == 'comma':
            access = self.accesses[-1] if self.accesses else None
            if access:
                access.comma_left += 1
            self.eval(e[2], frame)
            if access:
                access.comma_left -= 1
            return self.value(e[3], t, frame)
        if kind in ('asg', 'opa', 'incx'):
            # a side effect; its value is the value stored, of its lvalue's
            # type (the old value for a postfix ++ or --)
            lv = e[2]
            at = self.place(lv, frame)
            if kind == 'asg':
                new = self.value(e[3], t, frame)
            else:
                old = self.load(lv, frame, at, False)
                if kind == 'opa':
                    new = self.binary(e[3], old, self.value(e[4], 'u8' if e[3] in ('<<', '>>') else t, frame), t)
                else:
                    new = old + (1 if e[3] == '++' else -1)
            new = self.store(lv, new, frame, at)
            self.note_write(self.object_key(lv, at))
            return old if kind == 'incx' and not e[4] else new
        if kind == 'enumc':
            return norm(e[3], t)
        if kind == 'str':
            # a character of a literal, of plain char; the terminating zero too
            i = self.index(e[3], len(e[2]) + 1, frame)
            return norm(norm(e[2][i] if i < len(e[2]) else 0, 'c8'), t)
        if kind == 'not':
            return int(self.eval(e[2], frame) == 0)
        if kind == 'neg':
            value = self.value(e[2], t, frame)
            if t == 'f32' and value == 0:
                # what the library makes of a negative zero is its own
                raise Undefined('negative zero')
            return norm(-value, t)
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
            return norm(self.call(self.callee(e[2], e[4:], frame), e[3], frame), t)
        if kind == 'callm':
            f = self.program.function(e[2])
            return norm(self.member_of(self.call(e[2], e[3], frame), f.result, e[4], frame), t)
        raise Undefined('expression ' + kind)

    def member_of(self, value, t, path, frame):
        """The scalar at path in a structure or union value of type t."""
        leaf, offset = (), None
        for m in path:
            if is_array(t):
                length, t = array_of(t)
                i = self.index(m, length, frame)
                if offset is None:
                    leaf += (i,)
                else:
                    offset += i * self.program.size(t)
                continue
            if offset is not None:
                offset += self.program.member_offset(t, m)
            elif t.startswith('union:'):
                leaf, offset = leaf + ('#',), 0
            else:
                leaf += (m,)
            t = self.program.aggs[t].member(m)
        if offset is not None:
            return s_union_read(value.get(leaf), offset, t)
        if value.get(leaf) is None:
            raise Undefined('unassigned member')
        return value[leaf]

    def one_bit_field(self, e):
        while e[0] == 'cast':
            e = e[2]
        return e[0] == 'read' and field_width(self.program, e[2]) == 1

    def binary(self, op, a, b, t):
        if t == 'f32':
            a, b = fractions.Fraction(a), fractions.Fraction(b)
            if op in ('*', '/') and (a < 0 or b < 0) and a * b == 0:
                raise Undefined('negative zero')
            if op == '/':
                if b == 0:
                    raise Undefined('divisor')
                # an inexact quotient raises Undefined in norm
                return norm(a / b, t)
            return norm({'+': a + b, '-': a - b, '*': a * b}[op], t)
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

    def callee(self, name, pointer, frame):
        """The function a call reaches: the one it names, or through a
        table's element or a local or parameter pointing to a function."""
        if not pointer or isinstance(pointer[0], str):
            return name
        way = pointer[0]
        if way[0] == 'ft':
            v = self.program.var(way[1])
            return v.target[self.index(way[2], v.length, frame)]
        return self.function_pointer(way[1], frame)

    def function_pointer(self, name, frame):
        if ('fp', name) not in frame.values:
            raise Undefined('function pointer unset')
        return frame.values[('fp', name)]

    def function_value(self, a, frame):
        """The function an argument ['fnarg', table, source] points to."""
        source = a[2]
        if source[0] == 'ft':
            v = self.program.var(a[1])
            return v.target[self.index(source[1], v.length, frame)]
        if source[0] == 'name':
            return source[1]
        return self.function_pointer(source[1], frame)

    def call(self, name, args, frame):
        return self.enter(name, self.arguments(name, args, frame))

    def arguments(self, name, args, frame):
        """(parameter, value) of a call's arguments."""
        f = self.program.function(name)
        values = []
        for (p, pt), a in zip(f.params, args):
            if pt.startswith('fn:'):
                values.append((p, ('fn', self.function_value(a, frame))))
            elif pt.startswith('ptr:'):
                values.append((p, self.location(a[2], frame)[0]))
            else:
                values.append((p, norm(self.eval(a, frame), pt)))
        return values

    def enter(self, name, values):
        """The result of a call of name with its arguments' values."""
        f = self.program.function(name)
        self.depth += 1
        if self.depth > CALL_DEPTH_LIMIT:
            raise Undefined('depth')
        # the bench's software stack has a bank's room less what main uses
        size = self.program.frame_bytes(f)
        self.stack += size
        if self.stack > STACK_LIMIT:
            raise Undefined('stack')
        self.peak_stack, self.peak_depth = max(self.peak_stack, self.stack), max(self.peak_depth, self.depth)
        callee = Frame(f, len(self.frames))
        self.frames.append(callee)
        for p, v in values:
            if isinstance(v, tuple) and v[0] == 'fn':
                callee.values[('fp', p)] = v[1]
            elif isinstance(v, tuple):
                callee.values[('ptr', p)] = v
            elif isinstance(v, dict):
                for leaf, x in v.items():
                    if x is not None:
                        callee.values[('l', callee.depth, p) + leaf] = x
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
        self.stack -= size
        return result

    def block(self, statements, frame):
        for s in statements:
            self.statement(s, frame)

    def statement(self, s, frame):
        self.tick()
        kind = s[0]
        # each statement's expressions are one full expression (a call's
        # arguments up to the call), with the places the statement reads
        # and writes; the place of a statement's lvalue is found once
        if kind == 'set':
            with self.full() as access:
                at = self.place(s[1], frame)
                access.target = s_object(self.object_key(s[1], at))
                self.store(s[1], self.eval(s[2], frame), frame, at)
        elif kind == 'op':
            with self.full():
                at = self.place(s[1], frame)
                old = self.load(s[1], frame, at)
                # a bit field is a byte: its compound assignment converts the
                # value to the byte's type and operates on bytes
                t = field_byte_type(s[1][1]) if field_width(self.program, s[1]) else s[1][1]
                right = 'u8' if s[2] in ('<<', '>>') else t
                self.store(s[1], self.binary(s[2], old, self.value(s[3], right, frame), t), frame, at)
        elif kind == 'inc':
            with self.full():
                at = self.place(s[1], frame)
                self.store(s[1], self.load(s[1], frame, at) + (1 if s[2] == '++' else -1), frame, at)
        elif kind == 'take':
            with self.full() as access:
                into = ['l', local_type(frame.function, s[1]), s[1]]
                access.target = s_object(self.place(into, frame)[0])
                at = self.place(s[2], frame)
                old = self.load(s[2], frame, at)
                new = self.store(s[2], old + (1 if s[3] == '++' else -1), frame, at)
                self.store(into, new if s[4] else old, frame)
        elif kind == 'if':
            with self.full():
                test = self.eval(s[1], frame)
            self.block(s[2] if test else s[3], frame)
        elif kind in ('for', 'while', 'do') and not isinstance(s[2], int):
            self.computed_loop(s, frame)
        elif kind in ('for', 'while', 'do'):
            # for counts 0..n-1, while n-1..0 (decremented first), do n..1
            n = s[2]
            counter = ['l', frame.function.counter_types.get(s[1], 'u8'), s[1]]
            for i in range(n):
                self.store(counter, i if kind == 'for' else n - 1 - i if kind == 'while' else n - i, frame)
                try:
                    self.block(s[3], frame)
                except Jump as j:
                    if j.kind == 'break':
                        # the counter keeps its value of this trip
                        return
            self.store(counter, n if kind == 'for' else 0, frame)
        elif kind == 'switch':
            with self.full():
                value = self.value(s[2], s[1], frame)
            hit = None
            for i, (label, body, brk) in enumerate(s[4]):
                if norm(s[3] + label, s[1]) == value:
                    hit = i
                    break
            try:
                if hit is None:
                    self.block(s[5], frame)
                else:
                    for label, body, brk in s[4][hit:]:
                        self.block(body, frame)
                        if brk:
                            break
                    else:
                        self.block(s[5], frame)
            except Jump as j:
                if j.kind != 'break':
                    raise
        elif kind == 'call':
            into = ['l', local_type(frame.function, s[3]), s[3]] if s[3] is not None else None
            with self.full() as access:
                # the call is a sequence point: the callee runs after it
                if into:
                    access.target = s_object(self.place(into, frame)[0])
                name = self.callee(s[1], s[4:], frame)
                values = self.arguments(name, s[2], frame)
            value = self.enter(name, values)
            if into:
                self.store(into, value, frame)
        elif kind == 'return':
            if s[1] is None:
                raise Return(0)
            with self.full():
                value = norm(self.eval(s[1], frame), frame.function.result)
            raise Return(value)
        elif kind == 'jump':
            raise Jump(s[1])
        elif kind == 'skip':
            # a goto over the statements when the test holds, or from
            # within them (out of the loops and switches there)
            with self.full():
                test = self.eval(s[1], frame)
            if not test:
                try:
                    self.block(s[2], frame)
                except Goto as g:
                    if g.label != s[3]:
                        raise
        elif kind == 'goto':
            raise Goto(s[1])
        elif kind == 'gdo':
            # a loop of a backward goto, counted as a do loop; a break or
            # continue in it belongs to the loop or switch around it
            n = s[2]
            counter = ['l', frame.function.counter_types.get(s[1], 'u8'), s[1]]
            for i in range(n):
                self.store(counter, n - i, frame)
                self.block(s[3], frame)
            self.store(counter, 0, frame)
        elif kind == 'sptr':
            with self.full():
                frame.values[('ptr', s[1])] = self.agg_location(s[2], frame)
        elif kind == 'fpset':
            with self.full():
                frame.values[('fp', s[1])] = self.function_value(s[2], frame)
        elif kind == 'pset':
            array = [a for x, t, a in frame.function.pointers if x == s[1]][0]
            with self.full():
                frame.values[('lp', s[1])] = self.index(s[2], self.program.var(array).length, frame)
        elif kind == 'pstep':
            array, offset = self.local_pointer(s[1], frame)
            offset += s[3] if s[2] in ('++', '+=') else -s[3]
            # one past the end is a place a pointer may hold
            if not 0 <= offset <= self.program.var(array).length:
                raise Undefined('local pointer outside its array')
            frame.values[('lp', s[1])] = offset
        else:
            raise Undefined('statement ' + kind)

    def computed_loop(self, s, frame):
        """A loop whose count is an expression: a for loop's is evaluated
        before each trip, a while or do loop's once to set the counter."""
        kind, t = s[0], frame.function.counter_types.get(s[1], 'u8')
        counter = ['l', t, s[1]]
        i = self.store(counter, 0 if kind == 'for' else self.count(s[2], t, frame), frame)
        while True:
            self.tick()
            if kind == 'for' and not i < self.count(s[2], t, frame) or kind == 'while' and i == 0:
                return
            if kind == 'while':
                i = self.store(counter, i - 1, frame)
            try:
                self.block(s[3], frame)
            except Jump as j:
                if j.kind == 'break':
                    return
            i = self.store(counter, i + (1 if kind == 'for' else 0 if kind == 'while' else -1), frame)
            if kind == 'do' and i == 0:
                return

    def count(self, e, t, frame):
        """A loop's count, a full expression of its own."""
        with self.full():
            return self.value(e, t, frame)

    def run(self):
        self.frames = [Frame(Function('main', None, False), 0)]
        self.call('run', [], self.frames[0])
        isr = self.program.interrupt
        if isr is not None:
            # it shares nothing with main: its one run may come after main's
            main_stack, main_depth = self.peak_stack, self.peak_depth
            self.peak_stack = self.peak_depth = 0
            self.call(isr.name, [], self.frames[0])
            if main_stack + self.peak_stack + isr.context > INTERRUPT_STACK_LIMIT:
                raise Undefined('interrupt stack')
            if main_depth + self.peak_depth > INTERRUPT_DEPTH_LIMIT:
                raise Undefined('interrupt depth')


def s_union_read(data, offset, t):
    """The value of t in a union's bytes from offset (low byte first)."""
    n = bits(t) // 8
    if data is None or None in data[offset:offset + n]:
        raise Undefined('unassigned union bytes')
    return norm(sum(b << (8 * i) for i, b in enumerate(data[offset:offset + n])), t)


def field_width(program, lv):
    """The width of the bit field lv names, 0 for any other lvalue."""
    if lv[0] not in ('bf', 'lbf', 'bp', 'rs', 'rq', 'qp'):
        return 0
    kind, name = lv[0], lv[2]
    if kind in ('bp', 'rq'):
        name = program.var(name).target[2]
    if kind == 'lbf':
        fields = [x for t in program.bits.values() for x in t]
    elif kind == 'qp':
        fields = [x for v in program.globals if v.kind in ('struct', 'bits') for x in v.members]
    else:
        fields = program.var(name).members
    return next((w for m, mt, w in fields if m == lv[3]), 0)


def field_byte_type(t):
    """The type of the byte a bit field of type t is held in: signed as t."""
    if bits(t) == 8:
        return t
    return 's8' if signed(t) else 'u8'


def s_is_one(e):
    while e[0] == 'cast':
        e = e[2]
    return e[0] == 'const' and norm(e[2], e[1]) == 1


def local_type(f, name):
    for p, t in f.params:
        if p == name:
            return t
    for x, t, n in f.locals:
        if x == name:
            return t
    for x, t, value in f.statics:
        if x == name:
            return t
    if name in f.counters:
        return f.counter_types.get(name, 'u8')
    for x, t in f.spointers:
        if x == name:
            return 'ptr:' + t
    if any(x == name for x, tag in f.enum_locals):
        return 's16'
    raise Undefined('no local ' + name)


def run_model(program, budget=6000):
    """The final value of each check's location; raises Undefined or Budget."""
    model = Model(program, budget)
    model.run()
    out = []
    for lv, t, w, _ in program.checks:
        out.append(model.load(lv, model.frames[0]))
    return out


# ---------------------------------------------------------------- emitting
def emit_lvalue(lv):
    kind = lv[0]
    if kind == 'pun':
        return '(*(%s *)&%s)' % (lv[1], lv[2][2])
    if kind in ('g', 'l', 'sl', 'eg', 'el'):
        return lv[2]
    if kind == 'la2':
        return '%s[%s][%s]' % (lv[2], emit_as(lv[3], lv[3][1]), emit_as(lv[4], lv[4][1]))
    if kind == 'dpp':
        return '(**%s)' % lv[2]
    if kind == 'ppi':
        return '(*%s)[%s]' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind == 'qa':
        return '%s[%s]' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind in ('qs', 'rpa'):
        return '(*(%s + %s))' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind == 'sm':
        name, where, index, path = lv[2:6]
        if where in ('gp', 'pp'):
            return '%s->%s' % (name, emit_path(path)[1:]) if path else '(*%s)' % name
        if where == 'pe':
            text = '(%s + %s)' % (name, emit_as(index, index[1]))
            return '%s->%s' % (text, emit_path(path)[1:]) if path else '(*%s)' % text
        text = '%s[%s]' % (name, emit_as(index, index[1])) if where in ('ga', 'la', 'pi') else name
        return text + emit_path(path)
    if kind in ('ga', 'la', 'rom', 'rp', 'pi', 'sla'):
        return '%s[%s]' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind == 'ga2':
        return '%s[%s][%s]' % (lv[2], emit_as(lv[3], lv[3][1]), emit_as(lv[4], lv[4][1]))
    if kind == 'pa':
        return '(*(%s + %s))' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind == 'lpd':
        return '%s[%s]' % (lv[2], emit_as(lv[3], lv[3][1]))
    if kind == 'lps':
        return '(*%s)' % lv[2]
    if kind in ('m', 'bf', 'lbf', 'rs'):
        return '%s.%s' % (lv[2], lv[3])
    if kind in ('bp', 'rq', 'qp'):
        return '%s->%s' % (lv[2], lv[3])
    if kind == 'dp':
        return '(*%s)' % lv[2]
    raise ValueError(kind)


def emit_as(e, t):
    """e as an operand of type t: always with its cast (none for a structure
    or union, whose type is always t's)."""
    text = emit_expr(e)
    if is_agg(e[1]):
        return text if e[0] in ('read', 'call') else '(%s)' % text
    if e[0] == 'conv':
        # converted where it is used, without a cast
        return text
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
    if kind == 'conv':
        return emit_as(e[2], e[2][1])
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
    if kind == 'lpcmp':
        return '%s %s %s + %s' % (e[3], e[2], e[5], emit_as(e[4], e[4][1]))
    if kind == 'lpdiff':
        return '%s - %s' % (e[3], e[4])
    if kind == 'pcmp':
        return '(%s + %s) %s (%s + %s)' % (e[3], emit_as(e[4], e[4][1]), e[2], e[3], emit_as(e[5], e[5][1]))
    if kind == 'pdiff':
        return '(%s + %s) - (%s + %s)' % (e[3], emit_as(e[4], e[4][1]), e[3], emit_as(e[5], e[5][1]))
    if kind == 'call':
        return '%s(%s)' % (s_callee(e[2], e[4:]), ', '.join(emit_argument(a) for a in e[3]))
    if kind == 'callm':
        return '%s(%s)%s' % (e[2], ', '.join(emit_argument(a) for a in e[3]), emit_path(e[4]))
    if kind == 'sizeof':
        return 'sizeof(%s)' % s_sizeof_operand(e[2])
    if kind == 'comma':
        # a side effect on the left as it is written, without a cast
        left = emit_expr(e[2]) if e[2][0] in SIDE_EFFECTS else emit_as(e[2], e[2][1])
        return '%s, %s' % (left, emit_as(e[3], t))
    if kind == 'asg':
        return '%s = %s' % (emit_lvalue(e[2]), emit_as(e[3], t))
    if kind == 'opa':
        return '%s %s= %s' % (emit_lvalue(e[2]), e[3], emit_as(e[4], 'u8' if e[3] in ('<<', '>>') else t))
    if kind == 'incx':
        return e[3] + emit_lvalue(e[2]) if e[4] else emit_lvalue(e[2]) + e[3]
    if kind == 'enumc':
        return e[2]
    if kind == 'str':
        return '%s[%s]' % (s_string_literal(e[2]), emit_as(e[3], e[3][1]))
    raise ValueError(kind)


def s_sizeof_operand(operand):
    """A type name, an lvalue, a whole array or a row of one."""
    if operand[0] == 'type':
        return ctype(operand[1])
    if operand[0] == 'lv':
        return emit_lvalue(operand[1])
    if operand[0] == 'row':
        return '%s[0]' % operand[1]
    if operand[0] == 'expr':
        # (not evaluated: its side effect never happens)
        return emit_as(operand[1], operand[1][1])
    return operand[1]


def s_string_literal(data):
    """A string literal of the bytes: letters and digits as they are,
    any other byte by a three-digit octal escape (which never takes in a
    digit after it)."""
    return '"%s"' % ''.join(chr(b) if chr(b).isalnum() and b < 128 else '\\%03o' % b for b in data)


def s_callee(function, pointer):
    """A function called by its name, or through the pointer a call names
    after its other parts ('(*fp)' or 'fp'): a global one, an element of a
    table of them, or a local or parameter."""
    if not pointer:
        return function
    way = pointer[0]
    if isinstance(way, str):
        text, number = way, int(way[2:])
    elif way[0] == 'ft':
        text, number = '%s[%s]' % (way[1], emit_as(way[2], way[2][1])), len(way[1])
    else:
        text, number = way[1], len(way[1])
    return '(*%s)' % text if number % 2 else text


def emit_argument(a):
    if a[0] == 'fnarg':
        # a pointer to a function of a table: an element, a name, a pointer's value
        source = a[2]
        return '%s[%s]' % (a[1], emit_as(source[1], source[1][1])) if source[0] == 'ft' else source[1]
    if a[0] == 'addr' and a[2][0] == 'lit':
        # a string literal, or a place in it
        k = a[2][3][2]
        return s_string_literal(a[2][4]) + (' + %d' % k if k else '')
    if a[0] == 'addr':
        return '&' + emit_lvalue(a[2])
    return emit_as(a, a[1])


def s_count(n, t):
    """A loop's count: a constant, or an expression of the counter's type."""
    return '(%s)%d' % (t, n) if isinstance(n, int) else emit_as(n, t)


def emit_statement(s, f, indent, out):
    pad = '    ' * indent
    kind = s[0]
    if kind == 'set':
        out.append('%s%s = %s;' % (pad, emit_lvalue(s[1]), emit_as(s[2], s[1][1])))
    elif kind == 'op':
        t = s[1][1]
        right = 'u8' if s[2] in ('<<', '>>') else t
        value = emit_as(s[3], right)
        if s[4:] and s[2] in ('/', '%'):
            # the value of a bit field's division goes to its byte on the
            # target, in C only with a cast
            value = 'BYTE_OPERAND(%s, %s)' % (s[4], value)
        out.append('%s%s %s= %s;' % (pad, emit_lvalue(s[1]), s[2], value))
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
        c, ct = s[1], f.counter_types.get(s[1], 'u8')
        out.append('%sfor (%s = (%s)0; %s < %s; %s++) {' % (pad, c, ct, c, s_count(s[2], ct), c))
        for x in s[3]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s}' % pad)
    elif kind == 'while':
        c, ct = s[1], f.counter_types.get(s[1], 'u8')
        out.append('%s%s = %s;' % (pad, c, s_count(s[2], ct)))
        out.append('%swhile (%s) {' % (pad, c))
        out.append('%s    %s--;' % (pad, c))
        for x in s[3]:
            emit_statement(x, f, indent + 1, out)
        out.append('%s}' % pad)
    elif kind == 'do':
        c, ct = s[1], f.counter_types.get(s[1], 'u8')
        out.append('%s%s = %s;' % (pad, c, s_count(s[2], ct)))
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
        call = '%s(%s)' % (s_callee(s[1], s[4:]), ', '.join(emit_argument(a) for a in s[2]))
        out.append('%s%s;' % (pad, call if s[3] is None else '%s = %s' % (s[3], call)))
    elif kind == 'return':
        out.append('%sreturn;' % pad if s[1] is None else '%sreturn %s;' % (pad, emit_as(s[1], f.result)))
    elif kind == 'jump':
        out.append('%s%s;' % (pad, s[1]))
    elif kind == 'goto':
        out.append('%sgoto %s;' % (pad, s[1]))
    elif kind == 'skip':
        out.append('%sif (%s)' % (pad, emit_as(s[1], s[1][1])))
        out.append('%s    goto %s;' % (pad, s[3]))
        for x in s[2]:
            emit_statement(x, f, indent, out)
        out.append('%s%s:;' % (pad, s[3]))
    elif kind == 'gdo':
        c, ct = s[1], f.counter_types.get(s[1], 'u8')
        out.append('%s%s = %s;' % (pad, c, s_count(s[2], ct)))
        out.append('%s%s:;' % (pad, s[4]))
        for x in s[3]:
            emit_statement(x, f, indent, out)
        out.append('%sif (--%s)' % (pad, c))
        out.append('%s    goto %s;' % (pad, s[4]))
    elif kind == 'sptr':
        out.append('%s%s = &%s;' % (pad, s[1], emit_lvalue(s[2])))
    elif kind == 'fpset':
        out.append('%s%s = %s;' % (pad, s[1], emit_argument(s[2])))
    elif kind == 'pset':
        array = [a for x, t, a in f.pointers if x == s[1]][0]
        index = emit_as(s[2], s[2][1])
        out.append('%s%s = %s;' % (pad, s[1], '&%s[%s]' % (array, index) if s[3] else '%s + %s' % (array, index)))
    elif kind == 'pstep':
        if s[2] in ('++', '--'):
            out.append('%s%s%s;' % (pad, s[1], s[2]))
        else:
            out.append('%s%s %s (u8)%d;' % (pad, s[1], s[2], s[3]))


PRELUDE_HOST = """#include <stdint.h>
typedef int8_t s8;
typedef uint8_t u8;
typedef char c8;
typedef int16_t s16;
typedef uint16_t u16;
typedef int32_t s32;
typedef uint32_t u32;
typedef float f32;
#define rom
#define near
#define BYTE_OPERAND(t, x) ((t)(x))
"""

PRELUDE_TARGET = """typedef signed char s8;
typedef unsigned char u8;
typedef char c8;
typedef int s16;
typedef unsigned int u16;
typedef short long s24;
typedef unsigned short long u24;
typedef long s32;
typedef unsigned long u32;
typedef float f32;
#define BYTE_OPERAND(t, x) (x)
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
    for tag, enumerators in program.enums.items():
        out.append('enum %s { %s };' % (tag, ', '.join('%s = %d' % (x, value) if written else x
                                                     for x, value, written in enumerators)))
    for a in program.aggs.values():
        out.append('%s { %s };' % (ctype(a.t), ' '.join(member_declaration(m, mt) for m, mt in a.members)))
    for t, fields in program.bits.items():
        out.append('%s { %s };' % (ctype(t), ' '.join('%s %s : %d;' % (mt, m, w) for m, mt, w in fields)))
    near = [v for v in program.globals if v.near]
    if near:
        out.append('#pragma udata access fast_globals')
        for v in near:
            if v.kind == 'array':
                out.append('near %s %s[%d];' % (v.t, v.name, v.length))
            elif v.kind == 'bits':
                members = ' '.join('%s %s : %d;' % (mt, m, w) for m, mt, w in v.members)
                out.append('near struct %s_type { %s } %s;' % (v.name, members, v.name))
            else:
                out.append('near %s%s %s;' % ('volatile ' if v.volatile else '', v.t, v.name))
        out.append('#pragma udata')
    far = [v for v in program.globals if v.far]
    if far:
        # emitted first, so that the pointers declared later may reach them
        out.append('#pragma idata %s=0x%X' % (FAR_SECTION, FAR_ADDRESS))
        for v in far:
            s_emit_global(program, v, out)
        out.append('#pragma idata')
    isr = program.interrupt
    own = isr.globals if isr is not None else set()
    for v in program.globals:
        if not v.near and not v.far and v.name not in own:
            s_emit_global(program, v, out)
    if own:
        out.append('#pragma idata %s' % INTERRUPT_SECTION)
        for v in program.globals:
            if not v.near and not v.far and v.name in own:
                s_emit_global(program, v, out)
        out.append('#pragma idata')
    names = [f.name for f in program.functions]
    tables = [v for v in program.globals if v.kind == 'ftable' and all(x in names for x in v.target)]
    for v in tables:
        f = program.function(v.target[0])
        out.append('typedef %s (*%s_type)(%s);' % (ctype(f.result or 'void'), v.name, parameter_list(f)))
    for f in program.functions:
        out.append('%s %s(%s);' % (ctype(f.result or 'void'), f.name, parameter_list(f)))
    for v in tables:
        out.append('%s_type %s[%d] = {%s};' % (v.name, v.name, v.length, ', '.join(v.target)))
    for v in program.globals:
        # (the reducer may have taken the function out)
        if v.kind == 'fptr' and v.target in names:
            f = program.function(v.target)
            out.append('%s (*%s)(%s) = %s;' % (ctype(f.result or 'void'), v.name, parameter_list(f), f.name))
    for f in program.functions:
        out.append('')
        if isr is not None and f.name == isr.name:
            out.append('#pragma %s %s%s%s' % ('interruptlow' if isr.low else 'interrupt', isr.name,
                                              ' save=' + ','.join(isr.save) if isr.save else '',
                                              ' nosave=' + ','.join(isr.nosave) if isr.nosave else ''))
        out.append('%s %s(%s)' % (ctype(f.result or 'void'), f.name, parameter_list(f)))
        out.append('{')
        for x, t, value in f.statics:
            if isinstance(value, dict):
                out.append('    static %s %s = %s;' % (ctype(t), x, s_initializer(program, t, value)))
            elif isinstance(value, list):
                out.append('    static %s %s[%d] = {%s};' % (t, x, len(value),
                                                           ', '.join('(%s)%s' % (t, hexconst(y, t)) for y in value)))
            else:
                out.append('    static %s %s = (%s)%s;' % (t, x, t, hexconst(value, t)))
        for x, t, n in f.locals:
            volatile = 'volatile ' if x in f.volatiles else ''
            out.append('    %s%s %s%s;' % (volatile, ctype(t), x, '[%d]' % n if n else ''))
        for x, t, rows, columns in f.locals2:
            out.append('    %s %s[%d][%d];' % (t, x, rows, columns))
        for x, t in f.spointers:
            out.append('    %s *%s;' % (ctype(t), x))
        for x, table in f.fpointers:
            out.append('    %s_type %s;' % (table, x))
        for x, tag in f.enum_locals:
            out.append('    enum %s %s;' % (tag, x))
        for x, t, array in f.pointers:
            rom = 'const rom ' if program.var(array).kind == 'rom' else ''
            out.append('    %s%s *%s;' % (rom, t, x))
        for c in f.counters:
            out.append('    %s %s;' % (f.counter_types.get(c, 'u8'), c))
        for s in f.body:
            emit_statement(s, f, 1, out)
        out.append('}')
    out.append('')
    out.append('int main(void)')
    out.append('{')
    # the access section is not initialised: main sets its values
    for v in near:
        if v.kind == 'array':
            for i, x in enumerate(v.init):
                out.append('    %s[%d] = (%s)%s;' % (v.name, i, v.t, hexconst(x, v.t)))
        elif v.kind == 'bits':
            for (m, mt, w), x in zip(v.members, v.init):
                out.append('    %s.%s = (%s)%s;' % (v.name, m, mt, hexconst(x, mt)))
        else:
            out.append('    %s = (%s)%s;' % (v.name, v.t, hexconst(v.init[0], v.t)))
    out.append('    run();')
    if isr is not None:
        # the host has no interrupt: main runs the routine itself
        out += ['#ifdef HOST', '    %s();' % isr.name, '#endif', '    while (!%s)' % isr.count, '        ;']
    unsigned_values = program.unsigned_char_values
    if unsigned_values is None:
        s_emit_checks(program.checks, [c[3] for c in program.checks], '    ', out)
    else:
        out.append('    if ((c8)0x80 < (c8)0) {')
        s_emit_checks(program.checks, [c[3] for c in program.checks], '        ', out)
        out.append('    } else {')
        s_emit_checks(program.checks, unsigned_values, '        ', out)
        out.append('    }')
    out.append('    return 0;')
    out.append('}')
    return '\n'.join(out) + '\n'


def s_emit_checks(checks, values, pad, out):
    for number, ((lv, t, w, _), expected) in enumerate(zip(checks, values), 1):
        out.append('%sif ((%s)%s != (%s)%s)' % (pad, t, emit_lvalue(lv), t, hexconst(expected, t)))
        out.append('%s    return %d;' % (pad, number))


def s_emit_global(program, v, out):
    """The definition of global v."""
    if v.kind == 'scalar':
        volatile = 'volatile ' if v.volatile else ''
        out.append('%s%s %s = (%s)%s;' % (volatile, v.t, v.name, v.t, hexconst(v.init[0], v.t)))
    elif v.kind == 'enumvar':
        out.append('enum %s %s = %s;' % (v.target, v.name, s_enumerator(program, v.target, v.init[0])))
    elif v.kind == 'pptr':
        volatile = 'volatile ' if program.var(program.var(v.target).target[2]).volatile else ''
        out.append('%s%s **%s = &%s;' % (volatile, v.t, v.name, v.target))
    elif v.kind == 'rom' and v.string:
        out.append('rom const c8 %s[] = %s;' % (v.name, s_string_literal(v.init[:-1])))
    elif v.kind == 'romstr':
        out.append('const rom c8 *%s = %s;' % (v.name, s_string_literal(program.var(v.target[2]).init[:-1])))
    elif v.kind == 'array':
        out.append('%s%s %s[%d] = {%s};' % ('volatile ' if v.volatile else '', v.t, v.name, v.length,
                                          ', '.join('(%s)%s' % (v.t, hexconst(x, v.t)) for x in v.init)))
    elif v.kind == 'array2':
        rows = ['{%s}' % ', '.join('(%s)%s' % (v.t, hexconst(x, v.t)) for x in row) for row in v.init]
        out.append('%s %s[%d][%d] = {%s};' % (v.t, v.name, v.rows, v.length // v.rows, ', '.join(rows)))
    elif v.kind == 'rom':
        out.append('rom const %s %s[%d] = {%s};' % (v.t, v.name, v.length,
                                                    ', '.join('(%s)%s' % (v.t, hexconst(x, v.t)) for x in v.init)))
    elif v.kind in ('struct', 'bits'):
        members = ['%s %s%s;' % (mt, m, ' : %d' % w if w else '') for m, mt, w in v.members]
        values = ['(%s)%s' % (mt, hexconst(x, mt)) for (m, mt, w), x in zip(v.members, v.init)]
        if v.pad:
            # a byte array that puts the members after it at offsets past
            # 127, in a section of its own as the structure nearly fills a bank
            members.insert(v.pad[0], 'u8 %s_pad[%d];' % (v.name, v.pad[1]))
            values.insert(v.pad[0], '{0}')
            out.append('#pragma idata %s_section' % v.name)
        out.append('%sstruct %s_type { %s } %s = {%s};' % ('volatile ' if v.volatile else '', v.name, ' '.join(members),
                                                           v.name, ', '.join(values)))
        if v.pad:
            out.append('#pragma idata')
    elif v.kind == 'pointer':
        volatile = 'volatile ' if program.var(v.target[2]).volatile else ''
        out.append('%s%s *%s = &%s;' % (volatile, v.t, v.name, emit_lvalue(v.target)))
    elif v.kind == 'agg':
        values = [s_initializer(program, v.t, element) for element in v.init]
        if v.length:
            out.append('%s %s[%d] = {%s};' % (ctype(v.t), v.name, v.length, ', '.join(values)))
        else:
            out.append('%s %s = %s;' % (ctype(v.t), v.name, values[0]))
    elif v.kind == 'sptr':
        out.append('%s *%s = &%s;' % (ctype(v.t), v.name, emit_lvalue(v.target)))
    elif v.kind == 'rompointer':
        out.append('const rom %s *%s = %s;' % (v.t, v.name, v.target[2]))
    elif v.kind == 'bptr':
        volatile = 'volatile ' if program.var(v.target[2]).volatile else ''
        out.append('%sstruct %s_type *%s = &%s;' % (volatile, v.target[2], v.name, v.target[2]))
    elif v.kind == 'romstruct':
        members = ' '.join('%s %s%s;' % (ctype(mt), m, ' : %d' % w if w else '') for m, mt, w in v.members)
        values = ', '.join('(%s)%s' % (mt, hexconst(x, mt)) for (m, mt, w), x in zip(v.members, v.init))
        out.append('rom const struct %s_type { %s } %s = {%s};' % (v.name, members, v.name, values))
    elif v.kind == 'romsptr':
        out.append('const rom struct %s_type *%s = &%s;' % (v.target[2], v.name, v.target[2]))
    elif v.kind == 'romagg':
        values = [s_initializer(program, v.t, element) for element in v.init]
        if v.length:
            out.append('rom const %s %s[%d] = {%s};' % (ctype(v.t), v.name, v.length, ', '.join(values)))
        else:
            out.append('rom const %s %s = %s;' % (ctype(v.t), v.name, values[0]))
    elif v.kind == 'romaggptr':
        out.append('const rom %s *%s = &%s;' % (ctype(v.t), v.name, emit_lvalue(v.target)))


def s_enumerator(program, tag, value):
    return [x for x, y, written in program.enums[tag] if y == value][0]


def parameter_list(f):
    if not f.params:
        return 'void'
    return ', '.join('%s%s' % (ctype(t), p) if t.startswith('ptr:') else '%s %s' % (ctype(t), p) for p, t in f.params)


def s_initializer(program, t, element, prefix=()):
    """The braced initializer of an object of t whose scalar members hold
    element's values (a union's first member from its bytes)."""
    if t.startswith('union:'):
        m, mt = program.aggs[t].members[0]
        data = element[prefix + ('#',)]
        if is_array(mt):
            length, et = array_of(mt)
            values = [s_union_read(data, i * bits(et) // 8, et) for i in range(length)]
            return '{{%s}}' % ', '.join('(%s)%s' % (et, hexconst(x, et)) for x in values)
        return '{(%s)%s}' % (mt, hexconst(s_union_read(data, 0, mt), mt))
    out = []
    for m, mt in program.aggs[t].members:
        if is_agg(mt):
            out.append(s_initializer(program, mt, element, prefix + (m,)))
        elif is_array(mt):
            length, et = array_of(mt)
            out.append('{%s}' % ', '.join('(%s)%s' % (et, hexconst(element[prefix + (m, i)], et))
                                          for i in range(length)))
        else:
            out.append('(%s)%s' % (mt, hexconst(element[prefix + (m,)], mt)))
    return '{%s}' % ', '.join(out)


# -------------------------------------------------------------- generating
class Scope:
    """What the code of one function may read, write and call."""

    def __init__(self, program, f, pure_callees, effect_callees):
        self.program = program
        self.f = f
        self.pure_callees = pure_callees
        self.effect_callees = effect_callees
        self.loop_depth = 0
        self.switch_depth = 0
        # the loop counters that hold a value: those of the loops around
        # the code and of the loops before it at the function's top level
        self.counters = []
        self.unassigned = set()   # locals the prologue has yet to assign
        self.labels = []          # of the statements around that a goto may leave


class Generator:
    def __init__(self, seed, wide):
        self.rng = random.Random(seed)
        self.types = INT_TYPES if wide else NARROW_TYPES
        self.program = Program()
        self.count = 0
        # what a program uses beyond the core, each drawn on its own
        r = self.rng
        self.structs = r.random() < 0.5        # structures, nested, arrays, pointers
        self.unions = r.random() < 0.3
        self.statics = r.random() < 0.4        # static locals of effect functions
        self.signed_bit = r.random() < 0.5     # signed one-bit fields
        self.max_depth = 5 if r.random() < 0.2 else 3
        self.many_args = r.random() < 0.2      # calls of 4 to 7 arguments
        self.big_frame = r.random() < 0.15     # a frame filled to its limit
        self.floats = r.random() < 0.6         # floats of exact values (often undefined: drawn again)
        self.local_bits = r.random() < 0.45    # structures of bit fields as locals
        self.banks = r.random() < 0.5          # globals in a second bank
        self.member_arrays = r.random() < 0.5  # arrays among a structure's members
        self.local_pointers = r.random() < 0.4  # local pointers into global arrays, moved
        self.function_pointers = r.random() < 0.3  # functions called through global pointers
        self.wide_fields = r.random() < 0.4    # bit fields declared with types wider than char
        self.enums = r.random() < 0.3          # enumerators as values, globals of enumeration types
        self.strings = r.random() < 0.4        # characters of string literals, rom strings
        self.volatiles = r.random() < 0.3      # volatile globals and locals
        self.gotos = r.random() < 0.3          # a test that jumps over statements, a loop of goto
        self.local_arrays2 = r.random() < 0.3  # local arrays of two dimensions
        self.pointer_pointers = r.random() < 0.3  # pointers to global pointers
        self.struct_pointers = r.random() < 0.4   # local pointers to structures and unions
        self.array_params = r.random() < 0.4   # pointer parameters indexed into the caller's array
        self.union_aggs = r.random() < 0.8     # unions with arrays and structures among their members
        # sizeof of structures and unions: a host pads them, so never where it checks the model
        self.agg_sizes = wide and r.random() < 0.5
        self.call_chains = r.random() < 0.4    # f(a) op g(b) op h(c), the results held across the calls
        self.fn_tables = r.random() < 0.35     # tables of pointers to functions, local and parameter ones
        self.rom_aggs = r.random() < 0.4       # structures and unions in program memory
        self.puns = r.random() < 0.3           # scalars read and written through cast pointers
        # side effects inside expressions; drawn from a generator of their
        # own, so that a program without them is the one its seed made before
        self.effect_rng = random.Random('%d/effects' % seed)
        self.effects = self.effect_rng.random() < 0.4
        # an interrupt service routine, on its own generator for the same reason
        self.interrupt_rng = random.Random('%d/interrupt' % seed)
        self.interrupt = self.interrupt_rng.random() < 0.25
        self.near = True          # globals in the access bank (not the routine's: main sets them)
        self.pointer_of = {}      # function name: the global pointer to it
        self.inner_structs = []   # the structure types of union members
        self.far_bytes = 0

    def operand_type(self):
        """The type of an operand of a compare, a test or a conversion."""
        if self.floats and self.rng.random() < 0.2:
            return 'f32'
        return self.rng.choice(self.types)

    def float_constant(self):
        r = self.rng
        return r.randint(-64, 64) / r.choice([1, 1, 2, 4, 8])

    def fexpr(self, depth, scope):
        """A float expression: + - * / of exact values, negation, integers
        converted (small enough to be exact), conditionals."""
        r = self.rng
        floats = [lv for lv in self.lvalues(scope, False) if lv[1] == 'f32']
        if depth >= self.max_depth or r.random() < 0.3:
            if floats and r.random() < 0.6:
                return ['read', 'f32', self.fill_index(r.choice(floats), scope, depth)]
            return ['const', 'f32', self.float_constant()]
        pick = r.random()
        callees = [f for f in scope.pure_callees if f.result == 'f32']
        if callees and pick < 0.2:
            f = r.choice(callees)
            return ['call', 'f32', f.name, [self.argument(pt, depth + 2, scope) for p, pt in f.params]]
        if pick < 0.5:
            op = r.choice(['+', '-', '*', '/'])
            a = self.fexpr(depth + 1, scope)
            return ['bin', 'f32', op, a, self.fdivisor(depth, scope) if op == '/' else self.fexpr(depth + 1, scope)]
        if pick < 0.6:
            return ['neg', 'f32', self.fexpr(depth + 1, scope)]
        if pick < 0.85:
            t = r.choice(self.types)
            e = self.expr(t, depth + 1, scope)
            if bits(t) > 16:
                e = ['bin', t, '&', e, ['const', t, 0xFFFFF]]
            return ['cast', 'f32', e]
        return ['cond', 'f32', self.expr(self.operand_type(), depth + 1, scope), self.fexpr(depth + 1, scope),
                self.fexpr(depth + 1, scope)]

    def fdivisor(self, depth, scope):
        """A float divisor: mostly a power of two, whose quotient is exact;
        any other divisor leaves the program undefined unless it divides
        exactly, and the program is drawn again."""
        r = self.rng
        if r.random() < 0.7:
            return ['const', 'f32', r.choice([1, -1]) * 2.0 ** r.randint(-2, 3)]
        return self.fexpr(depth + 1, scope)

    def name(self, prefix):
        # never a type's name: a member declared by it would hide the
        # typedef for the rest of the file
        self.count += 1
        if '%s%d' % (prefix, self.count) in TYPES:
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
    def place(self, v):
        """Puts global v in the section of another bank, now and then."""
        size = self.program.size(v.t) * (v.length or 1) if v.t else len(v.members) * 4
        if self.banks and self.rng.random() < 0.4 and self.far_bytes + size <= FAR_BYTES:
            v.far = True
            self.far_bytes += size
        self.program.globals.append(v)

    def make_globals(self):
        r, p = self.rng, self.program
        for _ in range(r.randint(3, 6)):
            v = Var(self.name('g'), r.choice(self.types), 'scalar')
            v.init = [self.constant(v.t)]
            v.volatile = self.volatiles and r.random() < 0.4
            self.place(v)
        near_bytes = 0
        for _ in range(r.randint(0, 3) if self.near else 0):
            v = Var(self.name('n'), r.choice(self.types), 'scalar')
            if near_bytes + bits(v.t) // 8 > 10:
                break
            near_bytes += bits(v.t) // 8
            v.near = True
            v.init = [self.constant(v.t)]
            v.volatile = self.volatiles and r.random() < 0.4
            p.globals.append(v)
        if self.near and r.random() < 0.3:
            # an array and a structure of bit fields in the access bank
            t = r.choice([t for t in self.types if bits(t) <= 16])
            v = Var(self.name('na'), t, 'array', length=r.randint(2, 3))
            if near_bytes + v.length * bits(t) // 8 <= 10:
                near_bytes += v.length * bits(t) // 8
                v.near = True
                v.init = [self.constant(v.t) for _ in range(v.length)]
                p.globals.append(v)
        if self.near and r.random() < 0.3:
            v = Var(self.name('nb'), None, 'bits')
            v.members = self.bit_fields()
            v.init = [norm(self.rng.getrandbits(w), t, w) for m, t, w in v.members]
            v.near = True
            if near_bytes + len(v.members) <= 10:
                p.globals.append(v)
        for _ in range(r.randint(1, 2) if self.floats else 0):
            v = Var(self.name('fg'), 'f32', 'scalar')
            v.init = [self.float_constant()]
            self.place(v)
        for _ in range(r.randint(1, 2)):
            v = Var(self.name('a'), r.choice(self.types), 'array', length=r.randint(2, 4))
            v.init = [self.constant(v.t) for _ in range(v.length)]
            # a volatile array, reached directly and through a pointer to volatile
            v.volatile = self.volatiles and r.random() < 0.3
            self.place(v)
        if r.random() < 0.4:
            # an array of two dimensions
            rows, columns = r.randint(2, 3), r.randint(2, 4)
            v = Var(self.name('aa'), r.choice(self.types), 'array2', length=rows * columns)
            v.rows = rows
            v.init = [[self.constant(v.t) for _ in range(columns)] for _ in range(rows)]
            self.place(v)
        # a structure of scalars, and now and then a bit field among them
        v = Var(self.name('st'), None, 'struct')
        v.members = [(self.name('m'), r.choice(self.types), 0) for _ in range(r.randint(2, 3))]
        if r.random() < 0.3:
            v.members.insert(r.randrange(len(v.members) + 1), self.bit_fields()[0])
        v.init = [self.constant(mt) if not w else norm(r.getrandbits(w), mt, w) for m, mt, w in v.members]
        if not self.banks and self.near and r.random() < 0.3:
            # (not the routine's: two such sections and static locals may not fit below the stack)
            v.pad = (r.randrange(len(v.members)), r.randint(110, 140))
        self.place(v)
        if r.random() < 0.5:
            p.globals.append(Var(self.name('bp'), None, 'bptr', target=['m', None, v.name, None]))
        v = Var(self.name('bs'), None, 'bits')
        v.members = self.bit_fields()
        v.init = [norm(self.rng.getrandbits(w), t, w) for m, t, w in v.members]
        # a volatile structure of bit fields, reached also through a pointer to volatile
        v.volatile = self.volatiles and r.random() < 0.5
        self.place(v)
        if r.random() < 0.6:
            p.globals.append(Var(self.name('bp'), None, 'bptr', target=['bf', None, v.name, None]))
        if self.local_bits:
            p.bits['bits:' + self.name('B')] = self.bit_fields()
        rom = Var(self.name('r'), r.choice(self.types), 'rom', length=4)
        rom.init = [self.constant(rom.t) for _ in range(4)]
        p.globals.append(rom)
        rp = Var(self.name('rp'), rom.t, 'rompointer', target=['rom', rom.t, rom.name, None])
        p.globals.append(rp)
        if r.random() < 0.5:
            # a structure in program memory of scalars and bit fields
            v = Var(self.name('rs'), None, 'romstruct')
            v.members = [(self.name('m'), self.operand_type(), 0) for _ in range(r.randint(1, 3))]
            for field in self.bit_fields()[:r.randint(1, 3)]:
                v.members.insert(r.randrange(len(v.members) + 1), field)
            v.init = [self.float_constant() if mt == 'f32' else self.constant(mt) if not w else
                      norm(r.getrandbits(w), mt, w) for m, mt, w in v.members]
            p.globals.append(v)
            if r.random() < 0.7:
                p.globals.append(Var(self.name('rq'), None, 'romsptr', target=['rs', None, v.name, None]))
        for _ in range(r.randint(1, 2)):
            # now and then a pointer to a volatile scalar or array
            volatile = self.volatiles and r.random() < 0.5
            target = r.choice([lv for lv in self.writable_globals() if lv[0] in ('g', 'ga', 'm') and
                               (volatile or not self.is_volatile(lv, None))])
            if target[0] == 'ga':
                target = target[:3] + [['const', 'u8', r.randrange(self.program.var(target[2]).length)]]
            p.globals.append(Var(self.name('p'), target[1], 'pointer', target=target))
        if self.pointer_pointers:
            pointers = [v for v in p.globals if v.kind == 'pointer']
            for _ in range(r.randint(1, 2)):
                q = r.choice(pointers)
                p.globals.append(Var(self.name('pp'), q.t, 'pptr', target=q.name))
        if self.enums:
            self.make_enums()
        if self.strings:
            # a string in program memory, and a pointer to a literal
            text = self.string_text()
            v = Var(self.name('rstr'), 'c8', 'rom', length=len(text) + 1)
            v.string = True
            v.init = text + [0]
            p.globals.append(v)
            text = self.string_text()
            lit = Var(self.name('lit'), 'c8', 'romlit', length=len(text) + 1)
            lit.init = text + [0]
            p.globals.append(lit)
            p.globals.append(Var(self.name('rsp'), 'c8', 'romstr', target=['rom', 'c8', lit.name, None]))

    def is_volatile(self, lv, f):
        """lv is a volatile scalar or an element of a volatile array, whose
        address only a global pointer to volatile takes."""
        if lv[0] in ('g', 'ga'):
            return self.program.var(lv[2]).volatile
        return lv[0] == 'l' and f is not None and lv[2] in f.volatiles

    def make_enums(self):
        """One or two enumerations of values of int, some written and some
        one more than the one before; a global of each now and then."""
        r, p = self.rng, self.program
        for _ in range(r.randint(1, 2)):
            tag, enumerators, value = self.name('E'), [], None
            for _ in range(r.randint(2, 4)):
                if value is None or value >= 0x7FFF or r.random() < 0.5:
                    value, written = norm(self.constant(r.choice(['s8', 'u8', 's16'])), 's16'), True
                else:
                    value, written = value + 1, False
                enumerators.append((self.name('K'), value, written))
            p.enums[tag] = enumerators
            if r.random() < 0.7:
                v = Var(self.name('ge'), 's16', 'enumvar', target=tag)
                v.init = [r.choice(enumerators)[1]]
                p.globals.append(v)

    def string_text(self):
        """1 to 6 bytes, none 0: mostly letters and digits."""
        r, out = self.rng, []
        for _ in range(r.randint(1, 6)):
            k = r.random()
            out.append(r.choice(b'abcxyzAZ0189') if k < 0.7 else r.randint(1, 127) if k < 0.85 else r.randint(128, 255))
        return out
    def bit_fields(self):
        """(name, type, width) of 2 to 5 fields of 1 to 8 bits."""
        r, out = self.rng, []
        # a field may be declared with any integer type and still takes a
        # byte; one of plain char is unsigned under -k
        types = self.types if self.wide_fields else ['u8', 's8']
        for _ in range(r.randint(2, 4)):
            w = r.randint(1, 8)
            if w == 1 and not self.signed_bit:
                t = r.choice([t for t in types if not signed(t)])
            else:
                t = r.choice(types)
            out.append((self.name('f'), t, w))
        if self.signed_bit:
            out.insert(r.randrange(len(out) + 1), (self.name('f'), 's8', 1))
        return out

    def members(self, count, budget):
        """Scalar members, and now and then an array of 2 or 3 of them."""
        r, out, used = self.rng, [], 0
        for _ in range(count):
            length = r.randint(2, 3) if self.member_arrays and r.random() < 0.4 else 1
            fitting = [t for t in self.types if bits(t) // 8 * length <= budget - used]
            if not fitting and length > 1:
                length = 1
                fitting = [t for t in self.types if bits(t) // 8 <= budget - used]
            if not fitting:
                break
            t = r.choice(fitting)
            used += bits(t) // 8 * length
            out.append((self.name('m'), t if length == 1 else 'arr:%d:%s' % (length, t)))
        return out

    def agg_init(self, t):
        """A value of every scalar of an object of t (a union's first member)."""
        if t.startswith('union:'):
            mt = self.program.aggs[t].members[0][1]
            length, et = array_of(mt) if is_array(mt) else (1, mt)
            data = []
            for _ in range(length):
                value = self.constant(et)
                data += [(value >> (8 * i)) & 0xFF for i in range(bits(et) // 8)]
            return {('#',): tuple(data + [None] * (UNION_BYTES - len(data)))}
        out = {}
        for m, mt in self.program.aggs[t].members:
            if is_agg(mt):
                out.update({(m,) + leaf: value for leaf, value in self.agg_init(mt).items()})
            elif is_array(mt):
                out.update({(m, i): self.constant(array_of(mt)[1]) for i in range(array_of(mt)[0])})
            else:
                out[(m,)] = self.constant(mt)
        return out

    # Structures (one nested in another), a global of each, an array of
    # structures and a pointer to one; a union of members of distinct widths.
    def make_aggs(self):
        r, p = self.rng, self.program
        made = []
        if self.unions and self.union_aggs and r.random() < 0.7:
            members = self.union_members()
            u = Agg('union:' + self.name('U'), members)
            p.aggs[u.t] = u
            # a global of each structure type, which pointers to it may reach
            made += [u.t] + self.inner_structs
        elif self.unions:
            sizes = sorted(set(bits(t) // 8 for t in self.types), reverse=True)
            sizes = sorted(r.sample(sizes, r.randint(2, 3)), reverse=True)
            members = [(self.name('m'), r.choice([t for t in self.types if bits(t) // 8 == n])) for n in sizes]
            u = Agg('union:' + self.name('U'), members)
            p.aggs[u.t] = u
            made.append(u.t)
        if self.structs:
            # a structure of 1 to 8 bytes: one of at most 4 a call returns
            # as it does a scalar
            members = self.members(r.randint(1, 3), r.choice([1, 2, 3, 4, 4, 8, 8, 8]))
            if self.unions and r.random() < 0.4:
                # a union nested in a structure
                members.insert(r.randrange(len(members) + 1), (self.name('m'), made[0]))
            first = Agg('struct:' + self.name('S'), members)
            p.aggs[first.t] = first
            made.append(first.t)
            if r.random() < 0.6:
                members = self.members(r.randint(1, 2), 6)
                members.insert(r.randrange(len(members) + 1), (self.name('m'), first.t))
                second = Agg('struct:' + self.name('S'), members)
                p.aggs[second.t] = second
                made.append(second.t)
        objects = []
        for t in made:
            v = Var(self.name('gs'), t, 'agg')
            v.init = [self.agg_init(t)]
            self.place(v)
            objects.append(['sm', t, v.name, 'g', None, []])
        if self.structs and r.random() < 0.7:
            t = r.choice([t for t in made if t.startswith('struct:')])
            v = Var(self.name('as'), t, 'agg', length=r.randint(2, 3))
            v.init = [self.agg_init(t) for _ in range(v.length)]
            self.place(v)
            objects.append(['sm', t, v.name, 'ga', ['const', 'u8', r.randrange(v.length)], []])
        if self.structs and r.random() < 0.7:
            target = r.choice([o for o in objects if o[1].startswith('struct:')])
            p.globals.append(Var(self.name('sp'), target[1], 'sptr', target=target))
        if made and self.rom_aggs:
            # structures (nested ones too) and unions in program memory, in
            # arrays now and then, and a pointer to one: only read
            for _ in range(r.randint(1, 2)):
                t = r.choice(made)
                v = Var(self.name('ra'), t, 'romagg', length=r.choice([0, 2, 3]))
                v.init = [self.agg_init(t) for _ in range(v.length or 1)]
                p.globals.append(v)
                if r.random() < 0.5:
                    index = ['const', 'u8', r.randrange(v.length)] if v.length else None
                    target = ['sm', t, v.name, 'ga' if v.length else 'g', index, []]
                    p.globals.append(Var(self.name('rq'), t, 'romaggptr', target=target))

    def union_members(self):
        """The members of a union with an array or a structure among them:
        the first (a scalar or an array) as wide as the union, the others
        scalars, arrays and structures of members of one type, which no
        compiler pads."""
        r, p = self.rng, self.program
        if r.random() < 0.5:
            t = r.choice([t for t in self.types if bits(t) <= 16])
            first = 'arr:%d:%s' % (r.randint(2, 8 // (bits(t) // 8) if bits(t) == 16 else 4), t)
        else:
            first = r.choice([t for t in self.types if bits(t) >= 16])
        room = p.size(first)
        members = [(self.name('m'), first)]
        for _ in range(r.randint(1, 3)):
            k = r.random()
            t = r.choice([t for t in self.types if bits(t) // 8 <= room])
            n = room // (bits(t) // 8)
            if k < 0.35 and n >= 2:
                members.append((self.name('m'), 'arr:%d:%s' % (r.randint(2, min(n, 4)), t)))
            elif k < 0.65 and n >= 2:
                inner = Agg('struct:' + self.name('S'), [(self.name('m'), t) for _ in range(r.randint(2, min(n, 3)))])
                p.aggs[inner.t] = inner
                self.inner_structs.append(inner.t)
                members.append((self.name('m'), inner.t))
            else:
                members.append((self.name('m'), t))
        return members

    def struct_types(self):
        return [t for t in self.program.aggs if t.startswith('struct:')]

    def writable_globals(self):
        """Lvalue shapes of the globals; an index of None is filled in at use."""
        out = []
        for v in self.program.globals:
            if v.kind == 'scalar':
                out.append(['g', v.t, v.name])
            elif v.kind == 'array':
                out.append(['ga', v.t, v.name, None])
            elif v.kind == 'array2':
                out.append(['ga2', v.t, v.name, None, None])
            elif v.kind == 'struct':
                out += [['bf' if w else 'm', mt, v.name, m] for m, mt, w in v.members]
            elif v.kind == 'bits':
                out += [['bf', mt, v.name, m] for m, mt, w in v.members]
            elif v.kind == 'bptr':
                out += [['bp', mt, v.name, m] for m, mt, w in self.program.var(v.target[2]).members]
            elif v.kind == 'pptr':
                out.append(['dpp', v.t, v.name])
                target = self.program.var(v.target).target
                if target[0] == 'ga' and self.program.var(target[2]).length - target[3][2] >= 2:
                    out.append(['ppi', v.t, v.name, None])
            elif v.kind == 'pointer':
                out.append(['dp', v.t, v.name])
                target = v.target
                if target[0] == 'ga' and self.program.var(target[2]).length - target[3][2] >= 2:
                    out += [['pi', v.t, v.name, None], ['pa', v.t, v.name, None]]
            elif v.kind in ('agg', 'sptr'):
                where = 'gp' if v.kind == 'sptr' else 'ga' if v.length else 'g'
                out += [['sm', lt, v.name, where, None, path] for path, lt in self.program.paths(v.t)]
        return out

    def agg_objects(self, scope, t, writing):
        """Objects of type t (whole ones, or members of a structure) that
        the code of scope may read, or write (writing 'local': only its own)."""
        f = scope.f
        bases = []
        if writing != 'local':
            for v in self.program.globals:
                if v.kind in ('agg', 'sptr') or not writing and v.kind in ('romagg', 'romaggptr'):
                    bases.append((v.name, 'gp' if v.kind in ('sptr', 'romaggptr') else 'ga' if v.length else 'g', v.t))
        for p, pt in f.params:
            if is_agg(pt):
                bases.append((p, 'l', pt))
            elif pt.startswith('ptr:') and is_agg(pt[4:]) and writing != 'local':
                bases.append((p, 'pp', pt[4:]))
        for x, xt, n in f.locals:
            if is_agg(xt) and (writing or x not in scope.unassigned):
                bases.append((x, 'la' if n else 'l', xt))
        for x, xt in f.spointers:
            if writing != 'local' and x not in scope.unassigned:
                bases += [(x, 'pp', xt)] + [(x, w, xt) for w in ('pi', 'pe') if x in f.sroom]
        bases += [(x, 's', xt) for x, xt, value in f.statics if is_agg(xt)]
        out = []
        for name, where, ot in bases:
            if ot == t:
                out.append(['sm', t, name, where, None, []])
            if ot.startswith('struct:'):
                out += [['sm', t, name, where, None, [m]] for m, mt in self.program.aggs[ot].members if mt == t]
        return out

    def agg_value(self, t, depth, scope):
        """An expression of structure or union type t."""
        r = self.rng
        callees = [f for f in scope.pure_callees if f.result == t]
        pick = r.random()
        if callees and pick < 0.3 and depth < self.max_depth:
            f = r.choice(callees)
            return ['call', t, f.name, [self.argument(pt, depth + 1, scope) for p, pt in f.params]] + \
                self.through_pointer(f)
        if depth < 2 and pick < 0.4:
            return ['cond', t, self.expr(r.choice(self.types), depth + 1, scope), self.agg_value(t, depth + 1, scope),
                    self.agg_value(t, depth + 1, scope)]
        return ['read', t, self.fill_index(r.choice(self.agg_objects(scope, t, False)), scope, depth)]

    def argument(self, pt, depth, scope):
        """A value passed or returned as pt."""
        return self.agg_value(pt, depth, scope) if is_agg(pt) else self.converted(pt, depth, scope)

    def converted(self, t, depth, scope):
        """An expression of t, now and then one of another integer type
        that is converted to t where it is assigned, passed or returned."""
        if t in INT_TYPES and self.rng.random() < 0.2:
            return ['conv', t, self.expr(self.rng.choice(self.types), depth, scope)]
        return self.expr(t, depth, scope)

    def lvalues(self, scope, writing):
        f = scope.f
        out = []
        if writing == 'local' or not f.pure or not writing:
            for p, t in f.params:
                if t.startswith('fn:'):
                    continue
                if t.startswith('ptr:gs:'):
                    out += [['qp', mt, p, m] for m, mt, w in self.program.var(t[7:]).members]
                elif t.startswith('ptr:') and is_agg(t[4:]):
                    out += [['sm', lt, p, 'pp', None, path] for path, lt in self.program.paths(t[4:])]
                elif is_agg(t):
                    out += [['sm', lt, p, 'l', None, path] for path, lt in self.program.paths(t)]
                elif t.startswith('ptr:rom:'):
                    if not writing:
                        out += [['dp', t[8:], p], ['qa', t[8:], p, None], ['qs', t[8:], p, None]]
                else:
                    out.append(['dp', t[4:], p] if t.startswith('ptr:') else ['l', t, p])
                    if p in f.array_params:
                        out += [['qa', t[4:], p, None], ['qs', t[4:], p, None]]
            out += [['la2', t, x, None, None] for x, t, rows, columns in f.locals2]
            if not writing:
                out += [['el', 's16', x] for x, tag in f.enum_locals]
            for x, t, n in f.locals:
                if is_agg(t):
                    out += [['sm', lt, x, 'la' if n else 'l', None, path] for path, lt in self.program.paths(t)]
                elif is_bits(t):
                    out += [['lbf', mt, x, m] for m, mt, w in self.program.bits[t]]
                else:
                    out.append(['la', t, x, None] if n else ['l', t, x])
            out += [['sla', t, x, None] if isinstance(value, list) else ['sl', t, x] for x, t, value in f.statics
                    if not is_agg(t)]
            out += [['sm', lt, x, 's', None, path] for x, t, value in f.statics if is_agg(t)
                    for path, lt in self.program.paths(t)]
            if writing != 'local':
                # what a local pointer points to is global (or in program memory, only read)
                out += [lv for x, t, a in f.pointers for lv in (['lpd', t, x, None], ['lps', t, x])
                        if not writing or self.program.var(a).kind != 'rom']
                out += [['sm', lt, x, w, None, path] for x, t in f.spointers for path, lt in self.program.paths(t)
                        for w in ['pp'] + ['pi', 'pe'] * (x in f.sroom)]
        if not writing:
            out += [['l', f.counter_types.get(c, 'u8'), c] for c in scope.counters]
        if not writing or not f.pure:
            out += self.writable_globals()
        if not writing:
            for v in self.program.globals:
                if v.kind == 'rom':
                    out.append(['rom', v.t, v.name, None])
                elif v.kind in ('rompointer', 'romstr'):
                    out += [['rp', v.t, v.name, None], ['rpa', v.t, v.name, None]]
                elif v.kind == 'enumvar':
                    out.append(['eg', v.t, v.name])
                elif v.kind in ('romagg', 'romaggptr'):
                    where = 'gp' if v.kind == 'romaggptr' else 'ga' if v.length else 'g'
                    out += [['sm', lt, v.name, where, None, path] for path, lt in self.program.paths(v.t)]
                elif v.kind in ('romstruct', 'romsptr'):
                    kind = 'rs' if v.kind == 'romstruct' else 'rq'
                    out += [[kind, mt, v.name, m]
                            for m, mt, w in self.program.var(v.target[2] if v.target else v.name).members]
        if writing == 'local':
            out = [lv for lv in out if lv[0] in ('l', 'la', 'la2', 'lbf') or lv[0] == 'sm' and lv[3] in ('l', 'la')]
        if not writing:
            locals_ = ('l', 'la', 'la2', 'lbf', 'sm', 'lpd', 'lps', 'el')
            out = [lv for lv in out if lv[0] not in locals_ or lv[2] not in scope.unassigned]
        if self.puns:
            out += self.puns_of(out, f)
        return out

    def puns_of(self, lvalues, f):
        """A scalar global (not in the access bank) or local read or written
        through a pointer cast to an integer type no wider, of its other
        signedness or narrower: its low bytes."""
        out = []
        for lv in lvalues:
            if lv[0] not in ('g', 'l') or lv[1] not in INT_TYPES or self.is_volatile(lv, f) or \
                    lv[0] == 'g' and self.program.var(lv[2]).near or lv[0] == 'l' and lv[2] in f.counters:
                continue
            # one type per object, so that the list keeps its length
            types = [t for t in self.types if bits(t) <= bits(lv[1]) and t != lv[1]]
            out.append(['pun', types[sum(map(ord, lv[2])) % len(types)], lv])
        return out

    def fill_index(self, lv, scope, depth):
        if lv[0] == 'sm':
            if lv[3] in ('ga', 'la', 'pi', 'pe') and lv[4] is None:
                lv = lv[:4] + [self.index(self.length(lv, scope), scope, depth)] + lv[5:]
            return lv[:5] + [self.fill_path(lv[5], scope, depth)]
        if lv[0] == 'ga2' and lv[3] is None:
            v = self.program.var(lv[2])
            return lv[:3] + [self.index(v.rows, scope, depth), self.index(v.length // v.rows, scope, depth)]
        if lv[0] == 'la2' and lv[3] is None:
            rows, columns = [(n, m) for x, t, n, m in scope.f.locals2 if x == lv[2]][0]
            return lv[:3] + [self.index(rows, scope, depth), self.index(columns, scope, depth)]
        if len(lv) < 4 or lv[3] is not None or lv[0] in ('m', 'bf'):
            return lv
        return lv[:3] + [self.index(self.length(lv, scope), scope, depth)]

    def fill_path(self, path, scope, depth):
        """path with the index of an array member's element filled in."""
        return [self.index(x, scope, depth) if isinstance(x, int) else x for x in path]

    def length(self, lv, scope):
        if lv[0] == 'la' or lv[0] == 'sm' and lv[3] == 'la':
            return [n for x, t, n in scope.f.locals if x == lv[2]][0]
        if lv[0] == 'sm' and lv[3] in ('pi', 'pe'):
            return scope.f.sroom[lv[2]]
        if lv[0] == 'sla':
            return len([value for x, t, value in scope.f.statics if x == lv[2]][0])
        if lv[0] == 'lpd':
            # the pointer moves: an index of 0 or 1 past where it points
            return 2
        if lv[0] in ('qa', 'qs'):
            return scope.f.array_params[lv[2]]
        v = self.program.var(lv[2])
        if lv[0] == 'ppi':
            v = self.program.var(v.target)
            return self.program.var(v.target[2]).length - v.target[3][2]
        if lv[0] in ('pi', 'pa'):
            return self.program.var(v.target[2]).length - v.target[3][2]
        return self.program.var(v.target[2]).length if v.kind in ('rompointer', 'romstr') else v.length

    def index(self, length, scope, depth):
        r = self.rng
        # mostly an unsigned char; now and then a wider index, whose value
        # is in range all the same
        if r.random() < 0.7:
            t = 'u8'
        else:
            t = r.choice([x for x in self.types if length in (2, 4) or not signed(x)])
        if r.random() < 0.4:
            index = ['const', t, r.randrange(length)]
        else:
            e = self.expr(r.choice(self.types), depth + 1, scope)
            if length in (2, 4):
                index = ['bin', t, '&', e, ['const', t, length - 1]]
            else:
                index = ['bin', t, '%', e, ['const', t, length]]
        return index

    def read(self, scope, depth):
        # an integer operand converts a float only where a cast asks for it,
        # as most float values are out of a narrow type's range
        lv = self.rng.choice([lv for lv in self.lvalues(scope, False) if lv[1] != 'f32'])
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
        if t == 'f32':
            return self.fexpr(depth, scope)
        if depth >= self.max_depth or r.random() < 0.25:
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
            u = self.operand_type()
            return ['cmp', t, r.choice(COMPARE_OPS), self.expr(u, depth + 1, scope), self.expr(u, depth + 1, scope)]
        if pick < 0.64:
            kind = r.choice(['not', 'neg', 'com'])
            u = self.operand_type() if kind == 'not' else t if r.random() < 0.7 else r.choice(self.types)
            return [kind, t, self.expr(u, depth + 1, scope)]
        if pick < 0.70:
            return ['logic', t, r.choice(['&&', '||']), self.expr(self.operand_type(), depth + 1, scope),
                    self.expr(self.operand_type(), depth + 1, scope)]
        if pick < 0.78:
            return ['cond', t, self.expr(self.operand_type(), depth + 1, scope), self.expr(t, depth + 1, scope),
                    self.expr(t, depth + 1, scope)]
        callees = [f for f in scope.pure_callees if f.result != 'f32']
        pointers = [v.name for v in self.program.globals
                    if v.kind == 'pointer' and v.target[0] == 'ga' and self.length(['pi', None, v.name], scope) >= 2]
        local_pointers = [(x, a) for x, xt, a in scope.f.pointers if x not in scope.unassigned]
        if pick < 0.79 and local_pointers:
            x, array = r.choice(local_pointers)
            # a pointer to program memory minus a program-memory array is
            # refused (1143): the array's address has the range of its
            # elements, the pointer the default range of program memory
            if r.random() < 0.3 and self.program.var(array).kind != 'rom':
                return ['lpdiff', t, '-', x, array]
            length = self.program.var(array).length
            return ['lpcmp', t, r.choice(COMPARE_OPS), x, self.index(length, scope, depth + 1), array]
        if pick < 0.80 and pointers:
            # two places in a pointer's array compared or subtracted
            name = r.choice(pointers)
            length = self.length(['pi', None, name], scope)
            op = r.choice(COMPARE_OPS) if r.random() < 0.6 else '-'
            return ['pdiff' if op == '-' else 'pcmp', t, op, name, self.index(length, scope, depth + 1),
                    self.index(length, scope, depth + 1)]
        scalar_callees = [f for f in callees if not is_agg(f.result)]
        if pick < 0.83 and self.call_chains and scalar_callees and depth < 3 and r.random() < 0.5:
            chain = None
            for _ in range(r.randint(2, 3)):
                f = r.choice(scalar_callees)
                # arguments of a constant or a variable: every call's result
                # is live until the chain ends, and a chain is never nested
                call = ['call', f.result, f.name, [self.argument(pt, self.max_depth, scope) for p, pt in f.params]]
                call += self.call_tail(f, scope, self.max_depth)
                call = call if f.result == t else ['cast', t, call]
                chain = call if chain is None else ['bin', t, r.choice(['+', '-', '^', '|', '&', '*']), chain, call]
            return chain
        if pick < 0.86 and callees:
            f = r.choice(callees)
            args = [self.argument(pt, depth + 2, scope) for p, pt in f.params]
            if is_agg(f.result):
                paths = self.program.paths(f.result)
                if paths:
                    path, lt = r.choice(paths)
                    return ['callm', lt, f.name, args, self.fill_path(path, scope, depth + 1)]
            else:
                return ['call', f.result, f.name, args] + self.call_tail(f, scope, depth + 1)
        if r.random() < 0.3:
            return self.extra(t, depth, scope)
        return ['cast', t, self.expr(self.operand_type(), depth + 1, scope)]

    def extra(self, t, depth, scope):
        """A sizeof, a comma expression, an enumerator or a character of a
        string literal."""
        r = self.rng
        form = r.choice(['sizeof', 'comma'] + ['enum'] * bool(self.program.enums) + ['string'] * self.strings)
        if form == 'sizeof':
            return ['sizeof', t] + self.sizeof_operand(scope, depth)
        if form == 'comma':
            return ['comma', t, self.expr(r.choice(self.types), depth + 1, scope), self.expr(t, depth + 1, scope)]
        if form == 'enum':
            name, value, written = r.choice([x for e in self.program.enums.values() for x in e])
            return ['enumc', t, name, value]
        text = tuple(self.string_text())
        return ['str', t, text, self.index(len(text) + 1, scope, depth + 1)]

    def sizeof_operand(self, scope, depth):
        """[operand, its size]: a type, a whole array or a row of one of two
        dimensions, or a scalar (not a bit field); a structure or a union
        (its type or an object) only where the host, which may pad them,
        does not check the model."""
        r, p, f = self.rng, self.program, scope.f
        arrays = [(v.name, p.size(v.t) * v.length) for v in p.globals if v.kind in ('array', 'array2', 'rom')]
        arrays += [(x, p.size(t) * n) for x, t, n in f.locals if n and not is_agg(t)]
        arrays += [(x, p.size(t) * n * m) for x, t, n, m in f.locals2]
        rows = [(v.name, p.size(v.t) * v.length // v.rows) for v in p.globals if v.kind == 'array2']
        rows += [(x, p.size(t) * m) for x, t, n, m in f.locals2]
        pick = r.random()
        if self.agg_sizes and p.aggs and pick < 0.15:
            # no member is padded here, unlike on the host
            t = r.choice(list(p.aggs))
            objects = self.agg_objects(scope, t, False)
            if objects and r.random() < 0.6:
                return [['lv', self.fill_index(r.choice(objects), scope, depth + 1)], p.size(t)]
            return [['type', t], p.size(t)]
        if pick < 0.3:
            t = self.operand_type()
            return [['type', t], p.size(t)]
        if pick < 0.55 and arrays:
            name, size = r.choice(arrays)
            return [['array', name], size]
        if pick < 0.65 and rows:
            name, size = r.choice(rows)
            return [['row', name], size]
        lv = r.choice([lv for lv in self.lvalues(scope, False) if lv[0] not in ('eg', 'el') and not field_width(p, lv)])
        lv = self.fill_index(lv, scope, depth + 1)
        return [['lv', lv], p.size(lv[1])]

    def statement(self, scope, depth):
        r = self.rng
        f = scope.f
        writable = self.lvalues(scope, 'local' if f.pure else True)
        if self.gotos and depth < 2 and r.random() < 0.05:
            return self.goto_statement(scope, depth)
        if f.fpointers and r.random() < 0.04:
            x, table = r.choice(f.fpointers)
            return ['fpset', x, self.function_argument(table, scope)]
        if f.spointers and r.random() < 0.04:
            # a local pointer to a structure pointed elsewhere
            x, t = r.choice(f.spointers)
            return ['sptr', x, self.sptr_target(x, t, scope)]
        enums = [(['eg', 's16', v.name], v.target) for v in self.program.globals if v.kind == 'enumvar' and not f.pure]
        enums += [(['el', 's16', x], tag) for x, tag in f.enum_locals]
        if enums and r.random() < 0.05:
            lv, tag = r.choice(enums)
            name, value, written = r.choice(self.program.enums[tag])
            return ['set', lv, ['enumc', 's16', name, value]]
        pick = r.random()
        if depth < 2 and pick < 0.12 and scope.loop_depth < 2:
            kind = r.choice(['for', 'while', 'do'])
            counter = self.name('i')
            ct = r.choice(self.types) if r.random() < 0.3 else 'u8'
            count = r.randint(1, 4)
            if r.random() < 0.4:
                # a count of 0 to 3 computed from the variables (a do loop's
                # 1 to 4), which a for loop computes again before each trip
                count = ['bin', ct, '&', self.expr(ct, 2, scope), ['const', ct, 3]]
                if kind == 'do':
                    count = ['bin', ct, '+', count, ['const', ct, 1]]
            f.counters.append(counter)
            if ct != 'u8':
                f.counter_types[counter] = ct
            scope.loop_depth += 1
            scope.counters.append(counter)
            body = self.block(scope, depth + 1, r.randint(1, 3))
            scope.loop_depth -= 1
            if depth > 0:
                scope.counters.remove(counter)
            return [kind, counter, count, body]
        if depth < 2 and pick < 0.22:
            return ['if', self.test(scope), self.block(scope, depth + 1, r.randint(1, 3)),
                    self.block(scope, depth + 1, r.randint(0, 2))]
        if depth < 2 and pick < 0.28:
            scope.switch_depth += 1
            s = self.switch(scope, depth)
            scope.switch_depth -= 1
            return s
        if depth > 0 and pick < 0.33:
            # a break, a continue or an early return, mostly on a condition
            kinds = ['return'] + ['break'] * (scope.loop_depth + scope.switch_depth > 0) + \
                ['continue'] * (scope.loop_depth > 0) + ['goto'] * (2 * bool(scope.labels))
            kind = r.choice(kinds)
            if kind == 'return':
                jump = ['return', self.argument(f.result, 1, scope) if f.result else None]
            elif kind == 'goto':
                jump = ['goto', r.choice(scope.labels)]
            else:
                jump = ['jump', kind]
            if r.random() < 0.2:
                return jump
            return ['if', self.test(scope), [jump], []]
        if pick < 0.36 and not f.pure and scope.effect_callees:
            g = r.choice(scope.effect_callees)
            args = [self.call_argument(pt, scope, len(g.params), g.array_params.get(p)) for p, pt in g.params]
            locals_of_type = [x for x, t, n in f.locals if n == 0 and t == g.result]
            into = r.choice(locals_of_type) if locals_of_type and r.random() < 0.7 else None
            return ['call', g.name, args, into] + self.call_tail(g, scope, 1)
        if self.program.aggs and r.random() < 0.12:
            t = r.choice(list(self.program.aggs))
            objects = self.agg_objects(scope, t, 'local' if f.pure else True)
            if objects:
                return ['set', self.fill_index(r.choice(objects), scope, 1), self.agg_value(t, 1, scope)]
        pointers = [x for x, t, a in f.pointers]
        if pointers and r.random() < 0.1:
            x = r.choice(pointers)
            if r.random() < 0.3:
                array = [a for y, t, a in f.pointers if y == x][0]
                return ['pset', x, self.index(self.program.var(array).length, scope, 1), r.random() < 0.5]
            op = r.choice(['++', '--', '+=', '-='])
            return ['pstep', x, op, 1 if op in ('++', '--') else r.randint(1, 2)]
        if not writable:
            return None
        # each class of lvalue as likely as the next, however many it has
        classes = {}
        for lv in writable:
            classes.setdefault(s_lvalue_class(self.program, lv, f), []).append(lv)
        lv = self.fill_index(r.choice(classes[r.choice(sorted(classes))]), scope, 1)
        t = lv[1]
        if field_width(self.program, lv) == 1 and r.random() < 0.3:
            k = r.choice(['com', 'not', '^'])
            if k == '^':
                return ['op', lv, '^', ['const', t, 1]]
            return ['set', lv, [k, t, ['read', t, lv]]]
        if pick < 0.55:
            return ['set', lv, self.converted(t, 0, scope)]
        if pick < 0.85:
            op = r.choice(ARITH_OPS if not signed(t) else [o for o in ARITH_OPS if o != '>>'])
            if t == 'f32':
                op = r.choice(['+', '-', '*', '/'])
                return ['op', lv, op, self.fdivisor(0, scope) if op == '/' else self.fexpr(0, scope)]
            # a bit field (of any declared type) operates as its byte
            bt = field_byte_type(t) if field_width(self.program, lv) else t
            if op in ('/', '%'):
                e = self.divisor(t, 0, scope)
            elif op in ('<<', '>>'):
                e = self.shift_count(bt, 0, scope)
            elif op in ('+', '-', '*', '&', '|', '^'):
                # the low bits of these do not depend on the width they are
                # computed in, so the operand may have any integer type
                e = self.converted(t, 0, scope)
            else:
                e = self.expr(t, 0, scope)
            return ['op', lv, op, e] + ([bt] if bt != t else [])
        locals_ = [x for x, lt, n in f.locals if n == 0 and not is_agg(lt) and not is_bits(lt)]
        if pick < 0.93 and locals_ and t != 'f32':
            into = r.choice(locals_)
            base = lv[2] if lv[0] == 'pun' else lv
            if base[0] != 'l' or base[2] != into:
                return ['take', into, lv, r.choice(['++', '--']), r.random() < 0.5]
        return ['inc', lv, r.choice(['++', '--']), r.random() < 0.5]

    def element_arrays(self, scope, t, room):
        """[name, where, length] of the arrays of structures of type t, global
        or local, of at least room elements."""
        out = [[v.name, 'ga', v.length] for v in self.program.globals
               if v.kind == 'agg' and v.t == t and v.length >= room]
        return out + [[x, 'la', n] for x, xt, n in scope.f.locals if xt == t and n >= room]

    def sptr_target(self, x, t, scope):
        """What a local pointer to a structure is set to: for one that is
        indexed, an element of an array that many elements before its end."""
        r = self.rng
        if x in scope.f.sroom:
            room = scope.f.sroom[x]
            name, where, length = r.choice(self.element_arrays(scope, t, room))
            return ['sm', t, name, where, ['const', 'u8', r.randint(0, length - room)], []]
        return self.fill_index(r.choice(self.agg_objects(scope, t, True)), scope, 1)

    def goto_statement(self, scope, depth):
        """Statements a test's goto jumps over, or a loop of a goto back to
        its label, counted down as a do loop."""
        r = self.rng
        label = self.name('L')
        if r.random() < 0.5:
            scope.labels.append(label)
            body = self.block(scope, depth + 1, r.randint(1, 3))
            scope.labels.pop()
            return ['skip', self.test(scope), body, label]
        counter = self.name('i')
        scope.f.counters.append(counter)
        scope.counters.append(counter)
        body = self.block(scope, depth + 1, r.randint(1, 3))
        if depth > 0:
            scope.counters.remove(counter)
        return ['gdo', counter, r.randint(1, 4), body, label]

    def test(self, scope):
        """The condition of an if: now and then compares, one-bit fields
        (also complemented) and values nested in &&, ||, ! and ?:."""
        if self.rng.random() < 0.5:
            return self.expr(self.operand_type(), 1, scope)
        return self.condition(self.rng.choice(self.types), scope, 3)

    def condition(self, t, scope, nest):
        r = self.rng
        if nest > 0 and r.random() < 0.6:
            k = r.random()
            if k < 0.55:
                return ['logic', t, r.choice(['&&', '||']), self.condition(r.choice(self.types), scope, nest - 1),
                        self.condition(r.choice(self.types), scope, nest - 1)]
            if k < 0.7:
                return ['not', t, self.condition(r.choice(self.types), scope, nest - 1)]
            return ['cond', t, self.condition(r.choice(self.types), scope, nest - 1),
                    self.condition(t, scope, nest - 1), self.condition(t, scope, nest - 1)]
        k = r.random()
        if k < 0.5:
            u = self.operand_type()
            return ['cmp', t, r.choice(COMPARE_OPS), self.expr(u, 3, scope), self.expr(u, 3, scope)]
        fields = [lv for lv in self.lvalues(scope, False) if field_width(self.program, lv) == 1]
        if k < 0.8 and fields:
            lv = r.choice(fields)
            e = ['read', lv[1], lv]
            return e if r.random() < 0.4 else ['cast', t, [r.choice(['com', 'not']), lv[1], e]]
        return self.expr(t, 3, scope)

    def switch(self, scope, depth):
        """A switch of 0 to 5 cases: on a computed value (4 values apart
        by a stride, from a base), or on a variable with labels of any
        value."""
        r = self.rng
        t = r.choice(self.types)
        variables = [lv for lv in self.lvalues(scope, False) if lv[1] == t]
        if variables and r.random() < 0.35:
            e = ['read', t, self.fill_index(r.choice(variables), scope, 1)]
            base, labels = 0, [self.constant(t) for _ in range(r.randint(0, 5))]
        else:
            base = self.constant(t) if r.random() < 0.5 else 0
            stride = 1 if r.random() < 0.6 else r.choice([2, 0x10, 1 << (bits(t) // 2), 1 << (bits(t) - 2)])
            e = ['bin', t, '&', self.expr(t, 1, scope), ['const', t, 3]]
            if stride != 1:
                e = ['bin', t, '*', e, ['const', t, stride]]
            e = ['bin', t, '+', e, ['const', t, base]]
            labels = [k * stride for k in r.sample(range(4), r.randint(0, 4))]
        seen, cases = set(), []
        for label in labels:
            if norm(base + label, t) not in seen:
                seen.add(norm(base + label, t))
                cases.append((label, self.block(scope, depth + 1, r.randint(0, 2)), r.random() < 0.7))
        return ['switch', t, e, base, cases, self.block(scope, depth + 1, r.randint(0, 2))]

    def capped(self, make, scope):
        """make()'s statement, drawn again while its expressions hold more
        operations than one statement's temporaries may take."""
        best = None
        for _ in range(8):
            s = make()
            if s is None or s_weight(s) <= STATEMENT_OPERATIONS:
                return self.with_effects(s, scope)
            if best is None or s_weight(s) < s_weight(best):
                best = s
        return best

    # Side effects in expressions: put into a statement once it is made, at
    # its expressions (sites), on objects that nothing else in the statement
    # reads or writes as far as the code shows (the model has the last word).
    def with_effects(self, s, scope):
        """s with a side effect or two put into its own expressions, now and
        then (and only within the statement's temporaries)."""
        r = self.effect_rng
        if s is None or not self.effects or r.random() < 0.4:
            return s
        saved, self.rng = self.rng, r
        try:
            for _ in range(r.choice([1, 1, 1, 2, 3])):
                for _ in range(4):
                    candidate = copy.deepcopy(s)
                    if self.add_effect(candidate, scope) and s_weight(candidate) <= STATEMENT_OPERATIONS and \
                            s_well_defined(self.program, scope.f, candidate):
                        s = candidate
                        break
        finally:
            self.rng = saved
        return s

    def effect_targets(self, scope):
        """(lvalue, volatile) of the scalars a side effect may write: of an
        integer type, no bit field, enumeration or loop counter, each
        index a constant; a pure function's only its own."""
        f = scope.f
        out = []
        for lv in self.lvalues(scope, 'local' if f.pure else True):
            if lv[1] not in INT_TYPES or field_width(self.program, lv) or lv[0] in ('eg', 'el') or \
                    lv[0] == 'l' and lv[2] in f.counters or s_static_key(self.program, f, lv) == ('?',):
                continue
            out.append((lv, s_volatile(self.program, f, lv)))
        return out

    def constant_place(self, lv, scope):
        """lv with each of its indexes a constant in range."""
        r = self.rng
        if lv[0] == 'sm':
            if lv[3] in ('ga', 'la', 'pi', 'pe') and lv[4] is None:
                lv = lv[:4] + [['const', 'u8', r.randrange(self.length(lv, scope))]] + lv[5:]
            return lv[:5] + [[['const', 'u8', r.randrange(x)] if isinstance(x, int) else x for x in lv[5]]]
        if lv[0] in ('ga2', 'la2'):
            if lv[0] == 'ga2':
                v = self.program.var(lv[2])
                rows, columns = v.rows, v.length // v.rows
            else:
                rows, columns = [(n, m) for x, t, n, m in scope.f.locals2 if x == lv[2]][0]
            return lv[:3] + [['const', 'u8', r.randrange(rows)], ['const', 'u8', r.randrange(columns)]]
        if len(lv) == 4 and lv[3] is None:
            return lv[:3] + [['const', 'u8', r.randrange(self.length(lv, scope))]]
        return lv

    def aliases(self, lv, scope):
        """Other lvalues of the object lv names: through the global pointers
        (to scalars, to pointers, to structures) whose targets are fixed,
        the object itself where lv reaches it through one, and its low
        bytes through a cast pointer."""
        p, f, t = self.program, scope.f, lv[1]
        key = s_static_key(p, f, lv)
        if key[0] in ('?', '?g'):
            return []
        candidates = []
        for v in p.globals:
            if v.kind in ('pointer', 'pptr') and v.t == t:
                q = p.var(v.target) if v.kind == 'pptr' else v
                candidates += [['dp' if v is q else 'dpp', t, v.name], q.target]
                if q.target[0] == 'ga':
                    room = p.var(q.target[2]).length - q.target[3][2]
                    kinds = ['pi', 'pa'] if v is q else ['ppi']
                    candidates += [[x, t, v.name, ['const', 'u8', i]] for x in kinds for i in range(room)]
            elif v.kind == 'bptr':
                fields = p.var(v.target[2]).members
                candidates += [[x, mt, name, m] for m, mt, w in fields if mt == t and not w
                               for x, name in (('bp', v.name), ('m', v.target[2]))]
            elif v.kind == 'sptr':
                paths = [path for path, lt in p.element_paths(v.t) if lt == t]
                candidates += [['sm', t, v.name, 'gp', None, path] for path in paths]
                candidates += [['sm', t] + v.target[2:5] + [path] for path in paths]
        out = [x for x in candidates if x != lv and s_static_key(p, f, x) == key and not field_width(p, x)]
        if lv[0] in ('g', 'l') and not s_volatile(p, f, lv) and not (lv[0] == 'g' and p.var(lv[2]).near) and \
                lv[2] not in f.counters:
            out += [['pun', u, lv] for u in self.types if bits(u) <= bits(t) and u != t]
        return out

    def effect(self, lv, scope):
        """A side effect on lv: an assignment, a compound assignment or an
        increment or decrement."""
        r, t = self.rng, lv[1]
        k = r.random()
        if k < 0.45:
            return ['asg', t, lv, self.converted(t, self.max_depth - 1, scope)]
        if k < 0.7 and not field_width(self.program, lv):
            # (not of a bit field, whose compound assignment operates on its byte)
            op = r.choice(['+', '-', '*', '&', '|', '^', '<<'] + ['>>'] * (not signed(t)))
            if op in ('<<', '>>'):
                return ['opa', t, lv, op, ['const', 'u8', r.randrange(1, bits(t))]]
            return ['opa', t, lv, op, self.converted(t, self.max_depth - 1, scope)]
        return ['incx', t, lv, r.choice(['++', '--']), r.random() < 0.5]

    def add_effect(self, s, scope):
        """Puts a side effect at one of statement s's sites: the left operand
        of a comma around it (also on the object a `set` or a call's result
        stores to), an assignment of its value, or where any value of it
        will do, a compound assignment, an increment or an increment's
        value added to it, or a side effect in a sizeof (which never
        happens)."""
        r, p = self.rng, self.program
        sites = [x for x in s_events(p, s) if x[0] == 'expr' and x[3] is not None and
                 x[1][x[2]][1] in INT_TYPES and x[1][x[2]][0] != 'conv']
        targets = self.effect_targets(scope)
        if not sites or not targets:
            return False
        kind, holder, k, free, left = r.choice(sites)
        e = holder[k]
        t = e[1]
        own = s[1] if s[0] == 'set' else ['l', local_type(scope.f, s[3]), s[3]] if s[0] == 'call' and s[3] else None
        form = r.choices(['comma', 'assign', 'compound', 'increment', 'sizeof'], [4, 3, 1.5, 1.5, 0.4] if free else
                         [4, 3, 0, 0, 0])[0]
        if form == 'comma' and own is not None and own[1] in INT_TYPES and own[0] not in ('eg', 'el') and \
                s_constant_place(own) and r.random() < 0.6:
            # on the object the statement stores to: done before the comma's
            # value is, so before the statement's own store; now and then
            # reached another way, through a pointer or a cast pointer
            aliases = self.aliases(own, scope)
            lv = r.choice(aliases) if aliases and r.random() < 0.5 else copy.deepcopy(own)
            holder[k] = ['comma', t, self.effect(lv, scope), e]
            return True
        if form not in ('comma', 'sizeof'):
            targets = [x for x in targets if not x[1]]
        if form == 'assign' and not free:
            # a wider or as wide lvalue keeps the value, cast back
            targets = [x for x in targets if bits(x[0][1]) >= bits(t)]
        if not targets:
            return False
        lv = self.constant_place(r.choice(targets)[0], scope)
        ty = lv[1]
        if form == 'comma':
            holder[k] = ['comma', t, self.effect(lv, scope), e]
        elif form == 'sizeof':
            holder[k] = ['bin', t, '+', e, ['sizeof', t, ['expr', self.effect(lv, scope)], p.size(ty)]]
        elif form == 'assign':
            x = ['asg', ty, lv, e if ty == t else ['conv', ty, e]]
            holder[k] = x if ty == t else ['cast', t, x]
        elif form == 'compound':
            x = ['opa', ty, lv, r.choice(['+', '-', '*', '&', '|', '^']), e if ty == t else ['conv', ty, e]]
            holder[k] = x if ty == t else ['cast', t, x]
        else:
            x = ['incx', ty, lv, r.choice(['++', '--']), r.random() < 0.5]
            holder[k] = ['bin', t, r.choice(['+', '^']), e, x if ty == t else ['cast', t, x]]
        return True

    def block(self, scope, depth, n):
        out = []
        for _ in range(n):
            s = self.capped(lambda: self.statement(scope, depth), scope)
            if s is not None:
                out.append(s)
        return out

    def function(self, name, pure, pure_callees, effect_callees, like=None):
        """A function; one `like` another has its result and parameter types."""
        r = self.rng
        f = Function(name, r.choice(self.types) if pure or r.random() < 0.6 else None, pure)
        aggs, structs = list(self.program.aggs), self.struct_types()
        if like:
            f.result = like.result
            for p, pt in like.params:
                q = self.name('q' if pt.startswith(('ptr:', 'fn:')) else 'p')
                f.params.append((q, pt))
                if p in like.array_params:
                    f.array_params[q] = like.array_params[p]
        elif f.result and aggs and r.random() < 0.25:
            f.result = r.choice(aggs)
        elif f.result and self.floats and r.random() < 0.15:
            f.result = 'f32'
        tables = [v.name for v in self.program.globals if v.kind == 'ftable']
        for _ in range(0 if like else r.randint(4, 7) if self.many_args and r.random() < 0.6 else r.randint(0, 3)):
            if not pure and tables and r.random() < 0.25:
                # a pointer to a function of a table, called in the body
                f.params.append((self.name('q'), 'fn:' + r.choice(tables)))
                continue
            if not pure and r.random() < 0.6 and not any(t.startswith('ptr:') for p, t in f.params):
                target = r.choice(aggs) if aggs and r.random() < 0.4 else r.choice(self.types)
                if r.random() < 0.3:
                    # the structure of scalars or of bit fields, through the pointer
                    target = 'gs:' + r.choice([v.name for v in self.program.globals
                                               if v.kind in ('struct', 'bits') and not v.volatile])
                arrays = [v.t for v in self.program.globals if v.kind == 'array' and not v.volatile]
                if self.array_params and arrays and r.random() < 0.5:
                    target = r.choice(arrays)
                q = self.name('q')
                f.params.append((q, 'ptr:' + target))
                arrays = [v.length for v in self.program.globals if v.kind == 'array' and v.t == target and
                          not v.volatile]
                if self.array_params and arrays and r.random() < 0.7:
                    # indexed: the caller passes a place that many elements before its array's end
                    f.array_params[q] = r.randint(1, min(arrays))
            elif not pure and self.strings and r.random() < 0.2 and \
                    not any(t.startswith('ptr:rom:') for p, t in f.params):
                # a pointer to a string in program memory, indexed
                q = self.name('q')
                f.params.append((q, 'ptr:rom:c8'))
                f.array_params[q] = r.randint(1, 4)
            elif self.floats and r.random() < 0.1:
                f.params.append((self.name('p'), 'f32'))
            else:
                f.params.append((self.name('p'), r.choice(aggs) if aggs and r.random() < 0.15 else r.choice(self.types)))
        for _ in range(r.randint(1, 4)):
            f.locals.append((self.name('v'), r.choice(self.types), 0))
        if r.random() < 0.4:
            f.locals.append((self.name('w'), r.choice(self.types), r.randint(2, 4)))
        if self.floats and r.random() < 0.5:
            f.locals.append((self.name('vf'), 'f32', 0))
        if aggs and r.random() < 0.5:
            f.locals.append((self.name('vs'), r.choice(aggs), 2 if r.random() < 0.4 else 0))
        if self.program.bits and r.random() < 0.6:
            f.locals.append((self.name('lb'), r.choice(list(self.program.bits)), 0))
        if self.volatiles:
            f.volatiles = {x for x, t, n in f.locals if not n and t in TYPES and r.random() < 0.3}
        if self.local_arrays2 and r.random() < 0.5:
            t = r.choice([x for x in self.types if bits(x) <= 16] if r.random() < 0.7 else self.types)
            f.locals2.append((self.name('w'), t, r.randint(2, 3), r.randint(2, 3)))
        if self.struct_pointers and aggs and r.random() < 0.6:
            x, t = self.name('ls'), r.choice(aggs)
            f.spointers.append((x, t))
            scope = Scope(self.program, f, [], [])
            if self.element_arrays(scope, t, 1) and r.random() < 0.6:
                # indexed: ls[i], (ls + i)->m
                f.sroom[x] = r.randint(1, max(n for name, where, n in self.element_arrays(scope, t, 1)))
        if self.program.enums and r.random() < 0.5:
            f.enum_locals.append((self.name('le'), r.choice(list(self.program.enums))))
        if not pure and tables and r.random() < 0.6:
            f.fpointers.append((self.name('lf'), r.choice(tables)))
        # not into the access bank: krcc-traditional's difference of a
        # pointer to banked data and a near array is refused (1143)
        arrays = [v for v in self.program.globals if v.kind == 'array' and not v.near and not v.volatile or
                  v.kind == 'rom']
        if self.local_pointers and arrays and r.random() < 0.6:
            v = r.choice(arrays)
            f.pointers.append((self.name('lp'), v.t, v.name))
        if not pure and self.statics:
            for _ in range(r.randint(1, 2)):
                t = r.choice(self.types)
                if aggs and r.random() < 0.25:
                    # a structure or union, which keeps its members across calls
                    t = r.choice(aggs)
                    f.statics.append((self.name('ss'), t, self.agg_init(t)))
                elif r.random() < 0.3:
                    f.statics.append((self.name('sa'), t, [self.constant(t) for _ in range(r.randint(2, 4))]))
                else:
                    f.statics.append((self.name('sv'), t, self.constant(t)))
        scope = Scope(self.program, f, pure_callees, effect_callees)
        # every local is assigned before anything reads it, the pointers first
        # an enumeration local takes one of its enumerators first
        assigned = [['set', ['el', 's16', x], ['enumc', 's16'] + list(r.choice(self.program.enums[tag])[:2])]
                    for x, tag in f.enum_locals]
        local_names = {y for y, yt, yn in f.locals} | {y for y, yt, n, m in f.locals2}
        for k, (x, table) in enumerate(f.fpointers):
            scope.unassigned = local_names | {y for y, yt in f.spointers} | {y for y, yt, ya in f.pointers} | \
                {y for y, yt in f.fpointers[k:]}
            assigned.append(['fpset', x, self.function_argument(table, scope)])
        for k, (x, t) in enumerate(f.spointers):
            scope.unassigned = local_names | {y for y, yt in f.spointers[k:]} | {y for y, yt, ya in f.pointers}
            assigned.append(['sptr', x, self.sptr_target(x, t, scope)])
        for k, (x, t, array) in enumerate(f.pointers):
            scope.unassigned = local_names | {y for y, yt, ya in f.pointers[k:]}
            assigned.append(['pset', x, self.index(self.program.var(array).length, scope, 1), r.random() < 0.5])
        for k, (x, t, n) in enumerate(f.locals):
            scope.unassigned = {y for y, yt, yn in f.locals[k:]} | {y for y, yt, n, m in f.locals2}
            if is_bits(t):
                for m, mt, w in self.program.bits[t]:
                    assigned.append(['set', ['lbf', mt, x, m], self.expr(mt, 1, scope)])
                continue
            for i in range(n or 1):
                if is_agg(t):
                    lv = ['sm', t, x, 'la' if n else 'l', ['const', 'u8', i] if n else None, []]
                    if r.random() < 0.3:
                        assigned.append(['set', lv, self.agg_value(t, 1, scope)])
                        continue
                    paths = self.program.element_paths(t)
                    if t.startswith('union:'):
                        # the first member, whole
                        paths = [(path, lt) for path, lt in paths if path[0] == paths[0][0][0]]
                    for path, lt in paths:
                        assigned.append(['set', ['sm', lt] + lv[2:5] + [path], self.expr(lt, 1, scope)])
                    continue
                lv = ['la', t, x, ['const', 'u8', i]] if n else ['l', t, x]
                e = self.expr(t, 1, scope)
                assigned.append(['set', lv, e])
        for k, (x, t, rows, columns) in enumerate(f.locals2):
            scope.unassigned = {y for y, yt, n, m in f.locals2[k:]}
            for i in range(rows * columns):
                lv = ['la2', t, x, ['const', 'u8', i // columns], ['const', 'u8', i % columns]]
                assigned.append(['set', lv, self.expr(t, 1, scope)])
        scope.unassigned = set()
        f.body = assigned
        f.prologue = len(assigned)
        return f, scope

    def finish(self, f, scope, statements):
        f.body += self.block(scope, 0, statements)
        if f.result is not None:
            f.body.append(self.capped(lambda: ['return', self.argument(f.result, 0, scope)], scope))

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
        self.make_aggs()
        pure, effect = [], []
        for _ in range(r.randint(0, 3) if not self.fn_tables else r.randint(1, 4)):
            alike = [g for g in pure if g.result in INT_TYPES]
            like = r.choice(alike) if self.fn_tables and alike and r.random() < 0.6 else None
            f, scope = self.function(self.name('pf'), True, list(pure), [], like)
            self.finish(f, scope, r.randint(1, 3))
            pure.append(f)
            self.point_to(f)
        if recursion:
            rec = self.recursive(list(pure))
            pure.append(rec)
        if self.fn_tables:
            self.make_tables(pure)
        for _ in range(r.randint(1, 3)):
            like = r.choice(effect) if self.fn_tables and effect and r.random() < 0.5 else None
            f, scope = self.function(self.name('ef'), False, list(pure), list(effect), like)
            self.finish(f, scope, r.randint(2, 6))
            effect.append(f)
            self.point_to(f)
        if self.fn_tables:
            # (called only from run, which comes after them all)
            self.make_tables(effect)
        if self.big_frame:
            f, scope = self.function(self.name('ef'), False, [], [])
            self.finish(f, scope, r.randint(1, 3))
            self.fill_frame(f, scope)
            effect.append(f)
        run = Function('run', None, False)
        run.locals = [(self.name('v'), r.choice(self.types), 0) for _ in range(2)]
        scope = Scope(self.program, run, pure, effect)
        run.body = [['set', ['l', t, x], self.expr(t, 1, scope)] for x, t, n in run.locals]
        run.body += self.block(scope, 0, r.randint(4, 8))
        for g in effect:
            run.body.append(self.call_statement(g, scope))
        self.program.functions = pure + effect + [run]
        # a recursive call's depth is kept small by its argument
        for fn in self.program.functions:
            bound_recursion(fn.body)
        return self.program

    def call_statement(self, g, scope):
        """A call of effect function g as a statement of its own."""
        return self.capped(
            lambda: ['call', g.name, [self.call_argument(pt, scope, len(g.params), g.array_params.get(p))
                                      for p, pt in g.params], None] + self.call_tail(g, scope, 1), scope)

    def add_interrupt(self, main, tries=4):
        """main's program with an interrupt service routine, drawn again
        while the program leaves the subset; main's as it is when none fits,
        so that main's side is the program its seed makes without one."""
        for _ in range(tries):
            program = copy.deepcopy(main)
            self.make_interrupt(program)
            try:
                finish_checks(program)
                return program
            except (Undefined, Budget):
                pass
        return main

    def make_interrupt(self, main):
        """Puts an interrupt service routine into main's program: its
        globals, structure types and functions are made as main's are, on a
        program of their own that is then merged, so that it shares nothing
        with main but the volatile count of its runs (main waits for it,
        then checks the routine's globals too). No global of its own is in
        the access bank, whose values main sets after the routine may have
        run."""
        saved = self.program, self.rng, self.pointer_of, self.inner_structs
        r = self.rng = self.interrupt_rng
        self.program, self.pointer_of, self.inner_structs, self.near = Program(), {}, [], False
        try:
            self.make_globals()
            self.make_aggs()
            calls = r.random() < 0.5
            pure, effect = [], []
            for _ in range(r.randint(0, 2) if calls else 0):
                f, scope = self.function(self.name('ipf'), True, list(pure), [])
                self.finish(f, scope, r.randint(1, 3))
                pure.append(f)
                self.point_to(f)
            if self.fn_tables:
                self.make_tables(pure)
            for _ in range(r.randint(1, 2) if calls else 0):
                f, scope = self.function(self.name('ief'), False, list(pure), list(effect))
                self.finish(f, scope, r.randint(1, 4))
                effect.append(f)
                self.point_to(f)
            if self.fn_tables:
                self.make_tables(effect)
            isr = Function(self.name('isr'), None, False)
            isr.locals = [(self.name('v'), r.choice(self.types), 0) for _ in range(r.choice([0, 1, 2, 3]))]
            if self.floats and r.random() < 0.4:
                isr.locals.append((self.name('vf'), 'f32', 0))
            scope = Scope(self.program, isr, pure, effect)
            isr.body = [['set', ['l', t, x], self.expr(t, 1, scope)] for x, t, n in isr.locals]
            isr.body += self.block(scope, 0, r.randint(2, 7))
            for g in effect:
                isr.body.append(self.call_statement(g, scope))
            for fn in pure + effect + [isr]:
                bound_recursion(fn.body)
            # counted first, as an early return may end the routine
            count = Var(self.name('runs'), 'u8', 'scalar')
            count.init, count.volatile = [0], True
            self.program.globals.append(count)
            isr.body.insert(0, ['inc', ['g', 'u8', count.name], '++', False])
            part = self.program
        finally:
            self.program, self.rng, self.pointer_of, self.inner_structs = saved
            self.near = True
        # now and then the pragma saves some of main's globals too, which the
        # routine leaves as they are: the copies must come back unchanged
        save, saved_bytes = [], 0
        if r.random() < 0.3:
            if any(v.near for v in main.globals) and r.random() < 0.3:
                save.append('section("fast_globals")')
                saved_bytes += sum(main.size(v.t) * (v.length or 1) if v.t else len(v.members)
                                   for v in main.globals if v.near)
            candidates = [v for v in main.globals if v.kind in ('scalar', 'array') and not v.near]
            for v in r.sample(candidates, min(len(candidates), r.randint(0, 2))):
                save.append(v.name)
                saved_bytes += main.size(v.t) * (v.length or 1)
        main.globals += part.globals
        main.aggs.update(part.aggs)
        main.bits.update(part.bits)
        main.enums.update(part.enums)
        main.functions += pure + effect + [isr]
        main.interrupt = Interrupt(isr.name, r.random() < 0.4, count.name, save,
                                   INTERRUPT_CONTEXT + saved_bytes + INTERRUPT_CALL_CONTEXT * bool(effect or pure),
                                   globals_=[v.name for v in part.globals])

    def make_tables(self, functions):
        """Tables of pointers to functions of one signature (an integer
        result or none), of two to four elements."""
        r, groups = self.rng, {}
        for f in functions:
            if (f.result in INT_TYPES or f.result is None) and not f.recursive:
                signature = tuple((pt, f.array_params.get(p)) for p, pt in f.params)
                groups.setdefault((f.result, signature), []).append(f.name)
        for names in groups.values():
            if len(names) > 1 or r.random() < 0.3:
                v = Var(self.name('ft'), None, 'ftable', length=r.randint(2, 4))
                v.target = [r.choice(names) for _ in range(v.length)]
                self.program.globals.append(v)

    def function_argument(self, table, scope):
        """['fnarg', table, source]: a table's element at a computed index,
        one of its functions by name, or a local or parameter that points
        to one."""
        r, f, v = self.rng, scope.f, self.program.var(table)
        pointers = [x for x, t in f.fpointers if t == table and x not in scope.unassigned]
        pointers += [p for p, pt in f.params if pt == 'fn:' + table]
        k = r.random()
        if k < 0.5:
            return ['fnarg', table, ['ft', self.index(v.length, scope, 2)]]
        if k < 0.75 or not pointers:
            return ['fnarg', table, ['name', r.choice(v.target)]]
        return ['fnarg', table, ['lf', r.choice(pointers)]]

    def call_tail(self, f, scope, depth):
        """How a call of f goes: through a table of functions like f, a
        local or parameter pointing to one of them, or as through_pointer
        has it. Through a pointer the function called may be another one of
        the table's, which takes the same arguments."""
        r = self.rng
        tables = [v for v in self.program.globals if v.kind == 'ftable' and f.name in v.target]
        if tables and r.random() < 0.6:
            v = r.choice(tables)
            ways = [['lf', x] for x, t in scope.f.fpointers if t == v.name and x not in scope.unassigned]
            ways += [['lf', p] for p, pt in scope.f.params if pt == 'fn:' + v.name]
            if not ways or r.random() < 0.4:
                return [['ft', v.name, self.index(v.length, scope, depth + 1)]]
            return [r.choice(ways)]
        return self.through_pointer(f)

    def through_pointer(self, f):
        """[the global pointer to f] now and then where there is one, else []."""
        if f.name in self.pointer_of and self.rng.random() < 0.6:
            return [self.pointer_of[f.name]]
        return []

    def point_to(self, f):
        """Now and then a global pointer to f, for calls through it; less
        often to one with parameters, whose program leaves out static frames."""
        if f.params and self.rng.random() < 0.6:
            return
        if self.function_pointers and self.rng.random() < 0.6:
            v = Var(self.name('fp'), f.result, 'fptr', target=f.name)
            self.program.globals.append(v)
            self.pointer_of[f.name] = v.name

    def fill_frame(self, f, scope):
        """Fills f's frame to the limit with a local array that a loop
        assigns, and uses it in a few statements more."""
        r = self.rng
        counter = self.name('i')
        f.counters.append(counter)
        room = FRAME_LIMIT - self.program.frame_bytes(f)
        if room < 1:
            return
        t = r.choice([x for x in self.types if bits(x) // 8 <= room])
        n = room // (bits(t) // 8)
        value = self.expr(t, 1, scope)
        name = self.name('w')
        fill = [['for', counter, n, [['set', ['la', t, name, ['read', 'u8', ['l', 'u8', counter]]], value]]]]
        f.locals.append((name, t, n))
        for _ in range(room - n * (bits(t) // 8)):
            x = self.name('v')
            f.locals.append((x, 'u8', 0))
            fill.append(['set', ['l', 'u8', x], ['const', 'u8', self.constant('u8')]])
        f.body[f.prologue:f.prologue] = fill
        # straight-line statements: no loop counters beyond the limit
        more = self.block(scope, 2, r.randint(2, 4))
        at = len(f.body) - 1 if f.result is not None else len(f.body)
        f.body[at:at] = more

    def call_argument(self, pt, scope, count=1, room=None):
        """An argument of a parameter of type pt, simpler where there are
        many (the temporaries of all of them are live until the call); a
        pointer parameter that is indexed up to `room` gets a place in an
        array that many elements before its end."""
        depth = 1 if count <= 3 else self.max_depth - 1
        r = self.rng
        if pt.startswith('fn:'):
            return self.function_argument(pt[3:], scope)
        if pt.startswith('ptr:rom:'):
            # a string in program memory, or a literal, at least room - 1
            # characters before its terminating zero
            strings = [v for v in self.program.globals if v.kind == 'rom' and v.string and v.length >= room]
            if strings and r.random() < 0.4:
                v = r.choice(strings)
                return ['addr', 'c8', ['rom', 'c8', v.name, ['const', 'u8', r.randint(0, v.length - room)]]]
            text = self.string_text()
            while len(text) + 1 < room:
                text += self.string_text()
            v = Var(self.name('lit'), 'c8', 'romlit', length=len(text) + 1)
            v.init = text + [0]
            self.program.globals.append(v)
            return ['addr', 'c8', ['lit', 'c8', v.name, ['const', 'u8', r.randint(0, v.length - room)], tuple(text)]]
        if room:
            v = self.rng.choice([v for v in self.program.globals
                                 if v.kind == 'array' and v.t == pt[4:] and v.length >= room and not v.volatile])
            return ['addr', v.t, ['ga', v.t, v.name, ['const', 'u8', self.rng.randint(0, v.length - room)]]]
        if pt.startswith('ptr:') and is_agg(pt[4:]):
            lv = self.rng.choice(self.agg_objects(scope, pt[4:], True))
            if lv[3] in ('ga', 'la', 'pi', 'pe'):
                lv = lv[:4] + [['const', 'u8', self.rng.randrange(self.length(lv, scope))]] + lv[5:]
            return ['addr', pt[4:], lv]
        if is_agg(pt):
            return self.agg_value(pt, depth, scope)
        if pt.startswith('ptr:gs:'):
            return ['addr', pt[4:], ['g', None, pt[7:]]]
        if pt.startswith('ptr:'):
            t = pt[4:]
            targets = [lv for lv in self.writable_globals() + self.lvalues(scope, 'local')
                       if lv[1] == t and lv[0] in ('g', 'ga', 'ga2', 'm', 'l', 'la', 'la2', 'sm') and
                       not self.is_volatile(lv, scope.f)]
            if not targets:
                x = self.name('v')
                scope.f.locals.append((x, t, 0))
                scope.f.body.insert(0, ['set', ['l', t, x], ['const', t, self.constant(t)]])
                targets = [['l', t, x]]
            lv = self.rng.choice(targets)
            if lv[0] in ('ga', 'la'):
                lv = lv[:3] + [['const', 'u8', 0]]
            elif lv[0] == 'ga2':
                v = self.program.var(lv[2])
                lv = lv[:3] + [['const', 'u8', self.rng.randrange(v.rows)],
                               ['const', 'u8', self.rng.randrange(v.length // v.rows)]]
            elif lv[0] == 'la2':
                rows, columns = [(n, m) for x, xt, n, m in scope.f.locals2 if x == lv[2]][0]
                lv = lv[:3] + [['const', 'u8', self.rng.randrange(rows)], ['const', 'u8', self.rng.randrange(columns)]]
            elif lv[0] == 'sm':
                if lv[3] in ('ga', 'la'):
                    lv = lv[:4] + [['const', 'u8', self.rng.randrange(self.length(lv, scope))]] + lv[5:]
                lv = lv[:5] + [s_path_at(lv[5], self.rng.randrange(s_path_length(lv[5])))]
            return ['addr', t, lv]
        return self.converted(pt, depth, scope)


def s_lvalue_class(program, lv, f):
    """Where an lvalue's object lies and how it is reached; a global in the
    access bank or in another bank is a class of its own."""
    if lv[0] in ('g', 'ga', 'ga2', 'm', 'bf') or lv[0] == 'sm' and lv[3] in ('g', 'ga'):
        v = program.var(lv[2])
        place = ':near' if v.near else ':far' if v.far else ''
        return (lv[0] + ':' + lv[3] if lv[0] == 'sm' else lv[0]) + place
    if lv[0] == 'sm':
        return lv[0] + ':' + lv[3]
    if lv[0] in ('l', 'dp') and any(p == lv[2] for p, t in f.params):
        return lv[0] + ':parameter'
    return lv[0]


OPERATIONS = ('bin', 'cmp', 'not', 'neg', 'com', 'logic', 'cond', 'call', 'callm', 'pcmp', 'pdiff', 'lpcmp', 'lpdiff',
              'comma', 'str', 'asg', 'opa', 'incx')


def s_weight(s):
    """The operations in a statement's own expressions (not in the
    statements nested in it)."""
    if s[0] in ('for', 'while', 'do'):
        s = s[2:3]
    elif s[0] in ('if', 'switch', 'skip'):
        s = s[1:3] if s[0] != 'skip' else s[1:2]
    elif s[0] == 'gdo':
        s = []

    def count(node):
        if not isinstance(node, list):
            return 0
        return (1 if node and node[0] in OPERATIONS and len(node) > 2 and node[1] in TYPES else 0) + \
            sum(count(x) for x in node)
    return count(s)


EXPRESSIONS = OPERATIONS + ('const', 'read', 'cast', 'conv', 'sizeof', 'enumc')


def s_events(program, s):
    """What statement s's own expressions (not those of the statements in
    it) hold, in order: ('expr', holder, index, free, left) for each
    expression holder[index], free True where any value of it keeps the
    program defined (not an index, a count, a divisor, a mask's constant,
    a float's part), False where only its value does, None where it may not
    change at all (the operands of a one-bit field's compare with 1, a
    count computed once); ('read', lvalue, left), ('write', lvalue, left)
    of a side effect, ('call', None, left) where a call reads what it may;
    and the statement's own lvalue, ('target', lvalue, 0) that it stores
    to, or ('touch', lvalue, 0) that it reads and writes. left counts the
    commas whose left operand holds the event."""
    out = []

    def lvalue(lv, left, free):
        if lv[0] == 'pun':
            lv = lv[2]
        if lv[0] == 'lit':
            # (a place in a string literal is written with its constant)
            return
        slots = [(lv, 4)] + [(lv[5], k) for k in range(len(lv[5]))] if lv[0] == 'sm' else \
            [(lv, k) for k in range(3, len(lv))]
        for holder, k in slots:
            x = holder[k]
            if isinstance(x, list) and x and x[0] in EXPRESSIONS:
                expr(holder, k, free and False, left)

    def argument(holder, k, left, free):
        a = holder[k]
        if a[0] == 'addr':
            lvalue(a[2], left, free)
        elif a[0] == 'fnarg':
            if a[2][0] == 'ft':
                expr(a[2], 1, free and False, left)
        else:
            expr(holder, k, free, left)

    def expr(holder, k, free, left):
        e = holder[k]
        kind, t = e[0], e[1]
        out.append(('expr', holder, k, free, left))
        if kind == 'sizeof':
            return
        sub = free and False     # a part whose value matters
        if t == 'f32':
            free = sub
        if kind == 'read':
            out.append(('read', e[2], left))
            lvalue(e[2], left, free)
        elif kind in ('cast', 'conv'):
            expr(e, 2, free if e[2][1] in INT_TYPES else sub, left)
        elif kind == 'bin':
            # the operand of a mask, a modulus or an or with a constant may
            # be anything: the operation bounds it as before
            masked = e[2] in ('&', '|', '%') and e[4][0] == 'const' and t != 'f32' and free is not None
            expr(e, 3, True if masked else free, left)
            expr(e, 4, free if e[2] in ('+', '-', '*', '&', '|', '^') and not masked else sub, left)
        elif kind == 'cmp':
            if e[2] in ('==', '!=') and (s_one_bit_field(program, e[3]) and s_is_one(e[4]) or
                                         s_one_bit_field(program, e[4]) and s_is_one(e[3])):
                free = sub = None
            for i in (3, 4):
                expr(e, i, sub if sub is None or e[3][1] == 'f32' else True, left)
        elif kind == 'not':
            expr(e, 2, sub if sub is None or e[2][1] == 'f32' else True, left)
        elif kind in ('neg', 'com'):
            expr(e, 2, free, left)
        elif kind == 'logic':
            for i in (3, 4):
                expr(e, i, sub if sub is None or e[i][1] == 'f32' else True, left)
        elif kind == 'cond':
            expr(e, 2, sub if sub is None or e[2][1] == 'f32' else True, left)
            expr(e, 3, free, left)
            expr(e, 4, free, left)
        elif kind == 'comma':
            expr(e, 2, sub if sub is None or e[2][1] == 'f32' else True, left + 1)
            expr(e, 3, free, left)
        elif kind in SIDE_EFFECTS:
            lvalue(e[2], left, free)
            out.append(('write', e[2], left))
            if kind == 'asg':
                expr(e, 3, free, left)
            elif kind == 'opa':
                expr(e, 4, sub if e[3] in ('<<', '>>') else free, left)
        elif kind in ('call', 'callm'):
            out.append(('call', None, left))
            for i in range(len(e[3])):
                argument(e[3], i, left, True if sub is not None else None)
            if kind == 'callm':
                lvalue(['sm', t, None, None, None, e[4]], left, free)
            elif e[4:] and isinstance(e[4], list) and e[4][0] == 'ft':
                expr(e[4], 2, sub, left)
        elif kind == 'lpcmp':
            expr(e, 4, sub, left)
        elif kind in ('pcmp', 'pdiff'):
            expr(e, 4, sub, left)
            expr(e, 5, sub, left)
        elif kind == 'str':
            expr(e, 3, sub, left)

    kind = s[0]
    if kind == 'set':
        out.append(('target', s[1], 0))
        lvalue(s[1], 0, False)
        # an enumeration's variable is set only to enumerators
        expr(s, 2, None if s[1][0] in ('eg', 'el') else True, 0)
    elif kind == 'op':
        out.append(('touch', s[1], 0))
        lvalue(s[1], 0, False)
        expr(s, 3, s[2] not in ('/', '%', '<<', '>>') and s[1][1] != 'f32', 0)
    elif kind in ('inc', 'take'):
        out.append(('touch', s[1 if kind == 'inc' else 2], 0))
        if kind == 'take':
            out.append(('target', ['l', None, s[1]], 0))
        lvalue(s[1 if kind == 'inc' else 2], 0, False)
    elif kind in ('if', 'skip'):
        expr(s, 1, True, 0)
    elif kind in ('for', 'while', 'do') and not isinstance(s[2], int):
        # (a while or do loop's count is computed before its counter is set)
        expr(s, 2, False if kind == 'for' else None, 0)
    elif kind == 'switch':
        expr(s, 2, True, 0)
    elif kind == 'call':
        if s[3] is not None:
            out.append(('target', ['l', None, s[3]], 0))
        if s[4:] and isinstance(s[4], list) and s[4][0] == 'ft':
            expr(s[4], 2, False, 0)
        for i in range(len(s[2])):
            argument(s[2], i, 0, True)
    elif kind == 'return' and s[1] is not None:
        expr(s, 1, True, 0)
    elif kind == 'pset':
        expr(s, 2, False, 0)
    elif kind == 'sptr':
        lvalue(s[2], 0, False)
    elif kind == 'fpset':
        argument(s, 2, 0, False)
    return out


def s_one_bit_field(program, e):
    while e[0] == 'cast':
        e = e[2]
    return e[0] == 'read' and field_width(program, e[2]) == 1


def s_constant_place(lv):
    """Every index in lv is a constant."""
    if lv[0] == 'pun':
        lv = lv[2]
    parts = [lv[4]] + list(lv[5]) if lv[0] == 'sm' else lv[3:]
    return all(not isinstance(x, list) or x[0] == 'const' for x in parts)


def s_static_key(program, f, lv):
    """The object lv names as far as the code shows: a tuple that is a
    prefix of the key of each object within it; ('?g',) for what a
    pointer parameter reaches (a global, or a local of a caller), ('?',)
    for what a local pointer to a structure does (also one of f's)."""
    kind = lv[0]

    def at(x):
        return (x[2],) if isinstance(x, list) and x[0] == 'const' else None
    if kind == 'pun':
        return s_static_key(program, f, lv[2])
    if kind in ('g', 'eg'):
        return ('g', lv[2])
    if kind in ('l', 'el'):
        return ('l', lv[2])
    if kind == 'sl':
        return ('s', lv[2])
    if kind in ('sla', 'ga', 'rom', 'lit', 'la'):
        return ({'sla': 's', 'la': 'l'}.get(kind, 'ga'), lv[2]) + (at(lv[3]) or ())
    if kind in ('ga2', 'la2'):
        i, j = at(lv[3]), at(lv[4])
        return ('ga' if kind == 'ga2' else 'l', lv[2]) + ((i + j if j else i) if i else ())
    if kind in ('m', 'bf', 'rs'):
        return ('m', lv[2], lv[3])
    if kind in ('bp', 'rq'):
        return ('m', program.var(lv[2]).target[2], lv[3])
    if kind == 'qp':
        return ('m', local_type(f, lv[2])[7:], lv[3])
    params = [p for p, pt in f.params]
    if kind in ('dp', 'qa', 'qs') and lv[2] in params:
        return ('?g',)
    if kind == 'dp':
        return s_static_key(program, f, program.var(lv[2]).target)
    if kind == 'dpp':
        return s_static_key(program, f, program.var(program.var(lv[2]).target).target)
    if kind in ('pi', 'pa', 'ppi'):
        v = program.var(lv[2])
        target = program.var(v.target).target if kind == 'ppi' else v.target
        i = at(lv[3])
        return ('ga', target[2]) + ((target[3][2] + i[0],) if i else ())
    if kind in ('rp', 'rpa'):
        return ('ga', program.var(lv[2]).target[2])
    if kind in ('lpd', 'lps'):
        return ('ga', [a for x, t, a in f.pointers if x == lv[2]][0])
    if kind != 'sm':
        return ('?',)
    t, name, where, index, path = lv[1:6]
    if where in ('g', 'ga', 'gp'):
        v = program.var(name)
        ot = v.t
        if where == 'gp':
            key = s_static_key(program, f, v.target)
        elif where == 'ga':
            if not at(index):
                return ('ga', name)
            key = ('ga', name) + at(index)
        else:
            key = ('g', name)
    elif where in ('l', 'la', 's'):
        ot = local_type(f, name)
        key = ('s' if where == 's' else 'l', name)
        if where == 'la':
            if not at(index):
                return key
            key += at(index)
    else:
        return ('?g',) if where == 'pp' and name in params else ('?',)
    for m in path:
        if is_array(ot):
            length, ot = array_of(ot)
            if not at(m):
                return key
            key += at(m)
        elif ot.startswith('union:'):
            return key
        else:
            key += (m,)
            ot = program.aggs[ot].member(m)
    return key


def s_may_overlap(a, b):
    """Whether the objects of two static keys may overlap."""
    if a == ('?',) or b == ('?',):
        return True
    if a == ('?g',) or b == ('?g',):
        return (b if a == ('?g',) else a)[0] in ('g', 'ga', 'm', '?g')
    return s_overlap(a, b)


def s_well_defined(program, f, s):
    """Whether statement s's side effects keep its meaning, as far as its
    code shows: none writes an object that another writes, or that is read
    anywhere in the statement (a call may read any global), or that the
    statement stores to, but in the left operand of a comma."""
    reads, writes, targets = [], [], []
    for event in s_events(program, s):
        kind, lv, left = event[0], event[1], event[-1]
        if kind == 'read':
            reads.append(s_static_key(program, f, lv))
        elif kind == 'call':
            reads.append(('?g',))
        elif kind == 'touch':
            reads.append(s_static_key(program, f, lv))
        elif kind == 'target':
            targets.append(s_static_key(program, f, lv))
        elif kind == 'write':
            writes.append((s_static_key(program, f, lv), left))
    for i, (key, left) in enumerate(writes):
        if any(s_may_overlap(key, x) for x in reads) or any(s_may_overlap(key, x) for x, y in writes[i + 1:]):
            return False
        if not left and any(s_may_overlap(key, x) for x in targets):
            return False
    return True


def s_volatile(program, f, lv):
    """lv is volatile: a volatile scalar, array element or structure, also
    through a pointer."""
    kind = lv[0]
    if kind == 'l':
        return lv[2] in f.volatiles
    if kind in ('g', 'ga', 'm', 'bf'):
        return program.var(lv[2]).volatile
    if kind == 'bp':
        return program.var(program.var(lv[2]).target[2]).volatile
    if kind in ('dp', 'pi', 'pa') and lv[2] not in [p for p, pt in f.params]:
        target = program.var(lv[2]).target
        return s_volatile(program, f, target)
    if kind in ('dpp', 'ppi'):
        return s_volatile(program, f, program.var(program.var(lv[2]).target).target)
    return False


def has_side_effects(program):
    """Whether an expression of the program has a side effect."""
    def walk(node):
        return isinstance(node, list) and (bool(node) and node[0] in SIDE_EFFECTS or any(walk(x) for x in node))
    return any(walk(f.body) for f in program.functions)


def bound_recursion(node):
    """Depth arguments of recursive calls from outside become 0..3."""
    if isinstance(node, tuple):  # a switch case: (value, statements, ...)
        for x in node:
            bound_recursion(x)
    elif isinstance(node, list):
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
        elif v.kind == 'enumvar':
            out.append((['eg', v.t, v.name], v.t, 0))
        elif v.kind == 'array':
            out += [(['ga', v.t, v.name, ['const', 'u8', i]], v.t, 0) for i in range(v.length)]
        elif v.kind == 'array2':
            columns = v.length // v.rows
            out += [(['ga2', v.t, v.name, ['const', 'u8', i // columns], ['const', 'u8', i % columns]], v.t, 0)
                    for i in range(v.length)]
        elif v.kind in ('struct', 'bits'):
            out += [(['m' if v.kind == 'struct' else 'bf', mt, v.name, m], mt, w) for m, mt, w in v.members]
        elif v.kind == 'agg':
            paths = program.defined_paths(v.t)
            for i in range(v.length or 1):
                index = ['const', 'u8', i] if v.length else None
                out += [(['sm', lt, v.name, 'ga' if v.length else 'g', index, path], lt, 0) for path, lt in paths]
    return out


def finish_checks(program, budget=6000):
    """Fills in the expected values; raises Undefined or Budget."""
    program.checks = [(lv, t, w, 0) for lv, t, w in checks_of(program)]
    values = run_model(program, budget)
    PLAIN_CHAR.signed = False
    try:
        unsigned_values = run_model(program, budget)
    finally:
        PLAIN_CHAR.signed = True
    program.checks = [(lv, t, w, value) for (lv, t, w, _), value in zip(program.checks, values)]
    program.unsigned_char_values = None if unsigned_values == values else unsigned_values


def generate(seed, wide=True):
    """The program of `seed` (with 24-bit types unless wide is False)."""
    attempt = 0
    while True:
        rng = random.Random('%s/%d' % (seed, attempt))
        g = Generator(rng.getrandbits(64), wide)
        program = g.generate(recursion=rng.random() < 0.15)
        try:
            finish_checks(program)
        except (Undefined, Budget):
            attempt += 1
            continue
        return g.add_interrupt(program) if g.interrupt else program
