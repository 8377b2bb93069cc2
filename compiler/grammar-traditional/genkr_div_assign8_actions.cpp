// Pass-2 actions of the traditional grammar's 8-bit x /= y and x %= y
// (I_DIV8AS, I_DIV8AU, I_MOD8AS, I_MOD8AU). The general forms go through
// the math library: the dividend into __AARGB0, the divisor into __BARGB0,
// FXD0808S or FXD0808U, and the quotient from __AARGB0 or the remainder
// from __REMB0 stored back into the destination. The routine's signed
// remainder is that of the magnitudes, negative when the operands' signs
// differ; negating it when the divisor is negative gives C's remainder,
// the sign taken after the call from the divisor's own byte, from TABLAT
// (a copy of __BARGB0 made before the call) or, for a constant, when
// compiling. A bit-field of several bits is taken out of its byte (sign-
// extended when the field is signed, whatever the operator), divided and
// put back. The constants with an exact short form are made in line after
// a check that the rule was chosen for them: a signed division by 1 or -1,
// an unsigned division by a power of two (a right shift), a remainder by
// 1 (and signed by -1) and an unsigned remainder by a power of two (a
// mask).
#include "grammar-traditional/genkr_div_assign8.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith_assign8.h"

// Whether the node divides or takes the remainder of signed bytes, and
// whether it takes the remainder.
static bool s_is_signed(const pcodell_t *node) { return node->opcode == I_DIV8AS || node->opcode == I_MOD8AS; }
static bool s_is_remainder(const pcodell_t *node) { return node->opcode == I_MOD8AS || node->opcode == I_MOD8AU; }

// The routine: FXD0808S or FXD0808U.
static symbol_t *s_routine(const pcodell_t *node) { return s_is_signed(node) ? FXD0808Ssym : FXD0808Usym; }

// The register of the result: __REMB0 for a remainder, else __AARGB0.
static symbol_t *s_result(const pcodell_t *node) { return s_is_remainder(node) ? REMB0sym : AARGB0sym; }

// Adds the negation of __REMB0 when bit 7 of the divisor's byte is set: a
// skip over the NEGF on the byte (after MOVLW of its offset for a frame
// slot, after BANKSEL for a banked variable).
static void s_fix_sign(code_list &code, const gt_where &divisor, da8_divisor from, const attrib_record &record) {
  symbol_t *byte = TABLATsym;
  int32_t off = 0, banked = 0;
  if (from == da8_divisor::moved) {
    switch (divisor.place) {
    case okr_place::banked:
      code.add(okrBanksel(gt_banked(record), code.line, code.file));
      banked = 1;
      [[fallthrough]];
    case okr_place::access:
      byte = record.loc.sym;
      off = record.loc.offset;
      break;
    case okr_place::frame:
      byte = gt8_frame_slot(code, divisor, record);
      break;
    default:
      _assert("a divisor in memory or in __BARGB0", __FILE__, __LINE__);
    }
  }
  code.add(objBTFBCLiteral(byte, off, banked, 7, 2, code.line, code.file));
  code.add(ikr_NEGF(REMB0sym, 0));
}

// x /= y or x %= y through the library: the dividend into __AARGB0, for a
// signed remainder with the divisor in __BARGB0 its copy in TABLAT, the
// divisor into __BARGB0, the call, the sign fix of a signed remainder, and
// the result stored back.
int da8_library(pcodell_t *node, const da8_library_row &row) {
  const attrib_record &object = attrib_kid(0), &divisor = attrib_kid(1);
  bool in_barg = row.from == da8_divisor::in_barg;
  code_list code = gt8_kids_code(node, !in_barg);
  bool fix = s_is_signed(node) && s_is_remainder(node);
  gt8_dest_to_file(code, row.object, object, okr_sfr(AARGB0sym));
  if (fix && in_barg)
    code.add(okrMovFFX(1, okr_sfr(BARGB0sym), okr_sfr(TABLATsym), node->line, node->file));
  if (!in_barg)
    gt8_src_to_file(code, row.divisor, divisor, okr_sfr(BARGB0sym));
  code.add(okrCallCMATHKR(s_routine(node), node->line, node->file));
  if (fix)
    s_fix_sign(code, row.divisor, row.from, divisor);
  gt8_file_to_dest(code, okr_sfr(s_result(node)), row.object, object);
  if (row.publish)
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// A bit-field of several bits /= or %= a byte in RAM: the field into W
// (sign-extended when signed), through the library, the sign fix of a
// signed remainder on the divisor's byte, and the result put back into
// the field; W holds the new field value.
int da8_field(pcodell_t *node, const da8_field_row &row) {
  field8 field = gt8_field(row.object);
  const attrib_record &divisor = attrib_kid(1);
  code_list code = gt8_kids_code(node, true);
  gk_field_into_w(code, field);
  code.add(ikr_MOVWF(AARGB0sym, 0));
  gt8_src_to_file(code, row.divisor, divisor, okr_sfr(BARGB0sym));
  code.add(okrCallCMATHKR(s_routine(node), node->line, node->file));
  if (s_is_signed(node) && s_is_remainder(node))
    s_fix_sign(code, row.divisor, da8_divisor::moved, divisor);
  gt8_field_store(code, field, s_result(node));
  attrib_own().ilist = code.list;
  return 0;
}

// The register of a frame destination's copy, INDF2 for the slot at
// offset 0; a slot at an offset is first copied into INDF1.
static symbol_t *s_slot_copy(code_list &code, const gt_where &where, const attrib_record &object) {
  if (gt_at_base(where))
    return INDF2sym;
  gt8_dest_to_file(code, kGt8Indexed, object, okr_sfr(INDF1sym));
  return INDF1sym;
}

// The copy of a slot at an offset back from INDF1.
static void s_slot_back(code_list &code, const gt_where &where, const attrib_record &object) {
  if (gt_is_indexed(where))
    gt8_file_to_dest(code, okr_sfr(INDF1sym), kGt8Indexed, object);
}

// A signed x /= 1 (nothing) or x /= -1 (NEGF of the slot), checked.
int da8_signed_unit(pcodell_t *node, const da8_unit_row &row) {
  const attrib_record &object = attrib_kid(0);
  KR_ASSERT(gt8_constant(node) == (row.negate ? 0xFFu : 1u));
  code_list code{node->line, node->file, object.ilist};
  if (row.negate)
    code.add(ikr_NEGF(gt8_frame_slot(code, row.object, object), 0));
  gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// An unsigned x /= 2^n (checked): the in-place right shift by n of INDF2,
// or of a slot's copy in INDF1 (the copy made also for n = 0).
int da8_shifted(pcodell_t *node, const gt_where &where) {
  const attrib_record &object = attrib_kid(0);
  int32_t n = log2(gt8_constant(node));
  KR_ASSERT(n >= 0);
  code_list code{node->line, node->file, object.ilist};
  symbol_t *byte = s_slot_copy(code, where, object);
  code.add(okrSHR8InPlaceByConst(okr_sfr(byte), n, node->line, node->file));
  s_slot_back(code, where, object);
  gt8_publish(where);
  attrib_own().ilist = code.list;
  return 0;
}

// x %= 1, or signed x %= -1 (checked): the slot cleared, the value the
// constant 0.
int da8_cleared(pcodell_t *node, const gt_where &where) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = gt8_constant(node);
  KR_ASSERT(c == 1 || (c == 0xFF && node->opcode == I_MOD8AS));
  code_list code{node->line, node->file, object.ilist};
  code.add(ikr_CLRF(gt8_frame_slot(code, where, object), 0));
  attrib_own().icnst = 0;
  attrib_own().ilist = code.list;
  return 0;
}

// An unsigned x %= 2^n, n of 1 to 7 (checked): ANDWF of the mask 2^n - 1
// on INDF2, or on a slot's copy in INDF1.
int da8_masked(pcodell_t *node, const gt_where &where) {
  const attrib_record &object = attrib_kid(0);
  int32_t n = log2(gt8_constant(node));
  KR_ASSERT(n >= 1);
  code_list code{node->line, node->file, object.ilist};
  symbol_t *byte = s_slot_copy(code, where, object);
  code.add(ikr_MOVLW(0xFF >> (8 - n)));
  code.add(ikr_opWF(ANDWF, byte, 0, 1));
  s_slot_back(code, where, object);
  gt8_publish(where);
  attrib_own().ilist = code.list;
  return 0;
}

// A signed x %= c through the library with c stored as a literal; the sign
// of c (checked) decides when compiling whether the remainder is negated.
int da8_signed_constant(pcodell_t *node, const da8_signed_constant_row &row) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = gt8_constant(node);
  KR_ASSERT((c >= 0x80) == row.negative);
  code_list code{node->line, node->file, object.ilist};
  gt8_dest_to_file(code, row.object, object, okr_sfr(AARGB0sym));
  code.add(okrStoreLiteralF(okr_file(BARGB0sym, 0, false), okr_literal(static_cast<int32_t>(c)), node->line,
                            node->file));
  code.add(okrCallCMATHKR(FXD0808Ssym, node->line, node->file));
  if (row.negative)
    code.add(ikr_NEGF(REMB0sym, 0));
  gt8_file_to_dest(code, okr_sfr(REMB0sym), row.object, object);
  if (row.publish)
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}
