// The builtin words and the enumeration-label list.
#include <gtest/gtest.h>

#include "symbols/builtin.h"
#include "capture.h"
#include "symbols/symtbl.h"

// The lookup matches whole names only. Against the real "__builtin_ittype", a name one letter
// short, one letter longer or in capitals finds nothing, so neither a prefix compare nor a
// case-blind one would pass.
TEST(Builtin, WordsByExactName) {
  struct Case {
    const char *name;
    int token; // 0: not a builtin
  } cases[] = {
      {"__builtin_enum_label", 2001}, {"__builtin_ittype", 2002}, {"__builtin_ittyp", 0},
      {"__builtin_ittypes", 0},       {"__BUILTIN_ITTYPE", 0},    {"", 0},
  };
  for (const Case &c : cases) {
    const builtin_info_t *row = getBuiltinInfo(c.name);
    if (c.token == 0) {
      EXPECT_EQ(row, nullptr) << c.name;
    } else {
      ASSERT_NE(row, nullptr) << c.name;
      EXPECT_EQ(row->token, c.token);
      EXPECT_STREQ(row->name, c.name);
    }
  }
  EXPECT_EQ(getBuiltinInfo(nullptr), nullptr);
  EXPECT_EQ(builtinInfo[2].name, nullptr); // the table ends after its two rows
}

TEST(Builtin, EnumLabelList) {
  // An entry is found by line and file together. a and c share the key 10, x.c, so c hides a, and
  // removing that key once takes c away and uncovers a again.
  symbol_t a{}, b{}, c{};
  addBuiltinEnumLabelInfo(&a, 10, "x.c");
  addBuiltinEnumLabelInfo(&b, 10, "y.c");
  addBuiltinEnumLabelInfo(&c, 10, "x.c"); // newest first
  EXPECT_EQ(getBuiltinEnumLabelSymbol(10, "x.c"), &c);
  EXPECT_EQ(getBuiltinEnumLabelSymbol(10, "y.c"), &b);
  EXPECT_EQ(getBuiltinEnumLabelSymbol(11, "x.c"), nullptr);
  removeEnumLabelInfo(10, "x.c");
  EXPECT_EQ(getBuiltinEnumLabelSymbol(10, "x.c"), &a);
  removeEnumLabelInfo(99, "x.c"); // nothing to remove
  removeEnumLabelInfo(10, "y.c");
  EXPECT_EQ(getBuiltinEnumLabelSymbol(10, "y.c"), nullptr);

  // Left in the list are a and now b. They are freed newest first, so the warning for z.c:7 comes
  // before the one for x.c:10.
  addBuiltinEnumLabelInfo(&b, 7, "z.c");
  StdoutCapture capture;
  freeBuiltinDataStructures();
  EXPECT_EQ(capture.take(), "Warning: statement at z.c:7 is optimized out\n"
                            "Warning: statement at x.c:10 is optimized out\n");
  EXPECT_EQ(builtinEnumLabelInfoHead, nullptr);
  EXPECT_EQ(getBuiltinEnumLabelSymbol(10, "x.c"), nullptr);
}
