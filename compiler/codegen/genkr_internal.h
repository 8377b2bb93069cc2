// Helpers shared by the files of the generator's small emitters.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "device/mginst.h"

struct symbol_t;

struct initializer_t;
struct inst;

// Appends ADDFSR or SUBFSR (`op`) on FSR `f` adjusting by n bytes in steps of
// at most 63 (the literal field holds 0 to 63). With `event_sign` nonzero
// each step is recorded as a stack event of event_sign times the step.
ocode *okr_adjust_fsr(ocode *list, InstType op, int32_t f, int32_t n, int32_t event_sign, int32_t line,
                      const char *file);

// The byte operation of a sub-operator (B_ADD .. B_XOR) on a file byte;
// `next` for the bytes above the first, where the addition takes the carry.
// Any other sub-operator is an internal error.
InstType okr_cop_wf(uint32_t cop, bool next);
// The number of the one bit set in a byte, or -1 when not exactly one is.
int okr_single_bit(int32_t byte);
// MOVLW of the byte (0 low, 1 high, 2 upper) of the address that an
// address initializer names; another selector is an internal error.
inst *okr_address_byte(const initializer_t *element);

// 1 when the temporaries sections go in the access bank (each build
// says; the traditional build reaches its temporaries without BANKSEL).
extern const int genkr_tmpdata_access;
// 1 when the build addresses frame bytes with the stack-indexed operands
// (the extended build); the traditional build has none, and a helper given
// a frame operand there stops with the internal error.
extern const int genkr_stack_indexed;
// The scratch of `okrMUL16A_Iconst` for a value that MULWF would overwrite
// (PROD) or that program memory holds: the traditional build names the
// math library's `__AARGB1`; the extended build answers null and works in
// the two free stack bytes at FSR1.
symbol_t *okr_mul16_scratch();

// The traditional build's FSR1 steps (shared by its frames and calls):
// n times MOVF `reg`,F with reg POSTINC1 or POSTDEC1.
ocode *okr_fsr1_steps(ocode *list, symbol_t *reg, int32_t n, int32_t line, const char *file);
// FSR1 += W with the carry into FSR1H: ADDWF FSR1L,W; BNC +3; SETF FSR1L;
// MOVF POSTINC1,F; MOVWF FSR1L.
ocode *okr_fsr1_add_carry(ocode *list, int32_t line, const char *file);
// FSR1 -= W with the borrow from FSR1H, through `low` (FSR1 or FSR1L):
// SUBWF low,W; BC +3; CLRF low; MOVF POSTDEC1,F; MOVWF low.
ocode *okr_fsr1_sub_borrow(ocode *list, symbol_t *low, int32_t line, const char *file);
// MOVWF into a fresh temporary byte, the code, MOVF of the byte back to W.
ocode *okr_keep_w(ocode *code, int32_t line, const char *file);
