// The records of a COD debug file: the directory block, code blocks and the
// records of its tables, each packed to and unpacked from its exact bytes.
#pragma once

#include <cstdint>
#include <ctime>
#include <list>
#include <ostream>
#include <string>

// Size of every block of a COD file.
constexpr int COD_BLOCK_SIZE = 512;

// Symbol types of the short and long symbol tables.
enum class SymbolTypes : uint8_t {
  a_reg,
  x_reg,
  c_short,
  c_long,
  c_ushort,
  c_ulong,
  c_pointer,
  c_upointer,
  table,
  m_byte,
  m_boolean,
  m_index,
  byte_array,
  u_byte_array,
  word_array,
  u_word_array,
  func_void_none,
  func_void_byte,
  func_void_twobyte,
  func_void_long,
  func_void_undef,
  func_int_none,
  func_int_byte,
  func_int_twobyte,
  func_int_long,
  func_int_undef,
  func_long_none,
  func_long_byte,
  func_long_twobyte,
  func_long_long,
  func_long_undef,
  pfun_void_none,
  pfun_void_byte,
  pfun_void_twobyte,
  pfun_void_long,
  pfun_void_undef,
  pfun_int_none,
  pfun_int_byte,
  pfun_int_twobyte,
  pfun_int_long,
  pfun_int_undef,
  pfun_long_none,
  pfun_long_byte,
  pfun_long_twobyte,
  pfun_long_long,
  pfun_long_undef,
  address,
  constant,
  bad_und,
  br_und,
  upper_und,
  byte_und,
  add_und,
  m_keyword,
  add_mi_und,
  c_vector,
  port_w,
  port_r,
  port_rw,
  port_rmw,
  endif,
  exundef,
  macro_s,
  macro_a,
  macro_c,
  c_keyword,
  c_void,
  c_enum,
  c_typedef1,
  c_utypedef1,
  c_typedef2,
  c_utypedef2,
  cp_typedef1,
  cp_utypedef1,
  cp_typedef2,
  cp_utypedef2,
  c_struct,
  i_struct,
  l_const,
  s_short,
  s_ushort,
  s_long,
  s_ulong,
  sa_short,
  sa_ushort,
  sa_long,
  sa_ulong,
  sp_short,
  sp_ushort,
  sp_long,
  sp_ulong,
  FixedPointer,
  PointerFunction,
  cc_reg,
  PtrF_void_none,
  PtrF_void_byte,
  PtrF_void_twobyte,
  PtrF_void_long,
  PtrF_void_undef,
  PtrF_int_none,
  PtrF_int_byte,
  PtrF_int_twobyte,
  PtrF_int_long,
  PtrF_int_undef,
  PtrF_long_none,
  PtrF_long_byte,
  PtrF_long_twobyte,
  PtrF_long_long,
  PtrF_long_undef,
  PfAR_void_none,
  PfAR_void_byte,
  PfAR_void_twobyte,
  PfAR_void_long,
  PfAR_void_undef,
  PfAR_int_none,
  PfAR_int_byte,
  PfAR_int_twobyte,
  PfAR_int_long,
  PfAR_int_undef,
  PfAR_long_none,
  PfAR_long_byte,
  PfAR_long_twobyte,
  PfAR_long_long,
  PfAR_long_undef,
  FWDlit,
  PFunc,
  mgoto,
  mcgoto,
  mcgoto2,
  mcgoto3,
  mcgoto4,
  xferjmpa,
  xferjmpb,
  xfersubr,
  mcall,
  mc_call,
  res_word,
  local,
  unknown,
  varlabel,
  c_extern,
  global,
  segment,
  Bankaddr,
  bit_0,
  bit_1,
  bit_2,
  bit_3,
  bit_4,
  bit_5,
  bit_6,
  bit_7,
};

// Number of symbol types and their names, indexed by type.
constexpr int SYMBOL_TYPE_COUNT = 152;
extern const char *const SymbolNames[SYMBOL_TYPE_COUNT];

// A directory block: the code-block index of one 64 KB window of program
// memory and, in directory 0, the file's texts and table ranges.
class Directory {
public:
  static constexpr int INDEX_COUNT = 128;

  uint16_t Index[INDEX_COUNT];
  uint8_t SourceLen;
  char Source[63];
  uint8_t DateLen;
  char Date[7];
  uint16_t Time;
  uint8_t VersionLen;
  char Version[19];
  uint8_t CompilerLen;
  char Compiler[11];
  uint8_t NoticeLen;
  char Notice[63];
  uint16_t SymTab;
  uint16_t SymEnd;
  uint16_t NamTab;
  uint16_t NamEnd;
  uint16_t LineTab;
  uint16_t LineEnd;
  uint8_t AddrSize;
  uint16_t HighAddr;
  uint16_t NextDir;
  uint16_t MemMapOfs;
  uint16_t MemMapEnd;
  uint16_t LocalVars;
  uint16_t LocalEnd;
  uint16_t CodType;
  uint8_t ProcessorLen;
  char Processor[8];
  uint16_t LSymTab;
  uint16_t LSymEnd;
  uint16_t MessTab;
  uint16_t MessEnd;
  uint8_t IsExtended;
  // One byte more than the block keeps; the last one is never stored.
  uint8_t Spare[42];

  // Every field zero except CodType 1.
  Directory();
  Directory(const Directory &other) = default;
  Directory &operator=(const Directory &other) = default;
  // Copies every field of another directory.
  void init(const Directory &other);

  // Setters of the counted texts: the text cut to the field's width.
  void setSource(const std::string &text);
  void setVersion(const std::string &text);
  void setNotice(const std::string &text);
  void setProcessor(const std::string &text);
  // Stamps Date ("%d%b%y", English months) and Time (hours * 100 + minutes).
  void stamp(const std::tm &when);
  // The stored texts, as far as their length bytes and fields reach.
  std::string source() const;
  std::string date() const;
  std::string version() const;
  std::string compiler() const;
  std::string notice() const;
  std::string processor() const;

  // Packs the directory into its 512 bytes.
  void pack(unsigned char *block) const;
  // Unpacks a directory from 512 bytes.
  void unpack(const unsigned char *block);
  // Writes the non-zero Index entries and every other field, one a line.
  void print(std::ostream &out) const;
};

// 512 raw bytes: a code block, or one block of a table.
class Block {
public:
  unsigned char Bytes[COD_BLOCK_SIZE];

  // All zero.
  Block();
  Block(const Block &other) = default;
  Block &operator=(const Block &other) = default;
  // Copies the bytes of another block.
  void init(const Block &other);
  // Sets every byte to zero.
  void clear();
  // Writes the size line and a hex dump of the bytes.
  void print(std::ostream &out) const;
  bool operator==(const Block &other) const;
};

// A record of the short-symbol table (and a member of a local group).
class Symbol {
public:
  static constexpr int MAX_LENGTH = 12;
  static constexpr int SIZE = 16;

  uint8_t NameLen;
  char Name[MAX_LENGTH];
  uint8_t SymbolType;
  int16_t SymbolValue;

  Symbol();
  // A symbol of at most MAX_LENGTH characters.
  Symbol(const std::string &name, uint8_t type, int16_t value);
  Symbol(const Symbol &other) { init(other); }
  Symbol &operator=(const Symbol &other);
  // Copies the length byte, as many name characters as it gives (at most
  // the field's width) and the other fields.
  void init(const Symbol &other);
  // The name: the first NameLen characters, at most the field's width.
  std::string name() const;

  void pack(unsigned char *out) const;
  void unpack(const unsigned char *in);
  // Hands every used slot of a symbol block to the hook.
  static void maker(const Block &block, void (*hook)(void *, Symbol &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const Symbol &other) const;
  bool operator<(const Symbol &other) const;
};

// A record of the source-name table, one to a block.
class SourceName {
public:
  static constexpr int MAX_LENGTH = 300;
  static constexpr int SIZE = 301;

  uint8_t FileNameLen;
  char FileName[MAX_LENGTH];

  SourceName();
  // A name of fewer than MAX_LENGTH characters; a one-byte length holds at
  // most 255 of them, so a longer name is stored cut to 255.
  explicit SourceName(const std::string &name);
  SourceName(const SourceName &other) { init(other); }
  SourceName &operator=(const SourceName &other);
  void init(const SourceName &other);
  std::string name() const;

  void pack(unsigned char *out) const;
  void unpack(const unsigned char *in);
  static void maker(const Block &block, void (*hook)(void *, SourceName &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const SourceName &other) const;
  bool operator<(const SourceName &other) const;
};

// A record of a line table: one source line and one of its code addresses.
class LineInfo {
public:
  static constexpr int SIZE = 6;

  int8_t FileNum;
  uint8_t Flags;
  int16_t Line;
  int16_t CodeAddress;

  LineInfo();
  LineInfo(int8_t fileNum, uint8_t flags, int16_t line, int16_t codeAddress);
  LineInfo(const LineInfo &other) = default;
  LineInfo &operator=(const LineInfo &other) = default;
  void init(const LineInfo &other);

  void pack(unsigned char *out) const;
  void unpack(const unsigned char *in);
  static void maker(const Block &block, void (*hook)(void *, LineInfo &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const LineInfo &other) const;
  bool operator<(const LineInfo &other) const;
};

// A record of a memory map: a stretch of program memory that holds data.
class MemoryMap {
public:
  static constexpr int SIZE = 4;

  int16_t Start;
  int16_t Last;

  MemoryMap();
  MemoryMap(int16_t start, int16_t last);
  MemoryMap(const MemoryMap &other) = default;
  MemoryMap &operator=(const MemoryMap &other) = default;
  void init(const MemoryMap &other);

  void pack(unsigned char *out) const;
  void unpack(const unsigned char *in);
  static void maker(const Block &block, void (*hook)(void *, MemoryMap &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const MemoryMap &other) const;
  bool operator<(const MemoryMap &other) const;
};

// A group of local symbols with its address range.
class LocalGroup {
public:
  static constexpr int RECORD_SIZE = 16;

  int32_t StartAddr;
  int32_t EndAddr;
  std::list<Symbol> Members;

  LocalGroup();
  LocalGroup(int32_t startAddr, int32_t endAddr, const std::list<Symbol> &members);
  LocalGroup(const LocalGroup &other) { init(other); }
  LocalGroup &operator=(const LocalGroup &other);
  void init(const LocalGroup &other);
  // True for members read at the head of a block, before any header: they
  // continue the group of the block before.
  bool continued() const { return cContinued; }

  // Hands the groups of a local-group block to the hook, the last one when
  // the block's records end.
  static void maker(const Block &block, void (*hook)(void *, LocalGroup &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const LocalGroup &other) const;
  bool operator<(const LocalGroup &other) const;

private:
  bool cContinued = false;
};

// A record of the long-symbol table: the full name and value.
class LongSymbol {
public:
  // A one-byte length holds at most this many name characters.
  static constexpr int MAX_LENGTH = 255;

  uint8_t NameLen;
  std::string Name;
  uint16_t Type;
  int32_t Value;

  LongSymbol();
  // A symbol whose name is stored cut to MAX_LENGTH characters.
  LongSymbol(const std::string &name, uint16_t type, int32_t value);
  LongSymbol(const LongSymbol &other) { init(other); }
  LongSymbol &operator=(const LongSymbol &other);
  void init(const LongSymbol &other);
  // Bytes of the packed record: the name as stored, length, type and value.
  int packedSize() const;
  // Packs the record; `out` holds at least packedSize() bytes.
  void pack(unsigned char *out) const;

  static void maker(const Block &block, void (*hook)(void *, LongSymbol &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const LongSymbol &other) const;
  bool operator<(const LongSymbol &other) const;

private:
  // The name as packed: at most MAX_LENGTH characters.
  std::string storedName() const;
};

// A record of the debug-message table.
class DebugMsg {
public:
  static constexpr int MAX_LENGTH = 255;

  int32_t Address;
  char Type;
  uint8_t MsgLen;
  std::string Msg;

  DebugMsg();
  DebugMsg(int32_t address, char type, uint8_t msgLen, const std::string &msg);
  DebugMsg(const DebugMsg &other) { init(other); }
  DebugMsg &operator=(const DebugMsg &other);
  void init(const DebugMsg &other);
  int packedSize() const;
  void pack(unsigned char *out) const;

  static void maker(const Block &block, void (*hook)(void *, DebugMsg &), void *target);
  void print(std::ostream &out) const;
  bool operator==(const DebugMsg &other) const;
  bool operator<(const DebugMsg &other) const;

private:
  std::string storedMsg() const;
};
