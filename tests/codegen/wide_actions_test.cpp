// The pass-2 actions of the 24- and 32-bit add, and, or, exclusive or and
// subtraction, the masked low byte and the 32-bit products and quotients
// with constants: their listings (the byte walks, where the kids' code
// goes, the constant bytes that need no instruction, the bank selections),
// the checks that stop a rule chosen for another constant or sub-operator,
// and each row of the family's table against its rule's text.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_wide.h"

namespace {

using lines = std::vector<std::string>;

// `a` followed by `b`.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A node of `op` with the sub-operator `cop` over two operand leaves.
pcodell_t *op_node(int32_t op, uint32_t cop = B_ADD) {
  pcodell_t *node = tree_node(op, tree_node(I_NOP), tree_node(I_NOP));
  node->data.expr.cop = cop;
  return node;
}

// An I_CNST32 leaf holding `value`.
pcodell_t *long_leaf(uint32_t value) {
  pcodell_t *leaf = tree_node(I_CNST32);
  leaf->data.expr.cnst.value.type = CONST_ULONG;
  leaf->data.expr.cnst.value.value.word = value;
  return leaf;
}

class WideActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    m = make_variable("m", NEAR_RANGE);
    d = make_variable("d", NEAR_RANGE);
  }
  action_records run(int rule, pcodell_t *node, attrib_record k0, attrib_record k1 = {}, attrib_record own = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return run_action(2, rule, node, in);
  }
  lines code(int rule, pcodell_t *node, attrib_record k0, attrib_record k1 = {}, attrib_record own = {}) {
    return named(run(rule, node, k0, k1, own).own.ilist);
  }
  static attrib_record constant(uint32_t k, int32_t marker = -1) {
    attrib_record r = marker < 0 ? attrib_record{} : with_code({}, marker);
    r.icnst = static_cast<int32_t>(k);
    return r;
  }
  symbol_t *m = nullptr, *d = nullptr;
};

TEST_F(WideActionsTest, TwoOperandRulesWalkTheBytesIntoTheTarget) {
  struct listing {
    int rule;
    pcodell_t *node;
    attrib_record k0, k1, own;
    lines expected;
  };
  const std::vector<listing> cases = {
      // Three access-RAM values anded: no bank selection at all.
      {1261,
       op_node(I_cop24, B_AND),
       at_loc(n, 0),
       at_loc(m, 0),
       at_loc(d, 0),
       {"movf n, 0, 0", "andwf m, 0, 0", "movwf d, 0", "movf n + 1, 0, 0", "andwf m + 1, 0, 0", "movwf d + 1, 0",
        "movf n + 2, 0, 0", "andwf m + 2, 0, 0", "movwf d + 2, 0"}},
      // The FSR0 operand on the left: kid 1's code, then kid 0's (the load
      // of FSR0), then the walk with ADDWF and ADDWFC.
      {1271,
       op_node(I_cop24),
       with_code({}, 1),
       with_code(at_loc(m, 0), 2),
       at_loc(d, 0),
       {"movlw 2", "movlw 1", "movf POSTINC0, 0, 0", "addwf m, 0, 0", "movwf d, 0", "movf POSTINC0, 0, 0",
        "addwfc m + 1, 0, 0", "movwf d + 1, 0", "movf POSTINC0, 0, 0", "addwfc m + 2, 0, 0", "movwf d + 2, 0"}},
      // A program-memory subtrahend from a banked value into a banked target:
      // a table read before each byte, SUBWF then SUBWFB, a bank selection
      // before each banked access.
      {1310,
       op_node(I_SUB24),
       with_code(at_loc(f, 0), 1),
       with_code({}, 2),
       at_loc(s, 0),
       {"movlw 1",
        "movlw 2",
        "tblrdpostinc",
        "movf TABLAT, 0, 0",
        "movlb high( f )",
        "subwf f, 0, 1",
        "movlb high( s )",
        "movwf s, 1",
        "tblrdpostinc",
        "movf TABLAT, 0, 0",
        "movlb high( f + 1 )",
        "subwfb f + 1, 0, 1",
        "movlb high( s + 1 )",
        "movwf s + 1, 1",
        "tblrdpostinc",
        "movf TABLAT, 0, 0",
        "movlb high( f + 2 )",
        "subwfb f + 2, 0, 1",
        "movlb high( s + 2 )",
        "movwf s + 2, 1"}},
      // 32 bits: or of an access and a banked value into an access target.
      {1345,
       op_node(I_cop32, B_OR),
       at_loc(n, 0),
       at_loc(f, 0),
       at_loc(d, 0),
       {"movf n, 0, 0", "movlb high( f )", "iorwf f, 0, 1", "movwf d, 0", "movf n + 1, 0, 0",
        "movlb high( f + 1 )", "iorwf f + 1, 0, 1", "movwf d + 1, 0", "movf n + 2, 0, 0", "movlb high( f + 2 )",
        "iorwf f + 2, 0, 1", "movwf d + 2, 0", "movf n + 3, 0, 0", "movlb high( f + 3 )", "iorwf f + 3, 0, 1",
        "movwf d + 3, 0"}},
      // A special-register value on the left: its code last, and the right
      // operand selected as banked even in the access bank.
      {1395,
       op_node(I_SUB32),
       with_code(at_loc(PRODLsym, 0), 1),
       with_code(at_loc(m, 0), 2),
       at_loc(d, 0),
       {"movlw 2", "movlw 1", "movlb high( m )", "movf m, 0, 0", "subwf PRODL, 0, 0", "movwf d, 0",
        "movlb high( m + 1 )", "movf m + 1, 0, 0", "subwfb PRODL + 1, 0, 0", "movwf d + 1, 0",
        "movlb high( m + 2 )", "movf m + 2, 0, 0", "subwfb PRODL + 2, 0, 0", "movwf d + 2, 0",
        "movlb high( m + 3 )", "movf m + 3, 0, 0", "subwfb PRODL + 3, 0, 0", "movwf d + 3, 0"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
}

TEST_F(WideActionsTest, AProgramMemoryOperandIntoTBLPTRLParksTheLowBytes) {
  // p = q - x with q read through TBLPTR and p the far pointer itself: the
  // two low bytes wait in PRODL and PRODH until the last table read.
  lines walk = code(1307, op_node(I_SUB24), {}, at_loc(m, 0), at_loc(TBLPTRLsym, 0));
  lines expected = {"movf m, 0, 0",     "tblrdpostinc",  "subwf TABLAT, 0, 0",  "movwf PRODL, 0",
                    "movf m + 1, 0, 0", "tblrdpostinc",  "subwfb TABLAT, 0, 0", "movwf PRODH, 0",
                    "movf m + 2, 0, 0", "tblrdpostinc",  "subwfb TABLAT, 0, 0", "movwf TBLPTRU, 0",
                    "movff PRODH",      "word2 TBLPTRH", "movff PRODL",         "word2 TBLPTRL"};
  EXPECT_EQ(walk, expected);
}

TEST_F(WideActionsTest, ConstantRulesWorkInPlaceOnTheTarget) {
  struct listing {
    int rule;
    pcodell_t *node;
    attrib_record k0, k1, own;
    lines expected;
  };
  attrib_record banked = at_loc(f, 0), near = at_loc(n, 0);
  const std::vector<listing> cases = {
      // + 0x00010000 on a banked value: nothing for the two low bytes.
      {1381,
       op_node(I_cop32),
       with_code(banked, 1),
       constant(0x00010000, 2),
       banked,
       {"movlw 2", "movlw 1", "movlb high( f )", "incf f + 2, 1, 1", "movlw 0", "movlb high( f )",
        "addwfc f + 3, 1, 1"}},
      // & 0xFFFF00FF: only byte 1 changes.
      {1380, op_node(I_cop32, B_AND), near, constant(0xFFFF00FF), near, {"clrf n + 1, 0"}},
      // x - 1: DECF, then the borrow through bytes 1 to 3.
      {1417,
       op_node(I_SUB32),
       near,
       constant(1),
       near,
       {"decf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0", "movlw 0", "subwfb n + 2, 1, 0", "movlw 0",
        "subwfb n + 3, 1, 0"}},
      // The bit forms of or and xor, and a 24-bit subtraction of 0x0100.
      {1285, op_node(I_cop24, B_OR), near, constant(0x800001), near, {"bsf n, 0, 0", "bsf n + 2, 7, 0"}},
      {1286,
       op_node(I_cop24, B_XOR),
       banked,
       constant(0x00FF10),
       banked,
       {"movlb high( f )", "btg f, 4, 1", "movlb high( f )", "comf f + 1, 1, 1"}},
      {1314,
       op_node(I_SUB24),
       banked,
       constant(0x000100),
       banked,
       {"movlb high( f )", "decf f + 1, 1, 1", "movlw 0", "movlb high( f )", "subwfb f + 2, 1, 1"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
  // The constant on either side gives the same code after the kids' code,
  // the constant's first in both: what a comma leaves in it must run before
  // the other kid's value is in the target.
  lines right = code(1285, op_node(I_cop24), with_code(near, 1), constant(0x123456, 2), near);
  lines left = code(1287, op_node(I_cop24), constant(0x123456, 2), with_code(near, 1), near);
  lines walk = {"movlw 2",  "movlw 1",           "movlw 86", "addwf n, 1, 0", "movlw 52", "addwfc n + 1, 1, 0",
                "movlw 18", "addwfc n + 2, 1, 0"};
  EXPECT_EQ(right, walk);
  EXPECT_EQ(left, walk);
}

TEST_F(WideActionsTest, AConstantOnAProgramMemoryValueAndTheTemporaryForms) {
  // Rule 1384: one bank selection, the last table read without the step.
  lines rom = code(1384, op_node(I_cop32, B_XOR), with_code({}, 1), constant(0x0A0B0C0D, 2), at_loc(f, 0));
  lines expected = {"movlw 2", "movlw 1", "movlb high( f )"};
  const char *reads[] = {"tblrdpostinc", "tblrdpostinc", "tblrdpostinc", "tblrd"};
  const char *bytes[] = {"movlw 13", "movlw 12", "movlw 11", "movlw 10"};
  for (int i = 0; i < 4; i++) {
    std::string byte = i ? " + " + std::to_string(i) : "";
    lines one = {reads[i], bytes[i], "xorwf TABLAT, 0, 0", "movwf f" + byte + ", 1"};
    expected = expected + one;
  }
  EXPECT_EQ(rom, expected);
  // Rule 1351: the other operand combined into the temporary, which is the
  // result; rule 1353: the temporary's code before the FSR0 operand's.
  action_records out = run(1351, op_node(I_cop32), with_code(at_loc(s, 4), 1), with_code(at_loc(n, 0), 2));
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 4);
  lines temp = named(out.own.ilist);
  ASSERT_EQ(temp.size(), 14u);
  EXPECT_EQ((lines{temp[0], temp[1], temp[2], temp[3], temp[4]}),
            (lines{"movlw 1", "movlw 2", "movf n, 0, 0", "movlb high( s + 4 )", "addwf s + 4, 1, 1"}));
  EXPECT_EQ(temp.back(), "addwfc s + 7, 1, 1");
  lines from_fsr0 = code(1353, op_node(I_cop32, B_AND), with_code({}, 1), with_code(at_loc(s, 0), 2));
  EXPECT_EQ((lines{from_fsr0[0], from_fsr0[1], from_fsr0[2], from_fsr0[4]}),
            (lines{"movlw 2", "movlw 1", "movf POSTINC0, 0, 0", "andwf s, 1, 1"}));
}

TEST_F(WideActionsTest, TheMaskedLowByteIsOneLoad) {
  auto masked = [](uint32_t cop, uint32_t k) {
    pcodell_t *and_node = tree_node(I_cop32, tree_node(I_NOP), long_leaf(k));
    and_node->data.expr.cop = cop;
    return tree_node(I_C32TO8, and_node);
  };
  EXPECT_EQ(code(1354, masked(B_AND, 0x1234FF), with_code(at_loc(n, 0), 1)), (lines{"movlw 1", "movf n, 0, 0"}));
  EXPECT_EQ(code(1355, masked(B_AND, 0xFFFFFFFF), at_loc(f, 0)), (lines{"movlb high( f )", "movf f, 0, 1"}));
  EXPECT_DEATH(run(1354, masked(B_OR, 0xFF), at_loc(n, 0)), "Internal compiler error");
  EXPECT_DEATH(run(1355, masked(B_AND, 0x0F), at_loc(f, 0)), "Internal compiler error");
  // The labeller takes the rule only for an and with a low byte of 0xFF.
  auto banked_long = [&]() {
    pcodell_t *id = tree_node(I_IDRAM16);
    id->data.expr.var.sym = f;
    return tree_node(I_IND32RAM16, id);
  };
  auto tree_of = [&](uint32_t cop, uint32_t k) {
    pcodell_t *and_node = tree_node(I_cop32, banked_long(), long_leaf(k));
    and_node->data.expr.cop = cop;
    return tree_node(I_C32TO8, and_node);
  };
  expect_picks({{tree_of(B_AND, 0xFF), "wreg", 1355}, {tree_of(B_AND, 0xABCDEFFF), "wreg", 1355}});
  for (pcodell_t *other : {tree_of(B_AND, 0x0F), tree_of(B_OR, 0xFF)}) {
    _label(other);
    EXPECT_NE(chosen(other, "wreg"), 1355);
    pcodellFreeTree(other);
  }
}

TEST_F(WideActionsTest, LongProductsAndQuotientsByConstantsMoveWholeBytes) {
  pcodell_t *minus_one = tree_node(I_MUL32S, long_leaf(0xFFFFFFFF), tree_node(I_NOP));
  lines negated = code(1419, minus_one, at_loc(s, 0), {}, at_loc(f, 0));
  lines copies;
  for (int i = 0; i < 4; i++) {
    std::string byte = i ? " + " + std::to_string(i) : "";
    lines copy = {"movff s" + byte, "word2 f" + byte};
    copies = copies + copy;
  }
  lines negation = {"movlb high( f )",    "negf f, 1",          "comf f + 1, 1, 1",
                    "comf f + 2, 1, 1",   "comf f + 3, 1, 1",   "movlw 0",
                    "addwfc f + 1, 1, 1", "addwfc f + 2, 1, 1", "addwfc f + 3, 1, 1"};
  EXPECT_EQ(negated, copies + negation);
  EXPECT_EQ(code(1420, tree_node(I_MUL32U, tree_node(I_NOP), long_leaf(256)), with_code(at_loc(f, 0), 1), {},
                 at_loc(f, 0)),
            (lines{"movlw 1", "movff f + 2", "word2 f + 3", "movff f + 1", "word2 f + 2", "movff f",
                   "word2 f + 1", "movlb high( f )", "clrf f, 1"}));
  EXPECT_EQ(code(1421, tree_node(I_DIV32U, tree_node(I_NOP), long_leaf(256)), at_loc(s, 0), {}, at_loc(f, 0)),
            (lines{"movff s + 1", "word2 f", "movff s + 2", "word2 f + 1", "movff s + 3", "word2 f + 2",
                   "movlb high( f + 3 )", "clrf f + 3, 1"}));
  EXPECT_EQ(code(1422, tree_node(I_DIV32U, tree_node(I_NOP), long_leaf(256)), at_loc(n, 0), {}, at_loc(n, 0)),
            (lines{"movff n + 1", "word2 n", "movff n + 2", "word2 n + 1", "movff n + 3", "word2 n + 2",
                   "clrf n + 3, 0"}));
  EXPECT_DEATH(run(1419, tree_node(I_MUL32S, long_leaf(0xFFFF), tree_node(I_NOP)), at_loc(s, 0), {},
                   at_loc(f, 0)),
               "Internal compiler error");
  EXPECT_DEATH(run(1420, tree_node(I_MUL32U, tree_node(I_NOP), long_leaf(512)), at_loc(f, 0), {}, at_loc(f, 0)),
               "Internal compiler error");
  EXPECT_DEATH(run(1422, tree_node(I_DIV32U, tree_node(I_NOP), long_leaf(255)), at_loc(n, 0), {}, at_loc(n, 0)),
               "Internal compiler error");
}

// Where a three-address rule finds an operand of nonterminal `nt`.
okr_place s_handed(const std::string &nt) {
  if (nt.find("fsr0") != std::string::npos)
    return okr_place::fsr0;
  if (nt.find("tblptr") != std::string::npos)
    return okr_place::tblptr;
  return nt.ends_with("ram16") ? okr_place::banked : okr_place::access;
}

TEST_F(WideActionsTest, EveryRowMatchesItsRule) {
  int rows = 0;
  for (int rule = 1261; rule <= 1418; rule++) {
    const wide_rule *row = wide_row_of(rule);
    if (rule > 1314 && rule < 1343) {
      EXPECT_EQ(row, nullptr) << rule;
      continue;
    }
    ASSERT_NE(row, nullptr) << rule;
    rows++;
    // Kids reached through a pointer register, and constants, join first.
    std::string text = row->text;
    std::string left = text.substr(text.rfind('(') + 1, text.find(',') - text.rfind('(') - 1);
    bool register_left = left == "s32ram8" || left.find("fsr0") != std::string::npos ||
                         left.find("tblptr") != std::string::npos;
    bool constant = text.find("icnst") != std::string::npos;
    w_join join = (register_left || constant) && row->recipe != w_recipe::masked_low ? w_join::k1_k0
                                                                                     : w_join::k0_k1;
    if (left == "icnst")
      join = w_join::k0_k1;
    if (rule == 1351 || rule == 1352)
      join = w_join::k0_k1;
    EXPECT_EQ(row->join, join) << rule;
    // The operands are handed over as their nonterminals say.
    if (row->recipe == w_recipe::three_address) {
      rule_parts parts = split_rule(rule);
      EXPECT_EQ(row->first.place, s_handed(parts.operands[0])) << rule;
      // Beside a special-register value the right operand takes a bank
      // selection at each access, also in the access bank.
      okr_place second = parts.operands[0] == "s32ram8" ? okr_place::banked : s_handed(parts.operands[1]);
      EXPECT_EQ(row->second.place, second) << rule;
      EXPECT_EQ(row->first.form, w_form::plain) << rule;
      EXPECT_EQ(row->second.form, w_form::plain) << rule;
      EXPECT_EQ(row->target, parts.lhs.ends_with("ram8") ? okr_place::access : okr_place::banked) << rule;
    }
  }
  EXPECT_EQ(rows, 130);
}

} // namespace
