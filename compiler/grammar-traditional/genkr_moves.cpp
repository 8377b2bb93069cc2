#include "grammar-traditional/genkr_moves.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "common/cerror.h"
#include "common/floatrep.h"

namespace {

// The move under way: its width and whether one MOVLW serves every byte.
struct move_state {
  code_list &code;
  int32_t n;
  bool one_index;
};

} // namespace

gt_side gt_ram(const okr_operand &reg, int32_t bytes) {
  KR_ASSERT(reg.is_file());
  gt_side s;
  s.at = reg;
  s.bytes = bytes;
  return s;
}

gt_side gt_slot(int32_t k, gt_reach reach) {
  KR_ASSERT(reach != gt_reach::walk);
  gt_side s;
  s.at = okr_frame(k);
  s.reach = reach;
  return s;
}

gt_side gt_base() {
  gt_side s;
  s.at = okr_frame(0);
  s.reach = gt_reach::walk;
  return s;
}

gt_side gt_pointer(okr_place where, pointer_walk walk, int32_t bytes) {
  KR_ASSERT(where == okr_place::fsr0 || where == okr_place::tblptr);
  gt_side s;
  s.at = where == okr_place::fsr0 ? okr_fsr0() : okr_tblptr();
  s.walk = walk;
  s.bytes = bytes;
  return s;
}

gt_side gt_w() {
  gt_side s;
  s.at = okr_w();
  s.bytes = 1;
  return s;
}

gt_side gt_constant(const attrib_record &record) {
  gt_side s;
  s.at = okr_constant(record.gcnst.type, record.gcnst.value, record.gcnst.offset);
  return s;
}

gt_side gt_integer(int32_t value) {
  gt_side s;
  s.at = okr_literal(value);
  return s;
}

bool gt_known_byte(const gt_side &constant, int32_t i, int32_t &byte) {
  const okr_operand &c = constant.at;
  switch (c.kind) {
  case INT_CONST:
    byte = i < 4 ? (c.value.i >> (8 * i)) & 0xFF : (c.value.i < 0 ? 0xFF : 0);
    return true;
  case FLOAT_CONST:
    byte = i < 4 ? (get_float_representation(c.value.bits) >> (8 * i)) & 0xFF : 0;
    return true;
  default:
    // An address has three bytes: the fourth is 0.
    byte = 0;
    return i >= 3;
  }
}

// Whether the side is a frame slot reached by an index, and whether it is
// the value at the frame base walked by FSR2.
static bool s_is_slot(const gt_side &side) {
  return side.at.place == okr_place::frame && side.reach != gt_reach::walk;
}
static bool s_is_walk(const gt_side &side) {
  return side.at.place == okr_place::frame && side.reach == gt_reach::walk;
}

// Whether byte i of the side is a frame byte that W must index.
static bool s_needs_w(const gt_side &side, int32_t i) {
  if (!s_is_slot(side))
    return false;
  return side.reach == gt_reach::indexed || side.at.off + i != 0;
}

// The register of byte i at FSR0.
static symbol_t *s_fsr0_byte(pointer_walk walk, int32_t i, int32_t n) {
  if (walk == pointer_walk::past)
    return POSTINC0sym;
  KR_ASSERT(n <= 2);
  if (n == 1)
    return INDF0sym;
  return i == 0 ? POSTINC0sym : POSTDEC0sym;
}

// The table read before byte i, or the table write after it.
static inst *s_table(bool write, pointer_walk walk, int32_t i, int32_t n) {
  if (walk == pointer_walk::past)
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
static okr_operand s_index(const move_state &m, const gt_side &side, int32_t i) {
  if (m.one_index)
    return okr_sfr(PLUSW2sym);
  if (!s_needs_w(side, i))
    return okr_sfr(INDF2sym);
  m.code.add(ikr_MOVLW((side.at.off + i) & 0xFF));
  return okr_sfr(PLUSW2sym);
}

// The code before reading byte i of a source, and the register it is read
// from.
static okr_operand s_source(const move_state &m, const gt_side &src, int32_t i) {
  switch (src.at.place) {
  case okr_place::access:
  case okr_place::banked:
    return src.at.byte(i);
  case okr_place::frame:
    return s_is_walk(src) ? okr_sfr(gt_walk_byte(i, m.n)) : s_index(m, src, i);
  case okr_place::fsr0:
    return okr_sfr(s_fsr0_byte(src.walk, i, src.bytes ? src.bytes : m.n));
  case okr_place::tblptr:
    m.code.add(s_table(false, src.walk, i, src.bytes ? src.bytes : m.n));
    return okr_sfr(TABLATsym);
  default:
    KR_ASSERT(!"a source in memory");
    return okr_sfr(nullptr);
  }
}

// The code before writing byte i of a destination, and its register.
static okr_operand s_destination(const move_state &m, const gt_side &dst, int32_t i) {
  switch (dst.at.place) {
  case okr_place::access:
  case okr_place::banked:
    return dst.at.byte(i);
  case okr_place::frame:
    return s_is_walk(dst) ? okr_sfr(gt_walk_byte(i, m.n)) : s_index(m, dst, i);
  case okr_place::fsr0:
    return okr_sfr(s_fsr0_byte(dst.walk, i, m.n));
  case okr_place::tblptr:
    return okr_sfr(TABLATsym);
  default:
    KR_ASSERT(!"a destination in memory");
    return okr_sfr(nullptr);
  }
}

// The table write after byte i of a destination in program memory.
static void s_finish(const move_state &m, const gt_side &dst, int32_t i) {
  if (dst.at.place == okr_place::tblptr)
    m.code.add(s_table(true, dst.walk, i, m.n));
}

// MOVFF from -> to.
static void s_movff(code_list &code, const okr_operand &from, const okr_operand &to) {
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

// Byte i copied from memory to memory; through INDF1 when both sides need
// W as their index (the frame access's copy between plain slots).
static void s_copy_byte(const move_state &m, const gt_side &dst, const gt_side &src, int32_t i, gt_order order) {
  if (!m.one_index && s_is_slot(dst) && s_is_slot(src)) {
    if (dst.reach == gt_reach::plain && src.reach == gt_reach::plain) {
      m.code.add(frame_copy_byte(src.at.byte(i), dst.at.byte(i), m.code.line, m.code.file));
      return;
    }
    okr_operand scratch = okr_sfr(INDF1sym);
    s_movff(m.code, s_source(m, src, i), scratch);
    s_movff(m.code, scratch, s_destination(m, dst, i));
    return;
  }
  bool read_first = order == gt_order::read_first || src.at.place != okr_place::tblptr;
  if (!m.one_index && src.reach == gt_reach::plain && s_is_slot(src)) {
    // Only a slot's register takes code to reach.
    okr_operand to = s_destination(m, dst, i);
    m.code.add(frame_to_file(src.at, i, to, m.code.line, m.code.file));
    s_finish(m, dst, i);
    return;
  }
  if (!m.one_index && dst.reach == gt_reach::plain && s_is_slot(dst) && read_first) {
    okr_operand from = s_source(m, src, i);
    m.code.add(frame_from_file(from, dst.at, i, m.code.line, m.code.file));
    return;
  }
  okr_operand from, to;
  if (order == gt_order::index_first && src.at.place == okr_place::tblptr) {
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
  okr_operand to = s_destination(m, dst, i);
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
    okr_operand parked = okr_sfr(PRODLsym);
    code.add(okrStoreLiteralF(parked, src.at.byte(i), code.line, code.file));
    s_movff(code, parked, s_destination(m, dst, i));
    return;
  }
  // A byte at INDF0 is stored as the byte FSR0 points to.
  okr_operand to = s_destination(m, dst, i);
  code.add(okrStoreLiteralF(okr_location(to.sym, to.off, 0), src.at.byte(i), code.line, code.file));
  s_finish(m, dst, i);
}

// W into byte i: straight, or through INDF1 when W must index the
// destination.
static void s_w_byte(const move_state &m, const gt_side &dst, int32_t i) {
  code_list &code = m.code;
  if (s_needs_w(dst, i)) {
    KR_ASSERT(!m.one_index);
    code.add(ikr_MOVWF(INDF1sym, 0));
    s_movff(code, okr_sfr(INDF1sym), s_destination(m, dst, i));
    return;
  }
  okr_operand to = s_destination(m, dst, i);
  code.add(okrMovWF(to, code.line, code.file));
  s_finish(m, dst, i);
}

void gt_move(code_list &code, int32_t n, const gt_side &dst, const gt_side &src, gt_order order) {
  KR_ASSERT(dst.at.place != okr_place::w && dst.at.place != okr_place::constant);
  bool walks = s_is_walk(dst) || s_is_walk(src);
  move_state m{code, n, false};
  if (walks && n > 0 && (s_is_slot(dst) || s_is_slot(src))) {
    // FSR2 moves up with each byte of the walk, so the index of the other
    // side's first byte reaches each of its bytes in turn.
    code.add(ikr_MOVLW((s_is_slot(dst) ? dst.at.off : src.at.off) & 0xFF));
    m.one_index = true;
  }
  for (int32_t i = 0; i < n; i++) {
    if (src.bytes && i >= src.bytes)
      s_clear_or_set(m, dst, i, 0);
    else if (src.at.place == okr_place::constant)
      s_constant_byte(m, dst, src, i);
    else if (src.at.place == okr_place::w)
      s_w_byte(m, dst, i);
    else
      s_copy_byte(m, dst, src, i, order);
  }
  if (walks)
    gt_walk_back(code, n);
}
