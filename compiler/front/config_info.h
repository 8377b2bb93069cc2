// Configuration bits of the enhanced parts: the compiled-in table of each
// part's configuration bytes with their settings and values, the table of
// the part being compiled for, the `--help-config` listing and the data
// sections made of the bytes that `#pragma config` touched.
#pragma once

#include <cstdint>

// One choice for a setting; a list ends with an all-zero row.
struct config_value {
  const char *name;        // as written after '=' in #pragma config
  const char *description; // shown by --help-config
  uint32_t bits;           // the bits within the setting's mask that it stands for
};

// One named field of a configuration byte; a list ends with an all-zero row.
struct config_setting {
  const char *name;        // as written in #pragma config
  const char *description; // shown by --help-config
  uint32_t mask;           // the bits of the byte that the setting occupies
  const config_value *values;
};

// One configuration byte of a part; a table holds them in ascending address
// order. `specified` and `value` change as settings are applied.
struct config_byte {
  uint32_t address;  // program-memory address of the byte
  uint8_t specified; // bits set by #pragma config so far
  uint8_t value;     // the byte's default, changed by each applied setting
  const config_setting *settings;
};

// A setting chosen by #pragma config: the byte, the setting and its value.
// Choices form a list, newest first; each is a malloc'd record.
struct config_choice {
  config_byte *byte;
  const config_setting *setting;
  const config_value *value; // null until the value is found
  config_choice *next;
};

// Index row of the generated tables: a part's table, its defaults and its
// row count.
struct config_table_entry {
  int part_id;
  config_byte *rows;
  const uint8_t *defaults; // null when the table has no rows
  unsigned int count;
};
extern const config_table_entry config_table_index[];
extern const unsigned int config_table_count;

// The table of the part being compiled for and its row count (null and 0
// when the part has none).
extern config_byte *config_bytes;
extern unsigned int number_of_config_bytes;

// The part's table, its row count stored in *count; null, with *count left
// as it was, for a part without a table.
config_byte *get_config_bytes(int part_id, unsigned int *count);

// pragma_config_initialize, pragma_config_help, pragma_config_help_res and
// pragma_config_generate_info are declared in pragma_config.h.

// Puts every table back to its defaults and drops the selection (for unit
// tests only: a compilation applies settings once per run).
void config_reset_for_tests();
