// Copy propagation and redundant-store elimination on hand-built blocks:
// which operand each reads after the pass, which stores go, and that the
// function runs the same in the simulator from random states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "opt_fixture.h"
#include "optimize/optkr_avail.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;

class CopyTest : public OptTest {
protected:
  // The instructions of the one-block function `body` after `pass`, which
  // must report `changed`; the function must run the same before and after.
  lines after(int (*pass)(basic_block *), std::initializer_list<ocode *> body, int changed, bool run = true) {
    ocode *first = function("f", body);
    lines before = run ? outcomes(first) : lines{};
    lines out = run_on_blocks(first, [&](basic_block *blocks) { EXPECT_EQ(pass(blocks), changed); });
    if (run) {
      EXPECT_EQ(outcomes(first), before);
    }
    return out;
  }
  lines copies(std::initializer_list<ocode *> body, int changed, bool run = true) {
    return after(opt_copy_propagation, body, changed, run);
  }
  lines stores(std::initializer_list<ocode *> body, int changed, bool run = true) {
    return after(opt_redundant_store_elimination, body, changed, run);
  }
  static ocode *movff(symbol_t *s, symbol_t *t, int32_t to = 0) {
    return objAppend(op(ikr_MOVFF(s, 0)), op(ikr_MOVFF2(s, 0, t, to)));
  }
  static ocode *wf(InstType opcode, symbol_t *s, int32_t d) { return op(ikr_opWF(opcode, s, 0, d)); }
  static ocode *ret() { return op(ikr_RETURN(0)); }
  // A variable of volatile type in the access bank.
  symbol_t *volatile_variable() {
    type_t *type = type_create();
    *type = *a_->data.var.type;
    type->is_volatile = 1;
    symbol_t *v = sym_create_symbol("v", type, EXTERNAL_LINKAGE, NO_SCLASS);
    sym_declare_symbol(v, 1, 1, "t.c");
    return v;
  }
};

TEST_F(CopyTest, AReadOfACopyReadsItsSourceWhereTheInstructionReachesIt) {
  // a in the access bank: MOVF b, W reads a.
  EXPECT_EQ(copies({movff(a_, b_), wf(MOVF, b_, 0), op(ikr_MOVWF(c_, 0)), ret()}, 1),
            (lines{"movff a", "word2 b", "movf a, 0, 0", "movwf c, 0", "return 0"}));
  // d banked: only a MOVFF may read it.
  fresh();
  EXPECT_EQ(copies({movff(d_, b_), wf(ADDWF, b_, 0), movff(b_, c_), ret()}, 1),
            (lines{"movff d", "word2 b", "addwf b, 0, 0", "movff d", "word2 c", "return 0"}));
  // A banked copy of a near byte is read in the access bank.
  fresh();
  lines banked = copies({movff(a_, d_), wf(MOVF, d_, 0), op(ikr_MOVWF(c_, 0)), ret()}, 1);
  EXPECT_EQ(banked[2], "movf a, 0, 0");
  // A MOVF into the file keeps its operand: it writes what it reads.
  fresh();
  EXPECT_EQ(copies({movff(a_, b_), wf(MOVF, b_, 1), ret()}, 0),
            (lines{"movff a", "word2 b", "movf b, 1, 0", "return 0"}));
  // So does a read made for its effect (of a volatile lvalue naming b).
  fresh();
  ocode *read = wf(MOVF, b_, 0);
  read->volatile_read = 1;
  EXPECT_EQ(copies({movff(a_, b_), read, op(ikr_MOVWF(c_, 0)), ret()}, 0),
            (lines{"movff a", "word2 b", "movf b, 0, 0", "movwf c, 0", "return 0"}));
}

TEST_F(CopyTest, ACopyOfWOutlivesAChangeOfItsOtherSource) {
  // MOVF a, W; MOVWF b: b holds a copy of W and of a.
  avail_list *list = opt_avail_new();
  opt_add_to_acp(list, WREGsym, 0, a_, 0);
  opt_add_to_acp(list, b_, 0, WREGsym, 0);
  const avail_entry *e = opt_avail_about(list, b_, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->sym, a_); // the derived entry comes first
  opt_remove_from_acp(list, a_, 0);
  e = opt_avail_first(list);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->dst, b_);
  EXPECT_EQ(e->sym, WREGsym);
  EXPECT_EQ(e->next, nullptr);
  opt_remove_from_acp(list, WREGsym, 0);
  EXPECT_EQ(opt_avail_first(list), nullptr);
  opt_avail_delete(list);
  // Through the pass: after a changes, b still reads as W; after W changes
  // nothing is replaced.
  EXPECT_EQ(copies({wf(MOVF, a_, 0), op(ikr_MOVWF(b_, 0)), wf(INCF, a_, 1), wf(ADDWF, b_, 0), ret()}, 1),
            (lines{"movf a, 0, 0", "movwf b, 0", "incf a, 1, 0", "addwf WREG, 0, 0", "return 0"}));
  fresh();
  EXPECT_EQ(copies({wf(MOVF, a_, 0), op(ikr_MOVWF(b_, 0)), wf(INCF, a_, 1), op(ikr_MOVLW(1)), wf(ADDWF, b_, 0),
                    ret()},
                   0)[4],
            "addwf b, 0, 0");
}

// The entries about one location, newest first, as the whole list orders them.
static std::vector<const symbol_t *> s_sources_about(const avail_list *list, const symbol_t *dst) {
  std::vector<const symbol_t *> about;
  for (const avail_entry *e = opt_avail_about(list, dst, 0); e; e = e->next_about)
    about.push_back(e->sym);
  std::vector<const symbol_t *> whole;
  for (const avail_entry *e = opt_avail_first(list); e; e = e->next)
    if (e->dst == dst && e->dst_offset == 0)
      whole.push_back(e->sym);
  EXPECT_EQ(about, whole);
  return about;
}

TEST_F(CopyTest, TheEntriesAboutALocationKeepTheOrderOfTheList) {
  // W <- a; b <- W gives b:a, b:W; d <- b derives from b's entries in their
  // order, so d holds W, a and b, newest first. Copy propagation reads the
  // first of them, so the order is output. The second round starts from a
  // list long enough to be indexed.
  for (int32_t fillers : {0, 40}) {
    avail_list *list = opt_avail_new();
    for (int32_t k = 1; k <= fillers; k++)
      opt_add_to_acp(list, c_, k, b_, k);
    opt_add_to_acp(list, WREGsym, 0, a_, 0);
    opt_add_to_acp(list, c_, 0, a_, 0);
    opt_add_to_acp(list, b_, 0, WREGsym, 0);
    opt_add_to_acp(list, d_, 0, b_, 0);
    EXPECT_EQ(s_sources_about(list, b_), (std::vector<const symbol_t *>{a_, WREGsym}));
    EXPECT_EQ(s_sources_about(list, d_), (std::vector<const symbol_t *>{WREGsym, a_, b_}));
    // Removing a source in the middle keeps the others' order; removing a
    // destination takes its entries and the copies of it.
    opt_remove_from_acp(list, a_, 0);
    EXPECT_EQ(s_sources_about(list, d_), (std::vector<const symbol_t *>{WREGsym, b_}));
    EXPECT_EQ(s_sources_about(list, c_), (std::vector<const symbol_t *>{}));
    opt_remove_from_acp(list, b_, 0);
    EXPECT_EQ(s_sources_about(list, d_), (std::vector<const symbol_t *>{WREGsym}));
    opt_add_constant_to_asp(list, d_, 0, 7);
    EXPECT_TRUE(s_is_constant_store_redundant(list, d_, 0, 7));
    EXPECT_TRUE(s_is_copy_store_redundant(list, d_, 0, WREGsym, 0));
    opt_avail_clear(list);
    EXPECT_EQ(opt_avail_first(list), nullptr);
    EXPECT_EQ(opt_avail_about(list, d_, 0), nullptr);
    opt_add_to_acp(list, d_, 0, a_, 0);
    EXPECT_EQ(s_sources_about(list, d_), (std::vector<const symbol_t *>{a_}));
    opt_avail_delete(list);
  }
}

TEST_F(CopyTest, CallsAndWritesThroughFsr0EmptyTheListsButNotWritesThroughFsr2) {
  struct Case {
    const char *name;
    ocode *(*between)();
    bool kept;
  } cases[] = {
      {"call",
       [] {
         symbol_t *g = make_function("g", 0);
         return objAppend(op(ikr_CALL(g, 0, 0)), op(ikr_CALL2(g, 0)));
       },
       true},
      {"write through INDF0", [] { return op(ikr_CLRF(INDF0sym, 0)); }, true},
      {"write through INDF2", [] { return op(ikr_CLRF(INDF2sym, 0)); }, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    lines got = stores({op(ikr_MOVLW(3)), op(ikr_MOVWF(a_, 0)), k.between(), op(ikr_MOVLW(3)), ret()},
                       k.kept ? 0 : 1, false);
    EXPECT_EQ(std::count(got.begin(), got.end(), "movlw 3"), k.kept ? 2 : 1);
    fresh();
    lines read = copies({movff(a_, b_), k.between(), wf(MOVF, b_, 0), ret()}, k.kept ? 0 : 1, false);
    EXPECT_EQ(std::count(read.begin(), read.end(), "movf b, 0, 0"), k.kept ? 1 : 0)
        << testing::PrintToString(read);
  }
}

TEST_F(CopyTest, StoresOfWhatTheByteHoldsGo) {
  struct Case {
    const char *name;
    std::vector<ocode *> (*body)(symbol_t *a, symbol_t *b, symbol_t *d);
    lines want; // without the return
  } cases[] = {
      {"the same constant again",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{op(ikr_MOVLW(3)), op(ikr_MOVWF(a, 0)), op(ikr_MOVLW(3))};
       },
       {"movlw 3", "movwf a, 0"}},
      {"a constant after ADDLW",
       [](symbol_t *, symbol_t *, symbol_t *) {
         return std::vector<ocode *>{op(ikr_MOVLW(3)), op(ikr_ADDLW(1)), op(ikr_MOVLW(3))};
       },
       {"movlw 3", "addlw 1", "movlw 3"}},
      {"zero through a cleared byte",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{op(ikr_CLRF(a, 0)), wf(MOVF, a, 0), op(ikr_MOVLW(0))};
       },
       {"clrf a, 0", "movf a, 0, 0"}},
      {"the same move twice",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{movff(d, b), movff(d, b)};
       },
       {"movff d", "word2 b"}},
      {"a move after its source changed",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{movff(a, b), wf(INCF, a, 1), movff(a, b)};
       },
       {"movff a", "word2 b", "incf a, 1, 0", "movff a", "word2 b"}},
      {"the same bank twice",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{op(ikr_BANKSEL(d, 0)), wf(INCF, d, 1), op(ikr_BANKSEL(d, 0)),
                                     wf(DECF, d, 1)};
       },
       {"movlb high( d )", "incf d, 1, 1", "decf d, 1, 1"}},
      {"W stored back",
       [](symbol_t *a, symbol_t *b, symbol_t *d) {
         return std::vector<ocode *>{wf(MOVF, a, 0), op(ikr_MOVWF(b, 0)), op(ikr_MOVWF(b, 0))};
       },
       {"movf a, 0, 0", "movwf b, 0"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    std::vector<ocode *> body = k.body(a_, b_, d_);
    ocode *list = nullptr;
    for (ocode *oc : body)
      list = objAppend(list, oc);
    size_t words = 0;
    for (const ocode *oc = list; oc; oc = oc->next)
      words++;
    lines want = k.want;
    want.push_back("return 0");
    // A change is reported exactly when an instruction went.
    EXPECT_EQ(stores({list, ret()}, k.want.size() < words ? 1 : 0), want);
  }
}

TEST_F(CopyTest, RemovedStoresLeaveTheFunctionRunningTheSame) {
  EXPECT_EQ(stores({op(ikr_MOVLW(3)), op(ikr_MOVWF(a_, 0)), op(ikr_MOVLW(3)), op(ikr_MOVWF(b_, 0)), movff(d_, c_),
                    movff(d_, c_), op(ikr_CLRF(a_, 0)), wf(MOVF, a_, 0), op(ikr_MOVLW(0)), op(ikr_MOVWF(d_, 0)),
                    ret()},
                   1),
            (lines{"movlw 3", "movwf a, 0", "movwf b, 0", "movff d", "word2 c", "clrf a, 0", "movf a, 0, 0",
                   "movwf d, 1", "return 0"}));
}

TEST_F(CopyTest, VolatileBytesAreNeitherEnteredNorReplaced) {
  symbol_t *v = volatile_variable();
  avail_list *list = opt_avail_new();
  opt_add_to_acp(list, v, 0, a_, 0);
  opt_add_to_acp(list, a_, 0, v, 0);
  opt_add_constant_to_asp(list, v, 0, 1);
  opt_add_to_acp(list, a_, 0, POSTINC0sym, 0);
  EXPECT_EQ(opt_avail_first(list), nullptr);
  opt_avail_delete(list);
  EXPECT_EQ(copies({movff(a_, v), wf(MOVF, v, 0), op(ikr_MOVWF(b_, 0)), ret()}, 0, false),
            (lines{"movff a", "word2 v", "movf v, 0, 0", "movwf b, 0", "return 0"}));
  fresh();
  v = volatile_variable();
  EXPECT_EQ(stores({movff(a_, v), movff(a_, v), op(ikr_CLRF(v, 0)), op(ikr_CLRF(v, 0)), ret()}, 0, false).size(),
            7u);
}

TEST_F(CopyTest, AWriteOfOneFsrByteKeepsTheSecondLfsr) {
  lines kept = stores({op(ikr_LFSR(a_, 0, 0)), op(ikr_LFSR2(a_, 0)), op(ikr_MOVLW(0)), op(ikr_MOVWF(FSR0Lsym, 1)),
                       op(ikr_LFSR(a_, 0, 0)), op(ikr_LFSR2(a_, 0)), ret()},
                      0, false);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "word2 a"), 2) << testing::PrintToString(kept);
  fresh();
  lines gone = stores({op(ikr_LFSR(a_, 0, 0)), op(ikr_LFSR2(a_, 0)), op(ikr_MOVLW(0)), op(ikr_MOVWF(FSR1Lsym, 1)),
                       op(ikr_LFSR(a_, 0, 0)), op(ikr_LFSR2(a_, 0)), ret()},
                      1, false);
  EXPECT_EQ(std::count(gone.begin(), gone.end(), "word2 a"), 1) << testing::PrintToString(gone);
}

TEST_F(CopyTest, ACopyOfStatusIsNoCopyAfterMovf) {
  EXPECT_EQ(copies({movff(STATUSsym, a_), wf(MOVF, b_, 0), movff(a_, c_), ret()}, 0),
            (lines{"movff STATUS", "word2 a", "movf b, 0, 0", "movff a", "word2 c", "return 0"}));
}

TEST_F(CopyTest, ANonLiteralDestinationBitIsAnInternalError) {
  inst *ins = ikr_opWF(ADDWF, a_, 0, 0);
  ins->operand[1].type = SYMBOL_OP;
  ins->operand[1].data.symbol.sym = b_;
  ocode *first = function("f", {op(ins), ret()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_DEATH(opt_copy_propagation(blocks), "Internal compiler error");
  EXPECT_DEATH(opt_redundant_store_elimination(blocks), "Internal compiler error");
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

} // namespace
