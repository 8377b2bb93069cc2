// The compiled-in configuration tables: finding a part's table and putting
// the tables back to their defaults.
#include "front/config_info.h"

// Returns the table of a part and stores its row count.
config_byte *get_config_bytes(int part_id, unsigned int *count) {
  for (unsigned int i = 0; i < config_table_count; ++i) {
    const config_table_entry &entry = config_table_index[i];
    if (entry.part_id == part_id) {
      *count = entry.count;
      return entry.rows;
    }
  }
  return nullptr;
}

// Restores every byte's value and clears what was specified.
void config_reset_for_tests() {
  for (unsigned int i = 0; i < config_table_count; ++i) {
    const config_table_entry &entry = config_table_index[i];
    for (unsigned int row = 0; row < entry.count; ++row) {
      entry.rows[row].specified = 0;
      entry.rows[row].value = entry.defaults[row];
    }
  }
  config_bytes = nullptr;
  number_of_config_bytes = 0;
}
