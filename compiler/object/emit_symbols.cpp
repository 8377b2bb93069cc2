// The object writer's symbols of pass 1: source files, variables with their
// data, functions and blocks; and the external references at the end.
#include <cstdlib>
#include <cstring>

#include "common/cerror.h"
#include "common/position.h"
#include "object/emit_internal.h"
#include "symbols/initializer.h"
#include "translate/llbuild.h"

void emit_source_file(const char *path, int flag) {
  KR_ASSERT(path != nullptr);
  uint32_t count = static_cast<uint32_t>(g_emit->symbols.size());
  if (g_emit->last_file >= 0) {
    emit_append_symbol(".eof", 0, N_DEBUG, 0, C_FILEEND, 0);
    count = static_cast<uint32_t>(g_emit->symbols.size());
    g_emit->symbols[g_emit->last_file].n_value = count;
  } else {
    g_emit->source_file_index = count;
  }
  g_emit->entered_files.emplace(path, count);
  uint32_t file = emit_append_symbol(".file", 0, N_DEBUG, 0, C_FILE, 1);
  aux_file aux{};
  aux.x_offset = coff_add_string(g_emit->file, path);
  aux.x_incline = 0;
  aux.x_flags = static_cast<uint8_t>(flag);
  coff_aux_put(g_emit->symbols[emit_append_entry()], aux);
  g_emit->last_file = file;
}

// The section a checked variable is placed in: initialised or uninitialised data.
static int s_checked_section(const symbol_t *sym) {
  return g_emit->current[sym->data.var.init ? SCN_IDATA : SCN_UDATA];
}

void emit_check_variable(const symbol_t *sym) {
  const type_t *type = sym->data.var.type;
  if (type == nullptr || type->location != RAM_LOC || sym->data.var.sclass == EXTERN_SCLASS ||
      sym->data.var.sclass == AUTO || sym->is_temp)
    return;
  int section = s_checked_section(sym);
  if (section < 0)
    return;
  const emit_section_t &scn = g_emit->sections[section];
  pos_scope at(sym->file, sym->line);
  if (sym->data.var.sclass != OVERLAY_SCLASS && (sym->locate_flags & LOCATE_SECTION) && sym->section_name &&
      scn.name != sym->section_name)
    post_error(MSG_CONFLICTING_SECTIONS, sym->name, sym->section_name, scn.name.c_str());
  if (isScnAccess(&scn.header)) {
    if (type->range != NEAR_RANGE)
      post_error(MSG_NON_NEAR_IN_ACCESS_SECTION, sym->name, scn.name.c_str());
  } else if (type->range != FAR_RANGE) {
    post_error(MSG_NEAR_SYMBOL_OUTSIDE_ACCESS_SECTION);
  }
}

// True when the variable is defined in this module (with or without an
// initializer).
static bool s_is_defined(const symbol_t *sym) {
  return (sym->decl_flags & (DECL_DEFINED_INIT | DECL_DEFINED_NO_INIT)) != 0;
}

// True when the variable record gets a symbol of its own in pass 1. The
// traditional build writes a parameter alias only together with its
// parameter. A parameter of a prototype is never written, also when it is
// auto: it names no storage (written, it would stand beside the defined
// function's parameter of the same name at a frame offset of 0).
static bool s_is_written(const symbol_t *sym) {
  const type_t *type = sym->data.var.type;
  uint32_t sclass = sym->data.var.sclass;
#if KR_TRADITIONAL_MODE
  if (sym->alias_flags & SYM_IS_ALIAS)
    return false;
#endif
  if (type && type->type == FUNCTION_TYPE)
    return false;
  if (sclass != STATIC_SCLASS && sclass != OVERLAY_SCLASS && sclass != AUTO && !s_is_defined(sym))
    return false;
  if (sym->enum_flags & ENUM_CONSTANT)
    return false;
  return (sym->decl_flags & DECL_PROTOTYPE_PARAM) == 0;
}

// The section a variable is placed in (-1 for an automatic variable).
static int s_variable_section(const symbol_t *sym) {
  const type_t *type = sym->data.var.type;
  int section;
  if (sym->data.var.sclass == AUTO)
    return -1;
  if (type->location == ROM_LOC)
    section = g_emit->current[SCN_ROMDATA];
  else if (sym->data.var.sclass == OVERLAY_SCLASS)
    section = g_emit->current[5];
  else if (sym->data.var.init)
    section = g_emit->current[SCN_IDATA];
  else if (sym->is_temp)
    section = g_emit->current[SCN_TMPDATA];
  else
    section = g_emit->current[SCN_UDATA];
  KR_ASSERT(section >= 0);
  return section;
}

// Relocation type of one byte of an address in initialised data.
static int s_address_byte_reloct(uint32_t byte) {
  switch (byte) {
  case 0:
    return RELOCT_LOW;
  case 1:
    return RELOCT_HIGH;
  case 2:
    return RELOCT_UPPER;
  default:
    KR_ASSERT(!"address byte out of range");
    return 0;
  }
}

// Writes the symbol of a variable (and its data) unless it has one; a
// parameter alias takes no room, so that its parameter, written next, gets
// the same section and value.
static void s_write_variable(const symbol_t *sym) {
  if (g_emit->index.count(sym))
    return;
  const type_t *type = sym->data.var.type;
  KR_ASSERT(type != nullptr);
  s_process_tag_type(type);
  int section = s_variable_section(sym);
#if KR_TRADITIONAL_MODE
  uint32_t size = (sym->alias_flags & SYM_IS_ALIAS) ? 0 : ll_sizeof_type(type);
#else
  uint32_t size = ll_sizeof_type(type);
#endif
  uint32_t index = static_cast<uint32_t>(g_emit->symbols.size());
  emit_define_index(sym, index);
  bool is_auto = sym->data.var.sclass == AUTO;
  uint32_t value = is_auto ? static_cast<uint32_t>(sym->data.var.offset) : g_emit->sections[section].address;
  int16_t scnum = is_auto ? static_cast<int16_t>(N_ABS) : static_cast<int16_t>(section + 1);
  emit_append_symbol(sym->name, value, scnum, s_convert_type(type), s_convert_storage_class(sym), 0);
  s_add_aux_arr_or_sue_var(type, index);
  if (is_auto)
    return;
  emit_section_t &scn = g_emit->sections[section];
  if (sym->data.var.init) {
    // The section's bytes are looked up again only after a relocation,
    // which may add to the sections.
    std::vector<uint8_t> *bytes = &scn.bytes;
    for (const initializer_t *item = sym->data.var.init; item; item = item->next) {
      if (item->type == VALUE_INITIALIZER) {
        bytes->push_back(item->data.value);
      } else if (item->type == BYTES_INITIALIZER) {
        bytes->insert(bytes->end(), item->data.bytes.text, item->data.bytes.text + item->data.bytes.count);
      } else {
        KR_ASSERT(item->type == ADDRESS_INITIALIZER);
        emit_relocate_against(static_cast<size_t>(section), item->data.address.sym,
                              s_address_byte_reloct(item->data.address.byte), item->data.address.offset);
        bytes = &g_emit->sections[section].bytes;
        bytes->push_back(0);
      }
    }
  } else if (type->location == ROM_LOC) {
    scn.bytes.insert(scn.bytes.end(), size, 0);
  }
  if (type->location == ROM_LOC)
    KR_ASSERT(g_emit->inst_set == _KRENH);
  g_emit->sections[section].address += size;
}

void s_variable(const symbol_t *sym) {
  if (!s_is_written(sym))
    return;
#if KR_TRADITIONAL_MODE
  if (sym->alias)
    s_write_variable(sym->alias);
#endif
  s_write_variable(sym);
}

void s_function_begin(const symbol_t *record) {
  const symbol_t *function = record->function;
  KR_ASSERT(function != nullptr);
  if (g_emit->index.count(function))
    post_error(MSG_FUNCTION_MULTIPLY_DEFINED, function->name);
  const type_t *type = function->data.var.type;
  s_process_tag_type(type);
  int16_t act_rec = 0;
  if (function->has_overlay_locals) {
    char *name = sym_make_act_rec_scn_name(function->name);
    size_t section = s_section(name, 5, false, false, false, false, 0);
    act_rec = static_cast<int16_t>(section + 1);
    std::free(name);
  }
  uint32_t tag_index = emit_last_tag_index(type);
  uint32_t index = static_cast<uint32_t>(g_emit->symbols.size());
  emit_define_index(function, index);
  emit_append_symbol(function->name, 0, 0, s_convert_type(type), s_convert_storage_class(function), 1);
  aux_fcn fcn{};
  fcn.x_tagndx = tag_index;
  fcn.x_actscnum = act_rec;
  coff_aux_put(g_emit->symbols[emit_append_entry()], fcn);
#if KR_TRADITIONAL_MODE
  emit_add_call_entries(function, index);
#endif

  uint32_t bf = emit_append_symbol(".bf", 0, 0, 0, C_FCN, 1);
  g_emit->index[record] = bf;
  aux_bobf bobf{};
  bobf.x_lnno = static_cast<uint16_t>(record->line);
  uint32_t aux = emit_append_entry();
  coff_aux_put(g_emit->symbols[aux], bobf);
  if (g_emit->prev_bf_aux >= 0) {
    syment &previous = g_emit->symbols[g_emit->prev_bf_aux];
    aux_bobf prev = coff_aux_get<aux_bobf>(previous);
    prev.x_endndx = bf;
    coff_aux_put(previous, prev);
  }
  g_emit->prev_bf_aux = aux;
}

void s_function_end(const symbol_t *record) {
  uint32_t ef = emit_append_symbol(".ef", 0, 0, 0, C_FCN, 1);
  g_emit->index[record] = ef;
  aux_eobf eobf{};
  eobf.x_lnno = static_cast<uint16_t>(record->line);
  coff_aux_put(g_emit->symbols[emit_append_entry()], eobf);
}

// Section number and running address of the current code section (0, 0 when none).
static void s_code_position(int16_t &scnum, uint32_t &address) {
  int code = g_emit->current[SCN_CODE];
  scnum = code >= 0 ? static_cast<int16_t>(code + 1) : 0;
  address = code >= 0 ? g_emit->sections[code].address : 0;
}

void s_block_begin(const symbol_t *record) {
  int16_t scnum;
  uint32_t address;
  s_code_position(scnum, address);
  uint32_t bb = emit_append_symbol(".bb", address, scnum, 0, C_BLOCK, 1);
  g_emit->index[record] = bb;
  aux_bobf bobf{};
  bobf.x_srcndx = g_emit->source_file_index;
  bobf.x_lnno = static_cast<uint16_t>(record->line);
  uint32_t aux = emit_append_entry();
  coff_aux_put(g_emit->symbols[aux], bobf);
  g_emit->open_blocks.push_back(aux);
}

void s_block_end(const symbol_t *record) {
  int16_t scnum;
  uint32_t address;
  s_code_position(scnum, address);
  uint32_t eb = emit_append_symbol(".eb", address, scnum, 0, C_BLOCK, 1);
  g_emit->index[record] = eb;
  aux_eobf eobf{};
  eobf.x_srcndx = g_emit->source_file_index;
  eobf.x_lnno = static_cast<uint16_t>(record->line);
  coff_aux_put(g_emit->symbols[emit_append_entry()], eobf);
  KR_ASSERT(!g_emit->open_blocks.empty());
  syment &open = g_emit->symbols[g_emit->open_blocks.back()];
  aux_bobf bobf = coff_aux_get<aux_bobf>(open);
  bobf.x_endndx = eb + 1;
  coff_aux_put(open, bobf);
  g_emit->open_blocks.pop_back();
}

void s_populate_external_references() {
  // Appending a symbol patches its relocations and takes it off the list;
  // the entries of symbols given their index before are passed over.
  for (size_t entry = 0; entry < g_emit->references.size(); entry++) {
    const symbol_t *sym = g_emit->references[entry];
    auto live = g_emit->reference_at.find(sym);
    if (live == g_emit->reference_at.end() || live->second != entry)
      continue;
    bool label = sym->type == SYM_LABEL;
    if (!label &&
        (sym->data.var.sclass == STATIC_SCLASS || sym->data.var.sclass == OVERLAY_SCLASS || s_is_defined(sym))) {
      pos_scope at(sym->file, sym->line);
      post_error(MSG_EXTERN_DEFINITION_UNSUPPORTED, sym->name);
    }
    uint32_t type = label || sym->data.var.type == nullptr ? 0 : s_convert_type(sym->data.var.type);
    uint32_t index = emit_append_symbol(sym->name, 0, N_UNDEF, type, s_convert_storage_class(sym), 0);
    emit_define_index(sym, index);
  }
}
