// The 24- and 32-bit helpers run on the simulator: random operands in every
// location form, results compared with the C arithmetic of the widths.
#include <cstdint>
#include <string>
#include <vector>

#include "helper_sim.h"

#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

using Genkr24SimTest = HelperSimTest;

// Destination forms the loops below walk through. The frame is not among them: a test that wants
// it names it and passes true to start().
const where kAll[] = {where::near, where::far, where::fsr0, where::rom};
// Random rounds per combination; some tests take a multiple, so the compares with a constant run
// 36 rounds for one form and sign.
constexpr int kRounds = 12;

// The count reaches the helper through W. The expected value comes from shifting in C by the
// count's low five bits, then cutting the result to n bytes, so a count past the width of a 24-bit
// value still has a defined answer: a left shift by 24 to 31 leaves zero.
TEST_F(Genkr24SimTest, ShiftAssignmentsByACountInW) {
  for (where w : kAll)
    for (int n : {3, 4})
      for (int kind = 0; kind < 3; kind++) // left, right unsigned, right signed
        for (int round = 0; round < kRounds; round++) {
          start(false);
          place d = make(w);
          uint32_t v = value() & mask_of(n);
          // The range 0 to 39 takes in a zero count, counts of the value's width and more, and
          // counts above 31 that the emitted ANDLW 31 folds back: 37 shifts by 5.
          uint32_t count = rng() % 40;
          put(d, n, v);
          bench->core().set_w(static_cast<uint8_t>(count));
          // The signed flag comes before the size in okrSHRLongA, while okrSHRLong takes the size
          // first. Both are plain integers, so the compiler would not notice a swap.
          ocode *code = kind == 0
                            ? okrSHLLongA(n, 1, okr_location(d.sym, d.off, d.banked), okr_w(), 1, "t")
                            : okrSHRLongA(kind == 2, n, 1, okr_location(d.sym, d.off, d.banked), okr_w(), 1, "t");
          // A run that fails leaves the whole test, not just this round.
          if (!run(code))
            return;
          uint32_t c = count & 31;
          // The signed case shifts a sign-extended value, so copies of the sign bit come in at the
          // top. With n = 3, v = 0x800000 and c = 4 the C result is 0xFFF80000, and the mask in
          // the check leaves 0xF80000.
          uint64_t expected = kind == 0   ? static_cast<uint64_t>(v) << c
                              : kind == 1 ? v >> c
                                          : static_cast<uint64_t>(signed_of(v, n) >> c);
          SCOPED_TRACE(std::string(where_name(w)) + " n=" + std::to_string(n) + " kind=" + std::to_string(kind) +
                       " v=" + std::to_string(v) + " c=" + std::to_string(count));
          EXPECT_EQ(get(d, n), static_cast<uint32_t>(expected) & mask_of(n));
          // The walks end where they started.
          if (w == where::fsr0) {
            EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
          }
          if (w == where::rom) {
            EXPECT_EQ(bench->core().tblptr(), kRom);
          }
        }
}

// The counts sit around the places where the generated code changes: none at all, a single step,
// one below, at and above a whole byte, the last count inside the width (23 or 31) and the width
// itself. For a count of 32 the expected value is chosen before any C shift, since shifting a
// 32-bit operand by its full width is undefined.
TEST_F(Genkr24SimTest, ShiftAssignmentsByAConstant) {
  for (where w : kAll)
    for (int n : {3, 4})
      for (int k : {0, 1, 2, 7, 8, 9, 15, 8 * n - 1, 8 * n})
        for (int kind = 0; kind < 3; kind++) {
          start(false);
          place d = make(w);
          uint32_t v = value() & mask_of(n);
          put(d, n, v);
          // A constant count is not treated like one in W. For a 24-bit value a count of 24 in W
          // runs the loop and shifts every bit out, but as a constant it yields an empty list and
          // the value stays as it was.
          ocode *code = kind == 0
                            ? okrSHLLongA_Iconst(n, okr_location(d.sym, d.off, d.banked), k, 1, "t")
                            : okrSHRLongA_Iconst(kind == 2, n, okr_location(d.sym, d.off, d.banked), k, 1, "t");
          if (!run(code))
            return;
          // Counts of the width or more leave the value (no code).
          uint64_t expected = k >= 8 * n  ? v
                              : kind == 0 ? static_cast<uint64_t>(v) << k
                              : kind == 1 ? v >> k
                                          : static_cast<uint64_t>(signed_of(v, n) >> k);
          SCOPED_TRACE(std::string(where_name(w)) + " n=" + std::to_string(n) + " k=" + std::to_string(k) +
                       " kind=" + std::to_string(kind));
          EXPECT_EQ(get(d, n), static_cast<uint32_t>(expected) & mask_of(n));
        }
}

// The three-operand shifts copy the source into the destination and shift it there. Sources take
// all four forms, including the two pointer walks, while destinations are plain memory in the
// access bank or in a selected bank.
TEST_F(Genkr24SimTest, ShiftsFromASourceIntoADestination) {
  for (where src : kAll)
    for (where dst : {where::near, where::far})
      for (int n : {3, 4})
        for (int kind = 0; kind < 3; kind++)
          for (int round = 0; round < 4; round++) {
            start(false);
            place s = make(src), d = make(dst);
            uint32_t v = value() & mask_of(n);
            put(s, n, v);
            // The destination starts with an unrelated random value, so a helper that skipped a
            // byte of the copy would show up in the comparison.
            put(d, n, value());
            uint32_t count = rng() % 40;
            bench->core().set_w(static_cast<uint8_t>(count));
            // Destination comes before source in both calls, and the signed flag follows the size
            // in the right shift.
            ocode *code = kind == 0 ? okrSHLLong(n, okr_location(d.sym, d.off, d.banked),
                                                 okr_location(s.sym, s.off, s.banked), okr_w(), 1, "t")
                                    : okrSHRLong(n, kind == 2, okr_location(d.sym, d.off, d.banked),
                                                 okr_location(s.sym, s.off, s.banked), okr_w(), 1, "t");
            if (!run(code))
              return;
            uint32_t c = count & 31;
            uint64_t expected = kind == 0   ? static_cast<uint64_t>(v) << c
                                : kind == 1 ? v >> c
                                            : static_cast<uint64_t>(signed_of(v, n) >> c);
            SCOPED_TRACE(std::string(where_name(src)) + "->" + where_name(dst) + " n=" + std::to_string(n) +
                         " kind=" + std::to_string(kind));
            EXPECT_EQ(get(d, n), static_cast<uint32_t>(expected) & mask_of(n));
          }
}

// The two constant compares answer mirrored questions in the carry: Iconst1 sets it when the value
// is at least the constant, Iconst2 when the constant is at least the value. Equal operands
// therefore set the carry in both, which is the case that tells >= from >.
TEST_F(Genkr24SimTest, ComparesWithAConstantSetTheCarryAsCDoes) {
  for (where w : {where::near, where::far, where::fsr0, where::rom, where::frame})
    for (int is_signed = 0; is_signed < 2; is_signed++) {
      // The helper stops with an internal compiler error on a signed compare of program memory, so
      // there is no code to run for this pair.
      if (w == where::rom && is_signed)
        continue;
      for (int round = 0; round < 3 * kRounds; round++) {
        start(w == where::frame);
        place x = make(w);
        uint32_t v = value(), k = near_to(v);
        put(x, 4, v);
        // Even rounds use Iconst1 and odd rounds Iconst2, 18 of each for a form and sign.
        bool second = round % 2;
        ocode *code = second ? okrCompareLong_Iconst2(is_signed, okr_location(x.sym, x.off, x.banked),
                                                      static_cast<int32_t>(k), 1, "t")
                             : okrCompareLong_Iconst1(is_signed, okr_location(x.sym, x.off, x.banked),
                                                      static_cast<int32_t>(k), 1, "t");
        if (!run(code))
          return;
        // The same bits can order differently: with v = 0xFFFFFFFF and k = 1 the unsigned compare
        // gives ge true, while the signed one sees -1 and gives false.
        bool ge = is_signed ? static_cast<int32_t>(v) >= static_cast<int32_t>(k) : v >= k;
        bool le = is_signed ? static_cast<int32_t>(k) >= static_cast<int32_t>(v) : k >= v;
        SCOPED_TRACE(std::string(where_name(w)) + " signed=" + std::to_string(is_signed) +
                     " v=" + std::to_string(v) + " k=" + std::to_string(k));
        EXPECT_EQ(carry(), second ? le : ge);
      }
    }
}

// One set of operands serves two helpers: the ordering compare, whose answer is the carry, and
// then the equality test, whose answer is the zero flag. Equality does not depend on the sign, so
// it runs in the unsigned rounds alone.
TEST_F(Genkr24SimTest, ComparesAndEqualityOfTwoOperands) {
  struct pair_case {
    where a, b;
  };
  // No pair uses FSR0 or TBLPTR on both sides, because one pointer register cannot walk two
  // objects at once. The far, far pair is the one where both operands need a bank selection.
  const pair_case pairs[] = {{where::near, where::far}, {where::far, where::far}, {where::fsr0, where::far},
                             {where::far, where::fsr0}, {where::rom, where::far}, {where::frame, where::far},
                             {where::far, where::frame}};
  for (pair_case p : pairs)
    for (int n : {3, 4})
      for (int is_signed = 0; is_signed < 2; is_signed++)
        for (int round = 0; round < kRounds; round++) {
          start(p.a == where::frame || p.b == where::frame);
          place a = make(p.a), b = make(p.b);
          // The second operand is masked after near_to as well, so that both stay within n bytes.
          // Otherwise the C comparison could be decided by a fourth byte that the 24-bit code does
          // not read.
          uint32_t va = value() & mask_of(n), vb = near_to(va) & mask_of(n);
          put(a, n, va);
          put(b, n, vb);
          SCOPED_TRACE(std::string(where_name(p.a)) + "," + where_name(p.b) + " n=" + std::to_string(n) +
                       " a=" + std::to_string(va) + " b=" + std::to_string(vb));
          // A signed compare with an operand in program memory is refused by the helper, on either
          // side.
          if (!(is_signed && (p.a == where::rom || p.b == where::rom))) {
            if (!run(okrCompareLong(is_signed, n, okr_location(a.sym, a.off, a.banked),
                                    okr_location(b.sym, b.off, b.banked), 1, "t")))
              return;
            bool ge = is_signed ? signed_of(va, n) >= signed_of(vb, n) : va >= vb;
            EXPECT_EQ(carry(), ge) << "signed=" << is_signed;
          }
          // The equality test below reads the operands where the compare left them, so it also
          // relies on the compare not having changed memory.
          if (is_signed)
            continue;
          // The walks start again for the equality test.
          if (p.a == where::fsr0 || p.b == where::fsr0)
            bench->core().set_fsr(0, kFsr0Data);
          if (p.a == where::rom || p.b == where::rom)
            bench->core().set_tblptr(kRom);
          if (!run(okrEqual(n, okr_location(a.sym, a.off, a.banked), okr_location(b.sym, b.off, b.banked), 1,
                            "t")))
            return;
          EXPECT_EQ(zero(), va == vb);
        }
}

// The test leaves its answer in the zero flag: set when the bytes all match, clear as soon as one
// differs.
TEST_F(Genkr24SimTest, EqualityWithAConstant) {
  for (where w : {where::near, where::far, where::fsr0, where::rom, where::frame})
    for (int n : {3, 4})
      for (int round = 0; round < kRounds; round++) {
        start(w == where::frame);
        place x = make(w);
        // The constant is cut to n bytes like the value. For n = 3 a nonzero fourth byte would
        // make v == k false although the three bytes tested are the same.
        uint32_t v = value() & mask_of(n), k = near_to(v) & mask_of(n);
        put(x, n, v);
        if (!run(okrEqual_Gconst(n, okr_location(x.sym, x.off, x.banked), okr_literal(static_cast<int32_t>(k)), 1,
                                 "t")))
          return;
        EXPECT_EQ(zero(), v == k) << where_name(w) << " v=" << v << " k=" << k;
      }
}

// Here the result goes to a place of its own and both operands come from elsewhere. The forms put
// each of the two pointer walks once on the destination and once on a source, never on two
// operands of the same triple.
TEST_F(Genkr24SimTest, SubtractionAndSubOperatorsIntoADestination) {
  struct triple {
    where d, x, y;
  };
  const triple forms[] = {{where::near, where::far, where::near}, {where::far, where::far, where::far},
                          {where::fsr0, where::far, where::near}, {where::rom, where::near, where::far},
                          {where::near, where::fsr0, where::far}, {where::far, where::near, where::rom}};
  for (triple t : forms)
    for (int n : {3, 4})
      for (int op = 0; op < 5; op++) // the four sub-operators, then subtraction
        for (int round = 0; round < 4; round++) {
          start(false);
          place d = make(t.d), x = make(t.x), y = make(t.y);
          // The operands keep all 32 bits even for n = 3. The low bytes of a sum, a difference or
          // a bitwise result depend only on the low bytes of the operands, so masking the expected
          // value is enough: 0x01000001 + 0x02000001 is cut to 2, just like 1 + 1.
          uint32_t vx = value(), vy = value();
          put(x, n, vx);
          put(y, n, vy);
          // The loop index is passed as the operator code itself, so 0 to 3 have to stand for add,
          // and, or and xor in the order of the expected values below.
          ocode *code = op < 4 ? okrcopLong(static_cast<uint32_t>(op), n, okr_location(d.sym, d.off, d.banked),
                                            okr_location(x.sym, x.off, x.banked),
                                            okr_location(y.sym, y.off, y.banked), 1, "t")
                               : okrSUBLong(n, okr_location(d.sym, d.off, d.banked),
                                            okr_location(x.sym, x.off, x.banked),
                                            okr_location(y.sym, y.off, y.banked), 1, "t");
          if (!run(code))
            return;
          uint32_t expected = op == 0   ? vx + vy
                              : op == 1 ? vx & vy
                              : op == 2 ? vx | vy
                              : op == 3 ? vx ^ vy
                                        : vx - vy;
          SCOPED_TRACE(std::string(where_name(t.d)) + "=" + where_name(t.x) + "," + where_name(t.y) +
                       " n=" + std::to_string(n) + " op=" + std::to_string(op));
          EXPECT_EQ(get(d, n), expected & mask_of(n));
        }
}

// The first operand is read through TBLPTR while the result is meant for TBLPTR, so the helper
// must not store a result byte before the last table read. Storing early would send the remaining
// reads to a wrong address.
TEST_F(Genkr24SimTest, AFarPointerResultGoesIntoTblptr) {
  for (int op = 0; op < 2; op++)
    for (int round = 0; round < kRounds; round++) {
      start(false);
      place x = make(where::rom), y = make(where::near);
      // Both operands have 24 bits, so sums overflow and differences go below zero; the check then
      // keeps the low 22 bits. For example 0 - 1 is expected as 0x3FFFFF.
      uint32_t vx = value() & 0xFFFFFF, vy = value() & 0xFFFFFF;
      put(x, 3, vx);
      put(y, 3, vy);
      ocode *code = op == 0 ? okrcopLong(B_ADD, 3, okr_location(TBLPTRLsym, 0, 0), okr_location(x.sym, 0, 0),
                                         okr_location(y.sym, 0, 0), 1, "t")
                            : okrSUBLong(3, okr_location(TBLPTRLsym, 0, 0), okr_location(x.sym, 0, 0),
                                         okr_location(y.sym, 0, 0), 1, "t");
      if (!run(code))
        return;
      // The core keeps the 22 bits of a program address in TBLPTR.
      EXPECT_EQ(bench->core().tblptr(), (op == 0 ? vx + vy : vx - vy) & 0x3FFFFF);
    }
}

// A compound assignment changes d in place and can leave a copy of the new value in a second
// location r. Operand and constant forms share one table of expected values, as the constant is
// the same vs that was stored in s.
TEST_F(Genkr24SimTest, CompoundAssignmentsWithAnOperandOrAConstant) {
  for (where w : kAll)
    for (int n : {3, 4})
      for (int op = 0; op < 5; op++)
        for (int form = 0; form < 2; form++)   // operand, constant
          for (int copy = 0; copy < 3; copy++) // none, near, far result copy
            for (int round = 0; round < 3; round++) {
              start(false);
              place d = make(w), s = make(where::far);
              // Passing the destination itself as the result location is how a caller says that it
              // wants no copy.
              place r = copy == 0 ? d : make(copy == 1 ? where::near : where::far);
              // For n = 3 the constant forms still receive all 32 bits of vs, so the helper has to
              // leave the fourth byte out of account.
              uint32_t vd = value(), vs = value();
              put(d, n, vd);
              put(s, n, vs);
              uint32_t cop = static_cast<uint32_t>(op);
              ocode *code;
              if (form == 0)
                code = op < 4
                           ? okrcopLongA(cop, n, okr_location(r.sym, r.off, 0),
                                         okr_location(d.sym, d.off, d.banked),
                                         okr_location(s.sym, s.off, s.banked), 1, "t")
                           : okrSUBLongA(n, okr_location(r.sym, r.off, 0), okr_location(d.sym, d.off, d.banked),
                                         okr_location(s.sym, s.off, s.banked), 1, "t");
              else
                code = op < 4 ? okrcopLongA_Iconst(cop, n, okr_location(r.sym, r.off, r.banked),
                                                   okr_location(d.sym, d.off, d.banked), static_cast<int32_t>(vs),
                                                   1, "t")
                              : okrSUBLongA_Iconst(n, okr_location(r.sym, r.off, 0),
                                                   okr_location(d.sym, d.off, d.banked), static_cast<int32_t>(vs),
                                                   1, "t");
              if (!run(code))
                return;
              uint32_t expected = op == 0   ? vd + vs
                                  : op == 1 ? vd & vs
                                  : op == 2 ? vd | vs
                                  : op == 3 ? vd ^ vs
                                            : vd - vs;
              SCOPED_TRACE(std::string(where_name(w)) + " n=" + std::to_string(n) + " op=" + std::to_string(op) +
                           " form=" + std::to_string(form) + " copy=" + std::to_string(copy) +
                           " d=" + std::to_string(vd) + " s=" + std::to_string(vs));
              EXPECT_EQ(get(d, n), expected & mask_of(n));
              // With a copy, the destination and the copy must both hold the new value; checking
              // one would miss a helper that updates only the other.
              if (copy != 0) {
                EXPECT_EQ(get(r, n), expected & mask_of(n));
              }
            }
}

// Each step calls start() anew and then makes its places again before storing into them, so no
// step builds on the result of the one before.
TEST_F(Genkr24SimTest, StoresCopiesNegationAndComplement) {
  for (where w : kAll)
    for (int n : {3, 4})
      for (int round = 0; round < kRounds; round++) {
        start(false);
        place d = make(w);
        uint32_t v = value();
        if (!run(okrMOVLong_Gconst(n, okr_location(d.sym, d.off, d.banked), okr_literal(static_cast<int32_t>(v)),
                                   1, "t")))
          return;
        EXPECT_EQ(get(d, n), v & mask_of(n)) << where_name(w);

        start(false);
        d = make(w);
        put(d, n, v);
        // Negation is modulo the width: for n = 3 and v = 1 the expected value is 0xFFFFFF. The
        // subtraction from 0u is unsigned, so its wrap is defined in C.
        if (!run(okrNegateLong(n, okr_location(d.sym, d.off, d.banked), 1, "t")))
          return;
        EXPECT_EQ(get(d, n), (0u - v) & mask_of(n)) << where_name(w);
        if (w == where::fsr0) {
          EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
        }
        if (w == where::rom) {
          EXPECT_EQ(bench->core().tblptr(), kRom);
        }

        for (where src : kAll) {
          // Source and destination would both need the same pointer register, FSR0 or TBLPTR, for
          // two different objects. Equal forms in plain memory stay in.
          if (src == w && (w == where::fsr0 || w == where::rom))
            continue;
          start(false);
          place s = make(src);
          d = make(w);
          put(s, n, v);
          if (!run(okrMOVLong(n, okr_location(d.sym, d.off, 0), okr_location(s.sym, s.off, 0), 1, "t")))
            return;
          EXPECT_EQ(get(d, n), v & mask_of(n)) << where_name(src) << "->" << where_name(w);
        }
      }
  // A source in the frame, read by the extended build's frame access.
  start(true);
  place d = make(where::far);
  // FSR2 is the frame base, so the value is placed at kFrame + 3 to lie where okr_frame(3) reads:
  // bytes 3 to 6 above FSR2.
  bench->core().set_fsr(2, kFrame);
  bench->core().poke_value(kFrame + 3, 4, 0xA1B2C3D4);
  ASSERT_TRUE(run(okrMOVLong(4, okr_location(d.sym, 0, 0), okr_frame(3), 1, "t")));
  EXPECT_EQ(get(d, 4), 0xA1B2C3D4u);

  // The complement and the literal load have no size argument: they handle four bytes. The literal
  // goes to the access bank and reuses v, so both checks start from the same random value.
  for (where dst : {where::near, where::far})
    for (where src : {where::near, where::far})
      for (int round = 0; round < 4; round++) {
        start(false);
        place s = make(src), d2 = make(dst);
        uint32_t v = value();
        put(s, 4, v);
        if (!run(okrCom32(okr_location(d2.sym, 0, d2.banked), okr_location(s.sym, 0, s.banked), 1, "t")))
          return;
        EXPECT_EQ(get(d2, 4), ~v);
        start(false);
        d2 = make(where::near);
        if (!run(okrLoadLiteral32(okr_location(d2.sym, 0, 0), okr_literal(static_cast<int32_t>(v)), 1, "t")))
          return;
        EXPECT_EQ(get(d2, 4), v);
      }
}

// The bump is added modulo the pointer's width, so a large constant acts as a step backwards: p =
// 0x10 and k = 0xFFFFFF give 0x100000F, whose low 22 bits are 0x0F.
TEST_F(Genkr24SimTest, FarRomPointerBump) {
  for (int round = 0; round < 3 * kRounds; round++) {
    start(false);
    uint32_t p = value() & 0x1FFFFF, k = value() & 0xFFFFFF;
    bench->core().set_tblptr(p);
    if (!run(okrBumpFarRomPointer(static_cast<int32_t>(k), 1, "t")))
      return;
    EXPECT_EQ(bench->core().tblptr(), (p + k) & 0x3FFFFF) << p << "+" << k;
  }
}

// The switch code is run together with small arms that identify themselves. Control enters the
// dispatch, reaches one label, and the mark found in W afterwards tells which label it was.
TEST_F(Genkr24SimTest, SwitchReachesTheCaseOfTheValueOrTheDefault) {
  for (int n : {2, 3, 4})
    for (int with_default = 0; with_default < 2; with_default++)
      for (int round = 0; round < kRounds; round++) {
        start(false);
        place x = make(where::far);
        // Three cases (the list is newest first) and the labels' code:
        // each case leaves its number in W and returns.
        std::vector<uint32_t> values = {value() & mask_of(n), value() & mask_of(n), value() & mask_of(n)};
        // The vector gets its full size before the entries are filled, because each entry points
        // to the next one inside it; growing it later would leave these pointers dangling.
        std::vector<switch_case_t> cases(3);
        for (int i = 0; i < 3; i++)
          cases[i] = {static_cast<int32_t>(values[i]), make_label(("c" + std::to_string(i)).c_str()),
                      i < 2 ? &cases[i + 1] : nullptr};
        // The exit label is set in both variants. It is the target when no case matches and the
        // default label is null.
        switch_record_t sw{nullptr, make_label("end"), with_default ? make_label("dflt") : nullptr, &cases[0],
                           nullptr};
        // About half the rounds take one of the case values, the others a random value. A chance
        // match, likeliest for n = 2, is covered because the expected arm is found by searching
        // the values.
        uint32_t v = rng() % 2 ? values[rng() % 3] : value() & mask_of(n);
        put(x, n, v);
        ocode *code = n == 2   ? okrSwitch16(okr_location(x.sym, 0, 1), &sw, 1, "t")
                      : n == 3 ? okrSwitch24(okr_location(x.sym, 0, 1), &sw, 1, "t")
                               : okrSwitch32(okr_location(x.sym, 0, 1), &sw, 1, "t");
        // RETLW loads its literal into W and returns, so an arm neither needs a branch to the end
        // nor falls into the arm after it.
        auto arm = [&](symbol_t *label, int32_t mark) {
          code = objAppend(code, objLabel(label, 1, "t"));
          code = objAppend(code, objInst(ikr_RETLW(mark), 1, "t"));
        };
        for (int i = 0; i < 3; i++)
          arm(cases[i].label, i);
        if (with_default)
          arm(sw.default_label, 7);
        arm(sw.exit_label, 9);
        if (!run(code))
          return;
        // The marks 7 and 9 lie outside the case numbers 0 to 2, so a wrong arm cannot pass for
        // the right one.
        int expected = with_default ? 7 : 9;
        // The first case in list order that matches wins.
        for (int i = 0; i < 3; i++)
          if (values[i] == v) {
            expected = i;
            break;
          }
        EXPECT_EQ(bench->core().w(), expected) << "n=" << n << " v=" << v;
      }
}

} // namespace
