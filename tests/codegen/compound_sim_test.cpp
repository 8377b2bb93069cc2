// The 16-, 24- and 32-bit compound assignments run on the simulator: every
// rule with each sub-operator it serves and random values of its object
// (in access or banked RAM, in a frame slot, behind FSR0 or TBLPTR) and of
// its operand (RAM, special registers, the frame, FSR0, TBLPTR, integer
// and general constants, a byte in W widened by zeros, by the carry or by
// its sign, a pushed word, a banked word or byte widened to 32 bits). The
// object must hold the C value at its width, so must the parent's target
// of a rule with a value result, the operand must stay as it was, and FSR0,
// FSR1, FSR2 and TBLPTR must end where the rule leaves them. The multiply
// and divide assignments by constants are run the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "front/const.h"
#include "grammar-extended/genkr_compound16.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_wide.h"

namespace {

// Where an object or operand lies, for both families' rows.
enum class lies { access, banked, frame, fsr0, tblptr, icnst, gcnst, wze, wc, wsx, marg, zext16, zext8 };

// Where a 16-bit row's object or operand lies, taken as `form` says.
lies s_lies(okr_place where, a16_form form = a16_form::plain) {
  switch (form) {
  case a16_form::literal:
    return lies::icnst;
  case a16_form::zero_ext:
    return lies::wze;
  case a16_form::carry:
    return lies::wc;
  case a16_form::sign_ext:
    return lies::wsx;
  case a16_form::plain:
    break;
  }
  switch (where) {
  case okr_place::access:
    return lies::access;
  case okr_place::banked:
    return lies::banked;
  case okr_place::frame:
    return lies::frame;
  case okr_place::fsr0:
    return lies::fsr0;
  case okr_place::tblptr:
    return lies::tblptr;
  case okr_place::pushed:
    return lies::marg;
  default:
    return lies::gcnst;
  }
}

// Where a wide row's object or operand lies (a constant for the rest).
lies s_lies(const w_side &where) {
  if (where.form == w_form::zext16)
    return lies::zext16;
  if (where.form == w_form::zext8)
    return lies::zext8;
  if (where.place == okr_place::constant)
    return lies::icnst;
  return s_lies(where.place);
}

// One rule as the runs see it.
struct compound_rule {
  int rule;
  const char *text;
  int width;
  bool sub;
  lies object, operand;
  lies copy = lies::icnst; // access or banked: the parent's target of a value result
  std::vector<uint32_t> cops;
};

// The rules of both families, 2678-2746 and 2750-2871.
std::vector<compound_rule> s_rules() {
  std::vector<compound_rule> all;
  for (int rule = 2678; rule <= 2746; rule++) {
    const compound16_rule &row = *compound16_row_of(rule);
    bool sub = std::string(row.text).find("I_SUB") != std::string::npos;
    using cop_list = std::vector<uint32_t>;
    cop_list cops = sub || row.serves == a16_serves::add ? cop_list{B_ADD}
                    : row.serves == a16_serves::logic    ? cop_list{B_AND, B_OR, B_XOR}
                                                         : cop_list{B_ADD, B_AND, B_OR, B_XOR};
    all.push_back({rule, row.text, 2, sub, s_lies(row.object), s_lies(row.operand, row.form), lies::icnst, cops});
  }
  for (int rule = 2750; rule <= 2871; rule++) {
    const wide_rule &row = *wide_row_of(rule);
    std::string text = row.text;
    bool sub = text.find("I_SUB") != std::string::npos;
    std::vector<uint32_t> cops = sub ? std::vector<uint32_t>{B_ADD}
                                     : std::vector<uint32_t>{B_ADD, B_AND, B_OR, B_XOR};
    lies copy = row.recipe == w_recipe::compound_copy ? s_lies(row.target) : lies::icnst;
    all.push_back({rule, row.text, text.find("24A") != std::string::npos ? 3 : 4, sub, s_lies(row.first),
                   s_lies(row.second), copy, cops});
  }
  return all;
}

// Whether byte b of a constant leaves the object's byte alone (skipped),
// `operated` saying whether an addition or subtraction has begun its carry.
bool s_skipped(bool sub, uint32_t cop, uint32_t b, bool operated) {
  if (sub || cop == B_ADD)
    return b == 0 && !operated;
  return cop == B_AND ? b == 0xFF : b == 0;
}

// How far a walk over the object's constant bytes leaves the pointer when
// the steps that end it are dropped: just past the last byte changed.
uint32_t s_constant_walk(bool sub, uint32_t cop, uint32_t k, int width) {
  uint32_t end = 0;
  bool operated = false;
  for (int i = 0; i < width; i++) {
    uint32_t b = (k >> (8 * i)) & 0xFF;
    if (s_skipped(sub, cop, b, operated))
      continue;
    operated = true;
    end = static_cast<uint32_t>(i) + 1;
  }
  return end;
}

class CompoundSimTest : public ActionSimTest {
protected:
  // Where the object's value lies: data address (program address for
  // tblptr); its record.
  uint32_t place_object(lies where, int width, uint32_t v, attrib_record &record) {
    uint32_t address = 0;
    switch (where) {
    case lies::access:
      record.loc = {near_dst, 0};
      address = kNear;
      break;
    case lies::banked:
      record.loc = {far_dst, 0};
      address = kFar;
      break;
    case lies::frame:
      record.loc = {nullptr, 4};
      address = kFrame + 4;
      break;
    case lies::fsr0:
      address = kFsr0Data;
      break;
    default:
      for (int i = 0; i < width; i++)
        bench->core().write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
      return kRom;
    }
    put_data(address, width, v);
    return address;
  }

  // Places the operand's value (random bits beyond its width where the
  // class has them) and returns the value it stands for at `width`, with
  // the data address where it lies in `address` (0: not in data memory).
  uint32_t place_operand(lies where, int width, uint32_t raw, attrib_record &record, uint32_t &address) {
    sim::Core &core = bench->core();
    uint32_t mask = mask_of(width);
    address = 0;
    switch (where) {
    case lies::access:
      record.loc = {near_src, 0};
      address = kNearSrc;
      break;
    case lies::banked:
    case lies::zext16:
    case lies::zext8:
      record.loc = {far_src, 0};
      address = kFarSrc;
      break;
    case lies::frame:
      record.loc = {nullptr, 12};
      address = kFrame + 12;
      break;
    case lies::fsr0:
      address = kFsr0Data;
      break;
    case lies::tblptr:
      for (int i = 0; i < width; i++)
        core.write_program_byte(kRom + i, static_cast<uint8_t>(raw >> (8 * i)));
      return raw & mask;
    case lies::icnst:
      record.icnst = static_cast<int32_t>(raw);
      return raw & mask;
    case lies::gcnst:
      record.gcnst.type = INT_CONST;
      record.gcnst.value = gcnst_int(static_cast<int32_t>(raw));
      return raw & mask;
    case lies::wze:
      core.set_w(static_cast<uint8_t>(raw));
      return raw & 0xFF;
    case lies::wc: {
      uint32_t carry = (raw >> 8) & 1;
      core.set_w(static_cast<uint8_t>(raw));
      core.set_status(static_cast<uint8_t>((core.status() & ~1u) | carry));
      return (raw & 0xFF) | (carry << 8);
    }
    case lies::wsx:
      core.set_w(static_cast<uint8_t>(raw));
      return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(raw))) & mask;
    case lies::marg:
      put_data(kScratch, 2, raw);
      core.set_fsr(1, kScratch + 2);
      return raw & 0xFFFF;
    }
    put_data(address, width, raw);
    if (where == lies::zext16)
      return raw & 0xFFFF;
    if (where == lies::zext8)
      return raw & 0xFF;
    return raw & mask;
  }

  // One run of the rule with sub-operator cop; false after a failure.
  bool run_once(const compound_rule &r, uint32_t cop, uint32_t a, uint32_t raw) {
    int n = r.width;
    start();
    sim::Core &core = bench->core();
    core.set_status(static_cast<uint8_t>(rng() & 0x1F));
    action_records in;
    a &= mask_of(n);
    uint32_t object = place_object(r.object, n, a, in.kid[0]);
    uint32_t operand_address = 0;
    uint32_t b = place_operand(r.operand, n, raw, in.kid[1], operand_address);
    uint32_t copy = 0;
    if (r.copy == lies::access) {
      in.own.loc = {near_dst, 0};
      copy = kNear;
    } else if (r.copy == lies::banked) {
      in.own.loc = {far_dst, 0};
      copy = kFar;
    }
    int32_t op = n == 2   ? (r.sub ? I_SUB16A : I_cop16A)
                 : n == 3 ? (r.sub ? I_SUB24A : I_cop24A)
                          : (r.sub ? I_SUB32A : I_cop32A);
    pcodell_t *node = tree_node(op, tree_node(I_NOP), tree_node(I_NOP));
    node->data.expr.cop = cop;
    uint32_t expected = r.sub ? (a - b) & mask_of(n) : cop_result(cop, a, b, n);
    SCOPED_TRACE(std::string(r.text) + " cop " + std::to_string(cop) + " a=" + std::to_string(a) +
                 " b=" + std::to_string(b));
    action_records out = run_action(2, r.rule, node, in);
    if (!run(out.own.ilist))
      return false;
    EXPECT_EQ(r.object == lies::tblptr ? get_rom(kRom, n) : get_data(object, n), expected);
    if (copy) {
      EXPECT_EQ(get_data(copy, n), expected);
    }
    if (operand_address) {
      int bytes = r.operand == lies::zext16 ? 2 : r.operand == lies::zext8 ? 1 : n;
      EXPECT_EQ(get_data(operand_address, bytes), b & mask_of(bytes));
    }
    if (r.operand == lies::tblptr) {
      EXPECT_EQ(get_rom(kRom, n), b);
    }
    // Where the walks leave FSR0 and TBLPTR.
    uint32_t walked = 0;
    if (r.object == lies::fsr0 || r.object == lies::tblptr) {
      if (n == 2)
        walked = 0;
      else if (r.operand == lies::icnst && !copy)
        walked = s_constant_walk(r.sub, cop, raw, n);
      else
        walked = static_cast<uint32_t>(n);
    } else if (r.operand == lies::fsr0 || r.operand == lies::tblptr) {
      walked = r.object != lies::frame ? static_cast<uint32_t>(n) : r.sub ? 0 : 1;
    }
    bool fsr0 = r.object == lies::fsr0 || r.operand == lies::fsr0;
    bool rom = r.object == lies::tblptr || r.operand == lies::tblptr;
    EXPECT_EQ(core.fsr(0), kFsr0Data + (fsr0 ? walked : 0));
    EXPECT_EQ(core.tblptr(), kRom + (rom ? walked : 0));
    EXPECT_EQ(core.fsr(1), kScratch);
    EXPECT_EQ(core.fsr(2), kFrame);
    // The value of the expression: the object in RAM, or its frame slot.
    if (r.object == lies::access || r.object == lies::banked) {
      EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
    } else if (r.object == lies::frame) {
      EXPECT_EQ(out.own.loc.offset, 4);
    }
    return !HasFailure();
  }

  // Runs every rule numbered within [first, last].
  void sweep(int first, int last) {
    for (const compound_rule &r : s_rules()) {
      if (r.rule < first || r.rule > last)
        continue;
      for (uint32_t cop : r.cops)
        for (int round = 0; round < kRounds; round++)
          if (!run_once(r, cop, value(4), value(4)))
            return;
    }
  }
};

TEST_F(CompoundSimTest, EverySixteenBitRuleGivesCsValue) { sweep(2678, 2746); }

TEST_F(CompoundSimTest, EveryTwentyFourBitRuleGivesCsValue) { sweep(2750, 2807); }

TEST_F(CompoundSimTest, EveryThirtyTwoBitRuleGivesCsValue) { sweep(2808, 2871); }

TEST_F(CompoundSimTest, CarriesBorrowsAndWidenedBytesAtTheirEdges) {
  struct edge {
    int rule;
    uint32_t cop;
    uint32_t a, raw;
  };
  const edge cases[] = {
      {2684, B_ADD, 0x00FF, 1},      {2719, B_ADD, 0x0100, 1},
      {2705, B_AND, 0x1234, 0xFF},   {2706, B_ADD, 0x00FF, 0x1FF},
      {2706, B_ADD, 0xFF00, 0x100},  {2707, B_OR, 0x0000, 0x180},
      {2741, B_ADD, 0x0000, 0x101},  {2708, B_ADD, 0x0005, 0x80},
      {2742, B_ADD, 0x0005, 0xFF},   {2709, B_AND, 0xFFFF, 0x7F},
      {2709, B_OR, 0x0000, 0x80},    {2709, B_XOR, 0x1234, 0x80},
      {2710, B_ADD, 0x00FF, 0x0001}, {2736, B_ADD, 0x0000, 0x0001},
      {2711, B_XOR, 0x5AA5, 0xFFFF}, {2755, B_ADD, 0xFFFFFF, 1},
      {2785, B_ADD, 0, 1},           {2814, B_ADD, 0x00FFFFFF, 0x00010000},
      {2848, B_ADD, 0x01000000, 1},  {2818, B_ADD, 0x0000FFFF, 0xFFFF},
      {2819, B_ADD, 0xFFFFFFFF, 1},  {2832, B_ADD, 0xFFFFFFFF, 0x00000100},
      {2863, B_ADD, 0, 0x01000000},  {2841, B_XOR, 0x12345678, 0x80FF0001},
  };
  std::vector<compound_rule> rules = s_rules();
  for (const edge &e : cases) {
    for (const compound_rule &r : rules)
      if (r.rule == e.rule) {
        EXPECT_TRUE(run_once(r, e.cop, e.a, e.raw)) << e.rule;
      }
  }
}

TEST_F(CompoundSimTest, MultiplyAndDivideByConstantsGiveCsValue) {
  struct by_constant {
    int rule;
    int32_t op, leaf;
    uint32_t constant;
    int width;
    bool banked;
  };
  const by_constant cases[] = {
      {2747, I_MUL16AS, I_CNST16, 2, 2, true},    {2748, I_MUL16AS, I_CNST16, 4, 2, true},
      {2749, I_DIV16AU, I_CNST16, 256, 2, true},  {2872, I_MUL32AS, I_CNST32, 0xFFFFFFFF, 4, true},
      {2873, I_MUL32AU, I_CNST32, 256, 4, true},  {2874, I_DIV32AU, I_CNST32, 256, 4, true},
      {2875, I_DIV32AU, I_CNST32, 256, 4, false},
  };
  for (const by_constant &c : cases) {
    SCOPED_TRACE(c.rule);
    for (int round = 0; round < kRounds + 2; round++) {
      uint32_t x = (round == 0 ? 0 : round == 1 ? 0xFFFFFFFF : value(4)) & mask_of(c.width);
      start();
      bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
      action_records in;
      uint32_t address = place_object(c.banked ? lies::banked : lies::access, c.width, x, in.kid[0]);
      pcodell_t *node = tree_node(c.op, tree_node(I_NOP),
                                  c.leaf == I_CNST16 ? word_leaf(c.constant) : long_leaf(I_CNST32, c.constant));
      action_records out = run_action(2, c.rule, node, in);
      if (!run(out.own.ilist))
        return;
      bool divide = c.op == I_DIV16AU || c.op == I_DIV32AU;
      uint32_t expected = (divide ? x / c.constant : x * c.constant) & mask_of(c.width);
      EXPECT_EQ(get_data(address, c.width), expected) << x;
      EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
    }
  }
}

} // namespace
