/*
 * Chooses the register that reaches a frame byte or library value, adding any needed MOVLW to the
 * caller's list. A walk takes gt_walk_byte for bytes 0 to n-1 in order, then gt_walk_back with the
 * same n.
 */
#include "grammar-traditional/genkr_frame.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "common/cerror.h"

int32_t gt_frame_offset(const attrib_record &record) { return record.loc.offset; }

void gt_set_frame_offset(attrib_record &record, int32_t k) {
  record.loc.sym = nullptr;
  record.loc.offset = k;
}

okr_operand gt_operand(const gt_where &where, const attrib_record &record) {
  KR_ASSERT(where.place != okr_place::constant && "an operand in a register, in memory or in W");
  return attrib_place_operand(record, where.place);
}

symbol_t *gt_frame_byte(code_list &code, int32_t j) {
  if (j == 0)
    return INDF2sym;
  // Overwrites W, which PLUSW2 reads as signed: j = -1 loads 0xFF and reaches the byte below FSR2.
  code.add(ikr_MOVLW(j & 0xFF));
  return PLUSW2sym;
}

symbol_t *gt_indexed(code_list &code, int32_t j) {
  code.add(ikr_MOVLW(j & 0xFF));
  return PLUSW2sym;
}

symbol_t *gt_walk_byte(int32_t i, int32_t n) {
  if (n == 1)
    return INDF2sym;
  return i < n - 1 ? POSTINC2sym : POSTDEC2sym;
}

void gt_walk_back(code_list &code, int32_t n) {
  // For n = 4 the walk nets +3 - 1 = 2, so two steps remain; n = 1 or 2 needs none. MOVF keeps W
  // but changes Z and N.
  for (int32_t i = 2; i < n; i++)
    code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
}

symbol_t *gt_library_register(lib_group group, int32_t n) {
  symbol_t *const aarg[] = {AARGB0sym, AARGB1sym, AARGB2sym, AARGB3sym,
                            AARGB4sym, AARGB5sym, AARGB6sym, AARGB7sym};
  symbol_t *const barg[] = {BARGB0sym, BARGB1sym, BARGB2sym, BARGB3sym};
  symbol_t *const rem[] = {REMB0sym, REMB1sym, REMB2sym, REMB3sym};
  // Keeps the index n - 1 inside the chosen table.
  KR_ASSERT(n >= 1 && n <= (group == lib_group::aarg ? 8 : 4));
  switch (group) {
  case lib_group::aarg:
    return aarg[n - 1];
  case lib_group::barg:
    return barg[n - 1];
  default:
    return rem[n - 1];
  }
}
