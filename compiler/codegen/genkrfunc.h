// Function wrapping: a function's finished body gets its frame prologue,
// epilogue and return (an ordinary function) or its context saving and
// restoring (an interrupt service routine).
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

struct interrupt_record_t;
struct symbol_t;

// The function's complete code between its begin and end elements: the body
// (not copied) wrapped for the function symbol `fsym`, with `locals` bytes
// of locals and `params` bytes of arguments. Prologue elements carry the
// begin line and file, epilogue elements the end line and file.
ocode *okrProcessFunction(ocode *body, int32_t locals, int32_t params, symbol_t *fsym, int32_t bline,
                          const char *bfile, int32_t eline, const char *efile);

// An ordinary function: the frame prologue, the body, the frame epilogue and
// RETURN 0.
ocode *s_process_non_interrupt(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank,
                               ocode *body, int32_t bline, const char *bfile, int32_t eline, const char *efile);

// An interrupt service routine: context saving, the routine's frame, the
// body, the restoring and RETFIE. `params` and `return_size` serve the
// traditional build's frame code; the extended build's routine has neither.
ocode *s_process_interrupt(interrupt_record_t *record, int32_t locals, int32_t params, int32_t return_size,
                           int32_t multi_bank, ocode *body, int32_t bline, const char *bfile, int32_t eline,
                           const char *efile);
