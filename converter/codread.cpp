// Reading a COD file back into a Cod, and the hooks that store its records.
#include <cstdio>
#include <functional>
#include <vector>

#include "converter/cod.h"
#include "converter/error.h"

namespace {

// The open COD file being read, closed when the reader is done.
class CodFile {
public:
  explicit CodFile(const std::string &path) : cFile(std::fopen(path.c_str(), "rb")) {}
  ~CodFile() {
    if (cFile)
      std::fclose(cFile);
  }
  CodFile(const CodFile &) = delete;
  CodFile &operator=(const CodFile &) = delete;
  bool isOpen() const { return cFile != nullptr; }

  // Reads block n; false on a short read.
  bool read(uint32_t n, Block &block) {
    if (std::fseek(cFile, static_cast<long>(n) * COD_BLOCK_SIZE, SEEK_SET) != 0)
      return false;
    return std::fread(block.Bytes, 1, COD_BLOCK_SIZE, cFile) == COD_BLOCK_SIZE;
  }

  // Reads the blocks of a range and hands each to `each`; a range whose
  // first field is 0 is empty. False on a short read or a range that ends
  // before it starts.
  bool readRange(uint16_t first, uint16_t last, const std::function<void(const Block &)> &each) {
    if (first == 0)
      return true;
    if (last < first)
      return false;
    Block block;
    for (uint32_t n = first; n <= last; ++n) {
      if (!read(n, block))
        return false;
      each(block);
    }
    return true;
  }

private:
  std::FILE *cFile;
};

// Reports a reading failure of the file at `path`.
void s_fail(const std::string &path, const std::string &what) {
  Error::report(Error::ERROR, "Cod::make()", "Cod file '" + path + "' " + what, false);
}

} // namespace

// Reads the directories, the tables and the code blocks of a COD file.
std::unique_ptr<Cod> Cod::make(const std::string &path) {
  CodFile file(path);
  if (!file.isOpen()) {
    Error::report(Error::ERROR, "Cod::make()", "Could not open Cod file '" + path + "' for reading.", false);
    return nullptr;
  }
  auto cod = std::make_unique<Cod>();
  Block block;

  if (!file.read(0, block)) {
    s_fail(path, "does not have a properly formed first directory.");
    return nullptr;
  }
  cod->cDirectories.emplace_back();
  cod->cDirectories.back().unpack(block.Bytes);
  // A chain that comes back to a block already read would never end.
  std::vector<bool> seen(MAX_BLOCKS + 1, false);
  seen[0] = true;
  while (uint16_t next = cod->cDirectories.back().NextDir) {
    if (seen[next] || !file.read(next, block)) {
      s_fail(path, "does not have a properly formed linked directory.");
      return nullptr;
    }
    seen[next] = true;
    cod->cDirectories.emplace_back();
    cod->cDirectories.back().unpack(block.Bytes);
  }

  const Directory &first = cod->cDirectories[0];
  Cod *target = cod.get();
  if (!file.readRange(first.SymTab, first.SymEnd,
                      [&](const Block &b) { Symbol::maker(b, makeSymbolHook, target); })) {
    s_fail(path, "does not have a proper symbol table.");
    return nullptr;
  }
  if (!file.readRange(first.NamTab, first.NamEnd,
                      [&](const Block &b) { SourceName::maker(b, makeSourceNameHook, target); })) {
    s_fail(path, "does not have a proper name table.");
    return nullptr;
  }
  for (const Directory &directory : cod->cDirectories) {
    std::list<LineInfo> lines;
    if (!file.readRange(directory.LineTab, directory.LineEnd,
                        [&](const Block &b) { LineInfo::maker(b, makeLineInfoHook, &lines); })) {
      s_fail(path, "does not have a proper line info table.");
      return nullptr;
    }
    cod->cLineInfos.push_back(std::move(lines));
  }
  for (const Directory &directory : cod->cDirectories) {
    std::list<MemoryMap> maps;
    if (!file.readRange(directory.MemMapOfs, directory.MemMapEnd,
                        [&](const Block &b) { MemoryMap::maker(b, makeMemoryMapHook, &maps); })) {
      s_fail(path, "does not have a proper memory map table.");
      return nullptr;
    }
    cod->cMemoryMaps.push_back(std::move(maps));
  }
  if (!file.readRange(first.LSymTab, first.LSymEnd,
                      [&](const Block &b) { LongSymbol::maker(b, makeLongSymbolHook, target); })) {
    s_fail(path, "does not have a proper long symbol table.");
    return nullptr;
  }
  if (!file.readRange(first.LocalVars, first.LocalEnd,
                      [&](const Block &b) { LocalGroup::maker(b, makeLocalGroupHook, target); })) {
    s_fail(path, "does not have a proper local vars table.");
    return nullptr;
  }
  if (!file.readRange(first.MessTab, first.MessEnd,
                      [&](const Block &b) { DebugMsg::maker(b, makeDebugMsgHook, target); })) {
    s_fail(path, "does not have a proper debug message table.");
    return nullptr;
  }
  for (const Directory &directory : cod->cDirectories) {
    std::map<int, Block> rawData;
    for (int i = 0; i < Directory::INDEX_COUNT; ++i) {
      if (directory.Index[i] == 0)
        continue;
      if (!file.read(directory.Index[i], block)) {
        s_fail(path, "does not have a proper Index.");
        return nullptr;
      }
      rawData[i] = block;
    }
    cod->cRawData.push_back(std::move(rawData));
  }
  return cod;
}

// Appends a short symbol to the Cod.
void Cod::makeSymbolHook(void *cod, Symbol &record) { static_cast<Cod *>(cod)->cSymbols.push_back(record); }

// Appends a source name to the Cod.
void Cod::makeSourceNameHook(void *cod, SourceName &record) {
  static_cast<Cod *>(cod)->cSourceNames.push_back(record);
}

// Appends a long symbol to the Cod.
void Cod::makeLongSymbolHook(void *cod, LongSymbol &record) {
  static_cast<Cod *>(cod)->cLongSymbols.push_back(record);
}

// Appends a local group to the Cod; members that continue the group of the
// block before join the group read last.
void Cod::makeLocalGroupHook(void *cod, LocalGroup &record) {
  std::list<LocalGroup> &groups = static_cast<Cod *>(cod)->cLocalGroups;
  if (record.continued() && !groups.empty()) {
    std::list<Symbol> &members = groups.back().Members;
    members.insert(members.end(), record.Members.begin(), record.Members.end());
    return;
  }
  groups.push_back(record);
}

// Appends a debug message to the Cod.
void Cod::makeDebugMsgHook(void *cod, DebugMsg &record) { static_cast<Cod *>(cod)->cDebugMsgs.push_back(record); }

// Appends a line record to a list.
void Cod::makeLineInfoHook(void *list, LineInfo &record) {
  static_cast<std::list<LineInfo> *>(list)->push_back(record);
}

// Appends a memory-map record to a list.
void Cod::makeMemoryMapHook(void *list, MemoryMap &record) {
  static_cast<std::list<MemoryMap> *>(list)->push_back(record);
}
