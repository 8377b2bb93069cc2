// Procedural abstraction on hand-built code sections: what is found and
// what is worth a procedure, the cuts of a run, overlapping occurrences,
// exit sequences, functions with in-line assembly, keys, the procedures'
// symbols and the stack-usage guard. A section that a pass changed runs the
// same in the simulator, from each function, as before the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr_branch.h"
#include "codegen/stkusage.h"
#include "opt_fixture.h"
#include "optimize/optkr_pa.h"
#include "optimize/optkr_pa_internal.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;

class PaTest : public OptTest {
protected:
  void SetUp() override {
    OptTest::SetUp();
    opt_pa_reset_counters();
    if (default_function_type == nullptr) {
      default_function_type = type_create();
      default_function_type->type = FUNCTION_TYPE;
      default_function_type->next = type_copy(int_type);
    }
  }

  // The section's master record.
  symbol_t *record() { return sym_enter_section(SCN_CODE, ".code_t", 0, 0, 0, 0, 0); }
  // One pass over the section.
  int pass() { return perform_procedural_abstraction(record(), code_section()->code, cfg_current()); }

  // The first `n` of six one-word instructions on the variables.
  std::vector<ocode *> run(int n) {
    std::vector<ocode *> all = {op(ikr_opWF(MOVF, a_, 0, 0)), op(ikr_ADDLW(3)),
                                op(ikr_MOVWF(b_, 0)),         op(ikr_opWF(XORWF, c_, 0, 0)),
                                op(ikr_MOVWF(d_, 0)),         op(ikr_opWF(INCF, a_, 0, 1))};
    all.resize(static_cast<size_t>(n));
    return all;
  }
  // A function of `parts` in order.
  ocode *make(const char *name, std::initializer_list<std::vector<ocode *>> parts, bool has_asm = false) {
    std::vector<ocode *> body;
    for (const auto &part : parts)
      body.insert(body.end(), part.begin(), part.end());
    ocode *begin = function(name, {}, has_asm);
    ocode *end = begin->next;
    for (ocode *oc : body) {
      oc->prev = end->prev;
      oc->next = end;
      end->prev->next = oc;
      end->prev = oc;
    }
    return begin;
  }
  // W = k; c = W; return: a tail that differs by `k`.
  std::vector<ocode *> tail(int k) { return {op(ikr_MOVLW(k)), op(ikr_MOVWF(c_, 0)), op(ikr_RETURN(0))}; }

  // What each function of the section leaves, run from its begin.
  std::map<std::string, lines> behaviour() {
    std::map<std::string, lines> out;
    for (ocode *oc = code_section()->code; oc; oc = oc->next)
      if (oc->type == OC_BFUNCT && std::string(oc->data.funct.sym->name).rfind("__pa_", 0) != 0)
        out[oc->data.funct.sym->name] = outcomes(oc, 8);
    return out;
  }

  // The instructions of the function `name` (its begin to its end).
  lines body_of(const char *name) {
    lines out;
    bool in = false;
    for (const ocode *oc = code_section()->code; oc; oc = oc->next) {
      if (oc->type == OC_BFUNCT)
        in = std::string(oc->data.funct.sym->name) == name;
      else if (in && oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
      else if (in && oc->type == OC_BRANCH)
        out.push_back("bra");
      else if (in && oc->type > OC_BRANCH && oc->type <= OC_BTFBC)
        out.push_back("branch");
    }
    return out;
  }

  // The function symbols of the section, in order.
  lines functions() {
    lines out;
    for (const ocode *oc = code_section()->code; oc; oc = oc->next)
      if (oc->type == OC_BFUNCT)
        out.push_back(oc->data.funct.sym->name);
    return out;
  }
};

const lines kRun6 = {"movf a, 0, 0", "addlw 3", "movwf b, 0", "xorwf c, 0, 0", "movwf d, 1", "incf a, 1, 0"};
const lines kCall = {"call __pa_0, 0", "word2 __pa_0"};

// The first n lines of kRun6.
lines run_text(int n) { return lines(kRun6.begin(), kRun6.begin() + n); }
// Joins lists of lines.
lines join(std::initializer_list<lines> parts) {
  lines out;
  for (const lines &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(PaTest, ProfitCountsTheWordsSaved) {
  struct Case {
    long length, count, profit;
  } cases[] = {{4, 2, -1}, {4, 3, 1}, {6, 2, 1}, {5, 2, 0}, {3, 10, 6}, {10, 3, 13}};
  for (const Case &c : cases)
    EXPECT_EQ(opt_pa_profit(c.length, c.count), c.profit) << c.length << " x " << c.count;
}

// The search of a listed start from the end finds what a binary search
// from the front does, in short lists and long ones, with repeated starts.
TEST(PaStartsTest, ListedStartsAreFoundFromTheEndAsFromTheFront) {
  std::mt19937 random(5);
  for (size_t size : {0, 1, 3, 4, 5, 9, 40, 300}) {
    std::vector<int32_t> list;
    for (size_t k = 0; k < size; k++)
      list.push_back(static_cast<int32_t>(random() % (2 * size + 1)));
    std::sort(list.begin(), list.end());
    int64_t top = list.empty() ? 0 : list.back();
    for (int64_t v = -2; v <= top + 2; v++)
      EXPECT_EQ(opt_pa_listed_from(list, v) - list.cbegin(),
                std::lower_bound(list.cbegin(), list.cend(), v) - list.cbegin())
          << size << " starts, from " << v;
  }
}


// A start overlaps another of its item exactly when one lies nearer than
// the length, whether the starts are evenly spaced or listed, for starts
// in and out of them.
TEST(PaStartsTest, AStartOverlapsWhereAnotherLiesNearerThanTheLength) {
  const std::vector<std::vector<int32_t>> orders = {
      {10, 20, 30, 40},   {40, 30, 20, 10},   {10, 30, 20},     {5, 15, 35, 25},      {7}, {30, 10, 20, 50},
      {3, 4, 5, 6, 2, 1}, {0, 9, 12, 40, 41}, {10, 50, 20, 30}, {10, 45, 20, 30, 40}, {}};
  for (const std::vector<int32_t> &order : orders) {
    pa_starts starts;
    for (int32_t at : order)
      opt_pa_starts_add(starts, at);
    for (long length = 3; length <= 12; length++) {
      for (int32_t index = -15; index <= 65; index++) {
        bool near = false;
        for (int32_t at : order)
          near |= at != index && std::abs(at - index) < length;
        EXPECT_EQ(opt_pa_start_overlaps(starts, length, index), near)
            << (starts.listed ? "listed" : "spaced") << " starts of " << order.size() << ", length " << length
            << ", at " << index;
      }
    }
  }
}
// Taking the items of a dictionary in order drops exactly the later items
// with an occurrence sharing an element with one of an item taken, as a
// test of every pair finds: with few items taken (each later item tested)
// and with hundreds (their starts indexed once the tests cost more), for
// listed and evenly spaced starts and lengths of every class.
TEST(PaOverlapsTest, TheItemsTakenAreThoseNoEarlierItemTakenOverlaps) {
  std::mt19937 random(23);
  struct shape {
    int items, span, longest;
  };
  const shape shapes[] = {{1, 20, 4},     {6, 60, 5},       {40, 400, 8},
                          {300, 3000, 6}, {800, 20000, 40}, {500, 4000, 300}};
  bool indexed_seen = false, tested_only_seen = false;
  for (const shape &sh : shapes) {
    for (int round = 0; round < 4; round++) {
      std::vector<pa_item> items(static_cast<size_t>(sh.items));
      for (pa_item &it : items) {
        it = pa_item{};
        it.length = 2 + static_cast<long>(random() % static_cast<unsigned>(sh.longest - 1));
        std::vector<int32_t> sorted;
        int count = 1 + static_cast<int>(random() % 6);
        if (random() % 3 == 0) { // evenly spaced
          int32_t step = static_cast<int32_t>(it.length) + static_cast<int32_t>(random() % 50);
          int32_t first = static_cast<int32_t>(random() % static_cast<unsigned>(sh.span));
          for (int k = 0; k < count; k++)
            sorted.push_back(first + k * step);
        } else {
          while (static_cast<int>(sorted.size()) < count) {
            int32_t at = static_cast<int32_t>(random() % static_cast<unsigned>(sh.span));
            bool clear = true; // an item's counted occurrences do not overlap each other
            for (int32_t other : sorted)
              clear &= std::abs(other - at) >= it.length;
            if (clear)
              sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), at), at);
          }
        }
        opt_pa_starts_assign(it.starts, sorted);
        opt_pa_note_span(&it);
      }
      for (size_t k = 0; k + 1 < items.size(); k++)
        items[k].next = &items[k + 1];
      // Every pair tested: an item is taken when no item taken before overlaps it.
      auto overlap = [](const pa_item &p, const pa_item &q) {
        for (int32_t a = 0; a < p.starts.count; a++)
          for (int32_t b = 0; b < q.starts.count; b++) {
            int64_t x = opt_pa_start(p.starts, a), y = opt_pa_start(q.starts, b);
            if (x < y + q.length && y < x + p.length)
              return true;
          }
        return false;
      };
      std::vector<const pa_item *> expected;
      for (const pa_item &q : items) {
        bool clear = true;
        for (const pa_item *p : expected)
          clear &= !overlap(*p, q);
        if (clear)
          expected.push_back(&q);
      }
      pa_overlaps ov;
      std::vector<const pa_item *> taken;
      for (pa_item *p = &items[0]; p; p = p->next) {
        taken.push_back(p);
        opt_pa_overlaps_take(ov, p);
      }
      EXPECT_EQ(taken, expected) << sh.items << " items over " << sh.span << ", round " << round;
      (ov.indexed ? indexed_seen : tested_only_seen) = true;
    }
  }
  EXPECT_TRUE(indexed_seen);
  EXPECT_TRUE(tested_only_seen);
}

// The starts of an item, added in any order or given at once, read as the
// sorted list of them would: the k-th start and the first one at or after
// each number, whether they stay evenly spaced, grow at either end, fill
// in the spacing up to a tail (as the starts of an item cut short by the
// block's end do), break the spacing or come again.
TEST(PaStartsTest, ReadAsTheSortedListOfTheStartsAdded) {
  std::vector<std::vector<int32_t>> orders = {
      {10, 20, 30, 40},
      {40, 30, 20, 10},
      {20, 10, 30, 0},
      {10, 30, 20},
      {10, 10, 20},
      {5, 15, 35, 25},
      {7},
      {30, 10, 20, 50},
      {3, 4, 5, 6, 2, 1},
      {10, 20, 20, 30},
      {7, 7},
      {10, 50, 20, 30, 40, 60},
      {10, 50, 20, 30, 60},
      {10, 45, 20, 30, 40, 50},
      {10, 45, 20, 0, 45},
      {10, 45, 20, 30, 40, 55},
  };
  const bool listed[] = {false, false, false, false, true, true, false, true,
                         false, true,  true,  false, true, true, true,  true};
  const size_t fixed_orders = orders.size();
  std::mt19937 random(11);
  for (int n = 0; n < 20; n++) {
    std::vector<int32_t> order;
    int32_t step = static_cast<int32_t>(random() % 4) + 1;
    for (int k = 0; k < 8; k++) // mostly a progression, now and then a start off it
      order.push_back(random() % 5 == 0 ? static_cast<int32_t>(random() % 40) : step * static_cast<int32_t>(k));
    orders.push_back(order);
  }
  for (size_t n = 0; n < orders.size(); n++) {
    const std::vector<int32_t> &order = orders[n];
    pa_starts starts;
    std::vector<int32_t> sorted;
    for (int32_t at : order) {
      opt_pa_starts_add(starts, at);
      sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), at), at);
      ASSERT_EQ(starts.count, static_cast<int32_t>(sorted.size()));
      for (size_t k = 0; k < sorted.size(); k++)
        EXPECT_EQ(opt_pa_start(starts, static_cast<int32_t>(k)), sorted[k]) << "after " << at << ", start " << k;
      for (int64_t v = -2; v <= sorted.back() + 2; v++) {
        auto near = std::lower_bound(sorted.begin(), sorted.end(), v);
        EXPECT_EQ(opt_pa_starts_from(starts, v), near == sorted.end() ? PA_NO_START : *near)
            << "after " << at << ", from " << v;
      }
    }
    // The same starts given at once, sorted, read alike.
    pa_starts assigned;
    opt_pa_starts_assign(assigned, sorted);
    ASSERT_EQ(assigned.count, starts.count);
    for (int64_t v = -2; v <= sorted.back() + 2; v++)
      EXPECT_EQ(opt_pa_starts_from(assigned, v), opt_pa_starts_from(starts, v)) << "assigned, from " << v;
    for (int32_t k = 0; k < assigned.count; k++)
      EXPECT_EQ(opt_pa_start(assigned, k), sorted[static_cast<size_t>(k)]) << "assigned, start " << k;
    // Starts that only ever extend the spacing at either end stay unlisted.
    if (n < fixed_orders) {
      EXPECT_EQ(starts.listed, listed[n]) << "order " << n;
    }
    opt_pa_starts_clear(starts);
    EXPECT_EQ(starts.count, 0);
    EXPECT_EQ(opt_pa_starts_from(starts, 0), PA_NO_START);
  }
}

TEST_F(PaTest, TwoRunsOfFourAreNotWorthAProcedure) {
  make("f", {run(4), tail(1)});
  make("g", {run(4), tail(2)});
  lines before = printed(code_section()->code);
  EXPECT_EQ(pass(), 0);
  EXPECT_EQ(printed(code_section()->code), before);
}

TEST_F(PaTest, ThreeRunsOfFourBecomeOneProcedureAndThreeCalls) {
  make("f", {run(4), tail(1)});
  make("g", {run(4), tail(2)});
  make("h", {run(4), tail(3)});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(functions(), (lines{"f", "g", "h", "__pa_0"}));
  EXPECT_EQ(body_of("__pa_0"), join({run_text(4), {"return 0"}}));
  for (const char *f : {"f", "g", "h"})
    EXPECT_EQ(body_of(f).front(), "call __pa_0, 0") << f;
  EXPECT_EQ(body_of("g"), join({kCall, {"movlw 2", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(behaviour(), before);
  // The calls match nothing else: the next pass changes nothing.
  EXPECT_EQ(pass(), 0);
}

TEST_F(PaTest, TwoRunsOfSixBecomeOneProcedureAndTwoCalls) {
  make("f", {{op(ikr_MOVLW(9))}, run(6), tail(1)});
  make("g", {run(6), tail(2)});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({kRun6, {"return 0"}}));
  EXPECT_EQ(body_of("f"), join({{"movlw 9"}, kCall, {"movlw 1", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(body_of("g"), join({kCall, {"movlw 2", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, TheMostProfitableSequenceIsAbstractedFirst) {
  // Four runs of four (profit 3) before two runs of six (profit 1), though
  // the dictionary lists the longer sequence first.
  auto four = [this] {
    return std::vector<ocode *>{op(ikr_SETF(c_, 0)), op(ikr_opWF(RLNCF, a_, 0, 1)), op(ikr_opWF(SWAPF, b_, 0, 1)),
                                op(ikr_opWF(COMF, c_, 0, 1))};
  };
  make("f", {run(6), tail(1)});
  make("g", {run(6), tail(2)});
  for (int k = 0; k < 4; k++)
    make(k == 0 ? "p" : k == 1 ? "q" : k == 2 ? "r" : "s", {four(), tail(3 + k)});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"),
            (lines{"setf c, 0", "rlncf a, 1, 0", "swapf b, 1, 0", "comf c, 1, 0", "return 0"}));
  EXPECT_EQ(body_of("__pa_1"), join({kRun6, {"return 0"}}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ACopyOfAnEarlierBlockJoinsTheShorterSequenceOfTheBlocksAfterIt) {
  // f and g are the same block; h, i and j share only its first four
  // elements. The four become an item with f, h, i and j while f is
  // matched; g enters it only when matched with h, after f and g already
  // share the whole block. Five occurrences of four (profit 5) then beat two
  // of nine (profit 4); without g's, four would not (profit 3).
  make("f", {run(6), tail(1)});
  make("g", {run(6), tail(1)});
  make("h", {run(4), tail(2)});
  make("i", {run(4), tail(3)});
  make("j", {run(4), tail(4)});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(functions(), (lines{"f", "g", "h", "i", "j", "__pa_0"}));
  EXPECT_EQ(body_of("__pa_0"), join({run_text(4), {"return 0"}}));
  for (const char *f : {"f", "g", "h", "i", "j"})
    EXPECT_EQ(body_of(f).front(), "call __pa_0, 0") << f;
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ARunThatEndsInAReturnBecomesAJumpWithoutAnAddedReturn) {
  make("f", {{op(ikr_MOVLW(9))}, run(5), {op(ikr_RETURN(0))}});
  make("g", {{op(ikr_MOVLW(8))}, run(5), {op(ikr_RETURN(0))}});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({run_text(5), {"return 0"}}));
  EXPECT_EQ(body_of("f"), (lines{"movlw 9", "bra"}));
  EXPECT_EQ(body_of("g"), (lines{"movlw 8", "bra"}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ARunThatEndsInAJumpBecomesAJump) {
  // Both runs jump to the same place in f: the procedure jumps there too.
  ocode *l = label();
  ocode *l2 = label();
  make("f", {{op(ikr_opWF(MOVF, a_, 0, 0)), branch(OC_BZ, l2)},
             run(5),
             {branch(OC_BRANCH, l)},
             {l2, op(ikr_MOVLW(7))},
             run(5),
             {branch(OC_BRANCH, l)},
             {l, op(ikr_MOVWF(c_, 0)), op(ikr_RETURN(0))}});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({run_text(5), {"bra"}}));
  EXPECT_EQ(body_of("f"), (lines{"movf a, 0, 0", "branch", "bra", "movlw 7", "bra", "movwf c, 0", "return 0"}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ABlockOfThreeNeverTakesPart) {
  // Ten copies of a 3-element block would pay (profit 6), but a block must
  // hold more than 3 elements for a run to start in it.
  const char *names[] = {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"};
  for (const char *name : names)
    make(name, {run(2), {op(ikr_RETURN(0))}});
  EXPECT_EQ(pass(), 0);
  // One element more in each block, and the run of 3 starts 4 before the end.
  fresh();
  for (int k = 0; k < 10; k++)
    make(names[k], {run(3), {op(ikr_MOVLW(k)), op(ikr_RETURN(0))}});
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({run_text(3), {"return 0"}}));
}

TEST_F(PaTest, ARunIsCutBackBeforeAConditionalBranch) {
  // Two runs of six, each followed by the same BZ: the match of seven is
  // cut to six, and the branches stay in f.
  ocode *l = label();
  make("f", {run(6),
             {branch(OC_BZ, l), op(ikr_MOVLW(1))},
             run(6),
             {branch(OC_BZ, l), op(ikr_MOVLW(2))},
             {l, op(ikr_MOVWF(c_, 0)), op(ikr_RETURN(0))}});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({kRun6, {"return 0"}}));
  EXPECT_EQ(body_of("f"),
            join({kCall, {"branch", "movlw 1"}, kCall, {"branch", "movlw 2", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ARunIsCutBackBeforeTheFirstWordOfATwoWordInstruction) {
  // Three runs of five followed by MOVFF a to a different place: the first
  // words agree, the second words do not; the MOVFF stays whole in each.
  symbol_t *to[] = {b_, c_, d_};
  const char *names[] = {"f", "g", "h"};
  for (int k = 0; k < 3; k++)
    make(names[k], {run(5), {op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, to[k], 0)), op(ikr_RETURN(0))}});
  auto before = behaviour();
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("__pa_0"), join({run_text(5), {"return 0"}}));
  EXPECT_EQ(body_of("h"), join({kCall, {"movff a", "word2 d", "return 0"}}));
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, AnOverlappingOccurrenceIsFlaggedNotCountedAndLeftAlone) {
  // In f, "x y x" occurs at 0 and (overlapping it) at 2 of "x y x y x";
  // four more functions hold it once. Five counted occurrences pay
  // (profit 1); the one at 2 is flagged and stays, less what the call at 0
  // took of it.
  auto x = [this] { return op(ikr_opWF(INCF, a_, 0, 1)); };
  auto y = [this] { return op(ikr_opWF(DECF, b_, 0, 1)); };
  make("f", {{x(), y(), x(), y(), x()}, tail(1)});
  const char *names[] = {"g", "h", "i", "j"};
  for (int k = 0; k < 4; k++)
    make(names[k], {{x(), y(), x()}, tail(2 + k)});
  StdoutCapture capture;
  dump_procedural_abstraction = 1;
  EXPECT_EQ(pass(), 1);
  dump_procedural_abstraction = 0;
  std::string dump = capture.take();
  EXPECT_NE(dump.find("3 Matching instructions (Blocks #"), std::string::npos) << dump;
  size_t matches = 0;
  for (size_t at = dump.find("********** MATCH"); at != std::string::npos;
       at = dump.find("********** MATCH", at + 1))
    matches++;
  EXPECT_EQ(matches, 5u);
  EXPECT_EQ(body_of("__pa_0"), (lines{"incf a, 1, 0", "decf b, 1, 0", "incf a, 1, 0", "return 0"}));
  EXPECT_EQ(body_of("f"), join({kCall, {"decf b, 1, 0", "incf a, 1, 0", "movlw 1", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(body_of("j"), join({kCall, {"movlw 5", "movwf c, 0", "return 0"}}));
}

TEST_F(PaTest, NoOccurrenceIsTakenFromAFunctionWithInLineAssembly) {
  make("f", {run(6), tail(1)});
  make("s", {run(6), tail(2)}, true);
  make("g", {run(4), tail(3)});
  const lines asm_body = join({kRun6, {"movlw 2", "movwf c, 0", "return 0"}});
  // Two runs of 4 outside the in-line function: not worth it.
  EXPECT_EQ(pass(), 0);
  EXPECT_EQ(body_of("s"), asm_body);
  // With a second run of six outside it, the two are abstracted; s stays.
  fresh();
  make("f", {run(6), tail(1)});
  make("s", {run(6), tail(2)}, true);
  make("g", {run(6), tail(3)});
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(body_of("s"), asm_body);
  EXPECT_EQ(body_of("f").front(), "call __pa_0, 0");
  EXPECT_EQ(body_of("g").front(), "call __pa_0, 0");
}

TEST_F(PaTest, ALabelEndingTheSectionGoesAndTheProcedureFollowsTheLastFunction) {
  // An in-line function between the two runs keeps its own elements; the
  // label after the last end goes with the other labels.
  make("f", {run(6), tail(1)});
  make("s", {run(6), tail(2)}, true);
  make("g", {run(6), tail(3)});
  ocode *end = code_section()->code;
  while (end->next)
    end = end->next;
  ocode *trailing = label();
  end->next = trailing;
  trailing->prev = end;
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(functions(), (lines{"f", "s", "g", "__pa_0"}));
  EXPECT_EQ(body_of("__pa_0"), join({kRun6, {"return 0"}}));
  EXPECT_EQ(body_of("g"), join({kCall, {"movlw 3", "movwf c, 0", "return 0"}}));
  EXPECT_EQ(body_of("s"), join({kRun6, {"movlw 2", "movwf c, 0", "return 0"}}));
  const ocode *last = nullptr;
  for (const ocode *oc = code_section()->code; oc; oc = oc->next) {
    EXPECT_EQ(oc->prev, last);
    last = oc;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->type, OC_EFUNCT);
  EXPECT_STREQ(last->data.funct.sym->name, "__pa_0");
}

TEST_F(PaTest, AMachineBranchOrSkipInOptimisedCodeIsAnInternalError) {
  // Optimised code transfers control by pseudo-branches only; in-line
  // assembly may hold the machine forms.
  inst *reset = inst_create();
  reset->opcode = RESET;
  struct Case {
    const char *name;
    inst *ins;
  } cases[] = {{"bra", ikr_BRA(1)}, {"bz", ikr_BZ(1)}, {"btfsc", ikr_BTFSC(a_, 0, 1)}, {"reset", reset}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    make("f", {run(2), {op(c.ins)}, tail(1)});
    EXPECT_DEATH(pass(), "Internal compiler error");
  }
  fresh();
  inst *in_line = ikr_BRA(1);
  in_line->is_inline = 1;
  make("f", {run(2), {op(in_line)}, tail(1)});
  EXPECT_EQ(pass(), 0);
}

TEST_F(PaTest, TheProcedureIsAStaticFunctionOfTheSection) {
  make("f", {run(6), tail(1)});
  make("g", {run(6), tail(2)});
  EXPECT_EQ(pass(), 1);
  ocode *begin = code_section()->code;
  while (begin->type != OC_BFUNCT || std::string(begin->data.funct.sym->name) != "__pa_0")
    begin = begin->next;
  symbol_t *p = begin->data.funct.sym;
  EXPECT_EQ(p->linkage, INTERNAL_LINKAGE);
  EXPECT_EQ(p->data.var.sclass, STATIC_SCLASS);
  EXPECT_NE(p->locate_flags & LOCATE_SECTION, 0u);
  EXPECT_STREQ(p->section_name, ".code_t");
  ASSERT_NE(p->data.var.type, nullptr);
  EXPECT_EQ(p->data.var.type->type, FUNCTION_TYPE);
  EXPECT_NE(p->data.var.type, default_function_type); // a copy
  EXPECT_EQ(p->bfunct, begin);
  // Its begin and end records close the master list.
  ASSERT_NE(p->bf, nullptr);
  ASSERT_NE(p->ef, nullptr);
  symbol_t *last = nullptr, *before_last = nullptr;
  for (auto *slot = static_cast<symbol_t **>(list_first(master_symbol_list)); slot;
       slot = static_cast<symbol_t **>(list_next(slot))) {
    before_last = last;
    last = *slot;
  }
  EXPECT_EQ(before_last, p->bf);
  EXPECT_EQ(last, p->ef);
  // The copies own their records: the occurrences' records are gone.
  EXPECT_EQ(code_section()->code->next->data.inst.ins->opcode, static_cast<int32_t>(CALL));
}

TEST_F(PaTest, KeysMakeEqualElementsEqual) {
  ocode *l = label();
  ocode *m = label();
  struct Case {
    const char *name;
    ocode *x, *y;
    int equal;
  } cases[] = {
      {"same literal", op(ikr_MOVLW(1)), op(ikr_MOVLW(1)), 1},
      {"other literal", op(ikr_MOVLW(1)), op(ikr_MOVLW(2)), 0},
      {"other opcode", op(ikr_ADDLW(1)), op(ikr_MOVLW(1)), 0},
      {"same file", op(ikr_opWF(ADDWF, a_, 1, 1)), op(ikr_opWF(ADDWF, a_, 1, 1)), 1},
      {"other offset", op(ikr_opWF(ADDWF, a_, 1, 1)), op(ikr_opWF(ADDWF, a_, 0, 1)), 0},
      {"other destination", op(ikr_opWF(ADDWF, a_, 0, 1)), op(ikr_opWF(ADDWF, a_, 0, 0)), 0},
      {"other bank selection", op(ikr_BANKSEL(a_, 0)), op(ikr_BANKSEL(d_, 0)), 0},
      {"same bank selection", op(ikr_BANKSEL(d_, 0)), op(ikr_BANKSEL(d_, 0)), 1},
      {"jumps to one place", branch(OC_BRANCH, l), branch(OC_BRANCH, l), 1},
      {"jumps to two places", branch(OC_BRANCH, l), branch(OC_BRANCH, m), 0},
      {"kinds of branch", branch(OC_BZ, l), branch(OC_BNZ, l), 0},
      {"same bit", ocodeBTFBSSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"),
       ocodeBTFBSSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"), 1},
      {"other bit", ocodeBTFBSSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"),
       ocodeBTFBSSymbol(a_, 0, 0, 4, nullptr, 1, "t.c"), 0},
      {"other byte", ocodeBTFBSSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"),
       ocodeBTFBSSymbol(b_, 0, 0, 3, nullptr, 1, "t.c"), 0},
      {"frame bits", ocodeBTFBSSymbol_idx(2, 3, nullptr, 1, "t.c"), ocodeBTFBSSymbol_idx(2, 3, nullptr, 1, "t.c"),
       1},
      {"frame bytes", ocodeBTFBSSymbol_idx(2, 3, nullptr, 1, "t.c"),
       ocodeBTFBSSymbol_idx(1, 3, nullptr, 1, "t.c"), 0},
      {"bit test and bit test", ocodeBTFBSSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"),
       ocodeBTFBCSymbol(a_, 0, 0, 3, nullptr, 1, "t.c"), 0},
  };
  for (Case &c : cases)
    for (ocode *oc : {c.x, c.y})
      if (oc->type >= OC_BTFBS) {
        oc->data.branch.type = LABEL_BRANCH;
        oc->data.branch.label_oc = l;
      }
  for (const Case &c : cases)
    EXPECT_EQ(s_pa_compare_instructions(c.x, c.y) == 0, c.equal == 1) << c.name;
}

TEST_F(PaTest, WithStackUsageNoSequenceHoldsAnInstructionWithARecord) {
  // The third instruction of both runs of six moves the stack: the runs
  // split around it into pieces that do not pay.
  stk_analysis_flag = 1;
  auto recorded_run = [this] {
    std::vector<ocode *> r = run(6);
    insert_in_stk_analysis_lst(objAppend(objAppend(r[0], r[1]), r[2]), -1, STK_ADJUST, nullptr);
    for (ocode *oc : r)
      oc->prev = oc->next = nullptr;
    return r;
  };
  make("f", {recorded_run(), tail(1)});
  make("g", {recorded_run(), tail(2)});
  EXPECT_EQ(pass(), 0);
  // Without the option the same section pays.
  fresh();
  stk_analysis_flag = 0;
  stk_free_list();
  make("f", {run(6), tail(1)});
  make("g", {run(6), tail(2)});
  EXPECT_EQ(pass(), 1);
}

TEST_F(PaTest, ALongRepetitiveBlockIsAbstractedQuicklyAndRightly) {
  // 600 pairs of one pattern in one block: every length and
  // offset of the pattern matches. The passes stay quick, shrink the
  // block and keep what it does.
  std::vector<ocode *> body;
  for (int k = 0; k < 600; k++) {
    body.push_back(op(ikr_opWF(INCF, a_, 0, 1)));
    body.push_back(op(ikr_opWF(RLNCF, b_, 0, 1)));
  }
  body.push_back(op(ikr_RETURN(0)));
  make("f", {body});
  auto before = behaviour();
  int passes = 0;
  while (passes < 4 && pass())
    passes++;
  EXPECT_GE(passes, 1);
  size_t words = 0;
  for (const ocode *oc = code_section()->code; oc; oc = oc->next)
    words += oc->type == OC_INST || (oc->type >= OC_BRANCH && oc->type <= OC_BTFBC);
  EXPECT_LT(words, 120u);
  EXPECT_EQ(behaviour(), before);
}

TEST_F(PaTest, ABlockPairsWithTheBlocksOfEveryWindowAfterIt) {
  // f holds 150 sequences, each found once more in a function of its own:
  // f's start positions meet those functions in three windows of blocks.
  auto marked = [this](int k) {
    return std::vector<ocode *>{op(ikr_MOVLW(k)), op(ikr_ADDLW(k)), op(ikr_MOVWF(a_, 0)),
                                op(ikr_IORLW(k)), op(ikr_ANDLW(k)), op(ikr_MOVWF(b_, 0))};
  };
  std::vector<ocode *> all;
  for (int k = 1; k <= 150; k++) {
    std::vector<ocode *> part = marked(k);
    all.insert(all.end(), part.begin(), part.end());
  }
  make("f", {all, tail(0)});
  std::vector<std::string> names;
  for (int k = 1; k <= 150; k++)
    names.push_back("g" + std::to_string(k));
  for (int k = 1; k <= 150; k++)
    make(names[k - 1].c_str(), {marked(k), tail(k)});
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(functions().size(), 301u);
  EXPECT_EQ(body_of("f").size(), 2 * 150 + 3);
  for (int k = 1; k <= 150; k++) {
    lines body = body_of(names[k - 1].c_str());
    ASSERT_EQ(body.size(), 5u) << k;
    EXPECT_EQ(body[0].rfind("call __pa_", 0), 0u) << k;
    EXPECT_EQ(body[2], "movlw " + std::to_string(k)) << k;
  }
}

TEST_F(PaTest, MatchingStopsWhereComparingEveryPairOfPositionsReachesItsBound) {
  // One block of some 32,000 elements: comparing each start position with
  // every position reaches the bound on matching's steps at about the
  // 12,000th start position, though few positions share a key. The
  // sequence first found before that is abstracted, the one found only
  // after it is not. The filler repeats no three elements.
  auto filler = [this](int from, int to) {
    std::vector<ocode *> out;
    for (int u = from; u < to; u++) {
      out.push_back(op(ikr_MOVLW(u % 256)));
      out.push_back(op(ikr_ADDLW(u / 256)));
    }
    return out;
  };
  auto early = [this] {
    return std::vector<ocode *>{op(ikr_SETF(c_, 0)),           op(ikr_opWF(RLNCF, a_, 0, 1)),
                                op(ikr_opWF(SWAPF, b_, 0, 1)), op(ikr_opWF(COMF, c_, 0, 1)),
                                op(ikr_opWF(INCF, a_, 0, 1)),  op(ikr_CLRF(c_, 0))};
  };
  auto late = [this] {
    return std::vector<ocode *>{op(ikr_CLRF(a_, 0)), op(ikr_opWF(DECF, b_, 0, 1)), op(ikr_opWF(RRNCF, c_, 0, 1)),
                                op(ikr_SETF(a_, 0)), op(ikr_opWF(INCF, c_, 0, 1)), op(ikr_opWF(COMF, b_, 0, 1))};
  };
  make("f", {filler(0, 50),
             early(),
             filler(50, 2550),
             early(),
             filler(2550, 10000),
             late(),
             filler(10000, 15000),
             late(),
             filler(15000, 16000),
             {op(ikr_RETURN(0))}});
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(functions(), (lines{"f", "__pa_0"}));
  lines body = body_of("__pa_0");
  ASSERT_EQ(body.size(), 7u);
  EXPECT_EQ(body.front(), "setf c, 0");
  EXPECT_EQ(body_of("f").size(), 32000 + 2 * 2 + 2 * 6 + 1);
}

// What passes of procedural abstraction leave on a generated section, with
// one search or the other: each pass's dump and count of steps, and the
// code at the end.
struct PaRecord {
  std::vector<std::string> dumps;
  std::vector<long long> steps;
  long long quiet_rows = 0; // over all passes
  long long twin_rows = 0;  // over all passes
  std::string dictionaries; // each pass's dictionary as matching left it
  lines code;
  long skipped = 0; // views whose later comparisons the search passed over
};

class PaSearchTest : public PaTest {
protected:
  void TearDown() override {
    opt_pa_use_pairwise_search(false);
    opt_pa_set_step_bound(0);
    opt_pa_set_occurrence_bound(0);
    opt_pa_record_dictionaries(nullptr);
    dump_procedural_abstraction = 0;
    PaTest::TearDown();
  }

  // Sequences that recur, so that runs of every length meet across and
  // within blocks, two-word instructions and conditional branches among them.
  std::vector<ocode *> piece(int k) {
    switch (k) {
    case 0:
      return {op(ikr_opWF(MOVF, a_, 0, 0)), op(ikr_ADDLW(3)), op(ikr_MOVWF(b_, 0))};
    case 1:
      return {op(ikr_opWF(INCF, a_, 0, 1)), op(ikr_opWF(RLNCF, b_, 0, 1)), op(ikr_opWF(INCF, a_, 0, 1)),
              op(ikr_opWF(RLNCF, b_, 0, 1))};
    case 2:
      return {op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, c_, 0)), op(ikr_SETF(d_, 1))};
    case 3:
      return {op(ikr_MOVLW(1)), op(ikr_opWF(XORWF, c_, 0, 0)), op(ikr_MOVWF(d_, 1)), op(ikr_CLRF(a_, 0)),
              op(ikr_opWF(COMF, b_, 0, 1))};
    default:
      return {op(ikr_MOVLW(k)), op(ikr_MOVWF(c_, 0))};
    }
  }

  // `count` functions of random pieces from a pool of `pool` kinds, each
  // with a conditional branch over some of its pieces; `pieces` pieces per
  // part.
  void generate(unsigned seed, int count, int pieces, int pool) {
    std::mt19937 rng(seed);
    auto part = [&] {
      std::vector<ocode *> out;
      int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(pieces));
      for (int k = 0; k < n; k++) {
        std::vector<ocode *> p = piece(static_cast<int>(rng() % static_cast<unsigned>(pool)));
        out.insert(out.end(), p.begin(), p.end());
      }
      return out;
    };
    for (int f = 0; f < count; f++) {
      std::string name = "f" + std::to_string(f);
      ocode *l = label();
      make(name.c_str(), {part(), {branch(OC_BZ, l)}, part(), {l}, part(), {op(ikr_RETURN(0))}});
    }
  }

  // `count` functions whose blocks share a run, then differ in a literal
  // that repeats every `period` functions, then share a tail that repeats
  // a piece inside the block: the blocks of one literal run on together,
  // those of others only as far as the literal.
  void generate_prefixed(int count, int period) {
    for (int f = 0; f < count; f++) {
      std::string name = "p" + std::to_string(f);
      ocode *l = label();
      std::vector<ocode *> head = piece(0), more = piece(3), again = piece(0);
      head.insert(head.end(), more.begin(), more.end());
      head.push_back(op(ikr_MOVLW(f % period + 40)));
      head.push_back(op(ikr_opWF(XORWF, c_, 0, 0)));
      head.insert(head.end(), again.begin(), again.end());
      make(name.c_str(), {head, {branch(OC_BZ, l)}, piece(1), piece(1), {l}, piece(2), {op(ikr_RETURN(0))}});
    }
  }

  // One function of `count` blocks that share a run, then differ in a
  // literal that repeats every `period` blocks, each ending in a branch of
  // its own: a row changes the dictionary once for each later block of its
  // literal before its calls change nothing.
  void generate_literal_blocks(int count, int period) {
    std::vector<ocode *> body;
    for (int k = 0; k < count; k++) {
      ocode *l = label();
      std::vector<ocode *> head = piece(0), more = piece(3);
      body.insert(body.end(), head.begin(), head.end());
      body.insert(body.end(), more.begin(), more.end());
      body.insert(body.end(), {op(ikr_MOVLW(k % period + 40)), op(ikr_opWF(XORWF, c_, 0, 0)), branch(OC_BNZ, l),
                               op(ikr_opWF(INCF, b_, 0, 1)), l});
    }
    body.push_back(op(ikr_RETURN(0)));
    make("lit", {body});
  }

  // One function: a block of a shared head and a literal of its own, a
  // block E of the head, a literal L and a move, three of the head and
  // other literals, one long block of `copies` heads each with a literal of
  // its own, and two alike blocks of the head, L and a tail. E's calls with
  // the blocks before the long one change nothing (the first block entered
  // the head), but the long block's places of E's triples may take matching
  // to a low bound of occurrences, so E meets the last two row by row, which
  // run on with it one key past the head and with each other further.
  void generate_head_then_run_on(int copies) {
    std::vector<ocode *> body;
    auto block = [&](const std::vector<ocode *> &rest) {
      ocode *l = label();
      std::vector<ocode *> head = piece(0), more = piece(3);
      body.insert(body.end(), head.begin(), head.end());
      body.insert(body.end(), more.begin(), more.end());
      body.insert(body.end(), rest.begin(), rest.end());
      body.insert(body.end(), {branch(OC_BNZ, l), op(ikr_opWF(INCF, b_, 0, 1)), l});
    };
    block({op(ikr_MOVLW(50))});
    block({op(ikr_MOVLW(41)), op(ikr_MOVWF(d_, 1))});
    for (int k = 0; k < 3; k++)
      block({op(ikr_MOVLW(42 + k))});
    std::vector<ocode *> heads;
    for (int k = 0; k < copies; k++) {
      std::vector<ocode *> head = piece(0), more = piece(3);
      heads.insert(heads.end(), head.begin(), head.end());
      heads.insert(heads.end(), more.begin(), more.end());
      heads.push_back(op(ikr_MOVLW(60 + k)));
    }
    block(heads);
    for (int k = 0; k < 2; k++)
      block({op(ikr_MOVLW(41)), op(ikr_opWF(XORWF, c_, 0, 0)), op(ikr_opWF(INCF, a_, 0, 1)),
             op(ikr_opWF(RLNCF, b_, 0, 1))});
    body.push_back(op(ikr_RETURN(0)));
    make("h", {body});
  }

  // One function of `count` blocks of a shared head and a literal that
  // repeats every `period` blocks, then `tails` blocks that share the first
  // 4 to 7 elements of the head (by turns) before a literal of their own,
  // then, with `again`, a block of the head and a literal of its own: past
  // the first blocks of a literal, a row of the head changes nothing with
  // the later blocks of the head, but enters its start into the occurrences
  // of each tail's shorter run.
  void generate_shared_heads(int count, int period, int tails, bool again) {
    std::vector<ocode *> body;
    auto block = [&](const std::vector<ocode *> &part) {
      ocode *l = label();
      body.insert(body.end(), part.begin(), part.end());
      body.insert(body.end(), {branch(OC_BNZ, l), op(ikr_opWF(INCF, b_, 0, 1)), l});
    };
    auto head = [this](size_t keep) {
      std::vector<ocode *> out = piece(0), more = piece(3);
      out.insert(out.end(), more.begin(), more.end());
      out.resize(keep);
      return out;
    };
    for (int k = 0; k < count; k++) {
      std::vector<ocode *> part = head(8);
      part.insert(part.end(), {op(ikr_MOVLW(k % period + 40)), op(ikr_opWF(XORWF, c_, 0, 0))});
      block(part);
    }
    for (int t = 0; t < tails; t++) {
      std::vector<ocode *> part = head(static_cast<size_t>(4 + t % 4));
      part.push_back(op(ikr_MOVLW(0x70 + t)));
      block(part);
    }
    if (again) {
      std::vector<ocode *> part = head(8);
      part.insert(part.end(), {op(ikr_MOVLW(0x60)), op(ikr_opWF(XORWF, c_, 0, 0))});
      block(part);
    }
    body.push_back(op(ikr_RETURN(0)));
    make("heads", {body});
  }

  // `functions` functions of `count` blocks alike, each a shared head and a
  // literal that repeats every `period` blocks, between branches to the
  // label that ends it: many places of a block's last triple lie in its own
  // function and many in the next.
  void generate_alike_blocks(int functions, int count, int period) {
    for (int f = 0; f < functions; f++) {
      std::vector<ocode *> body;
      for (int k = 0; k < count; k++) {
        ocode *l = label();
        std::vector<ocode *> head = piece(0), more = piece(3);
        body.push_back(branch(OC_BZ, l));
        body.insert(body.end(), head.begin(), head.end());
        body.insert(body.end(), more.begin(), more.end());
        body.insert(body.end(), {op(ikr_MOVLW(k % period + 40)), op(ikr_opWF(XORWF, c_, 0, 0)), l});
      }
      body.push_back(op(ikr_RETURN(0)));
      std::string name = "a" + std::to_string(f);
      make(name.c_str(), {body});
    }
  }

  // `count` functions of one block each of runs that repeat up to a literal
  // drawn from a few, some twice in the block: exceptions and repeats
  // inside a block make occurrences start where rows are passed over.
  void generate_repeats(unsigned seed, int count, int literals) {
    std::mt19937 rng(seed);
    for (int f = 0; f < count; f++) {
      std::string name = "r" + std::to_string(f);
      std::vector<ocode *> body;
      int segments = 2 + static_cast<int>(rng() % 3);
      for (int k = 0; k < segments; k++) {
        std::vector<ocode *> run = piece(rng() % 4 == 0 ? 0 : 3);
        body.insert(body.end(), run.begin(), run.end());
        body.push_back(op(ikr_MOVLW(static_cast<int>(rng() % static_cast<unsigned>(literals)) + 60)));
      }
      body.push_back(op(ikr_MOVWF(d_, 1)));
      make(name.c_str(), {body, {op(ikr_RETURN(0))}});
    }
  }

  // `count` functions of one block each that share a head and then end in
  // one of `ways` ways, each with a literal of `period` values: the rows of
  // the head run on with the blocks that end alike, so its triples have
  // rows that stay quiet in more than one way.
  void generate_endings(int count, int ways, int period) {
    for (int f = 0; f < count; f++) {
      std::string name = "e" + std::to_string(f);
      std::vector<ocode *> body = piece(0), more = piece(3), again = piece(0);
      body.insert(body.end(), more.begin(), more.end());
      body.insert(body.end(), again.begin(), again.end());
      for (int k = 0; k < f % ways; k++) {
        std::vector<ocode *> tail = piece(1 + k % 2);
        body.insert(body.end(), tail.begin(), tail.end());
      }
      body.push_back(op(ikr_MOVLW(f % period + 40)));
      body.push_back(op(ikr_MOVWF(d_, 1)));
      make(name.c_str(), {body, {op(ikr_RETURN(0))}});
    }
  }

  // Functions made from `kinds` random templates of three parts: the first,
  // a conditional branch to a label of the function's own, the second, the
  // same branch, the first again, the label and the third (so that two
  // blocks of a function end alike in an element of that function only),
  // `copies` of each, in rounds of one of each kind when `interleave`, else
  // the copies of a kind one after another. With `variants`, each kind
  // after the first is a copy of the kind before it without its parts'
  // first or last piece, so that its blocks share a head or a tail of the
  // earlier kind's blocks.
  void generate_copies(unsigned seed, int kinds, int copies, int pieces, int pool, bool interleave,
                       bool variants) {
    std::mt19937 rng(seed);
    using parts = std::vector<std::vector<int>>;
    std::vector<parts> templates;
    for (int k = 0; k < kinds; k++) {
      parts t(3);
      if (variants && k > 0) {
        t = templates.back();
        for (std::vector<int> &part : t)
          if (part.size() > 1)
            part.erase(k % 2 ? part.begin() : part.end() - 1);
      } else {
        for (std::vector<int> &part : t)
          for (int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(pieces)); n > 0; n--)
            part.push_back(static_cast<int>(rng() % static_cast<unsigned>(pool)));
      }
      templates.push_back(t);
    }
    auto emit = [this](const std::vector<int> &part) {
      std::vector<ocode *> out;
      for (int k : part) {
        std::vector<ocode *> p = piece(k);
        out.insert(out.end(), p.begin(), p.end());
      }
      return out;
    };
    for (int f = 0; f < kinds * copies; f++) {
      const parts &t = templates[static_cast<size_t>(interleave ? f % kinds : f / copies)];
      std::string name = "f" + std::to_string(f);
      ocode *l = label();
      make(name.c_str(), {emit(t[0]),
                          {branch(OC_BZ, l)},
                          emit(t[1]),
                          {branch(OC_BZ, l)},
                          emit(t[0]),
                          {l},
                          emit(t[2]),
                          {op(ikr_RETURN(0))}});
    }
  }

  // One function of `count` statements alike to the code of an assignment
  // between static variables: a head of two literals of its own, then a run
  // of eight that every statement shares. With `varied`, turns drawn from
  // `seed` add after the run a literal of three values (so that some
  // statements run on together past it), the run once more (nearer its
  // other copy than the run is long), a two-word move, or leave out the
  // next statement's head; with `branches`, a conditional branch now and
  // then splits the block.
  void generate_statements(unsigned seed, int count, bool varied, bool branches) {
    std::mt19937 rng(seed);
    auto shared = [this] {
      std::vector<ocode *> out = piece(3), more = piece(0);
      out.insert(out.end(), more.begin(), more.end());
      return out;
    };
    std::vector<ocode *> body;
    auto add = [&body](const std::vector<ocode *> &part) { body.insert(body.end(), part.begin(), part.end()); };
    bool head = true;
    for (int k = 0; k < count; k++) {
      if (head)
        add({op(ikr_MOVLW(k % 250)), op(ikr_ANDLW(k / 250 + 1))});
      add(shared());
      head = true;
      if (!varied)
        continue;
      switch (rng() % 8) {
      case 0:
        add({op(ikr_IORLW(static_cast<int>(rng() % 3) + 60))});
        break;
      case 1:
        add(shared());
        break;
      case 2:
        add(piece(2));
        break;
      case 3:
        head = false;
        break;
      case 4:
        if (branches) {
          ocode *l = label();
          add({branch(OC_BZ, l), op(ikr_MOVLW(k % 250)), l});
        }
        break;
      default:
        break;
      }
    }
    body.push_back(op(ikr_RETURN(0)));
    make("s", {body});
  }

  // `copies` functions of one block each of `length` instructions that
  // cycle through the first `period` of eight (the fourth a two-word move,
  // which a sequence may not end inside), each but the first copy's element
  // at `break_at` (when not negative) a literal of its own: every start of
  // a block meets every other start of its phase, and a match runs to the
  // block's end or to the break.
  void generate_periodic(int period, int length, int break_at, int copies) {
    auto unit = [this](int k) -> std::vector<ocode *> {
      switch (k) {
      case 0:
        return {op(ikr_opWF(MOVF, a_, 0, 0))};
      case 1:
        return {op(ikr_ADDLW(3))};
      case 2:
        return {op(ikr_MOVWF(b_, 0))};
      case 3:
        return {op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, c_, 0))};
      case 4:
        return {op(ikr_opWF(XORWF, c_, 0, 0))};
      case 5:
        return {op(ikr_MOVWF(d_, 1))};
      case 6:
        return {op(ikr_opWF(INCF, a_, 0, 1))};
      default:
        return {op(ikr_opWF(RLNCF, b_, 0, 1))};
      }
    };
    for (int f = 0; f < copies; f++) {
      std::vector<ocode *> body;
      for (int k = 0; static_cast<int>(body.size()) < length; k++) {
        std::vector<ocode *> u = f > 0 && k == break_at ? std::vector<ocode *>{op(ikr_MOVLW(0x70 + f))}
                                                        : unit(k % period);
        body.insert(body.end(), u.begin(), u.end());
      }
      body.push_back(op(ikr_RETURN(0)));
      std::string name = "c" + std::to_string(f);
      make(name.c_str(), {body});
    }
  }

  // Up to `rounds` passes over the section that `make_section` builds,
  // recorded.
  template <class Make> PaRecord record(bool pairwise, Make make_section, long long bound = 0, int rounds = 4) {
    fresh();
    opt_pa_reset_counters();
    make_section();
    opt_pa_use_pairwise_search(pairwise);
    opt_pa_set_step_bound(bound);
    dump_procedural_abstraction = 1;
    PaRecord out;
    opt_pa_record_dictionaries(&out.dictionaries);
    long skipped = opt_pa_views_skipped();
    for (int k = 0; k < rounds; k++) {
      StdoutCapture capture;
      int made = pass();
      out.dumps.push_back(capture.take());
      out.steps.push_back(opt_pa_steps());
      out.quiet_rows += opt_pa_quiet_rows();
      out.twin_rows += opt_pa_twin_rows();
      if (!made)
        break;
    }
    out.skipped = opt_pa_views_skipped() - skipped;
    opt_pa_record_dictionaries(nullptr);
    dump_procedural_abstraction = 0;
    out.code = printed(code_section()->code);
    return out;
  }

  // Up to `rounds` passes over the generated section, recorded; a negative
  // pool makes the section of generate_repeats (with pieces) or
  // generate_prefixed with -pool literals.
  PaRecord passes(bool pairwise, unsigned seed, int count, int pieces, int pool, long long bound = 0,
                  int rounds = 4) {
    return record(
        pairwise,
        [&] {
          if (pool < 0 && pieces > 0)
            generate_repeats(seed, count, -pool);
          else if (pool < 0)
            generate_prefixed(count, -pool);
          else
            generate(seed, count, pieces, pool);
        },
        bound, rounds);
  }
};

// Generated sections: many small functions, a few long ones, one function
// of one long run of a few kinds of piece, and many functions drawn from
// two pieces, most of them identical block for block to others and the
// rest differing in a piece: the same blocks meet again and again, so most
// matches find both their starts already entered. Then blocks that share a
// run and differ in a literal, which a few or many of them share, with a
// piece repeated inside each: rows whose calls change nothing are passed
// over, with the places that run on further compared as usual.
struct PaShape {
  const char *name;
  unsigned seed;
  int count, pieces, pool;
};
const PaShape kShapes[] = {{"many small functions", 1, 30, 3, 6},
                           {"a few long functions", 2, 4, 16, 5},
                           {"one long repetitive function", 3, 1, 80, 2},
                           {"many identical and near-identical functions", 4, 60, 1, 2},
                           {"blocks sharing a run up to a literal of their own", 0, 36, 0, -1000},
                           {"blocks sharing a run up to a literal of few values", 0, 36, 0, -3},
                           {"blocks sharing a run up to a literal met twice", 0, 40, 0, -20},
                           {"blocks of runs up to a literal of a few", 5, 40, 1, -3},
                           {"blocks of runs up to a literal of some", 6, 40, 1, -6}};

// The two searches' records agree: the same steps, dictionaries, dumps and
// code, pass by pass.
static void expect_same_search(const PaRecord &one, const PaRecord &other, const std::string &name) {
  EXPECT_EQ(one.steps, other.steps) << name;
  EXPECT_EQ(one.dictionaries, other.dictionaries) << name;
  EXPECT_EQ(one.dumps, other.dumps) << name;
  EXPECT_EQ(one.code, other.code) << name;
}

TEST_F(PaSearchTest, TheSearchByRunsOfThreeFindsWhatPairingEveryPlaceFinds) {
  for (const PaShape &shape : kShapes) {
    PaRecord pairwise = passes(true, shape.seed, shape.count, shape.pieces, shape.pool);
    PaRecord runs = passes(false, shape.seed, shape.count, shape.pieces, shape.pool);
    ASSERT_GT(pairwise.dumps.size(), 1u) << shape.name; // something was abstracted
    expect_same_search(runs, pairwise, shape.name);
    if (shape.pool < 0) {
      EXPECT_GT(runs.quiet_rows, 0) << shape.name; // the shape passes rows over
    }
  }
}

TEST_F(PaSearchTest, BothSearchesStopAtTheSamePairWhenTheStepsReachTheirBound) {
  // Bounds at several points of the first pass's matching: the search by
  // runs then compares some blocks row by row, others all at once. The
  // pass after it starts from what the bound left.
  for (const PaShape &shape : kShapes) {
    long long total = passes(true, shape.seed, shape.count, shape.pieces, shape.pool, 0, 1).steps.front();
    for (long long bound : {total / 9, total / 2, total - 1}) {
      PaRecord pairwise = passes(true, shape.seed, shape.count, shape.pieces, shape.pool, bound, 2);
      PaRecord runs = passes(false, shape.seed, shape.count, shape.pieces, shape.pool, bound, 2);
      ASSERT_GE(pairwise.steps.front(), bound) << shape.name; // the bound was reached
      expect_same_search(runs, pairwise, std::string(shape.name) + " at " + std::to_string(bound));
    }
  }
}

// Sections of many copies of a few functions: most blocks of a copy are
// alike to those of the copies before it but for the targets of their own
// branches, so the search passes over the comparisons of a block with the
// later copies once it finds they would change nothing.
struct PaCopies {
  const char *name;
  unsigned seed;
  int kinds, copies, pieces, pool;
  bool interleave, variants;
};
const PaCopies kCopies[] = {
    {"copies of one function", 5, 1, 40, 3, 6, false, false},
    {"copies of four functions in turn", 6, 4, 12, 3, 5, true, false},
    {"copies of four functions one kind after another", 7, 4, 12, 3, 5, false, false},
    {"copies of functions sharing heads and tails, in turn", 8, 5, 8, 4, 6, true, true},
    {"copies of functions sharing heads and tails, by kind", 9, 5, 8, 4, 6, false, true},
    {"copies of functions with repeats inside their blocks", 10, 3, 10, 12, 2, true, false},
    {"two copies of functions with repeats inside their blocks", 11, 3, 2, 12, 2, true, false},
    {"two copies of functions with repeats, one kind after another", 12, 3, 2, 12, 2, false, false},
};

TEST_F(PaSearchTest, PassingOverCopiesThatChangeNothingFindsWhatPairingEveryPlaceFinds) {
  for (const PaCopies &c : kCopies) {
    auto make_section = [&] {
      generate_copies(c.seed, c.kinds, c.copies, c.pieces, c.pool, c.interleave, c.variants);
    };
    PaRecord pairwise = record(true, make_section);
    PaRecord runs = record(false, make_section);
    ASSERT_GT(pairwise.dumps.size(), 1u) << c.name; // something was abstracted
    EXPECT_GT(runs.skipped, 0) << c.name;
    EXPECT_EQ(pairwise.skipped, 0) << c.name;
    expect_same_search(runs, pairwise, c.name);
  }
}

TEST_F(PaSearchTest, TheStepsOfCopiesPassedOverStopMatchingAtTheSamePair) {
  // Bounds at many points of the first pass: blocks before the bound are
  // passed over with the steps they would have taken, so the bound falls
  // on the same pair only if those steps are exact.
  for (const PaCopies &c : kCopies) {
    auto make_section = [&] {
      generate_copies(c.seed, c.kinds, c.copies, c.pieces, c.pool, c.interleave, c.variants);
    };
    long long total = record(true, make_section, 0, 1).steps.front();
    for (int part = 1; part < 6; part++) {
      long long bound = total * part / 6;
      PaRecord pairwise = record(true, make_section, bound, 2);
      PaRecord runs = record(false, make_section, bound, 2);
      ASSERT_GE(pairwise.steps.front(), bound) << c.name; // the bound was reached
      expect_same_search(runs, pairwise, std::string(c.name) + " at " + std::to_string(bound));
    }
  }
}

TEST_F(PaTest, NamesCountOnAcrossSectionsAndTheDumpShowsEachStep) {
  make("f", {run(4), tail(1)});
  make("g", {run(4), tail(2)});
  make("h", {run(4), tail(3)});
  // Three runs of another sequence in a second section.
  symbol_t *other = sym_enter_section(SCN_CODE, ".code_u", 0, 0, 0, 0, 0);
  for (const char *name : {"p", "q", "r"}) {
    symbol_t *fsym = make_function(name, DECL_FUNCTION_DEFINED);
    ocode *list = objBeginFunct(fsym, 1, "t.c");
    for (ocode *oc : {op(ikr_MOVLW(0x55)), op(ikr_MOVWF(a_, 0)), op(ikr_MOVWF(b_, 0)), op(ikr_SETF(c_, 0))})
      list = objAppend(list, oc);
    for (ocode *oc : tail(9))
      list = objAppend(list, oc);
    other->section->code = objAppend(other->section->code, objAppend(list, objEndFunct(fsym, 1, "t.c")));
  }
  dump_procedural_abstraction = 1;
  StdoutCapture capture;
  EXPECT_EQ(pass(), 1);
  std::string first = capture.take();
  StdoutCapture again;
  EXPECT_EQ(perform_procedural_abstraction(other, other->section->code, cfg_current()), 1);
  std::string second = again.take();
  dump_procedural_abstraction = 0;
  EXPECT_EQ(functions(), (lines{"f", "g", "h", "__pa_0"}));
  const ocode *last = other->section->code;
  while (last->next)
    last = last->next;
  ASSERT_EQ(last->type, OC_EFUNCT);
  EXPECT_STREQ(last->data.funct.sym->name, "__pa_1");
  EXPECT_STREQ(last->data.funct.sym->section_name, ".code_u");
  for (const std::string *dump : {&first, &second}) {
    EXPECT_EQ(dump->find("\n\nBEFORE PROCEDURAL ABSTRACTION\n"), 0u);
    EXPECT_NE(dump->find("\n\nAFTER PROCEDURAL ABSTRACTION\n"), std::string::npos);
    EXPECT_NE(dump->find("BLOCK 0\n========================================================\n"),
              std::string::npos);
  }
  EXPECT_NE(first.find("4 Matching instructions (Blocks #10 #6 #2)\n********** MATCH 10\n"), std::string::npos)
      << first;
  EXPECT_NE(second.find("OC_BFUNCT: __pa_1"), std::string::npos);
}

} // namespace

TEST_F(PaSearchTest, RowsOfBlocksSharingALiteralWithSeveralStillGoQuietAndFindWhatPairingEveryPlaceFinds) {
  // Of 48 blocks, those of 2 literals go quiet after a call or two that
  // changed something; those of 5 or 8 after one for each later block of
  // their literal, and should be passed over nearly as often.
  long long two_literals = 0;
  for (int period : {2, 5, 8, 30}) {
    auto make = [&] { generate_literal_blocks(48, period); };
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    std::string name = std::to_string(period) + " literals";
    ASSERT_GT(pairwise.dumps.size(), 1u) << name;
    expect_same_search(runs, pairwise, name);
    EXPECT_GT(runs.quiet_rows, 0) << name;
    if (period == 2) {
      two_literals = runs.quiet_rows;
    } else if (period <= 8) {
      EXPECT_GE(runs.quiet_rows * 100, two_literals * 95) << name;
    }
  }
}

TEST_F(PaSearchTest, BlocksThatOnlyTheBoundOfOccurrencesCouldStopFindWhatPairingEveryPlaceFinds) {
  // Under a low bound of occurrences each block's places of its triples
  // could reach it, though most of their calls make none: the blocks up to
  // where it could are compared at once, passing rows over, and row by row
  // from there. Bounds of 1,000 and 700 are never reached, 500 and 300 are.
  for (int period : {2, 8}) {
    auto make = [&] { generate_literal_blocks(48, period); };
    PaRecord unbounded = record(false, make);
    for (long bound : {1000L, 700L, 500L, 300L}) {
      opt_pa_set_occurrence_bound(bound);
      PaRecord pairwise = record(true, make);
      PaRecord runs = record(false, make);
      opt_pa_set_occurrence_bound(0);
      std::string name = std::to_string(period) + " literals, at most " + std::to_string(bound);
      expect_same_search(runs, pairwise, name);
      if (bound >= 700) {
        EXPECT_EQ(runs.steps, unbounded.steps) << name; // never reached
        EXPECT_GE(runs.quiet_rows, unbounded.quiet_rows) << name;
      } else {
        EXPECT_LT(runs.steps.front(), unbounded.steps.front()) << name; // reached
      }
    }
  }
}

TEST_F(PaSearchTest, ARowQuietOnlyBeforeWhereTheBoundOfOccurrencesCouldBeReachedIsNotGoneByPastIt) {
  // E's head row changes nothing in the views compared at once, so it is
  // noted quiet for those only: the last two blocks, which E meets row by
  // row, run on with it past the longest run it met there, and the first of
  // them must still call with the second. The bounds are never reached.
  for (int copies : {10, 20}) {
    auto make = [&] { generate_head_then_run_on(copies); };
    PaRecord unbounded = record(false, make);
    for (long bound : copies == 10 ? std::vector<long>{160, 230} : std::vector<long>{220, 400}) {
      opt_pa_set_occurrence_bound(bound);
      PaRecord pairwise = record(true, make);
      PaRecord runs = record(false, make);
      opt_pa_set_occurrence_bound(0);
      std::string name = std::to_string(copies) + " heads, at most " + std::to_string(bound);
      ASSERT_GT(pairwise.dumps.size(), 1u) << name; // something was abstracted
      expect_same_search(runs, pairwise, name);
      EXPECT_EQ(runs.steps, unbounded.steps) << name; // never reached
    }
  }
}

TEST_F(PaSearchTest, RowsThatRunOnInSeveralWaysFindWhatPairingEveryPlaceFinds) {
  // With four endings and five literals the head's triples keep several
  // quiet rows, and later rows go by ones noted before the latest.
  struct Case {
    int ways, period;
  };
  for (Case c : {Case{2, 1}, Case{3, 2}, Case{4, 5}}) {
    auto make = [&] { generate_endings(60, c.ways, c.period); };
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    std::string name = std::to_string(c.ways) + " ways, " + std::to_string(c.period) + " literals";
    ASSERT_GT(pairwise.dumps.size(), 1u) << name;
    expect_same_search(runs, pairwise, name);
    EXPECT_GT(runs.quiet_rows, 0) << name;
  }
}

TEST_F(PaSearchTest, RowsOfARunRepeatedInABlockGoByTheirTwinsAndFindWhatPairingEveryPlaceFinds) {
  // A block of a run that repeats once per statement takes the bounded
  // comparison with itself (of one block, by its count of places; of
  // several, by a bound above what matching reaches): past its first
  // copies, each row's calls change nothing, as an earlier row of its
  // triple found, and the row is passed over with the steps counted. Bounds
  // at points of the first pass stop both searches at the same pair.
  struct Case {
    const char *name;
    unsigned seed;
    int count;
    bool varied, branches;
  };
  const Case cases[] = {{"one run per statement", 0, 160, false, false},
                        {"runs with literals, repeats, two-word moves and shared heads", 1, 160, true, false},
                        {"the same over blocks split by branches", 2, 170, true, true},
                        {"the same over fewer and shorter blocks", 0, 90, true, true}};
  for (const Case &c : cases) {
    auto make = [&] { generate_statements(c.seed, c.count, c.varied, c.branches); };
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    ASSERT_GT(pairwise.dumps.size(), 1u) << c.name;
    expect_same_search(runs, pairwise, c.name);
    if (!c.branches) {
      EXPECT_GT(runs.twin_rows, 0) << c.name;
    }
    long long total = pairwise.steps.front();
    for (long long bound : {total / 7, total / 2, total - 1, total + 1}) {
      PaRecord plain = record(true, make, bound, 2);
      PaRecord bounded = record(false, make, bound, 2);
      if (bound < total) {
        ASSERT_GE(plain.steps.front(), bound) << c.name; // the bound was reached
      }
      expect_same_search(bounded, plain, std::string(c.name) + " at " + std::to_string(bound));
      EXPECT_GT(bounded.twin_rows, 0) << c.name << " at " << bound;
    }
  }
}

TEST_F(PaSearchTest, BlocksThatRepeatAShortPeriodFindWhatPairingEveryPlaceFinds) {
  // One block cycling through a few instructions meets itself at every
  // multiple of its period, with runs as long as the block: lengths that
  // are and are not multiples of the period, a two-word move inside the
  // period, several blocks alike and a break in the period of the later
  // ones. Bounds at points of the first pass stop both searches at the
  // same pair; one just above what matching reaches has blocks compared
  // row by row with no stop. A row of a long block meets most earlier
  // places of its phase settled, and visits only those whose earliest item
  // gave way since, up to a match that lowers a place further on.
  struct Case {
    int period, length, break_at, copies;
  };
  const Case cases[] = {{1, 60, -1, 1},  {2, 61, -1, 1},  {3, 90, -1, 1},  {3, 92, -1, 1},  {4, 99, -1, 1},
                        {5, 100, -1, 1}, {5, 103, -1, 2}, {5, 80, 37, 3},  {8, 121, -1, 1}, {8, 96, 50, 2},
                        {5, 200, -1, 1}, {6, 150, 70, 2}, {8, 200, 120, 3}};
  for (const Case &c : cases) {
    auto make = [&] { generate_periodic(c.period, c.length, c.break_at, c.copies); };
    std::string name = "period " + std::to_string(c.period) + ", " + std::to_string(c.length) + " elements, " +
                       std::to_string(c.copies) + " blocks, break at " + std::to_string(c.break_at);
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    ASSERT_GT(pairwise.dumps.size(), 1u) << name; // something was abstracted
    expect_same_search(runs, pairwise, name);
    long long total = pairwise.steps.front();
    for (long long bound : {total / 5, total / 2, total - 1, total + 1}) {
      PaRecord plain = record(true, make, bound, 2);
      PaRecord bounded = record(false, make, bound, 2);
      if (bound < total) {
        ASSERT_GE(plain.steps.front(), bound) << name; // the bound was reached
      }
      expect_same_search(bounded, plain, name + " at " + std::to_string(bound));
    }
    // Low bounds of occurrences are reached inside a row of the block
    // compared with itself, among the places before the row or after it.
    for (long bound : {45L, 160L, 400L}) {
      opt_pa_set_occurrence_bound(bound);
      PaRecord plain = record(true, make, 0, 2);
      PaRecord bounded = record(false, make, 0, 2);
      opt_pa_set_occurrence_bound(0);
      std::string at_most = name + ", at most " + std::to_string(bound) + " occurrences";
      EXPECT_LT(plain.steps.front(), total) << at_most; // the bound was reached
      expect_same_search(bounded, plain, at_most);
    }
  }
}

TEST_F(PaSearchTest, RowsWhoseCallsChangeTheDictionaryInAFewViewsGoQuietAndFindWhatPairingEveryPlaceFinds) {
  // Each block of the head meets the tails last, each of which it enters
  // into the occurrences of a shorter run than the blocks of the head share:
  // a later block's row goes by an earlier one's and makes its calls with
  // the tails as usual. Six tails are more views of changes than a quiet row
  // keeps; a block of the head after the tails is compared as usual by the
  // tails, and a row going by a quiet row meets it past them.
  struct Case {
    int count, period, tails;
    bool again;
  };
  for (Case c : {Case{40, 1, 1, false}, Case{40, 1, 2, true}, Case{40, 3, 4, false}, Case{40, 2, 6, true},
                 Case{30, 5, 3, true}}) {
    auto make = [&] { generate_shared_heads(c.count, c.period, c.tails, c.again); };
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    std::string name = std::to_string(c.count) + " heads of " + std::to_string(c.period) + " literals, " +
                       std::to_string(c.tails) + " tails" + (c.again ? ", a head after them" : "");
    ASSERT_GT(pairwise.dumps.size(), 1u) << name; // something was abstracted
    expect_same_search(runs, pairwise, name);
    EXPECT_GT(runs.quiet_rows, 0) << name;
  }
}

TEST_F(PaSearchTest, TheStepsOfTheLastRowsOfManyBlocksAlikeAreThoseOfPairingEveryPlace) {
  // A block's last row counts the places of its triple in the views it is
  // compared with at once, first those of its own function, then the
  // next's, from lists made once for a triple of many places. Bounds of
  // steps stop both searches at the same pair only if every count is right.
  for (int period : {1, 3}) {
    auto make = [&] { generate_alike_blocks(2, 70, period); };
    std::string name = std::to_string(period) + " literals";
    PaRecord pairwise = record(true, make);
    PaRecord runs = record(false, make);
    ASSERT_GT(pairwise.dumps.size(), 1u) << name; // something was abstracted
    expect_same_search(runs, pairwise, name);
    long long total = pairwise.steps.front();
    for (long long bound : {total / 3, total - 1}) {
      PaRecord plain = record(true, make, bound, 2);
      PaRecord bounded = record(false, make, bound, 2);
      ASSERT_GE(plain.steps.front(), bound) << name; // the bound was reached
      expect_same_search(bounded, plain, name + " at " + std::to_string(bound));
    }
  }
}
