// The 16-bit shifts into data memory and the 16-bit shift-assignments run
// on the simulator: every rule, for random and edge values and the counts
// it takes (a constant rule its own count, 16 and more its counts 16, 17
// and 255; a rule by W the counts 0 to 17, 127 to 129 and 255), must leave
// the shift the compiler's dialect gives in its destination, and change no
// other data byte; FSR0 and TBLPTR end where they were.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/match.h"

namespace {

// The counts a count in W is run with.
const std::vector<uint32_t> kWCounts = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,
                                        11, 12, 13, 14, 15, 16, 17, 127, 128, 129, 255};

// How the count of a loop by W is read.
enum class count_use : uint8_t {
  whole,        // the loop runs the count's times: 0 from 16 up
  not_negative, // 129 to 255 shift nothing
  modulo16,     // the count's low four bits
};

// x shifted by c with zeros entering (nothing left from 16 up).
uint32_t shift16(bool left, uint32_t x, uint32_t c) {
  if (c >= 16)
    return 0;
  return (left ? x << c : x >> c) & 0xFFFF;
}

// The shift the dialect gives for a count c in W read as `use`.
uint32_t by_w(bool left, uint32_t x, uint32_t c, count_use use) {
  if (use == count_use::modulo16)
    return shift16(left, x, c & 15);
  if (use == count_use::not_negative && c >= 129)
    return x;
  return shift16(left, x, c);
}

// One operand of a rule's pattern, by its text.
enum class side : uint8_t {
  access,
  banked,
  frame,
  fsr0,
  tblptr,
  in_place,
  wregze,
  widened,
  w,
  byte_access,
  byte_banked,
  constant,
  none
};

side side_of(const std::string &t) {
  static const std::map<std::string, side> sides = {{"v16ram8", side::access},
                                                    {"v16ram16", side::banked},
                                                    {"v16stk_i", side::frame},
                                                    {"rv16ram8", side::in_place},
                                                    {"rv16ram16", side::in_place},
                                                    {"wregZE", side::wregze},
                                                    {"I_C8TO16U(rv8ram8)", side::widened},
                                                    {"I_C8TO16U(rv8ram16)", side::widened},
                                                    {"wreg", side::w},
                                                    {"wreg_Z", side::w},
                                                    {"I_CNST8", side::constant},
                                                    {"I_CNST16", side::constant},
                                                    {"icnst", side::constant},
                                                    {"v8ram8", side::byte_access},
                                                    {"v8ram16", side::byte_banked},
                                                    {"I_IND16RAM8(pram8)", side::access},
                                                    {"I_IND16RAM16(pram16)", side::banked},
                                                    {"I_IND16RAM16(pstk_i)", side::frame},
                                                    {"rv16fsr0", side::fsr0},
                                                    {"rv16tblptr", side::tblptr}};
  return sides.at(t);
}

// A rule's text read: result class, operator, operands.
struct shape {
  std::string lhs;
  bool left, assign;
  side value, count;
};

shape read_shape(int rule) {
  rule_parts parts = split_rule(rule);
  shape s{};
  s.lhs = parts.lhs;
  s.left = parts.op.find("SHL") != std::string::npos;
  s.assign = parts.op.back() == 'A';
  s.value = side_of(parts.operands.at(0));
  s.count = side_of(parts.operands.at(1));
  return s;
}

class Shift16SimTest : public ActionSimTest {
protected:
  static constexpr int32_t kDst = 2, kSrc = 8; // frame indices

  // The address of the 16-bit destination (in program memory for tblptr).
  uint32_t dst_address(const shape &s) const {
    if (s.assign)
      return s.value == side::access   ? kNear
             : s.value == side::banked ? kFar
             : s.value == side::frame  ? kFrame + kDst
             : s.value == side::fsr0   ? kFsr0Data
                                       : kRom;
    return s.lhs == "rv16ram8" ? kNear : kFar;
  }

  // The records of the rule's kids and own target.
  action_records records(const shape &s) {
    action_records in;
    attrib_record &kid = in.kid[0];
    if (s.assign) {
      if (s.value == side::access)
        kid.loc = {near_dst, 0};
      else if (s.value == side::banked)
        kid.loc = {far_dst, 0};
      else if (s.value == side::frame)
        kid.loc = {nullptr, kDst};
    } else {
      in.own.loc = {s.lhs == "rv16ram8" ? near_dst : far_dst, 0};
      if (s.value == side::access)
        kid.loc = {near_src, 0};
      else if (s.value == side::banked)
        kid.loc = {far_src, 0};
      else if (s.value == side::frame)
        kid.loc = {nullptr, kSrc};
      else
        kid.loc = in.own.loc; // computed into the target
    }
    if (s.count == side::byte_access)
      in.kid[1].loc = {near_src, 4};
    else if (s.count == side::byte_banked)
      in.kid[1].loc = {far_src, 4};
    return in;
  }

  // Places x where the rule's value lies and the count where it lies.
  void place(const shape &s, uint32_t x, uint32_t c) {
    sim::Core &core = bench->core();
    uint32_t d = dst_address(s);
    switch (s.value) {
    case side::access:
    case side::banked:
    case side::frame:
    case side::fsr0:
      put_data(s.assign                  ? d
               : s.value == side::access ? kNearSrc
               : s.value == side::banked ? kFarSrc
                                         : kFrame + kSrc,
               2, x);
      break;
    case side::tblptr:
      core.write_program_byte(kRom, static_cast<uint8_t>(x));
      core.write_program_byte(kRom + 1, static_cast<uint8_t>(x >> 8));
      break;
    case side::in_place:
      put_data(d, 2, x);
      break;
    case side::widened:
      core.poke(d, static_cast<uint8_t>(x)); // the high byte holds junk
      break;
    default: // wregze
      core.set_w(static_cast<uint8_t>(x));
      break;
    }
    if (s.count == side::w) {
      core.set_w(static_cast<uint8_t>(c));
      core.set_status(static_cast<uint8_t>((rng() & 0x1B) | (c == 0 ? 0x04 : 0)));
    } else {
      core.set_status(static_cast<uint8_t>(rng() & 0x1F));
      if (s.count == side::byte_access)
        core.poke(kNearSrc + 4, static_cast<uint8_t>(c));
      else if (s.count == side::byte_banked)
        core.poke(kFarSrc + 4, static_cast<uint8_t>(c));
    }
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
  }

  // The value the destination holds after the run.
  uint32_t result(const shape &s) {
    uint32_t d = dst_address(s);
    return s.assign && s.value == side::tblptr ? get_rom(d, 2) : get_data(d, 2);
  }

  // Runs the rule's code (laid out once) for the values and counts, checking
  // the destination, the bytes that changed and the pointers.
  bool check(int rule, ocode *code, const shape &s, const std::vector<uint32_t> &counts, count_use use,
             bool constant_rule) {
    start();
    bool loaded = false;
    sim::Core &core = bench->core();
    std::vector<uint32_t> values = {0, 1, 0x8000, 0xFFFF, 0x00FF, 0xFF00, 0x8001, 0x7FFF};
    for (int i = 0; i < 12; i++)
      values.push_back(rng() & 0xFFFF);
    for (uint32_t c : counts) {
      for (uint32_t x : values) {
        place(s, x, c);
        std::vector<uint8_t> before(0xF80);
        for (uint32_t a = 0; a < before.size(); a++)
          before[a] = core.peek(a);
        if (!(loaded ? rerun() : run(code)))
          return false;
        loaded = true;
        uint32_t v = s.value == side::wregze || s.value == side::widened ? x & 0xFF : x;
        uint32_t want = constant_rule ? shift16(s.left, v, c) : by_w(s.left, v, c, use);
        uint32_t got = result(s);
        bool ok = got == want && core.fsr(0) == kFsr0Data && core.tblptr() == kRom;
        uint32_t d = dst_address(s);
        bool in_data = !(s.assign && s.value == side::tblptr);
        for (uint32_t a = 0; a < before.size() && ok; a++)
          ok = core.peek(a) == before[a] || (in_data && (a == d || a == d + 1));
        if (!ok) {
          ADD_FAILURE() << _string[rule] << ": x = " << x << " c = " << c << ": " << got << ", expected " << want;
          return false;
        }
      }
    }
    return true;
  }

  // The code of the rule's action for the count c (a constant child) or
  // for a count kid.
  ocode *code_of(int rule, const shape &s, uint32_t c) {
    int32_t op = s.assign ? (s.left ? I_SHL16A : I_SHR16A) : (s.left ? I_SHL16 : I_SHR16);
    action_records in = records(s);
    pcodell_t *right = s.count == side::constant && rule != 2988
                           ? (s.value == side::wregze ? word_leaf(c) : byte_leaf(c))
                           : tree_node(I_NOP);
    if (s.count == side::constant && std::string(_string[rule]).find("icnst") != std::string::npos) {
      in.kid[1].icnst = static_cast<int32_t>(c);
      right = tree_node(I_NOP);
    }
    return run_action(2, rule, tree_node(op, tree_node(I_NOP), right), in).own.ilist;
  }
};

TEST_F(Shift16SimTest, ConstantShiftsIntoDataMemoryAndFramesGiveTheShift) {
  std::map<int, int> counts = rule_counts("genkr-shift16");
  int checked = 0;
  for (const auto &[rule, count] : counts) {
    if (rule < 2989 || (rule > 3050 && rule < 3195) || (rule > 3283 && rule < 3426) || rule > 3520)
      continue;
    SCOPED_TRACE(rule);
    shape s = read_shape(rule);
    // Rules 3043 to 3046 are written for 16 alone, the other rules of 16
    // for every count from 16 up.
    bool more = count == 16 && (rule < 3043 || rule > 3046);
    std::vector<uint32_t> run = more ? std::vector<uint32_t>{16, 17, 255}
                                     : std::vector<uint32_t>{static_cast<uint32_t>(count)};
    for (uint32_t c : run)
      if (!check(rule, code_of(rule, s, c), s, {c}, count_use::whole, true))
        return;
    checked++;
  }
  EXPECT_GT(checked, 200);
}

TEST_F(Shift16SimTest, ShiftsByWFollowTheirLoops) {
  struct by_w_rule {
    int rule;
    count_use use;
  };
  const by_w_rule rules[] = {
      {2983, count_use::whole},
      {2984, count_use::whole},
      {2985, count_use::whole},
      {2986, count_use::whole},
      {3195, count_use::not_negative},
      {3196, count_use::whole},
      {3213, count_use::not_negative},
      {3214, count_use::whole},
      {3231, count_use::whole},
      {3232, count_use::whole},
      {3426, count_use::not_negative},
      {3427, count_use::whole},
      {3444, count_use::not_negative},
      {3445, count_use::whole},
      // Shift-assigns: a left shift uses the whole byte, a right shift the
      // count modulo 16; a frame target's loops do not mask the count.
      {3462, count_use::whole},
      {3464, count_use::whole},
      {3466, count_use::whole},
      {3467, count_use::whole},
      {3469, count_use::whole},
      {3470, count_use::whole},
      {3472, count_use::not_negative},
      {3473, count_use::whole},
      {3490, count_use::modulo16},
      {3493, count_use::modulo16},
      {3497, count_use::modulo16},
      {3498, count_use::modulo16},
      {3500, count_use::modulo16},
      {3501, count_use::modulo16},
      {3503, count_use::not_negative},
      {3504, count_use::whole},
  };
  for (const by_w_rule &r : rules) {
    SCOPED_TRACE(r.rule);
    shape s = read_shape(r.rule);
    if (!check(r.rule, code_of(r.rule, s, 0), s, kWCounts, r.use, false))
      return;
  }
}

TEST_F(Shift16SimTest, IntegerConstantCountsShiftByTheirLowSixteenBits) {
  // Shift-assigns by an integer constant through the helpers, and the
  // counted loop of rule 3233 (counts 1 to 255).
  for (int rule : {3463, 3465, 3468, 3471, 3492, 3496, 3499, 3502, 3233}) {
    SCOPED_TRACE(rule);
    shape s = read_shape(rule);
    for (uint32_t c : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 255u}) {
      if (rule == 3233 && c == 0)
        continue;
      if (!check(rule, code_of(rule, s, c), s, {c}, count_use::whole, true))
        return;
    }
  }
}

TEST_F(Shift16SimTest, OneShiftedLeftByWIntoTheTarget) {
  // Rule 2987 (never selected by the labeller) stores 1 and shifts it.
  shape s = read_shape(2987);
  s.value = side::none;
  action_records in;
  in.own.loc = {near_dst, 0};
  ocode *code = run_action(2, 2987, tree_node(I_SHL16, word_leaf(1), tree_node(I_NOP)), in).own.ilist;
  start();
  for (uint32_t c : kWCounts) {
    bench->core().set_w(static_cast<uint8_t>(c));
    ASSERT_TRUE(c == 0 ? run(code) : rerun());
    EXPECT_EQ(get_data(kNear, 2), shift16(true, 1, c)) << c;
  }
}

} // namespace
