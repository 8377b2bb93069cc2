// End-to-end tests of the compilers' work files with the real krcpp: the
// preprocessed file and the preprocessor's diagnostics are private to each
// run, so runs at once never meet, and the user's files of those names and
// an unwritable working directory do not matter.
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh directory with a temporary directory of its own for the runs.
struct Workspace {
  TempDir dir;
  std::string tmp = dir.file("tmp");
  Workspace() { fs::create_directory(tmp); }

  RunOptions options(const std::string &cwd = "") const {
    RunOptions o;
    o.cwd = cwd.empty() ? dir.path() : cwd;
    o.env["TMPDIR"] = tmp;
    o.unset_env.push_back("KRC_INCLUDE");
    return o;
  }
  RunResult compile(const std::vector<std::string> &args, const std::string &compiler = "krcc-extended") const {
    return run_program(bin_path(compiler), args, options());
  }
  RunResult shell(const std::string &script) const {
    return run_program("/bin/sh", {"-c", script, bin_path("krcc-extended")}, options());
  }
};

// An object file's bytes with the time stamp of its header masked.
std::string object_bytes(const std::string &path) {
  std::string bytes = read_file(path);
  if (bytes.size() >= 8)
    bytes.replace(4, 4, "....");
  return bytes;
}

const char *const SOURCE_A = "int a_only;\nvoid fa(void) { a_only = 1; }\n";
const char *const SOURCE_B = "int b_only[4];\nint fb(int i) { return b_only[i] + 7; }\n";

} // namespace

// Two sources of the same base name compiled at once, many times over: each
// object holds its own code, the same bytes as a compilation alone.
TEST(PrivateWorkFiles, SameNamedSourcesCompiledAtOnceKeepTheirOwnCode) {
  Workspace w;
  fs::create_directories(w.dir.file("a"));
  fs::create_directories(w.dir.file("b"));
  w.dir.write("a/main.c", SOURCE_A);
  w.dir.write("b/main.c", SOURCE_B);
  // The object's name goes into its section names: every object is "a.o"
  // or "b.o", in a directory of its round.
  fs::create_directories(w.dir.file("ref"));
  ASSERT_EQ(w.compile({"a/main.c", "-fo=ref/a.o"}).status, 0);
  ASSERT_EQ(w.compile({"b/main.c", "-fo=ref/b.o"}).status, 0);
  std::string ra = object_bytes(w.dir.file("ref/a.o")), rb = object_bytes(w.dir.file("ref/b.o"));
  ASSERT_NE(ra, rb);

  const int rounds = 50;
  RunResult r = w.shell(
      "i=0; while [ $i -lt " + std::to_string(rounds) +
      " ]; do mkdir r$i; \"$0\" a/main.c -fo=r$i/a.o & pa=$!; \"$0\" b/main.c -fo=r$i/b.o & pb=$!;"
      " wait $pa; sa=$?; wait $pb; sb=$?; echo \"$sa $sb\"; i=$((i+1)); done");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string all_ok;
  for (int i = 0; i < rounds; ++i)
    all_ok += "0 0\n";
  EXPECT_EQ(r.out, all_ok);
  int wrong = 0;
  for (int i = 0; i < rounds; ++i) {
    std::string dir = "r" + std::to_string(i) + "/";
    bool same = object_bytes(w.dir.file(dir + "a.o")) == ra && object_bytes(w.dir.file(dir + "b.o")) == rb;
    EXPECT_TRUE(same) << "round " << i;
    wrong += same ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(fs::is_empty(w.tmp));
  EXPECT_FALSE(w.dir.exists("main.i"));
}

// The user's file named like the preprocessed file is neither read nor
// replaced nor deleted, in either compiler; -E still writes it.
TEST(PrivateWorkFiles, AUsersFileNamedLikeThePreprocessedFileIsLeftAlone) {
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    Workspace w;
    w.dir.write("main.c", SOURCE_A);
    w.dir.write("main.i", "the user's notes\n");
    RunResult r = w.compile({"main.c"}, compiler);
    EXPECT_EQ(r.status, 0) << compiler << r.out;
    EXPECT_EQ(w.dir.read("main.i"), "the user's notes\n") << compiler;
    EXPECT_TRUE(w.dir.exists("main.o")) << compiler;
    EXPECT_TRUE(fs::is_empty(w.tmp)) << compiler;

    // -E keeps the preprocessed file under its name, written whole.
    RunResult pre = w.compile({"-E", "main.c"}, compiler);
    EXPECT_EQ(pre.status, 0) << compiler << pre.out;
    std::string kept = w.dir.read("main.i");
    EXPECT_NE(kept.find("a_only = 1;"), std::string::npos) << compiler << kept;
    EXPECT_EQ(kept.find("the user's notes"), std::string::npos) << compiler;
    EXPECT_TRUE(fs::is_empty(w.tmp)) << compiler;
    for (const auto &entry : fs::directory_iterator(w.dir.path()))
      EXPECT_EQ(entry.path().filename().string().rfind(".krtmp", 0), std::string::npos) << compiler;
  }
}

// A working directory that cannot be written does not stop a compilation
// whose object and error file go elsewhere; the diagnostics of both the
// preprocessor and the compiler reach the error file.
TEST(PrivateWorkFiles, AnUnwritableWorkingDirectoryIsNoObstacle) {
  Workspace w;
  fs::create_directories(w.dir.file("ro"));
  fs::create_directories(w.dir.file("out"));
  w.dir.write("ro/main.c", "#warning from the preprocessor\n#pragma bogus\nint x;\n");
  chmod(w.dir.path().c_str(), 0755);
  chmod(w.dir.file("ro").c_str(), 0555);
  chmod(w.dir.file("out").c_str(), 0777);
  chmod(w.tmp.c_str(), 0777);
  // Root writes anywhere: the compiler then runs as an ordinary user.
  std::vector<std::string> args = {"main.c", "-fo=" + w.dir.file("out/main.o"),
                                   "-fe=" + w.dir.file("out/main.err")};
  std::string program = bin_path("krcc-extended");
  if (geteuid() == 0) {
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
    program = "/usr/bin/setpriv";
    ASSERT_TRUE(fs::exists(program));
  }
  RunResult r = run_program(program, args, w.options(w.dir.file("ro")));
  chmod(w.dir.file("ro").c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(object_bytes(w.dir.file("out/main.o")).substr(0, 2), std::string("\x40\x12", 2));
  std::string errors = w.dir.read("out/main.err");
  EXPECT_NE(errors.find("from the preprocessor"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Warning[2002]"), std::string::npos) << errors;
  EXPECT_EQ(std::distance(fs::directory_iterator(w.dir.file("ro")), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(w.tmp));
}
