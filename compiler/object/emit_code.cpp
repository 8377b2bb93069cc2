// The object writer's code sections: instruction words with their
// relocations, line numbers and (in the extended build) stack-usage
// records, label symbols, the addresses of functions and blocks, and the
// file's section array.
#include <cstdio>
#include <cstring>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "options/options.h"
#include "object/emit_internal.h"
#include "platform/platform.h"
#include "symbols/builtin.h"

// Defines a label symbol at the section's running address.
static void s_add_label_to_symbol_table(size_t section, const symbol_t *label) {
  KR_ASSERT(label != nullptr);
  const emit_section_t &scn = g_emit->sections[section];
  uint32_t index = emit_append_symbol(label->name, scn.address, static_cast<int16_t>(section + 1), 0, C_LABEL, 0);
  emit_define_index(label, index);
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
#if KR_EXTENDED_MODE
  if (g_emit->options->stk_analysis_flag)
    emit_stack_usage(section, oc);
#endif
  s_line_number(g_emit->sections[section], oc);
  KR_ASSERT(ins->opcode != static_cast<int32_t>(BANKSEL));
  uint16_t word = 0;
  InstSet set = g_emit->inst_set;
  setInstType(&word, static_cast<InstType>(ins->opcode), set);
  for (int i = 0; i < 3; i++) {
    const inst_operand &op = ins->operand[i];
    if (op.type == SYMBOL_OP) {
      if (op.reloct != -1)
        emit_relocate_against(section, op.data.symbol.sym, op.reloct, op.offset);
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

void emit_write_code_section(size_t section, ocode *list) {
  int printed = 0;
  g_emit->current_function = 0;
  for (ocode *oc = list; oc; oc = oc->next) {
    if (g_emit->options->emit_assembly_flag) {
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
      uint32_t index = emit_index_of(function);
      uint32_t bf = emit_index_of(function->bf);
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
      uint32_t ef = emit_index_of(function->ef);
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
  if (g_emit->options->emit_assembly_flag)
    std::fflush(stdout);
}

void emit_block_function(const symbol_t *bf_record) {
  uint32_t index = emit_index_of(bf_record->function);
  g_emit->block_function = index;
  int16_t scnum = g_emit->symbols[index].n_scnum;
  g_emit->block_section = scnum > 0 ? scnum - 1 : -1;
}

void emit_block_values(const symbol_t *record, bool begin) {
  uint32_t entry = emit_index_of(record);
  syment &sym = g_emit->symbols[entry];
  const std::vector<coff_lineno> *lines = g_emit->block_section >= 0
                                              ? &g_emit->sections[g_emit->block_section].lines
                                              : nullptr;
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
      post_error(MSG_TOO_MANY_RELOCATIONS, scn.name.c_str());
    } else {
      out.relocs = scn.relocs;
      out.header.s_nreloc = static_cast<uint16_t>(scn.relocs.size());
    }
    if (scn.lines.size() > 0xFFFF) {
      post_error(MSG_TOO_MANY_LINE_NUMBERS, scn.name.c_str());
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
