// The context saving of interrupt service routines is not built yet: a
// routine stops the compilation with the internal-error exit rather than
// being compiled as an ordinary function, which would corrupt the
// interrupted code's registers. This file leaves when the wrapper is built.
#include "codegen/genkrfunc.h"

#include "common/cerror.h"

ocode *s_process_interrupt(interrupt_record_t *, int32_t, int32_t, ocode *, int32_t, const char *,
                           int32_t, const char *) {
  _assert("interrupt context saving", __FILE__, __LINE__);
}
