// End-to-end tests of what a failing run leaves: a run refused before its
// compilation starts leaves no error file of an earlier run under its name,
// and a run that ends with a failing status leaves no output it wrote.
#include "run_program.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const char *const SOURCE = "int x;\nvoid f(void) { x = 1; }\n";
const char *const OLD = "Error[1016] from an earlier run\n";

RunOptions options_in(const TempDir &dir, const std::string &tmp) {
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = tmp;
  options.unset_env.push_back("KRC_INCLUDE");
  return options;
}

// Runs `program` in `dir`; with a `shell` prefix, through sh.
RunResult run_in(const TempDir &dir, const std::string &program, std::vector<std::string> args,
                 const std::string &shell = "", const std::string &tmp = "") {
  RunOptions options = options_in(dir, tmp.empty() ? dir.file("tmp") : tmp);
  if (shell.empty())
    return run_program(bin_path(program), args, options);
  args.insert(args.begin(), {"-c", shell + " exec \"$0\" \"$@\"", bin_path(program)});
  return run_program("/bin/sh", args, options);
}

// Shell lines that wait, up to five seconds, until the test `ready` holds:
// a run started in the background has reached the point it shows.
std::string s_wait_until(const std::string &ready) {
  return " n=0; until " + ready + " || [ $n -ge 5000 ]; do sleep 0.001; n=$((n+1)); done;";
}

// The old report under `name` is gone when `removed`, else still whole.
void expect_old_report(const TempDir &dir, const std::string &name, bool removed, const std::string &what) {
  if (removed) {
    EXPECT_FALSE(dir.exists(name)) << what;
  } else {
    EXPECT_EQ(dir.read(name), OLD) << what;
  }
}

// The sources the runs through links compile, beside an empty TMPDIR and
// the directory the links lead into: one clean, one the compiler refuses,
// two the preprocessor stops on, one it warns on and one the compiler warns
// on.
void write_link_sources(TempDir &dir) {
  fs::create_directories(dir.file("tmp"));
  fs::create_directories(dir.file("out"));
  dir.write("t.c", SOURCE);
  dir.write("bad.c", "int x = ;\n");
  dir.write("bad.h", "#error stop\n");
  dir.write("pp.c", "#error stop\n");
  dir.write("warn.c", std::string("#warning w\n") + SOURCE);
  dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
}

} // namespace

// Each refusal before the compilation starts, in both compilers: an old
// error file of the run's name goes, as at the start of any run, unless the
// name is also a file the run must not touch.
TEST(RefusedRun, LeavesNoErrorFileOfAnEarlierRun) {
  const std::string long_name(260, 'a');
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::string error_file; // holds OLD before the run
    bool removed;           // else it must still hold OLD
    std::string tmp = "";   // TMPDIR when not the directory's own
  } cases[] = {
      {"unknown part", {"-p", "bogus", "t.c"}, "t.err", true},
      {"diagnostic level out of range", {"-w", "9", "t.c"}, "t.err", true},
      {"missing source", {"gone.c"}, "gone.err", true},
      {"missing source, error file named", {"-fe=e.err", "gone.c"}, "e.err", true},
      {"source is a directory", {"dir.c"}, "dir.err", true},
      {"object name too long", {"-fo=" + long_name + ".o", "t.c"}, "t.err", true},
      {"object names a header the source includes", {"-fo=h.h", "i.c"}, "i.err", true},
      {"private files cannot be made", {"t.c"}, "t.err", true, "nosuchdir"},
      // The error file's name is another file of the run: that file stays.
      {"error file named like the object", {"-fo=t.err", "t.c"}, "t.err", false},
      {"error file names the source", {"-fe=t.c", "t.c"}, "t.c", false},
      {"error file names a header the source includes", {"-fe=h.h", "i.c"}, "h.h", false},
      // Popt stops at an unknown option: what follows it (here -fe) is not
      // known, so nothing is removed.
      {"unknown option before the error file's name", {"t.c", "-Q", "-fe=e.err"}, "e.err", false},
  };
  for (const char *program : {"krcc-extended", "krcc-traditional"}) {
    for (const Case &c : cases) {
      std::string what = std::string(program) + ": " + c.what;
      TempDir dir;
      fs::create_directories(dir.file("tmp"));
      fs::create_directories(dir.file("dir.c"));
      dir.write("t.c", SOURCE);
      dir.write("i.c", std::string("#include \"h.h\"\n") + SOURCE);
      dir.write("h.h", "int h;\n");
      dir.write(c.error_file, OLD);
      RunResult r = run_in(dir, program, c.args, "", c.tmp.empty() ? "" : dir.file(c.tmp));
      EXPECT_EQ(r.status, 1) << what << "\n" << r.out << r.err;
      expect_old_report(dir, c.error_file, c.removed, what);
      if (c.error_file != "t.c") {
        EXPECT_EQ(dir.read("t.c"), SOURCE) << what;
      }
      if (c.error_file != "h.h") {
        EXPECT_EQ(dir.read("h.h"), "int h;\n") << what;
      }
    }
  }
}

// The refusals of krcpp before it reads its input: once the command line is
// known to its end, an old error file of the run's name goes, unless it is
// another file of the run.
TEST(RefusedRun, KrcppLeavesNoErrorFileOfAnEarlierRun) {
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::string error_file; // holds OLD before the run
    bool removed;           // else it must still hold OLD
    const char *message;
  } cases[] = {
      {"bad diagnostic level",
       {"-w", "abc", "-e", "e.err", "t.c"},
       "e.err",
       true,
       "abc: invalid numeric value\n"},
      {"empty diagnostic level", {"-e", "e.err", "-w=", "t.c"}, "e.err", true, "-w=: invalid numeric value\n"},
      {"diagnostic level too large",
       {"-e", "e.err", "-w", "99999999999999999999", "t.c"},
       "e.err",
       true,
       "number too large or too small\n"},
      {"output names the source",
       {"-e", "e.err", "-o", "t.c", "t.c"},
       "e.err",
       true,
       "Error: output file 't.c' would overwrite the source file\n"},
      {"output names the forced include file",
       {"-e", "e.err", "-o", "h.h", "-z", "h.h", "t.c"},
       "e.err",
       true,
       "Error: output file 'h.h' would overwrite the forced include file\n"},
      // The error file's name is another file of the run: that file stays.
      {"error file names the source", {"-w", "abc", "-e", "t.c", "t.c"}, "t.c", false, ""},
      {"error file names the forced include file",
       {"-w", "abc", "-e", "h.h", "-z", "h.h", "t.c"},
       "h.h",
       false,
       ""},
      {"error file names the output", {"-w", "abc", "-e", "e.err", "-o", "e.err", "t.c"}, "e.err", false, ""},
      // Popt stops at an unknown option or a missing value: what follows is
      // not known, so nothing is removed.
      {"unknown option", {"-w", "abc", "-e", "e.err", "-Q", "t.c"}, "e.err", false, ""},
      {"unknown option before the error file", {"-Q", "-e", "e.err", "t.c"}, "e.err", false, ""},
      {"missing value", {"-e", "e.err", "t.c", "-w"}, "e.err", false, ""},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("t.c", SOURCE);
    dir.write("h.h", "int h;\n");
    dir.write(c.error_file, OLD);
    RunResult r = run_in(dir, "krcpp", c.args);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.out << r.err;
    EXPECT_TRUE(has(r.err, c.message)) << c.what << "\n" << r.err;
    expect_old_report(dir, c.error_file, c.removed, c.what);
    if (c.error_file != "t.c") {
      EXPECT_EQ(dir.read("t.c"), SOURCE) << c.what;
    }
    if (c.error_file != "h.h") {
      EXPECT_EQ(dir.read("h.h"), "int h;\n") << c.what;
    }
  }
}

// Through the shell, a refusal of the compiler is the compiler's: the old
// error file goes, and the shell reports the failure.
TEST(RefusedRun, ThroughTheShellLeavesNoErrorFileOfAnEarlierRun) {
  TempDir dir;
  fs::create_directories(dir.file("tmp"));
  dir.write("gone.err", OLD);
  RunResult r = run_in(dir, "krcc", {"--extended", "gone.c"});
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_FALSE(dir.exists("gone.err"));
}

// The shell's own refusals start no compiler: the shell removes the old
// error file itself, by the compilers' rule for its name, but only when the
// line leaves no doubt which argument is the source.
TEST(RefusedRun, ByTheShellLeavesNoErrorFileOfAnEarlierRun) {
  struct Case {
    const char *what;
    std::vector<std::string> args;
    int status;
    std::string error_file; // holds OLD before the run
    bool removed;           // else it must still hold OLD
  } cases[] = {
      {"both mode options", {"--extended", "--no-extended", "t.c"}, 1, "t.err", true},
      {"a second -p", {"-p", "QX5170", "-p", "QX2208", "t.c"}, 1, "t.err", true},
      {"unknown part", {"t.c", "/p", "NOPE"}, 1, "t.err", true},
      {"unknown part, error file named", {"-p", "NOPE", "-fe=e.err", "-fo=x.o", "t.c"}, 1, "e.err", true},
      {"part without the extended mode", {"--extended", "-p", "QX2208", "t.c"}, 2, "t.err", true},
      // The name is another file of the run.
      {"error file names the source", {"-p", "NOPE", "-fe=t.c", "t.c"}, 1, "t.c", false},
      {"error file named like the object", {"-p", "NOPE", "-fo=t.err", "t.c"}, 1, "t.err", false},
      // A compiler option may take the next argument as its value, a slash
      // begin an option, two words are no single source: nothing is known.
      {"a compiler option", {"-p", "NOPE", "-I", "inc", "t.c"}, 1, "t.err", false},
      {"a path with a slash", {"-p", "NOPE", "/nowhere/t.c"}, 1, "t.err", false},
      {"two sources", {"-p", "NOPE", "t.c", "u.c"}, 1, "t.err", false},
      {"after --", {"-p", "NOPE", "--", "t.c"}, 1, "t.err", false},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("t.c", SOURCE);
    dir.write(c.error_file, OLD);
    RunResult r = run_in(dir, "krcc", c.args);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
    expect_old_report(dir, c.error_file, c.removed, c.what);
    if (c.error_file != "t.c") {
      EXPECT_EQ(dir.read("t.c"), SOURCE) << c.what;
    }
  }
}

// A run refused before it reads its source cannot know its headers, and a
// link may lead anywhere: such a run removes only a plain file named like an
// error file. A header, a link to a device and a link to a report all stay.
TEST(RefusedRun, KeepsAHeaderOrALinkNamedAsTheErrorFile) {
  struct Case {
    const char *program;
    std::vector<std::string> args; // NAME stands for the error file's name
  } cases[] = {
      {"krcc-extended", {"-w", "9", "-fe=NAME", "i.c"}}, {"krcc-traditional", {"-p", "bogus", "-fe=NAME", "i.c"}},
      {"krcc-extended", {"-fe=NAME", "gone.c"}},         {"krcpp", {"-w", "abc", "-e", "NAME", "i.c"}},
      {"krcc", {"-p", "NOPE", "-fe=NAME", "i.c"}},
  };
  for (const Case &c : cases) {
    for (const char *name : {"h.h", "devlink", "link.err"}) {
      std::string what = std::string(c.program) + " " + name;
      TempDir dir;
      fs::create_directories(dir.file("tmp"));
      dir.write("i.c", std::string("#include \"h.h\"\n") + SOURCE);
      dir.write("h.h", "int h;\n");
      dir.write("old.err", OLD);
      fs::create_symlink("/dev/null", dir.file("devlink"));
      fs::create_symlink("old.err", dir.file("link.err"));
      std::vector<std::string> args = c.args;
      for (std::string &arg : args)
        if (arg.find("NAME") != std::string::npos)
          arg.replace(arg.find("NAME"), 4, name);
      RunResult r = run_in(dir, c.program, args);
      EXPECT_EQ(r.status, 1) << what << "\n" << r.out << r.err;
      EXPECT_EQ(dir.read("h.h"), "int h;\n") << what;
      EXPECT_TRUE(fs::is_symlink(dir.file("devlink"))) << what;
      EXPECT_TRUE(fs::is_symlink(dir.file("link.err"))) << what;
      EXPECT_EQ(dir.read("old.err"), OLD) << what;
    }
  }
}

// A link to a device named as the error file (say /dev/stderr) is written
// through, by a failing run and a clean one alike, and never removed.
TEST(ErrorFile, ALinkToADeviceStays) {
  struct Case {
    const char *program;
    std::vector<std::string> args;
  } cases[] = {
      {"krcc-extended", {"-fe=devlink", "e.c"}},        {"krcc-extended", {"-fe=devlink", "t.c"}},
      {"krcc-traditional", {"-fe=devlink", "e.c"}},     {"krcc-traditional", {"-fe=devlink", "t.c"}},
      {"krcpp", {"-e", "devlink", "-o", "e.i", "e.c"}}, {"krcpp", {"-e", "devlink", "-o", "t.i", "t.c"}},
  };
  for (const Case &c : cases) {
    std::string what = std::string(c.program) + " " + c.args.back();
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("t.c", SOURCE);
    dir.write("e.c", "#undef\nint x = ;\n");
    fs::create_symlink("/dev/null", dir.file("devlink"));
    RunResult r = run_in(dir, c.program, c.args);
    EXPECT_EQ(r.status != 0, c.args.back() == "e.c") << what << "\n" << r.out << r.err;
    EXPECT_TRUE(fs::is_symlink(dir.file("devlink"))) << what;
  }
}

// A run that wrote its output whole and then fails (its error file or its
// standard output cannot be written) ends with a failing status and leaves
// no output of its own under the output's name.
TEST(FailingRun, LeavesNoOutputItWrote) {
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> args;
    std::string shell;  // sh text before the program's exec
    std::string output; // holds "old" before the run
    bool old_kept;      // else the name must be gone
    std::string message;
  } cases[] = {
      {"object, error file on a full device",
       "krcc-extended",
       {"-fe=/dev/full", "w.c"},
       "",
       "w.o",
       false,
       "unable to write file /dev/full: No space left on device\n"},
      {"object, standard output on a full device",
       "krcc-extended",
       {"w.c"},
       "exec >/dev/full;",
       "w.o",
       false,
       ""},
      {"object, through the shell", "krcc", {"-fe=/dev/full", "w.c"}, "", "w.o", false, ""},
      {"object of the traditional build", "krcc-traditional", {"-fe=/dev/full", "w.c"}, "", "w.o", false, ""},
      {"kept preprocessed file, standard output on a full device",
       "krcc-extended",
       {"-E", "-tp", "t.c"},
       "exec >/dev/full;",
       "t.i",
       false,
       ""},
      // krcpp renames its output into place only once its diagnostics are
      // out: the old file of the name stays as it was.
      {"krcpp output, error file on a full device",
       "krcpp",
       {"-o", "t.i", "-e", "/dev/full", "warn.c"},
       "",
       "t.i",
       true,
       "Error: unable to write file /dev/full: No space left on device\n"},
      {"krcpp output, standard output on a full device",
       "krcpp",
       {"-o", "t.i", "-e", "t.err", "warn.c"},
       "exec >/dev/full;",
       "t.i",
       true,
       "Error: unable to write to the standard output\n"},
      // The counts of --verbose are the last text: they too are out before
      // the output goes in place.
      {"krcpp output, counts on a full standard output",
       "krcpp",
       {"-o", "t.i", "-e", "t.err", "-v", "t.c"},
       "exec >/dev/full;",
       "t.i",
       true,
       "Error: unable to write to the standard output\n"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("t.c", SOURCE);
    dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
    dir.write("warn.c", std::string("#warning w\n") + SOURCE);
    dir.write(c.output, "old");
    RunResult r = run_in(dir, c.program, c.args, c.shell);
    EXPECT_NE(r.status, 0) << c.what << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.what << "\n" << r.out << r.err;
    if (c.old_kept) {
      EXPECT_EQ(dir.read(c.output), "old") << c.what;
    } else {
      EXPECT_FALSE(dir.exists(c.output)) << c.what;
    }
    std::vector<std::string> private_files;
    for (const auto &entry : fs::recursive_directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind(".krtmp", 0) == 0 ||
          entry.path().parent_path() == dir.file("tmp"))
        private_files.push_back(entry.path().string());
    EXPECT_EQ(private_files, std::vector<std::string>()) << c.what;
  }
}

// Two runs of one error file's name at once (a/x.c and b/x.c from one
// directory under make -j): the clean run b is held once its compilation
// has begun, and the failing run a runs to its end meanwhile. The name
// shows nothing while b is at work, and b's clean end leaves a's report in
// place, whole.
TEST(SharedErrorFileName, ACleanRunLeavesTheReportOfARunThatEndedMeanwhile) {
  TempDir dir;
  fs::create_directories(dir.file("tmp"));
  fs::create_directories(dir.file("a"));
  fs::create_directories(dir.file("b"));
  dir.write("a/x.c", "int x = ;\n");
  dir.write("b/x.c", slow_source());
  // b's compilation has begun once the error file or a private file beside
  // it is there.
  std::string script = "\"$0\" -fo=b.o b/x.c >/dev/null & pid=$!;" +
                       s_wait_until("[ -e x.err ] || ls -A | grep -q '^\\.krtmp-'") +
                       " kill -STOP $pid || echo b-ended-early; [ -e x.err ] && echo seen-while-b-works;"
                       " \"$0\" -fo=a.o a/x.c >/dev/null; echo a=$?; kill -CONT $pid; wait $pid; echo b=$?";
  RunOptions options = options_in(dir, dir.file("tmp"));
  options.timeout_seconds = 60;
  RunResult r = run_program("/bin/sh", {"-c", script, bin_path("krcc-extended")}, options);
  EXPECT_EQ(r.out, "a=1\nb=0\n") << r.err;
  std::string report = dir.read("x.err");
  EXPECT_EQ(report.rfind("Error[1100] " + fs::canonical(dir.file("a/x.c")).string() + " 1 : syntax error", 0), 0u)
      << report;
  EXPECT_TRUE(dir.exists("b.o"));
}

// An output named by a symbolic link is the file the link names: a run
// written through the link keeps the link, and a failing run takes back
// that file as well, never the link, so make finds no object that looks up
// to date. A dangling link names no old output and stays; a clean run
// through it makes the file it names, as through a link to an old file.
TEST(FailingRun, TakesBackAnOutputThroughALink) {
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> args;
    std::string shell; // sh text before the program's exec
    std::string link;  // a link to out/<link>, which holds "old" unless dangling
    bool dangling;
    bool written; // the run writes a new file through the link
  } cases[] = {
      {"failing compile", "krcc-extended", {"-fo=x.o", "bad.c"}, "", "x.o", false, false},
      {"failing compile, traditional", "krcc-traditional", {"-fo=x.o", "bad.c"}, "", "x.o", false, false},
      {"failing compile, dangling link", "krcc-extended", {"-fo=x.o", "bad.c"}, "", "x.o", true, false},
      {"object written, error file lost",
       "krcc-extended",
       {"-fo=x.o", "-fe=/dev/full", "w.c"},
       "",
       "x.o",
       false,
       false},
      {"kept preprocessed file, standard output lost",
       "krcc-extended",
       {"-E", "-tp", "t.c"},
       "exec >/dev/full;",
       "t.i",
       false,
       false},
      {"clean compile", "krcc-extended", {"-fo=x.o", "t.c"}, "", "x.o", false, true},
      {"clean compile, dangling link", "krcc-extended", {"-fo=x.o", "t.c"}, "", "x.o", true, true},
      {"clean compile, traditional, dangling link",
       "krcc-traditional",
       {"-fo=x.o", "t.c"},
       "",
       "x.o",
       true,
       true},
      {"kept preprocessed file, dangling link", "krcc-extended", {"-E", "t.c"}, "", "t.i", true, true},
      {"preprocessor output, dangling link", "krcpp", {"-e", "t.err", "-o", "t.i", "t.c"}, "", "t.i", true, true},
      {"failing preprocessor, dangling link",
       "krcpp",
       {"-e", "t.err", "-o", "t.i", "bad.h"},
       "",
       "t.i",
       true,
       false},
  };
  for (const Case &c : cases) {
    TempDir dir;
    write_link_sources(dir);
    if (!c.dangling)
      dir.write("out/" + c.link, "old");
    fs::create_symlink("out/" + c.link, dir.file(c.link));
    RunResult r = run_in(dir, c.program, c.args, c.shell);
    EXPECT_EQ(r.status == 0, c.written) << c.what << "\n" << r.out << r.err;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file(c.link)))) << c.what;
    if (c.written) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("out/" + c.link)))) << c.what;
      EXPECT_NE(dir.read("out/" + c.link), "old") << c.what;
    } else {
      EXPECT_FALSE(dir.exists("out/" + c.link)) << c.what;
    }
  }
}

// An output named by a link that leads to what realpath cannot name, as
// /dev/stdout and /dev/fd/1 do on a pipe ("pipe:[N]"), is written in place,
// as to any device: the piped bytes are those a run into a file of that
// name writes.
TEST(FailingRun, WritesAnOutputNamedByAPipeLinkInPlace) {
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> to_file, to_pipe;
    std::string file;
  } cases[] = {
      // The sections are named after the object's file name.
      {"object to /dev/stdout", "krcc-extended", {"-fo=stdout", "t.c"}, {"-fo=/dev/stdout", "t.c"}, "stdout"},
      {"object to /dev/fd/1, traditional", "krcc-traditional", {"-fo=1", "t.c"}, {"-fo=/dev/fd/1", "t.c"}, "1"},
      {"preprocessor output to /dev/stdout",
       "krcpp",
       {"-e", "t.err", "-o", "t.i", "t.c"},
       {"-e", "t.err", "-o", "/dev/stdout", "t.c"},
       "t.i"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("t.c", SOURCE);
    RunResult file = run_in(dir, c.program, c.to_file);
    ASSERT_EQ(file.status, 0) << c.what << "\n" << file.out << file.err;
    std::vector<std::string> args = {"-c", "{ \"$0\" \"$@\"; echo $? >status; } | cat >piped",
                                     bin_path(c.program)};
    args.insert(args.end(), c.to_pipe.begin(), c.to_pipe.end());
    RunResult piped = run_program("/bin/sh", args, options_in(dir, dir.file("tmp")));
    EXPECT_EQ(dir.read("status"), "0\n") << c.what << "\n" << piped.out << piped.err;
    std::string expected = dir.read(c.file), got = dir.read("piped");
    if (c.program != "krcpp" && expected.size() > 8 && got.size() > 8) {
      expected.replace(4, 4, 4, '\0'); // the object's time stamp
      got.replace(4, 4, 4, '\0');
    }
    EXPECT_EQ(got, expected) << c.what;
  }
}

// An output named by a link to the run's own standard output (what
// /dev/stdout is) while that output is redirected to a file goes into the
// stream: the file behind it is neither removed nor replaced, and the link
// stays a link. The link here is the test's own, so that a fault never
// replaces the system's /dev/stdout.
TEST(FailingRun, WritesAnOutputNamedByALinkToTheRedirectedStreamInPlace) {
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> to_file, to_link;
    std::string report; // what the stream then holds; empty: the whole file `so` of the first run
  } cases[] = {
      // The sections are named after the object's file name.
      {"object", "krcc-extended", {"-fo=so", "t.c"}, {"-fo=link/so", "t.c"}, ""},
      {"object, traditional", "krcc-traditional", {"-fo=so", "t.c"}, {"-fo=link/so", "t.c"}, ""},
      {"preprocessor output",
       "krcpp",
       {"-e", "t.err", "-o", "so", "t.c"},
       {"-e", "t.err", "-o", "link/so", "t.c"},
       ""},
      // The error file's lines mix with the diagnostics on the stream.
      {"error file", "krcc-extended", {"-fe=so", "w.c"}, {"-fe=link/so", "w.c"}, "Warning[2002] "},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    fs::create_directories(dir.file("link"));
    fs::create_symlink("/proc/self/fd/1", dir.file("link/so"));
    dir.write("t.c", SOURCE);
    dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
    RunResult file = run_in(dir, c.program, c.to_file, "exec >/dev/null;");
    ASSERT_TRUE(dir.exists("so")) << c.what << "\n" << file.out << file.err;
    std::vector<std::string> args = {"-c", "echo kept >log; \"$0\" \"$@\" >>log; echo $? >status",
                                     bin_path(c.program)};
    args.insert(args.end(), c.to_link.begin(), c.to_link.end());
    RunResult r = run_program("/bin/sh", args, options_in(dir, dir.file("tmp")));
    EXPECT_EQ(dir.read("status"), "0\n") << c.what << "\n" << r.out << r.err;
    EXPECT_TRUE(fs::is_symlink(dir.file("link/so"))) << c.what;
    std::string expected = c.report.empty() ? dir.read("so") : c.report, log = dir.read("log");
    EXPECT_EQ(log.substr(0, 5), "kept\n") << c.what;
    if (c.program != "krcpp" && c.report.empty() && expected.size() > 8 && log.size() > 13) {
      expected.replace(4, 4, 4, '\0'); // the object's time stamp
      log.replace(9, 4, 4, '\0');
    }
    EXPECT_NE(log.find(expected, 5), std::string::npos) << c.what << "\n" << log;
    EXPECT_EQ(fs::directory_iterator(dir.file("tmp")), fs::directory_iterator()) << c.what;
  }
}

// Runs named by links to the run's own descriptors (the test's links: so is
// standard output, nul is /dev/null): a clean error file on the stream
// stays, the preprocessor's diagnostics reach it, a failing output leaves
// the stream untouched, an #include of it is refused, the caller's flags on
// the descriptor stay, a pipe still gets the object, and a link to a
// descriptor that is not a writable standard output takes the ordinary path.
TEST(FailingRun, KeepsAStreamNamedByALinkWholeAndItsLinkInPlace) {
  struct Case {
    const char *what;
    std::string script; // $0 is the directory of the programs
    std::string status;
    std::vector<std::string> in_log, not_in_log;
    std::string in_err;
  } cases[] = {
      {"clean error file, compiler",
       "\"$0/krcc-extended\" -fe=so ok.c >>log",
       "0\n",
       {},
       {"Warning", "Error"},
       ""},
      {"clean error file, driver", "\"$0/krcc\" ok.c -fe=so >>log", "0\n", {}, {"Warning", "Error"}, ""},
      {"clean error file, preprocessor", "\"$0/krcpp\" -e so -o ok.i ok.c >>log", "0\n", {}, {"Warning"}, ""},
      {"preprocessor diagnostics in the compiler's error file",
       "\"$0/krcc-extended\" -fe=so pw.c >>log",
       "0\n",
       {"Warning[2105]", "Warning[2002]"},
       {},
       ""},
      {"failing preprocessor output",
       "\"$0/krcpp\" -e e.err -o so e.c >>log",
       "1\n",
       {},
       {"int a;", "#line"},
       ""},
      {"#include of the error file",
       "\"$0/krcpp\" -e so -o x.i inc.c >>log",
       "1\n",
       {},
       {},
       "would overwrite the included file"},
      {"standard input's /dev/null, compiler",
       "\"$0/krcc-extended\" -fo=nul ok.c </dev/null >>log",
       "0\n",
       {},
       {},
       ""},
      {"standard input's /dev/null, preprocessor",
       "\"$0/krcpp\" -e ok.err -o nul ok.c </dev/null >>log",
       "0\n",
       {},
       {},
       ""},
      {"/dev/null with standard output closed", "\"$0/krcc-extended\" -fo=nul ok.c >&-", "0\n", {}, {}, ""},
      // The shell's descriptor 5 shares the child's standard output; its
      // flags (octal, O_APPEND 02000) must not gain append mode.
      {"caller's descriptor flags",
       "exec 5>plain; \"$0/krcc-extended\" -fe=so pw.c >&5;"
       " sed -n 's/^flags:[[:space:]]*//p' /proc/$$/fdinfo/5 >>log",
       "0\n",
       {},
       {},
       ""},
      {"pipe", "\"$0/krcc-extended\" -fo=so ok.c | wc -c >>log", "0\n", {}, {"\n0\n"}, ""},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    fs::create_symlink("/proc/self/fd/1", dir.file("so"));
    fs::create_symlink("/dev/null", dir.file("nul"));
    dir.write("ok.c", "int x;\n");
    dir.write("pw.c", "#warning from the preprocessor\n#pragma bogus\nint x;\n");
    dir.write("e.c", "int a;\n#error stop\nint b;\n");
    dir.write("inc.c", "#include \"so\"\n");
    std::string script = "echo kept >log; " + c.script + "; echo $? >status";
    std::string bin = bin_path("krcc");
    bin = bin.substr(0, bin.rfind('/'));
    RunResult r = run_program("/bin/sh", {"-c", script, bin}, options_in(dir, dir.file("tmp")));
    std::string log = dir.read("log");
    EXPECT_EQ(dir.read("status"), c.status) << c.what << "\n" << r.out << r.err << log;
    EXPECT_TRUE(fs::is_symlink(dir.file("so"))) << c.what;
    EXPECT_TRUE(fs::is_symlink(dir.file("nul"))) << c.what;
    EXPECT_EQ(log.substr(0, 5), "kept\n") << c.what << "\n" << log;
    for (const std::string &text : c.in_log)
      EXPECT_NE(log.find(text), std::string::npos) << c.what << ": " << text << "\n" << log;
    for (const std::string &text : c.not_in_log)
      EXPECT_EQ(log.find(text), std::string::npos) << c.what << ": " << text << "\n" << log;
    EXPECT_NE(r.err.find(c.in_err), std::string::npos) << c.what << "\n" << r.err;
    if (c.script.find("fdinfo") != std::string::npos) {
      EXPECT_GT(fs::file_size(dir.file("plain")), 0u) << c.what;
      std::string flags = log.substr(5);
      EXPECT_EQ(std::stoul(flags, nullptr, 8) & 02000, 0u) << c.what << ": flags " << flags;
    }
    EXPECT_EQ(fs::directory_iterator(dir.file("tmp")), fs::directory_iterator()) << c.what;
  }
}

// Two krcpp runs of one error file's name at once: the clean run a is held
// while its error file is open, and the failing run b runs to its end
// meanwhile. a's clean end leaves b's report in place.
TEST(SharedErrorFileName, ACleanKrcppRunLeavesTheReportOfARunThatEndedMeanwhile) {
  TempDir dir;
  fs::create_directories(dir.file("tmp"));
  dir.write("old.err", OLD);
  dir.write("b.c", "#undef\nint b;\n");
  // a reads its standard input from a fifo held open until b has ended;
  // its error file is open once a private file is there.
  std::string script = "cp old.err x.err; mkfifo in; \"$0\" -e x.err -o a.i <in >/dev/null & pid=$!; exec 3>in;" +
                       s_wait_until("ls -A | grep -q '^\\.krtmp-'") +
                       " \"$0\" -e x.err -o b.i b.c >/dev/null; echo b=$?; exec 3>&-; wait $pid; echo a=$?";
  RunOptions options = options_in(dir, dir.file("tmp"));
  options.timeout_seconds = 60;
  RunResult r = run_program("/bin/sh", {"-c", script, bin_path("krcpp")}, options);
  EXPECT_EQ(r.out, "b=1\na=0\n") << r.err;
  std::string report = dir.read("x.err");
  EXPECT_EQ(report.rfind("Error[1030] " + fs::canonical(dir.file("b.c")).string() + " 2 : ", 0), 0u) << report;
  EXPECT_TRUE(dir.exists("a.i"));
}

namespace {

// What the link `path` holds; empty when it is no link (a run replaced it).
std::string link_text(const std::string &path) {
  std::error_code failed;
  fs::path text = fs::read_symlink(path, failed);
  return failed ? std::string() : text.string();
}

// The names in `dir` and below, links not followed, private files included.
std::vector<std::string> names_below(const TempDir &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(dir.path()))
    names.push_back(entry.path().string().substr(dir.path().size() + 1));
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

// The error file follows the rules of the other outputs: a link to a file is
// written through (the file gets the report, or goes when the run has none),
// a dangling link makes the file it names, and a link loop is refused as a
// name that cannot be opened, with the link and every other file left as
// they were. In every case the link stays.
TEST(ErrorFile, IsWrittenThroughALinkAsTheOtherOutputs) {
  enum Link { TO_FILE, DANGLING, LOOP };
  enum Outcome { REPORT, NONE, REFUSED };
  struct Case {
    std::string program;
    std::vector<std::string> args; // the error file is x.err
    Link link;
    Outcome outcome;
    int status;
    std::string report; // the start of a report in the error file
  } cases[] = {
      {"krcc-extended", {"-fe=x.err", "bad.c"}, TO_FILE, REPORT, 1, "Error[1100] "},
      {"krcc-extended", {"-fe=x.err", "w.c"}, DANGLING, REPORT, 0, "Warning[2002] "},
      {"krcc-extended", {"-fe=x.err", "pp.c"}, TO_FILE, REPORT, 1, "Error[1099] "},
      {"krcc-extended", {"-fe=x.err", "t.c"}, TO_FILE, NONE, 0, ""},
      {"krcc-extended", {"-fe=x.err", "t.c"}, LOOP, REFUSED, 1, ""},
      {"krcc-traditional", {"-fe=x.err", "bad.c"}, DANGLING, REPORT, 1, "Error[1100] "},
      {"krcc-traditional", {"-fe=x.err", "w.c"}, TO_FILE, REPORT, 0, "Warning[2002] "},
      {"krcc-traditional", {"-fe=x.err", "t.c"}, LOOP, REFUSED, 1, ""},
      {"krcc", {"--extended", "-fe=x.err", "bad.c"}, TO_FILE, REPORT, 3, "Error[1100] "},
      {"krcc", {"--extended", "-fe=x.err", "t.c"}, LOOP, REFUSED, 3, ""},
      {"krcpp", {"-e", "x.err", "-o", "t.i", "warn.c"}, TO_FILE, REPORT, 0, "Warning[2105] "},
      {"krcpp", {"-e", "x.err", "-o", "t.i", "pp.c"}, DANGLING, REPORT, 1, "Error[1099] "},
      {"krcpp", {"-e", "x.err", "-o", "t.i", "t.c"}, TO_FILE, NONE, 0, ""},
      {"krcpp", {"-e", "x.err", "-o", "t.i", "t.c"}, LOOP, REFUSED, 1, ""},
  };
  for (const Case &c : cases) {
    std::string what = c.program + " " + joined(c.args) + " link " + std::to_string(c.link);
    TempDir dir;
    write_link_sources(dir);
    std::string to = c.link == LOOP ? "x.err" : "out/x.err";
    if (c.link == TO_FILE)
      dir.write("out/x.err", OLD);
    fs::create_symlink(to, dir.file("x.err"));
    std::vector<std::string> before = names_below(dir);
    RunResult r = run_in(dir, c.program, c.args);
    EXPECT_EQ(r.status, c.status) << what << "\n" << r.out << r.err;
    EXPECT_EQ(link_text(dir.file("x.err")), to) << what;
    switch (c.outcome) {
    case REPORT:
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("out/x.err")))) << what;
      EXPECT_EQ(dir.read("out/x.err").rfind(c.report, 0), 0u) << what << "\n" << dir.read("out/x.err");
      break;
    case NONE:
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("out/x.err")))) << what;
      break;
    case REFUSED:
      EXPECT_NE(r.out.find("unable to open file x.err"), std::string::npos) << what << "\n" << r.out << r.err;
      EXPECT_EQ(names_below(dir), before) << what;
      break;
    }
    if (c.outcome != REFUSED) {
      std::vector<std::string> private_files;
      for (const std::string &name : names_below(dir))
        if (name.find(".krtmp") != std::string::npos || (name.rfind("tmp/", 0) == 0))
          private_files.push_back(name);
      EXPECT_EQ(private_files, std::vector<std::string>()) << what;
    }
  }
}

// An error file named by a link that realpath cannot name (/dev/stdout on a
// pipe) is written in place, as the other outputs are.
TEST(ErrorFile, NamedByAPipeLinkIsWrittenInPlace) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string report;
  } cases[] = {
      {"krcc-extended", {"-fe=/dev/stdout", "w.c"}, "Warning[2002] "},
      {"krcc-traditional", {"-fe=/dev/stdout", "bad.c"}, "Error[1100] "},
      {"krcpp", {"-e", "/dev/stdout", "-o", "t.i", "warn.c"}, "Warning[2105] "},
  };
  for (const Case &c : cases) {
    std::string what = c.program + " " + joined(c.args);
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("bad.c", "int x = ;\n");
    dir.write("warn.c", std::string("#warning w\n") + SOURCE);
    dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
    std::vector<std::string> args = {"-c", "\"$0\" \"$@\" | cat >piped", bin_path(c.program)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_program("/bin/sh", args, options_in(dir, dir.file("tmp")));
    EXPECT_NE(dir.read("piped").find(c.report), std::string::npos) << what << "\n" << dir.read("piped") << r.err;
    EXPECT_EQ(fs::directory_iterator(dir.file("tmp")), fs::directory_iterator()) << what;
  }
}

// With L a link to deep/er/dir, L/../y is deep/er/y: an output named so and
// one named ./y are two files, which the run writes both, though the two
// names fold to one text.
TEST(OutputNames, TwoFilesWhoseNamesFoldToOneTextAreBothWritten) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string output; // under deep/er; the error file (or the source) is ./<output>
    std::string text;   // the start of the output
    std::string report; // the start of the error file
  } cases[] = {
      {"krcc-extended", {"-fo=L/../y.o", "-fe=y.o", "w.c"}, "y.o", std::string("\x40\x12", 2), "Warning[2002] "},
      {"krcc-traditional",
       {"-fo=L/../y.o", "-fe=y.o", "w.c"},
       "y.o",
       std::string("\x40\x12", 2),
       "Warning[2002] "},
      {"krcc",
       {"--extended", "-fo=L/../y.o", "-fe=y.o", "w.c"},
       "y.o",
       std::string("\x40\x12", 2),
       "Warning[2002] "},
      {"krcpp", {"-o", "L/../y.i", "-e", "y.i", "warn.c"}, "y.i", "#line 1", "Warning[2105] "},
      // An object named like the source through L/.. is another file: the
      // source stays as it was.
      {"krcc-extended", {"-fo=L/../w.c", "w.c"}, "w.c", std::string("\x40\x12", 2), "#pragma bogus"},
      {"krcc-traditional", {"-fo=L/../w.c", "w.c"}, "w.c", std::string("\x40\x12", 2), "#pragma bogus"},
  };
  for (const Case &c : cases) {
    std::string what = c.program + " " + joined(c.args);
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    fs::create_directories(dir.file("deep/er/dir"));
    fs::create_directory_symlink("deep/er/dir", dir.file("L"));
    dir.write("warn.c", std::string("#warning w\n") + SOURCE);
    dir.write("w.c", std::string("#pragma bogus\n") + SOURCE);
    RunResult r = run_in(dir, c.program, c.args);
    EXPECT_EQ(r.status, 0) << what << "\n" << r.out << r.err;
    EXPECT_EQ(dir.read("deep/er/" + c.output).rfind(c.text, 0), 0u) << what;
    EXPECT_EQ(dir.read(c.output).rfind(c.report, 0), 0u) << what << "\n" << dir.read(c.output);
  }
}

// A source named through a linked directory's `..` is the file the system
// leads to: an output named like its folded text is another file, and the
// source stays as it was.
TEST(OutputNames, ASourceThroughALinkedDirectorysDotsIsTheFileItLeadsTo) {
  const std::vector<std::string> cases[] = {
      {"-fe=w.c", "L/../w.c"},
      {"-fo=w.c", "L/../w.c"},
  };
  for (const std::string &program : {std::string("krcc-extended"), std::string("krcc-traditional")}) {
    for (const std::vector<std::string> &args : cases) {
      std::string what = program + " " + joined(args);
      TempDir dir;
      fs::create_directories(dir.file("tmp"));
      fs::create_directories(dir.file("deep/er/dir"));
      fs::create_directory_symlink("deep/er/dir", dir.file("L"));
      dir.write("deep/er/w.c", std::string("#pragma bogus\n") + SOURCE);
      dir.write("w.c", "int other;\n");
      RunResult r = run_in(dir, program, args);
      EXPECT_EQ(r.status, 0) << what << "\n" << r.out << r.err;
      EXPECT_EQ(dir.read("deep/er/w.c"), std::string("#pragma bogus\n") + SOURCE) << what;
      EXPECT_NE(dir.read("w.c"), "int other;\n") << what; // the named output replaced it
    }
  }
}
