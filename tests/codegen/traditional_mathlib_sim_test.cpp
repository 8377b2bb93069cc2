// The traditional build's arithmetic through the math library runs on the
// simulator with the library's traps: every multiply, divide and remainder
// helper and constant form gives C's result for random and edge operands
// in access RAM, banked RAM, through FSR0 and in program memory, and leaves
// FSR0 and TBLPTR where they started; the compares set the carry exactly
// when the first operand is the greater or equal, the equality tests Z
// exactly on equality; ++/-- of floats in program memory give the host's
// single-precision results; the in-place shift by W takes its count
// modulo 8.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "helper_sim.h"
#include "isr_sweep.h"
#include "sim_mathlib.h"
#include "sim_sfr.h"
#include "sim_float.h"

#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "translate/interrupt.h"

namespace {

// The places a destination or operand may have here (no frame operands).
constexpr where kPlaces[] = {where::near, where::far, where::fsr0, where::rom};

class TraditionalMathlibSimTest : public HelperSimTest {
protected:
  void SetUp() override {
    HelperSimTest::SetUp();
    tmp_enter_main();
  }
  // An n-byte value: random, or one of 0, 1, -1, the extremes and the
  // powers of two and their negatives.
  uint32_t operand(int n) {
    uint32_t m = mask_of(n);
    switch (rng() % 4) {
    case 0: {
      uint32_t edges[] = {0, 1, m, m >> 1, (m >> 1) + 1, 2, m - 1};
      return edges[rng() % 7] & m;
    }
    case 1: {
      uint32_t power = 1u << (rng() % (8 * n));
      return (rng() % 2 ? power : 0u - power) & m;
    }
    default:
      return value() & m;
    }
  }
  // Runs the list with FSR0 and TBLPTR on their places; false when it did
  // not return. The pointers are checked to be back when `back` is set.
  bool run_checked(const ocode *list, const place &d, bool back) {
    if (!run(list))
      return false;
    if (back && d.w == where::fsr0) {
      EXPECT_EQ(bench->core().fsr(0), kFsr0Data) << "FSR0";
    }
    if (back && d.w == where::rom) {
      EXPECT_EQ(bench->core().tblptr(), kRom) << "TBLPTR";
    }
    return true;
  }
  // The n-byte register value at a symbol of the library's block.
  uint32_t reg(const char *name, int n) { return bench->core().peek_value(bench->symbols().data.at(name), n); }
};

// C's result of a op b on n-byte operands ('*', '/', '%'); signed or not.
uint32_t c_result(char op, bool is_signed, int n, uint32_t a, uint32_t b) {
  uint32_t m = mask_of(n);
  if (op == '*')
    return (a * b) & m;
  if (!is_signed)
    return (op == '/' ? a / b : a % b) & m;
  int64_t x = signed_of(a, n), y = signed_of(b, n);
  return static_cast<uint32_t>(op == '/' ? x / y : x % y) & m;
}

const char *const kOps = "*/%";

TEST_F(TraditionalMathlibSimTest, AssignmentsByAVariableGiveCsResult) {
  for (int n : {2, 3, 4})
    for (where dw : kPlaces)
      for (where sw : {where::near, where::far, where::fsr0})
        for (int op = 0; op < 3; op++)
          for (bool is_signed : {false, true})
            for (int round = 0; round < 12; round++) {
              if (dw == sw)
                continue;
              start(false);
              place d = make(dw), s = make(sw);
              uint32_t a = operand(n), b = operand(n);
              if (op > 0 && !division_defined(is_signed, n, a, b))
                continue;
              put(d, n, a);
              put(s, n, b);
              // A source through FSR0 ends on its last byte.
              bool back = sw != where::fsr0;
              ocode *code = nullptr;
              if (n == 2)
                code = op == 0 ? okrMUL16A(okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0), 1, "t")
                       : op == 1
                           ? okrDIV16A(is_signed, okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0), 1, "t")
                           : okrMOD16A(is_signed, 0, okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0), 1,
                                       "t");
              else
                code = op == 0   ? okrMULLongA(n, okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0), 1, "t")
                       : op == 1 ? okrDIVLongA(is_signed, n, okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0),
                                               1, "t")
                                 : okrMODLongA(is_signed, n, 0, okr_location(d.sym, 0, 0),
                                               okr_location(s.sym, 0, 0), 1, "t");
              SCOPED_TRACE(std::to_string(n) + " bytes " + where_name(dw) + " " + kOps[op] + "= " +
                           where_name(sw) + (is_signed ? " signed " : " unsigned ") + std::to_string(a) + ", " +
                           std::to_string(b));
              if (!run_checked(code, d, back))
                return;
              if (!back) {
                EXPECT_EQ(bench->core().fsr(0), kFsr0Data + n - 1) << "FSR0 on the source's last byte";
              }
              EXPECT_EQ(get(d, n), c_result(kOps[op], is_signed, n, a, b));
              EXPECT_EQ(get(s, n), b);
            }
}

// A divisor read from program memory leaves its top byte in TABLAT for the
// sign fix-up; the wide remainder's other modes: 1 keeps, 2 negates.
TEST_F(TraditionalMathlibSimTest, RemainderModesAndADivisorInProgramMemory) {
  for (int n : {3, 4})
    for (int round = 0; round < 60; round++) {
      start(false);
      place d = make(where::far), s = make(where::rom);
      uint32_t a = operand(n), b = operand(n);
      if (!division_defined(true, n, a, b))
        continue;
      put(d, n, a);
      put(s, n, b);
      SCOPED_TRACE(std::to_string(n) + " bytes " + std::to_string(a) + " % " + std::to_string(b));
      if (!run(okrMODLongA(1, n, 0, okr_location(d.sym, 0, 0), okr_location(s.sym, 0, 0), 1, "t")))
        return;
      EXPECT_EQ(get(d, n), c_result('%', true, n, a, b));
      // The library's own remainder: |a| mod |b| with the quotient's sign.
      int64_t x = signed_of(a, n), y = signed_of(b, n);
      int64_t rest = (x < 0 ? -x : x) % (y < 0 ? -y : y);
      uint32_t library = static_cast<uint32_t>((x < 0) != (y < 0) ? -rest : rest) & mask_of(n);
      for (int mode : {1, 2}) {
        start(false);
        place e = make(where::near), t = make(where::near);
        put(e, n, a);
        put(t, n, b);
        if (!run(okrMODLongA(1, n, mode, okr_location(e.sym, 0, 0), okr_location(t.sym, 0, 0), 1, "t")))
          return;
        EXPECT_EQ(get(e, n), mode == 1 ? library : (0u - library) & mask_of(n)) << "mode " << mode;
      }
    }
}

// The forms that leave their result in the registers.
TEST_F(TraditionalMathlibSimTest, OperationsIntoTheRegisters) {
  const char *a_name[] = {nullptr, nullptr, nullptr, "__AARGB2", "__AARGB3"};
  const char *r_name[] = {nullptr, nullptr, nullptr, "__REMB2", "__REMB3"};
  const char *p_name[] = {nullptr, nullptr, nullptr, "__AARGB5", "__AARGB7"};
  for (int n : {3, 4})
    for (where aw : kPlaces)
      for (int op = 0; op < 3; op++)
        for (bool is_signed : {false, true})
          for (int round = 0; round < 10; round++) {
            start(false);
            place a = make(aw), b = make(where::far);
            uint32_t va = operand(n), vb = operand(n);
            if (op > 0 && !division_defined(is_signed, n, va, vb))
              continue;
            put(a, n, va);
            put(b, n, vb);
            ocode *code = op == 0   ? okrMULLong(n, okr_location(a.sym, 0, 0), okr_location(b.sym, 0, 0), 1, "t")
                          : op == 1 ? okrDIVLong(is_signed, n, okr_location(a.sym, 0, 0),
                                                 okr_location(b.sym, 0, 0), 1, "t")
                                    : okrMODLong(is_signed, n, okr_location(a.sym, 0, 0),
                                                 okr_location(b.sym, 0, 0), 1, "t");
            SCOPED_TRACE(std::to_string(n) + " bytes " + where_name(aw) + " " + kOps[op] + " " +
                         std::to_string(va) + ", " + std::to_string(vb));
            if (!run(code))
              return;
            const char *where_result = op == 0 ? p_name[n] : op == 1 ? a_name[n] : r_name[n];
            EXPECT_EQ(reg(where_result, n), c_result(kOps[op], is_signed, n, va, vb));
          }
}

// Operands already in the registers: a first factor in B takes the second
// into A, a divisor in A moves to B before the dividend takes A.
TEST_F(TraditionalMathlibSimTest, OperandsAlreadyInTheRegistersKeepTheirValues) {
  for (int n : {3, 4})
    for (bool is_signed : {false, true})
      for (int round = 0; round < 20; round++) {
        start(false);
        place m = make(where::far);
        uint32_t va = operand(n), vb = operand(n);
        std::string low = std::to_string(n - 1);
        uint32_t a_reg = bench->symbols().data.at("__AARGB" + low);
        uint32_t b_reg = bench->symbols().data.at("__BARGB" + low);
        symbol_t *a_sym = n == 3 ? AARGB2sym : AARGB3sym, *b_sym = n == 3 ? BARGB2sym : BARGB3sym;
        SCOPED_TRACE(std::to_string(n) + " bytes " + std::to_string(va) + ", " + std::to_string(vb));
        put(m, n, vb);
        bench->core().poke_value(b_reg, n, va);
        if (!run(okrMULLong(n, okr_location(b_sym, 0, 0), okr_location(m.sym, 0, 0), 1, "t")))
          return;
        EXPECT_EQ(reg(n == 3 ? "__AARGB5" : "__AARGB7", n), c_result('*', false, n, va, vb));
        if (!division_defined(is_signed, n, vb, va))
          continue;
        start(false);
        m = make(where::far);
        put(m, n, vb);
        bench->core().poke_value(a_reg, n, va);
        if (!run(okrMODLong(is_signed, n, okr_location(m.sym, 0, 0), okr_location(a_sym, 0, 0), 1, "t")))
          return;
        EXPECT_EQ(reg(n == 3 ? "__REMB2" : "__REMB3", n), c_result('%', is_signed, n, vb, va));
      }
}

// The constants of the constant forms: 0, +-1, +-2, the powers of two and
// their negatives, the extremes, small and random ones.
std::vector<uint32_t> constants(int n, std::mt19937 &rng) {
  uint32_t m = mask_of(n);
  std::vector<uint32_t> out = {0, 1, m, 2, m - 1, 10, 0u - 10, 3, 0x0101, 0xFF00, m >> 1, (m >> 1) + 1};
  for (int s = 2; s < 8 * n; s += 3)
    out.insert(out.end(), {1u << s, 0u - (1u << s)});
  for (int i = 0; i < 6; i++)
    out.push_back(static_cast<uint32_t>(rng()));
  for (uint32_t &k : out)
    k &= m;
  return out;
}

TEST_F(TraditionalMathlibSimTest, AssignmentsByAConstantGiveCsResult) {
  for (int n : {2, 3, 4})
    for (where dw : kPlaces)
      for (int op = 0; op < 3; op++)
        for (bool is_signed : {false, true})
          for (uint32_t k : constants(n, rng)) {
            start(false);
            place d = make(dw);
            uint32_t a = operand(n);
            bool undefined = op > 0 && !division_defined(is_signed, n, a, k);
            if (undefined && k != 0)
              continue;
            put(d, n, a);
            int32_t kk = static_cast<int32_t>(k);
            ocode *code = nullptr;
            if (n == 2)
              code = op == 0   ? okrMUL16A_Iconst(okr_location(d.sym, 0, d.banked), kk, 1, "t")
                     : op == 1 ? okrDIV16A_Iconst(is_signed, okr_location(d.sym, 0, d.banked), kk, 1, "t")
                               : okrMOD16A_Iconst(is_signed, okr_location(d.sym, 0, d.banked), kk, 1, "t");
            else
              code = op == 0   ? okrMULLongA_Iconst(n, okr_location(d.sym, 0, d.banked), kk, 1, "t")
                     : op == 1 ? okrDIVLongA_Iconst(is_signed, n, okr_location(d.sym, 0, d.banked), kk, 1, "t")
                               : okrMODLongA_Iconst(is_signed, n, okr_location(nullptr, 0, 0),
                                                    okr_location(d.sym, 0, d.banked), kk, 1, "t");
            SCOPED_TRACE(std::to_string(n) + " bytes " + where_name(dw) + " " + kOps[op] + "= " +
                         std::to_string(k) + (is_signed ? " signed " : " unsigned ") + std::to_string(a));
            // The 16-bit forms and the wide library calls walk back; the
            // wide stores, shifts and masks may leave the pointer moved.
            bool wide_in_line = n > 2 && (k == 0 || log2(k) >= 0 || log2((0u - k) & mask_of(n)) >= 0);
            if (!run_checked(code, d, n == 2 || !wide_in_line))
              return;
            // A constant divisor 0 leaves x.
            uint32_t expect = undefined ? a : c_result(kOps[op], is_signed, n, a, k);
            EXPECT_EQ(get(d, n), expect);
          }
}

// The remainder form with a result location: the new value in both.
TEST_F(TraditionalMathlibSimTest, WideRemainderByAConstantCopiesIntoTheResult) {
  for (int n : {3, 4})
    for (where dw : kPlaces)
      for (bool is_signed : {false, true})
        for (uint32_t k : constants(n, rng)) {
          if (k == 0)
            continue;
          start(false);
          place d = make(dw), r = make(where::far);
          uint32_t a = operand(n);
          if (!division_defined(is_signed, n, a, k))
            continue;
          put(d, n, a);
          put(r, n, ~a);
          SCOPED_TRACE(std::to_string(n) + " bytes " + where_name(dw) + " %= " + std::to_string(k) +
                       (is_signed ? " signed " : " unsigned ") + std::to_string(a));
          if (!run(okrMODLongA_Iconst(is_signed, n, okr_location(r.sym, 0, r.banked),
                                      okr_location(d.sym, 0, d.banked), static_cast<int32_t>(k), 1, "t")))
            return;
          uint32_t expect = c_result('%', is_signed, n, a, k);
          EXPECT_EQ(get(d, n), expect);
          EXPECT_EQ(get(r, n), expect);
        }
}

// Carry set exactly when a >= b (signed across the sign boundary too), Z
// exactly on equality; the other operand's bytes unchanged.
TEST_F(TraditionalMathlibSimTest, ComparesSetTheCarryAndEqualityTestsZ) {
  for (int n : {3, 4})
    for (where aw : kPlaces)
      for (where bw : kPlaces)
        for (bool is_signed : {false, true})
          for (int round = 0; round < 16; round++) {
            if (aw == bw && (aw == where::fsr0 || aw == where::rom))
              continue;
            if (is_signed && (aw == where::rom || bw == where::rom))
              continue;
            start(false);
            place a = make(aw), b = make(bw);
            uint32_t va = operand(n), vb = round % 3 == 0 ? va : operand(n);
            put(a, n, va);
            put(b, n, vb);
            bool ge = is_signed ? signed_of(va, n) >= signed_of(vb, n) : va >= vb;
            SCOPED_TRACE(std::to_string(n) + " bytes " + where_name(aw) + " " + where_name(bw) +
                         (is_signed ? " signed " : " unsigned ") + std::to_string(va) + ", " +
                         std::to_string(vb));
            if (!run(okrCompareLong(is_signed, n, okr_location(a.sym, 0, a.banked),
                                    okr_location(b.sym, 0, b.banked), 1, "t")))
              return;
            EXPECT_EQ(carry(), ge);
            start(false);
            a = make(aw);
            b = make(bw);
            put(a, n, va);
            put(b, n, vb);
            if (!run(okrEqual(n, okr_location(a.sym, 0, a.banked), okr_location(b.sym, 0, b.banked), 1, "t")))
              return;
            EXPECT_EQ(zero(), va == vb);
          }
  // With a constant on either side, 32 bits.
  for (where xw : kPlaces)
    for (bool is_signed : {false, true})
      for (uint32_t k : constants(4, rng))
        for (int round = 0; round < 3; round++) {
          if (is_signed && xw == where::rom)
            continue;
          start(false);
          place x = make(xw);
          uint32_t v = round == 0 ? k : operand(4);
          put(x, 4, v);
          int64_t sv = signed_of(v, 4), sk = signed_of(k, 4);
          SCOPED_TRACE(std::string(where_name(xw)) + (is_signed ? " signed " : " unsigned ") + std::to_string(v) +
                       " vs " + std::to_string(k));
          if (!run(okrCompareLong_Iconst1(is_signed, okr_location(x.sym, 0, x.banked), static_cast<int32_t>(k), 1,
                                          "t")))
            return;
          EXPECT_EQ(carry(), is_signed ? sv >= sk : v >= k) << "x >= k";
          start(false);
          x = make(xw);
          put(x, 4, v);
          if (!run(okrCompareLong_Iconst2(is_signed, okr_location(x.sym, 0, x.banked), static_cast<int32_t>(k), 1,
                                          "t")))
            return;
          EXPECT_EQ(carry(), is_signed ? sk >= sv : k >= v) << "k >= x";
          start(false);
          x = make(xw);
          put(x, 4, v);
          if (!run(okrEqual_Gconst(4, okr_location(x.sym, 0, x.banked), okr_literal(static_cast<int32_t>(k)), 1,
                                   "t")))
            return;
          EXPECT_EQ(zero(), v == k) << "x == k";
        }
}

// ++f, --f, f++, f-- on a float in program memory: the host's single
// precision, the post forms' old value in the result (also when the result
// is __AARGB2 itself), TBLPTR back on byte 0.
TEST_F(TraditionalMathlibSimTest, FloatsInProgramMemoryStepByOne) {
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-8f, 16777216.0f, -3.75f, 1e30f, 123.456f};
  for (float f : values)
    for (int form = 0; form < 4; form++)
      for (bool into_register : {false, true}) {
        if (form < 2 && into_register)
          continue;
        start(false);
        place p = make(where::rom), r = make(where::near);
        put(p, 4, sim::float_bits(f));
        bool increment = form % 2 == 0;
        symbol_t *result = into_register ? AARGB2sym : r.sym;
        ocode *code = form == 0   ? okrPreIncROMFloat(1, "t")
                      : form == 1 ? okrPreDecROMFloat(1, "t")
                      : form == 2 ? okrPstIncROMFloat(okr_sfr(result), 1, "t")
                                  : okrPstDecROMFloat(okr_sfr(result), 1, "t");
        SCOPED_TRACE(std::to_string(f) + " form " + std::to_string(form) +
                     (into_register ? " into __AARGB2" : ""));
        uint16_t fsr1 = bench->core().fsr(1);
        if (!run_checked(code, p, true))
          return;
        volatile float one = 1.0f;
        float stepped = increment ? f + one : f - one;
        EXPECT_EQ(get(p, 4), sim::float_bits(stepped));
        EXPECT_EQ(bench->core().fsr(1), fsr1);
        if (form < 2)
          EXPECT_EQ(reg("__AARGB2", 4), sim::float_bits(stepped));
        else
          EXPECT_EQ(into_register ? reg("__AARGB2", 4) : get(r, 4), sim::float_bits(f));
      }
}

// x << (n mod 8) for every count n of 0 to 255, in access and banked RAM.
TEST_F(TraditionalMathlibSimTest, InPlaceShiftByWTakesTheCountModulo8) {
  for (int count = 0; count < 256; count++)
    for (where w : {where::near, where::far}) {
      start(false);
      place x = make(w);
      uint32_t v = value() & 0xFF;
      put(x, 1, v);
      if (x.banked)
        bench->core().set_bsr(static_cast<uint8_t>(x.address >> 8));
      bench->core().set_w(static_cast<uint8_t>(count));
      if (!run(okrSHL8InPlaceByW(okr_file(x.sym, 0, x.banked != 0), 1, "t")))
        return;
      EXPECT_EQ(get(x, 1), (v << (count % 8)) & 0xFF) << "count " << count << " value " << v;
    }
}

// An interrupt whose body takes a signed remainder (a division, with the
// divisor's sign in TABLAT) taken between any two instructions of a
// function doing the same, also between the loads of A and B and the CALL:
// the function's remainder is right. The routine saves MATH_DATA, TABLAT
// and PROD itself; what the library leaves as junk may differ.
TEST_F(TraditionalMathlibSimTest, AnInterruptThatDividesLeavesTheInterruptedDivisionRight) {
  constexpr uint32_t kFunction = 0x100, kVector = 0x4000, kX = 0x210, kY = 0x220, kIsrVars = 0x260;
  for (bool high : {true, false}) {
    SCOPED_TRACE(high ? "high priority" : "low priority");
    start(false);
    sim::SymbolAddresses &s = bench->symbols();
    s.data["x"] = kX;
    s.data["y"] = kY;
    s.data["ix"] = kIsrVars;
    s.data["iy"] = kIsrVars + 2;
    symbol_t *x = make_variable("x", FAR_RANGE), *y = make_variable("y", FAR_RANGE);
    symbol_t *ix = make_variable("ix", FAR_RANGE), *iy = make_variable("iy", FAR_RANGE);
    ocode *function = s_process_non_interrupt(
        0, 0, 0, 0, okrMOD16A(1, 0, okr_file(x, 0, false), okr_file(y, 0, false), 2, "t.c"), 1, "t.c", 3, "t.c");
    symbol_t *isr = make_variable("isr", NEAR_RANGE);
    auto *rec = static_cast<interrupt_record_t *>(std::calloc(1, sizeof(interrupt_record_t)));
    rec->function = isr;
    rec->high_priority = high ? 1 : 0;
    isr->interrupt = rec;
    ocode *body = objAppend(okrMOD16A(1, 0, okr_location(ix, 0, 0), okr_location(iy, 0, 0), 5, "isr.c"),
                            objLabel(make_label("ret"), 5, "isr.c"));
    ocode *handler = okrProcessFunction(body, 0, 0, isr, 0, "isr.c", 6, "isr.c");
    sim::Core &core = bench->core();
    sim::OcodeImage f = sim::assemble_ocode(function, kFunction, s, bench->routines(), false);
    sim::OcodeImage h = sim::assemble_ocode(handler, kVector, s, bench->routines(), false);
    ASSERT_TRUE(f.refused.empty());
    ASSERT_TRUE(h.refused.empty());
    for (int round = 0; round < 4; round++) {
      core.reset();
      core.load_words(kFunction, f.words);
      core.load_words(kVector, h.words);
      for (uint32_t a = 0; a < 0xF00; ++a)
        core.poke(a, static_cast<uint8_t>(rng()));
      core.set_fsr(1, 0x310);
      core.set_tablat(static_cast<uint8_t>(rng()));
      uint32_t a = operand(2), b = operand(2) | 1;
      core.poke_value(kX, 2, a);
      core.poke_value(kY, 2, b);
      core.poke_value(kIsrVars, 2, operand(2));
      core.poke_value(kIsrVars + 2, 2, 0x8003); // a negative divisor: its TABLAT test
      isr_image image = isr_snapshot(core);
      auto ignored = [&](uint32_t at, uint32_t fsr1) {
        return (at > fsr1 && at < 0x400) || (at >= kIsrVars && at < kIsrVars + 4);
      };
      // The library's junk (the block beyond the result, W, STATUS, BSR,
      // PROD) depends on how often it ran.
      auto junk = [&](uint32_t at, uint32_t) {
        return (at >= sim::kMathData && at < sim::kMathData + sim::kMathDataSize) || at == sim::kWREG ||
               at == sim::kSTATUS || at == sim::kBSR || at == sim::kPRODL || at == sim::kPRODH;
      };
      SCOPED_TRACE(std::to_string(a) + " % " + std::to_string(b));
      ASSERT_NO_FATAL_FAILURE(isr_sweep(core, image, kFunction, kVector, high, ignored, junk));
      EXPECT_EQ(core.peek_value(kX, 2), c_result('%', true, 2, a, b));
    }
  }
}

} // namespace
