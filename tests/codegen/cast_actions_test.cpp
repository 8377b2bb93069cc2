// The pass-2 actions of the conversions between integer widths: the
// listings of the truncations (nothing), the zero extensions and the sign
// extensions into the target the parent handed down, and every extension
// run on the simulator for random values, compared with C's conversions.
#include <cstdint>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"

namespace {

using lines = std::vector<std::string>;

class CastActionsTest : public ActionTest {
protected:
  // The code of the rule with the own target `target` and kid 0 `kid`.
  lines code(int rule, attrib_record target, attrib_record kid = {}) {
    action_records in;
    in.own = target;
    in.kid[0] = kid;
    return code_lines(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
  }
};

TEST_F(CastActionsTest, TruncationsAndZeroExtensionsOfWPassTheRecordUpWithoutCode) {
  ocode *kid_code = objInst(ikr_MOVLW(1), 1, "t.c");
  for (int rule : {381, 386, 391, 401, 404, 413, 416, 422, 428, 429, 432, 435}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = at_loc(f, 3);
    in.kid[0].ilist = kid_code;
    in.kid[0].icnst = 0x1234;
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.ilist, kid_code);
    EXPECT_EQ(out.own.loc.sym, f);
    EXPECT_EQ(out.own.loc.offset, 3);
    // A constant keeps its whole value; an 8-bit consumer uses its low byte.
    EXPECT_EQ(out.own.icnst, 0x1234);
  }
}

TEST_F(CastActionsTest, ExtensionsIntoTheTargetClearAndSetTheAddedBytes) {
  // Zero extensions: one CLRF per added byte, after one bank select when banked.
  EXPECT_EQ(code(430, at_loc(n, 0)), (lines{"clrf n + 1, 0"}));
  EXPECT_EQ(code(441, at_loc(f, 0)), (lines{"movlb high( f )", "clrf f + 2, 1", "clrf f + 3, 1"}));
  // Sign extension of a banked byte to 32 bits.
  EXPECT_EQ(code(456, at_loc(f, 0)),
            (lines{"movlb high( f )", "clrf f + 1, 1", "clrf f + 2, 1", "clrf f + 3, 1",
                   "(   1): OC_BTFBC f+0, 7, 1 --> 4", "setf f + 1, 1", "setf f + 2, 1", "setf f + 3, 1"}));
  // 16 to 32 bits in the access bank: the test of bit 7 of the high byte.
  EXPECT_EQ(code(459, at_loc(n, 0)), (lines{"clrf n + 2, 0", "clrf n + 3, 0", "(   1): OC_BTFBC n+1, 7, 0 --> 3",
                                            "setf n + 2, 0", "setf n + 3, 0"}));
  // W into an access target: MOVWF, CLRF, ANDLW 0x80, a BZ over the SETF.
  EXPECT_EQ(code(444, at_loc(n, 0)),
            (lines{"movwf n, 0", "clrf n + 1, 0", "andlw 128", "(   1): OC_BZ 2", "setf n + 1, 0"}));
  EXPECT_EQ(code(454, at_loc(f, 0)),
            (lines{"movlb high( f )", "movwf f, 1", "clrf f + 1, 1", "clrf f + 2, 1", "clrf f + 3, 1",
                   "andlw 128", "(   1): OC_BZ 4", "setf f + 1, 1", "setf f + 2, 1", "setf f + 3, 1"}));
  // W into a stack slot: the bit test on W itself, which keeps the value.
  EXPECT_EQ(code(446, at_loc(nullptr, 6)),
            (lines{"movwf 6, 0", "clrf 7, 0", "(   1): OC_BTFBC WREG+0, 7, 0 --> 2", "setf 7, 0"}));
}

TEST_F(CastActionsTest, TheOperandsCodeComesFirst) {
  action_records in;
  in.own = at_loc(n, 0);
  in.kid[0].ilist = objInst(ikr_MOVLW(9), 1, "t.c");
  EXPECT_EQ(code_lines(run_action(2, 447, tree_node(I_NOP), in).own.ilist),
            (lines{"movlw 9", "clrf n + 1, 0", "(   1): OC_BTFBC n+0, 7, 0 --> 2", "setf n + 1, 0"}));
}

// One extension: the rule, the widths in bytes, where the target lies, and
// whether the operand is in W and the extension signed.
struct extension_case {
  int rule;
  int from;
  int to;
  move_side target;
  bool from_w;
  bool sign;
};

class CastSimTest : public ActionSimTest {};

TEST_F(CastSimTest, EveryExtensionGivesTheValueThatCConvertsTo) {
  namespace a = sides;
  const std::vector<extension_case> cases = {
      {430, 1, 2, a::access, false, false}, {431, 1, 2, a::banked, false, false},
      {433, 1, 3, a::access, false, false}, {434, 1, 3, a::banked, false, false},
      {436, 1, 4, a::access, false, false}, {437, 1, 4, a::banked, false, false},
      {438, 2, 3, a::access, false, false}, {439, 2, 3, a::banked, false, false},
      {440, 2, 4, a::access, false, false}, {441, 2, 4, a::banked, false, false},
      {442, 3, 4, a::access, false, false}, {443, 3, 4, a::banked, false, false},
      {444, 1, 2, a::access, true, true},   {445, 1, 2, a::banked, true, true},
      {446, 1, 2, a::frame, true, true},    {447, 1, 2, a::access, false, true},
      {448, 1, 2, a::banked, false, true},  {449, 1, 3, a::access, true, true},
      {450, 1, 3, a::banked, true, true},   {451, 1, 3, a::access, false, true},
      {452, 1, 3, a::banked, false, true},  {453, 1, 4, a::access, true, true},
      {454, 1, 4, a::banked, true, true},   {455, 1, 4, a::access, false, true},
      {456, 1, 4, a::banked, false, true},  {457, 2, 3, a::access, false, true},
      {458, 2, 3, a::banked, false, true},  {459, 2, 4, a::access, false, true},
      {460, 2, 4, a::banked, false, true},  {461, 3, 4, a::access, false, true},
      {462, 3, 4, a::banked, false, true},
  };
  for (const extension_case &c : cases) {
    // The edges of the sign, then random values.
    for (int round = 0; round < 4 * kRounds; round++) {
      start();
      const uint32_t edges[] = {mask_of(c.from) >> 1, 1u << (8 * c.from - 1), 0, mask_of(c.from)};
      uint32_t v = round < 4 ? edges[round] : value(c.from);
      int32_t k = static_cast<int32_t>(rng() % 12);
      action_records in;
      uint32_t address = destination(c.target, k, in.own);
      // The operand is in W, or was computed into the target's low bytes.
      if (c.from_w)
        bench->core().set_w(static_cast<uint8_t>(v));
      else
        put_data(address, c.from, v);
      uint32_t shift = 32 - 8 * c.from;
      uint32_t expected = c.sign ? static_cast<uint32_t>(static_cast<int32_t>(v << shift) >> shift) : v;
      expected &= mask_of(c.to);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_NOP), in).own.ilist))
        return;
      EXPECT_EQ(get_data(address, c.to), expected);
      if (c.from_w) {
        // Only the stack form keeps W; the others leave its sign bit.
        EXPECT_EQ(bench->core().w(), c.target.at(okr_place::frame) ? v : v & 0x80);
      }
      if (HasFailure())
        return;
    }
  }
}

TEST_F(CastSimTest, TruncatedValuesAreReadAtTheirLowBytes) {
  // A truncation to 8 bits, then the load of W from its class.
  struct truncation_case {
    int rule;
    int from;
    move_side where;
    int load;
  };
  for (const truncation_case &c : {truncation_case{385, 2, move_side{okr_place::access}, 121},
                                   truncation_case{386, 2, move_side{okr_place::banked}, 123},
                                   truncation_case{387, 2, move_side{okr_place::frame}, 124},
                                   truncation_case{388, 2, move_side{okr_place::fsr0}, 125},
                                   truncation_case{389, 2, move_side{okr_place::tblptr}, 126},
                                   truncation_case{393, 3, move_side{okr_place::banked}, 123},
                                   truncation_case{394, 3, move_side{okr_place::frame}, 124},
                                   truncation_case{395, 3, move_side{okr_place::fsr0}, 125},
                                   truncation_case{400, 4, move_side{okr_place::access}, 121},
                                   truncation_case{401, 4, move_side{okr_place::banked}, 123},
                                   truncation_case{402, 4, move_side{okr_place::frame}, 124},
                                   truncation_case{404, 4, move_side{okr_place::tblptr}, 126}}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t v = value(c.from);
      action_records in;
      source(c.where, c.from, v, 5, in.kid[0]);
      action_records narrowed = run_action(2, c.rule, tree_node(I_NOP), in);
      action_records load;
      load.kid[0] = narrowed.own;
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      EXPECT_EQ(narrowed.own.ilist, nullptr);
      if (!run(run_action(2, c.load, tree_node(I_NOP), load).own.ilist))
        return;
      EXPECT_EQ(bench->core().w(), v & 0xFF);
    }
  }
}

} // namespace
