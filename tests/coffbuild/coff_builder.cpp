// Builds small COFF files for tests on the coff library.
#include "coff_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// An empty linked file for a KRENH part.
CoffBuilder::CoffBuilder() : file_(coff_create()) {
  file_->path = "fixture.cof";
  file_->file_header.f_flags = FH_EXECUTABLE;
  file_->opt_header.vstamp = COFF_VSTAMP;
  file_->opt_header.proc_type = 0x5170;
  file_->opt_header.rom_width_bits = 8;
  file_->opt_header.ram_width_bits = 8;
}

// The builder owns file_ from construction on; copying is deleted in the class so that coff_free
// runs once.
CoffBuilder::~CoffBuilder() { coff_free(file_); }

// Adds a section with its raw data.
int CoffBuilder::section(const std::string &name, uint32_t flags, uint32_t paddr,
                         const std::vector<uint8_t> &data) {
  coff_section_t section{};
  coff_set_section_name(file_, &section.header, name);
  section.header.s_flags = flags;
  section.header.s_paddr = paddr;
  section.header.s_size = static_cast<uint32_t>(data.size());
  // The size comes from the data even where the bytes are dropped: a SCN_ACTREC section given {0,
  // 0} keeps s_size 2 and an empty data vector.
  if ((flags & (SCN_UDATA | SCN_ACTREC)) == 0)
    section.data = data;
  file_->sections.push_back(section);
  file_->file_header.f_nscns = static_cast<uint16_t>(file_->sections.size());
  // The size after the push is the 1-based number; line(), relocation() and section_header()
  // subtract 1 to get back to the vector index.
  return static_cast<int>(file_->sections.size());
}

// Adds an uninitialised-data section of `size` bytes.
int CoffBuilder::bss_section(const std::string &name, uint32_t paddr, uint32_t size) {
  return section(name, SCN_UDATA | SCN_ABSOLUTE, paddr, std::vector<uint8_t>(size));
}

// Adds a code section from instruction words.
int CoffBuilder::code_section(const std::string &name, uint32_t paddr, const std::vector<uint16_t> &words) {
  std::vector<uint8_t> data;
  // Each word gives two bytes, so 0x0e05 is stored as 05 0e and s_size ends up as twice the word
  // count.
  for (uint16_t w : words) {
    data.push_back(static_cast<uint8_t>(w));
    data.push_back(static_cast<uint8_t>(w >> 8));
  }
  return section(name, SCN_CODE | SCN_ABSOLUTE, paddr, data);
}

// Appends a primary symbol.
uint32_t CoffBuilder::symbol(const std::string &name, uint32_t value, int16_t scnum, uint32_t type,
                             uint8_t sclass) {
  syment entry{};
  coff_set_symbol_name(file_, &entry, name);
  entry.n_value = value;
  entry.n_scnum = scnum;
  entry.n_type = type;
  entry.n_sclass = sclass;
  file_->symbols.push_back(entry);
  file_->file_header.f_nsyms = static_cast<uint32_t>(file_->symbols.size());
  // Auxiliary entries share the vector with the symbols, so the primary's place is kept apart from
  // the end. With a primary at 4 and two auxiliary entries at 5 and 6, both raise n_numaux of 4
  // and the next symbol gets index 7.
  last_primary_ = file_->symbols.size() - 1;
  return static_cast<uint32_t>(last_primary_);
}

// Appends an auxiliary entry to the last primary symbol.
uint32_t CoffBuilder::append_aux(const syment &entry) {
  std::vector<syment> &symbols = file_->symbols;
  // Before the first symbol last_primary_ is SIZE_MAX, which no vector size exceeds, so this test
  // also catches that case.
  if (last_primary_ >= symbols.size())
    throw std::logic_error("auxiliary entry without a symbol");
  symbols[last_primary_].n_numaux++;
  symbols.push_back(entry);
  file_->file_header.f_nsyms = static_cast<uint32_t>(symbols.size());
  return static_cast<uint32_t>(symbols.size() - 1);
}

// Appends ".file" with its aux_file.
uint32_t CoffBuilder::file_symbol(const std::string &path, uint32_t incline, uint8_t flags) {
  uint32_t index = symbol(".file", 0, N_DEBUG, T_NULL, C_FILE);
  aux_file view{};
  view.x_offset = coff_add_string(file_, path);
  view.x_incline = incline;
  view.x_flags = flags;
  aux(view);
  return index;
}

// Appends a function symbol with its aux_fcn.
uint32_t CoffBuilder::function(const std::string &name, int16_t scnum, uint32_t value, uint8_t sclass,
                               int16_t actscnum) {
  uint32_t index = symbol(name, value, scnum, T_INT | DT_FCN << COFF_N_BTSHFT, sclass);
  aux_fcn view{};
  view.x_actscnum = actscnum;
  aux(view);
  return index;
}

// Adds a line entry to a section.
void CoffBuilder::line(int scn, uint32_t srcndx, uint16_t lnno, uint32_t paddr, uint32_t fcnndx, uint16_t flags) {
  // Section numbers start at 1. Number 0, or one past the last, makes at() throw
  // std::out_of_range.
  coff_section_t &section = file_->sections.at(scn - 1);
  // The record takes the flags before the function index, the reverse of this method's parameters.
  section.lines.push_back(coff_lineno{srcndx, lnno, paddr, flags, fcnndx});
  section.header.s_nlnno = static_cast<uint16_t>(section.lines.size());
}

// Adds a relocation entry to a section.
void CoffBuilder::relocation(int scn, uint32_t vaddr, uint32_t symndx, int16_t offset, uint16_t type) {
  coff_section_t &section = file_->sections.at(scn - 1);
  section.relocs.push_back(reloc{vaddr, symndx, offset, type});
  section.header.s_nreloc = static_cast<uint16_t>(section.relocs.size());
}

// Appends ".file" with the name inside its auxiliary entry.
uint32_t CoffBuilder::old_file_symbol(const std::string &name) {
  uint32_t index = symbol(".file", 0, N_DEBUG, T_NULL, C_FILE);
  uint8_t bytes[COFF_SYMESZ] = {};
  std::memcpy(bytes, name.data(), std::min<size_t>(name.size(), COFF_SYMESZ));
  syment entry;
  // The symbol list holds only syment records, so the name bytes are read as if they were a packed
  // symbol; old_layout_bytes() packs the record again when it writes the table.
  coff_unpack(bytes, entry);
  append_aux(entry);
  return index;
}

// Writes the file in the old layout.
std::vector<uint8_t> CoffBuilder::old_layout_bytes(uint32_t timdat) {
  // An empty string table still has its 4-byte little-endian length, which counts itself. It is
  // stored in the builder's own file.
  if (file_->string_table.empty())
    file_->string_table = {4, 0, 0, 0};
  std::vector<coff_section_t> &sections = file_->sections;
  // The short line entries of each section.
  std::vector<std::vector<gnu_lineno>> lines(sections.size());
  for (size_t k = 0; k < sections.size(); ++k) {
    // A separate flag is needed because 0 is a valid symbol index, and it starts anew in each
    // section.
    bool have_function = false;
    uint32_t function = 0;
    for (const coff_lineno &l : sections[k].lines) {
      if ((l.l_flags & 1) && (!have_function || l.l_fcnndx != function)) {
        lines[k].push_back(gnu_lineno{l.l_fcnndx, 0});
        function = l.l_fcnndx;
        have_function = true;
      }
      lines[k].push_back(gnu_lineno{l.l_paddr, l.l_lnno});
    }
  }
  // All file positions are worked out first, in the order in which the parts are appended below:
  // headers, raw data, relocations, lines, symbols, strings. A change to one order needs the same
  // change in the other.
  uint32_t pos = COFF_FILHSZ + COFF_SCNHSZ * static_cast<uint32_t>(sections.size());
  std::vector<scnhdr> headers;
  for (coff_section_t &section : sections) {
    // Work on a copy, so that the positions of this layout do not get into the builder's own
    // section headers.
    scnhdr h = section.header;
    bool raw = (h.s_flags & (SCN_UDATA | SCN_ACTREC)) == 0 && h.s_size != 0;
    h.s_scnptr = raw ? pos : 0;
    pos += raw ? h.s_size : 0;
    headers.push_back(h);
  }
  for (size_t k = 0; k < sections.size(); ++k) {
    headers[k].s_nreloc = static_cast<uint16_t>(sections[k].relocs.size());
    headers[k].s_relptr = headers[k].s_nreloc ? pos : 0;
    pos += COFF_OLD_RELSZ * headers[k].s_nreloc;
  }
  for (size_t k = 0; k < sections.size(); ++k) {
    // The count is that of the expanded list, markers included: three lines in two functions make
    // five entries, 30 bytes.
    headers[k].s_nlnno = static_cast<uint16_t>(lines[k].size());
    headers[k].s_lnnoptr = headers[k].s_nlnno ? pos : 0;
    pos += COFF_OLD_LINESZ * headers[k].s_nlnno;
  }
  filehdr fh = file_->file_header;
  fh.f_magic = COFF_MAGIC;
  fh.f_opthdr = 0;
  fh.f_timdat = timdat;
  fh.f_nscns = static_cast<uint16_t>(sections.size());
  fh.f_nsyms = static_cast<uint32_t>(file_->symbols.size());
  fh.f_symptr = fh.f_nsyms ? pos : 0;

  std::vector<uint8_t> image(COFF_FILHSZ);
  coff_pack(fh, image.data());
  auto append = [&image](const auto &record, size_t size) {
    size_t at = image.size();
    image.resize(at + size);
    coff_pack(record, image.data() + at);
  };
  for (const scnhdr &h : headers)
    append(h, COFF_SCNHSZ);
  // s_size decides how many bytes are copied, so a header edited through section_header() must not
  // claim more than the section's data holds.
  for (size_t k = 0; k < sections.size(); ++k)
    if (headers[k].s_scnptr != 0)
      image.insert(image.end(), sections[k].data.begin(), sections[k].data.begin() + headers[k].s_size);
  // Only address, symbol index and type go into the short record; r_offset is left out.
  for (const coff_section_t &section : sections)
    for (const reloc &r : section.relocs)
      append(gnu_reloc{r.r_vaddr, r.r_symndx, r.r_type}, COFF_OLD_RELSZ);
  for (const std::vector<gnu_lineno> &entries : lines)
    for (const gnu_lineno &l : entries)
      append(l, COFF_OLD_LINESZ);
  for (const syment &s : file_->symbols)
    append(s, COFF_SYMESZ);
  image.insert(image.end(), file_->string_table.begin(), file_->string_table.end());
  return image;
}

// Lays the file out and returns its bytes.
std::vector<uint8_t> CoffBuilder::bytes(uint32_t timdat) {
  coff_preWrite(file_);
  file_->file_header.f_timdat = timdat;
  std::vector<uint8_t> image;
  if (!coff_write_image(file_, image))
    throw std::logic_error("fixture could not be laid out");
  return image;
}

// Writes the file to a path.
void CoffBuilder::write(const std::string &path, uint32_t timdat) { write_bytes(path, bytes(timdat)); }

// Puts a u16 into an image.
void coff_image_put16(std::vector<uint8_t> &image, size_t offset, uint16_t value) {
  coff_put16(image.data() + offset, value);
}

// Puts a u32 into an image.
void coff_image_put32(std::vector<uint8_t> &image, size_t offset, uint32_t value) {
  coff_put32(image.data() + offset, value);
}

// Reads a u32 of an image.
uint32_t coff_image_get32(const std::vector<uint8_t> &image, size_t offset) {
  return coff_get32(image.data() + offset);
}

// Writes bytes to a file.
void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::FILE *fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()))
    throw std::runtime_error("cannot write " + path);
  std::fclose(fp);
}
