// Layout, writing and reading of whole COFF files.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>

#include "coff/coff.h"
#include "coff_builder.h"
#include "run_program.h"

namespace {

// Sections of every kind, relocations, line numbers, functions and long names.
struct SampleFile {
  CoffBuilder b;
  // Section numbers count from 1, as COFF symbols refer to them, so section n is found at
  // sections[n - 1].
  int code, udata, empty, actrec, idata;
  // Symbol table indexes. An auxiliary record takes an index of its own, so the one belonging to
  // main_fn sits at main_fn + 1.
  uint32_t main_fn, helper_fn, undefined_fn;

  SampleFile() {
    // Three 16-bit words make six bytes of raw data, each word stored low byte first.
    code = b.code_section(".code", 0x100, {0x0e05, 0x6e00, 0x0012});
    udata = b.bss_section(".udata", 0x60, 16);
    empty = b.section(".empty", SCN_IDATA, 0, {});
    // This section holds four bytes in memory, yet the layout gives it no place in the file.
    actrec = b.section("act_rec", SCN_ACTREC, 0, {1, 2, 3, 4});
    // Three bytes are an odd size on purpose: the relocations that follow start right behind them,
    // which shows that no padding is added. The ten-letter name is too long to stand in the
    // header.
    idata = b.section("idata_long", SCN_IDATA, 0x80, {9, 8, 7});
    uint32_t src = b.file_symbol("/src/main.c");
    main_fn = b.function("main", code, 0x100);
    helper_fn = b.function("helper_function", code, 0x104);
    // No line entry names extern_fn, so this made-up pointer has to come through the layout
    // unchanged.
    aux_fcn keep{};
    keep.x_lnnoptr = 0x1234;
    undefined_fn = b.function("extern_fn", 0, 0);
    // The record is cleared first because coff_aux_put writes just the bytes of its own view and
    // would leave bytes 18 and 19 as they were.
    b.file()->symbols[undefined_fn + 1] = syment{};
    coff_aux_put(b.file()->symbols[undefined_fn + 1], keep);
    b.symbol("counter", 0x60, udata, T_INT, C_EXT);
    b.relocation(code, 2, main_fn, 0, RELOCT_FILE);
    // The offset of -1 exercises the signed r_offset field.
    b.relocation(code, 4, helper_fn, -1, RELOCT_GOTO);
    b.relocation(idata, 0, main_fn, 0, RELOCT_LOW);
    // Helper comes first and main twice, unlike the symbol order. Each function must get its own
    // first entry: helper the one at byte 0, main the one at byte 16, not its later one at byte
    // 32.
    b.line(code, src, 10, 0x100, helper_fn);
    b.line(code, src, 11, 0x100, main_fn);
    b.line(code, src, 12, 0x102, main_fn);
  }
};

// The section headers start after the 20-byte file header and the 18-byte optional header.
const size_t kSections = 38;

} // namespace

TEST(CoffLayout, PiecesFollowEachOtherInFileOrder) {
  SampleFile f;
  // Producing the image also fills in the pointers of the headers in memory, so this has to run
  // before any of the header checks below.
  std::vector<uint8_t> image = f.b.bytes();
  coff_file_t *file = f.b.file();
  const filehdr &fh = file->file_header;
  EXPECT_EQ(coff_get16(image.data()), 0x1240);
  EXPECT_EQ(fh.f_opthdr, 18);
  // f_opthdr sits at byte 16, after two 16-bit and three 32-bit fields. It is read from the image
  // as well, to show that the value in memory reached the file.
  EXPECT_EQ(coff_get16(image.data() + 16), 18);
  // Comparing eight bytes checks the NUL padding along with the name.
  EXPECT_EQ(std::memcmp(image.data() + kSections, ".code\0\0\0", 8), 0);
  EXPECT_EQ(std::memcmp(image.data() + kSections + 40, ".udata\0\0", 8), 0);

  // Raw data after the five headers; bss and activation records have none,
  // nor has a section of size 0.
  uint32_t raw = kSections + 5 * 40;
  // Takes the 1-based section number and returns a copy of the header.
  auto header = [&](int n) { return file->sections[n - 1].header; };
  EXPECT_EQ(header(f.code).s_scnptr, raw);
  EXPECT_EQ(header(f.udata).s_scnptr, 0u);
  // The size survives although no bytes are stored; it is the only record of how much room the
  // section needs.
  EXPECT_EQ(header(f.udata).s_size, 16u);
  EXPECT_EQ(header(f.empty).s_scnptr, 0u);
  EXPECT_EQ(header(f.actrec).s_scnptr, 0u);
  // Only the six code bytes lie in front, since the three sections in between store nothing.
  EXPECT_EQ(header(f.idata).s_scnptr, raw + 6);
  EXPECT_EQ(image[raw + 6], 9);

  // Six code bytes and three idata bytes: 238 + 9 = 247.
  uint32_t relocs = raw + 9;
  EXPECT_EQ(header(f.code).s_relptr, relocs);
  // The two code relocations of 12 bytes each come first. With the single idata one they make 36
  // bytes, which puts the line numbers at 283.
  EXPECT_EQ(header(f.idata).s_relptr, relocs + 24);
  EXPECT_EQ(header(f.udata).s_relptr, 0u);
  uint32_t lines = relocs + 36;
  EXPECT_EQ(header(f.code).s_lnnoptr, lines);
  EXPECT_EQ(header(f.idata).s_lnnoptr, 0u);
  // Three line entries of 16 bytes each, so the symbols start at 331.
  uint32_t symbols = lines + 48;
  EXPECT_EQ(fh.f_symptr, symbols);
  uint32_t strings = symbols + 20 * fh.f_nsyms;
  // The string table opens with its own length, which counts the length word too, and it runs to
  // the end of the image.
  EXPECT_EQ(coff_image_get32(image, strings), static_cast<uint32_t>(image.size() - strings));

  // Each function points at the first line entry that names it; one without
  // any keeps its value.
  EXPECT_EQ(coff_aux_get<aux_fcn>(file->symbols[f.main_fn + 1]).x_lnnoptr, lines + 16);
  EXPECT_EQ(coff_aux_get<aux_fcn>(file->symbols[f.helper_fn + 1]).x_lnnoptr, lines);
  EXPECT_EQ(coff_aux_get<aux_fcn>(file->symbols[f.undefined_fn + 1]).x_lnnoptr, 0x1234u);
}

TEST(CoffLayout, PreWriteStampsTheTime) {
  coff_file_t *file = coff_create();
  // The clock is read on both sides of the call, so the test holds even if a second passes
  // meanwhile.
  std::time_t before = std::time(nullptr);
  coff_preWrite(file);
  EXPECT_GE(file->file_header.f_timdat, static_cast<uint32_t>(before));
  EXPECT_LE(file->file_header.f_timdat, static_cast<uint32_t>(std::time(nullptr)));
  EXPECT_EQ(file->file_header.f_magic, COFF_MAGIC);
  coff_free(file);
}

TEST(CoffLayout, FileWithoutSymbolsOrSections) {
  CoffBuilder empty;
  std::vector<uint8_t> image = empty.bytes();
  // 20 + 18 + 4 bytes.
  ASSERT_EQ(image.size(), 42u); // headers and the table's length word
  EXPECT_EQ(empty.file()->file_header.f_symptr, 0u);
  // An empty table still has a length of 4, the size of the length word itself.
  EXPECT_EQ(coff_image_get32(image, 38), 4u);

  // Without symbols the string table sits right after the line numbers, and
  // the reader finds it there although f_symptr is 0.
  CoffBuilder lines_only;
  int code = lines_only.code_section(".code", 0, {1});
  lines_only.line(code, 0, 7, 0, 0);
  lines_only.bss_section("bss_long_name", 0, 4);
  // The bss name was added first and takes offsets 4 to 17, so this string lands at 18. The header
  // is then pointed at it by hand.
  coff_set_name_offset(lines_only.section_header(code).s_name,
                       coff_add_string(lines_only.file(), "a_long_section"));
  image = lines_only.bytes();
  EXPECT_EQ(lines_only.file()->file_header.f_symptr, 0u);
  // Headers, two section headers, one code word and one line entry put the table at 136. Its
  // length is 4 plus two strings of 13 and 14 letters with their NULs, 33 in all.
  EXPECT_EQ(coff_image_get32(image, 38 + 2 * 40 + 2 + 16), 4u + 14 + 15);
  coff_file_t *back = coff_read_image(image.data(), image.size(), "x.o");
  ASSERT_NE(back, nullptr);
  // Both names live in the string table, so they can come back right only if the reader found it.
  EXPECT_EQ(coff_get_name(back, back->sections[0].header.s_name), "a_long_section");
  EXPECT_EQ(coff_get_name(back, back->sections[1].header.s_name), "bss_long_name");
  coff_free(back);

  // With symbols but no sections the symbol table starts at 38.
  CoffBuilder symbols_only;
  symbols_only.symbol("x", 0, N_ABS, T_INT, C_EXT);
  // The bytes are not needed here; the call is made for the f_symptr it sets.
  symbols_only.bytes();
  EXPECT_EQ(symbols_only.file()->file_header.f_symptr, 38u);
}

namespace {
void expect_same_file(const coff_file_t *a, const coff_file_t *b) {
  // Records are compared in packed form, so that just the bytes that go to the file count, not
  // struct padding. The 40-byte section header is the largest record, so one pair of buffers
  // serves for each kind.
  uint8_t pa[COFF_SCNHSZ], pb[COFF_SCNHSZ];
  coff_pack(a->file_header, pa), coff_pack(b->file_header, pb);
  EXPECT_EQ(std::memcmp(pa, pb, COFF_FILHSZ), 0);
  coff_pack(a->opt_header, pa), coff_pack(b->opt_header, pb);
  EXPECT_EQ(std::memcmp(pa, pb, COFF_OPTHSZ), 0);
  // A failed ASSERT leaves this helper before the loop can index past the shorter list, but the
  // calling test carries on.
  ASSERT_EQ(a->sections.size(), b->sections.size());
  for (size_t k = 0; k < a->sections.size(); ++k) {
    const coff_section_t &x = a->sections[k], &y = b->sections[k];
    coff_pack(x.header, pa), coff_pack(y.header, pb);
    EXPECT_EQ(std::memcmp(pa, pb, COFF_SCNHSZ), 0) << "section " << k;
    // Data without a file pointer is not written. The four bytes of act_rec exist only in the file
    // that was built, so comparing them with the one read back would fail.
    if (x.header.s_scnptr != 0) {
      EXPECT_EQ(x.data, y.data);
    }
    ASSERT_EQ(x.relocs.size(), y.relocs.size());
    for (size_t i = 0; i < x.relocs.size(); ++i) {
      coff_pack(x.relocs[i], pa), coff_pack(y.relocs[i], pb);
      EXPECT_EQ(std::memcmp(pa, pb, COFF_RELSZ), 0);
    }
    ASSERT_EQ(x.lines.size(), y.lines.size());
    for (size_t i = 0; i < x.lines.size(); ++i) {
      coff_pack(x.lines[i], pa), coff_pack(y.lines[i], pb);
      EXPECT_EQ(std::memcmp(pa, pb, COFF_LINESZ), 0);
    }
  }
  ASSERT_EQ(a->symbols.size(), b->symbols.size());
  for (size_t i = 0; i < a->symbols.size(); ++i) {
    coff_pack(a->symbols[i], pa), coff_pack(b->symbols[i], pb);
    EXPECT_EQ(std::memcmp(pa, pb, COFF_SYMESZ), 0) << "symbol " << i;
  }
  EXPECT_EQ(a->string_table, b->string_table);
}
} // namespace

TEST(CoffReadWrite, FileWrittenAndReadBackIsIdentical) {
  TempDir dir;
  SampleFile f;
  // coff_write takes its target from the path field, so this has to be set before the call.
  f.b.file()->path = dir.file("sample.o");
  // Lays out the file and stamps the time once; both writes below use that one result and must
  // agree byte for byte.
  coff_preWrite(f.b.file());
  ASSERT_EQ(coff_write(f.b.file()), 1);
  std::vector<uint8_t> written;
  ASSERT_EQ(coff_write_image(f.b.file(), written), 1);
  std::string on_disk = read_file(dir.file("sample.o"));
  // Building the string from iterators keeps the NUL bytes, at which a C string would end.
  EXPECT_EQ(std::string(written.begin(), written.end()), on_disk);

  coff_file_t *back = coff_read(dir.file("sample.o"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->path, dir.file("sample.o"));
  expect_same_file(f.b.file(), back);
  std::vector<uint8_t> again;
  // No second coff_preWrite here: the offsets and the time read from disk must be enough to
  // reproduce the image.
  ASSERT_EQ(coff_write_image(back, again), 1);
  EXPECT_EQ(again, written);
  coff_free(back);
}

TEST(CoffReadWrite, FailedWriteIsReportedAndLeavesNoFile) {
  TempDir dir;
  SampleFile f;
  // The layout is completed first, so that the missing directory is the one reason for the write
  // to fail.
  f.b.bytes();
  coff_file_t *file = f.b.file();

  file->path = dir.file("missing/dir.o");
  testing::internal::CaptureStdout();
  EXPECT_EQ(coff_write(file), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error: unable to write file " + file->path + ": No such file or directory\n");

  struct Case {
    // Runs after the layout, so the counts and sizes in the headers no longer match the contents.
    // For example, f_nscns says six while five sections exist. The lambdas capture nothing and so
    // convert to plain function pointers.
    void (*damage)(coff_file_t *);
    const char *piece;
  } cases[] = {
      {[](coff_file_t *c) { c->file_header.f_nscns++; }, "section header"},
      {[](coff_file_t *c) { c->sections[0].data.pop_back(); }, "raw data"},
      {[](coff_file_t *c) { c->sections[0].relocs.pop_back(); }, "relocation entries"},
      {[](coff_file_t *c) { c->sections[0].lines.pop_back(); }, "line numbers"},
      {[](coff_file_t *c) { c->symbols.pop_back(); }, "symbol table"},
      {[](coff_file_t *c) { c->string_table.push_back(0); }, "string table"},
  };
  for (const Case &c : cases) {
    // Each case needs a new sample, because the damage is not undone.
    SampleFile g;
    g.b.bytes();
    coff_file_t *bad = g.b.file();
    bad->path = dir.file("bad.o");
    // An existing file of the same name shows whether a failed write touches its target.
    write_file(bad->path, "old contents");
    c.damage(bad);
    testing::internal::CaptureStdout();
    EXPECT_EQ(coff_write(bad), 0) << c.piece;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "File '" + bad->path + "' could not write COFF " + c.piece + ".\n");
    // Nothing partial is left, and the old file of the name is untouched.
    EXPECT_EQ(read_file(bad->path), "old contents") << c.piece;
    // Exactly one entry, bad.o itself, may be in the directory. A leftover temporary file would
    // make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << c.piece;
  }
}

namespace {
// Reads an image and returns what the reader printed; `ok` tells whether a
// file came back.
std::string read_messages(const std::vector<uint8_t> &image, bool &ok) {
  // The capture has to begin before the read, as the reader reports its errors on standard output.
  testing::internal::CaptureStdout();
  coff_file_t *file = coff_read_image(image.data(), image.size(), "t.o");
  std::string out = testing::internal::GetCapturedStdout();
  ok = file != nullptr;
  // For a refused image this passes null, which coff_free has to accept.
  coff_free(file);
  return out;
}
} // namespace

TEST(CoffRead, DamagedFilesAreRefusedWithTheirMessage) {
  SampleFile f;
  const std::vector<uint8_t> good = f.b.bytes();
  const coff_file_t *file = f.b.file();
  const uint32_t symptr = file->file_header.f_symptr;
  const uint32_t strings = symptr + 20 * file->file_header.f_nsyms;
  // The damage below goes to fixed offsets within a section header: 16 is s_size, 20 s_scnptr, 24
  // s_relptr, 28 s_lnnoptr and 34 s_nlnno. The idata header is the fifth, at 198.
  const size_t code_hdr = 38, idata_hdr = 38 + 4 * 40;
  // In the file header, 8 is f_symptr, 12 f_nsyms and 16 f_opthdr. Huge values probe sums that
  // would wrap in 32 bits: s_lnnoptr 0xFFFFFFFF plus 48 bytes of entries would become 47, an
  // offset inside the file. A string table length below 4 is refused because it cannot even cover
  // its own word.
  struct Case {
    const char *what;
    // std::function is needed here because several of the lambdas capture the offsets computed
    // above.
    std::function<void(std::vector<uint8_t> &)> damage;
    const char *message;
  } cases[] = {
      {"empty", [](auto &i) { i.clear(); }, "could not read COFF file header"},
      {"short header", [](auto &i) { i.resize(19); }, "could not read COFF file header"},
      {"old magic", [](auto &i) { coff_image_put16(i, 0, 0x1234); }, "does not appear to be a valid COFF file"},
      {"short optional header", [](auto &i) { i.resize(37); }, "could not read COFF optional file header"},
      {"symbols past the end", [&](auto &i) { coff_image_put32(i, 8, static_cast<uint32_t>(i.size())); },
       "could not read COFF string table length"},
      {"huge symbol count", [](auto &i) { coff_image_put32(i, 12, 0xFFFFFFFF); },
       "could not read COFF string table length"},
      {"huge string table", [&](auto &i) { coff_image_put32(i, strings, 0xFFFFFFFF); },
       "could not read COFF string table"},
      {"string table length 2", [&](auto &i) { coff_image_put32(i, strings, 2); },
       "could not read COFF string table"},
      {"string table length 0", [&](auto &i) { coff_image_put32(i, strings, 0); },
       "could not read COFF string table"},
      {"headers past the end", [](auto &i) { coff_image_put16(i, 16, 0xFFF0); },
       "missing COFF optional file header.\nFile 't.o', could not read section header"},
      {"raw data past the end", [&](auto &i) { coff_image_put32(i, idata_hdr + 20, 0xFFFFFFF0); },
       "could not read raw data"},
      {"huge section", [&](auto &i) { coff_image_put32(i, code_hdr + 16, 0xFFFFFFFF); },
       "could not read raw data"},
      {"line numbers past the end", [&](auto &i) { coff_image_put32(i, code_hdr + 28, 0xFFFFFFFF); },
       "could not read line numbers"},
      {"too many line numbers", [&](auto &i) { coff_image_put16(i, code_hdr + 34, 0xFFFF); },
       "could not read line numbers"},
      {"relocations past the end", [&](auto &i) { coff_image_put32(i, idata_hdr + 24, 0x80000000); },
       "could not read relocation info"},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> image = good;
    c.damage(image);
    // Starts as true, so that the check passes only if the helper really stored a refusal.
    bool ok = true;
    std::string out = read_messages(image, ok);
    EXPECT_FALSE(ok) << c.what;
    // The whole output is compared, so an extra message fails too. A wrong f_opthdr alone does not
    // stop the reader, which is why that case expects two messages.
    EXPECT_EQ(out, std::string("File 't.o', ") + c.message + ".\n") << c.what;
  }

  testing::internal::CaptureStdout();
  EXPECT_EQ(coff_read("/nonexistent/dir/x.o"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open file '/nonexistent/dir/x.o'.\n");
}

TEST(CoffRead, EveryTruncationIsRefused) {
  SampleFile f;
  const std::vector<uint8_t> good = f.b.bytes();
  // The string table ends the image and its length word covers the last byte, so even a cut of one
  // byte leaves the file incomplete. The full length is left out of the loop.
  for (size_t length = 0; length < good.size(); ++length) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + length);
    bool ok = true;
    std::string out = read_messages(cut, ok);
    EXPECT_FALSE(ok) << length;
    // rfind with position 0 can match only at the start, so this checks the prefix. The rest of
    // the message depends on where the cut fell.
    EXPECT_EQ(out.rfind("File 't.o', ", 0), 0u) << length;
  }
}

TEST(CoffRead, MissingOptionalHeaderIsReportedAndReadingGoesOn) {
  // Without the optional header the section headers follow the file header.
  CoffBuilder b;
  b.code_section(".code", 0, {1, 2});
  std::vector<uint8_t> image = b.bytes();
  std::vector<uint8_t> old = image;
  // Removes bytes 20 to 37, the optional header. What follows moves 18 bytes towards the start, so
  // the absolute pointers to it have to be lowered.
  old.erase(old.begin() + 20, old.begin() + 38);
  coff_image_put16(old, 16, 0);
  // The section header now starts at 20 and s_scnptr is at byte 20 within it. It is the only
  // pointer to correct: there are no relocations, line numbers or symbols, so the others are 0.
  coff_image_put32(old, 20 + 20, coff_image_get32(old, 20 + 20) - 18); // s_scnptr
  testing::internal::CaptureStdout();
  coff_file_t *file = coff_read_image(old.data(), old.size(), "old.o");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "File 'old.o', missing COFF optional file header.\n");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->sections.size(), 1u);
  // The words 1 and 2, low byte first; a pointer left 18 too high would not give these bytes.
  EXPECT_EQ(file->sections[0].data, (std::vector<uint8_t>{1, 0, 2, 0}));
  coff_free(file);
}
