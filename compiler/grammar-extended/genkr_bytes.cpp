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

operand ga_operand(const attrib_record &record, at where) {
  operand o;
  o.where = where;
  switch (where) {
  case at::access:
  case at::banked:
    o.sym = record.loc.sym;
    o.off = record.loc.offset;
    break;
  case at::frame:
    o.off = record.loc.offset;
    break;
  case at::gcnst:
  case at::gcnst_w:
    o.kind = record.gcnst.type;
    o.value = record.gcnst.value;
    o.reloc_offset = record.gcnst.offset;
    break;
  default:
    break;
  }
  return o;
}

operand ga_file(symbol_t *sym, int32_t off) {
  operand o;
  o.where = at::access;
  o.sym = sym;
  o.off = off;
  return o;
}

void code_list::add(inst *ins) { list = objAppend(list, objInst(ins, line, file)); }

void code_list::add(ocode *code) { list = objAppend(list, code); }

operand ga_literal(int32_t value, at where) {
  operand o;
  o.where = where;
  o.value = gcnst_int(value);
  return o;
}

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
  switch (o.where) {
  case at::access:
  case at::banked:
    return okr_file(o.sym, o.off + i, false);
  case at::frame:
    return okr_frame(o.off + i);
  case at::fsr0:
    if (s_steps_forward(o.walk, i, width))
      return okr_sfr(POSTINC0sym);
    if (o.walk == pointer_walk::back && width > 1)
      return okr_sfr(POSTDEC0sym);
    return okr_fsr0();
  case at::tblptr:
    return okr_sfr(TABLATsym);
  case at::pushed:
    return okr_sfr(POSTINC1sym);
  default:
    return okr_w();
  }
}

// Whether one instruction names the byte as a file register (every byte
// that s_byte_of hands out but a frame byte).
static bool s_is_register(const okr_operand &b) { return b.place != okr_place::frame; }

// The first byte of a file operand with its bank, for its BANKSEL.
static okr_operand s_file(const operand &o) { return okr_file(o.sym, o.off, o.where == at::banked); }

// The table read (or write) of byte i of a value at TBLPTR.
static inst *s_table_step(bool write, const operand &o, int32_t i, int32_t width) {
  if (s_steps_forward(o.walk, i, width))
    return write ? ikr_TBLWTPOSTINC() : ikr_TBLRDPOSTINC();
  if (o.walk == pointer_walk::back && width > 1)
    return write ? ikr_TBLWTPOSTDEC() : ikr_TBLRDPOSTDEC();
  return write ? ikr_TBLWT() : ikr_TBLRD();
}

symbol_t *ga_fsr0_byte(pointer_walk walk, int32_t i, int32_t width) {
  operand o;
  o.where = at::fsr0;
  o.walk = walk;
  return okr_register_of(s_byte_of(o, i, width)).sym;
}

inst *ga_table_read(pointer_walk walk, int32_t i, int32_t width) {
  operand o;
  o.where = at::tblptr;
  o.walk = walk;
  return s_table_step(false, o, i, width);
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

// W := byte i of a general constant, by MOVLW (an address byte with its
// relocation).
static ocode *s_literal_w(const operand &c, int32_t i, int32_t line, const char *file) {
  ocode *(*const loads[])(int32_t, gcnst_value, int32_t, int32_t,
                          const char *) = {okrLoadLiteralW, okrLoadLiteralHighW, okrLoadLiteralUpperW,
                                           okrLoadLiteralVeryUpperW};
  return loads[i](c.kind, c.value, c.reloc_offset, line, file);
}

// Stores byte i of a general constant into d in its shortest form.
static void s_store_gcnst(code_list &e, const okr_operand &d, const operand &c, int32_t i) {
  int32_t kind = c.kind;
  gcnst_value value = c.value;
  if (kind == RELOC_CONST && i == 3) {
    // An address has three bytes.
    s_store_literal(e, d, 0);
  } else if (s_is_register(d)) {
    const okr_operand r = okr_register_of(d);
    e.add(okrStoreLiteralF(okr_file(r.sym, r.off, ikr_access_bit(r.sym) != 0),
                           okr_constant(kind, value, c.reloc_offset).byte(i), e.line, e.file));
  } else {
    if (kind == FLOAT_CONST) {
      value = gcnst_int(static_cast<int32_t>(get_float_representation(value.bits)));
      kind = INT_CONST;
    }
    if (kind == INT_CONST) {
      s_store_literal(e, d, static_cast<uint32_t>(value.i) >> (8 * i));
    } else {
      e.add(s_literal_w(c, i, e.line, e.file));
      s_store_w(e, d);
    }
  }
}

// Whether moving from `src` stores through W, CLRF or SETF (so that a
// banked destination needs its bank selected first).
static bool s_stores_by_w(at src) {
  return src == at::w || src == at::gcnst || src == at::literal || src == at::literal_w;
}

// Whether the operand is a pointer walk that returns to its start.
static bool s_walks_back(const operand &o) {
  return (o.where == at::fsr0 || o.where == at::tblptr) && o.walk == pointer_walk::back;
}

// Whether the bytes lie in memory (data, frame, or behind a pointer).
static bool s_in_memory(at where) {
  return where == at::access || where == at::banked || where == at::frame || where == at::fsr0 ||
         where == at::tblptr;
}

ocode *ga_move(int32_t width, const operand &dst, const operand &src, int32_t line, const char *file) {
  // A walk that returns serves up to two bytes, W and constants up to four;
  // only memory is copied in any size.
  KR_ASSERT(width >= 0);
  KR_ASSERT(width <= 2 || (!s_walks_back(dst) && !s_walks_back(src)));
  KR_ASSERT(width <= 4 || s_in_memory(src.where) || src.where == at::computed);
  if (width == 0)
    return nullptr;
  code_list e{line, file};
  if (dst.where == at::banked && s_stores_by_w(src.where))
    e.add(okrBanksel(s_file(dst), line, file));
  if (src.where == at::banked && (dst.where == at::frame || dst.where == at::w))
    e.add(okrBanksel(s_file(src), line, file));
  for (int32_t i = 0; i < width; i++) {
    okr_operand d = s_byte_of(dst, i, width);
    if (src.where == at::tblptr)
      e.add(s_table_step(false, src, i, width));
    switch (src.where) {
    case at::access:
    case at::banked:
    case at::frame:
    case at::fsr0:
    case at::tblptr:
      s_copy(e, s_byte_of(src, i, width), d);
      break;
    case at::w:
      if (i == 0)
        s_store_w(e, d);
      else
        s_store_literal(e, d, 0);
      break;
    case at::gcnst:
      if (dst.where == at::w)
        e.add(s_literal_w(src, i, line, file));
      else
        s_store_gcnst(e, d, src, i);
      break;
    case at::gcnst_w:
      e.add(s_literal_w(src, i, line, file));
      if (dst.where == at::banked && i == 0)
        e.add(okrBanksel(s_file(dst), line, file));
      s_store_w(e, d);
      break;
    case at::literal:
      s_store_literal(e, d, static_cast<uint32_t>(src.value.i) >> (8 * i));
      break;
    case at::literal_w:
      if (i == 0) {
        e.add(ikr_MOVLW(src.value.i & 0xFF));
        s_store_w(e, d);
      } else {
        s_store_literal(e, d, 0);
      }
      break;
    case at::computed:
    case at::pushed:
      break;
    }
    if (dst.where == at::tblptr)
      e.add(s_table_step(true, dst, i, width));
    if (dst.where == at::pushed)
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
  KR_ASSERT(!(dst.where == at::banked && src.where == at::banked));
  KR_ASSERT(dst.where == at::access || dst.where == at::banked || dst.where == at::frame ||
            (dst.where == at::w && width == 1));
  code_list e{line, file};
  bool in_place = src.where == at::computed ||
                  (src.where == at::frame && dst.where == at::frame && src.off == dst.off);
  if (dst.where == at::banked)
    e.add(okrBanksel(s_file(dst), line, file));
  if (src.where == at::banked)
    e.add(okrBanksel(s_file(src), line, file));
  for (int32_t i = 0; i < width; i++) {
    okr_operand d = s_byte_of(dst, i, width);
    if (in_place) {
      e.add(s_complement(d, 1));
      continue;
    }
    if (src.where == at::tblptr)
      e.add(s_table_step(false, src, i, width));
    e.add(s_complement(s_byte_of(src, i, width), 0));
    if (dst.where != at::w)
      s_store_w(e, d);
  }
  return e.list;
}
