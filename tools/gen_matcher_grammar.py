"""Reading and checking an instruction-selection grammar for gen_matcher.py.

A grammar is a main rule file with include files. Lines:

    # comment                      (also after a rule, from " #")
    %include FILE                  another rule file, relative to this one
    %nonterm N NAME                nonterminal N (declared in order from 1);
                                   its rules, its chain rules and the width
                                   of its rule field follow from the rule
                                   lines, and the census reports them
    %const NAME VALUE              a named integer for test arguments
    %test NAME(KIND,...)           a cost test; KIND is path or int
    %header FILE                   a header (from the include root) that the
                                   generated actions include
    %kind NAME WORD[=C++]...       the words an argument of kind NAME may be,
                                   each standing for itself or for the C++
                                   text given ("int" and "bool" among them
                                   admit any integer and true or false);
                                   repeated lines add words
    %enum NAME MEMBER...           the kind NAME whose words are the members
                                   of the C++ enum NAME: MEMBER stands for
                                   NAME::MEMBER
    %place PLACE NT...             the nonterminals NT (names, "*" matching
                                   any run of characters) whose values lie
                                   at PLACE, a word of the kind okr_place;
                                   each NT names some nonterminal, and no
                                   nonterminal has two places
    %reach KIND WORD NT...         the nonterminals NT (as for %place), each
                                   with a place, whose bytes are reached as
                                   WORD, a word of KIND; no nonterminal has
                                   two reaches
    %family NAME(KIND,...)         an action family: the C++ entry point NAME,
                                   called with the arguments of a rule's
                                   action; KIND is node (the node being
                                   reduced, first only), rule (the rule's
                                   number, not written in the action; also
                                   in a row), int,
                                   bool, a %kind, or {KIND,...} for a braced
                                   row whose trailing kinds marked ? may be
                                   left out ({} stands for the row's
                                   value-initialised default); okr_place@N
                                   is a place that is operand N's as a rule
                                   (see below)
    %hook NAME                     a rule action written in C++: the function
                                   int NAME(pcodell_t *) that a %header
                                   declares, for a rule whose code fits no
                                   family; every hook serves some rule
    NUMBER LHS: PATTERN COST [TEST [else|plus PENALTY]] [ACTION...]
                                   (a chain rule's test may name only ".")

An ACTION is "=> FAMILY(ARG,...)" for pass 2, "0=> ..." and "1=> ..." for
passes 0 and 1: the generated _action_P_rule_N calls the family with them.
A grammar built beside a partner grammar may name the partner's families
and hooks too (with the partner's kinds).
"=> hook NAME" calls the hook NAME with the node instead.

Where an argument is a place (kind okr_place), a row may name the operand
it is the place of: @1, @2 and @3 are the pattern's nonterminals in the
order they are written (the rule's kid list), @0 is the left side. The
generator puts in that nonterminal's %place, which it must have. A family
marks a place field okr_place@N where the field is operand N's place in
its rules; a place such a field writes by hand in a rule whose pattern has
that many nonterminals must be operand N's, if operand N has a place, so a
row that names the wrong place fails the build. A place that differs from
operand N's on purpose is marked so: "banked!" (and then must differ).

A field whose kind is some nonterminal's reach kind (%reach) follows a place
field in its row and is that place's reach. Where the place is an operand's
(named @N, or written by hand as operand N's) and the operand has a reach,
a row that leaves the reach out gets the operand's; a row that writes it
must write another, so a reach restated fails the build.

A pattern is a nonterminal, an operator, or OPERATOR(PATTERN[,PATTERN]).
A test is one or more TEST(ARG,...) joined by "&"; a path argument names a
position of the pattern from its root: "." the root, then L and R steps.
"else P" puts P in place of COST when the test fails; "plus P" adds P.
"""

import os
import re


class GrammarError(Exception):
    """A fault in the grammar or the operator file; the message names the line."""


class Nonterm:
    def __init__(self, number, name, where):
        self.number = number
        self.name = name
        self.where = where
        self.rules = []       # rules with this left side, ascending
        self.chains_from = []  # chain rules whose pattern is this, descending
        self.field = None     # (word, shift, width) in match_state::rule


class Pattern:
    """One node of a rule pattern: an operator with kids, or a nonterminal."""

    def __init__(self, name, kids, is_op):
        self.name = name
        self.kids = kids
        self.is_op = is_op

    def text(self):
        if not self.kids:
            return self.name
        return "%s(%s)" % (self.name, ",".join(k.text() for k in self.kids))


class Term:
    """One test of a rule's dynamic cost with its arguments."""

    def __init__(self, name, args):
        self.name = name
        self.args = args  # ("path", "LR") or ("int", value)


class Rule:
    def __init__(self, number, lhs, pattern, cost, terms, mode, penalty, where):
        self.number = number
        self.lhs = lhs
        self.pattern = pattern
        self.cost = cost
        self.terms = terms
        self.mode = mode        # "", "else" or "plus"
        self.penalty = penalty
        self.where = where
        self.test_text = ""  # the test as written, "" for none
        self.actions = {}  # pass -> Call written on the rule line
        self.action_texts = []
        self.checks = []   # (path, operator number) in pre-order, below the root
        self.leaves = []   # (path, nonterminal) in pre-order
        self.position = 0  # index in the decode table of the left side

    @property
    def kind(self):
        if not self.pattern.is_op:
            return "chain"
        return "leaf" if not self.pattern.kids else "tree"

    def text(self):
        return "%s: %s" % (self.lhs.name, self.pattern.text())


class Family:
    """An action family: its C++ entry point and the kinds of its arguments."""

    def __init__(self, name, takes_node, kinds, where):
        self.name = name
        self.takes_node = takes_node
        self.kinds = kinds  # kind names, or ("row", [(kind, optional)])
        self.where = where


class Hook(Family):
    """A rule action written in C++: a function of the node alone."""

    def __init__(self, name, where):
        super().__init__(name, True, [], where)
        self.used = False


class Call:
    """A rule's action as written on its line: a family and its arguments
    (atoms as text, rows as lists)."""

    def __init__(self, family, args, where):
        self.family = family
        self.args = args
        self.where = where
        self.partner = False  # a family of the partner grammar
        self.words = []  # the argument words, rows opened, places of @N put in and ! marks dropped

    def cxx(self, node="node"):
        def arg(a):
            return "{%s}" % ", ".join(arg(x) for x in a) if isinstance(a, list) else a
        args = ([node] if self.family.takes_node else []) + [arg(a) for a in self.args]
        return "%s(%s)" % (self.family.name, ", ".join(args))


class Operator:
    def __init__(self, number, name, kids):
        self.number = number
        self.name = name
        self.kids = kids  # 0, 1, 2, or -1 for an operator the matcher rejects


class Grammar:
    def __init__(self):
        self.operators = {}      # name -> Operator
        self.op_by_number = {}
        self.nonterms = []       # index = number - 1
        self.nt_by_name = {}
        self.consts = {}
        self.tests = {}          # name -> list of kinds
        self.rules = {}          # number -> Rule
        self.files = []
        self.headers = []        # headers of the generated actions, in order
        self.kinds = {}          # kind name -> {word: C++ text}
        self.families = {}       # name -> Family
        self.hooks = {}          # name -> Hook
        self.places = {}         # nonterminal name -> okr_place word
        self.place_lines = []    # (place, [pattern], where) of the %place lines
        self.places_named = 0     # places in rows given by their operand
        self.places_by_hand = 0   # places in rows written as words
        self.reaches = {}        # nonterminal name -> (kind, word) of its reach
        self.reach_lines = []    # (kind, word, [pattern], where) of the %reach lines
        self.reaches_given = 0   # reaches in rows given by their operand
        self.reaches_written = 0  # reaches in rows written where the operand has another


def read_operators(path, mode):
    """The operators of the operator definition file, for the build mode."""
    ops = []
    with open(path) as f:
        for lineno, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("//") or line.startswith("#"):
                continue
            m = re.fullmatch(r"LLOP\(\s*(\d+)\s*,\s*(\w+)\s*,\s*(-?\d+)\s*\)", line)
            if m:
                ops.append(Operator(int(m.group(1)), m.group(2), int(m.group(3))))
                continue
            m = re.fullmatch(r"LLOP_MODE\(\s*(\d+)\s*,\s*(\w+)\s*,\s*(\w+)\s*,\s*(-?\d+)\s*\)", line)
            if m:
                name = m.group(2) if mode == "extended" else m.group(3)
                ops.append(Operator(int(m.group(1)), name, int(m.group(4))))
                continue
            raise GrammarError("%s:%d: not an operator line: %s" % (path, lineno, line))
    if not ops:
        raise GrammarError("%s: no operators" % path)
    for i, op in enumerate(ops):
        if op.number != ops[0].number + i:
            raise GrammarError("%s: operator %s is out of number order" % (path, op.name))
        if op.kids not in (-1, 0, 1, 2):
            raise GrammarError("%s: operator %s has %d kids" % (path, op.name, op.kids))
    return ops


def parse_int(text, consts, where):
    if text in consts:
        return consts[text]
    try:
        return int(text, 0)
    except ValueError:
        raise GrammarError("%s: not a number: %s" % (where, text))


def parse_pattern(text, g, where):
    """Pattern tree of a pattern text; operators and nonterminals resolved."""
    pos = 0

    def node():
        nonlocal pos
        m = re.compile(r"\w+").match(text, pos)
        if not m:
            raise GrammarError("%s: bad pattern %s" % (where, text))
        name = m.group(0)
        pos = m.end()
        kids = []
        if pos < len(text) and text[pos] == "(":
            pos += 1
            kids.append(node())
            while pos < len(text) and text[pos] == ",":
                pos += 1
                kids.append(node())
            if pos >= len(text) or text[pos] != ")":
                raise GrammarError("%s: bad pattern %s" % (where, text))
            pos += 1
        if name in g.operators:
            op = g.operators[name]
            if op.kids < 0:
                raise GrammarError("%s: operator %s cannot be matched" % (where, name))
            if len(kids) != op.kids:
                raise GrammarError("%s: %s takes %d kids, not %d" % (where, name, op.kids, len(kids)))
            return Pattern(name, kids, True)
        if name in g.nt_by_name:
            if kids:
                raise GrammarError("%s: nonterminal %s with kids" % (where, name))
            return Pattern(name, [], False)
        raise GrammarError("%s: unknown name %s" % (where, name))

    p = node()
    if pos != len(text):
        raise GrammarError("%s: bad pattern %s" % (where, text))
    return p


def walk(pattern, path, checks, leaves, positions):
    """Collects the operator tests, the nonterminal leaves and every position."""
    positions.add(path)
    if not pattern.is_op:
        leaves.append((path, pattern.name))
        return
    if path:
        checks.append((path, pattern.name))
    for side, kid in zip("LR", pattern.kids):
        walk(kid, path + side, checks, leaves, positions)


def parse_terms(text, g, positions, where):
    terms = []
    for part in text.split("&"):
        m = re.fullmatch(r"(\w+)\(([^()]*)\)", part)
        if not m:
            raise GrammarError("%s: bad test %s" % (where, part))
        name = m.group(1)
        if name not in g.tests:
            raise GrammarError("%s: unknown test %s" % (where, name))
        raw = [a for a in m.group(2).split(",")] if m.group(2) else []
        kinds = g.tests[name]
        if len(raw) != len(kinds):
            raise GrammarError("%s: test %s takes %d arguments" % (where, name, len(kinds)))
        args = []
        for kind, a in zip(kinds, raw):
            if kind == "path":
                p = "" if a == "." else a
                if not re.fullmatch(r"[LR]*", p) or p not in positions:
                    raise GrammarError("%s: %s is not a position of the pattern" % (where, a))
                args.append(("path", p))
            else:
                v = parse_int(a, g.consts, where)
                if v < -(1 << 31) or v >= (1 << 32):
                    raise GrammarError("%s: %s does not fit in 32 bits" % (where, a))
                args.append(("int", v))
        terms.append(Term(name, args))
    return terms


def parse_rule(fields, g, where):
    if len(fields) < 4:
        raise GrammarError("%s: a rule needs number, left side, pattern and cost" % where)
    number = parse_int(fields[0], {}, where)
    if not fields[1].endswith(":"):
        raise GrammarError("%s: the left side ends with a colon" % where)
    lhs_name = fields[1][:-1]
    if lhs_name not in g.nt_by_name:
        raise GrammarError("%s: unknown nonterminal %s" % (where, lhs_name))
    pattern = parse_pattern(fields[2], g, where)
    cost = parse_int(fields[3], g.consts, where)
    if cost < 0 or cost > 30000:
        raise GrammarError("%s: cost %d out of range" % (where, cost))
    checks, leaves, positions = [], [], set()
    walk(pattern, "", checks, leaves, positions)
    terms, mode, penalty = [], "", 0
    rest = fields[4:]
    test_text = rest[0] if rest else ""
    if rest:
        terms = parse_terms(rest[0], g, positions, where)
        rest = rest[1:]
        if rest:
            if len(rest) != 2 or rest[0] not in ("else", "plus"):
                raise GrammarError("%s: a test ends with 'else N' or 'plus N'" % where)
            mode = rest[0]
            penalty = parse_int(rest[1], g.consts, where)
            if penalty <= 0 or penalty > 30000:
                raise GrammarError("%s: penalty %d out of range" % (where, penalty))
    rule = Rule(number, g.nt_by_name[lhs_name], pattern, cost, terms, mode, penalty, where)
    rule.test_text = test_text
    rule.checks = [(p, g.operators[o].number) for p, o in checks]
    rule.leaves = [(p, g.nt_by_name[n]) for p, n in leaves]
    if len(rule.leaves) > 3:
        raise GrammarError("%s: more than three nonterminal leaves" % where)
    return rule


# Where a rule line's actions begin: "=>" for pass 2, "0=>" or "1=>".
ACTION_MARK = re.compile(r"(?:^|\s)([01]?)=>")
# An argument that is not a row: a number, a word or a qualified name, an
# address of a name.
ATOM = re.compile(r"@\d|-?&?[\w:]+!?")
BUILTIN_KINDS = {"int": {"int": "int"}, "bool": {"bool": "bool"}}
# The kind of a place in the operand model: the one kind whose argument may
# name an operand instead (@N), and the words of the %place lines.
PLACE_KIND = "okr_place"
OPERAND_REF = re.compile(r"@(\d)")


def split_kind(kind):
    """A kind as written in a family, okr_place@N included: (name, N or None)."""
    name, _, operand = kind.partition("@")
    return name, int(operand) if operand else None


def split_actions(text, where):
    """A rule line without its actions, and the actions as (pass, text)."""
    m = ACTION_MARK.search(text)
    if not m:
        return text, []
    parts = ACTION_MARK.split(text[m.start():])
    actions = []
    for i in range(1, len(parts), 2):
        body = parts[i + 1].strip()
        if not body:
            raise GrammarError("%s: an action without a family" % where)
        actions.append((int(parts[i]) if parts[i] else 2, body))
    return text[:m.start()], actions


def parse_kinds(text, where):
    """The kinds of "KIND,{KIND,KIND?},..." up to the closing parenthesis:
    a list of (kind, optional), a row kind being ("row", list)."""
    pos = 0

    def bad():
        return GrammarError("%s: bad family kinds %s" % (where, text))

    def items(close):
        nonlocal pos
        out = []
        if text[pos:pos + 1] == close:
            return out
        while True:
            if text[pos:pos + 1] == "{":
                pos += 1
                kind = ("row", items("}"))
                if text[pos:pos + 1] != "}":
                    raise bad()
                pos += 1
            else:
                m = re.compile(r"\w+(?:@\d)?").match(text, pos)
                if not m:
                    raise bad()
                kind, pos = m.group(0), m.end()
            optional = text[pos:pos + 1] == "?"
            pos += optional
            if out and out[-1][1] and not optional:
                raise GrammarError("%s: a kind that must be given after one that may be left out" % where)
            out.append((kind, optional))
            if text[pos:pos + 1] != ",":
                return out
            pos += 1

    kinds = items(")")
    if text[pos:] != ")":
        raise bad()
    return kinds


def declared_at(g, name):
    """Where a family or hook of that name is declared, or None."""
    known = g.families.get(name) or g.hooks.get(name)
    return known.where if known else None


def read_family(fields, g, where):
    """%family NAME(KIND,...)."""
    m = re.fullmatch(r"(\w+)\((.*)", "".join(fields[1:]))
    if not m:
        raise GrammarError("%s: %%family NAME(KIND,...)" % where)
    name = m.group(1)
    if declared_at(g, name):
        raise GrammarError("%s: family %s is also declared at %s" % (where, name, declared_at(g, name)))
    kinds = parse_kinds(m.group(2), where)
    takes_node = bool(kinds) and kinds[0] == ("node", False)
    if takes_node:
        kinds = kinds[1:]
    g.families[name] = Family(name, takes_node, kinds, where)


def read_hook(fields, g, where):
    """%hook NAME."""
    if len(fields) != 2 or not re.fullmatch(r"[A-Za-z_]\w*", fields[1]):
        raise GrammarError("%s: %%hook NAME" % where)
    if declared_at(g, fields[1]):
        raise GrammarError("%s: hook %s is also declared at %s" % (where, fields[1], declared_at(g, fields[1])))
    g.hooks[fields[1]] = Hook(fields[1], where)


def is_place(kind):
    return not isinstance(kind, tuple) and split_kind(kind)[0] == PLACE_KIND


def check_kinds(kinds, g, where, top=True):
    reach_kinds = {kind for kind, _, _, _ in g.reach_lines}
    for i, (kind, _) in enumerate(kinds):
        if isinstance(kind, tuple):
            check_kinds(kind[1], g, where, False)
            continue
        name, operand = split_kind(kind)
        if name not in BUILTIN_KINDS and name not in g.kinds and name != "rule":
            raise GrammarError("%s: unknown kind %s" % (where, name))
        if operand is not None and (name != PLACE_KIND or not 0 <= operand <= 3):
            raise GrammarError("%s: only a place names its operand, @0 to @3: not %s" % (where, kind))
        if name in reach_kinds and (i == 0 or not is_place(kinds[i - 1][0])):
            raise GrammarError("%s: a reach (%s) follows the place it is the reach of" % (where, name))


def kinds_span(kinds):
    """The largest operand that the family's place fields name, or 0."""
    span = 0
    for kind, _ in kinds:
        if isinstance(kind, tuple):
            span = max(span, kinds_span(kind[1]))
        elif split_kind(kind)[1] is not None:
            span = max(span, split_kind(kind)[1])
    return span


class Operands:
    """The operands of the rule whose action is being checked: its left side
    and pattern nonterminals, with the places of the rule's grammar, and the
    largest operand that the family's place fields name."""

    def __init__(self, rule, places, span, reaches=None):
        self.nonterms = [rule.lhs] + [nt for _, nt in rule.leaves]
        self.places = places
        self.reaches = reaches or {}
        self.span = span
        self.named = 0  # places given by their operand
        self.by_hand = 0  # places written as words
        self.reaches_given = 0  # reaches put in from the operand
        self.reaches_written = 0  # reaches written that differ from the operand's

    def place(self, index, what, where):
        """The place word of operand index, which must exist and have one."""
        if index >= len(self.nonterms):
            raise GrammarError("%s: %s names operand @%d, but the pattern has %d nonterminals"
                               % (where, what, index, len(self.nonterms) - 1))
        nt = self.nonterms[index]
        if nt.name not in self.places:
            raise GrammarError("%s: %s names operand @%d, %s, which has no %%place" % (where, what, index, nt.name))
        self.named += 1
        return self.places[nt.name]

    def check(self, operand, word, what, where, differs=False):
        """A place written by hand where the family expects operand's: it must
        be that operand's, when the pattern has all the family's operands and
        this one has a place; one marked as differing on purpose must not be."""
        self.by_hand += 1
        if operand is None or len(self.nonterms) <= self.span:
            if differs:
                raise GrammarError("%s: %s is marked %s! but has no operand's place to differ from" % (where, what, word))
            return
        nt = self.nonterms[operand]
        have = self.places.get(nt.name)
        if differs:
            if have is None or have == word:
                raise GrammarError("%s: %s is marked %s! but its operand @%d, %s, is %s" % (
                    where, what, word, operand, nt.name, have or "at no place"))
            return
        if have is not None and have != word:
            raise GrammarError("%s: %s is %s, but its operand @%d, %s, is %s: write @%d or the place of the "
                               "operand it is" % (where, what, word, operand, nt.name, have, operand))

    def written_as(self, operand):
        """The operand that a place written by hand where the family expects
        operand's is the place of, as check() accepted it, or None."""
        if operand is None or len(self.nonterms) <= self.span:
            return None
        return operand

    def reach(self, index, kind):
        """The reach of that kind that operand index has, or None."""
        if index is None:
            return None
        have = self.reaches.get(self.nonterms[index].name)
        return have[1] if have and have[0] == kind else None


def parse_call(text, where):
    """An action's text as (family name, arguments): an atom is its text,
    a row a list."""
    m = re.match(r"(\w+)\s*", text)
    if not m:
        raise GrammarError("%s: bad action %s" % (where, text))
    name, pos = m.group(1), m.end()
    if pos == len(text):
        return name, []

    def bad():
        return GrammarError("%s: bad action %s" % (where, text))

    def skip():
        nonlocal pos
        while pos < len(text) and text[pos] == " ":
            pos += 1

    def items(close):
        nonlocal pos
        out = []
        skip()
        if text[pos:pos + 1] == close:
            pos += 1
            return out
        while True:
            skip()
            if text[pos:pos + 1] == "{":
                pos += 1
                out.append(items("}"))
            else:
                a = ATOM.match(text, pos)
                if not a:
                    raise bad()
                out.append(a.group(0))
                pos = a.end()
            skip()
            c = text[pos:pos + 1]
            pos += 1
            if c == close:
                return out
            if c != ",":
                raise bad()

    if text[pos] != "(":
        raise bad()
    pos += 1
    args = items(")")
    if pos != len(text):
        raise bad()
    return name, args


def is_integer(text):
    return re.fullmatch(r"-?(0[xX][0-9A-Fa-f]+|\d+)", text) is not None


def check_args(kinds, args, g, what, where, operands=None, written=None):
    """The arguments checked against their kinds, %const names replaced, and
    a place given by its operand replaced by the operand's place. `written`,
    when given, gets each atom's word in order: a place named by its operand
    as that place's word, a marked place without its mark."""
    need = sum(1 for _, optional in kinds if not optional)
    if not need <= len(args) <= len(kinds):
        count = str(need) if need == len(kinds) else "%d to %d" % (need, len(kinds))
        raise GrammarError("%s: %s takes %s arguments, not %d" % (where, what, count, len(args)))
    out = []
    place_of = {}  # field number -> the operand its place is of, or None
    for i, ((kind, _), a) in enumerate(zip(kinds, args), 1):
        if isinstance(kind, tuple):
            if not isinstance(a, list):
                raise GrammarError("%s: argument %d of %s is %s, not a row" % (where, i, what, a))
            # {} is the row's value-initialised default
            out.append(check_args(kind[1], a, g, "the row of argument %d of %s" % (i, what), where, operands,
                                  written) if a else [])
            continue
        kind, operand = split_kind(kind)
        if isinstance(a, list):
            raise GrammarError("%s: argument %d of %s is a row, not of kind %s" % (where, i, what, kind))
        words = BUILTIN_KINDS.get(kind) or g.kinds[kind]
        ref = OPERAND_REF.fullmatch(a)
        differs = a.endswith("!")
        word = a[:-1] if differs else a
        if differs:
            if kind != PLACE_KIND or operands is None or a[:-1] not in words:
                raise GrammarError("%s: argument %d of %s is %s, but only a place of a rule is marked !"
                                   % (where, i, what, a))
            operands.check(operand, a[:-1], "argument %d of %s" % (i, what), where, True)
            place_of[i] = None
            out.append(words[a[:-1]])
        elif ref:
            if kind != PLACE_KIND or operands is None:
                raise GrammarError("%s: argument %d of %s is %s, but only a place of a rule names an operand"
                                   % (where, i, what, a))
            word = operands.place(int(ref.group(1)), "argument %d of %s" % (i, what), where)
            place_of[i] = int(ref.group(1))
            out.append(words[word])
        elif a in words and a not in BUILTIN_KINDS:
            if kind == PLACE_KIND and operands is not None:
                operands.check(operand, a, "argument %d of %s" % (i, what), where)
                place_of[i] = operands.written_as(operand)
            elif operands is not None and i - 1 in place_of:
                check_reach(operands, place_of[i - 1], kind, a, "argument %d of %s" % (i, what), where)
            out.append(words[a])
        elif "int" in words and a in g.consts:
            out.append(str(g.consts[a]))
        elif "int" in words and is_integer(a) or "bool" in words and a in ("true", "false"):
            out.append(a)
        else:
            raise GrammarError("%s: argument %d of %s is %s, not of kind %s" % (where, i, what, a, kind))
        if written is not None:
            written.append(word)
    # A reach left out after a place takes the operand's.
    first_left = len(args) + 1
    if operands is not None and first_left - 1 in place_of and first_left <= len(kinds) \
            and not isinstance(kinds[first_left - 1][0], tuple):
        kind = kinds[first_left - 1][0]
        reach = operands.reach(place_of[first_left - 1], kind)
        if reach is not None:
            operands.reaches_given += 1
            out.append(g.kinds[kind][reach])
            if written is not None:
                written.append(reach)
    return out


def check_reach(operands, index, kind, word, what, where):
    """A reach written after the place of operand index: refused where the
    operand has that reach already."""
    have = operands.reach(index, kind)
    if have is None:
        return
    if have == word:
        nt = operands.nonterms[index]
        raise GrammarError("%s: %s is %s, which its operand @%d, %s, gives: leave it out"
                           % (where, what, word, index, nt.name))
    operands.reaches_written += 1


def written_kinds(kinds):
    """The kinds an action writes: all but the rule's number, in rows too."""
    return [(("row", written_kinds(k[1])) if isinstance(k, tuple) else k, opt) for k, opt in kinds if k != "rule"]


def with_rule(kinds, given, n):
    """The arguments given, with the rule's number where the kinds take it;
    a row left at its default ({}) stays so."""
    out, given = [], list(given)
    for kind, _ in kinds:
        if kind == "rule":
            out.append(str(n))
        elif not given:
            break
        elif isinstance(kind, tuple):
            row = given.pop(0)
            out.append(with_rule(kind[1], row, n) if row else [])
        else:
            out.append(given.pop(0))
    return out


def resolve_actions(g, partner=None):
    """Checks the families' kinds and every rule's actions against them; a
    family the grammar lacks may be the partner grammar's, its arguments
    then checked against the partner's kinds."""
    for fam in g.families.values():
        check_kinds(fam.kinds, g, fam.where)
    g.places_named = g.places_by_hand = 0
    g.reaches_given = g.reaches_written = 0
    for n in sorted(g.rules):
        r = g.rules[n]
        for pas, text in r.action_texts:
            where = "%s: rule %d" % (r.where, n)
            if pas in r.actions:
                raise GrammarError("%s has two pass-%d actions" % (where, pas))
            hook = re.fullmatch(r"hook(?:\s+(.*))?", text)
            if hook:
                home = g
                name = hook.group(1) or ""
                if partner is not None and name not in g.hooks and name not in g.families \
                        and (name in partner.hooks or name in partner.families):
                    home = partner
                r.actions[pas] = Call(resolve_hook(hook.group(1) or "", home, where), [], r.where)
                r.actions[pas].partner = home is not g
                continue
            name, args = parse_call(text, where)
            home = g
            fam = g.families.get(name)
            if fam is None and partner is not None:
                home, fam = partner, partner.families.get(name)
            if fam is None:
                if name in g.hooks:
                    raise GrammarError("%s: %s is a hook: write => hook %s" % (where, name, name))
                raise GrammarError("%s: unknown family %s" % (where, name))
            operands = Operands(r, g.places, kinds_span(fam.kinds), g.reaches)
            words = []
            given = check_args(written_kinds(fam.kinds), args, home, "family " + name, where, operands, words)
            g.places_named += operands.named
            g.places_by_hand += operands.by_hand
            g.reaches_given += operands.reaches_given
            g.reaches_written += operands.reaches_written
            r.actions[pas] = Call(fam, with_rule(fam.kinds, given, n), r.where)
            r.actions[pas].words = words
            r.actions[pas].partner = home is not g
    for hook in g.hooks.values():
        if not hook.used:
            raise GrammarError("%s: hook %s serves no rule" % (hook.where, hook.name))


def nonterms_named(g, pattern, where):
    """The nonterminals a name or a pattern of a %place or %reach line names
    (a * stands for any word characters); one that names none is refused."""
    match = re.compile(re.escape(pattern).replace(r"\*", r"\w*"))
    hits = [nt for nt in g.nonterms if match.fullmatch(nt.name)]
    if not hits:
        raise GrammarError("%s: %s names no nonterminal" % (where, pattern))
    return hits


def resolve_places(g):
    """Each nonterminal's place from the %place lines: a place is a word of
    okr_place, each name or pattern matches some nonterminal, and no
    nonterminal has two places."""
    where_of = {}
    for place, patterns, where in g.place_lines:
        if place not in g.kinds.get(PLACE_KIND, {}):
            raise GrammarError("%s: %s is not a word of %s" % (where, place, PLACE_KIND))
        for pattern in patterns:
            for nt in nonterms_named(g, pattern, where):
                if g.places.get(nt.name, place) != place:
                    raise GrammarError("%s: %s is at %s, and at %s by %s" % (
                        where, nt.name, place, g.places[nt.name], where_of[nt.name]))
                g.places[nt.name] = place
                where_of[nt.name] = where


def resolve_reaches(g):
    """Each nonterminal's reach from the %reach lines: a word of a declared
    kind, for nonterminals that have a place, none with two reaches."""
    where_of = {}
    for kind, word, patterns, where in g.reach_lines:
        if kind not in g.kinds or word not in g.kinds[kind]:
            raise GrammarError("%s: %s is not a word of a declared kind %s" % (where, word, kind))
        for pattern in patterns:
            for nt in nonterms_named(g, pattern, where):
                if nt.name not in g.places:
                    raise GrammarError("%s: %s has a reach but no %%place" % (where, nt.name))
                if g.reaches.get(nt.name, (kind, word)) != (kind, word):
                    raise GrammarError("%s: %s is reached as %s, and as %s by %s" % (
                        where, nt.name, word, g.reaches[nt.name][1], where_of[nt.name]))
                g.reaches[nt.name] = (kind, word)
                where_of[nt.name] = where


def resolve_hook(name, g, where):
    """The hook that "hook NAME" names: declared, and called with the node
    alone."""
    if not name:
        raise GrammarError("%s: a hook action names its hook" % where)
    if not re.fullmatch(r"\w+", name):
        raise GrammarError("%s: a hook action is \"hook NAME\", not \"hook %s\"" % (where, name))
    hook = g.hooks.get(name)
    if hook is None:
        kind = "a family, not a hook" if name in g.families else "not a declared hook"
        raise GrammarError("%s: %s is %s" % (where, name, kind))
    hook.used = True
    return hook


def read_file(path, g, depth=0):
    if depth > 8:
        raise GrammarError("%s: includes nested too deeply" % path)
    g.files.append(path)
    with open(path) as f:
        lines = f.read().splitlines()
    for lineno, line in enumerate(lines, 1):
        where = "%s:%d" % (os.path.basename(path), lineno)
        text = line.split(" #", 1)[0].strip()
        if not text or text.startswith("#"):
            continue
        fields = text.split()
        head = fields[0]
        if head == "%include":
            if len(fields) != 2:
                raise GrammarError("%s: %%include FILE" % where)
            read_file(os.path.join(os.path.dirname(path), fields[1]), g, depth + 1)
        elif head == "%nonterm":
            if len(fields) != 3:
                raise GrammarError("%s: %%nonterm N NAME" % where)
            number = parse_int(fields[1], {}, where)
            if number != len(g.nonterms) + 1:
                raise GrammarError("%s: nonterminal %d out of order" % (where, number))
            name = fields[2]
            if name in g.nt_by_name or name in g.operators or not re.fullmatch(r"[a-z]\w*", name):
                raise GrammarError("%s: bad nonterminal name %s" % (where, name))
            nt = Nonterm(number, name, where)
            g.nonterms.append(nt)
            g.nt_by_name[name] = nt
        elif head == "%const":
            if len(fields) != 3:
                raise GrammarError("%s: %%const NAME VALUE" % where)
            g.consts[fields[1]] = parse_int(fields[2], {}, where)
        elif head == "%test":
            m = re.fullmatch(r"(\w+)\(([\w,]*)\)", "".join(fields[1:]))
            kinds = m.group(2).split(",") if m and m.group(2) else []
            if not m or any(k not in ("path", "int") for k in kinds):
                raise GrammarError("%s: %%test NAME(path|int,...)" % where)
            g.tests[m.group(1)] = kinds
        elif head == "%header":
            if len(fields) != 2:
                raise GrammarError("%s: %%header FILE" % where)
            if fields[1] not in g.headers:
                g.headers.append(fields[1])
        elif head in ("%kind", "%enum"):
            if len(fields) < 3 or not re.fullmatch(r"\w+", fields[1]) or fields[1] in BUILTIN_KINDS:
                raise GrammarError("%s: %s NAME WORD..." % (where, head))
            words = g.kinds.setdefault(fields[1], {})
            for w in fields[2:]:
                word, _, cxx = w.partition("=")
                if not re.fullmatch(r"-?&?[\w:]+", word) or word in words:
                    raise GrammarError("%s: bad or repeated word %s of kind %s" % (where, word, fields[1]))
                words[word] = "%s::%s" % (fields[1], word) if head == "%enum" else cxx or word
        elif head == "%place":
            if len(fields) < 3 or not all(re.fullmatch(r"[a-z*][\w*]*", f) for f in fields[2:]):
                raise GrammarError("%s: %%place PLACE NONTERMINAL..." % where)
            g.place_lines.append((fields[1], fields[2:], where))
        elif head == "%reach":
            if len(fields) < 4 or not all(re.fullmatch(r"[a-z*][\w*]*", f) for f in fields[3:]):
                raise GrammarError("%s: %%reach KIND WORD NONTERMINAL..." % where)
            g.reach_lines.append((fields[1], fields[2], fields[3:], where))
        elif head == "%family":
            read_family(fields, g, where)
        elif head == "%hook":
            read_hook(fields, g, where)
        elif head.startswith("%"):
            raise GrammarError("%s: unknown directive %s" % (where, head))
        else:
            text, action_texts = split_actions(text, where)
            rule = parse_rule(text.split(), g, where)
            rule.action_texts = action_texts
            if rule.number in g.rules:
                raise GrammarError("%s: rule %d is also at %s" % (where, rule.number, g.rules[rule.number].where))
            g.rules[rule.number] = rule


# The largest rule number: the decode tables and the rule records keep a
# rule's number in 16 bits.
MAX_RULE_NUMBER = 0xFFFF


def load(main_path, ops, partner=None):
    """Reads and checks a grammar (whose rule lines may name the partner
    grammar's families); returns the Grammar with derived tables."""
    g = Grammar()
    for op in ops:
        g.operators[op.name] = op
        g.op_by_number[op.number] = op
    read_file(main_path, g)
    if not g.nonterms:
        raise GrammarError("%s: no nonterminals" % main_path)
    total = max(g.rules) if g.rules else 0
    for n, r in g.rules.items():
        if n < 1:
            raise GrammarError("%s: rule number %d is below 1" % (r.where, n))
        if n > MAX_RULE_NUMBER:
            raise GrammarError("%s: rule number %d is above %d, the largest the 16-bit rule tables hold"
                               % (r.where, n, MAX_RULE_NUMBER))
    for n in sorted(g.rules):
        r = g.rules[n]
        r.lhs.rules.append(r)
        r.position = len(r.lhs.rules)
        if r.kind == "chain":
            g.nt_by_name[r.pattern.name].chains_from.append(r)
    for nt in g.nonterms:
        nt.chains_from.sort(key=lambda r: -r.number)
    g.total_rules = total
    resolve_places(g)
    resolve_reaches(g)
    resolve_actions(g, partner)
    pack_fields(g)
    return g


# The ranges of the engine's table fields (codegen/match_engine.h).
U8 = (0, 0xFF)
U16 = (0, 0xFFFF)
I16 = (-0x8000, 0x7FFF)


def fit(value, what, field, bounds, where):
    """The value, refused where the table field that holds it is too narrow."""
    lo, hi = bounds
    if not lo <= value <= hi:
        raise GrammarError("%s: %s is %d, which does not fit %s (%d to %d)" % (where, what, value, field, lo, hi))
    return value


# The widest rule field: the engine masks a field within a 32-bit word, and
# the rule records keep a rule's position in 16 bits.
MAX_FIELD_BITS = 16


def field_width(count):
    """Bits of a rule field for a nonterminal with that many rules: the field
    holds a position from 1 to count, or 0 for none, so it needs the bits of
    count itself (8 rules need 4 bits), and at least one."""
    return max(1, count.bit_length())


def pack_fields(g):
    """Places the rule fields in 32-bit words in nonterminal order, none
    crossing a word. Each field is as wide as its nonterminal's rules need,
    without headroom: a rule added to or taken from a nonterminal whose count
    crosses a power of two changes the layout, which the census shows."""
    word, used = 0, 0
    for nt in g.nonterms:
        width = field_width(len(nt.rules))
        if width > MAX_FIELD_BITS:
            raise GrammarError("%s: nonterminal %s has %d rules, more than a rule field of %d bits holds"
                               % (nt.where, nt.name, len(nt.rules), MAX_FIELD_BITS))
        if used + width > 32:
            word, used = word + 1, 0
        fit(word, "the word of the rule field of %s" % nt.name, "match_field::word", U8, nt.where)
        nt.field = (word, used, width)
        used += width
    g.words = word + 1
    g.bits = sum(nt.field[2] for nt in g.nonterms)


def ranges(numbers):
    """Compact text of a sorted list of numbers: 1-5, 9, 12-13."""
    out = []
    start = prev = None
    for n in numbers:
        if start is None:
            start = prev = n
        elif n == prev + 1:
            prev = n
        else:
            out.append(str(start) if start == prev else "%d-%d" % (start, prev))
            start = prev = n
    if start is not None:
        out.append(str(start) if start == prev else "%d-%d" % (start, prev))
    return ", ".join(out)


def shape_text(paths):
    if not paths:
        return "none"
    return ",".join(p if p else "." for p in paths)


def labeller_lines(g, rules):
    """One report line per labeller, in operator order: how many rules it
    roots, and which."""
    rooted = {}
    for r in rules:
        if r.kind != "chain":
            rooted.setdefault(r.pattern.name, []).append(r.number)
    lines = []
    for op in sorted((o for o in g.operators.values() if o.kids >= 0), key=lambda o: o.number):
        have = rooted.get(op.name, [])
        lines.append("labeller %s: %d rules%s" % (op.name, len(have), " (%s)" % ranges(have) if have else ""))
    return lines


def test_key(rule):
    """A rule's test as two grammars' rules are compared: names and arguments."""
    parts = []
    for t in rule.terms:
        args = [("." if v == "" else v) if kind == "path" else str(v) for kind, v in t.args]
        parts.append("%s(%s)" % (t.name, ",".join(args)))
    return "&".join(parts)


def partner_census(g, partner, partner_name):
    """The report lines comparing the rules of each labeller that roots rules
    in both grammars with the partner grammar's rules of the same operator:
    those of the same text, test and cost (with the same failure), those of
    the same text and test at another cost, those only here and those only
    there."""
    def rooted(gr):
        """Each root operator's rules, ascending."""
        by_op = {}
        for n in sorted(gr.rules):
            if gr.rules[n].kind != "chain":
                by_op.setdefault(gr.rules[n].pattern.name, []).append(gr.rules[n])
        return by_op

    report = []
    our_rooted, their_rooted = rooted(g), rooted(partner)
    for op in sorted((o for o in g.operators.values() if o.kids >= 0), key=lambda o: o.number):
        ours, others = our_rooted.get(op.name, []), their_rooted.get(op.name, [])
        if not ours or not others:
            continue
        theirs = {}
        for r in others:
            theirs.setdefault((r.text(), test_key(r)), []).append(r)
        classes = ([], [], [], [])
        later = []
        for r in ours:
            same = theirs.get((r.text(), test_key(r)), [])
            exact = [p for p in same if (p.cost, p.mode, p.penalty) == (r.cost, r.mode, r.penalty)]
            if exact:
                same.remove(exact[0])
                classes[0].append(r.number)
            else:
                later.append(r)
        for r in later:
            same = theirs.get((r.text(), test_key(r)), [])
            if same:
                same.pop(0)
                classes[1].append(r.number)
            else:
                classes[2].append(r.number)
        classes[3].extend(p.number for rest in theirs.values() for p in rest)
        names = ("shared", "at another cost", "only here", "only in the %s grammar" % partner_name)
        report.append("labeller %s against the %s grammar: %s" % (op.name, partner_name, "; ".join(
            "%d %s%s" % (len(c), name, " (%s)" % ranges(sorted(c)) if c else "") for c, name in zip(classes, names))))
    return report


def census(g):
    """The grammar's totals as report lines, and its shortfalls (texts):
    rule numbers left out."""
    short = []
    report = []
    rules = [g.rules[n] for n in sorted(g.rules)]
    missing = [n for n in range(1, g.total_rules + 1) if n not in g.rules]
    report.append("rules: %d of %d" % (len(rules), g.total_rules))
    if missing:
        short.append("%d of %d rules are missing: %s" % (len(missing), g.total_rules, ranges(missing)))
    kinds = {"tree": 0, "leaf": 0, "chain": 0}
    for r in rules:
        kinds[r.kind] += 1
    for k in ("tree", "leaf", "chain"):
        report.append("%s rules: %d" % (k, kinds[k]))
    report.append("nonterminals: %d" % len(g.nonterms))
    for nt in g.nonterms:
        word, shift, width = nt.field
        report.append("nonterminal %d %s: rules %d; chain rules %d; rule field word %d, bit %d, width %d"
                      % (nt.number, nt.name, len(nt.rules), len(nt.chains_from), word, shift, width))
    report.append("closures: %d" % sum(1 for nt in g.nonterms if nt.chains_from))
    report.append("distinct kid lists: %d" % len({tuple(nt.number for _, nt in r.leaves) for r in rules}))
    shapes = {}
    for r in rules:
        key = tuple(p for p, _ in r.leaves)
        shapes[key] = shapes.get(key, 0) + 1
    for key in sorted(shapes, key=lambda k: (len(k), k)):
        report.append("kid shape %s: %d" % (shape_text(key), shapes[key]))
    texts = {}
    for r in rules:
        texts[r.text()] = texts.get(r.text(), 0) + 1
    shared = [n for n in texts.values() if n > 1]
    labellers = sum(1 for op in g.operators.values() if op.kids >= 0)
    for have, what in ((len(texts), "distinct texts"), (len(shared), "texts of two or more rules"),
                       (sum(shared), "rules sharing a text"), (labellers, "labellers")):
        report.append("%s: %d" % (what, have))
    report.extend(labeller_lines(g, rules))
    for key, want in (("bits", g.bits), ("words", g.words)):
        report.append("rule-field %s: %d" % (key, want))
    report.append("nonterminals with a place: %d" % len(g.places))
    report.append("places in rows named by their operand: %d" % g.places_named)
    report.append("places in rows written by hand: %d" % g.places_by_hand)
    report.append("nonterminals with a reach: %d" % len(g.reaches))
    report.append("reaches in rows given by their operand: %d" % g.reaches_given)
    report.append("reaches in rows written against their operand's: %d" % g.reaches_written)
    return short, report
