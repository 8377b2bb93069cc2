// Shifts of 24- and 32-bit values: by a count in W or a byte (a loop of
// one-bit steps counted down to zero), by a constant, and into a
// destination from a source. Literal branch distances count the elements
// from the branch itself.
#include "codegen/genkr24.h"

#include "codegen/genkr24_internal.h"
#include "common/cerror.h"

using genkr24::emitter;
using genkr24::named;

// W := the count, unless it is in W already.
static void s_load_count(emitter &e, const okr_operand &c) {
  if (c.place != okr_place::w)
    e.add(okrLoadW(c, e.line, e.file));
}

// Elements of the loop bodies below, from the first instruction after the
// zero test's BZ to the BNZ included, and the BNZ distance back to the
// loop's first instruction.
struct loop_size {
  int32_t after_bz;
  int32_t back;
};

// One left step of the plain form: BCF; RLCF d0..d(n-1).
static void s_shl_plain_step(emitter &e, int32_t n, const okr_operand &d) {
  e.bcf_carry();
  for (int32_t i = 0; i < n; i++)
    e.op(RLCF, d, i, 1);
}

// One right step of the plain form: the sign (or a clear carry) into the
// carry, then RRCF from the top byte down.
static void s_shr_plain_step(emitter &e, int32_t is_signed, int32_t n, const okr_operand &d) {
  if (is_signed)
    e.op(RLCF, d, n - 1, 0);
  else
    e.bcf_carry();
  for (int32_t i = n - 1; i >= 0; i--)
    e.op(RRCF, d, i, 1);
}

// One left step through FSR0 (which stays where it is).
static void s_shl_fsr0_step(emitter &e, int32_t n) {
  e.bcf_carry();
  e.op(RLCF, okr_sfr(INDF0sym), 0, 1);
  for (int32_t i = 1; i < n; i++) {
    e.movlw(i);
    e.op(RLCF, okr_sfr(PLUSW0sym), 0, 1);
  }
}

// One right step through FSR0.
static void s_shr_fsr0_step(emitter &e, int32_t is_signed, int32_t n) {
  if (is_signed) {
    e.movlw(n - 1);
    e.op(RLCF, okr_sfr(PLUSW0sym), 0, 0);
  } else {
    e.bcf_carry();
  }
  for (int32_t i = n - 1; i >= 1; i--) {
    e.movlw(i);
    e.op(RRCF, okr_sfr(PLUSW0sym), 0, 1);
  }
  e.op(RRCF, okr_sfr(INDF0sym), 0, 1);
}

// One left step of the bytes at TBLPTR, which ends where it started.
static void s_shl_rom_step(emitter &e, int32_t n, bool carry_first) {
  if (carry_first)
    e.bcf_carry();
  for (int32_t i = 0; i < n; i++) {
    e.add(ikr_TBLRD());
    if (i == 0 && !carry_first)
      e.bcf_carry();
    e.op(RLCF, okr_sfr(TABLATsym), 0, 1);
    e.add(i < n - 1 ? ikr_TBLWTPOSTINC() : ikr_TBLWT());
  }
  for (int32_t i = 1; i < n; i++)
    e.add(ikr_TBLRDPOSTDEC());
}

// One right step of the bytes at TBLPTR, from the top byte down; TBLPTR ends
// where it started.
static void s_shr_rom_step(emitter &e, int32_t is_signed, int32_t n) {
  for (int32_t i = 1; i < n; i++)
    e.add(ikr_TBLRDPREINC());
  if (is_signed)
    e.op(RLCF, okr_sfr(TABLATsym), 0, 0);
  else
    e.bcf_carry();
  e.op(RRCF, okr_sfr(TABLATsym), 0, 1);
  e.add(ikr_TBLWTPOSTDEC());
  for (int32_t i = n - 2; i >= 0; i--) {
    e.add(ikr_TBLRD());
    e.op(RRCF, okr_sfr(TABLATsym), 0, 1);
    e.add(i > 0 ? ikr_TBLWTPOSTDEC() : ikr_TBLWT());
  }
}

// The loop of a shift by the count in W: counter setup, the step, the count
// down and the branch back. Returns the sizes that the zero test needs.
static loop_size s_shift_loop(emitter &e, bool left, int32_t is_signed, int32_t n, const okr_operand &d) {
  emitter body{e.line, e.file};
  bool counter_in_w = true;
  int32_t setup = 0;
  switch (d.place) {
  case okr_place::fsr0:
    counter_in_w = false;
    if (left)
      s_shl_fsr0_step(body, n);
    else
      s_shr_fsr0_step(body, is_signed, n);
    break;
  case okr_place::tblptr:
    counter_in_w = left || !is_signed;
    if (left)
      s_shl_rom_step(body, n, true);
    else
      s_shr_rom_step(body, is_signed, n);
    break;
  default:
    counter_in_w = left || !is_signed;
    if (d.needs_banksel()) {
      e.banksel(d);
      setup++;
    }
    if (left)
      s_shl_plain_step(body, n, d);
    else
      s_shr_plain_step(body, is_signed, n, d);
    break;
  }
  if (!counter_in_w) {
    e.add(ikr_MOVWF(INDF1sym, 0));
    setup++;
  }
  int32_t steps = ocode_enumerate(body.list);
  e.add(body.list);
  e.op(DECF, okr_sfr(counter_in_w ? WREGsym : INDF1sym), 0, 1);
  e.bnz(-(steps + 1));
  return {setup + steps + 2, steps + 1};
}

// A shift assignment by a count location: the count, the zero test, the loop.
static ocode *s_shift_assign(bool left, int32_t is_signed, int32_t n, int32_t zero_test, const okr_operand &d,
                             const okr_operand &c, int32_t line, const char *file) {
  emitter e{line, file};
  s_load_count(e, c);
  emitter loop{line, file};
  loop_size size = s_shift_loop(loop, left, is_signed, n, d);
  if (zero_test) {
    e.add(ikr_ANDLW(31));
    e.bz(size.after_bz + 1);
  }
  e.add(loop.list);
  return e.list;
}

ocode *okrSHLLongA(int32_t n, int32_t zero_test, const okr_operand &d, const okr_operand &count, int32_t line,
                   const char *file) {
  return s_shift_assign(true, 0, n, zero_test, d, count, line, file);
}

ocode *okrSHRLongA(int32_t is_signed, int32_t n, int32_t zero_test, const okr_operand &d,
                   const okr_operand &count, int32_t line, const char *file) {
  return s_shift_assign(false, is_signed, n, zero_test, d, count, line, file);
}

// Moves every byte up by one and clears byte 0 (a left shift by 8).
static void s_shl_by_8(emitter &e, int32_t n, const okr_operand &d) {
  switch (d.place) {
  case okr_place::fsr0:
    KR_ASSERT(n == 3 || n == 4);
    e.op(MOVF, okr_sfr(INDF0sym), 0, 0);
    e.add(ikr_CLRF(POSTINC0sym, 0));
    e.movff(okr_sfr(INDF0sym), okr_sfr(PRODHsym));
    e.add(ikr_MOVWF(POSTINC0sym, 0));
    if (n == 4) {
      e.op(MOVF, okr_sfr(INDF0sym), 0, 0);
      e.movff(okr_sfr(PRODHsym), okr_sfr(POSTINC0sym));
      e.add(ikr_MOVWF(INDF0sym, 0));
    } else {
      e.movff(okr_sfr(PRODHsym), okr_sfr(POSTINC0sym));
    }
    break;
  case okr_place::tblptr:
    KR_ASSERT(n == 3 || n == 4);
    e.add(ikr_TBLRD());
    e.op(MOVF, okr_sfr(TABLATsym), 0, 0);
    e.add(ikr_CLRF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    e.add(ikr_TBLRD());
    e.movff(okr_sfr(TABLATsym), okr_sfr(PRODHsym));
    e.add(ikr_MOVWF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    if (n == 4) {
      e.add(ikr_TBLRD());
      e.op(MOVF, okr_sfr(TABLATsym), 0, 0);
      e.movff(okr_sfr(PRODHsym), okr_sfr(TABLATsym));
      e.add(ikr_TBLWTPOSTINC());
      e.add(ikr_MOVWF(TABLATsym, 0));
      e.add(ikr_TBLWT());
    } else {
      e.movff(okr_sfr(PRODHsym), okr_sfr(TABLATsym));
      e.add(ikr_TBLWT());
    }
    break;
  default:
    for (int32_t i = n - 1; i >= 1; i--)
      e.movff(named(d, i - 1), named(d, i));
    e.banksel(d);
    e.add(ikr_CLRF(d.location_symbol(), d.off));
    break;
  }
}

ocode *okrSHLLongA_Iconst(int32_t n, const okr_operand &d, int32_t k, int32_t line, const char *file) {
  if (k <= 0 || k >= 8 * n)
    return nullptr;
  emitter e{line, file};
  if (k == 1) {
    switch (d.place) {
    case okr_place::fsr0:
      s_shl_fsr0_step(e, n);
      break;
    case okr_place::tblptr:
      s_shl_rom_step(e, n, false);
      break;
    default:
      e.banksel(d);
      s_shl_plain_step(e, n, d);
      break;
    }
    return e.list;
  }
  if (k == 8) {
    s_shl_by_8(e, n, d);
    return e.list;
  }
  e.movlw(k);
  e.add(okrSHLLongA(n, 0, d, okr_w(), line, file));
  return e.list;
}

ocode *okrSHRLongA_Iconst(int32_t is_signed, int32_t n, const okr_operand &d, int32_t k, int32_t line,
                          const char *file) {
  if (k <= 0 || k >= 8 * n)
    return nullptr;
  emitter e{line, file};
  if (k == 1) {
    switch (d.place) {
    case okr_place::fsr0:
      s_shr_fsr0_step(e, is_signed, n);
      break;
    case okr_place::tblptr:
      s_shr_rom_step(e, is_signed, n);
      break;
    default:
      e.banksel(d);
      s_shr_plain_step(e, is_signed, n, d);
      break;
    }
    return e.list;
  }
  e.movlw(k);
  e.add(okrSHRLongA(is_signed, n, 0, d, okr_w(), line, file));
  return e.list;
}

// d := s shifted by the count: the count, its mask, the copy, then the loop
// of the plain form in place.
static ocode *s_shift_copy(bool left, int32_t is_signed, int32_t n, const okr_operand &dst,
                           const okr_operand &src, const okr_operand &c, int32_t line, const char *file) {
  if (dst.place == okr_place::frame)
    return nullptr;
  emitter e{line, file};
  s_load_count(e, c);
  e.add(ikr_ANDLW(31));
  // MOVFF leaves the flags alone: the Z of the mask reaches the BZ.
  for (int32_t i = 0; i < n; i++) {
    switch (src.place) {
    case okr_place::fsr0:
      e.movff(okr_sfr(POSTINC0sym), named(dst, i));
      break;
    case okr_place::tblptr:
      e.add(ikr_TBLRDPOSTINC());
      e.movff(okr_sfr(TABLATsym), named(dst, i));
      break;
    default:
      e.movff(named(src, i), named(dst, i));
      break;
    }
  }
  emitter loop{line, file};
  loop_size size = s_shift_loop(loop, left, is_signed, n, dst);
  e.bz(size.after_bz + 1);
  e.add(loop.list);
  return e.list;
}

ocode *okrSHLLong(int32_t n, const okr_operand &d, const okr_operand &s, const okr_operand &count, int32_t line,
                  const char *file) {
  return s_shift_copy(true, 0, n, d, s, count, line, file);
}

ocode *okrSHRLong(int32_t n, int32_t is_signed, const okr_operand &d, const okr_operand &s,
                  const okr_operand &count, int32_t line, const char *file) {
  return s_shift_copy(false, is_signed, n, d, s, count, line, file);
}
