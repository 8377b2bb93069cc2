// The pass-2 actions of the 16-, 24- and 32-bit compound assignments: their
// listings (the constants that need no instruction or one bit instruction,
// the byte walks through FSR0 and TBLPTR, the frame recipes, the copies into
// the parent's target), where the kids' code goes, the own location left,
// the stack-usage events of a popped operand, the checks that stop a rule
// chosen for another sub-operator, and each row against its rule's text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "grammar-extended/genkr_compound16.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_wide.h"

namespace {

using lines = std::vector<std::string>;

// A node of `op` with the sub-operator `cop` over two operand leaves.
pcodell_t *op_node(int32_t op, uint32_t cop = B_ADD) {
  pcodell_t *node = tree_node(op, tree_node(I_NOP), tree_node(I_NOP));
  node->data.expr.cop = cop;
  return node;
}

class CompoundActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    m = make_variable("m", NEAR_RANGE);
    d = make_variable("d", FAR_RANGE);
  }
  static action_records run(int rule, pcodell_t *node, const attrib_record &k0, const attrib_record &k1,
                            const attrib_record &own = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return run_action(2, rule, node, in);
  }
  static lines code(int rule, pcodell_t *node, const attrib_record &k0, const attrib_record &k1,
                    const attrib_record &own = {}) {
    return named(run(rule, node, k0, k1, own).own.ilist);
  }
  static attrib_record constant(uint32_t k) {
    attrib_record r{};
    r.icnst = static_cast<int32_t>(k);
    return r;
  }
  symbol_t *m = nullptr, *d = nullptr;
};

// One listing case: rule, node, kid records, own record, expected code.
struct case_listing {
  int rule;
  pcodell_t *node;
  attrib_record k0, k1, own;
  lines expected;
};

TEST_F(CompoundActionsTest, ConstantsThatChangeNothingEmitNothing) {
  // x += 0, |= 0, ^= 0, &= 0xFFFF and -= 0 in every class of 16-bit object,
  // and on 24- and 32-bit objects in RAM and behind a pointer as statements.
  struct identity {
    int rule;
    int32_t op;
    uint32_t cop;
    uint32_t k;
  };
  std::vector<identity> cases;
  for (int rule : {2684, 2691, 2694, 2698, 2755, 2761, 2770, 2779, 2814, 2823, 2832, 2841}) {
    int32_t op = rule < 2750 ? I_cop16A : rule < 2808 ? I_cop24A : I_cop32A;
    cases.push_back({rule, op, B_ADD, 0});
    cases.push_back({rule, op, B_OR, 0});
    cases.push_back({rule, op, B_XOR, 0});
    cases.push_back({rule, op, B_AND, 0xFFFFFFFF});
  }
  for (int rule : {2719, 2725, 2728, 2731})
    cases.push_back({rule, I_SUB16A, B_ADD, 0});
  for (int rule : {2785, 2791, 2799, 2807})
    cases.push_back({rule, I_SUB24A, B_ADD, 0});
  for (int rule : {2848, 2855, 2863, 2871})
    cases.push_back({rule, I_SUB32A, B_ADD, 0});
  for (const identity &c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " cop " + std::to_string(c.cop));
    // Only the kids' code: the operand's first when the object lies behind
    // a pointer.
    bool pointer = split_rule(c.rule).operands[0].starts_with("rv");
    EXPECT_EQ(code(c.rule, op_node(c.op, c.cop), with_code(at_loc(f, 0), 1), with_code(constant(c.k), 2)),
              (pointer ? lines{"movlw 2", "movlw 1"} : lines{"movlw 1", "movlw 2"}));
  }
}

TEST_F(CompoundActionsTest, SixteenBitConstantsTakeTheirShortForms) {
  attrib_record x = at_loc(n, 0);
  const std::vector<case_listing> cases = {
      {2684, op_node(I_cop16A), x, constant(1), {}, {"incf n, 1, 0", "movlw 0", "addwfc n + 1, 1, 0"}},
      {2684, op_node(I_cop16A), x, constant(0x100), {}, {"incf n + 1, 1, 0"}},
      {2719, op_node(I_SUB16A), x, constant(1), {}, {"decf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0"}},
      {2684, op_node(I_cop16A, B_AND), x, constant(0xFF00), {}, {"clrf n, 0"}},
      {2684, op_node(I_cop16A, B_AND), x, constant(0xFEFF), {}, {"bcf n + 1, 0, 0"}},
      {2684, op_node(I_cop16A, B_OR), x, constant(0x8000), {}, {"bsf n + 1, 7, 0"}},
      {2684, op_node(I_cop16A, B_XOR), x, constant(0xFFFF), {}, {"comf n, 1, 0", "comf n + 1, 1, 0"}},
      // A banked object: its bank selected before each byte's operation,
      // after the constant's MOVLW.
      {2691,
       op_node(I_cop16A),
       at_loc(f, 0),
       constant(0x0203),
       {},
       {"movlw 3", "movlb high( f )", "addwf f, 1, 1", "movlw 2", "movlb high( f )", "addwfc f + 1, 1, 1"}},
      // Behind FSR0 an unchanged byte still steps the pointer, which ends at
      // byte 0.
      {2694, op_node(I_cop16A, B_AND), {}, constant(0xFF00), {}, {"clrf POSTINC0, 0", "movf POSTDEC0, 1, 0"}},
      {2694, op_node(I_cop16A, B_OR), {}, constant(0x8000), {}, {"movf POSTINC0, 1, 0", "bsf POSTDEC0, 7, 0"}},
      {2728, op_node(I_SUB16A), {}, constant(0x0100), {}, {"movf POSTINC0, 1, 0", "decf POSTDEC0, 1, 0"}},
      // Behind TBLPTR the same with table reads and writes.
      {2698,
       op_node(I_cop16A, B_OR),
       {},
       constant(0x80FF),
       {},
       {"setf TABLAT, 0", "tblwtpostinc", "tblrd", "bsf TABLAT, 7, 0", "tblwtpostdec"}},
  };
  for (const case_listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
}

TEST_F(CompoundActionsTest, SixteenBitOperandsAndTheirCodeOrder) {
  const std::vector<case_listing> cases = {
      // x += y through FSR0, y in access RAM: y's code, then the pointer's.
      {2692,
       op_node(I_cop16A),
       with_code({}, 1),
       with_code(at_loc(m, 0), 2),
       {},
       {"movlw 2", "movlw 1", "movf m, 0, 0", "addwf POSTINC0, 1, 0", "movf m + 1, 0, 0",
        "addwfc POSTDEC0, 1, 0"}},
      // A RAM object takes its own code first; a banked source selects its
      // bank before each read, a banked object before each operation.
      {2686,
       op_node(I_cop16A, B_XOR),
       with_code(at_loc(f, 0), 1),
       with_code(at_loc(s, 0), 2),
       {},
       {"movlw 1", "movlw 2", "movlb high( s )", "movf s, 0, 1", "movlb high( f )", "xorwf f, 1, 1",
        "movlb high( s )", "movf s + 1, 0, 1", "movlb high( f )", "xorwf f + 1, 1, 1"}},
      // T1: a frame source into a banked object, one bank selection.
      {2744,
       op_node(I_SUB16A),
       with_code(at_loc(f, 0), 1),
       with_code(at_loc(nullptr, 6), 2),
       {},
       {"movlw 1", "movlw 2", "movlb high( f )", "movf 6, 0, 0", "subwf f, 1, 1", "movf 7, 0, 0",
        "subwfb f + 1, 1, 1"}},
      // T2 and T3: a frame source into the bytes at FSR0 and TBLPTR.
      {2695,
       op_node(I_cop16A, B_OR),
       {},
       at_loc(nullptr, 6),
       {},
       {"movf 6, 0, 0", "iorwf POSTINC0, 1, 0", "movf 7, 0, 0", "iorwf POSTDEC0, 1, 0"}},
      {2745,
       op_node(I_SUB16A),
       {},
       at_loc(nullptr, 6),
       {},
       {"movf 6, 0, 0", "tblrd", "subwf TABLAT, 1, 0", "tblwtpostinc", "movf 7, 0, 0", "tblrd",
        "subwfb TABLAT, 1, 0", "tblwtpostdec"}},
      // S1: a banked source into a frame slot, one bank selection.
      {2702,
       op_node(I_cop16A),
       at_loc(nullptr, 4),
       at_loc(s, 0),
       {},
       {"movlb high( s )", "movf s, 0, 1", "addwf 4, 1, 0", "movf s + 1, 0, 1", "addwfc 5, 1, 0"}},
      // S2 and S3: the addition reads byte 1 in place, the subtraction
      // walks back.
      {2712,
       op_node(I_cop16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"movf POSTINC0, 0, 0", "addwf 4, 1, 0", "movf INDF0, 0, 0", "addwfc 5, 1, 0"}},
      {2737,
       op_node(I_SUB16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"movf POSTINC0, 0, 0", "subwf 4, 1, 0", "movf POSTDEC0, 0, 0", "subwfb 5, 1, 0"}},
      {2713,
       op_node(I_cop16A, B_AND),
       at_loc(nullptr, 4),
       {},
       {},
       {"tblrdpostinc", "movf TABLAT, 0, 0", "andwf 4, 1, 0", "tblrd", "movf TABLAT, 0, 0", "andwf 5, 1, 0"}},
      {2738,
       op_node(I_SUB16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"tblrdpostinc", "movf TABLAT, 0, 0", "subwf 4, 1, 0", "tblrdpostdec", "movf TABLAT, 0, 0",
        "subwfb 5, 1, 0"}},
      // S5 to S7: the bytes that only W holds.
      {2705, op_node(I_cop16A, B_AND), at_loc(nullptr, 4), {}, {}, {"andwf 4, 1, 0", "movlw 0", "andwf 5, 1, 0"}},
      {2706,
       op_node(I_cop16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"bnc 2", "incf 5, 1, 0", "addwf 4, 1, 0", "movlw 0", "addwfc 5, 1, 0"}},
      {2707,
       op_node(I_cop16A, B_OR),
       at_loc(nullptr, 4),
       {},
       {},
       {"iorwf 4, 1, 0", "clrf WREG, 0", "rlcf WREG, 0, 0", "iorwf 5, 1, 0"}},
      {2741,
       op_node(I_SUB16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"clrf PRODH, 0", "rlcf PRODH, 1, 0", "subwf 4, 1, 0", "movf PRODH, 0, 0", "subwfb 5, 1, 0"}},
      {2708,
       op_node(I_cop16A),
       at_loc(nullptr, 4),
       {},
       {},
       {"clrf PRODH, 0", "btfbc WREG+0, 7, 0 --> 2", "setf PRODH, 0", "addwf 4, 1, 0", "movf PRODH, 0, 0",
        "addwfc 5, 1, 0"}},
      {2709,
       op_node(I_cop16A, B_AND),
       at_loc(nullptr, 4),
       {},
       {},
       {"andwf 4, 1, 0", "btfbs WREG+0, 7, 0 --> 2", "clrf 5, 0"}},
      {2709,
       op_node(I_cop16A, B_XOR),
       at_loc(nullptr, 4),
       {},
       {},
       {"xorwf 4, 1, 0", "btfbc WREG+0, 7, 0 --> 2", "comf 5, 1, 0"}},
  };
  for (const case_listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
}

TEST_F(CompoundActionsTest, AGeneralConstantIntoAFrameSlotLoadsItsBytes) {
  attrib_record address = constant_record(RELOC_CONST, gcnst_value{.sym = m}, 3);
  EXPECT_EQ(code(2704, op_node(I_cop16A, B_OR), at_loc(nullptr, 8), address),
            (lines{"movlw m + 3", "iorwf 8, 1, 0", "movlw high( m + 3 )", "iorwf 9, 1, 0"}));
  attrib_record value = constant_record(INT_CONST, gcnst_int(0x1234));
  EXPECT_EQ(code(2739, op_node(I_SUB16A), at_loc(nullptr, 8), value),
            (lines{"movlw 52", "subwf 8, 1, 0", "movlw 18", "subwfb 9, 1, 0"}));
}

TEST_F(CompoundActionsTest, APoppedOperandRecordsItsStackEvents) {
  // A frame slot op= a pushed word: +1 after the read through PLUSW1, -1
  // after SUBFSR and after the POSTDEC1 read for the addition and the
  // subtraction; -1, -1 for the logical operators.
  struct popped {
    int rule;
    pcodell_t *node;
    lines expected;
    std::vector<int32_t> deltas;
    std::vector<int> at; // the index of each event's instruction
  };
  const std::vector<popped> cases = {
      {2710,
       op_node(I_cop16A),
       {"movlw 254", "movf PLUSW1, 0, 0", "addwf 4, 1, 0", "subfsr 1, 1", "movf POSTDEC1, 0, 0",
        "addwfc 5, 1, 0"},
       {1, -1, -1},
       {1, 3, 4}},
      {2736,
       op_node(I_SUB16A),
       {"movlw 254", "movf PLUSW1, 0, 0", "subwf 4, 1, 0", "subfsr 1, 1", "movf POSTDEC1, 0, 0",
        "subwfb 5, 1, 0"},
       {1, -1, -1},
       {1, 3, 4}},
      {2711,
       op_node(I_cop16A, B_XOR),
       {"subfsr 1, 1", "movf POSTDEC1, 0, 0", "xorwf 5, 1, 0", "movf INDF1, 0, 0", "xorwf 4, 1, 0"},
       {-1, -1},
       {0, 1}},
  };
  stk_analysis_flag = 1;
  for (const popped &c : cases) {
    SCOPED_TRACE(c.rule);
    clear_stack_events();
    action_records out = run(c.rule, c.node, at_loc(nullptr, 4), {});
    EXPECT_EQ(named(out.own.ilist), c.expected);
    std::vector<stack_event> events = stack_events();
    ASSERT_EQ(events.size(), c.deltas.size());
    std::vector<uint32_t> ids;
    for (const ocode *o = out.own.ilist; o; o = o->next)
      ids.push_back(o->id);
    for (size_t i = 0; i < events.size(); i++) {
      EXPECT_EQ(events[i].delta, c.deltas[i]);
      EXPECT_EQ(events[i].at, ids[static_cast<size_t>(c.at[i])]);
    }
  }
  stk_analysis_flag = 0;
  clear_stack_events();
  run(2710, op_node(I_cop16A), at_loc(nullptr, 4), {});
  EXPECT_TRUE(stack_events().empty());
}

TEST_F(CompoundActionsTest, OwnLocationIsTheObjectOrStaysTheParentsTarget) {
  attrib_record parent = at_loc(d, 4);
  // An object in RAM becomes the value; a frame object its frame index.
  EXPECT_EQ(run(2686, op_node(I_cop16A), at_loc(f, 2), at_loc(s, 0)).own.loc.sym, f);
  action_records frame = run(2700, op_node(I_cop16A), at_loc(nullptr, 12), at_loc(nullptr, 6), parent);
  EXPECT_EQ(frame.own.loc.offset, 12);
  EXPECT_EQ(frame.own.loc.sym, d); // word 0 not written
  action_records wide = run(2815, op_node(I_cop32A), at_loc(f, 1), at_loc(n, 0), parent);
  EXPECT_EQ(wide.own.loc.sym, f);
  EXPECT_EQ(wide.own.loc.offset, 1);
  // Behind a pointer the parent's target stays.
  action_records pointed = run(2826, op_node(I_cop32A), {}, at_loc(s, 0), parent);
  EXPECT_EQ(pointed.own.loc.sym, d);
  EXPECT_EQ(pointed.own.loc.offset, 4);
}

TEST_F(CompoundActionsTest, WideRulesGiveTheirByteWalks) {
  attrib_record x = at_loc(n, 0), y = at_loc(s, 0);
  const std::vector<case_listing> cases = {
      // The 24-bit addition of two banked values: each source byte's bank,
      // then the object's, before every byte.
      {2757,
       op_node(I_cop24A),
       at_loc(f, 0),
       y,
       {},
       {"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "addwf f, 1, 1", "movlb high( s + 1 )",
        "movf s + 1, 0, 1", "movlb high( f )", "addwfc f + 1, 1, 1", "movlb high( s + 2 )", "movf s + 2, 0, 1",
        "movlb high( f )", "addwfc f + 2, 1, 1"}},
      // Constants on an access object, bytes from byte 0 up.
      {2755, op_node(I_cop24A), x, constant(0x000100), {}, {"incf n + 1, 1, 0", "movlw 0", "addwfc n + 2, 1, 0"}},
      {2814,
       op_node(I_cop32A, B_AND),
       x,
       constant(0x00FF0000),
       {},
       {"clrf n, 0", "clrf n + 1, 0", "clrf n + 3, 0"}},
      {2814,
       op_node(I_cop32A, B_OR),
       x,
       constant(0x01FF0004),
       {},
       {"bsf n, 2, 0", "setf n + 2, 0", "bsf n + 3, 0, 0"}},
      {2814,
       op_node(I_cop32A, B_XOR),
       x,
       constant(0xFF00FF35),
       {},
       {"movlw 53", "xorwf n, 1, 0", "comf n + 1, 1, 0", "comf n + 3, 1, 0"}},
      {2848,
       op_node(I_SUB32A),
       x,
       constant(1),
       {},
       {"decf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0", "movlw 0", "subwfb n + 2, 1, 0", "movlw 0",
        "subwfb n + 3, 1, 0"}},
      // A constant that changes nothing, through FSR0 with a value result:
      // only the copies into the parent's target.
      {2831,
       op_node(I_cop32A, B_OR),
       {},
       constant(0),
       at_loc(d, 0),
       {"movff POSTINC0", "word2 d", "movff POSTINC0", "word2 d + 1", "movff POSTINC0", "word2 d + 2",
        "movff POSTINC0", "word2 d + 3"}},
      // The same through TBLPTR as a statement: nothing at all.
      {2841, op_node(I_cop32A, B_AND), {}, constant(0xFFFFFFFF), {}, {}},
      // An access source into the bytes at FSR0, statement and value.
      {2763,
       op_node(I_cop24A, B_AND),
       {},
       at_loc(m, 0),
       {},
       {"movf m, 0, 0", "andwf POSTINC0, 1, 0", "movf m + 1, 0, 0", "andwf POSTINC0, 1, 0", "movf m + 2, 0, 0",
        "andwf POSTINC0, 1, 0"}},
      {2792,
       op_node(I_SUB24A),
       {},
       at_loc(m, 0),
       at_loc(d, 0),
       {"movf m, 0, 0", "subwf INDF0, 1, 0", "movff POSTINC0", "word2 d", "movf m + 1, 0, 0",
        "subwfb INDF0, 1, 0", "movff POSTINC0", "word2 d + 1", "movf m + 2, 0, 0", "subwfb INDF0, 1, 0",
        "movff POSTINC0", "word2 d + 2"}},
      // Through TBLPTR with a value result.
      {2833,
       op_node(I_cop32A, B_OR),
       {},
       at_loc(m, 0),
       at_loc(d, 0),
       {"movf m, 0, 0",     "tblrd", "iorwf TABLAT, 1, 0", "tblwtpostinc", "movff TABLAT", "word2 d",
        "movf m + 1, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "tblwtpostinc", "movff TABLAT", "word2 d + 1",
        "movf m + 2, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "tblwtpostinc", "movff TABLAT", "word2 d + 2",
        "movf m + 3, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "tblwtpostinc", "movff TABLAT", "word2 d + 3"}},
      // A whole-byte write through FSR0 writes the copy first.
      {2831,
       op_node(I_cop32A, B_AND),
       {},
       constant(0xFFFFFF00),
       at_loc(d, 0),
       {"movlb high( d )", "clrf d, 1", "clrf POSTINC0, 0", "movff POSTINC0", "word2 d + 1", "movff POSTINC0",
        "word2 d + 2", "movff POSTINC0", "word2 d + 3"}},
  };
  for (const case_listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
}

TEST_F(CompoundActionsTest, WideFrameAndWidenedSources) {
  attrib_record frame = at_loc(nullptr, 6), target = at_loc(d, 0);
  const std::vector<case_listing> cases = {
      // One bank selection for a banked object.
      {2851,
       op_node(I_SUB32A),
       at_loc(f, 0),
       frame,
       {},
       {"movlb high( f )", "movf 6, 0, 0", "subwf f, 1, 1", "movf 7, 0, 0", "subwfb f + 1, 1, 1", "movf 8, 0, 0",
        "subwfb f + 2, 1, 1", "movf 9, 0, 0", "subwfb f + 3, 1, 1"}},
      // Through FSR0, as a statement.
      {2767,
       op_node(I_cop24A, B_XOR),
       {},
       frame,
       {},
       {"movf 6, 0, 0", "xorwf POSTINC0, 1, 0", "movf 7, 0, 0", "xorwf POSTINC0, 1, 0", "movf 8, 0, 0",
        "xorwf POSTINC0, 1, 0"}},
      // 24-bit FSR0 with a banked value result: through W into both.
      {2766,
       op_node(I_cop24A),
       {},
       frame,
       target,
       {"movlb high( d )", "movf 6, 0, 0", "addwf INDF0, 0, 0", "movwf POSTINC0, 0", "movwf d, 1", "movf 7, 0, 0",
        "addwfc INDF0, 0, 0", "movwf POSTINC0, 0", "movwf d + 1, 1", "movf 8, 0, 0", "addwfc INDF0, 0, 0",
        "movwf POSTINC0, 0", "movwf d + 2, 1"}},
      // 32-bit FSR0 with a value result: MOVFF copies.
      {2860,
       op_node(I_SUB32A),
       {},
       frame,
       target,
       {"movf 6, 0, 0", "subwf INDF0, 1, 0", "movff POSTINC0", "word2 d", "movf 7, 0, 0", "subwfb INDF0, 1, 0",
        "movff POSTINC0", "word2 d + 1", "movf 8, 0, 0", "subwfb INDF0, 1, 0", "movff POSTINC0", "word2 d + 2",
        "movf 9, 0, 0", "subwfb INDF0, 1, 0", "movff POSTINC0", "word2 d + 3"}},
      // 24-bit TBLPTR with a value result: the addition stores TABLAT
      // first for byte 0, the subtraction the copy first for every byte.
      {2775,
       op_node(I_cop24A),
       {},
       frame,
       target,
       {"movlb high( d )", "movf 6, 0, 0", "tblrd", "addwf TABLAT, 0, 0", "movwf TABLAT, 0", "movwf d, 1",
        "tblwtpostinc", "movf 7, 0, 0", "tblrd", "addwfc TABLAT, 0, 0", "movwf d + 1, 1", "movwf TABLAT, 0",
        "tblwtpostinc", "movf 8, 0, 0", "tblrd", "addwfc TABLAT, 0, 0", "movwf d + 2, 1", "movwf TABLAT, 0",
        "tblwtpostinc"}},
      {2804,
       op_node(I_SUB24A),
       {},
       frame,
       target,
       {"movlb high( d )", "movf 6, 0, 0", "tblrd", "subwf TABLAT, 0, 0", "movwf d, 1", "movwf TABLAT, 0",
        "tblwtpostinc", "movf 7, 0, 0", "tblrd", "subwfb TABLAT, 0, 0", "movwf d + 1, 1", "movwf TABLAT, 0",
        "tblwtpostinc", "movf 8, 0, 0", "tblrd", "subwfb TABLAT, 0, 0", "movwf d + 2, 1", "movwf TABLAT, 0",
        "tblwtpostinc"}},
      // 32-bit TBLPTR: the copy before the table write; as a statement none.
      {2837,
       op_node(I_cop32A, B_OR),
       {},
       frame,
       target,
       {"movf 6, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "movff TABLAT", "word2 d",     "tblwtpostinc",
        "movf 7, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "movff TABLAT", "word2 d + 1", "tblwtpostinc",
        "movf 8, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "movff TABLAT", "word2 d + 2", "tblwtpostinc",
        "movf 9, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "movff TABLAT", "word2 d + 3", "tblwtpostinc"}},
      {2869,
       op_node(I_SUB32A),
       {},
       frame,
       {},
       {"movf 6, 0, 0", "tblrd", "subwf TABLAT, 1, 0", "tblwtpostinc", "movf 7, 0, 0", "tblrd",
        "subwfb TABLAT, 1, 0", "tblwtpostinc", "movf 8, 0, 0", "tblrd", "subwfb TABLAT, 1, 0", "tblwtpostinc",
        "movf 9, 0, 0", "tblrd", "subwfb TABLAT, 1, 0", "tblwtpostinc"}},
      // A banked word and a banked byte zero-extended.
      {2818,
       op_node(I_cop32A),
       at_loc(f, 0),
       at_loc(s, 0),
       {},
       {"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "addwf f, 1, 1", "movlb high( s + 1 )",
        "movf s + 1, 0, 1", "movlb high( f )", "addwfc f + 1, 1, 1", "movlw 0", "addwfc f + 2, 1, 1",
        "addwfc f + 3, 1, 1"}},
      {2819,
       op_node(I_cop32A, B_AND),
       at_loc(f, 0),
       at_loc(s, 0),
       {},
       {"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "andwf f, 1, 1", "movlw 0", "andwf f + 1, 1, 1",
        "andwf f + 2, 1, 1", "andwf f + 3, 1, 1"}},
  };
  for (const case_listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.node, c.k0, c.k1, c.own), c.expected);
  }
}

TEST_F(CompoundActionsTest, MultiplyAndDivideByConstantsWorkInPlace) {
  // Each case's kid with code of its own (a kid's list is appended to).
  auto x = [this] { return with_code(at_loc(f, 0), 1); };
  const std::vector<case_listing> cases = {
      {2747,
       tree_node(I_MUL16AS, tree_node(I_NOP), word_leaf(2)),
       x(),
       {},
       {},
       {"movlw 1", "movlb high( f )", "bcf STATUS, 0, 0", "rlcf f, 1, 1", "rlcf f + 1, 1, 1"}},
      {2748,
       tree_node(I_MUL16AS, tree_node(I_NOP), word_leaf(4)),
       x(),
       {},
       {},
       {"movlw 1", "movlb high( f )", "bcf STATUS, 0, 0", "rlcf f, 1, 1", "rlcf f + 1, 1, 1", "bcf STATUS, 0, 0",
        "rlcf f, 1, 1", "rlcf f + 1, 1, 1"}},
      {2749,
       tree_node(I_DIV16AU, tree_node(I_NOP), word_leaf(256)),
       x(),
       {},
       {},
       {"movlw 1", "movff f + 1", "word2 f", "movlb high( f + 1 )", "clrf f + 1, 1"}},
      // The nine-instruction negation.
      {2872,
       tree_node(I_MUL32AS, tree_node(I_NOP), long_leaf(I_CNST32, 0xFFFFFFFF)),
       x(),
       {},
       {},
       {"movlw 1", "movlb high( f )", "negf f, 1", "comf f + 1, 1, 1", "comf f + 2, 1, 1", "comf f + 3, 1, 1",
        "movlw 0", "addwfc f + 1, 1, 1", "addwfc f + 2, 1, 1", "addwfc f + 3, 1, 1"}},
      {2873,
       tree_node(I_MUL32AU, tree_node(I_NOP), long_leaf(I_CNST32, 256)),
       x(),
       {},
       {},
       {"movlw 1", "movff f + 2", "word2 f + 3", "movff f + 1", "word2 f + 2", "movff f", "word2 f + 1",
        "movlb high( f )", "clrf f, 1"}},
      {2874,
       tree_node(I_DIV32AU, tree_node(I_NOP), long_leaf(I_CNST32, 256)),
       x(),
       {},
       {},
       {"movlw 1", "movff f + 1", "word2 f", "movff f + 2", "word2 f + 1", "movff f + 3", "word2 f + 2",
        "movlb high( f + 3 )", "clrf f + 3, 1"}},
      {2875,
       tree_node(I_DIV32AU, tree_node(I_NOP), long_leaf(I_CNST32, 256)),
       with_code(at_loc(n, 0), 1),
       {},
       {},
       {"movlw 1", "movff n + 1", "word2 n", "movff n + 2", "word2 n + 1", "movff n + 3", "word2 n + 2",
        "clrf n + 3, 0"}},
  };
  for (const case_listing &c : cases) {
    SCOPED_TRACE(c.rule);
    action_records out = run(c.rule, c.node, c.k0, c.k1, at_loc(d, 0));
    EXPECT_EQ(named(out.own.ilist), c.expected);
    EXPECT_EQ(out.own.loc.sym, c.k0.loc.sym);
  }
  // The actions do not test their constant: the labeller chose them for it.
  EXPECT_EQ(code(2747, tree_node(I_MUL16AS, tree_node(I_NOP), word_leaf(3)), at_loc(f, 0), {}).size(), 4u);
}

TEST_F(CompoundActionsTest, TheLabellerTakesTheConstantRulesOnlyForTheirConstants) {
  auto object = [](symbol_t *sym, int32_t ind, int32_t id_op) {
    pcodell_t *id = tree_node(id_op);
    id->data.expr.var.sym = sym;
    return tree_node(ind, id);
  };
  auto banked32 = [&] { return object(f, I_IND32RAM16, I_IDRAM16); };
  expect_picks({
      {tree_node(I_MUL16AS, banked_word(f), word_leaf(2)), "v16ram16", 2747},
      {tree_node(I_MUL16AS, banked_word(f), word_leaf(4)), "v16ram16", 2748},
      {tree_node(I_DIV16AU, banked_word(f), word_leaf(256)), "v16ram16", 2749},
      {tree_node(I_MUL32AS, banked32(), long_leaf(I_CNST32, 0xFFFFFFFF)), "v32ram16", 2872},
      {tree_node(I_MUL32AU, banked32(), long_leaf(I_CNST32, 256)), "v32ram16", 2873},
      {tree_node(I_DIV32AU, banked32(), long_leaf(I_CNST32, 256)), "v32ram16", 2874},
      {tree_node(I_DIV32AU, object(n, I_IND32RAM8, I_IDRAM8), long_leaf(I_CNST32, 256)), "v32ram8", 2875},
  });
  // Any other constant goes elsewhere (the support library's rules).
  const std::vector<pcodell_t *> others = {
      tree_node(I_MUL16AS, banked_word(f), word_leaf(3)),
      tree_node(I_DIV16AU, banked_word(f), word_leaf(255)),
      tree_node(I_MUL32AS, banked32(), long_leaf(I_CNST32, 0xFFFFFFFE)),
      tree_node(I_DIV32AU, banked32(), long_leaf(I_CNST32, 512)),
  };
  for (pcodell_t *tree : others) {
    _label(tree);
    int rule = chosen(tree, tree->opcode == I_MUL16AS || tree->opcode == I_DIV16AU ? "v16ram16" : "v32ram16");
    EXPECT_GT(rule, 4000) << rule; // a rule over a pushed operand (marg16, marg32)
  }
}

TEST_F(CompoundActionsTest, RulesChosenForAnotherSubOperatorStop) {
  struct stop {
    int rule;
    uint32_t cop;
    const char *check;
  };
  const stop cases[] = {
      {2706, B_AND, "Internal compiler error"}, {2708, B_OR, "Internal compiler error"},
      {2710, B_XOR, "Internal compiler error"}, {2707, B_ADD, "Internal compiler error"},
      {2709, B_ADD, "Internal compiler error"}, {2711, B_ADD, "Internal compiler error"},
  };
  for (const stop &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_DEATH(run(c.rule, op_node(I_cop16A, c.cop), at_loc(nullptr, 4), {}), c.check);
  }
  EXPECT_DEATH(run(2704, op_node(I_cop16A), at_loc(nullptr, 4), constant_record(FLOAT_CONST, gcnst_int(0))),
               "Internal compiler error");
  EXPECT_DEATH(run(2739, op_node(I_SUB16A), at_loc(nullptr, 4), constant_record(FLOAT_CONST, gcnst_int(0))),
               "Internal compiler error");
  // A sub-operator beyond the four stops in the byte operation.
  EXPECT_DEATH(run(2814, op_node(I_cop32A, 7), at_loc(n, 0), at_loc(m, 0)), "Internal compiler error");
}

TEST_F(CompoundActionsTest, EveryRowMatchesItsRule) {
  // Where an object or operand of each nonterminal lies, and how it is
  // taken.
  using enum okr_place;
  struct side {
    okr_place place;
    a16_form form = a16_form::plain;
  };
  const std::map<std::string, side> lies = {{"I_IND16RAM8(pram8)", {access}},
                                            {"I_IND16RAM16(pram16)", {banked}},
                                            {"I_IND16RAM16(pstk_i)", {frame}},
                                            {"v16ram8", {access}},
                                            {"s16ram8", {access}},
                                            {"v16ram16", {banked}},
                                            {"v16stk_i", {frame}},
                                            {"rv16fsr0", {fsr0}},
                                            {"rv16tblptr", {tblptr}},
                                            {"icnst", {constant, a16_form::literal}},
                                            {"gcnst", {constant}},
                                            {"wregZE", {w, a16_form::zero_ext}},
                                            {"wregC", {w, a16_form::carry}},
                                            {"I_C8TO16S(wreg)", {w, a16_form::sign_ext}},
                                            {"marg16", {pushed}}};
  for (int rule = 2678; rule <= 2746; rule++) {
    const compound16_rule *row = compound16_row_of(rule);
    ASSERT_NE(row, nullptr) << rule;
    rule_parts parts = split_rule(rule);
    ASSERT_EQ(parts.operands.size(), 2u) << rule;
    ASSERT_TRUE(lies.count(parts.operands[0]) && lies.count(parts.operands[1])) << _string[rule];
    const side &object = lies.at(parts.operands[0]), &operand = lies.at(parts.operands[1]);
    EXPECT_EQ(object.form, a16_form::plain) << rule;
    EXPECT_EQ(row->object, object.place) << rule;
    EXPECT_EQ(row->operand, operand.place) << rule;
    EXPECT_EQ(row->form, operand.form) << rule;
  }
  for (int rule = 2750; rule <= 2871; rule++) {
    const wide_rule *row = wide_row_of(rule);
    ASSERT_NE(row, nullptr) << rule;
    // A pointer object joins the operand's code first.
    bool pointer = row->first.place == okr_place::fsr0 || row->first.place == okr_place::tblptr;
    EXPECT_EQ(row->join, pointer ? w_join::k1_k0 : w_join::k0_k1) << rule;
    // A copy goes to the parent's target exactly for the value rules.
    std::string lhs = split_rule(rule).lhs;
    bool copy = lhs != "stmt" && lhs[0] != 'v';
    EXPECT_EQ(row->recipe, copy ? w_recipe::compound_copy : w_recipe::compound) << rule;
    if (copy) {
      EXPECT_EQ(row->target, lhs.ends_with("ram8") ? okr_place::access : okr_place::banked) << rule;
    }
  }
  EXPECT_EQ(compound16_row_of(2747), nullptr);
  EXPECT_EQ(wide_row_of(2872), nullptr);
}

TEST_F(CompoundActionsTest, NoRuleOfTheGrammarLacksItsAction) {
  // No rule of the extended grammar has a stub in any pass's table, so no
  // statement can end in the stub's internal-error exit.
  int missing = 0;
  for (int rule = 1; rule < 4382; rule++)
    for (const match_action *table : {_action_0_tbl, _action_1_tbl, _action_2_tbl})
      if (table[rule] == match_unwritten_action) {
        ADD_FAILURE() << rule << " " << _string[rule];
        missing++;
      }
  EXPECT_EQ(missing, 0);
}

} // namespace
