// Option-loop cases of the traditional build: storage classes, default
// ranges, memory model, the mode options and part selection.
#include "option_loop.h"

#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// Runs command lines through the option loop of the build without the extended mode and checks the
// result, the printed text and the settings left behind. OptionLoop::parse calls
// reset_mode_settings before each run, because the driver keeps its settings in globals that would
// otherwise carry over from one table row to the next. The tests read those globals after parse
// returns, so they must do so before the next parse. The last test needs no run and reads
// options_table directly.
void reset_mode_settings() { default_local_storage_class = AUTO; }

namespace {
const std::string A =
    "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n";
const std::string B =
    "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'\n";
const std::string C =
    "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n";
} // namespace

// A class option acts on the class set so far, and in these rows overlay wins over static and
// static over auto, in either order. For "-Ol+ -sco -Ol -sca", -Ol+ sets static, -sco replaces it
// with overlay and warns A, -Ol meets overlay and warns A again, and -sca warns C, hence A + A +
// C. -Ol- undoes static only, and repeating an option is silent.
TEST_F(OptionLoop, StorageClassOptionsAreTransitions) {
  struct Case {
    std::vector<std::string> args;
    uint32_t sclass;
    std::string out;
  } cases[] = {
      {{}, AUTO, ""},
      {{"-sca"}, AUTO, ""},
      {{"-scs", "-sco"}, OVERLAY_SCLASS, A},
      {{"-sco", "-scs"}, OVERLAY_SCLASS, A},
      {{"-scs", "-Ol-"}, AUTO, ""},
      {{"-sco", "-Ol-"}, OVERLAY_SCLASS, ""},
      {{"-scs", "-sca"}, STATIC_SCLASS, B},
      {{"-sco", "-sca"}, OVERLAY_SCLASS, C},
      {{"-Ol"}, STATIC_SCLASS, ""},
      {{"-Ol+", "-sco", "-Ol", "-sca"}, OVERLAY_SCLASS, A + A + C},
      {{"-Ol-"}, AUTO, ""},
      {{"-scs", "-scs", "-sco", "-sco"}, OVERLAY_SCLASS, A},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("t.c");
    OptionRun run = parse(args);
    // The warnings never change the result.
    EXPECT_EQ(run.result, 1) << joined(c.args);
    EXPECT_EQ(run.out, c.out) << joined(c.args);
    EXPECT_EQ(default_local_storage_class, static_cast<int>(c.sclass)) << joined(c.args);
  }
}

// -Oa moves the data range alone, while -ms and -ml move the program range together with the
// memory model. Of opposed options the last one wins without a warning: "-ml -ms -Oa" ends with
// the small model and both ranges near.
TEST_F(OptionLoop, DefaultRangesAndMemoryModel) {
  struct Case {
    std::vector<std::string> args;
    uint32_t data_range, program_range;
    int model;
  } cases[] = {
      {{}, FAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
      {{"-Oa"}, NEAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
      {{"-Oa+"}, NEAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
      {{"-Oa+", "-Oa-"}, FAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
      {{"-Oa-", "/Oa"}, NEAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
      {{"-ml"}, FAR_RANGE, FAR_RANGE, MEMORY_MODEL_LARGE},
      {{"-ms", "-ml"}, FAR_RANGE, FAR_RANGE, MEMORY_MODEL_LARGE},
      {{"-ml", "-ms", "-Oa"}, NEAR_RANGE, NEAR_RANGE, MEMORY_MODEL_SMALL},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("t.c");
    OptionRun run = parse(args);
    EXPECT_EQ(run.result, 1) << joined(c.args);
    EXPECT_EQ(run.out, "") << joined(c.args);
    EXPECT_EQ(trnGetDefaultRange(cfg_current(), RAM_LOC), c.data_range) << joined(c.args);
    EXPECT_EQ(trnGetDefaultRange(cfg_current(), ROM_LOC), c.program_range) << joined(c.args);
    EXPECT_EQ(memory_model, c.model) << joined(c.args);
  }
}

// --extended is refused wherever it stands, even after the source name, while --no-extended may be
// repeated.
TEST_F(OptionLoop, ModeOptions) {
  const std::string fatal = "Fatal [103] --extended cannot be specified to the non-extended mode compiler\n";
  struct Case {
    std::vector<std::string> args;
    int result;
    std::string out;
  } cases[] = {
      {{"--no-extended", "t.c"}, 1, ""},
      {{"/no-extended", "--no-extended", "t.c"}, 1, ""},
      // The refusal lets the loop go on; the result stays an error.
      {{"--extended", "-p", "QX5170", "-ml", "t.c"}, 0, fatal},
      {{"-p", "QX5170", "t.c", "/extended"}, 0, fatal},
      // There is no stack-usage option in this build.
      {{"-sa", "t.c"}, 0, "-sa:  unknown option\n"},
  };
  for (const Case &c : cases) {
    OptionRun run = parse(c.args);
    EXPECT_EQ(run.result, c.result) << joined(c.args);
    EXPECT_EQ(run.out, c.out) << joined(c.args);
  }
}

// The generic flag tells a defaulted part from a chosen one: -p QX2208 gives the same id 265 as no
// option, but clears the flag. The name " qx5170 " shows that case and surrounding blanks do not
// matter.
TEST_F(OptionLoop, EveryPartIsAcceptedAndTheDefaultIsQX2208) {
  OptionRun none = parse({"t.c"});
  EXPECT_EQ(none.result, 1);
  EXPECT_EQ(processor, 265);
  EXPECT_EQ(generic_processor_flag, 1);
  EXPECT_EQ(cmd_lfsr_valid(processor), 0);
  EXPECT_STREQ(KRCC_DEFAULT_PART_NAME, "QX2208");

  struct Case {
    const char *name;
    int id;
    int lfsr;
  } cases[] = {{"QX2208", 265, 0}, {" qx5170 ", 376, 1}, {"QX5171", 377, 1}};
  for (const Case &c : cases) {
    OptionRun run = parse({"-p", c.name, "t.c"});
    EXPECT_EQ(run.result, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(processor, c.id) << c.name;
    EXPECT_EQ(generic_processor_flag, 0) << c.name;
    EXPECT_EQ(cmd_lfsr_valid(processor), c.lfsr) << c.name;
  }
  OptionRun unknown = parse({"-p", "NOPE", "t.c"});
  EXPECT_EQ(unknown.result, 0);
  EXPECT_EQ(unknown.out, "Unknown processor 'NOPE'\n");
}

// The table has 83 rows: the extended build's 84 without -sa.
TEST(TraditionalOptionTable, HasEightyThreeRowsWithoutStackUsage) {
  int rows = 0;
  // The table ends at the first row with no long name, short name or argument info; a row with
  // just one of them still counts.
  for (const poptOption *row = options_table; row->longName || row->shortName || row->argInfo; ++row) {
    ++rows;
    // The null test comes first because a std::string must not be built from a null name.
    EXPECT_FALSE(row->longName && std::string(row->longName) == "sa");
  }
  EXPECT_EQ(rows, 83);
}
