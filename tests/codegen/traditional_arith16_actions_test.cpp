// The traditional grammar's own 16-bit additions, logical operations and
// subtractions through the action harness: a frame slot with a RAM operand
// into another target and in place, a slot with a zero-extended W for each
// operator, the identity x & 0xFFFF and the decrement x - 1 in the target,
// W with its carry or zero-extended beside a RAM operand, a result for
// TBLPTRL built in PRODL while a kid still reads through TBLPTR, one for
// FSR0L whose low byte waits in TABLAT, the subtractions in place, the
// bank selects the operands' places call for, and the operator checks.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TraditionalArith16ActionsTest : public ActionTest {
protected:
  // A node of the rule's operator with the sub-operator; a 16-bit constant
  // as the right kid when given.
  static pcodell_t *node(int rule, uint32_t cop = B_ADD, int32_t constant = -1) {
    pcodell_t *right = constant >= 0 ? word_leaf(static_cast<uint32_t>(constant)) : nullptr;
    pcodell_t *p = tree_node(rule_operator(rule), nullptr, right);
    p->data.expr.cop = cop;
    return p;
  }
  // The listing of the rule's pass-2 action with the target and the kids.
  static lines run(int rule, uint32_t cop, const attrib_record &target, const attrib_record &k0,
                   const attrib_record &k1 = {}) {
    action_records in;
    in.own = target;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return named(run_action(2, rule, node(rule, cop), in).own.ilist);
  }
  static attrib_record slot(int32_t k) { return at_loc(nullptr, k); }
};

TEST_F(TraditionalArith16ActionsTest, ASlotAtTheFrameBaseAddsToARamOperandIntoTheTargetOrInPlace) {
  symbol_t *y = make_variable("y", NEAR_RANGE), *z = make_variable("z", NEAR_RANGE);
  EXPECT_EQ(run(977, B_ADD, at_loc(z, 0), slot(0), at_loc(y, 0)),
            (lines{"movf POSTINC2, 0, 0", "addwf y, 0, 0", "movwf z, 0", "movf POSTDEC2, 0, 0",
                   "addwfc y + 1, 0, 0", "movwf z + 1, 0"}));
  EXPECT_EQ(run(977, B_ADD, at_loc(y, 0), slot(0), at_loc(y, 0)),
            (lines{"movf POSTINC2, 0, 0", "addwf y, 1, 0", "movf POSTDEC2, 0, 0", "addwfc y + 1, 1, 0"}));
  // And uses ANDWF for both bytes; the RAM operand's code comes first.
  EXPECT_EQ(run(979, B_AND, at_loc(z, 0), with_code(at_loc(y, 0), 1), with_code(slot(0), 2)),
            (lines{"movlw 1", "movlw 2", "movf POSTINC2, 0, 0", "andwf y, 0, 0", "movwf z, 0",
                   "movf POSTDEC2, 0, 0", "andwf y + 1, 0, 0", "movwf z + 1, 0"}));
  EXPECT_EQ(run(981, B_ADD, at_loc(z, 0), with_code(slot(-2), 2), with_code(at_loc(y, 0), 1)),
            (lines{"movlw 1", "movlw 2", "movlw 254", "movf PLUSW2, 0, 0", "addwf y, 0, 0", "movwf z, 0",
                   "movlw 255", "movf PLUSW2, 0, 0", "addwfc y + 1, 0, 0", "movwf z + 1, 0"}));
  // Banked: a bank select before each access to each.
  EXPECT_EQ(run(984, B_XOR, at_loc(f, 2), at_loc(s, 0), slot(4)),
            (lines{"movlw 4", "movf PLUSW2, 0, 0", "movlb high( s )", "xorwf s, 0, 1", "movlb high( f + 2 )",
                   "movwf f + 2, 1", "movlw 5", "movf PLUSW2, 0, 0", "movlb high( s )", "xorwf s + 1, 0, 1",
                   "movlb high( f + 2 )", "movwf f + 3, 1"}));
  EXPECT_EQ(run(978, B_OR, at_loc(f, 0), slot(0), at_loc(f, 0)),
            (lines{"movf POSTINC2, 0, 0", "movlb high( f )", "iorwf f, 1, 1", "movf POSTDEC2, 0, 0",
                   "movlb high( f )", "iorwf f + 1, 1, 1"}));
  // Pass 1 of rules 978 and 980 hands the target to kid 1.
  for (int rule : {978, 980}) {
    action_records in;
    in.own = at_loc(f, 6);
    in.kid[1] = at_loc(n, 1);
    action_records out = run_action(1, rule, node(rule), in);
    EXPECT_EQ(out.kid[1].loc.sym, f);
    EXPECT_EQ(out.kid[1].loc.offset, 6);
  }
}

TEST_F(TraditionalArith16ActionsTest, ASlotWithAZeroExtendedWEndsByOperator) {
  const lines common = {"movlw 2", "movwf INDF1, 0", "movlw 3",     "movff PLUSW2",    "word2 n + 1",
                        "movlw 4", "movff PLUSW2",   "word2 n + 2", "movf INDF1, 0, 0"};
  EXPECT_EQ(run(993, B_ADD, at_loc(n, 1), slot(3), with_code({}, 2)),
            (common + lines{"addwf n + 1, 1, 0", "movlw 0", "addwfc n + 2, 1, 0"}));
  EXPECT_EQ(run(993, B_AND, at_loc(n, 1), slot(3), with_code({}, 2)),
            (common + lines{"andwf n + 1, 1, 0", "clrf n + 2, 0"}));
  EXPECT_EQ(run(993, B_OR, at_loc(n, 1), slot(3), with_code({}, 2)), (common + lines{"iorwf n + 1, 1, 0"}));
  EXPECT_EQ(run(993, B_XOR, at_loc(n, 1), slot(3), with_code({}, 2)), (common + lines{"xorwf n + 1, 1, 0"}));
}

TEST_F(TraditionalArith16ActionsTest, AndWithFFFFAddsNothingAndMinusOneDecrementsTheTarget) {
  action_records in;
  in.own = at_loc(n, 2);
  in.kid[0] = with_code(at_loc(n, 2), 7);
  EXPECT_EQ(code_lines(run_action(2, 1043, node(1043, B_AND, 0xFFFF), in).own.ilist), (lines{"movlw 7"}));
  in.kid[0] = with_code(at_loc(n, 2), 7);
  EXPECT_EQ(code_lines(run_action(2, 1089, node(1089, B_ADD, 1), in).own.ilist),
            (lines{"movlw 7", "decf n + 2, 1, 0", "movlw 0", "subwfb n + 3, 1, 0"}));
  EXPECT_DEATH(run_action(2, 1043, node(1043, B_AND, 0xFF00), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 1089, node(1089, B_ADD, 2), in), "Internal compiler error");
}

TEST_F(TraditionalArith16ActionsTest, WAndItsCarryOrZeroExtensionMeetARamOperand) {
  // W's ninth bit becomes the target's high byte before the addition.
  EXPECT_EQ(run(1001, B_ADD, at_loc(f, 0), at_loc(n, 2), with_code({}, 9)),
            (lines{"movlw 9", "movlb high( f )", "clrf f + 1, 1", "rlcf f + 1, 1, 1", "addwf n + 2, 0, 0",
                   "movwf f, 1", "movf n + 3, 0, 0", "addwfc f + 1, 1, 1"}));
  EXPECT_EQ(run(1010, B_ADD, at_loc(f, 0), with_code({}, 9), at_loc(s, 0)),
            (lines{"movlw 9", "movlb high( s )", "addwf s, 0, 1", "movlb high( f )", "movwf f, 1", "movlw 0",
                   "movlb high( s + 1 )", "addwfc s + 1, 0, 1", "movlb high( f + 1 )", "movwf f + 1, 1"}));
  // A logical operator with the carry: the high byte combined with 0 or 1.
  EXPECT_EQ(run(1014, B_OR, at_loc(n, 0), at_loc(f, 0), {}),
            (lines{"movlb high( f )", "iorwf f, 0, 1", "movwf n, 0", "clrf WREG, 0", "rlcf WREG, 0, 0",
                   "iorwf f + 1, 0, 1", "movwf n + 1, 0"}));
  // Zero-extended: and clears the high byte, or and exclusive or copy it.
  EXPECT_EQ(run(1020, B_AND, at_loc(n, 0), at_loc(f, 0), {}),
            (lines{"movlb high( f )", "andwf f, 0, 1", "movwf n, 0", "clrf n + 1, 0"}));
  EXPECT_EQ(run(1023, B_XOR, at_loc(n, 0), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "xorwf f, 0, 1", "movwf n, 0", "movff f + 1", "word2 n + 1"}));
  EXPECT_EQ(run(1029, B_ADD, {}, {}, at_loc(f, 4)), (lines{"movlb high( f + 4 )", "addwf f + 4, 0, 1"}));
  // A constant added to a zero-extended W.
  action_records in;
  in.own = at_loc(n, 0);
  in.kid[0] = constant_record(INT_CONST, gcnst_int(0x1234));
  EXPECT_EQ(code_lines(run_action(2, 1037, node(1037, B_ADD), in).own.ilist),
            (lines{"clrf n + 1, 0", "addlw 52", "movwf n, 0", "movlw 18", "addwfc n + 1, 1, 0"}));
  // An address: its low and high byte as relocated literals.
  in.kid[0] = constant_record(RELOC_CONST, gcnst_symbol(s), 2);
  EXPECT_EQ(code_lines(run_action(2, 1037, node(1037, B_ADD), in).own.ilist),
            (lines{"clrf n + 1, 0", "addlw s + 2", "movwf n, 0", "movlw high( s + 2 )", "addwfc n + 1, 1, 0"}));
}

TEST_F(TraditionalArith16ActionsTest, ARuleForAnotherOperatorIsAnInternalError) {
  for (int rule = 1012; rule <= 1023; rule++) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run(rule, B_ADD, at_loc(f, 0), at_loc(n, 0), at_loc(n, 2)), "Internal compiler error");
  }
  for (int rule : {1001, 1005, 1006, 1008, 1009, 1010, 1011, 1024, 1025, 1028, 1029, 1037}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run(rule, B_AND, at_loc(f, 0), at_loc(n, 0), at_loc(n, 2)), "Internal compiler error");
  }
  for (int rule : {1026, 1027, 1030, 1031}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run(rule, B_ADD, at_loc(f, 0), at_loc(n, 0), at_loc(n, 2)), "Internal compiler error");
  }
}

TEST_F(TraditionalArith16ActionsTest, ATargetInTblptrIsBuiltInProdAndMovedAfterTheSecondTableRead) {
  EXPECT_EQ(run(973, B_ADD, at_loc(n, 0), with_code({}, 2), with_code(at_loc(n, 4), 1)),
            (lines{"movlw 1", "movlw 2", "tblrdpostinc", "movf TABLAT, 0, 0", "addwf n + 4, 0, 0", "movwf n, 0",
                   "tblrdpostinc", "movf TABLAT, 0, 0", "addwfc n + 5, 0, 0", "movwf n + 1, 0"}));
  const lines moved = {"movff PRODL", "word2 TBLPTRL", "movff PRODL + 1", "word2 TBLPTRL + 1"};
  EXPECT_EQ(run(973, B_ADD, at_loc(TBLPTRLsym, 0), {}, at_loc(n, 4)),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "addwf n + 4, 0, 0", "movwf PRODL, 0", "tblrdpostinc",
                   "movf TABLAT, 0, 0", "addwfc n + 5, 0, 0", "movwf PRODL + 1, 0"} +
             moved));
  // The banked forms and the subtractions do the same, with no bank select
  // of the target.
  EXPECT_EQ(run(976, B_OR, at_loc(TBLPTRLsym, 0), at_loc(f, 0), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "iorwf f, 0, 1", "movwf PRODL, 0",
                   "tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "iorwf f + 1, 0, 1",
                   "movwf PRODL + 1, 0"} +
             moved));
  EXPECT_EQ(run(1082, B_ADD, at_loc(TBLPTRLsym, 0), at_loc(f, 0), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "subwf f, 0, 1", "movwf PRODL, 0",
                   "tblrdpostinc", "movf TABLAT, 0, 0", "movlb high( f )", "subwfb f + 1, 0, 1",
                   "movwf PRODL + 1, 0"} +
             moved));
  EXPECT_EQ(run(1085, B_ADD, at_loc(TBLPTRLsym, 0), {}, at_loc(n, 0)),
            (lines{"movf n, 0, 0", "tblrdpostinc", "subwf TABLAT, 0, 0", "movwf PRODL, 0", "movf n + 1, 0, 0",
                   "tblrdpostinc", "subwfb TABLAT, 0, 0", "movwf PRODL + 1, 0"} +
             moved));
}

TEST_F(TraditionalArith16ActionsTest, ATargetInFsr0GetsItsLowByteAfterTheSecondRead) {
  EXPECT_EQ(run(1065, B_ADD, at_loc(FSR0Lsym, 0), at_loc(n, 0), {}),
            (lines{"movf POSTINC0, 0, 0", "subwf n, 0, 0", "movwf TABLAT, 0", "movf POSTINC0, 0, 0",
                   "movff TABLAT", "word2 FSR0L", "subwfb n + 1, 0, 0", "movwf FSR0L + 1, 0"}));
  EXPECT_EQ(run(1065, B_ADD, at_loc(n, 2), at_loc(n, 0), {}),
            (lines{"movf POSTINC0, 0, 0", "subwf n, 0, 0", "movwf n + 2, 0", "movf POSTINC0, 0, 0",
                   "subwfb n + 1, 0, 0", "movwf n + 3, 0"}));
  EXPECT_EQ(run(1068, B_ADD, at_loc(FSR0Lsym, 0), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "subwf POSTINC0, 0, 0", "movwf TABLAT, 0",
                   "movlb high( f )", "movf f + 1, 0, 1", "subwfb POSTINC0, 0, 0", "movff TABLAT", "word2 FSR0L",
                   "movlb high( FSR0L )", "movwf FSR0L + 1, 0"}));
}

TEST_F(TraditionalArith16ActionsTest, SubtractionsWriteInPlaceWhenTheTargetIsTheMinuend) {
  EXPECT_EQ(run(1073, B_ADD, at_loc(n, 0), at_loc(n, 0), slot(0)),
            (lines{"movf POSTINC2, 0, 0", "subwf n, 1, 0", "movf POSTDEC2, 0, 0", "subwfb n + 1, 1, 0"}));
  EXPECT_EQ(run(1073, B_ADD, at_loc(n, 2), at_loc(n, 0), slot(0)),
            (lines{"movf POSTINC2, 0, 0", "subwf n, 0, 0", "movwf n + 2, 0", "movf POSTDEC2, 0, 0",
                   "subwfb n + 1, 0, 0", "movwf n + 3, 0"}));
  EXPECT_EQ(run(1059, B_ADD, at_loc(f, 0), at_loc(f, 0), slot(-2)),
            (lines{"movlw 254", "movf PLUSW2, 0, 0", "movlb high( f )", "subwf f, 1, 1", "movlw 255",
                   "movf PLUSW2, 0, 0", "movlb high( f + 1 )", "subwfb f + 1, 1, 1"}));
  EXPECT_EQ(run(1055, B_ADD, at_loc(n, 0), at_loc(n, 0), at_loc(PRODLsym, 0)),
            (lines{"movf PRODL, 0, 0", "subwf n, 1, 0", "movf PRODL + 1, 0, 0", "subwfb n + 1, 1, 0"}));
  // Two banked operands in RAM: the minuend's high byte less the
  // subtrahend's through SUBFWB.
  EXPECT_EQ(run(1050, B_ADD, at_loc(n, 0), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movwf n, 0",
                   "movf f + 1, 0, 1", "movlb high( s )", "subfwb s + 1, 0, 1", "movwf n + 1, 0"}));
}

// One recipe serves a subtraction's every place combination: no bank select
// with all three operands in the access bank, the lone banked operand's
// bank once before the first step, and with more banked each select where
// the recipe writes it.
TEST_F(TraditionalArith16ActionsTest, TheBankSelectsOfASubtractionFollowItsOperandsPlaces) {
  struct {
    int rule;
    attrib_record target, minuend, subtrahend;
    lines code;
  } cases[] = {
      {1053,
       at_loc(n, 4),
       at_loc(n, 0),
       at_loc(n, 2),
       {"movf n + 2, 0, 0", "subwf n, 0, 0", "movwf n + 4, 0", "movf n + 3, 0, 0", "subwfb n + 1, 0, 0",
        "movwf n + 5, 0"}},
      {1049,
       at_loc(f, 0),
       at_loc(n, 0),
       at_loc(n, 2),
       {"movlb high( f )", "movf n + 2, 0, 0", "subwf n, 0, 0", "movwf f, 1", "movf n + 3, 0, 0",
        "subwfb n + 1, 0, 0", "movwf f + 1, 1"}},
      {1052,
       at_loc(n, 0),
       at_loc(f, 0),
       at_loc(n, 2),
       {"movlb high( f )", "movf n + 2, 0, 0", "subwf f, 0, 1", "movwf n, 0", "movf n + 3, 0, 0",
        "subwfb f + 1, 0, 1", "movwf n + 1, 0"}},
      {1047,
       at_loc(f, 0),
       at_loc(n, 0),
       at_loc(s, 0),
       {"movlb high( s )", "movf s, 0, 1", "subwf n, 0, 0", "movlb high( f )", "movwf f, 1", "movlb high( s )",
        "movf s + 1, 0, 1", "subwfb n + 1, 0, 0", "movlb high( f )", "movwf f + 1, 1"}},
      {1046,
       at_loc(f, 0),
       at_loc(f, 2),
       at_loc(s, 0),
       {"movlb high( s )", "movf s, 0, 1", "movlb high( f + 2 )", "subwf f + 2, 0, 1", "movlb high( f )",
        "movwf f, 1", "movlb high( s )", "movf s + 1, 0, 1", "movlb high( f + 2 )", "subwfb f + 3, 0, 1",
        "movlb high( f )", "movwf f + 1, 1"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(run(c.rule, B_ADD, c.target, c.minuend, c.subtrahend), c.code);
  }
}

} // namespace
