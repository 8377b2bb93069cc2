// The 8-bit shifts and shift-assignments run on the simulator: every rule,
// for all 256 values in each place the value can lie and the counts 0 to 9,
// 15 and 255 (a constant rule for the count it is written for), must give
// the shift the compiler's dialect gives: zeros enter, a count of 8 or more
// held in a file byte gives 0, a count in W of the byte-by-W rule and of
// every shift-assign is taken modulo 8, and a constant shift-assign by 8 or
// more leaves the byte as it is. Where the count lay afterwards, and which
// data bytes changed, is checked as well.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sweep_harness.h"

#include "codegen/genkrtmp.h"
#include "codegen/match.h"
#include "symbols/symtbl.h"

namespace {

using oc = kid_class;

constexpr uint32_t kTemporaries = 0x2C0; // bank 2

// The counts a count operand is run with.
const std::vector<uint32_t> kCounts = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 255};

// x shifted by c with zeros entering; nothing is left from 8 up.
uint32_t shifted(bool left, uint32_t x, uint32_t c) {
  if (c >= 8)
    return 0;
  return (left ? x << c : x >> c) & 0xFF;
}

// What a rule's text says: its result class, direction, whether it
// assigns, its operands' classes (the count `zero` for a constant leaf) and
// whether the count is an s8ram8 register counted down in place.
struct shape {
  std::string lhs;
  bool left;
  bool assign;
  oc value, count;
  bool held_count;
  bool field;
};

// The class of one operand text.
oc class_of(const std::string &text) {
  static const std::map<std::string, oc> classes = {{"wreg", oc::wreg},
                                                    {"wreg_Z", oc::wreg},
                                                    {"v8ram8", oc::ram8},
                                                    {"s8ram8", oc::ram8},
                                                    {"v8ram16", oc::ram16},
                                                    {"v8stk_i", oc::stk},
                                                    {"rv8fsr0", oc::fsr0},
                                                    {"rv8tblptr", oc::tblptr},
                                                    {"I_CNST8", oc::zero},
                                                    {"I_IND8RAM8(pram8)", oc::ram8},
                                                    {"I_IND8RAM16(pram16)", oc::ram16},
                                                    {"I_IND8RAM16(pstk_i)", oc::stk},
                                                    {"rvbitffsr0", oc::fsr0},
                                                    {"rvbitftblptr", oc::tblptr},
                                                    {"icnst", oc::zero},
                                                    {"I_IND8RAM16(bitfoneram16)", oc::ram16}};
  return classes.at(text);
}

shape read_shape(int rule) {
  rule_parts parts = split_rule(rule);
  shape s{};
  s.lhs = parts.lhs;
  s.left = parts.op.find("SHL") != std::string::npos;
  s.assign = parts.op.back() == 'A';
  s.value = class_of(parts.operands.at(0));
  s.count = class_of(parts.operands.at(1));
  s.held_count = parts.operands[1] == "s8ram8";
  s.field = parts.operands[0].find("rvbitf") != std::string::npos;
  return s;
}

class Shift8SimTest : public SweepTest {
protected:
  void SetUp() override {
    SweepTest::SetUp();
    tmp_enter_main();
    bench->symbols().data[tmp_get_sym()->name] = kTemporaries;
  }
  void TearDown() override {
    tmp_clear();
    SweepTest::TearDown();
  }

  // The kids of a rule in kid order.
  static std::vector<sweep_kid> kids_of(const shape &s) {
    std::vector<sweep_kid> kids = {{s.value}};
    if (s.count != oc::zero)
      kids.push_back({s.count});
    return kids;
  }

  // Runs x op c for every x and the counts (one constant, or all kCounts
  // for a count kid) and checks the result, where the count lay afterwards
  // and the bytes that changed; false after a failure.
  bool check_shift(int rule, const shape &s, const std::vector<uint32_t> &counts, bool constant) {
    for (uint32_t c : counts) {
      if (constant &&
          !prepare(rule, tree_node(s.left ? I_SHL8 : I_SHR8, tree_node(I_NOP), byte_leaf(c)), kids_of(s)))
        return false;
      for (uint32_t x = 0; x < 256; x++) {
        sweep_outcome out = sweep({static_cast<uint8_t>(x), static_cast<uint8_t>(c)}, rng() & 1);
        uint32_t want = rule == 2904 ? shifted(false, x, c & 7) : shifted(s.left, x, c);
        bool ok = out.returned && out.w == want && (s.lhs != "wreg_Z" || out.zero() == (want == 0));
        // The count: counted down to 0 in an s8ram8 register or in TABLAT,
        // else kept (INDF1 and a temporary hold the copies).
        for (const changed_byte &b : out.changed) {
          bool held = s.held_count && b.address == home(1);
          ok &= b.address == kScratch || b.address == kTemporaries || (held && b.after == 0);
        }
        if (s.count == oc::tblptr)
          ok &= bench->core().tablat() == 0;
        if (!ok) {
          ADD_FAILURE() << _string[rule] << ": x = " << x << " c = " << c << ": W = " << int(out.w)
                        << ", expected " << want << ", " << out.changed.size() << " bytes changed";
          return false;
        }
      }
    }
    return true;
  }

  // Runs x op= c for every x and the counts, and checks the object, the
  // expression's value in TABLAT and the bytes that changed.
  bool check_assign(int rule, const shape &s, const std::vector<uint32_t> &counts, bool constant) {
    for (uint32_t c : counts) {
      if (constant &&
          !prepare(rule, tree_node(s.left ? I_SHL8A : I_SHR8A, tree_node(I_NOP), byte_leaf(c)), kids_of(s)))
        return false;
      for (uint32_t x = 0; x < 256; x++) {
        sweep_outcome out = sweep({static_cast<uint8_t>(x), static_cast<uint8_t>(c)}, rng() & 1);
        // A constant count of 0 or of 8 and more leaves the byte; a count
        // in W or in memory is taken modulo 8.
        uint32_t want = constant ? (c >= 1 && c <= 7 ? shifted(s.left, x, c) : x) : shifted(s.left, x, c & 7);
        sim::Core &core = bench->core();
        uint32_t got = s.value == oc::tblptr ? core.program_byte(kRom) : core.peek(home(0));
        bool ok = out.returned && got == want && (s.lhs != "tablat" || core.tablat() == want);
        for (const changed_byte &b : out.changed)
          ok &= s.value != oc::tblptr && b.address == home(0);
        if (!ok) {
          ADD_FAILURE() << _string[rule] << ": x = " << x << " c = " << c << ": " << got << ", expected " << want;
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(Shift8SimTest, ShiftsGiveTheDialectsResultForEveryValueAndCount) {
  std::map<int, int> counts = rule_counts("genkr-shift8");
  int checked = 0;
  for (int rule = 2876; rule <= 2939; rule++) {
    if (rule == 2887 || rule == 2902 || rule == 2903)
      continue;
    SCOPED_TRACE(rule);
    shape s = read_shape(rule);
    bool constant = s.count == oc::zero;
    if (!constant &&
        !prepare(rule, tree_node(s.left ? I_SHL8 : I_SHR8, tree_node(I_NOP), tree_node(I_NOP)), kids_of(s)))
      return;
    std::vector<uint32_t> run = constant ? std::vector<uint32_t>{static_cast<uint32_t>(counts.at(rule))}
                                         : kCounts;
    if (!check_shift(rule, s, run, constant))
      return;
    checked++;
  }
  EXPECT_EQ(checked, 61);
}

TEST_F(Shift8SimTest, WShiftedLeftByAConstantIntoPRODL) {
  for (uint32_t c : kCounts) {
    SCOPED_TRACE(c);
    action_records in;
    in.kid[1].icnst = static_cast<int32_t>(c);
    ocode *code = run_action(2, 2887, tree_node(I_SHL8, tree_node(I_NOP), tree_node(I_NOP)), in).own.ilist;
    start();
    for (uint32_t x = 0; x < 256; x++) {
      bench->core().set_w(static_cast<uint8_t>(x));
      if (!(x == 0 ? run(code) : rerun()))
        return;
      // 8 gives 0; 9 to 255 leave W as it was.
      uint32_t want = c == 8 ? 0 : c > 8 ? x : (x << c) & 0xFF;
      ASSERT_EQ(bench->core().prod() & 0xFF, want) << "x = " << x;
    }
  }
}

TEST_F(Shift8SimTest, ShiftAssignsChangeTheByteWhereItLies) {
  int checked = 0;
  for (int rule = 2940; rule <= 2973; rule++) {
    SCOPED_TRACE(rule);
    shape s = read_shape(rule);
    if (s.field)
      continue;
    bool constant = s.count == oc::zero;
    if (!constant &&
        !prepare(rule, tree_node(s.left ? I_SHL8A : I_SHR8A, tree_node(I_NOP), tree_node(I_NOP)), kids_of(s)))
      return;
    if (!check_assign(rule, s, kCounts, constant))
      return;
    checked++;
  }
  EXPECT_EQ(checked, 26);
}

// A bit-field of several bits at FSR0 or TBLPTR shifted by a byte count.
class FieldShiftSimTest : public ActionSimTest {
protected:
  // The field's new value as the dialect gives it: the field taken out
  // (sign-extended to 8 bits when signed), shifted by c as a byte (0 from
  // 8 up), and cut to its width.
  static uint32_t new_field(bool left, uint32_t old_byte, int32_t b, int32_t w, bool is_signed, uint32_t c) {
    uint32_t m = (1u << w) - 1;
    uint32_t v = (old_byte >> b) & m;
    if (is_signed && (v >> (w - 1)) & 1)
      v |= 0xFF & ~m;
    return shifted(left, v, c) & m;
  }

  // Runs the rule on a field at bit b of width w for the bytes `bytes` and
  // the counts; false after a failure.
  bool check(int rule, int32_t b, int32_t w, bool is_signed, const std::vector<uint32_t> &bytes) {
    shape s = read_shape(rule);
    action_records in;
    in.kid[0].bitf.offset = b;
    in.kid[0].bitf.width = w;
    in.kid[0].bitf.flags = is_signed ? 1 : 0;
    bool banked = s.count == oc::ram16;
    in.kid[1].loc = {banked ? far_src : near_src, 0};
    ocode *code = run_action(2, rule, tree_node(s.left ? I_SHL8A : I_SHR8A, tree_node(I_NOP), tree_node(I_NOP)),
                             in)
                      .own.ilist;
    start();
    bool loaded = false;
    sim::Core &core = bench->core();
    uint32_t object = s.value == oc::tblptr ? kRom : kFsr0Data;
    for (uint32_t c : kCounts) {
      for (uint32_t x : bytes) {
        put_byte(s.value == oc::tblptr ? move_side{okr_place::tblptr} : move_side{okr_place::fsr0}, object, x);
        core.poke(banked ? kFarSrc : kNearSrc, static_cast<uint8_t>(c));
        core.set_bsr(static_cast<uint8_t>(rng() % 16));
        if (!(loaded ? rerun() : run(code)))
          return false;
        loaded = true;
        uint32_t m = (1u << w) - 1;
        uint32_t field = new_field(s.left, x, b, w, is_signed, c);
        uint32_t want_byte = (x & ~(m << b) & 0xFF) | (field << b);
        uint32_t want_w = is_signed && (field >> (w - 1)) & 1 ? field | (0xFF & ~m) : field;
        uint32_t got = s.value == oc::tblptr ? core.program_byte(object) : core.peek(object);
        if (got != want_byte || core.w() != want_w || core.peek(banked ? kFarSrc : kNearSrc) != c ||
            core.fsr(0) != kFsr0Data || core.tblptr() != kRom) {
          ADD_FAILURE() << _string[rule] << " b = " << b << " w = " << w << " signed " << is_signed << ": byte "
                        << x << " c = " << c << ": " << got << " W " << int(core.w()) << ", expected "
                        << want_byte << " W " << want_w;
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(FieldShiftSimTest, FieldsOfSeveralBitsShiftInTheirBitsAlone) {
  std::vector<uint32_t> all;
  for (uint32_t x = 0; x < 256; x++)
    all.push_back(x);
  struct layout {
    int32_t b, w;
    bool is_signed;
  };
  const layout layouts[] = {{0, 3, false}, {2, 4, true}, {4, 4, true}, {1, 7, false}, {0, 8, true}};
  for (int rule : {2949, 2950, 2951, 2952, 2966, 2967, 2968, 2969})
    for (const layout &l : layouts)
      if (!check(rule, l.b, l.w, l.is_signed, all))
        return;
}

TEST_F(FieldShiftSimTest, ASignedFieldHoldingMinusEightShiftedRightByOneHoldsMinusFour) {
  // -8 in 4 bits at bit 2: the byte 0x20 (with the other bits set).
  ASSERT_TRUE(check(2966, 2, 4, true, {0xE3}));
  action_records in;
  in.kid[0].bitf = {2, 4, 1};
  in.kid[1].loc = {near_src, 0};
  ocode *code = run_action(2, 2966, tree_node(I_SHR8A, tree_node(I_NOP), tree_node(I_NOP)), in).own.ilist;
  start();
  bench->core().poke(kFsr0Data, 0xE3);
  bench->core().poke(kNearSrc, 1);
  ASSERT_TRUE(run(code));
  EXPECT_EQ(bench->core().peek(kFsr0Data), 0xF3); // -4 is 1100 in the field
  EXPECT_EQ(bench->core().w(), 0xFC);
}

} // namespace
