// The traditional grammar's statement, constant and chain actions through
// the action harness: blocks initialised from a byte list, comma sequences
// and discarded values, constants zero-extended from their width, fresh
// temporaries as a kid's target, and the moves from frame slots, RAM,
// program memory and W with its carry into the parent's target, W and the
// math library's registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "grammar-traditional/genkr_frame.h"
#include "symbols/initializer.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Rules are run on hand-made own and kid records, and the listing and the resulting own record are
// checked. The own record is often filled with a stale location first, which tells a field that
// the rule sets from one it leaves alone.
class TraditionalChainActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  // The listing of rule's pass-2 action with `own` as the own record and
  // kid 0 as given.
  static lines moved(int rule, const attrib_record &own, const attrib_record &kid) {
    return code_lines(pass2_code(rule, tree_node(I_NOP), own, kid));
  }
  // An I_INITX node of the byte list given.
  static pcodell_t *initx(std::vector<initializer_t> &items) {
    for (size_t i = 0; i + 1 < items.size(); i++)
      items[i].next = &items[i + 1];
    pcodell_t *node = tree_node(I_INITX);
    node->data.initx.list = items.empty() ? nullptr : &items[0];
    return node;
  }
  static initializer_t byte(uint8_t value) {
    initializer_t e{};
    e.type = VALUE_INITIALIZER;
    e.data.value = value;
    return e;
  }
  // An element stands for one byte of the symbol's address, not the whole address: which = 1 gives
  // "high( s )" and which = 0 the low byte.
  static initializer_t address(symbol_t *sym, uint32_t which) {
    initializer_t e{};
    e.type = ADDRESS_INITIALIZER;
    e.data.address.sym = sym;
    e.data.address.byte = which;
    return e;
  }
};

TEST_F(TraditionalChainActionsTest, RamBlocksAreFilledByteByByteAndAFrameBlockAsTheFrameLayerDoes) {
  std::vector<initializer_t> none;
  EXPECT_EQ(code_lines(run_action(2, 7, initx(none), {{}, {with_code(at_loc(n, 2), 9)}}).own.ilist),
            (lines{"movlw 9"}));
  // Rule 8 selects the bank even when there is nothing to store, whereas rule 7 adds no
  // instruction for an empty list.
  EXPECT_EQ(code_lines(run_action(2, 8, initx(none), {{}, {with_code(at_loc(f, 2), 9)}}).own.ilist),
            (lines{"movlw 9", "movlb high( f + 2 )"}));

  // One element for each form of store: 0 gives clrf, 0xFF gives setf, and 0x42 (66) and the
  // address byte go through W. Element i lands at the block's offset plus i, so the fourth is
  // stored at n + 5.
  std::vector<initializer_t> items = {byte(0), byte(0xFF), byte(0x42), address(s, 1)};
  EXPECT_EQ(code_lines(run_action(2, 7, initx(items), {{}, {at_loc(n, 2)}}).own.ilist),
            (lines{"clrf n + 2, 0", "setf n + 3, 0", "movlw 66", "movwf n + 4, 0", "movlw high( s )",
                   "movwf n + 5, 0"}));
  // The same bytes through rule 8: a single movlb at the front serves all the stores, which carry
  // access bit 1 to use the selected bank.
  EXPECT_EQ(code_lines(run_action(2, 8, initx(items), {{}, {at_loc(f, 0)}}).own.ilist),
            (lines{"movlb high( f )", "clrf f, 1", "setf f + 1, 1", "movlw 66", "movwf f + 2, 1",
                   "movlw high( s )", "movwf f + 3, 1"}));

  // An address element keeps its offset from the symbol.
  std::vector<initializer_t> element = {address(s, 0)};
  element[0].data.address.offset = 2;
  EXPECT_EQ(code_lines(run_action(2, 7, initx(element), {{}, {at_loc(n, 0)}}).own.ilist),
            (lines{"movlw s + 2", "movwf n, 0"}));

  std::vector<initializer_t> frame_items = {byte(0), byte(0x42), address(s, 0)};
  pcodell_t *node = initx(frame_items);
  // The frame rule is compared with the frame layer's own function instead of a fixed listing.
  // initx() has already linked frame_items, so the list passed to that function is complete.
  EXPECT_EQ(code_lines(run_action(2, 6, node, {{}, {with_code(at_loc(nullptr, -3), 9)}}).own.ilist),
            code_lines(objAppend(objInst(ikr_MOVLW(9), 1, "test.c"),
                                 okrInitializeStackBlock(-3, &frame_items[0], 1, "test.c"))));

  std::vector<initializer_t> bad = {byte(1), byte(2)};
  // The first element is valid and the second is of a type that is neither a value nor an address,
  // so the rule has to check later elements too. It must stop with an internal error and not skip
  // the byte.
  bad[1].type = EXPRESSION_INITIALIZER;
  for (int rule : {7, 8}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run_action(2, rule, initx(bad), {{}, {at_loc(n, 0)}}), "Internal compiler error");
  }
}

TEST_F(TraditionalChainActionsTest, IntegerConstantsAreZeroExtendedFromTheirWidth) {
  struct row {
    int rule;
    pcodell_t *leaf;
    int32_t expected;
  };
  pcodell_t *c8 = byte_leaf(0xFF), *c16 = word_leaf(0xFFFF), *c24 = long_leaf(I_CNST24, 0xFFFFFF);
  // A negative constant as the front end leaves it in the word.
  for (pcodell_t *leaf : {c8, c16})
    leaf->data.expr.cnst.value.value.word = 0xFFFFFFFF;
  c24->data.expr.cnst.value.value.word = 0xFFFFFFFF;
  // The same all-ones word is read at three widths: 112 keeps 8 bits (255) and 113 keeps 16
  // (65535). Rule 114 takes the word as it stands, which gives -1 and not 16777215.
  for (const row &r : std::vector<row>{{112, c8, 255}, {113, c16, 65535}, {114, c24, -1}}) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.own = with_code(at_loc(n, 0), 4);
    action_records out = run_action(2, r.rule, r.leaf, in);
    EXPECT_EQ(out.own.icnst, r.expected);
    // The own record came in with code on it. A constant needs none, so the rule must clear the
    // old list, or that code would be joined a second time.
    EXPECT_EQ(out.own.ilist, nullptr);
  }
  EXPECT_EQ(run_action(2, 114, long_leaf(I_CNST24, 0x123456), {}).own.icnst, 0x123456);

  action_records out = run_action(2, 164, word_leaf(0x00FF), {});
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"setf __AARGB1, 0", "clrf __AARGB1 + 1, 0"}));
  EXPECT_EQ(out.own.loc.sym, AARGB1sym);
  // 0x1234 is stored low byte first: 0x34 is 52 and 0x12 is 18.
  EXPECT_EQ(code_lines(run_action(2, 164, word_leaf(0x1234), {}).own.ilist),
            (lines{"movlw 52", "movwf __AARGB1, 0", "movlw 18", "movwf __AARGB1 + 1, 0"}));
}

TEST_F(TraditionalChainActionsTest, FrameValuesMoveIntoTheParentsTarget) {
  attrib_record t = at_loc(f, 4);
  struct row {
    int rule;
    int32_t k;
    lines expected;
  };
  // The rules differ in how they reach the slot. 198 goes through PLUSW2 even at offset 0, 197 and
  // 199 need no W at all, and 200 and 201 use INDF2 for the byte at offset 0 and PLUSW2 for the
  // others. At k = -1 the three bytes of 201 lie at -1, 0 and 1, so W is loaded with 255 and then
  // with 1.
  const std::vector<row> rows = {
      {200, 0, {"movff INDF2", "word2 f + 4", "movlw 1", "movff PLUSW2", "word2 f + 5"}},
      {198, 0, {"movlw 0", "movff PLUSW2", "word2 f + 4"}},
      {198, -3, {"movlw 253", "movff PLUSW2", "word2 f + 4"}},
      {197, 0, {"movff INDF2", "word2 f + 4"}},
      {199, 0, {"movff POSTINC2", "word2 f + 4", "movff POSTDEC2", "word2 f + 5"}},
      {201,
       -1,
       {"movlw 255", "movff PLUSW2", "word2 f + 4", "movff INDF2", "word2 f + 5", "movlw 1", "movff PLUSW2",
        "word2 f + 6"}},
      {202,
       2,
       {"movlw 2", "movff PLUSW2", "word2 f + 4", "movlw 3", "movff PLUSW2", "word2 f + 5", "movlw 4",
        "movff PLUSW2", "word2 f + 6", "movlw 5", "movff PLUSW2", "word2 f + 7"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(r.k));
    EXPECT_EQ(moved(r.rule, t, at_loc(nullptr, r.k)), r.expected);
  }
  // The size of an X value is the own record's: none, or three bytes.
  attrib_record x = t;
  x.size = 0;
  // With a size of 0 the kid's code is still kept, although nothing is moved.
  EXPECT_EQ(moved(203, x, with_code(at_loc(nullptr, 1), 7)), (lines{"movlw 7"}));
  x.size = 3;
  EXPECT_EQ(moved(203, x, at_loc(nullptr, 1)), moved(201, t, at_loc(nullptr, 1)));
  // A 24-bit library result into banked RAM.
  EXPECT_EQ(moved(190, t, library_kid("aarg24")), (lines{"movff __AARGB2", "word2 f + 4", "movff __AARGB2 + 1",
                                                         "word2 f + 5", "movff __AARGB2 + 2", "word2 f + 6"}));
}

TEST_F(TraditionalChainActionsTest, WAndItsCarryFillA16BitTarget) {
  // The order matters. W is stored before movlw 0 overwrites it, and neither clrf nor movlw
  // changes the carry, so addwfc adds 0 plus the original carry to the cleared high byte. A sum of
  // 0x105 thus arrives as 05 in the low byte and 01 in the high byte.
  EXPECT_EQ(moved(184, at_loc(n, 2), with_code({}, 3)),
            (lines{"movlw 3", "movwf n + 2, 0", "clrf n + 3, 0", "movlw 0", "addwfc n + 3, 1, 0"}));
  EXPECT_EQ(moved(185, at_loc(f, 0), {}),
            (lines{"movlb high( f )", "movwf f, 1", "clrf f + 1, 1", "movlw 0", "addwfc f + 1, 1, 1"}));
  EXPECT_EQ(moved(134, {}, with_code({}, 3)), (lines{"movlw 3", "movf INDF2, 0, 0"}));
  // Rule 135 loads W and reads PLUSW2 at offset 0 too; the shorter INDF2 form belongs to rule 134.
  EXPECT_EQ(moved(135, {}, at_loc(nullptr, 0)), (lines{"movlw 0", "movf PLUSW2, 0, 0"}));
  EXPECT_EQ(moved(135, {}, at_loc(nullptr, -3)), (lines{"movlw 253", "movf PLUSW2, 0, 0"}));
}

TEST_F(TraditionalChainActionsTest, TheLibraryRegistersTakeValuesFromTheirFirstRegisterUp) {
  struct row {
    int rule;
    symbol_t *first;
    int32_t n;
  };
  // For 1 to 4 bytes the first register is B0 to B3. Rules 159 and 160 break this pattern: they
  // move four bytes but start at B2, the register that the "bargF" kid class also names.
  const std::vector<row> rows = {{147, AARGB0sym, 1}, {148, BARGB0sym, 1}, {151, AARGB1sym, 2},
                                 {152, BARGB1sym, 2}, {154, AARGB2sym, 3}, {155, BARGB2sym, 3},
                                 {156, AARGB3sym, 4}, {158, BARGB3sym, 4}, {159, AARGB2sym, 4},
                                 {160, BARGB2sym, 4}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.kid[0] = with_code(at_loc(f, 1), 6);
    action_records out = run_action(2, r.rule, tree_node(I_NOP), in);
    lines expected = {"movlw 6"};
    // The expected move comes from the same helper family the code generator offers, so what is
    // pinned here is the byte count, the source and the first register.
    for (const std::string &line :
         code_lines(okrMovFFX(r.n, okr_file(f, 1, false), okr_file(r.first, 0, false), 1, "test.c")))
      expected.push_back(line);
    EXPECT_EQ(code_lines(out.own.ilist), expected);
    EXPECT_EQ(out.own.loc.sym, r.first);
    EXPECT_EQ(out.own.loc.offset, 0);
  }
  // The frame and program-memory sources name no location.
  attrib_record stale = at_loc(n, 5);
  EXPECT_EQ(moved(161, stale, at_loc(nullptr, 0)), (lines{"movlw 0", "movff PLUSW2", "word2 __AARGB1", "movlw 1",
                                                          "movff PLUSW2", "word2 __AARGB1 + 1"}));
  // The slot holds a pointer, not the value. Its two bytes at -2 and -1 (254 and 255) go to FSR0,
  // and the value is then read through FSR0. Rule 163 does the same for a slot at offset 0,
  // stepping FSR2 up and back instead of loading W.
  EXPECT_EQ(moved(162, stale, at_loc(nullptr, -2)),
            (lines{"movlw 254", "movff PLUSW2", "word2 FSR0L", "movlw 255", "movff PLUSW2", "word2 FSR0L + 1",
                   "movff POSTINC0", "word2 __AARGB1", "movff POSTDEC0", "word2 __AARGB1 + 1"}));
  EXPECT_EQ(moved(163, stale, {}),
            (lines{"movff POSTINC2", "word2 FSR0L", "movff POSTDEC2", "word2 FSR0L + 1", "movff POSTINC0",
                   "word2 __AARGB1", "movff POSTDEC0", "word2 __AARGB1 + 1"}));
  EXPECT_EQ(moved(165, stale, at_loc(nullptr, -4)),
            (lines{"movlw 252", "movff PLUSW2", "word2 __AARGB2", "movlw 253", "movff PLUSW2",
                   "word2 __AARGB2 + 1", "movlw 254", "movff PLUSW2", "word2 __AARGB2 + 2", "movlw 255",
                   "movff PLUSW2", "word2 __AARGB2 + 3"}));
  // FSR2 is stepped up three times and down once during the copy, so two more dummy decrements are
  // needed to return it to the base. They write the byte back to itself and leave W alone.
  EXPECT_EQ(moved(166, stale, {}),
            (lines{"movff POSTINC2", "word2 __AARGB2", "movff POSTINC2", "word2 __AARGB2 + 1", "movff POSTINC2",
                   "word2 __AARGB2 + 2", "movff POSTDEC2", "word2 __AARGB2 + 3", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0"}));
  // The last read is a plain tblrd, so the table pointer ends on the fourth byte and not behind
  // it.
  EXPECT_EQ(moved(157, stale, {}), (lines{"tblrdpostinc", "movff TABLAT", "word2 __AARGB3", "tblrdpostinc",
                                          "movff TABLAT", "word2 __AARGB3 + 1", "tblrdpostinc", "movff TABLAT",
                                          "word2 __AARGB3 + 2", "tblrd", "movff TABLAT", "word2 __AARGB3 + 3"}));
  for (int rule : {157, 161, 162, 163, 165, 166}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = stale;
    // These rules leave the own location as it came in, so a user of the result must not expect it
    // to name the library register.
    EXPECT_EQ(run_action(2, rule, tree_node(I_NOP), in).own.loc.sym, n);
  }
}

TEST_F(TraditionalChainActionsTest, LibraryResultsAreReadFromTheirRegister) {
  // The kid classes' own records name the registers the results are read
  // from, but the rules set them whatever the kid's record holds.
  EXPECT_EQ(library_kid("aarg48").loc.sym, AARGB5sym);
  EXPECT_EQ(library_kid("bargF").loc.sym, BARGB2sym);
  EXPECT_EQ(library_kid("rem16").loc.sym, REMB1sym);
  struct row {
    int rule;
    symbol_t *reg;
  };
  // The own record starts at n + 3 and the kid names no location. Both symbol and offset must
  // therefore come from the rule, which also passes on the kid's code list unchanged.
  const std::vector<row> rows = {{167, AARGB0sym}, {168, REMB0sym},  {171, AARGB1sym}, {172, AARGB3sym},
                                 {173, REMB1sym},  {175, AARGB2sym}, {176, AARGB5sym}, {177, REMB2sym},
                                 {178, AARGB3sym}, {179, AARGB7sym}, {180, REMB3sym},  {181, AARGB2sym}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.own = at_loc(n, 3);
    in.kid[0] = with_code({}, 2);
    action_records out = run_action(2, r.rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, r.reg);
    EXPECT_EQ(out.own.loc.offset, 0);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
}

TEST_F(TraditionalChainActionsTest, CommasHandOnTheValuesSlotAndChainRulesTheWholeRecord) {
  attrib_record value = with_code(at_loc(nullptr, 6), 2);
  value.size = 9;
  struct row {
    int rule;
    int32_t offset, size;
    symbol_t *sym;
  };
  // The own record held n+1 and size 4 from an earlier reduction.
  const std::vector<row> rows = {{41, 0, 4, n}, {42, 0, 4, n}, {64, 0, 4, n}, {43, 6, 4, n}, {44, 6, 4, n},
                                 {45, 6, 4, n}, {46, 6, 4, n}, {65, 6, 4, n}, {47, 6, 9, n}, {19, 6, 4, nullptr}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.own = at_loc(n, 1);
    in.own.size = 4;
    in.kid[0] = with_code({}, 1);
    in.kid[1] = value;
    action_records out = run_action(2, r.rule, tree_node(I_RIGHT), in);
    // The discarded left side must still run, and before the right side, since it may have effects
    // the right side relies on.
    EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1", "movlw 2"}));
    EXPECT_EQ(out.own.loc.offset, r.offset);
    EXPECT_EQ(out.own.loc.sym, r.sym);
    EXPECT_EQ(out.own.size, r.size);
  }
  temporary_kid(1); // so that the kid's offset is not 0
  attrib_record kid = with_code(temporary_kid(2), 3);
  ASSERT_EQ(kid.loc.offset, 1);
  kid.size = 3;
  kid.icnst = 77;
  for (int rule : {74, 81, 82, 83, 84, 85, 86, 87, 88, 124, 125, 139, 140, 141, 142, 143, 144, 145, 146}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(n, 1);
    in.kid[0] = kid;
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, kid.loc.sym);
    // 124 and 125 copy the rest of the record but set the offset to 0, unlike the other rules in
    // the list.
    EXPECT_EQ(out.own.loc.offset, rule == 124 || rule == 125 ? 0 : kid.loc.offset);
    EXPECT_EQ(out.own.size, 3);
    EXPECT_EQ(out.own.icnst, 77);
    EXPECT_EQ(out.own.ilist, kid.ilist);
  }
}

// Pass 0 runs before the kid is reduced, which is how the kid learns its target in time. Two runs
// with no release between them must give neighbouring places in the same symbol: rule 143 takes
// one byte, so the second place is one further on, and rule 146 takes four.
TEST_F(TraditionalChainActionsTest, EachTemporaryRuleGivesItsKidAFreshTemporary) {
  const int32_t sizes[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(143 + i);
    action_records first = run_action(0, 143 + i, tree_node(I_NOP), {});
    action_records second = run_action(0, 143 + i, tree_node(I_NOP), {});
    ASSERT_NE(first.kid[0].loc.sym, nullptr);
    EXPECT_EQ(second.kid[0].loc.sym, first.kid[0].loc.sym);
    EXPECT_EQ(second.kid[0].loc.offset, first.kid[0].loc.offset + sizes[i]);
  }
}

TEST_F(TraditionalChainActionsTest, TwoTemporariesInOneStatementAreApartAndEachIsReadFromItsOwn) {
  // W computed into a temporary on both sides of a sum: each side's value
  // goes through "tmp8: rv8ram8" and "v8ram8: tmp8".
  auto through_temporary = [](int32_t marker) {
    plan value{182, tree_node(I_NOP), {plan_leaf(with_code({}, marker))}};
    return plan{139, tree_node(I_NOP), {plan{143, tree_node(I_NOP), {value}}}};
  };
  pcodell_t *sum = tree_node(I_cop8);
  sum->data.expr.cop = B_ADD;
  // Rule 131 reads the left temporary back into W, where the sum wants its left operand.
  plan left{583, tree_node(I_NOP), {plan{131, tree_node(I_NOP), {through_temporary(1)}}}};
  plan root{586, sum, {left, through_temporary(2)}};
  // The sum computes its right side first, so that the left side's W is
  // not lost: the left side's temporary is the first, read back from there.
  EXPECT_EQ(code_lines(reduce_plan(root)),
            (lines{"movlw 2", "movwf __tmp_0 + 1, 0", "movlw 1", "movwf __tmp_0, 0", "movf __tmp_0, 0, 0",
                   "addwf __tmp_0 + 1, 0, 0"}));
}

} // namespace
