#!/usr/bin/env python3
"""Instruction-selection matcher generator.

    gen_matcher.py GRAMMAR --operators FILE --mode extended|traditional
                   --out PREFIX --include HEADER [--census warn|strict]
                   [--unwritten warn|strict] [--rules-parts N] [--partner GRAMMAR]

Reads a grammar (see gen_matcher_grammar.py for the rule-file format, where
a row names a place by its operand, @N, and each nonterminal's place is
declared with %place, its reach with %reach) and the operator definition
file, checks them, and writes:
  PREFIX.h            the node state match_state and the declarations of the
                      labellers, closures and decode tables;
  PREFIX.cpp          the tables (_string, _ntname, _nts, _decode_<nt>, the
                      rule, chain, field and kid-shape tables), one labeller
                      per operator, one closure per nonterminal that starts a
                      chain rule, _rule, _kids and _label;
  PREFIX_actions.cpp  the three action tables; every pass-2 action not
                      written yet is a stub that stops with the
                      internal-error exit;
  PREFIX_rules.cpp    the actions written on the rule lines, after the
                      headers of their families (a partner grammar's first);
                      with --rules-parts N above 1, dealt in
                      rule-number order into PREFIX_rules_1.cpp to
                      PREFIX_rules_N.cpp, which compile in parallel;
  PREFIX_unwritten.txt each rule whose pass-2 action is not written yet, one
                      a line (empty when every action is written); with
                      --unwritten strict a rule in it is an error;
  PREFIX_census.txt   the grammar's totals, each nonterminal's rules, chain
                      rules and rule field, the rules of each labeller and,
                      with a partner grammar, how each labeller's rules
                      compare with the partner's;
  PREFIX_map.txt      with a partner grammar (the other mode's, whose
                      families and hooks the rule lines may name): each
                      rule's text and whose action serves each pass;
  PREFIX_rows.txt     the rules and their actions as read and checked, for
                      the tests that read rows: one record a line, fields
                      separated by tabs, "#" lines being comments:
                        rule NUMBER FILE LHS PATTERN COST TEST MODE PENALTY
                      with FILE the rule file's name, TEST the cost test as
                      written ("-" for none), MODE "else", "plus" or "-";
                      after it, one record per action of the rule, by pass:
                        action NUMBER PASS FAMILY WORD...
                        hook NUMBER PASS NAME
                      the WORDs being the action's arguments in order with
                      rows opened (a {} row gives none), a place named by
                      its operand (@N) given as that operand's place, a
                      reach left out given as its operand's and a "!" mark
                      dropped; the rule's number that a family takes
                      unwritten is not among them.
The labellers and closures are data: one record per rule, interpreted by the
engine in codegen/match_engine.h in the order and with the costs that the
grammar gives. A shortfall (a rule number left out) is a warning, or an
error with --census strict; any other fault of the grammar is an error.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_matcher_actions as ga  # noqa: E402
from gen_output import write_if_changed  # noqa: E402
import gen_matcher_grammar as gm  # noqa: E402

MODE_NONE, MODE_ELSE, MODE_PLUS = 0, 1, 2

# The fields of the engine's rule records, in order: what each holds, its
# name and its range. A value outside its field fails the run.
U8, U16, I16 = gm.U8, gm.U16, gm.I16
RULE_FIELDS = (("the rule number", "number", U16), ("the position", "position", U16),
               ("the left side", "lhs", U16), ("the cost", "cost", I16), ("the failure mode", "mode", U8),
               ("the penalty", "penalty", I16), ("the first check", "check", U16),
               ("the first leaf", "leaf", U16), ("the first term", "term", U16),
               ("the number of checks", "checks", U8), ("the number of leaves", "leaves", U8),
               ("the number of terms", "terms", U8))
CHAIN_FIELDS = RULE_FIELDS[:6] + (RULE_FIELDS[8], RULE_FIELDS[11])


def c_text(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def path_code(path):
    """A kid path as one byte: a leading 1 bit, then one bit per step (L 0, R 1)
    with the first step in the lowest bit."""
    code = 1 << len(path)
    for i, step in enumerate(path):
        if step == "R":
            code |= 1 << i
    return code


def int32_of(v):
    """An argument as the int32_t the cost tests read: a value written unsigned
    (0xFFFFFFFF) keeps its 32 bits."""
    return v - (1 << 32) if v >= (1 << 31) else v


def record(struct, fields, values, where):
    """The initialiser of one record of the struct, each value checked
    against its field."""
    return "{%s}" % ", ".join(str(gm.fit(v, what, "%s::%s" % (struct, name), bounds, where))
                              for (what, name, bounds), v in zip(fields, values))


def path_field(path, field, where):
    """A kid path's code, checked against the byte that holds it."""
    return gm.fit(path_code(path), "the code of the kid path %s" % path, field, U8, where)


def rows(items, per_line, indent="    "):
    """Lines of comma-separated items, a few per line."""
    out = []
    for i in range(0, len(items), per_line):
        out.append(indent + ", ".join(items[i:i + per_line]) + ",")
    return out


def gate_record(r):
    """A labeller rule's gate: what it asks of the root's own kids, tested
    before anything else of the rule. An operator checked at a kid, which
    fails the pattern when the kid has another; a nonterminal leaf at a kid,
    which drops the rule when the kid has no derivation of it, but only for a
    rule without cost tests and with a cost of at least 0, whose cost is then
    bound to pass the no-cost value (a test may lower a cost). Such a rule
    with no other check or leaf is priced by the kids' costs alone."""
    ops, nts = [0, 0], [0, 0]
    for p, o in r.checks:
        if p in ("L", "R"):
            ops["LR".index(p)] = gm.fit(o, "the operator checked", "match_gate::op", U16, r.where)
    sure = not r.terms and r.cost >= 0
    if sure:
        for p, nt in r.leaves:
            if p in ("L", "R"):
                nts["LR".index(p)] = gm.fit(nt.number, "the nonterminal %s" % nt.name, "match_gate::nt", U16,
                                            r.where)
    simple = sure and not r.checks and all(p in ("L", "R") for p, _ in r.leaves)
    return "{{%d, %d}, {%d, %d}, %d}" % (ops[0], ops[1], nts[0], nts[1], int(simple))


def header_source(g, args):
    out = []
    out.append("// Generated by tools/gen_matcher.py from %s; do not edit." % os.path.basename(args.grammar))
    out.append("#pragma once")
    out.append("#include <cstdint>")
    out.append("")
    out.append('#include "codegen/match.h"')
    out.append("")
    out.append("// Number of nonterminals and rules of the grammar.")
    out.append("constexpr int MATCH_NONTERMINALS = %d;" % len(g.nonterms))
    out.append("constexpr int MATCH_RULES = %d;" % g.total_rules)
    out.append("")
    out.append("// The labelling state of one node: the cheapest cost found for each")
    out.append("// nonterminal (32767 for none) and, packed by nonterminal, the position of")
    out.append("// the rule that reaches it in that nonterminal's decode table (0 for none),")
    out.append("// the closure memo's key of the costs, which the stores keep, and a bit for")
    out.append("// each nonterminal that has a cost (bit n of word n / 64 for nonterminal n).")
    out.append("struct match_state {")
    out.append("  int16_t cost[%d];" % (len(g.nonterms) + 1))
    out.append("  uint32_t rule[%d];" % g.words)
    out.append("  uint64_t key;")
    out.append("  uint64_t derived[%d];" % ((len(g.nonterms) + 64) // 64))
    out.append("};")
    out.append("")
    for nt in g.nonterms:
        out.append("extern const uint16_t _decode_%s[];" % nt.name)
    out.append("")
    for op in sorted(g.operators.values(), key=lambda o: o.number):
        if op.kids >= 0:
            out.append("int _label_%s(pcodell_t *node);" % op.name)
    out.append("")
    for nt in g.nonterms:
        if nt.chains_from:
            out.append("void _closure_%s(pcodell_t *node, int c);" % nt.name)
    return "\n".join(out) + "\n"


def tables_source(g, args):
    rules = [g.rules[n] for n in sorted(g.rules)]
    ops = sorted(g.operators.values(), key=lambda o: o.number)
    first_op, last_op = ops[0].number, ops[-1].number
    n_nt = len(g.nonterms)
    out = []
    out.append("// Generated by tools/gen_matcher.py from %s; do not edit." % os.path.basename(args.grammar))
    out.append('#include "%s"' % args.include)
    out.append("")
    out.append('#include "codegen/match_engine.h"')
    out.append("")
    used_tests = sorted({t.name for r in rules for t in r.terms})
    if used_tests:
        out.append("// The cost tests, written by hand beside the grammar.")
        for t in used_tests:
            out.append("int32_t cost_%s(pcodell_t *node, const int32_t *args);" % t)
        out.append("")

    # Rule texts and nonterminal names.
    out.append("const char *const _string[%d] = {" % (g.total_rules + 2))
    out.append("    nullptr,")
    for n in range(1, g.total_rules + 1):
        out.append("    %s," % (c_text(g.rules[n].text()) if n in g.rules else "nullptr"))
    out.append("    nullptr};")
    out.append("")
    out.append("const char *const _ntname[%d] = {" % (n_nt + 2))
    out.append("    nullptr,")
    out.extend(rows([c_text(nt.name) for nt in g.nonterms], 6))
    out.append("    nullptr};")
    out.append("")

    # Kid lists, shared between rules with equal lists.
    lists = {}
    for r in rules:
        key = tuple(nt.number for _, nt in r.leaves)
        if key not in lists:
            lists[key] = len(lists)
            for k in key:
                gm.fit(k, "a kid's nonterminal", "_nts", U16, r.where)
    for key, idx in sorted(lists.items(), key=lambda kv: kv[1]):
        out.append("static const uint16_t _nts_%d[] = {%s};" % (idx, ", ".join(str(k) for k in key + (0,))))
    out.append("")
    out.append("const uint16_t *const _nts[%d] = {" % (g.total_rules + 2))
    items = ["nullptr"]
    for n in range(1, g.total_rules + 1):
        items.append("_nts_%d" % lists[tuple(nt.number for _, nt in g.rules[n].leaves)] if n in g.rules else "nullptr")
    items.append("nullptr")
    out.extend(rows(items, 8))
    out.append("};")
    out.append("")

    # Decode tables.
    for nt in g.nonterms:
        out.append("const uint16_t _decode_%s[] = {%s};" % (nt.name, ", ".join(["0"] + [str(r.number) for r in nt.rules])))
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("const uint16_t *const s_decode[%d] = {" % (n_nt + 1))
    out.extend(rows(["nullptr"] + ["_decode_%s" % nt.name for nt in g.nonterms], 4))
    out.append("};")
    out.append("")
    out.append("// Where each nonterminal's rule position lies in match_state::rule.")
    out.append("const match_field s_fields[%d] = {" % (n_nt + 1))
    out.extend(rows(["{0, 0, 0}"] + ["{%d, %d, %d}" % nt.field for nt in g.nonterms], 6))
    out.append("};")
    out.append("")

    # Labeller rules by root operator, ascending within each operator.
    by_op = {}
    for r in rules:
        if r.kind != "chain":
            by_op.setdefault(r.pattern.name, []).append(r)
    checks, leaves, terms, targs, recs = [], [], [], [], []

    # Each term's first equal: the same test with the same arguments.
    term_same, term_first = [], {}

    def add_terms(r):
        for t in r.terms:
            term_same.append(str(term_first.setdefault((t.name, tuple(t.args)), len(terms))))
            terms.append("{cost_%s, %d}" % (t.name, gm.fit(len(targs), "the first argument of test %s" % t.name,
                                                         "match_term::arg", U16, r.where)))
            for kind, v in t.args:
                targs.append(str(path_code(v)) if kind == "path" else str(int32_of(v)))

    op_range = {}
    gates = []
    for op in ops:
        start = len(recs)
        for r in by_op.get(op.name, []):
            mode = {"": MODE_NONE, "else": MODE_ELSE, "plus": MODE_PLUS}[r.mode]
            recs.append(record("match_rule", RULE_FIELDS, (
                r.number, r.position, r.lhs.number, r.cost, mode, r.penalty,
                len(checks), len(leaves), len(terms), len(r.checks), len(r.leaves), len(r.terms)), r.where))
            for p, o in r.checks:
                checks.append("{%d, %d}" % (path_field(p, "match_check::path", r.where),
                                            gm.fit(o, "the operator %s checked" % g.op_by_number[o].name,
                                                   "match_check::op", U16, r.where)))
            for p, nt in r.leaves:
                leaves.append("{%d, %d}" % (path_field(p, "match_leaf::path", r.where),
                                            gm.fit(nt.number, "the nonterminal %s" % nt.name, "match_leaf::nt",
                                                   U16, r.where)))
            add_terms(r)
            gates.append(gate_record(r))
        op_range[op.name] = (start, len(recs) - start)

    # Chain rules by right side, in descending rule number; their tests join
    # the same term tables.
    chains, chain_first = [], []
    for nt in [None] + g.nonterms:
        chain_first.append(str(len(chains)))
        if nt is None:
            continue
        gm.fit(len(chains), "the first chain rule from %s" % nt.name, "s_chain_first", U16, nt.where)
        for r in nt.chains_from:
            mode = {"": MODE_NONE, "else": MODE_ELSE, "plus": MODE_PLUS}[r.mode]
            chains.append(record("match_chain", CHAIN_FIELDS, (
                r.number, r.position, r.lhs.number, r.cost, mode, r.penalty, len(terms), len(r.terms)), r.where))
            add_terms(r)
    chain_first.append(str(len(chains)))
    out.append("// Labeller rules: number, position, left side, cost, failure mode,")
    out.append("// penalty, first check, leaf and term, and their counts.")
    out.append("const match_rule s_rules[] = {")
    out.extend(rows(recs or ["{}"], 1))
    out.append("};")
    out.append("// The same rules' gates: operator and nonterminal asked of the left and")
    out.append("// the right kid (0 for none), and whether the kids' costs alone price the rule.")
    out.append("const match_gate s_gates[] = {")
    out.extend(rows(gates or ["{}"], 4))
    out.append("};")
    out.append("const match_check s_checks[] = {")
    out.extend(rows(checks or ["{}"], 8))
    out.append("};")
    out.append("const match_leaf s_leaves[] = {")
    out.extend(rows(leaves or ["{}"], 8))
    out.append("};")
    out.append("const match_term s_terms[] = {")
    out.extend(rows(terms or ["{}"], 4))
    out.append("};")
    out.append("const int32_t s_term_args[] = {")
    out.extend(rows(targs or ["0"], 12))
    out.append("};")
    out.append("// By term: the first term of the same test with the same arguments.")
    out.append("const uint32_t s_term_same[] = {")
    out.extend(rows(term_same or ["0"], 16))
    out.append("};")
    out.append("")

    out.append("// Chain rules: number, position, left side, cost, failure mode, penalty,")
    out.append("// first term and term count; grouped by right side.")
    out.append("const match_chain s_chains[] = {")
    out.extend(rows(chains or ["{}"], 4))
    out.append("};")
    out.append("const uint16_t s_chain_first[%d] = {" % (n_nt + 2))
    out.extend(rows(chain_first, 16))
    out.append("};")
    out.append("")

    # Kid shapes.
    shapes = {}
    rule_shape = []
    for n in range(0, g.total_rules + 1):
        key = tuple(p for p, _ in g.rules[n].leaves) if n in g.rules else ()
        if key not in shapes:
            shapes[key] = len(shapes)
            if n in g.rules:
                gm.fit(shapes[key], "the kid shape", "s_rule_shape", U8, g.rules[n].where)
        rule_shape.append(str(shapes[key]))
    out.append("// Kid shapes: the paths of a rule's nonterminal leaves, 0 past the last.")
    out.append("const uint8_t s_shapes[][3] = {")
    for key, idx in sorted(shapes.items(), key=lambda kv: kv[1]):
        codes = [str(path_code(p)) for p in key] + ["0"] * (3 - len(key))
        out.append("    {%s}, // %s" % (", ".join(codes), gm.shape_text(key)))
    out.append("};")
    out.append("const uint8_t s_rule_shape[%d] = {" % (g.total_rules + 1))
    out.extend(rows(rule_shape, 32))
    out.append("};")
    out.append("")
    out.append("// Kids the labelling driver visits per operator (-1: no labeller).")
    out.append("const int8_t s_arity[%d] = {" % (last_op - first_op + 1))
    out.extend(rows([str(op.kids) for op in ops], 20))
    out.append("};")
    out.append("")
    out.append("int (*const s_labellers[%d])(pcodell_t *) = {" % (last_op - first_op + 1))
    out.extend(rows(["_label_%s" % op.name if op.kids >= 0 else "nullptr" for op in ops], 4))
    out.append("};")
    out.append("")
    out.append("// The grammar's tables as the engine reads them.")
    out.append("const match_grammar s_grammar = {%d, %d, %d, %d, s_fields, s_decode, s_rules, s_checks, s_leaves,"
               % (n_nt, g.total_rules, first_op, last_op))
    out.append("                                 s_terms, s_term_args, s_chain_first, s_chains, s_shapes, s_rule_shape,")
    out.append("                                 s_arity, s_labellers, s_gates, s_term_same};")
    out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("// Labellers: each tries the rules rooted at its operator in rule order.")
    for op in ops:
        if op.kids < 0:
            continue
        start, count = op_range[op.name]
        if count:
            out.append("int _label_%s(pcodell_t *node) { return match_label_rules<match_state>(s_grammar, node, %d, %d); }"
                       % (op.name, start, count))
        else:
            out.append("int _label_%s(pcodell_t *) { return 0; }" % op.name)
    out.append("")
    out.append("// Closures: the chain rules from one nonterminal, in descending rule number.")
    for nt in g.nonterms:
        if nt.chains_from:
            out.append("void _closure_%s(pcodell_t *node, int c) { match_closure<match_state>(s_grammar, node, %d, c); }"
                       % (nt.name, nt.number))
    out.append("")
    out.append("int _rule(const void *state, int goal) { return match_rule_of<match_state>(s_grammar, state, goal); }")
    out.append("")
    out.append("void _kids(pcodell_t *node, int rule, pcodell_t **kids) { match_kids(s_grammar, node, rule, kids); }")
    out.append("")
    out.append("int _label(pcodell_t *node) { return match_label_tree<match_state>(s_grammar, node); }")
    out.append("")
    out.append("void _label_release() { match_release_memos<match_state>(); }")
    return "\n".join(out) + "\n"


def rows_text(g, grammar_name):
    """The rule and action records of PREFIX_rows.txt."""
    out = ["# Generated by tools/gen_matcher.py from %s; do not edit." % grammar_name,
           "# rule NUMBER FILE LHS PATTERN COST TEST MODE PENALTY",
           "# action NUMBER PASS FAMILY WORD... | hook NUMBER PASS NAME"]
    for n in sorted(g.rules):
        r = g.rules[n]
        out.append("\t".join(("rule", str(n), r.where.rsplit(":", 1)[0], r.lhs.name, r.pattern.text(), str(r.cost),
                              r.test_text or "-", r.mode or "-", str(r.penalty))))
        for pas in sorted(r.actions):
            call = r.actions[pas]
            if isinstance(call.family, gm.Hook):
                out.append("\t".join(("hook", str(n), str(pas), call.family.name)))
            else:
                out.append("\t".join(["action", str(n), str(pas), call.family.name] + call.words))
    return "\n".join(out) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description="Instruction-selection matcher generator")
    ap.add_argument("grammar")
    ap.add_argument("--operators", required=True)
    ap.add_argument("--mode", choices=("extended", "traditional"), required=True)
    ap.add_argument("--out", required=True, help="prefix of the files written")
    ap.add_argument("--include", required=True, help="how the generated code includes PREFIX.h")
    ap.add_argument("--census", choices=("warn", "strict"), default="strict")
    ap.add_argument("--unwritten", choices=("warn", "strict"), default="warn",
                    help="whether a rule without a pass-2 action fails the run")
    ap.add_argument("--rules-parts", type=int, default=1, help="how many sources the rule lines' actions fill")
    ap.add_argument("--partner", help="the grammar of the other mode, whose families the rule lines may name")
    args = ap.parse_args(argv)
    name = os.path.basename(args.grammar)
    if not 1 <= args.rules_parts <= 64:
        print("gen_matcher: error: --rules-parts %d is not between 1 and 64" % args.rules_parts, file=sys.stderr)
        return 1
    partner_mode = "extended" if args.mode == "traditional" else "traditional"
    try:
        partner = None
        if args.partner:
            partner = gm.load(args.partner, gm.read_operators(args.operators, partner_mode))
        g = gm.load(args.grammar, gm.read_operators(args.operators, args.mode), partner)
        short, report = gm.census(g)
        if args.partner:
            report.extend(gm.partner_census(g, partner, partner_mode))
        actions = ga.build(g, partner)
        rules_texts = actions.rules_source(name, args.rules_parts)
        # Every table is made, and so checked, before any file is written.
        header_text, tables_text = header_source(g, args), tables_source(g, args)
    except (gm.GrammarError, OSError) as e:
        print("gen_matcher: error: %s" % e, file=sys.stderr)
        return 1
    actions.census(report)
    report.extend("shortfall: " + s for s in short)
    level = "error" if args.census == "strict" else "warning"
    shown = short if len(short) <= 10 else short[:1]
    for s in shown:
        print("gen_matcher: %s: %s: %s" % (level, name, s), file=sys.stderr)
    if len(shown) < len(short):
        print("gen_matcher: %s: %s: %d further shortfalls are listed in %s_census.txt"
              % (level, name, len(short) - len(shown), os.path.basename(args.out)), file=sys.stderr)
    write_if_changed(args.out + "_census.txt", "\n".join(report) + "\n")
    unwritten = actions.unwritten()
    write_if_changed(args.out + "_unwritten.txt", "".join(line + "\n" for line in unwritten))
    if unwritten and args.unwritten == "strict":
        for line in unwritten[:10]:
            where = g.rules[int(line.split(":")[0])].where
            print("gen_matcher: error: %s: rule %s has no pass-2 action" % (where, line), file=sys.stderr)
        if len(unwritten) > 10:
            print("gen_matcher: error: %s: %d further actions not written are listed in %s_unwritten.txt"
                  % (name, len(unwritten) - 10, os.path.basename(args.out)), file=sys.stderr)
        return 1
    if short and args.census == "strict":
        return 1
    write_if_changed(args.out + ".h", header_text)
    write_if_changed(args.out + ".cpp", tables_text)
    write_if_changed(args.out + "_actions.cpp", actions.source(name, args.include))
    if args.rules_parts == 1:
        write_if_changed(args.out + "_rules.cpp", rules_texts[0])
    else:
        for k, text in enumerate(rules_texts, 1):
            write_if_changed("%s_rules_%d.cpp" % (args.out, k), text)
    if partner is not None:
        write_if_changed(args.out + "_map.txt", actions.map_text(name, partner_mode))
    write_if_changed(args.out + "_rows.txt", rows_text(g, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
