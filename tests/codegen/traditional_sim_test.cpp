// The traditional build's frames, stack reservations, indirect calls,
// stack blocks and saved temporaries run on the simulator without the
// extended instructions: each leaves FSR1 and FSR2 as the calling
// convention wants them, also with a stack that crosses a bank boundary.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "sim_asm.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/initializer.h"
#include "target/target.h"

namespace {

// Near symbols lie in the access bank's low part.
constexpr uint32_t kTemps = 0x010;  // the temporaries symbol
constexpr uint32_t kResult = 0x040; // bytes the lists store for the checks
constexpr uint32_t kNear = 0x030;   // a pointer in the access bank
constexpr uint32_t kFar = 0x345;    // a pointer in bank 3

class TraditionalSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    tmp_enter_main();
    std::map<std::string, uint32_t> &data = bench.symbols().data;
    data[tmp_get_sym()->name] = kTemps;
    data["result"] = kResult;
    data["p"] = kNear;
    data["q"] = kFar - 2;
    result = make_variable("result", NEAR_RANGE);
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    CodegenTest::TearDown();
  }

  static ocode *code_of(std::vector<inst *> insts) {
    ocode *list = nullptr;
    for (inst *ins : insts)
      list = objAppend(list, objInst(ins, 1, "t.c"));
    return list;
  }

  sim::OcodeBench bench{false};
  symbol_t *result = nullptr;
};

// A function with `locals` bytes of locals and, when `params`, the
// parameters char a, int b. Its body copies a (or 0x41 without
// parameters) into its first local and into the local at offset
// min(locals - 1, 127), reads the latter back and returns it plus 1 as a
// char in W or as an int in PROD.
struct frame_case {
  int32_t locals;
  bool params;
  bool multi_bank;
  int32_t return_size;
};

TEST_F(TraditionalSimTest, FramesLeaveFsr1AndFsr2AsTheyWere) {
  std::vector<frame_case> cases;
  for (int32_t locals : {0, 1, 2, 3, 4, 5, 6, 100, 200})
    for (bool params : {false, true})
      for (bool multi_bank : {false, true})
        for (int32_t return_size : {1, 2})
          cases.push_back({locals, params, multi_bank, return_size});
  for (const frame_case &c : cases) {
    std::string name = "locals " + std::to_string(c.locals) + (c.params ? " params" : "") +
                       (c.multi_bank ? " multi-bank" : "") + " returns " + std::to_string(c.return_size);
    SCOPED_TRACE(name);
    stack_multi_bank_flag = c.multi_bank ? 1 : 0;
    int32_t saved = c.multi_bank ? 2 : 1;
    int32_t last = c.locals > 128 ? 127 : c.locals - 1;
    std::vector<inst *> body;
    if (c.params)
      body = {ikr_MOVLW(-saved - 1), ikr_opWF(MOVF, PLUSW2sym, 0, 0)};
    else
      body = {ikr_MOVLW(0x41)};
    if (c.locals > 0)
      body.insert(body.end(),
                  {ikr_MOVWF(INDF2sym, 0), ikr_MOVLW(last), ikr_MOVFF(INDF2sym, 0),
                   ikr_MOVFF2(INDF2sym, 0, PLUSW2sym, 0), ikr_MOVLW(last), ikr_opWF(MOVF, PLUSW2sym, 0, 0)});
    body.push_back(ikr_ADDLW(1));
    if (c.return_size == 2)
      body.insert(body.end(), {ikr_MOVWF(PRODLsym, 0), ikr_CLRF(PRODHsym, 0)});
    ocode *code = objAppend(objLabel(make_label("f"), 1, "t.c"),
                            s_process_non_interrupt(c.locals, c.params ? 3 : 0, c.return_size,
                                                    c.multi_bank ? 1 : 0, code_of(body), 1, "t.c", 2, "t.c"));
    sim::CallSetup setup;
    // A multi-bank stack crosses from bank 2 into bank 3.
    setup.stack = c.multi_bank ? 0x2FA : 0x410;
    setup.frame = c.multi_bank ? 0x150 : 0x400;
    std::vector<sim::Argument> arguments;
    if (c.params)
      arguments = {{0x5C, 1}, {0x1234, 2}};
    bench.core().reset();
    bench.load(code);
    sim::CallResult r = sim::call_function(bench.core(), bench.image().labels.at("f"), arguments, c.return_size,
                                           setup);
    ASSERT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
    uint32_t a = c.params ? 0x5C : 0x41;
    EXPECT_EQ(r.value, a + 1);
    if (c.locals > 0) {
      uint32_t first = setup.stack + (c.params ? 3 : 0) + saved;
      EXPECT_EQ(bench.core().peek(first), a);
      EXPECT_EQ(bench.core().peek(first + last), a);
    }
  }
}

// okrStackAlloc(n), then call_pop_argframe(n) with a char result in W:
// FSR1 moves up by n and comes back, W survives the release.
TEST_F(TraditionalSimTest, ReservationsAndReleasesMoveFsr1ByTheirCount) {
  for (bool multi_bank : {false, true}) {
    for (int32_t n : {1, 2, 3, 4, 5, 6, 100, 255, 256, 300, 600}) {
      if (!multi_bank && n > 200)
        continue; // a single-bank stack stays in its bank
      SCOPED_TRACE(std::to_string(n) + (multi_bank ? " multi-bank" : ""));
      stack_multi_bank_flag = multi_bank ? 1 : 0;
      uint16_t start = multi_bank ? 0x2F0 : 0x420;
      ocode *code = okrStackAlloc(n, 1, "t.c");
      code = objAppend(code,
                       code_of({ikr_MOVFF(FSR1Lsym, 0), ikr_MOVFF2(FSR1Lsym, 0, result, 0),
                                ikr_MOVFF(FSR1Lsym, 1), ikr_MOVFF2(FSR1Lsym, 1, result, 1), ikr_MOVLW(0xC3)}));
      code = objAppend(code, call_pop_argframe(n, 1, "t.c"));
      sim::Core &core = bench.core();
      core.reset();
      core.set_fsr(1, start);
      sim::RunResult r = bench.run(code);
      ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
      EXPECT_EQ(core.peek_value(kResult, 2), start + static_cast<uint32_t>(n));
      EXPECT_EQ(core.fsr(1), start);
      EXPECT_EQ(core.w(), 0xC3);
    }
  }
}

// Both indirect calls jump through PCL into a function elsewhere in
// program memory and come back behind their RCALL.
TEST_F(TraditionalSimTest, IndirectCallsReturnBehindTheirRcall) {
  struct Case {
    const char *pointer;
    uint32_t address; // of the pointer's first byte
    int32_t offset;
    bool banked, far;
    uint32_t target;
  };
  const Case cases[] = {
      {"p", kNear, 0, false, false, 0x2460},
      {"q", kFar, 2, true, true, 0x12340},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pointer);
    symbol_t *pointer = make_variable(c.pointer, c.banked ? FAR_RANGE : NEAR_RANGE);
    ocode *code = code_of({ikr_MOVLW(0x11), ikr_MOVWF(result, 0)});
    code = objAppend(code, okr_call_indirect(okr_file(pointer, c.offset, c.banked != 0), c.far, 1, "t.c"));
    code = objAppend(code, code_of({ikr_MOVWF(result, 1), ikr_opWF(INCF, result, 0, 1)}));
    sim::Core &core = bench.core();
    core.reset();
    core.load_words(c.target, {sim::encode(MOVLW, 0x42), sim::encode(RETURN, 0)});
    core.poke_value(c.address, c.far ? 3 : 2, c.target);
    core.set_bsr(0);
    sim::RunResult r = bench.run(code);
    ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
    EXPECT_EQ(core.peek(kResult), 0x12); // the code after the call ran once
    EXPECT_EQ(core.peek(kResult + 1), 0x42);
    EXPECT_TRUE(core.return_stack().empty());
  }
}

// Temporaries 0, 1 and 5 live across a call come back after it, however
// the callee changes the temporaries section.
TEST_F(TraditionalSimTest, LiveTemporariesComeBackAfterACall) {
  symbol_t *temps = tmp_get_sym();
  symbol_t *callee = make_variable("callee", NEAR_RANGE);
  bench.symbols().program["callee"] = 0x3000;
  bench.core().set_trap(0x3000, "callee", [](sim::Core &core, std::string &) {
    for (uint32_t i = 0; i < 8; ++i)
      core.poke(kTemps + i, static_cast<uint8_t>(0xE0 + i));
  });
  ocode *code = code_of({ikr_MOVLW(0x10), ikr_MOVWF(temps, 5), ikr_MOVLW(0x20), ikr_MOVWF(temps, 0),
                         ikr_MOVLW(0x30), ikr_MOVWF(temps, 1)});
  code = objAppend(code, objPushTemps(1, "t.c"));
  code = objAppend(code, okr_call_direct(okr_address(callee), 1, "t.c"));
  code = objAppend(code, objPopTemps(1, "t.c"));
  for (int32_t i : {0, 1, 5})
    code = objAppend(code, okrMovFFX(1, okr_file(temps, i, false), okr_file(result, i, false), 1, "t.c"));
  code = tmp_save_and_restore(code);
  sim::Core &core = bench.core();
  core.reset();
  core.set_fsr(1, 0x300);
  ASSERT_EQ(bench.run(code).stop, sim::Stop::Returned);
  EXPECT_EQ(core.peek(kResult + 0), 0x20);
  EXPECT_EQ(core.peek(kResult + 1), 0x30);
  EXPECT_EQ(core.peek(kResult + 5), 0x10);
  EXPECT_EQ(core.fsr(1), 0x300);
}


// Stack blocks land at FSR2 + offset, also when the block or its start
// lies in the next bank; FSR2 itself stays.
TEST_F(TraditionalSimTest, StackBlocksLandAtTheirFrameOffset) {
  struct Case {
    uint16_t frame;
    int32_t offset;
    std::vector<int32_t> bytes;
    bool multi_bank;
  };
  const std::vector<Case> cases = {
      {0x240, 0, {0x5A}, false},
      {0x240, 3, {0}, false},
      {0x240, 4, {0x12}, false},
      {0x240, 7, {0xFF}, false},
      {0x240, 2, {1, 0, 0xFF, 0x80}, false},
      {0x2FD, 1, {1, 2, 3, 0, 0xFF}, true},
      {0x2F0, 0x7F, {9, 8}, true},
      {0x2FE, 5, {0x33}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + "+" + std::to_string(c.offset));
    stack_multi_bank_flag = c.multi_bank ? 1 : 0;
    initializer_t *items = byte_initializers(c.bytes);
    sim::Core &core = bench.core();
    core.reset();
    for (uint32_t i = 0; i < 0x200; ++i)
      core.poke(c.frame + i, 0xAA);
    core.set_fsr(2, c.frame);
    core.set_fsr(1, static_cast<uint16_t>(c.frame + 0x180));
    ASSERT_EQ(bench.run(okrInitializeStackBlock(c.offset, items, 1, "t.c")).stop, sim::Stop::Returned);
    for (size_t i = 0; i < c.bytes.size(); ++i)
      EXPECT_EQ(core.peek(c.frame + c.offset + i), c.bytes[i] & 0xFF) << i;
    EXPECT_EQ(core.peek(c.frame + c.offset + c.bytes.size()), 0xAA);
    EXPECT_EQ(core.fsr(2), c.frame);
  }
}

// The address FSR2 + k of a frame byte, for locals and parameters, in a
// stack that may cross a bank boundary.
TEST_F(TraditionalSimTest, FrameAddressesCarryIntoTheHighByte) {
  struct Case {
    uint16_t frame;
    int32_t k;
    bool multi_bank;
  };
  const Case cases[] = {
      {0x2F0, 0, false}, {0x2F0, 5, false},   {0x2F0, -4, false}, {0x2FE, 5, true},
      {0x301, -3, true}, {0x380, -128, true}, {0x2FF, 127, true}, {0x301, 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + "+" + std::to_string(c.k));
    stack_multi_bank_flag = c.multi_bank ? 1 : 0;
    sim::Core &core = bench.core();
    core.reset();
    core.set_fsr(2, c.frame);
    core.set_status(sim::kC);
    ASSERT_EQ(bench.run(okrLoadStackSymAddress(c.k, okr_file(result, 0, false), 1, "t.c")).stop,
              sim::Stop::Returned);
    EXPECT_EQ(core.peek_value(kResult, 2), static_cast<uint32_t>(c.frame + c.k));
  }
}

} // namespace
