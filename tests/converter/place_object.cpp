#include "place_object.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "coff/coff.h"
#include "sim_loader.h"

namespace {

// The raw data of a placed section as the loader left it in the core's
// program or data memory, relocations applied.
void s_read_back(const sim::Core &core, const sim::PlacedSection &placed, coff_section_t &section) {
  for (size_t i = 0; i < section.data.size(); ++i) {
    uint32_t address = placed.address + static_cast<uint32_t>(i);
    section.data[i] = placed.program ? core.program_byte(address) : core.peek(address);
  }
}

} // namespace

// Places the object and writes the linked file.
std::string place_object(const std::string &object, const std::string &linked) {
  std::unique_ptr<coff_file_t, decltype(&coff_free)> file(coff_read(object), coff_free);
  if (!file)
    return "cannot read " + object;
  sim::Core core((file->file_header.f_flags & FH_EXTENDED) != 0);
  sim::LoadOptions options;
  options.code_base = 0;
  sim::LoadedObject placed;
  try {
    placed = sim::load_object(core, *file, options, {}, sim::CallSetup().retval);
  } catch (const std::runtime_error &e) {
    return e.what();
  }
  // How far each section moved: nothing for an absolute one.
  std::vector<uint32_t> moved(file->sections.size());
  for (size_t i = 0; i < file->sections.size(); ++i) {
    coff_section_t &section = file->sections[i];
    const sim::PlacedSection &where = placed.sections[i];
    moved[i] = where.address - section.header.s_paddr;
    section.header.s_paddr = where.address;
    section.header.s_vaddr = where.address;
    s_read_back(core, where, section);
    section.relocs.clear();
    section.header.s_nreloc = 0;
    for (coff_lineno &line : section.lines)
      line.l_paddr += moved[i];
  }
  for (size_t i = 0; i < file->symbols.size(); i += 1 + file->symbols[i].n_numaux) {
    syment &symbol = file->symbols[i];
    if (symbol.n_scnum > 0 && static_cast<size_t>(symbol.n_scnum) <= moved.size())
      symbol.n_value += moved[symbol.n_scnum - 1];
  }
  file->file_header.f_flags |= FH_EXECUTABLE;
  file->path = linked;
  coff_preWrite(file.get());
  if (!coff_write(file.get()))
    return "cannot write " + linked;
  return "";
}
