// The in-memory COD debug file: directories, code blocks and tables, with
// the writer that lays them into 512-byte blocks and the reader that takes
// them back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "converter/codrecords.h"

class Cod {
public:
  // Directory k describes program-memory window k.
  std::vector<Directory> cDirectories;
  std::list<Symbol> cSymbols;
  // A record's position is its file number.
  std::list<SourceName> cSourceNames;
  // One line table per directory.
  std::vector<std::list<LineInfo>> cLineInfos;
  // One memory map per directory.
  std::vector<std::list<MemoryMap>> cMemoryMaps;
  std::list<LongSymbol> cLongSymbols;
  std::list<LocalGroup> cLocalGroups;
  std::list<DebugMsg> cDebugMsgs;
  // One map per directory from block index (0 to 127) to code block.
  std::vector<std::map<int, Block>> cRawData;

  // Block numbers are 16 bits wide.
  static constexpr uint32_t MAX_BLOCKS = 65535;

  Cod();
  ~Cod();

  // Names the COD file: `Cod::write` creates it under this full path, and
  // directory 0's Source keeps the first 63 characters.
  void setFileName(const std::string &path);
  // The name `Cod::write` creates: the full path, or else Source.
  std::string fileName() const;

  // Numbers the blocks, fills the ranges and the directory chain, and
  // stamps date and time.
  void preWrite();
  // Writes the file; false after a reported error.
  bool write();
  // Writes blocks to an open file; on a short write reports and answers
  // false.
  static bool writeBlockList(std::FILE *file, const std::string &name, const std::vector<Block> &blocks,
                             const std::string &what);

  // Packers of the tables into blocks; each empties its output first.
  static void makeRawDataBlockList(const std::map<int, Block> &rawData, std::vector<Block> &blocks);
  static void makeLocalGroupBlockList(const std::list<LocalGroup> &groups, std::vector<Block> &blocks);
  static void makeLongSymbolBlockList(const std::list<LongSymbol> &symbols, std::vector<Block> &blocks);
  static void makeDebugMsgBlockList(const std::list<DebugMsg> &messages, std::vector<Block> &blocks);

  // Reads a COD file; null after a reported error.
  static std::unique_ptr<Cod> make(const std::string &path);
  // Hooks that store the records the makers unpack.
  static void makeSymbolHook(void *cod, Symbol &record);
  static void makeSourceNameHook(void *cod, SourceName &record);
  static void makeLongSymbolHook(void *cod, LongSymbol &record);
  static void makeLocalGroupHook(void *cod, LocalGroup &record);
  static void makeDebugMsgHook(void *cod, DebugMsg &record);
  static void makeLineInfoHook(void *list, LineInfo &record);
  static void makeMemoryMapHook(void *list, MemoryMap &record);

  // Dumps every directory, record and code block.
  void print(std::ostream &out) const;

private:
  // Blocks each table takes when written.
  struct BlockCounts {
    uint64_t directories, rawData, symbols, sourceNames, lineInfos, localGroups, memoryMaps, longSymbols,
        debugMsgs;
    uint64_t total() const;
  };
  BlockCounts countBlocks() const;

  std::string cFileName;
};

// Packs a table of fixed-size records into blocks, as many a block as fit.
template <class Record> void makeBlockList(const std::list<Record> &records, std::vector<Block> &blocks) {
  blocks.clear();
  if (records.empty())
    return;
  Block current;
  int used = 0;
  for (const Record &record : records) {
    if (used + Record::SIZE > COD_BLOCK_SIZE) {
      blocks.push_back(current);
      current.clear();
      used = 0;
    }
    record.pack(current.Bytes + used);
    used += Record::SIZE;
  }
  blocks.push_back(current);
}
