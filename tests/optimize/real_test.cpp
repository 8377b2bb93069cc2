// The pass-wide resolution of elements to the real instruction after them:
// every element of a function with runs of labels answers as the walk
// does, also after removals, and a list numbered out of order falls back
// to the walk.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/ocode.h"
#include "opt_fixture.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_real.h"

namespace {

class RealFinderTest : public OptTest {
protected:
  // A function of a label run, a branch, an instruction, a second label
  // run and an instruction before the end; every element kept in `all_`.
  ocode *labelled_function() {
    ocode *l3 = label();
    ocode *tail = wf(MOVWF, a_, 0);
    ocode *first = function("f",
                            {label(), label(), branch(OC_BZ, l3), wf(MOVWF, b_, 0), label(), label(), l3, tail});
    for (ocode *oc = first; oc; oc = oc->next)
      all_.push_back(oc);
    ocode_enumerate(first);
    return first;
  }
  // Each element's answer from the finder equals the walk's.
  void expect_as_walked(opt_real_finder &finder, ocode *first) {
    for (ocode *oc = first; oc; oc = oc->next)
      EXPECT_EQ(opt_real_instruction(finder, oc), s_get_real_instruction(oc)) << "element " << oc->index;
  }
  std::vector<ocode *> all_;
};

TEST_F(RealFinderTest, EveryElementAnswersAsTheWalkDoes) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  expect_as_walked(finder, first);
  // Repeated queries (the halved paths) still answer the same.
  expect_as_walked(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, all_[1])->type, OC_BZ);
}

TEST_F(RealFinderTest, RemovedInstructionsAreSteppedOver) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  expect_as_walked(finder, first); // paths halved before the removals
  ocode *bz = all_[3];
  ocode *store = all_[4];
  ASSERT_EQ(bz->type, OC_BZ);
  EXPECT_EQ(opt_real_finder_remove(finder, bz), 0);
  EXPECT_EQ(opt_real_instruction(finder, all_[1]), store);
  EXPECT_EQ(opt_real_finder_remove(finder, store), 0);
  expect_as_walked(finder, first);
  EXPECT_EQ(opt_real_instruction(finder, all_[1]), all_[8]);
  // The pinned end stays.
  EXPECT_EQ(opt_real_finder_remove(finder, all_[9]), 1);
  expect_as_walked(finder, first);
}

TEST_F(RealFinderTest, AListNumberedOutOfOrderIsWalked) {
  ocode *first = labelled_function();
  all_[2]->index = 0;
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  EXPECT_TRUE(finder.at.empty());
  expect_as_walked(finder, first);
}

TEST_F(RealFinderTest, AnElementInsertedAfterTheNumberingIsWalked) {
  ocode *first = labelled_function();
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  // A label linked in since: it carries no index the finder holds.
  ocode *late = label();
  late->index = all_[1]->index;
  late->prev = all_[1];
  late->next = all_[2];
  all_[1]->next = late;
  all_[2]->prev = late;
  EXPECT_EQ(opt_real_instruction(finder, late), s_get_real_instruction(late));
}

} // namespace
