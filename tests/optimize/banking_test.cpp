// Bank selection and W tracking on hand-built functions: which bank
// selections and W loads go, which MOVFF moves through W become one-word
// banked moves, how states cross blocks, and that every changed function
// runs the same in the simulator from random states (the bank select
// register among them). The block-graph checker runs after every pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "block_check.h"
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "opt_fixture.h"
#include "optimize/optkr_banking.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_passes.h"
#include "sim_ocode.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;

// Where the banked variables of the fixture live in the simulator.
struct Placed {
  const char *name;
  uint32_t address;
};
constexpr Placed kBanked[] = {{"d", 0x123}, {"e", 0x140}, {"f", 0x141}, {"x", 0x250},
                              {"y", 0x360}, {"p", 0x210}, {"q", 0x2E0}, {"g", 0x1A0}};

class BankingTest : public OptTest {
public:
  void SetUp() override {
    OptTest::SetUp();
    make_banked();
  }

  // The banked variables besides d: e and f defined in one data section,
  // x and y extern without placement, p and q placed in bank 2 by
  // varlocate, g touched by the function `callee`.
  void make_banked() {
    auto make = [](const char *name) {
      symbol_t *v = make_variable(name, FAR_RANGE);
      sym_declare_symbol(v, 1, 1, "t.c");
      return v;
    };
    e_ = make("e");
    f_ = make("f");
    x_ = make("x");
    y_ = make("y");
    p_ = make("p");
    q_ = make("q");
    g_ = make("g");
    for (symbol_t *v : {e_, f_}) {
      v->locate_flags |= LOCATE_SECTION;
      v->section_name = strdup("udata_t");
    }
    for (symbol_t *v : {p_, q_}) {
      v->locate_flags |= LOCATE_BANK;
      v->bank = 2;
    }
  }

  // A variable of the fixture by name.
  symbol_t *var(const std::string &name) {
    for (symbol_t *v : {a_, b_, c_, d_, e_, f_, x_, y_, p_, q_, g_})
      if (name == v->name)
        return v;
    ADD_FAILURE() << "no variable " << name;
    return nullptr;
  }

  // Forgets every symbol and makes the variables again.
  void restart() {
    fresh();
    make_banked();
    callee_ = nullptr;
  }

  // A function `callee` that selects another bank and clears g; returns
  // the CALL of it with its second word.
  ocode *call_callee() {
    if (callee_ == nullptr) {
      callee_ = make_function("callee", DECL_FUNCTION_DEFINED);
      sym_declare_symbol(callee_, 1, 1, "t.c");
    }
    return objAppend(op(ikr_CALL(callee_, 0, 0)), op(ikr_CALL2(callee_, 0)));
  }
  // The body of `callee`, put after the function for the simulator only.
  ocode *callee_body() {
    ocode *code = objBeginFunct(callee_, 1, "t.c");
    code = objAppend(code, op(ikr_BANKSEL(g_, 0)));
    code = objAppend(code, op(ikr_CLRF(g_, 0)));
    code = objAppend(code, op(ikr_RETURN(0)));
    return objAppend(code, objEndFunct(callee_, 1, "t.c"));
  }

  // Runs the pass on the function `first` (blocks built, the pass, the
  // checker, blocks joined back); the function must run the same in the
  // simulator before and after. Returns its instructions.
  lines banked(ocode *first) {
    lines before = outcomes(first);
    int32_t counter = 1;
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    EXPECT_EQ(check_block_graph(blocks), lines{});
    s_optimize_banking(blocks, cfg_current());
    EXPECT_EQ(check_block_graph(blocks), lines{});
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    EXPECT_EQ(outcomes(first), before);
    return instructions(first);
  }
  lines banked(std::initializer_list<ocode *> body) { return banked(function("f", body)); }

  static lines instructions(const ocode *first) {
    lines out;
    for (const ocode *oc = first; oc; oc = oc->next) {
      if (oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
      else if (oc->type >= OC_BRANCH && oc->type <= OC_BTFBC)
        out.push_back("branch");
      if (oc->type == OC_EFUNCT)
        break;
    }
    return out;
  }

  // W, BSR and every variable's byte after running the function from
  // random states (W, STATUS, BSR and the variables; FSR2 at 0x180); the
  // callee, when there is one, follows the function in the simulator's list.
  std::vector<std::string> outcomes(ocode *first, int rounds = 24) {
    ocode *end = first;
    while (end->type != OC_EFUNCT)
      end = end->next;
    ocode *callee = callee_ != nullptr ? callee_body() : nullptr;
    if (callee) {
      end->next = callee;
      callee->prev = end;
    }
    std::vector<std::string> out;
    std::mt19937 rng(67);
    for (int r = 0; r < rounds; r++) {
      sim::OcodeBench bench(true, 3);
      auto &data = bench.symbols().data;
      data.insert({{"a", 0xF60}, {"b", 0xF61}, {"c", 0xF62}});
      for (const Placed &v : kBanked)
        data.insert({v.name, v.address});
      sim::Core &core = bench.core();
      for (uint32_t at : {0xF60u, 0xF61u, 0xF62u})
        core.poke(at, static_cast<uint8_t>(rng()));
      for (const Placed &v : kBanked)
        core.poke(v.address, static_cast<uint8_t>(rng()));
      core.set_w(static_cast<uint8_t>(rng()));
      core.set_status(static_cast<uint8_t>(rng()));
      core.poke(0xFE0, static_cast<uint8_t>(rng() % 4)); // BSR
      core.poke(0xFD9, 0x80);                            // FSR2L
      core.poke(0xFDA, 0x01);                            // FSR2H
      sim::RunResult run = bench.run(first, 20000);
      EXPECT_EQ(run.stop, sim::Stop::Returned) << run.detail;
      std::string text;
      char byte[16];
      std::snprintf(byte, sizeof byte, "W=%02x BSR=%02x", core.w(), core.peek(0xFE0));
      text = byte;
      for (uint32_t at : {0xF60u, 0xF61u, 0xF62u}) {
        std::snprintf(byte, sizeof byte, " %02x", core.peek(at));
        text += byte;
      }
      for (const Placed &v : kBanked) {
        std::snprintf(byte, sizeof byte, " %s=%02x", v.name, core.peek(v.address));
        text += byte;
      }
      out.push_back(run.stop == sim::Stop::Returned ? text : "stopped: " + run.detail);
    }
    end->next = nullptr;
    while (callee) {
      ocode *next = callee->next;
      ocodeFree(callee);
      callee = next;
    }
    if (callee_ != nullptr)
      callee_->bfunct = nullptr;
    return out;
  }

  static ocode *sel(symbol_t *s) { return op(ikr_BANKSEL(s, 0)); }
  static ocode *movlb(int k) { return op(ikr_MOVLB(k)); }
  static ocode *movlw(int k) { return op(ikr_MOVLW(k)); }
  static ocode *movwf(symbol_t *s) { return op(ikr_MOVWF(s, 0)); }
  static ocode *wf(InstType opcode, symbol_t *s, int32_t d) { return op(ikr_opWF(opcode, s, 0, d)); }
  static ocode *movff(symbol_t *s, symbol_t *t) {
    return objAppend(op(ikr_MOVFF(s, 0)), op(ikr_MOVFF2(s, 0, t, 0)));
  }
  static ocode *ret() { return op(ikr_RETURN(0)); }

  symbol_t *e_ = nullptr, *f_ = nullptr, *x_ = nullptr, *y_ = nullptr, *p_ = nullptr, *q_ = nullptr,
           *g_ = nullptr;
  symbol_t *callee_ = nullptr;
};

// Within one block.

TEST_F(BankingTest, ASelectionGoesWhenTheSameBankIsKnownToBeSelected) {
  struct Case {
    const char *name;
    const char *first, *second;
    bool second_goes;
  } cases[] = {
      {"one variable twice", "d", "d", true},
      {"two variables of one data section", "e", "f", true},
      {"two extern variables", "x", "y", false},
      {"two variables placed in one bank", "p", "q", true},
      {"a placed and an unplaced variable", "p", "x", false},
      {"a variable of a section, then another", "e", "d", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    symbol_t *s = var(c.first), *t = var(c.second);
    lines got = banked({sel(s), movwf(s), sel(t), wf(INCF, t, 1), ret()});
    std::string first = std::string("movwf ") + s->name + ", 1";
    std::string second = std::string("incf ") + t->name + ", 1, 1";
    lines want = {got.at(0), first};
    if (!c.second_goes)
      want.push_back(got.at(2));
    want.push_back(second);
    want.push_back("return 0");
    EXPECT_EQ(got, want);
    EXPECT_NE(got.at(0).find("movlb"), std::string::npos) << got.at(0);
  }
}

TEST_F(BankingTest, AWriteOfTheBankSelectRegisterOrACallForgetsTheBank) {
  struct Case {
    const char *name;
    ocode *(*between)(BankingTest *);
  } cases[] = {
    {"CLRF BSR", [](BankingTest *) { return op(ikr_CLRF(BSRsym, 0)); }},
    {"SETF BSR", [](BankingTest *) { return op(ikr_SETF(BSRsym, 0)); }},
    {"MOVWF BSR", [](BankingTest *) { return op(ikr_MOVWF(BSRsym, 0)); }},
    {"INCF BSR, F", [](BankingTest *) { return op(ikr_opWF(INCF, BSRsym, 0, 1)); }},
    {"MOVFF c, BSR", [](BankingTest *t) { return movff(t->var("c"), BSRsym); }},
#if KR_EXTENDED_MODE
    {"MOVSF [1], BSR", [](BankingTest *) { return objAppend(op(ikr_MOVSF(1)), op(ikr_MOVSF2(1, BSRsym, 0))); }},
#endif
    {"CALL", [](BankingTest *t) { return t->call_callee(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    lines got = banked({sel(d_), movwf(d_), c.between(this), sel(d_), wf(INCF, d_, 1), ret()});
    int selections = 0;
    for (const std::string &line : got)
      selections += line.rfind("movlb", 0) == 0;
    EXPECT_EQ(selections, 2);
  }
  // Reading BSR leaves the bank known.
  restart();
  lines got = banked({sel(d_), movwf(d_), wf(MOVF, BSRsym, 0), movwf(c_), sel(d_), wf(INCF, d_, 1), ret()});
  EXPECT_EQ(got.size(), 6u);
}

TEST_F(BankingTest, LiteralSelectionsAreComparedByNumber) {
  lines got = banked({movlb(2), movwf(p_), movlb(2), sel(q_), movwf(q_), movlb(3), movwf(y_), ret()});
  // MOVLB 2 twice keeps one; q lies in bank 2 by placement; MOVLB 3 stays.
  EXPECT_EQ(got, (lines{"movlb 2", "movwf p, 1", "movwf q, 1", "movlb 3", "movwf y, 1", "return 0"}));
}

// Across blocks.

TEST_F(BankingTest, AJoinKeepsNoSelectionOfABankAllItsPredecessorsLeaveSelected) {
  // if (a) d = W; else d = 0; d++: both arms end in d's bank.
  auto diamond = [this](ocode *tail_of_else) {
    ocode *els = label(), *join = label();
    ocode *else_arm = objAppend(sel(d_), op(ikr_CLRF(d_, 0)));
    if (tail_of_else)
      else_arm = objAppend(else_arm, tail_of_else);
    return function("f", {wf(MOVF, a_, 0), branch(OC_BZ, els), sel(d_), movwf(d_), branch(OC_BRANCH, join), els,
                          else_arm, join, sel(d_), wf(INCF, d_, 1), ret()});
  };
  EXPECT_EQ(banked(diamond(nullptr)), (lines{"movf a, 0, 0", "branch", "movlb high( d )", "movwf d, 1", "branch",
                                             "movlb high( d )", "clrf d, 1", "incf d, 1, 1", "return 0"}));
  // One arm ending in a call: the selection at the join stays.
  restart();
  lines kept = banked(diamond(call_callee()));
  EXPECT_EQ(kept.at(kept.size() - 3), "movlb high( d )");
  // A loop entered in d's bank that stays in it needs no selection inside.
  restart();
  ocode *top = label();
  EXPECT_EQ(banked(
                {sel(d_), movwf(d_), top, sel(d_), wf(INCF, d_, 1), wf(DECF, a_, 1), branch(OC_BNZ, top), ret()}),
            (lines{"movlb high( d )", "movwf d, 1", "incf d, 1, 1", "decf a, 1, 0", "branch", "return 0"}));
  // Entered in an unknown bank, the selection inside stays.
  restart();
  top = label();
  EXPECT_EQ(
      banked({movwf(b_), top, sel(d_), wf(INCF, d_, 1), wf(DECF, a_, 1), branch(OC_BNZ, top), ret()}).size(), 6u);
}

TEST_F(BankingTest, ABlockOfASingleSelectionOrLoadIsNeverEmptied) {
  // if (a) { [MOVLB d] } d = 0: the lone selection stays, and the join,
  // reached in d's bank either way, selects nothing.
  ocode *skip = label();
  EXPECT_EQ(banked({sel(d_), movwf(d_), wf(MOVF, a_, 0), branch(OC_BZ, skip), sel(d_), skip, sel(d_),
                    op(ikr_CLRF(d_, 0)), ret()}),
            (lines{"movlb high( d )", "movwf d, 1", "movf a, 0, 0", "branch", "movlb high( d )", "clrf d, 1",
                   "return 0"}));
  restart();
  skip = label();
  EXPECT_EQ(banked({movlw(5), wf(MOVF, a_, 1), branch(OC_BZ, skip), movlw(5), skip, movlw(5), movwf(b_), ret()}),
            (lines{"movlw 5", "movf a, 1, 0", "branch", "movlw 5", "movwf b, 0", "return 0"}));
}

// MOVFF moves through W.

TEST_F(BankingTest, AMoveThroughWOfAByteInTheSelectedBankTakesOneWord) {
  // MOVFF d, WREG becomes MOVF d, W (banked) where the flags it sets are
  // dead; MOVFF WREG, d becomes MOVWF d (banked).
  EXPECT_EQ(banked({sel(d_), movff(d_, WREGsym), movwf(c_), ret()}),
            (lines{"movlb high( d )", "movf d, 0, 1", "movwf c, 0", "return 0"}));
  restart();
  EXPECT_EQ(banked({sel(d_), wf(MOVF, a_, 0), movff(WREGsym, d_), ret()}),
            (lines{"movlb high( d )", "movf a, 0, 0", "movwf d, 1", "return 0"}));
  // A branch on Z after it keeps the MOVFF.
  restart();
  ocode *l = label();
  EXPECT_EQ(banked({sel(d_), movff(d_, WREGsym), branch(OC_BZ, l), movwf(c_), l, ret()}).at(1), "movff d");
  // Outside the selected bank, or not known to be in it, nothing changes.
  restart();
  EXPECT_EQ(banked({sel(x_), movff(y_, WREGsym), movwf(c_), movff(WREGsym, y_), ret()}),
            (lines{"movlb high( x )", "movff y", "word2 WREG", "movwf c, 0", "movff WREG", "word2 y",
                   "return 0"}));
  restart();
  EXPECT_EQ(banked({movff(d_, WREGsym), movwf(c_), ret()}).at(0), "movff d");
  // Without bank optimisation the moves stay.
  restart();
  do_banking_optimizations = 0;
  EXPECT_EQ(banked({sel(d_), movff(d_, WREGsym), movwf(c_), ret()}).at(1), "movff d");
}

// W tracking.

TEST_F(BankingTest, ALoadOfTheValueWAlreadyHoldsGoes) {
  struct Case {
    const char *name;
    ocode *(*between)(BankingTest *);
    const char *second; // what the second load becomes, null when it goes
  } cases[] = {
      {"a store of W", [](BankingTest *t) { return movwf(t->var("b")); }, nullptr},
      {"a W read of a byte", [](BankingTest *t) { return wf(ADDWF, t->var("a"), 0); }, "movlw 0"},
      {"a file write", [](BankingTest *t) { return wf(ADDWF, t->var("a"), 1); }, nullptr},
      {"a move into W", [](BankingTest *t) { return movff(t->var("a"), WREGsym); }, "movlw 0"},
      {"a call", [](BankingTest *t) { return t->call_callee(); }, "movlw 0"},
      {"a bank selection", [](BankingTest *t) { return sel(t->var("d")); }, nullptr},
      {"ADDLW 0", [](BankingTest *) { return op(ikr_ADDLW(0)); }, nullptr},
      {"ADDLW 1", [](BankingTest *) { return op(ikr_ADDLW(1)); }, "movlw 0"},
      {"ANDLW 0xF0", [](BankingTest *) { return op(ikr_ANDLW(0xF0)); }, nullptr},
      {"IORLW 1", [](BankingTest *) { return op(ikr_IORLW(1)); }, "movlw 0"},
      {"a load of an address byte", [](BankingTest *t) { return op(ikr_LADDRL(t->var("d"), 0)); }, "movlw 0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    lines got = banked({movlw(0), c.between(this), movlw(0), movwf(c_), ret()});
    bool kept = std::find(got.begin() + 1, got.end(), "movlw 0") != got.end();
    EXPECT_EQ(kept, c.second != nullptr);
  }
  // After ADDLW 1 W holds 1.
  restart();
  EXPECT_EQ(banked({movlw(0), movwf(b_), op(ikr_ADDLW(1)), movlw(1), movwf(c_), ret()}),
            (lines{"movlw 0", "movwf b, 0", "addlw 1", "movwf c, 0", "return 0"}));
}

TEST_F(BankingTest, AFrameByteAtWZeroIsReadThroughIndf) {
  // After MOVLW 0, PLUSW2 reads the byte at FSR2 itself.
  EXPECT_EQ(banked({movlw(0), movff(PLUSW2sym, b_), op(ikr_MOVWF(PLUSW0sym, 0)), ret()}),
            (lines{"movlw 0", "movff INDF2", "word2 b", "movwf INDF0, 0", "return 0"}));
  // W is followed as a whole integer: 0xFF + 1 is 256, not known to be 0.
  restart();
  EXPECT_EQ(banked({movlw(0xFF), op(ikr_ADDLW(1)), movff(PLUSW2sym, b_), ret()}).at(2), "movff PLUSW2");
  // Not after an instruction that writes W from a frame byte.
  restart();
  EXPECT_EQ(banked({movlw(0), wf(MOVF, PLUSW2sym, 0), movwf(b_), ret()}).at(1), "movf PLUSW2, 0, 0");
}

TEST_F(BankingTest, WithoutBankOptimisationOnlyWTrackingInsideBlocksActs) {
  // if (a) b = 0; else c = 0; then W = 0 again at the join.
  auto body = [this] {
    ocode *els = label(), *join = label();
    return function("f", {sel(d_), movwf(d_), sel(d_), wf(MOVF, a_, 0), branch(OC_BZ, els), movlw(0), movwf(b_),
                          branch(OC_BRANCH, join), els, movlw(0), movwf(c_), movlw(0), join, movlw(0), movwf(d_),
                          ret()});
  };
  do_banking_optimizations = 0;
  do_wreg_tracking = 1;
  // The second selection stays, so does the load at the join; the third
  // load, in the same block as the second, goes.
  EXPECT_EQ(banked(body()),
            (lines{"movlb high( d )", "movwf d, 1", "movlb high( d )", "movf a, 0, 0", "branch", "movlw 0",
                   "movwf b, 0", "branch", "movlw 0", "movwf c, 0", "movlw 0", "movwf d, 1", "return 0"}));
  restart();
  do_banking_optimizations = 1;
  EXPECT_EQ(banked(body()), (lines{"movlb high( d )", "movwf d, 1", "movf a, 0, 0", "branch", "movlw 0",
                                   "movwf b, 0", "branch", "movlw 0", "movwf c, 0", "movwf d, 1", "return 0"}));
  // Without W tracking every load stays.
  restart();
  do_wreg_tracking = 0;
  EXPECT_EQ(banked(body()).size(), 13u);
}

// The block step and the passing of states, directly.

TEST_F(BankingTest, AnExitStateIsStoredOnlyWhenWhatIsKnownChanges) {
  // if (a) W = 5 (or W += 1): the lone block is processed with chosen entries.
  auto block_of = [this](ocode *middle) {
    ocode *skip = label();
    ocode *first = function("f", {wf(MOVF, a_, 0), branch(OC_BZ, skip), middle, skip, movwf(b_), ret()});
    int32_t counter = 1;
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    basic_block *b = blocks->next->next;
    EXPECT_EQ(b->bblock, middle);
    return blocks;
  };
  basic_block *blocks = block_of(movlw(5));
  basic_block *b = blocks->next->next;
  b->entry_wreg = {1, 3};
  EXPECT_TRUE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_wreg.known, 1u);
  EXPECT_EQ(b->exit_wreg.value, 5);
  EXPECT_EQ(b->bblock, b->eblock); // the MOVLW stays
  EXPECT_EQ(b->bank_done, 1);
  // Entered with 5 it would leave 5 too: nothing new is stored.
  b->entry_wreg = {1, 5};
  EXPECT_FALSE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(check_block_graph(blocks), lines{});
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);

  restart();
  blocks = block_of(op(ikr_ADDLW(1)));
  b = blocks->next->next;
  b->entry_wreg = {1, 0xFF};
  EXPECT_TRUE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_wreg.value, 0x100); // never cut to 8 bits
  // Another known value is not stored; an unknown one is.
  b->entry_wreg = {1, 7};
  EXPECT_FALSE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_wreg.value, 0x100);
  b->entry_wreg = {};
  EXPECT_TRUE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_wreg.known, 0u);
  // The same for the bank: a new symbol with the same kinds is not stored.
  b->entry_bank = {BANK_SYM_KNOWN, d_, nullptr, 0};
  EXPECT_TRUE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_bank.sym, d_);
  b->entry_bank = {BANK_SYM_KNOWN, x_, nullptr, 0};
  EXPECT_FALSE(s_optimize_banking_block(b, cfg_current()));
  EXPECT_EQ(b->exit_bank.sym, d_);
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

TEST_F(BankingTest, AJoinTakesAStateOnlyWhenEveryPredecessorAgrees) {
  // Blocks: entry, [MOVF a, W; BZ], [MOVWF b], [RETURN] (the join), exit.
  ocode *skip = label();
  ocode *first = function("f", {wf(MOVF, a_, 0), branch(OC_BZ, skip), movwf(b_), skip, ret()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  basic_block *test = blocks->next, *arm = test->next, *join = arm->next;
  struct Case {
    const char *name;
    bank_state test_exit, arm_exit;
    bool passed;
  } cases[] = {
      {"same bank number",
       {BANK_NUMBER_KNOWN | BANK_SYM_KNOWN, p_, nullptr, 2},
       {BANK_NUMBER_KNOWN, nullptr, nullptr, 2},
       true},
      {"bank numbers differ, symbols agree",
       {BANK_NUMBER_KNOWN | BANK_SYM_KNOWN, d_, nullptr, 1},
       {BANK_NUMBER_KNOWN | BANK_SYM_KNOWN, d_, nullptr, 2},
       false},
      {"same section",
       {BANK_SECTION_KNOWN | BANK_SYM_KNOWN, e_, "udata_t", 0},
       {BANK_SECTION_KNOWN | BANK_SYM_KNOWN, f_, "udata_t", 0},
       true},
      {"other sections",
       {BANK_SECTION_KNOWN, nullptr, "udata_t", 0},
       {BANK_SECTION_KNOWN, nullptr, "udata_u", 0},
       false},
      {"same symbol", {BANK_SYM_KNOWN, d_, nullptr, 0}, {BANK_SYM_KNOWN, d_, nullptr, 0}, true},
      {"other symbols", {BANK_SYM_KNOWN, x_, nullptr, 0}, {BANK_SYM_KNOWN, y_, nullptr, 0}, false},
      {"nothing known to both",
       {BANK_SYM_KNOWN, d_, nullptr, 0},
       {BANK_NUMBER_KNOWN, nullptr, nullptr, 1},
       false},
      {"one unknown", {BANK_SYM_KNOWN, d_, nullptr, 0}, {}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    test->exit_bank = c.test_exit;
    arm->exit_bank = c.arm_exit;
    join->entry_bank = {};
    join->bank_done = 1;
    arm->bank_done = 1;
    EXPECT_TRUE(s_update_succesor_entry_bank(test)); // the arm, its only successor's entry, always
    EXPECT_EQ(arm->entry_bank.flags, c.test_exit.flags);
    EXPECT_EQ(arm->bank_done, 0);
    join->bank_done = 1;
    EXPECT_EQ(s_update_succesor_entry_bank(arm), c.passed);
    EXPECT_EQ(join->entry_bank.flags, c.passed ? c.arm_exit.flags : 0u);
    EXPECT_EQ(join->bank_done, c.passed ? 0 : 1);
  }
  // W passes only when every predecessor holds the same known value.
  test->exit_bank = arm->exit_bank = {};
  test->exit_wreg = {1, 4};
  arm->exit_wreg = {1, 4};
  EXPECT_TRUE(s_update_succesor_entry_bank(arm));
  EXPECT_EQ(join->entry_wreg.value, 4);
  join->entry_wreg = {};
  arm->exit_wreg = {1, 4 + 256};
  EXPECT_FALSE(s_update_succesor_entry_bank(arm));
  EXPECT_EQ(join->entry_wreg.known, 0u);
  EXPECT_EQ(check_block_graph(blocks), lines{});
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
}

// The helpers.

TEST_F(BankingTest, ASymbolIsInTheSelectedBankByTheFourRulesInOrder) {
  symbol_t *h1 = make_variable("#f:1", FAR_RANGE), *h2 = make_variable("#f:2", FAR_RANGE);
  symbol_t *hg = make_variable("#g:1", FAR_RANGE), *nh = make_variable("f:1", FAR_RANGE);
  symbol_t *nh2 = make_variable("f:2", FAR_RANGE);
  struct Case {
    bank_state state;
    symbol_t *sym;
    bool in;
  } cases[] = {
      {{BANK_SYM_KNOWN, d_, nullptr, 0}, d_, true},
      {{BANK_SYM_KNOWN, x_, nullptr, 0}, y_, false},
      {{0, d_, nullptr, 0}, d_, false}, // a symbol not marked known
      {{BANK_SYM_KNOWN, h1, nullptr, 0}, h2, true},
      {{BANK_SYM_KNOWN, h1, nullptr, 0}, hg, false},
      {{BANK_SYM_KNOWN, nh, nullptr, 0}, nh2, false},
      {{BANK_SECTION_KNOWN, nullptr, "udata_t", 0}, f_, true},
      {{BANK_SECTION_KNOWN, nullptr, "udata_u", 0}, f_, false},
      {{BANK_SECTION_KNOWN, nullptr, "udata_t", 0}, d_, false},
      {{BANK_NUMBER_KNOWN, nullptr, nullptr, 2}, q_, true},
      {{BANK_NUMBER_KNOWN, nullptr, nullptr, 3}, q_, false},
      {{BANK_NUMBER_KNOWN, nullptr, nullptr, 2}, x_, false},
      {{BANK_SYM_KNOWN | BANK_NUMBER_KNOWN, d_, nullptr, 2}, p_, true},
      {{BANK_SYM_KNOWN | BANK_SECTION_KNOWN | BANK_NUMBER_KNOWN, e_, "udata_t", 1}, y_, false},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s_is_sym_in_bank(cases[i].sym, cases[i].state), cases[i].in);
  }
  EXPECT_TRUE(s_is_in_bank(2, {BANK_NUMBER_KNOWN, nullptr, nullptr, 2}));
  EXPECT_FALSE(s_is_in_bank(2, {BANK_SYM_KNOWN, p_, nullptr, 2}));
  EXPECT_FALSE(s_is_in_bank(3, {BANK_NUMBER_KNOWN, nullptr, nullptr, 2}));
}

TEST_F(BankingTest, WritesOfWAreTheListedOnes) {
  struct Case {
    const char *name;
    ocode *oc;
    bool writes;
  } cases[] = {
    {"MOVF a, W", wf(MOVF, a_, 0), true},
    {"MOVF a, F", wf(MOVF, a_, 1), false},
#if KR_EXTENDED_MODE
    {"ADDWF [3], W", op(ikr_opWF_idx(ADDWF, 3, 0)), true},
    {"ADDWF [3], F", op(ikr_opWF_idx(ADDWF, 3, 1)), false},
#endif
    {"INCF WREG, F", wf(INCF, WREGsym, 1), true},
    {"SWAPF WREG, F", wf(SWAPF, WREGsym, 1), true},
    {"CLRF WREG", op(ikr_CLRF(WREGsym, 0)), true},
    {"BSF WREG, 3", op(ikr_BSF(WREGsym, 0, 3)), true},
    {"CLRF a", op(ikr_CLRF(a_, 0)), false},
    {"MOVLW 1", movlw(1), true},
    {"RETLW 1", op(ikr_RETLW(1)), true},
    {"SUBLW 1", op(ikr_SUBLW(1)), true},
    {"DAW", op([] {
       inst *i = inst_create();
       i->opcode = DAW;
       return i;
     }()),
     true},
    {"MULLW 3", op(ikr_MULLW(3)), false},
    {"MOVWF a", movwf(a_), false},
    {"MOVWF WREG", movwf(WREGsym), false}, // W put back as it was
    {"MULWF WREG", op(ikr_MULWF(WREGsym, 0)), false},
    {"NEGF WREG", op(ikr_NEGF(WREGsym, 0)), true},
    {"MOVFF a, WREG (first word)", op(ikr_MOVFF(a_, 0)), false},
    {"MOVFF a, WREG (second word)", op(ikr_MOVFF2(a_, 0, WREGsym, 0)), true},
#if KR_EXTENDED_MODE
    {"MOVSF [1], WREG (second word)", op(ikr_MOVSF2(1, WREGsym, 0)), true},
#endif
    {"MOVFF WREG, a (second word)", op(ikr_MOVFF2(WREGsym, 0, a_, 0)), false},
    {"MOVLB 1", movlb(1), false},
    {"a label", label(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s_does_clobber_w(c.oc), c.writes);
    ocodeFree(c.oc);
  }
}

TEST_F(BankingTest, InconsistenciesAreInternalErrors) {
  // A bank selection of a function, a MOVSF without its second word.
  symbol_t *fn = make_function("fn", DECL_FUNCTION_DEFINED);
  ocode *first = function("f", {op(ikr_BANKSEL(fn, 0)), ret()});
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_DEATH(s_optimize_banking(blocks, cfg_current()), "Internal compiler error");
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
#if KR_EXTENDED_MODE
  restart();
  first = function("g", {op(ikr_MOVSF(1)), ret()});
  blocks = s_calculate_basic_blocks(first, &counter);
  EXPECT_DEATH(s_optimize_banking(blocks, cfg_current()), "Internal compiler error");
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
#endif
}

TEST(BankingJoinTest, AJoinOfManyPredecessorsTakesEachStateThatAllOfThemAgreeOn) {
  // Thirty blocks run into one join, all with bank 3 and W = 7 at their
  // exit but one, which differs in the bank, in W or in both, at the front,
  // the middle or the end of the join's list; the block whose exit is
  // passed on is the first or the last; or one block differs in the bank
  // and another in W. The join takes the bank and W exactly when no other
  // predecessor differs in it.
  constexpr int n = 30;
  std::vector<basic_block *> b = bare_block_list(n + 1);
  basic_block *join = b[n];
  for (int i = 0; i < n; i++)
    opt_add_adjacency(b[i], join);
  for (int kind = 0; kind < 5; kind++) { // none, bank, W, both differ; bank and W in two blocks
    for (int odd : {0, 1, 15, n - 1}) {
      int other = kind == 4 ? n - 1 - odd : odd;
      for (int from : {0, n - 1}) {
        if (kind != 0 && (odd == from || other == from))
          continue;
        SCOPED_TRACE("kind " + std::to_string(kind) + ", block " + std::to_string(odd) + ", from " +
                     std::to_string(from));
        for (int i = 0; i < n; i++) {
          b[i]->exit_bank = {BANK_NUMBER_KNOWN, nullptr, nullptr, 3};
          b[i]->exit_wreg = {1, 7};
        }
        if (kind & 1 || kind == 4)
          b[odd]->exit_bank.bank = 4;
        if (kind & 2 || kind == 4)
          b[other]->exit_wreg.value = 8;
        join->entry_bank = {};
        join->entry_wreg = {};
        join->bank_done = 1;
        bool bank = kind == 0 || kind == 2, w = kind == 0 || kind == 1;
        EXPECT_EQ(s_update_succesor_entry_bank(b[from]), bank || w);
        EXPECT_EQ(join->entry_bank.flags, bank ? BANK_NUMBER_KNOWN : 0u);
        EXPECT_EQ(join->entry_bank.bank, bank ? 3u : 0u);
        EXPECT_EQ(join->entry_wreg.known, w ? 1u : 0u);
        EXPECT_EQ(join->entry_wreg.value, w ? 7 : 0);
        EXPECT_EQ(join->bank_done, bank || w ? 0 : 1);
      }
    }
  }
  opt_free_basic_blocks(b[0]);
}

} // namespace
