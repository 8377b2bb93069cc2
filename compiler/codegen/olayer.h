// Emit layer: how everything that produces code builds code lists. One maker
// per kind of element, each returning a list of exactly one element that
// records the given source line and file; joining two lists, inserting a
// label, freeing a list, and turning an in-line assembly block into code.
// A code list is a pointer to its first element; null is the empty list.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

struct ilist;

ocode *objInst(inst *ins, int32_t line, const char *file);
ocode *objLabel(symbol_t *sym, int32_t line, const char *file);
ocode *objNop(int32_t line, const char *file);
ocode *objBeginFunct(symbol_t *fsym, int32_t line, const char *file);
ocode *objEndFunct(symbol_t *fsym, int32_t line, const char *file);
ocode *objPushTemps(int32_t line, const char *file);
ocode *objPopTemps(int32_t line, const char *file);

// Pseudo-branches to a literal distance (counted instructions and
// pseudo-branches from the branch itself) or to a label symbol.
ocode *objBranchLiteral(int32_t n, int32_t line, const char *file);
ocode *objBranchSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *objBZLiteral(int32_t n, int32_t line, const char *file);
ocode *objBNZLiteral(int32_t n, int32_t line, const char *file);
ocode *objBCLiteral(int32_t n, int32_t line, const char *file);
ocode *objBNCLiteral(int32_t n, int32_t line, const char *file);
ocode *objBVLiteral(int32_t n, int32_t line, const char *file);
ocode *objBNVLiteral(int32_t n, int32_t line, const char *file);
ocode *objBNLiteral(int32_t n, int32_t line, const char *file);
ocode *objBNNLiteral(int32_t n, int32_t line, const char *file);
ocode *objBZSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *objBNZSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *objBCSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *objBNCSymbol(symbol_t *lab, int32_t line, const char *file);
ocode *objBNSymbol(symbol_t *lab, int32_t line, const char *file);

// Bit tests of sym+off (banked: access bit of the test) or of frame byte idx.
ocode *objBTFBSLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                       const char *file);
ocode *objBTFBCLiteral(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, int32_t n, int32_t line,
                       const char *file);
ocode *objBTFBSLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file);
ocode *objBTFBCLiteral_idx(int32_t idx, int32_t bit, int32_t n, int32_t line, const char *file);
ocode *objBTFBSSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                      const char *file);
ocode *objBTFBCSymbol(symbol_t *sym, int32_t off, int32_t banked, int32_t bit, symbol_t *lab, int32_t line,
                      const char *file);
ocode *objBTFBSSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file);
ocode *objBTFBCSymbol_idx(int32_t idx, int32_t bit, symbol_t *lab, int32_t line, const char *file);

// Appends list `oc` to the end of list `olist` and returns the joined list's
// head. Appending a list to itself, or to a list that already holds it, is an
// internal error.
ocode *objAppend(ocode *olist, ocode *oc);
// objAppend for a list built piece by piece: `*last` is null or an element
// of `olist` near its end (the search for the end starts there), and becomes
// the joined list's last element, so a long list is not walked again.
ocode *objAppendAt(ocode *olist, ocode **last, ocode *oc);
// objAppendAt where `oc_last` is null or an element of `oc` near its end,
// from which the search for the joined list's last element starts.
ocode *objAppendRunAt(ocode *olist, ocode **last, ocode *oc, ocode *oc_last);
// Links a new anonymous label (with next's position) directly before `next`
// and returns it; the caller updates its head when `next` was first.
ocode *objInsertLabel(ocode *next);
// Frees every element of the list; returns null.
ocode *objFree(ocode *list);
// The code of an in-line assembly block; errors 1250, 1251 and 1252 report
// what cannot be converted.
ocode *objInlineAssembly(ilist *items);
