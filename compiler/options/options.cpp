// The options record, with the defaults of this build.
#include "options/options.h"

#include "symbols/symtbl.h"

// The defaults that the two builds have apart: the default part (QX5170 or
// QX2208), the storage class of locals and the extended instructions.
static constexpr kr_options s_build_defaults() {
  kr_options options;
#if KR_EXTENDED_MODE
  options.processor = 376;
  options.extended_instructions = 1;
#else
  options.processor = 265;
  options.default_local_storage_class = static_cast<int>(AUTO);
  options.extended_instructions = 0;
#endif
  return options;
}

kr_options opt_record = s_build_defaults();

const kr_options &opt_current() { return opt_record; }

kr_options &opt_settings() { return opt_record; }
