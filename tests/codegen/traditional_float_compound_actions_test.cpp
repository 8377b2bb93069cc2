// The traditional grammar's floating-point compound assignments through the
// action harness: x in A and y in B around the routine of the operator,
// the constant's bytes stored into B interleaved with the reads of the
// float in program memory (grouped for a division), TBLPTR kept on the
// software stack around every routine but the multiplication, and the
// write-back that leaves FSR0 or TBLPTR on the float's first byte.
#include <algorithm>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkrtmp.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalFloatCompoundActionsTest : public ActionTest {
protected:
  // The base fixture is set up first and main is entered afterwards, before each test runs a rule.
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  // The listing of a rule whose source is the float constant of pattern c.
  static lines with_constant(int rule, uint32_t c, const attrib_record &k0) {
    pcodell_t *leaf = tree_node(I_CNSTF);
    leaf->data.expr.cnst.value.value.word = c;
    action_records in;
    in.kid[0] = k0;
    // The constant leaf must be the second child; the first is only a placeholder, and the
    // destination is described by the record k0. The listing is not joined, so each MOVFF and its
    // second word stay separate lines in this fixture.
    return named(run_action(2, rule, tree_node(I_NOP, tree_node(I_NOP), leaf), in).own.ilist);
  }
  // Takes a braced list, so fixed fragments and literal lines can be mixed in the order the rule
  // emits them.
  static lines concat(std::initializer_list<lines> parts) {
    lines all;
    for (const lines &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // Pushes the three bytes of TBLPTR, low byte first, through POSTINC1. FSR1 ends three higher, on
  // the next free byte.
  const lines save = {"movff TBLPTRL",  "word2 POSTINC1",    "movff TBLPTRL + 1",
                      "word2 POSTINC1", "movff TBLPTRL + 2", "word2 POSTINC1"};
  // Undoes the push in reverse order. With FSR1 at p + 3, the MOVF only steps it down to p + 2,
  // the last byte pushed. Two pops with POSTDEC1 then reach p, and INDF1 reads the low byte there
  // without moving, so FSR1 ends at p, where it was before the save.
  const lines restore = {"movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 TBLPTRL + 2", "movff POSTDEC1",
                         "word2 TBLPTRL + 1",   "movff INDF1",    "word2 TBLPTRL"};
  // Runs from byte 3 down to byte 0, because the reads leave TBLPTR on byte 3. Three writes
  // post-decrement and the last one does not, so TBLPTR finishes on the float's first byte.
  const lines write_back = {"movff __AARGB2 + 3", "word2 TABLAT",   "tblwtpostdec",       "movff __AARGB2 + 2",
                            "word2 TABLAT",       "tblwtpostdec",   "movff __AARGB2 + 1", "word2 TABLAT",
                            "tblwtpostdec",       "movff __AARGB2", "word2 TABLAT",       "tblwt"};
  static lines read(int i) {
    // Bytes 0 to 2 are read with post-increment and byte 3 without, so TBLPTR advances by three
    // and stays on the last byte, ready for the downward write-back.
    return {i < 3 ? "tblrdpostinc" : "tblrd", "movff TABLAT",
            "word2 __AARGB2" + (i ? " + " + std::to_string(i) : "")};
  }
  static lines call(const char *routine) {
    return {std::string("call ") + routine + ", 0", std::string("word2 ") + routine};
  }
};

// The right operand is taken to be in B once its kid's code has run, so x is loaded into A only
// after both kids' code. The subtraction is A minus B, and the result goes back to the four bytes
// x came from.
TEST_F(TraditionalFloatCompoundActionsTest, AVariableMinusBIsStoredBack) {
  action_records in;
  in.kid[0] = with_code(at_loc(n, 4), 1);
  in.kid[1] = with_code({}, 2);
  action_records out = run_action(2, 3487, tree_node(I_NOP), in);
  EXPECT_EQ(named(out.own.ilist),
            concat({{"movlw 1", "movlw 2", "movff n + 4", "word2 __AARGB2", "movff n + 5", "word2 __AARGB2 + 1",
                     "movff n + 6", "word2 __AARGB2 + 2", "movff n + 7", "word2 __AARGB2 + 3"},
                    call("FPS32"),
                    {"movff __AARGB2", "word2 n + 4", "movff __AARGB2 + 1", "word2 n + 5", "movff __AARGB2 + 2",
                     "word2 n + 6", "movff __AARGB2 + 3", "word2 n + 7"}}));
  // The action's record names the assigned variable rather than A, so an enclosing expression can
  // read the value of the assignment from n + 4.
  EXPECT_EQ(out.own.loc.sym, n);
  EXPECT_EQ(out.own.loc.offset, 4);
  // The banked form is the same; the other operators differ in the routine.
  in.kid[0] = at_loc(f, 0);
  // The second kid is reset as well, so no instructions joined by the first action remain in the
  // records.
  in.kid[1] = {};
  for (auto [rule, routine] : {std::pair<int, const char *>{3483, "FPA32"}, {3493, "FPM32"}, {3498, "FPD32"}}) {
    lines got = named(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
    // The write-back is four MOVFFs of two lines each, 8 lines, and the call before it takes 2, so
    // the CALL is the tenth line from the end. If the listing were shorter than that, the index
    // would wrap and at() would throw instead of reading outside the vector.
    EXPECT_EQ(got.at(got.size() - 10), std::string("call ") + routine + ", 0") << rule;
  }
}

// The code of the right kid comes first and that of the left kid second, so FSR0 is set up last
// and nothing runs between that and the reads. Reading moves FSR0 up to byte 3; the write-back
// takes three steps down and ends with INDF0, leaving it on byte 0.
TEST_F(TraditionalFloatCompoundActionsTest, AFloatAtFsr0IsReadUpAndWrittenBackDown) {
  action_records in;
  in.kid[0] = with_code({}, 1);
  in.kid[1] = with_code(at_loc(s, 0), 2);
  EXPECT_EQ(named(run_action(2, 3489, tree_node(I_NOP), in).own.ilist),
            concat({{"movlw 2", "movlw 1", "movff POSTINC0", "word2 __AARGB2", "movff POSTINC0",
                     "word2 __AARGB2 + 1", "movff POSTINC0", "word2 __AARGB2 + 2", "movff INDF0",
                     "word2 __AARGB2 + 3", "movff s", "word2 __BARGB2", "movff s + 1", "word2 __BARGB2 + 1",
                     "movff s + 2", "word2 __BARGB2 + 2", "movff s + 3", "word2 __BARGB2 + 3"},
                    call("FPS32"),
                    {"movff __AARGB2 + 3", "word2 POSTDEC0", "movff __AARGB2 + 2", "word2 POSTDEC0",
                     "movff __AARGB2 + 1", "word2 POSTDEC0", "movff __AARGB2", "word2 INDF0"}}));
}

// The bytes of 2.0, 0x40000000, are 0, 0, 0 and 64 from low to high, so one "movlw 0" serves three
// stores and a new MOVLW appears only where the value changes. This holds with reads in between
// too, because the table reads and MOVFFs do not change W. The multiplication goes from its call
// straight to the write-back, so it relies on FPM32 leaving TBLPTR on byte 3.
TEST_F(TraditionalFloatCompoundActionsTest, AConstantIsStoredIntoBBesideTheReads) {
  // 2.0 divided: the four stores first, then the reads, the save, FPD32.
  EXPECT_EQ(with_constant(3500, 0x40000000, with_code({}, 1)),
            concat({{"movlw 1", "movlw 0", "movwf __BARGB2, 0", "movwf __BARGB2 + 1, 0", "movwf __BARGB2 + 2, 0",
                     "movlw 64", "movwf __BARGB2 + 3, 0"},
                    read(0),
                    read(1),
                    read(2),
                    read(3),
                    save,
                    call("FPD32"),
                    restore,
                    write_back}));
  // Added: store and read alternate byte by byte.
  EXPECT_EQ(with_constant(3485, 0x40000000, {}), concat({{"movlw 0", "movwf __BARGB2, 0"},
                                                         read(0),
                                                         {"movwf __BARGB2 + 1, 0"},
                                                         read(1),
                                                         {"movwf __BARGB2 + 2, 0"},
                                                         read(2),
                                                         {"movlw 64", "movwf __BARGB2 + 3, 0"},
                                                         read(3),
                                                         save,
                                                         call("FPA32"),
                                                         restore,
                                                         write_back}));
  // Multiplied: no save and no restore; four equal bytes, one MOVLW.
  EXPECT_EQ(with_constant(3495, 0x3E3E3E3E, {}), concat({{"movlw 62", "movwf __BARGB2, 0"},
                                                         read(0),
                                                         {"movwf __BARGB2 + 1, 0"},
                                                         read(1),
                                                         {"movwf __BARGB2 + 2, 0"},
                                                         read(2),
                                                         {"movwf __BARGB2 + 3, 0"},
                                                         read(3),
                                                         call("FPM32"),
                                                         write_back}));
  // For subtraction only the choice of routine is checked, not the layout around it. The constant
  // is 1.0.
  lines minus = with_constant(3490, 0x3F800000, {});
  EXPECT_NE(std::find(minus.begin(), minus.end(), "call FPS32, 0"), minus.end());
}

TEST_F(TraditionalFloatCompoundActionsTest, AVariableIntoAFloatInProgramMemory) {
  // Fresh kid records each time: an action joins the kids' lists in place.
  auto listing = [&](int rule) {
    action_records in;
    in.kid[0] = with_code({}, 1);
    in.kid[1] = with_code(at_loc(s, 0), 2);
    return named(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
  };
  // One byte from s to B as a memory-to-memory move. It touches neither W nor TBLPTR, so it can
  // stand between table reads without disturbing them.
  auto copy = [](int i) {
    std::string k = i ? " + " + std::to_string(i) : "";
    return lines{"movff s" + k, "word2 __BARGB2" + k};
  };
  // The left kid's code comes last here as well, and the first table read follows it directly, so
  // TBLPTR must already be on byte 0 by then.
  EXPECT_EQ(listing(3496), concat({{"movlw 2", "movlw 1"},
                                   read(0),
                                   copy(0),
                                   read(1),
                                   copy(1),
                                   read(2),
                                   copy(2),
                                   read(3),
                                   copy(3),
                                   call("FPM32"),
                                   write_back}));
  // The division differs in two ways: all four reads come before the copies into B, and TBLPTR is
  // saved across FPD32. The save comes after the reads, so it is the address of byte 3 that is
  // restored for the write-back.
  EXPECT_EQ(listing(3501), concat({{"movlw 2", "movlw 1"},
                                   read(0),
                                   read(1),
                                   read(2),
                                   read(3),
                                   copy(0),
                                   copy(1),
                                   copy(2),
                                   copy(3),
                                   save,
                                   call("FPD32"),
                                   restore,
                                   write_back}));
  // The addition combines the two layouts: reads and copies alternate as for the multiplication,
  // but TBLPTR is saved and restored as for the division.
  EXPECT_EQ(listing(3486), concat({{"movlw 2", "movlw 1"},
                                   read(0),
                                   copy(0),
                                   read(1),
                                   copy(1),
                                   read(2),
                                   copy(2),
                                   read(3),
                                   copy(3),
                                   save,
                                   call("FPA32"),
                                   restore,
                                   write_back}));
}

} // namespace
