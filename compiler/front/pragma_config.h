// Configuration bits: the part's configuration-byte table, the listing of
// --help-config and the configuration data sections.
#pragma once

// Selects the configuration table of the current part.
void pragma_config_initialize();
// Lists the configuration settings of the part (--help-config); the _res
// form while the device database is in use.
void pragma_config_help();
void pragma_config_help_res();
// Makes the configuration data sections after code generation.
void pragma_config_generate_info();
