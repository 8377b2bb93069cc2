#include "opt_fixture.h"

#include "capture.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "symbols/symtbl.h"

namespace {

// The option flags the optimizer reads; tests change them freely.
int *const kFlags[] = {&global_optimize_flag,      &do_banking_optimizations,  &do_wreg_tracking,
                       &do_code_straightening,     &do_tail_merging,           &do_branch_optimizations,
                       &do_unreachable_code_removal, &do_copy_propagation,     &do_redundant_store_elimination,
                       &do_dead_code_removal,      &do_procedural_abstraction, &procedural_abstraction_count,
                       &dump_assembly_level_basic_blocks, &stk_analysis_flag, &emit_assembly_flag};

}  // namespace

void OptTest::SetUp() {
  ObjectTest::SetUp();
  saved_flags_.clear();
  for (int *flag : kFlags)
    saved_flags_.push_back(*flag);
  a_ = make_variable("a", NEAR_RANGE);
  b_ = make_variable("b", NEAR_RANGE);
  c_ = make_variable("c", NEAR_RANGE);
  for (symbol_t *v : {a_, b_, c_})
    sym_declare_symbol(v, 1, 1, "t.c");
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
  scn->code = objAppend(scn->code, code);
  return begin;
}

std::vector<std::string> OptTest::printed(const ocode *list) {
  std::vector<std::string> out;
  for (const ocode *oc = list; oc; oc = oc->next) {
    StdoutCapture capture;
    printOcode(oc, 0);
    std::string text = trim_lines(capture.take());
    out.push_back(text.substr(0, text.size() - 1));
  }
  return out;
}
