// The compile step of the bench: the compiler runs on a source in a scratch
// directory and its status, diagnostics and object file come back.
#include <gtest/gtest.h>

#include "sim_compile.h"

namespace sim {
namespace {

TEST(SimCompile, DiagnosticsOfAFailedCompilationComeBack) {
  TempDir dir;
  Compilation c = compile_c(dir, "bad.c", "int f(void) { return 1 +; }\n");
  EXPECT_NE(c.status, 0);
  EXPECT_NE(c.output.find("bad.c"), std::string::npos) << c.output;
  EXPECT_FALSE(c.wrote_object);
}

TEST(SimCompile, AValidSourceCompiles) {
  TempDir dir;
  Compilation c = compile_c(dir, "good.c", "unsigned char x;\nvoid f(void) { x = 1; }\n");
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_TRUE(c.wrote_object);
}

} // namespace
} // namespace sim
