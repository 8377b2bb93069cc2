// The in-memory COD file and its writer.
#include "converter/cod.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "converter/codbytes.h"
#include "converter/debug.h"
#include "converter/error.h"
#include "converter/output.h"
#include "platform/platform.h"

Cod::Cod() = default;
Cod::~Cod() = default;

// Keeps the full path and stores its first 63 characters in Source.
void Cod::setFileName(const std::string &path) {
  cFileName = path;
  if (!cDirectories.empty())
    cDirectories[0].setSource(path);
}

// The full path when one was given, else the name stored in Source.
std::string Cod::fileName() const {
  if (!cFileName.empty() || cDirectories.empty())
    return cFileName;
  return cDirectories[0].source();
}

// Number of blocks a fixed-size table of `count` records takes.
static uint64_t s_blocks_for(uint64_t count, uint64_t perBlock) { return (count + perBlock - 1) / perBlock; }

// Blocks the variable-size records take: a record of `size` bytes goes into
// the current block when the block keeps at least one zero byte after it.
static uint64_t s_blocks_for_sizes(const std::vector<int> &sizes) {
  uint64_t blocks = 0;
  int used = COD_BLOCK_SIZE;
  for (int size : sizes) {
    if (used + size > COD_BLOCK_SIZE - 1) {
      ++blocks;
      used = 0;
    }
    used += size;
  }
  return blocks;
}

// Whether a raw-data key names one of a directory's 128 block indexes.
static bool s_valid_block_index(int index) { return index >= 0 && index < Directory::INDEX_COUNT; }

uint64_t Cod::BlockCounts::total() const {
  return directories + rawData + symbols + sourceNames + lineInfos + localGroups + memoryMaps + longSymbols +
         debugMsgs;
}

// Counts the blocks of every table by the packing rules.
Cod::BlockCounts Cod::countBlocks() const {
  BlockCounts c{};
  c.directories = cDirectories.size();
  for (const auto &map : cRawData)
    for (const auto &entry : map)
      if (s_valid_block_index(entry.first))
        ++c.rawData;
  c.symbols = s_blocks_for(cSymbols.size(), COD_BLOCK_SIZE / Symbol::SIZE);
  c.sourceNames = cSourceNames.size();
  for (const auto &lines : cLineInfos)
    c.lineInfos += s_blocks_for(lines.size(), COD_BLOCK_SIZE / LineInfo::SIZE);
  uint64_t groupRecords = 0;
  for (const LocalGroup &group : cLocalGroups)
    groupRecords += 1 + group.Members.size();
  c.localGroups = s_blocks_for(groupRecords, (COD_BLOCK_SIZE - 1) / LocalGroup::RECORD_SIZE);
  for (const auto &maps : cMemoryMaps)
    c.memoryMaps += s_blocks_for(maps.size(), COD_BLOCK_SIZE / MemoryMap::SIZE);
  std::vector<int> sizes;
  for (const LongSymbol &symbol : cLongSymbols)
    sizes.push_back(symbol.packedSize());
  c.longSymbols = s_blocks_for_sizes(sizes);
  sizes.clear();
  for (const DebugMsg &message : cDebugMsgs)
    sizes.push_back(message.packedSize());
  c.debugMsgs = s_blocks_for_sizes(sizes);
  return c;
}

// Gives a table of `count` blocks the range starting at `next`, or none.
static void s_set_range(uint16_t &first, uint16_t &last, uint64_t &next, uint64_t count) {
  if (count == 0) {
    first = 0;
    last = 0;
    return;
  }
  first = static_cast<uint16_t>(next);
  last = static_cast<uint16_t>(next + count - 1);
  next += count;
}

// Numbers the blocks in file order, chains the directories, sets the table
// ranges and stamps directory 0 with the local date and time.
void Cod::preWrite() {
  BlockCounts c = countBlocks();
  if (Debug("Cod::preWrite")) {
    std::cout << "Cod::preWrite()- dump of block mappings:\n"
              << "  numDirectoryBlock=" << c.directories << '\n'
              << "  numRawDataBlock=" << c.rawData << '\n'
              << "  numSymbolBlock=" << c.symbols << '\n'
              << "  numSourceNameBlock=" << c.sourceNames << '\n'
              << "  numLineInfoBlock=" << c.lineInfos << '\n'
              << "  numLocalGroupBlock=" << c.localGroups << '\n'
              << "  numMemMapBlock=" << c.memoryMaps << '\n'
              << "  numLongBlock=" << c.longSymbols << '\n'
              << "  numDebugBlock=" << c.debugMsgs << '\n'
              << '\n';
  }
  if (cDirectories.empty())
    return;

  uint64_t next = c.directories;
  for (std::size_t k = 0; k < cDirectories.size() && k < cRawData.size(); ++k)
    for (const auto &entry : cRawData[k])
      if (s_valid_block_index(entry.first))
        cDirectories[k].Index[entry.first] = static_cast<uint16_t>(next++);

  for (std::size_t k = 0; k + 1 < cDirectories.size(); ++k)
    cDirectories[k].NextDir = static_cast<uint16_t>(k + 1);

  Directory &first = cDirectories[0];
  s_set_range(first.SymTab, first.SymEnd, next, c.symbols);
  s_set_range(first.NamTab, first.NamEnd, next, c.sourceNames);
  for (std::size_t k = 0; k < cDirectories.size(); ++k) {
    uint64_t lines = k < cLineInfos.size() ? s_blocks_for(cLineInfos[k].size(), COD_BLOCK_SIZE / LineInfo::SIZE)
                                           : 0;
    s_set_range(cDirectories[k].LineTab, cDirectories[k].LineEnd, next, lines);
  }
  s_set_range(first.LocalVars, first.LocalEnd, next, c.localGroups);
  for (std::size_t k = 0; k < cDirectories.size(); ++k) {
    uint64_t maps = k < cMemoryMaps.size() ? s_blocks_for(cMemoryMaps[k].size(), COD_BLOCK_SIZE / MemoryMap::SIZE)
                                           : 0;
    s_set_range(cDirectories[k].MemMapOfs, cDirectories[k].MemMapEnd, next, maps);
  }
  s_set_range(first.LSymTab, first.LSymEnd, next, c.longSymbols);
  s_set_range(first.MessTab, first.MessEnd, next, c.debugMsgs);

  first.stamp(plat_local_time(plat_time_now()));
}

// Copies the code blocks in ascending block index.
void Cod::makeRawDataBlockList(const std::map<int, Block> &rawData, std::vector<Block> &blocks) {
  blocks.clear();
  for (const auto &entry : rawData)
    if (s_valid_block_index(entry.first))
      blocks.push_back(entry.second);
}

// Puts a 16-byte record into the current block, starting a new block when
// fewer than 16 bytes plus the closing zero byte are left.
static unsigned char *s_place_record(Block &current, int &used, int size, std::vector<Block> &blocks) {
  if (used + size > COD_BLOCK_SIZE - 1) {
    blocks.push_back(current);
    current.clear();
    used = 0;
  }
  unsigned char *at = current.Bytes + used;
  used += size;
  return at;
}

// Packs each group as a header record and its members; a group's members
// continue in the next block without a new header.
void Cod::makeLocalGroupBlockList(const std::list<LocalGroup> &groups, std::vector<Block> &blocks) {
  blocks.clear();
  if (groups.empty())
    return;
  Block current;
  int used = 0;
  for (const LocalGroup &group : groups) {
    unsigned char *header = s_place_record(current, used, LocalGroup::RECORD_SIZE, blocks);
    header[0] = 7;
    std::memcpy(header + 1, "__LOCAL", 7);
    codPut32(header + 8, static_cast<uint32_t>(group.StartAddr));
    codPut32(header + 12, static_cast<uint32_t>(group.EndAddr));
    for (const Symbol &member : group.Members)
      member.pack(s_place_record(current, used, Symbol::SIZE, blocks));
  }
  blocks.push_back(current);
}

// Packs the long symbols one after another.
void Cod::makeLongSymbolBlockList(const std::list<LongSymbol> &symbols, std::vector<Block> &blocks) {
  blocks.clear();
  if (symbols.empty())
    return;
  Block current;
  int used = 0;
  for (const LongSymbol &symbol : symbols)
    symbol.pack(s_place_record(current, used, symbol.packedSize(), blocks));
  blocks.push_back(current);
}

// Packs the debug messages one after another.
void Cod::makeDebugMsgBlockList(const std::list<DebugMsg> &messages, std::vector<Block> &blocks) {
  blocks.clear();
  if (messages.empty())
    return;
  Block current;
  int used = 0;
  for (const DebugMsg &message : messages)
    message.pack(s_place_record(current, used, message.packedSize(), blocks));
  blocks.push_back(current);
}

// Writes the blocks of a list; a short write, or one the final flush shows,
// is reported.
bool Cod::writeBlockList(std::FILE *file, const std::string &name, const std::vector<Block> &blocks,
                         const std::string &what) {
  bool written = true;
  errno = 0;
  for (const Block &block : blocks)
    if (std::fwrite(block.Bytes, 1, COD_BLOCK_SIZE, file) != COD_BLOCK_SIZE) {
      written = false;
      break;
    }
  if (written && !blocks.empty() && std::fflush(file) != 0)
    written = false;
  if (!written) {
    Error::report(Error::ERROR, "Cod::writeBlockList()",
                  Error::withReason("Could not write " + what + " block in Cod file '" + name + "'.",
                                    Error::ioReason(errno)),
                  false);
  }
  return written;
}

// Writes the directories, then every table in file order, into an output
// that takes the name only when complete.
bool Cod::write() {
  std::string name = fileName();
  if (countBlocks().total() > MAX_BLOCKS) {
    Error::report(Error::ERROR, "Cod::write()",
                  "Cod file '" + name + "' would need more than " + std::to_string(MAX_BLOCKS) + " blocks.",
                  false);
    return false;
  }
  OutputFile out;
  if (!out.open(name, "wb")) {
    Error::report(Error::ERROR, "Cod::write()",
                  Error::withReason("Could not open Cod file '" + name + "' for writing.",
                                    Error::openReason(errno)),
                  false);
    return false;
  }
  std::FILE *file = out.file();
  for (const Directory &directory : cDirectories) {
    Block block;
    directory.pack(block.Bytes);
    errno = 0;
    if (std::fwrite(block.Bytes, 1, COD_BLOCK_SIZE, file) != COD_BLOCK_SIZE || std::fflush(file) != 0) {
      Error::report(Error::ERROR, "Cod::write()",
                    Error::withReason("Could not write directory in Cod file '" + name + "'.",
                                      Error::ioReason(errno)),
                    false);
      return false;
    }
  }

  static const std::list<LineInfo> noLines;
  static const std::list<MemoryMap> noMaps;
  static const std::map<int, Block> noBlocks;
  std::size_t directories = cDirectories.size();
  std::vector<Block> blocks;
  for (std::size_t k = 0; k < directories; ++k) {
    makeRawDataBlockList(k < cRawData.size() ? cRawData[k] : noBlocks, blocks);
    if (!writeBlockList(file, name, blocks, "code"))
      return false;
  }
  makeBlockList(cSymbols, blocks);
  if (!writeBlockList(file, name, blocks, "symbol"))
    return false;
  makeBlockList(cSourceNames, blocks);
  if (!writeBlockList(file, name, blocks, "source name"))
    return false;
  for (std::size_t k = 0; k < directories; ++k) {
    makeBlockList(k < cLineInfos.size() ? cLineInfos[k] : noLines, blocks);
    if (!writeBlockList(file, name, blocks, "line info"))
      return false;
  }
  makeLocalGroupBlockList(cLocalGroups, blocks);
  if (!writeBlockList(file, name, blocks, "local group"))
    return false;
  for (std::size_t k = 0; k < directories; ++k) {
    makeBlockList(k < cMemoryMaps.size() ? cMemoryMaps[k] : noMaps, blocks);
    if (!writeBlockList(file, name, blocks, "memory map"))
      return false;
  }
  makeLongSymbolBlockList(cLongSymbols, blocks);
  if (!writeBlockList(file, name, blocks, "long symbol"))
    return false;
  makeDebugMsgBlockList(cDebugMsgs, blocks);
  if (!writeBlockList(file, name, blocks, "debug msg"))
    return false;
  if (!out.commit()) {
    Error::report(Error::ERROR, "Cod::write()",
                  Error::withReason("Could not write Cod file '" + name + "'.", Error::ioReason(errno)), false);
    return false;
  }
  return true;
}

// Dumps every directory, table and code block.
void Cod::print(std::ostream &out) const {
  for (std::size_t i = 0; i < cDirectories.size(); ++i) {
    out << "Directory[" << i << "]=\n";
    cDirectories[i].print(out);
  }
  for (const Symbol &symbol : cSymbols)
    symbol.print(out);
  for (const SourceName &source : cSourceNames)
    source.print(out);
  for (std::size_t j = 0; j < cLineInfos.size(); ++j) {
    out << "LineInfoTable[" << j << "]=\n";
    for (const LineInfo &line : cLineInfos[j])
      line.print(out);
  }
  for (std::size_t j = 0; j < cMemoryMaps.size(); ++j) {
    out << "MemoryMapList[" << j << "]=\n";
    for (const MemoryMap &map : cMemoryMaps[j])
      map.print(out);
  }
  for (const LongSymbol &symbol : cLongSymbols)
    symbol.print(out);
  for (const LocalGroup &group : cLocalGroups)
    group.print(out);
  for (const DebugMsg &message : cDebugMsgs)
    message.print(out);
  for (std::size_t j = 0; j < cRawData.size(); ++j) {
    out << "RawDataMap[" << j << "]=\n";
    for (const auto &entry : cRawData[j]) {
      out << "Code Index=" << entry.first << '\n';
      entry.second.print(out);
    }
  }
}
