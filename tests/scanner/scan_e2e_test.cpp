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

// A guarded header included thousands of times leaves three markers and an
// empty line for each include; the lines after them keep their numbers.
TEST(ScanEndToEnd, ManyIncludesOfAGuardedHeaderKeepTheLines) {
  std::string source;
  for (int i = 0; i < 3000; ++i)
    source += "#include \"h.h\"\n";
  source += "char c = '\\e';\n";
  Compilation c(source, "#ifndef H\n#define H\nchar d = '\\q';\n#endif\n");
  EXPECT_EQ(c.result.status, 2) << c.result.out;
  EXPECT_NE(c.result.out.find("h.h:3:Error [1103] unknown escape sequence '\\q'"), std::string::npos)
      << c.result.out;
  EXPECT_NE(c.result.out.find("t.c:3001:Error [1103] unknown escape sequence '\\e'"), std::string::npos)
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

// A token longer than the compiler's scanner buffer stops the compiler at
// once: the message names the file and line where the token starts, and the
// stop leaves no private work file, neither the preprocessed text in the
// temporary directory nor the error file being written beside the source.
TEST(ScanEndToEnd, ATokenOverTheBufferStopsWithoutLeavingWorkFiles) {
  const std::string filler = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i)
      text += "int v" + std::to_string(i) + ";\n";
    return text;
  }();
  struct Case {
    const char *what;
    std::string source;
    int line;
  };
  const Case cases[] = {
      // The preprocessor leaves a quote of a macro alone; the compiler then
      // reads a character constant up to the next quote.
      {"quote from a macro", "#define Q '\nint a;\nchar c = Q;\n" + filler + "char d = Q;\n", 3},
      // A comment at the start of a line, then blanks the scanner reads
      // as the start of a directive.
      {"blanks after a comment", "int a;\n/**/" + std::string(20000, ' ') + "int b;\n", 2},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      TempDir dir;
      std::string path = fs::canonical(dir.path()).string();
      dir.write("t.c", c.source);
      fs::create_directory(path + "/tmp");
      RunOptions options;
      options.cwd = path;
      options.env["TMPDIR"] = path + "/tmp";
      options.unset_env.push_back("KRC_INCLUDE");
      RunResult r = run_program(bin_path(compiler), {"t.c"}, options);
      std::string what = std::string(compiler) + ", " + c.what;
      EXPECT_EQ(r.status, 2) << what << "\n" << r.out << r.err;
      EXPECT_EQ(r.err, path + "/t.c:" + std::to_string(c.line) +
                           ":Error: input buffer overflow, can't enlarge buffer because scanner uses REJECT\n")
          << what;
      EXPECT_EQ(dir_entries(path + "/tmp"), std::vector<std::string>{}) << what;
      // The stop's message goes to the standard error alone: the error
      // file, opened at the start, is left empty; no private file and no
      // object remain.
      EXPECT_EQ(dir_entries(path), (std::vector<std::string>{"t.c", "t.err", "tmp"})) << what;
      EXPECT_EQ(dir.read("t.err"), "") << what;
    }
}

} // namespace
