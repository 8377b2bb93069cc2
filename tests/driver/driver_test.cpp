// End-to-end tests of krcc-extended's driver: a copy of the compiler runs in
// a fresh directory beside a stand-in krcpp (which records its arguments and
// copies the source behind a line marker into the preprocessed file), or
// beside a copy of the real krcpp.
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/cerror.h"

namespace fs = std::filesystem;

namespace {

// A directory holding copies of the compiler and, unless told otherwise, the
// stand-in preprocessor under the name krcpp; the compiler runs in it.
struct CompilerDir {
  TempDir dir;
  std::string path; // the directory as the programs see it (symbolic links resolved)

  // Which preprocessor lies beside the compiler.
  enum Preprocessor { STAND_IN, NONE, REAL };

  // With NONE neither copy is made, so the directory holds no krcpp at all. The source t.c is
  // written whatever the choice; a test that needs another text overwrites it after construction.
  explicit CompilerDir(Preprocessor preprocessor = STAND_IN) {
    // canonical() resolves symbolic links and needs an existing directory. Expected outputs and
    // the prefix test in masked() compare whole path strings, so a second spelling of the same
    // directory would make them fail.
    path = fs::canonical(dir.path()).string();
    // copy_file without an error_code throws when the source is absent or the target exists, so a
    // test cannot go on with half a setup.
    fs::copy_file(bin_path("krcc-extended"), dir.file("krcc-extended"));
    if (preprocessor == STAND_IN)
      fs::copy_file(std::string(KR_TEST_BIN_DIR) + "/fake_krcpp", dir.file("krcpp"));
    else if (preprocessor == REAL)
      fs::copy_file(bin_path("krcpp"), dir.file("krcpp"));
    dir.write("t.c", "int x;\n");
  }

  // Puts the generated device database beside the compiler.
  void add_database() { fs::copy_file(bin_path("8bit_device.info"), dir.file("8bit_device.info")); }

  // The temporary directory of the runs, where their private work files go.
  std::string tmp() const { return path + "/tmp"; }

  // The options come by value, so what is set here stays out of the caller's copy; a cwd set by
  // the caller is replaced. One CompilerDir may run several times, and files left by one run are
  // there for the next.
  RunResult run(const std::vector<std::string> &args, RunOptions options = {}) {
    options.cwd = path;
    // TMPDIR has to name an existing directory before the compiler starts. create_directories
    // accepts one that is already there, which a second run on the same object relies on.
    fs::create_directories(tmp());
    // A TMPDIR given by the test wins. masked() still looks only below tmp(), so names made
    // elsewhere would come back unmasked.
    if (!options.env.count("TMPDIR"))
      options.env["TMPDIR"] = tmp();
    // A KRC_INCLUDE inherited from the shell that started the tests would reach the preprocessor
    // as an extra "-i" and its value, and every comparison with plain_vector() would fail. Only a
    // test that sets it itself keeps it.
    if (!options.env.count("KRC_INCLUDE"))
      options.unset_env.push_back("KRC_INCLUDE");
    // The copy is started, not the built program, so that the krcpp beside it is the one in use;
    // the received vectors accordingly begin with path + "/krcpp".
    return run_program(dir.file("krcc-extended"), args, options);
  }

  // The arguments the stand-in preprocessor received; empty when it did not
  // run. A private work file "<tmp>/<stem>XXXXXX<suffix>" reads "@tmp/<stem>*<suffix>".
  std::vector<std::string> received(bool mask = true) const {
    std::vector<std::string> args;
    std::string text = dir.read("received.txt");
    size_t pos = 0;
    // Each argument is read as "[" text "]" and a newline. For "[-o]\n[t.c]\n" the first round
    // finds end = 3, takes the two characters "-o" and goes on at pos = 5, the next bracket.
    // Because the search is for the bracket together with the newline, a lone "]" inside an
    // argument does not end it.
    while ((pos = text.find('[', pos)) != std::string::npos) {
      size_t end = text.find("]\n", pos);
      std::string arg = text.substr(pos + 1, end - pos - 1);
      // The unmasked form is for a test that must find the same random names again in the
      // program's own output.
      args.push_back(mask ? masked(arg) : arg);
      pos = end + 2;
    }
    return args;
  }

  // Replaces the six random characters before the last dot by "*", so that vectors of different
  // runs can be compared as plain strings.
  std::string masked(const std::string &arg) const {
    std::string prefix = tmp() + "/";
    size_t dot = arg.rfind('.');
    // An argument stays as it is when it lies outside tmp(), has no dot, or has its last dot fewer
    // than six characters behind the prefix. The last condition also keeps the unsigned
    // subtraction below from wrapping round.
    if (arg.rfind(prefix, 0) != 0 || dot == std::string::npos || dot < prefix.size() + 6)
      return arg;
    // With tmp() = "/x/tmp" the prefix has 7 characters. In "/x/tmp/t-AbC123.i" the dot is at 15,
    // so 15 - 6 - 7 = 2 characters of stem are kept and the result is "@tmp/t-*.i".
    return "@tmp/" + arg.substr(prefix.size(), dot - 6 - prefix.size()) + "*" + arg.substr(dot);
  }

  // The vector that `krcc-extended t.c` gives the preprocessor, with `extra`
  // in place of the memory model and what follows it.
  std::vector<std::string> plain_vector(const std::string &part = "QX5170") const {
    // These are the defaults: diagnostic level 2, part QX5170 and the small memory model. The part
    // macro is at index 8 of the 11 entries, and the part selection tests read it there by number,
    // so an entry added before it means changing them too.
    return {path + "/krcpp",        "-o",        "@tmp/t-*.i",  "-e",          "@tmp/t-*.err",    "t.c",
            "--diagnostic-level=2", "-d__KRENH", "-d__" + part, "-d__SMALL__", "-d__EXTENDEDKR__"};
  }
};

// The argument that follows `option` in a vector; empty when there is none.
std::string value_after(const std::vector<std::string> &args, const std::string &option) {
  // Writing i + 1 < size() instead of i < size() - 1 matters for an empty vector, where the
  // unsigned subtraction would wrap. It also makes an option in last place count as having no
  // value. The first match wins.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option)
      return args[i + 1];
  return "";
}

// A source of `count` line markers without their number, each posting
// message 1016, and one declaration.
std::string bad_markers(int count) {
  // Marker n is on line n of the source, so an error's line number tells which marker caused it.
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "#line x\n";
  return text + "int x;\n";
}

} // namespace

// The empty output matters as much as the vector: a plain successful compilation prints nothing.
TEST(DriverPreprocessor, ReceivesTheDocumentedVector) {
  CompilerDir d;
  RunResult r = d.run({"t.c"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(d.received(), d.plain_vector());
}

// Arguments with blanks or quotes must arrive as one entry each, with nothing split or added. The
// driver's own options arrive translated: -w 3 as --diagnostic-level=3, -ml as -d__LARGE__, and
// each -nw as a --suppress-message at the end of the vector.
TEST(DriverPreprocessor, PassesEveryOptionInOrderWithNamesIntact) {
  CompilerDir d;
  RunOptions env;
  // Setting the variable also keeps run() from unsetting it. The value holds a blank and a colon
  // and is expected whole, as the single argument after "-i".
  env.env["KRC_INCLUDE"] = "/k inc:/other";
  // The second number is in hexadecimal: 0x4b1 = 4 * 256 + 11 * 16 + 1 = 1201, and it is expected
  // in decimal in the vector.
  RunResult r = d.run({"-I", "inc dir", "-I", "/p", "-D", "A=1", "-D", "MSG=\"a b\"", "-z", "pre h.h", "-nw",
                       "1200", "-nw", "0x4b1", "-ml", "-w", "3", "--verbose", "t.c"},
                      env);
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> expected = {d.path + "/krcpp",
                                       "--include",
                                       "inc dir",
                                       "--include",
                                       "/p",
                                       "--define",
                                       "A=1",
                                       "--define",
                                       "MSG=\"a b\"",
                                       "-o",
                                       "@tmp/t-*.i",
                                       "-e",
                                       "@tmp/t-*.err",
                                       "-z",
                                       "pre h.h",
                                       "t.c",
                                       "--diagnostic-level=3",
                                       "-d__KRENH",
                                       "-d__QX5170",
                                       "-d__LARGE__",
                                       "-d__EXTENDEDKR__",
                                       "-i",
                                       "/k inc:/other",
                                       "--verbose",
                                       "--suppress-message=1200",
                                       "--suppress-message=1201"};
  EXPECT_EQ(d.received(), expected);
}

// The dump comes in addition to the compilation: the preprocessor still runs and gets the usual
// vector.
TEST(DriverPreprocessor, DumpShowsTheQuotedCommand) {
  CompilerDir d;
  RunResult r = d.run({"-tp", "t.c"});
  EXPECT_EQ(r.status, 0);
  std::string p = d.path;
  // The dump shows the real work file names, whose random part changes from run to run, so the
  // expected text is put together from the unmasked arguments.
  std::vector<std::string> raw = d.received(false);
  // The program and the file names are printed in quotes, the words that begin with a dash without
  // them.
  EXPECT_EQ(r.out, "\n\tPreprocessor command line\n\n"
                   "\tExecutable:   " +
                       p + "/krcpp\n\n" + "\tParameters:\n" + "\t\t\"" + p + "/krcpp\"\n" + "\t\t-o\n" +
                       "\t\t\"" + value_after(raw, "-o") + "\"\n" + "\t\t-e\n" + "\t\t\"" +
                       value_after(raw, "-e") + "\"\n" + "\t\t\"t.c\"\n" + "\t\t--diagnostic-level=2\n" +
                       "\t\t-d__KRENH\n" + "\t\t-d__QX5170\n" + "\t\t-d__SMALL__\n" + "\t\t-d__EXTENDEDKR__\n" +
                       "\n\n");
  // The printed quotes are not part of the arguments.
  EXPECT_EQ(d.received(), d.plain_vector());
}

TEST(DriverPreprocessor, NamesTheWorkFilesAfterTheSource) {
  // Together 150 + 1 + 150 = 301 characters, beyond 260 before the file name is even added. It is
  // split in two because common file systems limit a single name to 255 bytes.
  const std::string LONG_DIR = std::string(150, 'd') + "/" + std::string(150, 'e');
  struct Case {
    std::vector<std::string> args;
    std::string base, error, object, source; // "@" stands for the directory
  } cases[] = {
      // Without extension: the preprocessor gets the name with ".c".
      {{"t"}, "t", "@/t.err", "@/t.o", "t.c"},
      // A source elsewhere: the error file and the object still land in the
      // current directory.
      {{"src/u.c"}, "u", "@/u.err", "@/u.o", "src/u.c"},
      {{"src/u"}, "u", "@/u.err", "@/u.o", "src/u.c"},
      // -fe and -fo are used as given.
      {{"-fe", "e/x.err", "-fo", "o/x.o", "t.c"}, "t", "@/e/x.err", "@/o/x.o", "t.c"},
      // An absolute path is a file, not an option.
      {{"@/t.c"}, "t", "@/t.err", "@/t.o", "@/t.c"},
      // Names are not cut at 260 characters.
      {{"@/" + LONG_DIR + "/long.c"}, "long", "@/long.err", "@/long.o", "@/" + LONG_DIR + "/long.c"},
  };
  // A warning of the compiler's own keeps the error file.
  const std::string source = "#pragma bogus\nint x;\n";
  for (const Case &c : cases) {
    CompilerDir d;
    // The folders are made for every case, needed or not. An error file in a folder that does not
    // exist would stop the run, as UnwritableErrorFileStopsTheRun shows.
    for (const std::string &sub : {std::string("src"), std::string("e"), std::string("o"), LONG_DIR})
      fs::create_directories(d.dir.file(sub));
    d.dir.write("t.c", source);
    d.dir.write(LONG_DIR + "/long.c", source);
    d.dir.write("src/u.c", source);
    // Turns "@/t.err" into the full path of t.err in this case's directory and leaves other names
    // alone. It must be made inside the loop, since each case has a directory of its own.
    auto at = [&](std::string s) { return s[0] == '@' ? d.path + s.substr(1) : s; };
    std::vector<std::string> args;
    for (const std::string &a : c.args)
      args.push_back(at(a));
    RunResult r = d.run(args);
    EXPECT_EQ(r.status, 0) << c.source << r.out << r.err;
    // The preprocessor writes to files private to the run.
    std::vector<std::string> got = d.received();
    EXPECT_EQ(value_after(got, "-o"), "@tmp/" + c.base + "-*.i") << c.source;
    EXPECT_EQ(value_after(got, "-e"), "@tmp/" + c.base + "-*.err") << c.source;
    // The inner call gives the masked error file, such as "@tmp/t-*.err"; the outer one takes that
    // as the option and returns the argument after it. This works because the source directly
    // follows the value of -e.
    EXPECT_EQ(value_after(got, value_after(got, "-e")), at(c.source)) << c.source;
    // The error file writes the tag without a blank, "Warning[2002]", while the screen output has
    // "Warning [2002]". A search text copied from one to the other finds nothing.
    EXPECT_NE(read_file(at(c.error)).find("Warning[2002]"), std::string::npos) << c.source;
    // The object is recognised by its first two bytes. substr(0, 2) of a shorter content returns
    // what there is, so an empty object fails the comparison and does not throw.
    EXPECT_EQ(read_file(at(c.object)).substr(0, 2), std::string("\x40\x12", 2)) << c.source;
    // and removes them.
    EXPECT_TRUE(fs::is_empty(d.tmp())) << c.source;
  }
}

TEST(DriverPreprocessor, AcceptsOneHundredTwentyEightIncludePaths) {
  CompilerDir d;
  std::vector<std::string> args;
  // The arguments are in pairs behind the program name, so path i is expected at index 2 * i + 2:
  // dir0 at 2 and dir127 at 256.
  for (int i = 0; i < 128; ++i) {
    args.push_back("-I");
    args.push_back("dir" + std::to_string(i));
  }
  args.push_back("t.c");
  RunResult r = d.run(args);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> got = d.received();
  // 1 + 2 * 128 = 257 entries are needed for the highest index read below. ASSERT leaves the test
  // here, where EXPECT would go on to read past the end.
  ASSERT_GE(got.size(), 257u);
  EXPECT_EQ(got[1], "--include");
  EXPECT_EQ(got[2], "dir0");
  EXPECT_EQ(got[256], "dir127");

  // The table holds no more: a 129th path is an option error.
  args.insert(args.begin(), {"-I", "one-more"});
  // The extra pair goes in front, so the old 128th path is now the one too many. The refusal
  // replaces the compilation: its single line is the whole output.
  RunResult over = d.run(args);
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.out, "-I:  at most 128 include paths are accepted\n");
}

TEST(DriverPreprocessor, StartFailuresNameTheReason) {
  {
    CompilerDir d(CompilerDir::NONE);
    // The old object shows how far the driver got: it must outlive a run whose preprocessor could
    // not be started.
    d.dir.write("t.o", "old");
    RunResult r = d.run({"t.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error executing " + d.path + "/krcpp.  File or path is not found\n");
    EXPECT_EQ(d.dir.read("t.o"), "old");
  }
  {
    CompilerDir d(CompilerDir::NONE);
    d.dir.write("krcpp", "not a program\n");
    // Without an execute bit the system refuses to start the file, even for root, so the text in
    // it is not looked at. Setting the mode explicitly makes this independent of the umask.
    chmod(d.dir.file("krcpp").c_str(), 0644);
    RunResult r = d.run({"t.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error executing " + d.path +
                         "/krcpp.  Specified file is not executable or has invalid executable-file format\n");
  }
}

TEST(DriverPreprocessor, FailedPreprocessingStopsBeforeTheWorkFiles) {
  CompilerDir d;
  d.dir.write("status.txt", "1");
  d.dir.write("t.o", "old");
  RunResult r = d.run({"t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(d.dir.read("t.o"), "old");
  EXPECT_FALSE(d.dir.exists("t.err"));
  EXPECT_FALSE(d.received().empty());
}

// With -E the output gets its lasting name t.i in the current directory, in place of a private
// name below TMPDIR. No object will be made, so the old one must not be deleted.
TEST(DriverWorkFiles, PreprocessOnlyKeepsTheOutputAndTheOldObject) {
  CompilerDir d;
  d.dir.write("t.o", "old");
  RunResult r = d.run({"-E", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(d.dir.exists("t.i"));
  EXPECT_EQ(d.dir.read("t.o"), "old");
}

TEST(DriverWorkFiles, CompilationDeletesTheOldObjectAndThePreprocessedFile) {
  CompilerDir d;
  d.dir.write("t.o", "old");
  RunResult r = d.run({"t.c"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(d.dir.exists("t.i"));
  // The old object is gone; the new one is an object file.
  std::string object = d.dir.read("t.o");
  // The old content "old" is long enough to pass this check; the two bytes compared next are what
  // tell the new object from it.
  ASSERT_GE(object.size(), 2u);
  EXPECT_EQ(object.substr(0, 2), std::string("\x40\x12", 2));
  // Nothing shown: the error file does not remain.
  EXPECT_FALSE(d.dir.exists("t.err"));
}

TEST(DriverWorkFiles, ErrorsSetTheStatusAndKeepTheErrorFile) {
  CompilerDir d;
  d.dir.write("t.c", bad_markers(3));
  d.dir.write("t.o", "old");
  RunResult r = d.run({"t.c"});
  // The exit status is the number of errors: three bad markers post message 1016 three times,
  // which gives 3.
  EXPECT_EQ(r.status, 3) << r.out;
  EXPECT_FALSE(d.dir.exists("t.o"));
  EXPECT_FALSE(d.dir.exists("t.i"));
  ASSERT_TRUE(d.dir.exists("t.err"));
  EXPECT_NE(d.dir.read("t.err").find("Error[1016]"), std::string::npos);
}

TEST(DriverWorkFiles, TheErrorLimitEndsThroughTheCleanUp) {
  CompilerDir d;
  d.dir.write("t.c", bad_markers(40));
  // The closing counts that the end of this test looks for are printed only under --verbose.
  RunResult r = d.run({"--verbose", "t.c"});
  EXPECT_EQ(r.status, 25);
  EXPECT_FALSE(d.dir.exists("t.i"));
  EXPECT_TRUE(d.dir.exists("t.err"));
  // The 25th error ends the run; the counts still close it.
  EXPECT_EQ(r.out.find(":26:"), std::string::npos);
  // No -w is given, so the level is 2 and there are two rows; level 3 would add a row for messages
  // and level 1 would leave only the errors.
  std::string counts = "Errors:    25\nWarnings:  0\n";
  // If the output were shorter than the counts, the subtraction below would wrap and substr would
  // throw, so the test ends here instead.
  ASSERT_GE(r.out.size(), counts.size());
  EXPECT_EQ(r.out.substr(r.out.size() - counts.size()), counts);
}

// Each case makes one output name fall on the source: the -E output, the error file, the object,
// and names given with -fo and -fe. "./t.c" must be recognised as t.c although the strings differ.
// The refusal shows default error and object names with their full directory, given names as
// typed.
TEST(DriverWorkFiles, AWorkFileNeverReplacesTheSource) {
  struct Case {
    std::string source;
    std::vector<std::string> options;
    std::string work; // the work file named in the refusal
  } cases[] = {
      {"t.i", {"-E"}, "t.i"},         {"t.err", {}, "@/t.err"},           {"t.o", {}, "@/t.o"},
      {"t.c", {"-fo", "t.c"}, "t.c"}, {"t.c", {"-fe", "./t.c"}, "./t.c"},
  };
  for (const Case &c : cases) {
    CompilerDir d;
    d.dir.write(c.source, "int keep;\n");
    std::vector<std::string> args = c.options;
    args.push_back(c.source);
    RunResult r = d.run(args);
    std::string work = c.work[0] == '@' ? d.path + c.work.substr(1) : c.work;
    EXPECT_EQ(r.status, 1) << c.source;
    EXPECT_EQ(r.out, "Error: work file '" + work + "' would overwrite the source file\n") << c.source;
    // The refusal must come before anything is opened for writing or deleted: the source keeps its
    // text, and the preprocessor has not been started either.
    EXPECT_EQ(d.dir.read(c.source), "int keep;\n") << c.source;
    EXPECT_TRUE(d.received().empty()) << c.source;
  }
}

TEST(DriverWorkFiles, AnObjectNameThatIsADirectoryLeavesItAlone) {
  CompilerDir d;
  // An empty directory is the telling case, because remove() on POSIX systems deletes one just
  // like a file. Clearing away the old object by name alone would take it with it.
  fs::create_directory(d.dir.file("out"));
  RunResult r = d.run({"-fo", "out", "t.c"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out, "Error: unable to write file out: Is a directory\n");
  EXPECT_TRUE(fs::is_directory(d.dir.file("out")));
  EXPECT_TRUE(fs::is_empty(d.dir.file("out")));
}

// An error file that cannot be made stops the run before the compilation,
// with the reason: in a missing directory, under an empty name, or named by
// a directory.
TEST(DriverWorkFiles, UnwritableErrorFileStopsTheRun) {
  // The empty name is passed on as a real argument of -fe, and the message then has nothing
  // between "file " and the colon. Each reason is the system's own text for the failed open.
  const std::pair<const char *, const char *> cases[] = {{"nodir/x.err", "No such file or directory"},
                                                         {"", "No such file or directory"},
                                                         {"d.err", "Is a directory"}};
  for (auto [name, reason] : cases) {
    CompilerDir d;
    // Again the old object is the witness: it is deleted only once the error file could be opened.
    d.dir.write("t.o", "old");
    fs::create_directories(d.dir.file("d.err"));
    RunResult r = d.run({"-fe", name, "t.c"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, std::string("unable to open file ") + name + ": " + reason + "\n");
    EXPECT_EQ(d.dir.read("t.o"), "old") << name;
    // is_empty throws if the directory is gone, so this checks both that d.err still exists and
    // that nothing was put into it.
    EXPECT_TRUE(fs::is_empty(d.dir.file("d.err"))) << name;
  }
}

TEST(DriverWorkFiles, MissingPreprocessedFileIsMessage1500) {
  CompilerDir d;
  d.dir.write("no_output.txt", "");
  RunResult r = d.run({"t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1500]"), std::string::npos) << r.out;
  // The message names the private file in the temporary directory. Its random characters cannot be
  // foreseen, so the search stops after the stem "t-".
  EXPECT_NE(r.out.find(d.tmp() + "/t-"), std::string::npos) << r.out;
}

// Covers runs that end before the preprocessor. A source that cannot be found is reported on the
// error stream under the name as typed, without an added ".c", whereas "no file specified." goes
// to the normal output. A --help-config without a usable processor explains itself on the error
// stream and still ends with status 0.
TEST(DriverRequests, RunsWithoutCompiling) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_start; // "" : the output must be empty
    std::string err;
  } cases[] = {
      {{}, 0, "Usage: krcc-extended [options] file [options]\n", ""},
      {{"-k", "-O-"}, 1, "no file specified.\n", ""},
      {{"nosuch.c"}, 1, "", "Error: unable to locate 'nosuch.c'\n"},
      {{"nosuch"}, 1, "", "Error: unable to locate 'nosuch'\n"},
      {{"-v"}, 0, "KR C Compiler for KRENH cores, extended mode, v3.35\n", ""},
      {{"/help"}, 0, "Usage: krcc-extended [options] file [options]\n", ""},
      {{"-h"}, 0, "Usage: krcc-extended [options] file [options]\n", ""},
      {{"--help-config", "t.c"}, 0, "", "Must specify a processor with -p to use --help-config\n"},
      {{"-p", "krenh", "--help-config", "t.c"},
       0,
       "",
       "Must specify a non-generic processor with -p to use --help-config\n"},
      {{"-p", "QX5170", "--help-config", "t.c"},
       0,
       "Configuration settings available for processor QX5170\n",
       ""},
  };
  for (const Case &c : cases) {
    CompilerDir d;
    RunResult r = d.run(c.args);
    // The first case has no arguments, so there is no args[0] to use as its label.
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.status, c.status) << what;
    // An empty out_start needs its own check: as a prefix it would match any output at all.
    if (c.out_start.empty())
      EXPECT_EQ(r.out, "") << what;
    else
      EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << what;
    EXPECT_EQ(r.err, c.err) << what;
    EXPECT_TRUE(d.received().empty()) << what;
  }
}

// The warning level decides which rows close the run: errors at 1, warnings from 2, messages from
// 3. A usage error such as the absent file name gives status 1 but is not counted, so the row
// still says 0 errors.
TEST(DriverRequests, VerboseSignsOnAndCounts) {
  CompilerDir d;
  RunResult r = d.run({"--verbose", "-w", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "KR C Compiler for KRENH cores, extended mode, v3.35\nno file specified.\n"
                   "Errors:    0\nWarnings:  0\nMessages:  0\n");
  // The spelling with one dash must work the same. This run does compile t.c, and the counts come
  // without the "no file specified." line.
  RunResult quiet = d.run({"-verbose", "-w", "1", "t.c"});
  EXPECT_EQ(quiet.out, "KR C Compiler for KRENH cores, extended mode, v3.35\nErrors:    0\n");
}

TEST(DriverRequests, HelpListsTheShownRowsInTableOrder) {
  CompilerDir d;
  RunResult r = d.run({"--help"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> names;
  // The usage line is skipped; the rows start behind the first line break.
  size_t pos = r.out.find('\n') + 1;
  while (pos < r.out.size()) {
    size_t end = r.out.find('\n', pos);
    std::string line = r.out.substr(pos, end - pos);
    pos = end + 1;
    // A row begins with a dash after its indentation. Blank lines give npos, which has to be
    // tested before it is used as an index.
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-')
      continue; // a wrapped description
    // The name column ends at the first two blanks in a row, so single blanks inside a name, as in
    // "-w { 1 | 2 | 3 }", stay part of it. Without such a gap the rest of the line is taken.
    size_t stop = line.find("  ", start);
    names.push_back(line.substr(start, stop - start));
  }
  // The "\b" in the -D row is a backspace character that the help text really contains; the row
  // matches only with it.
  std::vector<std::string> expected = {"-?, --help",
                                       "-I <path>",
                                       "--extended",
                                       "-fo=<name>",
                                       "-fe=<name>",
                                       "-z, --inc=<name>",
                                       "-k",
                                       "-ls",
                                       "-ms",
                                       "-ml",
                                       "-O, -O+",
                                       "-O-",
                                       "-Oi+",
                                       "-Oi-",
                                       "-Om+",
                                       "-Om-",
                                       "-On+",
                                       "-On-",
                                       "-Ou+",
                                       "-Ou-",
                                       "-Os+",
                                       "-Os-",
                                       "-Ot+",
                                       "-Ot-",
                                       "-Ob+",
                                       "-Ob-",
                                       "-Od+",
                                       "-Od-",
                                       "-Opa+",
                                       "-Opa-",
                                       "-pa=<repeat count>",
                                       "-Op+",
                                       "-Op-",
                                       "-Or+",
                                       "-Or-",
                                       "-Ow+",
                                       "-Ow-",
                                       "-p <processor>",
                                       "-D \b<macro>[=text]",
                                       "-w { 1 | 2 | 3 }",
                                       "-nw=<n>",
                                       "-verbose",
                                       "--help-message-list",
                                       "--help-message-all",
                                       "--help-message=<n>",
                                       "--help-config",
                                       "-v",
                                       "-r",
                                       "-sa"};
  // Comparing whole vectors catches a row that is lost, added or moved. Options that work without
  // being listed, such as -tp and -l, must stay out of the help.
  EXPECT_EQ(names, expected);
  EXPECT_NE(r.out.find("Set plain char type to unsigned char"), std::string::npos);
  EXPECT_EQ(r.out.find("Dump the pre-processor command line"), std::string::npos);
}

TEST(DriverRequests, MessageHelpPrintsTheCatalogueRow) {
  // The expected text is taken from the compiler's own message table, so a reworded message does
  // not break this test. It does need number 1105 to exist with a help text.
  const message_row *row = nullptr;
  for (const message_row &m : message_table)
    if (m.number == 1105)
      row = &m;
  ASSERT_NE(row, nullptr);
  // The help text is joined to a string below, which is undefined for a null pointer, so the test
  // must end here if there is none.
  ASSERT_NE(row->help, nullptr);
  CompilerDir d;
  RunResult r = d.run({"--help-message=1105", "t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1105: " + std::string(row->text) + "\n" + row->help + "\n");
  EXPECT_TRUE(d.received().empty());

  RunResult bad = d.run({"--help-message", "x"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "--help-message:  invalid numeric value\n");

  // A number outside the catalogue would show nothing: a usage error.
  for (const char *number : {"-1", "99999", "1"}) {
    // The complaint repeats the whole word as typed, number included, unlike the one for a value
    // that is not numeric, which names only the option. "1" shows that a small positive number is
    // refused as well if no message has it.
    RunResult unknown = d.run({std::string("--help-message=") + number, "t.c"});
    EXPECT_EQ(unknown.status, 1) << number;
    EXPECT_EQ(unknown.out, std::string("--help-message=") + number + ":  unknown message number\n");
    EXPECT_TRUE(d.received().empty()) << number;
  }

  RunResult list = d.run({"--help-message-list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("1105: " + std::string(row->text) + "\n"), std::string::npos);
}

// The rows separate complaints that end the run from those that only print. A bad number after -w
// is an error with status 1, while one after -nw is reported and the compilation goes on. In the
// row with both -w 0 and -pa -1 only the first mistake is reported.
TEST(DriverOptions, MessagesAndStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    bool prefix;   // `out` is only the start of the output
    bool compiles; // the preprocessor ran
  } cases[] = {
      {{"-w", "4", "t.c"}, 1, "Warning level must be 1, 2, or 3\n", false, false},
      {{"-w", "0", "-pa", "-1", "t.c"}, 1, "Warning level must be 1, 2, or 3\n", false, false},
      {{"-pa", "-1", "t.c"}, 1, "Procedural abstraction repeat count must be greater than 0\n", false, false},
      {{"-pa", "0", "t.c"}, 0, "-pa=0 specified; disabling procedural abstraction\n", false, true},
      {{"-p", "NOPE", "t.c"}, 1, "Unknown processor 'NOPE'\n", false, false},
      // Whichever of an error and a help request came last decides.
      {{"-p", "NOPE", "--help", "t.c"}, 0, "Unknown processor 'NOPE'\nUsage:", true, false},
      {{"--help", "-p", "NOPE", "t.c"}, 1, "Usage:", true, false},
      {{"-p", "QX2208", "t.c"},
       1,
       "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n",
       false,
       false},
      {{"--no-extended", "t.c"},
       1,
       "Fatal [102] --no-extended cannot be specified to the extended mode compiler\n",
       false,
       false},
      {{"--extended", "t.c"}, 0, "", false, true},
      {{"-nw", "1100", "t.c"}, 0, "-nw:  error messages cannot be suppressed\n\n", false, true},
      {{"-nw", "12x", "t.c"}, 0, "-nw:  invalid numeric value\n", false, true},
      {{"-On0", "t.c"}, 0, "-On0:  Option has been deprecated.  Please use -On-.\n", false, true},
      {{"/On1", "t.c"}, 0, "/On1:  Option has been deprecated.  Please use -On+.\n", false, true},
      {{"-sco", "-scs", "-sca", "-Ol-", "-Oa", "t.c"},
       0,
       "Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n"
       "Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n"
       "Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n"
       "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"
       "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n",
       false,
       true},
      {{"-foo", "t.c"}, 1, "-foo:  unknown option\n", false, false},
      {{"-w", "x", "t.c"}, 1, "-w:  invalid numeric value\n", false, false},
      {{"t.c", "-fo"}, 1, "-fo:  missing argument\n", false, false},
      // A slash word that names no option is a file.
      {{"/home/u/t.c"}, 1, "", false, false},
  };
  for (const Case &c : cases) {
    CompilerDir d;
    RunResult r = d.run(c.args);
    // Several cases begin with the same option, so the whole command line serves as the label.
    std::string what;
    for (const std::string &a : c.args)
      what += a + " ";
    EXPECT_EQ(r.status, c.status) << what;
    // The help text that follows in some cases is long and is checked elsewhere, so those compare
    // only the beginning. All other cases compare the complete output, which also proves that
    // nothing more was printed.
    if (c.prefix)
      EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << what;
    else
      EXPECT_EQ(r.out, c.out) << what;
    // Status and text alone would not show whether a run that printed a warning went on to
    // compile; the recorded arguments do.
    EXPECT_EQ(!d.received().empty(), c.compiles) << what;
  }
}

// No expected vector is written down here: the same command is run in both spellings and the
// results must agree. In "/-verbose" the slash replaces only the first dash. The "/p" after -I is
// the same on both sides, since it is the value of that option and must not be read as -p.
TEST(DriverOptions, SlashStandsForTheDashOfAnOption) {
  struct Case {
    std::vector<std::string> slash, dash;
  } cases[] = {
      {{"/p", "QX5171", "t.c"}, {"-p", "QX5171", "t.c"}},
      {{"/fe", "my.err", "t.c"}, {"-fe", "my.err", "t.c"}},
      {{"/D", "X", "-I", "/p", "t.c"}, {"-D", "X", "-I", "/p", "t.c"}},
      {{"/-verbose", "/w", "3", "t.c"}, {"--verbose", "-w", "3", "t.c"}},
      {{"/ml", "/p=QX5171", "t.c"}, {"-ml", "-p=QX5171", "t.c"}},
  };
  for (const Case &c : cases) {
    // Separate directories keep the files of one run from influencing the other; the price is that
    // paths differ and must be evened out before the comparison.
    CompilerDir slash, dash;
    RunResult a = slash.run(c.slash);
    RunResult b = dash.run(c.dash);
    EXPECT_EQ(a.status, b.status) << c.slash[0];
    EXPECT_EQ(a.out, b.out) << c.slash[0];
    std::vector<std::string> got = slash.received(), want = dash.received();
    // If both runs stopped early, two empty vectors would count as equal. At least the dash form
    // must have reached the preprocessor.
    ASSERT_FALSE(want.empty()) << c.slash[0];
    // Entry 0 is the full path of krcpp, which differs between the two directories. Other
    // arguments below the slash run's directory are moved to the dash run's in the loop that
    // follows.
    got[0] = want[0] = "";
    std::string base = dash.path, other = slash.path;
    for (std::string &arg : got)
      if (arg.rfind(other, 0) == 0)
        arg = base + arg.substr(other.size());
    EXPECT_EQ(got, want) << c.slash[0];
  }
}

// Without the database, blanks around the name are dropped and its letters made upper case, so "
// qx5171  " gives __QX5171. When -p is repeated, the last one wins.
TEST(DriverOptions, PartSelection) {
  struct Case {
    std::vector<std::string> args;
    const char *part_macro;
  } cases[] = {
      {{"-p", "QX5171", "t.c"}, "-d__QX5171"},
      {{"-p", " qx5171  ", "t.c"}, "-d__QX5171"},
      {{"-p", "krenh", "t.c"}, "-d__QX5170"}, // the generic target keeps the default part
      {{"-p", "QX5171", "-p", "QX5170", "t.c"}, "-d__QX5170"},
  };
  for (const Case &c : cases) {
    CompilerDir d;
    RunResult r = d.run(c.args);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> got = d.received();
    // The part macro is read at index 8, its place in plain_vector(); a shorter vector must end
    // the test before that.
    ASSERT_GT(got.size(), 9u);
    EXPECT_EQ(got[8], c.part_macro) << c.args[1];
  }
}

// With -r the rules differ from those in PartSelection: the name keeps the case it was typed in,
// and the first part named stays in force, even one that came before -r.
TEST(DriverDatabase, SelectsThePartFromTheDatabase) {
  struct Case {
    std::vector<std::string> args;
    const char *part_macro;
  } cases[] = {
      {{"-r", "t.c"}, "-d__QX5170"},
      {{"-r", "-p", "qx5171", "t.c"}, "-d__qx5171"},                 // the name as typed
      {{"-r", "-p", "QX5171", "-p", "QX5170", "t.c"}, "-d__QX5171"}, // the first part stays
      {{"-p", "QX5170", "-r", "-p", "QX5171", "t.c"}, "-d__QX5170"}, // a part named before -r
  };
  for (const Case &c : cases) {
    CompilerDir d;
    d.add_database();
    RunResult r = d.run(c.args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    std::vector<std::string> got = d.received();
    ASSERT_GT(got.size(), 9u);
    EXPECT_EQ(got[8], c.part_macro) << c.args[1];
  }
}

// Outputs are compared in full, including those that end without a line break. The two VQ1006
// cases differ only by -ls: with it the run ends at the stack check with status 1 and does not get
// to the "unsupported processor" line and its status 255.
TEST(DriverDatabase, RefusesWhatTheDatabaseCannotGive) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"-r", "-p", "NOPE", "t.c"}, 1, "\nPart not supported or error in resource file"},
      {{"-r", "-p", "VQ1006", "t.c"},
       255,
       "Processor family 'krmidx' is not supported by the Compiler\nError: unsupported processor VQ1006\n"},
      {{"-r", "-p", "VQ1006", "-ls", "t.c"},
       1,
       "Processor family 'krmidx' is not supported by the Compiler\nmulti-bank stack supported only on KRENH core"},
  };
  for (const Case &c : cases) {
    CompilerDir d;
    d.add_database();
    RunResult r = d.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[2];
    EXPECT_EQ(r.out, c.out) << c.args[2];
    EXPECT_TRUE(d.received().empty());
  }
  CompilerDir listing;
  listing.add_database();
  // No source is named: the listing needs only a part, and ends with status 0. The header repeats
  // the name in lower case, as typed.
  RunResult help = listing.run({"-r", "-p", "qx5170", "--help-config"});
  EXPECT_EQ(help.status, 0);
  std::string header = "Configuration settings available for processor qx5170\n";
  EXPECT_EQ(help.out.substr(0, header.size()), header);

  // No part is named here, yet -r alone already requires the database file; without it the run
  // ends with the system's reason.
  CompilerDir without;
  RunResult r = without.run({"-r", "t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\nError: 8bit_device.info not found: No such file or directory.\n");
}

// Each term of the sum in u.c comes by a different road: N from a header found through -I, K from
// one found through KRC_INCLUDE, M from -D. Both directories have a blank in their names, so a
// path that was split would not be found.
TEST(DriverWithKrcpp, ThePreprocessorSeesEveryDefinitionAndPath) {
  CompilerDir d(CompilerDir::REAL);
  fs::create_directory(d.dir.file("inc dir"));
  fs::create_directory(d.dir.file("k inc"));
  d.dir.write("inc dir/h.h", "#define N 3\n");
  d.dir.write("k inc/k.h", "#define K 4\n");
  // Any one of the four macros being undefined is enough to reach the #error line, so a successful
  // run proves that all were passed.
  d.dir.write("u.c",
              "#include <h.h>\n#include <k.h>\n"
              "#if !defined(__QX5170) || !defined(__EXTENDEDKR__) || !defined(__SMALL__) || !defined(__KRENH)\n"
              "#error wrong macros\n"
              "#endif\n"
              "int x = N + K + M;\n");
  RunOptions env;
  env.env["KRC_INCLUDE"] = d.path + "/k inc";
  RunResult r = d.run({"-E", "-I", "inc dir", "-D", "M=5", "u.c"}, env);
  EXPECT_EQ(r.status, 0) << r.out;
  // Seeing 3 in place of N shows that h.h was found and its macro expanded. The failure text
  // prints the whole preprocessed file.
  EXPECT_NE(d.dir.read("u.i").find("int x = 3"), std::string::npos) << d.dir.read("u.i");

  // The whole road: preprocessed, parsed, work files removed; the file that
  // -E kept is the user's now and stays as it is.
  std::string kept = d.dir.read("u.i");
  // This run compiles the same source while u.i is still there. Its own preprocessed file has a
  // private name below tmp(), so u.i is neither overwritten nor cleaned up.
  RunResult full = d.run({"-I", "inc dir", "-D", "M=5", "u.c"}, env);
  EXPECT_EQ(full.status, 0) << full.out;
  EXPECT_EQ(d.dir.read("u.i"), kept);
  EXPECT_TRUE(fs::is_empty(d.tmp()));
  EXPECT_FALSE(d.dir.exists("u.err"));

  // Another part: the preprocessor stops, and so does the compiler.
  RunResult other = d.run({"-I", "inc dir", "-D", "M=5", "-p", "QX5171", "u.c"}, env);
  // With -p QX5171 the macro __QX5171 takes the place of __QX5170, the condition in u.c becomes
  // true, and #error stops the preprocessor. The error file must then remain, unlike after the
  // clean run before.
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.out.find("wrong macros"), std::string::npos) << other.out;
  EXPECT_TRUE(d.dir.exists("u.err"));
}

TEST(DriverWithKrcpp, SuppressedWarningsAndErrorsGateTheLaterSteps) {
  CompilerDir d(CompilerDir::REAL);
  d.dir.write("w.c", "#pragma bogus\nint x;\n");
  RunResult shown = d.run({"w.c"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("Warning [2002]"), std::string::npos) << shown.out;
  EXPECT_TRUE(d.dir.exists("w.err"));

  // -nw takes the warning out of the compiler's own diagnostics, so the
  // error file does not remain either.
  fs::remove(d.dir.file("w.err"));
  // The source is unchanged, so any difference from the first run comes from -nw: no output and no
  // w.err.
  RunResult hidden = d.run({"-nw", "2002", "w.c"});
  EXPECT_EQ(hidden.status, 0);
  EXPECT_EQ(hidden.out, "");
  EXPECT_FALSE(d.dir.exists("w.err"));

  // A syntax error stops the road after parsing: translation, which prints
  // the tree under -l, never runs.
  d.dir.write("s.c", "int x\nint y;\n");
  // The semicolon after x is absent, which is a syntax error; the single error gives status 1.
  RunResult error = d.run({"-l", "s.c"});
  EXPECT_EQ(error.status, 1);
  EXPECT_NE(error.out.find("Error [1100]"), std::string::npos) << error.out;
  EXPECT_EQ(error.out.find("H_"), std::string::npos) << error.out;
  // The counterpart to the search for "H_" above: a source that parses does print the tree under
  // -l. Without this check, the absence of "H_" could just as well mean that the tree is no longer
  // printed that way.
  RunResult fine = d.run({"-l", "w.c"});
  EXPECT_NE(fine.out.find("H_DECL"), std::string::npos) << fine.out;
}
