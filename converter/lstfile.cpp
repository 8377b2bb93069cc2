// The listing file: every line of every source file named in the COFF
// file, and under each line one row per line entry with the address, the
// program word and its disassembly. The same pass makes the COD line
// records, so a run without a listing has none.
#include "converter/coff2cod.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <new>
#include <set>

#include "converter/debug.h"
#include "converter/error.h"
#include "converter/version.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "platform/platform.h"

// Flags of the line records the listing makes.
static constexpr uint8_t LINE_BANNER = 0x02;
static constexpr uint8_t LINE_FIRST_CODE = 0x80;
static constexpr uint8_t LINE_MORE_CODE = 0x00;
static constexpr uint8_t LINE_NO_CODE = 0x90;

static const char *const kColumnTitles =
    "Address  Value    Disassembly              Source                                                                           File";
static const char *const kColumnRules =
    "-------  -------  -----------------------  -------------------------------------------------------------------------------  -----";

// A line record with the low bits of the file number, line and address.
static LineInfo s_line_info(int fileNum, uint8_t flags, unsigned long line, uint32_t address) {
  return LineInfo(static_cast<int8_t>(fileNum & 0xFF), flags, static_cast<int16_t>(line & 0xFFFF),
                  static_cast<int16_t>(address & 0xFFFF));
}

// The line-record list of directory 0, made when the conversion has not.
static std::list<LineInfo> &s_entry0(Cod &cod) {
  if (cod.cLineInfos.empty())
    cod.cLineInfos.emplace_back();
  return cod.cLineInfos[0];
}

// A text left-aligned in a column of at least `width` characters.
static std::string s_column(const std::string &text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// A value in lower-case hexadecimal, zero-filled to at least `digits`.
static std::string s_hex(unsigned long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lx", digits, value);
  return text;
}

// The current local time in the 24-character calendar form.
static std::string s_calendar_time() {
  std::tm local = plat_local_time(plat_time_now());
  char text[64];
  if (std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) == 0)
    return "";
  return text;
}

// Reads one whole line, however long, without its line end ("\n" or
// "\r\n"); false at the end of the file. A read that fails leaves its
// reason in `readError`.
static bool s_read_line(std::FILE *file, std::string &line, int &readError) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::getc(file)) != EOF) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file) && readError == 0)
    readError = errno != 0 ? errno : EIO;
  return any;
}

// Whether the record after a .file record is its auxiliary entry with the
// flag of a file the program only depends on clear.
static bool s_is_listed_file(const Coff &coff, unsigned long index) {
  const syment &record = coff.cSymbol[index];
  if (record.n_numaux == 0 || index + 1 >= coff.cSymbol.size() || coff.cAuxType[index + 1] == 0)
    return false;
  return (coff_aux_get<aux_file>(coff.cSymbol[index + 1]).x_flags & 1) == 0;
}

// Whether a walk from `index` may examine it: the walk stops before the
// table's last record.
static bool s_in_walk(const Coff &coff, unsigned long index) { return index + 1 < coff.cSymbol.size(); }

// The name of a primary record of the walk; empty for an auxiliary one.
static std::string s_walk_name(const Coff &coff, unsigned long index) {
  if (index >= coff.cAuxType.size() || coff.cAuxType[index] != 0)
    return "";
  return Coff::getName(coff.cSymbol[index], coff.cStringTable);
}

// Creates the listing beside the COFF file and lists every source file.
bool Coff2Cod::createListFile(Coff &coff) {
  std::string name = besideCoffFile(coff.cFileName, ".lst");
  if (!cLstFile.open(name, "w")) {
    Error::report(Error::ERROR, "Coff2Cod::createListFile()",
                  Error::withReason("Could not open list file '" + name + "' for writing.",
                                    Error::openReason(errno)),
                  false);
    return false;
  }
  cIncludeDepth = 0;
  cNestedTooDeep = false;
  cSourceFailed = false;
  cMissingSources.clear();
  cWalk = WalkStop();
  lstBanner(true);
  unsigned long index = 0;
  while (!cSourceFailed && getNextFileIndex(coff, index)) {
    cListOn = true;
    doNextFile(coff, index);
  }
  // A source that is there but cannot be read would leave the listing and
  // the COD line records silently short.
  if (cSourceFailed) {
    cLstFile.discard();
    return false;
  }
  // A listing cut short (a full disk) is a failed step, not a success.
  if (!cLstFile.commit()) {
    Error::report(Error::ERROR, "Coff2Cod::createListFile()",
                  Error::withReason("Could not write list file '" + name + "'.", Error::ioReason(errno)), false);
    return false;
  }
  // The listing is complete but for the files nested too deep: its error
  // was reported and fails the step, so the run does not end as a success.
  return !cNestedTooDeep;
}

// Whether an output of the run would replace a source file the listing
// reads, under whatever name or link; reported. Checked before anything is
// written: the listing reads the sources after its own output is opened,
// and the COD file is written after the listing.
bool Coff2Cod::outputsSpareSources(const Coff &coff, bool noCod) {
  std::set<std::string> checked;
  for (unsigned long index = 0; getNextFileIndex(coff, index); ++index) {
    const std::string source = Coff::getName(coff_aux_get<aux_file>(coff.cSymbol[index + 1]), coff.cStringTable);
    if (!checked.insert(source).second)
      continue;
    std::string output = outputThatIs(coff.cFileName, false, noCod, source);
    if (!output.empty()) {
      Error::report(Error::ERROR, "Coff2Cod::outputsSpareSources()",
                    output + " would overwrite the source file '" + source + "'.", false);
      return false;
    }
  }
  return true;
}

// Writes a page header, one banner line record per line; the first page
// takes the time stamp and one more record, later pages a form feed.
void Coff2Cod::lstBanner(bool first) {
  std::list<LineInfo> &records = s_entry0(cCod);
  const LineInfo banner = s_line_info(0, LINE_BANNER, 1, 0);
  if (first) {
    cBannerTime = s_calendar_time();
    records.push_back(banner);
  } else {
    std::fputs("\f\n", cLstFile.file());
    records.push_back(banner);
  }
  const std::string lines[] = {
      Version::coff2cod(), Version::notice(), "Listing File Generated: " + cBannerTime, "", "",
      kColumnTitles,       kColumnRules,
  };
  for (const std::string &line : lines) {
    std::fputs(line.c_str(), cLstFile.file());
    std::fputc('\n', cLstFile.file());
    records.push_back(banner);
  }
}

// Counts a row; the row that fills a page is followed by a new header.
void Coff2Cod::doBanner() {
  ++cRowCount;
  if (cPageLength != 0 && cRowCount % cPageLength == 0)
    lstBanner(false);
}

// Moves `index` to the next listed .file record.
bool Coff2Cod::getNextFileIndex(const Coff &coff, unsigned long &index) {
  for (; s_in_walk(coff, index); ++index)
    if (s_walk_name(coff, index) == ".file" && s_is_listed_file(coff, index))
      return true;
  return false;
}

// Moves `index` past the next .eof record.
bool Coff2Cod::getEofIndex(Coff &coff, unsigned long &index) {
  for (; s_in_walk(coff, index); ++index)
    if (s_walk_name(coff, index) == ".eof") {
      ++index;
      return true;
    }
  return false;
}

const Coff2Cod::WalkStop &Coff2Cod::walkFrom(const Coff &coff, unsigned long start) {
  if (cWalk.coff == &coff && cWalk.start == start)
    return cWalk;
  cWalk = WalkStop();
  cWalk.coff = &coff;
  cWalk.start = start;
  for (unsigned long i = start; s_in_walk(coff, i); ++i) {
    std::string name = s_walk_name(coff, i);
    if (name == ".eof" || name == ".file") {
      cWalk.atFile = name == ".file";
      cWalk.stop = i;
      break;
    }
    if (name == ".list" || name == ".nolist")
      cWalk.listOn.emplace(coff.cSymbol[i].n_value, name == ".list");
  }
  return cWalk;
}

// Applies the .list or .nolist record of `line` in the current file: the
// first one before the next .eof or .file record.
void Coff2Cod::updateListOn(Coff &coff, unsigned long start, unsigned long line) {
  const WalkStop &walk = walkFrom(coff, start);
  auto found = walk.listOn.find(line);
  if (found != walk.listOn.end())
    cListOn = found->second;
}

// Whether the next .file record of the current file is to be listed after
// `line`: its include line is that line, or it has none and stands at
// `start` itself. A .eof record before it ends the file's records.
bool Coff2Cod::hasInclude(Coff &coff, unsigned long start, unsigned long line) {
  bool debug = static_cast<bool>(Debug("Coff2Cod::hasInclude"));
  if (debug)
    std::cout << "Coff2Cod::hasInclude() - index=" << start << " line=" << line << std::endl;
  const WalkStop &walk = walkFrom(coff, start);
  if (!walk.atFile)
    return false;
  const unsigned long i = walk.stop;
  if (!s_is_listed_file(coff, i))
    return false;
  uint32_t incline = coff_aux_get<aux_file>(coff.cSymbol[i + 1]).x_incline;
  if (incline == line || (incline == 0 && i == start)) {
    if (debug)
      std::cout << "Coff2Cod::hasInclude() - found index=" << i << " line=" << line << std::endl;
    return true;
  }
  return false;
}

// Lists the next listed source file and, after the lines that include
// them, the files it includes.
bool Coff2Cod::doNextFile(Coff &coff, unsigned long &index) {
  if (!getNextFileIndex(coff, index))
    return true;
  const unsigned long fileIndex = index;
  auto number = cFileNum.find(static_cast<int>(fileIndex));
  const int fileNum = number != cFileNum.end() ? number->second : 0;
  const std::string name = Coff::getName(coff_aux_get<aux_file>(coff.cSymbol[fileIndex + 1]), coff.cStringTable);

  errno = 0;
  std::FILE *source = plat_open_regular_file(name, "r");
  // A source that memory did not suffice to open is no missing source: the
  // listing would lack it while the run succeeds.
  if (source == nullptr && errno == ENOMEM)
    throw std::bad_alloc();
  if (source == nullptr) {
    const int reason = errno;
    ++index;
    // A missing source is normal (a library's sources are often absent):
    // said once per file, the rest of the listing goes on. Any other
    // failure (rights, descriptors, no regular file) fails the run.
    if (reason == ENOENT) {
      if (cMissingSources.insert(name).second)
        Error::report(Error::WARNING, "Coff2Cod::doNextFile()",
                      "Could not open source file '" + name +
                          "'.\nThis file will not be present in the list file.",
                      false);
    } else {
      Error::report(Error::ERROR, "Coff2Cod::doNextFile()",
                    Error::withReason("Could not open source file '" + name + "'.", Error::openReason(reason)),
                    false);
      cSourceFailed = true;
    }
    return false;
  }
  index += 2;
  ++cIncludeDepth;

  const auto lines = cLine.find(static_cast<long>(fileIndex));
  uint8_t counter = 1; // words still to come of the current instruction
  unsigned long lineNumber = 0;
  int readError = 0;
  errno = 0;
  while (!cSourceFailed && s_read_line(source, cLineBuf, readError)) {
    ++lineNumber;
    updateListOn(coff, index, lineNumber);
    if (cListOn) {
      bool anyCode = false;
      if (lines != cLine.end()) {
        auto entries = lines->second.find(static_cast<long>(lineNumber));
        if (entries != lines->second.end())
          for (const LstLine &entry : entries->second) {
            writeCodeRow(coff, entry, !anyCode, fileNum, lineNumber, name, counter);
            anyCode = true;
          }
      }
      if (!anyCode) {
        s_entry0(cCod).push_back(s_line_info(fileNum, LINE_NO_CODE, lineNumber, 0));
        writeRow("", "", "", cLineBuf, name);
      }
    }
    if (hasInclude(coff, index, lineNumber)) {
      if (cIncludeDepth >= MAX_INCLUDE_DEPTH) {
        // Hostile nesting would otherwise recurse without bound; the file
        // is left out and its records are walked over like any others.
        Error::report(Error::ERROR, "Coff2Cod::doNextFile()",
                      "Source files nested more than " + std::to_string(MAX_INCLUDE_DEPTH) +
                          " deep; a file included by '" + name + "' is not listed.",
                      false);
        cNestedTooDeep = true;
      } else {
        doNextFile(coff, index);
      }
    }
  }
  if (!cSourceFailed && readError != 0) {
    Error::report(Error::ERROR, "Coff2Cod::doNextFile()",
                  Error::withReason("Could not read source file '" + name + "'.", Error::ioReason(readError)),
                  false);
    cSourceFailed = true;
  }
  std::fclose(source);
  --cIncludeDepth;
  getEofIndex(coff, index);
  return true;
}

// Writes the row of one line entry: its address, the word there and the
// instruction that starts with it. A word that does not lie wholly inside
// its section's data shows no value and no disassembly.
void Coff2Cod::writeCodeRow(Coff &coff, const LstLine &entry, bool first, int fileNum, unsigned long line,
                            const std::string &fileName, uint8_t &counter) {
  const unsigned unit = unitSize(coff);
  const uint32_t address = entry.line.l_paddr;

  // The record goes to the directory of the address's 64 KB window.
  uint64_t window = uint64_t{address} / (65536u / unit);
  std::list<LineInfo> &records = window < cCod.cLineInfos.size() ? cCod.cLineInfos[window] : s_entry0(cCod);
  records.push_back(s_line_info(fileNum, first ? LINE_FIRST_CODE : LINE_MORE_CODE, line, address));

  static const Data kNoData;
  auto header = coff.cScnHdr.find(entry.scnName);
  auto data = coff.cScnData.find(entry.scnName);
  const uint32_t base = header != coff.cScnHdr.end() ? header->second.s_paddr : 0;
  const Data &bytes = data != coff.cScnData.end() ? data->second : kNoData;
  const unsigned char *raw = reinterpret_cast<const unsigned char *>(bytes.bytes());
  const uint64_t size = bytes.size();

  std::string value, disassembly;
  if (address >= base && (uint64_t{address} - base) * unit + 2 <= size) {
    const uint64_t offset = (uint64_t{address} - base) * unit;
    const unsigned word = raw[offset] | unsigned{raw[offset + 1]} << 8;
    const unsigned next = offset + 4 <= size ? raw[offset + 2] | unsigned{raw[offset + 3]} << 8 : 0;
    value = s_hex(word, 4);
    if (counter > 1) {
      --counter; // the second word of the instruction before
    } else {
      counter = 0;
      const int id = partId(coff);
      const int extended = (coff.cFileHdr.f_flags & FH_EXTENDED) != 0 ? 1 : 0;
      disassembly = "??? Illegal Opcode";
      if (id != 0 && isOpcodeValid(word, getInstSet(id), extended))
        disassembly = disasm(address, word, next, &counter, getInstSet(id), extended);
    }
  } else if (counter > 1) {
    --counter; // the word stands in the place of the second word
  }
  writeRow(s_hex(address, 6), value, disassembly, first ? cLineBuf : "", first ? fileName : "");
}

// Formats a row in the listing's columns, writes it and counts it.
void Coff2Cod::writeRow(const std::string &address, const std::string &value, const std::string &disassembly,
                        const std::string &source, const std::string &fileName) {
  cRowBuf = s_column(address, 6) + "   " + s_column(value, 6) + "   " + s_column(disassembly, 24) + " " +
            s_column(source, 80) + " " + fileName + "\n";
  std::fwrite(cRowBuf.data(), 1, cRowBuf.size(), cLstFile.file());
  doBanner();
}
