// Readable dumps of the converter's COFF model: every record and whole models.
#include "converter/coffmodel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>

namespace {

// The dump of one record.
template <class R> std::string dump(const R &record) {
  // Overload resolution picks the print function for the record's type, so one helper serves all
  // the record structures.
  std::ostringstream os;
  print(record, os);
  return os.str();
}

// A name field filled from a text (not NUL-terminated when it has 8 characters).
template <size_t N> void set_field(char (&field)[N], const char *text) {
  std::memset(field, 0, N);
  // The copy stops at the field's size: in an 8-byte field "ab" is followed by six NULs,
  // "abcdefgh" fills it without a terminator, and a longer text would be cut.
  std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The remaining fields start as zero, so a case sets just those it wants to see in the dump.
syment named_symbol(const char *name) {
  syment s{};
  set_field(s.n_name, name);
  return s;
}

// The record is built and dumped inside a function, which lets records of unrelated types share
// one table.
struct RecordCase {
  const char *what;
  std::function<std::string()> dump;
  const char *expected;
};

} // namespace

// Each dump is compared as a whole, so field order, number base, signedness and the closing
// newline are all part of what is fixed here.
TEST(CoffDumpTest, OneRecordDumps) {
  const RecordCase cases[] = {
      {"syment, 8-character name, special values",
       [] {
         // Section number and storage class are dumped as signed values: 0xFFFE appears as -2 and
         // 255 as -1. The name fills its field, so the dump must stop after eight characters
         // without finding a NUL.
         syment s = named_symbol("abcdefgh");
         s.n_value = 0x26;
         s.n_scnum = static_cast<int16_t>(0xFFFE);
         s.n_type = 0x44;
         s.n_sclass = 255;
         s.n_numaux = 1;
         return dump(s);
       },
       "Symbol: _n_name=abcdefgh, n_value=0x00000026, n_scnum=-2, n_type=0x00000044, n_sclass=-1, "
       "n_numaux=1\n"},
      {"syment, name in the string table",
       [] {
         syment s{};
         // The name field can hold a string table offset instead of text, and the dump then labels
         // it _n_offset.
         coff_set_name_offset(s.n_name, 37);
         s.n_scnum = 3;
         s.n_sclass = C_EXT;
         return dump(s);
       },
       "Symbol: _n_offset=37, n_value=0x00000000, n_scnum=3, n_type=0x00000000, n_sclass=2, n_numaux=0\n"},
      {"syment, short name stops at NUL", [] { return dump(named_symbol("ab")); },
       "Symbol: _n_name=ab, n_value=0x00000000, n_scnum=0, n_type=0x00000000, n_sclass=0, n_numaux=0\n"},
      {"aux_fcn, x_actscnum 0xFFFF",
       [] {
         return dump(aux_fcn{7, 9, 0x1234, 12, static_cast<int16_t>(0xFFFF)});
       },
       "Aux Fcn: x_tagndx=7 (unused?), x_size=9 (unused?), x_lnnoptr=0x00001234, x_endndx=12, x_actscnum=-1\n"},
      {"aux_file, x_flags 1",
       [] {
         return dump(aux_file{4, 17, 1});
       },
       "Aux File: x_offset=4, x_incline=17, x_flags=0x01\n"},
      {"coff_lineno, l_flags 1",
       [] {
         return dump(coff_lineno{2, 40, 0x1a, 1, 4});
       },
       "Line Number: l_srcndx=2, l_lnno=40, l_paddr=0x0000001a, l_flags=0x0001, l_fcnndx=4\n"},
      {"reloc, r_offset 0xFFFF",
       [] {
         return dump(reloc{0x10, 5, -1, RELOCT_CALL});
       },
       "Relocation: r_vaddr=0x00000010, r_symndx=5, r_offset=-1, r_type=1\n"},
      {"aux_arr, six dimensions show four",
       [] {
         return dump(aux_arr{1, 2, 60, {1, 2, 3, 4, 5, 6}});
       },
       "Aux Arr: x_tagndx=1 (unused?), x_lnno=2 (unused?), x_size=60, x_dimen[0]=1, x_dimen[1]=2, "
       "x_dimen[2]=3, x_dimen[3]=4\n"},
      {"aux_scn",
       [] {
         return dump(aux_scn{300, 2, 65535});
       },
       "Aux Scn: x_scnlen=300, x_nreloc=2, x_nlinno=65535\n"},
      {"aux_tag",
       [] {
         return dump(aux_tag{4, 70000});
       },
       "Aux Tag: x_size=4, x_endndx=70000\n"},
      {"aux_eos",
       [] {
         return dump(aux_eos{3, 6});
       },
       "Aux Eos: x_tagndx=3, x_size=6\n"},
      {"aux_eobf",
       [] {
         return dump(aux_eobf{0, 14});
       },
       "Aux Eobf: x_srcndx=0, x_lnno=14\n"},
      {"aux_bobf",
       [] {
         return dump(aux_bobf{0, 9, 22});
       },
       "Aux Bobf: x_srcndx=0, x_lnno=9, x_endndx=22\n"},
      {"aux_var",
       [] {
         return dump(aux_var{8, 2});
       },
       "Aux Var: x_tagndx=8, x_size=2\n"},
      {"aux_field", [] { return dump(aux_field{3}); }, "Aux Field: x_size=3\n"},
      {"aux_fcn_calls through a pointer",
       [] {
         // This index is dumped unsigned, so all bits set gives 4294967295, unlike the 16-bit
         // fields above that show -1.
         return dump(aux_fcn_calls{0xFFFFFFFF, 0});
       },
       "Aux Calls: x_calleendx=4294967295, x_is_interrupt=0\n"},
      {"gnu_lineno of line 0",
       [] {
         return dump(gnu_lineno{12, 0});
       },
       "Gnu Line Number: \nl_symndx=12\n"},
      {"gnu_lineno of another line",
       [] {
         return dump(gnu_lineno{0x3c, 8});
       },
       "Gnu Line Number: \nl_paddr=0x0000003c\nl_lnno=8\n"},
      {"opthdr",
       [] {
         // The magic number is printed in decimal, 0x5678 as 22136, while the processor type stays
         // in hexadecimal.
         return dump(opthdr{0x5678, 33500, 0x5170, 8, 8});
       },
       "Optional Header: \nmagic=22136\nvstamp=33500\nproc_type=0x00005170\nrom_width_bits=8\n"
       "ram_width_bits=8\n"},
      {"scnhdr, inline name",
       [] {
         scnhdr h{};
         set_field(h.s_name, ".code");
         h.s_paddr = 0x100;
         h.s_size = 0x26;
         h.s_nreloc = 2;
         h.s_flags = SCN_CODE | SCN_ABSOLUTE;
         return dump(h);
       },
       "Section Header: \n_s_name=.code\ns_paddr=0x00000100\ns_vaddr=0x00000000\ns_size=0x00000026\n"
       "s_scnptr=0x00000000\ns_relptr=0x00000000\ns_lnnoptr=0x00000000\ns_nreloc=2\ns_nlnno=0\n"
       "s_flags=0x00001020\n"},
      {"scnhdr, name in the string table",
       [] {
         scnhdr h{};
         coff_set_name_offset(h.s_name, 4);
         // The dump is cut to the length of the expected text, because the previous case already
         // covers the fields after the name.
         return dump(h).substr(0, std::strlen("Section Header: \n_s_offset=4\n"));
       },
       "Section Header: \n_s_offset=4\n"},
  };
  for (const RecordCase &c : cases)
    EXPECT_EQ(c.dump(), c.expected) << c.what;
}

// The dump renders the time stamp in local time, so the test sets the zone to UTC for a fixed text
// and then restores the environment for the tests that run after it.
TEST(CoffDumpTest, FileHeaderShowsItsTimeStamp) {
  const char *saved = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string old = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  // The C library picks up a changed TZ here, and once more after the old value is back.
  tzset();
  filehdr h{COFF_MAGIC, 2, 0x5f000000, 0x1a0, 30, 18, FH_EXECUTABLE};
  std::string text = dump(h);
  // A variable that was not set must be removed again, as an empty TZ is not the same as none.
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(text, "File Header: \nf_magic=4672\nf_nscns=2\nf_timdat=1593835520 (Sat Jul  4 04:05:20 2020) \n"
                  "f_symptr=0x000001a0\nf_nsyms=30\nf_opthdr=18\nf_flags=0x0002\n");
}

TEST(CoffDumpTest, EmptyModel) {
  Coff model;
  model.cOptHdr.proc_type = 0x5170;
  std::ostringstream os;
  model.print(os);
  std::string text = os.str();
  // The time stamp 0 renders in local time; only its place is fixed.
  size_t open = text.find("f_timdat=0 (");
  // The search begins at the time stamp so that it finds the parenthesis closing it.
  size_t close = text.find(") \n", open);
  // Both positions must be valid before the replacement, since replace throws when its start lies
  // past the end of the text.
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  // The added 3 takes in the closing parenthesis, the space and the newline, which the replacement
  // text supplies again.
  text.replace(open, close + 3 - open, "f_timdat=0 (T) \n");
  EXPECT_EQ(text, "CoffFile: \n\n"
                  "File Header: \nf_magic=0\nf_nscns=0\nf_timdat=0 (T) \nf_symptr=0x00000000\nf_nsyms=0\n"
                  "f_opthdr=0\nf_flags=0x0000\n\n"
                  "Optional Header: \nmagic=0\nvstamp=0\nproc_type=0x00005170\nrom_width_bits=0\n"
                  "ram_width_bits=0\n\n"
                  "Symbol Table: \n"
                  "String Table: \n");
}

// Prints a model with one section that has nothing attached and one that has everything. Line and
// relocation parts are left out when there are none, but the raw data heading appears for both
// sections.
TEST(CoffDumpTest, ModelWithSectionsSymbolsAndStrings) {
  Coff model;
  // Section 1: nothing but its header. Section 2: a line, a relocation, data.
  scnhdr bare{};
  set_field(bare.s_name, ".bare");
  scnhdr code{};
  coff_set_name_offset(code.s_name, 4);
  code.s_flags = SCN_CODE;
  // Section numbers start at 1 and lead to the full name, which is the key into the headers,
  // lines, relocations and data. That holds even for .code_main, whose header carries a string
  // table offset instead of the name.
  model.cScnNum = {{1, ".bare"}, {2, ".code_main"}};
  model.cScnHdr = {{".bare", bare}, {".code_main", code}};
  model.cLineNum[".code_main"] = {coff_lineno{0, 3, 0, 1, 2}};
  model.cReloc[".code_main"] = {reloc{2, 2, 0, RELOCT_GOTO}};
  const char bytes[] = {1, 2, 3, 4, 5};
  // The length is given explicitly because the bytes have no terminator. The dump groups them by
  // four, hence "01020304 05".
  model.cScnData[".code_main"] = Data(5, bytes);
  // Offsets start at 4 because a COFF string table begins with its four-byte length. ".code_main"
  // takes 10 characters and a NUL, so the next string is at 4 + 11 = 15.
  model.cStringTable = {{4, ".code_main"}, {15, "a_long_function"}};

  syment fcn{};
  coff_set_name_offset(fcn.n_name, 15);
  fcn.n_scnum = 2;
  // The shift binds tighter than the or, so the function mark lands above the base type; the dump
  // shows the sum as 0x44.
  fcn.n_type = T_INT | DT_FCN << COFF_N_BTSHFT;
  fcn.n_sclass = C_EXT;
  // The count must match the two auxiliary entries that follow this symbol in cSymbol.
  fcn.n_numaux = 2;
  syment fcn_aux{};
  // Auxiliary records are stored in symbol-sized slots, so they share one vector with the symbols
  // and count in the symbol index.
  coff_aux_put(fcn_aux, aux_fcn{0, 0, 0x90, 3, 0});
  syment calls{};
  coff_aux_put(calls, aux_fcn_calls{0xFFFFFFFF, 0});
  model.cSymbol = {fcn, fcn_aux, calls};
  // This list runs parallel to cSymbol and tells how to read each slot; the slot itself does not
  // say which auxiliary record it holds.
  model.cAuxType = {AUX_NONE, AUX_FCN, AUX_FCN_CALLS};

  std::ostringstream os;
  model.print(os);
  std::string text = os.str();
  // The comparison starts at the first section, leaving out the file header with its local time,
  // whose layout EmptyModel checks.
  size_t sections = text.find("Section Header: ");
  ASSERT_NE(sections, std::string::npos);
  EXPECT_EQ(text.substr(sections),
            "Section Header: \n_s_name=.bare\ns_paddr=0x00000000\ns_vaddr=0x00000000\ns_size=0x00000000\n"
            "s_scnptr=0x00000000\ns_relptr=0x00000000\ns_lnnoptr=0x00000000\ns_nreloc=0\ns_nlnno=0\n"
            "s_flags=0x00000000\n\n"
            "Raw Data: \n"
            "Section Header: \n_s_offset=4\ns_paddr=0x00000000\ns_vaddr=0x00000000\ns_size=0x00000000\n"
            "s_scnptr=0x00000000\ns_relptr=0x00000000\ns_lnnoptr=0x00000000\ns_nreloc=0\ns_nlnno=0\n"
            "s_flags=0x00000020\n\n"
            "Line Number: l_srcndx=0, l_lnno=3, l_paddr=0x00000000, l_flags=0x0001, l_fcnndx=2\n\n"
            "Relocation: r_vaddr=0x00000002, r_symndx=2, r_offset=0, r_type=2\n\n"
            "Raw Data: \n"
            "01020304 05\n\n\n"
            "Symbol Table: \n"
            "Index[0]= Symbol: _n_offset=15, n_value=0x00000000, n_scnum=2, n_type=0x00000044, n_sclass=2, "
            "n_numaux=2\n"
            "Index[1]= Aux Fcn: x_tagndx=0 (unused?), x_size=0 (unused?), x_lnnoptr=0x00000090, x_endndx=3, "
            "x_actscnum=0\n"
            "Index[2]= Aux Calls: x_calleendx=4294967295, x_is_interrupt=0\n\n"
            "String Table: \n"
            "Offset[4]= .code_main\n"
            "Offset[15]= a_long_function\n\n");
}
