// Table-driven decoding and encoding shared by the five families.
#include "device/mginst_family.h"

#include "device/mg_assert.h"

// The pattern table of a family 1 to 5.
const MgTable &mgTable(InstSet family) {
  switch (family) {
  case _KRMID:
    return mg_table_KRMID;
  case _KRHIG:
    return mg_table_KRHIG;
  case _KRBAS:
    return mg_table_KRBAS;
  case _KRENH:
    return mg_table_KRENH;
  case _KRMEX:
    return mg_table_KRMEX;
  }
  MG_ASSERT(family >= _KRMID && family <= _KRMEX);
  return mg_table_KRENH; // not reached
}

// First pattern of the list that matches the word, or null. Bits above the
// family's word width take part in no mask, so they never decide.
const MgPattern *mgMatch(const MgTable &table, uint16_t word) {
  for (size_t i = 0; i < table.count; ++i) {
    const MgPattern &p = table.patterns[i];
    if ((word & p.mask) == p.value)
      return &p;
  }
  return nullptr;
}

// First pattern that matches the word; a word of no type stops.
const MgPattern &mgDecode(const MgTable &table, uint16_t word) {
  const MgPattern *p = mgMatch(table, word);
  MG_ASSERT(p != nullptr);
  return *p;
}

// Pattern of a type in the family; a type the family lacks stops.
const MgPattern &mgPatternOf(const MgTable &table, InstType type) {
  const MgPattern *found = nullptr;
  for (size_t i = 0; i < table.count && found == nullptr; ++i)
    if (table.patterns[i].type == type)
      found = &table.patterns[i];
  MG_ASSERT(found != nullptr);
  return *found;
}

// Bits of a field hi..lo, not yet shifted into place.
static unsigned s_field_ones(const MgField &field) { return (1u << (field.hi - field.lo + 1)) - 1u; }

// Unsigned value of a field of the word.
uint16_t mgFieldGet(const MgField &field, uint16_t word) {
  return static_cast<uint16_t>((word >> field.lo) & s_field_ones(field));
}

// Word with the low bits of value stored in the field, other bits kept.
uint16_t mgFieldSet(const MgField &field, uint16_t word, unsigned int value) {
  unsigned ones = s_field_ones(field);
  unsigned cleared = word & ~(ones << field.lo);
  return static_cast<uint16_t>(cleared | ((value & ones) << field.lo));
}

// Operand `index` of the word; 0 when its type has no field for it in the
// first word (an operand of the second word reads as 0 here).
uint16_t mgGetOperand(const MgTable &table, uint16_t word, int index) {
  const MgField &field = mgDecode(table, word).op[index];
  return field.kind == MG_FIELD ? mgFieldGet(field, word) : 0;
}

// Writes operand `index` into the field of the type the word decodes to now;
// without such a field in the first word the word stays as it is.
void mgSetOperand(const MgTable &table, uint16_t *word, unsigned int value, int index) {
  const MgField &field = mgDecode(table, *word).op[index];
  if (field.kind == MG_FIELD)
    *word = mgFieldSet(field, *word, value);
}

// Writes the opcode bits of a type; operand fields, free bits and bits above
// the word width keep their values.
void mgSetType(const MgTable &table, uint16_t *word, InstType type) {
  const MgPattern &p = mgPatternOf(table, type);
  *word = static_cast<uint16_t>((*word & ~p.mask) | p.value);
}

// 1 when the type has operand `index`, in the first word or the second.
int mgHasOperand(const MgTable &table, uint16_t type, int index) {
  return mgPatternOf(table, type).op[index].kind != MG_NONE ? 1 : 0;
}
