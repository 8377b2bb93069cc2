// Instruction records: constructor layouts, the access-bit rule, masks and
// the assembler text.
#include <cstring>
#include <string>

#include "fixture.h"

#include "codegen/inst.h"

namespace {

// Builds records through the constructors and checks them slot by slot with the three helpers
// below, then checks the text that inst_print makes of them. Later tests alter finished records by
// hand, to show that copies are separate and that the reported effects follow the current
// contents.
class InstTest : public CodegenTest {};

// Checks one operand of a record.
void expect_literal(const inst *ins, int i, int32_t value) {
  // A literal must carry relocation 0, since there is no symbol to resolve.
  EXPECT_EQ(ins->operand[i].type, LITERAL_OP) << "operand " << i;
  EXPECT_EQ(ins->operand[i].data.literal, value) << "operand " << i;
  EXPECT_EQ(ins->operand[i].reloct, 0) << "operand " << i;
}
void expect_symbol(const inst *ins, int i, const symbol_t *s, int32_t offset, int reloct) {
  EXPECT_EQ(ins->operand[i].type, SYMBOL_OP) << "operand " << i;
  EXPECT_EQ(ins->operand[i].data.symbol.sym, s) << "operand " << i;
  EXPECT_EQ(ins->operand[i].offset, offset) << "operand " << i;
  EXPECT_EQ(ins->operand[i].reloct, reloct) << "operand " << i;
}
void expect_no_operands_from(const inst *ins, int first) {
  // Operands are packed from the front of four slots, so everything from first onwards must be
  // empty.
  for (int i = first; i < 4; i++)
    EXPECT_EQ(ins->operand[i].type, NO_OP) << "operand " << i;
}

TEST_F(InstTest, FileOperationsTakeTheAccessBitFromTheSymbolsRange) {
  symbol_t *banked = make_variable("x", FAR_RANGE);
  symbol_t *near = make_variable("n", NEAR_RANGE);

  inst *movf = ikr_opWF(MOVF, banked, 2, 0);
  EXPECT_EQ(movf->opcode, MOVF);
  expect_symbol(movf, 0, banked, 2, RELOCT_FILE);
  // Operand 1 is the destination, 0 for W and 1 for the file. Operand 2 is the access bit: 1
  // selects the banked symbol's bank, 0 the access bank.
  expect_literal(movf, 1, 0);
  expect_literal(movf, 2, 1);
  expect_no_operands_from(movf, 3);
  EXPECT_EQ(movf->is_inline, 0);
  EXPECT_EQ(movf->stk_analysis, 0);
  EXPECT_STREQ(inst_print(movf), "movf x + 2, 0, 1");

  // An offset of 0 is left out of the text, so this prints as a bare n rather than n + 0.
  inst *near_movf = ikr_opWF(MOVF, near, 0, 1);
  expect_literal(near_movf, 2, 0);
  EXPECT_STREQ(inst_print(near_movf), "movf n, 1, 0");

  // A symbol without a type counts as banked.
  symbol_t *untyped = make_label("untyped");
  // MOVWF has no destination operand, so its access bit sits in slot 1.
  expect_literal(ikr_MOVWF(untyped, 0), 1, 1);
}

TEST_F(InstTest, ConstructorsFixOpcodeOperandsAndRelocations) {
  symbol_t *s = make_variable("s", FAR_RANGE);
  symbol_t *n = make_variable("n", NEAR_RANGE);
  struct row {
    inst *ins;
    InstType opcode;
    // SETF, CLRF and NEGF are expected with the low-byte relocation, where the others in this
    // table use the file one. Keep the difference when adding rows.
    int reloct; // of the symbol in operand 0
  } rows[] = {
      {ikr_MOVWF(s, 1), MOVWF, RELOCT_FILE},   {ikr_MULWF(s, 1), MULWF, RELOCT_FILE},
      {ikr_TSTFSZ(s, 1), TSTFSZ, RELOCT_FILE}, {ikr_CPFSLT(s, 1), CPFSLT, RELOCT_FILE},
      {ikr_CPFSGT(s, 1), CPFSGT, RELOCT_FILE}, {ikr_CPFSEQ(s, 1), CPFSEQ, RELOCT_FILE},
      {ikr_SETF(s, 1), SETF, RELOCT_LOW},      {ikr_CLRF(s, 1), CLRF, RELOCT_LOW},
      {ikr_NEGF(s, 1), NEGF, RELOCT_LOW},
  };
  for (const row &r : rows) {
    EXPECT_EQ(r.ins->opcode, r.opcode) << getInstName(r.opcode);
    expect_symbol(r.ins, 0, s, 1, r.reloct);
    // The symbol is banked and these forms have no destination, so slot 1 must hold access bit 1.
    expect_literal(r.ins, 1, 1);
    expect_no_operands_from(r.ins, 2);
  }
  struct bit_row {
    inst *ins;
    InstType opcode;
    // The instructions that change a bit take the low-byte relocation, and the two that test one
    // take the file relocation.
    int reloct;
  } bits[] = {
      {ikr_BCF(n, 0, 3), BCF, RELOCT_LOW},      {ikr_BSF(n, 0, 3), BSF, RELOCT_LOW},
      {ikr_BTG(n, 0, 3), BTG, RELOCT_LOW},      {ikr_BTFSC(n, 0, 3), BTFSC, RELOCT_FILE},
      {ikr_BTFSS(n, 0, 3), BTFSS, RELOCT_FILE},
  };
  for (const bit_row &r : bits) {
    EXPECT_EQ(r.ins->opcode, r.opcode) << getInstName(r.opcode);
    expect_symbol(r.ins, 0, n, 0, r.reloct);
    expect_literal(r.ins, 1, 3);
    // The near symbol gives access bit 0; slot 1 before it holds the bit number.
    expect_literal(r.ins, 2, 0);
  }
}

TEST_F(InstTest, StackIndexedFormsMaskTheIndexAndUseTheAccessBank) {
  // The index is cut to eight bits, so 0x105 becomes 5. The access bit is 0 with no symbol to ask,
  // because a frame index is reached through the access bank.
  inst *op = ikr_opWF_idx(ADDWF, 0x105, 1);
  EXPECT_EQ(op->opcode, ADDWF);
  expect_literal(op, 0, 5);
  expect_literal(op, 1, 1);
  expect_literal(op, 2, 0);
  // 0x1FF must come out as 0xFF in all nine, and the access bit must stay 0 rather than pick up
  // the lost ninth bit.
  inst *singles[] = {ikr_SETF_idx(0x1FF),   ikr_CLRF_idx(0x1FF),   ikr_NEGF_idx(0x1FF),
                     ikr_MOVWF_idx(0x1FF),  ikr_MULWF_idx(0x1FF),  ikr_TSTFSZ_idx(0x1FF),
                     ikr_CPFSLT_idx(0x1FF), ikr_CPFSGT_idx(0x1FF), ikr_CPFSEQ_idx(0x1FF)};
  for (inst *ins : singles) {
    expect_literal(ins, 0, 0xFF);
    expect_literal(ins, 1, 0);
    expect_no_operands_from(ins, 2);
  }
  inst *bits[] = {ikr_BCF_idx(3, 7), ikr_BSF_idx(3, 7), ikr_BTG_idx(3, 7), ikr_BTFSC_idx(3, 7),
                  ikr_BTFSS_idx(3, 7)};
  for (inst *ins : bits) {
    expect_literal(ins, 0, 3);
    expect_literal(ins, 1, 7);
    expect_literal(ins, 2, 0);
  }
  EXPECT_STREQ(inst_print(ikr_SETF_idx(4)), "setf 4, 0");
}

TEST_F(InstTest, LiteralsAreMaskedOnlyWhereTheInstructionSaysSo) {
  // MOVLW keeps the low byte, 0x1FF giving 255, while ADDLW stores 511 as given and SUBLW keeps
  // -1. Code that compares literals has to allow for both.
  expect_literal(ikr_MOVLW(0x1FF), 0, 255);
  expect_literal(ikr_ADDLW(0x1FF), 0, 511);
  expect_literal(ikr_SUBLW(-1), 0, -1);
  expect_literal(ikr_PUSHL(0x1AB), 0, 0xAB);
  expect_literal(ikr_ADDULNK(0x141), 0, 0x41);
  // Both arguments are masked: register 0x102 becomes 2, and literal 0x13F becomes 0x3F.
  inst *addfsr = ikr_ADDFSR(0x102, 0x13F);
  expect_literal(addfsr, 0, 2);
  expect_literal(addfsr, 1, 0x3F);
  expect_literal(ikr_MOVSF(0x123), 0, 0x23);
  // The second word holds just the second offset, cut from 0x1FE to 0xFE; the 7 does not appear in
  // it.
  expect_literal(ikr_MOVSS2(7, 0x1FE), 0, 0xFE);
  EXPECT_EQ(ikr_MOVSS2(7, 1)->opcode, WORD2);
  EXPECT_STREQ(inst_print(ikr_MOVLW(255)), "movlw 255");
  EXPECT_STREQ(inst_print(ikr_BZ(5)), "bz 5");
  // Branch distances are signed and print as they are, without scaling.
  EXPECT_STREQ(inst_print(ikr_BRA(-3)), "bra -3");
}

TEST_F(InstTest, AddressBytesSelectTheirRelocationsAndPrintWrapped) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  struct row {
    inst *ins;
    InstType opcode;
    int reloct;
    // High and upper bytes print inside high( ) and upper( ), while a low byte prints as the plain
    // symbol. The relocation, not the opcode, makes the difference: the three ikr_LADDR forms are
    // all MOVLW.
    const char *text;
  } rows[] = {
      {ikr_LADDRL(x, 0), MOVLW, RELOCT_LOW, "movlw x"},
      {ikr_LADDRH(x, 0), MOVLW, RELOCT_HIGH, "movlw high( x )"},
      {ikr_LADDRU(x, 4), MOVLW, RELOCT_UPPER, "movlw upper( x + 4 )"},
      {ikr_ADDLWADDRL(x, 1), ADDLW, RELOCT_LOW, "addlw x + 1"},
      {ikr_ADDLWADDRH(x, 1), ADDLW, RELOCT_HIGH, "addlw high( x + 1 )"},
      {ikr_ADDLWADDRU(x, 1), ADDLW, RELOCT_UPPER, "addlw upper( x + 1 )"},
      {ikr_ANDLWADDRL(x, 0), ANDLW, RELOCT_LOW, "andlw x"},
      {ikr_IORLWADDRL(x, 0), IORLW, RELOCT_LOW, "iorlw x"},
      {ikr_XORLWADDRL(x, 0), XORLW, RELOCT_LOW, "xorlw x"},
      {ikr_SUBADDRL(x, 0), SUBLW, RELOCT_LOW, "sublw x"},
      {ikr_BANKSEL(x, 3), MOVLB, RELOCT_HIGH, "movlb high( x + 3 )"},
      {ikr_PUSHLADDRL(x, 0), PUSHL, RELOCT_LOW, "pushl x"},
      {ikr_PUSHLADDRH(x, 0), PUSHL, RELOCT_HIGH, "pushl high( x )"},
      {ikr_PUSHLADDRU(x, 0), PUSHL, RELOCT_UPPER, "pushl upper( x )"},
  };
  for (const row &r : rows) {
    EXPECT_EQ(r.ins->opcode, r.opcode) << r.text;
    // The rows have no offset column, so the record's own offset is passed back here and the
    // offset is checked through the text, as in "upper( x + 4 )".
    expect_symbol(r.ins, 0, x, r.ins->operand[0].offset, r.reloct);
    expect_no_operands_from(r.ins, 1);
    EXPECT_STREQ(inst_print(r.ins), r.text);
  }
}

TEST_F(InstTest, SectionFormsTakeASectionSymbol) {
  // The leading dot is what differs from the symbol refused in the next test, where plain "stack"
  // stops the compiler.
  symbol_t *scn = make_variable(".stack", FAR_RANGE);
  struct row {
    inst *ins;
    int reloct;
  } rows[] = {
      {ikr_LSCNSIZEL(scn, 0), RELOCT_SCNSIZE_LOW},   {ikr_LSCNSIZEH(scn, 0), RELOCT_SCNSIZE_HIGH},
      {ikr_LSCNSIZEU(scn, 0), RELOCT_SCNSIZE_UPPER}, {ikr_LSCNENDL(scn, 0), RELOCT_SCNEND_LOW},
      {ikr_LSCNENDH(scn, 0), RELOCT_SCNEND_HIGH},    {ikr_LSCNENDU(scn, 0), RELOCT_SCNEND_UPPER},
  };
  for (const row &r : rows) {
    EXPECT_EQ(r.ins->opcode, MOVLW);
    expect_symbol(r.ins, 0, scn, 0, r.reloct);
  }
  // The first word holds the register number in slot 0 and the section symbol in slot 1. The
  // second word has no register, so its symbol moves to slot 0.
  inst *lfsr = ikr_LFSRSCNEND(scn, 0, 1);
  expect_literal(lfsr, 0, 1);
  expect_symbol(lfsr, 1, scn, 0, RELOCT_SCNEND_LFSR_1);
  expect_symbol(ikr_LFSRSCNEND2(scn, 0), 0, scn, 0, RELOCT_SCNEND_LFSR_2);
}

TEST_F(InstTest, SectionFormRefusesAnOrdinarySymbol) {
  symbol_t *x = make_variable("stack", FAR_RANGE);
  EXPECT_DEATH(ikr_LSCNENDL(x, 0), "Internal compiler error");
  EXPECT_DEATH(ikr_LFSRSCNEND(x, 0, 1), "Internal compiler error");
}

TEST_F(InstTest, TwoWordInstructionsSplitIntoTheirWords) {
  symbol_t *a = make_variable("a", FAR_RANGE);
  symbol_t *b = make_variable("b", FAR_RANGE);
  symbol_t *f = make_label("f");

  // The second word is given both addresses but stores the destination alone, b + 2. The source a
  // + 1 belongs to the first word, checked below.
  inst *movff2 = ikr_MOVFF2(a, 1, b, 2);
  EXPECT_EQ(movff2->opcode, WORD2);
  expect_symbol(movff2, 0, b, 2, RELOCT_MOVFF_DST);
  expect_no_operands_from(movff2, 1);
  expect_symbol(ikr_MOVFF(a, 1), 0, a, 1, RELOCT_MOVFF_SRC);

  inst *call = ikr_CALL(f, 0, 1);
  expect_symbol(call, 0, f, 0, RELOCT_CALL);
  // The last argument of the call lands in slot 1 as a plain literal.
  expect_literal(call, 1, 1);
  expect_symbol(ikr_CALL2(f, 0), 0, f, 0, RELOCT_WORD2);
  expect_symbol(ikr_GOTO(f, 0), 0, f, 0, RELOCT_GOTO);
  expect_symbol(ikr_GOTO2(f, 0), 0, f, 0, RELOCT_WORD2);

  // The register is the last argument but the first operand, so a call with (a, 3, 2) prints as
  // "lfsr 2, a + 3".
  inst *lfsr = ikr_LFSR(a, 3, 2);
  expect_literal(lfsr, 0, 2);
  expect_symbol(lfsr, 1, a, 3, RELOCT_LFSR_1);
  expect_symbol(ikr_LFSR2(a, 3), 0, a, 3, RELOCT_LFSR_2);
  EXPECT_STREQ(inst_print(lfsr), "lfsr 2, a + 3");

  inst *movsf2 = ikr_MOVSF2(9, b, 0);
  EXPECT_EQ(movsf2->opcode, WORD2);
  expect_symbol(movsf2, 0, b, 0, RELOCT_MOVFF_DST);
}

TEST_F(InstTest, ALiteralCallTargetPrintsAsAByteAddress) {
  // The record is filled in by hand to get a literal where ikr_CALL would put a symbol. The
  // literal counts instruction words of two bytes, so 0x100, or 256, prints as 512.
  inst *call = inst_create();
  call->opcode = CALL;
  call->operand[0].type = LITERAL_OP;
  call->operand[0].data.literal = 0x100;
  EXPECT_STREQ(inst_print(call), "call 512");
  // A literal 0 is still an operand and is printed; with no operands the mnemonic stands alone.
  EXPECT_STREQ(inst_print(ikr_RETURN(0)), "return 0");
  EXPECT_STREQ(inst_print(ikr_NOP()), "nop");
  EXPECT_STREQ(inst_print(ikr_TBLRDPOSTINC()), "tblrdpostinc");
}

TEST_F(InstTest, NoOperandInstructionsHaveNoOperands) {
  struct row {
    inst *ins;
    InstType opcode;
  } rows[] = {
      {ikr_CALLW(), CALLW},
      {ikr_NOP(), NOP},
      {ikr_TBLRD(), TBLRD},
      {ikr_TBLRDPOSTINC(), TBLRDPOSTINC},
      {ikr_TBLRDPOSTDEC(), TBLRDPOSTDEC},
      {ikr_TBLRDPREINC(), TBLRDPREINC},
      {ikr_TBLWT(), TBLWT},
      {ikr_TBLWTPOSTINC(), TBLWTPOSTINC},
      {ikr_TBLWTPOSTDEC(), TBLWTPOSTDEC},
      {ikr_TBLWTPREINC(), TBLWTPREINC},
  };
  for (const row &r : rows) {
    EXPECT_EQ(r.ins->opcode, r.opcode);
    expect_no_operands_from(r.ins, 0);
  }
}

TEST_F(InstTest, CopyIsIndependentAndPrintsAlike) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  inst *original = ikr_BTFSC(x, 1, 6);
  inst *copy = inst_copy(original);
  ASSERT_NE(copy, original);
  // Equality byte for byte means the copy holds the same symbol pointer; the symbol itself is
  // shared, not duplicated.
  EXPECT_EQ(0, std::memcmp(copy, original, sizeof(inst)));
  // The first text is taken into a string, so the comparison holds even if the second call writes
  // over the same buffer.
  std::string text = inst_print(original);
  EXPECT_EQ(text, inst_print(copy));
  // Slot 1 is the bit number. Changing it in the copy must leave the original's 6 in place.
  copy->operand[1].data.literal = 2;
  EXPECT_EQ(original->operand[1].data.literal, 6);
  inst_free(copy);
  inst_free(original);
}

// What a record reads and writes follows its opcode and destination bit as
// they are when asked: the passes change both after the record is made.
TEST_F(InstTest, EffectsFollowTheRecordAsItIsChanged) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  // With destination 1, ADDWF reads W and the file and writes the file.
  inst *ins = ikr_opWF(ADDWF, x, 0, 1);
  EXPECT_EQ(ikr_desc(ins->opcode)->type, ADDWF);
  EXPECT_TRUE(ikr_reads(ins) & MG_FX_W);
  EXPECT_TRUE(ikr_reads(ins) & MG_FX_F);
  EXPECT_TRUE(ikr_writes(ins) & MG_FX_F);
  // MG_FX_D must not appear in the answer: ikr_writes resolves the destination to W or to the file
  // from operand 1.
  EXPECT_FALSE(ikr_writes(ins) & (MG_FX_W | MG_FX_D));

  ins->operand[1].data.literal = 0; // now into W
  EXPECT_TRUE(ikr_writes(ins) & MG_FX_W);
  EXPECT_FALSE(ikr_writes(ins) & (MG_FX_F | MG_FX_D));

  ins->opcode = MOVF; // reads the file only, into W
  EXPECT_EQ(ikr_desc(ins->opcode)->type, MOVF);
  EXPECT_FALSE(ikr_reads(ins) & MG_FX_W);
  EXPECT_TRUE(ikr_writes(ins) & MG_FX_W);
  EXPECT_FALSE(ikr_writes(ins) & MG_FX_F);

  ins->opcode = MOVWF; // no destination bit: the file is written
  // Operand 1 is still 0 from the step above, which meant W for ADDWF. MOVWF has no destination,
  // so that value must not be read as one.
  EXPECT_TRUE(ikr_reads(ins) & MG_FX_W);
  EXPECT_EQ(ikr_writes(ins) & (MG_FX_W | MG_FX_F), MG_FX_F);
  EXPECT_FALSE(ikr_has_destination(ins->opcode));
  EXPECT_TRUE(ikr_has_destination(ADDWF));

  // A record of no instruction has no description and no effects.
  ins->opcode = 0;
  EXPECT_EQ(ikr_desc(ins->opcode), nullptr);
  EXPECT_EQ(ikr_reads(ins), 0u);
  EXPECT_EQ(ikr_writes(ins), 0u);
  // Values just outside both ends of the opcode range must give null rather than index past the
  // descriptions.
  EXPECT_EQ(ikr_desc(-1), nullptr);
  EXPECT_EQ(ikr_desc(static_cast<int32_t>(MG_LAST_INST_TYPE) + 1), nullptr);
  inst_free(ins);
}

TEST_F(InstTest, PrintingAVeryLongNameStaysWithinItsBuffer) {
  std::string name(600, 'v');
  symbol_t *v = make_variable(name.c_str(), FAR_RANGE);
  inst *ins = ikr_MOVFF2(v, 0, v, 7);
  const char *text = inst_print(ins);
  // "word2 " takes 6 characters, so 249 of the 600 name characters fit before the text is cut at
  // 255. The offset and anything after the name are lost.
  EXPECT_EQ(std::strlen(text), 255u);
  EXPECT_EQ(std::string(text, 6), "word2 ");
  // The next print still starts afresh.
  EXPECT_STREQ(inst_print(ikr_BZ(1)), "bz 1");
}

} // namespace
