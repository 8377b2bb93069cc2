// Writing the COFF model: the file's layout and length, the header fields
// that point into it, each function's pointer to its line entries, and the
// writer of the records in file order.
#include "converter/coffmodel.h"

#include <ctime>
#include <iostream>
#include <sstream>

#include "converter/debug.h"
#include "converter/error.h"

namespace {

// Starts and lengths of the parts of the file, in file order.
struct Layout {
  uint32_t secHdrStart, secHdrLength;
  uint32_t rawDataStart, rawDataLength;
  uint32_t relocStart, relocLength;
  uint32_t lineStart, lineLength;
  uint32_t symbolStart, symbolLength;
  uint32_t stringStart, stringLength;
};

// Whether the header the model holds for a section name marks it bss; a
// name without a header is not bss.
bool s_is_bss(const Coff &model, const std::string &name) {
  auto header = model.cScnHdr.find(name);
  return header != model.cScnHdr.end() && isBssScn(header->second);
}

// Length of the string table: its length word and each string with its NUL.
uint32_t s_string_length(const Coff &model) {
  uint32_t length = 4;
  for (const auto &[offset, text] : model.cStringTable)
    length += static_cast<uint32_t>(text.size()) + 1;
  return length;
}

// Computes the layout of the file the model gives.
Layout s_layout(const Coff &model) {
  Layout l{};
  l.secHdrStart = COFF_FILHSZ + COFF_OPTHSZ;
  l.secHdrLength = COFF_SCNHSZ * static_cast<uint32_t>(model.cScnHdr.size());
  l.rawDataStart = l.secHdrStart + l.secHdrLength;
  for (const auto &[name, data] : model.cScnData)
    if (!s_is_bss(model, name))
      l.rawDataLength += static_cast<uint32_t>(data.size());
  l.relocStart = l.rawDataStart + l.rawDataLength;
  for (const auto &[name, entries] : model.cReloc)
    l.relocLength += COFF_RELSZ * static_cast<uint32_t>(entries.size());
  l.lineStart = l.relocStart + l.relocLength;
  for (const auto &[name, entries] : model.cLineNum)
    l.lineLength += COFF_LINESZ * static_cast<uint32_t>(entries.size());
  l.symbolStart = l.lineStart + l.lineLength;
  l.symbolLength = COFF_SYMESZ * static_cast<uint32_t>(model.cSymbol.size());
  l.stringStart = l.symbolStart + l.symbolLength;
  l.stringLength = s_string_length(model);
  return l;
}

// The six start and length lines of the traces.
void s_trace_layout(const Layout &l) {
  std::cout << "secHdrStart=" << hexPrint(l.secHdrStart, 4) << ", secHdrLength=" << hexPrint(l.secHdrLength, 4)
            << std::endl;
  std::cout << "rawDataStart=" << hexPrint(l.rawDataStart, 4)
            << ", rawDataLength=" << hexPrint(l.rawDataLength, 4) << std::endl;
  std::cout << "relocStart=" << hexPrint(l.relocStart, 4) << ", relocLength=" << hexPrint(l.relocLength, 4)
            << std::endl;
  std::cout << "lineStart=" << hexPrint(l.lineStart, 4) << ", lineLength=" << hexPrint(l.lineLength, 4)
            << std::endl;
  std::cout << "symbolStart=" << hexPrint(l.symbolStart, 4) << ", symbolLength=" << hexPrint(l.symbolLength, 4)
            << std::endl;
  std::cout << "stringStart=" << hexPrint(l.stringStart, 4) << ", stringLength=" << hexPrint(l.stringLength, 4)
            << std::endl;
}

// The entries a map holds under a name, or none.
template <class Entry>
const std::vector<Entry> &s_entries(const std::map<std::string, std::vector<Entry>> &map,
                                    const std::string &name) {
  static const std::vector<Entry> none;
  auto found = map.find(name);
  return found != map.end() ? found->second : none;
}

// Reports a failure of the writer.
void s_write_error(const std::string &text) { Error::report(Error::ERROR, "Coff::write()", text, false); }

// Counts in the headers are 16 bits wide: a model that needs more sections,
// or a section that needs more relocations or line entries, cannot be
// written without wrapping them. False after reporting which.
bool s_fits_format(const Coff &model) {
  const char *what = nullptr;
  if (model.cScnHdr.size() > UINT16_MAX)
    what = "sections";
  for (const auto &[name, entries] : model.cReloc)
    if (what == nullptr && entries.size() > UINT16_MAX)
      what = "relocations";
  for (const auto &[name, entries] : model.cLineNum)
    if (what == nullptr && entries.size() > UINT16_MAX)
      what = "line numbers";
  if (what == nullptr)
    return true;
  s_write_error("Coff file '" + model.cFileName + "' has too many " + what + " for the format.");
  return false;
}

// Writes `size` bytes; false when they could not all be written.
bool s_put(std::FILE *file, const void *bytes, size_t size) {
  return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

// Packs and writes a record of `Size` bytes.
template <size_t Size, class Record> bool s_put_record(std::FILE *file, const Record &record) {
  uint8_t bytes[Size];
  coff_pack(record, bytes);
  return s_put(file, bytes, Size);
}

// Writes every record in file order; false after reporting the first
// failed write.
bool s_write_records(const Coff &model, std::FILE *file) {
  auto failed = [&](const char *what) {
    s_write_error("Coff file '" + model.cFileName + "' could not write " + what + ".");
    return false;
  };
  if (!s_put_record<COFF_FILHSZ>(file, model.cFileHdr))
    return failed("file header");
  if (!s_put_record<COFF_OPTHSZ>(file, model.cOptHdr))
    return failed("optional file header");
  for (const auto &[number, name] : model.cScnNum) {
    auto header = model.cScnHdr.find(name);
    if (header != model.cScnHdr.end() && !s_put_record<COFF_SCNHSZ>(file, header->second))
      return failed("section header");
  }
  for (const auto &[number, name] : model.cScnNum) {
    auto data = model.cScnData.find(name);
    if (data == model.cScnData.end() || data->second.size() == 0 || s_is_bss(model, name))
      continue;
    if (!s_put(file, data->second.bytes(), data->second.size()))
      return failed("raw data");
  }
  for (const auto &[number, name] : model.cScnNum)
    for (const reloc &r : s_entries(model.cReloc, name))
      if (!s_put_record<COFF_RELSZ>(file, r))
        return failed("reloc");
  for (const auto &[number, name] : model.cScnNum)
    for (const coff_lineno &line : s_entries(model.cLineNum, name))
      if (!s_put_record<COFF_LINESZ>(file, line))
        return failed("lineinfo");
  for (const syment &entry : model.cSymbol)
    if (!s_put_record<COFF_SYMESZ>(file, entry))
      return failed("symbol");
  uint8_t length[4];
  coff_put32(length, s_string_length(model));
  if (!s_put(file, length, sizeof length))
    return failed("string table length");
  for (const auto &[offset, text] : model.cStringTable)
    if (!s_put(file, text.c_str(), text.size() + 1))
      return failed("string");
  return true;
}

} // namespace

// Length of the file the model gives.
uint32_t Coff::size() const {
  Layout l = s_layout(*this);
  uint32_t length = l.stringStart + l.stringLength;
  if (Debug("Coff::size")) {
    std::cout << std::endl << "Coff::size" << std::endl;
    s_trace_layout(l);
    std::cout << "fileLength=" << hexPrint(length, 4) << std::endl;
  }
  return length;
}

// Sets the counts, file pointers and time stamp of the headers.
void Coff::preWrite() {
  Layout l = s_layout(*this);
  bool trace = static_cast<bool>(Debug("Coff::preWrite"));
  if (trace) {
    std::cout << std::endl << "Coff::preWrite" << std::endl;
    s_trace_layout(l);
  }
  cFileHdr.f_nscns = static_cast<uint16_t>(cScnHdr.size());
  cFileHdr.f_timdat = static_cast<uint32_t>(std::time(nullptr));
  cFileHdr.f_symptr = cSymbol.empty() ? 0 : l.symbolStart;
  cFileHdr.f_nsyms = static_cast<uint32_t>(cSymbol.size());
  cFileHdr.f_opthdr = COFF_OPTHSZ;

  uint32_t rawPtr = l.rawDataStart, relocPtr = l.relocStart, linePtr = l.lineStart;
  for (const auto &[number, name] : cScnNum) {
    auto found = cScnHdr.find(name);
    if (found == cScnHdr.end())
      continue; // verify reports the missing header
    scnhdr &h = found->second;
    auto data = cScnData.find(name);
    uint32_t count = data != cScnData.end() ? static_cast<uint32_t>(data->second.size()) : 0;
    size_t nreloc = s_entries(cReloc, name).size();
    size_t nlnno = s_entries(cLineNum, name).size();
    if (trace) {
      std::cout << "scnNum=" << number << ", secName=" << name << std::endl;
      std::cout << "raw data: size=" << hexPrint(count, 4) << ", ptr=" << hexPrint(rawPtr, 4) << std::endl;
      std::cout << "reloc: num=" << nreloc << ", ptr=" << hexPrint(relocPtr, 4) << std::endl;
      std::cout << "line: num=" << nlnno << ", ptr=" << hexPrint(linePtr, 4) << std::endl;
    }
    bool bss = isBssScn(h);
    h.s_size = count;
    h.s_scnptr = count != 0 && !bss ? rawPtr : 0;
    if (!bss)
      rawPtr += count;
    h.s_nreloc = static_cast<uint16_t>(nreloc);
    h.s_relptr = nreloc != 0 ? relocPtr : 0;
    relocPtr += COFF_RELSZ * static_cast<uint32_t>(nreloc);
    h.s_nlnno = static_cast<uint16_t>(nlnno);
    h.s_lnnoptr = nlnno != 0 ? linePtr : 0;
    linePtr += COFF_LINESZ * static_cast<uint32_t>(nlnno);
  }
  fixupAuxFcns();
  cFileHdr.f_magic = COFF_MAGIC;
}

// Points each function's aux_fcn at the last line entry of its section
// that carries the function's index. Sections are looked up without
// adding any, and a function whose aux_fcn is missing is left alone.
void Coff::fixupAuxFcns() {
  bool trace = static_cast<bool>(Debug("Coff::fixupAuxFcns"));
  for (size_t p = 0; p < cSymbol.size(); p += 1 + size_t{cSymbol[p].n_numaux}) {
    const syment &symbol = cSymbol[p];
    if (hasAux(symbol) != AUX_FCN || p + 1 >= cSymbol.size())
      continue;
    auto number = cScnNum.find(symbol.n_scnum);
    if (number == cScnNum.end())
      continue;
    const std::string &section = number->second;
    auto header = cScnHdr.find(section);
    if (header == cScnHdr.end())
      continue;
    const std::vector<coff_lineno> &lines = s_entries(cLineNum, section);
    for (size_t j = 0; j < lines.size(); ++j) {
      if (!hasFcnIndex(lines[j]) || lines[j].l_fcnndx != p)
        continue;
      aux_fcn fcn = coff_aux_get<aux_fcn>(cSymbol[p + 1]);
      uint32_t pointer = header->second.s_lnnoptr + COFF_LINESZ * static_cast<uint32_t>(j);
      if (trace)
        std::cout << "Coff::fixupAuxFcns() - symbol '" << getName(cSymbol[p], cStringTable) << "' in section '"
                  << section << "'  from " << hexPrint(fcn.x_lnnoptr, 4) << " to " << hexPrint(pointer, 4)
                  << std::endl;
      fcn.x_lnnoptr = pointer;
      coff_aux_put(cSymbol[p + 1], fcn);
    }
  }
}

// Writes the model from byte `start` of an open file.
bool Coff::write(std::FILE *file, int start) {
  if (!s_fits_format(*this))
    return false;
  if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
    s_write_error("Coff file '" + cFileName + "' could not write file header.");
    return false;
  }
  return s_write_records(*this, file);
}

// Creates the file cFileName and writes the model into it. A model the
// format cannot hold is refused before the file is created, and bytes still
// buffered that cannot reach the file when it is closed make the write fail.
bool Coff::write() {
  if (!s_fits_format(*this))
    return false;
  std::FILE *file = std::fopen(cFileName.c_str(), "wb");
  if (file == nullptr) {
    s_write_error("Could not open Coff file '" + cFileName + "' for writing.");
    return false;
  }
  bool ok = s_write_records(*this, file);
  if (std::fclose(file) != 0 && ok) {
    s_write_error("Coff file '" + cFileName + "' could not write file.");
    ok = false;
  }
  return ok;
}
