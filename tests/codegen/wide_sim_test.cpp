// The 24- and 32-bit add, logic and subtraction actions, the masked low
// byte and the 32-bit products and quotients with constants, run on the
// simulator: every rule of the family with each sub-operator it serves and
// random operands of its classes (access and banked RAM, special
// registers, FSR0, TBLPTR, constants, values computed into the target and
// temporaries), into targets in access and banked RAM, in place, and for a
// 24-bit value read through TBLPTR into TBLPTR itself. The target must hold
// the C value modulo 2^24 or 2^32, the other operands must stay as they
// were, and FSR0 and TBLPTR must end where the rule leaves them.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "front/const.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_wide.h"

namespace {

constexpr uint32_t kNearOther = 0xF80;     // a second access operand
constexpr uint32_t kFarOther = 0x1A0;      // a second banked operand, bank 1
constexpr uint32_t kSpecial = 0xF90;       // a special-register value (s32ram8)
constexpr uint32_t kTblptrMask = 0x3FFFFF; // TBLPTR holds 22 bits

// Where the target of a run lies.
// (in_left: x = x op y; in_right: y = x op y).
enum class target { home, in_left, in_right, tblptrl };

const char *target_name(target t) {
  static const char *const names[] = {"home", "left operand", "right operand", "TBLPTRL"};
  return names[static_cast<int>(t)];
}

// The class names of a row's text "result: OP(left,right)".
struct row_classes {
  std::string result, left, right;
};

row_classes classes_of(const wide_rule &row) {
  std::string text = row.text;
  size_t open = text.rfind('('), comma = text.find(',', open), close = text.find(')', comma);
  return {text.substr(0, text.find(':')), text.substr(open + 1, comma - open - 1),
          text.substr(comma + 1, close - comma - 1)};
}

class WideSimTest : public ActionSimTest {
protected:
  void SetUp() override {
    ActionSimTest::SetUp();
    near_other = make_variable("no", NEAR_RANGE);
    far_other = make_variable("fo", FAR_RANGE);
    special = make_variable("sp", NEAR_RANGE);
    bench->symbols().data["no"] = kNearOther;
    bench->symbols().data["fo"] = kFarOther;
    bench->symbols().data["sp"] = kSpecial;
  }
  symbol_t *near_other = nullptr, *far_other = nullptr, *special = nullptr;

  // One operand of a run: the value, where it lies in data memory (0:
  // elsewhere) and the record that describes it.
  struct placed {
    uint32_t value = 0;
    uint32_t address = 0;
    attrib_record record{};
  };

  // Places an operand of class `cls` (`nth` of the pair) holding v.
  placed place(const std::string &cls, int nth, int width, uint32_t v) {
    placed p{v & mask_of(width)};
    if (cls == "icnst") {
      // The constant word holds more than the value's bytes.
      p.record.icnst = static_cast<int32_t>(v);
      return p;
    }
    if (cls.find("fsr0") != std::string::npos) {
      p.address = kFsr0Data;
    } else if (cls.find("tblptr") != std::string::npos) {
      for (int i = 0; i < width; i++)
        bench->core().write_program_byte(kRom + i, static_cast<uint8_t>(v >> (8 * i)));
      return p;
    } else if (cls == "s32ram8") {
      p.record.loc = {special, 0};
      p.address = kSpecial;
    } else if (cls == "tmp32") {
      p.record.loc = {far_other, 0};
      p.address = kFarOther;
    } else if (cls.find("ram16") != std::string::npos) {
      p.record.loc = {nth ? far_other : far_src, 0};
      p.address = nth ? kFarOther : kFarSrc;
    } else {
      p.record.loc = {nth ? near_other : near_src, 0};
      p.address = nth ? kNearOther : kNearSrc;
    }
    put_data(p.address, width, v);
    return p;
  }

  // The targets of a row.
  static std::vector<target> targets(const wide_rule &row, const row_classes &c, int width) {
    if (row.recipe == w_recipe::accumulate || row.recipe == w_recipe::in_place)
      return {target::home};
    std::vector<target> all = {target::home};
    // In place where an operand lies where the target would.
    auto same = [&](const w_side &side) { return side.place == row.target && side.form == w_form::plain; };
    if (same(row.first))
      all.push_back(target::in_left);
    if (same(row.second))
      all.push_back(target::in_right);
    if (width == 3 && (c.left == "rv24tblptr" || c.right == "rv24tblptr"))
      all.push_back(target::tblptrl);
    return all;
  }

  // One run of the rule with sub-operator cop into the target; false after
  // a failure.
  bool run_once(const wide_rule &row, uint32_t cop, target where, const uint32_t *fixed = nullptr) {
    row_classes c = classes_of(row);
    bool sub = c.result != "wreg" && std::string(row.text).find("I_SUB") != std::string::npos;
    int width = std::string(row.text).find("24") != std::string::npos ? 3 : 4;
    start();
    sim::Core &core = bench->core();
    core.set_status(static_cast<uint8_t>(rng() & 0x1F));
    uint32_t values[2] = {fixed ? fixed[0] : value(4), fixed ? fixed[1] : value(4)};
    action_records in;
    uint32_t address = 0;
    if (row.target == okr_place::banked) {
      in.own.loc = {far_dst, 0};
      address = kFar;
    } else {
      in.own.loc = {near_dst, 0};
      address = kNear;
    }
    if (where == target::tblptrl)
      in.own.loc = {TBLPTRLsym, 0};
    placed ops[2];
    for (int side = 0; side < 2; side++) {
      std::string cls = side ? c.right : c.left;
      const w_side &pass = side ? row.second : row.first;
      if (pass.form == w_form::target) {
        // Computed into the target by the kid.
        ops[side].value = values[side] & mask_of(width);
        ops[side].record.loc = in.own.loc;
        put_data(address, width, values[side]);
      } else {
        ops[side] = place(cls, side == 1 && cls == c.left ? 1 : 0, width, values[side]);
      }
      in.kid[side] = ops[side].record;
    }
    const placed *target_operand = nullptr;
    if (where == target::in_left || where == target::in_right) {
      target_operand = &ops[where == target::in_left ? 0 : 1];
      in.own.loc = target_operand->record.loc;
      address = target_operand->address;
    }
    if (row.recipe == w_recipe::accumulate)
      address = ops[row.first.form == w_form::temporary ? 0 : 1].address;
    pcodell_t *node = tree_node(sub ? (width == 3 ? I_SUB24 : I_SUB32) : (width == 3 ? I_cop24 : I_cop32),
                                tree_node(I_NOP), tree_node(I_NOP));
    node->data.expr.cop = cop;
    uint32_t a = ops[0].value, b = ops[1].value;
    uint32_t expected = sub ? (a - b) & mask_of(width) : cop_result(cop, a, b, width);
    SCOPED_TRACE(std::string(row.text) + " cop " + std::to_string(cop) + " into " + target_name(where) +
                 " a=" + std::to_string(a) + " b=" + std::to_string(b));
    action_records out = run_action(2, row.rule, node, in);
    if (!run(out.own.ilist))
      return false;
    if (where == target::tblptrl) {
      EXPECT_EQ(core.tblptr(), expected & kTblptrMask);
    } else {
      EXPECT_EQ(get_data(address, width), expected);
    }
    if (row.recipe == w_recipe::accumulate) {
      const placed &temp = ops[row.first.form == w_form::temporary ? 0 : 1];
      EXPECT_EQ(out.own.loc.sym, temp.record.loc.sym);
    }
    for (const placed &p : ops)
      if (p.address && &p != target_operand && p.address != address) {
        EXPECT_EQ(get_data(p.address, width), p.value);
      }
    // The walks leave FSR0 and TBLPTR just past the value, but the
    // constant on a program-memory value leaves TBLPTR on its last byte.
    bool fsr0 = row.first.place == okr_place::fsr0 || row.second.place == okr_place::fsr0;
    bool rom = row.first.place == okr_place::tblptr || row.second.place == okr_place::tblptr;
    EXPECT_EQ(core.fsr(0), kFsr0Data + (fsr0 ? width : 0));
    if (where != target::tblptrl) {
      uint32_t rom_end = row.recipe == w_recipe::rom_constant ? width - 1 : width;
      EXPECT_EQ(core.tblptr(), kRom + (rom ? rom_end : 0));
    }
    EXPECT_EQ(core.fsr(1), kScratch);
    EXPECT_EQ(core.fsr(2), kFrame);
    return !HasFailure();
  }

  // Runs every row of [first, last] with each sub-operator and target.
  bool sweep(int first, int last) {
    for (int rule = first; rule <= last; rule++) {
      const wide_rule *row = wide_row_of(rule);
      if (!row || row->recipe == w_recipe::masked_low)
        continue;
      int width = std::string(row->text).find("24") != std::string::npos ? 3 : 4;
      bool sub = std::string(row->text).find("I_SUB") != std::string::npos;
      std::vector<uint32_t> cops = sub ? std::vector<uint32_t>{B_ADD}
                                       : std::vector<uint32_t>{B_ADD, B_AND, B_OR, B_XOR};
      for (uint32_t cop : cops)
        for (target where : targets(*row, classes_of(*row), width))
          for (int round = 0; round < kRounds; round++)
            if (!run_once(*row, cop, where))
              return false;
    }
    return true;
  }
};

TEST_F(WideSimTest, Every24BitRuleGivesCsValue) { EXPECT_TRUE(sweep(1261, 1314)); }

TEST_F(WideSimTest, Every32BitRuleGivesCsValue) { EXPECT_TRUE(sweep(1343, 1418)); }

TEST_F(WideSimTest, CarriesAndBorrowsRunThroughEveryByte) {
  struct value_case {
    int rule;
    uint32_t cop;
    uint32_t left, right;
  };
  const value_case cases[] = {
      {1261, B_ADD, 0xFFFFFF, 1},
      {1289, B_ADD, 0, 1},
      {1343, B_ADD, 0xFFFFFFFF, 1},
      {1385, B_ADD, 0x01000000, 1},
      {1380, B_ADD, 0x00FFFFFF, 0x00010000},
      {1381, B_ADD, 0xFFFF0000, 0x00010000},
      {1417, B_ADD, 0x00000000, 1},
      {1418, B_ADD, 0x12340000, 0x00010001},
      {1313, B_ADD, 0x000100, 0x000100},
      {1286, B_ADD, 0xFFFF00, 0xFF000100},
      {1380, B_AND, 0x12345678, 0xFFFF00FF},
      {1383, B_XOR, 0x12345678, 0x80FF0001},
      {1384, B_ADD, 0x00FFFFFF, 0x00000001},
  };
  for (const value_case &v : cases) {
    const wide_rule &row = *wide_row_of(v.rule);
    uint32_t fixed[2] = {v.left, v.right};
    if (row.first.place == okr_place::constant)
      std::swap(fixed[0], fixed[1]);
    EXPECT_TRUE(run_once(row, v.cop, target::home, fixed)) << v.rule;
  }
}

TEST_F(WideSimTest, TheMaskedLowByteIsXsLowByte) {
  for (int rule : {1354, 1355}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t x = value(4);
      action_records in;
      source(rule == 1354 ? move_side{okr_place::access} : move_side{okr_place::banked}, 4, x, 0, in.kid[0]);
      pcodell_t *and_node = tree_node(I_cop32, tree_node(I_NOP), tree_node(I_CNST32));
      and_node->data.expr.cop = B_AND;
      RIGHT_CHILD(and_node)->data.expr.cnst.value.value.word = value(4) | 0xFF;
      if (!run(run_action(2, rule, tree_node(I_C32TO8, and_node), in).own.ilist))
        return;
      EXPECT_EQ(bench->core().w(), x & 0xFF) << rule;
    }
  }
}

TEST_F(WideSimTest, LongProductsAndQuotientsByConstantsGiveCsValue) {
  struct long_rule {
    int rule;
    int32_t op;
    uint32_t constant;
    bool constant_left;
    move_side target;
    bool in_place; // the operand is computed in the target, or is the target
  };
  const long_rule rules[] = {
      {1419, I_MUL32S, 0xFFFFFFFF, true, move_side{okr_place::banked}, false},
      {1420, I_MUL32U, 256, false, move_side{okr_place::banked}, true},
      {1421, I_DIV32U, 256, false, move_side{okr_place::banked}, false},
      {1421, I_DIV32U, 256, false, move_side{okr_place::banked}, true},
      {1422, I_DIV32U, 256, false, move_side{okr_place::access}, false},
      {1422, I_DIV32U, 256, false, move_side{okr_place::access}, true},
  };
  for (const long_rule &r : rules) {
    SCOPED_TRACE(std::to_string(r.rule) + (r.in_place ? " in place" : ""));
    for (int round = 0; round < kRounds + 2; round++) {
      uint32_t x = round == 0 ? 0 : round == 1 ? 0xFFFFFFFF : value(4);
      start();
      bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
      action_records in;
      uint32_t address = destination(r.target, 0, in.own);
      if (r.in_place) {
        in.kid[0].loc = in.own.loc;
        put_data(address, 4, x);
      } else {
        source(r.target, 4, x, 0, in.kid[0]);
      }
      pcodell_t *leaf = tree_node(I_CNST32);
      leaf->data.expr.cnst.value.value.word = r.constant;
      pcodell_t *node = r.constant_left ? tree_node(r.op, leaf, tree_node(I_NOP))
                                        : tree_node(r.op, tree_node(I_NOP), leaf);
      if (!run(run_action(2, r.rule, node, in).own.ilist))
        return;
      uint32_t expected = r.op == I_MUL32S ? 0u - x : r.op == I_MUL32U ? x * 256 : x / 256;
      EXPECT_EQ(get_data(address, 4), expected) << x;
      if (HasFailure())
        return;
    }
  }
}

} // namespace
