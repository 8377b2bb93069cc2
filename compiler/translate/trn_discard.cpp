// A volatile object whose value is dropped is read whole, once: what lies
// between the read and the drop (conversions of its value, the bit field
// taken from it) has no effect of its own and goes with the value, so that
// the grammars' discard rules see the read itself.
#include "symbols/type.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"

// The member operator that reaches the byte holding a bit field of the
// same memory.
static int32_t s_member_of_bitfield(int32_t opcode) {
  switch (opcode) {
  case I_BITFRAM8:
    return I_MEMBERRAM8;
  case I_BITFRAM16:
    return I_MEMBERRAM16;
  case I_BITFROM16:
    return I_MEMBERROM16;
  case I_BITFROM24:
    return I_MEMBERROM24;
  default:
    return 0;
  }
}

// A dropped volatile bit field becomes a read of the byte that holds it (a
// field never spans two bytes).
static void s_read_bitfield_byte(pcodell_t *e) {
  pcodell_t *read = pcodell_comma_value(e);
  if (pcodell_volatile_read_size(read) <= 0 || read->left == nullptr)
    return;
  int32_t member = s_member_of_bitfield(read->left->opcode);
  if (member == 0)
    return;
  read->left->opcode = member;
  type_t *byte = type_copy(read->type);
  byte->is_bitfield = 0;
  byte->bit_offset = 0;
  byte->bit_width = 0;
  read->type = byte;
}

pcodell_t *trn_discard_volatile(pcodell_t *e) {
  if (e == nullptr)
    return e;
  if (e->opcode == I_RIGHT) {
    e->right = trn_discard_volatile(e->right);
    return e;
  }
  pcodell_t *parent = nullptr;
  pcodell_t *inner = e;
  while (inner != nullptr && is_opcode_cast(inner->opcode)) {
    parent = inner;
    inner = inner->left;
  }
  if (parent == nullptr) {
    s_read_bitfield_byte(e);
    return e;
  }
  // Under the casts a comma's value may be converted too (promoted).
  inner = trn_discard_volatile(inner);
  parent->left = inner;
  if (pcodell_volatile_read_size(inner) <= 0)
    return e;
  parent->left = nullptr;
  tx_drop(e);
  return inner;
}
