// The object writer's driver: its state, the two passes over the master
// symbol list and the writing of the file.
#include <cstring>
#include <utility>
#include <vector>

#include "common/cerror.h"
#include "options/options.h"
#include "object/emitter.h"
#include "object/emit_internal.h"
#include "target/target.h"

emit_state_t *g_emit = nullptr;

// Sets up the file, the part and the optional header.
static void s_init(const char *path) {
  g_emit->file = coff_create();
  if (g_emit->file == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  g_emit->file->path = path;
  const tgt_part &target = *g_emit->target;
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
  g_emit->file->file_header.f_flags = g_emit->options->generic_processor_flag ? FH_GENERIC : 0;
#if KR_EXTENDED_MODE
  // Only the extended build's objects use the extended instruction set.
  g_emit->file->file_header.f_flags |= FH_EXTENDED;
  if (g_emit->options->stk_analysis_flag)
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
                scn->attributes & SCN_OVERLAY, scn->attributes & SCN_ACCESS, scn->attributes & SCN_ABSOLUTE,
                scn->address);
      break;
    }
    default: // labels never stand in the master list
      KR_ASSERT(!"unexpected master record");
    }
  }
  // Files named by line markers that made no master record of their own.
  if (g_emit->dependent_files)
    for (auto *slot = static_cast<char **>(list_first(g_emit->dependent_files)); slot;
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
      KR_ASSERT(g_emit->index.count(record) && record->function->ef && g_emit->index.count(record->function->ef));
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
      size_t section = s_section(scn->name, SCN_CODE, scn->attributes & SCN_SHARE, scn->attributes & SCN_OVERLAY,
                                 scn->attributes & SCN_ACCESS, scn->attributes & SCN_ABSOLUTE, scn->address);
      emit_write_code_section(section, scn->code);
      break;
    }
    default:
      break;
    }
  }
  // The block values are all given: their index of the line entries goes.
  std::vector<emit_state_t::line_positions_t>().swap(g_emit->line_positions);
  std::vector<uint32_t>().swap(g_emit->lines_sorted);
  std::vector<uint32_t>().swap(g_emit->lines_first_after);
  std::vector<uint32_t>().swap(g_emit->lines_highest);
}

// Completes the file and writes it; false when it could not be written.
static bool s_write() {
  s_populate_external_references();
  coff_file_t *file = g_emit->file;
  file->symbols = std::move(g_emit->symbols);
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

bool emit_write_object_file(const char *path, const kr_options &options, const tgt_part &target,
                            const gen_output &code, list_t *dependent_files) {
  if (path == nullptr)
    return false;
  emit_state_t state;
  state.options = &options;
  state.target = &target;
  state.code = &code;
  state.dependent_files = dependent_files;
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
