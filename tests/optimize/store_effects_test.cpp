// Redundant-store elimination across one instruction: a store of what a
// byte holds goes when the instruction between leaves the byte, and stays
// when the instruction's description says it writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_passes.h"

namespace {

using lines = std::vector<std::string>;

// Each case turns into a one-block function holding a store, one instruction, the same store again
// and a return. The redundant-store pass runs over its blocks, and the printed instructions that
// remain are counted. One copy of the store left means the pass took the byte as untouched in
// between, two mean it took it as written. The table supplies functions that build the
// instructions, so the elements are made only when a case runs.
class StoreEffectsTest : public OptTest {
protected:
  // The instructions of the one-block function `body` after the pass.
  lines stores(std::initializer_list<ocode *> body) {
    // The lambda drops what the pass returns, so a case is judged by the printed instructions
    // alone.
    return run_on_blocks(function("f", body),
                         [](basic_block *blocks) { opt_redundant_store_elimination(blocks); });
  }
};

TEST_F(StoreEffectsTest, AStoreAgainGoesUnlessTheInstructionBetweenWritesTheByte) {
  // The store, made twice, and how it prints.
  struct Store {
    // A function and not a ready element, since each case links the store in twice and one element
    // cannot stand at two places of a list. As a plain pointer it takes only lambdas without
    // captures, hence the symbols as arguments.
    ocode *(*make)(symbol_t *a, symbol_t *b);
    // Must equal a whole printed line. For a store of two words it is the line of the first word,
    // which names no destination for movff.
    const char *printed;
  };
  const Store w = {[](symbol_t *, symbol_t *) { return op(ikr_MOVLW(3)); }, "movlw 3"};
  const Store b_from_w = {[](symbol_t *, symbol_t *b) { return op(ikr_MOVWF(b, 0)); }, "movwf b, 0"};
  const Store prodl = {[](symbol_t *a, symbol_t *) { return movff(a, PRODLsym); }, "movff a"};
  const Store tos = {[](symbol_t *a, symbol_t *) { return movff(a, TOSsym); }, "movff a"};
#if KR_EXTENDED_MODE
  const Store fsr0 = {[](symbol_t *a, symbol_t *) {
                        return objAppend(op(ikr_LFSR(a, 0, 0)), op(ikr_LFSR2(a, 0)));
                      },
                      "lfsr 0, a"};
#endif
  struct Case {
    const char *name;
    Store store;
    ocode *(*between)(symbol_t *a, symbol_t *b);
    // True when the instruction between writes the stored byte, so that the second store is still
    // needed.
    bool stays;
  } cases[] = {
    {"SWAPF a,F leaves W", w, [](symbol_t *a, symbol_t *) { return wf(SWAPF, a, 1); }, false},
    {"SWAPF a,W writes W", w, [](symbol_t *a, symbol_t *) { return wf(SWAPF, a, 0); }, true},
    {"MULWF leaves W", w, [](symbol_t *a, symbol_t *) { return op(ikr_MULWF(a, 0)); }, false},
    {"DAW writes W", w, [](symbol_t *, symbol_t *) { return op(ikr_opLW(DAW, 0)); }, true},
    {"NEGF b writes b", b_from_w, [](symbol_t *, symbol_t *b) { return op(ikr_NEGF(b, 0)); }, true},
    {"BSF b writes b", b_from_w, [](symbol_t *, symbol_t *b) { return op(ikr_BSF(b, 0, 1)); }, true},
    {"MULWF leaves b", b_from_w, [](symbol_t *, symbol_t *b) { return op(ikr_MULWF(b, 0)); }, false},
    {"NOP leaves PROD", prodl, [](symbol_t *, symbol_t *) { return op(ikr_NOP()); }, false},
    {"MULLW writes PROD", prodl, [](symbol_t *, symbol_t *) { return op(ikr_MULLW(2)); }, true},
    {"MULWF writes PROD", prodl, [](symbol_t *, symbol_t *b) { return op(ikr_MULWF(b, 0)); }, true},
    {"TBLRD* leaves the stack", tos, [](symbol_t *, symbol_t *) { return op(ikr_TBLRD()); }, false},
    {"PUSH writes the stack's top", tos, [](symbol_t *, symbol_t *) { return op(ikr_opLW(PUSH, 0)); }, true},
    {"POP writes the stack's top", tos, [](symbol_t *, symbol_t *) { return op(ikr_opLW(POP, 0)); }, true},
#if KR_EXTENDED_MODE
    {"ADDFSR 1 leaves FSR0", fsr0, [](symbol_t *, symbol_t *) { return op(ikr_ADDFSR(1, 1)); }, false},
    {"ADDFSR 0 moves FSR0", fsr0, [](symbol_t *, symbol_t *) { return op(ikr_ADDFSR(0, 1)); }, true},
    {"PUSHL leaves W", w, [](symbol_t *, symbol_t *) { return op(ikr_PUSHL(5)); }, false},
    {"MOVSS leaves b", b_from_w,
     [](symbol_t *, symbol_t *) { return objAppend(op(ikr_MOVSS(1)), op(ikr_MOVSS2(1, 2))); }, false},
    {"MOVSF into b writes b", b_from_w,
     [](symbol_t *, symbol_t *b) { return objAppend(op(ikr_MOVSF(1)), op(ikr_MOVSF2(1, b, 0))); }, true},
#endif
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    // Every case defines "f" again, so the fixture is renewed first; a_ and b_ are read only after
    // that, in the arguments below.
    fresh();
    lines got = stores({k.store.make(a_, b_), k.between(a_, b_), k.store.make(a_, b_), ret()});
    // With MOVLW 3 around SWAPF a,F the second movlw goes and the count is 1; around SWAPF a,W
    // both stay and it is 2.
    EXPECT_EQ(std::count(got.begin(), got.end(), k.store.printed), k.stays ? 2 : 1)
        << testing::PrintToString(got);
  }
}

} // namespace
