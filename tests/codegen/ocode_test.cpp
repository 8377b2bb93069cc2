// Output-code elements: constructors, printing, numbering and predicates.
#include <string>

#include "fixture.h"

#include "codegen/inst.h"
#include "capture.h"
#include "codegen/olayer.h"

namespace {

// Builds output-code elements by hand and checks what the constructors store, what the printer
// writes, how a list is numbered and how the predicates sort instructions and pseudo-branches. The
// fixture tests share no state beyond what CodegenTest sets up. The last test runs without the
// fixture and compares the table of pseudo-branch kinds with the instruction description in both
// directions, from row to instruction and from instruction to row. Broken input is tried in death
// tests, mostly after the sound uses of the same element or list.
class OcodeTest : public CodegenTest {};

// A branch element carries its condition in type and the form of its target in data.branch.type;
// that form decides whether literal, label or label_oc holds the target. Each group below pins one
// form.
TEST_F(OcodeTest, ConstructorsSetKindPositionAndTarget) {
  symbol_t *lab = make_label("L1");
  symbol_t *f = make_label("main");

  ocode *label = ocodeLabel(lab, 7, "a.c");
  EXPECT_EQ(label->type, OC_LABEL);
  EXPECT_EQ(label->line, 7);
  EXPECT_STREQ(label->file, "a.c");
  // The constructor also writes to the symbol: data.label.def leads from the label's symbol back
  // to its element.
  EXPECT_EQ(lab->data.label.def, label);
  EXPECT_EQ(label->pinned, 0);

  ocode *begin = ocodeBFunct(f, 1, "a.c");
  EXPECT_EQ(begin->type, OC_BFUNCT);
  EXPECT_EQ(begin->pinned, 1);
  EXPECT_EQ(f->bfunct, begin);
  // The end element is pinned like the begin element but must leave f->bfunct alone, so the symbol
  // keeps leading to the start of its function.
  ocode *end = ocodeEFunct(f, 9, "a.c");
  EXPECT_EQ(end->type, OC_EFUNCT);
  EXPECT_EQ(end->pinned, 1);
  EXPECT_EQ(f->bfunct, begin);

  struct row {
    ocode *oc;
    int32_t kind;
  } literal_rows[] = {
      {ocodeBranchLiteral(-2, 0, ""), OC_BRANCH}, {ocodeBZLiteral(-2, 0, ""), OC_BZ},
      {ocodeBNZLiteral(-2, 0, ""), OC_BNZ},       {ocodeBCLiteral(-2, 0, ""), OC_BC},
      {ocodeBNCLiteral(-2, 0, ""), OC_BNC},       {ocodeBVLiteral(-2, 0, ""), OC_BOV},
      {ocodeBNVLiteral(-2, 0, ""), OC_BNOV},      {ocodeBNLiteral(-2, 0, ""), OC_BN},
      {ocodeBNNLiteral(-2, 0, ""), OC_BNN},
  };
  // The value -2 shows that a backward distance keeps its sign. A literal branch starts out as
  // NOT_RESOLVED.
  for (const row &r : literal_rows) {
    EXPECT_EQ(r.oc->type, r.kind);
    EXPECT_EQ(r.oc->data.branch.type, LITERAL_BRANCH);
    EXPECT_EQ(r.oc->data.branch.literal, -2);
    EXPECT_EQ(r.oc->data.branch.resolved, NOT_RESOLVED);
  }
  row symbol_rows[] = {
      {ocodeBranchSymbol(lab, 0, ""), OC_BRANCH}, {ocodeBZSymbol(lab, 0, ""), OC_BZ},
      {ocodeBNZSymbol(lab, 0, ""), OC_BNZ},       {ocodeBCSymbol(lab, 0, ""), OC_BC},
      {ocodeBNCSymbol(lab, 0, ""), OC_BNC},       {ocodeBNSymbol(lab, 0, ""), OC_BN},
  };
  for (const row &r : symbol_rows) {
    EXPECT_EQ(r.oc->type, r.kind);
    EXPECT_EQ(r.oc->data.branch.type, SYMBOL_BRANCH);
    EXPECT_EQ(r.oc->data.branch.label, lab);
  }

  // Offset 3, banked 1 and bit 6 all differ, so two swapped arguments would fail here. The first
  // lab is the tested operand, the second the branch target.
  ocode *bit = ocodeBTFBCSymbol(lab, 3, 1, 6, lab, 0, "");
  EXPECT_EQ(bit->type, OC_BTFBC);
  EXPECT_EQ(bit->data.branch.data.src_type, SRC_SYM);
  EXPECT_EQ(bit->data.branch.data.sym, lab);
  EXPECT_EQ(bit->data.branch.data.offset, 3);
  EXPECT_EQ(bit->data.branch.data.banked, 1);
  EXPECT_EQ(bit->data.branch.data.bit, 6);
  // The _idx form takes an index where the other form takes symbol, offset and banked: index 9,
  // bit 2, then the branch distance 4.
  ocode *bit_idx = ocodeBTFBSLiteral_idx(9, 2, 4, 0, "");
  EXPECT_EQ(bit_idx->type, OC_BTFBS);
  EXPECT_EQ(bit_idx->data.branch.data.src_type, SRC_IDX);
  EXPECT_EQ(bit_idx->data.branch.data.idx, 9);
  EXPECT_EQ(bit_idx->data.branch.literal, 4);

  // A LABEL_BRANCH points at the label element itself, so it can also reach a label that has no
  // symbol.
  ocode *to_label = ocodeBLabel(OC_BNZ, label, 0, "");
  EXPECT_EQ(to_label->type, OC_BNZ);
  EXPECT_EQ(to_label->data.branch.type, LABEL_BRANCH);
  EXPECT_EQ(to_label->data.branch.label_oc, label);
  EXPECT_EQ(ocodePushTemps(0, "")->type, OC_PUSH_TEMPS);
  EXPECT_EQ(ocodePopTemps(0, "")->type, OC_POP_TEMPS);
}

TEST_F(OcodeTest, PrintShowsEachKindOnOneLine) {
  symbol_t *lab = make_label("L1");
  symbol_t *f = make_label("main");
  symbol_t *x = make_variable("x", FAR_RANGE);
  ocode *named = ocodeLabel(lab, 3, "");
  // A label without a symbol prints its kind alone, and a branch to it prints NULL as its target.
  ocode *anonymous = ocodeLabel(nullptr, 12, "");
  // Instruction text is padded with blanks on the right, and the expected strings must keep them.
  // Bit tests print the bit before the banked flag: offset 1, banked 1, bit 4 gives "x+1, 4, 1".
  struct row {
    ocode *oc;
    const char *text;
  } rows[] = {
      {ocodeNop(5, ""), "(   5): OC_NOP"},
      {named, "(   3): OC_LABEL: L1"},
      {anonymous, "(  12): OC_LABEL"},
      {ocodeBFunct(f, 1, ""), "(   1): OC_BFUNCT: main"},
      {ocodeEFunct(f, 2, ""), "(   2): OC_EFUNCT: main"},
      {ocodeInst(ikr_opWF(MOVF, x, 2, 0), 4, ""), "(   4): movf x + 2, 0, 1         "},
      {ocodeBZLiteral(5, 6, ""), "(   6): OC_BZ 5"},
      {ocodeBNNLiteral(-3, 6, ""), "(   6): OC_BNN -3"},
      {ocodeBranchSymbol(lab, 6, ""), "(   6): OC_BRANCH L1"},
      {ocodeBLabel(OC_BOV, named, 6, ""), "(   6): OC_BOV L1"},
      {ocodeBLabel(OC_BC, anonymous, 6, ""), "(   6): OC_BC NULL"},
      {ocodeBTFBSLiteral_idx(3, 7, 2, 8, ""), "(   8): OC_BTFBS [3], 7 --> 2"},
      {ocodeBTFBCLiteral(x, 1, 1, 4, -2, 8, ""), "(   8): OC_BTFBC x+1, 4, 1 --> -2"},
      {ocodeBTFBCSymbol_idx(0, 0, lab, 8, ""), "(   8): OC_BTFBC [0], 0 --> L1"},
      {ocodeBTFBSSymbol(x, 0, 0, 5, lab, 8, ""), "(   8): OC_BTFBS x+0, 5, 0 --> L1"},
  };
  for (const row &r : rows)
    EXPECT_EQ(print_element(r.oc), r.text);

  // The printer needs only the block's number, so a record holding just that is cast to
  // basic_block. This works as long as the number is the first field of the real type.
  struct block_record {
    int32_t number;
  } block{17};
  ocode *to_block = ocodeBranchBlock(reinterpret_cast<basic_block *>(&block), 9, "");
  EXPECT_EQ(print_element(to_block), "(   9): OC_BRANCH block #17");
  // An unknown target form is printed as xxxx; it does not stop the compiler as an unknown bit
  // source does.
  to_block->data.branch.type = 9;
  EXPECT_EQ(print_element(to_block), "(   9): OC_BRANCH xxxx");
}

TEST_F(OcodeTest, PrintReturnsWhetherTheElementIsCodeAndEndsTheLineOnRequest) {
  ocode *movlw = ocodeInst(ikr_MOVLW(1), 1, "");
  ocode *label = ocodeLabel(nullptr, 1, "");
  ocode *branch = ocodeBranchLiteral(1, 1, "");
  // Empties the stdio buffer first, so that text written earlier cannot turn up in the captured
  // output.
  std::fflush(stdout);
  // The results are kept and compared after the capture has ended, so that a failure message does
  // not go into the captured text.
  int results[3];
  {
    // Each element on exactly one line.
    std::string out;
    {
      StdoutCapture capture;
      results[0] = printOcode(movlw, 1);
      results[1] = printOcode(label, 1);
      results[2] = printOcode(branch, 1);
      out = capture.take();
    }
    EXPECT_EQ(out, "(   1): movlw 1                  \n(   1): OC_LABEL\n(   1): OC_BRANCH 1\n");
  }
  // The result is 1 for the instruction and for the pseudo-branch, which becomes code later, and 0
  // for the label, which only marks a place.
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(results[2], 1);
  // A kind the printer does not know gives empty text, whereas the markers in the next test are an
  // internal error.
  ocode unknown{};
  unknown.type = 40;
  EXPECT_EQ(print_element(&unknown), "");
}

TEST_F(OcodeTest, PrintRefusesTheMarkersAndABadBitSource) {
  EXPECT_DEATH(printOcode(ocodePushTemps(1, ""), 0), "Internal compiler error");
  EXPECT_DEATH(printOcode(ocodeFunction(nullptr, 1, ""), 0), "Internal compiler error");
  // Starts from a well-formed bit test and changes only src_type, so the refusal can come from
  // nothing else.
  ocode *bit = ocodeBTFBSLiteral_idx(1, 1, 1, 1, "");
  bit->data.branch.data.src_type = 2;
  EXPECT_DEATH(printOcode(bit, 0), "Internal compiler error");
}

TEST_F(OcodeTest, EnumerateNumbersTheListAndChecksItsLinks) {
  // Null is the empty list and counts 0. Otherwise the indexes start at 0 and the result is the
  // length: three elements get 0, 1 and 2 and return 3.
  EXPECT_EQ(ocode_enumerate(nullptr), 0);
  ocode *list = objAppend(objAppend(objNop(1, ""), objNop(2, "")), objNop(3, ""));
  EXPECT_EQ(ocode_enumerate(list), 3);
  EXPECT_EQ(list->index, 0);
  EXPECT_EQ(list->next->index, 1);
  EXPECT_EQ(list->next->next->index, 2);
  ocode stray{};
  // Only the back link of the last element is bent; the forward chain is still whole, so the stop
  // proves that prev is compared during the walk.
  list->next->next->prev = &stray;
  EXPECT_DEATH(ocode_enumerate(list), "Internal compiler error");
}

TEST_F(OcodeTest, PredicatesClassifyInstructionsAndPseudoBranches) {
  auto in = [](inst *ins) { return ocodeInst(ins, 0, ""); };
  symbol_t *x = make_variable("x", FAR_RANGE);
  // The predicates look at the opcode alone, so an instruction without operands is enough here.
  inst *reset = inst_create();
  reset->opcode = RESET;
  inst *decfsz = inst_create();
  decfsz->opcode = DECFSZ;

  EXPECT_EQ(is_unconditional_branch(nullptr), 0);
  EXPECT_EQ(is_unconditional_branch(ocodeBranchLiteral(1, 0, "")), 1);
  EXPECT_EQ(is_unconditional_branch(in(ikr_BRA(1))), 1);
  EXPECT_EQ(is_unconditional_branch(in(ikr_GOTO(x, 0))), 1);
  EXPECT_EQ(is_unconditional_branch(in(ikr_BZ(1))), 0);

  EXPECT_EQ(is_conditional_branch(ocodeBNZLiteral(1, 0, "")), 1);
  // The bit-test pseudo-branch has a target of its own and counts as conditional, while the real
  // BTFSS and BTFSC instructions count as skips.
  EXPECT_EQ(is_conditional_branch(ocodeBTFBCLiteral_idx(0, 0, 1, 0, "")), 1);
  EXPECT_EQ(is_conditional_branch(ocodeBranchLiteral(1, 0, "")), 0);
  for (inst *ins : {ikr_BC(1), ikr_BN(1), ikr_BNC(1), ikr_BNN(1), ikr_BNOV(1), ikr_BNZ(1), ikr_BOV(1), ikr_BZ(1)})
    EXPECT_EQ(is_conditional_branch(in(ins)), 1);

  // is_branch is wider than the two branch predicates together: it also answers 1 for skips and
  // for RESET.
  EXPECT_EQ(is_branch(in(reset)), 1);
  EXPECT_EQ(is_branch(in(decfsz)), 1);
  EXPECT_EQ(is_branch(in(ikr_BTFSS(x, 0, 1))), 1);
  EXPECT_EQ(is_branch(ocodeBranchSymbol(x, 0, "")), 1);
  EXPECT_EQ(is_branch(in(ikr_MOVLW(1))), 0);
  EXPECT_EQ(is_branch(ocodeLabel(nullptr, 0, "")), 0);

  EXPECT_EQ(is_skip_conditional(in(decfsz)), 1);
  EXPECT_EQ(is_skip_conditional(in(ikr_TSTFSZ(x, 0))), 1);
  EXPECT_EQ(is_skip_conditional(in(ikr_BZ(1))), 0);

  EXPECT_EQ(is_return(in(ikr_ADDULNK(1))), 1);
  EXPECT_EQ(is_return(in(ikr_RETLW(1))), 1);
  EXPECT_EQ(is_return(in(reset)), 1);
  EXPECT_EQ(is_return(in(ikr_CALL(x, 0, 0))), 0);

  EXPECT_EQ(is_call(in(ikr_CALL(x, 0, 0))), 1);
  // CALLW answers 0 to is_call, so code that looks for every form of call has to ask is_callw as
  // well.
  EXPECT_EQ(is_call(in(ikr_CALLW())), 0);
  EXPECT_EQ(is_callw(in(ikr_CALLW())), 1);
  EXPECT_EQ(is_rcall(in(ikr_RCALLliteral(2))), 1);
  EXPECT_EQ(is_call(ocodeNop(0, "")), 0);
}

} // namespace

// The table of pseudo-branch kinds against the instruction description: the
// rows are the kinds in order; a flag test stands for a conditional branch
// that reads exactly one STATUS flag, its opposite reads the same flag and
// is encoded with the condition bit (bit 8) flipped; a bit test stands for a
// skip, its opposite for the skip on the other value of the bit (bit 12);
// and every branch of the description that names a target has its kind.
TEST(PseudoBranchKinds, AgreeWithTheInstructionDescription) {
  // The rows must be dense and in the order of the kinds, because row i is expected to hold
  // OC_BRANCH + i.
  ASSERT_EQ(ocode_branch_kind_count, OC_BTFBC - OC_BRANCH + 1);
  for (int32_t kind : {OC_NOP, OC_LABEL, OC_INST, OC_FUNCTION, OC_POP_TEMPS})
    EXPECT_EQ(ocode_branch_row(kind), nullptr) << kind;
  for (int32_t i = 0; i < ocode_branch_kind_count; ++i) {
    const ocode_branch_kind &row = ocode_branch_kinds[i];
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.kind, OC_BRANCH + i);
    // The lookup returns the table's own row, not a copy, so rows can be compared by address.
    ASSERT_EQ(ocode_branch_row(row.kind), &row);
    ocode element{};
    element.type = row.kind;
    EXPECT_TRUE(ocode_is_pseudo_branch(&element));
    EXPECT_EQ(ocode_is_conditional_branch(&element), row.opposite >= 0);
    EXPECT_EQ(ocode_is_bit_test_kind(row.kind), row.kind == OC_BTFBS || row.kind == OC_BTFBC);
    const MgInstDesc *desc = mgDescOf(row.instruction, _KRENH);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(ocode_branch_reads(row.kind), desc->reads);
    // The plain branch reads no flag and has no opposite, marked by -1, so the checks on pairs
    // below do not apply to it.
    if (row.kind == OC_BRANCH) {
      EXPECT_EQ(desc->flow, MG_FLOW_BRANCH);
      EXPECT_EQ(desc->reads, 0u);
      EXPECT_EQ(row.opposite, -1);
      continue;
    }
    const ocode_branch_kind *opposite = ocode_branch_row(row.opposite);
    ASSERT_NE(opposite, nullptr);
    // Taking the opposite twice must lead back to the same kind, otherwise inverting a branch two
    // times would change its meaning.
    EXPECT_EQ(opposite->opposite, row.kind);
    const MgInstDesc *other = mgDescOf(opposite->instruction, _KRENH);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->reads, desc->reads);
    if (ocode_is_bit_test_kind(row.kind)) {
      EXPECT_EQ(desc->flow, MG_FLOW_SKIP);
      EXPECT_EQ(desc->reads, MG_FX_F);
      // An exclusive or that leaves a single bit proves that both encodings agree everywhere else.
      EXPECT_EQ(desc->value ^ other->value, 0x1000u);
      EXPECT_EQ(row.kind == OC_BTFBS, row.instruction == BTFSS); // branch when set: skip when set
      continue;
    }
    EXPECT_EQ(desc->flow, MG_FLOW_CONDBRANCH);
    EXPECT_EQ(desc->reads & ~MG_FX_STATUS, 0u);
    // The line above rules out reads other than STATUS flags; one set bit then means exactly one
    // flag.
    EXPECT_EQ(__builtin_popcount(desc->reads), 1);
    EXPECT_EQ(desc->value ^ other->value, 0x0100u);
    // The way back from instruction to kind exists for flag tests only: BTFSS and BTFSC are skips,
    // for which the loop below expects -1.
    EXPECT_EQ(ocode_branch_kind_of(row.instruction), row.kind);
    EXPECT_EQ(std::string(row.name), std::string("OC_") + getInstName(row.instruction));
  }
  // Every instruction of the description: a conditional branch has its row,
  // a branch that names its target is OC_BRANCH, nothing else has a kind.
  int conditional = 0;
  for (size_t i = 0; i < mg_desc_KRENH_count; ++i) {
    const MgInstDesc &d = mg_desc_KRENH[i];
    SCOPED_TRACE(getInstName(d.type));
    bool named_target = mgDescOperandIndex(&d, MG_ROLE_RELATIVE) >= 0 ||
                        mgDescOperandIndex(&d, MG_ROLE_ABSOLUTE) >= 0;
    int32_t kind = ocode_branch_kind_of(d.type);
    if (d.flow == MG_FLOW_CONDBRANCH) {
      ++conditional;
      ASSERT_NE(ocode_branch_row(kind), nullptr);
      EXPECT_EQ(ocode_branch_row(kind)->instruction, d.type);
    } else if (d.flow == MG_FLOW_BRANCH && named_target) {
      // Only the kind is compared, not the row's instruction, so several branch instructions may
      // share OC_BRANCH.
      EXPECT_EQ(kind, OC_BRANCH);
    } else {
      EXPECT_EQ(kind, -1); // RESET among them: it branches to no target of the code
    }
  }
  // Guards against a description without conditional branches, with which the loop would pass
  // without checking one.
  EXPECT_EQ(conditional, 8);
}
