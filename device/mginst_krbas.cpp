// Instruction words of the KRBAS family (baseline core, 12-bit words; bits
// 15..12 belong to no pattern).
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// Pattern table in the order of testing: value, mask, type, operands 1 to 3,
// extended-set flag.
// SLEEP, NOP, CLRWDT and OPTION come before TRIS, which covers 0x000 to
// 0x00F. No free bits.
// clang-format off
static const MgPattern s_patterns[] = {
    {0x0D00, 0x0F00, IORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0100, 0x0FC0, IORWF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0200, 0x0FC0, MOVF,         MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0C00, 0x0F00, MOVLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0020, 0x0FE0, MOVWF,        MG_OP(f, 4, 0),     MG_NO,              MG_NO,              0},
    {0x0180, 0x0FC0, XORWF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0800, 0x0F00, RETLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0A00, 0x0E00, GOTO,         MG_OP(t, 8, 0),     MG_NO,              MG_NO,              0},
    {0x0300, 0x0FC0, RRF,          MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0003, 0x0FFF, SLEEP,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0080, 0x0FC0, SUBWF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0380, 0x0FC0, SWAPF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0000, 0x0FFF, NOP,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0004, 0x0FFF, CLRWDT,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0002, 0x0FFF, OPTION,       MG_NO,              MG_NO,              MG_NO,              0},
    {0x0000, 0x0FF0, TRIS,         MG_OP(f, 3, 0),     MG_NO,              MG_NO,              0},
    {0x0F00, 0x0F00, XORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0060, 0x0FE0, CLRF,         MG_OP(f, 4, 0),     MG_NO,              MG_NO,              0},
    {0x01C0, 0x0FC0, ADDWF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0E00, 0x0F00, ANDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0140, 0x0FC0, ANDWF,        MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0400, 0x0F00, BCF,          MG_OP(f, 4, 0),     MG_OP(b, 7, 5),     MG_NO,              0},
    {0x0500, 0x0F00, BSF,          MG_OP(f, 4, 0),     MG_OP(b, 7, 5),     MG_NO,              0},
    {0x0600, 0x0F00, BTFSC,        MG_OP(f, 4, 0),     MG_OP(b, 7, 5),     MG_NO,              0},
    {0x03C0, 0x0FC0, INCFSZ,       MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0900, 0x0F00, CALL,         MG_OP(t, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0280, 0x0FC0, INCF,         MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0040, 0x0FFF, CLRW,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0240, 0x0FC0, COMF,         MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x00C0, 0x0FC0, DECF,         MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x02C0, 0x0FC0, DECFSZ,       MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0340, 0x0FC0, RLF,          MG_OP(f, 4, 0),     MG_BIT(d, 5),       MG_NO,              0},
    {0x0700, 0x0F00, BTFSS,        MG_OP(f, 4, 0),     MG_OP(b, 7, 5),     MG_NO,              0},
};
// clang-format on

const MgTable mg_table_KRBAS = {s_patterns, sizeof s_patterns / sizeof s_patterns[0], 0x0FFF};

MG_DEFINE_TABLE_FAMILY(KRBAS)
MG_DEFINE_PLAIN_FAMILY(KRBAS)

// No KRBAS operand carries a relocation.
int getOperandOneReloct_KRBAS(uint16_t type) {
  mgPatternOf(mg_table_KRBAS, type);
  return -1;
}
