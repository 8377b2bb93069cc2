// A harness that runs rule actions outside a compilation: any pass of any
// rule's action on a node with hand-made attribute records, or a whole
// labelled statement tree through the reduction driver, with the code that
// results as text for comparison with an expected instruction listing.
//
// Typical use, one row of a table per case:
//   action_records in;  in.own.loc = {var, 2};
//   action_records out = run_action(0, 116, node, in);
//   EXPECT_EQ(out.kid[0].loc.sym, var);
#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "codegen/reduce.h"
#include "fixture.h"
#include "translate/pcodell.h"

// The records an action addresses: its own and those of kids 0 to 2.
struct action_records {
  attrib_record own{};
  attrib_record kid[sATTRIBMAXKIDS]{};
};

// Runs the action of pass `pass` (0, 1 or 2) of `rule` on `node` with the
// records `in` placed where the action finds them (own at tos-1, kid k at
// tos+k, the own record being the stack's first); returns them as the
// action left them. The attribute stack is empty again afterwards.
action_records run_action(int pass, int rule, pcodell_t *node, const action_records &in);
// The code that rule's pass-2 action on `node` leaves in its own record,
// with the own record `own` (a target the parent hands down) and the kid
// records k0 and k1.
ocode *pass2_code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                  const attrib_record &k1 = {});

// Labels the tree and reduces it for `goal` as the code generator does for a
// statement; returns the code left in the root's record.
ocode *reduce_tree(pcodell_t *tree, int goal = STMT_GOAL);
// The same for a goal whose record the parent fills before the reduction
// (the target of a result-variable class): `own` is the root's record as
// the parent left it; returns the root's record after the reduction.
attrib_record reduce_into(pcodell_t *tree, int goal, const attrib_record &own);

// A node of the operator with the kids given, at line `line` of "test.c".
pcodell_t *tree_node(int32_t opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr, int32_t line = 1);

// An I_CNST8 leaf holding the byte `value`; an I_CNST16 leaf holding the
// 16-bit `value` (both of unsigned type).
pcodell_t *byte_leaf(uint32_t value);
pcodell_t *word_leaf(uint32_t value);
// An I_CNST24 or I_CNST32 leaf (`opcode`) holding `value` cut to its width
// (of unsigned type).
pcodell_t *long_leaf(int32_t opcode, uint32_t value);
// A variable in banked memory read as a byte (I_IND8RAM16(I_IDRAM16)) or
// as a 16-bit value (I_IND16RAM16(I_IDRAM16)).
pcodell_t *banked_byte(symbol_t *sym);
pcodell_t *banked_word(symbol_t *sym);
// An I_IDSTK leaf of a new frame object (a fresh variable each call) at
// frame offset `offset`; its byte as I_IND8RAM16(I_IDSTK).
pcodell_t *frame_leaf(int32_t offset);
pcodell_t *frame_byte(int32_t offset);
// The number of the nonterminal named `nt` (0 for none).
int nonterminal(const char *nt);
// The rule the labeller chose at a labelled node for the nonterminal named
// `nt` (0 for none).
int chosen(pcodell_t *node, const char *nt);

// A rule's text in parts: its left side, its pattern's operator and the
// pattern's operands, split at the commas outside parentheses
// ("v16ram8: I_SHL16(I_C8TO16U(rv8ram8),I_CNST8)" gives "v16ram8",
// "I_SHL16" and {"I_C8TO16U(rv8ram8)", "I_CNST8"}).
struct rule_parts {
  std::string lhs, op;
  std::vector<std::string> operands;
};
rule_parts split_rule(int rule);

// One action of a rule as the generator read it: the family (or hook) it
// names and its argument words in order, rows opened ("=> ga_wide({in_place,
// access, target, constant, k1_k0})" gives "ga_wide" and {"in_place",
// "access", ...}), a place named by its operand (@N) given as that operand's
// place and a "!" mark dropped.
struct rule_action {
  std::string family;
  bool hook = false;
  std::vector<std::string> words;
};
// One rule of the grammar of this build as the generator read and checked
// it: its rule file's name, left side, pattern, static cost, cost test as
// written (empty for none), the failure mode ("else", "plus" or empty) and
// penalty, and its actions by pass.
struct grammar_rule {
  int number = 0;
  std::string file, lhs, pattern;
  int cost = 0;
  std::string test, mode;
  int penalty = 0;
  std::map<int, rule_action> actions;
};
// Every rule of this build's grammar, by number, from the rows file the
// generator wrote beside the matcher (a file missing or malformed throws).
const std::map<int, grammar_rule> &grammar_rules();

// The static costs of the rules of the rule file `name` (e.g.
// "genkr-compare"), by rule number.
std::map<int, int> rule_costs(const std::string &name);
// The constant each rule of that file is written for, by rule number, as
// its cost test names it: N for byte_eq(R,N) and word_eq(L,N), N+1 (the
// least it takes) for byte_above(R,N); rules without such a test are left
// out.
std::map<int, int> rule_counts(const std::string &name);
// The pass-2 family actions of the rules of the rule file `name`, by rule
// number: the family, then its words.
std::map<int, std::vector<std::string>> rule_actions(const std::string &name);

// The member of E that the row word `word` names, from a table of the
// words and members (a word the table lacks throws).
template <typename E>
E row_word(const std::string &word, std::initializer_list<std::pair<const char *, E>> names) {
  for (const auto &[name, member] : names)
    if (word == name)
      return member;
  throw std::invalid_argument("no member " + word);
}

// One choice of the labeller: at the tree's root, the rule for the
// nonterminal named `nt`.
struct pick {
  pcodell_t *tree;
  const char *nt;
  int rule;
};
// Labels each tree, expects its choice and frees the tree.
void expect_picks(const std::vector<pick> &picks);

// One node of a reduction written out by hand: the rule that reduces it and
// its kids in `_nts` order, or, for a leaf, the record its own reduction
// would have left (its location, constant and code; the condition words
// stay as the parent's actions set them).
struct plan {
  int rule = 0;
  pcodell_t *node = nullptr;
  std::vector<plan> kids;
  attrib_record leaf{};
};
// A leaf of a plan with the record `r`.
plan plan_leaf(const attrib_record &r);
// Runs the actions of every rule of the plan in the reduction driver's
// order (pass 0, kid 0, pass 1, the other kids, pass 2) on the attribute
// stack, so that rules can be tried on kids whose own rules are not at hand;
// returns the code left in the root's record. `own`: the root's record as
// its parent left it (a destination handed down), or null.
ocode *reduce_plan(const plan &root, const attrib_record *own = nullptr);

// The listing in assembler form: instructions as code_lines shows them,
// pseudo-branches as "bz TARGET" or "bra 2", labels as "NAME:", and the
// fresh labels renamed L1, L2 ... in the order they first appear, so that
// it does not depend on how many labels earlier tests made.
std::vector<std::string> named(const ocode *list);

// The instructions of a list as inst_print shows them, the temporaries
// markers as "PUSH_TEMPS" and "POP_TEMPS", and the other elements as
// code_lines shows them without their line number.
std::vector<std::string> marked(const ocode *list);
// A record holding only a general constant of the kind with the value and
// offset.
attrib_record constant_record(int32_t kind, gcnst_value value, int32_t offset = 0);

// The operator at the root of a rule's pattern ("lhs: I_LT16S(...)" gives
// I_LT16S), 0 for a chain rule.
int32_t rule_operator(int rule);

// The rule numbers stamped on the elements of a list, in order.
std::vector<int> rules_of(const ocode *list);

// A test of rule actions: the register symbols made, and data variables n
// in the access bank and f and s in banked memory.
class ActionTest : public CodegenTest {
protected:
  void SetUp() override;
  // A record whose location is sym+off (a frame index when sym is null).
  static attrib_record at_loc(symbol_t *sym, int32_t off);
  // The record r whose code is MOVLW marker, to show where a kid's code goes.
  static attrib_record with_code(attrib_record r, int32_t marker);
  // The listing (as `named` gives it) of rule's pass-2 action on the node
  // with the kid records k0 and k1.
  static std::vector<std::string> listing(int rule, pcodell_t *node, const attrib_record &k0,
                                          const attrib_record &k1 = {});
  symbol_t *n = nullptr, *f = nullptr, *s = nullptr;
};
