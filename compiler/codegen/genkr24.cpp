// 24- and 32-bit emit helpers: compares, equality tests, subtraction and the
// sub-operators into a destination, compound assignments, constant stores,
// copies, negation, the 32-bit complement and the advance of TBLPTR.
#include "codegen/genkr24.h"

#include "codegen/frame_access.h"
#include "codegen/genkr24_internal.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_internal.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

using genkr24::emitter;

using genkr24::byte_of;
using genkr24::byte_op;
using genkr24::is_plain;
using genkr24::named;
using genkr24::prepare;

// For a program-memory operand this loads TABLAT and moves TBLPTR on, so it must run exactly once
// before the byte_op that reads that byte. Other operands need no step here: an FSR0 operand moves
// on by itself when POSTINC0 is accessed.
void genkr24::prepare(emitter &e, const okr_operand &x) {
  if (x.place == okr_place::tblptr)
    e.add(ikr_TBLRDPOSTINC());
}

// The index i counts only for frame and plain operands. The pointer walks ignore it and take
// whatever byte is next, so callers must go from byte 0 upwards without skipping or repeating one.
// With d 0 the result goes to W, with d 1 back to the operand.
void genkr24::byte_op(emitter &e, const okr_operand &x, InstType type, int32_t i, int32_t d) {
  switch (x.place) {
  case okr_place::fsr0:
    e.op(type, okr_sfr(POSTINC0sym), 0, d);
    break;
  case okr_place::tblptr:
    e.op(type, okr_sfr(TABLATsym), 0, d);
    break;
  case okr_place::frame:
    if (!genkr_stack_indexed)
      _assert("operand of an unexpected kind", __FILE__, __LINE__);
    e.op_idx(type, x.off + i, d);
    break;
  default:
    e.op(type, x, i, d);
    break;
  }
}

// ------------------------------------------------------------------ compares

okr_operand genkr24::top_byte(emitter &e, const okr_operand &x, int32_t n, bool rotate) {
  // Leaves the top byte of x in W with N showing its sign or, with rotate, shifts that sign into
  // the carry. It returns an operand through which xor_top can reach the byte again.
  switch (x.place) {
  case okr_place::fsr0:
    // PLUSW0 addresses FSR0 + W, so the top byte is read without moving FSR0, and the byte loop
    // that follows still starts at byte 0.
    e.movlw(n - 1);
    if (rotate) {
      // The caller loads a literal into W next, which would change the address PLUSW0 stands for.
      // The copy in PRODL stays reachable for the later XORWF.
      e.movff(okr_sfr(PLUSW0sym), okr_sfr(PRODLsym));
      e.op(RLCF, okr_sfr(PRODLsym), 0, 0);
      return okr_file(PRODLsym, 0, false);
    }
    e.op(MOVF, okr_sfr(PLUSW0sym), 0, 0);
    return okr_file(PLUSW0sym, 0, false);
  case okr_place::tblptr:
    _assert("signed compare of a program-memory operand", __FILE__, __LINE__);
  case okr_place::frame:
    if (!genkr_stack_indexed)
      _assert("operand of an unexpected kind", __FILE__, __LINE__);
    e.op_idx(rotate ? RLCF : MOVF, x.off + n - 1, 0);
    return okr_frame(x.off + n - 1);
  default:
    e.banksel(x);
    // RLCF moves bit 7 into the carry. The rotated value it leaves in W is of no use and is
    // overwritten by the caller's literal.
    e.op(rotate ? RLCF : MOVF, x, n - 1, 0);
    return genkr24::advanced(x, n - 1);
  }
}

// W holds the other value's top byte. After the XOR, N is set exactly when the two sign bits
// differ, and the carry is untouched.
void genkr24::xor_top(emitter &e, const okr_operand &top) {
  if (top.place == okr_place::frame)
    e.op_idx(XORWF, top.off, 0);
  else
    e.op(XORWF, top, 0, 0);
}

// Emits a - k for its carry alone: at the label the carry is set when a >= k. The differences land
// in W and are dropped, so a keeps its value.
ocode *okrCompareLong_Iconst1(int32_t is_signed, const okr_operand &a, int32_t k, int32_t line,
                              const char *file) {
  emitter e{line, file};
  uint32_t value = static_cast<uint32_t>(k);
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    // Operands of different signs are decided by the sign alone: the carry
    // says a >= k exactly when k is negative.
    if (k < 0)
      e.bsf_carry();
    else
      e.bcf_carry();
    genkr24::top_byte(e, a, 4, false);
    // Neither MOVF nor XORLW alters the carry, so the preset answer survives to the branch. With a
    // = -1 and k = 5 the carry is cleared, 0xFF ^ 0x00 is negative, and the jump leaves carry 0: a
    // < k. With equal signs the unsigned subtraction below gives the right order.
    e.add(ikr_XORLW(byte_of(value, 3)));
    e.add(objBNSymbol(done, line, file));
  }
  for (int32_t i = 0; i < 4; i++) {
    prepare(e, a);
    // In the signed case top_byte has already selected the bank of a. One selection serves the
    // four bytes.
    if (i == 0 && !is_signed && is_plain(a))
      e.banksel(a);
    // MOVLW changes no flags, so the borrow of the byte before reaches SUBWFB through the carry.
    e.movlw(byte_of(value, i));
    byte_op(e, a, i == 0 ? SUBWF : SUBWFB, i, 0);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

// The mirror of okrCompareLong_Iconst1: it emits k - a, so at the label the carry is set when k >=
// a. SUBFWB subtracts the operand from W, which lets the constant be the left side.
ocode *okrCompareLong_Iconst2(int32_t is_signed, const okr_operand &a, int32_t k, int32_t line,
                              const char *file) {
  emitter e{line, file};
  uint32_t value = static_cast<uint32_t>(k);
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    // The sign of a into the carry: with different signs k >= a exactly when
    // a is negative.
    okr_operand top = genkr24::top_byte(e, a, 4, true);
    // The carry now holds the sign of a and must last until the branch; MOVLW and XORWF leave it
    // alone. With a = -1 and k = 5 the carry is 1, the signs differ, and the jump reports k >= a.
    e.movlw(byte_of(value, 3));
    genkr24::xor_top(e, top);
    e.add(objBNSymbol(done, line, file));
  }
  // SUBFWB takes a borrow even on the first byte, so the carry must be set to mean "no borrow". It
  // has to come after the branch, because until then the carry is the answer for different signs.
  e.bsf_carry();
  for (int32_t i = 0; i < 4; i++) {
    prepare(e, a);
    if (i == 0 && !is_signed && is_plain(a))
      e.banksel(a);
    e.movlw(byte_of(value, i));
    byte_op(e, a, SUBFWB, i, 0);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

// Z is the result. The first byte that differs jumps to the label with Z clear; if none does, the
// last byte's test falls through to the label with its own Z.
ocode *okrEqual_Gconst(int32_t n, const okr_operand &x, const okr_operand &c, int32_t line, const char *file) {
  emitter e{line, file};
  int32_t kind = c.kind;
  gcnst_value value = c.value;
  symbol_t *done = sym_temp_label(line, file);
  for (int32_t i = 0; i < n; i++) {
    // An address has three bytes: its fourth is 0.
    bool zero_byte = (kind == INT_CONST && byte_of(static_cast<uint32_t>(value.i), i) == 0) ||
                     (kind == RELOC_CONST && i >= 3);
    if (!zero_byte)
      e.add(okrStoreLiteralF(okr_w(), okr_constant(kind, value, c.reloc_offset).byte(i), line, file));
    // The bank and the table read right before the access of x's byte.
    prepare(e, x);
    if (i == 0 && is_plain(x))
      e.banksel(x);
    // A zero constant byte needs no literal, as MOVF sets Z from the byte itself. For 0x1200 over
    // four bytes, only byte 1 is XORed, with 0x12; bytes 0, 2 and 3 are just loaded.
    byte_op(e, x, zero_byte ? MOVF : XORWF, i, 0);
    if (i < n - 1)
      e.add(objBNZSymbol(done, line, file));
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

// ----------------------------------------------- operations into a destination

// Reads byte i of a source into the instruction `type` (W as destination):
// through the walks, or as a plain byte after the selection of its bank.
static void s_source_op(emitter &e, const okr_operand &x, InstType type, int32_t i) {
  // Unlike in the compares, the bank is selected again for a plain operand on each call, since the
  // store of the previous byte may have selected the destination's bank.
  prepare(e, x);
  if (is_plain(x))
    e.banksel(x, i);
  byte_op(e, x, type, i, 0);
}

// Stores W as byte i of the destination. TBLPTR as a 24-bit result waits in
// PRODL and PRODH until its last byte, so that a source still read through
// TBLPTR is not disturbed.
static void s_store(emitter &e, int32_t n, const okr_operand &d, int32_t i) {
  if (d.is_file() && d.sym == TBLPTRLsym) {
    KR_ASSERT(n == 3);
    // PRODL and PRODH are taken as scratch here, so they must hold nothing still needed. MOVWF and
    // MOVFF change no flags, which keeps a carry chain intact from byte to byte.
    if (i < 2) {
      e.add(ikr_MOVWF(i == 0 ? PRODLsym : PRODHsym, 0));
    } else {
      e.add(ikr_MOVWF(TBLPTRUsym, 0));
      e.movff(okr_sfr(PRODHsym), okr_sfr(TBLPTRHsym));
      e.movff(okr_sfr(PRODLsym), okr_sfr(TBLPTRLsym));
    }
    return;
  }
  switch (d.place) {
  case okr_place::fsr0:
    e.add(ikr_MOVWF(POSTINC0sym, 0));
    break;
  case okr_place::tblptr:
    e.add(ikr_MOVWF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    break;
  default:
    e.banksel(d, i);
    e.add(ikr_MOVWF(d.location_symbol(), d.off + i));
    break;
  }
}

// Computes a - b with b in W, since SUBWF subtracts W from the operand. The MOVF of the next byte
// leaves the carry alone, so the borrow gets through: 0x0100 - 0x0001 gives 0x00 - 0x01 = 0xFF
// with a borrow, then 0x01 - 0x00 - 1 = 0x00, that is 0x00FF.
ocode *okrSUBLong(int32_t n, const okr_operand &dst, const okr_operand &a, const okr_operand &b, int32_t line,
                  const char *file) {
  emitter e{line, file};
  for (int32_t i = 0; i < n; i++) {
    s_source_op(e, b, MOVF, i);
    s_source_op(e, a, i == 0 ? SUBWF : SUBWFB, i);
    s_store(e, n, dst, i);
  }
  return e.list;
}

ocode *okrcopLong(uint32_t cop, int32_t n, const okr_operand &dst, const okr_operand &a, const okr_operand &b,
                  int32_t line, const char *file) {
  emitter e{line, file};
  for (int32_t i = 0; i < n; i++) {
    s_source_op(e, a, MOVF, i);
    // From byte 1 on, okr_cop_wf is asked for the form that follows an earlier byte, so that an
    // addition can take in the carry. Subtraction, where operand order matters, has its own helper
    // above.
    s_source_op(e, b, okr_cop_wf(cop, i > 0), i);
    s_store(e, n, dst, i);
  }
  return e.list;
}

// ------------------------------------------------------- compound assignments

namespace {

// The destination of a compound assignment with its result copy.
struct assign_target {
  emitter &e;
  okr_operand d;
  okr_operand r;

  // Whether the result is copied: r is not a frame slot and not d's own
  // bytes (whatever bank either names).
  bool copy() const {
    // If r names d's own bytes, the operation in place has already produced the result and a copy
    // would be wasted.
    return r.place != okr_place::frame && !(r.location_symbol() == d.location_symbol() && r.off == d.off);
  }

  // The byte-oriented instruction made by `make` on byte i, the walk's step
  // and the copy of the new byte.
  template <typename Make> void apply(int32_t i, Make make) {
    switch (d.place) {
    case okr_place::fsr0:
      if (copy()) {
        // With a copy the byte is touched twice, so the operation goes through INDF0, which does
        // not move FSR0, and the MOVFF makes the single step. Using POSTINC0 in both would skip a
        // byte.
        e.add(make(INDF0sym, 0));
        e.movff(okr_sfr(POSTINC0sym), named(r, i));
      } else {
        e.add(make(POSTINC0sym, 0));
      }
      break;
    case okr_place::tblptr:
      // The read must not step, because the changed byte is written back to the same address; the
      // write then moves on. TABLAT still holds the new byte for the copy.
      e.add(ikr_TBLRD());
      e.add(make(TABLATsym, 0));
      e.add(ikr_TBLWTPOSTINC());
      if (copy())
        e.movff(okr_sfr(TABLATsym), named(r, i));
      break;
    default:
      e.banksel(d);
      e.add(make(d.location_symbol(), d.off + i));
      if (copy())
        e.movff(named(d, i), named(r, i));
      break;
    }
  }
  // A byte that keeps its value: the walk's step, and the copy.
  void keep(int32_t i) {
    // A byte kept in a walk still has to be stepped over, or the next operation would hit the
    // wrong byte. A plain d with no copy needs no code.
    switch (d.place) {
    case okr_place::fsr0:
      if (copy())
        e.movff(okr_sfr(POSTINC0sym), named(r, i));
      else
        e.op(MOVF, okr_sfr(POSTINC0sym), 0, 1);
      break;
    case okr_place::tblptr:
      e.add(ikr_TBLRDPOSTINC());
      if (copy())
        e.movff(okr_sfr(TABLATsym), named(r, i));
      break;
    default:
      if (copy())
        e.movff(named(d, i), named(r, i));
      break;
    }
  }
  // A byte set to 0 or 0xFF by `make` (CLRF or SETF), the copy first.
  void set(int32_t i, inst *(*make)(symbol_t *, int32_t)) {
    // r is written directly with the same CLRF or SETF instead of being copied from d. This path
    // needs r's bank selected, whereas the MOVFF copies reach it without one.
    if (copy()) {
      e.banksel(r);
      e.add(make(r.location_symbol(), r.off + i));
    }
    switch (d.place) {
    case okr_place::fsr0:
      e.add(make(POSTINC0sym, 0));
      break;
    case okr_place::tblptr:
      e.add(make(TABLATsym, 0));
      e.add(ikr_TBLWTPOSTINC());
      break;
    default:
      e.banksel(d);
      e.add(make(d.location_symbol(), d.off + i));
      break;
    }
  }
  // Drops the pointer steps that end the list.
  ocode *finish() {
    // With OR 0x01 on four bytes only byte 0 changes, and the steps for bytes 1 to 3 end the list
    // with nothing after them to use them. Code that follows must therefore not count on the
    // pointer standing n bytes further on.
    if (d.place == okr_place::fsr0)
      return okrRemoveTrailingPOSTINCs(e.list, nullptr);
    if (d.place == okr_place::tblptr)
      return okrRemoveTrailingTBLRDPOSTINCs(e.list, nullptr);
    return e.list;
  }
};

// A byte operation with destination F.
auto s_with(InstType type) {
  return [type](symbol_t *s, int32_t o) { return ikr_opWF(type, s, o, 1); };
}

// A bit operation on bit b.
auto s_bit(inst *(*make)(symbol_t *, int32_t, int32_t), int32_t b) {
  return [make, b](symbol_t *s, int32_t o) { return make(s, o, b); };
}

} // namespace

// d op= s with the first-byte and next-byte operations.
static ocode *s_assign(InstType op0, InstType op1, int32_t n, const okr_operand &r, const okr_operand &d,
                       const okr_operand &source, int32_t line, const char *file) {
  emitter e{line, file};
  assign_target t{e, d, r.unbanked()};
  // W receives the source byte and apply combines it into d, so SUBWF gives d - s. Whatever loads
  // W between two bytes must keep the carry, because op1 may take it in.
  for (int32_t i = 0; i < n; i++) {
    InstType op = i == 0 ? op0 : op1;
    switch (t.d.place) {
    // Here the pointer is walking d, so the source byte is loaded by its own position i instead of
    // by a step.
    case okr_place::fsr0:
    case okr_place::tblptr:
      e.add(okrLoadW(genkr24::advanced(source, i), line, file));
      break;
    default:
      if (source.place == okr_place::fsr0) {
        e.op(MOVF, okr_sfr(POSTINC0sym), 0, 0);
      } else if (source.place == okr_place::tblptr) {
        e.add(ikr_TBLRDPOSTINC());
        e.op(MOVF, okr_sfr(TABLATsym), 0, 0);
      } else {
        e.add(okrLoadW(genkr24::advanced(source, i), line, file));
      }
      break;
    }
    t.apply(i, s_with(op));
  }
  return e.list;
}

ocode *okrcopLongA(uint32_t cop, int32_t n, const okr_operand &r, const okr_operand &d, const okr_operand &s,
                   int32_t line, const char *file) {
  return s_assign(okr_cop_wf(cop, false), okr_cop_wf(cop, true), n, r, d, s, line, file);
}

ocode *okrSUBLongA(int32_t n, const okr_operand &r, const okr_operand &d, const okr_operand &s, int32_t line,
                   const char *file) {
  return s_assign(SUBWF, SUBWFB, n, r, d, s, line, file);
}

// Picks the cheapest instruction for each byte of k. For an addition, added records that a lower
// byte has been added to and the carry is now meaningful; for the other operators it stays false.
ocode *okrcopLongA_Iconst(uint32_t cop, int32_t n, const okr_operand &r, const okr_operand &d, int32_t k,
                          int32_t line, const char *file) {
  KR_ASSERT(cop <= B_XOR);
  emitter e{line, file};
  // r is passed with its bank, unlike in the other assignment helpers, because set selects that
  // bank before writing r.
  assign_target t{e, d, r};
  uint32_t value = static_cast<uint32_t>(k);
  bool added = false;
  for (int32_t i = 0; i < n; i++) {
    int32_t b = byte_of(value, i);
    // A zero byte of an addition can be left alone only while nothing has been added below it. For
    // 0x0100, byte 0 is kept, byte 1 gets INCF, and bytes 2 and 3 add 0 with carry.
    if (((cop == B_OR || cop == B_XOR) && b == 0) || (cop == B_AND && b == 0xFF) ||
        (cop == B_ADD && b == 0 && !added)) {
      t.keep(i);
    } else if (cop == B_OR && b == 0xFF) {
      t.set(i, ikr_SETF);
    } else if (cop == B_AND && b == 0) {
      t.set(i, ikr_CLRF);
    } else if (cop == B_XOR && b == 0xFF) {
      t.apply(i, s_with(COMF));
    } else if (cop == B_ADD && b == 1 && !added) {
      // INCF sets the carry on a wrap from 0xFF to 0, so the bytes above can continue with the
      // carry form.
      t.apply(i, s_with(INCF));
      added = true;
    } else if (cop == B_OR && okr_single_bit(b) >= 0) {
      t.apply(i, s_bit(ikr_BSF, okr_single_bit(b)));
    } else if (cop == B_XOR && okr_single_bit(b) >= 0) {
      t.apply(i, s_bit(ikr_BTG, okr_single_bit(b)));
    } else if (cop == B_AND && okr_single_bit(~b & 0xFF) >= 0) {
      // The bit to clear is the only 0 of b. With b = 0xF7, ~b & 0xFF is 0x08, so one BCF of bit 3
      // replaces the AND.
      t.apply(i, s_bit(ikr_BCF, okr_single_bit(~b & 0xFF)));
    } else {
      e.movlw(b);
      t.apply(i, s_with(okr_cop_wf(cop, added)));
      if (cop == B_ADD)
        added = true;
    }
  }
  return t.finish();
}

ocode *okrSUBLongA_Iconst(int32_t n, const okr_operand &r, const okr_operand &d, int32_t k, int32_t line,
                          const char *file) {
  emitter e{line, file};
  assign_target t{e, d, r.unbanked()};
  uint32_t value = static_cast<uint32_t>(k);
  bool borrow = false;
  for (int32_t i = 0; i < n; i++) {
    int32_t b = byte_of(value, i);
    // Low zero bytes cannot cause a borrow, so they are kept until the first non-zero byte. After
    // that even a zero byte must run SUBWFB to take in the borrow.
    if (!borrow && b == 0) {
      t.keep(i);
      continue;
    }
    if (!borrow && b == 1) {
      // DECF leaves the carry as a subtraction of 1 would. Subtracting 0x0100 from 0x00010000
      // keeps byte 0, turns byte 1 from 0x00 into 0xFF with a borrow, and byte 2 becomes 0x01 - 0
      // - 1 = 0: 0x0000FF00.
      t.apply(i, s_with(DECF));
    } else {
      e.movlw(b);
      t.apply(i, s_with(borrow ? SUBWFB : SUBWF));
    }
    borrow = true;
  }
  return t.finish();
}

// ------------------------------------------- stores, copies, negation, complement

ocode *okrMOVLong_Gconst(int32_t n, const okr_operand &dst, const okr_operand &c, int32_t line,
                         const char *file) {
  emitter e{line, file};
  int32_t kind = c.kind, c_offset = c.reloc_offset;
  gcnst_value value = c.value;
  for (int32_t i = 0; i < n; i++) {
    switch (dst.place) {
    case okr_place::fsr0:
      // POSTINC0 moves at each access, so the bytes must be stored in ascending order with one
      // access apiece.
      e.add(okrStoreLiteralF(okr_file(POSTINC0sym, 0, false), okr_constant(kind, value, c_offset).byte(i), line,
                             file));
      break;
    case okr_place::tblptr:
      e.add(okrStoreLiteralF(okr_file(TABLATsym, 0, false), okr_constant(kind, value, c_offset).byte(i), line,
                             file));
      e.add(ikr_TBLWTPOSTINC());
      break;
    default:
      // W has no bytes above its first to store into.
      e.banksel(dst);
      e.add(okrStoreLiteralF(dst.place == okr_place::w ? dst : dst.byte(i),
                             okr_constant(kind, value, c_offset).byte(i), line, file));
      break;
    }
  }
  return e.list;
}

// Source byte i into the register t: a move from the register that names
// it, or the build's frame access for a frame slot.
static void s_copy_byte(emitter &e, const okr_operand &src, int32_t i, const okr_operand &t) {
  // Pointer sources step once per call and ignore i, so the caller has to ask for the bytes in
  // order. t is filled without selecting a bank on the paths that use MOVFF, as it carries full
  // addresses.
  if (src.place == okr_place::fsr0) {
    e.movff(okr_sfr(POSTINC0sym), t);
  } else if (src.place == okr_place::tblptr) {
    e.add(ikr_TBLRDPOSTINC());
    e.movff(okr_sfr(TABLATsym), t);
  } else if (src.place == okr_place::frame) {
    e.add(frame_to_file(src, i, t, e.line, e.file));
  } else {
    e.movff(named(src, i), t);
  }
}

ocode *okrMOVLong(int32_t n, const okr_operand &dst, const okr_operand &src, int32_t line, const char *file) {
  emitter e{line, file};
  for (int32_t i = 0; i < n; i++) {
    switch (dst.place) {
    case okr_place::fsr0:
      s_copy_byte(e, src, i, okr_sfr(POSTINC0sym));
      break;
    case okr_place::tblptr:
      // TABLAT only holds the byte; the table write after it stores the byte and moves TBLPTR to
      // the next one.
      s_copy_byte(e, src, i, okr_sfr(TABLATsym));
      e.add(ikr_TBLWTPOSTINC());
      break;
    default:
      s_copy_byte(e, src, i, named(dst, i));
      break;
    }
  }
  return e.list;
}

ocode *okrLoadLiteral32(const okr_operand &dst, const okr_operand &c, int32_t line, const char *file) {
  symbol_t *d = dst.location_symbol();
  int32_t d_offset = dst.off;
  int32_t kind = c.kind;
  gcnst_value value = c.value;
  if (kind == FLOAT_CONST)
    return okrMovLiteralFloat(dst.unbanked(), value.bits, line, file);
  KR_ASSERT(kind == INT_CONST);
  emitter e{line, file};
  for (int32_t i = 0; i < 4; i++) {
    int32_t b = byte_of(static_cast<uint32_t>(value.i), i);
    // CLRF and SETF write 0 and 0xFF without going through W. For 0x00FF0012, byte 0 takes MOVLW
    // and a store, bytes 1 and 3 CLRF, and byte 2 SETF.
    if (b == 0) {
      e.add(ikr_CLRF(d, d_offset + i));
    } else if (b == 0xFF) {
      e.add(ikr_SETF(d, d_offset + i));
    } else {
      e.movlw(b);
      e.add(okrMovWF(okr_file(d, d_offset + i, false), line, file));
    }
  }
  return e.list;
}

// Negates by complementing and adding 1. NEGF on byte 0 leaves the carry set only if that byte was
// 0, and each higher byte is complemented and takes the carry. For the 24-bit 0x000100: 0x00 stays
// 0x00 with carry, 0x01 becomes 0xFE + 1 = 0xFF, 0x00 becomes 0xFF, giving 0xFFFF00.
ocode *okrNegateLong(int32_t n, const okr_operand &dst, int32_t line, const char *file) {
  emitter e{line, file};
  // W stays 0: the additions only carry.
  e.movlw(0);
  switch (dst.place) {
  case okr_place::fsr0:
    e.add(ikr_NEGF(POSTINC0sym, 0));
    for (int32_t i = 1; i < n; i++) {
      e.op(COMF, okr_sfr(INDF0sym), 0, 1);
      // The last byte uses INDF0, so FSR0 has moved n - 1 bytes in total, and the loop below takes
      // it back by the same number.
      e.op(ADDWFC, okr_sfr(i < n - 1 ? POSTINC0sym : INDF0sym), 0, 1);
    }
    for (int32_t i = 1; i < n; i++)
      e.op(MOVF, okr_sfr(POSTDEC0sym), 0, 1);
    break;
  case okr_place::tblptr:
    e.add(ikr_TBLRD());
    e.add(ikr_NEGF(TABLATsym, 0));
    e.add(ikr_TBLWTPOSTINC());
    for (int32_t i = 1; i < n; i++) {
      // COMF and ADDWFC work on TABLAT, so one read and one write per byte are enough. The last
      // write does not step, which leaves n - 1 steps for the reads below to undo; those reads
      // also overwrite TABLAT.
      e.add(ikr_TBLRD());
      e.op(COMF, okr_sfr(TABLATsym), 0, 1);
      e.op(ADDWFC, okr_sfr(TABLATsym), 0, 1);
      e.add(i < n - 1 ? ikr_TBLWTPOSTINC() : ikr_TBLWT());
    }
    for (int32_t i = 1; i < n; i++)
      e.add(ikr_TBLRDPOSTDEC());
    break;
  default:
    e.banksel(dst);
    e.add(ikr_NEGF(dst.location_symbol(), dst.off));
    for (int32_t i = 1; i < n; i++) {
      e.banksel(dst);
      e.op(COMF, dst, i, 1);
      e.op(ADDWFC, dst, i, 1);
    }
    break;
  }
  return e.list;
}

// Each complemented byte passes through W, so s and d may lie in different banks. A byte is read
// before it is written, so d may also be s itself.
ocode *okrCom32(const okr_operand &d, const okr_operand &s, int32_t line, const char *file) {
  emitter e{line, file};
  for (int32_t i = 0; i < 4; i++) {
    e.banksel(s, i);
    e.op(COMF, s, i, 0);
    e.banksel(d, i);
    e.add(ikr_MOVWF(d.location_symbol(), d.off + i));
  }
  return e.list;
}

ocode *okrBumpFarRomPointer(int32_t k, int32_t line, const char *file) {
  // A negative k becomes its 24-bit two's complement, so moving back is also an addition: -1 is
  // 0xFFFFFF, and 0x000200 becomes 0x0001FF once the final carry is dropped.
  uint32_t value = static_cast<uint32_t>(k) & 0xFFFFFF;
  emitter e{line, file};
  // The lowest non-zero byte starts the addition; the bytes above take the
  // carry.
  int32_t first = 0;
  // Zero bytes at the bottom change nothing and give no carry. If k is 0, first reaches 3 and no
  // code is emitted.
  while (first < 3 && byte_of(value, first) == 0)
    first++;
  for (int32_t i = first; i < 3; i++) {
    int32_t b = byte_of(value, i);
    // Offsets 1 and 2 from TBLPTRL reach TBLPTRH and TBLPTRU. For k = 0x100 this gives INCF on
    // TBLPTRH, then 0 added with carry to TBLPTRU.
    if (i == first && b == 1) {
      e.op(INCF, okr_sfr(TBLPTRLsym), i, 1);
    } else {
      e.movlw(b);
      e.op(i == first ? ADDWF : ADDWFC, okr_sfr(TBLPTRLsym), i, 1);
    }
  }
  return e.list;
}
