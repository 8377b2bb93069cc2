// The traditional build's arithmetic through the math library, its compares
// and equality tests, ++/-- of floats in program memory and the small
// helpers, as instruction lists.
#include <algorithm>
#include "std_regex.h"
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/frame_access.h"
#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Each test builds operand records, calls one generator and compares the whole instruction list
// with the expected text, so a change in order, bank selection or branch distance fails as surely
// as a wrong opcode. A branch distance counts instructions from the branch itself, and the word2
// line of a two-word instruction is a list entry of its own.
class TraditionalMathlibTest : public CodegenTest {
protected:
  // The base fixture is set up first, then the generator's symbols, and last the three variables.
  // The pointers start as null and are filled here again before each test.
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    tmp_enter_main();
    x = make_variable("x", NEAR_RANGE);
    d = make_variable("d", FAR_RANGE);
    y = make_variable("y", FAR_RANGE);
  }
  // The code as text, fresh label names shown as "L".
  static lines text(const ocode *list) { return code_text(list); }
  // The last argument of okr_file, not the variable's range, sets the final digit of the expected
  // operand: false gives 0 (access bank), true gives 1 (bank selected by MOVLB).
  symbol_t *x = nullptr; // access bank
  symbol_t *d = nullptr; // banked
  symbol_t *y = nullptr; // banked
};

// Loads the dividend x into __AARGB1, low byte first. The divisor is loaded into __BARGB1 ahead of
// it, so in the expected lists this block follows the divisor.
const lines kDivideX16 = {"movff x", "word2 __AARGB1", "movff x + 1", "word2 __AARGB1 + 1"};

// The lines of a then b.
lines operator+(lines a, const lines &b) {
  // The left side is taken by value, so appending to it leaves shared blocks such as kDivideX16
  // unchanged while sums are chained.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The constant picks the form: 0 clears both bytes, a power of two shifts, a negative power of two
// negates first, and other constants are built from MULWF partial products cut to 16 bits.
TEST_F(TraditionalMathlibTest, MultiplyByConstantsStoresShiftsOrUsesPartialProducts) {
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_file(x, 0, false), 0, 0, "")), (lines{"clrf x, 0", "clrf x + 1, 0"}));
  // 8 is 2 to the 3rd, so W counts three passes. BNZ -4 returns to the BCF, not to the first
  // rotate: RLCF shifts the carry into bit 0, so it must be cleared on each pass. The low byte
  // goes first because its bit 7 travels through the carry into the high byte.
  lines shift3 = {"movlw 3",          "bcf STATUS, 0, 0", "rlcf x, 1, 0",
                  "rlcf x + 1, 1, 0", "decf WREG, 1, 0",  "(   0): OC_BNZ -4"};
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_file(x, 0, false), 8, 0, "")), shift3);
  // The 16-bit negation leaves a carry from NEGF only when the low byte is 0. For x = 0x0100 the
  // low byte stays 0 with carry 1, the high byte becomes 0xFE and then 0xFF, giving 0xFF00, which
  // is -256.
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_file(x, 0, false), -8, 0, "")),
            (lines{"negf x, 0", "comf x + 1, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"} + shift3));
  // The high byte is multiplied first, while it still holds its old value; the upper half of the
  // low byte's product is added to it afterwards. For 0x0123 the high byte gives 10, the low byte
  // 35 * 10 = 0x15E, so the result is 0x5E with 10 + 1 = 0x0B above it: 0x0B5E, or 2910.
  lines by10 = {"movlw 10",         "mulwf __AARGB1 + 1, 0",   "movff PRODL", "word2 __AARGB1 + 1",
                "movlw 10",         "mulwf __AARGB1, 0",       "movff PRODL", "word2 __AARGB1",
                "movf PRODH, 0, 0", "addwf __AARGB1 + 1, 1, 0"};
  lines plain = by10;
  // Multiplying x in place takes the same instructions as working in __AARGB1, so only the operand
  // name is exchanged.
  for (std::string &line : plain)
    line = std::regex_replace(line, std::regex("__AARGB1"), "x");
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_file(x, 0, false), 10, 0, "")), plain);
  // PROD, which MULWF overwrites, is worked on in __AARGB1.
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_location(PRODLsym, 0, 0), 10, 0, "")),
            (lines{"movff PRODL", "word2 __AARGB1", "movff PRODL + 1", "word2 __AARGB1 + 1"} + by10 +
             lines{"movff __AARGB1", "word2 PRODL", "movff __AARGB1 + 1", "word2 PRODL + 1"}));
  // Program memory too, for a low byte of 2 or more; k >= 512 adds hi * x0.
  EXPECT_EQ(text(okrMUL16A_Iconst(okr_tblptr(), 0x0203, 0, "")),
            (lines{"tblrdpostinc",     "movff TABLAT",
                   "word2 __AARGB1",   "tblrdpostdec",
                   "movff TABLAT",     "word2 __AARGB1 + 1",
                   "movlw 3",          "mulwf __AARGB1 + 1, 0",
                   "movff PRODL",      "word2 __AARGB1 + 1",
                   "movlw 2",          "mulwf __AARGB1, 0",
                   "movf PRODL, 0, 0", "addwf __AARGB1 + 1, 1, 0",
                   "movlw 3",          "mulwf __AARGB1, 0",
                   "movff PRODL",      "word2 __AARGB1",
                   "movf PRODH, 0, 0", "addwf __AARGB1 + 1, 1, 0",
                   "movff __AARGB1",   "word2 TABLAT",
                   "tblwtpostinc",     "movff __AARGB1 + 1",
                   "word2 TABLAT",     "tblwtpostdec"}));
}

// An unsigned power of two shifts, a signed -1 negates, and the other nonzero divisors here go
// through FXD1616U or FXD1616S, with the quotient copied back from __AARGB1.
TEST_F(TraditionalMathlibTest, DivideByConstantsShiftsNegatesOrCallsTheLibrary) {
  // A zero divisor yields a null list, not a library call, whether signed or unsigned.
  EXPECT_EQ(okrDIV16A_Iconst(0, okr_file(x, 0, false), 0, 0, ""), nullptr);
  EXPECT_EQ(okrDIV16A_Iconst(1, okr_file(x, 0, false), 0, 0, ""), nullptr);
  // MOVLW sets no flags, so ANDLW 15 is what lets BZ skip the loop for a count of 0. The high byte
  // rotates first, passing its bit 0 through the carry into the low byte: 0x0109 shifted twice
  // gives 0x0042, and 265 / 4 is 66.
  EXPECT_EQ(text(okrDIV16A_Iconst(0, okr_file(x, 0, false), 4, 0, "")),
            (lines{"movlw 2", "andlw 15", "(   0): OC_BZ 6", "bcf STATUS, 0, 0", "rrcf x + 1, 1, 0",
                   "rrcf x, 1, 0", "decf WREG, 1, 0", "(   0): OC_BNZ -4"}));
  lines back = {"movff __AARGB1", "word2 x", "movff __AARGB1 + 1", "word2 x + 1"};
  // Divisor bytes of 0x00 and 0xFF are loaded by a single CLRF or SETF; other values take MOVLW
  // and MOVWF, as the 4 in the signed case below.
  EXPECT_EQ(text(okrDIV16A_Iconst(0, okr_file(x, 0, false), 0xFF00, 0, "")),
            (lines{"clrf __BARGB1, 0", "setf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"call FXD1616U, 0", "word2 FXD1616U"} + back));
  // Unsigned 0xFFFF is the divisor 65535 and needs the library, while the same bits as a signed -1
  // below only negate x.
  EXPECT_EQ(text(okrDIV16A_Iconst(0, okr_file(x, 0, false), 0xFFFF, 0, "")),
            (lines{"setf __BARGB1, 0", "setf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"call FXD1616U, 0", "word2 FXD1616U"} + back));
  EXPECT_EQ(text(okrDIV16A_Iconst(1, okr_file(x, 0, false), -1, 0, "")),
            (lines{"negf x, 0", "comf x + 1, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"}));
  // A signed division by 4 is not turned into a shift: C truncates toward zero, so -7 / 4 is -1,
  // while an arithmetic shift right by two would give -2.
  EXPECT_EQ(text(okrDIV16A_Iconst(1, okr_file(x, 0, false), 4, 0, "")),
            (lines{"movlw 4", "movwf __BARGB1, 0", "clrf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"call FXD1616S, 0", "word2 FXD1616S"} + back));
}

// For an unsigned power of two the remainder is x & (k - 1). A byte whose mask is 0 is cleared and
// one whose mask is 0xFF is left as it is; pointer operands must also end where they started.
TEST_F(TraditionalMathlibTest, RemainderByConstantsMasksStoresZeroOrFixesTheSignUp) {
  EXPECT_EQ(okrMOD16A_Iconst(0, okr_file(x, 0, false), 0, 0, ""), nullptr);
  // The high byte first, one bank selection in front.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_file(x, 0, false), 8, 0, "")),
            (lines{"movlb high( x )", "clrf x + 1, 0", "movlw 7", "andwf x, 1, 0"}));
  // The mask is 0x01FF, so the low byte needs no instruction and only the high byte is ANDed with
  // 1.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_file(d, 0, true), 0x200, 0, "")),
            (lines{"movlb high( d )", "movlw 1", "andwf d + 1, 1, 1"}));
  // The low byte is masked through POSTINC0 and the high byte cleared through POSTDEC0, which
  // brings FSR0 back to its starting address.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_fsr0(), 8, 0, "")),
            (lines{"movlw 7", "andwf POSTINC0, 1, 0", "clrf POSTDEC0, 0"}));
  // The mask 0x03FF keeps the low byte, so it is moved onto itself just to advance FSR0 to the
  // high byte.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_fsr0(), 0x400, 0, "")),
            (lines{"movf POSTINC0, 1, 0", "movlw 3", "andwf POSTDEC0, 1, 0"}));
  // The first read must not step, because the masked low byte is written back to the same address.
  // The high byte is cleared without being read, and the last write steps the pointer back.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_tblptr(), 8, 0, "")),
            (lines{"tblrd", "movlw 7", "andwf TABLAT, 1, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostdec"}));
  // Here the low byte is only stepped over; the high byte is read in place, masked with 3 and
  // written with a step back.
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_tblptr(), 0x400, 0, "")),
            (lines{"tblrdpostinc", "tblrd", "movlw 3", "andwf TABLAT, 1, 0", "tblwtpostdec"}));
  // Every value leaves remainder 0 when divided by 1, and likewise by a signed -1, so x is cleared
  // without a call.
  lines zero = {"clrf x, 0", "clrf x + 1, 0"};
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_file(x, 0, false), 1, 0, "")), zero);
  EXPECT_EQ(text(okrMOD16A_Iconst(1, okr_file(x, 0, false), 1, 0, "")), zero);
  EXPECT_EQ(text(okrMOD16A_Iconst(1, okr_file(x, 0, false), -1, 0, "")), zero);
  // The remainder comes back in __REMB1, unlike the quotient, which is taken from __AARGB1.
  lines back = {"movff __REMB1", "word2 x", "movff __REMB1 + 1", "word2 x + 1"};
  EXPECT_EQ(text(okrMOD16A_Iconst(0, okr_file(x, 0, false), 0xFFFF, 0, "")),
            (lines{"setf __BARGB1, 0", "setf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"call FXD1616U, 0", "word2 FXD1616U"} + back));
  // A positive divisor: no fix-up; a negative one: the TABLAT test.
  EXPECT_EQ(text(okrMOD16A_Iconst(1, okr_file(x, 0, false), 10, 0, "")),
            (lines{"movlw 10", "movwf __BARGB1, 0", "clrf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"call FXD1616S, 0", "word2 FXD1616S"} + back));
  // -10 is 0xFFF6, hence 246 in the low byte and SETF for the high one. The divisor's sign byte is
  // saved in TABLAT before the call and tested after it: with bit 7 clear the branch jumps 6
  // entries, past the five that negate the remainder. A remainder of 3 would become 0xFFFC by the
  // complements and 0xFFFD, or -3, by the increment.
  EXPECT_EQ(text(okrMOD16A_Iconst(1, okr_file(x, 0, false), -10, 0, "")),
            (lines{"movlw 246", "movwf __BARGB1, 0", "setf __BARGB1 + 1, 0"} + kDivideX16 +
             lines{"movff __BARGB1 + 1", "word2 TABLAT", "call FXD1616S, 0", "word2 FXD1616S",
                   "(   0): OC_BTFBC TABLAT+0, 7, 0 --> 6", "comf __REMB1, 1, 0", "comf __REMB1 + 1, 1, 0",
                   "incf __REMB1, 1, 0", "movlw 0", "addwfc __REMB1 + 1, 1, 0"} +
             back));
  // Mode 2 negates without the test.
  EXPECT_EQ(text(okrMOD16A(1, 2, okr_file(x, 0, false), okr_location(BARGB1sym, 0, 0), 0, "")),
            (kDivideX16 +
             lines{"call FXD1616S, 0", "word2 FXD1616S", "comf __REMB1, 1, 0", "comf __REMB1 + 1, 1, 0",
                   "incf __REMB1, 1, 0", "movlw 0", "addwfc __REMB1 + 1, 1, 0"} +
             back));
}

// The plain form leaves the remainder in the result registers and is compared from the call
// onward; the assignment form negates with a different sequence, so its branch distance differs
// too.
TEST_F(TraditionalMathlibTest, WideSignedRemaindersSkipTheirNegationByTheDivisorsSign) {
  for (int32_t n : {3, 4}) {
    SCOPED_TRACE(n);
    lines code = text(okrMODLong(1, n, okr_file(x, 0, false), okr_file(y, 0, false), 0, ""));
    // The number in the register name is one less than the width in bytes: __REMB2 and __BARGB2
    // for 3 bytes, __REMB3 and __BARGB3 for 4.
    std::string r = n == 3 ? "__REMB2" : "__REMB3";
    std::string b = n == 3 ? "__BARGB2" : "__BARGB3";
    // The skip distance covers MOVLW, NEGF and two instructions for each higher byte, plus one for
    // the branch itself: 2 + 2 * 2 + 1 = 7 for 3 bytes and 2 + 2 * 3 + 1 = 9 for 4.
    lines tail = {"movff " + b + " + " + std::to_string(n - 1),
                  "word2 TABLAT",
                  std::string("call FXD") + (n == 3 ? "2424S" : "3232S") + ", 0",
                  std::string("word2 FXD") + (n == 3 ? "2424S" : "3232S"),
                  "(   0): OC_BTFBC TABLAT+0, 7, 0 --> " + std::to_string(n == 3 ? 7 : 9),
                  "movlw 0",
                  "negf " + r + ", 0"};
    // W stays 0 from the MOVLW before NEGF, and COMF leaves the carry alone, so each ADDWFC adds
    // just the carry from the byte below.
    for (int32_t i = 1; i < n; i++) {
      tail.push_back("comf " + r + " + " + std::to_string(i) + ", 1, 0");
      tail.push_back("addwfc " + r + " + " + std::to_string(i) + ", 1, 0");
    }
    // Copying two operands of n bytes takes one MOVFF, that is two lines, per byte: 4 * n lines.
    // This has to be an ASSERT, since the slice below would run past the end of a shorter list.
    ASSERT_EQ(code.size(), 4 * static_cast<size_t>(n) + tail.size());
    EXPECT_EQ(lines(code.begin() + 4 * n, code.end()), tail);
    // The assignment form: COMF of each byte, INCF, then the carry.
    code = text(okrMODLongA(1, n, 0, okr_file(x, 0, false), okr_file(y, 0, false), 0, ""));
    // The jump passes n COMF, one INCF, one MOVLW and n - 1 ADDWFC, which is 2 * n + 1
    // instructions: 7 or 9, hence distances 8 and 10.
    auto test = std::find(code.begin(), code.end(),
                          "(   0): OC_BTFBC TABLAT+0, 7, 0 --> " + std::to_string(n == 3 ? 8 : 10));
    ASSERT_NE(test, code.end());
    // The MOVFF pairs that store the remainder are left out of the count, so just the negation
    // remains.
    EXPECT_EQ(std::count_if(test + 1, code.end(),
                            [](const std::string &l) {
                              return l.rfind("movff", 0) != 0 && l.rfind("word2", 0) != 0;
                            }),
              2 * n + 1);
  }
  // A divisor read from program memory leaves its top byte in TABLAT.
  lines code = text(okrMODLongA(1, 3, 0, okr_file(x, 0, false), okr_tblptr(), 0, ""));
  // The last read is a plain TBLRD, so the table pointer ends on the divisor's top byte and TABLAT
  // still holds it.
  EXPECT_EQ(lines(code.begin(), code.begin() + 9),
            (lines{"tblrdpostinc", "movff TABLAT", "word2 __BARGB2", "tblrdpostinc", "movff TABLAT",
                   "word2 __BARGB2 + 1", "tblrd", "movff TABLAT", "word2 __BARGB2 + 2"}));
  // A second copy of the sign byte into TABLAT would show up as this line, so none may occur.
  EXPECT_EQ(std::count(code.begin(), code.end(), "word2 TABLAT"), 0);
}

// Multiplication may swap its operands to save a copy, but division may not, as the dividend must
// be in A and the divisor in B. A value lying in the wrong register is therefore moved out before
// that register is loaded.
TEST_F(TraditionalMathlibTest, OperandsAlreadyInTheRegistersAreNotCopied) {
  // The first operand in B: the second goes to A.
  EXPECT_EQ(text(okrMULLong(3, okr_location(BARGB2sym, 0, 0), okr_file(x, 0, false), 0, "")),
            (lines{"movff x", "word2 __AARGB2", "movff x + 1", "word2 __AARGB2 + 1", "movff x + 2",
                   "word2 __AARGB2 + 2", "call FXM2424U, 0", "word2 FXM2424U"}));
  // The second operand already lies in A, so x is loaded into B instead.
  EXPECT_EQ(text(okrMULLong(4, okr_file(x, 0, false), okr_location(AARGB3sym, 0, 0), 0, "")),
            (lines{"movff x", "word2 __BARGB3", "movff x + 1", "word2 __BARGB3 + 1", "movff x + 2",
                   "word2 __BARGB3 + 2", "movff x + 3", "word2 __BARGB3 + 3", "call FXM3232, 0",
                   "word2 FXM3232"}));
  // A divisor in A moves to B before the dividend takes A.
  EXPECT_EQ(text(okrDIVLong(0, 3, okr_file(x, 0, false), okr_location(AARGB2sym, 0, 0), 0, "")),
            (lines{"movff __AARGB2", "word2 __BARGB2", "movff __AARGB2 + 1", "word2 __BARGB2 + 1",
                   "movff __AARGB2 + 2", "word2 __BARGB2 + 2", "movff x", "word2 __AARGB2", "movff x + 1",
                   "word2 __AARGB2 + 1", "movff x + 2", "word2 __AARGB2 + 2", "call FXD2424U, 0",
                   "word2 FXD2424U"}));
  // The source in A: the destination goes to B; the product's low half back.
  EXPECT_EQ(text(okrMUL16A(okr_fsr0(), okr_location(AARGB1sym, 0, 0), 0, "")),
            (lines{"movff POSTINC0", "word2 __BARGB1", "movff INDF0", "word2 __BARGB1 + 1", "call FXM1616U, 0",
                   "word2 FXM1616U", "movff __AARGB3 + 1", "word2 POSTDEC0", "movff __AARGB3", "word2 INDF0"}));
  // Reading leaves the table pointer on byte 3, so the product is written from the top byte down.
  // Three writes step back and the last one does not, which leaves the pointer at byte 0 again.
  EXPECT_EQ(text(okrMULLongA(4, okr_tblptr(), okr_location(BARGB3sym, 0, 0), 0, "")),
            (lines{"tblrdpostinc",    "movff TABLAT",  "word2 __AARGB3",
                   "tblrdpostinc",    "movff TABLAT",  "word2 __AARGB3 + 1",
                   "tblrdpostinc",    "movff TABLAT",  "word2 __AARGB3 + 2",
                   "tblrd",           "movff TABLAT",  "word2 __AARGB3 + 3",
                   "call FXM3232, 0", "word2 FXM3232", "movff __AARGB7 + 3",
                   "word2 TABLAT",    "tblwtpostdec",  "movff __AARGB7 + 2",
                   "word2 TABLAT",    "tblwtpostdec",  "movff __AARGB7 + 1",
                   "word2 TABLAT",    "tblwtpostdec",  "movff __AARGB7",
                   "word2 TABLAT",    "tblwt"}));
}

// PLUSW2 addresses FSR2 plus the signed value in W, so W is reloaded with each byte's own offset
// before its MOVFF.
TEST_F(TraditionalMathlibTest, FrameSourcesAreCopiedThroughIndf2AndPlusw2) {
  // The slot says how a parameter's negative index is written.
  EXPECT_EQ(text(okrMOVLong(2, okr_file(x, 0, false), frame_slot_unmasked(-7), 0, "")),
            (lines{"movlw -7", "movff PLUSW2", "word2 x", "movlw -6", "movff PLUSW2", "word2 x + 1"}));
  // The 2-byte value starts at offset -1, written as 255, so its second byte lies at offset 0 and
  // is reached through INDF2 without loading W.
  EXPECT_EQ(text(okrMOVLong(2, okr_file(x, 0, false), okr_frame(-1), 0, "")),
            (lines{"movlw 255", "movff PLUSW2", "word2 x", "movff INDF2", "word2 x + 1"}));
  // Into the operand registers of the library.
  EXPECT_EQ(text(okrMULLong(3, okr_file(x, 0, false), frame_slot_unmasked(2), 0, "")),
            (lines{"movff x", "word2 __AARGB2", "movff x + 1", "word2 __AARGB2 + 1", "movff x + 2",
                   "word2 __AARGB2 + 2", "movlw 2", "movff PLUSW2", "word2 __BARGB2", "movlw 3", "movff PLUSW2",
                   "word2 __BARGB2 + 1", "movlw 4", "movff PLUSW2", "word2 __BARGB2 + 2", "call FXM2424U, 0",
                   "word2 FXM2424U"}));
}

// The mask for 0x400 is 0x3FF: byte 0 is just copied, byte 1 is masked with 3 and copied, bytes 2
// and 3 are cleared in both places. MOVFF carries full addresses and needs no bank, but each CLRF
// does, so MOVLB alternates between d and y.
TEST_F(TraditionalMathlibTest, WideRemainderByAPowerOfTwoCopiesIntoTheResult) {
  // A cleared result byte in another bank: the destination's bank again.
  EXPECT_EQ(text(okrMODLongA_Iconst(0, 4, okr_file(y, 0, true), okr_file(d, 0, true), 0x400, 0, "")),
            (lines{"movlb high( d )", "movff d", "word2 y", "movlw 3", "andwf d + 1, 1, 1", "movff d + 1",
                   "word2 y + 1", "clrf d + 2, 1", "movlb high( y )", "clrf y + 2, 1", "movlb high( d )",
                   "clrf d + 3, 1", "movlb high( y )", "clrf y + 3, 1"}));
  // Through FSR0 without a result the trailing steps go.
  EXPECT_EQ(text(okrMODLongA_Iconst(0, 3, okr_location(nullptr, 0, 0), okr_fsr0(), 0x10000, 0, "")),
            (lines{"movf POSTINC0, 1, 0", "movf POSTINC0, 1, 0", "clrf POSTINC0, 0"}));
  // Unlike the 16-bit form, the pointer is not brought back: after three stepping writes it stands
  // 3 bytes past the start.
  EXPECT_EQ(text(okrMODLongA_Iconst(0, 3, okr_location(nullptr, 0, 0), okr_tblptr(), 0x20, 0, "")),
            (lines{"tblrd", "movlw 31", "andwf TABLAT, 1, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostinc",
                   "clrf TABLAT, 0", "tblwtpostinc"}));
  // The result equal to the destination counts as none; signed -1 stores 0.
  EXPECT_EQ(text(okrMODLongA_Iconst(1, 3, okr_file(x, 0, false), okr_file(x, 0, false), -1, 0, "")),
            (lines{"clrf x, 0", "clrf x + 1, 0", "clrf x + 2, 0"}));
  EXPECT_EQ(okrMODLongA_Iconst(1, 4, okr_file(x, 0, false), okr_file(d, 0, true), 0, 0, ""), nullptr);
}

// An order compare leaves its answer in the carry, set for a >= b, and an equality test in the
// zero flag; the label at the end is where early exits arrive. For signed -1 against 1 the top
// bytes differ in bit 7, so the sign bit of b, here 0, becomes the carry, meaning less.
TEST_F(TraditionalMathlibTest, ComparesAndEqualityTests) {
  // x >= 5, unsigned 32 bits.
  EXPECT_EQ(text(okrCompareLong_Iconst1(0, okr_file(x, 0, false), 5, 0, "")),
            (lines{"movlw 5", "subwf x, 0, 0", "movlw 0", "subwfb x + 1, 0, 0", "movlw 0", "subwfb x + 2, 0, 0",
                   "movlw 0", "subwfb x + 3, 0, 0", "label:"}));
  // Signed, b through FSR0: its top byte waits in PRODL; different signs
  // rotate it into the carry and leave.
  EXPECT_EQ(text(okrCompareLong(1, 3, okr_file(d, 0, true), okr_fsr0(), 0, "")),
            (lines{"movlw 2", "movff PLUSW0", "word2 PRODL", "movlb high( d )", "movf d + 2, 0, 1",
                   "xorwf PRODL, 0, 0", "(   0): OC_BTFBC WREG+0, 7, 0 --> 3", "rlcf PRODL, 0, 0",
                   "(   0): OC_BRANCH L", "movf POSTINC0, 0, 0", "movlb high( d )", "subwf d, 0, 1",
                   "movf POSTINC0, 0, 0", "movlb high( d )", "subwfb d + 1, 0, 1", "movf POSTINC0, 0, 0",
                   "movlb high( d )", "subwfb d + 2, 0, 1", "label:"}));
  // Every access of a banked operand selects its bank; BNZ after each byte.
  EXPECT_EQ(text(okrEqual(3, okr_file(d, 0, true), okr_file(y, 0, true), 0, "")),
            (lines{"movlb high( d )", "movf d, 0, 1", "movlb high( y )", "xorwf y, 0, 1", "(   0): OC_BNZ L",
                   "movlb high( d )", "movf d + 1, 0, 1", "movlb high( y )", "xorwf y + 1, 0, 1",
                   "(   0): OC_BNZ L", "movlb high( d )", "movf d + 2, 0, 1", "movlb high( y )",
                   "xorwf y + 2, 0, 1", "(   0): OC_BNZ L", "label:"}));
  // Against a zero byte MOVF alone sets the zero flag, so no XORWF is needed. The last byte has no
  // BNZ because the label follows directly.
  EXPECT_EQ(text(okrEqual_Gconst(4, okr_file(x, 0, false), okr_literal(0), 0, "")),
            (lines{"movf x, 0, 0", "(   0): OC_BNZ L", "movf x + 1, 0, 0", "(   0): OC_BNZ L", "movf x + 2, 0, 0",
                   "(   0): OC_BNZ L", "movf x + 3, 0, 0", "label:"}));
  // An address's fourth byte is compared as 0.
  EXPECT_EQ(
      text(okrEqual_Gconst(4, okr_file(x, 0, false), okr_constant(RELOC_CONST, gcnst_symbol(y), 0), 0, "")).at(9),
      "movf x + 3, 0, 0");
  // No frame operands in this build; no signed compare in program memory.
  EXPECT_DEATH(okrCompareLong(0, 3, okr_frame(2), okr_file(x, 0, false), 0, ""), "Internal compiler error");
  // EXPECT_DEATH runs its statement in a child process, so the test can go on to the next case
  // after the generator aborts.
  EXPECT_DEATH(okrEqual(4, okr_file(x, 0, false), okr_frame(2), 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrEqual_Gconst(4, okr_frame(2), okr_literal(1), 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrCompareLong_Iconst2(1, okr_frame(2), 1, 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrCompareLong(1, 4, okr_file(x, 0, false), okr_tblptr(), 0, ""), "Internal compiler error");
}

TEST_F(TraditionalMathlibTest, FloatsInProgramMemoryStepThroughTheLibrary) {
  // Three stepping reads and a plain one leave the table pointer on the float's top byte, where
  // the write-back starts.
  lines read = {"tblrdpostinc",       "movff TABLAT",      "word2 __AARGB2", "tblrdpostinc",       "movff TABLAT",
                "word2 __AARGB2 + 1", "tblrdpostinc",      "movff TABLAT",   "word2 __AARGB2 + 2", "tblrd",
                "movff TABLAT",       "word2 __AARGB2 + 3"};
  // 1.0 is 0x3F800000, stored low byte first as 0, 0, 128, 63. It is the second operand of both
  // library calls, so increment and decrement differ only in the routine.
  lines one = {"clrf __BARGB2, 0", "clrf __BARGB2 + 1, 0", "movlw 128", "movwf __BARGB2 + 2, 0",
               "movlw 63",         "movwf __BARGB2 + 3, 0"};
  // Written from the top byte down, so the pointer is back on the low byte when the last TBLWT,
  // which does not step, is done.
  lines write = {"movff __AARGB2 + 3", "word2 TABLAT",   "tblwtpostdec",       "movff __AARGB2 + 2",
                 "word2 TABLAT",       "tblwtpostdec",   "movff __AARGB2 + 1", "word2 TABLAT",
                 "tblwtpostdec",       "movff __AARGB2", "word2 TABLAT",       "tblwt"};
  lines add = {"call FPA32, 0", "word2 FPA32"}, subtract = {"call FPS32, 0", "word2 FPS32"};
  EXPECT_EQ(text(okrPreIncROMFloat(0, "")), (read + one + add + write));
  EXPECT_EQ(text(okrPreDecROMFloat(0, "")), (read + one + subtract + write));
  // The post forms copy each byte to the result and keep the old value on
  // the stack across the call: both of them.
  for (bool increment : {true, false}) {
    // The result operand begins at x + 1, which shows that its own offset is added to each byte's:
    // the four bytes go to x + 1 up to x + 4.
    lines code = text(increment ? okrPstIncROMFloat(okr_sfr(x, 1), 0, "")
                                : okrPstDecROMFloat(okr_sfr(x, 1), 0, ""));
    lines copy_read;
    for (int i = 0; i < 4; i++) {
      // Each byte takes three lines of the read block; its copy to the result follows while TABLAT
      // still holds that byte.
      lines byte(read.begin() + 3 * i, read.begin() + 3 * i + 3);
      copy_read = copy_read + byte + lines{"movff TABLAT", "word2 x + " + std::to_string(1 + i)};
    }
    lines push;
    for (int i = 0; i < 4; i++)
      push = push + lines{i ? "movff __AARGB2 + " + std::to_string(i) : "movff __AARGB2", "word2 POSTINC1"};
    // POSTINC1 left FSR1 one past the last byte pushed, so each pop steps back before it reads.
    // The bytes return in reverse, x + 4 first, and FSR1 ends where it was before the push.
    lines pop;
    for (int i = 3; i >= 0; i--)
      pop = pop + lines{"movf POSTDEC1, 1, 0", "movff INDF1", "word2 x + " + std::to_string(1 + i)};
    EXPECT_EQ(code, (copy_read + push + one + (increment ? add : subtract) + write + pop));
  }
  // The old value goes to a file register by MOVFF; a frame slot has none.
  EXPECT_DEATH(okrPstIncROMFloat(okr_frame(0), 0, ""), "Internal compiler error");
}

TEST_F(TraditionalMathlibTest, SmallHelpers) {
  // Only the low three bits of the count matter, and 0 skips the loop. RLNCF wraps bit 7 into bit
  // 0, so BCF clears it on each pass: 0x81 rotates to 0x03 and becomes 0x02.
  EXPECT_EQ(text(okrSHL8InPlaceByW(okr_file(x, 0, false), 0, "")),
            (lines{"andlw 7", "(   0): OC_BZ 5", "rlncf x, 1, 0", "bcf x, 0, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -3"}));
  // The operand stays 511 in the list and is not cut to a byte at this stage.
  EXPECT_EQ(text(okrLoadLW(0x1FF, 0, "")), (lines{"movlw 511"}));
  EXPECT_EQ(text(okrcopBitfieldOneLiteral(B_XOR, okr_file(x, 1, false), 3, 1, 0, "")),
            (lines{"btg x + 1, 3, 0"}));
  // A null list is a valid answer for a known operator; the unknown operator 4 below stops with an
  // internal error instead.
  EXPECT_EQ(okrcopBitfieldOneLiteral(B_AND, okr_file(x, 1, false), 3, 1, 0, ""), nullptr);
  EXPECT_DEATH(okrcopBitfieldOneLiteral(4, okr_file(x, 0, false), 0, 1, 0, ""), "Internal compiler error");
}

} // namespace
