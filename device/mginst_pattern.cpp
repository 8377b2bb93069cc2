// Table-driven decoding and encoding shared by the five families.
#include "device/mginst_family.h"

#include <cstdlib>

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

// First pattern of the list that matches the word, or null: a walk of the
// list.
static const MgPattern *s_walk_match(const MgTable &table, uint16_t word) {
  for (size_t i = 0; i < table.count; ++i) {
    const MgPattern &p = table.patterns[i];
    if ((word & p.mask) == p.value)
      return &p;
  }
  return nullptr;
}

namespace {

// Per word the pattern a walk of one family's list finds, filled in as
// words are asked: the assembler sets each operand of every instruction it
// writes through a decode of the word, and a walk each time costs more
// than the rest of the encoding. Entry 0 is not asked yet, count + 1 no
// pattern, i + 1 pattern i.
struct MgWordIndex {
  const MgTable &table;
  uint16_t *found = nullptr;
  bool failed = false;
  explicit MgWordIndex(const MgTable &t) : table(t) {}
  ~MgWordIndex() { std::free(found); }
  const MgPattern *match(uint16_t word) {
    if (found == nullptr && !failed) {
      found = static_cast<uint16_t *>(std::calloc(size_t{1} << 16, sizeof(uint16_t)));
      failed = found == nullptr;
    }
    if (found == nullptr)
      return s_walk_match(table, word);
    if (found[word] == 0) {
      const MgPattern *p = s_walk_match(table, word);
      found[word] = static_cast<uint16_t>(p ? p - table.patterns + 1 : table.count + 1);
    }
    size_t i = found[word] - 1u;
    return i < table.count ? &table.patterns[i] : nullptr;
  }
};

} // namespace

// The index of kind `Index` of one of the five families' tables, or null
// for another table; each is made once, on first use.
template <class Index> static Index *s_family_index(const MgTable &table) {
  static Index krmid(mg_table_KRMID), krhig(mg_table_KRHIG), krbas(mg_table_KRBAS), krenh(mg_table_KRENH),
      krmex(mg_table_KRMEX);
  if (&table == &mg_table_KRENH)
    return &krenh;
  if (&table == &mg_table_KRMID)
    return &krmid;
  if (&table == &mg_table_KRHIG)
    return &krhig;
  if (&table == &mg_table_KRBAS)
    return &krbas;
  if (&table == &mg_table_KRMEX)
    return &krmex;
  return nullptr;
}

// The word index of a family's table, or null for another table (or one
// too long for the index's entries).
static MgWordIndex *s_word_index(const MgTable &table) {
  if (table.count >= 0xFFFF)
    return nullptr;
  return s_family_index<MgWordIndex>(table);
}

// First pattern of the list that matches the word, or null. Bits above the
// family's word width take part in no mask, so they never decide.
const MgPattern *mgMatch(const MgTable &table, uint16_t word) {
  if (MgWordIndex *index = s_word_index(table))
    return index->match(word);
  return s_walk_match(table, word);
}

// First pattern that matches the word; a word of no type stops.
const MgPattern &mgDecode(const MgTable &table, uint16_t word) {
  const MgPattern *p = mgMatch(table, word);
  MG_ASSERT(p != nullptr);
  return *p;
}

// First pattern of a type in the table, or null: a walk of the list.
static const MgPattern *s_first_of_type(const MgTable &table, InstType type) {
  for (size_t i = 0; i < table.count; ++i)
    if (table.patterns[i].type == type)
      return &table.patterns[i];
  return nullptr;
}

namespace {

// Per instruction type the first pattern of that type in one family's
// table: the optimizer asks about operands of every instruction it looks
// at, many times per instruction, and a walk of the list each time costs
// more than the question.
struct MgTypeIndex {
  const MgPattern *first[MG_LAST_INST_TYPE + 1];
  explicit MgTypeIndex(const MgTable &table) {
    for (InstType type = 0; type <= MG_LAST_INST_TYPE; ++type)
      first[type] = s_first_of_type(table, type);
  }
};

} // namespace

// The type index of a family's table, or null for another table.
static const MgTypeIndex *s_type_index(const MgTable &table) { return s_family_index<MgTypeIndex>(table); }

// Pattern of a type in the family; a type the family lacks stops.
const MgPattern &mgPatternOf(const MgTable &table, InstType type) {
  const MgPattern *found = nullptr;
  if (const MgTypeIndex *index = s_type_index(table); index && type <= MG_LAST_INST_TYPE)
    found = index->first[type];
  else
    found = s_first_of_type(table, type);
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
