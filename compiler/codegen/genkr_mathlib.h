// The traditional build's math library as the generated code sees it: the
// registers of its working-data section MATH_DATA and its routines.
//
// A multi-byte operand or result is addressed from the register named for
// its least significant byte upwards: 16 bits at __AARGB1 and +1, 24 bits
// at __AARGB2 .. +2, 32 bits at __AARGB3 .. +3 (the same for the B and
// remainder groups); the low half of a product at __AARGB3, __AARGB5 or
// __AARGB7.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"

struct symbol_t;
struct type_t;

extern symbol_t *AEXPsym, *BEXPsym;
extern symbol_t *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
extern symbol_t *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
extern symbol_t *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
extern symbol_t *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
extern symbol_t *FPFLAGSsym, *FPFLAGSbitssym;

extern symbol_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym, *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym,
    *FXD3232Ssym;
extern symbol_t *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym, *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym,
    *FXM3232Ssym, *FXM3232sym;
extern symbol_t *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
extern symbol_t *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
extern symbol_t *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
extern symbol_t *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
extern symbol_t *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym, *pow2x16sym;

// The volatile struct type of `__FPFLAGSbits`: a fresh tag with the eight
// one-bit flags IOV, FOV, FUN, FDZ, NAN, DOM, RND, SAT at bits 0 to 7.
type_t *s_define_fpflagsbits_type();

// ---- Arithmetic through the library (the traditional build's emit
// helpers). Operands go into the A and B groups, the routine is called,
// results come from A (the low half of a product from __AARGB3, __AARGB5 or
// __AARGB7) and remainders from the remainder group. A location is a file
// register, the value FSR0 points to or the value TBLPTR points to in
// program memory (the helpers select no banks); loading walks it up and
// leaves the pointer on the last byte, storing walks back to the first, so
// a value loaded and stored again leaves FSR0 or TBLPTR where it started.
// Signed remainders are fixed up by a mode: 0 negates the remainder when
// bit 7 of TABLAT (the divisor's top byte, copied there before the call) is
// set, 1 leaves it, 2 negates it always. Each helper returns a fresh list
// stamped with the line and file given last.

// d op= s, 16 bits.
// Whether n bytes from the register `to` begin above n bytes from the
// register `from` within the A group and overlap them, so that a copy
// lowest byte first would overwrite a byte before it is read.
bool okr_aarg_overlaps_above(const okr_operand &from, const okr_operand &to, int32_t n);

ocode *okrMUL16A(const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
ocode *okrDIV16A(int32_t is_signed, const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
ocode *okrMOD16A(int32_t is_signed, int32_t mode, const okr_operand &d, const okr_operand &s, int32_t line,
                 const char *file);
// d op= k, k taken as 16 bits (a divisor 0 leaves d as it is).
ocode *okrDIV16A_Iconst(int32_t is_signed, const okr_operand &d, int32_t k, int32_t line, const char *file);
ocode *okrMOD16A_Iconst(int32_t is_signed, const okr_operand &d, int32_t k, int32_t line, const char *file);
// The operands of n bytes (3 or 4) into the registers and the routine
// called; the result stays in the registers.
ocode *okrMULLong(int32_t n, const okr_operand &a, const okr_operand &b, int32_t line, const char *file);
ocode *okrDIVLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                  const char *file);
ocode *okrMODLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                  const char *file);
// d op= s, n bytes.
ocode *okrMULLongA(int32_t n, const okr_operand &d, const okr_operand &s, int32_t line, const char *file);
ocode *okrDIVLongA(int32_t is_signed, int32_t n, const okr_operand &d, const okr_operand &s, int32_t line,
                   const char *file);
ocode *okrMODLongA(int32_t is_signed, int32_t n, int32_t mode, const okr_operand &d, const okr_operand &s,
                   int32_t line, const char *file);
// d op= k, k taken as n bytes; the remainder form also copies the new value
// into the result location r (none when r is d itself).
ocode *okrMULLongA_Iconst(int32_t n, const okr_operand &d, int32_t k, int32_t line, const char *file);
ocode *okrDIVLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &d, int32_t k, int32_t line,
                          const char *file);
ocode *okrMODLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &r, const okr_operand &d, int32_t k,
                          int32_t line, const char *file);

// ---- ++ and -- of the float in program memory that TBLPTR points to;
// TBLPTR ends on its first byte. The new value stays in the A float
// registers; the post forms also leave the old value in the four bytes of
// the file register r (by MOVFF, so in any bank).
ocode *okrPreIncROMFloat(int32_t line, const char *file);
ocode *okrPreDecROMFloat(int32_t line, const char *file);
ocode *okrPstIncROMFloat(const okr_operand &r, int32_t line, const char *file);
ocode *okrPstDecROMFloat(const okr_operand &r, int32_t line, const char *file);

// MOVLW k.
ocode *okrLoadLW(int32_t k, int32_t line, const char *file);
