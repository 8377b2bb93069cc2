// 8-bit emit helpers: a sub-operator between W and a literal or a file byte,
// literal loads and stores, one-bit fields, the complement of a frame byte,
// 8-bit shifts by W, by a byte and by constants (with the cost functions the
// labellers call), the general compound assignments of one byte, and the
// store of a float literal.
//
// Every helper returns the head of a fresh code list (null when it emits
// nothing) and stamps the line and file given as its last two arguments.
// The constant store, the compound assignments and the sub-operators on a
// file register take operands; the other one-instruction helpers take a
// location as symbol, offset and banked flag. Unless a helper says
// otherwise the caller selects the bank, and the flag passes through.
#pragma once

#include <cstdint>

#include "codegen/gconst.h"
#include "codegen/ocode.h"
#include "codegen/operand.h"

struct symbol_t;

// ---- One instruction of a sub-operator (B_ADD, B_AND, B_OR, B_XOR)

ocode *okrcopLW(uint32_t cop, int32_t k, int32_t line, const char *file);
ocode *okrSubWF(const okr_operand &f, int32_t d, int32_t line, const char *file);
// cop of W and the file register f, the result in f (d = 1) or W (d = 0).
ocode *okrcopWF(uint32_t cop, const okr_operand &f, int32_t d, int32_t line, const char *file);
ocode *okrcopWF_idx(uint32_t cop, int32_t k, int32_t d, int32_t line, const char *file);
// As okrcopWF for the bytes above the first: ADDWFC for B_ADD.
ocode *okrcopWFNext(uint32_t cop, const okr_operand &f, int32_t d, int32_t line, const char *file);
ocode *okrcopWFNext_idx(uint32_t cop, int32_t k, int32_t d, int32_t line, const char *file);

// ---- Literal loads and literal operations on W of a general constant

ocode *okrLoadLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrLoadLiteralHighW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrLoadLiteralUpperW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
// Byte 3; an address has three bytes, so its fourth is 0.
ocode *okrLoadLiteralVeryUpperW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrSubLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrAddLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrAndLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrORLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);
ocode *okrXORLiteralW(int32_t kind, gcnst_value value, int32_t offset, int32_t line, const char *file);

// Stores byte c.off of the general constant c into the file register f
// (into W when f is W); the caller selects f's bank.
ocode *okrStoreLiteralF(const okr_operand &f, const okr_operand &c, int32_t line, const char *file);

// The file register f cop= k in the shortest form (Next: a byte above the
// first).
ocode *okrcopLiteralF(uint32_t cop, const okr_operand &f, int32_t k, int32_t line, const char *file);
ocode *okrcopLiteralFNext(uint32_t cop, const okr_operand &f, int32_t k, int32_t line, const char *file);

// A one-bit field at `bit` of the file register f (or of frame byte k) cop=
// bit 0 of `literal`.
ocode *okrcopBitfieldOneLiteral(uint32_t cop, const okr_operand &f, int32_t bit, int32_t literal, int32_t line,
                                const char *file);
ocode *okrcopBitfieldOneLiteral_idx(uint32_t cop, int32_t k, int32_t bit, int32_t literal, int32_t line,
                                    const char *file);

// W := ~frame byte k.
ocode *okrComplementStack8(int32_t k, int32_t line, const char *file);

// ---- Shifts

// The byte f (a file register, or the byte at FSR0) shifted in place by the
// count in W (taken modulo 8; W is consumed). The caller selects f's bank.
ocode *okrSHR8InPlaceByW(const okr_operand &f, int32_t line, const char *file);
ocode *okrSHL8InPlaceByW(const okr_operand &f, int32_t line, const char *file);
// W shifted by the count in the byte f, which ends at 0.
ocode *okrSHL8WInPlaceByF(const okr_operand &f, int32_t line, const char *file);
ocode *okrSHR8WInPlaceByF(const okr_operand &f, int32_t line, const char *file);
// PRODL := W << n.
ocode *okrSHL8WbyConst(int32_t n, int32_t line, const char *file);
// W := W >> n (logical).
ocode *okrSHR8WbyConst(int32_t n, int32_t line, const char *file);
// The byte f (a file register or a frame byte), or frame byte k, shifted in
// place by n (1 to 7; others emit nothing). The caller selects f's bank.
ocode *okrSHL8InPlaceByConst(const okr_operand &f, int32_t n, int32_t line, const char *file);
ocode *okrSHR8InPlaceByConst(const okr_operand &f, int32_t n, int32_t line, const char *file);
ocode *okrSHL8InPlaceByConst_idx(int32_t k, int32_t n, int32_t line, const char *file);
ocode *okrSHR8InPlaceByConst_idx(int32_t k, int32_t n, int32_t line, const char *file);
// Program words that the in-place shifts by n emit.
int okrSHL8InPlaceByConstCost(uint32_t n);
int okrSHL8InPlaceByConstCost_idx(uint32_t n);
int okrSHR8InPlaceByConstCost(uint32_t n);
int okrSHR8InPlaceByConstCost_idx(uint32_t n);

// ---- Compound assignments of one byte

// d cop= s, where either may be the byte at FSR0, the program-memory byte
// at TBLPTR, a frame slot (reached through INDF2 and PLUSW2), or a file
// register; s may be W. *count (when given) receives the program words
// emitted.
ocode *okrcop8A(uint32_t cop, const okr_operand &d, const okr_operand &s, int32_t *count, int32_t line,
                const char *file);
// d cop= k.
ocode *okrcop8A_Iconst(uint32_t cop, const okr_operand &d, int32_t k, int32_t *count, int32_t line,
                       const char *file);

// Stores the four bytes of a float constant (host bit pattern) into the
// bytes of d, each in its shortest store; the caller selects d's bank.
ocode *okrMovLiteralFloat(const okr_operand &d, uint32_t bits, int32_t line, const char *file);
