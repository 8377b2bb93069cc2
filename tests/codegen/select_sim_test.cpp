// Conditional expressions c ? a : b on the simulator: every ?: rule with
// either outcome of its condition, each arm computing into the place the
// consumer handed down (W, or a result variable in access or banked RAM, of
// 1 to 4 bytes or a 5-byte structure), and nested conditional expressions.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"

namespace {

// A ?: family: the rules of the four condition classes (bcarry, bncarry,
// bzero, bnzero; 0 when the class has none), the pair's rule, the width
// (0: W; 5: a structure), whether the result is banked, and the rule that
// computes a constant arm into the result (0: the arm is a structure copy).
struct family {
  int cond_rules[4];
  int pair_rule;
  int width;
  bool banked;
  int arm_rule;
};

const std::vector<family> kFamilies = {
    {{1647, 1648, 1649, 1650}, 1651, 0, false, 0},   {{0, 0, 1652, 0}, 1653, 1, true, 170},
    {{1974, 1975, 1976, 1977}, 1978, 2, false, 171}, {{1969, 1970, 1971, 1972}, 1973, 2, true, 172},
    {{2160, 2161, 2162, 2163}, 2164, 3, false, 174}, {{2155, 2156, 2157, 2158}, 2159, 3, true, 175},
    {{1460, 1461, 1462, 1463}, 1464, 4, false, 176}, {{1455, 1456, 1457, 1458}, 1459, 4, true, 177},
    {{1470, 1471, 1472, 1473}, 1474, 5, false, 0},   {{1465, 1466, 1467, 1468}, 1469, 5, true, 0},
};

class SelectSimTest : public ActionSimTest {
protected:
  // The code that leaves condition class `cls` (0 bcarry 1 bncarry 2 bzero
  // 3 bnzero) true or false in its flag.
  static plan condition(int cls, bool truth) {
    bool flag_set = (cls % 2 == 0) == truth;
    attrib_record r{};
    inst *ins = flag_set ? ikr_BSF(STATUSsym, 0, cls < 2 ? 0 : 2) : ikr_BCF(STATUSsym, 0, cls < 2 ? 0 : 2);
    r.ilist = objInst(ins, 1, "t.c");
    return plan_leaf(r);
  }
  static plan label(symbol_t *sym) {
    pcodell_t *node = tree_node(I_LABEL);
    node->data.label.sym = sym;
    return plan{13, node, {}};
  }
  // The ?: node of rule `rule` over the condition and the two arms, with
  // fresh else and end labels.
  plan select(int rule, int pair_rule, plan cond, plan a, plan b) {
    std::string n = std::to_string(labels_++);
    symbol_t *else_label = make_label(("E" + n).c_str());
    symbol_t *end_label = make_label(("X" + n).c_str());
    pcodell_t *node = tree_node(I_COND8);
    pcodell_t *sep = tree_node(I_CONDSEP);
    for (pcodell_t *p : {node, sep}) {
      p->data.expr.cond.false_label = else_label;
      p->data.expr.cond.end_label = end_label;
    }
    return plan{rule, node, {cond, plan{pair_rule, sep, {a, label(else_label), b}}, label(end_label)}};
  }
  // An arm that computes the value v into the handed-down place: MOVLW into
  // W, a constant through `arm_rule`, or a copy of the structure at `src`.
  static plan arm(const family &fm, uint32_t v, symbol_t *src) {
    attrib_record r{};
    if (fm.width == 0) {
      r.ilist = objInst(ikr_MOVLW(static_cast<int32_t>(v & 0xFF)), 1, "t.c");
      return plan_leaf(r);
    }
    pcodell_t *node = tree_node(I_NOP);
    if (fm.arm_rule == 0) {
      r.loc = {src, 0};
      plan copy{162, node, {plan_leaf(r)}};
      return fm.banked ? copy : plan{120, node, {copy}};
    }
    r.gcnst.type = INT_CONST;
    r.gcnst.value = gcnst_int(static_cast<int32_t>(v));
    return plan{fm.arm_rule, node, {plan_leaf(r)}};
  }
  int labels_ = 0;
};

TEST_F(SelectSimTest, EachArmComputesIntoTheHandedDownPlaceAsTheConditionSays) {
  for (const family &fm : kFamilies) {
    for (int cls = 0; cls < 4; cls++) {
      if (fm.cond_rules[cls] == 0)
        continue;
      for (int round = 0; round < 4; round++) {
        bool truth = round % 2 == 0;
        SCOPED_TRACE("rule " + std::to_string(fm.cond_rules[cls]) + (truth ? " true" : " false"));
        int width = fm.width == 0 ? 1 : fm.width;
        uint32_t a = value(width == 5 ? 4 : width), b = value(width == 5 ? 4 : width);
        start();
        uint8_t sa[5], sb[5];
        for (int i = 0; i < 5; i++) {
          sa[i] = static_cast<uint8_t>(rng());
          sb[i] = static_cast<uint8_t>(rng());
          bench->core().poke(kFarSrc + i, sa[i]);
          bench->core().poke(0x2A0 + i, sb[i]);
        }
        attrib_record own{};
        uint32_t dst = destination(fm.banked ? move_side{okr_place::banked} : move_side{okr_place::access}, 0,
                                   own);
        own.size = width;
        uint8_t beyond = bench->core().peek(dst + width);
        plan p = select(fm.cond_rules[cls], fm.pair_rule, condition(cls, truth), arm(fm, a, far_src),
                        arm(fm, b, pointer));
        if (!run(reduce_plan(p, fm.width == 0 ? nullptr : &own)))
          return;
        if (fm.width == 0) {
          EXPECT_EQ(bench->core().w(), (truth ? a : b) & 0xFF);
        } else if (fm.width == 5) {
          for (int i = 0; i < 5; i++)
            EXPECT_EQ(bench->core().peek(dst + i), truth ? sa[i] : sb[i]) << "byte " << i;
        } else {
          EXPECT_EQ(get_data(dst, width), (truth ? a : b) & mask_of(width));
        }
        // Nothing beyond the result is written.
        if (fm.width != 0) {
          EXPECT_EQ(bench->core().peek(dst + width), beyond);
        }
      }
    }
  }
}

TEST_F(SelectSimTest, NestedConditionalExpressionsKeepTheirOwnLabels) {
  // W := c1 ? (c2 ? x : y) : (c3 ? z : t), and the same shape into a 16-bit
  // banked variable, for every outcome of the three conditions.
  const family &w = kFamilies[0];
  const family &wide = kFamilies[3];
  for (int bits = 0; bits < 8; bits++) {
    bool c1 = bits & 1, c2 = bits & 2, c3 = bits & 4;
    const uint32_t x = 0x1111, y = 0x2222, z = 0x3333, t = 0x4444;
    uint32_t expected = c1 ? (c2 ? x : y) : (c3 ? z : t);
    for (const family *fm : {&w, &wide}) {
      SCOPED_TRACE(std::to_string(bits) + (fm == &w ? " W" : " 16-bit"));
      plan inner1 = select(fm->cond_rules[2], fm->pair_rule, condition(2, c2), arm(*fm, x, nullptr),
                           arm(*fm, y, nullptr));
      plan inner2 = select(fm->cond_rules[1], fm->pair_rule, condition(1, c3), arm(*fm, z, nullptr),
                           arm(*fm, t, nullptr));
      plan outer = select(fm->cond_rules[0], fm->pair_rule, condition(0, c1), inner1, inner2);
      start();
      attrib_record own{};
      uint32_t dst = destination(move_side{okr_place::banked}, 0, own);
      if (!run(reduce_plan(outer, fm == &w ? nullptr : &own)))
        return;
      if (fm == &w)
        EXPECT_EQ(bench->core().w(), expected & 0xFF);
      else
        EXPECT_EQ(get_data(dst, 2), expected);
    }
  }
}

} // namespace
