// The 24-bit compares and tests on the simulator through the sweep harness:
// every ordered rule over all pairs of values at the edges of the bytes and
// of the sign and random pairs, against C's unsigned or signed < and >;
// every equality rule on equal pairs and pairs that differ in one byte; the
// tests and the compares with 0 over edge and random values; integer
// constants and addresses. Where the pointers end, that a pushed argument
// is popped on every path with its stack-usage events, and that no data
// byte changes are checked on every run; a signed compare of operands of
// different signs must be decided without the subtraction.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"
#include "translate/pcodell.h"

namespace {

using oc = operand_class;

const std::vector<uint32_t> kValues = {0x000000, 0x000001, 0x00FF00, 0x010000,
                                       0x7FFFFF, 0x800000, 0x800001, 0xFFFFFF};

// The signed value of a 24-bit pattern.
int32_t s_signed(uint32_t v) { return static_cast<int32_t>(v << 8) >> 8; }

// What the rule computes, read from its text.
struct rule_reading {
  int32_t op;     // the operator
  bool greater;   // I_GT24*
  bool is_signed; // I_*24S
  bool equal;     // I_EQ24
  bool test;      // I_TST24
};

rule_reading s_read(int rule) {
  std::string text = _string[rule];
  rule_reading r{};
  static const std::vector<std::pair<const char *, int32_t>> ops = {
      {"I_LT24U", I_LT24U}, {"I_LT24S", I_LT24S}, {"I_GT24U", I_GT24U},
      {"I_GT24S", I_GT24S}, {"I_EQ24", I_EQ24},   {"I_TST24", I_TST24}};
  for (const auto &[name, op] : ops)
    if (text.find(name) != std::string::npos)
      r.op = op;
  r.greater = r.op == I_GT24U || r.op == I_GT24S;
  r.is_signed = r.op == I_LT24S || r.op == I_GT24S;
  r.equal = r.op == I_EQ24;
  r.test = r.op == I_TST24;
  return r;
}

// The 24-bit value a kid's value stands for.
uint32_t s_operand(const sweep_kid &kid, uint32_t v) {
  if (kid.extend == widen::zero)
    return v & 0xFF;
  if (kid.extend == widen::sign)
    return static_cast<uint32_t>(static_cast<int8_t>(v & 0xFF)) & 0xFFFFFF;
  return v & 0xFFFFFF;
}

// The rules of the family whose operands both have kids.
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int r = 1979; r <= 2150; r++) {
    std::vector<sweep_kid> kids = wide_pattern_kids(r);
    if (kids.size() == 2 && kids[0].where != oc::zero && kids[1].where != oc::zero)
      rules.push_back(r);
  }
  return rules;
}

class Compare24SweepTest : public SweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(Compare24SweepTest, TheFlagHoldsWhatCGives) {
  int rule = GetParam();
  std::string text = _string[rule];
  SCOPED_TRACE(text);
  rule_reading rd = s_read(rule);
  std::vector<sweep_kid> kids = wide_pattern_kids(rule);
  size_t constant = kids[0].where == oc::gcnst ? 0 : kids[1].where == oc::gcnst ? 1 : 2;
  bool general = text.find("gcnst") != std::string::npos;
  bool fsr0 = false, tblptr = false, pushed = false;
  for (const sweep_kid &k : kids) {
    fsr0 |= k.where == oc::fsr0;
    tblptr |= k.where == oc::tblptr;
    pushed |= k.where == oc::marg;
  }
  // Two memory operands go to the shared compare, except a signed one with a
  // program-memory operand.
  bool shared = kids[0].where != oc::gcnst && kids[1].where != oc::gcnst && !pushed &&
                kids[0].where != oc::wreg && kids[1].where != oc::wreg && !(rd.is_signed && tblptr);
  // An integer constant or (for gcnst) an address kSweepAddress + c.
  std::vector<std::pair<bool, uint32_t>> constants = {{false, 0}};
  if (constant < 2) {
    constants.clear();
    for (uint32_t v : kValues)
      constants.push_back({false, v});
    constants.push_back({false, 0x12FF00});
    if (general)
      constants.insert(constants.end(), {{true, 0x0234}, {true, 0x02FF}});
  }
  for (const auto &[address, value] : constants) {
    if (constant < 2) {
      kids[constant].kind = address ? RELOC_CONST : INT_CONST;
      // The integer-constant word is sign-extended for a signed type.
      kids[constant].constant = address ? static_cast<int32_t>(value - kSweepAddress)
                                : rd.is_signed ? s_signed(value)
                                               : static_cast<int32_t>(value);
    }
    ASSERT_TRUE(prepare(rule, tree_node(rd.op), kids));
    std::vector<int32_t> deltas;
    for (const stack_event &e : events)
      deltas.push_back(e.delta);
    std::vector<int32_t> want;
    if (pushed)
      want = rd.equal ? std::vector<int32_t>{-1, -1, -1, 1, -1}
             : rd.is_signed ? std::vector<int32_t>{-1, 1, 1, -2}
                            : std::vector<int32_t>{1, 1, 1, -3};
    EXPECT_EQ(deltas, want);
    std::vector<std::vector<uint32_t>> pairs;
    for (uint32_t a : kValues)
      for (uint32_t b : kValues)
        pairs.push_back({a, b});
    for (int i = 0; i < 150; i++) {
      uint32_t a = rng() & 0xFFFFFF;
      // Equal, or differing in one byte, in some rounds.
      uint32_t b = i % 4 == 0 ? a : i % 4 == 1 ? a ^ (0x80u << (8 * (i % 3))) : rng() & 0xFFFFFF;
      pairs.push_back({a, b});
    }
    // Around a constant: one less, equal, one more, the other sign.
    for (uint32_t near : {value - 1, value, value + 1, value ^ 0x800000})
      pairs.push_back({near & 0xFFFFFF, near & 0xFFFFFF});
    for (uint32_t w : {0x00, 0x80, 0xFF, 0x7F})
      for (uint32_t other : {0x000080u, 0xFFFF80u, 0x0000FFu, 0x000000u, 0x800000u})
        pairs.push_back({w, other}), pairs.push_back({other, w});
    uint64_t slowest_decided = 0, fastest_subtraction = UINT64_MAX;
    for (std::vector<uint32_t> v : pairs) {
      if (constant < 2)
        v[constant] = value;
      uint32_t l = s_operand(kids[0], v[0]), r = s_operand(kids[1], v[1]);
      uint32_t m = rd.greater ? r : l, s = rd.greater ? l : r;
      bool holds = rd.equal ? l == r : rd.is_signed ? s_signed(m) < s_signed(s) : m < s;
      sweep_outcome out = sweep_values(v, v[0] & 1);
      std::string at = "left " + std::to_string(l) + " right " + std::to_string(r);
      if (!out.returned || (rd.equal ? out.zero() : !out.carry()) != holds) {
        ADD_FAILURE() << at;
        return;
      }
      // Pointers: three bytes on through the shared compare, two through the
      // inline walks, none when a signed sign test decided.
      bool decided = rd.is_signed && (s_signed(m) < 0) != (s_signed(s) < 0);
      if (decided)
        slowest_decided = std::max(slowest_decided, out.cycles);
      else if (!rd.equal)
        fastest_subtraction = std::min(fastest_subtraction, out.cycles);
      uint32_t walked = shared && !rd.equal ? 3 : 2;
      if (fsr0 && !rd.equal) {
        EXPECT_EQ(out.fsr0, kFsr0Data + (decided ? 0 : walked)) << at;
      }
      if (!fsr0) {
        EXPECT_EQ(out.fsr0, kFsr0Data + 8) << at;
      }
      if (tblptr && !rd.equal) {
        EXPECT_EQ(out.tblptr, kRom + (shared ? 3 : 2)) << at;
      }
      if (!tblptr) {
        EXPECT_EQ(out.tblptr, kRom + 8) << at;
      }
      EXPECT_EQ(out.fsr1, kScratch) << at;
      for (const changed_byte &ch : out.changed)
        ADD_FAILURE() << "wrote " << std::hex << ch.address << " " << at;
      if (HasFailure())
        return;
    }
    // Operands of different signs are decided by the sign test alone.
    if (slowest_decided != 0 && fastest_subtraction != UINT64_MAX) {
      EXPECT_LT(slowest_decided, fastest_subtraction);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GeneralRules, Compare24SweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

class Compare24SimTest : public SweepTest {};

TEST_F(Compare24SimTest, TestsAndComparesWithZero) {
  std::vector<uint32_t> xs = kValues;
  std::mt19937 pick(7);
  for (int i = 0; i < 200; i++)
    xs.push_back(pick() & 0xFFFFFF);
  for (int rule : {2014, 2015, 2027, 2041, 2081, 2082, 2109, 2151, 2152, 2153, 2154}) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    rule_reading rd = s_read(rule);
    std::vector<sweep_kid> kids = wide_pattern_kids(rule);
    bool leaf_left = kids[0].where == oc::zero;
    pcodell_t *node = rd.test      ? tree_node(rd.op)
                      : leaf_left ? tree_node(rd.op, long_leaf(I_CNST24, 0))
                                  : tree_node(rd.op, nullptr, long_leaf(I_CNST24, 0));
    ASSERT_TRUE(prepare(rule, node, kids));
    for (uint32_t x : xs) {
      for (bool carry : {false, true}) {
        std::vector<uint32_t> v = leaf_left ? std::vector<uint32_t>{0, x} : std::vector<uint32_t>{x, 0};
        sweep_outcome out = sweep_values(v, carry, x == 0x800000);
        std::string cls = text.substr(0, text.find(':'));
        bool truth = cls == "bcarry" ? out.carry() : !out.zero();
        uint32_t l = leaf_left ? 0 : x, r = leaf_left ? x : 0;
        uint32_t m = rd.greater ? r : l, s = rd.greater ? l : r;
        bool holds = rd.test ? x != 0 : rd.is_signed ? s_signed(m) < s_signed(s) : m < s;
        ASSERT_EQ(truth, holds) << "x " << x;
        EXPECT_TRUE(out.changed.empty());
        if (kids[0].where == oc::tblptr) {
          EXPECT_EQ(out.tblptr, kRom + 2);
        }
      }
    }
  }
}

// W = 0x80 sign-extended is 0xFFFF80: equal to it, not to 0x000080.
TEST_F(Compare24SimTest, SignExtendedWEqualsItsExtension) {
  for (int rule : {2147, 2148}) {
    std::vector<sweep_kid> kids = wide_pattern_kids(rule);
    ASSERT_TRUE(prepare(rule, tree_node(I_EQ24), kids));
    size_t w = kids[0].where == oc::wreg ? 0 : 1;
    std::vector<uint32_t> v(2);
    v[w] = 0x80;
    v[1 - w] = 0xFFFF80;
    EXPECT_TRUE(sweep_values(v, false).zero()) << rule;
    v[1 - w] = 0x000080;
    EXPECT_FALSE(sweep_values(v, false).zero()) << rule;
  }
}

} // namespace
