// The whole bench: a C source compiled, its object loaded and a function of
// it run: plain C functions and a function of in-line assembly.
#include <gtest/gtest.h>

#include "coff/coff.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// Compiles `text` and loads its object, which must hold code; false (with
// a failure) when any step fails.
bool s_compile_and_load(const TempDir &dir, ObjectBench &bench, const std::string &text) {
  Compilation c = compile_c(dir, "unit.c", text);
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_TRUE(c.wrote_object) << c.output;
  if (c.status != 0 || !c.wrote_object)
    return false;
  coff_file_t *object = coff_read(c.object_path);
  EXPECT_NE(object, nullptr);
  if (!object)
    return false;
  bool has_code = false;
  for (const coff_section_t &s : object->sections)
    has_code |= (s.header.s_flags & SCN_CODE) && s.header.s_size > 0;
  coff_free(object);
  EXPECT_TRUE(has_code);
  if (!has_code)
    return false;
  bench.load(c.object_path);
  return true;
}

TEST(SimBench, ACompiledFunctionRunsOnTheSimulator) {
  // Plain C units: a global of each width stored by a function, an element
  // of an array at a constant index, and a complement.
  struct unit {
    const char *text;
    const char *variable;
    int bytes;
    uint32_t before, expected;
  };
  const unit units[] = {
      {"unsigned char x;\nvoid f(void) { x = 5; }\n", "x", 1, 0xA5, 5},
      {"int x;\nvoid f(void) { x = 3; }\n", "x", 2, 0xA5A5, 3},
      {"int x;\nvoid f(void) { x = -1; }\n", "x", 2, 0, 0xFFFF},
      {"#pragma udata access fast\nnear unsigned char a[4];\n#pragma udata\nvoid f(void) { a[3] = 0xFF; }\n", "a",
       4, 0x04030201, 0xFF030201},
      {"int y[2];\nvoid f(void) { y[1] = 0; }\n", "y", 4, 0x44332211, 0x00002211},
      // A section pragma inside the body produces no code.
      {"unsigned char x;\nvoid f(void)\n{\n#pragma tmpdata\n    x = 9;\n}\n", "x", 1, 0, 9},
  };
  for (const unit &u : units) {
    SCOPED_TRACE(u.text);
    TempDir dir;
    ObjectBench bench(load_options_for(Mode::extended));
    if (!s_compile_and_load(dir, bench, u.text))
      continue;
    bench.set_global(u.variable, u.bytes, u.before);
    CallResult r = bench.call("f");
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
    EXPECT_EQ(bench.global(u.variable, u.bytes), u.expected);
  }
}

TEST(SimBench, CompiledAddressesIndirectionsAndComplementsRun) {
  TempDir dir;
  {
    ObjectBench bench;
    ASSERT_TRUE(s_compile_and_load(dir, bench, "int x, y;\nvoid f(void) { x = ~y; }\n"));
    bench.set_global("y", 2, 0x1234);
    ASSERT_TRUE(bench.call("f").ok());
    EXPECT_EQ(bench.global("x", 2), 0xEDCBu);
    EXPECT_EQ(bench.global("y", 2), 0x1234u);
  }
  {
    ObjectBench bench;
    ASSERT_TRUE(
        s_compile_and_load(dir, bench, "unsigned char c;\nunsigned char *p;\nvoid f(void) { p = &c; }\n"));
    ASSERT_TRUE(bench.call("f").ok());
    EXPECT_EQ(bench.global("p", 2), bench.loaded().address("c"));
  }
  {
    ObjectBench bench;
    ASSERT_TRUE(
        s_compile_and_load(dir, bench, "unsigned char c;\nunsigned char *p;\nvoid f(void) { *p = 0; }\n"));
    bench.set_global("c", 1, 0x5A);
    bench.set_global("p", 2, bench.loaded().address("c"));
    ASSERT_TRUE(bench.call("f").ok());
    EXPECT_EQ(bench.global("c", 1), 0u);
  }
}

TEST(SimBench, AFunctionOfInLineAssemblyRunsOnTheSimulator) {
  // The block stores 7 into x through FSR0 (INDF0 is access address 0xEF).
  TempDir dir;
  Compilation c =
      compile_c(dir, "asm.c",
                "unsigned char x;\n"
                "void f(void)\n{\n    _asm\n        lfsr 0, x\n        movlw 7\n        movwf 0xEF, 0\n"
                "    _endasm\n}\n");
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_TRUE(c.wrote_object);
  ObjectBench bench;
  bench.load(c.object_path);
  CallResult r = bench.call("f");
  ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
  EXPECT_EQ(bench.global("x", 1), 7u);
}

} // namespace
} // namespace sim
