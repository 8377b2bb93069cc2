// The COFF model's write side: layout, line pointers of functions, the
// writer, verification and section removal.
#include "converter/coffmodel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "coff_builder.h"
#include "converter/debug.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "run_program.h"

namespace {

// Checks that a model can be laid out and written so that it reads back as the same records. Most
// tests build bytes with CoffBuilder, read them into a model, change it and pass it to write(),
// which runs preWrite before Coff::write because the headers' pointers and counts are computed
// there. The expected offsets are worked out by hand from the record sizes. Other tests fill a
// Coff directly to reach states a file would not give. Verification and section removal are tested
// on the same models.
class CoffWriteTest : public ErrorHookTest {
protected:
  // Reads a fixture's bytes into a model (the test fails when it cannot).
  std::unique_ptr<Coff> read(const std::vector<uint8_t> &image, const std::string &name = "in.cof") {
    std::string path = dir_.file(name);
    write_bytes(path, image);
    CoutCapture capture;
    std::unique_ptr<Coff> model(Coff::make(path));
    // EXPECT is used because ASSERT cannot return from a function with a result. Callers must
    // therefore check for null themselves.
    EXPECT_NE(model, nullptr) << capture.text();
    return model;
  }

  // Lays a model out and writes it under `name`; answers the bytes.
  std::vector<uint8_t> write(Coff &model, const std::string &name, std::string *out = nullptr) {
    // Sets the model's file name for good, so later messages of this model carry the output path.
    model.cFileName = dir_.file(name);
    CoutCapture capture;
    // preWrite updates the headers inside the model, so tests can check them on the model itself
    // after this helper returns.
    model.preWrite();
    EXPECT_TRUE(model.write());
    if (out)
      *out = capture.text();
    std::string text = read_file(model.cFileName);
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  TempDir dir_;
};

// A linked program without activation-record sections: code with lines and
// relocations, romdata, idata, bss, an empty section, long names, a file
// entry, a section symbol, functions with call entries, a structure.
std::vector<uint8_t> round_trip_fixture() {
  // Symbol indices count auxiliary entries too: the file symbol is 0, the section symbol 2, main 4
  // with entries 5 and 6, the helper 7.
  CoffBuilder b;
  int code = b.code_section(".code_main_program", 0x100, {0x0E05, 0x6E01, 0xEC40, 0xF000, 0x0012});
  int rom = b.section(".romdata", SCN_ROMDATA | SCN_ABSOLUTE, 0x200, {'h', 'i', 0});
  int idata = b.section(".idata_counter", SCN_IDATA, 0x60, {1, 2});
  b.bss_section(".udata", 0x80, 6);
  b.section(".empty", SCN_CODE, 0, {});
  uint32_t file = b.file_symbol("/src/main.c");
  b.symbol(".code_main_program", 0x100, static_cast<int16_t>(code), T_NULL, C_SECTIONSYM);
  b.aux(aux_scn{10, 2, 3});
  uint32_t main_fn = b.function("main", static_cast<int16_t>(code), 0x100);
  b.aux(aux_fcn_calls{0xFFFFFFFF, 0});
  uint32_t helper = b.function("a_helper_with_a_long_name", static_cast<int16_t>(code), 0x108, C_STAT);
  b.symbol("counter", 0x60, static_cast<int16_t>(idata), T_INT, C_EXT);
  b.symbol("message", 0x200, static_cast<int16_t>(rom), T_CHAR | DT_ARY << COFF_N_BTSHFT, C_EXT);
  b.aux(aux_arr{0, 0, 3, {3}});
  uint32_t tag = b.symbol("pair", 0, N_DEBUG, T_STRUCT, C_STRTAG);
  b.aux(aux_tag{4, tag + 4});
  b.symbol("lo", 0, N_DEBUG, T_INT, C_MOS);
  b.symbol(".eos", 4, N_DEBUG, T_NULL, C_EOS);
  b.aux(aux_eos{tag, 4});
  b.line(code, file, 3, 0x100, main_fn);
  // A line inside a function names no function and has its flag clear; only the entry that starts
  // a function carries its index.
  b.line(code, file, 4, 0x102, 0, 0);
  b.line(code, file, 9, 0x108, helper);
  b.line(code, file, 10, 0x10a, 0, 0);
  b.relocation(code, 0x104, helper, 0, RELOCT_CALL);
  b.relocation(code, 0x102, 12, 0, RELOCT_MOVFF_DST);
  return b.bytes();
}

// Reads the aux_fcn that follows a symbol.
aux_fcn fcn_of(const Coff &model, size_t index) { return coff_aux_get<aux_fcn>(model.cSymbol.at(index + 1)); }

} // namespace

TEST_F(CoffWriteTest, RoundTripIsByteIdenticalButTheTimeStamp) {
  std::vector<uint8_t> original = round_trip_fixture();
  std::unique_ptr<Coff> model = read(original);
  ASSERT_NE(model, nullptr);
  // size() is asked before preWrite has run, so it must work from the contents and not from
  // computed headers.
  EXPECT_EQ(model->size(), original.size());
  std::vector<uint8_t> again = write(*model, "out.cof");
  ASSERT_EQ(again.size(), original.size());
  // The time stamp is set anew when writing. Copying the original's four bytes leaves every other
  // byte to the comparison.
  for (size_t i = 4; i < 8; ++i) // f_timdat
    again[i] = original[i];
  EXPECT_TRUE(again == original);
  // The sample's functions point at their own line entries.
  EXPECT_NE(fcn_of(*model, 4).x_lnnoptr, 0u);
}

TEST_F(CoffWriteTest, EmptyModelLayout) {
  Coff model;
  // Stale header values that do not match the empty tables; preWrite has to replace all three.
  model.cFileHdr.f_symptr = 99;
  model.cFileHdr.f_nsyms = 7;
  model.cFileHdr.f_nscns = 3;
  // 20 bytes of file header, 18 of optional header and the string table's length word of 4.
  EXPECT_EQ(model.size(), 42u);
  std::vector<uint8_t> bytes = write(model, "empty.cof");
  EXPECT_EQ(bytes.size(), 42u);
  EXPECT_EQ(model.cFileHdr.f_symptr, 0u);
  EXPECT_EQ(model.cFileHdr.f_nsyms, 0u);
  EXPECT_EQ(model.cFileHdr.f_nscns, 0u);
  EXPECT_EQ(model.cFileHdr.f_opthdr, COFF_OPTHSZ);
  EXPECT_EQ(model.cFileHdr.f_magic, COFF_MAGIC);
  EXPECT_NE(model.cFileHdr.f_timdat, 0u);
  // The length word counts itself, so an empty string table has length 4.
  EXPECT_EQ(coff_get32(bytes.data() + 38), 4u); // the string table's length word
}

TEST_F(CoffWriteTest, SectionPointersAndCounts) {
  CoffBuilder b;
  b.code_section(".code", 0, {1, 2, 3});
  b.bss_section(".udata", 0x80, 6);
  int data = b.section(".idata", SCN_IDATA, 0x60, {9, 9});
  b.symbol("x", 0x60, static_cast<int16_t>(data), T_CHAR, C_EXT);
  b.relocation(data, 0x60, 0, 0, RELOCT_LOW);
  std::unique_ptr<Coff> model = read(b.bytes());
  ASSERT_NE(model, nullptr);
  // A section added by hand needs its entry in the header, number and data maps alike. The stale
  // s_scnptr shows that preWrite clears the pointer when there are no bytes to point at.
  model->cScnData[".empty"] = Data(); // raw data of zero bytes
  scnhdr empty{};
  std::memcpy(empty.s_name, ".empty", 6);
  empty.s_scnptr = 1234;
  model->cScnHdr[".empty"] = empty;
  model->cScnNum[4] = ".empty";

  uint32_t expected_size = model->size();
  std::vector<uint8_t> bytes = write(*model, "out.cof");
  EXPECT_EQ(bytes.size(), expected_size);
  // References into a std::map stay valid when other keys are added, so they can be held through
  // the checks below.
  const scnhdr &code = model->cScnHdr[".code"];
  const scnhdr &bss = model->cScnHdr[".udata"];
  const scnhdr &idata = model->cScnHdr[".idata"];
  const scnhdr &none = model->cScnHdr[".empty"];
  // 20 + 18 bytes and four section headers give 198. Code fills 198 to 203, .idata 204 and 205,
  // the relocation starts at 206, and the symbols follow its 12 bytes at 218.
  uint32_t raw_start = 38 + 4 * 40;
  EXPECT_EQ(code.s_scnptr, raw_start);
  EXPECT_EQ(code.s_size, 6u);
  EXPECT_EQ(bss.s_size, 6u);
  EXPECT_EQ(bss.s_scnptr, 0u);
  EXPECT_EQ(idata.s_scnptr, raw_start + 6); // the bss section takes no room
  EXPECT_EQ(none.s_scnptr, 0u);
  EXPECT_EQ(none.s_size, 0u);
  EXPECT_EQ(idata.s_nreloc, 1);
  EXPECT_EQ(idata.s_relptr, raw_start + 8);
  // A section without relocations gets pointer 0, not the position where they would have been.
  for (const scnhdr *h : {&code, &bss, &none}) {
    EXPECT_EQ(h->s_nreloc, 0);
    EXPECT_EQ(h->s_relptr, 0u);
  }
  for (const scnhdr *h : {&code, &bss, &idata, &none}) {
    EXPECT_EQ(h->s_nlnno, 0);
    EXPECT_EQ(h->s_lnnoptr, 0u);
  }
  EXPECT_EQ(model->cFileHdr.f_symptr, raw_start + 8 + 12);

  // The written file reads back into the same records.
  std::unique_ptr<Coff> back = read(bytes, "back.cof");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->cScnNum, model->cScnNum);
  EXPECT_EQ(back->cReloc[".idata"], model->cReloc[".idata"]);
  // The length is passed because the code bytes contain zeros, at which a C string would end.
  EXPECT_EQ(std::string(back->cScnData[".code"].bytes(), 6), std::string(model->cScnData[".code"].bytes(), 6));
}

TEST_F(CoffWriteTest, ActivationRecordSectionsKeepTheirRawData) {
  CoffBuilder b;
  b.code_section(".code", 0, {1});
  b.section("main_act", SCN_ACTREC, 0, std::vector<uint8_t>(4));
  b.symbol("x", 0, 1, T_CHAR, C_EXT);
  std::unique_ptr<Coff> model = read(b.bytes());
  ASSERT_NE(model, nullptr);
  write(*model, "out.cof");
  // Two section headers end at 118 and the single code word takes two bytes, so this section
  // starts at 120. Unlike the bss section above it gets room in the file, although its bytes are
  // all zero.
  EXPECT_EQ(model->cScnHdr["main_act"].s_scnptr, 38u + 2 * 40 + 2);
  EXPECT_EQ(model->cScnHdr["main_act"].s_size, 4u);
}

TEST_F(CoffWriteTest, FunctionsPointAtTheirLastFlaggedLineEntry) {
  CoffBuilder b;
  int first = b.code_section(".code_a", 0, {1, 2});
  int code = b.code_section(".code_b", 0x10, {1, 2, 3, 4});
  uint32_t file = b.file_symbol("m.c");                                        // 0, aux 1
  b.symbol(".code_b", 0x10, static_cast<int16_t>(code), T_NULL, C_SECTIONSYM); // 2
  b.aux(aux_scn{8, 0, 4});                                                     // 3
  uint32_t f = b.function("f", static_cast<int16_t>(code), 0x10);              // 4, aux 5
  uint32_t g = b.function("g", static_cast<int16_t>(code), 0x14);              // 6, aux 7
  uint32_t stray = b.function("h", 9, 0x18);                                   // 8, aux 9: no section 9
  uint32_t none = b.function("k", static_cast<int16_t>(first), 0);             // 10, aux 11
  // Names function 99, so no entry of .code_a matches k. It also pushes the line entries of
  // .code_b back by 16 bytes, the size of one entry.
  b.line(first, file, 1, 0, 99);
  b.line(code, file, 2, 0x10, f, 0); // names f, but bit 0 is clear
  b.line(code, file, 3, 0x10, g, 0);
  b.line(code, file, 4, 0x10, f); // third entry: f's line
  b.line(code, file, 5, 0x14, g);
  b.line(code, file, 6, 0x16, g); // the last flagged entry of g decides
  // The index notes above are counted by hand; this stops the test if the builder numbers symbols
  // differently.
  ASSERT_EQ(f, 4u);
  std::unique_ptr<Coff> model = read(b.bytes());
  ASSERT_NE(model, nullptr);
  for (size_t fn : {f, g, stray, none}) {
    aux_fcn old = fcn_of(*model, fn);
    // A recognizable old value separates a pointer that was left alone from one that was set to 0.
    old.x_lnnoptr = 0xABCD;
    coff_aux_put(model->cSymbol[fn + 1], old);
  }
  write(*model, "out.cof");
  uint32_t base = model->cScnHdr[".code_b"].s_lnnoptr;
  EXPECT_EQ(model->cScnHdr[".code_a"].s_lnnoptr + 16, base);
  // f's only flagged entry is the third, 2 * 16 bytes behind the start. g is flagged in the fourth
  // and fifth, and the fifth gives 4 * 16 = 64.
  EXPECT_EQ(fcn_of(*model, f).x_lnnoptr, base + 32);
  EXPECT_EQ(fcn_of(*model, g).x_lnnoptr, base + 64);
  EXPECT_EQ(fcn_of(*model, stray).x_lnnoptr, 0xABCDu);
  EXPECT_EQ(fcn_of(*model, none).x_lnnoptr, 0xABCDu);
  // Looking section 9 up with operator[] would have created an empty entry; both maps must keep
  // their size.
  EXPECT_EQ(model->cScnNum.size(), 2u); // the unknown section was not added
  EXPECT_EQ(model->cScnHdr.size(), 2u);
}

TEST_F(CoffWriteTest, FunctionWithoutItsAuxEntryIsLeftAlone) {
  Coff model;
  syment fn{};
  std::memcpy(fn.n_name, "f", 1);
  fn.n_scnum = 1;
  fn.n_type = T_INT | DT_FCN << COFF_N_BTSHFT;
  fn.n_sclass = C_EXT;
  fn.n_numaux = 1; // but the table ends here
  model.cSymbol = {fn};
  model.cAuxType = {0};
  model.cScnNum[1] = ".code";
  model.cScnHdr[".code"] = scnhdr{};
  // This entry is flagged and names symbol 0, so the line search succeeds. Only the missing
  // auxiliary record keeps the pointer from being stored.
  model.cLineNum[".code"] = {coff_lineno{0, 1, 0, 1, 0}};
  // Called without preWrite to test this step alone. It must neither read behind the table nor
  // append an entry to it.
  model.fixupAuxFcns();
  ASSERT_EQ(model.cSymbol.size(), 1u);
  EXPECT_EQ(model.cSymbol[0].n_numaux, 1);
}

TEST_F(CoffWriteTest, TracesOfTheLayout) {
  Coff model;
  model.cScnNum[1] = ".c";
  scnhdr h{};
  std::memcpy(h.s_name, ".c", 2);
  h.s_flags = SCN_CODE;
  model.cScnHdr[".c"] = h;
  model.cScnData[".c"] = Data(2);
  model.cLineNum[".c"] = {coff_lineno{0, 1, 0, 1, 0}};
  syment fn{};
  std::memcpy(fn.n_name, "f", 1);
  fn.n_scnum = 1;
  fn.n_type = T_INT | DT_FCN << COFF_N_BTSHFT;
  fn.n_sclass = C_EXT;
  fn.n_numaux = 1;
  // The second entry is an empty function record, needed so that fixupAuxFcns has a place to store
  // the pointer.
  model.cSymbol = {fn, syment{}};
  model.cAuxType = {0, AUX_FCN};
  // Tracing is switched on by function name, separately for each of the three.
  Debug("Coff::size", 1);
  Debug("Coff::preWrite", 1);
  Debug("Coff::fixupAuxFcns", 1);
  CoutCapture capture;
  model.size();
  model.preWrite();
  // Each part starts where the one before it ends: 0x26 + 0x28 = 0x4e, two data bytes lead to
  // 0x50, one line entry of 16 bytes to 0x60, two symbols of 20 to 0x88, and the length word to
  // 0x8c.
  const char *layout = "secHdrStart=0x00000026, secHdrLength=0x00000028\n"
                       "rawDataStart=0x0000004e, rawDataLength=0x00000002\n"
                       "relocStart=0x00000050, relocLength=0x00000000\n"
                       "lineStart=0x00000050, lineLength=0x00000010\n"
                       "symbolStart=0x00000060, symbolLength=0x00000028\n"
                       "stringStart=0x00000088, stringLength=0x00000004\n";
  // preWrite prints the same layout as size(), then the values for each section, and ends with the
  // function fixups. The relocation position is traced even though the section has none.
  EXPECT_EQ(capture.text(), std::string("\nCoff::size\n") + layout + "fileLength=0x0000008c\n" +
                                "\nCoff::preWrite\n" + layout +
                                "scnNum=1, secName=.c\n"
                                "raw data: size=0x00000002, ptr=0x0000004e\n"
                                "reloc: num=0, ptr=0x00000050\n"
                                "line: num=1, ptr=0x00000050\n"
                                "Coff::fixupAuxFcns() - symbol 'f' in section '.c'  from 0x00000000 to "
                                "0x00000050\n");
}

TEST_F(CoffWriteTest, WriteFailures) {
  Coff model;
  model.cFileName = dir_.path() + "/no/such/dir/out.cof";
  {
    CoutCapture capture;
    // Done once; the later writes in this test use the same prepared headers.
    model.preWrite();
    EXPECT_FALSE(model.write());
    EXPECT_EQ(capture.text(), "Error - Could not open Coff file '" + model.cFileName + "' for writing.\n");
  }
  // Bytes still buffered when the file is closed count as a failed write.
  model.cFileName = "/dev/full";
  {
    CoutCapture capture;
    EXPECT_FALSE(model.write());
    EXPECT_EQ(capture.text(), "Error - Coff file '/dev/full' could not write file.\n");
  }
  // A write into a stream opened for reading fails at once.
  std::string path = dir_.file("ro.cof");
  write_file(path, "x");
  std::FILE *ro = std::fopen(path.c_str(), "rb");
  ASSERT_NE(ro, nullptr);
  model.cFileName = path;
  {
    CoutCapture capture;
    // With a stream passed in, the caller opens and closes it. The first part written is the file
    // header, which is why the message names it.
    EXPECT_FALSE(model.write(ro, 0));
    EXPECT_EQ(capture.text(), "Error - Coff file '" + path + "' could not write file header.\n");
  }
  std::fclose(ro);
  // One error for each failed write, with none reported twice.
  EXPECT_EQ(Error::errors(), 3);
}

TEST_F(CoffWriteTest, WritesAtAnOffsetOfAnOpenFile) {
  std::vector<uint8_t> original = round_trip_fixture();
  std::unique_ptr<Coff> model = read(original);
  ASSERT_NE(model, nullptr);
  // The stream overload does not lay out the model, so preWrite is called here.
  model->preWrite();
  std::string path = dir_.file("inside.bin");
  std::FILE *file = std::fopen(path.c_str(), "wb+");
  ASSERT_NE(file, nullptr);
  std::fwrite("PREFIX", 1, 6, file);
  // The image starts behind the six bytes of the prefix. Pointers inside it count from its own
  // start, as the read at the same offset below confirms.
  EXPECT_TRUE(model->write(file, 6));
  // A stream open for both needs a flush or a seek between writing and reading.
  std::fflush(file);
  CoutCapture capture;
  std::unique_ptr<Coff> back(Coff::make(file, 6, path));
  std::fclose(file);
  ASSERT_NE(back, nullptr) << capture.text();
  EXPECT_EQ(back->cSymbol.size(), model->cSymbol.size());
  EXPECT_EQ(back->cStringTable, model->cStringTable);
}

// Counts the 16-bit header fields cannot hold are refused before anything
// is written.
TEST_F(CoffWriteTest, CountsTooLargeForTheFormatAreRefused) {
  struct Case {
    const char *what;
    // These lambdas capture nothing, so they convert to plain function pointers.
    void (*grow)(Coff &);
  } cases[] = {
      {"sections",
       [](Coff &m) {
         // Together with the section numbered 0 below this makes 65537 sections; the largest count
         // 16 bits can hold is 65535.
         for (int k = 1; k <= 65536; ++k) {
           std::string name = "s" + std::to_string(k);
           m.cScnNum[k] = name;
           m.cScnHdr[name] = scnhdr{};
         }
       }},
      {"relocations", [](Coff &m) { m.cReloc[".code"].resize(65536); }},
      {"line numbers", [](Coff &m) { m.cLineNum[".code"].resize(65536); }},
  };
  for (const Case &c : cases) {
    Coff model;
    model.cFileName = dir_.file("big.cof");
    // Number 0 stays clear of the numbers 1 to 65536 that the first case adds.
    model.cScnNum[0] = ".code";
    model.cScnHdr[".code"] = scnhdr{};
    c.grow(model);
    CoutCapture capture;
    EXPECT_FALSE(model.write()) << c.what;
    EXPECT_EQ(capture.text(),
              "Error - Coff file '" + model.cFileName + "' has too many " + c.what + " for the format.\n");
    // The counts are checked before the file is opened, so a refused write leaves no empty file
    // and would not truncate an existing one.
    EXPECT_FALSE(dir_.exists("big.cof")) << c.what;
    std::FILE *file = std::tmpfile();
    EXPECT_FALSE(model.write(file, 0)) << c.what;
    // The position is still 0, so nothing went into the caller's stream either.
    EXPECT_EQ(std::ftell(file), 0L) << c.what;
    std::fclose(file);
  }
}

TEST_F(CoffWriteTest, EraseMiddleSectionThenWriteAndReadBack) {
  CoffBuilder b;
  b.code_section(".code", 0, {1, 2});
  b.section(".idata", SCN_IDATA, 0x60, {5});
  b.section(".romdata", SCN_ROMDATA, 0x200, {7, 8});
  b.symbol(".code", 0, 1, T_NULL, C_SECTIONSYM);
  b.symbol(".idata", 0x60, 2, T_NULL, C_SECTIONSYM);
  b.symbol("x", 0x60, 2, T_CHAR, C_EXT);
  b.symbol("table", 0x200, 3, T_CHAR, C_EXT);
  b.relocation(3, 0x200, 3, 0, RELOCT_LOW);
  std::unique_ptr<Coff> model = read(b.bytes());
  ASSERT_NE(model, nullptr);
  model->eraseSection(".idata");
  // The remaining sections keep their numbers, which leaves a gap at 2.
  EXPECT_EQ(model->cScnNum, (std::map<int, std::string>{{1, ".code"}, {3, ".romdata"}}));
  EXPECT_EQ(model->cScnHdr.count(".idata") + model->cScnData.count(".idata"), 0u);
  EXPECT_EQ(model->cSymbol[1].n_scnum, -3); // the first entry of that name only
  EXPECT_EQ(model->cSymbol[2].n_scnum, 2);
  {
    // The -3 given to the section symbol passes verification; the 2 in symbol 2 fails because
    // cScnNum no longer has that number.
    CoutCapture capture;
    EXPECT_FALSE(model->verify()); // x still names the removed section
    EXPECT_EQ(capture.text(), "Error - Coff file '" + model->cFileName + "' symbol[2] has an invalid n_scnum.\n");
  }
  std::vector<uint8_t> bytes = write(*model, "erased.cof");
  std::unique_ptr<Coff> back = read(bytes, "back.cof");
  ASSERT_NE(back, nullptr);
  // Numbers are not stored in the file. Reading counts the headers, so .romdata, 3 in the model,
  // comes back as 2.
  EXPECT_EQ(back->cScnNum, (std::map<int, std::string>{{1, ".code"}, {2, ".romdata"}}));
  EXPECT_EQ(back->cScnData[".romdata"].bytes()[1], 8);
  ASSERT_EQ(back->cSymbol.size(), model->cSymbol.size());
  // n_scnum is written as it stands in the model, without renumbering for the gap.
  for (size_t i = 0; i < back->cSymbol.size(); ++i)
    EXPECT_EQ(back->cSymbol[i].n_scnum, model->cSymbol[i].n_scnum) << i;
  EXPECT_EQ(back->cSymbol[3].n_scnum, 3);
  EXPECT_EQ(back->cReloc[".romdata"], model->cReloc[".romdata"]);

  // A name that matches nothing changes nothing.
  size_t sections = back->cScnNum.size();
  back->eraseSection(".nothing");
  EXPECT_EQ(back->cScnNum.size(), sections);
}

// Each check of verify, on a clean model made faulty in one place.
TEST_F(CoffWriteTest, VerifyReportsEachProblemOnce) {
  // The table has eight entries, so valid indices are 0 to 7: file 0 and 1, function 2 with
  // entries 3 and 4, tag 5 with 6, and the last symbol 7.
  CoffBuilder b;
  int code = b.code_section(".code_with_a_long_name", 0, {1, 2});
  uint32_t file = b.file_symbol("m.c");
  uint32_t fn = b.function("a_function_name", static_cast<int16_t>(code), 0);
  b.aux(aux_fcn_calls{0xFFFFFFFF, 0});
  uint32_t tag = b.symbol("t", 0, N_DEBUG, T_STRUCT, C_STRTAG);
  b.aux(aux_tag{2, tag});
  b.symbol("skipped", 0, N_UNDEF, T_INT, C_EXT);
  b.line(code, file, 1, 0, fn);
  b.relocation(code, 0, fn, 0, RELOCT_CALL);
  std::vector<uint8_t> bytes = b.bytes();

  struct Case {
    const char *what;
    // Damages a model that was read correctly, so faults can be made that a file could not carry
    // through the reader.
    void (*damage)(Coff &);
    const char *message; // after "Coff file '<F>"
  } cases[] = {
      {"unknown section number", [](Coff &m) { m.cSymbol[2].n_scnum = 5; },
       "' symbol[2] has an invalid n_scnum."},
      {"section number below -3", [](Coff &m) { m.cSymbol[2].n_scnum = -4; },
       "' symbol[2] has an invalid n_scnum."},
      {"long symbol name missing", [](Coff &m) { m.cStringTable.erase(coff_name_offset(m.cSymbol[2].n_name)); },
       "' symbol[2] has an invalid n_offset."},
      {"long section name missing",
       [](Coff &m) { m.cStringTable.erase(coff_name_offset(m.cScnHdr[".code_with_a_long_name"].s_name)); },
       "' section[0] has an invalid s_offset."},
      {"relocation index too large", [](Coff &m) { m.cReloc[".code_with_a_long_name"][0].r_symndx = 9; },
       "', section '.code_with_a_long_name' reloc[0] has an invalid r_symndx."},
      {"call entry index too large",
       [](Coff &m) {
         // Entry 4 is the call record. Its original 0xFFFFFFFF passes verification, so that value
         // is exempt from the index limit, while 9 is not.
         coff_aux_put(m.cSymbol[4], aux_fcn_calls{9, 0});
       },
       "' symbol[4] has an invalid index."},
      {"aux_fcn with two bad indices",
       [](Coff &m) {
         // Both indices are out of range, yet the entry is reported only once.
         coff_aux_put(m.cSymbol[3], aux_fcn{100, 0, 0, 100, 0});
       },
       "' symbol[3] has an invalid index."},
      {"tag end too large",
       [](Coff &m) {
         coff_aux_put(m.cSymbol[6], aux_tag{2, 9});
       },
       "' symbol[6] has an invalid index."},
      {"line source index too large", [](Coff &m) { m.cLineNum[".code_with_a_long_name"][0].l_srcndx = 8; },
       "', section '.code_with_a_long_name' line[0] has an invalid l_srcndx."},
      {"header and number counts differ",
       [](Coff &m) {
         scnhdr extra{};
         std::memcpy(extra.s_name, ".extra", 6);
         // A header without a number makes two headers against one number.
         m.cScnHdr[".extra"] = extra;
       },
       "', cScnHdr.size() != cScnNum.size() . "},
  };
  {
    std::unique_ptr<Coff> clean = read(bytes);
    ASSERT_NE(clean, nullptr);
    CoutCapture capture;
    // The undamaged model must pass silently; otherwise a message below could not be put down to
    // its damage.
    EXPECT_TRUE(clean->verify());
    EXPECT_EQ(capture.text(), "");
  }
  for (const Case &c : cases) {
    std::unique_ptr<Coff> model = read(bytes);
    ASSERT_NE(model, nullptr);
    c.damage(*model);
    // Sets the count back, so that the 1 expected below belongs to this case alone.
    Error::reset();
    CoutCapture capture;
    EXPECT_FALSE(model->verify()) << c.what;
    EXPECT_EQ(capture.text(), "Error - Coff file '" + model->cFileName + c.message + "\n") << c.what;
    EXPECT_EQ(Error::errors(), 1) << c.what;
  }
}

TEST_F(CoffWriteTest, VerifyLineEntryMayFailTwiceAndEmptyTables) {
  Coff model;
  model.cFileName = "m.cof";
  model.cScnNum[1] = ".c";
  scnhdr header{};
  std::memcpy(header.s_name, ".c", 2);
  model.cScnHdr[".c"] = header;
  // Source index 5 and function index 6 both exceed the only valid index, 0. Unlike an auxiliary
  // entry, a line entry gives a message for each.
  model.cLineNum[".c"] = {coff_lineno{5, 1, 0, 1, 6}};
  model.cReloc[".c"] = {reloc{0, 3, 0, RELOCT_LOW}};
  // Index 0 is valid while there is one symbol, so .d adds nothing to the first run. It has no
  // header or number, yet its relocations are still looked at.
  model.cReloc[".d"] = {reloc{0, 0, 0, RELOCT_LOW}};
  syment s{};
  std::memcpy(s.n_name, "a", 1);
  model.cSymbol = {s};
  model.cAuxType = {0};
  CoutCapture capture;
  EXPECT_FALSE(model.verify());
  // Both lists are cleared together because they run in parallel.
  model.cSymbol.clear();
  model.cAuxType.clear();
  // The second run gives one message for each section with relocations, .c and .d, and none for
  // the line entry. That makes three messages from the first run and two from this one.
  EXPECT_FALSE(model.verify()); // with no symbols no index is too large, but relocations need one
  EXPECT_EQ(capture.text(), "Error - Coff file 'm.cof', section '.c' reloc[0] has an invalid r_symndx.\n"
                            "Error - Coff file 'm.cof', section '.c' line[0] has an invalid l_srcndx.\n"
                            "Error - Coff file 'm.cof', section '.c' line[0] has an invalid l_fcnndx.\n"
                            "Error - Coff file 'm.cof' has relocation entries but an empty symbol table.\n"
                            "Error - Coff file 'm.cof' has relocation entries but an empty symbol table.\n");
}
