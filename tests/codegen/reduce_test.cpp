// The reduction driver: the -x trace, rule stamping, the attribute stack's
// bounds, unreducible trees, and the generation of a unit (sections,
// function begin and end, the function wrapper).
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "action_harness.h"
#include "capture.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "common/list.h"
#include "driver/cmdline.h"
#include "codegen/genlayer.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"
#include "translate/interrupt.h"

namespace {

using lines = std::vector<std::string>;

class ReduceTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    tmp_enter_main();
    reduce_reset_for_tests();
    debug_code_gen_flag = 0;
  }
  void TearDown() override {
    debug_code_gen_flag = 0;
    reduce_reset_for_tests();
    CodegenTest::TearDown();
  }
  // A function symbol named `name` returning a value of `return_type`.
  static symbol_t *function(const char *name, type_t *return_type) {
    symbol_t *sym = make_variable(name, NEAR_RANGE);
    type_t *ft = type_create();
    ft->type = FUNCTION_TYPE;
    ft->next = return_type;
    sym->data.var.type = ft;
    return sym;
  }
  // A label statement, and function begin and end statements.
  static pcodell_t *label_stmt(const char *name, int32_t line = 1) {
    pcodell_t *node = tree_node(I_LABEL, nullptr, nullptr, line);
    node->data.label.sym = make_label(name);
    return node;
  }
  static pcodell_t *bracket(int32_t opcode, symbol_t *fsym, int32_t locals, int32_t params, int32_t line) {
    pcodell_t *node = tree_node(opcode, nullptr, nullptr, line);
    node->data.func.sym = fsym;
    node->data.func.stack_size = locals;
    node->data.func.param_size = params;
    return node;
  }
  // A statement list of the trees, in order.
  static stmt *statements(std::initializer_list<pcodell_t *> trees) {
    stmt *list = nullptr;
    for (pcodell_t *tree : trees)
      list = list ? stmtAppend(list, stmtCreate(tree)) : stmtCreate(tree);
    return list;
  }
  // The kinds of a list's elements.
  static std::vector<int32_t> kinds(const ocode *list) {
    std::vector<int32_t> v;
    for (; list; list = list->next)
      v.push_back(list->type);
    return v;
  }
  static section_t *find_section(const char *name) {
    for (auto *s = static_cast<section_t *>(list_first(section_set)); s;
         s = static_cast<section_t *>(list_next(s)))
      if (std::strcmp(s->name, name) == 0)
        return s;
    return nullptr;
  }
};

TEST_F(ReduceTest, TraceIndentsEachLevelByFourBlanksAndKidsKeepTheirRule) {
  debug_code_gen_flag = 1;
  pcodell_t *tree = label_stmt("L1", 23);
  std::fflush(stdout);
  StdoutCapture capture;
  ocode *code = reduce_tree(tree);
  std::fflush(stdout);
  EXPECT_EQ(capture.take(), "  23: <   12>    stmt: label\n"
                            "  23: <   13>        label: I_LABEL\n");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->type, OC_LABEL);
  EXPECT_EQ(code->data.label.sym, tree->data.label.sym);
  // Made by the kid's action: the kid's rule, not the parent's.
  EXPECT_EQ(rules_of(code), (std::vector<int>{13}));
  // The root's record is popped and its code stays readable.
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
  EXPECT_EQ(s_attrib_stack[0].ilist, code);
}

TEST_F(ReduceTest, AStampedRunIsKnownOnlyFromItsFirstElementUntilAListIsEdited) {
  ocode *a = objLabel(nullptr, 1, "t.c");
  ocode *b = objLabel(nullptr, 2, "t.c");
  ocode *list = objAppend(a, b);
  // The running action's kid 1 carries the run a..b.
  s_attrib_stack_tos = s_attrib_stack + 1;
  attrib_kid(1).stamped = {a, b, ocode_edit_count()};
  EXPECT_EQ(reduce_stamped_last(a), b);
  EXPECT_EQ(reduce_stamped_last(b), nullptr);
  EXPECT_EQ(reduce_stamped_last(nullptr), nullptr);
  // Appending after the run leaves it whole; the list's end is found from it.
  ocode *c = objLabel(nullptr, 3, "t.c");
  ocode *last = reduce_stamped_last(a);
  EXPECT_EQ(objAppendAt(list, &last, c), a);
  EXPECT_EQ(last, c);
  EXPECT_EQ(reduce_stamped_last(a), b);
  // A label linked inside the run, or any element freed, may have broken it.
  objInsertLabel(b);
  EXPECT_EQ(reduce_stamped_last(a), nullptr);
  attrib_kid(1).stamped = {a, c, ocode_edit_count()};
  EXPECT_EQ(reduce_stamped_last(a), c);
  ocodeFree(objNop(4, "t.c"));
  EXPECT_EQ(reduce_stamped_last(a), nullptr);
  objFree(list);
  s_attrib_stack_tos = s_attrib_stack;
}

TEST_F(ReduceTest, AnAppendedKidsCodeIsSearchedForItsEndFromItsStampedRun) {
  ocode *x = objLabel(nullptr, 1, "t.c");
  ocode *a = objLabel(nullptr, 2, "t.c");
  ocode *b = objLabel(nullptr, 3, "t.c");
  ocode *c = objLabel(nullptr, 4, "t.c");
  // Kid 1's code a..c, of which its reduction stamped a..b.
  objAppend(objAppend(a, b), c);
  s_attrib_stack_tos = s_attrib_stack + 1;
  attrib_kid(1).stamped = {a, b, ocode_edit_count()};
  ocode *list = x;
  appended_tail tail;
  reduce_append(list, tail, a);
  EXPECT_EQ(list, x);
  EXPECT_EQ(tail.last, c);
  EXPECT_EQ(tail.head, x);
  ocode *d = objLabel(nullptr, 5, "t.c");
  reduce_append(list, tail, d);
  EXPECT_EQ(tail.last, d);
  std::vector<int32_t> lines;
  for (const ocode *oc = list; oc; oc = oc->next) {
    lines.push_back(oc->line);
    if (oc->next) {
      EXPECT_EQ(oc->next->prev, oc);
    }
  }
  EXPECT_EQ(lines, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  objFree(list);
  s_attrib_stack_tos = s_attrib_stack;
}

TEST_F(ReduceTest, AnUnreducibleTreeIsPrintedThenEndsWithFatal100) {
  // A label is no value in W: no rule derives that goal.
  pcodell_t *tree = label_stmt("L2", 4);
  std::fflush(stdout);
  StdoutCapture capture;
  bool aborted = false;
  try {
    reduce_tree(tree, 9);
  } catch (const cerror_abort &) {
    aborted = true;
  }
  std::fflush(stdout);
  std::string out = capture.take();
  EXPECT_TRUE(aborted);
  size_t dump = out.find("I_LABEL(L2)");
  size_t fatal = out.find("Fatal [100] -internal- unable to reduce tree:");
  ASSERT_NE(dump, std::string::npos) << out;
  ASSERT_NE(fatal, std::string::npos) << out;
  EXPECT_LT(dump, fatal);
}

TEST_F(ReduceTest, AStatementsFatal100NamesItsOwnFileAndLine) {
  // Generation runs once the whole unit is translated, at the unit's last
  // position; the unreducible statement of the first function is elsewhere.
  pos_set_file("unit.c");
  pos_set_line(90);
  symbol_t *f = function("f", void_type);
  symbol_t *g = function("g", void_type);
  // A label is no value to return: no rule reduces the return.
  pcodell_t *lone = tree_node(I_RET8, label_stmt("L4"), nullptr, 12);
  lone->file = "header.h";
  std::fflush(stdout);
  StdoutCapture capture;
  bool aborted = false;
  try {
    generate_code(
        statements({bracket(I_BFUNCT, f, 0, 0, 10), lone, bracket(I_EFUNCT, f, 0, 0, 14),
                    bracket(I_BFUNCT, g, 0, 0, 80), label_stmt("r", 81), bracket(I_EFUNCT, g, 0, 0, 82)}));
  } catch (const cerror_abort &) {
    aborted = true;
  }
  std::fflush(stdout);
  std::string out = capture.take();
  EXPECT_TRUE(aborted);
  EXPECT_NE(out.find("header.h:12:Fatal [100] -internal- unable to reduce tree:"), std::string::npos) << out;
}

TEST_F(ReduceTest, AFunctionsWrappingInternalErrorNamesItsFirstLine) {
  // As above, generation runs at the unit's last position; the wrapping of
  // f's frame fails after its statements have set and restored their own.
  struct wrapping_case {
    const char *name;
    bool ended; // the body has an end statement, one without its function
  };
  const wrapping_case cases[] = {
      {"an end statement without its function", true},
      {"a body without its end statement", false},
  };
  for (const wrapping_case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          pos_set_file("unit.c");
          pos_set_line(90);
          symbol_t *f = function("f", void_type);
          pcodell_t *begin = bracket(I_BFUNCT, f, 0, 0, 10);
          begin->file = "header.h";
          pcodell_t *body = label_stmt("L1", 11);
          body->file = "body.h";
          if (c.ended)
            generate_code(statements({begin, body, bracket(I_EFUNCT, nullptr, 0, 0, 14)}));
          else
            generate_code(statements({begin, body}));
        },
        "Internal compiler error processing header.h: 10\n");
  }
}

TEST_F(ReduceTest, APushNeedsRoomForTheRecordAndThreeKidRecordsAboveIt) {
  // Two nested pushes from record last - 4: the inner node's record is
  // last - 3 and its kid records last - 2 to last, the last of the stack.
  const int last = sATTRIBSTACKSIZE - 1;
  s_attrib_stack_tos = s_attrib_stack + last - 4;
  pcodell_t *tree = label_stmt("L3");
  _label(tree);
  sReduce(tree, STMT_GOAL);
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack + last - 3);
  // One record higher, the inner node's kid records would reach past it:
  // the statement is too complex (1511) and the compilation stops there.
  s_attrib_stack_tos = s_attrib_stack + last - 3;
  std::fflush(stdout);
  StdoutCapture capture;
  bool aborted = false;
  try {
    sReduce(tree, STMT_GOAL);
  } catch (const cerror_abort &) {
    aborted = true;
  }
  std::fflush(stdout);
  std::string out = capture.take();
  EXPECT_TRUE(aborted);
  EXPECT_NE(out.find("Error [1511] ran out of internal memory for temps"), std::string::npos) << out;
  EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack + last - 2);
}

TEST_F(ReduceTest, AFunctionGetsBeginCodeWrappedBodyAndEndCodeInItsSection) {
  symbol_t *f = function("f", void_type);
  section_t *text = sym_get_default_code_section();
  generate_code(statements(
      {tree_node(I_NOP), bracket(I_BFUNCT, f, 0, 0, 1), label_stmt("ret", 2), bracket(I_EFUNCT, f, 0, 0, 3)}));
  const ocode *code = text->code;
  EXPECT_EQ(kinds(code), (std::vector<int32_t>{OC_BFUNCT, OC_LABEL, OC_INST, OC_EFUNCT}));
  ASSERT_EQ(list_length(code), 4);
  EXPECT_STREQ(inst_print(code->next->next->data.inst.ins), "return 0");
  EXPECT_EQ(code->next->next->line, 3); // the return carries the end's line
  EXPECT_EQ(rules_of(code), (std::vector<int>{1, 13, 0, 2}));
  EXPECT_NE(f->locate_flags & LOCATE_SECTION, 0u);
  EXPECT_STREQ(f->section_name, text->name);
  // No statement used a temporary: no temporaries symbol is declared.
  for (auto **p = static_cast<symbol_t **>(list_first(master_symbol_list)); p;
       p = static_cast<symbol_t **>(list_next(p)))
    EXPECT_FALSE((*p)->is_temp) << (*p)->name;
}

TEST_F(ReduceTest, ACodeSectionStatementSwitchesWhereFunctionsGo) {
  symbol_t *f = function("f", void_type);
  symbol_t *g = function("g", void_type);
  sym_enter_section(SCN_CODE, "boot", 0, 0, 0, 0, 0);
  section_t *boot = find_section("boot");
  ASSERT_NE(boot, nullptr);
  section_t *text = sym_get_default_code_section();
  pcodell_t *switch_to_boot = tree_node(I_SECTION);
  switch_to_boot->data.section = boot;
  generate_code(
      statements({bracket(I_BFUNCT, f, 0, 0, 1), label_stmt("r1"), bracket(I_EFUNCT, f, 0, 0, 2), switch_to_boot,
                  bracket(I_BFUNCT, g, 0, 0, 3), label_stmt("r2"), bracket(I_EFUNCT, g, 0, 0, 4)}));
  ASSERT_EQ(list_length(text->code), 4);
  EXPECT_EQ(text->code->data.funct.sym, f);
  ASSERT_EQ(list_length(boot->code), 4);
  EXPECT_EQ(boot->code->data.funct.sym, g);
  EXPECT_STREQ(g->section_name, "boot");
}

TEST_F(ReduceTest, LocalsAndArgumentsGetTheFrameAroundTheBody) {
  symbol_t *f = function("f", void_type);
  section_t *text = sym_get_default_code_section();
  generate_code(statements({bracket(I_BFUNCT, f, 2, 1, 1), label_stmt("ret", 2), bracket(I_EFUNCT, f, 2, 1, 3)}));
  lines body = code_lines(text->code->next);
  body.pop_back(); // the end element
  EXPECT_EQ(body, (lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 2",
                         "addfsr 1, 2", "label:", "subfsr 1, 3", "movff INDF1", "word2 FSR2L", "return 0"}));
}

TEST_F(ReduceTest, OrdinaryFunctionWrappingByFrameAndResult) {
  struct wrap_case {
    int32_t locals, params, return_size;
    lines expected;
  };
  const std::vector<wrap_case> cases = {
      {0, 0, 0, {"label:", "return 0"}},
      {0, 0, 4, {"label:", "return 0"}},
      // A result of five bytes goes through the frame even without locals.
      {0,
       0,
       5,
       {"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 1", "label:", "subfsr 1, 1",
        "movff INDF1", "word2 FSR2L", "return 0"}},
  };
  for (const wrap_case &c : cases) {
    SCOPED_TRACE(c.return_size);
    ocode *body = objLabel(make_label("ret"), 2, "t.c");
    ocode *code = s_process_non_interrupt(c.locals, c.params, c.return_size, 0, body, 1, "t.c", 3, "t.c");
    EXPECT_EQ(code_lines(code), c.expected);
  }
}

TEST_F(ReduceTest, WrapperFindsTheReturnSizeInTheFunctionsType) {
  type_t *big = type_create();
  big->type = ARRAY_TYPE;
  big->data.count = 5;
  big->next = char_type;
  symbol_t *f = function("f", big);
  ocode *code = okrProcessFunction(objLabel(make_label("ret"), 2, "t.c"), 0, 0, f, 1, "t.c", 3, "t.c");
  EXPECT_EQ(list_length(code), 10);
  EXPECT_DEATH(okrProcessFunction(nullptr, 0, 0, nullptr, 1, "t.c", 3, "t.c"), "Internal compiler error");
}

TEST_F(ReduceTest, BrokenUnitsEndInTheInternalErrorExit) {
  symbol_t *f = function("f", void_type);
  // A function whose end statement is missing.
  EXPECT_DEATH(generate_code(statements({bracket(I_BFUNCT, f, 0, 0, 1), label_stmt("ret")})),
               "Internal compiler error");
  // A statement outside every function that produced code.
  EXPECT_DEATH(generate_code(statements({label_stmt("stray")})), "Internal compiler error");
}

TEST_F(ReduceTest, OnlyTreesOfOperatorsTheLabellerTakesWithTheirKidsAreLabellable) {
  EXPECT_TRUE(gen_tree_labellable(tree_node(I_NOP)));
  EXPECT_TRUE(gen_tree_labellable(label_stmt("l")));
  // An operator that the labeller does not take, alone or as a kid.
  EXPECT_FALSE(gen_tree_labellable(tree_node(I_GOTO)));
  EXPECT_FALSE(gen_tree_labellable(tree_node(I_RIGHT, tree_node(I_GOTO), tree_node(I_NOP))));
  // An operator whose kid is missing.
  EXPECT_FALSE(gen_tree_labellable(tree_node(I_RIGHT, tree_node(I_NOP))));
}

TEST_F(ReduceTest, AUnitWithAnOperatorTheLabellerDoesNotTakeEndsInTheMatchersExit) {
  symbol_t *f = function("f", void_type);
  stmt *unit = statements({tree_node(I_NOP, nullptr, nullptr, 2), bracket(I_BFUNCT, f, 0, 0, 3),
                           tree_node(I_GOTO, nullptr, nullptr, 5), bracket(I_EFUNCT, f, 0, 0, 6)});
  EXPECT_EXIT(
      {
        dup2(2, 1);
        genTranslate(unit);
      },
      testing::ExitedWithCode(1), "^Bad terminal I_GOTO\n$");
}

} // namespace
