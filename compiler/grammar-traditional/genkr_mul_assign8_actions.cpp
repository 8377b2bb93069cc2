// Pass-2 actions of the traditional grammar's 8-bit x *= y (I_MUL8AS,
// I_MUL8AU) on a frame slot, or on the byte at FSR0 or at TBLPTR with a
// factor in the frame. The hardware multiplier's low byte (PRODL) is the
// product of signed and unsigned bytes alike, so both operators share the
// actions; PRODL also holds the new value afterwards. A slot at an offset
// is multiplied in its copy in INDF1 (W holds the offset while PLUSW2
// reaches the slot) and the product goes straight from PRODL back. A
// constant power of two, or the negation of one, is an in-place shift
// (after NEGF), checked to be one before anything is emitted.
#include "grammar-traditional/genkr_mul_assign8.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_arith_assign8.h"

// x *= y: MULWF of the destination byte (its copy in INDF1 for a slot at
// an offset, TABLAT after TBLRD* for TBLPTR) and MOVFF of PRODL back.
int ma8_product(pcodell_t *node, const ma8_product_row &row) {
  const attrib_record &object = attrib_kid(0);
  bool pointer = row.object.place == okr_place::fsr0 || row.object.place == okr_place::tblptr;
  code_list code = gt8_kids_code(node, pointer);
  if (gt_is_indexed(row.object))
    gt8_dest_to_file(code, kGt8Indexed, object, okr_sfr(INDF1sym));
  gt8_load_w(code, row.value, attrib_kid(1));
  symbol_t *byte = gt_at_base(row.object)                ? INDF2sym
                   : gt_is_indexed(row.object)           ? INDF1sym
                   : row.object.place == okr_place::fsr0 ? INDF0sym
                                                         : TABLATsym;
  if (row.object.place == okr_place::tblptr)
    code.add(ikr_TBLRD());
  code.add(ikr_MULWF(byte, 0));
  if (gt_is_indexed(row.object))
    gt8_file_to_dest(code, okr_sfr(PRODLsym), kGt8Indexed, object);
  else
    code.add(okrMovFFX(1, okr_sfr(PRODLsym), okr_sfr(byte), node->line, node->file));
  if (row.object.place == okr_place::tblptr)
    code.add(ikr_TBLWT());
  if (!row.into_prodl)
    gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}

// x *= 2^n, or with `negated` x *= -2^n (checked): NEGF for the negation,
// then the in-place shift left by n, on INDF2 or on the slot's copy in
// INDF1.
int ma8_scaled(pcodell_t *node, const ma8_scaled_row &row) {
  const attrib_record &object = attrib_kid(0);
  uint32_t c = gt8_constant(node);
  int32_t n = log2(row.negated ? (0x100 - c) & 0xFF : c);
  KR_ASSERT(n >= 0);
  code_list code{node->line, node->file, object.ilist};
  symbol_t *byte = INDF2sym;
  if (gt_is_indexed(row.object)) {
    gt8_dest_to_file(code, kGt8Indexed, object, okr_sfr(INDF1sym));
    byte = INDF1sym;
  }
  if (row.negated)
    code.add(ikr_NEGF(byte, 0));
  code.add(okrSHL8InPlaceByConst(okr_sfr(byte), n, node->line, node->file));
  if (gt_is_indexed(row.object))
    gt8_file_to_dest(code, okr_sfr(INDF1sym), kGt8Indexed, object);
  gt8_publish(row.object);
  attrib_own().ilist = code.list;
  return 0;
}
