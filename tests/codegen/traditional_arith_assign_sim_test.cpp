// The traditional grammar's 16- to 32-bit compound assignments on the
// simulator with the math library's traps: every cell of the family's
// matrices, for random operands and the constants that pick the in-line
// forms, with the destination in access and banked RAM, behind FSR0 and in
// program memory and the source in the library's registers, RAM, access
// registers or a stack slot, gives C's result at its width in the
// destination and where the result class puts it (the product, quotient or
// remainder registers, the target); FSR0 and TBLPTR end on the value's
// first byte for a pointer result (n bytes on for the commutative and
// subtract forms), FSR1 and FSR2 where they were, and no other byte
// outside the library's block changes. The slot forms likewise, and the
// float compound assignments give the host's single-precision x op y.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_float.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "sim_values.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "grammar-traditional/genkr_arith_assign.h"
#include "traditional_rows.h"
#include "translate/pcodell.h"

namespace {

using sim::bits_float;
using sim::float_bits;

constexpr uint32_t kAccessDst = 0x10;  // n
constexpr uint32_t kAccessTgt = 0x20;  // t
constexpr uint32_t kAccessSrc = 0x30;  // a
constexpr uint32_t kBankedSrc = 0x2F0; // s
constexpr uint32_t kBankedDst = 0x324; // f
constexpr uint32_t kBankedTgt = 0x3A0; // g
constexpr uint32_t kPointed = 0x200;   // FSR0
constexpr uint32_t kFrame = 0x480;     // FSR2
constexpr uint32_t kStack = 0x600;     // FSR1
constexpr uint32_t kRom = 0x8000;      // TBLPTR
constexpr uint32_t kWatched = 0x700;   // RAM checked for stray writes

class TraditionalArithAssignSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    t = make_variable("t", NEAR_RANGE);
    a = make_variable("a", NEAR_RANGE);
    g = make_variable("g", FAR_RANGE);
    bench.symbols().data = {{"n", kAccessDst}, {"t", kAccessTgt}, {"a", kAccessSrc},
                            {"s", kBankedSrc}, {"f", kBankedDst}, {"g", kBankedTgt}};
    add_math_registers(bench);
  }
  static uint32_t reg(const std::string &name) { return sim::math_register_addresses().at(name); }
  // The first register of an n-byte value of a group ("__AARGB", "__BARGB", "__REMB").
  static uint32_t group(const char *prefix, int n) { return reg(prefix + std::to_string(n - 1)); }
  // Random RAM, W and BSR; the pointers on their places.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kWatched);
    for (uint32_t i = 0; i < 8; i++)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_fsr(0, kPointed);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kRom);
  }
  void snapshot() { before = data_bytes(bench.core(), kWatched); }
  // Whether a byte may change: the destination's, the target's, the
  // library's block, the scratch above FSR1.
  bool may_change(uint32_t address) const {
    for (const auto &[from, size] : writable)
      if (address >= from && address < from + size)
        return true;
    return sim::in_math_data(address) || (address >= kStack && address < kStack + 8);
  }
  // Runs the list; FSR1 and FSR2 are back and nothing else changed.
  bool run(const ocode *list) {
    if (!returned_in_frame(bench.run(list), bench.core(), kStack, kFrame))
      return false;
    kept_but(bench.core(), before, [this](uint32_t a) { return may_change(a); });
    return true;
  }
  uint32_t random_value(int n) {
    uint32_t m = mask_of(n);
    switch (rng() % 4) {
    case 0:
      return edge_value(rng, n);
    case 1:
      return power_value(rng, n);
    default: {
      uint32_t v = 0;
      for (int i = 0; i < 4; i++) {
        uint32_t pick = rng() % 5;
        v |= (pick == 0 ? 0 : pick == 1 ? 0xFF : rng() & 0xFF) << (8 * i);
      }
      return v & m;
    }
    }
  }
  // A constant operand: one of those that pick the in-line forms, or random.
  uint32_t random_constant(int n) {
    const int32_t picks[] = {0,      1,      -1,     2,      8,      -8,        16,      -16,     -4,
                             10,     -7,     0x0300, 0x0101, 0x0105, 0x100,     -0x100,  0x10000, 0xFFFE,
                             0xFFFF, 0x7FFF, 0x8000, 3,      7,      0x1000000, -0x10000};
    if (rng() % 3 == 0)
      return random_value(n);
    return static_cast<uint32_t>(picks[rng() % (sizeof picks / sizeof picks[0])]) & mask_of(n);
  }
  symbol_t *t = nullptr, *a = nullptr, *g = nullptr;
  sim::OcodeBench bench{false, 5};
  std::mt19937 rng{96};
  std::vector<uint8_t> before;
  std::vector<std::pair<uint32_t, uint32_t>> writable;
};

// C's result of x op y at n bytes.
uint32_t c_result(const aa_cell &c, uint32_t cop, uint32_t x, uint32_t y) {
  int n = c.n;
  uint32_t m = mask_of(n);
  switch (c.op) {
  case aa_op::cop:
    return (cop == B_ADD ? x + y : cop == B_AND ? x & y : cop == B_OR ? x | y : x ^ y) & m;
  case aa_op::sub:
    return (x - y) & m;
  case aa_op::mul:
    return (x * y) & m;
  default:
    break;
  }
  if (!c.is_signed)
    return (c.op == aa_op::div ? x / y : x % y) & m;
  int64_t sx = signed_of(x, n), sy = signed_of(y, n);
  return static_cast<uint32_t>(c.op == aa_op::div ? sx / sy : sx % sy) & m;
}

// Whether C defines x / y and x % y.
bool defined(const aa_cell &c, uint32_t x, uint32_t y) {
  uint32_t m = mask_of(c.n);
  if (c.op < aa_op::div)
    return true;
  if (y == 0)
    return false;
  return !(c.is_signed && x == (m >> 1) + 1 && y == m);
}

class TraditionalArithAssignSweep : public TraditionalArithAssignSimTest {
public:
  // One round of a cell: operands placed, the action run, the results read.
  void round(const aa_rule &c) {
    int n = c.n;
    uint32_t cop = rng() % 4;
    uint32_t x = random_value(n);
    uint32_t y = c.src.place == okr_place::constant ? random_constant(n) : random_value(n);
    bool zero_divisor = c.src.place == okr_place::constant && c.op >= aa_op::div && y == 0;
    if (!zero_divisor && !defined(c, x, y))
      return;
    start();
    writable.clear();
    action_records in;
    // The destination.
    uint32_t dst = 0;
    switch (c.dest) {
    case okr_place::access:
      dst = kAccessDst;
      in.kid[0] = at_loc(n_sym(), 0);
      break;
    case okr_place::banked:
      dst = kBankedDst;
      in.kid[0] = at_loc(f, 0);
      break;
    case okr_place::fsr0:
      dst = kPointed;
      break;
    case okr_place::tblptr:
      dst = kRom;
      break;
    case okr_place::frame:
    case okr_place::w:
    case okr_place::constant:
    case okr_place::pushed:
      ADD_FAILURE() << "no destination row has this place";
      return;
    }
    bool rom = c.dest == okr_place::tblptr;
    if (rom)
      for (int i = 0; i < n; i++)
        bench.core().write_program_byte(kRom + i, static_cast<uint8_t>(x >> (8 * i)));
    else
      bench.core().poke_value(dst, n, x);
    if (!rom)
      writable.push_back({dst, 4});
    // The source.
    int32_t k = 0;
    uint32_t src = 0;
    if (c.src.library) {
      src = group(*c.src.library == lib_group::barg ? "__BARGB" : "__AARGB", n);
    } else {
      switch (c.src.place) {
      case okr_place::banked:
        src = kBankedSrc;
        in.kid[1] = at_loc(s, 0);
        break;
      case okr_place::access:
        src = kAccessSrc;
        in.kid[1] = at_loc(a, 0);
        break;
      case okr_place::frame: {
        const int32_t offsets[] = {-122, -9, -1, 0, 1, 5, 120 - n};
        k = offsets[rng() % 7];
        src = kFrame + static_cast<uint32_t>(k);
        in.kid[1] = at_loc(nullptr, k);
        break;
      }
      case okr_place::constant:
        in.kid[1].icnst = static_cast<int32_t>(y);
        break;
      case okr_place::fsr0:
      case okr_place::tblptr:
      case okr_place::w:
      case okr_place::pushed:
        ADD_FAILURE() << "no source row has this place";
        return;
      }
    }
    if (c.src.place != okr_place::constant)
      bench.core().poke_value(src, n, y);
    // The target.
    uint32_t tgt = 0;
    if (c.result == aa_result::target) {
      bool access = c.target == okr_place::access;
      tgt = access ? kAccessTgt : kBankedTgt;
      in.own = at_loc(access ? t : g, 0);
      writable.push_back({tgt, 4});
    }
    snapshot();
    pcodell_t *node = tree_node(I_NOP);
    node->data.expr.cop = cop;
    action_records out = run_action(2, c.rule, node, in);
    SCOPED_TRACE("rule " + std::to_string(c.rule) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                 " cop=" + std::to_string(cop) + " k=" + std::to_string(k));
    if (!run(out.own.ilist))
      return;
    sim::Core &core = bench.core();
    uint32_t expected = zero_divisor ? x : c_result(c, cop, x, y);
    uint32_t got = 0;
    for (int i = 0; i < n; i++)
      got |= static_cast<uint32_t>(rom ? core.program_byte(kRom + i) : core.peek(dst + i)) << (8 * i);
    EXPECT_EQ(got, expected) << "destination";
    if (c.src.place != okr_place::constant && !c.src.library) {
      EXPECT_EQ(core.peek_value(src, n), y) << "source";
    }
    switch (c.result) {
    case aa_result::variable:
      EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
      break;
    case aa_result::registers:
      if (c.op == aa_op::mul) {
        uint64_t product = static_cast<uint64_t>(x) * y;
        // The whole product: its low four bytes, then the 2n - 4 above.
        uint32_t low = group("__AARGB", 2 * n);
        EXPECT_EQ(core.peek_value(low, 4), static_cast<uint32_t>(product)) << "product's low bytes";
        EXPECT_EQ(core.peek_value(low + 4, 2 * n - 4), static_cast<uint32_t>(product >> 32))
            << "product's high bytes";
      } else {
        EXPECT_EQ(core.peek_value(group(c.op == aa_op::div ? "__AARGB" : "__REMB", n), n), expected)
            << "result registers";
      }
      break;
    case aa_result::target:
      if (!zero_divisor) {
        EXPECT_EQ(core.peek_value(tgt, n), expected) << "target";
      }
      break;
    default:
      break;
    }
    // Where the pointer ends.
    bool pointer_dest = c.dest == okr_place::fsr0 || rom;
    if (pointer_dest && (c.result == aa_result::pointer || c.result == aa_result::registers)) {
      EXPECT_EQ(rom ? core.tblptr() : core.fsr(0), rom ? kRom : kPointed) << "pointer on the first byte";
    }
    if (pointer_dest && c.op <= aa_op::sub) {
      EXPECT_EQ(rom ? core.tblptr() : core.fsr(0), (rom ? kRom : kPointed) + n) << "pointer n bytes on";
    }
  }
  symbol_t *n_sym() { return ActionTest::n; }
};

// Runs every cell that the filter accepts, `rounds` rounds each.
void run_cells(TraditionalArithAssignSweep &test, bool (*accept)(const aa_cell &), int rounds) {
  int cells = 0;
  for (int rule = 2589; rule <= 3065; rule++) {
    const aa_rule *c = arith_assign_cell_of(rule);
    if (!c || !accept(*c))
      continue;
    cells++;
    for (int r = 0; r < rounds; r++) {
      test.round(*c);
      if (testing::Test::HasFailure())
        return;
    }
  }
  EXPECT_GT(cells, 0);
}

TEST_F(TraditionalArithAssignSweep, SixteenBitProducts) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n == 2 && c.op == aa_op::mul; }, 60);
}
TEST_F(TraditionalArithAssignSweep, SixteenBitQuotientsAndRemainders) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n == 2 && c.op != aa_op::mul; }, 50);
}
TEST_F(TraditionalArithAssignSweep, WideCommutativeAndSubtract) {
  run_cells(
      *this, [](const aa_cell &c) { return c.op <= aa_op::sub; }, 30);
}
TEST_F(TraditionalArithAssignSweep, WideProducts) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n > 2 && c.op == aa_op::mul; }, 50);
}
TEST_F(TraditionalArithAssignSweep, WideQuotients) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n > 2 && c.op == aa_op::div; }, 50);
}
TEST_F(TraditionalArithAssignSweep, WideRemainders24) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n == 3 && c.op == aa_op::mod; }, 50);
}
TEST_F(TraditionalArithAssignSweep, WideRemainders32) {
  run_cells(
      *this, [](const aa_cell &c) { return c.n == 4 && c.op == aa_op::mod; }, 50);
}

// The slot forms: 2592 and 2593 into an access variable, 2606 by W into
// the slot at offset 0, 2901 by an access variable into the 32-bit slot.
TEST_F(TraditionalArithAssignSweep, SlotForms) {
  for (int rule : {2592, 2593, 2606, 2901})
    for (uint32_t cop = 0; cop < 4; cop++)
      for (int r = 0; r < 12; r++) {
        int width = rule == 2901 ? 4 : 2;
        uint32_t x = random_value(width), y = random_value(rule == 2606 ? 1 : width);
        int32_t k = rule == 2592 ? static_cast<int32_t>(rng() % 200) - 100 : 0;
        start();
        writable.clear();
        action_records in;
        uint32_t dst = 0;
        if (rule == 2592 || rule == 2593) {
          dst = kAccessDst;
          in.kid[0] = at_loc(n_sym(), 0);
          in.kid[1] = at_loc(nullptr, k);
          bench.core().poke_value(kFrame + k, 2, y);
        } else {
          dst = kFrame;
          in.kid[0] = at_loc(nullptr, 0);
          if (rule == 2606) {
            bench.core().set_w(static_cast<uint8_t>(y));
          } else {
            in.kid[1] = at_loc(a, 0);
            bench.core().poke_value(kAccessSrc, 4, y);
          }
        }
        bench.core().poke_value(dst, width, x);
        writable.push_back({dst, static_cast<uint32_t>(width)});
        snapshot();
        pcodell_t *node = tree_node(I_NOP);
        node->data.expr.cop = cop;
        action_records out = run_action(2, rule, node, in);
        SCOPED_TRACE("rule " + std::to_string(rule) + " cop " + std::to_string(cop) + " x=" + std::to_string(x) +
                     " y=" + std::to_string(y) + " k=" + std::to_string(k));
        if (!run(out.own.ilist))
          return;
        uint32_t m = mask_of(width);
        uint32_t expected = (cop == B_ADD ? x + y : cop == B_AND ? x & y : cop == B_OR ? x | y : x ^ y) & m;
        EXPECT_EQ(bench.core().peek_value(dst, width), expected);
        if (HasFailure())
          return;
      }
}

// A finite float: one of a few plain values, or random bits of a normal
// number of moderate size.
float random_float(std::mt19937 &rng) {
  const float plain[] = {0.0f, 1.0f, -1.5f, 2.0f, 3.25f, 1e-3f, -1e5f, 123.456f, 0.1f, -0.0f};
  if (rng() % 3 == 0)
    return plain[rng() % 10];
  uint32_t exponent = 100 + rng() % 55;
  return bits_float((rng() & 0x807FFFFFu) | (exponent << 23));
}

TEST_F(TraditionalArithAssignSweep, FloatCompoundAssignments) {
  // The rules by form, one column per routine: +, -, *, /.
  const int rules[5][4] = {{3482, 3487, 3492, 3497},
                           {3483, 3488, 3493, 3498},
                           {3484, 3489, 3494, 3499},
                           {3485, 3490, 3495, 3500},
                           {3486, 3491, 3496, 3501}};
  for (int form = 0; form < 5; form++)
    for (int op = 0; op < 4; op++)
      for (int r = 0; r < 30; r++) {
        int rule = rules[form][op];
        float x = random_float(rng), y = random_float(rng);
        if (op == 3 && y == 0.0f)
          y = 4.0f;
        start();
        writable.clear();
        action_records in;
        bool rom = form >= 3;
        uint32_t dst = form == 0 ? kAccessDst : form == 1 ? kBankedDst : form == 2 ? kPointed : kRom;
        if (form < 2)
          in.kid[0] = at_loc(form == 0 ? n_sym() : f, 0);
        if (rom)
          for (int i = 0; i < 4; i++)
            bench.core().write_program_byte(kRom + i, static_cast<uint8_t>(float_bits(x) >> (8 * i)));
        else
          bench.core().poke_value(dst, 4, float_bits(x));
        if (!rom)
          writable.push_back({dst, 4});
        if (form < 2) {
          bench.core().poke_value(reg("__BARGB2"), 4, float_bits(y));
        } else if (form != 3) {
          in.kid[1] = at_loc(s, 0);
          bench.core().poke_value(kBankedSrc, 4, float_bits(y));
        }
        snapshot();
        pcodell_t *leaf = tree_node(I_CNSTF);
        leaf->data.expr.cnst.value.value.word = float_bits(y);
        action_records out = run_action(2, rule, tree_node(I_NOP, tree_node(I_NOP), leaf), in);
        SCOPED_TRACE("rule " + std::to_string(rule) + " x=" + std::to_string(x) + " y=" + std::to_string(y));
        if (!run(out.own.ilist))
          return;
        float expected = op == 0 ? x + y : op == 1 ? x - y : op == 2 ? x * y : x / y;
        uint32_t got = 0;
        for (int i = 0; i < 4; i++)
          got |= static_cast<uint32_t>(rom ? bench.core().program_byte(kRom + i) : bench.core().peek(dst + i))
                 << (8 * i);
        EXPECT_EQ(got, float_bits(expected)) << bits_float(got) << " for " << expected;
        if (form == 2) {
          EXPECT_EQ(bench.core().fsr(0), kPointed) << "FSR0 on byte 0";
        }
        if (rom) {
          EXPECT_EQ(bench.core().tblptr(), kRom) << "TBLPTR on byte 0";
        }
        if (form < 2) {
          EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
        }
        if (HasFailure())
          return;
      }
}

} // namespace
