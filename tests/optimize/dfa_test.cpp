// The data-flow framework: what each instruction defines and uses, the
// bitsets, reaching definitions over one and several blocks, and the
// use-definition chains of calls and pointer reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "capture.h"
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dfa.h"
#include "symbols/symtbl.h"

namespace {

using lines = std::vector<std::string>;

// A reference as the tests name it: "a+0", a flag, "ptr" or "call".
std::string name_of(const reference *ref) {
  // The index is ref->flag, so the order of the names matters: it follows the STATUS bits, with C
  // at bit 0, Z at bit 2 and N at bit 4. A changed order would misname the flags in the expected
  // lists below.
  static const char *const flags[] = {"C", "DC", "Z", "OV", "N"};
  switch (ref->type) {
  case SYMBOL_REF:
    return std::string(ref->sym->name) + "+" + std::to_string(ref->offset);
  case CC_REF:
    return flags[ref->flag];
  case PTR_REF:
    return "ptr";
  default:
    return "call";
  }
}

// The numbers set in a bitset.
std::vector<int> members(const bitset *set) {
  // The end of a set is counted in words of 32 bits, so the scan runs to end * 32. The numbers
  // come out ascending, which lets callers compare the result with a sorted list.
  std::vector<int> out;
  for (int i = 0; i < opt_bitset_end(set) * 32; i++)
    if (opt_test_bit(set, i))
      out.push_back(i);
  return out;
}

// A test works either on a whole function, through analyse(), or on one hand-made block, through
// tables_of(). Both fill the same defs_ and uses_, and release() tells the two apart by which of
// blocks_ and lone_ is set. A second setup in one test therefore needs a release() first.
class DfaTest : public OptRowsTest {
public:
  // A test that already released, or that set up nothing, passes through release() without effect,
  // because both block pointers are then null.
  void TearDown() override {
    release();
    OptRowsTest::TearDown();
  }
  // Builds the blocks of `first` and both maps with the reaching sets and
  // the chains.
  void analyse(ocode *first) {
    first_ = first;
    int32_t counter = 1;
    blocks_ = s_calculate_basic_blocks(first, &counter);
    // The order of these steps matters: a chain links a use to the definitions that reach it, so
    // both maps and the reaching sets have to exist before the chains are built.
    defs_ = opt_bitmap_defs(blocks_);
    opt_reaching_defs(blocks_, defs_);
    uses_ = opt_bitmap_uses(blocks_);
    opt_build_chains(defs_, uses_);
  }
  // Only the two maps, of a block made by hand that holds `list` (so that
  // skip instructions, which no optimised function holds, can be shown).
  void tables_of(ocode *list, bool with_uses = true) {
    // Zeroed memory leaves the block without neighbours, successors or data-flow sets. It comes
    // from calloc, so release() gives it back with std::free and not with the block-graph
    // functions.
    lone_ = static_cast<basic_block *>(std::calloc(1, sizeof(basic_block)));
    // The list must hold at least one element, because the walk to the last one reads eblock->next
    // at once. A two-word instruction such as LFSR gives a block whose first and last elements
    // differ.
    lone_->bblock = lone_->eblock = list;
    while (lone_->eblock->next)
      lone_->eblock = lone_->eblock->next;
    defs_ = opt_bitmap_defs(lone_);
    // Without uses the map stays null. That serves the test in which building the uses is itself
    // the step expected to die, so it must not happen here.
    uses_ = with_uses ? opt_bitmap_uses(lone_) : nullptr;
  }
  // Frees whatever the last setup made and clears its block pointer, so a second call does
  // nothing. The elements of a lone block are freed here one by one since no function holds them;
  // those of an analysed function stay with the function.
  void release() {
    if (lone_) {
      free_bitset_map(defs_);
      free_bitset_map(uses_);
      // The successor is read before the element is freed, as the link lives in the element
      // itself.
      for (ocode *oc = lone_->bblock; oc;) {
        ocode *next = oc->next;
        ocodeFree(oc);
        oc = next;
      }
      std::free(lone_);
      lone_ = nullptr;
    }
    // The lone block's branch has already freed the maps when control gets here. Having both a
    // lone block and an analysed function at once would free them a second time.
    if (!blocks_)
      return;
    opt_free_dataflow(blocks_);
    free_bitset_map(defs_);
    free_bitset_map(uses_);
    // The branches are converted while the blocks still exist, and the blocks are freed after
    // that. The data-flow sets, which hang on blocks and elements, went before both.
    s_convert_block_branches(blocks_);
    opt_free_basic_blocks(blocks_);
    blocks_ = nullptr;
  }
  // The definitions made by `oc`, sorted.
  lines defs_of(const ocode *oc) const {
    // Scans the whole definition map for references owned by the element. Nothing is merged, so a
    // location defined twice by one instruction is listed twice. The sort is by character code,
    // capitals first: "C", "Z", "a+0", "ptr".
    lines out;
    for (int i = 0; i < defs_->count; i++)
      if (defs_->ref[i]->oc == oc)
        out.push_back(name_of(defs_->ref[i]));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The uses of `oc`, sorted.
  static lines uses_of(const ocode *oc) {
    lines out;
    // The uses hang on the element as an untyped pointer to a list linked through next_use.
    // Repeats would show here too, which is how the ADDWF WREG row can check that W is used once.
    for (const reference *u = static_cast<const reference *>(oc->uses); u; u = u->next_use)
      out.push_back(name_of(u));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The element n places after the function's begin element, counted
  // across the blocks.
  ocode *body(int n = 0) const {
    // The first block holds just the begin element of the function, so counting starts in the
    // block after it. The second word of a two-word instruction counts as a place of its own, and
    // a number past the end gives null.
    for (basic_block *b = blocks_->next; b; b = b->next)
      for (ocode *oc = b->bblock; oc; oc = oc->next)
        if (n-- == 0)
          return oc;
    return nullptr;
  }
  // The definitions in a use's chain, by the printed instruction and name.
  static lines chain_of(const reference *use) {
    // Keeps the chain's own order, which the tests rely on: the newest definition comes first. The
    // use must not be null, and the definitions must be instructions, since their text is printed.
    lines out;
    for (const ref_list *c = use->chain; c; c = c->next)
      out.push_back(std::string(inst_print(c->ref->oc->data.inst.ins)) + ": " + name_of(c->ref));
    return out;
  }
  // The first use of `oc` of the type `type`.
  static const reference *use_of(const ocode *oc, int32_t type) {
    // With several uses of one type this gives the first in list order, so it suits instructions
    // with a single use of that type. Null means there is none; check it before handing it to
    // chain_of().
    for (const reference *u = static_cast<const reference *>(oc->uses); u; u = u->next_use)
      if (u->type == type)
        return u;
    return nullptr;
  }

  ocode *first_ = nullptr;
  basic_block *blocks_ = nullptr;
  basic_block *lone_ = nullptr;
  bitset_map *defs_ = nullptr;
  bitset_map *uses_ = nullptr;
};

// The rows hold functions, not ready elements, because the fixture's symbols are to be read after
// renew() has run for that row. The expected names are in the sorted order of defs_of() and
// uses_of(). A register of several bytes appears under its low byte, so the high byte of FSR0 is
// FSR0L+1.
TEST_F(DfaTest, EachInstructionDefinesAndUsesWhatItsRowSays) {
  struct Case {
    const char *name;
    std::function<ocode *(DfaTest &)> make;
    lines defs, uses;
  } cases[] = {
    {"BSF STATUS,2 sets only Z",
     [](DfaTest &) { return op(ikr_BSF(STATUSsym, 0, 2)); },
     {"Z"},
     {"C", "DC", "N", "OV", "Z"}},
    {"MOVF a,F writes no byte of a", [](DfaTest &t) { return wf(MOVF, t.a_, 1); }, {"N", "Z"}, {"a+0"}},
    {"MOVF a,W", [](DfaTest &t) { return wf(MOVF, t.a_, 0); }, {"N", "WREG+0", "Z"}, {"a+0"}},
    {"INCF a,F writes a",
     [](DfaTest &t) { return wf(INCF, t.a_, 1); },
     {"C", "DC", "N", "OV", "Z", "a+0"},
     {"a+0"}},
    {"INCF a,W writes only W and the flags",
     [](DfaTest &t) { return wf(INCF, t.a_, 0); },
     {"C", "DC", "N", "OV", "WREG+0", "Z"},
     {"a+0"}},
    {"a banked read uses BSR",
     [](DfaTest &t) { return wf(MOVF, t.d_, 0); },
     {"N", "WREG+0", "Z"},
     {"BSR+0", "d+0"}},
    {"a banked clear uses BSR only", [](DfaTest &t) { return op(ikr_CLRF(t.d_, 0)); }, {"Z", "d+0"}, {"BSR+0"}},
    {"a write through INDF0 is a pointer definition",
     [](DfaTest &) { return op(ikr_MOVWF(INDF0sym, 0)); },
     {"ptr"},
     {"FSR0L+0", "FSR0L+1", "WREG+0"}},
    {"a write through POSTINC0 also moves FSR0",
     [](DfaTest &) { return op(ikr_MOVWF(POSTINC0sym, 0)); },
     {"FSR0L+0", "FSR0L+1", "ptr"},
     {"FSR0L+0", "FSR0L+1", "WREG+0"}},
    {"a pop into W",
     [](DfaTest &) { return wf(MOVF, POSTDEC1sym, 0); },
     {"FSR1L+0", "FSR1L+1", "N", "WREG+0", "Z"},
     {"FSR1L+0", "FSR1L+1", "ptr"}},
    {"a read through PLUSW2",
     [](DfaTest &) { return wf(MOVF, PLUSW2sym, 0); },
     {"N", "WREG+0", "Z"},
     {"FSR1L+0", "FSR1L+1", "FSR2L+0", "FSR2L+1", "WREG+0", "ptr"}},
#if KR_EXTENDED_MODE
    {"a frame byte written",
     [](DfaTest &) { return op(ikr_MOVWF_idx(3)); },
     {"ptr"},
     {"FSR2L+0", "FSR2L+1", "WREG+0", "ptr"}},
    {"a frame byte read",
     [](DfaTest &) { return op(ikr_opWF_idx(MOVF, 3, 0)); },
     {"N", "WREG+0", "Z"},
     {"FSR2L+0", "FSR2L+1", "ptr"}},
    {"a frame byte incremented in W",
     [](DfaTest &) { return op(ikr_opWF_idx(INCF, 3, 0)); },
     {"C", "DC", "N", "OV", "WREG+0", "Z"},
     {"FSR2L+0", "FSR2L+1", "ptr"}},
#endif
    {"MOVFF", [](DfaTest &t) { return movff(t.a_, t.d_); }, {"d+0"}, {"a+0"}},
    {"MOVFF from POSTINC0 to POSTDEC1",
     [](DfaTest &) { return movff(POSTINC0sym, POSTDEC1sym); },
     {"FSR0L+0", "FSR0L+1", "FSR1L+0", "FSR1L+1", "ptr"},
     {"FSR0L+0", "FSR0L+1", "FSR1L+0", "FSR1L+1", "ptr"}},
    {"MOVLW", [](DfaTest &) { return op(ikr_MOVLW(5)); }, {"WREG+0"}, {}},
    {"ADDLW", [](DfaTest &) { return op(ikr_ADDLW(5)); }, {"C", "DC", "N", "OV", "WREG+0", "Z"}, {"WREG+0"}},
    {"ANDLW", [](DfaTest &) { return op(ikr_ANDLW(5)); }, {"N", "WREG+0", "Z"}, {"WREG+0"}},
    {"DAW", [](DfaTest &) { return op(ikr_opLW(DAW, 0)); }, {"C", "WREG+0"}, {"C", "DC", "WREG+0"}},
    {"RLCF a,F", [](DfaTest &t) { return wf(RLCF, t.a_, 1); }, {"C", "N", "Z", "a+0"}, {"C", "a+0"}},
    {"ADDWFC a,W",
     [](DfaTest &t) { return wf(ADDWFC, t.a_, 0); },
     {"C", "DC", "N", "OV", "WREG+0", "Z"},
     {"C", "WREG+0", "a+0"}},
    {"ADDWF WREG uses W once",
     [](DfaTest &) { return wf(ADDWF, WREGsym, 0); },
     {"C", "DC", "N", "OV", "WREG+0", "Z"},
     {"WREG+0"}},
    {"SWAPF a,F", [](DfaTest &t) { return wf(SWAPF, t.a_, 1); }, {"a+0"}, {"a+0"}},
    {"CPFSEQ compares with W", [](DfaTest &t) { return op(ikr_CPFSEQ(t.a_, 0)); }, {}, {"WREG+0", "a+0"}},
    {"MULWF", [](DfaTest &t) { return op(ikr_MULWF(t.a_, 0)); }, {"PRODL+0", "PRODL+1"}, {"WREG+0", "a+0"}},
    {"MOVLB", [](DfaTest &) { return op(ikr_MOVLB(1)); }, {"BSR+0"}, {}},
    {"LFSR",
     [](DfaTest &t) { return objAppend(op(ikr_LFSR(t.a_, 0, 0)), op(ikr_LFSR2(t.a_, 0))); },
     {"FSR0L+0", "FSR0L+1", "ptr"},
     {}},
#if KR_EXTENDED_MODE
    {"ADDFSR",
     [](DfaTest &) { return op(ikr_ADDFSR(1, 2)); },
     {"FSR1L+0", "FSR1L+1", "ptr"},
     {"FSR1L+0", "FSR1L+1"}},
#endif
    {"TBLRD*+",
     [](DfaTest &) { return op(ikr_TBLRDPOSTINC()); },
     {"TABLAT+0", "TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"},
     {"TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"}},
    {"TBLWT*",
     [](DfaTest &) { return op(ikr_TBLWT()); },
     {},
     {"TABLAT+0", "TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"}},
    {"CALL", [](DfaTest &) { return call(make_function("g", 0)); }, {"call"}, {"call"}},
#if KR_EXTENDED_MODE
    {"CALLW", [](DfaTest &) { return op(ikr_CALLW()); }, {"call"}, {"WREG+0", "call"}},
    {"MOVSF into a byte",
     [](DfaTest &t) { return objAppend(op(ikr_MOVSF(2)), op(ikr_MOVSF2(2, t.a_, 0))); },
     {"a+0"},
     {"FSR1L+0", "FSR1L+1", "FSR2L+0", "FSR2L+1", "ptr"}},
    {"MOVSS between frame bytes",
     [](DfaTest &) { return objAppend(op(ikr_MOVSS(2)), op(ikr_MOVSS2(2, 3))); },
     {"ptr"},
     {"FSR1L+0", "FSR1L+1", "FSR2L+0", "FSR2L+1", "ptr"}},
    {"PUSHL", [](DfaTest &) { return op(ikr_PUSHL(7)); }, {"FSR2L+0", "FSR2L+1", "ptr"}, {"FSR2L+0", "FSR2L+1"}},
#endif
    {"BTFSS STATUS,0 reads only C", [](DfaTest &) { return op(ikr_BTFSS(STATUSsym, 0, 0)); }, {}, {"C"}},
    {"TSTFSZ", [](DfaTest &t) { return op(ikr_TSTFSZ(t.a_, 0)); }, {}, {"a+0"}},
    {"NEGF a", [](DfaTest &t) { return op(ikr_NEGF(t.a_, 0)); }, {"C", "DC", "N", "OV", "Z", "a+0"}, {"a+0"}},
    {"SETF a", [](DfaTest &t) { return op(ikr_SETF(t.a_, 0)); }, {"a+0"}, {}},
    {"MULLW", [](DfaTest &) { return op(ikr_MULLW(3)); }, {"PRODL+0", "PRODL+1"}, {"WREG+0"}},
    {"PUSH", [](DfaTest &) { return op(ikr_opLW(PUSH, 0)); }, {"STKPTR+0", "TOS+0", "TOS+1", "TOS+2"}, {}},
    {"TBLRD*", [](DfaTest &) { return op(ikr_TBLRD()); }, {"TABLAT+0"}, {"TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"}},
    {"TBLWT*-",
     [](DfaTest &) { return op(ikr_TBLWTPOSTDEC()); },
     {"TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"},
     {"TABLAT+0", "TBLPTRL+0", "TBLPTRL+1", "TBLPTRL+2"}},
    {"RCALL", [](DfaTest &) { return op(ikr_RCALLliteral(0)); }, {"call"}, {"call"}},
    {"RETLW writes W", [](DfaTest &) { return op(ikr_RETLW(1)); }, {"WREG+0"}, {}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    renew();
    tables_of(k.make(*this));
    // Just the first element is asked. For a two-word instruction the expected lists therefore say
    // that everything is recorded on its first word.
    EXPECT_EQ(defs_of(lone_->bblock), k.defs);
    EXPECT_EQ(uses_of(lone_->bblock), k.uses);
    // The next row overwrites lone_ and both maps, so they are released inside the loop.
    release();
  }
}

TEST_F(DfaTest, BranchesUseTheFlagOrTheByteTheyTest) {
  ocode *end = label();
  // Bit tests of a banked byte, of a STATUS flag and of a frame byte (in
  // the traditional build, which has no such test, of an access-bank
  // byte), all branching to the end.
#if KR_EXTENDED_MODE
  ocode *third = objBTFBSSymbol_idx(2, 0, nullptr, 1, "t.c");
  lines third_uses = {"FSR2L+0", "FSR2L+1", "ptr"};
#else
  ocode *third = objBTFBSSymbol(a_, 0, 0, 2, nullptr, 1, "t.c");
  lines third_uses = {"a+0"};
#endif
  // The last number before the label is the bit tested. Bit 3 of the banked d_ needs BSR as well
  // as the byte, while bit 4 of STATUS is the flag N and counts as a use of that flag alone.
  ocode *tests[] = {objBTFBSSymbol(d_, 0, 1, 3, nullptr, 1, "t.c"),
                    objBTFBCSymbol(STATUSsym, 0, 0, 4, nullptr, 1, "t.c"), third};
  for (ocode *t : tests) {
    // The tests were built without a label, so the target is set by hand before the block builder
    // follows the branches.
    t->data.branch.type = LABEL_BRANCH;
    t->data.branch.label_oc = end;
  }
  analyse(function("f", {branch(OC_BZ, end), branch(OC_BNC, end), branch(OC_BNOV, end), branch(OC_BN, end),
                         tests[0], tests[1], tests[2], end, ret()}));
  // One row per branch in program order. Each branch ends its block, so row i belongs to the last
  // element of the i-th block after the one with the begin element.
  lines want[] = {{"Z"}, {"C"}, {"OV"}, {"N"}, {"BSR+0", "d+0"}, {"N"}, third_uses};
  int i = 0;
  for (basic_block *b = blocks_->next; b && i < 7; b = b->next, i++) {
    EXPECT_EQ(uses_of(b->eblock), want[i]) << i;
    EXPECT_EQ(defs_of(b->eblock), lines{}) << i;
  }
  // Without this check a graph with fewer blocks would leave the loop early and the test would
  // pass with branches unchecked.
  EXPECT_EQ(i, 7);
}

TEST_F(DfaTest, InstructionsOutsideTheirRowsAreInternalErrors) {
  struct Case {
    const char *name;
    std::function<ocode *(DfaTest &)> make;
  } cases[] = {
    {"BCF STATUS,5", [](DfaTest &) { return op(ikr_BCF(STATUSsym, 0, 5)); }},
    {"CLRWDT", [](DfaTest &) { return op(ikr_opLW(CLRWDT, 0)); }},
#if KR_EXTENDED_MODE
    {"ADDFSR 3", [](DfaTest &) { return op(ikr_ADDFSR(3, 1)); }},
    {"a banked frame byte",
     [](DfaTest &) {
       inst *ins = ikr_MOVWF_idx(2);
       ins->operand[1].data.literal = 1;
       return op(ins);
     }},
#endif
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    ocode *first = function("f", {k.make(*this), ret()});
    int32_t counter = 1;
    basic_block *blocks = s_calculate_basic_blocks(first, &counter);
    // The death test runs its statement in a child process, so this process builds no map and the
    // blocks are still intact afterwards. They are held in a local variable, which release() does
    // not know, and so are freed by hand below.
    EXPECT_DEATH(free_bitset_map(opt_bitmap_defs(blocks)), "Internal compiler error");
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    // A skip instruction's STATUS bit past the flags, on a lone block.
    tables_of(op(ikr_BTFSC(STATUSsym, 0, 6)), false);
    // The flags are STATUS bits 0 to 4, so bit 6 names none of them. The definitions of the lone
    // block were built without trouble; it is the uses that must refuse it.
    EXPECT_DEATH(free_bitset_map(opt_bitmap_uses(lone_)), "Internal compiler error");
    release();
  }
}

// Walks the set operations one at a time on small sets. The count is in 32-bit words, so bits 3
// and 70 lie in words 0 and 2.
TEST_F(DfaTest, BitsetsGrowOnDemandAndCombineWordByWord) {
  bitset *a = alloc_bitset();
  bitset *b = alloc_bitset();
  EXPECT_EQ(a->count, 0);
  s_set_bit(a, 3);
  s_set_bit(b, 70);
  s_set_bit(b, 3);
  EXPECT_EQ(a->count, 1);
  // Bit 70 came first and needs word 2; bit 3 then extends the set down to word 0. A set holds its
  // words without gaps, so word 1 is held too and the count is 3.
  EXPECT_EQ(b->count, 3);
  EXPECT_FALSE(opt_test_bit(a, 70)); // a missing word reads as zero
  // Union grows to the longer set.
  opt_union_bitsets(a, b);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(members(a), (std::vector<int>{3, 70}));
  // Difference over the common words only.
  bitset *low = alloc_bitset();
  s_set_bit(low, 3);
  opt_intersect_not_bitsets(a, low);
  // The set `low` holds just word 0, so bit 3 goes while bit 70 in word 2 is left alone.
  EXPECT_EQ(members(a), (std::vector<int>{70}));
  // Intersection with an empty set empties, keeping the length.
  bitset *empty = alloc_bitset();
  opt_intersect_bitsets(b, empty);
  EXPECT_EQ(members(b), std::vector<int>{});
  EXPECT_EQ(b->count, 3);
  // Intersection with a shorter set clears the words beyond it.
  s_set_bit(b, 3);
  s_set_bit(b, 70);
  opt_intersect_bitsets(b, low);
  // Bit 70 lies in word 2, past the end of `low`. Leaving words beyond the shorter set untouched
  // would be right for a difference but wrong here.
  EXPECT_EQ(members(b), (std::vector<int>{3}));
  // The complement stays within n bits, also in words beyond them.
  bitset *c = alloc_bitset();
  s_set_bit(c, 1);
  s_set_bit(c, 90);
  // 35 bits fill word 0 and the three lowest bits of word 1. Bit 1 turns off, the other numbers
  // below 35 turn on, and bit 90 in word 2 is cleared and not kept.
  opt_complement_bitset(c, 35);
  std::vector<int> want;
  for (int i = 0; i < 35; i++)
    if (i != 1)
      want.push_back(i);
  EXPECT_EQ(members(c), want);
  bitset *copy = s_copy_bitset(c);
  EXPECT_TRUE(opt_same_bitset(copy, c));
  // Bit 40 is set in the copy alone, so the comparison that follows also shows that the copy has
  // words of its own.
  s_set_bit(copy, 40);
  EXPECT_FALSE(opt_same_bitset(copy, c));
  // Printed lowest bit first, padded with zero words.
  bitset *p = alloc_bitset();
  s_set_bit(p, 0);
  s_set_bit(p, 33);
  StdoutCapture capture;
  // The set reaches word 1 and three words are asked for, so the third prints as zeros. Bit 33 is
  // the second character of the second group, and a space follows every group, the last included.
  s_print_bitset(p, 3);
  EXPECT_EQ(capture.take(),
            "10000000000000000000000000000000 01000000000000000000000000000000 " + std::string(32, '0') + " ");
  for (bitset *s : {a, b, low, empty, c, copy, p})
    free_bitset(s);
}

// A set made by s_set_bit from `bits` in the order given.
bitset *set_of(const std::vector<int> &bits) {
  // The order of `bits` is part of the test: {700, 3} begins at word 21 and is then extended down
  // to word 0, while {3, 700} would grow upwards.
  bitset *set = alloc_bitset();
  for (int n : bits)
    s_set_bit(set, n);
  return set;
}

// The members of a set of numbers below `n`, as a sorted list.
std::vector<int> sorted(std::vector<int> v) {
  // Duplicates are dropped as well, because the expected union is made by joining two lists that
  // may share members.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

TEST_F(DfaTest, SetsThatBeginAtAHighNumberHoldOnlyTheirWordsAndCombineAsWideSets) {
  // Sets begun high (a key first referenced late), then lowered by a later
  // low bit, against the plain list of their members.
  const std::vector<std::vector<int>> inputs = {
      {},           {3},          {700},         {700, 701, 760}, {700, 3},
      {95, 64, 31}, {64, 640, 0}, {1000, 33, 2}, {32, 63},        {5, 70, 700},
  };
  bitset *late = set_of({6400});
  EXPECT_EQ(late->count, 1); // not the 200 words below it
  // Bit 6400 is the lowest bit of word 200. The end is the place after the last word held, here
  // 200 + 1, and is independent of how many words are held.
  EXPECT_EQ(opt_bitset_end(late), 201);
  free_bitset(late);
  for (const std::vector<int> &x : inputs) {
    for (const std::vector<int> &y : inputs) {
      SCOPED_TRACE(testing::PrintToString(x) + " with " + testing::PrintToString(y));
      std::vector<int> want_x = sorted(x), want_y = sorted(y);
      bitset *a = set_of(x);
      bitset *b = set_of(y);
      EXPECT_EQ(members(a), want_x);
      // The probes fall below, inside and beyond the words held. For {700} number 3 lies before
      // the first word and 2000 after the last, and both must read as absent.
      for (int n : {0, 3, 31, 32, 700, 701, 2000})
        EXPECT_EQ(opt_test_bit(a, n), std::count(x.begin(), x.end(), n) > 0) << n;
      bitset *u = s_copy_bitset(a);
      opt_union_bitsets(u, b);
      std::vector<int> want_u = want_x;
      want_u.insert(want_u.end(), want_y.begin(), want_y.end());
      EXPECT_EQ(members(u), sorted(want_u));
      bitset *i = s_copy_bitset(a);
      opt_intersect_bitsets(i, b);
      std::vector<int> want_i, want_d;
      for (int n : want_x)
        (std::count(want_y.begin(), want_y.end(), n) ? want_i : want_d).push_back(n);
      EXPECT_EQ(members(i), want_i);
      // The difference is taken over the words both sets reach.
      bitset *d = s_copy_bitset(a);
      opt_intersect_not_bitsets(d, b);
      std::vector<int> want_diff;
      for (int n : want_x)
        if (!std::count(want_y.begin(), want_y.end(), n) || n / 32 >= opt_bitset_end(b))
          want_diff.push_back(n);
      EXPECT_EQ(members(d), want_diff);
      bitset *c = s_copy_bitset(a);
      // 720 lies below some members, such as 760 and 1000, so the complement must also drop those.
      opt_complement_bitset(c, 720);
      std::vector<int> want_c;
      for (int n = 0; n < 720; n++)
        if (!std::count(want_x.begin(), want_x.end(), n))
          want_c.push_back(n);
      EXPECT_EQ(members(c), want_c);
      // The numbers below a set's first word are not members, so the complement has to hold them.
      // For {700} that means words 0 to 20, all ones, which the set did not hold before.
      EXPECT_EQ(c->first, 0);
      // The same members within the same end are the same set, however
      // the words are held.
      bitset *wide = alloc_bitset_words(opt_bitset_end(a));
      for (int n : x)
        s_set_bit(wide, n);
      EXPECT_TRUE(opt_same_bitset(a, wide));
      EXPECT_TRUE(opt_same_bitset(wide, a));
      EXPECT_EQ(opt_same_bitset(a, b), want_x == want_y && opt_bitset_end(a) == opt_bitset_end(b));
      for (bitset *s : {a, b, u, i, d, c, wide})
        free_bitset(s);
    }
  }
}

TEST_F(DfaTest, TheSymbolTreeFindsEveryKeyAndAddsEachOnce) {
  symref_node *root = nullptr;
  const symbol_t *syms[] = {b_, a_, d_, c_};
  // The first round creates the nodes and the second has to find them again. Each round sets its
  // own bit, so a node whose set is {0, 1} was met in both, and a key added twice would show as
  // two nodes with one bit each.
  for (int round = 0; round < 2; round++)
    for (const symbol_t *s : syms)
      for (int32_t off : {2, 0, 1})
        s_set_bit(symref_btree_add(&root, s, off)->refs, round);
  int nodes = 0;
  std::function<void(const symref_node *)> walk = [&](const symref_node *n) {
    if (!n)
      return;
    nodes++;
    EXPECT_EQ(members(n->refs), (std::vector<int>{0, 1}));
    if (n->left) {
      EXPECT_LT(symrefkeycmp(n->left->sym, n->left->offset, n->sym, n->offset), 0);
    }
    if (n->right) {
      EXPECT_GT(symrefkeycmp(n->right->sym, n->right->offset, n->sym, n->offset), 0);
    }
    walk(n->left);
    walk(n->right);
  };
  walk(root);
  // Four symbols with three offsets each.
  EXPECT_EQ(nodes, 12);
  for (const symbol_t *s : syms)
    for (int32_t off : {0, 1, 2})
      ASSERT_NE(symref_btree_find(root, s, off), nullptr);
  EXPECT_EQ(symref_btree_find(root, a_, 3), nullptr);
  EXPECT_EQ(symref_btree_find(nullptr, a_, 0), nullptr);
  symref_btree_free(root);
}

TEST_F(DfaTest, KeysAddedInOrderKeepTheSymbolTreeShallow) {
  // Bytes of locals are met in creation order; a tree grown into a path
  // would make every lookup walk all of them.
  symref_node *root = nullptr;
  const int count = 1000;
  for (const symbol_t *s : {a_, b_})
    for (int32_t off = 0; off < count; off++)
      s_set_bit(symref_btree_add(&root, s, off)->refs, off);
  // Returns the real height and checks on the way up that the stored one agrees: an empty tree
  // counts 0 and a leaf 1. The order of every child against its parent is checked in the same
  // walk.
  std::function<int(const symref_node *)> depth = [&](const symref_node *n) {
    if (!n)
      return 0;
    int l = depth(n->left), r = depth(n->right);
    EXPECT_EQ(n->height, (l > r ? l : r) + 1);
    if (n->left) {
      EXPECT_LT(symrefkeycmp(n->left->sym, n->left->offset, n->sym, n->offset), 0);
    }
    if (n->right) {
      EXPECT_GT(symrefkeycmp(n->right->sym, n->right->offset, n->sym, n->offset), 0);
    }
    return (l > r ? l : r) + 1;
  };
  // Eleven full levels hold 2,047 keys and ten just 1,023, so 2,000 keys need eleven. The bound of
  // 22 leaves room for a tree that is not perfectly balanced, yet a path would be 2,000 deep.
  EXPECT_LE(depth(root), 2 * 11); // twice the height of a full tree of 2,000 keys
  for (const symbol_t *s : {a_, b_})
    for (int32_t off = 0; off < count; off++) {
      const symref_node *n = symref_btree_find(root, s, off);
      ASSERT_NE(n, nullptr);
      // Both symbols use the same offsets, but each key received its bit once. A lookup that
      // confused two offsets would return another number.
      EXPECT_EQ(members(n->refs), (std::vector<int>{off}));
    }
  EXPECT_EQ(symref_btree_find(root, a_, count), nullptr);
  symref_btree_free(root);
}

TEST_F(DfaTest, AMapFindsEachKeysReferencesAmongMoreKeysThanItRemembers) {
  // A map remembers the nodes it met lately in a few slots; with far more
  // keys than slots, met in turns, every lookup still gives its own key's
  // references and a key never added gives none.
  bitset_map *map = opt_new_map();
  const int keys = 600;
  std::vector<std::vector<int>> expected(2 * keys);
  for (int round = 0; round < 3; round++)
    for (int k = 0; k < 2 * keys; k++) {
      // Numbers below `keys` stand for bytes of a_, the others for bytes of b_. As 7 has no common
      // factor with 1,200, every round meets each key once, in steps that jump about: 0, 7, 14
      // and, after 1,197, 4. Each key so ends with three references.
      int key = (k * 7 + round) % (2 * keys);
      reference *ref = opt_map_new_ref(map);
      ref->type = SYMBOL_REF;
      ref->sym = key < keys ? a_ : b_;
      ref->offset = key % keys;
      // The value returned is the number of the reference in the map. It rises with every
      // addition, so the expected lists are sorted as they are built. The map owns the reference,
      // and freeing the map is all the cleanup needed.
      expected[static_cast<size_t>(key)].push_back(s_add_to_map(map, ref));
    }
  for (int pass = 0; pass < 2; pass++)
    for (int key = 0; key < 2 * keys; key++) {
      const bitset *set = opt_symbol_refs(map, key < keys ? a_ : b_, key % keys);
      ASSERT_NE(set, nullptr) << key;
      EXPECT_EQ(members(set), expected[static_cast<size_t>(key)]) << key;
    }
  for (int32_t off = keys; off < 2 * keys; off++) {
    // a_ was added with offsets 0 to 599 and is asked for 600 to 1,199. c_ was not added at all
    // and is asked for offsets that do exist under the other two symbols, so a match on the offset
    // alone would be caught.
    EXPECT_EQ(opt_symbol_refs(map, a_, off), nullptr) << off;
    EXPECT_EQ(opt_symref_node(map, c_, off - keys), nullptr) << off;
  }
  free_bitset_map(map);
}

TEST_F(DfaTest, TheExitOfOneBlockIsReachedByTheLastDefinitionOfEachLocation) {
  analyse(function("f", {op(ikr_MOVLW(1)), op(ikr_MOVWF(a_, 0)), op(ikr_MOVLW(2)), op(ikr_MOVWF(a_, 0)),
                         wf(INCF, b_, 1), wf(MOVF, c_, 1), ret()}));
  basic_block *exit = blocks_;
  while (exit->next)
    exit = exit->next;
  lines reaching;
  for (int i : members(exit->in))
    reaching.push_back(std::string(inst_print(defs_->ref[i]->oc->data.inst.ins)) + ": " + name_of(defs_->ref[i]));
  // INCF defines all five flags and the later MOVF just Z and N, so C, DC and OV still come from
  // INCF. MOVF c,F is no definition of c. The numbers of the definitions follow the program, hence
  // the order of the lines.
  EXPECT_EQ(reaching, (lines{"movlw 2: WREG+0", "movwf a, 0: a+0", "incf b, 1, 0: b+0", "incf b, 1, 0: C",
                             "incf b, 1, 0: DC", "incf b, 1, 0: OV", "movf c, 1, 0: Z", "movf c, 1, 0: N"}));
  // The reach before each instruction: the second MOVWF sees the second
  // MOVLW's W only.
  const reference *w = use_of(body(3), SYMBOL_REF);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(chain_of(w), lines{"movlw 2: WREG+0"});
}

TEST_F(DfaTest, DefinitionsOfBothArmsReachTheJoin) {
  ocode *other = label(), *join = label();
  analyse(function("f", {wf(MOVF, b_, 1), branch(OC_BZ, other), op(ikr_MOVLW(1)), op(ikr_MOVWF(a_, 0)),
                         branch(OC_BRANCH, join), other, op(ikr_CLRF(a_, 0)), join, wf(MOVF, a_, 0),
                         op(ikr_MOVWF(c_, 0)), ret()}));
  // MOVF a, W after the join reads a from either arm.
  ocode *read = nullptr;
  // Looks the instruction up by opcode and operand instead of by place, which keeps the test
  // independent of how labels and branches are laid out in the blocks. The MOVF at the top reads
  // b_ and does not match.
  for (basic_block *b = blocks_; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      if (oc->type == OC_INST && oc->data.inst.ins->opcode == MOVF &&
          oc->data.inst.ins->operand[0].data.symbol.sym == a_)
        read = oc;
  ASSERT_NE(read, nullptr);
  // Neither arm passes through the other, so neither write kills the other. CLRF stands later in
  // the function and so comes first in the chain.
  EXPECT_EQ(chain_of(use_of(read, SYMBOL_REF)), (lines{"clrf a, 0: a+0", "movwf a, 0: a+0"}));
}

TEST_F(DfaTest, ACallUsesEveryReachingDefinitionAndAPointerReadAllButTheFixedRegisters) {
  symbol_t *g = make_function("g", 0);
  analyse(
      function("f", {op(ikr_MOVLW(1)), op(ikr_MOVWF(a_, 0)), op(ikr_MOVWF(tmp_get_sym(), 4)), op(ikr_MOVLB(1)),
                     op(ikr_MOVWF(d_, 0)), op(ikr_MOVLW(2)), op(ikr_MULLW(3)), op(ikr_LFSR(a_, 0, 0)),
                     op(ikr_LFSR2(a_, 0)), op(ikr_MOVWF(INDF0sym, 0)), wf(MOVF, INDF0sym, 0), call(g), ret()}));
  // LFSR takes places 7 and 8 with its two words, which puts the read at 10 and the call at 11.
  ocode *read = body(10);
  ASSERT_EQ(std::string(inst_print(read->data.inst.ins)), "movf INDF0, 0, 0");
  const reference *p = use_of(read, PTR_REF);
  ASSERT_NE(p, nullptr);
  // Not W, the temporaries, BSR, PRODL or FSR0L; the earlier pointer write
  // and the flags count.
  // Newest first.
  EXPECT_EQ(chain_of(p), (lines{"movwf INDF0, 0: ptr", "lfsr 0, a: ptr", "movwf d, 1: d+0", "movwf a, 0: a+0"}))
      << testing::PrintToString(chain_of(p));
  ocode *c = body(11);
  const reference *u = use_of(c, CALL_REF);
  ASSERT_NE(u, nullptr);
  lines chain = chain_of(u);
  // Every definition that reaches the call, the first ones killed.
  std::vector<int> reaching = members(static_cast<bitset *>(c->reach));
  // A call's chain holds as many entries as there are definitions reaching it, with no exception
  // for fixed registers or temporaries, unlike the pointer read above.
  EXPECT_EQ(chain.size(), reaching.size());
  EXPECT_EQ(std::count(chain.begin(), chain.end(), "movlw 1: WREG+0"), 0);
  EXPECT_EQ(std::count(chain.begin(), chain.end(), "movlw 2: WREG+0"), 0); // MOVF INDF0, W came later
  EXPECT_EQ(std::count(chain.begin(), chain.end(), "movf INDF0, 0, 0: WREG+0"), 1);
  EXPECT_EQ(std::count(chain.begin(), chain.end(), "movwf __tmp_0 + 4" TMP_BANK ": __tmp_0+4"), 1)
      << testing::PrintToString(chain);
}

// Reaching definitions solved on the instructions themselves, each one a
// node of its own: per instruction, the definitions that reach the point
// before it.
std::vector<std::vector<bool>> instruction_reach(basic_block *blocks, const bitset_map *defs) {
  // A slow but simple solution used as the reference. The elements are numbered through all blocks
  // in order, and the result is indexed by that number, so a caller has to walk the blocks in the
  // same way.
  std::vector<ocode *> ocs;
  std::vector<std::vector<int>> next; // successors by place
  std::vector<std::pair<basic_block *, int>> firsts;
  for (basic_block *b = blocks; b; b = b->next) {
    firsts.push_back({b, static_cast<int>(ocs.size())});
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      ocs.push_back(oc);
  }
  auto first_of = [&](const basic_block *b) {
    for (const auto &f : firsts)
      if (f.first == b)
        return f.second;
    return -1;
  };
  next.resize(ocs.size());
  int at = 0;
  // Inside a block the successor is the next element; from the last element control goes to the
  // first element of every successor block.
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next, at++)
      if (oc != b->eblock)
        next[at].push_back(at + 1);
      else
        for (const blockset *s = b->succ; s; s = s->next)
          next[at].push_back(first_of(s->node));
  // Tells whether a definition of y kills x: the same byte of the same symbol or the same flag.
  // Pointer and call definitions give false even against themselves, because what they write is
  // not known exactly, so they kill nothing.
  auto same = [](const reference *x, const reference *y) {
    return x->type == y->type && (x->type == SYMBOL_REF ? x->sym == y->sym && x->offset == y->offset
                                                        : x->type == CC_REF && x->flag == y->flag);
  };
  std::vector<std::vector<bool>> in(ocs.size(), std::vector<bool>(defs->count));
  // Starts from empty sets and repeats until a pass adds nothing. Entries change from false to
  // true and not back, so the loop must end, and a round trip through a loop in the function is
  // covered by further passes.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < ocs.size(); i++) {
      std::vector<bool> out = in[i];
      // All kills are made before the definitions of this element are added below. In a single
      // pass, an instruction that defines one byte twice would remove its own first definition
      // when it came to the second.
      for (int d = 0; d < defs->count; d++)
        if (defs->ref[d]->oc == ocs[i])
          for (int k = 0; k < defs->count; k++)
            if (same(defs->ref[k], defs->ref[d]))
              out[k] = false;
      for (int d = 0; d < defs->count; d++)
        if (defs->ref[d]->oc == ocs[i])
          out[d] = true;
      for (int n : next[i])
        for (int d = 0; d < defs->count; d++)
          if (out[d] && !in[n][d]) {
            in[n][d] = true;
            changed = true;
          }
    }
  }
  return in;
}

TEST_F(DfaTest, BlockSetsAndChainsAgreeWithASolutionOnTheInstructions) {
  // A loop round a diamond, a call and reads through a pointer, an
  // instruction that defines one byte twice (MOVFF into FSR0L from
  // POSTINC0), and a block that nothing reaches.
  symbol_t *g = make_function("g", 0);
  analyse(function("f", {loop_round_a_diamond(g)}));
  std::vector<std::vector<bool>> expect = instruction_reach(blocks_, defs_);
  immutable_sym rows[num_immutable_syms];
  opt_immutable_syms(rows);
  // True for the bytes of the registers in the immutable table, where a row covers its first
  // `bytes` offsets. A pointer read is expected not to depend on these.
  auto fixed = [&](const reference *def) {
    for (const immutable_sym &row : rows)
      if (def->type == SYMBOL_REF && def->sym == row.sym && def->offset < row.bytes)
        return true;
    return false;
  };
  // `at` numbers the elements as instruction_reach() did, so it must advance for every element,
  // also for those without uses.
  int at = 0, chained = 0;
  basic_block *exit = nullptr;
  for (basic_block *b = blocks_; b; b = b->next) {
    exit = b;
    for (ocode *oc = b->bblock; oc; oc = oc->next, at++) {
      std::vector<int> reach;
      for (int d = 0; d < defs_->count; d++)
        if (expect[at][d])
          reach.push_back(d);
      EXPECT_EQ(members(static_cast<bitset *>(oc->reach)), reach) << "element " << at;
      for (const reference *u = static_cast<const reference *>(oc->uses); u; u = u->next_use) {
        std::vector<int> want; // newest first
        // The numbers rise with the program, so walking them backwards gives the newest first, the
        // order of the chains.
        for (auto d = reach.rbegin(); d != reach.rend(); ++d) {
          const reference *def = defs_->ref[*d];
          bool same = def->type == u->type &&
                      (u->type == SYMBOL_REF ? def->sym == u->sym && def->offset == u->offset
                                             : u->type != CC_REF || def->flag == u->flag);
          // Three rules: a call takes every reaching definition, a pointer read takes all but
          // those of fixed registers, and a plain byte or flag takes the definitions of exactly
          // that location.
          if (u->type == CALL_REF || (u->type == PTR_REF && !fixed(def)) || (same && u->type != PTR_REF))
            want.push_back(*d);
        }
        std::vector<int> got;
        for (const ref_list *c = u->chain; c; c = c->next)
          got.push_back(c->ref->number);
        EXPECT_EQ(got, want) << "element " << at << ", use " << name_of(u);
        chained += static_cast<int>(got.size());
      }
    }
  }
  // Guards against a run in which the chains and the expected lists are both nearly empty and
  // agree without showing much.
  EXPECT_GT(chained, 40);
  // What reaches the end: the exit block's in; the in sets are the same
  // when only they are kept.
  std::vector<int> end;
  // The last element is the function's end element, alone in the exit block. What reaches the
  // point before it is therefore the `in` set of that block.
  for (int d = 0; d < defs_->count; d++)
    if (expect[at - 1][d])
      end.push_back(d);
  EXPECT_EQ(members(exit->in), end);
  for (basic_block *b = blocks_; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      // The sets are freed and the pointers cleared so that the check further down proves that the
      // block-only solver makes none. A pointer left set would also be freed again on release.
      free_bitset(static_cast<bitset *>(oc->reach));
      oc->reach = nullptr;
    }
  // The members are copied out as plain lists because the second solution below works on the same
  // blocks and their `in` fields.
  std::vector<std::vector<int>> sets;
  for (basic_block *b = blocks_; b; b = b->next)
    sets.push_back(members(b->in));
  opt_reaching_block_defs(blocks_, defs_);
  std::vector<std::vector<int>> again;
  for (basic_block *b = blocks_; b; b = b->next) {
    again.push_back(members(b->in));
    // Only the `in` sets may remain after this solver; the sets it works with must be gone.
    EXPECT_TRUE(!b->gen && !b->kill && !b->out);
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      EXPECT_EQ(oc->reach, nullptr);
  }
  EXPECT_EQ(again, sets);
}

TEST(SymrefOrder, SymbolsOrderByCreationNotByAddress) {
  // The record at the lower address was made later.
  symbol_t records[2] = {};
  records[0].serial = 8;
  records[1].serial = 5;
  // The offsets are chosen to disagree with the serials: 0 is below 3, yet serial 8 is above 5.
  // The positive result shows that the serial decides first and the offset counts just within one
  // symbol.
  EXPECT_GT(symrefkeycmp(&records[0], 0, &records[1], 3), 0);
  EXPECT_LT(symrefkeycmp(&records[1], 3, &records[0], 0), 0);
  // One symbol: by offset.
  EXPECT_LT(symrefkeycmp(&records[0], 1, &records[0], 2), 0);
  EXPECT_EQ(symrefkeycmp(&records[0], 2, &records[0], 2), 0);
  // Records made outside the tables come first, by address.
  symbol_t loose[2] = {};
  // A zeroed record has serial 0, which sorts before 5. Two such records have equal serials, so
  // their addresses settle the order.
  EXPECT_LT(symrefkeycmp(&loose[1], 0, &records[1], 0), 0);
  EXPECT_LT(symrefkeycmp(&loose[0], 0, &loose[1], 0), 0);
  EXPECT_GT(symrefkeycmp(&loose[1], 0, &loose[0], 0), 0);
  // The tables number what they make in order.
  symbol_t *first = sym_create_symbol("first", nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
  symbol_t *second = sym_create_symbol("second", nullptr, EXTERNAL_LINKAGE, NO_SCLASS);
  EXPECT_LT(first->serial, second->serial);
  // Zero is the serial of records made outside the tables, so the tables must not hand it out.
  EXPECT_NE(first->serial, 0u);
}

} // namespace
