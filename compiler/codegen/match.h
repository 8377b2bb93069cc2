// The instruction-selection matcher as the reduction driver and the rule
// actions see it: labelling a tree, decoding the rule chosen for a goal, the
// kids of a rule, the rule tables and the action tables. The tables and
// functions are generated per grammar (tools/gen_matcher.py); this header is
// the same for both grammars.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The labelling state of one node; its layout is the grammar's own.
struct match_state;

// Rule texts ("lhs: pattern"), index = rule number; entry 0 and the entry
// after the last rule are null.
extern const char *const _string[];
// Nonterminal names, index = nonterminal number; entry 0 and the entry after
// the last nonterminal are null.
extern const char *const _ntname[];
// For each rule, the nonterminals of its kids in kid order, ended by 0.
extern const uint16_t *const _nts[];

// A rule action of one pass, called with the node being reduced.
using match_action = int (*)(pcodell_t *node);
// The actions of passes 0, 1 and 2, index = rule number; null for none.
extern const match_action _action_0_tbl[];
extern const match_action _action_1_tbl[];
extern const match_action _action_2_tbl[];
// What an action table holds for a rule whose action of that pass is not
// written yet: it ends in the internal-error exit.
extern const match_action match_unwritten_action;

// Labels the tree bottom-up: every node gets a fresh state (released with the
// node, or once its statement is reduced) with the cheapest rule found for
// each nonterminal.
int _label(pcodell_t *node);
// Frees what labelling keeps from tree to tree (the memos of its closures
// and gates), once a unit's trees are labelled; labelling again is allowed.
void _label_release();
// The rule that derives a labelled node's state as the goal nonterminal, 0
// when none does or the state is null; a goal outside the grammar is fatal.
int _rule(const void *state, int goal);
// Stores the kids of a rule's pattern, in the order of `_nts`, into kids[0..2].
void _kids(pcodell_t *node, int rule, pcodell_t **kids);

// The matcher's error exit: prints the message on the standard output and
// ends the process with status 1 at once. A format beginning with "Bad
// terminal" takes an operator number and prints the operator's name when it
// has one. `name` is the caller's and is not printed.
[[noreturn]] void fatal(const char *name, const char *format, ...);

// What a cost test gives when its condition does not hold.
constexpr int32_t MATCH_FAIL = INT32_MIN;

// The node at a pattern path below `node`: the path is a leading 1 bit
// followed by one bit per step from the lowest (0 left kid, 1 right kid); 1
// is the node itself.
// Inline: the labellers follow a path for every check of every rule tried.
inline pcodell_t *match_at(pcodell_t *node, int path) {
  for (; path > 1; path >>= 1)
    node = (path & 1) ? node->right : node->left;
  return node;
}
