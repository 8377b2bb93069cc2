// The traditional build's frames, stack reservations and releases, the
// indirect call, pushes and pops, stack blocks, MOVLW and its symbols.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "common/list.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/initializer.h"
#include "symbols/type.h"
#include "target/target.h"
#include "translate/llbuild.h"

namespace {

using lines = std::vector<std::string>;

// Most tests build one piece of code and compare its printed lines. In the frame helpers the first
// argument counts bytes of locals, the second bytes of parameters and the fourth selects the
// multi-bank form; for a release the third is the width of the result.
class TraditionalFrameTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    // Leaves the main set of temporaries open, since releases that park W take a byte from it.
    // Only the sections test closes it again.
    tmp_enter_main();
  }
};

// The old FSR2L goes on the stack first, then FSR2L takes the stepped FSR1L, so the frame base is
// the byte just above the saved pointer. A MOVFF prints as two lines, one for each of its words.
const lines kSaveFrame = {"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L"};
// Reading POSTDEC1 steps FSR1 down onto the saved byte, which INDF1 then reads. With destination 1
// the MOVF writes back to the file register, so W survives the restore.
const lines kRestoreFrame = {"movf POSTDEC1, 1, 0", "movff INDF1", "word2 FSR2L"};

// The lines of a then b.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(TraditionalFrameTest, NoLocalsNoParametersGetNoFrame) {
  EXPECT_EQ(s_allocate_frame(0, 0, 1, 0, 0, ""), nullptr);
  EXPECT_EQ(s_deallocate_frame(0, 0, 1, 0, 0, ""), nullptr);
  EXPECT_EQ(s_allocate_frame(0, 0, 1, 1, 0, ""), nullptr);
  ocode *code = s_process_non_interrupt(0, 0, 0, 0, objInst(ikr_NOP(), 0, ""), 0, "", 0, "");
  EXPECT_EQ(code_lines(code), (lines{"nop", "return 0"}));
}

// The parameter size 3 appears nowhere in the code: it only makes the frame necessary. The release
// of a char result parks nothing, because restoring FSR2 leaves W alone.
TEST_F(TraditionalFrameTest, ParametersOnlySaveFsr2WithoutMovingFsr1) {
  EXPECT_EQ(code_lines(s_allocate_frame(0, 3, 0, 0, 0, "")), kSaveFrame);
  EXPECT_EQ(code_lines(s_deallocate_frame(0, 3, 1, 0, 0, "")), kRestoreFrame);
}

// One local costs a single step; from two on, an addition through W is used. The release of two
// also has a borrow path, although this is the single-bank form.
TEST_F(TraditionalFrameTest, SingleBankLocals) {
  EXPECT_EQ(code_lines(s_allocate_frame(1, 0, 0, 0, 0, "")), (kSaveFrame + lines{"movf POSTINC1, 1, 0"}));
  EXPECT_EQ(code_lines(s_deallocate_frame(1, 0, 1, 0, 0, "")), (lines{"movf POSTDEC1, 1, 0"} + kRestoreFrame));
  EXPECT_EQ(code_lines(s_allocate_frame(2, 0, 0, 0, 0, "")),
            (kSaveFrame + lines{"movlw 2", "addwf FSR1L, 1, 0"}));
  // An int result in PROD needs no care; a char result in W is parked.
  const lines release = {"movlw 2",      "subwf FSR1, 0, 0",    "(   0): OC_BC 3",
                         "clrf FSR1, 0", "movf POSTDEC1, 1, 0", "movwf FSR1, 0"};
  EXPECT_EQ(code_lines(s_deallocate_frame(2, 0, 2, 0, 0, "")), release + kRestoreFrame);
  symbol_t *tmp = tmp_get_sym();
  std::string name = tmp->name;
  // The release before this one took no temporary, so W is parked in the first byte, printed
  // without an offset. W is reloaded before FSR2 is restored, which is fine as the restore does
  // not touch W.
  EXPECT_EQ(code_lines(s_deallocate_frame(2, 0, 1, 0, 0, "")),
            (lines{"movwf " + name + ", 0"} + release + lines{"movf " + name + ", 0, 0"} + kRestoreFrame));
}

TEST_F(TraditionalFrameTest, MultiBankLocals) {
  const lines save = {"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1",
                      "movff FSR1L", "word2 FSR2L",    "movff FSR1L + 1", "word2 FSR2L + 1"};
  EXPECT_EQ(code_lines(s_allocate_frame(5, 0, 0, 1, 0, "")), save + lines(5, "movf POSTINC1, 1, 0"));
  // Six locals no longer step one by one. From 0x2FE, W becomes 0x04 with carry; SETF makes FSR1
  // 0x2FF, the POSTINC1 read carries it into 0x300, and writing W gives 0x304. Without a carry the
  // branch, counted from itself, lands on the last MOVWF.
  EXPECT_EQ(code_lines(s_allocate_frame(6, 0, 0, 1, 0, "")),
            (save + lines{"movlw 6", "addwf FSR1L, 0, 0", "(   0): OC_BNC 3", "setf FSR1L, 0",
                          "movf POSTINC1, 1, 0", "movwf FSR1L, 0"}));
  // The saved pointer has its low byte below its high byte, so the restore meets the high byte
  // first. FSR1 ends on the low byte's place, where it stood before the save.
  const lines restore = {"movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 FSR2L + 1", "movff INDF1",
                         "word2 FSR2L"};
  EXPECT_EQ(code_lines(s_deallocate_frame(3, 0, 0, 1, 0, "")), lines(3, "movf POSTDEC1, 1, 0") + restore);
  // Four locals are already subtracted. From 0x301, W becomes 0xFD with a borrow; CLRF makes FSR1
  // 0x300, the POSTDEC1 read moves it to 0x2FF, and writing W gives 0x2FD.
  EXPECT_EQ(code_lines(s_deallocate_frame(4, 0, 2, 1, 0, "")),
            (lines{"movlw 4", "subwf FSR1, 0, 0", "(   0): OC_BC 3", "clrf FSR1, 0", "movf POSTDEC1, 1, 0",
                   "movwf FSR1, 0"} +
             restore));
}

TEST_F(TraditionalFrameTest, ArgumentFramesAndReservations) {
  EXPECT_EQ(call_pop_argframe(0, 0, ""), nullptr);
  EXPECT_EQ(code_lines(call_pop_argframe(4, 0, "")), lines(4, "movf POSTDEC1, 1, 0"));
  std::string tmp = tmp_get_sym()->name;
  // The subtraction needs W, and this function is not told the width of a result, so it saves W
  // around it. Four single steps need no such care.
  EXPECT_EQ(code_lines(call_pop_argframe(5, 0, "")),
            (lines{"movwf " + tmp + ", 0", "movlw 5", "subwf FSR1L, 1, 0", "movf " + tmp + ", 0, 0"}));
  EXPECT_EQ(okrStackAlloc(0, 0, ""), nullptr);
  EXPECT_EQ(code_lines(okrStackAlloc(2, 0, "")), lines(2, "movf POSTINC1, 1, 0"));
  EXPECT_EQ(code_lines(okrStackAlloc(3, 0, "")), (lines{"movlw 3", "addwf FSR1L, 1, 0"}));
  // These two functions take no bank argument; the global flag selects the carry-aware form.
  stack_multi_bank_flag = 1;
  EXPECT_EQ(code_lines(okrStackAlloc(3, 0, "")), lines(3, "movf POSTINC1, 1, 0"));
  EXPECT_EQ(code_lines(okrStackAlloc(5, 0, "")),
            (lines{"movlw 5", "addwf FSR1L, 0, 0", "(   0): OC_BNC 3", "setf FSR1L, 0", "movf POSTINC1, 1, 0",
                   "movwf FSR1L, 0"}));
  // Each release parks W in a fresh byte.
  tmp += " + 1";
  EXPECT_EQ(code_lines(call_pop_argframe(5, 0, "")),
            (lines{"movwf " + tmp + ", 0", "movlw 5", "subwf FSR1L, 0, 0", "(   0): OC_BC 3", "clrf FSR1L, 0",
                   "movf POSTDEC1, 1, 0", "movwf FSR1L, 0", "movf " + tmp + ", 0, 0"}));
}

// A literal holds at most 255, and a step of that size crosses at most one bank boundary, which is
// all that one carry path can mend. So 300 becomes 255 + 45, and each part repeats the whole
// sequence.
TEST_F(TraditionalFrameTest, MultiBankCountsAboveAByteMoveInWholeSteps) {
  stack_multi_bank_flag = 1;
  const lines add = {"addwf FSR1L, 0, 0", "(   0): OC_BNC 3", "setf FSR1L, 0", "movf POSTINC1, 1, 0",
                     "movwf FSR1L, 0"};
  EXPECT_EQ(code_lines(okrStackAlloc(300, 0, "")), (lines{"movlw 255"} + add + lines{"movlw 45"} + add));
  lines pop = code_lines(call_pop_argframe(600, 0, ""));
  // One line parks W, three steps of six lines follow for 255 + 255 + 90, and one line reloads W.
  // The literals therefore stand at 1, 7 and 13.
  ASSERT_EQ(pop.size(), 20u);
  EXPECT_EQ(pop[1], "movlw 255");
  EXPECT_EQ(pop[7], "movlw 255");
  EXPECT_EQ(pop[13], "movlw 90");
}

TEST_F(TraditionalFrameTest, IndirectCallsJumpThroughPcl) {
  symbol_t *near_ptr = make_variable("p", NEAR_RANGE);
  ocode *call = okr_call_indirect(okr_file(near_ptr, 0, false), 0, 0, "");
  // The leading branch goes to the RCALL, which pushes the return address and goes back to the
  // MOVFF. PCLATH must be loaded before PCL, because writing PCL performs the jump with the
  // latched upper bits. The callee then returns to the code after the RCALL.
  EXPECT_EQ(code_lines(call), (lines{"(   0): OC_BRANCH 5", "movff p + 1", "word2 PCLATH", "movf p, 0, 0",
                                     "movwf PCL, 0", "rcall -5"}));
  // The distances above are fixed counts, so everything except a second word must carry the mark.
  for (ocode *oc = call; oc != nullptr; oc = oc->next) {
    if (!(oc->type == OC_INST && oc->data.inst.ins->opcode == WORD2)) {
      EXPECT_EQ(oc->pinned, 1);
    }
  }
  // Here the pointer starts at offset 2 and has a third byte, q + 4, which goes to PCLATU. Both
  // distances grow with the longer sequence.
  symbol_t *far_ptr = make_variable("q", FAR_RANGE);
  lines far = code_lines(okr_call_indirect(okr_file(far_ptr, 2, true), 1, 0, ""));
  ASSERT_EQ(far.size(), 9u);
  EXPECT_EQ(far.front(), "(   0): OC_BRANCH 8");
  EXPECT_EQ(far[1], "movff q + 4");
  EXPECT_EQ(far[2], "word2 PCLATU");
  EXPECT_EQ(far.back(), "rcall -8");
}

TEST_F(TraditionalFrameTest, PushesAndPopsGoThroughPostinc1AndIndf1) {
  symbol_t *x = make_variable("x", NEAR_RANGE);
  // MOVFF reaches every bank: a banked variable takes no BANKSEL.
  EXPECT_EQ(code_lines(okrPush(okr_file(x, 1, true), 2, 0, "")),
            (lines{"movff x + 1", "word2 POSTINC1", "movff x + 2", "word2 POSTINC1"}));
  // Bytes come off in the reverse of the push order, so x + 2 is filled before x + 1.
  EXPECT_EQ(code_lines(okrPop(okr_file(x, 1, true), 2, 0, "")),
            (lines{"movf POSTDEC1, 1, 0", "movff INDF1", "word2 x + 2", "movf POSTDEC1, 1, 0", "movff INDF1",
                   "word2 x + 1"}));
}

TEST_F(TraditionalFrameTest, OneByteStackBlocks) {
  EXPECT_EQ(code_lines(okrInitializeStackBlock(0, byte_initializers({0x5A}), 0, "")),
            (lines{"movlw 90", "movwf INDF2, 0"}));
  EXPECT_EQ(code_lines(okrInitializeStackBlock(3, byte_initializers({0}), 0, "")),
            (lines{"movlw 3", "clrf PLUSW2, 0"}));
  // Both the value and the offset need W. The value waits in the free byte at the stack top while
  // W takes the offset, and MOVFF then copies it without W. A zero avoids this, since CLRF needs
  // no value.
  EXPECT_EQ(code_lines(okrInitializeStackBlock(4, byte_initializers({0x12}), 0, "")),
            (lines{"movlw 18", "movwf INDF1, 0", "movlw 4", "movff INDF1", "word2 PLUSW2"}));
  auto *address = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
  address->type = ADDRESS_INITIALIZER;
  address->data.address.sym = make_variable("s", FAR_RANGE);
  // Selects the second byte of the address, hence high( s ).
  address->data.address.byte = 1;
  EXPECT_EQ(code_lines(okrInitializeStackBlock(0, address, 0, "")), (lines{"movlw high( s )", "movwf INDF2, 0"}));
  EXPECT_EQ(okrInitializeStackBlock(0, nullptr, 0, ""), nullptr);
}

// The attributes of the section of that name, or -1 when there is none.
int s_section_attributes(const char *name) {
  for (auto *s = static_cast<section_t *>(list_first(section_set)); s; s = static_cast<section_t *>(list_next(s)))
    if (std::strcmp(s->name, name) == 0)
      return s->attributes;
  // Distinct from 0, which would be a section without attributes.
  return -1;
}

TEST_F(TraditionalFrameTest, TemporariesSectionsLieInTheAccessBank) {
  tmp_alloc(2);
  tmp_clear();
  tmp_enter_int();
  tmp_alloc(1);
  tmp_clear();
  tmp_exit_int("isr_tmp");
  tmp_enter_pragmatmp();
  tmp_alloc(3);
  tmp_clear();
  tmp_exit_pragmatmp("own_tmp");
  tmp_enter_pragmatmp();
  tmp_exit_pragmatmp("unused_tmp");
  tmp_exit_main();
  EXPECT_EQ(s_section_attributes(".tmpdata"), SCN_ACCESS | SCN_OVERLAY);
  EXPECT_EQ(s_section_attributes("isr_tmp"), SCN_ACCESS);
  EXPECT_EQ(s_section_attributes("own_tmp"), SCN_ACCESS);
  EXPECT_EQ(s_section_attributes("unused_tmp"), -1);
}

// The literal is neither cut to 255 nor refused, so a caller that wants one byte must mask it
// first.
TEST_F(TraditionalFrameTest, MovlwKeepsItsLiteralWhole) {
  inst *ins = ikr_MOVLW(0x1FF);
  EXPECT_EQ(ins->operand[0].data.literal, 0x1FF);
  EXPECT_STREQ(inst_print(ins), "movlw 511");
}

TEST_F(TraditionalFrameTest, LibrarySymbolsAndTheirAttributes) {
  EXPECT_STREQ(AARGB0sym->name, "__AARGB0");
  EXPECT_STREQ(REMB3sym->name, "__REMB3");
  const type_t *reg = AARGB7sym->data.var.type;
  EXPECT_EQ(reg->location, RAM_LOC);
  EXPECT_EQ(reg->range, NEAR_RANGE);
  EXPECT_EQ(reg->data2 & TYPE_SIGNED, 0);
  EXPECT_EQ(StackSym->data.var.type->range, FAR_RANGE);
  // Library data and library routines are told apart by two tests, and a symbol of one kind must
  // fail the other.
  for (symbol_t *sym : {AEXPsym, BARGB3sym, TEMPB3sym, FPFLAGSsym, FPFLAGSbitssym}) {
    EXPECT_EQ(s_is_math_symbol(sym), 1) << sym->name;
    EXPECT_EQ(s_is_math_function(sym), 0) << sym->name;
  }
  for (symbol_t *sym : {FXD0808Usym, FXM3232sym, TAEQB32sym, pow2x16sym}) {
    EXPECT_EQ(s_is_math_function(sym), 1) << sym->name;
    EXPECT_EQ(s_is_math_symbol(sym), 0) << sym->name;
    EXPECT_EQ(sym->data.var.type->type, FUNCTION_TYPE);
    EXPECT_EQ(sym->data.var.type->location, ROM_LOC);
  }
  EXPECT_STREQ(pow2x16sym->name, "pow2x16");
  EXPECT_EQ(s_is_math_symbol(PRODLsym), 0);
  // An ordinary variable must not pass as a library routine, whatever its name.
  EXPECT_EQ(s_is_math_function(make_variable("FPA32", NEAR_RANGE)), 0);
  // The flag bits: a volatile struct of eight one-bit fields, in order.
  const type_t *bits = FPFLAGSbitssym->data.var.type;
  EXPECT_EQ(bits->type, SUE_TYPE);
  EXPECT_EQ(bits->is_volatile, 1);
  EXPECT_EQ(bits->data.sue.tag->type->size, 1u);
  EXPECT_EQ(ll_sizeof_type(bits), 1u);
  const char *names[] = {"IOV", "FOV", "FUN", "FDZ", "NAN", "DOM", "RND", "SAT"};
  uint32_t bit = 0;
  for (const su_member_t *m = bits->data.sue.tag->type->data.su.members; m; m = m->next, ++bit) {
    // Stops before names is read past its end if there are too many members; the count after the
    // loop catches too few.
    ASSERT_LT(bit, 8u);
    EXPECT_STREQ(m->name, names[bit]);
    EXPECT_EQ(m->bit_offset, bit);
    EXPECT_EQ(m->bit_width, 1u);
  }
  EXPECT_EQ(bit, 8u);
}

} // namespace
