// Compiler temporaries: the contexts, allocation per statement, and the
// saving and restoring of the temporaries that are live across a call.
#include <cstring>
#include <unistd.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/list.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "target/target.h"

namespace {

using lines = std::vector<std::string>;

// The section of that name, or null.
section_t *find_section(const char *name) {
  for (auto *s = static_cast<section_t *>(list_first(section_set)); s; s = static_cast<section_t *>(list_next(s)))
    if (std::strcmp(s->name, name) == 0)
      return s;
  return nullptr;
}

// Whether the symbol was declared into the master list.
bool in_master_list(const symbol_t *sym) {
  for (auto **p = static_cast<symbol_t **>(list_first(master_symbol_list)); p;
       p = static_cast<symbol_t **>(list_next(p)))
    if (*p == sym)
      return true;
  return false;
}

class TempsTest : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    tmp_enter_main();
    T = tmp_get_sym();
    callee = make_variable("callee", 0);
  }
  // Code that writes, reads or calls, and the call markers.
  ocode *write(int32_t off, int32_t line = 1) { return objInst(ikr_MOVWF(T, off), line, "t.c"); }
  ocode *read(int32_t off, int32_t line = 1) { return objInst(ikr_opWF(MOVF, T, off, 0), line, "t.c"); }
  ocode *call(int32_t line = 1) { return okr_call_direct(okr_address(callee), line, "t.c"); }
  ocode *push(int32_t line = 1) { return objPushTemps(line, "t.c"); }
  ocode *pop(int32_t line = 1) { return objPopTemps(line, "t.c"); }
  static ocode *join(std::initializer_list<ocode *> parts) {
    ocode *list = nullptr;
    for (ocode *part : parts)
      list = objAppend(list, part);
    return list;
  }
  // The instruction texts with the temporaries symbol named "T".
  lines text(const ocode *list) {
    lines out = code_lines(list);
    std::string name = T->name;
    for (std::string &line : out)
      for (size_t at; (at = line.find(name)) != std::string::npos;)
        line.replace(at, name.size(), "T");
    return out;
  }
  // The bytes a save pushes: the source of each move onto the stack.
  static lines pushed(const lines &code) {
    lines saved;
    for (size_t i = 1; i < code.size(); ++i)
      if (code[i] == "word2 POSTINC1")
        saved.push_back(code[i - 1]);
    return saved;
  }
  // Whether the links of the list agree in both directions.
  static bool well_linked(const ocode *list) {
    if (list && list->prev)
      return false;
    for (const ocode *oc = list; oc && oc->next; oc = oc->next)
      if (oc->next->prev != oc)
        return false;
    return true;
  }
  symbol_t *T = nullptr;
  symbol_t *callee = nullptr;
};

TEST_F(TempsTest, AllocationBumpsAndClearingKeepsTheLargestStatement) {
  EXPECT_EQ(tmp_alloc(2), 0u);
  EXPECT_EQ(tmp_alloc(2), 2u);
  EXPECT_EQ(tmp_clear(), 4u);
  EXPECT_EQ(tmp_alloc(1), 0u);
  EXPECT_EQ(tmp_clear(), 4u); // a smaller statement keeps the size
  EXPECT_EQ(tmp_alloc(6), 0u);
  EXPECT_EQ(tmp_clear(), 6u);
}

TEST_F(TempsTest, InterruptAndPragmaContextsHaveTheirOwnSymbolsAndOffsets) {
  EXPECT_FALSE(tmp_non_default());
  tmp_alloc(3);
  tmp_enter_int();
  EXPECT_TRUE(tmp_non_default());
  symbol_t *isr = tmp_get_sym();
  EXPECT_NE(isr, T);
  EXPECT_EQ(tmp_alloc(2), 0u);
  EXPECT_EQ(tmp_clear(), 2u);
  tmp_exit_int("isr_tmp");
  EXPECT_FALSE(tmp_non_default());
  // The main context's statement continues where it was.
  EXPECT_EQ(tmp_get_sym(), T);
  EXPECT_EQ(tmp_alloc(1), 3u);
  section_t *scn = find_section("isr_tmp");
  ASSERT_NE(scn, nullptr);
  EXPECT_EQ(scn->kind, SCN_TMPDATA);
  EXPECT_EQ(scn->attributes & (SCN_OVERLAY | SCN_ACCESS), 0);
  EXPECT_TRUE(in_master_list(isr));
  EXPECT_EQ(isr->data.var.type->data.count, 2u);

  tmp_enter_pragmatmp();
  EXPECT_TRUE(tmp_non_default());
  symbol_t *pragma = tmp_get_sym();
  tmp_exit_pragmatmp("mytmp"); // nothing allocated: no section, no symbol
  EXPECT_EQ(find_section("mytmp"), nullptr);
  EXPECT_FALSE(in_master_list(pragma));
}

TEST_F(TempsTest, MainSymbolIsDeclaredInTheOverlaidTmpdataOnlyWhenUsed) {
  tmp_exit_main();
  EXPECT_FALSE(in_master_list(T));
  EXPECT_EQ(T->data.var.type->data.count, 0u);

  tmp_enter_main();
  symbol_t *used = tmp_get_sym();
  tmp_alloc(5);
  tmp_clear();
  tmp_exit_main();
  section_t *scn = find_section(".tmpdata");
  ASSERT_NE(scn, nullptr);
  EXPECT_EQ(scn->kind, SCN_TMPDATA);
  EXPECT_EQ(scn->attributes & (SCN_OVERLAY | SCN_ACCESS), SCN_OVERLAY);
  EXPECT_TRUE(in_master_list(used));
  EXPECT_EQ(used->data.var.type->data.count, 5u);
}

TEST_F(TempsTest, CodeWithoutCallsIsReturnedUnchanged) {
  EXPECT_EQ(tmp_save_and_restore(nullptr), nullptr);
  ocode *list = join({write(0), read(0)});
  EXPECT_EQ(tmp_save_and_restore(list), list);
  EXPECT_EQ(text(list), (lines{"movwf T, 1", "movf T, 0, 1"}));
}

// One case: the statement's code with one call, and the code expected.
struct live_case {
  const char *name;
  std::vector<int> before; // bytes written before the push marker
  std::vector<int> args;   // bytes written between the push marker and the call
  std::vector<int> after;  // bytes read (+) or written (-(b+1)) after the pop marker, in order
  lines expected;
};

TEST_F(TempsTest, OnlyBytesWrittenBeforeTheCallAndReadAfterItAreSaved) {
  const std::vector<live_case> cases = {
      {"no live byte", {0}, {}, {}, {"movwf T, 1", "call callee, 0", "word2 callee"}},
      {"written before, read after",
       {0},
       {},
       {0},
       {"movwf T, 1", "movff T", "word2 POSTINC1", "call callee, 0", "word2 callee", "movf POSTDEC1, 1, 0",
        "movff INDF1", "word2 T", "movf T, 0, 1"}},
      {"rewritten before being read",
       {0},
       {},
       {-1, 0},
       {"movwf T, 1", "call callee, 0", "word2 callee", "movwf T, 1", "movf T, 0, 1"}},
      {"written only by the arguments",
       {},
       {0},
       {0},
       {"movwf T, 1", "call callee, 0", "word2 callee", "movf T, 0, 1"}},
  };
  for (const live_case &c : cases) {
    SCOPED_TRACE(c.name);
    ocode *list = nullptr;
    for (int b : c.before)
      list = objAppend(list, write(b));
    list = objAppend(list, push());
    for (int b : c.args)
      list = objAppend(list, write(b));
    list = objAppend(list, join({call(), pop()}));
    for (int b : c.after)
      list = objAppend(list, b >= 0 ? read(b) : write(-b - 1));
    ocode *result = tmp_save_and_restore(list);
    EXPECT_TRUE(well_linked(result));
    EXPECT_EQ(text(result), c.expected);
    for (const ocode *oc = result; oc; oc = oc->next)
      EXPECT_TRUE(oc->type != OC_PUSH_TEMPS && oc->type != OC_POP_TEMPS);
  }
}

TEST_F(TempsTest, LiveBytesAreSavedUpwardAndRestoredDownwardAtTheMarkersLines) {
  stk_analysis_flag = 1;
  ocode *list = join({write(5), write(0), write(1), push(7), call(7), pop(9), read(1), read(5), read(0)});
  ocode *result = tmp_save_and_restore(list);
  EXPECT_EQ(text(result),
            (lines{"movwf T + 5, 1",   "movwf T, 1",          "movwf T + 1, 1",      "movff T",
                   "word2 POSTINC1",   "movff T + 1",         "word2 POSTINC1",      "movff T + 5",
                   "word2 POSTINC1",   "call callee, 0",      "word2 callee",        "movf POSTDEC1, 1, 0",
                   "movff INDF1",      "word2 T + 5",         "movf POSTDEC1, 1, 0", "movff INDF1",
                   "word2 T + 1",      "movf POSTDEC1, 1, 0", "movff INDF1",         "word2 T",
                   "movf T + 1, 0, 1", "movf T + 5, 0, 1",    "movf T, 0, 1"}));
  // Saving code carries the push marker's line, restoring code the pop's.
  const ocode *oc = result;
  for (int i = 0; i < 3; ++i)
    oc = oc->next;
  for (int i = 0; i < 6; ++i, oc = oc->next)
    EXPECT_EQ(oc->line, 7);
  for (int i = 0; i < 2; ++i)
    oc = oc->next;
  for (int i = 0; i < 9; ++i, oc = oc->next)
    EXPECT_EQ(oc->line, 9);
  std::vector<int32_t> deltas;
  for (const stack_event &e : stack_events())
    deltas.push_back(e.delta);
  EXPECT_EQ(deltas, (std::vector<int32_t>{1, 1, 1, -1, -1, -1}));
}

TEST_F(TempsTest, TheSavingAndRestoringCodeTakesTheGivenRule) {
  ocode *list = join({write(0), push(), call(), pop(), read(0)});
  for (ocode *oc = list; oc; oc = oc->next)
    oc->rule = 5;
  ocode *result = tmp_save_and_restore(list, 42);
  std::vector<int32_t> rules;
  for (const ocode *oc = result; oc; oc = oc->next)
    rules.push_back(oc->rule);
  // The write, the save (two words), the call (two), the restore (three),
  // the read.
  EXPECT_EQ(rules, (std::vector<int32_t>{5, 42, 42, 5, 5, 42, 42, 42, 5}));
}

TEST_F(TempsTest, AMoveIntoATemporaryWritesItAndDoesNotReadIt) {
  // MOVFF x, T+2 writes byte 2 through its second word; a later MOVFF T+2, y
  // reads it.
  symbol_t *x = make_variable("x", 0);
  ocode *list = join({okrMovFFX(1, okr_file(x, 0, false), okr_file(T, 2, false), 1, "t.c"), push(), call(), pop(),
                      okrMovFFX(1, okr_file(T, 2, false), okr_file(x, 0, false), 1, "t.c")});
  EXPECT_EQ(text(tmp_save_and_restore(list)),
            (lines{"movff x", "word2 T + 2", "movff T + 2", "word2 POSTINC1", "call callee, 0", "word2 callee",
                   "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 2", "movff T + 2", "word2 x"}));
  // A move into the temporary after the call ends its life.
  list = join(
      {write(2), push(), call(), pop(), okrMovFFX(1, okr_file(x, 0, false), okr_file(T, 2, false), 1, "t.c")});
  EXPECT_EQ(text(tmp_save_and_restore(list)),
            (lines{"movwf T + 2, 1", "call callee, 0", "word2 callee", "movff x", "word2 T + 2"}));
}

TEST_F(TempsTest, AnAddressLoadedAfterTheCallReadsTheTemporariesFromItsAllocationOn) {
  // Bytes 0 to 4 of a statement that allocated 0 to 1 and 2 to 4, all
  // written before the call; after it byte 3 is named by a file operand, or
  // the address of byte 2 or 3 is loaded for a read through FSR0, which may
  // reach back to byte 2, where its allocation starts, and on to the end.
  struct address_case {
    const char *name;
    ocode *(*after)(symbol_t *tmp);
    lines saved; // the bytes pushed, in order
  };
  const lines from_2 = {"movff T + 2", "movff T + 3", "movff T + 4"};
  const std::vector<address_case> cases = {
      {"byte read", [](symbol_t *tmp) { return objInst(ikr_opWF(MOVF, tmp, 3, 0), 1, "t.c"); }, {"movff T + 3"}},
      {"MOVLW low address", [](symbol_t *tmp) { return objInst(ikr_LADDRL(tmp, 3), 1, "t.c"); }, from_2},
      {"ADDLW high address", [](symbol_t *tmp) { return objInst(ikr_ADDLWADDRH(tmp, 3), 1, "t.c"); }, from_2},
      {"LFSR",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LFSR(tmp, 3, 0), 1, "t.c"), objInst(ikr_LFSR2(tmp, 3), 1, "t.c")});
       },
       from_2},
      {"address of the allocation's start", [](symbol_t *tmp) { return objInst(ikr_LADDRL(tmp, 2), 1, "t.c"); },
       from_2},
  };
  for (const address_case &c : cases) {
    SCOPED_TRACE(c.name);
    tmp_alloc(2);
    tmp_alloc(3);
    ocode *list = join({write(0), write(1), write(2), write(3), write(4), push(), call(), pop(), c.after(T)});
    EXPECT_EQ(pushed(text(tmp_save_and_restore(list))), c.saved);
    tmp_clear();
  }
}

TEST_F(TempsTest, AByteThatKeepsAnAddressOfTemporariesReadsTheObjectItReaches) {
  // A pointer at bytes 0 to 1 and an object at 2 to 4, all written before
  // the call; the pointer's low byte is given the address of byte 3 before
  // the push marker and read after the call, as a read through it follows.
  struct kept_case {
    const char *name;
    ocode *(*before)(symbol_t *tmp);
    int32_t read_after;
    lines saved; // the bytes pushed, in order
  };
  const std::vector<kept_case> cases = {
      {"moved from W",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_MOVWF(tmp, 0), 1, "t.c")});
       },
       0,
       {"movff T", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"added to the byte, the high byte too",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRH(tmp, 3), 1, "t.c"), objInst(ikr_opWF(ADDWFC, tmp, 1, 1), 1, "t.c")});
       },
       1,
       {"movff T + 1", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"copied on with MOVFF",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_MOVWF(tmp, 0), 1, "t.c"),
                      objInst(ikr_MOVFF(tmp, 0), 1, "t.c"), objInst(ikr_MOVFF2(tmp, 0, tmp, 1), 1, "t.c")});
       },
       1,
       {"movff T + 1", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"read back into W with MOVFF after W was loaded again",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_MOVWF(tmp, 0), 1, "t.c"),
                      objInst(ikr_MOVLW(7), 1, "t.c"), objInst(ikr_MOVFF(tmp, 0), 1, "t.c"),
                      objInst(ikr_MOVFF2(tmp, 0, WREGsym, 0), 1, "t.c"), objInst(ikr_MOVWF(tmp, 1), 1, "t.c")});
       },
       1,
       {"movff T + 1", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"moved from W with MOVFF",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_MOVFF(WREGsym, 0), 1, "t.c"),
                      objInst(ikr_MOVFF2(WREGsym, 0, tmp, 0), 1, "t.c")});
       },
       0,
       {"movff T", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"W left alone by a PUSHL and a MOVF WREG, W",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_PUSHL(5), 1, "t.c"),
                      objInst(ikr_opWF(MOVF, WREGsym, 0, 0), 1, "t.c"), objInst(ikr_MOVWF(tmp, 0), 1, "t.c")});
       },
       0,
       {"movff T", "movff T + 2", "movff T + 3", "movff T + 4"}},
      {"W loaded again first",
       [](symbol_t *tmp) {
         return join({objInst(ikr_LADDRL(tmp, 3), 1, "t.c"), objInst(ikr_MOVLW(7), 1, "t.c"),
                      objInst(ikr_MOVWF(tmp, 0), 1, "t.c")});
       },
       0,
       {"movff T"}},
  };
  for (const kept_case &c : cases) {
    SCOPED_TRACE(c.name);
    tmp_alloc(2);
    tmp_alloc(3);
    ocode *list = join({write(0), write(1), write(2), write(3), write(4), c.before(T), push(), call(), pop(),
                        read(c.read_after)});
    EXPECT_EQ(pushed(text(tmp_save_and_restore(list))), c.saved);
    tmp_clear();
  }
}

TEST_F(TempsTest, ANestedCallCountsTheOuterArgumentsAsWrittenBeforeIt) {
  // f(g(x)) with byte 0 written before f's marker, byte 1 between the two
  // markers, both read after the inner call and byte 0 also after the outer.
  symbol_t *g = make_variable("g", 0);
  ocode *list = join({write(0), push(1), write(1), push(2), okr_call_direct(okr_address(g), 2, "t.c"), pop(2),
                      read(1), read(0), call(1), pop(1), read(0)});
  EXPECT_EQ(text(tmp_save_and_restore(list)),
            (lines{"movwf T, 1",
                   // outer save: byte 0
                   "movff T", "word2 POSTINC1", "movwf T + 1, 1",
                   // inner save: bytes 0 and 1
                   "movff T", "word2 POSTINC1", "movff T + 1", "word2 POSTINC1", "call g, 0", "word2 g",
                   "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T + 1", "movf POSTDEC1, 1, 0", "movff INDF1",
                   "word2 T", "movf T + 1, 0, 1", "movf T, 0, 1", "call callee, 0", "word2 callee",
                   "movf POSTDEC1, 1, 0", "movff INDF1", "word2 T", "movf T, 0, 1"}));
}

TEST_F(TempsTest, ALaterCallIsJudgedWithEverythingWrittenBeforeIt) {
  // a = f(); b = g(a); with byte 0 written first, byte 1 only after the
  // first call: byte 0 is live across both calls, byte 1 across the second.
  symbol_t *g = make_variable("g", 0);
  ocode *list = join({write(0), push(), call(), pop(), write(1), push(),
                      okr_call_direct(okr_address(g), 1, "t.c"), pop(), read(1), read(0)});
  ocode *result = tmp_save_and_restore(list);
  EXPECT_TRUE(well_linked(result));
  EXPECT_EQ(text(result), (lines{"movwf T, 1",
                                 "movff T",
                                 "word2 POSTINC1",
                                 "call callee, 0",
                                 "word2 callee",
                                 "movf POSTDEC1, 1, 0",
                                 "movff INDF1",
                                 "word2 T",
                                 "movwf T + 1, 1",
                                 "movff T",
                                 "word2 POSTINC1",
                                 "movff T + 1",
                                 "word2 POSTINC1",
                                 "call g, 0",
                                 "word2 g",
                                 "movf POSTDEC1, 1, 0",
                                 "movff INDF1",
                                 "word2 T + 1",
                                 "movf POSTDEC1, 1, 0",
                                 "movff INDF1",
                                 "word2 T",
                                 "movf T + 1, 0, 1",
                                 "movf T, 0, 1"}));
}

TEST_F(TempsTest, APushMarkerWithoutItsPopIsAnInternalError) {
  ocode *list = join({write(0), push(), call()});
  EXPECT_DEATH(tmp_save_and_restore(list), "Internal compiler error");
}

TEST_F(TempsTest, TemporariesBeyondTheLiveSetsEndTheRunWithMessage1511) {
  // Byte 4127 is the last the sets hold; byte 4128 would lie past them.
  ocode *fits = join({write(4127), push(), call(), pop(), read(4127)});
  EXPECT_EQ(text(tmp_save_and_restore(fits)).size(), 9u);
  ocode *beyond = join({write(4128), push(), call(), pop(), read(4128)});
  // The message goes to the standard output, here sent to the error stream
  // where the death test looks.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        tmp_save_and_restore(beyond);
      },
      ::testing::ExitedWithCode(1), "\\[1511\\] ran out of internal memory for temps");
}

} // namespace
