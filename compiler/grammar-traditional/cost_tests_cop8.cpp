// The cost tests of the traditional grammar's own (declared beside the rules
// that name them). Each takes the node being labelled and its arguments, as
// the extended grammar's cost tests do.
#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/match.h"

// log2(k) + 1 for the 8-bit constant k at args[0]: the words of clearing or
// setting a stack byte's bits one by one, 0 when k is no power of two.
int32_t cost_byte_log2_plus1(pcodell_t *node, const int32_t *args) {
  uint32_t k = match_at(node, args[0])->data.expr.cnst.value.value.word & 0xFFu;
  return log2(k) + 1;
}
