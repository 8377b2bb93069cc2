// The 16-bit shifts into a stack-frame slot run on the simulator: every
// rule, each origin class with the constant counts its rules take (1 to 15
// and 16, 17, 255 for the last one) and the W rules with the counts 0, 1,
// 7, 15, 16, 128, 129 and 255, for random and edge values, must leave in
// the slot the shift the dialect gives (zeros entering; the loops closed
// by BNN shift nothing for 129 to 255), change no other data byte but the
// free stack byte a loop counts in, pop a pushed argument (FSR1 two lower)
// and leave FSR0 and TBLPTR as found (one higher after a right shift by 8
// to 15).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/match.h"

namespace {

// Where the shifted value lies.
enum class origin : uint8_t { in_place, frame, same_slot, marg, fsr0, tblptr, access, banked, wregze, constant };

origin source_of(const std::string &t) {
  static const std::map<std::string, origin> sources = {
      {"rv16stk_i", origin::in_place}, {"v16stk_i", origin::frame},    {"marg16", origin::marg},
      {"rv16fsr0", origin::fsr0},      {"rv16tblptr", origin::tblptr}, {"s16ram8", origin::access},
      {"v16ram8", origin::access},     {"v16ram16", origin::banked},   {"wregZE", origin::wregze},
      {"gcnst", origin::constant}};
  return sources.at(t);
}

// x shifted by c with zeros entering (nothing left from 16 up).
uint32_t shift16(bool left, uint32_t x, uint32_t c) {
  if (c >= 16)
    return 0;
  return (left ? x << c : x >> c) & 0xFFFF;
}

class Shift16StkSimTest : public ActionSimTest {
protected:
  static constexpr int32_t kDst = 2, kSrc = 8; // frame indices

  // The records of the rule's kids and own slot for a value from `src`
  // (a constant origin holds `x`).
  action_records records(origin src, uint32_t x) {
    action_records in;
    in.own.loc = {nullptr, kDst};
    attrib_record &kid = in.kid[0];
    switch (src) {
    case origin::in_place:
    case origin::same_slot:
      kid.loc = {nullptr, kDst};
      break;
    case origin::frame:
      kid.loc = {nullptr, kSrc};
      break;
    case origin::access:
      kid.loc = {near_src, 0};
      break;
    case origin::banked:
      kid.loc = {far_src, 0};
      break;
    case origin::constant:
      kid.gcnst.type = INT_CONST;
      kid.gcnst.value = gcnst_int(static_cast<int32_t>(x));
      break;
    default:
      break;
    }
    return in;
  }

  // Places x where the value lies and the count c in W (with Z from it).
  void place(origin src, uint32_t x, uint32_t c) {
    sim::Core &core = bench->core();
    core.set_fsr(0, kFsr0Data);
    core.set_fsr(1, kScratch);
    core.set_tblptr(kRom);
    switch (src) {
    case origin::in_place:
    case origin::same_slot:
      put_data(kFrame + kDst, 2, x);
      break;
    case origin::frame:
      put_data(kFrame + kSrc, 2, x);
      break;
    case origin::marg:
      put_data(kScratch - 2, 2, x);
      break;
    case origin::fsr0:
      put_data(kFsr0Data, 2, x);
      break;
    case origin::tblptr:
      core.write_program_byte(kRom, static_cast<uint8_t>(x));
      core.write_program_byte(kRom + 1, static_cast<uint8_t>(x >> 8));
      break;
    case origin::access:
      put_data(kNearSrc, 2, x);
      break;
    case origin::banked:
      put_data(kFarSrc, 2, x);
      break;
    default:
      break;
    }
    core.set_w(static_cast<uint8_t>(src == origin::wregze ? x : c));
    core.set_status(static_cast<uint8_t>((rng() & 0x1B) | (src != origin::wregze && c == 0 ? 0x04 : 0)));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
  }

  // Runs the rule with the values and each count (a constant rule is made
  // anew for each count), checking the slot, the other data bytes and the
  // pointers; `bnn`: a W loop that shifts nothing for 129 to 255.
  bool check(int rule, origin src, bool left, const std::vector<uint32_t> &counts, bool by_w, bool bnn) {
    sim::Core &core = bench->core();
    std::vector<uint32_t> values = {0, 1, 0x8000, 0xFFFF, 0x00FF, 0xFF00, 0x8001, 0x7FFF};
    for (int i = 0; i < 8; i++)
      values.push_back(rng() & 0xFFFF);
    for (uint32_t c : counts) {
      bool loaded = false;
      ocode *code = nullptr;
      for (uint32_t x : values) {
        if (!loaded || src == origin::constant) {
          pcodell_t *right = by_w ? tree_node(I_NOP) : byte_leaf(c);
          code = run_action(2, rule, tree_node(left ? I_SHL16 : I_SHR16, tree_node(I_NOP), right),
                            records(src, x))
                     .own.ilist;
          start();
          loaded = false;
        }
        place(src, x, c);
        std::vector<uint8_t> before(0xF80);
        for (uint32_t a = 0; a < before.size(); a++)
          before[a] = core.peek(a);
        if (!(loaded ? rerun() : run(code)))
          return false;
        loaded = true;
        uint32_t v = src == origin::wregze ? x & 0xFF : x;
        uint32_t want = by_w && bnn && c >= 129 ? v : shift16(left, v, c);
        uint32_t got = get_data(kFrame + kDst, 2);
        bool one_higher = !left && c >= 8 && c <= 15;
        bool ok = got == want && core.fsr(1) == (src == origin::marg ? kScratch - 2 : kScratch) &&
                  core.fsr(0) == kFsr0Data + (src == origin::fsr0 && one_higher ? 1 : 0) &&
                  core.tblptr() == kRom + (src == origin::tblptr && one_higher ? 1 : 0);
        for (uint32_t a = 0; a < before.size() && ok; a++)
          ok = core.peek(a) == before[a] || a == kFrame + kDst || a == kFrame + kDst + 1 || a == kScratch;
        if (!ok) {
          ADD_FAILURE() << _string[rule] << ": x = " << x << " c = " << c << ": " << got << ", expected " << want
                        << "; FSR0 " << core.fsr(0) << " FSR1 " << core.fsr(1) << " TBLPTR " << core.tblptr();
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(Shift16StkSimTest, EveryClassAndCountGivesTheShiftInTheSlot) {
  std::map<int, int> counts = rule_counts("genkr-shift16");
  int checked = 0;
  for (int rule = 3051; rule <= 3425; rule++) {
    if (rule > 3194 && rule < 3284)
      continue;
    SCOPED_TRACE(rule);
    rule_parts parts = split_rule(rule);
    bool left = parts.op == "I_SHL16";
    origin src = source_of(parts.operands.at(0));
    std::vector<origin> sources = {src};
    if (src == origin::frame)
      sources.push_back(origin::same_slot);
    bool by_w = parts.operands.at(1) != "I_CNST8";
    std::vector<uint32_t> run;
    if (by_w) {
      run = {0, 1, 7, 15, 16, 128, 129, 255};
    } else {
      int c = counts.at(rule);
      // The last rule of a class: 16 and more (8 and more for W right).
      bool last = (c == 16) || (rule == 3297);
      run = last ? std::vector<uint32_t>{static_cast<uint32_t>(c), static_cast<uint32_t>(c + 1), 255}
                 : std::vector<uint32_t>{static_cast<uint32_t>(c)};
    }
    for (origin s : sources)
      if (!check(rule, s, left, run, by_w, by_w && parts.operands[1] == "wreg"))
        return;
    checked++;
  }
  EXPECT_EQ(checked, 286);
}

} // namespace
