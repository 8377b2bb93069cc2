// The options record, with the defaults of this build.
#include "options/options.h"

#include "common/cerror.h"
#include "symbols/symtbl.h"

// The defaults that the two builds have apart: the default part (QX5170 or
// QX2208), the storage class of locals and the extended instructions. The
// record is built in place, so that it is whole before any initializer of
// the program runs.
#if KR_EXTENDED_MODE
constinit kr_options cfg_record = {.processor = 376,
                                   .extended_instructions = 1,
                                   .source_path = {},
                                   .object_file = {}};
#else
constinit kr_options cfg_record = {.default_local_storage_class = static_cast<int>(AUTO),
                                   .processor = 265,
                                   .extended_instructions = 0,
                                   .source_path = {},
                                   .object_file = {}};
#endif

void set_default_range(kr_options &options, uint32_t location, uint32_t range) {
  KR_ASSERT(location == RAM_LOC || location == ROM_LOC);
  (location == RAM_LOC ? options.default_ram_range : options.default_rom_range) = range;
}

uint32_t trnGetDefaultRange(const kr_options &options, uint32_t location) {
  KR_ASSERT(location == RAM_LOC || location == ROM_LOC);
  return location == RAM_LOC ? options.default_ram_range : options.default_rom_range;
}

const kr_options &cfg_current() { return cfg_record; }

kr_options &cfg_settings() { return cfg_record; }
