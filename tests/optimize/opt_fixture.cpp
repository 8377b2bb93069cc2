/*
 * Builds small functions by hand, runs an optimizer pass over their basic blocks and checks that
 * the simulated result stays the same. Elements made by the small makers are chained into a body,
 * which is appended between a begin and an end element to the code section. The list is then
 * simulated, split into blocks, changed by the pass, joined again and simulated once more from the
 * same starting states. The symbol tables and the option flags are shared by all of this, so
 * set-up saves the flags and tear-down puts them back.
 */
#include "opt_fixture.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "block_check.h"
#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr_blocks.h"
#include "sim_ocode.h"
#include "symbols/symtbl.h"

namespace {

// The option flags the optimizer reads, in the options record; tests change
// them freely.
int *const kFlags[] = {&cfg_settings().global_optimize_flag,
                       &cfg_settings().do_banking_optimizations,
                       &cfg_settings().do_wreg_tracking,
                       &cfg_settings().do_code_straightening,
                       &cfg_settings().do_tail_merging,
                       &cfg_settings().do_branch_optimizations,
                       &cfg_settings().do_unreachable_code_removal,
                       &cfg_settings().do_copy_propagation,
                       &cfg_settings().do_redundant_store_elimination,
                       &cfg_settings().do_dead_code_removal,
                       &cfg_settings().do_procedural_abstraction,
                       &cfg_settings().procedural_abstraction_count,
                       &cfg_settings().dump_assembly_level_basic_blocks,
                       &cfg_settings().stk_analysis_flag,
                       &cfg_settings().emit_assembly_flag};

// The simulated core runs the instruction set of the build's mode.
#if KR_EXTENDED_MODE
constexpr bool kExtendedCore = true;
#else
constexpr bool kExtendedCore = false;
#endif

} // namespace

// The flags are saved in the order of kFlags, which is how TearDown finds each value again by its
// index.
void OptTest::SetUp() {
  ObjectTest::SetUp();
  saved_flags_.clear();
  for (int *flag : kFlags)
    saved_flags_.push_back(*flag);
  make_variables();
}

// The pointers are overwritten on each call, so a test must read a_ to d_ anew after the symbols
// were reset.
void OptTest::make_variables() {
  a_ = make_variable("a", NEAR_RANGE);
  b_ = make_variable("b", NEAR_RANGE);
  c_ = make_variable("c", NEAR_RANGE);
  d_ = make_variable("d", FAR_RANGE);
  for (symbol_t *v : {a_, b_, c_, d_})
    sym_declare_symbol(v, 1, 1, "t.c");
}

// Only symbols are renewed; a flag changed by one table row stays changed for the next.
void OptTest::fresh() {
  reset_symbols();
  make_variables();
}

std::vector<std::string> OptTest::outcomes(const ocode *list, int rounds) {
  std::vector<std::string> out;
  // The fixed seed makes round r start from the same state in every call, so the results of two
  // lists can be compared line by line. This holds only while each round draws the same six
  // numbers in the same order: a, b, c, d, W, STATUS.
  std::mt19937 rng(66);
  for (int r = 0; r < rounds; r++) {
    sim::OcodeBench bench(kExtendedCore, 3);
    // The first temporaries block lies in d's bank too.
    bench.symbols().data.insert({{"a", 0xF60}, {"b", 0xF61}, {"c", 0xF62}, {"d", 0x123}, {"__tmp_0", 0x124}});
    sim::Core &core = bench.core();
    for (uint32_t at : {0xF60u, 0xF61u, 0xF62u, 0x123u})
      core.poke(at, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>(rng()));
    // Address 0x123 is offset 0x23 of bank 1, so code that reaches d through a banked operand
    // works without a MOVLB of its own.
    core.poke(0xFE0, 1); // BSR: d's bank
    sim::RunResult run = bench.run(list, 20000);
    EXPECT_EQ(run.stop, sim::Stop::Returned) << run.detail;
    // A result of five bytes takes 24 characters; a longer stop message is cut to 63.
    char text[64];
    if (run.stop == sim::Stop::Returned)
      std::snprintf(text, sizeof text, "W=%02x a=%02x b=%02x c=%02x d=%02x", core.w(), core.peek(0xF60),
                    core.peek(0xF61), core.peek(0xF62), core.peek(0x123));
    else
      std::snprintf(text, sizeof text, "stopped: %s", run.detail.c_str());
    // A run that did not return still adds a line, so the result has one entry a round and the
    // rounds stay aligned.
    out.push_back(text);
  }
  return out;
}

void OptTest::TearDown() {
  for (size_t i = 0; i < saved_flags_.size(); i++)
    *kFlags[i] = saved_flags_[i];
  ObjectTest::TearDown();
}

ocode *OptTest::op(inst *ins) { return objInst(ins, 1, "t.c"); }

ocode *OptTest::label(symbol_t *sym) { return objLabel(sym, 1, "t.c"); }

ocode *OptTest::branch(int32_t kind, ocode *target) { return ocodeBLabel(kind, target, 1, "t.c"); }

section_t *OptTest::code_section() { return sym_enter_section(SCN_CODE, ".code_t", 0, 0, 0, 0, 0)->section; }

ocode *OptTest::wf(InstType opcode, symbol_t *s, int32_t d) { return op(ikr_opWF(opcode, s, 0, d)); }

// The instruction takes two words, which must stay next to each other in this order.
ocode *OptTest::movff(symbol_t *s, symbol_t *t) {
  return objAppend(op(ikr_MOVFF(s, 0)), op(ikr_MOVFF2(s, 0, t, 0)));
}

ocode *OptTest::call(symbol_t *g) { return objAppend(op(ikr_CALL(g, 0, 0)), op(ikr_CALL2(g, 0))); }

ocode *OptTest::ret() { return op(ikr_RETURN(0)); }

// The labels are made first because the forward branches need their targets as elements. One arm
// sets the bank with MOVLB and the other does not, so the bank on reaching the store to d depends
// on the path. The only RETURN stands in the unreachable block and the code after the call
// branches back to join, so this body suits analysis but not outcomes, which expects each run to
// return.
ocode *OptTest::loop_round_a_diamond(symbol_t *g) {
  ocode *top = label(), *other = label(), *join = label(), *dead = label();
  ocode *list = nullptr;
  for (ocode *oc : std::initializer_list<ocode *>{op(ikr_MOVLW(1)),
                                                  op(ikr_MOVWF(a_, 0)),
                                                  op(ikr_LFSR(b_, 0, 0)),
                                                  op(ikr_LFSR2(b_, 0)),
                                                  top,
                                                  wf(MOVF, a_, 1),
                                                  branch(OC_BZ, other),
                                                  wf(INCF, a_, 1),
                                                  op(ikr_MOVWF(INDF0sym, 0)),
                                                  op(ikr_MOVLB(1)),
                                                  branch(OC_BRANCH, join),
                                                  other,
                                                  movff(POSTINC0sym, FSR0Lsym),
                                                  op(ikr_CLRF(c_, 0)),
                                                  join,
                                                  wf(MOVF, INDF0sym, 0),
                                                  op(ikr_MOVWF(d_, 0)),
                                                  wf(DECF, b_, 1),
                                                  branch(OC_BNZ, top),
                                                  call(g),
                                                  wf(MOVF, c_, 0),
                                                  wf(ADDWF, a_, 0),
                                                  branch(OC_BRANCH, join),
                                                  dead,
                                                  op(ikr_MOVLW(7)),
                                                  op(ikr_MOVWF(c_, 0)),
                                                  ret()})
    list = objAppend(list, oc);
  return list;
}

ocode *OptTest::function(const char *name, std::initializer_list<ocode *> body, bool has_asm) {
  section_t *scn = code_section();
  symbol_t *f = make_function(name, DECL_FUNCTION_DEFINED);
  if (has_asm)
    f->decl_flags |= DECL_HAS_ASM;
  ocode *begin = objBeginFunct(f, 1, "t.c");
  ocode *code = begin;
  for (ocode *oc : body)
    code = objAppend(code, oc);
  code = objAppend(code, objEndFunct(f, 1, "t.c"));
  // What the section already holds comes before the new function, so begin may have a predecessor;
  // a caller that needs the function alone must cut begin->prev.
  scn->code = objAppend(scn->code, code);
  return begin;
}

std::vector<std::string> OptTest::printed(const ocode *list) {
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next) {
    // A capture for each element gives one string an element, and the last character, the newline,
    // is dropped below.
    StdoutCapture capture;
    printOcode(oc, 0);
    std::string text = trim_lines(capture.take());
    out.push_back(text.substr(0, text.size() - 1));
  }
  return out;
}

void OptRowsTest::SetUp() {
  OptTest::SetUp();
  tmp_enter_main();
}

// The temporaries must be entered after the reset, which would forget them.
void OptRowsTest::renew() {
  fresh();
  tmp_enter_main();
}

std::vector<std::string> OptTest::instructions(const ocode *list) {
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next)
    if (oc->type == OC_INST)
      out.push_back(inst_print(oc->data.inst.ins));
  return out;
}

// The graph is checked while the blocks still exist, and their branches go back into the list
// before the blocks are freed. The pass must leave `first` in place, as the result is read from it
// to the end of the list.
std::vector<std::string> OptTest::run_on_blocks(ocode *first, const std::function<void(basic_block *)> &pass) {
  int32_t counter = 1;
  basic_block *blocks = s_calculate_basic_blocks(first, &counter);
  pass(blocks);
  EXPECT_EQ(check_block_graph(blocks), std::vector<std::string>{});
  s_convert_block_branches(blocks);
  opt_free_basic_blocks(blocks);
  return instructions(first);
}

std::vector<std::string> OptTest::after_same_run(const std::function<void(ocode *, basic_block *)> &pass,
                                                 std::initializer_list<ocode *> body) {
  ocode *first = function("f", body);
  // This must come before the pass, which changes the same list in place.
  std::vector<std::string> before = outcomes(first);
  std::vector<std::string> out = run_on_blocks(first, [&](basic_block *blocks) { pass(first, blocks); });
  EXPECT_EQ(outcomes(first), before);
  return out;
}

int OptTest::count(const std::vector<std::string> &got, const std::string &line) {
  return static_cast<int>(std::count(got.begin(), got.end(), line));
}
