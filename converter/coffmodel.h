// The converter's in-memory COFF file: every header, each section's raw
// data, relocations and line numbers keyed by section name, every symbol
// entry with the kind of each auxiliary entry, and the string table. The
// records are the coff library's; the model reads both the current layout
// and the old one (no optional header, short line and relocation entries,
// file names inside the .file entries) and keeps only current records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "converter/data.h"

class Coff {
public:
  // Kind of a section, from the first kind bit of its flags.
  enum ScnType { NONE = 0, CODE = 1, DATA = 2, BSS = 3, ROMDATA = 4, ACTREC = 5 };

  // Reads a COFF file; null after reporting why. The caller owns the model.
  static Coff *make(const std::string &name);
  // Reads the COFF image that begins at byte `start` of an open file; every
  // file offset in it counts from `start`. The file stays open.
  static Coff *make(std::FILE *file, int start, const std::string &name);

  // A record's name, from the string table when it lives there; a missing
  // string is a fatal error.
  static std::string getName(const syment &symbol, const std::map<int, std::string> &strings);
  static std::string getName(const scnhdr &header, const std::map<int, std::string> &strings);
  static std::string getName(const aux_file &file, const std::map<int, std::string> &strings);
  // Stores a name: in place up to 8 characters, else as the offset of an
  // equal string of the table (fatal when there is none).
  static void setName(syment &symbol, const std::map<int, std::string> &strings, const std::string &name);
  static void setName(scnhdr &header, const std::map<int, std::string> &strings, const std::string &name);

  static ScnType getScnType(const scnhdr &header);
  // True when the name lives in the string table.
  static bool needsString(const scnhdr &header);
  static bool needsString(const syment &symbol);
  static bool isAbs(const scnhdr &header);
  static bool isShared(const scnhdr &header);
  static bool isOverlay(const scnhdr &header);
  static bool isAccess(const scnhdr &header);
  // Replaces the flags by the attribute bits and the kind's bit (the overlay
  // bit cannot be set this way).
  static void setScnFlags(scnhdr &header, ScnType type, bool abs, bool shared, bool access);
  // An external symbol defined in a section, or only referred to.
  static bool isExtDefinition(const syment &symbol);
  static bool isExtReference(const syment &symbol);

  Coff();
  Coff(const Coff &other);
  Coff &operator=(const Coff &other);
  ~Coff();
  // Makes this model a deep copy of another.
  void init(const Coff &other);

  // Writes a readable dump of the whole model.
  void print(std::ostream &os) const;
  // Checks the model's cross references; reports each problem and answers
  // true when there was none.
  bool verify();
  // Removes the section of that name; nothing is renumbered.
  void eraseSection(const std::string &name);
  // Length in bytes of the file the model gives once laid out.
  uint32_t size() const;
  // Lays the file out: counts, file pointers, time stamp, function line pointers.
  void preWrite();
  // Points each function's aux_fcn at its line entries (needs preWrite's pointers).
  void fixupAuxFcns();
  // Writes the laid-out model from byte `start` of an open file; false after
  // the first reported failure. The file is neither flushed nor closed.
  bool write(std::FILE *file, int start);
  // Creates the file cFileName and writes the model into it.
  bool write();

  std::string cFileName;
  filehdr cFileHdr;
  opthdr cOptHdr;                                           // not read in the old layout
  std::map<int, std::string> cScnNum;                       // section number (from 1) to name
  std::map<std::string, scnhdr> cScnHdr;                    // header by section name
  std::map<std::string, Data> cScnData;                     // raw data by section name
  std::map<std::string, std::vector<reloc>> cReloc;         // relocations in file order
  std::map<std::string, std::vector<coff_lineno>> cLineNum; // line entries in file order
  std::vector<syment> cSymbol;                              // every entry; the position is its index
  std::vector<int> cAuxType;                                // 0 for a primary entry, else its AuxType
  std::map<int, std::string> cStringTable;                  // strings by offset (the first at 4)
};

// Code of an auxiliary entry's kind (the coff library's numbering):
// 0 none, 1 aux_file, 2 aux_scn, 3 aux_tag, 4 aux_eos, 5 aux_fcn, 6 aux_arr,
// 7 aux_eobf, 8 aux_bobf, 9 aux_var, 10 aux_fcn_calls, 11 aux_field.
using AuxType = coff_aux_kind;

bool isAry(const syment &symbol);
bool isFcn(const syment &symbol);
bool isTag(const syment &symbol);
bool isField(const syment &symbol);
bool isVar(const syment &symbol);
// A section symbol: class 109, or a static whose in-place name begins with '.'.
bool isScn(const syment &symbol);
bool isRelocatable(const syment &symbol);
bool hasRelocation(const filehdr &header);
bool isExecutable(const filehdr &header);
bool hasLineNumbers(const filehdr &header);
bool hasLocalSymbols(const filehdr &header);
// True when l_fcnndx holds the function's symbol index.
bool hasFcnIndex(const coff_lineno &line);
bool isTextScn(const scnhdr &header);
bool isDataScn(const scnhdr &header);
bool isBssScn(const scnhdr &header);
bool isRomDataScn(const scnhdr &header);
bool isActRecScn(const scnhdr &header);
// Kind of the first auxiliary entry after a primary entry.
AuxType hasAux(const syment &symbol);

// Relocations order by address and are equal when address, symbol and type
// are; line entries order by line and are equal when file, line and
// address are.
// One-record dumps (the texts of the coff library's printers).
void print(const filehdr &record, std::ostream &os);
void print(const opthdr &record, std::ostream &os);
void print(const scnhdr &record, std::ostream &os);
void print(const syment &record, std::ostream &os);
void print(const reloc &record, std::ostream &os);
void print(const coff_lineno &record, std::ostream &os);
void print(const gnu_lineno &record, std::ostream &os);
void print(const aux_file &record, std::ostream &os);
void print(const aux_scn &record, std::ostream &os);
void print(const aux_tag &record, std::ostream &os);
void print(const aux_eos &record, std::ostream &os);
void print(const aux_fcn &record, std::ostream &os);
void print(const aux_arr &record, std::ostream &os);
void print(const aux_eobf &record, std::ostream &os);
void print(const aux_bobf &record, std::ostream &os);
void print(const aux_var &record, std::ostream &os);
void print(const aux_field &record, std::ostream &os);
void print(const aux_fcn_calls &record, std::ostream &os);

bool operator<(const reloc &a, const reloc &b);
bool operator==(const reloc &a, const reloc &b);
bool operator<(const coff_lineno &a, const coff_lineno &b);
bool operator==(const coff_lineno &a, const coff_lineno &b);
