// The pass-2 actions of the 8-bit add, and, or, exclusive or and
// subtraction: their listings for the general rules, the identities, the
// one-instruction forms and the constant subtraction forms, the checks of a
// rule chosen for the wrong constant, and the simulator sweeping every byte
// pair through each general rule and every byte through each constant
// rule, compared with C's 8-bit arithmetic.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"

namespace {

using lines = std::vector<std::string>;

// An I_cop8 node of the sub-operator with `constant` on the right (or the
// left) and an operand leaf on the other side.
pcodell_t *cop_node(uint32_t cop, uint32_t constant, bool constant_left = false) {
  pcodell_t *node = constant_left ? tree_node(I_cop8, byte_leaf(constant), tree_node(I_NOP))
                                  : tree_node(I_cop8, tree_node(I_NOP), byte_leaf(constant));
  node->data.expr.cop = cop;
  return node;
}

// An I_SUB8 node with `constant` on the right (or the left).
pcodell_t *sub_node(uint32_t constant, bool constant_left = false) {
  return constant_left ? tree_node(I_SUB8, byte_leaf(constant), tree_node(I_NOP))
                       : tree_node(I_SUB8, tree_node(I_NOP), byte_leaf(constant));
}

class Arith8ActionsTest : public ActionTest {
protected:
  // The code of the rule with kid records `kid0` and `kid1`.
  lines code(int rule, pcodell_t *node, attrib_record kid0, attrib_record kid1 = {}) {
    action_records in;
    in.kid[0] = kid0;
    in.kid[1] = kid1;
    return code_lines(run_action(2, rule, node, in).own.ilist);
  }
  static attrib_record with_code(attrib_record r, int mark) {
    r.ilist = objInst(ikr_MOVLW(mark), 1, "t.c");
    return r;
  }
};

TEST_F(Arith8ActionsTest, GeneralRulesCombineTheOperandIntoWAfterItsCode) {
  // W's code: a fresh list for each use.
  auto w = [] { return with_code({}, 1); };
  // The W operand's code comes last, whichever side it is on.
  EXPECT_EQ(code(469, cop_node(B_ADD, 0), w(), with_code(at_loc(f, 0), 2)),
            (lines{"movlw 2", "movlw 1", "movlb high( f )", "addwf f, 0, 1"}));
  EXPECT_EQ(code(468, cop_node(B_XOR, 0), with_code(at_loc(n, 1), 2), w()),
            (lines{"movlw 2", "movlw 1", "xorwf n + 1, 0, 0"}));
  EXPECT_EQ(code(471, cop_node(B_OR, 0), w(), at_loc(nullptr, 5)), (lines{"movlw 1", "iorwf 5, 0, 0"}));
  attrib_record c{};
  c.icnst = 0x1F0;
  EXPECT_EQ(code(474, cop_node(B_AND, 0), c, w()), (lines{"movlw 1", "andlw 240"}));
}

TEST_F(Arith8ActionsTest, IdentitiesEmitNothingAndYieldTheOperand) {
  attrib_record x = with_code(at_loc(f, 2), 7);
  // x & 0xFF, x | 0, x ^ 0, x + 0 on a banked byte: the parent addresses x itself.
  for (auto [rule, node] :
       {std::pair{481, cop_node(B_AND, 0xFF)}, std::pair{496, cop_node(B_OR, 0, true)},
        std::pair{519, cop_node(B_XOR, 0)}, std::pair{555, cop_node(B_ADD, 0)}, std::pair{590, sub_node(0)}}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = x;
    action_records out = run_action(2, rule, node, in);
    EXPECT_EQ(out.own.ilist, x.ilist);
    EXPECT_EQ(out.own.loc.sym, f);
    EXPECT_EQ(out.own.loc.offset, 2);
  }
  action_records in;
  in.kid[0] = at_loc(nullptr, 9);
  EXPECT_EQ(run_action(2, 497, cop_node(B_OR, 0), in).own.loc.offset, 9);
  EXPECT_EQ(run_action(2, 591, sub_node(0), in).own.loc.offset, 9);
  // x & 0 and x | 0xFF give the constant after x's code.
  in.kid[0] = x;
  action_records out = run_action(2, 489, cop_node(B_OR, 0xFF), in);
  EXPECT_EQ(out.own.icnst, 0xFF);
  EXPECT_EQ(out.own.ilist, x.ilist);
  EXPECT_EQ(run_action(2, 476, cop_node(B_AND, 0, true), in).own.icnst, 0);
}

TEST_F(Arith8ActionsTest, OneInstructionFormsReachTheOperandByItsClass) {
  EXPECT_EQ(code(508, cop_node(B_XOR, 0xFF, true), at_loc(f, 0)), (lines{"movlb high( f )", "comf f, 0, 1"}));
  EXPECT_EQ(code(549, cop_node(B_ADD, 0xFF), {}), (lines{"tblrd", "decf TABLAT, 0, 0"}));
  EXPECT_EQ(code(535, cop_node(B_ADD, 1), {}), (lines{"incf INDF0, 0, 0"}));
  EXPECT_EQ(code(533, cop_node(B_ADD, 1), at_loc(nullptr, 3)), (lines{"incf 3, 0, 0"}));
  EXPECT_EQ(code(503, cop_node(B_XOR, 0xFF), at_loc(PRODLsym, 0)), (lines{"comf PRODL, 0, 0"}));
}

TEST_F(Arith8ActionsTest, SubtractionsPickTheirFormByOperandOrderAndConstant) {
  // W's code: a fresh list for each use.
  auto w = [] { return with_code({}, 1); };
  // 5 - x: the constant loaded into W by its own code, then W - x without borrow.
  EXPECT_EQ(code(563, tree_node(I_SUB8), with_code({}, 5), at_loc(n, 0)),
            (lines{"movlw 5", "bsf STATUS, 0, 0", "subfwb n, 0, 0"}));
  EXPECT_EQ(code(565, tree_node(I_SUB8), w(), at_loc(f, 0)),
            (lines{"movlw 1", "movlb high( f )", "bsf STATUS, 0, 0", "subfwb f, 0, 1"}));
  EXPECT_EQ(code(567, tree_node(I_SUB8), w(), at_loc(nullptr, 4)),
            (lines{"movlw 1", "bsf STATUS, 0, 0", "subfwb 4, 0, 0"}));
  EXPECT_EQ(code(568, tree_node(I_SUB8), at_loc(nullptr, 4), w()), (lines{"movlw 1", "subwf 4, 0, 0"}));
  // x - 3 with x in W.
  attrib_record three{};
  three.icnst = 3;
  EXPECT_EQ(code(569, tree_node(I_SUB8), w(), three), (lines{"movlw 1", "addlw 253"}));
  EXPECT_EQ(code(572, sub_node(1), at_loc(f, 0)), (lines{"movlb high( f )", "decf f, 0, 1"}));
  EXPECT_EQ(code(578, sub_node(0xFF), at_loc(n, 0)), (lines{"incf n, 0, 0"}));
  EXPECT_EQ(code(579, sub_node(0xFF, true), at_loc(n, 0)), (lines{"incf n, 0, 0", "negf WREG, 0"}));
  EXPECT_EQ(code(581, sub_node(0xFF, true), at_loc(f, 0)),
            (lines{"movlb high( f )", "incf f, 0, 1", "negf WREG, 0"}));
  EXPECT_EQ(code(587, sub_node(0xFF, true), {}), (lines{"tblrd", "incf TABLAT, 0, 0", "negf WREG, 0"}));
}

TEST_F(Arith8ActionsTest, TheLabellerPicksTheIdentitiesAndTheShortFormsForTheirConstants) {
  struct pick {
    pcodell_t *tree;
    const char *nt;
    int rule;
  };
  auto cop = [&](uint32_t op, pcodell_t *left, pcodell_t *right) {
    pcodell_t *node = tree_node(I_cop8, left, right);
    node->data.expr.cop = op;
    return node;
  };
  const std::vector<pick> picks = {
      // x & 0xFF, x | 0, x ^ 0, x + 0 and x - 0 are x itself.
      {cop(B_AND, banked_byte(f), byte_leaf(0xFF)), "v8ram16", 481},
      {cop(B_OR, byte_leaf(0), banked_byte(f)), "v8ram16", 496},
      {cop(B_XOR, banked_byte(f), byte_leaf(0)), "v8ram16", 519},
      {cop(B_ADD, banked_byte(f), byte_leaf(0)), "v8ram16", 555},
      {tree_node(I_SUB8, banked_byte(f), byte_leaf(0)), "v8ram16", 590},
      // 0xFF ^ x, x - 1, 0xFF - x: one or two instructions into W.
      {cop(B_XOR, byte_leaf(0xFF), banked_byte(f)), "wreg_Z", 508},
      {tree_node(I_SUB8, banked_byte(f), byte_leaf(1)), "wreg_Z", 572},
      {tree_node(I_SUB8, byte_leaf(0xFF), banked_byte(f)), "wreg_Z", 581},
      // 5 - x: 5 loaded into W, then W - x; x + 2: the general rule.
      {tree_node(I_SUB8, byte_leaf(5), banked_byte(f)), "wreg_Z", 565},
      {cop(B_ADD, banked_byte(f), byte_leaf(2)), "wreg_Z", 470},
      // x & 0: no rule folds it; the general rules compute it.
      {cop(B_AND, banked_byte(f), byte_leaf(0)), "wreg_Z", 470},
  };
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
    EXPECT_EQ(chosen(p.tree, p.nt), p.rule);
    pcodellFreeTree(p.tree);
  }
}

TEST_F(Arith8ActionsTest, ChecksStopARuleChosenForAnotherConstant) {
  action_records in;
  in.kid[0] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 577, sub_node(0xFE, true), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 553, cop_node(B_ADD, 5), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 553, cop_node(B_OR, 0), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 529, cop_node(B_ADD, 2), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 571, sub_node(2), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 467, cop_node(7, 0), in), "Internal compiler error");
}

// ------------------------------------------------------------ simulator

// A general rule: the operand class in memory and which kid it is (the
// other kid being W).
struct general_case {
  int rule;
  move_side where;
  int memory_kid;
};

class Arith8SimTest : public ActionSimTest {
protected:
  // Every pair (a, b) through the loaded code: the left operand a and the
  // right b, W holding the one that the rule takes in W.
  void sweep_pairs(const general_case &c, const std::function<uint32_t(uint32_t, uint32_t)> &result,
                   uint32_t address) {
    for (uint32_t a = 0; a < 256; a++) {
      for (uint32_t b = 0; b < 256; b++) {
        uint32_t in_memory = c.memory_kid == 0 ? a : b;
        put_byte(c.where, address, in_memory);
        bench->core().set_w(static_cast<uint8_t>(c.memory_kid == 0 ? b : a));
        bench->core().set_bsr(static_cast<uint8_t>(a & 0xF));
        bench->core().set_status(static_cast<uint8_t>(b & sim::kC));
        if (!rerun())
          return;
        uint32_t expected = result(a, b);
        if (bench->core().w() != expected || bench->core().flag(sim::kZ) != (expected == 0) ||
            bench->core().peek(address) != in_memory) {
          ADD_FAILURE() << "rule " << c.rule << ": " << a << ", " << b << " gives " << int(bench->core().w());
          return;
        }
      }
    }
  }
};

const std::vector<general_case> &general_cop8() {
  static const std::vector<general_case> all = {
      {467, move_side{okr_place::access}, 1}, {468, move_side{okr_place::access}, 0},
      {469, move_side{okr_place::banked}, 1}, {470, move_side{okr_place::banked}, 0},
      {471, move_side{okr_place::frame}, 1},  {472, move_side{okr_place::frame}, 0},
  };
  return all;
}

TEST_F(Arith8SimTest, EveryBytePairThroughTheGeneralAddAndLogicalRules) {
  for (const general_case &c : general_cop8()) {
    for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
      start();
      action_records in;
      uint32_t address = operand_address(c.where, in.kid[c.memory_kid]);
      pcodell_t *node = tree_node(I_cop8);
      node->data.expr.cop = cop;
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " cop " + std::to_string(cop));
      if (!run(run_action(2, c.rule, node, in).own.ilist))
        return;
      sweep_pairs(
          c, [cop](uint32_t a, uint32_t b) { return cop_result(cop, a, b, 1); }, address);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(Arith8SimTest, EveryBytePairThroughTheGeneralSubtractionRules) {
  const std::vector<general_case> rules = {
      {563, move_side{okr_place::access}, 1}, {564, move_side{okr_place::access}, 0},
      {565, move_side{okr_place::banked}, 1}, {566, move_side{okr_place::banked}, 0},
      {567, move_side{okr_place::frame}, 1},  {568, move_side{okr_place::frame}, 0},
  };
  for (const general_case &c : rules) {
    start();
    action_records in;
    uint32_t address = operand_address(c.where, in.kid[c.memory_kid]);
    SCOPED_TRACE("rule " + std::to_string(c.rule));
    if (!run(run_action(2, c.rule, tree_node(I_SUB8), in).own.ilist))
      return;
    sweep_pairs(
        c, [](uint32_t a, uint32_t b) { return (a - b) & 0xFF; }, address);
    if (HasFailure())
      return;
  }
}

TEST_F(Arith8SimTest, EveryBytePairThroughTheRulesWithAConstantKid) {
  // W op c, c op W and W - c, the constant c being a kid record (icnst).
  for (int rule : {473, 474, 569}) {
    for (uint32_t cop : {B_ADD, B_AND, B_OR, B_XOR}) {
      if (rule == 569 && cop != B_ADD)
        continue;
      for (uint32_t k = 0; k < 256; k++) {
        start();
        action_records in;
        in.kid[rule == 474 ? 0 : 1].icnst = static_cast<int32_t>(k);
        pcodell_t *node = tree_node(rule == 569 ? I_SUB8 : I_cop8);
        node->data.expr.cop = cop;
        if (!run(run_action(2, rule, node, in).own.ilist))
          return;
        for (uint32_t w = 0; w < 256; w++) {
          bench->core().set_w(static_cast<uint8_t>(w));
          if (!rerun())
            return;
          uint32_t expected = rule == 569 ? (w - k) & 0xFF : cop_result(cop, w, k, 1);
          if (bench->core().w() != expected || bench->core().flag(sim::kZ) != (expected == 0)) {
            ADD_FAILURE() << "rule " << rule << " cop " << cop << ": " << w << ", " << k;
            return;
          }
        }
      }
    }
  }
}

// The rules of one row of constant forms: the classes in rule order (two
// rules per class for I_cop8, the constant right then left).
struct constant_row {
  int first;
  uint32_t cop; // B_ADD for the subtractions
  uint32_t constant;
  bool sub;
  bool both_sides;
  int step; // rule numbers between two classes
  std::vector<move_side> classes;
  std::function<uint32_t(uint32_t)> result; // null: the operand itself
};

TEST_F(Arith8SimTest, EveryByteThroughTheConstantForms) {
  namespace a = sides;
  const std::vector<move_side> six = {a::access, a::access, a::banked, a::frame, a::fsr0, a::tblptr};
  const std::vector<move_side> w_first = {a::w, a::access, a::banked, a::frame, a::fsr0, a::tblptr};
  const std::vector<constant_row> rows = {
      {477, B_AND, 0xFF, false, true, 2, six, nullptr},
      {491, B_OR, 0, false, true, 2, w_first, nullptr},
      {503, B_XOR, 0xFF, false, true, 2, six, [](uint32_t x) { return x ^ 0xFF; }},
      {515, B_XOR, 0, false, true, 2, six, nullptr},
      {527, B_ADD, 1, false, true, 2, six, [](uint32_t x) { return (x + 1) & 0xFF; }},
      {539, B_ADD, 0xFF, false, true, 2, six, [](uint32_t x) { return (x + 0xFF) & 0xFF; }},
      {551, B_ADD, 0, false, true, 2, six, nullptr},
      {570, B_ADD, 1, true, false, 1, six, [](uint32_t x) { return (x - 1) & 0xFF; }},
      {576, B_ADD, 0xFF, true, false, 2, six, [](uint32_t x) { return (x - 0xFF) & 0xFF; }},
      {577, B_ADD, 0xFF, true, false, 2, six, [](uint32_t x) { return (0xFF - x) & 0xFF; }},
      {588, B_ADD, 0, true, false, 1, six, nullptr},
  };
  for (const constant_row &row : rows) {
    for (size_t j = 0; j < row.classes.size(); j++) {
      for (bool left : {false, true}) {
        if (left && !row.both_sides)
          continue;
        int rule = row.first + static_cast<int>(j) * row.step + (left ? 1 : 0);
        move_side where = row.classes[j];
        bool constant_left = left || row.first == 577;
        SCOPED_TRACE("rule " + std::to_string(rule));
        start();
        action_records in;
        uint32_t address = where.at(okr_place::w) ? 0 : operand_address(where, in.kid[0]);
        pcodell_t *node = row.sub ? sub_node(row.constant, constant_left) : cop_node(row.cop, row.constant, left);
        action_records out = run_action(2, rule, node, in);
        ocode *code = out.own.ilist;
        if (!row.result) {
          // An identity: no code; W loaded from the own record gives x.
          EXPECT_EQ(code, nullptr);
          if (where.at(okr_place::w))
            continue;
          action_records load;
          load.kid[0] = out.own;
          code = run_action(2, load_w_rule(where), tree_node(I_NOP), load).own.ilist;
        }
        if (!run(code))
          return;
        for (uint32_t x = 0; x < 256; x++) {
          put_byte(where, address, x);
          bench->core().set_bsr(static_cast<uint8_t>(x & 0xF));
          if (!rerun())
            return;
          uint32_t expected = row.result ? row.result(x) : x;
          if (bench->core().w() != expected || bench->core().flag(sim::kZ) != (expected == 0)) {
            ADD_FAILURE() << "x = " << x << " gives " << int(bench->core().w());
            return;
          }
        }
        // A walk through FSR0 or TBLPTR leaves the pointer where it was.
        EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
        EXPECT_EQ(bench->core().tblptr(), kRom);
      }
    }
  }
}

} // namespace
