// The traditional grammar's own structure-member actions, run through the
// action harness: members of frame structures folded into the frame offset,
// members at FSR0 (FSR0 advanced, the address copied unless the target is
// FSR0 itself), and members of small structures returned in the A
// registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// The tests hand a rule number, a small tree and input records to run_action, then check the
// location, size and code in the record it returns.
class TraditionalMemberActionsTest : public ActionTest {
protected:
  // A member node of the operator at byte offset `offset` over `kid`.
  static pcodell_t *member(int32_t op, int32_t offset, pcodell_t *kid = nullptr) {
    // The rules read the member's offset from this field of the node, so it must be set before the
    // node is passed to run_action.
    pcodell_t *node = tree_node(op, kid);
    node->data.expr.member.offset = offset;
    return node;
  }
};

TEST_F(TraditionalMemberActionsTest, AFrameMemberIsItsStructuresOffsetPlusTheMemberOffsetWithoutCode) {
  for (int rule : {3502, 3503, 3504, 3505, 3506, 3512, 3513, 3514, 3515, 3516}) {
    SCOPED_TRACE(rule);
    action_records in;
    // The record starts with a wrong location, n + 9, so a rule that failed to overwrite it would
    // be noticed. The expected offset is 4 + 3 = 7, the size comes from the kid, and the list must
    // be the kid's own pointer, with nothing appended.
    in.own = at_loc(n, 9);
    in.kid[0] = with_code(at_loc(nullptr, 4), 1);
    in.kid[0].size = 6;
    action_records out = run_action(2, rule, member(I_MEMBERRAM16, 3), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, 7);
    EXPECT_EQ(out.own.size, 6);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
  for (int rule : {3507, 3511, 3517, 3521})
    EXPECT_EQ(run_action(2, rule, member(I_MEMBERRAM8, 0), {}).own.loc.offset, 0);
  // The member node under the indirection.
  for (int rule : {3609, 3610, 3611, 3612, 3613}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = at_loc(nullptr, -6);
    // The offset 2 sits on the member below the indirection: -6 + 2 = -4.
    EXPECT_EQ(run_action(2, rule, tree_node(I_IND8RAM16, member(I_MEMBERRAM16, 2)), in).own.loc.offset, -4);
  }
  // These rules pass the kid's frame offset on unchanged.
  for (int rule : {3572, 3573, 3574, 3575, 3576, 3577, 3578}) {
    action_records in;
    in.kid[0] = at_loc(nullptr, 5);
    EXPECT_EQ(run_action(2, rule, tree_node(I_NOP), in).own.loc.offset, 5);
  }
}

TEST_F(TraditionalMemberActionsTest, AMemberAtFsr0AdvancesFsr0AndItsAddressIsCopiedUnlessFsr0IsTheTarget) {
  struct row {
    int32_t offset;
    lines bump;
  };
  // The cheapest form depends on the offset: nothing for 0, a dummy read for 1, only the high byte
  // for 256, and a full 16-bit addition otherwise, where 300 is 1 * 256 + 44.
  const std::vector<row> rows = {
      {0, {}},
      {1, {"movf POSTINC0, 1, 0"}},
      {256, {"incf FSR0H, 1, 0"}},
      {300, {"movlw 44", "addwf FSR0L, 1, 0", "movlw 1", "addwfc FSR0H, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.offset);
    for (int rule : {3614, 3615, 3616, 3617, 3618}) {
      action_records in;
      in.kid[0] = with_code(attrib_record{}, 1);
      pcodell_t *node = tree_node(I_INDXRAM8, member(I_MEMBERRAM8, r.offset));
      node->size = 9;
      action_records out = run_action(2, rule, node, in);
      // The kid's code, which computes the address, must stay in front of the advance.
      lines expected = {"movlw 1"};
      expected.insert(expected.end(), r.bump.begin(), r.bump.end());
      EXPECT_EQ(code_lines(out.own.ilist), expected);
      if (rule == 3618) {
        EXPECT_EQ(out.own.size, 9);
      }
    }
    for (int rule : {3532, 3536}) {
      action_records in;
      // With FSR0 itself as the target, advancing it is the whole job.
      in.own = at_loc(FSR0Lsym, 0);
      EXPECT_EQ(code_lines(run_action(2, rule, member(I_MEMBERRAM8, r.offset), in).own.ilist), r.bump);
      in.own = at_loc(f, 2);
      // For another target the two address bytes are copied after the advance, so that f + 2
      // receives the member's address and not the structure's.
      lines expected = r.bump;
      for (const char *l : {"movff FSR0L", "word2 f + 2", "movff FSR0L + 1", "word2 f + 3"})
        expected.push_back(l);
      EXPECT_EQ(code_lines(run_action(2, rule, member(I_MEMBERRAM8, r.offset), in).own.ilist), expected);
    }
  }
}

TEST_F(TraditionalMemberActionsTest, SmallStructuresReturnedInTheARegistersLieThere) {
  action_records in;
  // The kid's location n + 5 must not carry over: rules 3666 and 3667 replace it with the
  // register, the latter checked to be at offset 0.
  in.kid[0] = at_loc(n, 5);
  EXPECT_EQ(run_action(2, 3666, tree_node(I_NOP), in).own.loc.sym, AARGB2sym);
  action_records out = run_action(2, 3667, tree_node(I_NOP), in);
  EXPECT_EQ(out.own.loc.sym, AARGB3sym);
  EXPECT_EQ(out.own.loc.offset, 0);
  // Rule 3668 keeps the register given by the kid and adds the member's offset to it.
  in.kid[0] = at_loc(AARGB2sym, 0);
  out = run_action(2, 3668, member(I_MEMBERRAM8, 1), in);
  EXPECT_EQ(out.own.loc.sym, AARGB2sym);
  EXPECT_EQ(out.own.loc.offset, 1);
}

} // namespace
