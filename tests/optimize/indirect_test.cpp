// An instruction that only reads its file operand through an indirect
// register: through POSTINCn, POSTDECn or PREINCn the read still moves
// FSRn, through INDFn or PLUSWn it leaves it. Copy propagation, redundant
// stores and dead code each see MULWF, the one such instruction that a
// block holds in its middle, between a fact about FSRn and its use, and
// each function runs the same in the simulator before and after the pass;
// the data flow's definitions are shown for every such instruction and for
// a bit-test branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dfa.h"
#include "optimize/optkr_effects.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"

namespace {

using lines = std::vector<std::string>;

// An instruction that reads the byte `r` names and writes no byte (the
// skips, which no optimised function holds, only in a block made by hand).
struct Reader {
  const char *name;
  inst *(*make)(symbol_t *r);
};

const Reader s_readers[] = {
    {"MULWF", [](symbol_t *r) { return ikr_MULWF(r, 0); }},
    {"CPFSEQ", [](symbol_t *r) { return ikr_CPFSEQ(r, 0); }},
    {"CPFSGT", [](symbol_t *r) { return ikr_CPFSGT(r, 0); }},
    {"CPFSLT", [](symbol_t *r) { return ikr_CPFSLT(r, 0); }},
    {"TSTFSZ", [](symbol_t *r) { return ikr_TSTFSZ(r, 0); }},
    {"BTFSC", [](symbol_t *r) { return ikr_BTFSC(r, 0, 3); }},
    {"BTFSS", [](symbol_t *r) { return ikr_BTFSS(r, 0, 3); }},
};

// An indirect register, the pair it reaches through and whether reaching
// it moves the pair.
struct Register {
  const char *name;
  symbol_t *const *sym;
  int32_t pair;
  bool moves;
};

const Register s_registers[] = {
    {"POSTINC0", &POSTINC0sym, 0, true}, {"POSTINC1", &POSTINC1sym, 1, true}, {"POSTDEC1", &POSTDEC1sym, 1, true},
    {"PREINC0", &PREINC0sym, 0, true},   {"PREINC2", &PREINC2sym, 2, true},   {"INDF1", &INDF1sym, 1, false},
    {"PLUSW0", &PLUSW0sym, 0, false},
};

// The low byte register of the pair n.
symbol_t *low_of(int32_t n) { return n == 0 ? FSR0Lsym : n == 1 ? FSR1Lsym : FSR2Lsym; }

class IndirectTest : public OptTest {
protected:
  static ocode *lfsr(int32_t n, symbol_t *s) { return objAppend(op(ikr_LFSR(s, 0, n)), op(ikr_LFSR2(s, 0))); }
  // Each register, with a fresh set of symbols.
  template <class Check> void each_register(Check check) {
    for (const Register &r : s_registers) {
      SCOPED_TRACE(r.name);
      fresh();
      check(r);
    }
  }
};

TEST_F(IndirectTest, CopyPropagationForgetsTheCopyInAnFsrThatAReadMoves) {
  each_register([&](const Register &r) {
    symbol_t *low = low_of(r.pair);
    lines got = after_same_run([](ocode *, basic_block *blocks) { opt_copy_propagation(blocks); },
                               {movff(a_, low), op(ikr_MULWF(*r.sym, 0)), op(ikr_NOP()), movff(low, b_), ret()});
    // The last move reads a only where FSRn still holds a copy of it.
    EXPECT_EQ(count(got, "movff a"), r.moves ? 1 : 2) << testing::PrintToString(got);
  });
}

TEST_F(IndirectTest, ALoadOfAnFsrThatAReadMovedStays) {
  each_register([&](const Register &r) {
    lines got = after_same_run([](ocode *, basic_block *blocks) { opt_redundant_store_elimination(blocks); },
                               {lfsr(r.pair, a_), op(ikr_MULWF(*r.sym, 0)), op(ikr_NOP()), lfsr(r.pair, a_),
                                movff(low_of(r.pair), b_), ret()});
    std::string load = "lfsr " + std::to_string(r.pair) + ", a";
    EXPECT_EQ(count(got, load), r.moves ? 2 : 1) << testing::PrintToString(got);
  });
}

// The product that MULWF leaves is set again before the end: only the
// move of FSRn keeps it.
TEST_F(IndirectTest, AReadThatMovesAnFsrLaterReadIsNotDeadCode) {
  each_register([&](const Register &r) {
    if (!r.moves)
      return;
    symbol_t *low = low_of(r.pair);
    inst *read = ikr_MULWF(*r.sym, 0);
    std::string printed = inst_print(read);
    lines got = after_same_run([](ocode *first,
                                  basic_block *blocks) { opt_dead_code_step(first->data.funct.sym, blocks); },
                               {movff(a_, low), op(read), op(ikr_NOP()), movff(low, b_), op(ikr_MULLW(3)),
                                ret()});
    EXPECT_EQ(count(got, printed), 1) << testing::PrintToString(got);
  });
}

// The FSR bytes that the data flow defines at `oc`.
lines fsr_definitions(const bitset_map *defs, const ocode *oc) {
  lines out;
  for (int32_t i = 0; i < defs->count; i++) {
    const reference *ref = defs->ref[i];
    if (ref->oc == oc && ref->type == SYMBOL_REF &&
        (ref->sym == FSR0Lsym || ref->sym == FSR1Lsym || ref->sym == FSR2Lsym))
      out.push_back(std::string(ref->sym->name) + "+" + std::to_string(ref->offset));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The bytes that reaching `r` moves.
lines moved(const Register &r) {
  std::string low = low_of(r.pair)->name;
  return r.moves ? lines{low + "+0", low + "+1"} : lines{};
}

TEST_F(IndirectTest, AReadThatMovesAnFsrDefinesItsBytes) {
  for (const Reader &reader : s_readers)
    each_register([&](const Register &r) {
      SCOPED_TRACE(reader.name);
      // A block of the one instruction, made by hand.
      ocode *read = op(reader.make(*r.sym));
      auto *lone = static_cast<basic_block *>(std::calloc(1, sizeof(basic_block)));
      lone->bblock = lone->eblock = read;
      bitset_map *defs = opt_bitmap_defs(lone);
      EXPECT_EQ(fsr_definitions(defs, read), moved(r));
      free_bitset_map(defs);
      ocodeFree(read);
      std::free(lone);
    });
}

TEST_F(IndirectTest, ABitTestBranchThatMovesAnFsrDefinesItsBytes) {
  each_register([&](const Register &r) {
    ocode *end = label();
    ocode *test = objBTFBSSymbol(*r.sym, 0, 0, 3, nullptr, 1, "t.c");
    test->data.branch.type = LABEL_BRANCH;
    test->data.branch.label_oc = end;
    ocode *first = function("f", {op(ikr_NOP()), test, op(ikr_NOP()), end, ret()});
    int32_t counter = 1;
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    bitset_map *defs = opt_bitmap_defs(blocks);
    EXPECT_EQ(fsr_definitions(defs, test), moved(r));
    free_bitset_map(defs);
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
  });
}

// Every indirect register of the core as the symbols are made answers its
// pair, whether reaching it moves the pair and whether W indexes it; the
// other registers and a variable answer none.
TEST_F(IndirectTest, EveryIndirectRegisterAnswersItsPairAndNoOtherSymbolDoes) {
  const struct {
    symbol_t *const *sym;
    int32_t pair;
    bool moves;
    bool indexed;
  } rows[] = {
      {&INDF0sym, 0, false, false},   {&POSTINC0sym, 0, true, false}, {&POSTDEC0sym, 0, true, false},
      {&PREINC0sym, 0, true, false},  {&PLUSW0sym, 0, false, true},   {&INDF1sym, 1, false, false},
      {&POSTINC1sym, 1, true, false}, {&POSTDEC1sym, 1, true, false}, {&PREINC1sym, 1, true, false},
      {&PLUSW1sym, 1, false, true},   {&INDF2sym, 2, false, false},   {&POSTINC2sym, 2, true, false},
      {&POSTDEC2sym, 2, true, false}, {&PREINC2sym, 2, true, false},  {&PLUSW2sym, 2, false, true},
  };
  const MgEffects pairs[] = {MG_FX_FSR0, MG_FX_FSR1, MG_FX_FSR2};
  for (const auto &row : rows) {
    SCOPED_TRACE((*row.sym)->name);
    EXPECT_EQ(opt_indirect_pair(*row.sym), row.pair);
    EXPECT_EQ(opt_operand_writes(*row.sym), row.moves ? pairs[row.pair] : MgEffects{0});
    EXPECT_EQ(opt_operand_reads(*row.sym), pairs[row.pair] | (row.indexed ? MgEffects{MG_FX_W} : MgEffects{0}));
  }
  for (symbol_t *other :
       {FSR0Lsym, FSR2Hsym, WREGsym, STATUSsym, TABLATsym, a_, static_cast<symbol_t *>(nullptr)}) {
    SCOPED_TRACE(other ? other->name : "null");
    EXPECT_EQ(opt_indirect_pair(other), -1);
    EXPECT_EQ(opt_operand_reads(other), MgEffects{0});
    EXPECT_EQ(opt_operand_writes(other), MgEffects{0});
  }
}

} // namespace
