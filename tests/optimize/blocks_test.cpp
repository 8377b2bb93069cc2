// Basic blocks of hand-built functions: leaders, chains, labels, edges and
// the dump; the way back to one list; emptying and removing blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "block_check.h"
#include "capture.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "optimize/optkr_branch.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "sim_ocode.h"

namespace {

using lines = std::vector<std::string>;

class BlocksTest : public OptTest {
protected:
  // W = (a ? 3 : 5); b = W; c counts b down to zero; returns c in W:
  //       movf a, W; bz Lelse; movlw 3; bra Lend
  // Lelse: movlw 5
  // Lend:  movwf b; clrf c
  // Lloop: incf c, F; decf b, F; bnz Lloop
  //       movf c, W; return
  ocode *if_else_loop() {
    ocode *l_else = label(), *l_end = label(), *l_loop = label();
    return function("f", {op(ikr_opWF(MOVF, a_, 0, 0)), branch(OC_BZ, l_else), op(ikr_MOVLW(3)),
                          branch(OC_BRANCH, l_end), l_else, op(ikr_MOVLW(5)), l_end, op(ikr_MOVWF(b_, 0)),
                          op(ikr_CLRF(c_, 0)), l_loop, op(ikr_opWF(INCF, c_, 0, 1)), op(ikr_opWF(DECF, b_, 0, 1)),
                          branch(OC_BNZ, l_loop), op(ikr_opWF(MOVF, c_, 0, 0)), op(ikr_RETURN(0))});
  }

  // Runs the function f of `list` with a holding `a` and returns W.
  int run(const ocode *list, uint8_t a) {
    sim::OcodeBench bench(true, 3);
    // Access-bank bytes of the upper half: the lower half is read relative
    // to FSR2 by the extended set.
    bench.symbols().data.insert({{"a", 0xF60}, {"b", 0xF61}, {"c", 0xF62}});
    bench.core().poke(0xF60, a);
    sim::CallResult r = bench.call(list, "f", {}, 1);
    EXPECT_TRUE(r.ok()) << r.run.detail << r.problem;
    return static_cast<int>(r.value);
  }

  // The numbers of a block set, in ascending order.
  static std::vector<int> numbers(const blockset *set) {
    std::vector<int> out;
    for (; set; set = set->next)
      out.push_back(set->node->number);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(BlocksTest, AnIfElseAndALoopGiveTheirBlocksAndEdges) {
  ocode *first = if_else_loop();
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_EQ(check_block_graph(blocks), lines{});
  StdoutCapture capture;
  dumpBasicBlocks(blocks);
  // Leaders in the order they are met: begin, the first instruction, then
  // per branch its target and what follows it, after the return the end,
  // and the end once more; a leader met again still uses up a number.
  EXPECT_EQ(trim_lines(capture.take()), R"(
BLOCK #1:
    predecessors: none

    successors: #2
(   1): OC_BFUNCT: f

BLOCK #2:
    predecessors: #1

    successors: #4 #3
(   1): movf a, 0, 0
(   1): OC_BZ block #3

BLOCK #4:
    predecessors: #2

    successors: #5
(   1): movlw 3
(   1): OC_BRANCH block #5

BLOCK #3:
    predecessors: #2

    successors: #5
(   1): movlw 5

BLOCK #5:
    predecessors: #3 #4

    successors: #7
(   1): movwf b, 0
(   1): clrf c, 0

BLOCK #7:
    predecessors: #7 #5

    successors: #8 #7
(   1): incf c, 1, 0
(   1): decf b, 1, 0
(   1): OC_BNZ block #7

BLOCK #8:
    predecessors: #7

    successors: #9
(   1): movf c, 0, 0
(   1): return 0

BLOCK #9:
    predecessors: #8

    successors: none
(   1): OC_EFUNCT: f
)");
  EXPECT_EQ(counter, 11);
  EXPECT_TRUE(blocks->isImmutable);
  int immutable = 0, count = 0;
  for (basic_block *b = blocks; b; b = b->next, count++)
    immutable += b->isImmutable;
  EXPECT_EQ(count, 8);
  EXPECT_EQ(immutable, 2); // the entry and the exit block
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

TEST_F(BlocksTest, ListToBlocksToListGivesALabelPerBranchAndRunsTheSame) {
  ocode *first = if_else_loop();
  int before_zero = run(first, 0), before_set = run(first, 9);
  EXPECT_EQ(before_zero, 5);
  EXPECT_EQ(before_set, 3);
  int32_t counter = 1;
  for (int round = 0; round < 2; round++) {
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
  }
  EXPECT_EQ(counter, 21);
  // Each branch has a new label of its own right before its target's first
  // instruction; the old labels are gone.
  std::map<const ocode *, int> labels;
  int branches = 0;
  for (ocode *oc = first; oc; oc = oc->next) {
    if (oc->type == OC_LABEL)
      labels[oc] = 0;
    if (oc->type >= OC_BRANCH && oc->type <= OC_BTFBC) {
      branches++;
      ASSERT_EQ(oc->data.branch.type, LABEL_BRANCH);
      ocode *target = oc->data.branch.label_oc;
      ASSERT_EQ(target->type, OC_LABEL);
      EXPECT_EQ(target->data.label.sym, nullptr);
      EXPECT_EQ(s_get_real_instruction(target)->type, OC_INST);
    }
  }
  for (ocode *oc = first; oc; oc = oc->next)
    if (oc->type >= OC_BRANCH && oc->type <= OC_BTFBC)
      labels[oc->data.branch.label_oc]++;
  EXPECT_EQ(branches, 3);
  EXPECT_EQ(labels.size(), 3u);
  for (const auto &entry : labels)
    EXPECT_EQ(entry.second, 1);
  EXPECT_EQ(run(first, 0), before_zero);
  EXPECT_EQ(run(first, 9), before_set);
}

TEST_F(BlocksTest, ALabelLeftInABlockIsFatal100) {
  for (bool named : {true, false}) {
    SCOPED_TRACE(named);
    reset_symbols();
    symbol_t *l = named ? sym_temp_label(1, "t.c") : nullptr;
    ocode *pinned = label(l);
    pinned->pinned = 1;
    pinned->line = 7;
    ocode *first = function("f", {op(ikr_MOVLW(1)), pinned, op(ikr_MOVLW(2))});
    int32_t counter = 1;
    // Where the generation of the unit left the position.
    pos_set_file("end.c");
    pos_set_line(90);
    StdoutCapture capture;
    EXPECT_THROW(s_calculate_basic_blocks(first, &counter), cerror_abort);
    std::string out = capture.take();
    std::string expected = named ? std::string("t.c:7:OC_LABEL '") + l->name + "' found in basic block."
                                 : std::string("t.c:7:OC_LABEL found in basic block.");
    EXPECT_NE(out.find("/t.c:7:Fatal [100] -internal- " + expected), std::string::npos) << out;
  }
}

TEST_F(BlocksTest, AReturnEndsItsBlockAndLeadsToTheExit) {
  ocode *first = function("f", {op(ikr_MOVLW(1)), op(ikr_RETURN(0)), op(ikr_MOVLW(2)), op(ikr_RETLW(4))});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_EQ(check_block_graph(blocks), lines{});
  basic_block *second = blocks->next->next;
  EXPECT_EQ(printed(second->bblock), (lines{"(   1): movlw 2", "(   1): retlw 4"}));
  EXPECT_EQ(numbers(second->pred), std::vector<int>{}); // reached by nothing
  EXPECT_EQ(numbers(second->succ), std::vector<int>{second->next->number});
  EXPECT_EQ(second->next->bblock->type, OC_EFUNCT);
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

TEST_F(BlocksTest, LeadersFoundOutOfOrderAndAgainKeepListOrderAndFirstNumbers) {
  // A second function of the section, cut loose as functions are
  // optimised:
  //       bz La; bnz Lc; bra Lb
  // La:   movlw 1
  // Lb: Lb2: movlw 2; bz La
  // Lc:   movlw 3; return
  // Leaders met: begin #1, bz #2, La #3, bnz #4, Lc #5, bra #6, Lb #7, La
  // again (8), La (9) and Lc (10) once more, the end #11 and (12).
  function("g", {op(ikr_MOVLW(0))});
  ocode *la = label(), *lb = label(), *lb2 = label(), *lc = label();
  ocode *first = function("f",
                          {branch(OC_BZ, la), branch(OC_BNZ, lc), branch(OC_BRANCH, lb), la, op(ikr_MOVLW(1)), lb,
                           lb2, op(ikr_MOVLW(2)), branch(OC_BZ, la), lc, op(ikr_MOVLW(3)), op(ikr_RETURN(0))});
  first->prev->next = nullptr;
  first->prev = nullptr;
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_EQ(check_block_graph(blocks), lines{});
  // Each block as its number, its first element and the block its last
  // element branches to.
  lines seen;
  for (const basic_block *b = blocks; b; b = b->next) {
    std::string row = std::to_string(b->number) + " " + printed(b->bblock).front().substr(8);
    if (is_branch(b->eblock))
      row += " -> " + std::to_string(b->eblock->data.branch.block->number);
    seen.push_back(row);
  }
  EXPECT_EQ(seen,
            (lines{"1 OC_BFUNCT: f", "2 OC_BZ block #3 -> 3", "4 OC_BNZ block #5 -> 5",
                   "6 OC_BRANCH block #7 -> 7", "3 movlw 1", "7 movlw 2 -> 3", "5 movlw 3", "11 OC_EFUNCT: f"}));
  EXPECT_EQ(counter, 13);
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

TEST_F(BlocksTest, AnEmptyFunctionHasTheEntryAndTheExitBlock) {
  ocode *first = function("f", {label()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_EQ(check_block_graph(blocks), lines{});
  ASSERT_NE(blocks->next, nullptr);
  EXPECT_EQ(blocks->next->next, nullptr);
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
  EXPECT_EQ(printed(first), (lines{"(   1): OC_BFUNCT: f", "(   1): OC_EFUNCT: f"}));
}

TEST_F(BlocksTest, ASkipOrABranchOutOfTheFunctionIsAnInternalError) {
  ocode *first = function("f", {op(ikr_BTFSC(a_, 0, 1)), op(ikr_MOVLW(1))});
  int32_t counter = 1;
  EXPECT_DEATH(s_calculate_basic_blocks(first, &counter), "Internal compiler error");
  reset_symbols();
  ocode *elsewhere = label();
  function("g", {elsewhere, op(ikr_MOVLW(1))});
  ocode *f = function("f", {branch(OC_BRANCH, elsewhere)});
  // Functions are optimised with their chains cut loose.
  f->prev->next = nullptr;
  f->prev = nullptr;
  EXPECT_DEATH(s_calculate_basic_blocks(f, &counter), "Internal compiler error");
}

class EmptyBlockTest : public BlocksTest {
protected:
  //       movf a, W; bz L2; movlw 1; bra L3
  // L2:   movlw 2
  // L3:   movwf b; return
  void SetUp() override {
    BlocksTest::SetUp();
    build();
  }
  // Makes the function and its blocks (again).
  void build() {
    ocode *l2 = label(), *l3 = label();
    first_ = function("f",
                      {op(ikr_opWF(MOVF, a_, 0, 0)), branch(OC_BZ, l2), op(ikr_MOVLW(1)), branch(OC_BRANCH, l3),
                       l2, op(ikr_MOVLW(2)), l3, op(ikr_MOVWF(b_, 0)), op(ikr_RETURN(0))});
    blocks_ = s_calculate_basic_blocks(first_, &counter_);
  }
  // The block whose first instruction prints as `text`.
  basic_block *block(const std::string &text) {
    for (basic_block *b = blocks_; b; b = b->next)
      if (printed(b->bblock).front() == "(   1): " + text)
        return b;
    ADD_FAILURE() << text;
    return nullptr;
  }
  ocode *first_ = nullptr;
  basic_block *blocks_ = nullptr;
  int32_t counter_ = 1;
};

TEST_F(EmptyBlockTest, EmptyingABranchTargetSendsItsPredecessorToTheNextBlock) {
  basic_block *test = block("movf a, 0, 0");
  basic_block *target = block("movlw 2");
  basic_block *join = block("movwf b, 0");
  remove_instruction_from_block(target, target->bblock);
  EXPECT_EQ(check_block_graph(blocks_), lines{});
  EXPECT_EQ(test->eblock->data.branch.block, join);
  EXPECT_EQ(numbers(join->pred), (std::vector<int>{test->number, test->next->number}));
  s_convert_block_branches(blocks_);
  opt_free_basic_blocks(blocks_);
  EXPECT_EQ(run(first_, 0), 0); // b = a when a is 0
  EXPECT_EQ(run(first_, 6), 1);
}

TEST_F(EmptyBlockTest, EmptyingAFallThroughBlockKeepsTheGraphSound) {
  basic_block *then = block("movlw 1");
  remove_instruction_from_block(then, then->bblock);
  EXPECT_EQ(check_block_graph(blocks_), lines{});
  remove_instruction_from_block(then, then->bblock); // the jump: the block goes
  EXPECT_EQ(check_block_graph(blocks_), lines{});
  s_convert_block_branches(blocks_);
  opt_free_basic_blocks(blocks_);
  EXPECT_EQ(run(first_, 0), 2);
  EXPECT_EQ(run(first_, 6), 2);
}

TEST_F(EmptyBlockTest, RemovingAnInnerElementMovesTheBlockEnds) {
  basic_block *test = block("movf a, 0, 0");
  remove_instruction_from_block(test, test->bblock);
  EXPECT_EQ(test->bblock, test->eblock);
  EXPECT_EQ(test->bblock->prev, nullptr);
  basic_block *join = block("movwf b, 0");
  remove_instruction_from_block(join, join->eblock);
  EXPECT_EQ(join->eblock, join->bblock);
  EXPECT_EQ(join->eblock->next, nullptr);
  // A pinned element stays.
  remove_instruction_from_block(blocks_, blocks_->bblock);
  EXPECT_EQ(blocks_->bblock->type, OC_BFUNCT);
}

TEST_F(EmptyBlockTest, EmptyingAnImmutableBlockIsAnInternalError) {
  basic_block *target = block("movlw 2");
  target->isImmutable = 1;
  EXPECT_FALSE(s_can_remove_block(target));
  EXPECT_DEATH(remove_instruction_from_block(target, target->bblock), "Internal compiler error");
}

TEST_F(EmptyBlockTest, AdjacenciesAreEnteredOnceAndRemovedFromBothSides) {
  basic_block *test = block("movf a, 0, 0");
  basic_block *join = block("movwf b, 0");
  opt_add_adjacency(test, join);
  opt_add_adjacency(test, join);
  EXPECT_EQ(opt_blockset_size(test->succ), 3);
  EXPECT_TRUE(opt_is_adjacency(join->pred, test));
  opt_remove_adjacency(test, join);
  EXPECT_FALSE(opt_is_adjacency(test->succ, join));
  EXPECT_FALSE(opt_is_adjacency(join->pred, test));
  EXPECT_DEATH(opt_remove_adjacency(test, join), "Internal compiler error");
}

TEST_F(EmptyBlockTest, AnUnreachableBlockIsRemovedWithItsElements) {
  basic_block *then = block("movlw 1");
  basic_block *test = block("movf a, 0, 0");
  basic_block *join = block("movwf b, 0");
  // Make the conditional branch unconditional: the then-part is unreachable.
  test->eblock->type = OC_BRANCH;
  opt_remove_adjacency(test, then);
  opt_remove_adjacency(then, join);
  s_remove_block(then);
  EXPECT_EQ(check_block_graph(blocks_), lines{});
  s_convert_block_branches(blocks_);
  opt_free_basic_blocks(blocks_);
  EXPECT_EQ(run(first_, 5), 2);
  // The entry block is never removed.
  basic_block *again = s_calculate_basic_blocks(first_, &counter_);
  EXPECT_DEATH(s_remove_block(again), "Internal compiler error");
}

TEST_F(EmptyBlockTest, TheCheckerReportsABrokenGraph) {
  EXPECT_EQ(check_block_graph(blocks_), lines{});
  using spoiler = void (*)(basic_block * test, basic_block * then, basic_block * join);
  struct Case {
    const char *fault;
    spoiler spoil;
  } cases[] = {
      {"lacks predecessor", [](basic_block *t, basic_block *, basic_block *) { t->succ->node->pred = nullptr; }},
      {"holds #",
       [](basic_block *t, basic_block *th, basic_block *) {
         auto *twice = static_cast<blockset *>(std::calloc(1, sizeof(blockset)));
         twice->node = th;
         t->succ->next->next = twice;
       }},
      {"successors its last element does not give",
       [](basic_block *, basic_block *th, basic_block *j) { th->eblock->data.branch.block = j->next; }},
      {"is not cut loose", [](basic_block *, basic_block *th, basic_block *j) { th->eblock->next = j->bblock; }},
      {"holds a label",
       [](basic_block *, basic_block *, basic_block *j) {
         ocode *l = objLabel(nullptr, 1, "t.c");
         l->prev = j->eblock;
         j->eblock->next = l;
         j->eblock = l;
       }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.fault);
    build();
    k.spoil(block("movf a, 0, 0"), block("movlw 1"), block("movwf b, 0"));
    std::vector<std::string> faults = check_block_graph(blocks_);
    bool found = false;
    for (const std::string &f : faults)
      found |= f.find(k.fault) != std::string::npos;
    EXPECT_TRUE(found) << testing::PrintToString(faults);
  }
}

// A set's blocks in list order, each checked against the entry at the
// edge's other end, which must name it back.
std::vector<int> s_listed(const blockset *set, const basic_block *owner, bool successors) {
  std::vector<int> out;
  for (const blockset *e = set; e; e = e->next) {
    out.push_back(e->node->number);
    EXPECT_NE(e->twin, nullptr);
    if (e->twin == nullptr)
      continue;
    EXPECT_EQ(e->twin->twin, e);
    EXPECT_EQ(e->twin->node, owner);
    EXPECT_TRUE(opt_is_adjacency(successors ? e->node->pred : e->node->succ, owner));
  }
  return out;
}

TEST(BlockEdgesTest, EdgesLeaveAJoinOfManyPredecessorsInTheOrderOfTheRest) {
  // Blocks 0..n-1 all go to the join n, block 0 also to every other block;
  // the edges go again in a scrambled order, the lists compared after each
  // removal with lists kept by hand (new entries at the front).
  constexpr int n = 40;
  std::vector<basic_block *> b = bare_block_list(n + 1);
  std::vector<std::vector<int>> succ(n + 1), pred(n + 1);
  auto add = [&](int x, int y) {
    opt_add_adjacency(b[x], b[y]);
    succ[x].insert(succ[x].begin(), y);
    pred[y].insert(pred[y].begin(), x);
  };
  auto check = [&] {
    for (int i = 0; i <= n; i++) {
      EXPECT_EQ(s_listed(b[i]->succ, b[i], true), succ[i]) << "successors of " << i;
      EXPECT_EQ(s_listed(b[i]->pred, b[i], false), pred[i]) << "predecessors of " << i;
    }
  };
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < n; i++) {
    add(i, n);
    edges.push_back({i, n});
  }
  for (int i = 1; i < n; i++) {
    add(0, i);
    edges.push_back({0, i});
  }
  opt_add_adjacency(b[0], b[n]); // already there: nothing changes
  check();
  for (size_t k = 0; k < edges.size(); k++)
    std::swap(edges[k], edges[(k * 7 + 3) % edges.size()]);
  // Neighbours in the join's list first, each after the one before it.
  for (int i = 10; i <= 20; i++)
    edges.erase(std::find(edges.begin(), edges.end(), std::pair<int, int>{i, n}));
  for (int i = 20; i >= 10; i--)
    edges.insert(edges.begin(), {i, n});
  for (const auto &[x, y] : edges) {
    opt_remove_adjacency(b[x], b[y]);
    succ[x].erase(std::find(succ[x].begin(), succ[x].end(), y));
    pred[y].erase(std::find(pred[y].begin(), pred[y].end(), x));
    check();
  }
  opt_free_basic_blocks(b[0]);
}

} // namespace
