// Runs in which one allocation fails, at every step of a compilation in
// turn: the run either succeeds with the very output of an undisturbed run,
// or fails with a status of 1 to 3 and a message, leaving no object, no partial
// output and no private file. Never a crash, an abort or an exception that
// escapes.
#include <cstdio>
#include <string>
#include <vector>

#include "fail_allocation.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// A unit that reaches most steps: named data and ROM sections, an
// interrupt routine, structures, a switch, a static local, a function
// pointer, long arithmetic and a string.
const char *const kSource = R"(#pragma udata state_bank
struct reading { char channel; int value; long total; };
struct reading readings[4];
#pragma udata
#pragma romdata tables
const rom char scale[4] = {1, 2, 4, 8};
#pragma romdata
volatile unsigned char ticks;
char name[] = "probe";

#pragma interrupt on_tick
void on_tick(void) { ++ticks; }

static int weigh(int v, char k) {
    static int calls;
    ++calls;
    switch (k & 3) {
    case 0: return v;
    case 1: return v * scale[1];
    case 2: return v << 2;
    default: return -v + calls;
    }
}

int (*pick)(int, char) = weigh;

long sum(void) {
    long t = 0;
    char i;
    for (i = 0; i < 4; ++i) {
        readings[i].value = pick(i * 100, i);
        readings[i].total += (long)readings[i].value * 3000L;
        t += readings[i].total / (i + 1);
    }
    return t + name[0];
}

void main(void) {
    while (sum() != 7)
        if (ticks > 10)
            break;
}
)";

struct outcome {
  RunResult result;
  std::string output; // the output file's bytes, its time stamp zeroed; empty when none
  std::string errors; // the error file; empty when none
  std::vector<std::string> left;
  std::vector<std::string> work_left;
};

// A program run in `dir` (which holds t.c and nothing else afterwards)
// writing `output`, and what it left.
outcome s_run(const std::string &program, const std::vector<std::string> &args, const std::string &output,
              const TempDir &dir, const TempDir &work, const RunOptions &options) {
  outcome o;
  o.result = run_program(program, args, options);
  if (dir.exists(output)) {
    o.output = dir.read(output);
    // An object's time stamp.
    if (output.size() > 2 && output.substr(output.size() - 2) == ".o")
      for (size_t i = 4; i < 8 && i < o.output.size(); ++i)
        o.output[i] = '\0';
  }
  if (dir.exists("t.err"))
    o.errors = dir.read("t.err");
  o.left = dir_entries(dir.path());
  o.work_left = dir_entries(work.path());
  for (const std::string &name : o.left)
    if (name != "t.c")
      std::remove(dir.file(name).c_str());
  return o;
}

struct sweep_case {
  const char *what;
  const char *program;
  std::vector<std::string> args;
  const char *output;  // the file a successful run writes
  const char *failing; // the process whose allocations fail
  int worst_status;    // the highest status a failing run may end with
};

void s_sweep(const sweep_case &c) {
  if (fail_allocation_library().empty())
    GTEST_SKIP() << "no allocation-failure library in this build";
  TempDir dir;
  TempDir work;
  dir.write("t.c", kSource);
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = work.path();
  options.unset_env.push_back("KRC_INCLUDE");
  options.timeout_seconds = 60;
  const std::string program = bin_path(c.program);
  const outcome clean = s_run(program, c.args, c.output, dir, work, options);
  ASSERT_EQ(clean.result.status, 0) << clean.result.out << clean.result.err;
  ASSERT_FALSE(clean.output.empty());
  unsigned long total = count_allocations(program, c.args, c.failing, options);
  for (const std::string &name : dir_entries(dir.path()))
    if (name != "t.c")
      std::remove(dir.file(name).c_str());
  ASSERT_GT(total, 50u) << "the allocations of " << c.failing << " were not counted";

  size_t failed = 0;
  const std::vector<unsigned long> points = allocations_to_fail(total, 250, 350);
  for (unsigned long at : points) {
    SCOPED_TRACE(std::string(c.what) + ", allocation " + std::to_string(at) + " of " + std::to_string(total));
    outcome o = s_run(program, c.args, c.output, dir, work, failing_allocation(options, c.failing, at));
    const std::string text = o.result.out + o.result.err;
    EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
    EXPECT_EQ(o.work_left, std::vector<std::string>{}) << text;
    if (o.result.status == 0) {
      // A failure the run took in its stride changes nothing it writes.
      EXPECT_EQ(o.output, clean.output);
      EXPECT_EQ(o.errors, clean.errors);
      EXPECT_EQ(o.result.out, clean.result.out);
      EXPECT_EQ(o.left, clean.left);
      continue;
    }
    ++failed;
    EXPECT_TRUE(o.result.status >= 1 && o.result.status <= c.worst_status) << "status " << o.result.status << "\n"
                                                                           << text;
    EXPECT_NE(text, "") << "a failure without a message";
    EXPECT_TRUE(o.output.empty()) << "an output left by a failing run";
    for (const std::string &name : o.left)
      EXPECT_EQ(name.find(".krtmp"), std::string::npos) << name;
  }
  // Most allocations are needed: the failures were reached.
  EXPECT_GT(failed, points.size() / 2) << c.what;
}

TEST(AllocationFailureEndToEnd, KrccExtended) {
  s_sweep({"krcc-extended", "krcc-extended", {"t.c", "-fo=t.o"}, "t.o", "krcc-extended", 2});
}

TEST(AllocationFailureEndToEnd, KrccTraditional) {
  s_sweep({"krcc-traditional", "krcc-traditional", {"t.c", "-fo=t.o"}, "t.o", "krcc-traditional", 2});
}

TEST(AllocationFailureEndToEnd, KrcppUnderTheCompiler) {
  s_sweep({"krcpp under krcc-extended", "krcc-extended", {"t.c", "-fo=t.o"}, "t.o", "krcpp", 2});
}

TEST(AllocationFailureEndToEnd, Krcpp) {
  s_sweep({"krcpp", "krcpp", {"t.c", "--error=t.err", "-o", "t.i", "--define=LEVEL=3"}, "t.i", "krcpp", 1});
}

// The shell starts the compiler under its own program name, so that both
// count and fail the same allocations; a failing compiler makes it end
// with 3.
TEST(AllocationFailureEndToEnd, KrccShellAndCompiler) {
  s_sweep({"krcc", "krcc", {"t.c", "-fo=t.o"}, "t.o", "krcc", 3});
}

} // namespace
