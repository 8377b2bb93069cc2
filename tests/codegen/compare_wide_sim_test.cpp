// The 24- and 32-bit compares and tests on the simulator through the sweep
// harness: every ordered rule over all pairs of values at the edges of the
// bytes and of the sign and random pairs, against C's unsigned or signed <
// and >; every equality rule on equal pairs and pairs that differ in one
// byte; the tests and the compares with 0 over edge and random values;
// integer constants and addresses. Where the pointers end, that a pushed
// argument is popped on every path with its stack-usage events, and that no
// data byte changes are checked on every run; a signed compare of operands
// of different signs must be decided without the subtraction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/match.h"
#include "translate/pcodell.h"

namespace {

using oc = kid_class;

// What the rule computes, read from its text.
struct rule_reading {
  int32_t op;     // the operator
  int32_t width;  // 3 or 4 bytes
  bool greater;   // I_GT*
  bool is_signed; // I_*S
  bool equal;     // I_EQ*
  bool test;      // I_TST*
  uint32_t mask() const { return width == 3 ? 0xFFFFFF : 0xFFFFFFFF; }
  // The signed value of a pattern of the width.
  int32_t signed_value(uint32_t v) const {
    return static_cast<int32_t>(v << (32 - 8 * width)) >> (32 - 8 * width);
  }
  // The values at the edges of the bytes and of the sign.
  std::vector<uint32_t> edges() const {
    if (width == 3)
      return {0x000000, 0x000001, 0x00FF00, 0x010000, 0x7FFFFF, 0x800000, 0x800001, 0xFFFFFF};
    return {0, 1, 0xFF, 0x00010000, 0x7FFFFFFF, 0x80000000, 0xFF000000, 0xFFFFFFFF};
  }
};

rule_reading s_read(int rule) {
  std::string text = _string[rule];
  rule_reading r{};
  static const std::vector<std::pair<const char *, int32_t>> ops = {{"I_LT24U", I_LT24U}, {"I_LT24S", I_LT24S},
                                                                    {"I_GT24U", I_GT24U}, {"I_GT24S", I_GT24S},
                                                                    {"I_EQ24", I_EQ24},   {"I_TST24", I_TST24},
                                                                    {"I_LT32U", I_LT32U}, {"I_LT32S", I_LT32S},
                                                                    {"I_GT32U", I_GT32U}, {"I_GT32S", I_GT32S},
                                                                    {"I_EQ32", I_EQ32},   {"I_TST32", I_TST32}};
  for (const auto &[name, op] : ops)
    if (text.find(name) != std::string::npos)
      r.op = op;
  r.width = text.find("24") != std::string::npos ? 3 : 4;
  r.greater = r.op == I_GT24U || r.op == I_GT24S || r.op == I_GT32U || r.op == I_GT32S;
  r.is_signed = r.op == I_LT24S || r.op == I_GT24S || r.op == I_LT32S || r.op == I_GT32S;
  r.equal = r.op == I_EQ24 || r.op == I_EQ32;
  r.test = r.op == I_TST24 || r.op == I_TST32;
  return r;
}

// The value a kid's value stands for at the rule's width.
uint32_t s_operand(const rule_reading &rd, const sweep_kid &kid, uint32_t v) {
  if (kid.extend == widen::zero)
    return v & 0xFF;
  if (kid.extend == widen::sign)
    return static_cast<uint32_t>(static_cast<int8_t>(v & 0xFF)) & rd.mask();
  return v & rd.mask();
}

// The rules of the two families whose operands both have kids.
std::vector<int> general_rules() {
  std::vector<int> rules;
  for (int r = 1979; r <= 2364; r++) {
    if (r > 2154 && r < 2165)
      continue;
    std::vector<sweep_kid> kids = wide_pattern_kids(r);
    if (kids.size() == 2 && kids[0].where != oc::zero && kids[1].where != oc::zero)
      rules.push_back(r);
  }
  return rules;
}

// The stack-usage events of a compare with a pushed argument.
std::vector<int32_t> s_events(const rule_reading &rd) {
  if (rd.width == 3)
    return rd.equal       ? std::vector<int32_t>{-1, -1, -1, 1, -1}
           : rd.is_signed ? std::vector<int32_t>{-1, 1, 1, -2}
                          : std::vector<int32_t>{1, 1, 1, -3};
  return rd.equal       ? std::vector<int32_t>{-1, -1, -1, -1}
         : rd.is_signed ? std::vector<int32_t>{-1, 1, 1, 1, -3}
                        : std::vector<int32_t>{1, 1, 1, 1, -4};
}

class CompareWideSweepTest : public SweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompareWideSweepTest, TheFlagHoldsWhatCGives) {
  int rule = GetParam();
  std::string text = _string[rule];
  SCOPED_TRACE(text);
  rule_reading rd = s_read(rule);
  std::vector<sweep_kid> kids = wide_pattern_kids(rule);
  size_t constant = kids[0].where == oc::gcnst ? 0 : kids[1].where == oc::gcnst ? 1 : 2;
  bool general = text.find("gcnst") != std::string::npos;
  bool fsr0 = false, tblptr = false, pushed = false, wreg = false;
  for (const sweep_kid &k : kids) {
    fsr0 |= k.where == oc::fsr0;
    tblptr |= k.where == oc::tblptr;
    pushed |= k.where == oc::marg;
    wreg |= k.where == oc::wreg;
  }
  // The pointer walks every byte through the shared compares (and at 32
  // bits the constant compares), all but the top byte inline.
  bool walks_all = !general && !pushed && !wreg && !(rd.is_signed && tblptr) && (rd.width == 4 || constant == 2);
  // An integer constant (sign-extended in its word for a signed compare) or
  // for gcnst an address kSweepAddress + c.
  std::vector<std::pair<bool, uint32_t>> constants = {{false, 0}};
  if (constant < 2) {
    constants.clear();
    for (uint32_t v : rd.edges())
      constants.push_back({false, v});
    constants.push_back({false, rd.width == 3 ? 0x12FF00u : 0x00010000u});
    if (general)
      constants.insert(constants.end(), {{true, 0x0234}, {true, 0x02FF}});
  }
  for (const auto &[address, value] : constants) {
    if (constant < 2) {
      kids[constant].kind = address ? RELOC_CONST : INT_CONST;
      kids[constant].constant = address        ? static_cast<int32_t>(value - kSweepAddress)
                                : rd.is_signed ? rd.signed_value(value)
                                               : static_cast<int32_t>(value);
    }
    ASSERT_TRUE(prepare(rule, tree_node(rd.op), kids));
    std::vector<int32_t> deltas;
    for (const stack_event &e : events)
      deltas.push_back(e.delta);
    EXPECT_EQ(deltas, pushed ? s_events(rd) : std::vector<int32_t>{});
    std::vector<std::vector<uint32_t>> pairs;
    for (uint32_t a : rd.edges())
      for (uint32_t b : rd.edges())
        pairs.push_back({a, b});
    for (int i = 0; i < 150; i++) {
      uint32_t a = rng() & rd.mask();
      // Equal, or differing in one byte, in some rounds.
      uint32_t b = i % 4 == 0 ? a : i % 4 == 1 ? a ^ (0x80u << (8 * (i % rd.width))) : rng() & rd.mask();
      pairs.push_back({a, b});
    }
    // Around a constant: one less, equal, one more, the other sign.
    for (uint32_t near : {value - 1, value, value + 1, value ^ (1u << (8 * rd.width - 1))})
      pairs.push_back({near & rd.mask(), near & rd.mask()});
    for (uint32_t w : {0x00, 0x80, 0xFF, 0x7F})
      for (uint32_t other : {0x00000080u, 0xFFFFFF80u, 0x000000FFu, 0x00000000u, 0x80000000u, 0x00800000u})
        pairs.push_back({w, other & rd.mask()}), pairs.push_back({other & rd.mask(), w});
    uint64_t slowest_decided = 0, fastest_subtraction = UINT64_MAX;
    for (std::vector<uint32_t> v : pairs) {
      if (constant < 2)
        v[constant] = value;
      uint32_t l = s_operand(rd, kids[0], v[0]), r = s_operand(rd, kids[1], v[1]);
      uint32_t m = rd.greater ? r : l, s = rd.greater ? l : r;
      bool holds = rd.equal ? l == r : rd.is_signed ? rd.signed_value(m) < rd.signed_value(s) : m < s;
      sweep_outcome out = sweep_values(v, v[0] & 1);
      std::string at = "left " + std::to_string(l) + " right " + std::to_string(r);
      if (!out.returned || (rd.equal ? out.zero() : !out.carry()) != holds) {
        ADD_FAILURE() << at;
        return;
      }
      bool decided = rd.is_signed && (rd.signed_value(m) < 0) != (rd.signed_value(s) < 0);
      if (decided)
        slowest_decided = std::max(slowest_decided, out.cycles);
      else if (!rd.equal)
        fastest_subtraction = std::min(fastest_subtraction, out.cycles);
      // Where a pointer ends: the bytes walked, none when a signed sign test
      // decided (FSR0, whose top byte is read in place), or, for equality,
      // the bytes read up to the first that differs.
      uint32_t walked = walks_all ? rd.width : rd.width - 1;
      if (rd.equal) {
        int32_t read = 0;
        while (read < rd.width && ((l ^ r) >> (8 * read) & 0xFF) == 0)
          read++;
        walked = static_cast<uint32_t>(std::min(read + 1, rd.width));
      } else if (decided && fsr0) {
        walked = 0;
      }
      if (fsr0) {
        EXPECT_EQ(out.fsr0, kFsr0Data + walked) << at;
      } else {
        EXPECT_EQ(out.fsr0, kFsr0Data + 8) << at;
      }
      if (tblptr) {
        EXPECT_EQ(out.tblptr, kRom + walked) << at;
      } else {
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

INSTANTIATE_TEST_SUITE_P(GeneralRules, CompareWideSweepTest, ::testing::ValuesIn(general_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

class CompareWideSimTest : public SweepTest {};

TEST_F(CompareWideSimTest, TestsAndComparesWithZero) {
  for (int rule : {2014, 2015, 2027, 2041, 2081, 2082, 2109, 2151, 2152, 2153, 2154,
                   2196, 2197, 2231, 2243, 2285, 2286, 2321, 2365, 2366, 2367, 2368}) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    rule_reading rd = s_read(rule);
    std::vector<uint32_t> xs = rd.edges();
    for (int i = 0; i < 200; i++)
      xs.push_back(rng() & rd.mask());
    std::vector<sweep_kid> kids = wide_pattern_kids(rule);
    bool leaf_left = kids[0].where == oc::zero;
    int32_t leaf_op = rd.width == 3 ? I_CNST24 : I_CNST32;
    pcodell_t *node = rd.test     ? tree_node(rd.op)
                      : leaf_left ? tree_node(rd.op, long_leaf(leaf_op, 0))
                                  : tree_node(rd.op, nullptr, long_leaf(leaf_op, 0));
    ASSERT_TRUE(prepare(rule, node, kids));
    for (uint32_t x : xs) {
      for (bool carry : {false, true}) {
        std::vector<uint32_t> v = leaf_left ? std::vector<uint32_t>{0, x} : std::vector<uint32_t>{x, 0};
        sweep_outcome out = sweep_values(v, carry, x == rd.edges()[5]);
        std::string cls = text.substr(0, text.find(':'));
        bool truth = cls == "bcarry" ? out.carry() : !out.zero();
        uint32_t l = leaf_left ? 0 : x, r = leaf_left ? x : 0;
        uint32_t m = rd.greater ? r : l, s = rd.greater ? l : r;
        bool holds = rd.test ? x != 0 : rd.is_signed ? rd.signed_value(m) < rd.signed_value(s) : m < s;
        ASSERT_EQ(truth, holds) << "x " << x;
        EXPECT_TRUE(out.changed.empty());
        // A test of a program value ends at its top byte.
        if (kids[0].where == oc::tblptr) {
          EXPECT_EQ(out.tblptr, kRom + rd.width - 1);
        }
      }
    }
  }
}

// W = 0x80 sign-extended equals only ...FF80, zero-extended only 0x80.
TEST_F(CompareWideSimTest, WidenedWEqualsOnlyItsExtension) {
  struct row {
    int rule;
    uint32_t equal, unequal;
  };
  for (row r : {row{2147, 0xFFFF80, 0x000080}, row{2148, 0xFFFF80, 0x000080}, row{2149, 0x000080, 0xFFFF80},
                row{2361, 0xFFFFFF80, 0x00000080}, row{2362, 0xFFFFFF80, 0x00000080},
                row{2363, 0x00000080, 0xFFFFFF80}, row{2364, 0x00000080, 0xFFFFFF80}}) {
    SCOPED_TRACE(r.rule);
    rule_reading rd = s_read(r.rule);
    std::vector<sweep_kid> kids = wide_pattern_kids(r.rule);
    ASSERT_TRUE(prepare(r.rule, tree_node(rd.op), kids));
    size_t w = kids[0].where == oc::wreg ? 0 : 1;
    std::vector<uint32_t> v(2);
    v[w] = 0x80;
    v[1 - w] = r.equal;
    EXPECT_TRUE(sweep_values(v, false).zero());
    v[1 - w] = r.unequal;
    EXPECT_FALSE(sweep_values(v, false).zero());
  }
}

} // namespace
