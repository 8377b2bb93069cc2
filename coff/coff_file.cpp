// The in-memory COFF file: creation, names and strings, layout and writing.
#include "coff/coff.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <unordered_map>

#include "platform/outfile.h"
#include "platform/platform.h"

// Creates an empty file with every header field 0.
coff_file_t *coff_create() {
  coff_file_t *file = new (std::nothrow) coff_file_t{};
  if (file == nullptr)
    std::printf("Out of memory.\n");
  return file;
}

// Releases the three arrays of a section.
void coff_free_section(coff_section_t *section) {
  if (section == nullptr)
    return;
  std::vector<reloc>().swap(section->relocs);
  std::vector<coff_lineno>().swap(section->lines);
  std::vector<uint8_t>().swap(section->data);
}

// Frees a file with all it holds.
void coff_free(coff_file_t *file) {
  if (file == nullptr)
    return;
  for (coff_section_t &section : file->sections)
    coff_free_section(&section);
  delete file;
}

// ---- Strings and names.

// Appends a string to the string table and returns its offset.
uint32_t coff_add_string(coff_file_t *file, const std::string &text) {
  std::vector<uint8_t> &table = file->string_table;
  if (table.size() < 4)
    table.assign(4, 0);
  uint32_t offset = static_cast<uint32_t>(table.size());
  table.insert(table.end(), text.begin(), text.end());
  table.push_back(0);
  coff_put32(table.data(), static_cast<uint32_t>(table.size()));
  return offset;
}

// Stores `name` in a name field in place, or in the string table when it is
// longer than `inline_max` characters.
static void s_set_name(coff_file_t *file, char *field, const std::string &name, size_t inline_max) {
  std::memset(field, 0, COFF_NAMESZ);
  if (name.size() > inline_max)
    coff_set_name_offset(field, coff_add_string(file, name));
  else
    std::memcpy(field, name.data(), name.size());
}

// Stores a symbol name; an empty one as 0, 1 so that it cannot read as a
// string-table reference.
void coff_set_symbol_name(coff_file_t *file, syment *symbol, const std::string &name) {
  s_set_name(file, symbol->n_name, name, 7);
  if (name.empty())
    symbol->n_name[1] = 1;
}

// Stores a section name.
void coff_set_section_name(coff_file_t *file, scnhdr *header, const std::string &name) {
  s_set_name(file, header->s_name, name, 6);
}

// The string that starts at `offset` of the string table.
bool coff_string_at(const coff_file_t *file, uint32_t offset, std::string &text) {
  const std::vector<uint8_t> &table = file->string_table;
  if (offset < 4 || offset >= table.size())
    return false;
  const uint8_t *begin = table.data() + offset;
  const void *nul = std::memchr(begin, 0, table.size() - offset);
  size_t length = nul ? static_cast<const uint8_t *>(nul) - begin : table.size() - offset;
  text.assign(reinterpret_cast<const char *>(begin), length);
  return true;
}

// The name of a name field, looked up in the string table when needed.
std::string coff_get_name(const coff_file_t *file, const char *field) {
  if (!coff_name_in_table(field))
    return coff_inline_name(field);
  std::string text;
  coff_string_at(file, coff_name_offset(field), text);
  return text;
}

// ---- Layout.

// Computes the file pointers, the symbol-table pointer and the stamps.
void coff_preWrite(coff_file_t *file) {
  filehdr &fh = file->file_header;
  uint32_t pos = COFF_FILHSZ + COFF_OPTHSZ + COFF_SCNHSZ * static_cast<uint32_t>(file->sections.size());
  for (coff_section_t &section : file->sections) {
    scnhdr &h = section.header;
    if ((h.s_flags & (SCN_UDATA | SCN_ACTREC)) == 0 && h.s_size != 0) {
      h.s_scnptr = pos;
      pos += h.s_size;
    } else {
      h.s_scnptr = 0;
    }
  }
  for (coff_section_t &section : file->sections) {
    scnhdr &h = section.header;
    h.s_relptr = h.s_nreloc != 0 ? pos : 0;
    pos += COFF_RELSZ * h.s_nreloc;
  }
  for (coff_section_t &section : file->sections) {
    scnhdr &h = section.header;
    h.s_lnnoptr = h.s_nlnno != 0 ? pos : 0;
    pos += COFF_LINESZ * h.s_nlnno;
  }
  fh.f_symptr = fh.f_nsyms != 0 ? pos : 0;
  if (file->string_table.empty()) // a file always has a table, if only its length word
    file->string_table = {4, 0, 0, 0};
  fh.f_timdat = static_cast<uint32_t>(std::time(nullptr));
  fh.f_opthdr = COFF_OPTHSZ;
  coff_fixupAuxFcns(file);
  fh.f_magic = COFF_MAGIC;
}

// Points the aux_fcn of each function at the first line entry of its
// section that names the function; one without such an entry keeps its value.
// The functions are taken section by section, and a section's first entry
// per named index is found once for all its functions.
void coff_fixupAuxFcns(coff_file_t *file) {
  std::vector<syment> &symbols = file->symbols;
  std::vector<std::vector<size_t>> functions(file->sections.size());
  for (size_t i = 0; i < symbols.size(); i += 1 + symbols[i].n_numaux) {
    const syment &symbol = symbols[i];
    if (coff_has_aux(&symbol) != AUX_FCN || i + 1 >= symbols.size())
      continue;
    if (symbol.n_scnum <= 0 || static_cast<size_t>(symbol.n_scnum) > file->sections.size())
      continue;
    functions[static_cast<size_t>(symbol.n_scnum - 1)].push_back(i);
  }
  for (size_t number = 0; number < functions.size(); ++number) {
    if (functions[number].empty())
      continue;
    const coff_section_t &section = file->sections[number];
    std::unordered_map<uint32_t, size_t> first;
    for (size_t j = 0; j < section.lines.size(); ++j)
      first.emplace(section.lines[j].l_fcnndx, j);
    for (size_t i : functions[number]) {
      auto found = i > UINT32_MAX ? first.end() : first.find(static_cast<uint32_t>(i));
      if (found == first.end())
        continue;
      aux_fcn fcn = coff_aux_get<aux_fcn>(symbols[i + 1]);
      fcn.x_lnnoptr = section.header.s_lnnoptr + static_cast<uint32_t>(COFF_LINESZ * found->second);
      coff_aux_put(symbols[i + 1], fcn);
    }
  }
}

// ---- Writing.

namespace {
// Where the pieces of a file go: an open file or a byte vector.
struct s_sink {
  std::FILE *fp = nullptr;
  std::vector<uint8_t> *image = nullptr;
};
} // namespace

// Writes `size` bytes to the sink; false when they could not all be written.
static bool s_put(s_sink &sink, const uint8_t *bytes, size_t size) {
  if (size == 0)
    return true;
  if (sink.image != nullptr) {
    sink.image->insert(sink.image->end(), bytes, bytes + size);
    return true;
  }
  return std::fwrite(bytes, 1, size, sink.fp) == size;
}

// Packs and writes the first `count` records of `records`; false when there
// are fewer or the write fails.
template <class R, size_t Size>
static bool s_put_records(s_sink &sink, const std::vector<R> &records, size_t count) {
  if (records.size() < count)
    return false;
  std::vector<uint8_t> bytes(Size * count);
  for (size_t i = 0; i < count; ++i)
    coff_pack(records[i], bytes.data() + Size * i);
  return s_put(sink, bytes.data(), bytes.size());
}

// Prints a write failure.
static int s_write_failed(const coff_file_t *file, const char *what) {
  std::printf("File '%s' could not write COFF %s.\n", file->path.c_str(), what);
  return 0;
}

// Writes every piece in file order; 0 after the message of the first piece
// that could not be written (or whose array is shorter than its count).
static int s_write_pieces(const coff_file_t *file, s_sink &sink) {
  const filehdr &fh = file->file_header;
  uint8_t buf[COFF_SCNHSZ];
  coff_pack(fh, buf);
  if (!s_put(sink, buf, COFF_FILHSZ))
    return s_write_failed(file, "file header");
  coff_pack(file->opt_header, buf);
  if (!s_put(sink, buf, COFF_OPTHSZ))
    return s_write_failed(file, "optional file header");
  if (file->sections.size() != fh.f_nscns)
    return s_write_failed(file, "section header");
  for (const coff_section_t &section : file->sections) {
    coff_pack(section.header, buf);
    if (!s_put(sink, buf, COFF_SCNHSZ))
      return s_write_failed(file, "section header");
  }
  for (const coff_section_t &section : file->sections) {
    const scnhdr &h = section.header;
    if (h.s_scnptr == 0 || h.s_size == 0)
      continue;
    if (section.data.size() < h.s_size || !s_put(sink, section.data.data(), h.s_size))
      return s_write_failed(file, "raw data");
  }
  for (const coff_section_t &section : file->sections)
    if (!s_put_records<reloc, COFF_RELSZ>(sink, section.relocs, section.header.s_nreloc))
      return s_write_failed(file, "relocation entries");
  for (const coff_section_t &section : file->sections)
    if (!s_put_records<coff_lineno, COFF_LINESZ>(sink, section.lines, section.header.s_nlnno))
      return s_write_failed(file, "line numbers");
  if (fh.f_nsyms != 0 && !s_put_records<syment, COFF_SYMESZ>(sink, file->symbols, fh.f_nsyms))
    return s_write_failed(file, "symbol table");
  const std::vector<uint8_t> &table = file->string_table;
  uint32_t length = table.size() >= 4 ? coff_get32(table.data()) : 0;
  if (length != 0 || !table.empty()) {
    if (length != table.size() || !s_put(sink, table.data(), table.size()))
      return s_write_failed(file, "string table");
  }
  return 1;
}

// Prints the failure to write the file with the reason in errno.
static int s_write_refused(const coff_file_t *file) {
  std::printf("Error: unable to write file %s: %s\n", file->path.c_str(), std::strerror(errno));
  return 0;
}

// Writes the file to its path: to a private file beside it, renamed into
// place only when complete, so that neither a failure nor a kill leaves a
// truncated object for the linker, and the old file of the name stays as it
// was until then.
int coff_write(coff_file_t *file) {
  plat_output out;
  if (!plat_output_open(out, file->path, "wb"))
    return s_write_refused(file);
  s_sink sink;
  sink.fp = out.file;
  if (!s_write_pieces(file, sink)) {
    plat_output_discard(out);
    return 0;
  }
  if (!plat_output_commit(out))
    return s_write_refused(file);
  return 1;
}

// The bytes that coff_write writes.
int coff_write_image(const coff_file_t *file, std::vector<uint8_t> &image) {
  image.clear();
  s_sink sink;
  sink.image = &image;
  return s_write_pieces(file, sink);
}
