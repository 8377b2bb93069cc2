// Inside of the instruction-set library: the pattern tables that drive
// decoding and encoding, the table helpers, and the family functions to which
// the operations of mginst.h dispatch (the operation's name followed by the
// family). Included by the library's sources and by its tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/mginst.h"

// Where an operand of a pattern lives.
enum MgFieldKind : uint8_t {
  MG_NONE = 0,  // the type has no such operand
  MG_FIELD = 1, // bits hi..lo of the word
  MG_WORD2 = 2, // carried by the second word of a two-word instruction
};

struct MgField {
  MgFieldKind kind;
  uint8_t hi, lo;
};

// One pattern: a word whose bits under mask equal value is of this type,
// unless an earlier pattern of the list matched.
struct MgPattern {
  uint16_t value;
  uint16_t mask;
  InstType type;
  MgField op[3];
  uint8_t extended; // KRENH extended-set instruction
};

// The ordered pattern list of a family, and the bits its words use.
struct MgTable {
  const MgPattern *patterns;
  size_t count;
  uint16_t width_mask; // 0x3FFF, 0xFFFF or 0x0FFF
};

// A pattern's absent operand.
#define MG_NO \
  MgField { MG_NONE, 0, 0 }

// The pattern tables, generated with the descriptions from device/mginst.insn.
extern const MgTable mg_table_KRMID;
extern const MgTable mg_table_KRHIG;
extern const MgTable mg_table_KRBAS;
extern const MgTable mg_table_KRENH;
extern const MgTable mg_table_KRMEX;

// The pattern table of a family 1 to 5 (MG_ASSERT otherwise).
const MgTable &mgTable(InstSet family);

// First pattern that matches the word, or null.
const MgPattern *mgMatch(const MgTable &table, uint16_t word);
// First pattern that matches the word; MG_ASSERT when none does.
const MgPattern &mgDecode(const MgTable &table, uint16_t word);
// Pattern of a type in the family; MG_ASSERT when the family lacks it.
const MgPattern &mgPatternOf(const MgTable &table, InstType type);
// Unsigned value of a field of the word.
uint16_t mgFieldGet(const MgField &field, uint16_t word);
// Word with the low bits of value stored in the field, other bits kept.
uint16_t mgFieldSet(const MgField &field, uint16_t word, unsigned int value);
// Operand `index` (0 to 2) of the word; 0 when it has no field in the word.
uint16_t mgGetOperand(const MgTable &table, uint16_t word, int index);
// Writes operand `index` into the field of the word's current type, if any.
void mgSetOperand(const MgTable &table, uint16_t *word, unsigned int value, int index);
// Writes the opcode bits of a type, keeping every bit outside its mask.
void mgSetType(const MgTable &table, uint16_t *word, InstType type);
// 1 when the type (which the family must have) has operand `index`.
int mgHasOperand(const MgTable &table, uint16_t type, int index);
// Looks a mnemonic up in the table, ignoring the case of letters; extended
// rows take part only when `extended` is nonzero.
int mgLookup(const MgTable &table, const char *mnemonic, InstType *type, int extended);
// Description of a type of a family; MG_ASSERT when the family lacks it.
struct MgInstDesc;
const MgInstDesc &mgDescChecked(InstType type, InstSet family);
// Operand 1 to 3 that the second word carries, or -1 for a one-word type.
int mgDescWord2Arg(const MgInstDesc &desc);
// Disassembly of the families whose operands print as their raw values:
// the padded name, then the operands the type has, into buf.
const char *mgDisasmPlain(const MgTable &table, uint16_t word, char *buf, size_t bufsize, char *tmp,
                          size_t tmpsize);
// Starts buf with the mnemonic padded to 10 characters.
void mgDisasmName(InstType type, char *buf, size_t bufsize);
// Appends text to buf without writing past bufsize (the text is cut).
void mgAppend(char *buf, size_t bufsize, const char *text);

// Family functions: one per operation and family.
#define MG_DECLARE_FAMILY(F)                                    \
  InstType getInstType_##F(uint16_t word);                      \
  uint16_t getOperandOne_##F(uint16_t word);                    \
  uint16_t getOperandTwo_##F(uint16_t word);                    \
  uint16_t getOperandThree_##F(uint16_t word);                  \
  void setInstType_##F(uint16_t *word, InstType type);          \
  void setOperandOne_##F(uint16_t *word, unsigned int value);   \
  void setOperandTwo_##F(uint16_t *word, unsigned int value);   \
  void setOperandThree_##F(uint16_t *word, unsigned int value); \
  int hasOperandOne_##F(uint16_t type);                         \
  int hasOperandTwo_##F(uint16_t type);                         \
  int hasOperandThree_##F(uint16_t type);                       \
  int hasWord2_##F(uint16_t type);                              \
  int getWord2Arg_##F(uint16_t type);                           \
  int getOperandOneReloct_##F(uint16_t type);                   \
  int getOperandTwoReloct_##F(uint16_t type);                   \
  int getOperandThreeReloct_##F(uint16_t type);                 \
  int getWord2Reloct_##F(uint16_t type)

MG_DECLARE_FAMILY(KRMID);
MG_DECLARE_FAMILY(KRHIG);
MG_DECLARE_FAMILY(KRBAS);
MG_DECLARE_FAMILY(KRENH);
MG_DECLARE_FAMILY(KRMEX);

// Validity, disassembly and lookup: only KRENH takes the extended flag.
int isOpcodeValid_KRMID(uint16_t word);
int isOpcodeValid_KRHIG(uint16_t word);
int isOpcodeValid_KRBAS(uint16_t word);
int isOpcodeValid_KRENH(uint16_t word, int extended);
int isOpcodeValid_KRMEX(uint16_t word);
const char *disasm_KRMID(uint32_t address, uint16_t word, uint16_t next, uint8_t *count);
const char *disasm_KRHIG(uint32_t address, uint16_t word, uint16_t next, uint8_t *count);
const char *disasm_KRBAS(uint32_t address, uint16_t word, uint16_t next, uint8_t *count);
const char *disasm_KRENH(uint32_t address, uint16_t word, uint16_t next, uint8_t *count, int extended);
const char *disasm_KRMEX(uint32_t address, uint16_t word, uint16_t next, uint8_t *count);
int mnemonic2type_KRMID(const char *mnemonic, InstType *type);
int mnemonic2type_KRHIG(const char *mnemonic, InstType *type);
int mnemonic2type_KRBAS(const char *mnemonic, InstType *type);
int mnemonic2type_KRENH(const char *mnemonic, InstType *type, int extended);
int mnemonic2type_KRMEX(const char *mnemonic, InstType *type);

// Defines, in a family's source file, the family functions that its pattern
// table answers alone: decoding, encoding and operand presence.
#define MG_DEFINE_TABLE_FAMILY(F)                                                                      \
  InstType getInstType_##F(uint16_t word) { return mgDecode(mg_table_##F, word).type; }                \
  uint16_t getOperandOne_##F(uint16_t word) { return mgGetOperand(mg_table_##F, word, 0); }            \
  uint16_t getOperandTwo_##F(uint16_t word) { return mgGetOperand(mg_table_##F, word, 1); }            \
  uint16_t getOperandThree_##F(uint16_t word) { return mgGetOperand(mg_table_##F, word, 2); }          \
  void setInstType_##F(uint16_t *word, InstType type) { mgSetType(mg_table_##F, word, type); }         \
  void setOperandOne_##F(uint16_t *word, unsigned int v) { mgSetOperand(mg_table_##F, word, v, 0); }   \
  void setOperandTwo_##F(uint16_t *word, unsigned int v) { mgSetOperand(mg_table_##F, word, v, 1); }   \
  void setOperandThree_##F(uint16_t *word, unsigned int v) { mgSetOperand(mg_table_##F, word, v, 2); } \
  int hasOperandOne_##F(uint16_t type) { return mgHasOperand(mg_table_##F, type, 0); }                 \
  int hasOperandTwo_##F(uint16_t type) { return mgHasOperand(mg_table_##F, type, 1); }                 \
  int hasOperandThree_##F(uint16_t type) { return mgHasOperand(mg_table_##F, type, 2); }

// Defines, in a family's source file, the family functions that its
// descriptions answer: second words and relocation types.
#define MG_DEFINE_DESC_FAMILY(F)                                                               \
  int hasWord2_##F(uint16_t type) { return mgDescChecked(type, _##F).words == 2 ? 1 : 0; }     \
  int getWord2Arg_##F(uint16_t type) { return mgDescWord2Arg(mgDescChecked(type, _##F)); }     \
  int getOperandOneReloct_##F(uint16_t type) { return mgDescChecked(type, _##F).reloct[0]; }   \
  int getOperandTwoReloct_##F(uint16_t type) { return mgDescChecked(type, _##F).reloct[1]; }   \
  int getOperandThreeReloct_##F(uint16_t type) { return mgDescChecked(type, _##F).reloct[2]; } \
  int getWord2Reloct_##F(uint16_t type) { return mgDescChecked(type, _##F).word2_reloct; }

// Defines, in the source file of a family without an extended set (all but
// KRENH), the family functions that are alike in the four: validity and
// lookup by the table, disassembly of raw operand values into the family's
// own two buffers.
#define MG_DEFINE_PLAIN_FAMILY(F)                                                                 \
  int isOpcodeValid_##F(uint16_t word) { return mgMatch(mg_table_##F, word) != nullptr ? 1 : 0; } \
  const char *disasm_##F(uint32_t address, uint16_t word, uint16_t next, uint8_t *count) {        \
    static char buf[80];                                                                          \
    static char tmp[80];                                                                          \
    const char *text = mgDisasmPlain(mg_table_##F, word, buf, sizeof buf, tmp, sizeof tmp);       \
    *count = 1;                                                                                   \
    return text;                                                                                  \
  }                                                                                               \
  int mnemonic2type_##F(const char *mnemonic, InstType *type) {                                   \
    return mgLookup(mg_table_##F, mnemonic, type, 0);                                             \
  }
