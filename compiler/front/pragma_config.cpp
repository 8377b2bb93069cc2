// Configuration bits of the part being compiled for: selecting its table,
// listing its settings for --help-config, and turning the bytes that
// #pragma config touched into small absolute romdata sections.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/allocated.h"
#include "common/cerror.h"
#include "front/config_info.h"
#include "platform/platform.h"
#include "symbols/initializer.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "front/pragma_config.h"
#include "device/reader.h"
#include "symbols/symtbl.h"
#include "target/target.h"

config_byte *config_bytes = nullptr;
unsigned int number_of_config_bytes = 0;

// Selects the table of a part of the built-in table; a part without one
// selects none.
static void s_select_table(int part_id) {
  unsigned int count = 0;
  config_bytes = get_config_bytes(part_id, &count);
  number_of_config_bytes = config_bytes != nullptr ? count : 0;
}

// Selects the target's table.
void pragma_config_initialize(const tgt_part &target) { s_select_table(target.id); }

// Writes one setting: its description, then a line per value (at most
// `value_limit` of them, never past the list's end row), then an empty line.
// The table's texts are only ever arguments of the format.
static void s_print_setting(const config_setting *setting, uint32_t value_limit) {
  std::printf("  %s:\n", setting->description);
  const config_value *value = setting->values;
  for (uint32_t n = 0; n < value_limit && value->name != nullptr; ++n, ++value) {
    std::string choice = std::string(setting->name) + " = " + value->name;
    std::printf("    %-15s\t%s\n", choice.c_str(), value->description);
  }
  std::printf("\n");
}

// Number of rows of a list of settings before its end row.
static uint32_t s_setting_rows(const config_setting *settings) {
  uint32_t n = 0;
  while (settings[n].name != nullptr)
    ++n;
  return n;
}

// Number of rows of a list of values before its end row.
static uint32_t s_value_rows(const config_value *values) {
  uint32_t n = 0;
  while (values[n].name != nullptr)
    ++n;
  return n;
}

// Lists the settings of the part from the compiled-in table.
void pragma_config_help(int part_id) {
  // The driver asks for the listing before it selects the part's table for
  // the compilation, so the listing selects it itself.
  s_select_table(part_id);
  std::printf("Configuration settings available for processor %s\n", getDvsProcName(part_id));
  for (unsigned int i = 0; i < number_of_config_bytes; ++i)
    for (const config_setting *s = config_bytes[i].settings; s->name != nullptr; ++s)
      s_print_setting(s, s_value_rows(s->values));
  std::fflush(stdout);
}

// Lists the settings of the part with the device database's counts: the
// number of settings of a byte by its address, the number of values of a
// setting by its name; the rows still come from the compiled-in table.
void pragma_config_help_res(int part_id) {
  s_select_table(part_id);
  std::printf("Configuration settings available for processor %s\n", r_getDvsProcName());
  for (unsigned int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte &byte = config_bytes[i];
    uint32_t settings = FindNoOfDirs(byte.address);
    uint32_t rows = s_setting_rows(byte.settings);
    for (uint32_t k = 0; k < settings && k < rows; ++k) {
      const config_setting *s = &byte.settings[k];
      s_print_setting(s, FindNoOfDirVals(s->name));
    }
  }
  std::fflush(stdout);
}

// Posts 1226 at the declaration of `_configuration`: the message names the
// declaration's file and line, which are put back afterwards.
static void s_report_config_decl(const symbol_t *configuration) {
  pos_scope at(configuration->file, configuration->line);
  post_error(MSG_CONFIG_PRAGMA_AND_MACRO);
}

// Makes the section and the initialized symbol of one configuration byte.
static void s_emit_config_byte(const config_byte &byte, const std::string &object_file, uint32_t rom_range) {
  char address[16];
  std::snprintf(address, sizeof address, "%lx", static_cast<unsigned long>(byte.address));
  std::string name = std::string(".config_") + address + "_" + pathfile(object_file.c_str());
  sym_enter_section(SCN_ROMDATA, name.c_str(), 0, 0, 0, 1, byte.address);

  symbol_t *symbol = sym_config_symbol(rom_range);
  KR_ASSERT(symbol != nullptr);
  auto *init = allocated(static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t))));
  init->type = VALUE_INITIALIZER;
  init->data.value = byte.value;
  symbol->data.var.init = init;
  sym_declare_symbol(symbol, 1, NO_LINENO);
}

// Turns every touched configuration byte into its data section, then makes
// the romdata section that was current before current again.
void pragma_config_generate_info(const std::string &object_file, uint32_t rom_range) {
  const symbol_t *configuration = sym_lookup_sym("_configuration", 0);
  const section_t *previous = sym_get_current_romdata_scn();
  for (unsigned int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte &byte = config_bytes[i];
    if (byte.specified == 0)
      continue;
    if (configuration != nullptr) {
      s_report_config_decl(configuration);
      return;
    }
    s_emit_config_byte(byte, object_file, rom_range);
  }
  sym_enter_section(SCN_ROMDATA, previous->name, (previous->attributes & SCN_SHARE) != 0,
                    (previous->attributes & SCN_OVERLAY) != 0, (previous->attributes & SCN_ACCESS) != 0, 0, 0);
}
