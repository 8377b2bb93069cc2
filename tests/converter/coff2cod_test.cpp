// The conversion of linked COFF models into COD models, without listing.
#include "converter/coff2cod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "coff_builder.h"
#include "coff_samples.h"
#include "converter/debug.h"
#include "converter/error.h"
#include "converter/version.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "run_program.h"

namespace {

// A KRENH part (1-byte units) and a part of 14-bit words (2-byte units).
const char *const kByteUnits = "QX5170";
// Addresses in this part count words, so a byte position is twice the address: word 0x100 is byte
// 0x200 in the memory maps.
const char *const kWordUnits = "VQ1006";

// Fixture that writes a built COFF file to disk, reads it back and converts it. The model and the
// converter are members, so the returned Cod, which the converter keeps, and the converter's own
// maps can still be examined after convert() returns. A second convert() in the same test replaces
// both, so pointers from an earlier call must not be used after it.
class Coff2CodTest : public ErrorHookTest {
protected:
  // Reads the builder's file and converts it without listing; `out` gets
  // what was printed. The converter keeps the COD model.
  Cod *convert(CoffBuilder &b, std::string *out = nullptr) {
    // A test that adds symbols of its own gets nothing appended, so its last symbol really is the
    // last one in the file.
    if (b.file()->symbols.empty()) // the reader needs a symbol table
      b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
    std::string path = dir_.file("prog.cof");
    write_bytes(path, b.bytes());
    // Capturing starts before the file is read, so messages from the reader and from the converter
    // both end up in `out`. The trace and failure tests compare that whole text.
    CoutCapture capture;
    model_.reset(Coff::make(path));
    EXPECT_NE(model_, nullptr) << capture.text();
    // EXPECT_NE records a failure but does not leave the function, so this return is what keeps a
    // null model from being dereferenced below.
    if (!model_)
      return nullptr;
    converter_ = std::make_unique<Coff2Cod>();
    Cod *cod = converter_->transform(*model_, 0, true);
    // The text is handed out even when the conversion gave no model, because FailingConversions
    // checks the message of just that case.
    if (out)
      *out = capture.text();
    return cod;
  }

  // A builder for a part of the part table.
  static void use_part(CoffBuilder &b, const char *part) { b.optional().proc_type = coff_sample_proc_type(part); }

  // The directory lives as long as the test; repeated conversions overwrite the same prog.cof in
  // it.
  TempDir dir_;
  std::unique_ptr<Coff> model_;
  std::unique_ptr<Coff2Cod> converter_;
};

// Values wrap at 256: starting from 1, index 254 holds 255, index 255 holds 0 and index 299 holds
// 44. Neighbouring bytes differ, so a shifted copy shows up.
std::vector<uint8_t> counting_bytes(size_t n, uint8_t first = 1) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// The memory maps of a window as (start, last) pairs of 16-bit offsets.
std::vector<std::pair<unsigned, unsigned>> maps_of(const Cod &cod, size_t window) {
  std::vector<std::pair<unsigned, unsigned>> maps;
  // The cast takes the low 16 bits as unsigned, so a bound of 0xFFFF compares as 65535 whatever
  // the signedness of the field.
  for (const MemoryMap &m : cod.cMemoryMaps.at(window))
    maps.emplace_back(static_cast<uint16_t>(m.Start), static_cast<uint16_t>(m.Last));
  return maps;
}

// The block indexes that a window's code blocks use.
std::vector<int> blocks_of(const Cod &cod, size_t window) {
  std::vector<int> indexes;
  // An index counts blocks of 512 bytes from the start of the window: offset 0xFF00 is 65280, and
  // 65280 / 512 gives block 127.
  for (const auto &[index, block] : cod.cRawData.at(window))
    indexes.push_back(index);
  return indexes;
}

using Maps = std::vector<std::pair<unsigned, unsigned>>;

} // namespace

// Where sections land: windows, blocks and memory maps.
TEST_F(Coff2CodTest, SectionLayouts) {
  // A directory covers a window of 64 KiB, and expected maps hold byte offsets within it. 0x200
  // bytes at 0xFF00 therefore split into 0xFF00 to 0xFFFF in window 0 and 0 to 0xFF in window 1.
  // Code at 0x20000 belongs to window 2, and window 1 still exists, with no maps and no blocks.
  // With word units, 0x100 becomes byte 0x200, and three bytes are rounded up to two words, ending
  // at 0x203; word 0x8000 is byte 0x10000, the start of window 1.
  struct Case {
    const char *what;
    const char *part;
    std::vector<std::pair<uint32_t, size_t>> sections; // code sections: address (in units), bytes
    std::vector<Maps> maps;                            // per directory
    std::vector<std::vector<int>> blocks;              // per directory
  } cases[] = {
      {"300 bytes at 0", kByteUnits, {{0, 300}}, {{{0, 299}}}, {{0}}},
      {"150 words at 0", kWordUnits, {{0, 300}}, {{{0, 299}}}, {{0}}},
      {"0x200 bytes across a window",
       kByteUnits,
       {{0xFF00, 0x200}},
       {{{0xFF00, 0xFFFF}}, {{0, 0xFF}}},
       {{127}, {0}}},
      {"code at 0 and at 0x20000", kByteUnits, {{0, 2}, {0x20000, 4}}, {{{0, 1}}, {}, {{0, 3}}}, {{0}, {}, {0}}},
      {"odd end with word units rounds up", kWordUnits, {{0x100, 3}}, {{{0x200, 0x203}}}, {{1}}},
      {"word address high in memory", kWordUnits, {{0x8000, 2}}, {{}, {{0, 1}}}, {{}, {0}}},
  };
  for (const Case &c : cases) {
    CoffBuilder b;
    use_part(b, c.part);
    // The counter gives the sections of one case distinct names: .code_0, .code_1.
    int n = 0;
    for (const auto &[address, size] : c.sections)
      b.section(".code_" + std::to_string(n++), SCN_CODE, address, counting_bytes(size));
    Cod *cod = convert(b);
    ASSERT_NE(cod, nullptr) << c.what;
    // The three containers must have one entry per window. These checks are assertions because the
    // loop below indexes by window number.
    ASSERT_EQ(cod->cDirectories.size(), c.maps.size()) << c.what;
    ASSERT_EQ(cod->cRawData.size(), c.maps.size()) << c.what;
    ASSERT_EQ(cod->cLineInfos.size(), c.maps.size()) << c.what;
    for (size_t w = 0; w < c.maps.size(); ++w) {
      EXPECT_EQ(maps_of(*cod, w), c.maps[w]) << c.what << ", directory " << w;
      EXPECT_EQ(blocks_of(*cod, w), c.blocks[w]) << c.what << ", directory " << w;
      // HighAddr is the part of the address above the low 16 bits, so the directory for 0x20000
      // holds 2.
      if (w > 0) {
        EXPECT_EQ(cod->cDirectories[w].HighAddr, w) << c.what;
      }
    }
  }
}

// Word 0x10 is byte 0x20, so the five romdata bytes replace the code's bytes 0x20 to 0x24, while
// byte 0x25 keeps the code's value. Copying does not round up, although the memory map does.
TEST_F(Coff2CodTest, BytesAreCopiedIntoZeroFilledBlocks) {
  CoffBuilder b;
  use_part(b, kWordUnits);
  std::vector<uint8_t> code = counting_bytes(300);
  b.section(".code", SCN_CODE, 0, code);
  b.section(".romdata", SCN_ROMDATA, 0x10, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5}); // inside the code's bytes
  b.section(".data", SCN_IDATA, 0x400, {9, 9});                             // not program memory
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  ASSERT_EQ(cod->cDirectories.size(), 1u);
  const Block &block = cod->cRawData[0].at(0);
  // The loop covers the whole block, so the 212 bytes behind the 300 bytes of code are checked to
  // be zero as well.
  for (size_t i = 0; i < 512; ++i) {
    // For i = 0x24 this gives 0xA5, for i = 0x25 it gives code[37], which is 38, and from i = 300
    // on it gives 0.
    uint8_t expected = i >= 0x20 && i < 0x25 ? 0xA1 + (i - 0x20) : i < 300 ? code[i] : 0;
    ASSERT_EQ(block.Bytes[i], expected) << i;
  }
  EXPECT_EQ(maps_of(*cod, 0), (Maps{{0, 299}, {0x20, 0x25}})); // romdata at word 0x10 lies later
}

// Sections are placed by address and, at equal addresses, by name, not in the order they were
// added. Later ones overwrite earlier ones byte by byte, and overlapping sections keep separate
// memory maps.
TEST_F(Coff2CodTest, SectionsAcrossBlocksAndOverlaps) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.section(".code_b", SCN_CODE, 0x1F0, std::vector<uint8_t>(0x220, 0xBB)); // blocks 0 to 1
  b.section(".code_a", SCN_CODE, 0x1F0, std::vector<uint8_t>(0x20, 0xAA));  // same address, sorts first
  b.section(".code_c", SCN_CODE, 0x400, std::vector<uint8_t>(4, 0xCC));     // overlaps the end of b
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  // The long section starts at 0x1F0 and has 0x220 bytes, so its last byte is 0x1F0 + 0x220 - 1 =
  // 0x40F, which is offset 0x0F of block 2.
  EXPECT_EQ(maps_of(*cod, 0), (Maps{{0x1F0, 0x1F0 + 0x1F}, {0x1F0, 0x40F}, {0x400, 0x403}}));
  EXPECT_EQ(blocks_of(*cod, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(cod->cRawData[0][0].Bytes[0x1EF], 0);
  EXPECT_EQ(cod->cRawData[0][0].Bytes[0x1F0], 0xBB); // the later section of equal address wins
  EXPECT_EQ(cod->cRawData[0][1].Bytes[0x1FF], 0xBB);
  EXPECT_EQ(cod->cRawData[0][2].Bytes[0], 0xCC);
  // The four bytes of .code_c end at 0x403, so 0x404 still shows the section below it, and 0x410,
  // just past that section, is zero.
  EXPECT_EQ(cod->cRawData[0][2].Bytes[4], 0xBB);
  EXPECT_EQ(cod->cRawData[0][2].Bytes[0x10], 0);
}

TEST_F(Coff2CodTest, DirectoryZeroTexts) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.header().f_flags |= FH_EXTENDED;
  b.section(".code", SCN_CODE, 0, {1, 2});
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  const Directory &first = cod->cDirectories[0];
  EXPECT_EQ(cod->fileName(), dir_.file("prog.cod"));
  // The directory's source field holds at most 63 characters. The temporary path may be shorter or
  // longer, and substr handles both.
  EXPECT_EQ(first.source(), dir_.file("prog.cod").substr(0, 63));
  EXPECT_EQ(first.version(), "KRCOD 4.35");
  EXPECT_EQ(first.notice(), Version::notice());
  EXPECT_EQ(first.processor(), "QX5170");
  EXPECT_EQ(first.IsExtended, 1);
}

// Symbols of code and romdata sections get type 46, those of other sections type 47, as does one
// whose section number names no section. The short and the long table list the same symbols in
// file order; undefined and absolute symbols and the structure member appear in neither.
TEST_F(Coff2CodTest, SymbolTables) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  int code = b.section(".code", SCN_CODE, 0, {1, 2});
  int rom = b.section(".romdata", SCN_ROMDATA, 0x100, {1});
  int data = b.section(".idata", SCN_IDATA, 0x80, {1});
  int bss = b.bss_section(".udata", 0x90, 2);
  // This symbol exceeds both limits of the short table: the name is cut to 12 characters and
  // 0x12345 to its low 16 bits, 0x2345. The long table keeps both whole.
  b.symbol("thirteen_char", 0x12345, static_cast<int16_t>(code), T_INT, C_EXT);
  b.symbol("table", 0x100, static_cast<int16_t>(rom), T_CHAR, C_STAT);
  b.symbol("counter", 0x80, static_cast<int16_t>(data), T_INT, C_EXT);
  b.symbol("buffer", 0x90, static_cast<int16_t>(bss), T_CHAR, C_STAT);
  b.symbol("loop", 0x1, static_cast<int16_t>(code), T_NULL, C_LABEL);
  b.symbol("nowhere", 0x5, 9, T_INT, C_EXT); // a section number that names no section
  b.symbol("undefined", 0, N_UNDEF, T_INT, C_EXT);
  b.symbol("absolute", 0xF80, N_ABS, T_INT, C_EXT);
  b.symbol("member", 0, static_cast<int16_t>(data), T_INT, C_MOS);
  b.function("f", static_cast<int16_t>(code), 0); // its aux_fcn is stepped over
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  struct Expected {
    const char *shortName;
    const char *longName;
    uint8_t type;
    int16_t shortValue;
    int32_t value;
  } expected[] = {
      {"thirteen_cha", "thirteen_char", 46, 0x2345, 0x12345},
      {"table", "table", 46, 0x100, 0x100},
      {"counter", "counter", 47, 0x80, 0x80},
      {"buffer", "buffer", 47, 0x90, 0x90},
      {"loop", "loop", 46, 1, 1},
      {"nowhere", "nowhere", 47, 5, 5},
      {"f", "f", 46, 0, 0},
  };
  // Equal sizes are asserted first because the loop advances both iterators without testing for
  // the end.
  ASSERT_EQ(cod->cSymbols.size(), std::size(expected));
  ASSERT_EQ(cod->cLongSymbols.size(), std::size(expected));
  auto s = cod->cSymbols.begin();
  auto l = cod->cLongSymbols.begin();
  for (const Expected &e : expected) {
    EXPECT_EQ(s->name(), e.shortName);
    EXPECT_EQ(s->SymbolType, e.type) << e.longName;
    EXPECT_EQ(s->SymbolValue, e.shortValue) << e.longName;
    EXPECT_EQ(l->Name, e.longName);
    EXPECT_EQ(l->NameLen, std::strlen(e.longName));
    EXPECT_EQ(l->Type, e.type) << e.longName;
    EXPECT_EQ(l->Value, e.value) << e.longName;
    ++s;
    ++l;
  }
}

// File numbers map the symbol index of a .file entry to its position in the source name table. A
// dependency and an entry without auxiliary data take no number, so other.c gets 1 although it is
// the fourth .file symbol.
TEST_F(Coff2CodTest, SourceNamesAndFileNumbers) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.section(".code", SCN_CODE, 0, {1, 2});
  uint32_t main_c = b.file_symbol("src/main.c");
  b.file_symbol("include/dep.h", 4, 1);                          // a file the source only depends on
  uint32_t bare = b.symbol(".file", 0, N_DEBUG, T_NULL, C_FILE); // no auxiliary entry
  uint32_t other = b.file_symbol("other.c");
  // Nothing follows this symbol, so reading an auxiliary entry without looking at the count would
  // run past the end of the symbol table.
  b.symbol(".file", 0, N_DEBUG, T_NULL, C_FILE); // last, with no auxiliary entry
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  std::vector<std::string> names;
  for (const SourceName &s : cod->cSourceNames)
    names.push_back(s.name());
  EXPECT_EQ(names, (std::vector<std::string>{"src/main.c", "other.c"}));
  EXPECT_EQ(converter_->fileNumbers(),
            (std::map<int, int>{{static_cast<int>(main_c), 0}, {static_cast<int>(other), 1}}));
  EXPECT_EQ(converter_->fileNumbers().count(static_cast<int>(bare)), 0u);
}

// The map leads from source index to line number to a list of entries. In that list .code_a comes
// before .code_z although it was added later, while entries of one section keep their record
// order: 0x12 stays ahead of 0x10.
TEST_F(Coff2CodTest, LineMapBySourceLineAndSection) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  int second = b.section(".code_z", SCN_CODE, 0x10, {1, 2, 3, 4});
  int first = b.section(".code_a", SCN_CODE, 0, {1, 2});
  int data = b.section(".idata", SCN_IDATA, 0x80, {1});
  b.line(second, 0, 7, 0x12, 0, 0);
  b.line(second, 0, 7, 0x10, 0, 0);
  b.line(first, 0, 7, 0x0, 0, 0);
  b.line(first, 2, 1, 0x1, 0, 0);
  b.line(data, 0, 9, 0x80, 0, 0); // not a code section
  // The trace is switched on before the conversion so that its output is captured; it prints
  // addresses in decimal, 0x12 as 18.
  Debug("Coff2Cod::buildLineMap", 1);
  std::string out;
  Cod *cod = convert(b, &out);
  ASSERT_NE(cod, nullptr);
  const auto &map = converter_->lineMap();
  ASSERT_EQ(map.size(), 2u);
  const std::list<LstLine> &seven = map.at(0).at(7);
  std::vector<std::pair<std::string, uint32_t>> got;
  for (const LstLine &l : seven)
    got.emplace_back(l.scnName, l.line.l_paddr);
  EXPECT_EQ(
      got, (std::vector<std::pair<std::string, uint32_t>>{{".code_a", 0}, {".code_z", 0x12}, {".code_z", 0x10}}));
  EXPECT_EQ(map.at(0).count(9), 0u);
  EXPECT_EQ(out, "Coff2Cod::buildLineMap() - Dumping contents of cLine: \n"
                 "   srcndx=0,  linenum=7,  paddr=0,  secName=.code_a\n"
                 "   srcndx=0,  linenum=7,  paddr=18,  secName=.code_z\n"
                 "   srcndx=0,  linenum=7,  paddr=16,  secName=.code_z\n"
                 "   srcndx=2,  linenum=1,  paddr=1,  secName=.code_a\n");
}

// Address decides the order before the name does: .code_b at 0x20 is handled ahead of .code_a at
// 0x100.
TEST_F(Coff2CodTest, RawDataTrace) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.section(".code_b", SCN_CODE, 0x20, {1});
  b.section(".code_a", SCN_CODE, 0x100, {1});
  Debug("Coff2Cod::createRawDataAndMemoryMap", 1);
  std::string out;
  ASSERT_NE(convert(b, &out), nullptr);
  EXPECT_EQ(out, "Coff2Cod::createRawDataAndMemoryMap: \n"
                 "  scnName=.code_b, addr=0x00000020\n"
                 "  scnName=.code_a, addr=0x00000100\n");
}

// Failures end the conversion with one error and no COD model.
TEST_F(Coff2CodTest, FailingConversions) {
  // `message` is the end of an error text that starts with the COFF file's path. An empty one
  // selects the message about the source file name instead.
  struct Case {
    const char *what;
    void (*build)(CoffBuilder &);
    std::string message;
  } cases[] = {
      {"no code or romdata section with data",
       [](CoffBuilder &b) {
         use_part(b, kByteUnits);
         b.section(".idata", SCN_IDATA, 0, {1});
         b.section(".code", SCN_CODE, 0, {});
       },
       "' must contain at least one 'code' or 'romdata' section."},
      {"a source name of 300 characters",
       [](CoffBuilder &b) {
         use_part(b, kByteUnits);
         b.section(".code", SCN_CODE, 0, {1});
         b.file_symbol(std::string(300, 'n'));
       },
       ""},
      {"an unknown processor type",
       [](CoffBuilder &b) {
         b.optional().proc_type = 0x1ABCD; // the table knows no 0xabcd
         b.section(".code", SCN_CODE, 0, {1});
       },
       "' has an unknown processor type 0xabcd."},
  };
  for (const Case &c : cases) {
    // The error count carries over between conversions, so it is cleared to let each case expect
    // exactly one error.
    Error::reset();
    CoffBuilder b;
    c.build(b);
    std::string out;
    EXPECT_EQ(convert(b, &out), nullptr) << c.what;
    std::string expected = c.message.empty() ? "Error - Source file '" + std::string(300, 'n') +
                                                   "' name exceeds file format maximum of 299 characters.\n"
                                             : "Error - Coff file '" + dir_.file("prog.cof") + c.message + "\n";
    EXPECT_EQ(out, expected) << c.what;
    EXPECT_EQ(Error::errors(), 1) << c.what;
  }
}

// Counterpart of the 300-character case in FailingConversions: 299 is the longest name that is
// accepted.
TEST_F(Coff2CodTest, SourceNameOf299CharactersIsAccepted) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.section(".code", SCN_CODE, 0, {1});
  b.file_symbol(std::string(299, 'n'));
  Cod *cod = convert(b);
  ASSERT_NE(cod, nullptr);
  EXPECT_EQ(cod->cSourceNames.size(), 1u);
}

// A file without source files still gets a listing: the first page header,
// with its eight banner records and no other line record.
TEST_F(Coff2CodTest, ListingWithoutSourceFilesHasOnlyItsHeader) {
  CoffBuilder b;
  use_part(b, kByteUnits);
  b.section(".code", SCN_CODE, 0, {1});
  // convert() is not used here because it suppresses the listing, so the symbol table entry it
  // would supply is added by hand.
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  std::string path = dir_.file("prog.cof");
  write_bytes(path, b.bytes());
  CoutCapture capture;
  std::unique_ptr<Coff> model(Coff::make(path));
  ASSERT_NE(model, nullptr);
  Coff2Cod converter;
  Cod *cod = converter.transform(*model, 60, false);
  ASSERT_NE(cod, nullptr) << capture.text();
  EXPECT_EQ(capture.text(), "");
  ASSERT_EQ(cod->cLineInfos.size(), 1u);
  EXPECT_EQ(cod->cLineInfos[0], std::list<LineInfo>(8, LineInfo(0, 0x02, 1, 0)));
  std::string listing = dir_.read("prog.lst");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 7);
  // The search starts at size() - 2 to skip the final newline and find the one before the last
  // line. In "ab\ncd\n" it starts at 4, finds 2 and leaves "cd\n".
  std::string last = listing.substr(listing.rfind('\n', listing.size() - 2) + 1);
  EXPECT_EQ(last.rfind("-------  -------  ", 0), 0u) << listing; // the header ends the listing
}
