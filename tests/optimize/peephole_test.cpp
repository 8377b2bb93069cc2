// The post-peephole step: CALL f; RETURN becomes GOTO f, and the pairs that
// must stay (pinned, fast, guarded by a skip, or inside the reach of an
// in-line literal distance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr.h"
#if KR_EXTENDED_MODE
#include "codegen/stkusage.h"
#endif
#include "opt_fixture.h"
#include "options/options.h"

namespace {

using lines = std::vector<std::string>;

class PostPeepholeTest : public OptTest {
protected:
  void SetUp() override {
    OptTest::SetUp();
    g_ = make_function("g", 0);
  }
  // The instructions of the section's list after the driver.
  lines optimized() {
    optimize_assembly(cfg_current());
    lines out;
    for (const ocode *oc = code_section()->code; oc; oc = oc->next)
      if (oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
    return out;
  }
  // An in-line assembly instruction.
  static ocode *asm_op(inst *ins) {
    ins->is_inline = 1;
    return op(ins);
  }
  symbol_t *g_ = nullptr;
};

TEST_F(PostPeepholeTest, CallThenReturnBecomesGotoWithItsRelocationsAndTailJumpEntry) {
  stk_analysis_flag = 1;
  ocode *call = op(ikr_CALL(g_, 0, 0));
  ocode *body = objAppend(op(ikr_MOVLW(1)), call);
  body = objAppend(body, op(ikr_CALL2(g_, 0)));
#if KR_EXTENDED_MODE
  insert_in_stk_analysis_lst(body, 0, STK_CALL, g_);
#endif
  function("f", {body, op(ikr_RETURN(0))});
  EXPECT_EQ(optimized(), (lines{"movlw 1", "goto g", "word2 g"}));
  EXPECT_EQ(call->data.inst.ins->operand[0].reloct, RELOCT_GOTO);
  EXPECT_EQ(call->next->data.inst.ins->operand[0].reloct, RELOCT_WORD2);
  EXPECT_EQ(call->data.inst.ins->operand[1].type, NO_OP);
#if KR_EXTENDED_MODE
  EXPECT_EQ(StkAdjListPtr->kind, STK_TAILJUMP); // the traditional build keeps no such list
#endif
}

TEST_F(PostPeepholeTest, PinnedAndFastPairsStay) {
  struct Case {
    const char *name;
    bool pinned_call, pinned_return;
    int fast_call, fast_return;
  } cases[] = {
      {"pinned call", true, false, 0, 0},
      {"pinned return", false, true, 0, 0},
      {"fast call", false, false, 1, 0},
      {"fast return", false, false, 0, 1},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    reset_symbols();
    g_ = make_function("g", 0);
    ocode *call = op(ikr_CALL(g_, 0, k.fast_call));
    call->pinned = k.pinned_call;
    ocode *ret = op(ikr_RETURN(k.fast_return));
    ret->pinned = k.pinned_return;
    function("f", {call, op(ikr_CALL2(g_, 0)), ret});
    lines code = optimized();
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(code[0].substr(0, 6), "call g");
    EXPECT_EQ(code[2].substr(0, 6), "return");
  }
}

TEST_F(PostPeepholeTest, InLineAssemblyPairsStayWhereRemovingTheReturnWouldMoveAJump) {
  // Word positions: the jump at 0, CALL 1 and 2, RETURN 3, MOVLW 4; the
  // jump lands at 1 + its distance.
  struct Case {
    const char *name;
    int before; // distance of a jump before the CALL, or -100 for none
    int after;  // distance of a jump after the RETURN, or -100 for none
    bool skip;  // a skip right before the CALL
    bool joined;
  } cases[] = {
      {"no jump", -100, -100, false, true},
      {"jump to the CALL", 0, -100, false, true},
      {"jump to the RETURN", 2, -100, false, false},
      {"jump over the RETURN", 3, -100, false, false},
      {"jump back over the RETURN", -100, -5, false, false},
      {"jump back to the word after", -100, -2, false, true},
      {"skip before the CALL", -100, -100, true, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    reset_symbols();
    g_ = make_function("g", 0);
    ocode *body = asm_op(ikr_NOP());
    if (k.before != -100)
      body = asm_op(ikr_BRA(k.before));
    if (k.skip)
      body = objAppend(body, asm_op(ikr_BTFSC(a_, 0, 0)));
    body = objAppend(body, asm_op(ikr_CALL(g_, 0, 0)));
    body = objAppend(body, asm_op(ikr_CALL2(g_, 0)));
    body = objAppend(body, asm_op(ikr_RETURN(0)));
    body = objAppend(body, asm_op(ikr_MOVLW(7)));
    if (k.after != -100)
      body = objAppend(body, asm_op(ikr_BRA(k.after)));
    function("f", {body}, true);
    lines code = optimized();
    bool has_goto = false;
    for (const std::string &line : code)
      has_goto |= line.substr(0, 4) == "goto";
    EXPECT_EQ(has_goto, k.joined);
  }
}

TEST_F(PostPeepholeTest, WithoutOptimisationCallAndReturnStay) {
  global_optimize_flag = 0;
  function("f", {op(ikr_CALL(g_, 0, 0)), op(ikr_CALL2(g_, 0)), op(ikr_RETURN(0))});
  lines code = optimized();
  ASSERT_EQ(code.size(), 3u);
  EXPECT_EQ(code[0].substr(0, 6), "call g");
}

} // namespace
