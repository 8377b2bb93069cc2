// The pass-wide resolution of elements to the real instruction after them:
// every element of a function with long runs of labels answers as the walk
// does, also after removals, and a list numbered out of order falls back
// to the walk.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/ocode.h"
#include "opt_fixture.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_real.h"

namespace {

// Labels of a run: more than a query walks before it asks the index.
constexpr int RUN = 40;

class RealFinderTest : public OptTest {
protected:
  // A function of a label run, a branch, an instruction, a second label
  // run ending in the branch's target and an instruction before the end.
  ocode *labelled_function() {
    std::vector<ocode *> body;
    for (int i = 0; i < RUN; ++i)
      body.push_back(label());
    first_run_ = body.front();
    target_ = label();
    bz_ = branch(OC_BZ, target_);
    store_ = wf(MOVWF, b_, 0);
    body.push_back(bz_);
    body.push_back(store_);
    second_run_ = label();
    body.push_back(second_run_);
    for (int i = 1; i < RUN; ++i)
      body.push_back(label());
    body.push_back(target_);
    tail_ = wf(MOVWF, a_, 0);
    body.push_back(tail_);
    ocode *first = function("f", {});
    ocode *end = first->next;
    ocode *at = first;
    for (ocode *oc : body) {
      at->next = oc;
      oc->prev = at;
      at = oc;
    }
    at->next = end;
    end->prev = at;
    ocode_enumerate(first);
    end_ = end;
    return first;
  }
  // Each element's answer from the finder equals the walk's.
  static void expect_as_walked(opt_real_finder &finder, ocode *first) {
    for (ocode *oc = first; oc; oc = oc->next)
      EXPECT_EQ(opt_real_instruction(finder, oc), s_get_real_instruction(oc)) << "element " << oc->index;
  }
  ocode *first_run_ = nullptr, *bz_ = nullptr, *store_ = nullptr, *second_run_ = nullptr, *target_ = nullptr,
        *tail_ = nullptr, *end_ = nullptr;
};

TEST_F(RealFinderTest, EveryElementAnswersAsTheWalkDoes) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, first_run_), bz_);
  EXPECT_TRUE(finder.made);
  expect_as_walked(finder, first);
  // Repeated queries (the halved paths) still answer the same.
  expect_as_walked(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, second_run_), tail_);
}

TEST_F(RealFinderTest, AShortWalkMakesNoIndex) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, target_), tail_);
  EXPECT_EQ(opt_real_instruction(finder, store_), store_);
  EXPECT_FALSE(finder.made);
}

TEST_F(RealFinderTest, RemovedInstructionsAreSteppedOver) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  expect_as_walked(finder, first); // the index made, paths halved
  EXPECT_EQ(opt_real_finder_remove(finder, bz_), 0);
  EXPECT_EQ(opt_real_instruction(finder, first_run_), store_);
  EXPECT_EQ(opt_real_finder_remove(finder, store_), 0);
  expect_as_walked(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, first_run_), tail_);
  // The pinned end stays.
  EXPECT_EQ(opt_real_finder_remove(finder, end_), 1);
  expect_as_walked(finder, first);
}

TEST_F(RealFinderTest, RemovalsBeforeTheIndexIsMadeAreGaps) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  EXPECT_EQ(opt_real_finder_remove(finder, bz_), 0);
  EXPECT_FALSE(finder.made);
  EXPECT_EQ(opt_real_instruction(finder, first_run_), store_);
  EXPECT_TRUE(finder.made);
  expect_as_walked(finder, first);
}

TEST_F(RealFinderTest, AListNumberedOutOfOrderIsWalked) {
  ocode *first = labelled_function();
  first_run_->next->index = 0;
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  expect_as_walked(finder, first);
  EXPECT_TRUE(finder.made);
  EXPECT_TRUE(finder.at.empty());
}

TEST_F(RealFinderTest, AnElementInsertedAfterTheIndexIsWalked) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  expect_as_walked(finder, first);
  // A label linked in since: it carries no index the finder holds.
  ocode *late = label();
  late->index = first_run_->index;
  late->prev = first_run_;
  late->next = first_run_->next;
  first_run_->next->prev = late;
  first_run_->next = late;
  EXPECT_EQ(opt_real_instruction(finder, late), bz_);
}

} // namespace
