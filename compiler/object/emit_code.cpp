// The object writer's code sections: instruction words with their
// relocations, line numbers and (in the extended build) stack-usage
// records, label symbols, the addresses of functions and blocks, and the
// file's section array.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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

// Sorts positions of line-number entries by source line, keeping their order
// on one line. A function's entries span about as many lines as they are, so
// they are counted into their lines; entries spread much wider (by #line)
// are sorted by merging.
static void s_sort_by_line(std::vector<uint32_t> &sorted, const std::vector<coff_lineno> &lines) {
  if (sorted.empty())
    return;
  uint16_t low = UINT16_MAX, high = 0;
  for (uint32_t p : sorted) {
    low = std::min(low, lines[p].l_lnno);
    high = std::max(high, lines[p].l_lnno);
  }
  size_t span = static_cast<size_t>(high - low) + 1;
  if (span > 4 * sorted.size() + 64) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](uint32_t a, uint32_t b) { return lines[a].l_lnno < lines[b].l_lnno; });
    return;
  }
  static std::vector<uint32_t> s_start, s_out; // kept for the next function
  s_start.assign(span + 1, 0);
  for (uint32_t p : sorted)
    s_start[static_cast<size_t>(lines[p].l_lnno - low) + 1]++;
  for (size_t i = 1; i <= span; i++)
    s_start[i] += s_start[i - 1];
  s_out.resize(sorted.size());
  for (uint32_t p : sorted)
    s_out[s_start[static_cast<size_t>(lines[p].l_lnno - low)]++] = p;
  sorted.swap(s_out);
}

// The line-number entries of the function whose blocks are valued, sorted by
// source line; blocks are valued by binary search, so a function with many
// blocks costs no walk over its section per block.
static const std::vector<coff_lineno> *s_block_lines() {
  if (g_emit->block_section < 0)
    return nullptr;
  size_t section = static_cast<size_t>(g_emit->block_section);
  const std::vector<coff_lineno> &lines = g_emit->sections[section].lines;
  if (g_emit->line_positions.size() <= section)
    g_emit->line_positions.resize(section + 1);
  emit_state_t::line_positions_t &index = g_emit->line_positions[section];
  for (; index.seen < lines.size(); index.seen++)
    index.by_function[lines[index.seen].l_fcnndx].push_back(static_cast<uint32_t>(index.seen));
  auto found = index.by_function.find(g_emit->block_function);
  size_t count = found == index.by_function.end() ? 0 : found->second.size();
  if (g_emit->lines_section != g_emit->block_section || g_emit->lines_function != g_emit->block_function ||
      g_emit->lines_count != count) {
    g_emit->lines_section = g_emit->block_section;
    g_emit->lines_function = g_emit->block_function;
    g_emit->lines_count = count;
    std::vector<uint32_t> &sorted = g_emit->lines_sorted;
    sorted.clear();
    if (count)
      sorted = found->second;
    s_sort_by_line(sorted, lines);
    g_emit->lines_first_after.assign(count, 0);
    g_emit->lines_highest.assign(count, 0);
    for (size_t i = count; i-- > 0;)
      g_emit->lines_first_after[i] = i + 1 < count ? std::min(sorted[i], g_emit->lines_first_after[i + 1])
                                                   : sorted[i];
    for (size_t i = 0; i < count; i++)
      g_emit->lines_highest[i] = i > 0 ? std::max(lines[sorted[i]].l_paddr, g_emit->lines_highest[i - 1])
                                       : lines[sorted[i]].l_paddr;
  }
  return &lines;
}

void emit_block_values(const symbol_t *record, bool begin) {
  uint32_t entry = emit_index_of(record);
  syment &sym = g_emit->symbols[entry];
  // Pass 1 named the code section of the last section record, which a
  // function in a section entered again (the default one included) is not
  // in: the block lies in its function's section, from that section's start.
  if (g_emit->block_section >= 0) {
    sym.n_scnum = static_cast<int16_t>(g_emit->block_section + 1);
    sym.n_value = g_emit->sections[static_cast<size_t>(g_emit->block_section)].fixed_address;
  }
  const std::vector<coff_lineno> *lines = s_block_lines();
  const std::vector<uint32_t> &sorted = g_emit->lines_sorted;
  if (begin) {
    g_emit->open_bb_symbols.push_back(entry);
    // The first entry, in section order, at or after the block's line.
    if (lines) {
      auto from = std::partition_point(sorted.begin(), sorted.end(),
                                       [&](uint32_t p) { return !((*lines)[p].l_lnno >= record->line); });
      if (from != sorted.end())
        sym.n_value = (*lines)[g_emit->lines_first_after[from - sorted.begin()]].l_paddr;
    }
    return;
  }
  // The highest address of an entry at or before the block's last line.
  uint32_t value = 0;
  if (lines) {
    auto past = std::partition_point(sorted.begin(), sorted.end(),
                                     [&](uint32_t p) { return (*lines)[p].l_lnno <= record->line; });
    if (past != sorted.begin())
      value = g_emit->lines_highest[past - sorted.begin() - 1];
  }
  sym.n_value = value;
  KR_ASSERT(!g_emit->open_bb_symbols.empty());
  syment &open = g_emit->symbols[g_emit->open_bb_symbols.back()];
  g_emit->open_bb_symbols.pop_back();
  if (value < open.n_value) {
    open.n_value = 0;
    sym.n_value = 0;
  }
}

// The writer's relocations, line numbers and data move into the file: the
// file is written once, after which the writer reads none of them.
void s_make_sections() {
  coff_file_t *file = g_emit->file;
  file->sections.clear();
  file->sections.resize(g_emit->sections.size());
  file->file_header.f_nscns = static_cast<uint16_t>(g_emit->sections.size());
  for (size_t i = 0; i < g_emit->sections.size(); i++) {
    emit_section_t &scn = g_emit->sections[i];
    coff_section_t &out = file->sections[i];
    out.header = scn.header;
    out.header.s_size = 0;
    // A relocation that waited gets its symbol's index; one whose symbol
    // never got an index names entry 0, as it was made.
    for (size_t r = 0; r < scn.relocs.size(); r++) {
      if (!scn.pending[r])
        continue;
      uint32_t index = g_emit->slot_index[scn.relocs[r].r_symndx];
      scn.relocs[r].r_symndx = index == EMIT_NO_INDEX ? 0 : index;
    }
    std::vector<bool>().swap(scn.pending);
    if (scn.relocs.size() > 0xFFFF) {
      post_error(MSG_TOO_MANY_RELOCATIONS, scn.name.c_str());
    } else {
      out.header.s_nreloc = static_cast<uint16_t>(scn.relocs.size());
      out.relocs = std::move(scn.relocs);
    }
    if (scn.lines.size() > 0xFFFF) {
      post_error(MSG_TOO_MANY_LINE_NUMBERS, scn.name.c_str());
    } else {
      out.header.s_nlnno = static_cast<uint16_t>(scn.lines.size());
      out.lines = std::move(scn.lines);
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
      std::vector<uint16_t>().swap(scn.words);
    } else if (kind != COFF_SCN_CODE && !scn.bytes.empty()) {
      out.header.s_size = static_cast<uint32_t>(scn.bytes.size());
      out.data = std::move(scn.bytes);
    }
  }
}
