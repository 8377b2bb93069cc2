// The 16-bit equality compares and zero tests on the simulator through the
// sweep harness: every rule with its operand classes over words that differ
// in one byte, in both, or not at all, and random pairs, against C's ==, the
// literal-constant rules over constants of zero and non-zero bytes, the
// whole-value and masked zero tests; the pointers and the software stack are
// watched, and no data byte may change.
#include <cstdint>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"
#include "translate/pcodell.h"

namespace {

using oc = kid_class;

// Words that meet the interesting paths: equal low bytes with different
// high bytes, sign boundaries, the bytes 0 and 0xFF.
const std::vector<uint16_t> kWords = {0x0000, 0x0001, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFF,
                                      0x0012, 0x0112, 0xFF80, 0x0080, 0x007F, 0xFF7F, 0x1234};

class Equal16SimTest : public SweepTest {
protected:
  // Runs the prepared rule on the kids' values and checks Z against
  // `expected`, and what the compare must leave: FSR0 and TBLPTR back, or
  // one byte further when `low_differs`; FSR1 back where the push began;
  // no data byte changed. False after the first failure.
  bool check(const std::vector<sweep_kid> &kids, const std::vector<uint16_t> &values, bool expected,
             bool low_differs, bool carry) {
    sweep_outcome out = sweep_words(values, carry);
    bool fsr0 = false, tblptr = false;
    for (const sweep_kid &k : kids) {
      fsr0 |= k.where == oc::fsr0;
      tblptr |= k.where == oc::tblptr;
    }
    uint32_t step = low_differs ? 1 : 0;
    std::string trace = "values " + std::to_string(values[0]) + " " +
                        (values.size() > 1 ? std::to_string(values[1]) : std::string());
    EXPECT_TRUE(out.returned) << trace;
    EXPECT_EQ(out.zero(), expected) << trace;
    EXPECT_EQ(out.fsr0, fsr0 ? kFsr0Data + step : kFsr0Data + 8) << trace;
    EXPECT_EQ(out.tblptr, tblptr ? kRom + step : kRom + 8) << trace;
    EXPECT_EQ(out.fsr1, kScratch) << trace;
    EXPECT_TRUE(out.changed.empty()) << trace << " wrote " << std::hex << out.changed[0].address;
    return !::testing::Test::HasFailure();
  }
};

// The equality rules whose operands both have kids (no constant leaf).
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int rule = 1887; rule <= 1944; rule++)
    if (word_pattern_kids(rule)[1].where != oc::zero)
      rules.push_back(rule);
  return rules;
}

class Equal16SweepTest : public Equal16SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(Equal16SweepTest, ZIsSetExactlyWhenTheWordsAreEqual) {
  int rule = GetParam();
  SCOPED_TRACE(_string[rule]);
  std::vector<sweep_kid> kids = word_pattern_kids(rule);
  bool marg = kids[0].where == oc::marg || kids[1].where == oc::marg;
  size_t constant = kids[0].where == oc::gcnst ? 0 : kids[1].where == oc::gcnst ? 1 : 2;
  // A general constant is built into the code: one sweep for each constant
  // word, an integer or an address (whose high byte is that of kSweepAddress).
  std::vector<uint16_t> constants = {0};
  if (constant < 2)
    constants = {0x0000, 0x0012, 0x0112, 0x8000, 0xFFFF, 0x0234};
  for (uint16_t c : constants) {
    if (constant < 2) {
      bool address = (c >> 8) == (kSweepAddress >> 8);
      kids[constant].kind = address ? RELOC_CONST : INT_CONST;
      kids[constant].constant = address ? c & 0xFF : c;
    }
    ASSERT_TRUE(prepare(rule, tree_node(I_EQ16), kids));
    ASSERT_EQ(events.size(), marg ? 2u : 0u);
    for (const stack_event &e : events)
      EXPECT_EQ(e.delta, -1);
    std::vector<std::vector<uint16_t>> pairs;
    for (uint16_t a : kWords)
      for (uint16_t b : kWords)
        pairs.push_back({a, b});
    for (int i = 0; i < 200; i++) {
      auto a = static_cast<uint16_t>(rng());
      pairs.push_back({a, static_cast<uint16_t>(i % 2 ? a ^ 0x100 : rng())});
    }
    for (std::vector<uint16_t> v : pairs) {
      if (constant < 2)
        v[constant] = c;
      uint16_t l = widened(kids[0], v[0]), r = widened(kids[1], v[1]);
      if (!check(kids, v, l == r, (l & 0xFF) != (r & 0xFF), v[0] & 1))
        return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GeneralRules, Equal16SweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

TEST_F(Equal16SimTest, LiteralConstantRulesCompareEachByte) {
  for (int rule : {1893, 1894, 1895, 1896, 1943, 1944}) {
    SCOPED_TRACE(_string[rule]);
    std::vector<sweep_kid> kids = word_pattern_kids(rule);
    std::vector<uint16_t> constants = {0xFFFF};
    if (rule != 1893 && rule != 1943)
      constants = {0x0000, 0x0034, 0x1200, 0x1234, 0xFFFF, 0x00FF, 0xFF00};
    for (uint16_t k : constants) {
      ASSERT_TRUE(prepare(rule, tree_node(I_EQ16, nullptr, word_leaf(k)), kids));
      std::vector<uint16_t> xs = kWords;
      for (uint16_t x :
           {k, static_cast<uint16_t>(k ^ 0x100), static_cast<uint16_t>(k ^ 1), static_cast<uint16_t>(k ^ 0x8080)})
        xs.push_back(x);
      for (uint16_t x : xs)
        if (!check(kids, {x, k}, x == k, (x & 0xFF) != (k & 0xFF), x & 1))
          return;
    }
  }
}

TEST_F(Equal16SimTest, ZeroTestsLeaveZClearExactlyWhenTheValueOrItsMaskedBitsAreNotZero) {
  for (int rule = 1945; rule <= 1968; rule++) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    std::vector<sweep_kid> kids = word_pattern_kids(rule);
    bool masked = text.find("I_cop16") != std::string::npos;
    bool constant_first = text.find("I_cop16(I_CNST16") != std::string::npos;
    bool low = (rule - 1948) % 2 == 0;
    std::vector<uint16_t> masks = {0xFFFF};
    if (masked)
      masks = low ? std::vector<uint16_t>{0x0001, 0x0080, 0x00FF, 0x0010, 0x0000}
                  : std::vector<uint16_t>{0x0100, 0x8000, 0xFF00, 0x0400};
    for (uint16_t k : masks) {
      pcodell_t *node = tree_node(I_TST16);
      if (masked) {
        node->left = constant_first ? tree_node(I_cop16, word_leaf(k))
                                    : tree_node(I_cop16, nullptr, word_leaf(k));
        node->left->data.expr.cop = B_AND;
      }
      ASSERT_TRUE(prepare(rule, node, kids));
      std::vector<uint16_t> xs = kWords;
      for (int i = 0; i < 100; i++)
        xs.push_back(static_cast<uint16_t>(rng()));
      for (uint16_t x : xs) {
        sweep_outcome out = sweep_words({x}, x & 1);
        ASSERT_TRUE(out.returned);
        ASSERT_EQ(out.zero(), (x & k) == 0) << "x " << x << " mask " << k;
        // The table read of a high byte leaves TBLPTR on it.
        bool tblptr = kids[0].where == oc::tblptr;
        ASSERT_EQ(out.tblptr, tblptr ? kRom + (masked && !low ? 1 : 0) : kRom + 8);
        ASSERT_EQ(out.fsr0, kids[0].where == oc::fsr0 ? kFsr0Data : kFsr0Data + 8);
        ASSERT_TRUE(out.changed.empty());
      }
    }
  }
}

} // namespace
