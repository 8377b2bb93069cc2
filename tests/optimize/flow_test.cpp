// The control-flow passes on hand-built functions: branch clean-up on the
// list, the peephole patterns of a block, straightening, tail merging,
// conditional branches over a lone jump and unreachable blocks. Every pass
// on blocks is followed by the block-graph checker, and a function that a
// pass changed runs the same in the simulator from random states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "optimize/optkr_branch.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_loop.h"
#include "optimize/optkr_passes.h"
#include "optimize/optkr_real.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;
using block_pass = int (*)(basic_block *, int32_t *);

class FlowTest : public OptTest {
protected:
  // Builds the blocks of `first`, calls `pass` on them once, checks the
  // graph and joins the blocks back; returns the pass's report.
  int once(ocode *first, block_pass pass) {
    basic_block *blocks = s_calculate_basic_blocks(first, &counter_);
    EXPECT_EQ(check_block_graph(blocks), lines{});
    int report = pass(blocks, &counter_);
    EXPECT_EQ(check_block_graph(blocks), lines{});
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    return report;
  }

  // The function's instructions and branches, with each branch's target
  // given as the instruction it reaches.
  static lines code(const ocode *first) {
    lines out;
    for (const ocode *oc = first; oc; oc = oc->next) {
      if (oc->type == OC_INST) {
        out.push_back(inst_print(oc->data.inst.ins));
      } else if (oc->type >= OC_BRANCH && oc->type <= OC_BTFBC) {
        static const char *const kinds[] = {"bra",  "bz", "bnz", "bc",    "bnc",  "bov",
                                            "bnov", "bn", "bnn", "btfbs", "btfbc"};
        const ocode *t = s_get_real_instruction(opt_get_branch_target(oc));
        std::string target = t->type == OC_EFUNCT ? std::string("end")
                             : t->type == OC_INST ? std::string(inst_print(t->data.inst.ins))
                                                  : "branch";
        out.push_back(std::string(kinds[oc->type - OC_BRANCH]) + " -> " + target);
      }
    }
    return out;
  }

  static ocode *movf(symbol_t *s) { return op(ikr_opWF(MOVF, s, 0, 0)); }
  static ocode *movlw(int k) { return op(ikr_MOVLW(k)); }
  static ocode *movwf(symbol_t *s) { return op(ikr_MOVWF(s, 0)); }
  static ocode *ret() { return op(ikr_RETURN(0)); }

  int32_t counter_ = 1;
};

// Branch clean-up on the list.

TEST_F(FlowTest, AConditionalBranchBeforeAJumpToTheSamePlaceGoesUncounted) {
  ocode *l = label();
  ocode *first = function("f", {movf(a_), branch(OC_BZ, l), branch(OC_BRANCH, l), movlw(1), l, movwf(b_), ret()});
  EXPECT_EQ(s_branch_optimizations(first), 0);
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bra -> movwf b, 0", "movlw 1", "movwf b, 0", "return 0"}));
  // Only the branch clean-up runs: nothing it did starts a second iteration.
  for (int *flag :
       {&do_code_straightening, &do_tail_merging, &do_unreachable_code_removal, &do_copy_propagation,
        &do_redundant_store_elimination, &do_dead_code_removal, &do_banking_optimizations, &do_wreg_tracking})
    *flag = 0;
  fresh();
  ocode *l2 = label();
  first = function("f", {movf(a_), branch(OC_BZ, l2), branch(OC_BRANCH, l2), movlw(1), l2, movwf(b_), ret()});
  EXPECT_EQ(s_optimize_function(first, cfg_current()), 1);
}

TEST_F(FlowTest, ConditionalBranchesThreadOnlyThroughTheSameTest) {
  struct Case {
    const char *name;
    int32_t first, second; // kinds
    bool second_byte_b;    // bit tests: the second test's byte is b, not a
    int32_t second_bit;
    bool threaded;
  } cases[] = {
      {"bz to bz", OC_BZ, OC_BZ, false, 0, true},
      {"bnz to bz", OC_BNZ, OC_BZ, false, 0, false},
      {"bc to bnc", OC_BC, OC_BNC, false, 0, false},
      {"same bit", OC_BTFBS, OC_BTFBS, false, 3, true},
      {"other bit", OC_BTFBS, OC_BTFBS, false, 4, false},
      {"other byte", OC_BTFBS, OC_BTFBS, true, 3, false},
      {"opposite test", OC_BTFBS, OC_BTFBC, false, 3, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *l1 = label(), *l2 = label();
    ocode *b1 = branch(k.first, l1), *b2 = branch(k.second, l2);
    for (ocode *b : {b1, b2}) {
      auto &src = b->data.branch.data;
#if KR_EXTENDED_MODE
      src.src_type = SRC_SYM;
#endif
      src.sym = b == b1 || !k.second_byte_b ? a_ : b_;
      src.bit = b == b1 ? 3 : k.second_bit;
    }
    ocode *first = function("f", {movf(a_), b1, movlw(1), l1, b2, movlw(2), l2, movwf(b_), ret()});
    EXPECT_EQ(s_branch_optimizations(first), k.threaded ? 1 : 0);
    ocode *target = s_get_real_instruction(opt_get_branch_target(b1));
    EXPECT_EQ(target == b2, !k.threaded);
    EXPECT_EQ(b1->type, k.first);
  }
}

TEST_F(FlowTest, BranchesToTheNextInstructionOrToAJumpOrAReturn) {
  struct Case {
    const char *name;
    int32_t kind; // the branch examined, to the element `to`
    int to;       // 0: the next instruction, 1: a jump to b's store, 2 ... : a return
    lines want;
  } cases[] = {
      {"bz to the next instruction",
       OC_BZ,
       0,
       {"movf a, 0, 0", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bra to the next instruction",
       OC_BRANCH,
       0,
       {"movf a, 0, 0", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bz to a jump",
       OC_BZ,
       1,
       {"movf a, 0, 0", "bz -> movwf b, 0", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bra to return",
       OC_BRANCH,
       2,
       {"movf a, 0, 0", "return 0", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bra to retlw",
       OC_BRANCH,
       3,
       {"movf a, 0, 0", "retlw 5", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bra to retfie",
       OC_BRANCH,
       4,
       {"movf a, 0, 0", "retfie 1", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
      {"bz to return stays",
       OC_BZ,
       2,
       {"movf a, 0, 0", "bz -> return 0", "movlw 1", "movwf b, 0", "return 0", "retlw 5", "retfie 1"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *next = label(), *jump = label(), *store = label(), *r = label(), *rl = label(), *rf = label();
    ocode *targets[] = {next, jump, r, rl, rf};
    // The jump at `jump` is itself reached by nothing and is not looked at
    // before the branch examined.
    ocode *first = function("f",
                            {movf(a_), branch(k.kind, targets[k.to]), next, movlw(1), store, movwf(b_), r, ret(),
                             rl, op(ikr_RETLW(5)), rf, op(ikr_RETFIE(1)), jump, branch(OC_BRANCH, store)});
    ocode_enumerate(first);
    int changed = s_branch_optimizations(first);
    lines got = code(first);
    // The jump at the end goes to the store in every case.
    ASSERT_EQ(got.back(), "bra -> movwf b, 0");
    got.pop_back();
    EXPECT_EQ(got, k.want);
    EXPECT_EQ(changed, k.name == std::string("bz to return stays") ? 0 : 1);
  }
}

TEST_F(FlowTest, ABranchToItselfIsNotFollowed) {
  ocode *loop = label(), *l = label();
  ocode *self = branch(OC_BRANCH, loop);
  ocode *first = function("f", {movf(a_), branch(OC_BZ, l), loop, self, l, ret()});
  ocode_enumerate(first);
  EXPECT_EQ(s_branch_optimizations(first), 0);
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bz -> return 0", "bra -> branch", "return 0"}));
}

TEST_F(FlowTest, RepeatedRoundsOverTheBranchesAloneMatchRoundsOverTheList) {
  // Chains that take several rounds to settle, with branches that go in
  // the rounds (to the next instruction, a test before a jump to the same
  // place) and a jump that becomes a return: the rounds that visit only the
  // branches the last one left must report and leave the same as rounds
  // that walk the whole list.
  auto make = [this](const char *name) {
    ocode *l1 = label(), *l2 = label(), *l3 = label(), *r = label(), *n = label(), *s = label();
    return function(name, {movf(a_),
                           branch(OC_BRANCH, l1),
                           movlw(1),
                           branch(OC_BZ, l2),
                           branch(OC_BRANCH, l2),
                           branch(OC_BNZ, n),
                           n,
                           movwf(b_),
                           l1,
                           branch(OC_BRANCH, l2),
                           movlw(2),
                           l2,
                           branch(OC_BRANCH, l3),
                           movlw(3),
                           branch(OC_BZ, s),
                           s,
                           l3,
                           branch(OC_BRANCH, r),
                           movlw(4),
                           r,
                           ret()});
  };
  auto rounds = [](ocode *first, bool branches_alone) {
    std::vector<int> reports;
    opt_real_finder finder;
    opt_branch_list branches;
    opt_real_finder_number(finder, first);
    for (int round = 0; round < 20; round++) {
      int report = branches_alone ? s_branch_optimizations(first, finder, &branches)
                                  : s_branch_optimizations(first, finder);
      reports.push_back(report);
      if (!report)
        break;
    }
    return reports;
  };
  ocode *walked = make("f");
  std::vector<int> walked_reports = rounds(walked, false);
  ocode *visited = make("g");
  std::vector<int> visited_reports = rounds(visited, true);
  EXPECT_GE(walked_reports.size(), 3u); // the case needs repeated rounds
  EXPECT_EQ(visited_reports, walked_reports);
  // The functions are chained: f's code is followed by g's.
  lines walked_code = code(walked), visited_code = code(visited);
  ASSERT_EQ(walked_code.size(), 2 * visited_code.size());
  walked_code.resize(visited_code.size());
  EXPECT_EQ(visited_code, walked_code);
  EXPECT_EQ(walked_code, (lines{"movf a, 0, 0", "return 0", "movlw 1", "return 0", "movwf b, 0", "return 0",
                                "movlw 2", "return 0", "movlw 3", "return 0", "movlw 4", "return 0"}));
}

// Comparing instructions.

TEST_F(FlowTest, InstructionsCompareByOpcodeOperandsAndBranchTarget) {
  ocode *l = label(), *m = label();
  ocode *items[] = {op(ikr_MOVFF(a_, 0)),
                    op(ikr_MOVFF2(a_, 0, b_, 0)),
                    op(ikr_MOVFF2(a_, 0, c_, 0)),
                    movlw(3),
                    movlw(4),
                    op(ikr_LADDRL(a_, 0)),
                    op(ikr_LADDRH(a_, 0)),
                    op(ikr_LADDRL(a_, 1)),
                    branch(OC_BZ, l),
                    branch(OC_BZ, m),
                    branch(OC_BNZ, l),
                    branch(OC_BRANCH, l)};
  function("f", {movf(a_), l, movlw(1), m, ret()});
  for (size_t i = 0; i < std::size(items); i++)
    for (size_t j = 0; j < std::size(items); j++) {
      SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
      EXPECT_EQ(opt_compare_instructions(items[i], items[j]), i == j ? 0 : 1);
    }
  // Equal copies, and two labels before the same instruction.
  ocode *l2 = label();
  l->next = l2;
  l2->prev = l;
  EXPECT_EQ(opt_compare_instructions(op(ikr_MOVFF2(a_, 0, b_, 0)), items[1]), 0);
  EXPECT_EQ(opt_compare_instructions(branch(OC_BZ, l), items[8]), 0);
  EXPECT_DEATH(opt_compare_instructions(items[0], l), "Internal compiler error");
  EXPECT_DEATH(opt_compare_instructions(branch(OC_BTFBS, l), branch(OC_BTFBS, l)), "Internal compiler error");
}

// Peephole.

class PeepholeTest : public FlowTest {
protected:
  // The code of a one-block function after the peephole patterns.
  lines peephole(std::initializer_list<ocode *> body) {
    ocode *first = function("f", body);
    lines before = outcomes(first);
    once(first, [](basic_block *blocks, int32_t *) {
      for (basic_block *b = blocks; b; b = b->next)
        EXPECT_EQ(s_peephole_optimizations(b), 0);
      return 0;
    });
    EXPECT_EQ(outcomes(first), before);
    return code(first);
  }
};

TEST_F(PeepholeTest, MovffToWregBecomesMovfOnlyInTheAccessBankAndWithTheFlagsDead) {
  EXPECT_EQ(peephole(
                {op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, WREGsym, 0)), op(ikr_opWF(ADDWF, b_, 0, 1)), ret()}),
            (lines{"movf a, 0, 0", "addwf b, 1, 0", "return 0"}));
  fresh();
  lines before_bz = peephole(
      {op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, WREGsym, 0)), op(ikr_CLRF(c_, 0)), ret()});
  EXPECT_EQ(before_bz.front(), "movf a, 0, 0"); // CLRF sets Z but not N: a return ends the scan
  // Flags read, or not known to be dead, before anything sets them again.
  struct Case {
    const char *name;
    bool banked;
    int follow; // 0 a BZ, 1 a read of STATUS, 2 a jump, 3 ADDWF
  } cases[] = {{"before a bz", false, 0},
               {"before a read of STATUS", false, 1},
               {"at the end of the block", false, 2},
               {"banked", true, 3}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    symbol_t *x = k.banked ? d_ : a_;
    ocode *l = label();
    ocode *follow[] = {branch(OC_BZ, l), op(ikr_MOVFF(STATUSsym, 0)), branch(OC_BRANCH, l),
                       op(ikr_opWF(ADDWF, b_, 0, 1))};
    std::initializer_list<ocode *> tail2 = {op(ikr_MOVFF2(STATUSsym, 0, c_, 0)), l, ret()};
    ocode *body = objAppend(op(ikr_MOVFF(x, 0)), op(ikr_MOVFF2(x, 0, WREGsym, 0)));
    body = objAppend(body, follow[k.follow]);
    if (k.follow == 1)
      for (ocode *oc : tail2)
        body = objAppend(body, oc);
    else
      body = objAppend(objAppend(objAppend(body, movlw(0)), l), ret());
    lines got = peephole({body});
    EXPECT_EQ(got.front(), std::string("movff ") + x->name) << testing::PrintToString(got);
  }
}

TEST_F(PeepholeTest, MovffFromWregMovesToItselfAndConstantReturns) {
  EXPECT_EQ(peephole({movlw(9), op(ikr_MOVFF(WREGsym, 0)), op(ikr_MOVFF2(WREGsym, 0, b_, 0)),
                      op(ikr_MOVFF(WREGsym, 0)), op(ikr_MOVFF2(WREGsym, 0, d_, 0)), ret()}),
            (lines{"movlw 9", "movwf b, 0", "movff WREG", "word2 d", "return 0"}));
  fresh();
  EXPECT_EQ(peephole({op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, a_, 0)), movlw(5), ret()}), (lines{"retlw 5"}));
  fresh();
  // A fast return, a relocated address byte, and an element between stay.
  EXPECT_EQ(peephole({movf(a_), op(ikr_MOVLW(5)), op(ikr_RETURN(1))}),
            (lines{"movf a, 0, 0", "movlw 5", "return 1"}));
  fresh();
  lines kept = peephole({op(ikr_LADDRL(a_, 0)), ret()});
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.back(), "return 0");
}

TEST_F(PeepholeTest, VolatileAndPinnedMovesStay) {
  type_t *vtype = type_create();
  *vtype = *a_->data.var.type;
  vtype->is_volatile = 1;
  symbol_t *v = sym_create_symbol("v", vtype, EXTERNAL_LINKAGE, NO_SCLASS);
  sym_declare_symbol(v, 1, 1, "t.c");
  ocode *pinned = op(ikr_MOVFF(a_, 0));
  pinned->pinned = 1;
  ocode *first = function("f", {op(ikr_MOVFF(POSTINC0sym, 0)), op(ikr_MOVFF2(POSTINC0sym, 0, POSTINC0sym, 0)),
                                op(ikr_MOVFF(v, 0)), op(ikr_MOVFF2(v, 0, v, 0)), pinned,
                                op(ikr_MOVFF2(a_, 0, WREGsym, 0)), op(ikr_opWF(ADDWF, b_, 0, 1)), ret()});
  once(first, [](basic_block *blocks, int32_t *) {
    for (basic_block *b = blocks; b; b = b->next)
      s_peephole_optimizations(b);
    return 0;
  });
  EXPECT_EQ(code(first), (lines{"movff POSTINC0", "word2 POSTINC0", "movff v", "word2 v", "movff a", "word2 WREG",
                                "addwf b, 1, 0", "return 0"}));
}

// Straightening.

TEST_F(FlowTest, StraighteningJoinsAJumpToABlockOnlyItReaches) {
  // movf a; bz L1; movlw 1; bra L2; L3: movwf c; return
  // L1: movlw 2; bra L3        (the block of L3 has two predecessors)
  // L2: movwf b; bra L3        (reached from one jump: joined to it)
  ocode *l1 = label(), *l2 = label(), *l3 = label();
  ocode *first = function("f",
                          {movf(a_), branch(OC_BZ, l1), movlw(1), branch(OC_BRANCH, l2), l3, movwf(c_), ret(), l1,
                           movlw(2), branch(OC_BRANCH, l3), l2, movwf(b_), branch(OC_BRANCH, l3)});
  lines before = outcomes(first);
  EXPECT_EQ(once(first, s_straighten), 1);
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bz -> movlw 2", "movlw 1", "movwf b, 0", "bra -> movwf c, 0",
                                "movwf c, 0", "return 0", "movlw 2", "bra -> movwf c, 0"}));
  EXPECT_EQ(outcomes(first), before);
}

TEST_F(FlowTest, StraighteningIntoAConditionalBranchKeepsItsFallThroughAsANewJump) {
  // bra L1; L2: movwf c; return; L1: movf a; bz L2; (F:) movlw 7; movwf b; return
  for (bool target_is_next : {false, true}) {
    SCOPED_TRACE(target_is_next);
    fresh();
    ocode *l1 = label(), *l2 = label(), *lf = label();
    ocode *first = function("f", {movlw(3), branch(OC_BRANCH, l1), l2, movwf(c_), ret(), l1, movf(a_),
                                  branch(OC_BZ, target_is_next ? lf : l2), lf, movlw(7), movwf(b_), ret()});
    lines before = outcomes(first);
    basic_block *blocks = s_calculate_basic_blocks(first, &counter_);
    int32_t numbered = counter_;
    EXPECT_EQ(s_straighten(blocks, &counter_), 1);
    EXPECT_EQ(check_block_graph(blocks), lines{});
    EXPECT_EQ(counter_, numbered + 1); // the new block
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    EXPECT_EQ(code(first),
              (lines{"movlw 3", "movf a, 0, 0", target_is_next ? "bz -> movlw 7" : "bz -> movwf c, 0",
                     "bra -> movlw 7", "movwf c, 0", "return 0", "movlw 7", "movwf b, 0", "return 0"}));
    EXPECT_EQ(outcomes(first), before);
  }
}

TEST_F(FlowTest, StraighteningStopsAtABlockEndingInAReturn) {
  // bra L1; L2: movlw 2; bra L3; L1: movwf b; return; L3: movwf c; return
  ocode *l1 = label(), *l2 = label(), *l3 = label();
  ocode *first = function("f", {branch(OC_BRANCH, l1), l2, movlw(2), branch(OC_BRANCH, l3), l1, movwf(b_), ret(),
                                l3, movwf(c_), ret()});
  EXPECT_EQ(once(first, s_straighten), 0);
  // The later jump to L3 (reached only from L2's block) was not looked at.
  EXPECT_EQ(code(first), (lines{"bra -> movwf b, 0", "movlw 2", "bra -> movwf c, 0", "movwf b, 0", "return 0",
                                "movwf c, 0", "return 0"}));
}

TEST_F(FlowTest, StraighteningLeavesATargetWithOtherPredecessorsOrALoop) {
  // A loop: T (the conditional block) is also B's predecessor.
  ocode *lt = label(), *lb = label();
  ocode *first = function("f", {movlw(0), lb, op(ikr_opWF(INCF, c_, 0, 1)), branch(OC_BRANCH, lt), lt,
                                op(ikr_opWF(DECF, a_, 0, 1)), branch(OC_BNZ, lb), ret()});
  lines before = outcomes(first);
  EXPECT_EQ(once(first, s_straighten), 0);
  EXPECT_EQ(outcomes(first), before);
}

TEST_F(FlowTest, StraighteningTurnsNoDeadLoopRoundButJoinsALoopEnteredFromOutside) {
  // incf c; (bra L5 or return); L3: movf a; bz L4; L5: decf a; bz L4; bra L3; L4: return
  // Behind the return the three blocks of L3, L5 and the jump form a cycle
  // with one predecessor each: joining L3's block to the jump would only
  // turn it round, for ever. Entered at L5 from outside, the jump takes
  // L3's block once and straightening ends there.
  for (bool entered : {false, true}) {
    SCOPED_TRACE(entered);
    fresh();
    ocode *l3 = label(), *l4 = label(), *l5 = label();
    ocode *first = function("f", {op(ikr_opWF(INCF, c_, 0, 1)), entered ? branch(OC_BRANCH, l5) : ret(), l3,
                                  movf(a_), branch(OC_BZ, l4), l5, op(ikr_opWF(DECF, a_, 0, 1)),
                                  branch(OC_BZ, l4), branch(OC_BRANCH, l3), l4, ret()});
    lines before = outcomes(first), code_before = code(first);
    ASSERT_EQ(once(first, s_straighten), entered ? 1 : 0);
    if (entered)
      EXPECT_EQ(once(first, s_straighten), 0);
    else
      EXPECT_EQ(code(first), code_before);
    EXPECT_EQ(outcomes(first), before);
    // The whole loop over the function ends.
    EXPECT_LE(s_optimize_function(first, cfg_current()), OPT_MAX_ITERATIONS);
    EXPECT_EQ(outcomes(first), before);
  }
}

// Tail merging.

TEST_F(FlowTest, TwoBlocksWithTheSameThreeLastInstructionsKeepThemOnce) {
  // movf a; bz L1; movlw 1; movwf b; incf c; clrf a; bra L2
  // L1: movlw 2; movwf b; incf c; clrf a; bra L2
  // L2: return
  auto tail = [this] {
    return objAppend(objAppend(movwf(b_), op(ikr_opWF(INCF, c_, 0, 1))), op(ikr_CLRF(a_, 0)));
  };
  ocode *l1 = label(), *l2 = label();
  ocode *first = function("f", {movf(a_), branch(OC_BZ, l1), movlw(1), tail(), branch(OC_BRANCH, l2), l1,
                                movlw(2), tail(), branch(OC_BRANCH, l2), l2, ret()});
  lines before = outcomes(first);
  int32_t start = counter_;
  EXPECT_EQ(once(first, s_tail_merging), 1);
  EXPECT_GT(counter_, start);
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bz -> movlw 2", "movlw 1", "bra -> movwf b, 0", "movlw 2",
                                "movwf b, 0", "incf c, 1, 0", "clrf a, 0", "bra -> return 0", "return 0"}));
  EXPECT_EQ(outcomes(first), before);
}

TEST_F(FlowTest, TailMergingOfTheThenPartAndAWholeBlockAndOfReturns) {
  struct Case {
    const char *name;
    bool returns; // both parts end in a return, else the else-part falls through
    bool whole;   // the else-part is all tail
    lines want;
  } cases[] = {
      {"fall through, split",
       false,
       false,
       {"movf a, 0, 0", "bz -> movlw 2", "movlw 1", "bra -> movwf b, 0", "movlw 2", "movwf b, 0", "clrf a, 0",
        "return 0"}},
      {"fall through, whole",
       false,
       true,
       {"movf a, 0, 0", "bz -> movwf b, 0", "movlw 1", "bra -> movwf b, 0", "movwf b, 0", "clrf a, 0",
        "return 0"}},
      {"returns, split",
       true,
       false,
       {"movf a, 0, 0", "bz -> movlw 2", "movlw 1", "bra -> movwf b, 0", "movlw 2", "movwf b, 0", "clrf a, 0",
        "return 0", "return 0"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *l1 = label(), *l2 = label();
    // then: movlw 1; movwf b; clrf a; (bra L2 | return)
    // else: [movlw 2;] movwf b; clrf a; [return]
    ocode *then_end = k.returns ? ret() : branch(OC_BRANCH, l2);
    ocode *else_part = k.whole ? movwf(b_) : objAppend(movlw(2), movwf(b_));
    else_part = objAppend(else_part, op(ikr_CLRF(a_, 0)));
    if (k.returns)
      else_part = objAppend(else_part, ret());
    ocode *first = function("f", {movf(a_), branch(OC_BZ, l1), movlw(1), movwf(b_), op(ikr_CLRF(a_, 0)), then_end,
                                  l1, else_part, l2, ret()});
    lines before = outcomes(first);
    EXPECT_EQ(once(first, s_tail_merging), 1);
    EXPECT_EQ(code(first), k.want);
    EXPECT_EQ(outcomes(first), before);
  }
}

TEST_F(FlowTest, TailMergingLeavesDifferentTailsPinnedElementsAndHalvesOfTwoWordInstructions) {
  struct Case {
    const char *name;
    int variant;
  } cases[] = {{"different last instructions", 0},
               {"a pinned instruction", 1},
               {"different first words", 2},
               {"single elements", 3},
               {"a volatile read beside a plain one", 4}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *l1 = label(), *l2 = label();
    ocode *then_part, *else_part;
    switch (k.variant) {
    case 0:
      then_part = objAppend(movwf(b_), op(ikr_CLRF(a_, 0)));
      else_part = objAppend(movwf(b_), op(ikr_CLRF(c_, 0)));
      break;
    case 1:
      then_part = objAppend(movlw(1), movwf(b_));
      else_part = objAppend(movlw(2), movwf(b_));
      else_part->next->pinned = 1;
      break;
    case 2:
      // MOVFF a, c and MOVFF b, c share only their second word.
      then_part = objAppend(op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, c_, 0)));
      else_part = objAppend(op(ikr_MOVFF(b_, 0)), op(ikr_MOVFF2(b_, 0, c_, 0)));
      break;
    case 4:
      then_part = objAppend(movlw(1), movf(c_));
      else_part = objAppend(movlw(2), movf(c_));
      else_part->next->volatile_read = 1;
      break;
    default:
      then_part = nullptr;
      else_part = movwf(b_);
      break;
    }
    ocode *first = then_part ? function("f", {movf(a_), branch(OC_BZ, l1), then_part, branch(OC_BRANCH, l2), l1,
                                              else_part, l2, ret()})
                             : function("f", {movf(a_), branch(OC_BZ, l1), branch(OC_BRANCH, l2), l1, else_part,
                                              l2, ret()});
    lines before = code(first);
    EXPECT_EQ(once(first, s_tail_merging), 0);
    EXPECT_EQ(code(first), before);
  }
}

TEST_F(FlowTest, TailMergingSearchesPastDifferentTailsAndStopsWhereABlockGivesUp) {
  // Four blocks jump to L: the first and the last end in the same
  // movwf b, the second in another instruction; in one case a block of a
  // lone jump stands between them, which ends the first block's search.
  struct Case {
    const char *name;
    bool lone_jump;
    int changed;
  } cases[] = {{"a different tail is passed over", false, 1}, {"a lone jump ends the search", true, 0}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *l1 = label(), *l2 = label(), *l3 = label(), *l = label();
    ocode *head = objAppend(objAppend(movf(a_), branch(OC_BZ, l1)), objAppend(movlw(1), movwf(b_)));
    head = objAppend(objAppend(head, branch(OC_BRANCH, l)), objAppend(l1, movf(c_)));
    head = objAppend(objAppend(head, branch(OC_BZ, l2)), objAppend(movlw(2), op(ikr_CLRF(a_, 0))));
    head = objAppend(objAppend(head, branch(OC_BRANCH, l)), l2);
    if (k.lone_jump)
      head = objAppend(objAppend(head, movf(c_)), objAppend(branch(OC_BZ, l3), branch(OC_BRANCH, l)));
    ocode *first = function("f", {head, l3, movlw(3), movwf(b_), branch(OC_BRANCH, l), l, ret()});
    lines before = code(first), behaviour = outcomes(first);
    EXPECT_EQ(once(first, s_tail_merging), k.changed);
    if (k.changed == 0)
      EXPECT_EQ(code(first), before);
    else
      EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bz -> movf c, 0, 0", "movlw 1", "bra -> movwf b, 0",
                                    "movf c, 0, 0", "bz -> movlw 3", "movlw 2", "clrf a, 0", "bra -> return 0",
                                    "movlw 3", "movwf b, 0", "bra -> return 0", "return 0"}));
    EXPECT_EQ(outcomes(first), behaviour);
  }
}

TEST_F(FlowTest, ABlockMadeByAMergeMergesAgainWithALaterPartnerInThePass) {
  // Three blocks end in movwf b; clrf a; bra L: the first two share that
  // tail in a block of its own, which the third then reaches too.
  auto tail = [this](ocode *l) {
    return objAppend(objAppend(movwf(b_), op(ikr_CLRF(a_, 0))), branch(OC_BRANCH, l));
  };
  ocode *l1 = label(), *l2 = label(), *l = label();
  ocode *head = objAppend(objAppend(movf(a_), branch(OC_BZ, l1)), objAppend(movlw(1), tail(l)));
  head = objAppend(objAppend(head, l1), objAppend(movf(c_), branch(OC_BZ, l2)));
  head = objAppend(head, objAppend(movlw(2), tail(l)));
  ocode *first = function("f", {head, l2, movlw(3), tail(l), l, ret()});
  lines behaviour = outcomes(first);
  EXPECT_EQ(once(first, s_tail_merging), 1);
  // The made block is all tail: it becomes a lone jump into the third one.
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bz -> movf c, 0, 0", "movlw 1", "bra -> branch", "movf c, 0, 0",
                                "bz -> movlw 3", "movlw 2", "bra -> movwf b, 0", "movlw 3", "movwf b, 0",
                                "clrf a, 0", "bra -> return 0", "return 0"}));
  EXPECT_EQ(outcomes(first), behaviour);
}

// A conditional branch over a lone jump.

TEST_F(FlowTest, AConditionalBranchOverALoneJumpIsInverted) {
  // movf a; bz L2; bra L3; L2: movlw 1; movwf b; L3: return
  ocode *l2 = label(), *l3 = label();
  ocode *first = function("f", {movf(a_), branch(OC_BZ, l2), branch(OC_BRANCH, l3), l2, movlw(1), movwf(b_), l3,
                                ret()});
  lines before = outcomes(first);
  EXPECT_EQ(once(first, [](basic_block *blocks, int32_t *) { return s_block_branch_optimizations(blocks); }), 1);
  EXPECT_EQ(code(first), (lines{"movf a, 0, 0", "bnz -> return 0", "movlw 1", "movwf b, 0", "return 0"}));
  EXPECT_EQ(outcomes(first), before);
  // Every pair of conditions swaps.
  const int32_t pairs[][2] = {
      {OC_BZ, OC_BNZ}, {OC_BC, OC_BNC}, {OC_BOV, OC_BNOV}, {OC_BN, OC_BNN}, {OC_BTFBS, OC_BTFBC}};
  for (const auto &pair : pairs)
    for (int side = 0; side < 2; side++) {
      fresh();
      ocode *m2 = label(), *m3 = label();
      ocode *cond = branch(pair[side], m2);
#if KR_EXTENDED_MODE
      cond->data.branch.data.src_type = SRC_SYM;
#endif
      cond->data.branch.data.sym = a_;
      ocode *f = function("f", {movf(a_), cond, branch(OC_BRANCH, m3), m2, movlw(1), m3, ret()});
      EXPECT_EQ(once(f, [](basic_block *blocks, int32_t *) { return s_block_branch_optimizations(blocks); }), 1);
      EXPECT_EQ(cond->type, pair[1 - side]);
    }
}

TEST_F(FlowTest, AJumpReachedFromElsewhereOrNotAloneStays) {
  for (int variant = 0; variant < 2; variant++) {
    SCOPED_TRACE(variant);
    fresh();
    ocode *l2 = label(), *l3 = label(), *lj = label();
    ocode *first = variant == 0 ? function("f", {movf(a_), branch(OC_BZ, l2), lj, branch(OC_BRANCH, l3), l2,
                                                 movlw(1), branch(OC_BNZ, lj), l3, ret()})
                                : function("f", {movf(a_), branch(OC_BZ, l2), movlw(2), branch(OC_BRANCH, l3), l2,
                                                 movlw(1), l3, ret()});
    lines before = code(first);
    EXPECT_EQ(once(first, [](basic_block *blocks, int32_t *) { return s_block_branch_optimizations(blocks); }),
              0);
    EXPECT_EQ(code(first), before);
  }
}

// Unreachable blocks.

TEST_F(FlowTest, UnreachableBlocksGoButTheEntryExitAndPinnedOnesStay) {
  // return; movlw 1 (unreachable); movlw 2 (unreachable, pinned); movlw 3 (unreachable)
  ocode *pinned = movlw(2);
  pinned->pinned = 1;
  ocode *l = label();
  ocode *first = function("f", {movf(a_), branch(OC_BRANCH, l), movlw(1), ret(), pinned, ret(), l, movwf(b_),
                                ret(), movlw(3), movwf(c_), ret()});
  EXPECT_EQ(once(first, [](basic_block *blocks, int32_t *) { return s_unreachable_code_removal(blocks); }), 1);
  EXPECT_EQ(code(first),
            (lines{"movf a, 0, 0", "bra -> movwf b, 0", "movlw 2", "return 0", "movwf b, 0", "return 0"}));
  EXPECT_EQ(once(first, [](basic_block *blocks, int32_t *) { return s_unreachable_code_removal(blocks); }), 0);
  EXPECT_EQ(first->type, OC_BFUNCT);
  ocode *end = first;
  while (end->next)
    end = end->next;
  EXPECT_EQ(end->type, OC_EFUNCT);
}

// The whole loop.

TEST_F(FlowTest, TheLoopRunsThePassesTogetherAndTheFunctionStillRunsTheSame) {
  // if (a == 0) b = 1; else b = 2; with a jump chain and a branch to the
  // next instruction left in by hand.
  ocode *l1 = label(), *l2 = label(), *l3 = label(), *l4 = label();
  ocode *first = function("f", {movf(a_), branch(OC_BNZ, l1), movlw(1), movwf(b_), branch(OC_BRANCH, l3), l1,
                                movlw(2), movwf(b_), branch(OC_BRANCH, l4), l4, branch(OC_BRANCH, l3), l2,
                                movlw(9), l3, op(ikr_MOVFF(b_, 0)), op(ikr_MOVFF2(b_, 0, WREGsym, 0)), ret()});
  lines before = outcomes(first);
  int iterations = s_optimize_function(first, cfg_current());
  EXPECT_GE(iterations, 2);
  EXPECT_LE(iterations, OPT_MAX_ITERATIONS);
  EXPECT_EQ(outcomes(first), before);
  lines got = code(first);
  EXPECT_EQ(std::count(got.begin(), got.end(), "movlw 9"), 0) << testing::PrintToString(got);
  EXPECT_LT(got.size(), 10u) << testing::PrintToString(got);
}

} // namespace
