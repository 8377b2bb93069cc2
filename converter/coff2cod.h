// The conversion of a linked COFF model into a COD model: one directory for
// every 64 KB window of program memory up to the highest one that holds
// code, the program-memory bytes in 512-byte blocks, a memory map of each
// window, the source-file names and the short and long symbol tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>

#include "converter/cod.h"
#include "converter/coffmodel.h"
#include "converter/output.h"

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
  // Whether the listing and, unless `noCod`, the COD file would be none of
  // the source files the listing reads; reports the first that would be.
  bool outputsSpareSources(const Coff &coff, bool noCod);

  // Listing steps: a page header; a counted row, with a new page when the
  // page is full; the symbol-table walks to the next listed .file record
  // and past the next .eof record; .list and .nolist of a line; whether a
  // file is to be listed after a line; one source file with its includes.
  void lstBanner(bool first);
  void doBanner();
  bool getNextFileIndex(const Coff &coff, unsigned long &index);
  bool getEofIndex(Coff &coff, unsigned long &index);
  void updateListOn(Coff &coff, unsigned long start, unsigned long line);
  bool hasInclude(Coff &coff, unsigned long start, unsigned long line);
  bool doNextFile(Coff &coff, unsigned long &index);

  // Deepest nesting of included files that the listing follows.
  static constexpr int MAX_INCLUDE_DEPTH = 200;

  // Name of an output file beside the COFF file, with the given extension.
  static std::string besideCoffFile(const std::string &coffName, const std::string &ext);
  // The first output that the run would write beside the COFF file (the
  // COD file unless `noCod`, the listing unless `noListing`) and that is
  // the file `path` under whatever name or link, as "<what> '<name>'";
  // empty when none is.
  static std::string outputThatIs(const std::string &coffName, bool noListing, bool noCod,
                                  const std::string &path);

  // What the steps built, for the driver and for tests.
  const Cod &cod() const { return cCod; }
  const std::map<int, int> &fileNumbers() const { return cFileNum; }
  const std::map<long, std::map<long, std::list<LstLine>>> &lineMap() const { return cLine; }

private:
  // Part id of the file's processor type; 0 when the part table lacks it.
  static int partId(const Coff &coff);
  // Bytes one program-memory address covers (1 when the part is unknown).
  static unsigned unitSize(const Coff &coff);
  // Whether the file is a linked one; reports why not.
  static bool checkLinked(const Coff &coff);
  // Writes one code row of a source line and its line record.
  void writeCodeRow(Coff &coff, const LstLine &entry, bool first, int fileNum, unsigned long line,
                    const std::string &fileName, uint8_t &counter);
  // Formats a row from its five columns, writes it and counts it.
  void writeRow(const std::string &address, const std::string &value, const std::string &disassembly,
                const std::string &source, const std::string &fileName);

  // What a walk of updateListOn and hasInclude meets from one start index
  // up to the first .eof or .file record: both ask it for every source
  // line of a file from the same start, which would otherwise rescan the
  // file's symbols once per line.
  struct WalkStop {
    const Coff *coff = nullptr; // null: nothing gathered yet
    unsigned long start = 0;
    bool atFile = false;                  // the walk ends at a .file record
    unsigned long stop = 0;               // that record's index
    std::map<unsigned long, bool> listOn; // by n_value, the first .list (true) or .nolist (false)
  };
  // The walk from `start`, gathered when it is not the one held.
  const WalkStop &walkFrom(const Coff &coff, unsigned long start);

  Cod cCod;
  WalkStop cWalk;
  bool cListOn;
  int cPageLength;
  int cRowCount;
  std::string cLineBuf; // the source line being listed, without its line end
  std::string cRowBuf;  // the listing row being written
  OutputFile cLstFile;
  std::string cBannerTime;                                  // the time stamp of every page header of the run
  int cIncludeDepth;                                        // files being listed inside one another
  bool cNestedTooDeep;                                      // a file was left out of the listing for its depth
  bool cSourceFailed;                                       // a source that is there could not be read
  std::set<std::string> cMissingSources;                    // the missing sources warned of
  std::map<int, int> cFileNum;                              // .file index to COD file number
  std::map<long, std::map<long, std::list<LstLine>>> cLine; // the line map
};
