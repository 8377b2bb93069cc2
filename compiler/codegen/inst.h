// Instruction records: one machine instruction word with up to four operands,
// each a literal or a symbol plus byte offset that the object writer
// relocates, and the constructors that fix each instruction's operand order,
// relocation types and access bit.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "device/mginst_desc.h"

// The record differs by mode (the traditional build has no stack-analysis
// mark): a module that includes this header is compiled once per mode.
#if KR_EXTENDED_MODE == KR_TRADITIONAL_MODE
#error "compile with exactly one of KR_EXTENDED_MODE and KR_TRADITIONAL_MODE"
#endif

struct symbol_t;

// Operand kinds (`operand::type`); 0 is no operand.
constexpr int32_t NO_OP = 0;
constexpr int32_t SYMBOL_OP = 1;  // symbol plus byte offset
constexpr int32_t LITERAL_OP = 2; // plain value


// One operand of an instruction.
struct inst_operand {
  int32_t type; // NO_OP, SYMBOL_OP or LITERAL_OP
  union {
    int32_t literal; // LITERAL_OP
    struct {
      symbol_t *sym;
    } symbol; // SYMBOL_OP
  } data;
  int32_t offset; // byte offset added to the symbol's address; 0 for literals
  int16_t reloct; // relocation type of a SYMBOL_OP (-1 when in-line assembly left it
                  // to the second word); 0 for literals
};

// One instruction word. A two-word instruction is two records: the first word
// under its own mnemonic, then a WORD2 record carrying the second word's
// operand.
struct inst {
  int32_t opcode;    // InstType
  uint8_t is_inline; // 1 when made from in-line assembly
#if KR_EXTENDED_MODE
  int32_t stk_analysis; // 1 on the CALLW of an indirect call under -sa
#endif
  inst_operand operand[4]; // in assembler order; missing operands have type NO_OP
};

// A new zero-filled record; fatal message 101 when memory is exhausted.
inst *inst_create();
// A new record with every field copied (symbols shared).
inst *inst_copy(const inst *ins);
// Frees a record made by inst_create or inst_copy.
void inst_free(inst *ins);
// The instruction in assembler form, in a static buffer that the next call
// overwrites; a text too long for the buffer is cut short.
const char *inst_print(const inst *ins);

// True for the byte operations whose operand 1 is the destination bit
// (0: W, 1: the file).
bool ikr_has_destination(int32_t opcode);

// The target's description of an instruction type, or null for a
// pseudo-instruction (WORD2, a label or data word) that it does not list.
// In line, as the two below: the passes ask them for every instruction they
// look at, and the record's opcode and operands may change between asks.
inline const MgInstDesc *ikr_desc(int32_t opcode) {
  if (opcode <= 0 || static_cast<InstType>(opcode) > MG_LAST_INST_TYPE)
    return nullptr;
  int16_t index = mg_desc_KRENH_index[opcode];
  return index < 0 ? nullptr : &mg_desc_KRENH[index];
}

// The effects with the destination (MG_FX_D) resolved by the record's
// destination bit: W when it is the literal 0, the file otherwise (also
// when the record has no literal there).
inline MgEffects ikr_resolve_dest(const inst *ins, const MgInstDesc &desc, MgEffects effects) {
  if (!(effects & MG_FX_D))
    return effects;
  const int8_t d = desc.dest;
  const bool to_w = d >= 0 && ins->operand[d].type == LITERAL_OP && ins->operand[d].data.literal == 0;
  return (effects & ~MG_FX_D) | (to_w ? MG_FX_W : MG_FX_F);
}

// What the record's instruction reads and writes, its destination resolved by
// its destination bit (0 for a pseudo-instruction). The file operand (MG_FX_F)
// is operand 0 of the record.
inline MgEffects ikr_reads(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  return desc ? ikr_resolve_dest(ins, *desc, desc->reads) : 0;
}
inline MgEffects ikr_writes(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  return desc ? ikr_resolve_dest(ins, *desc, desc->writes) : 0;
}

// The access bit that an instruction on the symbol uses: 0 for a symbol of
// the near range (access bank), 1 (BSR-banked) otherwise.
int ikr_access_bit(const symbol_t *s);

// Byte operations with destination (ADDWF, MOVF, ...): file, d, a.
inst *ikr_opWF(InstType op, symbol_t *s, int32_t o, int32_t d);
// Byte operations without destination: file, a.
inst *ikr_MOVWF(symbol_t *s, int32_t o);
inst *ikr_MULWF(symbol_t *s, int32_t o);
inst *ikr_TSTFSZ(symbol_t *s, int32_t o);
inst *ikr_CPFSLT(symbol_t *s, int32_t o);
inst *ikr_CPFSGT(symbol_t *s, int32_t o);
inst *ikr_CPFSEQ(symbol_t *s, int32_t o);
inst *ikr_SETF(symbol_t *s, int32_t o);
inst *ikr_CLRF(symbol_t *s, int32_t o);
inst *ikr_NEGF(symbol_t *s, int32_t o);
// Bit operations: file, bit, a.
inst *ikr_BCF(symbol_t *s, int32_t o, int32_t b);
inst *ikr_BSF(symbol_t *s, int32_t o, int32_t b);
inst *ikr_BTG(symbol_t *s, int32_t o, int32_t b);
inst *ikr_BTFSC(symbol_t *s, int32_t o, int32_t b);
inst *ikr_BTFSS(symbol_t *s, int32_t o, int32_t b);

// Stack-indexed forms: frame byte FSR2+k (low 8 bits of k), access bit 0.
inst *ikr_opWF_idx(InstType op, int32_t k, int32_t d);
inst *ikr_SETF_idx(int32_t k);
inst *ikr_CLRF_idx(int32_t k);
inst *ikr_NEGF_idx(int32_t k);
inst *ikr_MOVWF_idx(int32_t k);
inst *ikr_MULWF_idx(int32_t k);
inst *ikr_TSTFSZ_idx(int32_t k);
inst *ikr_CPFSLT_idx(int32_t k);
inst *ikr_CPFSGT_idx(int32_t k);
inst *ikr_CPFSEQ_idx(int32_t k);
inst *ikr_BCF_idx(int32_t k, int32_t b);
inst *ikr_BSF_idx(int32_t k, int32_t b);
inst *ikr_BTG_idx(int32_t k, int32_t b);
inst *ikr_BTFSC_idx(int32_t k, int32_t b);
inst *ikr_BTFSS_idx(int32_t k, int32_t b);

// Literal operations.
inst *ikr_opLW(InstType op, int32_t k);
inst *ikr_MOVLW(int32_t k); // low 8 bits kept
inst *ikr_ADDLW(int32_t k); // the others keep the literal unchanged
inst *ikr_SUBLW(int32_t k);
inst *ikr_ANDLW(int32_t k);
inst *ikr_IORLW(int32_t k);
inst *ikr_XORLW(int32_t k);
inst *ikr_MULLW(int32_t k);
inst *ikr_RETLW(int32_t k);
inst *ikr_MOVLB(int32_t k);

// Bytes of an address as literals.
inst *ikr_LADDRL(symbol_t *s, int32_t o);
inst *ikr_LADDRH(symbol_t *s, int32_t o);
inst *ikr_LADDRU(symbol_t *s, int32_t o);
inst *ikr_ADDLWADDRL(symbol_t *s, int32_t o);
inst *ikr_ADDLWADDRH(symbol_t *s, int32_t o);
inst *ikr_ADDLWADDRU(symbol_t *s, int32_t o);
inst *ikr_ANDLWADDRL(symbol_t *s, int32_t o);
inst *ikr_IORLWADDRL(symbol_t *s, int32_t o);
inst *ikr_XORLWADDRL(symbol_t *s, int32_t o);
inst *ikr_SUBADDRL(symbol_t *s, int32_t o);
// Size and end address of the section that s names (its name begins with ".").
inst *ikr_LSCNSIZEL(symbol_t *s, int32_t o);
inst *ikr_LSCNSIZEH(symbol_t *s, int32_t o);
inst *ikr_LSCNSIZEU(symbol_t *s, int32_t o);
inst *ikr_LSCNENDL(symbol_t *s, int32_t o);
inst *ikr_LSCNENDH(symbol_t *s, int32_t o);
inst *ikr_LSCNENDU(symbol_t *s, int32_t o);
// MOVLB with the bank of s+o.
inst *ikr_BANKSEL(symbol_t *s, int32_t o);
inst *ikr_PUSHL(int32_t k);
inst *ikr_PUSHLADDRL(symbol_t *s, int32_t o);
inst *ikr_PUSHLADDRH(symbol_t *s, int32_t o);
inst *ikr_PUSHLADDRU(symbol_t *s, int32_t o);

// FSR arithmetic of the extended set.
inst *ikr_ADDFSR(int32_t f, int32_t k);
inst *ikr_SUBFSR(int32_t f, int32_t k);
inst *ikr_ADDULNK(int32_t k);
inst *ikr_SUBULNK(int32_t k);

// Branches to a literal word offset from the word after the branch.
inst *ikr_BRA(int32_t n);
inst *ikr_BZ(int32_t n);
inst *ikr_BNZ(int32_t n);
inst *ikr_BC(int32_t n);
inst *ikr_BNC(int32_t n);
inst *ikr_BOV(int32_t n);
inst *ikr_BNOV(int32_t n);
inst *ikr_BN(int32_t n);
inst *ikr_BNN(int32_t n);
inst *ikr_RCALLliteral(int32_t n);
inst *ikr_RETURN(int32_t s);
inst *ikr_RETFIE(int32_t s);

// Two-word instructions: the first word, then its WORD2 (same leading
// arguments).
inst *ikr_CALL(symbol_t *t, int32_t o, int32_t s);
inst *ikr_CALL2(symbol_t *t, int32_t o);
inst *ikr_GOTO(symbol_t *t, int32_t o);
inst *ikr_GOTO2(symbol_t *t, int32_t o);
inst *ikr_LFSR(symbol_t *s, int32_t o, int32_t f);
inst *ikr_LFSR2(symbol_t *s, int32_t o);
inst *ikr_LFSRSCNEND(symbol_t *s, int32_t o, int32_t f);
inst *ikr_LFSRSCNEND2(symbol_t *s, int32_t o);
inst *ikr_MOVFF(symbol_t *s, int32_t o);
inst *ikr_MOVFF2(symbol_t *s, int32_t o, symbol_t *t, int32_t p);
inst *ikr_MOVSF(int32_t k);
inst *ikr_MOVSF2(int32_t k, symbol_t *t, int32_t p);
inst *ikr_MOVSS(int32_t k);
inst *ikr_MOVSS2(int32_t k, int32_t j);

// Instructions without operands.
inst *ikr_CALLW();
inst *ikr_NOP();
inst *ikr_TBLRD();
inst *ikr_TBLRDPOSTINC();
inst *ikr_TBLRDPOSTDEC();
inst *ikr_TBLRDPREINC();
inst *ikr_TBLWT();
inst *ikr_TBLWTPOSTINC();
inst *ikr_TBLWTPOSTDEC();
inst *ikr_TBLWTPREINC();

// A file instruction (a byte or bit operation) on s+o, its operands in the
// order its description gives them: the file operand, then `value` as its
// destination bit or bit number where it takes one, then the access bit. The
// file operand takes the relocation that the instruction's own constructor
// gives it.
inst *ikr_on_file(InstType op, symbol_t *s, int32_t o, int32_t value);
// The same on the frame byte FSR2+k (low 8 bits of k), access bit 0, as the
// instruction's own stack-indexed form.
inst *ikr_on_frame(InstType op, int32_t k, int32_t value);
