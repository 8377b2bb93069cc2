// Reading a COFF file into the converter's model. Every count and file
// pointer is checked against the size of the file, in 64-bit arithmetic,
// before anything is allocated or read, so a damaged file ends with one of
// the reader's messages instead of a huge allocation or a read past the end.
#include "converter/coffmodel.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "converter/error.h"
#include "platform/platform.h"

namespace {

// No core addresses more than 24 bits, so a section without raw data in the
// file (bss) cannot be larger; a bigger size is damage, not memory to fill.
constexpr uint64_t kMaxZeroFilledSection = 0x1000000;

// The open file with the start of the image and the bytes behind it.
class ImageReader {
public:
  ImageReader(std::FILE *file, int start) : cFile(file), cStart(start), cSize(0) {
    if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
      long end = std::ftell(file);
      if (end >= start)
        cSize = static_cast<uint64_t>(end - start);
    }
  }

  // True when `count` items of `size` bytes at `offset` of the image lie in the file.
  bool fits(uint64_t offset, uint64_t count, uint64_t size) const {
    return offset <= cSize && count * size <= cSize - offset;
  }

  // Reads `length` bytes at `offset` of the image; false when they are not all there.
  bool read(uint64_t offset, uint64_t length, std::vector<uint8_t> &out) const {
    if (!fits(offset, length, 1))
      return false;
    out.resize(length);
    if (length == 0)
      return true;
    if (std::fseek(cFile, static_cast<long>(cStart + offset), SEEK_SET) != 0)
      return false;
    return std::fread(out.data(), 1, length, cFile) == length;
  }

private:
  std::FILE *cFile;
  int cStart;
  uint64_t cSize; // bytes from the start of the image to the end of the file
};

// Reports an error of the reader.
void s_error(const std::string &text) { Error::report(Error::ERROR, "Coff::make()", text, false); }

// Reports "Coff file '<name>" followed by `ending`.
void s_error_ending(const std::string &name, const char *ending) { s_error("Coff file '" + name + ending); }

// Splits the bytes behind the string table's length word into strings by
// offset; the split stops at the end or at the first empty string. A last
// string without NUL ends at the table's end. Returns the next free offset.
int s_split_strings(const std::vector<uint8_t> &block, std::map<int, std::string> &table) {
  int next_free = 4;
  size_t i = 0;
  while (i < block.size() && block[i] != 0) {
    const void *nul = std::memchr(block.data() + i, 0, block.size() - i);
    size_t end = nul ? static_cast<const uint8_t *>(nul) - block.data() : block.size();
    table[static_cast<int>(i + 4)] = std::string(reinterpret_cast<const char *>(block.data() + i), end - i);
    i = end + 1;
    next_free = static_cast<int>(i + 4);
  }
  return next_free;
}

// Old layout: moves the file name held inside a .file entry's auxiliary
// entry into the string table and makes the entry refer to it, with the
// rest of the entry zero. A name filling the entry ends at the entry's end.
void s_move_inline_file_name(uint8_t *entry, std::map<int, std::string> &table, int &next_free) {
  size_t length = 0;
  while (length < COFF_SYMESZ && entry[length] != 0)
    ++length;
  table[next_free] = std::string(reinterpret_cast<const char *>(entry), length);
  std::memset(entry, 0, COFF_SYMESZ);
  coff_put32(entry, static_cast<uint32_t>(next_free));
  next_free += static_cast<int>(length) + 1;
}

// Reads the symbol table and walks it, giving each auxiliary entry its kind.
bool s_read_symbols(const ImageReader &in, Coff &model, bool old_layout, int &next_free) {
  const filehdr &fh = model.cFileHdr;
  std::vector<uint8_t> bytes;
  if (fh.f_nsyms == 0 || !in.read(fh.f_symptr, uint64_t{COFF_SYMESZ} * fh.f_nsyms, bytes)) {
    s_error_ending(model.cFileName, "' could not read symbol table.");
    return false;
  }
  auto entry = [&](uint64_t i) {
    syment s;
    coff_unpack(bytes.data() + COFF_SYMESZ * i, s);
    return s;
  };
  model.cSymbol.reserve(fh.f_nsyms);
  model.cAuxType.reserve(fh.f_nsyms);
  for (uint64_t i = 0; i < fh.f_nsyms;) {
    syment primary = entry(i);
    model.cSymbol.push_back(primary);
    model.cAuxType.push_back(0);
    AuxType kind = hasAux(primary);
    if (old_layout && kind == AUX_FILE && i + 1 < fh.f_nsyms)
      s_move_inline_file_name(bytes.data() + COFF_SYMESZ * (i + 1), model.cStringTable, next_free);
    if (kind == AUX_NONE) { // unknown auxiliary entries are walked as primary ones
      ++i;
      continue;
    }
    uint64_t first = i + 1;
    i += primary.n_numaux;
    if (i >= fh.f_nsyms)
      break; // the auxiliary entries would reach past the table
    for (uint64_t a = first; a <= i; ++a) {
      model.cSymbol.push_back(entry(a));
      model.cAuxType.push_back(a == first ? kind : AUX_FCN_CALLS);
    }
    ++i;
  }
  return true;
}

// Reads a section's raw data, line numbers and relocations.
bool s_read_section_pieces(const ImageReader &in, Coff &model, const scnhdr &h, const std::string &name,
                           bool old_layout) {
  std::vector<uint8_t> bytes;
  if (h.s_scnptr != 0) {
    if (!in.read(h.s_scnptr, h.s_size, bytes)) {
      s_error_ending(model.cFileName, "' could not read raw data.");
      return false;
    }
    model.cScnData[name] = Data(h.s_size, reinterpret_cast<const char *>(bytes.data()));
  } else {
    if (h.s_size > kMaxZeroFilledSection) {
      s_error_ending(model.cFileName, "' could not read raw data.");
      return false;
    }
    model.cScnData[name] = Data(h.s_size);
  }

  uint64_t line_size = old_layout ? COFF_OLD_LINESZ : COFF_LINESZ;
  if (h.s_nlnno != 0 && !in.read(h.s_lnnoptr, line_size * h.s_nlnno, bytes)) {
    s_error_ending(model.cFileName, "' could not read line numbers.");
    return false;
  }
  uint32_t function = 0; // old layout: the function of the entries that follow
  for (uint64_t j = 0; j < h.s_nlnno; ++j) {
    const uint8_t *at = bytes.data() + line_size * j;
    coff_lineno line{};
    if (!old_layout) {
      coff_unpack(at, line);
    } else {
      gnu_lineno old;
      coff_unpack(at, old);
      if (old.l_lnno == 0) {
        function = old.l_paddr;
        continue;
      }
      line = coff_lineno{0, old.l_lnno, old.l_paddr, 1, function};
    }
    model.cLineNum[name].push_back(line);
  }

  uint64_t reloc_size = old_layout ? COFF_OLD_RELSZ : COFF_RELSZ;
  if (h.s_nreloc != 0 && !in.read(h.s_relptr, reloc_size * h.s_nreloc, bytes)) {
    s_error_ending(model.cFileName, "' could not read relocation info.");
    return false;
  }
  for (uint64_t j = 0; j < h.s_nreloc; ++j) {
    const uint8_t *at = bytes.data() + reloc_size * j;
    reloc r{};
    if (!old_layout) {
      coff_unpack(at, r);
    } else {
      gnu_reloc old;
      coff_unpack(at, old);
      r = reloc{old.r_vaddr, old.r_symndx, 0, RELOCT_LOW};
    }
    model.cReloc[name].push_back(r);
  }
  return true;
}

// Reads the whole image into the model; false after reporting a failure.
bool s_read(const ImageReader &in, Coff &model) {
  const std::string &name = model.cFileName;
  std::vector<uint8_t> bytes;
  if (!in.read(0, COFF_FILHSZ, bytes)) {
    s_error_ending(name, "' could not read file header.");
    return false;
  }
  filehdr &fh = model.cFileHdr;
  coff_unpack(bytes.data(), fh);
  if (fh.f_magic == COFF_OLD_MAGIC) {
    s_error("Coff file format for '" + name + "' is out of date.");
    return false;
  }
  if (fh.f_magic != COFF_MAGIC) {
    s_error_ending(name, "' does not appear to be a valid COFF file.");
    return false;
  }
  bool old_layout = fh.f_opthdr != COFF_OPTHSZ;
  if (!old_layout) {
    if (!in.read(COFF_FILHSZ, COFF_OPTHSZ, bytes)) {
      s_error_ending(name, "' could not read optional file header.");
      return false;
    }
    coff_unpack(bytes.data(), model.cOptHdr);
  } else {
    s_error_ending(name, "' missing optional file header.");
  }

  // A file without symbols has no place for its string table either.
  if (fh.f_nsyms == 0) {
    s_error_ending(name, "' could not read symbol table.");
    return false;
  }
  uint64_t strings = uint64_t{fh.f_symptr} + uint64_t{COFF_SYMESZ} * fh.f_nsyms;
  if (!in.read(strings, 4, bytes)) {
    s_error_ending(name, "' could not read string table length.");
    return false;
  }
  uint32_t length = coff_get32(bytes.data());
  int next_free = 4;
  if (length > 4) {
    if (!in.read(strings + 4, length - 4, bytes)) {
      s_error_ending(name, "' could not read string table.");
      return false;
    }
    next_free = s_split_strings(bytes, model.cStringTable);
  }

  if (!s_read_symbols(in, model, old_layout, next_free))
    return false;

  for (uint64_t k = 1; k <= fh.f_nscns; ++k) {
    uint64_t at = COFF_FILHSZ + uint64_t{fh.f_opthdr} + COFF_SCNHSZ * (k - 1);
    if (!in.read(at, COFF_SCNHSZ, bytes)) {
      s_error_ending(name, "' could not read section header.");
      return false;
    }
    scnhdr h;
    coff_unpack(bytes.data(), h);
    std::string section = Coff::getName(h, model.cStringTable);
    model.cScnHdr[section] = h;
    model.cScnNum[static_cast<int>(k)] = section;
    if (h.s_size != 0 && !s_read_section_pieces(in, model, h, section, old_layout))
      return false;
  }
  return true;
}

} // namespace

// Reads the COFF file of that name.
Coff *Coff::make(const std::string &name) {
  errno = 0;
  std::FILE *file = plat_open_regular_file(name, "rb");
  if (file == nullptr) {
    Error::report(Error::ERROR, "Coff::make()",
                  Error::withReason("Could not open Coff file '" + name + "' for reading.",
                                    Error::openReason(errno)),
                  false);
    return nullptr;
  }
  Coff *model = make(file, 0, name);
  std::fclose(file);
  return model;
}

// Reads the COFF image at `start` of an open file.
Coff *Coff::make(std::FILE *file, int start, const std::string &name) {
  auto model = std::make_unique<Coff>();
  model->cFileName = name;
  ImageReader in(file, start);
  if (!s_read(in, *model))
    return nullptr;
  return model.release();
}
