// The traditional grammar's 8-bit arithmetic with frame slots on the
// simulator: every rule with random operands in each class it takes (slots
// at both ends of the frame and around its base, access and banked RAM, W,
// the library registers, TABLAT, FSR0 and TBLPTR), the carry clear and set
// on entry, gives the C result modulo 256; the divisions and remainders do
// so for every non-zero divisor of both signednesses. FSR1 and FSR2 end as
// they started, FSR0 and TBLPTR on the operand they were loaded with, and no
// byte of data memory changes but the result's, the scratch byte above the
// software stack and the library's registers.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "codegen/olayer.h"
#include "front/const.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;    // the access-bank operand
constexpr uint32_t kSource = 0x030;  // bytes the kids' code loads W and the registers from
constexpr uint32_t kFar = 0x324;     // the banked operand
constexpr uint32_t kPointee = 0x2A0; // the byte FSR0 is loaded with
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8040;

// One operand's value and its class.
struct operand {
  std::string cls;
  uint8_t value;
};

class TraditionalArith8SimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    src = make_variable("src", NEAR_RANGE);
    bench.symbols().data["n"] = kNear;
    bench.symbols().data["f"] = kFar;
    bench.symbols().data["src"] = kSource;
  }

  // The kid record of an operand of class `cls` whose value comes from
  // source byte `index` (W and the registers) or lies at the class's
  // place; frame slots at offset k.
  attrib_record kid(const std::string &cls, int index, int32_t k) {
    attrib_record r{};
    code_list code{1, "test.c"};
    if (cls == "wreg") {
      code.add(ikr_opWF(MOVF, src, index, 0));
    } else if (cls == "aarg8" || cls == "barg8" || cls == "tablat") {
      symbol_t *reg = cls == "aarg8" ? AARGB0sym : cls == "barg8" ? BARGB0sym : TABLATsym;
      code.add(okrMovFFX(1, okr_file(src, index, false), okr_file(reg, 0, false), 1, "test.c"));
      r.loc = {reg, 0};
    } else if (cls == "rv8fsr0") {
      add_fsr0_load(code, kPointee);
    } else if (cls == "rv8tblptr") {
      add_tblptr_load(code, kRom);
    } else if (cls == "v8ram8") {
      r.loc = {n, 0};
    } else if (cls == "v8ram16") {
      r.loc = {f, 0};
    } else {
      r.loc = {nullptr, k}; // v8stk, v8stk0, pstk, pstk0
    }
    r.ilist = code.list;
    return r;
  }
  // Places an operand's value where its class lies.
  void place(const std::string &cls, int index, int32_t k, uint8_t v) {
    sim::Core &core = bench.core();
    if (cls == "wreg" || cls == "aarg8" || cls == "barg8" || cls == "tablat")
      core.poke(kSource + index, v);
    else if (cls == "rv8fsr0")
      core.poke(kPointee, v);
    else if (cls == "rv8tblptr")
      core.write_program_byte(kRom, v);
    else if (cls == "v8ram8")
      core.poke(kNear, v);
    else if (cls == "v8ram16")
      core.poke(kFar, v);
    else
      core.poke(kFrame + k, v);
  }
  // Junk in the registers and the data memory the code may touch, the
  // carry as given, FSR1 and FSR2 at the stack and the frame.
  void start(bool carry) {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kWatched);
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>((rng() & 0x1E) | (carry ? 1 : 0)));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_prod(static_cast<uint16_t>(rng()));
    core.set_fsr(0, 0x123);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(0x4321);
    core.set_tablat(static_cast<uint8_t>(rng()));
  }
  // Whether a byte may change: the result, the library's registers, the
  // scratch byte at FSR1.
  static bool may_change(uint32_t a, uint32_t result) {
    return a == result || sim::in_math_data(a) || a == kStack;
  }

  void check(int rule, int pairs, int per_divisor);

  static constexpr uint32_t kWatched = 0x700;
  sim::OcodeBench bench{false, 5};
  std::mt19937 rng{90};
  symbol_t *src = nullptr;
};

// The C result of the node's operator on two bytes, modulo 256; false for
// a division by zero or -128 / -1, which C leaves undefined.
bool c_result(int32_t op, uint32_t cop, uint8_t a, uint8_t b, uint8_t &out) {
  int sa = static_cast<int8_t>(a), sb = static_cast<int8_t>(b);
  switch (op) {
  case I_cop8:
    out = cop == B_ADD ? a + b : cop == B_AND ? a & b : cop == B_OR ? a | b : a ^ b;
    return true;
  case I_SUB8:
    out = static_cast<uint8_t>(a - b);
    return true;
  case I_MUL8S:
  case I_MUL8U:
    out = static_cast<uint8_t>(a * b);
    return true;
  case I_DIV8U:
  case I_MOD8U:
    if (b == 0)
      return false;
    out = static_cast<uint8_t>(op == I_DIV8U ? a / b : a % b);
    return true;
  default: // I_DIV8S, I_MOD8S
    if (b == 0 || (sa == -128 && sb == -1))
      return false;
    out = static_cast<uint8_t>(op == I_DIV8S ? sa / sb : sa % sb);
    return true;
  }
}

// The constant a rule with an I_CNST8 operand serves (the labeller chooses
// it for no other), or -1 where any constant goes.
int32_t served_constant(int rule, int pick) {
  struct range {
    int first, last;
    int32_t constant;
  };
  const range ranges[] = {{604, 607, 0xFF}, {620, 623, 0}, {634, 637, 0xFF}, {648, 651, 0},    {662, 665, 1},
                          {676, 679, 0xFF}, {690, 693, 0}, {710, 711, 1},    {720, 723, 0xFF}, {731, 732, 0},
                          {751, 754, 1},    {807, 810, 1}, {846, 847, 1},    {860, 861, 1},    {897, 897, 1}};
  for (const range &r : ranges)
    if (rule >= r.first && rule <= r.last)
      return r.constant;
  if (rule == 887)
    return pick % 2 ? 1 : 0xFF;
  return -1;
}

// The sub-operator a rule with a constant serves.
uint32_t served_cop(int rule) {
  if (rule >= 604 && rule <= 607)
    return B_AND;
  if (rule >= 620 && rule <= 623)
    return B_OR;
  if (rule >= 634 && rule <= 651)
    return B_XOR;
  return B_ADD;
}

// The 8-bit rules of the family with two operand kids or a constant.
std::vector<int> binary_rules() {
  std::vector<int> rules;
  for (auto [first, last] :
       std::vector<std::pair<int, int>>{{590, 593}, {604, 607}, {620, 623}, {634, 637}, {648, 651},
                                        {662, 665}, {676, 679}, {690, 693}, {702, 705}, {710, 711},
                                        {720, 723}, {731, 732}, {739, 742}, {751, 754}, {797, 800},
                                        {807, 810}, {846, 847}, {860, 861}, {887, 887}, {897, 897}})
    for (int r = first; r <= last; r++)
      rules.push_back(r);
  return rules;
}

// The division and remainder rules through the library.
std::vector<int> library_rules() {
  std::vector<int> rules;
  for (auto [first, last] : std::vector<std::pair<int, int>>{{837, 842}, {851, 856}, {871, 885}, {890, 895}})
    for (int r = first; r <= last; r++)
      rules.push_back(r);
  return rules;
}

// The frame offsets tried for a class: the base only for the classes at
// offset 0, else both ends of the frame and -1, 0 and 1.
std::vector<int32_t> offsets(const std::string &cls) {
  if (cls.back() == '0')
    return {0};
  return {-128, -1, 0, 1, 127};
}

bool is_frame(const std::string &cls) { return cls.rfind("v8stk", 0) == 0 || cls.rfind("pstk", 0) == 0; }

// Runs one rule over `pairs` operand pairs per frame offset (or every
// divisor with `per_divisor` dividends at the first offset) and checks the
// result where the rule's class leaves it.
void TraditionalArith8SimTest::check(int rule, int pairs, int per_divisor) {
  rule_parts parts = split_rule(rule);
  int32_t op = rule_operator(rule);
  std::vector<std::string> classes;
  int constant_at = -1;
  for (size_t i = 0; i < parts.operands.size(); i++) {
    if (parts.operands[i] == "I_CNST8")
      constant_at = static_cast<int>(i);
    else
      classes.push_back(parts.operands[i]);
  }
  std::string frame_cls;
  for (const std::string &c : classes)
    if (is_frame(c))
      frame_cls = c;
  std::vector<int32_t> ks = frame_cls.empty() ? std::vector<int32_t>{0} : offsets(frame_cls);
  for (size_t ki = 0; ki < ks.size(); ki++) {
    int32_t k = ks[ki];
    // Constant rules take a fresh action per constant; the others one.
    int rounds = per_divisor > 0 && ki == 0 ? 255 * per_divisor : pairs;
    const ocode *list = nullptr;
    action_records out;
    int32_t last_constant = -2;
    for (int round = 0; round < rounds; round++) {
      uint32_t cop = constant_at >= 0 ? served_cop(rule) : static_cast<uint32_t>(round % 4);
      if (op != I_cop8)
        cop = B_ADD;
      int32_t c = constant_at >= 0 ? served_constant(rule, round) : -1;
      if (constant_at >= 0 && c < 0) // rules 884, 885: any divisor of the bit 7 they serve
        c = rule == 884 ? static_cast<int32_t>(1 + rng() % 127) : static_cast<int32_t>(0x80 | (rng() & 0x7F));
      uint8_t v[2] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
      if (per_divisor > 0 && ki == 0)
        v[1] = static_cast<uint8_t>(1 + round / per_divisor);
      if (!list || c != last_constant || op == I_cop8) {
        pcodell_t *leaf = c >= 0 ? byte_leaf(static_cast<uint32_t>(c)) : nullptr;
        pcodell_t *node = tree_node(op, constant_at == 0 ? leaf : nullptr, constant_at == 1 ? leaf : nullptr);
        node->data.expr.cop = cop;
        action_records in;
        in.own = at_loc(n, 5); // stale
        for (size_t i = 0; i < classes.size(); i++)
          in.kid[i] = kid(classes[i], static_cast<int>(i), k);
        out = run_action(2, rule, node, in);
        list = out.own.ilist;
        bench.load(list);
        last_constant = c;
      }
      // The operands in pattern order; a constant stands in for its kid.
      uint8_t a, b;
      if (constant_at == 0) {
        a = static_cast<uint8_t>(c);
        b = v[0];
      } else if (constant_at == 1) {
        a = v[0];
        b = static_cast<uint8_t>(c);
      } else {
        a = v[0];
        b = v[1];
      }
      uint8_t expected;
      if (!c_result(op, cop, a, b, expected))
        continue;
      SCOPED_TRACE(std::to_string(rule) + " " + split_rule(rule).lhs + " at " + std::to_string(k) + ": " +
                   std::to_string(a) + " op" + std::to_string(cop) + " " + std::to_string(b));
      start(round % 2 == 1);
      for (size_t i = 0; i < classes.size(); i++)
        place(classes[i], static_cast<int>(i), k, v[i]);
      std::vector<uint8_t> before = data_bytes(bench.core(), kWatched);
      sim::RunResult r = bench.core().call(sim::OcodeBench::kOrigin);
      ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
      sim::Core &core = bench.core();
      EXPECT_EQ(core.fsr(1), kStack);
      EXPECT_EQ(core.fsr(2), kFrame);
      bool pointer = std::find(classes.begin(), classes.end(), "rv8fsr0") != classes.end();
      bool table = std::find(classes.begin(), classes.end(), "rv8tblptr") != classes.end();
      EXPECT_EQ(core.fsr(0), pointer ? kPointee : 0x123);
      EXPECT_EQ(core.tblptr(), table ? kRom : 0x4321u);
      uint32_t result_at = 0xFFFFFFFF;
      const std::string &lhs = parts.lhs;
      if (lhs == "wreg_Z") {
        ASSERT_EQ(core.w(), expected);
      } else if (lhs == "prodl") {
        ASSERT_EQ(core.prod() & 0xFF, expected);
      } else if (lhs == "aarg8") {
        ASSERT_EQ(core.peek(sim::math_register_addresses().at("__AARGB0")), expected);
      } else if (lhs == "rem8") {
        ASSERT_EQ(core.peek(sim::math_register_addresses().at("__REMB0")), expected);
      } else if (lhs == "icnst") {
        ASSERT_EQ(out.own.icnst, expected);
      } else { // v8stk0, v8stk: an identity; the slot is the result
        if (lhs == "v8stk") {
          ASSERT_EQ(out.own.loc.sym, nullptr);
          ASSERT_EQ(out.own.loc.offset, k);
        }
        ASSERT_EQ(core.peek(kFrame + k), expected);
      }
      ASSERT_TRUE(kept_but(core, before, [&](uint32_t a) { return may_change(a, result_at); }));
    }
  }
}

TEST_F(TraditionalArith8SimTest, WithSlotsAndConstantsEveryRuleGivesTheCResult) {
  for (int rule : binary_rules())
    check(rule, 24, 0);
}

TEST_F(TraditionalArith8SimTest, UnsignedDivisionsAndRemaindersHoldForEveryDivisor) {
  for (int rule : library_rules())
    if (split_rule(rule).op == "I_DIV8U" || split_rule(rule).op == "I_MOD8U")
      check(rule, 24, 3);
}

TEST_F(TraditionalArith8SimTest, SignedDivisionsHoldForEveryDivisor) {
  for (int rule : library_rules())
    if (split_rule(rule).op == "I_DIV8S")
      check(rule, 24, 3);
}

TEST_F(TraditionalArith8SimTest, SignedRemaindersTakeTheDividendsSignForEveryDivisor) {
  for (int rule : library_rules())
    if (split_rule(rule).op == "I_MOD8S")
      check(rule, 24, rule == 884 || rule == 885 ? 0 : 3);
}

TEST_F(TraditionalArith8SimTest, SlotStepsChangeTheSlotAndLeaveTheOldOrNewValue) {
  for (int rule : {905, 906, 907, 908, 917, 918, 919, 920, 929, 930, 931, 932, 941, 942, 943, 944}) {
    rule_parts parts = split_rule(rule);
    bool at_base = parts.operands.at(0).find("pstk0") != std::string::npos;
    bool decrement = parts.op.find("DEC") != std::string::npos;
    bool post = parts.op.find("PST") != std::string::npos;
    for (int32_t k : at_base ? std::vector<int32_t>{0} : std::vector<int32_t>{-128, -1, 0, 1, 127}) {
      action_records in;
      in.own = at_loc(n, 5);
      in.kid[0] = at_loc(nullptr, k);
      action_records out = run_action(2, rule, tree_node(rule_operator(rule)), in);
      bench.load(out.own.ilist);
      for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k));
        start(round % 2 == 1);
        uint8_t old = round == 0 ? 0 : round == 1 ? 0xFF : static_cast<uint8_t>(rng());
        bench.core().poke(kFrame + k, old);
        std::vector<uint8_t> before = data_bytes(bench.core(), kWatched);
        ASSERT_EQ(bench.core().call(sim::OcodeBench::kOrigin).stop, sim::Stop::Returned);
        uint8_t now = static_cast<uint8_t>(decrement ? old - 1 : old + 1);
        sim::Core &core = bench.core();
        EXPECT_EQ(core.peek(kFrame + k), now);
        if (parts.lhs == "wreg") {
          EXPECT_EQ(core.w(), post ? old : now);
        }
        if (parts.lhs == "stmt_Z") {
          EXPECT_EQ(core.flag(0x04), now == 0);
        }
        if (parts.lhs == "v8stk") {
          EXPECT_EQ(out.own.loc.offset, k);
        }
        EXPECT_EQ(core.fsr(1), kStack);
        EXPECT_EQ(core.fsr(2), kFrame);
        ASSERT_TRUE(kept_but(core, before, [&](uint32_t a) { return a == kFrame + k || a == kStack; }));
      }
    }
  }
}

} // namespace
