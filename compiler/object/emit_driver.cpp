// The object writer's driver: its state, the sections, the waiting
// relocations, the two passes over the master symbol list and the writing
// of the file.
#include <algorithm>
#include <cstring>

#include "common/cerror.h"
#include "options/options.h"
#include "driver/driver.h"
#include "object/emitter.h"
#include "object/emit_internal.h"
#include "target/target.h"

emit_state_t *g_emit = nullptr;

uint32_t emit_append_entry() {
  g_emit->symbols.push_back(syment{});
  return static_cast<uint32_t>(g_emit->symbols.size() - 1);
}

uint32_t emit_append_symbol(const std::string &name, uint32_t value, int16_t scnum, uint32_t type,
                         uint8_t sclass, uint8_t numaux) {
  uint32_t index = emit_append_entry();
  syment &entry = g_emit->symbols[index];
  coff_set_symbol_name(g_emit->file, &entry, name);
  entry.n_value = value;
  entry.n_scnum = scnum;
  entry.n_type = type & 0xFFFF;
  entry.n_sclass = sclass;
  entry.n_numaux = numaux;
  return index;
}

// Position of the section named `name`, or -1.
static int64_t s_find_section(const char *name) {
  for (size_t i = 0; i < g_emit->sections.size(); i++)
    if (g_emit->sections[i].name == name)
      return static_cast<int64_t>(i);
  return -1;
}

size_t s_section(const char *name, int kind, bool shared, bool overlay, bool access,
                 bool address_given, uint32_t address) {
  KR_ASSERT(name != nullptr);
  KR_ASSERT(kind >= 1 && kind <= 6);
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
    g_emit->sections.push_back(std::move(section));
    found = static_cast<int64_t>(g_emit->sections.size() - 1);
  }
  g_emit->current[kind] = static_cast<int>(found);
  return static_cast<size_t>(found);
}

int64_t emit_data_section_size(const char *name) {
  int64_t found = s_find_section(name);
  if (found < 0 || g_emit->sections[found].kind == SCN_CODE)
    return -1;
  const emit_section_t &scn = g_emit->sections[found];
  return scn.bytes.empty() ? static_cast<int64_t>(scn.address - scn.fixed_address)
                           : static_cast<int64_t>(scn.bytes.size());
}

int16_t s_get_section_number(const char *name) {
  int64_t found = s_find_section(name);
  KR_ASSERT(found >= 0);
  return static_cast<int16_t>(found + 1);
}

void s_generate_relocation(size_t section, uint32_t symbol_index, int type, int32_t offset,
                           const symbol_t *symbol, bool pending) {
  emit_section_t &scn = g_emit->sections[section];
  reloc entry{};
  entry.r_vaddr = scn.kind == 1 ? static_cast<uint32_t>(2 * scn.words.size())
                                : static_cast<uint32_t>(scn.bytes.size());
  entry.r_symndx = symbol_index;
  entry.r_offset = static_cast<int16_t>(offset);
  entry.r_type = static_cast<uint16_t>(type);
  scn.relocs.push_back(entry);
  if (pending) {
    s_add_reference(symbol);
    g_emit->waiting[symbol].push_back({section, scn.relocs.size() - 1});
  }
}

void s_add_reference(const symbol_t *symbol) {
  if (g_emit->waiting.count(symbol))
    return;
#if KR_TRADITIONAL_MODE
  if (g_emit->waiting_calls.count(symbol))
    return;
#endif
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
    for (const emit_waiting_t &w : waiting->second)
      g_emit->sections[w.section].relocs[w.reloc].r_symndx = index;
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
  if (!had_entry)
    return;
  auto &refs = g_emit->references;
  refs.erase(std::remove(refs.begin(), refs.end(), symbol), refs.end());
}

void emit_define_index(const symbol_t *symbol, uint32_t index) {
  s_patch_references(symbol, index);
  g_emit->index[symbol] = index;
}

// Sets up the file, the part and the optional header.
static void s_init(const char *path) {
  g_emit->file = coff_create();
  if (g_emit->file == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  g_emit->file->path = path;
  const tgt_part &target = tgt_current();
  g_emit->part = target.id;
  opthdr &opt = g_emit->file->opt_header;
  g_emit->inst_set = target.inst_set;
  opt.proc_type = target.proc_type;
  opt.rom_width_bits = target.rom_width;
  opt.ram_width_bits = target.ram_width;
  opt.proc_type &= 0xFFFF;
  opt.rom_width_bits &= 0xFFFF;
  opt.ram_width_bits &= 0xFFFF;
  opt.magic = 0;
  opt.vstamp = COFF_VSTAMP;
  g_emit->file->file_header.f_flags = opt_current().generic_processor_flag ? FH_GENERIC : 0;
#if KR_EXTENDED_MODE
  // Only the extended build's objects use the extended instruction set.
  g_emit->file->file_header.f_flags |= FH_EXTENDED;
  if (opt_current().stk_analysis_flag)
    emit_collect_stack_entries();
#endif
}

// Pass 1: the symbols of the master list in order.
static void s_pass1() {
  for (auto *slot = static_cast<symbol_t **>(list_first(master_symbol_list)); slot;
       slot = static_cast<symbol_t **>(list_next(slot))) {
    const symbol_t *record = *slot;
    switch (record->type) {
    case VARIABLE:
      emit_check_variable(record);
      s_variable(record);
      break;
    case SYM_BF:
      s_function_begin(record);
      break;
    case SYM_EF:
      s_function_end(record);
      break;
    case SYM_FILE:
      emit_source_file(record->name, record->file_change);
      break;
    case SYM_BB:
      s_block_begin(record);
      break;
    case SYM_EB:
      s_block_end(record);
      break;
    case SYM_SECTION: {
      const section_t *scn = record->section;
      KR_ASSERT(scn != nullptr);
      s_section(scn->name, static_cast<int>(scn->kind), scn->attributes & SCN_SHARE,
                scn->attributes & SCN_OVERLAY, scn->attributes & SCN_ACCESS,
                scn->attributes & SCN_ABSOLUTE, scn->address);
      break;
    }
    default: // labels never stand in the master list
      KR_ASSERT(!"unexpected master record");
    }
  }
  // Files named by line markers that made no master record of their own.
  if (dependent_file_list)
    for (auto *slot = static_cast<char **>(list_first(dependent_file_list)); slot;
         slot = static_cast<char **>(list_next(slot)))
      if (g_emit->entered_files.find(*slot) == g_emit->entered_files.end())
        emit_source_file(*slot, 1);
  if (g_emit->last_file >= 0)
    emit_append_symbol(".eof", 0, N_DEBUG, 0, C_FILEEND, 0);
}

// Pass 2: the code sections, the checks of the functions and the block values.
static void s_pass2() {
  for (auto *slot = static_cast<symbol_t **>(list_first(master_symbol_list)); slot;
       slot = static_cast<symbol_t **>(list_next(slot))) {
    const symbol_t *record = *slot;
    switch (record->type) {
    case SYM_BF:
      KR_ASSERT(record->function != nullptr);
      KR_ASSERT(g_emit->index.count(record) && record->function->ef &&
                g_emit->index.count(record->function->ef));
      emit_block_function(record);
      break;
    case SYM_BB:
      emit_block_values(record, true);
      break;
    case SYM_EB:
      emit_block_values(record, false);
      break;
    case SYM_SECTION: {
      section_t *scn = record->section;
      if (scn->kind != SCN_CODE)
        break;
      size_t section = s_section(scn->name, SCN_CODE, scn->attributes & SCN_SHARE,
                                 scn->attributes & SCN_OVERLAY, scn->attributes & SCN_ACCESS,
                                 scn->attributes & SCN_ABSOLUTE, scn->address);
      emit_write_code_section(section, scn->code);
      break;
    }
    default:
      break;
    }
  }
}

// Completes the file and writes it; false when it could not be written.
static bool s_write() {
  s_populate_external_references();
  coff_file_t *file = g_emit->file;
  file->symbols = g_emit->symbols;
  file->file_header.f_nsyms = static_cast<uint32_t>(file->symbols.size());
  if (file->string_table.size() < 4) {
    file->string_table.assign(4, 0);
    coff_put32(file->string_table.data(), 4);
  }
  // A section that lost its relocations or line numbers (1070, 1071) would
  // make a wrong object: none is written.
  uint32_t errors = get_error_count();
  s_make_sections();
  if (get_error_count() != errors)
    return false;
  coff_preWrite(file);
  return coff_write(file) != 0;
}

bool emit_write_object_file(const char *path) {
  if (path == nullptr)
    return false;
  emit_state_t state;
  g_emit = &state;
  bool written = false;
  try {
    s_init(path);
    s_pass1();
    s_pass2();
    if (get_error_count() == 0)
      written = s_write();
  } catch (...) {
    coff_free(state.file);
    g_emit = nullptr;
    throw;
  }
  coff_free(state.file);
  g_emit = nullptr;
  return written;
}
