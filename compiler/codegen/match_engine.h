// The engine of the generated matchers: the labelling driver, the labellers
// and the closures read one grammar's rule tables and apply them in the
// grammar's order. Included by the generated matcher source only, which
// instantiates the templates with its own match_state.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "codegen/match.h"
#include "common/cerror.h"

// Where a nonterminal's rule position lies in match_state::rule.
struct match_field {
  uint8_t word;
  uint8_t shift;
  uint8_t width;
};

// What a failed cost test does to a rule's cost.
enum : uint8_t {
  MATCH_MODE_NONE = 0, // the test cannot fail; a failure drops the rule
  MATCH_MODE_ELSE = 1, // the penalty replaces the static cost
  MATCH_MODE_PLUS = 2  // the penalty is added to the static cost
};

// One tree or leaf rule as its labeller tries it; checks, leaves and terms
// are slices of the grammar's tables.
struct match_rule {
  uint16_t number;
  uint16_t position; // in the decode table of the left side
  uint16_t lhs;
  int16_t cost;
  uint8_t mode;
  int16_t penalty;
  uint16_t check;
  uint16_t leaf;
  uint16_t term;
  uint8_t checks;
  uint8_t leaves;
  uint8_t terms;
};

// An operator below the pattern's root, in pre-order (a parent before its kids).
struct match_check {
  uint8_t path;
  uint16_t op;
};

// A nonterminal leaf of a pattern, in kid order.
struct match_leaf {
  uint8_t path;
  uint16_t nt;
};

// A cost test with its arguments (paths and integers) in the argument table;
// it gives MATCH_FAIL or the value to add.
using match_cost_fn = int32_t (*)(pcodell_t *node, const int32_t *args);
struct match_term {
  match_cost_fn fn;
  uint16_t arg;
};

// A chain rule, listed under its right side; its terms (if any) test the
// node itself.
struct match_chain {
  uint16_t number;
  uint16_t position;
  uint16_t lhs;
  int16_t cost;
  uint8_t mode;
  int16_t penalty;
  uint16_t term;
  uint8_t terms;
};

// One grammar's tables.
struct match_grammar {
  int nonterminals;
  int rule_count;
  int first_op;
  int last_op;
  const match_field *fields;     // by nonterminal
  const uint16_t *const *decode; // by nonterminal: 0, then its rule numbers
  const match_rule *rules;       // labeller rules, by operator and number
  const match_check *checks;
  const match_leaf *leaves;
  const match_term *terms;
  const int32_t *term_args;
  const uint16_t *chain_first;          // by nonterminal: first of its chain rules
  const match_chain *chains;            // by right side, descending rule number
  const uint8_t (*shapes)[3];           // kid paths, 0 past the last
  const uint8_t *rule_shape;            // by rule number
  const int8_t *arity;                  // by operator: kids visited, -1 none
  int (*const *labellers)(pcodell_t *); // by operator
};

// No derivation found.
constexpr int MATCH_NO_COST = 32767;
// The dearest cost a derivation is recorded with: the 16-bit costs of very
// large trees saturate here instead of passing the no-cost value.
constexpr int MATCH_MAX_COST = MATCH_NO_COST - 1;

// Stores the kids of a rule as its kid shape gives them.
void match_kids(const match_grammar &g, pcodell_t *node, int rule, pcodell_t **kids);

template <class State> State *match_state_of(pcodell_t *node) { return static_cast<State *>(node->state); }

template <class State> void match_closure(const match_grammar &g, pcodell_t *node, int nt, int64_t c);

// Applies a rule's cost tests (count terms from first) at the node to its
// static cost c: adds what they give, or on a failure puts the penalty in
// its place or adds it as the failure mode says; false when a failure drops
// the rule.
inline bool match_tested_cost(const match_grammar &g, pcodell_t *node, int first, int count, uint8_t mode,
                              int16_t penalty, int64_t &c) {
  int64_t added = 0;
  for (int k = 0; k < count; ++k) {
    const match_term &term = g.terms[first + k];
    int32_t v = term.fn(node, g.term_args + term.arg);
    if (v == MATCH_FAIL) {
      if (mode == MATCH_MODE_ELSE)
        c = penalty;
      else if (mode == MATCH_MODE_PLUS)
        c += penalty;
      return mode != MATCH_MODE_NONE;
    }
    added += v;
  }
  c += added;
  return true;
}

// Records a cheaper derivation of nt at the node and carries it along the
// chain rules from nt at once.
template <class State>
void match_store(const match_grammar &g, pcodell_t *node, int nt, int position, int64_t cost) {
  State *s = match_state_of<State>(node);
  s->cost[nt] = static_cast<int16_t>(cost);
  const match_field &f = g.fields[nt];
  uint32_t mask = ((1u << f.width) - 1u) << f.shift;
  s->rule[f.word] = (s->rule[f.word] & ~mask) | ((static_cast<uint32_t>(position) << f.shift) & mask);
  if (g.chain_first[nt] != g.chain_first[nt + 1])
    match_closure<State>(g, node, nt, cost);
}

// Tries the chain rules from nt, in descending rule number, against the cost
// c just recorded for nt; each improvement runs its own closure before the
// next chain rule is tried.
template <class State> void match_closure(const match_grammar &g, pcodell_t *node, int nt, int64_t c) {
  for (int i = g.chain_first[nt]; i < g.chain_first[nt + 1]; ++i) {
    const match_chain &chain = g.chains[i];
    int64_t d = chain.cost;
    if (chain.terms && !match_tested_cost(g, node, chain.term, chain.terms, chain.mode, chain.penalty, d))
      continue;
    d += c;
    // c is a derivation's cost, so d is one too, however large.
    if (d > MATCH_MAX_COST)
      d = MATCH_MAX_COST;
    if (d < match_state_of<State>(node)->cost[chain.lhs])
      match_store<State>(g, node, chain.lhs, chain.position, d);
  }
}

// Whether the operators of a rule's pattern below its root are those of the
// tree; a kid is looked at only after its parent matched.
inline bool match_pattern_holds(const match_grammar &g, pcodell_t *node, const match_rule &r) {
  for (int k = 0; k < r.checks; ++k) {
    const match_check &check = g.checks[r.check + k];
    if (match_at(node, check.path)->opcode != check.op)
      return false;
  }
  return true;
}

// The labeller of one operator: tries its rules (count records from first)
// in ascending rule number and records each one that is strictly cheaper
// than what the node has for its left side. Costs are summed wider than the
// 16 bits they are stored in, so a sum of missing derivations (32767 each)
// never wraps round into a cheap one. A sum that reaches the no-cost value
// while every leaf has a derivation saturates: a large tree still has a
// cover, and sums below the bound are compared as they are.
template <class State> int match_label_rules(const match_grammar &g, pcodell_t *node, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    const match_rule &r = g.rules[i];
    if (!match_pattern_holds(g, node, r))
      continue;
    int64_t c = r.cost;
    if (r.terms && !match_tested_cost(g, node, r.term, r.terms, r.mode, r.penalty, c))
      continue;
    bool leaf_missing = false;
    for (int k = 0; k < r.leaves; ++k) {
      const match_leaf &leaf = g.leaves[r.leaf + k];
      int leaf_cost = match_state_of<State>(match_at(node, leaf.path))->cost[leaf.nt];
      leaf_missing = leaf_missing || leaf_cost == MATCH_NO_COST;
      c += leaf_cost;
    }
    if (c > MATCH_MAX_COST) {
      if (leaf_missing)
        continue;
      c = MATCH_MAX_COST;
    }
    if (c < match_state_of<State>(node)->cost[r.lhs])
      match_store<State>(g, node, r.lhs, r.position, c);
  }
  return 0;
}

// The labelling driver: a fresh state for the node, its kids labelled left
// then right as far as its operator has them, then its own labeller.
template <class State> int match_label_tree(const match_grammar &g, pcodell_t *node) {
  if (node == nullptr)
    fatal("_label", "Null tree\n");
  auto *s = static_cast<State *>(std::calloc(1, sizeof(State)));
  if (s == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  for (int nt = 1; nt <= g.nonterminals; ++nt)
    s->cost[nt] = MATCH_NO_COST;
  std::free(node->state); // a node labelled again does not keep its old state
  node->state = s;
  int op = node->opcode;
  if (op < g.first_op || op > g.last_op || g.arity[op - g.first_op] < 0)
    fatal("_label", "Bad terminal %d\n", op);
  int kids = g.arity[op - g.first_op];
  if (kids >= 1)
    match_label_tree<State>(g, node->left);
  if (kids == 2)
    match_label_tree<State>(g, node->right);
  return g.labellers[op - g.first_op](node);
}

// The rule whose position the state holds for the goal.
template <class State> int match_rule_of(const match_grammar &g, const void *state, int goal) {
  if (goal < 1 || goal > g.nonterminals)
    fatal("_rule", "Bad goal nonterminal %d\n", goal);
  if (state == nullptr)
    return 0;
  const State *s = static_cast<const State *>(state);
  const match_field &f = g.fields[goal];
  uint32_t position = (s->rule[f.word] >> f.shift) & ((1u << f.width) - 1u);
  return g.decode[goal][position];
}
