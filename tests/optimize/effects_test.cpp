// The passes that follow what an instruction writes, on one instruction of
// each kind between a fact and its use: copy propagation keeps a copy of
// STATUS or of W only across an instruction that writes neither, and the
// peephole turns MOVFF x, WREG into MOVF x, W only before an instruction
// that sets both Z and N. Each function runs the same in the simulator
// before and after, so a wrong fact of an instruction is a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"

namespace {

using lines = std::vector<std::string>;

class EffectsTest : public OptTest {
protected:
  // after_same_run of a pass that takes only the blocks.
  template <class Pass> lines after(Pass pass, std::initializer_list<ocode *> body) {
    return after_same_run([&](ocode *, basic_block *blocks) { pass(blocks); }, body);
  }
};

// One instruction on c, and which of the facts it ends.
struct Row {
  const char *name;
  inst *(*make)(symbol_t *c);
  bool status; // writes a STATUS bit
  bool w;      // writes W
  bool zn;     // sets both Z and N
};

inst *s_daw(symbol_t *) {
  inst *ins = inst_create();
  ins->opcode = DAW;
  return ins;
}

const Row s_rows[] = {
    {"SETF c", [](symbol_t *c) { return ikr_SETF(c, 0); }, false, false, false},
    {"CLRF c", [](symbol_t *c) { return ikr_CLRF(c, 0); }, true, false, false},
    {"NEGF c", [](symbol_t *c) { return ikr_NEGF(c, 0); }, true, false, true},
    {"BSF c, 3", [](symbol_t *c) { return ikr_BSF(c, 0, 3); }, false, false, false},
    {"MOVWF c", [](symbol_t *c) { return ikr_MOVWF(c, 0); }, false, false, false},
    {"SWAPF c, F", [](symbol_t *c) { return ikr_opWF(SWAPF, c, 0, 1); }, false, false, false},
    {"SWAPF c, W", [](symbol_t *c) { return ikr_opWF(SWAPF, c, 0, 0); }, false, true, false},
    {"INCF c, F", [](symbol_t *c) { return ikr_opWF(INCF, c, 0, 1); }, true, false, true},
    {"RRCF c, W", [](symbol_t *c) { return ikr_opWF(RRCF, c, 0, 0); }, true, true, true},
    {"MOVF c, F", [](symbol_t *c) { return ikr_opWF(MOVF, c, 0, 1); }, true, false, true},
    {"ADDWFC c, F", [](symbol_t *c) { return ikr_opWF(ADDWFC, c, 0, 1); }, true, false, true},
    {"ADDLW 1", [](symbol_t *) { return ikr_ADDLW(1); }, true, true, true},
    {"IORLW 1", [](symbol_t *) { return ikr_IORLW(1); }, true, true, true},
    {"MOVLW 1", [](symbol_t *) { return ikr_MOVLW(1); }, false, true, false},
    {"MULLW 3", [](symbol_t *) { return ikr_MULLW(3); }, false, false, false},
    {"DAW", s_daw, true, true, false},
    {"MOVLB 1", [](symbol_t *) { return ikr_MOVLB(1); }, false, false, false},
};

TEST_F(EffectsTest, ACopyOfStatusOrOfWLastsUntilAnInstructionWritesIt) {
  for (const Row &r : s_rows) {
    SCOPED_TRACE(r.name);
    // a holds a copy of STATUS: the move from a reads STATUS where it still
    // holds the same.
    fresh();
    lines got = after(opt_copy_propagation, {movff(STATUSsym, a_), op(r.make(c_)), movff(a_, b_), ret()});
    EXPECT_EQ(count(got, "movff STATUS"), r.status ? 1 : 2) << testing::PrintToString(got);
    // b holds a copy of W: the addition of b adds W where it still holds
    // the same.
    fresh();
    got = after(opt_copy_propagation, {op(ikr_MOVWF(b_, 0)), op(r.make(c_)), wf(ADDWF, b_, 0), ret()});
    EXPECT_EQ(count(got, "addwf WREG, 0, 0"), r.w ? 0 : 1) << testing::PrintToString(got);
  }
}

TEST_F(EffectsTest, AMoveIntoWBecomesMovfOnlyBeforeAnInstructionThatSetsZAndN) {
  for (const Row &r : s_rows) {
    for (int32_t kind : {OC_BZ, OC_BN}) {
      SCOPED_TRACE(std::string(r.name) + (kind == OC_BZ ? ", then BZ" : ", then BN"));
      fresh();
      ocode *l = label();
      lines got = after(
          [](basic_block *blocks) {
            for (basic_block *b = blocks; b; b = b->next)
              s_peephole_optimizations(b);
          },
          {movff(a_, WREGsym), op(r.make(c_)), branch(kind, l), op(ikr_MOVLW(0)), l, ret()});
      EXPECT_EQ(got.front(), r.zn ? "movf a, 0, 0" : "movff a") << testing::PrintToString(got);
    }
  }
}

} // namespace
