// Device database reader: accessors of the current record and the lookups
// over its configuration registers, switches and setting values.
#include "device/reader.h"

#include "device/mg_assert.h"

#include <algorithm>

// The current record; reading it without one is an internal error.
static const PartInfo &s_current() {
  MG_ASSERT(PartInfoPtr != nullptr);
  return *PartInfoPtr;
}

// Number of registers to scan: the stored count, bounded by the list.
static size_t s_config_count(const PartInfo &p) { return std::min<size_t>(p.noOfConfigs, p.configs.size()); }

// Number of switches to scan in a register.
static size_t s_switch_count(const ConfigRegInfo &r) {
  return std::min<size_t>(r.noOfSwitches, r.switches.size());
}

// Number of values to scan in a switch.
static size_t s_value_count(const SwitchInfo &s) { return std::min<size_t>(s.noOfValues, s.values.size()); }

// First register with the address, or null.
static const ConfigRegInfo *s_first_register(uint32_t address) {
  const PartInfo &p = s_current();
  for (size_t i = 0; i < s_config_count(p); ++i)
    if (p.configs[i].address == address)
      return &p.configs[i];
  return nullptr;
}

// First switch of the name within one register, or null.
static const SwitchInfo *s_switch_in(const ConfigRegInfo &reg, const std::string &name) {
  for (size_t i = 0; i < s_switch_count(reg); ++i)
    if (reg.switches[i].name == name)
      return &reg.switches[i];
  return nullptr;
}

// First value of the name within one switch, or null.
static const SettingValue *s_value_in(const SwitchInfo &sw, const std::string &name) {
  for (size_t i = 0; i < s_value_count(sw); ++i)
    if (sw.values[i].name == name)
      return &sw.values[i];
  return nullptr;
}

// The last switch of the name (a later register replacing an earlier one),
// with its register; null when none.
static const SwitchInfo *s_last_switch(const std::string &name, const ConfigRegInfo **reg_out = nullptr) {
  const PartInfo &p = s_current();
  const SwitchInfo *found = nullptr;
  for (size_t i = 0; i < s_config_count(p); ++i) {
    if (const SwitchInfo *sw = s_switch_in(p.configs[i], name)) {
      found = sw;
      if (reg_out != nullptr)
        *reg_out = &p.configs[i];
    }
  }
  return found;
}

// The last value of the name among all switches of the switch name (every
// switch of that name in every register); null when none.
static const SettingValue *s_last_value(const std::string &name, const std::string &value) {
  const PartInfo &p = s_current();
  const SettingValue *found = nullptr;
  for (size_t i = 0; i < s_config_count(p); ++i) {
    const ConfigRegInfo &reg = p.configs[i];
    for (size_t j = 0; j < s_switch_count(reg); ++j)
      if (reg.switches[j].name == name)
        if (const SettingValue *v = s_value_in(reg.switches[j], value))
          found = v;
  }
  return found;
}

// Processor id of the current record.
uint32_t GetProcessorid() { return s_current().processorId; }
// Name of the current record (the requested name in upper case).
const char *GetProcessorName() { return s_current().name.c_str(); }
// Family name of the current record.
const char *GetFamilyName() { return s_current().familyName.c_str(); }
// Flags of the current record.
uint32_t GetFlag() { return s_current().flags; }
// Number of program pages of the current record.
uint32_t GetNoOfPages() { return s_current().noOfPages; }
// Program-memory value of the current record.
uint32_t GetMaxRom() { return s_current().maxRom; }
// Number of data banks of the current record.
uint32_t GetNoOfBanks() { return s_current().noOfBanks; }
// Data-memory value of the current record.
uint32_t GetMaxRam() { return s_current().maxRam; }
// EEPROM value of the current record.
uint32_t GetEEMax() { return s_current().eeMax; }
// Access-bank value of the current record.
uint32_t GetAcs() { return s_current().acs; }
// Number of configuration registers stored in the current record.
uint32_t GetNoOfConfigs() { return s_current().noOfConfigs; }

// 0 when a register has the address, else 1.
int ValidateConfAddr(uint32_t address) { return s_first_register(address) != nullptr ? 0 : 1; }

// Set-bits mask of the first register with the address, else 0.
uint32_t FindSetBits(uint32_t address) {
  const ConfigRegInfo *reg = s_first_register(address);
  return reg != nullptr ? reg->setBits : 0;
}

// Default value of the first register with the address, else 0.
uint32_t FindDefaultConfigValue(uint32_t address) {
  const ConfigRegInfo *reg = s_first_register(address);
  return reg != nullptr ? reg->defaultValue : 0;
}

// Number of switches of the first register with the address, else 0.
uint32_t FindNoOfDirs(uint32_t address) {
  const ConfigRegInfo *reg = s_first_register(address);
  return reg != nullptr ? reg->noOfSwitches : 0;
}

// Address of register n, counting from 1, else 0.
uint32_t FindConfigAddrN(uint32_t n) {
  const PartInfo &p = s_current();
  if (n < 1 || n > s_config_count(p))
    return 0;
  return p.configs[n - 1].address;
}

// Name of switch n of the first register with the address that has n.
std::optional<std::string> FindDirNameN(uint32_t n, uint32_t address) {
  const PartInfo &p = s_current();
  if (n == 0)
    return std::nullopt;
  for (size_t i = 0; i < s_config_count(p); ++i) {
    const ConfigRegInfo &reg = p.configs[i];
    if (reg.address == address && s_switch_count(reg) >= n)
      return reg.switches[n - 1].name;
  }
  return std::nullopt;
}

// 0 when a switch has the name, else 1.
int ValidateDirective(const std::string &name) { return s_last_switch(name) != nullptr ? 0 : 1; }

// Address of the last register holding a switch of the name, else 0.
uint32_t FindConfAddr(const std::string &name) {
  const ConfigRegInfo *reg = nullptr;
  return s_last_switch(name, &reg) != nullptr ? reg->address : 0;
}

// Description of the last switch of the name.
std::optional<std::string> FindDirDesc(const std::string &name) {
  const SwitchInfo *sw = s_last_switch(name);
  if (sw == nullptr)
    return std::nullopt;
  return sw->description;
}

// Mask of the last switch of the name, else 0.
uint32_t FindDirMaskVal(const std::string &name) {
  const SwitchInfo *sw = s_last_switch(name);
  return sw != nullptr ? sw->mask : 0;
}

// Number of values of the last switch of the name, else 0.
uint32_t FindNoOfDirVals(const std::string &name) {
  const SwitchInfo *sw = s_last_switch(name);
  return sw != nullptr ? sw->noOfValues : 0;
}

// 0 when a switch of the name has a value of that name, else 1.
int ValidateDirectiveValue(const std::string &name, const std::string &value) {
  return s_last_value(name, value) != nullptr ? 0 : 1;
}

// Description of the last matching value.
std::optional<std::string> FindDirOptDesc(const std::string &name, const std::string &value) {
  const SettingValue *v = s_last_value(name, value);
  if (v == nullptr)
    return std::nullopt;
  return v->description;
}

// Value of the last matching value, else 0.
uint32_t FindDirOptVal(const std::string &name, const std::string &value) {
  const SettingValue *v = s_last_value(name, value);
  return v != nullptr ? v->value : 0;
}

// Name of value n of the last switch of the name that has n values.
std::optional<std::string> FindValNameN(uint32_t n, const std::string &name) {
  const PartInfo &p = s_current();
  if (n == 0)
    return std::nullopt;
  const SwitchInfo *found = nullptr;
  for (size_t i = 0; i < s_config_count(p); ++i) {
    const SwitchInfo *sw = s_switch_in(p.configs[i], name);
    if (sw != nullptr && s_value_count(*sw) >= n)
      found = sw;
  }
  if (found == nullptr)
    return std::nullopt;
  return found->values[n - 1].name;
}

// 0 for a record named after a family (the generic target), else 1.
int FindIsGeneric() {
  static const char *const generic[] = {"KRENH", "KRHIG", "KRBAS", "KRMID", "KRMEXTN"};
  const std::string &name = s_current().name;
  for (const char *g : generic)
    if (name == g)
      return 0;
  return 1;
}
