// The optimizer in the traditional build: the math library's register
// block named by one canonical name per byte, so that the passes see a
// store through one name and a read through another as the same byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_passes.h"
#include "options/options.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalOpt : public OptTest {
protected:
  // Normalises the module's code (the optimizer without its passes).
  void normalize() {
    global_optimize_flag = 0;
    optimize_assembly(cfg_current());
    global_optimize_flag = 1;
  }
  // The instructions of the one-block function `body` after normalisation
  // and `pass`, which must report `changed`.
  lines after(int (*pass)(basic_block *), std::initializer_list<ocode *> body, int changed) {
    ocode *first = function("f", body);
    normalize();
    return run_on_blocks(first, [&](basic_block *blocks) { EXPECT_EQ(pass(blocks), changed); });
  }
  static ocode *wf(InstType opcode, symbol_t *s, int32_t o, int32_t d) { return op(ikr_opWF(opcode, s, o, d)); }
  static ocode *ret() { return op(ikr_RETURN(0)); }
};

TEST_F(TraditionalOpt, EachByteOfTheRegisterBlockHasOneName) {
  struct Case {
    symbol_t *sym;
    int32_t offset;
    symbol_t *becomes;
    int32_t becomes_offset;
  } cases[] = {
      {AARGB3sym, 2, AARGB1sym, 0}, {AARGB0sym, 1, AEXPsym, 0},   {REMB1sym, 0, AARGB5sym, 0},
      {BARGB2sym, 3, BEXPsym, 0},   {AARGB0sym, 0, AARGB0sym, 0}, {AEXPsym, 1, AEXPsym, 1},
      {REMB3sym, 3, AARGB4sym, 0},  {REMB0sym, 0, AARGB4sym, 0},  {AARGB7sym, 7, AARGB0sym, 0},
      {AARGB7sym, 8, AEXPsym, 0},   {BARGB3sym, 1, BARGB2sym, 0}, {BARGB1sym, 1, BARGB0sym, 0},
      {PRODHsym, 0, PRODLsym, 1},   {BEXPsym, 0, BEXPsym, 0},
  };
  std::vector<ocode *> stores;
  ocode *body = nullptr;
  for (const Case &c : cases) {
    ocode *store = op(ikr_MOVWF(c.sym, c.offset));
    stores.push_back(store);
    body = objAppend(body, store);
  }
  // A bit test and the destination of a MOVFF are references too.
  ocode *test = ocodeBTFBSLiteral(REMB2sym, 1, 1, 3, 1, 1, "t.c");
  ocode *movff = objAppend(op(ikr_MOVFF(BARGB1sym, 1)), op(ikr_MOVFF2(BARGB1sym, 1, AARGB2sym, 1)));
  body = objAppend(body, objAppend(test, objAppend(op(ikr_NOP()), objAppend(movff, ret()))));
  function("f", {body});
  normalize();
  for (size_t i = 0; i < std::size(cases); i++) {
    const inst_operand &file = stores[i]->data.inst.ins->operand[0];
    EXPECT_EQ(file.data.symbol.sym, cases[i].becomes) << i;
    EXPECT_EQ(file.offset, cases[i].becomes_offset) << i;
  }
  // The bit test became a skip on the normalised byte.
  ocode *skip = stores.back()->next;
  ASSERT_EQ(skip->type, OC_INST);
  EXPECT_EQ(skip->data.inst.ins->operand[0].data.symbol.sym, AARGB5sym);
  EXPECT_EQ(skip->data.inst.ins->operand[0].offset, 0);
  ocode *word1 = skip->next->next->next;
  EXPECT_EQ(word1->data.inst.ins->operand[0].data.symbol.sym, BARGB0sym);
  EXPECT_EQ(word1->next->data.inst.ins->operand[0].data.symbol.sym, AARGB1sym);
}

TEST_F(TraditionalOpt, AStoreToTheRemainderIsReadThroughItsArgumentName) {
  // __REMB0 (= __AARGB4) holds a copy of a: the read through __AARGB4
  // reads a.
  lines copied = after(opt_copy_propagation,
                       {wf(MOVF, a_, 0, 0), op(ikr_MOVWF(REMB0sym, 0)), wf(ADDWF, AARGB4sym, 0, 0),
                        op(ikr_MOVWF(b_, 0)), ret()},
                       1);
  ASSERT_EQ(copied.size(), 5u);
  EXPECT_EQ(copied[2], "addwf a, 0, 0");
  // Storing the same W again through the other name is redundant.
  fresh();
  lines stored = after(opt_redundant_store_elimination,
                       {wf(MOVF, a_, 0, 0), op(ikr_MOVWF(REMB0sym, 0)), op(ikr_MOVWF(AARGB4sym, 0)), ret()}, 1);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2], "return 0");
  // Another byte of the block is another byte.
  fresh();
  lines other = after(opt_redundant_store_elimination,
                      {wf(MOVF, a_, 0, 0), op(ikr_MOVWF(REMB0sym, 0)), op(ikr_MOVWF(AARGB3sym, 0)), ret()}, 0);
  EXPECT_EQ(other.size(), 4u);
}

} // namespace
