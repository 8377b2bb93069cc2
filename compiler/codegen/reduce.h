// The reduction driver: the attribute stack that carries values between a
// node's rule actions and its parent's and kids', the reduction of one
// labelled statement tree from a goal nonterminal with the three action
// passes of each rule, and the generation of a whole unit's code from
// translation's statement list.
//
// While an action runs, its own record is s_attrib_stack_tos[-1] and kid k's
// record is s_attrib_stack_tos[k]. Pass 0 runs before kid 0 is reduced (and
// may hand values to kid 0's record), pass 1 after kid 0 and before kid 1
// (kid 0 complete, may hand values to kid 1), pass 2 after all kids (it must
// leave the subtree's code in its own `ilist`). Records are never cleared:
// an action writes every field it later reads.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/ocode.h"
#include "codegen/operand.h"
#include "translate/pcodell.h"

struct symbol_t;

// The attributes of one node being reduced; which fields a nonterminal
// carries is the rule actions' convention.
struct attrib_record {
  struct {
    symbol_t *sym;  // data, register or temporaries symbol; null for a frame location
    int32_t offset; // byte offset, or the frame index of the stack-frame classes
  } loc;
  int32_t size; // bytes of a multi-byte value
  struct {
    int32_t offset; // lowest bit of a bit field, or the bit a mask class tests
    int32_t width;
    int32_t flags; // bit 0: signed field
  } bitf;
  int32_t icnst;
  struct {
    int32_t type; // INT_CONST, FLOAT_CONST or RELOC_CONST
    gcnst_value value;
    int32_t offset; // added to the symbol of a RELOC_CONST
  } gcnst;
  int32_t spare;
  ocode *ilist; // the subtree's code
  // The run of code a finished reduction stamped: its first and last
  // elements and the edit count then (see ocode_edit_count). sReduce writes
  // it; a copied record carries it along, which is harmless, since it only
  // states a fact about the lists while the count is unchanged.
  struct {
    ocode *first;
    ocode *last;
    uint64_t edits;
  } stamped;
  struct {
    symbol_t *true_lbl;
    symbol_t *false_lbl;
    int32_t flags; // bit 0: the sense
  } LOGIC;
};

// The operand of a record's location, banked or in the access bank: a null
// symbol is the frame slot at the offset, INDF0 and the TBLPTR marker the
// pointer places, WREG is W.
inline okr_operand attrib_operand(const attrib_record &r, bool banked) {
  return okr_location(r.loc.sym, r.loc.offset, banked ? 1 : 0);
}

// The operand of a record whose place a rule gives: its symbol and offset
// in the access bank or banked RAM, the frame slot at its offset, a
// pointer register, W, its constant, or the value it pushed.
inline okr_operand attrib_place_operand(const attrib_record &r, okr_place place) {
  switch (place) {
  case okr_place::access:
  case okr_place::banked:
    return okr_file(r.loc.sym, r.loc.offset, place == okr_place::banked);
  case okr_place::frame:
    return okr_frame(r.loc.offset);
  case okr_place::fsr0:
    return okr_fsr0();
  case okr_place::tblptr:
    return okr_tblptr();
  case okr_place::w:
    return okr_w();
  case okr_place::pushed:
    return okr_pushed();
  case okr_place::constant:
    break;
  }
  return okr_constant(r.gcnst.type, r.gcnst.value, r.gcnst.offset);
}

// One record per nesting level of a reduction: room for the statements of
// a long expression (a sum of some thousands of terms), whose left-nested
// tree is reduced a few levels per operator.
constexpr int sATTRIBSTACKSIZE = 16384;
// Kid records that an action may address above its own (kids 0 to 2).
constexpr int sATTRIBMAXKIDS = 3;

extern attrib_record s_attrib_stack[sATTRIBSTACKSIZE];
extern attrib_record *s_attrib_stack_tos;

// The records the running action addresses.
inline attrib_record &attrib_own() { return s_attrib_stack_tos[-1]; }
inline attrib_record &attrib_kid(int k) { return s_attrib_stack_tos[k]; }

// Kid 0's and kid 1's records, as the actions' internal checks name them.
#define L_SIZE (s_attrib_stack_tos[0].size)
#define L_GCNST (s_attrib_stack_tos[0].gcnst)
#define R_SIZE (s_attrib_stack_tos[1].size)
#define R_GCNST (s_attrib_stack_tos[1].gcnst)

// Goal nonterminal of every statement tree.
constexpr int STMT_GOAL = 1;

// Reduces the labelled node for the goal nonterminal; the result is left in
// the node's record. A node no rule derives for the goal is printed and
// ends the compilation with fatal message 100.
void sReduce(pcodell_t *node, int goal);

// The last element of a run that starts at `first` and that a reduction has
// stamped, taken from the records the running action addresses as kids; null
// when none is known. The run is still whole, so the list's end lies at or
// after it.
ocode *reduce_stamped_last(const ocode *first);

// The end of a list that a builder adds code to one piece at a time: the
// last element as the latest add left it, and the head it was found for.
struct appended_tail {
  ocode *last = nullptr;
  ocode *head = nullptr;
};

// Appends `code` (null adds nothing) to `list`. The search for the end
// starts at `tail` while the list is the one it was kept for; a list set
// from elsewhere since (a kid's code) is searched from the end of the run
// its reduction stamped, when that is known; else from its head. So is
// the search for the new end in `code`.
void reduce_append(ocode *&list, appended_tail &tail, ocode *code);
// objAppend(list, code) for an action that adds to a kid's code, whose
// ends are searched for from the runs the reductions stamped: a chain of
// nested operators does not walk its operand's code again at each level.
ocode *reduce_join(ocode *list, ocode *code);

// The rule's action of one pass on the node; 0 (and nothing called) when the
// rule has none.
int _action_0(int rule, pcodell_t *node);
int _action_1(int rule, pcodell_t *node);
int _action_2(int rule, pcodell_t *node);

// n bytes of temporaries in the current context: the record's location
// becomes the temporaries symbol at the allocated offset.
void sAllocTempStorage(attrib_record *record, int32_t n);

// The text of a rule ("lhs: pattern").
const char *dbg_brg_rule_string(int rule);

// Generates the code of the whole unit into the code sections' lists; the
// statement list is freed as its functions and statements are generated.
void generate_code(stmt *stmts);

// Whether the tree's operators are all ones the labeller takes, with the kids
// it visits present.
bool gen_tree_labellable(const pcodell_t *node);

// Empties the attribute stack and sets the reduction depth back (for unit
// tests that stop a reduction half-way).
void reduce_reset_for_tests();
