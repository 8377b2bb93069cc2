// Relocation type codes of the object format (a relocation entry's r_type):
// the one definition that the instruction-set library, the compiler's
// instruction records, the object writer and the COFF library share.
#pragma once

enum : int {
  RELOCT_CALL = 1,         // CALL, target address, first word
  RELOCT_GOTO = 2,         // GOTO, target address, first word
  RELOCT_HIGH = 3,         // bits 8-15 of symbol + offset
  RELOCT_LOW = 4,          // bits 0-7 of symbol + offset
  RELOCT_FILE = 10,        // file-register address operand
  RELOCT_MOVLB = 13,       // bank number of a MOVLB
  RELOCT_WORD2 = 14,       // second word of CALL and GOTO
  RELOCT_MOVFF_SRC = 15,   // MOVFF source, first word
  RELOCT_MOVFF_DST = 16,   // second word of MOVFF and MOVSF
  RELOCT_LFSR_1 = 17,      // LFSR address, first word
  RELOCT_LFSR_2 = 18,      // LFSR address, second word
  RELOCT_RCALL = 19,       // 11-bit relative target of RCALL and BRA
  RELOCT_CONDBRA = 20,     // 8-bit relative target of a conditional branch
  RELOCT_UPPER = 21,       // bits 16-23 of symbol + offset
  RELOCT_SCNSIZE_LOW = 25, // bytes of the size of the section the symbol names
  RELOCT_SCNSIZE_HIGH = 26,
  RELOCT_SCNSIZE_UPPER = 27,
  RELOCT_SCNEND_LOW = 28, // bytes of the end address of the section the symbol names
  RELOCT_SCNEND_HIGH = 29,
  RELOCT_SCNEND_UPPER = 30,
  RELOCT_SCNEND_LFSR_1 = 31,  // LFSR of that end address, first word
  RELOCT_SCNEND_LFSR_2 = 32,  // and second word
  RELOCT_MOVLP = 34,          // MOVLP literal (enhanced mid-range core)
  RELOCT_STACK_USAGE = 35,    // no patch: a stack-usage record
  RELOCT_STACK_TAILJUMP = 38, // no patch: stack-usage record of a tail jump
};
