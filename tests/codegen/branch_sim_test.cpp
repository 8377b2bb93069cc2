// The condition rules and the 8-bit equality compares and zero tests run on
// the simulator: equality over every pair of bytes, the flag classes stored
// as values, and random conditions of `!`, `&&` and `||` over byte tests,
// both as a jump and as a value, compared with C.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "options/options.h"
#include "target/target.h"

namespace {

constexpr uint32_t kNear = 0xF60; // access bytes n0..n3
constexpr uint32_t kFar = 0x324;  // bank 3: f0..f3
constexpr uint32_t kResultNear = 0xF70;
constexpr uint32_t kResultFar = 0x2F0; // bank 2
constexpr uint32_t kFrame = 0x500;

// The constant leaf 1 of one byte.
pcodell_t *constant_one() {
  pcodell_t *one = tree_node(I_CNST8);
  one->data.expr.cnst.value.type = CONST_UCHAR;
  one->data.expr.cnst.value.value.word = 1;
  return one;
}

class BranchSimTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    for (int i = 0; i < 4; i++) {
      std::string nn = "n" + std::to_string(i), fn = "f" + std::to_string(i);
      vars[i] = make_variable(nn.c_str(), NEAR_RANGE);
      vars[4 + i] = make_variable(fn.c_str(), FAR_RANGE);
    }
    rn = make_variable("rn", NEAR_RANGE);
    rf = make_variable("rf", FAR_RANGE);
    target = make_label("L");
    if (!bench)
      bench = std::make_unique<sim::OcodeBench>(true, 3);
    auto &data = bench->symbols().data;
    for (int i = 0; i < 4; i++) {
      data["n" + std::to_string(i)] = kNear + i;
      data["f" + std::to_string(i)] = kFar + i;
    }
    data["rn"] = kResultNear;
    data["rf"] = kResultFar;
  }
  // A core with junk in W, BSR, the flags and the result bytes.
  void start() {
    sim::Core &core = bench->core();
    core.reset();
    for (uint32_t i = 0; i < 4; i++) {
      core.poke(kResultNear + i, static_cast<uint8_t>(rng()));
      core.poke(kResultFar + i, static_cast<uint8_t>(rng()));
    }
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_status(static_cast<uint8_t>(rng()));
    core.set_fsr(2, kFrame);
  }
  bool run(const ocode *list) {
    sim::RunResult r = bench->run(list);
    EXPECT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
    return r.stop == sim::Stop::Returned;
  }
  uint32_t get_data(uint32_t address, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; i++)
      v |= static_cast<uint32_t>(bench->core().peek(address + i)) << (8 * i);
    return v;
  }
  // A byte that is often 0 or 1.
  uint8_t byte() {
    uint32_t pick = rng() % 4;
    return pick == 0 ? 0 : pick == 1 ? 1 : static_cast<uint8_t>(rng());
  }
  static ocode *inst(::inst *i) { return objInst(i, 1, "t.c"); }

  std::mt19937 rng{47};
  static std::unique_ptr<sim::OcodeBench> bench;
  symbol_t *vars[8]{};
  symbol_t *rn = nullptr, *rf = nullptr, *target = nullptr;
};

std::unique_ptr<sim::OcodeBench> BranchSimTest::bench;

TEST_F(BranchSimTest, ByteEqualitySetsZExactlyWhenTheBytesAreEqual) {
  // x in n0, y in W: rule 1628 (y on the right) over every pair; the other
  // forms (W on the left, frame bytes, a constant) for random pairs.
  struct form {
    int rule;
    int x_kid;
    int where; // 0 access, 1 banked, 2 frame, 3 constant
  };
  const std::vector<form> forms = {{1628, 0, 0}, {1629, 0, 1}, {1630, 0, 2}, {1631, 1, 2},
                                   {1632, 1, 0}, {1633, 1, 1}, {1634, 1, 3}};
  for (const form &fm : forms) {
    int pairs = fm.rule == 1628 ? 65536 : 2000;
    for (int i = 0; i < pairs; i++) {
      uint8_t x = fm.rule == 1628 ? static_cast<uint8_t>(i >> 8) : byte();
      uint8_t y = fm.rule == 1628 ? static_cast<uint8_t>(i) : (rng() % 3 == 0 ? x : byte());
      start();
      action_records in;
      attrib_record &xr = in.kid[fm.x_kid];
      switch (fm.where) {
      case 0:
        xr.loc = {vars[0], 0};
        bench->core().poke(kNear, x);
        break;
      case 1:
        xr.loc = {vars[4], 0};
        bench->core().poke(kFar, x);
        break;
      case 2:
        xr.loc = {nullptr, 3};
        bench->core().poke(kFrame + 3, x);
        break;
      default:
        xr.gcnst.type = INT_CONST;
        xr.gcnst.value = gcnst_int(x);
        break;
      }
      in.kid[1 - fm.x_kid].ilist = inst(ikr_MOVLW(y)); // W's code
      ocode *code = run_action(2, fm.rule, tree_node(I_EQ8), in).own.ilist;
      if (!run(code))
        return;
      if (bench->core().flag(sim::kZ) != (x == y)) {
        ADD_FAILURE() << "rule " << fm.rule << " x=" << int(x) << " y=" << int(y);
        return;
      }
    }
  }
}

TEST_F(BranchSimTest, ByteTestsAndCompareWithOneKeepOrSetZAsTheirValue) {
  for (int i = 0; i < 256; i++) {
    uint8_t x = static_cast<uint8_t>(i);
    // rule, compares with 1 (else tests zero), where: 0 access 1 banked 2 frame 3 W 4 FSR0
    const std::vector<std::array<int, 3>> forms = {{1637, 1, 0}, {1640, 1, 1}, {1641, 1, 2}, {1635, 1, 4},
                                                   {1643, 0, 3}, {1644, 0, 0}, {1645, 0, 1}, {1646, 0, 2}};
    for (const auto &fm : forms) {
      start();
      action_records in;
      pcodell_t *node = tree_node(fm[1] ? I_EQ8 : I_TST8);
      if (fm[1]) {
        (fm[0] == 1640 ? node->left : node->right) = constant_one();
      }
      switch (fm[2]) {
      case 0:
        in.kid[0].loc = {vars[1], 0};
        bench->core().poke(kNear + 1, x);
        break;
      case 1:
        in.kid[0].loc = {vars[5], 0};
        bench->core().poke(kFar + 1, x);
        break;
      case 2:
        in.kid[0].loc = {nullptr, 6};
        bench->core().poke(kFrame + 6, x);
        break;
      case 3:
        in.kid[0].ilist = inst(ikr_MOVLW(x));
        break;
      default:
        bench->core().set_fsr(0, kFar + 2);
        bench->core().poke(kFar + 2, x);
        break;
      }
      if (!run(run_action(2, fm[0], node, in).own.ilist))
        return;
      bool z = bench->core().flag(sim::kZ);
      ASSERT_EQ(z, fm[1] ? x == 1 : x == 0) << "rule " << fm[0] << " x=" << i;
      if (!fm[1]) {
        ASSERT_EQ(bench->core().w(), x) << "rule " << fm[0]; // the tested value stays in W
      }
      if (fm[2] == 4) {
        ASSERT_EQ(bench->core().fsr(0), kFar + 2); // FSR0 does not move
      }
    }
  }
}

TEST_F(BranchSimTest, AFlagStoredAsAValueIsExactlyOneOrZero) {
  // Rules 1494 to 1522 but the `logic` rows: per width and range, bcarry,
  // bncarry, bzero, bnzero.
  for (int rule = 1494; rule <= 1522; rule++) {
    int index = rule - 1494;
    if (index % 5 == 4)
      continue;
    int width = 2 + index / 10;
    bool banked = (index / 5) % 2 == 1;
    int cls = index % 5; // 0 bcarry 1 bncarry 2 bzero 3 bnzero
    for (int state = 0; state < 2; state++) {
      start();
      uint8_t status = bench->core().status() & ~(sim::kC | sim::kZ);
      uint8_t bit = cls < 2 ? sim::kC : sim::kZ;
      bench->core().set_status(state ? status | bit : status);
      action_records in;
      in.own.loc = {banked ? rf : rn, 0};
      if (!run(run_action(2, rule, tree_node(I_NOP), in).own.ilist))
        return;
      bool truth = (cls == 0 || cls == 2) ? state == 1 : state == 0;
      EXPECT_EQ(get_data(banked ? kResultFar : kResultNear, width), truth ? 1u : 0u)
          << "rule " << rule << " flag " << state;
    }
  }
}

TEST_F(BranchSimTest, AnOrChainOfBankedBytesLeavesTheirOrInWAndZ) {
  // f0 || f1 || f2 || f3, each in bank 3, with a junk bank selected first.
  auto operand = [](symbol_t *var) {
    pcodell_t *id = tree_node(I_IDRAM16);
    id->data.expr.var.sym = var;
    return tree_node(I_TST8, tree_node(I_IND8RAM16, id));
  };
  attrib_record first{};
  first.loc = {vars[4], 0};
  pcodell_t *node = operand(vars[4]);
  plan chain{1537, node, {plan_leaf(first)}};
  for (int i = 1; i < 4; i++) {
    node = tree_node(I_LOR, node, operand(vars[4 + i]));
    chain = plan{1539, node, {chain}};
  }
  for (int round = 0; round < 200; round++) {
    start();
    uint8_t all = 0;
    for (int i = 0; i < 4; i++) {
      uint8_t b = rng() % 2 ? 0 : byte();
      bench->core().poke(kFar + i, b);
      all |= b;
    }
    if (!run(reduce_plan(plan{1536, node, {chain}})))
      return;
    ASSERT_EQ(bench->core().w(), all);
    ASSERT_EQ(bench->core().flag(sim::kZ), all == 0);
  }
}

// A random condition over the byte variables: its plan (class `logic`) and
// its value in C.
struct condition {
  plan p;
  std::function<bool(const uint8_t *)> value;
};

class ConditionMaker {
public:
  ConditionMaker(std::mt19937 &rng, symbol_t *const *vars) : rng_(rng), vars_(vars) {}
  condition make(int depth) {
    uint32_t pick = depth == 0 ? 0 : rng_() % 4;
    if (pick == 0)
      return leaf();
    if (pick == 1) {
      condition inner = make(depth - 1);
      auto value = inner.value;
      return {plan{1492, tree_node(I_LNOT), {inner.p}}, [value](const uint8_t *v) { return !value(v); }};
    }
    condition l = make(depth - 1), r = make(depth - 1);
    auto lv = l.value, rv = r.value;
    if (pick == 2)
      return {plan{1534, tree_node(I_LAND), {l.p, r.p}}, [lv, rv](const uint8_t *v) { return lv(v) && rv(v); }};
    return {plan{1535, tree_node(I_LOR), {l.p, r.p}}, [lv, rv](const uint8_t *v) { return lv(v) || rv(v); }};
  }

private:
  // A test of one variable: x != 0 (bnzero) or x == 1 (bzero), sometimes
  // negated as a class, then made `logic`.
  condition leaf() {
    int var = static_cast<int>(rng_() % 8);
    bool banked = var >= 4;
    bool eq_one = rng_() % 2;
    attrib_record r{};
    r.loc = {vars_[var], 0};
    plan test;
    if (eq_one) {
      test = plan{banked ? 1639 : 1637, tree_node(I_EQ8, nullptr, constant_one()), {plan_leaf(r)}};
    } else {
      test = plan{banked ? 1645 : 1644, tree_node(I_TST8), {plan_leaf(r)}};
    }
    std::function<bool(const uint8_t *)> value;
    if (eq_one)
      value = [var](const uint8_t *v) { return v[var] == 1; };
    else
      value = [var](const uint8_t *v) { return v[var] != 0; };
    bool zero_class = eq_one; // bzero, else bnzero
    if (rng_() % 3 == 0) {
      // I_LNOT of a flag class: bzero <-> bnzero without code.
      test = plan{zero_class ? 1491 : 1490, tree_node(I_LNOT), {test}};
      zero_class = !zero_class;
      auto inner = value;
      value = [inner](const uint8_t *v) { return !inner(v); };
    }
    if (rng_() % 4 == 0) {
      // The chain to the other class of the same flag: BTG STATUS,2.
      test = plan{zero_class ? 1525 : 1524, test.node, {test}};
      zero_class = !zero_class;
    }
    return {plan{zero_class ? 1531 : 1530, test.node, {test}}, value};
  }

  std::mt19937 &rng_;
  symbol_t *const *vars_;
};

TEST_F(BranchSimTest, RandomConditionsJumpAndStoreAsCDoes) {
  ConditionMaker maker(rng, vars);
  for (int round = 0; round < 300; round++) {
    condition c = maker.make(3);
    uint8_t v[8];
    for (int trial = 0; trial < 6; trial++) {
      for (uint8_t &b : v)
        b = byte();
      bool expected = c.value(v);
      SCOPED_TRACE("round " + std::to_string(round) + " trial " + std::to_string(trial));
      // As a jump: if (c) goto L; W := 0 on the fall-through, 1 at L.
      start();
      for (int i = 0; i < 4; i++) {
        bench->core().poke(kNear + i, v[i]);
        bench->core().poke(kFar + i, v[4 + i]);
      }
      pcodell_t *jump = tree_node(I_IF);
      jump->data.jmp.label = target;
      ocode *code = reduce_plan(plan{1528, jump, {c.p}});
      code = objAppend(code, inst(ikr_MOVLW(0)));
      code = objAppend(code, objBranchLiteral(2, 1, "t.c"));
      code = objAppend(code, objLabel(target, 1, "t.c"));
      code = objAppend(code, inst(ikr_MOVLW(1)));
      if (!run(code))
        return;
      ASSERT_EQ(bench->core().w(), expected ? 1 : 0);
      // As a 32-bit value in banked RAM (rule 1523) and a 16-bit one in the
      // access bank (rule 1498).
      for (int rule : {1523, 1498}) {
        start();
        for (int i = 0; i < 4; i++) {
          bench->core().poke(kNear + i, v[i]);
          bench->core().poke(kFar + i, v[4 + i]);
        }
        attrib_record dst{};
        dst.loc = {rule == 1523 ? rf : rn, 0};
        if (!run(reduce_plan(plan{rule, c.p.node, {c.p}}, &dst)))
          return;
        ASSERT_EQ(get_data(rule == 1523 ? kResultFar : kResultNear, rule == 1523 ? 4 : 2), expected ? 1u : 0u)
            << "rule " << rule;
      }
    }
  }
}

} // namespace
