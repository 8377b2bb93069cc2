// Whole labeller runs, kept and replayed for a later node whose kids agree:
// a run is replayed only where each operator and cost it read below the
// kids and each cost test it asked give what they gave, many runs of one
// key still label right, and a labeller called on a state set by hand is
// not replaced by a kept run. The grammar is a small one of the test's own,
// driven through the labelling driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "codegen/match_engine.h"
#include "owned_nodes.h"

namespace {

// Operators: two leaves and one with a kid.
enum { LEAF = 10, OTHER, UN };
// Nonterminals a to d; each rule position takes 3 bits of word 0.
enum { A = 1, B, C, D };

struct label_state {
  int16_t cost[5];
  uint32_t rule[1];
  uint64_t key;
  uint64_t derived[1];
};

int32_t s_value_of(pcodell_t *node, const int32_t *args) {
  return static_cast<int32_t>(match_at(node, args[0])->data.expr.cnst.value.value.word);
}

int32_t s_value_is(pcodell_t *node, const int32_t *args) {
  return match_at(node, args[0])->data.expr.cnst.value.value.word == static_cast<uint32_t>(args[1]) ? 0
                                                                                                    : MATCH_FAIL;
}

const match_field s_fields[] = {{0, 0, 0}, {0, 0, 3}, {0, 3, 3}, {0, 6, 3}, {0, 9, 3}};
const match_term s_terms[] = {{s_value_of, 0}, {s_value_is, 1}};
const int32_t s_term_args[] = {1, 1, 7};
const uint32_t s_term_same[] = {0, 1};
const match_check s_checks[] = {{2, UN}, {4, LEAF}, {2, UN}};
const match_leaf s_leaves[] = {{4, D}, {2, B}};
// a: LEAF 1 (rule 1, position 1); d: LEAF 0 plus its value (rule 2, 1);
// a: OTHER 1 (rule 3, 2); d: OTHER 0 plus its value (rule 4, 2);
// b: UN(a) 1 (rule 5, 1); c: UN(UN(LEAF)) 5 (rule 6, 1);
// c: UN(UN(d)) 0 (rule 7, 2); a: UN(b) 0 when the node's value is 7 (rule 8, 3).
const match_rule s_rules[] = {
    {1, 1, A, 1, MATCH_MODE_NONE, 0, 0, 0, 0, 0, 0, 0}, {2, 1, D, 0, MATCH_MODE_NONE, 0, 0, 0, 0, 0, 0, 1},
    {3, 2, A, 1, MATCH_MODE_NONE, 0, 0, 0, 0, 0, 0, 0}, {4, 2, D, 0, MATCH_MODE_NONE, 0, 0, 0, 0, 0, 0, 1},
    {5, 1, B, 1, MATCH_MODE_NONE, 0, 0, 0, 0, 0, 0, 0}, {6, 1, C, 5, MATCH_MODE_NONE, 0, 0, 0, 0, 2, 0, 0},
    {7, 2, C, 0, MATCH_MODE_NONE, 0, 2, 0, 0, 1, 1, 0}, {8, 3, A, 0, MATCH_MODE_NONE, 0, 0, 1, 1, 0, 1, 1},
};
const match_gate s_gates[] = {
    {{0, 0}, {0, 0}, 1}, {{0, 0}, {0, 0}, 0},  {{0, 0}, {0, 0}, 1},  {{0, 0}, {0, 0}, 0},
    {{0, 0}, {A, 0}, 1}, {{UN, 0}, {0, 0}, 0}, {{UN, 0}, {0, 0}, 0}, {{0, 0}, {0, 0}, 0},
};
const uint16_t s_chain_first[] = {0, 0, 0, 0, 0, 0};
const int8_t s_arity[] = {0, 0, 1};

extern const match_grammar s_grammar;

int s_label_leaf(pcodell_t *node) { return match_label_rules<label_state>(s_grammar, node, 0, 2); }
int s_label_other(pcodell_t *node) { return match_label_rules<label_state>(s_grammar, node, 2, 2); }
int s_label_un(pcodell_t *node) { return match_label_rules<label_state>(s_grammar, node, 4, 4); }

int (*const s_labellers[])(pcodell_t *) = {s_label_leaf, s_label_other, s_label_un};

const match_grammar s_grammar = {4,        8,        LEAF,        UN,          s_fields,      nullptr, s_rules,
                                 s_checks, s_leaves, s_terms,     s_term_args, s_chain_first, nullptr, nullptr,
                                 nullptr,  s_arity,  s_labellers, s_gates,     s_term_same};

// Nodes of one test, released with their states at its end.
class Trees {
public:
  pcodell_t *node(int op, uint32_t value, pcodell_t *kid = nullptr) {
    pcodell_t *p = nodes_.make(op, kid);
    p->data.expr.cnst.value.value.word = value;
    return p;
  }
  // UN(UN(leaf)), the leaf of operator op and value v, the root of value root.
  pcodell_t *twice(int op, uint32_t v, uint32_t root = 0) { return node(UN, root, node(UN, 0, node(op, v))); }

private:
  OwnedNodes nodes_;
};

const label_state &s_state(const pcodell_t *p) { return *static_cast<const label_state *>(p->state); }

int s_position(const pcodell_t *p, int nt) {
  const match_field &f = s_fields[nt];
  return static_cast<int>((s_state(p).rule[0] >> f.shift) & 7u);
}

void s_label(pcodell_t *p) { match_label_tree<label_state>(s_grammar, p); }

} // namespace

TEST(LabelMemo, ARunIsReplayedOnlyWhereEachOfItsReadsGivesTheSame) {
  // The kid UN(leaf) has the same costs (b 2) whatever its leaf, so every
  // root below has the same key; they differ in a cost below the kid, an
  // operator below the kid, or what the node's own test gives. Twice round,
  // so that the second round replays what the first kept.
  match_release_memos<label_state>();
  struct row {
    int op;
    uint32_t v, root;
    int c, c_position, a, a_position;
  };
  const row rows[] = {
      {LEAF, 3, 0, 3, 2, MATCH_NO_COST, 0},  // d 3 below: rule 7 beats rule 6
      {LEAF, 9, 0, 5, 1, MATCH_NO_COST, 0},  // d 9 below: rule 6 stands
      {OTHER, 9, 0, 9, 2, MATCH_NO_COST, 0}, // no LEAF below: rule 7 alone
      {LEAF, 3, 7, 3, 2, 2, 3},              // the node's value is 7: rule 8
  };
  Trees t;
  for (int round = 0; round < 2; ++round) {
    for (const row &r : rows) {
      pcodell_t *p = t.twice(r.op, r.v, r.root);
      s_label(p);
      EXPECT_EQ(s_state(p->left).cost[B], 2) << round << " " << r.v;
      EXPECT_EQ(s_state(p).cost[C], r.c) << round << " " << r.op << " " << r.v << " " << r.root;
      EXPECT_EQ(s_position(p, C), r.c_position) << round << " " << r.op << " " << r.v << " " << r.root;
      EXPECT_EQ(s_state(p).cost[A], r.a) << round << " " << r.op << " " << r.v << " " << r.root;
      EXPECT_EQ(s_position(p, A), r.a_position) << round << " " << r.op << " " << r.v << " " << r.root;
      EXPECT_EQ(s_state(p).key, match_memo_key_of(s_state(p).cost, 5)) << round;
    }
  }
  match_release_memos<label_state>();
}

TEST(LabelMemo, ManyRunsOfOneKeyAllLabelRight) {
  // Every leaf has the same key and its own value: more runs than are kept
  // side by side for one key, each giving d its value.
  match_release_memos<label_state>();
  constexpr int values = 3 * match_label_memo<label_state>::same_key_most;
  Trees t;
  for (int round = 0; round < 2; ++round) {
    for (uint32_t v = 0; v < values; ++v) {
      pcodell_t *p = t.twice(v % 2 == 0 ? LEAF : OTHER, v);
      s_label(p);
      ASSERT_EQ(s_state(p->left->left).cost[D], static_cast<int>(v)) << round;
      ASSERT_EQ(s_position(p->left->left, D), v % 2 == 0 ? 1 : 2) << round;
      // Rule 6 (5, with a LEAF below) stands against rule 7 (the value).
      bool rule_6 = v % 2 == 0 && v >= 5;
      ASSERT_EQ(s_state(p).cost[C], rule_6 ? 5 : static_cast<int>(v)) << round << " " << v;
      ASSERT_EQ(s_position(p, C), rule_6 ? 1 : 2) << round << " " << v;
    }
  }
  match_release_memos<label_state>();
}

TEST(LabelMemo, ALabellerCalledOnAStateSetByHandRunsItsRules) {
  // The driver keeps the run of the first tree; the same labeller called on
  // its own at a node of the same key whose state already has c at 1 keeps
  // that cost rather than taking the kept run's 3.
  match_release_memos<label_state>();
  Trees t;
  pcodell_t *first = t.twice(LEAF, 3);
  s_label(first);
  ASSERT_EQ(s_state(first).cost[C], 3);
  pcodell_t *p = t.twice(LEAF, 3);
  s_label(p->left);
  auto *s = static_cast<label_state *>(std::malloc(sizeof(label_state)));
  for (int nt = 1; nt <= D; ++nt)
    s->cost[nt] = MATCH_NO_COST;
  s->rule[0] = 0;
  s->key = 0;
  s->derived[0] = 0;
  p->state = s;
  match_record<label_state>(s_grammar, p, C, 1, 1);
  s_label_un(p);
  EXPECT_EQ(s_state(p).cost[C], 1);
  EXPECT_EQ(s_position(p, C), 1);
  EXPECT_EQ(s_state(p).cost[B], MATCH_NO_COST);
  match_release_memos<label_state>();
}
