// Block layout, writing, reading back and dumping of whole COD files.
#include "converter/cod.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "converter/debug.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "run_program.h"

namespace {

// A model of `directories` empty windows, each with its three lists.
Cod s_model(int directories) {
  Cod cod;
  // The four containers are indexed by the same directory number, so they must grow together. Each
  // window gets its own line, map and code container, even when it stays empty.
  for (int k = 0; k < directories; ++k) {
    cod.cDirectories.emplace_back();
    cod.cDirectories.back().HighAddr = static_cast<uint16_t>(k);
    cod.cLineInfos.emplace_back();
    cod.cMemoryMaps.emplace_back();
    cod.cRawData.emplace_back();
  }
  return cod;
}

// A code block whose bytes count up from `seed`.
Block s_code(int seed) {
  Block block;
  // The values wrap at 256, so the pattern appears twice in a block. Different seeds keep the code
  // blocks of a test apart, so blocks stored in the wrong slot show up.
  for (int i = 0; i < COD_BLOCK_SIZE; ++i)
    block.Bytes[i] = static_cast<unsigned char>(seed + i);
  return block;
}

// The packed bytes of a directory.
std::string s_bytes(const Directory &directory) {
  unsigned char b[COD_BLOCK_SIZE];
  directory.pack(b);
  return std::string(reinterpret_cast<const char *>(b), COD_BLOCK_SIZE);
}

// The packed bytes of a list of fixed-size records.
template <class Record> std::string s_bytes(const std::list<Record> &records) {
  // The records' own == looks only at their keys; a symbol, for example, is equal to another with
  // the same name. Comparing packed bytes covers the other stored fields too, along with the order
  // and number of records.
  std::string all;
  for (const Record &record : records) {
    unsigned char b[Record::SIZE];
    record.pack(b);
    all.append(reinterpret_cast<const char *>(b), Record::SIZE);
  }
  return all;
}

class CodTest : public ::testing::Test {
protected:
  // Error and Debug keep their state outside the fixture. Without a reset, the error counts and
  // debug switch of one test would reach the next, and the exact counts checked below would depend
  // on test order.
  void SetUp() override {
    Error::reset();
    Error::setExitHook(Error::throwOnTerminate);
    Debug::cleanup();
  }
  // Runs after a failed assertion too, so the exit hook and any debug switch a test has set do not
  // outlast it.
  void TearDown() override {
    Error::reset();
    Error::setExitHook(nullptr);
    Debug::cleanup();
  }
  // Google Test builds a new fixture object for each test, so tests can reuse file names without
  // meeting each other's files.
  TempDir dir;
};

// One row of the block-count table: a model, then the fields preWrite sets.
struct LayoutCase {
  const char *name;
  int directories;
  // Runs on the empty model before preWrite.
  std::function<void(Cod &)> fill;
  // Runs after preWrite and before the file is written, so it sees the computed block numbers.
  std::function<void(const Cod &)> check;
};

// Each case fills one table up to or just past a block limit. In most of them a single record in a
// later table shows by its start block how many blocks the first one took. Every model is then
// also written, measured and read back.
TEST_F(CodTest, BlockCountsAndRanges) {
  // Directory 0 is block 0 and this code block becomes block 1, so in the cases with one window
  // the first table that is not empty starts at block 2.
  auto one_code_block = [](Cod &cod) { cod.cRawData[0][0] = s_code(1); };
  auto symbols = [=](int n) {
    // The inner lambda must capture by copy: it is kept in the case table and runs after the outer
    // call has returned, when a reference to n would dangle.
    return [=](Cod &cod) {
      one_code_block(cod);
      for (int i = 0; i < n; ++i)
        cod.cSymbols.emplace_back("s" + std::to_string(i), 46, i);
      cod.cSourceNames.emplace_back("a.c");
    };
  };
  auto lines = [=](int n) {
    return [=](Cod &cod) {
      one_code_block(cod);
      for (int i = 0; i < n; ++i)
        cod.cLineInfos[0].emplace_back(0, 0x80, i + 1, i);
      // The marker for the line cases: the memory map follows the line table, so its start block
      // moves from 3 to 4 when the lines need a second block.
      cod.cMemoryMaps[0].emplace_back(0, 1);
    };
  };
  auto maps = [=](int n) {
    return [=](Cod &cod) {
      one_code_block(cod);
      for (int i = 0; i < n; ++i)
        cod.cMemoryMaps[0].emplace_back(i * 2, i * 2 + 1);
      cod.cLongSymbols.emplace_back("x", 46, 0);
    };
  };
  // Two long symbols of 262 and `second` bytes.
  auto longs = [=](int second) {
    return [=](Cod &cod) {
      one_code_block(cod);
      cod.cLongSymbols.emplace_back(std::string(255, 'a'), 46, 1);
      // A long symbol takes 7 bytes besides its name, hence second - 7. With 249 the two end at
      // 262 + 249 = 511 bytes and share a block. With 250 they would fill all 512, and the second
      // one goes to a new block, so the last byte of a block stays free.
      cod.cLongSymbols.emplace_back(std::string(second - 7, 'b'), 47, 2);
    };
  };
  auto groups = [=](int members) {
    return [=](Cod &cod) {
      one_code_block(cod);
      std::list<Symbol> list;
      // The group's header takes a record slot of its own, so 30 members make 31 records and 31
      // members make 32.
      for (int i = 0; i < members; ++i)
        list.emplace_back("l" + std::to_string(i), 137, i);
      cod.cLocalGroups.emplace_back(0, 10, list);
      cod.cDebugMsgs.emplace_back(1, 'a', 1, "m");
    };
  };
  auto range = [](int first, int last) { return std::make_pair(first, last); };
  using P = std::pair<int, int>;
  const LayoutCase cases[] = {
      {"32 symbols", 1, symbols(32),
       [=](const Cod &c) {
         EXPECT_EQ(c.cDirectories[0].Index[0], 1);
         EXPECT_EQ(P(c.cDirectories[0].SymTab, c.cDirectories[0].SymEnd), range(2, 2));
         EXPECT_EQ(P(c.cDirectories[0].NamTab, c.cDirectories[0].NamEnd), range(3, 3));
       }},
      {"33 symbols", 1, symbols(33),
       [=](const Cod &c) {
         // 33 symbols of 16 bytes need 528 bytes, so the table runs over blocks 2 and 3 and the
         // names move to 4.
         EXPECT_EQ(P(c.cDirectories[0].SymTab, c.cDirectories[0].SymEnd), range(2, 3));
         EXPECT_EQ(P(c.cDirectories[0].NamTab, c.cDirectories[0].NamEnd), range(4, 4));
       }},
      {"no symbols", 1, symbols(0),
       [=](const Cod &c) {
         // A table without records has the range 0 to 0 and takes no block. Block 0 is the first
         // directory, so 0 can stand for "no table".
         EXPECT_EQ(P(c.cDirectories[0].SymTab, c.cDirectories[0].SymEnd), range(0, 0));
         EXPECT_EQ(P(c.cDirectories[0].NamTab, c.cDirectories[0].NamEnd), range(2, 2));
       }},
      {"85 line records", 1, lines(85),
       [=](const Cod &c) {
         // 85 records of six bytes take 510 bytes. The two left over cannot hold a record, so the
         // 86th starts a new block.
         EXPECT_EQ(P(c.cDirectories[0].LineTab, c.cDirectories[0].LineEnd), range(2, 2));
         EXPECT_EQ(P(c.cDirectories[0].MemMapOfs, c.cDirectories[0].MemMapEnd), range(3, 3));
       }},
      {"86 line records", 1, lines(86),
       [=](const Cod &c) {
         EXPECT_EQ(P(c.cDirectories[0].LineTab, c.cDirectories[0].LineEnd), range(2, 3));
         EXPECT_EQ(P(c.cDirectories[0].MemMapOfs, c.cDirectories[0].MemMapEnd), range(4, 4));
       }},
      {"128 memory maps", 1, maps(128),
       [=](const Cod &c) {
         // 128 maps of four bytes fill a block to its last byte; unlike long symbols and local
         // groups, this table leaves nothing free.
         EXPECT_EQ(P(c.cDirectories[0].MemMapOfs, c.cDirectories[0].MemMapEnd), range(2, 2));
         EXPECT_EQ(P(c.cDirectories[0].LSymTab, c.cDirectories[0].LSymEnd), range(3, 3));
       }},
      {"129 memory maps", 1, maps(129),
       [=](const Cod &c) {
         EXPECT_EQ(P(c.cDirectories[0].MemMapOfs, c.cDirectories[0].MemMapEnd), range(2, 3));
         EXPECT_EQ(P(c.cDirectories[0].LSymTab, c.cDirectories[0].LSymEnd), range(4, 4));
       }},
      {"long symbols ending at byte 510", 1, longs(249),
       [=](const Cod &c) { EXPECT_EQ(P(c.cDirectories[0].LSymTab, c.cDirectories[0].LSymEnd), range(2, 2)); }},
      {"long symbols that would end at byte 511", 1, longs(250),
       [=](const Cod &c) { EXPECT_EQ(P(c.cDirectories[0].LSymTab, c.cDirectories[0].LSymEnd), range(2, 3)); }},
      {"31 local-group records", 1, groups(30),
       [=](const Cod &c) {
         EXPECT_EQ(P(c.cDirectories[0].LocalVars, c.cDirectories[0].LocalEnd), range(2, 2));
         EXPECT_EQ(P(c.cDirectories[0].MessTab, c.cDirectories[0].MessEnd), range(3, 3));
       }},
      {"32 local-group records", 1, groups(31),
       [=](const Cod &c) {
         // 32 records would fit into 512 bytes exactly, yet they take two blocks: local groups use
         // at most 31 slots of a block.
         EXPECT_EQ(P(c.cDirectories[0].LocalVars, c.cDirectories[0].LocalEnd), range(2, 3));
         EXPECT_EQ(P(c.cDirectories[0].MessTab, c.cDirectories[0].MessEnd), range(4, 4));
       }},
      {"three source names", 1,
       [=](Cod &cod) {
         one_code_block(cod);
         cod.cSymbols.emplace_back("main", 46, 0);
         for (const char *name : {"a.c", "b.h", "c.h"})
           cod.cSourceNames.emplace_back(name);
       },
       [=](const Cod &c) {
         // Source names do not share blocks: three names take blocks 3, 4 and 5.
         EXPECT_EQ(P(c.cDirectories[0].NamTab, c.cDirectories[0].NamEnd), range(3, 5));
         EXPECT_EQ(c.cDirectories[0].LineTab, 0);
       }},
      {"empty line table between two full ones", 3,
       [=](Cod &cod) {
         cod.cRawData[0][0] = s_code(1);
         // Slot 4 covers the addresses from 4 * 512 = 0x800, which the line record and the memory
         // map of this window use as well.
         cod.cRawData[2][4] = s_code(2);
         cod.cLineInfos[0].emplace_back(0, 0x80, 1, 0);
         cod.cLineInfos[2].emplace_back(0, 0x80, 2, 0x800);
         cod.cMemoryMaps[0].emplace_back(0, 511);
         cod.cMemoryMaps[2].emplace_back(0x800, 0x9FF);
       },
       [=](const Cod &c) {
         // Blocks: directories 0-2, code 3-4, line tables 5 and 6, maps 7 and 8.
         EXPECT_EQ(c.cDirectories[0].Index[0], 3);
         EXPECT_EQ(c.cDirectories[2].Index[4], 4);
         EXPECT_EQ(P(c.cDirectories[0].LineTab, c.cDirectories[0].LineEnd), range(5, 5));
         // The window without lines gets an empty range, and the next window's table follows
         // directly without a gap in the block numbers.
         EXPECT_EQ(P(c.cDirectories[1].LineTab, c.cDirectories[1].LineEnd), range(0, 0));
         EXPECT_EQ(P(c.cDirectories[2].LineTab, c.cDirectories[2].LineEnd), range(6, 6));
         EXPECT_EQ(P(c.cDirectories[1].MemMapOfs, c.cDirectories[1].MemMapEnd), range(0, 0));
         EXPECT_EQ(P(c.cDirectories[2].MemMapOfs, c.cDirectories[2].MemMapEnd), range(8, 8));
         // NextDir holds the block number of the next directory, and 0 ends the chain.
         EXPECT_EQ(c.cDirectories[0].NextDir, 1);
         EXPECT_EQ(c.cDirectories[1].NextDir, 2);
         EXPECT_EQ(c.cDirectories[2].NextDir, 0);
       }},
      {"two directories", 2,
       [=](Cod &cod) {
         // Slot 5 is filled before slot 0 on purpose: the checks expect block 2 for slot 0 and
         // block 3 for slot 5, so numbering follows the slots and not the order of insertion.
         cod.cRawData[0][5] = s_code(1);
         cod.cRawData[0][0] = s_code(2);
         cod.cRawData[1][3] = s_code(3);
         cod.cSymbols.emplace_back("main", 46, 0);
       },
       [=](const Cod &c) {
         EXPECT_EQ(c.cDirectories[0].NextDir, 1);
         EXPECT_EQ(c.cDirectories[1].NextDir, 0);
         EXPECT_EQ(c.cDirectories[0].Index[0], 2);
         EXPECT_EQ(c.cDirectories[0].Index[5], 3);
         EXPECT_EQ(c.cDirectories[1].Index[3], 4);
         // The tables come after the code of all windows: directories in 0 and 1, code in 2 to 4,
         // symbols in 5.
         EXPECT_EQ(P(c.cDirectories[0].SymTab, c.cDirectories[0].SymEnd), range(5, 5));
         // Directory 1 holds only its own fields.
         EXPECT_EQ(c.cDirectories[1].SymTab, 0);
         // The date is set only in the first directory, as are the file-wide tables such as the
         // symbols.
         EXPECT_EQ(c.cDirectories[1].DateLen, 0);
       }},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    Cod cod = s_model(c.directories);
    c.fill(cod);
    cod.setFileName(dir.file("case.cod"));
    // Has to come before the check and before write, since it assigns the block numbers, ranges
    // and date that both use.
    cod.preWrite();
    c.check(cod);
    EXPECT_EQ(cod.cDirectories[0].DateLen, 7);
    ASSERT_TRUE(cod.write());
    // The file holds exactly the blocks counted: the last range or code
    // block is its last block.
    int last = 0;
    // Looks for the highest block number any directory mentions. Unused entries are 0 and so never
    // raise the maximum.
    for (const Directory &d : cod.cDirectories) {
      for (uint16_t i : d.Index)
        last = std::max<int>(last, i);
      for (uint16_t end : {d.SymEnd, d.NamEnd, d.LineEnd, d.MemMapEnd, d.LocalEnd, d.LSymEnd, d.MessEnd})
        last = std::max<int>(last, end);
    }
    // Numbers start at 0, hence last + 1. The case with 32 symbols ends at block 3 and must give 4
    // * 512 = 2048 bytes.
    EXPECT_EQ(read_file(dir.file("case.cod")).size(), static_cast<std::size_t>(last + 1) * COD_BLOCK_SIZE);
    std::unique_ptr<Cod> back = Cod::make(dir.file("case.cod"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cSymbols.size(), cod.cSymbols.size());
    // This compares names only, because == on long symbols ignores type and value;
    // WrittenModelReadsBackEqual checks those.
    EXPECT_EQ(back->cLongSymbols, cod.cLongSymbols);
  }
  EXPECT_EQ(Error::errors(), 0);
}

// A model with records in every table, in two windows.
Cod s_full_model(const std::string &path) {
  Cod cod = s_model(2);
  cod.setFileName(path);
  Directory &d = cod.cDirectories[0];
  d.setVersion("KRCOD 4.35");
  d.setNotice("notice");
  d.setProcessor("QX5170");
  d.IsExtended = 1;
  cod.cRawData[0][0] = s_code(0);
  cod.cRawData[0][127] = s_code(7);
  cod.cRawData[1][2] = s_code(9);
  // 40 symbols need two blocks, so reading has to carry on over a block boundary. The largest
  // value, 39 * 300 = 11700, still fits into 16 signed bits.
  for (int i = 0; i < 40; ++i)
    cod.cSymbols.emplace_back("sym" + std::to_string(i), i % 2 ? 46 : 47, static_cast<int16_t>(i * 300));
  cod.cSourceNames.emplace_back("main.c");
  cod.cSourceNames.emplace_back("dir/inc.h");
  for (int i = 0; i < 100; ++i)
    cod.cLineInfos[0].emplace_back(static_cast<int8_t>(i % 2), 0x80, static_cast<int16_t>(i + 1),
                                   static_cast<int16_t>(2 * i));
  cod.cLineInfos[0].emplace_back(0, 0x02, 1, 0);
  cod.cLineInfos[1].emplace_back(1, 0x00, 7, 0x400);
  cod.cMemoryMaps[0].emplace_back(0, 0x1FF);
  // The casts keep the bit pattern: 0xFE00 becomes -512 in the signed field and is packed as 00
  // FE.
  cod.cMemoryMaps[0].emplace_back(static_cast<int16_t>(0xFE00), static_cast<int16_t>(0xFFFF));
  cod.cMemoryMaps[1].emplace_back(0x400, 0x5FF);
  for (int i = 0; i < 80; ++i)
    cod.cLongSymbols.emplace_back("a_rather_long_symbol_name_" + std::to_string(i), 46, 0x10000 * i + 1);
  std::list<Symbol> members;
  for (int i = 0; i < 40; ++i)
    members.emplace_back("loc" + std::to_string(i), 137, i);
  cod.cLocalGroups.emplace_back(0x100, 0x1FF, std::list<Symbol>{Symbol("x", 137, 1)});
  // Together with the group above this makes 2 + 41 = 43 record slots. At 31 to a block, this
  // group is split over two.
  cod.cLocalGroups.emplace_back(0x200, 0x2FF, members);
  cod.cDebugMsgs.emplace_back(0x12345678, 'a', 5, "hello");
  // A negative address shows whether all four bytes keep their sign on the way through the file.
  cod.cDebugMsgs.emplace_back(-2, 'e', 3, "end");
  return cod;
}

TEST_F(CodTest, WrittenModelReadsBackEqual) {
  std::string path = dir.file("full.cod");
  Cod cod = s_full_model(path);
  cod.preWrite();
  ASSERT_TRUE(cod.write());
  std::unique_ptr<Cod> back = Cod::make(path);
  ASSERT_NE(back, nullptr);

  ASSERT_EQ(back->cDirectories.size(), 2u);
  // Comparing packed directories includes the index, ranges and chain, so this also shows that
  // reading leaves the numbers set by preWrite unchanged.
  for (std::size_t k = 0; k < 2; ++k)
    EXPECT_EQ(s_bytes(back->cDirectories[k]), s_bytes(cod.cDirectories[k])) << "directory " << k;
  EXPECT_EQ(back->cDirectories[0].date(), cod.cDirectories[0].date());
  EXPECT_EQ(back->cDirectories[0].Time, cod.cDirectories[0].Time);
  EXPECT_EQ(back->cDirectories[0].source(), path.substr(0, 63));
  EXPECT_EQ(s_bytes(back->cSymbols), s_bytes(cod.cSymbols));
  EXPECT_EQ(s_bytes(back->cSourceNames), s_bytes(cod.cSourceNames));
  ASSERT_EQ(back->cLineInfos.size(), 2u);
  ASSERT_EQ(back->cMemoryMaps.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(s_bytes(back->cLineInfos[k]), s_bytes(cod.cLineInfos[k])) << "line table " << k;
    EXPECT_EQ(s_bytes(back->cMemoryMaps[k]), s_bytes(cod.cMemoryMaps[k])) << "memory map " << k;
    EXPECT_EQ(back->cRawData[k], cod.cRawData[k]) << "code of directory " << k;
  }
  // The sizes must match before the loop, which moves l along without checking for the end of the
  // list that was read.
  ASSERT_EQ(back->cLongSymbols.size(), cod.cLongSymbols.size());
  auto l = back->cLongSymbols.begin();
  for (const LongSymbol &s : cod.cLongSymbols) {
    // Compared field by field, since == on long symbols would accept a wrong type or value.
    EXPECT_EQ(l->Name, s.Name);
    EXPECT_EQ(l->Type, s.Type);
    EXPECT_EQ(l->Value, s.Value);
    ++l;
  }
  // The group of 40 members runs over a block boundary and comes back whole.
  ASSERT_EQ(back->cLocalGroups.size(), 2u);
  EXPECT_EQ(back->cLocalGroups.back().StartAddr, 0x200);
  EXPECT_EQ(back->cLocalGroups.back().EndAddr, 0x2FF);
  // Groups compare equal by start address alone, so the members are checked through their packed
  // bytes.
  EXPECT_EQ(s_bytes(back->cLocalGroups.back().Members), s_bytes(cod.cLocalGroups.back().Members));
  EXPECT_EQ(back->cDebugMsgs, cod.cDebugMsgs);
  EXPECT_EQ(back->cDebugMsgs.back().Address, -2);
  // The comparison of the whole list ignores the message type, so it is checked on its own here.
  EXPECT_EQ(back->cDebugMsgs.back().Type, 'e');
  EXPECT_EQ(Error::errors(), 0);
}

// Although every table holds records, a failed open must give a single message: write has to stop
// there and not go on to report each table. It must not create the directory either.
TEST_F(CodTest, UncreatablePathGivesOnlyTheOpenError) {
  std::string path = dir.file("missing/dir/x.cod");
  Cod cod = s_full_model(path);
  cod.preWrite();
  CoutCapture out;
  EXPECT_FALSE(cod.write());
  EXPECT_EQ(out.text(),
            "Error - Could not open Cod file '" + path + "' for writing: No such file or directory.\n");
  EXPECT_EQ(Error::errors(), 1);
  EXPECT_FALSE(dir.exists("missing"));
}

TEST_F(CodTest, FullPathIsWrittenWhileSourceKeeps63Characters) {
  std::string path = dir.file(std::string(80, 'p') + ".cod");
  Cod cod = s_full_model(path);
  cod.preWrite();
  ASSERT_TRUE(cod.write());
  EXPECT_TRUE(dir.exists(std::string(80, 'p') + ".cod"));
  // The directory's source field holds at most 63 characters. The file name used for opening must
  // be kept apart from it, or this path of more than 84 characters would lead to a file under a
  // shortened name.
  EXPECT_EQ(cod.cDirectories[0].SourceLen, 63);
  EXPECT_EQ(cod.cDirectories[0].source(), path.substr(0, 63));
}

TEST_F(CodTest, WriteFailuresAreReportedPerTable) {
  // /dev/full takes the open but refuses every byte.
  if (access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  Cod cod = s_full_model("/dev/full");
  cod.preWrite();
  CoutCapture out;
  EXPECT_FALSE(cod.write());
  // The directory is the first block written, and write gives up at the first failure, so one
  // error appears and no message for the tables behind it.
  EXPECT_EQ(out.text(), "Error - Could not write directory in Cod file '/dev/full': No space left on device.\n");
  EXPECT_EQ(Error::errors(), 1);

  std::FILE *file = std::fopen("/dev/full", "wb");
  ASSERT_NE(file, nullptr);
  std::vector<Block> blocks(1);
  CoutCapture table;
  // One block of 512 bytes may fit into the stdio buffer, where fwrite alone would report success.
  // The failure has to come out before writeBlockList returns and not only when the file is
  // closed.
  EXPECT_FALSE(Cod::writeBlockList(file, "x.cod", blocks, "long symbol"));
  EXPECT_EQ(table.text(),
            "Error - Could not write long symbol block in Cod file 'x.cod': No space left on device.\n");
  std::fclose(file); // the writer leaves the file to its owner
  // With an empty list there is nothing to write, so the call succeeds without needing a file.
  EXPECT_TRUE(Cod::writeBlockList(nullptr, "x.cod", {}, "code"));
}

TEST_F(CodTest, TooManyBlocksAreRefusedBeforeWriting) {
  std::string path = dir.file("big.cod");
  Cod cod = s_model(1);
  cod.setFileName(path);
  // Directory 0 and 65535 source-name blocks: one block more than 16-bit
  // block numbers reach.
  for (int i = 0; i < 65535; ++i)
    cod.cSourceNames.emplace_back("f.c");
  // Each source name takes a block of its own, so with directory 0 the model comes to 65536 blocks
  // without any code.
  cod.preWrite();
  CoutCapture out;
  EXPECT_FALSE(cod.write());
  EXPECT_EQ(out.text(), "Error - Cod file '" + path + "' would need more than 65535 blocks.\n");
  // The size is checked before the file is opened, so a refused model leaves no empty or partial
  // file behind and would not cut off an existing one.
  EXPECT_FALSE(dir.exists("big.cod"));
}

TEST_F(CodTest, PreWriteDumpsItsCountsOnlyWhenSwitchedOn) {
  Cod quiet = s_full_model(dir.file("a.cod"));
  CoutCapture out;
  quiet.preWrite();
  EXPECT_EQ(out.text(), "");
  // The switch is looked up by this name, so it has to match the one preWrite uses. The capture
  // spans both models; the first added nothing, so the text below comes from the second alone.
  Debug("Cod::preWrite", 1);
  Cod loud = s_full_model(dir.file("b.cod"));
  loud.preWrite();
  // The counts follow from the model: 40 symbols at 32 a block give 2, line tables of 101 and 1
  // records at 85 give 2 + 1 = 3, and 43 local-group slots at 31 give 2. The 80 long symbols of 34
  // or 35 bytes fit 14 to a block and give 6.
  EXPECT_EQ(out.text(), "Cod::preWrite()- dump of block mappings:\n"
                        "  numDirectoryBlock=2\n  numRawDataBlock=3\n  numSymbolBlock=2\n"
                        "  numSourceNameBlock=2\n  numLineInfoBlock=3\n  numLocalGroupBlock=2\n"
                        "  numMemMapBlock=2\n  numLongBlock=6\n  numDebugBlock=1\n\n");
}

// Writes a COD file of the given blocks.
void s_write_blocks(const std::string &path, const std::vector<Block> &blocks) {
  // Writes the blocks directly, without Cod::write, so a file can hold ranges and chains that
  // preWrite would not produce.
  std::string bytes;
  for (const Block &b : blocks)
    bytes.append(reinterpret_cast<const char *>(b.Bytes), COD_BLOCK_SIZE);
  write_file(path, bytes);
}

// A block holding a packed directory.
Block s_directory_block(const Directory &d) {
  Block b;
  // Packs the directory just as the case set it. No preWrite runs, so wrong block numbers reach
  // the file unchanged.
  d.pack(b.Bytes);
  return b;
}

TEST_F(CodTest, DamagedFilesFailWithTheirMessage) {
  struct Case {
    const char *name;
    std::function<std::vector<Block>()> blocks;
    // A null message marks a case that must load without error; the others give the end of the
    // expected message.
    const char *message;
  };
  const Case cases[] = {
      {"one directory only", [] { return std::vector<Block>{s_directory_block(Directory())}; }, nullptr},
      {"NextDir past the end",
       [] {
         Directory d;
         // The file has only block 0, so block 5 does not exist.
         d.NextDir = 5;
         return std::vector<Block>{s_directory_block(d)};
       },
       "does not have a properly formed linked directory."},
      {"NextDir naming its own block",
       [] {
         Directory d0, d1;
         d0.NextDir = 1;
         d1.NextDir = 1;
         return std::vector<Block>{s_directory_block(d0), s_directory_block(d1)};
       },
       "does not have a properly formed linked directory."},
      {"NextDir leading back into the chain",
       [] {
         Directory d0, d1, d2;
         d0.NextDir = 1;
         d1.NextDir = 2;
         // The chain runs 0, 1, 2 and back to 1. Every number is inside the file, so a range check
         // is not enough: the reader must notice a directory it has already visited, or it would
         // never finish.
         d2.NextDir = 1;
         return std::vector<Block>{s_directory_block(d0), s_directory_block(d1), s_directory_block(d2)};
       },
       "does not have a properly formed linked directory."},
      {"symbol range past the end",
       [] {
         Directory d;
         d.SymTab = 1;
         // Block 1 exists and block 2 does not, so checking only the start of a range would miss
         // this.
         d.SymEnd = 2;
         return std::vector<Block>{s_directory_block(d), Block()};
       },
       "does not have a proper symbol table."},
      {"name range ending before it starts",
       [] {
         Directory d;
         d.NamTab = 2;
         // Both blocks exist; only their order is wrong.
         d.NamEnd = 1;
         return std::vector<Block>{s_directory_block(d), Block(), Block()};
       },
       "does not have a proper name table."},
      {"line range past the end",
       [] {
         Directory d;
         d.LineTab = 9;
         d.LineEnd = 9;
         return std::vector<Block>{s_directory_block(d)};
       },
       "does not have a proper line info table."},
      {"memory map past the end",
       [] {
         Directory d;
         // With one block in the file, 1 is the smallest number past the end, which catches a
         // limit that is off by one.
         d.MemMapOfs = 1;
         d.MemMapEnd = 1;
         return std::vector<Block>{s_directory_block(d)};
       },
       "does not have a proper memory map table."},
      {"long symbols past the end",
       [] {
         Directory d;
         d.LSymTab = 3;
         d.LSymEnd = 3;
         return std::vector<Block>{s_directory_block(d)};
       },
       "does not have a proper long symbol table."},
      {"local groups past the end",
       [] {
         Directory d;
         d.LocalVars = 1;
         // The largest value the field can hold, with a valid start. The end must be checked
         // before the reader walks the range.
         d.LocalEnd = 65535;
         return std::vector<Block>{s_directory_block(d), Block()};
       },
       "does not have a proper local vars table."},
      {"debug messages past the end",
       [] {
         Directory d;
         d.MessTab = 1;
         d.MessEnd = 1;
         return std::vector<Block>{s_directory_block(d)};
       },
       "does not have a proper debug message table."},
      {"code block past the end",
       [] {
         Directory d;
         d.Index[3] = 1;
         // The entry before it is valid, so the reader must check each index entry, and a single
         // bad one refuses the whole file.
         d.Index[4] = 2;
         return std::vector<Block>{s_directory_block(d), Block()};
       },
       "does not have a proper Index."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each damaged file must raise exactly one error, so the count starts again from 0 for every
    // case.
    Error::reset();
    std::string path = dir.file("bad.cod");
    s_write_blocks(path, c.blocks());
    CoutCapture out;
    std::unique_ptr<Cod> cod = Cod::make(path);
    if (c.message == nullptr) {
      EXPECT_NE(cod, nullptr);
      EXPECT_EQ(out.text(), "");
      continue;
    }
    // A damaged file yields no model at all, not one filled up to the point of failure.
    EXPECT_EQ(cod, nullptr);
    EXPECT_EQ(out.text(), "Error - Cod file '" + path + "' " + c.message + "\n");
    EXPECT_EQ(Error::errors(), 1);
  }
}

TEST_F(CodTest, ShortOrMissingFilesFail) {
  std::string path = dir.file("short.cod");
  // One byte short of a block, so even the first directory cannot be read. The same content with
  // 512 bytes would at least hold a whole directory.
  write_file(path, std::string(511, '\0'));
  CoutCapture out;
  EXPECT_EQ(Cod::make(path), nullptr);
  EXPECT_EQ(Cod::make(dir.file("none.cod")), nullptr);
  // One capture covers both calls, so the messages appear in call order: first the short file,
  // then the missing one.
  EXPECT_EQ(out.text(), "Error - Cod file '" + path + "' does not have a properly formed first directory.\n" +
                            "Error - Could not open Cod file '" + dir.file("none.cod") + "' for reading.\n");
}

TEST_F(CodTest, PrintDumpsEveryTable) {
  Cod cod = s_model(1);
  Directory &d = cod.cDirectories[0];
  d.setSource("t.cod");
  d.setVersion("KRCOD 4.35");
  d.setProcessor("QX5170");
  // Set by hand because preWrite is not called here. It would fill in the date and the block
  // ranges, while the golden text needs a dump that depends only on the values set in this test.
  d.Index[0] = 1;
  cod.cRawData[0][0] = s_code(0);
  cod.cSymbols.emplace_back("main", 46, 0x10);
  cod.cSourceNames.emplace_back("t.c");
  cod.cLineInfos[0].emplace_back(0, 0x80, 3, 0x10);
  cod.cMemoryMaps[0].emplace_back(0, 0x1FF);
  cod.cLongSymbols.emplace_back("main", 46, 0x10);
  cod.cLocalGroups.emplace_back(0x10, 0x20, std::list<Symbol>{Symbol("i", 137, 1)});
  cod.cDebugMsgs.emplace_back(0x10, 'a', 2, "hi");
  std::ostringstream out;
  cod.print(out);
  std::string golden = read_file(fixture_dir() + "/converter/cod_print.golden");
  // Stops here when there is no golden text, so that a fixture that is empty is not mistaken for a
  // difference in the dump.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(out.str(), golden);
}

} // namespace
