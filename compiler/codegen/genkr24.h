// 24- and 32-bit emit helpers: ordered compares and equality tests, the
// subtraction and sub-operators into a destination, the compound
// assignments, constant stores, copies, negation, the 32-bit complement, the
// advance of the 24-bit program-memory pointer, the multi-way branch of a
// switch statement and the shifts.
//
// The width n is 3 or 4 bytes; values are little-endian (byte i at
// offset+i). A location is an operand: a file register (banked or in the
// access bank), the value FSR0 points to (walked through POSTINC0), or the
// value TBLPTR points to in program memory (walked with table reads and
// writes); the compares and equality tests also take a frame slot, and
// the shifts a count in W. Every helper returns the head of a fresh code
// list (null when it emits nothing) and stamps the line and file given
// last.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/ocode.h"
#include "codegen/operand.h"

struct switch_record_t;
struct symbol_t;

// ---- Compares and equality tests (carry set: first >= second; Z set:
// equal); each places a fresh label at its end.

// x - k and k - x over 4 bytes.
ocode *okrCompareLong_Iconst1(int32_t is_signed, const okr_operand &x, int32_t k, int32_t line, const char *file);
ocode *okrCompareLong_Iconst2(int32_t is_signed, const okr_operand &x, int32_t k, int32_t line, const char *file);
// a - b over n bytes.
ocode *okrCompareLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                      const char *file);
// Z set when the n bytes at s equal the general constant c.
ocode *okrEqual_Gconst(int32_t n, const okr_operand &s, const okr_operand &c, int32_t line, const char *file);
// Z set when a equals b.
ocode *okrEqual(int32_t n, const okr_operand &a, const okr_operand &b, int32_t line, const char *file);

// ---- Operations into a destination

// d := x - y.
ocode *okrSUBLong(int32_t n, const okr_operand &d, const okr_operand &x, const okr_operand &y, int32_t line,
                  const char *file);
// d := x cop y.
ocode *okrcopLong(uint32_t cop, int32_t n, const okr_operand &d, const okr_operand &x, const okr_operand &y,
                  int32_t line, const char *file);

// ---- Compound assignments; each new byte is also copied to the result
// file register r (no copy when r is d itself).

// d cop= s; d -= s.
ocode *okrcopLongA(uint32_t cop, int32_t n, const okr_operand &r, const okr_operand &d, const okr_operand &s,
                   int32_t line, const char *file);
ocode *okrSUBLongA(int32_t n, const okr_operand &r, const okr_operand &d, const okr_operand &s, int32_t line,
                   const char *file);
// d cop= k; d -= k.
ocode *okrcopLongA_Iconst(uint32_t cop, int32_t n, const okr_operand &r, const okr_operand &d, int32_t k,
                          int32_t line, const char *file);
ocode *okrSUBLongA_Iconst(int32_t n, const okr_operand &r, const okr_operand &d, int32_t k, int32_t line,
                          const char *file);

// ---- Stores, copies, negation, complement

// d := general constant c (n bytes).
ocode *okrMOVLong_Gconst(int32_t n, const okr_operand &d, const okr_operand &c, int32_t line, const char *file);
// n byte copies from s to d (s may be the value at FSR0, in program memory
// or in a frame slot, which the build's frame access reads).
ocode *okrMOVLong(int32_t n, const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
// d := a 32-bit integer or float constant, without bank selection.
ocode *okrLoadLiteral32(const okr_operand &d, const okr_operand &c, int32_t line, const char *file);
// d := -d.
ocode *okrNegateLong(int32_t n, const okr_operand &d, int32_t line, const char *file);
// d := ~s, 4 bytes, file registers.
ocode *okrCom32(const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
// TBLPTR += k (24 bits).
ocode *okrBumpFarRomPointer(int32_t k, int32_t line, const char *file);

// ---- Switch dispatch on the value: for each case an equality test
// and BZ to its label, then a branch to the default (or end) label.

ocode *okrSwitch16(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file);
ocode *okrSwitch24(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file);
ocode *okrSwitch32(const okr_operand &value, switch_record_t *sw, int32_t line, const char *file);

// ---- Shifts; a count in W stays there, any other count is loaded with
// okrLoadW. With the zero test the count is taken modulo 32 and a zero
// count skips the loop.

// d <<= count; d >>= count (arithmetic when is_signed).
ocode *okrSHLLongA(int32_t n, int32_t zero_test, const okr_operand &d, const okr_operand &count, int32_t line,
                   const char *file);
ocode *okrSHRLongA(int32_t is_signed, int32_t n, int32_t zero_test, const okr_operand &d,
                   const okr_operand &count, int32_t line, const char *file);
// d <<= k; d >>= k (k of 0, or of 8n or more, emits nothing).
ocode *okrSHLLongA_Iconst(int32_t n, const okr_operand &d, int32_t k, int32_t line, const char *file);
ocode *okrSHRLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &d, int32_t k, int32_t line,
                          const char *file);
// d := s << count; d := s >> count (d a file register; a frame-slot d
// emits nothing).
ocode *okrSHLLong(int32_t n, const okr_operand &d, const okr_operand &s, const okr_operand &count, int32_t line,
                  const char *file);
ocode *okrSHRLong(int32_t n, int32_t is_signed, const okr_operand &d, const okr_operand &s,
                  const okr_operand &count, int32_t line, const char *file);
