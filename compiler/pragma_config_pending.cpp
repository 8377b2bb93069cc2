// Stands in for the configuration-bit tables until they are built: no part
// has configuration settings and no configuration section is made.
#include "pragma_config.h"

// Stands in for the selection of the part's table until it is built.
void pragma_config_initialize() {}

// Stands in for the configuration listing until it is built.
void pragma_config_help() {}

// Stands in for the configuration listing until it is built.
void pragma_config_help_res() {}

// Stands in for the configuration data sections until they are built.
void pragma_config_generate_info() {}
