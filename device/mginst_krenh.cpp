// Instruction words of the KRENH family (enhanced core, 16-bit words), the
// compilers' target. Two-word instructions carry an operand in a WORD2
// second word; the rows flagged 1 belong to the extended instruction set.
#include "device/mginst_family.h"

#include "device/mg_assert.h"
#include "device/mginst_desc.h"

// Pattern table in the order of testing: value, mask, type, operands 1 to 3,
// extended-set flag.
// ADDULNK and SUBULNK come before ADDFSR and SUBFSR: an ADDFSR or SUBFSR word
// whose register field is 3 is ADDULNK or SUBULNK. No other rows overlap.
// clang-format off
static const MgPattern s_patterns[] = {
    {0xF000, 0xF000, WORD2,        MG_OP(w, 11, 0),    MG_NO,              MG_NO,              0},
    {0xEF00, 0xFF00, GOTO,         MG_OP(t, 7, 0),     MG_NO,              MG_NO,              0},
    {0xEE00, 0xFFC0, LFSR,         MG_OP(fsr, 5, 4),   MG_OP(kh, 3, 0),    MG_NO,              0},
    {0xEC00, 0xFE00, CALL,         MG_OP(t, 7, 0),     MG_BIT(s, 8),       MG_NO,              0},
    {0xEB80, 0xFF80, MOVSS,        MG_OP(z, 6, 0),     MG_W2(dst),         MG_NO,              1},
    {0xEB00, 0xFF80, MOVSF,        MG_OP(z, 6, 0),     MG_W2(dst),         MG_NO,              1},
    {0xEA00, 0xFF00, PUSHL,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              1},
    {0xE9C0, 0xFFC0, SUBULNK,      MG_OP(k, 5, 0),     MG_NO,              MG_NO,              1},
    {0xE900, 0xFF00, SUBFSR,       MG_OP(fsr, 7, 6),   MG_OP(k, 5, 0),     MG_NO,              1},
    {0xE8C0, 0xFFC0, ADDULNK,      MG_OP(k, 5, 0),     MG_NO,              MG_NO,              1},
    {0xE800, 0xFF00, ADDFSR,       MG_OP(fsr, 7, 6),   MG_OP(k, 5, 0),     MG_NO,              1},
    {0xE700, 0xFF00, BNN,          MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE600, 0xFF00, BN,           MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE500, 0xFF00, BNOV,         MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE400, 0xFF00, BOV,          MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE300, 0xFF00, BNC,          MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE200, 0xFF00, BC,           MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE100, 0xFF00, BNZ,          MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xE000, 0xFF00, BZ,           MG_OP(n, 7, 0),     MG_NO,              MG_NO,              0},
    {0xD800, 0xF800, RCALL,        MG_OP(n, 10, 0),    MG_NO,              MG_NO,              0},
    {0xD000, 0xF800, BRA,          MG_OP(n, 10, 0),    MG_NO,              MG_NO,              0},
    {0xC000, 0xF000, MOVFF,        MG_OP(src, 11, 0),  MG_W2(dst),         MG_NO,              0},
    {0xB000, 0xF000, BTFSC,        MG_OP(f, 7, 0),     MG_OP(b, 11, 9),    MG_BIT(a, 8),       0},
    {0xA000, 0xF000, BTFSS,        MG_OP(f, 7, 0),     MG_OP(b, 11, 9),    MG_BIT(a, 8),       0},
    {0x9000, 0xF000, BCF,          MG_OP(f, 7, 0),     MG_OP(b, 11, 9),    MG_BIT(a, 8),       0},
    {0x8000, 0xF000, BSF,          MG_OP(f, 7, 0),     MG_OP(b, 11, 9),    MG_BIT(a, 8),       0},
    {0x7000, 0xF000, BTG,          MG_OP(f, 7, 0),     MG_OP(b, 11, 9),    MG_BIT(a, 8),       0},
    {0x6E00, 0xFE00, MOVWF,        MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6C00, 0xFE00, NEGF,         MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6A00, 0xFE00, CLRF,         MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6800, 0xFE00, SETF,         MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6600, 0xFE00, TSTFSZ,       MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6400, 0xFE00, CPFSGT,       MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6200, 0xFE00, CPFSEQ,       MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x6000, 0xFE00, CPFSLT,       MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x5C00, 0xFC00, SUBWF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x5800, 0xFC00, SUBWFB,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x5400, 0xFC00, SUBFWB,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x5000, 0xFC00, MOVF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x4C00, 0xFC00, DCFSNZ,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x4800, 0xFC00, INFSNZ,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x4400, 0xFC00, RLNCF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x4000, 0xFC00, RRNCF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x3C00, 0xFC00, INCFSZ,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x3800, 0xFC00, SWAPF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x3400, 0xFC00, RLCF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x3000, 0xFC00, RRCF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x2C00, 0xFC00, DECFSZ,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x2800, 0xFC00, INCF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x2400, 0xFC00, ADDWF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x2000, 0xFC00, ADDWFC,       MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x1C00, 0xFC00, COMF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x1800, 0xFC00, XORWF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x1400, 0xFC00, ANDWF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x1000, 0xFC00, IORWF,        MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x0F00, 0xFF00, ADDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0E00, 0xFF00, MOVLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0D00, 0xFF00, MULLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0C00, 0xFF00, RETLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0B00, 0xFF00, ANDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0A00, 0xFF00, XORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0900, 0xFF00, IORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0800, 0xFF00, SUBLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0400, 0xFC00, DECF,         MG_OP(f, 7, 0),     MG_BIT(d, 9),       MG_BIT(a, 8),       0},
    {0x0200, 0xFE00, MULWF,        MG_OP(f, 7, 0),     MG_BIT(a, 8),       MG_NO,              0},
    {0x0100, 0xFF00, MOVLB,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x00FF, 0xFFFF, RESET,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x00E1, 0xFFFF, TRET,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x00E0, 0xFFFF, TRAP,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0022, 0xFFFF, PAUSE,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0021, 0xFFFF, LOG,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0020, 0xFFFF, STOP,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0014, 0xFFFF, CALLW,        MG_NO,              MG_NO,              MG_NO,              1},
    {0x0012, 0xFFFE, RETURN,       MG_BIT(s, 0),       MG_NO,              MG_NO,              0},
    {0x0010, 0xFFFE, RETFIE,       MG_BIT(s, 0),       MG_NO,              MG_NO,              0},
    {0x000F, 0xFFFF, TBLWTPREINC,  MG_NO,              MG_NO,              MG_NO,              0},
    {0x000E, 0xFFFF, TBLWTPOSTDEC, MG_NO,              MG_NO,              MG_NO,              0},
    {0x000D, 0xFFFF, TBLWTPOSTINC, MG_NO,              MG_NO,              MG_NO,              0},
    {0x000C, 0xFFFF, TBLWT,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x000B, 0xFFFF, TBLRDPREINC,  MG_NO,              MG_NO,              MG_NO,              0},
    {0x000A, 0xFFFF, TBLRDPOSTDEC, MG_NO,              MG_NO,              MG_NO,              0},
    {0x0009, 0xFFFF, TBLRDPOSTINC, MG_NO,              MG_NO,              MG_NO,              0},
    {0x0008, 0xFFFF, TBLRD,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0007, 0xFFFF, DAW,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0006, 0xFFFF, POP,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0005, 0xFFFF, PUSH,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0004, 0xFFFF, CLRWDT,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0003, 0xFFFF, SLEEP,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0001, 0xFFFF, HALT,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0000, 0xFFFF, NOP,          MG_NO,              MG_NO,              MG_NO,              0},
};
// clang-format on

const MgTable mg_table_KRENH = {s_patterns, sizeof s_patterns / sizeof s_patterns[0], 0xFFFF};

MG_DEFINE_TABLE_FAMILY(KRENH)

// 1 for the six two-word instructions, as their descriptions say.
int hasWord2_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  return mgDescOf(type, _KRENH)->words == 2 ? 1 : 0;
}

// Operand that the second word carries: the target's bits 19..8 for CALL and
// GOTO, the literal's low byte or the destination for the others; -1 for a
// one-word type.
int getWord2Arg_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  const MgInstDesc *desc = mgDescOf(type, _KRENH);
  for (int i = 0; i < 3; ++i)
    if (desc->op[i].word2)
      return i + 1;
  return -1;
}

// Relocation type of operand 1 in the first word, or -1.
int getOperandOneReloct_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  switch (type) {
  // byte instructions with destination
  case ADDWF:
  case ADDWFC:
  case ANDWF:
  case COMF:
  case DCFSNZ:
  case DECF:
  case DECFSZ:
  case INCF:
  case INCFSZ:
  case INFSNZ:
  case IORWF:
  case MOVF:
  case RLCF:
  case RLNCF:
  case RRCF:
  case RRNCF:
  case SUBFWB:
  case SUBWF:
  case SUBWFB:
  case SWAPF:
  case XORWF:
  // bit instructions
  case BCF:
  case BSF:
  case BTFSC:
  case BTFSS:
  case BTG:
  // file instructions without destination
  case CLRF:
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
  case MOVWF:
  case MULWF:
  case NEGF:
  case SETF:
  case TSTFSZ:
  // literal instructions
  case ADDLW:
  case ANDLW:
  case IORLW:
  case MOVLW:
  case MULLW:
  case RETLW:
  case SUBLW:
  case XORLW:
    return RELOCT_FILE;
  case BC:
  case BN:
  case BNC:
  case BNN:
  case BNOV:
  case BNZ:
  case BOV:
  case BZ:
    return RELOCT_CONDBRA;
  case BRA:
  case RCALL:
    return RELOCT_RCALL;
  case CALL:
    return RELOCT_CALL;
  case GOTO:
    return RELOCT_GOTO;
  case MOVFF:
    return RELOCT_MOVFF_SRC;
  case MOVLB:
    return RELOCT_MOVLB;
  case PUSHL:
    return RELOCT_LOW;
  default:
    return -1;
  }
}

// Relocation type of operand 2 in the first word: only LFSR's literal.
int getOperandTwoReloct_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  return type == LFSR ? RELOCT_LFSR_1 : -1;
}

// No operand 3 carries a relocation.
int getOperandThreeReloct_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  return -1;
}

// Relocation type of the second word; MOVSS's stack offset takes none.
int getWord2Reloct_KRENH(uint16_t type) {
  mgPatternOf(mg_table_KRENH, type);
  switch (type) {
  case CALL:
  case GOTO:
    return RELOCT_WORD2;
  case LFSR:
    return RELOCT_LFSR_2;
  case MOVFF:
  case MOVSF:
    return RELOCT_MOVFF_DST;
  default:
    return -1;
  }
}

// 1 when the word decodes; an extended-set word only with the flag.
int isOpcodeValid_KRENH(uint16_t word, int extended) {
  const MgPattern *p = mgMatch(mg_table_KRENH, word);
  return p != nullptr && (!p->extended || extended) ? 1 : 0;
}

// Looks a mnemonic up; the extended set's mnemonics only with the flag.
int mnemonic2type_KRENH(const char *mnemonic, InstType *type, int extended) {
  return mgLookup(mg_table_KRENH, mnemonic, type, extended);
}
