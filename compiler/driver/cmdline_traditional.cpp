// What the traditional-mode build's command line does its own way: the
// default part, the memory model with the default range of program memory,
// the default storage class of locals, the default range of data memory, the
// refusal of --extended, and the mode macro given to the preprocessor. Every
// part of the table can be compiled for.
#include <cstdint>
#include <cstdio>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// The default part QX2208 (its id is the options record's default).
int &processor = cfg_record.processor;
const char *const KRCC_DEFAULT_PART_NAME = "QX2208";

const char *const KRCC_MODE_MACRO = "-d__TRADITIONALKR__";
const char *const KRCC_MODE_NAME = "non-extended mode";
const char *const KRCC_PROGRAM_NAME = "krcc-traditional";

// The frame limits of this mode: parameters and automatic locals have 120
// bytes each, where the catalogue gives the extended mode's shared 96 bytes.
const char *cmd_mode_message_help(int number) {
  switch (number) {
  case MSG_STACK_FRAME_TOO_LARGE:
    return "The automatic variables of a function share one stack frame, which may not exceed 120 bytes. "
           "Make large local objects 'static' or move them to file scope.";
  case MSG_PARAMETER_FRAME_TOO_LARGE:
    return "The automatic parameters of a function share one parameter frame, which may not exceed 120 "
           "bytes. Pass large objects through pointers instead, or make the parameters 'static'.";
  default:
    return nullptr;
  }
}

int &default_local_storage_class = cfg_record.default_local_storage_class;

// The warnings of conflicting storage-class options: written, not counted.
static const char *const WARNING_STATIC_OVERLAY =
    "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'";
static const char *const WARNING_STATIC_AUTO =
    "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'";
static const char *const WARNING_OVERLAY_AUTO =
    "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'";

// What a storage-class option does from one current class: the class after
// it, and the warning it writes (none: null).
struct storage_transition {
  uint32_t next;
  const char *warning;
};

// The storage-class options by the current class (static, overlay, auto):
// overlay wins over static in either order, static and overlay win over a
// later -sca, and -Ol- turns static back to auto.
static const struct {
  int option;
  storage_transition from[3];
} s_storage_transitions[] = {
    {OPT_OVERLAY_LOCALS,
     {{OVERLAY_SCLASS, WARNING_STATIC_OVERLAY}, {OVERLAY_SCLASS, nullptr}, {OVERLAY_SCLASS, nullptr}}},
    {OPT_STATIC_LOCALS,
     {{STATIC_SCLASS, nullptr}, {OVERLAY_SCLASS, WARNING_STATIC_OVERLAY}, {STATIC_SCLASS, nullptr}}},
    {OPT_STATIC_LOCALS_OPT, {{AUTO, nullptr}, {OVERLAY_SCLASS, nullptr}, {AUTO, nullptr}}},
    {OPT_AUTO_LOCALS,
     {{STATIC_SCLASS, WARNING_STATIC_AUTO}, {OVERLAY_SCLASS, WARNING_OVERLAY_AUTO}, {AUTO, nullptr}}},
};

// Applies a storage-class option to `default_local_storage_class`; false
// when `value` is not one.
static bool s_storage_class_option(int value) {
  for (const auto &row : s_storage_transitions) {
    if (row.option != value)
      continue;
    int current = default_local_storage_class - static_cast<int>(STATIC_SCLASS);
    KR_ASSERT(current >= 0 && current < 3);
    const storage_transition &step = row.from[current];
    if (step.warning)
      std::printf("%s\n", step.warning);
    default_local_storage_class = static_cast<int>(step.next);
    return true;
  }
  return false;
}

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
  case OPT_ACCESS_RAM:
    set_default_range(cfg_settings(), RAM_LOC, NEAR_RANGE);
    return true;
  case OPT_NO_ACCESS_RAM:
    set_default_range(cfg_settings(), RAM_LOC, FAR_RANGE);
    return true;
  case OPT_EXTENDED:
    std::printf("Fatal [103] --extended cannot be specified to the non-extended mode compiler\n");
    result = 0;
    return true;
  case OPT_NO_EXTENDED:
    return true;
  default:
    return s_storage_class_option(value);
  }
}

// Every part of the table can be compiled for in this mode.
bool cmd_check_part_mode(int part_id) { return true; }
