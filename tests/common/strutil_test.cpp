// Growing strings and the float representation.
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>

#include <gtest/gtest.h>

#include "common/floatrep.h"
#include "common/strutil.h"

TEST(Strcatdyn, GrowsIn512ByteBlocks) {
  // With its terminator this text takes exactly 512 bytes, the whole first block.
  std::string text511(511, 'a');
  char *s = strcatdyn(nullptr, text511.c_str());
  ASSERT_NE(s, nullptr);
  // The allocator may report more than was requested, so the sizes are checked as ranges.
  size_t block = malloc_usable_size(s);
  EXPECT_GE(block, 512u);
  EXPECT_LT(block, 1024u);

  s = strcatdyn(s, ""); // 511 + 0 + 1 still fits the first block
  EXPECT_EQ(malloc_usable_size(s), block);

  s = strcatdyn(s, "b"); // 511 + 1 + 1 needs the second block
  EXPECT_GE(malloc_usable_size(s), 1024u);
  EXPECT_LT(malloc_usable_size(s), 1536u);
  EXPECT_EQ(std::string(s), text511 + "b");
  std::free(s);
}

TEST(Strcatdyn, StartsEmptyAndKeepsLongTextsWhole) {
  char *s = strcatdyn(nullptr, "");
  EXPECT_STREQ(s, "");
  std::string expected;
  // Each piece has 16 characters, so the loop builds 6400 and crosses many block boundaries.
  for (int i = 0; i < 400; ++i) {
    std::string piece = "-Wsuppress=" + std::to_string(1200 + i) + " ";
    // Growing may move the string, so the returned pointer must replace the old one.
    s = strcatdyn(s, piece.c_str());
    expected += piece;
  }
  // One append longer than several blocks: growing by a single block would not be enough.
  std::string big(3000, 'z');
  s = strcatdyn(s, big.c_str());
  expected += big;
  EXPECT_EQ(std::string(s), expected);
  EXPECT_GE(malloc_usable_size(s), expected.size() + 1);
  std::free(s);
}

TEST(FloatRepresentation, SinglePatternsPassUnchanged) {
  for (uint32_t pattern : {0x3F800000u, 0x80000000u, 0x7FC00001u, 0x00000001u})
    EXPECT_EQ(get_float_representation(pattern), pattern);
}
