// The files krcpp writes: every write failure named, outputs that would
// overwrite an included file refused, outputs that appear whole or not at
// all, and no partial file left by a stop signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "cpp_fixture.h"

namespace {

// Runs krcpp in `dir` through the shell with `redirect` after it (to send
// its standard output to a full device).
RunResult run_redirected(const CppDir &dir, const std::vector<std::string> &args, const std::string &redirect) {
  std::vector<std::string> sh = {"-c", "exec \"$0\" \"$@\" " + redirect, bin_path("krcpp")};
  sh.insert(sh.end(), args.begin(), args.end());
  RunOptions options;
  options.cwd = dir.path();
  return run_program("/bin/sh", sh, options);
}

} // namespace

TEST(KrcppFiles, EveryWriteFailureNamesTheFile) {
  struct Case {
    const char *source;
    std::vector<std::string> args;
    const char *redirect;
    const char *message;
  } cases[] = {
      // The error file, at the end of the run and when a directive ends it.
      {"#warning w\nx\n",
       {"-e", "/dev/full", "-o", "t.i"},
       "",
       "Error: unable to write file /dev/full: No space left on device\n"},
      {"#error e\nx\n",
       {"-e", "/dev/full", "-o", "t.i"},
       "",
       "Error: unable to write file /dev/full: No space left on device\n"},
      // The output file.
      {"x\n",
       {"-e", "t.err", "-o", "/dev/full"},
       "",
       "Error: unable to write file /dev/full: No space left on device\n"},
      {"x\n#error e\n",
       {"-e", "t.err", "-o", "/dev/full"},
       "",
       "Error: unable to write file /dev/full: No space left on device\n"},
      // The standard output: the text, the diagnostics, the counts.
      {"x\n", {"-e", "t.err"}, ">/dev/full", "Error: unable to write to the standard output\n"},
      {"x\n#error e\n", {"-e", "t.err"}, ">/dev/full", "Error: unable to write to the standard output\n"},
      {"#warning w\n",
       {"-e", "t.err", "-o", "t.i"},
       ">/dev/full",
       "Error: unable to write to the standard output\n"},
      {"x\n",
       {"-e", "t.err", "-o", "t.i", "-v"},
       ">/dev/full",
       "Error: unable to write to the standard output\n"},
  };
  for (const Case &c : cases) {
    CppDir dir;
    dir.write("t.c", c.source);
    std::vector<std::string> args = c.args;
    args.push_back("t.c");
    RunResult r = run_redirected(dir, args, c.redirect);
    std::string what = std::string(c.source) + " " + joined(args) + " " + c.redirect;
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_TRUE(has(r.err, c.message)) << what << "\n" << r.err;
  }
}

namespace {

// The names of the files in a directory (sub-directories with a "/" after them).
std::vector<std::string> listing(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

// An output that names a file the run includes is refused when the #include
// opens it: nothing is written, and the file is left as it was. The names
// differ; the file is the same.
TEST(KrcppFiles, OutputsNamingAnIncludedFileAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char *message;
  } cases[] = {
      {{"-e", "t.err", "-o", "inc.h"},
       "Error: output file 'inc.h' would overwrite the included file './inc.h'\n"},
      {{"-e", "inc.h", "-o", "t.i"}, "Error: error file 'inc.h' would overwrite the included file './inc.h'\n"},
      {{"-e", "t.err", "-o", "link.h"},
       "Error: output file 'link.h' would overwrite the included file './inc.h'\n"},
      {{"-e", "t.err", "-o", "sys/s.h"},
       "Error: output file 'sys/s.h' would overwrite the included file 'sys/s.h'\n"},
      {{"-e", "sys/s.h"}, "Error: error file 'sys/s.h' would overwrite the included file 'sys/s.h'\n"},
  };
  for (const Case &c : cases) {
    CppDir dir;
    dir.write("t.c", "#warning before\n#include \"inc.h\"\n#include <s.h>\nint c;\n");
    dir.write("inc.h", "int i;\n");
    dir.write("sys/s.h", "int s;\n");
    std::filesystem::create_symlink("inc.h", dir.abs("link.h"));
    std::vector<std::string> before = listing(dir.path());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-i", "sys", "t.c"});
    CppResult r = dir.run(args, "", false);
    EXPECT_EQ(r.status, 1) << joined(args);
    EXPECT_EQ(r.err, c.message) << joined(args);
    EXPECT_EQ(dir.read("inc.h"), "int i;\n") << joined(args);
    EXPECT_EQ(dir.read("sys/s.h"), "int s;\n") << joined(args);
    EXPECT_EQ(listing(dir.path()), before) << joined(args);
    EXPECT_EQ(listing(dir.abs("sys")), std::vector<std::string>{"s.h"}) << joined(args);
  }
}

// An output and an error file of one name would leave only the one renamed
// last: the run is refused before it writes either.
TEST(KrcppFiles, OutputAndErrorFileOfOneNameAreRefused) {
  const std::vector<std::string> cases[] = {
      {"-e", "t.i", "-o", "t.i"},
      {"-e", "./t.i", "-o", "t.i"},
      {"-e", "old.i", "-o", "link.i"},
      {"-e", "new.i", "-o", "new-link.i"},
      // L links to deep/er/dir: L/../x.i is deep/er/x.i.
      {"-e", "deep/er/x.i", "-o", "L/../x.i"},
  };
  for (const std::vector<std::string> &c : cases) {
    CppDir dir;
    dir.write("t.c", "int c;\n");
    dir.write("old.i", "old\n");
    std::filesystem::create_symlink("old.i", dir.abs("link.i"));
    // A link to a file not made yet names that file too.
    std::filesystem::create_symlink("new.i", dir.abs("new-link.i"));
    std::filesystem::create_directories(dir.abs("deep/er/dir"));
    std::filesystem::create_directory_symlink("deep/er/dir", dir.abs("L"));
    std::vector<std::string> args = c;
    args.push_back("t.c");
    CppResult r = dir.run(args, "", false);
    EXPECT_EQ(r.status, 1) << joined(args);
    EXPECT_EQ(r.err, "Error: output file '" + c[3] + "' is also named as the error file\n") << joined(args);
    EXPECT_EQ(dir.read("old.i"), "old\n") << joined(args);
    EXPECT_FALSE(dir.exists("t.i")) << joined(args);
    EXPECT_FALSE(dir.exists("new.i")) << joined(args);
    EXPECT_FALSE(dir.exists("deep/er/x.i")) << joined(args);
  }
}

// The output is put in place only when all the input was read: a run that
// ends early leaves an old file of its name as it was, and no other file.
TEST(KrcppFiles, OutputAppearsWholeOrNotAtAll) {
  std::string errors;
  for (int i = 0; i < 30; ++i)
    errors += "#undef\n";
  struct Case {
    const char *what;
    std::string source;
    int status;
    bool replaced;
  } cases[] = {
      {"complete", "int a;\n", 0, true},
      {"complete with errors", "#undef\nint a;\n", 1, true},
      {"#error", "int a;\n#error stop\nint b;\n", 1, false},
      {"unterminated comment", "int a; /* no end\n", 1, false},
      {"error limit", errors + "int a;\n", 1, false},
  };
  for (const Case &c : cases) {
    CppDir dir;
    dir.write("t.c", c.source);
    dir.write("t.i", "old\n");
    CppResult r = dir.run({"t.c", "-o", "t.i"});
    EXPECT_EQ(r.status, c.status) << c.what;
    if (c.replaced)
      EXPECT_TRUE(has(dir.read("t.i"), "int a;")) << c.what;
    else
      EXPECT_EQ(dir.read("t.i"), "old\n") << c.what;
    // The error file is kept or deleted as before.
    EXPECT_EQ(r.has_error_file, c.status != 0) << c.what;
    std::vector<std::string> files = {"t.c", "t.i"};
    if (c.status != 0)
      files.insert(files.begin() + 1, "t.err");
    EXPECT_EQ(listing(dir.path()), files) << c.what;
  }
}

namespace {

// Starts krcpp in `dir` with `args`, its standard input a pipe held open;
// returns the process id and the pipe's writing end in `input`.
pid_t start_reading_stdin(const CppDir &dir, const std::vector<std::string> &args, int &input) {
  int fds[2];
  if (pipe(fds) != 0)
    return -1;
  std::string program = bin_path("krcpp");
  std::vector<char *> argv = {program.data()};
  std::vector<std::string> copies = args;
  for (std::string &a : copies)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0)
      _exit(127);
    dup2(fds[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(fds[0]);
    close(fds[1]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[0]);
  input = fds[1];
  return pid;
}

// True once `count` private files (of the output and the error file) exist.
bool wait_for_private_files(const CppDir &dir, size_t count) {
  for (int i = 0; i < 1000; ++i) {
    size_t found = 0;
    for (const std::string &name : listing(dir.path()))
      found += name.rfind(".krtmp-", 0) == 0 ? 1 : 0;
    if (found == count)
      return true;
    usleep(5000);
  }
  return false;
}

} // namespace

// A stop signal ends the run by that signal (a shell shows 128 + signal) and
// removes the private files: no partial output or error file is left, and
// an old output stays as it was.
TEST(KrcppFiles, StopSignalsLeaveNoPartialFiles) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    CppDir dir;
    dir.write("t.i", "old\n");
    int input = -1;
    pid_t pid = start_reading_stdin(dir, {"-o", "t.i", "-e", "t.err"}, input);
    ASSERT_GT(pid, 0);
    const char text[] = "#warning half\nint a;\n";
    EXPECT_EQ(write(input, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    EXPECT_TRUE(wait_for_private_files(dir, 2)) << sig;
    kill(pid, sig);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    close(input);
    EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == sig) << sig << " " << wstatus;
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"t.i"}) << sig;
    EXPECT_EQ(dir.read("t.i"), "old\n") << sig;
  }
}

TEST(KrcppFiles, AnOutputFileHoldsWhatTheStandardOutputShows) {
  // The output file is written in blocks; what crosses a block's end (a
  // long literal, a long line, a marker, a macro's text) and the end of the
  // run must come out as on the standard output, written as it goes.
  std::string source = "#define TWICE(x) x x\n#include \"h.h\"\n";
  for (int i = 0; i < 3000; ++i)
    source += "int v" + std::to_string(i) + " = TWICE(" + std::to_string(i) + ");\n";
  source += "char *s = \"" + std::string(8000, 's') + "\";\n" + std::string(5000, ' ') + "int last";
  CppDir dir;
  dir.write("t.c", source);
  dir.write("h.h", "#ifndef H\n#define H\nint h;\n#endif\n");
  CppResult to_file = dir.run({"t.c", "-o", "t.i"});
  CppResult to_stdout = dir.run({"t.c"});
  ASSERT_EQ(to_file.status, 0);
  ASSERT_EQ(to_stdout.status, 0);
  EXPECT_GT(to_stdout.out.size(), 3 * 8192u);
  EXPECT_TRUE(to_file.out.empty());
  EXPECT_EQ(dir.read("t.i"), to_stdout.out);
}
