// The pass-2 actions of the statements, comma sequences, discards, constant
// leaves and class chains, run through the action harness: the records they
// pass up and the instruction listings they produce.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;

// Hands made-up records to one pass-2 rule action at a time and compares the record that comes
// back in out.own, or its code as text. The own record goes in as the target handed down by the
// parent and comes out as the result. Because the input and output share that record, the tests
// give target and kids different symbols, offsets and sizes to show which one a rule kept. Only
// the test of labelled trees goes through reduce_tree, where the rules are chosen and not named.
class ChainActionsTest : public ActionTest {
protected:
  // Runs a chain rule with the own target and kid 0.
  lines chain(int rule, attrib_record target, attrib_record kid) {
    // The node is a bare I_NOP, so this suits chain rules that work from the records alone. Rules
    // that read a constant or a label from the tree call run_action directly with a filled node.
    action_records in;
    in.own = target;
    in.kid[0] = kid;
    return code_lines(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
  }
  // A one-instruction list, movlw k, whose number shows up in the listing. It tells whose code was
  // kept and in which order two lists were joined.
  static ocode *mark(int k) { return objInst(ikr_MOVLW(k), 1, "t.c"); }
};

// A constant leaf of the operator with the type code and value, typed as
// `type` (null: no type).
pcodell_t *leaf(int32_t op, uint32_t code, uint32_t word, type_t *type) {
  // The type code, the raw word and the front-end type are set independently, so a test can pair
  // the same bits with either sign, or with no type at all.
  pcodell_t *c = tree_node(op);
  c->data.expr.cnst.value.type = code;
  c->data.expr.cnst.value.value.word = word;
  c->type = type;
  return c;
}

// One static entry per signedness, so repeated calls return the same pointer and the type outlives
// the tree that uses it. The basic type stays BT_CHAR even under 16- to 32-bit constants; the
// entries differ only in TYPE_SIGNED.
type_t *basic(bool is_signed) {
  static type_t types[2]{};
  type_t *t = &types[is_signed ? 1 : 0];
  t->type = BASIC_TYPE;
  t->data.bt = BT_CHAR;
  t->data2 = is_signed ? TYPE_SIGNED : 0;
  return t;
}

// The same bits give different values by sign: 0x80 becomes -128 when signed and 128 when
// unsigned. At 32 bits there is no room left to widen, so the unsigned 0xFFFFFFFE comes out as -2
// in the signed field.
TEST_F(ChainActionsTest, IntegerConstantsAreReadWithTheSignOfTheirType) {
  struct row {
    int rule;
    int32_t op;
    uint32_t code, word;
    bool is_signed;
    int32_t expected;
  };
  const std::vector<row> rows = {
      {102, I_CNST8, CONST_SCHAR, 0x80, true, -128},
      {102, I_CNST8, CONST_UCHAR, 0x80, false, 128},
      {103, I_CNST16, CONST_INT, 0xFFFF, true, -1},
      {103, I_CNST16, CONST_UINT, 0xFFFF, false, 0xFFFF},
      {104, I_CNST24, CONST_SHORTLONG, 0x800000, true, -0x800000},
      {105, I_CNST32, CONST_ULONG, 0xFFFFFFFE, false, -2},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    // A leaf has no code of its own. Starting with a list already in place makes the null check
    // below prove that the action clears it, and not just that it began empty.
    in.own.ilist = mark(1);
    action_records out = run_action(2, r.rule, leaf(r.op, r.code, r.word, basic(r.is_signed)), in);
    EXPECT_EQ(out.own.icnst, r.expected);
    EXPECT_EQ(out.own.ilist, nullptr);
  }
  // gcnst: I_CNSTF and gcnst: icnst.
  action_records out = run_action(2, 106, leaf(I_CNSTF, CONST_FLOAT, 0x3F800000, nullptr), {});
  // The float travels as its raw bits, 0x3F800000 for 1.0, and is not converted to a number.
  EXPECT_EQ(out.own.gcnst.type, FLOAT_CONST);
  EXPECT_EQ(out.own.gcnst.value.bits, 0x3F800000u);
  action_records in;
  // The chain from an integer constant wraps the value as INT_CONST and hands the kid's code up
  // with it.
  in.kid[0].icnst = -5;
  in.kid[0].ilist = mark(2);
  out = run_action(2, 107, tree_node(I_NOP), in);
  EXPECT_EQ(out.own.gcnst.type, INT_CONST);
  EXPECT_EQ(out.own.gcnst.value.i, -5);
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 2"}));
}

// The bytes are stored lowest first. 1.0 is 0x3F800000, so offsets 0 and 1 are cleared, offset 2
// gets 0x80 = 128 and offset 3 gets 0x3F = 63. The banked form selects the bank once for all four
// bytes.
TEST_F(ChainActionsTest, FloatAndByteConstantsStoreOrLoadTheirBytes) {
  action_records in;
  in.own = at_loc(n, 0);
  EXPECT_EQ(code_lines(run_action(2, 108, leaf(I_CNSTF, CONST_FLOAT, 0, nullptr), in).own.ilist),
            (lines{"clrf n, 0", "clrf n + 1, 0", "clrf n + 2, 0", "clrf n + 3, 0"}));
  in.own = at_loc(f, 0);
  EXPECT_EQ(code_lines(run_action(2, 109, leaf(I_CNSTF, CONST_FLOAT, 0x3F800000, nullptr), in).own.ilist),
            (lines{"movlb high( f )", "clrf f, 1", "clrf f + 1, 1", "movlw 128", "movwf f + 2, 1", "movlw 63",
                   "movwf f + 3, 1"}));
  // Rule 110 loads W with a constant whose high byte is zero. 0x00FF is the largest that fits;
  // 0x0100 would lose its high byte in W, so the action must stop instead.
  EXPECT_EQ(code_lines(run_action(2, 110, leaf(I_CNST16, CONST_INT, 0x00FF, nullptr), {}).own.ilist),
            (lines{"movlw 255"}));
  EXPECT_DEATH(run_action(2, 110, leaf(I_CNST16, CONST_INT, 0x0100, nullptr), {}), "Internal compiler error");
}

// The instruction is chosen for each byte separately: 0x00 takes clrf, 0xFF takes setf, and other
// values go through W with movlw and movwf. So 0x00FF mixes setf for the low byte with clrf for
// the high one, and 0x1234 loads 0x34 = 52, then 0x12 = 18.
TEST_F(ChainActionsTest, ConstantsIntoA16BitStackTargetUseClrfAndSetfWhereTheyCan) {
  // A location without a symbol is a stack slot, and its offset prints as a bare number, so the
  // high byte appears as 5.
  attrib_record slot = at_loc(nullptr, 4);
  EXPECT_EQ(chain(173, slot, constant_record(INT_CONST, gcnst_int(0))), (lines{"clrf 4, 0", "clrf 5, 0"}));
  EXPECT_EQ(chain(173, slot, constant_record(INT_CONST, gcnst_int(0xFFFF))), (lines{"setf 4, 0", "setf 5, 0"}));
  EXPECT_EQ(chain(173, slot, constant_record(INT_CONST, gcnst_int(0x00FF))), (lines{"setf 4, 0", "clrf 5, 0"}));
  EXPECT_EQ(chain(173, slot, constant_record(INT_CONST, gcnst_int(0x1234))),
            (lines{"movlw 52", "movwf 4, 0", "movlw 18", "movwf 5, 0"}));
  // An address is known only at link time, so its bytes can't be tested for 0 or 0xFF. Both go
  // through W as expressions, with the record's offset 2 inside high().
  EXPECT_EQ(chain(173, slot, constant_record(RELOC_CONST, gcnst_symbol(s), 2)),
            (lines{"movlw s + 2", "movwf 4, 0", "movlw high( s + 2 )", "movwf 5, 0"}));
  // A float constant where the rule refuses one.
  EXPECT_DEATH(chain(173, slot, constant_record(FLOAT_CONST, gcnst_float(0x3F800000))),
               "Internal compiler error");
  EXPECT_DEATH(chain(127, {}, constant_record(FLOAT_CONST, gcnst_float(0x3F800000))), "Internal compiler error");
}

// The bank select comes ahead of the first store, even when a movlw stands between them: movlw
// leaves the bank alone and movlb leaves W alone, so one select serves the whole run of stores.
TEST_F(ChainActionsTest, ConstantsIntoTargetsStoreTheirBytesAfterOneBankSelect) {
  EXPECT_EQ(chain(169, at_loc(n, 1), constant_record(INT_CONST, gcnst_int(0x17))),
            (lines{"movlw 23", "movwf n + 1, 0"}));
  // -1 has 0xFF in both bytes, so setf does the work and W isn't used.
  EXPECT_EQ(chain(172, at_loc(f, 0), constant_record(INT_CONST, gcnst_int(-1))),
            (lines{"movlb high( f )", "setf f, 1", "setf f + 1, 1"}));
  EXPECT_EQ(chain(175, at_loc(f, 0), constant_record(RELOC_CONST, gcnst_symbol(s))),
            (lines{"movlb high( f )", "movlw s", "movwf f, 1", "movlw high( s )", "movwf f + 1, 1",
                   "movlw upper( s )", "movwf f + 2, 1"}));
  // An address has no fourth byte: it is cleared.
  EXPECT_EQ(chain(176, at_loc(n, 0), constant_record(RELOC_CONST, gcnst_symbol(s), 1)),
            (lines{"movlw s + 1", "movwf n, 0", "movlw high( s + 1 )", "movwf n + 1, 0", "movlw upper( s + 1 )",
                   "movwf n + 2, 0", "clrf n + 3, 0"}));
  // The float 0.0 (from gcnst: I_CNSTF) into a 32-bit access target.
  EXPECT_EQ(chain(176, at_loc(n, 0), constant_record(FLOAT_CONST, gcnst_float(0))),
            (lines{"clrf n, 0", "clrf n + 1, 0", "clrf n + 2, 0", "clrf n + 3, 0"}));
  // Rule 127 puts a constant into W, so of an address only the low byte is loaded. Zero is an
  // ordinary movlw 0 here, with no clrf special case.
  EXPECT_EQ(chain(127, {}, constant_record(RELOC_CONST, gcnst_symbol(s), 1)), (lines{"movlw s + 1"}));
  EXPECT_EQ(chain(127, {}, constant_record(INT_CONST, gcnst_int(0))), (lines{"movlw 0"}));
}

// Each row names a rule, the target handed down and the kid's location, with the exact code
// expected. An empty record stands for an operand whose place is fixed by the rule, such as W,
// INDF0 or TABLAT.
TEST_F(ChainActionsTest, ValuesMoveIntoWRegistersAndTargetsByTheirCopyForms) {
  struct row {
    int rule;
    attrib_record target, kid;
    lines expected;
  };
  attrib_record none{};
  // Rules 146 to 148 store W with the carry as a ninth bit. clrf doesn't touch the carry, so rlcf
  // can rotate it into bit 0 of the cleared byte: W = 5 with the carry set is stored as 0x0105.
  // Putting another instruction that changes the carry before the rlcf would lose that bit.
  // Two-word copies print as two lines, the second being word2 with the destination.
  const std::vector<row> rows = {
      {121, none, at_loc(n, 2), {"movf n + 2, 0, 0"}},
      {123, none, at_loc(f, 0), {"movlb high( f )", "movf f, 0, 1"}},
      {124, none, at_loc(nullptr, 3), {"movf 3, 0, 0"}},
      {125, none, none, {"movf INDF0, 0, 0"}},
      {126, none, none, {"tblrd", "movf TABLAT, 0, 0"}},
      {136, none, at_loc(f, 1), {"movff f + 1", "word2 PRODL"}},
      {137, none, at_loc(f, 0), {"movff f", "word2 TABLAT"}},
      {138, none, at_loc(f, 0), {"movff f", "word2 PRODL", "movff f + 1", "word2 PRODL + 1"}},
      {139, none, at_loc(nullptr, 6), {"movsf 6", "word2 PRODL", "movsf 7", "word2 PRODL + 1"}},
      {140, none, none, {"movwf PRODL, 0", "clrf PRODL + 1, 0"}},
      {144, at_loc(n, 0), none, {"movwf n, 0"}},
      {145, at_loc(f, 0), none, {"movlb high( f )", "movwf f, 1"}},
      {146, at_loc(n, 0), none, {"movwf n, 0", "clrf n + 1, 0", "rlcf n + 1, 1, 0"}},
      {147, at_loc(f, 0), none, {"movlb high( f )", "movwf f, 1", "clrf f + 1, 1", "rlcf f + 1, 1, 1"}},
      {148, at_loc(nullptr, 2), none, {"movwf 2, 0", "clrf 3, 0", "rlcf 3, 1, 0"}},
      {151, at_loc(nullptr, 2), none, {"movwf 2, 0", "clrf 3, 0"}},
      {152, at_loc(f, 0), at_loc(PRODLsym, 0), {"movff PRODL", "word2 f"}},
      {154,
       at_loc(nullptr, 1),
       at_loc(PRODLsym, 0),
       {"movf PRODL, 0, 0", "movwf 1, 0", "movf PRODL + 1, 0, 0", "movwf 2, 0"}},
      {159,
       at_loc(nullptr, 1),
       at_loc(f, 0),
       {"movlb high( f )", "movf f, 0, 1", "movwf 1, 0", "movf f + 1, 0, 1", "movwf 2, 0"}},
      {160,
       at_loc(f, 0),
       at_loc(s, 0),
       {"movff s", "word2 f", "movff s + 1", "word2 f + 1", "movff s + 2", "word2 f + 2"}},
      {163, at_loc(f, 0), at_loc(nullptr, 9), {"movsf 9", "word2 f"}},
      {165, at_loc(nullptr, 1), at_loc(nullptr, 9), {"movss 9", "word2 1", "movss 10", "word2 2"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(chain(r.rule, r.target, r.kid), r.expected);
  }
  // Registers become the own location where the class says so.
  action_records in;
  in.kid[0] = at_loc(f, 0);
  // After the copy the value lives in the register, so the record passed up must name PRODL or
  // TABLAT and no longer f, or the parent would go on reading the variable.
  EXPECT_EQ(run_action(2, 138, tree_node(I_NOP), in).own.loc.sym, PRODLsym);
  EXPECT_EQ(run_action(2, 142, tree_node(I_NOP), in).own.loc.sym, TABLATsym);
  // Structures: as many bytes as the size handed down.
  attrib_record target = at_loc(f, 0);
  // The length is taken from the target's record; the kid's size stays zero here. Three bytes make
  // three two-word copies, from data memory in rule 162 and from the stack in rule 168.
  target.size = 3;
  EXPECT_EQ(chain(162, target, at_loc(s, 0)),
            (lines{"movff s", "word2 f", "movff s + 1", "word2 f + 1", "movff s + 2", "word2 f + 2"}));
  EXPECT_EQ(chain(168, target, at_loc(nullptr, 4)),
            (lines{"movsf 4", "word2 f", "movsf 5", "word2 f + 1", "movsf 6", "word2 f + 2"}));
}

// Target and kid differ in symbol and offset, and only the kid has a size, so the checks show that
// the whole kid record replaces the own one.
TEST_F(ChainActionsTest, ChainsWithoutWorkPassTheKidsRecordOrCodeUp) {
  action_records in;
  in.own = at_loc(f, 0);
  in.kid[0] = at_loc(s, 5);
  in.kid[0].size = 7;
  in.kid[0].ilist = mark(1);
  for (int rule : {63, 99, 111, 115, 128, 135}) {
    SCOPED_TRACE(rule);
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, s);
    EXPECT_EQ(out.own.loc.offset, 5);
    EXPECT_EQ(out.own.size, 7);
    EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1"}));
  }
  // The rv chains keep the target handed down: the kid computed into it.
  action_records out = run_action(2, 116, tree_node(I_NOP), in);
  // Here f must survive: the kid has already put its value into the target, so only its code is
  // taken up.
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1"}));
}

// The left operand gives only its code, placed before the right one's. Which fields of the right
// operand replace the own ones depends on the rule, so offset, size and constant are 1, 2 and 0 in
// the target but 8, 9 and 10 in kid 1.
TEST_F(ChainActionsTest, CommaSequencesJoinBothCodesAndPassTheRightValueUp) {
  action_records in;
  in.own = at_loc(f, 1);
  in.own.size = 2;
  in.kid[0].ilist = mark(1);
  in.kid[1] = at_loc(s, 8);
  in.kid[1].size = 9;
  in.kid[1].icnst = 10;
  in.kid[1].ilist = mark(2);
  // A stack value passes its frame index; a struct through FSR0 its size.
  action_records out = run_action(2, 38, tree_node(I_RIGHT), in);
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1", "movlw 2"}));
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 8);
  // New lists for each run keep instructions joined on by the previous rule out of this result.
  in.kid[0].ilist = mark(1);
  in.kid[1].ilist = mark(2);
  out = run_action(2, 47, tree_node(I_RIGHT), in);
  // The size comes from the right operand while the offset stays the target's 1, the reverse of
  // rule 38 for the offset.
  EXPECT_EQ(out.own.size, 9);
  EXPECT_EQ(out.own.loc.offset, 1);
  in.kid[0].ilist = mark(1);
  in.kid[1].ilist = mark(2);
  out = run_action(2, 22, tree_node(I_RIGHT), in);
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.size, 9);
  in.kid[0].ilist = mark(1);
  in.kid[1].ilist = mark(2);
  out = run_action(2, 55, tree_node(I_RIGHT), in);
  // A constant result passes only its value; the location is still the target's.
  EXPECT_EQ(out.own.icnst, 10);
  EXPECT_EQ(out.own.loc.sym, f);
}

// The branch tests the opposite of the condition, so the true arm is reached by falling through.
// Rule 7, for a condition that holds with the carry set, leaves through OC_BNC.
TEST_F(ChainActionsTest, ConditionalStatementsBranchOnTheFailedConditionAroundTheArms) {
  symbol_t *else_label = make_label("else"), *end_label = make_label("end");
  struct row {
    int rule;
    std::string branch;
  };
  for (const row &r : {row{7, "OC_BNC"}, row{8, "OC_BC"}, row{9, "OC_BNZ"}, row{10, "OC_BZ"}}) {
    SCOPED_TRACE(r.rule);
    pcodell_t *node = tree_node(I_COND);
    // Both labels are on the node and the branch must take false_label. Using end_label would skip
    // the second arm as well when the condition fails.
    node->data.expr.cond.false_label = else_label;
    node->data.expr.cond.end_label = end_label;
    action_records in;
    in.kid[0].ilist = mark(1);
    in.kid[1].ilist = mark(2);
    // A label prints as "label:" whatever its name, so in these listings it is recognised by its
    // position.
    in.kid[2].ilist = objLabel(end_label, 1, "t.c");
    EXPECT_EQ(code_lines(run_action(2, r.rule, node, in).own.ilist),
              (lines{"movlw 1", "(   1): " + r.branch + " else", "movlw 2", "label:"}));
  }
  // The arms: the first, a branch to the end label, the else label, the second.
  pcodell_t *sep = tree_node(I_CONDSEP);
  sep->data.expr.cond.false_label = else_label;
  // The branch after the first arm goes to end_label. Without it control would run on past the
  // else label into the second arm.
  sep->data.expr.cond.end_label = end_label;
  action_records in;
  in.kid[0].ilist = mark(1);
  in.kid[1].ilist = objLabel(else_label, 1, "t.c");
  in.kid[2].ilist = mark(2);
  EXPECT_EQ(code_lines(run_action(2, 11, sep, in).own.ilist),
            (lines{"movlw 1", "(   1): OC_BRANCH end", "label:", "movlw 2"}));
}

// Unlike the tests above, these trees are labelled first, so the check covers the choice of rules
// along with their actions.
TEST_F(ChainActionsTest, LabelledTreesReduceThroughTheConstantAndChainRules) {
  // A byte constant wanted as a value in W whose higher byte is zero.
  constexpr int kWregZE = 57;
  // 0x42 = 66 has a zero high byte, which is what lets this 16-bit leaf reduce to the W class
  // through rule 110.
  pcodell_t *small = leaf(I_CNST16, CONST_UINT, 0x42, basic(false));
  ocode *code = reduce_tree(small, kWregZE);
  EXPECT_EQ(code_lines(code), (lines{"movlw 66"}));
  // The rule numbers recorded with the code confirm the route; a different rule could print the
  // same movlw.
  EXPECT_EQ(rules_of(code), (std::vector<int>{110}));
  // A comma sequence whose value is dropped: the constant becomes a
  // statement without code.
  pcodell_t *comma = tree_node(I_RIGHT, tree_node(I_NOP), leaf(I_CNST16, CONST_UINT, 0x1234, basic(false)));
  // Neither side has anything to emit, and the result is a null list.
  EXPECT_EQ(reduce_tree(comma), nullptr);
}

TEST_F(ChainActionsTest, APragmaThatReachesCodeGenerationIsAnInternalError) {
  EXPECT_DEATH(run_action(2, 4, tree_node(I_PRAGMA), {}), "Internal compiler error");
}

} // namespace
