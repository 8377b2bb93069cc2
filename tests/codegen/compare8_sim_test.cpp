// The 8-bit compares on the simulator through the sweep harness: every
// general ordered compare over all 65536 pairs of bytes, the constant rules
// over every constant (an integer of either sign, and an address) and every
// byte, the compares with 0, and the equality compares and zero tests, each
// against C's answer; the registers and data bytes the compares must leave
// alone are watched.
#include <cstdint>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"

namespace {

using oc = kid_class;

// Whether the rule's operator holds for the left and right operand bytes.
bool holds(int rule, uint8_t left, uint8_t right) {
  std::string text = _string[rule];
  bool is_signed = text.find("8S(") != std::string::npos;
  int l = is_signed ? static_cast<int8_t>(left) : left;
  int r = is_signed ? static_cast<int8_t>(right) : right;
  return text.find("_LT8") != std::string::npos ? l < r : l > r;
}

// The operator of an ordered compare rule.
int32_t operator_of(int rule) {
  std::string text = _string[rule];
  bool is_signed = text.find("8S(") != std::string::npos;
  if (text.find("_LT8") != std::string::npos)
    return is_signed ? I_LT8S : I_LT8U;
  return is_signed ? I_GT8S : I_GT8U;
}

class Compare8SimTest : public SweepTest {
protected:
  // Checks what a compare must leave alone: FSR0 and TBLPTR where the kids'
  // code set them, FSR1 one lower than after a push, and no data byte but
  // INDF1 when a signed compare saved W there.
  void check_untouched(const sweep_outcome &out, const std::vector<sweep_kid> &kids, int rule) {
    bool fsr0 = false, tblptr = false, w = false;
    for (const sweep_kid &k : kids) {
      fsr0 |= k.where == oc::fsr0;
      tblptr |= k.where == oc::tblptr;
      w |= k.where == oc::wreg;
    }
    EXPECT_EQ(out.fsr0, fsr0 ? kFsr0Data : kFsr0Data + 8) << rule;
    EXPECT_EQ(out.tblptr, tblptr ? kRom : kRom + 8) << rule;
    EXPECT_EQ(out.fsr1, kScratch) << rule;
    bool saves_w = w && std::string(_string[rule]).find("8S(") != std::string::npos;
    for (const changed_byte &c : out.changed)
      EXPECT_TRUE(saves_w && c.address == kScratch) << "rule " << rule << " wrote " << std::hex << c.address;
  }
};

// The ordered compares whose operands are neither a constant nor 0.
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int rule = 1540; rule <= 1627; rule++) {
    std::vector<sweep_kid> kids = pattern_kids(rule);
    bool constant = false;
    for (const sweep_kid &k : kids)
      constant |= k.where == oc::gcnst || k.where == oc::zero;
    if (!constant)
      rules.push_back(rule);
  }
  return rules;
}

class Compare8SweepTest : public Compare8SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(Compare8SweepTest, CarryIsClearExactlyWhenTheOperatorHoldsForAllPairs) {
  int rule = GetParam();
  std::string text = _string[rule];
  SCOPED_TRACE(text);
  std::vector<sweep_kid> kids = pattern_kids(rule);
  int32_t op = operator_of(rule);
  ASSERT_TRUE(prepare(rule, tree_node(op), kids));
  ASSERT_EQ(events.size(), kids[0].where == oc::marg || kids[1].where == oc::marg ? 1u : 0u);
  for (uint32_t i = 0; i < 65536; i++) {
    uint8_t left = static_cast<uint8_t>(i >> 8), right = static_cast<uint8_t>(i);
    sweep_outcome out = sweep({left, right}, i & 1, i % 251 == 0);
    if (!out.returned || out.carry() == holds(rule, left, right)) {
      ADD_FAILURE() << "left " << int(left) << " right " << int(right);
      return;
    }
    if (i % 251 == 0)
      check_untouched(out, kids, rule);
  }
}

INSTANTIATE_TEST_SUITE_P(GeneralRules, Compare8SweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

class Compare8ConstantTest : public Compare8SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(Compare8ConstantTest, HoldsForEveryConstantOfEitherSignAndForAddresses) {
  int rule = GetParam();
  std::string text = _string[rule];
  int32_t node_op = operator_of(rule);
  std::vector<sweep_kid> kids = pattern_kids(rule);
  size_t k = kids[0].where == oc::gcnst ? 0 : 1;
  for (int c = 0; c < 256; c++) {
    for (int kind : {0, 1, 2}) {
      // An integer as a signed and as an unsigned byte, and an address
      // whose low byte is c (for every fourth c).
      if (kind == 2 && c % 4 != 0)
        continue;
      kids[k].kind = kind == 2 ? RELOC_CONST : INT_CONST;
      kids[k].constant = kind == 0 ? static_cast<int8_t>(c) : c;
      SCOPED_TRACE(text + " constant " + std::to_string(kids[k].constant) + (kind == 2 ? " (address)" : ""));
      ASSERT_TRUE(prepare(rule, tree_node(node_op), kids));
      for (int x = 0; x < 256; x++) {
        uint8_t left = k == 0 ? static_cast<uint8_t>(c) : static_cast<uint8_t>(x);
        uint8_t right = k == 0 ? static_cast<uint8_t>(x) : static_cast<uint8_t>(c);
        sweep_outcome out = sweep({left, right}, x & 1, x == 0x80);
        if (!out.returned || out.carry() == holds(rule, left, right)) {
          ADD_FAILURE() << "x " << x;
          return;
        }
        if (x == 0x80)
          check_untouched(out, kids, rule);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ConstantRules, Compare8ConstantTest,
                         ::testing::Values(1562, 1563, 1581, 1582, 1604, 1605, 1608, 1624, 1625),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

TEST_F(Compare8SimTest, ComparesWithZeroGiveTheirClassForEveryByte) {
  for (int rule = 1540; rule <= 1627; rule++) {
    std::vector<sweep_kid> kids = pattern_kids(rule);
    if (kids[0].where != oc::zero && kids[1].where != oc::zero)
      continue;
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    int32_t op = operator_of(rule);
    pcodell_t *zero = tree_node(I_CNST8);
    zero->data.expr.cnst.value.value.int8 = 0;
    pcodell_t *node = kids[0].where == oc::zero ? tree_node(op, zero) : tree_node(op, nullptr, zero);
    ASSERT_TRUE(prepare(rule, node, kids));
    std::string cls = text.substr(0, text.find(':'));
    for (int x = 0; x < 256; x++) {
      for (bool carry : {false, true}) {
        uint8_t left = kids[0].where == oc::zero ? 0 : static_cast<uint8_t>(x);
        uint8_t right = kids[0].where == oc::zero ? static_cast<uint8_t>(x) : 0;
        sweep_outcome out = sweep({left, right}, carry, x == 0x80);
        bool truth = cls == "bcarry" ? out.carry() : cls == "bncarry" ? !out.carry() : !out.zero();
        ASSERT_EQ(truth, holds(rule, left, right)) << "x " << x;
        if (cls == "bnzero") {
          ASSERT_EQ(out.carry(), carry) << "the carry is left alone";
        }
        if (x == 0x80)
          check_untouched(out, kids, rule);
      }
    }
  }
}

TEST_F(Compare8SimTest, EqualityComparesAndZeroTestsSetZAsCSays) {
  // Z set when equal (I_EQ8, the constant leaf being 1), clear when not
  // zero (I_TST8); no data byte changes.
  for (int rule = 1628; rule <= 1646; rule++) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    std::vector<sweep_kid> kids = pattern_kids(rule);
    pcodell_t *node = tree_node(kids.size() == 1 ? I_TST8 : I_EQ8);
    for (size_t k = 0; k < kids.size(); k++) {
      if (kids[k].where == oc::zero) {
        pcodell_t *one = tree_node(I_CNST8);
        one->data.expr.cnst.value.value.int8 = 1;
        (k == 0 ? node->left : node->right) = one;
      }
    }
    bool constant = kids.size() == 2 && (kids[0].where == oc::gcnst || kids[1].where == oc::gcnst);
    for (int c = 0; c < (constant ? 256 : 1); c += constant ? 5 : 1) {
      for (sweep_kid &k : kids)
        k.constant = c;
      ASSERT_TRUE(prepare(rule, node, kids));
      for (uint32_t i = 0; i < 65536; i += constant ? 256 - 1 : 1) {
        std::vector<uint8_t> v = {static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
        for (size_t k = 0; k < kids.size(); k++)
          if (kids[k].where == oc::zero)
            v[k] = 1;
          else if (kids[k].where == oc::gcnst)
            v[k] = static_cast<uint8_t>(c);
        sweep_outcome out = sweep(v, i & 1, i % 251 == 0);
        bool expected = kids.size() == 1 ? v[0] == 0 : v[0] == v[1];
        if (!out.returned || out.zero() != expected) {
          ADD_FAILURE() << "values " << int(v[0]) << " " << int(v[1]);
          return;
        }
        if (i % 251 == 0)
          check_untouched(out, kids, rule);
      }
    }
  }
}

} // namespace
