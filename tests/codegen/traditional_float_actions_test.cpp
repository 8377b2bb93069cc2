// The traditional grammar's own casts, float arithmetic, compares, zero
// tests and float ++/-- through the action harness: the listings each rule
// emits, with its kids' code where the rule puts it.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Joins listings.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "x + k" as the listing names byte k of x (just "x" for k = 0).
std::string plus(const std::string &x, int k) { return k == 0 ? x : x + " + " + std::to_string(k); }

// "x + k" as the listing names it, advanced by i bytes.
std::string advanced(const std::string &name, int i) {
  // Only a name already carrying an offset is split here. "f + 4" advanced by 2 cuts at position 1
  // into "f" and 4 and gives "f + 6", while a bare "n" goes straight to plus(). Callers can
  // therefore pass either form and still get one single offset, as the listing prints it.
  size_t at = name.find(" + ");
  if (at == std::string::npos)
    return plus(name, i);
  return plus(name.substr(0, at), std::stoi(name.substr(at + 3)) + i);
}

// Four MOVFF from the bytes of `from` to those of `to`, byte 0 first.
lines movff4(const std::string &from, const std::string &to) {
  // Both operands advance together, so ("f + 4", "n") gives "movff f + 4, n" up to "movff f + 7, n
  // + 3". The lines are in the one-line form that joined() produces, so they match only listings
  // that went through it.
  lines out;
  for (int i = 0; i < 4; i++)
    out.push_back("movff " + advanced(from, i) + ", " + advanced(to, i));
  return out;
}

// A listing with each MOVFF and its second word shown as one line.
lines joined(const lines &listing) {
  lines out;
  for (size_t i = 0; i < listing.size(); i++) {
    // Only a MOVFF absorbs its second word. The "word2" line after a CALL stays separate, which is
    // why call() returns two lines. The size test keeps a MOVFF at the very end from reading past
    // the listing.
    if (listing[i].rfind("movff ", 0) == 0 && i + 1 < listing.size() && listing[i + 1].rfind("word2 ", 0) == 0) {
      out.push_back(listing[i] + ", " + listing[i + 1].substr(6));
      // Skips the second word, which is already part of the joined line.
      i++;
      continue;
    }
    out.push_back(listing[i]);
  }
  return out;
}

// 1.0 as a 32-bit float is 0x3F800000, stored low byte first: 0x00, 0x00, 0x80 = 128, 0x3F = 63.
// The two zero bytes are cleared without touching W. The last MOVLW leaves 63 in W, so code that
// needs an offset in W after this must load it again.
const lines kOneInB = {"clrf __BARGB2, 0", "clrf __BARGB2 + 1, 0", "movlw 128", "movwf __BARGB2 + 2, 0",
                       "movlw 63",         "movwf __BARGB2 + 3, 0"};
const lines kZeroInB = {"clrf __BARGB2, 0", "clrf __BARGB2 + 1, 0", "clrf __BARGB2 + 2, 0",
                        "clrf __BARGB2 + 3, 0"};

// The two lines of a CALL as they remain after joined(), with the routine's name in both words.
lines call(const std::string &routine) { return {"call " + routine + ", 0", "word2 " + routine}; }

class TraditionalFloatActionsTest : public ActionTest {
protected:
  // The listing of rule's pass-2 action with the own record and kids given.
  static lines run(int rule, const attrib_record &own, const attrib_record &k0, const attrib_record &k1 = {}) {
    // The node itself is a bare I_NOP, so the listing depends only on the rule number and the
    // records passed in. Tests whose action reads the tree, such as the constant ones, call
    // run_action with their own node instead.
    return joined(named(pass2_code(rule, tree_node(I_NOP), own, k0, k1)));
  }
  // An I_CNSTF leaf holding the float pattern `bits`.
  static pcodell_t *float_leaf(uint32_t bits) {
    pcodell_t *leaf = tree_node(I_CNSTF);
    // The pattern goes in as raw bits with no float conversion, so a test can pick each byte of
    // the constant freely.
    leaf->data.expr.cnst.value.value.word = bits;
    return leaf;
  }
};

// The kid is a location without a symbol at offset 5, with one instruction of its own. The action
// must hand on both the location and the very same instruction list, so reading fewer bytes of a
// wider value costs nothing.
TEST_F(TraditionalFloatActionsTest, TruncationsKeepTheWiderValuesRecordAndAddNoCode) {
  for (int rule : {491, 492, 497, 500, 508, 513, 516, 524, 529, 532}) {
    SCOPED_TRACE(rule);
    attrib_record kid = with_code(at_loc(nullptr, 5), 7);
    kid.size = 2;
    action_records in;
    in.kid[0] = kid;
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, 5);
    EXPECT_EQ(out.own.ilist, kid.ilist);
    EXPECT_EQ(named(out.own.ilist), (lines{"movlw 7"}));
  }
  // A register value keeps its register.
  action_records in;
  in.kid[0] = at_loc(AARGB2sym, 0);
  EXPECT_EQ(run_action(2, 497, tree_node(I_NOP), in).own.loc.sym, AARGB2sym);
}

// Each kid has a one-instruction listing and no location. The expected result is that instruction
// followed by the bare call, so any extra move around the routine would fail the row.
TEST_F(TraditionalFloatActionsTest, ConversionsCallTheirRoutineAfterTheOperandsCode) {
  struct row {
    int rule;
    const char *routine;
  };
  for (row r : {row{570, "FLO0832U"}, row{571, "FLO0832S"}, row{572, "FLO1632U"}, row{573, "FLO1632S"},
                row{574, "FLO2432U"}, row{575, "FLO2432S"}, row{576, "FLO3232U"}, row{577, "FLO3232S"},
                row{578, "INT3208"}, row{579, "INT3216"}, row{580, "INT3224"}, row{581, "INT3232"}}) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(run(r.rule, {}, with_code({}, 3)), (lines{"movlw 3"} + call(r.routine)));
  }
  // Through the labeller: a char in banked RAM is loaded into __AARGB0.
  for (auto [op, routine] : {std::pair{I_C8UTOF, "FLO0832U"}, std::pair{I_C8STOF, "FLO0832S"}}) {
    // Here the whole reduction runs rather than a single action: the tree is reduced to aargF, so
    // the labeller has to pick the rules that load the byte and then call the routine.
    pcodell_t *tree = tree_node(op, banked_byte(f));
    attrib_record out = reduce_into(tree, nonterminal("aargF"), {});
    EXPECT_EQ(joined(named(out.ilist)), (lines{"movff f, __AARGB0"} + call(routine)));
  }
}

// The kid's code supplies the low byte, so only byte 1 of the result, at offset 2 + 1 = 3, is
// cleared, and only after that code. For n the CLRF ends in 0 and uses the access bank; for f it
// ends in 1 and goes through the bank register, so a MOVLB has to come first.
TEST_F(TraditionalFloatActionsTest, AByteWidenedIntoAResultVariableClearsTheHighByte) {
  EXPECT_EQ(run(538, at_loc(n, 2), with_code({}, 4)), (lines{"movlw 4", "clrf n + 3, 0"}));
  EXPECT_EQ(run(539, at_loc(f, 2), with_code({}, 4)), (lines{"movlw 4", "movlb high( f + 2 )", "clrf f + 3, 1"}));
}

// A zero byte becomes CLRF, 0xFF becomes SETF, and other values take MOVLW and MOVWF. Bytes go low
// to high: 0x4242FF01 is 1, 0xFF, 66, 66. Rule 1557 fills A and rule 1558 fills B.
TEST_F(TraditionalFloatActionsTest, FloatConstantsStoreEachByteInItsShortestForm) {
  auto constant = [](int rule, uint32_t bits) {
    return named(run_action(2, rule, float_leaf(bits), {}).own.ilist);
  };
  EXPECT_EQ(constant(1558, 0x3F800000), kOneInB);
  EXPECT_EQ(constant(1557, 0x00000000),
            (lines{"clrf __AARGB2, 0", "clrf __AARGB2 + 1, 0", "clrf __AARGB2 + 2, 0", "clrf __AARGB2 + 3, 0"}));
  EXPECT_EQ(constant(1557, 0xC0000000), (lines{"clrf __AARGB2, 0", "clrf __AARGB2 + 1, 0", "clrf __AARGB2 + 2, 0",
                                               "movlw 192", "movwf __AARGB2 + 3, 0"}));
  // A byte 0xFF is set; equal neighbours are each loaded.
  EXPECT_EQ(constant(1558, 0x4242FF01), (lines{"movlw 1", "movwf __BARGB2, 0", "setf __BARGB2 + 1, 0", "movlw 66",
                                               "movwf __BARGB2 + 2, 0", "movlw 66", "movwf __BARGB2 + 3, 0"}));
}

TEST_F(TraditionalFloatActionsTest, ALeftOperandInRamGoesToAAfterBothKidsCode) {
  struct row {
    int rule;
    const char *routine;
    // What follows the call: nothing, the copy of the result from A to the destination, or the
    // XORLW 1 that flips bit 0 of W after a compare routine.
    lines after;
  };
  const std::vector<row> rows = {
      {1593, "FPS32", {}},
      {1594, "FPA32", {}},
      {1595, "FPM32", {}},
      {1597, "FPD32", {}},
      {1598, "FPD32", movff4("__AARGB2", "n")},
      {1603, "TALTB32", {"xorlw 1"}},
      {1604, "TAGTB32", {"xorlw 1"}},
      {1605, "TAEQB32", {"xorlw 1"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // The right operand is already in B, so only the left one at f + 4 has to move. It is loaded
    // after both kids' code, so neither kid can overwrite A before the call.
    EXPECT_EQ(run(r.rule, at_loc(n, 0), with_code(at_loc(f, 4), 1), with_code(library_kid("bargF"), 2)),
              (lines{"movlw 1", "movlw 2"} + movff4("f + 4", "__AARGB2") + call(r.routine) + r.after));
  }
  // The slot of the right operand read into B after A is loaded.
  lines slot = {"movlw 253", "movff PLUSW2, __BARGB2",     "movlw 254", "movff PLUSW2, __BARGB2 + 1",
                "movlw 255", "movff PLUSW2, __BARGB2 + 2", "movlw 0",   "movff PLUSW2, __BARGB2 + 3"};
  // The slot offset is -3, and W acts as a signed offset with PLUSW2, so the bytes are reached
  // with 256 - 3 = 253, then 254, 255 and 0. The offset crosses from -1 to 0 without a special
  // case.
  for (int rule : {1599, 1600})
    EXPECT_EQ(run(rule, at_loc(s, 1), with_code(at_loc(n, 4), 1), with_code(at_loc(nullptr, -3), 2)),
              (lines{"movlw 1", "movlw 2"} + movff4("n + 4", "__AARGB2") + slot + call("FPD32") +
               movff4("__AARGB2", "s + 1")));
}

// The left kid leaves its value in A, so the right kid's code goes first: "movlw 2" precedes
// "movlw 1". After the left kid's code only the loads of B stand before the call, and they leave A
// alone. In rule 1602 the FSR2 steps are +3, -1 and -2, so FSR2 is back at its start before the
// call.
TEST_F(TraditionalFloatActionsTest, ALeftOperandInAHasItsCodeJoinedAfterTheSlotsCode) {
  lines slot = {"movlw 6", "movff PLUSW2, __BARGB2",     "movlw 7", "movff PLUSW2, __BARGB2 + 1",
                "movlw 8", "movff PLUSW2, __BARGB2 + 2", "movlw 9", "movff PLUSW2, __BARGB2 + 3"};
  // A lambda builds a fresh record for every use, because an action joins its kids' instruction
  // lists in place and a shared record would carry code over into the next check.
  auto left = [] { return with_code(library_kid("aargF"), 1); };
  EXPECT_EQ(run(1596, at_loc(n, 0), left(), with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1"} + slot + call("FPM32")));
  EXPECT_EQ(run(1601, at_loc(f, 0), left(), with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1"} + slot + call("FPD32") + movff4("__AARGB2", "f")));
  // Three steps up and one down in the moves, two back after them.
  EXPECT_EQ(run(1602, at_loc(f, 0), left(), with_code({}, 2)),
            (lines{"movlw 2", "movlw 1", "movff POSTINC2, __BARGB2", "movff POSTINC2, __BARGB2 + 1",
                   "movff POSTINC2, __BARGB2 + 2", "movff POSTDEC2, __BARGB2 + 3", "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0"}) +
                call("FPD32") + movff4("__AARGB2", "f"));
}

TEST_F(TraditionalFloatActionsTest, ZeroTestsCompareWithZeroInB) {
  // The value is already in A, so zeroing B is all the preparation needed. The zero is written
  // with CLRF alone and leaves W untouched.
  EXPECT_EQ(run(1606, {}, library_kid("aargF")), (kZeroInB + call("TAEQB32") + lines{"xorlw 1"}));
  // From RAM the order is the kid's code, zero into B, then the variable into A. The compare and
  // the XORLW 1 are those of the equality rule 1605.
  EXPECT_EQ(run(1607, {}, with_code(at_loc(f, 2), 1)),
            (lines{"movlw 1"} + kZeroInB + movff4("f + 2", "__AARGB2") + call("TAEQB32") + lines{"xorlw 1"}));
}

TEST_F(TraditionalFloatActionsTest, VariablesAndPointersStepThroughAAndB) {
  // The pattern for stepping a variable: value to A, 1.0 to B, FPA32 to add or FPS32 to subtract,
  // then A back to the same four bytes.
  lines p1 = movff4("f + 1", "__AARGB2") + kOneInB + call("FPA32") + movff4("__AARGB2", "f + 1");
  EXPECT_EQ(run(1561, {}, at_loc(f, 1)), p1);
  for (int rule : {1570, 1571})
    EXPECT_EQ(run(rule, {}, at_loc(f, 1)), p1);
  // A post-decrement statement is the pre-decrement.
  EXPECT_EQ(run(1579, {}, at_loc(f, 1)), run(1563, {}, at_loc(f, 1)));
  EXPECT_EQ(run(1580, {}, at_loc(n, 0)), run(1563, {}, at_loc(n, 0)));

  // Three post-increments and a final INDF0 leave FSR0 on byte 3, not past the end. The
  // write-backs below start from there and go downwards, so they rely on FSR0 still standing on
  // byte 3 after the routine.
  lines read = {"movff POSTINC0, __AARGB2", "movff POSTINC0, __AARGB2 + 1", "movff POSTINC0, __AARGB2 + 2",
                "movff INDF0, __AARGB2 + 3"};
  EXPECT_EQ(run(1564, {}, with_code({}, 1)),
            (lines{"movlw 1"} + read + kOneInB + call("FPS32") +
             lines{"movff __AARGB2 + 3, POSTDEC0", "movff __AARGB2 + 2, POSTDEC0", "movff __AARGB2 + 1, POSTDEC0",
                   "movff __AARGB2, POSTDEC0"}));
  // Unlike the listing of 1564, which post-decrements four times and ends one below the float,
  // this one finishes with INDF0 and leaves FSR0 on byte 0.
  lines back = {"movff __AARGB2 + 3, POSTDEC0", "movff __AARGB2 + 2, POSTDEC0", "movff __AARGB2 + 1, POSTDEC0",
                "movff __AARGB2, INDF0"};
  EXPECT_EQ(run(1576, {}, with_code({}, 1)), (lines{"movlw 1"} + read + kOneInB + call("FPA32") + back));
  // The pointer is copied from FSR2 to FSR0 first, so the read and write-back move FSR0 and FSR2
  // stays where it was.
  EXPECT_EQ(run(1574, {}, {}),
            (lines{"movff FSR2L, FSR0L", "movff FSR2L + 1, FSR0L + 1"} + read + kOneInB + call("FPA32") + back));

  // Post forms whose value is used: the old value into T, or through B
  // when T is A.
  lines v1 = movff4("f + 1", "__AARGB2") + kOneInB + call("FPS32");
  // The variable still holds the old value while A holds the new one, so the old bytes must be
  // copied to s before A is stored over them.
  EXPECT_EQ(run(1577, at_loc(s, 0), at_loc(f, 1)), v1 + movff4("f + 1", "s") + movff4("__AARGB2", "f + 1"));
  // With A as the destination, copying the old value there at once would destroy the new value
  // before it is stored. It waits in B, whose 1.0 is no longer needed after the call, and moves to
  // A last.
  EXPECT_EQ(run(1577, at_loc(AARGB2sym, 0), at_loc(f, 1)),
            v1 + movff4("f + 1", "__BARGB2") + movff4("__AARGB2", "f + 1") + movff4("__BARGB2", "__AARGB2"));
  // Starting with FSR0 on byte 3, the old bytes are read downwards, which ends on byte 0. The new
  // bytes can then be written upwards without reloading the pointer.
  lines old = {"movff POSTDEC0, s + 3", "movff POSTDEC0, s + 2", "movff POSTDEC0, s + 1", "movff INDF0, s"};
  lines fresh = {"movff __AARGB2, POSTINC0", "movff __AARGB2 + 1, POSTINC0", "movff __AARGB2 + 2, POSTINC0",
                 "movff __AARGB2 + 3, INDF0"};
  EXPECT_EQ(run(1569, at_loc(s, 0), with_code({}, 1)),
            (lines{"movlw 1", "movlb high( s )"} + read + kOneInB + call("FPA32") + old + fresh));
}

TEST_F(TraditionalFloatActionsTest, SlotsStepWithAMovlwPerByteOrWithIncfOfW) {
  // S1: each byte's offset by its own MOVLW.
  lines s1;
  // Gives "movlw 6" with "movff PLUSW2, __AARGB2" through "movlw 9" with byte 3; W is loaded
  // afresh for each byte.
  for (int i = 0; i < 4; i++)
    s1 = s1 + lines{"movlw " + std::to_string(6 + i), "movff PLUSW2, " + plus("__AARGB2", i)};
  // Loading 1.0 has overwritten W, so the write-back needs its own MOVLW. It starts at the top
  // offset, 6 + 3 = 9, and DECF takes W down through 8 and 7 to 6 while the bytes go out from 3 to
  // 0.
  s1 = s1 + kOneInB + call("FPA32") +
       lines{"movlw 9",         "movff __AARGB2 + 3, PLUSW2", "decf WREG, 0, 0", "movff __AARGB2 + 2, PLUSW2",
             "decf WREG, 0, 0", "movff __AARGB2 + 1, PLUSW2", "decf WREG, 0, 0", "movff __AARGB2, PLUSW2"};
  EXPECT_EQ(run(1572, {}, at_loc(nullptr, 6)), s1);
  // S2: the offset once, W stepped by INCF WREG, W.
  lines stepped_in = {"movlw 6",         "movff PLUSW2, __AARGB2",
                      "incf WREG, 0, 0", "movff PLUSW2, __AARGB2 + 1",
                      "incf WREG, 0, 0", "movff PLUSW2, __AARGB2 + 2",
                      "incf WREG, 0, 0", "movff PLUSW2, __AARGB2 + 3"};
  lines stepped_out = {"movlw 6",         "movff __AARGB2, PLUSW2",
                       "incf WREG, 0, 0", "movff __AARGB2 + 1, PLUSW2",
                       "incf WREG, 0, 0", "movff __AARGB2 + 2, PLUSW2",
                       "incf WREG, 0, 0", "movff __AARGB2 + 3, PLUSW2"};
  // The store begins with another "movlw 6" because W no longer holds the offset: the load ended
  // at 9 and setting up 1.0 then left 63.
  EXPECT_EQ(run(1581, {}, at_loc(nullptr, 6)), stepped_in + kOneInB + call("FPS32") + stepped_out);
  // S5: bytes 0 and 1 through POSTINC2 and back.
  lines s5_in = {
      "movff POSTINC2, __AARGB2", "movff POSTDEC2, __AARGB2 + 1", "movlw 2", "movff PLUSW2, __AARGB2 + 2",
      "incf WREG, 0, 0",          "movff PLUSW2, __AARGB2 + 3"};
  // The float starts right at FSR2. POSTINC2 takes byte 0 and POSTDEC2 takes byte 1, so FSR2 is
  // restored after two moves; W then addresses bytes 2 and 3. The write-back repeats the same
  // path.
  EXPECT_EQ(run(1585, {}, {}),
            (s5_in + kOneInB + call("FPS32") +
             lines{"movff __AARGB2, POSTINC2", "movff __AARGB2 + 1, POSTDEC2", "movlw 2",
                   "movff __AARGB2 + 2, PLUSW2", "incf WREG, 0, 0", "movff __AARGB2 + 3, PLUSW2"}));
  // V3 into another T: old bytes down from byte 3, new bytes up from 0.
  EXPECT_EQ(run(1567, at_loc(s, 0), at_loc(nullptr, 6)),
            (stepped_in + kOneInB + call("FPA32") +
             lines{"movlw 9", "movff PLUSW2, s + 3", "decf WREG, 0, 0", "movff PLUSW2, s + 2", "decf WREG, 0, 0",
                   "movff PLUSW2, s + 1", "decf WREG, 0, 0", "movff PLUSW2, s"} +
             lines(stepped_out.begin() + 1, stepped_out.end())));
  // V4 with T = A: each old byte parked in B as the new byte goes in.
  lines swap = {"movlw 3"};
  // Each slot byte is saved to B just before the matching byte of A replaces it, so one downward
  // pass from offset 3 to 0 both reads the old value and stores the new one.
  for (int j = 3; j >= 0; j--) {
    swap = swap + lines{"movff PLUSW2, " + plus("__BARGB2", j), "movff " + plus("__AARGB2", j) + ", PLUSW2"};
    // No DECF follows byte 0, since W is not used as an offset again.
    if (j > 0)
      swap.push_back("decf WREG, 0, 0");
  }
  // Only after all four bytes of A are in the slot may the old value move from B to A.
  EXPECT_EQ(run(1586, at_loc(AARGB2sym, 0), {}),
            s5_in + kOneInB + call("FPS32") + swap + movff4("__BARGB2", "__AARGB2"));
}

// The expected listings come from the helpers themselves, so this test pins which helper each rule
// uses, its arguments and its place after the kid's code. A change inside a helper alters both
// sides alike and is not caught here.
TEST_F(TraditionalFloatActionsTest, ProgramMemoryFormsAreTheLibraryHelpersAfterTheKidsCode) {
  EXPECT_EQ(run(1589, {}, with_code({}, 1)), (lines{"movlw 1"} + joined(named(okrPreIncROMFloat(1, "t.c")))));
  EXPECT_EQ(run(1590, {}, with_code({}, 1)), (lines{"movlw 1"} + joined(named(okrPreDecROMFloat(1, "t.c")))));
  EXPECT_EQ(run(1591, at_loc(s, 2), with_code({}, 1)),
            (lines{"movlw 1"} + joined(named(okrPstIncROMFloat(okr_sfr(s, 2), 1, "t.c")))));
  EXPECT_EQ(run(1592, at_loc(s, 2), with_code({}, 1)),
            (lines{"movlw 1"} + joined(named(okrPstDecROMFloat(okr_sfr(s, 2), 1, "t.c")))));
}

} // namespace
