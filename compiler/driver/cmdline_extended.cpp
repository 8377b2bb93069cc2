// What the extended-mode build's command line does its own way: the default
// part, the options of the other mode and the memory model, and the mode
// macro given to the preprocessor.
#include <cstdio>

#include "driver/cmdline.h"
#include "common/cerror.h"
#include "device/mgproc.h"
#include "symbols/type.h"

// The default part QX5170 (its id is the options record's default).
int &processor = cfg_record.processor;
const char *const KRCC_DEFAULT_PART_NAME = "QX5170";

const char *const KRCC_MODE_MACRO = "-d__EXTENDEDKR__";
const char *const KRCC_MODE_NAME = "extended mode";
const char *const KRCC_PROGRAM_NAME = "krcc-extended";

// The catalogue's help texts are those of this mode.
const char *cmd_mode_message_help(int) { return nullptr; }

// Handles the memory-model, storage-class, access-memory and mode options.
bool cmd_handle_mode_option(int value, signed char &result) {
  switch (value) {
  case OPT_SMALL_MODEL:
    set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
    memory_model = MEMORY_MODEL_SMALL;
    return true;
  case OPT_LARGE_MODEL:
    set_default_range(cfg_settings(), ROM_LOC, FAR_RANGE);
    memory_model = MEMORY_MODEL_LARGE;
    return true;
  // Storage classes and access memory have no meaning in extended mode: a
  // plain notice, neither counted nor suppressible.
  case OPT_OVERLAY_LOCALS:
    std::printf("Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n");
    return true;
  case OPT_STATIC_LOCALS:
    std::printf("Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n");
    return true;
  case OPT_AUTO_LOCALS:
    std::printf("Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n");
    return true;
  case OPT_STATIC_LOCALS_OPT:
    std::printf("Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n");
    return true;
  case OPT_ACCESS_RAM:
    std::printf("Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n");
    return true;
  case OPT_EXTENDED:
    return true;
  case OPT_NO_EXTENDED:
    std::printf("Fatal [102] --no-extended cannot be specified to the extended mode compiler\n");
    result = 0;
    return true;
  default:
    return false;
  }
}

// Refuses a part without the extended mode.
bool cmd_check_part_mode(int part_id) {
  if (supports_extended_mode(part_id))
    return true;
  std::printf("Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n");
  return false;
}
