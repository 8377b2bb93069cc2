// The whole bench: a C source compiled, its object loaded and a function of
// it run (a plain C function only once the compiler writes its code).
#include <gtest/gtest.h>

#include "coff/coff.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

TEST(SimBench, ACompiledFunctionRunsOnTheSimulator) {
  TempDir dir;
  Compilation c = compile_c(dir, "store.c", "unsigned char x;\nvoid store(void) { x = 5; }\n");
  if (c.not_built) GTEST_SKIP() << "the code generator does not cover this source yet";
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_TRUE(c.wrote_object);
  coff_file_t *object = coff_read(c.object_path);
  ASSERT_NE(object, nullptr);
  bool has_code = false;
  for (const coff_section_t &s : object->sections)
    has_code |= (s.header.s_flags & SCN_CODE) && s.header.s_size > 0;
  coff_free(object);
  // A compilation that succeeds has written the function's code.
  ASSERT_TRUE(has_code);
  ObjectBench bench;
  bench.load(c.object_path);
  CallResult r = bench.call("store");
  ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
  EXPECT_EQ(bench.global("x", 1), 5u);
}

TEST(SimBench, AFunctionOfInLineAssemblyRunsOnTheSimulator) {
  // The block stores 7 into x through FSR0 (INDF0 is access address 0xEF).
  TempDir dir;
  Compilation c = compile_c(dir, "asm.c",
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

}  // namespace
}  // namespace sim
