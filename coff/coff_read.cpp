// Reading a COFF file into memory. Every count and file pointer is checked
// against the size of the file, in 64-bit arithmetic, before anything is
// allocated or copied, so a damaged file is refused with its message.
#include "coff/coff.h"

#include <cstdio>
#include <new>

namespace {
// The file's bytes and its name for the messages.
struct s_image {
  const uint8_t *bytes;
  uint64_t size;
  const std::string &path;
};
} // namespace

// Prints one of the reader's messages about the file.
static bool s_fail(const s_image &in, const char *format) {
  std::printf(format, in.path.c_str());
  return false;
}

// True when `count` records of `size` bytes at `offset` lie inside the file.
static bool s_fits(const s_image &in, uint64_t offset, uint64_t count, uint64_t size) {
  return offset <= in.size && count * size <= in.size - offset;
}

// Unpacks `count` records of `Size` bytes from `offset`; false when they do
// not lie inside the file.
template <class R, size_t Size>
static bool s_read_records(const s_image &in, uint64_t offset, uint64_t count, std::vector<R> &out) {
  if (!s_fits(in, offset, count, Size))
    return false;
  out.resize(count);
  for (uint64_t i = 0; i < count; ++i)
    coff_unpack(in.bytes + offset + Size * i, out[i]);
  return true;
}

// Where the string table lies in a file without symbols (f_symptr 0): right
// after the last header, raw data, relocation or line-number byte, where the
// layout puts it.
static uint64_t s_end_of_pieces(const s_image &in, const filehdr &fh) {
  uint64_t end = COFF_FILHSZ + static_cast<uint64_t>(fh.f_opthdr);
  for (uint64_t k = 0; k < fh.f_nscns; ++k) {
    uint64_t at = COFF_FILHSZ + static_cast<uint64_t>(fh.f_opthdr) + COFF_SCNHSZ * k;
    if (!s_fits(in, at, 1, COFF_SCNHSZ))
      break;
    if (at + COFF_SCNHSZ > end)
      end = at + COFF_SCNHSZ;
    scnhdr h;
    coff_unpack(in.bytes + at, h);
    if (h.s_size == 0)
      continue;
    if (h.s_scnptr != 0 && static_cast<uint64_t>(h.s_scnptr) + h.s_size > end)
      end = static_cast<uint64_t>(h.s_scnptr) + h.s_size;
    if (h.s_nreloc != 0 && static_cast<uint64_t>(h.s_relptr) + COFF_RELSZ * h.s_nreloc > end)
      end = static_cast<uint64_t>(h.s_relptr) + COFF_RELSZ * h.s_nreloc;
    if (h.s_nlnno != 0 && static_cast<uint64_t>(h.s_lnnoptr) + COFF_LINESZ * h.s_nlnno > end)
      end = static_cast<uint64_t>(h.s_lnnoptr) + COFF_LINESZ * h.s_nlnno;
  }
  return end;
}

// Reads the pieces of the image in the order of the format's reader.
static bool s_read(const s_image &in, coff_file_t *file) {
  file->path = in.path;
  filehdr &fh = file->file_header;

  if (!s_fits(in, 0, 1, COFF_FILHSZ))
    return s_fail(in, "File '%s', could not read COFF file header.\n");
  coff_unpack(in.bytes, fh);
  if (fh.f_magic != COFF_MAGIC)
    return s_fail(in, "File '%s', does not appear to be a valid COFF file.\n");
  if (fh.f_opthdr == COFF_OPTHSZ) {
    if (!s_fits(in, COFF_FILHSZ, 1, COFF_OPTHSZ))
      return s_fail(in, "File '%s', could not read COFF optional file header.\n");
    coff_unpack(in.bytes + COFF_FILHSZ, file->opt_header);
  } else {
    std::printf("File '%s', missing COFF optional file header.\n", in.path.c_str());
  }

  // The string table follows the symbol table.
  uint64_t strings = static_cast<uint64_t>(fh.f_symptr) + COFF_SYMESZ * static_cast<uint64_t>(fh.f_nsyms);
  if (fh.f_symptr == 0 && fh.f_nsyms == 0)
    strings = s_end_of_pieces(in, fh);
  if (!s_fits(in, strings, 1, 4))
    return s_fail(in, "File '%s', could not read COFF string table length.\n");
  uint32_t length = coff_get32(in.bytes + strings);
  if (length < 4 || !s_fits(in, strings, 1, length))
    return s_fail(in, "File '%s', could not read COFF string table.\n");
  file->string_table.assign(in.bytes + strings, in.bytes + strings + length);

  if (!s_read_records<syment, COFF_SYMESZ>(in, fh.f_symptr, fh.f_nsyms, file->symbols))
    return s_fail(in, "File '%s', could not read symbol table.\n");

  for (uint64_t k = 0; k < fh.f_nscns; ++k) {
    uint64_t at = COFF_FILHSZ + static_cast<uint64_t>(fh.f_opthdr) + COFF_SCNHSZ * k;
    if (!s_fits(in, at, 1, COFF_SCNHSZ))
      return s_fail(in, "File '%s', could not read section header.\n");
    file->sections.emplace_back();
    coff_section_t &section = file->sections.back();
    scnhdr &h = section.header;
    coff_unpack(in.bytes + at, h);
    if (h.s_size == 0)
      continue;
    if (h.s_scnptr != 0) {
      if (!s_fits(in, h.s_scnptr, h.s_size, 1))
        return s_fail(in, "File '%s', could not read raw data.\n");
      section.data.assign(in.bytes + h.s_scnptr, in.bytes + h.s_scnptr + h.s_size);
    }
    if (!s_read_records<coff_lineno, COFF_LINESZ>(in, h.s_lnnoptr, h.s_nlnno, section.lines))
      return s_fail(in, "File '%s', could not read line numbers.\n");
    if (!s_read_records<reloc, COFF_RELSZ>(in, h.s_relptr, h.s_nreloc, section.relocs))
      return s_fail(in, "File '%s', could not read relocation info.\n");
  }
  return true;
}

// Reads a COFF file held in memory.
coff_file_t *coff_read_image(const uint8_t *image, size_t size, const std::string &path) {
  s_image in{image, size, path};
  coff_file_t *file = coff_create();
  if (file == nullptr)
    return nullptr;
  bool ok = false;
  try {
    ok = s_read(in, file);
  } catch (const std::bad_alloc &) {
    std::printf("Out of memory.\n");
  }
  if (ok)
    return file;
  coff_free(file);
  return nullptr;
}

// Reads a COFF file: its bytes are loaded whole and then taken apart.
coff_file_t *coff_read(const std::string &path) {
  std::FILE *fp = std::fopen(path.c_str(), "rb");
  if (fp == nullptr) {
    std::printf("Could not open file '%s'.\n", path.c_str());
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  try {
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
      bytes.insert(bytes.end(), chunk, chunk + got);
  } catch (const std::bad_alloc &) {
    std::fclose(fp);
    std::printf("Out of memory.\n");
    return nullptr;
  }
  std::fclose(fp);
  return coff_read_image(bytes.data(), bytes.size(), path);
}
