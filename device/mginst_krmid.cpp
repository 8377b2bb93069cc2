// Instruction words of the KRMID family (mid-range core, 14-bit words; bits
// 15..14 belong to no pattern).
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// Pattern table in the order of testing: value, mask, type, operands 1 to 3,
// extended-set flag.
// OPTION, CLRWDT and SLEEP come before TRIS, and TRIS before NOP, whose free
// bits 6..5 would otherwise take 0x0060. Free bits: MOVLW and RETLW 9..8,
// ADDLW and SUBLW 8, CLRW 6..0, NOP 6..5.
// clang-format off
static const MgPattern s_patterns[] = {
    {0x0300, 0x3F00, DECF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3900, 0x3F00, ANDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x3000, 0x3C00, MOVLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x3800, 0x3F00, IORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0F00, 0x3F00, INCFSZ,       MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0A00, 0x3F00, INCF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x1800, 0x3C00, BTFSC,        MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x0B00, 0x3F00, DECFSZ,       MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0062, 0x3FFF, OPTION,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0900, 0x3F00, COMF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0064, 0x3FFF, CLRWDT,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0100, 0x3F80, CLRW,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0180, 0x3F80, CLRF,         MG_OP(f, 6, 0),     MG_NO,              MG_NO,              0},
    {0x2000, 0x3800, CALL,         MG_OP(t, 10, 0),    MG_NO,              MG_NO,              0},
    {0x1C00, 0x3C00, BTFSS,        MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x2800, 0x3800, GOTO,         MG_OP(t, 10, 0),    MG_NO,              MG_NO,              0},
    {0x0063, 0x3FFF, SLEEP,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0700, 0x3F00, ADDWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3E00, 0x3E00, ADDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0600, 0x3F00, XORWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x3A00, 0x3F00, XORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0060, 0x3FF8, TRIS,         MG_OP(f, 2, 0),     MG_NO,              MG_NO,              0},
    {0x0E00, 0x3F00, SWAPF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0080, 0x3F80, MOVWF,        MG_OP(f, 6, 0),     MG_NO,              MG_NO,              0},
    {0x3C00, 0x3E00, SUBLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0000, 0x3F9F, NOP,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0C00, 0x3F00, RRF,          MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0D00, 0x3F00, RLF,          MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0008, 0x3FFF, RETURN,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x3400, 0x3C00, RETLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0009, 0x3FFF, RETFIE,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0400, 0x3F00, IORWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x0200, 0x3F00, SUBWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x1000, 0x3C00, BCF,          MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x0500, 0x3F00, ANDWF,        MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
    {0x1400, 0x3C00, BSF,          MG_OP(f, 6, 0),     MG_OP(b, 9, 7),     MG_NO,              0},
    {0x0800, 0x3F00, MOVF,         MG_OP(f, 6, 0),     MG_BIT(d, 7),       MG_NO,              0},
};
// clang-format on

const MgTable mg_table_KRMID = {s_patterns, sizeof s_patterns / sizeof s_patterns[0], 0x3FFF};

MG_DEFINE_TABLE_FAMILY(KRMID)
MG_DEFINE_PLAIN_FAMILY(KRMID)

// No KRMID operand carries a relocation.
int getOperandOneReloct_KRMID(uint16_t type) {
  mgPatternOf(mg_table_KRMID, type);
  return -1;
}
