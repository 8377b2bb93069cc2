// Packing of the COFF records, auxiliary views, names and predicates.
#include <gtest/gtest.h>

#include <cstring>

#include "coff/coff.h"

namespace {

// Bytes 1, 2, 3, ... so that every field's offset and byte order shows.
std::vector<uint8_t> counting_bytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The largest record has 40 bytes, so the values stay distinct and do not wrap.
  for (size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<uint8_t>(i + 1);
  return bytes;
}

// Unpacks counting bytes into R and packs them back.
template <class R, size_t Size> void expect_lossless(R &record) {
  // The output starts as 0xEE, a value the counting bytes do not reach, so a byte that coff_pack
  // skips shows up as a difference.
  std::vector<uint8_t> in = counting_bytes(Size), out(Size, 0xEE);
  // The round trip proves that no byte is lost, not where each field lies; the test of the offsets
  // below covers that.
  coff_unpack(in.data(), record);
  coff_pack(record, out.data());
  EXPECT_EQ(in, out) << "record of " << Size << " bytes";
}

} // namespace

TEST(CoffRecords, EveryRecordPacksBackToTheBytesItWasReadFrom) {
  filehdr f;
  // Size appears in no parameter and cannot be deduced, so both template arguments are spelled
  // out.
  expect_lossless<filehdr, COFF_FILHSZ>(f);
  opthdr o;
  expect_lossless<opthdr, COFF_OPTHSZ>(o);
  scnhdr s;
  expect_lossless<scnhdr, COFF_SCNHSZ>(s);
  syment y;
  expect_lossless<syment, COFF_SYMESZ>(y);
  reloc r;
  expect_lossless<reloc, COFF_RELSZ>(r);
  coff_lineno l;
  expect_lossless<coff_lineno, COFF_LINESZ>(l);
  gnu_reloc gr;
  expect_lossless<gnu_reloc, COFF_OLD_RELSZ>(gr);
  gnu_lineno gl;
  expect_lossless<gnu_lineno, COFF_OLD_LINESZ>(gl);
}

TEST(CoffRecords, FieldsSitAtTheirOffsetsLittleEndian) {
  // The byte at offset k holds k + 1. A value therefore tells its own place: f_timdat at offset 4
  // reads bytes 5, 6, 7, 8 and gives 0x08070605. The section header is the longest record, so its
  // buffer serves the shorter ones too.
  std::vector<uint8_t> b = counting_bytes(COFF_SCNHSZ);
  filehdr f;
  coff_unpack(b.data(), f);
  EXPECT_EQ(f.f_magic, 0x0201);
  EXPECT_EQ(f.f_nscns, 0x0403);
  EXPECT_EQ(f.f_timdat, 0x08070605u);
  EXPECT_EQ(f.f_symptr, 0x0c0b0a09u);
  EXPECT_EQ(f.f_nsyms, 0x100f0e0du);
  EXPECT_EQ(f.f_opthdr, 0x1211);
  EXPECT_EQ(f.f_flags, 0x1413);

  opthdr o;
  coff_unpack(b.data(), o);
  EXPECT_EQ(o.vstamp, 0x06050403u);
  EXPECT_EQ(o.ram_width_bits, 0x1211100fu);

  scnhdr s;
  coff_unpack(b.data(), s);
  EXPECT_EQ(s.s_size, 0x14131211u);
  // Offset 32, behind the 8-byte name and six 32-bit fields.
  EXPECT_EQ(s.s_nreloc, 0x2221);
  EXPECT_EQ(s.s_nlnno, 0x2423);
  EXPECT_EQ(s.s_flags, 0x28272625u);

  syment y;
  coff_unpack(b.data(), y);
  EXPECT_EQ(y.n_value, 0x0c0b0a09u);
  EXPECT_EQ(y.n_scnum, 0x0e0d);
  EXPECT_EQ(y.n_type, 0x1211100fu);
  EXPECT_EQ(y.n_sclass, 0x13);
  EXPECT_EQ(y.n_numaux, 0x14);

  coff_lineno l;
  coff_unpack(b.data(), l);
  EXPECT_EQ(l.l_lnno, 0x0605);
  EXPECT_EQ(l.l_paddr, 0x0a090807u);
  EXPECT_EQ(l.l_flags, 0x0c0b);
  EXPECT_EQ(l.l_fcnndx, 0x100f0e0du);

  reloc r;
  // Counting bytes would give a positive offset, so these are written by hand: 0xffff at offset 8
  // must come out as -1, which shows that the field is signed.
  std::vector<uint8_t> rb = {0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 4, 0};
  coff_unpack(rb.data(), r);
  EXPECT_EQ(r.r_offset, -1);
  EXPECT_EQ(r.r_type, RELOCT_LOW);
}

TEST(CoffRecords, AuxiliaryViewsReadAndWriteTheirOwnBytesOnly) {
  std::vector<uint8_t> b = counting_bytes(COFF_SYMESZ);
  // An auxiliary record takes the place of a symbol and is held as one. The views below decode its
  // 20 bytes in different ways.
  syment entry;
  coff_unpack(b.data(), entry);

  aux_fcn fcn = coff_aux_get<aux_fcn>(entry);
  EXPECT_EQ(fcn.x_tagndx, 0x04030201u);
  EXPECT_EQ(fcn.x_lnnoptr, 0x0c0b0a09u);
  EXPECT_EQ(fcn.x_actscnum, 0x1211);
  // The view is a copy, so the change reaches the entry only through coff_aux_put.
  fcn.x_lnnoptr = 0xAABBCCDD;
  coff_aux_put(entry, fcn);
  std::vector<uint8_t> out(COFF_SYMESZ);
  coff_pack(entry, out.data());
  std::vector<uint8_t> expected = b;
  expected[8] = 0xDD, expected[9] = 0xCC, expected[10] = 0xBB, expected[11] = 0xAA;
  EXPECT_EQ(out, expected); // bytes 18 and 19, outside aux_fcn, kept

  // The entry now contains the new pointer, so views covering bytes 8 to 11 see its parts:
  // x_dimen[0] gets the low half 0xCCDD, and the one-byte x_flags gets 0xDD.
  aux_arr arr = coff_aux_get<aux_arr>(entry);
  EXPECT_EQ(arr.x_size, 0x0807);
  EXPECT_EQ(arr.x_dimen[0], 0xCCDD);
  EXPECT_EQ(arr.x_dimen[5], 0x1413);
  aux_tag tag = coff_aux_get<aux_tag>(entry);
  EXPECT_EQ(tag.x_size, 0x0807);
  EXPECT_EQ(tag.x_endndx, 0x100f0e0du);
  aux_field field = coff_aux_get<aux_field>(entry);
  EXPECT_EQ(field.x_size, 0x0807);
  aux_file file = coff_aux_get<aux_file>(entry);
  EXPECT_EQ(file.x_incline, 0x08070605u);
  EXPECT_EQ(file.x_flags, 0xDD);
  aux_fcn_calls calls = coff_aux_get<aux_fcn_calls>(entry);
  EXPECT_EQ(calls.x_is_interrupt, 0x08070605u);

  syment zero{};
  // The three values go to offsets 0, 4 and 12. Bytes 8 to 11 belong to no field of this view and
  // must stay zero.
  aux_bobf bobf{7, 12, 99};
  coff_aux_put(zero, bobf);
  coff_pack(zero, out.data());
  std::vector<uint8_t> bobf_bytes(COFF_SYMESZ, 0);
  bobf_bytes[0] = 7, bobf_bytes[4] = 12, bobf_bytes[12] = 99;
  EXPECT_EQ(out, bobf_bytes);
}

TEST(CoffNames, SymbolAndSectionNamesGoInPlaceOrToTheStringTable) {
  coff_file_t *file = coff_create();
  ASSERT_NE(file, nullptr);
  // Seven letters and a NUL fit in the symbol's field. Eight go to the string table, although the
  // field has eight bytes.
  syment seven{}, eight{}, empty{};
  coff_set_symbol_name(file, &seven, "abcdefg");
  coff_set_symbol_name(file, &eight, "abcdefgh");
  coff_set_symbol_name(file, &empty, "");
  EXPECT_EQ(std::memcmp(seven.n_name, "abcdefg\0", 8), 0);
  EXPECT_TRUE(coff_name_in_table(eight.n_name));
  EXPECT_EQ(coff_name_offset(eight.n_name), 4u);
  // Four leading zero bytes would mark a name as a table offset, so an empty name carries a 1 in
  // its second byte to stay apart from that.
  EXPECT_EQ(std::memcmp(empty.n_name, "\0\1\0\0\0\0\0\0", 8), 0);
  EXPECT_FALSE(coff_name_in_table(empty.n_name));
  EXPECT_EQ(coff_get_name(file, empty.n_name), "");

  // Section names move to the table one letter sooner than symbol names: six stay in place, seven
  // do not.
  scnhdr six{}, seven_scn{};
  coff_set_section_name(file, &six, "abcdef");
  coff_set_section_name(file, &seven_scn, "abcdefg");
  EXPECT_EQ(std::memcmp(six.s_name, "abcdef\0\0", 8), 0);
  EXPECT_TRUE(coff_name_in_table(seven_scn.s_name));
  EXPECT_EQ(coff_name_offset(seven_scn.s_name), 13u); // after "abcdefgh\0"

  EXPECT_EQ(coff_get_name(file, eight.n_name), "abcdefgh");
  EXPECT_EQ(coff_get_name(file, seven_scn.s_name), "abcdefg");
  EXPECT_EQ(coff_get_name(file, seven.n_name), "abcdefg");
  // The length 21 is 4 for the word itself, 9 for "abcdefgh" and 8 for "abcdefg", each with its
  // NUL.
  std::vector<uint8_t> table = {21,  0, 0,   0,   'a', 'b', 'c', 'd', 'e', 'f', 'g',
                                'h', 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0};
  EXPECT_EQ(file->string_table, table);

  // An offset outside the table names nothing; a last string without NUL
  // ends at the table's end.
  std::string text;
  // Offset 2 points into the length word, and 21 is one past the last byte.
  EXPECT_FALSE(coff_string_at(file, 2, text));
  EXPECT_FALSE(coff_string_at(file, 21, text));
  // Drops the last NUL. The length word still says 21, but the vector has 20 bytes and the string
  // has to end there.
  file->string_table.pop_back();
  ASSERT_TRUE(coff_string_at(file, 13, text));
  EXPECT_EQ(text, "abcdefg");
  coff_free(file);
}

namespace {
syment make_symbol(const char *name, uint32_t type, uint8_t sclass, uint8_t numaux, int16_t scnum = 1) {
  syment s{};
  // strncpy fills the rest of the field with NULs, so comparing against the special names works on
  // a padded field.
  std::strncpy(s.n_name, name, 8);
  s.n_type = type;
  s.n_sclass = sclass;
  s.n_numaux = numaux;
  s.n_scnum = scnum;
  return s;
}
// The low five bits of a type are the base type; above them lie slots of three bits each. Slot 0
// starts at bit 5 and slot 8, the last that fits in 32 bits, at bit 29.
constexpr uint32_t D(uint32_t derivation, unsigned slot) { return derivation << (5 + 3 * slot); }
} // namespace

TEST(CoffPredicates, AuxiliaryKindFollowsTheTestOrder) {
  // Several symbols fit more than one kind, and the earlier test must win. No auxiliary entry
  // means AUX_NONE even for a function; a bit field that is an array stays AUX_FIELD; an array in
  // any slot beats a function in slot 0. The ".text" pair differs only in storage class, so the
  // name alone does not decide.
  struct Case {
    syment symbol;
    coff_aux_kind kind;
  } cases[] = {
      {make_symbol("main", T_INT | D(DT_FCN, 0), C_EXT, 0), AUX_NONE},
      {make_symbol(".file", T_NULL, C_FILE, 1), AUX_FILE},
      {make_symbol(".eos", T_STRUCT, C_EOS, 1), AUX_EOS},
      {make_symbol("bits", T_UINT | D(DT_ARY, 0), C_FIELD, 1), AUX_FIELD},
      {make_symbol("tbl", T_CHAR | D(DT_PTR, 0) | D(DT_ARY, 1), C_EXT, 1), AUX_ARR},
      {make_symbol("fa", T_INT | D(DT_FCN, 0) | D(DT_ARY, 1), C_EXT, 1), AUX_ARR},
      {make_symbol("main", T_INT | D(DT_FCN, 0), C_EXT, 1), AUX_FCN},
      {make_symbol("fp", T_INT | D(DT_PTR, 0) | D(DT_FCN, 1), C_EXT, 1), AUX_NONE},
      {make_symbol(".bf", T_NULL, C_FCN, 1), AUX_BOBF},
      {make_symbol(".bb", T_NULL, C_BLOCK, 1), AUX_BOBF},
      {make_symbol(".ef", T_NULL, C_FCN, 1), AUX_EOBF},
      {make_symbol(".eb", T_NULL, C_BLOCK, 1), AUX_EOBF},
      {make_symbol("point", T_STRUCT, C_STRTAG, 1), AUX_TAG},
      {make_symbol("color", T_ENUM, C_ENTAG, 1), AUX_TAG},
      {make_symbol("pt", T_UNION, C_EXT, 1), AUX_VAR},
      {make_symbol(".text", T_NULL, C_SECTIONSYM, 1), AUX_SCN},
      {make_symbol(".text", T_NULL, C_STAT, 1), AUX_NONE},
      {make_symbol("x", T_INT, C_EXT, 1), AUX_NONE},
  };
  for (const Case &c : cases)
    EXPECT_EQ(coff_has_aux(&c.symbol), c.kind) << c.symbol.n_name << " class " << int(c.symbol.n_sclass);

  // A name held in the string table is never one of the special names.
  syment long_bf = make_symbol("", T_NULL, C_FCN, 1);
  // The field now holds an offset. coff_has_aux is given no file, so it could not look the name
  // up, and the class alone is not enough for AUX_BOBF.
  coff_set_name_offset(long_bf.n_name, 4);
  EXPECT_EQ(coff_has_aux(&long_bf), AUX_NONE);
}

TEST(CoffPredicates, SymbolKinds) {
  // Slot 8 uses the top three bits, so the search for an array has to go through to the last slot.
  syment last_slot_array = make_symbol("a", T_INT | D(DT_ARY, 8), C_EXT, 0);
  EXPECT_TRUE(coff_is_array(&last_slot_array));
  // Only slot 0 decides here: a pointer to a function is a pointer first.
  syment function_pointer = make_symbol("a", T_INT | D(DT_PTR, 0) | D(DT_FCN, 1), C_EXT, 0);
  EXPECT_FALSE(coff_is_function(&function_pointer));
  // Both conditions must hold: a fitting storage class and a positive section number. C_EXT fails
  // with sections 0 and -1, and C_AUTO, C_FILE and C_MOS fail even in section 1.
  struct Case {
    uint8_t sclass;
    int16_t scnum;
    bool relocatable;
  } cases[] = {{C_EXT, 1, true},  {C_STAT, 3, true},  {C_LABEL, 1, true}, {C_BLOCK, 1, true}, {C_FCN, 2, true},
               {C_EXT, 0, false}, {C_EXT, -1, false}, {C_AUTO, 1, false}, {C_FILE, 1, false}, {C_MOS, 1, false}};
  for (const Case &c : cases) {
    syment s = make_symbol("v", T_INT, c.sclass, 0, c.scnum);
    EXPECT_EQ(coff_isRelocatable(&s), c.relocatable) << int(c.sclass) << " " << c.scnum;
  }
}
