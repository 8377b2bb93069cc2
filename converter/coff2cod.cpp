// The conversion of a linked COFF model into a COD model: the order of the
// steps, the line map, directory 0, the source names and the symbols.
#include "converter/coff2cod.h"

#include <cstring>
#include <iostream>

#include "converter/debug.h"
#include "converter/error.h"
#include "converter/fileinfo.h"
#include "converter/version.h"
#include "device/mgproc.h"
#include "platform/platform.h"

// Longest source-file name the COD file's source-name records can take.
static constexpr size_t MAX_SOURCE_NAME = 299;

// COD symbol types of symbols in program memory and elsewhere.
static constexpr uint8_t TYPE_ADDRESS = static_cast<uint8_t>(SymbolTypes::address);
static constexpr uint8_t TYPE_CONSTANT = static_cast<uint8_t>(SymbolTypes::constant);

bool scnaddr_less(const ScnAddr &a, const ScnAddr &b) { return a.addr < b.addr; }
bool scnaddr_greater(const ScnAddr &a, const ScnAddr &b) { return a.addr > b.addr; }

bool LstLine::operator==(const LstLine &other) const {
  return scnName == other.scnName && line.l_paddr == other.line.l_paddr;
}

bool LstLine::operator<(const LstLine &other) const {
  if (scnName != other.scnName)
    return scnName < other.scnName;
  return line.l_paddr < other.line.l_paddr;
}

// An empty COD model, listing rows on, no maps yet.
Coff2Cod::Coff2Cod()
    : cListOn(true),
      cPageLength(0),
      cRowCount(0),
      cLineBuf(),
      cRowBuf(),
      cLstFile(),
      cBannerTime(),
      cIncludeDepth(0),
      cNestedTooDeep(false),
      cSourceFailed(false),
      cMissingSources() {}

// Part id of the optional header's processor type (its low 16 bits).
int Coff2Cod::partId(const Coff &coff) {
  uint32_t code = coff.cOptHdr.proc_type & 0xFFFF;
  return isDvsProcTypeSupported(code) ? convertDvsProcType(code) : 0;
}

// Bytes of one program-memory address: the program word's width rounded up
// to whole bytes.
unsigned Coff2Cod::unitSize(const Coff &coff) {
  int id = partId(coff);
  unsigned unit = id != 0 ? (getRomWidth(id) + 7u) / 8u : 1u;
  return unit == 0 ? 1 : unit;
}

// The COFF file's directory and base name with another extension; the
// output files lie beside the COFF file.
std::string Coff2Cod::besideCoffFile(const std::string &coffName, const std::string &ext) {
  FileInfo info(coffName);
  std::string name = info.basename() + ext;
  if (info.hasPath())
    name = info.path() + "/" + name;
  else if (!coffName.empty() && (coffName[0] == '/' || coffName[0] == '\\'))
    name = "/" + name; // a file in the root directory
  return name;
}

std::string Coff2Cod::outputThatIs(const std::string &coffName, bool noListing, bool noCod,
                                   const std::string &path) {
  const struct {
    bool written;
    const char *ext;
    const char *what;
  } outputs[] = {{!noCod, ".cod", "Cod file"}, {!noListing, ".lst", "List file"}};
  for (const auto &output : outputs) {
    std::string name = besideCoffFile(coffName, output.ext);
    if (output.written && plat_same_file(path, name))
      return std::string(output.what) + " '" + name + "'";
  }
  return "";
}

// A linked file carries the executable flag and no relocation entries; an
// object straight from the compiler has neither, and its operands would be
// listed unrelocated.
bool Coff2Cod::checkLinked(const Coff &coff) {
  // The headers' counts, and the entries read (two sections of one name
  // keep one header but both lists).
  std::string relocated;
  for (const auto &[name, header] : coff.cScnHdr)
    if (header.s_nreloc != 0 && relocated.empty())
      relocated = name;
  for (const auto &[name, entries] : coff.cReloc)
    if (!entries.empty() && relocated.empty())
      relocated = name;
  std::string why;
  if (!relocated.empty())
    why = "section '" + relocated + "' has relocation entries";
  else if ((coff.cFileHdr.f_flags & FH_EXECUTABLE) == 0)
    why = "it is not marked executable";
  else
    return true;
  Error::report(Error::ERROR, "Coff2Cod::transform()",
                "Coff file '" + coff.cFileName + "' is not a linked file: " + why + ".", false);
  return false;
}

// Runs the steps in order; a file whose processor the part table does not
// know cannot be converted, since its address unit is unknown, and an
// unlinked file must not be, since its addresses are not final.
Cod *Coff2Cod::transform(Coff &coff, int pageLength, bool noListing) {
  cRowCount = 0;
  cPageLength = pageLength;
  if (partId(coff) == 0) {
    Error::report(Error::ERROR, "Coff2Cod::transform()",
                  "Coff file '" + coff.cFileName + "' has an unknown processor type " +
                      hexPrint(coff.cOptHdr.proc_type & 0xFFFF, 2) + ".",
                  false);
    return nullptr;
  }
  if (!checkLinked(coff))
    return nullptr;
  buildLineMap(coff);
  createDirectory(coff);
  if (!createRawDataAndMemoryMap(coff))
    return nullptr;
  if (!createSourceFileInfo(coff))
    return nullptr;
  createSymbolTables(coff);
  if (!noListing && !createListFile(coff))
    return nullptr;
  return &cCod;
}

// Collects the line entries of every code section by source file and line.
void Coff2Cod::buildLineMap(Coff &coff) {
  for (const auto &[name, header] : coff.cScnHdr) {
    if (Coff::getScnType(header) != Coff::CODE)
      continue;
    auto lines = coff.cLineNum.find(name);
    if (lines == coff.cLineNum.end())
      continue;
    for (const coff_lineno &entry : lines->second)
      cLine[entry.l_srcndx][entry.l_lnno].push_back(LstLine(name, entry));
  }
  if (Debug("Coff2Cod::buildLineMap")) {
    std::cout << "Coff2Cod::buildLineMap() - Dumping contents of cLine: " << std::endl;
    for (const auto &[srcndx, lines] : cLine)
      for (const auto &[number, entries] : lines)
        for (const LstLine &entry : entries)
          std::cout << "   srcndx=" << srcndx << ",  linenum=" << number << ",  paddr=" << entry.line.l_paddr
                    << ",  secName=" << entry.scnName << std::endl;
  }
}

// Makes directory 0 with the COD file's name, the tool, the notice, the
// part and the extended-mode flag. The COD file lies beside the COFF file.
void Coff2Cod::createDirectory(Coff &coff) {
  cCod.cDirectories.push_back(Directory());
  cCod.setFileName(besideCoffFile(coff.cFileName, ".cod"));
  Directory &first = cCod.cDirectories[0];
  first.setVersion(Version::coff2cod_short());
  first.setNotice(Version::notice());
  int id = partId(coff);
  first.setProcessor(id != 0 ? getDvsProcName(id) : "");
  first.IsExtended = (coff.cFileHdr.f_flags & FH_EXTENDED) != 0 ? 1 : 0;
}

// Makes a COD source name and file number for each .file record of a file
// the program was compiled from; files it only depends on, and records
// without their auxiliary entry, get none.
bool Coff2Cod::createSourceFileInfo(Coff &coff) {
  const std::vector<syment> &symbols = coff.cSymbol;
  for (size_t i = 0; i < symbols.size(); i += 1 + size_t{symbols[i].n_numaux}) {
    const syment &record = symbols[i];
    if (record.n_sclass != C_FILE || record.n_numaux == 0 || i + 1 >= symbols.size())
      continue;
    aux_file file = coff_aux_get<aux_file>(symbols[i + 1]);
    if (file.x_flags & 1)
      continue;
    std::string name = Coff::getName(file, coff.cStringTable);
    if (name.size() > MAX_SOURCE_NAME) {
      Error::report(Error::ERROR, "Coff2Cod::createSourceFileInfo()",
                    "Source file '" + name + "' name exceeds file format maximum of " +
                        std::to_string(MAX_SOURCE_NAME) + " characters.",
                    false);
      return false;
    }
    cFileNum[static_cast<int>(i)] = static_cast<int>(cCod.cSourceNames.size());
    cCod.cSourceNames.push_back(SourceName(name));
  }
  return true;
}

// Makes a short and a long COD symbol of every external, static and label
// symbol defined in a section.
void Coff2Cod::createSymbolTables(Coff &coff) {
  const std::vector<syment> &symbols = coff.cSymbol;
  for (size_t i = 0; i < symbols.size(); i += 1 + size_t{symbols[i].n_numaux}) {
    const syment &record = symbols[i];
    if (record.n_sclass != C_EXT && record.n_sclass != C_STAT && record.n_sclass != C_LABEL)
      continue;
    if (record.n_scnum <= 0)
      continue;
    uint8_t type = TYPE_CONSTANT;
    auto number = coff.cScnNum.find(record.n_scnum);
    if (number != coff.cScnNum.end()) {
      auto header = coff.cScnHdr.find(number->second);
      if (header != coff.cScnHdr.end()) {
        Coff::ScnType kind = Coff::getScnType(header->second);
        if (kind == Coff::CODE || kind == Coff::ROMDATA)
          type = TYPE_ADDRESS;
      }
    }
    std::string name = Coff::getName(record, coff.cStringTable);
    cCod.cSymbols.push_back(
        Symbol(name.substr(0, Symbol::MAX_LENGTH), type, static_cast<int16_t>(record.n_value & 0xFFFF)));
    cCod.cLongSymbols.push_back(LongSymbol(name, type, static_cast<int32_t>(record.n_value)));
  }
}
