// End-to-end cases at the edges of krcpp, krcc-extended and krcc: each case
// runs one program in a fresh directory and checks its exit status, its
// message and the files it leaves behind (inputs intact, no partial output).
#include "run_program.h"

#include <cctype>
#include <filesystem>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The source every case starts with.
const char *const OK_SOURCE = "int x;\n";

// A source of `depth` calls of F nested as F(F(...F(1)...)).
std::string nested_calls(int depth) {
  std::string text = "#define F(x) x\nint y = ";
  for (int i = 0; i < depth; ++i)
    text += "F(";
  text += "1";
  text += std::string(static_cast<size_t>(depth), ')');
  return text + ";\n";
}

// A source of `count` macros, each defined as the one before it.
std::string chained_macros(int count) {
  std::string text = "#define M0 0\n";
  for (int i = 1; i <= count; ++i)
    text += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "\n";
  return text + "int x = M" + std::to_string(count) + ";\n";
}

// A source of `depth` nested #if groups around one line.
std::string nested_ifs(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += "#if 1\n";
  text += "x\n";
  for (int i = 0; i < depth; ++i)
    text += "#endif\n";
  return text;
}

struct EdgeCase {
  const char *fault;                        // what the case shows
  const char *program;                      // the program run
  std::vector<std::string> args;            // its arguments
  std::map<std::string, std::string> files; // files written before the run, beside ok.c
  int status;                               // expected exit status
  std::string message;                      // expected in the standard output or error
  std::vector<std::string> absent;          // files that must not exist afterwards
  std::string shell = ""; // run through sh: text before "exec" (limits), after it (redirections)
  std::string redirect = "";
};

// Runs a case in a fresh directory; `dir` receives the directory.
RunResult run_case(const EdgeCase &c, const TempDir &dir) {
  dir.write("ok.c", OK_SOURCE);
  for (const auto &[name, text] : c.files) {
    if (name == "fifo")
      mkfifo(dir.file(name).c_str(), 0600);
    else if (name == "dir")
      mkdir(dir.file(name).c_str(), 0700);
    else {
      if (name.find('/') != std::string::npos)
        mkdir(dir.file(name.substr(0, name.find('/'))).c_str(), 0700);
      dir.write(name, text);
    }
  }
  RunOptions options;
  options.cwd = dir.path();
  if (c.shell.empty() && c.redirect.empty())
    return run_program(bin_path(c.program), c.args, options);
  std::vector<std::string> args = {"-c", c.shell + " exec \"$0\" \"$@\" " + c.redirect, bin_path(c.program)};
  args.insert(args.end(), c.args.begin(), c.args.end());
  return run_program("/bin/sh", args, options);
}

// Enough text that a file size limit of one block stops the output.
std::string long_source() {
  std::string text;
  for (int i = 0; i < 400; ++i)
    text += "int variable_" + std::to_string(i) + ";\n";
  return text;
}

// A source of `count` unknown pragmas: a compiler warning each, and little else.
std::string unknown_pragmas(int count) {
  std::string text = "int x;\n";
  for (int i = 0; i < count; ++i)
    text += "#pragma bogus\n";
  return text;
}

// An object file name whose name part is one longer than a file name can be.
const std::string overlong_object = std::string(254, 'a') + ".o";

const std::string self = "#include \"self.c\"\nint x;\n";
// A source that includes a header that includes another.
const std::map<std::string, std::string> includes = {{"inc.c", "#include \"inc.h\"\nint y = N;\n"},
                                                     {"inc.h", "#include <deep.h>\n#define N 1\n"},
                                                     {"sub/deep.h", "int deep;\n"}};
const std::string twice = "#include \"twice.c\"\n#include \"twice.c\"\nint x;\n";

// One case per fault; each runs as a test of its own.
const EdgeCase cases[] = {
    // An output or error file that names an input is refused before anything is written.
    {"output names the source",
     "krcpp",
     {"-e", "e.err", "-o", "ok.c", "ok.c"},
     {},
     1,
     "Error: output file 'ok.c' would overwrite the source file\n",
     {"e.err"}},
    {"error file names the source",
     "krcpp",
     {"-e", "./ok.c", "-o", "t.i", "ok.c"},
     {},
     1,
     "Error: error file './ok.c' would overwrite the source file\n",
     {"t.i"}},
    {"output names the forced include",
     "krcpp",
     {"-e", "e.err", "-o", "f.h", "-z", "f.h", "ok.c"},
     {{"f.h", "int f;\n"}},
     1,
     "Error: output file 'f.h' would overwrite the forced include file\n",
     {"e.err"}},
    // No output of a compilation may name a file it reads, however deep the
    // include; the refusal comes before anything is written.
    {"object names an included header",
     "krcc-extended",
     {"-I", "sub", "-fo=inc.h", "inc.c"},
     includes,
     1,
     "Error: object file 'inc.h' would overwrite './inc.h', which the compilation reads\n",
     {"inc.o", "inc.err"}},
    {"error file names a nested header",
     "krcc-extended",
     {"-I", "sub", "-fe=sub/deep.h", "inc.c"},
     includes,
     1,
     "Error: error file 'sub/deep.h' would overwrite 'sub/deep.h', which the compilation reads\n",
     {"inc.o"}},
    {"object names an included header, traditional",
     "krcc-traditional",
     {"-I", "sub", "-fo=./inc.h", "inc.c"},
     includes,
     1,
     "Error: object file './inc.h' would overwrite",
     {"inc.o", "inc.err"}},
    {"error file names an included header through the shell",
     "krcc",
     {"--extended", "-I", "sub", "-fe=inc.h", "inc.c"},
     includes,
     3,
     "Error: error file 'inc.h' would overwrite",
     {"inc.o"}},
    // Its name comes after many markers of one guarded header, which the
    // preprocessor writes without reading the header again.
    {"object names a header included after a guarded one",
     "krcc-extended",
     {"-fo=last.h", "many.c"},
     {{"many.c", "#include \"g.h\"\n#include \"g.h\"\n#include \"g.h\"\n#include \"g.h\"\n#include \"last.h\"\n"},
      {"g.h", "#ifndef G\n#define G\nint g;\n#endif\n"},
      {"last.h", "int last;\n"}},
     1,
     "Error: object file 'last.h' would overwrite './last.h', which the compilation reads\n",
     {"many.o", "many.err"}},
    {"kept preprocessed file names an included file",
     "krcc-extended",
     {"-E", "inc.c"},
     {{"inc.c", "#include \"inc.i\"\nint y;\n"}, {"inc.i", "int i;\n"}},
     1,
     "Error: preprocessed file 'inc.i' would overwrite './inc.i', which the compilation reads\n",
     {}},
    // One source file a run.
    {"second source file",
     "krcc-extended",
     {"ok.c", "second.c"},
     {{"second.c", "int y;\n"}},
     1,
     "Only one source file may be specified ('ok.c' and 'second.c')\n",
     {"ok.i", "ok.err"}},
    {"missing second source file",
     "krcc-extended",
     {"ok.c", "missing.c"},
     {},
     1,
     "Only one source file may be specified ('ok.c' and 'missing.c')\n",
     {"ok.i"}},
    // Nothing to compile is a failure.
    {"no file", "krcc-extended", {"-k"}, {}, 1, "no file specified.\n", {}},
    {"-I takes the file name", "krcc-extended", {"-I", "ok.c"}, {}, 1, "no file specified.\n", {}},
    // Write failures.
    {"output on a full device",
     "krcpp",
     {"-e", "e.err", "-o", "/dev/full", "ok.c"},
     {},
     1,
     "Error: unable to write file /dev/full: No space left on device\n",
     {"e.err"}},
    {"output over the file size limit",
     "krcpp",
     {"-e", "e.err", "-o", "long.i", "long.c"},
     {{"long.c", long_source()}},
     1,
     "Error: unable to write file long.i: File too large\n",
     {"long.i", "e.err"},
     "trap '' XFSZ; ulimit -f 1;"},
    {"standard output on a full device",
     "krcc-extended",
     {"-l", "ok.c"},
     {},
     1,
     "Error: unable to write to the standard output\n",
     {"ok.i", "ok.err"},
     "",
     ">/dev/full"},
    {"krcpp's standard output on a full device",
     "krcpp",
     {"-e", "e.err", "ok.c"},
     {},
     1,
     "Error: unable to write to the standard output\n",
     {"e.err"},
     "",
     ">/dev/full"},
    // An object name too long for a file is refused before anything is written.
    {"object name too long",
     "krcc-extended",
     {"-fo=" + overlong_object, "ok.c"},
     {},
     1,
     "Error: unable to write file " + overlong_object + ": File name too long\n",
     {"ok.err", "ok.o"}},
    {"object name too long, traditional",
     "krcc-traditional",
     {"-fo=sub/" + overlong_object, "ok.c"},
     {{"sub/keep.h", ""}},
     1,
     "Error: unable to write file sub/" + overlong_object + ": File name too long\n",
     {"ok.err", "ok.o"}},
    {"object name too long, in a preprocess-only run that writes no object",
     "krcc-extended",
     {"-E", "-fo=" + overlong_object, "ok.c"},
     {},
     0,
     "",
     {"ok.err", "ok.o"}},
    {"object name too long through the shell",
     "krcc",
     {"-fo=" + overlong_object, "ok.c"},
     {},
     3,
     "Error: unable to write file " + overlong_object + ": File name too long\n",
     {"ok.err", "ok.o"}},
    // A temporary directory that is no directory is named in the failure.
    {"temporary directory missing",
     "krcc-extended",
     {"ok.c"},
     {},
     1,
     "Error: unable to write file missing/ok-XXXXXX.i: No such file or directory\n",
     {"ok.o", "ok.err"},
     "TMPDIR=missing; export TMPDIR;"},
    {"temporary directory that is a file, with -E",
     "krcc-traditional",
     {"-E", "ok.c"},
     {},
     1,
     "Error: unable to write file ok.c/ok-XXXXXX.err: Not a directory\n",
     {"ok.i", "ok.err"},
     "TMPDIR=ok.c; export TMPDIR;"},
    // Option values that are no values.
    {"empty repeat count", "krcc-extended", {"-pa=", "ok.c"}, {}, 1, "-pa=:  invalid numeric value\n", {"ok.i"}},
    {"empty warning level", "krcc-extended", {"-w", "", "ok.c"}, {}, 1, "-w:  invalid numeric value\n", {"ok.i"}},
    {"empty repeat count through the shell",
     "krcc",
     {"--extended", "-pa=", "ok.c"},
     {},
     3,
     "-pa=:  invalid numeric value\n",
     {"ok.i"}},
    {"empty diagnostic level",
     "krcpp",
     {"-e", "e.err", "--diagnostic-level=", "ok.c"},
     {},
     1,
     "--diagnostic-level=: invalid numeric value\n",
     {"e.err"}},
    {"empty diagnostic level given apart",
     "krcpp",
     {"-e", "e.err", "-w", "", "ok.c"},
     {},
     1,
     "--diagnostic-level: invalid numeric value\n",
     {"e.err"}},
    {"suppressed number that is none",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "--suppress-message=abc", "ok.c"},
     {},
     1,
     "--suppress-message=abc:  invalid numeric value\n",
     {"e.err"}},
    {"macro name with a parenthesis",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "-d", "X(=1", "ok.c"},
     {},
     1,
     "Error [1035] expecting macro name, received 'X(' instead\n",
     {}},
    {"macro name with a digit first",
     "krcc-extended",
     {"-D", "1x=2", "ok.c"},
     {},
     1,
     "Error [1035] expecting macro name, received '1x' instead\n",
     {"ok.o"}},
    {"empty macro definition",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "-d", "", "ok.c"},
     {},
     1,
     "Error [1035] expecting macro name, received '' instead\n",
     {}},
    {"macro definition without a name",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "-d", "=", "ok.c"},
     {},
     1,
     "Error [1035] expecting macro name, received '' instead\n",
     {}},
    // The source that was found, and sources that are no files.
    {"source without extension",
     "krcc-extended",
     {"noext"},
     {{"noext", OK_SOURCE}},
     0,
     "",
     {"noext.i", "noext.err"}},
    {"directory as the source",
     "krcc-extended",
     {"dir"},
     {{"dir", ""}},
     1,
     "Error: 'dir' is not a regular file\n",
     {"dir.i"}},
    // Line markers carry a name between quotes as it stands: a name with a
    // quote is refused before anything runs, instead of errors that name
    // the part of it before the quote.
    {"double quote in the source name",
     "krcc-extended",
     {"q\"uote.c"},
     {{"q\"uote.c", OK_SOURCE}},
     1,
     "Error: the name 'q\"uote.c' holds a double quote, which a line marker cannot carry\n",
     {"q\"uote.o", "q\"uote.err", "q.err"}},
    {"double quote in the forced include name",
     "krcc-traditional",
     {"-z", "f\"h.h", "ok.c"},
     {{"f\"h.h", "int f;\n"}},
     1,
     "Error: the name 'f\"h.h' holds a double quote, which a line marker cannot carry\n",
     {"ok.o", "ok.err"}},
    {"device as the source",
     "krcc-extended",
     {"/dev/null"},
     {},
     1,
     "Error: '/dev/null' is not a regular file\n",
     {"null.i"}},
    // Inputs that never end.
    {"endless device as the source",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "/dev/zero"},
     {},
     1,
     "Error: '/dev/zero' is not a regular file\n",
     {}},
    {"pipe as the source",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "fifo"},
     {{"fifo", ""}},
     1,
     "Error: 'fifo' is not a regular file\n",
     {}},
    {"endless device included",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "z.c"},
     {{"z.c", "#include \"/dev/zero\"\n"}},
     1,
     "Error [1027] unable to locate '/dev/zero'\n",
     {}},
    {"endless device as the forced include",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "-z", "/dev/zero", "ok.c"},
     {},
     1,
     "Error [1027] unable to locate '/dev/zero'\n",
     {}},
    // Runaway nesting.
    {"file that includes itself",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "self.c"},
     {{"self.c", self}},
     1,
     "Error [1000] #include of './self.c' stopped: files included more than 200 levels deep\n",
     {}},
    {"file that includes itself twice",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "twice.c"},
     {{"twice.c", twice}},
     1,
     "Error [1000] #include of './twice.c' stopped: files included more than 200 levels deep\n",
     {}},
    {"1001 chained macros",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "chain.c"},
     {{"chain.c", chained_macros(1001)}},
     1,
     "Error [1000] expansion of macro 'M1' stopped: macro expansions nested more than 1000 levels deep\n",
     {}},
    {"1001 nested calls",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "nest.c"},
     {{"nest.c", nested_calls(1001)}},
     1,
     "Error [1000] expansion of macro 'F' stopped: macro expansions nested more than 1000 levels deep\n",
     {}},
    {"1000 nested calls",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "nest.c"},
     {{"nest.c", nested_calls(1000)}},
     0,
     "",
     {"e.err"}},
    {"2000 nested calls",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "nest.c"},
     {{"nest.c", nested_calls(2000)}},
     1,
     "Error [1000] expansion of macro 'F' stopped: macro expansions nested more than 1000 levels deep\n",
     {}},
    {"200000 nested #if groups",
     "krcpp",
     {"-e", "e.err", "-o", "t.i", "if.c"},
     {{"if.c", nested_ifs(200000)}},
     0,
     "",
     {"e.err"}},
};

// A case is named by its fault in test reports.
void PrintTo(const EdgeCase &c, std::ostream *os) { *os << c.fault; }

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, EndsAsItShould) {
  const EdgeCase &c = GetParam();
  TempDir dir;
  auto start = std::chrono::steady_clock::now();
  RunResult r = run_case(c, dir);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, c.status) << c.fault << "\n" << r.out << r.err;
  if (c.message.empty()) {
    EXPECT_EQ(r.out.find("rror"), std::string::npos) << c.fault << "\n" << r.out;
  } else {
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.fault << "\n" << r.out << r.err;
  }
  // The inputs are intact and nothing partial is left.
  EXPECT_EQ(dir.read("ok.c"), OK_SOURCE) << c.fault;
  for (const auto &[name, text] : c.files) {
    if (name != "fifo" && name != "dir") {
      EXPECT_EQ(dir.read(name), text) << c.fault << ": " << name;
    }
  }
  for (const std::string &name : c.absent) {
    EXPECT_FALSE(dir.exists(name)) << c.fault << ": " << name;
  }
  // "Never ends" is caught here rather than by the test's own time limit;
  // the bound leaves room for the sanitizer build on a loaded machine.
  EXPECT_LT(seconds, 60.0) << c.fault;
}

// The test name of a case: its fault in letters and digits.
std::string case_name(const ::testing::TestParamInfo<EdgeCase> &info) {
  std::string name;
  for (const char *p = info.param.fault; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p)))
      name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, Edges, ::testing::ValuesIn(cases), case_name);

// An error file that the file size limit cut would pass for a whole one: the
// compiler says it could not write it, removes it and fails. Its standard
// output, as long as the error file, reaches the test through tail, below
// the limit.
TEST(EdgeErrorFile, OverTheFileSizeLimitGoes) {
  for (const char *program : {"krcc-extended", "krcc-traditional"}) {
    TempDir dir;
    dir.write("pragmas.c", unknown_pragmas(200));
    RunOptions options;
    options.cwd = dir.path();
    std::string script =
        "trap '' XFSZ; ulimit -f 8; { \"$0\" -fe=cut.err pragmas.c; echo \"status $?\"; } | tail -n 2";
    RunResult r = run_program("/bin/sh", {"-c", script, bin_path(program)}, options);
    EXPECT_EQ(r.out, "unable to write file cut.err: File too large\nstatus 1\n") << program << "\n" << r.err;
    EXPECT_FALSE(dir.exists("cut.err")) << program;
    EXPECT_EQ(dir.read("pragmas.c"), unknown_pragmas(200)) << program;
  }
}

// A run started with its standard output closed: the first file it opens
// must not take that descriptor, or the diagnostics meant for the standard
// output end up inside the error file. The error file is the one a run with
// the standard output open writes, and the lost output is a failure.
TEST(EdgeStandardOutput, ClosedStandardOutputTakesNoFileOfTheRun) {
  struct Case {
    const char *program;
    std::vector<std::string> args;
    const char *source; // with one diagnostic of the program itself
    int status;
  } cases[] = {
      {"krcpp", {"-e", "w.err", "-o", "w.i", "w.c"}, "#warning kept\nint x;\n", 1},
      {"krcc-extended", {"w.c"}, "#pragma bogus\nint x;\n", 1},
      {"krcc-traditional", {"-fo=w.o", "w.c"}, "#pragma bogus\nint x;\n", 1},
      {"krcc", {"w.c"}, "#pragma bogus\nint x;\n", 3},
  };
  for (const Case &c : cases) {
    TempDir open_run, closed_run;
    for (const TempDir *dir : {&open_run, &closed_run})
      dir->write("w.c", c.source);
    RunOptions options;
    options.cwd = open_run.path();
    RunResult shown = run_program(bin_path(c.program), c.args, options);
    ASSERT_TRUE(open_run.exists("w.err")) << c.program << "\n" << shown.out;
    options.cwd = closed_run.path();
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >&-", bin_path(c.program)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_program("/bin/sh", args, options);
    EXPECT_EQ(r.status, c.status) << c.program << "\n" << r.err;
    EXPECT_NE(r.err.find("Error: unable to write to the standard output\n"), std::string::npos)
        << c.program << "\n"
        << r.err;
    std::string expected = open_run.read("w.err");
    for (size_t at = expected.find(open_run.path()); at != std::string::npos; at = expected.find(open_run.path()))
      expected.replace(at, open_run.path().size(), closed_run.path());
    EXPECT_EQ(closed_run.read("w.err"), expected) << c.program;
    EXPECT_EQ(closed_run.read("w.c"), c.source) << c.program;
  }
}

// A source whose name begins with "-", given after "--", is compiled by
// each compiler and through the shell: the preprocessor reads it as a file,
// not as an option of its own.
TEST(EdgeSourceName, LeadingDashAfterTheEndOfOptions) {
  for (const char *program : {"krcc-extended", "krcc-traditional", "krcc"}) {
    TempDir dir;
    dir.write("-lead.c", "int x;\nint y = 2;\n");
    dir.write("-bad.c", "int x\n");
    RunOptions options;
    options.cwd = dir.path();
    RunResult r = run_program(bin_path(program), {"--", "-lead.c"}, options);
    EXPECT_EQ(r.status, 0) << program << "\n" << r.out << r.err;
    EXPECT_EQ(r.out + r.err, "") << program;
    EXPECT_TRUE(dir.exists("-lead.o")) << program;
    // Its diagnostics name it as it was given, in the current directory.
    RunResult bad = run_program(bin_path(program), {"--", "-bad.c"}, options);
    EXPECT_NE(bad.status, 0) << program;
    EXPECT_EQ(bad.out, dir.path() + "/-bad.c:2:Error [1100] syntax error\n") << program << "\n" << bad.err;
    EXPECT_FALSE(dir.exists("-bad.o")) << program;
    EXPECT_EQ(dir.read("-lead.c"), "int x;\nint y = 2;\n") << program;
    // __FILE__ is the name as given, not one made to pass it to krcpp.
    dir.write("-file.c", "const char f[] = __FILE__;\n");
    RunResult file = run_program(bin_path(program), {"--", "-file.c"}, options);
    EXPECT_EQ(file.status, 0) << program << "\n" << file.out << file.err;
    std::string object = dir.read("-file.o");
    EXPECT_NE(object.find(std::string("-file.c", 8)), std::string::npos) << program;
    EXPECT_EQ(object.find("./-file.c"), std::string::npos) << program;
  }
}

} // namespace

namespace {

// Programs beside a copy of the device database in `dir`/bin, so that a
// run that harms its database harms only that copy. The programs are hard
// links when the file system allows (the compilers find the database beside
// the path they were started under), copies otherwise.
std::string programs_with_own_database(const TempDir &dir) {
  namespace fs = std::filesystem;
  const std::string bin = dir.file("bin");
  fs::create_directory(bin);
  for (const char *name : {"krcc", "krcc-extended", "krcc-traditional", "krcpp"}) {
    std::error_code linked;
    fs::create_hard_link(bin_path(name), bin + "/" + name, linked);
    if (linked)
      fs::copy_file(bin_path(name), bin + "/" + name);
  }
  fs::copy_file(bin_path("8bit_device.info"), bin + "/8bit_device.info");
  return bin;
}

} // namespace

// With -r the compilation reads the device database: no output may
// replace it, under any spelling.
TEST(EdgeDatabase, NoOutputReplacesTheDatabaseItReads) {
  struct Case {
    const char *program;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"krcc-extended",
       {"-r", "-p", "QX5170", "-fo=bin/8bit_device.info", "ok.c"},
       1,
       "Error: object file 'bin/8bit_device.info' would overwrite '"},
      {"krcc-traditional",
       {"-r", "-fe=bin/../bin/8bit_device.info", "warn.c"},
       1,
       "Error: error file 'bin/../bin/"},
      {"krcc", {"--extended", "-r", "-fo=./bin/8bit_device.info", "ok.c"}, 3, "Error: object file './bin/"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    std::string bin = programs_with_own_database(dir);
    const std::string database = read_file(bin + "/8bit_device.info");
    dir.write("ok.c", OK_SOURCE);
    dir.write("warn.c", "#warning kept\nint x;\n");
    RunOptions options;
    options.cwd = dir.path();
    RunResult r = run_program(bin + "/" + c.program, c.args, options);
    EXPECT_EQ(r.status, c.status) << c.program << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.program << "\n" << r.out;
    EXPECT_NE(r.out.find("8bit_device.info', which the compilation reads\n"), std::string::npos) << r.out;
    EXPECT_TRUE(read_file(bin + "/8bit_device.info") == database) << c.program;
  }
}

// A device database that is no regular file is one that cannot be opened:
// a pipe without a writer never holds the run, and a directory is no
// database either.
TEST(EdgeDatabase, DatabaseThatIsNoRegularFileIsNotFound) {
  for (const char *kind : {"pipe", "directory"}) {
    for (const char *program : {"krcc-extended", "krcc-traditional"}) {
      TempDir dir;
      std::string bin = programs_with_own_database(dir);
      const std::string database = bin + "/8bit_device.info";
      std::filesystem::remove(database);
      if (std::string(kind) == "pipe")
        ASSERT_EQ(mkfifo(database.c_str(), 0600), 0);
      else
        ASSERT_TRUE(std::filesystem::create_directory(database));
      dir.write("ok.c", OK_SOURCE);
      RunOptions options;
      options.cwd = dir.path();
      options.timeout_seconds = 30;
      RunResult r = run_program(bin + "/" + program, {"-r", "ok.c"}, options);
      EXPECT_EQ(r.status, 1) << kind << " " << program << "\n" << r.out << r.err;
      EXPECT_EQ(r.out, "\nError: 8bit_device.info not found: Not a regular file.\n") << kind << " " << program;
      EXPECT_FALSE(dir.exists("ok.o")) << kind << " " << program;
    }
  }
}
