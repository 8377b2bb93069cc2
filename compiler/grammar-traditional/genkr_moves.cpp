#include "grammar-traditional/genkr_moves.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "common/cerror.h"
#include "common/floatrep.h"

namespace {

// One byte's register: sym+off.
struct byte_reg {
  symbol_t *sym;
  int32_t off;
};

// The move under way: its width and whether one MOVLW serves every byte.
struct move_state {
  code_list &code;
  int32_t n;
  bool one_index;
};

} // namespace

gt_side gt_ram(symbol_t *sym, int32_t off, int32_t bytes) {
  gt_side s;
  s.where = gt_at::ram;
  s.sym = sym;
  s.off = off;
  s.bytes = bytes;
  return s;
}

gt_side gt_slot(int32_t k, gt_at form) {
  KR_ASSERT(form == gt_at::frame || form == gt_at::indexed);
  gt_side s;
  s.where = form;
  s.off = k;
  return s;
}

gt_side gt_base() {
  gt_side s;
  s.where = gt_at::walk;
  return s;
}

gt_side gt_pointer(gt_at where, gt_walk walk, int32_t bytes) {
  KR_ASSERT(where == gt_at::fsr0 || where == gt_at::tblptr);
  gt_side s;
  s.where = where;
  s.walk = walk;
  s.bytes = bytes;
  return s;
}

gt_side gt_w() {
  gt_side s;
  s.where = gt_at::w;
  s.bytes = 1;
  return s;
}

gt_side gt_constant(const attrib_record &record) {
  gt_side s;
  s.where = gt_at::constant;
  s.kind = record.gcnst.type;
  s.value = record.gcnst.value;
  s.reloc_offset = record.gcnst.offset;
  return s;
}

gt_side gt_integer(int32_t value) {
  gt_side s;
  s.where = gt_at::constant;
  s.value = gcnst_int(value);
  return s;
}

bool gt_known_byte(const gt_side &constant, int32_t i, int32_t &byte) {
  switch (constant.kind) {
  case INT_CONST:
    byte = i < 4 ? (constant.value.i >> (8 * i)) & 0xFF : (constant.value.i < 0 ? 0xFF : 0);
    return true;
  case FLOAT_CONST:
    byte = i < 4 ? (get_float_representation(constant.value.bits) >> (8 * i)) & 0xFF : 0;
    return true;
  default:
    // An address has three bytes: the fourth is 0.
    byte = 0;
    return i >= 3;
  }
}

// Whether byte i of the side is a frame byte that W must index.
static bool s_needs_w(const gt_side &side, int32_t i) {
  if (side.where == gt_at::indexed)
    return true;
  return side.where == gt_at::frame && side.off + i != 0;
}

// Whether the side is a frame slot reached by an index.
static bool s_is_slot(const gt_side &side) { return side.where == gt_at::frame || side.where == gt_at::indexed; }

// The register of byte i at FSR0.
static symbol_t *s_fsr0_byte(gt_walk walk, int32_t i, int32_t n) {
  if (walk == gt_walk::past)
    return POSTINC0sym;
  KR_ASSERT(n <= 2);
  if (n == 1)
    return INDF0sym;
  return i == 0 ? POSTINC0sym : POSTDEC0sym;
}

// The table read before byte i, or the table write after it.
static inst *s_table(bool write, gt_walk walk, int32_t i, int32_t n) {
  if (walk == gt_walk::past)
    return write ? ikr_TBLWTPOSTINC() : ikr_TBLRDPOSTINC();
  KR_ASSERT(n <= 2);
  if (n == 1)
    return write ? ikr_TBLWT() : ikr_TBLRD();
  if (i == 0)
    return write ? ikr_TBLWTPOSTINC() : ikr_TBLRDPOSTINC();
  return write ? ikr_TBLWTPOSTDEC() : ikr_TBLRDPOSTDEC();
}

// The MOVLW that indexes byte i of a frame side (none under one shared
// index, none for INDF2), and the register that then reaches it.
static byte_reg s_index(const move_state &m, const gt_side &side, int32_t i) {
  if (m.one_index)
    return {PLUSW2sym, 0};
  if (!s_needs_w(side, i))
    return {INDF2sym, 0};
  m.code.add(ikr_MOVLW((side.off + i) & 0xFF));
  return {PLUSW2sym, 0};
}

// The code before reading byte i of a source, and the register it is read
// from.
static byte_reg s_source(const move_state &m, const gt_side &src, int32_t i) {
  switch (src.where) {
  case gt_at::ram:
    return {src.sym, src.off + i};
  case gt_at::frame:
  case gt_at::indexed:
    return s_index(m, src, i);
  case gt_at::walk:
    return {gt_walk_byte(i, m.n), 0};
  case gt_at::fsr0:
    return {s_fsr0_byte(src.walk, i, src.bytes ? src.bytes : m.n), 0};
  case gt_at::tblptr:
    m.code.add(s_table(false, src.walk, i, src.bytes ? src.bytes : m.n));
    return {TABLATsym, 0};
  default:
    KR_ASSERT(!"a source in memory");
    return {nullptr, 0};
  }
}

// The code before writing byte i of a destination, and its register.
static byte_reg s_destination(const move_state &m, const gt_side &dst, int32_t i) {
  switch (dst.where) {
  case gt_at::ram:
    return {dst.sym, dst.off + i};
  case gt_at::frame:
  case gt_at::indexed:
    return s_index(m, dst, i);
  case gt_at::walk:
    return {gt_walk_byte(i, m.n), 0};
  case gt_at::fsr0:
    return {s_fsr0_byte(dst.walk, i, m.n), 0};
  case gt_at::tblptr:
    return {TABLATsym, 0};
  default:
    KR_ASSERT(!"a destination in memory");
    return {nullptr, 0};
  }
}

// The table write after byte i of a destination in program memory.
static void s_finish(const move_state &m, const gt_side &dst, int32_t i) {
  if (dst.where == gt_at::tblptr)
    m.code.add(s_table(true, dst.walk, i, m.n));
}

// MOVFF from -> to.
static void s_movff(code_list &code, byte_reg from, byte_reg to) {
  code.add(okrMovFFX(1, gt_reg(from.sym, from.off), gt_reg(to.sym, to.off), code.line, code.file));
}

// Byte i copied from memory to memory; through INDF1 when both sides need
// W as their index.
static void s_copy_byte(const move_state &m, const gt_side &dst, const gt_side &src, int32_t i, gt_order order) {
  if (!m.one_index && s_is_slot(dst) && s_is_slot(src)) {
    s_movff(m.code, s_source(m, src, i), {INDF1sym, 0});
    s_movff(m.code, {INDF1sym, 0}, s_destination(m, dst, i));
    return;
  }
  byte_reg from{}, to{};
  if (order == gt_order::index_first && src.where == gt_at::tblptr) {
    to = s_destination(m, dst, i);
    from = s_source(m, src, i);
  } else {
    from = s_source(m, src, i);
    to = s_destination(m, dst, i);
  }
  s_movff(m.code, from, to);
  s_finish(m, dst, i);
}

// A known byte 0x00 or 0xFF stored by CLRF or SETF.
static void s_clear_or_set(const move_state &m, const gt_side &dst, int32_t i, int32_t byte) {
  byte_reg to = s_destination(m, dst, i);
  m.code.add(byte == 0 ? ikr_CLRF(to.sym, to.off) : ikr_SETF(to.sym, to.off));
  s_finish(m, dst, i);
}

// Byte i of a constant: 0x00 and 0xFF known by CLRF and SETF; another byte
// through W straight into its register, or parked in PRODL when W must
// index the destination.
static void s_constant_byte(const move_state &m, const gt_side &dst, const gt_side &src, int32_t i) {
  int32_t byte = 0;
  if (gt_known_byte(src, i, byte) && (byte == 0 || byte == 0xFF)) {
    s_clear_or_set(m, dst, i, byte);
    return;
  }
  code_list &code = m.code;
  if (s_needs_w(dst, i)) {
    KR_ASSERT(!m.one_index);
    code.add(okrStoreLiteralF(okr_file(PRODLsym, 0, false),
                              okr_constant(src.kind, src.value, src.reloc_offset).byte(i), code.line, code.file));
    s_movff(code, {PRODLsym, 0}, s_destination(m, dst, i));
    return;
  }
  byte_reg to = s_destination(m, dst, i);
  code.add(okrStoreLiteralF(okr_location(to.sym, to.off, 0),
                            okr_constant(src.kind, src.value, src.reloc_offset).byte(i), code.line, code.file));
  s_finish(m, dst, i);
}

// W into byte i: straight, or through INDF1 when W must index the
// destination.
static void s_w_byte(const move_state &m, const gt_side &dst, int32_t i) {
  code_list &code = m.code;
  if (s_needs_w(dst, i)) {
    KR_ASSERT(!m.one_index);
    code.add(ikr_MOVWF(INDF1sym, 0));
    s_movff(code, {INDF1sym, 0}, s_destination(m, dst, i));
    return;
  }
  byte_reg to = s_destination(m, dst, i);
  code.add(okrMovWF(to.sym, to.off, 0, code.line, code.file));
  s_finish(m, dst, i);
}

void gt_move(code_list &code, int32_t n, const gt_side &dst, const gt_side &src, gt_order order) {
  KR_ASSERT(dst.where != gt_at::w && dst.where != gt_at::constant);
  bool walks = dst.where == gt_at::walk || src.where == gt_at::walk;
  move_state m{code, n, false};
  if (walks && n > 0 && (s_is_slot(dst) || s_is_slot(src))) {
    // FSR2 moves up with each byte of the walk, so the index of the other
    // side's first byte reaches each of its bytes in turn.
    code.add(ikr_MOVLW((s_is_slot(dst) ? dst.off : src.off) & 0xFF));
    m.one_index = true;
  }
  for (int32_t i = 0; i < n; i++) {
    if (src.bytes && i >= src.bytes)
      s_clear_or_set(m, dst, i, 0);
    else if (src.where == gt_at::constant)
      s_constant_byte(m, dst, src, i);
    else if (src.where == gt_at::w)
      s_w_byte(m, dst, i);
    else
      s_copy_byte(m, dst, src, i, order);
  }
  if (walks)
    gt_walk_back(code, n);
}
