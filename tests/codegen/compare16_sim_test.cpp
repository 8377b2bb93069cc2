// The 16-bit unsigned ordered compares on the simulator through the sweep
// harness: every rule with its operand classes over all pairs of words at
// the edges of the bytes and of the sign, and random pairs, against C's
// unsigned < and >; general constants of both kinds, W with the carry as
// bit 8, and the compares with constant leaves. The pointers must come back,
// a pushed operand must be popped, and no data byte may change.
#include <cstdint>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"
#include "translate/pcodell.h"

namespace {

using oc = kid_class;

const std::vector<uint16_t> kWords = {0x0000, 0x0001, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFF, 0x0101, 0x1234};

class Compare16SimTest : public SweepTest {
protected:
  // Checks what a compare must leave: FSR0 and TBLPTR where the kids' code
  // set them, FSR1 back where the push began, no data byte changed.
  void check_untouched(const sweep_outcome &out, const std::vector<sweep_kid> &kids) {
    bool fsr0 = false, tblptr = false;
    for (const sweep_kid &k : kids) {
      fsr0 |= k.where == oc::fsr0;
      tblptr |= k.where == oc::tblptr;
    }
    EXPECT_EQ(out.fsr0, fsr0 ? kFsr0Data : kFsr0Data + 8);
    EXPECT_EQ(out.tblptr, tblptr ? kRom : kRom + 8);
    EXPECT_EQ(out.fsr1, kScratch);
    for (const changed_byte &c : out.changed)
      ADD_FAILURE() << "wrote " << std::hex << c.address;
  }
};

// The compare rules whose operands both have kids.
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int rule : {1654, 1771}) {
    for (int r = rule; r <= (rule == 1654 ? 1712 : 1830); r++) {
      std::vector<sweep_kid> kids = word_pattern_kids(r);
      if (kids.size() == 2 && kids[0].where != oc::zero && kids[1].where != oc::zero)
        rules.push_back(r);
    }
  }
  return rules;
}

class Compare16SweepTest : public Compare16SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(Compare16SweepTest, CarryIsClearExactlyWhenTheOperatorHolds) {
  int rule = GetParam();
  std::string text = _string[rule];
  SCOPED_TRACE(text);
  bool greater = text.find("I_GT16U") != std::string::npos;
  std::vector<sweep_kid> kids = word_pattern_kids(rule);
  size_t constant = kids[0].where == oc::gcnst ? 0 : kids[1].where == oc::gcnst ? 1 : 2;
  size_t pushed_word = kids[0].where == oc::marg && kids[0].width == 2   ? 0
                       : kids[1].where == oc::marg && kids[1].width == 2 ? 1
                                                                         : 2;
  bool pushed_byte = (kids[0].where == oc::marg || kids[1].where == oc::marg) && pushed_word == 2;
  // A general constant is built into the code: one sweep per constant, an
  // integer or an address (whose high byte is that of kSweepAddress).
  std::vector<uint16_t> constants = {0};
  if (constant < 2)
    constants = {0x0000, 0x0001, 0x00FF, 0x0100, 0x8000, 0xFFFF, 0x0234, 0x02FF};
  for (uint16_t c : constants) {
    if (constant < 2) {
      bool address = (c >> 8) == (kSweepAddress >> 8);
      kids[constant].kind = address ? RELOC_CONST : INT_CONST;
      kids[constant].constant = address ? c & 0xFF : c;
    }
    ASSERT_TRUE(prepare(rule, tree_node(greater ? I_GT16U : I_LT16U), kids));
    // A pushed word: read in place (+1), popped (-1) and read off (-1).
    std::vector<int32_t> deltas;
    for (const stack_event &e : events)
      deltas.push_back(e.delta);
    std::vector<int32_t> want;
    if (pushed_word < 2)
      want = {1, -1, -1};
    else if (pushed_byte)
      want = {-1};
    EXPECT_EQ(deltas, want);
    std::vector<std::vector<uint16_t>> pairs;
    for (uint16_t a : kWords)
      for (uint16_t b : kWords)
        pairs.push_back({a, b});
    for (int i = 0; i < 300; i++) {
      auto a = static_cast<uint16_t>(rng());
      pairs.push_back({a, static_cast<uint16_t>(i % 3 == 0 ? a : rng())});
    }
    // W with the carry: 0x00 with the carry set is 0x100.
    for (uint16_t w : {0x000, 0x100, 0x1FF, 0x0FF})
      for (uint16_t other : {0x00FF, 0x0100, 0x0101, 0x0000})
        pairs.push_back({w, other}), pairs.push_back({other, w});
    for (std::vector<uint16_t> v : pairs) {
      if (constant < 2)
        v[constant] = c;
      uint16_t l = widened(kids[0], v[0]), r = widened(kids[1], v[1]);
      bool carry_in = kids[0].extend == widen::carry   ? (v[0] >> 8) & 1
                      : kids[1].extend == widen::carry ? (v[1] >> 8) & 1
                                                       : v[0] & 1;
      sweep_outcome out = sweep_words(v, carry_in);
      bool holds = greater ? l > r : l < r;
      if (!out.returned || out.carry() == holds) {
        ADD_FAILURE() << "left " << l << " right " << r << (constant < 2 ? " constant " + std::to_string(c) : "");
        return;
      }
      check_untouched(out, kids);
      if (HasFailure())
        return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GeneralRules, Compare16SweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

TEST_F(Compare16SimTest, ComparesWithConstantLeavesHoldForEveryWord) {
  struct row {
    int rule;
    bool constant_left;
  };
  for (row r : {row{1711, false}, row{1712, true}, row{1829, false}, row{1830, true}, row{1777, false}}) {
    std::string text = _string[r.rule];
    SCOPED_TRACE(text);
    std::vector<sweep_kid> kids = word_pattern_kids(r.rule);
    int32_t op = text.find("I_GT16U") != std::string::npos ? I_GT16U : I_LT16U;
    std::vector<uint16_t> constants = {0};
    if (r.rule == 1777)
      constants = {0x0000, 0x0001, 0x00FF, 0x1234, 0x8000, 0xFFFF};
    for (uint16_t k : constants) {
      pcodell_t *node = r.constant_left ? tree_node(op, word_leaf(k)) : tree_node(op, nullptr, word_leaf(k));
      ASSERT_TRUE(prepare(r.rule, node, kids));
      std::vector<uint16_t> xs = kWords;
      for (int i = 0; i < 100; i++)
        xs.push_back(static_cast<uint16_t>(rng()));
      xs.push_back(k);
      for (uint16_t x : xs) {
        for (bool carry : {false, true}) {
          std::vector<uint16_t> v = r.constant_left ? std::vector<uint16_t>{k, x} : std::vector<uint16_t>{x, k};
          sweep_outcome out = sweep_words(v, carry);
          bool holds = op == I_GT16U ? v[0] > v[1] : v[0] < v[1];
          std::string cls = text.substr(0, text.find(':'));
          bool truth = cls == "bcarry" ? out.carry() : cls == "bncarry" ? !out.carry() : !out.zero();
          ASSERT_EQ(truth, holds) << "x " << x << " k " << k;
          check_untouched(out, kids);
          if (HasFailure())
            return;
        }
      }
    }
  }
}

} // namespace
