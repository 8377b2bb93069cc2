// Dead-code removal on hand-built functions: what goes and what stays,
// essential instructions kept across iterations, writes through a pointer
// in a loop without exit, the debug print and the internal error; every
// run is followed by the block-graph checker, and a function the pass
// changed runs the same in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "block_check.h"
#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "opt_fixture.h"
#include "options/options.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dead.h"
#include "optimize/optkr_dfa.h"
#include "optimize/optkr_loop.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"
#include "trim.h"

namespace {

using lines = std::vector<std::string>;

class DeadTest : public OptRowsTest {
public:
  // Runs the loop's data-flow step on fresh blocks of `first`; checks the
  // graph and that only dce_flags is left of the data-flow words.
  int step(ocode *first) {
    int32_t counter = 1;
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    int report = opt_dead_code_step(first->data.funct.sym, blocks);
    EXPECT_EQ(check_block_graph(blocks), lines{});
    for (basic_block *b = blocks; b; b = b->next) {
      EXPECT_TRUE(!b->gen && !b->kill && !b->in && !b->out);
      for (ocode *oc = b->bblock; oc; oc = oc->next)
        EXPECT_TRUE(!oc->gen && !oc->kill && !oc->reach && !oc->uses);
    }
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    return report;
  }
  // The instructions of a function.
  static lines code(const ocode *first) {
    lines out;
    for (const ocode *oc = first; oc; oc = oc->next)
      if (oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
    return out;
  }
  // The simulator's outcomes, without W unless the function returns it.
  static lines seen(const ocode *first, bool returns_w) {
    lines out = outcomes(first);
    if (!returns_w)
      for (std::string &s : out)
        s = s.substr(s.find(' ') + 1);
    return out;
  }
  // Makes the function return a char.
  static void return_char(ocode *first) {
    type_t *type = first->data.funct.sym->data.var.type;
    type_free(type->next);
    type->next = type_copy(char_type);
  }
  // The instructions left after one step on the function `body`, which must
  // report `changed` and, when `run`, run the same before and after.
  lines after(std::vector<ocode *> body, bool returns_char, int changed, bool run = true) {
    ocode *list = nullptr;
    for (ocode *oc : body)
      list = objAppend(list, oc);
    ocode *first = function("f", {list});
    if (returns_char)
      return_char(first);
    lines before = run ? seen(first, returns_char) : lines{};
    EXPECT_EQ(step(first), changed);
    if (run) {
      EXPECT_EQ(seen(first, returns_char), before);
    }
    return code(first);
  }
  // A char variable with the given linkage and storage class.
  symbol_t *variable(const char *name, uint32_t linkage, uint32_t sclass, bool is_volatile = false) {
    type_t *type = type_copy(a_->data.var.type);
    type->is_volatile = is_volatile ? 1 : 0;
    symbol_t *v = sym_create_symbol(name, type, linkage, sclass);
    sym_declare_symbol(v, 1, 1, "t.c");
    return v;
  }
};

TEST_F(DeadTest, WhatNobodyNeedsGoesAndWhatIsSeenStays) {
  struct Case {
    const char *name;
    std::function<std::vector<ocode *>(DeadTest &)> body;
    bool returns_char;
    lines left; // without the return
    bool run = true;
  } cases[] = {
    {"an unread temporary and its W load",
     [](DeadTest &) {
       return std::vector<ocode *>{op(ikr_MOVLW(5)), op(ikr_MOVWF(tmp_get_sym(), 0))};
     },
     false,
     {}},
    {"a char function keeps its last W load",
     [](DeadTest &) {
       return std::vector<ocode *>{op(ikr_MOVLW(4)), op(ikr_MOVLW(5))};
     },
     true,
     {"movlw 5"}},
    {"a void function drops an unread W load",
     [](DeadTest &) { return std::vector<ocode *>{op(ikr_MOVLW(5))}; },
     false,
     {}},
    {"a store to a global reaching the return",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLW(5)), op(ikr_MOVWF(t.a_, 0))};
     },
     false,
     {"movlw 5", "movwf a, 0"}},
    {"a store to a static",
     [](DeadTest &t) {
       symbol_t *s = t.variable("s", NO_LINKAGE, STATIC_SCLASS);
       return std::vector<ocode *>{op(ikr_MOVLW(5)), op(ikr_MOVWF(s, 0))};
     },
     false,
     {"movlw 5", "movwf s, 0"},
     false},
    {"a store overwritten at once",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLW(1)), op(ikr_MOVWF(t.a_, 0)), op(ikr_MOVLW(2)),
                                   op(ikr_MOVWF(t.a_, 0))};
     },
     false,
     {"movlw 2", "movwf a, 0"}},
    {"a volatile store overwritten at once",
     [](DeadTest &t) {
       symbol_t *v = t.variable("v", EXTERNAL_LINKAGE, NO_SCLASS, true);
       return std::vector<ocode *>{op(ikr_MOVLW(1)), op(ikr_MOVWF(v, 0)), op(ikr_MOVLW(2)), op(ikr_MOVWF(v, 0))};
     },
     false,
     {"movlw 1", "movwf v, 0", "movlw 2", "movwf v, 0"},
     false},
    {"an unused read of a volatile",
     [](DeadTest &t) {
       return std::vector<ocode *>{wf(MOVF, t.variable("v", EXTERNAL_LINKAGE, NO_SCLASS, true), 0)};
     },
     false,
     {"movf v, 0, 0"},
     false},
    // one step drops the read; the pointer's load goes in the next
    {"an unused read through INDF0",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_LFSR(t.b_, 0, 0)), op(ikr_LFSR2(t.b_, 0)), wf(MOVF, INDF0sym, 0)};
     },
     false,
     {"lfsr 0, b", "word2 b"}},
    {"an unused read through INDF0 of a volatile object",
     [](DeadTest &t) {
       ocode *read = wf(MOVF, INDF0sym, 0);
       read->volatile_read = 1;
       return std::vector<ocode *>{op(ikr_LFSR(t.b_, 0, 0)), op(ikr_LFSR2(t.b_, 0)), read};
     },
     false,
     {"lfsr 0, b", "word2 b", "movf INDF0, 0, 0"}},
    {"an unused increment into W",
     [](DeadTest &t) { return std::vector<ocode *>{wf(INCF, t.a_, 0)}; },
     false,
     {}},
    {"a store through INDF0",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_LFSR(t.b_, 0, 0)), op(ikr_LFSR2(t.b_, 0)), op(ikr_MOVLW(3)),
                                   op(ikr_MOVWF(INDF0sym, 0))};
     },
     false,
     {"lfsr 0, b", "word2 b", "movlw 3", "movwf INDF0, 0"}},
    // A structure result copied into a temporary is read back through
    // FSR0: the copy stays once the function takes a temporary's address.
    {"a temporary read back through FSR0 loaded by LFSR",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLW(5)),
                                   op(ikr_MOVWF(tmp_get_sym(), 9)),
                                   op(ikr_LFSR(tmp_get_sym(), 9, 0)),
                                   op(ikr_LFSR2(tmp_get_sym(), 9)),
                                   wf(MOVF, INDF0sym, 0),
                                   op(ikr_MOVWF(t.a_, 0))};
     },
     false,
     {"movlw 5", "movwf __tmp_0 + 9" TMP_BANK, "lfsr 0, __tmp_0 + 9", "word2 __tmp_0 + 9", "movf INDF0, 0, 0",
      "movwf a, 0"}},
    {"a temporary read back through FSR0 loaded from W",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLW(5)),
                                   op(ikr_MOVWF(tmp_get_sym(), 9)),
                                   op(ikr_LADDRL(tmp_get_sym(), 9)),
                                   op(ikr_MOVWF(FSR0Lsym, 0)),
                                   op(ikr_LADDRH(tmp_get_sym(), 9)),
                                   op(ikr_MOVWF(FSR0Hsym, 0)),
                                   wf(MOVF, POSTINC0sym, 0),
                                   op(ikr_MOVWF(t.a_, 0))};
     },
     false,
     {"movlw 5", "movwf __tmp_0 + 9" TMP_BANK, "movlw __tmp_0 + 9", "movwf FSR0L, 0", "movlw high( __tmp_0 + 9 )",
      "movwf FSR0H, 0", "movf POSTINC0, 0, 0", "movwf a, 0"}},
#if KR_EXTENDED_MODE // frame bytes through the indexed form
    {"a store into the frame",
     [](DeadTest &) {
       return std::vector<ocode *>{op(ikr_MOVLW(3)), op(ikr_MOVWF_idx(2))};
     },
     false,
     {"movlw 3", "movwf 2, 0"},
     false},
    {"an unused read of the frame",
     [](DeadTest &) { return std::vector<ocode *>{op(ikr_opWF_idx(MOVF, 2, 0))}; },
     false,
     {},
     false},
#endif
    {"a call and what reaches it",
     [](DeadTest &t) {
       symbol_t *g = make_function("g", 0);
       return std::vector<ocode *>{op(ikr_MOVLW(7)), op(ikr_MOVWF(tmp_get_sym(), 1)), op(ikr_CALL(g, 0, 0)),
                                   op(ikr_CALL2(g, 0))};
     },
     false,
     {"movlw 7", "movwf __tmp_0 + 1" TMP_BANK, "call g, 0", "word2 g"},
     false},
    {"a table write and its latch",
     [](DeadTest &) {
       return std::vector<ocode *>{op(ikr_MOVLW(7)), op(ikr_MOVWF(TABLATsym, 0)), op(ikr_TBLWT())};
     },
     false,
     {"movlw 7", "movwf TABLAT, 0", "tblwt"},
     false},
    {"a bank selection before a banked access",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLB(1)), wf(INCF, t.d_, 1)};
     },
     false,
     {"movlb 1", "incf d, 1, 1"}},
    {"a bank selection without one",
     [](DeadTest &t) {
       return std::vector<ocode *>{op(ikr_MOVLB(1)), wf(INCF, t.a_, 1)};
     },
     false,
     {"incf a, 1, 0"}},
    {"a block emptied whole hands its predecessors on",
     [](DeadTest &t) {
       ocode *skip = label();
       return std::vector<ocode *>{
           wf(MOVF, t.a_, 1), branch(OC_BZ, skip), op(ikr_MOVLW(5)), op(ikr_MOVWF(tmp_get_sym(), 0)), skip,
           wf(INCF, t.b_, 1)};
     },
     false,
     {"movf a, 1, 0", "incf b, 1, 0"}},
    {"flags overwritten before they are read",
     [](DeadTest &t) {
       return std::vector<ocode *>{wf(MOVF, t.b_, 1), wf(MOVF, t.a_, 1), op(ikr_MOVLW(0)),
                                   op(ikr_opWF(ADDWFC, t.c_, 0, 1))};
     },
     false,
     {"movlw 0", "addwfc c, 1, 0"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    renew();
    std::vector<ocode *> body = k.body(*this);
    body.push_back(ret());
    size_t words = 0;
    for (ocode *oc : body)
      for (const ocode *w = oc; w; w = w->next)
        words++;
    lines want = k.left;
    want.push_back("return 0");
    // A change is reported exactly when an instruction went.
    EXPECT_EQ(after(body, k.returns_char, want.size() < words ? 1 : 0, k.run), want);
  }
}

TEST_F(DeadTest, AFlagTestedByABranchKeepsItsSetterAndWhatFeedsAReadAfterAJoin) {
  ocode *other = label(), *join = label();
  symbol_t *tmp = tmp_get_sym();
  lines left = after({wf(MOVF, a_, 1), branch(OC_BZ, other), op(ikr_MOVLW(1)), op(ikr_MOVWF(tmp, 0)),
                      op(ikr_MOVLW(9)), op(ikr_MOVWF(tmp, 1)), branch(OC_BRANCH, join), other,
                      op(ikr_CLRF(tmp, 0)), join, wf(MOVF, tmp, 0), op(ikr_MOVWF(b_, 0)), ret()},
                     false, 1);
  // Only the unread second temporary byte and its W load went.
  EXPECT_EQ(left, (lines{"movf a, 1, 0", "movlw 1", "movwf __tmp_0" TMP_BANK, "clrf __tmp_0" TMP_BANK,
                         "movf __tmp_0, 0" TMP_BANK, "movwf b, 0", "return 0"}));
}

TEST_F(DeadTest, AWriteThroughAPointerStaysInALoopWithoutExit) {
  // p = &a; for (;;) { *p = 3; t = 7; port = a; } with t an unread
  // temporary and port volatile: the read of a by name is not chained to
  // the write through INDF0, which never reaches the end.
  symbol_t *port = variable("port", EXTERNAL_LINKAGE, NO_SCLASS, true);
  ocode *top = label();
  lines left = after({op(ikr_LFSR(a_, 0, 0)), op(ikr_LFSR2(a_, 0)), top, op(ikr_MOVLW(3)),
                      op(ikr_MOVWF(INDF0sym, 0)), op(ikr_MOVLW(7)), op(ikr_MOVWF(tmp_get_sym(), 0)),
                      objAppend(op(ikr_MOVFF(a_, 0)), op(ikr_MOVFF2(a_, 0, port, 0))), branch(OC_BRANCH, top),
                      ret()},
                     false, 1, false);
  EXPECT_EQ(left,
            (lines{"lfsr 0, a", "word2 a", "movlw 3", "movwf INDF0, 0", "movff a", "word2 port", "return 0"}));
}

TEST_F(DeadTest, AnInstructionFoundEssentialStaysInLaterIterations) {
  ocode *first = function("f", {op(ikr_MOVLW(5)), op(ikr_MOVWF(a_, 0)), ret()});
  EXPECT_EQ(step(first), 0);
  // Now the store goes to an unread temporary: a new function drops both,
  // this one keeps what it found essential.
  ocode *store = first->next->next;
  store->data.inst.ins->operand[0].data.symbol.sym = tmp_get_sym();
  store->data.inst.ins->operand[1].data.literal = 1; // banked
  EXPECT_EQ(step(first), 0);
  EXPECT_EQ(code(first), (lines{"movlw 5", "movwf __tmp_0, 1", "return 0"}));
  ocode *other = function("g", {op(ikr_MOVLW(5)), op(ikr_MOVWF(tmp_get_sym(), 0)), ret()});
  other->prev->next = nullptr; // cut loose from f
  other->prev = nullptr;
  EXPECT_EQ(step(other), 1);
  EXPECT_EQ(code(other), lines{"return 0"});
}

// The marks of the roots and the closure along the full chains: the
// reference that the backward asking must agree with.
static std::vector<uint32_t> s_chain_marks(const type_t *rt, basic_block *blocks) {
  bitset_map *defs = opt_bitmap_defs(blocks);
  opt_reaching_defs(blocks, defs);
  bitset_map *uses = opt_bitmap_uses(blocks);
  opt_build_chains(defs, uses);
  s_initialize_essential(rt, blocks, defs, uses);
  std::vector<ocode *> work;
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      if (oc->dce_flags & DCE_ESSENTIAL)
        work.push_back(oc);
  std::vector<const ocode *> done;
  while (!work.empty()) {
    ocode *oc = work.back();
    work.pop_back();
    if (std::find(done.begin(), done.end(), oc) != done.end())
      continue;
    done.push_back(oc);
    for (const reference *u = static_cast<const reference *>(oc->uses); u; u = u->next_use)
      for (const ref_list *c = u->chain; c; c = c->next) {
        ocode *def = c->ref->oc;
        def->dce_flags |= DCE_ESSENTIAL;
        if (def->type == OC_INST && def->data.inst.ins->opcode != WORD2 && def->next &&
            def->next->type == OC_INST && def->next->data.inst.ins->opcode == WORD2)
          def->next->dce_flags |= DCE_ESSENTIAL;
        work.push_back(def);
      }
  }
  std::vector<uint32_t> marks;
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      marks.push_back(oc->dce_flags & DCE_ESSENTIAL);
      oc->dce_flags = 0;
    }
  opt_free_dataflow(blocks);
  free_bitset_map(defs);
  free_bitset_map(uses);
  return marks;
}

TEST_F(DeadTest, AskingBackwardsMarksWhatTheChainsMark) {
  // Joins, a loop, calls, reads and writes through pointers, temporaries
  // with and without their address taken, a byte defined twice by one
  // instruction and a block that nothing reaches.
  symbol_t *g = make_function("g", 0);
  symbol_t *tmp = tmp_get_sym();
  std::vector<std::function<std::vector<ocode *>()>> bodies = {
      [&] { return std::vector<ocode *>{loop_round_a_diamond(g)}; },
      [&] {
        // Each arm writes a temporary read after the joins; a call between.
        ocode *one = label(), *two = label(), *end = label();
        return std::vector<ocode *>{wf(MOVF, a_, 0),
                                    branch(OC_BZ, one),
                                    op(ikr_MOVLW(2)),
                                    op(ikr_MOVWF(tmp, 0)),
                                    op(ikr_MOVWF(tmp, 1)),
                                    one,
                                    wf(MOVF, b_, 0),
                                    branch(OC_BNZ, two),
                                    op(ikr_MOVLW(3)),
                                    op(ikr_MOVWF(tmp, 0)),
                                    call(g),
                                    two,
                                    wf(MOVF, tmp, 0),
                                    op(ikr_MOVWF(c_, 0)),
                                    branch(OC_BRANCH, end),
                                    op(ikr_CLRF(tmp, 1)),
                                    end,
                                    wf(MOVF, INDF0sym, 0),
                                    op(ikr_MOVWF(d_, 0)),
                                    ret()};
      },
      [&] {
        // The address of a temporary taken: a pointer read may see it,
        // but not the W and bank loads before it.
        return std::vector<ocode *>{op(ikr_MOVLW(4)),
                                    op(ikr_MOVWF(tmp, 2)),
                                    op(ikr_LFSR(tmp, 2, 0)),
                                    op(ikr_LFSR2(tmp, 2)),
                                    op(ikr_MOVLW(5)),
                                    op(ikr_MOVWF(tmp, 3)),
                                    op(ikr_MOVLW(9)),
                                    op(ikr_MOVLB(3)),
                                    wf(MOVF, POSTINC0sym, 0),
                                    op(ikr_MOVWF(a_, 0)),
                                    op(ikr_MOVLW(6)),
                                    op(ikr_MOVWF(tmp, 2)),
                                    ret()};
      },
  };
  for (size_t i = 0; i < bodies.size(); i++) {
    SCOPED_TRACE(i);
    for (bool returns_char : {false, true}) {
      ocode *list = nullptr;
      for (ocode *oc : bodies[i]())
        list = objAppend(list, oc);
      ocode *first = function(returns_char ? "fc" : "fv", {list});
      if (returns_char)
        return_char(first);
      type_t *rt = type_function_return_type(first->data.funct.sym->data.var.type);
      int32_t counter = 1;
      basic_block *blocks = s_calculate_basic_blocks(first, &counter);
      std::vector<uint32_t> want = s_chain_marks(rt, blocks);
      EXPECT_NE(std::count(want.begin(), want.end(), 0u), 0); // something is dead
      // On the full tables, on those without sets, and on those the step
      // records in the walk that marks, also over blocks whose numbers
      // repeat (the predecessors then found through the blocks' order).
      for (int tables : {0, 1, 2, 3}) {
        const char *names[] = {"full tables", "tables without sets", "recorded while marking",
                               "recorded, block numbers repeated"};
        SCOPED_TRACE(names[tables]);
        std::vector<int32_t> numbers;
        for (basic_block *b = blocks; b; b = b->next) {
          numbers.push_back(b->number);
          if (tables == 3)
            b->number = 7;
          for (ocode *oc = b->bblock; oc; oc = oc->next)
            oc->dce_flags = 0;
        }
        bitset_map *defs = nullptr, *uses = nullptr;
        if (tables >= 2) {
          opt_record_and_mark_needed(rt, blocks, &defs, &uses);
          size_t i = 0;
          for (basic_block *b = blocks; b; b = b->next)
            b->number = numbers[i++];
        } else {
          defs = tables == 0 ? opt_bitmap_defs(blocks) : opt_bitmap_def_nodes(blocks);
          uses = tables == 0 ? opt_bitmap_uses(blocks) : opt_bitmap_use_list(blocks);
          opt_mark_needed(rt, blocks, defs, uses);
        }
        std::vector<uint32_t> got;
        for (basic_block *b = blocks; b; b = b->next)
          for (ocode *oc = b->bblock; oc; oc = oc->next)
            got.push_back(oc->dce_flags & DCE_ESSENTIAL);
        EXPECT_EQ(got, want);
        opt_free_dataflow(blocks);
        free_bitset_map(defs);
        free_bitset_map(uses);
      }
      type_free(rt);
      s_convert_block_branches(blocks);
      opt_free_basic_blocks(blocks);
    }
  }
}

TEST_F(DeadTest, TheLoopRunsTheStepUnderItsFlag) {
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    renew();
    do_dead_code_removal = flag;
    ocode *first = function("f", {op(ikr_MOVLW(5)), op(ikr_MOVWF(tmp_get_sym(), 0)), wf(INCF, a_, 1), ret()});
    first->prev = nullptr;
    s_optimize_function(first, cfg_current());
    EXPECT_EQ(code(first), flag ? (lines{"incf a, 1, 0", "return 0"})
                                : (lines{"movlw 5", "movwf __tmp_0" TMP_BANK, "incf a, 1, 0", "return 0"}));
  }
}

// The calls of the stand-in step below and the dead store it adds at its
// second call.
int g_step_calls = 0;
symbol_t *g_dead_target = nullptr;

// A step that counts for nothing (as copy propagation) but adds a store
// to a temporary that nothing reads after the first instruction of the
// function's body, at its second call only.
int s_adding_step(basic_block *blocks, int32_t *, const kr_options &) {
  if (++g_step_calls != 2)
    return 0;
  basic_block *body = blocks->next;
  ocode *at = body->bblock; // the body has two elements at least
  ocode *store = ocodeInst(ikr_MOVWF(g_dead_target, 0), 1, "t.c");
  store->prev = at;
  store->next = at->next;
  at->next->prev = store;
  at->next = store;
  return 0;
}

// Once a step that counts for nothing leaves a new unmarked element in an
// iteration that otherwise changed nothing, the dead-code step still runs
// and takes it; the iteration after, where every element is marked
// already, ends the loop.
TEST_F(DeadTest, AnElementMadeAfterTheFirstRemovalIsStillRemoved) {
  opt_block_step *step = opt_block_steps;
  while (step->name && std::string(step->name) != "copy propagation")
    step++;
  ASSERT_NE(step->name, nullptr);
  struct restore {
    opt_block_step *step;
    int (*run)(basic_block *, int32_t *, const kr_options &);
    ~restore() { step->run = run; }
  } saved{step, step->run};
  step->run = s_adding_step;
  g_step_calls = 0;
  g_dead_target = tmp_get_sym();
  ocode *first = function("f", {op(ikr_MOVLW(5)), op(ikr_MOVWF(g_dead_target, 0)), wf(INCF, a_, 1), ret()});
  first->prev = nullptr;
  EXPECT_EQ(s_optimize_function(first, cfg_current()), 3);
  EXPECT_EQ(g_step_calls, 3);
  EXPECT_EQ(code(first), (lines{"incf a, 1, 0", "return 0"}));
}

TEST_F(DeadTest, TheDebugPrintMarksTheEssentialInstructions) {
  ocode *first = function("f", {op(ikr_MOVLW(5)), op(ikr_MOVWF(a_, 0)), op(ikr_MOVLW(6)), ret()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  type_t *rt = type_function_return_type(first->data.funct.sym->data.var.type);
  bitset_map *defs = opt_bitmap_defs(blocks);
  opt_reaching_defs(blocks, defs);
  bitset_map *uses = opt_bitmap_uses(blocks);
  opt_build_chains(defs, uses);
  s_initialize_essential(rt, blocks, defs, uses);
  worklist_entry *list = s_initialize_worklist(blocks);
  int entries = 0;
  for (worklist_entry *e = list; e; e = e->next)
    entries++;
  EXPECT_EQ(entries, 2); // MOVWF a and RETURN; MOVLW 5 only through the chain
  while (list) {
    worklist_entry *next = list->next;
    std::free(list);
    list = next;
  }
  StdoutCapture capture;
  opt_print_defs(blocks);
  std::string text = capture.take();
  EXPECT_EQ(trim_lines(text), "'y' marks essential defs\nblock 1:\n  (   1): OC_BFUNCT: f\nblock 2:\n"
                              "  (   1): movlw 5\ny (   1): movwf a, 0\n  (   1): movlw 6\ny (   1): return 0\n"
                              "block 3:\n  (   1): OC_EFUNCT: f\n");
  type_free(rt);
  opt_free_dataflow(blocks);
  free_bitset_map(defs);
  free_bitset_map(uses);
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

TEST_F(DeadTest, AnAutomaticVariableReachingTheEndIsAnInternalError) {
  symbol_t *x = variable("x", NO_LINKAGE, AUTO);
  ocode *first = function("f", {op(ikr_MOVWF(x, 0)), ret()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_DEATH(opt_dead_code_step(first->data.funct.sym, blocks), "Internal compiler error");
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

} // namespace
