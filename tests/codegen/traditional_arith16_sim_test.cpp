// The traditional grammar's own 16-bit additions, logical operations and
// subtractions on the simulator: every rule and sub-operator it serves, with
// random operands in each class it takes (slots at both ends of the frame
// and around its base, access and banked RAM in banks of their own, PROD,
// FSR0, TBLPTR, W zero-extended or with its carry clear and set) and its
// targets (access, banked, the operand itself, FSR0L or TBLPTRL while an
// operand is read through that pointer) gives the C result modulo 65536.
// FSR1 and FSR2 end as they started, FSR0 and TBLPTR past the operand they
// read, and no byte of data memory changes but the target's and the
// scratch byte above the software stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kSource = 0x030; // bytes the kids' code loads W, PROD and targets from
constexpr uint32_t kNear[2] = {0x020, 0x024};
constexpr uint32_t kNearTarget = 0x028;
constexpr uint32_t kFar[2] = {0x324, 0x2F0};
constexpr uint32_t kFarTarget = 0x510;
constexpr uint32_t kPointee = 0x2A0;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8040;
constexpr uint32_t kWatched = 0x700;

// Where a rule's result goes.
enum class target : uint8_t { access, banked, in_place, pointer };

class TraditionalArith16SimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    src = make_variable("src", NEAR_RANGE);
    near_var[0] = make_variable("a0", NEAR_RANGE);
    near_var[1] = make_variable("a1", NEAR_RANGE);
    near_target = make_variable("at", NEAR_RANGE);
    far_var[0] = make_variable("b0", FAR_RANGE);
    far_var[1] = make_variable("b1", FAR_RANGE);
    far_target = make_variable("bt", FAR_RANGE);
    auto &data = bench.symbols().data;
    data["src"] = kSource;
    data["a0"] = kNear[0];
    data["a1"] = kNear[1];
    data["at"] = kNearTarget;
    data["b0"] = kFar[0];
    data["b1"] = kFar[1];
    data["bt"] = kFarTarget;
  }

  // The kid record of an operand of class `cls` at position i; frame slots
  // at offset k; `own` the target (for a kid that computes into it).
  attrib_record kid(const std::string &cls, int i, int32_t k, const attrib_record &own, uint32_t constant) {
    attrib_record r{};
    code_list code{1, "test.c"};
    if (cls == "wregZE" || cls == "I_C8TO16U(wreg)") {
      code.add(ikr_opWF(MOVF, src, 2 * i, 0));
    } else if (cls == "wregC") {
      // The ninth bit from the source's second byte into the carry.
      code.add(ikr_opWF(MOVF, src, 2 * i + 1, 0));
      code.add(ikr_opWF(RRCF, WREGsym, 0, 0));
      code.add(ikr_opWF(MOVF, src, 2 * i, 0));
    } else if (cls == "s16ram8") {
      code.add(okrMovFFX(2, okr_file(src, 2 * i, false), okr_file(PRODLsym, 0, false), 1, "test.c"));
      r.loc = {PRODLsym, 0};
    } else if (cls == "rv16fsr0") {
      add_fsr0_load(code, kPointee);
    } else if (cls == "rv16tblptr") {
      add_tblptr_load(code, kRom);
    } else if (cls == "rv16ram8") {
      code.add(
          okrMovFFX(2, okr_file(src, 2 * i, false), okr_file(own.loc.sym, own.loc.offset, false), 1, "test.c"));
      r.loc = own.loc;
    } else if (cls == "gcnst") {
      r = constant_record(INT_CONST, gcnst_int(static_cast<int32_t>(constant)));
    } else if (cls == "v16ram8" || cls == "I_C8TO16U(v8ram8)") {
      r.loc = {near_var[i], 0};
    } else if (cls == "v16ram16" || cls == "I_C8TO16U(v8ram16)") {
      r.loc = {far_var[i], 0};
    } else {
      r.loc = {nullptr, k}; // v16stk, v16stk0
    }
    r.ilist = code.list;
    return r;
  }
  // Places operand i's value where its class lies.
  void place(const std::string &cls, int i, int32_t k, uint32_t v) {
    sim::Core &core = bench.core();
    if (cls == "wregZE" || cls == "wregC" || cls == "s16ram8" || cls == "rv16ram8" || cls == "I_C8TO16U(wreg)")
      core.poke_value(kSource + 2 * i, 2, v);
    else if (cls == "rv16fsr0")
      core.poke_value(kPointee, 2, v);
    else if (cls == "rv16tblptr") {
      core.write_program_byte(kRom, static_cast<uint8_t>(v));
      core.write_program_byte(kRom + 1, static_cast<uint8_t>(v >> 8));
    } else if (cls == "v16ram8" || cls == "I_C8TO16U(v8ram8)")
      core.poke_value(kNear[i], cls[0] == 'I' ? 1 : 2, v);
    else if (cls == "v16ram16" || cls == "I_C8TO16U(v8ram16)")
      core.poke_value(kFar[i], cls[0] == 'I' ? 1 : 2, v);
    else if (cls != "gcnst")
      core.poke_value(kFrame + k, 2, v);
  }
  // A random value of the class: a byte for the byte classes, nine bits
  // for W with its carry, else 16 bits (often with bytes 0 or 0xFF).
  uint32_t value(const std::string &cls) {
    if (cls == "wregZE" || cls.rfind("I_C8TO16U", 0) == 0)
      return rng() & 0xFF;
    if (cls == "wregC")
      return rng() & 0x1FF;
    uint32_t v = 0;
    for (int b = 0; b < 2; b++) {
      uint32_t pick = rng() % 4;
      v |= (pick == 0 ? 0 : pick == 1 ? 0xFF : rng() & 0xFF) << (8 * b);
    }
    return v;
  }
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kWatched);
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_prod(static_cast<uint16_t>(rng()));
    core.set_fsr(0, 0x123);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(0x4321);
  }
  void check(int rule, int rounds);

  sim::OcodeBench bench{false, 3};
  std::mt19937 rng{16};
  symbol_t *src = nullptr, *near_var[2] = {}, *near_target = nullptr, *far_var[2] = {}, *far_target = nullptr;
};

// The sub-operators a rule serves.
std::vector<uint32_t> served(int rule) {
  if (rule == 1043)
    return {B_AND};
  if (rule_operator(rule) == I_SUB16)
    return {B_ADD};
  if ((rule >= 1001 && rule <= 1011) || rule == 1024 || rule == 1025 || rule == 1028 || rule == 1029 ||
      rule == 1037)
    return {B_ADD};
  if ((rule >= 1012 && rule <= 1023) || rule == 1026 || rule == 1027 || rule == 1030 || rule == 1031)
    return {B_AND, B_OR, B_XOR};
  return {B_ADD, B_AND, B_OR, B_XOR};
}

uint32_t c_result(int32_t op, uint32_t cop, uint32_t a, uint32_t b) {
  if (op == I_SUB16)
    return a - b;
  return cop == B_ADD ? a + b : cop == B_AND ? a & b : cop == B_OR ? a | b : a ^ b;
}

void TraditionalArith16SimTest::check(int rule, int rounds) {
  rule_parts parts = split_rule(rule);
  int32_t op = rule_operator(rule);
  std::vector<std::string> classes;
  int constant_at = -1;
  for (size_t i = 0; i < parts.operands.size(); i++) {
    if (parts.operands[i] == "I_CNST16")
      constant_at = static_cast<int>(i);
    classes.push_back(parts.operands[i]);
  }
  auto has = [&](const std::string &c) { return std::find(classes.begin(), classes.end(), c) != classes.end(); };
  bool pointer_operand = has("rv16fsr0") || has("rv16tblptr");
  std::string frame_cls = has("v16stk") ? "v16stk" : "";
  std::vector<int32_t> ks = frame_cls.empty() ? std::vector<int32_t>{0}
                                              : std::vector<int32_t>{-128, -1, 0, 1, 126};
  // The targets: the class's own, the operand itself where a RAM operand
  // may be written in place, the pointer register while it is read.
  std::vector<target> targets;
  if (parts.lhs == "rv16ram8")
    targets.push_back(target::access);
  if (parts.lhs == "rv16ram16")
    targets.push_back(target::banked);
  if (parts.lhs.rfind("rv16", 0) == 0) {
    targets.push_back(target::in_place);
    if (pointer_operand)
      targets.push_back(target::pointer);
  }
  if (targets.empty())
    targets.push_back(target::access); // W results
  for (int32_t k : ks)
    for (target where : targets)
      for (uint32_t cop : served(rule))
        for (int round = 0; round < rounds; round++) {
          uint32_t v[2] = {value(classes[0]), classes.size() > 1 ? value(classes[1]) : 0};
          if (constant_at >= 0)
            v[constant_at] = rule == 1043 ? 0xFFFF : 1;
          // The operand the target may be: the first RAM operand.
          // Only an operand of the target's own class can be the target.
          int written = -1;
          std::string same = parts.lhs == "rv16ram8" ? "v16ram8" : "v16ram16";
          for (int i = 0; i < static_cast<int>(classes.size()); i++)
            if (classes[i] == same || classes[i] == "rv16ram8")
              written = written < 0 ? i : written;
          if (where == target::in_place && written < 0)
            continue;
          attrib_record own{};
          uint32_t t_address = kNearTarget;
          switch (where) {
          case target::access:
            own.loc = {near_target, 0};
            break;
          case target::banked:
            own.loc = {far_target, 0};
            t_address = kFarTarget;
            break;
          case target::in_place:
            own.loc = {classes[written] == "v16ram16" ? far_var[written] : near_var[written], 0};
            t_address = classes[written] == "v16ram16" ? kFar[written] : kNear[written];
            if (classes[written] == "rv16ram8") {
              own.loc = {near_target, 0};
              t_address = kNearTarget;
            }
            break;
          case target::pointer:
            own.loc = {has("rv16fsr0") ? FSR0Lsym : TBLPTRLsym, 0};
            t_address = 0;
            break;
          }
          pcodell_t *leaf = constant_at >= 0 ? word_leaf(v[constant_at]) : nullptr;
          pcodell_t *node = tree_node(op, nullptr, leaf);
          node->data.expr.cop = cop;
          action_records in;
          in.own = own;
          for (size_t i = 0; i < classes.size(); i++)
            if (static_cast<int>(i) != constant_at)
              in.kid[i == 0 || constant_at < 0 ? i : i - 1] = kid(classes[i], static_cast<int>(i), k, own, v[i]);
          action_records out = run_action(2, rule, node, in);
          bench.load(out.own.ilist);
          SCOPED_TRACE(std::to_string(rule) + " " + parts.lhs + " cop " + std::to_string(cop) + " at " +
                       std::to_string(k) + " target " + std::to_string(static_cast<int>(where)) + ": " +
                       std::to_string(v[0]) + ", " + std::to_string(v[1]));
          start();
          for (size_t i = 0; i < classes.size(); i++)
            place(classes[i], static_cast<int>(i), k, v[i]);
          std::vector<uint8_t> before = data_bytes(bench.core(), kWatched);
          sim::RunResult r = bench.core().call(sim::OcodeBench::kOrigin);
          ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
          sim::Core &core = bench.core();
          uint32_t full = c_result(op, cop, v[0], v[1]);
          uint32_t expected = full & 0xFFFF;
          if (parts.lhs == "wregC") {
            EXPECT_EQ(core.w(), expected & 0xFF);
            EXPECT_EQ(core.flag(0x01), ((full >> 8) & 1) != 0);
          } else if (parts.lhs == "wregZE") {
            EXPECT_EQ(core.w(), expected & 0xFF);
          } else if (where == target::pointer) {
            // FSR0 holds the 12 bits of a data address.
            if (has("rv16fsr0"))
              EXPECT_EQ(core.fsr(0), expected & 0x0FFF);
            else
              EXPECT_EQ(core.tblptr() & 0xFFFF, expected);
          } else {
            EXPECT_EQ(core.peek_value(t_address, 2), expected);
          }
          EXPECT_EQ(core.fsr(1), kStack);
          EXPECT_EQ(core.fsr(2), kFrame);
          if (where != target::pointer) {
            EXPECT_EQ(core.fsr(0), has("rv16fsr0") ? kPointee + 2 : 0x123);
            EXPECT_EQ(core.tblptr(), has("rv16tblptr") ? kRom + 2 : 0x4321u);
          }
          ASSERT_TRUE(kept_but(core, before, [&](uint32_t a) {
            return (t_address && (a == t_address || a == t_address + 1)) || a == kStack;
          }));
        }
}

// The rules first..last but the listed ones, which take the extended
// grammar's actions.
std::vector<int> rules_between(int first, int last, const std::vector<int> &shared = {}) {
  std::vector<int> rules;
  for (int r = first; r <= last; r++)
    if (std::find(shared.begin(), shared.end(), r) == shared.end())
      rules.push_back(r);
  return rules;
}

TEST_F(TraditionalArith16SimTest, ProgramMemoryAndFrameOperandsWithRam) {
  for (int rule : rules_between(973, 984))
    check(rule, 6);
  check(993, 6);
}

TEST_F(TraditionalArith16SimTest, WWithItsCarryOrZeroExtendedAndAConstant) {
  for (int rule : rules_between(1001, 1031, {1002, 1003, 1004, 1007}))
    check(rule, 6);
  check(1037, 6);
  check(1043, 6);
}

TEST_F(TraditionalArith16SimTest, SubtractionsOfRamProdAndFsr0Operands) {
  for (int rule : rules_between(1046, 1071, {1051, 1062, 1070}))
    check(rule, 6);
}

TEST_F(TraditionalArith16SimTest, SubtractionsOfFrameAndProgramMemoryOperandsAndTheDecrement) {
  for (int rule : rules_between(1072, 1087))
    check(rule, 6);
  check(1089, 6);
}

} // namespace
