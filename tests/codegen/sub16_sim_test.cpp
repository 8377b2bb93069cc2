// The 16-bit subtraction actions run on the simulator: every rule of the
// family with random operands of its classes (data memory, the product
// registers, the frame, FSR0, TBLPTR, a byte in W with a zero high byte or
// with the carry as bit 8, integer and address constants, the constant 1,
// pushed operands and values computed into the target), into targets in
// access and banked RAM, in the frame, in place, and in the pointer
// register an operand is read through. The target must hold the C value
// modulo 65536, the operands must stay as they were, FSR0 and TBLPTR must
// end where the rule leaves them and a pushed operand must be popped.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_sub16.h"

namespace {

constexpr uint32_t kNearOther = 0xF80; // a second access word
constexpr uint32_t kFarOther = 0x1A0;  // a second banked word, bank 1

// Where a target of a run lies.
enum class target { home, in_place, fsr0l, tblptrl };

const char *target_name(target t) {
  static const char *const names[] = {"home", "in place", "FSR0L", "TBLPTRL"};
  return names[static_cast<int>(t)];
}

// The class of a side of a rule, as the runs place its value.
enum class c16 { access, prod, banked, frame, fsr0, tblptr, gcnst, icnst, one, ones, marg, wze, wc, low };

c16 s_class(const c16_side &side) {
  switch (side.form) {
  case c16_form::special:
    return c16::prod;
  case c16_form::literal:
    return c16::icnst;
  case c16_form::one:
    return c16::one;
  case c16_form::ones:
    return c16::ones;
  case c16_form::zero_ext:
    return c16::wze;
  case c16_form::carry:
    return c16::wc;
  case c16_form::plain:
    break;
  }
  switch (side.place) {
  case okr_place::access:
    return c16::access;
  case okr_place::banked:
    return c16::banked;
  case okr_place::frame:
    return c16::frame;
  case okr_place::fsr0:
    return c16::fsr0;
  case okr_place::tblptr:
    return c16::tblptr;
  case okr_place::constant:
    return c16::gcnst;
  case okr_place::pushed:
    return c16::marg;
  default:
    return c16::low;
  }
}

// The classes of a rule's result and operands.
struct sub16_classes {
  c16 result, left, right;
};

sub16_classes s_classes(const sub16_row &row) {
  return {s_class(row.result), s_class(row.left), s_class(row.right)};
}

bool in_file(c16 c) { return c == c16::access || c == c16::banked || c == c16::prod; }

class Sub16SimTest : public ActionSimTest {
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
    c16 cls = c16::access;
    uint32_t value = 0;
    uint32_t address = 0;
    attrib_record record{};
  };

  // The targets a rule is run with.
  static std::vector<target> targets(const sub16_rule &row, const sub16_classes &c) {
    std::vector<target> all = {target::home};
    if (row.shape == s16_shape::in_target)
      return all;
    if (row.in_place)
      all.push_back(target::in_place);
    if (c.result != c16::frame && row.guard)
      all.push_back(target::fsr0l);
    if (c.result != c16::frame && (c.left == c16::tblptr || c.right == c16::tblptr))
      all.push_back(target::tblptrl);
    return all;
  }

  // A value of an operand of class `cls`.
  uint32_t operand_value(c16 cls) {
    if (cls == c16::one)
      return 1;
    if (cls == c16::wze)
      return value(1);
    if (cls == c16::wc)
      return value(1) | (rng() & 0x100);
    return value(2);
  }

  // Places the operand of class `cls` (`nth` of a pair) with the
  // value v; a frame operand at index k, a computed one at the target.
  placed place(c16 cls, int nth, uint32_t v, int32_t k, uint32_t home_address, const attrib_record &home,
               bool computed) {
    placed p{cls, v};
    sim::Core &core = bench->core();
    if (computed) {
      p.record.loc = home.loc;
      put_data(home_address, 2, v);
      return p;
    }
    switch (cls) {
    case c16::access:
      p.record.loc = {nth ? near_other : near_src, 0};
      p.address = nth ? kNearOther : kNearSrc;
      break;
    case c16::banked:
      p.record.loc = {nth ? far_other : far_src, 0};
      p.address = nth ? kFarOther : kFarSrc;
      break;
    case c16::prod:
      p.record.loc = {PRODLsym, 0};
      put_data(sim::kPRODL, 2, v);
      break;
    case c16::frame:
      p.record.loc = {nullptr, k};
      p.address = kFrame + k;
      break;
    case c16::fsr0:
      p.address = kFsr0Data;
      break;
    case c16::tblptr:
      for (int i = 0; i < 2; i++)
        core.write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
      break;
    case c16::marg:
      // Pushed low byte first: FSR1 just past it.
      put_data(kScratch, 2, v);
      core.set_fsr(1, kScratch + 2);
      break;
    case c16::wze:
      core.set_w(static_cast<uint8_t>(v));
      break;
    case c16::wc:
      core.set_w(static_cast<uint8_t>(v));
      core.set_status(static_cast<uint8_t>((core.status() & ~sim::kC) | (v >> 8)));
      break;
    case c16::gcnst:
      if (rng() & 1) {
        // An address: a banked variable's plus an offset.
        int32_t offset = static_cast<int32_t>(rng() % 16);
        p.record.gcnst.type = RELOC_CONST;
        p.record.gcnst.value.sym = far_src;
        p.record.gcnst.offset = offset;
        p.value = kFarSrc + static_cast<uint32_t>(offset);
      } else {
        p.record.gcnst.type = INT_CONST;
        p.record.gcnst.value = gcnst_int(static_cast<int32_t>(v));
      }
      break;
    default: // the constant 1, a leaf of the pattern
      break;
    }
    if (p.address)
      put_data(p.address, 2, v);
    return p;
  }

  // One run of the rule into the target; false after a failure. `fixed`
  // gives the operands' values when not null.
  bool run_once(const sub16_rule &row, const sub16_classes &c, target where, const uint32_t *fixed = nullptr) {
    start();
    sim::Core &core = bench->core();
    core.set_status(static_cast<uint8_t>(rng() & sim::kC));
    int32_t kt = static_cast<int32_t>(rng() % 10);
    int32_t ks[2] = {kt + 2 + static_cast<int32_t>(rng() % 8), 0};
    ks[1] = ks[0] + 2 + static_cast<int32_t>(rng() % 8);
    action_records in;
    uint32_t address = 0;
    switch (where) {
    case target::home:
      if (c.result == c16::access) {
        in.own.loc = {near_dst, 0};
        address = kNear;
      } else if (c.result == c16::banked) {
        in.own.loc = {far_dst, 0};
        address = kFar;
      } else {
        in.own.loc = {nullptr, kt};
        address = kFrame + kt;
      }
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
    bool computed[2] = {row.shape == s16_shape::in_target && c.left != c16::gcnst,
                        row.shape == s16_shape::in_target && c.right != c16::gcnst && c.right != c16::one};
    uint32_t values[2] = {fixed ? fixed[0] : operand_value(c.left), fixed ? fixed[1] : operand_value(c.right)};
    placed ops[2];
    int kid = 0;
    for (int side = 0; side < 2; side++) {
      c16 cls = side ? c.right : c.left;
      int nth = side == 1 && cls == c.left ? 1 : 0;
      ops[side] = place(cls, nth, values[side], ks[side], address, in.own, computed[side]);
      if (cls != c16::one)
        in.kid[kid++] = ops[side].record;
    }
    const placed *target_operand = nullptr;
    if (where == target::in_place) {
      target_operand = &ops[row.shape == s16_shape::carry_minuend ? 1 : 0];
      in.own.loc = target_operand->record.loc;
      address = target_operand->address ? target_operand->address : static_cast<uint32_t>(sim::kPRODL);
    }
    pcodell_t *leaf = nullptr;
    if (c.right == c16::one) {
      leaf = tree_node(I_CNST16);
      leaf->data.expr.cnst.value.type = CONST_UINT;
      leaf->data.expr.cnst.value.value.word = 1;
    }
    pcodell_t *node = tree_node(I_SUB16, tree_node(I_NOP), leaf ? leaf : tree_node(I_NOP));
    for (int side = 0; side < 2; side++)
      values[side] = ops[side].value;
    uint32_t expected = (values[0] - values[1]) & 0xFFFF;
    SCOPED_TRACE("rule " + std::to_string(row.rule) + " " + row.text + " into " + target_name(where) +
                 " a=" + std::to_string(values[0]) + " b=" + std::to_string(values[1]) +
                 " kt=" + std::to_string(kt) + " k=" + std::to_string(ks[0]) + "," + std::to_string(ks[1]));
    action_records out = run_action(2, row.rule, node, in);
    if (!run(out.own.ilist))
      return false;
    if (where == target::fsr0l) {
      EXPECT_EQ(core.fsr(0), expected & 0x0FFF);
    } else if (where == target::tblptrl) {
      EXPECT_EQ(core.tblptr(), expected);
    } else {
      EXPECT_EQ(get_data(address, 2), expected);
    }
    // The operands in data memory are unchanged unless one is the target.
    for (const placed &p : ops) {
      if (p.address && &p != target_operand) {
        EXPECT_EQ(get_data(p.address, 2), p.value);
      }
    }
    // FSR0 and TBLPTR end two bytes past their operand when the other
    // operand is in data memory and the result goes to memory; they are
    // back where they started otherwise.
    c16 other_of_pointer = c.left == c16::fsr0 || c.left == c16::tblptr ? c.right : c.left;
    uint32_t advance = c.result != c16::frame && in_file(other_of_pointer) && other_of_pointer != c16::prod ? 2
                                                                                                            : 0;
    if (where != target::fsr0l) {
      EXPECT_EQ(core.fsr(0), kFsr0Data + (c.left == c16::fsr0 || c.right == c16::fsr0 ? advance : 0));
    }
    if (where != target::tblptrl) {
      EXPECT_EQ(core.tblptr(), kRom + (c.left == c16::tblptr || c.right == c16::tblptr ? advance : 0));
    }
    EXPECT_EQ(core.fsr(1), kScratch);
    EXPECT_EQ(core.fsr(2), kFrame);
    return !HasFailure();
  }

  // Runs every rule of [first, last] with each target; false after a failure.
  bool sweep(int first, int last) {
    for (int rule = first; rule <= last; rule++) {
      const sub16_rule &row = *sub16_row_of(rule);
      const sub16_classes c = s_classes(row);
      for (target where : targets(row, c))
        for (int round = 0; round < kRounds; round++)
          if (!run_once(row, c, where))
            return false;
    }
    return true;
  }
};

TEST_F(Sub16SimTest, EveryRuleIntoMemoryGivesCsValue) {
  EXPECT_TRUE(sweep(1014, 1053));
  EXPECT_TRUE(sweep(1130, 1169));
}

TEST_F(Sub16SimTest, EveryRuleIntoAStackSlotGivesCsValue) { EXPECT_TRUE(sweep(1054, 1129)); }

TEST_F(Sub16SimTest, TheBorrowCasesGiveTheirValues) {
  struct value_case {
    int rule;
    uint32_t left, right;
  };
  // 0x0100 - 1; a pushed 0x0101 minus 2; 3 pushed against W = 5 both
  // ways; W = 0xFF with the carry set as the subtrahend.
  const value_case cases[] = {{1049, 0x0100, 1},     {1145, 0x0100, 1},     {1114, 0x0101, 2},
                              {1117, 0x0003, 0x05},  {1118, 0x05, 0x0003},  {1148, 0x0300, 0x1FF},
                              {1072, 0x0300, 0x1FF}, {1073, 0x1FF, 0x0100}, {1119, 0x0000, 0x1FF}};
  for (const value_case &v : cases) {
    const sub16_rule &row = *sub16_row_of(v.rule);
    const sub16_classes c = s_classes(row);
    uint32_t fixed[2] = {v.left, v.right};
    for (target where : targets(row, c))
      EXPECT_TRUE(run_once(row, c, where, fixed));
  }
}

TEST_F(Sub16SimTest, APushedProductMinusAProductInProdGivesCsValue) {
  // Rule 1108: kid 0 pushes a * b, kid 1 leaves c * d in PROD.
  for (int round = 0; round < kRounds; round++) {
    start();
    uint32_t a = value(1), b = value(1), c = value(1), d = value(1);
    action_records in;
    in.own.loc = {nullptr, 6};
    in.kid[0].ilist = product_code(a, b, true);
    in.kid[1].loc = {PRODLsym, 0};
    in.kid[1].ilist = product_code(c, d, false);
    SCOPED_TRACE(std::to_string(a) + "*" + std::to_string(b) + " - " + std::to_string(c) + "*" +
                 std::to_string(d));
    if (!run(run_action(2, 1108, tree_node(I_SUB16, tree_node(I_NOP), tree_node(I_NOP)), in).own.ilist))
      return;
    EXPECT_EQ(get_data(kFrame + 6, 2), (a * b - c * d) & 0xFFFF);
    EXPECT_EQ(bench->core().fsr(1), kScratch);
    if (HasFailure())
      return;
  }
}

} // namespace
