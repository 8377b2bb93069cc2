// Small labelled trees for the matcher tests of the build mode's grammar:
// nodes whose states are set by hand or labelled, and the costs and rules
// they record.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>
#include <utility>
#include <vector>

#if KR_TRADITIONAL_MODE
#include "grammar-traditional/genkr_matcher.h"
#else
#include "grammar-extended/genkr_matcher.h"
#endif
#include "symbols/symtbl.h"
#include "symbols/type.h"

#include "owned_nodes.h"

// Expects the statement to end the process with status 1 after printing the
// message (the matcher prints on the standard output, which the death test
// reads from the standard error stream).
#define EXPECT_MATCHER_EXIT(statement, message) \
  EXPECT_EXIT(                                  \
      {                                         \
        dup2(2, 1);                             \
        statement;                              \
      },                                        \
      testing::ExitedWithCode(1), message)

namespace matcher_test {

// Number of a nonterminal by name.
inline int nt(const char *name) {
  for (int i = 1; i <= MATCH_NONTERMINALS; ++i) {
    if (std::strcmp(_ntname[i], name) == 0)
      return i;
  }
  ADD_FAILURE() << "no nonterminal " << name;
  return 0;
}

// Nodes, symbols and types of one test, released at its end.
class Trees {
public:
  ~Trees() {
    for (void *p : others_)
      std::free(p);
  }
  pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    return nodes_.make(op, left, right);
  }
  // An inner node with a state of no derivations, as labelling leaves a node
  // that only a parent's pattern names.
  pcodell_t *inner(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    pcodell_t *p = node(op, left, right);
    p->state = fresh_state();
    return p;
  }
  pcodell_t *cnst(int op, uint32_t value) {
    pcodell_t *p = node(op);
    p->data.expr.cnst.value.value.word = value;
    return p;
  }
  // An identifier whose variable has the frame offset and volatility given.
  pcodell_t *ident(int op, int32_t offset = 0, bool is_volatile = false) {
    auto *type = static_cast<type_t *>(std::calloc(1, sizeof(type_t)));
    type->is_volatile = is_volatile;
    auto *sym = static_cast<symbol_t *>(std::calloc(1, sizeof(symbol_t)));
    sym->data.var.type = type;
    sym->data.var.offset = offset;
    others_.push_back(type);
    others_.push_back(sym);
    pcodell_t *p = node(op);
    p->data.expr.var.sym = sym;
    return p;
  }
  // A node whose state is set by hand: every cost 32767 but those given.
  pcodell_t *derived(const std::vector<std::pair<const char *, int>> &costs) {
    pcodell_t *p = node(I_NOP);
    p->state = fresh_state();
    for (const auto &[name, c] : costs)
      set_cost(p, nt(name), c);
    return p;
  }
  // Gives the node's state a cost for the nonterminal as a store does: the
  // cost and the nonterminal's derivation bit, which the labellers' gates
  // read.
  static void set_cost(pcodell_t *p, int n, int c) {
    state(p)->cost[n] = static_cast<int16_t>(c);
    state(p)->derived[n / 64] |= uint64_t{1} << (n % 64);
  }
  static match_state *fresh_state() {
    auto *s = static_cast<match_state *>(std::calloc(1, sizeof(match_state)));
    for (int i = 1; i <= MATCH_NONTERMINALS; ++i)
      s->cost[i] = 32767;
    return s;
  }
  static match_state *state(const pcodell_t *p) { return static_cast<match_state *>(p->state); }

private:
  OwnedNodes nodes_;
  std::vector<void *> others_;
};

inline int cost(const pcodell_t *p, const char *name) { return Trees::state(p)->cost[nt(name)]; }

inline int rule(const pcodell_t *p, const char *name) { return _rule(p->state, nt(name)); }

// A nonterminal the node derives, at what cost and by which rule.
struct Derivation {
  const char *nt;
  int cost;
  int rule;
};

// Expects the node's state to hold exactly these derivations: every other
// nonterminal keeps the cost 32767 and no rule.
inline void expect_derivations(const pcodell_t *p, std::initializer_list<Derivation> wants) {
  std::vector<bool> named(MATCH_NONTERMINALS + 1, false);
  for (const Derivation &w : wants) {
    EXPECT_EQ(cost(p, w.nt), w.cost) << w.nt;
    EXPECT_EQ(rule(p, w.nt), w.rule) << w.nt;
    named[nt(w.nt)] = true;
  }
  for (int i = 1; i <= MATCH_NONTERMINALS; ++i) {
    if (!named[i]) {
      EXPECT_EQ(Trees::state(p)->cost[i], 32767) << _ntname[i];
      EXPECT_EQ(_rule(p->state, i), 0) << _ntname[i];
    }
  }
}

// Runs one labeller on a node whose kids already have their states.
inline pcodell_t *label_with(int (*labeller)(pcodell_t *), pcodell_t *node) {
  node->state = Trees::fresh_state();
  labeller(node);
  return node;
}

} // namespace matcher_test
