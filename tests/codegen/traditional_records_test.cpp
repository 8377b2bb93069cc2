// The traditional build's instruction and output-code records: in-line
// assembly without the extended instructions, the printers and the return
// predicate.
#include <string>
#include <vector>

#include "asm_items.h"
#include "fixture.h"

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

namespace {

// Builds instruction and output-code records and checks their fields and their printed text. The
// in-line tests send assembly items through convert, which gives back a linked list of ocodes and
// reports diagnostics in a string. The other tests start from the ikr_ and ocodeB constructors and
// read the result through is_return, inst_print, printOcode or print_element. The fixture itself
// adds nothing to CodegenTest.
class TraditionalRecords : public CodegenTest {};

// A GOTO operand is a byte address, but the instruction encodes a word address spread over two
// words. 0x100 halves to 0x80, whose low eight bits stay in the first ocode; the bits above them,
// here 0, go into the WORD2 that follows.
TEST_F(TraditionalRecords, InlineTwoWordInstructionsSplitTheirOperands) {
  std::string out;
  ocode *go = convert(instruction("GOTO", {literal(0x100)}, 3), &out);
  ASSERT_EQ(list_length(go), 2);
  EXPECT_EQ(go->data.inst.ins->opcode, GOTO);
  EXPECT_EQ(go->data.inst.ins->operand[0].data.literal, 0x80);
  EXPECT_EQ(go->next->data.inst.ins->opcode, WORD2);
  EXPECT_EQ(go->next->data.inst.ins->operand[0].type, LITERAL_OP);
  EXPECT_EQ(go->next->data.inst.ins->operand[0].data.literal, 0);

  // LFSR splits its literal above the low byte: of 0x123 the first word keeps 1 and the second
  // gets 0x23. Operand 0 of the first word stays the FSR number.
  ocode *lfsr = convert(instruction("lfsr", {literal(0), literal(0x123)}, 4), &out);
  ASSERT_EQ(list_length(lfsr), 2);
  EXPECT_EQ(lfsr->data.inst.ins->operand[0].data.literal, 0);
  EXPECT_EQ(lfsr->data.inst.ins->operand[1].data.literal, 1);
  EXPECT_EQ(lfsr->next->data.inst.ins->operand[0].data.literal, 0x23);

  symbol_t *a = make_variable("a", FAR_RANGE);
  symbol_t *b = make_variable("b", FAR_RANGE);
  ocode *movff = convert(instruction("movff", {symbol_operand(a), symbol_operand(b)}, 5), &out);
  EXPECT_EQ(out, "");
  ASSERT_EQ(list_length(movff), 2);
  const inst *first = movff->data.inst.ins;
  EXPECT_EQ(first->operand[0].data.symbol.sym, a);
  EXPECT_EQ(first->operand[0].reloct, RELOCT_MOVFF_SRC);
  EXPECT_EQ(first->operand[1].data.symbol.sym, b);
  EXPECT_EQ(first->operand[1].reloct, -1); // the second word carries b
  const inst *second = movff->next->data.inst.ins;
  EXPECT_EQ(second->opcode, WORD2);
  EXPECT_EQ(second->operand[0].data.symbol.sym, b);
  EXPECT_EQ(second->operand[0].reloct, RELOCT_MOVFF_DST);
  // Each half is an ocode of its own, so the in-line mark has to be on both.
  for (ocode *oc : {go, go->next, lfsr, lfsr->next, movff, movff->next})
    EXPECT_EQ(oc->data.inst.ins->is_inline, 1);
}

TEST_F(TraditionalRecords, InlineExtendedInstructionsAreInvalidForThePart) {
  // Each operand list has the length its mnemonic takes, so the opcode itself is what gets
  // refused.
  struct Case {
    const char *mnemonic;
    std::vector<int32_t> operands;
  } cases[] = {{"ADDFSR", {3, 5}}, {"SUBFSR", {3, 5}}, {"PUSHL", {1}},
               {"CALLW", {}},      {"ADDULNK", {2}},   {"MOVSF", {1, 2}}};
  for (const Case &c : cases) {
    // The error count runs on from case to case, so each case is judged by the difference.
    uint32_t before = get_error_count();
    std::vector<operandhl *> operands;
    for (int32_t v : c.operands)
      operands.push_back(literal(v));
    std::string out;
    ocode *code = convert(chain({instruction(c.mnemonic, operands, 7), instruction("nop", {}, 8)}), &out);
    // Only the offending item is dropped.
    EXPECT_EQ(code_lines(code), std::vector<std::string>{"nop"}) << c.mnemonic;
    // The expected text stops before the processor's name, so the check does not depend on which
    // part is selected.
    EXPECT_NE(out.find("[1252] invalid opcode '" + std::string(c.mnemonic) + "' detected for processor '"),
              std::string::npos)
        << c.mnemonic << ": " << out;
    EXPECT_EQ(get_error_count(), before + 1) << c.mnemonic;
  }
}

// RESET counts as returning because execution does not go on to the next instruction. ADDULNK and
// SUBULNK must give 0, although they too return on the extended instruction set.
TEST_F(TraditionalRecords, ReturnsAreTheFourReturningOpcodes) {
  struct Case {
    inst *ins;
    int is_return;
  } cases[] = {{ikr_RETURN(0), 1},
               {ikr_RETFIE(1), 1},
               {ikr_RETLW(3), 1},
               {[] {
                  inst *i = inst_create();
                  i->opcode = RESET;
                  return i;
                }(),
                1},
               {ikr_ADDULNK(2), 0},
               {ikr_SUBULNK(2), 0},
               {ikr_NOP(), 0}};
  for (const Case &c : cases) {
    ocode *oc = objInst(c.ins, 1, "t.c");
    EXPECT_EQ(is_return(oc), c.is_return) << inst_print(c.ins);
  }
  // A label ocode holds no instruction, and the predicate must still answer 0 for it.
  EXPECT_EQ(is_return(objLabel(make_label("l"), 1, "t.c")), 0);
}

TEST_F(TraditionalRecords, InstructionTextKeepsTheWholeLiteralAndNamesAMissingSymbol) {
  // 0x1FF is more than the eight bits MOVLW encodes; the text must show 511, not the masked 255.
  EXPECT_STREQ(inst_print(ikr_MOVLW(0x1FF)), "movlw 511");
  symbol_t *x = make_variable("x", FAR_RANGE);
  // A symbol's offset is printed when it is 2 but left out when it is 0.
  EXPECT_STREQ(inst_print(ikr_LADDRH(x, 2)), "movlw high( x + 2 )");
  EXPECT_STREQ(inst_print(ikr_LADDRU(x, 0)), "movlw upper( x )");
  inst *go = inst_create();
  go->opcode = GOTO;
  go->operand[0].type = LITERAL_OP;
  go->operand[0].data.literal = 0x40;
  EXPECT_STREQ(inst_print(go), "goto 128"); // a word address shown in bytes
  inst *movwf = ikr_MOVWF(nullptr, 1);
  EXPECT_STREQ(inst_print(movwf), "movwf (--null--) + 1, 1");
}

// The newline flag adds one newline; OC_BN and OC_BNN texts already end in one, hence two. These
// two also show a label target as xxxx, where OC_BZ shows its name. The bit tests print their
// fourth argument before the third: (x, 1, 0, 7, 5) gives "x+1, 7, 0 --> 5".
TEST_F(TraditionalRecords, SignBranchLinesEndInANewlineOfTheirOwn) {
  ocode *target = objLabel(make_label("there"), 2, "t.c");
  symbol_t *lab = make_label("lab");
  symbol_t *x = make_variable("x", NEAR_RANGE);
  struct Case {
    ocode *oc;
    std::string printed; // with the newline flag
  } cases[] = {
      {ocodeBLabel(OC_BN, target, 3, "t.c"), "(   3): OC_BN xxxx\n\n"},
      {ocodeBNLiteral(4, 3, "t.c"), "(   3): OC_BN 4\n\n"},
      {ocodeBNSymbol(lab, 3, "t.c"), "(   3): OC_BN lab\n\n"},
      {ocodeBLabel(OC_BNN, target, 3, "t.c"), "(   3): OC_BNN xxxx\n\n"},
      {ocodeBLabel(OC_BZ, target, 3, "t.c"), "(   3): OC_BZ there\n"},
      {ocodeBZLiteral(-2, 3, "t.c"), "(   3): OC_BZ -2\n"},
      {ocodeBTFBSLiteral(x, 1, 0, 7, 5, 3, "t.c"), "(   3): OC_BTFBS x+1, 7, 0 --> 5\n"},
      {ocodeBTFBCSymbol(x, 0, 1, 2, lab, 3, "t.c"), "(   3): OC_BTFBC x+0, 2, 1 --> lab\n"},
  };
  for (const Case &c : cases) {
    // Flushing first keeps earlier buffered output out of the capture; flushing again after the
    // call gets the printed line into it before take.
    std::fflush(stdout);
    StdoutCapture capture;
    int counted = printOcode(c.oc, 1);
    std::fflush(stdout);
    EXPECT_EQ(capture.take(), c.printed);
    EXPECT_EQ(counted, 1);
  }
  ocode *unknown = ocodeBTFBSLiteral(x, 0, 0, 1, 2, 3, "t.c");
  // With a target type the printer does not know, the text falls back to xxxx even though the
  // record was built with the literal 2.
  unknown->data.branch.type = 9;
  EXPECT_EQ(print_element(unknown), "(   3): OC_BTFBS xxxx");
  ocode *bit = ocodeBTFBSSymbol(x, 3, 0, 4, lab, 3, "t.c");
  EXPECT_EQ(bit->data.branch.data.sym, x);
  EXPECT_EQ(bit->data.branch.data.offset, 3);
  EXPECT_EQ(bit->data.branch.data.bit, 4);
  EXPECT_EQ(bit->data.branch.label, lab);
}

} // namespace
