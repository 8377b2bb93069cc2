// The traditional assignments on the simulator, every rule read from its
// text: random values from RAM in and out of the access bank, frame slots
// at both ends of the frame and at -2, 0 and 1, the bytes at FSR0 and in
// program memory at TBLPTR, W and constants reach the destination and the
// place the rule's result names; FSR1 and FSR2 end where they started, FSR0
// and TBLPTR on the value or past it as the width says, and no byte of data
// memory changes but the destination's and the software stack's scratch
// byte. Structures of 0, 1, 5 and 9 bytes; the block copy by the frame
// pointer also with the large stack over a bank boundary.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"
#include "traditional_kids.h"
#include "sim_sfr.h"

#include "codegen/gconst.h"
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "common/floatrep.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kPointee = 0x2A0;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kTable = 0x8000;
// Data memory below the special function registers.
constexpr uint32_t kRam = 0xF60;

// Where a side of an assignment lies, as its pattern names it.
enum class place { access, banked, base, slot, fsr0, tblptr, w, gcnst, literal };

// A rule read from its text.
struct shape {
  int rule;
  std::string lhs;
  int n; // 0: a structure
  place dst, src;
  int bytes; // a zero-extended source: its bytes, else n
};

// A value in RAM: in a bank for the classes ending in ram16 (a result
// variable of a structure lies in the access bank).
place value_in_ram(const std::string &operand) {
  bool banked = operand.find("ram16") != std::string::npos && operand.find("rvXram") == std::string::npos;
  return banked ? place::banked : place::access;
}

// The place an operand of a pattern names.
place s_place(const std::string &operand) {
  auto has = [&](const char *s) { return operand.find(s) != std::string::npos; };
  if (has("I_CNST"))
    return place::literal;
  if (has("gcnst"))
    return place::gcnst;
  if (has("wreg"))
    return place::w;
  if (has("fsr0"))
    return place::fsr0;
  if (has("tblptr"))
    return place::tblptr;
  if (has("stk0"))
    return place::base;
  if (has("stk"))
    return place::slot;
  return value_in_ram(operand);
}

shape s_shape(int rule) {
  rule_parts parts = split_rule(rule);
  shape sh{rule, parts.lhs, 0, s_place(parts.operands[0]), s_place(parts.operands[1]), 0};
  const std::string &op = parts.op;
  sh.n = op == "I_MOV8" ? 1 : op == "I_MOV16" ? 2 : op == "I_MOV24" ? 3 : op == "I_MOV32" ? 4 : 0;
  // The destination's own pattern: I_INDnRAM8(pram8) lies in the access
  // bank, I_INDnRAM16(pram16) in a bank.
  if (parts.operands[0].find("pram8") != std::string::npos)
    sh.dst = place::access;
  else if (parts.operands[0].find("pram16") != std::string::npos)
    sh.dst = place::banked;
  const std::string &value = parts.operands[1];
  sh.bytes = value.find("I_C8TO32U") == 0 ? 1 : value.find("I_C16TO32U") == 0 ? 2 : sh.n;
  return sh;
}

// The rules swept (the member stores have a test of their own).
const std::vector<int> &s_rules() {
  static const std::vector<int> rules = [] {
    std::vector<int> r;
    for (int rule :
         {216, 217, 229, 230, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,
          256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 277, 278, 279,
          280, 281, 289, 290, 291, 292, 303, 304, 318, 319, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340,
          341, 342, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 367,
          368, 369, 370, 371, 375, 376, 377, 378, 379, 389, 390, 391, 392, 399, 402, 405, 408, 411, 412, 413, 414,
          415, 416, 417, 418, 419, 422, 426, 431, 437, 438, 439, 440, 443, 444, 445, 446, 447, 448, 449, 450, 451,
          452, 453, 456, 460, 464, 468, 470, 471, 472, 473, 474, 475, 476, 478, 480, 482, 484})
      r.push_back(rule);
    return r;
  }();
  return rules;
}

// The constant a literal rule is chosen for, or -1 for any.
int32_t s_wanted(int rule) {
  switch (rule) {
  case 256:
  case 272:
  case 346:
  case 368:
    return 0;
  case 257:
  case 273:
    return 0xFF;
  case 347:
  case 369:
    return 0x00FF;
  case 348:
  case 370:
    return 0xFF00;
  case 349:
  case 371:
    return 0xFFFF;
  default:
    return -1;
  }
}

class TraditionalAssignSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}};
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionTest::TearDown();
  }
  // The address of a location record's first byte (a frame offset when it
  // has no symbol).
  uint32_t address(const attrib_record &r) const {
    if (!r.loc.sym)
      return frame + static_cast<uint32_t>(r.loc.offset);
    return (r.loc.sym == n ? kNear : kFar) + static_cast<uint32_t>(r.loc.offset);
  }
  // Runs one case of the rule: destination slot d, source slot s, width n
  // (structures), general constant kind.
  void sweep_case(const shape &sh, int32_t d, int32_t s, int n, int32_t kind);
  // Every case of the rules whose numbers lie in [low, high].
  void sweep(int low, int high);

  sim::OcodeBench bench{false, 9};
  std::mt19937 rng{89};
  uint32_t frame = 0x480;
};

void TraditionalAssignSimTest::sweep_case(const shape &sh, int32_t d, int32_t s, int n, int32_t kind) {
  SCOPED_TRACE("rule " + std::to_string(sh.rule) + " d " + std::to_string(d) + " s " + std::to_string(s) + " n " +
               std::to_string(n) + " kind " + std::to_string(kind));
  sim::Core &core = bench.core();
  reset_with_junk(core, rng, kRam);
  core.set_w(static_cast<uint8_t>(rng()));
  core.set_fsr(1, kStack);
  core.set_fsr(2, frame);
  core.set_fsr(0, kPointee);
  core.set_tblptr(kTable);
  std::vector<uint8_t> table(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    table[i] = static_cast<uint8_t>(rng());
    core.write_program_byte(kTable + i, table[i]);
  }

  // The kids.
  action_records in;
  in.own = at_loc(this->s, 7); // stale words the rule must not rely on
  pcodell_t *node = tree_node(I_NOP);
  attrib_record &k0 = in.kid[0];
  attrib_record &k1 = in.kid[1];
  switch (sh.dst) {
  case place::access:
    k0 = at_loc(this->n, 2);
    break;
  case place::banked:
    k0 = at_loc(this->f, 2);
    break;
  case place::base:
    k0 = at_loc(nullptr, 77);
    break; // the offset word is not read
  case place::slot:
    k0 = at_loc(nullptr, d);
    break;
  default:
    k0.size = n;
    break;
  }
  std::vector<uint8_t> value(static_cast<size_t>(n), 0);
  gcnst_value constant{};
  int32_t reloc_offset = 0;
  switch (sh.src) {
  case place::access:
    k1 = at_loc(this->n, 12);
    break;
  case place::banked:
    k1 = at_loc(this->f, 20);
    break;
  case place::base:
    k1 = at_loc(nullptr, 99);
    break;
  case place::slot:
    k1 = at_loc(nullptr, s);
    break;
  case place::gcnst: {
    uint32_t bits = rng();
    if (kind == RELOC_CONST) {
      reloc_offset = static_cast<int32_t>(rng() % 8);
      constant = gcnst_symbol(this->f);
      bits = kFar + static_cast<uint32_t>(reloc_offset);
    } else if (kind == FLOAT_CONST) {
      constant = gcnst_float(bits);
      bits = get_float_representation(bits);
    } else {
      bits = (rng() % 3 == 0) ? 0xFF00FF00u ^ (rng() & 0x00FF00FF) : bits;
      constant = gcnst_int(static_cast<int32_t>(bits));
    }
    k1 = constant_record(kind, constant, reloc_offset);
    for (int i = 0; i < n; i++)
      value[i] = static_cast<uint8_t>(bits >> (8 * i));
    break;
  }
  case place::literal: {
    int32_t want = s_wanted(sh.rule);
    uint32_t c = want >= 0 ? static_cast<uint32_t>(want) : rng() & (sh.rule == 345 ? 0xFF : 0xFFFF);
    node = tree_node(I_NOP, nullptr, sh.n == 1 ? byte_leaf(c) : word_leaf(c));
    for (int i = 0; i < n; i++)
      value[i] = static_cast<uint8_t>(c >> (8 * i));
    break;
  }
  default:
    break;
  }
  k1.size = n;
  // The source's bytes.
  int bytes = sh.n ? sh.bytes : n;
  uint32_t src_addr = sh.src == place::access || sh.src == place::banked || sh.src == place::slot ||
                              sh.src == place::base
                          ? address(k1)
                          : 0;
  if (sh.src == place::base)
    src_addr = frame;
  for (int i = 0; i < bytes && i < n; i++) {
    switch (sh.src) {
    case place::access:
    case place::banked:
    case place::slot:
    case place::base:
      value[i] = core.peek(src_addr + i);
      break;
    case place::fsr0:
      value[i] = core.peek(kPointee + i);
      break;
    case place::tblptr:
      value[i] = table[i];
      break;
    case place::w:
      value[i] = i == 0 ? core.w() : 0;
      break;
    default:
      break;
    }
  }
  std::vector<uint8_t> before = data_bytes(core, kRam);

  action_records out = run_action(2, sh.rule, node, in);
  sim::RunResult r = bench.run(out.own.ilist);
  ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;

  // Where the value went.
  bool pointer_past = n > 2 || sh.n == 0;
  uint32_t dst_addr = 0;
  switch (sh.dst) {
  case place::access:
  case place::banked:
  case place::slot:
    dst_addr = address(k0);
    break;
  case place::base:
    dst_addr = frame;
    break;
  case place::fsr0:
    dst_addr = kPointee;
    break;
  default:
    break;
  }
  for (int i = 0; i < n; i++) {
    if (sh.dst == place::tblptr)
      EXPECT_EQ(core.program_byte(kTable + i), value[i]) << "byte " << i;
    else
      EXPECT_EQ(core.peek(dst_addr + i), value[i]) << "byte " << i;
  }
  // Nothing else changed in data memory but the stack's scratch byte.
  ASSERT_TRUE(kept_but(core, before, [&](uint32_t a) {
    bool written = sh.dst != place::tblptr && a >= dst_addr && a < dst_addr + static_cast<uint32_t>(n);
    return written || a == kStack;
  }));
  EXPECT_EQ(core.fsr(1), kStack);
  EXPECT_EQ(core.fsr(2), frame);
  // The pointers: back where they started, or past the value.
  if (sh.dst == place::fsr0 || sh.src == place::fsr0) {
    EXPECT_EQ(core.fsr(0), kPointee + (pointer_past ? n : 0));
  } else if (sh.rule == 367) {
    EXPECT_EQ(core.fsr(0), frame + static_cast<uint32_t>(d));
  }
  if (sh.dst == place::tblptr || sh.src == place::tblptr) {
    EXPECT_EQ(core.tblptr(), kTable + (pointer_past && bytes == n ? n : 0));
  }

  // The place the result names.
  const std::string &lhs = sh.lhs;
  const attrib_record &own = out.own;
  auto expect_at = [&](uint32_t where) {
    for (int i = 0; i < n; i++)
      EXPECT_EQ(core.peek(where + i), value[i]) << "result byte " << i;
  };
  if (lhs.find("stk0") != std::string::npos) {
    expect_at(frame);
  } else if (lhs.find("stk") != std::string::npos) {
    EXPECT_EQ(own.loc.sym, nullptr);
    expect_at(frame + static_cast<uint32_t>(own.loc.offset));
    if (sh.n == 0) {
      EXPECT_EQ(own.size, n);
    }
  } else if (lhs.find("ram") != std::string::npos && lhs[0] != 'r') {
    EXPECT_EQ(own.loc.sym, k1.loc.sym);
    EXPECT_EQ(own.loc.offset, k1.loc.offset);
    if (sh.n == 0) {
      EXPECT_EQ(own.size, n);
    }
  } else if (lhs == "wreg" || lhs == "wreg_Z" || lhs == "wregZE") {
    EXPECT_EQ(core.w(), value[0]);
    if (lhs == "wreg_Z") {
      EXPECT_EQ(core.flag(sim::kZ), value[0] == 0);
    }
  } else if (lhs == "tablat") {
    EXPECT_EQ(core.tablat(), value[0]);
  } else if (lhs == "rv8fsr0" || lhs == "rv16fsr0") {
    expect_at(core.fsr(0));
  } else if (lhs == "rv16tblptr") {
    for (int i = 0; i < n; i++)
      EXPECT_EQ(core.program_byte(core.tblptr() + i), value[i]);
  } else if (lhs == "icnst") {
    uint32_t c = 0;
    for (int i = 0; i < n; i++)
      c |= static_cast<uint32_t>(value[i]) << (8 * i);
    EXPECT_EQ(static_cast<uint32_t>(own.icnst), c);
  } else if (lhs == "gcnst") {
    EXPECT_EQ(own.gcnst.type, kind);
    EXPECT_EQ(own.gcnst.offset, reloc_offset);
  } else {
    EXPECT_EQ(lhs, "stmt");
  }
}

void TraditionalAssignSimTest::sweep(int low, int high) {
  for (int rule : s_rules()) {
    if (rule < low || rule > high)
      continue;
    shape sh = s_shape(rule);
    std::vector<int> widths = sh.n ? std::vector<int>{sh.n} : std::vector<int>{0, 1, 5, 9};
    for (int n : widths) {
      int w = n ? n : 1;
      std::vector<int32_t> offsets = {-128, -2, 0, 1, 128 - w};
      std::vector<int32_t> dsts = sh.dst == place::slot ? offsets : std::vector<int32_t>{0};
      std::vector<int32_t> srcs = sh.src == place::slot ? offsets : std::vector<int32_t>{0};
      std::vector<int32_t> kinds = sh.src == place::gcnst
                                       ? std::vector<int32_t>{INT_CONST, FLOAT_CONST, RELOC_CONST}
                                       : std::vector<int32_t>{INT_CONST};
      for (int32_t d : dsts)
        for (int32_t s : srcs) {
          // Slots of one assignment do not overlap, nor do they overlap the
          // base slot the other side walks.
          bool both = sh.dst == place::slot && sh.src == place::slot;
          if (both && d < s + w && s < d + w)
            continue;
          if (sh.dst == place::base && sh.src == place::slot && s < w && 0 < s + w)
            continue;
          if (sh.src == place::base && sh.dst == place::slot && d < w && 0 < d + w)
            continue;
          for (int32_t kind : kinds)
            for (int round = 0; round < 2; round++)
              sweep_case(sh, d, s, n, kind);
        }
    }
  }
}

TEST_F(TraditionalAssignSimTest, BytesReachTheirPlaceAt8Bits) { sweep(216, 299); }
TEST_F(TraditionalAssignSimTest, BytesReachTheirPlaceAt16Bits) { sweep(300, 398); }
TEST_F(TraditionalAssignSimTest, BytesReachTheirPlaceAt24And32Bits) { sweep(399, 462); }
TEST_F(TraditionalAssignSimTest, StructuresReachTheirPlace) { sweep(463, 484); }

TEST_F(TraditionalAssignSimTest, TheLargeStackCarriesTheFramePointerOverABankBoundary) {
  stack_multi_bank_flag = 1;
  frame = 0x4FA; // slots reach across 0x500 on both sides
  sweep(367, 367);
  sweep(475, 475);
}

} // namespace
