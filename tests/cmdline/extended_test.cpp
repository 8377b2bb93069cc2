// Option-loop cases of the extended build: the options of the other mode are
// ignored or refused, and parts without the extended mode are refused.
#include "option_loop.h"

#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/type.h"

void reset_mode_settings() {}

TEST_F(OptionLoop, ModeOptionsAndParts) {
  struct Case {
    std::vector<std::string> args;
    int result;
    std::string out;
  } cases[] = {
      {{"--extended", "t.c"}, 1, ""},
      {{"--no-extended", "t.c"},
       0,
       "Fatal [102] --no-extended cannot be specified to the extended mode compiler\n"},
      {{"-p", "QX2208", "t.c"},
       0,
       "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n"},
      {{"-Oa+", "t.c"}, 1, "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"},
      {{"-Ol+", "t.c"}, 1, "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"},
  };
  for (const Case &c : cases) {
    OptionRun run = parse(c.args);
    EXPECT_EQ(run.result, c.result) << joined(c.args);
    EXPECT_EQ(run.out, c.out) << joined(c.args);
    // Data memory stays far whatever the access-memory options say.
    EXPECT_EQ(trnGetDefaultRange(cfg_current(), RAM_LOC), FAR_RANGE) << joined(c.args);
  }
  EXPECT_EQ(parse({"t.c"}).result, 1);
  EXPECT_EQ(processor, 376);
  EXPECT_EQ(cmd_lfsr_valid(processor), 1);
}

// The table has 84 rows, -sa among them.
TEST(ExtendedOptionTable, HasEightyFourRowsWithStackUsage) {
  int rows = 0, stack_usage = 0;
  for (const poptOption *row = options_table; row->longName || row->shortName || row->argInfo; ++row) {
    ++rows;
    stack_usage += row->longName && std::string(row->longName) == "sa";
  }
  EXPECT_EQ(rows, 84);
  EXPECT_EQ(stack_usage, 1);
}
