// The pass-2 actions of the stores into bit fields, their increments and
// decrements, and x /= y and x %= y on bytes and fields through the support
// library, run through the action harness: the instruction sequences with
// their kid-code order and bank selections, the records passed up, the
// temporary that keeps W across a pointer's code, and the stack-usage
// records of the library calls.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "symbols/type.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Checks the instruction sequences for bit-field stores, steps and division assignments by running
// one rule at a time on hand-built records and comparing the listing text. Most tests describe the
// destination as a byte plus bit offset and width, give the value as W or as a constant, and
// compare the whole sequence, so a changed order or an extra bank select fails. Tests that also
// check the record passed up use run_action in place of listing. A bare number after a branch
// counts instructions from the branch itself, so 2 passes over one instruction and 3 over two.
class BitStoreActionsTest : public ActionTest {
protected:
  void TearDown() override {
    // The flag is global and the division test sets it; clearing it here keeps stack-usage
    // recording from leaking into the tests that run afterwards.
    stk_analysis_flag = 0;
    ActionTest::TearDown();
  }
  // A field record: the byte at sym+off, bit offset b, width w.
  static attrib_record field(symbol_t *sym, int32_t off, int32_t b, int32_t w, bool is_signed, int marker = 0) {
    // A nonzero marker gives the record code of its own, which shows up in the listing as "movlw
    // <marker>" and so reveals where the kid's code was placed. Marker 0 means no code.
    attrib_record r = marker ? with_code(at_loc(sym, off), marker) : at_loc(sym, off);
    r.bitf.offset = b;
    r.bitf.width = w;
    r.bitf.flags = is_signed ? 1 : 0;
    return r;
  }
  // Carries the value in icnst alone, with no code. A caller that wants to see where the
  // constant's code lands wraps the record in with_code.
  static attrib_record constant(int32_t k) {
    attrib_record r{};
    r.icnst = k;
    return r;
  }
  // An I_MOV8 node; with a leaf, its right kid is the I_CNST8 leaf k.
  static pcodell_t *mov(int32_t leaf = -1) {
    // The default of -1 stands for "no leaf", so a constant of 0 can still be passed as a real
    // leaf.
    return tree_node(I_MOV8, nullptr, leaf >= 0 ? byte_leaf(static_cast<uint32_t>(leaf)) : nullptr);
  }
};

// ------------------------------------------------------------ single bits

TEST_F(BitStoreActionsTest, ABitFromWIsClearedThenSetOrWrittenOnceWhenVolatile) {
  // The destination's code (1) runs before the value's (2), so that W still holds the value at the
  // test. The bit is cleared first, then btfbc passes over the bsf when bit 0 of W is clear,
  // leaving the bit at 0.
  EXPECT_EQ(listing(3960, mov(), field(n, 1, 3, 1, false, 1), with_code(attrib_record{}, 2)),
            (lines{"movlw 1", "movlw 2", "bcf n + 1, 3, 0", "btfbc WREG+0, 0, 0 --> 2", "bsf n + 1, 3, 0"}));
  // Without a symbol the operand is the bare offset, here 4, and no bank select is expected.
  EXPECT_EQ(listing(3962, mov(), field(nullptr, 4, 7, 1, false)),
            (lines{"bcf 4, 7, 0", "btfbc WREG+0, 0, 0 --> 2", "bsf 4, 7, 0"}));
  symbol_t *v = make_variable("v", FAR_RANGE);
  // Clear-then-set would write a volatile bit twice when the value is 1. Two opposite tests of bit
  // 0 of W replace it, so exactly one of bsf and bcf executes. The variable is made for this test
  // so that the shared symbols keep their types.
  v->data.var.type->is_volatile = 1;
  EXPECT_EQ(listing(3961, mov(), field(v, 0, 2, 1, false)),
            (lines{"movlb high( v )", "btfbc WREG+0, 0, 0 --> 2", "bsf v, 2, 1", "btfbs WREG+0, 0, 0 --> 2",
                   "bcf v, 2, 1"}));
}

TEST_F(BitStoreActionsTest, ABitFromAConstantIsSetOrClearedAndLeavesItsValue) {
  struct row {
    int rule;
    pcodell_t *node;
    attrib_record dst;
    int32_t k;
    lines expected;
    int32_t value;
  };
  // Bit 0 of the constant decides: 3 gives bsf, 4 gives bcf. The value passed up is what the field
  // then holds, so a set bit reads as 1 when unsigned and -1 when signed. The constant's code (2)
  // comes before the destination's (1), the reverse of a store from W. In the last row the
  // constant is the node's leaf 7: the second record's code is not emitted, and the signed value
  // is the byte 255.
  const row rows[] = {
      {3963, mov(), field(n, 0, 5, 1, false, 1), 3, {"movlw 2", "movlw 1", "bsf n, 5, 0"}, 1},
      {3963, mov(), field(n, 0, 5, 1, true, 1), 3, {"movlw 2", "movlw 1", "bsf n, 5, 0"}, -1},
      {3964,
       mov(),
       field(f, 2, 0, 1, true, 1),
       4,
       {"movlw 2", "movlw 1", "movlb high( f + 2 )", "bcf f + 2, 0, 1"},
       0},
      {3965, mov(), field(nullptr, 0, 1, 1, false, 1), 1, {"movlw 2", "movlw 1", "bsf INDF0, 1, 0"}, 1},
      {3966,
       mov(),
       field(nullptr, 0, 6, 1, false, 1),
       0,
       {"movlw 2", "movlw 1", "tblrd", "bcf TABLAT, 6, 0", "tblwt"},
       0},
      {3994, mov(7), field(nullptr, 3, 2, 1, true, 1), 0, {"movlw 1", "bsf 3, 2, 0"}, 255},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.kid[0] = r.dst;
    in.kid[1] = with_code(constant(r.k), 2);
    action_records out = run_action(2, r.rule, r.node, in);
    EXPECT_EQ(named(out.own.ilist), r.expected);
    EXPECT_EQ(out.own.icnst, r.value);
  }
}

TEST_F(BitStoreActionsTest, ABitCopiedFromAnotherBitTestsItInW) {
  struct row {
    int rule;
    attrib_record dst, src;
    lines expected;
  };
  // The source byte is masked with 1 shifted by its bit offset, so bit 4 gives andlw 16, and the
  // branch tests Z. A plain copy clears the destination and passes over the bsf on zero. Where bcf
  // or tblrd stands between the load or mask and its use, this works because neither instruction
  // changes W or Z. The complement rows swap the roles: a set source bit leads to bcf.
  const row rows[] = {
      // Itself: nothing; its complement: one BTG.
      {3967, field(n, 0, 2, 1, false), field(n, 0, 2, 1, false), {}},
      {3979, field(n, 0, 2, 1, false), field(n, 0, 2, 1, false), {"btg n, 2, 0"}},
      {3982, field(f, 0, 2, 1, false), field(f, 0, 2, 1, false), {"movlb high( f )", "btg f, 2, 1"}},
      // A banked source into an access bit.
      {3968,
       field(n, 0, 1, 1, false),
       field(f, 3, 4, 1, false),
       {"movlb high( f + 3 )", "bcf n, 1, 0", "movlb high( f + 3 )", "movlb high( f + 3 )", "movf f + 3, 0, 1",
        "andlw 16", "bz 2", "bsf n, 1, 0"}},
      // Banked to banked: the destination's bank selected after the load.
      {3970,
       field(f, 0, 0, 1, false),
       field(s, 0, 7, 1, false),
       {"movlb high( s )", "movlb high( s )", "movf s, 0, 1", "movlb high( f )", "bcf f, 0, 1", "andlw 128",
        "bz 2", "bsf f, 0, 1"}},
      // Through FSR0 the source byte is read before the destination bit is
      // cleared: the two may be the same byte.
      {3975,
       field(n, 0, 3, 1, false),
       field(nullptr, 0, 3, 1, false),
       {"movf INDF0, 0, 0", "bcf n, 3, 0", "andlw 8", "bz 2", "bsf n, 3, 0"}},
      {3977,
       field(n, 0, 3, 1, false),
       field(nullptr, 0, 0, 1, false),
       {"tblrd", "bcf n, 3, 0", "movf TABLAT, 0, 0", "andlw 1", "bz 2", "bsf n, 3, 0"}},
      {3980,
       field(n, 0, 1, 1, false),
       field(f, 0, 4, 1, false),
       {"movlb high( f )", "movlb high( f )", "movlb high( f )", "movf f, 0, 1", "andlw 16", "bz 3",
        "bcf n, 1, 0", "bra 2", "bsf n, 1, 0"}},
      {3990,
       field(f, 0, 1, 1, false),
       field(nullptr, 0, 4, 1, false),
       {"movlb high( f )", "tblrd", "movf TABLAT, 0, 0", "andlw 16", "bz 3", "bcf f, 1, 1", "bra 2",
        "bsf f, 1, 1"}},
      // Into a bit behind a pointer: written once.
      {3972,
       field(nullptr, 0, 5, 1, false),
       field(f, 1, 0, 1, false),
       {"movlb high( f + 1 )", "movlb high( f + 1 )", "movf f + 1, 0, 1", "andlw 1", "bz 3", "bsf INDF0, 5, 0",
        "bra 2", "bcf INDF0, 5, 0"}},
      {3985,
       field(nullptr, 0, 5, 1, false),
       field(n, 1, 2, 1, false),
       {"movf n + 1, 0, 0", "andlw 4", "tblrd", "bz 3", "bcf TABLAT, 5, 0", "bra 2", "bsf TABLAT, 5, 0",
        "tblwt"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(listing(r.rule, mov(), r.dst, r.src), r.expected);
  }
}

TEST_F(BitStoreActionsTest, CopiesIntoAVolatileBitWriteItOnce) {
  symbol_t *v = make_variable("v", NEAR_RANGE);
  v->data.var.type->is_volatile = 1;
  // The same rule emitted nothing for a bit copied onto itself; with a different source it tests
  // bit 6 (mask 64). Zero branches 3 ahead to the bcf, otherwise the bsf runs and bra passes over
  // the bcf, so one write happens either way.
  EXPECT_EQ(listing(3967, mov(), field(v, 0, 1, 1, false), field(n, 0, 6, 1, false)),
            (lines{"movf n, 0, 0", "andlw 64", "bz 3", "bsf v, 1, 0", "bra 2", "bcf v, 1, 0"}));
}

TEST_F(BitStoreActionsTest, ACopiedBitsValueIsTheSourceBitWithTheDestinationsSignedness) {
  action_records in;
  in.kid[0] = field(n, 0, 1, 1, true);
  in.kid[1] = field(f, 4, 6, 1, false);
  // The result refers to the source's byte and bit, f+4 bit 6, rather than to the destination. The
  // sign flag has to come from the destination, because the value of the assignment has the type
  // of its left side.
  action_records out = run_action(2, 3968, mov(), in);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 4);
  EXPECT_EQ(out.own.bitf.offset, 6);
  EXPECT_EQ(out.own.bitf.flags & 1, 1);
}

// ------------------------------------------------------------ fields

TEST_F(BitStoreActionsTest, AConstantIsMergedWithTwoLiteralsOrSetBitByBit) {
  struct row {
    int rule;
    pcodell_t *node;
    attrib_record dst;
    int32_t k;
    lines expected;
    int32_t value;
  };
  // For offset 2 and width 3 the field mask is 28, so 227 keeps the other bits. 0x1D cut to three
  // bits is 5, shifted to 20 for the iorlw. The value is 5 unsigned, or 253 signed since bit 2 of
  // the 5 is its sign. The rows with a leaf take the constant from the node and write each bit
  // separately: 5 at offset 4 becomes set, clear, set, and a signed two-bit 2 is passed up as 254.
  const row rows[] = {
      {3991, mov(), field(n, 0, 2, 3, false), 0x1D, {"movlw 227", "andwf n, 0, 0", "iorlw 20", "movwf n, 0"}, 5},
      {3991, mov(), field(n, 0, 2, 3, true), 0x1D, {"movlw 227", "andwf n, 0, 0", "iorlw 20", "movwf n, 0"}, 253},
      {3992,
       mov(),
       field(f, 0, 0, 8, false),
       0x42,
       {"movlb high( f )", "movlw 0", "andwf f, 0, 1", "iorlw 66", "movwf f, 1"},
       0x42},
      {3997,
       mov(),
       field(nullptr, 0, 4, 2, false),
       0x40,
       {"movlw 207", "tblrd", "andwf TABLAT, 0, 0", "iorlw 0", "movwf TABLAT, 0", "tblwt"},
       0},
      {3995,
       mov(5),
       field(f, 0, 4, 3, false),
       0,
       {"movlb high( f )", "bsf f, 4, 1", "bcf f, 5, 1", "bsf f, 6, 1"},
       5},
      {3993, mov(2), field(nullptr, 7, 0, 2, true), 0, {"bcf 7, 0, 0", "bsf 7, 1, 0"}, 254},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.kid[0] = r.dst;
    in.kid[1] = constant(r.k);
    action_records out = run_action(2, r.rule, r.node, in);
    EXPECT_EQ(named(out.own.ilist), r.expected);
    EXPECT_EQ(out.own.icnst, r.value);
  }
}

TEST_F(BitStoreActionsTest, WIsMergedThroughPRODLAndKeptAsTheFieldsValue) {
  lines six(6, "rlncf PRODL, 1, 0");
  // The cut value goes to PRODL for shifting and to PRODL + 1 as a copy, since the merge destroys
  // W. Afterwards the copy is reloaded and, for a signed two-bit field, bits 2 to 7 are set by
  // iorlw -4 when bit 1 is set.
  lines expected = {"andlw 3", "movwf PRODL, 0", "movwf PRODL + 1, 0"};
  expected.insert(expected.end(), six.begin(), six.end());
  expected.insert(expected.end(), {"movlw 63", "andwf n, 0, 0", "iorwf PRODL, 0, 0", "movwf n, 0",
                                   "movf PRODL + 1, 0, 0", "btfbc WREG+0, 1, 0 --> 2", "iorlw -4"});
  EXPECT_EQ(listing(3998, mov(), field(n, 0, 6, 2, true)), expected);
  // At offset 0 no rotates are needed, and this rule keeps no copy, so W ends up holding the
  // merged byte and not the field's value.
  EXPECT_EQ(listing(4003, mov(), field(f, 0, 0, 4, false)),
            (lines{"movlb high( f )", "andlw 15", "movwf PRODL, 0", "movlw 240", "andwf f, 0, 1",
                   "iorwf PRODL, 0, 0", "movwf f, 1"}));
}

TEST_F(BitStoreActionsTest, BehindAPointerWWaitsInATemporaryWhileThePointerIsLoaded) {
  for (int rule : {4000, 4005}) {
    SCOPED_TRACE(rule);
    lines out = listing(rule, mov(), field(nullptr, 0, 1, 2, false, 1), with_code(attrib_record{}, 2));
    // Stops the test before the indexing below could run past the end of a shorter listing.
    ASSERT_GE(out.size(), 7u);
    // The value's code, W into the temporary, the pointer's code, W back.
    EXPECT_EQ(out[0], "movlw 2");
    EXPECT_EQ(out[1].rfind("movlb high( ", 0), 0u);
    EXPECT_EQ(out[2].rfind("movwf ", 0), 0u);
    EXPECT_EQ(out[3], "movlw 1");
    // The temporary's bank is selected again after the pointer's code, which may have changed the
    // bank in between.
    EXPECT_EQ(out[4], out[1]);
    EXPECT_EQ(out[5].rfind("movf ", 0), 0u);
    // The temporary's name is not spelled out here, so its operand is cut out of the movwf (6
    // characters in front, 3 of bank suffix behind) and must match the one in the movf.
    EXPECT_EQ(out[5].substr(5, out[2].size() - 6 - 3), out[2].substr(6, out[2].size() - 6 - 3));
    EXPECT_EQ(out[6], "andlw 3");
  }
}

// ------------------------------------------------------------ steps

TEST_F(BitStoreActionsTest, OneBitStepsToggleTheBit) {
  struct row {
    int rule;
    lines expected;
  };
  // Adding or subtracting 1 in a one-bit field flips it, so both steps become btg. Where a value
  // is wanted, the place of the movf decides which one: after the btg it loads the new bit, before
  // it the old one. Mask 8 then isolates bit 3.
  const row rows[] = {
      {4042, {"btg INDF0, 3, 0"}},
      {4048, {"btg INDF0, 3, 0"}},
      {4054, {"tblrd", "btg TABLAT, 3, 0", "tblwt"}},
      {4043, {"btg INDF0, 3, 0", "movf INDF0, 0, 0", "andlw 8"}},
      {4049, {"movf INDF0, 0, 0", "btg INDF0, 3, 0", "andlw 8"}},
      {4057, {"tblrd", "movf TABLAT, 0, 0", "btg TABLAT, 3, 0", "andlw 8", "tblwt"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(listing(r.rule, tree_node(I_NOP), field(nullptr, 0, 3, 1, false)), r.expected);
  }
}

TEST_F(BitStoreActionsTest, FieldStepsExtractCountCutAndMerge) {
  // The second andlw 7 cuts the carry out of the field: 7 + 1 is 8, which wraps to 0 and leaves
  // the neighbouring bits alone.
  const lines pre = {"movf INDF0, 0, 0", "andlw 7",           "incf WREG, 1, 0",   "movwf PRODL, 0",
                     "movf PRODL, 0, 0", "andlw 7",           "movwf PRODL, 0",    "movwf PRODL + 1, 0",
                     "movlw 248",        "andwf INDF0, 0, 0", "iorwf PRODL, 0, 0", "movwf INDF0, 0"};
  lines value = pre;
  value.push_back("movf PRODL + 1, 0, 0");
  EXPECT_EQ(listing(4058, tree_node(I_NOP), field(nullptr, 0, 0, 3, false)), value);
  EXPECT_EQ(listing(4061, tree_node(I_NOP), field(nullptr, 0, 0, 3, false)), value);
  // Here the old value is the result, so it is sign-extended and saved at INDF1 before the count
  // and reloaded last. A field of 3 is saved as 255 (that is, -1), counts to 0 and is stored as 0.
  EXPECT_EQ(listing(4066, tree_node(I_NOP), field(nullptr, 0, 1, 2, true)),
            (lines{"tblrd", "movf TABLAT, 0, 0", "andlw 6", "rrncf WREG, 1, 0", "btfbc WREG+0, 1, 0 --> 2",
                   "iorlw 252", "movwf INDF1, 0", "incf WREG, 1, 0", "andlw 3", "movwf PRODL, 0",
                   "rlncf PRODL, 1, 0", "movlw 249", "andwf TABLAT, 0, 0", "iorwf PRODL, 0, 0", "movwf TABLAT, 0",
                   "tblwt", "movf INDF1, 0, 0"}));
  lines statement = pre;
  // Index 2 is the counting instruction. A decrement of 0 gives 255, cut to 7. The closing reload
  // of PRODL + 1 is absent, so W is left with the merged byte.
  statement[2] = "decf WREG, 1, 0";
  EXPECT_EQ(listing(4063, tree_node(I_NOP), field(nullptr, 0, 0, 3, false)), statement);
}

// ------------------------------------------------------------ x /= y

TEST_F(BitStoreActionsTest, ADivisionAssignmentPushesXAboveYCallsAndPopsTheResultBack) {
  // Must be set before the action runs for the push, call and pop to be recorded; events left from
  // earlier work are cleared so that the count of three is exact.
  stk_analysis_flag = 1;
  clear_stack_events();
  action_records in;
  in.kid[0] = at_loc(f, 2);
  in.kid[1] = with_code(attrib_record{}, 9);
  action_records out = run_action(2, 4128, tree_node(I_DIV8AS), in);
  EXPECT_EQ(named(out.own.ilist), (lines{"movlw 9", "movff f + 2", "word2 POSTINC1", "call __div08s, 0",
                                         "word2 __div08s", "subfsr 1, 1", "movff INDF1", "word2 f + 2"}));
  // The deltas mirror the code: +1 for the byte pushed through POSTINC1, then the call itself,
  // then -1 for the subfsr, so the recorded depth returns to where it began.
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].delta, 1);
  EXPECT_EQ(events[1].kind, 1);
  EXPECT_EQ(events[1].callee, __div08ssym);
  EXPECT_EQ(events[2].delta, -1);
  EXPECT_EQ(out.own.loc.sym, f);
}

TEST_F(BitStoreActionsTest, DivisionAssignmentsOfFramePointerAndFieldBytes) {
  struct row {
    int rule;
    attrib_record x;
    lines expected; // after the kids' code
  };
  // A frame byte is pushed with movsf, but its result returns through W, because movsf can only
  // read from the frame. Field results are shifted and masked in their stack slot, then the field
  // is cleared in x and the slot ORed in. In the last row the rotates come before the mask 12,
  // which removes everything outside bits 2 and 3: a result of 5 becomes 20, then 4. That signed
  // field is extended even though the unsigned routine is called.
  const row rows[] = {
      {4156,
       at_loc(nullptr, 5),
       {"movsf 5", "word2 POSTINC1", "call __mod08u, 0", "word2 __mod08u", "subfsr 1, 1", "movf INDF1, 0, 0",
        "movwf 5, 0"}},
      {4130,
       attrib_record{},
       {"movff INDF0", "word2 POSTINC1", "call __div08s, 0", "word2 __div08s", "subfsr 1, 1", "movff INDF1",
        "word2 INDF0"}},
      {4140,
       attrib_record{},
       {"tblrd", "movff TABLAT", "word2 POSTINC1", "call __div08u, 0", "word2 __div08u", "subfsr 1, 1",
        "movff INDF1", "word2 TABLAT", "tblwt"}},
      // A field at bit 0: no rotates; an unsigned field under the signed
      // operator is not sign-extended.
      {4132,
       field(n, 0, 0, 3, false),
       {"movf n, 0, 0", "andlw 7", "movwf POSTINC1, 0", "call __div08s, 0", "word2 __div08s", "subfsr 1, 1",
        "movlw 7", "andwf INDF1, 1, 0", "movlw 248", "andwf n, 1, 0", "movf INDF1, 0, 0", "iorwf n, 1, 0"}},
      {4160,
       field(f, 1, 2, 2, true),
       {"movlb high( f + 1 )", "movf f + 1, 0, 1", "andlw 12", "rrncf WREG, 0, 0", "rrncf WREG, 0, 0",
        "btfbc WREG+0, 1, 0 --> 2", "iorlw 252", "movwf POSTINC1, 0", "call __mod08u, 0", "word2 __mod08u",
        "subfsr 1, 1", "rlncf INDF1, 1, 0", "rlncf INDF1, 1, 0", "movlw 12", "andwf INDF1, 1, 0", "movlw 243",
        "andwf f + 1, 1, 1", "movf INDF1, 0, 0", "iorwf f + 1, 1, 1"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(listing(r.rule, tree_node(I_DIV8AS), r.x), r.expected);
  }
}

} // namespace
