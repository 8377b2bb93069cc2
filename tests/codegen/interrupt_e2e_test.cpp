// Interrupt service routines through the whole compiler: the routine gets
// its code and object file, and the messages about its nosave= list name
// the routine's declaration.
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// Compiles `text` as t.c in a fresh directory with the extra arguments;
// `wrote` tells whether the object file t.o was written.
RunResult s_compile(const std::string &text, std::vector<std::string> args, bool *wrote) {
  TempDir dir;
  dir.write("t.c", text);
  args.push_back("t.c");
  args.push_back("-fo=t.o");
  RunOptions options;
  options.cwd = dir.path();
  RunResult r = run_program(bin_path("krcc-extended"), args, options);
  *wrote = dir.read("t.o").size() > 0;
  return r;
}

// The lines of a text that contain `part`.
std::vector<std::string> s_lines_with(const std::string &text, const std::string &part) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos)
      found.push_back(line);
  return found;
}

TEST(InterruptEndToEnd, RoutinesOfBothPrioritiesAreCompiled) {
  for (const char *pragma : {"interrupt", "interruptlow"}) {
    SCOPED_TRACE(pragma);
    bool wrote = false;
    RunResult r = s_compile(std::string("unsigned int counter;\n#pragma ") + pragma +
                                " isr save=counter\nvoid isr(void)\n{\n}\n",
                            {}, &wrote);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(wrote);
  }
}

TEST(InterruptEndToEnd, NosaveOfTheMinimalContextIsReportedAtTheRoutinesDeclaration) {
  const std::string text =
      "char x;\nvoid isr(void);\n#pragma interruptlow isr nosave=WREG, STATUS\n\nvoid isr(void)\n{\n}\n";
  bool wrote = false;
  RunResult r = s_compile(text, {"-w3"}, &wrote);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::string> lines = s_lines_with(r.out, "[3002]");
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_NE(lines[0].find("t.c:2:Message [3002] nosave= location 'STATUS' is part of the minimal "
                          "automatic, but will not be saved"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("t.c:2:Message [3002] nosave= location 'WREG'"), std::string::npos) << lines[1];
  // At the default level the messages are not shown.
  r = s_compile(text, {}, &wrote);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(s_lines_with(r.out, "[3002]").empty()) << r.out;
}

} // namespace
