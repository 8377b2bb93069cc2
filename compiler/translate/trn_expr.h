// What the translator's expression modules share: the conversions every
// operator applies, the type classes they test and small node helpers.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

struct tag_t;
struct type_t;

// Integer promotion: a char operand becomes int, but only while the switch
// of -Oi+ is on (trn_integer_promotion) or always (s_do_integer_promotion).
pcodell_t *trn_integer_promotion(pcodell_t *e);
pcodell_t *s_do_integer_promotion(pcodell_t *e);
// Brings two arithmetic operands to their common type, in place.
void trnUsualArithmeticConversions(pcodell_t **a, pcodell_t **b);
// The value of an array or a function: its address.
pcodell_t *sConvertArrayToRvalue(pcodell_t *e, int32_t line, const char *file);
pcodell_t *sConvertFunctionToRvalue(pcodell_t *e, int32_t line, const char *file);
// A signed copy of the predefined integer type of a size (pointer differences).
type_t *sGetPtrdiff_t(uint32_t size);
// e compared with zero.
pcodell_t *trnTest(pcodell_t *e, int32_t line, const char *file);
// Whether a value may be assigned to an object of the target type; with
// `strict`, an assignment's const and qualifier checks apply too.
int trn_can_assign(const type_t *target, const pcodell_t *value, int strict);
// An expression whose value is dropped, with a volatile object that it
// reads (also as a comma's value) read whole: conversions of the object's
// value are dropped, and a bit field becomes the byte that holds it.
pcodell_t *trn_discard_volatile(pcodell_t *e);
// a evaluated, then b, whose value and type the result has.
pcodell_t *trnRight(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);

// Type classes.
bool tx_is_void(const type_t *type);
bool tx_is_struct_or_union(const type_t *type);
// The tag of a structure, union or enumeration node without definition,
// else null.
const tag_t *tx_incomplete_tag(const type_t *type);
// Both pointers with pointed-to types compatible (with or without qualifiers).
bool tx_pointees_compatible(const type_t *a, const type_t *b, int with_qualifiers);
// Both pointers, one pointing to void.
bool tx_one_points_to_void(const type_t *a, const type_t *b);
// Equal location and range of two type nodes.
bool tx_same_place(const type_t *a, const type_t *b);
// A copy of the type of tests: char while integer promotion is off, else int.
type_t *tx_truth_type();
// The basic char or int node marked as a bit field of width 1.
bool tx_is_one_bit_field(const type_t *type);

// Nodes.
// Whether a constant holds zero; a pointer constant counts by its value.
bool tx_constant_is_zero(const pcodell_t *node);
// The truth constant 0 or 1, of the truth type.
pcodell_t *tx_truth_constant(int value, int32_t line, const char *file);
// Gives a builder's result the truth type (a folded constant is converted).
pcodell_t *tx_as_truth(pcodell_t *node);
// Gives a builder's result a copy of a type (a folded constant is
// converted to it first when its code differs).
pcodell_t *tx_typed(pcodell_t *node, const type_t *type);
// Forgets that a node was converted from an lvalue.
pcodell_t *tx_clear_orig(pcodell_t *node);
// Frees an operand that an operation drops.
void tx_drop(pcodell_t *node);
