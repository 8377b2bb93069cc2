"""The rules of a grammar that no program can select, found from the grammar
alone, for rule_coverage.py.

A rule is dead in the grammar when its pattern holds an operator the matcher
rejects, when a nonterminal of its pattern has no derivation from any tree,
when another rule of the same pattern always wins (shadowed_by, or
shadowed_at_every_byte where their tests read one byte constant), when at
every tree its pattern matches some derivation of its left side is recorded
before it at no greater cost or after it at a lower one, however its cost
tests come out (outcosted: a rule, or a rule with kids derived by rules of
their own, and chain rules, a kid's nonterminal that only chain rules make
bounding those made from the same sources; for a chain rule, a cheaper path
of chain rules, or one as dear that the closure completes first or, through
a nonterminal leading back, whose last rule replaces it, outcosted_chain),
when a twin rule of the nonterminal it chains from at no cost is as cheap
and tried first (twin_rules, and chained_twin_rules where several chains
make it), when it is a chain rule every use of whose left side another
derivation at the same node wins (chained_use_rules: a twin of the use;
outcosted_use_rules: any derivation outcosting the use), or when its left
side is not reachable from stmt through rules that may win. A rule whose
cost test is never() stays in the grammar but never wins where its
penalty is outcosted too.

The labeller keeps costs below a bound at which a sum saturates; the
proofs compare costs as numbers, which no tree of a program comes near.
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
    g = gm.load(os.path.join(ROOT, "compiler", "grammar-" + mode, "genkr-main"), gm.read_operators(ops, mode),
                partner)
    g.mode = mode
    return g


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


def _cost_test_texts(paths):
    """Each cost test's name and its text from its parameter list to the
    next test's definition."""
    for path in paths:
        with open(path) as f:
            text = f.read()
        starts = list(_DEFINITION.finditer(text))
        for k, m in enumerate(starts):
            yield m.group(1), text[m.end():starts[k + 1].start() if k + 1 < len(starts) else len(text)]


def holding_tests(paths=COST_TESTS):
    """The names of the cost tests whose every return gives 0 or MATCH_FAIL.
    A test's text runs to the next test's definition, so the returns of a
    helper between them count against it: a test may be missed, never taken
    in wrongly."""
    names = set()
    for name, body in _cost_test_texts(paths):
        returns = _RETURN.findall(body)
        if returns and all(_HOLDS.fullmatch(r) for r in returns):
            names.add(name)
    return names


def _term_key(term):
    return (term.name, tuple(term.args))


def s_costs_alike(t, r):
    """Whether rule t costs what rule r does at every tree: the same cost,
    the same tests, and the same failure mode and penalty."""
    return (t.cost == r.cost and [_term_key(a) for a in t.terms] == [_term_key(a) for a in r.terms] and
            (t.mode, t.penalty) == (r.mode, r.penalty))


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


# The cost tests of one 8-bit constant whose value shadowed_at_every_byte
# computes at each byte k (args are the test's other arguments; None is a
# failure), each with the body its definition must have for the model to
# hold, and the helpers they call with theirs. A body that differs leaves
# the test unknown, so an edited test is never taken on an old model.
def s_log2(x):
    return x.bit_length() - 1 if x and x & (x - 1) == 0 else -1


_BYTE_TESTS = {
    "byte_eq": ("return s_holds(s_byte(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));",
                lambda k, args: 0 if k == args[0] else None),
    "byte_pow2": ("return s_holds(log2(s_byte(match_at(node, args[0]))) >= 0);",
                  lambda k, args: 0 if s_log2(k) >= 0 else None),
    "byte_one_zero": ("return s_holds(log2(s_byte(match_at(node, args[0])) ^ 0xFFu) >= 0);",
                      lambda k, args: 0 if s_log2(k ^ 0xFF) >= 0 else None),
    "set_bits": ("return count_set_bits(s_byte(match_at(node, args[0])));", lambda k, args: bin(k).count("1")),
    "minus_set_bits": ("return -count_set_bits(s_byte(match_at(node, args[0])));",
                       lambda k, args: -bin(k).count("1")),
    "byte_log2_plus1": ("uint32_t k = match_at(node, args[0])->data.expr.cnst.value.value.word & 0xFFu; "
                        "return log2(k) + 1;", lambda k, args: s_log2(k) + 1),
}
_BYTE_HELPERS = {
    os.path.join("compiler", "grammar-extended", "cost_tests.cpp"): {
        "static uint32_t s_byte(const pcodell_t *p)": "return p->data.expr.cnst.value.value.word & 0xFFu;",
        "static int32_t s_holds(bool condition)": "return condition ? 0 : MATCH_FAIL;"},
    os.path.join("compiler", "codegen", "genkr_moves.cpp"): {
        "int log2(uint32_t x)": "if (x == 0) return -1; int n = 0; while ((x & 1) == 0) { x >>= 1; n++; } "
                                "return x == 1 ? n : -1;",
        "int count_set_bits(uint32_t x)": "int n = 0; for (; x; x &= x - 1) n++; return n;"},
}
# The sub-operator test at a rule's root, which the proof takes with the rest.
_COP_TEST = ("return s_holds(match_at(node, args[0])->data.expr.cop == static_cast<uint32_t>(args[1]));")


def s_body(text, head):
    """The statements of the definition that starts with head in text (to
    its matching brace), their spacing made one blank, or None."""
    at = text.find(head + " {")
    if at < 0:
        return None
    start, depth = at + len(head) + 1, 0
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            return " ".join(text[start + 1:end].split())
    return None


def byte_tests(paths=COST_TESTS, root=ROOT):
    """{name: model} of _BYTE_TESTS (and "cop_is" with its model) whose
    definitions, and the helpers' in every file of the build, are as the
    models take them; empty when a helper differs."""
    for path, helpers in _BYTE_HELPERS.items():
        with open(os.path.join(root, path)) as f:
            text = f.read()
        if any(s_body(text, head) != body for head, body in helpers.items()):
            return {}
    found = {}
    for name, text in _cost_test_texts(paths):
        found.setdefault(name, set()).add(s_body(text, text[:text.index(")") + 1]))
    out = {}
    for name, (body, model) in list(_BYTE_TESTS.items()) + [("cop_is", (_COP_TEST, None))]:
        if found.get(name) == {body}:
            out[name] = model
    return out


def shadowed_at_every_byte(r, s, tests):
    """Whether rule s, of the same pattern as r, is at most as dear as r
    (cheaper when r comes first) at every value of the one 8-bit constant
    their tests read and every sub-operator at the root: every test of both
    reads that constant (a model of tests) or is cop_is at the root. Both
    add the same leaves, so only what each rule adds itself counts."""
    paths, cops = set(), set()
    for t in list(r.terms) + list(s.terms):
        if not t.args or t.args[0][0] != "path" or any(a[0] != "int" for a in t.args[1:]):
            return False
        if t.name == "cop_is" and "cop_is" in tests and t.args[0][1] == "" and len(t.args) == 2:
            cops.add(t.args[1][1])
        elif t.name in tests and t.name != "cop_is":
            paths.add(t.args[0][1])
        else:
            return False
    if len(paths) != 1 or not r.terms:
        return False
    path = paths.pop()
    if s_subpattern(r.pattern, path).name != "I_CNST8":
        return False

    def cost(rule, k, cop):
        added = 0
        for t in rule.terms:
            args = [a[1] for a in t.args[1:]]
            v = (0 if cop == args[0] else None) if t.name == "cop_is" else tests[t.name](k, args)
            if v is None:
                return _failed_cost(rule)
            added += v
        return rule.cost + added
    for cop in cops | {None}:
        for k in range(256):
            a, b = cost(r, k, cop), cost(s, k, cop)
            if a is None:
                continue
            if b is None or b > a or (b == a and s.number > r.number):
                return False
    return True


# The cost tests of one 16-bit constant that Derivations evaluates where
# another test of the rule looked at fixes that constant's value (word_eq
# passing), each with the body its definition must have and its value at
# the word k (None is a failure); the helper they read with, with its body.
_WORD_TESTS = {
    "word_eq": ("return s_holds(s_word(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));",
                lambda k, args: 0 if k == args[0] else None),
    "word_below": ("return s_holds(s_word(match_at(node, args[0])) < static_cast<uint32_t>(args[1]));",
                   lambda k, args: 0 if k < args[0] else None),
}
_WORD_HELPER = ("static uint32_t s_word(const pcodell_t *p)", "return p->data.expr.cnst.value.value.word & 0xFFFFu;")
_WORD_HELPER_PATH = os.path.join("compiler", "grammar-extended", "cost_tests.cpp")


def word_tests(paths=COST_TESTS, root=ROOT):
    """{name: model} of _WORD_TESTS whose definitions, and the helper's, are
    as the models take them; empty when the helper differs."""
    with open(os.path.join(root, _WORD_HELPER_PATH)) as f:
        if s_body(f.read(), _WORD_HELPER[0]) != _WORD_HELPER[1]:
            return {}
    found = {}
    for name, text in _cost_test_texts(paths):
        found.setdefault(name, set()).add(s_body(text, text[:text.index(")") + 1]))
    return {name: model for name, (body, model) in _WORD_TESTS.items() if found.get(name) == {body}}


def s_fixed_words(terms, known, index):
    """{path: value} of the 16-bit constants that a passing word_eq among
    the terms fixes, in a case whose passing tests `known` holds."""
    fixed = {}
    for t in terms:
        if t.name == "word_eq" and "word_eq" in index.words and len(t.args) == 2 and t.args[0][0] == "path" and \
                t.args[1][0] == "int" and known.get(s_test_key(t, "", index.path_only)) == 0:
            fixed[t.args[0][1]] = t.args[1][1]
    return fixed


_PATH_READ = re.compile(r"match_at\(node, args\[\d+\]\)")


def path_only_tests(paths=COST_TESTS):
    """The names of the cost tests that read the tree only at their path
    arguments: such a test gives the same at any rule that names the same
    node, whatever the rule's root. (Like holding_tests, a helper's text
    counts against the test before it, so a test may be missed, never taken
    in wrongly.)"""
    names = set()
    for name, body in _cost_test_texts(paths):
        close = body.index(")")
        if "node" in name + body[:close] and not re.search(r"\bnode\b", _PATH_READ.sub("", body[close:])):
            names.add(name)
    return names


def s_subpattern(pattern, path):
    for step in path:
        pattern = pattern.kids["LR".index(step)]
    return pattern


def s_test_key(term, root, path_only):
    """A test at a rule whose root lies at `root` of the tree being looked
    at, as a key that two rules share exactly when the test gives the same
    for both."""
    if term.name in path_only:
        return (term.name, "", tuple((k, root + v) if k == "path" else (k, v) for k, v in term.args))
    return (term.name, root, tuple(term.args))


class Derivations:
    """Upper bounds on what the labeller records for a nonterminal at a
    node of one rule's pattern, in one case of that rule's tests.

    A derivation of the pattern's tree covers each nonterminal leaf of the
    pattern once, by the leaf's own derivation or through chain rules from
    it, so its cost is the sum of the leaves' costs (as the rule's is) plus
    a constant plus the values of tests the rule itself has, whose value is
    not known: a bound is {sorted test keys: (constant, rule numbers)}, the
    first rule the one at the node. `known` maps the keys of the tests that
    pass in the case to their value (0, or the key itself standing for its
    value); each key set of `fails` holds a test that fails."""

    def __init__(self, index, rule, known, fails):
        self.index = index
        self.rule = rule
        self.known = known
        self.fails = fails
        self.memo = {}
        self.words = s_fixed_words(rule.terms, known, index)

    def own_cost(self, s, root):
        """(constant, test keys) of what rule s at `root` adds itself, or None
        where its tests may drop it or add a value not known."""
        keys = [s_test_key(t, root, self.index.path_only) for t in s.terms]
        if all(k in self.known for k in keys):
            return s.cost, tuple(sorted(self.known[k] for k in keys if self.known[k] != 0))
        failed = _failed_cost(s)
        if any(fs <= set(keys) for fs in self.fails):
            return (failed, ()) if failed is not None else None
        added = self.word_cost(s, root)
        if added is not None:
            return (s.cost + added, ()) if added != "fails" else ((failed, ()) if failed is not None else None)
        if failed is None or any(t.name not in self.index.holding for t in s.terms):
            return None
        return max(s.cost, failed), ()

    def word_cost(self, s, root):
        """What the tests of rule s at `root` add where each reads a 16-bit
        constant whose value a test of the rule looked at fixes: their sum,
        "fails" where one fails, None where a test is of another kind."""
        added = 0
        for t in s.terms:
            if t.name not in self.index.words or len(t.args) < 1 or t.args[0][0] != "path" or \
                    any(a[0] != "int" for a in t.args[1:]) or root + t.args[0][1] not in self.words:
                return None
            v = self.index.words[t.name](self.words[root + t.args[0][1]], [a[1] for a in t.args[1:]])
            if v is None:
                return "fails"
            added += v
        return added if s.terms else None

    def at(self, nt, path):
        """{test keys: (constant, rules)} of nt at the pattern's node `path`."""
        if (nt, path) not in self.memo:
            node = s_subpattern(self.rule.pattern, path)
            out = {}
            if not node.is_op:
                if nt in self.index.dom[node.name]:
                    out[()] = self.index.dom[node.name][nt]
            else:
                for s, bounds in self.by_rules(path):
                    for keys, (c, rules) in bounds.items():
                        if nt in self.index.dom[s.lhs.name]:
                            d = self.index.dom[s.lhs.name][nt]
                            s_keep(out, keys, c + d[0], rules + d[1])
            self.memo[nt, path] = out
        return self.memo[nt, path]

    def by_rules(self, path):
        """[(rule, bounds)] of the rules that match wherever the pattern's node
        at `path` matches, with what each derives its left side for; at the
        pattern's root, less the rule itself."""
        node = s_subpattern(self.rule.pattern, path)
        out = []
        for s in self.index.by_root.get(node.name, []):
            if path == "" and s is self.rule:
                continue
            own = self.own_cost(s, path)
            leaves = s_leaves_over(s.pattern, node, path)
            if own is None or leaves is None:
                continue
            bounds = {own[1]: (own[0], (s.number,))}
            for leaf_path, leaf in leaves:
                bounds = s_sum(bounds, self.at(leaf, leaf_path))
            if bounds:
                out.append((s, bounds))
        return out

    def cheaper(self, cost, keys):
        """A derivation of the rule's left side at its root that the labeller
        records before the rule where it costs `cost` plus the values of
        `keys`, or where it is dearer: its rule numbers, or None."""
        lhs, best = self.rule.lhs.name, None
        for s, bounds in self.by_rules(""):
            if lhs not in self.index.dist[s.lhs.name]:
                continue
            d = self.index.dist[s.lhs.name][lhs]
            if keys in bounds:
                c, rules = bounds[keys]
                c += d[0]
                if c < cost or (c == cost and s.number < self.rule.number):
                    if best is None or c < best[0]:
                        best = (c, rules + d[1])
        return None if best is None else best[1]


def s_leaves_over(s_pattern, node, path):
    """[(path, nonterminal)] of the leaves of a rule's pattern laid over the
    pattern node at `path`, or None where it does not fit (an operator
    where the node has another operator or a nonterminal)."""
    if not s_pattern.is_op:
        return [(path, s_pattern.name)]
    if not node.is_op or node.name != s_pattern.name or len(node.kids) != len(s_pattern.kids):
        return None
    out = []
    for side, a, b in zip("LR", s_pattern.kids, node.kids):
        kids = s_leaves_over(a, b, path + side)
        if kids is None:
            return None
        out += kids
    return out


def s_sum(bounds, more):
    out = {}
    for k1, (c1, r1) in bounds.items():
        for k2, (c2, r2) in more.items():
            s_keep(out, tuple(sorted(k1 + k2)), c1 + c2, r1 + r2)
    return out


def s_keep(bounds, keys, cost, rules):
    if keys not in bounds or cost < bounds[keys][0]:
        bounds[keys] = (cost, rules)


class Index:
    """What the derivation bounds read of a grammar: its tree and leaf rules
    by the operator at their root, the cheapest chain from each nonterminal
    to each other (dist: chain rules without a test; (0, ()) to itself),
    the bounds of a labelled kid (dom) and the cost tests' kinds.

    dom[b][a] = (k, rules) says that at a node whose labelling is complete
    a costs at most k more than b: by dist, or where every rule of b is a
    chain rule without a test b: c (cost d), by a path from each c to a
    that costs at most d + k. The closure has carried each c along its
    path, so a is at most what b's cheapest derivation costs plus k (the
    rules are those of the dearest path). A bound at the node a rule is
    tried at takes dist alone, whose order of recording is known."""

    def __init__(self, g, holding=None, path_only=None, words=None):
        self.holding = holding_tests() if holding is None else holding
        self.path_only = path_only_tests() if path_only is None else path_only
        self.words = word_tests() if words is None else words
        self.by_root = {}
        for n in sorted(g.rules):
            if g.rules[n].kind != "chain":
                self.by_root.setdefault(g.rules[n].pattern.name, []).append(g.rules[n])
        self.dist = {nt.name: {nt.name: (0, ())} for nt in g.nonterms}
        grew = True
        while grew:
            grew = False
            for n in sorted(g.rules):
                r = g.rules[n]
                if r.kind != "chain" or r.terms:
                    continue
                for source, reach in self.dist.items():
                    if r.pattern.name in reach:
                        c, rules = reach[r.pattern.name]
                        if r.lhs.name not in reach or c + r.cost < reach[r.lhs.name][0]:
                            reach[r.lhs.name] = (c + r.cost, rules + (n,))
                            grew = True
        self.dom = {name: dict(reach) for name, reach in self.dist.items()}
        by_lhs = {}
        for n in sorted(g.rules):
            by_lhs.setdefault(g.rules[n].lhs.name, []).append(g.rules[n])
        for b, rules in by_lhs.items():
            if not all(r.kind == "chain" and not r.terms for r in rules):
                continue
            for a in self.dist:
                paths = [(self.dist[r.pattern.name][a][0] - r.cost, self.dist[r.pattern.name][a][1])
                         for r in rules if a in self.dist[r.pattern.name]]
                if len(paths) == len(rules):
                    k = max(paths)
                    if a not in self.dom[b] or k[0] < self.dom[b][a][0]:
                        self.dom[b][a] = k


def s_cases(r, index):
    """[(case, known, fails, cost, keys)] of the ways rule r's tests come
    out: all pass, adding their values (a test that gives only 0 or a
    failure adds 0), unless one is never(); one fails, where the failure
    does not drop the rule."""
    known = {}
    for t in r.terms:
        key = s_test_key(t, "", index.path_only)
        known[key] = 0 if t.name in index.holding else key
    cases = []
    if not any(t.name == "never" for t in r.terms):
        cases.append(("passes", known, [], r.cost, tuple(sorted(v for v in known.values() if v != 0))))
    if r.terms and _failed_cost(r) is not None:
        cases.append(("fails", {}, [set(known)], _failed_cost(r), ()))
    return cases


def outcosted(g, r, index):
    """{case: rule numbers} of a derivation of r's left side at every tree
    of r's pattern that the labeller records before r at no greater cost or
    after r at a lower one, for each way r's tests can come out; None when
    some case has none."""
    out = {}
    for case, known, fails, cost, keys in s_cases(r, index):
        found = Derivations(index, r, known, fails).cheaper(cost, keys)
        if found is None:
            return None
        out[case] = found
    return out


def chain_rules(g):
    """[(number, rule)] of the grammar's chain rules in rule order: the
    chain proofs walk them many times over, and the other rules far
    outnumber them."""
    return [(n, r) for n, r in sorted(g.rules.items()) if r.kind == "chain"]


def s_chain_paths(chains, r, start, avoid):
    """{nonterminal: (cost, chain rule numbers)} of the cheapest paths of
    chain rules without a test, not r, from `start` through nonterminals
    not in `avoid` (the last one may be in it)."""
    reach, grew = {start: (0, ())}, True
    while grew:
        grew = False
        for n, s in chains:
            if s.terms or s is r or s.pattern.name not in reach:
                continue
            if s.pattern.name != start and s.pattern.name in avoid:
                continue
            c, rules = reach[s.pattern.name]
            if s.lhs.name not in reach or c + s.cost < reach[s.lhs.name][0]:
                reach[s.lhs.name] = (c + s.cost, rules + (n,))
                grew = True
    return reach


def s_chain_closure(chains, nt, forward):
    """The nonterminals that chain rules (with a test or without) reach from nt
    (forward) or reach nt from (backward), nt among them."""
    found, grew = {nt}, True
    while grew:
        grew = False
        for _, s in chains:
            source, target = (s.pattern.name, s.lhs.name) if forward else (s.lhs.name, s.pattern.name)
            if source in found and target not in found:
                found.add(target)
                grew = True
    return found


def s_chain_sources(chains, nt):
    """The nonterminals from which chain rules (with a test or without) reach nt, nt among them."""
    return s_chain_closure(chains, nt, False)


def outcosted_chain(g, r, chains=None):
    """{"passes": chain rule numbers} of a path of chain rules without a
    test, not r, from chain rule r's right side to its left side that costs
    less than r, {"ties": numbers} of one as dear that is taken first, or
    None.

    Where the right side is recorded at a cost, the closure carries it
    along a cheaper path too, so the left side ends at least that much
    cheaper than r makes it whenever r is tried. A path as dear wins only
    where it is complete before r is tried: the closure tries the chain
    rules of a right side in descending rule number, so the path's first
    rule comes after r's number, and each nonterminal the path passes
    through must not reach r's right side by chain rules: then none of them
    is in a closure still running (each such closure led to the right side
    being recorded), so each has carried its cost along the path's next
    rule already, and r ties and is not recorded.

    A path of two rules whose middle nonterminal z leads back to the right
    side wins as well ({"cycle": numbers}) where every chain rule on a
    path from z back to the right side has no test, and the second rule
    costs less than the cheapest such path plus r: where z's closure is
    complete, r ties as above; where it is still running, its cost plus
    that path is at most what the right side was recorded at, so the
    second rule, which it tries after r has recorded, is cheaper than r
    and replaces it."""
    if r.terms:
        return None
    chains = chain_rules(g) if chains is None else chains
    right, lhs = r.pattern.name, r.lhs.name
    found = s_chain_paths(chains, r, right, set()).get(lhs)
    if found and found[0] < r.cost:
        return {"passes": found[1]}
    sources = s_chain_sources(chains, right)
    best, cycle = None, None
    for n, first in chains:
        if first.terms or first is r or first.pattern.name != right or n < r.number:
            continue
        if first.lhs.name in sources:
            back = s_back_path(chains, first.lhs.name, right)
            for second in s_untested_chains(chains, r, first.lhs.name, lhs):
                if (back is not None and first.cost + second.cost <= r.cost and second.cost < back + r.cost
                        and cycle is None):
                    cycle = (n, second.number)
            continue
        rest = s_chain_paths(chains, r, first.lhs.name, sources).get(lhs)
        if rest and first.cost + rest[0] <= r.cost and (best is None or first.cost + rest[0] < best[0]):
            best = (first.cost + rest[0], (n,) + rest[1])
    if best:
        return {"ties": best[1]}
    return {"cycle": cycle} if cycle else None


def s_untested_chains(chains, r, right, lhs):
    """The chain rules without a test, not r, from `right` to `lhs`."""
    return [s for _, s in chains if not s.terms and s is not r and s.pattern.name == right and s.lhs.name == lhs]


def s_back_path(chains, start, end):
    """The cost of the cheapest path of chain rules from `start` to `end`
    where every chain rule on any such path has no test, else None."""
    reach = s_chain_closure(chains, start, True)
    leading = s_chain_sources(chains, end)
    if any(s.terms and s.pattern.name in reach and s.lhs.name in leading for _, s in chains):
        return None
    found = s_chain_paths(chains, None, start, set()).get(end)
    return found[0] if found else None


def s_twin(p, q, mirror, pairs):
    """Whether pattern q is pattern p with some leaves replaced by their
    twins: a leaf of p in mirror (or in pairs, the twins found so far)
    stands for its twin in q, any other only for itself."""
    if p.is_op != q.is_op or p.name != q.name and p.is_op:
        return False
    if not p.is_op:
        if p.name == q.name:
            return True
        twin = mirror.get(p.name, pairs.get(p.name))
        if twin is None:
            pairs[p.name] = q.name
            return True
        return twin == q.name
    return len(p.kids) == len(q.kids) and all(s_twin(a, b, mirror, pairs) for a, b in zip(p.kids, q.kids))


def twin_rules(g):
    """{rule number: reason} of the rules of a nonterminal X that chains
    from a nonterminal B at cost 0 with no test, where each rule of X has a
    twin among B's rules, numbered before it, of the same cost and tests
    and of its pattern with X and the nonterminals of X's kind (each with
    its own twin, found the same way) in place of B and theirs, and X and
    those have no other rules. By induction over a tree, X costs at least
    what B costs at every node, so the twin costs at most what the rule
    costs; it is tried first and, recording B, carries B's cost along the
    chain to X at once, so the rule is never strictly cheaper. A twin
    nonterminal that has no chain of its own is left to reachability."""
    by_lhs = {}
    for n in sorted(g.rules):
        by_lhs.setdefault(g.rules[n].lhs.name, []).append(g.rules[n])
    out = {}
    for chain in (r for _, r in sorted(g.rules.items()) if r.kind == "chain" and r.cost == 0 and not r.terms):
        mirror, todo, twins = {chain.lhs.name: chain.pattern.name}, [chain.lhs.name], {}
        while todo and mirror is not None:
            x = todo.pop()
            for r in by_lhs.get(x, []):
                if r.kind == "chain":
                    if r.pattern.name == mirror[x] and r.cost == 0 and not r.terms:
                        continue
                    mirror = None
                    break
                # the twin that asks for the fewest new twin nonterminals
                found = None
                for t in by_lhs.get(mirror[x], []):
                    pairs = {}
                    if (t.kind != "chain" and t.number < r.number and s_costs_alike(t, r) and
                            s_twin(r.pattern, t.pattern, mirror, pairs)
                            and (found is None or len(pairs) < len(found[1]))):
                        found = (t, pairs)
                if found is None:
                    mirror = None
                    break
                twins[r.number] = found[0].number
                for a, b in found[1].items():
                    mirror[a] = b
                    todo.append(a)
        if mirror is None:
            continue
        chained = {a for a, b in mirror.items() if any(r.kind == "chain" and r.pattern.name == b for r in by_lhs[a])}
        for n, t in twins.items():
            if g.rules[n].lhs.name in chained:
                out[n] = "its twin rule %d is as cheap and recorded first, carried along the chain rule %d" % (
                    t, chain.number)
    return out


def s_replaced(pattern, leaf, by):
    """The pattern with every leaf named leaf named by instead."""
    if not pattern.is_op:
        return gm.Pattern(by if pattern.name == leaf else pattern.name, [], False)
    return gm.Pattern(pattern.name, [s_replaced(k, leaf, by) for k in pattern.kids], True)


def chained_twin_rules(g):
    """{rule number: reason} of the rules of a nonterminal X made by chain
    rules with no test from nonterminals B1, B2, ... and by rules that
    name X once, each of which has a twin among the rules of every Bi,
    numbered before it, of the same cost and tests and its pattern with Bi
    in place of X. By induction over a tree, X costs what the cheapest Bi
    with its chain costs, so at the Bi that gives X's cost at the kid, the
    twin costs at most what the rule costs; it is tried first and its
    chain carries Bi's cost to X at once, so the rule is never strictly
    cheaper."""
    by_lhs = {}
    for n in sorted(g.rules):
        by_lhs.setdefault(g.rules[n].lhs.name, []).append(g.rules[n])
    out = {}
    for x, rules in by_lhs.items():
        chains = [r for r in rules if r.kind == "chain"]
        others = [r for r in rules if r.kind != "chain"]
        if not chains or not others or any(c.terms for c in chains):
            continue
        twins = {}
        for r in others:
            if leaves_of(r.pattern).count(x) != 1:
                break
            for c in chains:
                want = s_replaced(r.pattern, x, c.pattern.name).text()
                found = [t.number for t in by_lhs.get(c.pattern.name, []) if
                         t.kind != "chain" and t.number < r.number and t.pattern.text() == want and
                         s_costs_alike(t, r)]
                if not found:
                    break
                twins.setdefault(r.number, []).append(found[0])
            else:
                continue
            break
        else:
            for n, found in twins.items():
                out[n] = "its twin rules %s are as cheap and recorded first, carried along the chain rules into %s" % (
                    ", ".join(map(str, found)), x)
    return out


def shared_chain_twin_rules(g):
    """{rule number: reason} of the rules of a nonterminal X that no
    pattern names and only chain rules with no test and no cost take on,
    into nonterminals Y1, Y2, ..., where the rule has a twin of another
    nonterminal B, numbered before it, of the same pattern, cost and tests,
    and B chains into every Yi at no cost with no test. Both match the
    same node with the same kids, and the labeller tries the twin first:
    recording B (or finding it cheaper already) carries B's cost along its
    chains to every Yi at once, so X's chain into a Yi is never strictly
    cheaper, and the reducer, which asks for X only through those chains
    (it starts from stmt alone), never reaches the rule."""
    by_lhs, uses = {}, {}
    for n in sorted(g.rules):
        r = g.rules[n]
        by_lhs.setdefault(r.lhs.name, []).append(r)
        for leaf in leaves_of(r.pattern):
            uses.setdefault(leaf, []).append(r)
    by_pattern = {}
    for n in sorted(g.rules):
        if g.rules[n].kind != "chain":
            by_pattern.setdefault(g.rules[n].pattern.text(), []).append(g.rules[n])
    out = {}
    for x, rules in by_lhs.items():
        taking = uses.get(x, [])
        if x == "stmt" or not taking or any(u.kind != "chain" or u.cost or u.terms for u in taking):
            continue
        into = sorted({u.lhs.name for u in taking})
        for r in rules:
            if r.kind == "chain":
                continue
            for t in by_pattern[r.pattern.text()]:
                if (t.number < r.number and t.lhs.name != x and s_costs_alike(t, r) and
                        all(any(c.kind == "chain" and c.pattern.name == t.lhs.name and not c.cost and not c.terms
                                for c in by_lhs[y]) for y in into)):
                    out[r.number] = "its twin rule %d is as cheap and recorded first, and %s chains into %s as %s does" \
                        % (t.number, t.lhs.name, ", ".join(into), x)
                    break
    return out


class s_Composite:
    """Chain rule r followed by chain rule c, as one chain rule from r's
    right side to c's left side tried where r is."""

    def __init__(self, r, c):
        self.number, self.terms, self.pattern = r.number, [], r.pattern
        self.lhs, self.cost = c.lhs, r.cost + c.cost


def s_twin_wins(s, path, cost, reach, alike):
    """A rule of s's left side, pattern and tests with another leaf Y at
    `path` that costs less with Y at `reach`'s cost than s does with the
    leaf at `cost`: (its number, Y), or None."""
    for t in alike:
        if t is s:
            continue
        for y, (c, _) in reach.items():
            if t.pattern.text() == s_at_path(s.pattern, path, y).text() and t.cost + c < s.cost + cost:
                return t.number, y
    return None


def chained_use_rules(g, chains=None):
    """{rule number: reason} of the chain rules r (X: B) without a test
    whose every use loses: where r records X at B's cost b plus r's, each
    chain rule c (Y: X) from X, which has no test, finds Y as cheap already
    or replaces it later (outcosted_chain of r and c taken as one rule in
    r's place: r records X and X's closure tries c at once, as a closure
    records a rule's left side and runs its own), and each rule s with the
    leaf X has a twin of its left side, pattern and tests with a leaf Y in
    X's place that chain rules without r make at most b plus d from B,
    with that twin's cost plus d below s's cost plus r's. Other
    derivations of X only make it cheaper, and no statement is X itself."""
    chains = chain_rules(g) if chains is None else chains
    alike, consumers = {}, {}
    for n, s in sorted(g.rules.items()):
        alike.setdefault((s.lhs.name, s.pattern.name, tuple(_term_key(a) for a in s.terms), s.mode, s.penalty),
                         []).append(s)
        for path, _, _, leaf in s_leaf_paths(s.pattern):
            consumers.setdefault(leaf, []).append((s, path))
    out = {}
    for n, r in chains:
        x = r.lhs.name
        if r.terms or x == "stmt":
            continue
        without = [(m, c) for m, c in chains if c is not r]
        reach = s_chain_paths(chains, r, r.pattern.name, set())
        found = []
        for m, c in chains:
            if c.pattern.name != x:
                continue
            tie = None if c.terms else outcosted_chain(g, s_Composite(r, c), without)
            if tie is None:
                found = None
                break
            kind, path = list(tie.items())[0]
            found.append("%d leads back to %s" % (m, c.lhs.name) if not path else "%d %s %s" % (
                m, {"passes": "loses to", "ties": "ties with", "cycle": "ties in a cycle with"}[kind],
                "+".join(map(str, path))))
        for s, path in consumers.get(x, []) if found is not None else []:
            key = (s.lhs.name, s.pattern.name, tuple(_term_key(a) for a in s.terms), s.mode, s.penalty)
            twin = s_twin_wins(s, path, r.cost, reach, alike[key])
            if twin is None:
                found = None
                break
            found.append("%d loses to %d" % (s.number, twin[0]))
        if found:
            out[n] = "every use of what it makes loses: " + ", ".join(found)
    return out


class s_ChainTaken:
    """Rule s with the right side of chain rule r (or of chain rules taken
    as one) in place of the leaf at `path` that r makes, as one rule tried
    where s is."""

    def __init__(self, s, path, r):
        self.number, self.lhs, self.terms, self.mode, self.penalty = s.number, s.lhs, s.terms, s.mode, s.penalty
        self.pattern = s_at_path(s.pattern, path, r.pattern.name)
        self.cost = s.cost + r.cost


def s_uses_lose(g, r, index, chains, without, through):
    """The reasons every use of what chain rule r (or chain rules taken as
    one) makes loses, or None: each chain rule c from its left side X ties
    or loses as one rule with r (outcosted_chain), or every use of what r
    and c make loses in turn (X not on the way already); each rule s with
    the leaf X, taken with r's right side in its place at r's cost, is
    outcosted where s is tried."""
    x = r.lhs.name
    if x == "stmt" or x in through:
        return None
    found = []
    for m, c in chains:
        if c.pattern.name != x or c is r:
            continue
        if c.terms:
            return None
        both = s_Composite(r, c)
        tie = outcosted_chain(g, both, without)
        if tie is None:
            more = s_uses_lose(g, both, index, chains, without, through | {x})
            if more is None:
                return None
            found.append("%d leads to %s, whose every use loses (%s)" % (m, c.lhs.name, ", ".join(more)))
        else:
            kind, path = list(tie.items())[0]
            found.append("%d %s %s" % (m, {"passes": "loses to", "ties": "ties with",
                                           "cycle": "ties in a cycle with"}[kind], "+".join(map(str, path))))
    for n, s in sorted(g.rules.items()):
        for path, _, _, leaf in s_leaf_paths(s.pattern):
            if leaf != x:
                continue
            won = outcosted(g, s_ChainTaken(s, path, r), index)
            if won is None:
                return None
            found.append("%d loses to %s" % (n, "; ".join("+".join(map(str, rules)) for rules in won.values())))
    return found


def outcosted_use_rules(g, index=None, chains=None):
    """{rule number: reason} of the chain rules r (X: B) without a test
    whose every use loses where another derivation wins at the node of the
    use: where r records X at a node, a rule s that takes X there is tried
    with the cost of B plus r's, and a derivation of s's left side that
    the labeller records before s at no greater cost or after it at a
    lower one (outcosted, with B in X's place) leaves s out; a chain rule
    from X ties or loses as one rule with r, or what the two make is
    followed the same way. chained_use_rules asks for a twin of s instead."""
    index = Index(g) if index is None else index
    chains = chain_rules(g) if chains is None else chains
    out = {}
    for n, r in chains:
        if r.terms:
            continue
        found = s_uses_lose(g, r, index, chains, [(m, c) for m, c in chains if c is not r], set())
        if found:
            out[n] = "every use of what it makes loses: " + ", ".join(found)
    return out

def dead_rules(g, index=None):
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
    index = Index(g) if index is None else index
    by_text, tests = {}, byte_tests()
    for n in sorted(g.rules):
        if g.rules[n].kind != "chain":
            by_text.setdefault(g.rules[n].text(), []).append(g.rules[n])
    for rules in by_text.values():
        for r in rules:
            for other in rules:
                if other is r or r.number in dead:
                    continue
                if shadowed_by(r, other, index.holding):
                    dead[r.number] = "rule %d of the same pattern always wins" % other.number
                elif shadowed_at_every_byte(r, other, tests):
                    dead[r.number] = "rule %d of the same pattern wins at every value of the constant" % other.number
    for n, reason in list(twin_rules(g).items()) + list(chained_twin_rules(g).items()) + \
            list(shared_chain_twin_rules(g).items()):
        dead.setdefault(n, reason)
    never, chains = never_rules(g, index), chain_rules(g)
    for n, r in sorted(g.rules.items()):
        if n in dead or n in never:
            continue
        found = outcosted_chain(g, r, chains) if r.kind == "chain" else outcosted(g, r, index)
        if found is not None and "ties" in found:
            dead[n] = "as cheap and recorded first: " + "+".join(map(str, found["ties"]))
        elif found is not None and "cycle" in found:
            dead[n] = "as cheap through a cycle, or cheaper later: " + "+".join(map(str, found["cycle"]))
        elif found is not None:
            dead[n] = "cheaper: " + "; ".join(
                "%s %s" % ("" if len(found) == 1 else "where its test %s," % case, "+".join(map(str, rules)))
                for case, rules in found.items()).strip()
    for n, reason in chained_use_rules(g, chains).items():
        dead.setdefault(n, reason)
    for n, reason in outcosted_use_rules(g, index, chains).items():
        dead.setdefault(n, reason)
    # The reducer follows only the rules that win, so a nonterminal that
    # only rules never winning name below them is never reduced.
    winning = [r for n, r in g.rules.items() if n not in dead and n not in never]
    reachable, grew = {"stmt"}, True
    while grew:
        grew = False
        for r in winning:
            if r.lhs.name in reachable:
                for x in leaves_of(r.pattern):
                    if x not in reachable:
                        reachable.add(x)
                        grew = True
    for n, r in g.rules.items():
        if n not in dead and r.lhs.name not in reachable:
            dead[n] = "%s is not reachable from stmt" % r.lhs.name
    return dead


# The kinds of reason dead_rules gives, each by the start or end of its text.
REASON_CLASSES = [
    ("an operator the matcher rejects", lambda t: t.endswith("which the matcher rejects")),
    ("a nonterminal with no derivation", lambda t: t.endswith("has no derivation")),
    ("a rule of the same pattern always wins", lambda t: t.endswith("of the same pattern always wins")),
    ("a rule of the same pattern wins at every value of the constant",
     lambda t: t.endswith("of the same pattern wins at every value of the constant")),
    ("a twin rule of another nonterminal that chains into the same ones is as cheap and recorded first",
     lambda t: t.startswith("its twin rule ") and " chains into " in t),
    ("a twin rule of the nonterminal it chains from is as cheap and recorded first",
     lambda t: t.startswith(("its twin rule ", "its twin rules "))),
    ("another derivation is always cheaper", lambda t: t.startswith("cheaper: ")),
    ("a path of chain rules as cheap is recorded first", lambda t: t.startswith("as cheap and recorded first: ")),
    ("a path of chain rules through a cycle ties or replaces it",
     lambda t: t.startswith("as cheap through a cycle, or cheaper later: ")),
    ("not reachable from stmt through rules that may win", lambda t: t.endswith("is not reachable from stmt")),
    ("every use of what a chain rule makes loses", lambda t: t.startswith("every use of what it makes loses: ")),
    ("every rule that takes its left side has a cheaper derivation", lambda t: t.startswith("no rule takes ")),
]


def reason_class(reason):
    """The kind of a reason dead_rules gives."""
    return next(name for name, holds in REASON_CLASSES if holds(reason))


def never_rules(g, index=None):
    """The rules whose cost test is never() and whose failure drops them or
    costs more than another derivation always does."""
    index = Index(g) if index is None else index
    out = set()
    for n, r in g.rules.items():
        if any(t.name == "never" for t in r.terms):
            if outcosted(g, r, index) is not None:
                out.add(n)
    return out


# Shapes the translator never builds, each with its cause: (parent
# operators, kid number, kid operators, reason). rule_coverage.py reports a
# tree that shows one of them, so the table is checked by every run.
_SHIFTS = {"I_SHL%d" % w for w in (8, 16, 24, 32)} | {"I_SHR%d" % w for w in (8, 16, 24, 32)}
NEVER_BUILT = [
    (_SHIFTS, 1, {"I_CNST16", "I_CNST24", "I_CNST32"},
     "a shift's count is cast to one unsigned byte, so a constant count is I_CNST8"),
]
# Kids named by a test of (parent, kid) instead of a set: an assignment's
# destination is the indirection of its target, of the assignment's width.
_MOVES = {"I_MOV8": "I_IND8", "I_MOV16": "I_IND16", "I_MOV24": "I_IND24", "I_MOV32": "I_IND32", "I_MOVX": "I_INDX"}
_TESTS = re.compile(r"I_TST(8|16|24|32|F)$")
NEVER_BUILT_BY_TEST = [
    (set(_MOVES), 0, lambda parent, kid: not kid.split("(")[0].startswith(_MOVES[parent]),
     "an assignment's destination is an indirection of the assignment's width"),
    # trnIfStatement, trnIfElseStatement and the loops' exit tests hand
    # ll_if_statement trnTest's result (ll_test), a constant condition
    # being dropped or made a jump first
    ({"I_IF"}, 0, lambda parent, kid: not _TESTS.match(kid.split("(")[0]),
     "a conditional jump tests its condition with I_TST of its width"),
]
# trnLogicalNot hands ll_logical_not trnTest's result, a constant operand
# being folded first, so a logical not is always of a test
NEVER_BUILT_BY_TEST += [
    ({"I_LNOT"}, 0, lambda parent, kid: not _TESTS.match(kid.split("(")[0]),
     "a logical not tests its operand with I_TST of its width"),
]


# Operators the translator of a build never builds, each with its cause:
# (operator, the builds, reason). rule_coverage.py reports a tree that has
# one, so the table is checked by every run.
NEVER_BUILT_OPERATORS = [
    ("I_PRAGMA", ("extended", "traditional"),
     "a section or temporary-data pragma becomes I_SECTION and any other pragma I_NOP"),
    ("I_ARGNOP", ("extended",),
     "the extended build pushes every argument; only the traditional one assigns an argument to a static alias"),
]


def never_built_operator(op, mode):
    """The reason the translator of the build never builds the operator, or None."""
    return next((reason for name, modes, reason in NEVER_BUILT_OPERATORS if name == op and mode in modes), None)


def never_built_edge(edge, mode=None):
    """The reason the translator (of the build, where given) never builds
    this (parent, kid number, kid), or None."""
    for parents, number, kids, reason in NEVER_BUILT:
        if edge[0] in parents and edge[1] == number and edge[2] in kids:
            return reason
    for parents, number, unbuilt, reason in NEVER_BUILT_BY_TEST:
        # a tree's jump shows its label beside the operator
        parent = edge[0].split("(")[0]
        if parent in parents and edge[1] == number and unbuilt(parent, edge[2]):
            return reason
    return s_never_built_near_edge(edge, mode) or s_never_built_initx_edge(edge, mode)


def never_built_rules(g, mode=None):
    """{rule number: reason} of the rules whose pattern has an operator the
    translator of the build (the grammar's own by default) or a shape any
    translator never builds."""
    mode = getattr(g, "mode", None) if mode is None else mode
    out = {}
    for n, r in g.rules.items():
        reasons = [never_built_operator(op, mode) for op in operators_of(r.pattern)]
        reasons += [never_built_edge(e, mode) for e in edges_of(r.pattern)]
        reasons = [x for x in reasons if x]
        if reasons:
            out[n] = reasons[0]
    for n, reason in wide_truth_chain_rules(g).items():
        out.setdefault(n, reason)
    for n, reason in kid_root_rules(g, mode).items():
        out.setdefault(n, reason)
    for n, reason in unconsumed_chain_rules(g, mode).items():
        out.setdefault(n, reason)
    for n, reason in unconsumed_tree_rules(g, mode).items():
        out.setdefault(n, reason)
    for n, reason in wide_byte_rules(g).items():
        out.setdefault(n, reason)
    if mode in NEAR_ADDRESSES:
        for n, reason in near_indirection_rules(g).items():
            out.setdefault(n, reason)
    if mode in INITX_ADDRESSES:
        for n, reason in initx_rules(g).items():
            out.setdefault(n, reason)
    return out


def root_operators(g):
    """{nonterminal: {operator}} of the operators at the root of the trees
    each nonterminal derives: its tree rules' roots and, through its chain
    rules, those of the nonterminals it chains from."""
    roots = {nt.name: set() for nt in g.nonterms}
    grew = True
    while grew:
        grew = False
        for r in g.rules.values():
            found = {r.pattern.name} if r.pattern.is_op else roots[r.pattern.name]
            if not found <= roots[r.lhs.name]:
                roots[r.lhs.name] |= found
                grew = True
    return roots


def s_kid_leaves(pattern):
    """(parent operator, kid number, nonterminal) of each nonterminal kid of
    an operator of the pattern."""
    return [(parent, number, leaf) for _, parent, number, leaf in s_leaf_paths(pattern)]


def kid_root_rules(g, mode=None, roots=None):
    """{rule number: reason} of the rules with a nonterminal kid every tree
    of which has at its root an operator the translator never builds below
    the kid's parent at that place (never_built_edge)."""
    roots = root_operators(g) if roots is None else roots
    out = {}
    for n, r in g.rules.items():
        for parent, number, nt in s_kid_leaves(r.pattern):
            reasons = {never_built_edge((parent, number, op), mode) for op in roots[nt]}
            if roots[nt] and None not in reasons:
                out[n] = "%s, whose trees' roots, as %s kid %d: %s" % (nt, parent, number, "; ".join(sorted(reasons)))
                break
    return out


# The near indirections, whose address is that of an object in the access
# bank.
NEAR_INDIRECTIONS = {"I_IND8RAM8", "I_IND16RAM8", "I_IND24RAM8", "I_IND32RAM8", "I_INDXRAM8"}
# What a build's translator puts under a near indirection, by the
# operator at the top of the address, each with whether its kids are again
# such an address (True) or any value (False). ll_indir is the only
# builder of a near indirection, and only for a near object; the extended
# build gives every data pointer a far target (trn_data_range), a local a
# frame address whatever its qualifier, and a member the memory of its
# structure. So the address is a near object's name, a member or a bit
# field of a near structure, or, for an array member of one, its address
# plus or less an index (trnAdd and trnSub keep the operands' order), the
# value of a comma expression or a conditional of such arrays. The
# report's trees check the operators at the top (never_built_edge).
NEAR_ADDRESSES = {
    "extended": [("I_IDRAM8", ()), ("I_MEMBERRAM8", (False,)), ("I_BITFRAM8", (False,)),
                 ("I_cop16", (True, False)), ("I_cop16", (False, True)), ("I_SUB16", (True, False)),
                 ("I_RIGHT", (False, True)), ("I_COND16", (False, False))],
}
_NEAR_REASON = ("the extended build puts only a near object's address (a name, a member, an array member's "
                "element) under a near indirection")


def s_never_built_near_edge(edge, mode):
    """The reason the build never puts this kid under a near indirection, or None."""
    forms = NEAR_ADDRESSES.get(mode)
    if forms is None or edge[0] not in NEAR_INDIRECTIONS or edge[1] != 0:
        return None
    return None if any(op == edge[2] for op, _ in forms) else _NEAR_REASON


def s_near_match(pattern, near, forms, derivable):
    """Whether the pattern can match a node where the address of a near
    object stands (near) or any value: a near leaf only as a nonterminal
    derivable there, a near operator only as a form of the table, with its
    near kids again near."""
    if not near:
        return True
    if not pattern.is_op:
        return pattern.name in derivable
    return any(op == pattern.name and len(kids) == len(pattern.kids) and
               all(s_near_match(k, flag, forms, derivable) for k, flag in zip(pattern.kids, kids))
               for op, kids in forms)


def near_address_nonterminals(g, forms):
    """The nonterminals some derivation gives at the address of a near
    object (forms, as in NEAR_ADDRESSES): the least set closed under the
    rules whose pattern can match such an address and the chain rules. A
    value kid may hold anything, so the set holds more rather than less."""
    derivable, grew = set(), True
    while grew:
        grew = False
        for r in g.rules.values():
            if r.lhs.name not in derivable and s_near_match(r.pattern, True, forms, derivable):
                derivable.add(r.lhs.name)
                grew = True
    return derivable


def s_near_leaves(pattern, near, forms, derivable):
    """The leaves of a pattern that matches at a near address (s_near_match)
    that stand where a value may: those the induction over near addresses
    says nothing of."""
    if not pattern.is_op:
        return [] if near else [pattern.name]
    out = []
    for op, kids in forms:
        if near and op == pattern.name and len(kids) == len(pattern.kids) and \
                all(s_near_match(k, f, forms, derivable) for k, f in zip(pattern.kids, kids)):
            out += [x for k, f in zip(pattern.kids, kids) for x in s_near_leaves(k, f, forms, derivable)]
    if not near:
        out += [x for k in pattern.kids for x in leaves_of(k)]
    return out


def s_near_kids(pattern):
    """The nonterminals of the pattern right below a near indirection."""
    return [leaf for _, parent, number, leaf in s_leaf_paths(pattern) if parent in NEAR_INDIRECTIONS and number == 0]


def near_indirection_rules(g):
    """{rule number: reason} of the rules with a nonterminal N right below
    a near indirection where the build puts only a near object's address
    (NEAR_ADDRESSES): those whose N no derivation gives at such an address,
    and those with a twin of the same pattern with B in place of N,
    numbered before, as cheap or cheaper with the same tests, of the same
    left side or of one that chains into it at no cost with no test, where
    N chains from B at no cost with no test and every other rule of N that
    can match at a near address has such a twin of B, N standing only where
    the address does. By induction over the address, N costs there at
    least what B does, so the twin costs at most what the rule does; it is
    tried first and carries its cost along the chain at once, so the rule
    is never strictly cheaper."""
    forms = NEAR_ADDRESSES[g.mode]
    derivable = near_address_nonterminals(g, forms)
    by_lhs, by_text = {}, {}
    for n in sorted(g.rules):
        r = g.rules[n]
        by_lhs.setdefault(r.lhs.name, []).append(r)
        by_text.setdefault(r.pattern.text(), []).append(r)

    def free_chain(a, b):
        return next((c for c in by_lhs.get(a, []) if c.kind == "chain" and c.pattern.name == b and not c.cost
                     and not c.terms), None)

    def twin(r, x, b, same_lhs):
        want = s_replaced(r.pattern, x, b).text()
        for t in by_text.get(want, []):
            if (t.number < r.number and t.kind != "chain" and t.cost <= r.cost and
                    [_term_key(a) for a in t.terms] == [_term_key(a) for a in r.terms] and
                    (t.mode, t.penalty) == (r.mode, r.penalty) and
                    (t.lhs.name == r.lhs.name if same_lhs else
                     t.lhs.name == r.lhs.name or free_chain(r.lhs.name, t.lhs.name))):
                return t
        return None

    def twin_of(x):
        """B, where x costs at a near address at least what B does, else None."""
        for chain in by_lhs.get(x, []):
            if chain.kind != "chain" or chain.cost or chain.terms:
                continue
            b = chain.pattern.name
            holds = True
            for r in by_lhs[x]:
                if r is chain or not s_near_match(r.pattern, True, forms, derivable):
                    continue
                if r.kind == "chain" or x in s_near_leaves(r.pattern, True, forms, derivable) or \
                        twin(r, x, b, False) is None:
                    holds = False
                    break
            if holds:
                return b
        return None

    out = {}
    for n, r in sorted(g.rules.items()):
        for x in s_near_kids(r.pattern):
            if x not in derivable:
                out[n] = "%s: no derivation of %s there" % (_NEAR_REASON, x)
                break
            b = twin_of(x)
            t = twin(r, x, b, False) if b is not None and leaves_of(r.pattern).count(x) == 1 else None
            if t is not None:
                out[n] = "%s: its twin rule %d with %s is as cheap and recorded first" % (_NEAR_REASON, t.number, b)
                break
    return out


# What a build's translator puts under I_INITX, the block that fills a
# frame or overlay object from its initializer (ll_init.cpp's s_initx): the
# reference of the object's target, which is its name (an auto object in
# the frame, an overlay one by name, never near: a near overlay variable
# is refused), a member of it (a member over its structure's indirection,
# near or far as the structure is) or an element (the address plus a
# constant index). Each form gives whether its kids are again such an
# address (True) or any value (False). The report's trees check the
# operator at the top (never_built_edge).
INITX_ADDRESSES = {
    "traditional": [("I_IDSTK", ()), ("I_IDRAM16", ()), ("I_MEMBERRAM8", (True,)), ("I_MEMBERRAM16", (True,)),
                    ("I_INDXRAM8", (True,)), ("I_INDXRAM16", (True,)), ("I_cop16", (True, False))],
}
# The forms only a member's structure takes, never the address itself.
_INITX_INNER = {"I_INDXRAM8", "I_INDXRAM16"}
_INITX_REASON = ("the traditional build fills only a frame object or a far overlay one by I_INITX (its name, a "
                 "member or an element of it)")


def s_never_built_initx_edge(edge, mode):
    """The reason the build never puts this kid under I_INITX, or None."""
    forms = INITX_ADDRESSES.get(mode)
    if forms is None or edge[0] != "I_INITX" or edge[1] != 0:
        return None
    top = {op for op, _ in forms} - _INITX_INNER
    return None if edge[2].split("(")[0] in top else _INITX_REASON


def initx_rules(g):
    """{rule number: reason} of the rules with a nonterminal right below
    I_INITX that no derivation gives at the address the build puts there
    (INITX_ADDRESSES; near_address_nonterminals takes any table of forms)."""
    derivable = near_address_nonterminals(g, INITX_ADDRESSES[g.mode])
    out = {}
    for n, r in sorted(g.rules.items()):
        if r.pattern.is_op and r.pattern.name == "I_INITX" and not r.pattern.kids[0].is_op and \
                r.pattern.kids[0].name not in derivable:
            out[n] = "%s: no derivation of %s there" % (_INITX_REASON, r.pattern.kids[0].name)
    return out


# Truth values and the wide operands they never are. C gives a compare, a
# test, !, && and || the type int (a byte without integer promotion) and an
# 8-bit step its byte, and the translator converts an operand whose width
# differs from what its operator takes, so none of these operators is ever
# a kid where a 24- or 32-bit value (or a float, or a 24-bit address) is
# taken. rule_coverage.py reports a tree that shows one, so this is checked
# by every run.
_TRUTH = re.compile(r"I_((LT|GT|EQ)(8|16|24|32)[SU]?|(LT|GT|EQ)F|TST(8|16|24|32|F)|LNOT|LAND|LOR"
                    r"|(PRE|PST)(INC|DEC)8R[AO]M)$")
_WIDE_KIDS = [
    (re.compile(r"I_(cop|SUB|MUL|DIV|MOD)(24|32|F)[SU]?$|I_ADDF$"), (0, 1)),
    (re.compile(r"I_(cop|SUB|MUL|DIV|MOD)(24|32|F)A[SU]?$|I_ADDFA$"), (1,)),
    (re.compile(r"I_(LT|GT|EQ)(24|32)[SU]?$|I_(LT|GT|EQ)F$"), (0, 1)),
    (re.compile(r"I_(TST|COM|RET|SWITCH|SHL|SHR)(24|32|F)$"), (0,)),
    (re.compile(r"I_(MOV|ARG)(24|32)$"), (1,)),
    (re.compile(r"I_C(24|32)[SU]?TO\w+$|I_CFTO\d+$"), (0,)),
    (re.compile(r"I_IND(8|16|24|32|X)ROM24$"), (0,)),
]


class s_Matching:
    """A set of operators given by a test of their names."""

    def __init__(self, holds):
        self.holds = holds

    def __contains__(self, op):
        return self.holds(op)


def s_wide_kid(parent, number):
    """Whether kid `number` of operator `parent` is a value of 24 or 32 bits, a float or a 24-bit address."""
    return any(name.match(parent) and number in kids for name, kids in _WIDE_KIDS)


_TRUTH_REASON = "a truth value has the type int or a byte, and the translator converts it before a wider operand"
NEVER_BUILT += [(s_Matching(lambda op, k=k: s_wide_kid(op, k)), k, s_Matching(_TRUTH.match), _TRUTH_REASON)
                for k in (0, 1)]

# A member's or a bit field's kid is its structure: ll_member_access builds
# them only of a structure lvalue, so a truth value, of the type int or a
# byte, is never that kid, nor is a comma of one. rule_coverage.py reports
# a tree that shows one, so this is checked by every run.
_STRUCTURE_KIDS = re.compile(r"I_(MEMBER|BITF)R[AO]M(8|16|24)$")
_STRUCTURE_REASON = "a member or bit field is taken of a structure, which a truth value never is"


def s_structure_kid(parent, number):
    """Whether kid `number` of operator `parent` is the structure a member or a bit field is taken of."""
    return number == 0 and bool(_STRUCTURE_KIDS.match(parent))


NEVER_BUILT += [(s_Matching(lambda op: s_structure_kid(op, 0)), 0, s_Matching(_TRUTH.match), _STRUCTURE_REASON)]

# The tests of chain rules that hold only at operators none of which is a
# truth value, each with the body its definition must have.
_OPERATOR_TESTS = {
    "product_of_16_bits": "switch (match_at(node, args[0])->opcode) { case I_MUL16S: case I_MUL16U: "
                          "case I_MUL16AS: case I_MUL16AU: return 0; default: return MATCH_FAIL; }",
}


def s_operator_tests(paths=COST_TESTS):
    """The names of _OPERATOR_TESTS whose definitions are as written there."""
    found = {}
    for name, text in _cost_test_texts(paths):
        found.setdefault(name, set()).add(s_body(text, text[:text.index(")") + 1]))
    return {name for name, body in _OPERATOR_TESTS.items() if found.get(name) == {body}}


def s_leaf_paths(pattern, path=""):
    """[(path, parent operator, kid number, leaf)] of the pattern's leaves below an operator."""
    out = []
    if pattern.is_op:
        for k, kid in enumerate(pattern.kids):
            if kid.is_op:
                out += s_leaf_paths(kid, path + "LR"[k])
            else:
                out.append((path + "LR"[k], pattern.name, k, kid.name))
    return out


def s_at_path(pattern, path, by):
    """The pattern with the leaf at `path` named by instead."""
    if not path:
        return gm.Pattern(by, [], False)
    kids = list(pattern.kids)
    kids["LR".index(path[0])] = s_at_path(kids["LR".index(path[0])], path[1:], by)
    return gm.Pattern(pattern.name, kids, True)


def s_reach_untested(chains, start, failing):
    """{nonterminal: cost} of the cheapest paths of chain rules from start,
    or None where a chain rule on the way has a test that may hold at a
    truth value (those of `failing` fail at every one)."""
    reach = s_chain_paths(chains, None, start, set())
    for _, c in chains:
        if c.terms and c.pattern.name in reach and not all(t.name in failing for t in c.terms):
            return None
    return {x: c for x, (c, _) in reach.items()}


def s_reach_from(chains, costs):
    """{nonterminal: cost} that chain rules without a test carry `costs` (made at one node) to."""
    out = {}
    for start, cost in costs.items():
        for x, (c, _) in s_chain_paths(chains, None, start, set()).items():
            if x not in out or cost + c < out[x]:
                out[x] = cost + c
    return out


# Conditionals of 24 or 32 bits, and of more than 8 bits.
_WIDE_CONDITIONAL = re.compile(r"I_COND(24|32)$")
_WIDER_THAN_BYTE_CONDITIONAL = re.compile(r"I_COND(16|24|32|X)$")


def s_is_arm(s, path, consumers, chained, conditional):
    """Whether the leaf at `path` of s is an arm of a conditional whose
    operator `conditional` matches: s is a separator of arms that no chain
    rule reads or makes, and every rule that takes it does so as its
    conditional's arms."""
    if s.pattern.name != "I_CONDSEP" or path not in ("L", "RR") or s.lhs.name in chained:
        return False
    uses = consumers.get(s.lhs.name, [])
    return bool(uses) and all(conditional.match(u.pattern.name) and p == "RL" for u, p, _, _ in uses)


def s_rule_uses(g):
    """What the proofs over the width of a value read of the rules: the
    rules of one shape (left side, operator, tests, mode and penalty), the
    operators each nonterminal is made by (chain rules apart), the places
    each nonterminal is taken (rule, path, parent, kid) and the commas that
    pass a value on."""
    alike, made, consumers, commas = {}, {}, {}, []
    for _, s in sorted(g.rules.items()):
        alike.setdefault((s.lhs.name, s.pattern.name, tuple(_term_key(a) for a in s.terms), s.mode, s.penalty),
                         []).append(s)
        if s.kind != "chain":
            made.setdefault(s.lhs.name, set()).add(s.pattern.name)
        for path, parent, k, leaf in s_leaf_paths(s.pattern):
            consumers.setdefault(leaf, []).append((s, path, parent, k))
        if s.pattern.name == "I_RIGHT" and s.pattern.kids[0].name == "stmt" and not s.pattern.kids[1].is_op and \
                not s.terms:
            commas.append(s)
    return alike, made, consumers, commas


def wide_truth_chain_rules(g):
    """{rule number: reason} of the chain rules without a test that make a
    wide value of a truth value and can never be reduced.

    Such a rule r (A: F) is reduced at a node only where the node derives F,
    so its operator is one of the roots of F's rules (all truth values), and
    a rule above wants some X that chain rules reach from A. X costs at
    least F plus r plus the cheapest path from A to X (every chain rule on
    such a path has no test, or a test of _OPERATOR_TESTS that fails at a
    truth value), so r is never on X's derivation where a path from F to X
    without r is cheaper. Elsewhere every leaf X of every rule s must sit
    where no truth value does: a wide kid (s_wide_kid); the structure a
    member or a bit field is taken of (s_structure_kid); an arm of a wide
    conditional (the translator gives a conditional the width of its arms,
    converted to one type, ll_conditional); or a leaf whose twin, a rule
    of s's left side with s's pattern and tests but another leaf Y, costs
    with the path from F to Y less than s does with X there, so s loses.
    A comma (I_RIGHT(stmt, X)) has the type of its right operand, so a
    comma of a truth value is a truth value too: the same holds at the
    comma for what its rules make of X, at its bounds, and of the others'
    leaves at theirs."""
    if getattr(g, "wide_truth_chains", None) is not None:
        return g.wide_truth_chains
    chains = chain_rules(g)
    failing = s_operator_tests()
    alike, made, consumers, commas = s_rule_uses(g)
    chained = {c.pattern.name for _, c in chains} | {c.lhs.name for _, c in chains}

    def arm(s, path):
        """Whether the leaf at `path` of s is an arm of a wide conditional."""
        return s_is_arm(s, path, consumers, chained, _WIDE_CONDITIONAL)

    def taken_nowhere(least, other, above):
        """Whether no rule takes what a truth-valued node makes through r,
        at least `least` ({nonterminal: cost}), where it makes the others
        at no more than `other`. Every check compares two costs at the one
        node, so a comma whose costs differ from a comma's above it by one
        constant is checked by that one's checks (`above`, which the
        commas of a tree, finitely deep, end below)."""
        base = min(least.values())
        state = (frozenset((x, c - base) for x, c in least.items()), frozenset((x, c - base) for x, c in other.items()))
        if state in above:
            return True
        above = above | {state}
        for x in sorted(least):
            if x in other and other[x] < least[x]:
                continue
            if x == "stmt":
                return False
            for s, path, parent, k in consumers.get(x, []):
                if s_wide_kid(parent, k) or s_structure_kid(parent, k) or arm(s, path):
                    continue
                if s in commas and path == "R":
                    reach = s_reach_untested(chains, s.lhs.name, failing)
                    if reach is None:
                        return False
                    passed = s_reach_from(chains, {t.lhs.name: t.cost + other[t.pattern.kids[1].name]
                                                   for t in commas if t.pattern.kids[1].name in other})
                    if not taken_nowhere({y: s.cost + least[x] + c for y, c in reach.items()}, passed, above):
                        return False
                    continue
                key = (s.lhs.name, s.pattern.name, tuple(_term_key(a) for a in s.terms), s.mode, s.penalty)
                if not any(t is not s and t.cost <= s.cost and
                           any(t.pattern.text() == s_at_path(s.pattern, path, y).text() and
                               t.cost + other[y] < s.cost + least[x] for y in other) for t in alike[key]):
                    return False
        return True

    out, roots = {}, {}
    for n, r in chains:
        if r.terms:
            continue
        if r.pattern.name not in roots:
            roots[r.pattern.name] = {op for nt in s_chain_sources(chains, r.pattern.name) for op in made.get(nt, ())}
        ops = roots[r.pattern.name]
        if not ops or not all(_TRUTH.match(op) for op in ops):
            continue
        reach = s_reach_untested(chains, r.lhs.name, failing)
        if reach is None:
            continue
        other = {x: c for x, (c, _) in s_chain_paths(chains, r, r.pattern.name, set()).items()}
        if taken_nowhere({x: r.cost + c for x, c in reach.items()}, other, frozenset()):
            out[n] = "it makes a wide value of a truth value, which is never where one is taken"
    g.wide_truth_chains = out
    return out

# Bit fields under an indirection of another memory or range. trn_member
# builds a bit field's indirection (ll_indir) with the memory and range of
# its structure, which chose the field's own operator (ll_member_access),
# so a far indirection never takes a near structure's field; and a 16-bit
# address is never a byte's compound assignment, which the translator
# converts before it takes it as one. rule_coverage.py reports a tree that
# shows one, so this is checked by every run.
_FIELD_REASON = "a bit field's indirection has its structure's memory and range, and a far address is never a byte"
NEVER_BUILT += [({"I_IND8RAM16"}, 0, {"I_BITFRAM8", "I_cop8A"}, _FIELD_REASON),
                ({"I_IND8ROM24"}, 0, {"I_BITFROM16"}, _FIELD_REASON)]


def unconsumed_chain_rules(g, mode=None):
    """{rule number: reason} of the chain rules (A: B) that no tree uses:
    every operator that makes B (through chain rules) sits, where a rule
    takes A or what chain rules make of it, below a parent that the
    translator never gives it (never_built_edge), and no statement is made
    of A."""
    mode = getattr(g, "mode", None) if mode is None else mode
    chains = chain_rules(g)
    made = root_operators(g)
    consumers = {}
    for n, r in g.rules.items():
        if r.kind != "chain":
            for _, parent, k, leaf in s_leaf_paths(r.pattern):
                consumers.setdefault(leaf, set()).add((parent, k))
    out = {}
    for n, r in chains:
        roots = made[r.pattern.name]
        above = s_chain_closure(chains, r.lhs.name, True)
        places = {p for nt in above for p in consumers.get(nt, ())}
        if not roots or not places or "stmt" in above:
            continue
        reasons = [never_built_edge((parent, k, op), mode) for parent, k in places for op in roots]
        if all(reasons):
            out[n] = "no tree has it: " + reasons[0]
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


# Differences whose rule asks for the constant the translator removes: x - 0
# yields x with no operation node (trnSub, after the usual conversions,
# which never narrow a constant), and trnSub is the only builder of a
# difference. (operator: sides of the constant operand); only the 8-bit
# difference is listed, as a pointer difference may subtract a null
# pointer constant, which trnSub keeps.
_REMOVED_ZERO = {"I_SUB8": "R"}


# Compound differences whose rule asks for the constant 0: trnSubAssign,
# the only builder of I_SUB8A (through ll_sub_assign), converts the value
# to the target's type first and drops the assignment when the converted
# value is 0, volatile target or not, so a constant that narrows to 0 in a
# byte (256, 0.5) never stands there either.
_REMOVED_ZERO_COMPOUND = {"I_SUB8A": "R"}


def removed_constant_rules(g):
    """{rule number: reason} of the rules whose cost test asks for an operand the translator removes."""
    out = {}
    for n, r in g.rules.items():
        if s_removed_cop(r):
            out[n] = "the translator removes a sum with 0 and a mask of all ones"
    for table, value, reason in ((_REMOVED_ONE, 1, "the translator removes a product by 1 or a quotient by 1"),
                                 (_REMOVED_ZERO, 0, "the translator removes a difference with 0"),
                                 (_REMOVED_ZERO_COMPOUND, 0, "the translator removes a compound difference with 0")):
        for n, r in g.rules.items():
            sides = table.get(r.pattern.name if r.pattern.is_op else "", "")
            for t in r.terms:
                if t.name != "byte_eq" or t.args[1] != ("int", value) or t.args[0][0] != "path":
                    continue
                side = t.args[0][1]
                if side in sides and r.pattern.kids["LR".index(side)].name == "I_CNST8":
                    out[n] = reason
    return out


# The sources of the families and hooks the grammars' actions call.
ACTION_SOURCES = [os.path.join(ROOT, "compiler", d) for d in ("grammar-extended", "grammar-traditional")]
_ACTION_DEFINITION = re.compile(r"^int (\w+)\([^)]*\) \{\n(.*?)^\}", re.M | re.S)
# The statements of an action that passes its kid's record on and adds no
# instruction: the record (its code among it) copied whole, a structure's
# size taken from the node, the return.
_PASSING_STATEMENTS = [re.compile(x) for x in (
    r"attrib_own\(\) = attrib_kid\(0\);",
    r"attrib_record &(\w+) = attrib_own\(\);",
    r"\w+ = attrib_kid\(0\);",
    r"if \(\w+\)",
    r"\w+\.size = \w+->size;",
    r"return 0;",
)]


def s_action_bodies(folders=None):
    """{family or hook: [its bodies]} of the definitions in the folders'
    sources (the grammars' own by default), a name defined twice with two."""
    bodies = {}
    for folder in ACTION_SOURCES if folders is None else folders:
        for file in sorted(os.listdir(folder)):
            if file.endswith(".cpp"):
                with open(os.path.join(folder, file)) as f:
                    for m in _ACTION_DEFINITION.finditer(f.read()):
                        bodies.setdefault(m.group(1), []).append(m.group(2))
    return bodies


def s_statements(body):
    """The lines of a definition's body, comments and blank lines left out."""
    return [x.strip() for x in re.sub(r"//.*", "", body).splitlines() if x.strip()]


def passing_actions(folders=None):
    """The names of the families and hooks defined once in the folders'
    sources whose every statement is one of _PASSING_STATEMENTS: each
    leaves its rule the code of its kid and none of its own. Any other
    statement, or a second definition, keeps a name out."""
    bodies = s_action_bodies(folders)
    names = set()
    for name, found in bodies.items():
        if len(found) == 1 and all(any(p.fullmatch(x) for p in _PASSING_STATEMENTS) for x in s_statements(found[0])):
            names.add(name)
    return names


def silent_rules(g, passing=None):
    """{rule number: reason} of the rules whose only action is one of the
    passing actions: such a rule emits no instruction of its own, so a run
    executes code of it only where its kid has code."""
    passing = passing_actions() if passing is None else passing
    out = {}
    for n, r in g.rules.items():
        if set(r.actions) == {2} and r.actions[2].family.name in passing:
            out[n] = "%s passes its kid's code on" % r.actions[2].family.name
    return out


# Families of which one kind adds no instruction: the case of that kind in
# the family's switch on rule.kind only asserts and breaks, every other
# statement of the definition is one listed here (kid 0's record and its
# code taken, the constant read, the result's place published, the code
# kept), and each helper called there has the body written here. An
# edited definition leaves the family out.
_PASSING_KINDS = {
    "mda8_quotient": ("mda8_quotient_kind::same", [
        "const attrib_record &object = attrib_kid(0);",
        "uint32_t c = ga_constant_byte(node, constant_side::right);",
        "code_list code{node->line, node->file, object.ilist};",
        "switch (rule.kind) {",
        "}",
        "if (rule.kind != mda8_quotient_kind::zero)",
        "gk_publish_object(rule.object);",
        "attrib_own().ilist = code.list;",
        "return 0;",
    ]),
}
_PASSING_KIND_HELPERS = {
    os.path.join("compiler", "grammar-extended", "genkr_compound8.cpp"): {
        "void gk_publish_object(move_side where)":
            "attrib_record &own = attrib_own(); const attrib_record &kid = attrib_kid(0); "
            "if (where.at(okr_place::access) || where.at(okr_place::banked)) own.loc = kid.loc; "
            "else if (where.at(okr_place::frame)) own.loc.offset = kid.loc.offset;"},
}
_CASE = re.compile(r"\s*case ([\w:]+):\s*$")


def s_kind_adds_nothing(body, kind, outside):
    """Whether the definition's body (its lines) has, in its switch, a case
    of `kind` that only asserts and breaks, and outside the switch's cases
    only the statements of `outside`."""
    lines = s_statements(body)
    found, case, last = False, None, None
    for line in lines:
        m = _CASE.match(line)
        if (m or line == "}") and case == kind and last != "break;":
            return False  # falls through into code
        if m:
            case = m.group(1)
            found = found or case == kind
        elif case is not None and line == "}":
            case = None
            if line not in outside:
                return False
        elif case == kind:
            if not (line == "break;" or re.fullmatch(r"KR_ASSERT\(.*\);", line)):
                return False
        elif case is None and line not in outside:
            return False
        last = line
    return found


def s_helpers_as_written(helpers_by_path, root):
    """Whether every helper of {path: {head: body}} has the body written
    there in its source under root."""
    for path, helpers in helpers_by_path.items():
        with open(os.path.join(root, path)) as f:
            text = f.read()
        if any(s_body(text, head) != body for head, body in helpers.items()):
            return False
    return True


def passing_kinds(folders=None, root=ROOT):
    """{family: kind} of _PASSING_KINDS whose definitions, defined once in
    the folders' sources, and whose helpers are as written there."""
    if not s_helpers_as_written(_PASSING_KIND_HELPERS, root):
        return {}
    bodies = s_action_bodies(folders)
    return {name: kind for name, (kind, outside) in _PASSING_KINDS.items()
            if len(bodies.get(name, [])) == 1 and s_kind_adds_nothing(bodies[name][0], kind, outside)}


def silent_kind_rules(g, kinds=None):
    """{rule number: reason} of the rules whose only action is a family of
    passing_kinds called with its kind that adds nothing: such a rule emits
    no instruction of its own."""
    kinds = passing_kinds() if kinds is None else kinds
    out = {}
    for n, r in g.rules.items():
        if set(r.actions) != {2} or r.actions[2].family.name not in kinds:
            continue
        args = r.actions[2].args
        row = args[0] if len(args) == 1 and isinstance(args[0], list) else args
        if kinds[r.actions[2].family.name] in row:
            out[n] = "%s adds no instruction for %s" % (r.actions[2].family.name,
                                                       kinds[r.actions[2].family.name].split("::")[-1])
    return out


# Shifts whose rule asks for a constant count at or above the width of a
# value of 16 bits or more (which no promotion widens further): C leaves
# such a shift undefined, and only a source's shift or compound shift
# builds a shift node (trnShiftLeft, trnShiftRight and their compound
# forms through ll_shift_left, ll_shift_right and the shift-assign
# builders), its count the source's own cast to one unsigned byte, with
# nothing folded into it: the byte is the width or more only where the
# source's count is negative or at least the width. So only a shift whose
# meaning C leaves open reaches them (a program C defines may hold one
# where it never runs, but runs none). The count tests taken, each with
# the body its definition must have and whether it asks for a count of
# `width` or more.
_COUNT_TESTS = {
    "byte_eq": ("return s_holds(s_byte(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));",
                lambda value, width: value >= width),
    "byte_above": ("return s_holds(s_byte(match_at(node, args[0])) > static_cast<uint32_t>(args[1]));",
                   lambda value, width: value >= width - 1),
}
_WIDE_SHIFT = re.compile(r"I_SH[LR](16|24|32)A?$")


def s_count_tests(paths=COST_TESTS, root=ROOT):
    """The names of _COUNT_TESTS whose definitions, and the byte helpers
    of every file of the build, are as the table takes them."""
    for path, helpers in _BYTE_HELPERS.items():
        with open(os.path.join(root, path)) as f:
            text = f.read()
        if any(s_body(text, head) != body for head, body in helpers.items()):
            return set()
    found = {}
    for name, text in _cost_test_texts(paths):
        found.setdefault(name, set()).add(s_body(text, text[:text.index(")") + 1]))
    return {name for name, (body, _) in _COUNT_TESTS.items() if found.get(name) == {body}}


def undefined_shift_rules(g, index=None, tests=None):
    """{rule number: reason} of the rules of a shift of 16 bits or more by
    a constant count whose count test holds only at a count of the width
    or more, and whose failed test drops the rule or leaves it dearer than
    another derivation at every tree."""
    tests = s_count_tests() if tests is None else tests
    out = {}
    for n, r in g.rules.items():
        m = _WIDE_SHIFT.match(r.pattern.name) if r.pattern.is_op else None
        if not m or len(r.pattern.kids) != 2 or r.pattern.kids[1].name != "I_CNST8":
            continue
        width = int(m.group(1))
        if not any(t.name in tests and t.args[0] == ("path", "R") and _COUNT_TESTS[t.name][1](t.args[1][1], width)
                   for t in r.terms):
            continue
        if _failed_cost(r) is not None:
            index = Index(g) if index is None else index
            if Derivations(index, r, {}, [{s_test_key(t, "", index.path_only) for t in r.terms}]).cheaper(
                    _failed_cost(r), ()) is None:
                continue
        out[n] = "a shift of a %d-bit value by %d or more is undefined in C" % (width, width)
    return out


# Families whose only instruction is added under a flag of their row, each
# with the flag's place in the row (the rule's argument list) and every
# statement its definition must have (the guarded one among them), and the
# helpers called outside it with the bodies they must have: the record's
# place published, no code. An edited definition or helper leaves the
# family out.
_UNSET_FLAGS = {
    "da8_signed_unit": (1, [
        "const attrib_record &object = attrib_kid(0);",
        "KR_ASSERT(gt8_constant(node) == (row.negate ? 0xFFu : 1u));",
        "code_list code{node->line, node->file, object.ilist};",
        "if (row.negate)",
        "code.add(ikr_NEGF(gt8_frame_slot(code, row.object, object), 0));",
        "gt8_publish(row.object);",
        "attrib_own().ilist = code.list;",
        "return 0;",
    ]),
}
_UNSET_FLAG_HELPERS = {
    os.path.join("compiler", "grammar-traditional", "genkr_arith_assign8.cpp"): {
        "void gt8_publish(const gt_where &where)":
            "attrib_record &own = attrib_own(); const attrib_record &object = attrib_kid(0); "
            "if (where.place == okr_place::access || where.place == okr_place::banked) own.loc = object.loc; "
            "else if (gt_at_base(where)) gt_set_frame_offset(own, 0); "
            "else if (gt_is_indexed(where)) gt_set_frame_offset(own, gt_frame_offset(object));"},
    os.path.join("compiler", "grammar-traditional", "genkr_frame.cpp"): {
        "void gt_set_frame_offset(attrib_record &record, int32_t k)":
            "record.loc.sym = nullptr; record.loc.offset = k;"},
}


def unset_flag_families(folders=None, root=ROOT):
    """{family: the flag's place in its row} of _UNSET_FLAGS whose
    definitions, defined once in the folders' sources, and whose helpers
    are as written there."""
    if not s_helpers_as_written(_UNSET_FLAG_HELPERS, root):
        return {}
    bodies = s_action_bodies(folders)
    return {name: place for name, (place, statements) in _UNSET_FLAGS.items()
            if len(bodies.get(name, [])) == 1 and s_statements(bodies[name][0]) == statements}


def silent_flag_rules(g, families=None):
    """{rule number: reason} of the rules whose only action is a family of
    unset_flag_families with its flag false: such a rule emits no
    instruction of its own."""
    families = unset_flag_families() if families is None else families
    out = {}
    for n, r in g.rules.items():
        if set(r.actions) != {2} or r.actions[2].family.name not in families:
            continue
        args = r.actions[2].args
        row = args[0] if len(args) == 1 and isinstance(args[0], list) else args
        place = families[r.actions[2].family.name]
        if len(row) > place and row[place] == "false":
            out[n] = "%s adds no instruction with its flag false" % r.actions[2].family.name
    return out


# A byte's compound assignment under a near indirection: an address has 16
# bits, so the translator converts a byte before it takes it as one (as
# under a far indirection, _FIELD_REASON). rule_coverage.py reports a tree
# that shows one, so this is checked by every run.
_BYTE_ADDRESS_REASON = "an address has 16 bits, so a byte's compound assignment is converted before it is one"
NEVER_BUILT += [({"I_IND8RAM8"}, 0, {"I_cop8A"}, _BYTE_ADDRESS_REASON)]


def unconsumed_tree_rules(g, mode=None):
    """{rule number: reason} of the tree rules that no tree uses: their
    root operator sits, wherever a rule takes their left side or what chain
    rules make of it, below a parent that the translator never gives it
    (never_built_edge), and no statement is made of their left side (as
    unconsumed_chain_rules has it for the roots of a chain rule's source)."""
    mode = getattr(g, "mode", None) if mode is None else mode
    chains = chain_rules(g)
    consumers = {}
    for n, r in g.rules.items():
        if r.kind != "chain":
            for _, parent, k, leaf in s_leaf_paths(r.pattern):
                consumers.setdefault(leaf, set()).add((parent, k))
    out = {}
    for n, r in sorted(g.rules.items()):
        if r.kind == "chain" or not r.pattern.is_op:
            continue
        above = s_chain_closure(chains, r.lhs.name, True)
        places = {p for nt in above for p in consumers.get(nt, ())}
        if not places or "stmt" in above:
            continue
        reasons = sorted({never_built_edge((parent, k, r.pattern.name), mode) or "" for parent, k in places})
        if all(reasons):
            out[n] = "no tree takes it: " + "; ".join(reasons)
    return out


# Rules that lose wherever a parent takes them. A rule r whose left side X
# no other derivation gives at r's tree, in some way its tests come out,
# may still be part of no statement's derivation. Where X costs at least C
# there and each other nonterminal Z at most U[Z] (both over what r's
# leaves cost), a rule p that takes X, or Y that chain rules make of it
# (at no less than their cheapest path, each chain rule at the least it
# costs however its test comes out: s_least_chains), at a leaf loses to another derivation of p's left side at
# p's tree with that leaf standing for r's (Derivations, the leaf _TAKEN
# bounded by U), or makes its left side at a cost that is again such a
# state, or one no better than a state already shown (s_covered); a p that the
# translator never builds over the tree's root operator there
# (never_built_edge) takes nothing. Where no other rule can take it, the
# statement made of X must have a cheaper derivation. By induction over
# the tree above r's, which is finite, no statement's derivation goes
# through r. Rules that dead_rules shows never win take nothing either.
_TAKEN = "@taken"
# The states one rule's proof may visit, and the takers it may weigh,
# before it gives up.
_CONTEXT_STATES = 4
_CONTEXT_TAKERS = 200


class s_Taken:
    """p's pattern with the leaf at `path` standing for r's tree, as a rule
    numbered below every rule (so that a derivation as dear never counts as
    recorded first), at p's cost plus what X costs there at least."""

    def __init__(self, p, path, cost):
        self.number, self.kind = -1, "tree"
        self.lhs = gm.Nonterm(0, p.lhs.name, "proof")
        self.pattern = s_at_path(p.pattern, path, _TAKEN)
        self.cost, self.terms = cost, p.terms
        self.mode, self.penalty = "", 0


def s_with_taken(index, bounds):
    """A copy of index whose leaf _TAKEN derives each nonterminal at most as `bounds` says."""
    out = Index.__new__(Index)
    out.__dict__.update(index.__dict__)
    out.dom = dict(index.dom)
    out.dom[_TAKEN] = bounds
    return out


def s_root_bounds(derivations):
    """{nonterminal: (cost, rules)} of the bounds at the pattern's root that
    no unknown test value adds to: Derivations.at of each nonterminal there,
    the rules that match at the root taken once for all."""
    out = {}
    for s, bounds in derivations.by_rules(""):
        if () in bounds:
            c, rules = bounds[()]
            for nt, d in derivations.index.dom[s.lhs.name].items():
                if nt not in out or c + d[0] < out[nt][0]:
                    out[nt] = (c + d[0], rules + d[1])
    return out


def s_covered(cost, bounds, state):
    """Whether a state of X at `cost` with `bounds` is one the state
    (cost, bounds) of X already shows: both are over a baseline that is
    the same for X and the rest, so with the bounds brought down to the
    state's by one shift, X costs at least as much."""
    if any(nt not in bounds for nt in state[1]):
        return False
    shift = max([bounds[nt][0] - c for nt, (c, _) in state[1].items()] or [0])
    return cost - shift >= state[0]


def s_parent_of(pattern, path):
    """(operator, kid number) of the parent of the pattern's node at `path`."""
    for step in path[:-1]:
        pattern = pattern.kids["LR".index(step)]
    return pattern.name, "LR".index(path[-1])


class s_ChainAtLeast:
    """A chain rule with a test as the least it costs, a chain rule without one."""

    def __init__(self, r, cost):
        self.number, self.kind, self.lhs, self.pattern = r.number, r.kind, r.lhs, r.pattern
        self.cost, self.terms = cost, []


def s_least_chains(g, index):
    """[(number, rule)] of the chain rules, one with a test as the least it
    costs in the ways its test comes out (a test of 0 or a failure adds
    nothing; one that only fails and drops the rule leaves it out). A test
    that adds a value of its own bounds nothing: then the walk over what
    chain rules make would take the path as cheaper than it is or miss it,
    so the proof stops with an error rather than claim a rule lost."""
    out = []
    for n, r in chain_rules(g):
        if not r.terms:
            out.append((n, r))
            continue
        cases = s_cases(r, index)
        if any(keys for _, _, _, _, keys in cases):
            raise ValueError("chain rule %d (%s) has a test that adds a value of its own, which the proofs over "
                             "what takes a rule's left side cannot bound" % (n, r.text()))
        if cases:
            out.append((n, s_ChainAtLeast(r, min(cost for _, _, _, cost, _ in cases))))
    return out


class s_Takers:
    """The rules that take each nonterminal at a leaf, and the chain paths out of it."""

    def __init__(self, g, index, skip):
        self.index, self.mode = index, getattr(g, "mode", None)
        self.chains = s_least_chains(g, index)
        self.takers = {}
        for n, r in sorted(g.rules.items()):
            if r.kind != "chain" and n not in skip:
                for path, _, _, leaf in s_leaf_paths(r.pattern):
                    self.takers.setdefault(leaf, []).append((r, path, s_parent_of(r.pattern, path)))
        self.reach = {}

    taken = s_Taken
    states_room, takers_room = _CONTEXT_STATES, _CONTEXT_TAKERS

    def reached(self, x):
        if x not in self.reach:
            self.reach[x] = {y: c for y, (c, _) in s_chain_paths(self.chains, None, x, set()).items()}
        return self.reach[x]

    def lost(self, x, cost, bounds, root):
        """Whether X, costing at least `cost` at a tree whose root operator
        is `root` (any, where None) where `bounds` bound the rest, is part of
        no statement's derivation."""
        states = [(x, cost, bounds, root)]
        todo, weighed = list(states), 0
        while todo:
            x, cost, bounds, root = todo.pop()
            reached = self.reached(x)
            if "stmt" in reached and not ("stmt" in bounds and bounds["stmt"][0] < cost + reached["stmt"]):
                return False
            for y, chained in reached.items():
                for p, path, (parent, k) in self.takers.get(y, []):
                    if root is not None and never_built_edge((parent, k, root), self.mode):
                        continue
                    for _, known, fails, p_cost, keys in s_cases(p, self.index):
                        weighed += 1
                        if weighed > self.takers_room:
                            return False
                        taken = self.taken(p, path, cost + chained + p_cost)
                        derivations = Derivations(s_with_taken(self.index, bounds), taken, known, fails)
                        if derivations.cheaper(taken.cost, keys) is not None:
                            continue
                        if keys:
                            return False
                        above = s_root_bounds(derivations)
                        if any(z == p.lhs.name and o == p.pattern.name and s_covered(taken.cost, above, (c, b))
                               for z, c, b, o in states):
                            continue
                        if len(states) >= self.states_room:
                            return False
                        states.append((p.lhs.name, taken.cost, above, p.pattern.name))
                        todo.append(states[-1])
        return True


def taken_nowhere_rules(g, index=None, skip=None, numbers=None):
    """{rule number: reason} of the tree rules that no rule takes in the
    ways their tests come out where no other derivation of their left side
    at their tree is cheaper or recorded first (see s_Takers.lost); skip
    holds the rules already shown never to win, numbers (where given) the
    rules to try."""
    index = Index(g) if index is None else index
    skip = set() if skip is None else skip
    takers = s_Takers(g, index, skip)
    out = {}
    for n, r in sorted(g.rules.items()):
        if n in skip or r.kind == "chain" or (numbers is not None and n not in numbers):
            continue
        open_cases = []
        for case, known, fails, cost, keys in s_cases(r, index):
            derivations = Derivations(index, r, known, fails)
            if derivations.cheaper(cost, keys) is None:
                open_cases.append((case, cost, keys, derivations))
        if not open_cases or any(keys for _, _, keys, _ in open_cases):
            continue
        if all(takers.lost(r.lhs.name, cost, s_root_bounds(derivations), r.pattern.name)
               for _, cost, _, derivations in open_cases):
            out[n] = "no rule takes %s%s: each has a cheaper derivation" % (
                r.lhs.name, " where its test " + " or ".join(c for c, _, _, _ in open_cases) if r.terms else "")
    return out


# The width of what operators take: an operation, a compare, a test, a
# conversion, a return, a switch, an assignment's value and an argument of
# N bits take N-bit operands (a compound assignment its value, a shift its
# shifted value, a step its target), an indirection in data memory or near
# program memory a 16-bit address and one in far program memory a 24-bit
# one, and a call the address of its function (16 bits or more). The translator converts an operand whose width
# differs, so a byte indirection is never such a kid of more than 8 bits.
# rule_coverage.py reports a tree that shows one, so this is checked by
# every run.
# A structure of more than 4 bytes (X), whose width is counted as 40 bits.
_WIDE_STRUCTURE = 40
_KID_WIDTHS = [
    (re.compile(r"I_(cop|SUB|MUL|DIV|MOD|LT|GT|EQ)(8|16|24|32)[SU]?$"), (0, 1), None),
    (re.compile(r"I_(cop|SUB|MUL|DIV|MOD)(8|16|24|32)A[SU]?$"), (1,), None),
    (re.compile(r"I_(TST|COM|RET|SWITCH|SHL|SHR)(8|16|24|32)$"), (0,), None),
    (re.compile(r"I_(MOV|ARG)(8|16|24|32|X)$"), (1,), None),
    (re.compile(r"I_RETX$"), (0,), _WIDE_STRUCTURE),
    (re.compile(r"I_C(8|16|24|32)[SU]?TO\w+$"), (0,), None),
    (re.compile(r"I_CFTO\w+$"), (0,), 32),
    (re.compile(r"I_(cop|ADD|SUB|MUL|DIV|LT|GT|EQ)F$"), (0, 1), 32),
    (re.compile(r"I_(cop|ADD|SUB|MUL|DIV)FA$"), (1,), 32),
    (re.compile(r"I_TSTF$"), (0,), 32),
    (re.compile(r"I_IND(8|16|24|32|X)(RAM8|RAM16|ROM16)$"), (0,), 16),
    (re.compile(r"I_IND(8|16|24|32|X)ROM24$"), (0,), 24),
    (re.compile(r"I_(PRE|PST)(INC|DEC)(8|16|24|32)R[AO]M$"), (0,), None),
    (re.compile(r"I_CALL(8|16|24|32|X)?$"), (0,), 16),
]
_BYTE_INDIRECTION = re.compile(r"I_IND8R[AO]M(8|16|24)$")
# The commas one proof may pass before it gives up, and how far below the
# least cost a rival's bound is kept: it beats X there, and every twin with
# it, as it would lower.
_COMMA_DEPTH = 40
_RIVAL_FLOOR = 1000
_BYTE_WIDE_REASON = "a byte is converted before an operand of more than 8 bits, and a comma of one is a byte"


def s_kid_width(parent, number):
    """The width in bits of kid `number` of operator `parent`, where _KID_WIDTHS gives it, else None."""
    for name, kids, width in _KID_WIDTHS:
        found = name.match(parent)
        if found and number in kids:
            if width is None:
                width = _WIDE_STRUCTURE if found.groups()[-1] == "X" else int(found.groups()[-1])
            return width
    return None


NEVER_BUILT += [(s_Matching(lambda op, k=k: (s_kid_width(op, k) or 8) > 8), k, s_Matching(_BYTE_INDIRECTION.match),
                 _BYTE_WIDE_REASON) for k in (0, 1)]


def wide_byte_rules(g):
    """{rule number: reason} of the tree rules with a byte indirection at
    their root (F) whose left side X is never taken where it is made.

    At r's tree, X and what chain rules without a test (or with one of
    _OPERATOR_TESTS, which fails at an indirection) make of it cost at
    least r's cost plus their path; another rule of the node that makes a
    nonterminal cheaper, or as cheap and recorded first (its number below
    r's), leaves r out of that one's derivation. Every other leaf of a
    rule s there must sit where no byte does: a kid of more than 8 bits
    (s_kid_width); an arm of a conditional of more than 8 bits (the
    translator gives a conditional the width of its arms, converted to one
    type); or a leaf whose twin, a rule of s's left side with s's pattern
    and tests but another leaf Y, costs with Y's cost at the node less
    than s does with X there. A comma (I_RIGHT(stmt, X)) has the type of
    its right operand, so a comma of a byte is a byte: the same holds at
    the comma for what its rules make of X, at its bounds."""
    mode = getattr(g, "mode", None)
    chains = chain_rules(g)
    failing = s_operator_tests()
    index = Index(g)
    alike, _, consumers, commas = s_rule_uses(g)
    chained = {c.pattern.name for _, c in chains} | {c.lhs.name for _, c in chains}

    def wide_arm(s, path):
        """Whether the leaf at `path` of s is an arm of a conditional of more than 8 bits."""
        return s_is_arm(s, path, consumers, chained, _WIDER_THAN_BYTE_CONDITIONAL)

    def beaten(x, cost, cheaper, first):
        return (x in cheaper and cheaper[x] < cost) or (x in first and first[x] <= cost)

    def taken_nowhere(least, cheaper, first, above, root):
        """Whether no rule takes what the byte's node makes through r, at
        least `least` ({nonterminal: cost}), where other derivations make
        the others at no more than `cheaper`, or `first` recorded first,
        at a node whose operator is `root`. The commas above it take the
        least of what each makes, and a rival's comma tried before the
        first that makes a nonterminal at that least (of a lower number)
        is recorded first; a comma whose costs differ from a comma's
        above it by one constant is checked by that one's checks (`above`)."""
        base = min(least.values())
        # a rival far below every cost here beats all the same at any depth
        cheaper, first = ({y: max(c, base - _RIVAL_FLOOR) for y, c in d.items()} for d in (cheaper, first))
        state = tuple(frozenset((x, c - base) for x, c in d.items()) for d in (least, cheaper, first))
        if state in above:
            return True
        if len(above) >= _COMMA_DEPTH:
            return False
        above = above | {state}
        comma = {}
        for x in sorted(least):
            if beaten(x, least[x], cheaper, first):
                continue
            if x == "stmt":
                return False
            for s, path, parent, k in consumers.get(x, []):
                if (s_kid_width(parent, k) or 8) > 8 or wide_arm(s, path) or \
                        never_built_edge((parent, k, root), mode):
                    continue
                if s in commas and path == "R":
                    reach = s_reach_untested(chains, s.lhs.name, failing)
                    if reach is None:
                        return False
                    for y, c in reach.items():
                        made = (s.cost + least[x] + c, s.number)
                        comma[y] = min(comma.get(y, made), made)
                    continue
                key = (s.lhs.name, s.pattern.name, tuple(_term_key(a) for a in s.terms), s.mode, s.penalty)
                if not any(t is not s and t.cost <= s.cost and
                           any(t.pattern.text() == s_at_path(s.pattern, path, y).text() and
                               t.cost + cheaper[y] < s.cost + least[x] for y in cheaper) for t in alike[key]):
                    return False
        if not comma:
            return True
        made, ahead = {}, {}
        for t in commas:
            if t.pattern.kids[1].name in cheaper:
                for y, c in s_reach_from(chains, {t.lhs.name: t.cost + cheaper[t.pattern.kids[1].name]}).items():
                    made[y] = min(made.get(y, c), c)
                    if y in comma and t.number < comma[y][1]:
                        ahead[y] = min(ahead.get(y, c), c)
        return taken_nowhere({y: c for y, (c, _) in comma.items()}, made, ahead, above, "I_RIGHT")

    out = {}
    for n, r in sorted(g.rules.items()):
        if r.kind == "chain" or not _BYTE_INDIRECTION.match(r.pattern.name):
            continue
        reach = s_reach_untested(chains, r.lhs.name, failing)
        if reach is None:
            continue
        proved = True
        for _, known, fails, cost, keys in s_cases(r, index):
            derivations = Derivations(index, r, known, fails)
            cheaper, first = {}, {}
            for s, bounds in derivations.by_rules(""):
                if () not in bounds:
                    continue
                c, _ = bounds[()]
                for y, (d, _) in index.dist[s.lhs.name].items():
                    into = first if s.number < r.number else cheaper
                    if y not in into or c + d < into[y]:
                        into[y] = c + d
            for y, c in first.items():
                if y not in cheaper or c < cheaper[y]:
                    cheaper[y] = c
            least = {x: cost + c for x, c in reach.items()}
            if keys or not taken_nowhere(least, cheaper, first, frozenset(), r.pattern.name):
                proved = False
                break
        if proved:
            out[n] = "it makes a wider value of a byte, which is never where one is taken"
    return out


# Rules every use of whose left side loses to a twin use of what is as
# cheap beside it. Where rule r makes X at a node, what the node records
# for another nonterminal Y costs at most X's record less a margin of 0 or
# more: for a chain rule X: B, B by r's cost and what chain rules without
# r make of B; for a tree rule, what the node's other rules make
# (Derivations). A rule s above that takes X at a leaf has a twin where
# another rule has s's operators and tests (as dear or cheaper however
# they come out) with Y's chain at that leaf and, at each other leaf, what
# chain rules make of s's leaf there: it keeps the margin less what those
# chains and its own cost add. Where the twin, with chain rules from its
# left side, makes s's left side more cheaply, or as cheaply with the twin
# tried first (a node's rules are tried in ascending number, and each
# record's closure ends before the next rule), the node never records s;
# where it makes another nonterminal, the walk goes on from s's left side
# with what is as cheap there. A chain rule from X loses where what is as
# cheap makes its left side more cheaply, or, on chain rules from B, where
# r and the chain taken as one lose or tie as a chain rule
# (outcosted_chain). A statement made through r that nothing beats ends
# the proof unfinished; a state no better than one already met (the same
# nonterminal at the same operator, each other one as cheap by no more)
# needs no second walk. By induction over the tree above r's, no record a
# statement's reduction reads takes X from r.
# The states one rule's proof may visit, and the takers it may weigh,
# before it gives up.
_TWIN_STATES = 64
_TWIN_TAKERS = 200


def s_shape_key(rule):
    """A rule's operators with its leaves left out, and its tests: the
    rules alike in this stand for each other at one tree."""
    def shape(p):
        return "%s(%s)" % (p.name, ",".join(shape(k) for k in p.kids)) if p.is_op else "_"
    return shape(rule.pattern), tuple(_term_key(t) for t in rule.terms), rule.mode, rule.penalty


def s_twin_extra(s, t):
    """What rule t costs more than its twin s at one node, in the worst way
    their shared tests come out (where a failure drops s, it drops t too)."""
    diffs = []
    if not any(a.name == "never" for a in s.terms):
        diffs.append(t.cost - s.cost)
    if s.terms and s.mode == "plus":
        diffs.append(t.cost - s.cost)
    elif s.terms and s.mode == "else":
        diffs.append(0)
    return max(diffs or [0])


def s_as_cheap(index, margins):
    """{nonterminal: margin} of what chain rules without a test make of
    the nonterminals as cheap, each by its largest margin, none below 0."""
    out = {}
    for y, m in margins.items():
        for z, (d, _) in index.dist[y].items():
            if m - d >= 0 and m - d > out.get(z, -1):
                out[z] = m - d
    return out


class s_TwinUses:
    """The rules that take each nonterminal at a leaf, and the rules alike."""

    def __init__(self, g, index, skip):
        self.index, self.mode = index, getattr(g, "mode", None)
        self.all_chains = chain_rules(g)
        self.chains = [c for _, c in self.all_chains if c.number not in skip]
        self.without = self.all_chains
        self.takers, self.alike = {}, {}
        for n, r in sorted(g.rules.items()):
            if r.kind == "chain":
                continue
            self.alike.setdefault(s_shape_key(r)[0], []).append(r)
            if n not in skip:
                for path, _, _, leaf in s_leaf_paths(r.pattern):
                    self.takers.setdefault(leaf, []).append((r, path))

    def twin_margin(self, s, path, t, cheap):
        """The margin twin t, with what is as cheap at `path`, keeps over s,
        or None: t has s's tests, or none (then s costs at least its least
        case)."""
        leaves = {p: leaf for p, _, _, leaf in s_leaf_paths(s.pattern)}
        if s_shape_key(t)[1:] == s_shape_key(s)[1:]:
            extra = s_twin_extra(s, t)
        elif not t.terms:
            extra = t.cost - min([cost for _, _, _, cost, _ in s_cases(s, self.index)] or [_failed_cost(s) or 0])
        else:
            return None
        at = None
        for p, _, _, leaf in s_leaf_paths(t.pattern):
            if p == path:
                at = leaf
            elif leaf not in self.index.dist[leaves[p]]:
                return None
            else:
                extra += self.index.dist[leaves[p]][leaf][0]
        if at not in cheap or cheap[at] - extra < 0:
            return None
        return cheap[at] - extra

    def twin_wins(self, s, t, margin):
        """Whether twin t at `margin` makes s's left side, by chain rules
        from its own, more cheaply than s, or as cheaply and first."""
        if s.lhs.name not in self.index.dist[t.lhs.name]:
            return False
        left = margin - self.index.dist[t.lhs.name][s.lhs.name][0]
        return left > 0 or (left == 0 and t.number < s.number)

    def steps(self, x, root, cheap, path):
        """[(left side, root, as cheap, chain path)] of what takes x at a
        node whose operator is root (None: any) with `cheap` beside it,
        each not beaten there; `path` is the chain rules, taken as one,
        that made x there from the right side of the chain rule the walk
        began with, or None."""
        out = []
        for c in self.chains:
            if c.pattern.name != x:
                continue
            both = s_Composite(path, c) if path is not None and not c.terms else None
            if both is not None and outcosted_chain(None, both, self.without) is not None:
                continue
            least = min([cost for _, _, _, cost, _ in s_cases(c, self.index)] or [_failed_cost(c) or 0])
            more = s_as_cheap(self.index, {y: m + least for y, m in cheap.items()})
            if more.get(c.lhs.name, 0) <= 0:
                out.append((c.lhs.name, root, more, both))
        for s, at in self.takers.get(x, []):
            if root is not None and never_built_edge(s_parent_of(s.pattern, at) + (root,), self.mode):
                continue
            made, won = {}, False
            for t in self.alike[s_shape_key(s)[0]]:
                m = None if t is s else self.twin_margin(s, at, t, cheap)
                if m is None:
                    continue
                if self.twin_wins(s, t, m):
                    won = True
                    break
                made[t.lhs.name] = max(m, made.get(t.lhs.name, -1))
            if not won:
                derived = self.derived_margins(s, at, cheap)
                if derived is not None:
                    for z, m in made.items():
                        derived[z] = max(m, derived.get(z, -1))
                    out.append((s.lhs.name, s.pattern.name, s_as_cheap(self.index, derived), None))
        return out

    def derived_margins(self, s, at, cheap):
        """{nonterminal: margin} of what the other rules make at s's tree
        in every way s's tests come out, the leaf at `at` standing for X's
        node with `cheap` beside it; None where one of them beats s there."""
        base = max(cheap.values())
        bounds = {y: (base - m, ()) for y, m in cheap.items()}
        out = None
        for _, known, fails, cost, keys in s_cases(s, self.index):
            taken = s_Taken(s, at, base + cost)
            derivations = Derivations(s_with_taken(self.index, bounds), taken, known, fails)
            if derivations.cheaper(taken.cost, keys) is not None:
                continue
            found = {} if keys else {z: taken.cost - c for z, (c, _) in s_root_bounds(derivations).items()
                                     if taken.cost - c >= 0}
            out = found if out is None else {z: min(m, found[z]) for z, m in out.items() if z in found}
        return out

    def beaten(self, x, root, cheap, path=None):
        """Whether no statement's reduction takes X made at a node whose
        operator is root with `cheap` beside it."""
        states, todo, weighed = [], [(x, root, cheap, path)], 0
        while todo:
            x, root, cheap, path = todo.pop()
            if x == "stmt" or not cheap:
                return False
            if path is None and any(x == z and root == o and all(cheap.get(y, -1) >= m for y, m in c.items())
                                    for z, o, c in states):
                continue
            weighed += len(self.takers.get(x, []))
            if len(states) >= _TWIN_STATES or weighed > _TWIN_TAKERS:
                return False
            states.append((x, root, cheap))
            todo += self.steps(x, root, cheap, path)
        return True


def twin_use_rules(g, index=None, skip=None, numbers=None):
    """{rule number: reason} of the rules every use of whose left side
    loses to a twin use of what is as cheap beside it, in each way their
    tests come out (see s_TwinUses); skip holds the rules already shown
    never to win, numbers (where given) the rules to try."""
    index = Index(g) if index is None else index
    skip = set() if skip is None else skip
    uses = s_TwinUses(g, index, skip)
    out = {}
    for n, r in sorted(g.rules.items()):
        if n in skip or (numbers is not None and n not in numbers):
            continue
        if r.kind == "chain":
            if r.terms:
                continue
            # through r, what is as cheap would be the derivation itself
            cheap = {y: r.cost - d for y, (d, _) in s_chain_paths(uses.all_chains, r, r.pattern.name, set()).items()
                     if d <= r.cost and y != r.lhs.name}
            uses.without = [(m, c) for m, c in uses.all_chains if c is not r]
            if uses.beaten(r.lhs.name, None, cheap, r):
                out[n] = "every use of %s loses to a twin use of %s or what chain rules make of it" % (
                    r.lhs.name, r.pattern.name)
            continue
        if r.kind != "tree":
            continue
        for _, known, fails, cost, _ in s_cases(r, index):
            bounds = s_root_bounds(Derivations(index, r, known, fails))
            cheap = s_as_cheap(index, {y: cost - b for y, (b, rules) in bounds.items() if n not in rules})
            if r.lhs.name in cheap or not uses.beaten(r.lhs.name, r.pattern.name, cheap):
                break
        else:
            if s_cases(r, index):
                out[n] = "every use of %s loses to a twin use of what the other rules make at its tree" % r.lhs.name
    return out


REASON_CLASSES += [
    ("every use of what a rule makes loses to a twin use of what is as cheap beside it",
     lambda t: t.startswith("every use of ") and " loses to a twin use of " in t),
]


# Rules that lose wherever a parent takes them only by the order in which
# the labeller tries its rules. It tries an operator's rules in ascending
# number and records a rule only where it is strictly cheaper than what
# the node has, and a record's closure runs before the next rule is tried,
# so a rival of a lower number that makes p's left side as cheaply (through
# chain rules without a test) leaves p out however the tie falls.
class s_TiedTaken(s_Taken):
    """s_Taken numbered as p, whose rivals tried before it win a tie."""

    def __init__(self, p, path, cost):
        s_Taken.__init__(self, p, path, cost)
        self.number = p.number


class s_TiedTakers(s_Takers):
    """s_Takers whose takers lose a tie to a rival tried first; a value
    kept through assignments and commas climbs more states than a tree
    rule's."""

    taken = s_TiedTaken
    states_room, takers_room = 16, 20000


def tied_chain_rules(g, index=None, skip=None, numbers=None):
    """{rule number: reason} of the chain rules r (X: B) without a test
    whose left side no rule takes where r makes it (s_Takers.lost, a rival
    tried before a taker winning a tie). Where r records X at a node, B
    costs b there and X b plus r's cost, and each nonterminal that chain
    rules without a test but not r make of B costs at most b plus their
    path: the closure of B has run. The tree's root may be any operator,
    so no taker is ruled out by it; skip holds the rules already shown
    never to win, numbers (where given) the rules to try."""
    index = Index(g) if index is None else index
    skip = set() if skip is None else skip
    chains = chain_rules(g)
    takers = s_TiedTakers(g, index, skip)
    out = {}
    for n, r in chains:
        if n in skip or r.terms or r.lhs.name == "stmt" or (numbers is not None and n not in numbers):
            continue
        bounds = s_chain_paths(chains, r, r.pattern.name, set())
        if takers.lost(r.lhs.name, r.cost, bounds, None):
            out[n] = "no rule takes %s where it makes it: each has a derivation as cheap and tried first, " \
                     "or cheaper" % r.lhs.name
    return out
