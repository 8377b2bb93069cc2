// 16-bit emit helpers: operations with a literal, a general constant or a
// second operand, the 16-bit multiply, compound assignments, moves,
// negation, the equality test with a constant, and the advance of the RAM
// pointer FSR0 and the program-memory pointer TBLPTR.
//
// Values are little-endian: byte 0 at symbol+offset, byte 1 at +1. Besides
// plain file locations (a helper that selects the bank itself does so for a
// banked operand), a location may be the value FSR0 points to (walked so that
// FSR0 ends where it started) or the value TBLPTR points to in program
// memory.
// Every helper returns the head of a fresh code list (null when it emits
// nothing) and stamps the line and file given as its last two arguments.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/ocode.h"
#include "codegen/operand.h"

struct symbol_t;

// d := ~(the two-byte frame slot at FSR2 plus its index).
ocode *okrComplementStack16(const okr_operand &slot, const okr_operand &d, int32_t line, const char *file);
// d := s cop literal (size 1 or 2 bytes; a d in W leaves the low byte there).
ocode *okropLiteral16(uint32_t cop, int32_t size, const okr_operand &d, int32_t k, const okr_operand &s,
                      int32_t line, const char *file);
// d := s cop general constant c.
ocode *okropGconst16(uint32_t cop, int32_t size, const okr_operand &d, const okr_operand &c, const okr_operand &s,
                     int32_t line, const char *file);
// d := a cop b.
ocode *okropF16(uint32_t cop, int32_t size, const okr_operand &d, const okr_operand &a, const okr_operand &b,
                int32_t line, const char *file);
// d := low 16 bits of x * y.
ocode *okrMul16(const okr_operand &d, const okr_operand &x, const okr_operand &y, int32_t line, const char *file);
// d cop= s; d cop= k.
ocode *okrcop16A(uint32_t cop, const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
ocode *okrcop16A_Iconst(uint32_t cop, const okr_operand &d, int32_t k, int32_t line, const char *file);
// d -= s; d -= k.
ocode *okrSUB16A(const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
ocode *okrSUB16A_Iconst(const okr_operand &d, int32_t k, int32_t line, const char *file);
// d *= k.
ocode *okrMUL16A_Iconst(const okr_operand &d, int32_t k, int32_t line, const char *file);
// d <<= count (in W, or in a byte).
ocode *okrSHL16A(const okr_operand &d, const okr_operand &count, int32_t count_nonzero, int32_t line,
                 const char *file);
ocode *okrSHL16A_Iconst(const okr_operand &d, int32_t n, int32_t line, const char *file);
// d >>= count (taken modulo 16), arithmetic when is_signed.
ocode *okrSHR16A(int32_t is_signed, const okr_operand &d, const okr_operand &count, int32_t line,
                 const char *file);
ocode *okrSHR16A_Iconst(int32_t is_signed, const okr_operand &d, int32_t n, int32_t line, const char *file);
// Copies two bytes from s to d.
ocode *okrMOV16(const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
// Stores the low two bytes of the general constant c into d.
ocode *okrMOV16_Gconst(const okr_operand &d, const okr_operand &c, int32_t line, const char *file);
// d := -d.
ocode *okrNegate16(const okr_operand &d, int32_t line, const char *file);
// Z set when the location s equals the constant c.
ocode *okrEqual16_Gconst(const okr_operand &s, const okr_operand &c, int32_t line, const char *file);
// FSR0 += k; TBLPTRL:TBLPTRH += k.
ocode *okrBumpRamPointer(int32_t k, int32_t line, const char *file);
// FSR0 += k for a structure that is volatile: a step of one byte is not
// MOVF POSTINC0, F, which reads and writes back the byte it steps over, but
// an increment of FSR0L carried into FSR0H (W kept, as that step keeps it).
ocode *okrBumpVolatileRamPointer(int32_t k, int32_t line, const char *file);
ocode *okrBumpNearRomPointer(int32_t k, int32_t line, const char *file);
