// The traditional grammar's own compares and tests on the simulator: every
// rule with its operand classes, 8-bit ones on all 65536 pairs (all 256
// values against the constant 1), 16- and 24-bit ones on all pairs of the
// edge values of the byte and of the sign and on random pairs, constants
// among the edge values; the flag its class names must give C's answer,
// signed or unsigned as the operator is, FSR2 (and FSR0, FSR1, TBLPTR)
// must be back where they were, and no data byte may change but the free
// byte at the software stack pointer (and PRODL and PRODH, which are
// special registers). The traces show which path the code takes: operands
// of different signs decided without the subtraction, a word equality that
// leaves FSR2 alone when the low bytes differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kFar = 0x324;    // bank 3
constexpr uint32_t kFarSrc = 0x2F0; // bank 2
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kFsr0 = 0x540;
constexpr uint32_t kTblptr = 0x8000;
// General-purpose RAM, below the special function registers.
constexpr uint32_t kRam = 0xF80;

// Where an operand of a rule lies.
enum class kc : uint8_t { ram8, ram16, stk0, stk, wreg, wreg_ze, gcnst, icnst, leaf, s24, aarg24, aarg32 };

// One operand: its class and, for a nonterminal, its kid number.
struct operand {
  kc where;
  int kid = -1;
};

// A rule's pattern read from its text: the operator, the result class,
// the width and signedness, the operands; a mask test's constant side.
struct shape {
  std::string op;     // "LT", "GT", "EQ", "TST"
  std::string yields; // "bncarry", "bzero", "bnzero"
  int width = 1;
  bool is_signed = false;
  bool mask = false;      // I_TST16(I_cop16(...))
  bool mask_left = false; // the mask is the I_cop16 node's left operand
  std::vector<operand> operands;
};

kc s_class(const std::string &text, int width) {
  if (text == "wreg")
    return kc::wreg;
  if (text == "wregZE")
    return kc::wreg_ze;
  if (text == "gcnst")
    return kc::gcnst;
  if (text == "icnst")
    return kc::icnst;
  if (text.rfind("I_CNST", 0) == 0)
    return kc::leaf;
  if (text == "s24ram8")
    return kc::s24;
  if (text == "aarg24")
    return kc::aarg24;
  if (text == "aarg32")
    return kc::aarg32;
  std::string tail = text.substr(std::to_string(width * 8).size() + 1);
  if (tail == "ram8")
    return kc::ram8;
  if (tail == "ram16")
    return kc::ram16;
  if (tail == "stk0")
    return kc::stk0;
  EXPECT_EQ(tail, "stk") << text;
  return kc::stk;
}

shape s_shape(int rule) {
  rule_parts parts = split_rule(rule);
  shape s;
  s.yields = parts.lhs;
  std::string op = parts.op.substr(2); // LT8S, EQ16, TST24 ...
  size_t digit = op.find_first_of("0123456789");
  s.op = op.substr(0, digit);
  s.width = std::stoi(op.substr(digit)) / 8;
  s.is_signed = op.back() == 'S';
  std::vector<std::string> texts = parts.operands;
  if (texts.size() == 1 && texts[0].rfind("I_cop16(", 0) == 0) {
    s.mask = true;
    std::string inner = texts[0].substr(8, texts[0].size() - 9);
    size_t comma = inner.find(',');
    texts = {inner.substr(0, comma), inner.substr(comma + 1)};
    s.mask_left = texts[0] == "I_CNST16";
  }
  int kid = 0;
  for (const std::string &t : texts) {
    operand o{s_class(t, s.width)};
    if (o.where != kc::leaf)
      o.kid = kid++;
    s.operands.push_back(o);
  }
  return s;
}

// The rules of the family.
const std::vector<int> &s_rules() {
  static const std::vector<int> rules = {1675, 1676, 1680, 1681, 1682, 1683, 1686, 1690, 1691, 1695, 1696, 1697,
                                         1698, 1721, 1722, 1727, 1728, 1729, 1730, 1731, 1736, 1741, 1742, 1750,
                                         1751, 1752, 1753, 1762, 1763, 1764, 1765, 1783, 1784, 1785, 1786, 1795,
                                         1796, 1797, 1798, 1815, 1816, 1817, 1818, 1827, 1832, 1841, 1842, 1843,
                                         1844, 1847, 1851, 1859, 1860, 1861, 1862, 1871, 1876, 1885, 1886, 1887,
                                         1888, 1891, 1895, 1902, 1903, 1904, 1905, 1915, 1920, 1927, 2054};
  return rules;
}

// The edge values of a width: 0, +-1, +-128, 255, 256, the extremes of
// the signed and the unsigned range, and their neighbours.
std::vector<uint32_t> s_edges(int width) {
  uint32_t all = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
  uint32_t sign = 1u << (8 * width - 1);
  std::vector<uint32_t> v = {0,    1,           all,      0x7F, 0x80,     all - 0x7F,
                             0xFF, 0x100 & all, sign - 1, sign, sign + 1, all - 1};
  if (width >= 3)
    v.push_back(0xFFFF), v.push_back(0x10000);
  std::vector<uint32_t> out;
  for (uint32_t x : v)
    out.push_back(x & all);
  return out;
}

// The value of the n low bytes of v as C reads them.
int64_t s_as(uint32_t v, int n, bool is_signed) {
  uint32_t all = n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1;
  v &= all;
  if (is_signed && (v >> (8 * n - 1)) & 1)
    return static_cast<int64_t>(v) - (static_cast<int64_t>(all) + 1);
  return v;
}

class TraditionalCompareSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}, {"s", kFarSrc}};
    add_math_registers(bench);
  }
  static uint32_t reg(const char *name) { return sim::math_register_addresses().at(name); }

  // Where kid k of the class lies and what names it; `far` picks the frame
  // offsets at the ends of the frame.
  uint32_t place(const operand &o, bool far, attrib_record &r) const {
    switch (o.where) {
    case kc::ram8:
      r.loc = {n, 8 * o.kid};
      return kNear + 8 * o.kid;
    case kc::ram16:
      r.loc = {o.kid == 0 ? f : s, 0};
      return o.kid == 0 ? kFar : kFarSrc;
    case kc::stk0:
      r.loc = {nullptr, 0};
      return kFrame;
    case kc::stk: {
      int32_t k = o.kid == 0 ? (far ? -122 : -6) : (far ? 116 : 5);
      r.loc = {nullptr, k};
      return kFrame + k;
    }
    case kc::s24:
      r.loc = {AARGB2sym, 0};
      return reg("__AARGB2");
    case kc::aarg24:
      r.loc = {AARGB2sym, 0};
      return reg("__AARGB2");
    case kc::aarg32:
      r.loc = {AARGB3sym, 0};
      return reg("__AARGB3");
    default:
      return 0;
    }
  }

  // The node of the rule's operator with its constant leaf (`c`) where the
  // pattern has one.
  static pcodell_t *node_of(int rule, const shape &sh, uint32_t c) {
    int32_t opcode = rule_operator(rule);
    auto leaf = [&]() { return sh.width == 1 ? byte_leaf(c) : word_leaf(c); };
    if (sh.mask) {
      pcodell_t *cop = sh.mask_left ? tree_node(I_cop16, word_leaf(c))
                                    : tree_node(I_cop16, nullptr, word_leaf(c));
      cop->data.expr.cop = B_AND;
      return tree_node(opcode, cop);
    }
    if (sh.operands.size() == 2 && sh.operands[0].where == kc::leaf)
      return tree_node(opcode, leaf());
    if (sh.operands.size() == 2 && sh.operands[1].where == kc::leaf)
      return tree_node(opcode, nullptr, leaf());
    return tree_node(opcode);
  }

  // What C says for the operands' values (the constant in place of its
  // operand).
  static bool expected(const shape &sh, const std::vector<uint32_t> &v) {
    if (sh.mask)
      return (v[0] & v[1] & 0xFFFF) != 0;
    if (sh.op == "TST")
      return s_as(v[0], sh.width, false) != 0;
    auto value = [&](size_t i) {
      kc where = sh.operands[i].where;
      if (where == kc::wreg_ze)
        return s_as(v[i], 1, false);
      if (where == kc::wreg && sh.width > 1)
        return s_as(v[i], 1, false);
      return s_as(v[i], sh.width, sh.is_signed);
    };
    int64_t l = value(0), r = value(1);
    if (sh.op == "LT")
      return l < r;
    if (sh.op == "GT")
      return l > r;
    return l == r;
  }

  // Lays the rule's code out for the constant c (when it has one) and the
  // frame offsets chosen by `far`; the addresses of the operands go to
  // `homes`.
  void prepare(int rule, const shape &sh, uint32_t c, bool far, std::vector<uint32_t> &homes) {
    action_records in;
    homes.assign(sh.operands.size(), 0);
    for (size_t i = 0; i < sh.operands.size(); i++) {
      const operand &o = sh.operands[i];
      if (o.kid < 0)
        continue;
      attrib_record &r = in.kid[o.kid];
      homes[i] = place(o, far, r);
      if (o.where == kc::gcnst) {
        r.gcnst.type = INT_CONST;
        r.gcnst.value = gcnst_int(static_cast<int32_t>(c));
        r.gcnst.offset = 0;
      }
      if (o.where == kc::icnst)
        r.icnst = static_cast<int32_t>(c);
    }
    list_ = run_action(2, rule, node_of(rule, sh, c), in).own.ilist;
    bench.load(list_);
  }

  // Runs the laid-out code with the operands' values; junk in BSR, W and the
  // flags but the carry given. Returns whether it came back; `watch` checks
  // that no RAM byte but the scratch byte changed.
  bool once(const shape &sh, const std::vector<uint32_t> &homes, const std::vector<uint32_t> &v, bool carry,
            bool watch) {
    sim::Core &core = bench.core();
    for (size_t i = 0; i < sh.operands.size(); i++) {
      kc where = sh.operands[i].where;
      if (where == kc::wreg || where == kc::wreg_ze)
        continue;
      if (homes[i])
        core.poke_value(homes[i], sh.width, v[i]);
    }
    core.set_fsr(0, kFsr0);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kTblptr);
    core.set_bsr(static_cast<uint8_t>(rng() & 0x0F));
    core.set_status(static_cast<uint8_t>((rng() & 0x1E) | (carry ? 1 : 0)));
    uint8_t w = static_cast<uint8_t>(rng());
    for (size_t i = 0; i < sh.operands.size(); i++)
      if (sh.operands[i].where == kc::wreg || sh.operands[i].where == kc::wreg_ze)
        w = static_cast<uint8_t>(v[i]);
    core.set_w(w);
    if (watch)
      before = data_bytes(core, kRam);
    sim::RunResult r = core.call(sim::OcodeBench::kOrigin);
    if (r.stop != sim::Stop::Returned) {
      ADD_FAILURE() << sim::stop_name(r.stop) << " " << r.detail;
      return false;
    }
    EXPECT_EQ(core.fsr(2), kFrame);
    EXPECT_EQ(core.fsr(1), kStack);
    EXPECT_EQ(core.fsr(0), kFsr0);
    EXPECT_EQ(core.tblptr(), kTblptr);
    return !watch || kept_but(core, before, [](uint32_t a) { return a == kStack; });
  }

  // Whether the flag of the rule's class says true.
  bool says(const shape &sh) {
    sim::Core &core = bench.core();
    if (sh.yields == "bncarry")
      return !core.flag(0x01);
    if (sh.yields == "bzero")
      return core.flag(0x04);
    return !core.flag(0x04);
  }

  sim::OcodeBench bench{false, 11};
  std::mt19937 rng{93};
  std::vector<uint8_t> before;
  const ocode *list_ = nullptr; // the code laid out last
};

class TraditionalCompareSweep : public TraditionalCompareSimTest, public ::testing::WithParamInterface<int> {};

TEST_P(TraditionalCompareSweep, TheFlagGivesCsAnswerAndNothingElseChanges) {
  int rule = GetParam();
  SCOPED_TRACE(_string[rule]);
  shape sh = s_shape(rule);
  // The position of the constant, if the pattern has one.
  int constant = -1;
  for (size_t i = 0; i < sh.operands.size(); i++) {
    kc where = sh.operands[i].where;
    if (where == kc::gcnst || where == kc::icnst || where == kc::leaf)
      constant = static_cast<int>(i);
  }
  std::vector<uint32_t> constants = {0};
  if (constant >= 0) {
    constants = s_edges(sh.width == 1 ? 1 : sh.width);
    if (sh.width == 1)
      constants = {1}; // the slot against the constant 1
    if (rule == 1736)
      constants = {0};
    if (sh.mask) {
      bool high = rule == 1784 || rule == 1786 || rule == 1796 || rule == 1798;
      constants = high ? std::vector<uint32_t>{0x0000, 0x0100, 0x8000, 0xFF00, 0x1200}
                       : std::vector<uint32_t>{0x0000, 0x0001, 0x0080, 0x00FF, 0x0012};
    }
    for (int i = 0; i < 3 && !sh.mask && rule != 1736 && sh.width > 1; i++)
      constants.push_back(rng() & (sh.width == 2 ? 0xFFFF : 0xFFFFFF));
  }
  bool exhaustive = sh.width == 1;
  for (bool far : {false, true}) {
    for (uint32_t c : constants) {
      std::vector<uint32_t> homes;
      prepare(rule, sh, c, far, homes);
      std::vector<std::vector<uint32_t>> pairs;
      size_t operands = sh.operands.size();
      if (exhaustive && !far) {
        for (uint32_t a = 0; a < (operands == 2 && constant < 0 ? 65536u : 256u); a++)
          pairs.push_back({a & 0xFF, a >> 8});
      } else {
        std::vector<uint32_t> edges = s_edges(sh.width);
        for (uint32_t a : edges)
          for (uint32_t b : edges)
            pairs.push_back({a, b});
        uint32_t all = sh.width == 4 ? 0xFFFFFFFFu : (1u << (8 * sh.width)) - 1;
        for (int i = 0; i < 400; i++) {
          uint32_t a = rng() & all, b = rng() & all;
          // Equal values, and values that differ in one byte only.
          if (i % 4 == 0)
            b = a;
          else if (i % 4 == 1)
            b = a ^ (1u << (8 * (rng() % sh.width) + rng() % 8));
          pairs.push_back({a, b});
        }
      }
      int round = 0;
      for (std::vector<uint32_t> v : pairs) {
        v.resize(std::max<size_t>(operands, 2));
        if (constant >= 0)
          v[static_cast<size_t>(constant)] = c;
        for (size_t i = 0; i < operands; i++)
          if (sh.operands[i].where == kc::wreg || sh.operands[i].where == kc::wreg_ze)
            v[i] &= 0xFF;
        bool watch = !exhaustive || far || round % 61 == 0;
        bool carry = (round++ & 1) != 0;
        if (!once(sh, homes, v, carry, watch))
          return;
        bool want = expected(sh, v);
        if (says(sh) != want) {
          ADD_FAILURE() << "operands " << v[0] << ", " << v[1] << " constant " << c << (far ? " far" : "")
                        << " gives " << !want;
          return;
        }
        if (HasFailure())
          return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, TraditionalCompareSweep, ::testing::ValuesIn(s_rules()),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

// What a traced run went through: the addresses of the instructions run,
// and the values FSR2 took.
struct trace {
  std::vector<uint32_t> pcs;
  std::vector<uint16_t> fsr2;
};

class TraditionalCompareTraceTest : public TraditionalCompareSimTest {
protected:
  // Runs the laid-out code step by step until it reaches the RETURN the
  // layout adds.
  trace traced() {
    sim::Core &core = bench.core();
    trace t;
    uint32_t end = sim::OcodeBench::kOrigin + 2 * static_cast<uint32_t>(bench.image().words.size()) - 2;
    core.push_return(0);
    core.set_pc(sim::OcodeBench::kOrigin);
    for (int i = 0; i < 200 && core.pc() != end; i++) {
      t.pcs.push_back(core.pc());
      sim::RunResult r = core.step();
      t.fsr2.push_back(core.fsr(2));
      if (r.stop != sim::Stop::Running) {
        ADD_FAILURE() << sim::stop_name(r.stop);
        break;
      }
    }
    uint32_t ignored = 0;
    core.pop_return(ignored);
    return t;
  }
  // Lays out the rule's code with its operands at their homes, places the
  // values, and traces the run.
  trace run_traced(int rule, const std::vector<uint32_t> &v, uint32_t constant = 0) {
    shape sh = s_shape(rule);
    std::vector<uint32_t> homes;
    prepare(rule, sh, constant, false, homes);
    sim::Core &core = bench.core();
    for (size_t i = 0; i < sh.operands.size(); i++) {
      if (sh.operands[i].where == kc::wreg || sh.operands[i].where == kc::wreg_ze)
        core.set_w(static_cast<uint8_t>(v[i]));
      else if (homes[i])
        core.poke_value(homes[i], sh.width, v[i]);
    }
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    return traced();
  }
  // Whether the run went through instruction element `index` of the laid-out
  // list (counted as the literal branches count).
  bool ran(const trace &t, int index) const {
    const sim::OcodeImage &image = bench.image();
    int i = 0;
    for (const ocode *o = list_; o; o = o->next) {
      if (!image.element_address.count(o))
        continue;
      if (i++ == index) {
        uint32_t at = image.element_address.at(o);
        for (uint32_t pc : t.pcs)
          if (pc == at)
            return true;
        return false;
      }
    }
    ADD_FAILURE() << "no element " << index;
    return false;
  }
};

TEST_F(TraditionalCompareTraceTest, BytesOfDifferentSignsAreDecidedByOneSignBit) {
  // -1 in RAM against 1 in W: the rotate and the jump (elements 3 and 4)
  // decide it, the subtraction never runs.
  for (int rule : {1675, 1682}) {
    SCOPED_TRACE(rule);
    trace t = run_traced(rule, {0xFF, 0x01});
    EXPECT_TRUE(ran(t, 3));
    EXPECT_TRUE(ran(t, 4));
    EXPECT_FALSE(ran(t, rule == 1675 ? 6 : 7));
    // -1 < 1 is true (C clear), -1 > 1 false.
    EXPECT_EQ(bench.core().flag(0x01), rule == 1682);
  }
}

TEST_F(TraditionalCompareTraceTest, WordsOfDifferentSignsSkipTheSubtraction) {
  // 0x8000 < 0x7FFF: true from the sign of 0x7FFF, the SUBWF never run;
  // with both words banked the jump goes past every bank selection.
  for (int rule : {1727, 1731}) {
    SCOPED_TRACE(rule);
    trace t = run_traced(rule, {0x8000, 0x7FFF});
    EXPECT_FALSE(bench.core().flag(0x01));
    int subwf = rule == 1727 ? 6 : 9;          // after MOVF b (and BANKSEL a)
    EXPECT_TRUE(ran(t, rule == 1727 ? 4 : 6)); // the jump
    EXPECT_FALSE(ran(t, subwf));
    // Equal signs run it.
    trace u = run_traced(rule, {0x7FFE, 0x7FFF});
    EXPECT_TRUE(ran(u, subwf));
    EXPECT_FALSE(bench.core().flag(0x01));
  }
}

TEST_F(TraditionalCompareTraceTest, AWordEqualityWithDifferentLowBytesLeavesFsr2Alone) {
  for (int rule : {1762, 1763, 1764, 1765}) {
    SCOPED_TRACE(rule);
    trace differ = run_traced(rule, {0x1234, 0x1235});
    for (uint16_t fsr2 : differ.fsr2)
      EXPECT_EQ(fsr2, kFrame);
    EXPECT_FALSE(bench.core().flag(0x04));
    trace same = run_traced(rule, {0x1234, 0x1234});
    EXPECT_TRUE(bench.core().flag(0x04));
    EXPECT_EQ(same.fsr2.back(), kFrame);
    bool steps = rule != 1763; // the word at the frame base is stepped over
    bool moved = false;
    for (uint16_t fsr2 : same.fsr2)
      moved |= fsr2 != kFrame;
    EXPECT_EQ(moved, steps);
  }
}

TEST_F(TraditionalCompareTraceTest, ASignedWideCompareWithAConstantOfTheOtherSignRunsFourInstructions) {
  // v < -5 with v = 5 (rule 1847), and -5 < v read as c < v (rule 1851
  // needs the other form: v's sign rotated first).
  trace t = run_traced(1847, {5, 0}, 0xFFFFFB);
  EXPECT_EQ(t.pcs.size(), 4u);
  EXPECT_TRUE(bench.core().flag(0x01)); // 5 < -5 is false
  trace u = run_traced(1851, {0, 0x800000}, 5);
  EXPECT_EQ(u.pcs.size(), 4u);
  EXPECT_TRUE(bench.core().flag(0x01)); // 5 < -8388608 is false
  trace same = run_traced(1847, {3, 0}, 7);
  EXPECT_EQ(same.pcs.size(), 10u);
  EXPECT_FALSE(bench.core().flag(0x01));
}

} // namespace
