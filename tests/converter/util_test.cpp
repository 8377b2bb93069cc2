// Byte order, numbers from text, tokens, quoting, splitting, debug switches
// and version texts of the converter.
#include "converter/util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "converter/debug.h"
#include "converter/version.h"

namespace {

TEST(UtilTest, SwapBytesReversesTheFourBytes) {
  EXPECT_EQ(swapBytes(0x01020304), 0x04030201);
  // The low byte lands in the top one and sets the sign bit of a 32-bit int, so the result is
  // compared as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(swapBytes(0x000000FF)), 0xFF000000u);
  EXPECT_EQ(swapBytes(swapBytes(-123456)), -123456);
}

// An x or X as second character selects hex, whatever stands before it: "zx10" is 16, but "x5" has
// its x first and reads as decimal 0. Parsing stops at the first bad digit, so "0xfg" is 15.
// Values too large give 0xFFFFFFFF instead of losing their high bits, and "-1" wraps to the same
// number.
TEST(UtilTest, Str2ulReadsHexAfterAnXElseDecimal) {
  struct Case {
    const char *text;
    uint32_t value;
  };
  const Case cases[] = {
      {"0x1F", 31},
      {"12", 12},
      {"0X10", 16},
      {"zx10", 16}, // any first character
      {"1x", 1},
      {"x5", 0},
      {"5", 5},
      {"", 0}, // short texts are decimal
      {"  42abc", 42},
      {"0xfg", 15},
      {"abc", 0},
      {"-1", 0xFFFFFFFFu},
      {"99999999999", 0xFFFFFFFFu},
      {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"0x123456789", 0xFFFFFFFFu},
      {"- 5", 0},
      {"+7", 7},
  };
  for (const Case &c : cases)
    EXPECT_EQ(str2ul(c.text), c.value) << c.text;
}

// The tokens read from a text until extractToken answers false.
static std::vector<std::string> s_tokens(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  std::string token;
  // The one string serves every call, so extractToken must start it afresh. A false answer ends
  // the loop even with text left, which is why "after" is missing in the last case below.
  while (extractToken(in, token))
    tokens.push_back(token);
  return tokens;
}

TEST(UtilTest, ExtractTokenHonoursQuotedStretches) {
  using V = std::vector<std::string>;
  EXPECT_EQ(s_tokens("  one\ttwo\n three "), (V{"one", "two", "three"}));
  EXPECT_EQ(s_tokens("\"a b\"c next"), (V{"a bc", "next"}));
  EXPECT_EQ(s_tokens("x\"y z\""), (V{"xy z"}));
  EXPECT_EQ(s_tokens(""), V{});
  EXPECT_EQ(s_tokens("   "), V{});
  // The stream ends inside an open quote.
  EXPECT_EQ(s_tokens("ok \"open ended"), (V{"ok"}));
  // An empty quoted pair adds no character.
  EXPECT_EQ(s_tokens("\"\" after"), V{});
}

TEST(UtilTest, QuoteAndUnquote) {
  EXPECT_EQ(quote("a b"), "\"a b\"");
  // Every quote mark goes, not just the outer pair.
  EXPECT_EQ(unquote("\"a\" \"b\""), "a b");
  EXPECT_EQ(unquote(quote("file.c")), "file.c");
}

// A separator closes a piece even when it is empty, but text after the last separator counts only
// if there is some: "," gives one empty piece and "" none.
TEST(UtilTest, SplitKeepsInnerAndLeadingEmptyPieces) {
  using V = std::vector<std::string>;
  struct Case {
    const char *text;
    V pieces;
  };
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {",a", {"", "a"}}, {"", {}}, {",", {""}}, {"abc", {"abc"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(split(c.text, ','), c.pieces) << c.text;
}

TEST(DebugTest, SwitchesAreOffUntilSet) {
  Debug::cleanup();
  EXPECT_FALSE(static_cast<bool>(Debug("Cod::preWrite")));
  // The value is kept under the name and outlives this temporary object.
  Debug("Cod::preWrite", 2);
  EXPECT_TRUE(static_cast<bool>(Debug("Cod::preWrite")));
  // Registering by name alone keeps a value already set.
  Debug keep("Cod::preWrite");
  EXPECT_TRUE(static_cast<bool>(keep));
  Debug("Cod::preWrite", 0);
  // An existing object sees a change made through another one of the same name.
  EXPECT_FALSE(static_cast<bool>(keep));
  Debug::cleanup();
  Debug("Coff::size", 1);
  Debug::cleanup();
  EXPECT_FALSE(static_cast<bool>(Debug("Coff::size")));
}

TEST(VersionTest, TextsFitTheirFields) {
  EXPECT_STREQ(Version::coff2cod_short(), "KRCOD 4.35");
  EXPECT_STREQ(Version::coff2cod(), "KRCOD 4.35, COFF to COD File Converter");
  // The short text has 10 characters.
  EXPECT_LE(std::strlen(Version::coff2cod_short()), 19u);
  EXPECT_GT(std::strlen(Version::notice()), 0u);
  EXPECT_LE(std::strlen(Version::notice()), 63u);
}

} // namespace
