// The 8-bit helpers run on the simulator: random operands in each location
// form the helper takes, results compared with the 8-bit C arithmetic of
// the dialect (char operands are not promoted).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "helper_sim.h"

#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "translate/pcodell.h"

namespace {

// The 8-bit result of a sub-operator.
uint32_t s_cop(uint32_t cop, uint32_t a, uint32_t b) { return cop_result(cop, a, b, 1); }

// Literals worth trying for a one-byte operation: the identities, the
// single-instruction forms and plain values.
const uint32_t kLiterals[] = {0, 1, 0xFF, 0x80, 0x10, 0xFE, 0xEF, 0x7F, 0x3C, 0x5A};

class Genkr8SimTest : public HelperSimTest {
protected:
  // A byte operand for the 8-bit helpers: the forms as the shared bench
  // makes them, the program byte named by TBLPTRL.
  place make8(where w) {
    place p = make(w);
    if (w == where::rom)
      p.sym = TBLPTRLsym;
    return p;
  }
  // Selects the bank of a banked operand, as the callers of the helpers
  // that leave the bank to them do.
  void select(const place &p) {
    if (p.w == where::far)
      bench->core().set_bsr(static_cast<uint8_t>(p.address >> 8));
  }
  uint8_t byte() { return static_cast<uint8_t>(value()); }
};

TEST_F(Genkr8SimTest, SubOperatorsOfWAndAByte) {
  // kind: 0 okrcopLW, 1 okrcopWF, 2 okrcopWFNext, 3 okrSubWF (plain only).
  for (int kind = 0; kind < 4; kind++)
    for (where w : {where::near, where::far, where::frame})
      for (uint32_t cop = B_ADD; cop <= B_XOR; cop++)
        for (int d = 0; d < 2; d++)
          for (int round = 0; round < 6; round++) {
            if ((kind == 0 && (w != where::near || d)) || (kind == 3 && (cop != B_ADD || w == where::frame)))
              continue;
            start(w == where::frame);
            place f = make8(w);
            uint32_t vw = byte(), vf = byte();
            bool carry_in = rng() % 2;
            put(f, 1, vf);
            bench->core().set_w(static_cast<uint8_t>(vw));
            bench->core().set_status(carry_in ? sim::kC : 0);
            select(f);
            bool idx = w == where::frame;
            auto k = static_cast<int32_t>(vf);
            ocode *code = kind == 0   ? okrcopLW(cop, k, 1, "t")
                          : kind == 1 ? (idx ? okrcopWF_idx(cop, f.off, d, 1, "t")
                                             : okrcopWF(cop, okr_file(f.sym, f.off, f.banked), d, 1, "t"))
                          : kind == 2 ? (idx ? okrcopWFNext_idx(cop, f.off, d, 1, "t")
                                             : okrcopWFNext(cop, okr_file(f.sym, f.off, f.banked), d, 1, "t"))
                                      : okrSubWF(okr_file(f.sym, f.off, f.banked), d, 1, "t");
            if (!run(code))
              return;
            uint32_t sum = vw + vf + (kind == 2 && carry_in ? 1 : 0);
            uint32_t expected = kind == 3 ? (vf - vw) & 0xFF : cop == B_ADD ? sum & 0xFF : s_cop(cop, vw, vf);
            SCOPED_TRACE(std::string(where_name(w)) + " kind=" + std::to_string(kind) +
                         " cop=" + std::to_string(cop) + " d=" + std::to_string(d) + " w=" + std::to_string(vw) +
                         " f=" + std::to_string(vf));
            EXPECT_EQ(d ? get(f, 1) : bench->core().w(), expected);
            if (kind == 3) {
              EXPECT_EQ(carry(), vf >= vw); // no borrow
            } else if (cop == B_ADD) {
              EXPECT_EQ(carry(), sum > 0xFF);
            }
          }
}

TEST_F(Genkr8SimTest, LiteralLoadsAndOperationsOnW) {
  using Helper = ocode *(*)(int32_t, gcnst_value, int32_t, int32_t, const char *);
  struct Row {
    Helper helper;
    int byte;                                           // of the constant the helper takes
    std::function<uint32_t(uint32_t, uint32_t)> result; // of the byte and the old W
  };
  const Row rows[] = {
      {okrLoadLiteralW, 0, [](uint32_t k, uint32_t) { return k; }},
      {okrLoadLiteralHighW, 1, [](uint32_t k, uint32_t) { return k; }},
      {okrLoadLiteralUpperW, 2, [](uint32_t k, uint32_t) { return k; }},
      {okrLoadLiteralVeryUpperW, 3, [](uint32_t k, uint32_t) { return k; }},
      {okrSubLiteralW, 0, [](uint32_t k, uint32_t w) { return (k - w) & 0xFF; }},
      {okrAddLiteralW, 0, [](uint32_t k, uint32_t w) { return (k + w) & 0xFF; }},
      {okrAndLiteralW, 0, [](uint32_t k, uint32_t w) { return k & w; }},
      {okrORLiteralW, 0, [](uint32_t k, uint32_t w) { return k | w; }},
      {okrXORLiteralW, 0, [](uint32_t k, uint32_t w) { return k ^ w; }},
  };
  for (const Row &row : rows)
    for (int reloc = 0; reloc < 2; reloc++)
      for (int round = 0; round < 8; round++) {
        start(false);
        uint32_t w = byte(), constant;
        ocode *code;
        if (reloc) {
          // The address of a variable plus an offset; an address has three
          // bytes, its fourth is 0.
          place v = make(round % 2 ? where::far : where::near);
          auto offset = static_cast<int32_t>(rng() % 8);
          constant = v.address + static_cast<uint32_t>(offset);
          code = row.helper(RELOC_CONST, gcnst_symbol(v.sym), offset, 1, "t");
        } else {
          constant = value();
          code = row.helper(INT_CONST, gcnst_int(static_cast<int32_t>(constant)), 0, 1, "t");
        }
        bench->core().set_w(static_cast<uint8_t>(w));
        if (!run(code))
          return;
        uint32_t k = (constant >> (8 * row.byte)) & 0xFF;
        EXPECT_EQ(bench->core().w(), row.result(k, w))
            << "byte=" << row.byte << " reloc=" << reloc << " constant=" << constant << " w=" << w;
      }
}

TEST_F(Genkr8SimTest, StoresOfConstantBytes) {
  for (where w : {where::near, where::far})
    for (int round = 0; round < 8; round++) {
      // Each byte of an integer, a float and an address.
      start(false);
      place d = make(w), target = make(where::far);
      select(d);
      uint32_t v = value();
      float number = static_cast<float>(static_cast<int32_t>(value())) / 64.0f;
      uint32_t bits;
      std::memcpy(&bits, &number, sizeof bits);
      struct Constant {
        int32_t kind;
        gcnst_value value;
        uint32_t bytes;
        int count;
      } constants[] = {
          {INT_CONST, gcnst_int(static_cast<int32_t>(v)), v, 4},
          {FLOAT_CONST, gcnst_float(bits), bits, 4},
          {RELOC_CONST, gcnst_symbol(target.sym), target.address + 5, 3},
      };
      for (const Constant &c : constants)
        for (int i = 0; i < c.count; i++) {
          put(d, 1, ~(c.bytes >> (8 * i)));
          if (!run(okrStoreLiteralF(okr_location(d.sym, d.off, d.banked),
                                    okr_constant(c.kind, c.value, 5).byte(i), 1, "t")))
            return;
          EXPECT_EQ(get(d, 1), (c.bytes >> (8 * i)) & 0xFF)
              << where_name(w) << " kind=" << c.kind << " byte=" << i;
          bench->core().set_w(0x5A);
          if (!run(okrStoreLiteralF(okr_w(), okr_constant(c.kind, c.value, 5).byte(i), 1, "t")))
            return;
          EXPECT_EQ(bench->core().w(), (c.bytes >> (8 * i)) & 0xFF);
        }
      // The four bytes of a float, least significant first.
      put(d, 4, ~bits);
      if (!run(okrMovLiteralFloat(okr_location(d.sym, d.off, d.banked), bits, 1, "t")))
        return;
      EXPECT_EQ(get(d, 4), bits) << number;
    }
}

TEST_F(Genkr8SimTest, LiteralOperationsOnAByteAndOneBitFields) {
  for (where w : {where::near, where::far, where::frame})
    for (uint32_t cop = B_ADD; cop <= B_XOR; cop++)
      for (uint32_t k : kLiterals)
        for (int round = 0; round < 3; round++) {
          bool frame = w == where::frame;
          start(frame);
          place f = make8(w);
          uint32_t v = byte();
          bool carry_in = rng() % 2;
          SCOPED_TRACE(std::string(where_name(w)) + " cop=" + std::to_string(cop) + " k=" + std::to_string(k) +
                       " v=" + std::to_string(v));
          if (!frame) {
            // The first byte of a value, then a following one (with the
            // carry for B_ADD).
            for (int next = 0; next < 2; next++) {
              put(f, 1, v);
              bench->core().set_status(carry_in ? sim::kC : 0);
              select(f);
              auto kk = static_cast<int32_t>(k);
              if (!run(next ? okrcopLiteralFNext(cop, okr_file(f.sym, f.off, f.banked), kk, 1, "t")
                            : okrcopLiteralF(cop, okr_file(f.sym, f.off, f.banked), kk, 1, "t")))
                return;
              uint32_t carry_add = next && cop == B_ADD && carry_in ? 1 : 0;
              EXPECT_EQ(get(f, 1), (s_cop(cop, v, k) + carry_add) & 0xFF) << "next=" << next;
            }
          }
          // A one-bit field at a random bit: the field cop= the literal's bit 0.
          int bit = static_cast<int>(rng() % 8);
          put(f, 1, v);
          select(f);
          auto literal = static_cast<int32_t>(k);
          if (!run(frame ? okrcopBitfieldOneLiteral_idx(cop, f.off, bit, literal, 1, "t")
                         : okrcopBitfieldOneLiteral(cop, okr_location(f.sym, f.off, f.banked), bit, literal, 1,
                                                    "t")))
            return;
          uint32_t field = (s_cop(cop, (v >> bit) & 1, k & 1)) & 1;
          EXPECT_EQ(get(f, 1), (v & ~(1u << bit)) | (field << bit)) << "bit=" << bit;
          if (frame) {
            // W := ~frame byte.
            if (!run(okrComplementStack8(f.off, 1, "t")))
              return;
            EXPECT_EQ(bench->core().w(), ~get(f, 1) & 0xFF);
          }
        }
}

TEST_F(Genkr8SimTest, ShiftsByACount) {
  // kind: 0 byte <<= W, 1 byte >>= W (the count taken modulo 8), 2 W <<=
  // byte, 3 W >>= byte (the count byte ends at 0). Shifts are logical: the
  // byte is unsigned char.
  for (int kind = 0; kind < 4; kind++)
    for (where w : {where::near, where::far})
      for (int round = 0; round < 24; round++) {
        start(false);
        place f = make(w);
        uint32_t v = byte(), count = rng() % (kind < 2 ? 40 : 12);
        select(f);
        if (kind < 2) {
          put(f, 1, v);
          bench->core().set_w(static_cast<uint8_t>(count));
        } else {
          put(f, 1, count);
          bench->core().set_w(static_cast<uint8_t>(v));
        }
        ocode *code = kind == 0   ? okrSHL8InPlaceByW(okr_file(f.sym, f.off, f.banked != 0), 1, "t")
                      : kind == 1 ? okrSHR8InPlaceByW(okr_file(f.sym, f.off, f.banked != 0), 1, "t")
                      : kind == 2 ? okrSHL8WInPlaceByF(okr_file(f.sym, f.off, f.banked != 0), 1, "t")
                                  : okrSHR8WInPlaceByF(okr_file(f.sym, f.off, f.banked != 0), 1, "t");
        if (!run(code))
          return;
        uint32_t c = kind < 2 ? count & 7 : count;
        uint32_t expected = kind % 2 == 0 ? (static_cast<uint64_t>(v) << c) & 0xFF : v >> c;
        SCOPED_TRACE(std::string(where_name(w)) + " kind=" + std::to_string(kind) + " v=" + std::to_string(v) +
                     " count=" + std::to_string(count));
        if (kind < 2) {
          EXPECT_EQ(get(f, 1), expected);
        } else {
          EXPECT_EQ(bench->core().w(), expected);
          EXPECT_EQ(get(f, 1), 0u);
        }
      }
}

TEST_F(Genkr8SimTest, ShiftsByAConstant) {
  // W by a constant: PRODL := W << n for 0 to 8, W := W >> n for 0 to 7.
  for (int32_t n = 0; n <= 8; n++)
    for (int round = 0; round < 4; round++) {
      start(false);
      uint32_t v = byte();
      bench->core().set_w(static_cast<uint8_t>(v));
      if (!run(okrSHL8WbyConst(n, 1, "t")))
        return;
      EXPECT_EQ(bench->core().prod() & 0xFF, (v << n) & 0xFF) << "n=" << n << " v=" << v;
      if (n == 8)
        continue;
      bench->core().set_w(static_cast<uint8_t>(v));
      if (!run(okrSHR8WbyConst(n, 1, "t")))
        return;
      EXPECT_EQ(bench->core().w(), v >> n) << "n=" << n << " v=" << v;
    }
  // A byte in place, plain or in the frame, by 0 to 7.
  for (where w : {where::near, where::far, where::frame})
    for (int left = 0; left < 2; left++)
      for (int32_t n = 0; n <= 7; n++)
        for (int round = 0; round < 4; round++) {
          bool frame = w == where::frame;
          start(frame);
          place f = make8(w);
          uint32_t v = byte();
          put(f, 1, v);
          select(f);
          ocode *code = frame ? (left ? okrSHL8InPlaceByConst_idx(f.off, n, 1, "t")
                                      : okrSHR8InPlaceByConst_idx(f.off, n, 1, "t"))
                              : (left ? okrSHL8InPlaceByConst(okr_file(f.sym, f.off, f.banked != 0), n, 1, "t")
                                      : okrSHR8InPlaceByConst(okr_file(f.sym, f.off, f.banked != 0), n, 1, "t"));
          if (!run(code))
            return;
          EXPECT_EQ(get(f, 1), left ? (v << n) & 0xFF : v >> n)
              << where_name(w) << " left=" << left << " n=" << n << " v=" << v;
        }
}

TEST_F(Genkr8SimTest, CompoundAssignmentsOfAByte) {
  // The helpers select the bank of a banked operand themselves: the bank
  // register is left at 0. Access RAM and the frame do not meet (the
  // frame needs the extended set, whose access RAM below 0x60 is the frame).
  const where kForms[] = {where::near, where::far, where::fsr0, where::rom, where::frame};
  for (where dw : kForms)
    for (uint32_t cop = B_ADD; cop <= B_XOR; cop++) {
      // d cop= s for every source form, W included (-1).
      for (int si = -1; si < 5; si++) {
        where sw = si < 0 ? where::near : kForms[si];
        bool frame = dw == where::frame || (si >= 0 && sw == where::frame);
        if (si >= 0 && sw == dw && sw != where::far && sw != where::frame)
          continue; // one pointer register walks one operand
        if (frame && (dw == where::near || (si >= 0 && sw == where::near)))
          continue;
        for (int round = 0; round < 4; round++) {
          start(frame);
          place d = make8(dw);
          place s = si < 0 ? place{where::near, WREGsym, 0, 0, 0} : make8(sw);
          if (dw == where::frame && si >= 0 && sw == where::frame)
            s.off = (d.off + 1 + static_cast<int32_t>(rng() % 10)) % 12;
          // A frame byte past index 0 is reached through W, which then
          // cannot hold the source: with W as source only index 0 is a form
          // (okrcop8A_Iconst takes its own path for the others).
          if (si < 0 && dw == where::frame)
            d.off = 0;
          s.address = sw == where::frame && si >= 0 ? kFrame + static_cast<uint32_t>(s.off) : s.address;
          d.address = dw == where::frame ? kFrame + static_cast<uint32_t>(d.off) : d.address;
          uint32_t vd = byte(), vs = byte();
          put(d, 1, vd);
          if (si < 0)
            bench->core().set_w(static_cast<uint8_t>(vs));
          else
            put(s, 1, vs);
          int32_t count = -1;
          ocode *code = okrcop8A(cop, okr_location(d.sym, d.off, d.banked), okr_location(s.sym, s.off, s.banked),
                                 &count, 1, "t");
          if (!run(code))
            return;
          SCOPED_TRACE(std::string(where_name(dw)) + " cop= " + (si < 0 ? "W" : where_name(sw)) +
                       " cop=" + std::to_string(cop) + " d=" + std::to_string(vd) + " s=" + std::to_string(vs));
          EXPECT_EQ(get(d, 1), s_cop(cop, vd, vs));
          if (si >= 0) {
            EXPECT_EQ(get(s, 1), vs);
          }
          EXPECT_EQ(static_cast<size_t>(count), bench->image().words.size() - 1); // the RETURN after it
        }
      }
      // d cop= k.
      for (uint32_t k : kLiterals) {
        start(dw == where::frame);
        place d = make8(dw);
        uint32_t vd = byte();
        put(d, 1, vd);
        int32_t count = -1;
        if (!run(okrcop8A_Iconst(cop, okr_location(d.sym, d.off, d.banked), static_cast<int32_t>(k), &count, 1,
                                 "t")))
          return;
        EXPECT_EQ(get(d, 1), s_cop(cop, vd, k)) << where_name(dw) << " cop=" << cop << " k=" << k << " d=" << vd;
        if (dw == where::fsr0) {
          EXPECT_EQ(bench->core().fsr(0), kFsr0Data);
        }
        if (dw == where::rom) {
          EXPECT_EQ(bench->core().tblptr(), kRom);
        }
      }
    }
}

} // namespace
