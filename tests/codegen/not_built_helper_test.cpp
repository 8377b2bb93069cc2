// The test helper that recognises the stop of a unit the code generator
// does not cover yet: it accepts that stop alone and restores the output a
// clean compilation would have written.
#include <string>

#include "not_built.h"
#include "gtest/gtest.h"

namespace {

const char *const kStop =
    "/w/t.c:4:Fatal [100] -internal- code generation for rule 65 (stmt: wregZE) is not built yet\n";

TEST(NotBuiltHelper, AcceptsOnlyTheStopAlone) {
  struct Case {
    RunResult run;
    bool stopped;
  } cases[] = {
      {{1, kStop, ""}, true},
      {{1, "/w/t.c:1:Warning [2066] type qualifier mismatch in assignment\n" + std::string(kStop), ""},
       true},
      // A piece that is built now no longer counts.
      {{1, "/w/t.c:2:Fatal [100] -internal- interrupt context saving is not built yet\n", ""}, false},
      {{1,
        "/w/t.c:2:Fatal [100] -internal- instruction selection for the statement's operators is "
        "not built yet\n",
        ""},
       true},
      // Another status, another error, a second stop, an internal error.
      {{2, kStop, ""}, false},
      {{0, "", ""}, false},
      {{1, "/w/t.c:1:Error [1100] syntax error\n" + std::string(kStop), ""}, false},
      {{1, std::string(kStop) + kStop, ""}, false},
      {{1, kStop, "Internal compiler error: x\n"}, false},
      // Other fatal diagnostics of number 100 are no such stop.
      {{1, "/w/t.c:4:Fatal [100] -internal- unable to reduce tree:\n", ""}, false},
      {{1, "/w/t.c:4:Fatal [100] -internal- code generation for rule (x) is not built yet\n", ""},
       false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(stopped_not_built(c.run), c.stopped) << c.run.out << c.run.err;
    EXPECT_EQ(compiled_or_not_built(c.run), c.stopped || c.run.status == 0) << c.run.out;
  }
  // The shell reports the failed compiler with status 3.
  RunResult shell{3, kStop, ""};
  EXPECT_FALSE(stopped_not_built(shell));
  EXPECT_TRUE(stopped_not_built(shell, 3));
}

TEST(NotBuiltHelper, RemovesTheStopAndItsErrorFromTheOutput) {
  RunResult stopped{1, "Errors:    0\n" + std::string(kStop) + "Errors:    1\nWarnings:  2\n", ""};
  EXPECT_EQ(without_not_built(stopped), "Errors:    0\nErrors:    0\nWarnings:  2\n");
  // A run that is not that stop alone keeps its output.
  RunResult failed{1, "/w/t.c:1:Error [1100] syntax error\n" + std::string(kStop), ""};
  EXPECT_EQ(without_not_built(failed), failed.out);
}

} // namespace
