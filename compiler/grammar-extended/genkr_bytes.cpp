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

// Byte i of a `width`-byte operand as one instruction names it: a frame
// byte, or the file register that reaches it (the walking register of a
// pointer, TABLAT, POSTINC1 of a push, WREG for W and the constants).
static okr_operand s_byte_of(const operand &o, int32_t i, int32_t width) {
  switch (o.where) {
  case at::access:
  case at::banked:
    return okr_file(o.sym, o.off + i, false);
  case at::frame:
    return okr_frame(o.off + i);
  case at::fsr0:
    if (s_steps_forward(o.walk, i, width))
      return okr_file(POSTINC0sym, 0, false);
    return okr_file(o.walk == pointer_walk::back && width > 1 ? POSTDEC0sym : INDF0sym, 0, false);
  case at::tblptr:
    return okr_file(TABLATsym, 0, false);
  case at::pushed:
    return okr_file(POSTINC1sym, 0, false);
  default:
    return okr_file(WREGsym, 0, false);
  }
}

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
  return s_byte_of(o, i, width).sym;
}

inst *ga_table_read(pointer_walk walk, int32_t i, int32_t width) {
  operand o;
  o.where = at::tblptr;
  o.walk = walk;
  return s_table_step(false, o, i, width);
}

// MOVWF of W into one byte.
static void s_store_w(code_list &e, const okr_operand &d) {
  if (d.is_file())
    e.add(ikr_MOVWF(d.sym, d.off));
  else
    e.add(frame_store_byte(d, 0, e.line, e.file));
}

// MOVF of a byte into W.
static void s_load_w(code_list &e, const okr_operand &s) {
  if (s.is_file())
    e.add(ikr_opWF(MOVF, s.sym, s.off, 0));
  else
    e.add(frame_load_byte(s, 0, e.line, e.file));
}

// The byte-copy form from s to d (d being W loads W).
static void s_copy(code_list &e, const okr_operand &s, const okr_operand &d) {
  if (d.sym == WREGsym) {
    s_load_w(e, s);
  } else if (s.is_file() && d.is_file()) {
    e.add(okrMovFFX(1, s, d, e.line, e.file));
  } else if (d.is_file()) {
    e.add(frame_to_file(s, 0, d, e.line, e.file));
  } else if (s.is_file()) {
    e.add(frame_from_file(s, d, 0, e.line, e.file));
  } else {
    e.add(frame_copy_byte(s, d, e.line, e.file));
  }
}

// Stores an 8-bit literal into d: CLRF for 0, SETF for 0xFF, else MOVLW
// and MOVWF.
static void s_store_literal(code_list &e, const okr_operand &d, uint32_t b) {
  b &= 0xFF;
  if (!d.is_file())
    e.add(frame_store_constant(d, 0, static_cast<int32_t>(b), e.line, e.file));
  else if (b == 0)
    e.add(ikr_CLRF(d.sym, d.off));
  else if (b == 0xFF)
    e.add(ikr_SETF(d.sym, d.off));
  else {
    e.add(ikr_MOVLW(static_cast<int32_t>(b)));
    e.add(ikr_MOVWF(d.sym, d.off));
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
  } else if (d.is_file()) {
    e.add(okrStoreLiteralF(okr_file(d.sym, d.off, ikr_access_bit(d.sym) != 0),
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
    e.add(okrBanksel(dst.sym, dst.off, line, file));
  if (src.where == at::banked && (dst.where == at::frame || dst.where == at::w))
    e.add(okrBanksel(src.sym, src.off, line, file));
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
        e.add(okrBanksel(dst.sym, dst.off, line, file));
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
  return b.is_file() ? ikr_opWF(COMF, b.sym, b.off, d) : ikr_opWF_idx(COMF, b.off, d);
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
    e.add(okrBanksel(dst.sym, dst.off, line, file));
  if (src.where == at::banked)
    e.add(okrBanksel(src.sym, src.off, line, file));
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
