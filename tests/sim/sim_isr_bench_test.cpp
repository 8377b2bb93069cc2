// A compiled interrupt service routine on the simulator: its save list and
// a saved section go onto the software stack in the pragma's order and come
// back, through the object file's relocations of the section's start and
// end. The loops that copy sections walk FSR0, which comes back even when
// the pragma names it in nosave=.
#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"
#include "sim_sfr.h"

namespace sim {
namespace {

TEST(SimInterruptBench, ACompiledRoutineSavesItsListAndPutsItBack) {
  TempDir dir;
  Compilation c = compile_c(dir, "isr.c",
                            "unsigned char a;\nunsigned int b;\n"
                            "#pragma udata scn\nunsigned char arr[10];\n#pragma udata\n"
                            "#pragma interrupt isr save=a, b, section(\"scn\")\n"
                            "void isr(void)\n{\n}\n");
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_TRUE(c.wrote_object);
  ObjectBench bench;
  bench.load(c.object_path);
  Core &core = bench.core();
  const uint16_t stack = 0x440;
  core.set_fsr(0, 0x123);
  core.set_fsr(1, stack);
  core.set_fsr(2, 0x430);
  bench.set_global("a", 1, 0x5A);
  bench.set_global("b", 2, 0xBEEF);
  uint32_t arr = bench.loaded().address("arr");
  for (uint32_t i = 0; i < 10; ++i)
    core.poke(arr + i, static_cast<uint8_t>(0xC0 + i));
  std::vector<uint8_t> before(Core::kDataSize);
  for (uint32_t x = 0; x < before.size(); ++x)
    before[x] = core.peek(x);

  core.set_pc(0x40); // the interrupted code, never run
  ASSERT_TRUE(core.enter_interrupt(bench.loaded().address("isr"), true));
  for (int n = 0; n < 1000 && !core.return_stack().empty(); ++n)
    ASSERT_EQ(core.step().stop, Stop::Running);
  ASSERT_TRUE(core.return_stack().empty());
  EXPECT_EQ(core.pc(), 0x40u);

  // Everything outside the free stack is as it was.
  for (uint32_t x = 0; x < before.size(); ++x) {
    if (x <= stack || x > stack + 0x40) {
      ASSERT_EQ(core.peek(x), before[x]) << "data address 0x" << std::hex << x;
    }
  }
  // The saved bytes above the stack top, in push order: FSR2H (the stack
  // is in one bank), FSR0 (the copy pointer), a, b, the section.
  std::vector<uint8_t> pushed;
  for (uint32_t i = 1; i <= 16; ++i)
    pushed.push_back(core.peek(stack + i));
  EXPECT_EQ(pushed, (std::vector<uint8_t>{0x04, 0x23, 0x01, 0x5A, 0xEF, 0xBE, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5,
                                          0xC6, 0xC7, 0xC8, 0xC9}));
}

// A routine whose save list holds a section (named, or the temporaries that
// a call makes it save) copies it through FSR0, so FSR0 comes back as the
// interrupted code left it whatever nosave= says; in both builds.
TEST(SimInterruptBench, TheSectionLoopsPutFsr0BackUnderNosave) {
  const std::string globals = "unsigned char a;\n#pragma udata mysec\nunsigned char arr[6];\n"
                              "#pragma udata\nvoid work(void) { a++; }\n";
  struct pragma_case {
    std::string pragma;
    const char *body;
    bool high;
  };
  const std::vector<pragma_case> cases = {
      {"interrupt isr save=section(\"mysec\") nosave=FSR0", "a = 3;", true},
      {"interrupt isr save=section(\".tmpdata\") nosave=FSR0", "a = 3;", true},
      {"interruptlow isr nosave=FSR0", "work();", false},
      {"interrupt isr save=a, section(\"mysec\") nosave=FSR0L", "work(); arr[1] = a;", true},
  };
  for (Mode mode : {Mode::extended, Mode::traditional})
    for (const pragma_case &pc : cases) {
      SCOPED_TRACE(pc.pragma + " by " + compiler_of(mode));
      TempDir dir;
      Compilation c = compile_c(dir, "isr.c",
                                globals + "#pragma " + pc.pragma + "\nvoid isr(void)\n{\n    " + pc.body +
                                    "\n}\n",
                                {}, mode);
      ASSERT_EQ(c.status, 0) << c.output;
      ASSERT_TRUE(c.wrote_object);
      ObjectBench bench(load_options_for(mode), 1, mode);
      bench.load(c.object_path);
      Core &core = bench.core();
      core.set_fsr(0, 0x2C5);
      core.set_fsr(1, 0x440);
      core.set_fsr(2, 0x430);
      core.set_pc(0x40);
      ASSERT_TRUE(core.enter_interrupt(bench.loaded().address("isr"), pc.high));
      for (int n = 0; n < 5000 && !core.return_stack().empty(); ++n)
        ASSERT_EQ(core.step().stop, Stop::Running);
      ASSERT_TRUE(core.return_stack().empty());
      EXPECT_EQ(core.fsr(0), 0x2C5);
      EXPECT_EQ(core.fsr(1), 0x440);
      EXPECT_EQ(core.fsr(2), 0x430);
    }
}

} // namespace
} // namespace sim
