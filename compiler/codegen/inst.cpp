// Instruction records and their constructors.
#include "codegen/inst.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cerror.h"
#include "symbols/symtbl.h"

// Size of the text buffer of inst_print.
constexpr size_t INST_PRINT_BUFFER_SIZE = 256;

// What inst_print shows for a symbol operand without a symbol.
#if KR_TRADITIONAL_MODE
static const char *const s_no_symbol_name = "(--null--)";
#else
// With this value an operand whose symbol is missing still prints its separator, offset and
// wrapper, only with nothing where the name would stand.
static const char *const s_no_symbol_name = "";
#endif

// The record starts zeroed, and the constructors below rely on it: they store only the operands
// their instruction has and leave the others as calloc made them. The caller owns the record and
// releases it with inst_free.
inst *inst_create() {
  inst *ins = static_cast<inst *>(std::calloc(1, sizeof(inst)));
  // Callers such as s_make write to the result without testing it for null, so they count on this
  // message ending the run.
  if (!ins)
    post_error(MSG_OUT_OF_MEMORY);
  return ins;
}

// A flat copy: symbol operands of both records point to the same symbol_t, while changing an
// operand of one leaves the other alone. The copy needs its own inst_free.
inst *inst_copy(const inst *ins) {
  inst *copy = inst_create();
  *copy = *ins;
  return copy;
}

// Releases the record alone; the symbols its operands name are left untouched. A null pointer is
// accepted, as free accepts it.
void inst_free(inst *ins) { std::free(ins); }

// Appends formatted text to the buffer, cutting it at the buffer's end.
static void s_append(char *buffer, size_t *used, const char *format, ...) {
  // At most INST_PRINT_BUFFER_SIZE - 1 characters fit before the terminator. Once they are used up
  // further text is dropped, and the size passed to vsnprintf below can never reach zero or wrap
  // around.
  if (*used + 1 >= INST_PRINT_BUFFER_SIZE)
    return;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer + *used, INST_PRINT_BUFFER_SIZE - *used, format, args);
  va_end(args);
  // A formatting error leaves the length as it was, so the next append writes over whatever this
  // one left.
  if (n < 0)
    return;
  *used += static_cast<size_t>(n);
  // vsnprintf returns the length the whole text would have had, not what it wrote. With 250
  // characters used and 10 more to add, it writes 5 and a terminator but returns 10; the sum 260
  // is brought back to 255, the index of the terminator.
  if (*used >= INST_PRINT_BUFFER_SIZE)
    *used = INST_PRINT_BUFFER_SIZE - 1;
}

// Appends the symbol part of a symbol operand: name, offset and the high( )
// or upper( ) wrapper of a byte-selecting relocation.
static void s_append_symbol(char *buffer, size_t *used, const inst_operand &op) {
  // Other relocations, the low byte's included, print as the bare name. A RELOCT_HIGH operand on x
  // with offset 2 gives "high( x + 2 )".
  bool wrapped = op.reloct == RELOCT_HIGH || op.reloct == RELOCT_UPPER;
  if (op.reloct == RELOCT_HIGH)
    s_append(buffer, used, "high( ");
  else if (op.reloct == RELOCT_UPPER)
    s_append(buffer, used, "upper( ");
  const symbol_t *sym = op.data.symbol.sym;
  s_append(buffer, used, "%s", sym && sym->name ? sym->name : s_no_symbol_name);
  // The sign is not folded into the operator, so an offset of -1 prints as " + -1".
  if (op.offset != 0)
    s_append(buffer, used, " + %ld", static_cast<long>(op.offset));
  if (wrapped)
    s_append(buffer, used, " )");
}

// The text lives in one static buffer: the caller must not free it, and the next call overwrites
// it. To keep two instructions' texts at once, copy the first.
const char *inst_print(const inst *ins) {
  static char buffer[INST_PRINT_BUFFER_SIZE];
  size_t used = 0;
  buffer[0] = '\0';
  const char *name = getInstName(static_cast<InstType>(ins->opcode));
  // `used` is both the index into the name and the length so far, so the appends below continue
  // right after the mnemonic. The cast to unsigned char is there because tolower is undefined for
  // negative values other than EOF.
  for (; name[used] && used + 1 < INST_PRINT_BUFFER_SIZE; used++)
    buffer[used] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[used])));
  // An instruction without operands appends nothing more, so the terminator has to be set here.
  buffer[used] = '\0';

  // The first operand is handled apart from the others because a space, not a comma, precedes it,
  // and because it alone may be a program target that needs scaling.
  const inst_operand &first = ins->operand[0];
  if (first.type == SYMBOL_OP) {
    s_append(buffer, &used, " ");
    s_append_symbol(buffer, &used, first);
  } else if (first.type == LITERAL_OP) {
    long value = first.data.literal;
    // A literal program target is held as a word address; shown as bytes.
    const MgInstDesc *desc = ikr_desc(ins->opcode);
    // An absolute target held as word 0x100 prints as 512. An opcode without a description prints
    // its literal unscaled.
    if (desc != nullptr && desc->op[0].role == MG_ROLE_ABSOLUTE)
      value *= 2;
    s_append(buffer, &used, " %ld", value);
  }
  // Operands that are neither symbol nor literal are passed over without a separator. Destination,
  // bit and access operands print as plain numbers.
  for (int i = 1; i < 4; i++) {
    const inst_operand &op = ins->operand[i];
    if (op.type == SYMBOL_OP) {
      s_append(buffer, &used, ", ");
      s_append_symbol(buffer, &used, op);
    } else if (op.type == LITERAL_OP) {
      s_append(buffer, &used, ", %ld", static_cast<long>(op.data.literal));
    }
  }
  return buffer;
}

// False as well for an opcode that has no description.
bool ikr_has_destination(int32_t opcode) {
  const MgInstDesc *desc = ikr_desc(opcode);
  return desc != nullptr && desc->dest >= 0;
}

// 0 selects the access bank, 1 the bank held in BSR. A missing symbol or type counts as banked, so
// only an explicit NEAR_RANGE type gives 0.
int ikr_access_bit(const symbol_t *s) {
  const type_t *type = s ? s->data.var.type : nullptr;
  return type && type->range == NEAR_RANGE ? 0 : 1;
}

// Stores a symbol operand.
static void s_set_symbol(inst *ins, int index, symbol_t *s, int32_t o, int reloct) {
  inst_operand &op = ins->operand[index];
  op.type = SYMBOL_OP;
  op.data.symbol.sym = s;
  op.offset = o;
  op.reloct = static_cast<int16_t>(reloct);
}

// Stores a literal operand.
static void s_set_literal(inst *ins, int index, int32_t value) {
  // Offset and relocation are cleared too, so a slot that held a symbol before keeps nothing of
  // it.
  inst_operand &op = ins->operand[index];
  op.type = LITERAL_OP;
  op.data.literal = value;
  op.offset = 0;
  op.reloct = 0;
}

// The relocation that the instruction set gives operand `index` of the type,
// and its second word.
static int s_operand_reloct(InstType type, int index) { return getOperandReloct(type, _KRENH, index); }
// The second word of a two-word instruction is a record of its own with opcode WORD2; its
// relocation is looked up under the type of the first word.
static int s_word2_reloct(InstType type) { return getWord2Reloct(type, _KRENH); }

// A record of the opcode with no operands yet.
static inst *s_make(InstType opcode) {
  inst *ins = inst_create();
  ins->opcode = static_cast<int32_t>(opcode);
  return ins;
}

// File operand with relocation `reloct`, then the access bit.
static inst *s_file_access(InstType opcode, symbol_t *s, int32_t o, int reloct) {
  inst *ins = s_make(opcode);
  s_set_symbol(ins, 0, s, o, reloct);
  // The access bit comes from the symbol's type, so a caller cannot choose it, and it agrees with
  // the range the symbol was declared with.
  s_set_literal(ins, 1, ikr_access_bit(s));
  return ins;
}

// File operand, a literal (destination or bit), then the access bit.
static inst *s_file_value_access(InstType opcode, symbol_t *s, int32_t o, int32_t value, int reloct) {
  inst *ins = s_make(opcode);
  s_set_symbol(ins, 0, s, o, reloct);
  s_set_literal(ins, 1, value);
  s_set_literal(ins, 2, ikr_access_bit(s));
  return ins;
}

// One literal operand.
static inst *s_literal(InstType opcode, int32_t k) {
  inst *ins = s_make(opcode);
  s_set_literal(ins, 0, k);
  return ins;
}

// One symbol operand.
static inst *s_symbol(InstType opcode, symbol_t *s, int32_t o, int reloct) {
  inst *ins = s_make(opcode);
  s_set_symbol(ins, 0, s, o, reloct);
  return ins;
}

// One symbol operand naming a section, whose name must begin with ".".
static inst *s_section_symbol(InstType opcode, symbol_t *s, int32_t o, int reloct) {
  // With a length of 1 only the first character is compared. The name is read without a null test,
  // so `s` must be a named symbol.
  KR_ASSERT(!strncmp(".", s->name, 1));
  return s_symbol(opcode, s, o, reloct);
}

// Stack-indexed frame byte, then the access literal 0.
static inst *s_idx_access(InstType opcode, int32_t k) {
  inst *ins = s_make(opcode);
  // The offset is cut to 8 bits, so -1 becomes 255. With access bit 0 the extended instruction set
  // counts from FSR2 only for offsets up to 0x5F; no range is checked here, so the caller must
  // keep to it.
  s_set_literal(ins, 0, k & 0xFF);
  s_set_literal(ins, 1, 0);
  return ins;
}

// Stack-indexed frame byte, a bit number, then the access literal 0.
static inst *s_idx_bit_access(InstType opcode, int32_t k, int32_t b) {
  inst *ins = s_make(opcode);
  s_set_literal(ins, 0, k & 0xFF);
  s_set_literal(ins, 1, b);
  s_set_literal(ins, 2, 0);
  return ins;
}

// `d` is the destination: 0 puts the result in W, 1 back in the file register. It is stored as
// given, whereas ikr_opWF_idx masks it.
inst *ikr_opWF(InstType op, symbol_t *s, int32_t o, int32_t d) {
  return s_file_value_access(op, s, o, d, RELOCT_FILE);
}
// These six have no destination choice, so the access bit is operand 1 here and operand 2 in the
// forms with a destination or bit.
inst *ikr_MOVWF(symbol_t *s, int32_t o) { return s_file_access(MOVWF, s, o, RELOCT_FILE); }
inst *ikr_MULWF(symbol_t *s, int32_t o) { return s_file_access(MULWF, s, o, RELOCT_FILE); }
inst *ikr_TSTFSZ(symbol_t *s, int32_t o) { return s_file_access(TSTFSZ, s, o, RELOCT_FILE); }
inst *ikr_CPFSLT(symbol_t *s, int32_t o) { return s_file_access(CPFSLT, s, o, RELOCT_FILE); }
inst *ikr_CPFSGT(symbol_t *s, int32_t o) { return s_file_access(CPFSGT, s, o, RELOCT_FILE); }
inst *ikr_CPFSEQ(symbol_t *s, int32_t o) { return s_file_access(CPFSEQ, s, o, RELOCT_FILE); }
// SETF, CLRF, NEGF, BCF, BSF and BTG name their file register with RELOCT_LOW
// (bits 0-7 of symbol + offset, which fill the file field, the word's low
// byte), not with the RELOCT_FILE that the instruction set gives them and
// in-line assembly takes: the type is part of the object file, and the
// compiled code of these six has always written RELOCT_LOW, so taking the
// description's type here would change every object that uses them.
inst *ikr_SETF(symbol_t *s, int32_t o) { return s_file_access(SETF, s, o, RELOCT_LOW); }
inst *ikr_CLRF(symbol_t *s, int32_t o) { return s_file_access(CLRF, s, o, RELOCT_LOW); }
inst *ikr_NEGF(symbol_t *s, int32_t o) { return s_file_access(NEGF, s, o, RELOCT_LOW); }
inst *ikr_BCF(symbol_t *s, int32_t o, int32_t b) { return s_file_value_access(BCF, s, o, b, RELOCT_LOW); }
inst *ikr_BSF(symbol_t *s, int32_t o, int32_t b) { return s_file_value_access(BSF, s, o, b, RELOCT_LOW); }
inst *ikr_BTG(symbol_t *s, int32_t o, int32_t b) { return s_file_value_access(BTG, s, o, b, RELOCT_LOW); }
// The two bit tests only read the register, so they take RELOCT_FILE, unlike the bit writers
// above; s_file_reloct draws the same line.
inst *ikr_BTFSC(symbol_t *s, int32_t o, int32_t b) { return s_file_value_access(BTFSC, s, o, b, RELOCT_FILE); }
inst *ikr_BTFSS(symbol_t *s, int32_t o, int32_t b) { return s_file_value_access(BTFSS, s, o, b, RELOCT_FILE); }

// The frame forms hold the offset as a literal, so they carry no relocation, and their access bit
// is a constant 0 instead of being derived from a symbol.
inst *ikr_opWF_idx(InstType op, int32_t k, int32_t d) {
  inst *ins = s_make(op);
  s_set_literal(ins, 0, k & 0xFF);
  s_set_literal(ins, 1, d & 0xFF);
  s_set_literal(ins, 2, 0);
  return ins;
}
inst *ikr_SETF_idx(int32_t k) { return s_idx_access(SETF, k); }
inst *ikr_CLRF_idx(int32_t k) { return s_idx_access(CLRF, k); }
inst *ikr_NEGF_idx(int32_t k) { return s_idx_access(NEGF, k); }
inst *ikr_MOVWF_idx(int32_t k) { return s_idx_access(MOVWF, k); }
inst *ikr_MULWF_idx(int32_t k) { return s_idx_access(MULWF, k); }
inst *ikr_TSTFSZ_idx(int32_t k) { return s_idx_access(TSTFSZ, k); }
inst *ikr_CPFSLT_idx(int32_t k) { return s_idx_access(CPFSLT, k); }
inst *ikr_CPFSGT_idx(int32_t k) { return s_idx_access(CPFSGT, k); }
inst *ikr_CPFSEQ_idx(int32_t k) { return s_idx_access(CPFSEQ, k); }
// The bit number is stored unmasked, while the offset is cut to 8 bits.
inst *ikr_BCF_idx(int32_t k, int32_t b) { return s_idx_bit_access(BCF, k, b); }
inst *ikr_BSF_idx(int32_t k, int32_t b) { return s_idx_bit_access(BSF, k, b); }
inst *ikr_BTG_idx(int32_t k, int32_t b) { return s_idx_bit_access(BTG, k, b); }
inst *ikr_BTFSC_idx(int32_t k, int32_t b) { return s_idx_bit_access(BTFSC, k, b); }
inst *ikr_BTFSS_idx(int32_t k, int32_t b) { return s_idx_bit_access(BTFSS, k, b); }

// The literal is kept as given, negative values included: -1 stays -1 in the record, whereas
// ikr_PUSHL would store 255.
inst *ikr_opLW(InstType op, int32_t k) { return s_literal(op, k); }
inst *ikr_ADDLW(int32_t k) { return s_literal(ADDLW, k); }
// SUBLW computes the literal minus W, not W minus the literal, so the order of operands matters to
// callers.
inst *ikr_SUBLW(int32_t k) { return s_literal(SUBLW, k); }
inst *ikr_ANDLW(int32_t k) { return s_literal(ANDLW, k); }
inst *ikr_IORLW(int32_t k) { return s_literal(IORLW, k); }
inst *ikr_XORLW(int32_t k) { return s_literal(XORLW, k); }
inst *ikr_MULLW(int32_t k) { return s_literal(MULLW, k); }
inst *ikr_RETLW(int32_t k) { return s_literal(RETLW, k); }
inst *ikr_MOVLB(int32_t k) { return s_literal(MOVLB, k); }

// The three forms load one byte each of a symbol's address plus offset: for 0x012345 the low form
// gives 0x45, the high one 0x23 and the upper one 0x01. The value is left to the relocation.
inst *ikr_LADDRL(symbol_t *s, int32_t o) { return s_symbol(MOVLW, s, o, RELOCT_LOW); }
inst *ikr_LADDRH(symbol_t *s, int32_t o) { return s_symbol(MOVLW, s, o, RELOCT_HIGH); }
inst *ikr_LADDRU(symbol_t *s, int32_t o) { return s_symbol(MOVLW, s, o, RELOCT_UPPER); }
// ADDLW does not add the carry in, so a sum wider than one byte needs its carry handled between
// these instructions.
inst *ikr_ADDLWADDRL(symbol_t *s, int32_t o) { return s_symbol(ADDLW, s, o, RELOCT_LOW); }
inst *ikr_ADDLWADDRH(symbol_t *s, int32_t o) { return s_symbol(ADDLW, s, o, RELOCT_HIGH); }
inst *ikr_ADDLWADDRU(symbol_t *s, int32_t o) { return s_symbol(ADDLW, s, o, RELOCT_UPPER); }
inst *ikr_ANDLWADDRL(symbol_t *s, int32_t o) { return s_symbol(ANDLW, s, o, RELOCT_LOW); }
inst *ikr_IORLWADDRL(symbol_t *s, int32_t o) { return s_symbol(IORLW, s, o, RELOCT_LOW); }
inst *ikr_XORLWADDRL(symbol_t *s, int32_t o) { return s_symbol(XORLW, s, o, RELOCT_LOW); }
// Built on SUBLW, so the result is the low address byte minus W.
inst *ikr_SUBADDRL(symbol_t *s, int32_t o) { return s_symbol(SUBLW, s, o, RELOCT_LOW); }
// The SCNSIZE and SCNEND relocations concern the section the symbol names, not a variable's
// address, which is why these six go through the check of the leading dot.
inst *ikr_LSCNSIZEL(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNSIZE_LOW); }
inst *ikr_LSCNSIZEH(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNSIZE_HIGH); }
inst *ikr_LSCNSIZEU(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNSIZE_UPPER); }
inst *ikr_LSCNENDL(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNEND_LOW); }
inst *ikr_LSCNENDH(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNEND_HIGH); }
inst *ikr_LSCNENDU(symbol_t *s, int32_t o) { return s_section_symbol(MOVLW, s, o, RELOCT_SCNEND_UPPER); }
// A bank is 256 bytes, so the high byte of a data address is its bank number: address 0x2A5 gives
// bank 2. Instructions whose access bit is 1 depend on this selection.
inst *ikr_BANKSEL(symbol_t *s, int32_t o) { return s_symbol(MOVLB, s, o, RELOCT_HIGH); }
inst *ikr_PUSHL(int32_t k) { return s_literal(PUSHL, k & 0xFF); }
inst *ikr_PUSHLADDRL(symbol_t *s, int32_t o) { return s_symbol(PUSHL, s, o, RELOCT_LOW); }
inst *ikr_PUSHLADDRH(symbol_t *s, int32_t o) { return s_symbol(PUSHL, s, o, RELOCT_HIGH); }
inst *ikr_PUSHLADDRU(symbol_t *s, int32_t o) { return s_symbol(PUSHL, s, o, RELOCT_UPPER); }

// Operand 0 is the number of the FSR, operand 1 the amount. The instruction's field for the amount
// has 6 bits, so the mask to 8 does not replace the caller's duty to stay within 0 to 63.
inst *ikr_ADDFSR(int32_t f, int32_t k) {
  inst *ins = s_make(ADDFSR);
  s_set_literal(ins, 0, f & 0xFF);
  s_set_literal(ins, 1, k & 0xFF);
  return ins;
}
inst *ikr_SUBFSR(int32_t f, int32_t k) {
  inst *ins = s_make(SUBFSR);
  s_set_literal(ins, 0, f & 0xFF);
  s_set_literal(ins, 1, k & 0xFF);
  return ins;
}
// ADDULNK and SUBULNK adjust FSR2 and also return from the function, so they name no FSR and code
// placed straight after them is not reached by falling through.
inst *ikr_ADDULNK(int32_t k) { return s_literal(ADDULNK, k & 0xFF); }
inst *ikr_SUBULNK(int32_t k) { return s_literal(SUBULNK, k & 0xFF); }

// The displacement is stored without a range check. BRA and RCALL encode 11 signed bits, the
// conditional branches only 8, so replacing one by the other can put a target out of reach.
inst *ikr_BRA(int32_t n) { return s_literal(BRA, n); }
inst *ikr_BZ(int32_t n) { return s_literal(BZ, n); }
inst *ikr_BNZ(int32_t n) { return s_literal(BNZ, n); }
inst *ikr_BC(int32_t n) { return s_literal(BC, n); }
inst *ikr_BNC(int32_t n) { return s_literal(BNC, n); }
inst *ikr_BOV(int32_t n) { return s_literal(BOV, n); }
inst *ikr_BNOV(int32_t n) { return s_literal(BNOV, n); }
inst *ikr_BN(int32_t n) { return s_literal(BN, n); }
inst *ikr_BNN(int32_t n) { return s_literal(BNN, n); }
inst *ikr_RCALLliteral(int32_t n) { return s_literal(RCALL, n); }
// For RETURN and RETFIE, `s` set to 1 also restores W, STATUS and BSR from the shadow registers.
inst *ikr_RETURN(int32_t s) { return s_literal(RETURN, s); }
inst *ikr_RETFIE(int32_t s) { return s_literal(RETFIE, s); }

// First word only: the caller must put the ikr_CALL2 record for the same symbol and offset right
// after it. `s` set to 1 saves W, STATUS and BSR in the shadow registers.
inst *ikr_CALL(symbol_t *t, int32_t o, int32_t s) {
  inst *ins = s_symbol(CALL, t, o, s_operand_reloct(CALL, 0));
  s_set_literal(ins, 1, s);
  return ins;
}
inst *ikr_CALL2(symbol_t *t, int32_t o) { return s_symbol(WORD2, t, o, s_word2_reloct(CALL)); }
inst *ikr_GOTO(symbol_t *t, int32_t o) { return s_symbol(GOTO, t, o, s_operand_reloct(GOTO, 0)); }
inst *ikr_GOTO2(symbol_t *t, int32_t o) { return s_symbol(WORD2, t, o, s_word2_reloct(GOTO)); }
// The FSR number comes first, so the address is operand 1, and the relocation is asked for at that
// index.
inst *ikr_LFSR(symbol_t *s, int32_t o, int32_t f) {
  inst *ins = s_make(LFSR);
  s_set_literal(ins, 0, f);
  s_set_symbol(ins, 1, s, o, s_operand_reloct(LFSR, 1));
  return ins;
}
inst *ikr_LFSR2(symbol_t *s, int32_t o) { return s_symbol(WORD2, s, o, s_word2_reloct(LFSR)); }
inst *ikr_LFSRSCNEND(symbol_t *s, int32_t o, int32_t f) {
  // The check is repeated here because s_section_symbol stores its symbol as operand 0, while LFSR
  // needs it as operand 1.
  KR_ASSERT(!strncmp(".", s->name, 1));
  inst *ins = s_make(LFSR);
  s_set_literal(ins, 0, f);
  s_set_symbol(ins, 1, s, o, RELOCT_SCNEND_LFSR_1);
  return ins;
}
inst *ikr_LFSRSCNEND2(symbol_t *s, int32_t o) { return s_section_symbol(WORD2, s, o, RELOCT_SCNEND_LFSR_2); }
// MOVFF carries full data addresses in its two words, so it has no access bit and does not depend
// on the selected bank.
inst *ikr_MOVFF(symbol_t *s, int32_t o) { return s_symbol(MOVFF, s, o, s_operand_reloct(MOVFF, 0)); }
// This record holds the destination t + p; the source belongs to the ikr_MOVFF record before it.
inst *ikr_MOVFF2(symbol_t *s, int32_t o, symbol_t *t, int32_t p) {
  return s_symbol(WORD2, t, p, s_word2_reloct(MOVFF));
}
inst *ikr_MOVSF(int32_t k) { return s_literal(MOVSF, k & 0xFF); }
inst *ikr_MOVSF2(int32_t k, symbol_t *t, int32_t p) { return s_symbol(WORD2, t, p, s_word2_reloct(MOVSF)); }
inst *ikr_MOVSS(int32_t k) { return s_literal(MOVSS, k & 0xFF); }
// Holds the destination offset j, a literal in the frame like the source in the first word, so
// neither word has a relocation.
inst *ikr_MOVSS2(int32_t k, int32_t j) { return s_literal(WORD2, j & 0xFF); }

inst *ikr_CALLW() { return s_make(CALLW); }
inst *ikr_NOP() { return s_make(NOP); }
// The pointer's update mode is part of the opcode, so the table instructions carry no operand for
// it.
inst *ikr_TBLRD() { return s_make(TBLRD); }
inst *ikr_TBLRDPOSTINC() { return s_make(TBLRDPOSTINC); }
inst *ikr_TBLRDPOSTDEC() { return s_make(TBLRDPOSTDEC); }
inst *ikr_TBLRDPREINC() { return s_make(TBLRDPREINC); }
inst *ikr_TBLWT() { return s_make(TBLWT); }
inst *ikr_TBLWTPOSTINC() { return s_make(TBLWTPOSTINC); }
inst *ikr_TBLWTPOSTDEC() { return s_make(TBLWTPOSTDEC); }
inst *ikr_TBLWTPREINC() { return s_make(TBLWTPREINC); }

// The relocation of a file operand. The writers that change the byte in place
// or set it without W (SETF, CLRF, NEGF, BCF, BSF, BTG) take the plain low
// byte, every other file operand the file-register relocation.
static int s_file_reloct(const MgInstDesc *desc) {
  // CLRF writes the register without using W and gets RELOCT_LOW; MOVWF writes it too but takes
  // the value from W, and so keeps RELOCT_FILE. This rule must stay in step with the relocations
  // that the named constructors pass by hand.
  return (desc->writes & MG_FX_F) && !(desc->reads & MG_FX_W) ? RELOCT_LOW : RELOCT_FILE;
}

// A file instruction with the file operand stored by `file` and the others
// from the description's roles.
template <typename File> static inst *s_on_file(InstType op, int32_t value, int32_t access, File file) {
  const MgInstDesc *desc = ikr_desc(op);
  // An opcode without a description, or one whose first operand is not a file register, must not
  // come here.
  KR_ASSERT(desc != nullptr && mgDescOperandIndex(desc, MG_ROLE_FILE) == 0);
  inst *ins = s_make(op);
  // The operands are filled in the description's order up to the first empty role, so instructions
  // with and without a destination or bit share this loop.
  for (int i = 0; i < 3 && desc->op[i].role != MG_ROLE_NONE; i++) {
    switch (desc->op[i].role) {
    case MG_ROLE_FILE:
      file(ins, i, desc);
      break;
    case MG_ROLE_DEST:
    case MG_ROLE_BIT:
      // One value serves either role; an instruction with neither ignores it. For BSF with value 3
      // the operands become the file register, 3 and the access bit.
      s_set_literal(ins, i, value);
      break;
    case MG_ROLE_ACCESS:
      s_set_literal(ins, i, access);
      break;
    default:
      KR_ASSERT(!"operand of a file instruction");
    }
  }
  return ins;
}

// Lets a caller choose the opcode at run time: relocation and operand layout come from the
// description, the access bit from the symbol.
inst *ikr_on_file(InstType op, symbol_t *s, int32_t o, int32_t value) {
  return s_on_file(op, value, ikr_access_bit(s), [&](inst *ins, int i, const MgInstDesc *desc) {
    s_set_symbol(ins, i, s, o, s_file_reloct(desc));
  });
}

// The counterpart of ikr_on_file for a byte of the stack frame: the offset is a literal without
// relocation and the access bit is 0. A bit number passes through unmasked, as in the named _idx
// forms.
inst *ikr_on_frame(InstType op, int32_t k, int32_t value) {
  const MgInstDesc *desc = ikr_desc(op);
  // The destination bit is kept to its low 8 bits as ikr_opWF_idx does.
  if (desc != nullptr && mgDescOperandIndex(desc, MG_ROLE_DEST) >= 0)
    value &= 0xFF;
  return s_on_file(op, value, 0, [&](inst *ins, int i, const MgInstDesc *) { s_set_literal(ins, i, k & 0xFF); });
}
