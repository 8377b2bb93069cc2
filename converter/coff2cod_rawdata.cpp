// Laying the code and program-memory data of a COFF model into the COD
// model's 64 KB windows: directories, 512-byte code blocks, memory maps.
#include "converter/coff2cod.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "converter/debug.h"
#include "converter/error.h"
#include "device/mgproc.h"

// Adds a directory with its memory-map list, block map and line records.
static void s_add_directory(Cod &cod, uint16_t window) {
  Directory directory;
  directory.HighAddr = window;
  cod.cDirectories.push_back(directory);
  cod.cMemoryMaps.emplace_back();
  cod.cRawData.emplace_back();
  cod.cLineInfos.emplace_back();
}

// Copies one section's bytes into the windows and blocks they cover. Byte
// addresses are 64 bits wide: a 32-bit address of 2-byte units needs 33.
static void s_place_section(Cod &cod, const Data &data, uint64_t base, unsigned unit) {
  uint64_t size = data.size();
  uint64_t last = base + size - 1;
  uint64_t firstWindow = base >> 16, lastWindow = last >> 16;
  while (lastWindow >= cod.cDirectories.size()) {
    // Directory k describes window k, so the windows between used ones get
    // empty directories.
    s_add_directory(cod, static_cast<uint16_t>(cod.cDirectories.size()));
  }
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data.bytes());
  uint64_t done = 0;
  for (uint64_t w = firstWindow; w <= lastWindow; ++w) {
    uint32_t start = w == firstWindow ? static_cast<uint32_t>(base & 0xFFFF) : 0;
    uint32_t end = w == lastWindow ? static_cast<uint32_t>(last & 0xFFFF) : 0xFFFF;
    // With 2-byte units the map ends on the last byte of a whole unit.
    uint32_t mapLast = end + (end + 1) % unit;
    cod.cMemoryMaps[w].push_back(MemoryMap(static_cast<int16_t>(start), static_cast<int16_t>(mapLast)));
    std::map<int, Block> &blocks = cod.cRawData[w];
    for (uint32_t b = start >> 9; b <= end >> 9; ++b) {
      uint32_t from = b == start >> 9 ? start - 512 * b : 0;
      uint32_t to = b == end >> 9 ? end - 512 * b : 511;
      uint32_t count = to - from + 1;
      std::memcpy(blocks[static_cast<int>(b)].Bytes + from, bytes + done, count);
      done += count;
    }
  }
}

// Lays every code and romdata section with data into the windows. Sections
// are placed in address order (equal addresses in name order), so where two
// overlap the later one's bytes win, the same on every run.
bool Coff2Cod::createRawDataAndMemoryMap(Coff &coff) {
  unsigned unit = unitSize(coff);
  cCod.cMemoryMaps.emplace_back();
  cCod.cRawData.emplace_back();
  cCod.cLineInfos.emplace_back();

  std::vector<ScnAddr> sections;
  for (const auto &[name, header] : coff.cScnHdr) {
    Coff::ScnType kind = Coff::getScnType(header);
    if (kind != Coff::CODE && kind != Coff::ROMDATA)
      continue;
    auto data = coff.cScnData.find(name);
    if (data != coff.cScnData.end() && data->second.size() != 0)
      sections.push_back(ScnAddr(name, header.s_paddr));
  }
  std::stable_sort(sections.begin(), sections.end(), scnaddr_less);

  if (Debug("Coff2Cod::createRawDataAndMemoryMap")) {
    std::cout << "Coff2Cod::createRawDataAndMemoryMap: " << std::endl;
    for (const ScnAddr &section : sections)
      std::cout << "  scnName=" << section.scnName << ", addr=" << hexPrint(section.addr, 4) << std::endl;
  }
  if (sections.empty()) {
    Error::report(Error::ERROR, "Coff2Cod::createRawDataAndMemoryMap()",
                  "Coff file '" + coff.cFileName + "' must contain at least one 'code' or 'romdata' section.",
                  false);
    return false;
  }
  for (const ScnAddr &section : sections)
    s_place_section(cCod, coff.cScnData.find(section.scnName)->second, uint64_t{section.addr} * unit, unit);
  return true;
}
