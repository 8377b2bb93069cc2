// Context saving of interrupt service routines: the body scanners, the
// decisions they feed with the pragma's save= and nosave= lists, the
// sequences around the body word for word, the warnings at the routine's
// declaration and the stack events.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_interrupt.h"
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

// The code of a wrapped routine and the diagnostics it posted.
struct wrapped {
  ocode *code;
  std::string out;
};

class InterruptTest : public CodegenTest {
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
    memory_model = MEMORY_MODEL_SMALL;
    stk_analysis_flag = 0;
    CodegenTest::TearDown();
  }
  // A fresh interrupt record of `isr` without save= or nosave= lists.
  interrupt_record_t *record(bool high) {
    // Each call hangs a new record on `isr`, so a test that wraps several bodies starts the next
    // one without flags or list entries left by the last.
    auto *rec = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    rec->function = isr;
    rec->tmp_section = strdup("isr_tmp");
    rec->high_priority = high ? 1 : 0;
    isr->interrupt = rec;
    return rec;
  }
  // Appends a variable or section item to the record's save list.
  static void save_item(interrupt_record_t *rec, uint32_t kind, symbol_t *sym, uint32_t size) {
    // The walk ends at the null `next` where the item goes, with `prev` set to the last entry
    // passed; in an empty list `prev` keeps the null from calloc. `section_save` is left alone, so
    // a test that wants FSR0 saved for a named section sets it itself.
    auto *item = static_cast<interrupt_save_entry *>(std::calloc(1, sizeof(interrupt_save_entry)));
    item->kind = kind;
    item->sym = sym;
    item->size = size;
    interrupt_save_entry **at = &rec->save_list;
    while (*at != nullptr) {
      item->prev = *at;
      at = &(*at)->next;
    }
    *at = item;
  }
  // The routine's body: the instructions (a WORD2 follows its two-word
  // instruction) and then the return label.
  static ocode *body(std::vector<inst *> insts) {
    // The label closes the body because the restoring code must follow it: a return in the middle
    // jumps there and still passes through the whole epilogue.
    ocode *list = nullptr;
    for (inst *ins : insts)
      list = objAppend(list, objInst(ins, 5, "isr.c"));
    return objAppend(list, objLabel(make_label("ret"), 6, "isr.c"));
  }
  // Wraps the body through okrProcessFunction, capturing the diagnostics.
  wrapped wrap(ocode *b, int32_t locals = 0) {
    // Flushing first keeps output that is already buffered out of the capture, and flushing again
    // before `take` brings the diagnostics into it.
    std::fflush(stdout);
    StdoutCapture capture;
    ocode *code = okrProcessFunction(b, locals, 0, isr, 2, "isr.c", 9, "isr.c");
    std::fflush(stdout);
    return {code, capture.take()};
  }
  // A call of an ordinary function, and of a support routine.
  std::vector<inst *> call_worker() { return {ikr_CALL(worker, 0, 0), ikr_CALL2(worker, 0)}; }
  static std::vector<inst *> call_support() { return {ikr_CALL(__mul16sym, 0, 0), ikr_CALL2(__mul16sym, 0)}; }

  symbol_t *isr = nullptr;
  symbol_t *worker = nullptr;
};

// The pushes of some bytes (MOVFF s, PREINC1) and their pops in reverse.
lines pushes(std::vector<std::string> bytes) {
  // PREINC1 steps before it writes, so the byte FSR1 points at on entry, which the interrupted
  // code may be using, stays untouched. MOVFF changes no flags, which lets STATUS be saved this
  // way.
  lines out;
  for (const std::string &b : bytes) {
    out.push_back("movff " + b);
    out.push_back("word2 PREINC1");
  }
  return out;
}
lines pops(std::vector<std::string> bytes) {
  // POSTDEC1 reads the top byte and then steps down, so walking the list backwards gives every
  // byte back to its own register: pops({"STATUS", "BSR"}) restores BSR first.
  lines out;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    out.push_back("movff POSTDEC1");
    out.push_back("word2 " + *it);
  }
  return out;
}
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The copy loops of the section that the symbol `s` names.
// (Pseudo-branches show their line: 2 in the prologue, 9 in the epilogue.)
lines section_push(const std::string &s) {
  // FSR0 is compared with the address just past the section before a byte is copied, so an empty
  // section copies nothing. Branch offsets count list entries from the branch itself: BNZ at entry
  // 4 goes to the MOVFF at 8, BZ at 7 leaves to 11, and the branch at 10 returns to the first
  // MOVLW at 2. XORWF puts its result in W, so W must already be saved. The text does not show
  // that the two `+ 1` operands of MOVLW carry different relocations; a later test checks them.
  return {"lfsr 0, " + s,     "word2 " + s,          "movlw " + s + " + 1",   "xorwf FSR0L, 0, 0",
          "(   2): OC_BNZ 4", "movlw " + s + " + 1", "xorwf FSR0L + 1, 0, 0", "(   2): OC_BZ 4",
          "movff POSTINC0",   "word2 PREINC1",       "(   2): OC_BRANCH -8"};
}
lines section_pop(const std::string &s) {
  // Starts just past the section and copies downwards, stepping FSR0 back before each write, since
  // the stack yields the last byte first. The loop ends when FSR0 equals the section's start: BZ
  // at entry 7 goes to 12, past the loop, and the branch at 11 returns to the compare at 2. The
  // copy takes one more entry than in the prologue, the SUBFSR, hence 5 and -9 instead of 4 and
  // -8.
  return {"lfsr 0, " + s + " + 1", "word2 " + s + " + 1", "movlw " + s,
          "xorwf FSR0L, 0, 0",     "(   9): OC_BNZ 4",    "movlw high( " + s + " )",
          "xorwf FSR0L + 1, 0, 0", "(   9): OC_BZ 5",     "subfsr 0, 1",
          "movff POSTDEC1",        "word2 INDF0",         "(   9): OC_BRANCH -9"};
}

// The bytes that a code list pushes one by one through PREINC1 with MOVFF,
// in order (not those of the section copies).
std::vector<std::string> pushed(const lines &code) {
  // `movff FSR0L` followed by `word2 PREINC1` yields `FSR0L`. WREG, which goes by MOVWF, is not
  // found, and with a single-bank stack the extra push of `FSR2L + 1` would be, so the tests that
  // use this set a multi-bank stack.
  std::vector<std::string> bytes;
  for (size_t i = 0; i + 1 < code.size(); ++i)
    if (code[i].rfind("movff ", 0) == 0 && code[i] != "movff POSTINC0" && code[i + 1] == "word2 PREINC1")
      bytes.push_back(code[i].substr(6));
  return bytes;
}

// FSR2's high byte is pushed and then set to FSR1's, so that frame accesses through FSR2 fall in
// the bank of the stack. A multi-bank stack has no such step.
const lines kSingleBankIn = {"movff FSR2L + 1", "word2 PREINC1", "movff FSR1L + 1", "word2 FSR2L + 1"};
const lines kSingleBankOut = {"movff POSTDEC1", "word2 FSR2L + 1"};
// After the pushes FSR1 is on the last saved byte; accessing POSTINC1 moves it to the next free
// one, where callees expect it. Destination 1 writes the byte back to itself, so W is kept.
const lines kStep = {"movf POSTINC1, 1, 0"};
// Takes FSR1 back to the last saved byte, since the POSTDEC1 pops read before they step.
const lines kStepBack = {"movf POSTDEC1, 1, 0"};
const lines kReturnLabel = {"label:"};

TEST_F(InterruptTest, HighPriorityEmptyBodyWordForWord) {
  record(true);
  // Nothing is pushed for W, STATUS and BSR: RETFIE 1 brings them back from the shadow registers,
  // which hold them from the interrupt's entry.
  EXPECT_EQ(code_lines(wrap(body({})).code),
            kSingleBankIn + kStep + kReturnLabel + kStepBack + kSingleBankOut + (lines{"retfie 1"}));
  stack_multi_bank_flag = 1;
  record(true);
  EXPECT_EQ(code_lines(wrap(body({})).code), kStep + kReturnLabel + kStepBack + (lines{"retfie 1"}));
}

TEST_F(InterruptTest, LowPriorityEmptyBodySavesTheMinimalContextFirstAndRestoresItLast) {
  record(false);
  wrapped w = wrap(body({}));
  EXPECT_EQ(w.out, "");
  // The order keeps the flags: MOVFF and MOVWF leave STATUS alone on the way in, while on the way
  // out the MOVF that reloads W changes Z and N, so it must come before STATUS, which is restored
  // last.
  EXPECT_EQ(code_lines(w.code), pushes({"STATUS", "BSR"}) + (lines{"movwf PREINC1, 0"}) + kSingleBankIn + kStep +
                                    kReturnLabel + kStepBack + kSingleBankOut + (lines{"movf POSTDEC1, 0, 0"}) +
                                    pops({"STATUS", "BSR"}) + (lines{"retfie 0"}));
}

TEST_F(InterruptTest, NosaveOfTheMinimalContextLeavesItOutWithMessage3002) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(false);
  rec->nosave[NOSAVE_WREG] = rec->nosave[NOSAVE_STATUS] = 1;
  error_level = 3; // messages are shown from level 3
  wrapped w = wrap(body({}));
  // In the order STATUS, BSR, WREG, at the routine's declaration.
  EXPECT_EQ(w.out, std::string("/src/isr.c:7:Message [3002] nosave= location 'STATUS' is part of the "
                               "minimal automatic, but will not be saved\n") +
                       "/src/isr.c:7:Message [3002] nosave= location 'WREG' is part of the minimal "
                       "automatic, but will not be saved\n");
  EXPECT_EQ(code_lines(w.code),
            pushes({"BSR"}) + kStep + kReturnLabel + kStepBack + pops({"BSR"}) + (lines{"retfie 0"}));
  EXPECT_EQ(yyfilename, "test.c"); // the position is put back
  EXPECT_EQ(yylineno, 1);
  // At the default level the messages are only counted.
  error_level = 2;
  uint32_t counted = get_message_count();
  record(false)->nosave[NOSAVE_BSR] = 1;
  EXPECT_EQ(wrap(body({})).out, "");
  EXPECT_EQ(get_message_count(), counted + 1);
}

TEST_F(InterruptTest, ACallOfAnOrdinaryFunctionSavesWhatItsCalleesMayChange) {
  record(true);
  stk_analysis_flag = 1;
  wrapped w = wrap(body(call_worker()));
  // In the small model a call saves two bytes of TBLPTR and PCLATH without the upper latches.
  // `FSR2L + 1` is pushed here a second time, after it was set to FSR1's high byte, so the
  // interrupted value is the one that kSingleBankOut restores last.
  const std::vector<std::string> resources = {"FSR0L",     "FSR0L + 1",     "FSR2L",         "FSR2L + 1",
                                              "__RETVAL0", "__RETVAL0 + 1", "__RETVAL0 + 2", "__RETVAL0 + 3",
                                              "TBLPTR",    "TBLPTR + 1",    "TABLAT",        "PRODL",
                                              "PRODL + 1", "PCLATH"};
  // The section loops sit inside the pushes because they use FSR0: it is saved before the first
  // loop and restored after the second.
  EXPECT_EQ(code_lines(w.code), kSingleBankIn + pushes(resources) + section_push("..tmpdata") + kStep +
                                    (lines{"call worker, 0", "word2 worker"}) + kReturnLabel + kStepBack +
                                    section_pop("..tmpdata") + pops(resources) + kSingleBankOut +
                                    (lines{"retfie 1"}));
  EXPECT_EQ(w.out, "");
  // One byte of FSR2H, 14 of the resources, one for the section, one step.
  std::vector<int32_t> deltas;
  for (const stack_event &e : stack_events())
    deltas.push_back(e.delta);
  EXPECT_EQ(deltas, (std::vector<int32_t>{17, -17}));
}

TEST_F(InterruptTest, TheUpperLatchesAreSavedForCallsOnlyInTheLargeModel) {
  for (int32_t model : {MEMORY_MODEL_SMALL, MEMORY_MODEL_LARGE}) {
    SCOPED_TRACE(model);
    memory_model = model;
    stack_multi_bank_flag = 1;
    record(true);
    lines code = code_lines(wrap(body(call_worker()), 4).code);
    std::vector<std::string> bytes = {"FSR0L",         "FSR0L + 1",     "__RETVAL0", "__RETVAL0 + 1",
                                      "__RETVAL0 + 2", "__RETVAL0 + 3", "TBLPTR",    "TBLPTR + 1"};
    // The upper byte follows its pointer directly and is named through TBLPTRL, not TBLPTR, so a
    // text compare needs that spelling.
    if (model == MEMORY_MODEL_LARGE)
      bytes.push_back("TBLPTRL + 2");
    for (const char *b : {"TABLAT", "PRODL", "PRODL + 1", "PCLATH"})
      bytes.push_back(b);
    if (model == MEMORY_MODEL_LARGE)
      bytes.push_back("PCLATU");
    // With locals the frame code keeps FSR2, so it is not among the pushes.
    EXPECT_EQ(pushed(code), bytes);
    auto has = [&](const std::string &line) { return std::find(code.begin(), code.end(), line) != code.end(); };
    // As a destination these names occur just in the epilogue, so this checks the restore as well
    // as the push.
    EXPECT_EQ(has("word2 TBLPTRL + 2"), model == MEMORY_MODEL_LARGE);
    EXPECT_EQ(has("word2 PCLATU"), model == MEMORY_MODEL_LARGE);
  }
}

TEST_F(InterruptTest, TheResourcesGoInTheirOrderAndComeBackInReverse) {
  memory_model = MEMORY_MODEL_LARGE;
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  // Only own writes: no call, so no ".tmpdata" and no FSR0.
  wrapped w = wrap(body({ikr_CLRF(PCLATUsym, 0), ikr_CLRF(PCLATHsym, 0), ikr_MULLW(3), ikr_TBLRDPOSTINC(),
                         ikr_opWF(MOVF, RETVALsym, 2, 0), ikr_ADDFSR(2, 1)}));
  const std::vector<std::string> resources = {"FSR2L",         "FSR2L + 1",     "__RETVAL0", "__RETVAL0 + 1",
                                              "__RETVAL0 + 2", "__RETVAL0 + 3", "TBLPTR",    "TBLPTR + 1",
                                              "TBLPTRL + 2",   "TABLAT",        "PRODL",     "PRODL + 1",
                                              "PCLATH",        "PCLATU"};
  lines body_lines = {"clrf PCLATU, 0",           "clrf PCLATH, 0", "mullw 3", "tblrdpostinc",
                      "movf __RETVAL0 + 2, 0, 1", "addfsr 2, 1",    "label:"};
  lines expected = pushes(resources) + kStep + body_lines + kStepBack + pops(resources) + (lines{"retfie 1"});
  EXPECT_EQ(code_lines(w.code), expected);
  EXPECT_EQ(rec->save_list, nullptr);
}

TEST_F(InterruptTest, SupportRoutinesChangeOnlyTheProductAndThePointers) {
  stack_multi_bank_flag = 1;
  record(true);
  // Compared with a call of an ordinary function there is no __RETVAL0, table register, PCLATH or
  // temporaries section to save.
  const std::vector<std::string> saved = {"FSR0L", "FSR0L + 1", "FSR2L", "FSR2L + 1", "PRODL", "PRODL + 1"};
  EXPECT_EQ(code_lines(wrap(body(call_support())).code),
            pushes(saved) + kStep + (lines{"call __mul16, 0", "word2 __mul16"}) + kReturnLabel + kStepBack +
                pops(saved) + (lines{"retfie 1"}));
}

TEST_F(InterruptTest, NosaveOfAChangedResourceWarns2075AndLeavesItOut) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  rec->nosave[NOSAVE_PROD] = 1;
  // A position away from the routine shows both that the warning uses the declaration's place and
  // that the current one is put back.
  pos_set_file("other.c");
  pos_set_line(40);
  wrapped w = wrap(body({ikr_MULWF(worker, 0)}));
  EXPECT_EQ(w.out, "/src/isr.c:7:Warning [2075] location PROD specified in the interrupt nosave list "
                   "is changed by the interrupt, but will not be saved\n");
  EXPECT_EQ(code_lines(w.code), kStep + (lines{"mulwf worker, 0", "label:"}) + kStepBack + (lines{"retfie 1"}));
  EXPECT_EQ(yyfilename, "other.c");
  EXPECT_EQ(yylineno, 40);
}

TEST_F(InterruptTest, Warning2075NamesEachResourceInScanOrder) {
  memory_model = MEMORY_MODEL_LARGE;
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  for (int flag : {NOSAVE_FSR0, NOSAVE_MATH_DATA, NOSAVE_TBLPTR, NOSAVE_TBLPTRU, NOSAVE_TABLAT, NOSAVE_PROD,
                   NOSAVE_PCLATH, NOSAVE_PCLATU})
    rec->nosave[flag] = 1;
  // The body changes the resources from PCLATU back to FSR0, so the order of the warnings is that
  // of the scans. TBLRDPREINC accounts for both TBLPTR and TABLAT, and TBLPTRU needs the SETF of
  // its own.
  wrapped w = wrap(
      body({ikr_CLRF(PCLATUsym, 0), ikr_CLRF(PCLATHsym, 0), ikr_MULLW(3), ikr_TBLRDPREINC(),
            ikr_SETF(TBLPTRUsym, 0), ikr_CLRF(RETVALsym, 3), ikr_LFSR(worker, 0, 0), ikr_LFSR2(worker, 0)}));
  std::string expected;
  for (const char *name :
       {"FSR0", "__RETVAL0 (MATH_DATA)", "TBLPTR", "TBLPTRU", "TABLAT", "PROD", "PCLATH", "PCLATU"})
    expected += std::string("/src/isr.c:7:Warning [2075] location ") + name +
                " specified in the interrupt nosave list is changed by the interrupt, but will "
                "not be saved\n";
  EXPECT_EQ(w.out, expected);
  // Nothing is saved.
  EXPECT_EQ(code_lines(w.code).front(), kStep.front());
}

TEST_F(InterruptTest, ACallUnderNosaveGivesNoWarning) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  rec->nosave[NOSAVE_PROD] = rec->nosave[NOSAVE_TMPDATA] = rec->nosave[NOSAVE_FSR0] = 1;
  rec->nosave[NOSAVE_MATH_DATA] = rec->nosave[NOSAVE_TBLPTR] = rec->nosave[NOSAVE_TABLAT] = 1;
  rec->nosave[NOSAVE_PCLATH] = 1;
  // A scanner gives 2 for a resource that just a call may change, and the warning goes with 1, a
  // change the routine makes itself. FSR2 has no flag set here and is therefore still saved.
  wrapped w = wrap(body(call_worker()));
  EXPECT_EQ(w.out, "");
  EXPECT_EQ(code_lines(w.code), pushes({"FSR2L", "FSR2L + 1"}) + kStep +
                                    (lines{"call worker, 0", "word2 worker", "label:"}) + kStepBack +
                                    pops({"FSR2L", "FSR2L + 1"}) + (lines{"retfie 1"}));
  EXPECT_EQ(rec->save_list, nullptr);
}

// The section copy loops walk FSR0: with a section in the save list FSR0
// is saved despite nosave=, without warning 2075; without one nosave= holds.
TEST_F(InterruptTest, NosaveOfFsr0YieldsToTheSectionLoops) {
  stack_multi_bank_flag = 1;
  symbol_t *buf = make_variable(".buf", FAR_RANGE);
  struct fsr0_case {
    bool named_section, tmpdata;
    bool saved;
  };
  for (const fsr0_case &c :
       {fsr0_case{true, false, true}, fsr0_case{false, true, true}, fsr0_case{false, false, false}}) {
    SCOPED_TRACE(std::string(c.named_section ? "named section" : "") + (c.tmpdata ? "tmpdata" : ""));
    interrupt_record_t *rec = record(true);
    rec->nosave[NOSAVE_FSR0] = 1;
    if (c.named_section) {
      save_item(rec, SAVE_ENTRY_SECTION, buf, 0);
      rec->section_save = 1;
    }
    // This flag makes the generator add the temporaries section to the list itself, so FSR0 is
    // needed although the test sets no `section_save`.
    rec->save[SAVE_TMPDATA] = c.tmpdata ? 1 : 0;
    wrapped w = wrap(body({ikr_LFSR(worker, 0, 0), ikr_LFSR2(worker, 0)}));
    lines code = code_lines(w.code);
    std::vector<std::string> bytes = pushed(code);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), "FSR0L"), c.saved ? 1 : 0);
    EXPECT_EQ(std::count(code.begin(), code.end(), "word2 FSR0L"), c.saved ? 1 : 0);
    // Saving and warning exclude each other: a resource that is saved after all must not be
    // reported as lost.
    EXPECT_EQ(w.out.find("[2075] location FSR0") != std::string::npos, !c.saved) << w.out;
  }
}

TEST_F(InterruptTest, SaveFlagsSaveEvenWhatTheBodyLeavesAlone) {
  struct flag_case {
    int save;
    std::vector<std::string> bytes;
  };
  const std::vector<flag_case> cases = {
      {SAVE_FSR0, {"FSR0L", "FSR0L + 1"}},
      {SAVE_FSR2, {"FSR2L", "FSR2L + 1"}},
      {SAVE_PROD, {"PRODL", "PRODL + 1"}},
      {SAVE_TBLPTR, {"TBLPTR", "TBLPTR + 1"}},
      {SAVE_TBLPTRU, {"TBLPTRL + 2"}},
      {SAVE_TABLAT, {"TABLAT"}},
      {SAVE_MATH_DATA, {"__RETVAL0", "__RETVAL0 + 1", "__RETVAL0 + 2", "__RETVAL0 + 3"}},
      {SAVE_PCLATH, {"PCLATH"}},
      {SAVE_PCLATU, {"PCLATU"}},
  };
  stack_multi_bank_flag = 1;
  for (const flag_case &c : cases) {
    SCOPED_TRACE(c.bytes[0]);
    // A new record per case, or the flags of earlier cases would add their bytes.
    interrupt_record_t *rec = record(true);
    rec->save[c.save] = 1;
    // With locals, so that FSR2 too is saved only by its flag.
    lines code = code_lines(wrap(body({}), 1).code);
    // The step right after the expected pushes shows that no other resource was saved. In the
    // small model SAVE_TBLPTR covers two bytes, and the third has a flag of its own.
    lines expected = pushes(c.bytes) + kStep;
    ASSERT_GE(code.size(), expected.size());
    EXPECT_EQ(lines(code.begin(), code.begin() + static_cast<long>(expected.size())), expected);
    lines tail = pops(c.bytes) + (lines{"retfie 1"});
    EXPECT_EQ(lines(code.end() - static_cast<long>(tail.size()), code.end()), tail);
  }
}

TEST_F(InterruptTest, SavedTemporariesGoThroughANewTmpdataSymbolAndFsr0) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *first = record(true);
  first->save[SAVE_TMPDATA] = 1;
  // Neither the body nor a flag asks for FSR0; it is pushed because the section loops walk it.
  EXPECT_EQ(code_lines(wrap(body({})).code), pushes({"FSR0L", "FSR0L + 1"}) + section_push("..tmpdata") + kStep +
                                                 kReturnLabel + kStepBack + section_pop("..tmpdata") +
                                                 pops({"FSR0L", "FSR0L + 1"}) + (lines{"retfie 1"}));
  ASSERT_NE(first->save_list, nullptr);
  symbol_t *tmpdata = first->save_list->sym;
  EXPECT_EQ(first->save_list->kind, SAVE_ENTRY_SECTION);
  EXPECT_STREQ(tmpdata->name, "..tmpdata");
  EXPECT_EQ(tmpdata->linkage, EXTERNAL_LINKAGE);
  EXPECT_EQ(tmpdata->data.var.sclass, EXTERN_SCLASS);
  EXPECT_EQ(tmpdata->data.var.type->location, RAM_LOC);
  EXPECT_EQ(tmpdata->data.var.type->range, FAR_RANGE);
  // A second routine makes its own symbol, in front of its own list.
  interrupt_record_t *second = record(false);
  symbol_t *x = make_variable("x", FAR_RANGE);
  // The list already holds `x` when the call adds the temporaries, so `next` of the new entry and
  // `prev` of the old one must both be set.
  save_item(second, SAVE_ENTRY_SYMBOL, x, 1);
  EXPECT_EQ(wrap(body(call_worker())).out, ""); // declaring the name again is no error
  ASSERT_NE(second->save_list, nullptr);
  EXPECT_NE(second->save_list->sym, tmpdata);
  EXPECT_STREQ(second->save_list->sym->name, "..tmpdata");
  ASSERT_NE(second->save_list->next, nullptr);
  EXPECT_EQ(second->save_list->next->sym, x);
  EXPECT_EQ(second->save_list->next->prev, second->save_list);
}

TEST_F(InterruptTest, SaveListItemsInPragmaOrderAndBackInReverse) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  symbol_t *counter = make_variable("counter", FAR_RANGE);
  symbol_t *flag = make_variable("flag", NEAR_RANGE);
  symbol_t *buf = make_variable(".buf", FAR_RANGE);
  // The section stands between two variables so that its loops have pushes on both sides; a
  // grouping by kind would show in the order.
  save_item(rec, SAVE_ENTRY_SYMBOL, counter, 2);
  save_item(rec, SAVE_ENTRY_SECTION, buf, 0);
  save_item(rec, SAVE_ENTRY_SYMBOL, flag, 1);
  rec->section_save = 1;
  stk_analysis_flag = 1;
  wrapped w = wrap(body({}));
  // A named section makes FSR0 the copy pointer, so FSR0 is saved first.
  EXPECT_EQ(code_lines(w.code), pushes({"FSR0L", "FSR0L + 1", "counter", "counter + 1"}) + section_push(".buf") +
                                    pushes({"flag"}) + kStep + kReturnLabel + kStepBack + pops({"flag"}) +
                                    section_pop(".buf") + pops({"FSR0L", "FSR0L + 1", "counter", "counter + 1"}) +
                                    (lines{"retfie 1"}));
  // Section sizes are known only when linked: the section counts one byte.
  std::vector<int32_t> deltas;
  for (const stack_event &e : stack_events())
    deltas.push_back(e.delta);
  // Two bytes of FSR0, two of `counter`, one for the section, one of `flag` and one step make 7.
  EXPECT_EQ(deltas, (std::vector<int32_t>{7, -7}));
}

TEST_F(InterruptTest, TheSectionLoopsUseTheSectionsEndAndStartRelocations) {
  stack_multi_bank_flag = 1;
  interrupt_record_t *rec = record(true);
  symbol_t *buf = make_variable(".buf", FAR_RANGE);
  save_item(rec, SAVE_ENTRY_SECTION, buf, 0);
  ocode *code = wrap(body({})).code;
  std::vector<int16_t> relocations;
  // The printed text does not tell these relocations apart, so they are read from the
  // instructions. Four MOVLWs are expected: the two compares with the section's end in the
  // prologue, then the two with its start in the epilogue. The body is empty, so no other MOVLW
  // gets in.
  for (const ocode *oc = code; oc; oc = oc->next)
    if (oc->type == OC_INST && oc->data.inst.ins->opcode == MOVLW)
      relocations.push_back(oc->data.inst.ins->operand[0].reloct);
  EXPECT_EQ(relocations, (std::vector<int16_t>{RELOCT_SCNEND_LOW, RELOCT_SCNEND_HIGH, RELOCT_LOW, RELOCT_HIGH}));
}

TEST_F(InterruptTest, LocalsGetTheRoutinesOwnFrameInsideTheContext) {
  interrupt_record_t *rec = record(true);
  // With locals FSR2 is neither scanned nor saved unless save=FSR2 names it.
  lines code = code_lines(wrap(body({ikr_ADDFSR(2, 4)}), 3).code);
  // With FSR1 at 0x310 the old FSR2L goes to 0x310, FSR2 ends there and the three locals take
  // 0x311 to 0x313, leaving FSR1 at 0x314. The way out subtracts 4, the locals and the saved byte,
  // and finds the old FSR2L under INDF1 again.
  lines frame_in = {"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 1", "addfsr 1, 3"};
  lines frame_out = {"subfsr 1, 4", "movff INDF1", "word2 FSR2L"};
  EXPECT_EQ(code, kSingleBankIn + kStep + frame_in + (lines{"addfsr 2, 4", "label:"}) + frame_out + kStepBack +
                      kSingleBankOut + (lines{"retfie 1"}));
  rec = record(true);
  rec->save[SAVE_FSR2] = 1;
  code = code_lines(wrap(body({}), 3).code);
  EXPECT_EQ(lines(code.begin(), code.begin() + 8), kSingleBankIn + pushes({"FSR2L", "FSR2L + 1"}));
  // Without locals a change of FSR2 is saved.
  record(true);
  code = code_lines(wrap(body({ikr_ADDFSR(2, 4)}), 0).code);
  EXPECT_EQ(lines(code.begin(), code.begin() + 8), kSingleBankIn + pushes({"FSR2L", "FSR2L + 1"}));
}

// ---- The scanners

using scanner = int32_t (*)(const ocode *);

// A list of the instructions (a WORD2 follows its two-word instruction).
ocode *list_of(std::vector<inst *> insts) {
  ocode *list = nullptr;
  for (inst *ins : insts)
    list = objAppend(list, objInst(ins, 1, "t.c"));
  return list;
}

// An instruction with literal operands only, as in-line assembly makes it
// from literal file and program addresses.
inst *literal_inst(InstType op, std::vector<int32_t> values) {
  inst *ins = inst_create();
  ins->opcode = op;
  // Marks the instruction as in-line assembly, where an address may be a plain number with no
  // symbol to compare.
  ins->is_inline = 1;
  for (size_t i = 0; i < values.size(); ++i) {
    ins->operand[i].type = LITERAL_OP;
    ins->operand[i].data.literal = values[i];
  }
  return ins;
}

TEST_F(InterruptTest, ScannersTellChangesFromCallsAndFromNothing) {
  symbol_t *x = make_variable("x", FAR_RANGE);
  struct scan_case {
    const char *what;
    std::vector<inst *> code;
    scanner scan;
    int32_t expected;
  };
  // Registers are matched by symbol plus offset: `FSR0L + 1` is FSR0H, and `TBLPTR + 2` and
  // `TBLPTRH + 1` are both the upper byte, which belongs to the TBLPTRU scanner, so the first
  // gives 0 from the TBLPTR one. TBLRD changes TABLAT but not the pointer, while TBLWTPOSTINC
  // leaves TABLAT alone. Where a call and an own change occur together the answer is 1, so that a
  // nosave= of that register can still be warned about.
  const std::vector<scan_case> cases = {
      // Destination operations write only with destination bit 1.
      {"movf FSR0L,W", {ikr_opWF(MOVF, FSR0Lsym, 0, 0)}, s_does_change_FSR0, 0},
      {"incf FSR0L,F", {ikr_opWF(INCF, FSR0Lsym, 0, 1)}, s_does_change_FSR0, 1},
      {"incf FSR0L+1,F", {ikr_opWF(INCF, FSR0Lsym, 1, 1)}, s_does_change_FSR0, 1},
      {"incf FSR0H,F", {ikr_opWF(INCF, FSR0Hsym, 0, 1)}, s_does_change_FSR0, 1},
      // The pointer steps count on any access, reads included.
      {"movf POSTINC0,W", {ikr_opWF(MOVF, POSTINC0sym, 0, 0)}, s_does_change_FSR0, 1},
      {"tstfsz POSTDEC0", {ikr_TSTFSZ(POSTDEC0sym, 0)}, s_does_change_FSR0, 1},
      {"movff PREINC0,x", {ikr_MOVFF(PREINC0sym, 0), ikr_MOVFF2(PREINC0sym, 0, x, 0)}, s_does_change_FSR0, 1},
      {"movf INDF0,W", {ikr_opWF(MOVF, INDF0sym, 0, 0)}, s_does_change_FSR0, 0},
      {"movff x,FSR0L", {ikr_MOVFF(x, 0), ikr_MOVFF2(x, 0, FSR0Lsym, 0)}, s_does_change_FSR0, 1},
      {"movff FSR0L,x", {ikr_MOVFF(FSR0Lsym, 0), ikr_MOVFF2(FSR0Lsym, 0, x, 0)}, s_does_change_FSR0, 0},
      {"movsf [2],FSR0L", {ikr_MOVSF(2), ikr_MOVSF2(2, FSR0Lsym, 0)}, s_does_change_FSR0, 1},
      // MOVSS moves between frame bytes: its second word is no file address.
      {"movss [2],[0xFE9]", {ikr_MOVSS(2), literal_inst(WORD2, {0xFE9})}, s_does_change_FSR0, 0},
      {"lfsr 0", {ikr_LFSR(x, 0, 0), ikr_LFSR2(x, 0)}, s_does_change_FSR0, 1},
      {"lfsr 2", {ikr_LFSR(x, 0, 2), ikr_LFSR2(x, 0)}, s_does_change_FSR0, 0},
      {"subfsr 0", {ikr_SUBFSR(0, 1)}, s_does_change_FSR0, 1},
      {"call worker", call_worker(), s_does_change_FSR0, 2},
      {"call __mul16", call_support(), s_does_change_FSR0, 2},
      {"callw", {ikr_CALLW()}, s_does_change_FSR0, 2},
      // A later change replaces a call's 2.
      {"call, then incf FSR0L", {ikr_CALLW(), ikr_opWF(INCF, FSR0Lsym, 0, 1)}, s_does_change_FSR0, 1},
      {"addfsr 2", {ikr_ADDFSR(2, 1)}, s_does_change_FSR2, 1},
      {"pushl", {ikr_PUSHL(4)}, s_does_change_FSR2, 1},
      {"subulnk", {ikr_SUBULNK(2)}, s_does_change_FSR2, 1},
      {"clrf POSTINC2", {ikr_CLRF(POSTINC2sym, 0)}, s_does_change_FSR2, 1},
      {"call __mul16", call_support(), s_does_change_FSR2, 1},
      {"addfsr 0", {ikr_ADDFSR(0, 1)}, s_does_change_FSR2, 0},
      // __RETVAL0 counts on reads by destination operations, not on tests.
      {"movf __RETVAL0,W", {ikr_opWF(MOVF, RETVALsym, 0, 0)}, s_does_change_MATH_DATA, 1},
      {"movf __RETVAL0+3,W", {ikr_opWF(MOVF, RETVALsym, 3, 0)}, s_does_change_MATH_DATA, 1},
      {"movf __RETVAL0+4,W", {ikr_opWF(MOVF, RETVALsym, 4, 0)}, s_does_change_MATH_DATA, 0},
      {"tstfsz __RETVAL0", {ikr_TSTFSZ(RETVALsym, 0)}, s_does_change_MATH_DATA, 0},
      {"call __mul16", call_support(), s_does_change_MATH_DATA, 0},
      {"call worker", call_worker(), s_does_change_MATH_DATA, 2},
      {"mulwf x", {ikr_MULWF(x, 0)}, s_does_change_PROD, 1},
      {"mullw", {ikr_MULLW(5)}, s_does_change_PROD, 1},
      {"movwf PRODH", {ikr_MOVWF(PRODHsym, 0)}, s_does_change_PROD, 1},
      {"movwf PRODL+1", {ikr_MOVWF(PRODLsym, 1)}, s_does_change_PROD, 1},
      {"movf PRODL,W", {ikr_opWF(MOVF, PRODLsym, 0, 0)}, s_does_change_PROD, 0},
      {"call __mul16", call_support(), s_does_change_PROD, 2},
      {"tblrd*+", {ikr_TBLRDPOSTINC()}, s_does_change_TBLPTR, 1},
      {"tblrd*", {ikr_TBLRD()}, s_does_change_TBLPTR, 0},
      {"movwf TBLPTRH", {ikr_MOVWF(TBLPTRHsym, 0)}, s_does_change_TBLPTR, 1},
      {"movwf TBLPTR+2", {ikr_MOVWF(TBLPTRsym, 2)}, s_does_change_TBLPTR, 0},
      {"movwf TBLPTR+2", {ikr_MOVWF(TBLPTRsym, 2)}, s_does_change_TBLPTRU, 1},
      {"movwf TBLPTRH+1", {ikr_MOVWF(TBLPTRHsym, 1)}, s_does_change_TBLPTRU, 1},
      {"tblrd*+", {ikr_TBLRDPOSTINC()}, s_does_change_TBLPTRU, 0},
      {"call __mul16", call_support(), s_does_change_TBLPTR, 0},
      {"call worker", call_worker(), s_does_change_TBLPTRU, 2},
      {"tblrd*", {ikr_TBLRD()}, s_does_change_TABLAT, 1},
      {"tblwt*+", {ikr_TBLWTPOSTINC()}, s_does_change_TABLAT, 0},
      {"movwf PCLATH", {ikr_MOVWF(PCLATHsym, 0)}, s_does_change_PCLAT, 1},
      {"movwf PCLATH+1", {ikr_MOVWF(PCLATHsym, 1)}, s_does_change_PCLAT, 0},
      {"movwf PCLATH+1", {ikr_MOVWF(PCLATHsym, 1)}, s_does_change_PCLATU, 1},
      {"bsf PCLATU", {ikr_BSF(PCLATUsym, 0, 1)}, s_does_change_PCLATU, 1},
      {"callw", {ikr_CALLW()}, s_does_change_PCLATU, 2},
      {"call worker", call_worker(), s_does_make_function_call, 1},
      {"callw", {ikr_CALLW()}, s_does_make_function_call, 1},
      {"call __mul16", call_support(), s_does_make_function_call, 0},
      // A call of a literal address (in-line assembly) is a call of unknown code.
      {"call 0x200", {literal_inst(CALL, {0x100, 0}), literal_inst(WORD2, {0})}, s_does_make_function_call, 1},
  };
  for (const scan_case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.scan(list_of(c.code)), c.expected);
  }
}

TEST_F(InterruptTest, LiteralFileAddressesCountOnlyForThePointers) {
  struct literal_case {
    InstType op;
    int32_t address, d;
    scanner scan;
    int32_t expected;
  };
  // INCF on 0xFE9 gives 1 with destination bit 1 and 0 with bit 0. At 0xFEE, 0xFEC and 0xFDE a
  // MOVF into W already counts, the way a pointer step does. The PROD scanner is expected to give
  // 0 even for an INCF that writes 0xFF3.
  const std::vector<literal_case> cases = {
      {INCF, 0xFE9, 1, s_does_change_FSR0, 1}, {INCF, 0xFE9, 0, s_does_change_FSR0, 0},
      {INCF, 0xFEA, 1, s_does_change_FSR0, 1}, {MOVF, 0xFEE, 0, s_does_change_FSR0, 1},
      {MOVF, 0xFEC, 0, s_does_change_FSR0, 1}, {MOVF, 0xFEB, 1, s_does_change_FSR0, 0},
      {INCF, 0xFD9, 1, s_does_change_FSR2, 1}, {MOVF, 0xFDE, 0, s_does_change_FSR2, 1},
      {INCF, 0xFE9, 1, s_does_change_FSR2, 0}, {INCF, 0xFF3, 1, s_does_change_PROD, 0},
  };
  for (const literal_case &c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(c.scan(list_of({literal_inst(c.op, {c.address, c.d})})), c.expected);
  }
  // A MOVFF from a pointer step, in in-line assembly's literal form.
  EXPECT_EQ(s_does_change_FSR0(list_of({literal_inst(MOVFF, {0xFEE, 0x080}), literal_inst(WORD2, {0x080})})), 1);
}

TEST_F(InterruptTest, ScansStopAtAFunctionBegin) {
  ocode *list = list_of({ikr_NOP()});
  list = objAppend(list, objBeginFunct(worker, 1, "t.c"));
  list = objAppend(list, list_of({ikr_MULLW(2)}));
  // The MULLW behind the function begin belongs to the next function, so the scan from the head
  // must not see it.
  EXPECT_EQ(s_does_change_PROD(list), 0);
  // Two entries on, past the begin, the same list gives the change, which shows that the begin is
  // what stopped the first scan.
  EXPECT_EQ(s_does_change_PROD(list->next->next), 1);
}

TEST_F(InterruptTest, BrokenBodiesEndInTheInternalErrorExit) {
  // EXPECT_DEATH runs each statement in a child process, so the error exit leaves this test and
  // the globals intact.
  EXPECT_DEATH(s_does_change_PROD(nullptr), "Internal compiler error");
  // INCF needs a literal as its destination operand; with a symbol there the scanner cannot tell
  // whether the file register is written.
  inst *bad = ikr_opWF(INCF, PRODLsym, 0, 1);
  bad->operand[1].type = SYMBOL_OP;
  bad->operand[1].data.symbol.sym = worker;
  EXPECT_DEATH(s_does_change_PROD(list_of({bad})), "Internal compiler error");
  // MOVFF keeps its destination in the second word, so a missing or different next entry leaves
  // the scan without one.
  EXPECT_DEATH(s_does_change_PROD(list_of({ikr_MOVFF(worker, 0)})), "Internal compiler error");
  EXPECT_DEATH(s_does_change_PROD(list_of({ikr_MOVFF(worker, 0), ikr_NOP()})), "Internal compiler error");
  interrupt_record_t *rec = record(true);
  // Kind 7 is neither a symbol nor a section entry, so the generator has no way to save it.
  save_item(rec, 7, worker, 1);
  EXPECT_DEATH(wrap(body({})), "Internal compiler error");
  EXPECT_DEATH(okrProcessFunction(body({}), 0, 0, nullptr, 1, "t.c", 2, "t.c"), "Internal compiler error");
}

TEST_F(InterruptTest, SupportRoutinesAreKnownByTheirRecords) {
  const symbol_t *const routines[] = {__div08usym,    __div08ssym,    __mod08usym,    __mod08ssym,
                                      __div16usym,    __div16ssym,    __mod16usym,    __mod16ssym,
                                      __div24usym,    __div24ssym,    __mod24usym,    __mod24ssym,
                                      __div32usym,    __div32ssym,    __mod32usym,    __mod32ssym,
                                      __mul16sym,     __mul24sym,     __mul32sym,     __addFPsym,
                                      __subFPsym,     __mulFPsym,     __divFPsym,     __castFP32sym,
                                      __castFP24sym,  __castFP16sym,  __castFP08sym,  __cast32sFPsym,
                                      __cast24sFPsym, __cast16sFPsym, __cast08sFPsym, __cast32uFPsym,
                                      __cast24uFPsym, __cast16uFPsym, __cast08uFPsym, __ltFPsym,
                                      __gtFPsym,      __eqFPsym,      pow2x16sym};
  // Fixes the size of the table, so a row that is dropped or added by mistake shows up.
  EXPECT_EQ(sizeof routines / sizeof routines[0], 39u);
  for (const symbol_t *r : routines)
    EXPECT_EQ(s_is_math_symbol(r), 1) << r->name;
  // A symbol of the same name is not the routine; nor are the data symbols.
  EXPECT_EQ(s_is_math_symbol(make_variable("__mul16", NEAR_RANGE)), 0);
  EXPECT_EQ(s_is_math_symbol(RETVALsym), 0);
  EXPECT_EQ(s_is_math_symbol(nullptr), 0);
}

} // namespace
