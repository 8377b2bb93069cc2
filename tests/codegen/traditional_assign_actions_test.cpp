// The traditional grammar's assignment actions and its 16-bit increments
// and decrements, run through the action harness: the byte-access forms of
// the frame (MOVLW before PLUSW2, INDF2, the walk from the frame base, FSR2
// stepped to offset 1 or moved for a block copy), the constants stored in
// their shortest forms, the join order of the kids' code, the result words,
// and the constant rules' re-check of the constant they were chosen for.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/gconst.h"
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "common/floatrep.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// The lines of a list joined from parts.
lines join(std::initializer_list<lines> parts) {
  lines all;
  for (const lines &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

class TraditionalAssignActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionTest::TearDown();
  }
  static attrib_record slot(int32_t k) { return at_loc(nullptr, k); }
  static attrib_record sized(attrib_record r, int32_t size) {
    r.size = size;
    return r;
  }
  // An assignment node whose right child is a constant leaf.
  static pcodell_t *assign_constant(int32_t op, pcodell_t *leaf) { return tree_node(op, nullptr, leaf); }
  // The listing of rule's pass-2 action with the kids given.
  static lines code(int rule, const attrib_record &k0, const attrib_record &k1 = {}, pcodell_t *node = nullptr) {
    return listing(rule, node ? node : tree_node(I_NOP), k0, k1);
  }
  action_records run(int rule, const attrib_record &k0, const attrib_record &k1 = {}, pcodell_t *node = nullptr) {
    action_records in;
    in.own = at_loc(s, 7); // what an earlier reduction left
    in.kid[0] = k0;
    in.kid[1] = k1;
    return run_action(2, rule, node ? node : tree_node(I_NOP), in);
  }
  // An increment or decrement node of `step`.
  static pcodell_t *step_node(int32_t step) {
    pcodell_t *node = tree_node(I_NOP);
    node->data.expr.step = step;
    return node;
  }
};

TEST_F(TraditionalAssignActionsTest, FrameSlotsAreReachedByMovlwOrIndf2AndTheWalk) {
  // A parameter slot at -2: its second byte at 0xFF.
  EXPECT_EQ(code(353, slot(-2), at_loc(f, 4)),
            (lines{"movlw 254", "movff f + 4", "word2 PLUSW2", "movlw 255", "movff f + 5", "word2 PLUSW2"}));
  EXPECT_EQ(code(262, slot(-2), at_loc(n, 0)), (lines{"movlw 254", "movff n", "word2 PLUSW2"}));
  // Rule 350 steps FSR2 onto the slot at offset 1 and walks it.
  EXPECT_EQ(code(350, slot(1), at_loc(PRODLsym, 0)),
            (lines{"movf POSTINC2, 1, 0", "movff PRODL", "word2 POSTINC2", "movff PRODL + 1", "word2 POSTDEC2",
                   "movf POSTDEC2, 1, 0"}));
  EXPECT_EQ(code(350, slot(2), at_loc(PRODLsym, 0)),
            (lines{"movlw 2", "movff PRODL", "word2 PLUSW2", "movlw 3", "movff PRODL + 1", "word2 PLUSW2"}));
  // The slot at the frame base: INDF2, or the walk for two bytes.
  EXPECT_EQ(code(216, at_loc(n, 3)), (lines{"movff INDF2", "word2 n + 3"}));
  EXPECT_EQ(code(303, at_loc(n, 3)), (lines{"movff POSTINC2", "word2 n + 3", "movff POSTDEC2", "word2 n + 4"}));
  // One MOVLW for both bytes: the walk moves FSR2 with the index.
  EXPECT_EQ(code(338, slot(0), slot(6)),
            (lines{"movlw 6", "movff PLUSW2", "word2 POSTINC2", "movff PLUSW2", "word2 POSTDEC2"}));
  EXPECT_EQ(code(264, slot(5)), (lines{"movlw 5", "movff INDF2", "word2 PLUSW2"}));
  // Slot to slot: one byte through INDF1, two through PRODL and PRODH.
  EXPECT_EQ(code(266, slot(3), slot(-1)),
            (lines{"movlw 255", "movff PLUSW2", "word2 INDF1", "movlw 3", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(code(356, slot(3), slot(-4)),
            (lines{"movlw 252", "movff PLUSW2", "word2 PRODL", "movlw 253", "movff PLUSW2", "word2 PRODL + 1",
                   "movlw 3", "movff PRODL", "word2 PLUSW2", "movlw 4", "movff PRODL + 1", "word2 PLUSW2"}));
  // W into a slot: at d through INDF1; 16 bits zero-extended at the base.
  EXPECT_EQ(code(258, slot(4)), (lines{"movwf INDF1, 0", "movlw 4", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(code(330, slot(0)), (lines{"movwf POSTINC2, 0", "clrf POSTDEC2, 0"}));
  // 24 bits at -2: the byte at offset 0 through INDF2.
  EXPECT_EQ(code(411, slot(-2), at_loc(n, 0)),
            (lines{"movlw 254", "movff n", "word2 PLUSW2", "movlw 255", "movff n + 1", "word2 PLUSW2",
                   "movff n + 2", "word2 INDF2"}));
  // 32 bits from access RAM into the base slot: walked and brought back.
  EXPECT_EQ(code(444, slot(0), at_loc(n, 1)),
            (lines{"movff n + 1", "word2 POSTINC2", "movff n + 2", "word2 POSTINC2", "movff n + 3",
                   "word2 POSTINC2", "movff n + 4", "word2 POSTDEC2", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0"}));
  // A zero-extended word into a 32-bit slot: MOVLW for every byte, also 0.
  EXPECT_EQ(code(440, slot(-2), at_loc(f, 0)),
            (lines{"movlw 254", "movff f", "word2 PLUSW2", "movlw 255", "movff f + 1", "word2 PLUSW2", "movlw 0",
                   "clrf PLUSW2, 0", "movlw 1", "clrf PLUSW2, 0"}));
}

TEST_F(TraditionalAssignActionsTest, PointersAreLoadedAfterTheValueAndWalkedAsTheirWidthSays) {
  // Fresh kid records for each case: joining the kids' code extends it.
  auto pointer = [] { return with_code({}, 1); };
  auto value = [] { return with_code(slot(3), 2); };
  EXPECT_EQ(code(377, pointer(), value()),
            (lines{"movlw 2", "movlw 1", "movlw 3", "movff PLUSW2", "word2 POSTINC0", "movlw 4", "movff PLUSW2",
                   "word2 POSTDEC0"}));
  EXPECT_EQ(code(391, pointer(), value()),
            (lines{"movlw 2", "movlw 1", "movlw 3", "movff PLUSW2", "word2 TABLAT", "tblwtpostinc", "movlw 4",
                   "movff PLUSW2", "word2 TABLAT", "tblwtpostdec"}));
  // Wider values walk past the last byte.
  EXPECT_EQ(code(456, pointer(), with_code(slot(-1), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 255", "movff PLUSW2", "word2 POSTINC0", "movff INDF2",
                   "word2 POSTINC0", "movlw 1", "movff PLUSW2", "word2 POSTINC0", "movlw 2", "movff PLUSW2",
                   "word2 POSTINC0"}));
  // A slot from program memory: the table read before the MOVLW at 16 bits,
  // after it at 24 bits.
  EXPECT_EQ(code(359, slot(2), {}), (lines{"tblrdpostinc", "movlw 2", "movff TABLAT", "word2 PLUSW2",
                                           "tblrdpostdec", "movlw 3", "movff TABLAT", "word2 PLUSW2"}));
  EXPECT_EQ(code(418, slot(-1), {}),
            (lines{"movlw 255", "tblrdpostinc", "movff TABLAT", "word2 PLUSW2", "tblrdpostinc", "movff TABLAT",
                   "word2 INDF2", "movlw 1", "tblrdpostinc", "movff TABLAT", "word2 PLUSW2"}));
  // W through FSR0: kept on the software stack while kid 0 loads FSR0.
  EXPECT_EQ(code(281, with_code({}, 1), with_code({}, 2)),
            (lines{"movlw 2", "movwf POSTINC1, 0", "movlw 1", "movf POSTDEC1, 1, 0", "movf INDF1, 0, 0",
                   "movwf INDF0, 0"}));
  EXPECT_EQ(code(379, with_code({}, 1), with_code({}, 2)),
            (lines{"movlw 2", "movwf POSTINC1, 0", "movlw 1", "movf POSTDEC1, 1, 0", "movf INDF1, 0, 0",
                   "movwf POSTINC0, 0", "clrf POSTDEC0, 0"}));
}

TEST_F(TraditionalAssignActionsTest, ConstantsTakeTheirShortestFormsAndTheDOneForm) {
  // Fresh kid records for each case: joining the kids' code extends it.
  auto general = [](int32_t kind, gcnst_value v) { return with_code(constant_record(kind, v), 2); };
  auto at = [](int32_t d) { return with_code(slot(d), 1); };
  EXPECT_EQ(code(271, at(5), general(INT_CONST, gcnst_int(0))),
            (lines{"movlw 2", "movlw 1", "movlw 5", "clrf PLUSW2, 0"}));
  EXPECT_EQ(code(271, at(1), general(INT_CONST, gcnst_int(0x42))),
            (lines{"movlw 2", "movlw 1", "movf POSTINC2, 1, 0", "movlw 66", "movwf POSTDEC2, 0"}));
  EXPECT_EQ(code(271, at(5), general(INT_CONST, gcnst_int(0x42))),
            (lines{"movlw 2", "movlw 1", "movlw 66", "movwf PRODL, 0", "movlw 5", "movff PRODL",
                   "word2 PLUSW2"}));
  EXPECT_EQ(code(271, at(1), general(FLOAT_CONST, gcnst_float(0))),
            (lines{"movlw 2", "movlw 1", "movlw 1", "clrf PLUSW2, 0"}));
  EXPECT_EQ(code(271, at(5), general(RELOC_CONST, gcnst_symbol(f))),
            (lines{"movlw 2", "movlw 1", "movlw f", "movwf PRODL, 0", "movlw 5", "movff PRODL", "word2 PLUSW2"}));
  EXPECT_EQ(code(271, at(1), general(RELOC_CONST, gcnst_symbol(f))),
            (lines{"movlw 2", "movlw 1", "movf POSTINC2, 1, 0", "movlw f", "movwf POSTDEC2, 0"}));

  // 0x12FF at d = 4.
  EXPECT_EQ(code(351, slot(4), {}, assign_constant(I_MOV16, word_leaf(0x12FF))),
            (lines{"movlw 4", "setf PLUSW2, 0", "movlw 18", "movwf PRODL, 0", "movlw 5", "movff PRODL",
                   "word2 PLUSW2"}));
  // 0x00FF0012 into the 32-bit slots at 4 and at the base.
  attrib_record c32 = constant_record(INT_CONST, gcnst_int(0x00FF0012));
  EXPECT_EQ(code(452, slot(4), c32),
            (lines{"movlw 18", "movwf PRODL, 0", "movlw 4", "movff PRODL", "word2 PLUSW2", "movlw 5",
                   "clrf PLUSW2, 0", "movlw 6", "setf PLUSW2, 0", "movlw 7", "clrf PLUSW2, 0"}));
  EXPECT_EQ(code(453, slot(0), c32),
            (lines{"movlw 18", "movwf POSTINC2, 0", "clrf POSTINC2, 0", "setf POSTINC2, 0", "clrf POSTDEC2, 0",
                   "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}));
  // An address has three bytes; the fourth is a known 0.
  attrib_record address = constant_record(RELOC_CONST, gcnst_symbol(f), 3);
  EXPECT_EQ(code(452, slot(-3), address),
            (lines{"movlw f + 3", "movwf PRODL, 0", "movlw 253", "movff PRODL", "word2 PLUSW2",
                   "movlw high( f + 3 )", "movwf PRODL, 0", "movlw 254", "movff PRODL", "word2 PLUSW2",
                   "movlw upper( f + 3 )", "movwf PRODL, 0", "movlw 255", "movff PRODL", "word2 PLUSW2",
                   "clrf INDF2, 0"}));
  EXPECT_EQ(code(453, slot(0), address),
            (lines{"movlw f + 3", "movwf POSTINC2, 0", "movlw high( f + 3 )", "movwf POSTINC2, 0",
                   "movlw upper( f + 3 )", "movwf POSTINC2, 0", "clrf POSTDEC2, 0", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0"}));
  // A float's bytes are those of its representation on the target.
  uint32_t one = 0x3F800000;
  attrib_record real = constant_record(FLOAT_CONST, gcnst_float(one));
  uint32_t bits = get_float_representation(one);
  lines expected;
  for (int i = 0; i < 3; i++) {
    int b = (bits >> (8 * i)) & 0xFF;
    if (b == 0 || b == 0xFF) {
      expected.push_back("movlw " + std::to_string(2 + i));
      expected.push_back(b == 0 ? "clrf PLUSW2, 0" : "setf PLUSW2, 0");
    } else {
      expected.insert(expected.end(), {"movlw " + std::to_string(b), "movwf PRODL, 0",
                                       "movlw " + std::to_string(2 + i), "movff PRODL", "word2 PLUSW2"});
    }
  }
  EXPECT_EQ(code(419, slot(2), real), expected);

  // The result words: icnst, gcnst, and W loaded with the low byte.
  EXPECT_EQ(run(257, slot(0), {}, assign_constant(I_MOV8, byte_leaf(0xFF))).own.icnst, 255);
  EXPECT_EQ(run(370, slot(2), {}, assign_constant(I_MOV16, word_leaf(0xFF00))).own.icnst, 0xFF00);
  action_records out = run(367, slot(2), address);
  EXPECT_EQ(out.own.gcnst.value.sym, f);
  EXPECT_EQ(out.own.gcnst.offset, 3);
  EXPECT_EQ(code(345, slot(0), {}, assign_constant(I_MOV16, word_leaf(0x0000))),
            (lines{"movlw 0", "movwf POSTINC2, 0", "clrf POSTDEC2, 0"}));
  EXPECT_EQ(code(254, slot(0), constant_record(INT_CONST, gcnst_int(0))), (lines{"movlw 0", "movwf INDF2, 0"}));
}

TEST_F(TraditionalAssignActionsTest, ConstantRulesForcedWithAnotherConstantStop) {
  struct row {
    int rule;
    bool wide;
    uint32_t good, bad;
  };
  const std::vector<row> rows = {
      {256, false, 0, 1},          {257, false, 0xFF, 0xFE},    {272, false, 0, 0x80},
      {273, false, 0xFF, 0},       {345, true, 0x00FF, 0x0100}, {346, true, 0, 0x0001},
      {347, true, 0x00FF, 0x01FF}, {348, true, 0xFF00, 0xFF01}, {349, true, 0xFFFF, 0x7FFF},
      {368, true, 0, 0x8000},      {369, true, 0x00FF, 0},      {370, true, 0xFF00, 0x00FF},
      {371, true, 0xFFFF, 0xFFFE}, {361, true, 0, 1},           {362, true, 0, 0x0100},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    auto node = [&](uint32_t c) {
      pcodell_t *member = tree_node(I_MEMBERRAM16);
      pcodell_t *target = tree_node(I_IND16RAM16, member);
      return tree_node(r.wide ? I_MOV16 : I_MOV8, target, r.wide ? word_leaf(c) : byte_leaf(c));
    };
    EXPECT_FALSE(code(r.rule, slot(2), {}, node(r.good)).empty());
    EXPECT_DEATH(code(r.rule, slot(2), {}, node(r.bad)), "Internal compiler error");
  }
  // The 16-bit constants in the frame, byte by byte.
  EXPECT_EQ(code(347, slot(0), {}, assign_constant(I_MOV16, word_leaf(0x00FF))),
            (lines{"setf POSTINC2, 0", "clrf POSTDEC2, 0"}));
  EXPECT_EQ(code(371, slot(-1), {}, assign_constant(I_MOV16, word_leaf(0xFFFF))),
            (lines{"movlw 255", "setf PLUSW2, 0", "movlw 0", "setf PLUSW2, 0"}));
}

TEST_F(TraditionalAssignActionsTest, MembersAreZeroedThroughTheLoadedPointer) {
  auto node = [](int32_t m) {
    pcodell_t *member = tree_node(I_MEMBERRAM16);
    member->data.expr.member.offset = m;
    return tree_node(I_MOV16, tree_node(I_IND16RAM16, member), word_leaf(0));
  };
  EXPECT_EQ(code(361, slot(4), {}, node(0)),
            (lines{"movlw 4", "movff PLUSW2", "word2 FSR0L", "movlw 5", "movff PLUSW2", "word2 FSR0L + 1",
                   "clrf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  EXPECT_EQ(code(361, slot(4), {}, node(6)),
            (lines{"movlw 4", "movff PLUSW2", "word2 FSR0L", "movlw 5", "movff PLUSW2", "word2 FSR0L + 1",
                   "movlw 6", "clrf PLUSW0, 0", "movlw 7", "clrf PLUSW0, 0"}));
  EXPECT_EQ(code(362, slot(0), {}, node(0)),
            (lines{"movff POSTINC2", "word2 FSR0L", "movff POSTDEC2", "word2 FSR0L + 1", "movlw 0",
                   "clrf PLUSW0, 0", "movlw 1", "clrf PLUSW0, 0"}));
}

TEST_F(TraditionalAssignActionsTest, FrameAddressesCarryOnlyWithTheLargeStack) {
  attrib_record c = constant_record(INT_CONST, gcnst_int(0x1200));
  const lines body = {"clrf POSTINC0, 0", "movlw 18", "movwf POSTDEC0, 0"};
  EXPECT_EQ(code(367, slot(-3), c),
            join({{"movf FSR2L, 0, 0", "addlw 253", "movwf FSR0L, 0", "movff FSR2H", "word2 FSR0H"}, body}));
  stack_multi_bank_flag = 1;
  EXPECT_EQ(code(367, slot(-3), c), join({{"movf FSR2L, 0, 0", "addlw 253", "movwf FSR0L, 0", "movff FSR2H",
                                           "word2 FSR0H", "movlw 255", "addwfc FSR0H, 1, 0"},
                                          body}));
}

TEST_F(TraditionalAssignActionsTest, AStructureAtFsr0IsCopiedByMovingTheFramePointer) {
  attrib_record six = sized({}, 6);
  auto copies = [](int n, const char *last) {
    lines l;
    for (int i = 0; i < n; i++) {
      l.push_back("movff POSTINC0");
      l.push_back(i < n - 1 ? "word2 POSTINC2" : last);
    }
    return l;
  };
  // In one bank the last byte goes through INDF2, so that FSR2 stays in
  // the slot and only FSR2L is moved back.
  EXPECT_EQ(code(475, slot(4), six),
            join({{"movlw 4", "addwf FSR2L, 1, 0"}, copies(6, "word2 INDF2"), {"movlw 9", "subwf FSR2L, 1, 0"}}));
  stack_multi_bank_flag = 1;
  EXPECT_EQ(code(475, slot(4), six), join({{"movlw 4", "addwf FSR2L, 1, 0", "movlw 0", "addwfc FSR2H, 1, 0"},
                                           copies(6, "word2 POSTINC2"),
                                           {"movlw 10", "subwf FSR2L, 1, 0", "movlw 0", "subwfb FSR2H, 1, 0"}}));
  EXPECT_EQ(code(475, slot(-6), six), join({{"movlw 250", "addwf FSR2L, 1, 0", "movlw 255", "addwfc FSR2H, 1, 0"},
                                            copies(6, "word2 POSTINC2"),
                                            {"movlw 0", "subwf FSR2L, 1, 0", "movlw 0", "subwfb FSR2H, 1, 0"}}));
  action_records out = run(475, slot(-6), six);
  EXPECT_EQ(out.own.loc.offset, -6);
  EXPECT_EQ(out.own.loc.sym, nullptr);
  EXPECT_EQ(out.own.size, 6);
  // A structure of no bytes: only the kids' code.
  EXPECT_EQ(code(475, with_code(slot(4), 1), with_code(sized({}, 0), 2)), (lines{"movlw 1", "movlw 2"}));
  EXPECT_EQ(code(474, with_code(slot(4), 1), with_code(sized(slot(9), 0), 2)), (lines{"movlw 1", "movlw 2"}));
}

TEST_F(TraditionalAssignActionsTest, ResultsNameTheSourceTheDestinationOrTheConstant) {
  struct row {
    int rule;
    attrib_record k0, k1;
    symbol_t *sym;
    int32_t offset, size;
  };
  const std::vector<row> rows = {
      {217, at_loc(n, 0), slot(-5), nullptr, -5, 0},
      {260, slot(3), at_loc(PRODLsym, 0), PRODLsym, 0, 0},
      {259, slot(3), at_loc(PRODLsym, 0), nullptr, 3, 0},
      {266, slot(3), slot(-2), nullptr, -2, 0},
      {353, slot(-2), at_loc(f, 1), nullptr, -2, 0},
      {355, slot(-2), at_loc(f, 1), f, 1, 0},
      {356, slot(2), slot(6), nullptr, 6, 0},
      {444, slot(0), at_loc(n, 2), nullptr, 0, 0},
      {449, slot(8), slot(-4), nullptr, -4, 0},
      {470, slot(8), sized(at_loc(f, 0), 5), nullptr, 8, 5},
      {473, slot(8), sized(at_loc(f, 0), 9), f, 0, 9},
      {480, {}, sized(slot(3), 1), nullptr, 3, 1},
      {482, {}, sized(at_loc(n, 1), 5), n, 1, 5},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records out = run(r.rule, r.k0, r.k1);
    EXPECT_EQ(out.own.loc.sym, r.sym);
    EXPECT_EQ(out.own.loc.offset, r.offset);
    EXPECT_EQ(out.own.size, r.size);
  }
  // Classes without a location leave the own words as they were.
  for (int rule : {239, 240, 247, 265, 278, 341, 376, 438}) {
    SCOPED_TRACE(rule);
    action_records out = run(rule, slot(3), at_loc(n, 0));
    EXPECT_EQ(out.own.loc.sym, s);
    EXPECT_EQ(out.own.loc.offset, 7);
  }
  // A slot assigned to itself emits nothing but the kids' code.
  EXPECT_EQ(code(337, with_code(slot(0), 1), with_code(slot(0), 2)), (lines{"movlw 1", "movlw 2"}));
}

TEST_F(TraditionalAssignActionsTest, StructureValuesAreComputedIntoATemporaryOfTheirSize) {
  pcodell_t *dst = tree_node(I_INDXRAM16);
  dst->size = 9;
  pcodell_t *node = tree_node(I_MOVX, dst);
  action_records in;
  action_records out = run_action(1, 472, node, in);
  EXPECT_NE(out.kid[1].loc.sym, nullptr);
  EXPECT_EQ(out.kid[1].size, 9);
  for (int rule : {478, 482}) {
    SCOPED_TRACE(rule);
    action_records in2;
    in2.kid[0] = sized({}, 5);
    action_records out2 = run_action(1, rule, tree_node(I_MOVX), in2);
    EXPECT_NE(out2.kid[1].loc.sym, nullptr);
    EXPECT_EQ(out2.kid[1].size, 5);
    // Each gets a block of its own.
    EXPECT_FALSE(out2.kid[1].loc.sym == out.kid[1].loc.sym && out2.kid[1].loc.offset == out.kid[1].loc.offset);
  }
}

TEST_F(TraditionalAssignActionsTest, StackSlotsStepByOneWithABranchOverTheHighByte) {
  symbol_t *t = f;
  auto step = [&](int rule, int32_t k, int32_t by = 1) {
    action_records in;
    in.own = at_loc(t, 2);
    in.kid[0] = slot(k);
    return named(run_action(2, rule, step_node(by), in).own.ilist);
  };
  EXPECT_EQ(step(1196, 0), (lines{"incf INDF2, 1, 0", "movlw 1", "bnc 2", "incf PLUSW2, 1, 0"}));
  EXPECT_EQ(step(1214, -2), (lines{"movlw 254", "decf PLUSW2, 1, 0", "movlw 255", "bc 2", "decf PLUSW2, 1, 0"}));
  EXPECT_EQ(step(1197, 3), (lines{"movlw 3", "movff PLUSW2", "word2 f + 2", "incf PLUSW2, 1, 0", "movlw 4",
                                  "movff PLUSW2", "word2 f + 3", "bnc 2", "incf PLUSW2, 1, 0"}));
  EXPECT_EQ(step(1215, 0), (lines{"decf INDF2, 1, 0", "movff INDF2", "word2 f + 2", "movlw 1", "bc 2",
                                  "decf PLUSW2, 1, 0", "movff PLUSW2", "word2 f + 3"}));
  for (int rule : {1196, 1197, 1198, 1199, 1212, 1213, 1214, 1215}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(step(rule, 2, 2), "Internal compiler error");
  }
}

TEST_F(TraditionalAssignActionsTest, VariablesStepByTheLowByteTestAndThePointerFormsParkInProd) {
  auto step = [&](int rule, attrib_record own, attrib_record kid, int32_t by) {
    return named(pass2_code(rule, step_node(by), own, kid));
  };
  // A banked pointer to 2-byte objects, its new value the variable itself.
  action_records in;
  in.kid[0] = at_loc(f, 0);
  EXPECT_EQ(named(run_action(2, 1186, step_node(2), in).own.ilist),
            (lines{"movlb high( f )", "movlw 2", "addwf f, 1, 1", "movlw 0", "addwfc f + 1, 1, 1"}));
  EXPECT_EQ(run_action(2, 1186, step_node(2), in).own.loc.sym, f);
  EXPECT_EQ(step(1204, {}, at_loc(f, 0), 256),
            (lines{"movlb high( f )", "movlw 0", "subwf f, 1, 1", "movlw 1", "subwfb f + 1, 1, 1"}));
  EXPECT_EQ(step(1188, {}, at_loc(f, 0), 0x101),
            (lines{"movlb high( f )", "incf f, 1, 1", "movlw 1", "addwfc f + 1, 1, 1"}));
  // The old value copied before the change, without a bank selection.
  EXPECT_EQ(step(1191, at_loc(f, 4), at_loc(n, 0), 1),
            (lines{"movff n", "word2 f + 4", "movff n + 1", "word2 f + 5", "incf n, 1, 0", "movlw 0",
                   "addwfc n + 1, 1, 0"}));
  EXPECT_EQ(step(1207, at_loc(f, 4), at_loc(n, 0), 3),
            (lines{"movff n", "word2 f + 4", "movff n + 1", "word2 f + 5", "movlw 3", "subwf n, 1, 0", "movlw 0",
                   "subwfb n + 1, 1, 0"}));
  // Through FSR0: FSR0 itself as the target waits in PRODL and PRODH.
  EXPECT_EQ(step(1193, at_loc(FSR0Lsym, 0), {}, 1),
            (lines{"movff POSTINC0", "word2 PRODL", "movff POSTDEC0", "word2 PRODL + 1", "incf POSTINC0, 1, 0",
                   "movlw 0", "addwfc INDF0, 1, 0", "movff PRODL", "word2 FSR0L", "movff PRODL + 1",
                   "word2 FSR0L + 1"}));
  EXPECT_EQ(step(1209, at_loc(f, 0), {}, 2),
            (lines{"movff POSTINC0", "word2 f", "movff POSTDEC0", "word2 f + 1", "movlw 2",
                   "subwf POSTINC0, 1, 0", "movlw 0", "subwfb INDF0, 1, 0"}));
}

} // namespace
