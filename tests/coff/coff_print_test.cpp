// Dumps of COFF records and files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "coff/coff.h"
#include "coff_builder.h"

TEST(CoffPrint, HexPrintMasksToTheWidth) {
  // The width counts bytes: it sets both the mask and the number of digits, two for each byte. So
  // 0x1ff at width 1 keeps 0xff, and 5 at width 4 is filled up with zeros. Widths outside 1 to 4
  // give "<NaN>".
  struct Case {
    uint32_t value;
    int width;
    const char *text;
  } cases[] = {
      {0x1234, 2, "0x1234"},
      {0x1ff, 1, "0xff"},
      {0x1234, 1, "0x34"},
      {5, 4, "0x00000005"},
      {0xabcdef12, 3, "0xcdef12"},
      {0xFFFFFFFF, 4, "0xffffffff"},
      {1, 0, "<NaN>"},
      {1, 5, "<NaN>"},
      {1, -1, "<NaN>"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(hexPrint(c.value, c.width), c.text) << c.value << " " << c.width;
}

namespace {
template <class R> std::string dump(void (*printer)(const R &, std::ostream &), const R &record) {
  // R is deduced from both arguments. These printers get a record and a stream but no file, so a
  // name kept in the string table can be shown only as its offset.
  std::ostringstream os;
  printer(record, os);
  return os.str();
}
} // namespace

TEST(CoffPrint, RecordDumpsShowSignedFieldsAndWidths) {
  syment s{};
  // Eight letters fill the field and leave no room for a NUL, so the printer has to stop at the
  // field's end by itself.
  std::memcpy(s.n_name, "exactly8", 8);
  s.n_value = 0x26;
  // The bits 0xFFFE are -2 in a signed 16-bit field, and the dump must show them that way.
  s.n_scnum = static_cast<int16_t>(0xFFFE);
  s.n_type = 0x24;
  // The class is held unsigned but printed signed, so 255 appears as -1.
  s.n_sclass = 255;
  s.n_numaux = 1;
  EXPECT_EQ(dump(coff_print_syment, s),
            "Symbol: _n_name=exactly8, n_value=0x00000026, n_scnum=-2, n_type=0x00000024, "
            "n_sclass=-1, n_numaux=1\n");
  // Overwrites the name with a table offset, which makes the printer switch from _n_name to
  // _n_offset.
  coff_set_name_offset(s.n_name, 17);
  // 22 is the length of the expected prefix; the remaining fields were checked above.
  EXPECT_EQ(dump(coff_print_syment, s).substr(0, 22), "Symbol: _n_offset=17, ");

  EXPECT_EQ(dump(coff_print_lineno, coff_lineno{3, 12, 0x104, 1, 9}),
            "Line Number: l_srcndx=3, l_lnno=12, l_paddr=0x00000104, l_flags=0x0001, l_fcnndx=9\n");
  EXPECT_EQ(dump(coff_print_reloc, reloc{4, 7, -1, RELOCT_CALL}),
            "Relocation: r_vaddr=0x00000004, r_symndx=7, r_offset=-1, r_type=1\n");
  EXPECT_EQ(dump(coff_print_aux_file, aux_file{4, 0, 1}), "Aux File: x_offset=4, x_incline=0, x_flags=0x01\n");
  EXPECT_EQ(dump(coff_print_aux_fcn, aux_fcn{0, 0, 0x2a, 0, -1}),
            "Aux Fcn: x_tagndx=0 (unused?), x_size=0 (unused?), x_lnnoptr=0x0000002a, x_endndx=0, "
            "x_actscnum=-1\n");
  // The record has six dimensions, but the dump shows the first four.
  EXPECT_EQ(dump(coff_print_aux_arr, aux_arr{2, 0, 48, {2, 3, 4, 5, 6, 7}}),
            "Aux Arr: x_tagndx=2 (unused?), x_lnno=0 (unused?), x_size=48, x_dimen[0]=2, x_dimen[1]=3, "
            "x_dimen[2]=4, x_dimen[3]=5\n");
  // Unlike the section numbers, this index is unsigned, so 0xFFFFFFFF is printed as a large
  // positive number.
  EXPECT_EQ(dump(coff_print_aux_fcn_calls, aux_fcn_calls{0xFFFFFFFF, 0}),
            "Aux Calls: x_calleendx=4294967295, x_is_interrupt=0\n");
  // A line number of 0 means that the first field holds a symbol index; any other makes it an
  // address, as in the next check.
  EXPECT_EQ(dump(coff_print_gnu_lineno, gnu_lineno{5, 0}), "Gnu Line Number: \nl_symndx=5\n");
  EXPECT_EQ(dump(coff_print_gnu_lineno, gnu_lineno{0x20, 7}),
            "Gnu Line Number: \nl_paddr=0x00000020\nl_lnno=7\n");

  std::ostringstream raw;
  // One more than the 32 bytes that fill a row, so the output shows both a full row in groups of
  // four and a short last one.
  std::vector<uint8_t> bytes(33);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i);
  coff_print_raw_data(bytes.data(), bytes.size(), raw);
  EXPECT_EQ(raw.str(), "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f \n20\n");
}

TEST(CoffPrint, WholeFileDump) {
  // The dump prints the time stamp in local time, so the zone is fixed to make time 0 read as
  // midnight on 1 January 1970. tzset makes the C library take up the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  CoffBuilder b;
  // Stored low byte first, so the raw data below reads 050e.
  int code = b.code_section(".code", 0x10, {0x0e05});
  b.bss_section(".udata", 0x60, 0);
  uint32_t src = b.file_symbol("a.c");
  uint32_t fn = b.function("long_function", code, 0x10);
  b.line(code, src, 3, 0x10, fn);
  b.relocation(code, 0, fn, 0, RELOCT_CALL);
  // The argument sets the time stamp, here 0, so that the text does not change from run to run.
  b.bytes(0);
  b.file()->path = "out.o";
  std::ostringstream os;
  coff_print(b.file(), os);
  // The pointers follow from the sizes: data at 38 + 2 * 40 = 0x76, relocations 2 bytes on at
  // 0x78, line numbers 12 on at 0x84, and symbols 16 on at 0x94. The function's x_lnnoptr is 0x84
  // as well, its first line entry. In the string table "a.c" takes four bytes from offset 4, which
  // puts long_function at 8.
  EXPECT_EQ(os.str(), R"(CoffFile: "out.o"

File Header: 
f_magic=4672
f_nscns=2
f_timdat=0 (Thu Jan  1 00:00:00 1970) 
f_symptr=0x00000094
f_nsyms=4
f_opthdr=18
f_flags=0x0002

Optional Header: 
magic=0
vstamp=33500
proc_type=0x00005170
rom_width_bits=8
ram_width_bits=8

Section Header: 
_s_name=.code
s_paddr=0x00000010
s_vaddr=0x00000000
s_size=0x00000002
s_scnptr=0x00000076
s_relptr=0x00000078
s_lnnoptr=0x00000084
s_nreloc=1
s_nlnno=1
s_flags=0x00001020

Line Number: l_srcndx=0, l_lnno=3, l_paddr=0x00000010, l_flags=0x0001, l_fcnndx=2

Relocation: r_vaddr=0x00000000, r_symndx=2, r_offset=0, r_type=1

Raw Data: 
050e


Section Header: 
_s_name=.udata
s_paddr=0x00000060
s_vaddr=0x00000000
s_size=0x00000000
s_scnptr=0x00000000
s_relptr=0x00000000
s_lnnoptr=0x00000000
s_nreloc=0
s_nlnno=0
s_flags=0x00001080

Raw Data: 
Symbol Table: 
Index[0]= Symbol: _n_name=.file, n_value=0x00000000, n_scnum=-2, n_type=0x00000000, n_sclass=103, n_numaux=1
Index[1]= Aux File: x_offset=4, x_incline=0, x_flags=0x00
Index[2]= Symbol: _n_offset=8, n_value=0x00000010, n_scnum=1, n_type=0x00000044, n_sclass=2, n_numaux=1
Index[3]= Aux Fcn: x_tagndx=0 (unused?), x_size=0 (unused?), x_lnnoptr=0x00000084, x_endndx=0, x_actscnum=0

String Table: 
Offset[4]= a.c
Offset[8]= long_function

)");

  // A file without sections, symbols or strings.
  CoffBuilder empty;
  // With an empty path the dump prints <unnamed> instead of a quoted name.
  empty.file()->path.clear();
  std::ostringstream eos;
  // This file is dumped without being laid out first, so the printer has to cope with a file as it
  // was created. The symbol and string headings appear even with nothing under them.
  coff_print(empty.file(), eos);
  std::string text = eos.str();
  EXPECT_EQ(text.substr(0, 23), "CoffFile: <unnamed>\n\nFi");
  EXPECT_TRUE(text.ends_with("ram_width_bits=8\n\nSymbol Table: \nString Table: \n")) << text;
}
