// The simulator's arithmetic: the 16-bit add chain on random operands and,
// family by family, the result and flags of single instructions against
// tables of cases.
#include <gtest/gtest.h>

#include <random>

#include "sim_asm.h"
#include "sim_core.h"

namespace sim {
namespace {

// With the extended instruction set on, an access-bank operand this low is an offset from FSR2
// instead of a fixed address, so the tests that use it build their core with Core(false).
constexpr uint8_t kFile = 0x20; // a byte of the access bank's low half

// One instruction on the file byte kFile with W and STATUS preset.
struct FlagCase {
  // Goes into the failure messages, which is how a failing row is found, since the rows share the
  // same source lines in s_run_case.
  const char *name;
  // A single program word, so a two-word instruction does not fit in a row.
  uint16_t word;
  uint8_t f, w, status_in;
  uint8_t value;      // expected result (in the file byte or in W)
  // Has to agree with the destination bit in word: rows built with s_wf(..., 0) pair with true,
  // literal instructions too, and rows that write the file byte with false.
  bool in_w;          // the result goes to W
  // Compared as a whole byte, so flags that the instruction leaves alone must be listed here as
  // well.
  uint8_t status_out; // expected STATUS
};

// Runs one case on a core without the extended mode (so kFile is plain).
void s_run_case(const FlagCase &c) {
  // A fresh core for each row keeps flags and memory of one case from reaching the next.
  Core core(false);
  core.load_words(0, {c.word});
  core.poke(kFile, c.f);
  core.set_w(c.w);
  core.set_status(c.status_in);
  // One step is enough even for the skip instructions: a skip only moves the program counter, so
  // nothing needs to be loaded behind the tested word.
  RunResult r = core.step();
  ASSERT_EQ(r.stop, Stop::Running) << c.name << ": " << r.detail;
  if (c.in_w)
    EXPECT_EQ(core.w(), c.value) << c.name;
  else
    EXPECT_EQ(core.peek(kFile), c.value) << c.name;
  EXPECT_EQ(core.status(), c.status_out) << c.name << " flags";
}

// A failed ASSERT in s_run_case returns from that function alone, so the remaining rows still run.
void s_run_table(const std::vector<FlagCase> &cases) {
  for (const FlagCase &c : cases)
    s_run_case(c);
}

// Byte operation on kFile with destination d (1: the file byte) and the
// access bank.
uint16_t s_wf(InstType type, unsigned d = 1) { return encode(type, kFile, d, 0); }
// For instructions without a destination bit; the 0 is the access bit, which s_wf passes one
// operand later.
uint16_t s_f(InstType type) { return encode(type, kFile, 0); }

TEST(SimFlags, AdditionFamily) {
  // In 0x7F + 0x01 = 0x80 the low nibbles carry (DC), two positive operands give a negative result
  // (OV, N) and nothing leaves bit 7, so C is clear. 0x80 + 0x80 sets C and OV but not DC, as both
  // low nibbles are 0. INCF ignores the incoming carry: with C set, 0x7F becomes 0x80, not 0x81.
  s_run_table({
      {"addwf 1+1", s_wf(ADDWF), 0x01, 0x01, 0, 0x02, false, 0},
      {"addwf digit carry", s_wf(ADDWF), 0x0F, 0x01, 0, 0x10, false, kDC},
      {"addwf signed overflow", s_wf(ADDWF), 0x7F, 0x01, 0, 0x80, false, kDC | kOV | kN},
      {"addwf wrap to zero", s_wf(ADDWF), 0xFF, 0x01, 0, 0x00, false, kC | kDC | kZ},
      {"addwf two negatives overflow", s_wf(ADDWF), 0x80, 0x80, 0, 0x00, false, kC | kZ | kOV},
      {"addwf two negatives", s_wf(ADDWF, 0), 0xF0, 0xF0, 0, 0xE0, true, kC | kN},
      {"addwfc carry in", s_wf(ADDWFC), 0x00, 0x00, kC, 0x01, false, 0},
      {"addwfc carry through", s_wf(ADDWFC), 0xFF, 0x00, kC, 0x00, false, kC | kDC | kZ},
      {"addwfc overflow by carry", s_wf(ADDWFC), 0x7F, 0x00, kC, 0x80, false, kDC | kOV | kN},
      {"addwfc no carry in", s_wf(ADDWFC), 0x10, 0x20, kZ | kN, 0x30, false, 0},
      {"addlw", encode(ADDLW, 0x01), 0, 0xFF, 0, 0x00, true, kC | kDC | kZ},
      {"incf wrap", s_wf(INCF), 0xFF, 0, 0, 0x00, false, kC | kDC | kZ},
      {"incf overflow", s_wf(INCF), 0x7F, 0, kC, 0x80, false, kDC | kOV | kN},
  });
}

TEST(SimFlags, SubtractionFamily) {
  // C and DC are inverted borrows, because a - b is worked out as a + ~b + 1. For 5 - 3 that is
  // 0x05 + 0xFC + 1 = 0x102, so C is set; for 3 - 5 it is 0x03 + 0xFA + 1 = 0xFE, so C is clear.
  // With C clear on entry the forms with borrow take off one more: 5 - 3 - 1 = 1. Operand order
  // differs: SUBWF is f - W, while SUBFWB is W - f.
  s_run_table({
      {"subwf no borrow", s_wf(SUBWF), 0x05, 0x03, 0, 0x02, false, kC | kDC},
      {"subwf borrow", s_wf(SUBWF), 0x03, 0x05, kC, 0xFE, false, kN},
      {"subwf equal", s_wf(SUBWF), 0x05, 0x05, 0, 0x00, false, kC | kDC | kZ},
      {"subwf signed overflow", s_wf(SUBWF), 0x80, 0x01, 0, 0x7F, false, kC | kOV},
      {"subwf nibble borrow", s_wf(SUBWF, 0), 0x10, 0x01, 0, 0x0F, true, kC},
      {"subwfb without borrow in", s_wf(SUBWFB), 0x05, 0x03, kC, 0x02, false, kC | kDC},
      {"subwfb borrow in", s_wf(SUBWFB), 0x05, 0x03, 0, 0x01, false, kC | kDC},
      {"subwfb borrow through", s_wf(SUBWFB), 0x00, 0x00, 0, 0xFF, false, kN},
      {"subfwb w minus f", s_wf(SUBFWB), 0x03, 0x05, kC, 0x02, false, kC | kDC},
      {"subfwb borrow", s_wf(SUBFWB), 0x05, 0x03, kC, 0xFE, false, kN},
      {"sublw k minus w", encode(SUBLW, 0x10), 0, 0x01, 0, 0x0F, true, kC},
      {"sublw borrow", encode(SUBLW, 0x00), 0, 0x01, kC, 0xFF, true, kN},
      {"decf of zero borrows", s_wf(DECF), 0x00, 0, kC, 0xFF, false, kN},
      {"decf to zero", s_wf(DECF), 0x01, 0, 0, 0x00, false, kC | kDC | kZ},
      {"decf overflow", s_wf(DECF), 0x80, 0, 0, 0x7F, false, kC | kOV},
      {"negf one", s_f(NEGF), 0x01, 0, 0, 0xFF, false, kN},
      {"negf zero", s_f(NEGF), 0x00, 0, 0, 0x00, false, kC | kDC | kZ},
      {"negf most negative", s_f(NEGF), 0x80, 0, 0, 0x80, false, kDC | kOV | kN},
  });
}

TEST(SimFlags, LogicFamilyChangesOnlyZAndN) {
  // These flags are set beforehand, so an operation that wrongly cleared one of them would fail
  // its row.
  const uint8_t keep = kC | kDC | kOV;
  // A zero result clears N in the XORWF row, yet the CLRF row ends with N still set, because CLRF
  // touches Z alone.
  s_run_table({
      {"andwf zero", s_wf(ANDWF), 0xF0, 0x0F, keep, 0x00, false, keep | kZ},
      {"iorwf negative", s_wf(IORWF), 0x80, 0x01, keep, 0x81, false, keep | kN},
      {"xorwf zero", s_wf(XORWF, 0), 0xFF, 0xFF, keep | kN, 0x00, true, keep | kZ},
      {"comf", s_wf(COMF), 0x00, 0, keep | kZ, 0xFF, false, keep | kN},
      {"movf test", s_wf(MOVF), 0x00, 0x55, keep, 0x00, false, keep | kZ},
      {"movf to w", s_wf(MOVF, 0), 0x80, 0x00, keep | kZ, 0x80, true, keep | kN},
      {"andlw", encode(ANDLW, 0x0F), 0, 0x3C, keep, 0x0C, true, keep},
      {"iorlw", encode(IORLW, 0x80), 0, 0x00, keep, 0x80, true, keep | kN},
      {"xorlw", encode(XORLW, 0x01), 0, 0x01, keep, 0x00, true, keep | kZ},
      {"clrf sets only z", s_f(CLRF), 0x42, 0, keep | kN, 0x00, false, keep | kN | kZ},
  });
}

TEST(SimFlags, RotateFamily) {
  // C is left out because RLCF and RRCF replace it; rows that start with it set add it themselves.
  const uint8_t keep = kDC | kOV;
  // RLCF and RRCF rotate nine bits, the byte plus C: 0x40 with C set becomes 0x81, and the old bit
  // 7, a 0, becomes the new C. RLNCF turns 0x81 into 0x03 by moving bit 7 straight to bit 0.
  s_run_table({
      {"rlcf carry out", s_wf(RLCF), 0x80, 0, keep, 0x00, false, keep | kC | kZ},
      {"rlcf carry in", s_wf(RLCF), 0x40, 0, keep | kC, 0x81, false, keep | kN},
      {"rrcf carry out", s_wf(RRCF), 0x01, 0, keep, 0x00, false, keep | kC | kZ},
      {"rrcf carry in", s_wf(RRCF, 0), 0x00, 0, keep | kC, 0x80, true, keep | kN},
      {"rlncf keeps carry", s_wf(RLNCF), 0x81, 0, keep | kC, 0x03, false, keep | kC},
      {"rrncf", s_wf(RRNCF), 0x01, 0, keep, 0x80, false, keep | kN},
      {"rrncf zero", s_wf(RRNCF), 0x00, 0, keep | kN, 0x00, false, keep | kZ},
  });
}

TEST(SimFlags, MovesBitsAndMultipliesLeaveFlags) {
  // Starting once with the five flags clear and once with them set catches an instruction that
  // sets a flag as well as one that clears it.
  for (uint8_t status : {uint8_t{0}, uint8_t{0x1F}}) {
    s_run_table({
        {"swapf", s_wf(SWAPF), 0x12, 0, status, 0x21, false, status},
        {"setf", s_f(SETF), 0x00, 0, status, 0xFF, false, status},
        {"movwf", s_f(MOVWF), 0x00, 0x80, status, 0x80, false, status},
        {"movlw", encode(MOVLW, 0x00), 0, 0x12, status, 0x00, true, status},
        {"bsf", encode(BSF, kFile, 7, 0), 0x00, 0, status, 0x80, false, status},
        {"bcf", encode(BCF, kFile, 0, 0), 0x01, 0, status, 0x00, false, status},
        {"btg", encode(BTG, kFile, 3, 0), 0x0F, 0, status, 0x07, false, status},
        {"incfsz", s_wf(INCFSZ), 0xFF, 0, status, 0x00, false, status},
        {"dcfsnz", s_wf(DCFSNZ, 0), 0x01, 0, status, 0x00, true, status},
        {"mulwf", s_f(MULWF), 0xFF, 0xFF, status, 0xFF, false, status},
    });
  }
}

// The flags an instruction produces win over a result written to STATUS.
TEST(SimFlags, FlagsOfAnOperationOnStatusItself) {
  Core core(false);
  // The instruction word has room for eight address bits, hence the mask; with the access bit 0,
  // high values like this one select the special function registers.
  core.load_words(0, {encode(CLRF, kSTATUS & 0xFF, 0)});
  core.set_status(kC | kN);
  core.step();
  // The written zero removes C and N, then the Z of CLRF is put in. Doing it the other way round
  // would leave 0.
  EXPECT_EQ(core.status(), kZ);
}

TEST(SimFlags, MultipliesAreUnsignedIntoProd) {
  Core core(false);
  core.load_words(0, {encode(MULLW, 0xFE), encode(MULWF, kFile, 0)});
  core.set_w(0xFD);
  core.poke(kFile, 0x80);
  core.step();
  // 253 * 254 = 64262 (0xFB06); taken as signed bytes, -3 * -2 would give 6.
  EXPECT_EQ(core.prod(), 0xFD * 0xFE);
  core.step();
  EXPECT_EQ(core.prod(), 0xFD * 0x80);
  // The second product already relies on W surviving the first multiplication.
  EXPECT_EQ(core.w(), 0xFD);
}

TEST(SimFlags, DecimalAdjust) {
  struct Case {
    uint8_t a, b, sum;
    bool carry;
  };
  // 0x38 + 0x45 gives 0x7D, whose low digit is above 9, so 6 is added: 0x83. 0x19 + 0x28 gives
  // 0x41, where only DC shows that the low digit overflowed; adding 6 gives 0x47. 0x50 + 0x70
  // gives 0xC0, and adding 0x60 leaves 0x20 with a carry.
  for (Case c : {Case{0x38, 0x45, 0x83, false}, Case{0x99, 0x01, 0x00, true}, Case{0x19, 0x28, 0x47, false},
                 Case{0x50, 0x70, 0x20, true}}) {
    Core core(false);
    core.load_words(0, Asm().op(MOVLW, c.a).op(ADDLW, c.b).op(DAW).words());
    core.run(3);
    EXPECT_EQ(core.w(), c.sum) << std::hex << int(c.a) << "+" << int(c.b);
    EXPECT_EQ(core.flag(kC), c.carry);
  }
}

// A hand-written 16-bit addition: ADDWF on the low bytes, ADDWFC on the high
// bytes, and the carry out of the whole sum.
TEST(SimFlags, AddChainGivesSixteenBitSumsWithCarry) {
  constexpr uint8_t kA = 0x20, kB = 0x22, kR = 0x24;
  Core core(false);
  // The low byte's carry must last until ADDWFC. It does because MOVWF changes no flags and MOVF
  // only Z and N; an instruction that writes C must not be put between the two additions.
  core.load_words(0, Asm()
                         .op(MOVF, kA, 0, 0)
                         .op(ADDWF, kB, 0, 0)
                         .op(MOVWF, kR, 0)
                         .op(MOVF, kA + 1, 0, 0)
                         .op(ADDWFC, kB + 1, 0, 0)
                         .op(MOVWF, kR + 1, 0)
                         .op(RETURN)
                         .words());
  // The fixed seed gives the same operands on each run, so a failure can be repeated.
  std::mt19937 random(30);
  for (int i = 0; i < 500; ++i) {
    uint16_t a = random() & 0xFFFF, b = random() & 0xFFFF;
    // 0xFFFF + 1 carries through both bytes and out of the sum; 0x00FF + 1 = 0x0100 in the next
    // round carries between the bytes only.
    if (i == 0)
      a = 0xFFFF, b = 0x0001;
    if (i == 1)
      a = 0x00FF, b = 0x0001;
    // The program was loaded once before the loop, so it has to outlast the reset.
    core.reset();
    core.poke_value(kA, 2, a);
    core.poke_value(kB, 2, b);
    // Random flags on entry, C included, show that the chain does not depend on them.
    core.set_status(static_cast<uint8_t>(random() & 0x1F));
    RunResult r = core.call(0);
    ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
    // Widened to 32 bits so that bit 16, the expected carry, is not lost.
    uint32_t sum = uint32_t{a} + b;
    ASSERT_EQ(core.peek_value(kR, 2), sum & 0xFFFF) << a << "+" << b;
    ASSERT_EQ(core.flag(kC), sum > 0xFFFF) << a << "+" << b;
    ASSERT_EQ(core.flag(kN), (sum & 0x8000) != 0);
    ASSERT_EQ(core.flag(kZ), ((sum >> 8) & 0xFF) == 0); // Z of the high byte alone
  }
}

} // namespace
} // namespace sim
