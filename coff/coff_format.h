// The COFF object format without the section flag names: everything of
// coff/coff.h but its SCN_* constants, for the object writer, whose section
// kinds (symbols/symtbl.h) use the same names. Included by coff/coff.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "device/reloct.h"

// Sizes of the records in the file.
enum {
  COFF_FILHSZ = 20,    // file header
  COFF_OPTHSZ = 18,    // optional header
  COFF_SCNHSZ = 40,    // section header
  COFF_SYMESZ = 20,    // symbol-table entry, primary or auxiliary
  COFF_RELSZ = 12,     // relocation entry
  COFF_LINESZ = 16,    // line-number entry
  COFF_OLD_RELSZ = 10, // relocation entry of the old layout
  COFF_OLD_LINESZ = 6, // line-number entry of the old layout
  COFF_NAMESZ = 8,     // name field of a section header or symbol
};

enum : uint16_t {
  COFF_MAGIC = 0x1240,     // the only magic number the format accepts
  COFF_OLD_MAGIC = 0x1234, // an out-of-date form of the format
};
enum : uint32_t { COFF_VSTAMP = 33500 }; // version stamp of the optional header

// File header flags (f_flags).
enum : uint16_t {
  FH_NO_RELOC = 0x0001,
  FH_EXECUTABLE = 0x0002,
  FH_NO_LINENO = 0x0004,
  FH_NO_LOCALS = 0x0080,
  FH_EXTENDED = 0x4000, // the code uses the extended instruction set
  FH_GENERIC = 0x8000,  // made for the generic KRENH target, no specific part
};


// Section kinds as the compiler names them (set_scn_flags, getScnType).
enum coff_scn_kind {
  COFF_SCN_NONE = 0,
  COFF_SCN_CODE = 1,
  COFF_SCN_IDATA = 2,
  COFF_SCN_UDATA = 3,
  COFF_SCN_ROMDATA = 4,
  COFF_SCN_ACTREC = 5,
  COFF_SCN_TMPDATA = 6, // written as uninitialised data
};

// Special section numbers (n_scnum).
enum : int16_t { N_UNDEF = 0, N_ABS = -1, N_DEBUG = -2 };

// Storage classes (n_sclass).
enum : uint8_t {
  C_AUTO = 1,
  C_EXT = 2,
  C_STAT = 3,
  C_LABEL = 6,
  C_MOS = 8,
  C_STRTAG = 10,
  C_MOU = 11,
  C_UNTAG = 12,
  C_ENTAG = 15,
  C_FIELD = 18,
  C_BLOCK = 100,
  C_FCN = 101,
  C_EOS = 102,
  C_FILE = 103,
  C_FILEEND = 107,
  C_SECTIONSYM = 109,
};

// Type word (n_type): base type in bits 0-4, then 3-bit derivation slots from
// bit 5, the outermost derivation first.
enum : uint32_t {
  T_NULL = 0,
  T_VOID = 1, // also an incomplete structure, union or enumeration
  T_CHAR = 2,
  T_SHORT = 3,
  T_INT = 4,
  T_LONG = 5,
  T_FLOAT = 6,
  T_DOUBLE = 7,
  T_STRUCT = 8,
  T_UNION = 9,
  T_ENUM = 10,
  T_UCHAR = 12,
  T_USHORT = 13,
  T_UINT = 14,
  T_ULONG = 15,
  T_SLONG = 17,  // short long
  T_USLONG = 18, // unsigned short long
};
enum : uint32_t {
  DT_NON = 0,
  DT_PTR = 1,       // pointer to data memory
  DT_FCN = 2,       // function
  DT_ARY = 3,       // array
  DT_ROMPTR = 4,    // near pointer to program memory
  DT_FARROMPTR = 5, // far pointer to program memory
};
enum : uint32_t {
  COFF_N_BTMASK = 0x1f, // base type bits
  COFF_N_BTSHFT = 5,    // first derivation slot
  COFF_N_TSHIFT = 3,    // width of a derivation slot
  COFF_N_DSLOTS = 9,    // derivation slots in a 32-bit type word
};

// Base type of a type word.
inline uint32_t coff_base_type(uint32_t type) { return type & COFF_N_BTMASK; }
// Derivation in slot `slot` (0 = outermost) of a type word.
inline uint32_t coff_derivation(uint32_t type, unsigned slot) {
  return (type >> (COFF_N_BTSHFT + COFF_N_TSHIFT * slot)) & 7u;
}

// Relocation type codes (r_type): device/reloct.h.


// Kind of the auxiliary entry that follows a symbol (coff_has_aux).
enum coff_aux_kind {
  AUX_NONE = 0,
  AUX_FILE = 1,
  AUX_SCN = 2,
  AUX_TAG = 3,
  AUX_EOS = 4,
  AUX_FCN = 5,
  AUX_ARR = 6,
  AUX_EOBF = 7,
  AUX_BOBF = 8,
  AUX_VAR = 9,
  AUX_FCN_CALLS = 10, // call entries after a function's aux_fcn
  AUX_FIELD = 11,
};

// ---- Records, one field per file field; packed only by the functions below.

struct filehdr {
  uint16_t f_magic;
  uint16_t f_nscns;
  uint32_t f_timdat;
  uint32_t f_symptr;
  uint32_t f_nsyms;
  uint16_t f_opthdr;
  uint16_t f_flags;
};

struct opthdr {
  uint16_t magic;
  uint32_t vstamp;
  uint32_t proc_type;
  uint32_t rom_width_bits;
  uint32_t ram_width_bits;
};

// A name field holds the name in place, or a zero u32 and then the u32
// string-table offset of the name (coff_name_offset).
struct scnhdr {
  char s_name[COFF_NAMESZ];
  uint32_t s_paddr;
  uint32_t s_vaddr;
  uint32_t s_size;
  uint32_t s_scnptr;
  uint32_t s_relptr;
  uint32_t s_lnnoptr;
  uint16_t s_nreloc;
  uint16_t s_nlnno;
  uint32_t s_flags;
};

// A symbol-table entry. Its fields cover all 20 bytes, so an auxiliary entry
// kept as a syment packs back to exactly the bytes it was read from; the
// auxiliary views below read and write it through those bytes.
struct syment {
  char n_name[COFF_NAMESZ];
  uint32_t n_value;
  int16_t n_scnum;
  uint32_t n_type;
  uint8_t n_sclass;
  uint8_t n_numaux;
};

struct reloc {
  uint32_t r_vaddr;
  uint32_t r_symndx;
  int16_t r_offset;
  uint16_t r_type;
};

struct coff_lineno {
  uint32_t l_srcndx;
  uint16_t l_lnno;
  uint32_t l_paddr;
  uint16_t l_flags; // bit 0: l_fcnndx holds the function's symbol index
  uint32_t l_fcnndx;
};

// Relocation entry of the old layout (10 bytes).
struct gnu_reloc {
  uint32_t r_vaddr;
  uint32_t r_symndx;
  uint16_t r_type;
};

// Line-number entry of the old layout (6 bytes): l_paddr holds the address,
// or for line 0 the symbol index of a function (l_symndx).
struct gnu_lineno {
  uint32_t l_paddr;
  uint16_t l_lnno;
};

// Auxiliary entries: 20 bytes each; bytes no field covers are kept as they are
// when a view is stored (coff_aux_put), and are 0 in an entry made from zero.
struct aux_file {
  uint32_t x_offset;  // string-table offset of the file name
  uint32_t x_incline; // line of the including file
  uint8_t x_flags;
};
struct aux_scn {
  uint32_t x_scnlen;
  uint16_t x_nreloc;
  uint16_t x_nlinno;
};
struct aux_tag {
  uint16_t x_size;
  uint32_t x_endndx;
};
struct aux_eos {
  uint32_t x_tagndx;
  uint16_t x_size;
};
struct aux_fcn {
  uint32_t x_tagndx;
  uint32_t x_size;
  uint32_t x_lnnoptr;
  uint32_t x_endndx;
  int16_t x_actscnum;
};
enum { COFF_AUX_ARR_DIMS = 6 };
struct aux_arr {
  uint32_t x_tagndx;
  uint16_t x_lnno;
  uint16_t x_size;
  uint16_t x_dimen[COFF_AUX_ARR_DIMS];
};
struct aux_bobf {
  uint32_t x_srcndx;
  uint16_t x_lnno;
  uint32_t x_endndx;
};
struct aux_eobf {
  uint32_t x_srcndx;
  uint16_t x_lnno;
};
struct aux_var {
  uint32_t x_tagndx;
  uint16_t x_size;
};
struct aux_field {
  uint16_t x_size;
};
// Call entry of the traditional build: callee's symbol index (0xFFFFFFFF for
// a call through a pointer), or in the interrupt entry the priority.
struct aux_fcn_calls {
  uint32_t x_calleendx;
  uint32_t x_is_interrupt;
};
enum : uint32_t { COFF_CALLEE_POINTER = 0xFFFFFFFFu };

// ---- Little-endian packing.

uint16_t coff_get16(const uint8_t *p);
uint32_t coff_get32(const uint8_t *p);
void coff_put16(uint8_t *p, uint16_t v);
void coff_put32(uint8_t *p, uint32_t v);

void coff_pack(const filehdr &r, uint8_t *out);
void coff_pack(const opthdr &r, uint8_t *out);
void coff_pack(const scnhdr &r, uint8_t *out);
void coff_pack(const syment &r, uint8_t *out);
void coff_pack(const reloc &r, uint8_t *out);
void coff_pack(const coff_lineno &r, uint8_t *out);
void coff_pack(const gnu_reloc &r, uint8_t *out);
void coff_pack(const gnu_lineno &r, uint8_t *out);
void coff_unpack(const uint8_t *in, filehdr &r);
void coff_unpack(const uint8_t *in, opthdr &r);
void coff_unpack(const uint8_t *in, scnhdr &r);
void coff_unpack(const uint8_t *in, syment &r);
void coff_unpack(const uint8_t *in, reloc &r);
void coff_unpack(const uint8_t *in, coff_lineno &r);
void coff_unpack(const uint8_t *in, gnu_reloc &r);
void coff_unpack(const uint8_t *in, gnu_lineno &r);

// Auxiliary views: pack writes only the view's own fields into a 20-byte entry.
#define COFF_AUX_PACKERS(T)                   \
  void coff_pack(const T &r, uint8_t *entry); \
  void coff_unpack(const uint8_t *entry, T &r);
COFF_AUX_PACKERS(aux_file)
COFF_AUX_PACKERS(aux_scn)
COFF_AUX_PACKERS(aux_tag)
COFF_AUX_PACKERS(aux_eos)
COFF_AUX_PACKERS(aux_fcn)
COFF_AUX_PACKERS(aux_arr)
COFF_AUX_PACKERS(aux_bobf)
COFF_AUX_PACKERS(aux_eobf)
COFF_AUX_PACKERS(aux_var)
COFF_AUX_PACKERS(aux_field)
COFF_AUX_PACKERS(aux_fcn_calls)
#undef COFF_AUX_PACKERS

// The auxiliary view A of an entry held as a syment.
template <class A> A coff_aux_get(const syment &entry) {
  uint8_t bytes[COFF_SYMESZ];
  coff_pack(entry, bytes);
  A view{};
  coff_unpack(bytes, view);
  return view;
}

// Stores the auxiliary view A into an entry held as a syment; the bytes that
// A does not cover keep their values.
template <class A> void coff_aux_put(syment &entry, const A &view) {
  uint8_t bytes[COFF_SYMESZ];
  coff_pack(entry, bytes);
  coff_pack(view, bytes);
  coff_unpack(bytes, entry);
}

// ---- Name fields.

// True when the name lives in the string table (first four bytes all zero).
bool coff_name_in_table(const char *field);
// String-table offset held in a name field (its second word).
uint32_t coff_name_offset(const char *field);
// Makes a name field refer to the string table at `offset`.
void coff_set_name_offset(char *field, uint32_t offset);
// The in-place name of a field: its 8 bytes up to the first NUL.
std::string coff_inline_name(const char *field);

// ---- In-memory file.

struct coff_section_t {
  scnhdr header;
  std::vector<reloc> relocs;      // s_nreloc entries
  std::vector<coff_lineno> lines; // s_nlnno entries
  std::vector<uint8_t> data;      // s_size bytes; none for a section without raw data
};

struct coff_file_t {
  std::string path;
  filehdr file_header;
  opthdr opt_header;
  std::vector<coff_section_t> sections; // f_nscns, section number k at index k - 1
  std::vector<syment> symbols;          // f_nsyms entries, auxiliary entries in place
  std::vector<uint8_t> string_table;    // the table's bytes, its u32 length first; empty: none
};

// A new empty file, or null after "Out of memory.".
coff_file_t *coff_create();
// Frees a file and everything it holds; nothing for null.
void coff_free(coff_file_t *file);
// Frees the relocations, line numbers and raw data of a section.
void coff_free_section(coff_section_t *section);

// Adds a string to the string table (creating the table's length word when
// the table is empty) and returns its offset.
uint32_t coff_add_string(coff_file_t *file, const std::string &text);
// Stores a symbol name: in place up to 7 characters, else in the string
// table; an empty name as the bytes 0, 1.
void coff_set_symbol_name(coff_file_t *file, syment *symbol, const std::string &name);
// Stores a section name: in place up to 6 characters, else in the string table.
void coff_set_section_name(coff_file_t *file, scnhdr *header, const std::string &name);
// The string at `offset` of the string table; false when no string starts
// there. A string without a NUL ends at the table's end.
bool coff_string_at(const coff_file_t *file, uint32_t offset, std::string &text);
// Name held in a name field, from the string table when it lives there; an
// offset outside the table gives an empty name.
std::string coff_get_name(const coff_file_t *file, const char *field);

// Lays the file out: file pointers, f_symptr, f_timdat, f_opthdr, the
// function auxiliary entries, f_magic.
void coff_preWrite(coff_file_t *file);
// Points each function's aux_fcn at the first line entry of the function.
void coff_fixupAuxFcns(coff_file_t *file);
// Writes a laid-out file to its path, whole or not at all: 1 on success; 0
// after a message naming the file, and then the old file of that name is
// left as it was.
int coff_write(coff_file_t *file);
// The bytes coff_write would write; 0 after the same message when the file's
// counts and arrays disagree.
int coff_write_image(const coff_file_t *file, std::vector<uint8_t> &image);
// Reads a COFF file; null after a message.
coff_file_t *coff_read(const std::string &path);
// Reads a COFF file from a memory image; null after a message naming `path`.
coff_file_t *coff_read_image(const uint8_t *image, size_t size, const std::string &path);

// ---- Predicates.

bool coff_is_array(const syment *symbol);
bool coff_is_function(const syment *symbol);
bool coff_is_tag(const syment *symbol);
bool coff_is_sue_var(const syment *symbol);
bool coff_isScn(const syment *symbol);
bool coff_isRelocatable(const syment *symbol);
coff_aux_kind coff_has_aux(const syment *symbol);

bool coff_hasRelocation(const filehdr *header);
bool coff_isExecutable(const filehdr *header);
bool coff_hasLineNumbers(const filehdr *header);
bool coff_hasLocalSymbols(const filehdr *header);

coff_scn_kind getScnType(const scnhdr *header);
bool isScnActRec(const scnhdr *header);
bool isScnAbs(const scnhdr *header);
bool isScnShared(const scnhdr *header);
bool isScnOverlay(const scnhdr *header);
bool isScnAccess(const scnhdr *header);
// Sets s_flags to the kind bit of a compiler section kind (1 to 6) plus the
// attribute bits of the given booleans.
void set_scn_flags(scnhdr *header, int kind, bool absolute, bool shared, bool overlay, bool access);

// ---- Printers. Each line ends with a flushing line end.

// 1 to 4 bytes of `value` as "0x" and twice `width` hexadecimal digits;
// "<NaN>" for any other width.
std::string hexPrint(uint32_t value, int width);
// Text of a time stamp as ctime gives it, without its line end.
std::string coff_time_text(uint32_t timdat);

void coff_print(const coff_file_t *file, std::ostream &os);
void coff_print(const coff_file_t *file); // to the standard output
void coff_print_filehdr(const filehdr &r, std::ostream &os);
void coff_print_opthdr(const opthdr &r, std::ostream &os);
void coff_print_scnhdr(const scnhdr &r, std::ostream &os);
void coff_print_syment(const syment &r, std::ostream &os);
void coff_print_reloc(const reloc &r, std::ostream &os);
void coff_print_lineno(const coff_lineno &r, std::ostream &os);
void coff_print_gnu_reloc(const gnu_reloc &r, std::ostream &os);
void coff_print_gnu_lineno(const gnu_lineno &r, std::ostream &os);
void coff_print_aux_file(const aux_file &r, std::ostream &os);
void coff_print_aux_scn(const aux_scn &r, std::ostream &os);
void coff_print_aux_tag(const aux_tag &r, std::ostream &os);
void coff_print_aux_eos(const aux_eos &r, std::ostream &os);
void coff_print_aux_fcn(const aux_fcn &r, std::ostream &os);
void coff_print_aux_arr(const aux_arr &r, std::ostream &os);
void coff_print_aux_bobf(const aux_bobf &r, std::ostream &os);
void coff_print_aux_eobf(const aux_eobf &r, std::ostream &os);
void coff_print_aux_var(const aux_var &r, std::ostream &os);
void coff_print_aux_field(const aux_field &r, std::ostream &os);
void coff_print_aux_fcn_calls(const aux_fcn_calls &r, std::ostream &os);
// An auxiliary entry of the given kind, as the one-line dump of its view.
void coff_print_aux(coff_aux_kind kind, const syment &entry, std::ostream &os);
// Raw data: two hex digits a byte, a blank after every 4 bytes, a line end
// after every 32 and after the last.
void coff_print_raw_data(const uint8_t *data, size_t size, std::ostream &os);
