// The extended grammar's labellers of compound assignments, wide add and
// logical operators, complements, bit-field selections and switches on small
// trees: the constants with short forms of their own, equal costs that keep
// the lower rule, and the width and case tests that cost 1000.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "codegen/match_engine.h"
#include "special8_forms.h"
#include "trees.h"

using namespace matcher_test;

namespace {

// A labelled constant kid.
pcodell_t *lit(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.cnst(op, value);
  _label(p);
  return p;
}

// x op= k on a byte reached through the given indirection of an address of
// cost 5.
// With bare set, the constant has no derivations of its own, so that only the
// rules with a constant pattern apply.
pcodell_t *byte_compound(Trees &t, int ind, const char *address, uint32_t cop, uint32_t k, bool bare = false) {
  pcodell_t *value = bare ? t.inner(I_CNST8) : lit(t, I_CNST8, k);
  value->data.expr.cnst.value.value.word = k;
  pcodell_t *node = t.node(I_cop8A, t.inner(ind, t.derived({{address, 5}})), value);
  node->data.expr.cop = cop;
  return label_with(_label_I_cop8A, node);
}

TEST(ExtendedCompound, ByteConstantsWithShortFormsTakeTheirRules) {
  struct Case {
    uint32_t cop;
    uint32_t k;
    int rule;
    int cost; // above the address's 5
  };
  const Case cases[] = {
      {B_ADD, 1, 2476, 1},
      {B_ADD, 0xFF, 2477, 1},
      {B_ADD, 0, 2478, 0},
      {B_OR, 0x10, 2472, 1},
      {B_XOR, 0x10, 2479, 1},
      {B_AND, 0xEF, 2482, 1},
      {B_AND, 0xFF, 2485, 0},
      {B_OR, 0, 2475, 0},
      {B_XOR, 0, 2481, 0},
      {B_XOR, 0xFF, 2480, 1},
      {B_OR, 0xFF, 2473, 1},
      {B_AND, 0, 2483, 1},
      // Adding 2 has no short form: 2476 costs 10000 and the general rule
      // with the constant in W (2456, 1 + the constant's W at 1) wins.
      {B_ADD, 2, 2456, 2},
      // Two bits to set, or to toggle: no short form either.
      {B_OR, 0x11, 2456, 2},
      {B_XOR, 0x03, 2456, 2},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = byte_compound(t, I_IND8RAM8, "pram8", c.cop, c.k);
    EXPECT_EQ(rule(node, "v8ram8"), c.rule) << c.cop << " " << c.k;
    EXPECT_EQ(cost(node, "v8ram8"), 5 + c.cost) << c.cop << " " << c.k;
  }
}

TEST(ExtendedCompound, AndWithZeroAndOrWithAllOnesAreKnownConstants) {
  struct Case {
    uint32_t cop;
    uint32_t k;
    int rule; // 0: no icnst
  };
  for (const Case &c : {Case{B_AND, 0, 2484}, Case{B_OR, 0xFF, 2474}, Case{B_OR, 0x10, 0}}) {
    Trees t;
    pcodell_t *node = byte_compound(t, I_IND8RAM8, "pram8", c.cop, c.k);
    if (c.rule != 0) {
      EXPECT_EQ(rule(node, "icnst"), c.rule) << c.k;
      EXPECT_EQ(cost(node, "icnst"), 5 + 1) << c.k;
    } else {
      EXPECT_GE(cost(node, "icnst"), 10000) << c.k;
    }
  }
}

TEST(ExtendedCompound, StackBytesCountTheBitsToChange) {
  // 2459 costs 8 less the set bits for and, 2460 the set bits for or; equal
  // totals keep the lower rule. (With the constant's W derivation, the
  // general rule 2461 at 1 + 1 would win the dearer ones.)
  struct Case {
    uint32_t cop;
    uint32_t k;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {B_AND, 0x0F, 2459, 4}, {B_OR, 0x0F, 2460, 4}, {B_AND, 0xFF, 2459, 0},
      {B_AND, 0xF7, 2459, 1}, {B_OR, 0x10, 2460, 1}, {B_AND, 0x00, 2511, 1},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = byte_compound(t, I_IND8RAM16, "pstk_i", c.cop, c.k, true);
    EXPECT_EQ(rule(node, "v8stk_i"), c.rule) << c.cop << " " << c.k;
    EXPECT_EQ(cost(node, "v8stk_i"), 5 + c.cost) << c.cop << " " << c.k;
  }
}

TEST(ExtendedCompound, SpecialConstantsDropAnotherConstantOrSubOperator) {
  // Each special constant's action checks its sub-operator and constant and
  // stops on another, and the frame byte's bit-by-bit forms are right only
  // for their sub-operator: a failing test drops them. A row gives a
  // destination's rules in the order of SPECIAL8_FORMS; every sub-operator
  // and constant of the grid passes at most one form of a goal.
  enum class Dest { ram8, ram16, stk, fsr0, tblptr };
  struct Row {
    const char *what;
    Dest dest;
    const char *goal;
    int rules[SPECIAL8_FORM_COUNT]; // by the forms of SPECIAL8_FORMS; 0: no rule of the form here
    int costs[SPECIAL8_FORM_COUNT];
  };
  const Row rows[] = {
      {"access byte",
       Dest::ram8,
       "v8ram8",
       {2472, 2473, 2474, 2475, 2476, 2477, 2478, 2479, 2480, 2481, 2482, 2483, 2484, 2485},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      {"banked byte",
       Dest::ram16,
       "v8ram16",
       {2486, 2487, 2488, 2489, 2490, 2491, 2492, 2493, 2494, 2495, 2496, 2497, 2498, 2499},
       {2, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 2, 0}},
      {"frame byte",
       Dest::stk,
       "v8stk_i",
       {2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 2508, 2509, 2510, 2511, 2520, 2521},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      {"byte at FSR0",
       Dest::fsr0,
       "rv8fsr0",
       {2522, 2523, 2524, 2525, 2526, 2527, 2528, 2529, 2530, 2531, 2532, 2533, 2534, 2535},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      // Behind TBLPTR the identities also leave the byte unread.
      {"byte at TBLPTR, unread",
       Dest::tblptr,
       "rv8tblptr",
       {0, 0, 0, 2536, 0, 0, 2537, 0, 0, 2538, 0, 0, 0, 2539},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"byte at TBLPTR, read",
       Dest::tblptr,
       "tablat",
       {2540, 2541, 2542, 2543, 2544, 2545, 2546, 2547, 2548, 2549, 2550, 2551, 2552, 2553},
       {3, 2, 2, 1, 3, 3, 1, 3, 3, 1, 3, 2, 2, 1}},
  };
  for (const Row &row : rows) {
    for (uint32_t sub : {B_ADD, B_AND, B_OR, B_XOR}) {
      for (uint32_t k : {0x00u, 0x01u, 0x40u, 0xBFu, 0xFEu, 0xFFu, 0x12u}) {
        Trees t;
        pcodell_t *dest = nullptr;
        switch (row.dest) {
        case Dest::ram8:
          dest = t.inner(I_IND8RAM8, t.derived({{"pram8", 3}}));
          break;
        case Dest::ram16:
          dest = t.inner(I_IND8RAM16, t.derived({{"pram16", 3}}));
          break;
        case Dest::stk:
          dest = t.inner(I_IND8RAM16, t.derived({{"pstk_i", 3}}));
          break;
        case Dest::fsr0:
          dest = t.derived({{"rv8fsr0", 3}});
          break;
        case Dest::tblptr:
          dest = t.derived({{"rv8tblptr", 3}});
          break;
        }
        pcodell_t *value = t.inner(I_CNST8);
        value->data.expr.cnst.value.value.word = k;
        pcodell_t *node = t.node(I_cop8A, dest, value);
        node->data.expr.cop = sub;
        label_with(_label_I_cop8A, node);
        for (bool constant_result : {false, true}) {
          // The unread row has no constant results: the read row's give icnst.
          if (constant_result && !row.rules[2])
            continue;
          int want_rule, want_cost;
          special8_expected(row.rules, row.costs, constant_result, sub, k, 3, &want_rule, &want_cost);
          // Rules 2459 and 2460 take &= at 8 less the set bits and |= at the
          // set bits, and win the ties.
          if (row.dest == Dest::stk && !constant_result && (sub == B_AND || sub == B_OR)) {
            int bits = __builtin_popcount(k);
            int words = sub == B_AND ? 8 - bits : bits;
            if (3 + words <= want_cost) {
              want_rule = sub == B_AND ? 2459 : 2460;
              want_cost = 3 + words;
            }
          }
          const char *goal = constant_result ? "icnst" : row.goal;
          std::string what = std::string(row.what) + ": sub " + std::to_string(sub) + " by " + std::to_string(k);
          EXPECT_EQ(rule(node, goal), want_rule) << what << ": " << goal;
          EXPECT_EQ(cost(node, goal), want_cost) << what << ": " << goal;
        }
      }
    }
  }
  // So do the in-place forms of x -= 0xFF, 1 and 0 on every destination.
  const InPlaceMinusRow in_place[] = {
      {"access byte", I_IND8RAM8, "pram8", "v8ram8", {2568, 2569, 2570}, {1, 1, 0}},
      {"banked byte", I_IND8RAM16, "pram16", "v8ram16", {2571, 2572, 2573}, {2, 2, 0}},
      {"frame byte", I_IND8RAM16, "pstk_i", "v8stk_i", {2574, 2575, 2576}, {1, 1, 0}},
      {"byte at FSR0", 0, "rv8fsr0", "rv8fsr0", {2577, 2578, 2579}, {1, 1, 0}},
      {"byte at TBLPTR, read", 0, "rv8tblptr", "tablat", {2580, 2581, 2583}, {3, 3, 1}},
      {"byte at TBLPTR, unread", 0, "rv8tblptr", "rv8tblptr", {0, 0, 2582}, {0, 0, 0}},
  };
  expect_in_place_minus(in_place);
}

TEST(ExtendedCompound, ProgramMemoryOperandLeftUnchanged) {
  // Or with 0 keeps the byte where it is (rv8tblptr at 0); any other change
  // goes through TABLAT.
  Trees t;
  pcodell_t *node = t.node(I_cop8A, t.derived({{"rv8tblptr", 4}}), lit(t, I_CNST8, 0));
  node->data.expr.cop = B_OR;
  label_with(_label_I_cop8A, node);
  EXPECT_EQ(rule(node, "rv8tblptr"), 2536);
  EXPECT_EQ(cost(node, "rv8tblptr"), 4);
  EXPECT_EQ(rule(node, "tablat"), 2543);
  EXPECT_EQ(cost(node, "tablat"), 4 + 1);
}

TEST(ExtendedCompound, WordCarryFormsDependOnTheSubOperator) {
  // Each pair serves an addition (the lower rule) or the logical operators,
  // and its action stops on the other sub-operator. The pair's failing rule
  // is dropped, not dear: with an operand whose cost saturates both sums
  // would reach the bound, and the addition, tried first, would win the tie.
  enum class Operand { carry, sign_extended, pushed };
  struct Form {
    Operand operand;
    int add_rule, logic_rule;
    int add_cost, logic_cost;
  };
  const Form forms[] = {
      {Operand::carry, 2706, 2707, 5, 4},
      {Operand::sign_extended, 2708, 2709, 6, 3},
      {Operand::pushed, 2710, 2711, 6, 5},
  };
  for (const Form &f : forms) {
    for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
      for (int operand_cost : {1, MATCH_MAX_COST}) {
        Trees t;
        pcodell_t *value = nullptr;
        switch (f.operand) {
        case Operand::carry:
          value = t.derived({{"wregC", operand_cost}});
          break;
        case Operand::sign_extended:
          value = t.inner(I_C8TO16S, t.derived({{"wreg", operand_cost}}));
          break;
        case Operand::pushed:
          value = t.derived({{"marg16", operand_cost}});
          break;
        }
        pcodell_t *node = t.node(I_cop16A, t.inner(I_IND16RAM16, t.derived({{"pstk_i", 2}})), value);
        node->data.expr.cop = cop;
        label_with(_label_I_cop16A, node);
        bool add = cop == B_ADD;
        int want = 2 + operand_cost + (add ? f.add_cost : f.logic_cost);
        std::string what = std::to_string(f.add_rule) + ": sub " + std::to_string(cop) + " at " +
                           std::to_string(operand_cost);
        EXPECT_EQ(rule(node, "v16stk_i"), add ? f.add_rule : f.logic_rule) << what;
        EXPECT_EQ(cost(node, "v16stk_i"), want < MATCH_MAX_COST ? want : MATCH_MAX_COST) << what;
      }
    }
  }
}

TEST(ExtendedCompound, WideAndFarAddressRules) {
  // A far program-memory address plus a constant costs only its leaves when
  // the operator adds; another operator has no such address at any cost.
  for (uint32_t cop : {B_ADD, B_AND}) {
    Trees t;
    pcodell_t *node = t.node(I_cop24, t.derived({{"prom24", 3}}), lit(t, I_CNST24, 4));
    node->data.expr.cop = cop;
    label_with(_label_I_cop24, node);
    EXPECT_EQ(rule(node, "prom24"), cop == B_ADD ? 2386 : 0) << cop;
    EXPECT_EQ(cost(node, "prom24"), cop == B_ADD ? 3 : MATCH_NO_COST) << cop;
  }
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *left;
    const char *right;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_cop24, I_cop24, "v24ram16", "rv24tblptr", "rv24ram16", 1282, 22},
      {_label_I_cop32, I_cop32, "tmp32", "v32ram16", "tmp32", 1352, 9},
      {_label_I_cop32A, I_cop32A, "rv32tblptr", "v32ram16", "stmt", 2836, 17},
      {_label_I_cop24A, I_cop24A, "rv24fsr0", "v24stk_i", "rv24ram16", 2766, 13},
      {_label_I_ADDFA, I_ADDFA, "rv32tblptr", "marg32", "rv32tblptr", 4331, 27},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = t.node(c.op, t.derived({{c.left, 2}}), t.derived({{c.right, 1}}));
    label_with(c.labeller, node);
    EXPECT_EQ(rule(node, c.goal), c.rule);
    EXPECT_EQ(cost(node, c.goal), 2 + 1 + c.cost) << c.rule;
  }
}

TEST(ExtendedComplements, TheirOwnCostsAndTheSignExtendedByte) {
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *kid;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_COM8, I_COM8, "v8ram16", "wreg_Z", 2977, 2},
      {_label_I_COM16, I_COM16, "rv16tblptr", "rv16stk_i", 3532, 6},
      {_label_I_COM32, I_COM32, "v32ram8", "rv32ram16", 3661, 12},
      {_label_I_COM32, I_COM32, "v32ram8", "rv32ram8", 3663, 8},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = label_with(c.labeller, t.node(c.op, t.derived({{c.kid, 3}})));
    EXPECT_EQ(rule(node, c.goal), c.rule);
    EXPECT_EQ(cost(node, c.goal), 3 + c.cost) << c.rule;
  }
  // 3535 looks through an I_C8TO16S kid to the byte in W; over any other
  // operator it is not tried.
  for (int op : {I_C8TO16S, I_C8TO16U}) {
    Trees t;
    pcodell_t *ext = t.inner(op, t.derived({{"wreg", 1}}));
    pcodell_t *node = label_with(_label_I_COM16, t.node(I_COM16, ext));
    if (op == I_C8TO16S) {
      EXPECT_EQ(rule(node, "rv16stk_i"), 3535);
      EXPECT_EQ(cost(node, "rv16stk_i"), 1 + 5);
    } else {
      EXPECT_EQ(cost(node, "rv16stk_i"), 32767);
    }
  }
}

TEST(ExtendedComplements, AOneBitFieldsComplementKeepsNoOneBitClass) {
  // ~b of a one-bit field is 0xFE or 0xFF, never zero: the rules that would
  // swap the field's set and cleared classes never match, so a kid with only
  // the field's class gives the swapped class no derivation, and its value
  // in W is complemented as any byte.
  struct Row {
    const char *kid;
    const char *swapped;
  };
  const Row rows[] = {
      {"vbitfoneram8", "vnbitfoneram8"},       {"vbitfoneram16", "vnbitfoneram16"},
      {"vnbitfoneram8", "vbitfoneram8"},       {"vnbitfoneram16", "vbitfoneram16"},
      {"rvbitfonefsr0", "rvnbitfonefsr0"},     {"rvnbitfonefsr0", "rvbitfonefsr0"},
      {"rvbitfonetblptr", "rvnbitfonetblptr"}, {"rvnbitfonetblptr", "rvbitfonetblptr"},
  };
  for (const Row &r : rows) {
    Trees t;
    pcodell_t *node = label_with(_label_I_COM8, t.node(I_COM8, t.derived({{r.kid, 2}, {"wreg", 6}})));
    EXPECT_EQ(rule(node, r.swapped), 0) << r.kid;
    EXPECT_EQ(cost(node, r.swapped), MATCH_NO_COST) << r.kid;
    EXPECT_EQ(rule(node, "wreg_Z"), 2974) << r.kid;
    EXPECT_EQ(cost(node, "wreg_Z"), 6 + 1) << r.kid;
  }
}

TEST(ExtendedBitFields, OneBitClassesDropAWiderField) {
  // The one-bit classes of a field at a known place check the width and stop
  // on another, so a wider field has no such class and takes the general one
  // (in program memory there is none: TBLPTR reads it).
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *base;
    const char *one_goal;
    int one_rule;
    const char *any_goal;
    int any_rule; // for the wider field
  };
  const Case cases[] = {
      {_label_I_BITFRAM8, I_BITFRAM8, "vstructram8", "bitfoneram8", 3944, "bitfram8", 3952},
      {_label_I_BITFRAM16, I_BITFRAM16, "vstructram16", "bitfoneram16", 3945, "bitfram16", 3953},
      {_label_I_BITFRAM16, I_BITFRAM16, "vstructstk_i", "bitfonestk_i", 3955, "bitfstk_i", 3954},
      {_label_I_BITFROM16, I_BITFROM16, "vstructrom16", "bitfonerom16", 3946, "bitfrom16", 0},
      {_label_I_BITFROM24, I_BITFROM24, "vstructrom24", "bitfonerom24", 3947, "bitfrom24", 0},
  };
  for (const Case &c : cases) {
    for (uint32_t width : {1u, 3u}) {
      Trees t;
      pcodell_t *node = t.node(c.op, t.derived({{c.base, 2}}));
      node->data.expr.member.bit_size = width;
      label_with(c.labeller, node);
      bool one = width == 1;
      EXPECT_EQ(rule(node, c.one_goal), one ? c.one_rule : 0) << c.one_rule << " width " << width;
      EXPECT_EQ(cost(node, c.one_goal), one ? 2 : MATCH_NO_COST) << c.one_rule << " width " << width;
      if (!one) {
        EXPECT_EQ(rule(node, c.any_goal), c.any_rule) << c.any_goal;
        EXPECT_EQ(cost(node, c.any_goal), c.any_rule ? 2 : MATCH_NO_COST) << c.any_goal;
      }
    }
  }
  // A one-bit field: bitfram16 comes at the same cost from the chain rule
  // "bitfram16: bitfoneram16", so 3953 is not recorded.
  Trees t;
  pcodell_t *node = t.node(I_BITFRAM16, t.derived({{"vstructram16", 2}}));
  node->data.expr.member.bit_size = 1;
  label_with(_label_I_BITFRAM16, node);
  EXPECT_EQ(rule(node, "bitfram16"), 3931);
  EXPECT_EQ(cost(node, "bitfram16"), 2);
}

TEST(ExtendedBitFields, OneBitFieldsThroughAPointerDropAWiderField) {
  // Through FSR0 or TBLPTR the one-bit class checks the width and stops on
  // another, so a wider field has no such class at all; FSR0 pays for the
  // member offset it steps over.
  struct Case {
    int (*labeller)(pcodell_t *);
    int ind_op;
    int bitf_op;
    const char *base;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_IND8RAM8, I_IND8RAM8, I_BITFRAM8, "rvstructfsr0", "rvbitfonefsr0", 3948, 3},
      {_label_I_IND8RAM16, I_IND8RAM16, I_BITFRAM16, "rvstructfsr0", "rvbitfonefsr0", 3949, 3},
      {_label_I_IND8ROM16, I_IND8ROM16, I_BITFROM16, "rvstructtblptr", "rvbitfonetblptr", 3950, 2},
      {_label_I_IND8ROM24, I_IND8ROM24, I_BITFROM24, "rvstructtblptr", "rvbitfonetblptr", 3951, 3},
  };
  for (const Case &c : cases) {
    for (uint32_t width : {1u, 2u}) {
      Trees t;
      pcodell_t *field = t.inner(c.bitf_op, t.derived({{c.base, 4}}));
      field->data.expr.member.bit_size = width;
      field->data.expr.member.offset = 3;
      pcodell_t *ind = label_with(c.labeller, t.node(c.ind_op, field));
      EXPECT_EQ(rule(ind, c.goal), width == 1 ? c.rule : 0) << c.rule << " width " << width;
      EXPECT_EQ(cost(ind, c.goal), width == 1 ? 4 + c.cost : MATCH_NO_COST) << c.rule << " width " << width;
    }
  }
}

TEST(ExtendedSwitches, PointerOperandsAreCheapOnlyForOneCase) {
  switch_case_t second = {2, nullptr, nullptr};
  switch_case_t first = {1, nullptr, nullptr};
  switch_record_t record = {};
  struct Case {
    int cases;
    int cost;
  };
  for (const Case &c : {Case{1, 6}, Case{2, 1000}, Case{0, 1000}}) {
    first.next = c.cases == 2 ? &second : nullptr;
    record.cases = c.cases == 0 ? nullptr : &first;
    Trees t;
    pcodell_t *node = t.node(I_SWITCH16, t.derived({{"rv16fsr0", 3}}));
    node->data.sw.info = &record;
    label_with(_label_I_SWITCH16, node);
    EXPECT_EQ(rule(node, "stmt"), 4075) << c.cases;
    EXPECT_EQ(cost(node, "stmt"), 3 + c.cost) << c.cases;
  }
  // A cheaper derivation of the value wins over the penalised rule.
  first.next = &second;
  record.cases = &first;
  Trees t;
  pcodell_t *node = t.node(I_SWITCH32, t.derived({{"rv32tblptr", 3}, {"v32ram16", 4}}));
  node->data.sw.info = &record;
  label_with(_label_I_SWITCH32, node);
  EXPECT_EQ(rule(node, "stmt"), 4083);
  EXPECT_EQ(cost(node, "stmt"), 4 + 16);
}

} // namespace
