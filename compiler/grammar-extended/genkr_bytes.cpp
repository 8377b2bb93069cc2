// Byte-by-byte moves of the rule actions.
#include "grammar-extended/genkr_bytes.h"

#include "codegen/frame_access.h"
#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "common/floatrep.h"

operand ga_operand(const attrib_record &record, const move_side &where) {
  operand o;
  o.form = where.form;
  switch (where.form) {
  case move_form::direct:
  case move_form::through_w:
    o.place = attrib_place_operand(record, where.place);
    break;
  case move_form::literal:
  case move_form::literal_w:
    o.place = okr_literal(0);
    break;
  case move_form::computed:
  case move_form::pushed:
    break;
  }
  return o;
}

operand ga_place(const okr_operand &x, pointer_walk walk) {
  operand o;
  o.place = x;
  o.form = move_form::direct;
  o.walk = walk;
  return o;
}

operand ga_file(symbol_t *sym, int32_t off) { return ga_place(okr_sfr(sym, off)); }

void code_list::add(inst *ins) { add(objInst(ins, line, file)); }

void code_list::add(ocode *code) { reduce_append(list, tail, code); }

operand ga_literal(int32_t value, move_form form) {
  KR_ASSERT(form == move_form::literal || form == move_form::literal_w);
  operand o;
  o.place = okr_literal(value);
  o.form = form;
  return o;
}

// Whether the operand is moved as the place `p` says.
static bool s_is(const operand &o, okr_place p) { return o.form == move_form::direct && o.place.place == p; }

// Whether byte i of a `width`-byte value walked as `walk` moves the pointer
// forward (else it stays in place, or moves back for the last byte of a
// walk that returns).
static bool s_steps_forward(pointer_walk walk, int32_t i, int32_t width) {
  return i + 1 < width || walk == pointer_walk::past;
}

// Byte i of a `width`-byte operand as one instruction reaches it: a file
// register (the variable's byte, the walking register of a pointer that
// steps, TABLAT, POSTINC1 of a push), a frame byte, the byte at FSR0 where
// the walk stays, or W (for W and the constants). Its bank is the caller's.
static okr_operand s_byte_of(const operand &o, int32_t i, int32_t width) {
  if (o.form == move_form::pushed)
    return okr_sfr(POSTINC1sym);
  if (o.form != move_form::direct)
    return okr_w();
  switch (o.place.place) {
  case okr_place::access:
  case okr_place::banked:
    return o.place.unbanked().byte(i);
  case okr_place::frame:
    return o.place.byte(i);
  case okr_place::fsr0:
    if (s_steps_forward(o.walk, i, width))
      return okr_sfr(POSTINC0sym);
    if (o.walk == pointer_walk::back && width > 1)
      return okr_sfr(POSTDEC0sym);
    return okr_fsr0();
  case okr_place::tblptr:
    return okr_sfr(TABLATsym);
  default:
    return okr_w();
  }
}

// Whether one instruction names the byte as a file register (every byte
// that s_byte_of hands out but a frame byte).
static bool s_is_register(const okr_operand &b) { return b.place != okr_place::frame; }

// The table read (or write) of byte i of a value at TBLPTR.
static inst *s_table_step(bool write, const operand &o, int32_t i, int32_t width) {
  if (s_steps_forward(o.walk, i, width))
    return write ? ikr_TBLWTPOSTINC() : ikr_TBLRDPOSTINC();
  if (o.walk == pointer_walk::back && width > 1)
    return write ? ikr_TBLWTPOSTDEC() : ikr_TBLRDPOSTDEC();
  return write ? ikr_TBLWT() : ikr_TBLRD();
}

symbol_t *ga_fsr0_byte(pointer_walk walk, int32_t i, int32_t width) {
  return okr_register_of(s_byte_of(ga_place(okr_fsr0(), walk), i, width)).sym;
}

inst *ga_table_read(pointer_walk walk, int32_t i, int32_t width) {
  return s_table_step(false, ga_place(okr_tblptr(), walk), i, width);
}

// MOVWF of W into one byte.
static void s_store_w(code_list &e, const okr_operand &d) {
  if (!s_is_register(d)) {
    e.add(frame_store_byte(d, 0, e.line, e.file));
    return;
  }
  const okr_operand r = okr_register_of(d);
  e.add(ikr_MOVWF(r.sym, r.off));
}

// MOVF of a byte into W.
static void s_load_w(code_list &e, const okr_operand &s) {
  if (!s_is_register(s)) {
    e.add(frame_load_byte(s, 0, e.line, e.file));
    return;
  }
  const okr_operand r = okr_register_of(s);
  e.add(ikr_opWF(MOVF, r.sym, r.off, 0));
}

// The byte-copy form from s to d (d being W loads W).
static void s_copy(code_list &e, const okr_operand &s, const okr_operand &d) {
  if (d.place == okr_place::w) {
    s_load_w(e, s);
  } else if (s_is_register(s) && s_is_register(d)) {
    e.add(okrMovFFX(1, s, d, e.line, e.file));
  } else if (s_is_register(d)) {
    e.add(frame_to_file(s, 0, okr_register_of(d), e.line, e.file));
  } else if (s_is_register(s)) {
    e.add(frame_from_file(okr_register_of(s), d, 0, e.line, e.file));
  } else {
    e.add(frame_copy_byte(s, d, e.line, e.file));
  }
}

// Stores an 8-bit literal into d: CLRF for 0, SETF for 0xFF, else MOVLW
// and MOVWF.
static void s_store_literal(code_list &e, const okr_operand &d, uint32_t b) {
  b &= 0xFF;
  if (!s_is_register(d)) {
    e.add(frame_store_constant(d, 0, static_cast<int32_t>(b), e.line, e.file));
    return;
  }
  const okr_operand r = okr_register_of(d);
  if (b == 0) {
    e.add(ikr_CLRF(r.sym, r.off));
  } else if (b == 0xFF) {
    e.add(ikr_SETF(r.sym, r.off));
  } else {
    e.add(ikr_MOVLW(static_cast<int32_t>(b)));
    e.add(ikr_MOVWF(r.sym, r.off));
  }
}

// W := a byte of a general constant, by MOVLW (an address byte with its
// relocation).
static ocode *s_literal_w(const okr_operand &k, int32_t line, const char *file) {
  ocode *(*const loads[])(int32_t, gcnst_value, int32_t, int32_t,
                          const char *) = {okrLoadLiteralW, okrLoadLiteralHighW, okrLoadLiteralUpperW,
                                           okrLoadLiteralVeryUpperW};
  KR_ASSERT(k.place == okr_place::constant && k.off >= 0 && k.off < 4);
  return loads[k.off](k.kind, k.value, k.reloc_offset, line, file);
}

// The bits of an integer constant's byte and above it.
static uint32_t s_int_bits(const okr_operand &k) { return static_cast<uint32_t>(k.value.i) >> (8 * k.off); }

// Stores a byte of a general constant into d in its shortest form.
static void s_store_gcnst(code_list &e, const okr_operand &d, const okr_operand &k) {
  if (k.kind == RELOC_CONST && k.off == 3) {
    // An address has three bytes.
    s_store_literal(e, d, 0);
  } else if (s_is_register(d)) {
    const okr_operand r = okr_register_of(d);
    e.add(okrStoreLiteralF(okr_file(r.sym, r.off, ikr_access_bit(r.sym) != 0), k, e.line, e.file));
  } else if (k.kind == FLOAT_CONST || k.kind == INT_CONST) {
    uint32_t bits = k.kind == FLOAT_CONST ? get_float_representation(k.value.bits)
                                          : static_cast<uint32_t>(k.value.i);
    s_store_literal(e, d, bits >> (8 * k.off));
  } else {
    e.add(s_literal_w(k, e.line, e.file));
    s_store_w(e, d);
  }
}

// Whether moving from `src` stores through W, CLRF or SETF (so that a
// banked destination needs its bank selected first).
static bool s_stores_by_w(const operand &src) {
  return s_is(src, okr_place::w) || s_is(src, okr_place::constant) || src.form == move_form::literal ||
         src.form == move_form::literal_w;
}

// Whether the operand is a pointer walk that returns to its start.
static bool s_walks_back(const operand &o) {
  return (s_is(o, okr_place::fsr0) || s_is(o, okr_place::tblptr)) && o.walk == pointer_walk::back;
}

// Whether the bytes lie in memory (data, frame, or behind a pointer).
static bool s_in_memory(const operand &o) {
  return o.form == move_form::direct && o.place.place != okr_place::w && o.place.place != okr_place::constant;
}

ocode *ga_move(int32_t width, const operand &dst, const operand &src, int32_t line, const char *file) {
  // A walk that returns serves up to two bytes, W and constants up to four;
  // only memory is copied in any size.
  KR_ASSERT(width >= 0);
  KR_ASSERT(width <= 2 || (!s_walks_back(dst) && !s_walks_back(src)));
  KR_ASSERT(width <= 4 || s_in_memory(src) || src.form == move_form::computed);
  if (width == 0)
    return nullptr;
  code_list e{line, file};
  bool dst_banked = s_is(dst, okr_place::banked);
  if (dst_banked && s_stores_by_w(src))
    e.add(okrBanksel(dst.place, line, file));
  if (s_is(src, okr_place::banked) && (s_is(dst, okr_place::frame) || s_is(dst, okr_place::w)))
    e.add(okrBanksel(src.place, line, file));
  for (int32_t i = 0; i < width; i++) {
    okr_operand d = s_byte_of(dst, i, width);
    bool table_read = s_is(src, okr_place::tblptr);
    if (table_read)
      e.add(s_table_step(false, src, i, width));
    switch (src.form) {
    case move_form::direct:
      if (s_in_memory(src)) {
        s_copy(e, s_byte_of(src, i, width), d);
      } else if (src.place.place == okr_place::w) {
        if (i == 0)
          s_store_w(e, d);
        else
          s_store_literal(e, d, 0);
      } else if (s_is(dst, okr_place::w)) {
        e.add(s_literal_w(src.place.byte(i), line, file));
      } else {
        s_store_gcnst(e, d, src.place.byte(i));
      }
      break;
    case move_form::through_w:
      e.add(s_literal_w(src.place.byte(i), line, file));
      if (dst_banked && i == 0)
        e.add(okrBanksel(dst.place, line, file));
      s_store_w(e, d);
      break;
    case move_form::literal:
      s_store_literal(e, d, s_int_bits(src.place.byte(i)));
      break;
    case move_form::literal_w:
      if (i == 0) {
        e.add(ikr_MOVLW(static_cast<int32_t>(s_int_bits(src.place) & 0xFF)));
        s_store_w(e, d);
      } else {
        s_store_literal(e, d, 0);
      }
      break;
    case move_form::computed:
    case move_form::pushed:
      break;
    }
    if (s_is(dst, okr_place::tblptr))
      e.add(s_table_step(true, dst, i, width));
    if (dst.form == move_form::pushed)
      insert_in_stk_analysis_lst(e.list, +1, 0, nullptr);
  }
  return e.list;
}

// COMF of one byte into W (d = 0) or in place (d = 1).
static inst *s_complement(const okr_operand &b, int32_t d) {
  if (!s_is_register(b))
    return ikr_opWF_idx(COMF, b.off, d);
  const okr_operand r = okr_register_of(b);
  return ikr_opWF(COMF, r.sym, r.off, d);
}

ocode *ga_complement(int32_t width, const operand &dst, const operand &src, int32_t line, const char *file) {
  KR_ASSERT(width >= 1 && width <= 4);
  KR_ASSERT(width <= 2 || !s_walks_back(src));
  bool dst_banked = s_is(dst, okr_place::banked), src_banked = s_is(src, okr_place::banked);
  KR_ASSERT(!(dst_banked && src_banked));
  KR_ASSERT(s_is(dst, okr_place::access) || dst_banked || s_is(dst, okr_place::frame) ||
            (s_is(dst, okr_place::w) && width == 1));
  code_list e{line, file};
  bool in_place = src.form == move_form::computed ||
                  (s_is(src, okr_place::frame) && s_is(dst, okr_place::frame) && src.place.off == dst.place.off);
  if (dst_banked)
    e.add(okrBanksel(dst.place, line, file));
  if (src_banked)
    e.add(okrBanksel(src.place, line, file));
  for (int32_t i = 0; i < width; i++) {
    okr_operand d = s_byte_of(dst, i, width);
    if (in_place) {
      e.add(s_complement(d, 1));
      continue;
    }
    if (s_is(src, okr_place::tblptr))
      e.add(s_table_step(false, src, i, width));
    e.add(s_complement(s_byte_of(src, i, width), 0));
    if (!s_is(dst, okr_place::w))
      s_store_w(e, d);
  }
  return e.list;
}
