// The traditional build's multiplication, division and remainder of 16, 24
// and 32 bits through the math library's registers and routines, and ++/--
// of a float in program memory through its float addition.
#include "codegen/genkr_mathlib.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr24.h"
#include "codegen/genkr24_internal.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "translate/pcodell.h"

using genkr24::emitter;
using genkr24::named;

namespace {

// The registers and routines of one width.
struct group {
  symbol_t *a;       // first operand, quotient
  symbol_t *b;       // second operand, divisor
  symbol_t *r;       // remainder
  symbol_t *product; // low half of the product
  symbol_t *mul;
  symbol_t *div_signed;
  symbol_t *div_unsigned;

  symbol_t *divide(int32_t is_signed) const { return is_signed ? div_signed : div_unsigned; }
};

group s_group(int32_t n) {
  switch (n) {
  case 2:
    return {AARGB1sym, BARGB1sym, REMB1sym, AARGB3sym, FXM1616Usym, FXD1616Ssym, FXD1616Usym};
  case 3:
    return {AARGB2sym, BARGB2sym, REMB2sym, AARGB5sym, FXM2424Usym, FXD2424Ssym, FXD2424Usym};
  case 4:
    return {AARGB3sym, BARGB3sym, REMB3sym, AARGB7sym, FXM3232sym, FXD3232Ssym, FXD3232Usym};
  default:
    _assert("library operand width", __FILE__, __LINE__);
  }
}

// Whether x is the register r itself.
bool s_is(const okr_operand &x, const symbol_t *r) { return x.is_file() && x.sym == r && x.off == 0; }

// The n-byte mask of a width.
uint32_t s_mask(int32_t n) { return n >= 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// The address order of a byte of the A group (__AARGB7 lowest, each name
// one above the next higher-numbered), or -1 for any other place.
int32_t s_aarg_place(const okr_operand &x) {
  symbol_t *const aarg[] = {AARGB7sym, AARGB6sym, AARGB5sym, AARGB4sym,
                            AARGB3sym, AARGB2sym, AARGB1sym, AARGB0sym};
  if (!x.is_file())
    return -1;
  for (int32_t k = 0; k < 8; k++)
    if (aarg[k] == x.sym)
      return k + x.off;
  return -1;
}

} // namespace

bool okr_aarg_overlaps_above(const okr_operand &from, const okr_operand &to, int32_t n) {
  int32_t a = s_aarg_place(from), b = s_aarg_place(to);
  return a >= 0 && b > a && b < a + n;
}

// Copies n bytes from one file place to another; within the A group the
// destination may lie above the source, over bytes not yet read (a product
// moved onto the operand it overlaps): then the highest byte moves first.
static void s_copy(emitter &e, int32_t n, const okr_operand &d, const okr_operand &s) {
  if (okr_aarg_overlaps_above(s, d, n)) {
    for (int32_t i = n - 1; i >= 0; i--)
      e.add(okrMovFFX(1, s.byte(i), d.byte(i), e.line, e.file));
    return;
  }
  e.add(okrMOVLong(n, d, s, e.line, e.file));
}

// Copies n bytes of a location into the registers from x upwards: FSR0 and
// TBLPTR walk up and stay on the last byte.
static void s_load(emitter &e, int32_t n, symbol_t *x, const okr_operand &s) {
  if (s.place == okr_place::fsr0) {
    for (int32_t j = 0; j < n; j++)
      e.movff(okr_sfr(j < n - 1 ? POSTINC0sym : INDF0sym), okr_sfr(x, j));
  } else if (s.place == okr_place::tblptr) {
    for (int32_t j = 0; j < n; j++) {
      e.add(j < n - 1 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
      e.movff(okr_sfr(TABLATsym), okr_sfr(x, j));
    }
  } else {
    s_copy(e, n, okr_file(x, 0, false), s.unbanked());
  }
}

// Copies n bytes of the registers from y upwards into a location, walking
// FSR0 and TBLPTR back from the last byte to the first.
static void s_store(emitter &e, int32_t n, const okr_operand &d, symbol_t *y) {
  if (d.place == okr_place::fsr0) {
    for (int32_t i = n - 1; i >= 0; i--)
      e.movff(okr_sfr(y, i), okr_sfr(i > 0 ? POSTDEC0sym : INDF0sym));
  } else if (d.place == okr_place::tblptr) {
    for (int32_t i = n - 1; i >= 0; i--) {
      e.movff(okr_sfr(y, i), okr_sfr(TABLATsym));
      e.add(i > 0 ? ikr_TBLWTPOSTDEC() : ikr_TBLWT());
    }
  } else {
    s_copy(e, n, d.unbanked(), okr_file(y, 0, false));
  }
}

// The remainder R negated in place: COMF of every byte, INCF of byte 0 and
// the carry added into the bytes above (2n + 1 words).
static void s_negate_remainder(emitter &e, int32_t n, symbol_t *reg) {
  const okr_operand r = okr_sfr(reg);
  for (int32_t j = 0; j < n; j++)
    e.op(COMF, r, j, 1);
  e.op(INCF, r, 0, 1);
  e.movlw(0);
  for (int32_t j = 1; j < n; j++)
    e.op(ADDWFC, r, j, 1);
}

// The call of a division routine with the remainder's sign fix-up: mode 0
// tests the divisor's top byte, copied into TABLAT unless `tablat_loaded`
// says that the last table read left it there.
static void s_divide_for_remainder(emitter &e, int32_t is_signed, int32_t mode, int32_t n, bool tablat_loaded) {
  group g = s_group(n);
  if (is_signed && mode == 0 && !tablat_loaded)
    e.movff(okr_sfr(g.b, n - 1), okr_sfr(TABLATsym));
  e.add(okrCallCMATHKR(g.divide(is_signed), e.line, e.file));
  if (!is_signed || mode == 1)
    return;
  if (mode == 0)
    e.add(okrBitTestSkip(false, okr_sfr(TABLATsym), 7, 2 * n + 2, e.line, e.file));
  s_negate_remainder(e, n, g.r);
}

// ------------------------------------------------------------ 16 bits

ocode *okrMUL16A(const okr_operand &dst, const okr_operand &src, int32_t line, const char *file) {
  return okrMULLongA(2, dst.unbanked(), src.unbanked(), line, file);
}

ocode *okrDIV16A(int32_t is_signed, const okr_operand &dst, const okr_operand &src, int32_t line,
                 const char *file) {
  return okrDIVLongA(is_signed, 2, dst.unbanked(), src.unbanked(), line, file);
}

// d %= s with the remainder's fix-up; `read_tablat` lets a divisor read
// from program memory leave its top byte in TABLAT.
static ocode *s_remainder_assign(int32_t is_signed, int32_t n, int32_t mode, const okr_operand &d,
                                 const okr_operand &s, bool read_tablat, int32_t line, const char *file) {
  group g = s_group(n);
  emitter e{line, file};
  if (!s_is(s, g.b))
    s_load(e, n, g.b, s);
  s_load(e, n, g.a, d);
  s_divide_for_remainder(e, is_signed, mode, n, read_tablat && s.place == okr_place::tblptr);
  s_store(e, n, d, g.r);
  return e.list;
}

ocode *okrMOD16A(int32_t is_signed, int32_t mode, const okr_operand &dst, const okr_operand &src, int32_t line,
                 const char *file) {
  return s_remainder_assign(is_signed, 2, mode, dst, src, false, line, file);
}

// k stored in the B group (n bytes), then the library's form with source B.
static ocode *s_constant_in_b(int32_t n, uint32_t k, int32_t line, const char *file) {
  return okrMOVLong_Gconst(n, okr_file(s_group(n).b, 0, false), okr_literal(static_cast<int32_t>(k)), line, file);
}

ocode *okrDIV16A_Iconst(int32_t is_signed, const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if (value == 0)
    return nullptr;
  if (!is_signed && log2(value) >= 0)
    return okrSHR16A_Iconst(0, dst, log2(value), line, file);
  if (is_signed && value == 0xFFFF)
    return okrNegate16(dst, line, file);
  ocode *list = s_constant_in_b(2, value, line, file);
  return objAppend(list, okrDIV16A(is_signed, dst.unbanked(), okr_file(BARGB1sym, 0, false), line, file));
}

// d &= the mask 2^s - 1 of a 16-bit location, byte by byte.
static ocode *s_mask16(const okr_operand &d, uint32_t mask, int32_t line, const char *file) {
  emitter e{line, file};
  int32_t m0 = genkr24::byte_of(mask, 0), m1 = genkr24::byte_of(mask, 1);
  auto and_byte = [&](const okr_operand &x, int32_t m) {
    return okrcop8A_Iconst(B_AND, x.unbanked(), m, nullptr, line, file);
  };
  if (d.place == okr_place::fsr0) {
    ocode *low = and_byte(okr_file(POSTINC0sym, 0, false), m0);
    e.add(low ? low : objInst(ikr_opWF(MOVF, POSTINC0sym, 0, 1), line, file));
    e.add(and_byte(okr_file(POSTDEC0sym, 0, false), m1));
  } else if (d.place == okr_place::tblptr) {
    for (int32_t i = 0; i < 2; i++) {
      int32_t m = i == 0 ? m0 : m1;
      ocode *op = and_byte(okr_file(TABLATsym, 0, false), m);
      if (!op) {
        e.add(i == 0 ? ikr_TBLRDPOSTINC() : ikr_TBLRDPOSTDEC());
        continue;
      }
      if (m != 0)
        e.add(ikr_TBLRD());
      e.add(op);
      e.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
    }
  } else {
    // The high byte first; one bank selection in front when either emits.
    ocode *high = and_byte(d.byte(1), m1), *low = and_byte(d, m0);
    if (high || low)
      e.add(okrBanksel(d, line, file));
    e.add(high);
    e.add(low);
  }
  return e.list;
}

ocode *okrMOD16A_Iconst(int32_t is_signed, const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if (value == 0)
    return nullptr;
  if (value == 1 || (is_signed && value == 0xFFFF))
    return okrMOV16_Gconst(dst, okr_literal(0), line, file);
  if (!is_signed && log2(value) >= 1)
    return s_mask16(dst, value - 1, line, file);
  int32_t mode = is_signed && (value & 0x8000) ? 0 : 1;
  ocode *list = s_constant_in_b(2, value, line, file);
  return objAppend(list, okrMOD16A(is_signed, mode, dst.unbanked(), okr_file(BARGB1sym, 0, false), line, file));
}

// ------------------------------------------------------------ 24 and 32 bits

ocode *okrMULLong(int32_t n, const okr_operand &a, const okr_operand &b, int32_t line, const char *file) {
  group g = s_group(n);
  emitter e{line, file};
  bool a_in = s_is(a, g.a) || s_is(a, g.b);
  bool b_in = s_is(b, g.a) || s_is(b, g.b);
  if (!a_in)
    s_load(e, n, s_is(b, g.a) ? g.b : g.a, a);
  // The second operand goes to B, or to A when the first one holds B.
  if (!b_in)
    s_load(e, n, s_is(a, g.b) ? g.a : g.b, b);
  e.add(okrCallCMATHKR(g.mul, line, file));
  return e.list;
}

// Dividend into A and divisor into B (the divisor first when it holds A).
static void s_division_operands(emitter &e, int32_t n, const okr_operand &a, const okr_operand &b) {
  group g = s_group(n);
  bool divisor_first = s_is(b, g.a) && !s_is(a, g.a);
  if (divisor_first)
    s_load(e, n, g.b, b);
  if (!s_is(a, g.a))
    s_load(e, n, g.a, a);
  if (!divisor_first && !s_is(b, g.b))
    s_load(e, n, g.b, b);
}

ocode *okrDIVLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                  const char *file) {
  emitter e{line, file};
  s_division_operands(e, n, a, b);
  e.add(okrCallCMATHKR(s_group(n).divide(is_signed), line, file));
  return e.list;
}

ocode *okrMODLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                  const char *file) {
  group g = s_group(n);
  emitter e{line, file};
  s_division_operands(e, n, a, b);
  if (!is_signed) {
    e.add(okrCallCMATHKR(g.div_unsigned, line, file));
    return e.list;
  }
  // The negation is 2n words: MOVLW 0, NEGF and COMF/ADDWFC per higher byte.
  e.movff(okr_sfr(g.b, n - 1), okr_sfr(TABLATsym));
  e.add(okrCallCMATHKR(g.div_signed, line, file));
  e.add(okrBitTestSkip(false, okr_sfr(TABLATsym), 7, 2 * n + 1, line, file));
  e.add(okrNegateLong(n, okr_file(g.r, 0, false), line, file));
  return e.list;
}

ocode *okrMULLongA(int32_t n, const okr_operand &d, const okr_operand &s, int32_t line, const char *file) {
  group g = s_group(n);
  emitter e{line, file};
  if (!s_is(s, g.a) && !s_is(s, g.b))
    s_load(e, n, g.b, s);
  s_load(e, n, s_is(s, g.a) ? g.b : g.a, d);
  e.add(okrCallCMATHKR(g.mul, line, file));
  s_store(e, n, d, g.product);
  return e.list;
}

ocode *okrDIVLongA(int32_t is_signed, int32_t n, const okr_operand &d, const okr_operand &s, int32_t line,
                   const char *file) {
  group g = s_group(n);
  emitter e{line, file};
  if (!s_is(s, g.b))
    s_load(e, n, g.b, s);
  s_load(e, n, g.a, d);
  e.add(okrCallCMATHKR(g.divide(is_signed), line, file));
  s_store(e, n, d, g.a);
  return e.list;
}

ocode *okrMODLongA(int32_t is_signed, int32_t n, int32_t mode, const okr_operand &dst, const okr_operand &src,
                   int32_t line, const char *file) {
  return s_remainder_assign(is_signed, n, mode, dst, src, true, line, file);
}

// The operands of an n-byte value that lies in the B registers itself (the
// divisor of a constant dividend is computed there) with the constant k,
// which has to go to B: the value moves to A first.
static void s_b_value_with_constant(emitter &e, int32_t n, uint32_t k) {
  group g = s_group(n);
  s_load(e, n, g.a, okr_file(g.b, 0, false));
  e.add(s_constant_in_b(n, k, e.line, e.file));
}

// The value in the B registers worked on by the constant k through the
// routine, the result (from `result`) going back to B.
static ocode *s_b_by_constant(int32_t n, uint32_t k, symbol_t *routine, symbol_t *result, int32_t line,
                              const char *file) {
  emitter e{line, file};
  s_b_value_with_constant(e, n, k);
  e.add(okrCallCMATHKR(routine, line, file));
  s_store(e, n, okr_file(s_group(n).b, 0, false), result);
  return e.list;
}

ocode *okrMULLongA_Iconst(int32_t n, const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & s_mask(n);
  if (value == 0)
    return okrMOVLong_Gconst(n, dst, okr_literal(0), line, file);
  if (log2(value) >= 0)
    return okrSHLLongA_Iconst(n, dst, log2(value), line, file);
  uint32_t negated = (0u - value) & s_mask(n);
  if (log2(negated) >= 0) {
    ocode *list = okrNegateLong(n, dst, line, file);
    return objAppend(list, okrSHLLongA_Iconst(n, dst, log2(negated), line, file));
  }
  group g = s_group(n);
  if (s_is(dst, g.b))
    return s_b_by_constant(n, value, g.mul, g.product, line, file);
  ocode *list = s_constant_in_b(n, value, line, file);
  return objAppend(list, okrMULLongA(n, dst.unbanked(), okr_file(g.b, 0, false), line, file));
}

ocode *okrDIVLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &dst, int32_t k, int32_t line,
                          const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & s_mask(n);
  if (value == 0)
    return nullptr;
  if (!is_signed && log2(value) >= 0)
    return okrSHRLongA_Iconst(0, n, dst, log2(value), line, file);
  group g = s_group(n);
  if (s_is(dst, g.b))
    return s_b_by_constant(n, value, g.divide(is_signed), g.a, line, file);
  ocode *list = s_constant_in_b(n, value, line, file);
  return objAppend(list, okrDIVLongA(is_signed, n, dst.unbanked(), okr_file(g.b, 0, false), line, file));
}

// The remainder by 2^s of an unsigned n-byte value: each byte ANDed with
// its byte of the mask M, with the new value copied into r when given.
static ocode *s_mask_long(int32_t n, const okr_operand *r, const okr_operand &d, uint32_t mask, int32_t line,
                          const char *file) {
  emitter e{line, file};
  auto and_byte = [&](const okr_operand &x, int32_t m) {
    return okrcop8A_Iconst(B_AND, x.unbanked(), m, nullptr, line, file);
  };
  auto clear_result = [&](int32_t j) {
    e.banksel(*r);
    e.add(ikr_CLRF(r->location_symbol(), r->off + j));
  };
  if (d.place == okr_place::fsr0 || d.place == okr_place::tblptr) {
    bool rom = d.place == okr_place::tblptr;
    okr_operand walk = okr_file(rom ? TABLATsym : POSTINC0sym, 0, false);
    for (int32_t j = 0; j < n; j++) {
      int32_t m = genkr24::byte_of(mask, j);
      if (m == 0xFF) {
        if (rom)
          e.add(ikr_TBLRDPOSTINC());
        if (r)
          e.movff(okr_sfr(walk.sym), named(*r, j));
        else if (!rom)
          e.op(MOVF, okr_sfr(POSTINC0sym), 0, 1);
      } else if (m == 0) {
        e.add(ikr_CLRF(walk.sym, 0));
        if (rom)
          e.add(ikr_TBLWTPOSTINC());
        if (r)
          clear_result(j);
      } else if (rom) {
        e.add(ikr_TBLRD());
        e.add(and_byte(walk, m));
        e.add(ikr_TBLWTPOSTINC());
        if (r)
          e.movff(okr_sfr(TABLATsym), named(*r, j));
      } else {
        // With a copy the byte is read in place, the copy stepping FSR0.
        e.add(and_byte(okr_file(r ? INDF0sym : POSTINC0sym, 0, false), m));
        if (r)
          e.movff(okr_sfr(POSTINC0sym), named(*r, j));
      }
    }
    if (r)
      return e.list;
    return rom ? okrRemoveTrailingTBLRDPOSTINCs(e.list, nullptr) : okrRemoveTrailingPOSTINCs(e.list, nullptr);
  }
  e.banksel(d);
  // A cleared result byte in another bank leaves its bank selected: the
  // destination's is selected again before its next access.
  bool away = false;
  for (int32_t j = 0; j < n; j++) {
    int32_t m = genkr24::byte_of(mask, j);
    ocode *op = and_byte(d.byte(j), m);
    if (op && away)
      e.banksel(d);
    if (op)
      away = false;
    e.add(op);
    if (!r)
      continue;
    if (m == 0) {
      clear_result(j);
      away = away || r->needs_banksel();
    } else {
      e.movff(named(d, j), named(*r, j));
    }
  }
  return e.list;
}

ocode *okrMODLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &result, const okr_operand &dst,
                          int32_t k, int32_t line, const char *file) {
  // No copy into a frame slot, nor when the result is the destination itself.
  const okr_operand *r = &result;
  if (result.place == okr_place::frame ||
      (result.location_symbol() == dst.location_symbol() && result.off == dst.off))
    r = nullptr;
  uint32_t mask = s_mask(n);
  uint32_t value = static_cast<uint32_t>(k) & mask;
  if (value == 0)
    return nullptr;
  if (value == 1 || (is_signed && value == mask)) {
    ocode *list = okrMOVLong_Gconst(n, dst, okr_literal(0), line, file);
    if (r)
      list = objAppend(list, okrMOVLong_Gconst(n, *r, okr_literal(0), line, file));
    return list;
  }
  if (!is_signed && log2(value) >= 1)
    return s_mask_long(n, r, dst, value - 1, line, file);
  group g = s_group(n);
  int32_t mode = is_signed && (value >> (8 * n - 1)) ? 0 : 1;
  ocode *list;
  if (s_is(dst, g.b)) {
    emitter e{line, file};
    s_b_value_with_constant(e, n, value);
    s_divide_for_remainder(e, is_signed, mode, n, false);
    s_store(e, n, okr_file(g.b, 0, false), g.r);
    list = e.list;
  } else {
    list = s_constant_in_b(n, value, line, file);
    list = objAppend(list, okrMODLongA(is_signed, n, mode, dst.unbanked(), okr_file(g.b, 0, false), line, file));
  }
  if (r)
    list = objAppend(list, okrMOVLong(n, r->unbanked(), okr_file(g.r, 0, false), line, file));
  return list;
}

// ------------------------------------------------------------ floats in program memory

// Reads the float at TBLPTR into A (and into r when given), TBLPTR ending
// on its last byte.
static void s_read_rom_float(emitter &e, const okr_operand *r) {
  for (int32_t i = 0; i < 4; i++) {
    e.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    e.movff(okr_sfr(TABLATsym), okr_sfr(AARGB2sym, i));
    if (r)
      e.movff(okr_sfr(TABLATsym), r->byte(i));
  }
}

// A + 1.0 or A - 1.0 by the routine, written back from the last byte to
// the first.
static void s_step_rom_float(emitter &e, symbol_t *routine) {
  e.add(okrMovLiteralFloat(okr_sfr(BARGB2sym), 0x3F800000u, e.line, e.file));
  e.add(okrCallCMATHKR(routine, e.line, e.file));
  s_store(e, 4, okr_tblptr(), AARGB2sym);
}

static ocode *s_pre_rom_float(symbol_t *routine, int32_t line, const char *file) {
  emitter e{line, file};
  s_read_rom_float(e, nullptr);
  s_step_rom_float(e, routine);
  return e.list;
}

// The old value is kept on the software stack across the call: the result
// location may be a register that the routine overwrites.
static ocode *s_post_rom_float(symbol_t *routine, const okr_operand &r, int32_t line, const char *file) {
  KR_ASSERT(r.is_file());
  emitter e{line, file};
  s_read_rom_float(e, &r);
  e.add(okrPush(okr_sfr(AARGB2sym), 4, line, file));
  s_step_rom_float(e, routine);
  e.add(okrPop(r, 4, line, file));
  return e.list;
}

ocode *okrPreIncROMFloat(int32_t line, const char *file) { return s_pre_rom_float(FPA32sym, line, file); }

ocode *okrPreDecROMFloat(int32_t line, const char *file) { return s_pre_rom_float(FPS32sym, line, file); }

ocode *okrPstIncROMFloat(const okr_operand &r, int32_t line, const char *file) {
  return s_post_rom_float(FPA32sym, r, line, file);
}

ocode *okrPstDecROMFloat(const okr_operand &r, int32_t line, const char *file) {
  return s_post_rom_float(FPS32sym, r, line, file);
}

ocode *okrLoadLW(int32_t k, int32_t line, const char *file) { return objInst(ikr_MOVLW(k), line, file); }
