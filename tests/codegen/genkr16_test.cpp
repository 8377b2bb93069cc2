// 16-bit emit helpers: their sequences by location form, the shortcuts of
// the constant forms, and the literal branch distances of the loops.
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Supplies operands for both addressing cases: operands built on d or s with the banked flag set
// need a movlb first and end in access bit 1, while those on n end in 0. In the expected text a
// byte operation reads "file, destination, access", where destination 0 is W and 1 is the file
// itself.
class Genkr16Test : public CodegenTest {
protected:
  // The base SetUp has to run first, because cfg_current() and tgt_current() are read right after
  // it. The variables are made anew for each test.
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    d = make_variable("d", FAR_RANGE);
    s = make_variable("s", FAR_RANGE);
    n = make_variable("n", NEAR_RANGE);
  }
  // Null until SetUp fills them, so nothing at namespace scope may capture them; tables that name
  // them, like the rows below, are built inside a test body.
  symbol_t *d = nullptr, *s = nullptr, *n = nullptr;
};

// Checks that every literal branch of a loop list lands inside the list or
// right after its end, counting as branch resolution does; returns the
// targets (counted positions) in order.
std::vector<int> branch_targets(const ocode *list) {
  // The first pass keeps just the entries that count as instructions, so an index into this vector
  // is a branch position. Labels and other entries outside the type range take no position.
  std::vector<const ocode *> counted;
  for (const ocode *oc = list; oc; oc = oc->next)
    if (oc->type >= OC_INST && oc->type <= OC_BTFBC)
      counted.push_back(oc);
  std::vector<int> targets;
  // A literal distance is counted from the branch itself, not from the instruction after it: a BNZ
  // at position 7 with literal -4 goes to position 3. Symbol branches carry a label instead of a
  // distance and are skipped.
  for (size_t i = 0; i < counted.size(); i++)
    if (counted[i]->type != OC_INST && counted[i]->data.branch.type == LITERAL_BRANCH)
      targets.push_back(static_cast<int>(i) + counted[i]->data.branch.literal);
  return targets;
}
// Uses the same type filter as branch_targets, so a target equal to this length means "just past
// the last instruction". A null list gives 0.
int counted_length(const ocode *list) {
  int count = 0;
  for (; list; list = list->next)
    if (list->type >= OC_INST && list->type <= OC_BTFBC)
      count++;
  return count;
}

// At index 0 the pair POSTINC2 and POSTDEC2 reaches both bytes and leaves FSR2 where it was. At
// any other index PLUSW2 takes the offset from W without moving FSR2, but the complement then
// replaces W, so the offset must be loaded again for the high byte.
TEST_F(Genkr16Test, ComplementOfAFrameValue) {
  EXPECT_EQ(code_lines(okrComplementStack16(okr_frame(0), okr_file(d, 2, true), 0, "")),
            (lines{"comf POSTINC2, 0, 0", "movwf d + 2, 1", "comf POSTDEC2, 0, 0", "movwf d + 3, 1"}));
  EXPECT_EQ(code_lines(okrComplementStack16(okr_frame(4), okr_file(n, 0, false), 0, "")),
            (lines{"movlw 4", "comf PLUSW2, 0, 0", "movwf n, 0", "movlw 5", "comf PLUSW2, 0, 0",
                   "movwf n + 1, 0"}));
}

TEST_F(Genkr16Test, OperationsWithALiteral) {
  // 0x1234 splits into 52 (0x34) and 18 (0x12). The bank is selected again before each access
  // because s and d may lie in different banks. The movwf, movlw and movlb between addwf and
  // addwfc leave the carry alone, which the high byte depends on.
  EXPECT_EQ(code_lines(okropLiteral16(B_ADD, 2, okr_file(d, 0, true), 0x1234, okr_file(s, 0, true), 0, "")),
            (lines{"movlw 52", "movlb high( s )", "addwf s, 0, 1", "movlb high( d )", "movwf d, 1", "movlw 18",
                   "movlb high( s )", "addwfc s + 1, 0, 1", "movlb high( d + 1 )", "movwf d + 1, 1"}));
  // In place: written back, no stores.
  EXPECT_EQ(code_lines(okropLiteral16(B_XOR, 2, okr_file(n, 0, false), 0x0F0F, okr_file(n, 0, false), 0, "")),
            (lines{"movlw 15", "xorwf n, 1, 0", "movlw 15", "xorwf n + 1, 1, 0"}));
  // Size 1 without destination: the low byte stays in W.
  EXPECT_EQ(code_lines(okropLiteral16(B_AND, 1, okr_w(), 255, okr_file(n, 0, false), 0, "")),
            (lines{"movf n, 0, 0"}));
  // The OR goes into W and the source stays as it was, so the single-bit form bsf, which changes
  // the file in place, cannot serve here.
  EXPECT_EQ(code_lines(okropLiteral16(B_OR, 1, okr_w(), 0x80, okr_file(n, 1, false), 0, "")),
            (lines{"movlw 128", "iorwf n + 1, 0, 0"}));
  // EXPECT_DEATH runs the call in a child process, so the internal error does not end the test
  // run. Sizes other than 1 and 2 are outside what these helpers take; 3 is the first one above.
  EXPECT_DEATH(okropLiteral16(B_ADD, 3, okr_file(d, 0, false), 1, okr_file(s, 0, false), 0, ""),
               "Internal compiler error");
  // The sub-operators run from 0 to 3, so 4 is the first value out of range.
  EXPECT_DEATH(okropLiteral16(4, 2, okr_file(d, 0, false), 1, okr_file(s, 0, false), 0, ""),
               "Internal compiler error");
}

TEST_F(Genkr16Test, OperationsWithAGeneralConstant) {
  // The bytes of an address stay symbolic, so neither can be compared with 0 or 0xFF and both take
  // the full load-and-operate form.
  EXPECT_EQ(code_lines(okropGconst16(B_ADD, 2, okr_file(n, 2, false),
                                     okr_constant(RELOC_CONST, gcnst_symbol(s), 1), okr_file(n, 0, false), 0,
                                     "")),
            (lines{"movlw s + 1", "addwf n, 0, 0", "movwf n + 2, 0", "movlw high( s + 1 )", "addwfc n + 1, 0, 0",
                   "movwf n + 3, 0"}));
  // An OR whose low byte is 0 only copies the low byte.
  EXPECT_EQ(code_lines(
                okropGconst16(B_OR, 2, okr_file(n, 2, false), okr_literal(0x3300), okr_file(n, 0, false), 0, "")),
            (lines{"movf n, 0, 0", "movwf n + 2, 0", "movlw 51", "iorwf n + 1, 0, 0", "movwf n + 3, 0"}));
  // A constant of float kind is refused rather than split into bytes.
  EXPECT_DEATH(okropGconst16(B_ADD, 2, okr_file(n, 0, false), okr_constant(FLOAT_CONST, gcnst_float(0), 0),
                             okr_file(s, 0, false), 0, ""),
               "Internal compiler error");
}

// Each byte is loaded from the first operand, combined with the second and stored. The movf of the
// high byte changes Z and N but not C, so the carry reaches addwfc. Where FSR0 is both pointer and
// destination, writing FSR0L early would move the pointer before the second POSTINC0 read, hence
// the detour through INDF1.
TEST_F(Genkr16Test, OperationsOfTwoOperands) {
  EXPECT_EQ(code_lines(
                okropF16(B_ADD, 2, okr_file(n, 2, false), okr_file(n, 0, false), okr_file(s, 0, true), 0, "")),
            (lines{"movf n, 0, 0", "movlb high( s )", "addwf s, 0, 1", "movwf n + 2, 0", "movf n + 1, 0, 0",
                   "movlb high( s )", "addwfc s + 1, 0, 1", "movwf n + 3, 0"}));
  // A source walking through FSR0 into FSR0 itself: the low byte waits.
  EXPECT_EQ(code_lines(okropF16(B_ADD, 2, okr_file(FSR0Lsym, 0, false), okr_file(POSTINC0sym, 0, false),
                                okr_file(n, 0, false), 0, "")),
            (lines{"movf POSTINC0, 0, 0", "addwf n, 0, 0", "movwf INDF1, 0", "movf POSTINC0, 0, 0",
                   "addwfc n + 1, 0, 0", "movwf FSR0L + 1, 0", "movff INDF1", "word2 FSR0L"}));
  // Operands that step by themselves are named the same for both bytes, without "+ 1". The low
  // byte is written first, so through POSTDEC1 the high byte lands one address below it.
  EXPECT_EQ(code_lines(okropF16(B_XOR, 2, okr_file(POSTDEC1sym, 0, false), okr_file(n, 0, false),
                                okr_file(POSTINC0sym, 0, false), 0, "")),
            (lines{"movf n, 0, 0", "xorwf POSTINC0, 0, 0", "movwf POSTDEC1, 0", "movf n + 1, 0, 0",
                   "xorwf POSTINC0, 0, 0", "movwf POSTDEC1, 0"}));
}

// The product modulo 0x10000 is xl*yl plus the low bytes of xh*yl and xl*yh added to the high
// byte; xh*yh falls outside. For 0x0102 * 0x0304 that is 2*4 = 8 in the low byte and 1*4 + 2*3 =
// 10 in the high one, 0x0A08. What differs between the destinations is the order of the partial
// products.
TEST_F(Genkr16Test, MultiplyForEachDestination) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  symbol_t *y = make_variable("y", NEAR_RANGE);
  // With a separate destination xl*yl can be stored at once and the cross products added to d + 1.
  // mulwf leaves W alone, so the low byte of y serves two multiplies. Writing d + 1 changes the
  // bank, so the bank of x is selected again before its last use.
  EXPECT_EQ(code_lines(okrMul16(okr_file(d, 0, true), okr_file(x, 0, false), okr_file(y, 0, false), 0, "")),
            (lines{"movff y", "word2 WREG", "mulwf x, 0", "movff PRODL", "word2 d", "movff PRODH", "word2 d + 1",
                   "mulwf x + 1, 0", "movf PRODL, 0, 0", "movlb high( d + 1 )", "addwf d + 1, 1, 1",
                   "movff y + 1", "word2 WREG", "movlb high( x )", "mulwf x, 0", "movf PRODL, 0, 0",
                   "movlb high( d + 1 )", "addwf d + 1, 1, 1"}));
  // Every mulwf overwrites PROD, so the sum is built in two bytes above FSR1 and moved to PRODH
  // and PRODL only after the last multiply. POSTINC1 at the start and POSTDEC1 at the end cancel
  // out.
  EXPECT_EQ(code_lines(
                okrMul16(okr_file(PRODLsym, 0, false), okr_file(x, 0, false), okr_file(y, 0, false), 0, "")),
            (lines{"movff y", "word2 WREG", "mulwf x, 0", "movff PRODL", "word2 POSTINC1", "movff PRODH",
                   "word2 INDF1", "mulwf x + 1, 0", "movf PRODL, 0, 0", "addwf INDF1, 1, 0", "movff y + 1",
                   "word2 WREG", "mulwf x, 0", "movf PRODL, 0, 0", "addwf INDF1, 1, 0", "movff POSTDEC1",
                   "word2 PRODH", "movff INDF1", "word2 PRODL"}));
  // When the destination is y, its high byte is used first and then becomes the accumulator. The
  // low byte is needed by two more multiplies, so xl*yl comes last and only then is y overwritten.
  EXPECT_EQ(code_lines(okrMul16(okr_file(y, 0, false), okr_file(x, 0, false), okr_file(y, 0, false), 0, "")),
            (lines{"movff y + 1", "word2 WREG", "mulwf x, 0", "movff PRODL", "word2 y + 1", "movff y",
                   "word2 WREG", "mulwf x + 1, 0", "movf PRODL, 0, 0", "addwf y + 1, 1, 0", "movff y",
                   "word2 WREG", "mulwf x, 0", "movff PRODL", "word2 y", "movf PRODH, 0, 0",
                   "addwf y + 1, 1, 0"}));
  // The mirror case: x + 1 is consumed by the first multiply and then collects the sum, while the
  // low byte of x has to survive until the last one.
  EXPECT_EQ(code_lines(okrMul16(okr_file(x, 0, false), okr_file(x, 0, false), okr_file(y, 0, false), 0, "")),
            (lines{"movff y", "word2 WREG", "mulwf x + 1, 0", "movff PRODL", "word2 x + 1", "movff y + 1",
                   "word2 WREG", "mulwf x, 0", "movf PRODL, 0, 0", "addwf x + 1, 1, 0", "movff y", "word2 WREG",
                   "mulwf x, 0", "movff PRODL", "word2 x", "movf PRODH, 0, 0", "addwf x + 1, 1, 0"}));
}

TEST_F(Genkr16Test, CompoundAssignmentOfASource) {
  // Each add reads and writes through one pointer access, so POSTINC0 steps once to the high byte
  // and POSTDEC0 steps back. FSR0 accesses do not depend on the bank, so one movlb covers both
  // bytes of s.
  EXPECT_EQ(code_lines(okrcop16A(B_ADD, okr_fsr0(), okr_file(s, 0, true), 0, "")),
            (lines{"movlb high( s )", "movf s, 0, 1", "addwf POSTINC0, 1, 0", "movf s + 1, 0, 1",
                   "addwfc POSTDEC0, 1, 0"}));
  // Program memory is changed by way of TABLAT: read without moving, modify, then write with the
  // step. The table instructions leave the carry alone, so the borrow of subwf reaches subwfb.
  EXPECT_EQ(code_lines(okrSUB16A(okr_tblptr(), okr_file(n, 0, false), 0, "")),
            (lines{"movf n, 0, 0", "tblrd", "subwf TABLAT, 1, 0", "tblwtpostinc", "movf n + 1, 0, 0", "tblrd",
                   "subwfb TABLAT, 1, 0", "tblwtpostdec"}));
  // A source walked through FSR0 uses POSTINC0 for both bytes, so the pointer ends two past its
  // start; only a destination pointer is brought back. The same holds for the TBLPTR source below.
  EXPECT_EQ(code_lines(okrcop16A(B_OR, okr_file(d, 0, true), okr_fsr0(), 0, "")),
            (lines{"movf POSTINC0, 0, 0", "movlb high( d )", "iorwf d, 1, 1", "movf POSTINC0, 0, 0",
                   "movlb high( d )", "iorwf d + 1, 1, 1"}));
  EXPECT_EQ(code_lines(okrSUB16A(okr_file(n, 0, false), okr_tblptr(), 0, "")),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "subwf n, 1, 0", "tblrdpostinc", "movf TABLAT, 0, 0",
                   "subwfb n + 1, 1, 0"}));
}

// Each byte of the constant picks its own short form, and a byte that changes nothing is left out.
// In an addition the high byte can be left out or reduced to incf only if the low byte of the
// constant is 0; otherwise a carry may arrive, which is why 0x0001 still adds 0 with addwfc.
TEST_F(Genkr16Test, CompoundAssignmentOfAConstant) {
  // The rows on INDF0 and TBLPTRDEREF also fix the pointer movement. AND with 0xFF00 leaves the
  // high byte as it is, yet a movf of the byte onto itself is emitted to step FSR0 back. AND with
  // 0x00FE clears the high byte without a tblrd, since its old value does not matter.
  struct row {
    uint32_t cop;
    int32_t k;
    symbol_t *where;
    lines code;
  } rows[] = {
      {B_ADD, 0x0100, n, {"incf n + 1, 1, 0"}},
      {B_ADD, 0x0001, n, {"incf n, 1, 0", "movlw 0", "addwfc n + 1, 1, 0"}},
      {B_ADD, 0x00FF, n, {"movlw 255", "addwf n, 1, 0", "movlw 0", "addwfc n + 1, 1, 0"}},
      {B_ADD, 0, n, {}},
      {B_AND, 0xFFFF, n, {}},
      {B_AND, 0xFF00, INDF0sym, {"clrf POSTINC0, 0", "movf POSTDEC0, 1, 0"}},
      {B_OR, 0x80FF, n, {"setf n, 0", "bsf n + 1, 7, 0"}},
      {B_XOR,
       0xFF02,
       TBLPTRDEREFsym,
       {"tblrd", "btg TABLAT, 1, 0", "tblwtpostinc", "tblrd", "comf TABLAT, 1, 0", "tblwtpostdec"}},
      {B_AND,
       0x00FE,
       TBLPTRDEREFsym,
       {"tblrd", "bcf TABLAT, 0, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostdec"}},
      {B_OR, 0x0300, d, {"movlw 3", "movlb high( d )", "iorwf d + 1, 1, 1"}},
  };
  // Only d is passed as banked; the other locations are reached through access RAM.
  for (const row &r : rows)
    EXPECT_EQ(code_lines(okrcop16A_Iconst(r.cop, okr_location(r.where, 0, r.where == d), r.k, 0, "")), r.code)
        << r.cop << " " << r.k;
}

TEST_F(Genkr16Test, SubtractionOfAConstant) {
  EXPECT_EQ(okrSUB16A_Iconst(okr_file(n, 0, false), 0, 0, ""), nullptr);
  // The low byte is unaffected, so it is read only for the step to the high byte.
  EXPECT_EQ(code_lines(okrSUB16A_Iconst(okr_tblptr(), 0x0100, 0, "")),
            (lines{"tblrdpostinc", "tblrd", "decf TABLAT, 1, 0", "tblwtpostdec"}));
  // A low byte of 1 becomes decf, which sets the borrow, so the high byte cannot use decf too.
  // From 0x0200 the low byte gives 0xFF with a borrow and the high byte 2 - 1 - 1 = 0, making
  // 0x00FF.
  EXPECT_EQ(code_lines(okrSUB16A_Iconst(okr_file(n, 0, false), 0x0101, 0, "")),
            (lines{"decf n, 1, 0", "movlw 1", "subwfb n + 1, 1, 0"}));
  EXPECT_EQ(code_lines(okrSUB16A_Iconst(okr_fsr0(), 0x0205, 0, "")),
            (lines{"movlw 5", "subwf POSTINC0, 1, 0", "movlw 2", "subwfb POSTDEC0, 1, 0"}));
}

// With k split into kl and kh, the new high byte is the sum of the low bytes of hi*kl and lo*kh
// and the high byte of lo*kl. The short forms drop the terms that are 0 or replace a multiply by 1
// with a plain add.
TEST_F(Genkr16Test, MultiplicationByAConstant) {
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_file(n, 0, false), 0, 0, "")), (lines{"clrf n, 0", "clrf n + 1, 0"}));
  // The low byte has to be copied up before it is cleared.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_file(n, 0, false), 256, 0, "")),
            (lines{"movff n", "word2 n + 1", "clrf n, 0"}));
  // Minus two: negate, then shift by one.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_file(n, 0, false), 0xFFFE, 0, "")),
            (lines{"negf n, 0", "comf n + 1, 1, 0", "movlw 0", "addwfc n + 1, 1, 0", "movlw 1",
                   "bcf STATUS, 0, 0", "rlcf n, 1, 0", "rlcf n + 1, 1, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -4"}));
  // PROD, which MULWF overwrites, is worked on in the two free stack bytes
  // (FSR0H would keep only four bits of the high byte).
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_location(PRODLsym, 0, 0), 3, 0, "")),
            (lines{"movff PRODL", "word2 POSTINC1", "movff PRODL + 1", "word2 POSTDEC1", "movlw 3",
                   "mulwf PREINC1, 0", "movff PRODL", "word2 POSTDEC1", "movlw 3", "mulwf INDF1, 0",
                   "movff PRODL", "word2 POSTINC1", "movf PRODH, 0, 0", "addwf POSTDEC1, 1, 0", "movff POSTINC1",
                   "word2 PRODL", "movff POSTDEC1", "word2 PRODL + 1"}));
  // So is a program-memory value.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_tblptr(), 0x0003, 0, "")),
            (lines{"tblrdpostinc",   "movff TABLAT",   "word2 POSTINC1",   "tblrdpostdec",
                   "movff TABLAT",   "word2 POSTDEC1", "movlw 3",          "mulwf PREINC1, 0",
                   "movff PRODL",    "word2 POSTDEC1", "movlw 3",          "mulwf INDF1, 0",
                   "movff PRODL",    "word2 POSTINC1", "movf PRODH, 0, 0", "addwf POSTDEC1, 1, 0",
                   "movff POSTINC1", "word2 TABLAT",   "tblwtpostinc",     "movff POSTDEC1",
                   "word2 TABLAT",   "tblwtpostdec"}));
  // Times 0x0101 is the value plus itself shifted by 8, so the low byte stays and is added to the
  // high one: 0x1234 becomes 0x4634.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_file(n, 0, false), 0x0101, 0, "")),
            (lines{"movf n, 0, 0", "addwf n + 1, 1, 0"}));
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_fsr0(), 0x0300, 0, "")),
            (lines{"movlw 3", "mulwf POSTINC0, 0", "movff PRODL", "word2 POSTDEC0", "clrf INDF0, 0"}));
  // The full form, with the low byte replaced only after its last use. For 0x1234: 0x12*5 = 0x5A,
  // plus the low byte of 0x34*2 = 0x68, gives 0xC2; then 0x34*5 = 0x104 leaves 0x04 below and adds
  // 1 above, so the result is 0xC304. The steps through PREINC0, POSTINC0 and POSTDEC0 balance and
  // FSR0 ends on the low byte.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_fsr0(), 0x0205, 0, "")),
            (lines{"movlw 5", "mulwf PREINC0, 0", "movff PRODL", "word2 POSTDEC0", "movlw 2", "mulwf POSTINC0, 0",
                   "movf PRODL, 0, 0", "addwf POSTDEC0, 1, 0", "movlw 5", "mulwf INDF0, 0", "movff PRODL",
                   "word2 POSTINC0", "movf PRODH, 0, 0", "addwf POSTDEC0, 1, 0"}));
  // A low multiplier of 1 leaves the low byte untouched, so only the high byte is written back.
  // PROD keeps the product while tblrd fetches that byte.
  EXPECT_EQ(code_lines(okrMUL16A_Iconst(okr_tblptr(), 0x0201, 0, "")),
            (lines{"tblrdpostinc", "movlw 2", "mulwf TABLAT, 0", "movf PRODL, 0, 0", "tblrd",
                   "addwf TABLAT, 1, 0", "tblwtpostdec"}));
}

TEST_F(Genkr16Test, LeftShifts) {
  // A count of 0 must skip the loop, because decf would turn it into 255 and the loop would go on.
  // The bank is selected once, ahead of the loop; inside it, bcf clears the carry on every pass so
  // that a 0 enters at bit 0.
  ocode *by_w = okrSHL16A(okr_file(d, 0, true), okr_w(), 0, 0, "");
  EXPECT_EQ(code_lines(by_w),
            (lines{"movf WREG, 0, 0", "(   0): OC_BZ 7", "movlb high( d )", "bcf STATUS, 0, 0", "rlcf d, 1, 1",
                   "rlcf d + 1, 1, 1", "decf WREG, 1, 0", "(   0): OC_BNZ -4"}));
  // BZ at position 1 with distance 7 reaches 8, the length of the list; BNZ at 7 with -4 returns
  // to the bcf at 3.
  EXPECT_EQ(branch_targets(by_w), (std::vector<int>{counted_length(by_w), 3}));
  // The count lies at n + 2, clear of the two bytes of n that are shifted in the last case.
  for (symbol_t *where : {INDF0sym, TBLPTRDEREFsym, n}) {
    ocode *code = okrSHL16A(okr_location(where, 0, 0), okr_file(n, 2, false), 0, 0, "");
    std::vector<int> targets = branch_targets(code);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], counted_length(code)) << where->name;
    EXPECT_EQ(targets[1], 3) << where->name; // the loop's first step, after the load and the test
  }
  // With the third argument 1 the caller vouches for a nonzero count, and the test and its BZ are
  // dropped.
  EXPECT_EQ(code_lines(okrSHL16A(okr_fsr0(), okr_w(), 1, 0, "")),
            (lines{"bcf STATUS, 0, 0", "rlcf POSTINC0, 1, 0", "rlcf POSTDEC0, 1, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -4"}));

  EXPECT_EQ(okrSHL16A_Iconst(okr_file(n, 0, false), 0, 0, ""), nullptr);
  // movff carries full addresses, so the bank is needed only for the clrf that follows.
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_file(d, 0, true), 8, 0, "")),
            (lines{"movff d", "word2 d + 1", "movlb high( d )", "clrf d, 1"}));
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_file(d, 0, true), 16, 0, "")),
            (lines{"movlb high( d )", "clrf d, 1", "clrf d + 1, 1"}));
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_fsr0(), 8, 0, "")),
            (lines{"movf POSTINC0, 0, 0", "movwf POSTDEC0, 0", "clrf INDF0, 0"}));
  // tblrdpostinc leaves the low byte in TABLAT with the pointer on the high byte, so tblwtpostdec
  // writes it there and steps back for the cleared low byte.
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_tblptr(), 8, 0, "")),
            (lines{"tblrdpostinc", "tblwtpostdec", "clrf TABLAT, 0", "tblwt"}));
  // Program memory is cleared through TBLWT, never through the marker.
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_tblptr(), 17, 0, "")),
            (lines{"clrf TABLAT, 0", "tblwtpostinc", "tblwtpostdec"}));
  // The count is cut to its low bits before it is compared with 16, so 0x10003 shifts by 3 instead
  // of clearing the value. It is then known to be nonzero and needs no test.
  EXPECT_EQ(code_lines(okrSHL16A_Iconst(okr_fsr0(), 0x10003, 0, "")),
            (lines{"movlw 3", "bcf STATUS, 0, 0", "rlcf POSTINC0, 1, 0", "rlcf POSTDEC0, 1, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -4"}));
}

TEST_F(Genkr16Test, RightShiftLoopsLandWhereTheyShould) {
  // Masking with 15 also sets Z, so BZ can follow directly, and a count of 16 shifts nothing. The
  // high byte is rotated first, since its lowest bit passes through the carry into the low byte.
  EXPECT_EQ(code_lines(okrSHR16A(0, okr_file(n, 0, false), okr_w(), 0, "")),
            (lines{"andlw 15", "(   0): OC_BZ 6", "bcf STATUS, 0, 0", "rrcf n + 1, 1, 0", "rrcf n, 1, 0",
                   "decf WREG, 1, 0", "(   0): OC_BNZ -4"}));
  // The rlcf into W copies the sign bit into the carry, and the rrcf brings it back in at the top:
  // a high byte of 0x80 becomes 0xC0. That uses up W, so the count is parked in INDF1. The movlb
  // may stand before BZ because it leaves Z alone.
  EXPECT_EQ(code_lines(okrSHR16A(1, okr_file(d, 0, true), okr_file(n, 0, false), 0, "")),
            (lines{"movf n, 0, 0", "andlw 15", "movlb high( d )", "(   0): OC_BZ 7", "movwf INDF1, 0",
                   "rlcf d + 1, 0, 1", "rrcf d + 1, 1, 1", "rrcf d, 1, 1", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -4"}));
  // Every pass must start from the low byte, so the step up by PREINC0 is inside the loop and
  // POSTDEC0 undoes it.
  EXPECT_EQ(code_lines(okrSHR16A(0, okr_fsr0(), okr_w(), 0, "")),
            (lines{"andlw 15", "(   0): OC_BZ 7", "movf PREINC0, 1, 0", "bcf STATUS, 0, 0", "rrcf POSTDEC0, 1, 0",
                   "rrcf INDF0, 1, 0", "decf WREG, 1, 0", "(   0): OC_BNZ -5"}));
  // Two table reads and two writes per pass make the longest loop: BNZ at position 11 with -8
  // returns to tblrdpreinc at 3. The carry from the high byte survives the table instructions in
  // between.
  EXPECT_EQ(code_lines(okrSHR16A(1, okr_tblptr(), okr_w(), 0, "")),
            (lines{"andlw 15", "(   0): OC_BZ 11", "movwf INDF1, 0", "tblrdpreinc", "rlcf TABLAT, 0, 0",
                   "rrcf TABLAT, 1, 0", "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0", "tblwt", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -8"}));
  for (int32_t is_signed : {0, 1})
    for (symbol_t *where : {INDF0sym, TBLPTRDEREFsym, n, d}) {
      ocode *code = okrSHR16A(is_signed, okr_location(where, 0, where == d), okr_w(), 0, "");
      std::vector<int> targets = branch_targets(code);
      // An assertion that stops the test, since both entries are indexed next.
      ASSERT_EQ(targets.size(), 2u);
      EXPECT_EQ(targets[0], counted_length(code)) << where->name << " " << is_signed;
      // The loop starts after the mask, the bank selection, the test and
      // the parking of a signed count.
      int start = 2 + (where == d ? 1 : 0) + (is_signed ? 1 : 0);
      EXPECT_EQ(targets[1], start) << where->name << " " << is_signed;
    }
  EXPECT_EQ(code_lines(okrSHR16A_Iconst(1, okr_fsr0(), 16, 0, "")),
            (lines{"clrf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  // A constant count is loaded into W and goes through the same masked loop, so every position
  // moves up by one and the distances stay the same.
  EXPECT_EQ(code_lines(okrSHR16A_Iconst(0, okr_file(n, 0, false), 3, 0, "")),
            (lines{"movlw 3", "andlw 15", "(   0): OC_BZ 6", "bcf STATUS, 0, 0", "rrcf n + 1, 1, 0",
                   "rrcf n, 1, 0", "decf WREG, 1, 0", "(   0): OC_BNZ -4"}));
}

TEST_F(Genkr16Test, MovesByLocationForm) {
  EXPECT_EQ(okrMOV16(okr_file(n, 2, false), okr_file(n, 2, false), 0, ""), nullptr);
  EXPECT_EQ(code_lines(okrMOV16(okr_fsr0(), okr_file(n, 0, false), 0, "")),
            (lines{"movff n", "word2 POSTINC0", "movff n + 1", "word2 POSTDEC0"}));
  EXPECT_EQ(code_lines(okrMOV16(okr_tblptr(), okr_file(n, 0, false), 0, "")),
            (lines{"movff n", "word2 TABLAT", "tblwtpostinc", "movff n + 1", "word2 TABLAT", "tblwtpostdec"}));
  // Unlike the compound assignments, a move brings the source pointer back as well.
  EXPECT_EQ(code_lines(okrMOV16(okr_file(n, 0, false), okr_fsr0(), 0, "")),
            (lines{"movff POSTINC0", "word2 n", "movff POSTDEC0", "word2 n + 1"}));
  EXPECT_EQ(code_lines(okrMOV16(okr_file(n, 0, false), okr_tblptr(), 0, "")),
            (lines{"tblrdpostinc", "movff TABLAT", "word2 n", "tblrdpostdec", "movff TABLAT", "word2 n + 1"}));
  EXPECT_EQ(code_lines(okrMOV16(okr_file(d, 0, false), okr_file(s, 2, false), 0, "")),
            (lines{"movff s + 2", "word2 d", "movff s + 3", "word2 d + 1"}));

  // A byte of 0xFF becomes setf and one of 0 becomes clrf, neither of which needs W.
  EXPECT_EQ(code_lines(okrMOV16_Gconst(okr_file(d, 0, true), okr_literal(0xFF12), 0, "")),
            (lines{"movlb high( d )", "movlw 18", "movwf d, 1", "setf d + 1, 1"}));
  EXPECT_EQ(code_lines(okrMOV16_Gconst(okr_fsr0(), okr_literal(0x0100), 0, "")),
            (lines{"clrf POSTINC0, 0", "movlw 1", "movwf POSTDEC0, 0"}));
  EXPECT_EQ(code_lines(okrMOV16_Gconst(okr_tblptr(), okr_constant(RELOC_CONST, gcnst_symbol(s), 0), 0, "")),
            (lines{"movlw s", "movwf TABLAT, 0", "tblwtpostinc", "movlw high( s )", "movwf TABLAT, 0",
                   "tblwtpostdec"}));
}

TEST_F(Genkr16Test, NegationByLocationForm) {
  // The low byte is negated, the high byte complemented, and the carry added. negf sets the carry
  // only for a low byte of 0: 0x1234 gives 0xEDCC without one, 0x1200 gives 0xEE00 with one.
  EXPECT_EQ(code_lines(okrNegate16(okr_file(d, 0, true), 0, "")),
            (lines{"movlb high( d )", "negf d, 1", "comf d + 1, 1, 1", "movlw 0", "addwfc d + 1, 1, 1"}));
  // The high byte is touched twice, so comf uses INDF0, which does not move, and only the final
  // add steps back.
  EXPECT_EQ(code_lines(okrNegate16(okr_fsr0(), 0, "")),
            (lines{"negf POSTINC0, 0", "comf INDF0, 1, 0", "movlw 0", "addwfc POSTDEC0, 1, 0"}));
  EXPECT_EQ(code_lines(okrNegate16(okr_tblptr(), 0, "")),
            (lines{"tblrd", "negf TABLAT, 0", "tblwtpostinc", "tblrd", "comf TABLAT, 1, 0", "movlw 0",
                   "addwfc TABLAT, 1, 0", "tblwtpostdec"}));
}

TEST_F(Genkr16Test, EqualityWithAConstant) {
  // The answer is left in Z. If the low bytes differ, the branch goes to the label with Z clear;
  // otherwise the high byte decides. Comparing with 0 needs only movf, which sets Z by itself.
  ocode *zero = okrEqual16_Gconst(okr_file(n, 0, false), okr_literal(0), 0, "");
  std::vector<std::string> text = code_lines(zero);
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[0], "movf n, 0, 0");
  EXPECT_EQ(text[2], "movf n + 1, 0, 0");
  EXPECT_EQ(text[3], "label:");
  // The text of the branch contains a generated label number, so the nodes are checked instead:
  // the branch and the label must share one symbol, and that symbol must point back at the label
  // node.
  const ocode *bnz = zero->next;
  const ocode *label = bnz->next->next;
  EXPECT_EQ(bnz->type, OC_BNZ);
  EXPECT_EQ(bnz->data.branch.type, SYMBOL_BRANCH);
  EXPECT_EQ(bnz->data.branch.label, label->data.label.sym);
  EXPECT_EQ(label->data.label.sym->data.label.def, label);

  // xorwf writes to W, so the compared variable keeps its value, and W has to be loaded again for
  // the high byte.
  lines code = code_lines(okrEqual16_Gconst(okr_file(d, 0, true), okr_literal(0x12FF), 0, ""));
  code.erase(code.begin() + 3); // the branch names a numbered label
  EXPECT_EQ(code, (lines{"movlb high( d )", "setf WREG, 0", "xorwf d, 0, 1", "movlw 18", "xorwf d + 1, 0, 1",
                         "label:"}));
  code = code_lines(okrEqual16_Gconst(okr_fsr0(), okr_constant(RELOC_CONST, gcnst_symbol(s), 0), 0, ""));
  code.erase(code.begin() + 2);
  EXPECT_EQ(code,
            (lines{"movlw s", "xorwf POSTINC0, 0, 0", "movlw high( s )", "xorwf POSTINC0, 0, 0", "label:"}));
  // The low byte of 0x0500 is tested with movf alone. Both reads use the post-increment, so TBLPTR
  // ends two past its start.
  code = code_lines(okrEqual16_Gconst(okr_tblptr(), okr_literal(0x0500), 0, ""));
  code.erase(code.begin() + 2);
  EXPECT_EQ(code, (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "tblrdpostinc", "movlw 5", "xorwf TABLAT, 0, 0",
                         "label:"}));
}

TEST_F(Genkr16Test, PointerBumps) {
  EXPECT_EQ(okrBumpRamPointer(0, 0, ""), nullptr);
  // The byte is moved onto itself just for the increment, which steps all of FSR0 in one
  // instruction with no carry to add by hand.
  EXPECT_EQ(code_lines(okrBumpRamPointer(1, 0, "")), (lines{"movf POSTINC0, 1, 0"}));
  EXPECT_EQ(code_lines(okrBumpRamPointer(0x0100, 0, "")), (lines{"incf FSR0H, 1, 0"}));
  // incf sets the carry, so the high part is added with addwfc even though it is 1: from 0x0FF the
  // low byte wraps to 0 and the high byte becomes 0 + 1 + 1 = 2.
  EXPECT_EQ(code_lines(okrBumpRamPointer(0x0101, 0, "")),
            (lines{"incf FSR0L, 1, 0", "movlw 1", "addwfc FSR0H, 1, 0"}));
  EXPECT_EQ(code_lines(okrBumpRamPointer(0x0010, 0, "")),
            (lines{"movlw 16", "addwf FSR0L, 1, 0", "movlw 0", "addwfc FSR0H, 1, 0"}));
  EXPECT_EQ(code_lines(okrBumpRamPointer(0x0300, 0, "")), (lines{"movlw 3", "addwf FSR0H, 1, 0"}));
  EXPECT_EQ(okrBumpNearRomPointer(0, 0, ""), nullptr);
  // The carry stops at TBLPTRH and TBLPTRU is not touched, so a bump from 0xFFFF wraps to 0 within
  // the same 64K.
  EXPECT_EQ(code_lines(okrBumpNearRomPointer(1, 0, "")),
            (lines{"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRH, 1, 0"}));
  EXPECT_EQ(code_lines(okrBumpNearRomPointer(0x0100, 0, "")), (lines{"incf TBLPTRH, 1, 0"}));
}

} // namespace
