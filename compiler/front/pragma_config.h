// Configuration bits: the part's configuration-byte table, the listing of
// --help-config and the configuration data sections.
#pragma once

#include <cstdint>
#include <string>

struct tgt_part;

// Selects the configuration table of the target part.
void pragma_config_initialize(const tgt_part &target);
// Lists the configuration settings of the part `part_id` of the built-in
// table (--help-config, a request that compiles nothing); the _res form
// while the device database is in use.
void pragma_config_help(int part_id);
void pragma_config_help_res(int part_id);
// Makes the configuration data sections after code generation, named after
// the object file, their symbols in program memory of `rom_range`.
void pragma_config_generate_info(const std::string &object_file, uint32_t rom_range);
