// Loading one object file into the simulator.
#include "sim_loader.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "coff/coff.h"
#include "device/mgproc.h"
#include "device/reader.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_mathlib.h"
#include "sim_patch.h"
#include "sim_sfr.h"

namespace sim {

namespace {

std::string s_hex(uint32_t value) {
  char text[16];
  snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// True for a section of data memory at a fixed address.
bool s_absolute_data(const scnhdr &h) {
  return (h.s_flags & SCN_ABSOLUTE) && !(h.s_flags & (SCN_CODE | SCN_ROMDATA));
}

// The first address from `data` where `size` bytes fit inside one bank
// without covering a data section at a fixed address.
uint32_t s_free_data(const coff_file_t &file, uint32_t data, uint32_t size) {
  for (bool moved = true; moved;) {
    moved = false;
    if ((data & 0xFF) + size > 256)
      data = (data + 0xFF) & ~0xFFu;
    for (const coff_section_t &section : file.sections) {
      const scnhdr &h = section.header;
      if (!s_absolute_data(h) || h.s_size == 0 || size == 0)
        continue;
      if (data < h.s_paddr + h.s_size && h.s_paddr < data + size) {
        data = h.s_paddr + h.s_size;
        moved = true;
      }
    }
  }
  return data;
}

// The configuration space of program addresses, beyond program memory.
constexpr uint32_t kConfigSpace = 0x300000, kConfigSpaceEnd = 0x400000;

// Places every section: absolute ones at their address, code and ROM data
// one after the other in program memory, access-bank data in the access
// bank, other data in data memory with each section inside one bank and
// clear of the sections at fixed addresses, as a linker does. A data
// section at a fixed address must lie inside one bank too: the compiler
// selects one bank for all the variables of a section.
void s_place(const coff_file_t &file, const LoadOptions &options, LoadedObject &out) {
  uint32_t code = options.code_base & ~1u, data = options.data_base, access = options.access_base;
  for (const coff_section_t &section : file.sections) {
    const scnhdr &h = section.header;
    PlacedSection p;
    p.name = coff_get_name(&file, h.s_name);
    p.flags = h.s_flags;
    p.size = h.s_size;
    p.program = (h.s_flags & (SCN_CODE | SCN_ROMDATA)) != 0;
    if (!p.program && p.name == "MATH_DATA") {
      // The library's registers: what the object declares there is theirs.
      if (p.size > kMathDataSize)
        throw std::runtime_error("MATH_DATA of " + std::to_string(p.size) + " bytes exceeds the library's block");
      p.address = kMathData;
      p.size = kMathDataSize;
    } else if (h.s_flags & SCN_ABSOLUTE) {
      p.address = h.s_paddr;
      if (s_absolute_data(h) && p.size > 0 && (p.address & ~0xFFu) != ((p.address + p.size - 1) & ~0xFFu))
        throw std::runtime_error("data section " + p.name + " at " + s_hex(p.address) +
                                 " crosses a bank boundary");
    } else if (p.program) {
      p.address = code;
      code = (code + p.size + 1) & ~1u;
    } else if (h.s_flags & SCN_ACCESS) {
      p.address = access;
      access += p.size;
      if (access > options.access_end)
        throw std::runtime_error("access section " + p.name + " does not fit in the access bank");
    } else {
      if (p.size > 256)
        throw std::runtime_error("data section " + p.name + " of " + std::to_string(p.size) +
                                 " bytes cannot fit in one bank");
      data = s_free_data(file, data, p.size);
      p.address = data;
      data += p.size;
      if (data > options.data_end)
        throw std::runtime_error("data section " + p.name + " does not fit below " + s_hex(options.data_end));
    }
    p.config = p.program && (h.s_flags & SCN_ABSOLUTE) && p.address >= kConfigSpace &&
               p.address + p.size <= kConfigSpaceEnd;
    uint32_t limit = p.program ? Core::kProgramSize : Core::kDataSize;
    if (!p.config && p.address + p.size > limit)
      throw std::runtime_error("section " + p.name + " lies outside its memory");
    out.sections.push_back(p);
  }
  for (size_t i = 0; i < out.sections.size(); ++i) {
    for (size_t j = i + 1; j < out.sections.size(); ++j) {
      const PlacedSection &a = out.sections[i], &b = out.sections[j];
      if (a.program != b.program || !a.size || !b.size)
        continue;
      if (a.address < b.address + b.size && b.address < a.address + a.size)
        throw std::runtime_error("sections " + a.name + " and " + b.name + " overlap");
    }
  }
}

// The math library's block, for an object that names MATH_DATA without
// declaring it.
const PlacedSection s_math_data{"MATH_DATA", SCN_UDATA | SCN_ACCESS, false, kMathData, kMathDataSize};

// What one symbol-table entry stands for.
struct Entry {
  std::string name;
  bool defined = false;
  bool external = false;
  uint32_t address = 0;
};

class Linker {
public:
  Linker(Core &core, const coff_file_t &file, const LoadOptions &options,
         const std::map<std::string, uint32_t> &routines, uint32_t retval, LoadedObject &out)
      : core_(core), file_(file), options_(options), routines_(routines), retval_(retval), out_(out) {}

  void symbols();
  void raw_data();
  void relocations();
  void refuse_indexed_operands();

private:
  uint32_t symbol_address(uint32_t index) const;
  const PlacedSection *section_of_symbol(const std::string &name) const;
  const PlacedSection &named_section(uint32_t index) const;
  void relocate_code(const PlacedSection &section, const reloc &r);
  void relocate_data(const PlacedSection &section, const reloc &r);

  Core &core_;
  const coff_file_t &file_;
  const LoadOptions &options_;
  const std::map<std::string, uint32_t> &routines_;
  uint32_t retval_;
  LoadedObject &out_;
  std::vector<Entry> entries_;
};

// Addresses of the defined symbols (section base plus value; an absolute
// section's values are addresses already) and of the externals the bench
// knows.
void Linker::symbols() {
  entries_.resize(file_.symbols.size());
  for (size_t i = 0; i < file_.symbols.size(); i += 1 + file_.symbols[i].n_numaux) {
    const syment &s = file_.symbols[i];
    Entry &e = entries_[i];
    e.name = coff_get_name(&file_, s.n_name);
    if (s.n_scnum > 0 && static_cast<size_t>(s.n_scnum) <= out_.sections.size()) {
      const PlacedSection &section = out_.sections[s.n_scnum - 1];
      e.defined = true;
      e.address = (section.flags & SCN_ABSOLUTE) ? s.n_value : section.address + s.n_value;
      if ((s.n_sclass == C_EXT || s.n_sclass == C_STAT || s.n_sclass == C_LABEL) && !e.name.empty())
        out_.symbols[e.name] = PlacedSymbol{e.name, e.address, s.n_scnum, section.program};
    } else if (s.n_scnum == N_UNDEF && s.n_sclass == C_EXT) {
      e.external = true;
      bool program = false;
      if (auto reg = register_address(e.name))
        e.address = *reg;
      else if (routines_.count(e.name))
        e.address = routines_.at(e.name), program = true;
      else if (math_register_addresses().count(e.name))
        e.address = math_register_addresses().at(e.name);
      else if (options_.externals.count(e.name))
        e.address = options_.externals.at(e.name);
      else if (e.name == "__RETVAL0")
        e.address = retval_;
      else if (const PlacedSection *section = section_of_symbol(e.name))
        e.address = section->address;
      else
        continue;
      e.defined = true;
      out_.symbols[e.name] = PlacedSymbol{e.name, e.address, 0, program};
    }
  }
}

uint32_t Linker::symbol_address(uint32_t index) const {
  if (index >= entries_.size())
    throw std::runtime_error("relocation of symbol index " + std::to_string(index));
  const Entry &e = entries_[index];
  if (!e.defined)
    throw std::runtime_error("unresolved external " + (e.name.empty() ? "(unnamed)" : e.name));
  return e.address;
}

// The placed section that a symbol named a dot and the section's name
// stands for (its start address), or null.
const PlacedSection *Linker::section_of_symbol(const std::string &name) const {
  if (name.size() < 2 || name[0] != '.')
    return nullptr;
  for (const PlacedSection &section : out_.sections)
    if (!section.program && name.substr(1) == section.name)
      return &section;
  if (name.substr(1) == s_math_data.name)
    return &s_math_data;
  return nullptr;
}

// The section a section-size or section-end relocation names: its symbol is
// the section's name after one more dot.
const PlacedSection &Linker::named_section(uint32_t index) const {
  if (index >= entries_.size())
    throw std::runtime_error("relocation of symbol index " + std::to_string(index));
  const std::string &name = entries_[index].name;
  for (const PlacedSection &section : out_.sections)
    if (!name.empty() && name.substr(1) == section.name)
      return section;
  if (!name.empty() && name.substr(1) == s_math_data.name)
    return s_math_data;
  throw std::runtime_error("no section named by " + name);
}

void Linker::raw_data() {
  for (size_t i = 0; i < file_.sections.size(); ++i) {
    const PlacedSection &p = out_.sections[i];
    const std::vector<uint8_t> &data = file_.sections[i].data;
    if (p.config) {
      continue;
    } else if (p.program) {
      for (size_t k = 0; k < data.size(); ++k)
        core_.write_program_byte(p.address + static_cast<uint32_t>(k), data[k]);
    } else if (p.flags & SCN_IDATA) {
      for (size_t k = 0; k < data.size(); ++k)
        core_.poke(p.address + static_cast<uint32_t>(k), data[k]);
    }
  }
}

// Patches one instruction word: the relocation type says which field takes
// which part of the address.
void Linker::relocate_code(const PlacedSection &section, const reloc &r) {
  uint32_t at = section.address + r.r_vaddr;
  int field = 1;
  uint32_t value = 0;
  switch (r.r_type) {
  case RELOCT_SCNSIZE_LOW:
  case RELOCT_SCNSIZE_HIGH:
  case RELOCT_SCNSIZE_UPPER: {
    value = (named_section(r.r_symndx).size + r.r_offset) >> (8 * (r.r_type - RELOCT_SCNSIZE_LOW));
    value &= 0xFF;
    break;
  }
  // A section's end address is the address of its last byte, where copies
  // that run down through the section start.
  case RELOCT_SCNEND_LOW:
  case RELOCT_SCNEND_HIGH:
  case RELOCT_SCNEND_UPPER:
  case RELOCT_SCNEND_LFSR_1:
  case RELOCT_SCNEND_LFSR_2: {
    const PlacedSection &s = named_section(r.r_symndx);
    uint32_t end = s.address + s.size - 1 + r.r_offset;
    if (r.r_type == RELOCT_SCNEND_LFSR_1)
      field = 2, value = (end >> 8) & 0x0F;
    else if (r.r_type == RELOCT_SCNEND_LFSR_2)
      value = end & 0xFF;
    else
      value = (end >> (8 * (r.r_type - RELOCT_SCNEND_LOW))) & 0xFF;
    break;
  }
  default: {
    uint32_t v = symbol_address(r.r_symndx) + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
    switch (r.r_type) {
    case RELOCT_FILE:
    case RELOCT_LOW:
      value = v & 0xFF;
      break;
    case RELOCT_HIGH:
    case RELOCT_MOVLB:
      value = (v >> 8) & 0xFF;
      break;
    case RELOCT_UPPER:
      value = (v >> 16) & 0xFF;
      break;
    case RELOCT_CALL:
    case RELOCT_GOTO:
      value = (v >> 1) & 0xFF;
      break;
    case RELOCT_WORD2:
      value = (v >> 9) & 0xFFF;
      break;
    case RELOCT_MOVFF_SRC:
    case RELOCT_MOVFF_DST:
      value = v & 0xFFF;
      break;
    case RELOCT_LFSR_1:
      field = 2, value = (v >> 8) & 0x0F;
      break;
    case RELOCT_LFSR_2:
      value = v & 0xFF;
      break;
    case RELOCT_RCALL:
    case RELOCT_CONDBRA: {
      int32_t n = (static_cast<int32_t>(v) - static_cast<int32_t>(at + 2)) / 2;
      int32_t reach = r.r_type == RELOCT_RCALL ? 1024 : 128;
      if (n < -reach || n >= reach)
        throw std::runtime_error("relative branch out of reach at " + s_hex(at));
      value = static_cast<uint32_t>(n);
      break;
    }
    default:
      throw std::runtime_error("relocation type " + std::to_string(r.r_type) + " in code at " + s_hex(at));
    }
  }
  }
  uint16_t word = core_.program_word(at);
  if (!patch_operand(word, field, value))
    throw std::runtime_error("relocation of a non-instruction at " + s_hex(at));
  core_.write_program_byte(at, word & 0xFF);
  core_.write_program_byte(at + 1, word >> 8);
}

// Patches one byte of an address in initialised data or ROM data.
void Linker::relocate_data(const PlacedSection &section, const reloc &r) {
  uint32_t v = symbol_address(r.r_symndx) + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  int shift = r.r_type == RELOCT_LOW ? 0 : r.r_type == RELOCT_HIGH ? 8 : r.r_type == RELOCT_UPPER ? 16 : -1;
  if (shift < 0)
    throw std::runtime_error("relocation type " + std::to_string(r.r_type) + " in data");
  uint8_t byte = (v >> shift) & 0xFF;
  uint32_t at = section.address + r.r_vaddr;
  if (section.program)
    core_.write_program_byte(at, byte);
  else
    core_.poke(at, byte);
}

void Linker::relocations() {
  for (size_t i = 0; i < file_.sections.size(); ++i) {
    const PlacedSection &section = out_.sections[i];
    for (const reloc &r : file_.sections[i].relocs) {
      // Stack-usage records patch nothing.
      if (r.r_type == RELOCT_STACK_USAGE || r.r_type == RELOCT_STACK_TAILJUMP)
        continue;
      if (section.flags & SCN_CODE)
        relocate_code(section, r);
      else
        relocate_data(section, r);
    }
  }
}

// Without the extended set an access-bank operand below 0x60 that no
// relocation names is a frame index written as a literal (the access bank's
// low part is then plain RAM): reaching its instruction stops the run. An
// access variable or a math register has its relocation, a special
// function register lies at 0x60 and above.
void Linker::refuse_indexed_operands() {
  for (size_t i = 0; i < file_.sections.size(); ++i) {
    const PlacedSection &section = out_.sections[i];
    if (!(section.flags & SCN_CODE))
      continue;
    std::set<uint32_t> named;
    for (const reloc &r : file_.sections[i].relocs)
      named.insert(r.r_vaddr);
    const scnhdr &header = file_.sections[i].header;
    for (uint32_t offset = 0; offset + 1 < header.s_size;) {
      int file = -1;
      int words = instruction_words(core_.program_word(section.address + offset), file);
      if (file >= 0 && file < 0x60 && named.count(offset) == 0)
        core_.refuse(section.address + offset,
                     "stack-indexed operand in the traditional instruction set (XINST = OFF)");
      offset += 2 * std::max(words, 1);
    }
  }
}

// The part's XINST setting as the object's configuration bytes give it:
// 1 for ON, 0 for OFF, -1 when no byte of the object holds the switch (the
// setting then comes from elsewhere, and the bench keeps its mode). The
// switch's register and bits are the part's, from the device database.
int s_xinst_setting(const coff_file_t &file, const LoadedObject &placed) {
  bool configured = false;
  for (const PlacedSection &p : placed.sections)
    configured = configured || (p.config && p.size > 0);
  uint32_t type = file.opt_header.proc_type;
  int part = configured && isDvsProcTypeSupported(type) ? convertDvsProcType(type) : 0;
  if (part <= 0 || ReadResourceFile(getDvsProcName(part), bin_path("8bit_device.info")) != 0 ||
      ValidateDirective("XINST") != 0)
    return -1;
  uint32_t address = FindConfAddr("XINST"), mask = FindDirMaskVal("XINST");
  uint32_t on = FindDirOptVal("XINST", "ON");
  for (size_t i = 0; i < file.sections.size(); ++i) {
    const PlacedSection &p = placed.sections[i];
    const std::vector<uint8_t> &data = file.sections[i].data;
    if (p.config && address >= p.address && address - p.address < data.size())
      return (data[address - p.address] & mask) == on ? 1 : 0;
  }
  return -1;
}

} // namespace

uint32_t LoadedObject::address(const std::string &name) const {
  auto it = symbols.find(name);
  if (it == symbols.end())
    throw std::runtime_error("no symbol " + name);
  return it->second.address;
}

LoadedObject load_object(Core &core, const coff_file_t &file, const LoadOptions &options,
                         const std::map<std::string, uint32_t> &routines, uint32_t retval) {
  LoadedObject out;
  s_place(file, options, out);
  // The instruction set is the part's, as its configuration sets it.
  if (int xinst = s_xinst_setting(file, out); xinst >= 0)
    core.set_extended(xinst == 1);
  Linker linker(core, file, options, routines, retval, out);
  linker.symbols();
  linker.raw_data();
  linker.relocations();
  if (!core.extended())
    linker.refuse_indexed_operands();
  return out;
}

LoadOptions load_options_for(Mode mode) {
  LoadOptions options;
  if (mode == Mode::extended) {
    options.access_base = 0xF60;
    options.access_end = 0xF80;
  }
  return options;
}

ObjectBench::ObjectBench(LoadOptions options, uint32_t junk_seed, Mode mode)
    : core_(mode == Mode::extended), options_(std::move(options)) {
  routines_ = install_math_traps(core_, kRoutines, junk_seed);
}

ObjectBench::~ObjectBench() { write_record(); }

void ObjectBench::load(const std::string &path) {
  coff_file_t *file = coff_read(path);
  if (!file)
    throw std::runtime_error("cannot read the object file " + path);
  try {
    load(*file);
    note_record(path, *file);
  } catch (...) {
    coff_free(file);
    throw;
  }
  coff_free(file);
}

void ObjectBench::note_record(const std::string &path, const coff_file_t &file) {
  write_record();
  record_ = sweep_record_of(path);
  if (record_.empty())
    return;
  // the record's second line names the source
  std::string args = read_file(record_ + ".args");
  size_t first = args.find('\n');
  std::string source = first == std::string::npos
                           ? ""
                           : args.substr(first + 1, args.find('\n', first + 1) - first - 1);
  // the .file record of each symbol index whose name is the source's
  std::set<size_t> source_files;
  for (size_t i = 0; i + 1 < file.symbols.size(); i += 1 + size_t{file.symbols[i].n_numaux}) {
    std::string name;
    if (file.symbols[i].n_sclass == C_FILE && file.symbols[i].n_numaux != 0 &&
        coff_string_at(&file, coff_aux_get<aux_file>(file.symbols[i + 1]).x_offset, name) &&
        name.substr(name.find_last_of('/') + 1) == source)
      source_files.insert(i);
  }
  for (size_t k = 0; k < file.sections.size() && k < loaded_.sections.size(); k++)
    for (const coff_lineno &line : file.sections[k].lines)
      if (line.l_lnno != 0 && source_files.count(line.l_srcndx))
        record_lines_.emplace_back(loaded_.sections[k].address + line.l_paddr, line.l_lnno);
  core_.record_execution();
}

void ObjectBench::write_record() {
  if (record_.empty())
    return;
  std::set<uint32_t> ran;
  for (const auto &[address, line] : record_lines_)
    if (core_.executed(address))
      ran.insert(line);
  std::string text;
  for (uint32_t line : ran)
    text += std::to_string(line) + "\n";
  if (FILE *out = std::fopen((record_ + ".lines").c_str(), "a")) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
  }
  record_.clear();
  record_lines_.clear();
}

void ObjectBench::load(const coff_file_t &file) {
  loaded_ = load_object(core_, file, options_, routines_, setup_.retval);
}

uint32_t ObjectBench::global(const std::string &name, int bytes) const {
  return core_.peek_value(loaded_.address(name), bytes);
}

void ObjectBench::set_global(const std::string &name, int bytes, uint32_t value) {
  core_.poke_value(loaded_.address(name), bytes, value);
}

CallResult ObjectBench::call(const std::string &function, const std::vector<Argument> &arguments,
                             int result_bytes, uint64_t limit) {
  CallSetup setup = setup_;
  setup.limit = limit;
  setup.mode = core_.extended() ? Mode::extended : Mode::traditional;
  return call_function(core_, loaded_.address(function), arguments, result_bytes, setup);
}

} // namespace sim
