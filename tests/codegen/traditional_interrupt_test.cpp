// The traditional build's interrupt context saving: what each routine saves
// and restores, in which order, and the diagnostics of its save= and
// nosave= flags.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_interrupt.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrfunc.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/type.h"
#include "target/target.h"
#include "translate/interrupt.h"

namespace {

using lines = std::vector<std::string>;

// What one call of wrap yields: the generated code as text lines and the messages printed while it
// was generated.
struct wrapped {
  lines code;
  std::string out;
};

// The save and restore tests attach an interrupt record to isr, set its flags and then pass a body
// to wrap, which returns it enclosed in the saving and restoring code. The record must be complete
// before wrap runs, because wrap hands over isr and not the record.
class TraditionalInterruptTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    memory_model = MEMORY_MODEL_SMALL;
    isr = make_variable("isr", NEAR_RANGE);
    isr->line = 7;
    isr->file = "/src/isr.c";
    type_t *ft = type_create();
    ft->type = FUNCTION_TYPE;
    ft->next = void_type;
    isr->data.var.type = ft;
    worker = make_variable("worker", NEAR_RANGE);
  }
  void TearDown() override {
    // The model is global, and a test that ends in the large model would otherwise change what
    // later tests see saved.
    memory_model = MEMORY_MODEL_SMALL;
    CodegenTest::TearDown();
  }
  // Zeroed memory starts the save and nosave flags at 0 and the save list empty. A further call
  // within a test puts a fresh record on isr, so flags set for an earlier round do not carry over.
  interrupt_record_t *record(bool high) {
    auto *rec = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    rec->function = isr;
    rec->tmp_section = strdup("isr_tmp");
    rec->high_priority = high ? 1 : 0;
    isr->interrupt = rec;
    return rec;
  }
  // The body: the instructions, then the return label.
  static ocode *body(std::vector<inst *> insts) {
    // The list grows from null, so an empty insts gives the label alone.
    ocode *list = nullptr;
    for (inst *ins : insts)
      list = objAppend(list, objInst(ins, 5, "isr.c"));
    return objAppend(list, objLabel(make_label("ret"), 6, "isr.c"));
  }
  wrapped wrap(ocode *b, int32_t locals = 0) {
    // Text buffered earlier has to leave before the capture begins, or it would be counted as a
    // message of this run. The second flush pushes the run's own messages out before take collects
    // them.
    std::fflush(stdout);
    StdoutCapture capture;
    ocode *code = okrProcessFunction(b, locals, 0, isr, 2, "isr.c", 9, "isr.c");
    std::fflush(stdout);
    return {code_lines(code), capture.take()};
  }
  // CALL occupies two instruction words, so one call is a pair of entries in the list.
  std::vector<inst *> call_worker() { return {ikr_CALL(worker, 0, 0), ikr_CALL2(worker, 0)}; }
  // Same shape as call_worker, so a difference in what gets saved comes from the callee alone.
  static std::vector<inst *> call_library() { return {ikr_CALL(FXM1616Usym, 0, 0), ikr_CALL2(FXM1616Usym, 0)}; }
  // Whether the code pushes the byte (MOVFF name, PREINC1).
  static bool pushes(const lines &code, const std::string &name) {
    // A MOVFF is listed as two adjacent lines, source first. The bound is written as i + 1 because
    // size() - 1 would wrap round on an empty listing.
    for (size_t i = 0; i + 1 < code.size(); ++i)
      if (code[i] == "movff " + name && code[i + 1] == "word2 PREINC1")
        return true;
    return false;
  }
  static bool has(const lines &code, const std::string &line) {
    for (const std::string &l : code)
      if (l == line)
        return true;
    return false;
  }

  symbol_t *isr = nullptr;
  symbol_t *worker = nullptr;
};

TEST_F(TraditionalInterruptTest, LowPriorityEmptyBodyWordForWord) {
  record(false);
  wrapped w = wrap(body({}));
  // PREINC1 pushes leave FSR1 on the last byte written; the movf of POSTINC1 steps it to the next
  // free byte, and the first POSTDEC1 after the label undoes that. The pops then run in reverse:
  // FSR2L + 1, W, BSR, STATUS. STATUS has to come last, because the movf that reloads W alters the
  // flags while MOVFF does not.
  EXPECT_EQ(w.code, (lines{"movff STATUS",        "word2 PREINC1",    "movff BSR",
                           "word2 PREINC1",       "movwf PREINC1, 0", "movff FSR2L + 1",
                           "word2 PREINC1",       "movff FSR1L + 1",  "word2 FSR2L + 1",
                           "movf POSTINC1, 1, 0", "label:",           "movf POSTDEC1, 1, 0",
                           "movff POSTDEC1",      "word2 FSR2L + 1",  "movf POSTDEC1, 0, 0",
                           "movff POSTDEC1",      "word2 BSR",        "movff POSTDEC1",
                           "word2 STATUS",        "retfie 0"}));
  EXPECT_EQ(w.out, "");
}

TEST_F(TraditionalInterruptTest, HighPriorityLeavesTheMinimalContextToTheShadows) {
  record(true);
  wrapped w = wrap(body({}));
  // retfie 1 brings W, STATUS and BSR back from the shadow registers, so only the high byte of
  // FSR2 travels over the stack.
  EXPECT_EQ(w.code, (lines{"movff FSR2L + 1", "word2 PREINC1", "movff FSR1L + 1", "word2 FSR2L + 1",
                           "movf POSTINC1, 1, 0", "label:", "movf POSTDEC1, 1, 0", "movff POSTDEC1",
                           "word2 FSR2L + 1", "retfie 1"}));
}

TEST_F(TraditionalInterruptTest, CallOfAnOrdinaryFunctionSavesWhatItMayChange) {
  for (int model : {MEMORY_MODEL_SMALL, MEMORY_MODEL_LARGE}) {
    memory_model = model;
    record(true);
    wrapped w = wrap(body(call_worker()));
    bool large = model == MEMORY_MODEL_LARGE;
    // An lfsr of a section's address into FSR0 is the trace of that section being copied.
    EXPECT_TRUE(has(w.code, "lfsr 0, ..tmpdata")) << model;
    EXPECT_TRUE(has(w.code, "lfsr 0, .MATH_DATA")) << model;
    for (const char *reg :
         {"FSR0L", "FSR0L + 1", "TBLPTR", "TBLPTR + 1", "TABLAT", "PCLATH", "PRODL", "PRODL + 1"})
      EXPECT_TRUE(pushes(w.code, reg)) << reg << " " << model;
    // The third table pointer byte and PCLATU belong to the large model only; comparing with large
    // also fails if the small model saves them.
    EXPECT_EQ(pushes(w.code, "TBLPTRL + 2"), large);
    EXPECT_EQ(pushes(w.code, "PCLATU"), large);
  }
}

TEST_F(TraditionalInterruptTest, LibraryCallsSaveOnlyMathDataFsr0AndProd) {
  record(true);
  wrapped w = wrap(body(call_library()));
  // The math block is copied through FSR0, which is why FSR0 is pushed although the body does not
  // touch it itself.
  EXPECT_TRUE(has(w.code, "lfsr 0, .MATH_DATA"));
  EXPECT_FALSE(has(w.code, "lfsr 0, ..tmpdata"));
  EXPECT_TRUE(pushes(w.code, "FSR0L"));
  EXPECT_TRUE(pushes(w.code, "PRODL"));
  for (const char *reg : {"TBLPTR", "TABLAT", "PCLATH"})
    EXPECT_FALSE(pushes(w.code, reg)) << reg;
}

TEST_F(TraditionalInterruptTest, SaveListVariableGoesUpAndComesBackDown) {
  interrupt_record_t *rec = record(true);
  symbol_t *v = make_variable("v", NEAR_RANGE);
  auto *item = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
  item->kind = SAVE_ENTRY_SYMBOL;
  item->sym = v;
  // Three bytes go up as v, v + 1, v + 2 and so must be popped as v + 2, v + 1, v, before the FSR2
  // byte pushed ahead of them.
  item->size = 3;
  rec->save_list = item;
  wrapped w = wrap(body({}));
  EXPECT_EQ(
      w.code,
      (lines{"movff FSR2L + 1",     "word2 PREINC1", "movff FSR1L + 1",     "word2 FSR2L + 1", "movff v",
             "word2 PREINC1",       "movff v + 1",   "word2 PREINC1",       "movff v + 2",     "word2 PREINC1",
             "movf POSTINC1, 1, 0", "label:",        "movf POSTDEC1, 1, 0", "movff POSTDEC1",  "word2 v + 2",
             "movff POSTDEC1",      "word2 v + 1",   "movff POSTDEC1",      "word2 v",         "movff POSTDEC1",
             "word2 FSR2L + 1",     "retfie 1"}));
}

TEST_F(TraditionalInterruptTest, NosaveOfTheMinimalContextSkipsItWith3002) {
  interrupt_record_t *rec = record(false);
  rec->nosave[NOSAVE_STATUS] = 1;
  error_level = 3; // messages are shown from level 3
  wrapped w = wrap(body({}));
  EXPECT_FALSE(pushes(w.code, "STATUS"));
  // The restore has to vanish together with the push; a pop without its push would shift every
  // byte restored after it.
  EXPECT_FALSE(has(w.code, "word2 STATUS"));
  EXPECT_TRUE(pushes(w.code, "BSR"));
  EXPECT_EQ(w.out, "/src/isr.c:7:Message [3002] nosave= location 'STATUS' is part of the "
                   "minimal automatic, but will not be saved\n");
  // The message level is global, so it is put back for the tests that follow.
  error_level = 2;
}

TEST_F(TraditionalInterruptTest, FramePointerSavedOnlyWithoutLocals) {
  interrupt_record_t *rec = record(true);
  rec->save[SAVE_FSR2] = 1;
  EXPECT_TRUE(pushes(wrap(body({})).code, "FSR2L"));
  // A fresh record keeps the second run independent of the first.
  rec = record(true);
  rec->save[SAVE_FSR2] = 1;
  wrapped w = wrap(body({}), 2);
  // With locals only the frame's own push of FSR2L is there, through POSTINC1.
  EXPECT_FALSE(pushes(w.code, "FSR2L"));
  EXPECT_TRUE(has(w.code, "word2 POSTINC1"));
}

// The section copy loops walk FSR0: a saved section (named, the
// temporaries or the library's registers) saves FSR0 despite nosave=,
// without warning 2075; without one nosave= holds.
TEST_F(TraditionalInterruptTest, NosaveOfFsr0YieldsToTheSectionLoops) {
  struct fsr0_case {
    const char *name;
    int save_flag; // -1: a named section
    bool saved;
  };
  // A flag of 0 or more is an index into save. The -2 of the last case matches neither branch
  // below, so no section is saved there.
  for (const fsr0_case &c : {fsr0_case{"named", -1, true}, fsr0_case{"tmpdata", SAVE_TMPDATA, true},
                             fsr0_case{"MATH_DATA", SAVE_MATH_DATA, true}, fsr0_case{"none", -2, false}}) {
    SCOPED_TRACE(c.name);
    interrupt_record_t *rec = record(true);
    rec->nosave[NOSAVE_FSR0] = 1;
    if (c.save_flag == -1) {
      auto *item = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
      item->kind = SAVE_ENTRY_SECTION;
      item->sym = make_variable(".buf", FAR_RANGE);
      rec->save_list = item;
      rec->section_save = 1;
    } else if (c.save_flag >= 0) {
      rec->save[c.save_flag] = 1;
    }
    // The body loads FSR0 itself, so without a section the nosave= request really suppresses a
    // needed save and warning 2075 is due.
    wrapped w = wrap(body({ikr_LFSR(worker, 0, 0), ikr_LFSR2(worker, 0)}));
    EXPECT_EQ(pushes(w.code, "FSR0L"), c.saved);
    EXPECT_EQ(has(w.code, "word2 FSR0L"), c.saved);
    EXPECT_EQ(w.out.find("[2075] location FSR0") != std::string::npos, !c.saved) << w.out;
  }
}

TEST_F(TraditionalInterruptTest, ScansOfLibraryRegistersAndFsr0) {
  // Only a write with destination F changes a library register.
  EXPECT_EQ(s_does_change_MATH_DATA(body({ikr_opWF(MOVF, AARGB1sym, 0, 0)})), 0);
  // In these scans 0 means no change, 1 a change by an instruction of the body and 2 a change
  // through a call.
  EXPECT_EQ(s_does_change_MATH_DATA(body({ikr_opWF(INCF, AARGB1sym, 1, 1)})), 1);
  EXPECT_EQ(s_does_change_MATH_DATA(body({ikr_CLRF(REMB2sym, 0)})), 1);
  EXPECT_EQ(s_does_change_MATH_DATA(body(call_library())), 2);
  EXPECT_EQ(s_does_make_function_call(body(call_library())), 0);
  EXPECT_EQ(s_does_make_function_call(body(call_worker())), 1);
  // The indirect call's RCALL into its stub calls whatever the pointer holds.
  ocode *indirect = objAppend(okr_call_indirect(okr_file(worker, 0, false), 0, 5, "isr.c"),
                              objLabel(make_label("ret"), 6, "isr.c"));
  EXPECT_EQ(s_does_make_function_call(indirect), 1);
  EXPECT_EQ(s_does_change_TABLAT(indirect), 2);
  // The multiply routine leaves TABLAT alone but changes PROD, so the answer depends on which
  // library routine is called.
  EXPECT_EQ(s_does_change_TABLAT(body(call_library())), 0);
  EXPECT_EQ(s_does_change_PROD(body(call_library())), 2);
  // A read through a pointer step moves FSR0, tests included.
  EXPECT_EQ(s_does_change_FSR0(body({ikr_TSTFSZ(POSTINC0sym, 0)})), 1);
  // INDF0 reads through FSR0 without stepping it, unlike POSTINC0 above.
  EXPECT_EQ(s_does_change_FSR0(body({ikr_opWF(MOVF, INDF0sym, 0, 0)})), 0);
}

} // namespace
