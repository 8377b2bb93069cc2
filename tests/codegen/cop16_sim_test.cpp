// The 16-bit add, and, or and exclusive or actions run on the simulator:
// every rule of the family with each sub-operator it serves, random
// operands of its classes (read from the rule's text: data memory, the
// product registers, the frame, FSR0, TBLPTR, bytes in W with or without a
// carry, integer and address constants, pushed operands and values
// computed into the target) and targets in access and banked RAM, in the
// frame, in place, and in the pointer register an operand is read through.
// The result must be C's value modulo 65536 (its low byte in W for a
// truncation), the operands must stay as they were, FSR0 and TBLPTR must
// end where the rule's walk leaves them and a pushed operand must be
// popped.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"

namespace {

constexpr uint32_t kNearOther = 0xF80; // a second access word
constexpr uint32_t kFarOther = 0x1A0;  // a second banked word, bank 1

// The sub-operators a rule is chosen for (its cost test); all four unless
// listed.
std::set<uint32_t> served(int rule) {
  static const std::set<int> add = {828, 829,  834,  836,  838,  840,  841,  842,  843,  844, 845, 846, 847,
                                    848, 849,  850,  851,  852,  853,  854,  855,  856,  857, 858, 875, 876,
                                    877, 881,  882,  883,  890,  894,  896,  897,  900,  904, 909, 910, 922,
                                    928, 934,  940,  946,  951,  959,  964,  966,  968,  971, 977, 983, 989,
                                    995, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1012, 1013};
  static const std::set<int> logic = {835, 837, 839, 859, 860, 861, 862, 863, 864, 865, 866,
                                      867, 868, 869, 870, 871, 872, 873, 874, 878, 879, 880,
                                      884, 885, 886, 929, 941, 965, 967, 972, 978};
  if (add.count(rule))
    return {B_ADD};
  if (logic.count(rule))
    return {B_AND, B_OR, B_XOR};
  if (rule == 953 || rule == 969)
    return {B_OR};
  if (rule == 954 || rule == 970)
    return {B_AND, B_XOR};
  if (rule == 907 || rule == 908)
    return {B_AND};
  return {B_ADD, B_AND, B_OR, B_XOR};
}

// A rule's text split: its left side and the classes of its two operands.
struct rule_text {
  std::string result, left, right;
  bool has(const std::string &cls) const { return left == cls || right == cls; }
  bool in_w() const { return result == "wreg" || result == "wreg_Z" || result == "wregC" || result == "wregZE"; }
};

rule_text split(int rule) {
  std::string text = _string[rule];
  rule_text r;
  r.result = text.substr(0, text.find(':'));
  size_t open = text.find("I_cop16(") + 8;
  // The comma between the operands is the one outside parentheses.
  size_t comma = open;
  for (int depth = 0; comma < text.size(); comma++) {
    if (text[comma] == '(')
      depth++;
    else if (text[comma] == ')')
      depth--;
    else if (text[comma] == ',' && depth == 0)
      break;
  }
  size_t close = comma + 1;
  for (int depth = 0; close < text.size(); close++) {
    if (text[close] == '(')
      depth++;
    else if (text[close] == ')' && depth-- == 0)
      break;
  }
  r.left = text.substr(open, comma - open);
  r.right = text.substr(comma + 1, close - comma - 1);
  return r;
}

// Whether an operand class is a byte zero-extended by the pattern.
bool zero_extended(const std::string &cls) { return cls.rfind("I_C8TO16U(", 0) == 0 || cls == "wregZE"; }

// Whether an operand class is a value computed into the rule's own target.
bool computed(const std::string &cls) { return cls.rfind("rv16ram", 0) == 0 || cls == "rv16stk_i"; }

// Where a target of a run lies.
enum class target { none, access, banked, frame, in_place, fsr0l, tblptrl };

const char *target_name(target t) {
  static const char *const names[] = {"W", "access", "banked", "frame", "in place", "FSR0L", "TBLPTRL"};
  return names[static_cast<int>(t)];
}

class Cop16SimTest : public ActionSimTest {
protected:
  void SetUp() override {
    ActionSimTest::SetUp();
    near_other = make_variable("no", NEAR_RANGE);
    far_other = make_variable("fo", FAR_RANGE);
    bench->symbols().data["no"] = kNearOther;
    bench->symbols().data["fo"] = kFarOther;
  }
  symbol_t *near_other = nullptr, *far_other = nullptr;

  // One operand of a run: its class, its value, where the value lies in
  // data memory (0: elsewhere), and the record that describes it.
  struct placed {
    std::string cls;
    uint32_t value = 0;
    uint32_t address = 0;
    attrib_record record{};
  };

  // Whether an operand of class `cls` can be named as a target of a rule
  // whose result class is `result`.
  static bool can_be_target(const std::string &cls, const std::string &result) {
    if (result == "rv16stk_i")
      return cls == "v16stk_i";
    return cls == "v16ram8" || cls == "s16ram8" || (result == "rv16ram16" && cls == "v16ram16");
  }

  // The targets a rule is run with.
  static std::vector<target> targets(const rule_text &r) {
    if (r.in_w())
      return {target::none};
    target home = r.result == "rv16ram16"  ? target::banked
                  : r.result == "rv16ram8" ? target::access
                                           : target::frame;
    if (computed(r.left) || computed(r.right))
      return {home};
    std::vector<target> all = {home};
    if (can_be_target(r.left, r.result) || can_be_target(r.right, r.result))
      all.push_back(target::in_place);
    if (r.result != "rv16stk_i") {
      if (r.has("rv16fsr0"))
        all.push_back(target::fsr0l);
      if (r.has("rv16tblptr"))
        all.push_back(target::tblptrl);
    }
    return all;
  }

  // Places the operand of class `cls` (`nth` of its class in the rule)
  // with the value v; a frame operand at index k, a computed one at the
  // target `home` (address, record location), a pattern constant in `leaf`.
  placed place(const std::string &cls, int nth, uint32_t v, int32_t k, uint32_t home_address,
               const attrib_record &home, pcodell_t *&leaf) {
    placed p{cls, v};
    sim::Core &core = bench->core();
    if (cls == "v16ram8" || cls == "I_C8TO16U(v8ram8)") {
      p.record.loc = {nth ? near_other : near_src, 0};
      p.address = nth ? kNearOther : kNearSrc;
    } else if (cls == "v16ram16" || cls == "I_C8TO16U(v8ram16)") {
      p.record.loc = {nth ? far_other : far_src, 0};
      p.address = nth ? kFarOther : kFarSrc;
    } else if (cls == "s16ram8") {
      p.record.loc = {PRODLsym, 0};
      put_data(sim::kPRODL, 2, v);
      return p;
    } else if (cls == "v16stk_i" || cls == "I_C8TO16U(v8stk_i)") {
      p.record.loc = {nullptr, k};
      p.address = kFrame + k;
    } else if (computed(cls)) {
      p.record.loc = home.loc;
      put_data(home_address, 2, v);
      return p;
    } else if (cls == "rv16fsr0") {
      p.address = kFsr0Data;
    } else if (cls == "rv16tblptr") {
      for (int i = 0; i < 2; i++)
        core.write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
    } else if (cls == "marg16") {
      // Pushed low byte first: FSR1 just past it.
      put_data(kScratch, 2, v);
      core.set_fsr(1, kScratch + 2);
    } else if (cls == "wregZE" || cls == "I_C8TO16U(wreg)") {
      core.set_w(static_cast<uint8_t>(v));
    } else if (cls == "wregC") {
      core.set_w(static_cast<uint8_t>(v));
      core.set_status(static_cast<uint8_t>((core.status() & ~sim::kC) | (v >> 8)));
    } else if (cls == "icnst") {
      p.record.icnst = static_cast<int32_t>(static_cast<int16_t>(v));
    } else if (cls == "gcnst" && (rng() & 1)) {
      // An address: a banked variable's plus an offset.
      int32_t offset = static_cast<int32_t>(rng() % 16);
      p.record.gcnst.type = RELOC_CONST;
      p.record.gcnst.value.sym = far_src;
      p.record.gcnst.offset = offset;
      p.value = kFarSrc + static_cast<uint32_t>(offset);
    } else if (cls == "gcnst") {
      p.record.gcnst.type = INT_CONST;
      p.record.gcnst.value = gcnst_int(static_cast<int32_t>(v));
    } else { // I_CNST16
      leaf = tree_node(I_CNST16);
      leaf->data.expr.cnst.value.type = CONST_UINT;
      leaf->data.expr.cnst.value.value.word = v;
    }
    if (p.address)
      put_data(p.address, zero_extended(cls) ? 1 : 2, v);
    return p;
  }

  // A value of an operand of class `cls` for a rule serving `cop`.
  uint32_t operand_value(const std::string &cls, uint32_t cop) {
    if (cls == "I_CNST16")
      return cop == B_AND ? 0xFFFF : 1;
    if (zero_extended(cls))
      return value(1);
    if (cls == "wregC")
      return value(1) | (rng() & 0x100);
    return value(2);
  }

  // One run of the rule with the sub-operator and the target; false after
  // a failure.
  bool run_once(int rule, const rule_text &r, uint32_t cop, target where) {
    start();
    sim::Core &core = bench->core();
    core.set_status(static_cast<uint8_t>(rng() & sim::kC));
    // Frame slots: the target's, then the operands', none overlapping.
    int32_t kt = static_cast<int32_t>(rng() % 10);
    int32_t ks[2] = {kt + 2 + static_cast<int32_t>(rng() % 8), 0};
    ks[1] = ks[0] + 2 + static_cast<int32_t>(rng() % 8);
    action_records in;
    uint32_t address = 0;
    switch (where) {
    case target::access:
      in.own.loc = {near_dst, 0};
      address = kNear;
      break;
    case target::banked:
      in.own.loc = {far_dst, 0};
      address = kFar;
      break;
    case target::frame:
      in.own.loc = {nullptr, kt};
      address = kFrame + kt;
      break;
    case target::fsr0l:
      in.own.loc = {FSR0Lsym, 0};
      break;
    case target::tblptrl:
      in.own.loc = {TBLPTRLsym, 0};
      break;
    default:
      break;
    }
    uint32_t values[2] = {operand_value(r.left, cop), operand_value(r.right, cop)};
    pcodell_t *leaves[2] = {nullptr, nullptr};
    placed ops[2];
    int kid = 0;
    for (int side = 0; side < 2; side++) {
      const std::string &cls = side ? r.right : r.left;
      int nth = side == 1 && cls == r.left ? 1 : 0;
      ops[side] = place(cls, nth, values[side], ks[side], address, in.own, leaves[side]);
      if (cls != "I_CNST16")
        in.kid[kid++] = ops[side].record;
    }
    const placed *target_operand = nullptr;
    if (where == target::in_place) {
      for (const placed &p : ops) {
        if (can_be_target(p.cls, r.result)) {
          target_operand = &p;
          break;
        }
      }
      in.own.loc = target_operand->record.loc;
      address = target_operand->address ? target_operand->address : static_cast<uint32_t>(sim::kPRODL);
    }
    pcodell_t *op = tree_node(I_cop16, leaves[0] ? leaves[0] : tree_node(I_NOP),
                              leaves[1] ? leaves[1] : tree_node(I_NOP));
    op->data.expr.cop = cop;
    pcodell_t *node = r.result == "wreg" || r.result == "wreg_Z" ? tree_node(I_C16TO8, op) : op;
    for (int side = 0; side < 2; side++)
      values[side] = ops[side].value;
    uint32_t expected = cop == B_ADD ? values[0] + values[1] : cop_result(cop, values[0], values[1], 2);
    if (!(r.result == "wregC"))
      expected &= 0xFFFF;
    SCOPED_TRACE("rule " + std::to_string(rule) + " " + _string[rule] + " cop " + std::to_string(cop) + " into " +
                 target_name(where) + " a=" + std::to_string(values[0]) + " b=" + std::to_string(values[1]) +
                 " kt=" + std::to_string(kt) + " k=" + std::to_string(ks[0]) + "," + std::to_string(ks[1]));
    action_records out = run_action(2, rule, node, in);
    if (!run(out.own.ilist))
      return false;
    if (r.result == "wreg" || r.result == "wreg_Z") {
      EXPECT_EQ(core.w(), expected & 0xFF);
      if (r.result == "wreg_Z") {
        EXPECT_EQ(core.flag(sim::kZ), (expected & 0xFF) == 0);
      }
    } else if (r.result == "wregZE") {
      EXPECT_EQ(core.w(), expected);
    } else if (r.result == "wregC") {
      EXPECT_EQ(core.w() + (core.flag(sim::kC) ? 0x100u : 0u), expected);
    } else if (where == target::fsr0l) {
      EXPECT_EQ(core.fsr(0), expected & 0x0FFF);
    } else if (where == target::tblptrl) {
      EXPECT_EQ(core.tblptr(), expected);
    } else {
      EXPECT_EQ(get_data(address, 2), expected);
    }
    // The operands in data memory are unchanged unless one is the target.
    for (const placed &p : ops) {
      if (p.address && &p != target_operand) {
        EXPECT_EQ(get_data(p.address, zero_extended(p.cls) ? 1 : 2), p.value) << p.cls;
      }
    }
    // FSR0 and TBLPTR end two bytes past their operand when the other
    // operand is in data memory and the result is stored into RAM; they
    // are back where they started otherwise.
    bool memory_other = r.has("v16ram8") || r.has("v16ram16");
    bool ram_result = r.result == "rv16ram8" || r.result == "rv16ram16";
    uint32_t advance = memory_other && ram_result ? 2 : 0;
    if (where != target::fsr0l) {
      EXPECT_EQ(core.fsr(0), kFsr0Data + (r.has("rv16fsr0") ? advance : 0));
    }
    if (where != target::tblptrl) {
      EXPECT_EQ(core.tblptr(), kRom + (r.has("rv16tblptr") ? advance : 0));
    }
    EXPECT_EQ(core.fsr(1), kScratch);
    EXPECT_EQ(core.fsr(2), kFrame);
    return !HasFailure();
  }

  // Runs every rule of [first, last] with each sub-operator it serves and
  // each target; false after a failure.
  bool sweep(int first, int last) {
    for (int rule = first; rule <= last; rule++) {
      rule_text r = split(rule);
      for (uint32_t cop : served(rule))
        for (target where : targets(r))
          for (int round = 0; round < kRounds; round++)
            if (!run_once(rule, r, cop, where))
              return false;
    }
    return true;
  }
};

TEST_F(Cop16SimTest, EveryRuleOnMemoryPointerAndStackOperandsGivesCsValue) { EXPECT_TRUE(sweep(757, 829)); }

TEST_F(Cop16SimTest, EveryRuleWithWConstantAndPushedOperandsGivesCsValue) { EXPECT_TRUE(sweep(830, 916)); }

TEST_F(Cop16SimTest, EveryRuleIntoAStackSlotGivesCsValue) { EXPECT_TRUE(sweep(917, 1013)); }

TEST_F(Cop16SimTest, APushedProductBesideAProductInProdGivesCsValue) {
  // Kid 0 pushes a * b, kid 1 leaves c * d in PROD: the push must run first.
  for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t a = value(1), b = value(1), c = value(1), d = value(1);
      action_records in;
      in.own.loc = {nullptr, 6};
      in.kid[0].ilist = product_code(a, b, true);
      in.kid[1].loc = {PRODLsym, 0};
      in.kid[1].ilist = product_code(c, d, false);
      pcodell_t *node = tree_node(I_cop16, tree_node(I_NOP), tree_node(I_NOP));
      node->data.expr.cop = cop;
      SCOPED_TRACE("cop " + std::to_string(cop) + " " + std::to_string(a) + "*" + std::to_string(b) + ", " +
                   std::to_string(c) + "*" + std::to_string(d));
      if (!run(run_action(2, 973, node, in).own.ilist))
        return;
      EXPECT_EQ(get_data(kFrame + 6, 2), cop_result(cop, a * b, c * d, 2));
      EXPECT_EQ(bench->core().fsr(1), kScratch);
      if (HasFailure())
        return;
    }
  }
}

} // namespace
