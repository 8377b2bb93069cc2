// The action family of the traditional grammar's own 16-bit commutative
// operators and subtractions, which the rule lines name, and its row.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "codegen/recipe.h"
#include "grammar-traditional/genkr_arith16_recipes.h"
#include "translate/pcodell.h"

// The operators a rule serves.
enum class ta16_serves : uint8_t { any, add, logical };

// The order of the kids' code: kid 0 first, or kid 1 first.
enum class a16_join : uint8_t { left_first, right_first };

// What the target may be besides a plain location: TBLPTRL while a kid
// still reads through TBLPTR (the result is built in PRODL, PRODH and moved
// after the second table read), or FSR0L while a kid still reads through
// FSR0 (the low byte waits in TABLAT: the recipes' t*.lo and fsr0 guard).
enum class a16_redirect : uint8_t { none, tblptr, fsr0 };

// The places of a rule's kids and target, which say whose banks its recipe
// selects.
struct ta16_places {
  okr_place left;
  okr_place right;
  okr_place target;
};

// One rule: its operator check, the order in which the kids' code is
// joined, which kid is the RAM operand v and which the frame operand (-1:
// none), what the target may stand in for, the places of its operands, and
// its recipe (genkr_arith16.recipes).
struct ta16_row {
  ta16_serves op;
  a16_join order;
  int8_t v_kid;
  int8_t frame_kid;
  a16_redirect target;
  ta16_places places;
  const rcp_recipe *recipe;
};

// Runs the row's recipe on the node: the operator check, the kids' code in
// the row's order, the steps, and for a result waiting in PRODL its move
// into TBLPTR after the last table read.
int ta16_recipe(pcodell_t *p, const ta16_row &row);

// Rules whose code fits no family, which their rule lines name.
// rv16ram8: I_cop16(rv16ram8,I_CNST16): x & 0xFFFF is kid 0, which its pass
// 0 made compute into the target.
int ta16_all_ones_mask(pcodell_t *p);
// rv16ram8: I_SUB16(rv16ram8,I_CNST16): x - 1 in the target kid 0 filled;
// the low byte's borrow carried into the high byte.
int ta16_decrement_in_target(pcodell_t *p);
