// Statements whose tree nests deeper than code generation can reduce: a
// left-nested chain keeps the parser's stack shallow, so the tree reaches
// translation whole. Such a statement is refused with 1511 before a walk
// of the tree can exhaust the program's stack, and leaves no object and no
// work file; one just under the limit still compiles.
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// `terms` copies of `term` joined by `glue`.
std::string s_chain(const std::string &term, const std::string &glue, int terms) {
  std::string s = term;
  for (int i = 1; i < terms; ++i)
    s += glue + term;
  return s;
}

// The unit with `statement` as the fourth line.
std::string s_unit(const std::string &statement) {
  return "int x, y;\nstruct s { struct s *n; int v; } *p;\nint f(void) {\n" + statement + "\nreturn 0; }\n";
}

struct deep_case {
  std::string name;
  std::string statement;
};

// Past the depth at which the walks crashed, and twice that.
std::vector<deep_case> s_deep_cases() {
  const int terms = 60000;
  return {
      {"a sum", "y = " + s_chain("x", "+", terms) + ";"},
      {"a sum of twice the terms", "y = " + s_chain("x", "+", 2 * terms) + ";"},
      {"a product", "y = " + s_chain("x", "*", terms) + ";"},
      {"a comma expression", "y = (" + s_chain("x", ",", terms) + ");"},
      {"a logical and", "y = " + s_chain("x", "&&", terms) + ";"},
      {"a member chain", "y = p" + s_chain("->n", "", terms) + "->v;"},
  };
}

TEST(DeepTreeEndToEnd, AStatementTooDeepToReduceIsRefusedWithoutLeavingFiles) {
  for (const deep_case &c : s_deep_cases()) {
    const std::string source = s_unit(c.statement);
    for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
      for (const char *optimize : {"", "-O-"}) {
        SCOPED_TRACE(c.name + ", " + compiler + " " + optimize);
        TempDir dir;
        dir.write("t.c", source);
        TempDir work;
        RunOptions options;
        options.cwd = dir.path();
        options.env["TMPDIR"] = work.path();
        std::vector<std::string> args = {"t.c", "-fo=t.o"};
        if (*optimize != '\0')
          args.push_back(optimize);
        RunResult r = run_program(bin_path(compiler), args, options);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, dir.file("t.c") + ":4:Error [1511] ran out of internal memory for temps\n");
        EXPECT_EQ(r.err, "");
        // The error file, as for every message; no object and no work file.
        EXPECT_EQ(dir_entries(dir.path()), (std::vector<std::string>{"t.c", "t.err"}));
        EXPECT_TRUE(has(dir.read("t.err"), "[1511]"));
        EXPECT_EQ(dir_entries(work.path()), std::vector<std::string>{});
      }
    }
  }
}

// x || x || ... of 8187 terms nests within two levels of the limit, and is
// the deepest chain of its kind that code generation reduces.
TEST(DeepTreeEndToEnd, AStatementJustUnderTheLimitStillCompiles) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's frames are several times larger than those of the
  // build that ships: its stack is not what the limit is chosen for.
  GTEST_SKIP() << "the limit is chosen for the frames of the build that ships";
#endif
  const std::string source = s_unit("y = " + s_chain("x", "||", 8187) + ";");
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    for (const char *optimize : {"", "-O-"}) {
      SCOPED_TRACE(std::string(compiler) + " " + optimize);
      TempDir dir;
      dir.write("t.c", source);
      RunOptions options;
      options.cwd = dir.path();
      std::vector<std::string> args = {"t.c", "-fo=t.o"};
      if (*optimize != '\0')
        args.push_back(optimize);
      RunResult r = run_program(bin_path(compiler), args, options);
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(dir.exists("t.o"));
    }
  }
}

} // namespace
