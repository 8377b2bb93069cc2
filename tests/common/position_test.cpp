// The diagnostic position: what a diagnostic posted inside a scope names,
// and the position that comes back after it, also through a fatal end.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "capture.h"
#include "common/cerror.h"
#include "platform/platform.h"

namespace {

class Position : public ::testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    pos_set(outer.c_str(), 12);
  }
  void TearDown() override { cerror_reset_for_tests(); }

  // An absolute name, so that the messages show it unchanged.
  std::string outer = plat_current_directory() + "/outer.c";
};

TEST_F(Position, AMessageInsideAScopeNamesTheScopesPlaceAndTheOuterPlaceComesBack) {
  StdoutCapture capture;
  {
    pos_scope at((plat_current_directory() + "/decl.c").c_str(), 40);
    post_error(MSG_ERROR_TEXT, "inner");
  }
  post_error(MSG_ERROR_TEXT, "outer");
  EXPECT_EQ(capture.take(),
            plat_current_directory() + "/decl.c:40:Error [1000] inner\n" + outer + ":12:Error [1000] outer\n");
  EXPECT_EQ(yyfilename, outer);
  EXPECT_EQ(yylineno, 12);
}

TEST_F(Position, AFatalMessageUnwindingThroughAScopeLeavesTheOuterPlace) {
  StdoutCapture capture;
  EXPECT_THROW(
      {
        pos_scope at(nullptr, 7);
        EXPECT_EQ(yyfilename, ""); // no file
        post_error(MSG_INTERNAL, "stop");
      },
      cerror_abort);
  capture.take();
  EXPECT_EQ(pos_current().file, outer);
  EXPECT_EQ(pos_current().line, 12);
}

TEST_F(Position, TheLineWrapsRoundAsTheReadersCountersDo) {
  pos_set_line(INT_MAX);
  pos_add_lines(1);
  EXPECT_EQ(yylineno, INT_MIN);
  pos_add_lines(-1);
  EXPECT_EQ(yylineno, INT_MAX);
}

} // namespace
