// Builders of low-level nodes: each chooses the one operator that fits its
// operands' types (width, signedness, memory space and address width),
// fills the node's fields and folds constant operands.
//
// Ownership: a builder takes over the trees it is given. When it folds, the
// operands it no longer needs are freed (ll_bitwise_not folds in place);
// ll_reference frees the indirection node it drops and ll_member_access the
// object it folds into an address. Types and symbols are never freed.
//
// Most builders leave the new node's `type` null for the translator to set;
// ll_cast, the ll_new_*_const builders and the address fold of
// ll_member_access set it.
#pragma once

#include <cstdint>

#include "front/semval.h"
#include "translate/pcodell.h"

struct su_member_t;

// Sizes and constants.
uint32_t ll_sizeof_type(const type_t *type);
uint32_t ll_get_frame_pointer_size();
pcodell_t *ll_constant(uint32_t code, uint32_t value, int32_t line, const char *file);
pcodell_t *ll_new_unsigned_const(uint32_t value, int32_t line, const char *file);
pcodell_t *ll_new_signed_const(int32_t value, int32_t line, const char *file);
pcodell_t *ll_new_float_const(uint32_t bits, int32_t line, const char *file);
type_t *ll_get_constant_type(uint32_t code);
typed_const_t ll_get_constant_value(const pcodell_t *node);

// Leaves and references.
pcodell_t *ll_ident(symbol_t *sym, int32_t line, const char *file);
pcodell_t *ll_indir(pcodell_t *address, uint32_t size, uint32_t location, uint32_t range);
pcodell_t *ll_reference(pcodell_t *node, uint32_t location, uint32_t range);
bool ll_member_of_data_value(const pcodell_t *object, const su_member_t *member);
pcodell_t *ll_member_access(pcodell_t *object, const su_member_t *member, int32_t line, const char *file);
symbol_t *ll_get_function_sym(const pcodell_t *node);

// Operators that fold constant operands.
pcodell_t *ll_add(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_sub(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_mul(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_div(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_mod(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_bitwise_and(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_bitwise_or(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_bitwise_xor(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_bitwise_not(pcodell_t *l, int32_t line, const char *file);
pcodell_t *ll_shift_left(pcodell_t *l, pcodell_t *count, int32_t line, const char *file);
pcodell_t *ll_shift_right(pcodell_t *l, pcodell_t *count, int32_t line, const char *file);
pcodell_t *ll_less_than(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_greater_than(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_equal(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);

// Operators that never fold.
pcodell_t *ll_test(pcodell_t *l, int32_t line, const char *file);
pcodell_t *ll_logical_not(pcodell_t *l, int32_t line, const char *file);
pcodell_t *ll_logical_or(pcodell_t *l, pcodell_t *r, symbol_t *label, int32_t line, const char *file);
pcodell_t *ll_logical_and(pcodell_t *l, pcodell_t *r, symbol_t *label, int32_t line, const char *file);
pcodell_t *ll_assign(pcodell_t *dst, pcodell_t *value, uint32_t size, int32_t line, const char *file);
pcodell_t *ll_add_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_sub_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_mul_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_div_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_mod_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_shift_left_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_shift_right_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_and_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_or_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_xor_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file);
pcodell_t *ll_pre_increment(pcodell_t *l, int32_t step, int32_t line, const char *file);
pcodell_t *ll_post_increment(pcodell_t *l, int32_t step, int32_t line, const char *file);
pcodell_t *ll_pre_decrement(pcodell_t *l, int32_t step, int32_t line, const char *file);
pcodell_t *ll_post_decrement(pcodell_t *l, int32_t step, int32_t line, const char *file);

// Conversions.
pcodell_t *ll_cast(pcodell_t *node, const type_t *target, int32_t line, const char *file);
int ll_can_cast(const type_t *from, const type_t *to, int warn);

// Expression structure and statements.
pcodell_t *ll_conditional(pcodell_t *cond, pcodell_t *first, pcodell_t *second, symbol_t *false_label,
                          symbol_t *end_label, int32_t line, const char *file);
pcodell_t *ll_right(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *ll_left(pcodell_t *a, pcodell_t *b, int32_t line, const char *file);
pcodell_t *ll_call(pcodell_t *function, pcodell_t *args, int32_t line, const char *file);
pcodell_t *ll_arg(pcodell_t *value, int flag, int32_t line, const char *file);
pcodell_t *ll_switch_statement(pcodell_t *value, switch_record_t *record, int32_t line, const char *file);
pcodell_t *ll_if_statement(pcodell_t *cond, symbol_t *label, int32_t line, const char *file);
pcodell_t *ll_jump_statement(symbol_t *label, int32_t line, const char *file);
pcodell_t *ll_label(symbol_t *sym, int32_t line, const char *file);
pcodell_t *ll_enum_label(pcodell_t *kid, symbol_t *sym, int32_t line, const char *file);
pcodell_t *ll_nop_statement(int32_t line, const char *file);
pcodell_t *ll_assembly(ilist *record, int32_t line, const char *file);
// The return node shared by both builds' ll_return_statement.
pcodell_t *ll_return_node(pcodell_t *value, symbol_t *label, int32_t line, const char *file);
// The return statement: the extended build's carries the parameter frame
// size, the traditional build's does not (each build defines its own).
pcodell_t *ll_return_statement(pcodell_t *value, int32_t param_size, symbol_t *label, int32_t line,
                               const char *file);
pcodell_t *ll_return_statement(pcodell_t *value, symbol_t *label, int32_t line, const char *file);
pcodell_t *ll_function_begin(symbol_t *sym, int32_t param_size, int32_t stack_size, int32_t line,
                             const char *file);
pcodell_t *ll_function_end(symbol_t *sym, int32_t param_size, int32_t stack_size, int32_t line, const char *file);
pcodell_t *ll_pragma(const semval_t &record, int32_t line, const char *file);
initializer_t *ll_initialize_string_literal(symbol_t *sym);

// Type tests the builders share with the translator.
int ll_is_integral_type(const type_t *type); // basic char or int
int ll_is_float_type(const type_t *type);    // basic floating
int ll_is_arith_type(const type_t *type);    // basic char, int or floating
int ll_is_signed_type(const type_t *type);   // basic with the signed bit
int ll_is_pointer_type(const type_t *type);
