// The traditional grammar's 16- to 32-bit compound assignments through the
// action harness: every cell of the family's matrices agrees with its
// rule's text; the constant forms of 16 bits (products in line, shifts,
// masks, the library with the divisor's sign) and of 24 and 32 bits
// (negation and shift, the library, the masks through FSR0, the remainder
// into a target through TBLPTR); the slot forms; the order of the kids'
// code and where the result is recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "grammar-traditional/genkr_arith_assign.h"
#include "traditional_rows.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalArithAssignActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  static attrib_record constant(int32_t k) {
    attrib_record r{};
    r.icnst = k;
    return r;
  }
  // The records the rule's pass-2 action leaves, with the sub-operator cop.
  static action_records records(int rule, const attrib_record &k0, const attrib_record &k1,
                                const attrib_record &own = {}, uint32_t cop = B_ADD) {
    pcodell_t *node = tree_node(I_NOP);
    node->data.expr.cop = cop;
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return run_action(2, rule, node, in);
  }
  static lines run(int rule, const attrib_record &k0, const attrib_record &k1, const attrib_record &own = {},
                   uint32_t cop = B_ADD) {
    return named(records(rule, k0, k1, own, cop).own.ilist);
  }
};

// The rule text a cell stands for.
std::string s_text(const aa_cell &c) {
  std::string w = std::to_string(8 * c.n);
  const char *ops[] = {"I_cop", "I_SUB", "I_MUL", "I_DIV", "I_MOD"};
  std::string op = ops[static_cast<int>(c.op)] + w + "A";
  if (c.op >= aa_op::mul)
    op += c.is_signed ? "S" : "U";
  std::string lhs;
  switch (c.result) {
  case aa_result::variable:
    lhs = "v" + w + (c.dest == okr_place::access ? "ram8" : "ram16");
    break;
  case aa_result::registers:
    lhs = c.op == aa_op::mul ? "aarg" + std::to_string(16 * c.n) : (c.op == aa_op::div ? "aarg" : "rem") + w;
    break;
  case aa_result::pointer:
    lhs = "rv" + w + (c.dest == okr_place::fsr0 ? "fsr0" : "tblptr");
    break;
  case aa_result::target:
    lhs = "rv" + w + (c.target == okr_place::access ? "ram8" : "ram16");
    break;
  case aa_result::none:
    lhs = "stmt";
    break;
  }
  std::string dest = c.dest == okr_place::access   ? "I_IND" + w + "RAM8(pram8)"
                     : c.dest == okr_place::banked ? "I_IND" + w + "RAM16(pram16)"
                     : c.dest == okr_place::fsr0   ? "rv" + w + "fsr0"
                                                   : "rv" + w + "tblptr";
  std::string src;
  // The library's registers lie in the access bank.
  if (c.src.library)
    src = c.src.place != okr_place::access ? "(a library group outside the access bank)"
                                           : (*c.src.library == lib_group::barg   ? "barg"
                                              : *c.src.library == lib_group::aarg ? "aarg"
                                                                                  : "rem") +
                                                 w;
  else if (c.src.place == okr_place::banked)
    src = "v" + w + "ram16";
  else if (c.src.place == okr_place::access)
    src = "s" + w + "ram8";
  else if (c.src.place == okr_place::frame)
    src = "v" + w + "stk";
  else if (c.src.place == okr_place::constant)
    src = "icnst";
  return lhs + ": " + op + "(" + dest + "," + src + ")";
}

TEST_F(TraditionalArithAssignActionsTest, EveryCellIsTheRuleItNames) {
  int cells = 0;
  for (int rule = 2589; rule <= 3065; rule++) {
    const aa_rule *c = arith_assign_cell_of(rule);
    if (!c)
      continue;
    cells++;
    rule_parts p = split_rule(rule);
    std::string text = p.lhs + ": " + p.op + "(" + p.operands.at(0) + "," + p.operands.at(1) + ")";
    EXPECT_EQ(text, s_text(*c)) << "rule " << rule;
  }
  // With the four slot forms, the 83 + 253 rules of the family.
  EXPECT_EQ(cells + 4, 83 + 253);
  EXPECT_EQ(arith_assign_cell_of(2606), nullptr);
  EXPECT_EQ(arith_assign_cell_of(2711), nullptr);
}

// x *= k of a 16-bit access variable (rule 2650).
TEST_F(TraditionalArithAssignActionsTest, SixteenBitProductsByAConstant) {
  const lines negate = {"negf n, 0", "comf n + 1, 1, 0", "movlw 0", "addwfc n + 1, 1, 0"};
  const lines shift3 = {"movlw 3",          "bcf STATUS, 0, 0", "rlcf n, 1, 0",
                        "rlcf n + 1, 1, 0", "decf WREG, 1, 0",  "bnz -4"};
  lines by_minus_8 = negate;
  by_minus_8.insert(by_minus_8.end(), shift3.begin(), shift3.end());
  struct row {
    int32_t k;
    lines expected;
  };
  const std::vector<row> rows = {
      {0, {"clrf n, 0", "clrf n + 1, 0"}},
      {8, shift3},
      {-8, by_minus_8},
      {1, {}},
      {-1, negate},
      // The high byte becomes x_lo * 3, one MULWF.
      {0x0300, {"movlw 3", "mulwf n, 0", "movff PRODL", "word2 n + 1", "clrf n, 0"}},
      // The low byte added into the high byte, no multiply.
      {0x0101, {"movf n, 0, 0", "addwf n + 1, 1, 0"}},
      // Two products and the low byte added, the high byte first.
      {0x0105,
       {"movlw 5", "mulwf n + 1, 0", "movff PRODL", "word2 n + 1", "movf n, 0, 0", "addwf n + 1, 1, 0", "movlw 5",
        "mulwf n, 0", "movff PRODL", "word2 n", "movf PRODH, 0, 0", "addwf n + 1, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.k);
    action_records out = records(2650, at_loc(n, 0), constant(r.k));
    EXPECT_EQ(named(out.own.ilist), r.expected);
    EXPECT_EQ(out.own.loc.sym, n);
    EXPECT_EQ(out.own.loc.offset, 0);
  }
}

TEST_F(TraditionalArithAssignActionsTest, SixteenBitQuotientsAndRemaindersByAConstant) {
  // A divisor 0 leaves only the kids' code, in division and remainder.
  for (int rule : {2664, 2676, 2689, 2701})
    EXPECT_EQ(run(rule, with_code(at_loc(n, 0), 1), with_code(constant(0), 2)), (lines{"movlw 1", "movlw 2"}))
        << rule;
  for (int rule : {2670, 2683, 2698, 2710})
    EXPECT_EQ(run(rule, with_code({}, 1), with_code(constant(0), 2)), (lines{"movlw 2", "movlw 1"})) << rule;
  // Unsigned / 16 is a right shift by 4.
  EXPECT_EQ(run(2676, at_loc(n, 0), constant(16)),
            (lines{"movlw 4", "andlw 15", "bz 6", "bcf STATUS, 0, 0", "rrcf n + 1, 1, 0", "rrcf n, 1, 0",
                   "decf WREG, 1, 0", "bnz -4"}));
  // Signed / 16 goes to the library with 16 in B.
  EXPECT_EQ(run(2664, at_loc(n, 0), constant(16)),
            (lines{"movlw 16", "movwf __BARGB1, 0", "clrf __BARGB1 + 1, 0", "movff n", "word2 __AARGB1",
                   "movff n + 1", "word2 __AARGB1 + 1", "call FXD1616S, 0", "word2 FXD1616S", "movff __AARGB1",
                   "word2 n", "movff __AARGB1 + 1", "word2 n + 1"}));
  // Unsigned % 16 of an access variable: the bank selected, the high byte
  // cleared, the low byte masked.
  EXPECT_EQ(run(2701, at_loc(n, 0), constant(16)),
            (lines{"movlb high( n )", "clrf n + 1, 0", "movlw 15", "andwf n, 1, 0"}));
  // Signed % -16: the divisor's high byte 0xFF reaches TABLAT, so the
  // remainder is negated.
  EXPECT_EQ(run(2689, at_loc(n, 0), constant(-16)), (lines{"movlw 240",
                                                           "movwf __BARGB1, 0",
                                                           "setf __BARGB1 + 1, 0",
                                                           "movff n",
                                                           "word2 __AARGB1",
                                                           "movff n + 1",
                                                           "word2 __AARGB1 + 1",
                                                           "movff __BARGB1 + 1",
                                                           "word2 TABLAT",
                                                           "call FXD1616S, 0",
                                                           "word2 FXD1616S",
                                                           "btfbc TABLAT+0, 7, 0 --> 6",
                                                           "comf __REMB1, 1, 0",
                                                           "comf __REMB1 + 1, 1, 0",
                                                           "incf __REMB1, 1, 0",
                                                           "movlw 0",
                                                           "addwfc __REMB1 + 1, 1, 0",
                                                           "movff __REMB1",
                                                           "word2 n",
                                                           "movff __REMB1 + 1",
                                                           "word2 n + 1"}));
  // Signed % 16: no fix-up.
  lines plain = run(2689, at_loc(n, 0), constant(16));
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "word2 TABLAT"), 0);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "call FXD1616S, 0"), 1);
}

TEST_F(TraditionalArithAssignActionsTest, SixteenBitSlotForms) {
  // Rule 2606 by sub-operator; each leaves FSR2 at the slot.
  const std::vector<std::pair<uint32_t, lines>> by_w = {
      {B_ADD, {"addwf POSTINC2, 1, 0", "movlw 0", "addwfc POSTDEC2, 1, 0"}},
      {B_AND, {"andwf POSTINC2, 1, 0", "clrf POSTDEC2, 0"}},
      {B_OR, {"iorwf INDF2, 1, 0"}},
      {B_XOR, {"xorwf INDF2, 1, 0"}},
  };
  for (const auto &[cop, expected] : by_w) {
    SCOPED_TRACE(cop);
    action_records out = records(2606, with_code(at_loc(nullptr, 0), 1), with_code({}, 2), {}, cop);
    lines got = named(out.own.ilist);
    EXPECT_EQ(got.at(0), "movlw 1");
    EXPECT_EQ(got.at(1), "movlw 2");
    EXPECT_EQ(lines(got.begin() + 2, got.end()), expected);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, 0);
  }
  EXPECT_DEATH(records(2606, at_loc(nullptr, 0), {}, {}, 4), "Internal compiler error");

  EXPECT_EQ(run(2592, with_code(at_loc(n, 4), 1), with_code(at_loc(nullptr, -3), 2), {}, B_ADD),
            (lines{"movlw 1", "movlw 2", "movlw 253", "movf PLUSW2, 0, 0", "addwf n + 4, 1, 0", "movlw 254",
                   "movf PLUSW2, 0, 0", "addwfc n + 5, 1, 0"}));
  EXPECT_EQ(run(2592, at_loc(n, 0), at_loc(nullptr, 0), {}, B_XOR),
            (lines{"movlw 0", "movf PLUSW2, 0, 0", "xorwf n, 1, 0", "movlw 1", "movf PLUSW2, 0, 0",
                   "xorwf n + 1, 1, 0"}));
  EXPECT_EQ(run(2593, at_loc(n, 0), at_loc(nullptr, 0), {}, B_AND),
            (lines{"movf POSTINC2, 0, 0", "andwf n, 1, 0", "movf POSTDEC2, 0, 0", "andwf n + 1, 1, 0"}));
}

TEST_F(TraditionalArithAssignActionsTest, WideSlotAndPointerForms) {
  // Rule 2901: the carry through four bytes, FSR2 walked back.
  EXPECT_EQ(run(2901, with_code(at_loc(nullptr, 0), 1), with_code(at_loc(n, 0), 2), {}, B_ADD),
            (lines{"movlw 1", "movlw 2", "movf n, 0, 0", "addwf POSTINC2, 1, 0", "movf n + 1, 0, 0",
                   "addwfc POSTINC2, 1, 0", "movf n + 2, 0, 0", "addwfc POSTINC2, 1, 0", "movf n + 3, 0, 0",
                   "addwfc POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0", "movf POSTDEC2, 1, 0"}));
  EXPECT_EQ(run(2901, at_loc(nullptr, 0), at_loc(n, 0), {}, B_OR).at(1), "iorwf POSTINC2, 1, 0");
  // rv24ram16: I_SUB24A(rv24fsr0,v24stk): the slot's code before the
  // pointer's, SUBWF and SUBWFB on INDF0, each byte copied to the target.
  action_records out = records(2761, with_code({}, 1), with_code(at_loc(nullptr, 2), 2), at_loc(f, 5));
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw 2", "movlw 1", "movlw 2", "movf PLUSW2, 0, 0", "subwf INDF0, 1, 0", "movff POSTINC0",
                   "word2 f + 5", "movlw 3", "movf PLUSW2, 0, 0", "subwfb INDF0, 1, 0", "movff POSTINC0",
                   "word2 f + 6", "movlw 4", "movf PLUSW2, 0, 0", "subwfb INDF0, 1, 0", "movff POSTINC0",
                   "word2 f + 7"}));
  EXPECT_EQ(out.own.loc.sym, f);
  // The slot at offset 0 reads byte 0 through INDF2; a banked destination
  // selects its bank before each byte.
  EXPECT_EQ(run(2720, at_loc(f, 0), at_loc(nullptr, 0), {}, B_AND),
            (lines{"movf INDF2, 0, 0", "movlb high( f )", "andwf f, 1, 1", "movlw 1", "movf PLUSW2, 0, 0",
                   "movlb high( f )", "andwf f + 1, 1, 1", "movlw 2", "movf PLUSW2, 0, 0", "movlb high( f )",
                   "andwf f + 2, 1, 1"}));
  // The stmt form walks the pointer on.
  EXPECT_EQ(run(2907, {}, at_loc(nullptr, 1), {}, B_XOR),
            (lines{"movlw 1", "movf PLUSW2, 0, 0", "xorwf POSTINC0, 1, 0", "movlw 2", "movf PLUSW2, 0, 0",
                   "xorwf POSTINC0, 1, 0", "movlw 3", "movf PLUSW2, 0, 0", "xorwf POSTINC0, 1, 0", "movlw 4",
                   "movf PLUSW2, 0, 0", "xorwf POSTINC0, 1, 0"}));
}

TEST_F(TraditionalArithAssignActionsTest, WideConstantForms) {
  // 32-bit *= -4: negated, then shifted by 2; no call.
  EXPECT_EQ(run(2954, at_loc(n, 0), constant(-4)),
            (lines{"movlw 0", "negf n, 0", "comf n + 1, 1, 0", "addwfc n + 1, 1, 0", "comf n + 2, 1, 0",
                   "addwfc n + 2, 1, 0", "comf n + 3, 1, 0", "addwfc n + 3, 1, 0", "movlw 2", "bcf STATUS, 0, 0",
                   "rlcf n, 1, 0", "rlcf n + 1, 1, 0", "rlcf n + 2, 1, 0", "rlcf n + 3, 1, 0", "decf WREG, 1, 0",
                   "bnz -6"}));
  // *= 10: 10 into B, FXM3232, the product's low bytes back.
  EXPECT_EQ(run(2975, at_loc(n, 0), constant(10)), (lines{"movlw 10",
                                                          "movwf __BARGB3, 0",
                                                          "clrf __BARGB3 + 1, 0",
                                                          "clrf __BARGB3 + 2, 0",
                                                          "clrf __BARGB3 + 3, 0",
                                                          "movff n",
                                                          "word2 __AARGB3",
                                                          "movff n + 1",
                                                          "word2 __AARGB3 + 1",
                                                          "movff n + 2",
                                                          "word2 __AARGB3 + 2",
                                                          "movff n + 3",
                                                          "word2 __AARGB3 + 3",
                                                          "call FXM3232, 0",
                                                          "word2 FXM3232",
                                                          "movff __AARGB7",
                                                          "word2 n",
                                                          "movff __AARGB7 + 1",
                                                          "word2 n + 1",
                                                          "movff __AARGB7 + 2",
                                                          "word2 n + 2",
                                                          "movff __AARGB7 + 3",
                                                          "word2 n + 3"}));
  // Unsigned 24-bit % 16 through FSR0 without a target.
  EXPECT_EQ(run(2877, {}, constant(16)),
            (lines{"movlw 15", "andwf POSTINC0, 1, 0", "clrf POSTINC0, 0", "clrf POSTINC0, 0"}));
  // With a target in the access bank: the masked byte copied, the higher
  // bytes cleared in both.
  EXPECT_EQ(run(2875, {}, constant(16), at_loc(n, 4)),
            (lines{"movlw 15", "andwf INDF0, 1, 0", "movff POSTINC0", "word2 n + 4", "clrf POSTINC0, 0",
                   "clrf n + 5, 0", "clrf POSTINC0, 0", "clrf n + 6, 0"}));
  // Signed 32-bit % -7 through TBLPTR into a banked target.
  lines mod7 = run(3044, {}, constant(-7), at_loc(f, 0));
  const lines head = {"movlw 249", "movwf __BARGB3, 0", "setf __BARGB3 + 1, 0", "setf __BARGB3 + 2, 0",
                      "setf __BARGB3 + 3, 0"};
  EXPECT_EQ(lines(mod7.begin(), mod7.begin() + 5), head);
  const lines tail = {"movff __REMB3",     "word2 f",     "movff __REMB3 + 1", "word2 f + 1",
                      "movff __REMB3 + 2", "word2 f + 2", "movff __REMB3 + 3", "word2 f + 3"};
  EXPECT_EQ(lines(mod7.end() - 8, mod7.end()), tail);
  EXPECT_NE(std::find(mod7.begin(), mod7.end(), "btfbc TABLAT+0, 7, 0 --> 10"), mod7.end());
  EXPECT_NE(std::find(mod7.begin(), mod7.end(), "movff __BARGB3 + 3"), mod7.end());
  // % 1 (and signed % -1) clear the destination and the target.
  for (int32_t k : {1, -1})
    EXPECT_EQ(run(3036, {}, constant(k), at_loc(n, 4)),
              (lines{"clrf POSTINC0, 0", "clrf POSTINC0, 0", "clrf POSTINC0, 0", "clrf POSTINC0, 0",
                     "clrf n + 4, 0", "clrf n + 5, 0", "clrf n + 6, 0", "clrf n + 7, 0"}))
        << k;
  // Unsigned % 0xFFFFFFFF takes the library.
  lines all_ones = run(3048, at_loc(n, 0), constant(-1));
  EXPECT_NE(std::find(all_ones.begin(), all_ones.end(), "call FXD3232U, 0"), all_ones.end());
}

// The constant products through a pointer end with it on the first byte.
TEST_F(TraditionalArithAssignActionsTest, ConstantProductsBringThePointerBack) {
  EXPECT_EQ(run(2792, {}, constant(0)),
            (lines{"clrf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0",
                   "tblwtpostinc", "tblrdpostdec", "tblrdpostdec", "tblrdpostdec"}));
  EXPECT_EQ(run(2787, {}, constant(256)),
            (lines{"movf INDF0, 0, 0", "clrf POSTINC0, 0", "movff INDF0", "word2 PRODH", "movwf POSTINC0, 0",
                   "movff PRODH", "word2 POSTINC0", "movf POSTDEC0, 1, 0", "movf POSTDEC0, 1, 0",
                   "movf POSTDEC0, 1, 0"}));
  lines minus = run(2991, {}, constant(-256));
  EXPECT_EQ(lines(minus.end() - 3, minus.end()), (lines{"tblrdpostdec", "tblrdpostdec", "tblrdpostdec"}));
  // A division by a constant needs no step back.
  lines div = run(3002, {}, constant(0));
  EXPECT_TRUE(div.empty());
}

// RAM destinations take kid 0's code first, pointer destinations kid 1's;
// only the variable results name the destination.
TEST_F(TraditionalArithAssignActionsTest, KidOrderAndRecordedResult) {
  struct row {
    int rule;
    bool pointer;
    bool names_destination;
  };
  const std::vector<row> rows = {
      {2628, false, true},  {2629, false, false}, {2636, false, false}, {2640, true, false}, {2644, true, false},
      {2663, false, false}, {2700, false, false}, {2713, false, true},  {2714, false, true}, {2729, true, false},
      {2784, true, false},  {2822, true, false},  {2849, false, false}, {2855, true, false}, {2958, false, false},
      {3064, true, false},  {3051, false, true},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    const aa_rule *c = arith_assign_cell_of(r.rule);
    ASSERT_NE(c, nullptr);
    attrib_record k0 = with_code(at_loc(c->dest == okr_place::banked ? f : n, 6), 1);
    attrib_record k1 = with_code(c->src.place == okr_place::constant ? constant(3) : at_loc(s, 0), 2);
    action_records out = records(r.rule, k0, k1, at_loc(s, 9));
    lines got = named(out.own.ilist);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], r.pointer ? "movlw 2" : "movlw 1");
    EXPECT_EQ(got[1], r.pointer ? "movlw 1" : "movlw 2");
    EXPECT_EQ(out.own.loc.sym, r.names_destination ? k0.loc.sym : s);
    EXPECT_EQ(out.own.loc.offset, r.names_destination ? 6 : 9);
  }
}

} // namespace
