// Data addressing of the simulator: the access bank, BSR banks, the indexed
// literal-offset mode, the pointer registers and their indirect forms, the
// stack-relative moves, and table reads and writes of program memory.
#include <gtest/gtest.h>

#include "sim_asm.h"
#include "sim_core.h"

namespace sim {
namespace {

// Runs `asm_` from 0 until its words are used up (each word one step).
Core s_run(Asm asm_, bool extended, const std::function<void(Core &)> &setup) {
  Core core(extended);
  std::vector<uint16_t> words = asm_.words();
  core.load_words(0, words);
  setup(core);
  while (core.pc() < 2 * words.size()) {
    RunResult r = core.step();
    EXPECT_EQ(r.stop, Stop::Running) << r.detail;
    if (r.stop != Stop::Running)
      break;
  }
  return core;
}

TEST(SimMemory, FileAddressesByAccessBitBankAndMode) {
  struct Case {
    bool extended;
    uint8_t f;
    bool a;
    uint8_t bsr;
    uint16_t fsr2;
    uint32_t address;
  };
  for (Case c :
       {Case{false, 0x10, false, 3, 0x300, 0x010},                                            // low access half
        Case{false, 0x5F, false, 3, 0x300, 0x05F}, Case{false, 0x60, false, 3, 0x300, 0xF60}, // register half
        Case{false, 0xE8, false, 3, 0x300, 0xFE8}, Case{false, 0x10, true, 3, 0x300, 0x310},  // bank from BSR
        Case{true, 0x10, false, 3, 0x300, 0x310},                                             // indexed: FSR2 + f
        Case{true, 0x5F, false, 3, 0x3F0, 0x44F}, Case{true, 0x60, false, 3, 0x300, 0xF60},
        Case{true, 0x10, true, 15, 0x300, 0xF10},
        Case{true, 0x05, false, 0, 0xFFE, 0x003}}) { // wraps within 4 KB
    Core core(c.extended);
    core.set_bsr(c.bsr);
    core.set_fsr(2, c.fsr2);
    EXPECT_EQ(core.file_address(c.f, c.a), c.address)
        << std::hex << "f=" << int(c.f) << " a=" << c.a << " ext=" << c.extended;
  }
}

TEST(SimMemory, IndexedOperandsReachTheFrame) {
  Core core = s_run(Asm().op(MOVLW, 0x42).op(MOVWF, 3, 0).op(INCF, 3, 1, 0).op(MOVF, 3, 0, 0), true,
                    [](Core &c) { c.set_fsr(2, 0x180); });
  EXPECT_EQ(core.peek(0x183), 0x43);
  EXPECT_EQ(core.w(), 0x43);
  EXPECT_EQ(core.peek(0x003), 0x00);
}

// Every indirect form: which byte is reached and where the pointer ends. A
// read-modify-write instruction reads and writes one byte and moves the
// pointer once.
TEST(SimMemory, IndirectRegistersOfEachPointer) {
  struct Form {
    Sfr reg;
    int fsr;
    int8_t w;
    uint16_t reached;
    uint16_t pointer_after;
  };
  const uint16_t start = 0x210;
  for (Form form : {Form{kINDF0, 0, 0, start, start}, Form{kPOSTINC0, 0, 0, start, start + 1},
                    Form{kPOSTDEC0, 0, 0, start, start - 1}, Form{kPREINC0, 0, 0, start + 1, start + 1},
                    Form{kPLUSW0, 0, 5, start + 5, start}, Form{kPLUSW0, 0, -3, start - 3, start},
                    Form{kPOSTINC1, 1, 0, start, start + 1}, Form{kPREINC1, 1, 0, start + 1, start + 1},
                    Form{kPOSTDEC2, 2, 0, start, start - 1}, Form{kPLUSW2, 2, 0x7F, start + 0x7F, start},
                    Form{kPLUSW2, 2, -128, start - 128, start}}) {
    for (bool rmw : {false, true}) {
      Core core(false);
      Asm code;
      if (rmw)
        code.op(INCF, form.reg & 0xFF, 1, 0);
      else
        code.op(MOVWF, form.reg & 0xFF, 0);
      core.load_words(0, code.words());
      core.set_fsr(form.fsr, start);
      core.set_w(static_cast<uint8_t>(form.w));
      core.poke(form.reached, 0x10);
      core.step();
      uint8_t expect = rmw ? 0x11 : static_cast<uint8_t>(form.w);
      EXPECT_EQ(core.peek(form.reached), expect) << std::hex << form.reg << " rmw=" << rmw;
      EXPECT_EQ(core.fsr(form.fsr), form.pointer_after) << std::hex << form.reg << " rmw=" << rmw;
    }
  }
}

TEST(SimMemory, PointerRegistersAreTwelveBits) {
  Core core = s_run(Asm().lfsr(0, 0xFFF).op(MOVF, kPOSTINC0 & 0xFF, 1, 0).op(ADDFSR, 1, 63).op(SUBFSR, 2, 1),
                    true, [](Core &c) {
                      c.set_fsr(1, 0xFF0);
                      c.set_fsr(2, 0);
                    });
  EXPECT_EQ(core.fsr(0), 0x000);
  EXPECT_EQ(core.fsr(1), (0xFF0 + 63) & 0xFFF);
  EXPECT_EQ(core.fsr(2), 0xFFF);
  EXPECT_EQ(core.peek(kFSR0H), 0x00);
}

TEST(SimMemory, MovffMovesBetweenAnyAddressesWithBothPointersStepping) {
  Core core = s_run(Asm().movff(kPOSTINC0, kPOSTINC1).movff(kPOSTINC0, kPOSTINC1).movff(0x123, kWREG), false,
                    [](Core &c) {
                      c.set_fsr(0, 0x300);
                      c.set_fsr(1, 0x400);
                      c.poke_value(0x300, 2, 0xBEEF);
                      c.poke(0x123, 0x5A);
                      c.set_status(kZ | kC);
                    });
  EXPECT_EQ(core.peek_value(0x400, 2), 0xBEEFu);
  EXPECT_EQ(core.fsr(0), 0x302);
  EXPECT_EQ(core.fsr(1), 0x402);
  EXPECT_EQ(core.w(), 0x5A);
  EXPECT_EQ(core.status(), kZ | kC); // moves leave the flags
  EXPECT_EQ(core.cycles(), 6u);      // two words each
}

TEST(SimMemory, StackRelativeMovesReadTheFrame) {
  Core core = s_run(Asm().movsf(2, 0x150).movss(3, 0x10).movsf(0, kPOSTINC1), true, [](Core &c) {
    c.set_fsr(2, 0x200);
    c.set_fsr(1, 0x220);
    c.poke_value(0x200, 4, 0x44332211);
  });
  EXPECT_EQ(core.peek(0x150), 0x33);
  EXPECT_EQ(core.peek(0x210), 0x44);
  EXPECT_EQ(core.peek(0x220), 0x11);
  EXPECT_EQ(core.fsr(1), 0x221);
}

TEST(SimMemory, ExtendedOnlyInstructionsAreIllegalWithoutTheMode) {
  for (uint16_t word : {encode(ADDFSR, 1, 1), encode(CALLW), encode(PUSHL, 1), encode(MOVSF, 1)}) {
    Core core(false);
    core.load_words(0, {word, 0xF000});
    EXPECT_EQ(core.step().stop, Stop::IllegalInstruction) << std::hex << word;
  }
}

TEST(SimMemory, TableReadsAndWritesOfProgramMemory) {
  Core core = s_run(Asm()
                        .op(TBLRDPOSTINC)
                        .movff(kTABLAT, 0x100)
                        .op(TBLRD)
                        .movff(kTABLAT, 0x101)
                        .op(TBLRDPREINC)
                        .movff(kTABLAT, 0x102)
                        .op(TBLRDPOSTDEC)
                        .movff(kTABLAT, 0x103)
                        .op(MOVLW, 0x77)
                        .op(MOVWF, kTABLAT & 0xFF, 0)
                        .op(TBLWTPOSTINC),
                    false, [](Core &c) {
                      for (int i = 0; i < 4; ++i)
                        c.write_program_byte(0x1000 + i, 0xA0 + i);
                      c.set_tblptr(0x1000);
                    });
  EXPECT_EQ(core.peek_value(0x100, 4), 0xA2A2A1A0u);
  EXPECT_EQ(core.program_byte(0x1001), 0x77); // written straight through
  EXPECT_EQ(core.tblptr(), 0x1002u);
}

TEST(SimMemory, TblptrIsTwentyTwoBits) {
  Core core = s_run(Asm().op(TBLRDPOSTDEC), false, [](Core &c) { c.set_tblptr(0); });
  EXPECT_EQ(core.tblptr(), 0x3FFFFFu);
  EXPECT_EQ(core.peek(kTBLPTRU), 0x3F);
}

} // namespace
} // namespace sim
