// Branch conversion and resolution on hand-built output-code lists: the
// short and long forms at their distance limits, bit tests, literal
// distances, CALL to RCALL and which labels survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "optimize/optkr_branch.h"
#include "object_fixture.h"
#include "symbols/symtbl.h"

namespace {

using lines = std::vector<std::string>;

class BranchTest : public ObjectTest {
protected:
  // Appends an element to the list being built and returns it.
  ocode *add(ocode *oc) {
    head_ = objAppend(head_, oc);
    return oc;
  }
  ocode *inst(::inst *ins) { return add(objInst(ins, 1, "t.c")); }
  void nops(int n) {
    for (int i = 0; i < n; i++)
      inst(ikr_NOP());
  }
  // Converts and resolves the list; returns the text of what is left.
  lines resolve() {
    head_ = s_convert_literal_branches(head_);
    head_ = s_resolve_branches(head_);
    return text(head_);
  }
  // Instructions as inst_print shows them, labels as "name:".
  static lines text(const ocode *list) {
    lines out;
    for (const ocode *oc = list; oc; oc = oc->next) {
      if (oc->type == OC_INST)
        out.push_back(inst_print(oc->data.inst.ins));
      else if (oc->type == OC_LABEL)
        out.push_back(std::string(oc->data.label.sym ? oc->data.label.sym->name : "?") + ":");
      else if (oc->type == OC_BFUNCT || oc->type == OC_EFUNCT)
        out.push_back(oc->type == OC_BFUNCT ? "{" : "}");
      else
        out.push_back("pseudo");
    }
    return out;
  }
  // Only the instructions of a text, without the nops.
  static lines no_nops(const lines &all) {
    lines out;
    for (const std::string &l : all)
      if (l != "nop")
        out.push_back(l);
    return out;
  }

  ocode *head_ = nullptr;
};

TEST_F(BranchTest, ConditionalBranchesTakeTheShortFormUpTo119Words) {
  struct Case {
    int between; // one-word instructions between branch and label
    lines expected;
  } cases[] = {
      {0, {"bz 0"}},
      {118, {"bz 118"}},
      {119, {"bnz 1", "bra 119"}},
      {1018, {"bnz 1", "bra 1018"}},
      {1019, {"bnz 2", "goto __tmplbl_0", "word2 __tmplbl_0", "__tmplbl_0:"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.between);
    reset_symbols();
    head_ = nullptr;
    symbol_t *label = sym_temp_label(1, "t.c");
    add(objBZSymbol(label, 1, "t.c"));
    nops(c.between);
    add(objLabel(label, 1, "t.c"));
    EXPECT_EQ(no_nops(resolve()), c.expected);
  }
}

TEST_F(BranchTest, UnconditionalBranchesTakeBraUpTo1019Words) {
  symbol_t *near = sym_temp_label(1, "t.c");
  symbol_t *far = sym_temp_label(1, "t.c");
  add(objBranchSymbol(near, 1, "t.c"));
  add(objBranchSymbol(far, 1, "t.c"));
  nops(1016);
  // d = 1 + 2 + 1016 = 1019 while the second branch still counts two words.
  add(objLabel(near, 1, "t.c"));
  nops(1);
  add(objLabel(far, 1, "t.c"));
  // The first branch is examined while the second still counts 2 words.
  EXPECT_EQ(no_nops(resolve()), (lines{"bra 1017", "bra 1017"}));

  reset_symbols();
  head_ = nullptr;
  symbol_t *label = sym_temp_label(1, "t.c");
  add(objBranchSymbol(label, 1, "t.c"));
  nops(1019);
  ocode *kept = add(objLabel(label, 1, "t.c"));
  EXPECT_EQ(no_nops(resolve()), (lines{"goto __tmplbl_0", "word2 __tmplbl_0", "__tmplbl_0:"}));
  EXPECT_EQ(kept->data.label.used_in_relocation, 1);
  EXPECT_EQ(head_->data.inst.ins->operand[0].reloct, RELOCT_GOTO);
  EXPECT_EQ(head_->next->data.inst.ins->operand[0].reloct, RELOCT_WORD2);
}

TEST_F(BranchTest, DecidingOneBranchCanBringAnotherIntoReach) {
  // The outer branch is examined first, while the inner still counts three
  // words; it only fits once the inner one has become a Bcc.
  symbol_t *outer = sym_temp_label(1, "t.c");
  symbol_t *inner = sym_temp_label(1, "t.c");
  add(objBZSymbol(outer, 1, "t.c"));
  add(objBCSymbol(inner, 1, "t.c"));
  nops(116);
  add(objLabel(inner, 1, "t.c"));
  add(objLabel(outer, 1, "t.c"));
  EXPECT_EQ(no_nops(resolve()), (lines{"bz 117", "bc 116"}));
}

// A ladder of branches where each fits only once the ones inside its span
// have shrunk. Forward, every branch is 119 words from its label once the
// later ones take one word each: each pass decides only the last one left,
// and the one before it must be looked at again in the next pass. Backward,
// branch i is 112 + i words from its label once the earlier ones take one
// word each: a decision brings the next site of the same pass into reach.
TEST_F(BranchTest, EachDecisionReachesTheBranchesThatSpanIt) {
  constexpr int rungs = 8;
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "backward");
    reset_symbols();
    head_ = nullptr;
    std::vector<symbol_t *> labels;
    for (int i = 0; i < rungs; i++)
      labels.push_back(sym_temp_label(1, "t.c"));
    lines expected;
    if (forward) {
      for (int i = 0; i < rungs; i++)
        add(objBZSymbol(labels[i], 1, "t.c"));
      nops(119 - rungs);
      for (int i = 0; i < rungs; i++) {
        if (i > 0)
          nops(1);
        add(objLabel(labels[i], 1, "t.c"));
      }
      for (int i = 0; i < rungs; i++)
        expected.push_back("bz 118");
    } else {
      for (int i = 0; i < rungs; i++)
        add(objLabel(labels[i], 1, "t.c"));
      nops(119 - (rungs - 1));
      for (int i = 0; i < rungs; i++) {
        add(objBZSymbol(labels[i], 1, "t.c"));
        expected.push_back("bz " + std::to_string(-(119 - (rungs - 1) + i) - 1));
      }
    }
    EXPECT_EQ(no_nops(resolve()), expected);
  }
}

// A branch one word beyond BRA's reach over an element that loses a word
// only after the branch has been examined: the branch must stay in play
// until that word goes, then take its short form. Inside a conditional
// branch's span, a conditional branch too far for Bcc that becomes Bcc plus
// BRA in phase 2; inside an unconditional one, a CALL that becomes RCALL.
TEST_F(BranchTest, AWordLostLaterInTheSpanBringsAWideBranchIntoReach) {
  struct Case {
    const char *what;
    bool conditional; // the wide branch is a BZ, else a branch
    lines expected;   // without the nops
  } cases[] = {
      {"conditional branch in phase 2", true, {"bnz 1", "bra 1018", "bnc 1", "bra 1016"}},
      {"call", false, {"{", "return 0", "}", "{", "bra 1018", "rcall g, 0", "}"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    reset_symbols();
    head_ = nullptr;
    symbol_t *wide = sym_temp_label(1, "t.c");
    if (c.conditional) {
      // 1 + 3 + 1016 = 1020 while the inner branch counts three words; the
      // inner one, 1017 from its label, is beyond Bcc in phase 1.
      symbol_t *inner = sym_temp_label(1, "t.c");
      add(objBZSymbol(wide, 1, "t.c"));
      add(objBCSymbol(inner, 1, "t.c"));
      nops(1016);
      add(objLabel(inner, 1, "t.c"));
      add(objLabel(wide, 1, "t.c"));
    } else {
      // 1 + 2 + 1017 = 1020 while the CALL counts two words.
      auto in_section = [](const char *name) {
        symbol_t *f = sym_create_symbol(name, nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
        f->locate_flags |= LOCATE_SECTION;
        f->section_name = strdup(".code");
        return f;
      };
      symbol_t *g = in_section("g");
      symbol_t *f = in_section("f");
      add(objBeginFunct(g, 1, "t.c"));
      inst(ikr_RETURN(0));
      add(objEndFunct(g, 1, "t.c"));
      add(objBeginFunct(f, 1, "t.c"));
      add(objBranchSymbol(wide, 1, "t.c"));
      inst(ikr_CALL(g, 0, 0));
      inst(ikr_CALL2(g, 0));
      nops(1017);
      add(objLabel(wide, 1, "t.c"));
      add(objEndFunct(f, 1, "t.c"));
    }
    EXPECT_EQ(no_nops(resolve()), c.expected);
  }
}

TEST_F(BranchTest, BitTestsSkipOneWordOrJumpAroundTheBranch) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  struct Case {
    bool set;
    int words; // size of the instruction skipped (1 or 2), or 0: backward
    lines expected;
  } cases[] = {
      {true, 1, {"btfss x, 3, 0", "nop"}},
      {false, 1, {"btfsc x, 3, 0", "nop"}},
      {true, 2, {"btfsc x, 3, 0", "bra 2", "movff x", "word2 x"}},
      {false, 2, {"btfss x, 3, 0", "bra 2", "movff x", "word2 x"}},
      {true, 0, {"nop", "btfsc x, 3, 0", "bra -3"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected[0]);
    reset_symbols();
    head_ = nullptr;
    symbol_t *label = sym_temp_label(1, "t.c");
    auto branch = [&] {
      add(c.set ? objBTFBSSymbol(x, 0, 0, 3, label, 1, "t.c") : objBTFBCSymbol(x, 0, 0, 3, label, 1, "t.c"));
    };
    if (c.words == 0) {
      add(objLabel(label, 1, "t.c"));
      nops(1);
      branch();
    } else {
      branch();
      if (c.words == 1) {
        nops(1);
      } else {
        inst(ikr_MOVFF(x, 0));
        inst(ikr_MOVFF2(x, 0, x, 0));
      }
      add(objLabel(label, 1, "t.c"));
    }
    EXPECT_EQ(resolve(), c.expected);
  }
}

TEST_F(BranchTest, StackFrameBitTestsUseTheIndexedForms) {
  symbol_t *label = sym_temp_label(1, "t.c");
  add(objBTFBCSymbol_idx(5, 7, label, 1, "t.c"));
  nops(200);
  add(objLabel(label, 1, "t.c"));
  EXPECT_EQ(no_nops(resolve()), (lines{"btfss 5, 7, 0", "bra 200"}));
}

TEST_F(BranchTest, LiteralDistancesCountInstructionsFromTheBranch) {
  // BRA 0 goes to the next instruction, BRA -1 to itself; real BZ -3 two
  // instructions back, over a label that must not count.
  inst(ikr_NOP()); // 0
  symbol_t *named = sym_temp_label(1, "t.c");
  inst(ikr_MOVLW(1)); // 1
  add(objLabel(named, 1, "t.c"));
  inst(ikr_MOVLW(2));                 // 2
  inst(ikr_BZ(-3));                   // 3 -> 1
  inst(ikr_BRA(0));                   // 4 -> 5
  add(objBranchLiteral(0, 1, "t.c")); // 5 -> 5
  add(objBNZLiteral(-4, 1, "t.c"));   // 6 -> 2
  add(objBranchLiteral(2, 1, "t.c")); // 7 -> 9
  inst(ikr_NOP());                    // 8
  inst(ikr_NOP());                    // 9
  EXPECT_EQ(resolve(),
            (lines{"nop", "movlw 1", "movlw 2", "bz -3", "bra 0", "bra -1", "bnz -5", "bra 1", "nop", "nop"}));
}

TEST_F(BranchTest, CallsWithinTheSectionBecomeRcall) {
  auto function = [&](const char *name, const char *section) {
    symbol_t *f = sym_create_symbol(name, nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
    if (section) {
      f->locate_flags |= LOCATE_SECTION;
      f->section_name = strdup(section);
    }
    return f;
  };
  symbol_t *f = function("f", ".code");
  symbol_t *g = function("g", ".code");
  symbol_t *other = function("other", ".other");
  symbol_t *ext = function("ext", nullptr);
  auto call = [&](symbol_t *target, bool in_line) {
    ocode *first = inst(ikr_CALL(target, 0, 0));
    first->data.inst.ins->is_inline = in_line;
    inst(ikr_CALL2(target, 0))->data.inst.ins->is_inline = in_line;
  };
  add(objBeginFunct(g, 1, "t.c"));
  inst(ikr_RETURN(0));
  add(objEndFunct(g, 1, "t.c"));
  add(objBeginFunct(f, 1, "t.c"));
  call(g, false);
  call(other, false);
  call(ext, false);
  call(g, true);
  add(objEndFunct(f, 1, "t.c"));
  EXPECT_EQ(resolve(), (lines{"{", "return 0", "}", "{", "rcall g, 0", "call other, 0", "word2 other",
                              "call ext, 0", "word2 ext", "call g, 0", "word2 g", "}"}));
  EXPECT_EQ(head_->next->next->next->next->data.inst.ins->operand[0].reloct, RELOCT_RCALL);
}

TEST_F(BranchTest, ACalleeOutOfReachStaysCall) {
  symbol_t *f = sym_create_symbol("f", nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
  f->locate_flags |= LOCATE_SECTION;
  f->section_name = strdup(".code");
  add(objBeginFunct(f, 1, "t.c"));
  nops(1020);
  inst(ikr_CALL(f, 0, 0));
  inst(ikr_CALL2(f, 0));
  add(objEndFunct(f, 1, "t.c"));
  lines out = no_nops(resolve());
  EXPECT_EQ(out, (lines{"{", "call f, 0", "word2 f", "}"}));
}

TEST_F(BranchTest, BranchesToSymbolsThatAreNoLabelsAlwaysBecomeGoto) {
  symbol_t *f = sym_create_symbol("f", nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
  add(objBranchSymbol(f, 1, "t.c"));
  add(objBZSymbol(f, 1, "t.c"));
  EXPECT_EQ(resolve(), (lines{"goto f", "word2 f", "bnz 2", "goto f", "word2 f"}));
}

TEST_F(BranchTest, OnlyLabelsThatRelocationsNeedSurvive) {
  symbol_t *plain = make_function("plain", 0);
  symbol_t *assembly = make_function("assembly", DECL_HAS_ASM);
  symbol_t *near = sym_temp_label(1, "t.c");
  symbol_t *named = sym_temp_label(1, "t.c");
  add(objBeginFunct(plain, 1, "t.c"));
  add(objBranchSymbol(near, 1, "t.c"));
  ocode *gone = add(objLabel(near, 1, "t.c"));
  (void)gone;
  add(objLabel(nullptr, 1, "t.c"));
  inst(ikr_RETURN(0));
  add(objEndFunct(plain, 1, "t.c"));
  add(objBeginFunct(assembly, 1, "t.c"));
  ocode *kept = add(objLabel(named, 1, "t.c"));
  add(objLabel(nullptr, 1, "t.c"));
  inst(ikr_RETURN(0));
  add(objEndFunct(assembly, 1, "t.c"));
  EXPECT_EQ(resolve(), (lines{"{", "bra 0", "return 0", "}", "{", "__tmplbl_1:", "return 0", "}"}));
  EXPECT_EQ(kept->data.label.used_in_relocation, 1);
  EXPECT_EQ(near->data.label.def, nullptr);
}

TEST_F(BranchTest, GotoFormsShareTheSymbolTheirLabelAlreadyHas) {
  // A far jump by symbol and a far jump by element to the same named label:
  // both must jump to the symbol that the label defines.
  symbol_t *named = sym_temp_label(1, "t.c");
  ocode *by_symbol = add(objBranchSymbol(named, 1, "t.c"));
  ocode *label = objLabel(named, 1, "t.c");
  ocode *by_element = add(ocodeBLabel(OC_BRANCH, label, 1, "t.c"));
  nops(1020);
  add(label);
  resolve();
  EXPECT_EQ(by_symbol->data.inst.ins->operand[0].data.symbol.sym, named);
  EXPECT_EQ(by_element->data.inst.ins->operand[0].data.symbol.sym, named);
  EXPECT_EQ(label->data.label.sym, named);
  EXPECT_EQ(named->data.label.def, label);
}

TEST_F(BranchTest, ABranchKeepsItsElementWhenRewritten) {
  symbol_t *label = sym_temp_label(1, "t.c");
  ocode *branch = add(objBTFBSSymbol_idx(2, 0, label, 1, "t.c"));
  uint32_t id = branch->id;
  nops(1);
  add(objLabel(label, 1, "t.c"));
  resolve();
  EXPECT_EQ(head_, branch);
  EXPECT_EQ(branch->id, id);
  EXPECT_EQ(branch->type, OC_INST);
}

TEST_F(BranchTest, LiteralDistancesMustStayInsideTheFunction) {
  symbol_t *f = make_function("f", 0);
  add(objBeginFunct(f, 1, "t.c"));
  add(objBranchLiteral(3, 1, "t.c"));
  add(objEndFunct(f, 1, "t.c"));
  inst(ikr_NOP());
  inst(ikr_NOP());
  EXPECT_DEATH(s_convert_literal_branches(head_), "Internal compiler error");
}

} // namespace
