// The pass-2 actions of the 16-bit add, and, or and exclusive or and of the
// low byte of such an operation: their listings for operands in data
// memory, the product registers, the frame and behind FSR0 or TBLPTR, the
// forms that work in place, the targets that are the pointer register an
// operand is read through, the order of the kids' code, and the checks of a
// rule chosen for another sub-operator or constant.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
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
  static lines code(int rule, pcodell_t *node, attrib_record own, attrib_record kid0,
                    attrib_record kid1 = {}) {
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
            (lines{"movf n, 0, 0", "iorwf POSTINC0, 0, 0", "movwf t, 0", "movf n + 1, 0, 0", "iorwf POSTINC0, 0, 0",
                   "movwf t + 1, 0"}));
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
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "xorwf 2, 0, 0", "movwf t, 0", "tblrdpostdec", "movf TABLAT, 0, 0",
                   "xorwf 3, 0, 0", "movwf t + 1, 0"}));
}

TEST_F(Cop16ActionsTest, APointerRegisterTargetWaitsUntilTheLastRead) {
  // The sum becomes TBLPTR while TBLPTR walks the operand: both bytes wait in PROD.
  lines table = code(785, cop_node(B_ADD), at_loc(TBLPTRLsym, 0), {}, at_loc(n, 0));
  EXPECT_EQ(table, (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "addwf n, 0, 0", "movwf PRODL, 0", "tblrdpostinc",
                          "movf TABLAT, 0, 0", "addwfc n + 1, 0, 0", "movwf PRODL + 1, 0", "movff PRODL", "word2 TBLPTRL",
                          "movff PRODL + 1", "word2 TBLPTRL + 1"}));
  // FSR0 walked forward and back: the low byte waits in INDF1.
  EXPECT_EQ(code(775, cop_node(B_ADD), at_loc(FSR0Lsym, 0), frame(6), {}),
            (lines{"movf POSTINC0, 0, 0", "addwf 6, 0, 0", "movwf INDF1, 0", "movf POSTDEC0, 0, 0", "addwfc 7, 0, 0",
                   "movwf FSR0L + 1, 0", "movff INDF1", "word2 FSR0L"}));
  // The banked-target twins reached through the chain keep the same guard
  // and select no bank for the register.
  EXPECT_EQ(code(791, cop_node(B_OR), at_loc(TBLPTRLsym, 0), frame(4), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "iorwf 4, 0, 0", "movwf INDF1, 0", "tblrdpostdec", "movf TABLAT, 0, 0",
                   "iorwf 5, 0, 0", "movwf TBLPTRL + 1, 0", "movff INDF1", "word2 TBLPTRL"}));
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
            (lines{"movlb high( f + 2 )", "movf 4, 0, 0", "xorwf f + 2, 1, 1", "movf 5, 0, 0", "xorwf f + 3, 1, 1"}));
  // Another target: the result is stored, each banked place selected before its access.
  EXPECT_EQ(code(798, cop_node(B_ADD), at_loc(s, 0), frame(4), at_loc(f, 0)),
            (lines{"movf 4, 0, 0", "movlb high( f )", "addwf f, 0, 1", "movlb high( s )", "movwf s, 1", "movf 5, 0, 0",
                   "movlb high( f )", "addwfc f + 1, 0, 1", "movlb high( s )", "movwf s + 1, 1"}));
  // Same symbol, another offset: not in place.
  EXPECT_EQ(code(793, cop_node(B_AND), at_loc(n, 2), frame(4), at_loc(n, 0)),
            (lines{"movf 4, 0, 0", "andwf n, 0, 0", "movwf n + 2, 0", "movf 5, 0, 0", "andwf n + 1, 0, 0",
                   "movwf n + 3, 0"}));
  // Two frame operands into banked RAM: one bank selection for both stores.
  EXPECT_EQ(code(799, cop_node(B_OR), at_loc(f, 0), frame(1), frame(8)),
            (lines{"movlb high( f )", "movf 1, 0, 0", "iorwf 8, 0, 0", "movwf f, 1", "movf 2, 0, 0", "iorwf 9, 0, 0",
                   "movwf f + 1, 1"}));
}

TEST_F(Cop16ActionsTest, TheProductsCodeIsJoinedLast) {
  // Each operand's code is MOVLW of its kid number: PROD's comes last
  // whichever side it is on (fresh lists for each use).
  auto first_two = [](const lines &l) { return lines(l.begin(), l.begin() + 2); };
  auto prod = [](int kid) { return with_code(at_loc(PRODLsym, 0), kid); };
  auto stack = [](int kid) { return with_code(frame(3), kid); };
  EXPECT_EQ(first_two(code(796, cop_node(B_ADD), at_loc(t, 0), stack(0), prod(1))), (lines{"movlw 0", "movlw 1"}));
  EXPECT_EQ(first_two(code(816, low_node(B_ADD), {}, stack(0), prod(1))), (lines{"movlw 0", "movlw 1"}));
  EXPECT_EQ(first_two(code(803, cop_node(B_ADD), at_loc(t, 0), prod(0), stack(1))), (lines{"movlw 1", "movlw 0"}));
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
  EXPECT_EQ(code(812, low_node(B_OR), {}, at_loc(f, 0), k), (lines{"movlw 240", "movlb high( f )", "iorwf f, 0, 1"}));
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

TEST_F(Cop16ActionsTest, TheLabellerTakesTheIncrementOnlyForPlusOne) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  x->data.var.offset = 4;
  struct pick {
    pcodell_t *tree;
    int rule;
  };
  const std::vector<pick> picks = {
      {low_node(B_ADD, stack_word(x), word_leaf(1)), 828},
      {low_node(B_ADD, word_leaf(1), stack_word(x)), 829},
      {low_node(B_ADD, stack_word(x), word_leaf(2)), 826},
      {low_node(B_OR, stack_word(x), word_leaf(1)), 826},
  };
  for (const pick &p : picks) {
    SCOPED_TRACE(p.rule);
    _label(p.tree);
    EXPECT_EQ(chosen_rule(p.tree, "wreg_Z"), p.rule);
    pcodellFreeTree(p.tree);
  }
}

} // namespace
