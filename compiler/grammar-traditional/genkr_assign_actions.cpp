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

namespace {

// Where the value goes: kid 0 is the object's address (symbol + offset),
// the frame slot at offset 0, the slot at kid 0's offset, the slot reached
// by MOVLW even at offset 0, or the bytes that kid 0's code leaves FSR0 or
// TBLPTR pointing to.
enum class dst : uint8_t { object, base, slot, slot_indexed, fsr0, tblptr };

// Where it comes from: kid 1's location, the slot at offset 0, kid 1's
// slot, W, FSR0, TBLPTR, kid 1's general constant, the general constant
// loaded into W, the right child's constant (the rule's only kid is kid 0),
// or the destination itself (nothing moves).
enum class src : uint8_t { object, base, slot, w, fsr0, tblptr, gcnst, gcnst_w, literal, same };

// The own record words written: nothing, offset := s or d (no symbol),
// location := kid 1's, icnst := the constant, gcnst := kid 1's.
enum class result : uint8_t { none, src_offset, dst_offset, src_loc, icnst, gcnst };

// A byte count that is kid 1's size word (structures).
constexpr int8_t kSized = 0;
// Any constant is taken.
constexpr int32_t kAny = -1;

// One assignment rule.
struct assign_row {
  int rule;
  int8_t n; // bytes moved, or kSized
  dst to;
  src from;
  result res;
  int8_t bytes = 0;    // a source of fewer bytes, zero-extended (0: n)
  int32_t want = kAny; // the constant a literal rule is chosen for
  gt_order order = gt_order::read_first;
};

constexpr gt_order kIndexFirst = gt_order::index_first;

const assign_row kAssigns[] = {
    // 8 bits.
    {216, 1, dst::object, src::base, result::none},
    {217, 1, dst::object, src::slot, result::src_offset},
    {229, 1, dst::object, src::base, result::none},
    {230, 1, dst::object, src::slot, result::src_offset},
    {239, 1, dst::base, src::fsr0, result::none},
    {240, 1, dst::base, src::w, result::none},
    {241, 1, dst::base, src::w, result::none},
    {242, 1, dst::base, src::object, result::none},
    {243, 1, dst::base, src::object, result::src_loc},
    {244, 1, dst::base, src::object, result::none},
    {245, 1, dst::base, src::object, result::src_loc},
    {246, 1, dst::base, src::object, result::src_loc},
    {247, 1, dst::base, src::same, result::none},
    {248, 1, dst::base, src::slot, result::none},
    {249, 1, dst::base, src::slot, result::src_offset},
    {250, 1, dst::base, src::fsr0, result::none},
    {251, 1, dst::base, src::fsr0, result::none},
    {252, 1, dst::base, src::tblptr, result::none},
    {253, 1, dst::base, src::tblptr, result::none},
    {254, 1, dst::base, src::gcnst_w, result::none},
    {255, 1, dst::base, src::gcnst, result::gcnst},
    {256, 1, dst::base, src::literal, result::icnst, 0, 0},
    {257, 1, dst::base, src::literal, result::icnst, 0, 0xFF},
    {258, 1, dst::slot, src::w, result::dst_offset},
    {259, 1, dst::slot, src::object, result::dst_offset},
    {260, 1, dst::slot, src::object, result::src_loc},
    {261, 1, dst::slot, src::object, result::dst_offset},
    {262, 1, dst::slot, src::object, result::src_loc},
    {263, 1, dst::slot, src::object, result::src_loc},
    {264, 1, dst::slot, src::base, result::dst_offset},
    {265, 1, dst::slot, src::base, result::none},
    {266, 1, dst::slot, src::slot, result::src_offset},
    {267, 1, dst::slot, src::fsr0, result::dst_offset},
    {268, 1, dst::slot, src::fsr0, result::none},
    {269, 1, dst::slot, src::tblptr, result::dst_offset},
    {270, 1, dst::slot, src::tblptr, result::none},
    {272, 1, dst::slot, src::literal, result::icnst, 0, 0},
    {273, 1, dst::slot, src::literal, result::icnst, 0, 0xFF},
    {277, 1, dst::fsr0, src::base, result::none},
    {278, 1, dst::fsr0, src::base, result::none},
    {279, 1, dst::fsr0, src::slot, result::none},
    {280, 1, dst::fsr0, src::slot, result::src_offset},
    {289, 1, dst::tblptr, src::base, result::none},
    {290, 1, dst::tblptr, src::base, result::none},
    {291, 1, dst::tblptr, src::slot, result::none},
    {292, 1, dst::tblptr, src::slot, result::src_offset},
    // 16 bits.
    {303, 2, dst::object, src::base, result::none},
    {304, 2, dst::object, src::slot, result::src_offset},
    {318, 2, dst::object, src::base, result::none},
    {319, 2, dst::object, src::slot, result::src_offset},
    {330, 2, dst::base, src::w, result::none},
    {331, 2, dst::base, src::w, result::none},
    {332, 2, dst::base, src::object, result::none},
    {333, 2, dst::base, src::object, result::src_loc},
    {334, 2, dst::base, src::object, result::none},
    {335, 2, dst::base, src::object, result::src_loc},
    {336, 2, dst::base, src::object, result::src_loc},
    {337, 2, dst::base, src::same, result::none},
    {338, 2, dst::base, src::slot, result::none},
    {339, 2, dst::base, src::slot, result::src_offset},
    {340, 2, dst::base, src::fsr0, result::none},
    {341, 2, dst::base, src::fsr0, result::none},
    {342, 2, dst::base, src::tblptr, result::none},
    {343, 2, dst::base, src::tblptr, result::none},
    {344, 2, dst::base, src::gcnst, result::gcnst},
    {346, 2, dst::base, src::literal, result::icnst, 0, 0},
    {347, 2, dst::base, src::literal, result::icnst, 0, 0x00FF},
    {348, 2, dst::base, src::literal, result::icnst, 0, 0xFF00},
    {349, 2, dst::base, src::literal, result::icnst, 0, 0xFFFF},
    {351, 2, dst::slot, src::literal, result::dst_offset},
    {352, 2, dst::slot, src::object, result::src_loc},
    {353, 2, dst::slot, src::object, result::dst_offset},
    {354, 2, dst::slot, src::object, result::src_loc},
    {355, 2, dst::slot, src::object, result::src_loc},
    {357, 2, dst::slot, src::fsr0, result::dst_offset},
    {358, 2, dst::slot, src::fsr0, result::none},
    {359, 2, dst::slot, src::tblptr, result::dst_offset},
    {360, 2, dst::slot, src::tblptr, result::none},
    {368, 2, dst::slot, src::literal, result::icnst, 0, 0},
    {369, 2, dst::slot, src::literal, result::icnst, 0, 0x00FF},
    {370, 2, dst::slot, src::literal, result::icnst, 0, 0xFF00},
    {371, 2, dst::slot, src::literal, result::icnst, 0, 0xFFFF},
    {375, 2, dst::fsr0, src::base, result::none},
    {376, 2, dst::fsr0, src::base, result::none},
    {377, 2, dst::fsr0, src::slot, result::none},
    {378, 2, dst::fsr0, src::slot, result::src_offset},
    {389, 2, dst::tblptr, src::base, result::none},
    {390, 2, dst::tblptr, src::base, result::none},
    {391, 2, dst::tblptr, src::slot, result::none},
    {392, 2, dst::tblptr, src::slot, result::src_offset},
    // 24 bits.
    {399, 3, dst::object, src::object, result::src_loc},
    {402, 3, dst::object, src::slot, result::src_offset},
    {405, 3, dst::object, src::object, result::src_loc},
    {408, 3, dst::object, src::slot, result::src_offset},
    {411, 3, dst::slot, src::object, result::dst_offset},
    {412, 3, dst::slot, src::object, result::src_loc},
    {413, 3, dst::slot, src::object, result::dst_offset},
    {414, 3, dst::slot, src::object, result::src_loc},
    {415, 3, dst::slot, src::object, result::src_loc},
    {416, 3, dst::slot, src::slot, result::src_offset},
    {417, 3, dst::slot, src::fsr0, result::dst_offset},
    {418, 3, dst::slot, src::tblptr, result::dst_offset, 0, kAny, kIndexFirst},
    {419, 3, dst::slot, src::gcnst, result::gcnst},
    {422, 3, dst::fsr0, src::slot, result::src_offset},
    {426, 3, dst::tblptr, src::slot, result::src_offset},
    // 32 bits.
    {431, 4, dst::object, src::slot, result::src_offset},
    {437, 4, dst::object, src::slot, result::src_offset},
    {438, 4, dst::slot_indexed, src::object, result::none, 1},
    {439, 4, dst::slot_indexed, src::tblptr, result::none, 1},
    {440, 4, dst::slot_indexed, src::object, result::none, 2},
    {443, 4, dst::slot, src::object, result::dst_offset},
    {444, 4, dst::base, src::object, result::dst_offset},
    {445, 4, dst::slot, src::object, result::src_loc},
    {446, 4, dst::slot, src::object, result::dst_offset},
    {447, 4, dst::slot, src::object, result::src_loc},
    {448, 4, dst::slot, src::object, result::src_loc},
    {449, 4, dst::slot, src::slot, result::src_offset},
    {450, 4, dst::slot, src::fsr0, result::dst_offset},
    {451, 4, dst::slot, src::tblptr, result::dst_offset, 0, kAny, kIndexFirst},
    {452, 4, dst::slot, src::gcnst, result::gcnst},
    {453, 4, dst::base, src::gcnst, result::gcnst},
    {456, 4, dst::fsr0, src::slot, result::src_offset},
    {460, 4, dst::tblptr, src::slot, result::src_offset},
    // Structures.
    {464, kSized, dst::object, src::slot, result::src_offset},
    {468, kSized, dst::object, src::slot, result::src_offset},
    {470, kSized, dst::slot, src::object, result::dst_offset},
    {471, kSized, dst::slot, src::object, result::src_loc},
    {472, kSized, dst::slot, src::object, result::src_loc},
    {473, kSized, dst::slot, src::object, result::src_loc},
    {474, kSized, dst::slot, src::slot, result::src_offset},
    {476, kSized, dst::slot, src::tblptr, result::dst_offset, 0, kAny, kIndexFirst},
    {478, kSized, dst::fsr0, src::object, result::src_loc},
    {480, kSized, dst::fsr0, src::slot, result::src_offset},
    {482, kSized, dst::tblptr, src::object, result::src_loc},
    {484, kSized, dst::tblptr, src::slot, result::src_offset},
};

} // namespace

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

// The destination side of a row.
static gt_side s_destination(const assign_row &row, const attrib_record &kid0, bool narrow) {
  gt_walk walk = narrow ? gt_walk::back : gt_walk::past;
  switch (row.to) {
  case dst::object:
    return gt_ram(kid0.loc.sym, kid0.loc.offset);
  case dst::base:
    return gt_base();
  case dst::slot:
    return gt_slot(gt_frame_offset(kid0), narrow ? gt_at::indexed : gt_at::frame);
  case dst::slot_indexed:
    return gt_slot(gt_frame_offset(kid0), gt_at::indexed);
  case dst::fsr0:
    return gt_pointer(gt_at::fsr0, walk);
  default:
    return gt_pointer(gt_at::tblptr, walk);
  }
}

// The source side of a row (kid 1's record, or the literal).
static gt_side s_source(const assign_row &row, const attrib_record &kid1, bool narrow, int32_t literal) {
  gt_walk walk = row.bytes || narrow ? gt_walk::back : gt_walk::past;
  switch (row.from) {
  case src::object:
    return gt_ram(kid1.loc.sym, kid1.loc.offset, row.bytes);
  case src::base:
    return gt_base();
  case src::slot:
    return gt_slot(gt_frame_offset(kid1), narrow ? gt_at::indexed : gt_at::frame);
  case src::w:
  case src::gcnst_w:
    return gt_w();
  case src::fsr0:
    return gt_pointer(gt_at::fsr0, walk, row.bytes);
  case src::tblptr:
    return gt_pointer(gt_at::tblptr, walk, row.bytes);
  case src::gcnst:
    return gt_constant(kid1);
  default:
    return gt_integer(literal);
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
static bool s_value_first(const assign_row &row) {
  return row.to == dst::fsr0 || row.to == dst::tblptr || row.from == src::gcnst || row.from == src::gcnst_w;
}

// An assignment by its row: the kids' code in their order, the bytes moved,
// and the result words.
int tas_assign(pcodell_t *p, int rule) {
  const assign_row &row = gt_row(kAssigns, rule);
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  bool literal = row.from == src::literal;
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
  if (row.from == src::gcnst_w)
    s_load_constant_w(code, kid1);
  if (row.from != src::same)
    gt_move(code, n, s_destination(row, kid0, narrow), s_source(row, kid1, narrow, value), row.order);
  own.ilist = code.list;

  switch (row.res) {
  case result::none:
    break;
  case result::src_offset:
    gt_set_frame_offset(own, gt_frame_offset(kid1));
    break;
  case result::dst_offset:
    gt_set_frame_offset(own, row.to == dst::base ? 0 : gt_frame_offset(kid0));
    break;
  case result::src_loc:
    own.loc = kid1.loc;
    break;
  case result::icnst:
    own.icnst = value;
    break;
  case result::gcnst:
    own.gcnst = kid1.gcnst;
    break;
  }
  if (sized && row.res != result::none)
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
    gt_move(code, 1, gt_slot(d, gt_at::indexed), constant);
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
// FSR2 is stepped onto the slot, which is then walked, and any other offset
// takes the row of rule `rule`.
int tas_word_into_slot(pcodell_t *p, int rule) {
  int32_t d = gt_frame_offset(attrib_kid(0));
  if (d != 1)
    return tas_assign(p, rule);
  attrib_record &own = attrib_own();
  const attrib_record &kid1 = attrib_kid(1);
  code_list code{p->line, p->file, attrib_kid(0).ilist};
  code.add(kid1.ilist);
  code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 1));
  gt_move(code, 2, gt_base(), gt_ram(kid1.loc.sym, kid1.loc.offset));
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
  gt_move(code, 2, gt_ram(PRODLsym, 0), gt_slot(gt_frame_offset(kid1), gt_at::indexed));
  gt_move(code, 2, gt_slot(gt_frame_offset(kid0), gt_at::indexed), gt_ram(PRODLsym, 0));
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
  gt_move(code, n, gt_pointer(gt_at::fsr0, gt_walk::back), gt_w());
  own.ilist = code.list;
  return 0;
}

// Rules 361 and 362: 0 into the 16-bit member at offset m of the structure
// whose address lies in the slot kid 0 (at offset 0 for rule 362), the
// pointer loaded into FSR0.
int tas_zero_member(pcodell_t *p, bool at_base) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  attrib_record &own = attrib_own();
  const attrib_record &kid0 = attrib_kid(0);
  int32_t m = LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset;
  code_list code{p->line, p->file, kid0.ilist};
  gt_move(code, 2, gt_ram(FSR0Lsym, 0), at_base ? gt_base() : gt_slot(gt_frame_offset(kid0), gt_at::indexed));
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
  code.add(okrMovFFX(1, FSR2Hsym, 0, FSR0Hsym, 0, code.line, code.file));
  if (opt_current().stack_multi_bank_flag) {
    code.add(ikr_MOVLW((d >> 8) & 0xFF));
    code.add(ikr_opWF(ADDWFC, FSR0Hsym, 0, 1));
  }
  gt_move(code, 2, gt_pointer(gt_at::fsr0, gt_walk::back), gt_constant(kid1));
  own.ilist = code.list;
  own.gcnst = kid1.gcnst;
  return 0;
}

// FSR2 += k (sub: -= k), with the carry or borrow into FSR2H where the
// software stack may span banks.
static void s_move_frame_pointer(code_list &code, int32_t k, bool sub) {
  code.add(ikr_MOVLW(k & 0xFF));
  code.add(ikr_opWF(sub ? SUBWF : ADDWF, FSR2Lsym, 0, 1));
  if (opt_current().stack_multi_bank_flag) {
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
    int32_t walked = opt_current().stack_multi_bank_flag ? n : n - 1;
    s_move_frame_pointer(code, d, false);
    for (int32_t i = 0; i < n; i++)
      code.add(okrMovFFX(1, POSTINC0sym, 0, i < walked ? POSTINC2sym : INDF2sym, 0, code.line, code.file));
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
