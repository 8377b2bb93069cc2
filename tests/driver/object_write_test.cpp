// End-to-end tests of the compilers' outputs that cannot be written: each
// failure ends with status 1 (3 through krcc) and a message naming the file,
// leaves no object and nothing partial, and keeps or removes an old object
// as the case requires.
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char *const SOURCE = "int x;\nvoid f(void) { x = 1; }\n";

// What an old file of the object's name must be after the run.
enum OldObject { NONE, KEPT, REMOVED };

struct WriteCase {
  const char *fault;
  std::vector<std::string> args; // "@" stands for the directory
  std::string message;           // in the standard output
  std::string object;            // the object's name; its old copy holds "old"
  OldObject old;
  std::string shell = "";    // run through sh: text before "exec"
  bool unprivileged = false; // run as an ordinary user (root writes anywhere)
};

const WriteCase cases[] = {
    {"missing directory",
     {"-fo=nosuchdir/t.o"},
     "Error: unable to write file nosuchdir/t.o: No such file or directory\n",
     "",
     NONE},
    {"directory as the object", {"-fo=out"}, "Error: unable to write file out: Is a directory\n", "", NONE},
    {"empty object name", {"-fo="}, "Error: unable to write file : No such file or directory\n", "", NONE},
    {"full device",
     {"-fo=/dev/full"},
     "Error: unable to write file /dev/full: No space left on device\n",
     "",
     NONE},
    {"unwritable directory",
     {"-fo=ro/t.o"},
     "Error: unable to write file ro/t.o: Permission denied\n",
     "ro/t.o",
     KEPT,
     "",
     true},
    {"file size limit while writing",
     {"-fo=t.o"},
     "Error: unable to write file t.o: File too large\n",
     "t.o",
     REMOVED,
     "trap '' XFSZ; ulimit -f 1;"},
    // Outputs that name each other are refused before anything is written.
    {"object named like the error file",
     {"-fo=t.err"},
     "Error: object file 't.err' and error file '@/t.err' are the same file\n",
     "t.err",
     KEPT},
    {"error file named like the object",
     {"-fe=t.o"},
     "Error: object file '@/t.o' and error file 't.o' are the same file\n",
     "t.o",
     KEPT},
    {"one name for both",
     {"-fo=x.o", "-fe=./x.o"},
     "Error: object file 'x.o' and error file './x.o' are the same file\n",
     "x.o",
     KEPT},
    // L links to deep/er/dir: L/.. is deep/er, whatever the text says.
    {"one new file named through a linked directory's parent",
     {"-fo=L/../x.o", "-fe=deep/er/x.o"},
     "Error: object file 'L/../x.o' and error file 'deep/er/x.o' are the same file\n",
     "",
     NONE},
    // A link loop names no file: the link stays and nothing is written.
    {"link loop as the object",
     {"-fo=loop"},
     "Error: unable to write file loop: Too many levels of symbolic links\n",
     "",
     NONE},
    {"link loop as the error file",
     {"-fe=loop"},
     "unable to open file loop: Too many levels of symbolic links\n",
     "",
     NONE},
    {"error file in an unwritable directory",
     {"-fe=ro/t.err"},
     "unable to open file ro/t.err: Permission denied\n",
     "",
     NONE,
     "",
     true},
    // The error file's own failure fails the run: the object written
    // before it goes, so that make does not take it for up to date.
    {"error file on a full device",
     {"-fe=/dev/full", "-fo=w.o", "w.c"},
     "unable to write file /dev/full: No space left on device\n",
     "w.o",
     REMOVED},
};

// Runs `program` on `args` in `dir`, through sh or as an ordinary user as the
// case asks.
RunResult run_case(const WriteCase &c, const TempDir &dir, const std::string &program,
                   std::vector<std::string> args) {
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = dir.file("tmp");
  options.unset_env.push_back("KRC_INCLUDE");
  std::string exe = bin_path(program);
  if (c.unprivileged && geteuid() == 0) {
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", exe});
    exe = "/usr/bin/setpriv";
  }
  if (c.shell.empty())
    return run_program(exe, args, options);
  args.insert(args.begin(), {"-c", c.shell + " exec \"$0\" \"$@\"", exe});
  return run_program("/bin/sh", args, options);
}

// The names in `dir` that a run must not leave: private files of outputs.
std::vector<std::string> leftovers(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(".krtmp", 0) == 0 || entry.path().parent_path().filename() == "tmp")
      names.push_back(name);
  }
  return names;
}

} // namespace

TEST(ObjectWrite, EveryFailureIsReportedWithTheFilesName) {
  struct Program {
    const char *name;
    std::vector<std::string> before; // arguments before the case's
    int status;
  } programs[] = {{"krcc-extended", {}, 1}, {"krcc-traditional", {}, 1}, {"krcc", {"--extended"}, 3}};
  for (const Program &p : programs) {
    for (const WriteCase &c : cases) {
      std::string what = std::string(p.name) + ": " + c.fault;
      TempDir dir;
      fs::create_directories(dir.file("tmp"));
      fs::create_directories(dir.file("out"));
      fs::create_directories(dir.file("ro"));
      fs::create_directories(dir.file("deep/er/dir"));
      fs::create_directory_symlink("deep/er/dir", dir.file("L"));
      fs::create_symlink("loop", dir.file("loop"));
      dir.write("t.c", SOURCE);
      dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
      if (!c.object.empty())
        dir.write(c.object, "old");
      chmod(dir.path().c_str(), 0777); // the error file of an ordinary user's run
      chmod(dir.file("tmp").c_str(), 0777);
      chmod(dir.file("ro").c_str(), 0555);
      std::vector<std::string> args = p.before;
      for (const std::string &a : c.args)
        args.push_back(a);
      if (args.back().find(".c") == std::string::npos)
        args.push_back("t.c");
      RunResult r = run_case(c, dir, p.name, args);
      chmod(dir.file("ro").c_str(), 0755);

      std::string message = c.message;
      size_t at = message.find('@');
      if (at != std::string::npos)
        message.replace(at, 1, fs::canonical(dir.path()).string());
      EXPECT_EQ(r.status, p.status) << what << "\n" << r.out << r.err;
      EXPECT_NE(r.out.find(message), std::string::npos) << what << "\n" << r.out << r.err;
      if (c.old == KEPT) {
        EXPECT_EQ(dir.read(c.object), "old") << what;
      } else if (c.old == REMOVED) {
        EXPECT_FALSE(dir.exists(c.object)) << what;
      }
      EXPECT_FALSE(dir.exists("t.o") && c.object != "t.o") << what;
      EXPECT_TRUE(fs::is_directory(dir.file("out"))) << what;
      EXPECT_TRUE(fs::is_empty(dir.file("out"))) << what;
      // deep/er holds only dir: nothing was written through L/.. either.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("deep/er")), fs::directory_iterator()), 1) << what;
      std::error_code no_link;
      EXPECT_EQ(fs::read_symlink(dir.file("loop"), no_link), "loop") << what;
      EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>()) << what;
      EXPECT_EQ(dir.read("t.c"), SOURCE) << what;
    }
  }
}

// Names that clashed only with the old work files are free now: the object
// may be called like the preprocessed file.
TEST(ObjectWrite, AnObjectNamedLikeThePreprocessedFileIsWritten) {
  TempDir dir;
  dir.write("t.c", SOURCE);
  RunOptions options;
  options.cwd = dir.path();
  RunResult r = run_program(bin_path("krcc-extended"), {"-fo=t.i", "t.c"}, options);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(dir.read("t.i").substr(0, 2), std::string("\x40\x12", 2));
}

// A section past the format's 65,535 relocations and line numbers cannot be
// written whole: the compile fails, and neither a truncated object nor an
// old one of that name is left for the next link.
TEST(ObjectWrite, ASectionBeyondTheFormatsCountsLeavesNoObject) {
  TempDir dir;
  std::string source = "unsigned char a, b;\n";
  for (int f = 0; f < 200; ++f) {
    source += "void f" + std::to_string(f) + "(void) {\n";
    for (int i = 0; i < 330; ++i)
      source += "  a = b;\n";
    source += "}\n";
  }
  dir.write("big.c", source);
  dir.write("big.o", "old");
  RunOptions options;
  options.cwd = dir.path();
  RunResult r = run_program(bin_path("krcc-extended"), {"-O-", "big.c"}, options);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Error [1071] too many relocations in section '.code_big.o'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Error [1070] too many line numbers in section '.code_big.o'"), std::string::npos)
      << r.out;
  EXPECT_FALSE(dir.exists("big.o"));
  EXPECT_TRUE(leftovers(dir.path()).empty());
}
