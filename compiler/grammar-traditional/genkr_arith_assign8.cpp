// What the traditional grammar's 8-bit compound assignments share.
#include "grammar-traditional/genkr_arith_assign8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

// Builds the instruction sequences that compound assignments on one byte have in common: joining
// the kids' code, bringing an operand into W or a register, moving the destination byte out and
// back, and recording where the result lies. The functions append to the caller's code_list, so
// the order of the calls is the order of the instructions. An indexed frame slot needs W for its
// index, which is why there are MOVFF helpers beside the load into W. For a bit-field, gt8_field
// checks and describes it, and gt8_field_store later merges the new value into its byte.
code_list gt8_kids_code(const pcodell_t *node, bool kid1_first) {
  const attrib_record &object = attrib_kid(0), &value = attrib_kid(1);
  ocode *list = kid1_first ? objAppend(value.ilist, object.ilist) : objAppend(object.ilist, value.ilist);
  return code_list{node->line, node->file, list};
}

uint32_t gt8_constant(const pcodell_t *node) {
  // The cast stops sign extension: a constant stored as -2 comes back as 0xFE, not 0xFFFFFFFE.
  return static_cast<uint8_t>(RIGHT_CHILD(node)->data.expr.cnst.value.value.int8);
}

// A slot at the base adds no code and leaves W alone; an indexed one overwrites W with its index,
// so a value still needed must not be in W.
symbol_t *gt8_frame_slot(code_list &code, const gt_where &where, const attrib_record &object) {
  if (gt_at_base(where))
    return INDF2sym;
  KR_ASSERT(gt_is_indexed(where));
  return gt_indexed(code, gt_frame_offset(object));
}

void gt8_load_w(code_list &code, const gt_where &where, const attrib_record &record) {
  switch (where.place) {
  case okr_place::w:
    return;
  case okr_place::banked:
    code.add(okrBanksel(gt_banked(record), code.line, code.file));
    [[fallthrough]];
  case okr_place::access:
    code.add(ikr_opWF(MOVF, record.loc.sym, record.loc.offset, 0));
    return;
  case okr_place::frame:
    // PLUSW2 takes its index from W, and the same MOVF then replaces that index with the byte
    // read.
    code.add(ikr_opWF(MOVF, gt8_frame_slot(code, where, record), 0, 0));
    return;
  case okr_place::fsr0:
    code.add(ikr_opWF(MOVF, INDF0sym, 0, 0));
    return;
  case okr_place::tblptr:
    code.add(ikr_TBLRD());
    code.add(ikr_opWF(MOVF, TABLATsym, 0, 0));
    return;
  default:
    _assert("an operand in W or in memory", __FILE__, __LINE__);
  }
}

// The register of the destination byte for a MOVFF (after MOVLW k for a
// slot at an offset); TABLAT for TBLPTR.
static okr_operand s_dest_register(code_list &code, const gt_where &where, const attrib_record &object) {
  switch (where.place) {
  case okr_place::access:
  case okr_place::banked:
    return gt_file(object);
  case okr_place::frame:
    return okr_sfr(gt8_frame_slot(code, where, object));
  case okr_place::fsr0:
    return okr_sfr(INDF0sym);
  case okr_place::tblptr:
    return okr_sfr(TABLATsym);
  default:
    _assert("a destination in memory", __FILE__, __LINE__);
  }
}

void gt8_dest_to_file(code_list &code, const gt_where &where, const attrib_record &object,
                      const okr_operand &to) {
  // TABLAT holds the program-memory byte only after the table read, so this precedes the MOVFF.
  if (where.place == okr_place::tblptr)
    code.add(ikr_TBLRD());
  okr_operand from = s_dest_register(code, where, object);
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

void gt8_file_to_dest(code_list &code, const okr_operand &from, const gt_where &where,
                      const attrib_record &object) {
  // For an indexed slot this appends the MOVLW that overwrites W, so `from` must be a register
  // other than W.
  okr_operand to = s_dest_register(code, where, object);
  code.add(okrMovFFX(1, from, to, code.line, code.file));
  if (where.place == okr_place::tblptr)
    code.add(ikr_TBLWT());
}

void gt8_src_to_file(code_list &code, const gt_where &where, const attrib_record &record, const okr_operand &to) {
  switch (where.place) {
  case okr_place::access:
  case okr_place::banked:
    code.add(okrMovFFX(1, gt_file(record), to, code.line, code.file));
    return;
  case okr_place::frame: {
    okr_operand from = okr_sfr(gt8_frame_slot(code, where, record));
    code.add(okrMovFFX(1, from, to, code.line, code.file));
    return;
  }
  default:
    _assert("a divisor in memory or in __BARGB0", __FILE__, __LINE__);
  }
}

void gt8_publish(const gt_where &where) {
  attrib_record &own = attrib_own();
  const attrib_record &object = attrib_kid(0);
  if (where.place == okr_place::access || where.place == okr_place::banked)
    own.loc = object.loc;
  else if (gt_at_base(where))
    gt_set_frame_offset(own, 0);
  else if (gt_is_indexed(where))
    gt_set_frame_offset(own, gt_frame_offset(object));
}

field8 gt8_field(const gt_where &where) {
  const attrib_record &kid = attrib_kid(0);
  KR_ASSERT(kid.bitf.width >= 1 && kid.bitf.width <= 8);
  // The field may not cross its byte: offset 3 with width 5 ends at 8 and passes, offset 4 with
  // width 5 fails.
  KR_ASSERT(kid.bitf.offset >= 0 && kid.bitf.offset + kid.bitf.width <= 8);
  // Every place other than TBLPTR is taken as FSR0, so callers must pass one of these two.
  return {move_side{where.place == okr_place::tblptr ? okr_place::tblptr : okr_place::fsr0}, kid.bitf.offset,
          kid.bitf.width, (kid.bitf.flags & 1) != 0};
}

// The field's bits in place in its byte.
static uint32_t s_bits_in_byte(const field8 &field) { return (gk_field_mask(field.width) << field.shift) & 0xFF; }

// The byte that holds the field: INDF0 or TABLAT.
static symbol_t *s_field_byte(const field8 &field) {
  return field.where.at(okr_place::tblptr) ? TABLATsym : INDF0sym;
}

// Example with width 3, shift 2, 0x0D in `reg` and 0xFF in the byte: the value is cut to 0x05,
// rotated to 0x14, the byte masked with 0xE3, and 0xF7 written.
void gt8_field_store(code_list &code, const field8 &field, symbol_t *reg) {
  symbol_t *byte = s_field_byte(field);
  code.add(ikr_opWF(MOVF, reg, 0, 0));
  code.add(ikr_ANDLW(gk_field_mask(field.width)));
  code.add(ikr_MOVWF(reg, 0));
  // The copy goes to PRODH: the bytes after __AARGB0 and __REMB0 are not
  // the compiler's.
  code.add(ikr_MOVWF(PRODLsym, 1));
  // RLNCF rotates without carry, so bits above the width would wrap into neighbouring bits had the
  // value not been cut first.
  for (int32_t i = 0; i < field.shift; i++)
    code.add(ikr_opWF(RLNCF, reg, 0, 1));
  code.add(ikr_MOVLW(0xFF ^ s_bits_in_byte(field)));
  // The result goes to W and the byte is written only once, after the merge; for TBLPTR, TABLAT
  // must still hold the byte read earlier.
  code.add(ikr_opWF(ANDWF, byte, 0, 0));
  code.add(ikr_opWF(IORWF, reg, 0, 0));
  code.add(ikr_MOVWF(byte, 0));
  gk_write_back(code, field.where);
  // W holds the whole merged byte here, so the field's own value is reloaded before its sign is
  // spread.
  code.add(ikr_opWF(MOVF, PRODLsym, 1, 0));
  gk_field_sign(code, field);
}
