// Byte layout, copying, comparison, unpacking and dumps of the COD records.
#include "converter/codrecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Bytes of a packed record.
template <class Record> std::vector<unsigned char> s_packed(const Record &record, std::size_t size) {
  // The 0xEE fill makes any byte that pack leaves unwritten differ from the expected bytes,
  // including padding that should be zero.
  std::vector<unsigned char> bytes(size, 0xEE);
  record.pack(bytes.data());
  return bytes;
}

// Packs a directory whose fields hold distinct values, then reads raw bytes at fixed offsets, so
// two swapped fields or a shifted one fail. The second half unpacks the block and packs it again.
TEST(CodRecordsTest, DirectoryFieldsLandAtTheirOffsets) {
  Directory d;
  EXPECT_EQ(d.CodType, 1);
  for (int i = 0; i < Directory::INDEX_COUNT; ++i)
    d.Index[i] = static_cast<uint16_t>(0x100 + i);
  d.setSource("src");
  d.setVersion("KRCOD 4.35");
  d.setNotice("note");
  // Twelve characters go into a field that holds eight, so the packed length is 8 and the text
  // ends at "QX5170AB".
  d.setProcessor("QX5170ABCDEF");
  d.DateLen = 7;
  std::memcpy(d.Date, "05Mar26", 7);
  d.Time = 905;
  d.CompilerLen = 2;
  d.Compiler[0] = 'c';
  d.Compiler[1] = 'c';
  // The seventeen 16-bit fields get 0x1001, 0x1002 and so on in file order. This list and the
  // offsets table below must keep the same order, because the check counts v up again from 0x1001.
  uint16_t v = 0x1001;
  for (uint16_t *field :
       {&d.SymTab, &d.SymEnd, &d.NamTab, &d.NamEnd, &d.LineTab, &d.LineEnd, &d.HighAddr, &d.NextDir, &d.MemMapOfs,
        &d.MemMapEnd, &d.LocalVars, &d.LocalEnd, &d.CodType, &d.LSymTab, &d.LSymEnd, &d.MessTab, &d.MessEnd})
    *field = v++;
  d.AddrSize = 0x77;
  d.IsExtended = 1;
  for (int i = 0; i < 42; ++i)
    d.Spare[i] = static_cast<uint8_t>(0xA0 + i);

  unsigned char b[COD_BLOCK_SIZE];
  d.pack(b);
  // Reads a 16-bit value low byte first, whatever the byte order of the machine running the test.
  auto u16 = [&](int at) { return b[at] | (b[at + 1] << 8); };
  EXPECT_EQ(u16(0), 0x100);
  // The index takes the first 256 bytes: 128 entries of two bytes, the last being 0x100 + 127 =
  // 0x17F at offset 254.
  EXPECT_EQ(u16(254), 0x17F);
  EXPECT_EQ(b[256], 3);
  // Comparing two bytes past the text also checks that the unused part of the field is zero.
  EXPECT_EQ(std::memcmp(b + 257, "src\0\0", 5), 0);
  EXPECT_EQ(b[320], 7);
  EXPECT_EQ(std::memcmp(b + 321, "05Mar26", 7), 0);
  EXPECT_EQ(u16(328), 905);
  EXPECT_EQ(b[330], 10);
  EXPECT_EQ(std::memcmp(b + 331, "KRCOD 4.35", 10), 0);
  EXPECT_EQ(b[350], 2);
  EXPECT_EQ(std::memcmp(b + 351, "cc", 2), 0);
  EXPECT_EQ(b[362], 4);
  EXPECT_EQ(std::memcmp(b + 363, "note", 4), 0);
  // The steps of 3 and 11 are where other fields sit between the 16-bit ones: AddrSize at 438, and
  // the processor's length byte and eight characters at 453 to 461.
  const int offsets[] = {426, 428, 430, 432, 434, 436, 439, 441, 443, 445, 447, 449, 451, 462, 464, 466, 468};
  v = 0x1001;
  for (int at : offsets)
    EXPECT_EQ(u16(at), v++) << "offset " << at;
  EXPECT_EQ(b[438], 0x77);
  EXPECT_EQ(b[453], 8);
  EXPECT_EQ(std::memcmp(b + 454, "QX5170AB", 8), 0);
  EXPECT_EQ(b[470], 1);
  EXPECT_EQ(b[471], 0xA0);
  // Spare starts at 471, so only 41 of its 42 bytes fit before the block ends at 512. The last one
  // stored is Spare[40].
  EXPECT_EQ(b[511], 0xA0 + 40);

  Directory back;
  back.unpack(b);
  unsigned char again[COD_BLOCK_SIZE];
  back.pack(again);
  EXPECT_EQ(std::memcmp(b, again, COD_BLOCK_SIZE), 0);
  // Spare[41] was 0xA0 + 41 before packing but has no place in the block, so a directory that was
  // read back holds 0 there.
  EXPECT_EQ(back.Spare[41], 0);
  EXPECT_EQ(back.processor(), "QX5170AB");
}

TEST(CodRecordsTest, DirectoryStampUsesEnglishMonthsAndHoursTimesHundred) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026. The time is
  // stored as hour * 100 + minute: 9 * 100 + 5 = 905.
  when.tm_year = 126;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 5;
  Directory d;
  d.stamp(when);
  EXPECT_EQ(d.date(), "05Mar26");
  EXPECT_EQ(d.DateLen, 7);
  EXPECT_EQ(d.Time, 905);
  when.tm_hour = 23;
  when.tm_min = 59;
  d.stamp(when);
  EXPECT_EQ(d.Time, 2359);
}

TEST(CodRecordsTest, FixedRecordsPackLittleEndian) {
  using B = std::vector<unsigned char>;
  // One length byte, twelve name bytes padded with zeros, one type byte and a 16-bit value make 16
  // bytes. The value -2 is 0xFFFE, stored as FE FF.
  EXPECT_EQ(s_packed(Symbol("main", 46, -2), Symbol::SIZE),
            (B{4, 'm', 'a', 'i', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 46, 0xFE, 0xFF}));
  // Six bytes: file number, flags, then line and address low byte first. The address -0x10 is
  // 0xFFF0, stored as F0 FF.
  EXPECT_EQ(s_packed(LineInfo(-1, 0x80, 0x1234, -0x10), LineInfo::SIZE), (B{0xFF, 0x80, 0x34, 0x12, 0xF0, 0xFF}));
  EXPECT_EQ(s_packed(MemoryMap(0x0102, -1), MemoryMap::SIZE), (B{0x02, 0x01, 0xFF, 0xFF}));
  B name = s_packed(SourceName("a.c"), SourceName::SIZE);
  EXPECT_EQ(B(name.begin(), name.begin() + 5), (B{3, 'a', '.', 'c', 0}));
  EXPECT_EQ(name.back(), 0);
}

TEST(CodRecordsTest, LongSymbolAndDebugMsgPackTheirValuesBigEndian) {
  using B = std::vector<unsigned char>;
  LongSymbol symbol("ab", 0x0102, 0x01020304);
  // 1 length byte + 2 name characters + 2 type bytes + 4 value bytes = 9. The record mixes byte
  // orders: the type is stored low byte first, the value high byte first.
  EXPECT_EQ(symbol.packedSize(), 9);
  EXPECT_EQ(s_packed(symbol, 9), (B{2, 'a', 'b', 0x02, 0x01, 0x01, 0x02, 0x03, 0x04}));
  DebugMsg message(0x0A0B0C0D, 'a', 2, "hi");
  // 4 address bytes + 1 type + 1 length + 2 characters = 8. The length byte follows the type, so a
  // reader has to look at the sixth byte to find where the record ends.
  EXPECT_EQ(message.packedSize(), 8);
  EXPECT_EQ(s_packed(message, 8), (B{0x0A, 0x0B, 0x0C, 0x0D, 'a', 2, 'h', 'i'}));
}

TEST(CodRecordsTest, CountedTextsOver255AreStoredCutTo255) {
  // Simply narrowing 299 to a length byte would give 299 - 256 = 43, so the cut to 255 has to
  // happen before the conversion.
  std::string longName(299, 'n');
  SourceName source(longName);
  EXPECT_EQ(source.FileNameLen, 255);
  EXPECT_EQ(source.name(), std::string(255, 'n'));
  LongSymbol symbol(std::string(300, 's'), 47, 1);
  EXPECT_EQ(symbol.NameLen, 255);
  // 1 + 255 + 2 + 4 = 262 bytes, the longest a packed long symbol can be.
  EXPECT_EQ(symbol.packedSize(), 262);
  // A long symbol filled field by field still packs a length that matches
  // the characters written.
  LongSymbol direct;
  direct.Name = std::string(300, 'x');
  // The cast leaves 300 - 256 = 44 in NameLen while Name holds 300 characters. pack must go by the
  // text, cut to 255; the buffer of 262 bytes has room for exactly that.
  direct.NameLen = static_cast<uint8_t>(300);
  std::vector<unsigned char> bytes = s_packed(direct, 262);
  EXPECT_EQ(bytes[0], 255);
  DebugMsg message(1, 'x', 255, std::string(400, 'm'));
  // 4 + 1 + 1 + 255 = 261 bytes: the text is cut to 255 here too.
  EXPECT_EQ(message.packedSize(), 261);
}

TEST(CodRecordsTest, CopiesKeepOnlyTheCharactersTheLengthCovers) {
  Symbol symbol("abc", 1, 2);
  // Leaves stray characters behind the three that NameLen covers. The copy must hold zeros there,
  // or they would end up in packed files.
  std::memcpy(symbol.Name + 3, "junk", 4);
  Symbol copy(symbol);
  EXPECT_EQ(std::string(copy.Name, 12), std::string("abc") + std::string(9, '\0'));
  Symbol odd;
  // A length of 200 exceeds the twelve bytes of Name, as a damaged file can have it. Copying keeps
  // the length as it is but must limit the characters to the field.
  odd.NameLen = 200;
  std::memcpy(odd.Name, "abcdefghijkl", 12);
  Symbol oddCopy;
  oddCopy = odd;
  EXPECT_EQ(oddCopy.NameLen, 200);
  EXPECT_EQ(oddCopy.name(), "abcdefghijkl");
  EXPECT_TRUE(oddCopy == odd);
}

TEST(CodRecordsTest, ComparisonsFollowTheirKeys) {
  // Symbols are compared by name alone; type and value do not count. The order is by characters
  // and not by length, so "b" does not come before "abc".
  EXPECT_TRUE(Symbol("ab", 1, 1) == Symbol("ab", 2, 9));
  EXPECT_TRUE(Symbol("ab", 1, 1) < Symbol("abc", 1, 1));
  EXPECT_FALSE(Symbol("b", 1, 1) < Symbol("abc", 1, 1));
  EXPECT_TRUE(Symbol("\x7f", 1, 1) < Symbol("\x80", 1, 1)); // bytes compare unsigned
  EXPECT_TRUE(SourceName("a.c") < SourceName("b.c"));
  EXPECT_TRUE(LineInfo(1, 0x80, 5, 0) == LineInfo(1, 0x00, 5, 7));
  EXPECT_TRUE(LineInfo(0, 0, 9, 0) < LineInfo(1, 0, 1, 0));
  EXPECT_TRUE(LineInfo(1, 0, 1, 0) < LineInfo(1, 0, 2, 0));
  EXPECT_TRUE(MemoryMap(1, 5) == MemoryMap(1, 9));
  EXPECT_TRUE(MemoryMap(-1, 0) < MemoryMap(0, 0)); // signed
  // Only the start address counts for local groups, so a test that needs equal ends or members
  // must compare those itself.
  EXPECT_TRUE(LocalGroup(4, 8, {}) == LocalGroup(4, 9, {Symbol("x", 0, 0)}));
  EXPECT_TRUE(LocalGroup(3, 0, {}) < LocalGroup(4, 0, {}));
  EXPECT_TRUE(LongSymbol("x", 1, 1) == LongSymbol("x", 2, 2));
  EXPECT_TRUE(LongSymbol("x", 1, 1) < LongSymbol("y", 1, 1));
  // Equality of debug messages covers address and text but not the type, while the order here
  // follows the address: 1 with "z" comes before 2 with "a".
  EXPECT_TRUE(DebugMsg(1, 'a', 1, "m") == DebugMsg(1, 'b', 1, "m"));
  EXPECT_FALSE(DebugMsg(1, 'a', 1, "m") == DebugMsg(1, 'a', 1, "n"));
  EXPECT_TRUE(DebugMsg(1, 'a', 1, "z") < DebugMsg(2, 'a', 1, "a"));
  Block a, b;
  EXPECT_TRUE(a == b);
  // A difference in the very last byte must count, so the comparison has to cover the whole block.
  b.Bytes[511] = 1;
  EXPECT_FALSE(a == b);
}

// Collects what a maker hands to its hook.
template <class Record> void s_collect(void *list, Record &record) {
  // The maker passes its list argument through as void*, so the cast is unchecked: the caller must
  // hand over a vector of the same Record type as the hook. The record is copied, so it outlives
  // the maker's call.
  static_cast<std::vector<Record> *>(list)->push_back(record);
}

TEST(CodRecordsTest, MakersSkipEmptySlots) {
  Block block;
  Symbol("a", 46, 1).pack(block.Bytes);
  // Slot 31 is the last of 512 / 16 = 32. The thirty empty slots before it must be skipped and
  // must not end the scan.
  Symbol("b", 47, 2).pack(block.Bytes + 31 * Symbol::SIZE);
  std::vector<Symbol> symbols;
  Symbol::maker(block, s_collect<Symbol>, &symbols);
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[1].name(), "b");
  EXPECT_EQ(symbols[1].SymbolValue, 2);

  // A line slot counts when any of file number, line and address is set;
  // the flags alone do not make a record.
  Block lines;
  LineInfo(0, 0x90, 0, 0).pack(lines.Bytes);
  LineInfo(0, 0x80, 0, 0x10).pack(lines.Bytes + 6);
  // Slot 84 is the last of the 85 whole six-byte slots in a block; they end at byte 510 and the
  // last two bytes stay unused.
  LineInfo(2, 0, 0, 0).pack(lines.Bytes + 84 * 6);
  std::vector<LineInfo> infos;
  LineInfo::maker(lines, s_collect<LineInfo>, &infos);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].CodeAddress, 0x10);
  EXPECT_EQ(infos[1].FileNum, 2);

  Block maps;
  // Slot 127 is the last of 128. First is 0 here, so a map counts as present when Last alone is
  // set.
  MemoryMap(0, 0x1F).pack(maps.Bytes + 127 * 4);
  std::vector<MemoryMap> memory;
  MemoryMap::maker(maps, s_collect<MemoryMap>, &memory);
  ASSERT_EQ(memory.size(), 1u);
  EXPECT_EQ(memory[0].Last, 0x1F);

  Block names;
  std::vector<SourceName> sources;
  SourceName::maker(names, s_collect<SourceName>, &sources);
  EXPECT_TRUE(sources.empty());
  SourceName("x.c").pack(names.Bytes);
  SourceName::maker(names, s_collect<SourceName>, &sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].name(), "x.c");
}

TEST(CodRecordsTest, VariableRecordMakersStopAtAZeroLengthOrTheBlockEnd) {
  Block block;
  LongSymbol("first", 46, 0x12345678).pack(block.Bytes);
  // "first" takes 1 + 5 + 2 + 4 = 12 bytes, so the second record starts at 12. That one takes 13
  // bytes, and the zero at byte 25 ends the scan.
  LongSymbol("second", 47, -1).pack(block.Bytes + 12);
  std::vector<LongSymbol> symbols;
  LongSymbol::maker(block, s_collect<LongSymbol>, &symbols);
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0].Value, 0x12345678);
  EXPECT_EQ(symbols[1].Name, "second");
  EXPECT_EQ(symbols[1].Type, 47);
  EXPECT_EQ(symbols[1].Value, -1);

  // A first byte of 0 yields nothing; a record running past the block ends it.
  Block empty;
  // The hook appends, so the list must be emptied before the next maker call for the counts to
  // mean anything.
  symbols.clear();
  LongSymbol::maker(empty, s_collect<LongSymbol>, &symbols);
  EXPECT_TRUE(symbols.empty());
  Block overrun;
  overrun.Bytes[0] = 255;
  // The first record takes 262 bytes, which puts the next length byte at 262. A name of 250 would
  // need 257 bytes and end at 519, past 512, so only the first record is delivered.
  overrun.Bytes[262] = 250;
  LongSymbol::maker(overrun, s_collect<LongSymbol>, &symbols);
  EXPECT_EQ(symbols.size(), 1u);

  Block messages;
  DebugMsg(0x100, 'e', 3, "abc").pack(messages.Bytes);
  // The first message takes 6 + 3 = 9 bytes, so the second begins at byte 9.
  DebugMsg(0x200, 'w', 1, "z").pack(messages.Bytes + 9);
  std::vector<DebugMsg> debug;
  DebugMsg::maker(messages, s_collect<DebugMsg>, &debug);
  ASSERT_EQ(debug.size(), 2u);
  EXPECT_EQ(debug[0].Address, 0x100);
  EXPECT_EQ(debug[1].Msg, "z");

  // Two records fill bytes 0 to 499; a third of 12 bytes ends exactly at
  // the block's end, one of 13 would run past it.
  Block full;
  DebugMsg(1, 'a', 255, std::string(255, 'a')).pack(full.Bytes);
  DebugMsg(2, 'b', 233, std::string(233, 'b')).pack(full.Bytes + 261);
  // The third record starts at 261 + 239 = 500, which puts its length byte at 505. With 6
  // characters it ends at 500 + 12 = 512; with 7 it would need byte 512, which is outside the
  // block.
  full.Bytes[505] = 6;
  debug.clear();
  DebugMsg::maker(full, s_collect<DebugMsg>, &debug);
  EXPECT_EQ(debug.size(), 3u);
  full.Bytes[505] = 7;
  debug.clear();
  DebugMsg::maker(full, s_collect<DebugMsg>, &debug);
  EXPECT_EQ(debug.size(), 2u);
}

TEST(CodRecordsTest, LocalGroupMakerDeliversEachGroupAndMarksHeadlessMembers) {
  std::vector<Block> blocks;
  std::list<LocalGroup> groups{LocalGroup(0x10, 0x20, {Symbol("a", 137, 1), Symbol("b", 137, 2)}),
                               LocalGroup(0x30, 0x40, {Symbol("c", 137, 3)})};
  Block block;
  int at = 0;
  for (const LocalGroup &g : groups) {
    // Lays out a group header by hand in one 16-byte slot: a counted "__LOCAL", the start address
    // from byte 8 and the end address from byte 12. Only the low byte of each address is set, so
    // the addresses used here must stay below 0x100.
    block.Bytes[at] = 7;
    std::memcpy(block.Bytes + at + 1, "__LOCAL", 7);
    block.Bytes[at + 8] = static_cast<unsigned char>(g.StartAddr);
    block.Bytes[at + 12] = static_cast<unsigned char>(g.EndAddr);
    // Members follow their header in slots of the same size. The first group fills bytes 0 to 47,
    // so the second header lies at 48.
    at += 16;
    for (const Symbol &s : g.Members) {
      s.pack(block.Bytes + at);
      at += 16;
    }
  }
  std::vector<LocalGroup> read;
  LocalGroup::maker(block, s_collect<LocalGroup>, &read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].StartAddr, 0x10);
  EXPECT_EQ(read[0].Members.size(), 2u);
  EXPECT_EQ(read[1].EndAddr, 0x40);
  EXPECT_EQ(read[1].Members.front().name(), "c");
  EXPECT_FALSE(read[0].continued());

  Block headless;
  // A block that begins with a member and no header is what the rest of a group looks like after a
  // block boundary. The maker marks it as continued so that the reader can join it to the group
  // before it.
  Symbol("m", 137, 1).pack(headless.Bytes);
  read.clear();
  LocalGroup::maker(headless, s_collect<LocalGroup>, &read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(read[0].continued());
  EXPECT_EQ(read[0].StartAddr, 0);
}

TEST(CodRecordsTest, SymbolDumpNamesTheTypeOrCallsItBad) {
  std::ostringstream out;
  // The value is printed in decimal, 0x1234 = 4660, and the name is right-aligned in 13 columns.
  Symbol("main", 46, 0x1234).print(out);
  EXPECT_EQ(out.str(),
            "Symbol:    NameLen=  4,  Name=         main,  SymbolType= 46,  SymbolValue=4660, <address>\n\n");
  out.str("");
  // Type 200 lies past the last name, which is number 151, so the dump must not index SymbolNames
  // with it.
  Symbol("x", 200, -1).print(out);
  EXPECT_EQ(out.str(),
            "Symbol:    NameLen=  1,  Name=            x,  SymbolType=200,  SymbolValue=  -1, <bad type>\n\n");
  out.str("");
  Symbol odd;
  odd.NameLen = 200;
  // Twelve characters fill Name with no terminator. The dump shows the stored length 200 as it is
  // but prints no more than the twelve characters.
  std::memcpy(odd.Name, "abcdefghijklm", 12);
  odd.print(out);
  EXPECT_EQ(out.str(),
            "Symbol:    NameLen=200,  Name= abcdefghijkl,  SymbolType=  0,  SymbolValue=   0, <a_reg>\n\n");
}

TEST(CodRecordsTest, SymbolNamesCoverAllTypes) {
  // The table is indexed by type number, so a name left out or doubled would shift all that
  // follow. Checking the ends and some entries between them catches this.
  EXPECT_STREQ(SymbolNames[0], "a_reg");
  EXPECT_STREQ(SymbolNames[static_cast<int>(SymbolTypes::address)], "address");
  EXPECT_STREQ(SymbolNames[static_cast<int>(SymbolTypes::constant)], "constant");
  EXPECT_EQ(static_cast<int>(SymbolTypes::address), 46);
  EXPECT_EQ(static_cast<int>(SymbolTypes::c_extern), 140);
  EXPECT_STREQ(SymbolNames[93], "cc_reg");
  EXPECT_STREQ(SymbolNames[124], "FWDlit");
  EXPECT_STREQ(SymbolNames[151], "bit_7");
  EXPECT_EQ(static_cast<int>(SymbolTypes::bit_7), 151);
}

} // namespace
