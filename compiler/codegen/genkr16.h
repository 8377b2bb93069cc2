// 16-bit emit helpers: operations with a literal, a general constant or a
// second operand, the 16-bit multiply, compound assignments, moves,
// negation, the equality test with a constant, and the advance of the RAM
// pointer FSR0 and the program-memory pointer TBLPTR.
//
// Values are little-endian: byte 0 at symbol+offset, byte 1 at +1. Besides
// plain file locations (symbol, offset, banked flag; a helper that selects
// the bank itself does so when the flag is set), a location may be INDF0 (the
// value FSR0 points to, walked so that FSR0 ends where it started) or the
// marker TBLPTRDEREFsym (the value TBLPTR points to in program memory).
// Every helper returns the head of a fresh code list (null when it emits
// nothing) and stamps the line and file given as its last two arguments.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/ocode.h"

struct symbol_t;

// d := ~(frame value at FSR2+k).
ocode *okrComplementStack16(int32_t k, symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t line,
                            const char *file);
// d := s cop literal (size 1 or 2 bytes; a null d leaves the low byte in W).
ocode *okropLiteral16(uint32_t cop, int32_t size, symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t k,
                      symbol_t *s, int32_t s_offset, int32_t s_banked, int32_t line, const char *file);
// d := s cop general constant.
ocode *okropGconst16(uint32_t cop, int32_t size, symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t kind,
                     gcnst_value value, int32_t c_offset, symbol_t *s, int32_t s_offset, int32_t s_banked,
                     int32_t line, const char *file);
// d := a cop b.
ocode *okropF16(uint32_t cop, int32_t size, symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *a,
                int32_t a_offset, int32_t a_banked, symbol_t *b, int32_t b_offset, int32_t b_banked, int32_t line,
                const char *file);
// d := low 16 bits of x * y.
ocode *okrMul16(symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *x, int32_t x_offset, symbol_t *y,
                int32_t y_offset, int32_t line, const char *file);
// d cop= s; d cop= k.
ocode *okrcop16A(uint32_t cop, symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *s, int32_t s_offset,
                 int32_t s_banked, int32_t line, const char *file);
ocode *okrcop16A_Iconst(uint32_t cop, symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t k, int32_t line,
                        const char *file);
// d -= s; d -= k.
ocode *okrSUB16A(symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *s, int32_t s_offset, int32_t s_banked,
                 int32_t line, const char *file);
ocode *okrSUB16A_Iconst(symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t k, int32_t line,
                        const char *file);
// d *= k.
ocode *okrMUL16A_Iconst(symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t k, int32_t line,
                        const char *file);
// d <<= count (in W when c is WREG, else in the byte c+c_offset).
ocode *okrSHL16A(symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *c, int32_t c_offset, int32_t c_banked,
                 int32_t count_nonzero, int32_t line, const char *file);
ocode *okrSHL16A_Iconst(symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t n, int32_t line,
                        const char *file);
// d >>= count (taken modulo 16), arithmetic when is_signed.
ocode *okrSHR16A(int32_t is_signed, symbol_t *d, int32_t d_offset, int32_t d_banked, symbol_t *c,
                 int32_t c_offset, int32_t c_banked, int32_t line, const char *file);
ocode *okrSHR16A_Iconst(int32_t is_signed, symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t n,
                        int32_t line, const char *file);
// Copies two bytes from s to d.
ocode *okrMOV16(symbol_t *d, int32_t d_offset, symbol_t *s, int32_t s_offset, int32_t line, const char *file);
// Stores the low two bytes of a general constant into d.
ocode *okrMOV16_Gconst(symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t kind, gcnst_value value,
                       int32_t c_offset, int32_t line, const char *file);
// d := -d.
ocode *okrNegate16(symbol_t *d, int32_t d_offset, int32_t d_banked, int32_t line, const char *file);
// Z set when the location equals the constant.
ocode *okrEqual16_Gconst(symbol_t *s, int32_t s_offset, int32_t s_banked, int32_t kind, gcnst_value value,
                         int32_t c_offset, int32_t line, const char *file);
// FSR0 += k; TBLPTRL:TBLPTRH += k.
ocode *okrBumpRamPointer(int32_t k, int32_t line, const char *file);
ocode *okrBumpNearRomPointer(int32_t k, int32_t line, const char *file);
