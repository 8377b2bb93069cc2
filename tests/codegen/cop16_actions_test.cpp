// The pass-2 actions of the 16-bit add, and, or and exclusive or and of the
// low byte of such an operation: their listings for operands in data
// memory, the product registers, the frame, behind FSR0 or TBLPTR, in W
// with or without a carry, constants and pushed operands, the forms that
// work in place, the targets that are the pointer register an operand is
// read through, the order of the kids' code, the stack-usage records of a
// popped operand, and the checks of a rule chosen for another sub-operator
// or constant.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"

namespace {

using lines = std::vector<std::string>;

// An I_CNST16 leaf holding `value`.
pcodell_t *word_leaf(uint32_t value) {
  pcodell_t *c = tree_node(I_CNST16);
  c->data.expr.cnst.value.type = CONST_UINT;
  c->data.expr.cnst.value.value.word = value & 0xFFFF;
  return c;
}

// An I_cop16 node of the sub-operator over the two leaves (placeholders
// where the pattern has a nonterminal).
pcodell_t *cop_node(uint32_t cop, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  pcodell_t *node = tree_node(I_cop16, left ? left : tree_node(I_NOP), right ? right : tree_node(I_NOP));
  node->data.expr.cop = cop;
  return node;
}

// The low byte of such a node.
pcodell_t *low_node(uint32_t cop, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return tree_node(I_C16TO8, cop_node(cop, left, right));
}

class Cop16ActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    m = make_variable("m", NEAR_RANGE);
    t = make_variable("t", NEAR_RANGE);
  }
  // The code of the rule with the target `own` and the kid records.
  static lines code(int rule, pcodell_t *node, attrib_record own, attrib_record kid0, attrib_record kid1 = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = kid0;
    in.kid[1] = kid1;
    return code_lines(run_action(2, rule, node, in).own.ilist);
  }
  static attrib_record frame(int32_t k) { return at_loc(nullptr, k); }
  // A record whose code is MOVLW `mark`.
  static attrib_record with_code(attrib_record r, int mark) {
    r.ilist = objInst(ikr_MOVLW(mark), 1, "t.c");
    return r;
  }
  symbol_t *m = nullptr, *t = nullptr;
};

TEST_F(Cop16ActionsTest, TwoAccessWordsAreSummedByteByByteIntoAThird) {
  EXPECT_EQ(code(764, cop_node(B_ADD), at_loc(t, 0), at_loc(n, 0), at_loc(m, 0)),
            (lines{"movf n, 0, 0", "addwf m, 0, 0", "movwf t, 0", "movf n + 1, 0, 0", "addwfc m + 1, 0, 0",
                   "movwf t + 1, 0"}));
  // The logical operations take the same instruction for both bytes; a
  // banked operand and a banked target are selected before each access.
  EXPECT_EQ(code(758, cop_node(B_XOR), at_loc(s, 2), at_loc(n, 0), at_loc(f, 0)),
            (lines{"movf n, 0, 0", "movlb high( f )", "xorwf f, 0, 1", "movlb high( s + 2 )", "movwf s + 2, 1",
                   "movf n + 1, 0, 0", "movlb high( f )", "xorwf f + 1, 0, 1", "movlb high( s + 3 )",
                   "movwf s + 3, 1"}));
}

TEST_F(Cop16ActionsTest, AnOperandAtFsr0IsWalkedPastOrForwardAndBack) {
  // With a memory operand FSR0 is read twice through POSTINC0.
  EXPECT_EQ(code(779, cop_node(B_OR), at_loc(t, 0), {}, at_loc(n, 0)),
            (lines{"movf n, 0, 0", "iorwf POSTINC0, 0, 0", "movwf t, 0", "movf n + 1, 0, 0",
                   "iorwf POSTINC0, 0, 0", "movwf t + 1, 0"}));
  // With a frame operand it goes forward and back.
  EXPECT_EQ(code(775, cop_node(B_ADD), at_loc(t, 0), frame(6), {}),
            (lines{"movf POSTINC0, 0, 0", "addwf 6, 0, 0", "movwf t, 0", "movf POSTDEC0, 0, 0", "addwfc 7, 0, 0",
                   "movwf t + 1, 0"}));
  EXPECT_EQ(code(784, cop_node(B_AND), at_loc(f, 0), {}, frame(6)),
            (lines{"movlb high( f )", "movf POSTINC0, 0, 0", "andwf 6, 0, 0", "movwf f, 1", "movf POSTDEC0, 0, 0",
                   "andwf 7, 0, 0", "movwf f + 1, 1"}));
}

TEST_F(Cop16ActionsTest, AnOperandAtTblptrIsReadThroughTablat) {
  // Past the operand with a memory operand, forward and back with a frame one.
  EXPECT_EQ(code(786, cop_node(B_ADD), at_loc(s, 0), {}, at_loc(f, 0)),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "addwf f, 0, 1", "movlb high( s )",
                   "movwf s, 1", "tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "addwfc f + 1, 0, 1",
                   "movlb high( s )", "movwf s + 1, 1"}));
  EXPECT_EQ(code(789, cop_node(B_XOR), at_loc(t, 0), {}, frame(2)),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "xorwf 2, 0, 0", "movwf t, 0", "tblrdpostdec",
                   "movf TABLAT, 0, 0", "xorwf 3, 0, 0", "movwf t + 1, 0"}));
}

TEST_F(Cop16ActionsTest, APointerRegisterTargetWaitsUntilTheLastRead) {
  // The sum becomes TBLPTR while TBLPTR walks the operand: both bytes wait in PROD.
  lines table = code(785, cop_node(B_ADD), at_loc(TBLPTRLsym, 0), {}, at_loc(n, 0));
  EXPECT_EQ(table, (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "addwf n, 0, 0", "movwf PRODL, 0", "tblrdpostinc",
                          "movf TABLAT, 0, 0", "addwfc n + 1, 0, 0", "movwf PRODL + 1, 0", "movff PRODL",
                          "word2 TBLPTRL", "movff PRODL + 1", "word2 TBLPTRL + 1"}));
  // FSR0 walked forward and back: the low byte waits in INDF1.
  EXPECT_EQ(code(775, cop_node(B_ADD), at_loc(FSR0Lsym, 0), frame(6), {}),
            (lines{"movf POSTINC0, 0, 0", "addwf 6, 0, 0", "movwf INDF1, 0", "movf POSTDEC0, 0, 0",
                   "addwfc 7, 0, 0", "movwf FSR0L + 1, 0", "movff INDF1", "word2 FSR0L"}));
  // The banked-target twins reached through the chain keep the same guard
  // and select no bank for the register.
  EXPECT_EQ(code(791, cop_node(B_OR), at_loc(TBLPTRLsym, 0), frame(4), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "iorwf 4, 0, 0", "movwf INDF1, 0", "tblrdpostdec",
                   "movf TABLAT, 0, 0", "iorwf 5, 0, 0", "movwf TBLPTRL + 1, 0", "movff INDF1",
                   "word2 TBLPTRL"}));
  EXPECT_EQ(code(778, cop_node(B_AND), at_loc(FSR0Lsym, 0), frame(6), {}).back(), "word2 FSR0L");
  EXPECT_EQ(code(790, cop_node(B_ADD), at_loc(TBLPTRLsym, 0), at_loc(f, 0), {}).back(), "word2 TBLPTRL + 1");
  // An access target beside the pointer register is stored at once.
  EXPECT_EQ(code(785, cop_node(B_ADD), at_loc(t, 0), {}, at_loc(n, 0))[3], "movwf t, 0");
}

TEST_F(Cop16ActionsTest, AStackOperandBesideAMemoryTargetWorksInPlaceWhenTheTargetIsTheOperand) {
  // 793: access; 798 and 805: banked, the operand on either side.
  EXPECT_EQ(code(793, cop_node(B_ADD), at_loc(n, 0), frame(4), at_loc(n, 0)),
            (lines{"movf 4, 0, 0", "addwf n, 1, 0", "movf 5, 0, 0", "addwfc n + 1, 1, 0"}));
  EXPECT_EQ(code(798, cop_node(B_ADD), at_loc(f, 0), frame(4), at_loc(f, 0)),
            (lines{"movlb high( f )", "movf 4, 0, 0", "addwf f, 1, 1", "movf 5, 0, 0", "addwfc f + 1, 1, 1"}));
  EXPECT_EQ(code(805, cop_node(B_XOR), at_loc(f, 2), at_loc(f, 2), frame(4)),
            (lines{"movlb high( f + 2 )", "movf 4, 0, 0", "xorwf f + 2, 1, 1", "movf 5, 0, 0",
                   "xorwf f + 3, 1, 1"}));
  // Another target: the result is stored, each banked place selected before its access.
  EXPECT_EQ(code(798, cop_node(B_ADD), at_loc(s, 0), frame(4), at_loc(f, 0)),
            (lines{"movf 4, 0, 0", "movlb high( f )", "addwf f, 0, 1", "movlb high( s )", "movwf s, 1",
                   "movf 5, 0, 0", "movlb high( f )", "addwfc f + 1, 0, 1", "movlb high( s )",
                   "movwf s + 1, 1"}));
  // Same symbol, another offset: not in place.
  EXPECT_EQ(code(793, cop_node(B_AND), at_loc(n, 2), frame(4), at_loc(n, 0)),
            (lines{"movf 4, 0, 0", "andwf n, 0, 0", "movwf n + 2, 0", "movf 5, 0, 0", "andwf n + 1, 0, 0",
                   "movwf n + 3, 0"}));
  // Two frame operands into banked RAM: one bank selection for both stores.
  EXPECT_EQ(code(799, cop_node(B_OR), at_loc(f, 0), frame(1), frame(8)),
            (lines{"movlb high( f )", "movf 1, 0, 0", "iorwf 8, 0, 0", "movwf f, 1", "movf 2, 0, 0",
                   "iorwf 9, 0, 0", "movwf f + 1, 1"}));
}

TEST_F(Cop16ActionsTest, TheProductsCodeIsJoinedLast) {
  // Each operand's code is MOVLW of its kid number: PROD's comes last
  // whichever side it is on (fresh lists for each use).
  auto first_two = [](const lines &l) { return lines(l.begin(), l.begin() + 2); };
  auto prod = [](int kid) { return with_code(at_loc(PRODLsym, 0), kid); };
  auto stack = [](int kid) { return with_code(frame(3), kid); };
  EXPECT_EQ(first_two(code(796, cop_node(B_ADD), at_loc(t, 0), stack(0), prod(1))),
            (lines{"movlw 0", "movlw 1"}));
  EXPECT_EQ(first_two(code(816, low_node(B_ADD), {}, stack(0), prod(1))), (lines{"movlw 0", "movlw 1"}));
  EXPECT_EQ(first_two(code(803, cop_node(B_ADD), at_loc(t, 0), prod(0), stack(1))),
            (lines{"movlw 1", "movlw 0"}));
  EXPECT_EQ(first_two(code(817, low_node(B_ADD), {}, prod(0), stack(1))), (lines{"movlw 1", "movlw 0"}));
  EXPECT_EQ(first_two(code(769, cop_node(B_ADD), at_loc(f, 0), prod(0), with_code(at_loc(s, 0), 1))),
            (lines{"movlw 1", "movlw 0"}));
}

TEST_F(Cop16ActionsTest, TheLowByteCombinesOnlyTheLowBytesIntoW) {
  // Two stack words: no ADDWFC.
  EXPECT_EQ(code(815, low_node(B_ADD), {}, frame(3), frame(9)), (lines{"movf 9, 0, 0", "addwf 3, 0, 0"}));
  // A stack word plus 1.
  EXPECT_EQ(code(828, low_node(B_ADD, nullptr, word_leaf(1)), {}, frame(3)), (lines{"incf 3, 0, 0"}));
  EXPECT_EQ(code(829, low_node(B_ADD, word_leaf(1)), {}, frame(5)), (lines{"incf 5, 0, 0"}));
  // A memory word and 0x00FF: its low byte alone, after BANKSEL when banked.
  attrib_record k{};
  k.icnst = 0xFF;
  EXPECT_EQ(code(811, low_node(B_AND), {}, at_loc(n, 0), k), (lines{"movf n, 0, 0"}));
  EXPECT_EQ(code(814, low_node(B_AND), {}, k, at_loc(f, 0)), (lines{"movlb high( f )", "movf f, 0, 1"}));
  k.icnst = 0x1F0;
  EXPECT_EQ(code(812, low_node(B_OR), {}, at_loc(f, 0), k),
            (lines{"movlw 240", "movlb high( f )", "iorwf f, 0, 1"}));
  // Two memory words, banked ones selected.
  EXPECT_EQ(code(808, low_node(B_XOR), {}, at_loc(n, 0), at_loc(f, 0)),
            (lines{"movf n, 0, 0", "movlb high( f )", "xorwf f, 0, 1"}));
  // Pointer operands are read in place; the pointer stays.
  EXPECT_EQ(code(822, low_node(B_AND), {}, frame(2), {}), (lines{"tblrd", "movf TABLAT, 0, 0", "andwf 2, 0, 0"}));
  EXPECT_EQ(code(825, low_node(B_OR), {}, {}, frame(2)), (lines{"movf INDF0, 0, 0", "iorwf 2, 0, 0"}));
  // A general constant's low byte, an address's with its relocation.
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(0x1234);
  EXPECT_EQ(code(826, low_node(B_XOR), {}, frame(2), c), (lines{"movlw 52", "xorwf 2, 0, 0"}));
  c.gcnst.type = RELOC_CONST;
  c.gcnst.value.sym = f;
  c.gcnst.offset = 3;
  EXPECT_EQ(code(827, low_node(B_ADD), {}, c, frame(2)).size(), 2u);
  EXPECT_EQ(code(821, low_node(B_ADD), {}, at_loc(f, 0), frame(2)),
            (lines{"movlb high( f )", "movf f, 0, 1", "addwf 2, 0, 0"}));
}

TEST_F(Cop16ActionsTest, ChecksStopARuleChosenForAnotherSubOperatorOrConstant) {
  action_records in;
  in.kid[0] = frame(3);
  EXPECT_DEATH(run_action(2, 828, low_node(B_ADD, nullptr, word_leaf(2)), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 829, low_node(B_OR, word_leaf(1)), in), "Internal compiler error");
  in.kid[1].gcnst.type = FLOAT_CONST;
  EXPECT_DEATH(run_action(2, 826, low_node(B_ADD), in), "Internal compiler error");
  in.kid[1] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 793, cop_node(7), in), "Internal compiler error");
}

// A 16-bit stack variable: I_IND16RAM16(I_IDSTK).
pcodell_t *stack_word(symbol_t *sym) {
  pcodell_t *id = tree_node(I_IDSTK);
  id->data.expr.var.sym = sym;
  return tree_node(I_IND16RAM16, id);
}

// A byte stack variable zero-extended: I_C8TO16U(I_IND8RAM16(I_IDSTK)).
pcodell_t *stack_byte(symbol_t *sym) {
  pcodell_t *id = tree_node(I_IDSTK);
  id->data.expr.var.sym = sym;
  return tree_node(I_C8TO16U, tree_node(I_IND8RAM16, id));
}

TEST_F(Cop16ActionsTest, TheLabellerPicksTheRuleForTheSubOperatorAndConstant) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  x->data.var.offset = 4;
  symbol_t *c = make_variable("c", NEAR_RANGE);
  c->data.var.offset = 8;
  // Two zero-extended bytes: their sum carries into C, the others do not.
  auto bytes = [&](uint32_t cop) { return cop_node(cop, stack_byte(c), stack_byte(c)); };
  struct pick {
    pcodell_t *tree;
    pcodell_t *node; // where the rule is chosen
    const char *nt;
    int rule;
  };
  std::vector<pick> picks;
  auto add = [&](pcodell_t *tree, const char *nt, int rule, pcodell_t *node = nullptr) {
    picks.push_back({tree, node ? node : tree, nt, rule});
  };
  add(low_node(B_ADD, stack_word(x), word_leaf(1)), "wreg_Z", 828);
  add(low_node(B_ADD, word_leaf(1), stack_word(x)), "wreg_Z", 829);
  add(low_node(B_ADD, stack_word(x), word_leaf(2)), "wreg_Z", 826);
  add(low_node(B_OR, stack_word(x), word_leaf(1)), "wreg_Z", 826);
  add(bytes(B_ADD), "wregC", 834);
  add(bytes(B_XOR), "wregZE", 835);
  // A stack word with such a sum, into a stack slot, by sub-operator.
  add(cop_node(B_ADD, stack_word(x), bytes(B_ADD)), "rv16stk_i", 951);
  add(cop_node(B_OR, stack_word(x), bytes(B_ADD)), "rv16stk_i", 953);
  add(cop_node(B_AND, stack_word(x), bytes(B_ADD)), "rv16stk_i", 954);
  add(cop_node(B_XOR, bytes(B_ADD), stack_word(x)), "rv16stk_i", 970);
  // A stack word plus 1 into access RAM; plus 0x1234 by the general constant rule.
  add(cop_node(B_ADD, stack_word(x), word_leaf(1)), "rv16ram8", 890);
  add(cop_node(B_ADD, stack_word(x), word_leaf(0x1234)), "rv16ram8", 889);
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
    EXPECT_EQ(chosen(p.node, p.nt), p.rule);
    pcodellFreeTree(p.tree);
  }
}

TEST_F(Cop16ActionsTest, AFrameWordWithAZeroExtendedByteTakesTheHighByteBySubOperator) {
  EXPECT_EQ(code(830, cop_node(B_ADD), at_loc(t, 0), frame(4), {}),
            (lines{"addwf 4, 0, 0", "movwf t, 0", "movlw 0", "addwfc 5, 0, 0", "movwf t + 1, 0"}));
  EXPECT_EQ(code(830, cop_node(B_AND), at_loc(t, 0), frame(4), {}),
            (lines{"andwf 4, 0, 0", "movwf t, 0", "clrf t + 1, 0"}));
  EXPECT_EQ(code(830, cop_node(B_OR), at_loc(t, 0), frame(4), {}),
            (lines{"iorwf 4, 0, 0", "movwf t, 0", "movsf 5", "word2 t + 1"}));
  // A banked target is selected first.
  EXPECT_EQ(code(833, cop_node(B_XOR), at_loc(f, 0), {}, frame(4)),
            (lines{"movlb high( f )", "xorwf 4, 0, 0", "movwf f, 1", "movsf 5", "word2 f + 1"}));
  // A memory operand's high byte is copied for or and xor.
  EXPECT_EQ(code(870, cop_node(B_OR), at_loc(f, 0), at_loc(s, 0), {}),
            (lines{"movlb high( s )", "iorwf s, 0, 1", "movlb high( f )", "movwf f, 1", "movff s + 1",
                   "word2 f + 1"}));
}

TEST_F(Cop16ActionsTest, AByteWithItsCarryIsAddedThroughTheTargetsHighByteOrInPlace) {
  EXPECT_EQ(code(842, cop_node(B_ADD), at_loc(n, 0), at_loc(n, 0), {}),
            (lines{"clrf INDF1, 0", "rlcf INDF1, 1, 0", "addwf n, 1, 0", "movf INDF1, 0, 0",
                   "addwfc n + 1, 1, 0"}));
  EXPECT_EQ(code(842, cop_node(B_ADD), at_loc(t, 0), at_loc(n, 0), {}),
            (lines{"clrf t + 1, 0", "rlcf t + 1, 1, 0", "addwf n, 0, 0", "movwf t, 0", "movf n + 1, 0, 0",
                   "addwfc t + 1, 1, 0"}));
  // Two banked places: each selected before its access.
  EXPECT_EQ(code(850, cop_node(B_ADD), at_loc(f, 0), {}, at_loc(s, 0)),
            (lines{"movlb high( f )", "clrf f + 1, 1", "rlcf f + 1, 1, 1", "movlb high( s )", "addwf s, 0, 1",
                   "movlb high( f )", "movwf f, 1", "movlb high( s )", "movf s + 1, 0, 1", "movlb high( f )",
                   "addwfc f + 1, 1, 1"}));
  // And-ed: the carry becomes W for the high byte.
  EXPECT_EQ(code(862, cop_node(B_AND), at_loc(t, 0), at_loc(f, 0), {}),
            (lines{"movlb high( f )", "andwf f, 0, 1", "movwf t, 0", "clrf WREG, 0", "rlcf WREG, 0, 0",
                   "andwf f + 1, 0, 1", "movwf t + 1, 0"}));
  // A constant plus a zero-extended byte.
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(0x1234);
  EXPECT_EQ(code(897, cop_node(B_ADD), at_loc(f, 0), c, {}),
            (lines{"movlb high( f )", "clrf f + 1, 1", "addlw 52", "movwf f, 1", "movlw 18",
                   "addwfc f + 1, 1, 1"}));
}

TEST_F(Cop16ActionsTest, ConstantsIncrementsAndAndsWithAllOnes) {
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(0x1200);
  // Or-ed with a low byte 0: the low byte is only loaded.
  EXPECT_EQ(code(887, cop_node(B_OR), at_loc(t, 0), at_loc(n, 0), c),
            (lines{"movf n, 0, 0", "movwf t, 0", "movlw 18", "iorwf n + 1, 0, 0", "movwf t + 1, 0"}));
  EXPECT_EQ(code(905, cop_node(B_OR), at_loc(t, 0), at_loc(t, 0), c),
            (lines{"movf t, 0, 0", "movlw 18", "iorwf t + 1, 1, 0"}));
  // A frame word plus 1 into banked RAM; a computed value plus 1 in place.
  EXPECT_EQ(code(894, cop_node(B_ADD, nullptr, word_leaf(1)), at_loc(f, 0), frame(6)),
            (lines{"movlb high( f )", "incf 6, 0, 0", "movwf f, 1", "movlw 0", "addwfc 7, 0, 0",
                   "movwf f + 1, 1"}));
  EXPECT_EQ(code(909, cop_node(B_ADD, nullptr, word_leaf(1)), at_loc(t, 0), at_loc(t, 0)),
            (lines{"incf t, 1, 0", "movlw 0", "addwfc t + 1, 1, 0"}));
  // And with 0xFFFF adds nothing to the operand's code.
  action_records in;
  in.own = at_loc(t, 0);
  in.kid[0] = with_code(at_loc(t, 0), 3);
  action_records out = run_action(2, 907, cop_node(B_AND, nullptr, word_leaf(0xFFFF)), in);
  EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  EXPECT_EQ(list_length(out.own.ilist), 1);
  // An address with a frame word: relocated literals of its low and high byte.
  c.gcnst.type = RELOC_CONST;
  c.gcnst.value.sym = s;
  c.gcnst.offset = 2;
  EXPECT_EQ(code(899, cop_node(B_ADD), at_loc(t, 0), c, frame(4)),
            (lines{"movlw s + 2", "addwf 4, 0, 0", "movwf t, 0", "movlw high( s + 2 )", "addwfc 5, 0, 0",
                   "movwf t + 1, 0"}));
}

TEST_F(Cop16ActionsTest, AStackSlotTargetThatIsAnOperandIsWorkedOnInPlace) {
  // x = x + y and x = y | x with x at frame index 4.
  EXPECT_EQ(code(948, cop_node(B_ADD), frame(4), frame(4), at_loc(n, 0)),
            (lines{"movf n, 0, 0", "addwf 4, 1, 0", "movf n + 1, 0, 0", "addwfc 5, 1, 0"}));
  EXPECT_EQ(code(926, cop_node(B_OR), frame(4), at_loc(n, 0), frame(4)),
            (lines{"movf n, 0, 0", "iorwf 4, 1, 0", "movf n + 1, 0, 0", "iorwf 5, 1, 0"}));
  // Two frame words: the one that is the target is named by the operation.
  EXPECT_EQ(code(950, cop_node(B_XOR), frame(8), frame(2), frame(8)),
            (lines{"movf 2, 0, 0", "xorwf 8, 1, 0", "movf 3, 0, 0", "xorwf 9, 1, 0"}));
  EXPECT_EQ(code(950, cop_node(B_XOR), frame(0), frame(2), frame(8)),
            (lines{"movf 8, 0, 0", "xorwf 2, 0, 0", "movwf 0, 0", "movf 9, 0, 0", "xorwf 3, 0, 0",
                   "movwf 1, 0"}));
  // A byte with its carry added in place: the carry skips an increment of the high byte.
  EXPECT_EQ(code(951, cop_node(B_ADD), frame(4), frame(4), {}),
            (lines{"(   1): OC_BNC 2", "incf 5, 1, 0", "addwf 4, 1, 0", "(   1): OC_BNC 2", "incf 5, 1, 0"}));
  // Or-ed: bit 0 of the high byte set by the carry.
  EXPECT_EQ(code(969, cop_node(B_OR), frame(4), {}, frame(4)),
            (lines{"iorwf 4, 1, 0", "(   1): OC_BNC 2", "bsf 5, 0, 0"}));
  // Two banked operands: the high byte exchanges their roles.
  EXPECT_EQ(code(937, cop_node(B_ADD), frame(0), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "addwf f, 0, 1", "movwf 0, 0",
                   "movf f + 1, 0, 1", "movlb high( s )", "addwfc s + 1, 0, 1", "movwf 1, 0"}));
}

TEST_F(Cop16ActionsTest, AValueComputedIntoTheSlotIsCombinedInPlace) {
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(0x0102);
  EXPECT_EQ(code(1010, cop_node(B_AND), frame(6), frame(6), c).size(), 4u);
  EXPECT_EQ(code(1011, cop_node(B_ADD), frame(6), c, frame(6)),
            (lines{"movlw 2", "addwf 6, 1, 0", "movlw 1", "addwfc 7, 1, 0"}));
  EXPECT_EQ(code(1012, cop_node(B_ADD, nullptr, word_leaf(1)), frame(6), frame(6)),
            (lines{"incf 6, 1, 0", "movlw 0", "addwfc 7, 1, 0"}));
  EXPECT_EQ(code(1013, cop_node(B_ADD, word_leaf(1)), frame(6), frame(6)).size(), 3u);
}

TEST_F(Cop16ActionsTest, APushedOperandIsPoppedWithBalancingStackRecords) {
  stk_analysis_flag = 1;
  clear_stack_events();
  action_records in;
  in.own = at_loc(t, 0);
  in.kid[0] = frame(4);
  action_records out = run_action(2, 913, cop_node(B_ADD), in);
  EXPECT_EQ(code_lines(out.own.ilist),
            (lines{"movlw 254", "movf PLUSW1, 0, 0", "addwf 4, 0, 0", "movwf t, 0", "subfsr 1, 1",
                   "movf POSTDEC1, 0, 0", "addwfc 5, 0, 0", "movwf t + 1, 0"}));
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 2u);
  const ocode *subfsr = out.own.ilist;
  for (int i = 0; i < 4; i++)
    subfsr = subfsr->next;
  EXPECT_EQ(events[0].at, subfsr->id);
  EXPECT_EQ(events[1].at, subfsr->next->id);
  EXPECT_EQ(events[0].delta, -1);
  EXPECT_EQ(events[1].delta, -1);
  // Every rule into a stack slot with a pushed operand records -2 in all.
  for (int rule = 917; rule <= 1013; rule++) {
    std::string text = _string[rule];
    if (text.find("marg16") == std::string::npos)
      continue;
    SCOPED_TRACE(text);
    bool one = text.find("I_CNST16") != std::string::npos;
    uint32_t cop = one || rule == 971 || rule == 977 ? B_ADD : B_AND;
    pcodell_t *node = text.find("I_CNST16,") != std::string::npos ? cop_node(cop, word_leaf(1))
                      : one                                       ? cop_node(cop, nullptr, word_leaf(1))
                                                                  : cop_node(cop);
    action_records kids;
    kids.own = frame(0);
    kids.kid[0] = frame(4);
    kids.kid[1] = frame(8);
    kids.kid[0].gcnst.type = kids.kid[1].gcnst.type = INT_CONST;
    kids.kid[0].loc.sym = kids.kid[1].loc.sym = text.find("v16ram") != std::string::npos ? n : nullptr;
    if (text.find("s16ram8") != std::string::npos)
      kids.kid[0].loc.sym = kids.kid[1].loc.sym = PRODLsym;
    clear_stack_events();
    run_action(2, rule, node, kids);
    int32_t total = 0;
    for (const stack_event &e : stack_events())
      total += e.delta;
    EXPECT_EQ(total, -2);
  }
  stk_analysis_flag = 0;
  clear_stack_events();
}

TEST_F(Cop16ActionsTest, ChecksOfConstantsAndSubOperatorsComeFirst) {
  action_records in;
  in.own = at_loc(t, 0);
  in.kid[0] = frame(3);
  in.kid[1].gcnst.type = FLOAT_CONST;
  EXPECT_DEATH(run_action(2, 889, cop_node(B_ADD), in), "Internal compiler error");
  in.own = frame(0);
  in.kid[1] = frame(3);
  in.kid[0].gcnst.type = FLOAT_CONST;
  EXPECT_DEATH(run_action(2, 996, cop_node(B_ADD), in), "Internal compiler error");
  in.kid[0] = frame(3);
  EXPECT_DEATH(run_action(2, 953, cop_node(B_AND), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 954, cop_node(B_OR), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 928, cop_node(B_XOR), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 929, cop_node(B_ADD), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 907, cop_node(B_AND, nullptr, word_leaf(0xFFFE)), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 1013, cop_node(B_ADD, word_leaf(2)), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 982, cop_node(5), in), "Internal compiler error");
}

TEST_F(Cop16ActionsTest, XPlusXIntoItsOwnSlotDoublesItInPlace) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  x->data.var.offset = 4;
  auto slot = [&] {
    pcodell_t *id = tree_node(I_IDSTK);
    id->data.expr.var.sym = x;
    return tree_node(I_IND16RAM16, id);
  };
  pcodell_t *sum = cop_node(B_ADD, stack_word(x), stack_word(x));
  pcodell_t *tree = tree_node(I_MOV16, slot(), sum);
  ocode *list = reduce_tree(tree);
  std::vector<int> rules = rules_of(list);
  EXPECT_NE(std::find(rules.begin(), rules.end(), 950), rules.end());
  EXPECT_EQ(code_lines(list), (lines{"movf 4, 0, 0", "addwf 4, 1, 0", "movf 5, 0, 0", "addwfc 5, 1, 0"}));
  pcodellFreeTree(tree);
}

} // namespace
