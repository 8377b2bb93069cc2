// The cost tests that the rules of the grammar name (declared in
// genkr-costs). Each takes the node being labelled and its arguments, where
// a path argument names a node of the rule's pattern; it gives 0 when its
// condition holds and MATCH_FAIL when not, or the value it adds to the cost.
#include <cstdint>
#include <initializer_list>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/match.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// The constant of a node as its unsigned 8- and 16-bit views.
static uint32_t s_byte(const pcodell_t *p) { return p->data.expr.cnst.value.value.word & 0xFFu; }

static uint32_t s_word(const pcodell_t *p) { return p->data.expr.cnst.value.value.word & 0xFFFFu; }

static int32_t s_holds(bool condition) { return condition ? 0 : MATCH_FAIL; }

// The 8-bit constant at args[0], read as one byte, equals args[1].
int32_t cost_byte_eq(pcodell_t *node, const int32_t *args) {
  return s_holds(s_byte(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));
}

// The 16-bit constant at args[0] equals args[1].
int32_t cost_word_eq(pcodell_t *node, const int32_t *args) {
  return s_holds(s_word(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));
}

// The 16-bit constant at args[0], read unsigned, is below args[1].
int32_t cost_word_below(pcodell_t *node, const int32_t *args) {
  return s_holds(s_word(match_at(node, args[0])) < static_cast<uint32_t>(args[1]));
}

// The low byte of the 16-bit constant at args[0] equals args[1].
int32_t cost_low_byte_eq(pcodell_t *node, const int32_t *args) {
  return s_holds(s_byte(match_at(node, args[0])) == static_cast<uint32_t>(args[1]));
}

// The 8-bit constant at args[0], read as one byte, is above args[1].
int32_t cost_byte_above(pcodell_t *node, const int32_t *args) {
  return s_holds(s_byte(match_at(node, args[0])) > static_cast<uint32_t>(args[1]));
}

// The 8-bit constant at args[0] is a power of two: one BSF or BTG does it.
int32_t cost_byte_pow2(pcodell_t *node, const int32_t *args) {
  return s_holds(log2(s_byte(match_at(node, args[0]))) >= 0);
}

// The 8-bit constant at args[0] has exactly one bit clear: one BCF does it.
int32_t cost_byte_one_zero(pcodell_t *node, const int32_t *args) {
  return s_holds(log2(s_byte(match_at(node, args[0])) ^ 0xFFu) >= 0);
}

// The 8-bit constant at args[0] is odd: a one-bit field toggles.
int32_t cost_byte_odd(pcodell_t *node, const int32_t *args) {
  return s_holds((s_byte(match_at(node, args[0])) & 1u) != 0);
}

// The 8-bit constant at args[0] is 1 or 0xFF (minus one).
int32_t cost_byte_one_or_ff(pcodell_t *node, const int32_t *args) {
  uint32_t k = s_byte(match_at(node, args[0]));
  return s_holds(k == 1 || k == 0xFF);
}

// The 8-bit constant at args[0] is a power of two from 2 to 0x80.
int32_t cost_byte_pow2_above1(pcodell_t *node, const int32_t *args) {
  return s_holds(log2(s_byte(match_at(node, args[0]))) >= 1);
}

// The 24- or 32-bit constant at args[0], all 32 bits, equals args[1].
int32_t cost_long_eq(pcodell_t *node, const int32_t *args) {
  return s_holds(match_at(node, args[0])->data.expr.cnst.value.value.word == static_cast<uint32_t>(args[1]));
}

// The bytes of the 16-bit constant at args[0] that are not 0: each needs a
// compare of its own.
int32_t cost_nonzero_bytes16(pcodell_t *node, const int32_t *args) {
  uint32_t k = s_word(match_at(node, args[0]));
  return ((k & 0xFFu) != 0) + ((k >> 8) != 0);
}

// The number of set bits of the 8-bit constant at args[0]: one BSF each.
int32_t cost_set_bits(pcodell_t *node, const int32_t *args) {
  return count_set_bits(s_byte(match_at(node, args[0])));
}

// Minus the number of set bits of the 8-bit constant at args[0]: a rule that
// clears the other bits one BCF each costs 8 less this.
int32_t cost_minus_set_bits(pcodell_t *node, const int32_t *args) {
  return -count_set_bits(s_byte(match_at(node, args[0])));
}

// The words of the in-place shifts of a byte by the 8-bit constant count at
// args[0], as the emit helpers produce them (0 for counts that emit nothing).
int32_t cost_shl8_cost(pcodell_t *node, const int32_t *args) {
  return okrSHL8InPlaceByConstCost(s_byte(match_at(node, args[0])));
}

int32_t cost_shl8_cost_idx(pcodell_t *node, const int32_t *args) {
  return okrSHL8InPlaceByConstCost_idx(s_byte(match_at(node, args[0])));
}

int32_t cost_shr8_cost(pcodell_t *node, const int32_t *args) {
  return okrSHR8InPlaceByConstCost(s_byte(match_at(node, args[0])));
}

int32_t cost_shr8_cost_idx(pcodell_t *node, const int32_t *args) {
  return okrSHR8InPlaceByConstCost_idx(s_byte(match_at(node, args[0])));
}

// The exponent n of a constant power of two at args[0], of the byte -k when
// negated is set; -1 for any other constant.
static int s_exponent(pcodell_t *node, int32_t path, bool negated) {
  uint32_t k = s_byte(match_at(node, path));
  return log2(negated ? (0x100u - k) & 0xFFu : k);
}

// A multiply-assign by 2^n is a left shift by n in place: fails when the
// constant at args[0] is no power of two, else the words of the shift.
int32_t cost_pow2_shl8_cost(pcodell_t *node, const int32_t *args) {
  int n = s_exponent(node, args[0], false);
  return n < 0 ? MATCH_FAIL : okrSHL8InPlaceByConstCost(static_cast<uint32_t>(n));
}

int32_t cost_pow2_shl8_cost_idx(pcodell_t *node, const int32_t *args) {
  int n = s_exponent(node, args[0], false);
  return n < 0 ? MATCH_FAIL : okrSHL8InPlaceByConstCost_idx(static_cast<uint32_t>(n));
}

// A multiply-assign by -2^n: a shift by n and a negation; n at most args[1].
int32_t cost_negpow2_shl8_cost(pcodell_t *node, const int32_t *args) {
  int n = s_exponent(node, args[0], true);
  return n < 0 || n > args[1] ? MATCH_FAIL : okrSHL8InPlaceByConstCost(static_cast<uint32_t>(n));
}

// An unsigned divide-assign by 2^n is a right shift by n in place.
int32_t cost_pow2_shr8_cost(pcodell_t *node, const int32_t *args) {
  int n = s_exponent(node, args[0], false);
  return n < 0 ? MATCH_FAIL : okrSHR8InPlaceByConstCost(static_cast<uint32_t>(n));
}

int32_t cost_pow2_shr8_cost_idx(pcodell_t *node, const int32_t *args) {
  int n = s_exponent(node, args[0], false);
  return n < 0 ? MATCH_FAIL : okrSHR8InPlaceByConstCost_idx(static_cast<uint32_t>(n));
}

// Minus one for each byte of the 16-bit constant at args[0] that is 0x00 or
// 0xFF: such a byte is stored by one CLRF or SETF instead of two words.
int32_t cost_less_00_ff_bytes16(pcodell_t *node, const int32_t *args) {
  uint32_t k = s_word(match_at(node, args[0]));
  int32_t less = 0;
  for (uint32_t byte : {k & 0xFFu, k >> 8}) {
    if (byte == 0x00 || byte == 0xFF)
      --less;
  }
  return less;
}

// The sub-operator of the commutative operator at args[0] is args[1].
int32_t cost_cop_is(pcodell_t *node, const int32_t *args) {
  return s_holds(match_at(node, args[0])->data.expr.cop == static_cast<uint32_t>(args[1]));
}

// The sub-operator of the commutative operator at args[0] is not args[1].
int32_t cost_cop_is_not(pcodell_t *node, const int32_t *args) {
  return s_holds(match_at(node, args[0])->data.expr.cop != static_cast<uint32_t>(args[1]));
}

// The sub-operator of the commutative operator at args[0] is args[1] or
// args[2].
int32_t cost_cop_is_either(pcodell_t *node, const int32_t *args) {
  uint32_t cop = match_at(node, args[0])->data.expr.cop;
  return s_holds(cop == static_cast<uint32_t>(args[1]) || cop == static_cast<uint32_t>(args[2]));
}

// The cost of a form whose length depends on the sub-operator at args[0]:
// args[1] for B_ADD, args[2] for B_AND, args[3] for B_OR and B_XOR.
int32_t cost_cop_cost(pcodell_t *node, const int32_t *args) {
  uint32_t cop = match_at(node, args[0])->data.expr.cop;
  return cop == B_ADD ? args[1] : cop == B_AND ? args[2] : args[3];
}

// Fails for every node. The signed (char)(x / 256) by a byte move rounds a
// negative x down (-257 gives -2) where every other signed division rounds
// toward zero; its rules stay in the grammar but never match.
int32_t cost_never(pcodell_t *, const int32_t *) { return MATCH_FAIL; }

// The frame offset of the stack variable at args[0] is 0 or more.
int32_t cost_frame_offset_ge0(pcodell_t *node, const int32_t *args) {
  const symbol_t *sym = match_at(node, args[0])->data.expr.var.sym;
  return s_holds(sym != nullptr && sym->data.var.offset >= 0);
}

// The variable of the identifier at args[0] is not volatile.
int32_t cost_not_volatile(pcodell_t *node, const int32_t *args) {
  const symbol_t *sym = match_at(node, args[0])->data.expr.var.sym;
  const type_t *type = sym != nullptr ? sym->data.var.type : nullptr;
  return s_holds(type == nullptr || !type->is_volatile);
}

// The member offset at args[0], read unsigned.
static uint32_t s_member_offset(pcodell_t *node, int32_t path) {
  return static_cast<uint32_t>(match_at(node, path)->data.expr.member.offset);
}

// The member offset at args[0] is at most args[1].
int32_t cost_member_offset_at_most(pcodell_t *node, const int32_t *args) {
  return s_holds(s_member_offset(node, args[0]) <= static_cast<uint32_t>(args[1]));
}

// 0 for the member offset 0 at args[0], args[2] for an offset from 1 to
// args[1]; larger offsets fail.
int32_t cost_member_offset_step(pcodell_t *node, const int32_t *args) {
  uint32_t offset = s_member_offset(node, args[0]);
  if (offset == 0)
    return 0;
  return offset <= static_cast<uint32_t>(args[1]) ? args[2] : MATCH_FAIL;
}

// The member offset at args[0], added to the cost: a bit field further from
// the structure's address costs more to reach. Offsets beyond any structure
// the target can hold are capped so that the sum stays in range.
int32_t cost_member_offset(pcodell_t *node, const int32_t *args) {
  uint32_t offset = s_member_offset(node, args[0]);
  return offset < 0x10000u ? static_cast<int32_t>(offset) : 0x10000;
}

// The bit field at args[0] is args[1] bits wide.
int32_t cost_bit_size_is(pcodell_t *node, const int32_t *args) {
  return s_holds(match_at(node, args[0])->data.expr.member.bit_size == static_cast<uint32_t>(args[1]));
}

// The bit field that the read at args[0] reaches (its left child selects
// the field) is unsigned.
int32_t cost_bit_field_unsigned(pcodell_t *node, const int32_t *args) {
  const pcodell_t *field = LEFT_CHILD(match_at(node, args[0]));
  return s_holds(field == nullptr || field->data.expr.member.is_signed == 0);
}

// The step of the increment or decrement at args[0] is args[1].
int32_t cost_step_is(pcodell_t *node, const int32_t *args) {
  return s_holds(match_at(node, args[0])->data.expr.step == args[1]);
}

// The switch statement at args[0] has exactly one case: its record's case
// list is not empty and its first case has no successor.
int32_t cost_one_case(pcodell_t *node, const int32_t *args) {
  const switch_record_t *info = match_at(node, args[0])->data.sw.info;
  return s_holds(info != nullptr && info->cases != nullptr && info->cases->next == nullptr);
}

// The bit field at args[0], which the rule changes in place, is not in a
// structure reached through a computed address (a pointer, an element of an
// array by a variable index): such a structure derives the rule's base
// class only as a copy in a temporary, and the change would be lost with
// the copy. Named objects and their members, and trees of another shape,
// pass.
int32_t cost_structure_named(pcodell_t *node, const int32_t *args) {
  const pcodell_t *field = match_at(node, args[0]);
  if (field->opcode != I_BITFRAM8 && field->opcode != I_BITFRAM16)
    return 0;
  for (const pcodell_t *s = field->left;;) {
    switch (s->opcode) { // a structure is read at its own width
    case I_IND8RAM8:
    case I_IND8RAM16:
    case I_IND16RAM8:
    case I_IND16RAM16:
    case I_IND24RAM8:
    case I_IND24RAM16:
    case I_IND32RAM8:
    case I_IND32RAM16:
    case I_INDXRAM8:
    case I_INDXRAM16:
      break;
    default:
      return 0;
    }
    const pcodell_t *address = s->left;
    if (address->opcode == I_IDRAM8 || address->opcode == I_IDRAM16)
      return 0;
    if (address->opcode != I_MEMBERRAM8 && address->opcode != I_MEMBERRAM16)
      return MATCH_FAIL;
    s = address->left;
  }
}
