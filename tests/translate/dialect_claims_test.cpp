// The claims of the dialect page that a compile shows, checked against both
// compilers: the messages of pointers to void with other qualifiers, of a
// call of an undeclared name and of initialised locals under -scs and -sco,
// long long, the sizes of pointers under -ml, and the records of -sa; and
// the values that need the bench: the corpus program of character
// constants and one-bit fields under the option sets the corpus does not
// run, and the initialised locals of -scs and -sco.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coff/coff.h"
#include "compile_run.h"
#include "device/reloct.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace {

const char *const kBoth[] = {"krcc-extended", "krcc-traditional"};

struct Claim {
  const char *what;
  std::vector<std::string> options;
  std::string text;
  std::vector<int> numbers; // every diagnostic of the run, a number as often as it is posted
  int status;
};

// Compiles each case by `compiler` and compares its diagnostics and status.
void s_check(const std::vector<Claim> &claims, const std::string &compiler) {
  for (const Claim &c : claims) {
    SCOPED_TRACE(compiler + " " + joined(c.options) + ": " + c.what);
    TempDir dir;
    RunResult r = compile_in(dir, c.text, c.options, compiler);
    std::map<int, int> expected;
    for (int number : c.numbers)
      ++expected[number];
    size_t found = 0;
    for (size_t at = r.out.find('['); at != std::string::npos; at = r.out.find('[', at + 1))
      ++found;
    EXPECT_EQ(found, c.numbers.size()) << r.out;
    for (const auto &[number, times] : expected)
      EXPECT_EQ(count_message(r.out, number), times) << number << "\n" << r.out;
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
  }
}

const char *const kPointers = "void *vp;\nconst void *cvp;\nvolatile void *vvp;\nlong *lp;\n"
                              "const long *clp;\nvolatile long *vlp;\n"
                              "void takev(void *p);\nvoid takevv(volatile void *p);\n";

TEST(DialectClaims, APointerToVoidAndAnotherMustAgreeInTheirQualifiersInAnAssignment) {
  std::string p = kPointers;
  std::vector<Claim> claims = {
      {"assignments of another volatile",
       {},
       p + "void f(void) { vlp = vp; lp = vvp; vvp = lp; vp = vlp; }\n",
       {1131, 1131, 1131, 1131},
       4},
      {"assignments of another const",
       {},
       p + "void f(void) { clp = vp; lp = cvp; cvp = lp; vp = clp; }\n",
       {1131, 1131, 1131, 1131},
       4},
      {"a local assigned", {}, p + "void f(void)\n{\n    volatile long *q;\n    q = vp;\n}\n", {1131}, 1},
      {"assignments of equal qualifiers",
       {},
       p + "void f(void) { vvp = vlp; cvp = clp; vp = lp; lp = vp; }\n",
       {},
       0},
      {"casts",
       {},
       p + "void f(void) { vlp = (volatile long *)vp; vp = (void *)vlp; clp = (const long *)vp; }\n",
       {},
       0},
      {"an initializer of another volatile", {}, p + "void f(void) { volatile long *q = vp; }\n", {2054}, 0},
      {"an initializer of another const", {}, p + "void f(void) { const long *q = vp; long *r = cvp; }\n", {}, 0},
      {"a static initializer", {}, p + "volatile void *w = &lp;\n", {2054}, 0},
      {"an argument", {}, p + "void f(void) { takev(vlp); takevv(lp); }\n", {2054, 2054}, 0},
      {"a return value", {}, p + "volatile long *f(void) { return vp; }\n", {2054}, 0},
      {"arguments and a return value of another const",
       {},
       p + "void takecv(const void *p);\nvoid f(void) { takev(clp); takecv(lp); }\n"
           "const long *g(void) { return vp; }\n",
       {2054, 2054, 2054},
       0},
      {"casts in an initializer, an argument and a return",
       {},
       p + "void f(void) { volatile long *q = (volatile long *)vp; takev((void *)vlp); }\n"
           "volatile long *g(void) { return (volatile long *)vp; }\n",
       {},
       0},
  };
  for (const char *compiler : kBoth)
    s_check(claims, compiler);
}

TEST(DialectClaims, ACallOfAnUndeclaredNameWarnsAndDeclaresAFunctionReturningInt) {
  std::vector<Claim> claims = {
      {"a call", {}, "void f(void)\n{\n    g(1);\n}\n", {2058}, 0},
      {"a later definition returning int",
       {},
       "void f(void)\n{\n    g(1);\n}\nint g(int a) { return a; }\n",
       {2058},
       0},
      {"a later definition of another type",
       {},
       "void f(void)\n{\n    g(1);\n}\nlong g(int a) { return a; }\n",
       {2058, 1109},
       1},
      {"a prototype first", {}, "int g(int);\nvoid f(void)\n{\n    g(1);\n}\n", {}, 0},
  };
  for (const char *compiler : kBoth)
    s_check(claims, compiler);
}

TEST(DialectClaims, TheTypesTakeTheirSizesAndLongLongIsLong) {
  std::vector<Claim> claims = {
      {"sizes and suffixes",
       {},
       "long long a = 5LL;\nunsigned long long b = 7ULL;\nlong long int c = 1ll;\n"
       "char check[sizeof a == 4 && sizeof b == 4 && sizeof(long long) == sizeof(long) && sizeof 1uLL == 4 &&"
       " -1LL < 0 && 0xFFFFFFFFull > 0 ? 1 : -1];\n",
       {},
       0},
      {"sizes",
       {},
       "char check[sizeof(char) == 1 && sizeof(short) == 2 && sizeof(int) == 2 && sizeof(short long) == 3 &&"
       " sizeof(long) == 4 && sizeof(float) == 4 && sizeof(double) == 4 && sizeof(long double) == 4 ? 1 : -1];\n",
       {},
       0},
  };
  for (const char *compiler : kBoth)
    s_check(claims, compiler);
}

TEST(DialectClaims, TheLargeModelWidensPointersToProgramMemory) {
  // The array sizes: under -ms, then under -ml.
  auto sizes = [](int small, int large) {
    return "#ifdef __LARGE__\n#define S " + std::to_string(large) + "\n#else\n#define S " +
           std::to_string(small) + "\n#endif\n";
  };
  std::string checks =
      "rom const char table[4];\n"
      "char a[sizeof(const rom char *) == S ? 1 : -1];\n"
      "char b[sizeof(void (*)(void)) == S ? 1 : -1];\n"
      "char c[sizeof(&\"text\"[0]) == S ? 1 : -1];\n"
      "char d[sizeof(&table[0]) == S ? 1 : -1];\n"
      "char e[sizeof(char *) == 2 && sizeof(void *) == 2 ? 1 : -1];\n"
      "char f[sizeof(const far rom char *) == 3 && sizeof(const near rom char *) == 2 ? 1 : -1];\n";
  std::vector<Claim> claims = {
      {"the default", {}, sizes(2, 3) + checks + "#ifndef __SMALL__\n#error\n#endif\n", {}, 0},
      {"-ms", {"-ms"}, sizes(2, 3) + checks + "#ifndef __SMALL__\n#error\n#endif\n", {}, 0},
      {"-ml", {"-ml"}, sizes(2, 3) + checks + "#ifndef __LARGE__\n#error\n#endif\n", {}, 0},
      // The check has teeth: -ml with the small sizes refuses the arrays.
      {"-ml against the small sizes", {"-ml"}, sizes(3, 2) + checks, {1516, 1516, 1516, 1516}, 4},
  };
  for (const char *compiler : kBoth)
    s_check(claims, compiler);
}

const char *const kLocals = "int f(int a)\n{\n    int n = 5;\n    int m = a + 1;\n    auto int k = a;\n"
                            "    n++;\n    return n + m + k;\n}\n";

TEST(DialectClaims, AnInitialisedLocalUnderScsMustBeConstant) {
  s_check({{"-sca", {"-sca"}, kLocals, {}, 0},
           {"-scs", {"-scs"}, kLocals, {1214}, 1},
           {"-sco", {"-sco"}, kLocals, {}, 0}},
          "krcc-traditional");
  s_check({{"-scs", {"-scs"}, kLocals, {2026}, 0}, {"-sco", {"-sco"}, kLocals, {2025}, 0}}, "krcc-extended");
}

// main's 16-bit result on the bench, or -1 with a failure added.
long s_main_value(const std::string &name, const std::string &text, const std::vector<std::string> &options,
                  sim::Mode mode) {
  SCOPED_TRACE(name + " {" + joined(options) + "} by " + sim::compiler_of(mode));
  TempDir dir;
  sim::Compilation c = sim::compile_c(dir, name, text, options, mode);
  EXPECT_EQ(c.status, 0) << c.output;
  if (c.status != 0 || !c.wrote_object)
    return -1;
  sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
  bench.load(c.object_path);
  sim::CallResult r = bench.call("main", {}, 2, 2000000);
  EXPECT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.problem;
  return r.ok() ? static_cast<long>(r.value) : -1;
}

// A local initialised with a constant takes it at each call, except a
// static one under -scs, which takes it once and keeps what the calls
// leave; -sco sets an overlay local at each entry, from any expression.
TEST(DialectClaims, AStaticLocalUnderScsTakesItsValueOnce) {
  const char *text = "int counted(int a)\n{\n    int n = 5;\n    n += a;\n    return n;\n}\n"
                     "int entered(int a)\n{\n    auto int n = a;\n    n++;\n    return n;\n}\n"
                     "int main(void)\n{\n    int x, y;\n    x = counted(1);\n    y = counted(2);\n"
                     "    return x * 256 + y * 16 + entered(3);\n}\n";
  EXPECT_EQ(s_main_value("locals.c", text, {"-sca"}, sim::Mode::traditional), 0x674);
  EXPECT_EQ(s_main_value("locals.c", text, {"-scs"}, sim::Mode::traditional), 0x684);
  EXPECT_EQ(s_main_value("locals.c", text, {"-sco"}, sim::Mode::traditional), 0x674);
  // krcc-extended ignores -scs: its locals stay auto.
  EXPECT_EQ(s_main_value("locals.c", text, {"-scs"}, sim::Mode::extended), 0x674);
  const char *overlay =
      "int entered(int a)\n{\n    int n = a * 2;\n    n++;\n    return n;\n}\n"
      "int main(void)\n{\n    int x;\n    x = entered(1);\n    return x * 16 + entered(3);\n}\n";
  EXPECT_EQ(s_main_value("overlay.c", overlay, {"-sco"}, sim::Mode::traditional), 0x37);
}

// The corpus program of the page's values finds out -k and -Oi+ for itself:
// here it runs under the sets the corpus runner leaves out.
TEST(DialectClaims, TheValuesOfCharacterConstantsAndOneBitFieldsHoldUnderOiAndK) {
  std::string text = read_file(fixture_dir() + "/programs/corpus/dialectvalues.c");
  ASSERT_FALSE(text.empty());
  const std::vector<std::vector<std::string>> sets = {{"-Oi+"}, {"-Oi+", "-k"}, {"-Oi+", "-O-"}, {"-k"}};
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional})
    for (const std::vector<std::string> &options : sets)
      EXPECT_EQ(s_main_value("dialectvalues.c", text, options, mode), 0) << "the first failed check";
}

// The stack-usage records of -sa by type in the object file.
std::map<int, int> s_stack_records(const std::string &path) {
  std::map<int, int> out;
  coff_file_t *object = coff_read(path);
  if (object == nullptr)
    return out;
  for (const coff_section_t &s : object->sections)
    for (const auto &r : s.relocs)
      if (r.r_type == RELOCT_STACK_USAGE || r.r_type == RELOCT_STACK_TAILJUMP)
        ++out[r.r_type];
  coff_free(object);
  return out;
}

TEST(DialectClaims, SaWritesStackUsageRecordsInKrccExtendedOnly) {
  const char *text = "void h(unsigned char a);\nvoid h0(void);\nvoid (*fp)(void);\n"
                     "void pushes(void)\n{\n    h(1);\n    h(2);\n}\n"
                     "void tail(void)\n{\n    h0();\n}\n";
  TempDir dir;
  RunResult with = compile_in(dir, text, {"-sa", "-fo=with.o"});
  EXPECT_EQ(with.status, 0) << with.out;
  EXPECT_EQ(with.out, "");
  std::map<int, int> records = s_stack_records(dir.file("with.o"));
  // Each call of pushes: the argument pushed, the call, the release; tail's
  // call becomes a jump.
  EXPECT_EQ(records[RELOCT_STACK_USAGE], 6);
  EXPECT_EQ(records[RELOCT_STACK_TAILJUMP], 1);
  RunResult without = compile_in(dir, text, {"-fo=without.o"});
  EXPECT_EQ(without.status, 0) << without.out;
  EXPECT_TRUE(s_stack_records(dir.file("without.o")).empty());
  // A call through a function pointer has no record and warns.
  RunResult pointer = compile_in(dir, std::string(text) + "void through(void)\n{\n    fp();\n    fp();\n}\n",
                                 {"-sa"});
  EXPECT_EQ(pointer.status, 0) << pointer.out;
  EXPECT_EQ(count_message(pointer.out, 2107), 2) << pointer.out;
  RunResult refused = compile_in(dir, text, {"-sa"}, "krcc-traditional");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE((refused.out + refused.err).find("-sa:  unknown option"), std::string::npos)
      << refused.out << refused.err;
}

} // namespace
