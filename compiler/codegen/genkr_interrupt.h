// Context saving of interrupt service routines: the scanners that find
// which resources a routine's finished body changes.
//
// Each scanner walks the body's output code (never empty) up to its end or
// to a function-begin element and returns 0 when nothing in it touches the
// resource, 1 when an instruction of the body changes it, and 2 when the
// body only calls code that may change it.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

// 1 when the body calls code other than the support routines.
int32_t s_does_make_function_call(const ocode *body);
// FSR0 (pointer of the section copies), FSR2 (frame pointer) and
// `__RETVAL0` (the support library's result area).
int32_t s_does_change_FSR0(const ocode *body);
int32_t s_does_change_FSR2(const ocode *body);
int32_t s_does_change_MATH_DATA(const ocode *body);
// The table pointer, its upper byte and the table latch.
int32_t s_does_change_TBLPTR(const ocode *body);
int32_t s_does_change_TBLPTRU(const ocode *body);
int32_t s_does_change_TABLAT(const ocode *body);
// The product registers and the program-counter latches.
int32_t s_does_change_PROD(const ocode *body);
int32_t s_does_change_PCLAT(const ocode *body);
int32_t s_does_change_PCLATU(const ocode *body);

// How each build's scan of the library's working data reads the code:
// whether a byte operation counts whatever its destination bit, and
// whether every call (the library's routines too) may change the data.
struct math_data_scan_rule {
  bool any_destination;
  bool every_call;
};
extern const math_data_scan_rule genkr_math_data_scan;
