// The traditional build's interrupt service routines run on the simulator:
// an interrupt taken between any two instructions of an ordinary function
// that keeps values in FSR0, PROD, TABLAT, TBLPTR, PCLATH, the math
// library's registers and a .tmpdata byte leaves them as they were, also
// when the routine calls a function that changes all of them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "isr_sweep.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrfunc.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/interrupt.h"

namespace {

constexpr uint32_t kFunction = 0x100; // the ordinary function's code
constexpr uint32_t kVector = 0x4000;  // the routine's code
constexpr uint32_t kWorker = 0x6000;  // an ordinary function the routine calls
constexpr uint32_t kLibrary = 0x6100; // the library's multiplication
constexpr uint32_t kRom = 0x8000;     // bytes the table reads fetch
constexpr uint32_t kStackEnd = 0x800; // the software stack lies below
constexpr uint32_t kTmpdata = 0x040;  // .tmpdata, in the access bank
constexpr uint32_t kTmpdataSize = 8;
constexpr uint32_t kMathData = 0x050; // MATH_DATA, in the access bank
constexpr uint32_t kMathDataSize = 16;
constexpr uint32_t kIsrBuf = 0x260; // the routine's own two bytes

// What the routine's body does.
enum class body_kind {
  calls,       // calls an ordinary function that changes everything a callee may
  library,     // calls only a math-library routine
  own_changes, // changes the resources itself, with locals of its own
};

struct routine_case {
  const char *name;
  body_kind body;
  bool high;
  bool multi_bank;
  int model;
};

class TraditionalInterruptSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    sim::SymbolAddresses &s = bench.symbols();
    s.data = {{"__RETVAL0", 0x0F0},        {"src", 0x200},        {"acc", 0x210},
              {"result", 0x220},           {"__tmp_0", kTmpdata}, {"__AARGB1", kMathData + 4},
              {"__BARGB1", kMathData + 8}, {"isr_buf", kIsrBuf}};
    s.program = {{"worker", kWorker}, {"FXM1616U", kLibrary}};
    s.sections = {{".tmpdata", {kTmpdata, kTmpdataSize}}, {"MATH_DATA", {kMathData, kMathDataSize}}};
    isr = make_variable("isr", NEAR_RANGE);
    isr->line = 3;
    isr->file = "isr.c";
  }
  void TearDown() override {
    memory_model = MEMORY_MODEL_SMALL;
    stack_multi_bank_flag = 0;
    CodegenTest::TearDown();
  }

  static symbol_t *var(const char *name) { return make_variable(name, FAR_RANGE); }
  static symbol_t *near(const char *name) { return make_variable(name, NEAR_RANGE); }
  static ocode *code_of(std::vector<inst *> insts, int32_t line) {
    ocode *list = nullptr;
    for (inst *ins : insts)
      list = objAppend(list, objInst(ins, line, "t.c"));
    return list;
  }

  // An ordinary function with one local that keeps values across
  // instructions in W, STATUS's carry, BSR, FSR0, its frame (FSR2), PROD,
  // TBLPTR, TABLAT, PCLATH, __AARGB1, a .tmpdata byte and the scratch byte
  // at the stack top; at its end it stores them into `result`.
  static ocode *ordinary_function(bool multi_bank) {
    symbol_t *src = var("src"), *acc = var("acc"), *result = var("result");
    symbol_t *tmp = near("__tmp_0");
    ocode *body = code_of({ikr_MOVLB(2),
                           ikr_LFSR(src, 0, 0),
                           ikr_LFSR2(src, 0),
                           ikr_opWF(MOVF, POSTINC0sym, 0, 0),
                           ikr_MOVWF(INDF2sym, 0),
                           ikr_MULWF(POSTINC0sym, 0),
                           ikr_opWF(MOVF, PRODLsym, 0, 0),
                           ikr_opWF(ADDWF, INDF2sym, 0, 1),
                           ikr_MOVFF(PRODHsym, 0),
                           ikr_MOVFF2(PRODHsym, 0, tmp, 0),
                           ikr_MOVLW(kRom & 0xFF),
                           ikr_MOVWF(TBLPTRLsym, 0),
                           ikr_MOVLW(kRom >> 8),
                           ikr_MOVWF(TBLPTRHsym, 0),
                           ikr_CLRF(TBLPTRUsym, 0),
                           ikr_TBLRDPOSTINC(),
                           ikr_opWF(MOVF, TABLATsym, 0, 0),
                           ikr_MOVWF(INDF1sym, 0),
                           ikr_TBLRDPOSTINC(),
                           ikr_opWF(MOVF, TABLATsym, 0, 0),
                           ikr_opWF(ADDWF, INDF1sym, 0, 1),
                           ikr_opWF(MOVF, POSTINC0sym, 0, 0),
                           ikr_MOVWF(PCLATHsym, 0),
                           ikr_opWF(MOVF, POSTINC0sym, 0, 0),
                           ikr_MOVWF(AARGB1sym, 0),
                           ikr_MOVWF(AARGB1sym, 1),
                           ikr_opWF(MOVF, acc, 0, 0),
                           ikr_opWF(ADDWF, src, 0, 0),
                           ikr_MOVWF(result, 10),
                           ikr_CLRF(result, 8),
                           ikr_opWF(RLCF, result, 8, 1),
                           ikr_MOVLW(0x5A),
                           ikr_NOP(),
                           ikr_MOVWF(result, 9),
                           ikr_MOVFF(INDF2sym, 0),
                           ikr_MOVFF2(INDF2sym, 0, result, 0),
                           ikr_MOVFF(tmp, 0),
                           ikr_MOVFF2(tmp, 0, result, 1),
                           ikr_opWF(MOVF, INDF1sym, 0, 0),
                           ikr_MOVWF(result, 2),
                           ikr_MOVFF(PCLATHsym, 0),
                           ikr_MOVFF2(PCLATHsym, 0, result, 3),
                           ikr_MOVFF(AARGB1sym, 0),
                           ikr_MOVFF2(AARGB1sym, 0, result, 4),
                           ikr_MOVFF(AARGB1sym, 1),
                           ikr_MOVFF2(AARGB1sym, 1, result, 5),
                           ikr_MOVFF(FSR0Lsym, 0),
                           ikr_MOVFF2(FSR0Lsym, 0, result, 6),
                           ikr_MOVFF(TBLPTRLsym, 0),
                           ikr_MOVFF2(TBLPTRLsym, 0, result, 7)},
                          10);
    return s_process_non_interrupt(1, 0, 0, multi_bank ? 1 : 0, body, 9, "t.c", 12, "t.c");
  }

  // The routine's body.
  static ocode *routine_body(body_kind kind) {
    switch (kind) {
    case body_kind::calls: {
      symbol_t *worker = var("worker");
      return code_of({ikr_MOVLW(0x33), ikr_CALL(worker, 0, 0), ikr_CALL2(worker, 0), ikr_MULLW(9)}, 4);
    }
    case body_kind::library:
      return code_of({ikr_MOVLW(0x21), ikr_MOVWF(AARGB1sym, 0), ikr_MOVWF(BARGB1sym, 0),
                      ikr_CALL(FXM1616Usym, 0, 0), ikr_CALL2(FXM1616Usym, 0)},
                     4);
    case body_kind::own_changes: {
      symbol_t *buf = var("isr_buf");
      return code_of({ikr_MOVLB(5),
                      ikr_MOVLW(0x11),
                      ikr_MOVWF(INDF2sym, 0),
                      ikr_MOVLW(2),
                      ikr_SETF(PLUSW2sym, 0),
                      ikr_LFSR(buf, 0, 0),
                      ikr_LFSR2(buf, 0),
                      ikr_MOVWF(POSTINC0sym, 0),
                      ikr_MOVWF(POSTINC0sym, 0),
                      ikr_MULLW(0x37),
                      ikr_MOVLW((kRom + 9) & 0xFF),
                      ikr_MOVWF(TBLPTRLsym, 0),
                      ikr_MOVLW((kRom + 9) >> 8),
                      ikr_MOVWF(TBLPTRHsym, 0),
                      ikr_CLRF(TBLPTRUsym, 0),
                      ikr_TBLRDPOSTINC(),
                      ikr_MOVWF(PCLATHsym, 0),
                      ikr_MOVWF(PCLATUsym, 0),
                      ikr_SETF(AARGB1sym, 1),
                      ikr_MOVFF(WREGsym, 0),
                      ikr_MOVFF2(WREGsym, 0, buf, 1)},
                     4);
    }
    }
    return nullptr;
  }

  // The routine's wrapped code for a case.
  ocode *routine(const routine_case &c) {
    auto *rec = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    rec->function = isr;
    rec->high_priority = c.high ? 1 : 0;
    isr->interrupt = rec;
    ocode *b = objAppend(routine_body(c.body), objLabel(make_label("ret"), 5, "isr.c"));
    int32_t locals = c.body == body_kind::own_changes ? 3 : 0;
    return okrProcessFunction(b, locals, 0, isr, 0, "isr.c", 6, "isr.c");
  }

  // The callees change everything they may: an ordinary function all
  // registers a callee may change (in the small model the upper latches
  // stay), the temporaries and the library's registers and the stack above
  // FSR1; the library's routine its registers and PROD.
  void install_callees(const routine_case &c) {
    bool large = c.model == MEMORY_MODEL_LARGE;
    bench.core().set_trap(kWorker, "worker", [large](sim::Core &core, std::string &) {
      std::mt19937 junk(core.w());
      auto next = [&] { return static_cast<uint8_t>(junk()); };
      core.set_w(next());
      core.set_status(next());
      core.set_bsr(next());
      core.set_fsr(0, static_cast<uint16_t>(next() << 4));
      core.set_prod(static_cast<uint16_t>(next() << 8 | next()));
      core.poke(sim::kTBLPTRL, next());
      core.poke(sim::kTBLPTRH, next());
      core.set_tablat(next());
      core.poke(sim::kPCLATH, next());
      if (large) {
        core.poke(sim::kTBLPTRU, next() & 0x3F);
        core.poke(sim::kPCLATU, next() & 0x1F);
      }
      for (uint32_t i = 0; i < kTmpdataSize; ++i)
        core.poke(kTmpdata + i, next());
      for (uint32_t i = 0; i < kMathDataSize; ++i)
        core.poke(kMathData + i, next());
      for (uint32_t i = 0; i < 8; ++i)
        core.poke(core.fsr(1) + i, next());
    });
    bench.core().set_trap(kLibrary, "FXM1616U", [](sim::Core &core, std::string &) {
      std::mt19937 junk(core.w() + 1);
      for (uint32_t i = 0; i < kMathDataSize; ++i)
        core.poke(kMathData + i, static_cast<uint8_t>(junk()));
      core.set_prod(static_cast<uint16_t>(junk()));
      core.set_w(static_cast<uint8_t>(junk()));
      core.set_status(static_cast<uint8_t>(junk()));
    });
  }

  // Random data everywhere below the registers, random registers, and the
  // software stack.
  isr_image start_image(std::mt19937 &rng, const routine_case &c) {
    sim::Core &core = bench.core();
    core.reset();
    for (uint32_t a = 0; a < 0xF00; ++a)
      core.poke(a, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng()));
    core.set_prod(static_cast<uint16_t>(rng()));
    core.set_tablat(static_cast<uint8_t>(rng()));
    core.poke(sim::kPCLATH, static_cast<uint8_t>(rng()));
    bool large = c.model == MEMORY_MODEL_LARGE;
    core.poke(sim::kPCLATU, large ? rng() & 0x1F : 0);
    core.set_tblptr(large ? rng() & 0x3FFFFF : rng() & 0xFFFF);
    core.set_fsr(0, static_cast<uint16_t>(rng() & 0xFFF));
    // A multi-bank stack starts near a bank's end, so that it crosses it.
    uint16_t stack = c.multi_bank ? 0x3F8 : 0x310;
    core.set_fsr(1, stack);
    core.set_fsr(2, static_cast<uint16_t>(stack - 0x20));
    for (uint32_t i = 0; i < 16; ++i)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    return isr_snapshot(core);
  }

  void check(const routine_case &c) {
    SCOPED_TRACE(c.name);
    memory_model = c.model;
    stack_multi_bank_flag = c.multi_bank ? 1 : 0;
    sim::Core &core = bench.core();
    sim::OcodeImage function = sim::assemble_ocode(ordinary_function(c.multi_bank), kFunction, bench.symbols(),
                                                   bench.routines(), false);
    sim::OcodeImage handler = sim::assemble_ocode(routine(c), kVector, bench.symbols(), bench.routines(), false);
    ASSERT_TRUE(function.refused.empty());
    ASSERT_TRUE(handler.refused.empty());
    core.load_words(kFunction, function.words);
    core.load_words(kVector, handler.words);
    install_callees(c);
    std::mt19937 rng(static_cast<uint32_t>(std::strlen(c.name)) * 7919u);
    // The routine pushes above FSR1 and keeps its own variable.
    auto ignored = [](uint32_t x, uint32_t fsr1) {
      return (x > fsr1 && x < kStackEnd) || (x >= kIsrBuf && x < kIsrBuf + 2);
    };
    for (int round = 0; round < 2; ++round) {
      isr_image start = start_image(rng, c);
      // The function's epilogue steps FSR1 down with MOVF, whose flags come
      // from a free stack byte: STATUS after the return means nothing.
      ASSERT_NO_FATAL_FAILURE(isr_sweep(core, start, kFunction, kVector, c.high, ignored,
                                        [](uint32_t x, uint32_t) { return x == sim::kSTATUS; }));
    }
  }

  sim::OcodeBench bench{false, 7};
  symbol_t *isr = nullptr;
};

TEST_F(TraditionalInterruptSimTest, AnInterruptBetweenAnyTwoInstructionsLeavesTheFunctionsStateAlone) {
  const std::vector<routine_case> cases = {
      {"high calls single small", body_kind::calls, true, false, MEMORY_MODEL_SMALL},
      {"low calls single small", body_kind::calls, false, false, MEMORY_MODEL_SMALL},
      {"high calls multi large", body_kind::calls, true, true, MEMORY_MODEL_LARGE},
      {"low calls multi large", body_kind::calls, false, true, MEMORY_MODEL_LARGE},
      {"high library single", body_kind::library, true, false, MEMORY_MODEL_SMALL},
      {"low library multi large", body_kind::library, false, true, MEMORY_MODEL_LARGE},
      {"high own single small", body_kind::own_changes, true, false, MEMORY_MODEL_SMALL},
      {"low own multi large", body_kind::own_changes, false, true, MEMORY_MODEL_LARGE},
  };
  for (const routine_case &c : cases)
    check(c);
}

} // namespace
