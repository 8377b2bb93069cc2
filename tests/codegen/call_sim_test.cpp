// The argument pushes and the reading of a member of a small structure
// result run on the simulator: every push rule pushes random values from
// its class, and the bytes on the stack, FSR1 and where FSR0 and TBLPTR are
// left are checked; structures from program memory of up to 600 bytes go
// through the counted loop; a byte of __RETVAL0 is read into W while BSR
// selects another bank.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/olayer.h"

#include "translate/pcodell.h"

namespace {

// A push rule: its operator, the value's width, where the value lies, and
// where the rule leaves FSR0 or TBLPTR (onto the value's last byte, or past
// it).
struct push_case {
  int rule;
  int32_t op;
  int width;
  move_side from;
  pointer_walk walk = pointer_walk::onto_last;
};

const std::vector<push_case> &cases() {
  static const std::vector<push_case> all = {
      {3828, I_ARG8, 1, move_side{okr_place::constant}},
      {3829, I_ARG8, 1, move_side{okr_place::frame}},
      {3830, I_ARG8, 1, move_side{okr_place::w}},
      {3831, I_ARG8, 1, move_side{okr_place::fsr0}},
      {3832, I_ARG8, 1, move_side{okr_place::banked}},
      {3833, I_ARG8, 1, move_side{okr_place::tblptr}},
      {3835, I_ARG16, 2, move_side{okr_place::banked}},
      {3836, I_ARG16, 2, move_side{okr_place::fsr0}},
      {3837, I_ARG16, 2, move_side{okr_place::frame}},
      {3839, I_ARG16, 2, move_side{okr_place::constant}},
      {3841, I_ARG16, 2, move_side{okr_place::w}},
      {3842, I_ARG16, 2, move_side{okr_place::tblptr}},
      {3844, I_ARG24, 3, move_side{okr_place::banked}},
      {3845, I_ARG24, 3, move_side{okr_place::fsr0}},
      {3846, I_ARG24, 3, move_side{okr_place::constant}},
      {3847, I_ARG24, 3, move_side{okr_place::tblptr}},
      {3848, I_ARG24, 3, move_side{okr_place::frame}},
      {3850, I_ARG32, 4, move_side{okr_place::banked}},
      {3851, I_ARG32, 4, move_side{okr_place::fsr0}},
      {3852, I_ARG32, 4, move_side{okr_place::constant}},
      {3853, I_ARG32, 4, move_side{okr_place::tblptr}},
      {3854, I_ARGX, 7, move_side{okr_place::fsr0}, pointer_walk::past},
      {3855, I_ARGX, 6, move_side{okr_place::banked}},
      {3856, I_ARGX, 5, move_side{okr_place::banked}},
  };
  return all;
}

class CallSimTest : public ActionSimTest {
protected:
  // The bytes pushed at the stack's old top.
  std::vector<uint8_t> pushed(int n) {
    std::vector<uint8_t> out;
    for (int i = 0; i < n; i++)
      out.push_back(bench->core().peek(kScratch + static_cast<uint32_t>(i)));
    return out;
  }
  static std::vector<uint8_t> bytes_of(uint32_t v, int n) {
    std::vector<uint8_t> out;
    for (int i = 0; i < n; i++)
      out.push_back(static_cast<uint8_t>(v >> (8 * (i % 4))));
    return out;
  }
  // A frame location of index k.
  static attrib_record frame_at(int32_t k) {
    attrib_record r{};
    r.loc.offset = k;
    return r;
  }
  // The rest of the argument list: code that must run first.
  static attrib_record rest() {
    attrib_record r{};
    r.ilist = objInst(ikr_MOVWF(INDF1sym, 0), 1, "t.c"); // the scratch byte, not pushed
    return r;
  }
};

TEST_F(CallSimTest, EveryPushRulePushesItsValueLowByteFirst) {
  for (const push_case &c : cases()) {
    for (int round = 0; round < kRounds; round++) {
      SCOPED_TRACE(std::to_string(c.rule) + " from " + side_name(c.from) + " round " + std::to_string(round));
      start();
      attrib_record arg{};
      uint32_t v = value(c.width > 4 ? 4 : c.width);
      int32_t k = static_cast<int32_t>(rng() % 8);
      // Structures: a value of up to 4 bytes repeated.
      if (c.width > 4) {
        for (int i = 0; i < c.width; i++)
          bench->core().poke((c.from.at(okr_place::fsr0) ? kFsr0Data : kFarSrc) + static_cast<uint32_t>(i),
                             static_cast<uint8_t>(v >> (8 * (i % 4))));
        arg.loc = {far_src, 0};
        arg.size = c.width;
      } else {
        source(c.from, c.width, v, k, arg);
      }
      pcodell_t *node = tree_node(c.op);
      node->size = c.width;
      ocode *code = reduce_plan(plan{c.rule, node, {plan_leaf(rest()), plan_leaf(arg)}});
      if (!run(code))
        continue;
      uint32_t expected = c.from.at(okr_place::w) ? v & 0xFF : v;
      EXPECT_EQ(pushed(c.width), bytes_of(expected, c.width));
      sim::Core &core = bench->core();
      EXPECT_EQ(core.fsr(1), kScratch + static_cast<uint32_t>(c.width));
      EXPECT_EQ(core.fsr(2), kFrame);
      uint32_t end = static_cast<uint32_t>(c.walk == pointer_walk::past ? c.width : c.width - 1);
      if (c.from.at(okr_place::fsr0)) {
        EXPECT_EQ(core.fsr(0), kFsr0Data + end);
      } else if (c.from.at(okr_place::tblptr)) {
        EXPECT_EQ(core.tblptr(), kRom + end);
      }
    }
  }
}

TEST_F(CallSimTest, ConstantBytesAFrameAddressAndAWidenedFrameBytePush) {
  struct row {
    int rule;
    int32_t op;
    uint32_t leaf; // the constant leaf of 3826 and 3827
    int32_t k;     // the frame index of the others
    std::vector<uint8_t> expected;
  };
  const uint32_t frame = kFrame;
  const std::vector<row> rows = {
      {3826, I_ARG8, 0, 0, {0}},
      {3827, I_ARG8, 0xFF, 0, {0xFF}},
      {3838, I_ARG16, 0, 0, {static_cast<uint8_t>(frame), static_cast<uint8_t>(frame >> 8)}},
      {3838, I_ARG16, 0, 5, {static_cast<uint8_t>(frame + 5), static_cast<uint8_t>((frame + 5) >> 8)}},
      // The carry into the high byte, and a negative index.
      {3838, I_ARG16, 0, 0xFF, {static_cast<uint8_t>(frame + 0xFF), static_cast<uint8_t>((frame + 0xFF) >> 8)}},
      {3838, I_ARG16, 0, -2, {static_cast<uint8_t>(frame - 2), static_cast<uint8_t>((frame - 2) >> 8)}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.rule) + " index " + std::to_string(r.k));
    start();
    pcodell_t *leaf = nullptr;
    if (r.rule != 3838) {
      leaf = tree_node(I_CNST8);
      leaf->data.expr.cnst.value.value.word = r.leaf;
    }
    std::vector<plan> kids = {plan_leaf(rest())};
    if (!leaf)
      kids.push_back(plan_leaf(frame_at(r.k)));
    ocode *code = reduce_plan(plan{r.rule, tree_node(r.op, nullptr, leaf), kids});
    ASSERT_TRUE(run(code));
    EXPECT_EQ(pushed(static_cast<int>(r.expected.size())), r.expected);
    EXPECT_EQ(bench->core().fsr(1), kScratch + r.expected.size());
  }
  // A frame byte widened to 16 bits.
  for (int round = 0; round < kRounds; round++) {
    start();
    uint8_t b = static_cast<uint8_t>(value(1));
    bench->core().poke(kFrame + 3, b);
    ocode *code = reduce_plan(plan{3840, tree_node(I_ARG16), {plan_leaf(rest()), plan_leaf(frame_at(3))}});
    ASSERT_TRUE(run(code));
    EXPECT_EQ(pushed(2), (std::vector<uint8_t>{b, 0}));
  }
}

TEST_F(CallSimTest, AProgramMemoryStructureOfAnySizeIsPushedWhole) {
  for (int32_t size : {1, 5, 255, 256, 257, 300, 600}) {
    SCOPED_TRACE(size);
    start();
    std::vector<uint8_t> image;
    for (int32_t i = 0; i < size; i++) {
      image.push_back(static_cast<uint8_t>(rng()));
      bench->core().write_program_byte(kRom + static_cast<uint32_t>(i), image.back());
    }
    attrib_record arg{};
    arg.size = size;
    ocode *code = reduce_plan(plan{3857, tree_node(I_ARGX), {plan_leaf(rest()), plan_leaf(arg)}});
    ASSERT_TRUE(run(code));
    EXPECT_EQ(pushed(size), image);
    EXPECT_EQ(bench->core().fsr(1), kScratch + static_cast<uint32_t>(size));
    EXPECT_EQ(bench->core().tblptr(), kRom + static_cast<uint32_t>(size));
  }
}

TEST_F(CallSimTest, AByteOfASmallStructureResultIsReadWithoutItsBank) {
  // f().c of a 3- or 4-byte structure result: __RETVAL0 lies in bank 2,
  // BSR selects bank 5, and the byte is read into W by a reader of the
  // access class.
  constexpr uint32_t kRetval = 0x2C0;
  bench->symbols().data["__RETVAL0"] = kRetval;
  for (int rule : {3803, 3804}) {
    for (int32_t member = 0; member < (rule == 3803 ? 3 : 4); member++) {
      SCOPED_TRACE(std::to_string(rule) + " member " + std::to_string(member));
      start();
      uint32_t v = value(4);
      put_data(kRetval, 4, v);
      put_data(0x500 + kRetval % 0x100, 4, ~v); // the same offset in bank 5
      bench->core().set_bsr(5);
      pcodell_t *node = tree_node(I_MEMBERRAM16);
      node->data.expr.member.offset = member;
      plan read{122, tree_node(I_NOP), {plan{3805, node, {plan{rule, tree_node(I_NOP), {plan_leaf({})}}}}}};
      ASSERT_TRUE(run(reduce_plan(read)));
      EXPECT_EQ(bench->core().w(), static_cast<uint8_t>(v >> (8 * member)));
    }
  }
  // PRODH of a 2-byte result is read in place.
  start();
  bench->core().poke(sim::kPRODH, 0x5A);
  pcodell_t *node = tree_node(I_MEMBERRAM16);
  node->data.expr.member.offset = 1;
  plan read{122, tree_node(I_NOP), {plan{3805, node, {plan{3802, tree_node(I_NOP), {plan_leaf({})}}}}}};
  ASSERT_TRUE(run(reduce_plan(read)));
  EXPECT_EQ(bench->core().w(), 0x5A);
}

} // namespace
