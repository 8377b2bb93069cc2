// 16-bit emit helpers and pointer bumps.
#include "codegen/genkr16.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_internal.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

namespace {

// Builds one code list in order.
struct emitter {
  int32_t line;
  const char *file;
  ocode *list = nullptr;

  void add(inst *ins) { list = objAppend(list, objInst(ins, line, file)); }
  void add(ocode *code) { list = objAppend(list, code); }
  // BANKSEL for byte i of x when x lies in banked RAM.
  void banksel(const okr_operand &x, int32_t i = 0) {
    if (x.needs_banksel())
      add(okrBanksel(x.byte(i), line, file));
  }
  void movff(const okr_operand &s, const okr_operand &t) { add(okrMovFFX(1, s, t, line, file)); }
  void bz(int32_t n) { add(objBZLiteral(n, line, file)); }
  void bnz(int32_t n) { add(objBNZLiteral(n, line, file)); }
};

// The destination symbol of an operation that may leave its result in W:
// null for W (and for the null location).
symbol_t *s_result_symbol(const okr_operand &d) {
  return d.place == okr_place::w ? nullptr : d.location_symbol();
}

// Whether x is the file register r (a walking register when r is one).
bool s_is_reg(const okr_operand &x, const symbol_t *r) { return x.is_file() && x.sym == r; }

// The offset of byte i of x, which stays on the register when x is the
// walking register `walker`.
int32_t s_walk_byte(const okr_operand &x, const symbol_t *walker, int32_t i) {
  return s_is_reg(x, walker) ? x.off : x.off + i;
}

// A byte operation with destination on file byte s+o.
inst *s_op(InstType op, symbol_t *s, int32_t o, int32_t d) { return ikr_opWF(op, s, o, d); }
inst *s_op(InstType op, const okr_operand &x, int32_t d) { return ikr_opWF(op, x.sym, x.off, d); }

// Whether both operands name the same bytes, wherever the bank of each was
// taken to be.
bool s_same_bytes(const okr_operand &a, const okr_operand &b) {
  return okr_same_byte(a.unbanked(), b.unbanked());
}

} // namespace

ocode *okrComplementStack16(const okr_operand &slot, const okr_operand &dst, int32_t line, const char *file) {
  int32_t k = slot.off;
  const okr_operand d = okr_register_of(dst), d1 = d.byte(1);
  emitter e{line, file};
  if (k == 0) {
    // Walk up and back: FSR2 ends unchanged.
    e.add(s_op(COMF, POSTINC2sym, 0, 0));
    e.add(ikr_MOVWF(d.sym, d.off));
    e.add(s_op(COMF, POSTDEC2sym, 0, 0));
    e.add(ikr_MOVWF(d1.sym, d1.off));
  } else {
    e.add(ikr_MOVLW(k));
    e.add(s_op(COMF, PLUSW2sym, 0, 0));
    e.add(ikr_MOVWF(d.sym, d.off));
    e.add(ikr_MOVLW(k + 1));
    e.add(s_op(COMF, PLUSW2sym, 0, 0));
    e.add(ikr_MOVWF(d1.sym, d1.off));
  }
  return e.list;
}

// The shared body of okropLiteral16 and okropGconst16: `load(byte)` puts
// the constant's byte into W; `load_only` says that byte 0 needs only the
// source byte in W.
template <typename Load>
static ocode *s_op_constant16(uint32_t cop, int32_t size, const okr_operand &dst, const okr_operand &src,
                              bool load_only, Load load, int32_t line, const char *file) {
  symbol_t *d = s_result_symbol(dst);
  symbol_t *s = src.location_symbol();
  KR_ASSERT(size == 1 || size == 2);
  KR_ASSERT(cop <= B_XOR);
  bool in_place = d && d == s && dst.off == src.off;
  int32_t result = in_place ? 1 : 0;
  emitter e{line, file};
  for (int32_t i = 0; i < size; i++) {
    if (i == 0 && load_only) {
      e.banksel(src);
      e.add(s_op(MOVF, s, src.off, 0));
    } else {
      e.add(load(i));
      e.banksel(src);
      e.add(s_op(okr_cop_wf(cop, i > 0), s, src.off + i, result));
    }
    if (d && !in_place) {
      e.banksel(dst, i);
      e.add(ikr_MOVWF(d, dst.off + i));
    }
  }
  return e.list;
}

ocode *okropLiteral16(uint32_t cop, int32_t size, const okr_operand &dst, int32_t k, const okr_operand &src,
                      int32_t line, const char *file) {
  bool load_only = cop == B_AND && (k & 0xFFFF) == 0xFF;
  auto load = [&](int32_t byte) { return objInst(ikr_MOVLW(k >> (8 * byte)), line, file); };
  return s_op_constant16(cop, size, dst, src, load_only, load, line, file);
}

ocode *okropGconst16(uint32_t cop, int32_t size, const okr_operand &dst, const okr_operand &c,
                     const okr_operand &src, int32_t line, const char *file) {
  int32_t kind = c.kind, c_offset = c.reloc_offset;
  gcnst_value value = c.value;
  bool load_only = cop == B_OR && kind == INT_CONST && (value.i & 0xFF) == 0;
  auto load = [&](int32_t byte) {
    return byte == 0 ? okrLoadLiteralW(kind, value, c_offset, line, file)
                     : okrLoadLiteralHighW(kind, value, c_offset, line, file);
  };
  return s_op_constant16(cop, size, dst, src, load_only, load, line, file);
}

ocode *okropF16(uint32_t cop, int32_t size, const okr_operand &dst, const okr_operand &x, const okr_operand &y,
                int32_t line, const char *file) {
  symbol_t *d = s_result_symbol(dst);
  KR_ASSERT(size == 1 || size == 2);
  KR_ASSERT(cop <= B_XOR);
  // Storing into FSR0 while a source walks through it would break the
  // walk: the low byte waits in the scratch byte until the end.
  bool park = (s_is_reg(x, POSTINC0sym) || s_is_reg(y, POSTINC0sym)) && (d == FSR0Lsym || d == FSR0Hsym);
  emitter e{line, file};
  for (int32_t i = 0; i < size; i++) {
    // A walking operand stays on its register: the walk reaches the next byte.
    int32_t a_byte = s_walk_byte(x, POSTINC0sym, i), b_byte = s_walk_byte(y, POSTINC0sym, i);
    e.add(okrLoadW(x.byte(a_byte - x.off), line, file));
    e.banksel(y);
    e.add(s_op(okr_cop_wf(cop, i > 0), y.location_symbol(), b_byte, 0));
    if (!d)
      continue;
    if (park) {
      e.add(i == 0 ? ikr_MOVWF(INDF1sym, 0) : ikr_MOVWF(FSR0Lsym, 1));
      continue;
    }
    int32_t d_byte = s_walk_byte(dst, POSTDEC1sym, i);
    e.banksel(dst, d_byte - dst.off);
    e.add(ikr_MOVWF(d, d_byte));
  }
  if (d && park)
    e.movff(okr_sfr(INDF1sym), okr_sfr(FSR0Lsym));
  return e.list;
}

ocode *okrMul16(const okr_operand &d, const okr_operand &x, const okr_operand &y, int32_t line,
                const char *file) {
  KR_ASSERT(d.is_file() && x.is_file() && y.is_file());
  const okr_operand w = okr_w(), prodl = okr_sfr(PRODLsym), prodh = okr_sfr(PRODHsym), d1 = d.byte(1);
  emitter e{line, file};
  // The bank of byte b, selected only when the destination is banked: the
  // caller selected the bank of x.
  auto banksel = [&](const okr_operand &b) {
    if (d.needs_banksel())
      e.add(okrBanksel(b, line, file));
  };
  auto mulwf = [&](const okr_operand &s) { e.add(ikr_MULWF(s.sym, s.off)); };
  auto add_prodl_to_d1 = [&](const okr_operand &target) {
    e.add(s_op(MOVF, prodl, 0));
    banksel(d1);
    e.add(s_op(ADDWF, target, 1));
  };
  bool into_prod = d.sym == PRODLsym;
  if (s_same_bytes(d, x) && s_same_bytes(d, y) && !into_prod) {
    // A square in place: either in-place order below overwrites a byte that
    // both operands still need. The two cross products are equal, so the
    // doubled one goes to the high byte first, whose operand byte the low
    // product then no longer needs.
    e.movff(x.byte(1), w);
    mulwf(x);
    e.add(s_op(MOVF, prodl, 0));
    e.add(s_op(ADDWF, prodl, 0));
    e.movff(w, d1);
    e.movff(x, w);
    mulwf(x);
    e.movff(prodl, d);
    e.add(s_op(MOVF, prodh, 0));
    banksel(d1);
    e.add(s_op(ADDWF, d1, 1));
    return e.list;
  }
  if (s_same_bytes(d, y)) {
    e.movff(y.byte(1), w);
    mulwf(x);
    e.movff(prodl, d1);
    e.movff(y, w);
    mulwf(x.byte(1));
    add_prodl_to_d1(d1);
    e.movff(y, w);
    banksel(x);
    mulwf(x);
    e.movff(prodl, d);
    e.add(s_op(MOVF, prodh, 0));
    banksel(d1);
    e.add(s_op(ADDWF, d1, 1));
    return e.list;
  }
  if (s_same_bytes(d, x) && !into_prod) {
    e.movff(y, w);
    mulwf(x.byte(1));
    e.movff(prodl, d1);
    e.movff(y.byte(1), w);
    mulwf(x);
    e.add(s_op(MOVF, prodl, 0));
    e.add(s_op(ADDWF, d1, 1));
    e.movff(y, w);
    mulwf(x);
    e.movff(prodl, d);
    e.add(s_op(MOVF, prodh, 0));
    e.add(s_op(ADDWF, d1, 1));
    return e.list;
  }
  // The partial high byte builds up in d1, or on the stack when the
  // destination is PROD itself, which every MULWF overwrites.
  const okr_operand high = into_prod ? okr_sfr(INDF1sym) : d1;
  e.movff(y, w);
  mulwf(x);
  if (into_prod) {
    e.movff(prodl, okr_sfr(POSTINC1sym));
    e.movff(prodh, okr_sfr(INDF1sym));
  } else {
    e.movff(prodl, d);
    e.movff(prodh, d1);
  }
  mulwf(x.byte(1));
  add_prodl_to_d1(high);
  e.movff(y.byte(1), w);
  banksel(x);
  mulwf(x);
  add_prodl_to_d1(high);
  if (into_prod) {
    e.movff(okr_sfr(POSTDEC1sym), prodh);
    e.movff(okr_sfr(INDF1sym), prodl);
  }
  return e.list;
}

// Reads source byte `i` of a two-operand compound assignment into W.
static void s_fetch_source(emitter &e, const okr_operand &s, int32_t i) {
  switch (s.place) {
  case okr_place::fsr0:
    e.add(s_op(MOVF, POSTINC0sym, 0, 0));
    break;
  case okr_place::tblptr:
    e.add(ikr_TBLRDPOSTINC());
    e.add(s_op(MOVF, TABLATsym, 0, 0));
    break;
  default:
    e.banksel(s);
    e.add(s_op(MOVF, s.location_symbol(), s.off + i, 0));
    break;
  }
}

// d op= s byte by byte with the low and high byte operations given.
static ocode *s_assign16(InstType op0, InstType op1, const okr_operand &dst, const okr_operand &src, int32_t line,
                         const char *file) {
  symbol_t *s = src.location_symbol();
  emitter e{line, file};
  switch (dst.place) {
  case okr_place::fsr0:
    e.banksel(src);
    e.add(s_op(MOVF, s, src.off, 0));
    e.add(s_op(op0, POSTINC0sym, 0, 1));
    e.add(s_op(MOVF, s, src.off + 1, 0));
    e.add(s_op(op1, POSTDEC0sym, 0, 1));
    break;
  case okr_place::tblptr:
    e.banksel(src);
    e.add(s_op(MOVF, s, src.off, 0));
    e.add(ikr_TBLRD());
    e.add(s_op(op0, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTINC());
    e.add(s_op(MOVF, s, src.off + 1, 0));
    e.add(ikr_TBLRD());
    e.add(s_op(op1, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTDEC());
    break;
  default:
    for (int32_t i = 0; i < 2; i++) {
      s_fetch_source(e, src, i);
      e.banksel(dst);
      e.add(s_op(i == 0 ? op0 : op1, dst.location_symbol(), dst.off + i, 1));
    }
    break;
  }
  return e.list;
}

ocode *okrcop16A(uint32_t cop, const okr_operand &dst, const okr_operand &src, int32_t line, const char *file) {
  return s_assign16(okr_cop_wf(cop, false), okr_cop_wf(cop, true), dst, src, line, file);
}

ocode *okrSUB16A(const okr_operand &dst, const okr_operand &src, int32_t line, const char *file) {
  return s_assign16(SUBWF, SUBWFB, dst, src, line, file);
}

namespace {
// One byte of a 16-bit destination as the constant forms address it: the
// walk through FSR0 or TBLPTR, or the plain byte after its bank selection.
struct byte_target {
  emitter &e;
  const okr_operand &d;
  int32_t i; // 0 or 1

  // Emits `make` applied to the byte's operand symbol and offset; `read`
  // says whether the old value is needed first (program memory).
  template <typename Make> void apply(Make make, bool read = true) {
    switch (d.place) {
    case okr_place::fsr0:
      e.add(make(i == 0 ? POSTINC0sym : POSTDEC0sym, 0));
      break;
    case okr_place::tblptr:
      if (read)
        e.add(ikr_TBLRD());
      e.add(make(TABLATsym, 0));
      e.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
      break;
    default:
      e.banksel(d);
      e.add(make(d.location_symbol(), d.off + i));
      break;
    }
  }
  // The pointer step alone, for a byte left as it is.
  void step() {
    switch (d.place) {
    case okr_place::fsr0:
      e.add(s_op(MOVF, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 1));
      break;
    case okr_place::tblptr:
      e.add(i == 0 ? ikr_TBLRDPOSTINC() : ikr_TBLRDPOSTDEC());
      break;
    default:
      break;
    }
  }
};
} // namespace

ocode *okrcop16A_Iconst(uint32_t cop, const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  KR_ASSERT(cop <= B_XOR);
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if ((cop != B_AND && value == 0) || (cop == B_AND && value == 0xFFFF))
    return nullptr;
  emitter e{line, file};
  bool added = false;
  for (int32_t i = 0; i < 2; i++) {
    int32_t b = static_cast<int32_t>((value >> (8 * i)) & 0xFF);
    byte_target t{e, dst, i};
    auto with = [&](InstType op, int32_t dest) {
      return [op, dest](symbol_t *s, int32_t o) { return s_op(op, s, o, dest); };
    };
    auto bit = [&](inst *(*make)(symbol_t *, int32_t, int32_t), int32_t n) {
      return [make, n](symbol_t *s, int32_t o) { return make(s, o, n); };
    };
    if (((cop == B_OR || cop == B_XOR) && b == 0) || (cop == B_AND && b == 0xFF) ||
        (cop == B_ADD && b == 0 && !added)) {
      t.step();
    } else if (cop == B_OR && b == 0xFF) {
      t.apply(ikr_SETF, false);
    } else if (cop == B_XOR && b == 0xFF) {
      t.apply(with(COMF, 1));
    } else if (cop == B_AND && b == 0) {
      t.apply(ikr_CLRF, false);
    } else if (cop == B_ADD && b == 1 && !added) {
      t.apply(with(INCF, 1));
      added = true;
    } else if (cop == B_OR && okr_single_bit(b) >= 0) {
      t.apply(bit(ikr_BSF, okr_single_bit(b)));
    } else if (cop == B_XOR && okr_single_bit(b) >= 0) {
      t.apply(bit(ikr_BTG, okr_single_bit(b)));
    } else if (cop == B_AND && okr_single_bit(~b & 0xFF) >= 0) {
      t.apply(bit(ikr_BCF, okr_single_bit(~b & 0xFF)));
    } else {
      e.add(ikr_MOVLW(b));
      t.apply(with(okr_cop_wf(cop, added), 1));
      if (cop == B_ADD)
        added = true;
    }
  }
  return e.list;
}

ocode *okrSUB16A_Iconst(const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if (value == 0)
    return nullptr;
  emitter e{line, file};
  bool borrow = false;
  for (int32_t i = 0; i < 2; i++) {
    int32_t b = static_cast<int32_t>((value >> (8 * i)) & 0xFF);
    byte_target t{e, dst, i};
    if (!borrow && b == 0) {
      t.step();
      continue;
    }
    if (!borrow && b == 1) {
      t.apply([](symbol_t *s, int32_t o) { return s_op(DECF, s, o, 1); });
    } else {
      e.add(ikr_MOVLW(b));
      InstType op = borrow ? SUBWFB : SUBWF;
      t.apply([op](symbol_t *s, int32_t o) { return s_op(op, s, o, 1); });
    }
    borrow = true;
  }
  return e.list;
}

// Multiplies a plain location by a constant that is neither 0 nor a power
// of two (nor minus one).
static void s_mul_plain(emitter &e, const okr_operand &x, uint32_t k) {
  symbol_t *d = x.location_symbol();
  int32_t o = x.off;
  const okr_operand prodl = okr_sfr(PRODLsym);
  int32_t k0 = static_cast<int32_t>(k & 0xFF), k1 = static_cast<int32_t>(k >> 8);
  e.banksel(x);
  if (k0 == 1 && k1 == 1) {
    e.add(s_op(MOVF, d, o, 0));
    e.add(s_op(ADDWF, d, o + 1, 1));
  } else if (k0 == 1) {
    e.add(ikr_MOVLW(k1));
    e.add(ikr_MULWF(d, o));
    e.add(s_op(MOVF, PRODLsym, 0, 0));
    e.add(s_op(ADDWF, d, o + 1, 1));
  } else if (k0 == 0) {
    e.add(ikr_MOVLW(k1));
    e.add(ikr_MULWF(d, o));
    e.movff(prodl, x.byte(1));
    e.add(ikr_CLRF(d, o));
  } else {
    e.add(ikr_MOVLW(k0));
    e.add(ikr_MULWF(d, o + 1));
    e.movff(prodl, x.byte(1));
    if (k >= 512) {
      e.add(ikr_MOVLW(k1));
      e.add(ikr_MULWF(d, o));
      e.add(s_op(MOVF, PRODLsym, 0, 0));
      e.add(s_op(ADDWF, d, o + 1, 1));
    } else if (k1 == 1) {
      e.add(s_op(MOVF, d, o, 0));
      e.add(s_op(ADDWF, d, o + 1, 1));
    }
    e.add(ikr_MOVLW(k0));
    e.add(ikr_MULWF(d, o));
    e.movff(prodl, x);
    e.add(s_op(MOVF, PRODHsym, 0, 0));
    e.add(s_op(ADDWF, d, o + 1, 1));
  }
}

// How a walk through FSR0 or FSR1 reaches the byte it points to.
enum class fsr_step : uint8_t { indf, postinc, postdec, preinc };

// The register of FSR `f` (0 or 1) that reaches its byte with `step`.
static okr_operand s_fsr_byte(int32_t f, fsr_step step) {
  static symbol_t **const regs[2][4] = {{&INDF0sym, &POSTINC0sym, &POSTDEC0sym, &PREINC0sym},
                                        {&INDF1sym, &POSTINC1sym, &POSTDEC1sym, &PREINC1sym}};
  KR_ASSERT(f == 0 || f == 1);
  return okr_sfr(*regs[f][static_cast<int>(step)]);
}

// The same through a pointer register (FSR0 for a destination reached
// through it, FSR1 for the scratch bytes on the stack), which ends where
// it began.
static void s_mul_walk(emitter &e, int32_t f, uint32_t k) {
  const okr_operand indf = s_fsr_byte(f, fsr_step::indf), postinc = s_fsr_byte(f, fsr_step::postinc),
                    postdec = s_fsr_byte(f, fsr_step::postdec), preinc = s_fsr_byte(f, fsr_step::preinc);
  const okr_operand prodl = okr_sfr(PRODLsym);
  int32_t k0 = static_cast<int32_t>(k & 0xFF), k1 = static_cast<int32_t>(k >> 8);
  if (k0 == 1 && k1 == 1) {
    e.add(s_op(MOVF, postinc.sym, 0, 0));
    e.add(s_op(ADDWF, postdec.sym, 0, 1));
  } else if (k0 == 1) {
    e.add(ikr_MOVLW(k1));
    e.add(ikr_MULWF(postinc.sym, 0));
    e.add(s_op(MOVF, PRODLsym, 0, 0));
    e.add(s_op(ADDWF, postdec.sym, 0, 1));
  } else if (k0 == 0) {
    e.add(ikr_MOVLW(k1));
    e.add(ikr_MULWF(postinc.sym, 0));
    e.movff(prodl, postdec);
    e.add(ikr_CLRF(indf.sym, 0));
  } else {
    e.add(ikr_MOVLW(k0));
    e.add(ikr_MULWF(preinc.sym, 0));
    e.movff(prodl, postdec);
    if (k >= 512) {
      e.add(ikr_MOVLW(k1));
      e.add(ikr_MULWF(postinc.sym, 0));
      e.add(s_op(MOVF, PRODLsym, 0, 0));
      e.add(s_op(ADDWF, postdec.sym, 0, 1));
    } else if (k1 == 1) {
      e.add(s_op(MOVF, postinc.sym, 0, 0));
      e.add(s_op(ADDWF, postdec.sym, 0, 1));
    }
    e.add(ikr_MOVLW(k0));
    e.add(ikr_MULWF(indf.sym, 0));
    e.movff(prodl, postinc);
    e.add(s_op(MOVF, PRODHsym, 0, 0));
    e.add(s_op(ADDWF, postdec.sym, 0, 1));
  }
}

// Copies a 16-bit value (PROD or the program-memory value at TBLPTR) into
// the two free stack bytes at FSR1, or back; FSR1 and TBLPTR end where
// they began.
static void s_stack_copy(emitter &e, const okr_operand &d, bool to_stack) {
  bool rom = d.place == okr_place::tblptr;
  for (int32_t i = 0; i < 2; i++) {
    const okr_operand stack = okr_sfr(i == 0 ? POSTINC1sym : POSTDEC1sym);
    const okr_operand byte = rom ? okr_sfr(TABLATsym) : d.byte(i);
    if (to_stack) {
      if (rom)
        e.add(i == 0 ? ikr_TBLRDPOSTINC() : ikr_TBLRDPOSTDEC());
      e.movff(byte, stack);
    } else {
      e.movff(stack, byte);
      if (rom)
        e.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
    }
  }
}

ocode *okrMUL16A_Iconst(const okr_operand &dst, int32_t k, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if (value == 0)
    return okrMOV16_Gconst(dst, okr_literal(0), line, file);
  int n = log2(value);
  if (n >= 0)
    return okrSHL16A_Iconst(dst, n, line, file);
  n = log2((0x10000 - value) & 0xFFFF);
  if (n >= 0) {
    ocode *list = okrNegate16(dst, line, file);
    return objAppend(list, okrSHL16A_Iconst(dst, n, line, file));
  }
  emitter e{line, file};
  int32_t k0 = static_cast<int32_t>(value & 0xFF), k1 = static_cast<int32_t>(value >> 8);
  // MULWF overwrites PROD, and program memory is only read and written a
  // byte at a time: such values are worked on in the build's scratch, the
  // library's __AARGB1 or the two free stack bytes at FSR1 (not in
  // FSR0L:FSR0H, whose high byte keeps only four bits).
  bool into_prod = dst.is_file() && dst.sym == PRODLsym;
  bool via_scratch = (into_prod && value != 0x0101) || (dst.place == okr_place::tblptr && k0 != 0 && k0 != 1);
  symbol_t *scratch = okr_mul16_scratch();
  if (via_scratch && scratch) {
    okr_operand bytes = okr_file(scratch, 0, false);
    okr_operand d = dst.is_file() ? okr_file(dst.sym, dst.off, false) : dst;
    e.add(okrMOV16(bytes, d, line, file));
    s_mul_plain(e, bytes, value);
    e.add(okrMOV16(d, bytes, line, file));
  } else if (via_scratch) {
    s_stack_copy(e, dst, true);
    s_mul_walk(e, 1, value);
    s_stack_copy(e, dst, false);
  } else if (dst.place == okr_place::fsr0) {
    s_mul_walk(e, 0, value);
  } else if (dst.place == okr_place::tblptr) {
    e.add(ikr_TBLRDPOSTINC());
    if (k0 == 1 && k1 == 1) {
      e.add(s_op(MOVF, TABLATsym, 0, 0));
      e.add(ikr_TBLRD());
      e.add(s_op(ADDWF, TABLATsym, 0, 1));
      e.add(ikr_TBLWTPOSTDEC());
    } else if (k0 == 1) {
      e.add(ikr_MOVLW(k1));
      e.add(ikr_MULWF(TABLATsym, 0));
      e.add(s_op(MOVF, PRODLsym, 0, 0));
      e.add(ikr_TBLRD());
      e.add(s_op(ADDWF, TABLATsym, 0, 1));
      e.add(ikr_TBLWTPOSTDEC());
    } else {
      e.add(ikr_MOVLW(k1));
      e.add(ikr_MULWF(TABLATsym, 0));
      e.movff(okr_sfr(PRODLsym), okr_sfr(TABLATsym));
      e.add(ikr_TBLWTPOSTDEC());
      e.add(ikr_CLRF(TABLATsym, 0));
      e.add(ikr_TBLWT());
    }
  } else {
    s_mul_plain(e, dst, value);
  }
  return e.list;
}

// Loads the count of a variable shift into W unless it is there already.
static void s_load_count(emitter &e, const okr_operand &c) {
  if (c.place != okr_place::w)
    e.add(okrLoadW(c, e.line, e.file));
}

// The left-shift loop by the count in W (not zero).
static void s_shl_loop(emitter &e, const okr_operand &d) {
  e.add(ikr_BCF(STATUSsym, 0, 0));
  switch (d.place) {
  case okr_place::fsr0:
    e.add(s_op(RLCF, POSTINC0sym, 0, 1));
    e.add(s_op(RLCF, POSTDEC0sym, 0, 1));
    e.add(s_op(DECF, WREGsym, 0, 1));
    e.bnz(-4);
    break;
  case okr_place::tblptr:
    e.add(ikr_TBLRD());
    e.add(s_op(RLCF, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTINC());
    e.add(ikr_TBLRD());
    e.add(s_op(RLCF, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTDEC());
    e.add(s_op(DECF, WREGsym, 0, 1));
    e.bnz(-8);
    break;
  default:
    e.add(s_op(RLCF, d.location_symbol(), d.off, 1));
    e.add(s_op(RLCF, d.location_symbol(), d.off + 1, 1));
    e.add(s_op(DECF, WREGsym, 0, 1));
    e.bnz(-4);
    break;
  }
}

ocode *okrSHL16A(const okr_operand &dst, const okr_operand &count, int32_t count_nonzero, int32_t line,
                 const char *file) {
  emitter e{line, file};
  s_load_count(e, count);
  if (!count_nonzero) {
    e.add(s_op(MOVF, WREGsym, 0, 0));
    e.bz(dst.place == okr_place::tblptr ? 10 : dst.needs_banksel() ? 7 : 6);
  }
  e.banksel(dst);
  s_shl_loop(e, dst);
  return e.list;
}

// Clears both bytes of a 16-bit location.
static void s_clear16(emitter &e, const okr_operand &d) {
  switch (d.place) {
  case okr_place::fsr0:
    e.add(ikr_CLRF(POSTINC0sym, 0));
    e.add(ikr_CLRF(POSTDEC0sym, 0));
    break;
  case okr_place::tblptr:
    // Both bytes written as zero; TBLPTR ends where it began.
    e.add(ikr_CLRF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    e.add(ikr_TBLWTPOSTDEC());
    break;
  default:
    e.banksel(d);
    e.add(ikr_CLRF(d.location_symbol(), d.off));
    e.add(ikr_CLRF(d.location_symbol(), d.off + 1));
    break;
  }
}

ocode *okrSHL16A_Iconst(const okr_operand &dst, int32_t n, int32_t line, const char *file) {
  uint32_t count = static_cast<uint32_t>(n) & 0xFFFF;
  emitter e{line, file};
  if (count == 0)
    return nullptr;
  if (count >= 16) {
    s_clear16(e, dst);
  } else if (count == 8) {
    switch (dst.place) {
    case okr_place::fsr0:
      e.add(s_op(MOVF, POSTINC0sym, 0, 0));
      e.add(ikr_MOVWF(POSTDEC0sym, 0));
      e.add(ikr_CLRF(INDF0sym, 0));
      break;
    case okr_place::tblptr:
      e.add(ikr_TBLRDPOSTINC());
      e.add(ikr_TBLWTPOSTDEC());
      e.add(ikr_CLRF(TABLATsym, 0));
      e.add(ikr_TBLWT());
      break;
    default:
      e.movff(dst, dst.byte(1));
      e.banksel(dst);
      e.add(ikr_CLRF(dst.location_symbol(), dst.off));
      break;
    }
  } else {
    e.add(ikr_MOVLW(static_cast<int32_t>(count)));
    e.banksel(dst);
    s_shl_loop(e, dst);
  }
  return e.list;
}

ocode *okrSHR16A(int32_t is_signed, const okr_operand &dst, const okr_operand &count, int32_t line,
                 const char *file) {
  symbol_t *d = dst.location_symbol();
  emitter e{line, file};
  s_load_count(e, count);
  e.add(ikr_ANDLW(15));
  // A signed shift counts in the scratch byte: the sign copy needs W.
  symbol_t *counter = is_signed ? INDF1sym : WREGsym;
  switch (dst.place) {
  case okr_place::fsr0:
    e.bz(7);
    if (is_signed) {
      e.add(ikr_MOVWF(INDF1sym, 0));
      e.add(s_op(RLCF, PREINC0sym, 0, 0));
    } else {
      e.add(s_op(MOVF, PREINC0sym, 0, 1));
      e.add(ikr_BCF(STATUSsym, 0, 0));
    }
    e.add(s_op(RRCF, POSTDEC0sym, 0, 1));
    e.add(s_op(RRCF, INDF0sym, 0, 1));
    e.add(s_op(DECF, counter, 0, 1));
    e.bnz(is_signed ? -4 : -5);
    break;
  case okr_place::tblptr:
    e.bz(is_signed ? 11 : 10);
    if (is_signed) {
      e.add(ikr_MOVWF(INDF1sym, 0));
      e.add(ikr_TBLRDPREINC());
      e.add(s_op(RLCF, TABLATsym, 0, 0));
    } else {
      e.add(ikr_BCF(STATUSsym, 0, 0));
      e.add(ikr_TBLRDPREINC());
    }
    e.add(s_op(RRCF, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTDEC());
    e.add(ikr_TBLRD());
    e.add(s_op(RRCF, TABLATsym, 0, 1));
    e.add(ikr_TBLWT());
    e.add(s_op(DECF, counter, 0, 1));
    e.bnz(-8);
    break;
  default:
    e.banksel(dst);
    e.bz(is_signed ? 7 : 6);
    if (is_signed) {
      e.add(ikr_MOVWF(INDF1sym, 0));
      e.add(s_op(RLCF, d, dst.off + 1, 0));
    } else {
      e.add(ikr_BCF(STATUSsym, 0, 0));
    }
    e.add(s_op(RRCF, d, dst.off + 1, 1));
    e.add(s_op(RRCF, d, dst.off, 1));
    e.add(s_op(DECF, counter, 0, 1));
    e.bnz(-4);
    break;
  }
  return e.list;
}

ocode *okrSHR16A_Iconst(int32_t is_signed, const okr_operand &dst, int32_t n, int32_t line, const char *file) {
  uint32_t count = static_cast<uint32_t>(n) & 0xFFFF;
  if (count >= 16) {
    emitter e{line, file};
    s_clear16(e, dst);
    return e.list;
  }
  ocode *list = objInst(ikr_MOVLW(static_cast<int32_t>(count)), line, file);
  return objAppend(list, okrSHR16A(is_signed, dst, okr_w(), line, file));
}

ocode *okrMOV16(const okr_operand &dst, const okr_operand &src, int32_t line, const char *file) {
  if (s_same_bytes(dst, src))
    return nullptr;
  const okr_operand postinc0 = okr_sfr(POSTINC0sym), postdec0 = okr_sfr(POSTDEC0sym), tablat = okr_sfr(TABLATsym);
  emitter e{line, file};
  if (dst.place == okr_place::fsr0) {
    e.movff(src, postinc0);
    e.movff(src.byte(1), postdec0);
  } else if (dst.place == okr_place::tblptr) {
    e.movff(src, tablat);
    e.add(ikr_TBLWTPOSTINC());
    e.movff(src.byte(1), tablat);
    e.add(ikr_TBLWTPOSTDEC());
  } else if (src.place == okr_place::fsr0) {
    e.movff(postinc0, dst);
    e.movff(postdec0, dst.byte(1));
  } else if (src.place == okr_place::tblptr) {
    e.add(ikr_TBLRDPOSTINC());
    e.movff(tablat, dst);
    e.add(ikr_TBLRDPOSTDEC());
    e.movff(tablat, dst.byte(1));
  } else {
    e.add(okrMovFFX(2, src, dst, line, file));
  }
  return e.list;
}

ocode *okrMOV16_Gconst(const okr_operand &dst, const okr_operand &c, int32_t line, const char *file) {
  int32_t kind = c.kind, c_offset = c.reloc_offset;
  gcnst_value value = c.value;
  emitter e{line, file};
  e.banksel(dst);
  for (int32_t i = 0; i < 2; i++) {
    switch (dst.place) {
    case okr_place::fsr0:
      e.add(okrStoreLiteralF(okr_file(i == 0 ? POSTINC0sym : POSTDEC0sym, 0, false),
                             okr_constant(kind, value, c_offset).byte(i), line, file));
      break;
    case okr_place::tblptr:
      e.add(okrStoreLiteralF(okr_file(TABLATsym, 0, false), okr_constant(kind, value, c_offset).byte(i), line,
                             file));
      e.add(i == 0 ? ikr_TBLWTPOSTINC() : ikr_TBLWTPOSTDEC());
      break;
    default:
      // W has no bytes above its first to store into.
      e.add(okrStoreLiteralF(dst.place == okr_place::w ? dst : dst.byte(i),
                             okr_constant(kind, value, c_offset).byte(i), line, file));
      break;
    }
  }
  return e.list;
}

ocode *okrNegate16(const okr_operand &dst, int32_t line, const char *file) {
  symbol_t *d = dst.location_symbol();
  int32_t d_offset = dst.off;
  emitter e{line, file};
  switch (dst.place) {
  case okr_place::fsr0:
    e.add(ikr_NEGF(POSTINC0sym, 0));
    e.add(s_op(COMF, INDF0sym, 0, 1));
    e.add(ikr_MOVLW(0));
    e.add(s_op(ADDWFC, POSTDEC0sym, 0, 1));
    break;
  case okr_place::tblptr:
    e.add(ikr_TBLRD());
    e.add(ikr_NEGF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    e.add(ikr_TBLRD());
    e.add(s_op(COMF, TABLATsym, 0, 1));
    e.add(ikr_MOVLW(0));
    e.add(s_op(ADDWFC, TABLATsym, 0, 1));
    e.add(ikr_TBLWTPOSTDEC());
    break;
  default:
    e.banksel(dst);
    e.add(ikr_NEGF(d, d_offset));
    e.add(s_op(COMF, d, d_offset + 1, 1));
    e.add(ikr_MOVLW(0));
    e.add(s_op(ADDWFC, d, d_offset + 1, 1));
    break;
  }
  return e.list;
}

ocode *okrEqual16_Gconst(const okr_operand &src, const okr_operand &c, int32_t line, const char *file) {
  int32_t kind = c.kind, c_offset = c.reloc_offset;
  gcnst_value value = c.value;
  symbol_t *done = sym_temp_label(line, file);
  emitter e{line, file};
  for (int32_t i = 0; i < 2; i++) {
    symbol_t *byte = src.location_symbol();
    int32_t offset = src.off + i;
    if (src.place == okr_place::fsr0) {
      byte = POSTINC0sym;
      offset = 0;
    } else if (src.place == okr_place::tblptr) {
      e.add(ikr_TBLRDPOSTINC());
      byte = TABLATsym;
      offset = 0;
    } else if (i == 0) {
      e.banksel(src);
    }
    bool zero_byte = kind == INT_CONST && ((static_cast<uint32_t>(value.i) >> (8 * i)) & 0xFF) == 0;
    if (zero_byte) {
      e.add(s_op(MOVF, byte, offset, 0));
    } else {
      e.add(okrStoreLiteralF(okr_w(), okr_constant(kind, value, c_offset).byte(i), line, file));
      e.add(s_op(XORWF, byte, offset, 0));
    }
    if (i == 0)
      e.add(objBNZSymbol(done, line, file));
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

// Adds k to the pointer pair low:high; `step_one` is the one-instruction
// form of k = 1 (FSR0 only).
static ocode *s_bump(symbol_t *low, symbol_t *high, int32_t k, bool step_one, int32_t line, const char *file) {
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFF;
  if (value == 0)
    return nullptr;
  emitter e{line, file};
  if (value == 1 && step_one) {
    e.add(s_op(MOVF, POSTINC0sym, 0, 1));
    return e.list;
  }
  int32_t k0 = static_cast<int32_t>(value & 0xFF), k1 = static_cast<int32_t>(value >> 8);
  if (k0 != 0) {
    if (k0 == 1) {
      e.add(s_op(INCF, low, 0, 1));
    } else {
      e.add(ikr_MOVLW(k0));
      e.add(s_op(ADDWF, low, 0, 1));
    }
    e.add(ikr_MOVLW(k1));
    e.add(s_op(ADDWFC, high, 0, 1));
  } else if (k1 == 1) {
    e.add(s_op(INCF, high, 0, 1));
  } else {
    e.add(ikr_MOVLW(k1));
    e.add(s_op(ADDWF, high, 0, 1));
  }
  return e.list;
}

ocode *okrBumpRamPointer(int32_t k, int32_t line, const char *file) {
  return s_bump(FSR0Lsym, FSR0Hsym, k, true, line, file);
}

ocode *okrBumpVolatileRamPointer(int32_t k, int32_t line, const char *file) {
  if ((static_cast<uint32_t>(k) & 0xFFFF) != 1)
    return okrBumpRamPointer(k, line, file);
  symbol_t *done = sym_temp_label(line, file);
  emitter e{line, file};
  e.add(s_op(INCF, FSR0Lsym, 0, 1));
  e.add(objBNCSymbol(done, line, file));
  e.add(s_op(INCF, FSR0Hsym, 0, 1));
  e.add(objLabel(done, line, file));
  return e.list;
}

ocode *okrBumpNearRomPointer(int32_t k, int32_t line, const char *file) {
  return s_bump(TBLPTRLsym, TBLPTRHsym, k, false, line, file);
}
