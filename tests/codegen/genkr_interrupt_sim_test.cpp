// Interrupt service routines run on the simulator: an interrupt taken
// between any two instructions of an ordinary function leaves every
// register and data byte that function may be using as it was, and the
// function then ends as it would have without the interrupt.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "isr_sweep.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "codegen/genkrfunc.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"
#include "translate/interrupt.h"

namespace {

constexpr uint32_t kFunction = 0x100; // the ordinary function's code
constexpr uint32_t kVector = 0x4000;  // the routine's code
constexpr uint32_t kWorker = 0x6000;  // an ordinary function the routine calls
constexpr uint32_t kRom = 0x8000;     // bytes the table reads fetch
constexpr uint32_t kStackEnd = 0x800; // the software stack lies below
constexpr uint32_t kTmpdata = 0x240;  // the ordinary functions' temporaries
constexpr uint32_t kTmpdataSize = 8;
constexpr uint32_t kRetval = 0x2F0;
constexpr uint32_t kShared = 0x270; // a variable in the routine's save list
constexpr uint32_t kIsrBuf = 0x260; // the routine's own two bytes
// With 300 (0x12C) bytes the section runs from 0x900 up to, but not including, 0xA2C. A copy loop
// that compared just the low byte of its pointer with 0x2C would stop at 0x92C, after 44 bytes, so
// this size needs the compare of both address bytes.
constexpr uint32_t kBig = 0x900;    // a section of more than 255 bytes
constexpr uint32_t kBigSize = 300;

// What the routine's body does.
enum class body_kind {
  calls,       // calls an ordinary function that changes everything a callee may
  support,     // calls only a support routine
  own_changes, // changes the resources itself, with locals of its own
};

struct routine_case {
  const char *name;
  body_kind body;
  bool high;
  bool multi_bank;
  int model;
  bool big_section;
};

class InterruptSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    bench = std::make_unique<sim::OcodeBench>(true, 7);
    // The data symbols lie in 0x200 to 0x2FF, so one MOVLB 2 reaches them, and a BSR that an
    // interrupt left changed would send the function's banked accesses elsewhere. Sections are
    // keyed without the leading dot that a section's symbol carries: the symbol `.big` stands for
    // `big`, `..tmpdata` for `.tmpdata`.
    sim::SymbolAddresses &s = bench->symbols();
    s.data = {{"src", 0x200},        {"acc", 0x210},       {"result", 0x220},  {"__RETVAL0", kRetval},
              {"__tmp_0", kTmpdata}, {"isr_buf", kIsrBuf}, {"shared", kShared}};
    s.program = {{"worker", kWorker}};
    s.sections = {{".tmpdata", {kTmpdata, kTmpdataSize}}, {"big", {kBig, kBigSize}}};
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
  static ocode *code_of(std::vector<inst *> insts, int32_t line) {
    ocode *list = nullptr;
    for (inst *ins : insts)
      list = objAppend(list, objInst(ins, line, "t.c"));
    return list;
  }

  // An ordinary function with two locals that keeps values in every
  // resource across instructions: W, STATUS's carry, BSR, FSR0, FSR2 (its
  // frame), PROD, TBLPTR, TABLAT, PCLATH, __RETVAL0, a temporary, the
  // scratch byte at the stack top; at its end it stores them into `result`.
  ocode *ordinary_function(bool multi_bank) {
    symbol_t *src = var("src"), *acc = var("acc"), *result = var("result");
    symbol_t *tmp = var("__tmp_0");
    // The saved frame pointer takes one byte with a single-bank stack and two with a multi-bank
    // one, so the first local is at offset 1 or 2 from FSR2.
    int32_t local = multi_bank ? 2 : 1; // after the saved frame pointer
    // The carry of acc + src[0] passes through CLRF, which leaves it alone, and RLCF turns it into
    // 0 or 1 in result[8]. Four POSTINC0 reads leave FSR0L at 0x04 for src at 0x200, and two table
    // reads leave TBLPTRL at 0x02. W holds 0x5A across a NOP so that an interrupt can fall well
    // between its load and its store.
    ocode *body = code_of({ikr_MOVLB(2),
                           ikr_LFSR(src, 0, 0),
                           ikr_LFSR2(src, 0),
                           ikr_opWF(MOVF, POSTINC0sym, 0, 0),
                           ikr_MOVWF_idx(local),
                           ikr_MULWF(POSTINC0sym, 0),
                           ikr_opWF(MOVF, PRODLsym, 0, 0),
                           ikr_opWF_idx(ADDWF, local, 1),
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
                           ikr_MOVWF(RETVALsym, 0),
                           ikr_MOVWF(RETVALsym, 3),
                           ikr_opWF(MOVF, acc, 0, 0),
                           ikr_opWF(ADDWF, src, 0, 0),
                           ikr_MOVWF_idx(local + 1),
                           ikr_CLRF(result, 8),
                           ikr_opWF(RLCF, result, 8, 1),
                           ikr_MOVLW(0x5A),
                           ikr_NOP(),
                           ikr_MOVWF(result, 9),
                           ikr_MOVSF(local),
                           ikr_MOVSF2(local, result, 0),
                           ikr_MOVSF(local + 1),
                           ikr_MOVSF2(local + 1, result, 10),
                           ikr_MOVFF(tmp, 0),
                           ikr_MOVFF2(tmp, 0, result, 1),
                           ikr_opWF(MOVF, INDF1sym, 0, 0),
                           ikr_MOVWF(result, 2),
                           ikr_MOVFF(PCLATHsym, 0),
                           ikr_MOVFF2(PCLATHsym, 0, result, 3),
                           ikr_MOVFF(RETVALsym, 0),
                           ikr_MOVFF2(RETVALsym, 0, result, 4),
                           ikr_MOVFF(RETVALsym, 3),
                           ikr_MOVFF2(RETVALsym, 3, result, 5),
                           ikr_MOVFF(FSR0Lsym, 0),
                           ikr_MOVFF2(FSR0Lsym, 0, result, 6),
                           ikr_MOVFF(TBLPTRLsym, 0),
                           ikr_MOVFF2(TBLPTRLsym, 0, result, 7)},
                          10);
    body = objAppend(body, objLabel(make_label("done"), 11, "t.c"));
    return s_process_non_interrupt(2, 0, 0, multi_bank ? 1 : 0, body, 9, "t.c", 12, "t.c");
  }

  // The routine's body.
  ocode *routine_body(body_kind kind, bool multi_bank) {
    symbol_t *worker = var("worker");
    switch (kind) {
    case body_kind::calls:
      // W is 0x33 at the call and seeds the worker's junk, so the worker writes the same values
      // wherever the interrupt falls. MULLW adds a change of PROD that the routine makes itself.
      return code_of({ikr_MOVLW(0x33), ikr_CALL(worker, 0, 0), ikr_CALL2(worker, 0), ikr_MULLW(9)}, 4);
    case body_kind::support:
      // Four bytes are pushed as the two 16-bit operands and SUBFSR takes off two, so the body
      // counts on `__mul16` to leave FSR1 two bytes lower than at the call.
      return code_of({ikr_MOVLW(0x21), ikr_MOVWF(POSTINC1sym, 0), ikr_MOVWF(POSTINC1sym, 0),
                      ikr_MOVWF(POSTINC1sym, 0), ikr_MOVWF(POSTINC1sym, 0), ikr_CALL(__mul16sym, 0, 0),
                      ikr_CALL2(__mul16sym, 0), ikr_SUBFSR(1, 2)},
                     4);
    case body_kind::own_changes: {
      symbol_t *buf = var("isr_buf");
      int32_t local = multi_bank ? 2 : 1;
      // The first and the last of the three local bytes are written, so both ends of the frame are
      // used. The table read at kRom + 9 leaves TBLPTRL at 0x0A, a value the interrupted function
      // does not hold while it reads from kRom. TBLPTRU and PCLATU are written directly, so they
      // must be saved in the small model too, where a call alone does not save them. MOVLB 2 comes
      // before the writes to __RETVAL0, which lies in bank 2.
      return code_of({ikr_MOVLB(5),
                      ikr_MOVLW(0x11),
                      ikr_MOVWF_idx(local),
                      ikr_MOVWF_idx(local + 2),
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
                      ikr_MOVLB(2),
                      ikr_SETF(RETVALsym, 2),
                      ikr_MOVFF(WREGsym, 0),
                      ikr_MOVFF2(WREGsym, 0, RETVALsym, 1)},
                     4);
    }
    }
    return nullptr;
  }

  // The routine's wrapped code for a case.
  ocode *routine(const routine_case &c) {
    // Zeroed memory means empty save= and nosave= flags and a null `save_list`. The record
    // replaces the one that an earlier case hung on `isr`.
    auto *rec = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    rec->function = isr;
    rec->high_priority = c.high ? 1 : 0;
    isr->interrupt = rec;
    if (c.body == body_kind::calls) {
      auto *shared = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
      shared->kind = SAVE_ENTRY_SYMBOL;
      shared->sym = var("shared");
      shared->size = 2;
      rec->save_list = shared;
      if (c.big_section) {
        auto *big = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
        big->kind = SAVE_ENTRY_SECTION;
        big->sym = var(".big");
        shared->next = big;
        big->prev = shared;
        // This flag tells the generator that the list holds a section, whose copy loops need FSR0
        // saved first. The entry's size stays 0, as the loops take both ends of the section from
        // relocations.
        rec->section_save = 1;
      }
    }
    ocode *b = objAppend(routine_body(c.body, c.multi_bank), objLabel(make_label("ret"), 5, "isr.c"));
    // own_changes writes locals at `local` and `local + 2`, so it needs three bytes; the other
    // bodies get no frame.
    int32_t locals = c.body == body_kind::own_changes ? 3 : 0;
    return okrProcessFunction(b, locals, 0, isr, 2, "isr.c", 6, "isr.c");
  }

  // The worker: changes everything an ordinary callee may change (in the
  // small model the upper latches stay), and the saved variable and section.
  void install_worker(const routine_case &c) {
    bool large = c.model == MEMORY_MODEL_LARGE;
    bool big = c.big_section;
    // The trap stands in for the worker's code. It leaves FSR1 and FSR2 as it found them, and
    // leaves the upper latches alone in the small model because a call does not make the routine
    // save them there.
    bench->core().set_trap(kWorker, "worker", [large, big](sim::Core &core, std::string &) {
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
      for (uint32_t i = 0; i < 4; ++i)
        core.poke(kRetval + i, next());
      for (uint32_t i = 0; i < 2; ++i)
        core.poke(kShared + i, next());
      // The frame begins at the byte FSR1 points at, so the last saved byte survives just because
      // the routine steps FSR1 once after its pushes.
      for (uint32_t i = 0; i < 8; ++i) // its own frame, from the first free byte
        core.poke(core.fsr(1) + i, next());
      if (big)
        for (uint32_t i = 0; i < kBigSize; ++i)
          core.poke(kBig + i, next());
    });
  }

  // Random data everywhere below the registers, the registers the function
  // does not set itself, and the software stack.
  isr_image start_image(std::mt19937 &rng, const routine_case &c) {
    sim::Core &core = bench->core();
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
    uint16_t stack = c.multi_bank ? 0x3F0 : 0x310;
    // The stack grows upwards. From 0x3F0 the sixteenth push lands on 0x400 and carries into
    // FSR1H, while 0x310 leaves 239 bytes before the end of bank 3.
    core.set_fsr(1, stack);
    core.set_fsr(2, static_cast<uint16_t>(stack - 0x20));
    for (uint32_t i = 0; i < 4; ++i)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    return isr_snapshot(core);
  }

  void check(const routine_case &c) {
    SCOPED_TRACE(c.name);
    // Both globals must be set before any code is made, because the prologues and the set of saved
    // registers depend on them.
    memory_model = c.model;
    stack_multi_bank_flag = c.multi_bank ? 1 : 0;
    sim::Core &core = bench->core();
    sim::OcodeImage function = sim::assemble_ocode(ordinary_function(c.multi_bank), kFunction, bench->symbols(),
                                                   bench->routines());
    sim::OcodeImage handler = sim::assemble_ocode(routine(c), kVector, bench->symbols(), bench->routines());
    core.load_words(kFunction, function.words);
    core.load_words(kVector, handler.words);
    install_worker(c);
    // The seed depends on the length of the case's name alone, so runs repeat: `high support
    // single` has 19 characters and gives 19 * 7919 = 150461. Renaming a case to another length
    // changes its data.
    std::mt19937 rng(static_cast<uint32_t>(std::strlen(c.name)) * 7919u);
    // The routine pushes above FSR1 and keeps its own variable.
    auto ignored = [](uint32_t x, uint32_t fsr1) {
      // The compare is strict because the byte at FSR1 itself is the function's scratch byte, read
      // later through INDF1; a routine that changed it must fail the sweep. PREINC1 pushes start
      // one byte higher. `isr_buf` is left out since the routine writes it on purpose.
      return (x > fsr1 && x < kStackEnd) || (x >= kIsrBuf && x < kIsrBuf + 2);
    };
    // Both rounds draw from one generator, so the second sweeps from other data than the first.
    for (int round = 0; round < 2; ++round) {
      isr_image start = start_image(rng, c);
      // The priority goes along because a high-priority routine gets W, STATUS and BSR back from
      // the shadow registers through RETFIE 1, while a low-priority one pushes and pops them
      // itself.
      ASSERT_NO_FATAL_FAILURE(isr_sweep(core, start, kFunction, kVector, c.high, ignored));
    }
  }

  std::unique_ptr<sim::OcodeBench> bench;
  symbol_t *isr = nullptr;
};

TEST_F(InterruptSimTest, AnInterruptBetweenAnyTwoInstructionsLeavesTheFunctionsStateAlone) {
  // The bodies run at both priorities, with the single-bank stack paired with the small model and
  // the multi-bank stack with the large one.
  const std::vector<routine_case> cases = {
      {"high calls single small", body_kind::calls, true, false, MEMORY_MODEL_SMALL, false},
      {"low calls single small", body_kind::calls, false, false, MEMORY_MODEL_SMALL, false},
      {"high calls multi large", body_kind::calls, true, true, MEMORY_MODEL_LARGE, false},
      {"low calls multi large", body_kind::calls, false, true, MEMORY_MODEL_LARGE, false},
      {"high support single", body_kind::support, true, false, MEMORY_MODEL_SMALL, false},
      {"low support multi large", body_kind::support, false, true, MEMORY_MODEL_LARGE, false},
      {"high own single small", body_kind::own_changes, true, false, MEMORY_MODEL_SMALL, false},
      {"low own multi large", body_kind::own_changes, false, true, MEMORY_MODEL_LARGE, false},
  };
  for (const routine_case &c : cases)
    check(c);
}

TEST_F(InterruptSimTest, ASavedSectionOfMoreThan255BytesComesBackWhole) {
  for (bool high : {true, false}) {
    // The stack is multi-bank because 300 saved bytes do not fit into one 256-byte bank: from
    // 0x3F0 the copy runs through bank 4 into bank 5.
    routine_case c{
        high ? "high big section" : "low big section", body_kind::calls, high, true, MEMORY_MODEL_SMALL, true};
    check(c);
  }
}

} // namespace
