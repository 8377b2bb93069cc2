// The converter's COFF model: reading both layouts, names, classification.
#include "converter/coffmodel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "coff_builder.h"
#include "coff_samples.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "run_program.h"

namespace {

// Turns byte images built in memory into temporary files, reads them with Coff::make and compares
// the model's maps and the printed text with exact expectations. An image comes from a ready
// sample or from CoffBuilder, and some tests patch single header fields before the read. read()
// returns either a model the caller owns or null, with the messages in `out`. Errors that end the
// run arrive as Error::Terminated, so a test can catch them and go on. The later tests call the
// static name, flag and classification helpers on hand-made records, without a file.
class CoffModelTest : public ErrorHookTest {
protected:
  // Reads an image through a file; `out` gets what was printed.
  Coff *read(const std::vector<uint8_t> &image, std::string &out, const std::string &name = "t.cof") {
    // A second read under the same name replaces the file, so a test that loops over images needs
    // only one name. The caller owns the returned pointer. If Coff::make throws, `out` keeps its
    // earlier text.
    std::string path = dir_.file(name);
    write_bytes(path, image);
    CoutCapture capture;
    Coff *model = Coff::make(path);
    out = capture.text();
    return model;
  }
  std::string path(const std::string &name) { return dir_.file(name); }

  TempDir dir_;
};

// The lowest five bits hold the basic type and each derivation takes three bits above them.
// Derivation 2 in slot 1 is 2 << 8, or 0x200.
constexpr uint32_t derive(uint32_t derivation, unsigned slot) { return derivation << (5 + 3 * slot); }

syment make_symbol(const char *name, uint32_t type, uint8_t sclass, uint8_t numaux) {
  syment s{};
  // A name of eight characters fills the field and gets no NUL; a shorter one is padded with
  // zeros. The section number and value stay 0 from the initializer.
  std::strncpy(s.n_name, name, 8);
  s.n_type = type;
  s.n_sclass = sclass;
  s.n_numaux = numaux;
  return s;
}

} // namespace

TEST_F(CoffModelTest, ReadsEveryPieceOfALinkedFile) {
  std::string out;
  std::unique_ptr<Coff> model(read(coff_sample_program(), out));
  ASSERT_NE(model, nullptr) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(model->cFileName, path("t.cof"));
  EXPECT_EQ(model->cOptHdr.proc_type, 0x5170u);
  // Section numbers start at 1 and follow the order of the headers in the file.
  std::map<int, std::string> numbers = {{1, ".code_main"}, {2, ".romdata"}, {3, ".idata_counter"},
                                        {4, ".udata"},     {5, "main_act"}, {6, ".empty"}};
  EXPECT_EQ(model->cScnNum, numbers);
  EXPECT_EQ(model->cScnHdr.size(), 6u);
  EXPECT_EQ(model->cScnData.count(".empty"), 0u); // size 0: no data
  // The count comes first because operator[] on the next line would itself create a missing entry.
  ASSERT_EQ(model->cScnData.count(".udata"), 1u); // no raw data in the file: zeros
  EXPECT_EQ(model->cScnData[".udata"].size(), 8u);
  EXPECT_EQ(model->cScnData[".udata"].bytes()[7], 0);
  EXPECT_EQ(model->cScnData[".romdata"].bytes()[1], 'i');
  EXPECT_EQ(model->cReloc[".code_main"].size(), 3u);
  EXPECT_EQ(model->cReloc.count(".romdata"), 0u);
  ASSERT_EQ(model->cLineNum[".code_main"].size(), 5u);
  EXPECT_EQ(model->cLineNum[".code_main"][1].l_lnno, 4);
  // Only sections with line entries get a key. The lookups above used a key that was already
  // there, so they did not add to this count.
  EXPECT_EQ(model->cLineNum.size(), 1u);

  // cAuxType runs parallel to cSymbol, one kind for each table entry, auxiliary ones included. The
  // loop below indexes both with the same i.
  ASSERT_EQ(model->cSymbol.size(), model->cFileHdr.f_nsyms);
  ASSERT_EQ(model->cAuxType.size(), model->cSymbol.size());
  std::vector<int> kinds;
  for (size_t i = 0; i < model->cSymbol.size(); ++i)
    if (model->cAuxType[i] != 0)
      kinds.push_back(model->cAuxType[i]);
  // file, file, tag, field, eos, fcn + interrupt entry, bf, bb, eb, ef,
  // fcn + call entry, arr, var
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 3, 11, 4, 5, 10, 8, 8, 7, 7, 5, 10, 6, 9}));
  // Entry 0 is the first file symbol, so entry 1 is its auxiliary record. The name is longer than
  // the record holds in place and is found through the string table.
  aux_file file = coff_aux_get<aux_file>(model->cSymbol[1]);
  EXPECT_EQ(Coff::getName(file, model->cStringTable), "/home/user/src/main.c");
  // Keys are offsets from the start of the table, whose length word takes bytes 0 to 3. No string
  // can begin before 4.
  EXPECT_EQ(model->cStringTable.begin()->first, 4);
}

TEST_F(CoffModelTest, OutOfDateAndForeignMagicAreRefused) {
  std::vector<uint8_t> image = coff_sample_program();
  struct Case {
    uint16_t magic;
    std::string message;
  } cases[] = {
      {0x1234, "Error - Coff file format for '" + path("t.cof") + "' is out of date.\n"},
      {0x014c, "Error - Coff file '" + path("t.cof") + "' does not appear to be a valid COFF file.\n"},
  };
  for (const Case &c : cases) {
    // The magic number is the first field of the file header. The same image is patched again on
    // the second pass, which is enough because only these two bytes differ.
    coff_image_put16(image, 0, c.magic);
    std::string out;
    EXPECT_EQ(read(image, out), nullptr);
    EXPECT_EQ(out, c.message);
  }
  // A refused file counts as an error but does not end the run, so the two cases add up.
  EXPECT_EQ(Error::errors(), 2);
}

TEST_F(CoffModelTest, OldLayoutIsReadIntoCurrentRecords) {
  std::string out;
  std::vector<uint8_t> image = coff_sample_old_program();
  std::unique_ptr<Coff> model(read(image, out));
  ASSERT_NE(model, nullptr) << out;
  // The missing optional header is reported and counted, yet a model is still returned.
  EXPECT_EQ(out, "Error - Coff file '" + path("t.cof") + "' missing optional file header.\n");
  EXPECT_EQ(Error::errors(), 1);

  // The two file names join the string table one after the other, behind
  // its last string; the second fills its entry and has no NUL.
  int last = model->cStringTable.rbegin()->first;
  const std::string &last_text = model->cStringTable.rbegin()->second;
  EXPECT_EQ(last_text, "a_name_that_fills_20");
  // "main.c" takes six characters and a NUL, so it starts seven bytes before the string that
  // follows it.
  EXPECT_EQ(model->cStringTable.at(last - 7), "main.c");
  aux_file first = coff_aux_get<aux_file>(model->cSymbol[1]);
  aux_file second = coff_aux_get<aux_file>(model->cSymbol[3]);
  EXPECT_EQ(first.x_offset + 7, second.x_offset);
  EXPECT_EQ(Coff::getName(second, model->cStringTable), "a_name_that_fills_20");
  uint8_t bytes[COFF_SYMESZ];
  // Packing shows the whole record as it would be written. Bytes 0 to 3 hold the string offset,
  // and all bytes after them must be clear.
  coff_pack(model->cSymbol[3], bytes);
  for (int i = 4; i < COFF_SYMESZ; ++i)
    EXPECT_EQ(bytes[i], 0) << "byte " << i; // no ninth character left in x_flags

  // Line entries of line 0 only set the function of the entries after them.
  const std::vector<coff_lineno> &lines = model->cLineNum.at(".code");
  ASSERT_EQ(lines.size(), 3u);
  // Equality of line entries leaves out l_flags and l_fcnndx, so those two need the separate
  // checks that follow.
  EXPECT_EQ(lines[0], (coff_lineno{0, 5, 0, 1, 4}));
  EXPECT_EQ(lines[0].l_fcnndx, 4u);
  EXPECT_EQ(lines[1].l_fcnndx, 4u);
  EXPECT_EQ(lines[2].l_fcnndx, 6u);
  EXPECT_EQ(lines[2].l_flags, 1);
  EXPECT_EQ(lines[2].l_srcndx, 0u);
  // Short relocations become type 4 with offset 0.
  const reloc &r = model->cReloc.at(".code").at(0);
  EXPECT_EQ(r.r_vaddr, 6u);
  EXPECT_EQ(r.r_symndx, 6u);
  EXPECT_EQ(r.r_type, RELOCT_LOW);
  EXPECT_EQ(r.r_offset, 0);
  EXPECT_EQ(model->cScnData.at("idata_old_layout").size(), 2u);
}

TEST_F(CoffModelTest, StringTableShapes) {
  // A table of length 4 is empty, and the reading goes on.
  CoffBuilder b;
  b.code_section(".code", 0, {1});
  b.function("main", 1, 0);
  std::string out;
  std::unique_ptr<Coff> model(read(b.bytes(), out));
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->cStringTable.empty());
  // The function symbol and its auxiliary entry make two.
  EXPECT_EQ(model->cSymbol.size(), 2u);

  // An empty string ends the table: a name behind it is missing, and its
  // lookup ends the run.
  CoffBuilder e;
  // With the first string at offset 4, its twelve characters and NUL put the empty string at 17
  // and the one behind it at 18.
  uint32_t first = coff_add_string(e.file(), "first_string");
  coff_add_string(e.file(), "");
  uint32_t behind = coff_add_string(e.file(), "behind_empty");
  uint32_t sym = e.symbol("placeholder", 0, N_ABS, T_INT, C_EXT);
  // Replaces the name in place with an offset that lies inside the table's bytes but gets no key
  // in cStringTable.
  coff_set_name_offset(e.file()->symbols[sym].n_name, behind);
  model.reset(read(e.bytes(), out));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->cStringTable, (std::map<int, std::string>{{static_cast<int>(first), "first_string"}}));
  CoutCapture capture;
  // A plain try block is used because the exit status is checked as well as the exception.
  try {
    Coff::getName(model->cSymbol[0], model->cStringTable);
    ADD_FAILURE() << "lookup returned";
  } catch (const Error::Terminated &t) {
    EXPECT_EQ(t.status, 1);
  }
  // The total of 1 also shows that reading this file had counted no error before the lookup.
  EXPECT_EQ(capture.text(), "Error - Unable to find symbol name in string table.\nErrors    : 1\n\n");

  // A section name behind it ends the run while the file is read.
  CoffBuilder s;
  s.section("ok", SCN_IDATA, 0, {1});
  coff_add_string(s.file(), "");
  coff_set_name_offset(s.section_header(1).s_name, coff_add_string(s.file(), "lost_section_name"));
  s.symbol("x", 0, N_ABS, T_INT, C_EXT);
  // Clears the error counted by the lookup above, so that this part starts from zero.
  Error::reset();
  // The exception leaves read() before it returns, so there is no model to own here.
  EXPECT_THROW(read(s.bytes(), out), Error::Terminated);
}

TEST_F(CoffModelTest, AuxiliaryEntriesGetTheirKinds) {
  CoffBuilder b;
  int code = b.code_section(".code", 0, {1});
  b.file_symbol("a.c");                                           // 0, 1: code 1
  b.function("twoaux", code, 0);                                  // 2, 3: code 5
  b.aux(aux_fcn_calls{COFF_CALLEE_POINTER, 0});                   // 4: code 10
  b.symbol("odd", 0, N_ABS, T_INT, C_EXT);                        // 5
  b.aux(aux_var{0, 0});                                           // 6: kind unknown, a primary entry
  b.symbol("bits", 0, N_ABS, T_INT | derive(DT_ARY, 0), C_FIELD); // 7, 8: array before field
  b.aux(aux_arr{});
  b.symbol(".text", 0, 1, T_NULL, C_STAT); // 9, 10: a static named '.xxx'
  b.aux(aux_scn{2, 0, 0});
  b.symbol("last", 0, N_ABS, T_INT | derive(DT_FCN, 0), C_EXT); // 11 with 3 entries past the end
  b.file()->symbols.back().n_numaux = 3;
  b.append_aux(syment{});
  // Set by index because back() is now the appended auxiliary entry. The symbol at 11 claims
  // entries 12 to 14, while the table ends at 12.
  b.file()->symbols[11].n_numaux = 3;
  std::string out;
  std::unique_ptr<Coff> model(read(b.bytes(), out));
  ASSERT_NE(model, nullptr) << out;
  // One kind per kept entry, in table order. The array derivation at 8 wins over the C_FIELD
  // class, and the leading dot of the static at 9 makes entry 10 a section record.
  EXPECT_EQ(model->cAuxType, (std::vector<int>{0, 1, 0, 5, 10, 0, 0, 0, 6, 0, 2, 0}));
  EXPECT_EQ(model->cSymbol.size(), 12u); // the last symbol's entries are dropped...
  // The header keeps the count found in the file. After such a read f_nsyms and cSymbol.size()
  // differ, 13 against 12.
  EXPECT_EQ(model->cFileHdr.f_nsyms, 13u);
}

TEST_F(CoffModelTest, SectionsOfSizeZeroAndOfOneName) {
  CoffBuilder b;
  // Headers, data, relocations and line entries are keyed by section name, while cScnNum is keyed
  // by number. Two sections named "dup" therefore share one key in four maps but stay apart in
  // cScnNum.
  int code = b.code_section("dup", 0, {0x1111});
  b.section("zero", SCN_CODE, 0, {});
  int again = b.code_section("dup", 0x10, {0x2222, 0x3333});
  uint32_t fn = b.function("f", code, 0);
  b.relocation(code, 0, fn, 0, RELOCT_CALL);
  b.relocation(again, 2, fn, 0, RELOCT_GOTO);
  b.line(code, 0, 1, 0, fn);
  b.line(again, 0, 2, 0x10, fn);
  std::vector<uint8_t> image = b.bytes();
  // The size-0 section still claims a relocation and a line entry.
  size_t zero_header = 38 + 40;
  coff_image_put16(image, zero_header + 32, 1);
  coff_image_put16(image, zero_header + 34, 1);
  std::string out;
  std::unique_ptr<Coff> model(read(image, out));
  ASSERT_NE(model, nullptr) << out;
  EXPECT_EQ(model->cScnNum, (std::map<int, std::string>{{1, "dup"}, {2, "zero"}, {3, "dup"}}));
  EXPECT_EQ(model->cScnHdr.size(), 2u);
  // The later header and raw data replace the earlier ones: address 0x10, and two words or 4
  // bytes.
  EXPECT_EQ(model->cScnHdr.at("dup").s_paddr, 0x10u);
  EXPECT_EQ(model->cScnData.at("dup").size(), 4u);
  EXPECT_EQ(model->cScnData.count("zero"), 0u);
  EXPECT_EQ(model->cReloc.count("zero"), 0u);
  EXPECT_EQ(model->cLineNum.count("zero"), 0u);
  // Relocations and line entries are appended instead of replaced, one from each section, in file
  // order.
  ASSERT_EQ(model->cReloc.at("dup").size(), 2u);
  EXPECT_EQ(model->cReloc.at("dup")[1].r_type, RELOCT_GOTO);
  EXPECT_EQ(model->cLineNum.at("dup").size(), 2u);
}

TEST_F(CoffModelTest, ImageInsideALargerFile) {
  // The filler makes the image start at 512, so file pointers in its headers only work when taken
  // relative to the start of the image. At offset 0 the reader finds 0xA5A5, which is no accepted
  // magic number.
  std::vector<uint8_t> bytes(512, 0xA5);
  std::vector<uint8_t> image = coff_sample_program();
  bytes.insert(bytes.end(), image.begin(), image.end());
  write_bytes(path("embedded.bin"), bytes);
  std::FILE *file = std::fopen(path("embedded.bin").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::unique_ptr<Coff> model(Coff::make(file, 512, "embedded"));
  std::unique_ptr<Coff> at_zero(Coff::make(file, 0, "embedded")); // the file stays open
  // The checks below run after the file is closed, so the model must hold its own copy of
  // everything it read.
  std::fclose(file);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->cScnNum.size(), 6u);
  EXPECT_EQ(model->cScnData.at(".romdata").bytes()[0], 'h');
  EXPECT_EQ(at_zero, nullptr);
}

TEST_F(CoffModelTest, DamagedFilesEndWithAMessageAndNoModel) {
  const std::vector<uint8_t> good = coff_sample_program();
  filehdr fh;
  coff_unpack(good.data(), fh);
  // The string table follows the symbol table directly, and a symbol record takes 20 bytes.
  const size_t strings = fh.f_symptr + 20 * fh.f_nsyms;
  // Offsets of two section headers: the first, and the fourth, which is .udata at 38 + 120 = 158.
  const size_t code = 38, bss = 38 + 3 * 40;
  const std::string f = "Error - Coff file '" + path("t.cof");
  struct Case {
    const char *what;
    // Some of the damage functions capture the offsets above, so a plain function pointer would
    // not do.
    std::function<void(std::vector<uint8_t> &)> damage;
    std::string message;
  } cases[] = {
      {"no symbols", [](auto &i) { coff_image_put32(i, 12, 0); }, "' could not read symbol table."},
      {"huge symbol count", [](auto &i) { coff_image_put32(i, 12, 0xFFFFFFFF); },
       "' could not read string table length."},
      {"symbols past the end", [](auto &i) { coff_image_put32(i, 8, 0xFFFFFFF0); },
       "' could not read string table length."},
      {"huge string table", [&](auto &i) { coff_image_put32(i, strings, 0xFFFFFFFF); },
       "' could not read string table."},
      {"huge section count", [](auto &i) { coff_image_put16(i, 2, 0xFFFF); }, "' could not read raw data."},
      {"huge raw data", [&](auto &i) { coff_image_put32(i, code + 16, 0xFFFFFFFF); },
       "' could not read raw data."},
      {"huge bss", [&](auto &i) { coff_image_put32(i, bss + 16, 0xFFFFFFFF); }, "' could not read raw data."},
      {"lines past the end", [&](auto &i) { coff_image_put32(i, code + 28, 0xFFFFFFF0); },
       "' could not read line numbers."},
      {"relocations past the end", [&](auto &i) { coff_image_put32(i, code + 24, 0x80000000); },
       "' could not read relocation info."},
  };
  for (const Case &c : cases) {
    // Each case damages a fresh copy, so its message comes from that one field.
    std::vector<uint8_t> image = good;
    c.damage(image);
    std::string out;
    EXPECT_EQ(read(image, out), nullptr) << c.what;
    EXPECT_EQ(out, f + c.message + "\n") << c.what;
  }

  std::string out;
  // Ten bytes end inside the 20-byte file header; thirty end inside the optional header, which
  // covers bytes 20 to 37.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 10);
  EXPECT_EQ(read(cut, out), nullptr);
  EXPECT_EQ(out, f + "' could not read file header.\n");
  cut.assign(good.begin(), good.begin() + 30);
  EXPECT_EQ(read(cut, out), nullptr);
  EXPECT_EQ(out, f + "' could not read optional file header.\n");

  CoutCapture capture;
  // Called directly, because read() would create the file first.
  EXPECT_EQ(Coff::make(path("missing.cof")), nullptr);
  EXPECT_EQ(capture.text(), "Error - Could not open Coff file '" + path("missing.cof") +
                                "' for reading: No such file or directory.\n");
}

TEST_F(CoffModelTest, EveryTruncationOfBothLayoutsIsRefused) {
  for (const std::vector<uint8_t> &good : {coff_sample_program(), coff_sample_old_program()}) {
    // Stops one byte short of the full image, which would be read successfully.
    for (size_t length = 0; length < good.size(); ++length) {
      // Read from memory: a file per length would make the test slow.
      std::vector<uint8_t> cut(good.begin(), good.begin() + length);
      // fmemopen needs a byte: the empty image is the one that starts behind it.
      cut.insert(cut.begin(), 0);
      std::FILE *file = fmemopen(cut.data(), cut.size(), "r");
      ASSERT_NE(file, nullptr);
      CoutCapture capture;
      Coff *model = Coff::make(file, 1, "cut.cof");
      std::fclose(file);
      EXPECT_EQ(model, nullptr) << length;
      // Deleting null does nothing; this only frees a model that was returned against expectation.
      delete model;
      // Searching backwards from position 0 can match only at the start, so this checks the prefix
      // and leaves the rest of the message open.
      EXPECT_EQ(capture.text().rfind("Error - Coff file 'cut.cof' ", 0), 0u) << length;
    }
  }
}

TEST_F(CoffModelTest, NamesInPlaceAndInTheStringTable) {
  // Keys as they would be in a file: 4 + 11 characters + NUL gives 16, and 16 + 7 + NUL gives 24.
  std::map<int, std::string> strings = {{4, "a_long_name"}, {16, "another"}, {24, "a_long_name"}};
  syment s{};
  Coff::setName(s, strings, "exactly8");
  // Eight characters still fit in place, without a NUL. memcmp is needed because the field is then
  // no C string.
  EXPECT_EQ(std::memcmp(s.n_name, "exactly8", 8), 0);
  EXPECT_FALSE(Coff::needsString(s));
  EXPECT_EQ(Coff::getName(s, strings), "exactly8");
  Coff::setName(s, strings, "a_long_name");
  EXPECT_TRUE(Coff::needsString(s));
  EXPECT_EQ(coff_name_offset(s.n_name), 4u); // the first equal string
  EXPECT_EQ(Coff::getName(s, strings), "a_long_name");

  scnhdr h{};
  Coff::setName(h, strings, ".code");
  EXPECT_EQ(Coff::getName(h, strings), ".code");
  CoutCapture capture;
  // setName only looks a long name up and never adds it, so the string must be in the table
  // beforehand.
  EXPECT_THROW(Coff::setName(h, strings, "not_in_the_table"), Error::Terminated);
  EXPECT_EQ(capture.text(),
            "Error - Could not find section name 'not_in_the_table' in string table.\nErrors    : 1\n\n");
}

TEST_F(CoffModelTest, ClassificationOfRecords) {
  // The kinds are the codes cAuxType stores. Neighbouring rows differ in one respect: a derived
  // type wins over C_FIELD, the names .bf and .ef separate 8 from 7 within one class, and a C_STAT
  // symbol counts as a section only with a leading dot.
  struct Case {
    syment symbol;
    int kind;
  } cases[] = {
      {make_symbol("x", T_INT, C_EXT, 0), 0},
      {make_symbol(".file", 0, C_FILE, 1), 1},
      {make_symbol(".eos", 0, C_EOS, 1), 4},
      {make_symbol("f", T_INT | derive(DT_ARY, 0), C_FIELD, 1), 6},
      {make_symbol("f", T_INT | derive(DT_FCN, 0), C_FIELD, 1), 5},
      {make_symbol("f", T_INT, C_FIELD, 1), 11},
      {make_symbol(".bf", 0, C_FCN, 1), 8},
      {make_symbol(".ef", 0, C_FCN, 1), 7},
      {make_symbol(".bb", 0, C_BLOCK, 1), 8},
      {make_symbol(".eb", 0, C_BLOCK, 1), 7},
      {make_symbol("t", T_STRUCT, C_STRTAG, 1), 3},
      {make_symbol("v", T_ENUM, C_EXT, 1), 9},
      {make_symbol(".data", 0, C_STAT, 1), 2},
      {make_symbol("data", 0, C_STAT, 1), 0},
      {make_symbol("s", 0, C_SECTIONSYM, 1), 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(hasAux(c.symbol), c.kind) << c.symbol.n_name << " " << int(c.symbol.n_sclass);

  scnhdr h{};
  Coff::setScnFlags(h, Coff::ACTREC, true, true, true);
  EXPECT_EQ(h.s_flags, SCN_ACTREC | SCN_ABSOLUTE | SCN_SHARED | SCN_ACCESS);
  EXPECT_EQ(Coff::getScnType(h), Coff::ACTREC);
  EXPECT_TRUE(Coff::isAbs(h) && Coff::isShared(h) && Coff::isAccess(h) && !Coff::isOverlay(h));
  // With two type bits set, getScnType has to choose one and answers BSS, while the predicates
  // test their own bits independently.
  h.s_flags = SCN_UDATA | SCN_ROMDATA;
  EXPECT_EQ(Coff::getScnType(h), Coff::BSS);
  EXPECT_TRUE(isBssScn(h) && isRomDataScn(h) && !isTextScn(h));

  // Section number 0 marks an external symbol as a reference; a positive number makes it a
  // definition.
  syment ext = make_symbol("e", T_INT, C_EXT, 0);
  EXPECT_TRUE(Coff::isExtReference(ext));
  ext.n_scnum = 2;
  EXPECT_TRUE(Coff::isExtDefinition(ext));
  EXPECT_TRUE(isRelocatable(ext));

  // Order and equality compare only the fields that identify an entry.
  EXPECT_TRUE((reloc{2, 9, 5, 1} == reloc{2, 9, -3, 1}));
  EXPECT_FALSE((reloc{2, 9, 5, 1} == reloc{2, 9, 5, 2}));
  EXPECT_TRUE((reloc{1, 9, 0, 0} < reloc{2, 0, 0, 0}));
  EXPECT_TRUE((coff_lineno{1, 7, 0x10, 0, 3} == coff_lineno{1, 7, 0x10, 1, 4}));
  // The line number is compared first: 6 sorts before 7 although the source index and the address
  // are both larger.
  EXPECT_TRUE((coff_lineno{9, 6, 0x99, 0, 0} < coff_lineno{0, 7, 0, 0, 0}));
}

TEST_F(CoffModelTest, CopiesAreDeep) {
  std::string out;
  std::unique_ptr<Coff> model(read(coff_sample_program(), out));
  ASSERT_NE(model, nullptr);
  Coff copy(*model);
  // Changes a byte of the copy's raw data. Shared storage would let the change show in the
  // original.
  copy.cScnData.at(".romdata").bytes()[0] = 'X';
  EXPECT_EQ(model->cScnData.at(".romdata").bytes()[0], 'h');
  Coff assigned;
  assigned = copy;
  // Self-assignment must keep the contents; releasing the old data before copying would lose them.
  assigned = assigned;
  EXPECT_EQ(assigned.cScnData.at(".romdata").bytes()[0], 'X');
  EXPECT_EQ(assigned.cSymbol.size(), model->cSymbol.size());
  EXPECT_EQ(assigned.cStringTable, model->cStringTable);
  EXPECT_EQ(assigned.cScnNum, model->cScnNum);
}
