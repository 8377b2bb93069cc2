// Readable dumps of the COD records and the names of the symbol types.
#include <iomanip>

#include "coff/coff.h"
#include "converter/codrecords.h"
#include "converter/data.h"

// Turns the COD records into readable text on an output stream and defines the table that names
// the symbol types. Short records put labelled fields on one line, while the directory gets a line
// for each field it shows. Symbol and LongSymbol pass their type number through s_type_name, which
// checks it against the table, and LocalGroup prints its members through Symbol::print. The table
// is indexed by type number, so its strings must keep the order of SymbolTypes: 0 gives a_reg and
// 151 gives bit_7.
const char *const SymbolNames[SYMBOL_TYPE_COUNT] = {
    "a_reg",
    "x_reg",
    "c_short",
    "c_long",
    "c_ushort",
    "c_ulong",
    "c_pointer",
    "c_upointer",
    "table",
    "m_byte",
    "m_boolean",
    "m_index",
    "byte_array",
    "u_byte_array",
    "word_array",
    "u_word_array",
    "func_void_none",
    "func_void_byte",
    "func_void_twobyte",
    "func_void_long",
    "func_void_undef",
    "func_int_none",
    "func_int_byte",
    "func_int_twobyte",
    "func_int_long",
    "func_int_undef",
    "func_long_none",
    "func_long_byte",
    "func_long_twobyte",
    "func_long_long",
    "func_long_undef",
    "pfun_void_none",
    "pfun_void_byte",
    "pfun_void_twobyte",
    "pfun_void_long",
    "pfun_void_undef",
    "pfun_int_none",
    "pfun_int_byte",
    "pfun_int_twobyte",
    "pfun_int_long",
    "pfun_int_undef",
    "pfun_long_none",
    "pfun_long_byte",
    "pfun_long_twobyte",
    "pfun_long_long",
    "pfun_long_undef",
    "address",
    "constant",
    "bad_und",
    "br_und",
    "upper_und",
    "byte_und",
    "add_und",
    "m_keyword",
    "add_mi_und",
    "c_vector",
    "port_w",
    "port_r",
    "port_rw",
    "port_rmw",
    "endif",
    "exundef",
    "macro_s",
    "macro_a",
    "macro_c",
    "c_keyword",
    "c_void",
    "c_enum",
    "c_typedef1",
    "c_utypedef1",
    "c_typedef2",
    "c_utypedef2",
    "cp_typedef1",
    "cp_utypedef1",
    "cp_typedef2",
    "cp_utypedef2",
    "c_struct",
    "i_struct",
    "l_const",
    "s_short",
    "s_ushort",
    "s_long",
    "s_ulong",
    "sa_short",
    "sa_ushort",
    "sa_long",
    "sa_ulong",
    "sp_short",
    "sp_ushort",
    "sp_long",
    "sp_ulong",
    "FixedPointer",
    "PointerFunction",
    "cc_reg",
    "PtrF_void_none",
    "PtrF_void_byte",
    "PtrF_void_twobyte",
    "PtrF_void_long",
    "PtrF_void_undef",
    "PtrF_int_none",
    "PtrF_int_byte",
    "PtrF_int_twobyte",
    "PtrF_int_long",
    "PtrF_int_undef",
    "PtrF_long_none",
    "PtrF_long_byte",
    "PtrF_long_twobyte",
    "PtrF_long_long",
    "PtrF_long_undef",
    "PfAR_void_none",
    "PfAR_void_byte",
    "PfAR_void_twobyte",
    "PfAR_void_long",
    "PfAR_void_undef",
    "PfAR_int_none",
    "PfAR_int_byte",
    "PfAR_int_twobyte",
    "PfAR_int_long",
    "PfAR_int_undef",
    "PfAR_long_none",
    "PfAR_long_byte",
    "PfAR_long_twobyte",
    "PfAR_long_long",
    "PfAR_long_undef",
    "FWDlit",
    "PFunc",
    "mgoto",
    "mcgoto",
    "mcgoto2",
    "mcgoto3",
    "mcgoto4",
    "xferjmpa",
    "xferjmpb",
    "xfersubr",
    "mcall",
    "mc_call",
    "res_word",
    "local",
    "unknown",
    "varlabel",
    "c_extern",
    "global",
    "segment",
    "Bankaddr",
    "bit_0",
    "bit_1",
    "bit_2",
    "bit_3",
    "bit_4",
    "bit_5",
    "bit_6",
    "bit_7",
};

// ", <name>" of a symbol type, or ", <bad type>" past the table.
static std::string s_type_name(unsigned type) {
  // The type comes straight from a record and may be larger than the table, so it is tested before
  // it is used as an index: 151 is the last good value and 152 already gives the bad-type text.
  if (type >= SYMBOL_TYPE_COUNT)
    return ", <bad type>";
  // The first piece is made a std::string because two plain character pointers cannot be joined
  // with +.
  return std::string(", <") + SymbolNames[type] + ">";
}

// Writes the fields of a directory, one a line.
void Directory::print(std::ostream &out) const {
  out << "Directory: \n";
  // A zero entry means that no code block is stored for that slot, so it is left out; the number
  // in brackets keeps the slot's real position.
  for (int i = 0; i < INDEX_COUNT; ++i)
    if (Index[i] != 0)
      out << "   Index[" << i << "]=" << Index[i] << '\n';
  // The length bytes are cast to int because a stream would write a uint8_t as a character. The
  // raw length is shown beside the text the accessor returns, so a stored length of 70 prints as
  // 70 while the source text ends at the field's 63 characters.
  out << "   SourceLen=" << int(SourceLen) << '\n';
  out << "   Source=" << source() << '\n';
  out << "   DateLen=" << int(DateLen) << '\n';
  out << "   Date=" << date() << '\n';
  // Time is one decimal number, hours * 100 + minutes, so five past nine prints as 905.
  out << "   Time=" << Time << '\n';
  out << "   VersionLen=" << int(VersionLen) << '\n';
  out << "   Version=" << version() << '\n';
  out << "   CompilerLen=" << int(CompilerLen) << '\n';
  out << "   Compiler=" << compiler() << '\n';
  out << "   NoticeLen=" << int(NoticeLen) << '\n';
  out << "   Notice=" << notice() << '\n';
  out << "   SymTab=" << SymTab << '\n';
  out << "   SymEnd=" << SymEnd << '\n';
  out << "   NamTab=" << NamTab << '\n';
  out << "   NamEnd=" << NamEnd << '\n';
  out << "   LineTab=" << LineTab << '\n';
  out << "   LineEnd=" << LineEnd << '\n';
  out << "   AddrSize=" << int(AddrSize) << '\n';
  out << "   HighAddr=" << HighAddr << '\n';
  out << "   NextDir=" << NextDir << '\n';
  out << "   MemMapOfs=" << MemMapOfs << '\n';
  out << "   MemMapEnd=" << MemMapEnd << '\n';
  out << "   LocalVars=" << LocalVars << '\n';
  out << "   LocalEnd=" << LocalEnd << '\n';
  out << "   CodType=" << CodType << '\n';
  out << "   ProcessorLen=" << int(ProcessorLen) << '\n';
  out << "   Processor=" << processor() << '\n';
  out << "   LSymTab=" << LSymTab << '\n';
  out << "   LSymEnd=" << LSymEnd << '\n';
  out << "   MessTab=" << MessTab << '\n';
  out << "   MessEnd=" << MessEnd << '\n';
  out << "   IsExtended=" << int(IsExtended) << '\n';
  out << "   Spare=";
  // All 42 bytes are shown, although a block holds 41 of them; after unpack the last one is 0.
  for (uint8_t b : Spare)
    out << int(b) << ' ';
  out << '\n';
}

// Writes the size line and a hex dump of the 512 bytes.
void Block::print(std::ostream &out) const {
  out << "Block: "
      << "--sizeof(Block)=" << COD_BLOCK_SIZE << '\n';
  // Data takes the size and a const char pointer here, hence the cast from the unsigned bytes.
  Data(COD_BLOCK_SIZE, reinterpret_cast<const char *>(Bytes)).print(out);
  out << '\n';
}

// Writes one short symbol and an empty line.
void Symbol::print(std::ostream &out) const {
  // A setw applies to the next item only, so it is repeated for each column. It pads but never
  // cuts: the name column of 13 leaves at least one blank before a full 12-character name. The
  // value prints as a signed number, so stored bits 0xFFFF show as -1.
  out << "Symbol: "
      << "   NameLen=" << std::setw(3) << int(NameLen) << ",  Name=" << std::setw(13) << name()
      << ",  SymbolType=" << std::setw(3) << int(SymbolType) << ",  SymbolValue=" << std::setw(4) << SymbolValue
      << s_type_name(SymbolType) << "\n\n";
}

// Writes one source name.
void SourceName::print(std::ostream &out) const {
  // The name comes last and has no column width, since it can be up to 255 characters long.
  out << "SourceName: "
      << "   FileNameLen=" << std::setw(3) << int(FileNameLen) << ",  FileName=" << name() << '\n';
}

// Writes one line record.
void LineInfo::print(std::ostream &out) const {
  // CodeAddress is a signed 16-bit field; the cast to uint16_t gives hexPrint the plain address,
  // so a stored -32768 is passed as 0x8000. Line has no cast and prints signed.
  out << "LineInfo: "
      << "   FileNum=" << std::setw(3) << int(FileNum) << ",  Flags=" << std::setw(4) << hexPrint(Flags, 1)
      << ",  Line=" << std::setw(5) << Line << ",  CodeAddress=" << std::setw(5)
      << hexPrint(static_cast<uint16_t>(CodeAddress), 2) << '\n';
}

// Writes one memory-map record.
void MemoryMap::print(std::ostream &out) const {
  // Both ends are cast as in LineInfo, so addresses from 0x8000 up are not passed on as negative
  // numbers.
  out << "MemoryMap: "
      << "   Start=" << std::setw(5) << hexPrint(static_cast<uint16_t>(Start), 2) << ",  Last=" << std::setw(5)
      << hexPrint(static_cast<uint16_t>(Last), 2) << '\n';
}

// Writes one long symbol and an empty line.
void LongSymbol::print(std::ostream &out) const {
  // Type is 16 bits wide here and reaches s_type_name uncut: 300 gives the bad-type text instead
  // of wrapping round to a valid index.
  out << "LongSymbol: "
      << "   NameLen=" << std::setw(3) << int(NameLen) << ",  Type=" << std::setw(3) << Type
      << ",  Value=" << std::setw(10) << hexPrint(static_cast<uint32_t>(Value), 4) << ",  Name= " << Name
      << s_type_name(Type) << "\n\n";
}

// Writes one debug message.
void DebugMsg::print(std::ostream &out) const {
  // Type is a char and is written as a character, not as a number, unlike the type of a symbol.
  out << "DebugMsg: "
      << "   Address=" << std::setw(10) << hexPrint(static_cast<uint32_t>(Address), 4)
      << ",  Type=" << std::setw(3) << Type << ",  MsgLen=" << std::setw(3) << int(MsgLen) << ",  Msg= " << Msg
      << '\n';
}

// Writes a local group with its members between two marker lines.
void LocalGroup::print(std::ostream &out) const {
  out << "LocalGroup----{\n";
  out << "   StartAddr=" << std::setw(10) << hexPrint(static_cast<uint32_t>(StartAddr), 4)
      << ",  EndAddr=" << std::setw(10) << hexPrint(static_cast<uint32_t>(EndAddr), 4) << '\n';
  // Symbol::print ends with an empty line, so members stand apart without a separator here; an
  // empty group prints just its markers and addresses.
  for (const Symbol &member : Members)
    member.print(out);
  out << "}----LocalGroup\n\n";
}
