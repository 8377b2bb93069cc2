// Dispatchers of the instruction-set library: each operation selects by the
// family the function of the same name with the family's suffix, passing the
// word (or type) on cut to 16 bits.
#include "mginst_family.h"

#include "mg_assert.h"

// Calls NAME_<family>(args...) and returns its result; a family outside 1 to
// 5 stops.
#define MG_DISPATCH(family, NAME, ...)                                        \
  do {                                                                        \
    switch (family) {                                                         \
    case _KRMID: return NAME##_KRMID(__VA_ARGS__);                            \
    case _KRHIG: return NAME##_KRHIG(__VA_ARGS__);                            \
    case _KRBAS: return NAME##_KRBAS(__VA_ARGS__);                            \
    case _KRENH: return NAME##_KRENH(__VA_ARGS__);                            \
    case _KRMEX: return NAME##_KRMEX(__VA_ARGS__);                            \
    }                                                                         \
    mg_assert_fail("family >= _KRMID && family <= _KRMEX", __FILE__, __LINE__); \
  } while (0)

// The low 16 bits of a word or type.
static uint16_t s_cut(unsigned int value) { return static_cast<uint16_t>(value & 0xFFFFu); }

// Type of a word.
InstType getInstType(unsigned int word, InstSet family) {
  MG_DISPATCH(family, getInstType, s_cut(word));
}

// Operand 1 of a word.
uint16_t getOperandOne(unsigned int word, InstSet family) {
  MG_DISPATCH(family, getOperandOne, s_cut(word));
}

// Operand 2 of a word.
uint16_t getOperandTwo(unsigned int word, InstSet family) {
  MG_DISPATCH(family, getOperandTwo, s_cut(word));
}

// Operand 3 of a word.
uint16_t getOperandThree(unsigned int word, InstSet family) {
  MG_DISPATCH(family, getOperandThree, s_cut(word));
}

// Operand `index` (0 to 2) of a word.
uint16_t getOperand(unsigned int word, InstSet family, int index) {
  MG_ASSERT(family >= _KRMID && family <= _KRMEX);
  switch (index) {
  case 0: return getOperandOne(word, family);
  case 1: return getOperandTwo(word, family);
  case 2: return getOperandThree(word, family);
  }
  mg_assert_fail("index >= 0 && index <= 2", __FILE__, __LINE__);
}

// Writes the opcode bits of a type into the word.
void setInstType(uint16_t *word, InstType type, InstSet family) {
  MG_DISPATCH(family, setInstType, word, type);
}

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
