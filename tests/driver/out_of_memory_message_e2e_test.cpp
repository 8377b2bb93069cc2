// Memory that runs out at the start of a compilation, outside the
// compilation proper as well as inside it: one message 101 naming the
// source once the command line named one, never an internal error.
#include <cstdio>
#include <string>
#include <vector>

#include "fail_allocation.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

TEST(OutOfMemoryMessage, OneMessage101AndNoInternalError) {
  if (fail_allocation_library().empty())
    GTEST_SKIP() << "no allocation-failure library in this build";
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    TempDir dir;
    TempDir work;
    dir.write("t.c", "int x;\nvoid main(void) { x = 1; }\n");
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = work.path();
    options.unset_env.push_back("KRC_INCLUDE");
    options.timeout_seconds = 60;
    int reported = 0, named = 0;
    // The first allocations: the command line, the work files, the
    // preprocessor's start and the first of the compilation.
    for (unsigned long at = 1; at <= 300; ++at) {
      SCOPED_TRACE(std::string(compiler) + ", allocation " + std::to_string(at));
      std::remove(dir.file("t.o").c_str()); // the object of a run before that succeeded
      RunResult r = run_program(bin_path(compiler), {"t.c", "-fo=t.o"},
                                failing_allocation(options, compiler, at));
      const std::string text = r.out + r.err;
      EXPECT_EQ(text.find("Internal compiler error"), std::string::npos) << text;
      const size_t first = text.find("Out of memory");
      if (first == std::string::npos)
        continue;
      ++reported;
      EXPECT_EQ(r.status, 1) << text;
      EXPECT_EQ(text.find("Out of memory", first + 1), std::string::npos) << text;
      EXPECT_NE(r.out.find("Fatal [101] -internal- Out of memory\n"), std::string::npos) << text;
      if (r.out.find(dir.file("t.c") + ":") == 0)
        ++named;
      EXPECT_FALSE(dir.exists("t.o"));
      EXPECT_EQ(dir_entries(work.path()), std::vector<std::string>{});
    }
    EXPECT_GT(reported, 0) << compiler;
    EXPECT_GT(named, 0) << compiler;
  }
}

} // namespace
