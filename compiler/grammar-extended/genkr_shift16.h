// The 16-bit shifts by a constant or by W, emitted from their recipes:
// genkr_shift16.recipes, compiled at build time into the tables of
// genkr_shift16_recipes.h, over the bytes of the destination and the source
// that the operands below name. A right shift is the left shift's recipe
// mirrored: the low and high bytes swapped, each rotate turned the other
// way, the bits of masks and bit numbers reversed.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/recipe.h"
#include "grammar-extended/genkr_shift16_recipes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"


// One byte a recipe works on: the file register sym+off, or the frame byte
// [off] when `frame` is set.
struct s16_byte {
  symbol_t *sym = nullptr;
  int32_t off = 0;
  bool frame = false;
  int32_t event = 0; // the stack-usage change of reading it (POSTDEC1: -1)
};

// The bytes of one shift and what the recipe needs besides.
struct s16_operands {
  s16_byte dl, dh, sl, sh;
  bool dst_banked = false;
  bool src_banked = false;
  bool in_place = false; // the source's bytes are the destination's
  int32_t count = 0;     // the literal of `movlw n`
};

// The destination (or source) at the file register sym+off, or in the frame
// bytes [off], [off+1] (indices reduced to 8 bits).
void s16_set_dst_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked);
void s16_set_dst_frame(s16_operands &ops, int32_t k);
void s16_set_src_file(s16_operands &ops, symbol_t *sym, int32_t off, bool banked);
void s16_set_src_frame(s16_operands &ops, int32_t s);
// The source is the destination itself.
void s16_set_in_place(s16_operands &ops);

// The code of `recipe` on the operands; mirrored into the right shift when
// `mirror` is set. Null when the recipe is empty.
ocode *s16_emit(const rcp_recipe *recipe, bool mirror, const s16_operands &ops, int32_t line, const char *file);

// The count byte of the node's constant right child, checked (before
// anything is emitted) to be `count`, or at least `at_least` when that is
// not 0; a rule chosen for another count stops with the internal error.
uint32_t s16_checked_count(pcodell_t *p, int32_t count, int32_t at_least = 0);
