// Instruction-set library: the instruction words of the five instruction-set
// families. Decodes and encodes words, answers questions about instruction
// types (operands, second words, relocation types), tells valid words,
// disassembles them and looks mnemonics up. Stateless apart from the
// disassembly buffers; a family, type, word or index that cannot be answered
// stops through MG_ASSERT.

//
// Every family-specific operation takes the family as its last argument, or
// as the last but one where the extended-instruction-set flag follows; an
// operand index comes after the family.
#pragma once

#include <cstdint>

#include "device/reloct.h"

// Instruction-set family of a part.
using InstSet = unsigned int;
enum : InstSet {
  _KRMID = 1, // mid-range core, 14-bit words
  _KRHIG = 2, // high-end core, 16-bit words
  _KRBAS = 3, // baseline core, 12-bit words
  _KRENH = 4, // enhanced core, 16-bit words (the compilers' target)
  _KRMEX = 5, // enhanced mid-range core, 14-bit words
};

// Instruction type: one number per mnemonic, common to all families; the
// mnemonics in alphabetical order, then two pseudo-instructions that no
// family encodes.
using InstType = unsigned int;
enum : InstType {
  ADDFSR = 1,
  ADDLW,
  ADDULNK,
  ADDWF,
  ADDWFC,
  ANDLW,
  ANDWF,
  ASRF,
  BC,
  BCF,
  BN,
  BNC,
  BNN,
  BNOV,
  BNZ,
  BOV,
  BRA,
  BRW,
  BSF,
  BTFSC,
  BTFSS,
  BTG,
  BZ,
  CALL,
  CALLW,
  CLRF,
  CLRW,
  CLRWDT,
  COMF,
  CPFSEQ,
  CPFSGT,
  CPFSLT,
  DAW,
  DCFSNZ,
  DECF,
  DECFSZ,
  GOTO,
  HALT,
  ICD_IRQ,
  ICD_POP,
  ICD_PUSH,
  ICD_RET,
  INCF,
  INCFSZ,
  INFSNZ,
  IORLW,
  IORWF,
  LCALL,
  LFSR,
  LOG,
  LSLF,
  LSRF,
  MOVF,
  MOVFF,
  MOVFP,
  MOVI_OFF,
  MOVI_OP,
  MOVLB,
  MOVLP,
  MOVLR,
  MOVLW,
  MOVPF,
  MOVSF,
  MOVSS,
  MOVWF,
  MULLW,
  MULWF,
  NEGF,
  NEGW,
  NOP,
  OPTION,
  PAUSE,
  POP,
  PUSH,
  PUSHL,
  RCALL,
  RESET,
  RETFIE,
  RETLW,
  RETURN,
  RLCF,
  RLF,
  RLNCF,
  RRCF,
  RRF,
  RRNCF,
  SETF,
  SLEEP,
  STOP,
  SUBFSR,
  SUBFWB,
  SUBLW,
  SUBULNK,
  SUBWF,
  SUBWFB,
  SWAPF,
  TABLRD,
  TABLWT,
  TBLRD,
  TBLRDPOSTDEC,
  TBLRDPOSTINC,
  TBLRDPREINC,
  TBLWT,
  TBLWTPOSTDEC,
  TBLWTPOSTINC,
  TBLWTPREINC,
  TLRD,
  TLWT,
  TRAP,
  TRET,
  TRIS,
  TSTFSZ,
  WORD2,
  XORLW,
  XORWF,
  BANKSEL,
  PAGESEL,
};
constexpr InstType MG_LAST_INST_TYPE = PAGESEL;

// Relocation types that this library gives out for symbolic operands and
// second words (device/reloct.h); -1 means that the operand cannot carry a
// relocation.

// Mnemonic text of a type 1 to 117; the only operation without a family.
const char *getInstName(InstType type);

// Decoding: the type of a word and the raw, unsigned value of its operands.
InstType getInstType(unsigned int word, InstSet family);
uint16_t getOperandOne(unsigned int word, InstSet family);
uint16_t getOperandTwo(unsigned int word, InstSet family);
uint16_t getOperandThree(unsigned int word, InstSet family);
uint16_t getOperand(unsigned int word, InstSet family, int index);

// Encoding: setInstType writes the opcode bits of a type and keeps the other
// bits; setOperand* write the low bits of value into the field of the type
// that the word decodes to now, and leave the word alone without one.
void setInstType(uint16_t *word, InstType type, InstSet family);
void setOperandOne(uint16_t *word, unsigned int value, InstSet family);
void setOperandTwo(uint16_t *word, unsigned int value, InstSet family);
void setOperandThree(uint16_t *word, unsigned int value, InstSet family);

// Questions about a type of a family: operands present (including one that
// the second word carries), second word, relocation types (-1 for none).
int hasOperandOne(InstType type, InstSet family);
int hasOperandTwo(InstType type, InstSet family);
int hasOperandThree(InstType type, InstSet family);
int hasOperand(InstType type, InstSet family, int index);
int hasWord2(InstType type, InstSet family);
int getWord2Arg(InstType type, InstSet family);
int getOperandOneReloct(InstType type, InstSet family);
int getOperandTwoReloct(InstType type, InstSet family);
int getOperandThreeReloct(InstType type, InstSet family);
int getOperandReloct(InstType type, InstSet family, int index);
int getWord2Reloct(InstType type, InstSet family);

// 1 when the word is an instruction of the family; for KRENH the extended
// set's instructions count only with a nonzero extended flag.
int isOpcodeValid(unsigned int word, InstSet family, int extended);

// Text of the instruction at byte address `address`, with `next` the word
// after it; stores 1 or 2 (words used) into *count. The text lives in a
// buffer of the family that the next call for the same family overwrites.
const char *disasm(uint32_t address, unsigned int word, unsigned int next, uint8_t *count, InstSet family,
                   int extended);

// Looks a mnemonic up, ignoring the case of letters: 1 and *type set when
// found, else 0 with *type unchanged.
int mnemonic2type(const char *mnemonic, InstType *type, InstSet family, int extended);
