// The cost tests that only the traditional grammar's rules name (declared in
// genkr-costs of this folder); the extended grammar's serve both grammars.
// Each takes the node being labelled and its arguments, where a path argument
// names a node of the rule's pattern, and gives 0 when its condition holds
// and MATCH_FAIL when not.
#include <cstdint>

#include "codegen/match.h"
#include "symbols/symtbl.h"

// The frame offset of the stack variable at args[0] is args[1]: the frame
// slot at offset 0 is reached through INDF2 without an offset in W.
int32_t cost_frame_offset_is(pcodell_t *node, const int32_t *args) {
  const symbol_t *sym = match_at(node, args[0])->data.expr.var.sym;
  return sym != nullptr && sym->data.var.offset == args[1] ? 0 : MATCH_FAIL;
}

// The 8-bit constant at args[0], read as one byte, is below args[1]: below
// 0x80 the signed divisor of a remainder is 0 or more.
int32_t cost_byte_below(pcodell_t *node, const int32_t *args) {
  uint32_t k = match_at(node, args[0])->data.expr.cnst.value.value.word & 0xFFu;
  return k < static_cast<uint32_t>(args[1]) ? 0 : MATCH_FAIL;
}

// The node at args[0] is a 16-bit multiplication: its value is the low word
// of the 32-bit product the library leaves in the A registers. Any other
// value there is 32 bits wide, and seeing only its low word would let a
// width-blind class (a structure a call returns, as the base of a member)
// take two bytes of four.
int32_t cost_product_of_16_bits(pcodell_t *node, const int32_t *args) {
  switch (match_at(node, args[0])->opcode) {
  case I_MUL16S:
  case I_MUL16U:
  case I_MUL16AS:
  case I_MUL16AU:
    return 0;
  default:
    return MATCH_FAIL;
  }
}
