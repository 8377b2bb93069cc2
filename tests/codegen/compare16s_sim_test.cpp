// The 16-bit signed ordered compares on the simulator through the sweep
// harness: every rule with its operand classes over all pairs of words at
// the edges of the sign and of the byte, and random pairs, against C's
// signed < and >; general constants that are negative and non-negative
// integers and addresses on either side of 0x8000; W zero-extended and with
// the carry as bit 8, which are never negative; and the compares with 0.
// When the signs differ, the subtraction must be jumped over (fewer cycles
// than any run that makes it) and C must be the sign of the right operand
// of the less-than view. The pointers come back (or, in the rules that
// leave them at the high byte, stay there when the signs differ), a pushed
// operand is popped on both paths, and no data byte changes.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"
#include "translate/pcodell.h"

namespace {

using oc = kid_class;

// -32768, -32767, -129, -128, -1, 0, 1, 127, 128, 32767; as bytes of a
// sign-extended operand they give -128, -1, 0, 1 and 127.
const std::vector<uint16_t> kWords = {0x8000, 0x8001, 0xFF7F, 0xFF80, 0xFFFF,
                                      0x0000, 0x0001, 0x007F, 0x0080, 0x7FFF};

// The rules that leave FSR0 or TBLPTR at the high byte when the signs differ.
const std::set<int> kPointerLeftHigh = {1724, 1725, 1727, 1753, 1756, 1757, 1840, 1841, 1842, 1874, 1878, 1879};

// The rules whose operands both have kids.
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int first : {1713, 1831}) {
    for (int r = first; r <= (first == 1713 ? 1770 : 1886); r++) {
      std::vector<sweep_kid> kids = word_pattern_kids(r);
      if (kids.size() == 2 && kids[0].where != oc::zero && kids[1].where != oc::zero)
        rules.push_back(r);
    }
  }
  return rules;
}

// A general constant of a sweep: an integer (held sign-extended, as the
// signed type gives it) or an address.
struct constant_case {
  bool address;
  uint16_t value;
};

const std::vector<constant_case> kConstants = {{false, 0x0000}, {false, 0x0001}, {false, 0x007F}, {false, 0x0080},
                                               {false, 0x7FFF}, {false, 0x8000}, {false, 0x8001}, {false, 0xFF80},
                                               {false, 0xFFFF}, {true, 0x0234},  {true, 0x02FF},  {true, 0x8012},
                                               {true, 0xFFF0}};

class Compare16sSweepTest : public SweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(Compare16sSweepTest, CarryIsClearExactlyWhenTheSignedOperatorHolds) {
  int rule = GetParam();
  std::string text = _string[rule];
  SCOPED_TRACE(text);
  bool greater = text.find("I_GT16S") != std::string::npos;
  std::vector<sweep_kid> kids = word_pattern_kids(rule);
  size_t constant = kids[0].where == oc::gcnst ? 0 : kids[1].where == oc::gcnst ? 1 : 2;
  bool fsr0 = false, tblptr = false, pushed_word = false, pushed_byte = false;
  for (const sweep_kid &k : kids) {
    fsr0 |= k.where == oc::fsr0;
    tblptr |= k.where == oc::tblptr;
    pushed_word |= k.where == oc::marg && k.width == 2;
    pushed_byte |= k.where == oc::marg && k.width == 1;
  }
  std::vector<constant_case> constants = {{false, 0}};
  if (constant < 2)
    constants = kConstants;
  for (const constant_case &c : constants) {
    if (constant < 2) {
      kids[constant].kind = c.address ? RELOC_CONST : INT_CONST;
      kids[constant].constant = c.address ? static_cast<int32_t>(c.value - kSweepAddress)
                                          : static_cast<int16_t>(c.value);
    }
    ASSERT_TRUE(prepare(rule, tree_node(greater ? I_GT16S : I_LT16S), kids));
    // A pushed word: its high byte popped (-1), its low byte read in place
    // (+1) and popped (-1); a pushed byte popped once.
    std::vector<int32_t> deltas;
    for (const stack_event &e : events)
      deltas.push_back(e.delta);
    std::vector<int32_t> want;
    if (pushed_word)
      want = {-1, 1, -1};
    else if (pushed_byte)
      want = {-1};
    EXPECT_EQ(deltas, want);
    std::vector<std::vector<uint16_t>> pairs;
    for (uint16_t a : kWords)
      for (uint16_t b : kWords)
        pairs.push_back({a, b});
    for (int i = 0; i < 200; i++) {
      auto a = static_cast<uint16_t>(rng());
      pairs.push_back({a, static_cast<uint16_t>(i % 3 == 0 ? a : rng())});
    }
    // W with the carry: 0x00 with the carry set is 256.
    for (uint16_t w : {0x000, 0x100, 0x1FF, 0x0FF, 0x080})
      for (uint16_t other : {0x0100, 0x00FF, 0x0101, 0x0000, 0x8000, 0xFFFF, 0x0080})
        pairs.push_back({w, other}), pairs.push_back({other, w});
    uint64_t slowest_skip = 0, fastest_subtraction = UINT64_MAX;
    for (std::vector<uint16_t> v : pairs) {
      if (constant < 2)
        v[constant] = c.value;
      auto l = static_cast<int16_t>(widened(kids[0], v[0]));
      auto r = static_cast<int16_t>(widened(kids[1], v[1]));
      bool carry_in = kids[0].extend == widen::carry   ? (v[0] >> 8) & 1
                      : kids[1].extend == widen::carry ? (v[1] >> 8) & 1
                                                       : v[0] & 1;
      sweep_outcome out = sweep_words(v, carry_in);
      bool holds = greater ? l > r : l < r;
      int16_t a = greater ? r : l, b = greater ? l : r;
      bool differ = (a < 0) != (b < 0);
      std::string at = "left " + std::to_string(l) + " right " + std::to_string(r) +
                       (constant < 2 ? " constant " + std::to_string(c.value) + (c.address ? " (address)" : "")
                                     : "");
      if (!out.returned || out.carry() == holds) {
        ADD_FAILURE() << at;
        return;
      }
      if (differ) {
        EXPECT_EQ(out.carry(), b < 0) << at;
        slowest_skip = std::max(slowest_skip, out.cycles);
      } else {
        fastest_subtraction = std::min(fastest_subtraction, out.cycles);
      }
      uint16_t step = differ && kPointerLeftHigh.count(rule) ? 1 : 0;
      EXPECT_EQ(out.fsr0, fsr0 ? kFsr0Data + step : kFsr0Data + 8) << at;
      EXPECT_EQ(out.tblptr, tblptr ? kRom + step : kRom + 8) << at;
      EXPECT_EQ(out.fsr1, kScratch) << at;
      for (const changed_byte &ch : out.changed)
        ADD_FAILURE() << "wrote " << std::hex << ch.address << " " << at;
      if (HasFailure())
        return;
    }
    // Operands of different signs never reach the subtraction.
    if (slowest_skip != 0 && fastest_subtraction != UINT64_MAX) {
      EXPECT_LT(slowest_skip, fastest_subtraction);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GeneralRules, Compare16sSweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

class Compare16sSimTest : public SweepTest {};

TEST_F(Compare16sSimTest, ComparesWithZeroRotateTheSignIntoTheCarry) {
  for (int rule : {1722, 1770, 1886}) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    std::vector<sweep_kid> kids = word_pattern_kids(rule);
    bool leaf_left = kids[0].where == oc::zero;
    pcodell_t *node = leaf_left ? tree_node(I_GT16S, word_leaf(0)) : tree_node(I_LT16S, nullptr, word_leaf(0));
    ASSERT_TRUE(prepare(rule, node, kids));
    std::vector<uint16_t> xs = kWords;
    for (int i = 0; i < 300; i++)
      xs.push_back(static_cast<uint16_t>(rng()));
    for (uint16_t x : xs) {
      for (bool carry : {false, true}) {
        std::vector<uint16_t> v = leaf_left ? std::vector<uint16_t>{0, x} : std::vector<uint16_t>{x, 0};
        sweep_outcome out = sweep_words(v, carry, x == 0x8000);
        // bcarry: true when C is set, which x < 0 and 0 > x both need.
        ASSERT_EQ(out.carry(), static_cast<int16_t>(x) < 0) << "x " << x;
        EXPECT_TRUE(out.changed.empty());
      }
    }
  }
}

// In rule 1738 (a stack word against W with the carry as bit 8) a negative
// word is decided by the bit test alone; 0x0100 against W = 0 with the
// carry set is equal, so false.
TEST_F(Compare16sSimTest, WWithTheCarryIsNeverNegative) {
  std::vector<sweep_kid> kids = word_pattern_kids(1738);
  ASSERT_TRUE(prepare(1738, tree_node(I_LT16S), kids));
  sweep_outcome negative = sweep_words({0x8000, 0x0FF}, true);
  sweep_outcome equal = sweep_words({0x0100, 0x000}, true);
  sweep_outcome below = sweep_words({0x00FF, 0x000}, true);
  EXPECT_FALSE(negative.carry());
  EXPECT_TRUE(equal.carry());
  EXPECT_FALSE(below.carry());
  // The bit test skips the three instructions of the subtraction.
  EXPECT_LT(negative.cycles, equal.cycles);
}

} // namespace
