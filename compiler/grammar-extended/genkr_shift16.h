// The 16-bit shifts by a constant or by W, emitted from their recipes:
// genkr_shift16.recipes, compiled at build time into the tables of
// genkr_shift16_recipes.h, over the bytes of the destination and the source
// that the operands below name. A right shift is the left shift's recipe
// mirrored: the low and high bytes swapped, each rotate turned the other
// way, the bits of masks and bit numbers reversed.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"
#include "codegen/recipe.h"
#include "grammar-extended/genkr_shift16_recipes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// How a 16-bit shift takes its value beyond the value's place.
enum class sh16_form : uint8_t {
  plain,    // copied from where its place says: access or banked RAM at kid
            // 0's location, kid 0's frame slot, the bytes at FSR0 or TBLPTR;
            // W with its high byte zero; the two bytes pushed on the
            // software stack, popped here
  in_place, // already in the destination, which lies at the place
  widened,  // a byte computed into the destination's low byte, the high
            // byte zero
};

// Where the value of a 16-bit shift lies and how the rule takes it.
using sh16_source = okr_side<sh16_form, sh16_form::plain>;

// The bytes of one shift and what the recipe needs besides. Each byte is a
// file register (banked or not, for the recipe's bank steps) or a frame
// byte; a source byte that the recipe reads through a stack register has
// the stack-usage change of that read (POSTDEC1: -1).
struct s16_operands {
  okr_operand dl, dh, sl, sh;
  int32_t sl_event = 0, sh_event = 0;
  bool in_place = false; // the source's bytes are the destination's
  int32_t count = 0;     // the literal of `movlw n`
};

// The destination (or source): a file register and the one above it, or
// the frame bytes [k], [k+1] (indices reduced to 8 bits).
void s16_set_dst(s16_operands &ops, const okr_operand &x);
void s16_set_src(s16_operands &ops, const okr_operand &x);
// The source is the destination itself.
void s16_set_in_place(s16_operands &ops);

// The code of `recipe` on the operands; mirrored into the right shift when
// `mirror` is set. Null when the recipe is empty.
ocode *s16_emit(const rcp_recipe *recipe, bool mirror, const s16_operands &ops, int32_t line, const char *file);

// The count byte of the node's constant right child, checked (before
// anything is emitted) to be `count`, or at least `at_least` when that is
// not 0; a rule chosen for another count stops with the internal error.
uint32_t s16_checked_count(pcodell_t *p, int32_t count, int32_t at_least = 0);
