// The traditional grammar's 8-bit compound assignments run through the
// action harness: the listings of x op= y on frame slots (directly at
// offset 0, through the copy in INDF1 at another offset), through FSR0
// and TBLPTR; the special constants row by row at offsets 0 and 3; the
// one-bit fields; the products in line and by powers of two; the
// divisions and remainders through the math library, by the constants
// made in line and on a signed bit-field; the own records; the checks
// that stop a rule chosen for another operator or constant; and the
// labeller's choices the costs make.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// The helpers feed two kinds of test. node() makes a bare tree for running one rule by number: the
// rule reads its operator, sub-operator and constant from the tree, while the operands' places
// come from the kid records given beside it. on_local() makes a full tree with a real frame
// operand, for the tests that let the labeller choose the rule.
class TraditionalAssign8ActionsTest : public ActionTest {
protected:
  // A node of the operator (with the sub-operator) over a constant c, or
  // over a kid without a constant when c < 0.
  static pcodell_t *node(int32_t op, int32_t c = -1, uint32_t cop = B_ADD) {
    // The destination kid is a bare I_NOP, since its place comes from a record. A negative c means
    // "no constant", so -1 as a byte has to be passed as 0xFF.
    pcodell_t *p = tree_node(op, tree_node(I_NOP), c < 0 ? tree_node(I_NOP) : byte_leaf(c));
    p->data.expr.cop = cop;
    return p;
  }
  // op(*&local, c) as the translator builds it.
  static pcodell_t *on_local(int32_t op, int32_t offset, uint32_t c, uint32_t cop = B_ADD) {
    pcodell_t *p = tree_node(op, frame_byte(offset), byte_leaf(c));
    p->data.expr.cop = cop;
    return p;
  }
  // A one-bit or several-bit field record at bit `bit` of its byte.
  static attrib_record field(attrib_record r, int32_t bit, int32_t width = 1, bool is_signed = false) {
    // r is a copy, so the caller's record keeps its own bit-field values.
    r.bitf.offset = bit;
    r.bitf.width = width;
    r.bitf.flags = is_signed ? 1 : 0;
    return r;
  }
};

TEST_F(TraditionalAssign8ActionsTest, AByteOperandChangesASlotThroughItsCopyOrDirectlyAtOffsetZero) {
  // x += y, x at offset 5, y in access RAM: through INDF1.
  action_records in;
  // kid[0] is the destination and kid[1] the source. The own record starts at f + 9 so that the
  // later checks for the slot at 5 can pass only if the rule wrote it.
  in.kid[0] = at_loc(nullptr, 5);
  in.kid[1] = at_loc(n, 0);
  in.own = at_loc(f, 9);
  action_records out = run_action(2, 2161, node(I_cop8A), in);
  // W first holds the index 5 for PLUSW2 and is then overwritten by y, so the slot's byte waits in
  // INDF1 and the index is loaded again before the result is copied back.
  EXPECT_EQ(named(out.own.ilist), (lines{"movlw 5", "movff PLUSW2", "word2 INDF1", "movf n, 0, 0",
                                         "addwf INDF1, 1, 0", "movlw 5", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(out.own.loc.sym, nullptr);
  EXPECT_EQ(out.own.loc.offset, 5);
  // x -= y at offset 0, y in W: f minus W, the kids' code in order.
  EXPECT_EQ(listing(2291, node(I_SUB8A), with_code(at_loc(nullptr, 0), 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "subwf INDF2, 1, 0"}));
  // With destination bit 0 the difference goes to W, and MOVWF then stores it, so the new value
  // ends up both in W and in the slot.
  EXPECT_EQ(listing(2292, node(I_SUB8A), at_loc(nullptr, 0)), (lines{"subwf INDF2, 0, 0", "movwf INDF2, 0"}));
  // A banked source is selected; a frame source at offset 2 is reached by
  // MOVLW 2 while the copy holds the destination.
  EXPECT_EQ(listing(2297, node(I_SUB8A), at_loc(nullptr, 5), at_loc(nullptr, 2)),
            (lines{"movlw 5", "movff PLUSW2", "word2 INDF1", "movlw 2", "movf PLUSW2, 0, 0", "subwf INDF1, 1, 0",
                   "movlw 5", "movff INDF1", "word2 PLUSW2"}));
  // Entries 0 to 2 bring the slot into INDF1, so entry 3 is the first instruction that fetches the
  // source: the bank select here, the table read in the next check.
  EXPECT_EQ(listing(2162, node(I_cop8A, -1, B_XOR), at_loc(nullptr, 1), at_loc(f, 0))[3], "movlb high( f )");
  EXPECT_EQ(listing(2166, node(I_cop8A, -1, B_OR), at_loc(nullptr, 1), {})[3], "tblrd");
  // An access variable whose new value is wanted in W.
  action_records w;
  // kid[1] stays empty because the operand is already in W; the single ANDWF has no load before
  // it.
  w.kid[0] = at_loc(n, 2);
  action_records wout = run_action(2, 2153, node(I_cop8A, -1, B_AND), w);
  EXPECT_EQ(named(wout.own.ilist), (lines{"andwf n + 2, 0, 0", "movwf n + 2, 0"}));
  EXPECT_EQ(wout.own.loc.sym, n);
  EXPECT_EQ(wout.own.loc.offset, 2);
}

TEST_F(TraditionalAssign8ActionsTest, PointerDestinationsTakeTheSourceFirstAndTheTableByteBetweenReadAndWrite) {
  // (Each listing takes fresh kid records: the kids' code is joined in
  // place.)
  EXPECT_EQ(listing(2173, node(I_cop8A), with_code({}, 1), with_code(at_loc(nullptr, 4), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 4", "movf PLUSW2, 0, 0", "addwf INDF0, 1, 0"}));
  EXPECT_EQ(listing(2305, node(I_SUB8A), with_code({}, 1), {}),
            (lines{"movlw 1", "movf INDF2, 0, 0", "subwf INDF0, 0, 0", "movwf INDF0, 0"}));
  // The source must be in W before TBLRD fills TABLAT. The change is then made in TABLAT, and only
  // TBLWT carries it back to program memory.
  EXPECT_EQ(listing(2181, node(I_cop8A, -1, B_XOR), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "tblrd", "xorwf TABLAT, 1, 0", "tblwt"}));
  // The result is formed in W and copied to TABLAT, so W still holds the new value after TBLWT.
  EXPECT_EQ(listing(2312, node(I_SUB8A), {}, at_loc(n, 0)),
            (lines{"movf n, 0, 0", "tblrd", "subwf TABLAT, 0, 0", "movwf TABLAT, 0", "tblwt"}));
}

TEST_F(TraditionalAssign8ActionsTest, SpecialConstantsTakeOneInstructionOnTheSlotOrNothing) {
  // Each row pairs two rules for the same operation, one for a slot at offset 0 and one for any
  // other offset, tried here at 3. Both numbers are listed because the distance between them is
  // not constant (2219 and 2233, but 2231 and 2253).
  struct row {
    int at0, at3;
    int32_t op;
    uint32_t cop, c;
    const char *instruction; // with "S" for the slot; null: nothing
    int32_t constant;        // the icnst rule's value, -1 for none
  };
  // The bit number follows from the constant: OR with 0x20 sets bit 5, AND with 0xF7 clears bit 3,
  // XOR with 0x80 toggles bit 7. Adding 0xFF is subtracting 1 modulo 256, hence DECF, and
  // subtracting 0xFF is INCF. Rows with the same instruction, such as 2220 and 2221, differ in
  // what they return: the slot or the constant.
  const std::vector<row> rows = {
      {2219, 2233, I_cop8A, B_OR, 0x20, "bsf S, 5, 0", -1},
      {2220, 2234, I_cop8A, B_OR, 0xFF, "setf S, 0", -1},
      {2221, 2235, I_cop8A, B_OR, 0xFF, "setf S, 0", 255},
      {2222, 2236, I_cop8A, B_OR, 0, nullptr, -1},
      {2223, 2237, I_cop8A, B_ADD, 1, "incf S, 1, 0", -1},
      {2224, 2238, I_cop8A, B_ADD, 0xFF, "decf S, 1, 0", -1},
      {2225, 2239, I_cop8A, B_ADD, 0, nullptr, -1},
      {2226, 2240, I_cop8A, B_XOR, 0x80, "btg S, 7, 0", -1},
      {2227, 2241, I_cop8A, B_XOR, 0xFF, "comf S, 1, 0", -1},
      {2228, 2242, I_cop8A, B_XOR, 0, nullptr, -1},
      {2229, 2243, I_cop8A, B_AND, 0xF7, "bcf S, 3, 0", -1},
      {2230, 2244, I_cop8A, B_AND, 0, "clrf S, 0", -1},
      {2231, 2253, I_cop8A, B_AND, 0, "clrf S, 0", 0},
      {2232, 2254, I_cop8A, B_AND, 0xFF, nullptr, -1},
      {2326, 2329, I_SUB8A, 0, 0xFF, "incf S, 1, 0", -1},
      {2327, 2330, I_SUB8A, 0, 1, "decf S, 1, 0", -1},
      {2328, 2331, I_SUB8A, 0, 0, nullptr, -1},
  };
  // 17 rows at two offsets make 34 rules run.
  for (const row &r : rows)
    for (int32_t k : {0, 3}) {
      int rule = k == 0 ? r.at0 : r.at3;
      SCOPED_TRACE(rule);
      action_records in;
      in.kid[0] = at_loc(nullptr, k);
      in.own = at_loc(n, 7);
      // Values no rule here would produce: if n + 7 or 99 survives, the rule did not write that
      // part of the record.
      in.own.icnst = 99;
      action_records out = run_action(2, rule, node(r.op, static_cast<int32_t>(r.c), r.cop), in);
      lines expected;
      if (r.instruction) {
        std::string text = r.instruction;
        // The mnemonics are in lower case, so the first capital S is the placeholder.
        text.replace(text.find('S'), 1, k == 0 ? "INDF2" : "PLUSW2");
        // PLUSW2 needs the offset in W. A row without an instruction emits no MOVLW either, so its
        // expected listing stays empty at both offsets.
        if (k != 0)
          expected.push_back("movlw 3");
        expected.push_back(text);
      }
      EXPECT_EQ(named(out.own.ilist), expected);
      if (r.constant >= 0) {
        EXPECT_EQ(out.own.icnst, r.constant);
        EXPECT_EQ(out.own.loc.sym, n); // nothing else is set
      } else {
        EXPECT_EQ(out.own.loc.sym, nullptr); // the slot, 0 at offset 0 (x -= c included)
        EXPECT_EQ(out.own.loc.offset, k);
      }
      // Chosen for another operator or constant, the rule stops.
      if (r.op == I_cop8A) {
        // (cop + 1) % 4 can never equal cop, so the constant still fits and only the sub-operator
        // is wrong.
        EXPECT_DEATH(run_action(2, rule, node(r.op, static_cast<int32_t>(r.c), (r.cop + 1) % 4), in),
                     "Internal compiler error");
      }
      // 0x42 has two bits set and six clear. It is neither 0, 1 nor 0xFF, and neither it nor its
      // complement is a single bit, so it fits none of the rows.
      EXPECT_DEATH(run_action(2, rule, node(r.op, 0x42, r.cop), in), "Internal compiler error");
    }
}

TEST_F(TraditionalAssign8ActionsTest, AndAndOrOfAnyConstantClearOrSetBitsOneByOne) {
  attrib_record slot = at_loc(nullptr, 4);
  // For AND the clear bits of the constant count: 0xF7 lacks only bit 3, so one BCF is enough.
  EXPECT_EQ(listing(2158, node(I_cop8A, 0xF7, B_AND), slot), (lines{"movlw 4", "bcf PLUSW2, 3, 0"}));
  EXPECT_EQ(listing(2159, node(I_cop8A, 0x05, B_OR), slot),
            (lines{"movlw 4", "bsf PLUSW2, 0, 0", "bsf PLUSW2, 2, 0"}));
  // These two rules serve any offset, so offset 0 also goes through MOVLW and PLUSW2 instead of
  // INDF2. One MOVLW covers all the bit instructions, because BSF and BCF leave W alone.
  lines all = {"movlw 0"};
  for (int bit = 0; bit < 8; bit++)
    all.push_back("bsf PLUSW2, " + std::to_string(bit) + ", 0");
  EXPECT_EQ(listing(2159, node(I_cop8A, 0xFF, B_OR), at_loc(nullptr, 0)), all);
  // One MOVLW and eight BCFs, as every bit of the constant 0 is clear.
  EXPECT_EQ(listing(2158, node(I_cop8A, 0, B_AND), slot).size(), 9u);
  // With no bit to set, only the addressing is left.
  EXPECT_EQ(listing(2159, node(I_cop8A, 0, B_OR), slot), (lines{"movlw 4"}));
  EXPECT_EQ(run_action(2, 2159, node(I_cop8A, 0x10, B_OR), {{}, {at_loc(nullptr, 6)}}).own.loc.offset, 6);
  // The constants are valid for the rules; it is the sub-operator that makes them stop.
  EXPECT_DEATH(listing(2158, node(I_cop8A, 0xF7, B_OR), slot), "Internal compiler error");
  EXPECT_DEATH(listing(2159, node(I_cop8A, 0x05, B_XOR), slot), "Internal compiler error");
}

// Each entry gives a tree, the result form asked for and the rule that must win. A change in the
// costs can break this test while every listing above still holds.
TEST_F(TraditionalAssign8ActionsTest, TheLabellerTakesTheBitRulesForOrOfAllOnesAndAndOfZero) {
  // x |= 0xFF costs 0 by rule 2159 (log2 of 0xFF is -1), below SETF.
  expect_picks({{on_local(I_cop8A, 0, 0xFF, B_OR), "v8stk", 2159},
                {on_local(I_cop8A, 3, 0xFF, B_OR), "v8stk", 2159},
                {on_local(I_cop8A, 3, 0, B_AND), "v8stk", 2158},
                {on_local(I_cop8A, 3, 0, B_OR), "v8stk", 2159},
                {on_local(I_cop8A, 3, 1, B_ADD), "v8stk", 2237},
                {on_local(I_SUB8A, 0, 1, B_ADD), "v8stk0", 2327},
                {on_local(I_SUB8A, 3, 0, B_ADD), "v8stk", 2331}});
}

TEST_F(TraditionalAssign8ActionsTest, OneBitFieldsKeepTheirAddressingAndChangeOnlyForAnOddOrEvenConstant) {
  // A way to reach the field's byte: the rule, the operand's record, the code that always comes
  // first, and the name by which the bit instruction addresses the byte.
  struct place {
    int rule;
    attrib_record record;
    lines addressing;
    const char *byte;
  };
  // Rules 2246 and 2247, like 2248 and 2250, emit the same code; 2247 and 2250 also return the
  // variable's location, which is checked further down.
  const std::vector<place> places = {
      {2245, at_loc(nullptr, 6), {"movlw 6"}, "PLUSW2"},
      {2246, at_loc(f, 1), {"movlb high( f + 1 )"}, "f + 1"},
      {2247, at_loc(f, 1), {"movlb high( f + 1 )"}, "f + 1"},
      {2248, at_loc(n, 1), {}, "n + 1"},
      {2249, {}, {}, "INDF0"},
      {2250, at_loc(n, 1), {}, "n + 1"},
  };
  struct change {
    uint32_t cop, c;
    const char *op; // null: only the addressing
  };
  // A one-bit field works modulo 2, so only bit 0 of the constant matters: adding 3 toggles the
  // field as adding 1 would, and adding 2 leaves it. AND changes it only for an even constant, OR
  // only for an odd one.
  const std::vector<change> changes = {{B_ADD, 3, "btg"},    {B_ADD, 2, nullptr}, {B_AND, 1, nullptr},
                                       {B_AND, 2, "bcf"},    {B_OR, 1, "bsf"},    {B_OR, 4, nullptr},
                                       {B_XOR, 0xFF, "btg"}, {B_XOR, 0, nullptr}};
  for (const place &p : places)
    for (const change &c : changes) {
      SCOPED_TRACE(std::to_string(p.rule) + " cop " + std::to_string(c.cop) + " c " + std::to_string(c.c));
      lines expected = p.addressing;
      // The addressing is expected even when the constant changes nothing, unlike the x -= c rules
      // at the end of this test.
      if (c.op) {
        // Only the two rules on f use the selected bank, so their access bit is 1; the others
        // reach the byte through access RAM.
        std::string bank = p.rule == 2246 || p.rule == 2247 ? "1" : "0";
        expected.push_back(std::string(c.op) + " " + p.byte + ", 5, " + bank);
      }
      action_records in;
      in.kid[0] = field(p.record, 5);
      // This replaces the flags set by field(). The value 4 only has to come back unchanged, which
      // shows that the field's description is passed on to the result.
      in.kid[0].bitf.flags = 4;
      action_records out = run_action(2, p.rule, node(I_cop8A, static_cast<int32_t>(c.c), c.cop), in);
      EXPECT_EQ(named(out.own.ilist), expected);
      EXPECT_EQ(out.own.bitf.offset, 5);
      EXPECT_EQ(out.own.bitf.flags, 4);
      if (p.rule == 2247 || p.rule == 2250) {
        EXPECT_EQ(out.own.loc.sym, p.record.loc.sym);
        EXPECT_EQ(out.own.loc.offset, 1);
      }
    }
  // x -= c: an odd c toggles the field's bit; an even one leaves the field
  // and emits nothing.
  EXPECT_EQ(listing(2251, node(I_SUB8A, 1), field(at_loc(f, 0), 3)), (lines{"movlb high( f )", "btg f, 3, 1"}));
  // 0xFF is odd, so subtracting it toggles the bit just as subtracting 1 does.
  EXPECT_EQ(listing(2252, node(I_SUB8A, 0xFF), field(at_loc(nullptr, 2), 6)),
            (lines{"movlw 2", "btg PLUSW2, 6, 0"}));
  EXPECT_EQ(listing(2251, node(I_SUB8A, 2), field(at_loc(f, 0), 3)), lines{});
  EXPECT_EQ(listing(2252, node(I_SUB8A, 0), field(at_loc(nullptr, 2), 6)), lines{});
}

TEST_F(TraditionalAssign8ActionsTest, ProductsGoThroughTheMultiplierAndPowersOfTwoShiftInPlace) {
  // x *= y, x at offset 5, y at offset 2; and the same into PRODL.
  const lines general = {"movlw 5",        "movff PLUSW2", "word2 INDF1", "movlw 2",     "movf PLUSW2, 0, 0",
                         "mulwf INDF1, 0", "movlw 5",      "movff PRODL", "word2 PLUSW2"};
  for (int rule : {2346, 2366, 2394, 2414}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = at_loc(nullptr, 5);
    in.kid[1] = at_loc(nullptr, 2);
    in.own = at_loc(n, 1);
    // 2389 merely separates the two signed rules of this list from the two unsigned ones.
    action_records out = run_action(2, rule, node(rule < 2389 ? I_MUL8AS : I_MUL8AU), in);
    EXPECT_EQ(named(out.own.ilist), general);
    // 2346 and 2394 return the slot. The other two leave the location at the n it was preset to,
    // so the location must not be read as the result's place.
    EXPECT_EQ(out.own.loc.sym, rule == 2346 || rule == 2394 ? nullptr : n);
  }
  EXPECT_EQ(listing(2341, node(I_MUL8AS), at_loc(nullptr, 0)),
            (lines{"mulwf INDF2, 0", "movff PRODL", "word2 INDF2"}));
  EXPECT_EQ(listing(2350, node(I_MUL8AS), with_code({}, 1), with_code(at_loc(nullptr, 3), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 3", "movf PLUSW2, 0, 0", "mulwf INDF0, 0", "movff PRODL",
                   "word2 INDF0"}));
  // The source goes into W before TBLRD, and the product's low byte has to be in TABLAT before
  // TBLWT.
  EXPECT_EQ(listing(2405, node(I_MUL8AU), {}, at_loc(nullptr, 0)),
            (lines{"movf INDF2, 0, 0", "tblrd", "mulwf TABLAT, 0", "movff PRODL", "word2 TABLAT", "tblwt"}));

  attrib_record base = at_loc(nullptr, 0);
  // Times 16 is a shift by 4: SWAPF exchanges the nibbles and ANDLW 240 drops the old high one.
  // For 0x23 that gives 0x32, then 0x30, the low byte of 0x230.
  EXPECT_EQ(listing(2377, node(I_MUL8AS, 16), base), (lines{"swapf INDF2, 0, 0", "andlw 240", "movwf INDF2, 0"}));
  // RLNCF would bring bit 7 round into bit 0, so bit 7 is cleared first.
  EXPECT_EQ(listing(2425, node(I_MUL8AU, 2), base), (lines{"bcf INDF2, 7, 0", "rlncf INDF2, 1, 0"}));
  EXPECT_EQ(listing(2377, node(I_MUL8AS, 1), base), lines{});
  // Multiplying by 1 needs no shift, but at another offset the rule still copies the byte out and
  // back.
  EXPECT_EQ(listing(2378, node(I_MUL8AS, 1), at_loc(nullptr, 3)),
            (lines{"movlw 3", "movff PLUSW2", "word2 INDF1", "movlw 3", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(listing(2383, node(I_MUL8AS, 0xFF), base), (lines{"negf INDF2, 0"}));
  // 0xFE is -2 as a byte, so the slot is negated and then shifted by one. The low byte of the
  // product is the same for 254 and for -2, which is why an unsigned rule can do this.
  EXPECT_EQ(listing(2431, node(I_MUL8AU, 0xFE), base),
            (lines{"negf INDF2, 0", "bcf INDF2, 7, 0", "rlncf INDF2, 1, 0"}));
  // Only bit 0 survives times 128. It goes into the carry, which CLRF does not touch, and the
  // second rotation puts it into bit 7: 3 becomes 0x80, the low byte of 384.
  EXPECT_EQ(listing(2425, node(I_MUL8AU, 0x80), base),
            (lines{"rrcf INDF2, 1, 0", "clrf INDF2, 0", "rrcf INDF2, 1, 0"}));
  // On the copy in INDF1, times 4 uses the multiplier with the literal 4 instead of shifts.
  EXPECT_EQ(listing(2426, node(I_MUL8AU, 4), at_loc(nullptr, 7)),
            (lines{"movlw 7", "movff PLUSW2", "word2 INDF1", "movlw 4", "mulwf INDF1, 0", "movff PRODL",
                   "word2 INDF1", "movlw 7", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(run_action(2, 2432, node(I_MUL8AU, 0xFC), {{}, {at_loc(nullptr, 7)}}).own.loc.offset, 7);
  // A constant that is no power of two, or no negated one, stops.
  EXPECT_DEATH(listing(2377, node(I_MUL8AS, 3), base), "Internal compiler error");
  // 0xFD is -3, and 3 is no power of two.
  EXPECT_DEATH(listing(2384, node(I_MUL8AS, 0xFD), at_loc(nullptr, 2)), "Internal compiler error");
}

TEST_F(TraditionalAssign8ActionsTest, TheLabellerTakesTheShiftsWhereTheyAreShorter) {
  // The byte 0x80 is both 128 and -128, so the plain and the negated power rules could both take
  // it; the plain ones win for signed and unsigned. The signed remainder by 0xFF is asked for as a
  // constant, and so goes to a rule that returns icnst.
  expect_picks({{on_local(I_MUL8AS, 0, 16), "v8stk0", 2377},
                {on_local(I_MUL8AU, 0, 0xFF), "v8stk0", 2431},
                {on_local(I_MUL8AS, 0, 0xFE), "v8stk0", 2383},
                {on_local(I_MUL8AS, 0, 0x80), "v8stk0", 2377},
                {on_local(I_MUL8AU, 0, 0x80), "v8stk0", 2425},
                {on_local(I_MUL8AU, 7, 4), "v8stk", 2426},
                {on_local(I_DIV8AS, 0, 1), "v8stk0", 2459},
                {on_local(I_DIV8AS, 0, 0xFF), "v8stk0", 2465},
                {on_local(I_DIV8AU, 4, 1), "v8stk", 2494},
                {on_local(I_MOD8AS, 4, 0xFF), "icnst", 2552},
                {on_local(I_MOD8AU, 0, 8), "v8stk0", 2585}});
}

TEST_F(TraditionalAssign8ActionsTest, DivisionsCallTheLibraryOrAreMadeInLineForTheirConstants) {
  // x /= y through the library, the divisor in __BARGB0 already.
  action_records in;
  in.kid[0] = with_code(at_loc(nullptr, 4), 1);
  in.kid[1] = with_code({}, 2);
  action_records out = run_action(2, 2438, node(I_DIV8AS), in);
  // Both kids' code runs before the dividend is moved into __AARGB0. The quotient comes back in
  // the same register, and the index 4 is loaded again because the code does not count on W after
  // the call.
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw 1", "movlw 2", "movlw 4", "movff PLUSW2", "word2 __AARGB0", "call FXD0808S, 0",
                   "word2 FXD0808S", "movlw 4", "movff __AARGB0", "word2 PLUSW2"}));
  EXPECT_EQ(out.own.loc.offset, 4);
  // Through FSR0 with the divisor at offset 3: its code first.
  EXPECT_EQ(listing(2441, node(I_DIV8AS), with_code({}, 1), with_code(at_loc(nullptr, 3), 2)),
            (lines{"movlw 2", "movlw 1", "movff INDF0", "word2 __AARGB0", "movlw 3", "movff PLUSW2",
                   "word2 __BARGB0", "call FXD0808S, 0", "word2 FXD0808S", "movff __AARGB0", "word2 INDF0"}));
  EXPECT_EQ(listing(2488, node(I_DIV8AU), {}, at_loc(f, 0)),
            (lines{"tblrd", "movff TABLAT", "word2 __AARGB0", "movff f", "word2 __BARGB0", "call FXD0808U, 0",
                   "word2 FXD0808U", "movff __AARGB0", "word2 TABLAT", "tblwt"}));
  action_records ram;
  ram.kid[0] = at_loc(f, 2);
  EXPECT_EQ(run_action(2, 2470, node(I_DIV8AU), ram).own.loc.sym, f);

  attrib_record base = at_loc(nullptr, 0), slot = at_loc(nullptr, 6);
  EXPECT_EQ(listing(2459, node(I_DIV8AS, 1), base), lines{});
  EXPECT_EQ(listing(2460, node(I_DIV8AS, 1), slot), lines{});
  EXPECT_EQ(listing(2465, node(I_DIV8AS, 0xFF), base), (lines{"negf INDF2, 0"}));
  EXPECT_EQ(listing(2466, node(I_DIV8AS, 0xFF), slot), (lines{"movlw 6", "negf PLUSW2, 0"}));
  EXPECT_EQ(run_action(2, 2466, node(I_DIV8AS, 0xFF), {{}, {slot}}).own.loc.offset, 6);
  EXPECT_EQ(listing(2493, node(I_DIV8AU, 1), base), lines{});
  // Unsigned division by 1 at another offset keeps the copy out and back, while the signed rule
  // 2460 emits nothing.
  EXPECT_EQ(listing(2494, node(I_DIV8AU, 1), slot),
            (lines{"movlw 6", "movff PLUSW2", "word2 INDF1", "movlw 6", "movff INDF1", "word2 PLUSW2"}));
  // Dividing by 128 leaves only bit 7, moved through the carry into bit 0: 200 becomes 1.
  EXPECT_EQ(listing(2493, node(I_DIV8AU, 128), base),
            (lines{"rlcf INDF2, 1, 0", "clrf INDF2, 0", "rlcf INDF2, 1, 0"}));
  // The high nibble is swapped down and the rest masked away: 0x23 becomes 0x32, then 2, and 35 /
  // 16 is 2.
  EXPECT_EQ(listing(2493, node(I_DIV8AU, 16), base), (lines{"swapf INDF2, 0, 0", "andlw 15", "movwf INDF2, 0"}));
  // Each pair breaks its rule's condition: 2459 wants 1, 2466 wants 0xFF, and 2493 and 2494 want a
  // power of two, which neither 3 nor 0 is.
  for (auto [rule, c] : std::vector<std::pair<int, int32_t>>{{2459, 0xFF}, {2466, 1}, {2493, 3}, {2494, 0}}) {
    SCOPED_TRACE(rule);
    EXPECT_DEATH(listing(rule, node(rule < 2469 ? I_DIV8AS : I_DIV8AU, c), slot), "Internal compiler error");
  }
}

TEST_F(TraditionalAssign8ActionsTest, ASignedFieldIsSignExtendedDividedAndMergedBackKeepingItsCopyInProdh) {
  // The quotient is cut to 3 bits and saved in PRODL + 1 before it is rotated to bit 2 and merged;
  // 227 is the complement of the field's mask 28. The saved copy then gives the expression's value
  // in W, sign-extended. A quotient of -2 (0xFE) is cut to 6, merged as 24 and returned as 6 | 248
  // = 0xFE.
  const lines tail = {"movf __AARGB0, 0, 0",
                      "andlw 7",
                      "movwf __AARGB0, 0",
                      "movwf PRODL + 1, 0",
                      "rlncf __AARGB0, 1, 0",
                      "rlncf __AARGB0, 1, 0",
                      "movlw 227",
                      "andwf INDF0, 0, 0",
                      "iorwf __AARGB0, 0, 0",
                      "movwf INDF0, 0",
                      "movf PRODL + 1, 0, 0",
                      "btfbc WREG+0, 2, 0 --> 2",
                      "iorlw 248"};
  for (int rule : {2452, 2476}) {
    SCOPED_TRACE(rule);
    // The field's 3 bits are taken with mask 28 and rotated down to bit 0. Bit 2 is then the sign,
    // and IORLW 248 is jumped over when it is clear. A byte of 0x14 gives 5, which becomes 0xFD,
    // or -3. The two rules differ only in the library routine they call.
    lines expected = {"movlw 2",
                      "movlw 1",
                      "movf INDF0, 0, 0",
                      "andlw 28",
                      "rrncf WREG, 1, 0",
                      "rrncf WREG, 1, 0",
                      "btfbc WREG+0, 2, 0 --> 2",
                      "iorlw 248",
                      "movwf __AARGB0, 0",
                      "movff f",
                      "word2 __BARGB0",
                      rule == 2452 ? "call FXD0808S, 0" : "call FXD0808U, 0",
                      rule == 2452 ? "word2 FXD0808S" : "word2 FXD0808U"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(listing(rule, node(rule == 2452 ? I_DIV8AS : I_DIV8AU), with_code(field({}, 2, 3, true), 1),
                      with_code(at_loc(f, 0), 2)),
              expected);
  }
  // At bit 0, unsigned, in program memory: no rotation, no sign spread,
  // the table read and write around the byte.
  EXPECT_EQ(listing(2477, node(I_DIV8AU), field({}, 0, 4), at_loc(n, 0)),
            (lines{"tblrd", "movf TABLAT, 0, 0", "andlw 15", "movwf __AARGB0, 0", "movff n", "word2 __BARGB0",
                   "call FXD0808U, 0", "word2 FXD0808U", "movf __AARGB0, 0, 0", "andlw 15", "movwf __AARGB0, 0",
                   "movwf PRODL + 1, 0", "movlw 240", "andwf TABLAT, 0, 0", "iorwf __AARGB0, 0, 0",
                   "movwf TABLAT, 0", "tblwt", "movf PRODL + 1, 0, 0"}));
  // Bit 6 with width 3 would run past bit 7; a field has to lie within one byte.
  EXPECT_DEATH(listing(2453, node(I_DIV8AS), field({}, 6, 3), at_loc(n, 0)), "Internal compiler error");
}

TEST_F(TraditionalAssign8ActionsTest, RemaindersFixTheSignOnTheDivisorsByteAndConstantsWhenCompiling) {
  // A signed remainder with the divisor in __BARGB0: its copy in TABLAT.
  action_records in;
  in.kid[0] = at_loc(nullptr, 4);
  action_records out = run_action(2, 2516, node(I_MOD8AS), in);
  // The divisor's sign is needed after the call, so __BARGB0 is copied to TABLAT first and bit 7
  // is tested there. NEGF is skipped when that bit is clear.
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw 4", "movff PLUSW2", "word2 __AARGB0", "movff __BARGB0", "word2 TABLAT",
                   "call FXD0808S, 0", "word2 FXD0808S", "btfbc TABLAT+0, 7, 0 --> 2", "negf __REMB0, 0",
                   "movlw 4", "movff __REMB0", "word2 PLUSW2"}));
  // The unsigned rule needs neither the copy nor the test.
  EXPECT_EQ(listing(2570, node(I_MOD8AU), at_loc(nullptr, 4)),
            (lines{"movlw 4", "movff PLUSW2", "word2 __AARGB0", "call FXD0808U, 0", "word2 FXD0808U", "movlw 4",
                   "movff __REMB0", "word2 PLUSW2"}));
  // The divisor's own byte tested after the call.
  EXPECT_EQ(listing(2504, node(I_MOD8AS), {}, at_loc(nullptr, 3)),
            (lines{"movff INDF0", "word2 __AARGB0", "movlw 3", "movff PLUSW2", "word2 __BARGB0",
                   "call FXD0808S, 0", "word2 FXD0808S", "movlw 3", "btfbc PLUSW2+0, 7, 0 --> 2",
                   "negf __REMB0, 0", "movff __REMB0", "word2 INDF0"}));
  lines banked = listing(2510, node(I_MOD8AS), {}, at_loc(f, 0));
  // The first seven entries are the table read, two two-word moves and the call. MOVFF needs no
  // bank select, so the MOVLB for f appears only here, before the bit test.
  EXPECT_EQ(lines(banked.begin() + 7, banked.end()),
            (lines{"movlb high( f )", "btfbc f+0, 7, 1 --> 2", "negf __REMB0, 0", "movff __REMB0", "word2 TABLAT",
                   "tblwt"}));
  EXPECT_EQ(listing(2501, node(I_MOD8AS), {}, at_loc(n, 0))[6], "btfbc n+0, 7, 0 --> 2");
  EXPECT_EQ(listing(2511, node(I_MOD8AS), {}, {})[7], "btfbc INDF2+0, 7, 0 --> 2");

  // By a constant: the literal stored, the negation without a test for a
  // negative one, none for a positive one.
  EXPECT_EQ(listing(2530, node(I_MOD8AS, 0xFB), at_loc(nullptr, 0)),
            (lines{"movff INDF2", "word2 __AARGB0", "movlw 251", "movwf __BARGB0, 0", "call FXD0808S, 0",
                   "word2 FXD0808S", "negf __REMB0, 0", "movff __REMB0", "word2 INDF2"}));
  EXPECT_EQ(listing(2529, node(I_MOD8AS, 5), at_loc(nullptr, 0)),
            (lines{"movff INDF2", "word2 __AARGB0", "movlw 5", "movwf __BARGB0, 0", "call FXD0808S, 0",
                   "word2 FXD0808S", "movff __REMB0", "word2 INDF2"}));
  // 0 and 0xFF are stored by CLRF and SETF, one instruction each, in place of MOVLW and MOVWF.
  EXPECT_EQ(listing(2537, node(I_MOD8AS, 0), at_loc(n, 0))[2], "clrf __BARGB0, 0");
  EXPECT_EQ(listing(2548, node(I_MOD8AS, 0xFF), {})[3], "setf __BARGB0, 0");
  // The positive and the negative rule each refuse the other's constant, since swapping them would
  // lose or add the negation.
  EXPECT_DEATH(listing(2530, node(I_MOD8AS, 5), at_loc(nullptr, 0)), "Internal compiler error");
  EXPECT_DEATH(listing(2529, node(I_MOD8AS, 0xFB), at_loc(nullptr, 0)), "Internal compiler error");

  // By 1 (and signed by -1): cleared, the constant 0. By 2^n unsigned:
  // masked.
  for (auto [rule, op, c] : std::vector<std::tuple<int, int32_t, int32_t>>{{2551, I_MOD8AS, 1},
                                                                           {2551, I_MOD8AS, 0xFF},
                                                                           {2552, I_MOD8AS, 0xFF},
                                                                           {2579, I_MOD8AU, 1},
                                                                           {2580, I_MOD8AU, 1}}) {
    SCOPED_TRACE(rule);
    action_records r;
    r.kid[0] = at_loc(nullptr, rule == 2551 || rule == 2579 ? 0 : 5);
    // A preset other than 0, so that the check below proves the rule stored the constant itself.
    r.own.icnst = 7;
    action_records o = run_action(2, rule, node(op, c), r);
    EXPECT_EQ(named(o.own.ilist),
              rule == 2551 || rule == 2579 ? lines{"clrf INDF2, 0"} : (lines{"movlw 5", "clrf PLUSW2, 0"}));
    EXPECT_EQ(o.own.icnst, 0);
  }
  // Unsigned, 0xFF is 255 and not -1, so the remainder is not always 0.
  EXPECT_DEATH(listing(2579, node(I_MOD8AU, 0xFF), at_loc(nullptr, 0)), "Internal compiler error");
  EXPECT_EQ(listing(2585, node(I_MOD8AU, 8), at_loc(nullptr, 0)), (lines{"movlw 7", "andwf INDF2, 1, 0"}));
  // W has to hold the mask 7 and cannot index PLUSW2 at the same time, hence the copy in INDF1.
  EXPECT_EQ(listing(2586, node(I_MOD8AU, 8), at_loc(nullptr, 2)),
            (lines{"movlw 2", "movff PLUSW2", "word2 INDF1", "movlw 7", "andwf INDF1, 1, 0", "movlw 2",
                   "movff INDF1", "word2 PLUSW2"}));
  // 1 is a power of two as well, but the masking rule does not accept it; the clearing rules above
  // do.
  EXPECT_DEATH(listing(2585, node(I_MOD8AU, 1), at_loc(nullptr, 0)), "Internal compiler error");
}

TEST_F(TraditionalAssign8ActionsTest, ASignedFieldRemainderIsCorrectedOnTheDivisorBeforeItIsMerged) {
  lines code = listing(2506, node(I_MOD8AS), field({}, 2, 3, true), at_loc(f, 0));
  // The sign correction works on the full byte in __REMB0 and so must come before ANDLW 7 cuts it
  // to the field's width. From there on the merge is the one used for division, with __REMB0 in
  // place of __AARGB0.
  const lines expected = {"movf INDF0, 0, 0",
                          "andlw 28",
                          "rrncf WREG, 1, 0",
                          "rrncf WREG, 1, 0",
                          "btfbc WREG+0, 2, 0 --> 2",
                          "iorlw 248",
                          "movwf __AARGB0, 0",
                          "movff f",
                          "word2 __BARGB0",
                          "call FXD0808S, 0",
                          "word2 FXD0808S",
                          "movlb high( f )",
                          "btfbc f+0, 7, 1 --> 2",
                          "negf __REMB0, 0",
                          "movf __REMB0, 0, 0",
                          "andlw 7",
                          "movwf __REMB0, 0",
                          "movwf PRODL + 1, 0",
                          "rlncf __REMB0, 1, 0",
                          "rlncf __REMB0, 1, 0",
                          "movlw 227",
                          "andwf INDF0, 0, 0",
                          "iorwf __REMB0, 0, 0",
                          "movwf INDF0, 0",
                          "movf PRODL + 1, 0, 0",
                          "btfbc WREG+0, 2, 0 --> 2",
                          "iorlw 248"};
  EXPECT_EQ(code, expected);
  // Unsigned: no correction.
  lines plain = listing(2562, node(I_MOD8AU), field({}, 2, 3, true), at_loc(f, 0));
  // The three entries missing are MOVLB, the bit test and NEGF.
  EXPECT_EQ(plain.size(), expected.size() - 3);
}

} // namespace
