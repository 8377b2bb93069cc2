// The engine of the generated matchers: the labelling driver, the labellers
// and the closures read one grammar's rule tables and apply them in the
// grammar's order. Included by the generated matcher source only, which
// instantiates the templates with its own match_state.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// What a labeller rule asks of the root's own kids (index 0 the left kid, 1
// the right one), tested first: the operator the kid must have (0 for any)
// and a nonterminal it must have a derivation of (0 for none; the rule could
// not be recorded without it). A simple rule has no other check, no cost
// test and no leaf below the kids: its cost and the kids' costs price it.
struct match_gate {
  uint16_t op[2];
  uint16_t nt[2];
  uint8_t simple;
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
  const match_gate *gates;              // beside rules
  // By term: the first term of the same test with the same arguments, which
  // gives what it gives (null: each term its own).
  const uint32_t *term_same;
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

// What a labeller's run read at its node besides its kids' operators and
// costs: an operator below the kids, a cost below the kids, or what a cost
// test gave (`what` being the nonterminal or the term's index).
enum : uint8_t { MATCH_SEEN_OP, MATCH_SEEN_COST, MATCH_SEEN_TERM };
struct match_seen {
  uint32_t what;
  int32_t value;
  uint8_t kind;
  uint8_t path;
};

// Where the run being kept for the labellers' memo logs what it reads; off
// for any other run. Labellers never run inside one another (a node's kids
// are labelled before its own labeller starts), so one log serves them all.
struct match_seen_log {
  match_seen *start = nullptr; // the run's first read
  match_seen *at = nullptr;
  match_seen *end = nullptr;
  bool on = false;
  bool overflow = false;
  // The node whose state the labelling driver has just made fresh, for its
  // labeller: a run the memo may keep or replay starts from a fresh state.
  const pcodell_t *fresh = nullptr;
};
inline match_seen_log match_seen_logged;

// Whether the run logged the read before: the same operator or cost at the
// same path, or the same term (a test with the same arguments), which gives
// the same again.
inline bool match_seen_before(const match_seen_log &log, uint8_t kind, int path, uint32_t what) {
  for (const match_seen *s = log.start; s != log.at; ++s)
    if (s->kind == kind && s->what == what && s->path == path)
      return true;
  return false;
}

inline void match_note_seen(uint8_t kind, int path, uint32_t what, int32_t value) {
  match_seen_log &log = match_seen_logged;
  if (!log.on || match_seen_before(log, kind, path, what))
    return;
  if (log.at == log.end) {
    log.overflow = true;
    return;
  }
  *log.at++ = {what, value, kind, static_cast<uint8_t>(path)};
}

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
    if (match_seen_logged.on)
      match_note_seen(MATCH_SEEN_TERM, 1, g.term_same ? g.term_same[first + k] : static_cast<uint32_t>(first + k),
                      v);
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

// A cost test of a chain rule that a closure asked, with what it gave.
struct match_memo_test {
  int64_t cost; // the rule's tested cost when kept
  uint32_t chain;
  bool kept;
};

// The rule positions a closure stored in one word of the state.
struct match_memo_word {
  uint32_t word;
  uint32_t mask;
  uint32_t value;
};

// Closures already worked out. What the chain rules from a nonterminal at a
// cost store at a node depends only on the node's costs and on what the cost
// tests of the chain rules tried give there, and the tests are asked in a
// fixed order as long as they give the same. So a later node with the same
// costs, whose tests give what they gave before, ends the closure with the
// same costs and the same rule positions of the nonterminals it improved
// (every store lowers a cost, so those are the nonterminals whose cost
// changed). Keys are compared whole, so a hash collision, or a memo key
// that costs set by hand left behind, only costs a closure. The tables are
// bounded and made per state type when first needed (and freed by
// _label_release): a program links one generated
// matcher, and a test's own grammar has a state type of its own, so a memo
// never serves two grammars. When the tables are full, or cannot be had,
// closures are simply worked out.
template <class State> struct match_memo {
  static constexpr int costs = sizeof(State::cost) / sizeof(int16_t);
  static constexpr int words = sizeof(State::rule) / sizeof(uint32_t);
  static constexpr int derived_words = sizeof(State::derived) / sizeof(uint64_t);
  static constexpr uint32_t slots = 1u << 13;    // a power of two
  static constexpr uint32_t entries = slots / 2; // kept at half load
  static constexpr uint32_t word_room = entries * 4;
  static constexpr uint32_t test_room = entries * 4;
  struct entry {
    uint64_t hash;
    uint64_t key_after; // the state's memo key after the closure
    int64_t c;
    uint32_t first_word; // in words_of
    uint32_t word_count;
    uint32_t first_test; // in tests
    uint32_t test_count;
    uint32_t index; // its costs before and after are at 2 * index and 2 * index + 1 in saved
    int nt;         // 0: the slot is empty
  };
  entry *table = nullptr;      // slots entries
  int16_t *saved = nullptr;    // cost vectors, costs each
  uint64_t *derived = nullptr; // the derivation bits after, derived_words at derived_words * index
  match_memo_word *words_of = nullptr;
  match_memo_test *tests = nullptr;
  uint32_t used = 0;
  uint32_t worded = 0;
  uint32_t tested = 0;
  bool failed = false;
  // While a closure is being worked out for the table: whether its tests are
  // being logged (from tested_first), and whether they overflowed their room.
  bool recording = false;
  bool overflow = false;
  uint32_t tested_first = 0;
};

template <class State> match_memo<State> &match_memo_of() {
  static match_memo<State> memo;
  return memo;
}

// One cost's share in a state's memo key. The key is the sum of the shares
// of the node's costs less the sum for a fresh state (every cost 32767), so
// a zeroed key fits a fresh state and each store updates it in two steps
// instead of the whole vector being hashed at every closure.
inline uint64_t match_key_share(int nt, int16_t cost) {
  uint64_t x = ((static_cast<uint64_t>(nt) << 16) | static_cast<uint16_t>(cost)) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 32);
}

// The memo key of costs worked out whole, as the stores keep it.
inline uint64_t match_memo_key_of(const int16_t *costs, int count) {
  uint64_t key = 0;
  for (int nt = 1; nt < count; ++nt)
    key += match_key_share(nt, costs[nt]) - match_key_share(nt, MATCH_NO_COST);
  return key;
}

// Records a cheaper derivation of nt at the node: its cost and the position
// of its rule; whether chain rules lead on from nt.
template <class State>
bool match_record(const match_grammar &g, pcodell_t *node, int nt, int position, int64_t cost) {
  State *s = match_state_of<State>(node);
  s->key += match_key_share(nt, static_cast<int16_t>(cost)) - match_key_share(nt, s->cost[nt]);
  s->cost[nt] = static_cast<int16_t>(cost);
  s->derived[nt >> 6] |= uint64_t{1} << (nt & 63);
  const match_field &f = g.fields[nt];
  uint32_t mask = ((1u << f.width) - 1u) << f.shift;
  s->rule[f.word] = (s->rule[f.word] & ~mask) | ((static_cast<uint32_t>(position) << f.shift) & mask);
  return g.chain_first[nt] != g.chain_first[nt + 1];
}

// Records a cheaper derivation of nt found by a chain rule and carries it
// along the chain rules from nt at once.
template <class State>
void match_store_chained(const match_grammar &g, pcodell_t *node, int nt, int position, int64_t cost) {
  if (match_record<State>(g, node, nt, position, cost))
    match_closure<State>(g, node, nt, cost);
}

// The hash of a closure's key: the nonterminal, the cost it starts from and
// the node's memo key. Its high bits are the mixed ones.
inline uint64_t match_memo_hash(uint64_t key, int nt, int64_t c) {
  uint64_t h = (key + ((static_cast<uint64_t>(nt) << 32) ^ static_cast<uint64_t>(c))) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 31);
}

// Frees the memo's tables and forgets what they held.
template <class State> void match_memo_drop(match_memo<State> &memo) {
  std::free(memo.table);
  std::free(memo.saved);
  std::free(memo.derived);
  std::free(memo.words_of);
  std::free(memo.tests);
  memo = match_memo<State>{};
}

// Makes the memo's tables once; false when they cannot be had.
template <class State> bool match_memo_ready(match_memo<State> &memo) {
  using M = match_memo<State>;
  if (memo.table != nullptr)
    return true;
  if (memo.failed)
    return false;
  memo.table = static_cast<typename M::entry *>(std::calloc(M::slots, sizeof(typename M::entry)));
  memo.saved = static_cast<int16_t *>(
      std::malloc(2 * static_cast<size_t>(M::entries) * M::costs * sizeof(int16_t)));
  memo.words_of = static_cast<match_memo_word *>(std::malloc(M::word_room * sizeof(match_memo_word)));
  memo.tests = static_cast<match_memo_test *>(std::malloc(M::test_room * sizeof(match_memo_test)));
  memo.derived = static_cast<uint64_t *>(std::malloc(sizeof(uint64_t) * M::derived_words * M::entries));
  if (memo.table == nullptr || memo.saved == nullptr || memo.words_of == nullptr || memo.tests == nullptr ||
      memo.derived == nullptr) {
    match_memo_drop(memo);
    memo.failed = true;
    return false;
  }
  return true;
}

// Tries the chain rules from nt, in descending rule number, against the cost
// c just recorded for nt; each improvement runs its own closure before the
// next chain rule is tried.
template <class State> void match_closure(const match_grammar &g, pcodell_t *node, int nt, int64_t c) {
  for (int i = g.chain_first[nt]; i < g.chain_first[nt + 1]; ++i) {
    const match_chain &chain = g.chains[i];
    int64_t d = chain.cost;
    if (chain.terms) {
      bool kept = match_tested_cost(g, node, chain.term, chain.terms, chain.mode, chain.penalty, d);
      match_memo<State> &memo = match_memo_of<State>();
      if (memo.recording) {
        if (memo.tested < match_memo<State>::test_room)
          memo.tests[memo.tested++] = {d, static_cast<uint32_t>(i), kept};
        else
          memo.overflow = true;
      }
      if (!kept)
        continue;
    }
    d += c;
    // c is a derivation's cost, so d is one too, however large.
    if (d > MATCH_MAX_COST)
      d = MATCH_MAX_COST;
    if (d < match_state_of<State>(node)->cost[chain.lhs])
      match_store_chained<State>(g, node, chain.lhs, chain.position, d);
  }
}

// Whether the cost tests a closure asked give at the node what they gave
// when it was worked out.
inline bool match_memo_tests_agree(const match_grammar &g, pcodell_t *node, const match_memo_test *tests,
                                   uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    const match_chain &chain = g.chains[tests[k].chain];
    int64_t d = chain.cost;
    bool kept = match_tested_cost(g, node, chain.term, chain.terms, chain.mode, chain.penalty, d);
    if (kept != tests[k].kept || (kept && d != tests[k].cost))
      return false;
  }
  return true;
}

// Keeps what the closure just worked out at the node did (its costs were
// before) in the empty slot e under its key; false when its words do not fit.
template <class State>
bool match_memo_keep(const match_grammar &g, match_memo<State> &memo, typename match_memo<State>::entry &e,
                     uint64_t hash, int nt, int64_t c, const State *s, const int16_t *before) {
  using M = match_memo<State>;
  uint32_t mask[M::words] = {};
  for (int k = 1; k < M::costs; ++k) {
    if (s->cost[k] != before[k]) {
      const match_field &f = g.fields[k];
      mask[f.word] |= ((1u << f.width) - 1u) << f.shift;
    }
  }
  uint32_t first_word = memo.worded;
  for (int w = 0; w < M::words; ++w) {
    if (mask[w] == 0)
      continue;
    if (memo.worded == M::word_room) {
      memo.worded = first_word;
      memo.tested = memo.tested_first;
      return false;
    }
    memo.words_of[memo.worded++] = {static_cast<uint32_t>(w), mask[w], s->rule[w] & mask[w]};
  }
  std::memcpy(memo.saved + (2 * static_cast<size_t>(memo.used) + 1) * M::costs, s->cost, sizeof s->cost);
  e.key_after = s->key;
  std::memcpy(memo.derived + static_cast<size_t>(M::derived_words) * memo.used, s->derived, sizeof s->derived);
  e.first_word = first_word;
  e.word_count = memo.worded - first_word;
  e.first_test = memo.tested_first;
  e.test_count = memo.tested - memo.tested_first;
  e.index = memo.used++;
  e.hash = hash;
  e.c = c;
  e.nt = nt;
  return true;
}

// Carries the cost c just recorded for nt along the chain rules from nt: a
// closure seen before at the same costs is replayed, any other one is worked
// out and kept for the next time.
template <class State> void match_closure_top(const match_grammar &g, pcodell_t *node, int nt, int64_t c) {
  using M = match_memo<State>;
  M &memo = match_memo_of<State>();
  if (!match_memo_ready(memo)) {
    match_closure<State>(g, node, nt, c);
    return;
  }
  State *s = match_state_of<State>(node);
  uint64_t h = match_memo_hash(s->key, nt, c);
  uint32_t slot = static_cast<uint32_t>(h >> 40) & (M::slots - 1);
  for (; memo.table[slot].nt != 0; slot = (slot + 1) & (M::slots - 1)) {
    const typename M::entry &e = memo.table[slot];
    const int16_t *before = memo.saved + 2 * static_cast<size_t>(e.index) * M::costs;
    if (e.hash == h && e.nt == nt && e.c == c && std::memcmp(before, s->cost, sizeof s->cost) == 0 &&
        match_memo_tests_agree(g, node, memo.tests + e.first_test, e.test_count)) {
      std::memcpy(s->cost, before + M::costs, sizeof s->cost);
      s->key = e.key_after;
      std::memcpy(s->derived, memo.derived + static_cast<size_t>(M::derived_words) * e.index, sizeof s->derived);
      for (uint32_t k = e.first_word; k < e.first_word + e.word_count; ++k) {
        const match_memo_word &w = memo.words_of[k];
        s->rule[w.word] = (s->rule[w.word] & ~w.mask) | w.value;
      }
      return;
    }
  }
  if (memo.used == M::entries) {
    match_closure<State>(g, node, nt, c);
    return;
  }
  int16_t *before = memo.saved + 2 * static_cast<size_t>(memo.used) * M::costs;
  std::memcpy(before, s->cost, sizeof s->cost);
  memo.recording = true;
  memo.overflow = false;
  memo.tested_first = memo.tested;
  match_closure<State>(g, node, nt, c);
  memo.recording = false;
  if (memo.overflow) {
    memo.tested = memo.tested_first;
    return;
  }
  match_memo_keep<State>(g, memo, memo.table[slot], h, nt, c, s, before);
}

// Records a cheaper derivation of nt at the node found by a labeller and
// carries it along the chain rules from nt at once.
template <class State>
void match_store(const match_grammar &g, pcodell_t *node, int nt, int position, int64_t cost) {
  if (match_record<State>(g, node, nt, position, cost))
    match_closure_top<State>(g, node, nt, cost);
}

// Whether the operators of a rule's pattern below its root are those of the
// tree; a kid is looked at only after its parent matched.
inline bool match_pattern_holds(const match_grammar &g, pcodell_t *node, const match_rule &r) {
  for (int k = 0; k < r.checks; ++k) {
    const match_check &check = g.checks[r.check + k];
    int op = match_at(node, check.path)->opcode;
    if (check.path > 3)
      match_note_seen(MATCH_SEEN_OP, check.path, 0, op);
    if (op != check.op)
      return false;
  }
  return true;
}

// Whether a rule's gate lets it through at kids with these costs and
// operators.
inline bool match_gate_holds(const match_gate &gate, const int16_t *const *kid_cost, const int *kid_op) {
  if (kid_cost[0][gate.nt[0]] == MATCH_NO_COST || kid_cost[1][gate.nt[1]] == MATCH_NO_COST)
    return false;
  return (gate.op[0] == 0 || gate.op[0] == kid_op[0]) && (gate.op[1] == 0 || gate.op[1] == kid_op[1]);
}

// A rule that passed its gate, tried in full: recorded when strictly cheaper
// than what the node has for its left side. Costs are summed wider than the
// 16 bits they are stored in, so a sum of missing derivations (32767 each)
// never wraps round into a cheap one. A sum that reaches the no-cost value
// while every leaf has a derivation saturates: a large tree still has a
// cover, and sums below the bound are compared as they are.
template <class State>
void match_try_rule(const match_grammar &g, pcodell_t *node, int i, const int16_t *const *kid_cost) {
  const match_gate &gate = g.gates[i];
  const match_rule &r = g.rules[i];
  int64_t c = r.cost;
  if (gate.simple) {
    c += kid_cost[0][gate.nt[0]] + kid_cost[1][gate.nt[1]];
    if (c > MATCH_MAX_COST)
      c = MATCH_MAX_COST;
  } else {
    if (!match_pattern_holds(g, node, r))
      return;
    if (r.terms && !match_tested_cost(g, node, r.term, r.terms, r.mode, r.penalty, c))
      return;
    bool leaf_missing = false;
    for (int k = 0; k < r.leaves; ++k) {
      const match_leaf &leaf = g.leaves[r.leaf + k];
      int leaf_cost = match_state_of<State>(match_at(node, leaf.path))->cost[leaf.nt];
      if (leaf.path > 3)
        match_note_seen(MATCH_SEEN_COST, leaf.path, leaf.nt, leaf_cost);
      leaf_missing = leaf_missing || leaf_cost == MATCH_NO_COST;
      c += leaf_cost;
    }
    if (c > MATCH_MAX_COST) {
      if (leaf_missing)
        return;
      c = MATCH_MAX_COST;
    }
  }
  if (c < match_state_of<State>(node)->cost[r.lhs])
    match_store<State>(g, node, r.lhs, r.position, c);
}

// Labellers with at least this many rules look up which pass their gates.
constexpr int MATCH_GATE_MEMO_MIN = 12;

// The rules of a labeller that pass their gates, kept by what the gates
// read: the kids' operators and the nonterminals they have costs for. A
// later node whose kids agree in both gets the same rules through, in the
// same order, without a gate being tested. Keys are compared whole. The
// tables are bounded and made per state type when first needed (and freed
// by _label_release); when they are full, or
// cannot be had, the gates are tested.
template <class State> struct match_gate_memo {
  static constexpr int words = sizeof(State::derived) / sizeof(uint64_t);
  static constexpr uint32_t slots = 1u << 10;    // a power of two
  static constexpr uint32_t entries = slots / 2; // kept at half load
  static constexpr uint32_t room = entries * 32; // rule indices
  struct entry {
    int op[2];
    int first;      // the labeller's first rule
    uint32_t index; // its kids' derivation bits are at 2 * words * index in derived
    uint32_t list;  // in rules
    uint32_t count; // 0: the slot is empty
  };
  entry *table = nullptr;
  uint64_t *derived = nullptr;
  uint16_t *rules = nullptr; // rule indices less the labeller's first
  uint32_t used = 0;
  uint32_t listed = 0;
  bool failed = false;
};

template <class State> match_gate_memo<State> &match_gate_memo_of() {
  static match_gate_memo<State> memo;
  return memo;
}

// Frees the gates' memo tables and forgets what they held.
template <class State> void match_gate_memo_drop(match_gate_memo<State> &memo) {
  std::free(memo.table);
  std::free(memo.derived);
  std::free(memo.rules);
  memo = match_gate_memo<State>{};
}

// The rules of the labeller from first (count of them) that pass their
// gates at kids of these operators and derivations, as indices less first;
// false when the memo cannot tell (the gates are then tested).
template <class State>
bool match_gate_list(const match_grammar &g, int first, int count, const int16_t *const *kid_cost,
                     const int *kid_op, const uint64_t *const *kid_derived, const uint16_t *&list,
                     uint32_t &listed) {
  using M = match_gate_memo<State>;
  M &memo = match_gate_memo_of<State>();
  if (memo.table == nullptr) {
    if (memo.failed)
      return false;
    memo.table = static_cast<typename M::entry *>(std::calloc(M::slots, sizeof(typename M::entry)));
    memo.derived = static_cast<uint64_t *>(std::malloc(2 * M::words * M::entries * sizeof(uint64_t)));
    memo.rules = static_cast<uint16_t *>(std::malloc(M::room * sizeof(uint16_t)));
    if (memo.table == nullptr || memo.derived == nullptr || memo.rules == nullptr) {
      match_gate_memo_drop(memo);
      memo.failed = true;
      return false;
    }
  }
  uint64_t h = (static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(kid_op[0] << 16 | kid_op[1])) *
               0x9E3779B97F4A7C15ull;
  for (int k = 0; k < 2; ++k)
    for (int w = 0; w < M::words; ++w)
      h = (h ^ kid_derived[k][w]) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  uint32_t slot = static_cast<uint32_t>(h >> 40) & (M::slots - 1);
  for (; memo.table[slot].count != 0; slot = (slot + 1) & (M::slots - 1)) {
    const typename M::entry &e = memo.table[slot];
    const uint64_t *derived = memo.derived + 2 * M::words * static_cast<size_t>(e.index);
    if (e.first == first && e.op[0] == kid_op[0] && e.op[1] == kid_op[1] &&
        std::memcmp(derived, kid_derived[0], M::words * sizeof(uint64_t)) == 0 &&
        std::memcmp(derived + M::words, kid_derived[1], M::words * sizeof(uint64_t)) == 0) {
      list = memo.rules + e.list;
      listed = e.count - 1;
      return true;
    }
  }
  if (memo.used == M::entries || memo.listed + static_cast<uint32_t>(count) > M::room || count > 0xFFFF)
    return false;
  typename M::entry &e = memo.table[slot];
  e.list = memo.listed;
  for (int i = 0; i < count; ++i)
    if (match_gate_holds(g.gates[first + i], kid_cost, kid_op))
      memo.rules[memo.listed++] = static_cast<uint16_t>(i);
  uint64_t *derived = memo.derived + 2 * M::words * static_cast<size_t>(memo.used);
  std::memcpy(derived, kid_derived[0], M::words * sizeof(uint64_t));
  std::memcpy(derived + M::words, kid_derived[1], M::words * sizeof(uint64_t));
  e.index = memo.used;
  e.op[0] = kid_op[0];
  e.op[1] = kid_op[1];
  e.first = first;
  e.count = memo.listed - e.list + 1;
  ++memo.used;
  list = memo.rules + e.list;
  listed = e.count - 1;
  return true;
}

// Whole runs of labellers, kept and replayed. A run from a fresh state
// depends only on the labeller, the kids' operators and states (their costs
// and derivation bits) and on what it reads besides: operators and costs
// below the kids, and what the cost tests give at the node, which it reads
// in a fixed order as long as they read the same. A later node of the same
// labeller whose kids agree, and where each of those reads gives what it
// gave, in that order, ends with the same state, which is copied. A read
// is made only after the reads before it agreed, so it reaches only nodes
// that the run reached. Keys are compared whole; runs of one key that read
// differently are kept side by side, a few of them. The tables are bounded
// and made per state type when first needed (and freed by _label_release);
// when they are full, or cannot be had, labellers simply run.
template <class State> struct match_label_memo {
  static constexpr int costs = sizeof(State::cost) / sizeof(int16_t);
  static constexpr int derived_words = sizeof(State::derived) / sizeof(uint64_t);
  static constexpr uint32_t slots = 1u << 12;    // a power of two
  static constexpr uint32_t entries = slots / 2; // kept at half load
  static constexpr uint32_t seen_room = entries * 48;
  static constexpr int same_key_most = 8; // runs kept side by side for one key
  struct entry {
    uint64_t hash;
    int first; // the labeller's first rule
    int op[2];
    int kids;
    uint32_t index; // its kids' costs and derivation bits, and its state after
    uint32_t first_seen;
    uint32_t seen_count;
    bool used;
  };
  entry *table = nullptr;
  int16_t *kid_costs = nullptr;    // 2 * costs at 2 * costs * index
  uint64_t *kid_derived = nullptr; // 2 * derived_words at 2 * derived_words * index
  State *after = nullptr;
  match_seen *seen = nullptr;
  uint32_t used = 0;
  uint32_t seen_used = 0;
  bool failed = false;
};

template <class State> match_label_memo<State> &match_label_memo_of() {
  static match_label_memo<State> memo;
  return memo;
}

// Frees the labellers' memo tables and forgets what they held.
template <class State> void match_label_memo_drop(match_label_memo<State> &memo) {
  std::free(memo.table);
  std::free(memo.kid_costs);
  std::free(memo.kid_derived);
  std::free(memo.after);
  std::free(memo.seen);
  memo = match_label_memo<State>{};
}

// Makes the labellers' memo tables once; false when they cannot be had.
template <class State> bool match_label_memo_ready(match_label_memo<State> &memo) {
  using M = match_label_memo<State>;
  if (memo.table != nullptr)
    return true;
  if (memo.failed)
    return false;
  memo.table = static_cast<typename M::entry *>(std::calloc(M::slots, sizeof(typename M::entry)));
  memo.kid_costs = static_cast<int16_t *>(std::malloc(2 * sizeof(int16_t) * M::costs * M::entries));
  memo.kid_derived = static_cast<uint64_t *>(std::malloc(2 * sizeof(uint64_t) * M::derived_words * M::entries));
  memo.after = static_cast<State *>(std::malloc(sizeof(State) * M::entries));
  memo.seen = static_cast<match_seen *>(std::malloc(sizeof(match_seen) * M::seen_room));
  if (memo.table == nullptr || memo.kid_costs == nullptr || memo.kid_derived == nullptr ||
      memo.after == nullptr || memo.seen == nullptr) {
    match_label_memo_drop(memo);
    memo.failed = true;
    return false;
  }
  return true;
}

// Whether each read a kept run made gives the same at the node, in order.
template <class State>
bool match_seen_agree(const match_grammar &g, pcodell_t *node, const match_seen *seen, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    const match_seen &s = seen[k];
    switch (s.kind) {
    case MATCH_SEEN_OP:
      if (match_at(node, s.path)->opcode != s.value)
        return false;
      break;
    case MATCH_SEEN_COST:
      if (match_state_of<State>(match_at(node, s.path))->cost[s.what] != s.value)
        return false;
      break;
    default: {
      const match_term &term = g.terms[s.what];
      if (term.fn(node, g.term_args + term.arg) != s.value)
        return false;
    }
    }
  }
  return true;
}

// The rules of one labeller tried at the node: through the gates' memo for a
// labeller with many rules, else each gate tested.
template <class State>
void match_try_rules(const match_grammar &g, pcodell_t *node, int first, int count,
                     const int16_t *const *kid_cost, const int *kid_op, const uint64_t *const *kid_derived) {
  const uint16_t *list = nullptr;
  uint32_t listed = 0;
  if (count >= MATCH_GATE_MEMO_MIN &&
      match_gate_list<State>(g, first, count, kid_cost, kid_op, kid_derived, list, listed)) {
    for (uint32_t k = 0; k < listed; ++k)
      match_try_rule<State>(g, node, first + list[k], kid_cost);
    return;
  }
  for (int i = first; i < first + count; ++i)
    if (match_gate_holds(g.gates[i], kid_cost, kid_op))
      match_try_rule<State>(g, node, i, kid_cost);
}

// The rules of a labeller run at a node with a fresh state through the
// labellers' memo: a run kept before whose kids and reads agree is copied,
// any other run is made and kept while there is room.
template <class State>
void match_label_memoized(const match_grammar &g, pcodell_t *node, int first, int count, int kids,
                          const int16_t *const *kid_cost, const int *kid_op, const uint64_t *const *kid_derived) {
  using M = match_label_memo<State>;
  M &memo = match_label_memo_of<State>();
  if (!match_label_memo_ready(memo)) {
    match_try_rules<State>(g, node, first, count, kid_cost, kid_op, kid_derived);
    return;
  }
  uint64_t h = (static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(kid_op[0] << 16 | kid_op[1])) *
               0x9E3779B97F4A7C15ull;
  for (int k = 0; k < kids; ++k) {
    const State *kid = match_state_of<State>(k == 0 ? node->left : node->right);
    h = (h ^ kid->key) * 0xBF58476D1CE4E5B9ull;
    for (int w = 0; w < M::derived_words; ++w)
      h = (h ^ kid_derived[k][w]) * 0xBF58476D1CE4E5B9ull;
  }
  h ^= h >> 31;
  State *s = match_state_of<State>(node);
  uint32_t slot = static_cast<uint32_t>(h >> 40) & (M::slots - 1);
  int same_key = 0;
  for (; memo.table[slot].used; slot = (slot + 1) & (M::slots - 1)) {
    const typename M::entry &e = memo.table[slot];
    if (e.hash != h || e.first != first || e.op[0] != kid_op[0] || e.op[1] != kid_op[1] || e.kids != kids)
      continue;
    const int16_t *costs = memo.kid_costs + 2 * static_cast<size_t>(M::costs) * e.index;
    const uint64_t *derived = memo.kid_derived + 2 * static_cast<size_t>(M::derived_words) * e.index;
    bool agree = true;
    for (int k = 0; k < kids && agree; ++k)
      agree = std::memcmp(costs + k * M::costs, kid_cost[k], sizeof(int16_t) * M::costs) == 0 &&
              std::memcmp(derived + k * M::derived_words, kid_derived[k], sizeof(uint64_t) * M::derived_words) ==
                  0;
    if (!agree)
      continue;
    ++same_key;
    if (match_seen_agree<State>(g, node, memo.seen + e.first_seen, e.seen_count)) {
      std::memcpy(s, memo.after + e.index, sizeof(State));
      return;
    }
  }
  if (memo.used == M::entries || same_key >= M::same_key_most || memo.seen_used == M::seen_room) {
    match_try_rules<State>(g, node, first, count, kid_cost, kid_op, kid_derived);
    return;
  }
  match_seen_log &log = match_seen_logged;
  log.start = memo.seen + memo.seen_used;
  log.at = log.start;
  log.end = memo.seen + M::seen_room;
  log.on = true;
  log.overflow = false;
  match_try_rules<State>(g, node, first, count, kid_cost, kid_op, kid_derived);
  log.on = false;
  if (log.overflow)
    return;
  typename M::entry &e = memo.table[slot];
  e.hash = h;
  e.first = first;
  e.op[0] = kid_op[0];
  e.op[1] = kid_op[1];
  e.kids = kids;
  e.index = memo.used++;
  e.first_seen = memo.seen_used;
  e.seen_count = static_cast<uint32_t>(log.at - (memo.seen + memo.seen_used));
  e.used = true;
  memo.seen_used += e.seen_count;
  int16_t *costs = memo.kid_costs + 2 * static_cast<size_t>(M::costs) * e.index;
  uint64_t *derived = memo.kid_derived + 2 * static_cast<size_t>(M::derived_words) * e.index;
  for (int k = 0; k < kids; ++k) {
    std::memcpy(costs + k * M::costs, kid_cost[k], sizeof(int16_t) * M::costs);
    std::memcpy(derived + k * M::derived_words, kid_derived[k], sizeof(uint64_t) * M::derived_words);
  }
  std::memcpy(memo.after + e.index, s, sizeof(State));
}

// The labeller of one operator: tries its rules (count records from first)
// in ascending rule number and records each one that is strictly cheaper
// than what the node has for its left side.
//
// Most rules fail at their gate, which reads only the kids' operators and
// costs: a kid's cost for nonterminal 0, which no gate asks, is 0 (a fresh
// state's), and a kid the operator lacks stands as a row of that one cost
// with no derivations.
template <class State> int match_label_rules(const match_grammar &g, pcodell_t *node, int first, int count) {
  static const int16_t no_cost[1] = {0};
  static const uint64_t no_derived[sizeof(State::derived) / sizeof(uint64_t)] = {};
  const int16_t *kid_cost[2] = {no_cost, no_cost};
  const uint64_t *kid_derived[2] = {no_derived, no_derived};
  int kid_op[2] = {0, 0};
  int kids = g.arity[node->opcode - g.first_op];
  for (int k = 0; k < kids; ++k) {
    pcodell_t *kid = k == 0 ? node->left : node->right;
    kid_cost[k] = match_state_of<State>(kid)->cost;
    kid_derived[k] = match_state_of<State>(kid)->derived;
    kid_op[k] = kid->opcode;
  }
  bool fresh = match_seen_logged.fresh == node;
  match_seen_logged.fresh = nullptr;
  // Every labeller with a rule keeps and replays whole runs: even one of a
  // single rule may run its closures, which cost more than a replay.
  if (fresh && count > 0)
    match_label_memoized<State>(g, node, first, count, kids, kid_cost, kid_op, kid_derived);
  else
    match_try_rules<State>(g, node, first, count, kid_cost, kid_op, kid_derived);
  return 0;
}

// The labelling driver: a fresh state for the node, its kids labelled left
// then right as far as its operator has them, then its own labeller.
template <class State> int match_label_tree(const match_grammar &g, pcodell_t *node) {
  if (node == nullptr)
    fatal("_label", "Null tree\n");
  // A fresh state: no costs, no rules, a zero key; copied whole.
  static const State fresh = [&g] {
    State f{};
    for (int nt = 1; nt <= g.nonterminals; ++nt)
      f.cost[nt] = MATCH_NO_COST;
    return f;
  }();
  auto *s = static_cast<State *>(std::malloc(sizeof(State)));
  if (s == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  std::memcpy(s, &fresh, sizeof(State));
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
  match_seen_logged.fresh = node;
  int result = g.labellers[op - g.first_op](node);
  match_seen_logged.fresh = nullptr;
  return result;
}

// Frees the memos' tables of the state type; labelling after it makes them
// again.
template <class State> void match_release_memos() {
  match_memo_drop(match_memo_of<State>());
  match_gate_memo_drop(match_gate_memo_of<State>());
  match_label_memo_drop(match_label_memo_of<State>());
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
