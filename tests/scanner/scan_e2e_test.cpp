// The scanner inside krcc-extended: line markers from krcpp carry the file
// and line of every token into the diagnostics, and in-line assembly scans.
#include <filesystem>
#include <gtest/gtest.h>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// Runs krcc-extended on `source` (t.c) beside `header` (h.h) in a fresh directory.
struct Compilation {
  TempDir dir;
  std::string path;
  RunResult result;

  Compilation(const std::string &source, const std::string &header = "") {
    path = fs::canonical(dir.path()).string();
    dir.write("t.c", source);
    dir.write("h.h", header);
    RunOptions options;
    options.cwd = path;
    options.unset_env.push_back("KRC_INCLUDE");
    result = run_program(bin_path("krcc-extended"), {"t.c"}, options);
  }
};

TEST(ScanEndToEnd, DiagnosticsNameTheLineOfEachFile) {
  Compilation c("int x;\n#include \"h.h\"\n\n/* a comment */ char c = '\\e';\n", "char d;\nchar e = '\\q';\n");
  EXPECT_EQ(c.result.status, 2) << c.result.out;
  EXPECT_NE(c.result.out.find("h.h:2:Error [1103] unknown escape sequence '\\q'"), std::string::npos)
      << c.result.out;
  EXPECT_NE(c.result.out.find("t.c:4:Error [1103] unknown escape sequence '\\e'"), std::string::npos)
      << c.result.out;
}

TEST(ScanEndToEnd, InlineAssemblyWithLabelsAndMnemonicsScans) {
  Compilation c("void f(void)\n{\n  _asm\n  top: movlw 1\n  GOTO top\n  _endasm\n}\n");
  EXPECT_EQ(c.result.status, 0) << c.result.out;
  EXPECT_EQ(c.result.out.find("Error"), std::string::npos) << c.result.out;
}

TEST(ScanEndToEnd, AHeadersAssemblyBlockCompilesAndItsErrorsNameTheHeader) {
  Compilation c("#include \"h.h\"\nvoid g(void) { }\n",
                "void f(void)\n{\n  _asm\n  top: movlw 1\n  _endasm\n}\n");
  EXPECT_EQ(c.result.status, 0) << c.result.out;
  EXPECT_EQ(c.result.out.find("Error"), std::string::npos) << c.result.out;
  Compilation bad("#include \"h.h\"\nvoid g(void) { }\n",
                  "void f(void)\n{\n  _asm\n  top: bogus 1\n  _endasm\n}\n");
  EXPECT_EQ(bad.result.status, 1) << bad.result.out;
  EXPECT_EQ(bad.result.out.rfind(bad.path + "/h.h:4:Error [1100] syntax error\n", 0), 0u) << bad.result.out;
}

} // namespace
