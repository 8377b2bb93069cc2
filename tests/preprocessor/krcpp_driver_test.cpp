// krcpp's driver, input and output: command line, error file, exit status,
// character input (carriage returns, trigraphs, splices), line markers,
// comments, the forced include file and very long lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include "std_regex.h"

#include <unistd.h>

#include "cpp_fixture.h"

TEST(KrcppDriver, ThreeLineFileGivesTwoMarkersAndTheLines) {
  CppDir dir;
  dir.write("t.c", "int a;\nint b;\nint c;\n");
  CppResult r = dir.run({"t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "#line 1 \"t.c\"\n#line 1 \"t.c\"\nint a;\nint b;\nint c;\n");
  EXPECT_FALSE(r.has_error_file);
  EXPECT_EQ(r.err, "");
}

TEST(KrcppDriver, OutputFileAndSlashOptions) {
  CppDir dir;
  dir.write("t.c", "x\n");
  // "/o" and "/e" are options; an absolute source path stays a file name.
  CppResult r = dir.run({"/o", "t.i", "/e", "t.err", dir.abs("t.c")}, "", false);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  std::string marker = "#line 1 \"" + dir.abs("t.c") + "\"\n";
  EXPECT_EQ(dir.read("t.i"), marker + marker + "x\n");
}

TEST(KrcppDriver, WithoutErrorFileNothingIsWritten) {
  CppDir dir;
  dir.write("t.c", "int a;\n");
  CppResult r = dir.run({"t.c", "-o", "t.i"}, "", false);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(dir.exists("t.i"));
}

TEST(KrcppDriver, StandardInputHasTheEmptyName) {
  CppDir dir;
  CppResult r = dir.run({}, "a\nb\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "#line 1 \"\"\na\nb\n");
}

TEST(KrcppDriver, OptionErrorsEndBeforeAnythingHappens) {
  CppDir dir;
  dir.write("t.c", "a\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--bogus", "t.c"}, "--bogus: unknown option\n"},
      {{"-e", "t.err", "t.c", "-o"}, "-o: missing argument\n"},
      {{"--diagnostic-level=x", "t.c"}, "--diagnostic-level=x: invalid numeric value\n"},
  };
  for (const Case &c : cases) {
    CppResult r = dir.run(c.args, "", c.args[0] != "-e");
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(KrcppDriver, HelpListsTheOptions) {
  CppDir dir;
  CppResult r = dir.run({"--help"}, "", false);
  EXPECT_EQ(r.status, 0);
  // A run needs its error file: the usage line does not show -e as optional.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "Usage: krcpp -e name [OPTION...] [file]\n");
  EXPECT_EQ(dir.run({"/?"}, "", false).out, r.out);
  EXPECT_EQ(dir.run({"/help"}, "", false).out, r.out);
  for (const char *text : {"--include=path", "add to system include path", "--error=name", "--define=name[=text]",
                           "--diagnostic-level={ 1 | 2 | 3 }", "--suppress-message=<n>", "Show diagnostic counts",
                           "Force include a file", "Help options:"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  // The forced include file's option shows no argument name.
  EXPECT_NE(r.out.find("-z, --include-file    "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("--include-file="), std::string::npos) << r.out;
}

TEST(KrcppDriver, MissingFilesEndWithStatusOne) {
  CppDir dir;
  CppResult r = dir.run({"none.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(dir.abs("none.c") + ":1:Error [1500] unable to open file 'none.c'"), std::string::npos);
  EXPECT_TRUE(r.has_error_file);

  dir.write("t.c", "a\n");
  r = dir.run({"t.c", "-o", "."});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1500] unable to open file '.'"), std::string::npos);

  // An empty name is a file that cannot be opened, not the standard input
  // or the absence of a forced include file.
  r = dir.run({""}, "stdin\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1500] unable to open file ''"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("stdin"), std::string::npos) << r.out;
  r = dir.run({"t.c", "-o", ""});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.find("#line"), std::string::npos) << r.out;
  r = dir.run({"t.c", "-z", ""});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1027] unable to locate ''"), std::string::npos) << r.out;
}

TEST(KrcppDriver, AnErrorFileNameThatIsADirectoryLeavesItAlone) {
  CppDir dir;
  dir.write("t.c", "a\n");
  std::filesystem::create_directory(dir.abs("d"));
  CppResult r = dir.run({"t.c", "-e", "d", "-o", "t.i"}, "", false);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "unable to open file d: Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.abs("d")));
}

TEST(KrcppDriver, SecondFileNameIsReported) {
  CppDir dir;
  dir.write("t.c", "a\n");
  dir.write("u.c", "b\n");
  CppResult r = dir.run({"t.c", "u.c"});
  EXPECT_EQ(r.status, 1);
  // A complaint about the command line: the file read, at no line of it.
  const std::string diag = dir.abs("t.c") + ":0:Error [1033] preprocessor can only input one file at a time\n";
  EXPECT_TRUE(has(r.out, diag)) << r.out;
  EXPECT_EQ(r.error_file,
            "Error[1033] " + dir.abs("t.c") + " 0 : preprocessor can only input one file at a time\n");
  EXPECT_EQ(r.out.find("b\n"), std::string::npos);
}

// After "--" every argument is a file, also one that reads like an option
// written with a slash; a "--" that is an option's value ends nothing.
TEST(KrcppDriver, AfterTwoDashesSlashNamesAreFiles) {
  struct Case {
    std::vector<std::string> args;
    std::string refused; // the file that cannot be opened
  } cases[] = {
      {{"--", "/verbose"}, "/verbose"},
      {{"/o", "t.i", "--", "/define=X"}, "/define=X"},
      {{"--", "/o", "t.i"}, "/o"},
      {{"-o", "--", "/nowhere/t.c"}, "/nowhere/t.c"},
  };
  for (const Case &c : cases) {
    CppDir dir;
    std::vector<std::string> args = {"-e", "t.err"}; // the fixture's own would follow the "--"
    args.insert(args.end(), c.args.begin(), c.args.end());
    CppResult r = dir.run(args, "", false);
    EXPECT_EQ(r.status, 1) << c.refused;
    EXPECT_TRUE(has(r.out, c.refused + ":1:Error [1500] unable to open file '" + c.refused +
                               "': No such file or directory\n"))
        << c.refused << "\n"
        << r.out;
  }
  // An option's value "--" is no end of the options: "/v" after it is one.
  CppDir dir;
  dir.write("t.c", "x\n");
  CppResult r = dir.run({"-e", "t.err", "-o", "--", "/v", "t.c"}, "", false);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "Errors:    0\n")) << r.out;
  EXPECT_TRUE(has(dir.read("--"), "x\n"));
}

TEST(KrcppDriver, UnterminatedCommentNamesItsFirstLine) {
  CppDir dir;
  dir.write("t.c", "int a; /* never\nends\n");
  CppResult r = dir.run({"t.c", "--verbose"});
  EXPECT_EQ(r.status, 1);
  std::string diag = dir.abs("t.c") + ":1:Error [1021] unterminated comment\n";
  EXPECT_NE(r.out.find(diag), std::string::npos) << r.out;
  EXPECT_TRUE(r.has_error_file);
  EXPECT_EQ(r.error_file, "Error[1021] " + dir.abs("t.c") + " 1 : unterminated comment\n");
  // The counts come last, also after a run that ends at once.
  std::string counts = "Errors:    1\nWarnings:  0\n";
  ASSERT_GE(r.out.size(), counts.size());
  EXPECT_EQ(r.out.substr(r.out.size() - counts.size()), counts);
}

TEST(KrcppDriver, TwentyFifthErrorEndsTheRun) {
  std::string source;
  for (int i = 0; i < 30; ++i)
    source += "#undef\n";
  CppResult r = preprocess(source + "last\n", {"-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text.find("last"), std::string::npos);
  EXPECT_NE(r.out.find("Errors:    25\n"), std::string::npos);
  EXPECT_EQ(std::count(r.error_file.begin(), r.error_file.end(), '\n'), 25);
}

TEST(KrcppDriver, VerboseCountsFollowTheLevel) {
  struct Case {
    std::string level, counts;
  } cases[] = {
      {"1", "Errors:    0\n"},
      {"2", "Errors:    0\nWarnings:  1\n"},
      {"3", "Errors:    0\nWarnings:  1\nMessages:  1\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess("#warning w\n#message m\n", {"-v", "--diagnostic-level=" + c.level});
    EXPECT_EQ(r.status, 0);
    ASSERT_GE(r.out.size(), c.counts.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.counts.size()), c.counts) << c.level;
    // The error file stays only when the level shows what was counted.
    EXPECT_EQ(r.has_error_file, c.level != "1") << c.level;
  }
}

TEST(KrcppDriver, DefineOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string text;
    bool conflict;
  } cases[] = {
      {{"-dN="}, "1 1\n", false},
      {{"-dN"}, "1 1\n", false},
      {{"--define=N=2"}, "2 1\n", false},
      {{"--define", "N=a=b"}, "a=b 1\n", false},
      {{"/d=N=3"}, "3 1\n", false},
      {{"/define", "N=4"}, "4 1\n", false},
      {{"-dN=2", "-dN=2"}, "2 1\n", false},
      // A second, different text is refused and the first stays.
      {{"-dN=2", "-dN=3"}, "2 1\n", true},
      {{"-d__STDC__=0"}, "N 0\n", true},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess("N __STDC__\n", c.args);
    EXPECT_EQ(r.status, c.conflict ? 1 : 0) << c.args[0];
    bool conflict = r.out.find("Error [1034] previous definition of macro") != std::string::npos;
    EXPECT_EQ(conflict, c.conflict) << c.args[0];
    EXPECT_EQ(strip_markers(r.text), c.text) << c.args[0];
  }
}

// Diagnostics about option values name the program as their position, not
// the working directory.
TEST(KrcppDriver, OptionDiagnosticsNameTheProgram) {
  CppDir dir;
  dir.write("t.c", "a\n");
  CppResult r = dir.run({"-dN=1", "-dN=2", "-dX(", "t.c", "-o", "t.i"});
  EXPECT_EQ(r.status, 1);
  std::string program = std::filesystem::canonical(bin_path("krcpp")).string();
  EXPECT_TRUE(has(r.out, program + ":0:Error [1034] previous definition of macro 'N' does not agree\n")) << r.out;
  EXPECT_TRUE(has(r.out, program + ":0:Error [1035] expecting macro name, received 'X(' instead\n")) << r.out;
  EXPECT_FALSE(has(r.out, dir.path() + ":")) << r.out;
  // The file's own diagnostics still name the file.
  dir.write("w.c", "#warning w\n");
  r = dir.run({"-dN=1", "-dN=2", "w.c", "-o", "t.i"});
  EXPECT_TRUE(has(r.out, dir.abs("w.c") + ":1:Warning [2105] w\n")) << r.out;
}

TEST(KrcppDriver, SuppressMessageOption) {
  // Errors cannot be suppressed: the run goes on with status 0.
  CppResult r = preprocess("a\n", {"--suppress-message=1100"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "--suppress-message=1100:  error messages cannot be suppressed\n\n");

  // A number beyond the range of an int does not wrap round to an error's
  // number (2^32 + 1104 is not 1104).
  r = preprocess("#if 1/0\n#endif\n", {"--suppress-message=4294968400"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1104]"), std::string::npos) << r.out;

  // Text that is no number is an option failure: the run goes on, and its
  // status tells of the failure.
  r = preprocess("a\n", {"--suppress-message=12x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(strip_markers(r.text), "a\n");
  EXPECT_EQ(r.err, "--suppress-message=12x:  invalid numeric value\n");

  // A suppressed warning is neither shown nor counted: no error file remains.
  r = preprocess("#warning w\n", {"--suppress-message=0x839", "-v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("2105"), std::string::npos);
  EXPECT_NE(r.out.find("Warnings:  0\n"), std::string::npos);
  EXPECT_FALSE(r.has_error_file);
}

TEST(KrcppDriver, Trigraphs) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"a?\?(1?\?)\n", "a[1]\n"},   {"?\?<?\?>?\?!?\?'?\?-\n", "{}|^~\n"}, {"?\?\?=\n", "?\?\?=\n"},
      {"?\?x ?\?\n", "?\?x ?\?\n"}, {"?\?=define X 1\nX\n", "1 \n"},       {"'?\?/'\n", "'\\'\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.in);
    EXPECT_EQ(r.status, 0) << c.in;
    EXPECT_EQ(strip_markers(r.text), c.out) << c.in;
  }
}

// The characters that the input takes one at a time (a trigraph, a carriage
// return, a splice, a newline) are found where they stand also after a run
// of ordinary text longer than the part looked through a character at a
// time; the same input behind a short run gives the same output (a splice
// puts a marker in front of its line).
TEST(KrcppDriver, SpecialCharactersAfterALongRun) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"?\?(1?\?)", "[1]"}, {"?\?x ?\?", "?\?x ?\?"}, {"a\rb\r", "ab"}, {"c\\\nd", "\ncd"}, {"e\\f", "e\\f"},
  };
  // Runs of whole "ab " units, the case's first character just inside or
  // just past the part looked through one at a time, or far past it.
  for (size_t length : {3u, 63u, 66u, 300u}) {
    std::string run;
    while (run.size() < length)
      run += "ab ";
    for (const Case &c : cases) {
      CppResult r = preprocess(run + c.in + "\n");
      EXPECT_EQ(r.status, 0) << length << " " << c.in;
      EXPECT_EQ(strip_markers(r.text), run + c.out + "\n") << length << " " << c.in;
    }
  }
}

TEST(KrcppDriver, CarriageReturnsAreDropped) {
  const char *lf = "#define X 1\nint a = X;\n/* c\n*/ b\n";
  const char *crlf = "#define X 1\r\nint a = X;\r\n/* c\r\n*/ b\r\n";
  CppResult a = preprocess(lf), b = preprocess(crlf);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.text, b.text);
}

TEST(KrcppDriver, SplicedLineIsMappedBackByAMarker) {
  CppResult r = preprocess("a\nb \\\nc\nd\n");
  EXPECT_EQ(r.status, 0);
  // The joined line "b c" ends physical line 3: a marker for line 3 comes
  // before its newline, so "d" keeps line 4.
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\na\nb \n#line 3 \"t.c\"\nc\nd\n");

  // A splice inside a directive keeps the lines after it in step too: the
  // newline that ends the joined line is preceded by a newline and a marker.
  r = preprocess("#define X 1 \\\n + 2\nX\n");
  EXPECT_EQ(strip_markers(r.text), "\n1 + 2 \n");
  EXPECT_EQ(markers(r.text).back(), "#line 3 \"t.c\"");
}

TEST(KrcppDriver, CommentsAndMarkBytes) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"a/* x */b\n", "a b\n"},
      {"a // x\nb\n", "a \nb\n"},
      {"a //x", "a //x\n"}, // no newline after it: no comment
      {"\"/* s */\"\n", "\"/* s */\"\n"},
      {"a\xFD"
       "b\n",
       "ab\n"},
      {"#define X 1\n\xFEX X\n", "X 1 \n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.in);
    EXPECT_EQ(r.status, 0) << c.in;
    EXPECT_EQ(strip_markers(r.text), c.out) << c.in;
  }
  // A comment over lines becomes a newline, a marker and a blank.
  CppResult r = preprocess("a /* x\ny */ b\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\na \n#line 2 \"t.c\"\n  b\n");
}

TEST(KrcppDriver, PredefinedMacros) {
  CppResult r = preprocess("__FILE__ __LINE__ __STDC__\n__DATE__ __TIME__\n");
  EXPECT_EQ(r.status, 0);
  std::string text = strip_markers(r.text);
  EXPECT_TRUE(std::regex_match(text, std::regex("\"t.c\" 1 1\n\"[A-Z][a-z]{2} \\d\\d \\d{4}\" "
                                                "\"\\d\\d:\\d\\d:\\d\\d\"\n")))
      << text;
}

TEST(KrcppDriver, ForcedIncludeFile) {
  CppDir dir;
  dir.write("t.c", "F\n");
  dir.write("f.h", "#define F 42\nint f;\n");
  CppResult r = dir.run({"t.c", "-z", "f.h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 1 \"f.h\"\n#line 2 \"f.h\"\nint f;\n"
                   "#line 1 \"t.c\"\n42 \n");

  // Found in a system include directory; its last line lacks the newline.
  dir.write("inc/g.h", "int g;");
  r = dir.run({"t.c", "--include-file=g.h", "-i", "inc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("#line 1 \"inc/g.h\"\nint g;\n#line 1 \"t.c\"\nF\n"), std::string::npos) << r.out;

  r = dir.run({"t.c", "-z", "missing.h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1027] unable to locate 'missing.h'"), std::string::npos);
}

TEST(KrcppDriver, IncludedFileWithoutFinalNewline) {
  CppDir dir;
  dir.write("t.c", "#include \"h.h\"\nint b;\n");
  dir.write("h.h", "int h;");
  CppResult r = dir.run({"t.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 1 \"./h.h\"\nint h;\n#line 1 \"t.c\"\n\nint b;\n");
}

// The input is fed to the scanner in blocks, and the line counter and the
// markers move as the scanner reaches the characters that move them. Where
// a block of reading ends changes nothing: the longest token passes and one
// longer is refused on its own line, and a splice and a "??" before a
// newline far into a long line count their lines where they stand.
TEST(KrcppDriver, ReadingInBlocksKeepsLimitsLinesAndMarkers) {
  const std::string longest(8190, 'u');
  CppResult r = preprocess("a\n" + longest + "\nb\n");
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 200);
  EXPECT_EQ(strip_markers(r.text), "a\n" + longest + "\nb\n");
  r = preprocess("a\n" + longest + "u\nb\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":2:Error [1000] token too large, exceeds YYLMAX"), std::string::npos);
  r = preprocess("a\n" + std::string(8000, 'o') + "\\\n" + std::string(191, 'p') + "\nb\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":3:Error [1000] token too large, exceeds YYLMAX"), std::string::npos);

  std::string line;
  while (line.size() < 3 * 8192)
    line += "ab ";
  r = preprocess(line + "c\\\nd ??\ne\n__LINE__;\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n" + line + "cd ??\n\n#line 3 \"t.c\"\ne\n4;\n");
}

// A line counts, and the marker that a splice asks for is written, when the
// scanner first looks at the newline (or the character behind the splice):
// right after a token that cannot go on (";", a string), only once the next
// token begins; behind one that could (a name, a number), before the token's
// own text; at once behind a NUL byte; and a character constant that never
// closes looks on to the end of the file. The same holds wherever a block of
// reading ends, so each case is also run behind a long first line.
TEST(KrcppDriver, LinesMoveWhereTheScannerLooks) {
  const std::string head = "#line 1 \"t.c\"\n#line 1 \"t.c\"\n";
  struct Case {
    std::string in, out;
    int warning_line; // of the "#warning w" in it, as posted; 0 for none
  } cases[] = {
      {"a = b\\\nc;\nd\n", "a = bc;\n#line 2 \"t.c\"\n\nd\n", 0},
      {"a = b\\\nc\nd\n", "a = \n#line 2 \"t.c\"\nbc\nd\n", 0},
      {"s\\\n\"t\";\n__LINE__\n", "s\"t\";\n#line 2 \"t.c\"\n\n3\n", 0},
      {"1.5e\\\n+\n__LINE__\n", "\n#line 2 \"t.c\"\n1.5e+\n3\n", 0},
      {std::string("x\\\n\0y\n", 6), std::string("x\0\n#line 2 \"t.c\"\ny\n", 19), 0},
      {std::string("__LINE__\\\n\0a\n", 13), std::string("2\0\n#line 2 \"t.c\"\na\n", 19), 0},
      {std::string("a\0\\\n\nx\n", 7), std::string("a\n#line 2 \"t.c\"\n\0\nx\n", 20), 0},
      {"f(\\\n1);\n#warning w\n", "f(1);\n#line 2 \"t.c\"\n\n#line 4 \"t.c\"\n", 3},
      {"x ''(a\nb\n#warning w\nc\\\n", "x ''(a\nb\n#line 5 \"t.c\"\nc", 5},
  };
  // The first block of reading ends about 8,190 characters in.
  std::vector<std::string> firsts = {""};
  for (size_t units = 2727; units < 2732; ++units)
    for (size_t lead = 0; lead < 3; ++lead) {
      std::string first(lead, ' ');
      for (size_t i = 0; i < units; ++i)
        first += "ab ";
      firsts.push_back(first);
    }
  for (const std::string &first : firsts) {
    for (const Case &c : cases) {
      CppResult r = preprocess(first + c.in);
      EXPECT_EQ(r.status, 0) << first.size() << " " << c.in;
      EXPECT_EQ(r.text, head + first + c.out) << first.size() << " " << c.in;
      std::string posted = c.warning_line ? ":" + std::to_string(c.warning_line) + ":Warning [2105] w\n" : "";
      EXPECT_EQ(r.out.empty() ? "" : r.out.substr(r.out.find("t.c:") + 3), posted) << first.size() << " " << c.in;
    }
    if (::testing::Test::HasFailure())
      return;
  }
}

TEST(KrcppDriver, VeryLongLines) {
  // 100,000 characters of short tokens pass unchanged.
  std::string line;
  while (line.size() < 100000)
    line += "ab ";
  CppResult r = preprocess(line + "\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(strip_markers(r.text), line + "\n");

  // One token longer than the token buffer is refused, without overflow.
  r = preprocess(std::string(100000, 'a') + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":1:Error [1000] token too large, exceeds YYLMAX"), std::string::npos);

  // Runs of blanks and lines of skipped groups are no tokens either,
  // however long: they pass or are dropped without a message.
  std::string blanks(9000, ' ');
  r = preprocess("a" + blanks + "b\n#if 0\n" + std::string(9000, 'x') + "\n#endif\nc\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(strip_markers(r.text), "a" + blanks + "b\nc\n");

  // A long block comment is not a token: it is read to its end.
  r = preprocess("a /*" + std::string(100000, 'c') + "*/ b\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(strip_markers(r.text), "a   b\n");
}

// An include file that is there but does not open is reported with the
// reason; one that is not there without any.
TEST(KrcppDriver, AnIncludeThatDoesNotOpenIsReportedWithTheReason) {
  CppDir dir;
  std::filesystem::create_symlink("loop.h", dir.abs("loop.h"));
  const std::string loop = "unable to locate 'loop.h': Too many levels of symbolic links\n";
  dir.write("t.c", "#include \"loop.h\"\n#include <loop.h>\n#include \"none.h\"\n");
  CppResult r = dir.run({"t.c", "-i", "."});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":1:Error [1027] " + loop), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":2:Error [1027] " + loop), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":3:Error [1027] unable to locate 'none.h'\n"), std::string::npos) << r.out;
  EXPECT_NE(r.error_file.find("unable to locate 'loop.h': Too many levels"), std::string::npos) << r.error_file;
  r = dir.run({"t.c", "-z", "loop.h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1027] " + loop), std::string::npos) << r.out;
  // Found further on, a file that does not open where it is first tried
  // is no error.
  dir.write("inc/loop.h", "found\n");
  dir.write("t.c", "#include <loop.h>\n");
  r = dir.run({"t.c", "-i", ".;inc"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("found\n"), std::string::npos) << r.out;
  if (geteuid() != 0) { // root opens a file without read permission
    dir.write("closed.h", "int x;\n");
    std::filesystem::permissions(dir.abs("closed.h"), std::filesystem::perms::none);
    dir.write("t.c", "#include \"closed.h\"\n");
    r = dir.run({"t.c"});
    EXPECT_NE(r.out.find("unable to locate 'closed.h': Permission denied\n"), std::string::npos) << r.out;
  }
}

// A source that is no regular file is refused without a counted
// diagnostic: -v then shows no counts, which would give the run 0 errors.
TEST(KrcppDriver, VerboseShowsNoCountsAfterRefusingASource) {
  CppDir dir;
  std::filesystem::create_directory(dir.abs("sub"));
  CppResult r = dir.run({"-v", "sub"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: 'sub' is not a regular file\n");
  EXPECT_EQ(r.out.find("Errors:"), std::string::npos) << r.out;
  // A source that is not there is a counted error.
  r = dir.run({"-v", "none.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Errors:    1\n"), std::string::npos) << r.out;
}

// In #if a wide character constant keeps its whole value, where the
// compilers keep its low byte (the choice is the implementation's).
TEST(KrcppDriver, AWideCharacterConstantKeepsItsWholeValueInIf) {
  CppResult r = preprocess("#if L'\\x1234' == 0x1234\nwhole\n#endif\n#if L'\\x1234' == 0x34\nlow\n#endif\n"
                           "#if L'a' == 'a'\nsame\n#endif\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(strip_markers(r.text), "whole\nsame\n");
}
