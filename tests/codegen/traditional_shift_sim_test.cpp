// The traditional grammar's shift and complement actions on the simulator
// in the traditional mode. Each rule's code is laid out once per class (and
// per constant count) and run for every byte value, or for random wider
// values, and the counts 0 to 9, 15 to 17, 24, 31 to 33, 40 and 255: the
// result must be the dialect's (logical right shifts; W shifted by a slot
// or a register and the loops written out run the whole count, the
// shift-assigns by W or by a slot take it modulo 8, by a constant of 0 or 8
// and more leave the byte, the wide helper forms take it modulo 32).
// FSR1 and FSR2 come back to the stack top and the frame base, FSR0 and
// TBLPTR end where the forms leave them, and no watched data byte changes
// but the result, the scratch byte at FSR1, a temporary and a count that
// the code consumes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "sim_programs.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020; // n: inputs at n + 8 and n + 9, results at n + 2
constexpr uint32_t kTemp = 0x038;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kFsr0 = 0x400;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8000;

// The counts every count operand is tried with.
const std::vector<uint32_t> kCounts = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 40, 255};

using sim::shl;
using sim::shr;
// x shifted left or right by c at `bits` bits, zeros entering.
uint32_t shift(bool left, uint32_t x, uint32_t c, int bits) { return left ? shl(x, c, bits) : shr(x, c, bits); }

class TraditionalShiftSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}, {tmp_get_sym()->name, kTemp}};
    add_math_registers(bench);
  }
  void TearDown() override {
    tmp_clear();
    ActionTest::TearDown();
  }

  // The code of rule's pass 2 on `node` with the own record and kids given,
  // laid out and loaded; the watched bytes get junk.
  void prepare(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
               const attrib_record &k1 = {}) {
    bench.load(pass2_code(rule, node, own, k0, k1));
    sim::Core &core = bench.core();
    for (const auto &[from, to] : kWatched)
      for (uint32_t a = from; a < to; a++)
        core.poke(a, static_cast<uint8_t>(rng()));
  }
  // The registers as a caller leaves them (junk in W, STATUS and BSR, the
  // carry as `carry` says), and the watched bytes remembered.
  void start(bool carry) {
    sim::Core &core = bench.core();
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_status(static_cast<uint8_t>((rng() & 0x1E) | (carry ? 1 : 0)));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_fsr(0, kFsr0);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kRom);
    before.clear();
    for (const auto &[from, to] : kWatched)
      for (uint32_t a = from; a < to; a++)
        before.push_back(core.peek(a));
  }
  // Runs the loaded code; true when it returned with FSR1 and FSR2 back and
  // no watched byte changed outside `allowed`.
  bool run(const std::set<uint32_t> &allowed) {
    sim::Core &core = bench.core();
    sim::RunResult r = core.call(sim::OcodeBench::kOrigin);
    if (r.stop != sim::Stop::Returned) {
      ADD_FAILURE() << sim::stop_name(r.stop) << " " << r.detail;
      return false;
    }
    bool ok = core.fsr(1) == kStack && core.fsr(2) == kFrame;
    EXPECT_EQ(core.fsr(1), kStack);
    EXPECT_EQ(core.fsr(2), kFrame);
    size_t i = 0;
    for (const auto &[from, to] : kWatched)
      for (uint32_t a = from; a < to; a++, i++)
        if (core.peek(a) != before[i] && !allowed.count(a)) {
          ADD_FAILURE() << "byte " << a << " changed";
          ok = false;
        }
    return ok;
  }
  sim::Core &core() { return bench.core(); }
  static attrib_record slot(int32_t k) { return at_loc(nullptr, k); }
  // The kid code that loads W from n + off.
  attrib_record w_from(int32_t off) const {
    attrib_record r{};
    r.ilist = objInst(ikr_opWF(MOVF, n, off, 0), 1, "t.c");
    return r;
  }
  static attrib_record integer(int32_t value) {
    attrib_record r{};
    r.icnst = value;
    return r;
  }
  // A node of the rule's operator with the constant right leaf c (c >= 0).
  static pcodell_t *node_of(int rule, int32_t c = -1, int32_t left = -1) {
    pcodell_t *l = left >= 0 ? word_leaf(static_cast<uint32_t>(left)) : tree_node(I_NOP);
    return tree_node(rule_operator(rule), l, c < 0 ? tree_node(I_NOP) : byte_leaf(static_cast<uint32_t>(c)));
  }
  // Random values of `bytes` bytes with the edges first.
  std::vector<uint32_t> values(int bytes, int count) {
    uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    std::vector<uint32_t> out = {0, mask, 0x80000001u & mask, 0x11223344u & mask};
    while (static_cast<int>(out.size()) < count)
      out.push_back(static_cast<uint32_t>(rng()) & mask);
    return out;
  }

  // Watched data: the access bank up to the math library's block, the far
  // variables, the bytes at FSR0, the frame and the stack top.
  const std::vector<std::pair<uint32_t, uint32_t>> kWatched = {{0x000, 0x04C},
                                                               {kFar - 16, kFar + 16},
                                                               {kFsr0, kFsr0 + 16},
                                                               {kFrame - 128, kFrame + 128},
                                                               {kStack, kStack + 4}};
  sim::OcodeBench bench{false, 11};
  std::mt19937 rng{94};
  std::vector<uint8_t> before;
};

// ------------------------------------------------------------ 8 bits into W

TEST_F(TraditionalShiftSimTest, EightBitShiftsIntoWGiveTheDialectsResult) {
  enum class cnt { w, slot, reg, fsr0, rom };
  struct row {
    int rule;
    bool value_in_w; // else a frame slot at k
    cnt count;
    std::vector<int32_t> offsets; // of the slot (value or count)
  };
  const std::vector<row> rows = {
      {3066, true, cnt::w, {0}},        {3069, true, cnt::slot, {0}},        {3070, true, cnt::slot, {0, 5, -3}},
      {3073, false, cnt::reg, {0}},     {3074, false, cnt::reg, {0, 5, -3}}, {3077, false, cnt::fsr0, {0}},
      {3078, false, cnt::fsr0, {0, 7}}, {3081, false, cnt::rom, {0}},        {3082, false, cnt::rom, {-1, 4}},
      {3105, true, cnt::slot, {0}},     {3108, false, cnt::reg, {0}},        {3109, false, cnt::reg, {0, 5}},
      {3112, false, cnt::fsr0, {0}},    {3113, false, cnt::fsr0, {-2, 6}},   {3116, false, cnt::rom, {0}},
      {3117, false, cnt::rom, {0, 3}},
  };
  for (const row &r : rows)
    for (int32_t k : r.offsets) {
      SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k));
      bool left = rule_operator(r.rule) == I_SHL8;
      attrib_record value = r.value_in_w ? w_from(8) : slot(k);
      attrib_record count = r.count == cnt::w      ? w_from(9)
                            : r.count == cnt::slot ? slot(k)
                            : r.count == cnt::reg  ? at_loc(n, 9)
                                                   : attrib_record{};
      prepare(r.rule, node_of(r.rule), {}, value, count);
      uint32_t value_at = r.value_in_w ? kNear + 8 : kFrame + k;
      uint32_t count_at = r.count == cnt::slot ? kFrame + k : r.count == cnt::fsr0 ? kFsr0 : kNear + 9;
      std::set<uint32_t> allowed = {kStack};
      for (uint32_t a = kTemp; a < kTemp + 8; a++)
        allowed.insert(a); // 3066's temporary
      if (r.count == cnt::reg)
        allowed.insert(count_at); // consumed
      for (uint32_t c : kCounts)
        for (uint32_t x = 0; x < 256; x++) {
          if (r.count == cnt::rom)
            core().write_program_byte(kRom, static_cast<uint8_t>(c));
          else
            core().poke(count_at, static_cast<uint8_t>(c));
          core().poke(value_at, static_cast<uint8_t>(x)); // after: the count slot may be the value's
          uint32_t xv = core().peek(value_at);
          start(rng() & 1);
          if (!run(allowed))
            return;
          uint32_t want = shift(left, xv, c, 8);
          ASSERT_EQ(core().w(), want) << "x = " << xv << " c = " << c;
          if (r.count == cnt::reg) {
            ASSERT_EQ(core().peek(count_at), 0u);
          }
          if (r.count == cnt::rom) {
            ASSERT_EQ(core().tablat(), 0u);
          }
          ASSERT_EQ(core().fsr(0), kFsr0);
          ASSERT_EQ(core().tblptr(), kRom);
        }
    }
}

TEST_F(TraditionalShiftSimTest, EightBitConstantShiftsAndTheComplementSetZFromTheResult) {
  struct row {
    int rule;
    int32_t n; // -1: the complement
  };
  const std::vector<row> rows = {{3088, 1}, {3089, 1}, {3096, 4}, {3097, 4}, {3122, 1}, {3123, 1}, {3133, 4},
                                 {3134, 4}, {3139, 1}, {3140, 2}, {3141, 3}, {3146, 7}, {3196, -1}};
  for (const row &r : rows) {
    bool at_base = split_rule(r.rule).operands.at(0) == "v8stk0";
    for (int32_t k : at_base ? std::vector<int32_t>{0} : std::vector<int32_t>{0, 1, -4, 119}) {
      SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k));
      prepare(r.rule, r.n < 0 ? tree_node(I_COM8) : node_of(r.rule, r.n), {}, slot(k));
      for (uint32_t x = 0; x < 256; x++) {
        core().poke(kFrame + k, static_cast<uint8_t>(x));
        start(rng() & 1);
        if (!run({}))
          return;
        uint32_t want = r.n < 0 ? ~x & 0xFF : shift(rule_operator(r.rule) == I_SHL8, x, r.n, 8);
        ASSERT_EQ(core().w(), want) << "x = " << x;
        ASSERT_EQ(core().flag(0x04), want == 0) << "x = " << x;
      }
    }
  }
}

// ------------------------------------------------------------ 8-bit shift-assigns

TEST_F(TraditionalShiftSimTest, EightBitShiftAssignsGiveTheDialectsResult) {
  enum class obj { slot, fsr0, rom };
  struct row {
    int rule;
    obj object;
    bool by_constant; // else by W (the slot's rules) or by a count slot
    int32_t only;     // the one count the rule is written for (-1: all)
    std::vector<int32_t> offsets;
  };
  const std::vector<row> rows = {
      {3151, obj::slot, true, -1, {0}},        {3152, obj::slot, false, -1, {0}},
      {3153, obj::slot, true, -1, {5, -3, 0}}, {3154, obj::slot, true, 2, {5, -3}},
      {3158, obj::fsr0, false, -1, {0}},       {3159, obj::fsr0, false, -1, {0, 6}},
      {3167, obj::rom, false, -1, {0}},        {3168, obj::rom, false, -1, {-2, 6}},
      {3173, obj::slot, true, -1, {0}},        {3174, obj::slot, false, -1, {0}},
      {3175, obj::slot, true, 3, {5, -3}},     {3176, obj::slot, true, 4, {5, -3}},
      {3177, obj::slot, true, -1, {5, -3}},    {3181, obj::fsr0, false, -1, {0}},
      {3182, obj::fsr0, false, -1, {0, 2}},    {3190, obj::rom, false, -1, {0}},
      {3191, obj::rom, false, -1, {3}},
  };
  for (const row &r : rows)
    for (int32_t k : r.offsets) {
      bool left = rule_operator(r.rule) == I_SHL8A;
      std::vector<uint32_t> counts = r.only >= 0 ? std::vector<uint32_t>{static_cast<uint32_t>(r.only)} : kCounts;
      // A constant count is built into the code; the others are laid out once.
      for (size_t ci = 0; ci < (r.by_constant ? counts.size() : 1); ci++) {
        SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k) +
                     (r.by_constant ? " by " + std::to_string(counts[ci]) : ""));
        attrib_record object = r.object == obj::slot ? slot(k) : attrib_record{};
        attrib_record count = r.object == obj::slot ? w_from(9) : slot(k);
        prepare(r.rule, node_of(r.rule, r.by_constant ? static_cast<int32_t>(counts[ci]) : -1), {}, object,
                count);
        uint32_t object_at = r.object == obj::slot ? kFrame + k : kFsr0;
        for (uint32_t c : r.by_constant ? std::vector<uint32_t>{counts[ci]} : counts)
          for (uint32_t x = 0; x < 256; x++) {
            if (r.object == obj::slot)
              core().poke(kNear + 9, static_cast<uint8_t>(c));
            else
              core().poke(kFrame + k, static_cast<uint8_t>(c));
            if (r.object == obj::rom)
              core().write_program_byte(kRom, static_cast<uint8_t>(x));
            else
              core().poke(object_at, static_cast<uint8_t>(x));
            start(rng() & 1);
            if (!run({object_at, kStack}))
              return;
            uint32_t want = r.by_constant ? (c >= 1 && c <= 7 ? shift(left, x, c, 8) : x)
                                          : shift(left, x, c & 7, 8);
            uint32_t got = r.object == obj::rom ? core().program_byte(kRom) : core().peek(object_at);
            ASSERT_EQ(got, want) << "x = " << x << " c = " << c;
            if (r.object == obj::rom) {
              ASSERT_EQ(core().tablat(), want);
            }
            ASSERT_EQ(core().fsr(0), kFsr0);
            ASSERT_EQ(core().tblptr(), kRom);
          }
      }
    }
}

// ------------------------------------------------------------ 16 bits

TEST_F(TraditionalShiftSimTest, OneShiftedLeftByWComesFromPow2x16) {
  bench.symbols().program = {};
  prepare(3206, node_of(3206, -1, 1), {}, w_from(9));
  for (uint32_t c = 0; c < 256; c++) {
    core().poke(kNear + 9, static_cast<uint8_t>(c));
    start(false);
    if (!run({}))
      return;
    ASSERT_EQ(core().prod(), shl(1, c, 16)) << c;
  }
}

TEST_F(TraditionalShiftSimTest, AResultVariableShiftedByAConstantIsTheDialectsValue) {
  // 3215 by each count (0 keeps the value, 16 and more clear it), and the
  // rules of the counts 8 to 16, with the carry set or clear before.
  std::map<int, int> counts = rule_counts("genkr-shift");
  std::vector<std::pair<int, uint32_t>> cases;
  for (uint32_t c : kCounts)
    cases.push_back({3215, c});
  for (int rule :
       {3216, 3217, 3222, 3223, 3227, 3230, 3231, 3236, 3237, 3242, 3243, 3248, 3249, 3254, 3255, 3260, 3261,
        3277, 3278, 3281, 3282, 3285, 3286, 3289, 3290, 3295, 3296, 3301, 3302, 3307, 3308, 3313, 3314})
    cases.push_back({rule, static_cast<uint32_t>(counts.at(rule))});
  for (const auto &[rule, c] : cases) {
    SCOPED_TRACE(std::to_string(rule) + " by " + std::to_string(c));
    bool banked = split_rule(rule).lhs == "rv16ram16";
    attrib_record t = at_loc(banked ? f : n, 2);
    uint32_t at = (banked ? kFar : kNear) + 2;
    if (rule == 3215)
      prepare(rule, tree_node(I_SHL16), t, t, integer(static_cast<int32_t>(c)));
    else
      prepare(rule, node_of(rule, static_cast<int32_t>(c)), t, t);
    // Each value with the carry clear and set: no bit of it enters.
    for (uint32_t x : values(2, 64))
      for (bool carry : {false, true}) {
        core().poke_value(at, 2, x);
        start(carry);
        if (!run({at, at + 1}))
          return;
        ASSERT_EQ(core().peek_value(at, 2), shift(rule_operator(rule) == I_SHL16, x, c, 16))
            << "x = " << x << " carry " << carry;
      }
  }
}

TEST_F(TraditionalShiftSimTest, TheFrameWordAtTheBaseShiftsByTheWholeCount) {
  for (int rule : {3323, 3324})
    for (int32_t k : rule == 3323 ? std::vector<int32_t>{9} : std::vector<int32_t>{5, -3, 1}) {
      SCOPED_TRACE(std::to_string(rule) + " count at " + std::to_string(k));
      attrib_record count = rule == 3323 ? at_loc(n, k) : slot(k);
      uint32_t count_at = rule == 3323 ? kNear + k : kFrame + k;
      prepare(rule, tree_node(I_SHL16A), {}, slot(0), count);
      for (uint32_t c = 0; c < 256; c++)
        for (uint32_t x : values(2, 6)) {
          core().poke_value(kFrame, 2, x);
          core().poke(count_at, static_cast<uint8_t>(c)); // 3324 at 1 counts by the high byte
          uint32_t xv = core().peek_value(kFrame, 2), cv = core().peek(count_at);
          start(rng() & 1);
          if (!run({kFrame, kFrame + 1}))
            return;
          ASSERT_EQ(core().peek_value(kFrame, 2), shl(xv, cv, 16)) << "x = " << xv << " c = " << cv;
        }
    }
}

TEST_F(TraditionalShiftSimTest, FrameWordsComplementIntoAResultVariableOrW) {
  for (int rule : {3346, 3347, 3350})
    for (int32_t k : {0, 3, -4, 118}) {
      SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k));
      attrib_record t = at_loc(rule == 3347 ? f : n, 2);
      uint32_t at = (rule == 3347 ? kFar : kNear) + 2;
      prepare(rule, tree_node(rule == 3350 ? I_C16TO8 : I_COM16), t, slot(k));
      for (uint32_t x : values(2, 64)) {
        core().poke_value(kFrame + k, 2, x);
        start(rng() & 1);
        if (!run(rule == 3350 ? std::set<uint32_t>{} : std::set<uint32_t>{at, at + 1}))
          return;
        if (rule == 3350) {
          ASSERT_EQ(core().w(), ~x & 0xFF);
        } else
          ASSERT_EQ(core().peek_value(at, 2), ~x & 0xFFFF);
      }
    }
}

// ------------------------------------------------------------ 24 and 32 bits

// One wide rule: its width, where the value lies, where the result goes,
// how the count is taken, and where FSR0 or TBLPTR ends.
enum class wsrc : uint8_t { fsr0, rom, frame, temp };
enum class wdst : uint8_t { near, far, in_place };

struct wide_case {
  int rule;
  int n;
  wsrc value;
  wdst result;
  bool masked;        // the count modulo 32, else the whole count
  bool pointer_past;  // FSR0 or TBLPTR ends past the value, else at byte 0
  bool count_at_base; // the count slot at offset 0
};

class TraditionalWideShiftSimTest : public TraditionalShiftSimTest {
protected:
  // Runs the rule's code for random values and every count.
  void check(const wide_case &w, int32_t k) {
    bool left = rule_operator(w.rule) == I_SHL24 || rule_operator(w.rule) == I_SHL32 ||
                rule_operator(w.rule) == I_SHL24A || rule_operator(w.rule) == I_SHL32A;
    attrib_record own = w.result == wdst::near  ? at_loc(n, 2)
                        : w.result == wdst::far ? at_loc(f, 2)
                                                : attrib_record{};
    uint32_t out = w.result == wdst::near  ? kNear + 2
                   : w.result == wdst::far ? kFar + 2
                   : w.value == wsrc::fsr0 ? kFsr0
                   : w.value == wsrc::temp ? kTemp
                                           : kRom;
    attrib_record value = w.value == wsrc::frame ? slot(0) : w.value == wsrc::temp ? temp : attrib_record{};
    attrib_record count = w.value == wsrc::temp ? w_from(9) : slot(w.count_at_base ? 0 : k);
    int32_t kk = w.count_at_base ? 0 : k;
    prepare(w.rule, tree_node(rule_operator(w.rule)), own, value, count);
    std::set<uint32_t> allowed = {kStack};
    for (int i = 0; i < w.n; i++)
      allowed.insert(out + i);
    for (uint32_t c : kCounts)
      for (uint32_t x : values(w.n, 12)) {
        uint32_t in = w.value == wsrc::fsr0 ? kFsr0 : w.value == wsrc::frame ? kFrame : kTemp;
        if (w.value == wsrc::rom)
          for (int i = 0; i < w.n; i++)
            core().write_program_byte(kRom + i, static_cast<uint8_t>(x >> (8 * i)));
        else
          core().poke_value(in, w.n, x);
        if (w.value == wsrc::temp)
          core().poke(kNear + 9, static_cast<uint8_t>(c));
        else
          core().poke(kFrame + kk, static_cast<uint8_t>(c));
        start(rng() & 1);
        if (!run(allowed))
          return;
        uint32_t got = out >= kRom ? 0 : core().peek_value(out, w.n);
        if (out >= kRom)
          for (int i = 0; i < w.n; i++)
            got |= static_cast<uint32_t>(core().program_byte(kRom + i)) << (8 * i);
        ASSERT_EQ(got, shift(left, x, w.masked ? c & 31 : c, 8 * w.n)) << "x = " << x << " c = " << c;
        uint32_t end = w.pointer_past ? w.n : 0;
        if (w.value == wsrc::fsr0) {
          ASSERT_EQ(core().fsr(0), kFsr0 + end);
        }
        if (w.value == wsrc::rom) {
          ASSERT_EQ(core().tblptr(), kRom + end);
        }
      }
  }
  attrib_record temp{};
};

TEST_F(TraditionalWideShiftSimTest, ValuesShiftedIntoATargetTakeTheCountModulo32) {
  const std::vector<wide_case> cases = {
      {3359, 3, wsrc::fsr0, wdst::near, true, true, false}, {3360, 3, wsrc::fsr0, wdst::far, true, true, false},
      {3365, 3, wsrc::rom, wdst::near, true, true, false},  {3366, 3, wsrc::rom, wdst::far, true, true, false},
      {3375, 3, wsrc::fsr0, wdst::near, true, true, false}, {3376, 3, wsrc::fsr0, wdst::far, true, true, false},
      {3381, 3, wsrc::rom, wdst::near, true, true, false},  {3382, 3, wsrc::rom, wdst::far, true, true, false},
      {3418, 4, wsrc::fsr0, wdst::near, true, true, false}, {3419, 4, wsrc::fsr0, wdst::far, true, true, false},
      {3424, 4, wsrc::rom, wdst::near, true, true, false},  {3425, 4, wsrc::rom, wdst::far, true, true, false},
      {3438, 4, wsrc::fsr0, wdst::near, true, true, false}, {3439, 4, wsrc::fsr0, wdst::far, true, true, false},
      {3444, 4, wsrc::rom, wdst::near, true, true, false},  {3445, 4, wsrc::rom, wdst::far, true, true, false},
  };
  for (const wide_case &w : cases)
    for (int32_t k : {0, 5, -3}) {
      SCOPED_TRACE(std::to_string(w.rule) + " count at " + std::to_string(k));
      check(w, k);
    }
}

TEST_F(TraditionalWideShiftSimTest, ValuesShiftedInPlaceKeepTheirPointerOnByte0) {
  const std::vector<wide_case> cases = {
      {3389, 3, wsrc::fsr0, wdst::in_place, false, false, false},
      {3394, 3, wsrc::rom, wdst::in_place, true, false, false},
      {3402, 3, wsrc::fsr0, wdst::in_place, true, false, false},
      {3406, 3, wsrc::rom, wdst::in_place, true, false, false},
      {3453, 4, wsrc::fsr0, wdst::in_place, false, false, true},
      {3457, 4, wsrc::rom, wdst::in_place, false, false, false},
      {3458, 4, wsrc::rom, wdst::in_place, false, false, true},
      {3468, 4, wsrc::fsr0, wdst::in_place, true, false, false},
      {3472, 4, wsrc::rom, wdst::in_place, true, false, false},
  };
  for (const wide_case &w : cases)
    for (int32_t k : w.count_at_base ? std::vector<int32_t>{0} : std::vector<int32_t>{0, 6, -2}) {
      SCOPED_TRACE(std::to_string(w.rule) + " count at " + std::to_string(k));
      check(w, k);
    }
}

TEST_F(TraditionalWideShiftSimTest, TheFrameValueAndTemporariesShift) {
  for (int32_t k : {4, -3, 7}) {
    SCOPED_TRACE("3426 count at " + std::to_string(k));
    check({3426, 4, wsrc::frame, wdst::far, false, false, false}, k);
  }
  temp = at_loc(tmp_get_sym(), kTemp - kTemp);
  {
    SCOPED_TRACE(3427);
    check({3427, 4, wsrc::temp, wdst::in_place, true, false, false}, 0);
  }
  // A temporary right by each constant: 1 to 31 shift, 0 and 32 and more
  // leave it.
  for (uint32_t c : kCounts) {
    SCOPED_TRACE("3446 by " + std::to_string(c));
    prepare(3446, tree_node(I_SHR32), {}, temp, integer(static_cast<int32_t>(c)));
    for (uint32_t x : values(4, 24)) {
      core().poke_value(kTemp, 4, x);
      start(rng() & 1);
      if (!run({kTemp, kTemp + 1, kTemp + 2, kTemp + 3}))
        return;
      ASSERT_EQ(core().peek_value(kTemp, 4), c >= 1 && c <= 31 ? x >> c : x) << "x = " << x;
    }
  }
  // The 24-bit frame value at offset 0 by 8.
  prepare(3391, node_of(3391, 8), {}, slot(0));
  for (uint32_t x : values(3, 64)) {
    core().poke_value(kFrame, 3, x);
    start(rng() & 1);
    if (!run({kFrame, kFrame + 1, kFrame + 2}))
      return;
    ASSERT_EQ(core().peek_value(kFrame, 3), (x << 8) & 0xFFFFFF) << "x = " << x;
  }
  core().poke_value(kFrame, 3, 0x332211);
  start(false);
  ASSERT_TRUE(run({kFrame, kFrame + 1, kFrame + 2}));
  EXPECT_EQ(core().peek_value(kFrame, 3), 0x221100u);
}

} // namespace
