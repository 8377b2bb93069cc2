// The pass-2 actions of the 8-bit compound assignments: the listings of the
// short forms of special constants in every place the object can lie, the
// bit loops on a frame byte, the constant result of x |= 0xFF and x &= 0,
// the order of the value's code and a pointer's load, the products and
// shifts of x *= c, the quotients and remainders by constants, the
// bit-fields of one and of several bits (kid records set by hand), and the
// checks that stop a rule chosen for another constant.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"

namespace {

using lines = std::vector<std::string>;

// `a` followed by `b`.
lines operator+(lines a, const lines &b) {
  // The left operand is a copy, so a listing used twice in one expectation, as `sign` is for the
  // signed field, stays as it was.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An assignment node of `op` (sub-operator `cop` for I_cop8A) with the
// constant `c` on the right.
pcodell_t *assign_node(int32_t op, uint32_t cop, uint32_t c) {
  // Kid 0 is an empty I_NOP, because where the object lies comes from the record that run() fills
  // in. The constant does come from the tree, through the byte leaf. For operators other than
  // I_cop8A the callers pass 0 as `cop`.
  pcodell_t *node = tree_node(op, tree_node(I_NOP), byte_leaf(c));
  node->data.expr.cop = cop;
  return node;
}
// The same with a value kid on the right.
pcodell_t *assign_node(int32_t op, uint32_t cop = B_ADD) {
  // The number of arguments picks the overload: assign_node(I_cop8A, B_OR) has a value kid
  // described by its record, while assign_node(I_cop8A, B_OR, 0) has the constant 0. Dropping the
  // last argument still compiles but builds another tree.
  pcodell_t *node = tree_node(op, tree_node(I_NOP), tree_node(I_NOP));
  node->data.expr.cop = cop;
  return node;
}

// A rule of a constant: its operator, the constant, kid 0's record and the
// code expected.
struct constant_listing {
  // There is no sub-operator here, and expect_listings() passes 0 for it, so the rows suit the
  // multiply, divide and remainder operators but not I_cop8A.
  int rule;
  int32_t op;
  uint32_t c;
  attrib_record kid;
  lines expected;
};

// Runs one rule at a time on a hand-made node. run() puts the two kid records in place, applies
// the rule's pass-2 action and returns all the records, so a test can also look at the location,
// constant or bit-field of the result; code() keeps just the listing of the result's instructions.
class Compound8ActionsTest : public ActionTest {
protected:
  action_records run(int rule, pcodell_t *node, attrib_record kid0, attrib_record kid1 = {}) {
    action_records in;
    in.kid[0] = kid0;
    in.kid[1] = kid1;
    return run_action(2, rule, node, in);
  }
  lines code(int rule, pcodell_t *node, attrib_record kid0 = {}, attrib_record kid1 = {}) {
    return code_lines(run(rule, node, kid0, kid1).own.ilist);
  }
  // Gives an operand a single recognizable instruction as its code. The tests use mark 1 for the
  // object or its pointer and 2 for the value, so "movlw 1" and "movlw 2" in a listing show in
  // which order the action joined the kids' code.
  static attrib_record with_code(attrib_record r, int mark) {
    r.ilist = objInst(ikr_MOVLW(mark), 1, "t.c");
    return r;
  }
  void expect_listings(const std::vector<constant_listing> &cases) {
    for (const constant_listing &c : cases) {
      SCOPED_TRACE(c.rule);
      EXPECT_EQ(code(c.rule, assign_node(c.op, 0, c.c), c.kid), c.expected);
    }
  }
  // A bit-field record: bit offset, width, signed flag.
  static attrib_record field(int32_t offset, int32_t width, bool is_signed, attrib_record r = {}) {
    // Only the bit words are written, so a location already in `r` is kept: pass at_loc() for a
    // named or frame object, and nothing for one behind FSR0 or TBLPTR.
    r.bitf.offset = offset;
    r.bitf.width = width;
    r.bitf.flags = is_signed ? 1 : 0;
    return r;
  }
};

TEST_F(Compound8ActionsTest, SpecialConstantsChangeTheByteWithOneInstruction) {
  struct listing {
    int rule;
    int32_t op;
    uint32_t cop;
    uint32_t c;
    attrib_record kid;
    lines expected;
  };
  attrib_record none{};
  // The constants work modulo 256: subtracting 0xFF is adding 1, so rule 2568 gives the same incf
  // as rule 2476. For one-bit forms the listing names the bit's number, not its mask: 0x10 is bit
  // 4, and 0xEF, its complement, clears that same bit. Banked objects (f) need the movlb first and
  // end in access bit 1; n and frame slots need no bank.
  const std::vector<listing> cases = {
      {2476, I_cop8A, B_ADD, 1, at_loc(n, 0), {"incf n, 1, 0"}},
      {2568, I_SUB8A, 0, 0xFF, at_loc(n, 0), {"incf n, 1, 0"}},
      {2477, I_cop8A, B_ADD, 0xFF, at_loc(n, 0), {"decf n, 1, 0"}},
      {2569, I_SUB8A, 0, 1, at_loc(n, 0), {"decf n, 1, 0"}},
      {2480, I_cop8A, B_XOR, 0xFF, at_loc(n, 0), {"comf n, 1, 0"}},
      {2472, I_cop8A, B_OR, 0x10, at_loc(n, 0), {"bsf n, 4, 0"}},
      {2482, I_cop8A, B_AND, 0xEF, at_loc(n, 0), {"bcf n, 4, 0"}},
      {2479, I_cop8A, B_XOR, 0x10, at_loc(n, 0), {"btg n, 4, 0"}},
      {2486, I_cop8A, B_OR, 0x10, at_loc(f, 1), {"movlb high( f + 1 )", "bsf f + 1, 4, 1"}},
      {2496, I_cop8A, B_AND, 0xEF, at_loc(f, 0), {"movlb high( f )", "bcf f, 4, 1"}},
      {2493, I_cop8A, B_XOR, 0x10, at_loc(f, 0), {"movlb high( f )", "btg f, 4, 1"}},
      {2571, I_SUB8A, 0, 0xFF, at_loc(f, 0), {"movlb high( f )", "incf f, 1, 1"}},
      {2505, I_cop8A, B_ADD, 0xFF, at_loc(nullptr, 5), {"decf 5, 1, 0"}},
      {2508, I_cop8A, B_XOR, 0xFF, at_loc(nullptr, 5), {"comf 5, 1, 0"}},
      {2529, I_cop8A, B_XOR, 0x80, none, {"btg INDF0, 7, 0"}},
      {2533, I_cop8A, B_AND, 0, none, {"clrf INDF0, 0"}},
      // Through TBLPTR: read, change, write back; a whole-byte write needs
      // no read.
      {2544, I_cop8A, B_ADD, 1, none, {"tblrd", "incf TABLAT, 1, 0", "tblwt"}},
      {2550, I_cop8A, B_AND, 0xFE, none, {"tblrd", "bcf TABLAT, 0, 0", "tblwt"}},
      {2541, I_cop8A, B_OR, 0xFF, none, {"setf TABLAT, 0", "tblwt"}},
      {2551, I_cop8A, B_AND, 0, none, {"clrf TABLAT, 0", "tblwt"}},
      {2581, I_SUB8A, 0, 1, none, {"tblrd", "decf TABLAT, 1, 0", "tblwt"}},
      {2487, I_cop8A, B_OR, 0xFF, at_loc(f, 0), {"movlb high( f )", "setf f, 1"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    // The mark goes in front of each expected listing: the object's own code has to come before
    // the instruction that changes it, whatever place the object lies in.
    EXPECT_EQ(code(c.rule, assign_node(c.op, c.cop, c.c), with_code(c.kid, 1)), (lines{"movlw 1"} + c.expected));
  }
}

TEST_F(Compound8ActionsTest, IdentitiesEmitNothingButTheTableReadOfATablatResult) {
  struct identity {
    int32_t op;
    uint32_t cop;
    uint32_t c;
    int rules[5]; // access, banked, frame, FSR0, TBLPTR (rv8tblptr)
    int tablat;   // the twin whose value is TABLAT
  };
  // 0 changes nothing for or, add, exclusive or and subtract, whereas and needs 0xFF. The five
  // rules of a row stand in the same order as `kids` below, since one index picks from both.
  const identity cases[] = {
      {I_cop8A, B_OR, 0, {2475, 2489, 2503, 2525, 2536}, 2543},
      {I_cop8A, B_ADD, 0, {2478, 2492, 2506, 2528, 2537}, 2546},
      {I_cop8A, B_XOR, 0, {2481, 2495, 2509, 2531, 2538}, 2549},
      {I_cop8A, B_AND, 0xFF, {2485, 2499, 2521, 2535, 2539}, 2553},
      {I_SUB8A, 0, 0, {2570, 2573, 2576, 2579, 2582}, 2583},
  };
  // The offsets differ from zero and from each other, so a rule that lost the object's offset or
  // took a fixed one would show up below. The two pointer objects have no location to describe.
  const attrib_record kids[] = {at_loc(n, 3), at_loc(f, 2), at_loc(nullptr, 7), {}, {}};
  for (const identity &c : cases) {
    for (int i = 0; i < 5; i++) {
      SCOPED_TRACE(c.rules[i]);
      action_records out = run(c.rules[i], assign_node(c.op, c.cop, c.c), with_code(kids[i], 1));
      EXPECT_EQ(code_lines(out.own.ilist), lines{"movlw 1"});
      // The value is the object itself.
      if (i < 2) {
        EXPECT_EQ(out.own.loc.sym, kids[i].loc.sym);
        EXPECT_EQ(out.own.loc.offset, kids[i].loc.offset);
      } else if (i == 2) {
        EXPECT_EQ(out.own.loc.offset, 7);
      }
    }
    SCOPED_TRACE(c.tablat);
    // The twin promises its value in TABLAT, which the object's code alone does not fill, so one
    // tblrd remains even though the byte in program memory is not changed.
    EXPECT_EQ(code(c.tablat, assign_node(c.op, c.cop, c.c), with_code({}, 1)), (lines{"movlw 1", "tblrd"}));
  }
}

TEST_F(Compound8ActionsTest, FrameBytesTakeOneBitInstructionPerBitInOrder) {
  // And clears one bit for each 0 in the constant, or sets one for each 1, from bit 0 upwards.
  // 0xF0 has zeros in bits 0 to 3 and gives four bcf; 0x81 gives bsf for bits 0 and 7; or with 0
  // gives no instruction at all.
  EXPECT_EQ(code(2459, assign_node(I_cop8A, B_AND, 0xF0), at_loc(nullptr, 4)),
            (lines{"bcf 4, 0, 0", "bcf 4, 1, 0", "bcf 4, 2, 0", "bcf 4, 3, 0"}));
  EXPECT_EQ(code(2460, assign_node(I_cop8A, B_OR, 0x81), at_loc(nullptr, 4)),
            (lines{"bsf 4, 0, 0", "bsf 4, 7, 0"}));
  EXPECT_EQ(code(2460, assign_node(I_cop8A, B_OR, 0), at_loc(nullptr, 4)), lines{});
  EXPECT_EQ(run(2459, assign_node(I_cop8A, B_AND, 0x7F), at_loc(nullptr, 9)).own.loc.offset, 9);
}

TEST_F(Compound8ActionsTest, OrWithAllOnesAndAndWithZeroGiveTheirConstant) {
  // y = (x |= 0xFF): SETF x, and the value is the constant 0xFF.
  action_records out = run(2474, assign_node(I_cop8A, B_OR, 0xFF), at_loc(n, 0));
  EXPECT_EQ(code_lines(out.own.ilist), lines{"setf n, 0"});
  // The result is described as a constant in `icnst`, so its value is known without reading the
  // object back. The store itself must still be emitted, as the listing checks.
  EXPECT_EQ(out.own.icnst, 0xFF);
  out = run(2552, assign_node(I_cop8A, B_AND, 0), {});
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"clrf TABLAT, 0", "tblwt"}));
  EXPECT_EQ(out.own.icnst, 0);
  out = run(2542, assign_node(I_cop8A, B_OR, 0xFF), {});
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"setf TABLAT, 0", "tblwt"}));
  EXPECT_EQ(out.own.icnst, 0xFF);
}

TEST_F(Compound8ActionsTest, TheValueIsLoadedAfterThePointerAndWComesLast) {
  auto w = [] { return with_code({}, 2); };
  // x op= W: the object's code, then W's.
  EXPECT_EQ(code(2456, assign_node(I_cop8A, B_XOR), with_code(at_loc(n, 0), 1), w()),
            (lines{"movlw 1", "movlw 2", "xorwf n, 1, 0"}));
  // The bank is selected after W's code, so that code may leave any bank selected; movlb itself
  // does not touch W. Rule 2458 below differs in giving its value in W: andwf with destination 0
  // leaves the result there, and movwf then stores it.
  EXPECT_EQ(code(2555, assign_node(I_SUB8A), with_code(at_loc(f, 0), 1), w()),
            (lines{"movlw 1", "movlw 2", "movlb high( f )", "subwf f, 1, 1"}));
  EXPECT_EQ(code(2458, assign_node(I_cop8A, B_AND), with_code(at_loc(f, 0), 1), w()),
            (lines{"movlw 1", "movlw 2", "movlb high( f )", "andwf f, 0, 1", "movwf f, 1"}));
  EXPECT_EQ(code(2557, assign_node(I_SUB8A), with_code(at_loc(nullptr, 3), 1), w()),
            (lines{"movlw 1", "movlw 2", "subwf 3, 1, 0"}));
  // *p += x, p in FSR0, x banked: x's code, the pointer's load, then x.
  EXPECT_EQ(code(2463, assign_node(I_cop8A, B_ADD), with_code({}, 1), with_code(at_loc(f, 0), 2)),
            (lines{"movlw 2", "movlw 1", "movlb high( f )", "movf f, 0, 1", "addwf INDF0, 1, 0"}));
  // The pointer's code may use W, as its mark "movlw 1" does here, so the value can be fetched
  // with movf only after it. The value's own code, mark 2, goes before both, and so cannot disturb
  // FSR0 once that is loaded.
  EXPECT_EQ(code(2560, assign_node(I_SUB8A), with_code({}, 1), with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1", "movf 6, 0, 0", "subwf INDF0, 1, 0"}));
  // For an object in program memory the tblrd may follow the load of W, because it changes TABLAT
  // and not W. The iorwf then works on TABLAT, and tblwt writes the byte back.
  EXPECT_EQ(code(2471, assign_node(I_cop8A, B_OR), with_code({}, 1), with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1", "movf 6, 0, 0", "tblrd", "iorwf TABLAT, 1, 0", "tblwt"}));
  EXPECT_EQ(code(2565, assign_node(I_SUB8A), {}, at_loc(n, 0)),
            (lines{"movf n, 0, 0", "tblrd", "subwf TABLAT, 1, 0", "tblwt"}));
}

TEST_F(Compound8ActionsTest, OneBitFieldsFollowBitZeroOfTheConstant) {
  attrib_record stack = field(3, 1, false, at_loc(nullptr, 2));
  attrib_record banked = field(5, 1, false, at_loc(f, 0));
  attrib_record near = field(6, 1, false, at_loc(n, 1));
  // A one-bit field counts modulo 2, so only bit 0 of the constant matters. Adding 3 is adding 1
  // and toggles the bit; and with 2 is and with 0 and clears it; or and exclusive or with 2 leave
  // it alone and need no code.
  EXPECT_EQ(code(2512, assign_node(I_cop8A, B_ADD, 3), stack), lines{"btg 2, 3, 0"});
  EXPECT_EQ(code(2512, assign_node(I_cop8A, B_AND, 2), stack), lines{"bcf 2, 3, 0"});
  EXPECT_EQ(code(2512, assign_node(I_cop8A, B_OR, 2), stack), lines{});
  EXPECT_EQ(code(2512, assign_node(I_cop8A, B_XOR, 2), stack), lines{});
  EXPECT_EQ(code(2513, assign_node(I_cop8A, B_OR, 1), field(2, 1, false)), lines{"bsf INDF0, 2, 0"});
  EXPECT_EQ(code(2514, assign_node(I_cop8A, B_XOR, 1), banked), (lines{"movlb high( f )", "btg f, 5, 1"}));
  EXPECT_EQ(code(2514, assign_node(I_cop8A, B_AND, 1), banked), lines{});
  EXPECT_EQ(code(2516, assign_node(I_cop8A, B_AND, 0), near), lines{"bcf n + 1, 6, 0"});
  // Subtracting an odd constant also toggles the bit, since -1 and +1 are equal modulo 2; 3 below
  // behaves as 1.
  EXPECT_EQ(code(2518, assign_node(I_SUB8A, 0, 1), banked), (lines{"movlb high( f )", "btg f, 5, 1"}));
  EXPECT_EQ(code(2519, assign_node(I_SUB8A, 0, 3), stack), lines{"btg 2, 3, 0"});
  // The rules that give the field's place pass its location and bit words.
  action_records out = run(2517, assign_node(I_cop8A, B_OR, 1), near);
  // Both the byte's location and the bit words must reach the result, or an expression that uses
  // the value would read the wrong bits.
  EXPECT_EQ(out.own.loc.sym, n);
  EXPECT_EQ(out.own.loc.offset, 1);
  EXPECT_EQ(out.own.bitf.offset, 6);
  EXPECT_EQ(out.own.bitf.width, 1);
  EXPECT_EQ(run(2514, assign_node(I_cop8A, B_OR, 1), banked).own.bitf.offset, 5);
}

// Each listing masks the field, shifts it down to bit 0, combines it with the value, cuts the
// result to the field's width and merges it into the byte. PRODL holds the copy that is shifted
// back, PRODL + 1 the unshifted one that becomes the value in W. The unsigned field at bit 0 needs
// neither rotation nor sign extension; its carry is set first because subfwb subtracts f from W
// with borrow. The product is read out of PRODL before PRODL becomes a work byte.
TEST_F(Compound8ActionsTest, FieldsOfSeveralBitsAreTakenOutCombinedAndPutBack) {
  // A signed 3-bit field at bit 2 through FSR0, f += v.
  lines sign = {"(   1): OC_BTFBC WREG+0, 2, 0 --> 2", "iorlw 248"};
  // The masks follow from width 3 at bit 2: 28 is 7 << 2, and 227 is its complement, which keeps
  // the other five bits. Sign extension sets the bits above bit 2 with 248 (0xF8), so a field of 5
  // becomes 0xFD, or -3. It occurs twice: before the addition, and at the end on the copy in PRODL
  // + 1, which was cut to three bits.
  EXPECT_EQ(code(2465, assign_node(I_cop8A, B_ADD), field(2, 3, true), with_code(at_loc(n, 0), 2)),
            (lines{"movlw 2", "movf INDF0, 0, 0", "andlw 28", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0"} + sign +
             lines{"addwf n, 0, 0", "andlw 7", "movwf PRODL, 0", "movwf PRODL + 1, 0", "rlncf PRODL, 1, 0",
                   "rlncf PRODL, 1, 0", "movlw 227", "andwf INDF0, 0, 0", "iorwf PRODL, 0, 0", "movwf INDF0, 0",
                   "movf PRODL + 1, 0, 0"} +
             sign));
  // An unsigned 4-bit field at bit 0 through TBLPTR, f -= v, v banked.
  EXPECT_EQ(code(2564, assign_node(I_SUB8A), field(0, 4, false), at_loc(f, 0)),
            (lines{"tblrd", "movf TABLAT, 0, 0", "andlw 15", "movlb high( f )", "bsf STATUS, 0, 0",
                   "subfwb f, 0, 1", "andlw 15", "movwf PRODL, 0", "movwf PRODL + 1, 0", "movlw 240",
                   "andwf TABLAT, 0, 0", "iorwf PRODL, 0, 0", "movwf TABLAT, 0", "tblwt",
                   "movf PRODL + 1, 0, 0"}));
  // f *= v: the product's low byte cut to the field and merged.
  EXPECT_EQ(code(2590, tree_node(I_MUL8AS), field(2, 3, false), at_loc(n, 0)),
            (lines{"movf INDF0, 0, 0", "andlw 28", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "mulwf n, 0",
                   "movf PRODL, 0, 0", "andlw 7", "movwf PRODL, 0", "movwf PRODL + 1, 0", "rlncf PRODL, 1, 0",
                   "rlncf PRODL, 1, 0", "movlw 227", "andwf INDF0, 0, 0", "iorwf PRODL, 0, 0", "movwf INDF0, 0",
                   "movf PRODL + 1, 0, 0"}));
}

TEST_F(Compound8ActionsTest, ProductsByConstantsShiftOrNegateInPlace) {
  attrib_record none{};
  // By 0x80 only bit 0 survives: it goes into the carry, the byte is cleared, and the carry comes
  // back as bit 7; clrf leaves the carry alone. By 0xFE, or -2, the byte is negated, then doubled
  // by a rotation whose bit 7 is cleared first: 3 gives 0xFD, 0x7D, 0xFA, which is -6. By 0xF0, or
  // -16, 3 gives 0xFD, swapped 0xDF, masked 0xD0. By 1 the banked rule still selects its bank, and
  // the TBLPTR rule reads and writes back.
  expect_listings({
      {2606, I_MUL8AS, 1, at_loc(n, 0), {}},
      {2608, I_MUL8AS, 1, at_loc(nullptr, 3), {}},
      {2609, I_MUL8AS, 1, none, {}},
      {2607, I_MUL8AS, 1, at_loc(f, 0), {"movlb high( f )"}},
      {2610, I_MUL8AS, 1, none, {"tblrd", "tblwt"}},
      {2611, I_MUL8AS, 0xFF, at_loc(n, 0), {"negf n, 0"}},
      {2643, I_MUL8AU, 0xFE, at_loc(n, 0), {"negf n, 0", "bcf n, 7, 0", "rlncf n, 1, 0"}},
      {2606, I_MUL8AS, 0x80, at_loc(n, 0), {"rrcf n, 1, 0", "clrf n, 0", "rrcf n, 1, 0"}},
      {2638, I_MUL8AU, 0x80, at_loc(n, 0), {"rrcf n, 1, 0", "clrf n, 0", "rrcf n, 1, 0"}},
      {2644,
       I_MUL8AU,
       0xF0,
       at_loc(f, 0),
       {"movlb high( f )", "negf f, 1", "swapf f, 0, 1", "andlw 240", "movwf f, 1"}},
      {2645, I_MUL8AU, 0x80, at_loc(nullptr, 3), {"negf 3, 0", "rrcf 3, 1, 0", "clrf 3, 0", "rrcf 3, 1, 0"}},
      {2640, I_MUL8AU, 4, at_loc(nullptr, 3), {"movlw 4", "mulwf 3, 0", "movf PRODL, 0, 0", "movwf 3, 0"}},
      {2615, I_MUL8AS, 0xFF, none, {"tblrd", "negf TABLAT, 0", "tblwt"}},
  });
  // *= by W or by a byte: MULWF, PRODL stored back.
  EXPECT_EQ(code(2585, tree_node(I_MUL8AS), with_code(at_loc(f, 0), 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "movlb high( f )", "mulwf f, 1", "movff PRODL", "word2 f"}));
  // A frame slot gets the product through W, since movff takes a full address and cannot name a
  // slot relative to the frame. The other places are stored with movff, whose second word prints
  // as "word2".
  EXPECT_EQ(code(2631, tree_node(I_MUL8AU), at_loc(nullptr, 5)),
            (lines{"mulwf 5, 0", "movf PRODL, 0, 0", "movwf 5, 0"}));
  EXPECT_EQ(code(2596, tree_node(I_MUL8AS), with_code({}, 1), with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1", "movf 6, 0, 0", "tblrd", "mulwf TABLAT, 0", "movff PRODL",
                   "word2 TABLAT", "tblwt"}));
  EXPECT_EQ(code(2620, tree_node(I_MUL8AU), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "mulwf INDF0, 0", "movff PRODL", "word2 INDF0"}));
}

TEST_F(Compound8ActionsTest, QuotientsAndRemaindersByConstantsNeedNoDivision) {
  attrib_record none{};
  // Unsigned 128 brings bit 7 through the carry into bit 0, so 200 gives 1. Unsigned 4 shifts
  // right twice and clears the carry before each rrcf, or an old carry would enter at bit 7: 13
  // gives 6, then 3. An unsigned remainder by a power of two is an and with c - 1, as 15 for 16. A
  // remainder by 1, or by 0xFF as signed -1, is 0 and just clears the byte.
  expect_listings({
      {2649, I_DIV8AS, 1, at_loc(f, 0), {}},
      {2652, I_DIV8AS, 1, none, {}},
      {2653, I_DIV8AS, 0xFF, at_loc(n, 0), {"negf n, 0"}},
      {2657, I_DIV8AS, 0xFF, none, {"tblrd", "negf TABLAT, 0", "tblwt"}},
      {2658, I_DIV8AU, 128, at_loc(n, 0), {"rlcf n, 1, 0", "clrf n, 0", "rlcf n, 1, 0"}},
      {2659,
       I_DIV8AU,
       4,
       at_loc(f, 0),
       {"movlb high( f )", "bcf STATUS, 0, 0", "rrcf f, 1, 1", "bcf STATUS, 0, 0", "rrcf f, 1, 1"}},
      {2661, I_DIV8AU, 1, none, {}},
      {2662, I_DIV8AU, 1, none, {"tblrd", "tblwt"}},
      {2673, I_MOD8AU, 16, at_loc(n, 0), {"movlw 15", "andwf n, 1, 0"}},
      {2674, I_MOD8AU, 2, at_loc(f, 0), {"movlb high( f )", "movlw 1", "andwf f, 1, 1"}},
      {2677, I_MOD8AU, 0x80, none, {"tblrd", "movlw 127", "andwf TABLAT, 1, 0", "tblwt"}},
      {2663, I_MOD8AS, 0xFF, at_loc(n, 0), {"clrf n, 0"}},
      {2670, I_MOD8AU, 1, at_loc(nullptr, 2), {"clrf 2, 0"}},
      {2667, I_MOD8AS, 1, none, {"clrf TABLAT, 0", "tblwt"}},
  });
  // A remainder by 1 has the constant value 0 in `icnst`; the quotient below has its value in the
  // object and passes on the frame slot's offset.
  action_records out = run(2668, assign_node(I_MOD8AU, 0, 1), at_loc(n, 0));
  EXPECT_EQ(out.own.icnst, 0);
  out = run(2660, assign_node(I_DIV8AU, 0, 16), at_loc(nullptr, 8));
  EXPECT_EQ(out.own.loc.offset, 8);
}

TEST_F(Compound8ActionsTest, ChecksStopARuleChosenForAnotherConstant) {
  // Each call breaks one condition of its rule: 2476 adds 1, so neither 2 nor the or operator
  // fits; 2472 needs a single bit set, and 3 has two; 2532 needs a single bit clear, and 0xEE has
  // two; 2583 stands for 0 only; 2519 needs an odd constant.
  EXPECT_DEATH(run(2476, assign_node(I_cop8A, B_ADD, 2), at_loc(n, 0)), "Internal compiler error");
  EXPECT_DEATH(run(2476, assign_node(I_cop8A, B_OR, 1), at_loc(n, 0)), "Internal compiler error");
  EXPECT_DEATH(run(2472, assign_node(I_cop8A, B_OR, 3), at_loc(n, 0)), "Internal compiler error");
  EXPECT_DEATH(run(2532, assign_node(I_cop8A, B_AND, 0xEE), {}), "Internal compiler error");
  EXPECT_DEATH(run(2583, assign_node(I_SUB8A, 0, 1), {}), "Internal compiler error");
  EXPECT_DEATH(run(2519, assign_node(I_SUB8A, 0, 2), at_loc(nullptr, 2)), "Internal compiler error");
  // A rule that would leave the object unchanged or mask it wrongly stops
  // too.
  EXPECT_DEATH(run(2606, assign_node(I_MUL8AS, 0, 3), at_loc(n, 0)), "Internal compiler error");
  // 6 is not a power of two, so no count of shifts divides by it. Below, a remainder by 1 would
  // give the mask 0, and the rules from 2668 on handle that constant instead.
  EXPECT_DEATH(run(2658, assign_node(I_DIV8AU, 0, 6), at_loc(n, 0)), "Internal compiler error");
  EXPECT_DEATH(run(2673, assign_node(I_MOD8AU, 0, 1), at_loc(n, 0)), "Internal compiler error");
}

} // namespace
