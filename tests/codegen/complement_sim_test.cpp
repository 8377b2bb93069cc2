// The complement actions run on the simulator: every rule complements
// random values from its source class (W, a widened W, access and banked
// variables, frame slots, the bytes at FSR0 and TBLPTR, a stack argument, or
// its own target in place) into its result (W, a variable or a frame slot),
// and the result, Z for the results in W, and where FSR0, TBLPTR and FSR1
// are left are checked.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "translate/pcodell.h"

namespace {

// Where an operand lies.
enum class in : uint8_t {
  w,       // W
  w_zext,  // W zero-extended to 16 bits
  w_carry, // W with the carry as bit 8
  w_sext,  // W sign-extended to 16 bits
  access,
  banked,
  frame,
  fsr0,
  tblptr,
  stack,  // a 16-bit argument on the software stack
  target, // already in the result's target
};

struct complement_case {
  int rule;
  int width; // bytes complemented into the result
  in dst;    // w, access, banked or frame
  in src;
  int src_width = 0; // bytes of the source when wider than the result
};

const std::vector<complement_case> &cases() {
  static const std::vector<complement_case> all = {
      {2974, 1, in::w, in::w},           {2975, 1, in::w, in::access},      {2976, 1, in::w, in::access},
      {2977, 1, in::w, in::banked},      {2978, 1, in::w, in::frame},       {2979, 1, in::w, in::fsr0},
      {2980, 1, in::w, in::tblptr},      {2981, 1, in::access, in::target}, {2982, 1, in::banked, in::target},
      {3521, 2, in::access, in::target}, {3522, 2, in::banked, in::target}, {3523, 1, in::w, in::access, 2},
      {3524, 1, in::w, in::banked, 2},   {3538, 1, in::w, in::frame, 2},    {3525, 2, in::frame, in::target},
      {3526, 2, in::frame, in::frame},   {3527, 2, in::frame, in::access},  {3528, 2, in::frame, in::access},
      {3529, 2, in::frame, in::banked},  {3530, 2, in::frame, in::stack},   {3531, 2, in::frame, in::fsr0},
      {3532, 2, in::frame, in::tblptr},  {3533, 2, in::frame, in::w_zext},  {3534, 2, in::frame, in::w_carry},
      {3535, 2, in::frame, in::w_sext},  {3536, 2, in::access, in::frame},  {3537, 2, in::banked, in::frame},
      {3595, 3, in::access, in::target}, {3596, 3, in::banked, in::target}, {3658, 4, in::access, in::target},
      {3659, 4, in::banked, in::target}, {3660, 4, in::banked, in::banked}, {3661, 4, in::banked, in::access},
      {3662, 4, in::access, in::banked}, {3663, 4, in::access, in::access}, {3664, 4, in::access, in::tblptr},
      {3665, 4, in::banked, in::tblptr},
  };
  return all;
}

// The bench of ActionSimTest with junk also in the stack argument's bytes
// below FSR1.
class ComplementSimTest : public ActionSimTest {
protected:
  void start() {
    ActionSimTest::start();
    for (uint32_t i = 0; i < 8; i++)
      bench->core().poke(kScratch - 4 + i, static_cast<uint8_t>(rng()));
  }
  // The place of ActionSimTest an operand's class names.
  static move_side place(in where) {
    switch (where) {
    case in::access:
      return move_side{okr_place::access};
    case in::banked:
      return move_side{okr_place::banked};
    case in::frame:
      return move_side{okr_place::frame};
    case in::fsr0:
      return move_side{okr_place::fsr0};
    default:
      return move_side{okr_place::tblptr};
    }
  }
  // The address of a result of the class (frame slot k) described in the
  // record.
  uint32_t result(in where, int32_t k, attrib_record &record) { return destination(place(where), k, record); }
  // Places v (n bytes) in a source of the class (frame slot k; `dst`, the
  // result's address, for a value already in the target) and describes it
  // in the record; returns the value the operand stands for.
  uint32_t source(in where, int n, uint32_t v, int32_t k, uint32_t dst, attrib_record &record) {
    sim::Core &core = bench->core();
    switch (where) {
    case in::w:
    case in::w_zext:
      core.set_w(static_cast<uint8_t>(v));
      return v & 0xFF;
    case in::w_carry:
      core.set_w(static_cast<uint8_t>(v));
      core.set_status(static_cast<uint8_t>((core.status() & ~1) | ((v >> 8) & 1)));
      return v & 0x1FF;
    case in::w_sext:
      core.set_w(static_cast<uint8_t>(v));
      return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))) & 0xFFFF;
    case in::stack:
      put_data(kScratch - 2, 2, v);
      return v;
    case in::target:
      put_data(dst, n, v);
      return v;
    default:
      ActionSimTest::source(place(where), n, v, k, record);
      return v;
    }
  }
};

TEST_F(ComplementSimTest, EveryComplementRuleGivesTheComplementOfRandomValues) {
  for (const complement_case &c : cases()) {
    for (int round = 0; round < kRounds; round++) {
      start();
      int n = c.src_width ? c.src_width : c.width;
      uint32_t v = static_cast<uint32_t>(rng()) & (c.src == in::w_carry ? 0x1FF : mask_of(n));
      if (round == 0)
        v = 0;
      // Frame slots below 16; a frame-to-frame complement sometimes in place.
      int32_t kd = static_cast<int32_t>(rng() % 16), ks = static_cast<int32_t>(rng() % 16);
      if (c.src == in::frame && c.dst == in::frame && round % 3 == 0)
        ks = kd;
      else if (c.src == in::frame && c.dst == in::frame && ks < kd + 2 && kd < ks + 2)
        ks = (kd + 4) % 16;
      action_records records;
      uint32_t dst = c.dst == in::w ? 0 : result(c.dst, kd, records.own);
      uint32_t operand = source(c.src, n, v, ks, dst, records.kid[0]);
      if (c.src == in::target)
        records.kid[0].loc = records.own.loc;
      uint32_t expected = ~operand & mask_of(c.width);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v) + " kd=" + std::to_string(kd) +
                   " ks=" + std::to_string(ks));
      pcodell_t *node = tree_node(c.width == 1 ? I_COM8 : I_COM16);
      ocode *code = run_action(2, c.rule, node, records).own.ilist;
      sim::RunResult r = bench->run(code);
      ASSERT_EQ(r.stop, sim::Stop::Returned) << sim::stop_name(r.stop) << " " << r.detail;
      sim::Core &core = bench->core();
      if (c.dst == in::w) {
        EXPECT_EQ(core.w(), expected);
        EXPECT_EQ(core.flag(sim::kZ), expected == 0);
      } else {
        EXPECT_EQ(core.peek_value(dst, c.width), expected);
      }
      // Reads through a pointer: a single byte leaves it, 16 bits walk there
      // and back, the 32-bit read from program memory ends at byte 3.
      EXPECT_EQ(core.fsr(0), kFsr0Data);
      EXPECT_EQ(core.tblptr(), c.src == in::tblptr && c.width == 4 ? kRom + 3 : kRom);
      EXPECT_EQ(core.fsr(1), c.src == in::stack ? kScratch - 2 : kScratch);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(ComplementSimTest, AWidenedByteInWStoresTheComplementOfItsImpliedHighByte) {
  struct row {
    int rule;
    uint8_t w;
    bool carry;
    uint8_t low, high;
  };
  const row rows[] = {
      {3535, 0x80, false, 0x7F, 0x00}, {3535, 0x05, false, 0xFA, 0xFF}, {3535, 0xFF, true, 0x00, 0x00},
      {3534, 0x05, true, 0xFA, 0xFE},  {3534, 0x05, false, 0xFA, 0xFF}, {3533, 0x80, true, 0x7F, 0xFF},
  };
  for (const row &r : rows) {
    SCOPED_TRACE("rule " + std::to_string(r.rule) + " W=" + std::to_string(r.w));
    start();
    sim::Core &core = bench->core();
    core.set_w(r.w);
    core.set_status(static_cast<uint8_t>((core.status() & ~1) | (r.carry ? 1 : 0)));
    action_records records;
    records.own.loc = {nullptr, 6};
    ocode *code = run_action(2, r.rule, tree_node(I_COM16), records).own.ilist;
    sim::RunResult result = bench->run(code);
    ASSERT_EQ(result.stop, sim::Stop::Returned) << sim::stop_name(result.stop) << " " << result.detail;
    EXPECT_EQ(core.peek(kFrame + 6), r.low);
    EXPECT_EQ(core.peek(kFrame + 7), r.high);
  }
}

} // namespace
