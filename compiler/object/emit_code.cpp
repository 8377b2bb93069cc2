// The object writer's code sections: instruction words with their
// relocations, line numbers and stack-usage records, label symbols, the
// addresses of functions and blocks, and the file's section array.
#include <cstdio>
#include <cstring>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "object/emit_internal.h"
#include "object/stkusage.h"
#include "platform/platform.h"
#include "symbols/builtin.h"

// Symbol-table index recorded for a symbol or master record; internal error
// when there is none.
static uint32_t s_index_of(const void *record) {
  KR_ASSERT(record != nullptr);
  auto found = g_emit->index.find(record);
  KR_ASSERT(found != g_emit->index.end());
  return found->second;
}

// Defines a label symbol at the section's running address.
static void s_add_label_to_symbol_table(size_t section, const symbol_t *label) {
  KR_ASSERT(label != nullptr);
  const emit_section_t &scn = g_emit->sections[section];
  uint32_t index = s_append_symbol(label->name, scn.address, static_cast<int16_t>(section + 1), 0,
                                   C_LABEL, 0);
  s_define_index(label, index);
}

// Relocation of a stack-usage record against `callee` (waiting for its index).
static void s_stack_record(size_t section, const symbol_t *callee, int type, int32_t value) {
  if (callee == nullptr && type == RELOCT_STACK_USAGE)
    s_generate_relocation(section, 0, type, value, nullptr, false);
  else
    s_relocate_against(section, callee, type, value);
}

// The stack-usage record that a transfer to a procedure of abstraction
// takes, by opcode: 0 for none.
static int s_procedure_record_type(int32_t opcode) {
  switch (opcode) {
  case RCALL:
  case CALL:
    return RELOCT_STACK_USAGE;
  case GOTO:
    return RELOCT_STACK_TAILJUMP;
  default:
    return 0;
  }
}

// The stack-usage records of one instruction (only with "-sa").
static void s_stack_usage(size_t section, const ocode *oc) {
  const inst *ins = oc->data.inst.ins;
  auto found = g_emit->stack_entries.find(oc->id);
  if (found != g_emit->stack_entries.end()) {
    const stk_adj_entry *entry = found->second;
    switch (entry->kind) {
    case STK_ADJUST:
      s_generate_relocation(section, 0, RELOCT_STACK_USAGE, entry->value, nullptr, false);
      break;
    case STK_CALL:
      if (ins->stk_analysis)
        post_error(2107);
      else
        s_stack_record(section, entry->symbol, RELOCT_STACK_USAGE, entry->value);
      break;
    case STK_TAILJUMP:
      s_stack_record(section, entry->symbol, RELOCT_STACK_TAILJUMP, entry->value);
      break;
    default:
      KR_ASSERT(!"stack-usage entry of unknown kind");
    }
  }
  // Calls of the procedures that abstraction made have no entry of their
  // own: an RCALL or a CALL records the call, and a GOTO that the
  // post-peephole step made of a CALL and RETURN the tail jump.
  int type = s_procedure_record_type(ins->opcode);
  if (type != 0 && ins->operand[0].type == SYMBOL_OP) {
    const symbol_t *callee = ins->operand[0].data.symbol.sym;
    if (callee && callee->name && std::strncmp(callee->name, "__pa_", 5) == 0)
      s_generate_relocation(section, s_index_of(callee), type, 0, callee, false);
  }
}

// Appends the line-number entry of an instruction with a source line.
static void s_line_number(emit_section_t &scn, const ocode *oc) {
  if (oc->line == 0)
    return;
  KR_ASSERT(oc->file != nullptr);
  // Elements name their file as the line markers spelled it; the .file
  // symbols are keyed by the full path, as the master list makes them.
  auto known = g_emit->file_index.find(oc->file);
  if (known == g_emit->file_index.end()) {
    auto file = g_emit->entered_files.find(plat_full_path(oc->file));
    KR_ASSERT(file != g_emit->entered_files.end());
    known = g_emit->file_index.emplace(oc->file, file->second).first;
  }
  coff_lineno line{};
  line.l_srcndx = known->second;
  line.l_lnno = static_cast<uint16_t>(oc->line);
  line.l_paddr = scn.address;
  line.l_flags = 0;
  line.l_fcnndx = g_emit->current_function;
  scn.lines.push_back(line);
}

// Encodes one instruction element into the section.
static void s_instruction(size_t section, const ocode *oc) {
  const inst *ins = oc->data.inst.ins;
  KR_ASSERT(ins != nullptr);
  if (stk_analysis_flag)
    s_stack_usage(section, oc);
  s_line_number(g_emit->sections[section], oc);
  KR_ASSERT(ins->opcode != static_cast<int32_t>(BANKSEL));
  uint16_t word = 0;
  InstSet set = g_emit->inst_set;
  setInstType(&word, static_cast<InstType>(ins->opcode), set);
  for (int i = 0; i < 3; i++) {
    const inst_operand &op = ins->operand[i];
    if (op.type == SYMBOL_OP) {
      if (op.reloct != -1)
        s_relocate_against(section, op.data.symbol.sym, op.reloct, op.offset);
    } else if (op.type == LITERAL_OP) {
      unsigned value = static_cast<uint32_t>(op.data.literal) & 0xFFFFu;
      if (i == 0)
        setOperandOne(&word, value, set);
      else if (i == 1)
        setOperandTwo(&word, value, set);
      else
        setOperandThree(&word, value, set);
    }
  }
  emit_section_t &scn = g_emit->sections[section];
  scn.words.push_back(word);
  scn.address += 2;
}

void s_write_code_section(size_t section, ocode *list) {
  int printed = 0;
  g_emit->current_function = 0;
  for (ocode *oc = list; oc; oc = oc->next) {
    if (emit_assembly_flag) {
      std::printf("%4d", printed);
      printed += printOcode(oc, 1);
    }
    emit_section_t &scn = g_emit->sections[section];
    int16_t scnum = static_cast<int16_t>(section + 1);
    switch (oc->type) {
    case OC_LABEL:
      KR_ASSERT(oc->data.label.used_in_relocation);
      s_add_label_to_symbol_table(section, oc->data.label.sym);
      break;
    case OC_BFUNCT: {
      const symbol_t *function = oc->data.funct.sym;
      KR_ASSERT(function != nullptr);
      uint32_t index = s_index_of(function);
      uint32_t bf = s_index_of(function->bf);
      for (uint32_t entry : {index, bf}) {
        g_emit->symbols[entry].n_value = scn.address;
        g_emit->symbols[entry].n_scnum = scnum;
      }
      g_emit->current_function = index;
      break;
    }
    case OC_EFUNCT: {
      const symbol_t *function = oc->data.funct.sym;
      KR_ASSERT(function != nullptr);
      uint32_t ef = s_index_of(function->ef);
      g_emit->symbols[ef].n_value = scn.address - 2;
      g_emit->symbols[ef].n_scnum = scnum;
      break;
    }
    case OC_INST:
      if (symbol_t *label = getBuiltinEnumLabelSymbol(oc->line, oc->file)) {
        s_add_label_to_symbol_table(section, label);
        removeEnumLabelInfo(oc->line, oc->file);
      }
      s_instruction(section, oc);
      break;
    default: // markers left in an unoptimised section produce nothing
      break;
    }
  }
  if (emit_assembly_flag)
    std::fflush(stdout);
}

void s_block_function(const symbol_t *bf_record) {
  uint32_t index = s_index_of(bf_record->function);
  g_emit->block_function = index;
  int16_t scnum = g_emit->symbols[index].n_scnum;
  g_emit->block_section = scnum > 0 ? scnum - 1 : -1;
}

void s_block_values(const symbol_t *record, bool begin) {
  uint32_t entry = s_index_of(record);
  syment &sym = g_emit->symbols[entry];
  const std::vector<coff_lineno> *lines =
      g_emit->block_section >= 0 ? &g_emit->sections[g_emit->block_section].lines : nullptr;
  if (begin) {
    g_emit->open_bb_symbols.push_back(entry);
    if (lines)
      for (const coff_lineno &line : *lines)
        if (line.l_fcnndx == g_emit->block_function && line.l_lnno >= record->line) {
          sym.n_value = line.l_paddr;
          break;
        }
    return;
  }
  uint32_t value = 0;
  if (lines)
    for (const coff_lineno &line : *lines)
      if (line.l_fcnndx == g_emit->block_function && line.l_lnno <= record->line && line.l_paddr > value)
        value = line.l_paddr;
  sym.n_value = value;
  KR_ASSERT(!g_emit->open_bb_symbols.empty());
  syment &open = g_emit->symbols[g_emit->open_bb_symbols.back()];
  g_emit->open_bb_symbols.pop_back();
  if (value < open.n_value) {
    open.n_value = 0;
    sym.n_value = 0;
  }
}

void s_make_sections() {
  coff_file_t *file = g_emit->file;
  file->sections.clear();
  file->sections.resize(g_emit->sections.size());
  file->file_header.f_nscns = static_cast<uint16_t>(g_emit->sections.size());
  for (size_t i = 0; i < g_emit->sections.size(); i++) {
    const emit_section_t &scn = g_emit->sections[i];
    coff_section_t &out = file->sections[i];
    out.header = scn.header;
    out.header.s_size = 0;
    if (scn.relocs.size() > 0xFFFF) {
      post_error(1071, scn.name.c_str());
    } else {
      out.relocs = scn.relocs;
      out.header.s_nreloc = static_cast<uint16_t>(scn.relocs.size());
    }
    if (scn.lines.size() > 0xFFFF) {
      post_error(1070, scn.name.c_str());
    } else {
      out.lines = scn.lines;
      out.header.s_nlnno = static_cast<uint16_t>(scn.lines.size());
    }
    out.header.s_paddr = scn.fixed_address;
    coff_scn_kind kind = getScnType(&out.header);
    if (kind == COFF_SCN_UDATA || kind == COFF_SCN_ACTREC) {
      out.header.s_size = scn.address - scn.fixed_address;
    } else if (kind == COFF_SCN_CODE && !scn.words.empty()) {
      out.header.s_size = static_cast<uint32_t>(2 * scn.words.size());
      out.data.resize(out.header.s_size);
      for (size_t w = 0; w < scn.words.size(); w++)
        coff_put16(&out.data[2 * w], scn.words[w]);
    } else if (kind != COFF_SCN_CODE && !scn.bytes.empty()) {
      out.header.s_size = static_cast<uint32_t>(scn.bytes.size());
      out.data = scn.bytes;
    }
  }
}
