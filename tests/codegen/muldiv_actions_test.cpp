// The pass-2 actions of the 8- and 16-bit multiplication, division and
// remainder: the listings the labeller's choices lead to (W times 2, 16 and
// -128, W % 8, the 16-bit negation and shifts), the identities and the
// remainders that keep the operand's code, the checks that stop a rule
// chosen for another constant, and the simulator running every rule that
// computes: the constant forms on W for all 256 values, the multiplier,
// memory and stack forms and the 16-bit forms for random operands, each
// compared with C's arithmetic on the operands' types.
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

// `a` followed by `b`.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A node of `op` with the byte constant on the right (or the left) and an
// operand leaf on the other side.
pcodell_t *byte_node(int32_t op, uint32_t constant, bool constant_left = false) {
  return constant_left ? tree_node(op, byte_leaf(constant), tree_node(I_NOP))
                       : tree_node(op, tree_node(I_NOP), byte_leaf(constant));
}

// A node of `op` with the 16-bit constant on the right.
pcodell_t *word_node(int32_t op, uint32_t constant) {
  return tree_node(op, tree_node(I_NOP), word_leaf(constant));
}

class MulDivActionsTest : public ActionTest {
protected:
  action_records run(int rule, pcodell_t *node, attrib_record kid0, attrib_record kid1 = {},
                     attrib_record own = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = kid0;
    in.kid[1] = kid1;
    return run_action(2, rule, node, in);
  }
  lines code(int rule, pcodell_t *node, attrib_record kid0, attrib_record kid1 = {}, attrib_record own = {}) {
    return code_lines(run(rule, node, kid0, kid1, own).own.ilist);
  }
  static attrib_record with_code(attrib_record r, int mark) {
    r.ilist = objInst(ikr_MOVLW(mark), 1, "t.c");
    return r;
  }
};

TEST_F(MulDivActionsTest, TheLabellerPicksTheShortFormsOfW) {
  // W is a byte loaded from a banked variable; each case: the tree, the
  // class asked for, and the rule that beats the multiplier (MULLW, then
  // PRODL into W) and the longer forms.
  struct pick {
    pcodell_t *tree;
    const char *nt;
    int rule;
  };
  auto w_by = [&](int32_t op, uint32_t c) { return tree_node(op, banked_byte(f), byte_leaf(c)); };
  const std::vector<pick> picks = {
      // W * 2 adds W to itself: rule 642 beats the rotation of rule 616.
      {w_by(I_MUL8S, 2), "wreg_Z", 642},
      {tree_node(I_MUL8U, byte_leaf(2), banked_byte(f)), "wreg_Z", 683},
      {w_by(I_MUL8S, 0), "wreg_Z", 646},
      // Unsigned W % 8 and W / 32 in line, W / -1 by negation.
      {w_by(I_MOD8U, 8), "wreg_Z", 716},
      {w_by(I_DIV8U, 0x20), "wreg_Z", 705},
      {w_by(I_DIV8S, 0xFF), "wreg_Z", 694},
      // A banked byte times -1 into a target; a byte times 1 is the byte.
      {w_by(I_MUL8S, 0xFF), "rv8ram16", 614},
      {w_by(I_MUL8U, 1), "v8ram16", 658},
  };
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
    EXPECT_EQ(chosen(p.tree, p.nt), p.rule);
    pcodellFreeTree(p.tree);
  }
}

TEST_F(MulDivActionsTest, ConstantFormsOfWMaskRotateAndNegate) {
  struct listing {
    int rule;
    int32_t op;
    uint32_t constant;
    bool left;
    lines code;
  };
  const std::vector<listing> cases = {
      {642, I_MUL8S, 2, false, {"addwf WREG, 0, 0"}},
      {684, I_MUL8U, 4, false, {"addwf WREG, 0, 0", "addwf WREG, 0, 0"}},
      {647, I_MUL8S, 0, true, {"clrf WREG, 0"}},
      // W * 16 swaps the nibbles (STATUS.Z left alone: class wreg).
      {622, I_MUL8S, 0x10, false, {"andlw 15", "swapf WREG, 1, 0"}},
      {677, I_MUL8U, 0x20, true, {"andlw 7", "swapf WREG, 1, 0", "rlncf WREG, 1, 0"}},
      // Signed W * 0x80 is W * -128; unsigned it is W * 128.
      {640, I_MUL8S, 0x80, false, {"andlw 1", "rrncf WREG, 1, 0", "negf WREG, 0"}},
      {680, I_MUL8U, 0x80, false, {"andlw 1", "rrncf WREG, 1, 0"}},
      {632,
       I_MUL8S,
       0xF8,
       false,
       {"andlw 31", "rlncf WREG, 1, 0", "rlncf WREG, 1, 0", "rlncf WREG, 1, 0", "negf WREG, 0"}},
      {639, I_MUL8S, 0xC0, true, {"andlw 3", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "negf WREG, 0"}},
      // Unsigned quotients by powers of two, the remainder by 8.
      {703, I_DIV8U, 8, false, {"andlw 248", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0"}},
      {705, I_DIV8U, 0x20, false, {"andlw 224", "swapf WREG, 1, 0", "rrncf WREG, 1, 0"}},
      {707, I_DIV8U, 0x80, false, {"andlw 128", "rlncf WREG, 1, 0"}},
      {716, I_MOD8U, 8, false, {"andlw 7"}},
      {716, I_MOD8U, 0x80, false, {"andlw 127"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, byte_node(c.op, c.constant, c.left), with_code({}, 1)), (lines{"movlw 1"} + c.code));
  }
}

TEST_F(MulDivActionsTest, ProductsGoToTheMultiplierAfterTheWOperandsCode) {
  auto w = [] { return with_code({}, 1); };
  EXPECT_EQ(code(596, tree_node(I_MUL8S), w(), with_code(at_loc(f, 1), 2)),
            (lines{"movlw 2", "movlw 1", "movlb high( f + 1 )", "mulwf f + 1, 1"}));
  EXPECT_EQ(code(649, tree_node(I_MUL8U), at_loc(n, 0), w()), (lines{"movlw 1", "mulwf n, 0"}));
  EXPECT_EQ(code(653, tree_node(I_MUL8U), at_loc(nullptr, 6), w()), (lines{"movlw 1", "mulwf 6, 0"}));
  attrib_record c{};
  c.icnst = 0x1FD;
  EXPECT_EQ(code(600, tree_node(I_MUL8S), w(), c), (lines{"movlw 1", "mullw 253"}));
  // x * -1 into a banked target: copied there, then negated.
  EXPECT_EQ(code(614, byte_node(I_MUL8S, 0xFF), at_loc(f, 0), {}, at_loc(s, 1)),
            (lines{"movff f", "word2 s + 1", "movlb high( s + 1 )", "negf s + 1, 1"}));
}

TEST_F(MulDivActionsTest, IdentitiesAndRemaindersByOneKeepTheOperandsCode) {
  attrib_record x = with_code(at_loc(f, 2), 7);
  for (int rule : {606, 659, 690, 697}) {
    SCOPED_TRACE(rule);
    action_records out = run(rule, byte_node(I_MUL8S, 1, rule == 659), x);
    EXPECT_EQ(out.own.ilist, x.ilist);
    EXPECT_EQ(out.own.loc.sym, f);
    EXPECT_EQ(out.own.loc.offset, 2);
  }
  // A stack byte passes its frame index only.
  attrib_record own{};
  own.loc = {s, 40};
  action_records out = run(609, byte_node(I_MUL8S, 1, true), at_loc(nullptr, 9), {}, own);
  EXPECT_EQ(out.own.loc.offset, 9);
  EXPECT_EQ(out.own.loc.sym, s);
  // x % 1 and signed x % -1: the constant 0 after x's code.
  for (int rule : {708, 709, 714, 715}) {
    SCOPED_TRACE(rule);
    attrib_record kid = with_code({}, 3);
    own.icnst = 55;
    action_records r = run(rule, byte_node(I_MOD8S, 1), kid, {}, own);
    EXPECT_EQ(r.own.icnst, 0);
    EXPECT_EQ(r.own.ilist, kid.ilist);
  }
}

TEST_F(MulDivActionsTest, WordFormsWorkOnTheDestination) {
  attrib_record dst = at_loc(f, 0), near = at_loc(n, 0);
  // x * -1 in place, after kid 0's code that computed x there.
  EXPECT_EQ(code(1174, word_node(I_MUL16S, 0xFFFF), with_code(dst, 9), {}, dst),
            (lines{"movlw 9", "movlb high( f )", "negf f, 1", "comf f + 1, 1, 1", "movlw 0",
                   "addwfc f + 1, 1, 1"}));
  // x * 4 in the access bank: two shifts through a cleared carry.
  EXPECT_EQ(code(1179, word_node(I_MUL16S, 4), with_code(near, 9), {}, near),
            (lines{"movlw 9", "bcf STATUS, 0, 0", "rlcf n, 1, 0", "rlcf n + 1, 1, 0", "bcf STATUS, 0, 0",
                   "rlcf n, 1, 0", "rlcf n + 1, 1, 0"}));
  // A frame slot times -1 into a banked target.
  EXPECT_EQ(code(1172, word_node(I_MUL16S, 0xFFFF), at_loc(nullptr, 4), {}, dst),
            (lines{"movsf 4", "word2 f", "movsf 5", "word2 f + 1", "movlb high( f )", "negf f, 1",
                   "comf f + 1, 1, 1", "movlw 0", "addwfc f + 1, 1, 1"}));
  // A zero-extended W doubled, halved, and times a byte constant.
  EXPECT_EQ(code(1181, word_node(I_MUL16S, 2), {}, {}, dst),
            (lines{"movlb high( f )", "clrf f + 1, 1", "rlcf WREG, 0, 0", "andlw 254", "rlcf f + 1, 1, 1",
                   "movwf f, 1"}));
  EXPECT_EQ(code(1182, word_node(I_MUL16S, 2), at_loc(nullptr, 3), {}, near),
            (lines{"clrf n + 1, 0", "rlcf 3, 0, 0", "andlw 254", "movwf n, 0", "rlcf n + 1, 1, 0"}));
  EXPECT_EQ(code(1197, word_node(I_DIV16U, 2), {}, {}, near),
            (lines{"clrf n + 1, 0", "rrcf WREG, 0, 0", "andlw 127", "movwf n, 0"}));
  EXPECT_EQ(code(1190, word_node(I_MUL16U, 255), {}), (lines{"mullw 255"}));
  // The product with a constant kid: kid 1's code first.
  attrib_record k = with_code({}, 5);
  k.icnst = 0x10000 + 6;
  lines product = code(1186, tree_node(I_MUL16U), with_code(dst, 9), k, dst);
  ASSERT_GE(product.size(), 3u);
  EXPECT_EQ(product[0], "movlw 5");
  EXPECT_EQ(product[1], "movlw 9");
  // (char)(x / 256): x's high byte, x's code kept.
  pcodell_t *high = tree_node(I_C16TO8, word_node(I_DIV16U, 256));
  attrib_record x = with_code(at_loc(f, 2), 4);
  action_records out = run(1198, high, x);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 3);
  EXPECT_EQ(out.own.ilist, x.ilist);
  EXPECT_EQ(run(1200, high, at_loc(nullptr, 6)).own.loc.offset, 7);
}

TEST_F(MulDivActionsTest, ChecksStopARuleChosenForAnotherConstant) {
  EXPECT_DEATH(run(642, byte_node(I_MUL8S, 3), {}), "Internal compiler error");
  EXPECT_DEATH(run(687, byte_node(I_MUL8U, 1, true), {}), "Internal compiler error");
  EXPECT_DEATH(run(716, byte_node(I_MOD8U, 6), {}), "Internal compiler error");
  EXPECT_DEATH(run(1185, word_node(I_MUL16S, 300), {}), "Internal compiler error");
  EXPECT_DEATH(run(1193, tree_node(I_C16TO8, word_node(I_DIV16S, 255)), at_loc(f, 0)), "Internal compiler error");
  EXPECT_DEATH(run(1200, tree_node(I_C16TO8, word_node(I_DIV16U, 512)), at_loc(nullptr, 2)),
               "Internal compiler error");
}

// Whether the labeller's derivation of `nt` at the node uses `rule`, at the
// node itself or through the chain rules that lead to it there.
bool derives_by(pcodell_t *node, const char *nt, int rule) {
  int r = chosen(node, nt);
  if (r <= 0)
    return false;
  if (r == rule)
    return true;
  std::string text = _string[r];
  std::string pattern = text.substr(text.find(": ") + 2);
  return pattern.find('(') == std::string::npos && derives_by(node, pattern.c_str(), rule);
}

TEST_F(MulDivActionsTest, TheSignedHighByteFormIsNeverChosen) {
  // (char)(x / 256) of a signed x would floor a negative x where the
  // library's division truncates toward zero: the byte form is left to an
  // unsigned x.
  for (int32_t op : {I_DIV16S, I_DIV16U}) {
    SCOPED_TRACE(op);
    pcodell_t *tree = tree_node(I_C16TO8, tree_node(op, banked_word(f), word_leaf(256)));
    _label(tree);
    EXPECT_EQ(derives_by(tree, "wreg", 1198), op == I_DIV16U);
    EXPECT_FALSE(derives_by(tree, "wreg", 1193));
    pcodellFreeTree(tree);
  }
}

// ------------------------------------------------------------ simulator

using MulDivSimTest = ActionSimTest;

// C's 8-bit result of a multiplication, division or remainder of W by c.
uint32_t c_result(int32_t op, uint32_t w, uint32_t c) {
  int32_t sw = static_cast<int8_t>(w), sc = static_cast<int8_t>(c);
  switch (op) {
  case I_MUL8S:
  case I_MUL8U:
    return (w * c) & 0xFF;
  case I_DIV8S:
    return static_cast<uint32_t>(sw / sc) & 0xFF;
  case I_DIV8U:
    return w / c;
  default: // I_MOD8U
    return w % c;
  }
}

TEST_F(MulDivSimTest, EveryConstantFormOfWForAll256Values) {
  // The rules of W and a constant: the operator, the constant, whether a
  // twin rule with the constant on the left follows, and whether STATUS.Z
  // reflects the result.
  struct w_rule {
    int rule;
    int32_t op;
    uint32_t constant;
    bool twin;
    bool z;
  };
  std::vector<w_rule> rules;
  const uint32_t signed_constants[] = {2,    4,    8,    0x10, 0x20, 0x40, 0xFE, 0xFC,
                                       0xF8, 0xF0, 0xE0, 0xC0, 0x80, 2,    4,    0};
  for (int i = 0; i < 16; i++)
    rules.push_back({616 + 2 * i, I_MUL8S, signed_constants[i], true, i != 3});
  const uint32_t unsigned_constants[] = {2, 4, 8, 0x10, 0x20, 0x40, 0x80, 2, 4, 0};
  for (int i = 0; i < 10; i++)
    rules.push_back({668 + 2 * i, I_MUL8U, unsigned_constants[i], true, i != 3});
  rules.push_back({694, I_DIV8S, 0xFF, false, true});
  for (int i = 1; i <= 7; i++)
    rules.push_back({700 + i, I_DIV8U, 1u << i, false, i != 4});
  for (int i = 1; i <= 7; i++)
    rules.push_back({716, I_MOD8U, 1u << i, false, true});
  for (const w_rule &r : rules) {
    for (bool left : {false, true}) {
      if (left && !r.twin)
        continue;
      int rule = r.rule + (left ? 1 : 0);
      SCOPED_TRACE("rule " + std::to_string(rule) + " constant " + std::to_string(r.constant));
      start();
      action_records in;
      if (!run(run_action(2, rule, byte_node(r.op, r.constant, left), in).own.ilist))
        return;
      for (uint32_t w = 0; w < 256; w++) {
        bench->core().set_w(static_cast<uint8_t>(w));
        bench->core().set_status(static_cast<uint8_t>(w & 0x1F));
        if (!rerun())
          return;
        uint32_t expected = c_result(r.op, w, r.constant);
        if (bench->core().w() != expected || (r.z && bench->core().flag(sim::kZ) != (expected == 0))) {
          ADD_FAILURE() << "W = " << w << " gives " << int(bench->core().w());
          return;
        }
      }
    }
  }
}

TEST_F(MulDivSimTest, ProductsInPRODLAndTheOperandFormsForRandomBytes) {
  // The multiplier rules: the class of the operand that is not W and its kid.
  struct product_rule {
    int rule;
    move_side where;
    int operand;
  };
  std::vector<product_rule> rules;
  const product_rule signed_rules[] = {{594, move_side{okr_place::access}, 1},
                                       {595, move_side{okr_place::access}, 0},
                                       {596, move_side{okr_place::banked}, 1},
                                       {597, move_side{okr_place::banked}, 0},
                                       {598, move_side{okr_place::frame}, 1},
                                       {599, move_side{okr_place::frame}, 0},
                                       {600, move_side{okr_place::constant, move_form::literal}, 1},
                                       {601, move_side{okr_place::constant, move_form::literal}, 0}};
  for (const product_rule &r : signed_rules) {
    rules.push_back(r);
    int twin = r.rule < 600 ? r.rule + 54 : r.rule + 66;
    rules.push_back({twin, r.where, r.operand});
  }
  for (const product_rule &r : rules) {
    SCOPED_TRACE("rule " + std::to_string(r.rule));
    for (int round = 0; round < kRounds; round++) {
      uint32_t b = value(1);
      start();
      action_records in;
      uint32_t address = 0;
      if (r.where.at(okr_place::constant, move_form::literal))
        in.kid[r.operand].icnst = static_cast<int32_t>(b | 0x300);
      else
        address = operand_address(r.where, in.kid[r.operand]);
      if (!run(run_action(2, r.rule, tree_node(r.rule < 648 ? I_MUL8S : I_MUL8U), in).own.ilist))
        return;
      for (uint32_t w = 0; w < 256; w++) {
        if (address)
          put_byte(r.where, address, b);
        bench->core().set_w(static_cast<uint8_t>(w));
        bench->core().set_bsr(static_cast<uint8_t>(w & 0xF));
        if (!rerun())
          return;
        if ((bench->core().prod() & 0xFF) != ((w * b) & 0xFF)) {
          ADD_FAILURE() << w << " * " << b;
          return;
        }
      }
    }
  }
  // x * -1 into a target, the operand left as it was.
  for (auto [rule, where] :
       {std::pair{614, move_side{okr_place::banked}}, std::pair{615, move_side{okr_place::access}}}) {
    SCOPED_TRACE(rule);
    start();
    action_records in;
    uint32_t address = operand_address(where, in.kid[0]);
    uint32_t target = destination(where, 0, in.own);
    if (!run(run_action(2, rule, byte_node(I_MUL8S, 0xFF), in).own.ilist))
      return;
    for (uint32_t x = 0; x < 256; x++) {
      put_byte(where, address, x);
      if (!rerun())
        return;
      EXPECT_EQ(bench->core().peek(target), (0x100 - x) & 0xFF);
      EXPECT_EQ(bench->core().peek(address), x);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(MulDivSimTest, IdentitiesReadTheOperandItself) {
  // x * 1 and x / 1 of each class: W loaded from the own record gives x.
  const std::vector<std::pair<int, move_side>> identities = {
      {604, move_side{okr_place::access}}, {607, move_side{okr_place::banked}},
      {608, move_side{okr_place::frame}},  {611, move_side{okr_place::fsr0}},
      {612, move_side{okr_place::tblptr}}, {656, move_side{okr_place::access}},
      {658, move_side{okr_place::banked}}, {661, move_side{okr_place::frame}},
      {662, move_side{okr_place::fsr0}},   {665, move_side{okr_place::tblptr}},
      {689, move_side{okr_place::access}}, {690, move_side{okr_place::banked}},
      {691, move_side{okr_place::frame}},  {692, move_side{okr_place::fsr0}},
      {693, move_side{okr_place::tblptr}}, {696, move_side{okr_place::access}},
      {697, move_side{okr_place::banked}}, {698, move_side{okr_place::frame}},
      {699, move_side{okr_place::fsr0}},   {700, move_side{okr_place::tblptr}},
  };
  for (const auto &[rule, where] : identities) {
    SCOPED_TRACE(rule);
    start();
    action_records in;
    uint32_t address = operand_address(where, in.kid[0]);
    action_records out = run_action(2, rule, byte_node(I_MUL8S, 1, rule % 2 == 1 && rule < 688), in);
    EXPECT_EQ(out.own.ilist, nullptr);
    action_records load;
    load.kid[0] = out.own;
    if (!run(run_action(2, load_w_rule(where), tree_node(I_NOP), load).own.ilist))
      return;
    for (int round = 0; round < kRounds; round++) {
      uint32_t x = value(1);
      put_byte(where, address, x);
      if (!rerun())
        return;
      EXPECT_EQ(bench->core().w(), x);
    }
  }
}

TEST_F(MulDivSimTest, WordFormsGiveCsProductsAndQuotients) {
  // Each rule: how its operands are set up and what it computes.
  struct word_rule {
    int rule;
    std::function<void(action_records &, uint32_t a, uint32_t b)> setup;
    std::function<uint32_t(uint32_t a, uint32_t b)> result;
    move_side target; // access or banked: the destination; w: the product in PROD
  };
  auto in_place = [this](move_side where) {
    return [this, where](action_records &in, uint32_t a, uint32_t) {
      destination(where, 0, in.own);
      in.kid[0].loc = in.own.loc;
      put_data(where.at(okr_place::banked) ? kFar : kNear, 2, a);
    };
  };
  auto from_frame = [this](move_side where) {
    return [this, where](action_records &in, uint32_t a, uint32_t) {
      destination(where, 0, in.own);
      source(move_side{okr_place::frame}, 2, a, 8, in.kid[0]);
    };
  };
  auto byte_in = [this](move_side from, move_side where) {
    return [this, from, where](action_records &in, uint32_t a, uint32_t) {
      destination(where, 0, in.own);
      source(from, 1, a & 0xFF, 8, in.kid[0]);
    };
  };
  auto times_constant = [this](move_side where) {
    return [this, where](action_records &in, uint32_t a, uint32_t b) {
      destination(where, 0, in.own);
      in.kid[0].loc = in.own.loc;
      in.kid[1].icnst = static_cast<int32_t>(b);
      put_data(where.at(okr_place::banked) ? kFar : kNear, 2, a);
    };
  };
  auto product = [](uint32_t a, uint32_t b) { return (a * b) & 0xFFFF; };
  auto negated = [](uint32_t a, uint32_t) { return (0x10000 - a) & 0xFFFF; };
  auto doubled_byte = [](uint32_t a, uint32_t) { return (a & 0xFF) * 2; };
  auto halved_byte = [](uint32_t a, uint32_t) { return (a & 0xFF) / 2; };
  const std::vector<word_rule> rules = {
      {1170,
       [this](action_records &in, uint32_t a, uint32_t b) {
         destination(move_side{okr_place::banked}, 0, in.own);
         source(move_side{okr_place::banked}, 2, a, 0, in.kid[0]);
         source(move_side{okr_place::access}, 2, b, 0, in.kid[1]);
       },
       product, move_side{okr_place::banked}},
      {1171, from_frame(move_side{okr_place::access}), negated, move_side{okr_place::access}},
      {1172, from_frame(move_side{okr_place::banked}), negated, move_side{okr_place::banked}},
      {1173, times_constant(move_side{okr_place::banked}), product, move_side{okr_place::banked}},
      {1174, in_place(move_side{okr_place::banked}), negated, move_side{okr_place::banked}},
      {1175, in_place(move_side{okr_place::access}), negated, move_side{okr_place::access}},
      {1176, in_place(move_side{okr_place::banked}), [](uint32_t a, uint32_t) { return (a * 2) & 0xFFFF; },
       move_side{okr_place::banked}},
      {1177, in_place(move_side{okr_place::access}), [](uint32_t a, uint32_t) { return (a * 2) & 0xFFFF; },
       move_side{okr_place::access}},
      {1178, in_place(move_side{okr_place::banked}), [](uint32_t a, uint32_t) { return (a * 4) & 0xFFFF; },
       move_side{okr_place::banked}},
      {1179, in_place(move_side{okr_place::access}), [](uint32_t a, uint32_t) { return (a * 4) & 0xFFFF; },
       move_side{okr_place::access}},
      {1180, times_constant(move_side{okr_place::access}), product, move_side{okr_place::access}},
      {1181, byte_in(move_side{okr_place::w}, move_side{okr_place::banked}), doubled_byte,
       move_side{okr_place::banked}},
      {1182, byte_in(move_side{okr_place::frame}, move_side{okr_place::access}), doubled_byte,
       move_side{okr_place::access}},
      {1183, byte_in(move_side{okr_place::fsr0}, move_side{okr_place::access}), doubled_byte,
       move_side{okr_place::access}},
      {1184, byte_in(move_side{okr_place::w}, move_side{okr_place::access}), doubled_byte,
       move_side{okr_place::access}},
      {1186, times_constant(move_side{okr_place::banked}), product, move_side{okr_place::banked}},
      {1187, times_constant(move_side{okr_place::access}), product, move_side{okr_place::access}},
      {1188, byte_in(move_side{okr_place::w}, move_side{okr_place::banked}), doubled_byte,
       move_side{okr_place::banked}},
      {1189, byte_in(move_side{okr_place::w}, move_side{okr_place::access}), doubled_byte,
       move_side{okr_place::access}},
      {1191, byte_in(move_side{okr_place::w}, move_side{okr_place::banked}), halved_byte,
       move_side{okr_place::banked}},
      {1192, byte_in(move_side{okr_place::w}, move_side{okr_place::access}), halved_byte,
       move_side{okr_place::access}},
      {1196, byte_in(move_side{okr_place::w}, move_side{okr_place::banked}), halved_byte,
       move_side{okr_place::banked}},
      {1197, byte_in(move_side{okr_place::w}, move_side{okr_place::access}), halved_byte,
       move_side{okr_place::access}},
  };
  // Constants of the products: 0, powers of two and their negations, the
  // value that needs no multiply, and random ones.
  const uint32_t constants[] = {0, 1, 2, 0x80, 0x100, 0x8000, 0xFFFF, 0xFFFE, 0xFF00, 0x0101, 300, 0x1234};
  for (const word_rule &r : rules) {
    SCOPED_TRACE(r.rule);
    for (int round = 0; round < kRounds + 12; round++) {
      uint32_t a = value(2);
      uint32_t b = round < 12 ? constants[round] : value(2);
      start();
      bench->core().set_status(static_cast<uint8_t>(rng() & 0x1F));
      action_records in;
      r.setup(in, a, b);
      pcodell_t *node = tree_node(I_NOP, tree_node(I_NOP), word_leaf(2));
      if (!run(run_action(2, r.rule, node, in).own.ilist))
        return;
      uint32_t got = get_data(r.target.at(okr_place::banked) ? kFar : kNear, 2);
      EXPECT_EQ(got, r.result(a, b)) << a << ", " << b;
      if (HasFailure())
        return;
    }
  }
  // A zero-extended byte in W times a byte constant, into PROD.
  for (int rule : {1185, 1190}) {
    for (int round = 0; round < kRounds; round++) {
      uint32_t w = value(1), c = value(1);
      start();
      bench->core().set_w(static_cast<uint8_t>(w));
      action_records in;
      if (!run(run_action(2, rule, word_node(I_MUL16U, c), in).own.ilist))
        return;
      EXPECT_EQ(bench->core().prod(), w * c);
    }
  }
}

} // namespace
