// End-to-end tests of krcc-traditional's command line and driver, and of
// what the two compilers share about it: each runs from the build's program
// directory, beside the real krcpp and the device database, in a fresh
// working directory.
#include "run_program.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// One fresh directory holding a one-line t.c, in which the compilers run. Files a run leaves stay
// for the next run of the same object, so a test that asks whether a file appeared needs a new
// object, or must know the file was absent before.
struct CompilerRun {
  TempDir dir;
  CompilerRun() { dir.write("t.c", "int x;\n"); }
  RunResult run(const std::string &compiler, const std::vector<std::string> &args) {
    RunOptions options;
    options.cwd = dir.path();
    // Taken out of the child's environment so that a value set where the tests run cannot change
    // the result.
    options.unset_env.push_back("KRC_INCLUDE");
    return run_program(bin_path(compiler), args, options);
  }
  RunResult traditional(const std::vector<std::string> &args) { return run("krcc-traditional", args); }
};

// One word of the preprocessor's command as -tp lists it.
std::string word(const std::string &text) { return "\t\t" + text + "\n"; }

// The option names of the help screen, in order (wrapped descriptions left
// out).
std::vector<std::string> help_names(const std::string &out) {
  std::vector<std::string> names;
  // The search starts at the second line; the first is never taken for an option.
  size_t pos = out.find('\n') + 1;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    std::string line = out.substr(pos, end - pos);
    pos = end + 1;
    // A blank line, or one whose first visible character is not '-', names no option. This is what
    // drops the continuation lines of a wrapped description.
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-')
      continue;
    // A name ends at the first pair of blanks, so a single blank inside it is kept: "  -I <path>
    // text" gives "-I <path>". Without such a pair `stop` is npos, and the length is still large
    // enough for substr to take the rest of the line.
    size_t stop = line.find("  ", start);
    names.push_back(line.substr(start, stop - start));
  }
  return names;
}

} // namespace

// The cases list just the words they are about, and other words in the command are ignored. The
// one thing ruled out for every case is a macro of the extended mode. With "-ml -ms" the later
// option decides: __SMALL__ is expected.
TEST(TraditionalDriver, PassesItsMacrosToThePreprocessor) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> words;
  } cases[] = {
      {{}, {"-d__KRENH", "-d__QX2208", "-d__SMALL__", "-d__TRADITIONALKR__"}},
      {{"-ml"}, {"-d__QX2208", "-d__LARGE__", "-d__TRADITIONALKR__"}},
      {{"-ml", "-ms"}, {"-d__SMALL__"}},
      // A part without the extended mode, refused by the extended compiler.
      {{"-p", "QX2208"}, {"-d__QX2208", "-d__TRADITIONALKR__"}},
      {{"-p", "QX5170", "--no-extended"}, {"-d__QX5170", "-d__TRADITIONALKR__"}},
      // The default part from the device database.
      {{"-r"}, {"-d__QX2208", "-d__TRADITIONALKR__"}},
  };
  for (const Case &c : cases) {
    CompilerRun d;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-tp", "-E", "t.c"});
    RunResult r = d.traditional(args);
    EXPECT_EQ(r.status, 0) << joined(args) << r.out;
    // word() adds the leading tabs and the newline, so a macro matches as a complete line of the
    // listing and not as the beginning of a longer name.
    for (const std::string &w : c.words)
      EXPECT_TRUE(has(r.out, word(w))) << joined(args) << w << "\n" << r.out;
    EXPECT_FALSE(has(r.out, "EXTENDEDKR")) << joined(args);
    EXPECT_TRUE(d.dir.exists("t.i")) << joined(args);
  }
  // The part that the traditional compiler took in the cases above is refused here by the other
  // one.
  CompilerRun d;
  RunResult refused = d.run("krcc-extended", {"-p", "QX2208", "-E", "t.c"});
  EXPECT_EQ(refused.status, 1);
  // The message is compared as a whole, spelling included, so a change to its wording has to be
  // made here as well.
  EXPECT_EQ(refused.out,
            "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n");
}

// Output is compared exactly, so an empty string means that nothing may be printed. The two
// storage class cases show that the order does not matter: 'overlay' is given last in the first
// and first in the second, and wins both times. Such a conflict is a warning and leaves the status
// at 0.
TEST(TraditionalDriver, OptionsOfTheOtherModeAndStorageClasses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      // The fatal line ends the run even when everything else is valid.
      {{"--extended", "-p", "QX5170", "-E", "t.c"},
       1,
       "Fatal [103] --extended cannot be specified to the non-extended mode compiler\n"},
      {{"--no-extended", "-E", "t.c"}, 0, ""},
      {{"-sa", "-E", "t.c"}, 1, "-sa:  unknown option\n"},
      {{"-scs", "-sco", "-E", "t.c"},
       0,
       "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n"},
      {{"-sco", "-sca", "-Oa+", "-Oa-", "-E", "t.c"},
       0,
       "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n"},
  };
  for (const Case &c : cases) {
    CompilerRun d;
    RunResult r = d.traditional(c.args);
    EXPECT_EQ(r.status, c.status) << joined(c.args);
    EXPECT_EQ(r.out, c.out) << joined(c.args);
    // The preprocessed file must exist exactly when the run succeeds: a refused option leaves no
    // t.i, while a mere warning still gives one.
    EXPECT_EQ(d.dir.exists("t.i"), c.status == 0) << joined(c.args);
  }
}

TEST(TraditionalDriver, HelpShowsItsOwnTable) {
  CompilerRun d;
  RunResult r = d.traditional({"--help"});
  EXPECT_EQ(r.status, 0);
  // The whole list is compared, order included, so an option added to the help, moved or renamed
  // must be changed here too. The \b in the -D entry is a single backspace character in the help's
  // text; help_names() does not strip it.
  std::vector<std::string> expected = {"-?, --help",
                                       "-I <path>",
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
                                       "-sca",
                                       "-scs",
                                       "-sco",
                                       "-Od+",
                                       "-Od-",
                                       "-Opa+",
                                       "-Opa-",
                                       "-pa=<repeat count>",
                                       "-Op+",
                                       "-Op-",
                                       "-Or+",
                                       "-Or-",
                                       "-Oa+",
                                       "-Oa-",
                                       "-Ow+",
                                       "-Ow-",
                                       "-p <processor>",
                                       "--no-extended",
                                       "-D \b<macro>[=text]",
                                       "-w { 1 | 2 | 3 }",
                                       "-nw=<n>",
                                       "-verbose",
                                       "--help-message-list",
                                       "--help-message-all",
                                       "--help-message=<n>",
                                       "--help-config",
                                       "-v",
                                       "-r"};
  EXPECT_EQ(help_names(r.out), expected);
  // help_names() throws the descriptions away, so one of them is looked for in the raw output.
  EXPECT_TRUE(has(r.out, "Enable default overlay locals"));

  RunResult version = d.traditional({"-v"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "KR C Compiler for KRENH cores, non-extended mode, v3.35\n");
}

// Each help lists the mode options its program takes: a compiler alone the
// one of its own mode, either compiler started by krcc both, as krcc takes
// both.
TEST(BothDrivers, HelpListsTheModeOptionsItsProgramTakes) {
  struct Case {
    const char *program;
    std::vector<std::string> args;
    bool extended, no_extended;
  } cases[] = {
      {"krcc-traditional", {"--help"}, false, true},
      {"krcc-extended", {"--help"}, true, false},
      {"krcc", {"--help"}, true, true},
      {"krcc", {"--extended", "--help"}, true, true},
  };
  CompilerRun d;
  for (const Case &c : cases) {
    RunResult r = d.run(c.program, c.args);
    EXPECT_EQ(r.status, 0) << c.program << joined(c.args) << r.out;
    std::vector<std::string> names = help_names(r.out);
    // Compares complete entries of the name column, so an option merely mentioned in another one's
    // description does not count as listed.
    auto listed = [&](const char *name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_EQ(listed("--extended"), c.extended) << c.program << joined(c.args) << r.out;
    EXPECT_EQ(listed("--no-extended"), c.no_extended) << c.program << joined(c.args) << r.out;
  }
}

// The help of the frame messages gives each compiler's own limit, the one
// its translation holds a function to.
TEST(BothDrivers, FrameMessagesHelpGivesTheModesLimit) {
  struct Case {
    const char *compiler;
    const char *number;
    const char *limit;
  } cases[] = {
      {"krcc-extended", "1300", "may not exceed 96 bytes"},
      {"krcc-traditional", "1300", "may not exceed 120 bytes"},
      {"krcc-traditional", "1301", "may not exceed 120 bytes"},
  };
  CompilerRun d;
  for (const Case &c : cases) {
    RunResult one = d.run(c.compiler, {std::string("--help-message=") + c.number});
    EXPECT_EQ(one.status, 0) << c.compiler << c.number;
    EXPECT_TRUE(has(one.out, c.limit)) << c.compiler << one.out;
    RunResult all = d.run(c.compiler, {"--help-message-all"});
    // The newline in front ties the number to the start of a line, so the same digits inside
    // another message's text are not found.
    size_t row = all.out.find(std::string("\n") + c.number + ": ");
    // This has to stop the test: substr() throws when it is given npos as its start.
    ASSERT_NE(row, std::string::npos) << c.compiler;
    // The entry runs up to the next blank line, which keeps a limit quoted by a later message from
    // satisfying the check.
    std::string help = all.out.substr(row, all.out.find("\n\n", row) - row);
    EXPECT_TRUE(has(help, c.limit)) << c.compiler << help;
  }
  // The limits as the translation holds them: locals after a frame pointer
  // of one byte in the extended build, locals alone in the other.
  struct Frame {
    const char *compiler;
    // The largest array that is still accepted. In the extended build 95 bytes and the one-byte
    // frame pointer make 96; in the other the array may take the full 120.
    int fits;
  } frames[] = {{"krcc-extended", 95}, {"krcc-traditional", 120}};
  // Both sides of the limit are tried: 95 and 96 bytes for the extended compiler, 120 and 121 for
  // the traditional one. Message 1300 must appear for the second size and not for the first.
  for (const Frame &f : frames)
    for (int bytes : {f.fits, f.fits + 1}) {
      d.dir.write("frame.c", "void g(void) { volatile char a[" + std::to_string(bytes) + "]; a[0] = 1; }\n");
      RunResult r = d.run(f.compiler, {"frame.c"});
      EXPECT_EQ(has(r.out, "[1300]"), bytes > f.fits) << f.compiler << bytes << r.out;
    }
}

// The same source goes through both compilers, so a failure in the traditional one comes from its
// instruction set and not from the way the assembly block is written.
TEST(TraditionalDriver, ExtendedMnemonicsAreNoInstructionsHere) {
  for (const char *mnemonic : {"ADDFSR 2, 3", "movss 2, 3"}) {
    CompilerRun d;
    d.dir.write("a.c", std::string("void f(void) {\n_asm\n") + mnemonic + "\n_endasm\n}\n");
    RunResult traditional = d.traditional({"a.c"});
    EXPECT_EQ(traditional.status, 1) << mnemonic << traditional.out;
    EXPECT_TRUE(has(traditional.out, "Error [1100]")) << mnemonic << traditional.out;
    // The mnemonic has to be reported as an error in the source, not end the run with the fatal
    // message that the traditional build's missing stages use.
    EXPECT_FALSE(has(traditional.out, "Fatal [100]")) << mnemonic << traditional.out;

    RunResult extended = d.run("krcc-extended", {"a.c"});
    EXPECT_EQ(extended.status, 0) << mnemonic << extended.out;
    EXPECT_TRUE(d.dir.exists("a.o")) << mnemonic;
  }
  // An instruction of both sets is assembled into the object.
  CompilerRun d;
  // A new directory, so the a.o checked below can only come from this run.
  d.dir.write("a.c", "void f(void) {\n_asm\nMOVLW 3\n_endasm\n}\n");
  RunResult common = d.traditional({"a.c"});
  EXPECT_EQ(common.status, 0) << common.out;
  EXPECT_EQ(common.out, "");
  EXPECT_TRUE(d.dir.exists("a.o"));
}

TEST(TraditionalDriver, AValidFileGivesItsObjectAndNoWorkFiles) {
  CompilerRun d;
  // With -E the preprocessed file is the result and stays under its own name.
  RunResult pre = d.traditional({"-E", "t.c"});
  EXPECT_EQ(pre.status, 0) << pre.out;
  EXPECT_EQ(pre.out, "");
  EXPECT_TRUE(d.dir.exists("t.i"));

  // The preprocessed file of a compilation is private to it: the file that
  // -E kept is left as it is.
  d.dir.write("t.o", "old");
  // Replaces the output of the -E run with text no compiler would write, so that any later write
  // to t.i shows.
  d.dir.write("t.i", "user's own\n");
  RunResult full = d.traditional({"t.c"});
  EXPECT_EQ(full.status, 0) << full.out;
  EXPECT_EQ(full.out, "");
  // The old object was there before the run, so its existence would prove nothing; its content
  // must have changed.
  EXPECT_NE(d.dir.read("t.o"), "old");
  EXPECT_EQ(d.dir.read("t.i"), "user's own\n");
  EXPECT_FALSE(d.dir.exists("t.err"));
}

// More than 128 -I or -D is an option error in both compilers; nothing is
// preprocessed.
TEST(BothDrivers, TheIncludeAndDefinitionTablesHold128) {
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    for (const char *option : {"-I", "-D"}) {
      std::vector<std::string> args;
      // One more than the table holds: v0 to v128 are 129 entries, each given as two words, the
      // option and its value.
      for (int i = 0; i < 129; ++i) {
        args.push_back(option);
        args.push_back("v" + std::to_string(i));
      }
      args.insert(args.end(), {"-E", "t.c"});
      CompilerRun d;
      RunResult over = d.run(compiler, args);
      std::string what = std::string(compiler) + " " + option;
      EXPECT_EQ(over.status, 1) << what;
      // The second character of the option, 'I' or 'D', selects the wording expected.
      EXPECT_EQ(over.out, std::string(option) + ":  at most 128 " +
                              (option[1] == 'I' ? "include paths" : "macro definitions") + " are accepted\n")
          << what;
      EXPECT_EQ(over.err, "") << what;
      EXPECT_FALSE(d.dir.exists("t.i")) << what;

      // Drops the first option together with its value, leaving v1 to v128, exactly 128 entries,
      // with "-E t.c" still at the end. The directory is reused, and since t.i was just seen to be
      // absent, finding it afterwards proves that this run wrote it.
      args.erase(args.begin(), args.begin() + 2);
      RunResult full = d.run(compiler, args);
      EXPECT_EQ(full.status, 0) << what << full.out;
      EXPECT_TRUE(d.dir.exists("t.i")) << what;
    }
  }
}
