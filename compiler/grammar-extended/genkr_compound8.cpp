// What the 8-bit compound assignments share.
#include "grammar-extended/genkr_compound8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

InstType gk_assign_op(const pcodell_t *node) {
  // Indexed directly by the sub-operator, so the order must follow the numeric values, with B_XOR
  // last.
  static const InstType ops[] = {ADDWF, ANDWF, IORWF, XORWF};
  if (node->opcode == I_SUB8A)
    return SUBWF;
  KR_ASSERT(node->data.expr.cop <= B_XOR);
  return ops[node->data.expr.cop];
}

// The file register of the byte that lies `where` (not a frame byte).
static symbol_t *s_file_of(move_side where, const attrib_record &record, int32_t &offset) {
  // INDF0 and TABLAT are single registers, so their offset stays 0 and the record is not
  // consulted.
  offset = 0;
  switch (where.place) {
  case okr_place::access:
  case okr_place::banked:
    offset = record.loc.offset;
    return record.loc.sym;
  case okr_place::fsr0:
    return INDF0sym;
  case okr_place::tblptr:
    return TABLATsym;
  default:
    _assert("byte in memory", __FILE__, __LINE__);
  }
}

inst *gk_on_byte(InstType op, move_side where, const attrib_record &record) {
  const MgInstDesc *desc = ikr_desc(op);
  // An instruction that also needs a destination or a bit number is refused, since this function
  // has no parameter to carry either.
  if (desc == nullptr || mgDescOperandIndex(desc, MG_ROLE_DEST) >= 0 ||
      mgDescOperandIndex(desc, MG_ROLE_BIT) >= 0)
    _assert("instruction without destination", __FILE__, __LINE__);
  // Frame bytes must branch off here, because s_file_of stops on them.
  if (where.at(okr_place::frame))
    return ikr_on_frame(op, record.loc.offset, 0);
  int32_t offset;
  symbol_t *sym = s_file_of(where, record, offset);
  return ikr_on_file(op, sym, offset, 0);
}

void gk_check_special(const pcodell_t *node, const special8_form &form, uint32_t c) {
  if (form.opcode == I_cop8A)
    KR_ASSERT(node->data.expr.cop == form.cop);
  // For one_clear the constant is inverted first: 0xFB becomes 0x04, so the bit to clear is bit 2.
  if (form.kind == special8_test::one_set)
    KR_ASSERT(log2(c) >= 0);
  else if (form.kind == special8_test::one_clear)
    KR_ASSERT(log2(c ^ 0xFF) >= 0);
  else
    KR_ASSERT(c == form.constant);
}

inst *gk_bit_of_byte(InstType op, move_side where, const attrib_record &record, int32_t bit) {
  // The selections below take whatever is neither BSF nor BCF as BTG, so another opcode must stop
  // here.
  KR_ASSERT(op == BSF || op == BCF || op == BTG);
  if (where.at(okr_place::frame)) {
    int32_t k = record.loc.offset;
    return op == BSF ? ikr_BSF_idx(k, bit) : op == BCF ? ikr_BCF_idx(k, bit) : ikr_BTG_idx(k, bit);
  }
  int32_t offset;
  symbol_t *sym = s_file_of(where, record, offset);
  return op == BSF   ? ikr_BSF(sym, offset, bit)
         : op == BCF ? ikr_BCF(sym, offset, bit)
                     : ikr_BTG(sym, offset, bit);
}

void gk_load_w(code_list &code, move_side where, const attrib_record &record) {
  ga_reach_byte(code, where, record);
  code.add(ga_byte_op_w(MOVF, where, record));
}

// Must follow the change: an instruction on TABLAT alters only that register, and TBLWT passes the
// byte on from it.
void gk_write_back(code_list &code, move_side where) {
  if (where.at(okr_place::tblptr))
    code.add(ikr_TBLWT());
}

// For a frame object only the offset is copied; the rest of own's location stays as it was.
void gk_publish_object(move_side where) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  if (where.at(okr_place::access) || where.at(okr_place::banked))
    own.loc = kid.loc;
  else if (where.at(okr_place::frame))
    own.loc.offset = kid.loc.offset;
}

field8 gk_field(move_side where) {
  const attrib_record &kid = attrib_kid(0);
  // The width later serves as width - 1, for a table index and a bit number, so 0 must not pass.
  KR_ASSERT(kid.bitf.width >= 1 && kid.bitf.width <= 8);
  return {where, kid.bitf.offset, kid.bitf.width, (kid.bitf.flags & 1) != 0};
}

uint32_t gk_field_mask(int32_t width) {
  static const uint32_t masks[] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
  KR_ASSERT(width >= 1 && width <= 8);
  return masks[width - 1];
}

// The field's bits in place in its byte.
static uint32_t s_bits_in_byte(const field8 &field) { return (gk_field_mask(field.width) << field.shift) & 0xFF; }

// The byte that holds the field: INDF0 or TABLAT.
static symbol_t *s_field_byte(const field8 &field) {
  return field.where.at(okr_place::tblptr) ? TABLATsym : INDF0sym;
}

// W must hold the value with its upper bits clear. For width 3, value 5 has bit 2 set and is ORed
// with 0xF8 to 0xFD, which is -3; value 2 skips the OR.
void gk_field_sign(code_list &code, const field8 &field) {
  if (!field.is_signed)
    return;
  code.add(okrBitTestSkip(false, okr_w(), field.width - 1, 2, code.line, code.file));
  code.add(ikr_IORLW(0xFF ^ gk_field_mask(field.width)));
}

void gk_field_into_w(code_list &code, const field8 &field) {
  if (field.where.at(okr_place::tblptr))
    code.add(ikr_TBLRD());
  code.add(ikr_opWF(MOVF, s_field_byte(field), 0, 0));
  // Masking comes before the rotation, which would otherwise wrap neighbouring bits into the
  // value. With shift 2 and width 3, byte 0xB4 AND 0x1C is 0x14, and two rotations give 5.
  code.add(ikr_ANDLW(s_bits_in_byte(field)));
  for (int32_t i = 0; i < field.shift; i++)
    code.add(ikr_opWF(RRNCF, WREGsym, 0, 1));
  gk_field_sign(code, field);
}

// At TBLPTR this relies on TABLAT still holding the byte that gk_field_into_w read. PRODL and
// PRODH are overwritten.
void gk_field_store_w(code_list &code, const field8 &field) {
  symbol_t *byte = s_field_byte(field);
  // Drops what an addition or a sign spread left above the field, so the result wraps at the
  // field's width.
  code.add(ikr_ANDLW(gk_field_mask(field.width)));
  code.add(ikr_MOVWF(PRODLsym, 0));
  // Offset 1 from PRODL is PRODH: it keeps the unshifted value while PRODL is rotated into place.
  code.add(ikr_MOVWF(PRODLsym, 1));
  for (int32_t i = 0; i < field.shift; i++)
    code.add(ikr_opWF(RLNCF, PRODLsym, 0, 1));
  uint32_t others = 0xFF ^ s_bits_in_byte(field);
  if (others == 0xFF) {
    code.add(ikr_opWF(MOVF, byte, 0, 0));
  } else {
    // Continuing with byte 0xB4 and a new value 6: 0xB4 AND 0xE3 leaves 0xA0, and ORing in 0x18
    // gives 0xB8.
    code.add(ikr_MOVLW(others));
    code.add(ikr_opWF(ANDWF, byte, 0, 0));
  }
  code.add(ikr_opWF(IORWF, PRODLsym, 0, 0));
  code.add(ikr_MOVWF(byte, 0));
  gk_write_back(code, field.where);
  // W now holds the whole byte, so the field's value is fetched again from PRODH, whose clear
  // upper bits the sign step needs.
  code.add(ikr_opWF(MOVF, PRODLsym, 1, 0));
  gk_field_sign(code, field);
}
