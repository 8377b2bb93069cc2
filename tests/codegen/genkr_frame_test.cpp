// Function frames, the initialisation of stack-frame blocks and the pragma
// statement's action.
#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/initializer.h"
#include "target/target.h"

namespace {

using lines = std::vector<std::string>;

// Checks the code that sets up and tears down function frames and that fills frame blocks from
// initializer lists, again by comparing rendered instruction text. The frame tests also compare
// the stack events, whose deltas follow FSR1, so that a prologue and its epilogue can be shown to
// balance. Events pile up until take_deltas reads and clears them, so it is called after each
// emitter whose events are checked on their own.
class GenkrFrameTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    // Events are recorded while this flag is set, and the frame tests depend on them.
    stk_analysis_flag = 1;
  }
  // The deltas of the events reported so far, and clears them.
  std::vector<int32_t> take_deltas() {
    std::vector<int32_t> deltas;
    for (const stack_event &e : stack_events())
      deltas.push_back(e.delta);
    clear_stack_events();
    return deltas;
  }
};

// The prologue saves the caller's FSR2L and then points FSR2 at the first argument byte: 2
// argument bytes plus 1 saved byte gives the step of 3. The move of FSR2 reports no event, so the
// push is the one entry.
TEST_F(GenkrFrameTest, TwoBytesOfArgumentsAndNoLocals) {
  EXPECT_EQ(code_lines(s_allocate_frame(0, 2, 0, 0, 0, "")),
            (lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L", "subfsr 2, 3"}));
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{1}));
  // FSR1 steps back onto the saved byte and FSR2L is restored from there. The argument bytes stay
  // on the stack, as the single delta of -1 shows.
  EXPECT_EQ(code_lines(s_deallocate_frame(0, 2, 0, 0, 0, "")),
            (lines{"subfsr 1, 1", "movff INDF1", "word2 FSR2L"}));
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{-1}));
}

TEST_F(GenkrFrameTest, LargeFramesMoveInStepsOfAtMost63) {
  ocode *prologue = s_allocate_frame(130, 0, 0, 0, 0, "");
  EXPECT_EQ(code_lines(prologue), (lines{"movff FSR2L", "word2 POSTINC1", "movff FSR1L", "word2 FSR2L",
                                         "subfsr 2, 1", "addfsr 1, 63", "addfsr 1, 63", "addfsr 1, 4"}));
  ASSERT_EQ(stack_events().size(), 4u);
  // The push's event is tied to the MOVFF, not to its second word.
  EXPECT_EQ(stack_events()[0].at, prologue->id);
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{1, 63, 63, 4}));
  // The epilogue removes the locals and the saved byte in one go: 130 + 1 = 131, which splits into
  // 63, 63 and 5.
  EXPECT_EQ(code_lines(s_deallocate_frame(130, 0, 0, 0, 0, "")),
            (lines{"subfsr 1, 63", "subfsr 1, 63", "subfsr 1, 5", "movff INDF1", "word2 FSR2L"}));
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{-63, -63, -5}));
}

TEST_F(GenkrFrameTest, MultiBankStackSavesTheHighByteToo) {
  // Two bytes are saved here, so FSR2 goes back by 63 + 2 = 65, in steps of 63 and 2.
  EXPECT_EQ(code_lines(s_allocate_frame(3, 63, 0, 1, 0, "")),
            (lines{"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1", "movff FSR1L",
                   "word2 FSR2L", "movff FSR1L + 1", "word2 FSR2L + 1", "subfsr 2, 63", "subfsr 2, 2",
                   "addfsr 1, 3"}));
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{1, 1, 3}));
  // The high byte was saved last and is restored first. FSR1 goes back by 3 locals plus 1 to reach
  // it, and POSTDEC1 then steps down to the low byte. The deltas -4 and -1 cancel the prologue's
  // 1, 1 and 3.
  EXPECT_EQ(code_lines(s_deallocate_frame(3, 63, 0, 1, 0, "")),
            (lines{"subfsr 1, 4", "movff POSTDEC1", "word2 FSR2L + 1", "movff INDF1", "word2 FSR2L"}));
  EXPECT_EQ(take_deltas(), (std::vector<int32_t>{-4, -1}));
}

// With no locals and no arguments, a result of up to 4 bytes needs no frame and both emitters
// return null. At 5 bytes a frame appears, and both must apply the same limit or the stack would
// not balance.
TEST_F(GenkrFrameTest, FramelessFunctionsUnlessTheResultIsWide) {
  EXPECT_EQ(s_allocate_frame(0, 0, 4, 0, 0, ""), nullptr);
  EXPECT_EQ(s_deallocate_frame(0, 0, 4, 1, 0, ""), nullptr);
  EXPECT_NE(s_allocate_frame(0, 0, 5, 0, 0, ""), nullptr);
  EXPECT_EQ(code_lines(s_deallocate_frame(0, 0, 5, 0, 0, "")),
            (lines{"subfsr 1, 1", "movff INDF1", "word2 FSR2L"}));
}

TEST_F(GenkrFrameTest, EventsOfAPrologueAndItsEpilogueCancel) {
  // The sizes sit around the step limit of 63, where the saved bytes push the epilogue into one
  // more step than the locals alone would need.
  for (int32_t multi : {0, 1})
    for (int32_t locals : {0, 1, 62, 63, 64, 200}) {
      s_allocate_frame(locals, 4, 0, multi, 0, "");
      s_deallocate_frame(locals, 4, 0, multi, 0, "");
      int32_t sum = 0;
      for (int32_t d : take_deltas())
        sum += d;
      EXPECT_EQ(sum, 0) << "locals " << locals << " multi-bank " << multi;
    }
}

// An initializer list of value bytes (-1 for the low byte of `address`).
initializer_t *bytes(std::vector<int> values, symbol_t *address = nullptr) {
  // The tail pointer refers to the link to fill next, so records are appended in the order of the
  // values.
  initializer_t *head = nullptr, **tail = &head;
  for (int v : values) {
    // Zeroed memory leaves the link null, which ends the list, and the address offset at 0.
    auto *record = static_cast<initializer_t *>(std::calloc(1, sizeof(initializer_t)));
    if (v >= 0) {
      record->type = VALUE_INITIALIZER;
      record->data.value = static_cast<uint8_t>(v);
    } else {
      record->type = ADDRESS_INITIALIZER;
      record->data.address.sym = address;
      // Negative values encode the address byte: -1 gives 0 (low), -2 gives 1 (high) and -3 gives
      // 2 (upper).
      record->data.address.byte = static_cast<uint32_t>(-1 - v);
    }
    *tail = record;
    tail = &record->next;
  }
  return head;
}

TEST_F(GenkrFrameTest, IndexedBlockInitialisation) {
  symbol_t *s = make_variable("s", FAR_RANGE);
  // The values 0 and 0xFF have single instructions, CLRF and SETF. Others pass through W, such as
  // 0x12 as MOVLW 18.
  EXPECT_EQ(code_lines(okr_initialize_stack_block_idx(4, bytes({0, 0xFF, 0x12, -1}, s), 0, "")),
            (lines{"clrf 4, 0", "setf 5, 0", "movlw 18", "movwf 6, 0", "movlw s", "movwf 7, 0"}));
  // The index is kept to one byte: starting at 254, the third value lands at 0, not 256.
  EXPECT_EQ(code_lines(okr_initialize_stack_block_idx(254, bytes({1, 2, 0, -2, -3}, s), 0, "")),
            (lines{"movlw 1", "movwf 254, 0", "movlw 2", "movwf 255, 0", "clrf 0, 0", "movlw high( s )",
                   "movwf 1, 0", "movlw upper( s )", "movwf 2, 0"}));
  EXPECT_EQ(okr_initialize_stack_block_idx(0, nullptr, 0, ""), nullptr);
  initializer_t *skipped = bytes({7, 9});
  skipped->type = 5; // an unknown kind still takes its byte
  EXPECT_EQ(code_lines(okr_initialize_stack_block_idx(0, skipped, 0, "")), (lines{"movlw 9", "movwf 1, 0"}));
  initializer_t *bad = bytes({-1}, s);
  // An address has bytes 0 to 2, so 3 is refused.
  bad->data.address.byte = 3;
  EXPECT_DEATH(okr_initialize_stack_block_idx(0, bad, 0, ""), "Internal compiler error");
}

TEST_F(GenkrFrameTest, AddressBytesKeepTheirOffset) {
  symbol_t *s = make_variable("s", FAR_RANGE);
  initializer_t *list = bytes({-1}, s);
  list->data.address.offset = 3;
  EXPECT_EQ(code_lines(okr_initialize_stack_block_idx(0, list, 0, "")), (lines{"movlw s + 3", "movwf 0, 0"}));
}

TEST_F(GenkrFrameTest, PlainBlockInitialisation) {
  symbol_t *s = make_variable("s", FAR_RANGE);
  EXPECT_EQ(code_lines(okr_initialize_stack_block(0, bytes({0}), 0, "")), (lines{"clrf INDF2, 0"}));
  // SETF does not need W for the value, so W is free to hold the index.
  EXPECT_EQ(code_lines(okr_initialize_stack_block(5, bytes({0xFF}), 0, "")),
            (lines{"movlw 5", "setf PLUSW2, 0"}));
  EXPECT_EQ(code_lines(okr_initialize_stack_block(0, bytes({0x42}), 0, "")),
            (lines{"movlw 66", "movwf INDF2, 0"}));
  // Here both the value and the index need W, so the value is parked through INDF1 before W is
  // loaded with 3.
  EXPECT_EQ(code_lines(okr_initialize_stack_block(3, bytes({-2}, s), 0, "")),
            (lines{"movlw high( s )", "movwf INDF1, 0", "movlw 3", "movff INDF1", "word2 PLUSW2"}));
  // For a longer list FSR0 is set to FSR2 plus the index, and each store steps it through
  // POSTINC0. This overwrites both W and FSR0.
  EXPECT_EQ(code_lines(okr_initialize_stack_block(2, bytes({0, 0xFF, 7, -1}, s), 0, "")),
            (lines{"movf FSR2L, 0, 0", "addlw 2", "movwf FSR0L, 0", "movff FSR2L + 1", "word2 FSR0L + 1",
                   "clrf POSTINC0, 0", "setf POSTINC0, 0", "movlw 7", "movwf POSTINC0, 0", "movlw s",
                   "movwf POSTINC0, 0"}));
  // Unlike the indexed form, which skips an unknown kind, this one stops with an internal error.
  initializer_t *bad = bytes({1, 2});
  bad->next->type = 5;
  EXPECT_DEATH(okr_initialize_stack_block(0, bad, 0, ""), "Internal compiler error");
}

TEST_F(GenkrFrameTest, APragmaStatementNeverReachesCodeGeneration) {
  EXPECT_DEATH(obj_pragma(), "Internal compiler error");
}

} // namespace
