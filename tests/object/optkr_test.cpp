// The optimizer's driver: varlocate requests, register normalisation, the
// function list and the post-peephole step, with and without optimisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "optimize/optkr.h"
#include "front/varlocate.h"
#include "codegen/stkusage.h"
#include "object_fixture.h"
#include "options/options.h"

namespace {

using lines = std::vector<std::string>;

class OptimizerTest : public ObjectTest {
protected:
  // A code section holding `body` inside a function f.
  section_t *section_with(ocode *body) {
    section_t *scn = sym_enter_section(SCN_CODE, ".code_t", 0, 0, 0, 0, 0)->section;
    symbol_t *f = make_function("f", DECL_FUNCTION_DEFINED);
    ocode *code = objBeginFunct(f, 1, "t.c");
    code = objAppend(code, body);
    // Assigned rather than appended, so a second call in the same test starts with this function
    // alone, even if the section already held code.
    scn->code = objAppend(code, objEndFunct(f, 1, "t.c"));
    return scn;
  }
  static ocode *op(inst *ins) { return objInst(ins, 1, "t.c"); }
  // The instructions of a list as inst_print shows them; markers as their kind.
  static lines text(const ocode *list) {
    // Entries of other kinds, such as the function's begin and end, add no line, so the expected
    // lists show just the body.
    lines out;
    for (const ocode *oc = list; oc; oc = oc->next)
      if (oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
      else if (oc->type == OC_NOP)
        out.push_back("(nop marker)");
    return out;
  }
};

TEST_F(OptimizerTest, TheFirstVarlocateRequestForASymbolStays) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  sym_declare_symbol(x, 1, 1, "t.c");
  opt_varlocate_section("x", "first");
  opt_varlocate_section("x", "second");
  // Section and bank requests do not compete: the bank is still taken after two section requests,
  // so both flags are expected below.
  opt_varlocate_bank("x", 3);
  opt_varlocate_bank("nobody", 2);
  optimize_assembly(cfg_current());
  EXPECT_EQ(x->locate_flags, LOCATE_SECTION | LOCATE_BANK);
  EXPECT_STREQ(x->section_name, "first");
  EXPECT_EQ(x->bank, 3u);
  // The one warning is for 'nobody', so the dropped second section request must pass silently.
  EXPECT_EQ(get_warning_count(), 1u); // symbol 'nobody' unknown
  EXPECT_EQ(opt_varlocate_list, nullptr);
}

TEST_F(OptimizerTest, PairedRegistersAreNamedByTheirLowByte) {
  ocode *body = op(ikr_opWF(MOVF, FSR1Hsym, 0, 0));
  // The rewrite goes by address, not just by H and L pairs: offset 2 from POSTDEC0 lands on INDF0,
  // so that name is expected with offset 0.
  body = objAppend(body, op(ikr_opWF(MOVF, POSTDEC0sym, 2, 0)));
  body = objAppend(body, op(ikr_MOVFF(PRODHsym, 0)));
  body = objAppend(body, op(ikr_MOVFF2(PRODHsym, 0, TBLPTRUsym, 0)));
  body = objAppend(body, op(ikr_LFSR(FSR2sym, 1, 0)));
  body = objAppend(body, op(ikr_LFSR2(FSR2sym, 1)));
  body = objAppend(body, op(ikr_MOVWF(TBLPTRHsym, 0)));
  section_t *scn = section_with(body);
  optimize_assembly(cfg_current());
  // The second word of movff is renamed too, TBLPTRU becoming TBLPTRL + 2, but the second word of
  // lfsr is expected to keep FSR2.
  EXPECT_EQ(text(scn->code),
            (lines{"movf FSR1L + 1, 0, 0", "movf INDF0, 0, 0", "movff PRODL + 1", "word2 TBLPTRL + 2",
                   "lfsr 0, FSR2L + 1", "word2 FSR2 + 1", "movwf TBLPTRL + 1, 0"}));
}

TEST_F(OptimizerTest, CallThenReturnBecomesAJumpOnlyWhenOptimising) {
  stk_analysis_flag = 1;
  symbol_t *g = make_function("g", 0);
  for (int optimise : {1, 0}) {
    SCOPED_TRACE(optimise);
    global_optimize_flag = optimise;
    ocode *body = objNop(1, "t.c");
    ocode *call = op(ikr_CALL(g, 0, 0));
    body = objAppend(body, call);
    body = objAppend(body, op(ikr_CALL2(g, 0)));
    // body is still the head of the list, so the stack-usage record is tied to the nop marker and
    // not to the call itself. The marker is gone from the optimised text, yet the record must
    // survive and change its kind.
    insert_in_stk_analysis_lst(body, 0, STK_CALL, g);
    body = objAppend(body, op(ikr_RETURN(0)));
    section_t *scn = section_with(body);
    optimize_assembly(cfg_current());
    if (optimise) {
      EXPECT_EQ(text(scn->code), (lines{"goto g", "word2 g"}));
      // call was kept from before the pass, so this also requires the rewrite to happen in place,
      // with the relocation changing along with the mnemonic.
      EXPECT_EQ(call->data.inst.ins->operand[0].reloct, RELOCT_GOTO);
      EXPECT_EQ(StkAdjListPtr->kind, STK_TAILJUMP);
    } else {
      EXPECT_EQ(text(scn->code), (lines{"(nop marker)", "call g, 0", "word2 g", "return 0"}));
      // Nothing in this loop clears the list, so STK_CALL must come from this round's record and
      // not from the first round's, which had turned into STK_TAILJUMP.
      EXPECT_EQ(StkAdjListPtr->kind, STK_CALL);
    }
  }
}

TEST_F(OptimizerTest, APinnedReturnKeepsItsCall) {
  symbol_t *g = make_function("g", 0);
  ocode *body = op(ikr_CALL(g, 0, 0));
  body = objAppend(body, op(ikr_CALL2(g, 0)));
  ocode *ret = op(ikr_RETURN(0));
  // SetUp leaves optimisation on, and the test above shows such a pair turning into a goto, so the
  // pin is what has to hold it back here.
  ret->pinned = 1;
  body = objAppend(body, ret);
  section_t *scn = section_with(body);
  optimize_assembly(cfg_current());
  EXPECT_EQ(text(scn->code), (lines{"call g, 0", "word2 g", "return 0"}));
}

} // namespace
