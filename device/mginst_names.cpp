// Mnemonic texts of the instruction types, common to all families.
#include "device/mginst.h"

#include "device/mg_assert.h"

// Index 0 is no type; 1 to 115 are the mnemonics, 116 and 117 the
// pseudo-instructions.
static const char *const s_names[MG_LAST_INST_TYPE + 1] = {
    nullptr,        "ADDFSR",      "ADDLW",        "ADDULNK",      "ADDWF",       "ADDWFC",  "ANDLW",
    "ANDWF",        "ASRF",        "BC",           "BCF",          "BN",          "BNC",     "BNN",
    "BNOV",         "BNZ",         "BOV",          "BRA",          "BRW",         "BSF",     "BTFSC",
    "BTFSS",        "BTG",         "BZ",           "CALL",         "CALLW",       "CLRF",    "CLRW",
    "CLRWDT",       "COMF",        "CPFSEQ",       "CPFSGT",       "CPFSLT",      "DAW",     "DCFSNZ",
    "DECF",         "DECFSZ",      "GOTO",         "HALT",         "ICD_IRQ",     "ICD_POP", "ICD_PUSH",
    "ICD_RET",      "INCF",        "INCFSZ",       "INFSNZ",       "IORLW",       "IORWF",   "LCALL",
    "LFSR",         "LOG",         "LSLF",         "LSRF",         "MOVF",        "MOVFF",   "MOVFP",
    "MOVI_OFF",     "MOVI_OP",     "MOVLB",        "MOVLP",        "MOVLR",       "MOVLW",   "MOVPF",
    "MOVSF",        "MOVSS",       "MOVWF",        "MULLW",        "MULWF",       "NEGF",    "NEGW",
    "NOP",          "OPTION",      "PAUSE",        "POP",          "PUSH",        "PUSHL",   "RCALL",
    "RESET",        "RETFIE",      "RETLW",        "RETURN",       "RLCF",        "RLF",     "RLNCF",
    "RRCF",         "RRF",         "RRNCF",        "SETF",         "SLEEP",       "STOP",    "SUBFSR",
    "SUBFWB",       "SUBLW",       "SUBULNK",      "SUBWF",        "SUBWFB",      "SWAPF",   "TABLRD",
    "TABLWT",       "TBLRD",       "TBLRDPOSTDEC", "TBLRDPOSTINC", "TBLRDPREINC", "TBLWT",   "TBLWTPOSTDEC",
    "TBLWTPOSTINC", "TBLWTPREINC", "TLRD",         "TLWT",         "TRAP",        "TRET",    "TRIS",
    "TSTFSZ",       "WORD2",       "XORLW",        "XORWF",        "BANKSEL",     "PAGESEL",
};

// Mnemonic text of a type 1 to 117.
const char *getInstName(InstType type) {
  // Both ends of the range matter: entry 0 of s_names is null, so type 0 must stop here rather
  // than hand out a null text, and MG_LAST_INST_TYPE is the table's last index. No family is asked
  // for, so a type that some family lacks still gets its name.
  MG_ASSERT(type >= 1 && type <= MG_LAST_INST_TYPE);
  // The type number is the position in the table: 4 gives ADDWF, 117 gives PAGESEL. A name put in
  // at the wrong place shifts all later ones, and one left out still compiles, with null as the
  // last entry. The text is a string literal, valid for the whole run and not to be freed.
  return s_names[type];
}
