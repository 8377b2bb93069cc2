// Emit layer: joining lists, inserting labels, freeing, and in-line assembly.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "asm_items.h"
#include "fixture.h"

#include "capture.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "front/pcodehl.h"

namespace {

// Checks the two ways in which the emit layer produces code lists: the obj functions that make,
// join and free doubly linked elements, and the conversion of in-line assembly items into such a
// list. A null pointer is the empty list throughout. The assembly tests build items, pass them
// through convert, and then look at the resulting instructions and at the diagnostics gathered in
// out. Joining returns the head, which callers must keep, since the other calls work from the
// links alone.
class OlayerTest : public CodegenTest {};

// objAppend relinks the elements in place and returns the head of the result; an empty side
// returns the other list unchanged.
TEST_F(OlayerTest, AppendJoinsListsAndKeepsEmptyOnesApart) {
  EXPECT_EQ(objAppend(nullptr, nullptr), nullptr);
  ocode *b = objNop(2, "");
  EXPECT_EQ(objAppend(nullptr, b), b);
  ocode *a = objNop(1, "");
  EXPECT_EQ(objAppend(a, nullptr), a);
  EXPECT_EQ(a->next, nullptr);

  ocode *list = objAppend(a, b);
  EXPECT_EQ(list, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  // The second list has two elements here, so the join must keep its tail: 2 + 2 gives 4.
  // Enumerating also checks each back link.
  ocode *c = objAppend(objNop(3, ""), objNop(4, ""));
  list = objAppend(list, c);
  EXPECT_EQ(ocode_enumerate(list), 4);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->prev, b);
  EXPECT_EQ(list->prev, nullptr);
}

TEST_F(OlayerTest, AppendingAListToItselfOrToAListHoldingItIsAnInternalError) {
  ocode *a = objNop(1, "");
  // Joining a list to itself would close it into a ring that no walk could leave. The death test
  // runs in a child process, so a is still a single element when it is joined to b below.
  EXPECT_DEATH(objAppend(a, a), "Internal compiler error");
  ocode *b = objNop(2, "");
  ocode *list = objAppend(a, b);
  // Here b is already the tail of list, and linking it again would make it its own successor.
  EXPECT_DEATH(objAppend(list, b), "Internal compiler error");
}

TEST_F(OlayerTest, InsertLabelLinksBeforeTheElement) {
  ocode *first = objNop(5, "f.c");
  ocode *second = objNop(6, "g.c");
  ocode *list = objAppend(first, second);

  // The new label has no symbol and takes line and file from the element it precedes, not from the
  // start of the list.
  ocode *middle = objInsertLabel(second);
  EXPECT_EQ(middle->type, OC_LABEL);
  EXPECT_EQ(middle->data.label.sym, nullptr);
  EXPECT_EQ(middle->line, 6);
  EXPECT_STREQ(middle->file, "g.c");
  EXPECT_EQ(first->next, middle);
  EXPECT_EQ(middle->prev, first);
  EXPECT_EQ(middle->next, second);
  EXPECT_EQ(second->prev, middle);

  // Before the first element the label becomes the new head, but the caller's pointer does not
  // move: list still names first. A caller has to take over the returned label or lose it.
  ocode *head = objInsertLabel(first);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->next, first);
  EXPECT_EQ(first->prev, head);
  EXPECT_EQ(ocode_enumerate(head), 4);
  EXPECT_EQ(list, first);

  // The stray element does not point forward to second, so the links disagree and the insertion is
  // refused.
  ocode stray{};
  second->prev = &stray;
  EXPECT_DEATH(objInsertLabel(second), "Internal compiler error");
}

TEST_F(OlayerTest, MakersStampTheirPositionAndFreeReturnsNull) {
  symbol_t *lab = make_label("L");
  // Starting from null lets each step have the same form, with no special case for the first
  // element.
  ocode *list = nullptr;
  list = objAppend(list, objInst(ikr_MOVLW(1), 10, "m.c"));
  list = objAppend(list, objLabel(lab, 10, "m.c"));
  list = objAppend(list, objBNZSymbol(lab, 10, "m.c"));
  list = objAppend(list, objBTFBSLiteral(lab, 0, 1, 3, 2, 10, "m.c"));
  list = objAppend(list, objPushTemps(10, "m.c"));
  for (ocode *oc = list; oc; oc = oc->next) {
    EXPECT_EQ(oc->line, 10);
    EXPECT_STREQ(oc->file, "m.c");
  }
  EXPECT_EQ(list_length(list), 5);
  // The null result lets a caller free a list and clear its pointer in one assignment; freeing an
  // empty list is allowed.
  EXPECT_EQ(objFree(list), nullptr);
  EXPECT_EQ(objFree(nullptr), nullptr);
}

TEST_F(OlayerTest, InlineAssemblyKeepsSourceOrderAndMarksEveryInstruction) {
  symbol_t *lab = make_label("again");
  symbol_t *x = make_variable("x", FAR_RANGE);
  std::string out;
  ocode *code = convert(chain({label_item(lab),
                               instruction("movf", {symbol_operand(x, 1), literal(0), literal(1)}, 20),
                               instruction("NOP", {}, 21), instruction("bra", {literal(-3)}, 22)}),
                        &out);
  EXPECT_EQ(out, "");
  ASSERT_EQ(list_length(code), 4);
  EXPECT_EQ(code->type, OC_LABEL);
  EXPECT_EQ(code->data.label.sym, lab);
  // Mnemonics are accepted in either case and printed in lower case.
  EXPECT_EQ(code_lines(code->next), (std::vector<std::string>{"movf x + 1, 0, 1", "nop", "bra -3"}));
  for (ocode *oc = code->next; oc; oc = oc->next)
    EXPECT_EQ(oc->data.inst.ins->is_inline, 1);
  const inst *movf = code->next->data.inst.ins;
  // The relocation type comes from the instruction description, by opcode and operand position;
  // the item does not supply it.
  EXPECT_EQ(movf->operand[0].reloct, getOperandReloct(MOVF, _KRENH, 0));
  EXPECT_EQ(code->next->line, 20);
  // The conversion overwrites the global yylineno and leaves it at the line of the last
  // instruction.
  EXPECT_EQ(yylineno, 22);
}

TEST_F(OlayerTest, InlineTwoWordInstructionsSplitTheirOperand) {
  std::string out;
  // The 12-bit value is split at bit 8: 0x123 gives 0x1 for the first word and 0x23 for the WORD2
  // that must follow it.
  ocode *lfsr = convert(instruction("LFSR", {literal(1), literal(0x123)}, 5), &out);
  ASSERT_EQ(list_length(lfsr), 2);
  const inst *first = lfsr->data.inst.ins;
  const inst *second = lfsr->next->data.inst.ins;
  EXPECT_EQ(first->opcode, LFSR);
  EXPECT_EQ(first->operand[0].data.literal, 1);
  EXPECT_EQ(first->operand[1].data.literal, 0x1);
  EXPECT_EQ(second->opcode, WORD2);
  EXPECT_EQ(second->operand[0].type, LITERAL_OP);
  EXPECT_EQ(second->operand[0].data.literal, 0x23);
  EXPECT_EQ(second->is_inline, 1);

  ocode *call = convert(instruction("call", {literal(0x200), literal(0)}, 6), &out);
  ASSERT_EQ(list_length(call), 2);
  // The source gives a byte address and the instruction holds a word address: 0x200 / 2 = 0x100.
  // The first word keeps that value whole, and the second gets the part above the low eight bits,
  // 0x100 >> 8 = 1.
  EXPECT_EQ(call->data.inst.ins->operand[0].data.literal, 0x100);
  EXPECT_EQ(call->next->data.inst.ins->operand[0].data.literal, 1);

  symbol_t *x = make_variable("x", FAR_RANGE);
  symbol_t *y = make_variable("y", FAR_RANGE);
  ocode *movff = convert(instruction("movff", {symbol_operand(x), symbol_operand(y, 2)}, 7), &out);
  EXPECT_EQ(out, "");
  ASSERT_EQ(list_length(movff), 2);
  const inst *word1 = movff->data.inst.ins;
  EXPECT_EQ(word1->operand[0].data.symbol.sym, x);
  EXPECT_EQ(word1->operand[0].reloct, RELOCT_MOVFF_SRC);
  EXPECT_EQ(word1->operand[1].type, SYMBOL_OP);
  EXPECT_EQ(word1->operand[1].data.symbol.sym, y);
  // The first word still names the destination y, but with -1 it asks for no relocation there; the
  // second word carries y with its offset 2 and the destination relocation.
  EXPECT_EQ(word1->operand[1].reloct, -1);
  const inst *word2 = movff->next->data.inst.ins;
  EXPECT_EQ(word2->operand[0].data.symbol.sym, y);
  EXPECT_EQ(word2->operand[0].offset, 2);
  EXPECT_EQ(word2->operand[0].reloct, RELOCT_MOVFF_DST);
}

TEST_F(OlayerTest, InlineFsrThreeArithmeticBecomesTheReturnForms) {
  std::string out;
  // With 3 as the FSR number the instruction becomes ADDULNK, which has no FSR operand: the 5
  // moves to operand 0 and operand 1 is cleared. With FSR 2 both operands stay in place.
  ocode *add = convert(instruction("ADDFSR", {literal(3), literal(5)}, 1), &out);
  ASSERT_EQ(list_length(add), 1);
  const inst *ins = add->data.inst.ins;
  EXPECT_EQ(ins->opcode, ADDULNK);
  EXPECT_EQ(ins->operand[0].data.literal, 5);
  EXPECT_EQ(ins->operand[1].type, NO_OP);
  EXPECT_EQ(convert(instruction("subfsr", {literal(3), literal(2)}, 1), &out)->data.inst.ins->opcode, SUBULNK);
  const inst *plain = convert(instruction("ADDFSR", {literal(2), literal(5)}, 1), &out)->data.inst.ins;
  EXPECT_EQ(plain->opcode, ADDFSR);
  EXPECT_EQ(plain->operand[1].data.literal, 5);
}

TEST_F(OlayerTest, InlineErrorsAreReportedAndTheRestStillConverts) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  std::string out;
  // A wrong operand count, too many or too few, and an unknown mnemonic each drop their
  // instruction and let the conversion go on.
  ocode *code = convert(chain({instruction("movlw", {literal(1), literal(2)}, 30),
                               instruction("addwf", {literal(1)}, 31), instruction("frob", {literal(1)}, 32),
                               instruction("bz", {symbol_operand(x)}, 33),
                               instruction("movlw", {literal(9)}, 34)}),
                        &out);
  EXPECT_NE(out.find("asm.c:30:Error [1251] 'movlw' operand count mismatch\n"), std::string::npos) << out;
  EXPECT_NE(out.find("asm.c:31:Error [1251] 'addwf' operand count mismatch\n"), std::string::npos) << out;
  EXPECT_NE(out.find("asm.c:32:Error [1252] invalid opcode 'frob' detected for processor 'QX5170'\n"),
            std::string::npos)
      << out;
  // Three errors are certain. The symbol in BZ adds a fourth only if the description has no
  // relocation for that operand, so the expected count is worked out from the description.
  EXPECT_EQ(get_error_count(), 3u + (getOperandReloct(BZ, _KRENH, 0) == -1 ? 1u : 0u));
  // What converted: the branch (symbol kept or replaced) and the last MOVLW.
  std::vector<std::string> lines = code_lines(code);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "movlw 9");
}

TEST_F(OlayerTest, InlineSymbolWhereALiteralIsNeededIsReplacedByZero) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  // The bit number of BSF cannot be relocated.
  ASSERT_EQ(getOperandReloct(BSF, _KRENH, 1), -1);
  std::string out;
  // The same symbol is accepted as operand one and refused as operand two, which gives one error.
  // The instruction is still emitted, with 0 as its bit number.
  ocode *code = convert(instruction("bsf", {symbol_operand(x), symbol_operand(x), literal(0)}, 40), &out);
  EXPECT_TRUE(out.ends_with("asm.c:40:Error [1250] 'bsf' operand two must be a literal\n")) << out;
  EXPECT_EQ(get_error_count(), 1u);
  ASSERT_EQ(list_length(code), 1);
  const inst *ins = code->data.inst.ins;
  EXPECT_EQ(ins->operand[1].type, LITERAL_OP);
  EXPECT_EQ(ins->operand[1].data.literal, 0);
}

TEST_F(OlayerTest, InlineEmptyBlockGivesNoCode) {
  std::string out;
  EXPECT_EQ(convert(nullptr, &out), nullptr);
  // A block whose only instruction is rejected gives null, just like an empty block, so the result
  // can go straight to objAppend.
  EXPECT_EQ(convert(instruction("frob", {}, 1), &out), nullptr);
}

} // namespace
