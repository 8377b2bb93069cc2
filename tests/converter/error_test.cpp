// Counting, printing and the summary of the converter's error reporter.
#include "converter/error.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cout_capture.h"
#include "error_fixture.h"

namespace {

// Drives the reporter's shared static state through report and terminate, then compares the
// counters and the exact text on std::cout. ErrorHookTest resets that state around each fixture
// test and makes terminate throw Error::Terminated, so a test can still read the output after the
// run has ended. The last test drops the hook and lets a child process really exit.
class ErrorTest : public ErrorHookTest {};

TEST_F(ErrorTest, VerboseWarningIsCountedButShownOnlyWhenVerbose) {
  CoutCapture out;
  Error::report(Error::VERBOSE_WARNING, "main()", "hidden", false);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(Error::warnings(), 1);
  EXPECT_EQ(Error::errors(), 0);

  Error::verbose(true);
  Error::report(Error::VERBOSE_WARNING, "main()", "shown", false);
  Error::report(Error::WARNING, "main()", "plain", false);
  EXPECT_EQ(out.text(), "Warning - shown\nWarning - plain\n");
  EXPECT_THROW(Error::terminate(0), Error::Terminated);
  // The warning total is 3 because "hidden" was counted before verbose was turned on, though its
  // line was never printed.
  EXPECT_EQ(out.text(), "Warning - shown\nWarning - plain\nErrors    : 0\nWarnings  : 3\n\n");
}

TEST_F(ErrorTest, SummaryWithoutVerboseHasNoWarningLine) {
  CoutCapture out;
  Error::report(Error::WARNING, "x", "w", false);
  Error::report(Error::ERROR, "x", "e", false);
  // Caught by hand rather than with EXPECT_THROW, because the status carried by the exception is
  // checked too.
  try {
    Error::terminate(0);
    FAIL() << "terminate returned";
  } catch (const Error::Terminated &t) {
    EXPECT_EQ(t.status, 0);
  }
  EXPECT_EQ(out.text(), "Warning - w\nError - e\nErrors    : 1\n\n");
}

TEST_F(ErrorTest, QuietPrintsOnlyErrorLines) {
  CoutCapture out;
  Error::quiet(true);
  Error::verbose(true);
  EXPECT_TRUE(Error::isQuiet());
  Error::report(Error::WARNING, "x", "w", false);
  Error::report(Error::VERBOSE_WARNING, "x", "v", false);
  Error::report(Error::ERROR, "x", "bad input", false);
  // Quiet wins over verbose and also drops the summary, so the error line stays the only output.
  EXPECT_THROW(Error::terminate(1), Error::Terminated);
  EXPECT_EQ(out.text(), "Error - bad input\n");
  EXPECT_EQ(Error::errors(), 1);
  EXPECT_EQ(Error::warnings(), 2);
}

TEST_F(ErrorTest, UnknownKindIsNeitherCountedNorPrinted) {
  CoutCapture out;
  Error::report(static_cast<Error::Type>(7), "x", "odd", false);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(Error::errors() + Error::warnings(), 0);
}

TEST_F(ErrorTest, StreamReportTakesTheTextAndEmptiesTheStream) {
  CoutCapture out;
  std::ostringstream text;
  text << "Coff file '"
       << "a.o"
       << "' is bad.";
  Error::report(Error::ERROR, "Coff::make()", text, false);
  EXPECT_EQ(out.text(), "Error - Coff file 'a.o' is bad.\n");
  EXPECT_EQ(text.str(), "");
}

TEST_F(ErrorTest, FatalReportPrintsLineAndSummaryThenStopsWithOne) {
  CoutCapture out;
  try {
    // The last argument makes the report fatal: it prints its line, then the summary, and
    // terminates with status 1.
    Error::report(Error::ERROR, "Coff::getName()", "Unable to find symbol name in string table.", true);
    FAIL() << "a fatal report returned";
  } catch (const Error::Terminated &t) {
    EXPECT_EQ(t.status, 1);
  }
  EXPECT_EQ(out.text(), "Error - Unable to find symbol name in string table.\nErrors    : 1\n\n");
}

TEST(ErrorExitTest, FatalReportEndsTheProcessWithStatusOne) {
  // This test has no fixture, so it clears the hook itself; with a throwing hook the child would
  // not exit with status 1.
  Error::setExitHook(nullptr);
  EXPECT_EXIT(
      {
        Error::reset();
        Error::report(Error::ERROR, "x", "stop", true);
      },
      ::testing::ExitedWithCode(1), "");
}

} // namespace
