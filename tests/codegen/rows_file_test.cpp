// The rows the generator wrote for the tests against the tables it compiled
// into this build: the same rules with the same texts, and an action record
// in each pass whose table serves the rule.
#include <string>

#include <gtest/gtest.h>

#include "action_harness.h"

#include "codegen/match.h"

TEST(GrammarRowsTest, GiveEveryRuleOfTheTablesWithTheActionsTheyServe) {
  const auto &rules = grammar_rules();
  const match_action *tables[] = {_action_0_tbl, _action_1_tbl, _action_2_tbl};
  int n = 1;
  for (; _string[n]; n++) {
    SCOPED_TRACE(_string[n]);
    auto found = rules.find(n);
    ASSERT_NE(found, rules.end());
    const grammar_rule &r = found->second;
    EXPECT_EQ(r.lhs + ": " + r.pattern, _string[n]);
    EXPECT_FALSE(r.file.empty());
    for (int pass = 0; pass < 3; pass++) {
      bool served = tables[pass][n] != nullptr && tables[pass][n] != match_unwritten_action;
      EXPECT_EQ(r.actions.count(pass) == 1, served) << "pass " << pass;
    }
  }
  EXPECT_EQ(rules.size(), static_cast<size_t>(n - 1));
  EXPECT_EQ(rules.rbegin()->first, n - 1);
}
