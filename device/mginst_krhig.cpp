// Instruction words of the KRHIG family (high-end core, 16-bit words).
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// Pattern table in the order of testing: value, mask, type, operands 1 to 3,
// extended-set flag.
// No two rows overlap. Free bits: TLRD and TLWT bit 8, MOVLR bits 8 and
// 3..0, MOVLB bits 7..4.
// clang-format off
static const MgPattern s_patterns[] = {
    {0x2C00, 0xFE00, NEGW,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x2A00, 0xFE00, SETF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x2000, 0xFE00, RRNCF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x1800, 0xFE00, RRCF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x2200, 0xFE00, RLNCF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x1A00, 0xFE00, RLCF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xB600, 0xFF00, RETLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0000, 0xFFFF, NOP,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x0400, 0xFE00, SUBWF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x3400, 0xFF00, MULWF,        MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0xBC00, 0xFF00, MULLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0100, 0xFF00, MOVWF,        MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0x4000, 0xE000, MOVPF,        MG_OP(p, 12, 8),    MG_OP(f, 7, 0),     MG_NO,              0},
    {0x0E00, 0xFE00, ADDWF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xA400, 0xFC00, TLWT,         MG_BIT(bit, 9),     MG_OP(f, 7, 0),     MG_NO,              0},
    {0x1000, 0xFE00, ADDWFC,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0A00, 0xFE00, ANDWF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x000E, 0xFFFF, PAUSE,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x0001, 0xFFFF, STOP,         MG_NO,              MG_NO,              MG_NO,              0},
    {0x0C00, 0xFE00, XORWF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0003, 0xFFFF, SLEEP,        MG_NO,              MG_NO,              MG_NO,              0},
    {0x3300, 0xFF00, TSTFSZ,       MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0xB200, 0xFF00, SUBLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0xA000, 0xFC00, TLRD,         MG_BIT(bit, 9),     MG_OP(f, 7, 0),     MG_NO,              0},
    {0xAC00, 0xFC00, TABLWT,       MG_BIT(bit, 9),     MG_BIT(bit, 8),     MG_OP(f, 7, 0),     0},
    {0xA800, 0xFC00, TABLRD,       MG_BIT(bit, 9),     MG_BIT(bit, 8),     MG_OP(f, 7, 0),     0},
    {0x1C00, 0xFE00, SWAPF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0200, 0xFE00, SUBWFB,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x2800, 0xFE00, CLRF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xB400, 0xFF00, XORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x2E00, 0xFE00, DAW,          MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xBA00, 0xFE00, MOVLR,        MG_OP(k, 7, 4),     MG_NO,              MG_NO,              0},
    {0xB800, 0xFF00, MOVLB,        MG_OP(k, 3, 0),     MG_NO,              MG_NO,              0},
    {0x6000, 0xE000, MOVFP,        MG_OP(f, 7, 0),     MG_OP(p, 12, 8),    MG_NO,              0},
    {0xB700, 0xFF00, LCALL,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0800, 0xFE00, IORWF,        MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xB300, 0xFF00, IORLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x2400, 0xFE00, INFSNZ,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x1E00, 0xFE00, INCFSZ,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x1400, 0xFE00, INCF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0xC000, 0xE000, GOTO,         MG_OP(t, 12, 0),    MG_NO,              MG_NO,              0},
    {0x2600, 0xFE00, DCFSNZ,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0002, 0xFFFF, RETURN,       MG_NO,              MG_NO,              MG_NO,              0},
    {0xB000, 0xFF00, MOVLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x0600, 0xFE00, DECF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0008, 0xFFFF, LOG,          MG_NO,              MG_NO,              MG_NO,              0},
    {0x3000, 0xFF00, CPFSLT,       MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0x3200, 0xFF00, CPFSGT,       MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0x3100, 0xFF00, CPFSEQ,       MG_OP(f, 7, 0),     MG_NO,              MG_NO,              0},
    {0x1200, 0xFE00, COMF,         MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0004, 0xFFFF, CLRWDT,       MG_NO,              MG_NO,              MG_NO,              0},
    {0xE000, 0xE000, CALL,         MG_OP(t, 12, 0),    MG_NO,              MG_NO,              0},
    {0x3800, 0xF800, BTG,          MG_OP(f, 7, 0),     MG_OP(b, 10, 8),    MG_NO,              0},
    {0x9000, 0xF800, BTFSS,        MG_OP(f, 7, 0),     MG_OP(b, 10, 8),    MG_NO,              0},
    {0x9800, 0xF800, BTFSC,        MG_OP(f, 7, 0),     MG_OP(b, 10, 8),    MG_NO,              0},
    {0x8000, 0xF800, BSF,          MG_OP(f, 7, 0),     MG_OP(b, 10, 8),    MG_NO,              0},
    {0x8800, 0xF800, BCF,          MG_OP(f, 7, 0),     MG_OP(b, 10, 8),    MG_NO,              0},
    {0xB500, 0xFF00, ANDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0xB100, 0xFF00, ADDLW,        MG_OP(k, 7, 0),     MG_NO,              MG_NO,              0},
    {0x1600, 0xFE00, DECFSZ,       MG_OP(f, 7, 0),     MG_BIT(d, 8),       MG_NO,              0},
    {0x0005, 0xFFFF, RETFIE,       MG_NO,              MG_NO,              MG_NO,              0},
};
// clang-format on

const MgTable mg_table_KRHIG = {s_patterns, sizeof s_patterns / sizeof s_patterns[0], 0xFFFF};

MG_DEFINE_TABLE_FAMILY(KRHIG)
MG_DEFINE_PLAIN_FAMILY(KRHIG)

// Relocation type of operand 1: only the literal of ADDLW takes one.
int getOperandOneReloct_KRHIG(uint16_t type) {
  mgPatternOf(mg_table_KRHIG, type);
  return type == ADDLW ? RELOCT_FILE : -1;
}
