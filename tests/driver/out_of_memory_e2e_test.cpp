// Runs that run out of memory under a limit of the address space: a fatal
// error that names the file, a failing status, and none of the private or
// partial files left behind, at whatever step the memory ran out.
#include <algorithm>
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// A unit of `functions` small functions.
std::string s_many_functions(int functions) {
  std::string s;
  for (int i = 0; i < functions; ++i) {
    std::string n = std::to_string(i);
    s += "int g" + n + "; int f" + n + "(int a, int b) { int c = a + b * g" + n +
         "; if (c > 3) c -= a; return c + " + n + "; }\n";
  }
  return s;
}

// A text of `macros` definitions.
std::string s_many_macros(int macros) {
  std::string s;
  for (int i = 0; i < macros; ++i) {
    std::string n = std::to_string(i);
    s += "#define MACRO_NUMBER_" + n + " (a_rather_long_replacement_text_" + n + " + another_piece)\n";
  }
  return s + "int v = MACRO_NUMBER_5;\n";
}

struct limited_run {
  RunResult result;
  std::vector<std::string> left;      // the entries of the working directory after the run
  std::vector<std::string> work_left; // those of the temporary directory
  std::string source;                 // the source's full name
};

// Runs `program` under `megabytes` of address space, or `bytes` when given.
limited_run s_run_limited(const std::string &program, const std::string &text,
                          const std::vector<std::string> &args, unsigned long megabytes,
                          unsigned long bytes = 0) {
  TempDir dir;
  dir.write("t.c", text);
  TempDir work;
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = work.path();
  options.address_space_limit = bytes != 0 ? bytes : megabytes * 1024 * 1024;
  options.timeout_seconds = 120;
  limited_run run;
  run.result = run_program(bin_path(program), args, options);
  run.left = dir_entries(dir.path());
  run.work_left = dir_entries(work.path());
  run.source = dir.file("t.c");
  return run;
}

// What no run leaves, whatever it ended with: an uncaught exception, a
// private file in the working or the temporary directory.
void s_expect_clean_end(const limited_run &run) {
  EXPECT_EQ(run.result.err.find("terminate called"), std::string::npos) << run.result.err;
  for (const std::string &name : run.left)
    EXPECT_EQ(name.find(".krtmp"), std::string::npos) << name;
  EXPECT_EQ(run.work_left, std::vector<std::string>{});
}

TEST(OutOfMemoryEndToEnd, TheCompilersEndWithMessage101AndNoPrivateFiles) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  const std::string source = s_many_functions(400);
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    int out_of_memory = 0;
    for (unsigned long megabytes = 14; megabytes <= 40; megabytes += 2) {
      SCOPED_TRACE(std::string(compiler) + " under " + std::to_string(megabytes) + " MB");
      limited_run run = s_run_limited(compiler, source, {"t.c", "-fo=t.o"}, megabytes);
      s_expect_clean_end(run);
      if (run.result.status == 0) {
        EXPECT_TRUE(std::find(run.left.begin(), run.left.end(), "t.o") != run.left.end());
        continue;
      }
      EXPECT_TRUE(std::find(run.left.begin(), run.left.end(), "t.o") == run.left.end());
      // Memory runs out, not a consistency check: status 1 and one message
      // 101 that names the source, wherever the memory ran out.
      EXPECT_EQ(run.result.status, 1) << run.result.out << run.result.err;
      const std::string text = run.result.out + run.result.err;
      EXPECT_EQ(run.result.out.find(run.source + ":"), 0u) << text;
      EXPECT_EQ(text.find("Internal compiler error"), std::string::npos) << text;
      const size_t first = text.find("Out of memory");
      EXPECT_NE(first, std::string::npos) << text;
      if (first != std::string::npos) {
        EXPECT_EQ(text.find("Out of memory", first + 1), std::string::npos) << text;
      }
      if (has(run.result.out, "Fatal [101] -internal- Out of memory"))
        ++out_of_memory;
    }
    // Some limit is met in the middle of the compilation.
    EXPECT_GT(out_of_memory, 0) << compiler;
  }
}

TEST(OutOfMemoryEndToEnd, ThePreprocessorEndsWithMessage101AndNoPartialOutput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  limited_run run = s_run_limited("krcpp", s_many_macros(60000), {"t.c", "--error=t.err", "-o", "t.i"}, 16);
  s_expect_clean_end(run);
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(run.result.out.find(run.source + ":"), 0u) << run.result.out;
  EXPECT_TRUE(has(run.result.out, "Fatal [101] -internal- Out of memory")) << run.result.out;
  // The error file holds the message; the output stays private and goes.
  EXPECT_EQ(run.left, (std::vector<std::string>{"t.c", "t.err"}));
}

// Limits just above what the loader needs, where memory runs out before
// main or before the run time's emergency pool could be made: every
// exhaustion is message 101 (krcc: its own message, or its compiler's) and
// status 1, never the run time's abort.
TEST(OutOfMemoryEndToEnd, StartUpEndsWithTheMessageNeverAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  const std::string source = "int x;\nvoid main(void) { x = 1; }\n";
  // Below the program's own need: the loader's message, or the kernel's
  // end of an exec it could not map (a signal and no text at all).
  auto not_started = [](const limited_run &run) {
    const std::string text = run.result.out + run.result.err;
    return has(text, "error while loading shared libraries") || has(text, "cannot allocate TLS") ||
           (run.result.status > 128 && text.empty());
  };
  // The lowest limit (in steps of 16 KB) under which `program` starts.
  auto floor_of = [&](const char *program) {
    unsigned long low = 1ul << 20, high = 64ul << 20;
    while (high - low > (16ul << 10)) {
      unsigned long mid = (low + high) / 2;
      (not_started(s_run_limited(program, source, {"t.c"}, 0, mid)) ? low : high) = mid;
    }
    return high;
  };
  const unsigned long extended = floor_of("krcc-extended"), traditional = floor_of("krcc-traditional");
  for (const char *program : {"krcc", "krcc-extended", "krcc-traditional"}) {
    // krcc from its own need and from its compiler's.
    std::vector<unsigned long> starts;
    if (std::string(program) == "krcc")
      starts = {floor_of(program), std::max(extended, traditional)};
    else
      starts = {std::string(program) == "krcc-extended" ? extended : traditional};
    int failed = 0, named = 0;
    for (unsigned long start : starts)
      for (unsigned long limit = start; limit <= start + (1024ul << 10); limit += 48ul << 10) {
        SCOPED_TRACE(std::string(program) + " under " + std::to_string(limit >> 10) + " KB");
        limited_run run = s_run_limited(program, source, {"t.c"}, 0, limit);
        const std::string text = run.result.out + run.result.err;
        if (run.result.status == 0 || has(text, "error while loading shared libraries"))
          continue;
        s_expect_clean_end(run);
        ++failed;
        if (std::string(program) == "krcc")
          EXPECT_TRUE((run.result.status == 1 && has(run.result.err, "out of memory")) ||
                      (run.result.status == 3 && has(run.result.out, "Fatal [101] -internal- Out of memory\n")))
              << run.result.status << "\n"
              << text;
        else
          EXPECT_TRUE(run.result.status == 1 && has(run.result.out, "Fatal [101] -internal- Out of memory\n"))
              << run.result.status << "\n"
              << text;
        EXPECT_FALSE(has(text, "ended by signal")) << text;
        if (run.result.out.find(run.source + ":") == 0)
          ++named;
      }
    EXPECT_GT(failed, 0) << program << ": no limit was met at start-up";
    EXPECT_GT(named, 0) << program;
  }
}

} // namespace
