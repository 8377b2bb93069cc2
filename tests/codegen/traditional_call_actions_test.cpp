// The traditional grammar's own call, argument and return actions, run
// through the action harness: arguments pushed from frame slots and frame
// addresses, calls whose result comes back in the A registers (direct and
// through each kind of function pointer, with their pass-0 marker), and
// returns into the A registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Runs single grammar rules and compares the instruction listing they give. A record made by
// with_code carries a marker that lists as "movlw n", so an expected listing shows both where a
// rule joins its kids' code and which instructions the rule adds itself.
class TraditionalCallActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  static lines text(const ocode *list) { return marked(list); }
  // The listing of an argument push: kid 0 (earlier arguments) marked 1,
  // kid 1 at frame offset k marked 2.
  static lines push(int rule, int32_t k) {
    return listing(rule, tree_node(I_NOP), with_code(attrib_record{}, 1), with_code(at_loc(nullptr, k), 2));
  }
};

// FSR1 moves up one for each byte written through POSTINC1, while FSR2 is the base that frame
// offsets count from. A rule that steps FSR2 to read its bytes must therefore bring it back: 3707
// makes two increments and two decrements.
TEST_F(TraditionalCallActionsTest, FrameArgumentsArePushedLowByteFirstAndFsr2EndsAtTheBase) {
  const lines head = {"movlw 1", "movlw 2"};
  struct row {
    int rule;
    int32_t k;
    lines pushes;
  };
  // PLUSW2 reads W as a signed offset, so k = -3 is loaded as 256 - 3 = 253 and the next byte up
  // as 254. The byte at offset 0 needs no W and may use INDF2, as the middle byte of 3706 at -1
  // does. Rules 3695 and 3696 push an address instead of a value: for k = -3 they add 0xFFFD, that
  // is 253 to the low byte and 255 plus the carry to the high byte. Rules 3698 and 3699 push one
  // byte and a zero above it.
  const std::vector<row> rows = {
      {3685, 4, {"movlw 4", "movff PLUSW2", "word2 POSTINC1"}},
      {3686, 0, {"movff INDF2", "word2 POSTINC1"}},
      {3693, -3, {"movlw 253", "movff PLUSW2", "word2 POSTINC1", "movlw 254", "movff PLUSW2", "word2 POSTINC1"}},
      {3694, 0, {"movff POSTINC2", "word2 POSTINC1", "movff POSTDEC2", "word2 POSTINC1"}},
      {3695, 0, {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1"}},
      {3696, 0, {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1"}},
      {3696,
       -3,
       {"movf FSR2L, 0, 0", "addlw 253", "movwf POSTINC1, 0", "movlw 255", "addwfc FSR2L + 1, 0, 0",
        "movwf POSTINC1, 0"}},
      {3696,
       5,
       {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
        "movwf POSTINC1, 0"}},
      {3698, 2, {"movlw 2", "movff PLUSW2", "word2 POSTINC1", "clrf POSTINC1, 0"}},
      {3699, 0, {"movff INDF2", "word2 POSTINC1", "clrf POSTINC1, 0"}},
      {3706,
       -1,
       {"movlw 255", "movff PLUSW2", "word2 POSTINC1", "movff INDF2", "word2 POSTINC1", "movlw 1", "movff PLUSW2",
        "word2 POSTINC1"}},
      {3707,
       0,
       {"movff POSTINC2", "word2 POSTINC1", "movff POSTINC2", "word2 POSTINC1", "movff POSTDEC2",
        "word2 POSTINC1", "movf POSTDEC2, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(r.k));
    lines expected = head;
    expected.insert(expected.end(), r.pushes.begin(), r.pushes.end());
    EXPECT_EQ(push(r.rule, r.k), expected);
  }
}

TEST_F(TraditionalCallActionsTest, CallsIntoTheARegistersReachTheFunctionAndReleaseTheArguments) {
  symbol_t *fn = make_variable("fn", NEAR_RANGE);
  // PUSH_TEMPS stands after the code of kid 0, the function, and before that of kid 1, the
  // arguments. POP_TEMPS comes after the release, so the pair encloses both the pushes and their
  // removal.
  const lines head = {"movlw 1", "PUSH_TEMPS", "movlw 2"};
  // One POSTDEC1 access per argument byte, three for an arg_size of 3. The destination bit 1
  // writes the byte back to itself, so W is not touched.
  const lines release = {"movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "movf POSTDEC1, 1, 0", "POP_TEMPS"};
  // Writing PCL makes the jump and takes the upper address bytes from PCLATH and PCLATU. The write
  // must therefore come last, after those latches are loaded.
  const lines stub = {"movf fn, 0, 0", "movwf PCL, 0"};
  const lines pclath = {"movff fn + 1", "word2 PCLATH"};
  const lines pclatu = {"movff fn + 2", "word2 PCLATU"};
  struct row {
    std::vector<int> rules;
    lines call;
  };
  auto join = [](std::initializer_list<lines> parts) {
    lines all;
    for (const lines &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // The function is reached by an rcall back into a stub that the code first branches over, so
  // that the return address on the hardware stack is the instruction after the rcall. Counts are
  // in words: for 3735 the stub is a two-word movff, a movf and a movwf, and with the branch
  // itself that makes 5. Loading PCLATU adds two words (7), a movlb adds one (6), and both
  // together give 8. The rcall counts from the word after itself, so -5 reaches the first word of
  // the stub.
  const std::vector<row> rows = {
      {{3734, 3740}, {"call fn, 0", "word2 fn"}},
      {{3735, 3741}, join({{"OC_BRANCH 5"}, pclath, stub, {"rcall -5"}})},
      {{3736, 3742}, join({{"OC_BRANCH 7"}, pclatu, pclath, stub, {"rcall -7"}})},
      {{3737, 3743}, join({{"OC_BRANCH 6"}, pclath, {"movlb high( fn )"}, stub, {"rcall -6"}})},
      {{3738, 3744}, join({{"OC_BRANCH 8"}, pclatu, pclath, {"movlb high( fn )"}, stub, {"rcall -8"}})},
  };
  for (const row &r : rows)
    for (int rule : r.rules) {
      SCOPED_TRACE(rule);
      pcodell_t *node = tree_node(I_NOP);
      node->data.call.arg_size = 3;
      action_records in;
      in.kid[0] = with_code(at_loc(fn, 0), 1);
      in.kid[1] = with_code(attrib_record{}, 2);
      // Pass 2 expects the marker that pass 0 left in the own record, so the list is carried over
      // by hand. Node and records are built anew for each rule, which keeps one rule's marker out
      // of the next rule's list.
      in.own.ilist = run_action(0, rule, node, in).own.ilist; // the marker
      EXPECT_EQ(text(run_action(2, rule, node, in).own.ilist), join({head, r.call, release}));
    }
  // The A registers name the result: the chain copies the call's record.
  for (int rule : {3733, 3739}) {
    action_records in;
    in.kid[0] = with_code(at_loc(AARGB2sym, 0), 4);
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, AARGB2sym);
    // This compares the list pointers, not the listings: the rule hands on the same list and adds
    // nothing to it.
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
}

TEST_F(TraditionalCallActionsTest, ReturnsLeaveTheValueInTheARegistersAndBranchToTheExit) {
  pcodell_t *ret = tree_node(I_NOP);
  ret->data.jmp.label = make_label("exit");
  for (int rule : {3761, 3763}) {
    action_records in;
    in.kid[0] = with_code(at_loc(AARGB3sym, 0), 1);
    // The value is already in the registers, so the only instruction added after the kid's code is
    // the branch to the exit label.
    EXPECT_EQ(text(run_action(2, rule, ret, in).own.ilist), (lines{"movlw 1", "OC_BRANCH exit"}));
  }
  // A long read from the frame base, low byte first. Three increments and one decrement leave FSR2
  // two too high, and the two dummy accesses to POSTDEC2 bring it back before the branch.
  EXPECT_EQ(text(run_action(2, 3765, ret, {}).own.ilist),
            (lines{"movff POSTINC2", "word2 __AARGB3", "movff POSTINC2", "word2 __AARGB3 + 1", "movff POSTINC2",
                   "word2 __AARGB3 + 2", "movff POSTDEC2", "word2 __AARGB3 + 3", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0", "OC_BRANCH exit"}));
}

TEST_F(TraditionalCallActionsTest, ConstantsAndStructuresAreReturnedWhereTheCallerFindsThem) {
  symbol_t *exit = make_label("exit");
  auto constant = [&](int rule, int32_t op, uint32_t value) {
    pcodell_t *leaf = tree_node(op);
    leaf->data.expr.cnst.value.value.word = value;
    pcodell_t *ret = tree_node(I_NOP, leaf);
    ret->data.jmp.label = exit;
    // The record above the own one is stale (the rule has no kid): its code
    // was placed by an earlier reduction and must not be joined again.
    action_records in;
    in.kid[0] = with_code(attrib_record{}, 9);
    return text(run_action(2, rule, ret, in).own.ilist);
  };
  // 511 is 0x000001FF, so the bytes from the lowest up are FF, 01, 00 and 00. FF becomes setf and
  // 00 becomes clrf, and only 01 has to go through W.
  EXPECT_EQ(constant(3764, I_CNST32, 511),
            (lines{"setf __AARGB3, 0", "movlw 1", "movwf __AARGB3 + 1, 0", "clrf __AARGB3 + 2, 0",
                   "clrf __AARGB3 + 3, 0", "OC_BRANCH exit"}));
  // The three bytes of 0x12FF00 are 00, FF and 0x12, which is 18. A 24-bit value starts at AARGB2,
  // where the 32-bit one above starts at AARGB3.
  EXPECT_EQ(constant(3762, I_CNST24, 0x12FF00), (lines{"clrf __AARGB2, 0", "setf __AARGB2 + 1, 0", "movlw 18",
                                                       "movwf __AARGB2 + 2, 0", "OC_BRANCH exit"}));

  auto structure = [&](int rule, int32_t size) {
    pcodell_t *ret = tree_node(I_NOP);
    ret->data.jmp.label = exit;
    ret->data.jmp.size = size;
    action_records in;
    in.kid[0] = with_code(at_loc(f, 2), 1);
    in.kid[0].size = size;
    return text(run_action(2, rule, ret, in).own.ilist);
  };
  // The destination is found from the frame pointer: FSR2 is copied to FSR0, which can then be
  // stepped without disturbing FSR2.
  const lines head = {"movlw 1", "movff FSR2L", "word2 FSR0L", "movff FSR2L + 1", "word2 FSR0L + 1"};
  const lines down = {"movf POSTDEC0, 0, 0", "movf POSTDEC0, 0, 0"};
  auto join = [](std::initializer_list<lines> parts) {
    lines all;
    for (const lines &part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // The copy runs from the last byte down, f + 4 to f + 2, because FSR0 starts at the top of the
  // destination. The lowest byte uses INDF0, as no further step is needed.
  const lines three = {"movff f + 4", "word2 POSTDEC0", "movff f + 3",   "word2 POSTDEC0",
                       "movff f + 2", "word2 INDF0",    "OC_BRANCH exit"};
  for (int rule : {3766, 3767}) {
    SCOPED_TRACE(rule);
    EXPECT_EQ(structure(rule, 3), join({head, down, three}));
    // A single byte needs no step down.
    EXPECT_EQ(structure(rule, 1), join({head, down, {"movff f + 2", "word2 INDF0", "OC_BRANCH exit"}}));
  }
  // With this flag set FSR0 goes down three places instead of two before the copy. The flag is
  // global, so it is put back to 0 for the tests that follow.
  stack_multi_bank_flag = 1;
  EXPECT_EQ(structure(3766, 3), join({head, down, {"movf POSTDEC0, 0, 0"}, three}));
  stack_multi_bank_flag = 0;
}

TEST_F(TraditionalCallActionsTest, AMemberOfAStructureCallIsInATemporaryCopyOfTheResult) {
  symbol_t *fn = make_variable("fn", NEAR_RANGE);
  struct row {
    int32_t frame, size;
    lines reserve, release;
  };
  // The result shares the space of the arguments. A 6-byte result over 2 argument bytes needs 6 -
  // 2 = 4 more, and 6 are released afterwards; with 8 argument bytes nothing is reserved and 8 are
  // released. The release is thus the larger of the two sizes.
  const std::vector<row> rows = {
      {2, 6, {"movlw 4", "addwf FSR1L, 1, 0"}, {"movlw 6", "subwf FSR1L, 1, 0"}},
      {8, 6, {}, {"movlw 8", "subwf FSR1L, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.frame);
    pcodell_t *call = tree_node(I_CALLX);
    call->data.call.arg_size = r.frame;
    call->size = r.size;
    pcodell_t *node = tree_node(I_MEMBERRAM8, call);
    node->data.expr.member.offset = 4;
    action_records in;
    in.kid[0] = at_loc(fn, 0);
    in.kid[1] = with_code(attrib_record{}, 2);
    in.own.ilist = run_action(0, 3670, node, in).own.ilist;
    action_records out = run_action(2, 3670, node, in);
    ASSERT_NE(out.own.loc.sym, nullptr);
    int32_t base = out.own.loc.offset - 4; // the member lies at the temporary + 4
    lines expected = {"PUSH_TEMPS"};
    expected.insert(expected.end(), r.reserve.begin(), r.reserve.end());
    for (const char *l : {"movlw 2", "call fn, 0", "word2 fn"})
      expected.push_back(l);
    std::string temp = out.own.loc.sym->name;
    // Offset 0 is listed as the bare symbol name, without "+ 0".
    auto byte = [&](int32_t i) { return temp + (base + i ? " + " + std::to_string(base + i) : ""); };
    for (int i = 0; i < r.size; i++) {
      expected.push_back("movff POSTINC0");
      expected.push_back("word2 " + byte(i));
    }
    // W is kept across the release.
    expected.push_back("movwf " + byte(r.size) + ", 0");
    expected.insert(expected.end(), r.release.begin(), r.release.end());
    // The saved W is in the byte just after the six copied ones. It has to be reloaded because the
    // release puts its byte count in W.
    expected.push_back("movf " + byte(r.size) + ", 0, 0");
    expected.push_back("POP_TEMPS");
    EXPECT_EQ(text(out.own.ilist), expected);
  }
}

TEST_F(TraditionalCallActionsTest, SharedArgumentAndCallRulesGiveTheTraditionalCode) {
  // A 300-byte program-memory structure: loops of 256 (MOVLW 0) and 44.
  action_records in;
  in.kid[0] = with_code(attrib_record{}, 1);
  in.kid[1] = with_code(attrib_record{}, 2);
  in.kid[1].size = 300;
  // The count is tested after the decrement, so starting from 0 it wraps to 255 and the loop runs
  // 256 times. The branch goes back over four words: one for the table read, two for movff and one
  // for decf. The table pointer and FSR1 keep their places between the loops, so the second goes
  // on where the first stopped.
  const lines loop = {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "decf WREG, 0, 0", "OC_BNZ -4"};
  lines expected = {"movlw 1", "movlw 2", "movlw 0"};
  expected.insert(expected.end(), loop.begin(), loop.end());
  expected.push_back("movlw 44");
  expected.insert(expected.end(), loop.begin(), loop.end());
  EXPECT_EQ(text(run_action(2, 3715, tree_node(I_NOP), in).own.ilist), expected);

  // A 6-byte structure result with 2 / 8 argument bytes: 4 / no bytes
  // reserved, 6 / 8 released.
  symbol_t *fn = make_variable("fn", NEAR_RANGE);
  for (int32_t frame : {2, 8}) {
    SCOPED_TRACE(frame);
    pcodell_t *node = tree_node(I_CALLX);
    node->data.call.arg_size = frame;
    node->size = 6;
    action_records call;
    call.own = at_loc(f, 0);
    call.own.size = 6;
    call.kid[0] = at_loc(fn, 0);
    call.kid[1] = with_code(attrib_record{}, 2);
    call.own.ilist = run_action(0, 3745, node, call).own.ilist;
    lines out = text(run_action(2, 3745, node, call).own.ilist);
    lines want = {"PUSH_TEMPS"};
    if (frame == 2)
      want.insert(want.end(), {"movlw 4", "addwf FSR1L, 1, 0"});
    want.insert(want.end(), {"movlw 2", "call fn, 0", "word2 fn"});
    for (int i = 0; i < 6; i++) {
      want.push_back("movff POSTINC0");
      want.push_back(i ? "word2 f + " + std::to_string(i) : "word2 f");
    }
    // The range taken from the front of the listing is only valid if the listing is at least that
    // long, so a shorter one must stop the test here.
    ASSERT_GE(out.size(), want.size());
    EXPECT_EQ(lines(out.begin(), out.begin() + static_cast<long>(want.size())), want);
    std::string all;
    for (const std::string &l : out)
      all += l + "|";
    // The release is looked for as two adjacent lines anywhere in the listing, which leaves open
    // what stands between the copy and the release.
    EXPECT_NE(all.find("movlw " + std::to_string(frame == 2 ? 6 : 8) + "|subwf FSR1L, 1, 0|"), std::string::npos)
        << all;
    EXPECT_EQ(out.back(), "POP_TEMPS");
  }
}

} // namespace
