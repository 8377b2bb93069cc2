// End-to-end: krcc-extended with the real krcpp on small sources with
// pragmas, and the --help-config listing with and without -r.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// Runs krcc-extended in a fresh directory on one source file x.c.
struct Compile {
  // One directory serves all runs of a Compile, so a second run() in the same test writes x.c
  // again and finds the files the first run left.
  TempDir dir;

  // The argument list is taken by value, so appending the source name leaves the caller's list
  // alone. The name goes last, after the options a test passes.
  RunResult run(const std::string &source, std::vector<std::string> args) {
    dir.write("x.c", source);
    args.push_back("x.c");
    return run_bare(args);
  }

  RunResult run_bare(const std::vector<std::string> &args) {
    RunOptions options;
    options.cwd = dir.path();
    // An include path set in the developer's environment would otherwise reach the compiler and
    // could change the result.
    options.unset_env.push_back("KRC_INCLUDE");
    return run_program(bin_path("krcc-extended"), args, options);
  }
};

// The lines of a text that hold a diagnostic "[N]", in order.
std::vector<std::string> diagnostic_lines(const std::string &out) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    // A last line without a newline ends at the end of the text. With "a\nb" the second round has
    // pos 2 and no newline, so end becomes 3, "b" is tested, and pos 4 stops the loop.
    if (end == std::string::npos)
      end = out.size();
    std::string line = out.substr(pos, end - pos);
    // The test is only for a space and an opening bracket, so other output of that shape counts
    // too. Callers check the number of lines returned, which also catches a diagnostic they did
    // not expect.
    if (line.find(" [") != std::string::npos)
      lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// True when `line` names line `number` of x.c with the message `tag` ("Warning [2002]").
bool names(const std::string &line, int number, const std::string &tag) {
  return line.find("/x.c:" + std::to_string(number) + ":" + tag) != std::string::npos;
}

TEST(PragmaEndToEnd, UnknownPragmaWarnsAndCompiles) {
  Compile c;
  RunResult r = c.run("#pragma foo bar\nint x;\n", {});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::string> lines = diagnostic_lines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_TRUE(names(lines[0], 1, "Warning [2002] unknown pragma 'foo'")) << lines[0];
}

TEST(PragmaEndToEnd, SectionPragmaWithoutNameIsAnError) {
  Compile c;
  RunResult r = c.run("int a;\n#pragma code =0x200\nint b;\n", {});
  // In the diagnostic tests here the expected status equals the number of errors: one error gives
  // 1, two give 2, and warnings add nothing.
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  std::vector<std::string> lines = diagnostic_lines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_TRUE(names(lines[0], 2, "Error [1013] error in pragma directive")) << lines[0];
}

TEST(PragmaEndToEnd, ValidPragmasCompileSilently) {
  Compile c;
  // The interrupt line uses interruptlow on purpose: nosave=WREG on a high priority function posts
  // warning 2076, and this test expects no diagnostics at all.
  RunResult r = c.run("#pragma code\n#pragma udata overlay access buf\n#pragma romdata tbl=0x1000\n"
                      "#pragma tmpdata\n#pragma varlocate 2 x\n#pragma list\n"
                      "#pragma interruptlow isr nosave=WREG\nnear int x;\nvoid isr(void) {}\n",
                      {});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(diagnostic_lines(r.out).empty()) << r.out;
}

TEST(PragmaEndToEnd, SaveAndNosaveOfOneLocation) {
  Compile c;
  // PRODL is part of the location PROD, so the two clauses clash although the names differ. The
  // redundancy warning comes from the save list, which is read first, and the error follows it.
  RunResult r = c.run("#pragma interrupt isr save=PROD nosave=PRODL\nvoid isr(void) {}\n", {});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  std::vector<std::string> lines = diagnostic_lines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_TRUE(
      names(lines[0], 1, "Warning [2074] location PROD specified in the interrupt save list is redundant"))
      << lines[0];
  EXPECT_TRUE(
      names(lines[1], 1, "Error [1228] PRODL cannot be specified in both interrupt save= and nosave= clauses"))
      << lines[1];
}

TEST(PragmaEndToEnd, ShadowedRegisterInNosaveDependsOnPriority) {
  Compile c;
  // For a high priority function the entry is ignored with a warning, so the compile still
  // succeeds with status 0.
  RunResult r = c.run("#pragma interrupt isr nosave=WREG\nvoid isr(void) {}\n", {});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::string> lines = diagnostic_lines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_TRUE(names(lines[0], 1, "Warning [2076] WREG ignored in the interrupt nosave list")) << lines[0];

  r = c.run("#pragma interruptlow isr nosave=WREG\nvoid isr(void) {}\n", {});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(diagnostic_lines(r.out).empty()) << r.out;
}

TEST(PragmaEndToEnd, ConfigNeedsASpecificPart) {
  Compile c;
  // Leaving out -p and naming the generic part krenh must give the same refusal, so both argument
  // lists share one set of checks.
  for (std::vector<std::string> args : {std::vector<std::string>{}, std::vector<std::string>{"-p", "krenh"}}) {
    RunResult r = c.run("#pragma config OSC=HS\nint x;\n", args);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    std::vector<std::string> lines = diagnostic_lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_TRUE(names(lines[0], 1,
                      "Error [1227] cannot specify #pragma config directive when compiling for generic device"))
        << lines[0];
  }
}

TEST(PragmaEndToEnd, ConfigSettingsOfThePart) {
  Compile c;
  // Each source line tries one outcome: known settings with known values, an unknown setting, and
  // a known setting with an unknown value. They give no diagnostic, 1224 and 1225 in turn, and the
  // first error does not stop the later line from being checked.
  RunResult r = c.run("#pragma config OSC=HS, WDT=OFF\n#pragma config FOO=1\n#pragma config WDTPS=3\nint x;\n",
                      {"-p", "QX5170"});
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  std::vector<std::string> lines = diagnostic_lines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_TRUE(names(lines[0], 2, "Error [1224] configuration setting 'FOO' not recognized")) << lines[0];
  EXPECT_TRUE(
      names(lines[1], 3, "Error [1225] configuration value '3' not recognized for configuration setting 'WDTPS'"))
      << lines[1];
  // The error file keeps what was shown.
  EXPECT_NE(c.dir.read("x.err").find("[1225]"), std::string::npos);
}

TEST(PragmaEndToEnd, ConfigWithTheDatabase) {
  Compile c;
  RunResult r = c.run("#pragma config OSC=HS, WDT=OFF\nint x;\n", {"-r", "-p", "QX5170"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(diagnostic_lines(r.out).empty()) << r.out;
  // OSC is a setting of this part but NONE is not one of its values, so the error is 1225 for the
  // value and not 1224 for the name.
  r = c.run("#pragma config OSC=NONE\nint x;\n", {"-r", "-p", "QX5170"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("Error [1225]"), std::string::npos) << r.out;
}

TEST(PragmaEndToEnd, HelpConfigIsRefusedWithoutASpecificPart) {
  Compile c;
  // No source file is passed. The refusal goes to standard error, standard output stays empty, and
  // the status is still 0, so a caller cannot detect it from the status.
  RunResult r = c.run_bare({"--help-config"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Must specify a processor with -p to use --help-config\n");

  r = c.run_bare({"-p", "krenh", "--help-config"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Must specify a non-generic processor with -p to use --help-config\n");
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string &text) {
  // Unlike diagnostic_lines this keeps empty lines, while a final newline adds no extra one. The
  // text "a\n\n" gives "a" and "": after the second line pos is 3, the size of the text, and the
  // loop ends.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

TEST(PragmaEndToEnd, HelpConfigListsThePartsSettings) {
  Compile c;
  RunResult r = c.run_bare({"-p", "QX5170", "--help-config"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GT(lines.size(), 10u) << r.out;
  EXPECT_EQ(lines[0], "Configuration settings available for processor QX5170");
  EXPECT_EQ(lines[1], "  Oscillator Selection:");
  EXPECT_EQ(lines[2], "    OSC = LP       \tLP crystal oscillator");
  EXPECT_EQ(lines[12], "    OSC = RCIO2    \tExternal RC oscillator, port function on RA6 and RA7");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "  Fail-Safe Clock Monitor Enable:");
  // Since lines_of drops nothing but the final newline, an empty last element means the listing
  // ends with a blank line, as each group does.
  EXPECT_EQ(lines.back(), "");
  int settings = 0;
  // A setting's heading has exactly two leading spaces and ends in a colon, like "  Oscillator
  // Selection:". Value lines have four spaces and fail the test of the third character, and the
  // size check comes first so that short or empty lines are never indexed.
  for (const std::string &line : lines)
    if (line.size() > 3 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line.back() == ':')
      ++settings;
  EXPECT_EQ(settings, 28); // the settings of the nine bytes of QX5170

  // The database made from the same data lists the same settings.
  RunResult with_database = c.run_bare({"-r", "-p", "QX5170", "--help-config"});
  EXPECT_EQ(with_database.status, 0) << with_database.err;
  // The two listings are compared as whole texts, so order, padding and descriptions must agree as
  // well as the settings.
  EXPECT_EQ(with_database.out, r.out);
}

// Parts of other configuration families than QX5170's list their own
// settings and accept them in #pragma config, and refuse the settings their
// family lacks.
TEST(PragmaEndToEnd, PartsOfOtherFamiliesHaveTheirSettings) {
  struct Case {
    const char *part;
    const char *listed;   // a value line only this family shows
    const char *accepted; // a #pragma config line of settings the part has
    const char *lacking;  // a setting the part does not have
  };
  const Case cases[] = {
      // 64 KB, no data EEPROM: eight blocks with table-read protection.
      {"QX2256J11", "    EBTR7 = ON     \tProtected", "#pragma config XINST=ON, EBTR7=ON, WRT0=ON\n", "CPD"},
      // External bus: the bus byte and no code protection.
      {"QX4725F", "    ABW = 16       \t16-bit address bus", "#pragma config ABW=16, BW=8, WAIT=ON, XINST=OFF\n",
       "CP0"},
  };
  for (const Case &k : cases) {
    // The loop shares its assertions between parts, so the trace puts the part's name into a
    // failure message.
    SCOPED_TRACE(k.part);
    Compile c;
    RunResult r = c.run_bare({"-p", k.part, "--help-config"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GT(lines.size(), 10u) << r.out;
    EXPECT_EQ(lines[0], std::string("Configuration settings available for processor ") + k.part);
    EXPECT_EQ(lines[1], "  Oscillator Selection:");
    int settings = 0;
    bool listed = false;
    for (const std::string &line : lines) {
      if (line.size() > 3 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line.back() == ':')
        ++settings;
      // The whole line must be equal, so the padding and the description are checked along with
      // the value.
      listed = listed || line == k.listed;
    }
    EXPECT_GT(settings, 10) << r.out;
    EXPECT_TRUE(listed) << r.out;
    EXPECT_NE(r.out.find("    XINST = ON     \tExtended instruction set and indexed addressing\n"),
              std::string::npos);

    r = c.run(std::string(k.accepted) + "int x;\n", {"-p", k.part});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(diagnostic_lines(r.out).empty()) << r.out;

    // The setting name is what must be refused, so error 1224 is expected whatever the value ON
    // would mean.
    r = c.run(std::string("#pragma config ") + k.lacking + "=ON\nint x;\n", {"-p", k.part});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    std::vector<std::string> shown = diagnostic_lines(r.out);
    ASSERT_EQ(shown.size(), 1u) << r.out;
    EXPECT_TRUE(
        names(shown[0], 1, std::string("Error [1224] configuration setting '") + k.lacking + "' not recognized"))
        << shown[0];
  }
}

TEST(PragmaEndToEnd, HelpConfigWithTheDatabaseUsesItsCounts) {
  // A copy of the compiler beside a database whose QX5170 lists one switch
  // with two values in its first register and nothing else.
  TempDir dir;
  // The copy runs beside the small database written next, so the listing shows that data and not
  // the full set of settings the other tests see.
  fs::copy_file(bin_path("krcc-extended"), dir.file("krcc-extended"));
  // The index entry 0000004b is 75, which is the length of the first two lines with their
  // newlines, 38 + 37, and so the offset of the PART_INFO_TYPE line. Changing the text of either
  // line shifts that offset. The switch line ends in 2, matching the two value lines below it.
  dir.write("8bit_device.info", "<RES_FILE_VERSION_INFO_TYPE><1.00><1>\n"
                                "<PARTS_INDEX_TYPE><QX5170><0000004b>\n"
                                "<PART_INFO_TYPE><5060><QX5170><krenhx><4><1><7fff><6><5ff><100><60><0><1>\n"
                                "<CONFIGREG_INFO_TYPE><300001><cf><7><1>\n"
                                "<SWITCH_INFO_TYPE><OSC><Oscillator Selection><f><2>\n"
                                "<SETTING_VALUE_TYPE><LP><LP crystal oscillator><0>\n"
                                "<SETTING_VALUE_TYPE><XT><XT crystal oscillator><1>\n");
  RunOptions options;
  options.cwd = dir.path();
  // The part is spelled Qx5170 here but QX5170 in the database. The lookup must ignore case, and
  // the heading repeats the spelling from the command line.
  RunResult r = run_program(dir.file("krcc-extended"), {"-r", "-p", "Qx5170", "--help-config"}, options);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "Configuration settings available for processor Qx5170\n"
                   "  Oscillator Selection:\n"
                   "    OSC = LP       \tLP crystal oscillator\n"
                   "    OSC = XT       \tXT crystal oscillator\n"
                   "\n");
}

} // namespace
