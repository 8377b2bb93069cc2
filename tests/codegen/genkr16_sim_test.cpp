// The 16-bit helpers and pointer bumps run on the simulator: random operands
// in each location form the helper takes, results compared with the 16-bit
// C arithmetic of int and unsigned int.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "helper_sim.h"

#include "codegen/genkr16.h"
#include "codegen/inst.h"
#include "sim_sfr.h"
#include "translate/pcodell.h"

namespace {

// The 16-bit result of a sub-operator.
uint32_t s_cop(uint32_t cop, uint32_t a, uint32_t b) { return cop_result(cop, a, b, 2); }

// Constants worth trying for a 16-bit operation: the identities, bytes of
// 0, 1 and 0xFF that take the short forms, single bits, powers of two and
// their negations for the multiply, and plain values.
const uint32_t kConstants[] = {0,      1,      2,      0x80,   0xFF,   0x100,  0x101,  0x103,
                               0x1FF,  0x300,  0x305,  0x8000, 0xFF00, 0xFFFE, 0xFFFF, 0x00FE,
                               0xFEFF, 0x1234, 0x0005, 0x0205, 0x7F10, 0xC000};

const where kWalks[] = {where::near, where::far, where::fsr0, where::rom};

class Genkr16SimTest : public HelperSimTest {
protected:
  uint32_t word() { return value() & 0xFFFF; }
  // Checks that a walk through FSR0 or TBLPTR ended where it began.
  void expect_walk_back(const place &p) {
    if (p.w == where::fsr0) {
      EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
    }
    if (p.w == where::rom) {
      EXPECT_EQ(bench->core().tblptr(), kRom);
    }
  }
};

TEST_F(Genkr16SimTest, OperationsWithAConstantOrASecondOperand) {
  // dest: 0 another variable, 1 the source itself, 2 none (the low byte in W).
  for (where sw : {where::near, where::far})
    for (where dw : {where::near, where::far})
      for (int dest = 0; dest < 3; dest++)
        for (uint32_t cop = B_ADD; cop <= B_XOR; cop++)
          for (int size = 1; size <= 2; size++)
            for (int form = 0; form < 4; form++) { // literal, integer, address, operand
              if (dest == 2 && size == 2)
                continue;
              start(false);
              place s = make(sw), d = dest == 1 ? s : make(dw), b = make(where::far);
              uint32_t vs = word(), vd = word(), k = word(), vb = word();
              put(s, 2, vs);
              if (dest == 0)
                put(d, 2, vd);
              put(b, 2, vb);
              symbol_t *dsym = dest == 2 ? nullptr : d.sym;
              auto ki = static_cast<int32_t>(k);
              ocode *code;
              uint32_t other = k;
              if (form == 0) {
                code = okropLiteral16(cop, size, okr_location(dsym, d.off, d.banked), ki,
                                      okr_location(s.sym, s.off, s.banked), 1, "t");
              } else if (form == 1) {
                code = okropGconst16(cop, size, okr_location(dsym, d.off, d.banked), okr_literal(ki),
                                     okr_location(s.sym, s.off, s.banked), 1, "t");
              } else if (form == 2) {
                other = (b.address + 3) & 0xFFFF;
                code = okropGconst16(cop, size, okr_location(dsym, d.off, d.banked),
                                     okr_constant(RELOC_CONST, gcnst_symbol(b.sym), 3),
                                     okr_location(s.sym, s.off, s.banked), 1, "t");
              } else {
                other = vb;
                code = okropF16(cop, size, okr_location(dsym, d.off, d.banked),
                                okr_location(s.sym, s.off, s.banked), okr_location(b.sym, b.off, b.banked), 1,
                                "t");
              }
              if (!run(code))
                return;
              uint32_t expected = s_cop(cop, vs, other) & mask_of(size);
              SCOPED_TRACE(std::string(where_name(sw)) + "->" + where_name(dw) + " dest=" + std::to_string(dest) +
                           " cop=" + std::to_string(cop) + " size=" + std::to_string(size) + " form=" +
                           std::to_string(form) + " s=" + std::to_string(vs) + " other=" + std::to_string(other));
              if (dest == 2) {
                EXPECT_EQ(bench->core().w(), expected);
              } else {
                EXPECT_EQ(get(d, size), expected);
              }
              if (dest == 0) {
                EXPECT_EQ(get(s, 2), vs);
              }
            }
  // A source that walks through FSR0 (POSTINC0), as either operand.
  for (int first = 0; first < 2; first++)
    for (uint32_t cop = B_ADD; cop <= B_XOR; cop++)
      for (int round = 0; round < 6; round++) {
        start(false);
        place walk = make(where::fsr0), b = make(where::far), d = make(where::far);
        uint32_t vw = word(), vb = word();
        put(walk, 2, vw);
        put(b, 2, vb);
        ocode *code = first ? okropF16(cop, 2, okr_location(d.sym, 0, 1), okr_file(POSTINC0sym, 0, false),
                                       okr_location(b.sym, 0, 1), 1, "t")
                            : okropF16(cop, 2, okr_location(d.sym, 0, 1), okr_location(b.sym, 0, 1),
                                       okr_file(POSTINC0sym, 0, false), 1, "t");
        if (!run(code))
          return;
        EXPECT_EQ(get(d, 2), s_cop(cop, vw, vb)) << "first=" << first << " cop=" << cop;
        EXPECT_EQ(bench->core().fsr(0), kFsr0Data + 2);
      }
}

TEST_F(Genkr16SimTest, Multiplies) {
  // d := x * y with d another variable, x, y or PROD, or x squared in
  // place. The caller selects the bank of x; the helper selects the
  // destination's.
  for (where xw : {where::near, where::far})
    for (where yw : {where::near, where::far})
      for (int alias = 0; alias < 5; alias++) // none, d is x, d is y, d is PROD, d is x is y
        for (int round = 0; round < 6; round++) {
          start(false);
          place x = make(xw), y = make(yw), d = make(where::far);
          if (alias == 1)
            d = x;
          if (alias == 2)
            d = y;
          if (alias == 4)
            d = y = x;
          uint32_t vx = word(), vy = alias == 4 ? vx : word();
          put(x, 2, vx);
          put(y, 2, vy);
          if (x.w == where::far)
            bench->core().set_bsr(static_cast<uint8_t>(x.address >> 8));
          symbol_t *dsym = alias == 3 ? PRODLsym : d.sym;
          int32_t banked = alias == 3 ? 0 : d.banked;
          if (!run(okrMul16(okr_location(dsym, 0, banked), okr_location(x.sym, 0, 0), okr_location(y.sym, 0, 0),
                            1, "t")))
            return;
          uint32_t result = alias == 3 ? bench->core().prod() : get(d, 2);
          EXPECT_EQ(result, (vx * vy) & 0xFFFF)
              << where_name(xw) << "*" << where_name(yw) << " alias=" << alias << " " << vx << "*" << vy;
        }
  // d *= k in every location form and in PROD.
  for (int wi = 0; wi < 5; wi++)
    for (uint32_t k : kConstants)
      for (int round = 0; round < 2; round++) {
        start(false);
        bool prod = wi == 4;
        place d = prod ? place{where::near, PRODLsym, 0, 0, sim::kPRODL} : make(kWalks[wi]);
        uint32_t v = word();
        put(d, 2, v);
        if (!run(okrMUL16A_Iconst(okr_location(d.sym, d.off, d.banked), static_cast<int32_t>(k), 1, "t")))
          return;
        SCOPED_TRACE(std::string(prod ? "prod" : where_name(d.w)) + " v=" + std::to_string(v) +
                     " k=" + std::to_string(k));
        EXPECT_EQ(get(d, 2), (v * k) & 0xFFFF);
        expect_walk_back(d);
      }
}

TEST_F(Genkr16SimTest, CompoundAssignments) {
  // d op= s for the four sub-operators and subtraction (op 4); s walks
  // through FSR0 or TBLPTR only when d is a plain variable.
  for (where dw : kWalks)
    for (where sw : kWalks)
      for (uint32_t op = 0; op <= 4; op++)
        for (int round = 0; round < 4; round++) {
          bool d_plain = dw == where::near || dw == where::far;
          bool s_plain = sw == where::near || sw == where::far;
          if (!d_plain && !s_plain)
            continue;
          start(false);
          place d = make(dw), s = make(sw);
          uint32_t vd = word(), vs = near_to(vd) & 0xFFFF;
          put(d, 2, vd);
          put(s, 2, vs);
          ocode *code = op < 4 ? okrcop16A(op, okr_location(d.sym, d.off, d.banked),
                                           okr_location(s.sym, s.off, s.banked), 1, "t")
                               : okrSUB16A(okr_location(d.sym, d.off, d.banked),
                                           okr_location(s.sym, s.off, s.banked), 1, "t");
          if (!run(code))
            return;
          EXPECT_EQ(get(d, 2), op < 4 ? s_cop(op, vd, vs) : (vd - vs) & 0xFFFF)
              << where_name(dw) << " op=" << op << " " << where_name(sw) << " d=" << vd << " s=" << vs;
          if (!d_plain)
            expect_walk_back(d);
        }
  // d op= k.
  for (where dw : kWalks)
    for (uint32_t op = 0; op <= 4; op++)
      for (uint32_t k : kConstants) {
        start(false);
        place d = make(dw);
        uint32_t vd = word();
        put(d, 2, vd);
        auto ki = static_cast<int32_t>(k);
        ocode *code = op < 4 ? okrcop16A_Iconst(op, okr_location(d.sym, d.off, d.banked), ki, 1, "t")
                             : okrSUB16A_Iconst(okr_location(d.sym, d.off, d.banked), ki, 1, "t");
        if (!run(code))
          return;
        EXPECT_EQ(get(d, 2), op < 4 ? s_cop(op, vd, k) : (vd - k) & 0xFFFF)
            << where_name(dw) << " op=" << op << " k=" << k << " d=" << vd;
        expect_walk_back(d);
      }
}

TEST_F(Genkr16SimTest, Shifts) {
  // kind: 0 left, 1 right unsigned, 2 right signed. The count is in W,
  // in a variable of access RAM or in a banked one; the right shifts take
  // it modulo 16.
  for (where dw : kWalks)
    for (int kind = 0; kind < 3; kind++)
      for (int count_at = 0; count_at < 3; count_at++)
        for (int round = 0; round < 8; round++) {
          start(false);
          place d = make(dw);
          place c = count_at == 0 ? place{where::near, WREGsym, 0, 0, 0}
                                  : make(count_at == 1 ? where::near : where::far);
          uint32_t v = word();
          uint32_t count = kind == 0 ? rng() % 16 : rng() % 40;
          bool nonzero = kind == 0 && count != 0 && round % 2;
          put(d, 2, v);
          if (count_at == 0)
            bench->core().set_w(static_cast<uint8_t>(count));
          else
            put(c, 1, count);
          ocode *code = kind == 0 ? okrSHL16A(okr_location(d.sym, d.off, d.banked),
                                              okr_location(c.sym, c.off, c.banked), nonzero, 1, "t")
                                  : okrSHR16A(kind == 2, okr_location(d.sym, d.off, d.banked),
                                              okr_location(c.sym, c.off, c.banked), 1, "t");
          if (!run(code))
            return;
          uint32_t n = count & 15;
          uint32_t expected = kind == 0   ? (v << n) & 0xFFFF
                              : kind == 1 ? v >> n
                                          : static_cast<uint32_t>(signed_of(v, 2) >> n) & 0xFFFF;
          EXPECT_EQ(get(d, 2), expected) << where_name(dw) << " kind=" << kind << " count_at=" << count_at
                                         << " v=" << v << " count=" << count;
          expect_walk_back(d);
        }
  // By a constant; a count of 16 or more clears the value, also in
  // program memory.
  for (where dw : kWalks)
    for (int kind = 0; kind < 3; kind++)
      for (int32_t n = 0; n <= 17; n++) {
        if (kind == 2 && n >= 16)
          continue;
        start(false);
        place d = make(dw);
        uint32_t v = word() | 0x8001; // bits at both ends, the sign set
        put(d, 2, v);
        ocode *code = kind == 0 ? okrSHL16A_Iconst(okr_location(d.sym, d.off, d.banked), n, 1, "t")
                                : okrSHR16A_Iconst(kind == 2, okr_location(d.sym, d.off, d.banked), n, 1, "t");
        if (!run(code))
          return;
        uint32_t expected = n >= 16     ? 0
                            : kind == 0 ? (v << n) & 0xFFFF
                            : kind == 1 ? v >> n
                                        : static_cast<uint32_t>(signed_of(v, 2) >> n) & 0xFFFF;
        EXPECT_EQ(get(d, 2), expected) << where_name(dw) << " kind=" << kind << " n=" << n << " v=" << v;
        expect_walk_back(d);
      }
}

TEST_F(Genkr16SimTest, MovesNegationComplementAndEquality) {
  for (where dw : kWalks)
    for (int round = 0; round < 8; round++) {
      // Copies from a plain variable, and into one from each form.
      for (where sw : kWalks) {
        bool d_plain = dw == where::near || dw == where::far;
        bool s_plain = sw == where::near || sw == where::far;
        if (!d_plain && !s_plain)
          continue;
        start(false);
        place s = make(sw), d = make(dw);
        uint32_t v = word();
        put(s, 2, v);
        put(d, 2, ~v);
        if (!run(okrMOV16(okr_location(d.sym, d.off, 0), okr_location(s.sym, s.off, 0), 1, "t")))
          return;
        EXPECT_EQ(get(d, 2), v) << where_name(sw) << "->" << where_name(dw);
        expect_walk_back(d);
        expect_walk_back(s);
      }
      // A constant: an integer or an address.
      start(false);
      place d = make(dw), target = make(where::far);
      uint32_t v = word();
      if (!run(okrMOV16_Gconst(okr_location(d.sym, d.off, d.banked), okr_literal(static_cast<int32_t>(v)), 1,
                               "t")))
        return;
      EXPECT_EQ(get(d, 2), v) << where_name(dw);
      expect_walk_back(d);
      d = make(dw);
      if (!run(okrMOV16_Gconst(okr_location(d.sym, d.off, d.banked),
                               okr_constant(RELOC_CONST, gcnst_symbol(target.sym), 6), 1, "t")))
        return;
      EXPECT_EQ(get(d, 2), target.address + 6) << where_name(dw);
      // Negation.
      start(false);
      d = make(dw);
      put(d, 2, v);
      if (!run(okrNegate16(okr_location(d.sym, d.off, d.banked), 1, "t")))
        return;
      EXPECT_EQ(get(d, 2), (0u - v) & 0xFFFF) << where_name(dw) << " v=" << v;
      expect_walk_back(d);
      // Equality with a constant equal or close to the value.
      start(false);
      d = make(dw);
      put(d, 2, v);
      uint32_t k = near_to(v) & 0xFFFF;
      if (!run(okrEqual16_Gconst(okr_location(d.sym, d.off, d.banked), okr_literal(static_cast<int32_t>(k)), 1,
                                 "t")))
        return;
      EXPECT_EQ(zero(), v == k) << where_name(dw) << " v=" << v << " k=" << k;
    }
  // The complement of a frame value into a banked variable; FSR2 keeps its
  // place.
  for (int round = 0; round < 24; round++) {
    start(true);
    place frame = make(where::frame), d = make(where::far);
    if (round < 4) { // index 0 walks FSR2 up and back
      frame.off = 0;
      frame.address = kFrame;
    }
    uint32_t v = word();
    put(frame, 2, v);
    bench->core().set_bsr(static_cast<uint8_t>(d.address >> 8));
    if (!run(okrComplementStack16(okr_frame(frame.off), okr_location(d.sym, d.off, d.banked), 1, "t")))
      return;
    EXPECT_EQ(get(d, 2), ~v & 0xFFFF) << "k=" << frame.off;
    EXPECT_EQ(bench->core().fsr(2), kFrame);
  }
}

TEST_F(Genkr16SimTest, PointerBumps) {
  for (int rom = 0; rom < 2; rom++)
    for (int round = 0; round < 40; round++) {
      start(false);
      uint32_t k = round < static_cast<int>(std::size(kConstants)) ? kConstants[round] : word();
      uint32_t p = value() & (rom ? 0x3FFFFF : 0xFFF);
      if (rom)
        bench->core().set_tblptr(p);
      else
        bench->core().set_fsr(0, static_cast<uint16_t>(p));
      ocode *code = rom ? okrBumpNearRomPointer(static_cast<int32_t>(k), 1, "t")
                        : okrBumpRamPointer(static_cast<int32_t>(k), 1, "t");
      if (!run(code))
        return;
      // FSR0 has 12 bits; the near bump moves TBLPTRL:TBLPTRH and keeps TBLPTRU.
      if (rom) {
        EXPECT_EQ(bench->core().tblptr(), (p & 0x3F0000) | ((p + k) & 0xFFFF)) << p << "+" << k;
      } else {
        EXPECT_EQ(bench->core().fsr(0), (p + k) & 0xFFF) << p << "+" << k;
      }
    }
}

} // namespace
