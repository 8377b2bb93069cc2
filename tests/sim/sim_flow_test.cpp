// Program flow of the simulator: branches, skips, calls and returns with the
// return stack, computed jumps, the cycle count and the stops.
#include <gtest/gtest.h>

#include "sim_asm.h"
#include "sim_core.h"

namespace sim {
namespace {

TEST(SimFlow, ConditionalBranchesTestTheirFlag) {
  struct Case {
    InstType type;
    uint8_t flag;
    bool when_set;
  };
  // Each branch is paired with the flag it tests and the state of that flag in which it jumps.
  for (Case c : {Case{BZ, kZ, true}, Case{BNZ, kZ, false}, Case{BC, kC, true}, Case{BNC, kC, false},
                 Case{BOV, kOV, true}, Case{BNOV, kOV, false}, Case{BN, kN, true}, Case{BNN, kN, false}}) {
    for (bool set : {false, true}) {
      Core core;
      core.load_words(0x100, {encode(c.type, 0x10)});
      core.set_pc(0x100);
      // Either the tested flag alone is set or the other four are, so a branch that looked at the
      // wrong flag would go the wrong way.
      core.set_status(set ? c.flag : static_cast<uint8_t>(0x1F & ~c.flag));
      core.step();
      // A taken branch counts from the next instruction in words: 0x100 + 2 + 2 * 0x10 = 0x122.
      // Otherwise execution goes on at 0x102.
      bool taken = set == c.when_set;
      EXPECT_EQ(core.pc(), taken ? 0x122u : 0x102u) << getInstName(c.type) << " flag " << set;
      EXPECT_EQ(core.cycles(), taken ? 2u : 1u);
    }
  }
}

TEST(SimFlow, BranchOffsetsAreSignedWords) {
  struct Case {
    uint16_t word;
    uint32_t target;
  };
  // BRA and RCALL hold an 11-bit offset, conditional branches an 8-bit one. 0x3FF is the largest
  // forward step, +1023, and 0x400 the largest backward one, -1024. All ones means -1, which leads
  // back to the branch itself: 0x1002 - 2 = 0x1000.
  for (Case c : {Case{encode(BRA, 0x3FF), 0x1002 + 2 * 1023}, Case{encode(BRA, 0x400), 0x1002 - 2 * 1024},
                 Case{encode(BRA, 0x7FF), 0x1000}, Case{encode(BZ, 0xFF), 0x1000},
                 Case{encode(BZ, 0x80), 0x1002 - 2 * 128}, Case{encode(RCALL, 0x001), 0x1004}}) {
    Core core;
    core.load_words(0x1000, {c.word});
    core.set_pc(0x1000);
    // Z is needed for the BZ rows to be taken; BRA and RCALL jump regardless.
    core.set_status(kZ);
    core.step();
    EXPECT_EQ(core.pc(), c.target) << std::hex << c.word;
  }
}

// A skip passes over a whole instruction: both words of a two-word one.
TEST(SimFlow, SkipsPassOneWholeInstruction) {
  Core core(false);
  Asm code;
  code.op(BTFSC, 0x20, 0, 0)
      .op(INCF, 0x21, 1, 0) // bit clear: skips one word
      .op(BTFSS, 0x20, 1, 0)
      .movff(0x22, 0x23) // bit set: skips two words
      .op(CPFSEQ, 0x24, 0)
      .op(INCF, 0x25, 1, 0) // not equal: no skip
      .op(RETURN);
  core.load_words(0, code.words());
  // Bit 0 is clear and bit 1 is set, so BTFSC and BTFSS both skip.
  core.poke(0x20, 0x02);
  // A nonzero source makes a MOVFF that ran by mistake visible at 0x23.
  core.poke(0x22, 0x99);
  // Differs from the untouched byte at 0x24, so CPFSEQ does not skip.
  core.set_w(1);
  RunResult r = core.call(0);
  ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
  EXPECT_EQ(core.peek(0x21), 0);
  EXPECT_EQ(core.peek(0x23), 0);
  EXPECT_EQ(core.peek(0x25), 1);
  // 1+1 (skip) + 1+2 (skip of two words) + 1 + 1 + return 2
  EXPECT_EQ(core.cycles(), 9u);
}

// The execution record marks the instructions carried out, not those
// skipped (nor the second word of a two-word one).
TEST(SimFlow, TheExecutionRecordMarksWhatRan) {
  Core core(false);
  Asm code;
  code.op(BTFSC, 0x20, 1, 0)
      .movff(0x22, 0x23)    // 0: bit clear, MOVFF (2, 4) skipped
      .op(INCF, 0x21, 1, 0) // 6
      .op(RETURN);          // 8
  core.load_words(0, code.words());
  // The record may be queried before recording is switched on and then answers false.
  EXPECT_FALSE(core.executed(0));
  core.record_execution();
  ASSERT_EQ(core.call(0).stop, Stop::Returned);
  // Addresses count bytes, so one-word instructions lie two apart.
  for (uint32_t at : {0u, 6u, 8u})
    EXPECT_TRUE(core.executed(at)) << at;
  // Address 4 would be marked if the skip passed over just one word; 10 lies behind the code.
  for (uint32_t at : {2u, 4u, 10u})
    EXPECT_FALSE(core.executed(at)) << at;
}

TEST(SimFlow, SkipConditionsOfCompareAndCountInstructions) {
  struct Case {
    InstType type;
    uint8_t f;
    uint8_t w;
    bool skips;
  };
  // Comparisons are unsigned: 0x80 counts as greater than 0x7F. The counting instructions test the
  // new value, so INCFSZ skips when 0xFF wraps to 0, while DECFSZ on 0 yields 0xFF and does not
  // skip.
  for (Case c :
       {Case{CPFSEQ, 5, 5, true}, Case{CPFSEQ, 5, 6, false}, Case{CPFSGT, 0x80, 0x7F, true},
        Case{CPFSGT, 5, 5, false}, Case{CPFSLT, 0x7F, 0x80, true}, Case{CPFSLT, 5, 5, false},
        Case{TSTFSZ, 0, 9, true}, Case{TSTFSZ, 1, 9, false}, Case{INCFSZ, 0xFF, 0, true},
        Case{INCFSZ, 0, 0, false}, Case{DECFSZ, 1, 0, true}, Case{DECFSZ, 0, 0, false}, Case{INFSNZ, 0, 0, true},
        Case{INFSNZ, 0xFF, 0, false}, Case{DCFSNZ, 2, 0, true}, Case{DCFSNZ, 1, 0, false}}) {
    Core core(false);
    // These four take a destination bit before the access bit; the compare and test instructions
    // have none.
    bool with_d = c.type == INCFSZ || c.type == DECFSZ || c.type == INFSNZ || c.type == DCFSNZ;
    // The NOP is the instruction to be skipped: a skip ends at 4, no skip at 2.
    core.load_words(0, {with_d ? encode(c.type, 0x30, 1, 0) : encode(c.type, 0x30, 0), encode(NOP)});
    core.poke(0x30, c.f);
    core.set_w(c.w);
    core.step();
    EXPECT_EQ(core.pc(), c.skips ? 4u : 2u) << getInstName(c.type) << " f=" << int(c.f);
  }
}

TEST(SimFlow, CallsAndReturnsUseTheReturnStack) {
  // The origin has to equal the load address below, since CALL stores an absolute target.
  Asm code(0x200);
  // RCALL 0 pushes the address of the RETURN that follows and jumps to it. That RETURN runs first
  // to come back to itself and then again to leave the routine, so each push is matched by a pop.
  code.call("sub")
      .op(MOVWF, 0x40, 0)
      .op(RCALL, 0)
      .op(RETURN) // RCALL to the next word: "twice"
      .label("sub")
      .op(INCF, 0x41, 1, 0)
      .op(RETLW, 0x5A);
  Core core(false);
  core.load_words(0x200, code.words());
  RunResult r = core.call(0x200);
  ASSERT_EQ(r.stop, Stop::Returned) << r.detail;
  EXPECT_EQ(core.w(), 0x5A);
  EXPECT_EQ(core.peek(0x40), 0x5A);
  EXPECT_TRUE(core.return_stack().empty());
}

TEST(SimFlow, FastCallAndReturnRestoreWStatusAndBsr) {
  Asm code;
  // The fast call copies W, STATUS and BSR to the shadow registers and RETURN 1 copies them back.
  // The subroutine alters all three in between, so a register that was not restored shows up. The
  // outer RETURN is a plain one and leaves the restored values alone.
  code.call("sub", true)
      .op(RETURN)
      .label("sub")
      .op(MOVLW, 1)
      .op(MOVLB, 7)
      .op(BSF, kSTATUS & 0xFF, 2, 0)
      .op(RETURN, 1);
  Core core(false);
  core.load_words(0, code.words());
  core.set_w(0x33);
  core.set_bsr(2);
  core.set_status(kC);
  ASSERT_EQ(core.call(0).stop, Stop::Returned);
  EXPECT_EQ(core.w(), 0x33);
  EXPECT_EQ(core.bsr(), 2);
  EXPECT_EQ(core.status(), kC);
}

TEST(SimFlow, AnInterruptReturnsWhereItWasTakenWithTheShadowRegistersWhenFast) {
  for (int fast_entry : {0, 1}) {
    for (int fast_return : {0, 1}) {
      Core core;
      // The handler overwrites W and BSR, so without a fast return its own 1 and 7 remain.
      core.load_words(0x200, {encode(MOVLW, 1), encode(MOVLB, 7), encode(RETFIE, fast_return)});
      core.set_pc(0x120);
      core.set_w(0x33);
      core.set_bsr(2);
      ASSERT_TRUE(core.enter_interrupt(0x200, fast_entry != 0));
      EXPECT_EQ(core.pc(), 0x200u);
      ASSERT_EQ(core.return_stack(), std::vector<uint32_t>{0x120});
      // Exactly three steps, one per handler instruction; nothing is programmed at 0x120, where
      // the return leads.
      for (int i = 0; i < 3; ++i)
        ASSERT_EQ(core.step().stop, Stop::Running);
      EXPECT_EQ(core.pc(), 0x120u);
      EXPECT_TRUE(core.return_stack().empty());
      // A fast return takes the shadow registers: the interrupted code's
      // values after a fast entry, junk otherwise.
      uint8_t w = !fast_return ? 1 : fast_entry ? 0x33 : 0xA5;
      uint8_t bsr = !fast_return ? 7 : fast_entry ? 2 : 0x05;
      EXPECT_EQ(core.w(), w) << fast_entry << fast_return;
      EXPECT_EQ(core.bsr(), bsr) << fast_entry << fast_return;
    }
  }
}

TEST(SimFlow, ReturnStackLimits) {
  Core deep(false);
  // Offset -1 is the instruction itself, so each pass pushes one more return address until the
  // stack is full.
  deep.load_words(0, {encode(RCALL, 0x7FF)}); // calls itself forever
  RunResult r = deep.call(0);
  EXPECT_EQ(r.stop, Stop::ReturnStackOverflow);
  EXPECT_EQ(deep.return_stack().size(), Core::kReturnStackDepth);

  Core empty(false);
  empty.load_words(0, {encode(RETURN)});
  // Stepping directly, without call(), leaves no return address for RETURN to pop.
  EXPECT_EQ(empty.step().stop, Stop::ReturnStackUnderflow);
}

TEST(SimFlow, ComputedCallsAndJumps) {
  Asm code(0x1000);
  // PCLATH supplies the upper byte of both targets and must be written first. CALLW joins it with
  // W: 0x12 and 0x34 give 0x1234. RETLW comes back with 9 in W, MOVLW replaces that with 0x20, and
  // the write to PCL jumps to 0x1220.
  code.op(MOVLW, 0x12)
      .op(MOVWF, kPCLATH & 0xFF, 0)
      .op(MOVLW, 0x34)
      .op(CALLW) // to 0x1234
      .op(MOVLW, 0x20)
      .op(MOVWF, kPCL & 0xFF, 0); // jump to 0x1220
  Core core;
  core.load_words(0x1000, code.words());
  core.load_words(0x1234, {encode(RETLW, 9)});
  core.load_words(0x1220, {encode(HALT)});
  RunResult r = core.call(0x1000);
  // The run ends in Halt, not Returned, because the jump through PCL leaves the called routine
  // without a return.
  EXPECT_EQ(r.stop, Stop::Halt);
  EXPECT_EQ(r.pc, 0x1220u);
  EXPECT_EQ(core.w(), 0x20);
}

TEST(SimFlow, PushPopAndTopOfStack) {
  Core core(false);
  core.load_words(0, Asm().op(PUSH).op(MOVF, kTOSL & 0xFF, 0, 0).op(POP).op(HALT).words());
  RunResult r = core.run();
  EXPECT_EQ(r.stop, Stop::Halt);
  // PUSH at address 0 stores the address of the next instruction, 2, which MOVF reads from the top
  // of the stack before POP drops it.
  EXPECT_EQ(core.w(), 2);
  EXPECT_TRUE(core.return_stack().empty());
}

TEST(SimFlow, GotoTakesItsTargetFromBothWords) {
  Core core;
  // The word address is 0x12340: its low byte 0x40 sits in the first word and 0x123 in the second,
  // so losing either part would change the target.
  core.load_words(0, Asm().goto_(0x24680).words());
  core.load_words(0x24680, {encode(SLEEP)});
  RunResult r = core.run();
  EXPECT_EQ(r.stop, Stop::Sleep);
  // The reported address is that of the stopping instruction, not of the one after it.
  EXPECT_EQ(r.pc, 0x24680u);
}

TEST(SimFlow, StopsOfTheRun) {
  struct Case {
    std::vector<uint16_t> words;
    Stop stop;
  };
  for (const Case &c : std::vector<Case>{
           {{encode(HALT)}, Stop::Halt},
           {{encode(STOP)}, Stop::Halt},
           {{encode(SLEEP)}, Stop::Sleep},
           {{encode(RESET)}, Stop::Reset},
           {{encode(TRAP)}, Stop::DebugTrap},
           {{encode(TRET)}, Stop::IllegalInstruction},
           {{0x0002}, Stop::IllegalInstruction},
           {{encode(MOVFF, 0x10), encode(NOP)}, Stop::IllegalInstruction}, // no second word
           {{encode(NOP)}, Stop::UnprogrammedFetch},                       // runs off the code
           {{encode(BRA, 0x7FF)}, Stop::CycleLimit},                       // loops forever
       }) {
    Core core;
    core.load_words(0, c.words);
    // The limit matters for the row that branches to itself; the others stop within a few cycles.
    RunResult r = core.run(1000);
    EXPECT_EQ(r.stop, c.stop) << std::hex << c.words[0] << ": " << stop_name(r.stop) << " " << r.detail;
  }
}

TEST(SimFlow, ExtendedReturnsMoveTheFramePointer) {
  Core core;
  core.load_words(0, Asm().call(0x10).op(HALT).words());
  // ADDULNK adds 5 to FSR2 and returns in one instruction: 0x100 becomes 0x105, and reaching HALT
  // behind the call shows that the return took place. It belongs to the extended instruction set,
  // so the core is not built with false here.
  core.load_words(0x10, {encode(ADDULNK, 5)});
  core.set_fsr(2, 0x100);
  EXPECT_EQ(core.run().stop, Stop::Halt);
  EXPECT_EQ(core.fsr(2), 0x105);
}

} // namespace
} // namespace sim
