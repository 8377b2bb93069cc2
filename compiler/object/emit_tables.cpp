// The object writer's tables: the symbol entries, the sections with their
// relocations, and the references that wait for a symbol's index.
#include <algorithm>

#include "common/cerror.h"
#include "object/emit_internal.h"

// Symbols and their auxiliary entries share one table, so the index counts both: a symbol at 10
// with one auxiliary entry puts the next symbol at 12.
uint32_t emit_append_entry() {
  g_emit->symbols.push_back(syment{});
  return static_cast<uint32_t>(g_emit->symbols.size() - 1);
}

uint32_t emit_append_symbol(const std::string &name, uint32_t value, int16_t scnum, uint32_t type, uint8_t sclass,
                            uint8_t numaux) {
  uint32_t index = emit_append_entry();
  syment &entry = g_emit->symbols[index];
  coff_set_symbol_name(g_emit->file, &entry, name);
  entry.n_value = value;
  entry.n_scnum = scnum;
  entry.n_type = type & 0xFFFF;
  entry.n_sclass = sclass;
  // This only records the count. The caller must append that many auxiliary entries straight
  // after, before another symbol goes in.
  entry.n_numaux = numaux;
  return index;
}

// Position of the section named `name`, or -1.
static int64_t s_find_section(const char *name) {
  auto found = g_emit->section_at.find(name);
  return found != g_emit->section_at.end() ? static_cast<int64_t>(found->second) : -1;
}

size_t s_section(const char *name, int kind, bool shared, bool overlay, bool access, bool address_given,
                 uint32_t address) {
  KR_ASSERT(name != nullptr);
  KR_ASSERT(kind >= 1 && kind <= 6);
  // For a name already in the table, the flags and address passed in are ignored; the call then
  // only makes that section current for `kind`.
  int64_t found = s_find_section(name);
  if (found < 0) {
    emit_section_t section;
    section.name = name;
    section.kind = kind;
    section.has_address = address_given;
    section.fixed_address = address_given ? address : 0;
    section.address = section.fixed_address;
    coff_set_section_name(g_emit->file, &section.header, name);
    set_scn_flags(&section.header, kind, address_given, shared, overlay, access);
    section.header.s_paddr = section.fixed_address;
    g_emit->section_at.emplace(name, g_emit->sections.size());
    g_emit->sections.push_back(std::move(section));
    found = static_cast<int64_t>(g_emit->sections.size() - 1);
  }
  // Later variables or code of this kind go to this section until another call with the same kind
  // replaces it.
  g_emit->current[kind] = static_cast<int>(found);
  return static_cast<size_t>(found);
}

int64_t emit_data_section_size(const char *name) {
  int64_t found = s_find_section(name);
  if (found < 0 || g_emit->sections[found].kind == SCN_CODE)
    return -1;
  const emit_section_t &scn = g_emit->sections[found];
  // A section without bytes is measured by how far its running address has moved: from a fixed
  // address of 0x100 to 0x10A gives 10.
  return scn.bytes.empty() ? static_cast<int64_t>(scn.address - scn.fixed_address)
                           : static_cast<int64_t>(scn.bytes.size());
}

int16_t s_get_section_number(const char *name) {
  int64_t found = s_find_section(name);
  KR_ASSERT(found >= 0);
  // Section numbers in the object file start at 1, so position 0 becomes 1.
  return static_cast<int16_t>(found + 1);
}

void s_generate_relocation(size_t section, uint32_t symbol_index, int type, int32_t offset,
                           const symbol_t *symbol, bool pending) {
  emit_section_t &scn = g_emit->sections[section];
  reloc entry{};
  // The relocation applies to the next item written, so it must be made before the word or byte is
  // added. Code is counted in two-byte words: after three words the address is 6.
  entry.r_vaddr = scn.kind == 1 ? static_cast<uint32_t>(2 * scn.words.size())
                                : static_cast<uint32_t>(scn.bytes.size());
  entry.r_symndx = symbol_index;
  entry.r_offset = static_cast<int16_t>(offset);
  entry.r_type = static_cast<uint16_t>(type);
  if (pending) {
    // This has to come before the symbol enters `waiting`, because s_add_reference returns early
    // for a symbol found there and would not list it.
    s_add_reference(symbol);
    // Each waiting symbol has one slot, shared by its pending relocations; emplace leaves an
    // existing slot as it is.
    auto slot = g_emit->waiting.emplace(symbol, static_cast<uint32_t>(g_emit->slot_index.size()));
    if (slot.second)
      g_emit->slot_index.push_back(EMIT_NO_INDEX);
    // While `pending` is true, this field holds a slot number in `slot_index`, not a symbol index.
    entry.r_symndx = slot.first->second;
  }
  scn.relocs.push_back(entry);
  scn.pending.push_back(pending);
}

void s_add_reference(const symbol_t *symbol) {
  if (g_emit->waiting.count(symbol))
    return;
#if KR_TRADITIONAL_MODE
  if (g_emit->waiting_calls.count(symbol))
    return;
#endif
  // The position lets s_populate_external_references tell the live entry of a symbol from one that
  // was dropped.
  g_emit->reference_at[symbol] = g_emit->references.size();
  g_emit->references.push_back(symbol);
}

void emit_relocate_against(size_t section, const symbol_t *symbol, int type, int32_t offset) {
  if (symbol == nullptr) {
    post_error(MSG_INTERNAL, "attempting relocation on NULL symbol");
    return;
  }
  auto known = g_emit->index.find(symbol);
  if (known != g_emit->index.end())
    s_generate_relocation(section, known->second, type, offset, symbol, false);
  else
    s_generate_relocation(section, 0, type, offset, symbol, true);
}

void s_patch_references(const symbol_t *symbol, uint32_t index) {
  bool had_entry = false;
  auto waiting = g_emit->waiting.find(symbol);
  if (waiting != g_emit->waiting.end()) {
    // One store serves all the relocations that share the slot, so the sections need not be
    // searched.
    g_emit->slot_index[waiting->second] = index;
    g_emit->waiting.erase(waiting);
    had_entry = true;
  }
#if KR_TRADITIONAL_MODE
  auto calls = g_emit->waiting_calls.find(symbol);
  if (calls != g_emit->waiting_calls.end()) {
    for (uint32_t aux : calls->second) {
      aux_fcn_calls entry = coff_aux_get<aux_fcn_calls>(g_emit->symbols[aux]);
      entry.x_calleendx = index;
      coff_aux_put(g_emit->symbols[aux], entry);
    }
    g_emit->waiting_calls.erase(calls);
    had_entry = true;
  }
#endif
  if (had_entry)
    g_emit->reference_at.erase(symbol); // its entry no longer counts
}

void emit_define_index(const symbol_t *symbol, uint32_t index) {
  // Relocations made earlier are resolved through their slot; those made after the next line find
  // the index directly in emit_relocate_against.
  s_patch_references(symbol, index);
  g_emit->index[symbol] = index;
}

uint32_t emit_index_of(const void *record) {
  KR_ASSERT(record != nullptr);
  auto found = g_emit->index.find(record);
  KR_ASSERT(found != g_emit->index.end());
  return found->second;
}
