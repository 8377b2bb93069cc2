// The pass-2 actions of the addresses and indirections, run through the
// action harness and through whole labelled trees: the records the address
// rules pass up, the code that loads an address or reads a value through
// FSR0 or TBLPTR (also when the pointer register itself is the target), and
// the internal checks.
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "common/cerror.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "grammar-extended/genkr_pointers.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Nonterminals the tests reduce for.
constexpr int kPram8 = 52;
constexpr int kRv16ram16 = 63;

class PointerActionsTest : public ActionTest {
protected:
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionTest::TearDown();
  }
  // A named object leaf of the operator (I_IDRAM8 ... I_IDSTK).
  static pcodell_t *id(int32_t op, symbol_t *sym) {
    pcodell_t *leaf = tree_node(op);
    leaf->data.expr.var.sym = sym;
    return leaf;
  }
  // A 16-bit integer constant leaf.
  static pcodell_t *constant16(uint32_t value) {
    pcodell_t *c = tree_node(I_CNST16);
    c->data.expr.cnst.value.type = CONST_UINT;
    c->data.expr.cnst.value.value.word = value;
    return c;
  }
  // An address plus constant node of the operator with the sub-operator.
  static pcodell_t *sum(int32_t op, uint32_t cop, pcodell_t *left, pcodell_t *right) {
    pcodell_t *node = tree_node(op, left, right);
    node->data.expr.cop = cop;
    return node;
  }
  static attrib_record with_code(attrib_record r, ocode *code) {
    r.ilist = code;
    return r;
  }
  static attrib_record with_size(attrib_record r, int32_t size) {
    r.size = size;
    return r;
  }
  static attrib_record integer(int32_t value) {
    attrib_record r{};
    r.icnst = value;
    return r;
  }
  static ocode *mark(int k) { return objInst(ikr_MOVLW(k), 1, "t.c"); }
  // A chain rule with the own target and kid 0.
  lines chain(int rule, attrib_record target, attrib_record kid) {
    action_records in;
    in.own = target;
    in.kid[0] = kid;
    return code_lines(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
  }
};

TEST_F(PointerActionsTest, NamedObjectsAreTheirSymbolAtOffsetZeroWithoutCode) {
  for (int rule : {2369, 2373, 2380, 2384}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = with_code(at_loc(s, 9), mark(1));
    action_records out = run_action(2, rule, id(I_IDRAM8, n), in);
    EXPECT_EQ(out.own.loc.sym, n);
    EXPECT_EQ(out.own.loc.offset, 0);
    EXPECT_EQ(out.own.ilist, nullptr);
  }
}

TEST_F(PointerActionsTest, AnElementOfAnAccessArrayIsTheArrayAtTheElementsOffsetWithoutCode) {
  // &a[3]: I_cop16(I_IDRAM8 a, 3) reduced for pram8.
  attrib_record out = reduce_into(sum(I_cop16, B_ADD, id(I_IDRAM8, n), constant16(3)), kPram8, {});
  EXPECT_EQ(out.loc.sym, n);
  EXPECT_EQ(out.loc.offset, 3);
  EXPECT_EQ(out.ilist, nullptr);
  // The constant on the left, through the harness: its code comes first.
  // (Fresh code each time: joining a list into another changes it.)
  action_records in;
  for (int rule : {2372, 2376, 2383, 2387}) {
    SCOPED_TRACE(rule);
    in.kid[0] = with_code(integer(-2), mark(1));
    in.kid[1] = with_code(at_loc(s, 10), mark(2));
    action_records got = run_action(2, rule, sum(I_cop16, B_ADD, nullptr, nullptr), in);
    EXPECT_EQ(got.own.loc.sym, s);
    EXPECT_EQ(got.own.loc.offset, 8);
    EXPECT_EQ(code_lines(got.own.ilist), (lines{"movlw 1", "movlw 2"}));
  }
  for (int rule : {2371, 2375, 2382, 2386}) {
    SCOPED_TRACE(rule);
    in.kid[0] = with_code(at_loc(s, 10), mark(1));
    in.kid[1] = with_code(integer(5), mark(2));
    action_records got = run_action(2, rule, sum(I_cop16, B_ADD, nullptr, nullptr), in);
    EXPECT_EQ(got.own.loc.offset, 15);
    EXPECT_EQ(code_lines(got.own.ilist), (lines{"movlw 2", "movlw 1"}));
  }
}

TEST_F(PointerActionsTest, AnAddressPlusAConstantOtherThanAnAdditionEndsInTheInternalError) {
  // The matcher has no such address for another operator at any cost: the
  // reduction stops as unable to cover the tree.
  EXPECT_THROW(reduce_into(sum(I_cop16, B_OR, id(I_IDRAM8, n), constant16(3)), kPram8, {}), cerror_abort);
  action_records in;
  in.kid[1] = integer(1);
  for (int rule : {2371, 2372, 2375, 2376, 2378, 2379, 2382, 2383, 2386, 2387}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(run_action(2, rule, sum(I_cop16, B_XOR, nullptr, nullptr), in), "Internal compiler error");
  }
}

TEST_F(PointerActionsTest, StackObjectsAreTheirFrameIndexAndSumsWrapAtTheReachButOnePastTheEnd) {
  symbol_t *local = make_variable("local", NEAR_RANGE);
  local->data.var.offset = 95;
  action_records out = run_action(2, 2377, id(I_IDSTK, local), {});
  EXPECT_EQ(out.own.loc.offset, 95);
  EXPECT_EQ(out.own.loc.sym, nullptr);
  EXPECT_EQ(out.own.ilist, nullptr);
  local->data.var.offset = -1;
  EXPECT_DEATH(run_action(2, 2377, id(I_IDSTK, local), {}), "Internal compiler error");

  struct row {
    int32_t k, c, expected;
  };
  for (const row &r : std::vector<row>{
           {10, 5, 15}, {90, 6, 96}, {90, 7, 1}, {0, 96, 96}, {4, -6, -2}, {50, 100, 54}, {0, 192, 0}}) {
    SCOPED_TRACE(std::to_string(r.k) + "+" + std::to_string(r.c));
    action_records in;
    in.kid[0] = at_loc(nullptr, r.k);
    in.kid[1] = integer(r.c);
    EXPECT_EQ(run_action(2, 2378, sum(I_cop16, B_ADD, nullptr, nullptr), in).own.loc.offset, r.expected);
    std::swap(in.kid[0], in.kid[1]);
    EXPECT_EQ(run_action(2, 2379, sum(I_cop16, B_ADD, nullptr, nullptr), in).own.loc.offset, r.expected);
  }
}

TEST_F(PointerActionsTest, AddressesBecomeRelocatedConstantsAndWiderAddressClassesAsTheyAre) {
  for (int rule : {2370, 2374, 2381, 2385}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = with_code(at_loc(s, 6), mark(1));
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.gcnst.type, RELOC_CONST);
    EXPECT_EQ(out.own.gcnst.value.sym, s);
    EXPECT_EQ(out.own.gcnst.offset, 6);
    EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1"}));
  }
  for (int rule : {2388, 2389}) {
    action_records in;
    in.kid[0] = with_size(with_code(at_loc(n, 2), mark(1)), 7);
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, n);
    EXPECT_EQ(out.own.loc.offset, 2);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
}

TEST_F(PointerActionsTest, AnAddressLoadsIntoTwoOrThreeBytesWithOneBankSelectForABankedTarget) {
  EXPECT_EQ(chain(2390, at_loc(FSR0Lsym, 0), at_loc(s, 4)),
            (lines{"movlw s + 4", "movwf FSR0L, 0", "movlw high( s + 4 )", "movwf FSR0L + 1, 0"}));
  EXPECT_EQ(chain(2395, at_loc(f, 0), with_code(at_loc(s, 0), mark(1))),
            (lines{"movlw 1", "movlb high( f )", "movlw s", "movwf f, 1", "movlw high( s )", "movwf f + 1, 1"}));
  EXPECT_EQ(chain(2396, at_loc(TBLPTRLsym, 0), at_loc(s, 0)),
            (lines{"movlw s", "movwf TBLPTRL, 0", "movlw high( s )", "movwf TBLPTRL + 1, 0", "movlw upper( s )",
                   "movwf TBLPTRL + 2, 0"}));
  EXPECT_EQ(chain(2397, at_loc(f, 0), at_loc(s, 1)),
            (lines{"movlb high( f )", "movlw s + 1", "movwf f, 1", "movlw high( s + 1 )", "movwf f + 1, 1",
                   "movlw upper( s + 1 )", "movwf f + 2, 1"}));
}

TEST_F(PointerActionsTest, AFrameAddressIsFsr2PlusTheIndexCarriedIntoTheHighByteOnlyWhenItCanChange) {
  const lines copy_high = {"movff FSR2L + 1", "word2 n + 1"};
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, 0)),
            (lines{"movff FSR2L", "word2 n", "movff FSR2L + 1", "word2 n + 1"}));
  // Index 0 needs no bank select, also for a banked target.
  EXPECT_EQ(chain(2393, at_loc(f, 0), at_loc(nullptr, 0)),
            (lines{"movff FSR2L", "word2 f", "movff FSR2L + 1", "word2 f + 1"}));
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, 5)),
            (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf n, 0", "movff FSR2L + 1", "word2 n + 1"}));
  EXPECT_EQ(chain(2393, at_loc(f, 0), at_loc(nullptr, 5)),
            (lines{"movlb high( f )", "movf FSR2L, 0, 0", "addlw 5", "movwf f, 1", "movff FSR2L + 1",
                   "word2 f + 1"}));
  // One past the end of an object that ends a full frame.
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, 96)),
            (lines{"movf FSR2L, 0, 0", "addlw 96", "movwf n, 0", "movff FSR2L + 1", "word2 n + 1"}));
  // A negative index borrows from the high byte.
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, -2)),
            (lines{"movf FSR2L, 0, 0", "addlw 254", "movwf n, 0", "movlw 255", "addwfc FSR2L + 1, 0, 0",
                   "movwf n + 1, 0"}));
  stack_multi_bank_flag = 1;
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, 5)),
            (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf n, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
                   "movwf n + 1, 0"}));
  EXPECT_EQ(chain(2392, at_loc(n, 0), at_loc(nullptr, 0)),
            (lines{"movff FSR2L", "word2 n", "movff FSR2L + 1", "word2 n + 1"}));
}

TEST_F(PointerActionsTest, ValuesThroughFsr0GoForwardAndEndAtTheLastByte) {
  EXPECT_EQ(chain(2398, at_loc(f, 0), with_code({}, mark(1))), (lines{"movlw 1", "movff INDF0", "word2 f"}));
  EXPECT_EQ(chain(2400, at_loc(f, 0), {}), (lines{"movff POSTINC0", "word2 f", "movff INDF0", "word2 f + 1"}));
  EXPECT_EQ(chain(2401, at_loc(f, 0), {}),
            (lines{"movff POSTINC0", "word2 f", "movff POSTINC0", "word2 f + 1", "movff INDF0", "word2 f + 2"}));
  EXPECT_EQ(chain(2402, at_loc(f, 4), {}).size(), 8u);
  EXPECT_EQ(chain(2403, with_size(at_loc(f, 0), 5), {}).back(), "word2 f + 4");
  EXPECT_EQ(chain(2403, with_size(at_loc(f, 0), 0), with_code({}, mark(1))), (lines{"movlw 1"}));
  // A pointer fetched through a pointer into FSR0 itself.
  EXPECT_EQ(chain(2399, at_loc(FSR0Lsym, 0), {}),
            (lines{"movf POSTINC0, 0, 0", "movff INDF0", "word2 FSR0L + 1", "movwf FSR0L, 0"}));
  EXPECT_EQ(chain(2400, at_loc(FSR0Lsym, 0), {}), (lines{"movlb high( FSR0L )", "movf POSTINC0, 0, 0",
                                                         "movff INDF0", "word2 FSR0L + 1", "movwf FSR0L, 0"}));
}

TEST_F(PointerActionsTest, ValuesThroughTblptrGoForwardAndIntoTblptrThroughWAndTheFreeStackByte) {
  EXPECT_EQ(chain(2404, at_loc(f, 0), {}), (lines{"tblrd", "movff TABLAT", "word2 f"}));
  EXPECT_EQ(chain(2405, at_loc(n, 0), {}),
            (lines{"tblrdpostinc", "movff TABLAT", "word2 n", "tblrd", "movff TABLAT", "word2 n + 1"}));
  EXPECT_EQ(chain(2409, at_loc(f, 0), {}).size(), 12u);
  EXPECT_EQ(chain(2410, with_size(at_loc(f, 0), 0), {}), lines{});
  EXPECT_EQ(chain(2405, at_loc(TBLPTRLsym, 0), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "tblrd", "movff TABLAT", "word2 TBLPTRL + 1",
                   "movwf TBLPTRL, 0"}));
  // TBLPTRU, TBLPTRH and TBLPTRL are written in that order.
  EXPECT_EQ(chain(2407, at_loc(TBLPTRLsym, 0), {}),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "tblrdpostinc", "movff TABLAT", "word2 INDF1", "tblrd",
                   "movff TABLAT", "word2 TBLPTRL + 2", "movff INDF1", "word2 TBLPTRL + 1", "movwf TBLPTRL, 0"}));
  EXPECT_EQ(chain(2408, at_loc(f, 0), {}),
            (lines{"tblrdpostinc", "movff TABLAT", "word2 f", "tblrdpostinc", "movff TABLAT", "word2 f + 1",
                   "tblrd", "movff TABLAT", "word2 f + 2"}));
}

TEST_F(PointerActionsTest, IndirectionsPassThePointersCodeOrTheAddressRecordUpWithTheSizeOfAStructure) {
  pcodell_t *node = tree_node(I_INDXRAM16);
  node->size = 11;
  for (int rule = 2411; rule <= 2455; rule++) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = with_size(at_loc(s, 1), 3);
    in.kid[0] = with_code(at_loc(n, 7), mark(1));
    action_records out = run_action(2, rule, node, in);
    // A 16-bit program-memory pointer leaves TBLPTRU cleared after it.
    static const std::set<int> near_rom = {2436, 2440, 2444, 2448, 2452};
    lines expected = near_rom.count(rule) ? lines{"movlw 1", "clrf TBLPTRU, 0"} : lines{"movlw 1"};
    EXPECT_EQ(code_lines(out.own.ilist), expected);
    static const std::set<int> through_pointer = {2411, 2413, 2416, 2418, 2421, 2423, 2426, 2428, 2431, 2433,
                                                  2436, 2438, 2440, 2442, 2444, 2446, 2448, 2450, 2452, 2454};
    // Through a pointer the location is not touched; at a constant address
    // it is the address kid's.
    bool pointer = through_pointer.count(rule) != 0;
    // A structure's size is the node's; other values keep what their record
    // held (the own record through a pointer, the address's otherwise).
    bool structure = (rule >= 2431 && rule <= 2435) || rule >= 2452;
    EXPECT_EQ(out.own.size, structure ? 11 : pointer ? 3 : 0);
    EXPECT_EQ(out.own.loc.sym, pointer ? s : n);
    EXPECT_EQ(out.own.loc.offset, pointer ? 1 : 7);
  }
}

TEST_F(PointerActionsTest, ReadingThroughABankedPointerIntoABankedVariable) {
  // *p, p a 16-bit pointer in banked RAM, read into the banked target x.
  symbol_t *p = make_variable("p", FAR_RANGE);
  pcodell_t *tree = tree_node(I_IND16RAM16, tree_node(I_IND16RAM16, id(I_IDRAM16, p)));
  EXPECT_EQ(code_lines(reduce_into(tree, kRv16ram16, at_loc(f, 0)).ilist),
            (lines{"movff p", "word2 FSR0L", "movff p + 1", "word2 FSR0L + 1", "movff POSTINC0", "word2 f",
                   "movff INDF0", "word2 f + 1"}));
  // **pp: the inner pointer is fetched through FSR0 into FSR0 itself.
  tree = tree_node(I_IND16RAM16, tree_node(I_IND16RAM16, tree_node(I_IND16RAM16, id(I_IDRAM16, p))));
  EXPECT_EQ(code_lines(reduce_into(tree, kRv16ram16, at_loc(f, 0)).ilist),
            (lines{"movff p", "word2 FSR0L", "movff p + 1", "word2 FSR0L + 1", "movf POSTINC0, 0, 0",
                   "movff INDF0", "word2 FSR0L + 1", "movwf FSR0L, 0", "movff POSTINC0", "word2 f", "movff INDF0",
                   "word2 f + 1"}));
}

TEST_F(PointerActionsTest, AFarProgramMemoryPointerIsReadIntoTblptrItself) {
  // The 24-bit pointer lies in program memory at a constant address: its
  // value is read through TBLPTR into TBLPTR, then the byte it points to.
  attrib_record target = at_loc(f, 0);
  pcodell_t *pointer = tree_node(I_IND24ROM24, id(I_IDROM24, s));
  attrib_record out = reduce_into(tree_node(I_IND16ROM24, pointer), kRv16ram16, target);
  lines got = code_lines(out.ilist);
  lines expected_tail = {"tblrdpostinc",      "movf TABLAT, 0, 0", "tblrdpostinc",
                         "movff TABLAT",      "word2 INDF1",       "tblrd",
                         "movff TABLAT",      "word2 TBLPTRL + 2", "movff INDF1",
                         "word2 TBLPTRL + 1", "movwf TBLPTRL, 0",  "tblrdpostinc",
                         "movff TABLAT",      "word2 f",           "tblrd",
                         "movff TABLAT",      "word2 f + 1"};
  ASSERT_GE(got.size(), expected_tail.size());
  EXPECT_EQ(lines(got.end() - static_cast<long>(expected_tail.size()), got.end()), expected_tail);
}

} // namespace
