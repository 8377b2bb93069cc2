// The labellers' closures, kept and replayed for a later node with the same
// costs: a replay gives the state a closure worked out gives, a cost test of
// a chain rule that gives otherwise at the later node is asked again, and a
// rule position the closure did not store survives the replay. The grammar
// is a small one of the test's own, driven through the labellers' entry
// point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "codegen/match_engine.h"
#include "owned_nodes.h"

namespace {

// Nonterminals a, b, c and d; each rule position takes 2 bits of word 0.
enum { A = 1, B, C, D };

struct memo_state {
  int16_t cost[5];
  uint32_t rule[1];
  uint64_t key;
  uint64_t derived[1];
};

// Chain rule 10's test: the node's operator is 7.
int32_t s_operator_is_7(pcodell_t *node, const int32_t *) { return node->opcode == 7 ? 0 : MATCH_FAIL; }

const match_field s_fields[] = {{0, 0, 0}, {0, 0, 2}, {0, 2, 2}, {0, 4, 2}, {0, 6, 2}};
const match_term s_terms[] = {{s_operator_is_7, 0}};
const int32_t s_term_args[] = {0};
// From a: b by rule 10 (1, when the test holds), c by rule 11 (5); from b: c
// by rule 12 (1). Positions: b 1 (rule 10); c 1 (rule 11), 2 (rule 12).
const match_chain s_chains[] = {
    {10, 1, B, 1, MATCH_MODE_NONE, 0, 0, 1},
    {11, 1, C, 5, MATCH_MODE_NONE, 0, 0, 0},
    {12, 2, C, 1, MATCH_MODE_NONE, 0, 0, 0},
};
const uint16_t s_chain_first[] = {0, 0, 2, 3, 3, 3};

const match_grammar s_grammar = {4,       12,      0,       0,           s_fields,      nullptr,  nullptr,
                                 nullptr, nullptr, s_terms, s_term_args, s_chain_first, s_chains, nullptr,
                                 nullptr, nullptr, nullptr, nullptr,     nullptr};

// Nodes with fresh states, released at the end of a test.
class Nodes {
public:
  pcodell_t *node(int op) {
    pcodell_t *p = nodes_.make(op);
    auto *s = static_cast<memo_state *>(std::calloc(1, sizeof(memo_state)));
    for (int nt = A; nt <= D; ++nt)
      s->cost[nt] = MATCH_NO_COST;
    p->state = s;
    return p;
  }

private:
  OwnedNodes nodes_;
};

const memo_state &s_state(const pcodell_t *p) { return *static_cast<const memo_state *>(p->state); }

int s_position(const pcodell_t *p, int nt) {
  const match_field &f = s_fields[nt];
  return static_cast<int>((s_state(p).rule[0] >> f.shift) & 3u);
}

// A labeller's store of a at 0, with its closure.
void s_derive_a(pcodell_t *p) { match_store<memo_state>(s_grammar, p, A, 1, 0); }

} // namespace

TEST(ClosureMemo, AReplayGivesWhatTheClosureGaveAndATestThatGivesOtherwiseIsAskedAgain) {
  // Twice round, so that every closure but the first two is a replay.
  Nodes n;
  for (int round = 0; round < 2; ++round) {
    pcodell_t *holds = n.node(7);
    s_derive_a(holds);
    EXPECT_EQ(s_state(holds).cost[B], 1) << round;
    EXPECT_EQ(s_position(holds, B), 1) << round;
    EXPECT_EQ(s_state(holds).cost[C], 2) << round << ": through b by rule 12";
    EXPECT_EQ(s_position(holds, C), 2) << round;

    pcodell_t *fails = n.node(8); // the same costs, but rule 10's test fails
    s_derive_a(fails);
    EXPECT_EQ(s_state(fails).cost[B], MATCH_NO_COST) << round;
    EXPECT_EQ(s_position(fails, B), 0) << round;
    EXPECT_EQ(s_state(fails).cost[C], 5) << round << ": straight from a by rule 11";
    EXPECT_EQ(s_position(fails, C), 1) << round;
  }
}

TEST(ClosureMemo, APositionTheClosureDidNotStoreSurvivesAReplay) {
  // d has the same cost at both nodes but another rule position; the
  // closure of a never reaches d.
  Nodes n;
  for (int position : {1, 2, 3}) {
    pcodell_t *p = n.node(7);
    match_store<memo_state>(s_grammar, p, D, position, 3);
    s_derive_a(p);
    EXPECT_EQ(s_position(p, D), position);
    EXPECT_EQ(s_state(p).cost[D], 3);
    EXPECT_EQ(s_position(p, A), 1);
    EXPECT_EQ(s_position(p, C), 2);
  }
}

TEST(ClosureMemo, ClosuresPastTheTablesRoomAreWorkedOutAsBefore) {
  // More distinct keys than the table keeps: the closures after it is full
  // are worked out, and the ones kept early still replay right.
  Nodes n;
  constexpr int keys = 3 * match_memo<memo_state>::entries;
  for (int round = 0; round < 2; ++round) {
    for (int c = 0; c < keys; ++c) {
      bool holds = c % 2 == 0;
      pcodell_t *p = n.node(holds ? 7 : 8);
      match_store<memo_state>(s_grammar, p, A, 1, c);
      ASSERT_EQ(s_state(p).cost[B], holds ? c + 1 : MATCH_NO_COST) << round << " " << c;
      ASSERT_EQ(s_state(p).cost[C], holds ? c + 2 : c + 5) << round << " " << c;
      ASSERT_EQ(s_position(p, C), holds ? 2 : 1) << round << " " << c;
    }
  }
}

TEST(ClosureMemo, TheKeyFollowsTheCostsThroughStoresAndReplays) {
  // A key left behind by a closure or a replay would send every later node
  // of the same costs to another slot: the replays would stop.
  Nodes n;
  for (int round = 0; round < 3; ++round) {
    for (int op : {7, 8}) {
      pcodell_t *p = n.node(op);
      EXPECT_EQ(s_state(p).key, match_memo_key_of(s_state(p).cost, 5)) << round << " " << op << ": fresh";
      match_store<memo_state>(s_grammar, p, D, 1, 4);
      s_derive_a(p);
      EXPECT_EQ(s_state(p).key, match_memo_key_of(s_state(p).cost, 5)) << round << " " << op;
      EXPECT_NE(s_state(p).key, 0u) << round << " " << op;
    }
  }
}
