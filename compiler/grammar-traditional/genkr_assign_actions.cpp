// Pass-2 actions of the traditional grammar's assignments of 8 to 32 bits
// and of structures that involve a frame slot, FSR0 or TBLPTR: one row per
// rule read by one emitter (where the value goes and comes from, and which
// record words the parent reads the value from), plus the few sequences of
// their own: a constant or a value at frame offset 1 reached by stepping
// FSR2, W kept on the software stack while the pointer is loaded, a member
// of a pointed-to structure zeroed through FSR0, a constant stored through
// FSR0 formed from the frame pointer, and a structure copied by moving the
// frame pointer. The pass-1 actions give a structure value its temporary.
#include "grammar-traditional/genkr_assign.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "common/floatrep.h"
#include "options/options.h"
#include "grammar-traditional/genkr_frame.h"
#include "grammar-traditional/genkr_moves.h"
#include "grammar-traditional/genkr_struct_temporary.h"
#include "translate/pcodell.h"

// The right child's constant, checked against the value the rule was chosen
// for: the low byte of an 8-bit constant, the low 16 bits of a 16-bit one.
static int32_t s_checked_constant(pcodell_t *p, int32_t n, int32_t want) {
  const const_value_t &v = RIGHT_CHILD(p)->data.expr.cnst.value.value;
  if (n == 1) {
    if (want != kAny)
      KR_ASSERT((v.int8 & 0xff) == want);
    return static_cast<uint8_t>(v.int8);
  }
  if (want == 0)
    KR_ASSERT(v.int16 == 0);
  else if (want != kAny)
    KR_ASSERT((v.int16 & (unsigned short)0xffff) == want);
  return static_cast<uint16_t>(v.int16);
}

// Frame bytes of a value of 1 or 2 bytes are reached by MOVLW also at
// offset 0, those of wider values by INDF2 there; pointers walk a value of
// 1 or 2 bytes back to where they started and wider ones past it.
static bool s_narrow(int32_t n, bool sized) { return !sized && n <= 2; }

// The frame side of a record lying `where`: the value at the frame base
// walked, or the slot at its offset (a plain slot of a narrow value reached
// by MOVLW also at offset 0).
static gt_side s_frame_side(const gt_where &where, const attrib_record &kid, bool narrow) {
  if (where.reach == gt_reach::walk)
    return gt_base();
  bool indexed = where.reach == gt_reach::indexed || narrow;
  return gt_slot(gt_frame_offset(kid), indexed ? gt_reach::indexed : gt_reach::plain);
}

// The destination side of a row.
static gt_side s_destination(const tas_row &row, const attrib_record &kid0, bool narrow) {
  pointer_walk walk = narrow ? pointer_walk::back : pointer_walk::past;
  switch (row.to.place) {
  case okr_place::access:
  case okr_place::banked:
    return gt_ram(gt_file(kid0));
  case okr_place::frame:
    return s_frame_side(row.to, kid0, narrow);
  case okr_place::fsr0:
  case okr_place::tblptr:
    return gt_pointer(row.to.place, walk);
  default:
    KR_ASSERT(!"a destination in memory");
    return gt_w();
  }
}

// The source side of a row (kid 1's record, or the literal).
static gt_side s_source(const tas_row &row, const attrib_record &kid1, bool narrow, int32_t literal) {
  if (row.value == tas_value::literal)
    return gt_integer(literal);
  if (row.value == tas_value::constant_w)
    return gt_w();
  pointer_walk walk = row.bytes || narrow ? pointer_walk::back : pointer_walk::past;
  switch (row.from.place) {
  case okr_place::access:
  case okr_place::banked:
    return gt_ram(gt_file(kid1), row.bytes);
  case okr_place::frame:
    return s_frame_side(row.from, kid1, narrow);
  case okr_place::w:
    return gt_w();
  case okr_place::fsr0:
  case okr_place::tblptr:
    return gt_pointer(row.from.place, walk, row.bytes);
  default:
    return gt_constant(kid1);
  }
}

// MOVLW of byte 0 of a general constant (a float's as the target holds it).
static void s_load_constant_w(code_list &code, const attrib_record &kid) {
  gcnst_value value = kid.gcnst.value;
  int32_t kind = kid.gcnst.type;
  if (kind == FLOAT_CONST) {
    value = gcnst_int(static_cast<int32_t>(get_float_representation(value.bits)));
    kind = INT_CONST;
  }
  code.add(okrLoadLiteralW(kind, value, kid.gcnst.offset, code.line, code.file));
}

// Whether kid 1's code comes first: before a pointer that kid 0's code
// loads, and for a general constant.
static bool s_value_first(const tas_row &row) {
  return row.to.place == okr_place::fsr0 || row.to.place == okr_place::tblptr ||
         row.value == tas_value::constant_w ||
         (row.value == tas_value::kid && row.from.place == okr_place::constant);
}

// An assignment by its row: the kids' code in their order, the bytes moved,
// and the result words.
int tas_assign(pcodell_t *p, const tas_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  bool literal = row.value == tas_value::literal;
  const attrib_record &kid1 = attrib_kid(literal ? 0 : 1);
  int32_t value = literal ? s_checked_constant(p, row.n, row.want) : 0;
  bool sized = row.n == kSized;
  int32_t n = sized ? kid1.size : row.n;
  bool narrow = s_narrow(row.n, sized);

  code_list code{p->line, p->file};
  if (literal) {
    code.add(kid0.ilist);
  } else if (s_value_first(row)) {
    code.add(kid1.ilist);
    code.add(kid0.ilist);
  } else {
    code.add(kid0.ilist);
    code.add(kid1.ilist);
  }
  if (row.value == tas_value::constant_w)
    s_load_constant_w(code, kid1);
  if (row.value != tas_value::same)
    gt_move(code, n, s_destination(row, kid0, narrow), s_source(row, kid1, narrow, value), row.order);
  own.ilist = code.list;

  switch (row.res) {
  case tas_result::none:
    break;
  case tas_result::src_offset:
    gt_set_frame_offset(own, gt_frame_offset(kid1));
    break;
  case tas_result::dst_offset:
    gt_set_frame_offset(own, gt_at_base(row.to) ? 0 : gt_frame_offset(kid0));
    break;
  case tas_result::src_loc:
    own.loc = kid1.loc;
    break;
  case tas_result::icnst:
    own.icnst = value;
    break;
  case tas_result::gcnst:
    own.gcnst = kid1.gcnst;
    break;
  }
  if (sized && row.res != tas_result::none)
    own.size = n;
  return 0;
}

// Rule 271: a general constant byte into the slot at offset d; a byte that
// is neither 0x00 nor 0xFF goes at d = 1 through W with FSR2 stepped onto
// the slot, elsewhere through PRODL.
int tas_constant_byte_into_slot(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  code_list code{p->line, p->file, kid1.ilist};
  code.add(kid0.ilist);
  gt_side constant = gt_constant(kid1);
  int32_t d = gt_frame_offset(kid0);
  int32_t byte = 0;
  bool plain = gt_known_byte(constant, 0, byte) && (byte == 0 || byte == 0xFF);
  if (!plain && d == 1) {
    code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 1));
    s_load_constant_w(code, kid1);
    code.add(ikr_MOVWF(POSTDEC2sym, 0));
  } else {
    gt_move(code, 1, gt_slot(d, gt_reach::indexed), constant);
  }
  own.ilist = code.list;
  own.gcnst = kid1.gcnst;
  return 0;
}

// Rule 345: a 16-bit constant whose high byte is 0 into the slot at offset
// 0, its low byte through W, which keeps it.
int tas_low_byte_through_w(pcodell_t *p) {
  KR_ASSERT((RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & (unsigned short)0xff00) == 0);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file, attrib_kid(0).ilist};
  code.add(ikr_MOVLW(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 & 0xFF));
  gt_move(code, 2, gt_base(), gt_w());
  own.ilist = code.list;
  return 0;
}

// Rule 350: a 16-bit value in access RAM into the slot at offset d; at d = 1
// FSR2 is stepped onto the slot, which is then walked.
int tas_word_into_slot(pcodell_t *p, const tas_row &row) {
  int32_t d = gt_frame_offset(attrib_kid(0));
  if (d != 1)
    return tas_assign(p, row);
  attrib_record &own = attrib_own();
  const attrib_record &kid1 = attrib_kid(1);
  code_list code{p->line, p->file, attrib_kid(0).ilist};
  code.add(kid1.ilist);
  code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 1));
  gt_move(code, 2, gt_base(), gt_ram(gt_file(kid1)));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  own.ilist = code.list;
  gt_set_frame_offset(own, d);
  return 0;
}

// Rule 356: a 16-bit slot into another, both bytes parked in PRODL and PRODH.
int tas_slot_through_prod(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  code_list code{p->line, p->file, kid0.ilist};
  code.add(kid1.ilist);
  gt_move(code, 2, gt_ram(okr_sfr(PRODLsym)), gt_slot(gt_frame_offset(kid1), gt_reach::indexed));
  gt_move(code, 2, gt_slot(gt_frame_offset(kid0), gt_reach::indexed), gt_ram(okr_sfr(PRODLsym)));
  own.ilist = code.list;
  gt_set_frame_offset(own, gt_frame_offset(kid1));
  return 0;
}

// Rules 281 and 379: W stored through FSR0, kept on the software stack while
// kid 0's code loads the pointer; the pop reads it back into W (setting Z)
// and leaves FSR1 where it was. A 16-bit store clears the high byte.
int tas_w_through_fsr0(pcodell_t *p, int32_t n) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file, attrib_kid(1).ilist};
  code.add(ikr_MOVWF(POSTINC1sym, 0));
  code.add(attrib_kid(0).ilist);
  code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
  code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
  gt_move(code, n, gt_pointer(okr_place::fsr0, pointer_walk::back), gt_w());
  own.ilist = code.list;
  return 0;
}

// Rules 361 and 362: 0 into the 16-bit member at offset m of the structure
// whose address lies in the slot kid 0 (at offset 0 for rule 362), the
// pointer loaded into FSR0.
int tas_zero_member(pcodell_t *p, const gt_where &slot) {
  bool at_base = gt_at_base(slot);
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  int32_t m = LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset;
  code_list code{p->line, p->file, kid0.ilist};
  gt_move(code, 2, gt_ram(okr_sfr(FSR0Lsym)), at_base ? gt_base() : gt_slot(gt_frame_offset(kid0), slot.reach));
  if (m == 0 && !at_base) {
    code.add(ikr_CLRF(POSTINC0sym, 0));
    code.add(ikr_CLRF(POSTDEC0sym, 0));
  } else {
    for (int32_t i = 0; i < 2; i++) {
      code.add(ikr_MOVLW((m + i) & 0xFF));
      code.add(ikr_CLRF(PLUSW0sym, 0));
    }
  }
  own.ilist = code.list;
  return 0;
}

// Rule 367: a 16-bit general constant into the slot at offset d through
// FSR0, which is formed from FSR2 plus d (the carry into the high byte only
// where the software stack may span banks) and keeps the slot's address.
int tas_constant_through_frame_address(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  int32_t d = gt_frame_offset(kid0);
  code_list code{p->line, p->file, kid1.ilist};
  code.add(kid0.ilist);
  code.add(ikr_opWF(MOVF, FSR2Lsym, 0, 0));
  code.add(ikr_ADDLW(d & 0xFF));
  code.add(ikr_MOVWF(FSR0Lsym, 0));
  code.add(okrMovFFX(1, okr_sfr(FSR2Hsym), okr_sfr(FSR0Hsym), code.line, code.file));
  if (gen_options().stack_multi_bank_flag) {
    code.add(ikr_MOVLW((d >> 8) & 0xFF));
    code.add(ikr_opWF(ADDWFC, FSR0Hsym, 0, 1));
  }
  gt_move(code, 2, gt_pointer(okr_place::fsr0, pointer_walk::back), gt_constant(kid1));
  own.ilist = code.list;
  own.gcnst = kid1.gcnst;
  return 0;
}

// FSR2 += k (sub: -= k), with the carry or borrow into FSR2H where the
// software stack may span banks.
static void s_move_frame_pointer(code_list &code, int32_t k, bool sub) {
  code.add(ikr_MOVLW(k & 0xFF));
  code.add(ikr_opWF(sub ? SUBWF : ADDWF, FSR2Lsym, 0, 1));
  if (gen_options().stack_multi_bank_flag) {
    code.add(ikr_MOVLW((k >> 8) & 0xFF));
    code.add(ikr_opWF(sub ? SUBWFB : ADDWFC, FSR2Hsym, 0, 1));
  }
}

// Rule 475: the structure at FSR0 into the slot at offset d, FSR2 moved onto
// the slot for the copy and back. Where the stack stays in one bank only
// FSR2L is moved back, so the last byte is stored through INDF2 and FSR2
// never leaves the slot: a slot that ends at the bank's last byte would
// otherwise leave FSR2H one bank up.
int tas_structure_by_frame_pointer(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  const attrib_record &kid1 = attrib_kid(1);
  int32_t d = gt_frame_offset(kid0);
  int32_t n = kid1.size;
  code_list code{p->line, p->file, kid0.ilist};
  code.add(kid1.ilist);
  if (n > 0) {
    int32_t walked = gen_options().stack_multi_bank_flag ? n : n - 1;
    s_move_frame_pointer(code, d, false);
    for (int32_t i = 0; i < n; i++)
      code.add(
          okrMovFFX(1, okr_sfr(POSTINC0sym), okr_sfr(i < walked ? POSTINC2sym : INDF2sym), code.line, code.file));
    s_move_frame_pointer(code, d + walked, true);
  }
  own.ilist = code.list;
  gt_set_frame_offset(own, d);
  own.size = n;
  return 0;
}

// Pass 1 of rules 472, 478 and 482: kid 1 computes its structure into a
// fresh temporary of `size` bytes.
int tas_structure_temporary(int32_t size) {
  gt_structure_temporary(attrib_kid(1), size, "assigned structure value");
  return 0;
}
