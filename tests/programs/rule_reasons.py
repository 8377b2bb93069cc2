"""The rules of a grammar that no program can select, found from the grammar
alone, for rule_coverage.py.

A rule is dead in the grammar when its pattern holds an operator the matcher
rejects, when a nonterminal of its pattern has no derivation from any tree,
when its left side is not reachable from stmt through live rules, or when an
earlier or cheaper rule of the same pattern without a cost test always wins
(the labeller keeps only a strictly cheaper derivation, in ascending rule
number). A rule whose cost test is never() stays in the grammar but never
wins.
"""

import os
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


def _min_cost(rule):
    """The least cost the rule itself adds: a failed "else" test replaces the cost."""
    return min(rule.cost, rule.penalty) if rule.terms and rule.mode == "else" else rule.cost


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
    for rules in by_text.values():
        for r in rules:
            for other in rules:
                if other is r or other.terms or r.number in dead:
                    continue
                if other.cost < _min_cost(r) or (other.number < r.number and other.cost <= _min_cost(r)):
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


def removed_constant_rules(g):
    """{rule number: reason} of the rules whose cost test asks for an operand the translator removes."""
    out = {}
    for n, r in g.rules.items():
        sides = _REMOVED_ONE.get(r.pattern.name if r.pattern.is_op else "", "")
        for t in r.terms:
            if t.name != "byte_eq" or t.args[1] != ("int", 1) or t.args[0][0] != "path":
                continue
            side = t.args[0][1]
            if side in sides and r.pattern.kids["LR".index(side)].name == "I_CNST8":
                out[n] = "the translator removes a product by 1 or a quotient by 1"
    return out
