// The pass-2 actions of the 24- and 32-bit shifts, run through the action
// harness: the rules' own loops word for word with their branch distances,
// the byte moves of the right shifts by 8 and 16 (and the stop when such a
// rule meets another count), the constant counts that emit one pass or
// nothing, the bank of a temporary, and the order of the kids' code.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/inst.h"

namespace {

using lines = std::vector<std::string>;

// Each test hands a rule ready-made records for its own place and its two kids, runs its pass-2
// action alone and compares the emitted instructions as text. Nothing is executed, so a change in
// instruction order, bank selection or access bit fails here even when the shift would come out
// the same.
class Shift32ActionsTest : public ActionTest {
protected:
  // The listing of the rule on a node of `op` (right child `right`) with the
  // own record and kids given.
  lines code(int rule, int32_t op, attrib_record own, attrib_record k0, attrib_record k1 = {},
             pcodell_t *right = nullptr) {
    // Kid 0 and the count reach the action through records, so the node's left child stays null.
    // `right` is needed just for rules whose pattern holds the count as a constant leaf; the
    // others take it from `k1`.
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return named(run_action(2, rule, tree_node(op, nullptr, right), in).own.ilist);
  }
  // A null symbol marks a stack-frame slot, which the listing shows as a bare number: `frame(5)`
  // is read by "movf 5, 0, 0".
  static attrib_record frame(int32_t k) { return at_loc(nullptr, k); }
  // The count goes into the record as it is, negative or too large, so that the rule itself has to
  // deal with it.
  static attrib_record constant(int32_t k) {
    attrib_record r{};
    r.icnst = k;
    return r;
  }
};

struct listing_case {
  int rule;
  int32_t op;
  lines expected;
};

// Distances count words from the branch itself. In rule 3577 BNZ is the seventh word after BZ, so
// "bz 8" lands just past it and "bnz -6" returns to BCF, which clears the carry before each pass.
// Right shifts first step the pointer up and undo that after the loop; in 3589 "bz 8" lands on
// that last MOVF, so FSR0 is restored for a count of 0 too. Rule 3652 counts in PRODL because W
// holds the PLUSW0 offsets.
TEST_F(Shift32ActionsTest, OwnLoopsWithAFrameCountAreWrittenOutWithTheirDistances) {
  const std::vector<listing_case> cases = {
      {3577,
       I_SHL24A,
       {"movf 5, 0, 0", "bz 8", "bcf STATUS, 0, 0", "rlcf POSTINC0, 1, 0", "rlcf POSTINC0, 1, 0",
        "rlcf POSTDEC0, 1, 0", "movf POSTDEC0, 1, 0", "decf WREG, 1, 0", "bnz -6"}},
      {3581,
       I_SHL24A,
       {"movf 5, 0, 0", "bz 14", "bcf STATUS, 0, 0", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd",
        "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostdec", "tblrdpostdec",
        "decf WREG, 1, 0", "bnz -12"}},
      {3589,
       I_SHR24A,
       {"movf POSTINC0, 1, 0", "movf 5, 0, 0", "bz 8", "bcf STATUS, 0, 0", "rrcf PREINC0, 1, 0",
        "movf POSTDEC0, 1, 0", "rrcf POSTDEC0, 1, 0", "rrcf POSTINC0, 1, 0", "decf WREG, 1, 0", "bnz -6",
        "movf POSTDEC0, 1, 0"}},
      {3593,
       I_SHR24A,
       {"movf 5, 0, 0", "tblrdpostinc", "bz 13", "bcf STATUS, 0, 0", "tblrdpreinc", "rrcf TABLAT, 1, 0",
        "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0", "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0",
        "tblwtpostinc", "decf WREG, 1, 0", "bnz -11", "tblrdpostdec"}},
      {3642,
       I_SHL32A,
       {"movf 5, 0, 0", "bz 18", "bcf STATUS, 0, 0", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd",
        "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd",
        "rlcf TABLAT, 1, 0", "tblwtpostdec", "tblrdpostdec", "tblrdpostdec", "decf WREG, 1, 0", "bnz -16"}},
      {3652,
       I_SHR32A,
       {"movf 5, 0, 0", "movwf PRODL, 0", "bz 11", "bcf STATUS, 0, 0", "movlw 3", "rrcf PLUSW0, 1, 0", "movlw 2",
        "rrcf PLUSW0, 1, 0", "movlw 1", "rrcf PLUSW0, 1, 0", "rrcf INDF0, 1, 0", "decf PRODL, 1, 0", "bnz -9"}},
      {3656,
       I_SHR32A,
       {"tblrdpostinc",
        "tblrdpostinc",
        "movf 5, 0, 0",
        "bz 17",
        "bcf STATUS, 0, 0",
        "tblrdpreinc",
        "rrcf TABLAT, 1, 0",
        "tblwtpostdec",
        "tblrd",
        "rrcf TABLAT, 1, 0",
        "tblwtpostdec",
        "tblrd",
        "rrcf TABLAT, 1, 0",
        "tblwtpostdec",
        "tblrd",
        "rrcf TABLAT, 1, 0",
        "tblwtpostinc",
        "tblrdpostinc",
        "decf WREG, 1, 0",
        "bnz -15",
        "tblrdpostdec",
        "tblrdpostdec"}},
  };
  // These rules shift through FSR0 or TBLPTR, so the own record and kid 0 stay empty and the
  // count's slot 5 is the one location given.
  for (const listing_case &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.op, {}, {}, frame(5)), c.expected);
  }
}

// Rule 3638 needs W for the PLUSW0 offsets, so its count moves to INDF1; MOVWF leaves Z alone and
// BZ still tests the loaded count. Rule 3607 loads the count before copying four bytes: table
// reads and MOVFF to RAM keep both W and Z, so the BZ after the copy needs no new test.
TEST_F(Shift32ActionsTest, OwnLoopsWithACountInRamAndTheCopyFromTblptr) {
  const std::vector<listing_case> cases = {
      {3638,
       I_SHL32A,
       {"movlb high( f + 2 )", "movf f + 2, 0, 1", "movwf INDF1, 0", "bz 11", "bcf STATUS, 0, 0",
        "rlcf INDF0, 1, 0", "movlw 1", "rlcf PLUSW0, 1, 0", "movlw 2", "rlcf PLUSW0, 1, 0", "movlw 3",
        "rlcf PLUSW0, 1, 0", "decf INDF1, 1, 0", "bnz -9"}},
      {3607,
       I_SHL32,
       {"movf f + 2, 0, 1",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 n + 1",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 n + 2",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 n + 3",
        "tblrd",
        "movff TABLAT",
        "word2 n + 4",
        "bz 8",
        "bcf STATUS, 0, 0",
        "rlcf n + 1, 1, 0",
        "rlcf n + 2, 1, 0",
        "rlcf n + 3, 1, 0",
        "rlcf n + 4, 1, 0",
        "decf WREG, 1, 0",
        "bnz -6"}},
  };
  for (const listing_case &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.op, at_loc(n, 1), {}, at_loc(f, 2)), c.expected);
  }
}

// No ANDLW 31 appears, so a count of 40 runs 40 passes. MOVLB may stand between the count's MOVF
// and BZ because it changes no flag.
TEST_F(Shift32ActionsTest, ShapeFCopiesIntoTheTargetsOffsetThenCountsTheWholeFrameByte) {
  // Left from FSR0 into a banked target; right from TBLPTR into access RAM.
  EXPECT_EQ(code(3548, I_SHL24, at_loc(f, 2), {}, frame(7)),
            (lines{"movff POSTINC0", "word2 f + 2", "movff POSTINC0", "word2 f + 3", "movff POSTINC0",
                   "word2 f + 4", "movf 7, 0, 0", "movlb high( f + 2 )", "bz 7", "bcf STATUS, 0, 0",
                   "rlcf f + 2, 1, 1", "rlcf f + 3, 1, 1", "rlcf f + 4, 1, 1", "decf WREG, 0, 0", "bnz -5"}));
  // A right shift rotates from the top byte, n + 3, down to n, so that the carry hands each byte's
  // lowest bit to the byte below.
  EXPECT_EQ(code(3630, I_SHR32, at_loc(n, 0), {}, frame(7)), (lines{"tblrdpostinc",
                                                                    "movff TABLAT",
                                                                    "word2 n",
                                                                    "tblrdpostinc",
                                                                    "movff TABLAT",
                                                                    "word2 n + 1",
                                                                    "tblrdpostinc",
                                                                    "movff TABLAT",
                                                                    "word2 n + 2",
                                                                    "tblrdpostinc",
                                                                    "movff TABLAT",
                                                                    "word2 n + 3",
                                                                    "movf 7, 0, 0",
                                                                    "bz 8",
                                                                    "bcf STATUS, 0, 0",
                                                                    "rrcf n + 3, 1, 0",
                                                                    "rrcf n + 2, 1, 0",
                                                                    "rrcf n + 1, 1, 0",
                                                                    "rrcf n, 1, 0",
                                                                    "decf WREG, 0, 0",
                                                                    "bnz -6"}));
}

// By 16, 0x12345678 lies in memory as 78 56 34 12 and becomes 34 12 00 00, which is 0x00001234.
// Each MOVFF takes two words, the second naming the target.
TEST_F(Shift32ActionsTest, RightShiftsBy8And16MoveWholeBytes) {
  // 32 bits by 16 from banked RAM into access RAM.
  EXPECT_EQ(code(3616, I_SHR32, at_loc(n, 0), at_loc(f, 0), {}, byte_leaf(16)),
            (lines{"movff f + 2", "word2 n", "movff f + 3", "word2 n + 1", "movlb high( n )", "clrf n + 2, 0",
                   "clrf n + 3, 0"}));
  EXPECT_EQ(code(3617, I_SHR32, at_loc(n, 0), at_loc(f, 0), {}, byte_leaf(8)),
            (lines{"movff f + 1", "word2 n", "movff f + 2", "word2 n + 1", "movff f + 3", "word2 n + 2",
                   "movlb high( n )", "clrf n + 3, 0"}));
  // >>= 8 at a constant address: three moves downwards, the top cleared.
  EXPECT_EQ(code(3648, I_SHR32A, {}, at_loc(n, 4), {}, byte_leaf(8)),
            (lines{"movff n + 5", "word2 n + 4", "movff n + 6", "word2 n + 5", "movff n + 7", "word2 n + 6",
                   "clrf n + 7, 0"}));
  // In place, the moves must start at the lowest byte: copying f + 3 to f + 2 first would destroy
  // f + 2 before it reached f + 1. MOVLB serves the CLRF, as MOVFF carries full addresses.
  EXPECT_EQ(code(3647, I_SHR32A, {}, at_loc(f, 0), {}, byte_leaf(8)),
            (lines{"movlb high( f )", "movff f + 1", "word2 f", "movff f + 2", "word2 f + 1", "movff f + 3",
                   "word2 f + 2", "clrf f + 3, 1"}));
}

// Each rule gets the count that belongs to the other, so a valid count in the wrong rule must stop
// as well. The death test runs the action in a child process, which keeps the stop from ending the
// test program.
TEST_F(Shift32ActionsTest, TheByteMoveRulesStopOnAnotherCount) {
  action_records in;
  in.own = at_loc(n, 0);
  in.kid[0] = at_loc(f, 0);
  EXPECT_DEATH(run_action(2, 3616, tree_node(I_SHR32, nullptr, byte_leaf(8)), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3617, tree_node(I_SHR32, nullptr, byte_leaf(16)), in), "Internal compiler error");
}

// The count arrives in kid 1's record, so one rule chooses between these forms by its value. For
// <<= 8 the upper byte must move first: 0x123456, stored as 56 34 12, becomes 00 56 34, or
// 0x345600.
TEST_F(Shift32ActionsTest, ConstantCountsEmitOnePassAByteMoveOrNothing) {
  // <<= 1: one pass, no loop.
  EXPECT_EQ(code(3634, I_SHL32A, {}, at_loc(n, 0), constant(1)),
            (lines{"bcf STATUS, 0, 0", "rlcf n, 1, 0", "rlcf n + 1, 1, 0", "rlcf n + 2, 1, 0",
                   "rlcf n + 3, 1, 0"}));
  // A 24-bit <<= 8: the byte copies upwards once each, then byte 0 cleared.
  EXPECT_EQ(code(3574, I_SHL24A, {}, at_loc(f, 0), constant(8)),
            (lines{"movff f + 1", "word2 f + 2", "movff f", "word2 f + 1", "movlb high( f )", "clrf f, 1"}));
  // 0, the width and more, and a negative constant: nothing.
  for (int32_t k : {0, 24, 31, -1})
    EXPECT_TRUE(code(3572, I_SHL24A, {}, at_loc(n, 0), constant(k)).empty()) << k;
  // The limit follows the width of the value: 24 is already too much for the three-byte rule
  // above, while four bytes are probed from 32.
  for (int32_t k : {0, 32, 255})
    EXPECT_TRUE(code(3645, I_SHR32A, {}, at_loc(n, 0), constant(k)).empty()) << k;
}

// The own record is empty: the shift happens where kid 0 lies, and MOVLB stands before the loop
// since one selection lasts for all passes.
TEST_F(Shift32ActionsTest, ATemporaryIsShiftedInItsOwnBank) {
  // ANDLW 31 both reduces the count and sets Z for BZ: 33 gives one pass, 32 none.
  EXPECT_EQ(code(3613, I_SHL32, {}, at_loc(f, 0)),
            (lines{"andlw 31", "bz 9", "movlb high( f )", "bcf STATUS, 0, 0", "rlcf f, 1, 1", "rlcf f + 1, 1, 1",
                   "rlcf f + 2, 1, 1", "rlcf f + 3, 1, 1", "decf WREG, 1, 0", "bnz -6"}));
  // A constant 3 is known not to be zero, so neither mask nor BZ is emitted; "bnz -6" returns to
  // BCF, past MOVLB.
  EXPECT_EQ(code(3632, I_SHR32, {}, at_loc(f, 0), constant(3)),
            (lines{"movlw 3", "movlb high( f )", "bcf STATUS, 0, 0", "rrcf f + 3, 1, 1", "rrcf f + 2, 1, 1",
                   "rrcf f + 1, 1, 1", "rrcf f, 1, 1", "decf WREG, 1, 0", "bnz -6"}));
}

// For a variable the count is wanted in W, so its code must come last or kid 0's code could
// overwrite it. For a pointer class the count waits in memory, and loading the pointer last keeps
// the count's code from disturbing it.
TEST_F(Shift32ActionsTest, ThePointerIsLoadedAfterTheCountsCode) {
  // Kid 0's code (movlw 1) then the count in W (movlw 2) for a variable;
  // the count's code first for a pointer class.
  lines variable = code(3597, I_SHL32, at_loc(n, 0), with_code(at_loc(s, 0), 1), with_code({}, 2));
  ASSERT_GE(variable.size(), 2u);
  EXPECT_EQ((lines{variable[0], variable[1]}), (lines{"movlw 1", "movlw 2"}));
  // All five rules get an I_SHL24 node, even 3656, a 32-bit right shift; just the two leading
  // lines, the kids' own code, are compared.
  for (int rule : {3543, 3577, 3589, 3637, 3656}) {
    lines pointer = code(rule, I_SHL24, at_loc(n, 0), with_code({}, 1), with_code(at_loc(n, 9), 2));
    ASSERT_GE(pointer.size(), 2u);
    EXPECT_EQ((lines{pointer[0], pointer[1]}), (lines{"movlw 2", "movlw 1"})) << rule;
  }
}

} // namespace
