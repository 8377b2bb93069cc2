// The conversion of a linked COFF model into a COD model: one directory for
// every 64 KB window of program memory up to the highest one that holds
// code, the program-memory bytes in 512-byte blocks, a memory map of each
// window, the source-file names and the short and long symbol tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>

#include "converter/cod.h"
#include "converter/coffmodel.h"

// A section's place in program memory.
class ScnAddr {
public:
  ScnAddr() : scnName(), addr(0) {}
  ScnAddr(const std::string &name, uint32_t address) : scnName(name), addr(address) {}

  std::string scnName;
  uint32_t addr; // the section's s_paddr
};

// True when the first section lies below the second.
bool scnaddr_less(const ScnAddr &a, const ScnAddr &b);
// True when the first section lies above the second.
bool scnaddr_greater(const ScnAddr &a, const ScnAddr &b);

// One line entry as the listing uses it: the code section it belongs to and
// a copy of the entry.
class LstLine {
public:
  LstLine() : scnName(), line{} {}
  LstLine(const std::string &name, const coff_lineno &entry) : scnName(name), line(entry) {}

  // Same section and same address.
  bool operator==(const LstLine &other) const;
  // By section name, then by address.
  bool operator<(const LstLine &other) const;

  std::string scnName;
  coff_lineno line;
};

class Coff2Cod {
public:
  Coff2Cod();
  Coff2Cod(const Coff2Cod &) = delete;
  Coff2Cod &operator=(const Coff2Cod &) = delete;

  // Runs the whole conversion; null after a step reported why it failed.
  // The COD model stays owned by the converter.
  Cod *transform(Coff &coff, int pageLength, bool noListing);

  // Fills cLine: source-file index, then line number, then its entries.
  void buildLineMap(Coff &coff);
  // Makes directory 0 and fills its texts.
  void createDirectory(Coff &coff);
  // Makes the other directories, the code blocks and the memory maps.
  bool createRawDataAndMemoryMap(Coff &coff);
  // Makes the source-name records and cFileNum.
  bool createSourceFileInfo(Coff &coff);
  // Makes the short and long symbol records.
  void createSymbolTables(Coff &coff);
  // Writes the listing and the line records.
  bool createListFile(Coff &coff);

  // What the steps built, for the driver and for tests.
  const Cod &cod() const { return cCod; }
  const std::map<int, int> &fileNumbers() const { return cFileNum; }
  const std::map<long, std::map<long, std::list<LstLine>>> &lineMap() const { return cLine; }

private:
  // Part id of the file's processor type; 0 when the part table lacks it.
  static int partId(const Coff &coff);

  Cod cCod;
  bool cListOn;
  int cPageLength;
  int cRowCount;
  char cLineBuf[1024];
  char cRowBuf[2048];
  std::FILE *cLstFile;
  std::map<int, int> cFileNum;                                // .file index to COD file number
  std::map<long, std::map<long, std::list<LstLine>>> cLine;  // the line map
};
