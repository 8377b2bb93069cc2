// Instruction words of the KRMEX family (enhanced mid-range core, 14-bit
// words; bits 15..14 belong to no pattern). LSLF, LSRF, ASRF, SUBWFB and
// ADDWFC have the destination bit as operand 1 and the file address as
// operand 2, the reverse of the family's other byte instructions.
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// Pattern table in the order of testing: value, mask, type, operands 1 to 3,
// extended-set flag.
// Earlier rows decide: MOVLB and TRIS before NOP; CLRWDT, SLEEP and OPTION
// before TRIS; MOVI_OFF before ADDLW; ADDWFC before SUBLW; LSLF, LSRF and
// ASRF before RETLW; ADDFSR, MOVLP and BRA before MOVLW. Free bits: MOVLW and
// RETLW 9..8, ADDLW and SUBLW 8, CLRW 6..0, NOP 6..5.
// clang-format off
static const MgPattern s_patterns[] = {
    {0x0500, 0x3F00, ANDWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0001, 0x3FFF, RESET,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0002, 0x3FFE, ICD_IRQ,      MG_BIT(bit, 0),     MG_NO,              MG_NO,              0},
    {0x1400, 0x3C00, BSF,          MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x1000, 0x3C00, BCF,          MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x1800, 0x3C00, BTFSC,        MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x2000, 0x3800, CALL,         MG_OP(t, 10, 0),    MG_NO,              MG_NO,              0},
    {0x0004, 0x3FFF, ICD_RET,      MG_NO,              MG_NO,              MG_NO,              0},
    {0x3500, 0x3F00, LSLF,         MG_BIT(d, 7),       MG_OP(f, 6, 0),     MG_NO,              0},
    {0x0180, 0x3F80, CLRF,         MG_OP(f, 6, 0),     MG_NO,              MG_NO,              0},
    {0x0100, 0x3F80, CLRW,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x1C00, 0x3C00, BTFSS,        MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x0005, 0x3FFF, ICD_PUSH,     MG_NO,              MG_NO,              MG_NO,              0},
    {0x0006, 0x3FFF, ICD_POP,      MG_NO,              MG_NO,              MG_NO,              0},
    {0x000A, 0x3FFF, CALLW,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x000B, 0x3FFF, BRW,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0010, 0x3FF0, MOVI_OP,      MG_BIT(bit, 3),     MG_BIT(bit, 2),     MG_OP(bits, 1, 0),  0},
    {0x0020, 0x3FE0, MOVLB,        MG_OP(k, 4, 0),     MG_NO,              MG_NO,              0},
    {0x3100, 0x3F80, ADDFSR,       MG_BIT(fsr, 6),     MG_OP(k, 5, 0),     MG_NO,              0},
    {0x3200, 0x3E00, BRA,          MG_OP(n, 8, 0),     MG_NO,              MG_NO,              0},
    {0x3600, 0x3F00, LSRF,         MG_BIT(d, 7),       MG_OP(f, 6, 0),     MG_NO,              0},
    {0x3700, 0x3F00, ASRF,         MG_BIT(d, 7),       MG_OP(f, 6, 0),     MG_NO,              0},
    {0x3B00, 0x3F00, SUBWFB,       MG_BIT(d, 7),       MG_OP(f, 6, 0),     MG_NO,              0},
    {0x3D00, 0x3F00, ADDWFC,       MG_BIT(d, 7),       MG_OP(f, 6, 0),     MG_NO,              0},
    {0x0064, 0x3FFF, CLRWDT,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0E00, 0x3F00, SWAPF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3180, 0x3F80, MOVLP,        MG_OP(k, 6, 0),     MG_NO,              MG_NO,              0},
    {0x0009, 0x3FFF, RETFIE,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x3F00, 0x3F00, MOVI_OFF,     MG_BIT(bit, 7),     MG_BIT(bit, 6),     MG_OP(k, 5, 0),     0},
    {0x3900, 0x3F00, ANDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0700, 0x3F00, ADDWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3E00, 0x3E00, ADDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0600, 0x3F00, XORWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3A00, 0x3F00, XORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0063, 0x3FFF, SLEEP,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0062, 0x3FFF, OPTION,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0060, 0x3FF8, TRIS,         MG_OP(f, 2, 0),     MG_NO,              MG_NO,              0},
    {0x0200, 0x3F00, SUBWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0C00, 0x3F00, RRF,          MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0D00, 0x3F00, RLF,          MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3C00, 0x3E00, SUBLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x3400, 0x3C00, RETLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0900, 0x3F00, COMF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0000, 0x3F9F, NOP,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0080, 0x3F80, MOVWF,        MG_OP(f, 6, 0),     MG_NO,              MG_NO,              0},
    {0x0800, 0x3F00, MOVF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3000, 0x3C00, MOVLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0400, 0x3F00, IORWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3800, 0x3F00, IORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0F00, 0x3F00, INCFSZ,       MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0A00, 0x3F00, INCF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x2800, 0x3800, GOTO,         MG_OP(t, 10, 0),    MG_NO,              MG_NO,              0},
    {0x0B00, 0x3F00, DECFSZ,       MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0300, 0x3F00, DECF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0008, 0x3FFF, RETURN,       MG_NO,              MG_NO,              MG_NO,              0},
};
// clang-format on

const MgTable mg_table_KRMEX = {s_patterns, sizeof s_patterns / sizeof s_patterns[0], 0x3FFF};

MG_DEFINE_TABLE_FAMILY(KRMEX)
MG_DEFINE_PLAIN_FAMILY(KRMEX)

// Relocation type of operand 1 of a KRMEX type, or -1.
int getOperandOneReloct_KRMEX(uint16_t type) {
  mgPatternOf(mg_table_KRMEX, type);
  switch (type) {
  case ADDFSR:
  case ADDWFC:
  case ASRF:
  case LSLF:
  case LSRF:
  case SUBWFB:
    return RELOCT_FILE;
  case BRA:
    return RELOCT_RCALL;
  case MOVLB:
    return RELOCT_MOVLB;
  case MOVLP:
    return RELOCT_MOVLP;
  default:
    return -1;
  }
}
