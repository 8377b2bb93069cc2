// Construction, copying, packing and comparison of the COD records.
#include "converter/codrecords.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "converter/codbytes.h"

// Stops the program when a record is made from a name its field cannot hold.
static void s_require(bool holds, const char *condition) {
  // This is an ordinary function and not the assert macro, so the check also runs in builds with
  // NDEBUG. The condition text is only printed, never evaluated.
  if (!holds) {
    std::fprintf(stderr, "Assertion failed: %s, in Cod\n", condition);
    std::abort();
  }
}

// Copies a text into a counted field: at most `width` characters, the rest zero.
static void s_set_counted(uint8_t &length, char *field, std::size_t width, const std::string &text) {
  // A text of 70 characters for a 63-byte field gives n = 63. The field is then full and has no
  // closing zero, so readers must go by the length byte.
  std::size_t n = std::min(text.size(), width);
  // Clearing before the copy keeps bytes of an earlier, longer text out of the field.
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), n);
  // The length is one byte, so callers must pass a width of at most 255.
  length = static_cast<uint8_t>(n);
}

// The text of a counted field: its length byte, but never past the field.
static std::string s_counted(uint8_t length, const char *field, std::size_t width) {
  // A length byte read from a file can exceed its field: 200 for a 63-byte field yields 63
  // characters. The text is built by count, so it needs no closing zero.
  return std::string(field, std::min<std::size_t>(length, width));
}

// Compares two names byte by byte; a prefix sorts first.
static bool s_name_less(const std::string &a, const std::string &b) {
  // Comparing as unsigned char puts bytes above 0x7F after ASCII whether or not plain char is
  // signed. Equal names give false, as a strict ordering requires.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// ---- Directory

Directory::Directory() {
  // Clearing the object as raw memory works because its members are plain numbers and arrays; a
  // std::string or a virtual method added to the class would be destroyed by it.
  std::memset(static_cast<void *>(this), 0, sizeof *this);
  // This must follow the memset, which would reset it to 0.
  CodType = 1;
}

// Copies every field.
void Directory::init(const Directory &other) { *this = other; }

// sizeof yields the array's own width, so the cut follows the declaration if a field is resized.
void Directory::setSource(const std::string &text) { s_set_counted(SourceLen, Source, sizeof Source, text); }
void Directory::setVersion(const std::string &text) { s_set_counted(VersionLen, Version, sizeof Version, text); }
void Directory::setNotice(const std::string &text) { s_set_counted(NoticeLen, Notice, sizeof Notice, text); }
void Directory::setProcessor(const std::string &text) {
  s_set_counted(ProcessorLen, Processor, sizeof Processor, text);
}

// Stamps the date and time in the C locale, so the month is always English.
void Directory::stamp(const std::tm &when) {
  // If newlocale fails, Date and Time keep what they held before the call. The locale object is
  // handed to strftime_l alone, so the program's own locale stays unchanged.
  char buffer[80] = "";
  locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale != static_cast<locale_t>(0)) {
    // Two digits for the day, three letters for the month and two digits for the year make seven
    // characters, exactly the width of Date.
    strftime_l(buffer, sizeof buffer, "%d%b%y", &when, c_locale);
    s_set_counted(DateLen, Date, sizeof Date, buffer);
    char hhmm[80] = "";
    strftime_l(hhmm, sizeof hhmm, "%H%M", &when, c_locale);
    // The explicit base 10 matters for leading zeros: "0905" becomes 905 and is not taken as
    // octal.
    Time = static_cast<uint16_t>(std::strtoul(hhmm, nullptr, 10));
    freelocale(c_locale);
  }
}

// The accessors return copies limited by s_counted, so they stay within their fields even after
// unpack has stored an oversized length byte.
std::string Directory::source() const { return s_counted(SourceLen, Source, sizeof Source); }
std::string Directory::date() const { return s_counted(DateLen, Date, sizeof Date); }
std::string Directory::version() const { return s_counted(VersionLen, Version, sizeof Version); }
std::string Directory::compiler() const { return s_counted(CompilerLen, Compiler, sizeof Compiler); }
std::string Directory::notice() const { return s_counted(NoticeLen, Notice, sizeof Notice); }
std::string Directory::processor() const { return s_counted(ProcessorLen, Processor, sizeof Processor); }

// Packs the fields at their offsets; the unused 42nd spare byte is dropped.
void Directory::pack(unsigned char *b) const {
  // Fields are written one by one at fixed offsets because the compiler may pad the class:
  // HighAddr, for example, sits at the odd offset 439. A changed offset must be changed in unpack
  // too.
  std::memset(b, 0, COD_BLOCK_SIZE);
  for (int i = 0; i < INDEX_COUNT; ++i)
    codPut16(b + 2 * i, Index[i]);
  // The length byte and the whole text field are copied as they are, including any bytes past the
  // length, so a directory that was read packs back to the same bytes.
  b[256] = SourceLen;
  std::memcpy(b + 257, Source, sizeof Source);
  b[320] = DateLen;
  std::memcpy(b + 321, Date, sizeof Date);
  codPut16(b + 328, Time);
  b[330] = VersionLen;
  std::memcpy(b + 331, Version, sizeof Version);
  b[350] = CompilerLen;
  std::memcpy(b + 351, Compiler, sizeof Compiler);
  b[362] = NoticeLen;
  std::memcpy(b + 363, Notice, sizeof Notice);
  codPut16(b + 426, SymTab);
  codPut16(b + 428, SymEnd);
  codPut16(b + 430, NamTab);
  codPut16(b + 432, NamEnd);
  codPut16(b + 434, LineTab);
  codPut16(b + 436, LineEnd);
  b[438] = AddrSize;
  codPut16(b + 439, HighAddr);
  codPut16(b + 441, NextDir);
  codPut16(b + 443, MemMapOfs);
  codPut16(b + 445, MemMapEnd);
  codPut16(b + 447, LocalVars);
  codPut16(b + 449, LocalEnd);
  codPut16(b + 451, CodType);
  b[453] = ProcessorLen;
  std::memcpy(b + 454, Processor, sizeof Processor);
  codPut16(b + 462, LSymTab);
  codPut16(b + 464, LSymEnd);
  codPut16(b + 466, MessTab);
  codPut16(b + 468, MessEnd);
  b[470] = IsExtended;
  // Offset 471 leaves 512 - 471 = 41 bytes; copying sizeof Spare would write one byte past the
  // block.
  std::memcpy(b + 471, Spare, COD_BLOCK_SIZE - 471);
}

// Unpacks the fields from their offsets.
void Directory::unpack(const unsigned char *b) {
  // The block supplies 41 spare bytes, so this clearing is what gives the 42nd a defined value.
  std::memset(static_cast<void *>(this), 0, sizeof *this);
  for (int i = 0; i < INDEX_COUNT; ++i)
    Index[i] = codGet16(b + 2 * i);
  // Length bytes are taken over unchecked; the limit is applied when a text is read through its
  // accessor.
  SourceLen = b[256];
  std::memcpy(Source, b + 257, sizeof Source);
  DateLen = b[320];
  std::memcpy(Date, b + 321, sizeof Date);
  Time = codGet16(b + 328);
  VersionLen = b[330];
  std::memcpy(Version, b + 331, sizeof Version);
  CompilerLen = b[350];
  std::memcpy(Compiler, b + 351, sizeof Compiler);
  NoticeLen = b[362];
  std::memcpy(Notice, b + 363, sizeof Notice);
  SymTab = codGet16(b + 426);
  SymEnd = codGet16(b + 428);
  NamTab = codGet16(b + 430);
  NamEnd = codGet16(b + 432);
  LineTab = codGet16(b + 434);
  LineEnd = codGet16(b + 436);
  AddrSize = b[438];
  HighAddr = codGet16(b + 439);
  // A value of 0 ends the chain of directories that Cod::make follows.
  NextDir = codGet16(b + 441);
  MemMapOfs = codGet16(b + 443);
  MemMapEnd = codGet16(b + 445);
  LocalVars = codGet16(b + 447);
  LocalEnd = codGet16(b + 449);
  CodType = codGet16(b + 451);
  ProcessorLen = b[453];
  std::memcpy(Processor, b + 454, sizeof Processor);
  LSymTab = codGet16(b + 462);
  LSymEnd = codGet16(b + 464);
  MessTab = codGet16(b + 466);
  MessEnd = codGet16(b + 468);
  IsExtended = b[470];
  std::memcpy(Spare, b + 471, COD_BLOCK_SIZE - 471);
}

// ---- Block

Block::Block() { clear(); }

// Copies the bytes of another block.
void Block::init(const Block &other) { *this = other; }
void Block::clear() { std::memset(Bytes, 0, sizeof Bytes); }
// Blocks are equal only when all 512 bytes agree, unlike symbols, which compare by name.
bool Block::operator==(const Block &other) const { return std::memcmp(Bytes, other.Bytes, sizeof Bytes) == 0; }

// ---- Symbol

Symbol::Symbol() : NameLen(0), Name{}, SymbolType(0), SymbolValue(0) {}

Symbol::Symbol(const std::string &name, uint8_t type, int16_t value) : Symbol() {
  // Exactly 12 characters pass and fill the field; 13 stop the program instead of being cut as the
  // directory texts are.
  s_require(name.size() <= MAX_LENGTH, "len <= MAX_LENGTH");
  s_set_counted(NameLen, Name, sizeof Name, name);
  SymbolType = type;
  SymbolValue = value;
}

Symbol &Symbol::operator=(const Symbol &other) {
  // The test is needed: init clears Name before copying from the other symbol, so assigning a
  // symbol to itself would wipe its name.
  if (this != &other)
    init(other);
  return *this;
}

// Copies the length byte and only the name characters it covers.
void Symbol::init(const Symbol &other) {
  // The copy constructor relies on init alone to set the fields, so a new field must be copied
  // here as well.
  NameLen = other.NameLen;
  std::memset(Name, 0, sizeof Name);
  std::memcpy(Name, other.Name, std::min<std::size_t>(other.NameLen, sizeof Name));
  SymbolType = other.SymbolType;
  SymbolValue = other.SymbolValue;
}

std::string Symbol::name() const { return s_counted(NameLen, Name, sizeof Name); }

// Packs the 16-byte record.
void Symbol::pack(unsigned char *out) const {
  // Byte 0 is the length, 1 to 12 the name, 13 the type and 14 to 15 the value. Name bytes past
  // the length go out as zero whatever the array holds.
  out[0] = NameLen;
  std::memset(out + 1, 0, sizeof Name);
  std::memcpy(out + 1, Name, std::min<std::size_t>(NameLen, sizeof Name));
  out[13] = SymbolType;
  codPut16(out + 14, static_cast<uint16_t>(SymbolValue));
}

// Unpacks a 16-byte record.
void Symbol::unpack(const unsigned char *in) {
  NameLen = in[0];
  std::memset(Name, 0, sizeof Name);
  // An oversized length byte stays in NameLen, but no more than 12 characters are copied, so the
  // type byte at 13 never ends up in the name.
  std::memcpy(Name, in + 1, std::min<std::size_t>(NameLen, sizeof Name));
  SymbolType = in[13];
  // The cast back to int16_t restores the sign that pack wrote as plain bits: 0xFFFF becomes -1.
  SymbolValue = static_cast<int16_t>(codGet16(in + 14));
}

// Equality and order both look at the name alone; symbols with different types or values still
// count as equal.
bool Symbol::operator==(const Symbol &other) const { return name() == other.name(); }
bool Symbol::operator<(const Symbol &other) const { return s_name_less(name(), other.name()); }

// ---- SourceName

SourceName::SourceName() : FileNameLen(0), FileName{} {}

// Names of 256 to 299 characters keep their first 255: the length is one byte.
SourceName::SourceName(const std::string &name) : SourceName() {
  // 299 characters pass and 300 stop the program.
  s_require(name.size() < MAX_LENGTH, "len < MAX_LENGTH");
  // The width is 255 and not sizeof FileName, because a length of 256 would wrap to 0 in the
  // one-byte field. The rest of the array is already zero from the default constructor.
  s_set_counted(FileNameLen, FileName, 255, name);
}

SourceName &SourceName::operator=(const SourceName &other) {
  // As with Symbol, init clears the name first, so self-assignment must not reach it.
  if (this != &other)
    init(other);
  return *this;
}

void SourceName::init(const SourceName &other) {
  FileNameLen = other.FileNameLen;
  std::memset(FileName, 0, sizeof FileName);
  std::memcpy(FileName, other.FileName, std::min<std::size_t>(other.FileNameLen, sizeof FileName));
}

std::string SourceName::name() const { return s_counted(FileNameLen, FileName, sizeof FileName); }

void SourceName::pack(unsigned char *out) const {
  // This writes all 301 bytes of SIZE, zeros included, so the output must have room for them
  // however short the name is.
  out[0] = FileNameLen;
  std::memset(out + 1, 0, sizeof FileName);
  std::memcpy(out + 1, FileName, std::min<std::size_t>(FileNameLen, sizeof FileName));
}

void SourceName::unpack(const unsigned char *in) {
  FileNameLen = in[0];
  std::memset(FileName, 0, sizeof FileName);
  std::memcpy(FileName, in + 1, std::min<std::size_t>(FileNameLen, sizeof FileName));
}

bool SourceName::operator==(const SourceName &other) const { return name() == other.name(); }
bool SourceName::operator<(const SourceName &other) const { return s_name_less(name(), other.name()); }

// ---- LineInfo

LineInfo::LineInfo() : FileNum(0), Flags(0), Line(0), CodeAddress(0) {}

LineInfo::LineInfo(int8_t fileNum, uint8_t flags, int16_t line, int16_t codeAddress)
    : FileNum(fileNum), Flags(flags), Line(line), CodeAddress(codeAddress) {}

// Copies every field.
void LineInfo::init(const LineInfo &other) { *this = other; }

void LineInfo::pack(unsigned char *out) const {
  // The casts keep the bits: file number byte 200 is held as -56 and goes out as 200 again.
  out[0] = static_cast<unsigned char>(FileNum);
  out[1] = Flags;
  codPut16(out + 2, static_cast<uint16_t>(Line));
  codPut16(out + 4, static_cast<uint16_t>(CodeAddress));
}

void LineInfo::unpack(const unsigned char *in) {
  FileNum = static_cast<int8_t>(in[0]);
  Flags = in[1];
  Line = static_cast<int16_t>(codGet16(in + 2));
  CodeAddress = static_cast<int16_t>(codGet16(in + 4));
}

// Flags and CodeAddress are ignored, so two records for one source line with different code
// addresses are equal.
bool LineInfo::operator==(const LineInfo &other) const { return FileNum == other.FileNum && Line == other.Line; }
bool LineInfo::operator<(const LineInfo &other) const {
  // The file number decides first, and the line counts only within the same file.
  return FileNum != other.FileNum ? FileNum < other.FileNum : Line < other.Line;
}

// ---- MemoryMap

MemoryMap::MemoryMap() : Start(0), Last(0) {}
MemoryMap::MemoryMap(int16_t start, int16_t last) : Start(start), Last(last) {}

// Copies every field.
void MemoryMap::init(const MemoryMap &other) { *this = other; }

void MemoryMap::pack(unsigned char *out) const {
  codPut16(out, static_cast<uint16_t>(Start));
  codPut16(out + 2, static_cast<uint16_t>(Last));
}

void MemoryMap::unpack(const unsigned char *in) {
  // An address such as 0x9000 is held as -28672; pack and print cast it back to unsigned.
  Start = static_cast<int16_t>(codGet16(in));
  Last = static_cast<int16_t>(codGet16(in + 2));
}

// Start alone identifies a record; Last takes no part in equality or order.
bool MemoryMap::operator==(const MemoryMap &other) const { return Start == other.Start; }
bool MemoryMap::operator<(const MemoryMap &other) const { return Start < other.Start; }

// ---- LocalGroup

LocalGroup::LocalGroup() : StartAddr(0), EndAddr(0) {}

// cContinued stays false from its initializer, so a group built here counts as a new one and not
// as a continuation.
LocalGroup::LocalGroup(int32_t startAddr, int32_t endAddr, const std::list<Symbol> &members)
    : StartAddr(startAddr), EndAddr(endAddr), Members(members) {}

LocalGroup &LocalGroup::operator=(const LocalGroup &other) {
  if (this != &other)
    init(other);
  return *this;
}

void LocalGroup::init(const LocalGroup &other) {
  StartAddr = other.StartAddr;
  EndAddr = other.EndAddr;
  Members = other.Members;
  // The flag must travel with the copy, since Cod's hook uses it to decide whether members join
  // the group before.
  cContinued = other.cContinued;
}

// Groups compare by start address only, whatever their end or members.
bool LocalGroup::operator==(const LocalGroup &other) const { return StartAddr == other.StartAddr; }
bool LocalGroup::operator<(const LocalGroup &other) const { return StartAddr < other.StartAddr; }

// ---- LongSymbol

LongSymbol::LongSymbol() : NameLen(0), Type(0), Value(0) {}

LongSymbol::LongSymbol(const std::string &name, uint16_t type, int32_t value)
    : NameLen(0), Name(name.substr(0, MAX_LENGTH)), Type(type), Value(value) {
  // NameLen is declared before Name and so is initialized first; its real value can be set only
  // here, after the cut. A name of 300 characters gives 255.
  NameLen = static_cast<uint8_t>(Name.size());
}

LongSymbol &LongSymbol::operator=(const LongSymbol &other) {
  if (this != &other)
    init(other);
  return *this;
}

// The copy constructor depends on this as well, so every field has to be listed.
void LongSymbol::init(const LongSymbol &other) {
  NameLen = other.NameLen;
  Name = other.Name;
  Type = other.Type;
  Value = other.Value;
}

// Name is public and may have grown since construction, so the cut is repeated whenever the record
// is measured or packed.
std::string LongSymbol::storedName() const { return Name.substr(0, MAX_LENGTH); }

// The length byte always counts the characters packed, so a reader finds the
// next record where it is.
int LongSymbol::packedSize() const { return static_cast<int>(storedName().size()) + 7; }

void LongSymbol::pack(unsigned char *out) const {
  std::string name = storedName();
  // The length comes from the stored name and not from NameLen, which may be out of step. For
  // "main" the name takes bytes 1 to 4, the type 5 to 6 and the value 7 to 10: 11 bytes, as
  // packedSize says.
  out[0] = static_cast<unsigned char>(name.size());
  std::memcpy(out + 1, name.data(), name.size());
  codPut16(out + 1 + name.size(), Type);
  codPut32BigEndian(out + 3 + name.size(), static_cast<uint32_t>(Value));
}

// The full Name is compared, not the 255 characters that are packed.
bool LongSymbol::operator==(const LongSymbol &other) const { return Name == other.Name; }
bool LongSymbol::operator<(const LongSymbol &other) const { return s_name_less(Name, other.Name); }

// ---- DebugMsg

DebugMsg::DebugMsg() : Address(0), Type(0), MsgLen(0) {}

// MsgLen keeps the number passed in, and the text is cut on its own; pack does not use MsgLen.
DebugMsg::DebugMsg(int32_t address, char type, uint8_t msgLen, const std::string &msg)
    : Address(address), Type(type), MsgLen(msgLen), Msg(msg.substr(0, MAX_LENGTH)) {}

DebugMsg &DebugMsg::operator=(const DebugMsg &other) {
  if (this != &other)
    init(other);
  return *this;
}

void DebugMsg::init(const DebugMsg &other) {
  Address = other.Address;
  Type = other.Type;
  MsgLen = other.MsgLen;
  Msg = other.Msg;
}

std::string DebugMsg::storedMsg() const { return Msg.substr(0, MAX_LENGTH); }

// The fixed part is four address bytes, one type byte and one length byte, so a message of 4
// characters takes 10. The output of pack needs this much room.
int DebugMsg::packedSize() const { return static_cast<int>(storedMsg().size()) + 6; }

void DebugMsg::pack(unsigned char *out) const {
  std::string msg = storedMsg();
  codPut32BigEndian(out, static_cast<uint32_t>(Address));
  out[4] = static_cast<unsigned char>(Type);
  // The length byte is taken from the text actually packed, so it matches the bytes that follow.
  out[5] = static_cast<unsigned char>(msg.size());
  std::memcpy(out + 6, msg.data(), msg.size());
}

// Equality needs the same address and the same text, while the order below uses the address alone:
// two different messages at one address are neither equal nor ordered.
bool DebugMsg::operator==(const DebugMsg &other) const { return Address == other.Address && Msg == other.Msg; }
bool DebugMsg::operator<(const DebugMsg &other) const { return Address < other.Address; }
