"""The action tables of a grammar for gen_matcher.py: which function serves
each rule in each pass, and the checks that keep the choice sound.

A rule's actions are the functions _action_P_rule_N that its rule line gives
(generated into PREFIX_rules.cpp as calls of the families or hooks they
name) or that its action sources define by hand; a rule has at most one of
the two per pass. Pass 2 serves every rule (a stub that ends in the
internal-error exit where no action is written); passes 0 and 1 serve the
rules that have one.

A grammar built beside a partner grammar (the traditional one beside the
extended one) may name the partner's families and hooks on its lines; the
partner's sources are then compiled into the same program, so the two
folders' names must not clash.

The checks name the rule: an action both on its rule line and defined by
hand, or defined in two sources.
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


class Slot:
    """What serves one rule in one pass: the grammar's own function (on its
    line, of this grammar's or the partner's family, or by hand), or
    nothing; `written` is false for a stub."""

    def __init__(self, source, written, partner=False):
        self.source = source  # "own" or None
        self.written = written
        self.partner = partner  # the line names a family of the partner grammar

    def describe(self, partner_name):
        if self.source is None:
            return "-"
        text = partner_name if self.partner else "own"
        return text if self.written else text + " stub"


class Actions:
    """The action slots of every rule of a grammar, by pass."""

    def __init__(self, g, written, partner=None):
        self.g = g
        self.hand = dict(written)
        self.generated = generated_actions(g)
        self.written = set(self.hand) | set(self.generated)
        self.partner = partner
        self.slots = {p: {} for p in PASSES}
        self.errors = []

    def fail(self, n, message):
        self.errors.append("rule %d (%s): %s" % (n, self.g.rules[n].text(), message))

    def assign(self):
        g = self.g
        for key in sorted(set(self.hand) & set(self.generated)):
            pas, n = key
            self.fail(n, "its pass-%d action is written on its line (%s) and _action_%d_rule_%d is defined in %s"
                      % (pas, g.rules[n].where, pas, n, self.hand[key]))
        for key in sorted(set(self.hand) - set((pas, n) for pas in PASSES for n in g.rules)):
            self.errors.append("_action_%d_rule_%d is defined in %s, but the grammar has no rule %d"
                               % (key + (self.hand[key], key[1])))
        for n in sorted(g.rules):
            for pas in PASSES:
                written = (pas, n) in self.written
                call = self.generated.get((pas, n))
                if pas == 2 or written:
                    self.slots[pas][n] = Slot("own", written, call is not None and call.partner)
                else:
                    self.slots[pas][n] = Slot(None, True)
        return self

    def counts(self):
        """Filled slots of passes 0 and 1."""
        return tuple(sum(1 for s in self.slots[pas].values() if s.source is not None) for pas in (0, 1))

    def census(self, report):
        """Appends the slot counts and the actions by family and pass to the
        report."""
        for pas, have in zip((0, 1), self.counts()):
            report.append("pass-%d slots: %d" % (pas, have))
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

    def unwritten(self):
        """Each rule whose pass-2 action is not written yet, as "N: text"."""
        return ["%d: %s" % (n, self.g.rules[n].text()) for n, s in sorted(self.slots[2].items()) if not s.written]

    def function(self, pas, n):
        """The C++ name in the table of the pass for rule n."""
        slot = self.slots[pas].get(n)
        if slot is None:
            return "s_unwritten_action" if pas == 2 else "nullptr"
        if slot.source is None:
            return "nullptr"
        if not slot.written:
            return "s_unwritten_action"
        return "_action_%d_rule_%d" % (pas, n)

    def source(self, grammar_name, include):
        """The generated action tables."""
        g = self.g
        out = []
        out.append("// Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name)
        out.append('#include "%s"' % include)
        out.append("")
        out.append('#include "common/cerror.h"')
        out.append("")
        for pas in PASSES:
            for n in sorted(self.slots[pas]):
                s = self.slots[pas][n]
                if s.written and s.source == "own":
                    out.append("int _action_%d_rule_%d(pcodell_t *node);" % (pas, n))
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

    def rules_source(self, grammar_name, parts=1):
        """The actions written on the rule lines, as the functions the action
        tables name, after the headers of the families and hooks they call
        (with a partner grammar whose families a line names, the partner's
        first). The functions are dealt in rule-number order into `parts`
        sources of about equal size, each with all the includes, so that
        they compile in parallel; the list of their texts is returned."""
        out = ["// Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name,
               "// The actions written on the rule lines."]
        headers = list(self.g.headers)
        if any(call.partner for call in self.generated.values()):
            headers = list(self.partner.headers) + headers
        out.extend('#include "%s"' % h for h in dict.fromkeys(headers))
        actions = ["int _action_%d_rule_%d(pcodell_t *node) { return %s; }" % (pas, n, call.cxx())
                   for (n, pas), call in sorted(((n, pas), call) for (pas, n), call in self.generated.items())]
        texts = []
        for k in range(parts):
            text = list(out)
            if parts > 1:
                text[1] = "// The actions written on the rule lines, part %d of %d." % (k + 1, parts)
            share = actions[k * len(actions) // parts:(k + 1) * len(actions) // parts]
            if share:
                text += [""] + share
            texts.append("\n".join(text) + "\n")
        return texts

    def map_text(self, grammar_name, partner_name):
        """Each rule's text and the source of its action in each pass."""
        out = ["# Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name,
               "# rule, text, then the action of passes 0, 1 and 2: own (this grammar's),",
               "# %s (a family or hook of that grammar named on the line), - (none);" % partner_name,
               "# \"stub\" where the action is not written yet."]
        for n in sorted(self.g.rules):
            cells = [str(n), self.g.rules[n].text()] + [self.slots[pas][n].describe(partner_name) for pas in PASSES]
            out.append("\t".join(cells))
        return "\n".join(out) + "\n"


def build(g, written, partner=None):
    """The action slots of the grammar, checked."""
    return Actions(g, written, partner).assign()
