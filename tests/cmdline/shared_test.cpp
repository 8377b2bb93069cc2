// Option-loop cases that both builds share; the file is compiled into the
// test program of each build.
#include "option_loop.h"

#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/type.h"

namespace {

// `count` repetitions of `option` with numbered values, then `tail`.
std::vector<std::string> repeated(const std::string &option, int count, const std::vector<std::string> &tail) {
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) {
    args.push_back(option);
    args.push_back("v" + std::to_string(i));
  }
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

} // namespace

// A table holds 128 paths or definitions; one more is an option error that
// lets the loop go on and keeps the 128.
TEST_F(OptionLoop, IncludesAndDefinitionsStopAt128) {
  struct Case {
    const char *option;
    const int &count;
    char **table;
    const char *refusal;
  } cases[] = {
      {"-I", num_includes, includes, "-I:  at most 128 include paths are accepted\n"},
      {"-D", num_defines, command_line_defines, "-D:  at most 128 macro definitions are accepted\n"},
  };
  for (const Case &c : cases) {
    OptionRun full = parse(repeated(c.option, 128, {"t.c"}));
    EXPECT_EQ(full.result, 1) << c.option;
    EXPECT_EQ(full.out, "") << c.option;
    EXPECT_EQ(c.count, 128) << c.option;
    EXPECT_STREQ(c.table[127], "v127") << c.option;

    OptionRun over = parse(repeated(c.option, 130, {"-ml", "t.c"}));
    EXPECT_EQ(over.result, 0) << c.option;
    EXPECT_EQ(over.out, std::string(c.refusal) + c.refusal) << c.option;
    EXPECT_EQ(c.count, 128) << c.option;
    EXPECT_STREQ(c.table[127], "v127") << c.option;
    // The options after the refused ones are still read.
    EXPECT_EQ(memory_model, MEMORY_MODEL_LARGE) << c.option;
    EXPECT_STREQ(_source_file_name, "t.c") << c.option;
  }
}

// Parts 262 to 265 may not load a file-select register with a literal.
TEST(LfsrValid, AllButTheFourExcludedParts) {
  for (int part : {1, 261, 266, 376, 536})
    EXPECT_EQ(cmd_lfsr_valid(part), 1) << part;
  for (int part : {262, 263, 264, 265})
    EXPECT_EQ(cmd_lfsr_valid(part), 0) << part;
}

// The default ranges are fields of the record they are asked of: -ms and -ml
// set the program range beside the memory model in the driver's record, and
// a record of a stage's own answers with its own fields; a location other
// than data or program memory is an internal error.
TEST_F(OptionLoop, DefaultRangesAreFieldsOfTheRecordAskedOf) {
  EXPECT_EQ(parse({"-ml", "t.c"}).result, 1);
  EXPECT_EQ(cfg_current().default_rom_range, FAR_RANGE);
  EXPECT_EQ(cfg_current().memory_model, MEMORY_MODEL_LARGE);
  EXPECT_EQ(parse({"-ms", "t.c"}).result, 1);
  EXPECT_EQ(cfg_current().default_rom_range, NEAR_RANGE);
  kr_options own = cfg_current();
  set_default_range(own, RAM_LOC, NEAR_RANGE);
  set_default_range(own, ROM_LOC, FAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(own, RAM_LOC), NEAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(own, ROM_LOC), FAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(cfg_current(), RAM_LOC), FAR_RANGE);
  EXPECT_EQ(trnGetDefaultRange(cfg_current(), ROM_LOC), NEAR_RANGE);
  EXPECT_DEATH(trnGetDefaultRange(own, NO_LOC), "Internal compiler error");
  EXPECT_DEATH(set_default_range(own, NO_LOC, NEAR_RANGE), "Internal compiler error");
}
