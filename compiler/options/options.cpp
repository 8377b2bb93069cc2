// The options record, with the defaults of this build.
#include "options/options.h"

#include "symbols/symtbl.h"

#if !KR_EXTENDED_MODE
static_assert(kr_options{}.default_local_storage_class == static_cast<int>(AUTO),
              "locals are automatic by default");
#endif

constinit kr_options opt_record;

const kr_options &opt_current() { return opt_record; }

kr_options &opt_settings() { return opt_record; }
