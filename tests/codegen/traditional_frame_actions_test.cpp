// The traditional grammar's frame operand layer and the pass-2 actions of
// its frame slots and addresses, run through the action harness: the frame
// offsets the address rules pass up (a constant folded in, no code), the
// value classes carrying the whole record, a frame address loaded into a
// pointer with and without the large stack, and the byte-access forms of
// the layer (INDF2, PLUSW2 after MOVLW, the walk of a value at offset 0).
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalFrameActionsTest : public ActionTest {
protected:
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionTest::TearDown();
  }
  static pcodell_t *sum(uint32_t cop, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    pcodell_t *node = tree_node(I_cop16, left, right);
    node->data.expr.cop = cop;
    return node;
  }
  static attrib_record integer(int32_t value) {
    attrib_record r{};
    r.icnst = value;
    return r;
  }
  // The listing of rule's pass-2 action with `target` as the own location
  // and kid 0 at frame offset k.
  static lines pointer(int rule, symbol_t *target, int32_t k) {
    action_records in;
    in.own.loc = {target, 0};
    in.kid[0] = at_loc(nullptr, k);
    return code_lines(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
  }
};

TEST_F(TraditionalFrameActionsTest, FrameObjectsAreTheirOffsetAndConstantsFoldIntoIt) {
  action_records in;
  in.own.loc = {n, 9}; // what an earlier reduction left: the symbol goes
  action_records out = run_action(2, 2064, frame_leaf(5), in);
  EXPECT_EQ(out.own.loc.sym, nullptr);
  EXPECT_EQ(out.own.loc.offset, 5);
  EXPECT_EQ(out.own.ilist, nullptr);
  EXPECT_EQ(run_action(2, 2064, frame_leaf(-3), {}).own.loc.offset, -3);
  EXPECT_EQ(run_action(2, 2063, frame_leaf(0), in).own.loc.offset, 0);

  struct row {
    int32_t k, c, expected;
  };
  for (const row &r : std::vector<row>{{5, 3, 8}, {0, 7, 7}, {-3, 1, -2}, {10, -12, -2}}) {
    SCOPED_TRACE(std::to_string(r.k) + "+" + std::to_string(r.c));
    action_records in2;
    in2.kid[0] = with_code(at_loc(nullptr, r.k), 1);
    in2.kid[1] = with_code(integer(r.c), 2);
    action_records right = run_action(2, 2065, sum(B_ADD), in2);
    EXPECT_EQ(right.own.loc.offset, r.expected);
    EXPECT_EQ(right.own.loc.sym, nullptr);
    EXPECT_EQ(code_lines(right.own.ilist), (lines{"movlw 2", "movlw 1"})); // the constant's code first
    action_records in3;
    in3.kid[0] = integer(r.c);
    in3.kid[1] = at_loc(nullptr, r.k);
    EXPECT_EQ(run_action(2, 2066, sum(B_ADD), in3).own.loc.offset, r.expected);
  }
  for (int rule : {2065, 2066}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run_action(2, rule, sum(B_XOR), {}), "Internal compiler error");
  }
}

TEST_F(TraditionalFrameActionsTest, ValueClassesCarryTheWholeRecordOfTheirAddress) {
  attrib_record kid = with_code(at_loc(nullptr, 6), 4);
  kid.size = 3;
  kid.icnst = 77;
  kid.bitf.width = 5;
  for (int rule : {2077, 2104, 2105, 2110, 2111, 2116, 2121, 2122, 2123, 2124, 2125, 2126}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(n, 1);
    in.kid[0] = kid;
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, 6);
    EXPECT_EQ(out.own.size, 3);
    EXPECT_EQ(out.own.icnst, 77);
    EXPECT_EQ(out.own.bitf.width, 5);
    EXPECT_EQ(out.own.ilist, kid.ilist);
  }
  // A structure's value takes its size from the indirection.
  pcodell_t *structure = tree_node(I_INDXRAM16);
  structure->size = 9;
  action_records in;
  in.kid[0] = kid;
  action_records out = run_action(2, 2131, structure, in);
  EXPECT_EQ(out.own.loc.offset, 6);
  EXPECT_EQ(out.own.size, 9);
  EXPECT_EQ(out.own.ilist, kid.ilist);
}

TEST_F(TraditionalFrameActionsTest, AFrameAddressIsFsr2PlusItsOffsetWithTheCarryWhenTheHighByteCanChange) {
  const lines base_n = {"movff FSR2L", "word2 n", "movff FSR2L + 1", "word2 n + 1"};
  // The object at offset 0 into a banked pointer: no bank selection.
  EXPECT_EQ(pointer(2080, f, 0), (lines{"movff FSR2L", "word2 f", "movff FSR2L + 1", "word2 f + 1"}));
  EXPECT_EQ(pointer(2081, n, 5),
            (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf n, 0", "movff FSR2L + 1", "word2 n + 1"}));
  EXPECT_EQ(pointer(2082, f, 5), (lines{"movlb high( f )", "movf FSR2L, 0, 0", "addlw 5", "movwf f, 1",
                                        "movff FSR2L + 1", "word2 f + 1"}));
  const lines parameter = {"movf FSR2L, 0, 0",       "addlw 253",     "movwf n, 0", "movlw 255",
                           "addwfc FSR2L + 1, 0, 0", "movwf n + 1, 0"};
  EXPECT_EQ(pointer(2081, n, -3), parameter);
  stack_multi_bank_flag = 1;
  EXPECT_EQ(pointer(2081, n, -3), parameter);
  EXPECT_EQ(pointer(2081, n, 5), (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf n, 0", "movlw 0",
                                        "addwfc FSR2L + 1, 0, 0", "movwf n + 1, 0"}));
  EXPECT_EQ(pointer(2080, n, 0), base_n);
}

TEST_F(TraditionalFrameActionsTest, TheLabellerAndTheActionsTakeALocalsAddressAndFoldAConstant) {
  // &local + 3, the constant either side (only labelled here).
  pcodell_t *three[2];
  for (pcodell_t *&c : three) {
    c = tree_node(I_CNST16);
    c->data.expr.cnst.value.type = CONST_UINT;
    c->data.expr.cnst.value.value.word = 3;
  }
  expect_picks(
      {{sum(B_ADD, frame_leaf(5), three[0]), "pstk", 2065}, {sum(B_ADD, three[1], frame_leaf(5)), "pstk", 2066}});
  expect_picks({{frame_leaf(0), "pstk0", 2063},
                {frame_leaf(0), "pstk", 2077},
                {frame_leaf(0), "rv16ram16", 2080},
                {frame_leaf(5), "pstk", 2064},
                {frame_leaf(5), "rv16ram8", 2081},
                {frame_leaf(-3), "rv16ram16", 2082}});
  attrib_record target = at_loc(n, 0);
  EXPECT_EQ(code_lines(reduce_into(frame_leaf(5), nonterminal("rv16ram8"), target).ilist),
            (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf n, 0", "movff FSR2L + 1", "word2 n + 1"}));
  EXPECT_EQ(code_lines(reduce_into(frame_leaf(0), nonterminal("rv16ram16"), at_loc(f, 0)).ilist),
            (lines{"movff FSR2L", "word2 f", "movff FSR2L + 1", "word2 f + 1"}));
}

TEST_F(TraditionalFrameActionsTest, TheLayerReachesFrameBytesByIndf2Plusw2AndTheWalk) {
  code_list code{1, "t.c"};
  // A 4-byte value at offset 0 read byte by byte: FSR2 ends at the base.
  for (int32_t i = 0; i < 4; i++)
    code.add(okrMovFFX(1, okr_file(gt_walk_byte(i, 4), 0, false), okr_file(n, i, false), 1, "t.c"));
  gt_walk_back(code, 4);
  EXPECT_EQ(code_lines(code.list),
            (lines{"movff POSTINC2", "word2 n", "movff POSTINC2", "word2 n + 1", "movff POSTINC2", "word2 n + 2",
                   "movff POSTDEC2", "word2 n + 3", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}));
  EXPECT_EQ(gt_walk_byte(0, 1), INDF2sym);
  EXPECT_EQ(gt_walk_byte(1, 2), POSTDEC2sym);

  // At -2, byte by byte with the test for byte 0.
  code_list copy{1, "t.c"};
  for (int32_t i = 0; i < 4; i++)
    copy.add(frame_to_file(okr_frame(-2), i, okr_file(n, i, false), 1, "t.c"));
  EXPECT_EQ(code_lines(copy.list),
            (lines{"movlw 254", "movff PLUSW2", "word2 n", "movlw 255", "movff PLUSW2", "word2 n + 1",
                   "movff INDF2", "word2 n + 2", "movlw 1", "movff PLUSW2", "word2 n + 3"}));

  code_list store{1, "t.c"};
  store.add(frame_store_byte(okr_frame(0), 0, 1, "t.c"));
  store.add(frame_store_byte(okr_frame(1), 2, 1, "t.c"));
  store.add(frame_store_constant(okr_frame(0), 0, 0, 1, "t.c"));
  store.add(frame_store_constant(okr_frame(-1), 0, 0xFF, 1, "t.c"));
  store.add(frame_store_constant(okr_frame(2), 0, 0x41, 1, "t.c"));
  store.add(frame_load_byte(okr_frame(4), 0, 1, "t.c"));
  store.add(frame_copy_byte(okr_frame(-4), okr_frame(0), 1, "t.c"));
  EXPECT_EQ(code_lines(store.list),
            (lines{"movwf INDF2, 0", "movwf INDF1, 0", "movlw 3",        "movff INDF1", "word2 PLUSW2",
                   "clrf INDF2, 0",  "movlw 255",      "setf PLUSW2, 0", "movlw 65",    "movwf PRODL, 0",
                   "movlw 2",        "movff PRODL",    "word2 PLUSW2",   "movlw 4",     "movf PLUSW2, 0, 0",
                   "movlw 252",      "movff PLUSW2",   "word2 INDF1",    "movff INDF1", "word2 INDF2"}));
}

} // namespace
