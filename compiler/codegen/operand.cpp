// The operand model of the emit helpers.
#include "codegen/operand.h"

#include "codegen/genkr.h"
#include "common/cerror.h"
#include "common/floatrep.h"

// The step is added to the operand's present byte, so calls chain: okr_frame(-7).byte(1) is frame
// index -6.
okr_operand okr_operand::byte(int32_t k) const {
  if (place == okr_place::w)
    return k == 0 ? *this : okr_literal(0);
  okr_operand b = *this;
  b.off += k;
  return b;
}

symbol_t *okr_operand::location_symbol() const {
  switch (place) {
  case okr_place::access:
  case okr_place::banked:
    return sym;
  case okr_place::frame:
    // Null pairs with okr_location, which turns a null symbol and the offset back into the same
    // frame slot.
    return nullptr;
  case okr_place::fsr0:
    return INDF0sym;
  case okr_place::tblptr:
    return TBLPTRDEREFsym;
  case okr_place::w:
    return WREGsym;
  case okr_place::constant:
  case okr_place::pushed:
    break;
  }
  KR_ASSERT(!"a constant or a pushed value has no location");
  return nullptr;
}

okr_operand okr_file(symbol_t *sym, int32_t off, bool banked) {
  okr_operand o;
  o.place = banked ? okr_place::banked : okr_place::access;
  o.sym = sym;
  o.off = off;
  return o;
}

okr_operand okr_frame(int32_t k) {
  okr_operand o;
  o.place = okr_place::frame;
  o.off = k;
  return o;
}

okr_operand okr_pushed(int32_t k) {
  okr_operand o;
  o.place = okr_place::pushed;
  o.off = k;
  return o;
}

okr_operand okr_fsr0() {
  okr_operand o;
  o.place = okr_place::fsr0;
  return o;
}

okr_operand okr_tblptr() {
  okr_operand o;
  o.place = okr_place::tblptr;
  return o;
}

okr_operand okr_w() { return okr_operand{}; }

// The byte index stays 0 here and is moved by byte(); it is separate from reloc_offset, which
// belongs to the address itself.
okr_operand okr_constant(int32_t kind, gcnst_value value, int32_t reloc_offset) {
  okr_operand o;
  o.place = okr_place::constant;
  o.kind = kind;
  o.value = value;
  o.reloc_offset = reloc_offset;
  return o;
}

okr_operand okr_literal(int32_t value) { return okr_constant(INT_CONST, gcnst_int(value)); }

okr_operand okr_location(symbol_t *sym, int32_t off, int32_t banked) {
  if (sym == nullptr)
    return okr_frame(off);
  if (sym == INDF0sym)
    return okr_fsr0().byte(off);
  // The pointer places start at byte 0, so byte(off) sets the index to exactly off; the banked
  // flag plays no part for them.
  if (sym == TBLPTRDEREFsym)
    return okr_tblptr().byte(off);
  if (sym == WREGsym)
    return okr_w();
  return okr_file(sym, off, banked != 0);
}

int32_t okr_constant_byte(const okr_operand &c) {
  KR_ASSERT(c.place == okr_place::constant);
  int32_t v = c.value.i;
  if (c.kind == FLOAT_CONST)
    v = static_cast<int32_t>(get_float_representation(c.value.bits));
  else
    KR_ASSERT(c.kind == INT_CONST);
  // Arithmetic shift: a negative value has 0xFF above its top byte.
  if (c.off >= 0 && c.off < 4)
    return (v >> (8 * c.off)) & 0xFF;
  // Bytes outside 0 to 3 take the sign instead of a shift, because shifting a 32-bit value by 32
  // bits or more is undefined: byte 4 of -2 is 0xFF, of 5 it is 0.
  return v < 0 ? 0xFF : 0;
}

okr_operand okr_register_of(const okr_operand &x) {
  switch (x.place) {
  case okr_place::access:
  case okr_place::banked:
    // The place is kept, so a banked register still needs its BANKSEL.
    return x;
  case okr_place::fsr0:
    KR_ASSERT(x.off == 0);
    return okr_sfr(INDF0sym);
  case okr_place::w:
    return okr_sfr(WREGsym);
  default:
    break;
  }
  KR_ASSERT(!"the operand has no file register");
  return x;
}

// False means only that sameness is not established. An operand and its unbanked() copy differ in
// place and compare unequal, while frame_index is ignored, as it changes how a slot is written and
// not which slot it is.
bool okr_same_byte(const okr_operand &a, const okr_operand &b) {
  if (a.place != b.place || a.off != b.off)
    return false;
  switch (a.place) {
  case okr_place::access:
  case okr_place::banked:
    return a.sym == b.sym;
  // Values are not compared, so even two equal literals give false.
  case okr_place::constant:
  case okr_place::pushed: // the last pushed value changes with every push
    return false;
  default:
    return true;
  }
}
