// Builds small COFF files for tests on the coff library: sections with raw
// data, relocations and line numbers, symbols with their auxiliary entries
// and the string table, laid out and written as the library does. The
// default headers are those of a linked executable, as the converter reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coff/coff.h"

class CoffBuilder {
public:
  CoffBuilder();
  ~CoffBuilder();
  CoffBuilder(const CoffBuilder &) = delete;
  CoffBuilder &operator=(const CoffBuilder &) = delete;

  // The file being built (headers may be edited directly).
  coff_file_t *file() { return file_; }
  filehdr &header() { return file_->file_header; }
  opthdr &optional() { return file_->opt_header; }

  // Adds a section and returns its number (1 for the first). Sections whose
  // flags hold SCN_UDATA or SCN_ACTREC keep `size` without raw data.
  int section(const std::string &name, uint32_t flags, uint32_t paddr, const std::vector<uint8_t> &data);
  int bss_section(const std::string &name, uint32_t paddr, uint32_t size);
  // A code section from instruction words (stored low byte first).
  int code_section(const std::string &name, uint32_t paddr, const std::vector<uint16_t> &words);
  scnhdr &section_header(int number) { return file_->sections.at(number - 1).header; }

  // Appends a primary symbol and returns its index.
  uint32_t symbol(const std::string &name, uint32_t value, int16_t scnum, uint32_t type, uint8_t sclass);
  // Appends an auxiliary entry to the last symbol (its n_numaux grows).
  template <class A> uint32_t aux(const A &view) {
    syment entry{};
    coff_aux_put(entry, view);
    return append_aux(entry);
  }
  uint32_t append_aux(const syment &entry);

  // A ".file" symbol with its aux_file (the path goes to the string table).
  uint32_t file_symbol(const std::string &path, uint32_t incline = 0, uint8_t flags = 0);
  // A function (type: int function) with its aux_fcn; returns its index.
  uint32_t function(const std::string &name, int16_t scnum, uint32_t value, uint8_t sclass = C_EXT,
                    int16_t actscnum = 0);

  // A line entry of a section; flags bit 0 says that fcnndx is valid.
  void line(int scn, uint32_t srcndx, uint16_t lnno, uint32_t paddr, uint32_t fcnndx, uint16_t flags = 1);
  void relocation(int scn, uint32_t vaddr, uint32_t symndx, int16_t offset, uint16_t type);

  // Old layout: a ".file" whose auxiliary entry holds the name itself
  // (cut at 20 bytes; a name of 20 or more has no NUL).
  uint32_t old_file_symbol(const std::string &name);
  // The file in the old layout: no optional header (f_opthdr 0), section
  // headers from byte 20, 10-byte relocations (type dropped) and 6-byte line
  // entries, where an entry of line 0 holding the function's symbol index
  // comes before the lines of each function with a valid l_fcnndx.
  std::vector<uint8_t> old_layout_bytes(uint32_t timdat = 0x5f000000);

  // Lays the file out (coff_preWrite), stamps `timdat` and returns its bytes.
  std::vector<uint8_t> bytes(uint32_t timdat = 0x5f000000);
  // Writes the laid-out file to `path`.
  void write(const std::string &path, uint32_t timdat = 0x5f000000);

private:
  coff_file_t *file_;
  size_t last_primary_ = SIZE_MAX; // index of the symbol that auxiliary entries follow
};

// Little-endian edits of a file image, for damage and old-layout tests.
void coff_image_put16(std::vector<uint8_t> &image, size_t offset, uint16_t value);
void coff_image_put32(std::vector<uint8_t> &image, size_t offset, uint32_t value);
uint32_t coff_image_get32(const std::vector<uint8_t> &image, size_t offset);

// Writes bytes to a file.
void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);
