// Device database reader: reads one part's record from the text database
// 8bit_device.info beside the running program, keeps it as the process's
// current record and answers questions about it and its configuration
// registers.
//
// File layout: line 1 the version record, then the parts index (one line
// per part: name in upper case and the hexadecimal byte offset of its
// block), then the blocks: a part record followed by its configuration
// registers, each followed by its switches, each followed by its setting
// values. Fields are separated by runs of '<' and '>'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File name of the device database, looked for in the program's directory.
constexpr const char *READER_DATABASE_NAME = "8bit_device.info";

// One choice of a switch.
struct SettingValue {
  std::string name;
  std::string description;
  uint32_t value = 0;
};

// One named field of a configuration register.
struct SwitchInfo {
  std::string name;
  std::string description;
  uint32_t mask = 0;
  uint32_t noOfValues = 0;          // count stored in the database
  std::vector<SettingValue> values; // in file order
};

// One configuration register.
struct ConfigRegInfo {
  uint32_t address = 0;
  uint32_t setBits = 0;
  uint32_t defaultValue = 0;
  uint32_t noOfSwitches = 0;        // count stored in the database
  std::vector<SwitchInfo> switches; // in file order
};

// The record of one part.
struct PartInfo {
  uint32_t processorId = 0; // low 16 bits: the processor type code
  std::string name;         // the requested name in upper case
  std::string familyName;   // krmidx, krhigx, krbas, krenhx or krmexx
  uint32_t flags = 0;       // bit 2: extended mode supported
  uint32_t noOfPages = 0;
  uint32_t maxRom = 0;
  uint32_t noOfBanks = 0;
  uint32_t maxRam = 0;
  uint32_t eeMax = 0;
  uint32_t acs = 0;
  uint32_t reserved = 0;
  uint32_t noOfConfigs = 0;           // count stored in the database
  std::vector<ConfigRegInfo> configs; // in file order
};

// The current record: null before any read got as far as a part record.
// A record stays valid to the end of the process (or until delete_obj drops
// it), so texts handed out by the accessors survive a later read.
extern PartInfo *PartInfoPtr;

// Reads the named part (letter case ignored) from the database in the
// directory of the running program. `program_path` is the path the program
// was started under; the directory is taken from the running executable
// itself. Returns 0, or an error code 10 to 25 (see DisplayError). A
// database that cannot be opened prints "\nError: 8bit_device.info not
// found." and ends the process with status 1.
int ReadResource(const char *part_name, const char *program_path);
// The same on the database at `database_path`.
int ReadResourceFile(const char *part_name, const std::string &database_path);
// Path of the database beside the running program.
std::string reader_database_path();

// Fields of the current record; each requires a current record.
uint32_t GetProcessorid();
const char *GetProcessorName();
const char *GetFamilyName();
uint32_t GetFlag();
uint32_t GetNoOfPages();
uint32_t GetMaxRom();
uint32_t GetNoOfBanks();
uint32_t GetMaxRam();
uint32_t GetEEMax();
uint32_t GetAcs();
uint32_t GetNoOfConfigs();

// Configuration-register lookups on the current record. Names compare
// exactly. Scans stop at the stored counts and at the end of each list.
// "Last" means: within a register its first switch of the name, a later
// register replacing an earlier one; within a switch its first value of the
// name, a later switch replacing an earlier one.
int ValidateConfAddr(uint32_t address);            // 0 when a register has it, else 1
uint32_t FindSetBits(uint32_t address);            // of the first such register, else 0
uint32_t FindDefaultConfigValue(uint32_t address); // of the first such register, else 0
uint32_t FindNoOfDirs(uint32_t address);           // of the first such register, else 0
uint32_t FindConfigAddrN(uint32_t n);              // address of register n (from 1), else 0
// Name of switch n (from 1) of the first register with the address that
// has at least n switches; none when n is 0 or no register qualifies.
std::optional<std::string> FindDirNameN(uint32_t n, uint32_t address);
int ValidateDirective(const std::string &name); // 0 when a switch has the name, else 1
uint32_t FindConfAddr(const std::string &name); // last register holding the switch, else 0
std::optional<std::string> FindDirDesc(const std::string &name);
uint32_t FindDirMaskVal(const std::string &name);
uint32_t FindNoOfDirVals(const std::string &name);
// 0 when some switch of that name has a value of that name, else 1.
int ValidateDirectiveValue(const std::string &name, const std::string &value);
std::optional<std::string> FindDirOptDesc(const std::string &name, const std::string &value);
uint32_t FindDirOptVal(const std::string &name, const std::string &value);
// Name of value n (from 1) of the last switch of that name with at least n
// values; none when n is 0 or no switch qualifies.
std::optional<std::string> FindValNameN(uint32_t n, const std::string &name);
// 0 when the record's name is one of the generic family names KRENH, KRHIG,
// KRBAS, KRMID, KRMEXTN; 1 otherwise.
int FindIsGeneric();

// Names of all index lines in file order; none when line 1 is not the
// version record or line 2 not an index line. A database that cannot be
// opened ends the process like ReadResource.
std::optional<std::vector<std::string>> GetPartsList(const char *program_path);
std::optional<std::vector<std::string>> GetPartsListFile(const std::string &database_path);

// Writes the message of an error code as one line on the standard output;
// nothing for 0.
void DisplayError(int code);

// Drops and frees the current record; PartInfoPtr becomes null.
void delete_obj();
