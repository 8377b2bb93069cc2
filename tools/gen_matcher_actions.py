"""The action tables of a grammar for gen_matcher.py: which function serves
each rule in each pass, and the checks that keep the choice sound.

A grammar alone has only its own actions: the functions _action_P_rule_N
that its rule lines give (generated into PREFIX_rules.cpp as calls of the
families they name) or that its action sources define by hand; a rule has
at most one of the two per pass. A grammar built beside a partner grammar
(the traditional one beside the extended one) takes the partner's actions
for the rules whose text the partner also has:

- Partners: a rule pairs with the partner's rule of the same text and the
  same test (names and arguments, not the cost of a failure); the k-th rule
  of a text and test pairs with the partner's k-th, so that an extra
  occurrence on either side does not shift the pairs. "%partner N M" names
  the partner where the tests differ in form only.
- Pass 2 is the grammar's own for a text the partner does not have and for a
  rule marked "%own 2"; otherwise it is the partner's. Passes 0 and 1 are
  own where "%own 0" or "%own 1" declares it, otherwise the partner's (none
  without a partner).
- An own action that is not written yet, and a partner's pass-2 action that
  is not written yet, are stubs that end in the internal-error exit.
- A rule line may name a family of the partner grammar; where the rule
  takes the partner's action, that action must be the partner rule's own
  rule-line action with the same arguments, and the rule's line serves it
  (generated into the namespace "lines" inside the partner's).

The checks name the rule: an action both on its rule line and defined by
hand, or defined in two sources; an own action defined where the rule takes the
partner's or has none; "%own 2" on a text the partner does not have; a text
the partner has with neither a partner rule nor a mark; a named partner of
another text or missing from the partner grammar; and, with the strict
census, pass-0 and pass-1 slot counts other than the declared ones.
"""

import os
import re

import gen_matcher_grammar as gm

PASSES = (0, 1, 2)


def scan_actions(sources):
    """The actions defined by hand in the action sources: (pass, rule
    number) -> the source's name. An action defined twice is an error."""
    found = {}
    pat = re.compile(r"\bint\s+_action_([012])_rule_(\d+)\s*\(([^)]*)\)\s*([;{])")
    for src in sources:
        with open(src) as f:
            text = f.read()
        for m in pat.finditer(text):
            if m.group(4) == "{":
                key = (int(m.group(1)), int(m.group(2)))
                if key in found:
                    raise gm.GrammarError("_action_%d_rule_%d is defined in %s and in %s"
                                          % (key + (found[key], os.path.basename(src))))
                found[key] = os.path.basename(src)
    return found


def generated_actions(g):
    """The actions written on the grammar's rule lines: (pass, rule) -> Call."""
    return {(pas, n): call for n, r in g.rules.items() for pas, call in r.actions.items()}


# A rule's test as the pairing compares it: names and arguments.
test_key = gm.test_key


class Slot:
    """What serves one rule in one pass: the grammar's own function, the
    partner's rule's function, or nothing; `written` is false for a stub."""

    def __init__(self, source, number, written, paired=None):
        self.source = source  # "own", "partner" or None
        self.number = number  # the serving rule's number in its grammar
        self.written = written
        self.paired = paired  # an own line's partner rule, whose action it repeats

    def describe(self, partner_name):
        if self.source is None:
            return "-"
        text = "own" if self.source == "own" else "%s %d" % (partner_name, self.number)
        if self.paired is not None:
            text += " = %s %d" % (partner_name, self.paired)
        return text if self.written else text + " stub"


class Actions:
    """The action slots of every rule of a grammar, by pass."""

    def __init__(self, g, written, partner=None, partner_written=frozenset(), namespace=None):
        self.g = g
        self.hand = dict(written)
        self.generated = generated_actions(g)
        self.written = set(self.hand) | set(self.generated)
        self.partner = partner
        self.partner_hand = set(partner_written)
        self.partner_generated = generated_actions(partner) if partner else {}
        self.partner_written = self.partner_hand | set(self.partner_generated)
        self.namespace = namespace
        self.pairs = {}   # rule number -> partner rule number
        self.slots = {p: {} for p in PASSES}
        self.errors = []

    def fail(self, n, message):
        self.errors.append("rule %d (%s): %s" % (n, self.g.rules[n].text(), message))

    def pair(self):
        """Partners by text and test, k-th with k-th, and the named ones."""
        g, p = self.g, self.partner
        queues = {}
        for m in sorted(p.rules):
            r = p.rules[m]
            queues.setdefault((r.text(), test_key(r)), []).append(m)
        taken = {}
        for n in sorted(g.rules):
            if n in g.partners:
                continue
            key = (g.rules[n].text(), test_key(g.rules[n]))
            k = taken.get(key, 0)
            if k < len(queues.get(key, [])):
                self.pairs[n] = queues[key][k]
            taken[key] = k + 1
        for n, (m, where) in sorted(g.partners.items()):
            if n < 1 or n > g.total_rules:
                self.errors.append("%s: rule %d outside 1 to %d" % (where, n, g.total_rules))
            elif n not in g.rules:
                continue
            elif m not in p.rules:
                self.fail(n, "its named partner %d is not a rule of the partner grammar" % m)
            elif p.rules[m].text() != g.rules[n].text():
                self.fail(n, "its named partner %d is \"%s\", another text" % (m, p.rules[m].text()))
            else:
                self.pairs[n] = m

    def assign(self):
        g = self.g
        for key in sorted(set(self.hand) & set(self.generated)):
            pas, n = key
            self.fail(n, "its pass-%d action is written on its line (%s) and _action_%d_rule_%d is defined in %s"
                      % (pas, g.rules[n].where, pas, n, self.hand[key]))
        for pas in PASSES:
            for n, where in g.own[pas].items():
                if n < 1 or n > g.total_rules:
                    self.errors.append("%s: rule %d outside 1 to %d" % (where, n, g.total_rules))
        partner_texts = {r.text() for r in self.partner.rules.values()} if self.partner else set()
        if self.partner:
            self.pair()
        for n in sorted(g.rules):
            text = g.rules[n].text()
            shared = text in partner_texts
            m = self.pairs.get(n)
            if n in g.own[2] and not shared and self.partner:
                self.fail(n, "marked own, but the partner grammar has no rule of its text")
            if self.partner and shared and m is None and n not in g.own[2]:
                self.fail(n, "the partner grammar has its text but no rule of its test: mark it own or name its partner")
            for pas in PASSES:
                self.slots[pas][n] = self.slot(pas, n, shared, m)
                slot = self.slots[pas][n]
                call = self.generated.get((pas, n))
                if call is not None and call.partner and slot.source == "partner":
                    theirs = self.partner_generated.get((pas, m))
                    if theirs is None:
                        self.fail(n, "its pass-%d action names the partner's family %s, but the partner rule %d's "
                                  "action is written by hand" % (pas, call.family.name, m))
                    elif theirs.cxx() != call.cxx():
                        self.fail(n, "its pass-%d action %s differs from the partner rule %d's %s"
                                  % (pas, call.cxx(), m, theirs.cxx()))
                    else:
                        self.slots[pas][n] = slot = Slot("own", n, True, m)
                if (pas, n) in self.written and slot.source != "own":
                    if slot.source == "partner":
                        self.fail(n, "_action_%d_rule_%d is defined, but the rule takes the partner rule %d's pass-%d action"
                                  % (pas, n, m, pas))
                    else:
                        self.fail(n, "_action_%d_rule_%d is defined, but pass %d of the rule is not declared own"
                                  % (pas, n, pas))
        return self

    def slot(self, pas, n, shared, m):
        """What serves rule n in the pass; m is its partner or None."""
        written = (pas, n) in self.written
        if self.partner is None:
            own = pas == 2 or written
        elif pas == 2:
            own = not shared or m is None or n in self.g.own[2]
        else:
            own = n in self.g.own[pas]
        if own:
            return Slot("own", n, written)
        if m is not None and (pas == 2 or (pas, m) in self.partner_written):
            return Slot("partner", m, (pas, m) in self.partner_written)
        return Slot(None, 0, True)

    def counts(self):
        """Filled slots of passes 0 and 1."""
        return tuple(sum(1 for s in self.slots[pas].values() if s.source is not None) for pas in (0, 1))

    def census(self, report):
        """Appends the slot counts to the report; returns the shortfalls."""
        short = []
        for pas, have in zip((0, 1), self.counts()):
            want = self.g.census.get("pass%d" % pas)
            report.append("pass-%d slots: %s" % (pas, gm.counted(have, want)))
            if want is not None and have != want:
                short.append("%d pass-%d slots, not %d" % (have, pas, want))
        stubs = sum(1 for s in self.slots[2].values() if not s.written)
        report.append("pass-2 actions written: %d of %d" % (len(self.slots[2]) - stubs, self.g.total_rules))
        for pas in PASSES:
            on_line = sum(1 for p, _ in self.generated if p == pas)
            by_hand = sum(1 for p, _ in self.hand if p == pas)
            report.append("pass-%d actions on rule lines: %d; by hand: %d" % (pas, on_line, by_hand))
        uses = {name: [0, 0, 0] for name in list(self.g.families) + list(self.g.hooks)}
        for (pas, _), call in self.generated.items():
            uses.setdefault(call.family.name, [0, 0, 0])[pas] += 1
        hooks = set(self.g.hooks) | set(self.partner.hooks if self.partner else ())
        for name in sorted(uses):
            report.append("%s %s: %s" % ("hook" if name in hooks else "family", name, "; ".join(
                "pass %d %d" % (pas, k) for pas, k in enumerate(uses[name]) if k) or "no rule"))
        return short

    def unwritten(self):
        """Each rule whose pass-2 action is not written yet, as "N: text",
        then each pass-0 or pass-1 slot that is declared but not written,
        as "N: text (pass P)"."""
        out = ["%d: %s" % (n, self.g.rules[n].text())
               for n, s in sorted(self.slots[2].items()) if not s.written]
        for pas in (0, 1):
            out += ["%d: %s (pass %d)" % (n, self.g.rules[n].text(), pas)
                    for n, s in sorted(self.slots[pas].items()) if s.source is not None and not s.written]
        return out

    def function(self, pas, n):
        """The C++ name in the table of the pass for rule n."""
        slot = self.slots[pas].get(n)
        if slot is None:
            return "s_unwritten_action" if pas == 2 else "nullptr"
        if slot.source is None:
            return "nullptr"
        if not slot.written:
            return "s_unwritten_action"
        if slot.source == "own":
            return self.lines_scope(pas, n) + "_action_%d_rule_%d" % (pas, n)
        return "%s::_action_%d_rule_%d" % (self.namespace, pas, slot.number)

    def lines_scope(self, pas, n):
        """The scope of the function of an own action that calls a partner's
        family: the namespace "lines" inside the partner's, where the
        partner's names come before this grammar's (and the partner's own
        functions, numbered by the partner's rules, lie outside)."""
        call = self.generated.get((pas, n))
        return "%s::lines::" % self.namespace if call is not None and call.partner else ""

    def source(self, grammar_name, include):
        """The generated action tables."""
        g = self.g
        out = []
        out.append("// Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name)
        out.append('#include "%s"' % include)
        out.append("")
        out.append('#include "common/cerror.h"')
        out.append("")
        own, theirs, lines = [], [], []
        for pas in PASSES:
            for n in sorted(self.slots[pas]):
                s = self.slots[pas][n]
                if s.written and s.source == "own":
                    (lines if self.lines_scope(pas, n) else own).append(
                        "int _action_%d_rule_%d(pcodell_t *node);" % (pas, n))
                elif s.written and s.source == "partner":
                    theirs.append("int _action_%d_rule_%d(pcodell_t *node);" % (pas, s.number))
        out.extend(own)
        if theirs or lines:
            out.append("")
            out.append("// The partner grammar's actions, compiled into their own namespace.")
            out.append("namespace %s {" % self.namespace)
            out.extend(sorted(set(theirs), key=lambda t: [int(x) for x in re.findall(r"\d+", t)]))
            if lines:
                out.append("// The rule lines of this grammar that name the partner's families.")
                out.append("namespace lines {")
                out.extend(lines)
                out.append("} // namespace lines")
            out.append("} // namespace %s" % self.namespace)
        out.append("")
        out.append("namespace {")
        out.append("")
        out.append("// Stands for an action that is not written yet: stop rather than let the")
        out.append("// statement produce no code.")
        out.append("int s_unwritten_action(pcodell_t *) { _assert(\"action not written\", __FILE__, __LINE__); }")
        out.append("")
        out.append("} // namespace")
        out.append("")
        out.append("const match_action match_unwritten_action = s_unwritten_action;")
        for pas in PASSES:
            items = ["nullptr"] + [self.function(pas, n) for n in range(1, g.total_rules + 1)]
            out.append("")
            out.append("const match_action _action_%d_tbl[%d] = {" % (pas, g.total_rules + 1))
            for i in range(0, len(items), 4):
                out.append("    " + ", ".join(items[i:i + 4]) + ",")
            out.append("};")
        return "\n".join(out) + "\n"

    def rules_source(self, grammar_name, include_root, parts=1):
        """The actions written on the rule lines, as the functions the action
        tables name: the grammar's own, and with a partner grammar those of
        its rule lines that the tables take, in the partner's namespace,
        with the partner's headers included inside it (and what those reach
        from outside its folder before, at global scope). The functions are
        dealt in rule-number order into `parts` sources of about equal size,
        each with all the includes, so that they compile in parallel; the
        list of their texts is returned."""
        out = ["// Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name,
               "// The actions written on the rule lines."]
        own = sorted(((n, pas), call) for (pas, n), call in self.generated.items())
        used = sorted({(s.number, pas) for pas in PASSES for s in self.slots[pas].values()
                       if s.source == "partner" and (pas, s.number) in self.partner_generated})
        theirs = any(call.partner for call in self.generated.values())
        if used or theirs:
            import gen_namespaced
            folder = os.path.basename(os.path.dirname(os.path.abspath(self.partner.files[0])))
            inside = [h for h in self.partner.headers if h.startswith(folder + "/")]
            outside, seen = ['#include "%s"' % h for h in self.partner.headers if h not in inside], set()
            for h in inside:
                seen.add(h)
                try:
                    gen_namespaced.outside_includes(os.path.join(include_root, h), include_root, folder, seen, outside)
                except gen_namespaced.Refused as e:
                    raise gm.GrammarError(str(e))
            out.extend(dict.fromkeys(outside))
            out.append("")
            out.append("namespace %s {" % self.namespace)
            out.extend('#include "%s"' % h for h in inside)
            out.append("} // namespace %s" % self.namespace)
        out.extend('#include "%s"' % h for h in self.g.headers)
        partner_actions = ["int _action_%d_rule_%d(pcodell_t *node) { return %s; }"
                           % (pas, m, self.partner_generated[(pas, m)].cxx()) for m, pas in used]
        mine = ["int _action_%d_rule_%d(pcodell_t *node) { return %s; }" % (pas, n, call.cxx())
                for (n, pas), call in own if not call.partner]
        lines = ["int _action_%d_rule_%d(pcodell_t *node) { return %s; }" % (pas, n, call.cxx())
                 for (n, pas), call in own if call.partner]
        texts = []
        for k in range(parts):
            text = list(out)
            if parts > 1:
                text[1] = "// The actions written on the rule lines, part %d of %d." % (k + 1, parts)
            share = partner_actions[k * len(partner_actions) // parts:(k + 1) * len(partner_actions) // parts]
            if share:
                text += ["", "namespace %s {" % self.namespace, ""] + share + ["", "} // namespace %s" % self.namespace]
            share = mine[k * len(mine) // parts:(k + 1) * len(mine) // parts]
            if share:
                text += [""] + share
            share = lines[k * len(lines) // parts:(k + 1) * len(lines) // parts]
            if share:
                text += ["", "// The rule lines that name the partner's families, in reach of its names.",
                         "namespace %s::lines {" % self.namespace, ""] + share + \
                        ["", "} // namespace %s::lines" % self.namespace]
            texts.append("\n".join(text) + "\n")
        return texts

    def map_text(self, grammar_name, partner_name):
        """Each rule's text and the source of its action in each pass."""
        out = ["# Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name,
               "# rule, text, then the action of passes 0, 1 and 2: own, %s N (the rule" % partner_name,
               "# of that grammar), - (none); \"stub\" where the action is not written yet;",
               "# \"own = %s N\" where the rule's line repeats that rule's action." % partner_name]
        for n in sorted(self.g.rules):
            cells = [str(n), self.g.rules[n].text()] + [self.slots[pas][n].describe(partner_name) for pas in PASSES]
            out.append("\t".join(cells))
        return "\n".join(out) + "\n"


def build(g, written, partner=None, partner_written=frozenset(), namespace=None):
    """The action slots of the grammar, checked."""
    if partner is not None and not namespace:
        raise gm.GrammarError("a partner grammar needs the namespace of its actions")
    return Actions(g, written, partner, partner_written, namespace).assign()
