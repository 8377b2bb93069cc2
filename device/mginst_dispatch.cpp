// Dispatchers of the instruction-set library: each operation selects by the
// family the function of the same name with the family's suffix, passing the
// word (or type) on cut to 16 bits.
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// Calls NAME_<family>(args...) and returns its result; a family outside 1 to
// 5 stops.
#define MG_DISPATCH(family, NAME, ...)                                          \
  do {                                                                          \
    switch (family) {                                                           \
    case _KRMID:                                                                \
      return NAME##_KRMID(__VA_ARGS__);                                         \
    case _KRHIG:                                                                \
      return NAME##_KRHIG(__VA_ARGS__);                                         \
    case _KRBAS:                                                                \
      return NAME##_KRBAS(__VA_ARGS__);                                         \
    case _KRENH:                                                                \
      return NAME##_KRENH(__VA_ARGS__);                                         \
    case _KRMEX:                                                                \
      return NAME##_KRMEX(__VA_ARGS__);                                         \
    }                                                                           \
    mg_assert_fail("family >= _KRMID && family <= _KRMEX", __FILE__, __LINE__); \
  } while (0)

// The low 16 bits of a word or type.
static uint16_t s_cut(unsigned int value) { return static_cast<uint16_t>(value & 0xFFFFu); }

// Type of a word.
InstType getInstType(unsigned int word, InstSet family) { MG_DISPATCH(family, getInstType, s_cut(word)); }

// Operand 1 of a word.
uint16_t getOperandOne(unsigned int word, InstSet family) { MG_DISPATCH(family, getOperandOne, s_cut(word)); }

// Operand 2 of a word.
uint16_t getOperandTwo(unsigned int word, InstSet family) { MG_DISPATCH(family, getOperandTwo, s_cut(word)); }

// Operand 3 of a word.
uint16_t getOperandThree(unsigned int word, InstSet family) { MG_DISPATCH(family, getOperandThree, s_cut(word)); }

// Operand `index` (0 to 2) of a word.
uint16_t getOperand(unsigned int word, InstSet family, int index) {
  MG_ASSERT(family >= _KRMID && family <= _KRMEX);
  switch (index) {
  case 0:
    return getOperandOne(word, family);
  case 1:
    return getOperandTwo(word, family);
  case 2:
    return getOperandThree(word, family);
  }
  mg_assert_fail("index >= 0 && index <= 2", __FILE__, __LINE__);
}

// Writes the opcode bits of a type into the word.
void setInstType(uint16_t *word, InstType type, InstSet family) { MG_DISPATCH(family, setInstType, word, type); }

// Writes operand 1 into the word.
void setOperandOne(uint16_t *word, unsigned int value, InstSet family) {
  MG_DISPATCH(family, setOperandOne, word, value);
}

// Writes operand 2 into the word.
void setOperandTwo(uint16_t *word, unsigned int value, InstSet family) {
  MG_DISPATCH(family, setOperandTwo, word, value);
}

// Writes operand 3 into the word.
void setOperandThree(uint16_t *word, unsigned int value, InstSet family) {
  MG_DISPATCH(family, setOperandThree, word, value);
}

// 1 when the type has operand 1.
int hasOperandOne(InstType type, InstSet family) { MG_DISPATCH(family, hasOperandOne, s_cut(type)); }

// 1 when the type has operand 2.
int hasOperandTwo(InstType type, InstSet family) { MG_DISPATCH(family, hasOperandTwo, s_cut(type)); }

// 1 when the type has operand 3.
int hasOperandThree(InstType type, InstSet family) { MG_DISPATCH(family, hasOperandThree, s_cut(type)); }

// 1 when the type has operand `index` (0 to 2).
int hasOperand(InstType type, InstSet family, int index) {
  MG_ASSERT(family >= _KRMID && family <= _KRMEX);
  switch (index) {
  case 0:
    return hasOperandOne(type, family);
  case 1:
    return hasOperandTwo(type, family);
  case 2:
    return hasOperandThree(type, family);
  }
  mg_assert_fail("index >= 0 && index <= 2", __FILE__, __LINE__);
}

// 1 when the type takes a second program word.
int hasWord2(InstType type, InstSet family) { MG_DISPATCH(family, hasWord2, s_cut(type)); }

// Operand (1 or 2) that the second word carries; below 1 for one-word types.
int getWord2Arg(InstType type, InstSet family) { MG_DISPATCH(family, getWord2Arg, s_cut(type)); }

// Relocation type of operand 1, or -1.
int getOperandOneReloct(InstType type, InstSet family) { MG_DISPATCH(family, getOperandOneReloct, s_cut(type)); }

// Relocation type of operand 2, or -1.
int getOperandTwoReloct(InstType type, InstSet family) { MG_DISPATCH(family, getOperandTwoReloct, s_cut(type)); }

// Relocation type of operand 3, or -1.
int getOperandThreeReloct(InstType type, InstSet family) {
  MG_DISPATCH(family, getOperandThreeReloct, s_cut(type));
}

// Relocation type of operand `index` (0 to 2), or -1.
int getOperandReloct(InstType type, InstSet family, int index) {
  MG_ASSERT(family >= _KRMID && family <= _KRMEX);
  switch (index) {
  case 0:
    return getOperandOneReloct(type, family);
  case 1:
    return getOperandTwoReloct(type, family);
  case 2:
    return getOperandThreeReloct(type, family);
  }
  mg_assert_fail("index >= 0 && index <= 2", __FILE__, __LINE__);
}

// Relocation type of the second word, or -1.
int getWord2Reloct(InstType type, InstSet family) { MG_DISPATCH(family, getWord2Reloct, s_cut(type)); }

// 1 when the word is an instruction of the family.
int isOpcodeValid(unsigned int word, InstSet family, int extended) {
  switch (family) {
  case _KRMID:
    return isOpcodeValid_KRMID(s_cut(word));
  case _KRHIG:
    return isOpcodeValid_KRHIG(s_cut(word));
  case _KRBAS:
    return isOpcodeValid_KRBAS(s_cut(word));
  case _KRENH:
    return isOpcodeValid_KRENH(s_cut(word), extended);
  case _KRMEX:
    return isOpcodeValid_KRMEX(s_cut(word));
  }
  mg_assert_fail("family >= _KRMID && family <= _KRMEX", __FILE__, __LINE__);
}

// Text of the instruction in `word`, with `next` as its possible second word.
const char *disasm(uint32_t address, unsigned int word, unsigned int next, uint8_t *count, InstSet family,
                   int extended) {
  const uint16_t w = s_cut(word), n = s_cut(next);
  switch (family) {
  case _KRMID:
    return disasm_KRMID(address, w, n, count);
  case _KRHIG:
    return disasm_KRHIG(address, w, n, count);
  case _KRBAS:
    return disasm_KRBAS(address, w, n, count);
  case _KRENH:
    return disasm_KRENH(address, w, n, count, extended);
  case _KRMEX:
    return disasm_KRMEX(address, w, n, count);
  }
  mg_assert_fail("family >= _KRMID && family <= _KRMEX", __FILE__, __LINE__);
}

// Type of a mnemonic of the family; *type is left alone when none matches.
int mnemonic2type(const char *mnemonic, InstType *type, InstSet family, int extended) {
  switch (family) {
  case _KRMID:
    return mnemonic2type_KRMID(mnemonic, type);
  case _KRHIG:
    return mnemonic2type_KRHIG(mnemonic, type);
  case _KRBAS:
    return mnemonic2type_KRBAS(mnemonic, type);
  case _KRENH:
    return mnemonic2type_KRENH(mnemonic, type, extended);
  case _KRMEX:
    return mnemonic2type_KRMEX(mnemonic, type);
  }
  mg_assert_fail("family >= _KRMID && family <= _KRMEX", __FILE__, __LINE__);
}
