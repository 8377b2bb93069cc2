"""The rules of a grammar that no program can select, found from the grammar
alone, for rule_coverage.py.

A rule is dead in the grammar when its pattern holds an operator the matcher
rejects, when a nonterminal of its pattern has no derivation from any tree,
when its left side is not reachable from stmt through live rules, or when
another rule of the same pattern always wins (shadowed_by). A rule whose
cost test is never() stays in the grammar but never wins.
"""

import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import gen_matcher_grammar as gm  # noqa: E402


def load(mode):
    """The grammar of krcc-<mode> as the matcher generator reads it (the
    traditional one beside the extended one, whose families its lines may
    name)."""
    ops = os.path.join(ROOT, "compiler", "translate", "llops.def")
    partner = load("extended") if mode == "traditional" else None
    return gm.load(os.path.join(ROOT, "compiler", "grammar-" + mode, "genkr-main"), gm.read_operators(ops, mode),
                   partner)


def operators_of(pattern):
    if not pattern.is_op:
        return []
    return [pattern.name] + [name for kid in pattern.kids for name in operators_of(kid)]


def edges_of(pattern):
    """(parent, kid number, kid) of each operator of the pattern below another."""
    if not pattern.is_op:
        return []
    out = []
    for n, kid in enumerate(pattern.kids):
        if kid.is_op:
            out.append((pattern.name, n, kid.name))
        out += edges_of(kid)
    return out


def leaves_of(pattern):
    if not pattern.is_op:
        return [pattern.name]
    return [name for kid in pattern.kids for name in leaves_of(kid)]


# The cost tests' definitions, and what a definition returns when its test
# gives only 0 or a failure.
COST_TESTS = [os.path.join(ROOT, "compiler", d, f) for d, f in
              (("grammar-extended", "cost_tests.cpp"), ("grammar-traditional", "cost_tests.cpp"),
               ("grammar-traditional", "cost_tests_cop8.cpp"))]
_DEFINITION = re.compile(r"^int32_t cost_(\w+)\(", re.M)
_RETURN = re.compile(r"\breturn\b([^;]*);")
_HOLDS = re.compile(r"\s*(s_holds\(.*\)|.*\? 0 : MATCH_FAIL|MATCH_FAIL|0)\s*", re.S)


def holding_tests(paths=COST_TESTS):
    """The names of the cost tests whose every return gives 0 or MATCH_FAIL.
    A test's text runs to the next test's definition, so the returns of a
    helper between them count against it: a test may be missed, never taken
    in wrongly."""
    names = set()
    for path in paths:
        with open(path) as f:
            text = f.read()
        starts = list(_DEFINITION.finditer(text))
        for k, m in enumerate(starts):
            body = text[m.end():starts[k + 1].start() if k + 1 < len(starts) else len(text)]
            returns = _RETURN.findall(body)
            if returns and all(_HOLDS.fullmatch(r) for r in returns):
                names.add(m.group(1))
    return names


def _term_key(term):
    return (term.name, tuple(term.args))


def _failed_cost(rule):
    """What the rule costs itself when its test fails; None when the failure drops it."""
    return {"": None, "else": rule.penalty, "plus": rule.cost + rule.penalty}[rule.mode]


def shadowed_by(r, s, holding):
    """Whether rule s, of the same pattern as r and tried at every tree r is,
    always has a derivation at most as dear as r's, cheaper when r comes
    first (the labeller tries the rules in ascending number and keeps a
    derivation only when it is strictly cheaper). Both add the same leaves,
    so only what each rule adds itself counts: its cost and the values of
    its tests when they pass, its failure cost when one fails. s's tests must
    be r's as written, or fewer of them with every test r has beyond them
    and every test of s giving only 0 or a failure; then s passes wherever r
    does. (Where the costs of a tree saturate at the bound, a later s ties
    with r and loses; no tree of a program comes near it.)"""
    def at_most(a, b):
        return a < b or (a == b and s.number < r.number)
    rs, ss = [_term_key(t) for t in r.terms], [_term_key(t) for t in s.terms]
    extra = list(rs)
    for t in ss:
        if t not in extra:
            return False
        extra.remove(t)
    if any(t[0] not in holding for t in extra):
        return False
    if not at_most(s.cost, r.cost):
        return False
    failed = _failed_cost(r)
    if failed is None:
        return True
    # r's test failed: s's failed too when its tests are all of r's, else
    # it may have passed (adding nothing) or failed.
    if ss and _failed_cost(s) is None:
        return False
    costs = []
    if extra:
        if any(t[0] not in holding for t in ss):
            return False
        costs.append(s.cost)
    if ss:
        costs.append(_failed_cost(s))
    if not ss:
        costs.append(s.cost)
    return all(at_most(c, failed) for c in costs)


def dead_rules(g):
    """{rule number: reason} of the rules dead in the grammar."""
    dead = {}
    for n, r in g.rules.items():
        rejected = [op for op in operators_of(r.pattern) if g.operators[op].kids == -1]
        if rejected:
            dead[n] = "operator %s, which the matcher rejects" % rejected[0]
    productive, grew = set(), True
    while grew:
        grew = False
        for n, r in g.rules.items():
            if n not in dead and r.lhs.name not in productive and all(x in productive for x in leaves_of(r.pattern)):
                productive.add(r.lhs.name)
                grew = True
    for n, r in g.rules.items():
        missing = [x for x in leaves_of(r.pattern) if x not in productive]
        if n not in dead and missing:
            dead[n] = "%s has no derivation" % missing[0]
    reachable, grew = {"stmt"}, True
    while grew:
        grew = False
        for n, r in g.rules.items():
            if n not in dead and r.lhs.name in reachable:
                for x in leaves_of(r.pattern):
                    if x not in reachable:
                        reachable.add(x)
                        grew = True
    for n, r in g.rules.items():
        if n not in dead and r.lhs.name not in reachable:
            dead[n] = "%s is not reachable from stmt" % r.lhs.name
    by_text = {}
    for n in sorted(g.rules):
        if g.rules[n].kind != "chain":
            by_text.setdefault(g.rules[n].text(), []).append(g.rules[n])
    holding = holding_tests()
    for rules in by_text.values():
        for r in rules:
            for other in rules:
                if other is r or r.number in dead:
                    continue
                if shadowed_by(r, other, holding):
                    dead[r.number] = "rule %d of the same pattern always wins" % other.number
    return dead


def never_rules(g):
    """The rules whose cost test is never()."""
    return {n for n, r in g.rules.items() if any(t.name == "never" for t in r.terms)}


# Shapes the translator never builds, each with its cause: (parent
# operators, kid number, kid operators, reason). rule_coverage.py reports a
# tree that shows one of them, so the table is checked by every run.
_SHIFTS = {"I_SHL%d" % w for w in (8, 16, 24, 32)} | {"I_SHR%d" % w for w in (8, 16, 24, 32)}
NEVER_BUILT = [
    (_SHIFTS, 1, {"I_CNST16", "I_CNST24", "I_CNST32"},
     "a shift's count is cast to one unsigned byte, so a constant count is I_CNST8"),
]


def never_built_edge(edge):
    """The reason the translator never builds this (parent, kid number, kid), or None."""
    for parents, number, kids, reason in NEVER_BUILT:
        if edge[0] in parents and edge[1] == number and edge[2] in kids:
            return reason
    return None


def never_built_rules(g):
    """{rule number: reason} of the rules whose pattern has a shape the translator never builds."""
    out = {}
    for n, r in g.rules.items():
        reasons = [never_built_edge(e) for e in edges_of(r.pattern)]
        reasons = [x for x in reasons if x]
        if reasons:
            out[n] = reasons[0]
    return out


# Products and quotients whose rule asks for a constant operand the
# translator removes: x * 1, 1 * x and x / 1 yield x with no operation
# node, and the usual conversions before that test never narrow a
# constant, so an 8-bit product or quotient never has the constant 1 as an
# operand. (A compound x /= 257 narrows its value to the target's type
# after the test, so the compound forms are not among them.) With any
# other constant such a rule costs its penalty and would emit the operand
# unchanged; rule_coverage.py reports any of them a program reduces.
_REMOVED_ONE = {"I_MUL8S": "LR", "I_MUL8U": "LR", "I_DIV8S": "R", "I_DIV8U": "R"}


# Sums and masks whose rule asks for the constant operand the translator
# removes: x + 0, 0 + x and x & c, c & x with every bit of the operation's
# width set in c yield x with no operation node (trnAdd, trnBitwiseAnd,
# after the usual conversions, which never narrow a constant), and these
# are the only builders of a sum or a mask. (sub-operator code of
# pcodell.h, test, constant) by operator; the compound forms narrow their
# value after the test and are not among them.
_B_ADD, _B_AND = 0, 1
_REMOVED_COP = {
    "I_cop8": [(_B_ADD, "byte_eq", 0), (_B_AND, "byte_eq", 0xFF)],
    "I_cop16": [(_B_ADD, "word_eq", 0), (_B_AND, "word_eq", 0xFFFF)],
}
_CONSTANT_OF = {"I_cop8": "I_CNST8", "I_cop16": "I_CNST16"}


def s_removed_cop(r):
    """Whether the rule's tests ask for a sum with 0 or a mask of all ones
    on a constant operand of its pattern."""
    cases = _REMOVED_COP.get(r.pattern.name if r.pattern.is_op else "", [])
    if not cases:
        return False
    cops = [t.args[1] for t in r.terms if t.name == "cop_is" and t.args[0] == ("path", "")]
    for t in r.terms:
        if t.args[:1] and t.args[0][0] == "path" and t.args[0][1] in ("L", "R") and len(t.args) == 2:
            kid = r.pattern.kids["LR".index(t.args[0][1])]
            if kid.name == _CONSTANT_OF[r.pattern.name] and any(
                    ("int", cop) in cops and t.name == test and t.args[1] == ("int", value)
                    for cop, test, value in cases):
                return True
    return False


def removed_constant_rules(g):
    """{rule number: reason} of the rules whose cost test asks for an operand the translator removes."""
    out = {}
    for n, r in g.rules.items():
        if s_removed_cop(r):
            out[n] = "the translator removes a sum with 0 and a mask of all ones"
    for n, r in g.rules.items():
        sides = _REMOVED_ONE.get(r.pattern.name if r.pattern.is_op else "", "")
        for t in r.terms:
            if t.name != "byte_eq" or t.args[1] != ("int", 1) or t.args[0][0] != "path":
                continue
            side = t.args[0][1]
            if side in sides and r.pattern.kids["LR".index(side)].name == "I_CNST8":
                out[n] = "the translator removes a product by 1 or a quotient by 1"
    return out
