// The cost tests of the toy grammar.
#include <cstdint>

#include "codegen/match.h"

// The constant at args[0] is below 256.
int32_t cost_small(pcodell_t *node, const int32_t *args) {
  return match_at(node, args[0])->data.expr.cnst.value.value.word < 256 ? 0 : MATCH_FAIL;
}

// The constant at args[0] equals args[1].
int32_t cost_value_is(pcodell_t *node, const int32_t *args) {
  return match_at(node, args[0])->data.expr.cnst.value.value.word == static_cast<uint32_t>(args[1]) ? 0
                                                                                                    : MATCH_FAIL;
}

// Adds the constant at args[0].
int32_t cost_value_of(pcodell_t *node, const int32_t *args) {
  return static_cast<int32_t>(match_at(node, args[0])->data.expr.cnst.value.value.word);
}
