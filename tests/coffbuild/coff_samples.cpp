// Sample COFF images for the fuzzing harness and whole-file tests.
#include "coff_samples.h"

#include <stdexcept>

#include "coff_builder.h"
#include "device/mgproc.h"

namespace {
// Makes ready COFF images by driving CoffBuilder. Sections come first, because symbols and lines
// carry their numbers; then symbols, whose returned indices go into auxiliary entries, lines and
// relocations; last, bytes() or old_layout_bytes() gives the image. Samples for a known part take
// their proc_type from the part table through coff_sample_proc_type(), and coff_sample_images()
// puts whole programs and smaller shapes under file names. derive() shifts a derivation into its
// slot above the base type, slot 0 being the nearest to it.
constexpr uint32_t derive(uint32_t derivation, unsigned slot) {
  return derivation << (COFF_N_BTSHFT + COFF_N_TSHIFT * slot);
}
} // namespace

// The program with every kind of record; `linked` leaves it as a linker
// does (no relocation entries left) for a part of the part table, its
// source files named beside it.
static std::vector<uint8_t> s_program(bool linked) {
  CoffBuilder b;
  if (linked)
    b.optional().proc_type = coff_sample_proc_type("QX5170");
  // Six words, twelve bytes: main takes 0 to 7 and the helper starts at 8, which the symbol values
  // and line addresses below rely on.
  int code = b.code_section(".code_main", 0x0000, {0xef00, 0xf000, 0x0e05, 0x6e00, 0x0012, 0xd7fb});
  int rom = b.section(".romdata", SCN_ROMDATA | SCN_ABSOLUTE, 0x200, {'h', 'i', 0});
  int data = b.section(".idata_counter", SCN_IDATA | SCN_ABSOLUTE, 0x80, {1, 0});
  int bss = b.bss_section(".udata", 0x60, 8);
  // Fifth section added, so its number is the literal 5 passed for main below; a section inserted
  // before it breaks that link.
  b.section("main_act", SCN_ACTREC | SCN_ABSOLUTE, 0x70, {0, 0});
  b.section(".empty", SCN_IDATA, 0, {});

  uint32_t src = b.file_symbol(linked ? "main.c" : "/home/user/src/main.c");
  uint32_t inc = b.file_symbol(linked ? "config.h" : "/home/user/src/include/config.h", 3, 1);
  uint32_t tag = b.symbol("point", 0, N_DEBUG, T_STRUCT, C_STRTAG);
  b.aux(aux_tag{4, 0});
  b.symbol("x", 0, N_ABS, T_INT, C_MOS);
  b.symbol("flags", 16, N_ABS, T_UINT, C_FIELD);
  b.aux(aux_field{3});
  b.symbol(".eos", 0, N_DEBUG, T_NULL, C_EOS);
  b.aux(aux_eos{tag, 4});
  uint32_t main_fn = b.function("main", code, 0x0000, C_EXT, 5);
  // main is still the last primary, so this becomes its second auxiliary entry.
  b.aux(aux_fcn_calls{0, 2}); // interrupt entry
  // Its index is kept because the auxiliary entry needs the index of the helper, which does not
  // exist yet.
  uint32_t bf = b.symbol(".bf", 0x0000, code, T_NULL, C_FCN);
  b.aux(aux_bobf{src, 10, 0});
  b.symbol(".bb", 0x0004, code, T_NULL, C_BLOCK);
  b.aux(aux_bobf{src, 12, 0});
  b.symbol(".eb", 0x0006, code, T_NULL, C_BLOCK);
  b.aux(aux_eobf{src, 13});
  b.symbol(".ef", 0x0008, code, T_NULL, C_FCN);
  b.aux(aux_eobf{src, 14});
  uint32_t helper = b.function("a_helper_function", code, 0x0008, C_STAT);
  b.aux(aux_fcn_calls{COFF_CALLEE_POINTER, 0});
  b.symbol("message", 0x200, rom, T_CHAR | derive(DT_ARY, 0), C_EXT);
  b.aux(aux_arr{0, 0, 3, {3, 0, 0, 0, 0, 0}});
  b.symbol("counter", 0x80, data, T_INT, C_EXT);
  b.symbol("origin", 0x60, bss, T_STRUCT, C_EXT);
  b.aux(aux_var{tag, 4});
  b.symbol(".list", 3, N_DEBUG, T_NULL, C_LABEL);
  b.symbol("loop", 0x0004, code, T_NULL, C_LABEL);
  b.symbol("extern_reference", 0, N_UNDEF, T_INT, C_EXT);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  // bf + 1 is the auxiliary entry right after .bf. Rewriting it in place leaves n_numaux and every
  // index as they are; clearing it first removes what the earlier view put there.
  b.file()->symbols[bf + 1] = syment{};
  coff_aux_put(b.file()->symbols[bf + 1], aux_bobf{src, 10, helper});

  b.line(code, src, 10, 0x0000, main_fn);
  b.line(code, inc, 4, 0x0004, main_fn);
  b.line(code, src, 11, 0x0006, main_fn);
  b.line(code, src, 20, 0x0008, helper);
  b.line(code, src, 21, 0x000a, helper, 0);
  if (!linked) {
    // The first two relocations cover both words of the call, 0xef00 and 0xf000 at bytes 0 and 2.
    b.relocation(code, 0x0000, helper, 0, RELOCT_CALL);
    b.relocation(code, 0x0002, helper, 0, RELOCT_WORD2);
    b.relocation(code, 0x0006, 0, -2, RELOCT_STACK_USAGE);
    b.relocation(data, 0x0000, main_fn, 0, RELOCT_LOW);
  }
  return b.bytes();
}

std::vector<uint8_t> coff_sample_program() { return s_program(false); }

std::vector<uint8_t> coff_sample_linked_program() { return s_program(true); }

std::vector<uint8_t> coff_sample_small_linked_program() {
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  int code = b.code_section(".code", 0, {0x0e05, 0x0012});
  uint32_t src = b.file_symbol("main.c");
  uint32_t fn = b.function("main", static_cast<int16_t>(code), 0);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.line(code, src, 1, 0, fn);
  // The second word starts at byte 2, since addresses here count bytes and a word takes two.
  b.line(code, src, 2, 2, fn);
  return b.bytes();
}

// A program in the old layout.
std::vector<uint8_t> coff_sample_old_program() {
  CoffBuilder b;
  int code = b.code_section(".code", 0x0000, {0x0e05, 0x6e00, 0x0012, 0xef00, 0xf000});
  int data = b.section("idata_old_layout", SCN_IDATA | SCN_ABSOLUTE, 0x80, {1, 2});
  b.bss_section(".udata", 0x60, 4);
  uint32_t src = b.old_file_symbol("main.c");
  // 21 characters, so the last one is cut and the entry is full, with no NUL.
  uint32_t inc = b.old_file_symbol("a_name_that_fills_20b");
  uint32_t main_fn = b.function("main", code, 0x0000);
  uint32_t helper = b.function("helper_function", code, 0x0006);
  b.symbol("counter", 0x80, data, T_INT, C_EXT);
  b.line(code, src, 5, 0x0000, main_fn);
  b.line(code, inc, 2, 0x0002, main_fn);
  b.line(code, src, 9, 0x0006, helper);
  // Byte 6 is the fourth word, 0xef00, where the helper itself starts, so the jump names its own
  // function.
  b.relocation(code, 0x0006, helper, 0, RELOCT_GOTO);
  b.relocation(data, 0x0000, main_fn, 0, RELOCT_LOW);
  return b.old_layout_bytes();
}

// Named sample images of different shapes.
// The processor type code of a part of the built-in part table.
uint32_t coff_sample_proc_type(const char *part) {
  int id = 0;
  // The id is only used once the lookup has succeeded; an unknown part stops the test rather than
  // giving a wrong code.
  if (!convertDvsProcName(part, &id))
    throw std::logic_error(std::string("no part ") + part);
  return getDvsProcType(id);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> coff_sample_images() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> images;
  images.emplace_back("program.cof", coff_sample_program());
  images.emplace_back("linked-program.cof", coff_sample_linked_program());
  images.emplace_back("old-layout.cof", coff_sample_old_program());

  CoffBuilder empty;
  images.emplace_back("empty.cof", empty.bytes());

  CoffBuilder no_symbols; // the string table follows the line numbers
  int code = no_symbols.code_section("a_long_code_name", 0, {0x0012});
  // There is no symbol to point to, so both indices are 0 and the flags say that the function
  // index is not valid.
  no_symbols.line(code, 0, 1, 0, 0);
  images.emplace_back("no-symbols.cof", no_symbols.bytes());

  CoffBuilder object; // an object file as the compiler writes it
  // Assigned, not or-ed: this drops the FH_EXECUTABLE set by the constructor, while the krenh
  // sample below keeps it.
  object.header().f_flags = FH_EXTENDED;
  int text = object.section(".code_object", SCN_CODE, 0, {0x12, 0x00, 0x00, 0xef, 0x00, 0xf0});
  object.file_symbol("obj.c");
  uint32_t fn = object.function("function_with_long_name", text, 0);
  object.relocation(text, 2, fn, 0, RELOCT_GOTO);
  object.line(text, 0, 5, 0, fn);
  images.emplace_back("object.o", object.bytes());

  // Linked files of parts the part table knows, so that the converter's
  // seeds reach its conversion: a KRENH program, and a program of 2-byte
  // units whose code crosses a window and lies in a window of its own.
  CoffBuilder krenh;
  krenh.optional().proc_type = coff_sample_proc_type("QX5170");
  krenh.header().f_flags |= FH_EXTENDED;
  // 0x60 words are 0xC0 bytes, so the section runs from 0xFF80 to 0x1003F and crosses 0x10000,
  // where the second line entry below lies.
  int main_code = krenh.code_section(".code_main", 0xFF80, std::vector<uint16_t>(0x60, 0x0012));
  krenh.section(".romdata", SCN_ROMDATA | SCN_ABSOLUTE, 0x300, {'o', 'k', 0});
  krenh.section(".idata", SCN_IDATA, 0x80, {7});
  uint32_t main_src = krenh.file_symbol("main.c");
  krenh.file_symbol("dep.h", 0, 1);
  uint32_t main_fn = krenh.function("main", main_code, 0xFF80);
  krenh.symbol("a_symbol_name_longer_than_twelve", 0x12345, main_code, T_INT, C_LABEL);
  krenh.line(main_code, main_src, 1, 0xFF80, main_fn);
  krenh.line(main_code, main_src, 2, 0x10000, main_fn, 0);
  images.emplace_back("linked-krenh.cof", krenh.bytes());

  CoffBuilder words;
  words.optional().proc_type = coff_sample_proc_type("VQ1006");
  words.optional().rom_width_bits = 14;
  int low = words.code_section(".code_low", 0, {0x3000, 0x2800});
  words.code_section(".code_high", 0x10000, {0x0008});
  // Five bytes leave the last 2-byte unit half filled.
  words.section(".romdata", SCN_ROMDATA, 0x10, {1, 2, 3, 4, 5});
  uint32_t words_src = words.file_symbol("w.c");
  words.symbol("start", 0, low, T_NULL, C_LABEL);
  words.line(low, words_src, 3, 0, 0, 0);
  images.emplace_back("linked-words.cof", words.bytes());
  return images;
}
